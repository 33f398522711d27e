/*
 * Works out the contents of the descriptive sheet's category report, apart from laying it out.
 * Ticked categories pick the bands through two parallel lists, one of band names and one of flags.
 * A numbering object hands out item numbers as rows print, so its results depend on call order and
 * on a reset before a new pass. The text functions turn stored strings into printed ones and leave
 * empty text empty, and the picture functions decode stored bytes and fit a size into the sheet's
 * box.
 */
#include "inventory/logic/RelatorioFichas.h"

#include "core/Conversoes.h"
#include "core/DadosPessoais.h"
#include "core/MetaDados.h"
#include "inventory/logic/ImagensEstacao.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

#include "core/TextoUtf8.h"

namespace {
}

// The entries stand in the order of TCategoriaFicha, because TCategoriasFicha indexes its flags by
// enum value and takes each starting tick from the entry at the same position. Moving one here
// without the enum would give a box another category's caption.
const std::array<TDefCategoriaFicha, NUM_CATEGORIAS_FICHA> &CategoriasFicha()
{
    static const std::array<TDefCategoriaFicha, NUM_CATEGORIAS_FICHA> c{
        TDefCategoriaFicha{S("ChkEstacao"), S("Estação"), true},
        TDefCategoriaFicha{S("ChkMonitoramento"), S("Monitoramento"), true},
        TDefCategoriaFicha{S("ChkLocalizacao"), S("Localização"), true},
        TDefCategoriaFicha{S("ChkObservador"), S("Observador"), true},
        TDefCategoriaFicha{S("ChkSecaoRegua"), S("Seção de Régua/RN"), true},
        TDefCategoriaFicha{S("ChkSecaoMedicao"), S("Seção de Medição"), true},
        TDefCategoriaFicha{S("ChkControlePosicao"), S("Controle/Posição"), true},
        TDefCategoriaFicha{S("ChkCroquiLocalizacao"), S("Croquis de Localização "), true},
        TDefCategoriaFicha{S("ChkCroquiAcesso"), S("Croquis de Acesso"), true},
        TDefCategoriaFicha{S("ChkFotos"), S("Fotos"), false},
    };
    return c;
}

TCategoriasFicha::TCategoriasFicha()
{
    for (int i = 0; i < NUM_CATEGORIAS_FICHA; ++i)
        marcada[size_t(i)] = CategoriasFicha()[size_t(i)].marcadaInicio;
}

bool HabilitarGerarRelatorio(const TCategoriasFicha &categorias)
{
    for (bool m : categorias.marcada)
        if (m)
            return true;
    return false;
}

QStringList FaixasRelatorioFicha()
{
    return {S("QRBand3"),       S("QRBand2"),       S("QRSubDetail11"), S("QRSubDetail1"),
            S("QRSubDetail12"), S("QRSubDetail10"), S("QRSubDetail2"),  S("QRSubDetail4"),
            S("QRSubDetail3"),  S("QRSubDetail13"), S("QRSubReferenciaNivel"), S("QRSubDetail5"),
            S("QRSubDetail6"),  S("QRSubDetail7"),  S("QRSubDetail8"),  S("QRSubDetail9")};
}

// Builds one flag per band, at the same index as its name in FaixasRelatorioFicha, so a band added
// or moved there needs the same change here. With only Observador ticked, indexes 0 and 7 are true
// and the result is QRBand3 and QRSubDetail4.
QStringList FaixasImpressas(const TCategoriasFicha &c, const std::array<bool, 3> &imagens)
{
    using C = TCategoriaFicha;
    const bool incluida[16] = {
        true,
        c[C::Estacao],
        c[C::Monitoramento], c[C::Monitoramento], c[C::Monitoramento], c[C::Monitoramento],
        c[C::Localizacao],
        c[C::Observador],
        c[C::SecaoRegua], c[C::SecaoRegua], c[C::SecaoRegua],
        c[C::SecaoMedicao],
        c[C::ControlePosicao],
        c[C::CroquiLocalizacao] && imagens[0],
        c[C::CroquiAcesso] && imagens[1],
        c[C::Fotos] && imagens[2],
    };
    // Filtering the full list keeps the printing order whatever was ticked.
    const QStringList todas = FaixasRelatorioFicha();
    QStringList r;
    for (qsizetype i = 0; i < todas.size(); ++i)
        if (incluida[i])
            r << todas[i];
    return r;
}

// ---- Numbering -------------------------------------------------------------------------------

void TNumeracaoFicha::Reiniciar()
{
    m_itens.clear();
    m_subitens.clear();
    m_proximo = 1;
    m_secao = 1;
}

QString TNumeracaoFicha::ItemMonitoramento(double monitoramentoID)
{
    const int item = m_proximo++;
    m_itens.insert(monitoramentoID, item);
    return QString::number(item);
}

// The position counter starts at 0 for an unseen monitoring row and grows even when that row has
// no number. The third equipment of the row numbered 2 gives "2.3"; the first of an unprinted row
// gives "-.1". The monitoring row must therefore be numbered before its equipment.
QString TNumeracaoFicha::ItemEquipamento(double monitoramentoID)
{
    const int sub = ++m_subitens[monitoramentoID];
    const auto it = m_itens.constFind(monitoramentoID);
    const QString item = it == m_itens.constEnd() ? S("-") : QString::number(it.value());
    return item + S(".") + QString::number(sub);
}

QString TNumeracaoFicha::ItemSecaoMedicao()
{
    return QString::number(m_secao++);
}

// ---- Print handlers --------------------------------------------------------------------------

QString NomeCodigoFicha(int dado, const QString &texto)
{
    if (texto.isEmpty())
        return {};
    return ObterNomeValor(dado, ConverterInteiro(texto.trimmed()));
}

QString CoordenadaFicha(int dado, const QString &texto)
{
    if (texto.isEmpty())
        return {};
    return FormatarCoordenada(ObterFormato(dado), ConverterReal(texto.trimmed()));
}

QString TelefoneFicha(const QString &texto)
{
    return texto.isEmpty() ? QString() : FormatarTelefone(texto);
}

QString CEPFicha(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    // The digit count only decides whether to format; text with any other count is returned
    // untouched, punctuation included.
    if (FiltrarCaracteres(texto, S("0123456789")).size() != 8)
        return texto;
    return FormatarCEP(texto);
}

QString CPFFicha(const QString &texto)
{
    return texto.isEmpty() ? QString() : FormatarCPFCNPJ(texto);
}

// ---- Pictures --------------------------------------------------------------------------------

QSize AjustarImagemFicha(const QSize &t)
{
    // An invalid or empty size gives 0 x 0, which also keeps the divisions below away from zero.
    if (t.width() <= 0 || t.height() <= 0)
        return {0, 0};
    if (t.width() <= LARGURA_IMAGEM_FICHA && t.height() <= ALTURA_IMAGEM_FICHA)
        return t;
    // The smaller ratio makes both sides fit: 2000 x 1000 gives min(0.318, 0.416) = 0.318 and so
    // 636 x 318.
    const double f = std::min(double(LARGURA_IMAGEM_FICHA) / t.width(), double(ALTURA_IMAGEM_FICHA) / t.height());
    // The 1e-9 stops a product that should be whole, but falls just under it in floating point,
    // from losing a pixel. The lower bound keeps very thin pictures visible: 10 x 10000 gives 1 x
    // 416.
    const int w = std::min(LARGURA_IMAGEM_FICHA, std::max(1, int(std::floor(t.width() * f + 1e-9))));
    const int h = std::min(ALTURA_IMAGEM_FICHA, std::max(1, int(std::floor(t.height() * f + 1e-9))));
    return {w, h};
}

QImage LerImagemFicha(const QByteArray &dados)
{
    if (dados.isEmpty())
        return {};
    QBuffer dispositivo;
    // The bytes go in before the buffer is opened, since QBuffer does not accept setData while
    // open. The buffer is declared before the reader so that it outlives it.
    dispositivo.setData(dados);
    dispositivo.open(QIODevice::ReadOnly);
    QImageReader leitor(&dispositivo);
    return LerImagemDoLeitor(leitor);
}

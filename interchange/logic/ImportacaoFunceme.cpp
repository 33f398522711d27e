#include "interchange/logic/ImportacaoFunceme.h"

#include <QDir>
#include <QFileInfo>

#include "core/TextoUtf8.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"
#include "interchange/logic/LinhasTexto.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosSeries.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/DMapaColunas.h"
#include "data/DMedicaoMapeada.h"
#include "data/DSeriesDiarias.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

bool TemDigito(const QString &texto)
{
    for (const QChar c : texto)
        if (c.isDigit())
            return true;
    return false;
}

// "mm/yyyy" as the first day of that month; nothing when it is not one.
std::optional<double> PrimeiroDia(const QString &texto)
{
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const int mes = m.captured(1).toInt();
    const int ano = m.captured(2).toInt();
    if (mes < 1 || mes > 12 || ano < 1)
        return std::nullopt;
    return CodificarData(1, mes, ano);
}

// The rows of one file for one station, written on the intermediate connection.
class TConversorFunceme {
public:
    TConversorFunceme(TDBanco &banco, TAcompanhamento &relator, double inicio, double fim)
        : m_consulta(banco), m_chuvas(banco), m_relator(relator), m_inicio(inicio), m_fim(fim)
    {
    }

    // False when a stop was asked. The lines not read are told (and counted
    // in naoLidas) when `avisar`: on the file's first station.
    bool ConverterArquivo(int estacao, int &contador, const QString &caminho, int &gravados, bool avisar,
                          int &naoLidas)
    {
        const TLinhasTexto linhas = LerLinhasArquivo(caminho);
        const QString nome = QFileInfo(caminho).fileName();
        const bool periodo = !EhNulo(m_inicio) && !EhNulo(m_fim);
        for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
            if (m_relator.PararPedido())
                return false;
            TMesFunceme mes;
            QString motivo;
            const QString linha = linhas.Linha(i);
            if (linhas.Cortada(i)) {
                if (!linha.trimmed().isEmpty() && avisar) {
                    m_relator.EscreverAviso(
                        S("linha %1 do arquivo %2 ignorada: %3.").arg(i + 1).arg(nome, MotivoLinhaCortada()));
                    ++naoLidas;
                }
                continue;
            }
            const TLinhaFunceme tipo = LerLinhaFunceme(linha, mes, motivo);
            if (tipo == TLinhaFunceme::Cabecalho)
                continue;
            ++contador;
            if (tipo == TLinhaFunceme::Ignorada) {
                if (avisar) {
                    m_relator.EscreverAviso(S("linha %1 do arquivo %2 ignorada: %3.").arg(i + 1).arg(nome, motivo));
                    ++naoLidas;
                }
                continue;
            }
            const double data = CodificarData(1, mes.Mes, mes.Ano);
            if (periodo && (data < m_inicio || data > m_fim))
                continue;
            TBChuvas r;
            PrepararImportado(r, estacao, NIVEL_BRUTO);
            r.RegistroID = contador;
            r.Data = data;
            r.TipoMedicaoChuvas = 1;
            r.Total = mes.Total;
            for (int d = 1; d <= int(mes.Dias.size()); ++d) {
                r.SetChuva(d, mes.Dias[size_t(d - 1)]);
                r.SetChuvaStatus(d, NULO_INT);
            }
            r.MaximaStatus = NULO_INT;
            r.TotalStatus = NULO_INT;
            r.NumDiasDeChuvaStatus = NULO_INT;
            r.TotalAnualStatus = NULO_INT;
            m_chuvas.GravarRegistro(m_consulta, r, true);
            ++gravados;
        }
        return true;
    }

private:
    TDConsulta m_consulta;
    TDChuvas m_chuvas;
    TAcompanhamento &m_relator;
    double m_inicio, m_fim;
};

} // namespace

TLeituraPeriodo LerPeriodoFunceme(const QString &inicio, const QString &fim, double &dataInicio, double &dataFim)
{
    dataInicio = dataFim = NULO_DATA;
    const bool temInicio = TemDigito(inicio), temFim = TemDigito(fim);
    std::optional<double> i, f;
    if (temInicio && !(i = PrimeiroDia(inicio)))
        return TLeituraPeriodo::Invalido;
    if (temFim && !(f = PrimeiroDia(fim)))
        return TLeituraPeriodo::Invalido;
    if (i && (!f || *i > *f))
        return TLeituraPeriodo::Recusado;
    if (i && f) {
        dataInicio = *i;
        dataFim = *f;
    }
    return TLeituraPeriodo::Ok;
}

QString NomeLogFunceme(const QTime &hora)
{
    return S("Funceme ") + hora.toString(QStringLiteral("HHmmss")) + S(".log");
}

bool TImportacaoFunceme::GerarBancoFunceme(TAcompanhamento &relator)
{
    Convertidos = 0;
    LinhasNaoLidas = 0;
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = Intermediario;
    try {
        banco.Conectar();
        // A scratch file made afresh for the run and written by this
        // connection alone, its rows written once and not read back: its
        // undo in memory, no wait for the disk, full pages to the file as the
        // conversion goes (the import opens it again with its own settings).
        if (TDDriver *driver = banco.Driver()) {
            driver->ArquivoDeTrabalho(Opcoes);
            driver->ArquivoDeTrabalhoNovo(Opcoes);
        }
        TConversorFunceme conversor(banco, relator, Inicio, Fim);
        // Every row of the run gets the same insertion date, read once.
        const THojeGravacao hoje;
        // Rolled back when the conversion stops or fails.
        TTransacaoImportacao transacao(banco);
        int contador = 1;
        const int total = int(Arquivos.size());
        for (int i = 0; i < total; ++i) {
            const TConversaoArquivoFunceme &a = Arquivos[i];
            relator.DefinirProgresso(i, total);
            if (NaoImportarIncompativeis && a.Incompativel)
                continue;
            relator.DefinirLegenda(QFileInfo(a.Caminho).fileName());
            for (qsizetype k = 0; k < a.Estacoes.size(); ++k)
                if (!conversor.ConverterArquivo(a.Estacoes[k], contador, a.Caminho, Convertidos, k == 0,
                                                LinhasNaoLidas)) {
                    Convertidos = 0;
                    return false;
                }
        }
        relator.DefinirProgresso(total, total);
        transacao.Concluir();
    } catch (const TExcecao &e) {
        Convertidos = 0;
        FalhaConversao = true;
        // The user's file (or folder) is named, never the intermediate one,
        // not even inside the failure's own text.
        QString motivo = e.Mensagem();
        const QString nome = NomeOrigem();
        for (const QString &caminho : {Intermediario, QDir::toNativeSeparators(Intermediario),
                                       QFileInfo(Intermediario).absoluteFilePath()})
            if (!caminho.isEmpty())
                motivo.replace(caminho, nome.isEmpty() ? S("o banco de conversão") : nome);
        relator.EscreverErro(S("não foi possível converter os arquivos da FUNCEME em %1: %2.").arg(nome, motivo));
        return false;
    }
    return true;
}

void TImportacaoFunceme::Executar(TAcompanhamento &relator)
{
    FalhaConversao = false;
    Convertidos = 0;
    // A refused user or an intermediate database that cannot be made: the
    // memo's ERRO line says it.
    if (!IniciarImportacaoArquivo(relator, Intermediario, Opcoes.PaginaIntermediario))
        return;
    if (!GerarBancoFunceme(relator)) {
        // Stopped while the files were read: nothing of them was stored.
        if (!FalhaConversao && relator.PararPedido())
            relator.EscreverErro(LinhaImportacaoInterrompida(NomeOrigem()));
        return;
    }
    // Nothing converted (no file, every file left out, no month in the
    // period): nothing to import, and no file is said to be imported.
    if (Convertidos == 0) {
        const QString nome = NomeOrigem();
        relator.EscreverAviso(nome.isEmpty()
                                  ? S("nada foi importado: nenhum arquivo da FUNCEME foi convertido.")
                                  : S("nada foi importado de %1: nenhum mês de chuva dos arquivos da FUNCEME foi "
                                      "convertido.")
                                        .arg(nome));
        return;
    }

    // The closing line says how many lines of the files were not read. Once
    // stored, a stop stops nothing.
    if (ImportarIntermediarioBruto(relator, Intermediario, Opcoes, Repetido, nullptr, NomeOrigem(), LinhasNaoLidas))
        relator.MarcarConcluido();
}

QString TImportacaoFunceme::NomeOrigem() const
{
    // The memo names what the user chose: the one file, or the folder of them.
    if (Arquivos.size() == 1)
        return QDir::toNativeSeparators(Arquivos.first().Caminho);
    if (!Arquivos.isEmpty())
        return QDir::toNativeSeparators(QFileInfo(Arquivos.first().Caminho).absolutePath());
    return QString();
}

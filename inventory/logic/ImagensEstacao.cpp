#include "inventory/logic/ImagensEstacao.h"

#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/ArquivoDestino.h"
#include "data/BancosAbertos.h"
#include "data/DBanco.h"
#include "data/TamanhoColunas.h"
#include "shell/logic/ComandosBanco.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace {

void ExigirTecnico()
{
    if (!Usuario().PodeAlterar())
        throw EUExcecao(MENSAGEM_SEM_PERMISSAO);
}

}  // namespace

bool ImagemLegivel(const QString &arquivo)
{
    RecusarLeituraDeBancoAberto(arquivo);
    QImageReader leitor(arquivo);
    leitor.setDecideFormatFromContent(true);
    return leitor.canRead();
}

namespace {

// Decodes by the contents. A decoder that can give a smaller picture is asked
// for it at the size shown (a JPEG is then decoded at a half, a quarter or an
// eighth of its size: faster, and in a fraction of the memory, which also lets
// a photo show whose full size is past the reader's allocation limit).
QImage Decodificar(QImageReader &leitor)
{
    leitor.setDecideFormatFromContent(true);
    if (leitor.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize tamanho = leitor.size();
        const QSize mostrado = TamanhoMostrado(tamanho);
        if (mostrado != tamanho)
            leitor.setScaledSize(mostrado);
    }
    return LerImagemDoLeitor(leitor);
}

}  // namespace

QImage LerImagemDoLeitor(QImageReader &leitor)
{
    // The picture is made here, at the size and in the format the decoder
    // will give, and filled; the decoder then writes into it. A file cut
    // short leaves its missing part in that colour: given a picture of its
    // own to fill, the BMP decoder returns the rows it never read as whatever
    // the memory held. One past the reader's allocation limit is left to the
    // decoder, which refuses it.
    const QSize tamanho = leitor.scaledSize().isValid() ? leitor.scaledSize() : leitor.size();
    const QImage::Format formato = leitor.imageFormat();
    QImage imagem;
    if (!tamanho.isEmpty() && formato != QImage::Format_Invalid) {
        const qint64 bytes = qint64(tamanho.width()) * tamanho.height()
                             * qint64(QImage::toPixelFormat(formato).bitsPerPixel()) / 8;
        const qint64 limite = qint64(leitor.allocationLimit()) * 1024 * 1024;
        if (limite > 0 && bytes <= limite) {
            imagem = QImage(tamanho, formato);
            if (imagem.hasAlphaChannel())
                imagem.fill(Qt::transparent);
            else if (imagem.depth() > 8)
                imagem.fill(Qt::white);
            else
                imagem.fill(0u);
        }
    }
    if (!leitor.read(&imagem))
        return QImage();
    return imagem;
}

QSize TamanhoMostrado(const QSize &tamanho)
{
    // Halved, rounding up, as a JPEG decoder reduces fastest (a half, a
    // quarter, an eighth): those sizes come straight from the decoder, with no
    // smoothing pass after it.
    QSize t = tamanho;
    if (!t.isValid())
        return t;
    while (t.width() > LADO_MAXIMO_IMAGEM || t.height() > LADO_MAXIMO_IMAGEM)
        t = QSize((t.width() + 1) / 2, (t.height() + 1) / 2);
    return t;
}

QImage LerImagemArquivo(const QString &arquivo)
{
    RecusarLeituraDeBancoAberto(arquivo);
    QImageReader leitor(arquivo);
    return Decodificar(leitor);
}

QImage LerImagem(TDBanco &banco, TBImagem &imagem)
{
    // Decoded from the bytes just written to the file, not read back from it.
    QByteArray bytes = banco.CriarArmazenadorImagem()->CarregarBits(imagem);
    QBuffer dispositivo(&bytes);
    dispositivo.open(QIODevice::ReadOnly);
    QImageReader leitor(&dispositivo);
    return Decodificar(leitor);
}

TListaImagens ListarImagens(TDBanco &banco, double registroID)
{
    TBItemConsulta id;
    id.DadoID = DADO_IMAGEM_ID;
    id.Mostrar = true;
    TBItemConsulta reg;
    reg.DadoID = DADO_IMAGEM_REGISTRO_ID;
    reg.Igual = QString::number(registroID, 'f', 0);
    TListaImagens lista = banco.CriarArmazenadorImagem()->Pesquisar({id, reg});
    std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a->Nome, b->Nome) < 0;
    });
    return lista;
}

std::unique_ptr<TBImagem> NovaImagem(TDBanco &banco, const TBEstacao &estacao, const QString &nome,
                                     const QString &arquivo)
{
    ExigirTecnico();
    ChecarTamanhoColuna(DADO_IMAGEM_NOME, QStringLiteral("Imagem"), QStringLiteral("Nome"), nome);
    if (estacao.RegistroID == 0)
        throw EUExcecao(QStringLiteral("A estação deve ser salva antes de receber imagens."));
    if (!ImagemLegivel(arquivo))
        throw EUExcecao(MENSAGEM_FORMATO_INVALIDO);
    auto imagem = std::make_unique<TBImagem>();
    imagem->RegistroID = estacao.RegistroID;
    imagem->TipoRegistro = tregEstacao;
    imagem->Nome = nome;
    imagem->SetArquivo(arquivo);
    imagem->Temporario = false;  // the user's own file: never deleted
    banco.CriarArmazenadorImagem()->Salvar(*imagem);
    return imagem;
}

void RenomearImagem(TDBanco &banco, TBImagem &imagem, const QString &nome)
{
    ExigirTecnico();
    ChecarTamanhoColuna(DADO_IMAGEM_NOME, QStringLiteral("Imagem"), QStringLiteral("Nome"), nome);
    const QString anterior = imagem.Nome;
    // Only the row: the bytes stay as stored.
    const QString arquivo = imagem.Arquivo;
    imagem.Nome = nome;
    imagem.Arquivo.clear();
    try {
        banco.CriarArmazenadorImagem()->Salvar(imagem);
    } catch (...) {
        imagem.Nome = anterior;
        imagem.Arquivo = arquivo;
        throw;
    }
    imagem.Arquivo = arquivo;
}

void ExcluirImagem(TDBanco &banco, const TBImagem &imagem)
{
    ExigirTecnico();
    banco.CriarArmazenadorImagem()->Eliminar({imagem.ImagemID});
}

void AtualizarImagensRegistro(TBEstacao &estacao, const QList<const TBImagem *> &imagens)
{
    estacao.SetNumImagens(0);
    for (int i = 0; i < imagens.size(); ++i)
        estacao.SetImagemID(i + 1, imagens[i]->ImagemID);
}

QString NomeArquivoCopia(const TBImagem &imagem)
{
    return QStringLiteral("Imagem") + imagem.ObterExtensao();
}

void CopiarImagemPara(const TBImagem &imagem, const QString &destino)
{
    if (imagem.Arquivo.isEmpty() || !QFile::exists(imagem.Arquivo))
        throw EUExcecao(QStringLiteral("Não foi possível copiar a imagem para ") + destino + QStringLiteral("."));
    // Through a temporary beside the target: the old file stays until the
    // copy is whole, and the open database is never a picture's target. The
    // copy gets the rights of any new file, or keeps those of the file it
    // replaces.
    CopiarArquivoDestino(imagem.Arquivo, destino);
}

TComandosImagem ComandosImagem(bool aba, bool selecionada, double registroID, const TBUsuario &u)
{
    TComandosImagem c;
    c.copiar = c.copiarPara = aba && selecionada && u.PodeLer();
    c.nova = aba && registroID != 0 && u.PodeAlterar();
    c.renomear = c.excluir = aba && selecionada && u.PodeAlterar();
    return c;
}

// ---- Report --------------------------------------------------------------------------------------------

TRepImagem::TRepImagem(const QString &nome, const QImage &imagem) : m_nome(nome), m_imagem(imagem) {}

void TRepImagem::PreencherRelatorio()
{
    TRepDados::PreencherRelatorio();
    Produtor = ProdutorRelatorio();
    Titulo = QStringLiteral("Imagem: ") + m_nome;
}

void TRepImagem::Compor(TRelCompositor &c)
{
    if (m_imagem.isNull())
        return;
    // The picture at 96 pixels per inch, shrunk to the band when larger.
    double l = PixelsParaMm(m_imagem.width()), a = PixelsParaMm(m_imagem.height());
    const double maxL = c.LarguraFaixa(), maxA = TamanhoPapel().height() - MargemTopo - MargemBase -
                                                  AlturaCabecalho() - AlturaRodape() - 2;
    const double f = std::min({1.0, maxL / l, maxA / a});
    TRelElemento e;
    e.tipo = TRelElemento::Figura;
    e.nome = QStringLiteral("qriImagem");
    e.rect = QRectF(0, 0, l * f, a * f);
    e.figura = m_imagem;
    c.AdicionarFaixa(a * f + 1, {e});
}

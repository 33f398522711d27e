// Fuzz target of a station picture as the station window shows it and its
// report prints it: the bytes stored in the database are read into the
// picture's temporary file, decoded by their contents, and laid out in the
// picture report.
// Links: tarvo_inventory_logic
// MaxLen: 65536
//
// Input: one control byte, then the stored bytes. The control byte's low three
// bits are the stored kind of picture (TipoImagem 0 to 7), which names the
// temporary file's extension. The bytes are stored in the one picture row of
// the current database (FuzzBanco.h), rewritten for each input.
// Contract: reading raises nothing; the temporary file holds the stored bytes
// unchanged, has the kind's extension and goes with the picture; the picture
// is null or has a size, and a picture that decodes is one the picture
// reader says it can read (a new picture would be taken); when its decoder
// can decode smaller, the picture comes at the size shown for the size its
// header claims (either way round: a photo may be turned); the report has its
// title and, for a picture that decodes, one figure inside the page with a
// size.
//
// Left out: an input whose header claims more than 4 megapixels. Its cost
// grows with the pixels decoded, not with its bytes: a 300-byte JPEG that
// claims 64007x8192 pixels is decoded at an eighth (8 megapixels, half a
// second under the sanitizers), and the fuzzer, drawn to them, spent more
// than half its time in a few such inputs. They reach no code that smaller
// ones do not: a picture wider or taller than the side shown (a long thin
// one, as the 8200x8 seed) still takes the smaller decoding and its check.

#include "FuzzBanco.h"

#include "core/Imagem.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DImagem.h"
#include "inventory/logic/ImagensEstacao.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdint>

namespace {

double g_imagemID = 0;

// The most pixels an input's header may claim (see above).
constexpr qint64 PIXELS_FUZZ = 4'000'000;

QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    EXIGIR(f.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    return f.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The report lays its texts out with fonts: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    TBancoFuzz::Instancia();
    // The pictures' temporary files go to the scratch folder too.
    qputenv("TMPDIR", PastaRascunho().toLocal8Bit());
    // The picture's row, stored once as the station window stores a new one.
    Usuario().TipoUsuario = NIVEL_USUARIO_TECNICO;
    const QString primeira = PastaRascunho() + QStringLiteral("/primeira.png");
    QImage ponto(1, 1, QImage::Format_RGB32);
    ponto.fill(Qt::blue);
    EXIGIR(ponto.save(primeira, "PNG"));
    TBImagem imagem;
    imagem.TipoRegistro = tregEstacao;
    imagem.RegistroID = 1;
    imagem.Nome = QStringLiteral("Régua");
    imagem.SetArquivo(primeira);
    g_imagemID = Banco()->CriarArmazenadorImagem()->Salvar(imagem);
    EXIGIR(g_imagemID > 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    const int tipo = dados[0] & 7;
    const QByteArray bytes(reinterpret_cast<const char *>(dados + 1), qsizetype(tamanho - 1));
    {
        QBuffer dispositivo;
        dispositivo.setData(bytes);
        dispositivo.open(QIODevice::ReadOnly);
        QImageReader leitor(&dispositivo);
        leitor.setDecideFormatFromContent(true);
        const QSize alegado = leitor.size();
        if (alegado.isValid() && qint64(alegado.width()) * alegado.height() > PIXELS_FUZZ)
            return 0;
    }
    {
        // One statement, prepared once on the connection's handle.
        static sqlite3_stmt *const gravar = [] {
            sqlite3_stmt *c = nullptr;
            EXIGIR(sqlite3_prepare_v2(HandleSQLite(*Banco()),
                                      "UPDATE Imagem SET Bits = ?1, TipoImagem = ?2 WHERE ImagemID = ?3", -1, &c,
                                      nullptr)
                   == SQLITE_OK);
            return c;
        }();
        sqlite3_bind_blob(gravar, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
        sqlite3_bind_int(gravar, 2, tipo);
        sqlite3_bind_double(gravar, 3, g_imagemID);
        EXIGIR(sqlite3_step(gravar) == SQLITE_DONE);
        EXIGIR(sqlite3_changes(HandleSQLite(*Banco())) == 1);
        sqlite3_reset(gravar);
        sqlite3_clear_bindings(gravar);
    }

    QString temporario;
    QImage figura;
    {
        std::unique_ptr<TBImagem> imagem = Banco()->CriarArmazenadorImagem()->Carregar(g_imagemID);
        EXIGIR(imagem->TipoImagem == tipo && imagem->Arquivo.isEmpty());
        figura = LerImagem(*Banco(), *imagem);
        temporario = imagem->Arquivo;
        EXIGIR(imagem->Temporario && Conteudo(temporario) == bytes);
        EXIGIR(temporario.endsWith(ExtensaoDoTipoImagem(tipo)));
        if (!figura.isNull()) {
            EXIGIR(figura.width() > 0 && figura.height() > 0);
            EXIGIR(ImagemLegivel(temporario));
            // The header read from the input's bytes in memory: no file opened again.
            QBuffer dispositivo;
            dispositivo.setData(bytes);
            dispositivo.open(QIODevice::ReadOnly);
            QImageReader leitor(&dispositivo);
            leitor.setDecideFormatFromContent(true);
            if (leitor.supportsOption(QImageIOHandler::ScaledSize) && leitor.size().isValid()) {
                const QSize mostrado = TamanhoMostrado(leitor.size());
                EXIGIR(figura.size() == mostrado || figura.size() == mostrado.transposed());
            }
        }
    }
    EXIGIR(!QFileInfo::exists(temporario));

    TRepImagem relatorio(QStringLiteral("Régua"), figura);
    const QList<TRelPagina> paginas = relatorio.Executar();
    EXIGIR(!paginas.isEmpty() && paginas.first().Textos().contains(QStringLiteral("Imagem: Régua")));
    int figuras = 0;
    for (const TRelPagina &p : paginas)
        for (const TRelElemento &e : p.elementos) {
            if (e.tipo != TRelElemento::Figura || e.nome != QLatin1String("qriImagem"))
                continue;
            ++figuras;
            EXIGIR(e.rect.width() > 0 && e.rect.height() > 0);
            EXIGIR(e.rect.left() >= 0 && e.rect.top() >= 0);
            EXIGIR(e.rect.right() <= p.tamanho.width() + 1e-6 && e.rect.bottom() <= p.tamanho.height() + 1e-6);
        }
    EXIGIR(figuras == (figura.isNull() ? 0 : 1));
    return 0;
}

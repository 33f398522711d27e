// Station pictures through the logic (stored byte for byte, renamed, deleted,
// refused for an unreadable file or a reader) and the station and picture
// reports laid out and written to PDF.
#include "common/CapturasTeste.h"
#include "common/TravaSQLiteTeste.h"
#include "common/UsuarioTeste.h"
#include "core/LocaleTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/ArquivoTemporario.h"
#include "data/DImagem.h"
#include "inventory/logic/ImagensEstacao.h"
#include "inventory/logic/RelatorioFichas.h"
#include "inventory/logic/RepEstacao.h"
#include "inventory/logic/SubListasFicha.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

QByteArray LerBytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ImagensEstacao : public LocaleBrasil {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        estacao.Importado = AREA_PERMANENTE;
        estacao.Codigo = 58300000;
        estacao.Nome = "Ponte";
        estacao.TipoEstacao = 1;
        Banco()->CriarArmazenador(tregEstacao)->Salvar(estacao);
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        png = pasta.filePath("foto.png");
        jpeg = pasta.filePath("foto.jpeg");
        ASSERT_TRUE(img.save(png, "PNG"));
        ASSERT_TRUE(img.save(jpeg, "JPEG"));
        ruim = pasta.filePath("desenho.emf");
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The record type of a metafile's header, then text: every byte of the literal but its final NUL.
        static const char conteudo[] = "\x01\x00\x00\x00 not a picture the reader knows";
        f.write(conteudo, qint64(sizeof conteudo - 1));
    }
    int Linhas() { return banco.Valor("SELECT COUNT(*) FROM Imagem").toInt(); }

    TBancoSeriesTeste banco;
    QTemporaryDir pasta;
    TBEstacao estacao;
    QString png, jpeg, ruim;
};

TEST_F(ImagensEstacao, PngEJpegVoltamByteAByteSaoRenomeadasEExcluidas)
{
    auto a = NovaImagem(*Banco(), estacao, "Régua", png);
    auto b = NovaImagem(*Banco(), estacao, "Acesso", jpeg);
    EXPECT_EQ(b->TipoImagem, TIPO_IMAGEM_JPG);
    EXPECT_EQ(a->TipoImagem, TIPO_IMAGEM_PNG);
    EXPECT_FALSE(QFile::exists(png) == false);  // the user's file is never removed

    TListaImagens lista = ListarImagens(*Banco(), estacao.RegistroID);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0]->Nome, "Acesso");
    EXPECT_EQ(lista[1]->Nome, "Régua");
    for (auto &i : lista) {
        Banco()->CriarArmazenadorImagem()->CarregarBits(*i);
        EXPECT_EQ(LerBytes(i->Arquivo), LerBytes(i->Nome == "Acesso" ? jpeg : png)) << i->Nome.toStdString();
    }
    // The copy to a file writes the stored bytes unchanged; its name is "Imagem" and the type's extension.
    EXPECT_EQ(NomeArquivoCopia(*lista[0]), "Imagem.jpg");
    EXPECT_TRUE(lista[0]->Arquivo.endsWith(".jpg"));
    const QString copia = pasta.filePath("copia.jpg");
    CopiarImagemPara(*lista[0], copia);
    EXPECT_EQ(LerBytes(copia), LerBytes(jpeg));

    RenomearImagem(*Banco(), *lista[1], "Casa de força");
    TListaImagens de = ListarImagens(*Banco(), estacao.RegistroID);
    EXPECT_EQ(de[0]->Nome, "Acesso");
    EXPECT_EQ(de[1]->Nome, "Casa de força");
    Banco()->CriarArmazenadorImagem()->CarregarBits(*de[1]);
    EXPECT_EQ(LerBytes(de[1]->Arquivo), LerBytes(png));  // renaming leaves the bytes

    ExcluirImagem(*Banco(), *de[0]);
    EXPECT_EQ(ListarImagens(*Banco(), estacao.RegistroID).size(), 1u);
    EXPECT_EQ(Linhas(), 1);

    TBEstacao e;
    QList<const TBImagem *> ids{de[1].get()};
    AtualizarImagensRegistro(e, ids);
    EXPECT_EQ(e.GetNumImagens(), 1);
    EXPECT_EQ(e.GetImagemID(1), de[1]->ImagemID);
}

// A picture's name holds 100 characters, an emoji counting as one: one
// more is refused with the dictionary's message, by a new picture and by a
// rename, and nothing changes.
// The open database, its -wal or its -shm named as a picture (a station's, a
// descriptive sheet's, or the one shown before it is stored) is refused by
// name before anything opens it: nothing is stored, and the program keeps
// SQLite's locks on the database and its -shm.
TEST_F(ImagensEstacao, TheOpenDatabaseAndItsCompanionsAreNoPicture)
{
    const QString principal = banco.Arquivo();
    ASSERT_TRUE(QFileInfo::exists(principal + QStringLiteral("-shm")));
    const TFichaSubListas ficha{1, true};
    using TUso = std::function<void(const QString &arquivo)>;
    const std::pair<const char *, TUso> usos[] = {
        {"a station's new picture", [&](const QString &a) { NovaImagem(*Banco(), estacao, "Foto", a); }},
        {"the picture shown before it is stored", [](const QString &a) { LerImagemArquivo(a); }},
        {"the check that a picture can be read", [](const QString &a) { ImagemLegivel(a); }},
        {"a descriptive sheet's picture",
         [&](const QString &a) {
             TBFichaImagem imagem;
             imagem.TipoImagemCodigo = 1;
             SalvarImagemFicha(*Banco(), ficha, imagem, a, 0);
         }},
    };
    for (const auto &[nome, usar] : usos) {
        for (const char *sufixo : {"", "-wal", "-shm"}) {
            const QString arquivo = principal + QLatin1String(sufixo);
            SCOPED_TRACE(std::string(nome) + " of " + arquivo.toStdString());
            try {
                usar(arquivo);
                ADD_FAILURE() << "taken";
            } catch (const TExcecao &e) {
                EXPECT_NE(dynamic_cast<const EFalhaRecurso *>(&e), nullptr);
                EXPECT_TRUE(e.Mensagem().contains(QFileInfo(arquivo).fileName())) << e.Mensagem().toStdString();
                EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("banco de dados aberto"))) << e.Mensagem().toStdString();
            }
            EXPECT_EQ(DonoDaTrava(principal), TDonoTrava::EstePrograma);
            EXPECT_EQ(DonoDaTravaShm(principal), TDonoTrava::EstePrograma);
            EXPECT_TRUE(QFileInfo::exists(principal + QStringLiteral("-wal")));
            EXPECT_EQ(OutroProgramaSQLite(principal, QStringLiteral("SELECT COUNT(*) FROM Imagem;")),
                      QStringLiteral("0"));
        }
    }
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(ImagensEstacao, NomeAte100Caracteres)
{
    const QString nome = QString(99, QLatin1Char('n')) + QString::fromUtf8("😀");
    auto i = NovaImagem(*Banco(), estacao, nome, png);
    EXPECT_EQ(banco.Valor("SELECT Nome FROM Imagem").toString(), nome);
    const QString mensagem = QStringLiteral("O tamanho de \"Nome\" não pode exceder a 100 caracteres.");
    try {
        NovaImagem(*Banco(), estacao, nome + "n", png);
        ADD_FAILURE() << "stored";
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), mensagem);
    }
    try {
        RenomearImagem(*Banco(), *i, nome + "n");
        ADD_FAILURE() << "renamed";
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), mensagem);
    }
    EXPECT_EQ(i->Nome, nome);
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(banco.Valor("SELECT Nome FROM Imagem").toString(), nome);
}

TEST_F(ImagensEstacao, ArquivoIlegivelLeitorEEstacaoNaoSalvaNaoGravamNada)
{
    try {
        NovaImagem(*Banco(), estacao, "Metarquivo", ruim);
        ADD_FAILURE();
    } catch (const EUExcecao &e) {
        EXPECT_EQ(e.Mensagem(), "Formato do arquivo inválido.");
    }
    TBEstacao nova;
    EXPECT_THROW(NovaImagem(*Banco(), nova, "X", png), EUExcecao);
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    EXPECT_THROW(NovaImagem(*Banco(), estacao, "X", png), EUExcecao);
    EXPECT_EQ(Linhas(), 0);
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    auto i = NovaImagem(*Banco(), estacao, "Foto", png);
    const TUsuarioGuardado leitor2(NIVEL_USUARIO_LEITOR);
    EXPECT_THROW(RenomearImagem(*Banco(), *i, "Outro"), EUExcecao);
    EXPECT_EQ(i->Nome, "Foto");
    EXPECT_THROW(ExcluirImagem(*Banco(), *i), EUExcecao);
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(banco.Valor("SELECT Nome FROM Imagem").toString(), "Foto");
}

TEST_F(ImagensEstacao, ImagemGuardadaEDecodificadaPeloConteudoQualquerQueSejaOTipo)
{
    // A GIF is a picture the reader knows but a kind without an extension.
    const QString gif = pasta.filePath("foto.gif");
    {
        QFile f(gif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b"));
    }
    auto semTipo = NovaImagem(*Banco(), estacao, "Sem tipo", gif);
    EXPECT_EQ(semTipo->TipoImagem, TIPO_IMAGEM_DESCONHECIDO);
    // A PNG stored with the kind of a bitmap: its temporary file says .bmp.
    auto png1 = NovaImagem(*Banco(), estacao, "Outro tipo", png);
    banco.Executar("UPDATE Imagem SET TipoImagem = ? WHERE ImagemID = ?", {TIPO_IMAGEM_BMP, png1->ImagemID});

    QString temporario;
    {
        TListaImagens lista = ListarImagens(*Banco(), estacao.RegistroID);
        ASSERT_EQ(lista.size(), 2u);
        const QImage umPonto = LerImagem(*Banco(), *lista[1]);
        EXPECT_EQ(umPonto.size(), QSize(1, 1));
        EXPECT_EQ(LerBytes(lista[1]->Arquivo), LerBytes(gif));
        const QImage foto = LerImagem(*Banco(), *lista[0]);
        EXPECT_EQ(foto.size(), QSize(40, 30));
        EXPECT_TRUE(lista[0]->Arquivo.endsWith(".bmp"));
        temporario = lista[0]->Arquivo;

        // Bytes no reader knows give no picture, and nothing is raised.
        banco.Executar("UPDATE Imagem SET Bits = ? WHERE ImagemID = ?", {LerBytes(ruim), png1->ImagemID});
        EXPECT_TRUE(LerImagem(*Banco(), *lista[0]).isNull());
        EXPECT_FALSE(QFile::exists(temporario));  // the earlier temporary file went with the new one
        temporario = lista[0]->Arquivo;
        EXPECT_TRUE(QFile::exists(temporario));
    }
    EXPECT_FALSE(QFile::exists(temporario));  // and the last with the picture
}

// A side over 4096 pixels is halved, rounding up, until neither is: the
// sizes a JPEG decoder gives fastest. Smaller pictures keep their size.
TEST(TamanhoMostrado, MetadesAteCaberEm4096)
{
    const struct {
        QSize de, para;
    } casos[] = {
        {{640, 480}, {640, 480}},
        {{4096, 4096}, {4096, 4096}},
        {{4097, 10}, {2049, 5}},
        {{6000, 4000}, {3000, 2000}},
        {{4000, 6000}, {2000, 3000}},
        {{8192, 5464}, {4096, 2732}},
        {{8193, 5464}, {2049, 1366}},
        {{65535, 1}, {4096, 1}},
        {{3, 65535}, {1, 4096}},
        {{0, 0}, {0, 0}},
        {{-1, -1}, {-1, -1}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TamanhoMostrado(c.de), c.para) << c.de.width() << "x" << c.de.height();
}

// A picture larger than 4096 pixels across is decoded at the size shown by
// the decoders that can give a smaller picture (JPEG, PNG, SVG), both from the
// database and from a file; one whose decoder cannot (BMP) comes whole. The
// stored bytes stay those of the file.
TEST_F(ImagensEstacao, ImagemGrandeDecodificadaNoTamanhoMostrado)
{
    QImage faixa(5000, 16, QImage::Format_RGB32);
    faixa.fill(Qt::darkCyan);
    const QString svg = pasta.filePath("planta.svg");
    {
        // Past the reader's allocation limit at its own size (800 MB).
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="10000">)"
                R"(<rect width="20000" height="10000" fill="#008080"/></svg>)");
    }
    const struct {
        const char *formato;
        QSize mostrado;
    } casos[] = {{"png", {2500, 8}}, {"jpg", {2500, 8}}, {"bmp", {5000, 16}}, {"svg", {2500, 1250}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formato);
        const QString arquivo = c.formato == QByteArray("svg") ? svg : pasta.filePath(QString("faixa.") + c.formato);
        if (arquivo != svg) {
            ASSERT_TRUE(faixa.save(arquivo, c.formato));
        }
        auto nova = NovaImagem(*Banco(), estacao, c.formato, arquivo);
        EXPECT_EQ(LerImagemArquivo(arquivo).size(), c.mostrado);
        auto lida = Banco()->CriarArmazenadorImagem()->Carregar(nova->ImagemID);
        const QImage imagem = LerImagem(*Banco(), *lida);
        EXPECT_EQ(imagem.size(), c.mostrado);
        const QColor meio = imagem.pixelColor(imagem.width() / 2, imagem.height() / 2);
        EXPECT_TRUE(meio.red() < 8 && std::abs(meio.green() - 128) < 8 && std::abs(meio.blue() - 128) < 8)
            << meio.name().toStdString();
        EXPECT_EQ(LerBytes(lida->Arquivo), LerBytes(arquivo));
        EXPECT_EQ(banco.Valor("SELECT Bits FROM Imagem WHERE ImagemID = ?", {nova->ImagemID}).toByteArray(),
                  LerBytes(arquivo));
    }
}

// Leaves freed blocks of the heap holding `byte`, so that a decoder that
// returns memory it never wrote shows it.
void SujarMemoria(char byte)
{
    std::vector<std::unique_ptr<char[]>> blocos;
    for (int i = 0; i < 16; ++i) {
        blocos.push_back(std::make_unique<char[]>(size_t(48 * 32 * 4 + 16 * i)));
        std::fill_n(blocos.back().get(), 48 * 32 * 4 + 16 * i, byte);
    }
}

// A picture whose bytes are cut short halfway through its pixels decodes to
// the same picture on every read, whatever the memory held before: the rows
// its bytes hold are its own, the others white (the first colour of a
// picture with a colour table). Through a file, the database and the form's
// picture bytes alike.
TEST_F(ImagensEstacao, ImagemCortadaSaiIgualEmTodaLeitura)
{
    const struct {
        const char *caso;
        QImage::Format formato;
        std::optional<QRgb> faltando;  // none: the first colour of the picture's table
    } casos[] = {
        {"BMP 24 bits", QImage::Format_RGB888, qRgb(255, 255, 255)},
        {"BMP 32 bits", QImage::Format_RGB32, qRgb(255, 255, 255)},
        {"BMP 8 bits", QImage::Format_Indexed8, std::nullopt},
        {"BMP 1 bit", QImage::Format_Mono, std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QImage origem(48, 32, QImage::Format_ARGB32);
        origem.fill(QColor(200, 0, 0));
        origem = origem.convertToFormat(c.formato);
        QByteArray dados;
        {
            QBuffer b(&dados);
            b.open(QIODevice::WriteOnly);
            ASSERT_TRUE(origem.save(&b, "BMP"));
        }
        // The headers and colour table, then the bottom half of the rows (a
        // BMP keeps them from the bottom up, from the offset at byte 10).
        ASSERT_GT(dados.size(), 14);
        const qsizetype pixels = qFromLittleEndian<quint32>(dados.constData() + 10);
        const QByteArray cortados = dados.left(pixels + (dados.size() - pixels) / 2);
        const QString arquivo = pasta.filePath("cortada.bmp");
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(cortados);
        }
        auto nova = NovaImagem(*Banco(), estacao, c.caso, arquivo);
        auto lida = Banco()->CriarArmazenadorImagem()->Carregar(nova->ImagemID);
        QList<QImage> leituras;
        const char bytes[] = {'\x00', '\x5a', '\xa5', '\xff'};
        for (const char byte : bytes) {
            SujarMemoria(byte);
            leituras << LerImagemArquivo(arquivo);
            SujarMemoria(byte);
            leituras << LerImagem(*Banco(), *lida);
            SujarMemoria(byte);
            leituras << LerImagemFicha(cortados);
        }
        const QImage primeira = leituras.first();
        ASSERT_EQ(primeira.size(), QSize(48, 32));
        for (const QImage &l : leituras)
            EXPECT_TRUE(l == primeira);
        for (const QPoint p : {QPoint(10, 31), QPoint(40, 16), QPoint(47, 24)})
            EXPECT_EQ(primeira.pixel(p), origem.pixel(p)) << p.x() << "," << p.y();
        ASSERT_EQ(primeira.colorCount() > 0, !c.faltando);
        const QRgb faltando = c.faltando ? *c.faltando : primeira.color(0);
        for (const QPoint p : {QPoint(0, 0), QPoint(47, 0), QPoint(20, 10)})
            EXPECT_EQ(primeira.pixel(p), faltando) << p.x() << "," << p.y();
    }
}

// A 35-megapixel camera photo (3:2) is past the reader's limit of 128 MB at
// its own size: decoded at half its size, it shows, the right way round and
// at its aspect ratio, and the report prints it in the same place and size as
// a picture of the full size; the stored bytes are the photo's.
TEST_F(ImagensEstacao, FotoAlemDoLimiteDoLeitorApareceEVaiAoRelatorio)
{
    const QString foto = pasta.filePath("camera.jpg");
    {
        QImage img(7200, 4800, QImage::Format_RGB888);
        img.fill(Qt::red);
        for (int y = 0; y < img.height(); ++y)
            std::fill_n(img.scanLine(y) + 3 * 3600, 3 * 3600, uchar(0));
        ASSERT_TRUE(img.save(foto, "JPEG", 20));
    }
    auto nova = NovaImagem(*Banco(), estacao, "Câmera", foto);
    auto lida = Banco()->CriarArmazenadorImagem()->Carregar(nova->ImagemID);
    const QImage imagem = LerImagem(*Banco(), *lida);
    ASSERT_EQ(imagem.size(), QSize(3600, 2400));
    EXPECT_GT(qRed(imagem.pixel(900, 1200)), 200);
    EXPECT_LT(qRed(imagem.pixel(2700, 1200)), 50);
    EXPECT_EQ(LerBytes(lida->Arquivo), LerBytes(foto));
    EXPECT_EQ(LerImagemArquivo(foto).size(), QSize(3600, 2400));

    auto figura = [](const QImage &img) {
        TRepImagem rep("Câmera", img);
        const QList<TRelPagina> p = rep.Executar();
        QList<QRectF> r;
        for (const TRelElemento &e : p.value(0).elementos)
            if (e.tipo == TRelElemento::Figura && e.nome == "qriImagem")
                r << e.rect;
        return r;
    };
    const QList<QRectF> mostrada = figura(imagem);
    ASSERT_EQ(mostrada.size(), 1);
    EXPECT_NEAR(mostrada[0].width() / mostrada[0].height(), 1.5, 1e-9);
    // Only the size counts for the layout: a one-bit picture of the photo's full size.
    const QList<QRectF> inteira = figura(QImage(7200, 4800, QImage::Format_Mono));
    ASSERT_EQ(inteira.size(), 1);
    EXPECT_EQ(mostrada[0], inteira[0]);
}

TEST_F(ImagensEstacao, FalhaAoGravarOsBytesNaoDeixaALinha)
{
    // A picture whose file vanishes before its bytes are written: neither row nor bytes stay.
    const QString some = pasta.filePath("some.png");
    ASSERT_TRUE(QFile::copy(png, some));
    TBImagem img;
    img.RegistroID = estacao.RegistroID;
    img.TipoRegistro = tregEstacao;
    img.Nome = "Some";
    img.SetArquivo(some);
    QFile::remove(some);
    EXPECT_ANY_THROW(Banco()->CriarArmazenadorImagem()->Salvar(img));
    EXPECT_EQ(Linhas(), 0);
    EXPECT_EQ(img.ImagemID, 0.0);
}

TEST(ComandosImagem, HabilitacaoPorAbaSelecaoRegistroEUsuario)
{
    TBUsuario leitor, tecnico, nenhum;
    leitor.TipoUsuario = NIVEL_USUARIO_LEITOR;
    tecnico.TipoUsuario = NIVEL_USUARIO_TECNICO;
    auto v = [](TComandosImagem c) {
        return QString("%1%2%3%4%5").arg(c.copiar).arg(c.copiarPara).arg(c.nova).arg(c.renomear).arg(c.excluir);
    };
    EXPECT_EQ(v(ComandosImagem(true, true, 5, tecnico)), "11111");
    EXPECT_EQ(v(ComandosImagem(true, true, 5, leitor)), "11000");
    EXPECT_EQ(v(ComandosImagem(true, false, 5, tecnico)), "00100");
    EXPECT_EQ(v(ComandosImagem(true, false, 0, tecnico)), "00000");
    EXPECT_EQ(v(ComandosImagem(false, true, 5, tecnico)), "00000");
    EXPECT_EQ(v(ComandosImagem(true, true, 5, nenhum)), "00000");
}

// ---- Reports ----------------------------------------------------------------------------------------

TTelaEstacao TelaRelatorio()
{
    TTelaEstacao t;
    t.codigo = "58300000";
    t.nome = "Ponte Alta";
    t.codigoAdicional = "PA-1";
    t.tipo = 1;
    t.subBacia = "58";
    t.subBaciaNome = "Paraíba";
    t.responsavel = "00001";
    t.responsavelSigla = "ANX";
    t.latitude = "-22:28:10";
    t.inicio[0] = "03/1975";
    t.flags[0] = true;
    t.redes[3] = 2;
    t.descricao = "Margem direita";
    return t;
}

QStringList TodosTextos(const QList<TRelPagina> &paginas)
{
    QStringList t;
    for (const TRelPagina &p : paginas)
        t << p.Textos();
    return t;
}

TEST_F(LocaleBrasil, RelatorioEstacaoComSecoesValoresEMarcas)
{
    TTelaEstacao t = TelaRelatorio();
    TRepEstacao rep(t, "Estação (58300000, Ponte Alta)");
    const QList<TRelPagina> p = rep.Executar();
    ASSERT_EQ(p.size(), 1);
    const QStringList textos = p[0].Textos();
    for (const char *s : {" Identificação ", " Localização ", " Entidades ", " Coordenadas ",
                          " Dados Coletados/Período ", " Rede ", " Atualização ", "Descrição:", "Histórico:",
                          "58300000", "Ponte Alta", "PA-1", "Fluviométrica", "58 / Paraíba", "-22:28:10",
                          "03/1975", "Curso principal", "Margem direita", "Estação (58300000, Ponte Alta)",
                          "Sedimentos:", "Tanque evaporimétrico:"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(s))) << s;
    // Marks: X for the ticked instrument, "-" for the ten others; empty masks print their separators.
    EXPECT_EQ(p[0].Textos("qrlMarcaEscala"), QStringList{"X"});
    int tracos = 0;
    for (const TInstrumento &i : Instrumentos())
        tracos += p[0].Textos("qrlMarca" + i.palavra) == QStringList{"-"};
    EXPECT_EQ(tracos, 10);
    EXPECT_EQ(p[0].Textos("qrlFimEscala"), QStringList{"  /    "});
    EXPECT_EQ(p[0].Textos("qrlLongitude"), QStringList{"    :  :  "});
    EXPECT_EQ(p[0].Textos("qrlUltimaAtualizacao"), QStringList{"  /  /    "});
    EXPECT_EQ(p[0].Textos("qrlTipoRedeBasica"), QStringList{" "});
}

TEST_F(LocaleBrasil, HistoricoLongoVaiParaOutrasPaginasComCabecalhoERodape)
{
    TTelaEstacao t = TelaRelatorio();
    QStringList h;
    for (int i = 1; i <= 120; ++i)
        h << QString("Visita %1: régua limpa e nivelada.").arg(i);
    t.historico = h.join("\r\n");
    TRepEstacao rep(t, "Estação (58300000, Ponte Alta)");
    const QList<TRelPagina> p = rep.Executar();
    ASSERT_GE(p.size(), 2);
    for (const TRelPagina &pg : p) {
        EXPECT_TRUE(pg.Textos().contains("Estação (58300000, Ponte Alta)"));
    }
    const QStringList todas = TodosTextos(p);
    EXPECT_TRUE(todas.contains("Visita 1: régua limpa e nivelada."));
    EXPECT_TRUE(todas.contains("Visita 120: régua limpa e nivelada."));
    EXPECT_TRUE(p.last().Textos().contains(QString("%1/%1").arg(p.size()))) << p.last().Textos().join("|").toStdString();

    // The PDF holds the same texts.
    const QString pdf = ArquivoCaptura("estacao.pdf");
    ASSERT_TRUE(rep.SalvarPdf(pdf));
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext (poppler-utils) not installed";
    QProcess pr;
    pr.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pr.waitForFinished(-1)) << pr.errorString().toStdString();
    // The PDF writer joins "fi" into its ligature.
    const QString texto = QString::fromUtf8(pr.readAllStandardOutput()).replace(QChar(0xFB01), "fi");
    for (const char *s : {"Identificação", "Dados Coletados/Período", "Ponte Alta", "Fluviométrica", "03/1975",
                          "Visita 120", "Histórico:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    EXPECT_GE(texto.count("Estação (58300000, Ponte Alta)"), 2);
}

TEST_F(LocaleBrasil, RelatorioImagemComTituloEFigura)
{
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::red);
    TRepImagem rep("Régua", img);
    const QList<TRelPagina> p = rep.Executar();
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].Textos().contains("Imagem: Régua"));
    int figuras = 0;
    for (const TRelElemento &e : p[0].elementos)
        figuras += e.tipo == TRelElemento::Figura && e.nome == "qriImagem";
    EXPECT_EQ(figuras, 1);
    TRepImagem vazio("", QImage());
    EXPECT_TRUE(vazio.Executar()[0].Textos().contains("Imagem: "));
}

}  // namespace

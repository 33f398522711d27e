// The descriptive sheet's category report on the report layer: every
// category with three pictures rendered to PDF and read back, numbering
// again from 1 on a second pass, only "Fotos" without photos giving the
// title band alone, an unreadable picture giving an empty box, and the
// list categories loaded from a stored sheet (row limit, ascending
// monitoring rows, nothing for a sheet never stored).
#include "core/LocaleTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Imagem.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DFichaSubRegistros.h"
#include "data/DImagem.h"
#include "inventory/logic/RepFichaCategorias.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the category report from its data to the finished pages and the PDF, then loads its lists
// from a real database. The helpers here make encoded pictures, a complete set of report data, and
// searches over the rendered pages by element name. The tests change that data, run the report and
// compare the texts, figures and band names it leaves. The last fixture stores a sheet with its
// sub-records on either server and checks which rows the loading brings in.
QByteArray Imagem(int w, int h, const char *formato)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return dados;
}

TDadosRelatorioFicha DadosCompletos()
{
    TDadosRelatorioFicha d;
    // Ticks the photos too, which are off in a new set of categories.
    d.categorias.marcada.fill(true);
    d.ficha.codigo = "56110005";
    d.ficha.nome = "PONTE NOVA";
    d.ficha.data = "15/03/2024";
    d.ficha.localizacao = "Na ponte da BR-101";
    d.ficha.lances = "4";
    d.observador.nome = "Maria Souza";
    d.observador.cpf = "52998224725";
    d.observador.cep = "01310100";
    d.observador.celular = "11987654321";
    // The identifiers are given out of order and sorted below, so the rows reach the report in the
    // order the loading would give.
    for (double id : {30.0, 10.0, 20.0})
        d.monitoramentos << TLinhaRelatorioFicha{{"registroid", id},
                                                 {"nometipomonitoramento", QString("Tipo %1").arg(id)},
                                                 {"latitude", -23.5},
                                                 {"metodoplanimetricocodigo", 4}};
    // Loaded in ascending RegistroID: 10, 20, 30.
    std::sort(d.monitoramentos.begin(), d.monitoramentos.end(),
              [](const auto &a, const auto &b) { return a.value("registroid").toDouble() < b.value("registroid").toDouble(); });
    // Monitoring 20 gets no equipment, so the third row must print as 3.1 and not as 2.1.
    for (double m : {10.0, 10.0, 30.0})
        d.equipamentos << TLinhaRelatorioFicha{{"fichamonitoramentocodigo", m}, {"nomeequipamento", "Linígrafo"}};
    d.referencias << TLinhaRelatorioFicha{{"rn", 1}, {"estabilidade", 3}, {"descricao", "RN de concreto"}};
    // Code 2 has a name in the list and code 9 has none, which covers both the named and the blank
    // location.
    d.secoes << TLinhaRelatorioFicha{{"localizacaocodigo", 2}, {"observacao", "Seção A"}}
             << TLinhaRelatorioFicha{{"localizacaocodigo", 9}, {"observacao", "Seção B"}};
    // Twice the width of the picture area, so it must be halved to 636 x 208; the next one already
    // fits and keeps its size.
    d.imagens[0] << TLinhaRelatorioFicha{{"imagem", Imagem(1272, 416, "PNG")}, {"descricao", "Croqui largo"}};
    d.imagens[1] << TLinhaRelatorioFicha{{"imagem", Imagem(300, 200, "JPG")}, {"descricao", "Croqui pequeno"}};
    // These bytes are no picture, but the row still has a description that must be printed.
    d.imagens[2] << TLinhaRelatorioFicha{{"imagem", QByteArray("lixo")}, {"descricao", "Foto ilegível"}};
    return d;
}

// Collects the texts page by page, so rows split over several pages still come out as one list in
// printed order.
QStringList Textos(const QList<TRelPagina> &paginas, const QString &nome)
{
    QStringList r;
    for (const TRelPagina &p : paginas)
        r << p.Textos(nome);
    return r;
}

// Returns the first match or null. The pointer leads into the list passed in, so that list must
// outlive it: pass a named list, not a temporary, when the result is kept.
const TRelElemento *Figura(const QList<TRelPagina> &paginas, const QString &nome)
{
    for (const TRelPagina &p : paginas)
        for (const TRelElemento &e : p.elementos)
            if (e.tipo == TRelElemento::Figura && e.nome == nome)
                return &e;
    return nullptr;
}

class RepFichaCategorias : public LocaleBrasil {};

TEST_F(RepFichaCategorias, TodasAsCategoriasComTresImagensEmPdf)
{
    TRepFichaCategorias rep(DadosCompletos(), "Ficha Descritiva");
    // The same report object runs twice; item numbers that went on counting from the first pass
    // would fail here.
    for (int passada = 0; passada < 2; ++passada) {
        const QList<TRelPagina> p = rep.Executar();
        ASSERT_FALSE(p.isEmpty());
        EXPECT_EQ(Textos(p, "QRDBItem"), (QStringList{"1", "2", "3"})) << passada;
        EXPECT_EQ(Textos(p, "QRDBTpMonit"), (QStringList{"Tipo 10", "Tipo 20", "Tipo 30"}));
        // The two rows of monitoring 10 and the one of monitoring 30, the first and third rows
        // printed.
        EXPECT_EQ(Textos(p, "QRDBItemEquip"), (QStringList{"1.1", "1.2", "3.1"})) << passada;
        EXPECT_EQ(Textos(p, "qrItemSecaoMedicao"), (QStringList{"1", "2"})) << passada;
        EXPECT_EQ(Textos(p, "QRDBLocalizacaoSM"), (QStringList{"Jusante", ""}));
        EXPECT_EQ(Textos(p, "QRDBLatitude").value(0), "-23:30:00");
        EXPECT_EQ(Textos(p, "QRDBMetPlanime").value(0), "GNSS - Geodésico RTK");
        EXPECT_EQ(Textos(p, "QRDBEstabilidadeSR"), QStringList{"Ruim"});
        EXPECT_EQ(Textos(p, "obCpf"), QStringList{"529.982.247-25"});
        EXPECT_EQ(Textos(p, "obCep"), QStringList{"01.310-100"});
        EXPECT_EQ(Textos(p, "obCelular"), QStringList{"(11) 9 8765-4321"});
    }
    // Unlike the planned band list, this one records what was printed, so a band appears once for
    // each time it came out.
    EXPECT_EQ(rep.FaixasImpressas().first(), "QRBand3");
    // One heading band with the column labels, then one values-only band per equipment row.
    const QStringList &f = rep.FaixasImpressas();
    const qsizetype cab = f.indexOf("QRSubDetail12");
    // A missing band gives -1, and the slice below would then start at the top of the list, so the
    // test stops here.
    ASSERT_GE(cab, 0);
    EXPECT_EQ(f.count("QRSubDetail12"), 1);
    EXPECT_EQ(f.mid(cab + 1, 3), (QStringList{"QRSubDetail10", "QRSubDetail10", "QRSubDetail10"}));
    EXPECT_EQ(Textos(rep.Paginas(), "QRDBNserieTit"), QStringList{"N. Serie"});
    // Kept under a name because the pointers returned by Figura below point into it.
    const QList<TRelPagina> p = rep.Paginas();
    // Pictures: the wide one fitted to 636 x 208 px, the small one at its size, the unreadable one an empty box.
    const TRelElemento *larga = Figura(p, "QRDBImageLocalizacao");
    ASSERT_TRUE(larga);
    // Page rectangles are in millimetres while the fitting works in pixels, hence the conversion
    // and the small tolerance.
    EXPECT_NEAR(larga->rect.width(), PixelsParaMm(636), 0.01);
    EXPECT_NEAR(larga->rect.height(), PixelsParaMm(208), 0.01);
    const TRelElemento *pequena = Figura(p, "QRDBImageAcesso");
    ASSERT_TRUE(pequena);
    EXPECT_NEAR(pequena->rect.width(), PixelsParaMm(300), 0.01);
    // The unreadable photo leaves no figure element at all, yet its description is still printed.
    EXPECT_FALSE(Figura(p, "QRDBImageFotos"));
    EXPECT_EQ(Textos(p, "QRDBDescricaoFotos"), QStringList{"Foto ilegível"});
    // The station band holds the project's logo at the top left, in its 224 x 130 slot.
    const TRelElemento *logo = Figura(p, "QRImage1");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->figura.size(), QSize(224, 130));
    // The first cells beside it, the later ones below it from the left margin.
    auto elemento = [&p](const QString &nome) {
        // Looks at the first page alone. A name not found gives an empty rectangle at 0,0, which
        // fails the comparison with the logo's right edge.
        for (const TRelElemento &e : p.first().elementos)
            if (e.nome == nome)
                return e.rect;
        return QRectF();
    };
    EXPECT_GT(elemento("QRLcodigoTit").left(), logo->rect.right());
    EXPECT_NEAR(elemento("QRLcodigoTit").top(), logo->rect.top(), 0.01);
    EXPECT_NEAR(elemento("QRLPlanimetricoTit").left(), logo->rect.left(), 0.01);
    EXPECT_GT(elemento("QRLPlanimetricoTit").top(), logo->rect.bottom());
    EXPECT_NEAR(logo->rect.width(), PixelsParaMm(224), 0.01);
    EXPECT_NEAR(logo->rect.height(), PixelsParaMm(130), 0.01);

    // The folder is deleted with this object, so the PDF is read inside the test. Setting
    // TARVO_CAPTURAS writes it to that folder instead, where it stays.
    QTemporaryDir pasta;
    const QString pdf = qEnvironmentVariableIsEmpty("TARVO_CAPTURAS")
                            ? pasta.filePath("ficha.pdf")
                            : QDir(qEnvironmentVariable("TARVO_CAPTURAS")).filePath("ficha_categorias.pdf");
    ASSERT_TRUE(rep.SalvarPdf(pdf));
    // The page checks above have already run by now. Skipping ends the test, so the picture count
    // further down is left out as well.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    QProcess pr;
    // The "-" sends the extracted text to standard output, where it is read after the process
    // ends.
    pr.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(pr.waitForFinished(20000));
    // A font may join "fi" into the single character U+FB01; it is split again so that plain text
    // searches find such words.
    const QString texto = QString::fromUtf8(pr.readAllStandardOutput()).replace(QChar(0xFB01), "fi");
    for (const char *s : {"FICHA DESCRITIVA DE ESTAÇÃO HIDROMETEREOLÓGICA", "INFORMAÇÃO BÁSICA DE ESTACÃO",
                          "PONTE NOVA", "DESCRIÇÃO DOS TIPOS DE MONITORAMENTO", "EQUIPAMENTOS (TIPOS DE MONITORAMENTO)",
                          "Linígrafo", "Na ponte da BR-101", "DADOS DO OBSERVADOR", "Maria Souza", "SEÇÃO DE RÉGUA/RN",
                          "REFERÊNCIAS DE NÍVEL", "RN de concreto", "SEÇÃO DE MEDIÇÃO", "CONTROLE HIDRÁULICO",
                          "CROQUI DE LOCALIZAÇÃO", "CROQUI DE ACESSO", "FOTOS", "Croqui largo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    // The equipment column headings print once, above the three equipment rows.
    // (A caption too long for its column is printed on two lines.)
    for (const char *s : {"N. Serie", "Data Ativação", "Modelo do Equipamento"})
        EXPECT_EQ(texto.simplified().count(QString::fromUtf8(s)), 1) << s;
    // One for each equipment row, so the rows reached the PDF and not just the page list.
    EXPECT_EQ(texto.count(QStringLiteral("Linígrafo")), 3);

    // The PDF holds three pictures: the logo on the first page and the two readable sketches.
    if (QStandardPaths::findExecutable("pdfimages").isEmpty())
        GTEST_SKIP() << "pdfimages not installed";
    QProcess im;
    // With -list the tool prints a table instead of extracting files: page, number, type, width
    // and height are the first five columns.
    im.start("pdfimages", {"-list", pdf});
    ASSERT_TRUE(im.waitForFinished(20000));
    QList<QStringList> imagens;
    // Keeps the rows whose third column is "image", which drops the table's heading, its dashed
    // line and any transparency masks.
    for (const QString &l : QString::fromUtf8(im.readAllStandardOutput()).split('\n'))
        if (const QStringList c = l.simplified().split(' '); c.size() > 4 && c[2] == "image")
            imagens << c;
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(imagens.size(), 3);
    EXPECT_EQ(imagens[0][0], "1");  // page
    // The logo is embedded at its own pixel size, 224 x 130.
    EXPECT_EQ(imagens[0][3], "224");
    EXPECT_EQ(imagens[0][4], "130");
}

// Every caption and heading of the sheet report is printed whole inside its
// cell ("Entidade Responsável", "Forma de Transmissão" in the narrow cells).
TEST_F(RepFichaCategorias, RotulosCabemNasCelulas)
{
    TRepFichaCategorias rep(DadosCompletos(), "Ficha Descritiva");
    const QList<TRelPagina> paginas = rep.Executar();
    ASSERT_FALSE(paginas.isEmpty());
    QStringList cortados;
    int rotulos = 0;
    // Captions are recognised by element name alone: those ending in "Tit" or beginning with
    // "Titulo". A new caption named otherwise escapes this check.
    for (const TRelPagina &p : paginas)
        for (const TRelElemento &e : p.elementos)
            if (e.tipo == TRelElemento::Texto && (e.nome.endsWith(QStringLiteral("Tit")) || e.nome.startsWith(QStringLiteral("Titulo")))) {
                ++rotulos;
                // Gathers the captions that do not fit, so a failure lists them together instead
                // of stopping at the first.
                if (!TextoCabe(e))
                    cortados << e.nome + ": " + e.texto;
            }
    // Guards against an empty success: if the names stopped matching, no caption would be checked
    // and the list would stay empty.
    EXPECT_GT(rotulos, 40);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(" | ").toStdString();
    // The check itself: a text wider than its cell does not fit, a shorter one does.
    TRelElemento e;
    e.texto = QStringLiteral("Entidade Responsável");
    // Size and weight are set before the rectangle because the measured width depends on both.
    e.tamanho = 7;
    e.negrito = true;
    // Half a millimetre narrower than the text itself, so it cannot fit at size 7.
    e.rect = QRectF(0, 0, LarguraTextoMm(e, e.texto) - 0.5, 4);
    EXPECT_FALSE(TextoCabe(e));
    // Shrinks the font in the element itself and leaves the rectangle alone, so the size ends
    // below 7.
    AjustarTamanhoAoRetangulo(e);
    EXPECT_TRUE(TextoCabe(e));
    EXPECT_LT(e.tamanho, 7);
}

TEST_F(RepFichaCategorias, SoFotosSemFotoDaApenasOTitulo)
{
    TDadosRelatorioFicha d = DadosCompletos();
    d.categorias.marcada.fill(false);
    d.categorias[TCategoriaFicha::Fotos] = true;
    // The category stays ticked but has no rows, so its band is left out and just the title
    // remains.
    d.imagens[2].clear();
    TRepFichaCategorias rep(d, "Ficha");
    const QList<TRelPagina> p = rep.Executar();
    EXPECT_EQ(p.size(), 1);
    EXPECT_EQ(rep.FaixasImpressas(), QStringList{"QRBand3"});
    // The logo belongs to the station band, so it goes when that category is not ticked.
    EXPECT_FALSE(Figura(p, "QRImage1"));
    EXPECT_TRUE(Textos(p, "QRLNomeEstacao").isEmpty());
    EXPECT_TRUE(Textos(p, "QRDBItem").isEmpty());
}

TEST_F(RepFichaCategorias, ListaVaziaImprimeUmaVez)
{
    TDadosRelatorioFicha d = DadosCompletos();
    d.monitoramentos.clear();
    d.equipamentos.clear();
    d.secoes.clear();
    d.referencias.clear();
    TRepFichaCategorias rep(d, "Ficha");
    const QList<TRelPagina> p = rep.Executar();
    // An empty list still prints its band once with blank cells, so the form shows the section.
    EXPECT_EQ(Textos(p, "QRDBItem"), QStringList{""});
    EXPECT_EQ(Textos(p, "QRDBItemEquip"), QStringList{""});
    // This number counts printed bands, not stored rows, so the one blank band is numbered 1 while
    // the monitoring item above stays blank.
    EXPECT_EQ(Textos(p, "qrItemSecaoMedicao"), QStringList{"1"});
    EXPECT_EQ(Textos(p, "QRDBRNSR"), QStringList{""});
}

// ---- Lists loaded from a stored sheet --------------------------------------------------------

class RepFichaCategoriasBanco : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        // A null t means there is no such server to test on, with the reason in motivo; the test
        // checks this before using it.
        t = CriarBancoCompleto(GetParam(), motivo);
    }
    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

TEST_P(RepFichaCategoriasBanco, ListasDaFichaGuardadaComLimite)
{
    EXIGIR_BANCO(t, motivo);
    // The sub-records stored below refer to these tables by code 1, so each table is reduced to a
    // single row with that code.
    for (TTipoRegistro tipo : {tregEntidade, tregTipoMonitoramento, tregMetodoObtencao, tregTipoFormaTransmissao,
                               tregTipoEquipamento, tregTipoMarca, tregModeloEquipamento}) {
        auto a = t->Banco().CriarArmazenador(tipo);
        auto r = a->NovoRegistro();
        r->Importado = AREA_PERMANENTE;
        // Emptied first because the UPDATE below has no WHERE: it would give code 1 to any row
        // left over.
        t->Executar(QStringLiteral("DELETE FROM ") + a->TabelaPrincipal());
        a->Salvar(*r);
        t->Executar(QStringLiteral("UPDATE %1 SET Codigo = 1, Nome = 'N', ImportadoRepetido = 0").arg(a->TabelaPrincipal()));
    }
    auto arm = t->Banco().CriarArmazenador(tregFichaDescritiva);
    TBFichaDescritiva f;
    f.estacaocodigo = 56110000;
    f.estacaonome = QStringLiteral("Estação");
    // The identifier returned here ties the monitoring, equipment and picture rows to this sheet.
    const double id = arm->Salvar(f);
    TDFichaMonitoramento mon(t->Banco());
    TDFichaEquipamento eq(t->Banco());
    QList<double> mids;
    for (int m = 1; m <= 3; ++m) {
        TBfichamonitoramento r;
        r.fichadescritivacodigo = id;
        r.tipomonitoramentocodigo = 1;
        r.responsavelcodigo = 1;
        r.metodoobtencaocodigo = 1;
        r.formatransmissaocodigo = 1;
        // The identifiers are kept in the order of storing, which is the ascending order the
        // loaded list is compared with.
        mids << mon.Salvar(r);
    }
    TBfichaEquipamento x;
    x.fichadescritivacodigo = id;
    // Belongs to the third monitoring row, the one a limit of 2 cuts off.
    x.FichaMonitoramentoCodigo = mids[2];
    x.tipoequipamentocodigo = 1;
    x.TipoMarcaCodigo = 1;
    x.TipoModeloCodigo = 1;
    eq.Salvar(x);
    TDFichaImagem imagens(t->Banco());
    TBFichaImagem img;
    img.FichaDescritivaCodigo = id;
    // Rows of picture type 3 are loaded into imagens[2], the photos.
    img.TipoImagemCodigo = 3;
    imagens.Salvar(img);

    TDadosRelatorioFicha d;
    // The limit of 2 keeps the two lowest identifiers. The equipment row is loaded even though its
    // monitoring row is not among them.
    d.CarregarListas(t->Banco(), id, 2);
    ASSERT_EQ(d.monitoramentos.size(), 2);
    EXPECT_DOUBLE_EQ(d.monitoramentos[0].value("registroid").toDouble(), mids[0]);
    EXPECT_DOUBLE_EQ(d.monitoramentos[1].value("registroid").toDouble(), mids[1]);
    ASSERT_EQ(d.equipamentos.size(), 1);
    EXPECT_TRUE(d.imagens[2].isEmpty()) << "Fotos is not ticked at creation";
    // The equipment of the monitoring row cut by the limit prints "-" as its item.
    TRepFichaCategorias rep(d, "Ficha");
    EXPECT_EQ(Textos(rep.Executar(), "QRDBItemEquip"), QStringList{"-.1"});

    d.categorias[TCategoriaFicha::Fotos] = true;
    // Loading again replaces the lists: there are 3 monitoring rows, not 2 + 3. With the photos
    // now ticked, the stored picture comes in as well.
    d.CarregarListas(t->Banco(), id, 200);
    EXPECT_EQ(d.monitoramentos.size(), 3);
    EXPECT_EQ(d.imagens[2].size(), 1);
    EXPECT_TRUE(d.imagens[0].isEmpty());

    // A sheet never stored has empty lists.
    d.CarregarListas(t->Banco(), 0, 200);
    EXPECT_TRUE(d.monitoramentos.isEmpty());
    EXPECT_TRUE(d.equipamentos.isEmpty());
    EXPECT_TRUE(d.imagens[2].isEmpty());
}

// Runs the fixture's test once per server, with the server's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Servidores, RepFichaCategoriasBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace

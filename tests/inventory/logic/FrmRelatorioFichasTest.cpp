// The descriptive sheet's category report on the report layer: every
// category with three pictures rendered to PDF and read back, numbering
// again from 1 on a second pass, only "Fotos" without photos giving the
// title band alone, an unreadable picture giving an empty box, and the
// list categories loaded from a stored sheet (row limit, ascending
// monitoring rows, nothing for a sheet never stored).
#include "common/CapturasTeste.h"
#include "core/LocaleTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Imagem.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DFichaSubRegistros.h"
#include "data/DImagem.h"
#include "inventory/logic/FrmRelatorioFichas.h"
#include "inventory/logic/RepEstacao.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Encodes a plain blue picture of w x h pixels in memory. The buffer writes straight into dados,
// so the returned array holds the finished PNG or JPG bytes, just as a stored sheet image would.
// The size matters to the tests, since the report scales a picture by it; the colour does not.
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

// Builds a sheet with every category ticked and with values whose printed form differs from the
// stored one, so that a test can tell a formatted cell from a copied one. Callers get their own
// copy and may clear lists or ticks freely. Changing a row here changes the expected item numbers
// in the tests below.
TDadosRelatorioFicha DadosCompletos()
{
    TDadosRelatorioFicha d;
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
    // The ids start out of order and the type name carries the id, so "Tipo 10", "Tipo 20", "Tipo
    // 30" on the report proves the order of the rows as well as their number.
    for (double id : {30.0, 10.0, 20.0})
        d.monitoramentos << TLinhaRelatorioFicha{{"registroid", id},
                                                 {"nometipomonitoramento", QString("Tipo %1").arg(id)},
                                                 {"latitude", -23.5},
                                                 {"metodoplanimetricocodigo", 4}};
    // Loaded in ascending RegistroID: 10, 20, 30.
    std::sort(d.monitoramentos.begin(), d.monitoramentos.end(),
              [](const auto &a, const auto &b) { return a.value("registroid").toDouble() < b.value("registroid").toDouble(); });
    // Equipment points to its monitoring row by id, not by position. Ids 10, 10 and 30 are the
    // first, first and third rows, so the items print as 1.1, 1.2 and 3.1: the second number
    // starts again with each monitoring row, and row 20 gets no equipment line.
    for (double m : {10.0, 10.0, 30.0})
        d.equipamentos << TLinhaRelatorioFicha{{"fichamonitoramentocodigo", m}, {"nomeequipamento", "Linígrafo"}};
    // Stability is stored as a code; 3 is printed as "Ruim".
    d.referencias << TLinhaRelatorioFicha{{"rn", 1}, {"estabilidade", 3}, {"descricao", "RN de concreto"}};
    // Location code 2 prints as "Jusante". Code 9 has no text, and its cell must come out blank
    // while the row itself is still printed and numbered.
    d.secoes << TLinhaRelatorioFicha{{"localizacaocodigo", 2}, {"observacao", "Seção A"}}
             << TLinhaRelatorioFicha{{"localizacaocodigo", 9}, {"observacao", "Seção B"}};
    // 1272 x 416 is exactly twice 636 x 208, so fitting the picture to its box halves both sides
    // and leaves no rounding to allow for.
    d.imagens[0] << TLinhaRelatorioFicha{{"imagem", Imagem(1272, 416, "PNG")}, {"descricao", "Croqui largo"}};
    d.imagens[1] << TLinhaRelatorioFicha{{"imagem", Imagem(300, 200, "JPG")}, {"descricao", "Croqui pequeno"}};
    // These bytes are not a picture in any format. The row must still print its description, with
    // no figure above it.
    d.imagens[2] << TLinhaRelatorioFicha{{"imagem", QByteArray("lixo")}, {"descricao", "Foto ilegível"}};
    return d;
}

// Collects what the cells called nome show, in page order, with one entry for each time such a
// cell was printed. An empty list therefore means the cell was never printed, while a list holding
// "" means it was printed blank; several tests rely on that difference.
QStringList Textos(const QList<TRelPagina> &paginas, const QString &nome)
{
    QStringList r;
    for (const TRelPagina &p : paginas)
        r << p.Textos(nome);
    return r;
}

// Finds the first picture element of that name, or null when none was drawn; a text element of the
// same name does not count. The pointer leads into paginas, so the caller must keep that list
// alive and unchanged while using it, which is why the tests hold the pages in a named variable.
const TRelElemento *Figura(const QList<TRelPagina> &paginas, const QString &nome)
{
    for (const TRelPagina &p : paginas)
        for (const TRelElemento &e : p.elementos)
            if (e.tipo == TRelElemento::Figura && e.nome == nome)
                return &e;
    return nullptr;
}

// The text of a PDF in the order it was drawn, each text's lines joined by
// blanks: a caption wrapped in its cell reads whole.
QString TextoPdf(const QString &pdf)
{
    EXPECT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext (poppler-utils) is needed";
    QProcess pr;
    // With -raw, pdftotext keeps the order in which the text was drawn instead of rebuilding the
    // page layout, and "-" sends the result to standard output.
    pr.start("pdftotext", {"-raw", pdf, "-"});
    // -1 waits without a time limit, so a slow machine cannot cut the output short.
    EXPECT_TRUE(pr.waitForFinished(-1)) << pr.errorString().toStdString();
    // U+FB01 is the single character for the joined letters "fi", which a font may put in the PDF;
    // without the replacement a word containing them would not be found. simplified() turns line
    // breaks into single blanks, so a wrapped caption can be searched as one string.
    return QString::fromUtf8(pr.readAllStandardOutput()).replace(QChar(0xFB01), "fi").simplified();
}

// These tests build their data in memory, so they need the Brazilian locale but no server. The
// tests that read a stored sheet use the fixture near the end.
class FrmRelatorioFichas : public LocaleBrasil {};

TEST_F(FrmRelatorioFichas, TodasAsCategoriasComTresImagensEmPdf)
{
    TFrmRelatorioFichas rep(DadosCompletos(), "Ficha Descritiva");
    // The same report object runs twice because its counters must start again on each run. If they
    // carried over, the second pass would number the monitoring rows 4, 5, 6.
    for (int passada = 0; passada < 2; ++passada) {
        const QList<TRelPagina> p = rep.Executar();
        ASSERT_FALSE(p.isEmpty());
        EXPECT_EQ(Textos(p, "QRDBItem"), (QStringList{"1", "2", "3"})) << passada;
        EXPECT_EQ(Textos(p, "QRDBTpMonit"), (QStringList{"Tipo 10", "Tipo 20", "Tipo 30"}));
        EXPECT_EQ(Textos(p, "QRDBItemEquip"), (QStringList{"1.1", "1.2", "3.1"})) << passada;
        EXPECT_EQ(Textos(p, "qrItemSecaoMedicao"), (QStringList{"1", "2"})) << passada;
        EXPECT_EQ(Textos(p, "QRDBLocalizacaoSM"), (QStringList{"Jusante", ""}));
        // -23.5 degrees is 23 degrees and 30 minutes south, printed with the sign in front and no
        // seconds left over.
        EXPECT_EQ(Textos(p, "QRDBLatitude").value(0), "-23:30:00");
        // The planimetric method is stored as code 4 and has to be printed as its name.
        EXPECT_EQ(Textos(p, "QRDBMetPlanime").value(0), "GNSS - Geodésico RTK");
        EXPECT_EQ(Textos(p, "QRDBEstabilidadeSR"), QStringList{"Ruim"});
        // The observer's numbers are stored as bare digits and get their punctuation in the
        // report: 52998224725 becomes 529.982.247-25, and the mobile number is split after the
        // area code and again after its first digit.
        EXPECT_EQ(Textos(p, "obCpf"), QStringList{"529.982.247-25"});
        EXPECT_EQ(Textos(p, "obCep"), QStringList{"01.310-100"});
        EXPECT_EQ(Textos(p, "obCelular"), QStringList{"(11) 9 8765-4321"});
    }
    // The list of printed bands follows printing order, so the title band must stand first.
    EXPECT_EQ(rep.FaixasImpressas().first(), "QRBand3");
    // One heading band with the column labels, then one values-only band per equipment row.
    const QStringList &f = rep.FaixasImpressas();
    const qsizetype cab = f.indexOf("QRSubDetail12");
    // indexOf gives -1 for a band that is absent, and mid() below would then start at the first
    // band of the report and compare the wrong ones, so the test stops here.
    ASSERT_GE(cab, 0);
    EXPECT_EQ(f.count("QRSubDetail12"), 1);
    EXPECT_EQ(f.mid(cab + 1, 3), (QStringList{"QRSubDetail10", "QRSubDetail10", "QRSubDetail10"}));
    EXPECT_EQ(Textos(rep.Paginas(), "QRDBNserieTit"), QStringList{"N. Serie"});
    const QList<TRelPagina> p = rep.Paginas();
    // Pictures: the wide one fitted to 636 x 208 px, the small one at its size, the unreadable one an empty box.
    const TRelElemento *larga = Figura(p, "QRDBImageLocalizacao");
    ASSERT_TRUE(larga);
    // Both sides are halved, 1272 to 636 and 416 to 208, so the proportions are kept. Positions on
    // the page are in millimetres, hence the conversion from pixels.
    EXPECT_NEAR(larga->rect.width(), PixelsParaMm(636), 0.01);
    EXPECT_NEAR(larga->rect.height(), PixelsParaMm(208), 0.01);
    const TRelElemento *pequena = Figura(p, "QRDBImageAcesso");
    ASSERT_TRUE(pequena);
    // At 300 pixels the picture is narrower than the box, and it must not be enlarged to fill it.
    EXPECT_NEAR(pequena->rect.width(), PixelsParaMm(300), 0.01);
    EXPECT_FALSE(Figura(p, "QRDBImageFotos"));
    EXPECT_EQ(Textos(p, "QRDBDescricaoFotos"), QStringList{"Foto ilegível"});
    // The station band holds the project's logo at the top left, in its 224 x 130 slot.
    const TRelElemento *logo = Figura(p, "QRImage1");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->figura.size(), QSize(224, 130));
    // The first cells beside it, the later ones below it from the left margin.
    auto elemento = [&p](const QString &nome) {
        // Looks on the first page alone. A name that is not there gives an empty rectangle at 0,
        // 0, which fails the comparisons with the logo below instead of passing unnoticed.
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

    const QString pdf = ArquivoCaptura("ficha_categorias.pdf");
    ASSERT_TRUE(rep.SalvarPdf(pdf));
    const QString texto = TextoPdf(pdf);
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
    // DadosCompletos gives every equipment row this name, so three hits mean one printed line per
    // row.
    EXPECT_EQ(texto.count(QStringLiteral("Linígrafo")), 3);

    // The PDF holds three pictures: the logo on the first page and the two readable sketches.
    ASSERT_FALSE(QStandardPaths::findExecutable("pdfimages").isEmpty()) << "pdfimages (poppler-utils) is needed";
    QProcess im;
    im.start("pdfimages", {"-list", pdf});
    ASSERT_TRUE(im.waitForFinished(-1)) << im.errorString().toStdString();
    QList<QStringList> imagens;
    // A line of the listing holds page, number, type, width and height in its first five columns.
    // The size test comes first so that short lines are never indexed, and the type test drops the
    // column titles and any entry that is not a plain image.
    for (const QString &l : QString::fromUtf8(im.readAllStandardOutput()).split('\n'))
        if (const QStringList c = l.simplified().split(' '); c.size() > 4 && c[2] == "image")
            imagens << c;
    ASSERT_EQ(imagens.size(), 3);
    EXPECT_EQ(imagens[0][0], "1");  // page
    // The listing goes page by page, so the logo comes first, and it is embedded at its own 224 x
    // 130 pixels rather than resampled.
    EXPECT_EQ(imagens[0][3], "224");
    EXPECT_EQ(imagens[0][4], "130");
}

// Every caption of the layout over its own value, in the report and in its
// PDF; captions wrap inside their cells (none is cut), headings keep a gap
// from the cells under them.
TEST_F(FrmRelatorioFichas, CadaLegendaDoLeiauteSobreSeuValorNoPdf)
{
    TDadosRelatorioFicha d = DadosCompletos();
    TFrmRelatorioFichas rep(d, "Ficha Descritiva");
    const QList<TRelPagina> p = rep.Executar();

    // Value cell -> the caption over it.
    const std::pair<const char *, const char *> legendas[] = {
        {"QRLcodigo", "Código da Estação"}, {"QRLNomeEstacao", "Nome da Estação"}, {"QRLDataFicha", "Data da Ficha"},
        {"QRLTipodeEstacao", "Tipo de Estação"}, {"QRLRoteiro", "Roteiro"}, {"QRLCursoDagua", "Curso d'água"},
        {"QRLBaciaHidrografica", "Bacia Hidrográfica"}, {"QRLSubBacia", "Sub - Bacia"}, {"QRLMunicipio", "Município"},
        {"QRLestado", "Estado"}, {"QRLEntidadeOperadora", "Entidade Operadora"},
        {"QRLEntidadeResponsavel", "Entidade Responsável"}, {"QRlNomeRio", "Nome do Rio"},
        {"QRLPlanimetrico", "Método de Coleta Planimétrico"}, {"QRLAltimetrico", "Método de Coleta Altimétrico"},
        {"QRLdrenagem", "Área de drenagem (km2)"}, {"QRLLatitude", "Latitude (±GG:MM:SS)"},
        {"QRLLongitude", "Longitude (±GGG:MM:SS)"}, {"QRLAltitude", "Altitude (m)"},
        {"QRDBTpMonit", "Tipo de Monitoramento"}, {"QRDBEntRespon", "Entidade Responsável"},
        {"QRDBDtInstal", "Data da Instalação"}, {"QRDBDtDesat", "Data de Desativação"},
        {"QRDBMetObten", "Método de Obtenção"}, {"QRDBFormTransm", "Forma de Transmissão"},
        {"QRDBLatitude", "Latitude"}, {"QRDBLongitude", "Longitude"},
        {"QRDBMetPlanime", "Métodos de Coletas Planimétrico"}, {"QRDBAltitude", "Altitude (m)"},
        {"QRDBMetAltime", "Métodos de Coletas Altimétrico"},
        {"QRDBItemEquip", "Item"}, {"QRDBTpEquipCod", "Tipo de Monitoramento (Item)"},
        {"QRDBNomeEquip", "Tipo de Equipamento"}, {"QRDBNomeMarca", "Marca do Equipamento"},
        {"QRDBNomeModelo", "Modelo do Equipamento"}, {"QRDBNserie", "N. Serie"}, {"QRDBNpatrimonio", "N. Patrimônio"},
        {"QRDBDataAtivacao", "Data Ativação"}, {"QRDBDataDesativacao", "Data Desativação"},
        {"loLocalizacao", "LOCALIZAÇÃO"}, {"loAcessibilidade", "ACESSIBILIDADE"},
        {"loInfraEstruturaExistente", "INFRA-ESTRUTURA EXISTENTE"}, {"loPotamografia", "POTAMOGRAFIA"},
        {"obNome", "Nome:"}, {"obCpf", "CPF:"}, {"obApelido", "Apelido:"}, {"obDtNascimento", "Data Nascimento:"},
        {"obLeiturista", "Leiturista:"}, {"obInicioLeituras", "Inicio das Leituras:"},
        {"obFimLeituras", "Fim das Leituras:"}, {"obInstrucao", "Instrução: "}, {"obCep", "CEP:"},
        {"obBairro", "Bairro:"}, {"obEndereco", "Endereço: "}, {"obEstado", "Estado:"}, {"obMunicipio", "Município:"},
        {"obDistEstacao", "Distância Estação:"}, {"obCelular", "Celular:"}, {"obFoneResid", "Residencial:"},
        {"obFoneComercial", "Comercial:"}, {"obLatitude", "Latitude:"}, {"obLongitude", "Longitude:"},
        {"obMetColPlanimetrico", "Métodos de Coletas Planimétrico:"}, {"obAltitude", "Altitude:"},
        {"obMetColAltimetrico", "Métodos de Coletas Altimétrico:"}, {"obObservacao", "Observação:"},
        {"srNumeroLacre", "Número de Lances"}, {"srLancesInstalados", "Lances instalados"}, {"srMargem", "Margem"},
        {"srAmplitudeM", "Amplitude (m)"}, {"srDescricaoLances", "Descrição dos lances"},
        {"ctMargemEsquerda", "MARGEM ESQUERDA (cm)"}, {"ctMargemDireita", "MARGEM DIREITA (cm)"},
        {"QRDBRNSR", "RN"}, {"QRDBCotaSR", "Cota (mm)"}, {"QRDBEstabilidadeSR", "Estabilidade"},
        {"QRDBAltitudeNMSR", "Altitude Nível Mar (m)"}, {"QRDBMetodoCASR", "Método de Coleta Altimétrico"},
        {"QRDBDescricaoSR", "Descrição"}, {"QRDBObservacaoSR", "Observação"},
        {"qrItemSecaoMedicao", "Item"}, {"QRDBDistSecaoReguaSM", "Distância da Seção de Réguas"},
        {"QRDBLocalizacaoSM", "Localização"}, {"QRDBTpTravPredominanteSM", "Tipo de Travessia Predominante"},
        {"QRDBDistPIPFSM", "Distância PI/PF (m)"}, {"QRDBNatLeitoSM", "Natureza do Leito"},
        {"QRDBProcMedDescargaSM", "Processos de Medição de Descarga"}, {"QRDBObservacaoSM", "OBSERVAÇÃO"},
        {"QRDBRegimeCT", "Regime"}, {"QRDBConformacaoCT", "Conformação"}, {"QRDBFundoCT", "Fundo"},
        {"QRDBNatPredominanteMD", "Natureza Predominante"}, {"QRDBVegPredominanteMD", "Vegetação Predominante"},
        {"QRDBInclinacaoMD", "Inclinação"}, {"QRDBNatPredominanteME", "Natureza Predominante"},
        {"QRDBVegPredominanteME", "Vegetação Predominante"}, {"QRDBInclinacaoME", "Inclinação"},
        {"chTipoControleBaixo", "Tipo de Controle"}, {"chDistSecaoReguaBaixo", "Distância da Seção de Réguas (m)"},
        {"chLocalizacaoBaixo", "Localização"}, {"chDescricaoBaixo", "Descrição"},
        {"chTipoControleMedio", "Tipo de Controle"}, {"chDistSecaoReguaMedio", "Distância da Seção de Réguas (m)"},
        {"chLocalizacaoMedio", "Localização"}, {"chDescricaoMedio", "Descrição"},
        {"chTipoControleAlto", "Tipo de Controle"}, {"chDistSecaoReguaAlto", "Distância da Seção de Réguas (m)"},
        {"chLocalizacaoAlto", "Localização"}, {"chDescricaoAlto", "Descrição"},
        {"QRDBResponsavelLocalizacao", "RESPONSÁVEL:"}, {"QRDBDataLocalizacao", "DATA:"},
        {"QRDBDescricaoLocalizacao", "DESCRIÇÃO:"}, {"QRDBResponsavelAcesso", "RESPONSÁVEL:"},
        {"QRDBDataAcesso", "DATA:"}, {"QRDBDescricaoAcesso", "DESCRIÇÃO:"}};
    // A caption's element has the name of its value cell plus "Tit", so the caption of "obCpf" is
    // looked up as "obCpfTit". The table must name the value cells exactly as the layout does.
    for (const auto &[valor, legenda] : legendas) {
        // The checks in the loop share the same source lines; the trace adds the cell's name to a
        // failure so that it can be told which entry was wrong.
        SCOPED_TRACE(valor);
        // Equipment captions sit once in their heading band; every other caption over each value.
        const QStringList titulos = Textos(p, QString::fromLatin1(valor) + "Tit");
        // first() must not be called on an empty list, so a missing caption ends the test here.
        ASSERT_FALSE(titulos.isEmpty());
        EXPECT_EQ(titulos.first(), QString::fromUtf8(legenda));
    }
    // Headings of their own: the band titles and the sub-headings.
    const std::pair<const char *, const char *> cabecalhos[] = {
        {"QRDBItemTit", "Item"}, {"ctTitulo", "COTA DE TRANSBORDAMENTO"},
        {"QRSubDetail5TrechoTit", "CARACTERÍSTICAS DO TRECHO (SEÇÃO DE MEDIÇÃO)"},
        {"QRSubDetail5MargensTit", "DESCRIÇÃO DAS MARGENS (SEÇÃO DE MEDIÇÃO)"},
        {"QRSubDetail5MDTit", "MARGEM DIREITA"}, {"QRSubDetail5METit", "MARGEM ESQUERDA"},
        {"chTituloBaixo", "BAIXO"}, {"chTituloMedio", "MÉDIO"}, {"chTituloAlto", "ALTO"}};
    // These headings have no value cell of their own and are looked up by their full name, without
    // adding "Tit".
    for (const auto &[nome, texto] : cabecalhos) {
        SCOPED_TRACE(nome);
        const QStringList t = Textos(p, QString::fromLatin1(nome));
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(t.first(), QString::fromUtf8(texto));
    }
    // Each heading of a monitoring row sits once, in the heading band.
    EXPECT_EQ(Textos(p, "QRDBItemTit").size(), 1);

    // No caption is cut: the lines it wraps into fit its cell; nor runs past the band's width.
    for (const TRelPagina &pg : p)
        for (const TRelElemento &e : pg.elementos) {
            // Captions and headings are recognised by their bold type. Plain values are left out,
            // as their length depends on the data.
            if (e.tipo != TRelElemento::Texto || !e.negrito || e.texto.isEmpty())
                continue;
            SCOPED_TRACE(e.nome.toStdString() + ": " + e.texto.toStdString());
            // The caption is wrapped to the cell's width less 1.5 mm, so text that would just
            // touch the edges already counts as too wide.
            const qsizetype linhas = QuebrarTexto(e.texto, e.rect.width() - 1.5, e.tamanho, true).size();
            // The size is in points, and 25.4 / 72 turns points into millimetres; 1.15 allows for
            // the height of a line. Two lines at 7 points need 2 x 7 x 0.353 x 1.15, about 5.7 mm.
            EXPECT_LE(linhas * e.tamanho * 25.4 / 72 * 1.15, e.rect.height() + 0.01);
            // A cell without the wrap flag is drawn on one line, so its text must not need a
            // second one.
            EXPECT_TRUE(e.alinhamento & Qt::TextWordWrap || linhas == 1);
            EXPECT_LE(e.rect.right(), pg.tamanho.width() - 10 + 0.01);
        }

    // The page header's title keeps clear of "Tarvo" and of the producer.
    for (const TRelPagina &pg : p) {
        // The three header cells are gathered first and compared after the loop, so their order on
        // the page does not matter.
        QRectF sistema, titulo, produtor;
        double tamanho = 0;
        for (const TRelElemento &e : pg.elementos) {
            // The distance is measured between the drawn texts, not the cells. Each text is placed
            // as it is aligned: the system name from the left edge, the producer back from the
            // right edge, and the title half its width to each side of the centre.
            const double w = LarguraTexto(e.texto, e.tamanho, true);
            if (e.nome == "qrlSistema")
                sistema = QRectF(e.rect.left(), e.rect.top(), w, e.rect.height());
            else if (e.nome == "qrlProdutor")
                produtor = QRectF(e.rect.right() - w, e.rect.top(), w, e.rect.height());
            else if (e.nome == "qrlTitulo")
                titulo = QRectF(e.rect.center().x() - w / 2, e.rect.top(), w, e.rect.height()), tamanho = e.tamanho;
        }
        // A page without the title leaves this rectangle empty, and the distances below would mean
        // nothing.
        ASSERT_FALSE(titulo.isEmpty());
        EXPECT_GT(titulo.left(), sistema.right() + 2);
        EXPECT_LT(titulo.right(), produtor.left() - 2);
        // The title may shrink to make room for its neighbours, but not below 8 points.
        EXPECT_GE(tamanho, 8);
    }

    // The folder and the PDF in it are deleted when the test ends, including when an ASSERT leaves
    // it early.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("legendas.pdf");
    ASSERT_TRUE(rep.SalvarPdf(pdf));
    const QString texto = TextoPdf(pdf);
    const char *todas[] = {
        "FICHA DESCRITIVA DE ESTAÇÃO HIDROMETEREOLÓGICA", "INFORMAÇÃO BÁSICA DE ESTACÃO",
        "DESCRIÇÃO DOS TIPOS DE MONITORAMENTO", "EQUIPAMENTOS (TIPOS DE MONITORAMENTO)",
        "INFORMAÇÕES DO LOCAL/INFRAESTRUTURA", "DADOS DO OBSERVADOR", "SEÇÃO DE RÉGUA/RN", "COTA DE TRANSBORDAMENTO",
        "REFERÊNCIAS DE NÍVEL", "SEÇÃO DE MEDIÇÃO", "CARACTERÍSTICAS DO TRECHO (SEÇÃO DE MEDIÇÃO)",
        "DESCRIÇÃO DAS MARGENS (SEÇÃO DE MEDIÇÃO)", "MARGEM DIREITA", "MARGEM ESQUERDA", "CONTROLE HIDRÁULICO",
        "BAIXO", "MÉDIO", "ALTO", "CROQUI DE LOCALIZAÇÃO", "CROQUI DE ACESSO"};
    for (const char *t : todas)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // Captions such as "Instrução: " end in a blank that the extracted text need not keep, so it
    // is trimmed before the search. This finds the wording anywhere in the PDF; that each caption
    // belongs to its value was checked by element name above.
    for (const auto &[valor, legenda] : legendas)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(legenda).trimmed())) << legenda;
    // The captions of old that ran a heading into its cell are gone.
    for (const char *t : {"COTA DE TRANSBORDAMENTO - MARGEM", "MARGEM DIREITA - Natureza", "BAIXO - Tipo"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
}

// Every caption and heading of the sheet report is printed whole inside its
// cell ("Entidade Responsável", "Forma de Transmissão" in the narrow cells).
TEST_F(FrmRelatorioFichas, RotulosCabemNasCelulas)
{
    TFrmRelatorioFichas rep(DadosCompletos(), "Ficha Descritiva");
    const QList<TRelPagina> paginas = rep.Executar();
    ASSERT_FALSE(paginas.isEmpty());
    // Misfits are collected rather than failed one by one, so a single run names every caption
    // that is too long.
    QStringList cortados;
    int rotulos = 0;
    for (const TRelPagina &p : paginas)
        for (const TRelElemento &e : p.elementos)
            if (e.tipo == TRelElemento::Texto && (e.nome.endsWith(QStringLiteral("Tit")) || e.nome.startsWith(QStringLiteral("Titulo")))) {
                ++rotulos;
                if (!TextoCabe(e))
                    cortados << e.nome + ": " + e.texto;
            }
    // Guards the next check: if the names changed and no caption matched the loop's filter,
    // cortados would be empty and the test would pass without having looked at anything.
    EXPECT_GT(rotulos, 40);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(" | ").toStdString();
    // The check itself: a text wider than its cell does not fit on one line;
    // allowed to wrap, it fits when the cell is tall enough for its lines.
    TRelElemento e;
    e.texto = QStringLiteral("Entidade Responsável");
    e.tamanho = 7;
    e.negrito = true;
    // The cell is made half a millimetre narrower than the measured text, so the result does not
    // depend on the font installed.
    e.rect = QRectF(0, 0, LarguraTextoMm(e, e.texto) - 0.5, 4);
    EXPECT_FALSE(TextoCabe(e));
    e.alinhamento |= Qt::TextWordWrap;
    EXPECT_FALSE(TextoCabe(e));  // two lines do not fit 4 mm
    // Two lines at 7 points take 14 points, about 4.9 mm even before line spacing: too much for 4
    // mm, well within 8 mm.
    e.rect.setHeight(8);
    EXPECT_TRUE(TextoCabe(e));
}

TEST_F(FrmRelatorioFichas, SoFotosSemFotoDaApenasOTitulo)
{
    TDadosRelatorioFicha d = DadosCompletos();
    // The other lists stay filled, so the bands missing from the report are missing because of
    // their ticks and not for want of data.
    d.categorias.marcada.fill(false);
    d.categorias[TCategoriaFicha::Fotos] = true;
    // Index 2 holds the pictures of the Fotos category. With its list empty, even the one ticked
    // category prints nothing.
    d.imagens[2].clear();
    TFrmRelatorioFichas rep(d, "Ficha");
    const QList<TRelPagina> p = rep.Executar();
    EXPECT_EQ(p.size(), 1);
    EXPECT_EQ(rep.FaixasImpressas(), QStringList{"QRBand3"});
    // The logo sits in the station band, which goes away with its category, so a report without
    // that category has no logo either.
    EXPECT_FALSE(Figura(p, "QRImage1"));
    EXPECT_TRUE(Textos(p, "QRLNomeEstacao").isEmpty());
    EXPECT_TRUE(Textos(p, "QRDBItem").isEmpty());
}

TEST_F(FrmRelatorioFichas, ListaVaziaImprimeUmaVez)
{
    TDadosRelatorioFicha d = DadosCompletos();
    // The categories stay ticked while their lists are emptied. Unlike the photos in the test
    // above, these bands are then still printed once, as a blank form.
    d.monitoramentos.clear();
    d.equipamentos.clear();
    d.secoes.clear();
    d.referencias.clear();
    TFrmRelatorioFichas rep(d, "Ficha");
    const QList<TRelPagina> p = rep.Executar();
    // One blank entry means the cell was printed without a value; an empty list would mean the
    // band was left out.
    EXPECT_EQ(Textos(p, "QRDBItem"), QStringList{""});
    EXPECT_EQ(Textos(p, "QRDBItemEquip"), QStringList{""});
    // The section item shows 1 even without a row, while the monitoring and equipment items stay
    // blank.
    EXPECT_EQ(Textos(p, "qrItemSecaoMedicao"), QStringList{"1"});
    EXPECT_EQ(Textos(p, "QRDBRNSR"), QStringList{""});
}

// ---- Lists loaded from a stored sheet --------------------------------------------------------

class FrmRelatorioFichasBanco : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        // Set before the database is created, so that everything the test saves is saved with a
        // responsible user in place.
        DefinirUsuarioResponsavel(10, QString());
        t = CriarBancoCompleto(GetParam(), motivo);
    }
    // SetUp hands this to CriarBancoCompleto, and the test passes it on to EXIGIR_BANCO together
    // with t, so it has to live in the fixture.
    QString motivo;
    // Owned by the fixture. GoogleTest builds a new fixture for each test and each server, so no
    // run sees the rows of another.
    std::unique_ptr<TBancoTeste> t;
};

TEST_P(FrmRelatorioFichasBanco, ListasDaFichaGuardadaComLimite)
{
    EXIGIR_BANCO(t, motivo);
    // The monitoring and equipment rows refer to catalogue entries by code, so each of these
    // catalogues gets exactly one entry, with code 1 and name "N". NovoRegistro supplies the right
    // record type, which lets one loop serve seven tables.
    for (TTipoRegistro tipo : {tregEntidade, tregTipoMonitoramento, tregMetodoObtencao, tregTipoFormaTransmissao,
                               tregTipoEquipamento, tregTipoMarca, tregModeloEquipamento}) {
        auto a = t->Banco().CriarArmazenador(tipo);
        auto r = a->NovoRegistro();
        r->Importado = AREA_PERMANENTE;
        // The UPDATE below has no WHERE clause. Emptying the table first makes the entry saved
        // next its only row; otherwise every existing entry would receive code 1.
        t->Executar(QStringLiteral("DELETE FROM ") + a->TabelaPrincipal());
        a->Salvar(*r);
        t->Executar(QStringLiteral("UPDATE %1 SET Codigo = 1, Nome = 'N', ImportadoRepetido = 0").arg(a->TabelaPrincipal()));
    }
    auto arm = t->Banco().CriarArmazenador(tregFichaDescritiva);
    TBFichaDescritiva f;
    f.estacaocodigo = 56110000;
    f.estacaonome = QStringLiteral("Estação");
    // The sheet is saved before its rows because they all need its id.
    const double id = arm->Salvar(f);
    TDFichaMonitoramento mon(t->Banco());
    TDFichaEquipamento eq(t->Banco());
    // Keeps the ids in the order of saving, which the checks below also expect to be ascending
    // order.
    QList<double> mids;
    for (int m = 1; m <= 3; ++m) {
        TBfichamonitoramento r;
        r.fichadescritivacodigo = id;
        r.tipomonitoramentocodigo = 1;
        r.responsavelcodigo = 1;
        r.metodoobtencaocodigo = 1;
        r.formatransmissaocodigo = 1;
        mids << mon.Salvar(r);
    }
    TBfichaEquipamento x;
    x.fichadescritivacodigo = id;
    // Tied to the third monitoring row on purpose: a limit of 2 loads the equipment but not the
    // row it belongs to.
    x.FichaMonitoramentoCodigo = mids[2];
    x.tipoequipamentocodigo = 1;
    x.TipoMarcaCodigo = 1;
    x.TipoModeloCodigo = 1;
    eq.Salvar(x);
    TDFichaImagem imagens(t->Banco());
    TBFichaImagem img;
    img.FichaDescritivaCodigo = id;
    // Picture type 3 lands in imagens[2]: the list index is the type code less one.
    img.TipoImagemCodigo = 3;
    imagens.Salvar(img);

    TDadosRelatorioFicha d;
    // With three monitoring rows stored and a limit of 2, the two lowest ids must remain. The
    // limit counts each list by itself, so the single equipment row is still loaded.
    d.CarregarListas(t->Banco(), id, 2);
    ASSERT_EQ(d.monitoramentos.size(), 2);
    EXPECT_DOUBLE_EQ(d.monitoramentos[0].value("registroid").toDouble(), mids[0]);
    EXPECT_DOUBLE_EQ(d.monitoramentos[1].value("registroid").toDouble(), mids[1]);
    ASSERT_EQ(d.equipamentos.size(), 1);
    EXPECT_TRUE(d.imagens[2].isEmpty()) << "Fotos is not ticked at creation";
    // The equipment of the monitoring row cut by the limit prints "-" as its item.
    TFrmRelatorioFichas rep(d, "Ficha");
    EXPECT_EQ(Textos(rep.Executar(), "QRDBItemEquip"), QStringList{"-.1"});

    // The photo was stored all along; ticking its category is what makes the next load bring it.
    d.categorias[TCategoriaFicha::Fotos] = true;
    d.CarregarListas(t->Banco(), id, 200);
    // The earlier load left two rows in d. Three and not five shows that loading replaces the
    // lists instead of adding to them.
    EXPECT_EQ(d.monitoramentos.size(), 3);
    EXPECT_EQ(d.imagens[2].size(), 1);
    EXPECT_TRUE(d.imagens[0].isEmpty());

    // Catalogue entries still in Registros Novos leave every row on the report.
    t->Executar(QStringLiteral("UPDATE Entidade SET Importado = %1").arg(AREA_NOVO));
    t->Executar(QStringLiteral("UPDATE modeloequipamento SET Importado = %1").arg(AREA_NOVO));
    d.CarregarListas(t->Banco(), id, 200);
    EXPECT_EQ(d.monitoramentos.size(), 3);
    ASSERT_EQ(d.equipamentos.size(), 1);
    // The model's entry has just been moved out of the permanent area, so its name is blank. The
    // brand's entry was left where it was and still gives "N", which shows that a name is lost
    // entry by entry.
    EXPECT_TRUE(d.equipamentos[0].value("nomemodelo").toString().isEmpty());
    EXPECT_EQ(d.equipamentos[0].value("nomemarca").toString(), QStringLiteral("N"));

    // A sheet never stored has empty lists.
    d.CarregarListas(t->Banco(), 0, 200);
    // d still held rows and a photo from the load before, and Fotos is still ticked, so empty
    // lists here prove that a load without a stored sheet clears what was there.
    EXPECT_TRUE(d.monitoramentos.isEmpty());
    EXPECT_TRUE(d.equipamentos.isEmpty());
    EXPECT_TRUE(d.imagens[2].isEmpty());
}

// Runs the stored-sheet test once on each server, since the row limit, the ordering and the
// catalogue names must come out the same on both.
INSTANTIATE_TEST_SUITE_P(Servidores, FrmRelatorioFichasBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace

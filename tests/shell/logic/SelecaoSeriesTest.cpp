// Listing of series for the selection dialogs: statements, sorting, code boxes,
// the names in the cells and the series handed back, over a small database.
#include "../BancoSeriesTeste.h"

#include "core/Conversoes.h"
#include "data/ExcecoesDados.h"
#include "shell/logic/SelecaoSeries.h"
#include "common/LocaleTeste.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Short form for an empty code box, or for a daily-mean or daily-total filter that is not set.
const int N = NULO_INT;

// One statement to build: the series kind, the code boxes and the two daily filters go in, and the
// exact SQL text must come out.
struct CasoTexto {
    const char *nome;
    int tipo;
    // Matters for granulometry in these cases: true reads SERIES_GRANULOMETRIA, false the _PONTO
    // view with one row per analysis.
    bool porSerie;
    QList<int> codigos;
    int mediaDiaria;
    int totalDiario;
    const char *esperado;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// CasoTexto. Failures then show the case name instead of a dump of the struct's bytes.
void PrintTo(const CasoTexto &c, std::ostream *os) { *os << c.nome; }

class TextoSelecao : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoSelecao, MontaOTextoExato)
{
    // Only the kind and the two daily filters are set in the model; the codes travel separately,
    // as they do from the dialog's boxes.
    const CasoTexto &c = GetParam();
    TBSerieInfo modelo;
    modelo.TipoRegistro = c.tipo;
    modelo.MediaDiaria = c.mediaDiaria;
    modelo.TotalDiario = c.totalDiario;
    // The whole text is compared, so the spacing counts too, including the space that ends a
    // statement with conditions.
    EXPECT_EQ(TSelecaoSeries::MontarTexto(modelo, c.porSerie, c.codigos).toStdString(), std::string(c.esperado));
}

// Null codes are skipped wherever they stand, the others are joined with OR inside one pair of
// parentheses, and the daily filter follows with AND. A filter of 0 is a real condition; only null
// leaves it out. Codes are padded on the left to eight digits, so 1 becomes 00000001 and -1
// becomes -00000001. With no condition at all there is no WHERE, and the view name keeps its mixed
// case instead of turning into capitals.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextoSelecao,
    ::testing::Values(
        CasoTexto{"UmCodigo", tregCotas, false, {12345678, N, N, N, N}, N, N,
                  "SELECT * FROM SERIES_COTAS WHERE ((EstacaoCodigo = 12345678)) "},
        CasoTexto{"DoisCodigosComMediaDiaria", tregCotas, false, {N, 12345678, 23456789, N, N}, 1, N,
                  "SELECT * FROM SERIES_COTAS WHERE ((EstacaoCodigo = 12345678) OR (EstacaoCodigo = 23456789))"
                  " AND (MediaDiaria = 1) "},
        CasoTexto{"DoisCodigosSemFiltro", tregVazoes, false, {12345678, N, N, N, 23456789}, N, N,
                  "SELECT * FROM SERIES_VAZOES WHERE ((EstacaoCodigo = 12345678) OR (EstacaoCodigo = 23456789)) "},
        CasoTexto{"SoMediaDiaria", tregCotas, false, {N, N, N, N, N}, 0, N,
                  "SELECT * FROM SERIES_COTAS WHERE (MediaDiaria = 0) "},
        CasoTexto{"NadaFiltrado", tregVazoes, false, {N, N, N, N, N}, N, N, "SELECT * FROM Series_Vazoes"},
        CasoTexto{"CodigoCurtoComZeros", tregUniaoChuvas, false, {1, N, N, N, N}, N, 0,
                  "SELECT * FROM SERIES_UNIAO_CHUVAS WHERE ((EstacaoCodigo = 00000001)) AND (TotalDiario = 0) "},
        CasoTexto{"UniaoCotasComMediaDiaria", tregUniaoCotas, false, {58300000, N, N, N, N}, 1, N,
                  "SELECT * FROM SERIES_UNIAO_COTAS WHERE ((EstacaoCodigo = 58300000)) AND (MediaDiaria = 1) "},
        CasoTexto{"CodigosIniciais", tregCotas, false, {-1, -1}, N, N,
                  "SELECT * FROM SERIES_COTAS WHERE ((EstacaoCodigo = -00000001) OR (EstacaoCodigo = -00000001)) "},
        CasoTexto{"GranulometriaPorAnalise", tregGranulometria, false, {12345678}, N, N,
                  "SELECT * FROM SERIES_GRANULOMETRIA_PONTO WHERE ((EstacaoCodigo = 12345678)) "},
        CasoTexto{"GranulometriaPorSerie", tregGranulometria, true, {12345678}, N, N,
                  "SELECT * FROM SERIES_GRANULOMETRIA WHERE ((EstacaoCodigo = 12345678)) "}),
    [](const ::testing::TestParamInfo<CasoTexto> &i) { return std::string(i.param.nome); });

TEST(InserirCondicoes, EntraAntesDeGroupByOrderByEPontoEVirgula)
{
    // The statement comes back in capitals with the condition placed before any trailing clause.
    // The spaces belong to the expected text: two before WHERE when GROUP BY or ORDER BY follows,
    // one when only the semicolon does.
    const QString c = QStringLiteral("(X = 1)");
    EXPECT_EQ(TSelecaoSeries::InserirCondicoes(QStringLiteral("select a from t group by a"), c),
              QStringLiteral("SELECT A FROM T  WHERE (X = 1) GROUP BY A"));
    EXPECT_EQ(TSelecaoSeries::InserirCondicoes(QStringLiteral("select a from t order by a"), c),
              QStringLiteral("SELECT A FROM T  WHERE (X = 1) ORDER BY A"));
    EXPECT_EQ(TSelecaoSeries::InserirCondicoes(QStringLiteral("select a from t;"), c),
              QStringLiteral("SELECT A FROM T WHERE (X = 1) ;"));
    // Conditions already there are kept and joined with AND.
    EXPECT_EQ(TSelecaoSeries::InserirCondicoes(QStringLiteral("select a from t where b = 2 order by a"), c),
              QStringLiteral("SELECT A FROM T WHERE B = 2 AND (X = 1) ORDER BY A"));
}

TEST(OrdenarSelecao, CicloDeCliquesEOrdemDaEsquerdaParaADireita)
{
    using S = TSelecaoSeries;
    // Each click on a heading moves one step: unsorted, ascending, descending, and the third click
    // returns to unsorted.
    EXPECT_EQ(S::ProximaOrdem(S::SemOrdem), S::Crescente);
    EXPECT_EQ(S::ProximaOrdem(S::Crescente), S::Decrescente);
    EXPECT_EQ(S::ProximaOrdem(S::Decrescente), S::SemOrdem);

    // The base ends in a space and the added clause starts with one, so two spaces stand before
    // ORDER BY. Cutting the clause again must leave the base with its own final space, or the last
    // comparison fails.
    const QString base = QStringLiteral("SELECT * FROM SERIES_COTAS WHERE ((EstacaoCodigo = 12345678)) ");
    // Fim clicked first, then Código twice: the order follows the columns.
    const QString duas = S::Ordenar(base, {{QStringLiteral("Importado"), S::SemOrdem},
                                           {QStringLiteral("EstacaoCodigo"), S::Decrescente},
                                           {QStringLiteral("Fim"), S::Crescente}});
    // Importado is passed in but has no order, so it adds nothing to the clause.
    EXPECT_EQ(duas.toStdString(), (base + QStringLiteral(" ORDER BY EstacaoCodigo DESC, Fim ASC")).toStdString());
    // Sorting again cuts the earlier clause, whatever its letter case.
    EXPECT_EQ(S::Ordenar(duas.toLower(), {{QStringLiteral("Inicio"), S::Crescente}}).toStdString(),
              (base.toLower() + QStringLiteral(" ORDER BY Inicio ASC")).toStdString());
    // Nothing sorted gives back the unsorted statement.
    EXPECT_EQ(S::Ordenar(duas, {{QStringLiteral("Fim"), S::SemOrdem}}).toStdString(), base.toStdString());
}

TEST(CodigoEstacao, CompletaComZerosADireita)
{
    // Zeros go on the right here, so a typed prefix becomes a full eight-digit code: 12 gives
    // 12000000. This differs from the statement text, which pads a number on the left. An empty
    // box stays empty, since filling it would turn "no filter" into a code.
    EXPECT_EQ(TSelecaoSeries::CompletarCodigo(QStringLiteral("12")), QStringLiteral("12000000"));
    EXPECT_EQ(TSelecaoSeries::CompletarCodigo(QStringLiteral("1234567")), QStringLiteral("12345670"));
    EXPECT_EQ(TSelecaoSeries::CompletarCodigo(QStringLiteral("12345678")), QStringLiteral("12345678"));
    EXPECT_EQ(TSelecaoSeries::CompletarCodigo(QString()), QString());
}

TEST(CodigoEstacao, ValidaInteiroNaFaixaDoDicionario)
{
    // The text is first read as an integer and only then checked against the range, so each kind
    // of failure has its own message.
    const QString naoInteiro =
        QStringLiteral("O dado \"Estação - Código\" deve ser um valor numérico inteiro válido.");
    const QString foraDaFaixa =
        QStringLiteral("O dado \"Estação - Código\" deve ser um valor numérico inteiro entre 1 e 99999999.");
    // Empty and blank boxes are valid because they mean no filter. The limits are tried on both
    // sides: 1 and 99999999 pass, 0 and 100000000 fail. 12.5 is refused as not an integer instead
    // of being rounded.
    const struct {
        const char *texto;
        bool valido;
        QString mensagem;
    } casos[] = {
        {"", true, {}},           {"   ", true, {}},         {"1", true, {}},
        {"99999999", true, {}},   {"abc", false, naoInteiro}, {"12.5", false, naoInteiro},
        {"1;DROP", false, naoInteiro}, {"0", false, foraDaFaixa}, {"-5", false, foraDaFaixa},
        {"100000000", false, foraDaFaixa},
    };
    for (const auto &c : casos) {
        // A new string for each case, so a valid code is also shown to leave the message empty.
        QString mensagem;
        EXPECT_EQ(TSelecaoSeries::ValidarCodigoEstacao(QString::fromUtf8(c.texto), mensagem), c.valido) << c.texto;
        EXPECT_EQ(mensagem, c.mensagem) << c.texto;
    }
}

TEST(CodigoEstacao, LerCodigosParaNaPrimeiraFalhaSemMudarOsFiltros)
{
    // The filters start at -1 so that any write to them shows. The first box is valid, yet its
    // 12345678 must not be stored, because the second box fails.
    QList<int> codigos{-1, -1, -1, -1, -1};
    QString mensagem;
    EXPECT_FALSE(TSelecaoSeries::LerCodigos({"12345678", "x", "0", "", ""}, codigos, mensagem));
    // The third box, 0, would give the range message; getting the not-an-integer one shows that
    // reading stopped at "x".
    EXPECT_TRUE(mensagem.contains(QStringLiteral("inteiro válido")));
    EXPECT_EQ(codigos, (QList<int>{-1, -1, -1, -1, -1}));

    ASSERT_TRUE(TSelecaoSeries::LerCodigos({"", " 12345678 ", "", "23456789", ""}, codigos, mensagem));
    // Each box keeps its position: empty ones become null, the blanks around a code are dropped,
    // and the -1 values are all replaced.
    EXPECT_EQ(codigos, (QList<int>{N, 12345678, N, 23456789, N}));
}

TEST(TituloSelecao, SeriesOuRegistrosConformeOTipo)
{
    // Stage is listed as series and rating curves as single records, whatever the grouping flag
    // would say for granulometry, where the flag decides between the two words.
    EXPECT_EQ(TSelecaoSeries::Titulo(tregCotas, false), QStringLiteral("Selecionar Series de Cotas"));
    EXPECT_EQ(TSelecaoSeries::Titulo(tregCurvaDescarga, false),
              QStringLiteral("Selecionar Registros de Curva de Descarga"));
    EXPECT_TRUE(TSelecaoSeries::Titulo(tregGranulometria, true).startsWith(QStringLiteral("Selecionar Series de ")));
    EXPECT_TRUE(
        TSelecaoSeries::Titulo(tregGranulometria, false).startsWith(QStringLiteral("Selecionar Registros de ")));
    // The joint kinds take the title of the plain kind, so the user does not see that several
    // tables are behind the list.
    EXPECT_EQ(TSelecaoSeries::Titulo(tregUniaoVazoes, false), QStringLiteral("Selecionar Series de Vazões"));
    EXPECT_EQ(TSelecaoSeries::Titulo(tregUniaoCotas, false), QStringLiteral("Selecionar Series de Cotas"));
}

TEST(TipoDaLinha, TiposENomesDasListagensConjuntas)
{
    // In the joint listings the row's TipoReg decides both the kind and the name: 11 in the stage
    // list leads to tregCotas24, 14 in the rain list to tregChuvas2. Some codes change only the
    // name, as 0 and 1 both give tregCotas, and for discharge 0 and 1 make no difference. The last
    // case shows that the plain stage listing names its rows by the same rule.
    const struct {
        int tipo, tipoReg, esperado;
        const char *nome;
    } casos[] = {
        {tregUniaoCotas, 1, tregCotas, "Cotas"},
        {tregUniaoCotas, 0, tregCotas, "Cotas 2 Leituras"},
        {tregUniaoCotas, 11, tregCotas24, "Cotas Horárias"},
        {tregUniaoVazoes, 0, tregVazoes, "Vazões"},
        {tregUniaoVazoes, 1, tregVazoes, "Vazões"},
        {tregUniaoChuvas, 13, tregChuvas, "Chuvas"},
        {tregUniaoChuvas, 14, tregChuvas2, "Chuvas 2 Leituras"},
        {tregUniaoChuvas, 15, tregChuvas24, "Chuvas Horárias"},
        {tregCotas, 0, tregCotas, "Cotas 2 Leituras"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TSelecaoSeries::TipoRegistroDaLinha(c.tipo, c.tipoReg), c.esperado) << c.tipo << "/" << c.tipoReg;
        EXPECT_EQ(TSelecaoSeries::NomeTipoRegistroDaLinha(c.tipo, c.tipoReg), QString::fromUtf8(c.nome));
    }
}

TEST(ColunasSelecao, CabecalhosELarguras)
{
    // The positions matter as well as the texts, because the cells are asked for by column number
    // in the model tests below.
    const QList<TColunaSerie> c = TSelecaoSeries::Colunas(tregCotas, false);
    ASSERT_EQ(c.size(), 6);
    EXPECT_EQ(c[0].Titulo, QStringLiteral("Pasta"));
    EXPECT_EQ(c[1].Titulo, QStringLiteral("Código"));
    // Eight zeros keep the leading zeros of a short station code in view.
    EXPECT_EQ(c[1].Formato, QStringLiteral("00000000"));
    EXPECT_EQ(c[2].Largura, 125);
    EXPECT_EQ(c[3].Titulo, QStringLiteral("Início"));
    // In these formats mm is the month: the climate test below shows 1 June 2010 as 06/2010.
    EXPECT_EQ(c[3].Formato, QStringLiteral("mm/yyyy"));
    EXPECT_EQ(c[5].Titulo, QStringLiteral("Média diária"));

    const QList<TColunaSerie> u = TSelecaoSeries::Colunas(tregUniaoChuvas, false);
    ASSERT_EQ(u.size(), 7);
    EXPECT_EQ(u[5].Titulo, QStringLiteral("Tipo de registro"));
    // The last rain column is part of the list but hidden, so it still counts in the size of 7 and
    // in the column numbers.
    EXPECT_TRUE(u[6].Oculta);
    EXPECT_FALSE(TSelecaoSeries::Colunas(tregUniaoVazoes, false).last().Oculta);

    const QList<TColunaSerie> curva = TSelecaoSeries::Colunas(tregCurvaDescarga, false);
    ASSERT_EQ(curva.size(), 7);
    // A rating curve shows whole dates, not just months, and has two further columns for its
    // lowest and highest stage.
    EXPECT_EQ(curva[3].Formato, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(curva[5].Titulo, QStringLiteral("Mínimo"));
    EXPECT_EQ(curva[6].Titulo, QStringLiteral("Máximo"));
}

TEST(ColunasSelecao, ColunasDoResultadoSeguemOTipoEAcrescentamAsOutras)
{
    // The joint stage view has its kind columns before the period.
    const QStringList resultado{"Importado", "EstacaoCodigo", "NivelConsistencia", "TipoReg", "MediaDiaria",
                                "Inicio",    "Fim",           "Extra"};
    // The kind's own columns come first in their fixed order, so Inicio moves from place 5 of the
    // result to place 3, counting from 0. A column the kind does not know, Extra, is kept at the
    // end with its field name as heading instead of being dropped.
    const QList<TColunaSerie> c = TSelecaoSeries::ColunasDoResultado(tregUniaoCotas, false, resultado);
    QStringList campos;
    for (const auto &x : c)
        campos << x.Campo;
    EXPECT_EQ(campos, (QStringList{"Importado", "EstacaoCodigo", "NivelConsistencia", "Inicio", "Fim", "TipoReg",
                                   "MediaDiaria", "Extra"}));
    EXPECT_EQ(c.last().Titulo, QStringLiteral("Extra"));
}

// Tests that write rows through b and read them back through Banco(), so b must exist before any
// listing.
class SelecaoNoBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        b = std::make_unique<TBancoSeriesTeste>();
    }
    // Releases the database helper while the fixture's other members still exist.
    void TearDown() override { b.reset(); }

    // Runs the bound statement (what the dialogs run); the text shown, run as
    // it is, gives the same rows.
    TListaSeries Listar(const TBSerieInfo &modelo, const QList<int> &codigos, int max = 0, bool porSerie = false)
    {
        // max limits the rows read; the default of 0 means no limit.
        const TSqlParametros comando = TSelecaoSeries::MontarComando(modelo, porSerie, codigos);
        // Each question mark needs exactly one value, or the binding would shift or fail.
        EXPECT_EQ(comando.Texto.count(QLatin1Char('?')), comando.Parametros.size());
        const TListaSeries ligada = TSelecaoSeries::Consultar(*Banco(), comando, max);
        const TListaSeries texto =
            TSelecaoSeries::Consultar(*Banco(), TSelecaoSeries::MontarTexto(modelo, porSerie, codigos), max);
        EXPECT_EQ(ligada.Colunas, texto.Colunas);
        EXPECT_EQ(ligada.Linhas, texto.Linhas);
        return ligada;
    }

    // Rebuilt by SetUp, so rows inserted or views dropped in one test do not depend on what
    // another did.
    std::unique_ptr<TBancoSeriesTeste> b;
    TLocaleGuardado m_locale;
};

TEST_F(SelecaoNoBanco, ListagemConjuntaDeCotasDevolveOTipoDeCadaLinha)
{
    const QString cotas = QStringLiteral("MediaDiaria, Hora");
    // The first two rows are January and March of the same station, kind and level, and must be
    // listed as one series although February has no row.
    b->Linha("Cotas", 10, AREA_PERMANENTE, 11111111, NIVEL_BRUTO, b->Dia(1, 1, 2000), cotas, {1, QVariant()});
    b->Linha("Cotas", 11, AREA_PERMANENTE, 11111111, NIVEL_BRUTO, b->Dia(1, 3, 2000), cotas, {1, QVariant()});
    // This station has no daily mean and carries an hour. 30 December 1899 is day zero of
    // OLE-style dates.
    b->Linha("Cotas", 12, AREA_PERMANENTE, 22222222, NIVEL_CONSISTIDO, b->Dia(1, 1, 2001), cotas,
             {0, b->Dia(30, 12, 1899)});
    b->Linha("Cotas24", 13, AREA_IMPORTADO, 33333333, NIVEL_BRUTO, b->Dia(5, 5, 2005));

    TBSerieInfo modelo;
    modelo.TipoRegistro = tregUniaoCotas;
    TListaSeries lista = Listar(modelo, {N, N, N, N, N});
    // Four rows were inserted, but the two of station 11111111 form one series, which leaves
    // three.
    ASSERT_EQ(lista.NumLinhas(), 3);

    TVetorSerieInfo series;
    for (int i = 0; i < lista.NumLinhas(); ++i)
        series << TSelecaoSeries::SerieDaLinha(tregUniaoCotas, false, lista, i);
    // The listing is read without an ORDER BY, so the series are sorted by station to give the
    // indexes below a fixed meaning: 0 is 11111111, 1 is 22222222 and 2 is 33333333.
    std::sort(series.begin(), series.end(),
              [](const TBSerieInfo &a, const TBSerieInfo &c) { return a.EstacaoCodigo < c.EstacaoCodigo; });

    EXPECT_EQ(series[0].TipoRegistro, tregCotas);
    EXPECT_EQ(series[0].MediaDiaria, 1);
    EXPECT_EQ(series[0].Inicio, CodificarData(1, 1, 2000));
    EXPECT_EQ(series[0].Fim, CodificarData(1, 3, 2000));
    EXPECT_EQ(series[0].Pasta, AREA_PERMANENTE);
    EXPECT_EQ(series[0].NivelConsistencia, NIVEL_BRUTO);
    // Read twice a day: kind 9, not a daily mean.
    EXPECT_EQ(series[1].TipoRegistro, tregCotas);
    EXPECT_EQ(series[1].MediaDiaria, 0);
    EXPECT_EQ(series[1].NivelConsistencia, NIVEL_CONSISTIDO);
    // Hourly: kind 11, no daily-mean flag.
    EXPECT_EQ(series[2].TipoRegistro, tregCotas24);
    EXPECT_TRUE(EhNulo(series[2].MediaDiaria));
    EXPECT_EQ(series[2].Pasta, AREA_IMPORTADO);
    // A series of months is described by Inicio and Fim; the single date stays null.
    EXPECT_TRUE(EhNulo(series[2].Data));

    // The cells name the kind of each row and the folder and level.
    TModeloSeries m;
    // The model receives the unsorted list, so the cell texts are gathered and then sorted or
    // searched instead of being expected in given rows.
    m.Definir(tregUniaoCotas, false, lista);
    QStringList tipos, pastas;
    for (int i = 0; i < m.rowCount(); ++i) {
        tipos << m.data(m.index(i, 5)).toString();
        pastas << m.data(m.index(i, 0)).toString();
    }
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{"Cotas", "Cotas 2 Leituras", "Cotas Horárias"}));
    EXPECT_TRUE(pastas.contains(QStringLiteral("Permanentes")));
    EXPECT_TRUE(pastas.contains(QStringLiteral("Importados")));
    EXPECT_EQ(m.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Tipo de registro"));
}

TEST_F(SelecaoNoBanco, ListagemConjuntaDeChuvasFiltraPeloTotalDiario)
{
    // One row in each of the three rain tables, so the kinds that come back tell which tables
    // passed the filter.
    b->Linha("Chuvas", 20, AREA_PERMANENTE, 11111111, NIVEL_BRUTO, b->Dia(1, 1, 2000));
    b->Linha("Chuvas2", 21, AREA_PERMANENTE, 22222222, NIVEL_BRUTO, b->Dia(1, 1, 2000));
    b->Linha("Chuvas24", 22, AREA_NOVO, 33333333, NIVEL_BRUTO, b->Dia(2, 1, 2000));

    TBSerieInfo modelo;
    modelo.TipoRegistro = tregUniaoChuvas;
    // 0 is a filter value here, not the lack of one: it keeps the two-readings and the hourly rain
    // and leaves out the daily totals.
    modelo.TotalDiario = 0;
    TListaSeries lista = Listar(modelo, {N, N, N, N, N});
    ASSERT_EQ(lista.NumLinhas(), 2);
    QList<int> tipos;
    for (int i = 0; i < lista.NumLinhas(); ++i)
        tipos << TSelecaoSeries::SerieDaLinha(tregUniaoChuvas, false, lista, i).TipoRegistro;
    // The row order is not fixed by the statement, so the kinds are sorted before the comparison.
    std::sort(tipos.begin(), tipos.end());
    EXPECT_EQ(tipos, (QList<int>{tregChuvas2, tregChuvas24}));

    // With 1 only the row of Chuvas remains, so the two filter values split the three rows with
    // none left over.
    modelo.TotalDiario = 1;
    lista = Listar(modelo, {N, N, N, N, N});
    ASSERT_EQ(lista.NumLinhas(), 1);
    EXPECT_EQ(TSelecaoSeries::SerieDaLinha(tregUniaoChuvas, false, lista, 0).TipoRegistro, tregChuvas);
}

TEST_F(SelecaoNoBanco, CodigosIniciaisNaoListamNadaETodosVaziosListamAteOLimite)
{
    // Six stations, 10000000 to 10000005, with one month each, so the number of rows equals the
    // number of stations.
    for (int i = 0; i < 6; ++i)
        b->Linha("Vazoes", 30 + i, AREA_PERMANENTE, 10000000 + i, NIVEL_BRUTO, b->Dia(1, 1, 2000),
                 QStringLiteral("MediaDiaria"), {1});
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregVazoes;
    // The codes before the user enters anything match no station, so nothing is listed, unlike
    // empty boxes, which list everything.
    const QList<int> iniciais(NUM_CODIGOS_ESTACAO, CODIGO_ESTACAO_INICIAL);
    TListaSeries vazia = Listar(modelo, iniciais);
    EXPECT_EQ(vazia.NumLinhas(), 0);
    // An empty result must still bring its column names, from which the headings are made. Letter
    // case is ignored in the search for the name.
    EXPECT_TRUE(vazia.Colunas.contains(QStringLiteral("Inicio"), Qt::CaseInsensitive));

    EXPECT_EQ(Listar(modelo, {N, N, N, N, N}).NumLinhas(), 6);
    // The limit cuts the same listing from six rows to four.
    EXPECT_EQ(Listar(modelo, {N, N, N, N, N}, 4).NumLinhas(), 4);

    // Two codes in one group, with the daily-mean filter applied to both.
    modelo.MediaDiaria = 1;
    TListaSeries duas = Listar(modelo, {N, 10000001, 10000004, N, N});
    ASSERT_EQ(duas.NumLinhas(), 2);
    modelo.MediaDiaria = 0;
    // The parentheses around the two codes matter. AND binds tighter than OR, so without them the
    // filter would apply to 10000004 alone and 10000001 would still be listed, giving one row
    // instead of none.
    EXPECT_EQ(Listar(modelo, {N, 10000001, 10000004, N, N}).NumLinhas(), 0);
}

TEST_F(SelecaoNoBanco, CurvaDevolvePeriodoEFaixaEPerfilSoAData)
{
    // Written as a full INSERT because a curve has a start date, an end date and a stage range,
    // while Linha is given one date.
    b->Executar(QStringLiteral("INSERT INTO CurvaDescarga (RegistroID, Importado, Temporario, Removido, "
                               "ImportadoRepetido, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio, "
                               "PeriodoValidadeFim, CotaMinima, CotaMaxima) VALUES (40, 0, 0, 0, 0, 12345678, 2, "
                               "?, ?, 15, 480)"),
                {b->Dia(1, 1, 1990), b->Dia(31, 12, 1999)});
    // Same station as the curve but in another table and folder, so each listing must find only
    // its own record.
    b->Linha("PerfilTransversal", 41, AREA_NOVO, 12345678, NIVEL_BRUTO, b->Dia(7, 8, 2003));

    TBSerieInfo modelo;
    modelo.TipoRegistro = tregCurvaDescarga;
    TListaSeries lista = Listar(modelo, {12345678, N, N, N, N});
    ASSERT_EQ(lista.NumLinhas(), 1);
    // The period and the stage range come from the row itself, not from grouping several records.
    TBSerieInfo s = TSelecaoSeries::SerieDaLinha(tregCurvaDescarga, false, lista, 0);
    EXPECT_EQ(s.TipoRegistro, tregCurvaDescarga);
    EXPECT_EQ(s.Inicio, CodificarData(1, 1, 1990));
    EXPECT_EQ(s.Fim, CodificarData(31, 12, 1999));
    EXPECT_EQ(s.CotaMinima, 15.0);
    EXPECT_EQ(s.CotaMaxima, 480.0);
    EXPECT_EQ(s.NivelConsistencia, NIVEL_CONSISTIDO);
    TModeloSeries m;
    m.Definir(tregCurvaDescarga, false, lista);
    // The cells show formatted text while the returned series keeps raw values: level 2 reads
    // Consistido, and the start date appears with its day.
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("12345678"));
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("Consistido"));
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), QStringLiteral("01/01/1990"));

    modelo.TipoRegistro = tregPerfilTransversal;
    lista = Listar(modelo, {12345678, N, N, N, N});
    ASSERT_EQ(lista.NumLinhas(), 1);
    s = TSelecaoSeries::SerieDaLinha(tregPerfilTransversal, false, lista, 0);
    // A cross-section belongs to one day, so here Data is filled and the period is null, the
    // reverse of a series of months.
    EXPECT_EQ(s.Data, CodificarData(7, 8, 2003));
    EXPECT_TRUE(EhNulo(s.Inicio));
    EXPECT_TRUE(EhNulo(s.Fim));
    EXPECT_EQ(s.Pasta, AREA_NOVO);
}

TEST_F(SelecaoNoBanco, ClimaDevolveOParametroEMostraSeuNome)
{
    // 10 is the climate parameter stored with the row; it must return as this number in the series
    // and appear as a name in the cell.
    b->Linha("Clima", 50, AREA_PERMANENTE, 12345678, NIVEL_BRUTO, b->Dia(1, 6, 2010),
             QStringLiteral("ParametroClima"), {10});
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregClima;
    TListaSeries lista = Listar(modelo, {12345678, N, N, N, N});
    ASSERT_EQ(lista.NumLinhas(), 1);
    EXPECT_EQ(TSelecaoSeries::SerieDaLinha(tregClima, false, lista, 0).ParametroClima, 10);
    TModeloSeries m;
    m.Definir(tregClima, false, lista);
    // Only the beginning of the name is compared, so the test does not depend on any text after
    // it.
    EXPECT_TRUE(m.data(m.index(0, 5)).toString().startsWith(QStringLiteral("Temperatura do Ar")));
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), QStringLiteral("06/2010"));
}

TEST_F(SelecaoNoBanco, VisaoAusenteFalhaComAMensagemDoBanco)
{
    // Without its view the joint discharge statement cannot run, and the failure has to reach the
    // caller as an exception instead of looking like an empty list.
    b->Executar(QStringLiteral("DROP VIEW Series_Uniao_Vazoes"));
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregUniaoVazoes;
    // Listar runs the bound statement first, so the exception comes from there and the comparison
    // with the text form is not reached.
    EXPECT_THROW(Listar(modelo, {N, N, N, N, N}), ESqlFalha);
}

}  // namespace

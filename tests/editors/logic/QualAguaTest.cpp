// The water-quality editor without windows: the reference ranges and their
// shipped cells, the value check at the end of a cell edit, reading the
// window's texts into the record through the status slots, what the grid
// shows, the text copy and the report table's block layout.
#include "core/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "editors/logic/ParametroQualAgua.h"
#include "editors/logic/QualAgua.h"

#include <set>

namespace {

// Closes the expected normal-range warnings; it is appended straight after "(pH).", so the leading
// space matters. Possible-range messages end with a plain request for a valid value and do not use
// it. Tests compare whole strings, so any change of wording in the editor has to be repeated here.
const QString AVISO_NORMAL_FIM =
    QStringLiteral(" Favor verificar o dado digitado. Para consulta aos intervalos de valores considerados normais"
                   " para cada parâmetro de qualidade de água, consulte o documento \"Tarvo 1.2 - Novidades do "
                   "Sistema\" disponível no menu Ajuda do sistema Tarvo.");

// ---- Reference ranges -------------------------------------------------------------------

TEST(ParametroQualAgua, ObterParametroPorIndiceDireto)
{
    // Bounds are integers in ten-thousandths, so 4 becomes 40000 and 8,3 becomes 83000. The text
    // is what the user reads; the integers are what a value is compared with.
    const TFaixaParametro ph = TParametro::ObterParametro(18, 1);
    EXPECT_EQ(ph.texto, "4 a 8,3");
    EXPECT_EQ(ph.unidade, "-");
    EXPECT_EQ(ph.nome, "pH");
    EXPECT_EQ(ph.minimo, 40000);
    EXPECT_EQ(ph.maximo, 83000);
    // Only region 1 has a range for "Amoníaco"; no fallback to it.
    EXPECT_TRUE(TParametro::ObterParametro(137, 2).texto.isEmpty());
    EXPECT_EQ(TParametro::ObterParametro(137, 1).texto, "5 a 6");
    // The bound as stated, not as the text reads: 0,00635 held as 0,0063.
    const TFaixaParametro arsenio = TParametro::ObterParametro(32, 8);
    EXPECT_EQ(arsenio.texto, "0,002 a 0,00635");
    EXPECT_EQ(arsenio.minimo, 20);
    EXPECT_EQ(arsenio.maximo, 63);
    // DezMilesimos brings a typed value to the scale of the bounds: 0.0064 is 64, one step past
    // the maximum of 63.
    EXPECT_GT(DezMilesimos(0.0064), arsenio.maximo);
    // A valid cell without a range still returns a filled name; only the empty text says that
    // there is no range. Region 9 is like that for all 147 rows.
    for (int n = 1; n <= 147; ++n) {
        EXPECT_TRUE(TParametro::ObterParametro(n, 9).texto.isEmpty()) << n;
        EXPECT_FALSE(TParametro::ObterParametro(n, 9).nome.isEmpty()) << n;
    }
    for (int r = 1; r <= 9; ++r)
        EXPECT_TRUE(TParametro::ObterParametro(5, r).texto.isEmpty()) << r;
    // Names and units as the warnings show them, not the dictionary's.
    EXPECT_EQ(TParametro::Nome(5), "Coliformes Termotolerantes");
    EXPECT_EQ(TParametro::Unidade(51), "mg Pt/Co");
    // The trailing space belongs to the name and would show inside a warning, so trimming it on
    // either side breaks the match.
    EXPECT_EQ(TParametro::Nome(25), "Acidez ");
    EXPECT_EQ(TParametro::Nome(147), "Zooplâncton total");
    EXPECT_EQ(TParametro::Unidade(147), "N° org/ml");
}

TEST(ParametroQualAgua, ForaDosLimitesEFalhaDeIntervalo)
{
    // Rows run from 1 to 147 and regions from 1 to 9. These pairs step just outside each end and
    // must throw, unlike a valid cell without a range, which returns an empty text.
    const std::pair<int, int> casos[] = {{0, 1}, {148, 1}, {1, 0}, {1, 10}, {-1, 5}};
    for (const auto &[n, r] : casos)
        EXPECT_THROW(TParametro::ObterParametro(n, r), ERangeError) << n << " " << r;
}

TEST(ParametroQualAgua, TabelaEmbutidaTemExatamenteAsCelulasConhecidas)
{
    // Adding a range to the shipped table is a deliberate change: update this list.
    QList<std::pair<int, int>> esperado{{4, 5}, {4, 6}};
    // Three rows with a range in regions 1 to 8 give 24 cells; with the two of row 4 and the three
    // single ones below, the total is 29.
    for (int n : {18, 21, 22})
        for (int r = 1; r <= 8; ++r)
            esperado.append({n, r});
    esperado.append({32, 8});
    esperado.append({95, 6});
    esperado.append({137, 1});
    // The list comparison depends on order, so CelulasComFaixa must return its cells by row and
    // then by region. Sorting here lets a new pair be added anywhere above.
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(TParametro::CelulasComFaixa(), esperado);
    EXPECT_EQ(esperado.size(), 29);
    // Every shipped range is well formed.
    for (const auto &[n, r] : esperado) {
        const TFaixaParametro f = TParametro::ObterParametro(n, r);
        // Equal bounds would pass: a range may be a single value, but never reversed.
        EXPECT_LE(f.minimo, f.maximo) << n << " " << r;
        EXPECT_TRUE(f.texto.contains(" a ")) << n << " " << r;
    }
    // Samples with up to four decimals, where a slip in scale would show: 12,5592 must give 125592
    // and the whole number 31 must give 310000.
    const std::tuple<int, int, const char *, std::int64_t, std::int64_t> amostras[] = {
        {21, 6, "12,5592 a 31", 125592, 310000},
        {22, 2, "19,1064 a 38,5", 191064, 385000},
        {4, 6, "0,03 a 5,346", 300, 53460},
        {95, 6, "0,01 a 0,2", 100, 2000},
    };
    for (const auto &[n, r, texto, mn, mx] : amostras) {
        const TFaixaParametro f = TParametro::ObterParametro(n, r);
        EXPECT_EQ(f.texto, QString::fromUtf8(texto));
        EXPECT_EQ(f.minimo, mn);
        EXPECT_EQ(f.maximo, mx);
    }
}

// ---- The value check -------------------------------------------------------------------

class ChecagemQualAgua : public LocaleBrasil {};

// The cases fix the order of the checks. Text that is not a number ends the check in silence, even
// without a station; then a blank station is reported; then the possible range is tested; only a
// value inside it reaches the normal range. The region for that last step follows the station
// code's first digit, and a code starting with 0 or a letter has none.
TEST_F(ChecagemQualAgua, TabelaDeCasos)
{
    const QString fora22 = QStringLiteral(
        "O valor digitado está fora do intervalo (-20 a 50 °C) considerado possível para este parâmetro "
        "(Temperatura do ar). Favor digitar um valor válido.");
    // A unit of "-" is printed as it stands, which gives "(4 a 8,3 -)". Row titles, in contrast,
    // leave that unit out.
    const QString normalPh = QStringLiteral(
        "O valor digitado está fora do intervalo (4 a 8,3 -) considerado normal para este parâmetro (pH).") +
        AVISO_NORMAL_FIM;
    const QString normalAr = QStringLiteral(
        "O valor digitado está fora do intervalo (21 a 37,8 °C) considerado normal para este parâmetro "
        "(Temperatura do ar).") + AVISO_NORMAL_FIM;
    // An empty mensagem means the value is accepted without a word. In these cases esvaziar is
    // true only when the possible range is broken; a normal-range warning or a missing station
    // leaves it false.
    struct Caso {
        const char *estacao;
        int linha;
        const char *texto;
        QString mensagem;
        bool esvaziar;
    };
    // Values are rounded to ten-thousandths before the comparison: 37,80004 becomes 378000 and
    // equals the bound, while 37,8001 becomes 378001 and warns. 1e300 is far beyond a 64-bit
    // integer at that scale and must still be reported as outside the range. Spacing inside the
    // messages counts too, as in "0 a  1,9".
    const Caso casos[] = {
        {"12345678", 22, "60", fora22, true},
        // Bounds included: accepted, then checked against region 1's normal range.
        {"12345678", 22, "50", normalAr, false},
        {"92345678", 22, "50", {}, false},
        {"92345678", 22, "-20", {}, false},
        {"92345678", 22, "-20,00001", {}, false},  // rounds to the bound
        {"92345678", 22, "-20,0001", fora22, true},
        {"12345678", 22, "21", {}, false},
        {"12345678", 22, "37,8", {}, false},
        {"12345678", 22, "37,80004", {}, false},
        {"12345678", 22, "37,8001", normalAr, false},
        {"", 22, "60", QStringLiteral("Informe a estação."), false},
        {"   ", 18, "9", QStringLiteral("Informe a estação."), false},
        {"12345678", 4, "1000000", {}, false},   // "Clorofila a": not in table A nor list B
        {"12345678", 148 - 1, "-5", {}, false},
        {"12345678", 1, "200000000", {}, false},  // list B, outside its span
        {"92345678", 18, "13", {}, false},         // region 9: never a normal warning
        {"92345678", 22, "60", fora22, true},      // ... the possible range still applies
        {"12345678", 18, "7", {}, false},
        {"12345678", 18, "8,3", {}, false},
        {"12345678", 18, "4", {}, false},
        {"12345678", 18, "9", normalPh, false},
        {"12345678", 18, "", {}, false},
        {"12345678", 18, "abc", {}, false},
        {"", 18, "abc", {}, false},                // not a number: nothing, not even the station
        {"02345678", 18, "9", {}, false},          // no region
        {"A2345678", 18, "9", {}, false},
        {"12345678", 53, "0,5", QStringLiteral("O valor digitado está fora do intervalo (1 a 1,4 mg/l Cr) considerado "
                                               "possível para este parâmetro (Cromo Total). Favor digitar um valor "
                                               "válido."), true},
        {"12345678", 38, "2", QStringLiteral("O valor digitado está fora do intervalo (0 a  1,9 mg/l Cd) considerado "
                                             "possível para este parâmetro (Cádmio total). Favor digitar um valor "
                                             "válido."), true},
        {"12345678", 6, "1e300", QStringLiteral("O valor digitado está fora do intervalo (0 a 500.000 uS/cm a 20 ºC) "
                                                "considerado possível para este parâmetro (Condutividade Elétrica "
                                                "Específica (25oC)). Favor digitar um valor válido."), true},
        {"82345678", 32, "0,0064", QStringLiteral("O valor digitado está fora do intervalo (0,002 a 0,00635 mg/l As) "
                                                  "considerado normal para este parâmetro (Arsênio total).") +
                                       AVISO_NORMAL_FIM, false},
        {"82345678", 32, "0,0063", {}, false},
        {"12345678", 137, "7", {}, false},  // "Amoníaco": in neither table, so no test
    };
    for (const Caso &c : casos) {
        const TChecagemValor r = ChecarValorQualAgua(QString::fromUtf8(c.estacao), c.linha, QString::fromUtf8(c.texto));
        // Message and flag are checked apart, since a right message with the wrong flag would
        // still mishandle the cell. The streamed station, row and text identify the failing case.
        EXPECT_EQ(r.mensagem, c.mensagem) << c.estacao << " " << c.linha << " " << c.texto;
        EXPECT_EQ(r.esvaziar, c.esvaziar) << c.estacao << " " << c.linha << " " << c.texto;
    }
}

TEST_F(ChecagemQualAgua, ListaBTestaDentroDoIntervaloDaLista)
{
    // List B rows check the normal range; with no shipped range in their
    // cells nothing is said, and values beyond the list's span are never tested.
    for (int linha : LinhasSoFaixaNormal()) {
        // The two tables share no row: a list B row has no possible range and FaixaPossivel
        // answers with a null pointer, which callers have to test before reading it.
        EXPECT_EQ(FaixaPossivel(linha), nullptr) << linha;
        EXPECT_TRUE(ChecarValorQualAgua("12345678", linha, "-1000001").mensagem.isEmpty()) << linha;
    }
    EXPECT_EQ(FaixasPossiveis().size(), 67);
    // Having a possible range does not settle the normal flag: row 34 carries it off and row 2 on.
    // Both rows must stay in the table, because the pointer is read here without a null test.
    EXPECT_FALSE(FaixaPossivel(34)->normal);
    EXPECT_TRUE(FaixaPossivel(2)->normal);
}

// ---- Reading and showing ---------------------------------------------------------------

class LeituraQualAgua : public LocaleBrasil {
protected:
    // Builds texts that pass validation, so that a test can spoil one field and know the failure
    // comes from it. An empty vertical position is among the accepted texts.
    static TCamposQualAgua Validos()
    {
        TCamposQualAgua c;
        c.data = "15/03/2010";
        c.hora = "10:30";
        c.numMedicao = "12";
        c.posHoriz = "2";
        c.posVert = "";
        c.choveu = "1";
        c.profundidade = "0,5";
        // Both lists need an entry for each of the 147 rows, because the tests write to them by
        // index. Row n sits at index n - 1.
        for (int n = 1; n <= 147; ++n) {
            c.valores << QString();
            c.status << STATUS_BRANCO;
        }
        return c;
    }
};

// Follows the texts through validation, into the record and back out to the grid. Values are kept
// under the row number but statuses under a separate slot number, so mixing up the two would put a
// mark on another parameter.
TEST_F(LeituraQualAgua, ValoresEStatusVaoParaOsSlotsDosParametros)
{
    TCamposQualAgua c = Validos();
    // Index 21 is row 22. The mark stays blank here, yet a value without a mark is stored as
    // STATUS_REAL.
    c.valores[21] = "25,5";                 // row 22, no mark: stored with code 1
    c.valores[17] = "7,1";
    c.status[17] = STATUS_QA_MENOR;         // row 18 "<"
    c.status[0] = STATUS_QA_ND;             // row 1 "ND" with no value
    c.valores[146] = "12,5";
    // Validation comes first and throws on a bad text, so the record is filled only from texts
    // that passed.
    ValidarCamposQualAgua(c);
    TBQualAgua r;
    GravarCamposQualAgua(r, c);
    EXPECT_EQ(r.Data, CodificarData(15, 3, 2010));
    EXPECT_EQ(r.NumMedicao, 12);
    EXPECT_EQ(r.PosHorizColeta, 2);
    // The empty position becomes the integer null in the record, not zero.
    EXPECT_EQ(r.PosVertColeta, NULO_INT);
    EXPECT_EQ(r.Choveu, 1);
    // 0.5 and 25.5 have exact binary forms, so plain equality holds for these doubles; a value
    // such as 7,1 would need more care.
    EXPECT_EQ(r.Profundidade, 0.5);
    EXPECT_EQ(r.GetParametro(22), 25.5);
    EXPECT_EQ(r.GetParametroStatus(1), STATUS_REAL);     // slot of row 22
    EXPECT_EQ(r.GetParametroStatus(3), STATUS_QA_MENOR);  // slot of row 18
    EXPECT_EQ(r.GetParametroStatus(111), STATUS_QA_ND);   // slot of row 1
    // A mark is kept without a value: row 1 stays null while its slot says ND.
    EXPECT_TRUE(EhNulo(r.GetParametro(1)));
    EXPECT_EQ(r.GetParametroStatus(132), STATUS_REAL);    // slot of row 147
    EXPECT_EQ(r.GetParametroStatus(22), STATUS_BRANCO);   // slot 22 is row 56, empty

    // What the grid shows back: code 1 as 0, each row's own status.
    const TGradeQualAgua g = GradeDoRegistro(r);
    // Showing the record undoes the change made on saving: STATUS_REAL returns to blank beside
    // "25,5", while a chosen mark such as "<" comes back unchanged.
    EXPECT_EQ(g.valores[21], "25,5");
    EXPECT_EQ(g.status[21], STATUS_BRANCO);
    EXPECT_EQ(g.valores[17], "7,1");
    EXPECT_EQ(g.status[17], STATUS_QA_MENOR);
    EXPECT_EQ(g.valores[0], "");
    EXPECT_EQ(g.status[0], STATUS_QA_ND);
    // Every row round-trips through its slot.
    for (int n = 1; n <= 147; ++n) {
        // New texts and a new record for each row keep marks from earlier rounds out of the count
        // below.
        TCamposQualAgua t = Validos();
        t.status[n - 1] = STATUS_QA_MAIOR;
        TBQualAgua q;
        GravarCamposQualAgua(q, t);
        EXPECT_EQ(q.GetParametroStatus(TBQualAgua::SlotStatus(n)), STATUS_QA_MAIOR) << n;
        EXPECT_EQ(GradeDoRegistro(q).status.value(n - 1), STATUS_QA_MAIOR) << n;
        // Exactly one marked row shows that no other row reads the same slot; if two rows shared
        // one, the count would be 2.
        EXPECT_EQ(GradeDoRegistro(q).status.count(STATUS_QA_MAIOR), 1) << n;
    }
}

TEST_F(LeituraQualAgua, TextoInvalidoFalhaComAMensagemDoItemNaOrdem)
{
    // The first text in the window's order that fails gives its item's message.
    struct Caso {
        // Spoils one or more fields of a valid set; dado is the item whose message must come out
        // and texto the text that item rejects.
        std::function<void(TCamposQualAgua &)> estragar;
        int dado;
        const char *texto;
    };
    // Cases with two bad fields prove the order: the hour is reported before a parameter, and row
    // 6 before row 101. Parameter items are numbered 140070 + 10 * row, so row 6 is 140130 and row
    // 147 is 141540. Texts that are numbers can fail too, such as a depth of 10000.
    const Caso casos[] = {
        {[](TCamposQualAgua &c) { c.data = "32/13/2010"; }, 140010, "32/13/2010"},
        {[](TCamposQualAgua &c) { c.hora = "25:99"; c.valores[3] = "x"; }, 140020, "25:99"},
        {[](TCamposQualAgua &c) { c.numMedicao = "abc"; }, 140030, "abc"},
        {[](TCamposQualAgua &c) { c.posHoriz = "3"; c.profundidade = "x"; }, 140070, "x"},
        {[](TCamposQualAgua &c) { c.profundidade = "10000"; }, 140070, "10000"},
        {[](TCamposQualAgua &c) { c.valores[5] = "abc"; c.valores[100] = "x"; }, 140130, "abc"},
        {[](TCamposQualAgua &c) { c.valores[146] = "1e20"; }, 141540, "1e20"},
    };
    for (const Caso &caso : casos) {
        TCamposQualAgua c = Validos();
        caso.estragar(c);
        QString esperado;
        // The expected message comes from the item's own check instead of being spelled out, so
        // this test survives a change of wording. It also confirms that the item rejects the text
        // at all.
        EXPECT_FALSE(MetaDados().ValidarDado(caso.dado, QString::fromUtf8(caso.texto), esperado)) << caso.dado;
        // The exception is caught by hand because its message has to be read. Reaching ADD_FAILURE
        // means that nothing was thrown.
        try {
            ValidarCamposQualAgua(c);
            ADD_FAILURE() << caso.dado;
        } catch (const TExcecao &e) {
            EXPECT_EQ(e.Mensagem(), esperado) << caso.dado;
        }
    }
    // The unspoiled texts must pass; an exception here would mean that the cases above could fail
    // for the wrong reason.
    ValidarCamposQualAgua(Validos());
}

TEST_F(LeituraQualAgua, CabecalhosDasLinhas)
{
    EXPECT_EQ(NumeroLinhaQualAgua(1), "001");
    EXPECT_EQ(NumeroLinhaQualAgua(147), "147");
    EXPECT_EQ(TituloLinhaQualAgua(1), "Alcalinidade total (mg/l CaCO3)");
    // The expected title is built from the dictionary, with the unit in brackets unless it is "-".
    const TBMetaDado &ph = MetaDados().Dado(TBQualAgua::ItemParametro(18));
    EXPECT_EQ(TituloLinhaQualAgua(18), ph.Unidade == "-" ? ph.Nome : ph.Nome + " (" + ph.Unidade + ")");
    // First and last row of each group, so a boundary moved by one row is noticed: 1 to 24, 25 to
    // 97, 98 to 135 and 136 to 147.
    const int grupos[][2] = {{1, 0}, {24, 0}, {25, 1}, {97, 1}, {98, 2}, {135, 2}, {136, 3}, {147, 3}};
    for (const auto &g : grupos)
        EXPECT_EQ(GrupoLinhaQualAgua(g[0]), g[1]) << g[0];
}

// ---- Text copy ----------------------------------------------------------------------------

TEST_F(LeituraQualAgua, TextoCopiadoComLegenda)
{
    TTextoQualAgua d;
    d.data = {"Data:", "15/03/2010"};
    d.hora = {"Hora:", "10:30"};
    d.numMedicao = {"Núm. da medição:", "0012"};
    d.posHoriz = {"Posição horizontal:", "Centro"};
    d.posVert = {"Posição vertical:", ""};
    d.choveu = {"Choveu:", "Sim"};
    d.profundidade = {"Profundidade (m):", "0,50"};
    d.titulos = {"#", "Parâmetro", "Valor", "Status"};
    // Only row 18 has a value and a mark; the others show how an empty row is written.
    for (int n = 1; n <= 147; ++n) {
        d.numeros << NumeroLinhaQualAgua(n);
        d.parametros << QStringLiteral("P%1").arg(n);
        d.valores << (n == 18 ? "7,1" : "");
        d.status << (n == 18 ? STATUS_QA_MENOR : 0);
    }
    TTextoCopia t(";");
    // Text already in the copy has to stay in front: TextoQualAgua adds to it and does not start
    // afresh.
    t.Linha("BASE");
    TextoQualAgua(t, d);
    // Section titles are underlined with as many "=" as they have characters, 6 for "Coleta" and
    // 18 for "Parâmetros Medidos". The status heading gains " (*)", which is not in the given
    // titles and points to the legend at the end.
    QString esperado = "BASE\r\nData:;15/03/2010\r\nHora:;10:30\r\n\r\nColeta\r\n======\r\n"
                       "Núm. da medição:;0012\r\nPosição horizontal:;Centro\r\nPosição vertical:;\r\nChoveu:;Sim\r\n"
                       "Profundidade (m):;0,50\r\n\r\nParâmetros Medidos\r\n==================\r\n"
                       "#;Parâmetro;Valor;Status (*)\r\n";
    for (int n = 1; n <= 147; ++n)
        esperado += NumeroLinhaQualAgua(n) + ";P" + QString::number(n) + ";" + (n == 18 ? "7,1;2" : ";0") + "\r\n";
    // The legend follows a blank line and closes the text without a final line break.
    esperado += "\r\n(*) 0 - Branco; 1 - Valor Real; 2 - Menor que (<); 3 - Valor Aceito (VA); "
                "4 - Não Detectado (ND);5 - Maior que (>)";
    EXPECT_EQ(t.Texto(), esperado);
}

// ---- Report table layout ----------------------------------------------------------------

TEST(TabelaRelatorioQualAgua, LinhasComDado)
{
    // A row counts when its value is not blank or when it has a mark that means something alone,
    // such as ND. STATUS_REAL without a value does not count, nor does a value made of spaces.
    EXPECT_TRUE(LinhaComDadoQualAgua("7,1", 0));
    EXPECT_TRUE(LinhaComDadoQualAgua("", STATUS_QA_ND));
    EXPECT_FALSE(LinhaComDadoQualAgua("  ", 0));
    EXPECT_FALSE(LinhaComDadoQualAgua("", STATUS_REAL));
}

TEST(TabelaRelatorioQualAgua, BlocosELinhasCabemNaFaixa)
{
    // The gap lies only between blocks: 2 * 94 + 2 = 190 just fits, 2 * 96 + 2 = 194 does not, and
    // 3 * 94 + 2 * 2 = 286 fits in 290.
    EXPECT_EQ(BlocosPorPagina(190, 94, 2), 2);
    EXPECT_EQ(BlocosPorPagina(190, 96, 2), 1);   // the second block would pass the edge
    EXPECT_EQ(BlocosPorPagina(50, 94, 2), 1);    // never fewer than one
    EXPECT_EQ(BlocosPorPagina(290, 94, 2), 3);
    // The heading is taken off first: (100 - 4.5) / 4.2 is about 22.7, so 22 whole rows. A height
    // smaller than the heading gives 0, not a negative count.
    EXPECT_EQ(LinhasPorBloco(100, 4.5, 4.2), 22);
    EXPECT_EQ(LinhasPorBloco(4, 4.5, 4.2), 0);
    // Floating-point division may land just under 3 here, and cutting it off would then lose a row
    // that fits.
    EXPECT_EQ(LinhasPorBloco(4.5 + 3 * 4.2, 4.5, 4.2), 3);  // exact fit
}

TEST(TabelaRelatorioQualAgua, DistribuicaoEmBlocosEPaginas)
{
    // Two rows fit one block.
    QList<TPosicaoTabela> p = DistribuirLinhas(2, 10, 20, 2);
    // The size is asserted because p[1] is read next.
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[1].pagina, 0);
    EXPECT_EQ(p[1].bloco, 0);
    EXPECT_EQ(p[1].linha, 1);
    // 3 per block on the first page, 5 afterwards, two blocks a page.
    p = DistribuirLinhas(18, 3, 5, 2);
    // Expected page, block and row, all from zero. The first page takes 2 * 3 = 6 rows (0 to 5),
    // the second 2 * 5 = 10 (6 to 15), and rows 16 and 17 open the third. A block is filled
    // downwards before the next one starts.
    const int esperado[][3] = {{0, 0, 0}, {0, 0, 2}, {0, 1, 0}, {0, 1, 2}, {1, 0, 0},
                               {1, 0, 4}, {1, 1, 0}, {1, 1, 4}, {2, 0, 0}, {2, 0, 1}};
    // Rows at the edges of the blocks, in the same order as the expected positions; the loop's
    // limit of 10 has to match both arrays.
    const int indices[] = {0, 2, 3, 5, 6, 10, 11, 15, 16, 17};
    for (int i = 0; i < 10; ++i) {
        const TPosicaoTabela &x = p[indices[i]];
        EXPECT_EQ(x.pagina, esperado[i][0]) << indices[i];
        EXPECT_EQ(x.bloco, esperado[i][1]) << indices[i];
        EXPECT_EQ(x.linha, esperado[i][2]) << indices[i];
    }
    // No room at all on the first page: everything starts on the next.
    p = DistribuirLinhas(3, 0, 5, 2);
    EXPECT_EQ(p[0].pagina, 1);
    EXPECT_EQ(p[0].linha, 0);
    // With no rows there are no positions, not even an empty first page.
    EXPECT_TRUE(DistribuirLinhas(0, 5, 5, 2).isEmpty());
}

}  // namespace

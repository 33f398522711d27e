// The upgrade texts of older interchange files: exact texts, the columns of
// every CREATE TABLE parsed back, and every text run on a scratch SQLite file.
#include "BancoRascunho.h"
#include "data/GeradorEsquema.h"
#include "interchange/logic/MapTarvo.h"
#include "core/ParametrosQualAgua.h"
#include "core/RegistrosMedicao.h"
#include "data/DefinicaoEsquema.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

using namespace MapTarvo;

namespace {

// Pins the texts that bring an older interchange file up to date, first as strings and then by
// running tables and views on SQLite. LerColunas takes a CREATE TABLE text apart into name, type
// and nullity, and Tabelas() pairs each table's builder with its name and column count, so the
// parsing and SQLite tests work from one list. BancoAtualizado puts those tables in place of the
// current schema's; on it the view texts are created and their output columns compared with lists
// mostly assembled by SaidaEstacao. The last test inserts rows to see which ones the views keep.
struct ColunaLida {
    QString nome;
    QString tipo;
    QString nulo;
};

// Parses "CREATE TABLE X (a T NULL,b T2,...)" back into its columns.
QList<ColunaLida> LerColunas(const QString &texto, QString *tabela = nullptr)
{
    // The blank before the bracket is optional because both forms occur: Vazoes24 and
    // QualAguaStatus are written without it, Chuvas24 and QualAgua with it.
    static const QRegularExpression cabeca(QStringLiteral("^CREATE TABLE (\\w+) ?\\("));
    const auto m = cabeca.match(texto);
    // A text that does not start or end as expected gives an empty list and leaves tabela
    // untouched, so the count checks fail instead of passing on half a parse.
    if (!m.hasMatch() || !texto.endsWith(QLatin1Char(')')))
        return {};
    if (tabela)
        *tabela = m.captured(1);
    // The head is matched from position 0, so its length is where the columns begin; the extra 1
    // takes off the closing bracket.
    QString corpo = texto.mid(m.capturedLength(), texto.size() - m.capturedLength() - 1);
    QList<ColunaLida> cols;
    // Splitting at commas works while no type contains one: VARCHAR(50) stays whole, but a type
    // such as DECIMAL(10,2) would be cut in two and add a column to the count.
    for (QString peca : corpo.split(QLatin1Char(','))) {
        peca = peca.trimmed();
        ColunaLida c;
        const int espaco = peca.indexOf(QLatin1Char(' '));
        c.nome = peca.left(espaco);
        QString resto = peca.mid(espaco + 1);
        // NOT NULL has to be tried first, since it also ends in NULL: the other way round FLOAT
        // NOT NULL would give the type FLOAT NOT. The 9 and 5 are the lengths of the endings with
        // their blank. With neither ending, nulo stays empty.
        if (resto.endsWith(QLatin1String(" NOT NULL"))) {
            c.nulo = QStringLiteral("NOT NULL");
            resto.chop(9);
        } else if (resto.endsWith(QLatin1String(" NULL"))) {
            c.nulo = QStringLiteral("NULL");
            resto.chop(5);
        }
        c.tipo = resto;
        cols << c;
    }
    return cols;
}

QStringList NomesLidos(const QList<ColunaLida> &cs)
{
    QStringList n;
    for (const ColunaLida &c : cs)
        n << c.nome;
    return n;
}

// Both ends are included and the number has two digits: Chuva from 0 to 23 gives 24 names, Chuva00
// to Chuva23, and with the ending Status_1 the first day becomes Chuva01Status_1.
QStringList Numeradas(const QString &p, int de, int ate, const QString &s = {})
{
    QStringList n;
    for (int i = de; i <= ate; ++i)
        n << p + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + s;
    return n;
}

struct CasoTabela {
    // Spelled as the CREATE TABLE text spells it: the comparison with the parsed name respects
    // case, although SQLite itself does not.
    const char *nome;
    std::function<QString()> texto;
    int colunas;
};

// The list behind the parsing test, the SQLite run and BancoAtualizado, so a table added here is
// covered by the three at once. The counts are literals, independent of the texts they check.
const std::vector<CasoTabela> &Tabelas()
{
    static const std::vector<CasoTabela> t{
        {"Chuvas2", CriarChuvas2, 147},
        {"Chuvas24", CriarChuvas24, 65},
        {"Cotas24", CriarCotas24, 68},
        {"Vazoes24", CriarVazoes24, 73},
        {"Granulometria", CriarGranulometria, 124},
        {"MedDescSol", CriarMedDescSol, 35},
        {"MedDescSolAmostra", CriarMedDescSolAmostra, 10},
        {"MedDescMolinete", CriarMedDescMolinete, 39},
        {"MedDescMolineteVert", CriarMedDescMolineteVert, 23},
        {"MedDescADCP", CriarMedDescADCP, 14},
        {"MedDescADCPMedicao", CriarMedDescADCPMedicao, 29},
        {"QualAgua", CriarQualAgua, 151},
        {"QualAguaStatus", CriarQualAguaStatus, 140},
        {"MetodoObtencao", CriarMetodoObtencao, 10},
        {"modeloequipamento", CriarModeloEquipamento, 11},
        {"TipoMarca", CriarTipoMarca, 10},
        {"Observador", CriarObservador, 32},
        {"tipomonitoramento", CriarTipoMonitoramento, 11},
        {"TipoEquipamento", CriarTipoEquipamento, 10},
        {"TipoFormaTransmissao", CriarTipoFormaTransmissao, 10},
        {"fichadescritiva", CriarFichaDescritiva, 57},
        {"fichaimagem", CriarFichaImagem, 11},
        {"fichasecaomedicao", CriarFichaSecaoMedicao, 22},
        {"fichareferencianivel", CriarFichaReferenciaNivel, 13},
        {"fichaequipamento", CriarFichaEquipamento, 14},
        {"fichamonitoramento", CriarFichaMonitoramento, 17},
    };
    return t;
}

// Station columns in the order the listing views give them: 19 fixed names, 11 kinds of station,
// 22 period ends and 13 closing names make 65. Order matters, as the views' columns are compared
// by position.
const QStringList &ColunasEstacao65()
{
    static const QStringList c = [] {
        QStringList n{"BaciaCodigo",     "SubBaciaCodigo",     "RioCodigo",         "EstadoCodigo",
                      "MunicipioCodigo", "ResponsavelCodigo",  "ResponsavelUnidade", "ResponsavelJurisdicao",
                      "OperadoraCodigo", "OperadoraUnidade",   "OperadoraSubUnidade", "TipoEstacao",
                      "Codigo",          "Nome",               "CodigoAdicional",   "Latitude",
                      "Longitude",       "Altitude",           "AreaDrenagem"};
        const QStringList f{"Escala",      "RegistradorNivel", "DescLiquida",  "Sedimentos",
                            "QualAgua",    "Pluviometro",      "RegistradorChuva", "TanqueEvapo",
                            "Climatologica", "Piezometria",    "Telemetrica"};
        for (const QString &x : f)
            n << "TipoEstacao" + x;
        // A second pass over the same 11 names, because the TipoEstacao columns stand together
        // before the Periodo ones. Escala gives TipoEstacaoEscala in the first, then
        // PeriodoEscalaInicio and PeriodoEscalaFim here.
        for (const QString &x : f)
            n << "Periodo" + x + "Inicio" << "Periodo" + x + "Fim";
        n << "TipoRedeBasica" << "TipoRedeEnergetica" << "TipoRedeNavegacao" << "TipoRedeCursoDagua"
          << "TipoRedeEstrategica" << "TipoRedeCaptacao" << "TipoRedeSedimentos" << "TipoRedeQualAgua"
          << "TipoRedeClasseVazao" << "Operando" << "Descricao" << "Historico" << "NumImagens";
        return n;
    }();
    return c;
}

// The eight columns that open a dated record. A discharge curve has a validity period in place of
// Data, so its case takes the first seven with mid(0, 7).
const QStringList CABECA{"RegistroID",        "Importado",     "Temporario",        "Removido",
                         "ImportadoRepetido", "EstacaoCodigo", "NivelConsistencia", "Data"};

// Derives a view's expected record columns from the table's own text, so a column added to the
// table must show in the view too. The three audit columns are taken out since the listing views
// do not output them.
QStringList SemAuditoria(const QString &criar)
{
    QStringList n = NomesLidos(LerColunas(criar));
    n.removeAll("DataIns");
    n.removeAll("DataAlt");
    n.removeAll("RespAlt");
    return n;
}

// The output columns a station listing view must have.
QStringList SaidaEstacao(const QStringList &registro, const QString &nomeRio = "NomeRio",
                         const QStringList &aposTrailer = {})
{
    // Lays the columns out as station, three joined names, record, three trailers, then extras.
    // For Estacao_Chuvas24 the record has 8 + 4 + 24 = 36 columns, so the view has 65 + 3 + 36 + 3
    // = 107.
    return ColunasEstacao65() + QStringList{nomeRio, "EstadoSigla", "NomeMunicipio"} + registro +
           QStringList{"UltimaAtualizacao", "SiglaResp", "SiglaOpe"} + aposTrailer;
}

} // namespace

// ---- Builders and exact texts ----------------------------------------------------------

TEST(MapTarvo, BuildersGiveTheirExactTexts)
{
    EXPECT_EQ(ComandoAdicionarAuditoria("Bacia"),
              "ALTER TABLE Bacia ADD COLUMN DataIns Datetime, DataAlt Datetime,RespAlt TINYINT;");
    EXPECT_EQ(ComandoAdicionarColuna("QualAgua", "IQA", "smallint"), "ALTER TABLE QualAgua ADD COLUMN IQA smallint;");
    EXPECT_EQ(ComandoAdicionarColuna("CurvaDescargaTabelaVazao", "Cota", "float"),
              "ALTER TABLE CurvaDescargaTabelaVazao ADD COLUMN Cota float;");
    EXPECT_EQ(ComandoExcluirVisao("Series_Vazoes"), "DROP VIEW Series_Vazoes;");
}

TEST(MapTarvo, Chuvas24BeginsAndEndsAsWritten)
{
    const QString t = CriarChuvas24();
    EXPECT_TRUE(t.startsWith("CREATE TABLE Chuvas24 (RegistroID FLOAT NOT NULL,Importado TINYINT NOT NULL,")) << qPrintable(t);
    EXPECT_TRUE(t.endsWith(",DataIns Datetime,DataAlt Datetime,RespAlt TINYINT )")) << qPrintable(t);
}

TEST(MapTarvo, SpecialHeadsAndEndings)
{
    // These heads and endings differ from the Chuvas24 form in small ways that a tidy-up would
    // remove: no blank before the bracket, lower-case types, NULL on DataIns alone, or no audit
    // columns at all.
    EXPECT_TRUE(CriarVazoes24().startsWith("CREATE TABLE Vazoes24(RegistroID float NOT NULL,Importado tinyint NOT NULL,"));
    EXPECT_TRUE(CriarVazoes24().endsWith(",DataIns datetime NULL,DataAlt Datetime,RespAlt TINYINT )"));
    EXPECT_TRUE(CriarQualAgua().startsWith("CREATE TABLE QualAgua (RegistroID FLOAT NOT NULL,"));
    EXPECT_TRUE(CriarQualAgua().endsWith(",Amoniaco REAL NULL)"));
    EXPECT_TRUE(CriarQualAguaStatus().startsWith("CREATE TABLE QualAguaStatus(RegistroID float NOT NULL,Removido tinyint NOT NULL,QualAgua001Status tinyint NULL,"));
    EXPECT_TRUE(CriarQualAguaStatus().endsWith(",QualAgua138Status tinyint NULL)"));
    for (const CasoTabela &c : Tabelas())
        EXPECT_FALSE(c.texto().contains(", ")) << c.nome << ": nothing separates a comma from the next name";
}

TEST(MapTarvo, SeriesCotas24IsTheExampleText)
{
    EXPECT_EQ(VisaoSeriesCotas24(),
              "CREATE VIEW Series_Cotas24 AS SELECT Importado, EstacaoCodigo, NivelConsistencia, Min(Data) AS Inicio, "
              "Max(Data) AS Fim FROM Cotas24 WHERE (((Temporario)=0) AND ((Removido)=0)) AND (Data IS NOT NULL) "
              "GROUP BY Importado, EstacaoCodigo, NivelConsistencia; ");
}

TEST(MapTarvo, CopyStatementsEndWithOneBlank)
{
    // SELECT ... INTO creates its target table and is not SQLite syntax, so these four are
    // compared as strings and not run.
    EXPECT_EQ(CopiarMedicaoDescarga(), "SELECT MedicaoDescarga.*, * INTO MedDescMolinete FROM MedicaoDescarga ");
    EXPECT_EQ(CopiarMedicaoDescargaVert(),
              "SELECT MedicaoDescargaVert.*, * INTO MedDescMolineteVert FROM MedicaoDescargaVert ");
    EXPECT_EQ(CopiarMedicaoDescarga0101(),
              "SELECT MedicaoDescarga0101.*, * INTO MedDescMolinete FROM MedicaoDescarga0101 ");
    EXPECT_EQ(CopiarMedicaoDescargaVert0101(),
              "SELECT MedicaoDescargaVert0101.*, * INTO MedDescMolineteVert FROM MedicaoDescargaVert0101 ");
}

TEST(MapTarvo, WaterQualityConversionTextsFollowTheParameterCode)
{
    // Code 1 is the plain case: column TempAr and status slot 001. UPDATE with INNER JOIN before
    // SET is not SQLite syntax either, so the conversions are checked by text.
    EXPECT_EQ(AtualizarValorQualAgua(1),
              "UPDATE QualAgua INNER JOIN QualAguaParam0101 ON QualAgua.RegistroID = QualAguaParam0101.RegistroID SET "
              "QualAgua.TempAr = QualAguaParam0101.ParamValor WHERE QualAguaParam0101.ParamCodigo=1;");
    EXPECT_EQ(AtualizarStatusQualAgua(1),
              "UPDATE QualAguaStatus INNER JOIN QualAguaParam0101 ON QualAguaStatus.RegistroID = "
              "QualAguaParam0101.RegistroID SET QualAguaStatus.QualAgua001Status = QualAguaParam0101.ParamStatus "
              "WHERE QualAguaParam0101.ParamCodigo=1;");
    // The first two codes still equal their slot, 3 with 003 and 45 with 045; after that the two
    // part, so 46 goes to 144 and 47 to 046. A change that used the code as the slot would pass
    // the first two rows and fail the rest.
    struct {
        int k;
        const char *coluna;
        const char *status;
    } casos[] = {{3, "pH", "QualAgua003Status"},
                 {45, "CromoHexavalente", "QualAgua045Status"},
                 // From code 46 on the status slot is that of the parameter,
                 // no longer the code.
                 {46, "FerroDissolvido", "QualAgua144Status"},
                 {47, "Manganes", "QualAgua046Status"},
                 {103, "ParametroProfundidade", "QualAgua147Status"},
                 {131, "FitoplanctonQuantitativo", "QualAgua145Status"},
                 {137, "Amoniaco", "QualAgua133Status"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(AtualizarValorQualAgua(c.k),
                  QStringLiteral("UPDATE QualAgua INNER JOIN QualAguaParam0101 ON QualAgua.RegistroID = "
                                 "QualAguaParam0101.RegistroID SET QualAgua.%1 = QualAguaParam0101.ParamValor WHERE "
                                 "QualAguaParam0101.ParamCodigo=%2;")
                      .arg(QLatin1String(c.coluna))
                      .arg(c.k));
        EXPECT_TRUE(AtualizarStatusQualAgua(c.k).contains(QStringLiteral("SET QualAguaStatus.%1 = ").arg(c.status)));
        EXPECT_TRUE(AtualizarStatusQualAgua(c.k).endsWith(QStringLiteral("ParamCodigo=%1;").arg(c.k)));
    }
    // One column name for each code and no name twice: a repeated name would make two codes write
    // to the same column, the later one over the earlier.
    EXPECT_EQ(ParametrosQualAguaPorCodigo().size(), NUM_PARAMETROS_QUALAGUA_CODIGO);
    QStringList unicos = ParametrosQualAguaPorCodigo();
    EXPECT_EQ(unicos.removeDuplicates(), 0);
    EXPECT_EQ(InserirQualAguaStatus0101(), "INSERT INTO QualAguaStatus ( RegistroID, Removido ) SELECT "
                                           "QualAgua0101.RegistroID, QualAgua0101.Removido FROM QualAgua0101;");
    // INSERT ... SELECT pairs columns by position, so the two lists of 14 must stay in the same
    // order. CriarQualAgua has as many columns before its first parameter.
    EXPECT_EQ(InserirQualAgua0101(),
              "INSERT INTO QualAgua ( RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
              "NivelConsistencia, Data, Hora, NumMedicao, PosHorizColeta, PosVertColeta, Choveu, Profundidade) SELECT "
              "QualAgua0101.RegistroID, QualAgua0101.Importado, QualAgua0101.Temporario, QualAgua0101.Removido, "
              "QualAgua0101.ImportadoRepetido, QualAgua0101.EstacaoCodigo, QualAgua0101.NivelConsistencia, "
              "QualAgua0101.Data, QualAgua0101.Hora, QualAgua0101.NumMedicao, QualAgua0101.PosHorizColeta, "
              "QualAgua0101.PosVertColeta, QualAgua0101.Choveu, QualAgua0101.Profundidade FROM QualAgua0101;");
}

// Every older code sends its status to the slot the record reads back for the
// parameter of the same column, and no two codes share a slot.
TEST(MapTarvo, EveryOlderStatusLandsInTheSlotOfItsParameter)
{
    QSet<int> usados;
    for (int k = 1; k <= NUM_PARAMETROS_QUALAGUA_CODIGO; ++k) {
        const int slot = SlotStatusDoCodigo(k);
        // Both bounds are asserted before the slot is used, because the lookups after them
        // subtract 1 and index a list.
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, TBQualAgua::NUM_PARAMETROS);
        // Goes there and back: code to slot, slot to parameter, parameter to column, which must be
        // the code's own column. Code 47 has slot 46, and the parameter read from slot 46 must be
        // Manganes. Codes and parameters count from 1, the lists from 0.
        const int parametro = TBQualAgua::ParametroDoSlot(slot);
        EXPECT_EQ(ColunasParametrosQualAgua().at(parametro - 1), ParametrosQualAguaPorCodigo().at(k - 1)) << k;
        EXPECT_TRUE(AtualizarStatusQualAgua(k).contains(
            QStringLiteral("SET QualAguaStatus.QualAgua%1Status = ").arg(slot, 3, 10, QLatin1Char('0'))))
            << k;
        usados.insert(slot);
    }
    EXPECT_EQ(usados.size(), NUM_PARAMETROS_QUALAGUA_CODIGO);
}

TEST(MapTarvo, LaterWaterQualityAdditionsAndRenames)
{
    const QStringList p = ComandosNovosParametrosQualAgua();
    ASSERT_EQ(p.size(), 9);
    EXPECT_EQ(p.first(), "ALTER TABLE QualAgua ADD COLUMN ColiformesTermotolerantes real;");
    EXPECT_EQ(p.last(), "ALTER TABLE QualAgua ADD COLUMN Durezamagnesio real;");
    // Slots 139 to 147 are nine, one for each added parameter; they continue after 138, the last
    // status of CriarQualAguaStatus.
    const QStringList s = ComandosNovosStatusQualAgua();
    ASSERT_EQ(s.size(), 9);
    EXPECT_EQ(s.first(), "ALTER TABLE QualAguaStatus ADD COLUMN QualAgua139Status tinyint;");
    EXPECT_EQ(s.last(), "ALTER TABLE QualAguaStatus ADD COLUMN QualAgua147Status tinyint;");
    const QStringList r = ComandosRenomearParametrosQualAgua();
    // Four renames of three statements each: add the new column, copy the values, drop the old
    // one. The copy has to run before the drop or the readings are lost. Entry 9 opens the fourth
    // group and entry 11 closes it. The two blanks after ADD are part of the text.
    ASSERT_EQ(r.size(), 12);
    EXPECT_EQ(r[0], "ALTER TABLE QualAgua ADD  FerroDissolvido real");
    EXPECT_EQ(r[1], "UPDATE QualAgua SET FerroDissolvido = FerroSoluvel");
    EXPECT_EQ(r[2], "ALTER TABLE QualAgua DROP COLUMN FerroSoluvel");
    EXPECT_EQ(r[9], "ALTER TABLE QualAgua ADD  ParametroProfundidade real");
    EXPECT_EQ(r[11], "ALTER TABLE QualAgua DROP COLUMN Pseudomonas");
    EXPECT_EQ(ComandoLimparParametrosQualAgua(), "update QualAgua set ParametroProfundidade = null , ODsaturacao = null");
}

TEST(MapTarvo, EachCallReturnsANewEqualString)
{
    QString a = CriarGranulometria();
    const QString b = CriarGranulometria();
    EXPECT_EQ(a, b);
    // Writing a letter into one returned text must not show in a later call, which would happen if
    // the builders handed out a shared buffer.
    a[0] = QLatin1Char('X');
    EXPECT_NE(a, CriarGranulometria());
    EXPECT_TRUE(CriarGranulometria().startsWith("CREATE"));
}

// ---- Columns parsed back ---------------------------------------------------------------

TEST(MapTarvo, EveryTableHasItsColumnCountAndName)
{
    for (const CasoTabela &c : Tabelas()) {
        SCOPED_TRACE(c.nome);
        QString tabela;
        const QList<ColunaLida> cols = LerColunas(c.texto(), &tabela);
        EXPECT_EQ(tabela, QLatin1String(c.nome));
        EXPECT_EQ(cols.size(), c.colunas) << c.nome;
        QStringList nomes = NomesLidos(cols);
        EXPECT_EQ(nomes.removeDuplicates(), 0) << c.nome;
    }
}

TEST(MapTarvo, ColumnsAreInOrderWithTheirTypes)
{
    // Gives type and nullity joined by a bar, such as INT|NULL, or Datetime| when the text says
    // neither. A column that is not found gives a question mark, which differs from each expected
    // value. Names are matched as spelled, case included.
    const auto tipo = [](const QString &criar, const QString &coluna) {
        for (const ColunaLida &c : LerColunas(criar))
            if (c.nome == coluna)
                return c.tipo + QLatin1Char('|') + c.nulo;
        return QStringLiteral("?");
    };
    // Shared groups.
    const QStringList chuvas24 = NomesLidos(LerColunas(CriarChuvas24()));
    EXPECT_EQ(chuvas24.mid(0, 8), CABECA);
    // The 65 columns are laid out as 8 opening, 6 more, 24 readings from 14, 24 statuses from 38
    // and 3 audit columns from 62.
    EXPECT_EQ(chuvas24.mid(14, 24), Numeradas("Chuva", 0, 23));
    EXPECT_EQ(chuvas24.mid(38, 24), Numeradas("Chuva", 0, 23, "Status"));
    EXPECT_EQ(chuvas24.mid(62), (QStringList{"DataIns", "DataAlt", "RespAlt"}));
    EXPECT_EQ(tipo(CriarChuvas24(), "DataIns"), "Datetime|");
    EXPECT_EQ(tipo(CriarChuvas24(), "EstacaoCodigo"), "INT|NULL");
    EXPECT_EQ(tipo(CriarChuvas24(), "Removido"), "TINYINT|NOT NULL");
    // Two readings: the first readings, their statuses, then the second.
    const QStringList chuvas2 = NomesLidos(LerColunas(CriarChuvas2()));
    // Four blocks of 31 follow the first 20 columns, starting at 20, 51, 82 and 113; they end at
    // 143, and 3 more make the 147 of the table.
    EXPECT_EQ(chuvas2.mid(20, 31), Numeradas("Chuva", 1, 31, "_1"));
    EXPECT_EQ(chuvas2.mid(51, 31), Numeradas("Chuva", 1, 31, "Status_1"));
    EXPECT_EQ(chuvas2.mid(82, 31), Numeradas("Chuva", 1, 31, "_2"));
    EXPECT_EQ(chuvas2.mid(113, 31), Numeradas("Chuva", 1, 31, "Status_2"));
    // Hourly discharge: lower-case types, hours 1 to 24, a byte for the annual mean.
    const QStringList vazoes24 = NomesLidos(LerColunas(CriarVazoes24()));
    // Hours run from 1 to 24 here, while the hourly rainfall table counts from 0 to 23; both give
    // 24 columns, so a count alone would not tell them apart.
    EXPECT_EQ(vazoes24.mid(22, 24), Numeradas("Vazao", 1, 24));
    EXPECT_EQ(tipo(CriarVazoes24(), "MediaAnual"), "tinyint|NULL");
    EXPECT_EQ(tipo(CriarVazoes24(), "Maxima"), "real|NULL");
    EXPECT_EQ(tipo(CriarVazoes24(), "RegistroID"), "float|NOT NULL");
    // Grain size: three blocks of 31 and the drag columns between the first two.
    const QStringList granulo = NomesLidos(LerColunas(CriarGranulometria()));
    // The blocks lie at 19 to 49, 59 to 89 and 90 to 120, with nine drag columns at 50 to 58.
    // Checking the ends of the blocks finds a missing or extra column without listing the 93
    // names.
    EXPECT_EQ(granulo.at(19), "MatFundo15_9");
    EXPECT_EQ(granulo.at(49), "MatFundoD90");
    EXPECT_EQ(granulo.at(50), "MatArrasteVazao");
    EXPECT_EQ(granulo.at(58), "MatArrasteArraste");
    EXPECT_EQ(granulo.at(59), "MatArraste15_9");
    EXPECT_EQ(granulo.at(120), "MatSuspD90");
    EXPECT_EQ(tipo(CriarGranulometria(), "TipoColeta"), "VARCHAR(50)|NULL");
    EXPECT_EQ(tipo(CriarGranulometria(), "MatSusp8_0001_a_16_000"), "REAL|NULL");
    // Water quality: identification then the parameters in code order.
    const QStringList qa = NomesLidos(LerColunas(CriarQualAgua()));
    EXPECT_EQ(qa.at(13), "Profundidade");
    // Past the 14 identification columns the table holds just the parameters, 151 - 14 = 137, in
    // the order of their codes.
    EXPECT_EQ(qa.mid(14), ParametrosQualAguaPorCodigo());
    EXPECT_EQ(tipo(CriarQualAguaStatus(), "QualAgua138Status"), "tinyint|NULL");
    // Measurements and sheets.
    EXPECT_EQ(tipo(CriarMedDescSol(), "SM"), "INT|NULL");
    EXPECT_EQ(tipo(CriarMedDescADCPMedicao(), "Obs"), "TEXT|NULL");
    const QStringList vert = NomesLidos(LerColunas(CriarMedDescMolineteVert()));
    EXPECT_EQ(vert.mid(8, 12), (QStringList{"Toque1", "Tempo1", "Toque2", "Tempo2", "Toque3", "Tempo3", "Toque4",
                                            "Tempo4", "Toque5", "Tempo5", "Toque6", "Tempo6"}));
    EXPECT_EQ(tipo(CriarObservador(), "dtnascimento"), "Datetime|");
    EXPECT_EQ(tipo(CriarTipoMonitoramento(), "Sigla"), "VARCHAR(20)|");
    EXPECT_EQ(tipo(CriarFichaDescritiva(), "potomografia"), "TEXT|");
    EXPECT_EQ(tipo(CriarFichaDescritiva(), "amplitute"), "INT|");
    EXPECT_EQ(tipo(CriarFichaImagem(), "imagem"), "image|");
    EXPECT_EQ(tipo(CriarFichaEquipamento(), "fichadescritivacodigo"), "FLOAT|NOT NULL");
    EXPECT_EQ(tipo(CriarFichaMonitoramento(), "fichadescritivacodigo"), "FLOAT|");
    const QStringList ficha = NomesLidos(LerColunas(CriarFichaDescritiva()));
    EXPECT_EQ(ficha.mid(42, 4), (QStringList{"hidraulicoBControleCodigo", "hidraulicoBDistanciaRegua",
                                             "hidraulicoBLocalizacaoCodigo", "hidraulicoBDescricao"}));
    EXPECT_EQ(ficha.at(53), "hidraulicoADescricao");
}

// ---- Run on SQLite -----------------------------------------------------------------------

TEST(MapTarvo, EveryCreateTableRunsUnchangedOnSQLite)
{
    BancoRascunho b;
    for (const CasoTabela &c : Tabelas()) {
        // Executar returns the error text, so an empty string means the statement ran. SQLite
        // takes type names it does not know, which is why TINYINT, Datetime or image need no
        // translation.
        EXPECT_EQ(b.Executar(c.texto()), QString()) << c.nome;
        EXPECT_EQ(b.ColunasDe(QLatin1String(c.nome)).size(), c.colunas) << c.nome;
    }
    // The later additions apply to the tables just made.
    EXPECT_EQ(b.Executar(ComandoAdicionarColuna("QualAgua", "IQA", "smallint")), QString());
    for (const QString &s : ComandosNovosParametrosQualAgua() + ComandosNovosStatusQualAgua())
        EXPECT_EQ(b.Executar(s), QString()) << qPrintable(s);
}

namespace {

// A database of the current schema whose tables of the upgrade are replaced by
// the upgrade's own, with the older water-quality layout brought forward.
class BancoAtualizado : public BancoRascunho
{
public:
    BancoAtualizado()
    {
        // The errors of the current schema's own statements are not collected; those from the
        // upgrade's tables on go into erros, which both tests using this class check first.
        for (const QString &c : ComandosEsquema(TDialetoSQL::SQLite))
            Executar(c);
        QSqlQuery q(db());
        q.exec("SELECT name FROM sqlite_master WHERE type = 'view'");
        // The names are read into a list and the query is finished before any view is dropped:
        // SQLite refuses to drop something while a SELECT on the same connection is still being
        // stepped.
        QStringList visoes;
        while (q.next())
            visoes << q.value(0).toString();
        q.finish();
        // The current views go before the tables they may read are replaced, so that the view
        // texts under test start from a database without them.
        for (const QString &v : visoes)
            Executar("DROP VIEW " + v);
        for (const CasoTabela &c : Tabelas()) {
            Executar(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(c.nome));
            erros += Executar(c.texto());
        }
        // The upgrade adds the audit tail to the water-quality tables in one
        // statement of the file database's dialect; SQLite takes a column at a time.
        for (const char *t : {"QualAgua", "QualAguaStatus"})
            for (const char *c : {"DataIns Datetime", "DataAlt Datetime", "RespAlt TINYINT"})
                erros += Executar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QLatin1String(t), QLatin1String(c)));
        // Made after the views were dropped, as that loop would have removed it. It lets through
        // stations that are neither imported, temporary nor removed, by the three flags being 0.
        erros += Executar("CREATE VIEW EstacaoValida AS SELECT * FROM Estacao WHERE Importado = 0 AND Temporario = 0 "
                          "AND Removido = 0");
    }
    // Error texts run together; empty means that the upgrade's tables, audit columns and view were
    // made. Checked before anything else, since a later failure would otherwise point at the wrong
    // statement.
    QString erros;
};

// A view's name, the builder of its text and the columns it must output, in order. A name can come
// twice when two texts build the same view.
struct CasoVisao {
    const char *nome;
    std::function<QString()> texto;
    QStringList saida;
};

} // namespace

TEST(MapTarvo, EveryViewRunsOnSQLiteWithItsOutputColumns)
{
    BancoAtualizado b;
    ASSERT_EQ(b.erros, QString());
    const QStringList resumo{"Hora", "NumMedicao", "Cota", "Vazao", "AreaMolhada", "Largura", "VelMedia",
                             "Profundidade"};
    const QStringList periodo{"Importado", "EstacaoCodigo", "NivelConsistencia", "Inicio", "Fim"};
    const QStringList ponto{"Importado", "EstacaoCodigo", "NivelConsistencia", "Data"};
    // Builds vwEstacoes from the shared station list, with the joined names beside their codes
    // instead of after the 65: 5 record columns + 65 + UltimaAtualizacao + 3 joined names + 2
    // acronyms = 76.
    QStringList estacoes{"RegistroID", "Importado", "Temporario", "Removido", "ImportadoRepetido"};
    for (const QString &c : ColunasEstacao65()) {
        if (c == "ResponsavelCodigo")
            continue;
        // Tested before c itself is appended, so UltimaAtualizacao lands in front of Operando; the
        // tests after the append put their names behind.
        if (c == "Operando")
            estacoes << "UltimaAtualizacao";
        estacoes << c;
        if (c == "RioCodigo")
            estacoes << "NomeRio";
        if (c == "EstadoCodigo")
            estacoes << "EstadoSigla";
        if (c == "MunicipioCodigo")
            estacoes << "NomeMunicipio" << "ResponsavelCodigo";
    }
    estacoes << "SiglaResp" << "SiglaOpe";
    ASSERT_EQ(estacoes.size(), 76);

    // The expected columns come from the shared helpers where a view follows the common station
    // layout and are written out where it does not. Estacao_ResumoDescarga comes twice: the second
    // text adds tecnico and medidorvazao after the trailers.
    const std::vector<CasoVisao> casos{
        {"Estacao_Chuvas", VisaoEstacaoChuvas,
         SaidaEstacao(CABECA + QStringList{"TipoMedicaoChuvas", "Maxima", "Total", "DiaMaxima", "NumDiasDeChuva"} +
                      Numeradas("Chuva", 1, 31))},
        {"Estacao_Chuvas2", VisaoEstacaoChuvas2,
         SaidaEstacao(CABECA +
                      QStringList{"Hora1", "Hora2", "TipoMedicaoChuvas", "Maxima", "Total", "DiaMaxima",
                                  "NumDiasDeChuva"} +
                      Numeradas("Chuva", 1, 31, "_1") + Numeradas("Chuva", 1, 31, "_2"))},
        {"Estacao_Chuvas24", VisaoEstacaoChuvas24,
         SaidaEstacao(CABECA + QStringList{"TipoMedicaoChuvas", "Maxima", "Total", "HoraMaxima"} +
                      Numeradas("Chuva", 0, 23))},
        {"Estacao_Clima", VisaoEstacaoClima,
         SaidaEstacao(CABECA +
                      QStringList{"Hora", "ParametroClima", "Maxima", "Minima", "Media", "Total", "DiaMaxima",
                                  "DiaMinima", "NumDiasDeChuva"} +
                      Numeradas("Clima", 1, 31))},
        {"Estacao_Cotas", VisaoEstacaoCotas,
         SaidaEstacao(CABECA +
                      QStringList{"Hora", "MediaDiaria", "TipoMedicaoCotas", "Maxima", "Minima", "Media", "DiaMaxima",
                                  "DiaMinima"} +
                      Numeradas("Cota", 1, 31))},
        {"Estacao_Cotas24", VisaoEstacaoCotas24,
         SaidaEstacao(CABECA + QStringList{"TipoMedicaoCotas", "Maxima", "Minima", "Media", "HoraMaxima", "HoraMinima"} +
                      Numeradas("Cota", 0, 23))},
        {"Estacao_CurvaDescarga", VisaoEstacaoCurvaDescarga,
         SaidaEstacao(CABECA.mid(0, 7) + QStringList{"PeriodoValidadeInicio", "PeriodoValidadeFim", "CotaMaxima",
                                                     "CotaMinima", "TipoCurva", "NumeroCurva", "TipoEquacao", "CoefA",
                                                     "CoefH0", "CoefN", "CoefA0", "CoefA1", "CoefA2", "CoefA3"})},
        {"Estacao_Granulometria", VisaoEstacaoGranulometria,
         SaidaEstacao(SemAuditoria(CriarGranulometria()), "Nomerio")},
        {"Estacao_MedDescADCP", VisaoEstacaoMedDescADCP, SaidaEstacao(SemAuditoria(CriarMedDescADCP()))},
        {"Estacao_MedDescMolinete", VisaoEstacaoMedDescMolinete, SaidaEstacao(SemAuditoria(CriarMedDescMolinete()))},
        {"Estacao_MedDescSol", VisaoEstacaoMedDescSol, SaidaEstacao(SemAuditoria(CriarMedDescSol()))},
        {"Estacao_PerfilTransversal", VisaoEstacaoPerfilTransversal,
         SaidaEstacao(CABECA + QStringList{"Hora", "NumLevantamento", "TipoSecao", "NumVerticais", "DistanciaPIPF",
                                           "EixoXDistMaxima", "EixoXDistMinima", "EixoYCotaMaxima", "EixoYCotaMinima",
                                           "Observacoes"})},
        {"Estacao_QualAgua", VisaoEstacaoQualAgua12, SaidaEstacao(NomesLidos(LerColunas(CriarQualAgua())))},
        {"Estacao_ResumoDescarga", VisaoEstacaoResumoDescarga12, SaidaEstacao(CABECA + resumo)},
        {"Estacao_ResumoDescarga", VisaoEstacaoResumoDescarga13,
         SaidaEstacao(CABECA + resumo, "NomeRio", {"tecnico", "medidorvazao"})},
        {"Estacao_Sedimentos", VisaoEstacaoSedimentos,
         SaidaEstacao(CABECA + QStringList{"Hora", "NumMedicao", "DataLiq", "HoraLiq", "NumMedicaoLiq", "Cota", "Vazao",
                                           "AreaMolhada", "Largura", "VelMedia", "ConcentracaoMatSuspensao",
                                           "CotaDeMedicao", "TemperaturaDaAgua", "ConcentracaoDaAmostraExtra",
                                           "CondutividadeEletrica", "Observacoes"})},
        {"Estacao_Vazoes", VisaoEstacaoVazoes,
         SaidaEstacao(CABECA +
                          QStringList{"Hora", "MediaDiaria", "MetodoObtencaoVazoes", "Maxima", "Minima", "Media",
                                      "DiaMaxima", "DiaMinima"} +
                          Numeradas("Vazao", 1, 31),
                      "NomeRio",
                      QStringList{"MaximaStatus", "MinimaStatus", "MediaStatus", "MediaAnual", "MediaAnualStatus"} +
                          Numeradas("Vazao", 1, 31, "Status"))},
        {"Estacao_Vazoes24", VisaoEstacaoVazoes24,
         SaidaEstacao(CABECA +
                      QStringList{"Hora", "MediaDiaria", "MetodoObtencaoVazoes", "Maxima", "Minima", "Media",
                                  "HoraMaxima", "HoraMinima"} +
                      Numeradas("Vazao", 1, 24))},
        {"Series_Chuvas", VisaoSeriesChuvas, periodo},
        {"Series_Chuvas2", VisaoSeriesChuvas2, periodo},
        {"Series_Chuvas24", VisaoSeriesChuvas24, periodo},
        {"Series_Clima", VisaoSeriesClima, periodo + QStringList{"ParametroClima"}},
        {"Series_Cotas", VisaoSeriesCotas, periodo + QStringList{"MediaDiaria"}},
        {"Series_Cotas24", VisaoSeriesCotas24, periodo},
        {"Series_CurvaDescarga", VisaoSeriesCurvaDescarga,
         {"Importado", "EstacaoCodigo", "NivelConsistencia", "PeriodoValidadeInicio", "PeriodoValidadeFim",
          "CotaMinima", "CotaMaxima"}},
        {"Series_Granulometria", VisaoSeriesGranulometria, periodo},
        {"Series_Granulometria_Ponto", VisaoSeriesGranulometriaPonto, ponto},
        {"Series_MedDescADCP", VisaoSeriesMedDescADCP, periodo},
        {"Series_MedDescMolinete", VisaoSeriesMedDescMolinete, periodo},
        {"Series_MedDescSol", VisaoSeriesMedDescSol, periodo},
        {"Series_PerfilTransversal", VisaoSeriesPerfilTransversal, ponto},
        {"Series_QualAgua", VisaoSeriesQualAgua, periodo},
        {"Series_ResumoDescarga", VisaoSeriesResumoDescarga, periodo},
        {"Series_Sedimentos", VisaoSeriesSedimentos, periodo},
        {"Series_Uniao_Chuvas", VisaoSeriesUniaoChuvas, periodo + QStringList{"TipoReg", "TotalDiario"}},
        {"Series_Uniao_Cotas", VisaoSeriesUniaoCotas, periodo + QStringList{"TipoReg", "MediaDiaria"}},
        {"Series_Uniao_Vazoes", VisaoSeriesUniaoVazoes, periodo + QStringList{"MediaDiaria"}},
        {"Series_Vazoes", VisaoSeriesVazoes, periodo + QStringList{"MediaDiaria"}},
        {"vwEstacoes", VisaoEstacoes, estacoes},
        {"vwobservador", VisaoObservador,
         {"RegistroID", "Importado", "Temporario", "Removido", "ImportadoRepetido", "CodigoCPF", "Nome",
          "dtnascimento", "instrucaoCodigo", "apelido", "leiturista", "leituristaObservador", "InicioLeitura",
          "FimLeitura", "cep", "endereco", "bairro", "estadocodigo", "nomeestado", "municipiocodigo", "nomemunicipio",
          "distanciaestacao", "telcelular", "telresidencial", "telcomercial", "Latitude", "Longitude", "Altitude",
          "MetodoPlanimetricoCodigo", "MetodoAltimetricoCodigo", "Observacao", "DataIns", "DataAlt", "RespAlt"}},
        {"vwficha_equipamento", VisaoFichaEquipamento,
         {"tipoequipamentocodigo", "nomeequipamento", "TipoMarcaCodigo", "nomemarca", "TipoModeloCodigo", "nomemodelo",
          "nserie", "npatrimonio", "dataativacao", "datadesativacao", "FichaMonitoramentoCodigo",
          "fichadescritivacodigo", "RegistroID"}},
        {"vwficha_fichasecaomedicao", VisaoFichaSecaoMedicao,
         {"distanciasecaoregua", "localizacaocodigo", "tipotravessiapredominantecodigo", "distanciaPIPF",
          "naturezaleitocodigo", "processomedicaocodigo", "regimecodigo", "conformacaocodigo", "fundo",
          "MargemDNaturezacodigo", "MargemDVegetacaocodigo", "MargemDInclinacaocodigo", "MargemENaturezacodigo",
          "MargemEVegetacaocodigo", "MargemEInclinacaocodigo", "observacao", "RegistroID", "fichadescritivacodigo"}},
        {"vwficha_monitoramento", VisaoFichaMonitoramento,
         {"RegistroID", "fichadescritivacodigo", "responsavelcodigo", "siglaeresponsavel", "tipomonitoramentocodigo",
          "nometipomonitoramento", "metodoobtencaocodigo", "nomemetodoobtencao", "formatransmissaocodigo",
          "nometipoformatransmissao", "dataativacao", "datadesativacao", "latitude", "longitude", "altitude",
          "MetodoPlanimetricoCodigo", "MetodoAltimetricoCodigo"}},
        {"vwficha_ReferenciaNivel", VisaoFichaReferenciaNivel,
         {"codigo", "fichadescritivacodigo", "rn", "cota", "estabilidade", "altitude", "MetodoAltimetricoCodigo",
          "descricao", "observacao"}},
    };
    for (const CasoVisao &c : casos) {
        const QString texto = c.texto();
        EXPECT_TRUE(texto.trimmed().startsWith(QStringLiteral("CREATE VIEW ") + QLatin1String(c.nome) + " AS "))
            << c.nome;
        // Needed for the view name that comes twice, whose second CREATE VIEW would fail with the
        // first still there.
        b.Executar(QStringLiteral("DROP VIEW IF EXISTS ") + QLatin1String(c.nome));
        ASSERT_EQ(b.Executar(texto), QString()) << c.nome;
        // SQLite does not resolve a view's columns when it is created, so a wrong name surfaces
        // here, as an empty list. The SELECT that follows runs the view to put SQLite's reason in
        // the message.
        const QStringList saida = b.ColunasDe(QLatin1String(c.nome));
        if (saida.isEmpty())
            ADD_FAILURE() << c.nome << ": " << qPrintable(b.Executar(QStringLiteral("SELECT * FROM ") + QLatin1String(c.nome)));
        ASSERT_EQ(saida.size(), c.saida.size()) << c.nome;
        // Compared by position and without regard to case, since SQLite treats column names that
        // differ in case as the same.
        for (int i = 0; i < saida.size(); ++i)
            EXPECT_EQ(saida[i].toLower(), c.saida[i].toLower()) << c.nome << " column " << i;
    }

    // The sheet view, with its 63 columns, and the later water-quality form.
    b.Executar("DROP VIEW IF EXISTS vwfichadescritiva");
    ASSERT_EQ(b.Executar(VisaoFichaDescritiva()), QString());
    const QStringList ficha = b.ColunasDe("vwfichadescritiva");
    ASSERT_EQ(ficha.size(), 63);
    EXPECT_EQ(ficha.at(14), "nomebacia");
    EXPECT_EQ(ficha.at(23), "nomerio");
    EXPECT_EQ(ficha.last(), "SiglaOpe");
    EXPECT_TRUE(VisaoFichaDescritiva().startsWith(" CREATE VIEW vwfichadescritiva AS "));

    // The later form reads columns that the tables built here do not have yet, so they are added
    // before its output is read.
    EXPECT_EQ(b.Executar(ComandoAdicionarColuna("QualAgua", "IQA", "smallint")), QString());
    for (const QString &s : ComandosNovosParametrosQualAgua())
        ASSERT_EQ(b.Executar(s), QString());
    b.Executar("DROP VIEW Estacao_QualAgua");
    ASSERT_EQ(b.Executar(VisaoEstacaoQualAgua13()), QString());
    const QStringList qa13 = b.ColunasDe("Estacao_QualAgua");
    // 65 station columns, 3 joined names, 151 of the table as created, 10 added ones and 3
    // trailers: 232. IQA stands at 219, the nine parameters run from 220 to 228 and the trailers
    // fill 229 to 231. The audit columns BancoAtualizado adds are not output.
    EXPECT_EQ(qa13.size(), 65 + 3 + 151 + 3 + 10);
    EXPECT_EQ(qa13.at(65 + 3 + 151), "IQA");
    EXPECT_EQ(qa13.at(65 + 3 + 151 + 9), "Durezamagnesio");
    EXPECT_EQ(qa13.last(), "SiglaOpe");
    EXPECT_TRUE(VisaoEstacaoQualAgua13().endsWith("Is Null)) "));
    EXPECT_TRUE(VisaoEstacaoQualAgua12().endsWith("Is Null));"));
}

TEST(MapTarvo, ListingViewsKeepRowsOfMissingStationsAndDropNonPermanentCatalogues)
{
    BancoAtualizado b;
    ASSERT_EQ(b.erros, QString());
    // The views are made while the tables are still empty; a view stores its query, not its rows,
    // so the inserts below show up in it.
    for (const QString &v : {VisaoEstacaoCotas(), VisaoEstacaoChuvas(), VisaoEstacoes(), VisaoSeriesCotas(),
                             VisaoSeriesUniaoChuvas(), VisaoSeriesUniaoCotas()})
        ASSERT_EQ(b.Executar(v), QString());
    // A permanent state 1, an imported copy of state 2, and stations using them.
    ASSERT_EQ(b.Executar("INSERT INTO Estado (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, "
                         "Sigla, Nome) VALUES (1, 0, 0, 0, 0, 1, 'PR', 'Paraná'), (2, 1, 0, 0, 0, 2, 'SC', 'Santa')"),
              QString());
    // %3 stands twice, so the third arg() fills both the code and the name. The calls below give,
    // in turn, record, Removido, code and state.
    const QString estacao = "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                            "Codigo, EstadoCodigo, Nome) VALUES (%1, 0, 0, %2, 0, %3, %4, 'E%3')";
    ASSERT_EQ(b.Executar(estacao.arg(10).arg(0).arg(1111).arg(1)), QString());
    ASSERT_EQ(b.Executar(estacao.arg(11).arg(0).arg(2222).arg(2)), QString());
    // State 9 has no row in Estado, unlike state 2, which has one marked as imported; the views
    // treat the two cases differently.
    ASSERT_EQ(b.Executar(estacao.arg(12).arg(0).arg(3333).arg(9)), QString());
    ASSERT_EQ(b.Executar(estacao.arg(13).arg(1).arg(4444).arg(1)), QString());
    const QString chuva = "INSERT INTO Chuvas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                          "EstacaoCodigo, NivelConsistencia, Data) VALUES (%1, 0, 0, 0, 0, %2, 1, '2001-01-01')";
    // One rainfall row for each of the three state cases, so Estacao_Chuvas has three candidates:
    // 1111 and 3333 are listed and 2222 is left out, which gives 2.
    ASSERT_EQ(b.Executar(chuva.arg(20).arg(1111)), QString());
    ASSERT_EQ(b.Executar(chuva.arg(21).arg(2222)), QString());
    ASSERT_EQ(b.Executar(chuva.arg(22).arg(3333)), QString());
    // State found only as an imported copy: left out; state not found: listed without its initials.
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM Estacao_Chuvas"), 2);
    // Tells the kept row of 3333 from a join that found a wrong state: its EstadoSigla must be
    // null.
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM Estacao_Chuvas WHERE EstacaoCodigo = 3333 AND EstadoSigla IS NULL"), 1);
    // A stage row of a station that is not valid: listed with null station columns.
    ASSERT_EQ(b.Executar("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                         "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (30, 0, 0, 0, 0, 99999999, 1, "
                         "'2001-01-01', 1), (31, 1, 0, 0, 0, 99999999, 1, '2001-02-01', 1)"),
              QString());
    // Neither Cotas row has a matching station, yet both are listed; an inner join would give 0.
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM Estacao_Cotas WHERE Codigo IS NULL AND NomeRio IS NULL"), 2);
    // The period view groups by area: one row per area.
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM Series_Cotas WHERE EstacaoCodigo = 99999999"), 2);
    // A removed station stays in vwEstacoes; one whose state is an imported copy does not.
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM vwEstacoes WHERE Codigo = 4444"), 1);
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM vwEstacoes WHERE Codigo = 2222"), 0);
    // The rainfall union: one row per kind, daily totals flagged only for the daily kind.
    ASSERT_EQ(b.Executar("INSERT INTO Chuvas2 (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                         "EstacaoCodigo, NivelConsistencia, Data) VALUES (40, 0, 0, 0, 0, 1111, 1, '2001-01-01')"),
              QString());
    ASSERT_EQ(b.Executar("INSERT INTO Chuvas24 (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                         "EstacaoCodigo, NivelConsistencia, Data) VALUES (41, 0, 0, 0, 0, 1111, 1, '2001-01-01')"),
              QString());
    // The three rainfall rows share station, level and date: the union must still keep three, one
    // from each table, and not merge them.
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM Series_Uniao_Chuvas WHERE EstacaoCodigo = 1111"), 3);
    // The sum over three rows is 1, so one row has the flag, and the next check shows that it is
    // the one of kind 13.
    EXPECT_EQ(b.Contar("SELECT SUM(TotalDiario) FROM Series_Uniao_Chuvas WHERE EstacaoCodigo = 1111"), 1);
    EXPECT_EQ(b.Contar("SELECT TipoReg FROM Series_Uniao_Chuvas WHERE EstacaoCodigo = 1111 AND TotalDiario = 1"), 13);
    // The stage union: daily rows carry their daily-mean flag as kind, hourly rows 11 and 0.
    ASSERT_EQ(b.Executar("INSERT INTO Cotas24 (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                         "EstacaoCodigo, NivelConsistencia, Data) VALUES (50, 0, 0, 0, 0, 99999999, 1, '2001-01-01')"),
              QString());
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM Series_Uniao_Cotas WHERE TipoReg = 11 AND MediaDiaria = 0"), 1);
    // Both daily rows were inserted with MediaDiaria 1, so their TipoReg is 1 as well; there are
    // two because Importado 0 and 1 stay in separate groups.
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM Series_Uniao_Cotas WHERE TipoReg = 1 AND MediaDiaria = 1"), 2);
}

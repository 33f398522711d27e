/*
 * Builds, as plain strings, the SQL commands that create, copy, alter and fill tables and that
 * define views; nothing here runs them. The table builders gather a list of columns and pass it to
 * Tabela, while the views are put together from shared pieces for the column list, the joins and
 * the conditions. Several column lists serve both the CREATE TABLE and, through Nomes, the view
 * over that table, so one change reaches both. The water-quality commands go from an agency code
 * to a column name and, by way of the parameter's position, to the number of a status column. The
 * order in which the commands run is left to the caller, and some depend on others: rows are
 * inserted before they are updated, and columns are added before a view selects them.
 */
#include "interchange/logic/MapTarvo.h"

#include "core/ParametrosQualAgua.h"
#include "core/RegistrosMedicao.h"
#include "data/DefinicaoEsquema.h"

#include <QList>

#include <vector>

namespace MapTarvo {

namespace {

// One column of a CREATE TABLE text: name, type and the nullability keyword
// as written ("NULL", "NOT NULL", or nothing).
struct Coluna {
    QString nome;
    QString tipo;
    QString nulo;
};
using Colunas = QList<Coluna>;

// The keyword goes into the command as it stands. NULO and SEM therefore give different texts,
// "Nome VARCHAR(50) NULL" against "DataAlt Datetime", the second leaving nullability to the
// database's default.
const QString NULO = QStringLiteral("NULL");
const QString NAO_NULO = QStringLiteral("NOT NULL");
const QString SEM; // no nullability keyword

// Joins the head, one piece per column ("name TYPE NULL,") and the closing:
// the last column's piece carries the closing text in place of its comma.
QString Tabela(const QString &cabeca, const Colunas &cols, const QString &fecho)
{
    // With the head "CREATE TABLE T (", the columns A INT NULL and B REAL without keyword, and the
    // closing " )", the result is "CREATE TABLE T (A INT NULL,B REAL )".
    QString s = cabeca;
    for (int i = 0; i < cols.size(); ++i) {
        const Coluna &c = cols[i];
        s += c.nome + QLatin1Char(' ') + c.tipo;
        if (!c.nulo.isEmpty())
            s += QLatin1Char(' ') + c.nulo;
        // The closing is written only with the last column, so the list must hold at least one: an
        // empty list gives back the head alone, unclosed.
        s += (i + 1 < cols.size()) ? QStringLiteral(",") : fecho;
    }
    return s;
}

// Leaves a blank before the parenthesis. Vazoes24 and QualAguaStatus do not use this head and
// write theirs without that blank.
QString Cabeca(const QString &tabela) { return QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" ("); }

// Columns of one type and nullability, by name.
Colunas Lista(const QStringList &nomes, const QString &tipo, const QString &nulo)
{
    Colunas cs;
    for (const QString &n : nomes)
        cs << Coluna{n, tipo, nulo};
    return cs;
}

// Numbered columns prefix + two digits + suffix, from de to ate.
QStringList Numeradas(const QString &prefixo, int de, int ate, const QString &sufixo = {})
{
    // Both ends are included and the number is padded to two digits: ("Chuva", 1, 31, "Status_1")
    // runs from Chuva01Status_1 to Chuva31Status_1. When de is greater than ate the list is empty.
    QStringList nomes;
    for (int i = de; i <= ate; ++i)
        nomes << prefixo + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + sufixo;
    return nomes;
}

// These names feed the table heads and also the conditions of CondicoesCatalogos and Permanentes,
// so a flag added here changes tables and view filters at once. Like the other lists and strings
// at namespace level it is built at start-up, so no builder may be called from another file's
// static initialiser.
const QStringList FLAGS{"Importado", "Temporario", "Removido", "ImportadoRepetido"};

// The eight columns that open a table of station records. CABECA_REGISTRO repeats their names in
// the same order for the views, and the two must be kept in step by hand.
Colunas CabecaRegistro()
{
    return Colunas{{"RegistroID", "FLOAT", NAO_NULO}} + Lista(FLAGS, "TINYINT", NAO_NULO) +
           Colunas{{"EstacaoCodigo", "INT", NULO}, {"NivelConsistencia", "TINYINT", NULO}, {"Data", "DATETIME", NULO}};
}

// Head of the detail tables (samples, verticals, single ADCP measurements). It carries no
// Importado, Temporario, station or date, so the period filters and groupings used on the record
// tables cannot be applied to these.
Colunas CabecaFilha() { return {{"RegistroID", "FLOAT", NAO_NULO}, {"Removido", "TINYINT", NAO_NULO}}; }

// The same three columns that ComandoAdicionarAuditoria adds to a table that already exists; a
// change here has to be made there too. The station views read DataAlt as UltimaAtualizacao.
Colunas Auditoria() { return {{"DataIns", "Datetime", SEM}, {"DataAlt", "Datetime", SEM}, {"RespAlt", "TINYINT", SEM}}; }

// The blank before the parenthesis is part of the text. The two water-quality tables pass ")"
// without it.
const QString FECHO = QStringLiteral(" )");

// Turns a table's column list into the list its view selects, in the same order, so that the view
// cannot name a column the table lacks.
QStringList Nomes(const Colunas &cs)
{
    QStringList n;
    for (const Coluna &c : cs)
        n << c.nome;
    return n;
}

// ---- Grain size ----------------------------------------------------------------

const QStringList &SufixosGranulometria()
{
    // Thirty-one suffixes, used three times over by ColunasGranulometria. Each is part of a column
    // name, uneven spellings such as 0_501_a_1_0 included, so tidying one would rename a column in
    // the table and in its view.
    static const QStringList s{"15_9", "8_0", "4_0", "2_0", "1_0", "0_5", "0_25", "0_125", "0_0625", "Argila",
                               "Silte", "Areia", "Pedregulho", "0_0_a_0_0156", "0_0157_a_0_02", "0_0201_a_0_0625",
                               "0_0626_a_0_1250", "0_1251_a_0_25", "0_2501_a_0_5", "0_501_a_1_0", "1_0001_a_2_0",
                               "2_0001_a_4_0", "4_0001_a_8_0", "8_0001_a_16_000", "D10", "D16", "D35", "D50", "D65",
                               "D84", "D90"};
    return s;
}

QStringList BlocoMaterial(const QString &prefixo)
{
    // "MatFundo" gives MatFundo15_9, MatFundo8_0 and so on to MatFundoD90.
    QStringList n;
    for (const QString &s : SufixosGranulometria())
        n << prefixo + s;
    return n;
}

// Record columns without the audit ones: CriarGranulometria appends those, while the view takes
// this list as it is and reads DataAlt by itself. The total is 8 of the head, 11 of the
// collection, 9 single MatArraste columns and 3 blocks of 31, that is 121.
Colunas ColunasGranulometria()
{
    Colunas c = CabecaRegistro();
    c << Coluna{"HoraInicial", "DATETIME", NULO} << Coluna{"HoraFinal", "DATETIME", NULO}
      << Coluna{"Cota", "REAL", NULO} << Coluna{"Largura", "REAL", NULO} << Coluna{"TipoAmostra", "TINYINT", NULO}
      << Coluna{"TipoColeta", "VARCHAR(50)", NULO} << Coluna{"TipoEquip", "VARCHAR(50)", NULO}
      << Coluna{"ProfTotal", "REAL", NULO} << Coluna{"OrdemColeta", "INT", NULO}
      << Coluna{"DistPTOInicial", "REAL", NULO} << Coluna{"ChuvaUlt48", "TINYINT", NULO};
    c << Lista(BlocoMaterial("MatFundo"), "REAL", NULO);
    // These nine share the prefix of the MatArraste block that follows. A suffix added to
    // SufixosGranulometria must not repeat one of their endings, or the table would have two
    // columns of one name.
    c << Lista({"MatArrasteVazao", "MatArrasteLargRio", "MatArrasteLargEquip", "MatArrastePesoMat",
                "MatArrasteVelMedia", "MatArrasteTempAgua", "MatArrasteTempAr", "MatArrasteTempoColeta",
                "MatArrasteArraste"},
               "REAL", NULO);
    c << Lista(BlocoMaterial("MatArraste"), "REAL", NULO);
    c << Lista(BlocoMaterial("MatSusp"), "REAL", NULO);
    return c;
}

// ---- Discharge measurements ------------------------------------------------------

Colunas ColunasMedDescSol()
{
    // Serves both CriarMedDescSol, which adds the audit columns, and the view Estacao_MedDescSol.
    // A column put in here shows up in the view too, so an existing table needs it before that
    // view is created again.
    return CabecaRegistro() + Colunas{{"HoraInicial", "DATETIME", NULO},
                                      {"HoraFinal", "DATETIME", NULO},
                                      {"SM", "INT", NULO},
                                      {"Cota", "REAL", NULO},
                                      {"ChuvaUlt48", "TINYINT", NULO},
                                      {"NatAmostra", "TINYINT", NULO},
                                      {"IdentificPTO", "INT", NULO},
                                      {"InicioCol", "TINYINT", NULO},
                                      {"TipoAmostra", "TINYINT", NULO},
                                      {"DistBicoFundo", "INT", NULO},
                                      {"TipoEquip", "VARCHAR(50)", NULO},
                                      {"DiamBocal", "INT", NULO},
                                      {"MetodoCol", "TINYINT", NULO},
                                      {"AnaliseLab", "TINYINT", NULO},
                                      {"SolDissMedios", "FLOAT", NULO},
                                      {"Lab", "VARCHAR(50)", NULO},
                                      {"TempAgua", "REAL", NULO},
                                      {"TempAr", "REAL", NULO},
                                      {"CondEletrica", "FLOAT", NULO},
                                      {"ConcAmostraExtra", "FLOAT", NULO},
                                      {"DataLiq", "DATETIME", NULO},
                                      {"HoraLiq", "DATETIME", NULO},
                                      {"NumAmostras", "INT", NULO},
                                      {"ConcMedia", "FLOAT", NULO}};
}

// Order matters twice: it is the column order of the table MedDescMolinete and that of the record
// columns in its listing view.
Colunas ColunasMedDescMolinete()
{
    Colunas c = CabecaRegistro() + Colunas{{"HoraInicial", "DATETIME", NULO},
                                           {"HoraFinal", "DATETIME", NULO},
                                           {"SM", "INT", NULO},
                                           {"CotaInicial", "REAL", NULO},
                                           {"CotaFinal", "REAL", NULO},
                                           {"Delta", "REAL", NULO},
                                           {"Lastro", "REAL", NULO},
                                           {"MargemInicial", "TINYINT", NULO},
                                           {"TipoMedicao", "TINYINT", NULO},
                                           {"Equipe", "VARCHAR(255)", NULO},
                                           {"NumVerticais", "INT", NULO},
                                           {"PrimDist", "REAL", NULO},
                                           {"Variacao", "REAL", NULO},
                                           {"TempoConst", "REAL", NULO},
                                           {"PINA", "REAL", NULO},
                                           {"NAPF", "REAL", NULO},
                                           {"MetodoCalc", "TINYINT", NULO},
                                           {"LimiteInf", "REAL", NULO},
                                           {"LimiteSup", "REAL", NULO}};
    c << Lista({"a1", "b1", "a2", "b2", "a3", "b3"}, "REAL", NULO);
    c << Coluna{"InfoMolinete", "VARCHAR(255)", NULO} << Coluna{"RotToque", "REAL", NULO}
      << Coluna{"Aferido", "VARCHAR(255)", NULO};
    return c;
}

Colunas ColunasMedDescADCP()
{
    return CabecaRegistro() +
           Colunas{{"SecaoMedicao", "INT", NULO}, {"SecaoRegua", "INT", NULO}, {"NumMedicoes", "INT", NULO}};
}

// ---- Water quality ----------------------------------------------------------------

Colunas IdentificacaoQualAgua()
{
    // Kept apart from the parameters because InserirQualAgua0101 copies exactly these 14 columns,
    // 8 of the head and 6 here. The parameter values come later, one code at a time, through
    // AtualizarValorQualAgua.
    return CabecaRegistro() + Colunas{{"Hora", "DATETIME", NULO},          {"NumMedicao", "INT", NULO},
                                      {"PosHorizColeta", "TINYINT", NULO}, {"PosVertColeta", "TINYINT", NULO},
                                      {"Choveu", "TINYINT", NULO},         {"Profundidade", "REAL", NULO}};
}

// One REAL column per parameter after the identification, in code order: the column of code k is
// the k-th after the fourteen.
Colunas ColunasQualAgua() { return IdentificacaoQualAgua() + Lista(ParametrosQualAguaPorCodigo(), "REAL", NULO); }

// The number is padded to three digits, 7 giving QualAgua007Status and 139 giving
// QualAgua139Status. It is a slot number, which SlotStatusDoCodigo finds from an agency code.
QString StatusQualAgua(int k) { return QStringLiteral("QualAgua%1Status").arg(k, 3, 10, QLatin1Char('0')); }

// ---- Station listing views --------------------------------------------------------

const QStringList &FacetasEstacao()
{
    // Each name is a fragment from which ColunasEstacao makes three columns: for Escala they are
    // TipoEstacaoEscala, PeriodoEscalaInicio and PeriodoEscalaFim.
    static const QStringList f{"Escala",       "RegistradorNivel", "DescLiquida",   "Sedimentos",
                               "QualAgua",     "Pluviometro",      "RegistradorChuva", "TanqueEvapo",
                               "Climatologica", "Piezometria",     "Telemetrica"};
    return f;
}

// The 65 station columns of the listing views, from BaciaCodigo to NumImagens.
const QStringList &ColunasEstacao()
{
    // The total is made of 19 columns written out, 11 types, 11 x 2 period ends and 13 more, that
    // is 65. The list is built on the first call and shared afterwards.
    static const QStringList c = [] {
        QStringList n{"BaciaCodigo",       "SubBaciaCodigo",       "RioCodigo",       "EstadoCodigo",
                      "MunicipioCodigo",   "ResponsavelCodigo",    "ResponsavelUnidade", "ResponsavelJurisdicao",
                      "OperadoraCodigo",   "OperadoraUnidade",     "OperadoraSubUnidade", "TipoEstacao",
                      "Codigo",            "Nome",                 "CodigoAdicional", "Latitude",
                      "Longitude",         "Altitude",             "AreaDrenagem"};
        for (const QString &f : FacetasEstacao())
            n << QStringLiteral("TipoEstacao") + f;
        // A second loop over the same names, because all the type columns come before the first
        // period. Within the periods, each start is followed by its own end.
        for (const QString &f : FacetasEstacao())
            n << QStringLiteral("Periodo") + f + QStringLiteral("Inicio") << QStringLiteral("Periodo") + f +
                                                                                 QStringLiteral("Fim");
        n << "TipoRedeBasica" << "TipoRedeEnergetica" << "TipoRedeNavegacao" << "TipoRedeCursoDagua"
          << "TipoRedeEstrategica" << "TipoRedeCaptacao" << "TipoRedeSedimentos" << "TipoRedeQualAgua"
          << "TipoRedeClasseVazao" << "Operando" << "Descricao" << "Historico" << "NumImagens";
        return n;
    }();
    return c;
}

// Every catalogue joined to the station is absent or permanent: twenty
// conditions "((X.F)=0 Or (X.F) Is Null)" joined by " AND ".
QString CondicoesCatalogos()
{
    // The Null branch is what keeps a record whose station has no river, municipality or entity:
    // the LEFT JOIN then leaves that catalogue's columns Null, and a bare "=0" would drop the row.
    // The first term is "((Rio.Importado)=0 Or (Rio.Importado) Is Null)".
    QStringList termos;
    for (const char *x : {"Rio", "Municipio", "Estado", "Ent2", "Ent1"})
        for (const QString &f : FLAGS) {
            // The prefixes are the names the FROM clause must give the joined catalogues.
            // TextoVisaoEstacao and VisaoEstacoes both use Rio, Municipio, Estado, Ent1 and Ent2,
            // and renaming one there breaks these conditions.
            const QString campo = QLatin1String(x) + QLatin1Char('.') + f;
            termos << QStringLiteral("((") + campo + QStringLiteral(")=0 Or (") + campo + QStringLiteral(") Is Null)");
        }
    return termos.join(QStringLiteral(" AND "));
}

// Names only, for the views. Estacao_CurvaDescarga takes the first seven and leaves out Data, so
// Data has to stay last.
const QStringList CABECA_REGISTRO{"RegistroID",        "Importado",     "Temporario",        "Removido",
                                  "ImportadoRepetido", "EstacaoCodigo", "NivelConsistencia", "Data"};

// Callers fill this by position, with the optional members left at their defaults. A new member
// belongs at the end and needs a default; inserted earlier, it would shift the values of the calls
// that go as far as chuva.
struct VisaoEstacao {
    QString nome;
    QString tabela;
    // Must not be E, which is the station's alias in the same FROM clause.
    QString apelido;
    QStringList colunas;      // record columns
    bool chuva = false;       // the rain views join Estado, Municipio, Rio in this order
    // Name under which Rio.Nome comes out. Estacao_Granulometria is the one that changes it, to
    // "Nomerio".
    QString nomeRio = QStringLiteral("NomeRio");
    QStringList aposTrailer = {};  // further record columns after SiglaOpe
    bool forma13 = false;     // ends without ";" after "))" and one blank
};

// Puts together one listing view: the station's columns, the river, state and municipality names,
// the record's own columns, the last change and the two acronyms. The record table must have
// EstacaoCodigo for the join and DataAlt for UltimaAtualizacao, besides the columns listed in v.
QString TextoVisaoEstacao(const VisaoEstacao &v)
{
    const QString &a = v.apelido;
    QString s = QStringLiteral("CREATE VIEW ") + v.nome + QStringLiteral(" AS ") + QStringLiteral("SELECT ");
    for (const QString &c : ColunasEstacao())
        s += QStringLiteral("[E].") + c + QStringLiteral(", ");
    s += QStringLiteral("Rio.Nome AS ") + v.nomeRio +
         QStringLiteral(", Estado.Sigla AS EstadoSigla, Municipio.Nome AS NomeMunicipio, ");
    for (const QString &c : v.colunas)
        s += a + QLatin1Char('.') + c + QStringLiteral(", ");
    s += a + QStringLiteral(".DataAlt AS UltimaAtualizacao, Ent1.Sigla AS SiglaResp, Ent2.Sigla AS SiglaOpe");
    for (const QString &c : v.aposTrailer)
        s += QStringLiteral(", ") + a + QLatin1Char('.') + c;
    s += QLatin1Char(' ');
    // The five opening parentheses are closed one by one by the first five joins: station, the
    // three places and Ent1. The sixth join, Ent2, stands outside them. Adding or removing a join
    // means changing their number here as well.
    s += QStringLiteral("FROM (((((") + v.tabela + QStringLiteral(" AS ") + a +
         QStringLiteral(" LEFT JOIN EstacaoValida AS E ON ") + a + QStringLiteral(".EstacaoCodigo = [E].Codigo) ");
    const QString rio = QStringLiteral("LEFT JOIN Rio ON [E].RioCodigo = Rio.Codigo) ");
    const QString estado = QStringLiteral("LEFT JOIN Estado ON [E].EstadoCodigo = Estado.Codigo) ");
    const QString municipio = QStringLiteral("LEFT JOIN Municipio ON [E].MunicipioCodigo = Municipio.Codigo) ");
    // The three pieces can change places because each refers only to E and its own table, and each
    // closes exactly one parenthesis.
    s += v.chuva ? estado + municipio + rio : rio + estado + municipio;
    s += QStringLiteral("LEFT JOIN Entidade AS Ent1 ON [E].ResponsavelCodigo = Ent1.Codigo) ");
    s += QStringLiteral("LEFT JOIN Entidade AS Ent2 ON [E].OperadoraCodigo = Ent2.Codigo ");
    // Opens a parenthesis around all the catalogue conditions; the next statement closes it in
    // either form.
    s += QStringLiteral("WHERE (") + CondicoesCatalogos();
    s += v.forma13 ? QStringLiteral(") ") : QStringLiteral(");");
    return s;
}

QStringList CabecaRegistroMais(const QStringList &mais) { return CABECA_REGISTRO + mais; }

// Shared by both builders of Estacao_ResumoDescarga, so that they differ only in the two columns
// one of them puts after SiglaOpe.
QStringList ColunasResumoDescarga()
{
    return CabecaRegistroMais({"Hora", "NumMedicao", "Cota", "Vazao", "AreaMolhada", "Largura", "VelMedia",
                               "Profundidade"});
}

// ---- Period views ---------------------------------------------------------------

const QString FILTRO_PERIODO = QStringLiteral("WHERE (((Temporario)=0) AND ((Removido)=0)) AND (Data IS NOT NULL)");

// One row per Importado, station and consistency level, with the first and last date of its
// records. Records dated January 1990 and March 1995 for the same three values give one row,
// Inicio the former and Fim the latter; temporary, removed and undated records do not count.
QString ConsultaPeriodo(const QString &tabela, const QString &extra = {}, const QString &constantes = {})
{
    QString chave = QStringLiteral("Importado, EstacaoCodigo, NivelConsistencia");
    // Taken from chave before extra joins it, so that extra comes out after Inicio and Fim while
    // still being grouped with the other keys.
    QString saida = chave + QStringLiteral(", Min(Data) AS Inicio, Max(Data) AS Fim");
    if (!extra.isEmpty()) {
        chave += QStringLiteral(", ") + extra;
        // With constantes given, extra is only grouped and the caller's text decides what is
        // shown. Otherwise the cotas union, whose constantes already name MediaDiaria, would list
        // that column twice.
        if (constantes.isEmpty())
            saida += QStringLiteral(", ") + extra;
    }
    if (!constantes.isEmpty())
        saida += QStringLiteral(", ") + constantes;
    return QStringLiteral("SELECT ") + saida + QStringLiteral(" FROM ") + tabela + QLatin1Char(' ') +
           FILTRO_PERIODO + QStringLiteral(" GROUP BY ") + chave;
}

// The name is "Series_" plus the table unless one is given. That option lets two views read the
// same table, as Series_Vazoes and Series_Uniao_Vazoes do.
QString VisaoPeriodo(const QString &tabela, const QString &extra = {}, const QString &nome = {})
{
    return QStringLiteral("CREATE VIEW ") + (nome.isEmpty() ? QStringLiteral("Series_") + tabela : nome) +
           QStringLiteral(" AS ") + ConsultaPeriodo(tabela, extra) + QStringLiteral("; ");
}

// Lists one row per record with its own date, where the period views reduce the records to a first
// and a last one. A record with any of the four columns Null is left out.
QString VisaoPonto(const QString &nome, const QString &tabela)
{
    return QStringLiteral("CREATE VIEW ") + nome +
           QStringLiteral(" AS SELECT Importado, EstacaoCodigo, NivelConsistencia, Data FROM ") + tabela +
           QStringLiteral(" WHERE (((Temporario)=0) AND ((Removido)=0)) AND (Importado IS NOT NULL)"
                          " AND (EstacaoCodigo IS NOT NULL) AND (NivelConsistencia IS NOT NULL)"
                          " AND (Data IS NOT NULL); ");
}

// ---- Catalogues ------------------------------------------------------------------

Colunas CabecaCatalogo()
{
    // Unlike the head of the station records, this one ends in a mandatory Codigo, the column by
    // which the views join a catalogue. The four flags are there for Permanentes to test.
    return Colunas{{"RegistroID", "FLOAT", NAO_NULO}} + Lista(FLAGS, "TINYINT", NAO_NULO) +
           Colunas{{"Codigo", "INT", NAO_NULO}};
}

// For MetodoObtencao the text starts "CREATE TABLE MetodoObtencao (RegistroID FLOAT NOT NULL,",
// goes on with the flags and Codigo, then "Nome VARCHAR(50) NULL," and ends with the audit columns
// and " )".
QString Catalogo(const QString &tabela, const Colunas &proprias)
{
    return Tabela(Cabeca(tabela), CabecaCatalogo() + proprias + Auditoria(), FECHO);
}

// Only the nullability of the link to the descriptive sheet varies: an empty keyword writes none,
// NAO_NULO makes the link mandatory.
Colunas CabecaSubFicha(const QString &nuloFicha)
{
    return {{"RegistroID", "FLOAT", NAO_NULO},
            {"Removido", "TINYINT", NAO_NULO},
            {"fichadescritivacodigo", "FLOAT", nuloFicha}};
}

QString SubFicha(const QString &tabela, const Colunas &proprias, const QString &nuloFicha = SEM)
{
    return Tabela(Cabeca(tabela), CabecaSubFicha(nuloFicha) + proprias + Auditoria(), FECHO);
}

// Unlike the other column lists this one already ends with the audit columns, so its table builder
// must not add them. VisaoFichaDescritiva cuts a range out of it by name, from nomerio to
// hidraulicoADescricao: moving a column across either end takes it out of the view or brings it
// in.
Colunas ColunasFichaDescritiva()
{
    Colunas c = Colunas{{"RegistroID", "FLOAT", NAO_NULO}} + Lista(FLAGS, "TINYINT", NAO_NULO);
    c += Colunas{{"dataficha", "Datetime", SEM},         {"estacaocodigo", "INT", NAO_NULO},
                 {"novaestacao", "CHAR(1)", SEM},        {"estacaonome", "VARCHAR(100)", SEM},
                 {"roteiro", "TINYINT", SEM},            {"tipoestacao", "CHAR(1)", SEM},
                 {"codigoadicional", "VARCHAR(20)", SEM}, {"cursodaguacodigo", "INT", SEM}};
    c += Lista({"baciaCodigo", "subbaciaCodigo", "estadoCodigo", "municipioCodigo", "responsavelCodigo",
                "operadoraCodigo"},
               "INT", NAO_NULO);
    c += Colunas{{"nomerio", "VARCHAR(150)", NULO},
                 {"estacaoareadrenagem", "INT", SEM},
                 {"latitude", "DOUBLE", SEM},
                 {"longitude", "DOUBLE", SEM},
                 {"altitude", "INT", SEM},
                 {"MetodoPlanimetricoCodigo", "TINYINT", SEM},
                 {"MetodoAltimetricoCodigo", "TINYINT", SEM}};
    c += Lista({"localizacao", "acessabilidade", "infraestrutura", "potomografia"}, "TEXT", SEM);
    c += Colunas{{"observadorCodigo", "INT", NAO_NULO},
                 {"secaoregua", "CHAR(1)", SEM},
                 {"nlance", "INT", SEM},
                 {"lanceinstalado", "VARCHAR(100)", SEM},
                 {"margem", "CHAR(1)", SEM},
                 {"amplitute", "INT", SEM},
                 {"descricaolance", "TEXT", SEM},
                 {"transbordamentomargemdireita", "INT", SEM},
                 {"transbordamentomargemesquerda", "INT", SEM},
                 {"referencianivel", "CHAR(1)", SEM},
                 {"secaomedicaostatus", "CHAR(1)", SEM},
                 {"secaocontrolestatus", "CHAR(1)", SEM}};
    // Gives 3 x 4 = 12 columns, from hidraulicoBControleCodigo to hidraulicoADescricao. The A
    // group has to stay last, and Descricao last within it, because that name ends the range
    // VisaoFichaDescritiva copies.
    for (const char *g : {"B", "M", "A"}) {
        const QString p = QStringLiteral("hidraulico") + QLatin1String(g);
        c += Colunas{{p + "ControleCodigo", "INT", SEM},
                     {p + "DistanciaRegua", "INT", SEM},
                     {p + "LocalizacaoCodigo", "INT", SEM},
                     {p + "Descricao", "TEXT", SEM}};
    }
    return c + Auditoria();
}

// "a.Importado=0 AND a.Temporario=0 AND ..." for the four flags of each alias.
QString Permanentes(const QStringList &apelidos)
{
    // Stricter than CondicoesCatalogos: a Null flag fails "=0", so a row without a match in the
    // catalogue is dropped. The terms are joined by AND without outer parentheses; a caller that
    // mixes them with OR has to add its own, as VisaoObservador does.
    QStringList t;
    for (const QString &a : apelidos)
        for (const QString &f : FLAGS)
            t << a + QLatin1Char('.') + f + QStringLiteral("=0");
    return t.join(QStringLiteral(" AND "));
}

// A name with a dot is taken as complete and left alone. With the alias o, "cep" becomes "o.cep"
// while "e.Nome AS nomeestado" stays as it is, so names from joined tables can stand anywhere in
// the list.
QString Prefixadas(const QString &apelido, const QStringList &colunas)
{
    QStringList t;
    for (const QString &c : colunas)
        t << (c.contains(QLatin1Char('.')) ? c : apelido + QLatin1Char('.') + c);
    return t.join(QStringLiteral(", "));
}

} // namespace

// ---- Builders ----------------------------------------------------------------------

QString ComandoAdicionarAuditoria(const QString &tabela)
{
    // For a table created without these columns. The table builders that append Auditoria already
    // include them, and a second addition would repeat existing names.
    return QStringLiteral("ALTER TABLE ") + tabela +
           QStringLiteral(" ADD COLUMN DataIns Datetime, DataAlt Datetime,RespAlt TINYINT;");
}

// Needed before a view is created again under the same name, as when one of the two forms of
// Estacao_QualAgua or Estacao_ResumoDescarga takes the place of the other.
QString ComandoExcluirVisao(const QString &visao) { return QStringLiteral("DROP VIEW ") + visao + QLatin1Char(';'); }

// The type goes in as written and no nullability is added; a caller that wants one can put it in
// tipo.
QString ComandoAdicionarColuna(const QString &tabela, const QString &coluna, const QString &tipo)
{
    return QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD COLUMN ") + coluna + QLatin1Char(' ') +
           tipo + QLatin1Char(';');
}

// ---- Series and discharge-measurement tables ----------------------------------------

QString CriarChuvas2()
{
    Colunas c = CabecaRegistro();
    c << Coluna{"Hora1", "DATETIME", NULO} << Coluna{"Hora2", "DATETIME", NULO};
    c << Coluna{"TipoMedicaoChuvas", "TINYINT", NULO} << Coluna{"Maxima", "REAL", NULO}
      << Coluna{"Total", "REAL", NULO} << Coluna{"DiaMaxima", "TINYINT", NULO}
      << Coluna{"NumDiasDeChuva", "TINYINT", NULO} << Coluna{"MaximaStatus", "TINYINT", NULO}
      << Coluna{"TotalStatus", "TINYINT", NULO} << Coluna{"NumDiasDeChuvaStatus", "TINYINT", NULO}
      << Coluna{"TotalAnual", "REAL", NULO} << Coluna{"TotalAnualStatus", "TINYINT", NULO};
    // Four blocks of 31 columns follow, the values and the statuses of suffix _1 and then those of
    // _2. Estacao_Chuvas2 selects the two value blocks with the same calls to Numeradas, so ranges
    // and suffixes must agree in both places.
    c << Lista(Numeradas("Chuva", 1, 31, "_1"), "REAL", NULO);
    c << Lista(Numeradas("Chuva", 1, 31, "Status_1"), "TINYINT", NULO);
    c << Lista(Numeradas("Chuva", 1, 31, "_2"), "REAL", NULO);
    c << Lista(Numeradas("Chuva", 1, 31, "Status_2"), "TINYINT", NULO);
    return Tabela(Cabeca("Chuvas2"), c + Auditoria(), FECHO);
}

QString CriarChuvas24()
{
    Colunas c = CabecaRegistro();
    c << Coluna{"TipoMedicaoChuvas", "TINYINT", NULO} << Coluna{"Maxima", "REAL", NULO}
      << Coluna{"Total", "REAL", NULO} << Coluna{"HoraMaxima", "TINYINT", NULO}
      << Coluna{"MaximaStatus", "TINYINT", NULO} << Coluna{"TotalStatus", "TINYINT", NULO};
    // Hours run from 00 to 23, as in Cotas24; Vazoes24 numbers its columns from 01 to 24. The
    // range must match the one in VisaoEstacaoChuvas24.
    c << Lista(Numeradas("Chuva", 0, 23), "REAL", NULO);
    c << Lista(Numeradas("Chuva", 0, 23, "Status"), "TINYINT", NULO);
    return Tabela(Cabeca("Chuvas24"), c + Auditoria(), FECHO);
}

QString CriarCotas24()
{
    Colunas c = CabecaRegistro();
    // Followed by the three REAL statistics and then by their five TINYINT companions. Lista takes
    // one type at a time, so the columns are grouped by type.
    c << Coluna{"TipoMedicaoCotas", "TINYINT", NULO};
    c << Lista({"Maxima", "Minima", "Media"}, "REAL", NULO);
    c << Lista({"HoraMaxima", "HoraMinima", "MaximaStatus", "MinimaStatus", "MediaStatus"}, "TINYINT", NULO);
    c << Lista(Numeradas("Cota", 0, 23), "REAL", NULO);
    c << Lista(Numeradas("Cota", 0, 23, "Status"), "TINYINT", NULO);
    return Tabela(Cabeca("Cotas24"), c + Auditoria(), FECHO);
}

QString CriarVazoes24()
{
    // Written out instead of using CabecaRegistro and Auditoria, because the text differs: types
    // in lower case and an explicit NULL on DataIns. The first eight names are still those of the
    // common head, which the listing view relies on.
    Colunas c{{"RegistroID", "float", NAO_NULO}};
    c << Lista(FLAGS, "tinyint", NAO_NULO);
    c << Coluna{"EstacaoCodigo", "int", NULO} << Coluna{"NivelConsistencia", "tinyint", NULO}
      << Coluna{"Data", "datetime", NULO} << Coluna{"Hora", "datetime", NULO}
      << Coluna{"MediaDiaria", "tinyint", NULO} << Coluna{"MetodoObtencaoVazoes", "tinyint", NULO};
    c << Lista({"Maxima", "Minima", "Media"}, "real", NULO);
    c << Lista({"HoraMaxima", "HoraMinima", "DiaMinima", "MaximaStatus", "MinimaStatus", "MediaStatus", "MediaAnual",
                "MediaAnualStatus"},
               "tinyint", NULO);
    // Columns 01 to 24, not 00 to 23. VisaoEstacaoVazoes24 uses the same range; with a start at 0
    // it would ask for a Vazao00 that the table does not have.
    c << Lista(Numeradas("Vazao", 1, 24), "real", NULO);
    c << Lista(Numeradas("Vazao", 1, 24, "Status"), "tinyint", NULO);
    c << Coluna{"DataIns", "datetime", NULO} << Coluna{"DataAlt", "Datetime", SEM} << Coluna{"RespAlt", "TINYINT", SEM};
    return Tabela(QStringLiteral("CREATE TABLE Vazoes24("), c, FECHO);
}

QString CriarGranulometria() { return Tabela(Cabeca("Granulometria"), ColunasGranulometria() + Auditoria(), FECHO); }

QString CriarMedDescSol() { return Tabela(Cabeca("MedDescSol"), ColunasMedDescSol() + Auditoria(), FECHO); }

QString CriarMedDescSolAmostra()
{
    Colunas c = CabecaFilha();
    c << Coluna{"Num", "INT", NULO};
    c << Lista({"Duracao", "DistPI", "ProfCol", "ConcSolSusp"}, "REAL", NULO);
    return Tabela(Cabeca("MedDescSolAmostra"), c + Auditoria(), FECHO);
}

QString CriarMedDescMolinete()
{
    return Tabela(Cabeca("MedDescMolinete"), ColunasMedDescMolinete() + Auditoria(), FECHO);
}

QString CriarMedDescMolineteVert()
{
    Colunas c = CabecaFilha();
    c << Coluna{"Num", "INT", NULO};
    c << Lista({"DistAc", "LeitHodFundo", "Arrasto", "ProfReal"}, "REAL", NULO);
    c << Coluna{"NumPontos", "INT", NULO};
    // Six pairs, interleaved: Toque1, Tempo1, Toque2, Tempo2 and so on to Tempo6. The number is
    // not padded, so Numeradas, which would give Toque01, cannot be used.
    for (int i = 1; i <= 6; ++i)
        c << Coluna{QStringLiteral("Toque%1").arg(i), "REAL", NULO} << Coluna{QStringLiteral("Tempo%1").arg(i), "REAL", NULO};
    return Tabela(Cabeca("MedDescMolineteVert"), c + Auditoria(), FECHO);
}

QString CriarMedDescADCP() { return Tabela(Cabeca("MedDescADCP"), ColunasMedDescADCP() + Auditoria(), FECHO); }

QString CriarMedDescADCPMedicao()
{
    Colunas c = CabecaFilha();
    c << Coluna{"Num", "INT", NULO} << Coluna{"HoraInicio", "DATETIME", NULO} << Coluna{"HoraFim", "DATETIME", NULO}
      << Coluna{"ArqDados", "VARCHAR(255)", NULO} << Coluna{"ArqConf", "VARCHAR(255)", NULO};
    c << Lista({"EnsembleInicio", "EnsembleFim", "MargensInicio", "MargensFim", "Nivel1", "Nivel2", "QT", "AQ", "QM",
                "Q", "Qmedia", "Area", "Larg", "Prof", "VelMedia", "M", "DesvPad", "CV"},
               "REAL", NULO);
    c << Coluna{"Obs", "TEXT", NULO};
    return Tabela(Cabeca("MedDescADCPMedicao"), c + Auditoria(), FECHO);
}

// SELECT ... INTO creates the target table from the result. It therefore stands in place of
// CriarMedDescMolinete and is not a step to run after it.
QString CopiarMedicaoDescarga()
{
    return QStringLiteral("SELECT MedicaoDescarga.*, * INTO MedDescMolinete FROM MedicaoDescarga ");
}

QString CopiarMedicaoDescargaVert()
{
    return QStringLiteral("SELECT MedicaoDescargaVert.*, * INTO MedDescMolineteVert FROM MedicaoDescargaVert ");
}

// Same target as CopiarMedicaoDescarga but another source table. Since each of the two commands
// creates MedDescMolinete, a database takes one or the other.
QString CopiarMedicaoDescarga0101()
{
    return QStringLiteral("SELECT MedicaoDescarga0101.*, * INTO MedDescMolinete FROM MedicaoDescarga0101 ");
}

QString CopiarMedicaoDescargaVert0101()
{
    return QStringLiteral("SELECT MedicaoDescargaVert0101.*, * INTO MedDescMolineteVert FROM MedicaoDescargaVert0101 ");
}

// ---- Water quality -------------------------------------------------------------------

QString CriarQualAgua() { return Tabela(Cabeca("QualAgua"), ColunasQualAgua(), QStringLiteral(")")); }

// Creates slots 001 to 138 with no station or date: a row is tied to its QualAgua row by
// RegistroID. Slots 139 to 147 are added by ComandosNovosStatusQualAgua.
QString CriarQualAguaStatus()
{
    Colunas c{{"RegistroID", "float", NAO_NULO}, {"Removido", "tinyint", NAO_NULO}};
    for (int k = 1; k <= 138; ++k)
        c << Coluna{StatusQualAgua(k), "tinyint", NULO};
    return Tabela(QStringLiteral("CREATE TABLE QualAguaStatus("), c, QStringLiteral(")"));
}

QString InserirQualAgua0101()
{
    // The same list gives the target columns and, prefixed with QualAgua0101, the source ones, so
    // both sides keep the same number and order. The parameter columns are not mentioned and stay
    // Null until AtualizarValorQualAgua fills them.
    const QStringList id = Nomes(IdentificacaoQualAgua());
    return QStringLiteral("INSERT INTO QualAgua ( ") + id.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
           Prefixadas(QStringLiteral("QualAgua0101"), id) + QStringLiteral(" FROM QualAgua0101;");
}

// Makes one status row per measurement, with all its statuses still Null. It has to run before
// AtualizarStatusQualAgua, whose UPDATE changes existing rows and adds none.
QString InserirQualAguaStatus0101()
{
    return QStringLiteral("INSERT INTO QualAguaStatus ( RegistroID, Removido ) SELECT QualAgua0101.RegistroID, "
                          "QualAgua0101.Removido FROM QualAgua0101;");
}

// Moves the values of one code from QualAguaParam0101, which has a row per parameter, to that
// code's own column in QualAgua. Codes start at 1, hence k - 1 as the index, and the caller needs
// one command per code. The rows of InserirQualAgua0101 must be there already.
QString AtualizarValorQualAgua(int k)
{
    return QStringLiteral("UPDATE QualAgua INNER JOIN QualAguaParam0101 ON QualAgua.RegistroID = "
                          "QualAguaParam0101.RegistroID SET QualAgua.") +
           ParametrosQualAguaPorCodigo().at(k - 1) +
           QStringLiteral(" = QualAguaParam0101.ParamValor WHERE QualAguaParam0101.ParamCodigo=") +
           QString::number(k) + QLatin1Char(';');
}

// Gives the 1-based position of the code's column in ColunasParametrosQualAgua, whose order may
// differ from that of the codes. A code whose column is the fifth there gives 5.
int ParametroDoCodigo(int k)
{
    // Found once for every code: a line of the agency file asks it of each
    // of its codes.
    static const std::vector<int> parametros = [] {
        std::vector<int> p;
        const QStringList &colunas = ColunasParametrosQualAgua();
        // indexOf gives -1 for a name that is not in the list, so after the + 1 such a code is
        // stored as 0, which is no position.
        for (const QString &nome : ParametrosQualAguaPorCodigo())
            p.push_back(int(colunas.indexOf(nome)) + 1);
        return p;
    }();
    // at() checks the range: a code below 1 or beyond the last one throws std::out_of_range
    // instead of reading outside the table.
    return parametros.at(size_t(k - 1));
}

// Goes from the code to the parameter's position and from there to the status slot. Neither the
// code nor the position may be used directly as the number of a status column.
int SlotStatusDoCodigo(int k)
{
    return TBQualAgua::SlotStatus(ParametroDoCodigo(k));
}

// Two different numbers for the same parameter: the slot names the column that is set, while the
// WHERE looks for the code itself. Using k for both could write the status of one parameter into
// the column of another.
QString AtualizarStatusQualAgua(int k)
{
    return QStringLiteral("UPDATE QualAguaStatus INNER JOIN QualAguaParam0101 ON QualAguaStatus.RegistroID = "
                          "QualAguaParam0101.RegistroID SET QualAguaStatus.") +
           StatusQualAgua(SlotStatusDoCodigo(k)) +
           QStringLiteral(" = QualAguaParam0101.ParamStatus WHERE QualAguaParam0101.ParamCodigo=") +
           QString::number(k) + QLatin1Char(';');
}

// Used both to add the columns and to select them in VisaoEstacaoQualAgua13. That view therefore
// needs the commands of ComandosNovosParametrosQualAgua to have run.
const QStringList &NovosParametrosQualAgua()
{
    static const QStringList n{"ColiformesTermotolerantes", "Escherichia",          "Aluminiodissolvido",
                               "Borodissolvido",            "Cianetolivre",         "Cobredissolvido",
                               "CondutividadeEspecifica",   "Densidadecianobacterias", "Durezamagnesio"};
    return n;
}

QStringList ComandosNovosParametrosQualAgua()
{
    QStringList c;
    for (const QString &p : NovosParametrosQualAgua())
        c << ComandoAdicionarColuna(QStringLiteral("QualAgua"), p, QStringLiteral("real"));
    return c;
}

QStringList ComandosNovosStatusQualAgua()
{
    QStringList c;
    // Nine slots, one for each name in NovosParametrosQualAgua, going on from the 138 of
    // CriarQualAguaStatus. A longer list of parameters needs a longer range here.
    for (int k = 139; k <= 147; ++k)
        c << ComandoAdicionarColuna(QStringLiteral("QualAguaStatus"), StatusQualAgua(k), QStringLiteral("tinyint"));
    return c;
}

QStringList ComandosRenomearParametrosQualAgua()
{
    // Each pair is the present column name and the one that replaces it.
    static const char *pares[][2] = {{"FerroSoluvel", "FerroDissolvido"},
                                     {"FitoplanctonTotal", "FitoplanctonQuantitativo"},
                                     {"OxigenioMeioAcido", "ODsaturacao"},
                                     {"Pseudomonas", "ParametroProfundidade"}};
    QStringList c;
    for (const auto &p : pares) {
        const QString antigo = QLatin1String(p[0]);
        const QString novo = QLatin1String(p[1]);
        // A rename done in three steps, twelve commands for the four pairs. Their order must be
        // kept: the new column has to exist before the copy, and the copy must be done before the
        // DROP, which takes the values with it.
        c << QStringLiteral("ALTER TABLE QualAgua ADD  ") + novo + QStringLiteral(" real")
          << QStringLiteral("UPDATE QualAgua SET ") + novo + QStringLiteral(" = ") + antigo
          << QStringLiteral("ALTER TABLE QualAgua DROP COLUMN ") + antigo;
    }
    return c;
}

// Empties two of the columns that ComandosRenomearParametrosQualAgua fills, in every row since
// there is no WHERE. It has to run after those commands: before them the columns may not exist,
// and the copy would fill them again.
QString ComandoLimparParametrosQualAgua()
{
    return QStringLiteral("update QualAgua set ParametroProfundidade = null , ODsaturacao = null");
}

// ---- Inventory catalogues and descriptive sheets ---------------------------------------

QString CriarMetodoObtencao() { return Catalogo("MetodoObtencao", {{"Nome", "VARCHAR(50)", NULO}}); }

// MarcaCodigo is mandatory, so a model cannot be stored without a make. VisaoFichaEquipamento does
// not use it: it joins the make through the equipment's own TipoMarcaCodigo.
QString CriarModeloEquipamento()
{
    return Catalogo("modeloequipamento", {{"Nome", "VARCHAR(100)", NULO}, {"MarcaCodigo", "INT", NAO_NULO}});
}

QString CriarTipoMarca() { return Catalogo("TipoMarca", {{"Nome", "VARCHAR(100)", NULO}}); }

// Does not go through Catalogo because an observer has no Codigo: CodigoCPF stands in its place.
QString CriarObservador()
{
    Colunas c = Colunas{{"RegistroID", "FLOAT", NAO_NULO}} + Lista(FLAGS, "TINYINT", NAO_NULO);
    // The CPF is held as a number, so its leading zeros are not stored; code that shows it has to
    // pad it to eleven digits.
    c += Colunas{{"CodigoCPF", "FLOAT", NAO_NULO},
                 {"Nome", "VARCHAR(100)", NULO},
                 {"dtnascimento", "Datetime", SEM},
                 {"apelido", "VARCHAR(100)", NULO},
                 {"leiturista", "VARCHAR(100)", NULO},
                 {"leituristaObservador", "CHAR(1)", SEM},
                 {"InicioLeitura", "Datetime", SEM},
                 {"FimLeitura", "Datetime", SEM},
                 {"cep", "VARCHAR(8)", SEM},
                 {"endereco", "VARCHAR(200)", SEM},
                 {"bairro", "VARCHAR(100)", SEM},
                 {"estadocodigo", "INT", SEM},
                 {"municipiocodigo", "INT", SEM},
                 {"distanciaestacao", "FLOAT", SEM},
                 {"telcelular", "VARCHAR(11)", SEM},
                 {"telresidencial", "VARCHAR(11)", SEM},
                 {"telcomercial", "VARCHAR(11)", SEM},
                 {"Latitude", "FLOAT", SEM},
                 {"Longitude", "FLOAT", SEM},
                 {"Altitude", "FLOAT", SEM},
                 {"instrucaoCodigo", "TINYINT", SEM},
                 {"MetodoPlanimetricoCodigo", "TINYINT", SEM},
                 {"MetodoAltimetricoCodigo", "TINYINT", SEM},
                 {"Observacao", "VARCHAR(100)", SEM}};
    return Tabela(Cabeca("Observador"), c + Auditoria(), FECHO);
}

QString CriarTipoMonitoramento()
{
    return Catalogo("tipomonitoramento", {{"Nome", "VARCHAR(100)", NULO}, {"Sigla", "VARCHAR(20)", SEM}});
}

QString CriarTipoEquipamento() { return Catalogo("TipoEquipamento", {{"Nome", "VARCHAR(100)", NULO}}); }

QString CriarTipoFormaTransmissao() { return Catalogo("TipoFormaTransmissao", {{"Nome", "VARCHAR(100)", NULO}}); }

// Auditoria is not added here: ColunasFichaDescritiva already ends with those columns, and a
// repeated name would make the CREATE TABLE fail.
QString CriarFichaDescritiva() { return Tabela(Cabeca("fichadescritiva"), ColunasFichaDescritiva(), FECHO); }

QString CriarFichaImagem()
{
    return SubFicha("fichaimagem", {{"tipoimagemcodigo", "CHAR(1)", SEM},
                                    {"nomeresponsavel", "VARCHAR(100)", SEM},
                                    {"data", "Datetime", SEM},
                                    {"imagem", "image", SEM},
                                    {"descricao", "VARCHAR(200)", SEM}});
}

// Twelve of the code columns are NOT NULL without a default, so an insert has to give them all,
// even for a sheet filled in only partly.
QString CriarFichaSecaoMedicao()
{
    Colunas c{{"distanciasecaoregua", "INT", SEM},
              {"localizacaoCodigo", "INT", NAO_NULO},
              {"tipotravessiapredominanteCodigo", "INT", NAO_NULO},
              {"distanciaPIPF", "INT", SEM}};
    c += Lista({"naturezaleitoCodigo", "processomedicaoCodigo", "regimeCodigo", "ConformacaoCodigo"}, "INT", NAO_NULO);
    c << Coluna{"Fundo", "INT", SEM};
    c += Lista({"MargemDNaturezaCodigo", "MargemDVegetacaoCodigo", "MargemDInclinacaoCodigo", "MargemENaturezaCodigo",
                "MargemEVegetacaoCodigo", "MargemEInclinacaoCodigo"},
               "INT", NAO_NULO);
    c << Coluna{"Observacao", "TEXT", SEM};
    return SubFicha("fichasecaomedicao", c);
}

// cota and altitude are INT: a value with decimals has to be converted to a unit that gives whole
// numbers, or it loses its fraction.
QString CriarFichaReferenciaNivel()
{
    return SubFicha("fichareferencianivel", {{"rn", "INT", SEM},
                                             {"cota", "INT", SEM},
                                             {"estabilidade", "CHAR(1)", SEM},
                                             {"altitude", "INT", SEM},
                                             {"MetodoAltimetricoCodigo", "INT", SEM},
                                             {"descricao", "VARCHAR(200)", SEM},
                                             {"observacao", "TEXT", SEM}});
}

// The one detail table of the sheets that makes fichadescritivacodigo mandatory, through the last
// argument. It also requires FichaMonitoramentoCodigo, so a piece of equipment is tied to a
// monitoring row as well as to the sheet.
QString CriarFichaEquipamento()
{
    return SubFicha("fichaequipamento",
                    {{"FichaMonitoramentoCodigo", "FLOAT", NAO_NULO},
                     {"tipoequipamentoCodigo", "INT", NAO_NULO},
                     {"TipoMarcaCodigo", "INT", NAO_NULO},
                     {"TipoModeloCodigo", "INT", NAO_NULO},
                     {"nserie", "FLOAT", SEM},
                     {"npatrimonio", "FLOAT", SEM},
                     {"dataativacao", "Datetime", SEM},
                     {"datadesativacao", "Datetime", SEM}},
                    NAO_NULO);
}

// The four NOT NULL codes are the ones VisaoFichaMonitoramento joins with INNER JOIN: a row whose
// code has no match in its catalogue can be stored but does not show in that view.
QString CriarFichaMonitoramento()
{
    return SubFicha("fichamonitoramento", {{"responsavelCodigo", "INT", NAO_NULO},
                                           {"dataativacao", "Datetime", SEM},
                                           {"datadesativacao", "Datetime", SEM},
                                           {"tipomonitoramentoCodigo", "INT", NAO_NULO},
                                           {"metodoobtencaoCodigo", "INT", NAO_NULO},
                                           {"formatransmissaoCodigo", "INT", NAO_NULO},
                                           {"latitude", "FLOAT", SEM},
                                           {"longitude", "FLOAT", SEM},
                                           {"altitude", "INT", SEM},
                                           {"MetodoPlanimetricoCodigo", "INT", SEM},
                                           {"MetodoAltimetricoCodigo", "INT", SEM}});
}

QString VisaoObservador()
{
    // The order is that of the view's columns. The two entries with a dot come from the joined
    // state and municipality, and Prefixadas leaves them as they are; the others get the alias o.
    const QStringList saida{"RegistroID",
                            "Importado",
                            "Temporario",
                            "Removido",
                            "ImportadoRepetido",
                            "CodigoCPF",
                            "Nome",
                            "dtnascimento",
                            "instrucaoCodigo",
                            "apelido",
                            "leiturista",
                            "leituristaObservador",
                            "InicioLeitura",
                            "FimLeitura",
                            "cep",
                            "endereco",
                            "bairro",
                            "estadocodigo",
                            "e.Nome AS nomeestado",
                            "municipiocodigo",
                            "m.Nome AS nomemunicipio",
                            "distanciaestacao",
                            "telcelular",
                            "telresidencial",
                            "telcomercial",
                            "Latitude",
                            "Longitude",
                            "Altitude",
                            "MetodoPlanimetricoCodigo",
                            "MetodoAltimetricoCodigo",
                            "Observacao",
                            "DataIns",
                            "DataAlt",
                            "RespAlt"};
    // The outer parentheses keep the flag tests of one catalogue together among the ORs of the
    // WHERE.
    const QString e = QStringLiteral("(") + Permanentes({"e"}) + QLatin1Char(')');
    const QString m = QStringLiteral("(") + Permanentes({"m"}) + QLatin1Char(')');
    // The WHERE lists four cases: no state and no municipality found, only the municipality, only
    // the state, or both. Whichever was found must have its four flags at 0. An observer without a
    // state whose municipality is temporary fits none of them and is left out, while one with
    // neither is kept.
    return QStringLiteral("CREATE VIEW vwobservador AS SELECT ") + Prefixadas("o", saida) +
           QStringLiteral(" FROM (observador AS o LEFT OUTER JOIN Estado AS e ON e.Codigo = o.estadocodigo)"
                          " LEFT OUTER JOIN Municipio AS m ON m.Codigo = o.municipiocodigo WHERE ") +
           QStringLiteral("(e.Codigo IS NULL AND m.Codigo IS NULL) OR (e.Codigo IS NULL AND ") + m +
           QStringLiteral(") OR (m.Codigo IS NULL AND ") + e + QStringLiteral(") OR (") + e + QStringLiteral(" AND ") +
           m + QStringLiteral(");");
}

QString VisaoFichaDescritiva()
{
    // Written by hand as far as the operator, since the catalogue names are set between the codes;
    // the columns after that come from the table's own list.
    QStringList saida{"RegistroID",      "Importado",        "Temporario",       "Removido",
                      "ImportadoRepetido", "dataficha",      "estacaocodigo",    "novaestacao",
                      "estacaonome",     "roteiro",          "tipoestacao",      "codigoadicional",
                      "cursodaguacodigo", "baciacodigo",     "b.Nome AS nomebacia", "subbaciacodigo",
                      "sub.Nome AS subbacianome", "estadocodigo", "e.Nome AS nomeestado", "municipiocodigo",
                      "m.Nome AS nomemunicipio", "responsavelcodigo", "operadoracodigo"};
    const QStringList tabela = Nomes(ColunasFichaDescritiva());
    // Both names must match the table's list exactly, upper and lower case included, because
    // indexOf gives -1 for a name it does not find and the range would then be wrong.
    const int de = tabela.indexOf(QStringLiteral("nomerio"));
    const int ate = tabela.indexOf(QStringLiteral("hidraulicoADescricao"));
    // The + 1 includes the last column. The range holds 35 columns: 23 from nomerio to
    // secaocontrolestatus and the 12 hydraulic ones.
    saida += tabela.mid(de, ate - de + 1);
    saida << "DataIns" << "DataAlt" << "RespAlt" << "er.Sigla AS SiglaResp" << "eo.Sigla AS SiglaOpe";
    QStringList cond;
    // Gives 4 x 3 = 12 conditions. They leave out ImportadoRepetido, and the two entities er and
    // eo are joined without being tested, so CondicoesCatalogos would not give the same filter.
    // Null is accepted because these are LEFT JOINs.
    for (const char *a : {"m", "b", "sub", "e"})
        for (const char *f : {"Importado", "Temporario", "Removido"}) {
            const QString c = QLatin1String(a) + QLatin1Char('.') + QLatin1String(f);
            cond << QStringLiteral("(") + c + QStringLiteral("=0 OR ") + c + QStringLiteral(" IS NULL)");
        }
    return QStringLiteral(" CREATE VIEW vwfichadescritiva AS SELECT ") + Prefixadas("f", saida) +
           QStringLiteral(" FROM (((((fichadescritiva AS f LEFT JOIN Estado AS e ON f.estadocodigo = e.Codigo)"
                          " LEFT JOIN Municipio AS m ON f.municipiocodigo = m.Codigo)"
                          " LEFT JOIN Bacia AS b ON f.baciacodigo = b.Codigo)"
                          " LEFT JOIN SubBacia AS sub ON f.subbaciacodigo = sub.Codigo)"
                          " LEFT JOIN Entidade AS er ON er.Codigo = f.ResponsavelCodigo)"
                          " LEFT JOIN Entidade AS eo ON eo.Codigo = f.OperadoraCodigo WHERE ") +
           cond.join(QStringLiteral(" AND ")) + QLatin1Char(';');
}

// With INNER JOINs and Permanentes, a piece of equipment is listed only when its type, make and
// model all exist with the four flags at 0, 12 conditions in all. The names already carry their
// aliases, so the list is joined directly, without Prefixadas.
QString VisaoFichaEquipamento()
{
    const QStringList saida{"fe.tipoequipamentocodigo", "te.Nome AS nomeequipamento", "fe.TipoMarcaCodigo",
                            "tm.Nome AS nomemarca",      "fe.TipoModeloCodigo",        "me.Nome AS nomemodelo",
                            "fe.nserie",                 "fe.npatrimonio",             "fe.dataativacao",
                            "fe.datadesativacao",        "fe.FichaMonitoramentoCodigo", "fe.fichadescritivacodigo",
                            "fe.RegistroID"};
    return QStringLiteral("CREATE VIEW vwficha_equipamento AS SELECT ") + saida.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ((fichaequipamento AS fe INNER JOIN TipoEquipamento AS te ON"
                          " fe.tipoequipamentocodigo = te.Codigo) INNER JOIN TipoMarca AS tm ON"
                          " fe.TipoMarcaCodigo = tm.Codigo) INNER JOIN modeloequipamento AS me ON"
                          " fe.TipoModeloCodigo = me.Codigo WHERE ") +
           Permanentes({"te", "tm", "me"}) + QLatin1Char(';');
}

// Reads the one table, with no join: the codes come out as numbers, and a row is listed whether or
// not its codes exist in a catalogue.
QString VisaoFichaSecaoMedicao()
{
    return QStringLiteral(
        "CREATE VIEW vwficha_fichasecaomedicao AS SELECT distanciasecaoregua, localizacaocodigo, "
        "tipotravessiapredominantecodigo, distanciaPIPF, naturezaleitocodigo, processomedicaocodigo, regimecodigo, "
        "conformacaocodigo, fundo, MargemDNaturezacodigo, MargemDVegetacaocodigo, MargemDInclinacaocodigo, "
        "MargemENaturezacodigo, MargemEVegetacaocodigo, MargemEInclinacaocodigo, observacao, RegistroID, "
        "fichadescritivacodigo FROM fichasecaomedicao AS fn;");
}

// Each of the four catalogues must have a matching row with its flags at 0, 16 conditions in all.
// The first three joins close the three opening parentheses and the fourth stands outside.
QString VisaoFichaMonitoramento()
{
    const QStringList saida{"f.RegistroID",
                            "f.fichadescritivacodigo",
                            "f.responsavelcodigo",
                            "e.Sigla AS siglaeresponsavel",
                            "f.tipomonitoramentocodigo",
                            "mon.Nome AS nometipomonitoramento",
                            "f.metodoobtencaocodigo",
                            "obt.Nome AS nomemetodoobtencao",
                            "f.formatransmissaocodigo",
                            "tfor.Nome AS nometipoformatransmissao",
                            "f.dataativacao",
                            "f.datadesativacao",
                            "f.latitude",
                            "f.longitude",
                            "f.altitude",
                            "f.MetodoPlanimetricoCodigo",
                            "f.MetodoAltimetricoCodigo"};
    return QStringLiteral("CREATE VIEW vwficha_monitoramento AS SELECT ") + saida.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM (((fichamonitoramento AS f INNER JOIN Entidade AS e ON f.responsavelcodigo = e.Codigo)"
                          " INNER JOIN tipomonitoramento AS mon ON f.tipomonitoramentocodigo = mon.Codigo)"
                          " INNER JOIN metodoobtencao AS obt ON f.metodoobtencaocodigo = obt.Codigo)"
                          " INNER JOIN TipoFormaTransmissao AS tfor ON f.formatransmissaocodigo = tfor.Codigo"
                          " WHERE ") +
           Permanentes({"e", "mon", "obt", "tfor"}) + QLatin1Char(';');
}

// RegistroID comes out under the name codigo, so readers of this view have to ask for that name.
QString VisaoFichaReferenciaNivel()
{
    return QStringLiteral("CREATE VIEW vwficha_ReferenciaNivel AS SELECT RegistroID AS codigo, fichadescritivacodigo, "
                          "rn, cota, estabilidade, altitude, MetodoAltimetricoCodigo, descricao, observacao "
                          "FROM fichareferencianivel AS fn;");
}

// ---- Station listing views ------------------------------------------------------------

QString VisaoEstacaoChuvas()
{
    // The final true is the member chuva, which joins state and municipality before the river. Of
    // the daily columns only the values are selected, not their statuses.
    return TextoVisaoEstacao({"Estacao_Chuvas", "Chuvas", "C",
                              CabecaRegistroMais(QStringList{"TipoMedicaoChuvas", "Maxima", "Total", "DiaMaxima",
                                                             "NumDiasDeChuva"} +
                                                 Numeradas("Chuva", 1, 31)),
                              true});
}

QString VisaoEstacaoChuvas2()
{
    // Selects the 31 values of suffix _1 and then the 31 of _2, the order in which the table has
    // them but without the status blocks between.
    return TextoVisaoEstacao({"Estacao_Chuvas2", "Chuvas2", "C",
                              CabecaRegistroMais(QStringList{"Hora1", "Hora2", "TipoMedicaoChuvas", "Maxima", "Total",
                                                             "DiaMaxima", "NumDiasDeChuva"} +
                                                 Numeradas("Chuva", 1, 31, "_1") + Numeradas("Chuva", 1, 31, "_2")),
                              true});
}

QString VisaoEstacaoChuvas24()
{
    return TextoVisaoEstacao(
        {"Estacao_Chuvas24", "Chuvas24", "C",
         CabecaRegistroMais(QStringList{"TipoMedicaoChuvas", "Maxima", "Total", "HoraMaxima"} + Numeradas("Chuva", 0, 23)),
         true});
}

QString VisaoEstacaoClima()
{
    // ParametroClima has to be among the columns: it tells apart the rows of one station and month
    // that hold different climate parameters.
    return TextoVisaoEstacao({"Estacao_Clima", "Clima", "C",
                              CabecaRegistroMais(QStringList{"Hora", "ParametroClima", "Maxima", "Minima", "Media",
                                                             "Total", "DiaMaxima", "DiaMinima", "NumDiasDeChuva"} +
                                                 Numeradas("Clima", 1, 31))});
}

QString VisaoEstacaoCotas()
{
    return TextoVisaoEstacao({"Estacao_Cotas", "Cotas", "C",
                              CabecaRegistroMais(QStringList{"Hora", "MediaDiaria", "TipoMedicaoCotas", "Maxima",
                                                             "Minima", "Media", "DiaMaxima", "DiaMinima"} +
                                                 Numeradas("Cota", 1, 31))});
}

QString VisaoEstacaoCotas24()
{
    return TextoVisaoEstacao({"Estacao_Cotas24", "Cotas24", "C",
                              CabecaRegistroMais(QStringList{"TipoMedicaoCotas", "Maxima", "Minima", "Media",
                                                             "HoraMaxima", "HoraMinima"} +
                                                 Numeradas("Cota", 0, 23))});
}

QString VisaoEstacaoCurvaDescarga()
{
    // mid(0, 7) leaves out Data: a rating curve is given by the start and end of its validity,
    // which come right after the head.
    return TextoVisaoEstacao({"Estacao_CurvaDescarga", "CurvaDescarga", "C",
                              CABECA_REGISTRO.mid(0, 7) +
                                  QStringList{"PeriodoValidadeInicio", "PeriodoValidadeFim", "CotaMaxima", "CotaMinima",
                                              "TipoCurva", "NumeroCurva", "TipoEquacao", "CoefA", "CoefH0", "CoefN",
                                              "CoefA0", "CoefA1", "CoefA2", "CoefA3"}});
}

QString VisaoEstacaoGranulometria()
{
    // Filled by position only as far as the columns; nomeRio is then set by name, which avoids
    // writing out the value of chuva that stands before it.
    VisaoEstacao v{"Estacao_Granulometria", "Granulometria", "G", Nomes(ColunasGranulometria())};
    v.nomeRio = QStringLiteral("Nomerio");
    return TextoVisaoEstacao(v);
}

QString VisaoEstacaoMedDescADCP()
{
    return TextoVisaoEstacao({"Estacao_MedDescADCP", "MedDescADCP", "M", Nomes(ColunasMedDescADCP())});
}

QString VisaoEstacaoMedDescMolinete()
{
    return TextoVisaoEstacao({"Estacao_MedDescMolinete", "MedDescMolinete", "M", Nomes(ColunasMedDescMolinete())});
}

QString VisaoEstacaoMedDescSol()
{
    return TextoVisaoEstacao({"Estacao_MedDescSol", "MedDescSol", "S", Nomes(ColunasMedDescSol())});
}

QString VisaoEstacaoPerfilTransversal()
{
    return TextoVisaoEstacao({"Estacao_PerfilTransversal", "PerfilTransversal", "P",
                              CabecaRegistroMais({"Hora", "NumLevantamento", "TipoSecao", "NumVerticais",
                                                  "DistanciaPIPF", "EixoXDistMaxima", "EixoXDistMinima",
                                                  "EixoYCotaMaxima", "EixoYCotaMinima", "Observacoes"})});
}

// Creates a view of the same name as VisaoEstacaoQualAgua13, without IQA and the nine added
// parameters; only one of the two can exist at a time.
QString VisaoEstacaoQualAgua12()
{
    return TextoVisaoEstacao({"Estacao_QualAgua", "QualAgua", "Q", Nomes(ColunasQualAgua())});
}

QString VisaoEstacaoQualAgua13()
{
    // The further columns go after those of ColunasQualAgua, so the record columns shared with the
    // other form keep their positions. IQA and the nine parameters must already exist in the
    // table.
    VisaoEstacao v{"Estacao_QualAgua", "QualAgua", "Q",
                   Nomes(ColunasQualAgua()) + QStringList{"IQA"} + NovosParametrosQualAgua()};
    v.forma13 = true;
    return TextoVisaoEstacao(v);
}

QString VisaoEstacaoResumoDescarga12()
{
    return TextoVisaoEstacao({"Estacao_ResumoDescarga", "ResumoDescarga", "R", ColunasResumoDescarga()});
}

QString VisaoEstacaoResumoDescarga13()
{
    VisaoEstacao v{"Estacao_ResumoDescarga", "ResumoDescarga", "R", ColunasResumoDescarga()};
    // Placed after SiglaOpe, not with the record columns, so that every column of the shorter form
    // keeps its position.
    v.aposTrailer = QStringList{"tecnico", "medidorvazao"};
    return TextoVisaoEstacao(v);
}

QString VisaoEstacaoSedimentos()
{
    return TextoVisaoEstacao({"Estacao_Sedimentos", "Sedimentos", "S",
                              CabecaRegistroMais({"Hora", "NumMedicao", "DataLiq", "HoraLiq", "NumMedicaoLiq", "Cota",
                                                  "Vazao", "AreaMolhada", "Largura", "VelMedia",
                                                  "ConcentracaoMatSuspensao", "CotaDeMedicao", "TemperaturaDaAgua",
                                                  "ConcentracaoDaAmostraExtra", "CondutividadeEletrica",
                                                  "Observacoes"})});
}

QString VisaoEstacaoVazoes()
{
    VisaoEstacao v{"Estacao_Vazoes", "Vazoes", "V",
                   CabecaRegistroMais(QStringList{"Hora", "MediaDiaria", "MetodoObtencaoVazoes", "Maxima", "Minima",
                                                  "Media", "DiaMaxima", "DiaMinima"} +
                                      Numeradas("Vazao", 1, 31))};
    // The statuses, 5 + 31 = 36 columns with the annual mean, follow the acronyms instead of
    // standing next to their values. Estacao_Cotas and the rain views select no status at all.
    v.aposTrailer = QStringList{"MaximaStatus", "MinimaStatus", "MediaStatus", "MediaAnual", "MediaAnualStatus"} +
                    Numeradas("Vazao", 1, 31, "Status");
    return TextoVisaoEstacao(v);
}

QString VisaoEstacaoVazoes24()
{
    // The hours go from 01 to 24 here, to match the columns of CriarVazoes24.
    return TextoVisaoEstacao({"Estacao_Vazoes24", "Vazoes24", "V",
                              CabecaRegistroMais(QStringList{"Hora", "MediaDiaria", "MetodoObtencaoVazoes", "Maxima",
                                                             "Minima", "Media", "HoraMaxima", "HoraMinima"} +
                                                 Numeradas("Vazao", 1, 24))});
}

// ---- Series period views and the station view ------------------------------------------

QString VisaoSeriesChuvas() { return VisaoPeriodo("Chuvas"); }
QString VisaoSeriesChuvas2() { return VisaoPeriodo("Chuvas2"); }
QString VisaoSeriesChuvas24() { return VisaoPeriodo("Chuvas24"); }
// Grouping by the parameter as well gives each climate parameter of a station its own first and
// last date.
QString VisaoSeriesClima() { return VisaoPeriodo("Clima", "ParametroClima"); }
// Records that differ in MediaDiaria get separate periods, so a station with both kinds has two
// rows for the same level.
QString VisaoSeriesCotas() { return VisaoPeriodo("Cotas", "MediaDiaria"); }
QString VisaoSeriesCotas24() { return VisaoPeriodo("Cotas24"); }
QString VisaoSeriesGranulometria() { return VisaoPeriodo("Granulometria"); }
QString VisaoSeriesMedDescADCP() { return VisaoPeriodo("MedDescADCP"); }
QString VisaoSeriesMedDescMolinete() { return VisaoPeriodo("MedDescMolinete"); }
QString VisaoSeriesMedDescSol() { return VisaoPeriodo("MedDescSol"); }
QString VisaoSeriesQualAgua() { return VisaoPeriodo("QualAgua"); }
QString VisaoSeriesResumoDescarga() { return VisaoPeriodo("ResumoDescarga"); }
QString VisaoSeriesSedimentos() { return VisaoPeriodo("Sedimentos"); }
QString VisaoSeriesVazoes() { return VisaoPeriodo("Vazoes", "MediaDiaria"); }
// The same query as Series_Vazoes under another name: here the union view reads one table, unlike
// those of rain and cotas.
QString VisaoSeriesUniaoVazoes() { return VisaoPeriodo("Vazoes", "MediaDiaria", "Series_Uniao_Vazoes"); }

// A curve has no Data to take a minimum and maximum from. The grouping has no aggregate and works
// as a DISTINCT: curves equal in these seven columns become one row. The list is used for both
// SELECT and GROUP BY, so a column added to it stays valid in both.
QString VisaoSeriesCurvaDescarga()
{
    const QString cols = QStringLiteral("Importado, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio, "
                                        "PeriodoValidadeFim, CotaMinima, CotaMaxima");
    return QStringLiteral("CREATE VIEW Series_CurvaDescarga AS SELECT ") + cols +
           QStringLiteral(" FROM CurvaDescarga WHERE (((Temporario)=0) AND ((Removido)=0)) GROUP BY ") + cols +
           QStringLiteral("; ");
}

// Granulometria has two views: this one with each date, and Series_Granulometria with the period.
QString VisaoSeriesGranulometriaPonto() { return VisaoPonto("Series_Granulometria_Ponto", "Granulometria"); }
QString VisaoSeriesPerfilTransversal() { return VisaoPonto("Series_PerfilTransversal", "PerfilTransversal"); }

QString VisaoSeriesUniaoChuvas()
{
    // The three queries must give the same columns in the same order for the UNION. It removes
    // equal rows, but since TipoReg differs from table to table, two tables with the same station
    // and dates still give two rows.
    return QStringLiteral("CREATE VIEW Series_Uniao_Chuvas AS SELECT a.Importado, a.EstacaoCodigo, "
                          "a.NivelConsistencia, a.Inicio, a.Fim, a.TipoReg, a.TotalDiario FROM (") +
           ConsultaPeriodo("Chuvas", {}, "13 AS TipoReg, 1 AS TotalDiario") + QStringLiteral(" UNION ") +
           ConsultaPeriodo("Chuvas2", {}, "14 AS TipoReg, 0 AS TotalDiario") + QStringLiteral(" UNION ") +
           ConsultaPeriodo("Chuvas24", {}, "15 AS TipoReg, 0 AS TotalDiario") + QStringLiteral(") AS a; ");
}

QString VisaoSeriesUniaoCotas()
{
    // For the table Cotas, TipoReg is the value of MediaDiaria itself: a group with MediaDiaria 1
    // gives TipoReg 1 and MediaDiaria 1. Rows from Cotas24 have the fixed 11 and 0. MediaDiaria is
    // passed as extra too, because a column shown next to Min and Max must be grouped.
    return QStringLiteral("CREATE VIEW Series_Uniao_Cotas AS SELECT a.Importado, a.EstacaoCodigo, "
                          "a.NivelConsistencia, a.Inicio, a.Fim, a.TipoReg, a.MediaDiaria FROM (") +
           ConsultaPeriodo("Cotas", "MediaDiaria", "MediaDiaria AS TipoReg, MediaDiaria") + QStringLiteral(" UNION ") +
           ConsultaPeriodo("Cotas24", {}, "11 AS TipoReg, 0 AS MediaDiaria") + QStringLiteral(") AS a; ");
}

QString VisaoEstacoes()
{
    QStringList saida{"RegistroID", "Importado", "Temporario", "Removido", "ImportadoRepetido"};
    // Walks the list the listing views use and sets the further columns in their places:
    // UltimaAtualizacao before Operando, and each name right after its code. The places are found
    // by name, so renaming one of these columns in ColunasEstacao makes its insertion disappear
    // without an error. The result has 5 + 65 + 4 + 2 = 76 columns.
    for (const QString &c : ColunasEstacao()) {
        if (c == QLatin1String("Operando"))
            saida << QStringLiteral("UltimaAtualizacao");
        saida << c;
        if (c == QLatin1String("RioCodigo"))
            saida << QStringLiteral("Rio.Nome AS NomeRio");
        else if (c == QLatin1String("EstadoCodigo"))
            saida << QStringLiteral("Estado.Sigla AS EstadoSigla");
        else if (c == QLatin1String("MunicipioCodigo"))
            saida << QStringLiteral("Municipio.Nome AS NomeMunicipio");
    }
    saida << QStringLiteral("Ent1.Sigla AS SiglaResp") << QStringLiteral("Ent2.Sigla AS SiglaOpe");
    // Here the station is the main table and not a joined one, hence four opening parentheses for
    // five joins. The conditions test the catalogues alone; the station's own flags come out as
    // columns and do not filter the rows.
    return QStringLiteral("CREATE VIEW vwEstacoes AS SELECT ") + Prefixadas(QStringLiteral("Estacao"), saida) +
           QStringLiteral(" FROM ((((Estacao LEFT JOIN Rio ON Estacao.RioCodigo = Rio.Codigo)"
                          " LEFT JOIN Municipio ON Estacao.MunicipioCodigo = Municipio.Codigo)"
                          " LEFT JOIN Estado ON Estacao.EstadoCodigo = Estado.Codigo)"
                          " LEFT JOIN Entidade AS Ent1 ON Estacao.ResponsavelCodigo = Ent1.Codigo)"
                          " LEFT JOIN Entidade AS Ent2 ON Estacao.OperadoraCodigo = Ent2.Codigo WHERE (") +
           CondicoesCatalogos() + QStringLiteral(");");
}

} // namespace MapTarvo

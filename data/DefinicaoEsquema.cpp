/*
 * Describes the whole database in memory: tables with their columns, keys and indexes, views as
 * SELECT text, and the first rows of a new database. DefinicaoEsquema builds the description once,
 * on first use, through construir, which runs the table functions, then visoes and linhasIniciais;
 * Tab is the builder that the table functions chain their calls on. The order counts: the list
 * indexes are added to tables already present, and the views read the column lists of finished
 * tables, where column order decides what a view shows. The lookups by name ignore letter case.
 * The functions at the end answer questions about the measurement search views with the same
 * helpers that built them, so both change together.
 */
#include "data/DefinicaoEsquema.h"

#include <array>
#include <initializer_list>

// ---------------------------------------------------------------------------
// Lookups

int TTabelaEsquema::IndiceColuna(const QString &nome) const
{
    // Gives the position in table order, or -1 when no column has the name. Letter case is
    // ignored, so "estacaocodigo" finds EstacaoCodigo.
    for (int i = 0; i < Colunas.size(); ++i)
        if (Colunas[i].Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TColunaEsquema *TTabelaEsquema::Coluna(const QString &nome) const
{
    // The pointer leads into the table's own column list, so it holds only while the table lives
    // and its columns are left unchanged. An unknown name gives nullptr.
    const int i = IndiceColuna(nome);
    return i < 0 ? nullptr : &Colunas[i];
}

QStringList TTabelaEsquema::NomesColunas() const
{
    // The names come out in table order. colunasEstacaoValida and the view builders depend on
    // that, since they cut or extend the list by position.
    QStringList nomes;
    for (const TColunaEsquema &c : Colunas)
        nomes << c.Nome;
    return nomes;
}

const TTabelaEsquema *TDefinicaoEsquema::Tabela(const QString &nome) const
{
    // Returns a pointer into the definition, or nullptr for an unknown name. The view builders
    // dereference the result at once, so a table they name must have been added before visoes
    // runs.
    for (const TTabelaEsquema &t : Tabelas)
        if (t.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const TVisaoEsquema *TDefinicaoEsquema::Visao(const QString &nome) const
{
    // Same contract as Tabela: first match whatever the letter case, nullptr when there is none.
    // ColunaPropriaBuscaMedicao uses that nullptr to tell a table that has no search view.
    for (const TVisaoEsquema &v : Visoes)
        if (v.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

namespace {

using Nomes = std::initializer_list<const char *>;
using T = TTipoColuna;

// Builds one table: columns are added in table order, several names of one type at a time.
class Tab {
public:
    // The table starts with a name alone; key and indexes exist only if the chain asks for them.
    // The index names are made from this name, so it has to be set before any index is added.
    explicit Tab(const char *nome) { t.Nome = QString::fromLatin1(nome); }

    // Appends the names in the order given, so the order of the chained calls is the column order
    // of the table. texto(50, {"Nome"}) arrives here as one Texto column of size 50; the types
    // without a length leave tamanho at 0.
    Tab &col(T tipo, Nomes nomes, int tamanho = 0)
    {
        for (const char *n : nomes)
            t.Colunas.append({QString::fromUtf8(n), tipo, tamanho});
        return *this;
    }
    // The same for names made at run time, such as the lists of numerados and comPrefixo, which
    // are QString and not literals.
    Tab &col(T tipo, const QStringList &nomes, int tamanho = 0)
    {
        for (const QString &n : nomes)
            t.Colunas.append({n, tipo, tamanho});
        return *this;
    }
    Tab &real(Nomes n) { return col(T::Real, n); }
    Tab &simples(Nomes n) { return col(T::Simples, n); }
    Tab &inteiro(Nomes n) { return col(T::Inteiro, n); }
    Tab &curto(Nomes n) { return col(T::Curto, n); }
    Tab &byte(Nomes n) { return col(T::Byte, n); }
    Tab &data(Nomes n) { return col(T::Data, n); }
    Tab &texto(int tamanho, Nomes n) { return col(T::Texto, n, tamanho); }
    Tab &longo(Nomes n) { return col(T::TextoLongo, n); }
    Tab &binario(Nomes n) { return col(T::Binario, n); }

    // RegistroID and the four area columns of every record table.
    Tab &comuns() { return real({"RegistroID"}).byte({"Importado", "Temporario", "Removido", "ImportadoRepetido"}); }
    // The common columns of a measurement table.
    Tab &medicao() { return comuns().inteiro({"EstacaoCodigo"}).byte({"NivelConsistencia"}); }
    // The first columns of a child table.
    Tab &filha() { return real({"RegistroID"}).byte({"Removido"}); }
    // Audit columns. RespAlt holds an account identifier: 16 bits everywhere
    // (a byte column would refuse the saves of accounts above 255).
    Tab &auditoria() { return data({"DataIns", "DataAlt"}).curto({"RespAlt"}); }

    // Sets a key of one column and replaces any earlier one. Tables that skip this call, such as
    // the child tables, have no primary key and may hold several rows with the same RegistroID.
    Tab &chave(const char *coluna)
    {
        t.ChavePrimaria = QStringList{QString::fromLatin1(coluna)};
        return *this;
    }
    // Adds an index whose name follows from its columns; it is not unique unless unico is passed.
    // Columns are not checked against the table here.
    Tab &indice(Nomes colunas, bool unico = false)
    {
        TIndiceEsquema i;
        for (const char *c : colunas)
            i.Colunas << QString::fromLatin1(c);
        // One column gives its own name: Codigo on Bacia becomes IDX_Bacia_Codigo. Several columns
        // give the fixed ending Series, so a second composite index on one table would repeat the
        // name; it has to be renamed, as tabelaEstacao does, or added through another path.
        i.Nome = QStringLiteral("IDX_%1_%2").arg(t.Nome, i.Colunas.size() == 1 ? i.Colunas.first() : QStringLiteral("Series"));
        i.Unico = unico;
        t.Indices.append(i);
        return *this;
    }
    // For an index whose name must not follow the rule of indice, here the unique one on the
    // account name.
    Tab &indiceNomeado(const QString &nome, const QStringList &colunas, bool unico)
    {
        t.Indices.append({nome, colunas, unico});
        return *this;
    }
    // Indexes every measurement table carries: the key, the station and the
    // composite one the series listings read (Removido, Importado, Temporario,
    // EstacaoCodigo, NivelConsistencia, Data and an optional last column).
    Tab &indicesMedicao(const char *serieExtra = nullptr, bool serie = true)
    {
        // Sets the primary key as well as the indexes. A measurement table that must go without a
        // key therefore cannot use this method and adds its indexes one by one, as QualAgua does.
        chave("RegistroID");
        indice({"EstacaoCodigo"});
        // Cotas24 and CurvaDescarga pass false and bring an index of their own: the first one on
        // Data alone, the second because it has no Data column to end this one with.
        if (serie) {
            // The columns run from the area flags through station and level to the date, the ones
            // the Series views filter, group and take the smallest and largest date of. serieExtra
            // follows the date: "MediaDiaria" for Cotas makes a seventh column.
            QStringList cols{"Removido", "Importado", "Temporario", "EstacaoCodigo", "NivelConsistencia", "Data"};
            if (serieExtra)
                cols << QString::fromLatin1(serieExtra);
            t.Indices.append({QStringLiteral("IDX_%1_Series").arg(t.Nome), cols, false});
        }
        return *this;
    }

    // The table being built. It is public because each chain ends in .t, which copies the finished
    // table into the list.
    TTabelaEsquema t;
};

// Both ends are included and numbers below ten get a leading zero: ("Cota", 1, 31, "Status") gives
// Cota01Status to Cota31Status, and ("Cota", 0, 23) gives the 24 names Cota00 to Cota23. With ate
// below de the list is empty.
QStringList numerados(const QString &prefixo, int de, int ate, const QString &sufixo = {})
{
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << prefixo + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + sufixo;
    return r;
}

// The eleven names feed two groups of station columns, the TipoEstacao flags and the Periodo
// dates. Changing an entry here renames three columns at once, and with them what the station
// views show.
const QStringList &tiposObservacaoEstacao()
{
    static const QStringList k{"Escala", "RegistradorNivel", "DescLiquida", "Sedimentos", "QualAgua", "Pluviometro",
                               "RegistradorChuva", "TanqueEvapo", "Climatologica", "Piezometria", "Telemetrica"};
    return k;
}

// The 31 endings shared by three groups of columns in Granulometria. The order is the column order
// in each group, and a new ending adds three columns to the table.
QStringList sufixosGranulometria()
{
    return {"15_9", "8_0", "4_0", "2_0", "1_0", "0_5", "0_25", "0_125", "0_0625", "Argila", "Silte", "Areia",
            "Pedregulho", "0_0_a_0_0156", "0_0157_a_0_02", "0_0201_a_0_0625", "0_0626_a_0_1250", "0_1251_a_0_25",
            "0_2501_a_0_5", "0_501_a_1_0", "1_0001_a_2_0", "2_0001_a_4_0", "4_0001_a_8_0", "8_0001_a_16_000",
            "D10", "D16", "D35", "D50", "D65", "D84", "D90"};
}

// Keeps the order of the endings: "MatFundo" with "D50" gives MatFundoD50.
QStringList comPrefixo(const QString &prefixo, const QStringList &sufixos)
{
    QStringList r;
    for (const QString &s : sufixos)
        r << prefixo + s;
    return r;
}

// ---------------------------------------------------------------------------
// Tables

void tabelasCatalogo(QList<TTabelaEsquema> &ts)
{
    // The catalogue tables share one shape: common columns, code and name, audit columns,
    // RegistroID as key and an ordinary index on Codigo. The index is not unique, so the database
    // accepts the same code more than once, for instance in two areas; the joins by code therefore
    // test the area flags as well.
    ts << Tab("Bacia").comuns().inteiro({"Codigo"}).texto(50, {"Nome"}).auditoria().chave("RegistroID").indice({"Codigo"}).t;
    ts << Tab("SubBacia").comuns().inteiro({"BaciaCodigo", "Codigo"}).texto(50, {"Nome"}).byte({"Jurisdicao"})
              .auditoria().chave("RegistroID").indice({"Codigo"}).t;
    ts << Tab("Rio").comuns().inteiro({"BaciaCodigo", "SubBaciaCodigo", "Codigo"}).texto(50, {"Nome"}).byte({"Jurisdicao"})
              .auditoria().chave("RegistroID").indice({"Codigo"}).t;
    ts << Tab("Estado").comuns().inteiro({"Codigo", "CodigoIBGE"}).texto(2, {"Sigla"}).texto(50, {"Nome"})
              .auditoria().chave("RegistroID").indice({"Codigo"}).t;
    ts << Tab("Municipio").comuns().inteiro({"EstadoCodigo", "Codigo", "CodigoIBGE"}).texto(50, {"Nome"})
              .auditoria().chave("RegistroID").indice({"Codigo"}).t;
    ts << Tab("Entidade").comuns().inteiro({"Codigo"}).texto(15, {"Sigla"}).texto(100, {"Nome"})
              .auditoria().chave("RegistroID").indice({"Codigo"}).t;
}

void tabelaEstacao(QList<TTabelaEsquema> &ts)
{
    // The position of a column matters here: whatever stands between BaciaCodigo and NumImagens is
    // taken into EstacaoValida, and from there into the search views. A column meant to stay out
    // of them belongs after NumImagens.
    Tab e("Estacao");
    e.comuns()
        .inteiro({"BaciaCodigo", "SubBaciaCodigo", "RioCodigo", "EstadoCodigo", "MunicipioCodigo", "ResponsavelCodigo"})
        .curto({"ResponsavelUnidade", "ResponsavelJurisdicao"})
        .inteiro({"OperadoraCodigo"})
        .curto({"OperadoraUnidade", "OperadoraSubUnidade"})
        .byte({"TipoEstacao"})
        .inteiro({"Codigo"})
        .texto(50, {"Nome"})
        .texto(15, {"CodigoAdicional"})
        .real({"Latitude", "Longitude", "Altitude", "AreaDrenagem"});
    // One flag per observation type, such as TipoEstacaoEscala. They follow the plain TipoEstacao
    // column, which is a separate one.
    for (const QString &k : tiposObservacaoEstacao())
        e.col(T::Byte, QStringList{QStringLiteral("TipoEstacao") + k});
    // Two dates per type, start before end: PeriodoEscalaInicio, PeriodoEscalaFim, then the next
    // type. Eleven types make 22 columns.
    for (const QString &k : tiposObservacaoEstacao())
        e.col(T::Data, QStringList{QStringLiteral("Periodo%1Inicio").arg(k), QStringLiteral("Periodo%1Fim").arg(k)});
    e.byte({"TipoRedeBasica", "TipoRedeEnergetica", "TipoRedeNavegacao", "TipoRedeCursoDagua", "TipoRedeEstrategica",
            "TipoRedeCaptacao", "TipoRedeSedimentos", "TipoRedeQualAgua", "TipoRedeClasseVazao"})
        .data({"UltimaAtualizacao"})
        .byte({"Operando"})
        .longo({"Descricao", "Historico"})
        .inteiro({"NumImagens"})
        .auditoria()
        .chave("RegistroID")
        .indice({"Codigo"})
        // The area columns and then the code: the series views join each
        // record to its valid station (area 0, not temporary, not removed)
        // by code, and with this index that join is one lookup on all four
        // columns whatever statistics the database has (an index on the area
        // alone made SQLite scan the valid stations for every record). The
        // catalogue codes the views join next make it cover a count.
        .indice({"Removido", "Importado", "Temporario", "Codigo", "RioCodigo", "EstadoCodigo", "MunicipioCodigo",
                 "ResponsavelCodigo", "OperadoraCodigo"});
    // indice has named this nine-column index IDX_Estacao_Series by its general rule; the name is
    // replaced here. It must stay right after the call that adds the index, because last() is
    // whichever index was added latest.
    e.t.Indices.last().Nome = QStringLiteral("IDX_Estacao_Area");
    ts << e.t;
}

void tabelasPlanoTrabalho(QList<TTabelaEsquema> &ts)
{
    // The plan keeps the sigla of the bodies and units beside their codes, as text of its own, so
    // a sigla changed in the catalogue does not reach the plans already stored.
    ts << Tab("PlanTrab").comuns().inteiro({"Ano", "ResponsavelCodigo"}).texto(15, {"ResponsavelSigla"})
              .curto({"ResponsavelUnidade"}).texto(50, {"ResponsavelUnidadeSigla"}).inteiro({"OperadoraCodigo"})
              .texto(15, {"OperadoraSigla"}).curto({"OperadoraUnidade"}).texto(50, {"OperadoraUnidadeSigla"})
              .auditoria().chave("RegistroID").indice({"Ano"}).t;
    // Rows hang on RegistroID through an ordinary index with no key, so a plan can have many
    // points. The visit months are twelve byte columns, MesVisita01 to MesVisita12.
    ts << Tab("PlanTrabPonto").filha().curto({"Roteiro"}).inteiro({"CodigoFLU", "CodigoPLU"})
              .texto(12, {"ColetaFLU", "ColetaPLU"})
              .curto({"NumVisitas", "NumNivelamentos", "NumMedLiquidas", "NumMedSolidas", "NumMedQualAgua",
                      "NumLevantSecaoMedicao", "NumLevantSecaoEscala"})
              .simples({"MedExtrasMenorQue", "MedExtrasMaiorQue"})
              .col(T::Byte, numerados("MesVisita", 1, 12))
              .texto(255, {"Observacoes"}).auditoria().indice({"RegistroID"}).t;
}

void tabelasImagem(QList<TTabelaEsquema> &ts)
{
    // The key is ImagemID, which has its own counter in Identificadores. RegistroID is merely
    // indexed, so one record may own several pictures.
    ts << Tab("Imagem").real({"ImagemID", "RegistroID"}).byte({"Removido", "TipoRegistro"}).texto(100, {"Nome"})
              .byte({"TipoImagem"}).binario({"Bits"}).chave("ImagemID").indice({"RegistroID"}).t;
    // Tipoimagem: the picture file kind (1 BMP .. 7 PNG) that the sheet picture storage writes.
    ts << Tab("fichaimagem").filha().real({"fichadescritivacodigo"}).texto(1, {"tipoimagemcodigo"})
              .texto(100, {"nomeresponsavel"}).data({"data"}).binario({"imagem"}).texto(200, {"descricao"})
              .auditoria().byte({"Tipoimagem"}).indice({"RegistroID"}).indice({"fichadescritivacodigo"}).t;
}

void tabelaUsuario(QList<TTabelaEsquema> &ts)
{
    // Has neither the area columns nor the audit columns of the other tables, so condicaoCatalogo
    // cannot be applied to it. The key is drawn from a separate counter, UsuarioID in
    // Identificadores.
    Tab u("Usuario");
    u.real({"UsuarioID"}).byte({"TipoUsuario"})
        .texto(100, {"Nome", "Empresa", "Departamento", "Telefone", "Email"})
        .texto(64, {"Conta", "Senha"})
        .chave("UsuarioID");
    // One account per name, whatever the letter case (the login finds accounts that way).
    u.indiceNomeado(QStringLiteral("IDX_Usuario_Conta"), {QStringLiteral("Conta")}, true);
    ts << u.t;
}

void tabelasSeriesDiarias(QList<TTabelaEsquema> &ts)
{
    // One row holds 31 values and then their 31 status bytes: Cota01 to Cota31 come first,
    // Cota01Status to Cota31Status after them, not in pairs. MediaDiaria closes the series index
    // because Series_Cotas groups by it.
    Tab cotas("Cotas");
    cotas.medicao().data({"Data", "Hora"}).byte({"MediaDiaria", "TipoMedicaoCotas"})
        .simples({"Maxima", "Minima", "Media"}).byte({"DiaMaxima", "DiaMinima", "MaximaStatus", "MinimaStatus", "MediaStatus"})
        .simples({"MediaAnual"}).byte({"MediaAnualStatus"})
        .col(T::Simples, numerados("Cota", 1, 31)).col(T::Byte, numerados("Cota", 1, 31, "Status"))
        .auditoria().indicesMedicao("MediaDiaria");
    ts << cotas.t;

    // Shaped like Cotas, with MetodoObtencaoVazoes in the place of TipoMedicaoCotas. indicesListas
    // names these columns literally, so a renamed one must be changed there too.
    Tab vazoes("Vazoes");
    vazoes.medicao().data({"Data", "Hora"}).byte({"MediaDiaria", "MetodoObtencaoVazoes"})
        .simples({"Maxima", "Minima", "Media"}).byte({"DiaMaxima", "DiaMinima", "MaximaStatus", "MinimaStatus", "MediaStatus"})
        .simples({"MediaAnual"}).byte({"MediaAnualStatus"})
        .col(T::Simples, numerados("Vazao", 1, 31)).col(T::Byte, numerados("Vazao", 1, 31, "Status"))
        .auditoria().indicesMedicao("MediaDiaria");
    ts << vazoes.t;

    // No Hora and no MediaDiaria, unlike Cotas and Vazoes; the series index therefore ends at
    // Data, and Series_Chuvas groups by the three common columns alone.
    ts << Tab("Chuvas").medicao().data({"Data"}).byte({"TipoMedicaoChuvas"}).simples({"Maxima", "Total"})
              .byte({"DiaMaxima", "NumDiasDeChuva", "MaximaStatus", "TotalStatus", "NumDiasDeChuvaStatus"})
              .simples({"TotalAnual"}).byte({"TotalAnualStatus"})
              .col(T::Simples, numerados("Chuva", 1, 31)).col(T::Byte, numerados("Chuva", 1, 31, "Status"))
              .auditoria().indicesMedicao().t;

    // Several climate parameters share this table, told apart by ParametroClima. The column ends
    // the series index and belongs to the grouping of Series_Clima, without which the periods of
    // different parameters would run together.
    ts << Tab("Clima").medicao().data({"Data", "Hora"}).byte({"ParametroClima"})
              .simples({"Maxima", "Minima", "Media", "Total"})
              .byte({"DiaMaxima", "DiaMinima", "NumDiasDeChuva", "MaximaStatus", "MinimaStatus", "MediaStatus",
                     "TotalStatus", "NumDiasDeChuvaStatus"})
              .col(T::Simples, numerados("Clima", 1, 31)).col(T::Byte, numerados("Clima", 1, 31, "Status"))
              .auditoria().indicesMedicao("ParametroClima").t;
}

void tabelasSeriesHorarias(QList<TTabelaEsquema> &ts)
{
    // The hours count from 0: Cota00 to Cota23. The series index is switched off and an index on
    // Data alone takes its place; indicesListas later adds the one for the list.
    ts << Tab("Cotas24").medicao().data({"Data"}).byte({"TipoMedicaoCotas"}).simples({"Maxima", "Minima", "Media"})
              .byte({"HoraMaxima", "HoraMinima", "MaximaStatus", "MinimaStatus", "MediaStatus"})
              .col(T::Simples, numerados("Cota", 0, 23)).col(T::Byte, numerados("Cota", 0, 23, "Status"))
              .auditoria().indicesMedicao(nullptr, false).indice({"Data"}).t;

    // Here the values count from 1, Vazao01 to Vazao24, while Cotas24 and Chuvas24 count from 0 to
    // 23. Code that turns an hour into a column name cannot share one rule for the three tables.
    // HoraMinima is also a wider type than HoraMaxima.
    ts << Tab("Vazoes24").medicao().data({"Data", "Hora"}).byte({"MediaDiaria", "MetodoObtencaoVazoes"})
              .simples({"Maxima", "Minima", "Media"}).byte({"HoraMaxima"}).inteiro({"HoraMinima"})
              .byte({"DiaMinima", "MaximaStatus", "MinimaStatus", "MediaStatus"})
              .simples({"MediaAnual"}).byte({"MediaAnualStatus"})
              .col(T::Simples, numerados("Vazao", 1, 24)).col(T::Byte, numerados("Vazao", 1, 24, "Status"))
              .auditoria().indicesMedicao("MediaDiaria").t;

    // Numbered 0 to 23 like Cotas24, but with the full set of measurement indexes, series index
    // included.
    ts << Tab("Chuvas24").medicao().data({"Data"}).byte({"TipoMedicaoChuvas"}).simples({"Maxima", "Total"})
              .byte({"HoraMaxima", "MaximaStatus", "TotalStatus"})
              .col(T::Simples, numerados("Chuva", 0, 23)).col(T::Byte, numerados("Chuva", 0, 23, "Status"))
              .auditoria().indicesMedicao().t;
}

void tabelaChuvas2(QList<TTabelaEsquema> &ts)
{
    // Two sets of daily values, matching Hora1 and Hora2. The set number stands at the very end,
    // after Status: Chuva01_1 goes with Chuva01Status_1. excluidasBusca recognises the status
    // columns by these exact endings.
    ts << Tab("Chuvas2").medicao().data({"Data", "Hora1", "Hora2"}).byte({"TipoMedicaoChuvas"})
              .simples({"Maxima", "Total"})
              .byte({"DiaMaxima", "NumDiasDeChuva", "MaximaStatus", "TotalStatus", "NumDiasDeChuvaStatus"})
              .simples({"TotalAnual"}).byte({"TotalAnualStatus"})
              .col(T::Simples, numerados("Chuva", 1, 31, "_1")).col(T::Byte, numerados("Chuva", 1, 31, "Status_1"))
              .col(T::Simples, numerados("Chuva", 1, 31, "_2")).col(T::Byte, numerados("Chuva", 1, 31, "Status_2"))
              .auditoria().indicesMedicao().t;
}

void tabelasQualidadeAgua(QList<TTabelaEsquema> &ts)
{
    // Parameters are known by number, counted from 1, so number n is p[n - 1]. The two lists below
    // use each number from 1 to 147 once, 134 before the audit columns and 13 after them; a number
    // left out would leave its parameter without a column, and a repeated one would define a
    // column twice.
    const QStringList &p = ColunasParametrosQualAgua();
    // Layout of the parameter columns in the table (numbers of the parameters).
    static const int antes[] = {
        22,  21,  18,  51,  24,  50,  59,  57,  9,   7,   17,  91,  89,  92,  20,  87,  88,  19,  85,  86,  90,  56,  26,
        27,  28,  3,   93,  94,  64,  65,  42,  15,  31,  14,  13,  74,  48,  49,  30,  32,  38,  40,  45,  54,  52,  71,
        72,  73,  97,  67,  47,  46,  139, 33,  34,  37,  43,  60,  69,  80,  82,  95,  96,  106, 107, 98,  99,  130, 133,
        135, 132, 102, 104, 111, 113, 116, 120, 119, 121, 124, 125, 128, 117, 109, 134, 114, 123, 126, 129, 110, 103, 101,
        100, 108, 122, 118, 131, 112, 105, 115, 61,  146, 140, 138, 145, 143, 136, 141, 4,   77,  1,   2,   66,  16,  53,
        127, 75,  84,  70,  83,  79,  39,  63,  8,   12,  35,  25,  76,  144, 23,  142, 147, 137, 68};
    // The parameters that stand after the audit columns. The first, 5, is
    // ColiformesTermotolerantes.
    static const int depois[] = {5, 10, 29, 36, 41, 44, 6, 55, 58, 62, 11, 78, 81};

    Tab q("QualAgua");
    q.medicao().data({"Data", "Hora"}).inteiro({"NumMedicao"}).byte({"PosHorizColeta", "PosVertColeta", "Choveu"})
        .simples({"Profundidade"});
    // The first number, 22, gives p[21], which is TempAr; 21 then gives TempAmostra and 18 gives
    // pH.
    for (int n : antes)
        q.col(T::Simples, QStringList{p[n - 1]});
    // Written out instead of calling auditoria, because this table has DataAlt before DataIns.
    q.data({"DataAlt", "DataIns"}).curto({"RespAlt"});
    for (int n : depois)
        q.col(T::Simples, QStringList{p[n - 1]});
    // No primary key: the sample is found by an ordinary index on its identifier.
    q.indice({"RegistroID"}).indice({"EstacaoCodigo"});
    // Added by hand because indicesMedicao would also set a primary key. The name and the columns
    // are the ones that method would give.
    q.t.Indices.append({QStringLiteral("IDX_QualAgua_Series"),
                        {"Removido", "Importado", "Temporario", "EstacaoCodigo", "NivelConsistencia", "Data"}, false});
    ts << q.t;

    // The status bytes live in a table of their own, linked by RegistroID, and are named by number
    // and not by parameter: QualAgua001Status to QualAgua147Status.
    Tab s("QualAguaStatus");
    s.filha();
    // The upper limit has to match the number of names in ColunasParametrosQualAgua; adding a
    // parameter there calls for one more column here.
    for (int i = 1; i <= 147; ++i) {
        s.col(T::Byte, QStringList{QStringLiteral("QualAgua%1Status").arg(i, 3, 10, QLatin1Char('0'))});
        // The audit columns stand in the middle of the table: after QualAgua137Status and before
        // QualAgua138Status.
        if (i == 137)
            s.auditoria();
    }
    s.indice({"RegistroID"});
    ts << s.t;
}

void tabelasResumoSedimentos(QList<TTabelaEsquema> &ts)
{
    // Tecnico and MedidorVazao come after the audit columns. The search view keeps them at its end
    // as well: excluidasBusca takes them out of the regular run and visaoBuscaMedicao appends them
    // last.
    ts << Tab("ResumoDescarga").medicao().data({"Data", "Hora"}).inteiro({"NumMedicao"})
              .simples({"Cota", "Vazao", "AreaMolhada", "Largura", "VelMedia", "Profundidade"})
              .auditoria().texto(255, {"Tecnico"}).inteiro({"MedidorVazao"}).indicesMedicao().t;
    // Carries two sets of date, time and number: Data, Hora and NumMedicao, which the indexes and
    // views use, and DataLiq, HoraLiq and NumMedicaoLiq beside them.
    ts << Tab("Sedimentos").medicao().data({"Data", "Hora"}).inteiro({"NumMedicao"}).data({"DataLiq", "HoraLiq"})
              .inteiro({"NumMedicaoLiq"}).simples({"Cota", "Vazao", "AreaMolhada", "Largura", "VelMedia"})
              .real({"ConcentracaoMatSuspensao"}).simples({"CotaDeMedicao", "TemperaturaDaAgua"})
              .real({"ConcentracaoDaAmostraExtra", "CondutividadeEletrica"}).longo({"Observacoes"})
              .auditoria().indicesMedicao().t;
}

void tabelasCurvaPerfil(QList<TTabelaEsquema> &ts)
{
    // A curve is dated by a validity period and has no Data column, so the usual series index
    // cannot be built and its counterpart below ends with PeriodoValidadeInicio. For the same
    // reason visaoSeries cannot serve this table and visoes writes its series view out.
    Tab c("CurvaDescarga");
    c.medicao().data({"PeriodoValidadeInicio", "PeriodoValidadeFim"}).simples({"CotaMaxima", "CotaMinima"})
        .byte({"TipoCurva"}).texto(5, {"NumeroCurva"}).byte({"TipoEquacao"})
        .real({"CoefA", "CoefH0", "CoefN", "CoefA0", "CoefA1", "CoefA2", "CoefA3"}).simples({"TabelaPassoCota"})
        .auditoria().indicesMedicao(nullptr, false);
    c.t.Indices.append({QStringLiteral("IDX_CurvaDescarga_Series"),
                        {"Removido", "Importado", "Temporario", "EstacaoCodigo", "NivelConsistencia", "PeriodoValidadeInicio"},
                        false});
    ts << c.t;
    // The points of a curve's table. The RegistroID index is ordinary, so one identifier can stand
    // on many rows, and nothing in the table fixes their order.
    ts << Tab("CurvaDescargaTabelaVazao").filha().simples({"Vazao"}).real({"Cota"}).auditoria().indice({"RegistroID"}).t;

    ts << Tab("PerfilTransversal").medicao().data({"Data", "Hora"}).inteiro({"NumLevantamento"}).byte({"TipoSecao"})
              .inteiro({"NumVerticais"})
              .simples({"DistanciaPIPF", "EixoXDistMaxima", "EixoXDistMinima", "EixoYCotaMaxima", "EixoYCotaMinima",
                        "ElmGeomPassoCota"})
              .longo({"Observacoes"}).auditoria().indicesMedicao().t;
    // Verticals of a profile, again many rows per RegistroID. The profile row has its own
    // NumVerticais, which the database does not tie to the number of rows here.
    ts << Tab("PerfilTransversalVert").filha().simples({"Distancia", "Cota"}).auditoria().indice({"RegistroID"}).t;
}

void tabelaGranulometria(QList<TTabelaEsquema> &ts)
{
    // The same 31 endings go under MatFundo, MatArraste and MatSusp, which makes 93 columns. The
    // nine columns written out between the first two groups also start with MatArraste but are not
    // part of the series of endings.
    const QStringList suf = sufixosGranulometria();
    ts << Tab("Granulometria").medicao().data({"Data", "HoraInicial", "HoraFinal"}).simples({"Cota", "Largura"})
              .byte({"TipoAmostra"}).texto(50, {"TipoColeta", "TipoEquip"}).simples({"ProfTotal"})
              .inteiro({"OrdemColeta"}).simples({"DistPTOInicial"}).byte({"ChuvaUlt48"})
              .col(T::Simples, comPrefixo("MatFundo", suf))
              .simples({"MatArrasteVazao", "MatArrasteLargRio", "MatArrasteLargEquip", "MatArrastePesoMat",
                        "MatArrasteVelMedia", "MatArrasteTempAgua", "MatArrasteTempAr", "MatArrasteTempoColeta",
                        "MatArrasteArraste"})
              .col(T::Simples, comPrefixo("MatArraste", suf))
              .col(T::Simples, comPrefixo("MatSusp", suf))
              .auditoria().indicesMedicao().t;
}

void tabelasMedicaoDescarga(QList<TTabelaEsquema> &ts)
{
    // Holds the heading of the measurement; the single passes are rows of MedDescADCPMedicao. Only
    // this table gets the measurement columns, the indexes on them and a search view.
    ts << Tab("MedDescADCP").medicao().data({"Data"}).inteiro({"SecaoMedicao", "SecaoRegua", "NumMedicoes"})
              .auditoria().indicesMedicao().t;
    ts << Tab("MedDescADCPMedicao").filha().inteiro({"Num"}).data({"HoraInicio", "HoraFim"})
              .texto(255, {"ArqDados", "ArqConf"})
              .simples({"EnsembleInicio", "EnsembleFim", "MargensInicio", "MargensFim", "Nivel1", "Nivel2", "QT", "AQ",
                        "QM", "Q", "Qmedia", "Area", "Larg", "Prof", "VelMedia", "M", "DesvPad", "CV"})
              .longo({"Obs"}).auditoria().indice({"RegistroID"}).t;
    ts << Tab("MedDescMolinete").medicao().data({"Data", "HoraInicial", "HoraFinal"}).inteiro({"SM"})
              .simples({"CotaInicial", "CotaFinal", "Delta", "Lastro"}).byte({"MargemInicial", "TipoMedicao"})
              .texto(255, {"Equipe"}).inteiro({"NumVerticais"})
              .simples({"PrimDist", "Variacao", "TempoConst", "PINA", "NAPF"}).byte({"MetodoCalc"})
              .simples({"LimiteInf", "LimiteSup", "a1", "b1", "a2", "b2", "a3", "b3"}).texto(255, {"InfoMolinete"})
              .simples({"RotToque"}).texto(255, {"Aferido"}).auditoria().indicesMedicao().t;
    // A row has room for six points, as the pairs Toque1 and Tempo1 to Toque6 and Tempo6. More
    // points on a vertical would need new columns, whatever NumPontos says.
    ts << Tab("MedDescMolineteVert").filha().inteiro({"Num"})
              .simples({"DistAc", "LeitHodFundo", "Arrasto", "ProfReal"}).inteiro({"NumPontos"})
              .simples({"Toque1", "Tempo1", "Toque2", "Tempo2", "Toque3", "Tempo3", "Toque4", "Tempo4", "Toque5",
                        "Tempo5", "Toque6", "Tempo6"})
              .auditoria().indice({"RegistroID"}).t;
}

void tabelasCatalogoEquipamentos(QList<TTabelaEsquema> &ts)
{
    // The name of an acquisition method holds 100 characters, as the data dictionary lets the user type.
    // These catalogues have no primary key: an ordinary index serves the lookups by identifier.
    ts << Tab("MetodoObtencao").comuns().inteiro({"Codigo"}).texto(100, {"Nome"}).auditoria()
              .indice({"RegistroID"}).indice({"Codigo"}).t;
    // A model points to its make through MarcaCodigo. vwficha_equipamento does not follow that
    // link: it reads the make from the equipment row itself.
    ts << Tab("modeloequipamento").comuns().inteiro({"Codigo"}).texto(100, {"Nome"}).inteiro({"MarcaCodigo"})
              .auditoria().indice({"RegistroID"}).indice({"Codigo"}).t;
    ts << Tab("tipomonitoramento").comuns().inteiro({"Codigo"}).texto(100, {"Nome"}).texto(20, {"Sigla"})
              .auditoria().indice({"RegistroID"}).indice({"Codigo"}).t;
    // Three catalogues of the same shape. Tab copies the name, so the literal is not needed after
    // the call.
    for (const char *nome : {"TipoFormaTransmissao", "TipoMarca", "TipoEquipamento"})
        ts << Tab(nome).comuns().inteiro({"Codigo"}).texto(100, {"Nome"}).auditoria().indice({"RegistroID"})
                  .indice({"Codigo"}).t;
}

// CodigoCPF is a real because a number of eleven digits can reach 99,999,999,999, more than 32
// bits hold, while a double keeps whole numbers of that size exactly. Its index is not unique, so
// the same CPF may appear in several rows.
void tabelaObservador(QList<TTabelaEsquema> &ts)
{
    // Observacao holds the 300 characters the data dictionary allows.
    ts << Tab("Observador").comuns().real({"CodigoCPF"}).texto(100, {"Nome"}).data({"dtnascimento"})
              .texto(100, {"apelido", "leiturista"}).texto(1, {"leituristaObservador"})
              .data({"InicioLeitura", "FimLeitura"}).texto(8, {"cep"}).texto(200, {"endereco"}).texto(100, {"bairro"})
              .inteiro({"estadocodigo", "municipiocodigo"}).real({"distanciaestacao"})
              .texto(11, {"telcelular", "telresidencial", "telcomercial"}).real({"Latitude", "Longitude", "Altitude"})
              .byte({"instrucaoCodigo", "MetodoPlanimetricoCodigo", "MetodoAltimetricoCodigo"})
              .texto(300, {"Observacao"}).auditoria().indice({"RegistroID"}).indice({"CodigoCPF"}).t;
}

void tabelasFichaDescritiva(QList<TTabelaEsquema> &ts)
{
    // The main table of the descriptive sheet. vwfichadescritiva lists all of its columns and
    // looks for some of them by exact letter case, so a change from baciaCodigo to BaciaCodigo
    // would silently drop the name column that follows it.
    Tab f("fichadescritiva");
    f.comuns().data({"dataficha"}).inteiro({"estacaocodigo"}).texto(1, {"novaestacao"}).texto(100, {"estacaonome"})
        .byte({"roteiro"}).texto(1, {"tipoestacao"}).texto(20, {"codigoadicional"})
        .inteiro({"cursodaguacodigo", "baciaCodigo", "subbaciaCodigo", "estadoCodigo", "municipioCodigo",
                  "responsavelCodigo", "operadoraCodigo"})
        .texto(150, {"nomerio"}).inteiro({"estacaoareadrenagem"}).real({"latitude", "longitude"})
        .inteiro({"altitude"}).byte({"MetodoPlanimetricoCodigo", "MetodoAltimetricoCodigo"})
        .longo({"localizacao", "acessabilidade", "infraestrutura", "potomografia"})
        // The observer's CPF has up to 11 digits: a real, as in table Observador.
        .real({"observadorCodigo"})
        .texto(1, {"secaoregua"}).inteiro({"nlance"}).texto(100, {"lanceinstalado"}).texto(1, {"margem"})
        .inteiro({"amplitute"}).longo({"descricaolance"})
        .inteiro({"transbordamentomargemdireita", "transbordamentomargemesquerda"})
        .texto(1, {"referencianivel", "secaomedicaostatus", "secaocontrolestatus"});
    // Each letter gives four columns, three codes or distances and then a long description:
    // hidraulicoBControleCodigo, hidraulicoBDistanciaRegua, hidraulicoBLocalizacaoCodigo,
    // hidraulicoBDescricao. The three letters make twelve.
    for (const char *n : {"B", "M", "A"})
        f.col(T::Inteiro, QStringList{QStringLiteral("hidraulico%1ControleCodigo").arg(n),
                                      QStringLiteral("hidraulico%1DistanciaRegua").arg(n),
                                      QStringLiteral("hidraulico%1LocalizacaoCodigo").arg(n)})
            .col(T::TextoLongo, QStringList{QStringLiteral("hidraulico%1Descricao").arg(n)});
    f.auditoria().indice({"RegistroID"}).indice({"estacaocodigo"}); // no primary key, as the other sheet tables
    ts << f.t;

    // The tables that belong to a sheet carry two identifiers, RegistroID and
    // fichadescritivacodigo, and index both: the second finds the rows of a sheet, the first a row
    // by itself.
    ts << Tab("fichamonitoramento").filha().real({"fichadescritivacodigo"}).inteiro({"responsavelCodigo"})
              .data({"dataativacao", "datadesativacao"})
              .inteiro({"tipomonitoramentoCodigo", "metodoobtencaoCodigo", "formatransmissaoCodigo"})
              .real({"latitude", "longitude"}).inteiro({"altitude", "MetodoPlanimetricoCodigo", "MetodoAltimetricoCodigo"})
              .auditoria().indice({"RegistroID"}).indice({"fichadescritivacodigo"}).t;
    // Equipment is tied to the sheet and also to a monitoring row through
    // FichaMonitoramentoCodigo, so it can be listed by either; each link has its index.
    ts << Tab("fichaequipamento").filha().real({"fichadescritivacodigo", "FichaMonitoramentoCodigo"})
              .inteiro({"tipoequipamentoCodigo", "TipoMarcaCodigo", "TipoModeloCodigo"}).real({"nserie", "npatrimonio"})
              .data({"dataativacao", "datadesativacao"}).auditoria().indice({"RegistroID"})
              .indice({"fichadescritivacodigo"}).indice({"FichaMonitoramentoCodigo"}).t;
    ts << Tab("fichareferencianivel").filha().real({"fichadescritivacodigo"}).inteiro({"rn", "cota"})
              .texto(1, {"estabilidade"}).inteiro({"altitude", "MetodoAltimetricoCodigo"}).texto(200, {"descricao"})
              .longo({"observacao"}).auditoria().indice({"RegistroID"}).indice({"fichadescritivacodigo"}).t;
    ts << Tab("fichasecaomedicao").filha().real({"fichadescritivacodigo"})
              .inteiro({"distanciasecaoregua", "localizacaoCodigo", "tipotravessiapredominanteCodigo", "distanciaPIPF",
                        "naturezaleitoCodigo", "processomedicaoCodigo", "regimeCodigo", "ConformacaoCodigo", "Fundo",
                        "MargemDNaturezaCodigo", "MargemDVegetacaoCodigo", "MargemDInclinacaoCodigo",
                        "MargemENaturezaCodigo", "MargemEVegetacaoCodigo", "MargemEInclinacaoCodigo"})
              .longo({"Observacao"}).auditoria().indice({"RegistroID"}).indice({"fichadescritivacodigo"}).t;
}

void tabelasAvulsas(QList<TTabelaEsquema> &ts)
{
    // Holds the identifier counters in one row, which linhasIniciais supplies. There is no key or
    // index, and nothing here stops a second row from being added.
    ts << Tab("Identificadores").real({"RegistroID", "UsuarioID", "ImagemID"}).t;
    ts << Tab("Versao").texto(50, {"Versao"}).longo({"Modificacoes"}).t;
    // A full measurement table in spite of its place in this function: visoes lists it among the
    // measurements and builds a search view and a series view on it, so it must exist before
    // visoes runs.
    ts << Tab("MedDescSol").medicao().data({"Data", "HoraInicial", "HoraFinal"}).inteiro({"SM"}).simples({"Cota"})
              .byte({"ChuvaUlt48", "NatAmostra"}).inteiro({"IdentificPTO"}).byte({"InicioCol", "TipoAmostra"})
              .inteiro({"DistBicoFundo"}).texto(50, {"TipoEquip"}).inteiro({"DiamBocal"})
              .byte({"MetodoCol", "AnaliseLab"}).real({"SolDissMedios"}).texto(50, {"Lab"})
              .simples({"TempAgua", "TempAr"}).real({"CondEletrica", "ConcAmostraExtra"}).data({"DataLiq", "HoraLiq"})
              .inteiro({"NumAmostras"}).real({"ConcMedia"}).auditoria().indicesMedicao().t;
    ts << Tab("MedDescSolAmostra").filha().inteiro({"Num"}).simples({"Duracao", "DistPI", "ProfCol", "ConcSolSusp"})
              .auditoria().indice({"RegistroID"}).t;
    ts << Tab("RioEstado0101").filha().inteiro({"EstadoCodigo"}).t;
    ts << Tab("Temp").inteiro({"idTemp", "idEstacao"}).texto(255, {"data"}).real({"cota"}).t;
    ts << Tab("TEMP2").inteiro({"EstacaoCodigo", "mes", "ano"}).real({"Media"}).t;
    ts << Tab("TEMP3").inteiro({"EstacaoCodigo", "mes", "ano"}).real({"Media"}).t;
}

// ---------------------------------------------------------------------------
// Views

// Station columns from BaciaCodigo to NumImagens.
QStringList colunasEstacaoValida(const TDefinicaoEsquema &d)
{
    // Cuts the station's columns by position, both ends included. RegistroID and the four area
    // columns take positions 0 to 4, BaciaCodigo is 5 and NumImagens 70, so mid(5, 66) returns 66
    // names and leaves out the audit columns. Both end names are searched with exact letter case.
    const QStringList todas = d.Tabela(QStringLiteral("Estacao"))->NomesColunas();
    const int de = todas.indexOf(QStringLiteral("BaciaCodigo"));
    const int ate = todas.indexOf(QStringLiteral("NumImagens"));
    return todas.mid(de, ate - de + 1);
}

// The catalogue row joined by code is permanent and valid: the condition
// stands in the outer join's own ON, so a record whose code has no such row
// is kept with the name empty (in the WHERE clause it would drop the record).
QString condicaoCatalogo(const QString &apelido,
                         std::initializer_list<const char *> colunas = {"Importado", "Temporario", "Removido",
                                                                       "ImportadoRepetido"})
{
    // COALESCE lets a flag that is null count as 0. For the alias R the text reads
    // COALESCE(R.Importado, 0) = 0 AND COALESCE(R.Temporario, 0) = 0 and so on. A caller can pass
    // fewer columns to relax the test.
    QStringList termos;
    for (const char *c : colunas)
        termos << QStringLiteral("COALESCE(%1.%2, 0) = 0").arg(apelido, QLatin1String(c));
    return termos.join(QStringLiteral(" AND "));
}

// The catalogues a station's row is joined to by code, in the views that show
// a station: table, alias, the station's column.
struct TJuncaoCatalogo {
    const char *tabela;
    const char *apelido;
    const char *coluna;
};
// The aliases are also written into the column lists of the views, as in R.Nome or ES.Sigla, so
// they cannot be changed here alone. Entidade appears twice, once for the responsible body and
// once for the operator, and needs two aliases to be joined twice.
constexpr TJuncaoCatalogo JUNCOES_CATALOGOS[] = {{"Rio", "R", "RioCodigo"},
                                                 {"Estado", "ES", "EstadoCodigo"},
                                                 {"Municipio", "MU", "MunicipioCodigo"},
                                                 {"Entidade", "ER", "ResponsavelCodigo"},
                                                 {"Entidade", "EO", "OperadoraCodigo"}};

QString juncoesEstacao(const QString &e)
{
    // Each join starts with a blank, so the text can be put straight after the FROM part. For e =
    // "E" it begins LEFT JOIN Rio R ON E.RioCodigo = R.Codigo AND, followed by the area test. All
    // the arguments go in one arg call, so text already inserted is not searched for place marks
    // again.
    QString s;
    for (const TJuncaoCatalogo &j : JUNCOES_CATALOGOS)
        s += QStringLiteral(" LEFT JOIN %1 %2 ON %3.%4 = %2.Codigo AND %5")
                 .arg(QLatin1String(j.tabela), QLatin1String(j.apelido), e, QLatin1String(j.coluna),
                      condicaoCatalogo(QLatin1String(j.apelido)));
    return s;
}

TVisaoEsquema visaoEstacoes(const TDefinicaoEsquema &d)
{
    // Lists the station's columns from RegistroID, area flags included, and puts each catalogue
    // name right after the code it belongs to. The view does not filter by area; whoever reads it
    // chooses the area through those flags.
    QStringList cols;
    const QStringList todas = d.Tabela(QStringLiteral("Estacao"))->NomesColunas();
    for (const QString &c : todas) {
        cols << QStringLiteral("E.") + c;
        if (c == QLatin1String("RioCodigo"))
            cols << QStringLiteral("R.Nome AS NomeRio");
        else if (c == QLatin1String("EstadoCodigo"))
            cols << QStringLiteral("ES.Sigla AS EstadoSigla");
        else if (c == QLatin1String("MunicipioCodigo"))
            cols << QStringLiteral("MU.Nome AS NomeMunicipio");
        // The test comes after the column was added, so NumImagens is the last station column in
        // the view and the audit columns behind it stay out.
        if (c == QLatin1String("NumImagens"))
            break;
    }
    cols << QStringLiteral("ER.Sigla AS SiglaResp") << QStringLiteral("EO.Sigla AS SiglaOpe");
    return {QStringLiteral("vwEstacoes"), QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                              QStringLiteral(" FROM Estacao E") + juncoesEstacao(QStringLiteral("E"))};
}

// Columns of a measurement table that its search view leaves out (besides DataIns, DataAlt, RespAlt).
QStringList excluidasBusca(const TTabelaEsquema &t)
{
    QStringList fora;
    // Collects the status columns of numbered values: the character just before the ending must be
    // a digit. Cota01Status passes, MaximaStatus does not because an "a" precedes the ending; such
    // summary columns are therefore named one by one in the branches below.
    auto status = [&](const QString &sufixo = QStringLiteral("Status")) {
        for (const TColunaEsquema &c : t.Colunas)
            if (c.Nome.endsWith(sufixo) && c.Nome.size() > 6 && c.Nome[c.Nome.size() - sufixo.size() - 1].isDigit())
                fora << c.Nome;
    };
    // The names are compared with exact letter case. A table without a branch, such as Vazoes or
    // Sedimentos, gives an empty list, and its view shows all of its columns apart from the audit
    // ones.
    const QString n = t.Nome;
    if (n == QLatin1String("Cotas")) {
        status();
        fora << "MaximaStatus" << "MinimaStatus" << "MediaStatus" << "MediaAnual" << "MediaAnualStatus";
    } else if (n == QLatin1String("Cotas24")) {
        status();
        fora << "MaximaStatus" << "MinimaStatus" << "MediaStatus";
    } else if (n == QLatin1String("Vazoes24")) {
        status();
        fora << "DiaMinima" << "MaximaStatus" << "MinimaStatus" << "MediaStatus" << "MediaAnual" << "MediaAnualStatus";
    } else if (n == QLatin1String("Chuvas")) {
        status();
        fora << "MaximaStatus" << "TotalStatus" << "NumDiasDeChuvaStatus" << "TotalAnual" << "TotalAnualStatus";
    } else if (n == QLatin1String("Chuvas2")) {
        // The two sets end in different texts, and neither ends in plain Status, so each needs its
        // own pass.
        status(QStringLiteral("Status_1"));
        status(QStringLiteral("Status_2"));
        fora << "MaximaStatus" << "TotalStatus" << "NumDiasDeChuvaStatus" << "TotalAnual" << "TotalAnualStatus";
    } else if (n == QLatin1String("Chuvas24")) {
        status();
        fora << "MaximaStatus" << "TotalStatus";
    } else if (n == QLatin1String("Clima")) {
        status();
        fora << "MaximaStatus" << "MinimaStatus" << "MediaStatus" << "TotalStatus" << "NumDiasDeChuvaStatus";
    } else if (n == QLatin1String("PerfilTransversal")) {
        fora << "ElmGeomPassoCota";
    } else if (n == QLatin1String("ResumoDescarga")) {
        fora << "Tecnico" << "MedidorVazao"; // they come after SiglaOpe
    }
    return fora;
}

TVisaoEsquema visaoBuscaMedicao(const TDefinicaoEsquema &d, const TTabelaEsquema &t)
{
    // Builds the columns in a fixed order: station, catalogue names, the measurement's own
    // columns, then the date of change and the two siglas. RegistroID and the area flags in the
    // view are those of the measurement, since the station's list starts after its own.
    QStringList cols;
    for (const QString &c : colunasEstacaoValida(d))
        if (c != QLatin1String("UltimaAtualizacao"))
            cols << QStringLiteral("E.") + c;
    cols << QStringLiteral("R.Nome AS NomeRio") << QStringLiteral("ES.Sigla AS EstadoSigla")
         << QStringLiteral("MU.Nome AS NomeMunicipio");
    const QStringList fora = excluidasBusca(t);
    for (const TColunaEsquema &c : t.Colunas) {
        // The audit columns are skipped under their own names; DataAlt comes back as
        // UltimaAtualizacao, while DataIns and RespAlt are not shown.
        if (c.Nome == QLatin1String("DataIns") || c.Nome == QLatin1String("DataAlt") ||
            c.Nome == QLatin1String("RespAlt") || fora.contains(c.Nome))
            continue;
        cols << QStringLiteral("T.") + c.Nome;
    }
    cols << QStringLiteral("T.DataAlt AS UltimaAtualizacao") << QStringLiteral("ER.Sigla AS SiglaResp")
         << QStringLiteral("EO.Sigla AS SiglaOpe");
    if (t.Nome == QLatin1String("ResumoDescarga"))
        cols << QStringLiteral("T.Tecnico") << QStringLiteral("T.MedidorVazao");
    // The outer join keeps a measurement whose station is absent or not valid, with the station's
    // columns null. The catalogue joins start from E, so their names are then null too. No area
    // filter is applied: the flags of T are in the view for the reader to filter by.
    return {QStringLiteral("Estacao_") + t.Nome,
            QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.Nome +
                QStringLiteral(" T LEFT JOIN EstacaoValida E ON T.EstacaoCodigo = E.Codigo") +
                juncoesEstacao(QStringLiteral("E"))};
}

TVisaoEsquema visaoSeries(const QString &tabela, const QStringList &extras = {})
{
    // One row per combination of the key columns, with the first and last date. For Cotas the
    // extra MediaDiaria is added, so a station with both kinds of mean gets two rows. Records
    // without a date are left out, and a group that has no dated record does not appear.
    const QStringList chave = QStringList{"Importado", "EstacaoCodigo", "NivelConsistencia"} + extras;
    const QString k = chave.join(QStringLiteral(", "));
    return {QStringLiteral("Series_") + tabela,
            QStringLiteral("SELECT %1, MIN(Data) AS Inicio, MAX(Data) AS Fim FROM %2"
                           " WHERE Temporario = 0 AND Removido = 0 AND Data IS NOT NULL GROUP BY %1")
                .arg(k, tabela)};
}

TVisaoEsquema visaoPontos(const QString &nome, const QString &tabela)
{
    // One row per record and not per group, with the date itself in place of a start and an end.
    // Rows with a null in any of the four columns are dropped.
    return {nome, QStringLiteral("SELECT Importado, EstacaoCodigo, NivelConsistencia, Data FROM %1"
                                 " WHERE Temporario = 0 AND Removido = 0 AND Importado IS NOT NULL"
                                 " AND EstacaoCodigo IS NOT NULL AND NivelConsistencia IS NOT NULL AND Data IS NOT NULL")
                      .arg(tabela)};
}

void visoes(TDefinicaoEsquema &d)
{
    // A view stands after the views it selects from: EstacaoValida comes first, and the
    // Series_Uniao views follow the Series views they join. Keep that order, so that creating them
    // in list order finds each source in place.
    QList<TVisaoEsquema> &v = d.Visoes;

    // The flags are compared directly, so a station with a null flag is not valid, whereas
    // condicaoCatalogo takes null as 0. ImportadoRepetido is not tested here.
    v << TVisaoEsquema{QStringLiteral("EstacaoValida"),
                       QStringLiteral("SELECT ") + colunasEstacaoValida(d).join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM Estacao WHERE Importado = 0 AND Temporario = 0 AND Removido = 0")};
    v << visaoEstacoes(d);

    // Each name must be a table built earlier, because the loop dereferences the result of Tabela.
    // The list drives both loops: a table added here gets a search view and also a series view.
    static const char *medicoes[] = {"Chuvas", "Chuvas2", "Chuvas24", "Clima", "Cotas", "Cotas24", "CurvaDescarga",
                                     "Granulometria", "MedDescADCP", "MedDescMolinete", "MedDescSol",
                                     "PerfilTransversal", "QualAgua", "ResumoDescarga", "Sedimentos", "Vazoes",
                                     "Vazoes24"};
    for (const char *m : medicoes)
        v << visaoBuscaMedicao(d, *d.Tabela(QLatin1String(m)));

    // Picks the kind of series. Tables that mix several series in one get an extra grouping
    // column: MediaDiaria for Cotas, Vazoes and Vazoes24, ParametroClima for Clima. Curves have
    // periods instead of a date, and their GROUP BY without totals returns each distinct
    // combination once. Profiles are listed as single dates.
    for (const char *m : medicoes) {
        const QString t = QLatin1String(m);
        if (t == QLatin1String("Cotas") || t == QLatin1String("Vazoes") || t == QLatin1String("Vazoes24"))
            v << visaoSeries(t, {QStringLiteral("MediaDiaria")});
        else if (t == QLatin1String("Clima"))
            v << visaoSeries(t, {QStringLiteral("ParametroClima")});
        else if (t == QLatin1String("CurvaDescarga"))
            v << TVisaoEsquema{QStringLiteral("Series_CurvaDescarga"),
                               QStringLiteral("SELECT Importado, EstacaoCodigo, NivelConsistencia, PeriodoValidadeInicio,"
                                              " PeriodoValidadeFim, CotaMinima, CotaMaxima FROM CurvaDescarga"
                                              " WHERE Temporario = 0 AND Removido = 0"
                                              " GROUP BY Importado, EstacaoCodigo, NivelConsistencia,"
                                              " PeriodoValidadeInicio, PeriodoValidadeFim, CotaMinima, CotaMaxima")};
        else if (t == QLatin1String("PerfilTransversal"))
            v << visaoPontos(QStringLiteral("Series_PerfilTransversal"), t);
        else
            v << visaoSeries(t);
    }
    // Granulometria gets this view in addition to the Series_Granulometria of the loop above, one
    // giving single dates, the other periods.
    v << visaoPontos(QStringLiteral("Series_Granulometria_Ponto"), QStringLiteral("Granulometria"));

    // The parts of a UNION are matched by position, so both must list the same columns in the same
    // order; names come from the first. Rows from Cotas carry their own MediaDiaria as TipoReg,
    // while rows from Cotas24 get the constants 11 and 0.
    v << TVisaoEsquema{QStringLiteral("Series_Uniao_Cotas"),
                       QStringLiteral("SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria AS TipoReg,"
                                      " MediaDiaria, Inicio, Fim FROM Series_Cotas"
                                      " UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 11, 0, Inicio, Fim"
                                      " FROM Series_Cotas24")};
    // TipoReg tells which table a series comes from: 13 for Chuvas, 14 for Chuvas2, 15 for
    // Chuvas24. Because the constant differs, UNION does not merge series of different tables that
    // have the same station and dates. TotalDiario is 1 for Chuvas alone.
    v << TVisaoEsquema{QStringLiteral("Series_Uniao_Chuvas"),
                       QStringLiteral("SELECT Importado, EstacaoCodigo, NivelConsistencia, 13 AS TipoReg,"
                                      " 1 AS TotalDiario, Inicio, Fim FROM Series_Chuvas"
                                      " UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 14, 0, Inicio, Fim"
                                      " FROM Series_Chuvas2"
                                      " UNION SELECT Importado, EstacaoCodigo, NivelConsistencia, 15, 0, Inicio, Fim"
                                      " FROM Series_Chuvas24")};
    // Unlike the other two, this reads a single series view and has no TipoReg: Vazoes24 is not
    // part of it.
    v << TVisaoEsquema{QStringLiteral("Series_Uniao_Vazoes"),
                       QStringLiteral("SELECT Importado, EstacaoCodigo, NivelConsistencia, MediaDiaria, Inicio, Fim"
                                      " FROM Series_Vazoes")};

    // The area test stands in the ON part of both joins, so an observer whose state or
    // municipality has no valid row stays in the view with that name null.
    v << TVisaoEsquema{
        QStringLiteral("vwobservador"),
        QStringLiteral(
            "SELECT o.RegistroID, o.Importado, o.Temporario, o.Removido, o.ImportadoRepetido, o.CodigoCPF, o.Nome,"
            " o.dtnascimento, o.instrucaoCodigo, o.apelido, o.leiturista, o.leituristaObservador, o.InicioLeitura,"
            " o.FimLeitura, o.cep, o.endereco, o.bairro, o.estadocodigo, e.Nome AS nomeestado, o.municipiocodigo,"
            " m.Nome AS nomemunicipio, o.distanciaestacao, o.telcelular, o.telresidencial, o.telcomercial,"
            " o.Latitude, o.Longitude, o.Altitude, o.MetodoPlanimetricoCodigo, o.MetodoAltimetricoCodigo,"
            " o.Observacao, o.DataIns, o.DataAlt, o.RespAlt FROM Observador o"
            " LEFT JOIN Estado e ON e.Codigo = o.estadocodigo AND ") + condicaoCatalogo(QStringLiteral("e")) +
            QStringLiteral(" LEFT JOIN Municipio m ON m.Codigo = o.municipiocodigo AND ") +
            condicaoCatalogo(QStringLiteral("m"))};

    {
        // Takes the columns from the table itself, so a column added to fichadescritiva shows up
        // in the view without a change here. The catalogue names follow their codes.
        QStringList cols;
        for (const QString &c : d.Tabela(QStringLiteral("fichadescritiva"))->NomesColunas()) {
            cols << QStringLiteral("f.") + c;
            if (c == QLatin1String("baciaCodigo"))
                cols << QStringLiteral("b.Nome AS nomebacia");
            else if (c == QLatin1String("subbaciaCodigo"))
                cols << QStringLiteral("sb.Nome AS subbacianome");
            else if (c == QLatin1String("estadoCodigo"))
                cols << QStringLiteral("es.Nome AS nomeestado");
            else if (c == QLatin1String("municipioCodigo"))
                cols << QStringLiteral("mu.Nome AS nomemunicipio");
        }
        QString juncoes;
        // Table, alias and code column of each join. The first entry spells out the array type,
        // and the braced entries after it take theirs from it.
        for (const auto &[tabela, apelido, coluna] : {std::array<const char *, 3>{"Bacia", "b", "baciaCodigo"},
                                                      {"SubBacia", "sb", "subbaciaCodigo"},
                                                      {"Estado", "es", "estadoCodigo"},
                                                      {"Municipio", "mu", "municipioCodigo"}})
            juncoes += QStringLiteral(" LEFT JOIN %1 %2 ON %2.Codigo = f.%3 AND %4")
                           .arg(QLatin1String(tabela), QLatin1String(apelido), QLatin1String(coluna),
                                condicaoCatalogo(QLatin1String(apelido), {"Importado", "Temporario", "Removido"}));
        v << TVisaoEsquema{QStringLiteral("vwfichadescritiva"), QStringLiteral("SELECT ") +
                                                                    cols.join(QStringLiteral(", ")) +
                                                                    QStringLiteral(" FROM fichadescritiva f") + juncoes};
    }

    // A sheet's monitoring and equipment rows are all listed: a catalogue
    // entry outside the permanent area (still in Registros Novos, imported)
    // leaves the row with its name empty, never hides it.
    auto catalogo = [](const char *tabela, const char *apelido, const char *coluna) {
        // The column is passed with its table alias, as in fe.TipoMarcaCodigo, so one helper
        // serves views whose main tables have different aliases. The default four flags are
        // tested, ImportadoRepetido included, which the joins of vwfichadescritiva leave out.
        return QStringLiteral(" LEFT JOIN %1 %2 ON %2.Codigo = %3 AND %4")
            .arg(QLatin1String(tabela), QLatin1String(apelido), QLatin1String(coluna),
                 condicaoCatalogo(QLatin1String(apelido)));
    };
    v << TVisaoEsquema{
        QStringLiteral("vwficha_equipamento"),
        QStringLiteral("SELECT fe.tipoequipamentoCodigo, te.Nome AS nomeequipamento, fe.TipoMarcaCodigo,"
                       " tm.Nome AS nomemarca, fe.TipoModeloCodigo, me.Nome AS nomemodelo, fe.nserie, fe.npatrimonio,"
                       " fe.dataativacao, fe.datadesativacao, fe.FichaMonitoramentoCodigo, fe.fichadescritivacodigo,"
                       " fe.RegistroID FROM fichaequipamento fe") +
            catalogo("TipoEquipamento", "te", "fe.tipoequipamentoCodigo") +
            catalogo("TipoMarca", "tm", "fe.TipoMarcaCodigo") +
            catalogo("modeloequipamento", "me", "fe.TipoModeloCodigo")};
    // No catalogue is joined: the codes are returned as stored.
    v << TVisaoEsquema{
        QStringLiteral("vwficha_fichasecaomedicao"),
        QStringLiteral("SELECT distanciasecaoregua, localizacaoCodigo, tipotravessiapredominanteCodigo, distanciaPIPF,"
                       " naturezaleitoCodigo, processomedicaoCodigo, regimeCodigo, ConformacaoCodigo, Fundo,"
                       " MargemDNaturezaCodigo, MargemDVegetacaoCodigo, MargemDInclinacaoCodigo, MargemENaturezaCodigo,"
                       " MargemEVegetacaoCodigo, MargemEInclinacaoCodigo, Observacao, RegistroID, fichadescritivacodigo"
                       " FROM fichasecaomedicao")};
    v << TVisaoEsquema{
        QStringLiteral("vwficha_monitoramento"),
        QStringLiteral("SELECT f.RegistroID, f.fichadescritivacodigo, f.responsavelCodigo, en.Sigla AS siglaeresponsavel,"
                       " f.tipomonitoramentoCodigo, tm.Nome AS nometipomonitoramento, f.metodoobtencaoCodigo,"
                       " mo.Nome AS nomemetodoobtencao, f.formatransmissaoCodigo, tf.Nome AS nometipoformatransmissao,"
                       " f.dataativacao, f.datadesativacao, f.latitude, f.longitude, f.altitude,"
                       " f.MetodoPlanimetricoCodigo, f.MetodoAltimetricoCodigo FROM fichamonitoramento f") +
            catalogo("Entidade", "en", "f.responsavelCodigo") +
            catalogo("tipomonitoramento", "tm", "f.tipomonitoramentoCodigo") +
            catalogo("MetodoObtencao", "mo", "f.metodoobtencaoCodigo") +
            catalogo("TipoFormaTransmissao", "tf", "f.formatransmissaoCodigo")};
    // RegistroID is shown as codigo in this view, so a query on it cannot use the name of the
    // table's column.
    v << TVisaoEsquema{
        QStringLiteral("vwficha_ReferenciaNivel"),
        QStringLiteral("SELECT RegistroID AS codigo, fichadescritivacodigo, rn, cota, estabilidade, altitude,"
                       " MetodoAltimetricoCodigo, descricao, observacao FROM fichareferencianivel")};
}

void linhasIniciais(TDefinicaoEsquema &d)
{
    // Every counter at 1: the first identifiers handed out are 2.
    d.Linhas << TLinhaInicial{QStringLiteral("Identificadores"),
                              {"RegistroID", "UsuarioID", "ImagemID"},
                              {QVariant(1.0), QVariant(1.0), QVariant(1.0)}};
    // Records the schema version the tables were built from; Modificacoes starts as null.
    d.Linhas << TLinhaInicial{QStringLiteral("Versao"),
                              {"Versao", "Modificacoes"},
                              {QVariant(QString::fromLatin1(VERSAO_ESQUEMA)), QVariant()}};
    // A row whose RegistroID is null. No comparison with an identifier matches it, so a search for
    // the status of a sample does not return it.
    d.Linhas << TLinhaInicial{QStringLiteral("QualAguaStatus"), {"RegistroID"}, {QVariant()}};
    // No account: whoever creates a database names its administrator (CriarBancoNovo).
}

// A series list shows the records of one area (Removido, Importado,
// Temporario and, for daily stage and discharge, the kind of mean) and is
// most often sorted by date: the index that starts with the area's columns
// and ends with the date gives that list's first page in order, either way,
// without sorting the whole area first. After the date it carries the other
// columns the list shows by default and the record's identifier, so that a
// list sorted by any of them reads this index alone (a tenth of the table's
// bytes) and sorts only the area's keys: one wider index a table rather
// than one per column, for each index more slows every write into it.
void indicesListas(QList<TTabelaEsquema> &ts)
{
    // One entry per list. The names must be columns of the table named, and a column may not be
    // given twice, neither within mostradas nor against those that the loop below adds.
    struct TLista {
        const char *tabela;
        const char *extra;  // the area column the folders add, or none
        QStringList mostradas;  // the list's other columns shown by default
    };
    const QStringList diarias{QStringLiteral("Maxima"), QStringLiteral("Minima"), QStringLiteral("Media"),
                              QStringLiteral("DiaMaxima"), QStringLiteral("DiaMinima")};
    const QStringList horarias{QStringLiteral("Maxima"), QStringLiteral("Minima"), QStringLiteral("Media"),
                               QStringLiteral("HoraMaxima"), QStringLiteral("HoraMinima")};
    const QStringList chuvas{QStringLiteral("TipoMedicaoChuvas"), QStringLiteral("Maxima"), QStringLiteral("Total"),
                             QStringLiteral("DiaMaxima"), QStringLiteral("NumDiasDeChuva")};
    // Only Cotas and Vazoes name MediaDiaria as an area column. Vazoes24 has that column too, but
    // its index goes without it.
    const TLista listas[] = {
        {"Cotas", "MediaDiaria", QStringList{QStringLiteral("TipoMedicaoCotas")} + diarias},
        {"Vazoes", "MediaDiaria", QStringList{QStringLiteral("MetodoObtencaoVazoes")} + diarias},
        {"Cotas24", nullptr, QStringList{QStringLiteral("TipoMedicaoCotas")} + horarias},
        {"Vazoes24", nullptr, horarias},
        {"Chuvas", nullptr, chuvas},
        {"Chuvas2", nullptr, QStringList{QStringLiteral("Hora1"), QStringLiteral("Hora2")} + chuvas},
        {"Chuvas24", nullptr,
         {QStringLiteral("TipoMedicaoChuvas"), QStringLiteral("Maxima"), QStringLiteral("Total"),
          QStringLiteral("HoraMaxima")}},
        {"Clima", nullptr,
         {QStringLiteral("Hora"), QStringLiteral("ParametroClima"), QStringLiteral("Maxima"), QStringLiteral("Minima"),
          QStringLiteral("Media"), QStringLiteral("Total"), QStringLiteral("DiaMaxima"), QStringLiteral("DiaMinima"),
          QStringLiteral("NumDiasDeChuva")}},
    };
    // A table that is not in ts is passed over without a word, so this function has to run after
    // the series tables were added.
    for (const TLista &l : listas) {
        for (TTabelaEsquema &t : ts) {
            if (t.Nome != QLatin1String(l.tabela))
                continue;
            // The order is what makes the index useful: the columns compared for equality first,
            // then Data for the sort, then those merely read. For Cotas that makes 14 columns:
            // three flags, MediaDiaria, Data, NivelConsistencia, ImportadoRepetido, six shown ones
            // and RegistroID.
            QStringList colunas{QStringLiteral("Removido"), QStringLiteral("Importado"), QStringLiteral("Temporario")};
            if (l.extra)
                colunas << QString::fromLatin1(l.extra);
            colunas << QStringLiteral("Data") << QStringLiteral("NivelConsistencia")
                    << QStringLiteral("ImportadoRepetido") << l.mostradas << QStringLiteral("RegistroID");
            // The check for misspelt names works in debug builds; a release build leaves Q_ASSERT
            // out, and a wrong name would go on into the index.
            for (const QString &c : colunas)
                Q_ASSERT(t.IndiceColuna(c) >= 0);
            t.Indices.append({QStringLiteral("IDX_%1_Lista").arg(t.Nome), colunas, false, true});
        }
    }
    // On a server the daily-mean folders of stage and discharge are sorted by
    // their mean too: the first page of that sort comes from this index
    // instead of a sort of the whole area (a second of the window's time at
    // 800,000 records). An SQLite file, one user's, goes without it.
    for (const char *tabela : {"Cotas", "Vazoes"})
        for (TTabelaEsquema &t : ts)
            if (t.Nome == QLatin1String(tabela)) {
                // Media follows the four columns that fix the folder, so within one folder the
                // index is already in order of the mean. Placing it earlier would lose that.
                Q_ASSERT(t.IndiceColuna(QStringLiteral("Media")) >= 0);
                t.Indices.append({QStringLiteral("IDX_%1_Media").arg(t.Nome),
                                  {QStringLiteral("Removido"), QStringLiteral("Importado"), QStringLiteral("Temporario"),
                                   QStringLiteral("MediaDiaria"), QStringLiteral("Media"), QStringLiteral("RegistroID")},
                                  false, false, true});
            }
}

TDefinicaoEsquema construir()
{
    TDefinicaoEsquema d;
    tabelasCatalogo(d.Tabelas);
    tabelaEstacao(d.Tabelas);
    tabelasPlanoTrabalho(d.Tabelas);
    tabelasImagem(d.Tabelas);
    tabelaUsuario(d.Tabelas);
    tabelasSeriesDiarias(d.Tabelas);
    tabelasSeriesHorarias(d.Tabelas);
    tabelaChuvas2(d.Tabelas);
    tabelasQualidadeAgua(d.Tabelas);
    tabelasResumoSedimentos(d.Tabelas);
    tabelasCurvaPerfil(d.Tabelas);
    tabelaGranulometria(d.Tabelas);
    tabelasMedicaoDescarga(d.Tabelas);
    // Has to come after the series tables, the ones it looks up by name; run earlier it would add
    // nothing.
    indicesListas(d.Tabelas);
    tabelasCatalogoEquipamentos(d.Tabelas);
    tabelaObservador(d.Tabelas);
    tabelasFichaDescritiva(d.Tabelas);
    tabelasAvulsas(d.Tabelas);
    // Comes after the last table function because it reads column lists from Estacao,
    // fichadescritiva and the measurement tables, among them MedDescSol of tabelasAvulsas.
    visoes(d);
    linhasIniciais(d);
    return d;
}

} // namespace

const QStringList &ColunasParametrosQualAgua()
{
    // The place in this list is the parameter's number: AlcalinidadeTotal is 1, ZooplanctonTotal
    // is 147. tabelasQualidadeAgua lays its columns out by these numbers, so inserting or moving a
    // name shifts the numbers after it; a new one belongs at the end.
    static const QStringList p{
        "AlcalinidadeTotal", "CarbonoOrganicoTotal", "Cloretos", "Clorofila", "ColiformesTermotolerantes",
        "CondutividadeEspecifica", "DBO", "DescargaLiquida", "DQO", "Escherichia",
        "FitoplanctonQuantitativo", "FosforoTotal", "Nitratos", "NitrogenioAmoniacal", "NitrogenioTotal",
        "OrtofosfatoTotal", "OD", "pH", "SolDissolvidosTotais", "SolSuspensaoTotais",
        "TempAmostra", "TempAr", "Transparencia", "Turbidez", "Acidez",
        "AlcalinidadeCO3", "AlcalinidadeHCO3", "AlcalinidadeOH", "Aluminiodissolvido", "Aluminio",
        "AmoniaNaoIonizavel", "Arsenio", "Bario", "Berilio", "BismutoTotal",
        "Borodissolvido", "Boro", "Cadmio", "CalcioTotal", "Chumbo",
        "Cianetolivre", "Cianetos", "Cobalto", "Cobredissolvido", "Cobre",
        "ColiformesFecais", "ColiformesTotais", "CompostosOrganoclorados", "CompostosOrganofosforados", "CondutividadeEletrica",
        "Cor", "CromoHexavalente", "CromoTotal", "CromoTrivalente", "Densidadecianobacterias",
        "Detergentes", "Dureza", "Durezamagnesio", "DurezaTotal", "Estanho",
        "EstreptococosFecais", "FerroDissolvido", "FerroTotal", "Fluoretos", "FosfatoTotal",
        "Hidrocarbonetos", "IndiceFenois", "IQA", "Litio", "MagnesioTotal",
        "Manganes", "Mercurio", "Niquel", "Nitritos", "NitrogenioOrganico",
        "NitrogenioTotalKJELDAHL", "OleosGraxas", "ODsaturacao", "PotassioTotal", "Prata",
        "ParametroProfundidade", "Selenio", "SilicaDissolvida", "SodioTotal", "SolDissolvidosFixos",
        "SolDissolvidosVolateis", "SolSuspensaoFixos", "SolSuspensaoVolateis", "SolFixos", "SolSedimentaveis",
        "SolTotais", "SolVolateis", "Sulfatos", "Sulfetos", "UranioTotal",
        "Vanadio", "Zinco", "n11Dicloroeteno", "n12Dicloroetano", "n245T",
        "n245TP", "n246Triclorofenol", "Acido24Diclorofenoxiacetico", "Aldrin", "AzinfosEtil",
        "Benzeno", "BenzoAPireno", "BHC", "BifenilasPolicloradas", "Carbaril",
        "Clordano", "DDEPP", "DDT", "Demeton", "Diazinon",
        "Dieldrin", "DodecacloroNonacloro", "DySystonDisulfton", "Endossulfan", "Endrin",
        "EpoxidoHeptacloro", "Ethion", "Gution", "Heptacloro", "Lindano",
        "Malation", "MetilParation", "Metoxicloro", "Paration", "Pentaclorofenol",
        "Phosdrin", "TetracloretoCarbono", "Tetracloroeteno", "Toxafeno", "Tricloroeteno",
        "Algas", "Amoniaco", "BacteriasHeterotroficas", "CloroResidual", "Colifagos",
        "ContagemBacteriasPlaca", "EnteroBacteriasPatogenicas", "Fungos", "NitrogenioAlbuminoide", "Protozoarios",
        "Salmonelas", "ZooplanctonTotal"};
    return p;
}

const TDefinicaoEsquema &DefinicaoEsquema()
{
    // Built at the first call and kept until the program ends; the language guarantees that
    // threads calling at once see it built a single time. The object is constant, so pointers
    // taken from its lookups remain good.
    static const TDefinicaoEsquema d = construir();
    return d;
}

QString VisaoBuscaMedicao(const QString &tabela)
{
    // The prefix is the one visaoBuscaMedicao puts in the view's name; change both together. The
    // table is not checked, so a name comes back even where no such view exists.
    return QStringLiteral("Estacao_") + tabela;
}

bool ColunaPropriaBuscaMedicao(const QString &tabela, const QString &coluna)
{
    // Tells whether the search view shows a column of the measurement table under its own name and
    // from the table itself. For Cotas, Maxima gives true; DataAlt and Cota01Status give false.
    const TDefinicaoEsquema &d = DefinicaoEsquema();
    const TTabelaEsquema *t = d.Tabela(tabela);
    // An unknown table, a table without a search view such as Bacia, and a column the table does
    // not have all answer false. The order protects the last test, which dereferences t.
    if (!t || !d.Visao(VisaoBuscaMedicao(tabela)) || !t->Coluna(coluna))
        return false;
    // The view shows the station's columns and the table's audit columns
    // under other names; every other column of the table is its own.
    for (const QString &c : colunasEstacaoValida(d))
        if (c.compare(coluna, Qt::CaseInsensitive) == 0)
            return false;
    for (const char *c : {"DataIns", "DataAlt", "RespAlt"})
        if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return false;
    // What remains is refused if the view leaves it out. The list is made for this table on each
    // call, with the function the view was built from.
    return !excluidasBusca(*t).contains(coluna, Qt::CaseInsensitive);
}

// Builds a condition that is true when no code is repeated among the valid stations nor among the
// valid rows of each catalogue. The values go in as bound parameters, so they must be appended in
// the very order of the question marks in the text.
TSqlParametros CondicaoJuncoesBuscaNeutras()
{
    // One valid station per code, and one permanent valid row per code in
    // each catalogue: the outer joins then neither repeat a record nor (their
    // conditions standing in their ON) drop one.
    TSqlParametros c;
    QStringList termos;
    // The limit for the stations' COUNT(*): a group counting more than 1 is a repeated code, and
    // NOT EXISTS then makes the condition false.
    c.Parametros << 1;
    termos << QStringLiteral("NOT EXISTS (SELECT Codigo FROM EstacaoValida WHERE Codigo IS NOT NULL GROUP BY Codigo"
                             " HAVING COUNT(*) > ?)");
    // Remembers the tables already tested. Entidade is listed twice in JUNCOES_CATALOGOS but needs
    // a single test, so four catalogues are checked.
    QStringList feitas;
    for (const TJuncaoCatalogo &j : JUNCOES_CATALOGOS) {
        const QString t = QLatin1String(j.tabela);
        if (feitas.contains(t))
            continue;
        feitas << t;
        QStringList validas;
        // The same four flags and the same treatment of null as in condicaoCatalogo. If the two
        // differed, the condition would test other rows than the ones the views join.
        for (const char *coluna : {"Importado", "Temporario", "Removido", "ImportadoRepetido"}) {
            validas << QStringLiteral("COALESCE(C.%1, ?) = ?").arg(QLatin1String(coluna));
            // Two zeros per column, one for each question mark just written: the substitute for
            // null and the value compared with.
            c.Parametros << 0 << 0;
        }
        // The limit comes after the eight zeros, as HAVING stands after the flags in the text.
        // Each catalogue adds nine values, so with the first one the whole condition carries 1 + 4
        // * 9 = 37.
        c.Parametros << 1;
        termos << QStringLiteral("NOT EXISTS (SELECT C.Codigo FROM %1 C WHERE C.Codigo IS NOT NULL AND %2"
                                 " GROUP BY C.Codigo HAVING COUNT(*) > ?)")
                      .arg(t, validas.join(QStringLiteral(" AND ")));
    }
    c.Texto = termos.join(QStringLiteral(" AND "));
    return c;
}

// A DAEE working copy (the SQLite copy the Access reader makes of a DAEE-SP
// file: `cadastropostos`, `MEDIÇÕESPLUVIOMETRICAS`, `MEDIÇÕESFLUVIOMETRICAS`,
// the day columns DOUBLE holding Access single-precision values) of 100
// rainfall and 40 stage stations over 30 years of daily readings (50,400
// months), through the DAEE import window's logic without the window:
// "Processar" (ProcessarDAEE: the copy of the file, the four passes of the
// station analysis against the current database) then "Importar"
// (TImportacaoDAEE: the conversion of every ticked station's months into the
// intermediate database and the import loop into the Importados area, raw,
// classified against the permanent records), into a fresh current database
// of the program's schema holding the stations and the DAEE entity. A few
// DAEE stations are not in the current database (listed as missing, not
// imported) and one in ten differs in its name ("Pendência de Dados
// Cadastrais", imported all the same).
//
// The C reference opens the same working copy and a fresh copy of the same
// current database (the program's connection settings), reads the codes of
// the permanent stations, reads the same measurement rows of those stations
// and inserts the same Chuvas, Cotas (07:00, 17:00 and the day's mean) and
// Vazoes rows straight into the Importados area, in one transaction, through
// SQLite's C API alone.
//
// Before any figure is trusted, each side's Chuvas, Cotas and Vazoes rows are
// compared: their count and a digest of every column but the identifier and
// the who/when stamps, in station/date order; the first differing row is
// printed when they differ. The digest is printed, so a change of the program
// can be shown to leave the stored rows as they were.
//
//   tarvo_bench_importacao_daee [pluviometricas] [fluviometricas] [anos] [execucoes]
//     pluviometricas: rainfall stations of the copy (default 100)
//     fluviometricas: stage stations of the copy (default 40)
//     anos: years of each station, from 1971 (default 30)
//     execucoes: runs, the program and the reference alternated (default 3)
// Medians and the worst run, the parts of the program's run, the processor
// time of each side (less moved by a loaded machine); the peak memory
// of the process (the check's rows of both sides included).
// Goal (printed, never asserted): the program at most 3 times the C reference
// (it converts into the intermediate database, then imports from it; the
// reference writes once).

#include "GeradorBench.h"
#include "BancoBench.h"
#include "RelatorBench.h"
#include "MetaBench.h"
#include "ReferenciaSQLite.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/NumerosC.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "interchange/logic/ImportacaoDAEE.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int ANO_INICIAL = 1971;
constexpr int PRIMEIRA_PLU = 2300000;    // codes of the rainfall stations ("0" and 7 digits)
constexpr int PRIMEIRA_FLU = 61000000;   // codes of the stage stations
constexpr int FORA_DO_CADASTRO = 20;     // one station in 20 is not in the current database
constexpr int ENTIDADE = ENTIDADE_DAEE;  // the DAEE entity of the current database
constexpr double META = 3.0;

// ---- The data ---------------------------------------------------------------------------

std::string Tabela(bool plu)
{
    return plu ? "\"MEDIÇÕESPLUVIOMETRICAS\"" : "\"MEDIÇÕESFLUVIOMETRICAS\"";
}

// A single-precision value as the Access copy holds it.
double Unico(double v)
{
    return double(float(v));
}

int Codigo(bool plu, int s)
{
    return plu ? PRIMEIRA_PLU + s * 10 : PRIMEIRA_FLU + s * 1000;
}

std::string Prefixo(bool plu, int s)
{
    char t[16];
    std::snprintf(t, sizeof t, plu ? "%08d" : "%d", Codigo(plu, s));
    return t;
}

// The station's position: whole minutes, as "DDMMSS" in the copy.
int MinutosLatitude(int s)
{
    return 20 * 60 + (s * 7) % 300;
}
int MinutosLongitude(int s)
{
    return 46 * 60 + (s * 11) % 400;
}

void Posicao(int minutos, char *t, size_t n)
{
    std::snprintf(t, n, "%02d%02d00", minutos / 60, minutos % 60);
}

// The month's rainfall: a day in 3 with rain (one decimal), one month in 200
// without any reading, "999.9" for a day in 80 not read.
void MesChuvas(TGerador &g, sqlite3_stmt *st, int dias)
{
    const bool vazio = g.Ate(200) == 0;
    for (int d = 1; d <= 31; ++d) {
        const int i = 2 + d;
        if (d > dias || vazio)
            sqlite3_bind_null(st, i);
        else if (g.Ate(80) == 0)
            sqlite3_bind_double(st, i, Unico(999.9));
        else if (g.Ate(3) == 0)
            sqlite3_bind_double(st, i, Unico(g.Ate(800) / 10.0));
        else
            sqlite3_bind_double(st, i, 0.0);
    }
}

// The month's stage: two whole readings a day (cm) about the station's level,
// one of them missing on a day in 60; the day's discharge (three decimals)
// in months of a station that measures it (two in three).
void MesCotas(TGerador &g, sqlite3_stmt *st, int dias, int nivel, bool vazoes)
{
    for (int d = 1; d <= 31; ++d) {
        const int i = 3 + 3 * (d - 1);
        if (d > dias) {
            for (int k = 0; k < 3; ++k)
                sqlite3_bind_null(st, i + k);
            continue;
        }
        const int falta = g.Ate(60) == 0 ? 1 + g.Ate(2) : 0;
        const int cota07 = nivel + g.Ate(120);
        const int cota18 = cota07 + g.Ate(21) - 10;
        falta == 1 ? sqlite3_bind_null(st, i) : sqlite3_bind_double(st, i, cota07);
        falta == 2 ? sqlite3_bind_null(st, i + 1) : sqlite3_bind_double(st, i + 1, cota18);
        if (vazoes)
            sqlite3_bind_double(st, i + 2, Unico((cota07 * 37 + g.Ate(1000)) / 1000.0));
        else
            sqlite3_bind_null(st, i + 2);
    }
}

// The DAEE working copy and the current database's stations. Returns the
// measurement rows written.
long long GerarCopia(const QString &copia, const QString &atual, int pluviometricas, int fluviometricas, int anos)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        FalharC(db, "open");
    ExecC(db, "PRAGMA synchronous=OFF");
    ExecC(db, "PRAGMA journal_mode=OFF");
    std::string plu = "CREATE TABLE " + Tabela(true) + " (NroPosto INTEGER, \"AnoMesMedição\" TEXT COLLATE NOCASE";
    std::string flu = "CREATE TABLE " + Tabela(false) + " (NroPosto INTEGER, \"AnoMesMedição\" TEXT COLLATE NOCASE";
    for (int d = 1; d <= 31; ++d) {
        char t[96];
        std::snprintf(t, sizeof t, ", dia%02d DOUBLE", d);
        plu += t;
        std::snprintf(t, sizeof t, ", Cota07_%d DOUBLE, Cota18_%d DOUBLE, \"Vazão_%d\" DOUBLE", d, d, d);
        flu += t;
    }
    ExecC(db, "BEGIN");
    ExecC(db, "CREATE TABLE cadastropostos (NroPosto INTEGER, PrefixoDNAEE TEXT COLLATE NOCASE, "
              "Nome_Posto TEXT COLLATE NOCASE, LatitudeGraus TEXT COLLATE NOCASE, "
              "LongitudeGraus TEXT COLLATE NOCASE)");
    ExecC(db, (plu + ")").c_str());
    ExecC(db, (flu + ")").c_str());

    sqlite3 *at = AbrirComoOPrograma(atual);
    ExecC(at, "BEGIN");
    sqlite3_stmt *ent = PrepararC(at, "INSERT INTO Entidade (RegistroID, Importado, Temporario, Removido, "
                                      "ImportadoRepetido, Codigo, Sigla, Nome) VALUES (1, 0, 0, 0, 0, ?, ?, ?)");
    sqlite3_bind_int(ent, 1, ENTIDADE);
    sqlite3_bind_text(ent, 2, "DAEE-SP", -1, SQLITE_STATIC);
    sqlite3_bind_text(ent, 3, "DAEE-SP", -1, SQLITE_STATIC);
    PassoC(at, ent);
    sqlite3_finalize(ent);
    sqlite3_stmt *est = PrepararC(at, "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, "
                                      "ImportadoRepetido, Codigo, Nome, Latitude, Longitude, ResponsavelCodigo, "
                                      "OperadoraCodigo) VALUES (?, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt *cad = PrepararC(db, "INSERT INTO cadastropostos VALUES (?, ?, ?, ?, ?)");
    const auto marcas = [](int n) {
        std::string m = "?";
        for (int i = 1; i < n; ++i)
            m += ", ?";
        return m;
    };
    sqlite3_stmt *mplu = PrepararC(db, "INSERT INTO " + Tabela(true) + " VALUES (" + marcas(33) + ")");
    sqlite3_stmt *mflu = PrepararC(db, "INSERT INTO " + Tabela(false) + " VALUES (" + marcas(95) + ")");

    TGerador g;
    long long linhas = 0;
    int nro = 0;
    double registro = 2;
    for (const bool p : {true, false}) {
        const int estacoes = p ? pluviometricas : fluviometricas;
        for (int s = 0; s < estacoes; ++s) {
            ++nro;
            char nome[64], lat[16], lon[16];
            std::snprintf(nome, sizeof nome, "%s %d", p ? "Posto" : "Rio", s);
            Posicao(MinutosLatitude(s), lat, sizeof lat);
            Posicao(MinutosLongitude(s), lon, sizeof lon);
            const std::string prefixo = Prefixo(p, s);
            sqlite3_bind_int(cad, 1, nro);
            sqlite3_bind_text(cad, 2, prefixo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(cad, 3, nome, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(cad, 4, lat, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(cad, 5, lon, -1, SQLITE_TRANSIENT);
            PassoC(db, cad);
            if (s % FORA_DO_CADASTRO != FORA_DO_CADASTRO - 1) {
                // One in ten under another name in the current database.
                std::string nomeAtual = nome;
                if (s % 10 == 3)
                    nomeAtual += " (antigo)";
                sqlite3_bind_double(est, 1, registro++);
                sqlite3_bind_int(est, 2, Codigo(p, s));
                sqlite3_bind_text(est, 3, nomeAtual.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(est, 4, -MinutosLatitude(s) / 60.0);
                sqlite3_bind_double(est, 5, -MinutosLongitude(s) / 60.0);
                sqlite3_bind_int(est, 6, ENTIDADE);
                sqlite3_bind_int(est, 7, ENTIDADE);
                PassoC(at, est);
            }
            sqlite3_stmt *st = p ? mplu : mflu;
            const int nivel = 100 + (s * 53) % 400;
            const bool vazoes = s % 3 != 2;
            for (int ano = ANO_INICIAL; ano < ANO_INICIAL + anos; ++ano)
                for (int mes = 1; mes <= 12; ++mes) {
                    char anoMes[16];
                    std::snprintf(anoMes, sizeof anoMes, "%04d%02d", ano, mes);
                    sqlite3_bind_int(st, 1, nro);
                    sqlite3_bind_text(st, 2, anoMes, -1, SQLITE_TRANSIENT);
                    if (p)
                        MesChuvas(g, st, DiasMes(mes, ano));
                    else
                        MesCotas(g, st, DiasMes(mes, ano), nivel, vazoes);
                    PassoC(db, st);
                    ++linhas;
                }
        }
    }
    for (sqlite3_stmt *st : {cad, mplu, mflu})
        sqlite3_finalize(st);
    sqlite3_finalize(est);
    // The identifiers of the program's records come after the stations'.
    GravarContador(at, registro);
    ExecC(db, "COMMIT");
    ExecC(at, "COMMIT");
    sqlite3_close(db);
    sqlite3_close(at);
    return linhas;
}

// ---- The C reference -------------------------------------------------------------------

const char *COMUNS = "RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
                     "NivelConsistencia, Data, DataIns, RespAlt";
constexpr int N_COMUNS = 10;

// The insertion of a table: the common columns, then its own, then the days
// and their statuses.
std::string Insercao(const char *tabela, const char *proprias, int nProprias, const char *dia)
{
    std::string c = std::string(COMUNS) + proprias;
    for (int d = 1; d <= 31; ++d) {
        char t[48];
        std::snprintf(t, sizeof t, ", %s%02d", dia, d);
        c += t;
    }
    for (int d = 1; d <= 31; ++d) {
        char t[48];
        std::snprintf(t, sizeof t, ", %s%02dStatus", dia, d);
        c += t;
    }
    std::string marcas = "?";
    for (int i = 1; i < N_COMUNS + nProprias + 62; ++i)
        marcas += ", ?";
    return std::string("INSERT INTO ") + tabela + " (" + c + ") VALUES (" + marcas + ")";
}

// What the reference binds of a row: the common columns.
struct TComunsC {
    double Id = 0;
    int Codigo = 0;
    char Data[32] = {};
    const char *Hoje = "";
};

void BindComuns(sqlite3_stmt *st, const TComunsC &c)
{
    sqlite3_bind_double(st, 1, c.Id);
    sqlite3_bind_int(st, 2, AREA_IMPORTADO);
    sqlite3_bind_int(st, 3, 0);
    sqlite3_bind_int(st, 4, REMOVIDO_NAO);
    sqlite3_bind_int(st, 5, REPETIDO_NENHUM);
    sqlite3_bind_int(st, 6, c.Codigo);
    sqlite3_bind_int(st, 7, NIVEL_BRUTO);
    sqlite3_bind_text(st, 8, c.Data, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 9, c.Hoje, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 10, USUARIO_RESPONSAVEL_INICIAL);
}

// A day: its value, and whether it has one; its status.
struct TDiaC {
    double Valor = 0;
    bool Tem = false;
    int Status = STATUS_BRANCO;
};

// The days of a row from column `primeira` (its own columns before them).
void BindDias(sqlite3_stmt *st, int primeira, const TDiaC *dias)
{
    for (int d = 0; d < 31; ++d) {
        if (dias[d].Tem)
            sqlite3_bind_double(st, primeira + d, Simples(dias[d].Valor));
        else
            sqlite3_bind_null(st, primeira + d);
        sqlite3_bind_int(st, primeira + 31 + d, dias[d].Status);
    }
}

// The value the program reads of a column of the copy: a single-precision
// value by its shortest text, anything else as it is.
double Lido(double v)
{
    const float f = float(v);
    if (double(f) != v)
        return v;
    char t[48];
    const std::to_chars_result r = std::to_chars(t, t + sizeof t, f);
    double d = v;
    std::from_chars(t, r.ptr, d);
    return d;
}

// The station code of a prefix of digits; false for any other.
bool CodigoC(const unsigned char *prefixo, int &codigo)
{
    if (!prefixo || !*prefixo)
        return false;
    long long v = 0;
    for (const unsigned char *p = prefixo; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (*p - '0');
        if (v > 2147483647)
            return false;
    }
    codigo = int(v);
    return true;
}

std::string Leitura(bool plu, int anos)
{
    std::string sql = "SELECT p.PrefixoDNAEE, d.\"AnoMesMedição\"";
    for (int d = 1; d <= 31; ++d) {
        char t[96];
        if (plu)
            std::snprintf(t, sizeof t, ", d.dia%02d", d);
        else
            std::snprintf(t, sizeof t, ", d.Cota07_%d, d.Cota18_%d, d.\"Vazão_%d\"", d, d, d);
        sql += t;
    }
    char faixa[96];
    std::snprintf(faixa, sizeof faixa, " BETWEEN '%04d01' AND '%04d12'", ANO_INICIAL, ANO_INICIAL + anos - 1);
    return sql + " FROM cadastropostos p JOIN " + Tabela(plu) + " d ON p.NroPosto = d.NroPosto WHERE d.\"AnoMesMedição\""
        + faixa + " ORDER BY p.PrefixoDNAEE, p.NroPosto, d.\"AnoMesMedição\"";
}

struct TReferenciaC {
    sqlite3 *Copia = nullptr;
    sqlite3 *Atual = nullptr;
    std::set<int> Estacoes;
    TComunsC Comuns;
    double Id = 0;
    sqlite3_stmt *Chuvas = nullptr, *Cotas = nullptr, *Vazoes = nullptr;

    // The row's station when it is one of the current database; its month.
    bool Inicio(sqlite3_stmt *l, int &dias)
    {
        if (!CodigoC(sqlite3_column_text(l, 0), Comuns.Codigo) || !Estacoes.count(Comuns.Codigo))
            return false;
        const char *anoMes = reinterpret_cast<const char *>(sqlite3_column_text(l, 1));
        const int ano = (anoMes[0] - '0') * 1000 + (anoMes[1] - '0') * 100 + (anoMes[2] - '0') * 10 + anoMes[3] - '0';
        const int mes = (anoMes[4] - '0') * 10 + anoMes[5] - '0';
        std::snprintf(Comuns.Data, sizeof Comuns.Data, "%04d-%02d-01 00:00:00", ano, mes);
        dias = DiasMes(mes, ano);
        return true;
    }

    void Pluviometricas(int anos)
    {
        sqlite3_stmt *l = PrepararC(Copia, Leitura(true, anos));
        int dias = 0;
        while (sqlite3_step(l) == SQLITE_ROW) {
            if (!Inicio(l, dias))
                continue;
            // Every month of a station takes an identifier, written or not.
            Comuns.Id = Id++;
            TDiaC chuva[31];
            bool algum = false;
            for (int d = 0; d < dias; ++d) {
                if (sqlite3_column_type(l, 2 + d) == SQLITE_NULL)
                    continue;
                const double v = Lido(sqlite3_column_double(l, 2 + d));
                if (v == 888.8 || v == 999.9)
                    continue;
                chuva[d] = {v, true, STATUS_REAL};
                algum = true;
            }
            if (!algum)
                continue;
            BindComuns(Chuvas, Comuns);
            sqlite3_bind_int(Chuvas, N_COMUNS + 1, 1);
            BindDias(Chuvas, N_COMUNS + 2, chuva);
            PassoC(Atual, Chuvas);
        }
        sqlite3_finalize(l);
    }

    // A stage reading or a discharge of the row; false for none.
    static bool Cota(sqlite3_stmt *l, int coluna, double &v)
    {
        if (sqlite3_column_type(l, coluna) == SQLITE_NULL)
            return false;
        v = Lido(sqlite3_column_double(l, coluna));
        return v != 100000 && v != 99999.999;
    }

    void Fluviometricas(int anos)
    {
        sqlite3_stmt *l = PrepararC(Copia, Leitura(false, anos));
        int dias = 0;
        while (sqlite3_step(l) == SQLITE_ROW) {
            if (!Inicio(l, dias))
                continue;
            TDiaC c07[31], c18[31], media[31], vazao[31];
            bool algumaCota = false, algumaVazao = false;
            for (int d = 0; d < dias; ++d) {
                const int i = 2 + 3 * d;
                double r1 = 0, r2 = 0, q = 0;
                const bool tem1 = Cota(l, i, r1), tem2 = Cota(l, i + 1, r2);
                if (tem1)
                    c07[d] = {r1, true, STATUS_REAL};
                if (tem2)
                    c18[d] = {r2, true, STATUS_REAL};
                if (tem1 && tem2)
                    media[d] = r1 == 0 && r2 == 0 ? TDiaC{0, true, STATUS_BRANCO}
                                                  : TDiaC{(r1 + r2) / 2.0, true, STATUS_REAL};
                if (Cota(l, i + 2, q)) {
                    vazao[d] = {q, true, STATUS_REAL};
                    algumaVazao = true;
                }
                algumaCota = algumaCota || tem1 || tem2;
            }
            if (algumaCota) {
                const std::pair<const TDiaC *, const char *> linhas[] = {
                    {c07, "1900-01-01 07:00:00"}, {c18, "1900-01-01 17:00:00"}, {media, nullptr}};
                for (const auto &[valores, hora] : linhas) {
                    Comuns.Id = Id++;
                    BindComuns(Cotas, Comuns);
                    if (hora)
                        sqlite3_bind_text(Cotas, N_COMUNS + 1, hora, -1, SQLITE_STATIC);
                    else
                        sqlite3_bind_null(Cotas, N_COMUNS + 1);
                    sqlite3_bind_int(Cotas, N_COMUNS + 2, hora ? 0 : 1);
                    sqlite3_bind_int(Cotas, N_COMUNS + 3, 1);
                    BindDias(Cotas, N_COMUNS + 4, valores);
                    PassoC(Atual, Cotas);
                }
            }
            if (algumaVazao) {
                Comuns.Id = Id++;
                BindComuns(Vazoes, Comuns);
                sqlite3_bind_int(Vazoes, N_COMUNS + 1, 1);
                sqlite3_bind_int(Vazoes, N_COMUNS + 2, 1);
                BindDias(Vazoes, N_COMUNS + 3, vazao);
                PassoC(Atual, Vazoes);
            }
        }
        sqlite3_finalize(l);
    }
};

// Processor time of the last C reference's run.
double g_processadorReferencia = 0;

// The copy's rows of the current database's stations read and inserted
// straight into the Importados area: its time in seconds.
double ReferenciaC(const QString &copia, const QString &atual, int anos)
{
    QElapsedTimer relogio;
    relogio.start();
    const double processador = TempoProcessador();
    char hoje[32];
    const std::time_t agora = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&agora, &utc);
    std::strftime(hoje, sizeof hoje, "%Y-%m-%d 00:00:00", &utc);

    TReferenciaC r;
    if (sqlite3_open_v2(copia.toUtf8().constData(), &r.Copia, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        FalharC(r.Copia, "open");
    r.Atual = AbrirComoOPrograma(atual);
    r.Comuns.Hoje = hoje;
    sqlite3_stmt *e = PrepararC(r.Atual, "SELECT Codigo FROM Estacao WHERE Importado = 0 AND ImportadoRepetido = 0 "
                                         "AND Removido = 0");
    while (sqlite3_step(e) == SQLITE_ROW)
        r.Estacoes.insert(sqlite3_column_int(e, 0));
    sqlite3_finalize(e);

    ExecC(r.Atual, "BEGIN IMMEDIATE");
    r.Id = LerContador(r.Atual);
    r.Chuvas = PrepararC(r.Atual, Insercao("Chuvas", ", TipoMedicaoChuvas", 1, "Chuva"));
    r.Cotas = PrepararC(r.Atual, Insercao("Cotas", ", Hora, MediaDiaria, TipoMedicaoCotas", 3, "Cota"));
    r.Vazoes = PrepararC(r.Atual, Insercao("Vazoes", ", MediaDiaria, MetodoObtencaoVazoes", 2, "Vazao"));
    r.Pluviometricas(anos);
    r.Fluviometricas(anos);
    for (sqlite3_stmt *st : {r.Chuvas, r.Cotas, r.Vazoes})
        sqlite3_finalize(st);
    GravarContador(r.Atual, r.Id);
    ExecC(r.Atual, "COMMIT");
    sqlite3_close(r.Atual);
    sqlite3_close(r.Copia);
    g_processadorReferencia = TempoProcessador() - processador;
    return relogio.nsecsElapsed() / 1e9;
}

// ---- The check -------------------------------------------------------------------------

// The digest of the stored rows and the figures are made with a point
// whatever the user's locale (TNumerosComPonto, core/NumerosC.h), so they
// read alike in every locale; the measured work runs under the user's own.
TConteudo Conteudo(const QString &arquivo)
{
    return ConteudoArquivo(arquivo, {{"SELECT * FROM Chuvas ORDER BY EstacaoCodigo, Data", "Chuvas"},
                                     {"SELECT * FROM Cotas ORDER BY EstacaoCodigo, Data, MediaDiaria, Hora", "Cotas"},
                                     {"SELECT * FROM Vazoes ORDER BY EstacaoCodigo, Data", "Vazoes"}});
}

// ---- The program's side ------------------------------------------------------------------

// The times of the last run's parts, in seconds.
struct TPartes {
    double Processar = 0, Importar = 0, Fechamento = 0;
    // Processor time of the whole run (all its threads).
    double Processador = 0;
} g_partes;


double Importar(const QString &atual, const QString &copia, int anos, const QString &intermediario)
{
    bench::DefinirBancoArquivo(atual);

    TPeriodoDAEE periodo;
    periodo.MesInicio = 1;
    periodo.AnoInicio = ANO_INICIAL;
    periodo.MesFim = 12;
    periodo.AnoFim = ANO_INICIAL + anos - 1;
    TAcompanhamento relator;
    QStringList erros;
    bench::ColherErros(relator, erros);
    QElapsedTimer relogio;
    relogio.start();
    const double processador = TempoProcessador();
    // "Processar", as the window's worker runs it.
    TProcessamentoDAEE processamento;
    ProcessarDAEE(copia, periodo, relator, processamento);
    g_partes.Processar = relogio.nsecsElapsed() / 1e9;
    if (processamento.FalhaConexao || !processamento.Fonte) {
        bench::ImprimirErro("the analysis failed: %s\n", processamento.Causa.toUtf8().constData());
        std::exit(1);
    }
    // "Importar" with every row ticked, as the analysis leaves them.
    TImportacaoDAEE importacao;
    importacao.Fonte = processamento.Fonte;
    importacao.Arquivo = processamento.Arquivo;
    importacao.SelecaoPLU = processamento.Listas.Selecao(TTipoDAEE::PLU);
    importacao.SelecaoFLU = processamento.Listas.Selecao(TTipoDAEE::FLU);
    importacao.Periodo = periodo;
    importacao.Intermediario = intermediario;
    importacao.Repetido = true;
    importacao.Executar(relator);
    // The clock stops with the data durable and the file closed, as the
    // reference's does after its commit and close.
    const double antesDoFechamento = relogio.nsecsElapsed() / 1e9;
    g_partes.Importar = antesDoFechamento - g_partes.Processar;
    Banco()->Desconectar();
    const double t = relogio.nsecsElapsed() / 1e9;
    g_partes.Fechamento = t - antesDoFechamento;
    g_partes.Processador = TempoProcessador() - processador;
    if (!erros.isEmpty() || !importacao.Resultado.Importado) {
        bench::ImprimirErro("the import failed: %s\n", erros.join('\n').toUtf8().constData());
        std::exit(1);
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pluviometricas = argc > 1 ? std::atoi(argv[1]) : 100;
    const int fluviometricas = argc > 2 ? std::atoi(argv[2]) : 40;
    const int anos = argc > 3 ? std::atoi(argv[3]) : 30;
    const int execucoes = argc > 4 ? std::atoi(argv[4]) : 3;
    if (pluviometricas < 1 || pluviometricas > 5000 || fluviometricas < 1 || fluviometricas > 5000 || anos < 1
        || anos > 100 || execucoes < 1 || argc > 5) {
        bench::ImprimirErro("uso: %s [pluviometricas] [fluviometricas] [anos] [execucoes]\n", argv[0]);
        return 2;
    }
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("daee.db"));
    const QString modelo = pasta.filePath(QStringLiteral("modelo.db"));
    const QString intermediario = pasta.filePath(QStringLiteral("intermediario.db"));
    const QString trabalho = pasta.filePath(QStringLiteral("trabalho.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), modelo);
    const long long linhas = GerarCopia(copia, modelo, pluviometricas, fluviometricas, anos);
    DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QStringLiteral("bench"));

    // A fresh current database for each side and run: the model's copy.
    const auto novoAtual = [&] {
        RemoverBanco(trabalho);
        if (!QFile::copy(modelo, trabalho)) {
            bench::ImprimirErro("cannot copy the current database\n");
            std::exit(2);
        }
    };
    std::vector<double> programa, referencia, razoes, processar, importar, fechamentos, cpuPrograma,
        cpuReferencia, razoesCpu;
    TConteudo obtido;
    for (int execucao = 0; execucao < execucoes; ++execucao) {
        novoAtual();
        referencia.push_back(ReferenciaC(copia, trabalho, anos));
        cpuReferencia.push_back(g_processadorReferencia);
        const TConteudo esperado = Conteudo(trabalho);

        novoAtual();
        programa.push_back(Importar(trabalho, copia, anos, intermediario));
        processar.push_back(g_partes.Processar);
        importar.push_back(g_partes.Importar);
        fechamentos.push_back(g_partes.Fechamento);
        cpuPrograma.push_back(g_partes.Processador);
        obtido = Conteudo(trabalho);
        if (!ConteudosIguais("DAEE import", obtido, esperado))
            return 1;
        if (obtido.Linhas.empty()) {
            bench::ImprimirErro("no row stored\n");
            return 1;
        }
        razoes.push_back(programa.back() / referencia.back());
        razoesCpu.push_back(cpuPrograma.back() / cpuReferencia.back());
    }
    RemoverBanco(trabalho);
    RemoverBanco(intermediario);

    const TNumerosComPonto ponto;
    bench::Imprimir("DAEE working copy: %d PLU + %d FLU stations x %d years, %lld months; %d runs (s)\n", pluviometricas,
                fluviometricas, anos, linhas, execucoes);
    LinhaTempos("C reference: read, convert, insert", referencia, 0);
    LinhaTempos("DAEE Processar + Importar", programa, Mediana(referencia));
    LinhaTempos("  of which Processar (ProcessarDAEE)", processar, 0);
    LinhaTempos("  of which Importar (TImportacaoDAEE)", importar, 0);
    LinhaTempos("  of which the close (Desconectar)", fechamentos, 0);
    LinhaTempos("each run / its C reference", razoes, 0);
    LinhaTempos("processor time, C reference", cpuReferencia, 0);
    LinhaTempos("processor time, Processar + Importar", cpuPrograma, Mediana(cpuReferencia));
    LinhaTempos("processor time, run / its C reference", razoesCpu, 0);
    bench::Imprimir("both sides stored the same %zu rows, digest %s\n", obtido.Linhas.size(), obtido.Resumo.constData());
    bench::Imprimir("peak memory of the process: %ld MB\n", PicoMemoriaMB());
    bench::MetaAte("DAEE Processar + Importar / C reference (median of the runs)", Mediana(razoes), META);
    bench::ResumoMetas();
    return 0;
}

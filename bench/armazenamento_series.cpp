// Saving and reading daily stage months on SQLite files of the program's own
// schema (its indexes, WAL, synchronous=NORMAL), with an inventory of 2,000
// stations and their basins, sub-basins, rivers, states and municipalities:
//   - TDCotas::SalvarVarios against the SQLite C API inserting the same rows
//     (same statement, same values and types, one transaction, the identifier
//     counter moved once);
//   - TDCotas::LerPeriodo of every station against the C API running the same
//     SQL (taken from the connection as LerPeriodo runs it) on one prepared
//     statement, binding each station's values, and reading every column;
//     both must read the same number of rows, else no ratio is given;
//   - at 100,000 records, the same rows imported from CSV by the sqlite3 shell.
// The rows both saves wrote are compared column by column (type and value).
// Each size runs in a process of its own, so its peak memory is its own.
//
//   tarvo_bench_armazenamento_series              10^4, 10^5 and 10^6 records
//   tarvo_bench_armazenamento_series N [N ...]    the sizes given
//   ... sem-listas                                both files without the
//       indexes of the record lists (the schema before them: their write cost)
//   ... cache=n                                   the page cache of both
//       sides' connections, KiB (default: the program's speed options,
//       TOpcoesVelocidade::CacheTrabalho; 0: SQLite's own 2 MB)
//
// Goals (printed with their marks, never asserted): SalvarVarios and
// LerPeriodo each at least 0.9 of the C API's rate at every size measured.

#include "GeradorBench.h"
#include "MetaBench.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/RegistrosSeries.h"
#include "core/SerieInfo.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DefinicaoEsquema.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/DMapaColunas.h"
#include "data/DSeriesDiarias.h"
#include "data/OpcoesVelocidade.h"
#include "data/Recurso.h"
#include "data/direto/SQLiteDireto.h"
#include "ReferenciaSQLite.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using bench::TGerador;

constexpr int ESTACOES = 2000;
constexpr int PRIMEIRA_ESTACAO = 10000000;
constexpr int RESPONSAVEL = 10;
constexpr double META_GRAVAR = 0.9;
constexpr double META_LER = 0.9;

[[noreturn]] void Falhar(const char *onde, const TSQLiteDireto &db)
{
    bench::ImprimirErro("%s: %s\n", onde, db.Erro().toUtf8().constData());
    std::exit(2);
}

void Exec(TSQLiteDireto &db, const char *sql)
{
    if (db.Executar(sql) != SQLITE_OK)
        Falhar(sql, db);
}

// The threading mode of the program's own connections (found out in Medir):
// the C API connections use the same.
int g_modoMutex = 0;
// The page cache of the measured connections (KiB; 0: SQLite's own), the
// program's through its speed options, the C API's by the same pragma.
TOpcoesVelocidade g_opcoes;
bool g_semIndicesListas = false;
// TARVO_BENCH_DETALHE set: each save's time and the minor page faults it
// took, on the error output (a save that faults in memory it gave back pays
// for each page).
const bool g_detalhe = qEnvironmentVariableIsSet("TARVO_BENCH_DETALHE");

long FaltasMenores()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

void Detalhar(const char *lado, double segundos, long faltas)
{
    if (g_detalhe)
        bench::ImprimirErro("  %-12s %8.3f ms %6ld faltas de pagina\n", lado, segundos * 1e3, faltas);
}

// A connection of the C API with the pragmas of the program's own connection.
TSQLiteDireto Abrir(const QString &arquivo)
{
    TSQLiteDireto db(arquivo, SQLITE_OPEN_READWRITE | g_modoMutex);
    if (!db.Aberto() || !db.ComoOPrograma())
        Falhar("abrir", db);
    if (g_opcoes.CacheTrabalho > 0)
        Exec(db, QByteArray("PRAGMA cache_size=-" + QByteArray::number(g_opcoes.CacheTrabalho)).constData());
    return db;
}

TComandoDireto Preparar(TSQLiteDireto &db, const QByteArray &sql)
{
    TComandoDireto st = db.Preparar(sql);
    if (!st.Valido())
        Falhar(sql.constData(), db);
    return st;
}

// The inventory: 5 basins, 40 sub-basins, 400 rivers, 27 states, 600
// municipalities and 2,000 stations spread over them.
void CriarInventario(const QString &arquivo)
{
    TSQLiteDireto db = Abrir(arquivo);
    Exec(db, "BEGIN");
    TGerador g;
    double id = 100000000;
    TComandoDireto st;
    auto passo = [&] {
        if (st.Passo() != SQLITE_DONE)
            Falhar("inventario", db);
        st.Reiniciar();
    };
    auto nome = [&](int k, const char *prefixo, int i) {
        st.Texto(k, QByteArray(QByteArray(prefixo) + ' ' + QByteArray::number(i)).constData());
    };
    const char *dataIns = "2020-01-01 00:00:00";
    st = Preparar(db, "INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, "
                      "Nome, DataIns, RespAlt) VALUES (?, 0, 0, 0, 0, ?, ?, ?, 10)");
    for (int b = 1; b <= 5; ++b) {
        st.Real(1, id++);
        st.Inteiro(2, b);
        nome(3, "Bacia", b);
        st.Texto(4, dataIns);
        passo();
    }
    st = Preparar(db, "INSERT INTO SubBacia (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                      "BaciaCodigo, Codigo, Nome, Jurisdicao, DataIns, RespAlt) "
                      "VALUES (?, 0, 0, 0, 0, ?, ?, ?, 1, ?, 10)");
    for (int s = 1; s <= 40; ++s) {
        st.Real(1, id++);
        st.Inteiro(2, (s - 1) / 8 + 1);
        st.Inteiro(3, s * 10);
        nome(4, "Sub-bacia", s);
        st.Texto(5, dataIns);
        passo();
    }
    st = Preparar(db, "INSERT INTO Rio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                      "BaciaCodigo, SubBaciaCodigo, Codigo, Nome, Jurisdicao, DataIns, RespAlt) "
                      "VALUES (?, 0, 0, 0, 0, ?, ?, ?, ?, 1, ?, 10)");
    for (int r = 1; r <= 400; ++r) {
        const int sub = (r - 1) / 10 + 1;
        st.Real(1, id++);
        st.Inteiro(2, (sub - 1) / 8 + 1);
        st.Inteiro(3, sub * 10);
        st.Inteiro(4, 10000000 + r * 1000);
        nome(5, "Rio", r);
        st.Texto(6, dataIns);
        passo();
    }
    st = Preparar(db, "INSERT INTO Estado (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Codigo, "
                      "CodigoIBGE, Sigla, Nome, DataIns, RespAlt) VALUES (?, 0, 0, 0, 0, ?, ?, ?, ?, ?, 10)");
    for (int e = 1; e <= 27; ++e) {
        st.Real(1, id++);
        st.Inteiro(2, e);
        st.Inteiro(3, 10 + e);
        const char sigla[2] = {char('A' + e % 26), char('A' + e / 26 + e % 7)};
        st.Texto(4, sigla, 2);
        nome(5, "Estado", e);
        st.Texto(6, dataIns);
        passo();
    }
    st = Preparar(db, "INSERT INTO Municipio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                      "EstadoCodigo, Codigo, CodigoIBGE, Nome, DataIns, RespAlt) "
                      "VALUES (?, 0, 0, 0, 0, ?, ?, ?, ?, ?, 10)");
    for (int m = 1; m <= 600; ++m) {
        st.Real(1, id++);
        st.Inteiro(2, (m - 1) % 27 + 1);
        st.Inteiro(3, m);
        st.Inteiro(4, 1100000 + m);
        nome(5, "Município", m);
        st.Texto(6, dataIns);
        passo();
    }
    st = Preparar(db, "INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                      "BaciaCodigo, SubBaciaCodigo, RioCodigo, EstadoCodigo, MunicipioCodigo, ResponsavelCodigo, "
                      "OperadoraCodigo, TipoEstacao, Codigo, Nome, Latitude, Longitude, Altitude, AreaDrenagem, "
                      "TipoEstacaoEscala, PeriodoEscalaInicio, Operando, DataIns, RespAlt) "
                      "VALUES (?, 0, 0, 0, 0, ?, ?, ?, ?, ?, 1, 1, 1, ?, ?, ?, ?, ?, ?, 1, '1950-01-01 00:00:00', 1, "
                      "?, 10)");
    for (int e = 0; e < ESTACOES; ++e) {
        const int rio = g.Ate(400) + 1;
        const int sub = (rio - 1) / 10 + 1;
        const int municipio = g.Ate(600) + 1;
        st.Real(1, id++);
        st.Inteiro(2, (sub - 1) / 8 + 1);
        st.Inteiro(3, sub * 10);
        st.Inteiro(4, 10000000 + rio * 1000);
        st.Inteiro(5, (municipio - 1) % 27 + 1);
        st.Inteiro(6, municipio);
        st.Inteiro(7, PRIMEIRA_ESTACAO + e);
        nome(8, "Estação fluviométrica", e);
        st.Real(9, -(g.Ate(3000000) / 100000.0));
        st.Real(10, -(35 + g.Ate(3500000) / 100000.0));
        st.Real(11, g.Ate(120000) / 100.0);
        st.Real(12, 10 + g.Ate(50000000) / 10.0);
        st.Texto(13, dataIns);
        passo();
    }
    st = TComandoDireto();
    Exec(db, "COMMIT");
}

// One month of daily stage of a station: readings in whole centimetres as
// the observers write them, a few days missing, the summary figures.
std::unique_ptr<TBCotas> Mes(TGerador &g, int estacao, int mes)
{
    auto r = std::make_unique<TBCotas>();
    r->Importado = AREA_PERMANENTE;
    r->EstacaoCodigo = PRIMEIRA_ESTACAO + estacao;
    r->NivelConsistencia = NIVEL_BRUTO;
    r->MediaDiaria = 1;
    const QDate inicio = QDate(1950, 1, 1).addMonths(mes);
    r->Data = QDateParaData(inicio);
    r->TipoMedicaoCotas = 1;
    const int dias = inicio.daysInMonth();
    const int base = 80 + (estacao * 37) % 400;
    double soma = 0, maxima = -1, minima = 1e9;
    int n = 0, diaMax = 0, diaMin = 0;
    for (int d = 1; d <= dias; ++d) {
        if (g.Ate(40) == 0)
            continue;  // a day without reading
        const double v = std::round(base + 60 * std::sin((mes * 31 + d) / 58.0)) + g.Ate(15);
        r->SetCota(d, v);
        r->SetCotaStatus(d, g.Ate(10) == 0 ? 2 : 1);
        soma += v;
        ++n;
        if (v > maxima) {
            maxima = v;
            diaMax = d;
        }
        if (v < minima) {
            minima = v;
            diaMin = d;
        }
    }
    if (n > 0) {
        r->Maxima = maxima;
        r->Minima = minima;
        r->Media = ArredondarSimples(std::round(soma / n * 100) / 100);
        r->DiaMaxima = diaMax;
        r->DiaMinima = diaMin;
        r->MaximaStatus = r->MinimaStatus = r->MediaStatus = 1;
    }
    return r;
}

// The columns of Cotas in the order the column map writes them.
QStringList ColunasCotas()
{
    QStringList c{"RegistroID", "Importado", "Temporario", "Removido", "ImportadoRepetido", "EstacaoCodigo",
                  "NivelConsistencia", "Data", "Hora", "MediaDiaria", "TipoMedicaoCotas", "Maxima", "Minima",
                  "Media", "DiaMaxima", "DiaMinima", "MaximaStatus", "MinimaStatus", "MediaStatus", "MediaAnual",
                  "MediaAnualStatus"};
    for (int d = 1; d <= 31; ++d)
        c << QString::asprintf("Cota%02d", d) << QString::asprintf("Cota%02dStatus", d);
    c << "RespAlt" << "DataIns";
    return c;
}

void InteiroOuNulo(TComandoDireto &st, int k, int v)
{
    if (EhNulo(v))
        st.Nulo(k);
    else
        st.Inteiro(k, v);
}

void RealOuNulo(TComandoDireto &st, int k, double v)
{
    if (EhNulo(v))
        st.Nulo(k);
    else
        st.Real(k, v);
}

// The C API save: the same INSERT, the same values and types, one transaction.
double SalvarApiC(const QString &arquivo, const std::vector<std::unique_ptr<TBCotas>> &meses)
{
    TSQLiteDireto db = Abrir(arquivo);
    const QStringList colunas = ColunasCotas();
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    const QByteArray sql = (QStringLiteral("INSERT INTO Cotas (") + colunas.join(QStringLiteral(", "))
                            + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'))
                               .toUtf8();
    const long faltas = FaltasMenores();
    QElapsedTimer relogio;
    relogio.start();
    Exec(db, "BEGIN");
    const QByteArray mover = "UPDATE Identificadores SET RegistroID = RegistroID + " + QByteArray::number(qint64(meses.size()));
    Exec(db, mover.constData());
    double id = 0;
    {
        TComandoDireto contador = Preparar(db, "SELECT RegistroID FROM Identificadores");
        if (!contador.Linha())
            Falhar("identificadores", db);
        id = contador.Real(0) - double(meses.size()) + 1;
    }
    TComandoDireto st = Preparar(db, sql);
    char hoje[19];
    EscreverDataHora(QDate::currentDate(), QTime(0, 0), hoje);
    for (const auto &r : meses) {
        int k = 1;
        st.Real(k++, id++);
        st.Inteiro(k++, r->Importado);
        st.Inteiro(k++, r->Temporario);
        st.Inteiro(k++, r->Removido);
        st.Inteiro(k++, r->ImportadoRepetido);
        st.Inteiro(k++, r->EstacaoCodigo);
        st.Inteiro(k++, r->NivelConsistencia);
        char data[19];
        EscreverDataHora(DataParaQDate(r->Data), QTime(0, 0), data);
        st.Texto(k++, data, 19);
        st.Nulo(k++);  // Hora
        st.Inteiro(k++, r->MediaDiaria);
        st.Inteiro(k++, r->TipoMedicaoCotas);
        RealOuNulo(st, k++, r->Maxima);
        RealOuNulo(st, k++, r->Minima);
        RealOuNulo(st, k++, r->Media);
        InteiroOuNulo(st, k++, r->DiaMaxima);
        InteiroOuNulo(st, k++, r->DiaMinima);
        InteiroOuNulo(st, k++, r->MaximaStatus);
        InteiroOuNulo(st, k++, r->MinimaStatus);
        InteiroOuNulo(st, k++, r->MediaStatus);
        RealOuNulo(st, k++, r->MediaAnual);
        InteiroOuNulo(st, k++, r->MediaAnualStatus);
        for (int d = 1; d <= 31; ++d) {
            RealOuNulo(st, k++, r->GetCota(d));
            InteiroOuNulo(st, k++, r->GetCotaStatus(d));
        }
        st.Inteiro(k++, RESPONSAVEL);
        st.Texto(k++, hoje, 19);
        if (st.Passo() != SQLITE_DONE)
            Falhar("inserir", db);
        st.Reiniciar();
    }
    st = TComandoDireto();
    Exec(db, "COMMIT");
    const double s = relogio.nsecsElapsed() / 1e9;
    Detalhar("API C", s, FaltasMenores() - faltas);
    return s;
}

// Every column of every row of Cotas, in RegistroID order, the same (type
// and value) in both files; the number of rows compared, or -1.
long long CompararLinhas(const QString &a, const QString &b)
{
    TSQLiteDireto da = Abrir(a);
    TSQLiteDireto dbb = Abrir(b);
    const QByteArray sql = "SELECT * FROM Cotas ORDER BY RegistroID";
    TComandoDireto sa = Preparar(da, sql);
    TComandoDireto sb = Preparar(dbb, sql);
    long long linhas = 0;
    bool iguais = true;
    for (;;) {
        const int ra = sa.Passo();
        const int rb = sb.Passo();
        if (ra != rb) {
            iguais = false;
            break;
        }
        if (ra != SQLITE_ROW)
            break;
        const int n = sa.Colunas();
        for (int i = 0; i < n && iguais; ++i) {
            const int t = sa.Tipo(i);
            if (t != sb.Tipo(i)) {
                iguais = false;
            } else if (t == SQLITE_FLOAT) {
                const double x = sa.Real(i), y = sb.Real(i);
                iguais = std::memcmp(&x, &y, sizeof x) == 0;
            } else if (t != SQLITE_NULL) {
                const void *x = sa.Blob(i);
                const void *y = sb.Blob(i);
                const int tam = sa.Bytes(i);
                iguais = tam == sb.Bytes(i) && std::memcmp(x, y, size_t(tam)) == 0;
            }
            if (!iguais)
                bench::ImprimirErro("linha %lld coluna %s difere\n", linhas + 1, sa.Nome(i));
        }
        if (!iguais)
            break;
        ++linhas;
    }
    return iguais ? linhas : -1;
}

TBSerieInfo Serie(int estacao)
{
    TBSerieInfo s;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = PRIMEIRA_ESTACAO + estacao;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = 1;
    s.Inicio = CodificarData(1, 1, 1900);
    s.Fim = CodificarData(31, 12, 2999);
    return s;
}

// One read of LerPeriodo as it ran: its text with marks, and the values it
// bound, in order.
struct TLeitura {
    QByteArray Sql;
    QList<QVariant> Valores;
};

// The values bound to the marks of sql, read from the same statement with
// its values written in place (SQLite's expanded text: integers, reals,
// quoted texts, NULL). False when the two do not line up.
bool ValoresDoTexto(const QByteArray &sql, const QByteArray &expandido, QList<QVariant> &valores)
{
    qsizetype j = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql.at(i) != '?') {
            if (j >= expandido.size() || expandido.at(j) != sql.at(i))
                return false;
            ++j;
            continue;
        }
        if (j >= expandido.size())
            return false;
        if (expandido.at(j) == '\'') {
            QByteArray texto;
            for (++j; j < expandido.size(); ++j) {
                if (expandido.at(j) == '\'') {
                    if (j + 1 < expandido.size() && expandido.at(j + 1) == '\'') {
                        texto += '\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                texto += expandido.at(j);
            }
            if (j >= expandido.size())
                return false;
            ++j;
            valores << QVariant(QString::fromUtf8(texto));
            continue;
        }
        if (expandido.mid(j, 4) == "NULL") {
            valores << QVariant();
            j += 4;
            continue;
        }
        qsizetype k = j;
        while (k < expandido.size() && (std::isalnum(uchar(expandido.at(k))) || expandido.at(k) == '.'
                                        || expandido.at(k) == '-' || expandido.at(k) == '+'))
            ++k;
        const QByteArray numero = expandido.mid(j, k - j);
        bool ok = false;
        if (numero.contains('.') || numero.contains('e') || numero.contains('E'))
            valores << QVariant(numero.toDouble(&ok));
        else
            valores << QVariant(numero.toLongLong(&ok));
        if (!ok)
            return false;
        j = k;
    }
    return j == expandido.size();
}

// The C API running LerPeriodo's SQL for every station, one prepared
// statement per text with each station's values bound, and reading every
// column of every row in its type.
double LerApiC(const QString &arquivo, const QList<TLeitura> &leituras, long long &linhas)
{
    TSQLiteDireto db = Abrir(arquivo);
    // The first statement is prepared before the clock starts: it reads the
    // schema of the new connection, which the program's connection had read
    // long before its first period read.
    QByteArray preparado;
    TComandoDireto st;
    if (!leituras.isEmpty()) {
        preparado = leituras.first().Sql;
        st = Preparar(db, preparado);
    }
    QElapsedTimer relogio;
    relogio.start();
    double soma = 0;
    for (const TLeitura &l : leituras) {
        if (!st.Valido() || l.Sql != preparado) {
            st = Preparar(db, l.Sql);
            preparado = l.Sql;
        } else {
            st.Reiniciar();
        }
        for (qsizetype k = 0; k < l.Valores.size(); ++k) {
            const QVariant &v = l.Valores.at(k);
            const int posicao = int(k + 1);
            if (v.isNull())
                st.Nulo(posicao);
            else if (v.typeId() == QMetaType::Double)
                st.Real(posicao, v.toDouble());
            else if (v.typeId() == QMetaType::LongLong)
                st.Inteiro64(posicao, v.toLongLong());
            else
                st.Texto(posicao, v.toString());
        }
        const int n = st.Colunas();
        while (st.Linha()) {
            for (int i = 0; i < n; ++i) {
                switch (st.Tipo(i)) {
                case SQLITE_INTEGER:
                    soma += double(st.Inteiro64(i));
                    break;
                case SQLITE_FLOAT:
                    soma += st.Real(i);
                    break;
                case SQLITE_TEXT:
                    soma += st.Bytes(i) + st.Texto(i)[0];
                    break;
                default:
                    break;
                }
            }
            ++linhas;
        }
    }
    const double s = relogio.nsecsElapsed() / 1e9;
    if (soma == 42)
        bench::Imprimir(" ");
    return s;
}

// The rows of a file as CSV with a header line (Null as an empty field).
void ExportarCsv(const QString &arquivo, const QString &csv)
{
    TSQLiteDireto db = Abrir(arquivo);
    TComandoDireto st = Preparar(db, "SELECT * FROM Cotas ORDER BY RegistroID");
    QFile f(csv);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(2);
    const int n = st.Colunas();
    QByteArray linha;
    for (int i = 0; i < n; ++i)
        linha += QByteArray(i ? "," : "") + st.Nome(i);
    f.write(linha + '\n');
    while (st.Linha()) {
        linha.clear();
        for (int i = 0; i < n; ++i) {
            if (i)
                linha += ',';
            switch (st.Tipo(i)) {
            case SQLITE_NULL:
                break;
            case SQLITE_FLOAT:
                linha += QByteArray::number(st.Real(i), 'g', 17);
                break;
            default:
                linha += st.Texto(i);
                break;
            }
        }
        f.write(linha + '\n');
    }
}

// One size: prints "resultado <n> <save C> <save ours> <read C> <read ours> <rows read> <peak MB> <csv>".
int Medir(int n)
{
    QTemporaryDir pasta;
    const QString base = pasta.filePath(QStringLiteral("base.db"));
    const QString arquivoC = pasta.filePath(QStringLiteral("api-c.db"));
    const QString arquivoArm = pasta.filePath(QStringLiteral("tarvo.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), base);
    CriarInventario(base);
    QFile::copy(base, arquivoC);
    QFile::copy(base, arquivoArm);
    {
        TDBanco b;
        b.TipoBanco = tbdArquivoAccess;
        b.FonteDados = base;
        b.Conectar();
        g_modoMutex = TSQLiteDireto::ModoMutex(b);
        if (g_semIndicesListas) {
            TDConsulta q(b);
            for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
                for (const TIndiceEsquema &i : t.Indices)
                    if (i.SoListas)
                        q.Executar(QStringLiteral("DROP INDEX ") + i.Nome);
        }
    }

    std::vector<std::unique_ptr<TBCotas>> meses;
    meses.reserve(size_t(n));
    {
        TGerador g;
        const int porEstacao = (n + ESTACOES - 1) / ESTACOES;
        for (int e = 0; e < ESTACOES && int(meses.size()) < n; ++e)
            for (int m = 0; m < porEstacao && int(meses.size()) < n; ++m)
                meses.push_back(Mes(g, e, m));
    }
    // Saved in the order the readings arrive: month by month over the network.
    std::vector<std::unique_ptr<TBCotas>> ordem;
    ordem.reserve(meses.size());
    {
        const int porEstacao = (n + ESTACOES - 1) / ESTACOES;
        for (int m = 0; m < porEstacao; ++m)
            for (int e = 0; e < ESTACOES; ++e) {
                const size_t i = size_t(e) * size_t(porEstacao) + size_t(m);
                if (i < meses.size() && meses[i])
                    ordem.push_back(std::move(meses[i]));
            }
    }
    meses = std::move(ordem);

    DefinirUsuarioResponsavel(RESPONSAVEL, QStringLiteral("bench"));
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = arquivoArm;
    QList<TBRegistro *> lista;
    lista.reserve(n);
    for (auto &r : meses)
        lista << r.get();
    const auto salvarArm = [&] {
        banco.Conectar();
        const TDCacheTrabalho cache(banco, g_opcoes);
        TDCotas arm(banco);
        const long faltas = FaltasMenores();
        QElapsedTimer relogio;
        relogio.start();
        arm.SalvarVarios(lista);
        const double s = relogio.nsecsElapsed() / 1e9;
        Detalhar("SalvarVarios", s, FaltasMenores() - faltas);
        banco.Desconectar();
        return s;
    };
    // Each save runs several times on fresh copies, in turns (the machine's
    // noise is of the order of the shorter times), and the fastest counts.
    const int vezes = n <= 10000 ? 5 : n <= 100000 ? 3 : 2;
    double salvarC = 1e300, salvarTarvo = 1e300;
    for (int v = 0; v < vezes; ++v) {
        if (v > 0) {
            QFile::remove(arquivoC);
            QFile::remove(arquivoArm);
            QFile::copy(base, arquivoC);
            QFile::copy(base, arquivoArm);
            for (TBRegistro *r : lista)
                r->RegistroID = 0;
        }
        if (v % 2 == 0) {
            salvarC = std::min(salvarC, SalvarApiC(arquivoC, meses));
            salvarTarvo = std::min(salvarTarvo, salvarArm());
        } else {
            salvarTarvo = std::min(salvarTarvo, salvarArm());
            salvarC = std::min(salvarC, SalvarApiC(arquivoC, meses));
        }
    }
    const qint64 memoriaSalvar = bench::PicoMemoriaMB();
    lista.clear();
    meses.clear();
    meses.shrink_to_fit();

    const long long iguais = CompararLinhas(arquivoC, arquivoArm);

    banco.Conectar();
    const TDCacheTrabalho cache(banco, g_opcoes);
    // The SQL LerPeriodo runs, exactly, and the values it binds: taken from
    // the connection as it runs, once with its marks and once with the
    // values in place (these passes also warm the file's pages). The C API
    // prepares that text and binds the same values.
    QList<QByteArray> textos, expandidos;
    for (const bool comValores : {false, true}) {
        QList<QByteArray> &destino = comValores ? expandidos : textos;
        TSQLiteDireto h = TSQLiteDireto::DaConexao(banco);
        h.Rastrear(
            [&](const char *sql) {
                if (sql && std::strstr(sql, "FROM Cotas"))
                    destino.append(QByteArray(sql));
            },
            comValores);
        TDCotas arm(banco);
        for (int e = 0; e < ESTACOES; ++e)
            arm.LerPeriodo(Serie(e));
        h.Rastrear({});
    }
    QList<TLeitura> leituras;
    if (textos.size() != ESTACOES || expandidos.size() != ESTACOES) {
        bench::ImprimirErro("%lld comandos de leitura em vez de %d\n", qint64(textos.size()), ESTACOES);
        return 2;
    }
    for (qsizetype i = 0; i < textos.size(); ++i) {
        TLeitura l{textos.at(i), {}};
        if (!ValoresDoTexto(l.Sql, expandidos.at(i), l.Valores) || l.Valores.isEmpty()) {
            bench::ImprimirErro("valores da leitura nao lidos: %s\n", expandidos.at(i).constData());
            return 2;
        }
        leituras << l;
    }
    long long linhasC = 0, aquecimento = 0;
    LerApiC(arquivoArm, leituras, aquecimento);
    long long linhasArm = 0;
    const auto lerTarvo = [&] {
        linhasArm = 0;
        TDCotas arm(banco);
        QElapsedTimer relogio;
        relogio.start();
        for (int e = 0; e < ESTACOES; ++e)
            linhasArm += qint64(arm.LerPeriodo(Serie(e)).size());
        return relogio.nsecsElapsed() / 1e9;
    };
    // As many times as the saves, in turns; the fastest counts.
    double lerC = 1e300, lerArm = 1e300;
    for (int v = 0; v < vezes; ++v) {
        linhasC = 0;
        if (v % 2 == 0) {
            lerC = std::min(lerC, LerApiC(arquivoArm, leituras, linhasC));
            lerArm = std::min(lerArm, lerTarvo());
        } else {
            lerArm = std::min(lerArm, lerTarvo());
            lerC = std::min(lerC, LerApiC(arquivoArm, leituras, linhasC));
        }
    }
    banco.Desconectar();

    // The sqlite3 shell importing the same rows from CSV.
    double csv = -1;
    if (n == 100000) {
        const QString arquivoCsv = pasta.filePath(QStringLiteral("cotas.csv"));
        const QString arquivoShell = pasta.filePath(QStringLiteral("shell.db"));
        ExportarCsv(arquivoC, arquivoCsv);
        QFile::copy(base, arquivoShell);
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (!shell.isEmpty()) {
            QProcess p;
            QElapsedTimer relogio;
            relogio.start();
            p.start(shell, {arquivoShell});
            p.write(QStringLiteral("PRAGMA synchronous=NORMAL;\n.import --csv --skip 1 %1 Cotas\n")
                        .arg(arquivoCsv)
                        .toUtf8());
            p.closeWriteChannel();
            p.waitForFinished(-1);
            csv = relogio.nsecsElapsed() / 1e9;
            if (p.exitCode() != 0)
                bench::ImprimirErro("sqlite3: %s\n", p.readAllStandardError().constData());
        }
    }

    // The reads compare only when both read the same rows, some.
    if (linhasArm != linhasC || linhasC != aquecimento || linhasC != n) {
        bench::ImprimirErro("leituras diferentes: API C %lld (aquecimento %lld), LerPeriodo %lld\n", linhasC,
                     aquecimento, linhasArm);
        return 1;
    }
    // The parent reads the times with a point, whatever the locale this process prints in.
    const auto t = [](double segundos) { return QByteArray::number(segundos, 'f', 6).toStdString(); };
    bench::Imprimir("resultado %d %s %s %s %s %lld %lld %ld %lld %s %d\n", n, t(salvarC).c_str(), t(salvarTarvo).c_str(),
                t(lerC).c_str(), t(lerArm).c_str(), linhasC, iguais, bench::PicoMemoriaMB(), memoriaSalvar,
                t(csv).c_str(), g_modoMutex == SQLITE_OPEN_NOMUTEX ? 0 : 1);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // cache=n: the page cache of the measured connections, for this process
    // and the ones it starts.
    QString opcaoCache;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("sem-listas")) {
            args.removeAt(i--);
            g_semIndicesListas = true;
            continue;
        }
        if (args.at(i).startsWith(QLatin1String("cache="))) {
            opcaoCache = args.takeAt(i--);
            bool ok = false;
            g_opcoes.CacheTrabalho = opcaoCache.mid(6).toInt(&ok);
            if (!ok || g_opcoes.CacheTrabalho < 0) {
                bench::ImprimirErro("uso: %s [registros ...] [sem-listas] [cache=KiB]\n", argv[0]);
                return 2;
            }
        }
    }
    if (args.size() == 2 && args.at(0) == QLatin1String("--medir"))
        return Medir(args.at(1).toInt());

    QList<int> tamanhos;
    for (const QString &a : args)
        tamanhos << a.toInt();
    if (tamanhos.isEmpty())
        tamanhos = {10000, 100000, 1000000};

    bench::Imprimir("Meses de cota diaria (SQLite, esquema do programa, %d estacoes com bacias, rios e municipios)\n",
                ESTACOES);
    bench::Imprimir("gravar: TDCotas::SalvarVarios x API C do SQLite (mesmo INSERT, mesmos valores, uma transacao)\n");
    bench::Imprimir("ler:    TDCotas::LerPeriodo de cada estacao x API C com o mesmo SQL preparado uma vez e os mesmos "
                "valores vinculados, todas as colunas, as mesmas linhas dos dois lados\n");
    bench::Imprimir("indices das listas: %s\n", g_semIndicesListas ? "nenhum (sem-listas)" : "os do esquema");
    if (g_opcoes.CacheTrabalho > 0)
        bench::Imprimir("cache de paginas das conexoes medidas: %d KiB\n\n", g_opcoes.CacheTrabalho);
    else
        bench::Imprimir("cache de paginas das conexoes medidas: o do SQLite\n\n");
    bench::Imprimir("%9s | %12s %12s %6s | %12s %12s %6s | %9s | %s\n", "registros", "API C grav/s", "Salvar/s", "razao",
                "API C lei/s", "LerPer/s", "razao", "pico MB", "linhas iguais");
    struct TLinha {
        int n;
        double razaoGravar, razaoLer;
    };
    QList<TLinha> linhas;
    double csvTaxa = -1, salvar1e5 = -1;
    bool semMutex = false;
    for (int n : tamanhos) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList argumentos{QStringLiteral("--medir"), QString::number(n),
                               QStringLiteral("cache=%1").arg(g_opcoes.CacheTrabalho)};
        if (g_semIndicesListas)
            argumentos << QStringLiteral("sem-listas");
        p.start(QCoreApplication::applicationFilePath(), argumentos);
        p.waitForFinished(-1);
        const QByteArray saida = p.readAllStandardOutput();
        const qsizetype i = saida.indexOf("resultado ");
        if (i < 0) {
            bench::Imprimir("%9d | falhou (sem razoes: veja a saida de erro)\n", n);
            continue;
        }
        const QList<QByteArray> v = saida.mid(i).trimmed().split(' ');
        const double salvarC = v.at(2).toDouble(), salvarArm = v.at(3).toDouble();
        const double lerC = v.at(4).toDouble(), lerArm = v.at(5).toDouble();
        const double lidas = v.at(6).toDouble();
        const long long iguais = v.at(7).toLongLong();
        const long pico = v.at(8).toLong();
        const double csv = v.at(10).toDouble();
        semMutex = v.at(11) == "0";
        const TLinha l{n, salvarC / salvarArm, lerC / lerArm};
        linhas << l;
        bench::Imprimir("%9d | %12.0f %12.0f %6.2f | %12.0f %12.0f %6.2f | %9ld | %s\n", n, n / salvarC, n / salvarArm,
                    l.razaoGravar, lidas / lerC, lidas / lerArm, l.razaoLer, pico,
                    iguais == n ? "sim" : "NAO");
        if (csv > 0) {
            csvTaxa = n / csv;
            salvar1e5 = n / salvarArm;
        }
        std::fflush(stdout);
    }
    if (csvTaxa > 0)
        bench::Imprimir("\nshell sqlite3, .import de CSV das mesmas 100000 linhas: %.0f registros/s "
                    "(SalvarVarios = %.2f dele)\n",
                    csvTaxa, salvar1e5 / csvTaxa);
    bench::Imprimir("\nconexoes do programa e da API C %s mutex do SQLite; pico de memoria do processo de cada tamanho\n",
                semMutex ? "sem" : "com");
    bench::Imprimir("\ngoals: SalvarVarios and LerPeriodo at least %.1f and %.1f of the C API's rate at every size\n",
                    META_GRAVAR, META_LER);
    for (const TLinha &l : linhas) {
        const QByteArray gravar = QByteArray("SalvarVarios / C API, ") + QByteArray::number(l.n) + " records";
        const QByteArray ler = QByteArray("LerPeriodo / C API, ") + QByteArray::number(l.n) + " records";
        bench::MetaPeloMenos(gravar.constData(), l.razaoGravar, META_GRAVAR);
        bench::MetaPeloMenos(ler.constData(), l.razaoLer, META_LER);
    }
    if (linhas.size() > 1)
        bench::Imprimir("  variacao da primeira a ultima: gravar %.2f, ler %.2f (1.00 = plana)\n",
                    linhas.last().razaoGravar / linhas.first().razaoGravar,
                    linhas.last().razaoLer / linhas.first().razaoLer);
    bench::ResumoMetas();
    return 0;
}

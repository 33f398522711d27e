/*
 * Recomputes the stored summary columns of rainfall, stage and grain-size rows, given the
 * identifiers of the rows. Each public function goes through Recalcular, which creates the row
 * access and chooses how much one transaction covers. The routine behind it drops repeated
 * identifiers, reads the rows into memory, derives the figures and then writes them with one
 * UPDATE per row. The two-reading monthly series also need the last reading of the previous month,
 * and a month with a needed reading missing keeps the summary it had. Hourly and grain-size rows
 * are rewritten whenever they are found.
 */
#include "interchange/logic/RecalculoResumos.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "calc/ResumoHorario.h"
#include "data/DAcessoLinhas.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DMapaColunas.h"
#include "data/ExcecoesDados.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>
#include <functional>

namespace RecalculoResumos {

int NumeroDiasMes(int mes, int ano)
{
    // The check comes before DiasNoMes so that a bad month raises a range error naming it, and no
    // day loop or array index is built on it.
    if (mes < 1 || mes > 12)
        throw ERangeError(QStringLiteral("mês %1 fora do intervalo de 1 a 12").arg(mes));
    return DiasNoMes(mes, ano);
}

namespace {

constexpr int HORAS_DIA = TResumoHorario::HORAS;

// Column names prefixo + 00..ultimo + sufixo, made once per reading of a table.
QStringList NomesColunas(const QString &prefixo, int ultimo, const QString &sufixo = QString())
{
    // The list starts at 00 so that the position equals the number in the name: at(7) is the
    // column of day 07 or hour 07. The monthly readers leave position 0 unused.
    QStringList nomes;
    for (int n = 0; n <= ultimo; ++n)
        nomes << prefixo + DoisDigitos(n) + sufixo;
    return nomes;
}

using TLinha = TDLinha;

// A reading of a single-precision column, at single precision (the same figure
// on every server).
double LerSimples(const TLinha &c, const QString &coluna)
{
    // The null is tested before rounding, so that it comes out as exactly NULO_REAL and not as a
    // rounded neighbour that EhNulo might not recognise.
    const double v = c.LerFloat(coluna);
    return EhNulo(v) ? NULO_REAL : ArredondarSimples(v);
}

QVariant Simples(const TDBanco &banco, double v)
{
    return ValorParametro(banco, TTipoCampo::Simples, v);
}

QVariant Inteiro(const TDBanco &banco, int v)
{
    // The integer null is exchanged for the real one before the value becomes a double; converted
    // as a plain number it would pass for a real reading.
    return ValorParametro(banco, TTipoCampo::Inteiro, EhNulo(v) ? NULO_REAL : double(v));
}

// Minutes after midnight of a time of day (with or without a date part).
int MinutosDoDia(double hora)
{
    // Rounding to the nearest minute absorbs the error of a time kept as a fraction of a day.
    // 17:00 is 0.708333..., which may come out just under 1020 minutes; truncating would give 1019
    // and hour 16. The remainder brings 23:59:40, rounded up to 1440, back to 0.
    const double fracao = hora - std::floor(hora);
    return int(std::lround(fracao * 24 * 60)) % (24 * 60);
}

int HoraDoDia(double hora)
{
    return MinutosDoDia(hora) / 60;
}

// The identifiers once each, in their first order.
TVetorPersistenteID SemRepeticao(const TVetorPersistenteID &ids)
{
    // The set only answers whether an identifier was seen; the list keeps the order, on which the
    // choice among several 17:00 rows depends. Nulls are dropped: 5, 9, null, 5 gives 5, 9.
    TVetorPersistenteID r;
    QSet<double> vistos;
    for (double id : ids) {
        if (!EhNulo(id) && !vistos.contains(id)) {
            vistos.insert(id);
            r << id;
        }
    }
    return r;
}

// The columns a recomputation reads: RegistroID, then the given ones, then
// prefixo + 01..ultimo + sufixo (00..ultimo when zero is true).
QString ListaColunas(const QStringList &colunas, const QString &prefixo = QString(), int ultimo = 0,
                     const QStringList &sufixos = {QString()}, bool zero = false)
{
    // RegistroID is put first without being asked for, because the readers use it to match each
    // row to the identifiers they were given. With the default ultimo of 0 and zero false, no
    // numbered column is added.
    QStringList todas{QStringLiteral("RegistroID")};
    todas << colunas;
    for (int n = zero ? 0 : 1; n <= ultimo; ++n)
        for (const QString &sufixo : sufixos)
            todas << prefixo + DoisDigitos(n) + sufixo;
    return todas.join(QStringLiteral(", "));
}

// The previous month's reading of a two-reading series: where it is, and
// which of the rows found gives it.
struct TMesAnterior {
    bool Chuva = false;
    int Dias = 31;  // of the previous month
    double Primeiro = NULO_DATA;

    TMesAnterior(TSerieDupla serie, double data)
    {
        int dia, mes, ano;
        DecodificarData(data, dia, mes, ano);
        // January steps back to December of the year before: a date in January 2024 gives 1
        // December 2023 and 31 days, one in March 2024 gives 1 February and 29 days. The month
        // length decides which column holds the last reading.
        if (--mes < 1) {
            mes = 12;
            --ano;
        }
        Primeiro = CodificarData(1, mes, ano);
        Dias = NumeroDiasMes(mes, ano);
        Chuva = serie == TSerieDupla::Chuvas2;
    }

    // The reading of the month's last day.
    static QString NomeColuna(bool chuva, int dias)
    {
        return chuva ? QStringLiteral("Chuva") + DoisDigitos(dias) + QStringLiteral("_2")
                     : QStringLiteral("Cota") + DoisDigitos(dias);
    }
    const QString &Coluna() const { return Texto(Chuva, Dias).coluna; }
    // The selection of the month's rows (made once per series and month length).
    const QString &Sql() const { return Texto(Chuva, Dias).sql; }

    struct TTexto {
        QString coluna, sql;
    };
    // Returns a reference into a table built on the first call and kept until the program ends, so
    // the references handed out by Coluna and Sql stay valid.
    static const TTexto &Texto(bool chuva, int dias)
    {
        static const auto textos = [] {
            std::array<TTexto, 2 * 4> t;
            for (bool c : {false, true})
                for (int m = 28; m <= 31; ++m) {
                    // Four month lengths for each series, stage first: rainfall with 30 days is 1
                    // * 4 + 30 - 28 = 6. The lookup at the end uses the same formula, and both
                    // hold only for 28 to 31 days.
                    TTexto &x = t[size_t(c * 4 + m - 28)];
                    x.coluna = NomeColuna(c, m);
                    x.sql = QStringLiteral("SELECT RegistroID, NivelConsistencia, ") + x.coluna;
                    // Hora and MediaDiaria are named only in the stage query. Linha reads Hora
                    // under the same condition, and Parametros adds the value for MediaDiaria
                    // under it too.
                    if (!c)
                        x.sql += QStringLiteral(", Hora");
                    x.sql += QStringLiteral(" FROM ") + (c ? QStringLiteral("Chuvas2") : QStringLiteral("Cotas"))
                        + QStringLiteral(" WHERE EstacaoCodigo = ? AND Data = ? AND Importado = ? AND Temporario = ?"
                                         " AND Removido = ? AND ImportadoRepetido = ?");
                    if (!c)
                        x.sql += QStringLiteral(" AND MediaDiaria = ?");
                    x.sql += QStringLiteral(" ORDER BY RegistroID");
                }
            return t;
        }();
        return textos[size_t(chuva * 4 + dias - 28)];
    }

    QVariantList Parametros(const TDBanco &banco, int codigo, int area) const
    {
        // The values follow the question marks of the WHERE clause one by one: station, date,
        // area, Temporario, Removido, ImportadoRepetido and, for stage, MediaDiaria. A change in
        // the SQL text has to be matched here.
        QVariantList parametros{codigo, ValorParametro(banco, TTipoCampo::Data, Primeiro), area, 0, REMOVIDO_NAO,
                                REPETIDO_NENHUM};
        if (!Chuva)
            parametros << 0;
        return parametros;
    }

    // One area's rows, in identifier order: the first row decides, unless a
    // later one has the record's level. False once the choice is final.
    struct TEscolha {
        bool Achou = false;
        double Valor = NULO_REAL;
    };
    bool Linha(const TLinha &c, int nivel, TEscolha &e) const
    {
        // A stage month has separate rows for its reading hours. Only the 17:00 row holds the
        // reading that comes just before 07:00 of the first day, so other rows are passed over
        // without counting as found.
        if (!Chuva) {
            const double hora = c.LerHora(QStringLiteral("Hora"));
            if (EhNulo(hora) || HoraDoDia(hora) != 17)
                return true;
        }
        const bool mesmoNivel = c.LerInteiro(QStringLiteral("NivelConsistencia")) == nivel;
        // With level 2 wanted and rows of levels 1, 2, 2, the first row gives a provisional value,
        // the second replaces it and ends the search. With level 3 wanted, the first row stays. A
        // null reading counts as found too.
        if (!e.Achou || mesmoNivel) {
            e.Valor = LerSimples(c, Coluna());
            e.Achou = true;
            if (mesmoNivel)
                return false;
        }
        return true;
    }

    // The reading found, rounded to one decimal.
    static double Resultado(const TEscolha &e)
    {
        // The null leaves before the text conversion, which is only for real readings: 12.34 is
        // written as "12.3" and read back as 12.3.
        if (EhNulo(e.Valor))
            return NULO_REAL;
        return ConverterReal(FormatarReal(QStringLiteral("0.0"), e.Valor));
    }
};

using TAcesso = TDAcessoLinhas;

// As LerLeituraMesAnterior.
double MesAnterior(TDBanco &banco, TAcesso &acesso, TSerieDupla serie, int codigo, double data, int nivel)
{
    const TMesAnterior anterior(serie, data);
    const QString &sql = anterior.Sql();
    // The permanent area is asked first and the imported one only when the first has no suitable
    // row. The choice goes by rows, not values: a permanent row with a null reading ends the
    // search with a null. Each area starts with a fresh TEscolha.
    for (int area : {AREA_PERMANENTE, AREA_IMPORTADO}) {
        TMesAnterior::TEscolha escolha;
        acesso.Consultar(sql, anterior.Parametros(banco, codigo, area),
                         [&](const TLinha &linha) { return anterior.Linha(linha, nivel, escolha); });
        if (escolha.Achou)
            return TMesAnterior::Resultado(escolha);
    }
    return NULO_REAL;
}

// Runs the updates of one recomputation as one transaction (unless the caller
// already holds one): a failure leaves every row as it was.
void EmTransacao(TDBanco &banco, const std::function<void()> &trabalho)
{
    // Inside a transaction already open the work just runs, and committing or undoing it stays
    // with whoever opened it. This lets the routines below call EmTransacao whether or not
    // Recalcular has already done so.
    if (banco.EmTransacao()) {
        trabalho();
        return;
    }
    NaTransacao(banco, trabalho);
}

// One monthly row in memory, with days indexed from 1 and position 0 unused. Rainfall fills both
// sets of readings; a stage row fills only Leituras[0], since its two hours are two rows. The
// arrays have no initial value, so only what the reader filled may be read.
struct TMesDuplo {
    double ID = 0;
    int Codigo = NULO_INT;
    int Nivel = NULO_INT;
    double Data = NULO_DATA;
    int Hora = -1;  // hour of the reading (7 or 17 for a two-reading stage row)
    double Leituras[2][DIAS_MES + 1];
};

// The recomputation f through the access of the connection's driver, in one
// transaction when it asks for one (reads included).
void Recalcular(TDBanco &banco, const TVetorPersistenteID &ids,
                void (*f)(TDBanco &, TAcesso &, const TVetorPersistenteID &))
{
    // The access object lives until the routine returns, and the routine's reads and updates all
    // go through it.
    const std::unique_ptr<TAcesso> acesso = TDAcessoLinhas::Criar(banco);
    // When the access asks for one transaction, it is opened here around the reads as well, and
    // the routine's own EmTransacao then joins it. Otherwise the reads run before the transaction
    // and only the update phase is inside it.
    if (acesso->UmaTransacao())
        EmTransacao(banco, [&] { f(banco, *acesso, ids); });
    else
        f(banco, *acesso, ids);
}

} // namespace

// ---- Previous month -------------------------------------------------------------------------

double LerLeituraMesAnterior(TDBanco &banco, TSerieDupla serie, int codigo, double data, int nivel)
{
    // The temporary access lives to the end of this statement, which covers the whole search.
    return MesAnterior(banco, *TDAcessoLinhas::Criar(banco), serie, codigo, data, nivel);
}

// ---- Two-reading rainfall -------------------------------------------------------------------

namespace {

// The rain of day d is its first reading plus the second reading of day d - 1; for day 1 the
// latter comes from the previous month. All rows are read before any is written, and a month is
// updated only if every daily total can be formed.
void RecalcularChuvas2(TDBanco &banco, TAcesso &acesso, const TVetorPersistenteID &ids)
{
    const TVetorPersistenteID unicos = SemRepeticao(ids);
    QHash<double, TMesDuplo> meses;
    const QString colunas =
        ListaColunas({QStringLiteral("EstacaoCodigo"), QStringLiteral("NivelConsistencia"), QStringLiteral("Data")},
                     QStringLiteral("Chuva"), DIAS_MES, {QStringLiteral("_1"), QStringLiteral("_2")});
    const QStringList leituras[2] = {NomesColunas(QStringLiteral("Chuva"), DIAS_MES, QStringLiteral("_1")),
                                     NomesColunas(QStringLiteral("Chuva"), DIAS_MES, QStringLiteral("_2"))};
    acesso.Percorrer(QStringLiteral("Chuvas2"), colunas, unicos, true, [&](const TLinha &c) {
        TMesDuplo m;
        m.ID = c.LerFloat(QStringLiteral("RegistroID"));
        m.Codigo = c.LerInteiro(QStringLiteral("EstacaoCodigo"));
        m.Nivel = c.LerInteiro(QStringLiteral("NivelConsistencia"));
        m.Data = c.LerData(QStringLiteral("Data"));
        for (int d = 1; d <= DIAS_MES; ++d)
            for (int k = 0; k < 2; ++k)
                m.Leituras[k][d] = LerSimples(c, leituras[k].at(d));
        // Keyed by the identifier as read from the row, which must equal the requested one exactly
        // for the lookup below to find it.
        meses.insert(m.ID, m);
    });

    EmTransacao(banco, [&] {
        // Going through the list and not the hash gives the updates the caller's order. An
        // identifier whose row was not read, or whose date or station is null, is passed over.
        for (double id : unicos) {
            const auto it = meses.constFind(id);
            if (it == meses.constEnd() || EhNulo(it->Data) || EhNulo(it->Codigo))
                continue;
            const TMesDuplo &m = *it;
            int dia, mes, ano;
            DecodificarData(m.Data, dia, mes, ano);
            // Columns exist up to the longest month, so the loops stop at the real length;
            // readings in columns past it are ignored.
            const int n = NumeroDiasMes(mes, ano);

            double totais[DIAS_MES + 1];
            bool completo = true;
            double anterior = NULO_REAL;
            for (int d = 1; d <= n && completo; ++d) {
                if (d == 1) {
                    // Read only when the first reading is there.
                    if (!EhNulo(m.Leituras[0][1]))
                        anterior = MesAnterior(banco, acesso, TSerieDupla::Chuvas2, m.Codigo, m.Data, m.Nivel);
                }
                // If day 1 has 3.2 in its second reading and day 2 has 5.0 in its first, day 2
                // totals 8.2. The second reading of the last day is not used here: it belongs to
                // day 1 of the next month.
                const double p = d == 1 ? anterior : m.Leituras[1][d - 1];
                if (EhNulo(m.Leituras[0][d]) || EhNulo(p))
                    completo = false;
                else
                    totais[d] = m.Leituras[0][d] + p;
            }
            // Leaving here writes nothing, so the row keeps the summary it already had; it is not
            // set to null.
            if (!completo)
                continue;

            double maxima = NULO_REAL, total = 0;
            int diaMaxima = NULO_INT, diasDeChuva = 0;
            for (int d = 1; d <= n; ++d) {
                const double t = totais[d];
                // The strict comparison keeps the earliest day on a tie. Totals of 0, 12.4, 12.4
                // give a maximum of 12.4 on day 2 and two days of rain; a month without rain gives
                // a maximum of 0 on day 1.
                if (EhNulo(maxima) || t > maxima) {
                    maxima = t;
                    diaMaxima = d;
                }
                total += t;
                if (t != 0)
                    ++diasDeChuva;
            }
            acesso.Atualizar(QStringLiteral("UPDATE Chuvas2 SET Maxima = ?, Total = ?, DiaMaxima = ?,"
                                            " NumDiasDeChuva = ? WHERE RegistroID = ?"),
                             {Simples(banco, maxima), Simples(banco, total), Inteiro(banco, diaMaxima),
                              Inteiro(banco, diasDeChuva), m.ID});
        }
    });
}

} // namespace

void AtualizarChuvas2(TDBanco &banco, const TVetorPersistenteID &ids)
{
    Recalcular(banco, ids, RecalcularChuvas2);
}

// ---- Two-reading stage ----------------------------------------------------------------------

namespace {

// A month is a pair of rows, one read at 07:00 and one at 17:00. The rows are read, the pairs
// matched within the given identifiers, and the summary of both goes into the 07:00 row only.
void RecalcularCotasDuplas(TDBanco &banco, TAcesso &acesso, const TVetorPersistenteID &ids)
{
    const TVetorPersistenteID unicos = SemRepeticao(ids);
    QHash<double, TMesDuplo> linhas;
    // Only the two-reading rows (MediaDiaria 0): the daily means the same import
    // stored are passed over in the selection itself.
    const QString colunas = ListaColunas({QStringLiteral("EstacaoCodigo"), QStringLiteral("NivelConsistencia"),
                                          QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("MediaDiaria")},
                                         QStringLiteral("Cota"), DIAS_MES);
    const QStringList cotas = NomesColunas(QStringLiteral("Cota"), DIAS_MES);
    acesso.Percorrer(QStringLiteral("Cotas"), colunas, unicos, true, [&](const TLinha &c) {
        // The same condition is passed to the selection; testing it here too keeps a daily-mean
        // row out however the rows were selected.
        if (c.LerInteiro(QStringLiteral("MediaDiaria")) != 0)
            return;
        const double hora = c.LerHora(QStringLiteral("Hora"));
        // Without an hour the row can be neither half of a pair.
        if (EhNulo(hora))
            return;
        TMesDuplo m;
        m.ID = c.LerFloat(QStringLiteral("RegistroID"));
        m.Codigo = c.LerInteiro(QStringLiteral("EstacaoCodigo"));
        m.Nivel = c.LerInteiro(QStringLiteral("NivelConsistencia"));
        m.Data = c.LerData(QStringLiteral("Data"));
        m.Hora = HoraDoDia(hora);
        for (int d = 1; d <= DIAS_MES; ++d)
            m.Leituras[0][d] = LerSimples(c, cotas.at(d));
        linhas.insert(m.ID, m);
    }, QStringLiteral("MediaDiaria = ?"), {0});

    // The 17:00 row of a 07:00 row: stored by the same import, of the same
    // station, month and consistency level (the first one listed).
    auto chave = [](const TMesDuplo &m) {
        // The date loses any time part, so both rows of a month give the same text: station 100,
        // date 45292 and level 2 make "100|45292|2". The date is written without decimals or
        // exponent.
        return QStringLiteral("%1|%2|%3").arg(m.Codigo).arg(std::floor(m.Data), 0, 'f', 0).arg(m.Nivel);
    };
    QHash<QString, double> linhas17;
    for (double id : unicos) {
        const auto it = linhas.constFind(id);
        // The contains test keeps the first 17:00 row in the caller's order; a plain insert would
        // let a later one replace it.
        if (it != linhas.constEnd() && it->Hora == 17 && !linhas17.contains(chave(*it)))
            linhas17.insert(chave(*it), id);
    }
    // Returns a pointer into linhas, or null when the month has no 17:00 row. The pointer stays
    // good because linhas is not changed after the reading.
    auto leitura17 = [&](const TMesDuplo &m07) -> const TMesDuplo * {
        const auto it = linhas17.constFind(chave(m07));
        return it == linhas17.constEnd() ? nullptr : &*linhas.constFind(*it);
    };

    EmTransacao(banco, [&] {
        for (double id : unicos) {
            const auto it = linhas.constFind(id);
            // A 17:00 row is never a target of its own: it is reached only through its 07:00
            // partner.
            if (it == linhas.constEnd() || it->Hora != 7 || EhNulo(it->Data) || EhNulo(it->Codigo))
                continue;
            const TMesDuplo &m07 = *it;
            const TMesDuplo *m17 = leitura17(m07);
            // With no partner in this list of identifiers the row is left as it is; the database
            // is not searched for one.
            if (!m17)
                continue;
            const double *a = m07.Leituras[0];
            const double *b = m17->Leituras[0];
            int dia, mes, ano;
            DecodificarData(m07.Data, dia, mes, ano);
            const int n = NumeroDiasMes(mes, ano);

            // Every 07:00 reading, every 17:00 reading but the last day's and the
            // previous month's last one.
            bool completo = true;
            for (int d = 1; d <= n && completo; ++d) {
                if (EhNulo(a[d])) {
                    completo = false;
                } else if (d == 1) {
                    // The previous month's reading only decides whether the month is complete; its
                    // value does not enter the figures. The query runs only once the 07:00 reading
                    // of day 1 is known to be there.
                    completo = !EhNulo(MesAnterior(banco, acesso, TSerieDupla::Cotas, m07.Codigo, m07.Data, m07.Nivel));
                } else {
                    completo = !EhNulo(b[d - 1]);
                }
            }
            if (!completo)
                continue;

            double maxima = NULO_REAL, minima = NULO_REAL, soma07 = 0, soma17 = 0;
            int diaMaxima = NULO_INT, diaMinima = NULO_INT, dias = 0;
            for (int d = 1; d <= n; ++d) {
                // After the check above only the last day can lack its 17:00 reading. It is then
                // left out of all the figures: a 30-day month without it is summarised over 29
                // days.
                if (EhNulo(a[d]) || EhNulo(b[d]))
                    continue;
                // Both hours compete for the extremes: 120 at 07:00 and 135 at 17:00 offer 135 to
                // the maximum and 120 to the minimum. The strict comparisons below keep the
                // earliest day on a tie.
                const double maior = a[d] > b[d] ? a[d] : b[d];
                const double menor = a[d] < b[d] ? a[d] : b[d];
                if (EhNulo(maxima) || maior > maxima) {
                    maxima = maior;
                    diaMaxima = d;
                }
                if (EhNulo(minima) || menor < minima) {
                    minima = menor;
                    diaMinima = d;
                }
                soma07 += a[d];
                soma17 += b[d];
                ++dias;
            }
            if (dias == 0)
                continue;
            // Both sums cover the same days, so the mean of the two hourly means is also the mean
            // of all the readings: 120 at 07:00 and 130 at 17:00 give 125.
            const double media = (soma07 / dias + soma17 / dias) / 2;
            acesso.Atualizar(QStringLiteral("UPDATE Cotas SET Maxima = ?, Minima = ?, Media = ?, DiaMaxima = ?,"
                                            " DiaMinima = ? WHERE RegistroID = ?"),
                             {Simples(banco, maxima), Simples(banco, minima), Simples(banco, media),
                              Inteiro(banco, diaMaxima), Inteiro(banco, diaMinima), m07.ID});
        }
    });
}

} // namespace

void AtualizarCotasDuplas(TDBanco &banco, const TVetorPersistenteID &ids)
{
    Recalcular(banco, ids, RecalcularCotasDuplas);
}

// ---- Hourly series --------------------------------------------------------------------------

namespace {

// An hourly row's identifier and the summary of its 24 values (hours 1 to 24):
// a day with a missing hour has none.
struct TDiaLido {
    double ID = 0;
    TFigurasHorarias Figuras;
};

// Reads the hourly rows of either table and reduces each to its figures at once, so the hourly
// values are not kept. The table must name its columns prefixo plus 00 up to the last hour.
QList<TDiaLido> LerDias(TAcesso &acesso, const QString &tabela, const QString &prefixo,
                        const TVetorPersistenteID &unicos)
{
    QHash<double, TDiaLido> dias;
    const QStringList nomes = NomesColunas(prefixo, HORAS_DIA - 1);
    acesso.Percorrer(tabela, ListaColunas({}, prefixo, HORAS_DIA - 1, {QString()}, true), unicos, false,
                     [&](const TLinha &c) {
        TDiaLido d;
        d.ID = c.LerFloat(QStringLiteral("RegistroID"));
        TResumoHorario dia(1);
        // Null hours are handed on as well, in hour order, so that the summary sees the gap
        // instead of a shorter day.
        for (int h = 0; h < HORAS_DIA; ++h)
            dia.Acrescentar(LerSimples(c, nomes.at(h)));
        d.Figuras = dia.Figuras();
        dias.insert(d.ID, d);
    });
    // A hash has no useful order, so the list is rebuilt in the order of the identifiers, leaving
    // out those whose row was not found.
    QList<TDiaLido> r;
    for (double id : unicos)
        if (dias.contains(id))
            r << dias.value(id);
    return r;
}

void RecalcularCotas24(TDBanco &banco, TAcesso &acesso, const TVetorPersistenteID &ids)
{
    // The rows are all read before the updates begin. No completeness test follows, unlike in the
    // monthly series: every row found is written, so the figures of a day with a missing hour
    // replace whatever summary was stored.
    const QList<TDiaLido> dias = LerDias(acesso, QStringLiteral("Cotas24"), QStringLiteral("Cota"), SemRepeticao(ids));
    EmTransacao(banco, [&] {
        // Every row starts afresh.
        for (const TDiaLido &d : dias) {
            const TFigurasHorarias &f = d.Figuras;
            acesso.Atualizar(QStringLiteral("UPDATE Cotas24 SET Maxima = ?, Minima = ?, Media = ?,"
                                            " HoraMaxima = ?, HoraMinima = ? WHERE RegistroID = ?"),
                             {Simples(banco, f.Maxima), Simples(banco, f.Minima), Simples(banco, f.Media),
                              Inteiro(banco, f.HoraMaxima), Inteiro(banco, f.HoraMinima), d.ID});
        }
    });
}

} // namespace

void AtualizarCotas24(TDBanco &banco, const TVetorPersistenteID &ids)
{
    Recalcular(banco, ids, RecalcularCotas24);
}

namespace {

void RecalcularChuvas24(TDBanco &banco, TAcesso &acesso, const TVetorPersistenteID &ids)
{
    // Same course as for the hourly stage, but the table takes the day's total in place of the
    // minimum and the mean, and only the hour of the maximum.
    const QList<TDiaLido> dias =
        LerDias(acesso, QStringLiteral("Chuvas24"), QStringLiteral("Chuva"), SemRepeticao(ids));
    EmTransacao(banco, [&] {
        for (const TDiaLido &d : dias) {
            const TFigurasHorarias &f = d.Figuras;
            acesso.Atualizar(QStringLiteral("UPDATE Chuvas24 SET Maxima = ?, Total = ?, HoraMaxima = ?"
                                            " WHERE RegistroID = ?"),
                             {Simples(banco, f.Maxima), Simples(banco, f.Total), Inteiro(banco, f.HoraMaxima), d.ID});
        }
    });
}

} // namespace

void AtualizarChuvas24(TDBanco &banco, const TVetorPersistenteID &ids)
{
    Recalcular(banco, ids, RecalcularChuvas24);
}

// ---- Grain size -----------------------------------------------------------------------------

namespace {

// This order fixes both the assignments in the UPDATE and the values bound to them, so the two
// loops over it have to stay alike.
const char *const PREFIXOS_MATERIAIS[] = {"MatFundo", "MatArraste", "MatSusp"};

void RecalcularGranulometria(TDBanco &banco, TAcesso &acesso, const TVetorPersistenteID &ids)
{
    const TVetorPersistenteID unicos = SemRepeticao(ids);
    const QStringList sufixos = SufixosDerivados();
    QHash<double, TVetorFloat> derivados;  // 66 values per record
    // For each material the nine sieve values are read in the order of SUFIXOS_PENEIRAS, the order
    // CalcularMaterialGranulometria gets them in, and its 22 results are appended to the record's
    // list.
    acesso.Percorrer(QStringLiteral("Granulometria"), QStringLiteral("*"), unicos, true, [&](const TLinha &c) {
        TVetorFloat valores;
        for (const char *prefixo : PREFIXOS_MATERIAIS) {
            TVetorFloat peneiras;
            for (const char *sufixo : SUFIXOS_PENEIRAS)
                peneiras << LerSimples(c, QLatin1String(prefixo) + QLatin1String(sufixo));
            valores << CalcularMaterialGranulometria(peneiras);
        }
        derivados.insert(c.LerFloat(QStringLiteral("RegistroID")), valores);
    });

    QStringList atribuicoes;
    // Material outside, derived name inside, as the values were gathered: the first mark is
    // MatFundoArgila and the 23rd, after the 22 of the first material, is MatArrasteArgila.
    for (const char *prefixo : PREFIXOS_MATERIAIS)
        for (const QString &s : sufixos)
            atribuicoes << QLatin1String(prefixo) + s + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE Granulometria SET ") + atribuicoes.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE RegistroID = ?");

    EmTransacao(banco, [&] {
        for (double id : unicos) {
            const auto it = derivados.constFind(id);
            if (it == derivados.constEnd())
                continue;
            // The 66 derived values come first and the identifier last, for the WHERE clause. Null
            // figures are bound too, so a figure that can no longer be derived does not keep its
            // old value.
            QVariantList parametros;
            for (double v : *it)
                parametros << Simples(banco, v);
            parametros << id;
            acesso.Atualizar(sql, parametros);
        }
    });
}

} // namespace

void AtualizarGranulometria(TDBanco &banco, const TVetorPersistenteID &ids)
{
    Recalcular(banco, ids, RecalcularGranulometria);
}

} // namespace RecalculoResumos

#pragma once
// Roots of the business records: every record kind the system loads, edits,
// stores, imports or exports lives in memory as one of these objects. Records
// know nothing of the database; fields are named after the columns that hold
// them.

#include "core/Constantes.h"
#include "core/Vetores.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TBRegistro;

// List of record references passed between layers (the caller decides who owns them).
using TVetorObj = QList<TBRegistro *>;

// Display name of a record kind ("Cotas", "Estação", ...); empty for an unknown kind.
QString NomeTipoRegistro(int tipo);

class TBRegistro {
public:
    TBRegistro() = default;
    TBRegistro(const TBRegistro &) = default;
    TBRegistro &operator=(const TBRegistro &) = default;
    virtual ~TBRegistro();

    // Record kind of the class (treg* constants).
    virtual TTipoRegistro TipoRegistro() const = 0;
    // One-line caption: code, class parts, area mark and removal mark.
    virtual QString Descricao() const = 0;
    // Fills this record's blank fields from outro, a record of the same class
    // (the permanent copy takes the imported one's values). True when anything
    // changed. A record of another class changes nothing and gives false.
    virtual bool PreencherBrancos(const TBRegistro &outro) = 0;

    double RegistroID = 0;           // unique across all tables; 0 until first stored
    int Importado = AREA_NOVO;       // storage area
    int Temporario = 0;              // 1 for temporary use only
    int Removido = REMOVIDO_NAO;     // 1 in the recycle bin
    int ImportadoRepetido = REPETIDO_NENHUM;
    // The stored main row's fingerprint when the record was loaded (empty for
    // a record not loaded from a database), and the identifier it was loaded
    // under: a save of the record under that identifier refuses to overwrite
    // a row that changed since then.
    QByteArray VersaoLida;
    double VersaoDe = 0;

    // Fill operations: write outro into campo when campo holds the null of its
    // type and outro does not; true when written.
    static bool PreencherInteiro(int &campo, int outro);
    static bool PreencherReal(double &campo, double outro);
    static bool PreencherData(double &campo, double outro);
    static bool PreencherHora(double &campo, double outro);
    static bool PreencherCoordenada(double &campo, double outro);
    static bool PreencherTexto(QString &campo, const QString &outro);

    // A value with its status. The value is filled by the rule of its type; the
    // status then takes outro's when the value was filled, or (when
    // statusQuatro) when the own status is blank and outro's is 4 (dry gauge,
    // accumulated rainfall, "ND"). True when value or status changed.
    static bool PreencherValorStatus(double &valor, int &status, double outroValor,
                                     int outroStatus, bool statusQuatro = true);
    static bool PreencherValorStatus(int &valor, int &status, int outroValor, int outroStatus,
                                     bool statusQuatro = true);

    // Raises ERangeError unless minimo <= indice <= maximo.
    static void VerificarIndice(int indice, int minimo, int maximo);

    // Element i (from 1) of a column array; ERangeError outside it.
    static double LerVetor(const TVetorFloat &v, int i);
    static int LerVetor(const TVetorInt &v, int i);
    static QString LerVetor(const TVetorStr &v, int i);
    // Stores element i (from 1). When crescer, a shorter array is first
    // lengthened to i (new elements 0 or empty); otherwise ERangeError.
    static void GravarVetor(TVetorFloat &v, int i, double valor, bool crescer);
    static void GravarVetor(TVetorInt &v, int i, int valor, bool crescer);
    static void GravarVetor(TVetorStr &v, int i, const QString &valor, bool crescer);
    // Sets the length to n (new elements 0 or empty); a negative n does nothing.
    static void DimensionarVetor(TVetorFloat &v, int n);
    static void DimensionarVetor(TVetorInt &v, int n);
    static void DimensionarVetor(TVetorStr &v, int n);

protected:
    // Joins the parts with ", " and appends ", Importado" (area 1), ", Novo"
    // (area 2), ", Temporário" (area 4, only when marcaTemporario) and
    // ", Removido".
    QString MontarDescricao(const QStringList &partes, bool marcaTemporario = false) const;
    static QString MontarDescricao(const QStringList &partes, int importado, int removido,
                                   bool marcaTemporario);
};

// Base of the measurement records: one station's data.
class TBMedicao : public TBRegistro {
public:
    int EstacaoCodigo = NULO_INT;
    int NivelConsistencia = NIVEL_BRUTO;

    // Fills EstacaoCodigo and NivelConsistencia, each on its own; every
    // measurement class calls it from its own PreencherBrancos.
    bool PreencherBrancos(const TBRegistro &outro) override;

protected:
    // The station code as the first caption part ("00000000", empty when null).
    QString DescricaoEstacao() const;
};

// Base of the series records that carry summary figures with statuses.
class TBMedicaoDiaria : public TBMedicao {
public:
    // Which monthly figures apply to the class. Every output is always set.
    virtual void EstatisticasAplicaveis(bool &maxima, bool &minima, bool &media, bool &total,
                                        bool &numDiasDeChuva) const = 0;
    // Mark shown beside a value of the given status ("" for none).
    virtual QString SimboloStatus(int status) const = 0;
};

// Raises the ERangeError of an index outside the run [primeiro, primeiro + quantidade).
[[noreturn]] void IndiceForaDaSequencia(int i, int primeiro, int quantidade);

// Fixed-length run of values with a status each (the days of a month, the
// hours of a day), indexed from `primeiro`. Values start null, statuses 0; the
// run is never resized. An index outside it raises ERangeError.
//
// The run lives inside the record that owns it, values then statuses, with no
// allocation of its own: summaries of many months read each record's values
// straight after its other fields, as a flat array would be read.
template <int N>
class TBValoresStatus {
public:
    static_assert(N > 0);
    explicit TBValoresStatus(int primeiro) : m_primeiro(primeiro)
    {
        for (int k = 0; k < N; ++k) {
            m_valores[k] = NULO_REAL;
            m_status[k] = STATUS_BRANCO;
        }
    }

    // Summaries read every day of every month: the accessors stay inline and
    // only an index out of range leaves the fast path.
    double Valor(int i) const { return m_valores[Posicao(i)]; }
    void DefinirValor(int i, double valor) { m_valores[Posicao(i)] = valor; }
    int Status(int i) const { return m_status[Posicao(i)]; }
    void DefinirStatus(int i, int status) { m_status[Posicao(i)] = status; }
    static constexpr int Quantidade() { return N; }
    int Primeiro() const { return m_primeiro; }
    // The whole run in order (Quantidade() entries from the first index), for
    // summaries that walk it in one pass.
    const double *Valores() const { return m_valores; }
    const int *TodosStatus() const { return m_status; }

    // Every position by the value-with-status rule, in order.
    bool PreencherBrancos(const TBValoresStatus &outro, bool statusQuatro = true)
    {
        bool r = false;
        for (int k = 0; k < N; ++k)
            r |= TBRegistro::PreencherValorStatus(m_valores[k], m_status[k], outro.m_valores[k], outro.m_status[k],
                                                  statusQuatro);
        return r;
    }

private:
    int Posicao(int i) const
    {
        // Unsigned difference: an index below the first wraps to a large
        // number, and no index (not even the integer null) can overflow.
        const unsigned p = unsigned(i) - unsigned(m_primeiro);
        if (p >= unsigned(N)) [[unlikely]]
            IndiceForaDaSequencia(i, m_primeiro, N);
        return int(p);
    }
    double m_valores[N];
    int m_status[N];
    int m_primeiro;
};

// The runs the records hold.
using TBDiasMes = TBValoresStatus<31>;    // days 1 to 31 of a month
using TBHorasDia = TBValoresStatus<24>;   // hours of a day

// Status codes of water-quality values (series use STATUS_*).
inline constexpr int STATUS_QA_MENOR = 2;         // "<"
inline constexpr int STATUS_QA_VA = 3;            // "VA"
inline constexpr int STATUS_QA_ND = 4;            // "ND"
inline constexpr int STATUS_QA_MAIOR = 5;         // ">"

// Shared status-mark tables.
namespace SimbolosStatus {
QString Cotas(int status);    // 2 "*", 3 "?", 4 "#", 5 "!", 6 "@", 7 "/"
QString Vazoes(int status);   // 2 "*", 3 "?", 4 "#"
QString Chuvas(int status);   // 2 "*", 3 "?", 4 "$"
QString Clima(int status);    // 2 "*", 3 "?"
QString QualAgua(int status); // 2 "<", 3 "VA", 4 "ND", 5 ">"
}

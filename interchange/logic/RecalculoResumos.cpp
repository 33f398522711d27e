#include "interchange/logic/RecalculoResumos.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "data/DSQLiteNativo.h"
#include "data/ExcecoesDados.h"
#include "interchange/logic/ImportarArquivoTexto.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <sqlite3.h>

namespace RecalculoResumos {

bool RecalculoNativo = true;
bool RecalculoPorFaixas = true;

namespace {

// Two listed identifiers this far apart or less are read by one range (the
// rows between them of identifiers not listed are read and passed over).
constexpr double DISTANCIA_FAIXA = 64;

constexpr int DIAS_MES = 31;
constexpr int HORAS_DIA = 24;
// Identifiers bound in one selection.
constexpr int LOTE_IDS = 200;

QString DoisDigitos(int n)
{
    return QString::asprintf("%02d", n);
}

// Column names prefixo + 00..ultimo + sufixo, made once per reading of a table.
QStringList NomesColunas(const QString &prefixo, int ultimo, const QString &sufixo = QString())
{
    QStringList nomes;
    for (int n = 0; n <= ultimo; ++n)
        nomes << prefixo + DoisDigitos(n) + sufixo;
    return nomes;
}

// The current row of a reading, its columns by name as TDConsulta reads them.
class TLinha {
public:
    virtual ~TLinha() = default;
    virtual double LerFloat(const QString &coluna) const = 0;
    virtual int LerInteiro(const QString &coluna) const = 0;
    double LerData(const QString &coluna) const { return LerFloat(coluna); }
    double LerHora(const QString &coluna) const { return LerFloat(coluna); }
};

class TLinhaConsulta final : public TLinha {
public:
    explicit TLinhaConsulta(const TDConsulta &c) : m_c(c) {}
    double LerFloat(const QString &coluna) const override { return m_c.LerFloat(coluna); }
    int LerInteiro(const QString &coluna) const override { return m_c.LerInteiro(coluna); }

private:
    const TDConsulta &m_c;
};

// A row of a statement stepped on the sqlite3 handle. The values are those
// of the driver's QVariant read by RealDeValor / InteiroDeValor; numbers are
// taken straight from the column, anything else goes through the QVariant.
class TLinhaNativa final : public TLinha {
public:
    explicit TLinhaNativa(sqlite3_stmt *st) : m_st(st)
    {
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            QString nome(static_cast<const QChar *>(sqlite3_column_name16(st, i)));
            m_nomes << nome.remove(QLatin1Char('"'));
        }
    }

    // Columns are mostly read in the order of the selection: the next one is
    // tried first.
    int Indice(const QString &coluna) const
    {
        if (m_proxima < m_nomes.size() && m_nomes.at(m_proxima) == coluna)
            return m_proxima++;
        for (int i = 0; i < m_nomes.size(); ++i)
            if (m_nomes.at(i) == coluna) {
                m_proxima = i + 1;
                return i;
            }
        for (int i = 0; i < m_nomes.size(); ++i)
            if (m_nomes.at(i).compare(coluna, Qt::CaseInsensitive) == 0) {
                m_proxima = i + 1;
                return i;
            }
        throw ESqlFalha(QStringLiteral("Campo '%1' não encontrado").arg(coluna));
    }

    double Real(int i) const
    {
        switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_NULL:
            return NULO_REAL;
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_st, i);
        case SQLITE_INTEGER:
            return double(sqlite3_column_int64(m_st, i));
        default:
            return RealDeValor(VarianteDaColuna(m_st, i));
        }
    }
    int Inteiro(int i) const
    {
        const int tipo = sqlite3_column_type(m_st, i);
        if (tipo == SQLITE_NULL)
            return NULO_INT;
        if (tipo == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_column_int64(m_st, i);
            if (n >= INT_MIN && n <= INT_MAX)
                return int(n);
        }
        return InteiroDeValor(VarianteDaColuna(m_st, i));
    }

    double LerFloat(const QString &coluna) const override { return Real(Indice(coluna)); }
    int LerInteiro(const QString &coluna) const override { return Inteiro(Indice(coluna)); }
    void Reiniciar() const { m_proxima = 0; }
    sqlite3_stmt *Comando() const { return m_st; }

private:
    sqlite3_stmt *m_st;
    QStringList m_nomes;
    mutable int m_proxima = 0;
};

// A reading of a single-precision column, at single precision (the same figure
// on every server).
double LerSimples(const TLinha &c, const QString &coluna)
{
    const double v = c.LerFloat(coluna);
    return EhNulo(v) ? NULO_REAL : ArredondarSimples(v);
}

QVariant Simples(const TDBanco &banco, double v)
{
    return ValorParametro(banco, TTipoCampo::Simples, v);
}

QVariant Inteiro(const TDBanco &banco, int v)
{
    return ValorParametro(banco, TTipoCampo::Inteiro, EhNulo(v) ? NULO_REAL : double(v));
}

// Minutes after midnight of a time of day (with or without a date part).
int MinutosDoDia(double hora)
{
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
    QStringList todas{QStringLiteral("RegistroID")};
    todas << colunas;
    for (int n = zero ? 0 : 1; n <= ultimo; ++n)
        for (const QString &sufixo : sufixos)
            todas << prefixo + DoisDigitos(n) + sufixo;
    return todas.join(QStringLiteral(", "));
}

// Whether a row read lies in the imported area, neither temporary nor removed
// (nor classified as a repeat with semRepetidos).
bool Importada(const TLinha &c, bool semRepetidos)
{
    return c.LerInteiro(QStringLiteral("Importado")) == AREA_IMPORTADO
        && c.LerInteiro(QStringLiteral("Temporario")) == 0 && c.LerInteiro(QStringLiteral("Removido")) == REMOVIDO_NAO
        && (!semRepetidos || c.LerInteiro(QStringLiteral("ImportadoRepetido")) == REPETIDO_NENHUM);
}

using TPorLinha = std::function<void(const TLinha &)>;

// The previous month's reading of a two-reading series: where it is, and
// which of the rows found gives it.
struct TMesAnterior {
    bool Chuva = false;
    QString Coluna;  // the reading of the month's last day
    double Primeiro = NULO_DATA;

    TMesAnterior(TSerieDupla serie, double data)
    {
        int dia, mes, ano;
        DecodificarData(data, dia, mes, ano);
        if (--mes < 1) {
            mes = 12;
            --ano;
        }
        Primeiro = CodificarData(1, mes, ano);
        const int m = TImportarArquivoTexto::NumeroDiasMes(mes, ano);
        Chuva = serie == TSerieDupla::Chuvas2;
        Coluna = Chuva ? QStringLiteral("Chuva") + DoisDigitos(m) + QStringLiteral("_2")
                       : QStringLiteral("Cota") + DoisDigitos(m);
    }

    QString Sql() const
    {
        QString sql = QStringLiteral("SELECT RegistroID, NivelConsistencia, ") + Coluna;
        if (!Chuva)
            sql += QStringLiteral(", Hora");
        sql += QStringLiteral(" FROM ") + (Chuva ? QStringLiteral("Chuvas2") : QStringLiteral("Cotas"))
            + QStringLiteral(" WHERE EstacaoCodigo = ? AND Data = ? AND Importado = ? AND Temporario = ?"
                             " AND Removido = ? AND ImportadoRepetido = ?");
        if (!Chuva)
            sql += QStringLiteral(" AND MediaDiaria = ?");
        return sql + QStringLiteral(" ORDER BY RegistroID");
    }

    QVariantList Parametros(const TDBanco &banco, int codigo, int area) const
    {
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
        if (!Chuva) {
            const double hora = c.LerHora(QStringLiteral("Hora"));
            if (EhNulo(hora) || HoraDoDia(hora) != 17)
                return true;
        }
        const bool mesmoNivel = c.LerInteiro(QStringLiteral("NivelConsistencia")) == nivel;
        if (!e.Achou || mesmoNivel) {
            e.Valor = LerSimples(c, Coluna);
            e.Achou = true;
            if (mesmoNivel)
                return false;
        }
        return true;
    }

    // The reading found, rounded to one decimal.
    static double Resultado(const TEscolha &e)
    {
        if (EhNulo(e.Valor))
            return NULO_REAL;
        return ConverterReal(FormatarReal(QStringLiteral("0.0"), e.Valor));
    }
};

// How a recomputation reads and writes its rows.
class TAcesso {
public:
    virtual ~TAcesso() = default;
    // Walks the rows of `tabela` whose RegistroID is one of ids and that lie
    // in the imported area, neither temporary nor removed (nor classified as
    // repeats with semRepetidos); only the listed columns are read, and
    // `condicao` (with its bound values) narrows the rows.
    virtual void Percorrer(const QString &tabela, const QString &colunas, const TVetorPersistenteID &ids,
                           bool semRepetidos, const TPorLinha &porLinha, const QString &condicao = QString(),
                           const QVariantList &valoresCondicao = {}) = 0;
    virtual void Atualizar(const QString &sql, const QVariantList &parametros) = 0;
    // As LerLeituraMesAnterior.
    virtual double MesAnterior(TSerieDupla serie, int codigo, double data, int nivel) = 0;
};

// Through the data layer's queries (every server).
class TAcessoConsulta final : public TAcesso {
public:
    explicit TAcessoConsulta(TDBanco &banco) : m_banco(banco), m_atualizacao(banco) {}

    // A batch of bound identifiers at a time.
    void Percorrer(const QString &tabela, const QString &colunas, const TVetorPersistenteID &ids, bool semRepetidos,
                   const TPorLinha &porLinha, const QString &condicao, const QVariantList &valoresCondicao) override
    {
        TDConsulta consulta(m_banco);
        const TLinhaConsulta linha(consulta);
        for (qsizetype inicio = 0; inicio < ids.size(); inicio += LOTE_IDS) {
            const qsizetype n = std::min<qsizetype>(LOTE_IDS, ids.size() - inicio);
            QStringList marcas;
            QVariantList parametros;
            for (qsizetype i = 0; i < n; ++i) {
                marcas << QStringLiteral("?");
                parametros << ids.at(inicio + i);
            }
            // The area and status are checked here, not in the selection: with
            // them there, SQLite may walk the series index over every imported
            // row of the table for each batch instead of looking up the
            // identifiers.
            QString sql = QStringLiteral("SELECT ") + colunas;
            if (colunas != QLatin1String("*"))
                sql += QStringLiteral(", Importado, Temporario, Removido, ImportadoRepetido");
            sql += QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE RegistroID IN (")
                + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
            if (!condicao.isEmpty()) {
                sql += QStringLiteral(" AND ") + condicao;
                parametros << valoresCondicao;
            }
            consulta.Abrir(sql, parametros);
            for (; !consulta.FimDeDados(); consulta.Proximo())
                if (Importada(linha, semRepetidos))
                    porLinha(linha);
            consulta.Fechar();
        }
    }

    void Atualizar(const QString &sql, const QVariantList &parametros) override
    {
        m_atualizacao.Executar(sql, parametros);
    }

    double MesAnterior(TSerieDupla serie, int codigo, double data, int nivel) override
    {
        const TMesAnterior anterior(serie, data);
        const QString sql = anterior.Sql();
        TDConsulta consulta(m_banco);
        const TLinhaConsulta linha(consulta);
        for (int area : {AREA_PERMANENTE, AREA_IMPORTADO}) {
            consulta.Abrir(sql, anterior.Parametros(m_banco, codigo, area));
            TMesAnterior::TEscolha escolha;
            for (; !consulta.FimDeDados(); consulta.Proximo())
                if (!anterior.Linha(linha, nivel, escolha))
                    break;
            consulta.Fechar();
            if (escolha.Achou)
                return TMesAnterior::Resultado(escolha);
        }
        return NULO_REAL;
    }

private:
    TDBanco &m_banco;
    TDConsulta m_atualizacao;
};

// Straight on the sqlite3 handle of an SQLite connection: each statement
// prepared once (kept by the connection's session) and stepped per row.
class TAcessoNativo final : public TAcesso {
public:
    TAcessoNativo(TDBanco &banco, TSessaoSQLitePtr sessao) : m_banco(banco), m_sessao(std::move(sessao)) {}

    // The rows of the identifiers, in their order. Identifiers in strictly
    // ascending order (an import's) are read a run of near ones at a time, by
    // a range of the key in its order, the rows of identifiers not listed
    // passed over; any other list one identifier at a time. Both give the
    // same rows in the same order.
    void Percorrer(const QString &tabela, const QString &colunas, const TVetorPersistenteID &ids, bool semRepetidos,
                   const TPorLinha &porLinha, const QString &condicao, const QVariantList &valoresCondicao) override
    {
        const bool crescentes = std::adjacent_find(ids.cbegin(), ids.cend(), std::greater_equal<double>()) == ids.cend();
        const bool porFaixas = RecalculoPorFaixas && crescentes && ids.size() > 1;
        QString sql = QStringLiteral("SELECT RegistroID AS tarvo_id, ") + colunas;
        if (colunas != QLatin1String("*"))
            sql += QStringLiteral(", Importado, Temporario, Removido, ImportadoRepetido");
        sql += QStringLiteral(" FROM ") + tabela
            + (porFaixas ? QStringLiteral(" WHERE RegistroID >= ? AND RegistroID <= ?")
                         : QStringLiteral(" WHERE RegistroID = ?"));
        if (!condicao.isEmpty())
            sql += QStringLiteral(" AND ") + condicao;
        if (porFaixas)
            sql += QStringLiteral(" ORDER BY RegistroID");
        sqlite3_stmt *st = Preparado(sql);
        const TLinhaNativa linha(st);
        const int importado = linha.Indice(QStringLiteral("Importado"));
        const int temporario = linha.Indice(QStringLiteral("Temporario"));
        const int removido = linha.Indice(QStringLiteral("Removido"));
        const int repetido = linha.Indice(QStringLiteral("ImportadoRepetido"));
        const int parametros = porFaixas ? 2 : 1;
        // The identifiers from inicio to fim (exclusive): those of a range,
        // or the one looked up.
        const auto ler = [&](qsizetype inicio, qsizetype fim) {
            const TReiniciarComando reiniciar(st);
            VincularVariante(st, 1, ids.at(inicio));
            if (porFaixas)
                VincularVariante(st, 2, ids.at(fim - 1));
            for (qsizetype i = 0; i < valoresCondicao.size(); ++i)
                VincularVariante(st, int(i + 1 + parametros), valoresCondicao.at(i));
            qsizetype proximo = inicio;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (porFaixas) {
                    // A row of an identifier not listed between two listed ones.
                    const double id = sqlite3_column_double(st, 0);
                    while (proximo < fim && ids.at(proximo) < id)
                        ++proximo;
                    if (proximo == fim || ids.at(proximo) != id)
                        continue;
                }
                if (linha.Inteiro(importado) != AREA_IMPORTADO || linha.Inteiro(temporario) != 0
                    || linha.Inteiro(removido) != REMOVIDO_NAO
                    || (semRepetidos && linha.Inteiro(repetido) != REPETIDO_NENHUM))
                    continue;
                linha.Reiniciar();
                porLinha(linha);
            }
            if (rc != SQLITE_DONE)
                throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), m_sessao->Erro("consultar"));
        };
        if (!porFaixas) {
            for (qsizetype i = 0; i < ids.size(); ++i)
                ler(i, i + 1);
            return;
        }
        // A run ends where the next identifier lies far (rows of others between).
        for (qsizetype inicio = 0; inicio < ids.size();) {
            qsizetype fim = inicio + 1;
            while (fim < ids.size() && ids.at(fim) - ids.at(fim - 1) <= DISTANCIA_FAIXA)
                ++fim;
            ler(inicio, fim);
            inicio = fim;
        }
    }

    void Atualizar(const QString &sql, const QVariantList &parametros) override
    {
        sqlite3_stmt *st = Preparado(sql);
        const TReiniciarComando reiniciar(st);
        for (qsizetype i = 0; i < parametros.size(); ++i)
            VincularVariante(st, int(i + 1), parametros.at(i));
        if (sqlite3_step(st) != SQLITE_DONE)
            throw FalhaDoDriver(QStringLiteral("Falha ao executar o comando no banco de dados"),
                                m_sessao->Erro("atualizar"));
    }

    double MesAnterior(TSerieDupla serie, int codigo, double data, int nivel) override
    {
        const TMesAnterior anterior(serie, data);
        // One statement per series and month length for the whole recomputation.
        std::unique_ptr<TLinhaNativa> &linha = m_anteriores[anterior.Coluna];
        if (!linha)
            linha = std::make_unique<TLinhaNativa>(Preparado(anterior.Sql()));
        sqlite3_stmt *st = linha->Comando();
        for (int area : {AREA_PERMANENTE, AREA_IMPORTADO}) {
            const TReiniciarComando reiniciar(st);
            const QVariantList parametros = anterior.Parametros(m_banco, codigo, area);
            for (qsizetype i = 0; i < parametros.size(); ++i)
                VincularVariante(st, int(i + 1), parametros.at(i));
            TMesAnterior::TEscolha escolha;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                linha->Reiniciar();
                if (!anterior.Linha(*linha, nivel, escolha))
                    break;
            }
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), m_sessao->Erro("consultar"));
            if (escolha.Achou)
                return TMesAnterior::Resultado(escolha);
        }
        return NULO_REAL;
    }

private:
    sqlite3_stmt *Preparado(const QString &sql)
    {
        try {
            return m_sessao->Fixo(sql);
        } catch (const ESqlFalha &e) {
            throw FalhaDoDriver(QStringLiteral("Falha ao preparar o comando no banco de dados"), e.Mensagem());
        }
    }

    TDBanco &m_banco;
    TSessaoSQLitePtr m_sessao;
    std::map<QString, std::unique_ptr<TLinhaNativa>> m_anteriores;
};

// Runs the updates of one recomputation as one transaction (unless the caller
// already holds one): a failure leaves every row as it was.
void EmTransacao(TDBanco &banco, const std::function<void()> &trabalho)
{
    if (banco.EmTransacao()) {
        trabalho();
        return;
    }
    banco.IniciarTransacao();
    try {
        trabalho();
        banco.ConfirmarTransacao();
    } catch (...) {
        try {
            banco.CancelarTransacao();
        } catch (...) {
        }
        throw;
    }
}

struct TMesDuplo {
    double ID = 0;
    int Codigo = NULO_INT;
    int Nivel = NULO_INT;
    double Data = NULO_DATA;
    int Hora = -1;  // hour of the reading (7 or 17 for a two-reading stage row)
    double Leituras[2][DIAS_MES + 1];
};

// The recomputation f through the native statements when the connection has
// them (reads and updates in one transaction), otherwise through the queries.
void Recalcular(TDBanco &banco, const TVetorPersistenteID &ids,
                void (*f)(TDBanco &, TAcesso &, const TVetorPersistenteID &))
{
    if (RecalculoNativo) {
        if (TSessaoSQLitePtr sessao = SessaoSQLite(banco)) {
            EmTransacao(banco, [&] {
                TAcessoNativo acesso(banco, std::move(sessao));
                f(banco, acesso, ids);
            });
            return;
        }
    }
    TAcessoConsulta acesso(banco);
    f(banco, acesso, ids);
}

} // namespace

// ---- Previous month -------------------------------------------------------------------------

double LerLeituraMesAnterior(TDBanco &banco, TSerieDupla serie, int codigo, double data, int nivel)
{
    if (RecalculoNativo) {
        if (TSessaoSQLitePtr sessao = SessaoSQLite(banco))
            return TAcessoNativo(banco, std::move(sessao)).MesAnterior(serie, codigo, data, nivel);
    }
    return TAcessoConsulta(banco).MesAnterior(serie, codigo, data, nivel);
}

// ---- Two-reading rainfall -------------------------------------------------------------------

namespace {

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
        meses.insert(m.ID, m);
    });

    EmTransacao(banco, [&] {
        for (double id : unicos) {
            const auto it = meses.constFind(id);
            if (it == meses.constEnd() || EhNulo(it->Data) || EhNulo(it->Codigo))
                continue;
            const TMesDuplo &m = *it;
            int dia, mes, ano;
            DecodificarData(m.Data, dia, mes, ano);
            const int n = TImportarArquivoTexto::NumeroDiasMes(mes, ano);

            double totais[DIAS_MES + 1];
            bool completo = true;
            double anterior = NULO_REAL;
            for (int d = 1; d <= n && completo; ++d) {
                if (d == 1) {
                    // Read only when the first reading is there.
                    if (!EhNulo(m.Leituras[0][1]))
                        anterior = acesso.MesAnterior(TSerieDupla::Chuvas2, m.Codigo, m.Data, m.Nivel);
                }
                const double p = d == 1 ? anterior : m.Leituras[1][d - 1];
                if (EhNulo(m.Leituras[0][d]) || EhNulo(p))
                    completo = false;
                else
                    totais[d] = m.Leituras[0][d] + p;
            }
            if (!completo)
                continue;

            double maxima = NULO_REAL, total = 0;
            int diaMaxima = NULO_INT, diasDeChuva = 0;
            for (int d = 1; d <= n; ++d) {
                const double t = totais[d];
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
        if (c.LerInteiro(QStringLiteral("MediaDiaria")) != 0)
            return;
        const double hora = c.LerHora(QStringLiteral("Hora"));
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
        return QStringLiteral("%1|%2|%3").arg(m.Codigo).arg(std::floor(m.Data), 0, 'f', 0).arg(m.Nivel);
    };
    QHash<QString, double> linhas17;
    for (double id : unicos) {
        const auto it = linhas.constFind(id);
        if (it != linhas.constEnd() && it->Hora == 17 && !linhas17.contains(chave(*it)))
            linhas17.insert(chave(*it), id);
    }
    auto leitura17 = [&](const TMesDuplo &m07) -> const TMesDuplo * {
        const auto it = linhas17.constFind(chave(m07));
        return it == linhas17.constEnd() ? nullptr : &*linhas.constFind(*it);
    };

    EmTransacao(banco, [&] {
        for (double id : unicos) {
            const auto it = linhas.constFind(id);
            if (it == linhas.constEnd() || it->Hora != 7 || EhNulo(it->Data) || EhNulo(it->Codigo))
                continue;
            const TMesDuplo &m07 = *it;
            const TMesDuplo *m17 = leitura17(m07);
            if (!m17)
                continue;
            const double *a = m07.Leituras[0];
            const double *b = m17->Leituras[0];
            int dia, mes, ano;
            DecodificarData(m07.Data, dia, mes, ano);
            const int n = TImportarArquivoTexto::NumeroDiasMes(mes, ano);

            // Every 07:00 reading, every 17:00 reading but the last day's and the
            // previous month's last one.
            bool completo = true;
            for (int d = 1; d <= n && completo; ++d) {
                if (EhNulo(a[d])) {
                    completo = false;
                } else if (d == 1) {
                    completo = !EhNulo(acesso.MesAnterior(TSerieDupla::Cotas, m07.Codigo, m07.Data, m07.Nivel));
                } else {
                    completo = !EhNulo(b[d - 1]);
                }
            }
            if (!completo)
                continue;

            double maxima = NULO_REAL, minima = NULO_REAL, soma07 = 0, soma17 = 0;
            int diaMaxima = NULO_INT, diaMinima = NULO_INT, dias = 0;
            for (int d = 1; d <= n; ++d) {
                if (EhNulo(a[d]) || EhNulo(b[d]))
                    continue;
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

struct TDiaHorario {
    double ID = 0;
    double Valores[HORAS_DIA];
};

QList<TDiaHorario> LerDias(TAcesso &acesso, const QString &tabela, const QString &prefixo,
                           const TVetorPersistenteID &unicos)
{
    QHash<double, TDiaHorario> dias;
    const QStringList nomes = NomesColunas(prefixo, HORAS_DIA - 1);
    acesso.Percorrer(tabela, ListaColunas({}, prefixo, HORAS_DIA - 1, {QString()}, true), unicos, false,
                     [&](const TLinha &c) {
        TDiaHorario d;
        d.ID = c.LerFloat(QStringLiteral("RegistroID"));
        for (int h = 0; h < HORAS_DIA; ++h)
            d.Valores[h] = LerSimples(c, nomes.at(h));
        dias.insert(d.ID, d);
    });
    QList<TDiaHorario> r;
    for (double id : unicos)
        if (dias.contains(id))
            r << dias.value(id);
    return r;
}

bool DiaCompleto(const TDiaHorario &d)
{
    for (double v : d.Valores)
        if (EhNulo(v))
            return false;
    return true;
}

void RecalcularCotas24(TDBanco &banco, TAcesso &acesso, const TVetorPersistenteID &ids)
{
    const QList<TDiaHorario> dias =
        LerDias(acesso, QStringLiteral("Cotas24"), QStringLiteral("Cota"), SemRepeticao(ids));
    EmTransacao(banco, [&] {
        for (const TDiaHorario &d : dias) {
            // Every row starts afresh; a day with a missing hour has no summary.
            double maxima = NULO_REAL, minima = NULO_REAL, media = NULO_REAL;
            int horaMaxima = NULO_INT, horaMinima = NULO_INT;
            if (DiaCompleto(d)) {
                double soma = 0;
                for (int h = 0; h < HORAS_DIA; ++h) {
                    const double v = d.Valores[h];
                    soma += v;
                    if (EhNulo(maxima) || v > maxima) {
                        maxima = v;
                        horaMaxima = h + 1;
                    }
                    if (EhNulo(minima) || v < minima) {
                        minima = v;
                        horaMinima = h + 1;
                    }
                }
                media = soma / HORAS_DIA;
            }
            acesso.Atualizar(QStringLiteral("UPDATE Cotas24 SET Maxima = ?, Minima = ?, Media = ?,"
                                            " HoraMaxima = ?, HoraMinima = ? WHERE RegistroID = ?"),
                             {Simples(banco, maxima), Simples(banco, minima), Simples(banco, media),
                              Inteiro(banco, horaMaxima), Inteiro(banco, horaMinima), d.ID});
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
    const QList<TDiaHorario> dias =
        LerDias(acesso, QStringLiteral("Chuvas24"), QStringLiteral("Chuva"), SemRepeticao(ids));
    EmTransacao(banco, [&] {
        for (const TDiaHorario &d : dias) {
            double maxima = NULO_REAL, total = NULO_REAL;
            int horaMaxima = NULO_INT;
            if (DiaCompleto(d)) {
                total = 0;
                for (int h = 0; h < HORAS_DIA; ++h) {
                    const double v = d.Valores[h];
                    total += v;
                    if (EhNulo(maxima) || v > maxima) {
                        maxima = v;
                        horaMaxima = h + 1;
                    }
                }
            }
            acesso.Atualizar(QStringLiteral("UPDATE Chuvas24 SET Maxima = ?, Total = ?, HoraMaxima = ?"
                                            " WHERE RegistroID = ?"),
                             {Simples(banco, maxima), Simples(banco, total), Inteiro(banco, horaMaxima), d.ID});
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

const char *const PREFIXOS_MATERIAIS[] = {"MatFundo", "MatArraste", "MatSusp"};

void RecalcularGranulometria(TDBanco &banco, TAcesso &acesso, const TVetorPersistenteID &ids)
{
    const TVetorPersistenteID unicos = SemRepeticao(ids);
    const QStringList sufixos = SufixosDerivados();
    QHash<double, TVetorFloat> derivados;  // 66 values per record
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

// ---- The converter's recomputations ---------------------------------------------------------

void TImportarArquivoTexto::AtualizarChuvas2(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarChuvas2(banco, novos.Do(tregChuvas2));
}

void TImportarArquivoTexto::AtualizarCotasDuplas(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarCotasDuplas(banco, novos.Do(tregCotas));
}

void TImportarArquivoTexto::AtualizarGranulometria(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarGranulometria(banco, novos.Do(tregGranulometria));
}

void TImportarArquivoTexto::AtualizarCotas24(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarCotas24(banco, novos.Do(tregCotas24));
}

void TImportarArquivoTexto::AtualizarChuvas24(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarChuvas24(banco, novos.Do(tregChuvas24));
}

#include "data/DMapaColunas.h"

#include "core/Excecoes.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

#include "data/DBanco.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/sqlite/DGravadorParalelo.h"
#include "data/DLeituraLinhas.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/ExcecoesDados.h"
#include "data/TamanhoColunas.h"
#include "data/VerificacaoSQL.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>

#include "core/Datas.h"
#include "core/MetaDados.h"
#include "core/Usuario.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <climits>
#include <limits>
#include <cmath>

QMutex &TPreparoGravacao::Trava()
{
    static QMutex trava;
    return trava;
}

void TMapaColunas::Numero(const QString &nome, TTipoCampo tipo, int papel,
                          std::function<double(const TBRegistro &)> ler, std::function<void(TBRegistro &, double)> definir)
{
    TCampoMapa c;
    c.Nome = nome;
    c.Tipo = tipo;
    c.Papel = papel;
    c.Numero = std::move(ler);
    c.DefinirNumero = std::move(definir);
    Campos << c;
}

void TMapaColunas::Texto(const QString &nome, int papel, std::function<QString(const TBRegistro &)> ler,
                         std::function<void(TBRegistro &, const QString &)> definir)
{
    TCampoMapa c;
    c.Nome = nome;
    c.Tipo = TTipoCampo::Texto;
    c.Papel = papel;
    c.Texto = std::move(ler);
    c.DefinirTexto = std::move(definir);
    Campos << c;
}

void TMapaColunas::Gravado(const QString &nome, TTipoCampo tipo, int papel, std::function<double(const TBRegistro &)> ler)
{
    Numero(nome, tipo, papel, std::move(ler), [](TBRegistro &, double) {});
}

void TMapaColunas::Comuns()
{
    Inteiro<TBRegistro>(QStringLiteral("Importado"), &TBRegistro::Importado);
    Inteiro<TBRegistro>(QStringLiteral("Temporario"), &TBRegistro::Temporario);
    Inteiro<TBRegistro>(QStringLiteral("Removido"), &TBRegistro::Removido);
    Inteiro<TBRegistro>(QStringLiteral("ImportadoRepetido"), &TBRegistro::ImportadoRepetido);
}

int TMapaColunas::InteiroDeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? NULO_INT : InteiroDeValor(QVariant(t));
}

double TMapaColunas::InteiroMaisProximo(double valor)
{
    return EhNulo(valor) ? NULO_REAL : std::round(valor);
}

void TMapaColunas::Medicao()
{
    Comuns();
    Inteiro<TBMedicao>(QStringLiteral("EstacaoCodigo"), &TBMedicao::EstacaoCodigo, CAMPO_CHAVE);
    Inteiro<TBMedicao>(QStringLiteral("NivelConsistencia"), &TBMedicao::NivelConsistencia, CAMPO_CHAVE);
}

namespace {

// A statement of the Qt path failed: the connection hears of it (a spoiled
// transaction, a lost connection) and the failure is raised.
[[noreturn]] void FalharComando(TDBanco &banco, const QSqlError &erro)
{
    banco.DepoisDaEspera();
    if (banco.FalhaComando(erro))
        throw EDConexaoPerdida();
    // The short wait of ComEsperaBloqueio ran out: the save is tried again.
    if (banco.EsperaEsgotada(erro))
        throw EDEsperaEsgotada();
    throw ESqlFalha(erro.text());
}

} // namespace

namespace {

// The SQLite text form first, anything else through the general reader.
double DataDeValor(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        double r = 0;
        if (DataDoTextoSQLite(QStringView(t), r))
            return r;
    }
    return RealDeValor(v);
}

} // namespace

namespace {

// SimplesDaColuna of a value a single does not hold as it is.
double SimplesDeDecimal(double valor)
{
    // A decimal D = m / 10^k of at most 6 significant digits goes into a
    // single and back to the same D (FLT_DIG), and no other decimal of as
    // few digits shares its single: D is the shortest text of that single,
    // which is what ArredondarSimples reads back. The double nearest to D is
    // m / 10^k computed here (both exact, the quotient rounded once), and a
    // double that close to D never rounds to another single than D does (a
    // single's halfway point with 25 bits is either D itself or farther from
    // D than half a double's step at these sizes).
    static constexpr double POTENCIAS[] = {10, 100, 1e3, 1e4, 1e5, 1e6};
    const double absoluto = std::fabs(valor);
    if (absoluto >= 1e-6 && absoluto < 1e6) {
        for (const double p : POTENCIAS) {
            const double m = std::nearbyint(valor * p);
            if (std::fabs(m) >= 1e6)
                break;
            if (m / p == valor)
                return valor;
        }
    }
    return ArredondarSimples(valor);
}

} // namespace

double SimplesDaColuna(double valor)
{
    // What a single holds as it is (whole readings, halves, the null value,
    // the infinities) comes back as it is, as from ArredondarSimples.
    if (double(float(valor)) == valor)
        return valor;
    return SimplesDeDecimal(valor);
}

void TMapaColunas::LerValor(const TCampoMapa &c, const QVariant &v, TBRegistro &registro) const
{
    switch (c.Tipo) {
    case TTipoCampo::Data:
    case TTipoCampo::Hora:
        c.Definir(registro, v.isNull() ? NULO_REAL : DataDeValor(v));
        break;
    case TTipoCampo::Texto:
        c.DefinirTexto(registro, v.isNull() ? QString() : v.toString());
        break;
    case TTipoCampo::Inteiro:
        c.Definir(registro, double(InteiroDeValor(v)));
        break;
    case TTipoCampo::Simples:
        c.Definir(registro, ArredondarSimples(RealDeValor(v)));
        break;
    default:
        c.Definir(registro, RealDeValor(v));
        break;
    }
}

namespace {

// Refuses a number the column cannot hold (not finite once rounded to its
// precision) with the dictionary's message of the table's column.
void RecusarRealDaColuna(const QString &tabela, const QString &coluna, TTipoCampo tipo, double v)
{
    if (EhNulo(v) || std::isfinite(tipo == TTipoCampo::Simples ? ArredondarSimples(v) : v))
        return;
    QString mensagem;
    const TBMetaDado *dado = MetaDados().DadoDaColuna(tabela, coluna);
    if (!dado || MetaDados().ValidarReal(dado->DadoID, std::numeric_limits<double>::infinity(), mensagem))
        mensagem = QStringLiteral("O dado \"%1\" deve ser um valor numérico válido.").arg(coluna);
    throw EDValorInvalido(mensagem);
}

}  // namespace

void TMapaColunas::ValidarTextos(const QString &tabela, const TBRegistro &registro) const
{
    for (const TCampoMapa &c : Campos)
        if (c.Tipo == TTipoCampo::Texto)
            RecusarTextoDaColuna(tabela, c.Nome, c.Texto(registro));
}

void TMapaColunas::ValidarReais(const QString &tabela, const TBRegistro &registro) const
{
    for (const TCampoMapa &c : Campos)
        if (c.Tipo == TTipoCampo::Real || c.Tipo == TTipoCampo::Simples)
            RecusarRealDaColuna(tabela, c.Nome, c.Tipo, c.Numero(registro));
}

void TMapaColunas::Ler(const TDConsulta &consulta, TBRegistro &registro) const
{
    for (const TCampoMapa &c : Campos)
        LerValor(c, consulta.LerValor(c.Nome), registro);
}

QList<int> TMapaColunas::Posicoes(const QSqlRecord &registroSql) const
{
    QList<int> p;
    p.reserve(Campos.size());
    for (const TCampoMapa &c : Campos) {
        const int i = registroSql.indexOf(c.Nome);
        if (i < 0)
            throw EConvertError(QStringLiteral("Campo '%1' não encontrado").arg(c.Nome));
        p << i;
    }
    return p;
}

void TMapaColunas::LerValores(const QList<int> &posicoes, const QVariantList &linha, TBRegistro &registro) const
{
    for (qsizetype i = 0; i < Campos.size(); ++i)
        LerValor(Campos.at(i), linha.at(posicoes.at(i)), registro);
}

namespace {

void AdicionarValor(TDComandoSQL &comando, const TCampoMapa &c, const TBRegistro &r, const QString &operador)
{
    switch (c.Tipo) {
    case TTipoCampo::Texto:
        comando.AdicionarTexto(c.Nome, operador, false, 0, c.Texto(r));
        break;
    case TTipoCampo::Inteiro: {
        const double v = c.Numero(r);
        comando.AdicionarInteiro(c.Nome, operador, false, 0, EhNulo(v) ? NULO_INT : int(v));
        break;
    }
    case TTipoCampo::Real:
        comando.AdicionarFloat(c.Nome, operador, false, 0, c.Numero(r));
        break;
    case TTipoCampo::Simples:
        // Stored as the single the column holds on every kind (SQLite would
        // otherwise keep digits that a load drops).
        comando.AdicionarFloat(c.Nome, operador, false, 0, ArredondarSimples(c.Numero(r)));
        break;
    case TTipoCampo::Data:
        comando.AdicionarData(c.Nome, operador, false, 0, c.Numero(r));
        break;
    case TTipoCampo::Hora:
        comando.AdicionarHora(c.Nome, operador, false, 0, c.Numero(r));
        break;
    }
}

bool Nulo(const TCampoMapa &c, const TBRegistro &r)
{
    return c.Tipo == TTipoCampo::Texto ? c.Texto(r).trimmed().isEmpty() : EhNulo(c.Numero(r));
}

void AdicionarCondicaoCampo(TDComandoSQL &comando, const TCampoMapa &c, const TBRegistro &r)
{
    if (c.Tipo == TTipoCampo::Texto)
        comando.AdicionarTexto(c.Nome, QStringLiteral("="), false, 0, c.Texto(r));
    else
        AdicionarCondicao(comando, c.Nome, c.Tipo, QStringLiteral("="), c.Numero(r));
}

} // namespace

void AdicionarCondicao(TDComandoSQL &comando, const QString &coluna, TTipoCampo tipo, const QString &operador,
                       double valor)
{
    switch (tipo) {
    case TTipoCampo::Inteiro:
        comando.AdicionarInteiro(coluna, operador, false, 0, EhNulo(valor) ? NULO_INT : int(valor));
        break;
    case TTipoCampo::Real:
        comando.AdicionarFloat(coluna, operador, false, 0, valor);
        break;
    case TTipoCampo::Simples:
        comando.AdicionarCondicaoSimples(coluna, operador, valor);
        break;
    case TTipoCampo::Data:
        comando.AdicionarData(coluna, operador, false, 0, valor);
        break;
    case TTipoCampo::Hora:
        comando.AdicionarHora(coluna, operador, false, 0, valor);
        break;
    case TTipoCampo::Texto:
        break;
    }
}

void TMapaColunas::Adicionar(TDComandoSQL &comando, const TBRegistro &registro) const
{
    ValidarTextos(comando.TabelaInsercao.value(0), registro);
    try {
        for (const TCampoMapa &c : Campos)
            AdicionarValor(comando, c, registro, QStringLiteral("="));
    } catch (const EConvertError &) {
        ValidarReais(comando.TabelaInsercao.value(0), registro);
        throw;
    }
}

void TMapaColunas::AdicionarChaves(TDComandoSQL &comando, const TBRegistro &registro) const
{
    for (const TCampoMapa &c : Campos)
        if (c.Papel == CAMPO_CHAVE && !Nulo(c, registro))
            AdicionarCondicaoCampo(comando, c, registro);
}

void TMapaColunas::AdicionarComparados(TDComandoSQL &comando, const TBRegistro &registro) const
{
    for (const TCampoMapa &c : Campos)
        if (c.Papel == CAMPO_COMPARADO)
            AdicionarCondicaoCampo(comando, c, registro);
}

namespace {

// Reads column p of the current row of a native statement into the map's
// column c. Values of the kind the column holds are read natively; anything
// else goes as the value the Qt driver would give through the general reader,
// so both paths give the same record.
void LerNativo(const TMapaColunas &mapa, const TCampoMapa &c, sqlite3_stmt *st, int p, TBRegistro &r)
{
    sqlite3_value *valor = sqlite3_column_value(st, p);
    const int tipo = sqlite3_value_type(valor);
    if (tipo == SQLITE_NULL) {
        if (c.Tipo == TTipoCampo::Texto)
            c.DefinirTexto(r, QString());
        else
            c.Definir(r, c.Tipo == TTipoCampo::Inteiro ? double(NULO_INT) : NULO_REAL);
        return;
    }
    switch (c.Tipo) {
    case TTipoCampo::Inteiro:
        if (tipo == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_value_int64(valor);
            if (n >= INT_MIN && n <= INT_MAX) {
                c.Definir(r, double(int(n)));
                return;
            }
        }
        break;
    case TTipoCampo::Real:
    case TTipoCampo::Simples:
    case TTipoCampo::Data:
    case TTipoCampo::Hora: {
        double v = 0;
        if (tipo == SQLITE_INTEGER)
            v = double(sqlite3_value_int64(valor));
        else if (tipo == SQLITE_FLOAT)
            v = sqlite3_value_double(valor);
        else if (tipo == SQLITE_TEXT && (c.Tipo == TTipoCampo::Data || c.Tipo == TTipoCampo::Hora)) {
            const char *t = reinterpret_cast<const char *>(sqlite3_value_text(valor));
            if (!t || !DataDoTextoSQLite(QByteArrayView(t, sqlite3_value_bytes(valor)), v))
                break;
        } else
            break;
        c.Definir(r, c.Tipo == TTipoCampo::Simples ? SimplesDaColuna(v) : v);
        return;
    }
    case TTipoCampo::Texto:
        if (tipo == SQLITE_TEXT) {
            c.DefinirTexto(r, VarianteDaColuna(st, p).toString());
            return;
        }
        break;
    }
    mapa.LerValor(c, VarianteDaColuna(st, p), r);
}

double RealNativo(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return NULO_REAL;
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        return NULO_REAL;  // not reached: the caller reads other kinds through the driver's value
    }
}

// Where the map's columns and RegistroID are in a statement's result, found
// by name (first match, case not minding, quotes out, as QSqlRecord finds
// them) and kept for the next statement with the same result columns.
struct TPosicoesMapa {
    QList<QByteArray> nomes;   // the result columns they were found in
    QList<int> posicoes;
    int id = -1;
};

const TPosicoesMapa &PosicoesNativas(sqlite3_stmt *st, const TMapaColunas &mapa)
{
    thread_local QHash<const TMapaColunas *, TPosicoesMapa> cache;
    TPosicoesMapa &p = cache[&mapa];
    const int n = sqlite3_column_count(st);
    bool valido = p.nomes.size() == n && p.posicoes.size() == mapa.Campos.size();
    for (int i = 0; valido && i < n; ++i)
        valido = std::strcmp(sqlite3_column_name(st, i), p.nomes.at(i).constData()) == 0;
    if (valido)
        return p;
    p = TPosicoesMapa();
    QStringList colunas;
    for (int i = 0; i < n; ++i) {
        const char *nome = sqlite3_column_name(st, i);
        colunas << QString::fromUtf8(nome).remove(QLatin1Char('"'));
    }
    const auto indice = [&colunas](const QString &nome) {
        for (qsizetype i = 0; i < colunas.size(); ++i)
            if (colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    TPosicoesMapa novo;
    novo.id = indice(QStringLiteral("RegistroID"));
    if (novo.id < 0)
        throw EConvertError(QStringLiteral("Campo 'RegistroID' não encontrado"));
    for (const TCampoMapa &c : mapa.Campos) {
        const int i = indice(c.Nome);
        if (i < 0)
            throw EConvertError(QStringLiteral("Campo '%1' não encontrado").arg(c.Nome));
        novo.posicoes << i;
    }
    for (int i = 0; i < n; ++i)
        novo.nomes << QByteArray(sqlite3_column_name(st, i));
    p = std::move(novo);
    return p;
}

std::vector<std::unique_ptr<TBRegistro>> LerRegistrosNativo(TSessaoSQLite &sessao, const QString &sql,
                                                            const QVariantList &parametros, const TMapaColunas &mapa,
                                                            const std::function<std::unique_ptr<TBRegistro>()> &novo)
{
    TComandoLeitura &comando = sessao.Leitura(sql);
    sqlite3_stmt *st = comando.Stmt;
    TReiniciarComando reiniciar(st);
    if (parametros.size() != sqlite3_bind_parameter_count(st))
        throw ESqlFalha(QStringLiteral("número de parâmetros diferente do comando"));
    for (qsizetype i = 0; i < parametros.size(); ++i)
        VincularVariante(st, int(i + 1), parametros.at(i));
    const qsizetype n = mapa.Campos.size();
    std::vector<std::unique_ptr<TBRegistro>> registros;
    int rc = sqlite3_step(st);
    // The positions are looked up by name once per kept statement and map,
    // after the first step (which prepares the statement again when the
    // schema changed), and again whenever SQLite prepared it again.
    const int repreparos = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if ((rc == SQLITE_ROW || rc == SQLITE_DONE) && (comando.MapaLido != &mapa || comando.Repreparos != repreparos)) {
        const TPosicoesMapa &p = PosicoesNativas(st, mapa);
        comando.PosicoesMapa = QList<int>{p.id} + p.posicoes;
        comando.MapaLido = &mapa;
        comando.Repreparos = repreparos;
    }
    const QList<int> posicoesMapa = comando.PosicoesMapa;
    const int id = posicoesMapa.value(0, -1);
    const int *posicoes = posicoesMapa.isEmpty() ? nullptr : posicoesMapa.constData() + 1;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        std::unique_ptr<TBRegistro> r = novo();
        sqlite3_value *v = sqlite3_column_value(st, id);
        const int t = sqlite3_value_type(v);
        r->RegistroID = t == SQLITE_TEXT || t == SQLITE_BLOB ? RealDeValor(VarianteDaColuna(st, id)) : RealNativo(v);
        for (qsizetype i = 0; i < n; ++i)
            LerNativo(mapa, mapa.Campos.at(i), st, posicoes[i], *r);
        registros.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        throw ESqlFalha(sessao.Erro("ler"));
    return registros;
}

} // namespace

QList<int> PosicoesLinhaNativa(const TMapaColunas &mapa, sqlite3_stmt *st)
{
    return PosicoesNativas(st, mapa).posicoes;
}

void LerLinhaNativa(const TMapaColunas &mapa, const QList<int> &posicoes, sqlite3_stmt *st, TBRegistro &registro)
{
    const qsizetype n = mapa.Campos.size();
    for (qsizetype i = 0; i < n; ++i)
        LerNativo(mapa, mapa.Campos.at(i), st, posicoes.at(i), registro);
}

std::vector<std::unique_ptr<TBRegistro>> LerRegistrosMapa(TDBanco &banco, const QString &sql, const TMapaColunas &mapa,
                                                          const std::function<std::unique_ptr<TBRegistro>()> &novo,
                                                          const QVariantList &parametros)
{
    VerificarSQL(sql);
    if (TSessaoSQLitePtr sessao = SessaoSQLite(banco))
        return LerRegistrosNativo(*sessao, sql, parametros, mapa, novo);
    QSqlQuery q = ConsultaQtSql(banco);
    bool ok;
    if (parametros.isEmpty()) {
        ok = q.exec(sql);
    } else {
        if (!q.prepare(sql))
            FalharComando(banco, q.lastError());
        for (qsizetype i = 0; i < parametros.size(); ++i)
            q.bindValue(int(i), parametros.at(i));
        ok = q.exec();
    }
    if (!ok)
        FalharComando(banco, q.lastError());
    const QSqlRecord rec = q.record();
    const int id = rec.indexOf(QStringLiteral("RegistroID"));
    if (id < 0)
        throw EConvertError(QStringLiteral("Campo 'RegistroID' não encontrado"));
    const QList<int> posicoes = mapa.Posicoes(rec);
    std::vector<std::unique_ptr<TBRegistro>> registros;
    while (q.next()) {
        std::unique_ptr<TBRegistro> r = novo();
        r->RegistroID = RealDeValor(q.value(id));
        for (qsizetype i = 0; i < mapa.Campos.size(); ++i)
            mapa.LerValor(mapa.Campos.at(i), q.value(posicoes.at(i)), *r);
        registros.push_back(std::move(r));
    }
    if (q.lastError().isValid())
        FalharComando(banco, q.lastError());
    return registros;
}

void TMapaFilhos::Numero(const QString &nome, TTipoCampo tipo, std::function<double(const TBRegistro &, int)> ler,
                         std::function<void(TBRegistro &, int, double)> definir)
{
    TColunaFilha c;
    c.Nome = nome;
    c.Tipo = tipo;
    c.Numero = std::move(ler);
    c.DefinirNumero = std::move(definir);
    Colunas << c;
}

void TMapaFilhos::Texto(const QString &nome, std::function<QString(const TBRegistro &, int)> ler,
                        std::function<void(TBRegistro &, int, const QString &)> definir)
{
    TColunaFilha c;
    c.Nome = nome;
    c.Tipo = TTipoCampo::Texto;
    c.Texto = std::move(ler);
    c.DefinirTexto = std::move(definir);
    Colunas << c;
}

void TMapaFilhos::Validar(const QString &tabela, const TBRegistro &registro, int i) const
{
    for (const TColunaFilha &c : Colunas) {
        if (c.Tipo == TTipoCampo::Texto)
            RecusarTextoDaColuna(tabela, c.Nome, c.Texto(registro, i).trimmed());
        else if (c.Tipo == TTipoCampo::Real || c.Tipo == TTipoCampo::Simples)
            RecusarRealDaColuna(tabela, c.Nome, c.Tipo, c.Numero(registro, i));
    }
}

void TMapaFilhos::Adicionar(TDComandoSQL &comando, const TBRegistro &registro, int i) const
{
    Validar(comando.TabelaInsercao.value(0), registro, i);
    for (const TColunaFilha &c : Colunas) {
        if (c.Tipo == TTipoCampo::Texto)  // blanks only: Null, as the record rows store them
            comando.AdicionarTexto(c.Nome, c.Texto(registro, i).trimmed());
        else
            AdicionarCondicao(comando, c.Nome, c.Tipo == TTipoCampo::Simples ? TTipoCampo::Real : c.Tipo,
                              QStringLiteral("="),
                              c.Tipo == TTipoCampo::Simples ? ArredondarSimples(c.Numero(registro, i))
                                                            : c.Numero(registro, i));
    }
}

void TMapaFilhos::Ler(const TDConsulta &consulta, TBRegistro &registro, int i) const
{
    for (const TColunaFilha &c : Colunas) {
        const QVariant v = consulta.LerValor(c.Nome);
        switch (c.Tipo) {
        case TTipoCampo::Texto:
            c.DefinirTexto(registro, i, v.isNull() ? QString() : v.toString());
            break;
        case TTipoCampo::Inteiro:
            c.DefinirNumero(registro, i, double(InteiroDeValor(v)));
            break;
        case TTipoCampo::Simples:
            c.DefinirNumero(registro, i, ArredondarSimples(RealDeValor(v)));
            break;
        default:
            c.DefinirNumero(registro, i, RealDeValor(v));
            break;
        }
    }
}

namespace {

// The date of a Data column (time dropped) or the time of an Hora column on
// 1 January 1900, as SQLite stores them.
void DataEHoraColuna(TTipoCampo tipo, double valor, QDate &data, QTime &hora)
{
    if (tipo == TTipoCampo::Hora) {
        data = QDate(1900, 1, 1);
        const QTime t = HoraParaQTime(valor);
        hora = QTime(t.hour(), t.minute(), t.second());
    } else {
        data = DataParaQDate(valor);
        hora = QTime(0, 0);
    }
}

// "yyyy-MM-dd HH:mm:ss" of a date or time column (not null); EConvertError
// for a date outside the years 1 to 9999, which no read would take back.
QString TextoDataSQLite(TTipoCampo tipo, double valor)
{
    // A time's day is always 1900.
    if (tipo != TTipoCampo::Hora)
        DataArmazenavel(valor);
    QDate data;
    QTime hora;
    DataEHoraColuna(tipo, valor, data, hora);
    char texto[19];
    [[maybe_unused]] const bool escrito = EscreverDataHora(data, hora, texto);
    Q_ASSERT(escrito);
    return QString::fromLatin1(texto, 19);
}

} // namespace

QVariant ValorParametro(const TDBanco &banco, TTipoCampo tipo, double valor)
{
    switch (tipo) {
    case TTipoCampo::Inteiro:
        return EhNulo(valor) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(int(valor));
    case TTipoCampo::Real:
    case TTipoCampo::Simples: {
        if (EhNulo(valor))
            return QVariant(QMetaType(QMetaType::Double));
        // After the rounding: 1e39 is finite, its single is not.
        const double real = tipo == TTipoCampo::Simples ? ArredondarSimples(valor) : valor;
        if (!std::isfinite(real))
            throw EConvertError(QStringLiteral("valor real inválido"));
        return QVariant(real);
    }
    case TTipoCampo::Data:
        return banco.Dialeto().ParametroData(valor);
    case TTipoCampo::Hora:
        return banco.Dialeto().ParametroHora(valor);
    case TTipoCampo::Texto:
        break;
    }
    return QVariant();
}

namespace {
thread_local double t_hoje = NULO_REAL;
}

THojeGravacao::THojeGravacao() : m_anterior(t_hoje)
{
    if (EhNulo(m_anterior))
        t_hoje = QDateParaData(QDate::currentDate());
}

THojeGravacao::~THojeGravacao()
{
    t_hoje = m_anterior;
}

double HojeGravacao()
{
    if (!EhNulo(t_hoje))
        return t_hoje;
    // The local date costs a look at the zone's rules: read again only when
    // the clock since the epoch (cheap) has passed the next local midnight or
    // gone back, so a run of writes outside a THojeGravacao does not pay it
    // for every row and a write after midnight still takes the new day.
    thread_local qint64 t_lidoEm = 0;
    thread_local qint64 t_validoAte = 0;
    thread_local double t_lido = NULO_REAL;
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    if (EhNulo(t_lido) || agora < t_lidoEm || agora >= t_validoAte) {
        const QDate hoje = QDate::currentDate();
        t_lido = QDateParaData(hoje);
        t_lidoEm = agora;
        t_validoAte = hoje.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    return t_lido;
}

namespace {

// The INSERT or UPDATE of a row of tabela through the map, every value a "?";
// an INSERT of linhas rows at once when linhas > 1.
QString MontarTextoGravacao(const QString &tabela, const TMapaColunas &mapa, bool novo, bool comRegistroID,
                            bool auditoria, int linhas)
{
    QStringList colunas;
    if (comRegistroID && novo)
        colunas << QStringLiteral("RegistroID");
    for (const TCampoMapa &c : mapa.Campos)
        colunas << c.Nome;
    if (auditoria)
        colunas << QStringLiteral("RespAlt") << (novo ? QStringLiteral("DataIns") : QStringLiteral("DataAlt"));
    if (novo) {
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        const QString linha = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList valores;
        for (int i = 0; i < std::max(1, linhas); ++i)
            valores << linha;
        return QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES ") + valores.join(QStringLiteral(", "));
    }
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + colunas.join(QStringLiteral(" = ?, "))
        + QStringLiteral(" = ? WHERE RegistroID = ?");
}

// What a row write is made of: the table, the map and the kind of write (one
// INSERT of linhas rows, or an UPDATE). Its text and its prepared statement
// are kept by it.
struct TChaveGravacao {
    QString tabela;
    const TMapaColunas *mapa = nullptr;
    bool novo = false;
    bool comRegistroID = false;
    bool auditoria = false;
    int linhas = 1;  // rows of one INSERT
    bool operator==(const TChaveGravacao &) const = default;
};

// The same text, made once per table, map and kind of write on each thread
// and then handed out again: a converter makes its storage objects anew for
// every file, and would otherwise write out the same INSERT of a hundred
// columns each time. A text is handed out again only while the map's columns
// have the names they had when it was made: the names it was made from are
// held, so a name whose characters are the very ones held is unchanged, and
// any other is compared.
struct TTextoGravacaoGuardado {
    TChaveGravacao Chave;
    QStringList Nomes;
    QString Texto;
};

// At most this many texts are kept per thread (the program writes fewer kinds).
constexpr std::size_t TEXTOS_GRAVACAO_GUARDADOS = 64;

bool MesmosNomes(const QStringList &nomes, const TMapaColunas &mapa)
{
    if (nomes.size() != mapa.Campos.size())
        return false;
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const QString &guardado = nomes.at(i);
        const QString &atual = mapa.Campos.at(i).Nome;
        if (guardado.constData() == atual.constData() && guardado.size() == atual.size())
            continue;
        if (guardado != atual)
            return false;
    }
    return true;
}

QString TextoGravacao(const TChaveGravacao &chave)
{
    thread_local std::vector<TTextoGravacaoGuardado> guardados;
    const TMapaColunas &mapa = *chave.mapa;
    for (TTextoGravacaoGuardado &g : guardados) {
        if (!(g.Chave == chave))
            continue;
        if (!MesmosNomes(g.Nomes, mapa)) {
            g.Nomes.clear();
            for (const TCampoMapa &c : mapa.Campos)
                g.Nomes << c.Nome;
            g.Texto = MontarTextoGravacao(chave.tabela, mapa, chave.novo, chave.comRegistroID, chave.auditoria,
                                          chave.linhas);
        }
        return g.Texto;
    }
    if (guardados.size() >= TEXTOS_GRAVACAO_GUARDADOS)
        guardados.erase(guardados.begin());
    TTextoGravacaoGuardado &g = guardados.emplace_back();
    g.Chave = chave;
    for (const TCampoMapa &c : mapa.Campos)
        g.Nomes << c.Nome;
    g.Texto = MontarTextoGravacao(chave.tabela, mapa, chave.novo, chave.comRegistroID, chave.auditoria, chave.linhas);
    return g.Texto;
}

void Verificar(TSessaoSQLite &sessao, int rc)
{
    if (rc != SQLITE_OK)
        throw ESqlFalha(sessao.Erro("vincular"));
}

// What a native row write's statement holds bound, by position, after its
// last write: SQLite keeps a statement's values from one run to the next,
// so the next row binds only the values that differ (the area, the station,
// the month's date, today's stamp and most statuses repeat from row to row).
// One note per kept statement, shared by every row writer of it (the
// session keeps it beside the statement): the storage objects of the next
// file find the values the last file's rows left. Known only while the
// statement ran last with the values noted, every one of them bound, and
// nothing else bound it since: the run count it had after that write tells
// whether anything else ran it since, the session tells whether the last to
// bind it wrote through the note (the writing thread binds every value
// anew), and a write that fails part way through its values, or whose
// statement does not run, leaves it unknown.
struct TValoresVinculados {
    enum : unsigned char { Desconhecido, Nulo, Inteiro, Real, Curto };
    struct TValor {
        unsigned char Tipo = Desconhecido;
        quint64 Bits = 0;  // the integer, the real's bits or the short text's length
        char Texto[19];
    };
    std::vector<TValor> Valores;  // by position (0 unused)
    bool Conhecidos = false;
    int Execucoes = 0;

    // Before a row's values: whether the statement still holds the last
    // write's values (else every position is unknown), and unknown until
    // this row has run. The session notes this writer as the last to bind it.
    void Iniciar(TSessaoSQLite &sessao, sqlite3_stmt *st)
    {
        const bool ultimo = sessao.UltimoAVincular(st) == this;
        const bool mantidos = Conhecidos && ultimo && sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0) == Execucoes;
        if (!ultimo)
            sessao.DefinirUltimoAVincular(st, this);
        Conhecidos = false;
        if (mantidos)
            return;
        Valores.assign(std::size_t(sqlite3_bind_parameter_count(st)) + 1, TValor());
    }
    // After the row ran with every value bound.
    void Concluir(sqlite3_stmt *st)
    {
        Execucoes = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0);
        Conhecidos = true;
    }
    // True when position k holds that value already; otherwise it is noted
    // as the one bound now.
    bool Mantem(int k, unsigned char tipo, quint64 bits, const char *texto = nullptr)
    {
        if (k <= 0 || std::size_t(k) >= Valores.size())
            return false;
        TValor &v = Valores[std::size_t(k)];
        if (v.Tipo == tipo && v.Bits == bits && (!texto || std::memcmp(v.Texto, texto, bits) == 0))
            return true;
        v.Tipo = tipo;
        v.Bits = bits;
        if (texto)
            std::memcpy(v.Texto, texto, bits);
        return false;
    }
    void Esquecer(int k)
    {
        if (k > 0 && std::size_t(k) < Valores.size())
            Valores[std::size_t(k)].Tipo = Desconhecido;
    }
};

// The note of what a kept statement holds bound, one for all the writers of
// it: a writer of the next file's rows finds it as the last one left it.
std::shared_ptr<TValoresVinculados> ValoresVinculadosDe(TSessaoSQLite &sessao, sqlite3_stmt *st)
{
    if (auto guardados = std::static_pointer_cast<TValoresVinculados>(sessao.ValoresVinculados(st)))
        return guardados;
    auto novos = std::make_shared<TValoresVinculados>();
    sessao.DefinirValoresVinculados(st, novos);
    return novos;
}

// Where a row write's values go: bound on a native statement now (with the
// values it holds, guardados, only those that differ), or kept to be bound
// later on the writing thread (TLinhaGuardada). Both take the values in
// position order.
struct TVinculoDireto {
    sqlite3_stmt *st;
    TValoresVinculados *guardados = nullptr;

    bool Mantem(int k, unsigned char tipo, quint64 bits, const char *texto = nullptr)
    {
        return guardados && guardados->Mantem(k, tipo, bits, texto);
    }
    int Nulo(int k) { return Mantem(k, TValoresVinculados::Nulo, 0) ? SQLITE_OK : sqlite3_bind_null(st, k); }
    int Inteiro(int k, int v)
    {
        return Mantem(k, TValoresVinculados::Inteiro, quint64(quint32(v))) ? SQLITE_OK : sqlite3_bind_int(st, k, v);
    }
    int Real(int k, double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return Mantem(k, TValoresVinculados::Real, bits) ? SQLITE_OK : sqlite3_bind_double(st, k, v);
    }
    int Curto(int k, const char *t, int n)
    {
        if (n > int(sizeof(TValoresVinculados::TValor::Texto))) {
            if (guardados)
                guardados->Esquecer(k);
        } else if (Mantem(k, TValoresVinculados::Curto, quint64(n), t)) {
            return SQLITE_OK;
        }
        return sqlite3_bind_text(st, k, t, n, SQLITE_TRANSIENT);
    }
    int Texto(int k, const QString &t)
    {
        if (guardados)
            guardados->Esquecer(k);
        return sqlite3_bind_text16(st, k, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
};

struct TVinculoGuardado {
    TLinhaGuardada &l;
    TLinhaGuardada::TValor &Novo(unsigned char tipo)
    {
        TLinhaGuardada::TValor &v = l.Valores.emplace_back();
        v.Tipo = tipo;
        return v;
    }
    int Nulo(int)
    {
        Novo(TLinhaGuardada::Nulo);
        return SQLITE_OK;
    }
    int Inteiro(int, int i)
    {
        Novo(TLinhaGuardada::Inteiro).Inteiro = i;
        return SQLITE_OK;
    }
    int Real(int, double r)
    {
        Novo(TLinhaGuardada::Real).Real = r;
        return SQLITE_OK;
    }
    int Curto(int, const char *t, int n)
    {
        TLinhaGuardada::TValor &v = Novo(TLinhaGuardada::Curto);
        std::memcpy(v.Curto, t, std::size_t(n));
        v.Inteiro = n;
        return SQLITE_OK;
    }
    int Texto(int, const QString &t)
    {
        Novo(TLinhaGuardada::Texto).Inteiro = int(l.Textos.size());
        l.Textos.push_back(t);
        return SQLITE_OK;
    }
};

// The texts of the last dates written on this thread: the rows of a file
// repeat a few (the month, today's stamp) over and over.
struct TDatasEscritas {
    struct TEntrada {
        bool Usada = false;
        quint64 Bits = 0;
        TTipoCampo Tipo = TTipoCampo::Data;
        char Texto[19];
    };
    TEntrada Entradas[8];

    // The entry of the value: its text when it holds it, else where to keep it.
    TEntrada &Entrada(TTipoCampo tipo, double valor, quint64 &bits)
    {
        std::memcpy(&bits, &valor, sizeof bits);
        const quint64 h = (bits ^ (bits >> 29) ^ (bits >> 47) ^ quint64(tipo)) * 0x9E3779B97F4A7C15ULL;
        return Entradas[h >> 61];
    }
};

// Binds a date or time column as the text SQLite keeps (the same text the
// QtSql path binds).
template <class V>
int VincularDataEm(V &v, int k, TTipoCampo tipo, double valor)
{
    thread_local TDatasEscritas escritas;
    quint64 bits;
    TDatasEscritas::TEntrada &e = escritas.Entrada(tipo, valor, bits);
    if (e.Usada && e.Tipo == tipo && e.Bits == bits)
        return v.Curto(k, e.Texto, 19);
    QDate data;
    QTime hora;
    DataEHoraColuna(tipo, valor, data, hora);
    char texto[19];
    if (EscreverDataHora(data, hora, texto)) {
        e.Usada = true;
        e.Tipo = tipo;
        e.Bits = bits;
        std::memcpy(e.Texto, texto, sizeof texto);
        return v.Curto(k, texto, 19);
    }
    return v.Texto(k, TextoDataSQLite(tipo, valor));
}

// A number of a column as the row write binds it.
template <class V>
int VincularNumeroEm(V &v, int k, TTipoCampo tipo, double valor)
{
    if (EhNulo(valor))
        return v.Nulo(k);
    switch (tipo) {
    case TTipoCampo::Inteiro:
        return v.Inteiro(k, int(valor));
    case TTipoCampo::Real:
    case TTipoCampo::Simples: {
        // After the rounding: 1e39 is finite, its single is not.
        const double real = tipo == TTipoCampo::Simples ? SimplesDaColuna(valor) : valor;
        if (!std::isfinite(real))
            throw EConvertError(QStringLiteral("valor real inválido"));
        return v.Real(k, real);
    }
    default:
        return VincularDataEm(v, k, tipo, valor);
    }
}

int VincularNumero(sqlite3_stmt *st, int k, TTipoCampo tipo, double v)
{
    TVinculoDireto direto{st};
    return VincularNumeroEm(direto, k, tipo, v);
}

// How a statement binds the columns of its map, made once per map (its
// columns keep their kinds and getters once rows were written): each column's kind
// and the shortest way to its number, side by side in a list of their own, so
// that a row's values are taken without walking the map's entries again, and
// whether the map has a text column at all (checked before a row is bound).
struct TPassoVinculo {
    TTipoCampo Tipo = TTipoCampo::Inteiro;
    int Indice = 0;                                          // of Sequencia
    double (*Sequencia)(const TBRegistro &, int) = nullptr;  // a run's getter, or
    const TCampoMapa *Campo = nullptr;                       // the column (Numero, Texto)
    // A column of a run read whole (TCampoMapa::LerTrecho) before its first
    // column is bound: its number's place among the run's numbers read.
    int NoTrecho = -1;
    // A field read in place (TCampoMapa::Endereco): its distance from the
    // record's TBRegistro part and its kind.
    std::ptrdiff_t Deslocamento = 0;
    enum : unsigned char { Chamada, CampoInteiro, CampoReal } NoLugar = Chamada;
};

// A run of columns read with one call.
struct TTrechoVinculo {
    void (*Ler)(const TBRegistro &, int, int, double *) = nullptr;
    int Indice = 0;
    int Colunas = 0;
    int Inicio = 0;  // where its numbers go in the row's buffer
};

// The numbers of a row's runs read whole, at most this many (a longer map
// reads its runs column by column).
constexpr int NUMEROS_TRECHOS = 256;

// True when the columns from c on are the run c's LerTrecho reads: value and
// status getters alternating over consecutive record indices.
bool TrechoInteiro(const TCampoMapa *c, qsizetype restantes)
{
    const int n = c->ColunasTrecho;
    if (!c->LerTrecho || n < 2 || n % 2 != 0 || n > restantes || !c[0].LerNaSequencia || !c[1].LerNaSequencia)
        return false;
    for (int j = 0; j < n; ++j)
        if (c[j].LerNaSequencia != c[j % 2].LerNaSequencia || c[j].IndiceSequencia != c->IndiceSequencia + j / 2
            || c[j].Tipo == TTipoCampo::Texto)
            return false;
    return true;
}

struct TPlanoVinculo {
    std::vector<TPassoVinculo> Passos;
    std::vector<TTrechoVinculo> Trechos;
    bool Textos = false;
    // The map's list of columns it was made from (made again should the list
    // be another).
    const TCampoMapa *Campos = nullptr;
    qsizetype Tamanho = -1;

    bool De(const TMapaColunas &mapa) const
    {
        return Campos == mapa.Campos.constData() && Tamanho == mapa.Campos.size();
    }
};

// Where the field of column c lies from the TBRegistro part of a record,
// when the map gives its address: the step reads it there in every record.
void LocalizarCampo(TPassoVinculo &passo, const TCampoMapa &c, const TBRegistro &registro)
{
    if (!c.Endereco || c.Tipo == TTipoCampo::Texto)
        return;
    passo.Deslocamento = static_cast<const char *>(c.Endereco(registro)) - reinterpret_cast<const char *>(&registro);
    passo.NoLugar = c.EnderecoInteiro ? TPassoVinculo::CampoInteiro : TPassoVinculo::CampoReal;
}

// The number of a field read in place (as its getter gives it).
double NumeroNoLugar(const TPassoVinculo &p, const TBRegistro &registro)
{
    const char *campo = reinterpret_cast<const char *>(&registro) + p.Deslocamento;
    if (p.NoLugar == TPassoVinculo::CampoInteiro) {
        int i;
        std::memcpy(&i, campo, sizeof i);
        return double(i);
    }
    double d;
    std::memcpy(&d, campo, sizeof d);
    return d;
}

TPlanoVinculo PlanoVinculo(const TMapaColunas &mapa, const TBRegistro &registro)
{
    TPlanoVinculo plano;
    plano.Campos = mapa.Campos.constData();
    plano.Tamanho = mapa.Campos.size();
    plano.Passos.reserve(std::size_t(mapa.Campos.size()));
    int numeros = 0;
    for (qsizetype i = 0; i < mapa.Campos.size(); ++i) {
        const TCampoMapa &c = mapa.Campos.at(i);
        if (TrechoInteiro(&c, mapa.Campos.size() - i) && numeros + c.ColunasTrecho <= NUMEROS_TRECHOS) {
            plano.Trechos.push_back(TTrechoVinculo{c.LerTrecho, c.IndiceSequencia, c.ColunasTrecho, numeros});
            for (int j = 0; j < c.ColunasTrecho; ++j) {
                const TCampoMapa &t = mapa.Campos.at(i + j);
                plano.Passos.push_back(TPassoVinculo{t.Tipo, t.IndiceSequencia, t.LerNaSequencia, &t, numeros + j});
            }
            numeros += c.ColunasTrecho;
            i += c.ColunasTrecho - 1;
            continue;
        }
        plano.Passos.push_back(TPassoVinculo{c.Tipo, c.IndiceSequencia, c.LerNaSequencia, &c});
        if (!c.LerNaSequencia)
            LocalizarCampo(plano.Passos.back(), c, registro);
        plano.Textos = plano.Textos || c.Tipo == TTipoCampo::Texto;
    }
    return plano;
}

// The plan of the map's rows, made at the first native write through it and
// kept with it (TMapaColunas::PreparoGravacao) for every storage object's
// writes; made again should the map's list of columns be another.
std::shared_ptr<const TPlanoVinculo> PlanoDoMapa(const TMapaColunas &mapa, const TBRegistro &registro)
{
    return mapa.PreparoGravacao.Obter<TPlanoVinculo>(
        [&](const TPlanoVinculo &plano) { return plano.De(mapa); },
        [&] { return std::make_shared<const TPlanoVinculo>(PlanoVinculo(mapa, registro)); });
}

// The row's values in the order of TextoGravacao, with the types the QtSql
// path binds (see ValorParametro).
template <class V>
void VincularLinhaEm(V &v, TSessaoSQLite &sessao, const TPlanoVinculo &plano, const TBRegistro &registro, bool novo,
                     bool comRegistroID, bool auditoria)
{
    int k = 1;
    if (comRegistroID && novo)
        Verificar(sessao, v.Real(k++, registro.RegistroID));
    double trechos[NUMEROS_TRECHOS];
    for (const TTrechoVinculo &t : plano.Trechos)
        t.Ler(registro, t.Indice, t.Colunas, trechos + t.Inicio);
    for (const TPassoVinculo &p : plano.Passos) {
        int rc;
        if (p.NoTrecho >= 0) {
            rc = VincularNumeroEm(v, k, p.Tipo, trechos[p.NoTrecho]);
        } else if (p.NoLugar != TPassoVinculo::Chamada) {
            rc = VincularNumeroEm(v, k, p.Tipo, NumeroNoLugar(p, registro));
        } else if (p.Tipo == TTipoCampo::Texto) {
            const QString texto = p.Campo->Texto(registro).trimmed();
            rc = texto.isEmpty() ? v.Nulo(k) : v.Texto(k, texto);
        } else {
            rc = VincularNumeroEm(v, k, p.Tipo, p.Sequencia ? p.Sequencia(registro, p.Indice) : p.Campo->Numero(registro));
        }
        Verificar(sessao, rc);
        ++k;
    }
    if (auditoria) {
        Verificar(sessao, v.Inteiro(k++, ObterUsuarioResponsavel()));
        Verificar(sessao, VincularDataEm(v, k++, TTipoCampo::Data, HojeGravacao()));
    }
    if (!novo)
        Verificar(sessao, v.Real(k++, registro.RegistroID));
}

} // namespace

// One prepared statement of a table, map and kind of write: a QtSql statement
// (ODBC kinds) or a native one of the SQLite connection's session.
struct TComandoGravacao {
    TChaveGravacao chave;
    std::shared_ptr<QSqlQuery> consulta;
    std::weak_ptr<TSessaoSQLite> sessao;
    // The session's address, compared first (sessao tells whether it still lives).
    const TSessaoSQLite *sessaoDoComando = nullptr;
    sqlite3_stmt *stmt = nullptr;
    // How its rows are bound on a native statement (the map's, PlanoDoMapa).
    std::shared_ptr<const TPlanoVinculo> plano;
    // What that statement holds bound after the last row written through
    // it, by this command or another (kept by the session with the statement).
    std::shared_ptr<TValoresVinculados> vinculados;
};

namespace {

// The same text, found first by its data (a storage object names its table
// with the same string every time).
bool MesmoTexto(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The session of the TLoteGravacao living on this thread, and its connection.
struct TLoteAtual {
    const TDBanco *Banco = nullptr;
    TSessaoSQLitePtr Sessao;
};
thread_local TLoteAtual t_lote;

} // namespace

struct TLoteGravacao::Dados {
    TLoteAtual anterior;
};

TLoteGravacao::TLoteGravacao(TDBanco &banco) : d(std::make_unique<Dados>())
{
    d->anterior = t_lote;
    t_lote = TLoteAtual{&banco, SessaoSQLite(banco)};
}

TLoteGravacao::~TLoteGravacao()
{
    t_lote = std::move(d->anterior);
}

struct TComandosGravacao::Dados {
    QString conexao;
    std::vector<TComandoGravacao> comandos;
    // The command of the last row written (rows of a save come one kind of
    // write after the other).
    std::size_t ultimo = 0;

    TComandoGravacao &Comando(const QString &tabela, const TMapaColunas &mapa, bool novo, bool comRegistroID,
                              bool auditoria, int linhas = 1)
    {
        if (ultimo < comandos.size()) {
            const TChaveGravacao &c = comandos[ultimo].chave;
            if (c.mapa == &mapa && c.novo == novo && c.comRegistroID == comRegistroID && c.auditoria == auditoria
                && c.linhas == linhas && MesmoTexto(c.tabela, tabela))
                return comandos[ultimo];
        }
        const TChaveGravacao chave{tabela, &mapa, novo, comRegistroID, auditoria, linhas};
        for (std::size_t i = 0; i < comandos.size(); ++i)
            if (comandos[i].chave == chave) {
                ultimo = i;
                return comandos[i];
            }
        TComandoGravacao c;
        c.chave = chave;
        comandos.push_back(std::move(c));
        ultimo = comandos.size() - 1;
        return comandos.back();
    }

    // Forgets the commands of another connection.
    void Conexao(const TDBanco &banco)
    {
        if (!MesmoTexto(conexao, banco.NomeConexao())) {
            comandos.clear();
            conexao = banco.NomeConexao();
        }
    }
};

TComandosGravacao::TComandosGravacao() : d(std::make_unique<Dados>()) {}

TComandosGravacao::~TComandosGravacao() = default;

void TComandosGravacao::Limpar()
{
    d->comandos.clear();
}

int TComandosGravacao::Gravar(TDBanco &banco, const QString &tabela, const TMapaColunas &mapa,
                              const TBRegistro &registro, bool novo, bool comRegistroID, bool auditoria)
{
    // Every mapped row is written here, whoever writes it: a text no database
    // can hold as given is refused before anything is bound (GravarLinha), a
    // number no column holds as it is bound.
    try {
        return GravarLinha(banco, tabela, mapa, registro, novo, comRegistroID, auditoria);
    } catch (const EConvertError &) {
        mapa.ValidarReais(tabela, registro);
        throw;
    }
}

int TComandosGravacao::GravarLinha(TDBanco &banco, const QString &tabela, const TMapaColunas &mapa,
                                   const TBRegistro &registro, bool novo, bool comRegistroID, bool auditoria)
{
    // Within a save of many rows the session was looked up once.
    TSessaoSQLitePtr propria;
    const TSessaoSQLitePtr &sessao = t_lote.Banco == &banco && t_lote.Sessao ? t_lote.Sessao
                                                                            : (propria = SessaoSQLite(banco));
    d->Conexao(banco);
    TComandoGravacao &cmd = d->Comando(tabela, mapa, novo, comRegistroID, auditoria);
    if (!sessao) {
        mapa.ValidarTextos(tabela, registro);
        QSqlDatabase db = banco.Conexao();
        if (!db.isOpen())
            throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
        QSqlQuery &q = PreparadoQt(banco, db, cmd);
        VincularLinhaQt(q, 0, banco, mapa, registro, novo, comRegistroID, auditoria);
        return ExecutarQt(banco, cmd);
    }
    if (!cmd.plano || !cmd.plano->De(mapa))
        cmd.plano = PlanoDoMapa(mapa, registro);
    // The text columns, when the map has any, before anything is prepared or bound.
    if (cmd.plano->Textos)
        mapa.ValidarTextos(tabela, registro);
    // A statement of a session that ended (connection closed) is gone.
    if (!cmd.stmt || cmd.sessaoDoComando != sessao.get() || cmd.sessao.expired()) {
        // Prepared on the connection: its writing thread, if any, is done
        // with what it holds before (a failure of it stays for its caller).
        if (TDGravadorParalelo *paralelo = sessao->Paralelo())
            paralelo->Esperar();
        cmd.stmt = nullptr;
        cmd.vinculados = nullptr;
        sqlite3_stmt *preparado = sessao->Fixo(TextoGravacao(cmd.chave));
        cmd.vinculados = ValoresVinculadosDe(*sessao, preparado);
        cmd.stmt = preparado;
        cmd.sessao = sessao;
        cmd.sessaoDoComando = sessao.get();
    }
    sqlite3_stmt *st = cmd.stmt;
    if (TDGravadorParalelo *paralelo = sessao->Paralelo()) {
        // Taken here, written by the connection's writing thread (which
        // binds every value anew).
        cmd.vinculados->Conhecidos = false;
        sessao->DefinirUltimoAVincular(st, nullptr);
        TVinculoGuardado guardado{paralelo->Proxima()};
        VincularLinhaEm(guardado, *sessao, *cmd.plano, registro, novo, comRegistroID, auditoria);
        paralelo->Enfileirar(st, novo);
        return 1;
    }
    TReiniciarComando reiniciar(st);
    cmd.vinculados->Iniciar(*sessao, st);
    TVinculoDireto direto{st, cmd.vinculados.get()};
    VincularLinhaEm(direto, *sessao, *cmd.plano, registro, novo, comRegistroID, auditoria);
    const bool gravou = sqlite3_step(st) == SQLITE_DONE;
    banco.DepoisDaEspera();
    if (!gravou)
        throw ESqlFalha(sessao->Erro("gravar"));
    cmd.vinculados->Concluir(st);
    return sqlite3_changes(sessao->Handle());
}

QSqlQuery &TComandosGravacao::PreparadoQt(TDBanco &banco, QSqlDatabase &db, TComandoGravacao &cmd)
{
    std::shared_ptr<QSqlQuery> &q = cmd.consulta;
    // A connection opened again has a new driver: prepare again on it.
    if (q && q->driver() != db.driver())
        q.reset();
    if (!q) {
        auto nova = std::make_shared<QSqlQuery>(db);
        const QString texto =
            TextoGravacao(cmd.chave);
        VerificarSQL(texto);
        if (!nova->prepare(texto))
            FalharComando(banco, nova->lastError());
        q = nova;
    }
    return *q;
}

int TComandosGravacao::VincularLinhaQt(QSqlQuery &q, int k, TDBanco &banco, const TMapaColunas &mapa,
                                       const TBRegistro &registro, bool novo, bool comRegistroID, bool auditoria)
{
    if (comRegistroID && novo)
        q.bindValue(k++, registro.RegistroID);
    for (const TCampoMapa &c : mapa.Campos) {
        if (c.Tipo == TTipoCampo::Texto) {
            const QString texto = c.Texto(registro).trimmed();
            q.bindValue(k++, texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto));
        } else {
            q.bindValue(k++, ValorParametro(banco, c.Tipo, c.Ler(registro)));
        }
    }
    if (auditoria) {
        q.bindValue(k++, ObterUsuarioResponsavel());
        q.bindValue(k++, ValorParametro(banco, TTipoCampo::Data, HojeGravacao()));
    }
    if (!novo)
        q.bindValue(k++, registro.RegistroID);
    return k;
}

int TComandosGravacao::ExecutarQt(TDBanco &banco, TComandoGravacao &cmd)
{
    std::shared_ptr<QSqlQuery> &q = cmd.consulta;
    if (!q->exec()) {
        const QSqlError erro = q->lastError();
        q.reset();  // prepared again on the next call
        FalharComando(banco, erro);
    }
    const int n = q->numRowsAffected();
    return n > 0 ? n : 0;
}

int TComandosGravacao::LinhasPorComando(TDBanco &banco, const TMapaColunas &mapa, bool auditoria)
{
    const int valores = int(mapa.Campos.size()) + 1 + (auditoria ? 2 : 0);
    return banco.Driver() ? banco.Driver()->LinhasPorInsercao(valores) : 1;
}

int TComandosGravacao::GravarNovos(TDBanco &banco, const QString &tabela, const TMapaColunas &mapa,
                                   const QList<const TBRegistro *> &registros, bool auditoria)
{
    const int porComando = LinhasPorComando(banco, mapa, auditoria);
    if (porComando <= 1 || SessaoSQLite(banco)) {
        int n = 0;
        for (const TBRegistro *r : registros)
            n += Gravar(banco, tabela, mapa, *r, true, true, auditoria);
        return n;
    }
    // Every text is checked before anything of the batch is bound.
    for (const TBRegistro *r : registros)
        mapa.ValidarTextos(tabela, *r);
    QSqlDatabase db = banco.Conexao();
    if (!db.isOpen())
        throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
    d->Conexao(banco);
    // Full statements of porComando rows, then what is left in statements of
    // halving sizes: a connection prepares few statements, each once.
    int gravadas = 0;
    qsizetype i = 0;
    int linhas = porComando;
    while (i < registros.size()) {
        while (linhas > registros.size() - i)
            linhas /= 2;
        TComandoGravacao &cmd = d->Comando(tabela, mapa, true, true, auditoria, linhas);
        QSqlQuery &q = PreparadoQt(banco, db, cmd);
        int k = 0;
        try {
            for (int j = 0; j < linhas; ++j)
                k = VincularLinhaQt(q, k, banco, mapa, *registros.at(i + j), true, true, auditoria);
        } catch (const EConvertError &) {
            for (int j = 0; j < linhas; ++j)
                mapa.ValidarReais(tabela, *registros.at(i + j));
            throw;
        }
        gravadas += ExecutarQt(banco, cmd);
        i += linhas;
    }
    return gravadas;
}

int VincularCampoNativo(sqlite3_stmt *st, int posicao, TTipoCampo tipo, double valor)
{
    return VincularNumero(st, posicao, tipo, valor);
}

int VincularTextoNativo(sqlite3_stmt *st, int posicao, const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? sqlite3_bind_null(st, posicao)
                       : sqlite3_bind_text16(st, posicao, t.utf16(), int(t.size() * sizeof(char16_t)),
                                             SQLITE_TRANSIENT);
}

bool ValorNativoComoGravado(TTipoCampo tipo, sqlite3_value *valor)
{
    const int t = sqlite3_value_type(valor);
    // Null is read as the null value and written as null, whatever the type.
    if (t == SQLITE_NULL)
        return true;
    switch (tipo) {
    case TTipoCampo::Inteiro: {
        if (t != SQLITE_INTEGER)
            return false;
        const sqlite3_int64 n = sqlite3_value_int64(valor);
        return n > INT_MIN && n <= INT_MAX;  // INT_MIN is the null integer
    }
    case TTipoCampo::Real:
    case TTipoCampo::Simples: {
        // An integer would be bound back as a real: not the same value.
        if (t != SQLITE_FLOAT)
            return false;
        const double v = sqlite3_value_double(valor);
        if (EhNulo(v) || !std::isfinite(v))
            return false;
        if (tipo == TTipoCampo::Real)
            return true;
        const double s = ArredondarSimples(v);
        return std::memcmp(&s, &v, sizeof v) == 0;
    }
    case TTipoCampo::Data:
    case TTipoCampo::Hora: {
        if (t != SQLITE_TEXT)
            return false;
        const unsigned char *texto = sqlite3_value_text(valor);
        const int n = sqlite3_value_bytes(valor);
        double v = 0;
        if (!texto || !DataDoTextoSQLite(QByteArrayView(reinterpret_cast<const char *>(texto), n), v) || EhNulo(v))
            return false;
        // The text the write gives for the day number read.
        QDate data;
        QTime hora;
        DataEHoraColuna(tipo, v, data, hora);
        char escrito[19];
        if (!EscreverDataHora(data, hora, escrito))
            return false;
        return std::memcmp(escrito, texto, 19) == 0;
    }
    case TTipoCampo::Texto: {
        if (t != SQLITE_TEXT)
            return false;
        const char *texto = reinterpret_cast<const char *>(sqlite3_value_text(valor));
        const int n = sqlite3_value_bytes(valor);
        if (!texto || n == 0 || std::memchr(texto, 0, size_t(n)))
            return false;
        const QByteArray bytes = QByteArray::fromRawData(texto, n);
        const QString s = QString::fromUtf8(bytes);
        // Blanks around it are cut by the write; invalid UTF-8 is not kept,
        // and a byte-order mark is refused by the write.
        return s.trimmed().size() == s.size() && s.toUtf8() == bytes && !s.contains(QChar(0xFEFF));
    }
    }
    return false;
}

char CodigoTipoCampo(TTipoCampo tipo)
{
    switch (tipo) {
    case TTipoCampo::Inteiro:
        return 'i';
    case TTipoCampo::Real:
        return 'r';
    case TTipoCampo::Simples:
        return 's';
    case TTipoCampo::Data:
        return 'd';
    case TTipoCampo::Hora:
        return 'h';
    case TTipoCampo::Texto:
        return 't';
    }
    return '?';
}

namespace {

void FuncaoCopiavel(sqlite3_context *contexto, int n, sqlite3_value **valores)
{
    if (n < 1 || sqlite3_value_type(valores[0]) != SQLITE_TEXT) {
        sqlite3_result_error(contexto, "tarvo_copiavel: tipos ausentes", -1);
        return;
    }
    const char *tipos = reinterpret_cast<const char *>(sqlite3_value_text(valores[0]));
    const int nt = sqlite3_value_bytes(valores[0]);
    if (nt != n - 1) {
        sqlite3_result_error(contexto, "tarvo_copiavel: número de valores diferente dos tipos", -1);
        return;
    }
    for (int i = 1; i < n; ++i) {
        TTipoCampo tipo;
        switch (tipos[i - 1]) {
        case 'i': tipo = TTipoCampo::Inteiro; break;
        case 'r': tipo = TTipoCampo::Real; break;
        case 's': tipo = TTipoCampo::Simples; break;
        case 'd': tipo = TTipoCampo::Data; break;
        case 'h': tipo = TTipoCampo::Hora; break;
        case 't': tipo = TTipoCampo::Texto; break;
        default:
            sqlite3_result_error(contexto, "tarvo_copiavel: tipo desconhecido", -1);
            return;
        }
        if (!ValorNativoComoGravado(tipo, valores[i])) {
            sqlite3_result_int(contexto, 0);
            return;
        }
    }
    sqlite3_result_int(contexto, 1);
}

} // namespace

bool RegistrarFuncaoCopiavel(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, "tarvo_copiavel", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      FuncaoCopiavel, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

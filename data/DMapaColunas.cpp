#include "data/DMapaColunas.h"
#include "data/DMedicaoMapeada.h"

#include "core/Excecoes.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDate>
#include <QDateTime>
#include <QHash>

#include "core/Datas.h"
#include "core/Usuario.h"

#include <charconv>
#include <climits>
#include <cmath>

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

void TMapaColunas::Medicao()
{
    Inteiro<TBRegistro>(QStringLiteral("Importado"), &TBRegistro::Importado);
    Inteiro<TBRegistro>(QStringLiteral("Temporario"), &TBRegistro::Temporario);
    Inteiro<TBRegistro>(QStringLiteral("Removido"), &TBRegistro::Removido);
    Inteiro<TBRegistro>(QStringLiteral("ImportadoRepetido"), &TBRegistro::ImportadoRepetido);
    Inteiro<TBMedicao>(QStringLiteral("EstacaoCodigo"), &TBMedicao::EstacaoCodigo, CAMPO_CHAVE);
    Inteiro<TBMedicao>(QStringLiteral("NivelConsistencia"), &TBMedicao::NivelConsistencia, CAMPO_CHAVE);
}

double ArredondarSimples(double valor)
{
    if (EhNulo(valor) || !std::isfinite(valor))
        return valor;
    const float f = float(valor);
    if (double(f) == valor)
        return valor;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = valor;
    std::from_chars(buf, r.ptr, d);
    return d;
}

namespace {

// SQLite keeps dates as "yyyy-MM-dd HH:mm:ss" text: read that form directly,
// anything else through the general reader.
double DataDeValor(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        const auto dig = [&t](int i) { return t.at(i).unicode() - u'0'; };
        const auto num = [&](int de, int n, int &r) {
            r = 0;
            for (int i = de; i < de + n; ++i) {
                const int x = dig(i);
                if (x < 0 || x > 9)
                    return false;
                r = r * 10 + x;
            }
            return true;
        };
        int a, m, d, h, mi, se;
        if (t.size() == 19 && t.at(4) == u'-' && t.at(7) == u'-' && t.at(10) == u' ' && t.at(13) == u':'
            && t.at(16) == u':' && num(0, 4, a) && num(5, 2, m) && num(8, 2, d) && num(11, 2, h) && num(14, 2, mi)
            && num(17, 2, se)) {
            const QDate data(a, m, d);
            const QTime hora(h, mi, se);
            if (data.isValid() && hora.isValid()) {
                const double dia = QDateParaData(data);
                const double frac = QTimeParaHora(hora);
                return dia < 0 ? dia - frac : dia + frac;
            }
        }
    }
    return RealDeValor(v);
}

} // namespace

void TMapaColunas::LerValor(const TCampoMapa &c, const QVariant &v, TBRegistro &registro) const
{
    switch (c.Tipo) {
    case TTipoCampo::Data:
    case TTipoCampo::Hora:
        c.DefinirNumero(registro, v.isNull() ? NULO_REAL : DataDeValor(v));
        break;
    case TTipoCampo::Texto:
        c.DefinirTexto(registro, v.isNull() ? QString() : v.toString());
        break;
    case TTipoCampo::Inteiro:
        c.DefinirNumero(registro, double(InteiroDeValor(v)));
        break;
    case TTipoCampo::Simples:
        c.DefinirNumero(registro, ArredondarSimples(RealDeValor(v)));
        break;
    default:
        c.DefinirNumero(registro, RealDeValor(v));
        break;
    }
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
        if (EhNulo(valor))
            comando.AdicionarFloat(coluna, operador, false, 0, valor);
        else
            comando.AdicionarCampo(QStringLiteral("CAST(") + coluna + QStringLiteral(" AS REAL)"),
                                   QStringLiteral("CAST(") + FormatarFloatSQL(ArredondarSimples(valor))
                                       + QStringLiteral(" AS REAL)"),
                                   operador);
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
    for (const TCampoMapa &c : Campos)
        AdicionarValor(comando, c, registro, QStringLiteral("="));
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

std::vector<std::unique_ptr<TBRegistro>> LerRegistrosMapa(TDBanco &banco, const QString &sql, const TMapaColunas &mapa,
                                                          const std::function<std::unique_ptr<TBRegistro>()> &novo)
{
    QSqlDatabase db = banco.Conexao();
    if (!db.isOpen())
        throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.exec(sql))
        throw ESqlFalha(q.lastError().text());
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
        throw ESqlFalha(q.lastError().text());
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

void TMapaFilhos::Adicionar(TDComandoSQL &comando, const TBRegistro &registro, int i) const
{
    for (const TColunaFilha &c : Colunas) {
        if (c.Tipo == TTipoCampo::Texto)
            comando.AdicionarTexto(c.Nome, c.Texto(registro, i));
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

QVariant ValorParametro(const TDBanco &banco, TTipoCampo tipo, double valor)
{
    const bool sqlite = banco.TipoBanco == tbdArquivoAccess;
    switch (tipo) {
    case TTipoCampo::Inteiro:
        return EhNulo(valor) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(int(valor));
    case TTipoCampo::Real:
    case TTipoCampo::Simples:
        if (EhNulo(valor))
            return QVariant(QMetaType(QMetaType::Double));
        if (!std::isfinite(valor))
            throw EConvertError(QStringLiteral("valor real inválido"));
        return QVariant(tipo == TTipoCampo::Simples ? ArredondarSimples(valor) : valor);
    case TTipoCampo::Data: {
        if (EhNulo(valor))
            return sqlite ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QMetaType(QMetaType::QDateTime));
        // Never a local date-time: on the days daylight saving began at
        // midnight it would not exist.
        const QDateTime dia = DataHoraSemFuso(DataParaQDate(valor), QTime(0, 0));
        return sqlite ? QVariant(dia.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(dia);
    }
    case TTipoCampo::Hora: {
        if (EhNulo(valor))
            return sqlite ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QMetaType(QMetaType::QDateTime));
        const QTime t = HoraParaQTime(valor);
        const QDateTime hora = DataHoraSemFuso(QDate(1900, 1, 1), QTime(t.hour(), t.minute(), t.second()));
        return sqlite ? QVariant(hora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(hora);
    }
    case TTipoCampo::Texto:
        break;
    }
    return QVariant();
}

struct TComandosGravacao::Dados {
    QString conexao;
    QHash<QString, std::shared_ptr<QSqlQuery>> consultas;
};

TComandosGravacao::TComandosGravacao() : d(std::make_unique<Dados>()) {}

TComandosGravacao::~TComandosGravacao() = default;

void TComandosGravacao::Limpar()
{
    d->consultas.clear();
}

int TComandosGravacao::Gravar(TDBanco &banco, const QString &tabela, const TMapaColunas &mapa,
                              const TBRegistro &registro, bool novo, bool comRegistroID, bool auditoria)
{
    QSqlDatabase db = banco.Conexao();
    if (!db.isOpen())
        throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
    if (d->conexao != banco.NomeConexao()) {
        d->consultas.clear();
        d->conexao = banco.NomeConexao();
    }
    const QString chave = tabela + (novo ? QLatin1String("|I|") : QLatin1String("|U|"))
        + QString::number(reinterpret_cast<quintptr>(&mapa)) + (comRegistroID ? QLatin1Char('1') : QLatin1Char('0'))
        + (auditoria ? QLatin1Char('1') : QLatin1Char('0'));
    std::shared_ptr<QSqlQuery> &q = d->consultas[chave];
    // A connection opened again has a new driver: prepare again on it.
    if (q && q->driver() != db.driver())
        q.reset();
    if (!q) {
        QStringList colunas;
        if (comRegistroID && novo)
            colunas << QStringLiteral("RegistroID");
        for (const TCampoMapa &c : mapa.Campos)
            colunas << c.Nome;
        if (auditoria)
            colunas << QStringLiteral("RespAlt") << (novo ? QStringLiteral("DataIns") : QStringLiteral("DataAlt"));
        QString sql;
        if (novo) {
            QStringList marcas;
            for (qsizetype i = 0; i < colunas.size(); ++i)
                marcas << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else {
            sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ")
                + colunas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE RegistroID = ?");
        }
        auto nova = std::make_shared<QSqlQuery>(db);
        if (!nova->prepare(sql))
            throw ESqlFalha(nova->lastError().text());
        q = nova;
    }
    int k = 0;
    if (comRegistroID && novo)
        q->bindValue(k++, registro.RegistroID);
    for (const TCampoMapa &c : mapa.Campos) {
        if (c.Tipo == TTipoCampo::Texto) {
            const QString texto = c.Texto(registro).trimmed();
            q->bindValue(k++, texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto));
        } else {
            q->bindValue(k++, ValorParametro(banco, c.Tipo, c.Numero(registro)));
        }
    }
    if (auditoria) {
        q->bindValue(k++, ObterUsuarioResponsavel());
        q->bindValue(k++, ValorParametro(banco, TTipoCampo::Data, QDateParaData(QDate::currentDate())));
    }
    if (!novo)
        q->bindValue(k++, registro.RegistroID);
    if (!q->exec()) {
        const QString erro = q->lastError().text();
        q.reset();  // prepared again on the next call
        throw ESqlFalha(erro);
    }
    const int n = q->numRowsAffected();
    return n > 0 ? n : 0;
}



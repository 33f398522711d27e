#include "interchange/logic/AtualizacaoIntercambio.h"

#include "core/TextoUtf8.h"
#include "data/DefinicaoEsquema.h"
#include "data/EsquemaSQLite.h"
#include "data/GeradorEsquema.h"
#include "core/MensagensSQLite.h"
#include "interchange/logic/MapTarvo.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <QHash>
#include <QSet>

#include <functional>
#include <optional>

using namespace MapTarvo;

namespace {

QString SemPontoEVirgula(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return sql.trimmed();
}

// The columns of an ADD, each its definition.
QStringList Definicoes(const QString &texto)
{
    QStringList d;
    for (const QString &definicao : texto.split(QLatin1Char(',')))
        d << definicao.trimmed();
    return d;
}

const QRegularExpression &RxAdicionar()
{
    static const QRegularExpression rx(S(R"(^ALTER\s+TABLE\s+(\w+)\s+ADD\s+(?:COLUMN\s+)?(.*)$)"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    return rx;
}

const QRegularExpression &RxCriarTabela()
{
    static const QRegularExpression rx(S(R"(^CREATE\s+TABLE\s+(\w+)\s*\()"), QRegularExpression::CaseInsensitiveOption);
    return rx;
}

const QRegularExpression &RxCriarVisao()
{
    static const QRegularExpression rx(S(R"(^CREATE\s+VIEW\s+(\w+)\s)"), QRegularExpression::CaseInsensitiveOption);
    return rx;
}

const QRegularExpression &RxExcluirVisao()
{
    static const QRegularExpression rx(S(R"(^DROP\s+VIEW\s+(\w+)$)"), QRegularExpression::CaseInsensitiveOption);
    return rx;
}

// SELECT <origem>.*, * INTO <destino> FROM <origem>
const QRegularExpression &RxSelecionarEm()
{
    static const QRegularExpression rx(S(R"(^SELECT\s+.*\s+INTO\s+(\w+)\s+FROM\s+(\w+)$)"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    return rx;
}

// UPDATE <a> INNER JOIN <b> ON <junção> SET <a>.<col> = <valor> WHERE <cond>=<n>
const QRegularExpression &RxAtualizarJuncao()
{
    static const QRegularExpression rx(
        S(R"(^UPDATE\s+(\w+)\s+INNER\s+JOIN\s+(\w+)\s+ON\s+(.+?)\s+SET\s+(?:\w+\.)?(\w+)\s*=\s*(.+?)\s+WHERE\s+(.+?)\s*=\s*(-?\d+)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return rx;
}

// The table statements CREATE TABLE texts of the copies' targets.
QString CriacaoDe(const QString &tabela)
{
    if (tabela.compare(S("MedDescMolinete"), Qt::CaseInsensitive) == 0)
        return CriarMedDescMolinete();
    if (tabela.compare(S("MedDescMolineteVert"), Qt::CaseInsensitive) == 0)
        return CriarMedDescMolineteVert();
    return {};
}

class TExecutor {
public:
    explicit TExecutor(QSqlDatabase &db) : m_db(db) {}

    bool ExisteTabela(const QString &nome) { return Objetos().tabelas.contains(ChaveNome(nome)); }
    bool ExisteVisao(const QString &nome) { return Objetos().visoes.contains(ChaveNome(nome)); }

    // The columns of the table, read once until a statement changes it.
    const QStringList &Colunas(const QString &tabela)
    {
        const QByteArray chave = ChaveNome(tabela);
        auto i = m_colunas.find(chave);
        if (i == m_colunas.end())
            i = m_colunas.insert(chave, LerColunas(tabela));
        return *i;
    }

    bool TemColuna(const QString &tabela, const QString &coluna)
    {
        return Colunas(tabela).contains(coluna, Qt::CaseInsensitive);
    }

    // Runs one statement of the chain as SQLite takes it; raises with the
    // database's reason.
    void Executar(const QString &texto)
    {
        try {
            ExecutarTraduzido(SemPontoEVirgula(texto));
        } catch (...) {
            Esquecer();
            throw;
        }
    }

    // Runs the statement at i of the chain; when it adds columns, the ADDs
    // to the same table that follow it go with it, as one statement adding
    // them all (Adicionar: the table made anew once rather than the schema
    // read again after each). Returns how many statements it ran.
    qsizetype ExecutarSeguidos(const QStringList &comandos, qsizetype i)
    {
        QRegularExpressionMatch m = RxAdicionar().match(SemPontoEVirgula(comandos.at(i)));
        if (!m.hasMatch() || i + 1 == comandos.size()) {
            Executar(comandos.at(i));
            return 1;
        }
        const QString tabela = m.captured(1);
        QStringList definicoes = Definicoes(m.captured(2));
        qsizetype n = 1;
        for (; i + n < comandos.size(); ++n) {
            m = RxAdicionar().match(SemPontoEVirgula(comandos.at(i + n)));
            if (!m.hasMatch() || m.captured(1).compare(tabela, Qt::CaseInsensitive) != 0)
                break;
            definicoes << Definicoes(m.captured(2));
        }
        try {
            Adicionar(tabela, definicoes);
        } catch (...) {
            Esquecer();
            throw;
        }
        return n;
    }

    // The views the chain created, in its order, each replacing its name.
    void CriarVisoes()
    {
        for (const TVisao &v : m_visoes) {
            Rodar(S("DROP VIEW IF EXISTS %1").arg(v.nome));
            Rodar(v.sql);
            VisaoCriada(v.nome);
        }
        m_visoes.clear();
    }

    // What the caches hold is read again from the copy.
    void Esquecer()
    {
        m_objetos.reset();
        m_colunas.clear();
    }

    // A table or view that a statement run with Rodar made, or a table it
    // added columns to.
    void TabelaCriada(const QString &nome)
    {
        if (m_objetos)
            m_objetos->tabelas.insert(ChaveNome(nome));
    }
    void TabelaAlterada(const QString &nome) { m_colunas.remove(ChaveNome(nome)); }
    void VisaoCriada(const QString &nome)
    {
        if (m_objetos)
            m_objetos->visoes.insert(ChaveNome(nome));
    }

    void Rodar(const QString &sql, const QList<QVariant> &valores = {})
    {
        QSqlQuery q(m_db);
        bool ok;
        if (valores.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            for (const QVariant &v : valores)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        if (!ok)
            throw EAtualizacaoIntercambio(TraduzirMensagemSQLite(
                q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText()));
    }

private:
    struct TVisao {
        QString nome;
        QString sql;
    };

    // The names of the copy's tables and views, without case.
    struct TObjetos {
        QSet<QByteArray> tabelas;
        QSet<QByteArray> visoes;
    };

    const TObjetos &Objetos()
    {
        if (!m_objetos) {
            TObjetos o;
            for (const EsquemaSQLite::TObjeto &objeto : EsquemaSQLite::Objetos(m_db)) {
                if (objeto.Tipo == QLatin1String("table"))
                    o.tabelas.insert(ChaveNome(objeto.Nome));
                else if (objeto.Tipo == QLatin1String("view"))
                    o.visoes.insert(ChaveNome(objeto.Nome));
            }
            m_objetos = std::move(o);
        }
        return *m_objetos;
    }

    QStringList LerColunas(const QString &tabela) const { return EsquemaSQLite::Colunas(m_db, tabela); }

    void ExecutarTraduzido(const QString &sql)
    {
        QRegularExpressionMatch m;
        if ((m = RxCriarVisao().match(sql)).hasMatch()) {
            m_visoes << TVisao{m.captured(1), sql};
            return;
        }
        if ((m = RxExcluirVisao().match(sql)).hasMatch()) {
            Rodar(S("DROP VIEW IF EXISTS %1").arg(m.captured(1)));
            if (m_objetos)
                m_objetos->visoes.remove(ChaveNome(m.captured(1)));
            return;
        }
        if ((m = RxCriarTabela().match(sql)).hasMatch()) {
            if (!ExisteTabela(m.captured(1))) {
                Rodar(sql);
                TabelaCriada(m.captured(1));
            }
            return;
        }
        if ((m = RxAdicionar().match(sql)).hasMatch()) {
            Adicionar(m.captured(1), Definicoes(m.captured(2)));
            return;
        }
        if ((m = RxSelecionarEm().match(sql)).hasMatch()) {
            Copiar(m.captured(2), m.captured(1));
            return;
        }
        if ((m = RxAtualizarJuncao().match(sql)).hasMatch()) {
            Rodar(S("UPDATE %1 SET %2 = %3 FROM %4 WHERE %5 AND %6 = ?")
                      .arg(m.captured(1), m.captured(4), m.captured(5), m.captured(2), m.captured(3), m.captured(6)),
                  {QVariant(m.captured(7).toInt())});
            return;
        }
        // Anything else may change the schema (the renames' DROP COLUMN).
        Esquecer();
        Rodar(sql);
    }

    // One ADD per column the table lacks; a plain name added is noted as
    // the copy names it, any other makes the columns read again.
    void Adicionar(const QString &tabela, const QStringList &definicoes)
    {
        static const QRegularExpression simples(S(R"(^\w+$)"));
        QStringList faltam;
        QStringList nomes;
        for (const QString &d : definicoes) {
            const QString coluna = d.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            if (!TemColuna(tabela, coluna) && !nomes.contains(coluna, Qt::CaseInsensitive)) {
                faltam << d;
                nomes << coluna;
            }
        }
        if (faltam.size() > 1 && Recriar(tabela, faltam))
            return;
        for (const QString &d : definicoes) {
            const QString coluna = d.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            if (TemColuna(tabela, coluna))
                continue;
            Rodar(S("ALTER TABLE %1 ADD COLUMN %2").arg(tabela, d));
            if (simples.match(coluna).hasMatch())
                m_colunas[ChaveNome(tabela)] << coluna;
            else
                TabelaAlterada(tabela);
        }
    }

public:
    // Several columns added to a table at once: SQLite reads the whole schema
    // again after each ADD COLUMN, so a table of few rows is made anew
    // instead, with the text the ADDs would leave (worked out on a temporary
    // table of its layout), its rows (rowids kept), indexes and triggers.
    // False, the copy unchanged, where that does not apply or does not pay
    // (RecriacaoCompensa), or fails: the caller adds the columns one by one.
    bool Recriar(const QString &tabela, const QStringList &definicoes)
    {
        if (!RecriacaoPossivel() || !RecriacaoCompensa(tabela, definicoes.size()))
            return false;
        for (const char *nome : {"rowid", "oid", "_rowid_"}) {
            if (TemColuna(tabela, QLatin1String(nome)))
                return false;
        }
        const std::optional<QString> lida = EsquemaSQLite::CriacaoTabela(m_db, EsquemaSQLite::TParte::Principal, tabela);
        if (!lida)
            return false;
        const QString criacao = *lida;
        static const QRegularExpression impedem(S(R"(\bAUTOINCREMENT\b|\bWITHOUT\s+ROWID\b|\bGENERATED\b|\bAS\s*\()"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (!criacao.startsWith(QLatin1String("CREATE TABLE ")) || impedem.match(criacao).hasMatch())
            return false;
        const QString id = IdentificadorCopia(tabela);
        Rodar(S("SAVEPOINT recriacao"));
        try {
            const QString nova = TextoComColunas(criacao, id, definicoes);
            if (nova.isEmpty()) {
                Rodar(S("RELEASE recriacao"));
                return false;
            }
            QStringList objetos;
            if (QSqlError erro; !EsquemaSQLite::IndicesEGatilhos(m_db, tabela, objetos, erro))
                throw EAtualizacaoIntercambio(erro.text());
            QStringList colunas{S("rowid")};
            for (const QString &c : Colunas(tabela))
                colunas << IdentificadorCopia(c);
            Rodar(S("CREATE TEMP TABLE recriacao_linhas AS SELECT rowid, * FROM main.%1").arg(id));
            Rodar(S("DROP TABLE main.%1").arg(id));
            Rodar(nova);
            m_colunas.remove(ChaveNome(tabela));
            Rodar(S("INSERT INTO main.%1 (%2) SELECT * FROM temp.recriacao_linhas").arg(id, colunas.join(S(", "))));
            Rodar(S("DROP TABLE temp.recriacao_linhas"));
            for (const QString &o : objetos)
                Rodar(o);
            Rodar(S("RELEASE recriacao"));
        } catch (const EAtualizacaoIntercambio &) {
            QSqlQuery r(m_db);
            r.exec(S("ROLLBACK TO recriacao"));
            r.exec(S("RELEASE recriacao"));
            Esquecer();
            return false;
        }
        return true;
    }

private:
    // The text of the table after the ADDs, from a temporary table of its
    // layout (whose ADDs read the temporary schema alone); empty when any of
    // them fails there.
    QString TextoComColunas(const QString &criacao, const QString &id, const QStringList &definicoes)
    {
        Rodar(S("CREATE TEMP TABLE ") + criacao.mid(13));
        QString nova;
        try {
            for (const QString &d : definicoes)
                Rodar(S("ALTER TABLE temp.%1 ADD COLUMN %2").arg(id, d));
            nova = EsquemaSQLite::CriacaoTabela(m_db, EsquemaSQLite::TParte::Temporaria,
                                                id.mid(1, id.size() - 2).replace(S("\"\""), S("\"")))
                       .value_or(QString());
        } catch (const EAtualizacaoIntercambio &) {
            nova.clear();
        }
        Rodar(S("DROP TABLE temp.%1").arg(id));
        return nova;
    }

    // Making the table anew copies its rows twice, the ADDs read the schema
    // again each: it pays where the table holds fewer rows than the ADDs
    // would read objects of the schema (11 columns added to a table of
    // 60,000 stage months in a schema of 121 tables and views: the ADDs
    // 0.03 s, the table made anew 0.8 s). A copy of an Access table of
    // many rows, whose schema is small, takes the ADDs.
    bool RecriacaoCompensa(const QString &tabela, qsizetype colunas)
    {
        const qint64 objetos = qint64(Objetos().tabelas.size() + Objetos().visoes.size());
        QSqlQuery q(m_db);
        q.prepare(S("SELECT COUNT(*) FROM (SELECT 1 FROM %1 LIMIT ?)").arg(IdentificadorCopia(tabela)));
        q.addBindValue(qint64(colunas) * objetos);
        return q.exec() && q.next() && q.value(0).toLongLong() < qint64(colunas) * objetos;
    }

    // A table can be made anew without changing anything else: no foreign
    // keys enforced (dropping the table would act on them) and no statistics
    // of the tables kept (dropping the table drops its own).
    bool RecriacaoPossivel()
    {
        if (!m_recriacao) {
            const bool chaves = EsquemaSQLite::ChavesEstrangeiras(m_db).value_or(false);
            const bool estatisticas = EsquemaSQLite::Estatisticas(m_db).value_or(true);
            m_recriacao = !chaves && !estatisticas;
        }
        return *m_recriacao;
    }

    // SELECT ... INTO: the target with its own layout, the shared columns
    // copied; the source must exist and the target must not.
    void Copiar(const QString &origem, const QString &destino)
    {
        if (!ExisteTabela(origem))
            throw EAtualizacaoIntercambio(S("a tabela %1 não existe no arquivo").arg(origem));
        if (ExisteTabela(destino))
            throw EAtualizacaoIntercambio(S("a tabela %1 já existe no arquivo").arg(destino));
        const QString criacao = CriacaoDe(destino);
        if (criacao.isEmpty())
            throw EAtualizacaoIntercambio(S("não há definição para a tabela %1").arg(destino));
        Rodar(S("SAVEPOINT copia"));
        try {
            Rodar(SemPontoEVirgula(criacao));
            TabelaCriada(destino);
            const QStringList daOrigem = Colunas(origem);
            QStringList comuns;
            for (const QString &c : Colunas(destino)) {
                if (daOrigem.contains(c, Qt::CaseInsensitive))
                    comuns << IdentificadorCopia(c);
            }
            if (!comuns.isEmpty())
                Rodar(S("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                          .arg(IdentificadorCopia(destino), comuns.join(S(", ")), IdentificadorCopia(origem)));
            Rodar(S("RELEASE copia"));
        } catch (...) {
            QSqlQuery q(m_db);
            q.exec(S("ROLLBACK TO copia"));
            q.exec(S("RELEASE copia"));
            throw;
        }
    }

    QSqlDatabase &m_db;
    QList<TVisao> m_visoes;
    std::optional<TObjetos> m_objetos;
    QHash<QByteArray, QStringList> m_colunas;
    std::optional<bool> m_recriacao;
};

void ExecutarTodos(TExecutor &e, const QStringList &comandos)
{
    for (qsizetype i = 0; i < comandos.size();)
        i += e.ExecutarSeguidos(comandos, i);
}

QStringList Auditorias(const QStringList &tabelas)
{
    QStringList c;
    for (const QString &t : tabelas)
        c << ComandoAdicionarAuditoria(t);
    return c;
}

QStringList ExclusoesVisoes(const QStringList &visoes)
{
    QStringList c;
    for (const QString &v : visoes)
        c << ComandoExcluirVisao(v);
    return c;
}

QStringList VisoesComuns()
{
    return {VisaoEstacaoChuvas(),       VisaoEstacaoChuvas2(),       VisaoEstacaoChuvas24(),
            VisaoEstacaoClima(),        VisaoEstacaoCotas(),         VisaoEstacaoCotas24(),
            VisaoEstacaoCurvaDescarga(), VisaoEstacaoGranulometria(), VisaoEstacaoMedDescADCP(),
            VisaoEstacaoMedDescMolinete(), VisaoEstacaoMedDescSol(), VisaoEstacaoPerfilTransversal(),
            VisaoEstacaoQualAgua12(),   VisaoEstacaoResumoDescarga12(), VisaoEstacaoSedimentos(),
            VisaoEstacaoVazoes(),       VisaoEstacaoVazoes24(),      VisaoSeriesChuvas(),
            VisaoSeriesChuvas2(),       VisaoSeriesChuvas24(),       VisaoSeriesClima(),
            VisaoSeriesCotas(),         VisaoSeriesCotas24(),        VisaoSeriesCurvaDescarga(),
            VisaoSeriesGranulometria(), VisaoSeriesGranulometriaPonto(), VisaoSeriesMedDescADCP(),
            VisaoSeriesMedDescMolinete(), VisaoSeriesMedDescSol(),   VisaoSeriesPerfilTransversal(),
            VisaoSeriesQualAgua(),      VisaoSeriesResumoDescarga(), VisaoSeriesSedimentos(),
            VisaoSeriesUniaoChuvas(),   VisaoSeriesUniaoCotas(),     VisaoSeriesUniaoVazoes(),
            VisaoSeriesVazoes(),        VisaoEstacoes()};
}

// The first 24 statements of step 1.1's fifth group are step 1.0's first
// group without those on QualAgua, QualAguaStatus and resumodescarga.
QStringList AuditoriasGerais(bool comQualidadeEResumo)
{
    QStringList c = Auditorias({S("Bacia"), S("Chuvas"), S("Clima"), S("Cotas"), S("CurvaDescarga"),
                                S("CurvaDescargaTabelaVazao")});
    c << ComandoAdicionarColuna(S("CurvaDescargaTabelaVazao"), S("Cota"), S("float"));
    c << Auditorias({S("Entidade"), S("Estacao"), S("Estado"), S("Identificadores"), S("Imagem"), S("Municipio"),
                     S("PerfilTransversal"), S("PerfilTransversalVert"), S("PlanTrab"), S("PlanTrabPonto")});
    if (comQualidadeEResumo) {
        c << ComandoAdicionarAuditoria(S("QualAgua")) << ComandoAdicionarColuna(S("QualAgua"), S("IQA"), S("smallint"))
          << ComandoAdicionarAuditoria(S("QualAguaStatus"))
          << ComandoAdicionarColuna(S("QualAguaStatus"), S("QualAgua138Status"), S("tinyint"));
    }
    c << Auditorias({S("ResumoDescarga"), S("Rio"), S("Sedimentos"), S("SubBacia"), S("Usuario"), S("Vazoes"),
                     S("Versao")});
    if (comQualidadeEResumo) {
        c << ComandoAdicionarColuna(S("resumodescarga"), S("tecnico"), S("varchar(100)"))
          << ComandoAdicionarColuna(S("resumodescarga"), S("medidorvazao"), S("tinyint"));
    }
    return c;
}

const QStringList &VisoesExcluidas10()
{
    static const QStringList v{
        S("Estacao_Chuvas"), S("Estacao_Clima"), S("Estacao_Cotas"), S("Estacao_CurvaDescarga"),
        S("Estacao_PerfilTransversal"), S("Estacao_QualAgua"), S("Estacao_ResumoDescarga"), S("Estacao_Sedimentos"),
        S("Estacao_Vazoes"), S("Series_Chuvas"), S("Series_Clima"), S("Series_Cotas"), S("Series_CurvaDescarga"),
        S("Series_PerfilTransversal"), S("Series_QualAgua"), S("Series_ResumoDescarga"), S("Series_Sedimentos"),
        S("Series_Vazoes")};
    return v;
}

void AtualizarVersao107(TExecutor &e)
{
    ExecutarTodos(e, AuditoriasGerais(true));
    ExecutarTodos(e, {CriarChuvas2(), CriarChuvas24(), CriarCotas24(), CriarGranulometria(), CriarMedDescSolAmostra(),
                      CriarMedDescSol(), CriarMedDescMolinete(), CriarMedDescADCP(), CriarMedDescADCPMedicao(),
                      CriarMedDescMolineteVert(), CriarVazoes24()});
    ExecutarTodos(e, ExclusoesVisoes(VisoesExcluidas10()));
    ExecutarTodos(e, VisoesComuns());
}

void AtualizarVersao110(TExecutor &e)
{
    // Group A; any failure runs group B.
    try {
        ExecutarTodos(e, {CopiarMedicaoDescarga(), CopiarMedicaoDescargaVert(), CriarQualAgua(), CriarQualAguaStatus(),
                          ComandoExcluirVisao(S("Estacao_MedicaoDescarga"))});
    } catch (const EAtualizacaoIntercambio &) {
        ExecutarTodos(e, {CopiarMedicaoDescarga0101(), CopiarMedicaoDescargaVert0101(),
                          ComandoExcluirVisao(S("Series_QualAgua")), ComandoExcluirVisao(S("Estacao_QualAgua"))});
        try {
            e.Executar(ComandoAdicionarColuna(S("QualAguaStatus"), S("QualAgua138Status"), S("tinyint")));
        } catch (const EAtualizacaoIntercambio &) {
        }
    }
    // The water-quality conversion.
    ExecutarTodos(e, {ComandoAdicionarAuditoria(S("QualAgua")), ComandoAdicionarAuditoria(S("QualAguaStatus")),
                      ComandoAdicionarColuna(S("QualAgua"), S("IQA"), S("smallint")), InserirQualAgua0101(),
                      InserirQualAguaStatus0101()});
    for (int k = 1; k <= 137; ++k)
        e.Executar(AtualizarValorQualAgua(k));
    // The renamed parameters keep their statuses in the later slots.
    ExecutarTodos(e, ComandosNovosStatusQualAgua());
    for (int k = 1; k <= 137; ++k)
        e.Executar(AtualizarStatusQualAgua(k));
    ExecutarTodos(e, {ComandoAdicionarAuditoria(S("MedDescMolinete")), ComandoAdicionarAuditoria(S("MedDescMolineteVert")),
                      ComandoAdicionarColuna(S("MedDescMolinete"), S("SM"), S("REAL"))});
    ExecutarTodos(e, AuditoriasGerais(false));
    ExecutarTodos(e, {CriarChuvas2(), CriarChuvas24(), CriarCotas24(), CriarGranulometria(), CriarMedDescSolAmostra(),
                      CriarMedDescSol(), CriarMedDescADCP(), CriarMedDescADCPMedicao(), CriarVazoes24()});
    QStringList excluidas = VisoesExcluidas10();
    excluidas.removeAll(S("Estacao_QualAgua"));
    excluidas.removeAll(S("Series_QualAgua"));
    excluidas << S("Estacao_QualAgua0101") << S("Series_QualAgua0101");
    ExecutarTodos(e, ExclusoesVisoes(excluidas));
    ExecutarTodos(e, VisoesComuns());
}

void AtualizarVersao120(TExecutor &e)
{
    ExecutarTodos(e, ComandosNovosParametrosQualAgua());
    ExecutarTodos(e, ComandosNovosStatusQualAgua());
    ExecutarTodos(e, {ComandoAdicionarColuna(S("resumodescarga"), S("tecnico"), S("varchar(100)")),
                      ComandoAdicionarColuna(S("resumodescarga"), S("medidorvazao"), S("tinyint"))});
    // Each rename (add, copy, drop) only where the old column is.
    const QStringList renomear = ComandosRenomearParametrosQualAgua();
    static const char *antigas[] = {"FerroSoluvel", "FitoplanctonTotal", "OxigenioMeioAcido", "Pseudomonas"};
    for (int i = 0; i < 4; ++i) {
        if (e.TemColuna(S("QualAgua"), QLatin1String(antigas[i])))
            ExecutarTodos(e, renomear.mid(i * 3, 3));
    }
    e.Executar(ComandoLimparParametrosQualAgua());
    ExecutarTodos(e, {ComandoExcluirVisao(S("Estacao_QualAgua")), VisaoEstacaoQualAgua13(),
                      ComandoExcluirVisao(S("Estacao_resumodescarga")), VisaoEstacaoResumoDescarga13()});
}

void AtualizarVersao130(TExecutor &e)
{
    ExecutarTodos(e, {CriarMetodoObtencao(), CriarModeloEquipamento(), CriarTipoMarca(), CriarObservador(),
                      CriarTipoMonitoramento(), CriarTipoEquipamento(), CriarTipoFormaTransmissao(),
                      CriarFichaDescritiva(), CriarFichaImagem(), CriarFichaSecaoMedicao(), CriarFichaReferenciaNivel(),
                      CriarFichaEquipamento(), CriarFichaMonitoramento(), VisaoObservador(), VisaoFichaDescritiva(),
                      VisaoFichaEquipamento(), VisaoFichaSecaoMedicao(), VisaoFichaMonitoramento(),
                      VisaoFichaReferenciaNivel()});
}

} // namespace

QByteArray ChaveNome(const QString &nome)
{
    QByteArray chave = nome.toUtf8();
    for (char &c : chave)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return chave;
}

QString IdentificadorCopia(const QString &nome)
{
    return EsquemaSQLite::Identificador(nome);
}

namespace AtualizacaoIntercambio {

QStringList Passos(const QString &chave)
{
    if (chave.startsWith(S("1.0.")))
        return {S("1.0"), S("1.2"), S("1.3")};
    if (chave == S("1.1.0"))
        return {S("1.1"), S("1.2"), S("1.3")};
    if (chave.startsWith(S("1.2.")))
        return {S("1.2"), S("1.3")};
    if (chave == S("1.3.0"))
        return {S("1.3")};
    return {};
}

void ExecutarPassos(QSqlDatabase &db, const QStringList &passos)
{
    TExecutor e(db);
    if (passos.isEmpty())
        return;
    // The copy's own views go first: SQLite refuses to drop a column that a
    // view reads. The chain and the completion make the views again.
    const QStringList visoes = EsquemaSQLite::Nomes(db, S("view"));
    for (const QString &v : visoes)
        e.Rodar(S("DROP VIEW IF EXISTS %1").arg(IdentificadorCopia(v)));
    for (const QString &p : passos) {
        if (p == S("1.0"))
            AtualizarVersao107(e);
        else if (p == S("1.1"))
            AtualizarVersao110(e);
        else if (p == S("1.2"))
            AtualizarVersao120(e);
        else if (p == S("1.3"))
            AtualizarVersao130(e);
    }
    e.CriarVisoes();
}

void CompletarEsquema(QSqlDatabase &db)
{
    TExecutor e(db);
    const TDefinicaoEsquema &def = DefinicaoEsquema();
    for (const TTabelaEsquema &t : def.Tabelas) {
        if (!e.ExisteTabela(t.Nome)) {
            e.Rodar(ComandoCriarTabela(TDialetoSQL::SQLite, t));
            e.TabelaCriada(t.Nome);
            continue;
        }
        const QStringList tem = e.Colunas(t.Nome);
        QStringList faltam;
        for (const TColunaEsquema &c : t.Colunas) {
            if (!tem.contains(c.Nome, Qt::CaseInsensitive))
                faltam << DefinicaoColuna(TDialetoSQL::SQLite, c);
        }
        // Several at once: the table made anew, where that applies.
        if (faltam.size() > 1 && e.Recriar(t.Nome, faltam))
            continue;
        for (const QString &d : faltam) {
            e.Rodar(S("ALTER TABLE %1 ADD COLUMN %2").arg(IdentificadorCopia(t.Nome), d));
            e.TabelaAlterada(t.Nome);
        }
    }
    for (const TVisaoEsquema &v : def.Visoes) {
        if (!e.ExisteVisao(v.Nome)) {
            e.Rodar(S("CREATE VIEW %1 AS %2").arg(IdentificadorCopia(v.Nome), v.Selecao));
            e.VisaoCriada(v.Nome);
        }
    }
}

void Atualizar(QSqlDatabase &db, const QString &chave)
{
    // One transaction: the copy's pages are written once, not after every
    // statement. A failure leaves the copy as it was (it is thrown away).
    TExecutor e(db);
    e.Rodar(S("BEGIN"));
    try {
        ExecutarPassos(db, Passos(chave));
        CompletarEsquema(db);
        e.Rodar(S("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(S("ROLLBACK"));
        throw;
    }
}

} // namespace AtualizacaoIntercambio

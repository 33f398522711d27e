// On a team's server the explorer's list keeps, for every row within the
// folder's limit, the fingerprint of the record as its row was read: with a
// limit of 10,000 the rows past the first pages (the 5,300th) are read on
// the list's worker in the first page's snapshot, their fingerprints with
// them, so a change another user commits after the folder opened is refused
// by the next command ("Enviar para Novos"), and the row shows the record as
// it was read. Without a limit the rows come from a cursor as the view
// scrolls, however late, with their fingerprints read in the cursor's own
// snapshot, which the server keeps only while rows or their fingerprints
// may still come. A row left without its fingerprint (a stop, a failed read)
// is refused by every row command. And the main window closed while a
// command waits behind another user's lock holds its close until the
// command has ended, the wait window with "Parar" saying so. On the
// PostgreSQL test server (skipped without it, except under CI=true).

#include "ListaExploradorTeste.h"
#include "logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/SessaoServidorTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "common/ValorGuardado.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "core/Trabalhador.h"
#include "core/Usuario.h"
#include "data/BancoCompletoTeste.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"
#include "data/TravaOutroUsuarioTeste.h"
#include "shell/FormBanco.h"
#include "shell/FormEsperaBloqueio.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/LeituraVersoes.h"
#include "shell/logic/TrabalhoConectado.h"
#include "shell/logic/ModeloConsulta.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <utility>
#include <vector>

namespace {

const QString REGISTRO_ALTERADO = QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto.");
const QString VERSAO_NAO_LIDA = QStringLiteral("O registro pode ter sido alterado; atualize a lista.");

// "Enviar para Novos" on the selected rows; every message it shows (below).
QStringList EnviarParaNovos(TFormBanco &f, const TCaixasGravadas &caixas);
// An idle bound no test reaches (an hour).
constexpr int OCIO_SEM_FIM_MS = 3600 * 1000;

// The wait window of the application's connection while it lives.
class TJanelaEsperaBanco : public TFormEsperaBloqueio {
public:
    TJanelaEsperaBanco() { Banco()->DefinirEsperaBloqueio(this); }
    ~TJanelaEsperaBanco() override
    {
        if (Banco())
            Banco()->DefinirEsperaBloqueio(nullptr);
    }
};

// While it lives, every worker's log-in is held until Soltar (at most the
// hang guard); one on the window's thread is not held (nothing would let it
// go) but noted.
class TLoginsPresos {
public:
    TLoginsPresos()
    {
        TTrabalhoConectado::DefinirAntesDaConexao([this] {
            std::unique_lock<std::mutex> trava(m_mutex);
            if (QThread::currentThread() == qApp->thread()) {
                m_naJanela = true;
                return;
            }
            ++m_presos;
            m_mudou.wait_for(trava, std::chrono::milliseconds(ESPERA_MAXIMA_EVENTO_MS), [this] { return m_soltar; });
            --m_presos;
        });
    }
    ~TLoginsPresos()
    {
        Soltar();
        TTrabalhoConectado::DefinirAntesDaConexao(nullptr);
    }
    TLoginsPresos(const TLoginsPresos &) = delete;
    TLoginsPresos &operator=(const TLoginsPresos &) = delete;

    // The log-ins held, and those to come, go on.
    void Soltar()
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_soltar = true;
        }
        m_mudou.notify_all();
    }
    // Threads held in a log-in now.
    int Presos()
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        return m_presos;
    }
    // Whether the window's thread began a log-in.
    bool NaJanela()
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        return m_naJanela;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_soltar = false;
    int m_presos = 0;
    bool m_naJanela = false;
};

class ListaNoInstantaneo : public TListaExploradorTeste {
protected:
    void TearDown() override
    {
        Config().MaxRegSeries = m_maxSeries;
        Config().MaxRegInventario = m_maxInventario;
        TListaExploradorTeste::TearDown();
    }

    // n rivers "Rio <i>" of codes 1 on, each with a state (so their
    // fingerprints read the states' table too), in the area and bin given,
    // stored in one batch.
    void InserirRios(int n, int area, int removido) const
    {
        std::vector<std::unique_ptr<TBRio>> rios;
        QList<TBRegistro *> lote;
        for (int i = 1; i <= n; ++i) {
            auto r = std::make_unique<TBRio>();
            r->Codigo = i;
            r->Nome = QStringLiteral("Rio %1").arg(i);
            r->Importado = area;
            r->Removido = removido;
            r->SetEstado(1, 31);
            lote << r.get();
            rios.push_back(std::move(r));
        }
        Banco()->CriarArmazenador(tregRio)->SalvarVarios(lote);
    }

    // Every river as stored (identifier, area, bin, name), as the other
    // user reads them: what a command would change.
    QString RetratoRios() const
    {
        std::unique_ptr<TDBanco> b = t->NovaConexao();
        TDConsulta q(*b);
        q.Abrir(QStringLiteral("SELECT CAST(COUNT(*) AS TEXT) || ':' || COALESCE(md5(string_agg(CAST(RegistroID AS "
                               "TEXT) || '/' || CAST(Importado AS TEXT) || '/' || CAST(Removido AS TEXT) || '/' || "
                               "COALESCE(Nome, ''), ',' ORDER BY RegistroID)), '') AS retrato FROM Rio"));
        return q.LerTexto(QStringLiteral("retrato"));
    }

    // This test's sessions but outro's own that meet `condicao` (a condition
    // on pg_stat_activity with one value to bind, `valor`), as outro sees
    // them: their pids.
    QList<qint64> SessoesDoTeste(TDBanco &outro, const QString &condicao, const QString &valor) const
    {
        TDConsulta q(outro);
        q.Abrir(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                               "AND application_name = ? AND ")
                    + condicao + QStringLiteral(" AND pid <> pg_backend_pid()"),
                {t->NomeSessoes(), valor});
        QList<qint64> pids;
        for (; !q.FimDeDados(); q.Proximo())
            pids << qint64(q.LerFloat(QStringLiteral("pid")));
        return pids;
    }

    // This test's sessions waiting for another session's lock.
    QList<qint64> SessoesEsperandoTrava(TDBanco &outro) const
    {
        return SessoesDoTeste(outro, QStringLiteral("wait_event_type = ?"), QStringLiteral("Lock"));
    }

    // Months of the permanent area (RegistroID 100000 on, a station per
    // 1,200 months), each with 515 for its mean.
    void InserirMeses(int n) const
    {
        TDConsulta(*Banco()).Executar(
            QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                           "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, Cota01, Media) "
                           "SELECT 100000 + g, 0, 0, 0, 0, 12300000 + g / 1200, 1, "
                           "TIMESTAMP '1900-01-01' + (g % 1200) * INTERVAL '1 month', 1, 515, 515 "
                           "FROM generate_series(0, ?) AS g"),
            {n - 1});
    }

    // An explorer showing the months' folder; a list without a limit ends
    // its cursor's snapshot once it has been idle ocioMs (by default not
    // within any test).
    static std::unique_ptr<TFormBanco> ExploradorDeCotas(int ocioMs = OCIO_SEM_FIM_MS)
    {
        auto f = std::make_unique<TFormBanco>();
        f->Modelo->OcioInstantaneaMs = ocioMs;
        f->Preparar();
        f->MontarEstrutura();
        TUPasta *cotas = Pasta(*f->Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
        if (!cotas)
            return nullptr;
        f->SelecionarPasta(cotas);
        if (f->PastaAtual != cotas)
            return nullptr;
        return f;
    }

    // This test's sessions holding a snapshot in a transaction left open, or
    // in a statement (those of the tests running beside it left out), seen by another user
    // once the list's workers are idle (a count or fingerprints read in a
    // transaction of their own, the reader's page ahead read).
    QList<qint64> SessoesComInstantanea(const TModeloConsulta *m) const
    {
        if (m && !Esperar([m] { return !m->Contando() && !m->LendoVersoes() && !m->LendoLista(); }))
            ADD_FAILURE() << "the list's workers never ended";
        std::unique_ptr<TDBanco> outro = t->NovaConexao();
        // Running a statement counts too: a transaction being ended is one
        // a moment before it is idle.
        return SessoesDoTeste(*outro, QStringLiteral("COALESCE(state, '') <> ? AND backend_xmin IS NOT NULL"),
                              QStringLiteral("idle"));
    }

    // "Enviar para Novos" on the selected row of the record id: refused for
    // the reason given, the record left in the permanent area.
    void EnvioRecusado(TFormBanco &f, const TCaixasGravadas &caixas, double id, const QString &motivo) const
    {
        ASSERT_TRUE(f.acEnviarNovos->isEnabled());
        const QStringList mensagens = EnviarParaNovos(f, caixas);
        EXPECT_FALSE(mensagens.contains(ComandosRegistros::SUCESSO_ATUALIZACAO)) << qPrintable(mensagens.join('|'));
        EXPECT_TRUE(mensagens.join('|').contains(motivo)) << qPrintable(mensagens.join('|'));
        EXPECT_EQ(Ler(QStringLiteral("SELECT Importado FROM Cotas WHERE RegistroID = ?"), id), QStringLiteral("0"));
    }

    // The states of this test's sessions but outro's own.
    QStringList EstadosDasSessoes(TDBanco &outro) const
    {
        TDConsulta q(outro);
        q.Abrir(QStringLiteral("SELECT COALESCE(state, '') AS estado FROM pg_stat_activity "
                               "WHERE datname = current_database() AND application_name = ? "
                               "AND pid <> pg_backend_pid() ORDER BY pid"),
                {t->NomeSessoes()});
        QStringList estados;
        for (; !q.FimDeDados(); q.Proximo())
            estados << q.LerTexto(QStringLiteral("estado")).trimmed();
        return estados;
    }

    // What the other user's connection reads of a record.
    QString Ler(const QString &sql, double id) const
    {
        std::unique_ptr<TDBanco> b = t->NovaConexao();
        TDConsulta q(*b);
        q.Abrir(sql, {id});
        return q.FimDeDados() ? QString() : q.LerTexto(q.Colunas().value(0)).trimmed();
    }

    // Another user gives every month but those listed (their identifiers)
    // the mean valor.
    void MudarNaoListados(const QStringList &listados, int valor) const
    {
        std::unique_ptr<TDBanco> outro = t->NovaConexao();
        TDConsulta(*outro).Executar(QStringLiteral("UPDATE Cotas SET Media = ? WHERE RegistroID NOT IN (")
                                        + listados.join(QLatin1Char(',')) + QStringLiteral(")"),
                                    {valor});
    }

private:
    const int m_maxSeries = Config().MaxRegSeries;
    const int m_maxInventario = Config().MaxRegInventario;
};

QStringList Mensagens(const TCaixasGravadas &caixas)
{
    QStringList m;
    for (const auto &c : caixas.chamadas)
        if (c.icone != TIconeCaixa::Pergunta)
            m << c.mensagem;
    return m;
}

// The plain message boxes of the area moves ("Registro atualizado com
// sucesso!", "Erro ao atualizar registro!"), read and closed as they show.
class CaixasSimples {
public:
    CaixasSimples()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); m && m->isVisible()) {
                textos << m->text();
                m->accept();
            }
        });
        m_relogio.start(10);
    }
    QStringList textos;

private:
    QTimer m_relogio;
};

// "Enviar para Novos" on the rows selected: the messages it showed (the
// recorded boxes but its questions, and the plain boxes read as they showed).
QStringList EnviarParaNovos(TFormBanco &f, const TCaixasGravadas &caixas)
{
    const CaixasSimples simples;
    f.acEnviarNovos->trigger();
    return Mensagens(caixas) + simples.textos;
}

// The column of the field (-1: none).
int ColunaDoCampo(const TModeloConsulta &m, const QString &campo)
{
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.Campos().at(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The identifiers of the rows listed so far.
QStringList Listados(const TModeloConsulta &m)
{
    QStringList ids;
    for (int i = 0; i < m.rowCount(); ++i)
        ids << QString::number(qint64(m.RegistroID(i)));
    return ids;
}

// Selects the rows of these records alone; false when one is not listed.
bool SelecionarRegistros(TFormBanco &f, const TVetorPersistenteID &ids)
{
    f.tsdbgDados->clearSelection();
    int achados = 0;
    for (int i = 0; i < f.Modelo->rowCount(); ++i)
        if (ids.contains(f.Modelo->RegistroID(i))) {
            f.tsdbgDados->selectionModel()->select(f.Modelo->index(i, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ++achados;
        }
    f.AtualizarComandos();
    return achados == ids.size();
}

}  // namespace

// 5,400 permanent months listed under a limit of 10,000; once the folder
// shows, another user changes every month but those of the first page. The
// 5,300th row keeps the value it was read with, and "Enviar para Novos" on
// it is refused with nothing moved.
TEST_P(ListaNoInstantaneo, ARowPastTheFirstPagesChangedAfterTheFolderOpenedIsRefused)
{
    constexpr int N = 5400;
    constexpr int LINHA = 5300 - 1;
    InserirMeses(N);
    Config().MaxRegSeries = 10000;
    std::unique_ptr<TFormBanco> f = ExploradorDeCotas();
    ASSERT_TRUE(f);
    ASSERT_GE(f->Modelo->rowCount(), 1);
    ASSERT_LT(f->Modelo->rowCount(), LINHA) << "the whole list read before the folder showed";
    const int media = ColunaDoCampo(*f->Modelo, QStringLiteral("Media"));
    ASSERT_GE(media, 0) << qPrintable(f->Modelo->Campos().join(QLatin1Char(',')));

    // Another user, after the folder opened: every month but the first page's.
    const QStringList primeiraPagina = Listados(*f->Modelo);
    MudarNaoListados(primeiraPagina, 1515);

    f->Modelo->LerTudo();
    ASSERT_EQ(f->Modelo->rowCount(), N);
    const double id = f->Modelo->RegistroID(LINHA);
    EXPECT_FALSE(primeiraPagina.contains(QString::number(qint64(id))));
    EXPECT_EQ(f->Modelo->Valor(LINHA, media).toDouble(), 515.0) << "the row is not the record as read";
    ASSERT_EQ(Ler(QStringLiteral("SELECT Media FROM Cotas WHERE RegistroID = ?"), id).toDouble(), 1515.0);

    f->tsdbgDados->clearSelection();
    f->tsdbgDados->selectRow(LINHA);
    f->AtualizarComandos();
    EnvioRecusado(*f, caixas, id, REGISTRO_ALTERADO);
}

// 5,400 permanent months listed without a limit, as the folder opens and
// sorted by a heading (read at once, as a list counted under the mark for
// the worker's sort is): the rows after the first page come as the view
// scrolls. Another user changes every month not shown yet once the list
// shows, the view scrolls on to the thousandth row, the other user changes
// the months still not shown again, and the view scrolls on to the end. The
// 300th and the 5,300th rows show the months as the list was opened, and
// "Enviar para Novos" on them is refused with nothing moved; a month nobody
// changed still goes.
TEST_P(ListaNoInstantaneo, WithoutALimitRowsScrolledToAfterAnotherUsersChangeAreRefused)
{
    constexpr int N = 5400;
    constexpr int ROLAGEM = 1000;
    constexpr int LINHA_ROLADA = 300 - 1;  // reached by the first scroll
    constexpr int LINHA = 5300 - 1;        // reached at the end
    Config().MaxRegSeries = 0;
    struct TCaso {
        const char *nome;
        const char *ordem;  // the heading clicked (none: the folder's own order)
    };
    for (const TCaso caso : {TCaso{"as the folder opens", nullptr}, TCaso{"sorted by Data", "Data"}}) {
        SCOPED_TRACE(caso.nome);
        TDConsulta(*Banco()).Executar(QStringLiteral("DELETE FROM Cotas"));
        InserirMeses(N);
        std::unique_ptr<TFormBanco> f = ExploradorDeCotas();
        ASSERT_TRUE(f);
        TModeloConsulta &m = *f->Modelo;
        if (caso.ordem) {
            ASSERT_TRUE(Esperar([&] { return !m.Contando(); }));
            m.MinimoOrdenarEmSegundoPlano = N + 1;
            const int coluna = ColunaDoCampo(m, QLatin1String(caso.ordem));
            ASSERT_GE(coluna, 0) << qPrintable(m.Campos().join(QLatin1Char(',')));
            f->ClicarTitulo(coluna);
            ASSERT_FALSE(m.Lendo()) << "sorted on the worker";
            ASSERT_EQ(m.Ordem(coluna), 1);
        }
        ASSERT_TRUE(m.canFetchMore());
        ASSERT_LE(m.rowCount(), LINHA_ROLADA) << "the rows scrolled to were read before the list showed";
        const int media = ColunaDoCampo(m, QStringLiteral("Media"));
        ASSERT_GE(media, 0) << qPrintable(m.Campos().join(QLatin1Char(',')));
        const double intacto = m.RegistroID(0);

        MudarNaoListados(Listados(m), 1515);
        while (m.rowCount() < ROLAGEM && m.canFetchMore())
            m.fetchMore(QModelIndex());
        ASSERT_GE(m.rowCount(), ROLAGEM);
        MudarNaoListados(Listados(m), 2525);
        while (m.canFetchMore())
            m.fetchMore(QModelIndex());
        ASSERT_EQ(m.rowCount(), N);

        const TVetorPersistenteID mudados{m.RegistroID(LINHA_ROLADA), m.RegistroID(LINHA)};
        EXPECT_EQ(m.Valor(LINHA_ROLADA, media).toDouble(), 515.0) << "the row is not the record as the list opened";
        EXPECT_EQ(m.Valor(LINHA, media).toDouble(), 515.0) << "the row is not the record as the list opened";
        ASSERT_EQ(Ler(QStringLiteral("SELECT Media FROM Cotas WHERE RegistroID = ?"), mudados.at(0)).toDouble(),
                  1515.0);
        ASSERT_EQ(Ler(QStringLiteral("SELECT Media FROM Cotas WHERE RegistroID = ?"), mudados.at(1)).toDouble(),
                  2525.0);

        caixas.chamadas.clear();
        ASSERT_TRUE(SelecionarRegistros(*f, mudados));
        ASSERT_TRUE(f->acEnviarNovos->isEnabled());
        {
            const QStringList mensagens = EnviarParaNovos(*f, caixas);
            EXPECT_FALSE(mensagens.contains(ComandosRegistros::SUCESSO_ATUALIZACAO)) << qPrintable(mensagens.join('|'));
            EXPECT_TRUE(mensagens.join('|').contains(REGISTRO_ALTERADO)) << qPrintable(mensagens.join('|'));
        }
        for (double id : mudados)
            EXPECT_EQ(Ler(QStringLiteral("SELECT Importado FROM Cotas WHERE RegistroID = ?"), id), QStringLiteral("0"))
                << qint64(id);

        caixas.chamadas.clear();
        ASSERT_TRUE(SelecionarRegistros(*f, {intacto}));
        const QStringList mensagens = EnviarParaNovos(*f, caixas);
        EXPECT_TRUE(mensagens.contains(ComandosRegistros::SUCESSO_ATUALIZACAO)) << qPrintable(mensagens.join('|'));
        EXPECT_NE(Ler(QStringLiteral("SELECT Importado FROM Cotas WHERE RegistroID = ?"), intacto),
                  QStringLiteral("0"));
    }
}

// The snapshot a list without a limit is read in is kept by a transaction
// the server holds open (it keeps the rows changed since from being
// cleared): only while rows or their fingerprints may still come. It ends
// when the list has been read to its end and the fingerprints are in, when
// another folder opens, and when the explorer closes.
TEST_P(ListaNoInstantaneo, TheSnapshotOfAListWithoutALimitIsKeptOnlyWhileItsRowsMayCome)
{
    InserirMeses(3 * TModeloConsulta::TAMANHO_PAGINA);
    Config().MaxRegSeries = 0;
    struct TCaso {
        const char *nome;
        std::function<void(std::unique_ptr<TFormBanco> &)> fim;
    };
    const TCaso casos[] = {
        {"read to its end",
         [](std::unique_ptr<TFormBanco> &f) {
             f->Modelo->LerTudo();
             ASSERT_TRUE(Esperar([&] { return !f->Modelo->LendoVersoes(); }));
         }},
        {"another folder",
         [](std::unique_ptr<TFormBanco> &f) {
             TUPasta *rios = Pasta(*f->Pastas, tpaRegInventario, tregRio);
             ASSERT_TRUE(rios);
             f->SelecionarPasta(rios);
             ASSERT_EQ(f->PastaAtual, rios);
         }},
        {"the explorer closed", [](std::unique_ptr<TFormBanco> &f) { f.reset(); }},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<TFormBanco> f = ExploradorDeCotas();
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->Modelo->canFetchMore());
        EXPECT_EQ(SessoesComInstantanea(f->Modelo).size(), 1) << "no snapshot kept for the rows to come";
        ASSERT_NO_FATAL_FAILURE(caso.fim(f));
        EXPECT_EQ(SessoesComInstantanea(f ? f->Modelo : nullptr).size(), 0);
    }
}

// A list without a limit shown and left idle past its bound ends its
// cursor's snapshot: no session of the program is left in a transaction.
// Meanwhile another user deletes a month not shown yet, takes the table's
// exclusive lock at once, and has VACUUM clear a row deleted (in another
// table) while the snapshot was kept, as with no list open. Scrolling on
// reads the months after those shown in a new snapshot: every month left
// once, the deleted one not, and those rows carry their fingerprints (one
// changed after it was read refuses "Enviar para Novos").
TEST_P(ListaNoInstantaneo, AnIdleListWithoutALimitHoldsNoTransactionAndScrollsOnInANewSnapshot)
{
    constexpr int N = 3 * TModeloConsulta::TAMANHO_PAGINA;
    InserirMeses(N);
    Config().MaxRegSeries = 0;
    std::unique_ptr<TDBanco> outro = t->NovaConexao();
    TDConsulta(*outro).Executar(QStringLiteral("CREATE TABLE VacuoLista (x INTEGER)"));
    std::unique_ptr<TFormBanco> f = ExploradorDeCotas(50);
    ASSERT_TRUE(f);
    TModeloConsulta &m = *f->Modelo;
    ASSERT_TRUE(m.canFetchMore());
    const QStringList mostrados = Listados(m);
    ASSERT_LT(mostrados.size(), N);
    // A row another user deletes while the list's snapshot is (or was) kept.
    TDConsulta(*outro).Executar(QStringLiteral("INSERT INTO VacuoLista (x) VALUES (1)"));
    TDConsulta(*outro).Executar(QStringLiteral("DELETE FROM VacuoLista"));

    const auto ociosas = [&] {
        if (m.LendoVersoes() || m.Contando())
            return false;
        const QStringList estados = EstadosDasSessoes(*outro);
        return !estados.isEmpty()
            && std::all_of(estados.cbegin(), estados.cend(), [](const QString &e) { return e == QLatin1String("idle"); });
    };
    ASSERT_TRUE(Esperar(ociosas)) << qPrintable(EstadosDasSessoes(*outro).join(QLatin1Char(',')));
    EXPECT_TRUE(m.canFetchMore());
    EXPECT_EQ(Listados(m), mostrados);

    double apagado = -1;
    for (int i = 0; i < N && apagado < 0; ++i)
        if (!mostrados.contains(QString::number(100000 + i)))
            apagado = 100000 + i;
    ASSERT_GT(apagado, 0);
    TDConsulta(*outro).Executar(QStringLiteral("DELETE FROM Cotas WHERE RegistroID = ?"), {apagado});
    outro->IniciarTransacao();
    EXPECT_NO_THROW(TDConsulta(*outro).Executar(QStringLiteral("LOCK TABLE Cotas IN ACCESS EXCLUSIVE MODE NOWAIT")))
        << "the idle list holds a lock on its table";
    outro->CancelarTransacao();
    // VACUUM of any table clears what no open snapshot may still see: none
    // of the list's sessions holds one (other tests on the same server may,
    // so the dead row's own fate says nothing here).
    EXPECT_TRUE(SessoesComInstantanea(&m).isEmpty()) << "a session of the list holds back VACUUM";
    EXPECT_NO_THROW(TDConsulta(*outro).Executar(QStringLiteral("VACUUM VacuoLista")));

    while (m.canFetchMore())
        m.fetchMore(QModelIndex());
    const QStringList listados = Listados(m);
    EXPECT_EQ(listados.size(), N - 1);
    EXPECT_EQ(QSet<QString>(listados.cbegin(), listados.cend()).size(), listados.size()) << "a month listed twice";
    EXPECT_FALSE(listados.contains(QString::number(qint64(apagado))));
    EXPECT_EQ(listados.mid(0, mostrados.size()), mostrados);

    // A month read in the new snapshot, changed after it was read.
    ASSERT_TRUE(Esperar([&] { return !m.LendoVersoes(); }));
    const double ultimo = m.RegistroID(m.rowCount() - 1);
    TDConsulta(*outro).Executar(QStringLiteral("UPDATE Cotas SET Media = 1515 WHERE RegistroID = ?"), {ultimo});
    caixas.chamadas.clear();
    ASSERT_TRUE(SelecionarRegistros(*f, {ultimo}));
    const QStringList mensagens = EnviarParaNovos(*f, caixas);
    EXPECT_TRUE(mensagens.join('|').contains(REGISTRO_ALTERADO)) << qPrintable(mensagens.join('|'));
    EXPECT_EQ(Ler(QStringLiteral("SELECT Importado FROM Cotas WHERE RegistroID = ?"), ultimo), QStringLiteral("0"));
}

// A folder without a limit sorted by a heading on the list's worker (as a
// list counted over the mark is): the worker reads the first page and the
// count, never the rest; once it is in, the page's snapshot has ended and,
// the list idle, no session of it is left in a transaction. The second page
// shows then, read by the keys of the first page's last row in a snapshot
// of its own: the rows after it in the sort, with their fingerprints.
TEST_P(ListaNoInstantaneo, ASortedListWithoutALimitShowsItsSecondPageAfterTheFirstSnapshotEnded)
{
    constexpr int N = 20000;
    constexpr int PAGINA = TModeloConsulta::TAMANHO_PAGINA;
    InserirMeses(N);
    Config().MaxRegSeries = 0;
    std::unique_ptr<TFormBanco> f = ExploradorDeCotas(50);
    ASSERT_TRUE(f);
    TModeloConsulta &m = *f->Modelo;
    ASSERT_TRUE(Esperar([&] { return !m.Contando(); }));
    ASSERT_EQ(m.TotalConsulta(), N);
    const int data = ColunaDoCampo(m, QStringLiteral("Data"));
    ASSERT_GE(data, 0) << qPrintable(m.Campos().join(QLatin1Char(',')));
    f->ClicarTitulo(data);
    ASSERT_TRUE(m.Lendo()) << "not sorted on the worker";
    ASSERT_TRUE(Esperar([&] { return !m.Lendo(); }));
    EXPECT_EQ(m.rowCount(), PAGINA) << "the worker read the rows after the first page";
    EXPECT_EQ(m.NumRegistros(), N);
    ASSERT_TRUE(m.canFetchMore());
    EXPECT_TRUE(Esperar([&] { return SessoesComInstantanea(&m).isEmpty(); }))
        << "a session of the list idles in a transaction";

    m.fetchMore(QModelIndex());
    ASSERT_EQ(m.rowCount(), 2 * PAGINA);
    // The months in the sort's order (RegistroID 100000 + g, month g % 1200).
    QList<int> meses(N);
    std::iota(meses.begin(), meses.end(), 0);
    std::sort(meses.begin(), meses.end(), [](int a, int b) { return std::pair(a % 1200, a) < std::pair(b % 1200, b); });
    for (int i = 0; i < 2 * PAGINA; ++i)
        ASSERT_EQ(qint64(m.RegistroID(i)), 100000 + meses.at(i)) << "row " << i;
    EXPECT_EQ(m.Versoes({m.RegistroID(PAGINA + 10)}).size(), 1) << "a row of the second page has no fingerprint";
    EXPECT_TRUE(Esperar([&] { return SessoesComInstantanea(&m).isEmpty(); }))
        << "a session of the list idles in a transaction";
}

// A list without a limit whose fingerprints of its second page cannot be
// read (their statement fails where the rows' did not): the rows show, the
// window says so, and another user changes one of them; "Enviar para Novos"
// on it is refused ("atualize a lista") and nothing is written. The rows of
// the first page keep theirs.
TEST_P(ListaNoInstantaneo, ACommandOnARowWhoseFingerprintCouldNotBeReadIsRefused)
{
    constexpr int N = 3 * TModeloConsulta::TAMANHO_PAGINA;
    InserirMeses(N);
    Config().MaxRegSeries = 0;
    std::unique_ptr<TFormBanco> f = ExploradorDeCotas();
    ASSERT_TRUE(f);
    TModeloConsulta &m = *f->Modelo;
    QStringList falhas;
    QObject::connect(&m, &TModeloConsulta::VersoesNaoLidas, [&](const QString &erro) { falhas << erro; });
    // The same list again, its fingerprints' reader failing past the first page.
    const TModeloConsulta::TLeitorVersoes leitor = TComandosRegistros::LeitorVersoes(*f->PastaAtual);
    const double corte = 100000 + TModeloConsulta::TAMANHO_PAGINA;
    m.DefinirLeitorVersoes([leitor, corte](TDBanco &banco, const TVetorPersistenteID &ids) {
        if (std::any_of(ids.cbegin(), ids.cend(), [&](double id) { return id >= corte; }))
            throw EDFalhaAcesso(QStringLiteral("leitura recusada"));
        return leitor(banco, ids);
    });
    m.Abrir(*Banco(), m.Comando(), 0, TSqlParametros{QStringLiteral("SELECT COUNT(*) FROM Cotas"), {}});
    ASSERT_EQ(m.rowCount(), TModeloConsulta::TAMANHO_PAGINA);
    EXPECT_TRUE(falhas.isEmpty()) << qPrintable(falhas.join('|'));
    m.fetchMore(QModelIndex());
    ASSERT_GT(m.rowCount(), TModeloConsulta::TAMANHO_PAGINA) << "the rows whose fingerprints failed did not show";
    EXPECT_FALSE(falhas.isEmpty()) << "the failed read of the fingerprints was not told";
    ASSERT_TRUE(Esperar([&] {
        return std::any_of(caixas.chamadas.cbegin(), caixas.chamadas.cend(),
                           [](const auto &c) { return c.mensagem.contains(QStringLiteral("versões")); });
    })) << "the window did not tell the failed read";
    EXPECT_EQ(m.Versoes({m.RegistroID(0)}).size(), 1);

    const double id = m.RegistroID(TModeloConsulta::TAMANHO_PAGINA);
    ASSERT_GE(id, corte);
    std::unique_ptr<TDBanco> outro = t->NovaConexao();
    TDConsulta(*outro).Executar(QStringLiteral("UPDATE Cotas SET Media = 1515 WHERE RegistroID = ?"), {id});
    caixas.chamadas.clear();
    ASSERT_TRUE(SelecionarRegistros(*f, {id}));
    EnvioRecusado(*f, caixas, id, VERSAO_NAO_LIDA);
}

// A folder of 700 rivers under a limit of 10,000 on a team's server: its
// first page shows while the list's worker reads the rows after it, then
// their fingerprints, held behind another user's lock on the rivers' states.
// Once both fingerprint reads wait there, "Parar" is clicked (or the server
// ends their sessions) and the lock goes: the rows past the first pages are
// listed without a fingerprint. Another user renames the last river; every
// row command of the permanent, new and bin folders on it is refused ("O
// registro pode ter sido alterado; atualize a lista.") and no river changes.
TEST_P(ListaNoInstantaneo, EveryRowCommandRefusesARowLeftWithoutItsFingerprintByAStopOrAFailedRead)
{
    constexpr int N = 700;
    Config().MaxRegInventario = 10000;
    // Each delete asks first, as the program's settings have it.
    const TValorGuardado<bool> perguntaExcluir(Config().ConfirmaExcluirReg, true);
    const TValorGuardado<bool> perguntaLixeira(Config().ConfirmaExcluirLixeira, true);
    struct TPastaCaso {
        const char *nome;
        int tipoPasta;
        int area;
        int removido;
        QList<QAction *TFormBanco::*> comandos;
    };
    const TPastaCaso pastas[] = {
        {"permanent", tpaRegInventario, AREA_PERMANENTE, REMOVIDO_NAO,
         {&TFormBanco::acExcluirLinhas, &TFormBanco::acEnviarNovos, &TFormBanco::acEnviarImportados}},
        // ("Enviar para Permanentes" is not offered on this kind of server.)
        {"new", tpaRegNovoInventario, AREA_NOVO, REMOVIDO_NAO,
         {&TFormBanco::acEnviarImportados, &TFormBanco::acPreencherBrancos, &TFormBanco::acSubstituirRegistros,
          &TFormBanco::acExcluirLinhas}},
        {"bin", tpaRegExcInventario, AREA_PERMANENTE, REMOVIDO_SIM,
         {&TFormBanco::acRestaurar, &TFormBanco::acExcluirLinhas}},
    };
    std::unique_ptr<TDBanco> outro = t->NovaConexao();
    for (const bool falha : {false, true})
        for (const TPastaCaso &p : pastas) {
            SCOPED_TRACE(std::string(falha ? "fingerprints' read failed" : "Parar") + ", " + p.nome + " folder");
            TDConsulta(*Banco()).Executar(QStringLiteral("DELETE FROM RioEstado0101"));
            TDConsulta(*Banco()).Executar(QStringLiteral("DELETE FROM Rio"));
            InserirRios(N, p.area, p.removido);
            auto f = std::make_unique<TFormBanco>();
            f->Modelo->OcioInstantaneaMs = OCIO_SEM_FIM_MS;
            f->Preparar();
            f->MontarEstrutura();
            TUPasta *pasta = Pasta(*f->Pastas, p.tipoPasta, tregRio);
            ASSERT_TRUE(pasta);
            TModeloConsulta &m = *f->Modelo;
            {
                TTravaOutroUsuario trava(*t, QStringLiteral("RioEstado0101"));
                ASSERT_TRUE(trava.Erro().isEmpty()) << qPrintable(trava.Erro());
                f->SelecionarPasta(pasta);
                ASSERT_EQ(f->PastaAtual, pasta);
                ASSERT_EQ(m.rowCount(), TModeloConsulta::TAMANHO_PAGINA) << "the first page alone shows";
                // The page's fingerprints and, past its rows, those of the
                // rows after it wait for the lock.
                ASSERT_TRUE(Esperar([&] { return SessoesEsperandoTrava(*outro).size() == 2; }));
                ASSERT_TRUE(m.Contando());
                if (falha) {
                    for (qint64 pid : SessoesEsperandoTrava(*outro))
                        ASSERT_TRUE(EncerrarSessaoServidor(*outro, pid));
                } else {
                    f->btnPararLista->click();
                }
                trava.Soltar();
                ASSERT_TRUE(Esperar([&] { return !m.Contando() && !m.LendoVersoes(); }));
            }
            Processar();
            ASSERT_EQ(m.rowCount(), N);
            const double id = m.RegistroID(N - 1);
            TDConsulta(*outro).Executar(QStringLiteral("UPDATE Rio SET Nome = ? WHERE RegistroID = ?"),
                                        {QStringLiteral("Mudado por outro"), id});
            const QString retrato = RetratoRios();
            for (QAction *TFormBanco::*comando : p.comandos) {
                QAction *acao = (*f).*comando;
                SCOPED_TRACE(qPrintable(acao->objectName()));
                caixas.chamadas.clear();
                caixas.respostas = {RESPOSTA_SIM, RESPOSTA_SIM};
                ASSERT_TRUE(SelecionarRegistros(*f, {id}));
                ASSERT_TRUE(acao->isEnabled());
                QStringList mensagens;
                {
                    const CaixasSimples simples;
                    acao->trigger();
                    mensagens = Mensagens(caixas) + simples.textos;
                }
                EXPECT_FALSE(mensagens.contains(ComandosRegistros::SUCESSO_ATUALIZACAO))
                    << qPrintable(mensagens.join('|'));
                EXPECT_TRUE(mensagens.join('|').contains(VERSAO_NAO_LIDA)) << qPrintable(mensagens.join('|'));
                EXPECT_EQ(RetratoRios(), retrato) << "a river was written";
            }
        }
}

// The first folder of a session, its list's workers slow to log in (held
// before their connections until the test lets them go): the window's
// thread serves an event posted meanwhile, and the wait window shows with
// "Parar". Let go then, the workers log in and the folder shows its first
// rows with their fingerprints read in the rows' snapshot. "Parar" clicked
// instead stops the opening as a read stopped behind a lock (no rows, the
// window free); the folder read again once the workers are in shows them.
TEST_P(ListaNoInstantaneo, TheFirstFolderOfASessionNeverHoldsTheWindowForItsWorkersLogIn)
{
    InserirMeses(2 * TModeloConsulta::TAMANHO_PAGINA);
    struct TCaso {
        const char *nome;
        int limite;
        bool parar;  // "Parar" clicked on the wait window
    };
    // A limit over a page has the rows after it read on the list's worker
    // too.
    // Without a limit the list's own connection logs in too: the window's
    // thread waits for the server to take it in the same way.
    for (const TCaso caso : {TCaso{"let go, a limit over a page", 1000, false},
                             TCaso{"let go, a limit under a page", 100, false},
                             TCaso{"let go, no limit", 0, false},
                             TCaso{"Parar, a limit over a page", 1000, true},
                             TCaso{"Parar, a limit under a page", 100, true},
                             TCaso{"Parar, no limit", 0, true}}) {
        SCOPED_TRACE(caso.nome);
        Config().MaxRegSeries = caso.limite;
        TJanelaEsperaBanco espera;
        // A log-in on the window's thread is noted, and it must never come,
        // the server slow or not.
        TLoginsPresos logins;

        // Served only if the window's thread goes on while the workers log in.
        bool atendido = false;
        QTimer::singleShot(0, [&] { atendido = true; });
        // Once the wait window is on screen with "Parar": the workers let go,
        // or "Parar" clicked.
        bool janelaComParar = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (espera.isVisible() && espera.btnParar->isVisible()
                && espera.btnParar->text() == QLatin1String("Parar")) {
                janelaComParar = true;
                vigia.stop();
                if (caso.parar)
                    espera.btnParar->click();
                else
                    logins.Soltar();
            }
        });
        vigia.start(10);

        std::unique_ptr<TFormBanco> f = ExploradorDeCotas();
        ASSERT_TRUE(f);
        EXPECT_TRUE(atendido) << "the window's thread waited for the workers' log-in";
        EXPECT_FALSE(logins.NaJanela()) << "the window's thread logged in";
        EXPECT_TRUE(janelaComParar) << "no wait window with \"Parar\" while the workers logged in";
        EXPECT_FALSE(espera.isVisible());
        TModeloConsulta &m = *f->Modelo;
        if (caso.parar) {
            EXPECT_TRUE(f->LeituraParada());
            EXPECT_EQ(m.rowCount(), 0);
            logins.Soltar();
            f->AtualizarConsulta();
            EXPECT_FALSE(f->LeituraParada());
        }
        ASSERT_GE(m.rowCount(), 1);
        ASSERT_TRUE(Esperar([&] { return !m.LendoVersoes() && !m.Contando(); }));
        EXPECT_EQ(m.Versoes({m.RegistroID(0)}).size(), 1);
    }
}

// The server ends the session of a list's reader alone (as it does to a
// session idle in a transaction past the site's limit, or an administrator
// does): the reader takes the list up on a new session, after the last row
// it read, and scrolling reads every row once, nothing said. When no new
// session can be made (the server takes no log-in of it), the read's
// failure says the server ended the list's session and to read the list
// again, the rows read stay, and the window's connection is not taken for
// lost; the folder read again reads on.
TEST_P(ListaNoInstantaneo, AListsSessionEndedAloneIsTakenUpOrSaysSoNotALostConnection)
{
    constexpr int N = 3 * TDLeituraLinhas::LINHAS_BLOCO;
    InserirMeses(N);
    Config().MaxRegSeries = 0;
    for (const bool novaSessao : {true, false}) {
        SCOPED_TRACE(novaSessao ? "a new session" : "no new session");
        caixas.chamadas.clear();
        std::unique_ptr<TFormBanco> f = ExploradorDeCotas();
        ASSERT_TRUE(f);
        TModeloConsulta &m = *f->Modelo;
        QStringList falhas;
        bool perdida = true;
        QObject::connect(&m, &TModeloConsulta::LeituraInterrompida, [&](const QString &erro, bool conexaoPerdida) {
            falhas << erro;
            perdida = conexaoPerdida;
        });
        const QList<qint64> sessoes = SessoesComInstantanea(&m);
        ASSERT_EQ(sessoes.size(), 1);
        // A log-in of the reader's after the session ended, refused.
        if (!novaSessao)
            TTrabalhoConectado::DefinirAntesDaConexao(
                [] { throw EDFalhaConexao(QStringLiteral("o servidor não aceita a conexão")); });
        const auto semGancho = qScopeGuard([] { TTrabalhoConectado::DefinirAntesDaConexao(nullptr); });
        ASSERT_TRUE(EncerrarSessaoServidor(*t->NovaConexao(), sessoes.first()));
        const int lidas = m.LinhasLidas();
        m.LerTudo();
        Processar();
        EXPECT_FALSE(Banco()->ConexaoPerdida());
        EXPECT_FALSE(m.canFetchMore());
        const QStringList listados = Listados(m);
        EXPECT_EQ(QSet<QString>(listados.cbegin(), listados.cend()).size(), listados.size()) << "a month listed twice";
        if (novaSessao) {
            EXPECT_TRUE(falhas.isEmpty()) << qPrintable(falhas.join('|'));
            EXPECT_EQ(m.LinhasLidas(), N);
            EXPECT_EQ(m.Versoes({m.RegistroID(N - 1)}).size(), 1) << "a row read on the new session has no fingerprint";
            continue;
        }
        ASSERT_EQ(falhas.size(), 1);
        EXPECT_FALSE(perdida);
        EXPECT_TRUE(falhas.first().contains(QStringLiteral("encerrou a sessão"))) << qPrintable(falhas.first());
        EXPECT_TRUE(falhas.first().contains(QStringLiteral("atualize a lista"))) << qPrintable(falhas.first());
        EXPECT_GE(m.LinhasLidas(), lidas);
        EXPECT_LT(m.LinhasLidas(), N);
        // The read's failure told, no lost connection.
        QStringList titulos, mensagens;
        for (const auto &c : caixas.chamadas) {
            titulos << c.titulo;
            mensagens << c.mensagem;
        }
        EXPECT_TRUE(mensagens.contains(falhas.first())) << qPrintable(mensagens.join('|'));
        EXPECT_EQ(titulos.count(QStringLiteral("Erro")), titulos.size()) << qPrintable(titulos.join('|'));

        TTrabalhoConectado::DefinirAntesDaConexao(nullptr);
        f->AtualizarConsulta();
        ASSERT_TRUE(m.canFetchMore());
        m.LerTudo();
        EXPECT_EQ(m.LinhasLidas(), N);
        EXPECT_EQ(falhas.size(), 1);
    }
}

// A server that takes no new connection (every log-in of the list's workers
// held until the test's end): "Parar" on the wait window of the first
// folder frees the window; the folder opened again waits in the same way,
// its workers of before left to their log-ins, and "Parar" frees it again;
// then the main window closes, the explorer with it, while the log-ins are
// still held: nothing waits for them. Let go afterwards, the threads left
// end on their own, closing their connections. With a limit and without.
TEST_P(ListaNoInstantaneo, PararAndClosingNeverWaitForALogInThatDoesNotComeBack)
{
    InserirMeses(2 * TModeloConsulta::TAMANHO_PAGINA);
    for (const int limite : {0, 1000}) {
        SCOPED_TRACE(limite);
        Config().MaxRegSeries = limite;
        TJanelaEsperaBanco espera;
        TLoginsPresos logins;

        // "Parar" clicked as soon as the wait window offers it.
        int paradas = 0;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (espera.isVisible() && espera.btnParar->isVisible()) {
                ++paradas;
                espera.btnParar->click();
            }
        });
        vigia.start(10);

        QPointer<TFormPrincipal> principal = new TFormPrincipal;
        const auto apagar = qScopeGuard([&] { delete principal.data(); });
        auto *f = new TFormBanco;
        f->Modelo->OcioInstantaneaMs = OCIO_SEM_FIM_MS;
        principal->AdicionarFilho(f);
        QPointer<TFormBanco> explorador = f;
        principal->DefinirPodeFechar([explorador] { return !explorador || explorador->FecharPermanente(); });
        principal->show();
        f->MontarEstrutura();
        TUPasta *cotas = Pasta(*f->Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
        ASSERT_TRUE(cotas);

        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            bool atendido = false;
            QTimer::singleShot(0, [&] { atendido = true; });
            if (vez == 1)
                f->SelecionarPasta(cotas);
            else
                f->LerListaNovamente();
            EXPECT_TRUE(atendido) << "the window's thread waited for a log-in";
            EXPECT_EQ(paradas, vez) << "no wait window with \"Parar\" while the workers logged in";
            EXPECT_TRUE(f->LeituraParada());
            EXPECT_EQ(f->Modelo->rowCount(), 0);
            EXPECT_GT(logins.Presos(), 0) << "no log-in held";
        }

        bool atendido = false;
        QTimer::singleShot(0, [&] { atendido = true; });
        principal->close();
        EXPECT_FALSE(principal->isVisible()) << "the main window did not close";
        EXPECT_TRUE(!explorador || !explorador->isVisible());
        EXPECT_GT(logins.Presos(), 0) << "the close waited for the log-ins";
        EXPECT_TRUE(Esperar([&] { return atendido; }));
        EXPECT_FALSE(logins.NaJanela()) << "the window's thread logged in";

        // The threads left log in, see they were let go and end on their own.
        logins.Soltar();
        EXPECT_TRUE(Esperar([] { return TTrabalhador::ThreadsSoltas() == 0; })) << "a thread let go never ended";
        EXPECT_EQ(logins.Presos(), 0);
    }
}

// The main window closed (close(), as the window system's close button does)
// while a command waits behind another user's lock: for its row's
// fingerprint (a lock on the table only the fingerprints read), in its own
// write ("Excluir", a lock on the river's row) or in its worker's ("Enviar
// para Novos"). The windows stay and the wait window shows at once with
// "Parar", saying the close waits for the command. "Parar" there stops the
// command, nothing is written, and the windows close; left alone, the close
// waits while the lock is held, and once the lock goes the command is done
// and then the windows close.
TEST_P(ListaNoInstantaneo, ClosingTheMainWindowDuringACommandsLockWaitShowsTheWaitWindowWithParar)
{
    enum class TEspera { Versoes, Janela, Trabalhador };
    struct TCaso {
        const char *nome;
        TEspera espera;
        bool parar;  // "Parar" on the wait window; otherwise the lock is let go
    };
    const TCaso casos[] = {
        {"the fingerprints' wait, Parar", TEspera::Versoes, true},
        {"the fingerprints' wait, let go", TEspera::Versoes, false},
        {"its own lock wait, Parar", TEspera::Janela, true},
        {"its own lock wait, let go", TEspera::Janela, false},
        {"its worker's lock wait, Parar", TEspera::Trabalhador, true},
        {"its worker's lock wait, let go", TEspera::Trabalhador, false},
    };
    // The program's wait window, counting the waits its connection tells it.
    class TEsperaContada : public TFormEsperaBloqueio {
    public:
        bool Aguardando(qint64 msEsperando) override
        {
            ++esperas;
            return TFormEsperaBloqueio::Aguardando(msEsperando);
        }
        int esperas = 0;
    } espera;
    Banco()->DefinirEsperaBloqueio(&espera);
    const auto semEspera = qScopeGuard([] {
        if (Banco())
            Banco()->DefinirEsperaBloqueio(nullptr);
    });
    std::unique_ptr<TDBanco> vigia = t->NovaConexao();
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TDConsulta(*Banco()).Executar(QStringLiteral("DELETE FROM RioEstado0101"));
        TDConsulta(*Banco()).Executar(QStringLiteral("DELETE FROM Rio"));
        const TVetorPersistenteID ids = TresRiosComEstado();
        const bool mover = caso.espera == TEspera::Trabalhador;
        // What the command writes, and the value before it.
        const QString coluna = mover ? QStringLiteral("Importado") : QStringLiteral("Removido");
        const QString lido = QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM Rio WHERE RegistroID = ?");
        const QString escrito = mover ? QString::number(AREA_NOVO) : QStringLiteral("1");

        QPointer<TFormPrincipal> principal = new TFormPrincipal;
        const auto apagar = qScopeGuard([&] { delete principal.data(); });
        auto *f = new TFormBanco;
        principal->AdicionarFilho(f);
        QPointer<TFormBanco> explorador = f;
        // As the program's close query: every permanent window closes.
        principal->DefinirPodeFechar([explorador] { return !explorador || explorador->FecharPermanente(); });
        principal->show();
        f->MontarEstrutura();
        TUPasta *rios = Pasta(*f->Pastas, tpaRegInventario, tregRio);
        ASSERT_TRUE(rios);

        // The other user: the fingerprints' table held from before the list
        // is read, or the river's row once it is.
        std::unique_ptr<TTravaOutroUsuario> trava;
        std::unique_ptr<TDBanco> outro = t->NovaConexao();
        if (caso.espera == TEspera::Versoes) {
            trava = std::make_unique<TTravaOutroUsuario>(*t, QStringLiteral("RioEstado0101"));
            ASSERT_TRUE(trava->Erro().isEmpty()) << qPrintable(trava->Erro());
        }
        f->SelecionarPasta(rios);
        ASSERT_EQ(f->Modelo->rowCount(), 3);
        if (trava) {
            ASSERT_TRUE(f->Modelo->LendoVersoes());
        } else {
            ASSERT_TRUE(Esperar([&] { return !f->Modelo->LendoVersoes(); }));
            outro->IniciarTransacao();
            TDConsulta(*outro).Abrir(QStringLiteral("SELECT RegistroID FROM Rio WHERE RegistroID = ? FOR UPDATE"),
                                     {ids.at(1)});
        }
        const auto soltar = [&] {
            if (trava)
                trava->Soltar();
            else if (outro->EmTransacao())
                outro->CancelarTransacao();
        };
        ASSERT_TRUE(SelecionarRegistros(*f, {ids.at(1)}));
        QAction *acao = mover ? f->acEnviarNovos : f->acExcluirLinhas;
        ASSERT_TRUE(acao->isEnabled());

        // Served by the command's wait: once it waits for the lock (told to
        // the window's wait, or a session of the worker's waiting) the close
        // comes; then "Parar", or, once the close is seen waiting while the
        // lock is still held, the lock goes.
        espera.esperas = 0;
        bool fechado = false, fechouDurante = false, janelaComParar = false, fechamentoEsperou = false;
        QTimer vigiaEspera;
        QObject::connect(&vigiaEspera, &QTimer::timeout, [&] {
            if (!fechado) {
                if (espera.esperas == 0 && SessoesEsperandoTrava(*vigia).isEmpty())
                    return;
                fechado = true;
                principal->close();
                fechouDurante = !principal->isVisible();
                janelaComParar = espera.isVisible() && espera.btnParar->isVisible()
                    && espera.btnParar->isEnabled() && espera.btnParar->text() == QLatin1String("Parar")
                    && espera.lblMensagem->text() == QLatin1String("Aguardando o fim do comando para fechar...");
                if (caso.parar)
                    espera.btnParar->click();
                return;
            }
            if (!caso.parar && !fechamentoEsperou && principal && principal->isVisible() && espera.isVisible()) {
                fechamentoEsperou = true;
                soltar();
            }
        });
        vigiaEspera.start(10);
        caixas.chamadas.clear();
        caixas.respostas = {RESPOSTA_SIM, RESPOSTA_SIM};
        {
            const CaixasSimples simples;
            acao->trigger();
        }
        vigiaEspera.stop();
        EXPECT_TRUE(fechado) << "the command never waited for the lock";
        EXPECT_FALSE(fechouDurante) << "the windows closed under the command";
        EXPECT_TRUE(janelaComParar) << "no wait window with \"Parar\" for the close";
        if (!caso.parar) {
            EXPECT_TRUE(fechamentoEsperou) << "the close did not wait for the command";
        }
        ASSERT_TRUE(Esperar([&] { return !principal || !principal->isVisible(); })) << "the close never came";
        EXPECT_TRUE(!explorador || !explorador->isVisible());
        EXPECT_FALSE(espera.isVisible());
        EXPECT_EQ(Ler(lido, ids.at(1)), caso.parar ? QStringLiteral("0") : escrito);

        soltar();
        trava.reset();
        Processar();
        EXPECT_EQ(Ler(lido, ids.at(1)), caso.parar ? QStringLiteral("0") : escrito)
            << "the command ran on after the windows closed";
        EXPECT_EQ(Ler(lido, ids.at(0)), QStringLiteral("0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Servidor, ListaNoInstantaneo, ::testing::Values(TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

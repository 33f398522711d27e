#include "shell/logic/ComandosRegistros.h"

#include "../ComandosTeste.h"
#include "ExploradorTeste.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/ContagemTeste.h"
#include "common/PlanoConsultaTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Pastas.h"
#include "data/ArmazenadorTesteFixture.h"
#include "data/BancoCompletoTeste.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DDriver.h"
#include "data/DUsuario.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/IncorporacaoRegistros.h"
#include "core/Trabalhador.h"
#include "shell/logic/ModeloConsulta.h"
#include "data/ExcecoesDados.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QThread>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace {

class ComandosRegistrosTest : public ::testing::Test {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_ADMINISTRADOR};
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        TDBanco::RegistrarArmazenador(tregTeste, [](TDBanco &b) -> std::unique_ptr<TDRegistro> {
            return std::make_unique<TDTeste>(b);
        });
        banco = ConexaoArquivo(NovoBancoTeste(pasta));
        // The connected user is the file's administrator, whoever an earlier
        // test of the process left connected (the guard puts that one back).
        const std::unique_ptr<TBUsuario> administrador =
            banco->CriarArmazenadorUsuario()->Autenticar(QStringLiteral("admin"), QStringLiteral("segredo-adm"));
        ASSERT_TRUE(administrador);
        Usuario().Assign(*administrador);
        TDConsulta q(*banco);
        for (const QString &ddl : TDTeste::Ddl())
            q.Executar(ddl);
        serie.TipoPasta = tpaRegSeries;
        serie.TipoObjeto = tregTeste;
        serie.Nome = QStringLiteral("Cotas Médias");
        lixeira.TipoPasta = tpaRegExcSeries;
        lixeira.TipoObjeto = tregTeste;
        lixeira.Nome = serie.Nome;
        usuarios.TipoPasta = tpaUsuarios;
        Config().UsaLixeira = true;
        Config().ConfirmaExcluirReg = true;
        Config().ConfirmaExcluirLixeira = true;
        Config().ConfirmaExcluirUsuarios = true;
    }
    void TearDown() override { TDBanco::RemoverArmazenador(tregTeste); }

    double Novo(int codigo, int area = AREA_PERMANENTE, const QString &nome = QString())
    {
        TBTeste t;
        t.Codigo = codigo;
        t.Importado = area;
        t.Nome = nome;
        return banco->CriarArmazenador(tregTeste)->Salvar(t);
    }
    QVariant Valor(const QString &sql)
    {
        TDConsulta q(*banco);
        q.Abrir(sql);
        return q.FimDeDados() ? QVariant() : q.LerValor(q.Colunas().value(0));
    }
    int Contar(const QString &onde, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(*banco, QStringLiteral("SELECT COUNT(*) FROM TesteReg WHERE ") + onde, valores, origem);
    }
    TComandosRegistros Comandos()
    {
        TAmbienteComandosRegistros a;
        a.Mensagem = [this](const QString &t) { mensagens << t; };
        a.EditarUsuario = [this](TBUsuario &u, const TGravacaoUsuario &g) { return editarUsuario(u, g); };
        return TComandosRegistros(*banco, a);
    }

    // The whole query: the identifier column shown, nothing restricted.
    static TCriteriosComando Todos()
    {
        TBItemConsulta id;
        id.DadoID = 10010;  // RegistroID
        id.Mostrar = true;
        return {id};
    }

    TEstadoGuardado estado;
    QTemporaryDir pasta;
    std::unique_ptr<TDBanco> banco;
    TUPasta serie, lixeira, usuarios;
    QStringList mensagens;
    std::function<bool(TBUsuario &, const TGravacaoUsuario &)> editarUsuario = [](TBUsuario &, const TGravacaoUsuario &) {
        return false;
    };
};

}  // namespace

TEST(ComandosRegistrosSQL, FolderNamesToTables)
{
    using namespace ComandosRegistros;
    struct Caso {
        const char *pasta;
        bool somenteSeries;
        const char *tabela;
    } casos[] = {
        {"Municípios", false, "Municipio"},
        {"Modelo do Equipamento", false, "modeloequipamento"},
        {"Estações", false, "Estacao"},
        {"Fichas Descritivas", false, "fichadescritiva"},
        {"Cotas Médias", false, "Cotas"},
        {"Cotas 2 Leituras", true, "Cotas"},
        {"Vazões Horárias", true, "Vazoes24"},
        {"Perfil Transversal", true, "PerfilTransversal"},
        {"Estações", true, ""},  // the level change and the temporary area: series only
        {"Bacias", true, ""},
        {"Pasta Qualquer", false, ""},
        {"cotas médias", false, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TabelaDaPasta(QString::fromUtf8(c.pasta), c.somenteSeries), QString::fromLatin1(c.tabela)) << c.pasta;
}

// Every shipped folder whose list reads its rows' fingerprints moves its
// rows to another area, and changes their level, on the main table of its
// kind: the table the fingerprints are of, so the commands can check them
// (a folder where they could not would have every move refused).
TEST_F(ComandosRegistrosTest, EveryFingerprintedFolderWritesTheTableItsFingerprintsAreOf)
{
    using namespace ComandosRegistros;
    TUPastas pastas;
    int conferidas = 0;
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        const TUPasta &p = *pastas.GetPasta(i);
        if (!TComandosRegistros::LeitorVersoes(p))
            continue;
        for (const bool somenteSeries : {false, true}) {
            const QString tabela = TabelaDaPasta(p.Nome, somenteSeries);
            if (tabela.isEmpty())
                continue;
            SCOPED_TRACE(p.Nome.toStdString());
            std::unique_ptr<TDRegistro> a = banco->CriarArmazenador(p.TipoObjeto);
            ASSERT_TRUE(a) << "a kind without storage";
            EXPECT_EQ(a->TabelaPrincipal().compare(tabela, Qt::CaseInsensitive), 0) << a->TabelaPrincipal().toStdString();
            ++conferidas;
        }
    }
    EXPECT_GT(conferidas, 30);
}

TEST(ComandosRegistrosSQL, ImportIsForTechniciansAndAdministrators)
{
    TBUsuario u;
    for (int nivel : {NIVEL_USUARIO_NENHUM, NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_ADMINISTRADOR}) {
        u.TipoUsuario = nivel;
        EXPECT_EQ(ComandosRegistros::ImportarHabilitado(u), nivel >= NIVEL_USUARIO_TECNICO) << nivel;
    }
}

TEST_F(ComandosRegistrosTest, DeleteQuestionAndPathByFolderAndSettings)
{
    const QString pergunta = QStringLiteral("Confirma a exclusão do(s) registro(s) selecionado(s)?");
    struct Caso {
        bool lixeiraPasta;
        bool usaLixeira;
        bool confirma;
        int resposta;
        bool perguntou;
        int restantes;  // rows left of the two deleted
        int removidos;  // rows left in the bin
    } casos[] = {
        {false, true, true, RESPOSTA_SIM, true, 2, 2},    // into the bin
        {false, false, true, RESPOSTA_SIM, true, 0, 0},   // for good
        {false, true, true, RESPOSTA_NAO, true, 2, 0},    // No: nothing
        {false, true, true, RESPOSTA_CANCELAR, true, 2, 0},
        {false, true, false, RESPOSTA_NAO, false, 2, 2},  // not asked
        {true, true, true, RESPOSTA_SIM, true, 0, 0},     // from the bin: for good
        {true, true, false, RESPOSTA_NAO, false, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.lixeiraPasta << c.usaLixeira << c.confirma << c.resposta);
        TDConsulta(*banco).Executar(QStringLiteral("DELETE FROM TesteReg"));
        const double a = Novo(1), b = Novo(2);
        const double outro = Novo(3);
        if (c.lixeiraPasta)
            banco->CriarArmazenador(tregTeste)->MarcarRemovido({a, b}, 1);
        Config().UsaLixeira = c.usaLixeira;
        (c.lixeiraPasta ? Config().ConfirmaExcluirLixeira : Config().ConfirmaExcluirReg) = c.confirma;
        TCaixasGravadas caixas;
        caixas.respostas = {c.resposta};
        Comandos().ExcluirSelecionados(c.lixeiraPasta ? lixeira : serie, {a, b});
        EXPECT_EQ(caixas.chamadas.size(), c.perguntou ? 1 : 0);
        if (c.perguntou) {
            EXPECT_EQ(caixas.chamadas[0].mensagem, pergunta);
            EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Excluir"));
        }
        EXPECT_EQ(Contar(QStringLiteral("RegistroID IN (?, ?)"), {a, b}), c.restantes);
        if (!c.lixeiraPasta && c.resposta == RESPOSTA_SIM) {
            EXPECT_EQ(Contar(QStringLiteral("Removido = 1")), c.removidos);
        }
        EXPECT_EQ(Contar(QStringLiteral("RegistroID = ? AND Removido = 0"), {outro}), 1);
    }
}

TEST_F(ComandosRegistrosTest, DeleteWholeQueryReachesEveryRecordAndRestoreBringsThemBack)
{
    TCaixasGravadas caixas;
    for (int i = 1; i <= 80; ++i)  // more than one chunk of identifiers
        Novo(i);
    Novo(500, AREA_IMPORTADO);
    caixas.respostas = {RESPOSTA_SIM};
    EXPECT_TRUE(Comandos().ExcluirConsulta(serie, Todos()));
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("Confirma a exclusão de todos os registros da consulta?"));
    EXPECT_EQ(Contar(QStringLiteral("Removido = 1")), 81);

    // Restore two, then empty the bin.
    TVetorPersistenteID dois;
    {
        TDConsulta q(*banco);
        q.Abrir(QStringLiteral("SELECT RegistroID FROM TesteReg WHERE Codigo IN (1, 2)"));
        for (; !q.FimDeDados(); q.Proximo())
            dois << q.LerFloat(QStringLiteral("RegistroID"));
    }
    EXPECT_TRUE(Comandos().Restaurar(lixeira, dois));
    EXPECT_EQ(Contar(QStringLiteral("Removido = 0")), 2);
    TVetorPersistenteID listados;  // the bin as its list shows it
    {
        TDConsulta q(*banco);
        q.Abrir(QStringLiteral("SELECT RegistroID FROM TesteReg WHERE Removido = 1"));
        for (; !q.FimDeDados(); q.Proximo())
            listados << q.LerFloat(QStringLiteral("RegistroID"));
    }
    caixas.respostas = {RESPOSTA_SIM};
    EXPECT_TRUE(Comandos().LimparLixeira(lixeira, listados));
    EXPECT_EQ(caixas.chamadas.last().mensagem, QStringLiteral("Confirma a exclusão de todos os registros da lixeira?"));
    EXPECT_EQ(Contar(QStringLiteral("1 = 1")), 2);
    EXPECT_FALSE(Comandos().ExcluirConsulta(usuarios, Todos()));  // never in the users folder
}

TEST_F(ComandosRegistrosTest, AreaMoveUpdatesOnlyTheChosenRows)
{
    TDConsulta q(*banco);
    for (int id : {2000001, 2000002, 2000003})
        q.Executar(QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido) "
                                  "VALUES (%1, 1, 0, 0, 0)").arg(id));
    TUPasta estacoes;
    estacoes.TipoPasta = tpaRegImpInventario;
    estacoes.Nome = QStringLiteral("Estações");
    EXPECT_TRUE(Comandos().MoverArea(estacoes, {2000001, 2000002}, AREA_NOVO));
    EXPECT_EQ(mensagens, QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Estacao WHERE Importado = 2")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importado FROM Estacao WHERE RegistroID = 2000003")).toInt(), 1);

    // The temporary area knows only series folders: an error, nothing changed.
    mensagens.clear();
    EXPECT_FALSE(Comandos().MoverArea(estacoes, {2000003}, AREA_TEMPORARIO));
    EXPECT_EQ(mensagens, QStringList{ComandosRegistros::ERRO_ATUALIZACAO});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importado FROM Estacao WHERE RegistroID = 2000003")).toInt(), 1);
}

// The explorer makes the moves' worker ready as it lists a folder: its
// connection opens in the background, once, and the first move runs on it;
// a user who may not write gets none.
TEST_F(ComandosRegistrosTest, AreaMoveWorkerConnectsAheadAndTheMoveRunsOnThatConnection)
{
    TDConsulta q(*banco);
    for (int id : {2000031, 2000032})
        q.Executar(QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido) "
                                  "VALUES (%1, 1, 0, 0, 0)").arg(id));
    TUPasta estacoes;
    estacoes.TipoPasta = tpaRegImpInventario;
    estacoes.Nome = QStringLiteral("Estações");
    const qsizetype antes = QSqlDatabase::connectionNames().size();
    // Waits for the number of connections to become n (the time allowed only
    // guards against a hang).
    const auto conexoes = [](qsizetype n) {
        QElapsedTimer t;
        t.start();
        while (QSqlDatabase::connectionNames().size() != n && t.elapsed() < ESPERA_MAXIMA_EVENTO_MS)
            QThread::msleep(5);
        return QSqlDatabase::connectionNames().size();
    };
    {
        InstalarVerificadorAcesso();
        const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
        TComandosRegistros cmd = Comandos();
        cmd.PrepararMovimento();
        QThread::msleep(100);
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), antes);
    }
    TComandosRegistros cmd = Comandos();
    cmd.PrepararMovimento();
    EXPECT_EQ(conexoes(antes + 1), antes + 1);
    cmd.PrepararMovimento();  // ready already: nothing more
    QThread::msleep(50);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), antes + 1);
    EXPECT_TRUE(cmd.MoverArea(estacoes, {2000031}, AREA_NOVO));
    EXPECT_EQ(mensagens, QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), antes + 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importado FROM Estacao WHERE RegistroID = 2000031")).toInt(), AREA_NOVO);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importado FROM Estacao WHERE RegistroID = 2000032")).toInt(), 1);
}

// The bin, restore and area-move commands act on the identifiers of a list
// the user read: a record another user binned, restored or deleted since is
// refused with the message, and nothing of the command is written.
TEST_F(ComandosRegistrosTest, ListCommandsRefuseRecordsAnotherUserChangedSinceTheListWasRead)
{
    const QString alterado = QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto.");
    TCaixasGravadas caixas;
    TDConsulta q(*banco);
    const auto outroUsuario = [&](const QString &sql) { q.Executar(sql); };

    // Bin: the second record was binned by the other user meanwhile.
    const double a = Novo(1), b = Novo(2);
    outroUsuario(QStringLiteral("UPDATE TesteReg SET Removido = 1 WHERE RegistroID = %1").arg(b));
    caixas.respostas = {RESPOSTA_SIM};
    try {
        Comandos().ExcluirSelecionados(serie, {a, b});
        ADD_FAILURE() << "binned a record the other user had binned";
    } catch (const TExcecao &e) {
        EXPECT_EQ(e.Mensagem(), alterado);
    }
    EXPECT_EQ(Contar(QStringLiteral("RegistroID = ? AND Removido = 0"), {a}), 1);

    // Restore: the other user restored the first one meanwhile; more than one
    // chunk of identifiers, all or nothing.
    TVetorPersistenteID naLixeira;
    for (int i = 10; i < 90; ++i) {
        const double id = Novo(i);
        outroUsuario(QStringLiteral("UPDATE TesteReg SET Removido = 1 WHERE RegistroID = %1").arg(id));
        naLixeira << id;
    }
    outroUsuario(QStringLiteral("UPDATE TesteReg SET Removido = 0 WHERE RegistroID = %1").arg(naLixeira.first()));
    EXPECT_THROW(Comandos().Restaurar(lixeira, naLixeira), EDRegistroAlterado);
    EXPECT_EQ(Contar(QStringLiteral("Codigo >= 10 AND Removido = 1")), 79);
    // Without the changed one, the rest comes back.
    EXPECT_TRUE(Comandos().Restaurar(lixeira, naLixeira.mid(1)));
    EXPECT_EQ(Contar(QStringLiteral("Codigo >= 10 AND Removido = 1")), 0);

    // Area move: one row binned, one deleted by the other user meanwhile.
    for (int id : {2000021, 2000022, 2000023})
        q.Executar(QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido) "
                                  "VALUES (%1, 1, 0, 0, 0)").arg(id));
    TUPasta estacoes;
    estacoes.TipoPasta = tpaRegImpInventario;
    estacoes.Nome = QStringLiteral("Estações");
    outroUsuario(QStringLiteral("UPDATE Estacao SET Removido = 1 WHERE RegistroID = 2000022"));
    outroUsuario(QStringLiteral("DELETE FROM Estacao WHERE RegistroID = 2000023"));
    for (double outro : {2000022.0, 2000023.0}) {
        SCOPED_TRACE(outro);
        mensagens.clear();
        EXPECT_FALSE(Comandos().MoverArea(estacoes, {2000021, outro}, AREA_NOVO));
        EXPECT_EQ(mensagens, QStringList{ComandosRegistros::ERRO_ATUALIZACAO + QLatin1Char('\n') + alterado});
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Estacao WHERE Importado = 2")).toInt(), 0);
    }
    EXPECT_TRUE(Comandos().MoverArea(estacoes, {2000021, 2000021}, AREA_NOVO));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importado FROM Estacao WHERE RegistroID = 2000021")).toInt(), 2);
}

// The same commands on rows another user only EDITED, moved to another area
// or whose child rows he changed since the list was read: the list keeps
// each row's record fingerprint as it reads it, and the command refuses the
// whole selection when one is no longer the stored one. Two connections on
// the same SQLite file or PostgreSQL schema; rivers (their states are child
// rows) in the inventory folders.
class ComandosListaEquipe : public ::testing::TestWithParam<TServidorTeste> {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_ADMINISTRADOR};
    void SetUp() override
    {
        t = CriarBancoCompleto(GetParam(), motivo);
        DefinirUsuarioResponsavel(10, QString());
        Config().UsaLixeira = true;
        Config().ConfirmaExcluirReg = false;
        Config().ConfirmaExcluirLixeira = false;
        if (t)
            outra = t->NovaConexao();
        rios.TipoPasta = tpaRegInventario;
        rios.TipoObjeto = tregRio;
        rios.Nome = QStringLiteral("Rios");
        lixeira.TipoPasta = tpaRegExcInventario;
        lixeira.TipoObjeto = tregRio;
        lixeira.Nome = rios.Nome;
    }

    double NovoRio(int codigo)
    {
        TBRio r;
        r.Codigo = codigo;
        r.Nome = QStringLiteral("Rio %1").arg(codigo);
        r.Importado = AREA_PERMANENTE;
        r.SetEstado(1, 31);
        return t->Banco().CriarArmazenador(tregRio)->Salvar(r);
    }
    // n permanent rivers "Rio <i>" of codes primeiro + i, stored in one batch
    // (with a state each when comEstado).
    TVetorPersistenteID NovosRios(int n, int primeiro, bool comEstado)
    {
        std::vector<std::unique_ptr<TBRio>> novos;
        QList<TBRegistro *> lote;
        for (int i = 0; i < n; ++i) {
            auto r = std::make_unique<TBRio>();
            r->Codigo = primeiro + i;
            r->Nome = QStringLiteral("Rio %1").arg(i);
            r->Importado = AREA_PERMANENTE;
            if (comEstado)
                r->SetEstado(1, 31);
            lote << r.get();
            novos.push_back(std::move(r));
        }
        return t->Banco().CriarArmazenador(tregRio)->SalvarVarios(lote);
    }
    // Removido, Importado and Nome of the row ("" when gone).
    QString Estado(double id)
    {
        TDConsulta q(t->Banco());
        q.Abrir(QStringLiteral("SELECT Removido, Importado, Nome FROM Rio WHERE RegistroID = ?"), {id});
        if (q.FimDeDados())
            return QString();
        return QStringLiteral("%1/%2/%3")
            .arg(q.LerInteiro(QStringLiteral("Removido")))
            .arg(q.LerInteiro(QStringLiteral("Importado")))
            .arg(q.LerTexto(QStringLiteral("Nome")));
    }
    TComandosRegistros Comandos()
    {
        TAmbienteComandosRegistros a;
        a.Mensagem = [this](const QString &m) { mensagens << m; };
        return TComandosRegistros(t->Banco(), a);
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    std::unique_ptr<TDBanco> outra;  // the other user's program
    TUPasta rios, lixeira;
    QStringList mensagens;
};

TEST_P(ComandosListaEquipe, ListCommandsRefuseRowsAnotherUserEditedOrMovedSinceTheListWasRead)
{
    EXIGIR_BANCO(t, motivo);
    const QString alterado = QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto.");
    enum Comando { Lixeira, Restaurar, MoverNovos, ExcluirDaLixeira };
    struct Acao {
        const char *nome;
        std::function<void(TDBanco &, double)> fazer;  // nothing: the control case
    };
    const auto salvar = [](TDBanco &b, double id, const std::function<void(TBRio &)> &mudar) {
        std::unique_ptr<TDRegistro> a = b.CriarArmazenador(tregRio);
        auto r = a->Carregar(id);
        mudar(static_cast<TBRio &>(*r));
        a->Salvar(*r);
    };
    const Acao acoes[] = {
        {"nothing", {}},
        {"edited", [&](TDBanco &b, double id) { salvar(b, id, [](TBRio &r) { r.Nome = QStringLiteral("Editado"); }); }},
        {"moved", [&](TDBanco &b, double id) { salvar(b, id, [](TBRio &r) { r.Importado = AREA_IMPORTADO; }); }},
        {"states", [&](TDBanco &b, double id) { salvar(b, id, [](TBRio &r) { r.SetEstado(1, 35); }); }},
    };
    const struct {
        const char *nome;
        Comando comando;
    } comandos[] = {{"bin", Lixeira}, {"restore", Restaurar}, {"area move", MoverNovos},
                    {"delete from the bin", ExcluirDaLixeira}};
    int codigo = 0;
    for (const auto &c : comandos) {
        for (const Acao &acao : acoes) {
            SCOPED_TRACE(std::string(c.nome) + " / " + acao.nome);
            const double um = NovoRio(++codigo), dois = NovoRio(++codigo);
            const TVetorPersistenteID ids{um, dois};
            const bool naLixeira = c.comando == Restaurar || c.comando == ExcluirDaLixeira;
            if (naLixeira)
                t->Banco().CriarArmazenador(tregRio)->MarcarRemovido(ids, 1);
            // The list is read: it keeps the rows' fingerprints.
            TComandosRegistros cmd = Comandos();
            TModeloConsulta lista;
            lista.DefinirLeitorVersoes(cmd.LeitorVersoes(naLixeira ? lixeira : rios));
            lista.Abrir(t->Banco(),
                        TSqlParametros{QStringLiteral("SELECT RegistroID, Nome FROM Rio WHERE RegistroID IN (?, ?)"),
                                       {um, dois}},
                        0);
            ASSERT_EQ(lista.rowCount(), 2);
            const TVersoesRegistros versoes = lista.Versoes(ids);
            ASSERT_EQ(versoes.size(), 2);
            const QString antesUm = Estado(um);
            if (acao.fazer)
                acao.fazer(*outra, dois);
            const QString antesDois = Estado(dois);

            mensagens.clear();
            bool feito = false;
            QString erro;
            try {
                switch (c.comando) {
                case Lixeira: feito = cmd.ExcluirSelecionados(rios, ids, versoes); break;
                case Restaurar: feito = cmd.Restaurar(lixeira, ids, versoes); break;
                case MoverNovos: feito = cmd.MoverArea(rios, ids, AREA_NOVO, versoes); break;
                case ExcluirDaLixeira: feito = cmd.ExcluirSelecionados(lixeira, ids, versoes); break;
                }
            } catch (const TExcecao &e) {
                erro = e.Mensagem();
            }
            if (c.comando == MoverNovos && !feito)
                erro = mensagens.value(0).section(QLatin1Char('\n'), 1);
            if (!acao.fazer) {
                EXPECT_TRUE(feito) << erro.toStdString();
                EXPECT_NE(Estado(um), antesUm) << "the command was done";
                EXPECT_NE(Estado(dois), antesDois);
                continue;
            }
            EXPECT_FALSE(feito);
            EXPECT_EQ(erro, alterado);
            EXPECT_EQ(Estado(um), antesUm) << "nothing of the command is written";
            EXPECT_EQ(Estado(dois), antesDois) << "the other user's change stays";
        }
    }
}

// Without the fingerprints (a list that kept none) the commands still check
// the bin state only, and a folder of no record kind keeps none.
TEST_P(ComandosListaEquipe, ARowEditedWithoutKeptFingerprintsIsStillBinnedAndUsersKeepNone)
{
    EXIGIR_BANCO(t, motivo);
    const double id = NovoRio(1);
    std::unique_ptr<TDRegistro> b = outra->CriarArmazenador(tregRio);
    auto r = b->Carregar(id);
    static_cast<TBRio &>(*r).Nome = QStringLiteral("Editado");
    b->Salvar(*r);
    EXPECT_TRUE(Comandos().ExcluirSelecionados(rios, {id}));
    EXPECT_EQ(Estado(id), QStringLiteral("1/0/Editado"));
    TUPasta usuarios;
    usuarios.TipoPasta = tpaUsuarios;
    EXPECT_FALSE(Comandos().LeitorVersoes(usuarios));
}

// A list that reads a fingerprint for each of its rows left one row without
// (its read stopped or failed there, or took none): every command on the
// selected rows that writes refuses that row ("atualize a lista") and writes
// nothing, whichever route it takes (bin, delete, restore, area move on the
// worker, merge on the worker, level change); with every fingerprint kept
// the same command is done.
TEST_P(ComandosListaEquipe, EveryCommandOnTheSelectedRowsRefusesARowTheListKeptNoFingerprintFor)
{
    EXIGIR_BANCO(t, motivo);
    const QString naoLida = QStringLiteral("O registro pode ter sido alterado; atualize a lista.");
    TUPasta novos;
    novos.TipoPasta = tpaRegNovoInventario;
    novos.TipoObjeto = tregRio;
    novos.Nome = rios.Nome;
    TUPasta cotas;
    cotas.TipoPasta = tpaRegSeries;
    cotas.TipoObjeto = tregCotas;
    cotas.Nome = QStringLiteral("Cotas Médias");
    // The command on the rows of a folder; whether it was done, and why not.
    using TExecutar = std::function<bool(TComandosRegistros &, const TUPasta &, const TVetorPersistenteID &,
                                         const TVersoesLista &, QString &)>;
    const auto porMensagem = [this](bool feito, QString &erro) {
        if (!feito)
            erro = mensagens.value(0).section(QLatin1Char('\n'), 1);
        return feito;
    };
    struct TComando {
        const char *nome;
        const TUPasta *pasta;
        TExecutar executar;
    };
    const TComando comandos[] = {
        {"bin", &rios,
         [](TComandosRegistros &c, const TUPasta &p, const TVetorPersistenteID &ids, const TVersoesLista &v, QString &) {
             return c.ExcluirSelecionados(p, ids, v);
         }},
        {"delete from the bin", &lixeira,
         [](TComandosRegistros &c, const TUPasta &p, const TVetorPersistenteID &ids, const TVersoesLista &v, QString &) {
             return c.ExcluirSelecionados(p, ids, v);
         }},
        {"restore", &lixeira,
         [](TComandosRegistros &c, const TUPasta &p, const TVetorPersistenteID &ids, const TVersoesLista &v, QString &) {
             return c.Restaurar(p, ids, v);
         }},
        {"area move", &rios,
         [&](TComandosRegistros &c, const TUPasta &p, const TVetorPersistenteID &ids, const TVersoesLista &v,
             QString &erro) { return porMensagem(c.MoverArea(p, ids, AREA_IMPORTADO, v), erro); }},
        {"merge", &novos,
         [&](TComandosRegistros &, const TUPasta &p, const TVetorPersistenteID &ids, const TVersoesLista &v,
             QString &erro) {
             TIncorporacaoRegistros incorporacao;
             incorporacao.Selecionados(t->Banco().Configuracao(), p.TipoObjeto, 2, ids, v);
             incorporacao.Trabalhador().Esperar();
             erro = incorporacao.Trabalhador().Erro();
             return erro.isEmpty();
         }},
        {"level change", &cotas,
         [&](TComandosRegistros &c, const TUPasta &p, const TVetorPersistenteID &ids, const TVersoesLista &v,
             QString &erro) { return porMensagem(c.MudarNivel(p, ids, NIVEL_CONSISTIDO, v), erro); }},
    };
    // Every row of the two tables as stored.
    const auto estado = [&] {
        QStringList linhas;
        for (const QString &sql : {QStringLiteral("SELECT RegistroID, Removido, Importado, Nome AS x FROM Rio"),
                                   QStringLiteral("SELECT RegistroID, Removido, Importado, NivelConsistencia AS x "
                                                  "FROM Cotas")}) {
            TDConsulta q(t->Banco());
            q.Abrir(sql + QStringLiteral(" ORDER BY RegistroID"));
            for (; !q.FimDeDados(); q.Proximo())
                linhas << QStringLiteral("%1 %2 %3 %4")
                              .arg(q.LerFloat(QStringLiteral("RegistroID")))
                              .arg(q.LerInteiro(QStringLiteral("Removido")))
                              .arg(q.LerInteiro(QStringLiteral("Importado")))
                              .arg(q.LerTexto(QStringLiteral("x")));
        }
        return linhas;
    };
    int codigo = 0;
    for (const TComando &c : comandos)
        for (const bool todas : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (todas ? ", every fingerprint kept" : ", one row without"));
            TDConsulta(t->Banco()).Executar(QStringLiteral("DELETE FROM Rio"));
            TDConsulta(t->Banco()).Executar(QStringLiteral("DELETE FROM Cotas"));
            TVetorPersistenteID ids;
            QString tabela = QStringLiteral("Rio");
            if (c.pasta == &cotas) {
                tabela = QStringLiteral("Cotas");
                for (double id : {3000001.0, 3000002.0}) {
                    TDConsulta(t->Banco()).Executar(
                        QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, "
                                       "ImportadoRepetido, EstacaoCodigo, NivelConsistencia) "
                                       "VALUES (?, 0, 0, 0, 0, 12345678, 1)"),
                        {id});
                    ids << id;
                }
            } else {
                ids = {NovoRio(++codigo), NovoRio(++codigo)};
                if (c.pasta == &lixeira)
                    t->Banco().CriarArmazenador(tregRio)->MarcarRemovido(ids, 1);
                if (c.pasta == &novos)
                    TDConsulta(t->Banco()).Executar(QStringLiteral("UPDATE Rio SET Importado = ?"), {AREA_NOVO});
            }
            TComandosRegistros cmd = Comandos();
            // The list reads its rows' fingerprints; one of them comes without.
            const TModeloConsulta::TLeitorVersoes leitor = cmd.LeitorVersoes(*c.pasta);
            ASSERT_TRUE(leitor);
            const double sem = todas ? 0 : ids.last();
            TModeloConsulta lista;
            lista.DefinirLeitorVersoes([leitor, sem](TDBanco &b, const TVetorPersistenteID &lidos) {
                TVersoesRegistros v = leitor(b, lidos);
                v.remove(sem);
                return v;
            });
            lista.Abrir(t->Banco(),
                        TSqlParametros{QStringLiteral("SELECT RegistroID FROM ") + tabela
                                           + QStringLiteral(" WHERE RegistroID IN (?, ?)"),
                                       {ids.at(0), ids.at(1)}},
                        0);
            ASSERT_EQ(lista.rowCount(), 2);
            const TVersoesLista versoes = lista.VersoesDaLista(ids);
            EXPECT_TRUE(versoes.Exigidas);
            ASSERT_EQ(versoes.Versoes.size(), todas ? 2 : 1);

            const QStringList antes = estado();
            mensagens.clear();
            QString erro;
            bool feito = false;
            try {
                feito = c.executar(cmd, *c.pasta, ids, versoes, erro);
            } catch (const TExcecao &e) {
                erro = e.Mensagem();
            }
            if (todas) {
                EXPECT_TRUE(feito) << erro.toStdString();
                EXPECT_NE(estado(), antes) << "the command was not done";
                continue;
            }
            EXPECT_FALSE(feito);
            EXPECT_EQ(erro, naoLida);
            EXPECT_EQ(estado(), antes) << "a command with an unchecked row wrote";
        }
}

// A list of more rows than a page keeps the fingerprints of the rows it read
// while its query is still open on the connection, page by page, the same
// the storage reads.
TEST_P(ComandosListaEquipe, AListKeepsTheFingerprintsPageByPageWhileItsQueryIsOpen)
{
    EXIGIR_BANCO(t, motivo);
    const TVetorPersistenteID ids = NovosRios(300, 1000, true);
    std::unique_ptr<TDRegistro> a = t->Banco().CriarArmazenador(tregRio);
    TComandosRegistros cmd = Comandos();
    TModeloConsulta lista;
    lista.DefinirLeitorVersoes(cmd.LeitorVersoes(rios));
    const QString sql = QStringLiteral("SELECT RegistroID, Nome FROM Rio ORDER BY RegistroID");
    lista.Abrir(t->Banco(), sql, 0, QStringLiteral("SELECT COUNT(*) FROM Rio"));
    const int pagina = lista.rowCount();
    ASSERT_GT(pagina, 0);
    ASSERT_LT(pagina, 300) << "the query is still open";
    const TVersoesRegistros primeiras = lista.Versoes(ids);
    EXPECT_EQ(primeiras.size(), pagina);
    EXPECT_EQ(primeiras, a->Versoes(ids.mid(0, pagina)));
    lista.LerTudo();
    const TVersoesRegistros todas = lista.Versoes(ids);
    EXPECT_EQ(todas.size(), 300);
    EXPECT_EQ(todas, a->Versoes(ids));
}

// A record saved in its editor after the list was read: the list's old
// fingerprint would refuse "Enviar para Permanentes" as another user's
// change; once the list takes the saved record's new state it is sent.
TEST_P(ComandosListaEquipe, ARecordSavedInItsEditorIsSentFromTheListItWasReadIn)
{
    EXIGIR_BANCO(t, motivo);
    TBRio novo;
    novo.Codigo = 7;
    novo.Nome = QStringLiteral("Rio 7");
    novo.Importado = AREA_IMPORTADO;
    std::unique_ptr<TDRegistro> a = t->Banco().CriarArmazenador(tregRio);
    const double id = a->Salvar(novo);
    TUPasta importados;
    importados.TipoPasta = tpaRegImpInventario;
    importados.TipoObjeto = tregRio;
    importados.Nome = rios.Nome;
    TComandosRegistros cmd = Comandos();
    TModeloConsulta lista;
    lista.DefinirLeitorVersoes(cmd.LeitorVersoes(importados));
    lista.Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT RegistroID, Nome FROM Rio WHERE RegistroID = ?"), {id}},
                0);
    ASSERT_EQ(lista.Versoes({id}).size(), 1);

    // The editor stores the record on the program's own connection.
    auto r = a->Carregar(id);
    static_cast<TBRio &>(*r).Nome = QStringLiteral("Editado");
    a->Salvar(*r);
    EXPECT_FALSE(cmd.MoverArea(importados, {id}, AREA_PERMANENTE, lista.Versoes({id})));
    EXPECT_EQ(Estado(id), QStringLiteral("0/1/Editado"));

    mensagens.clear();
    lista.AtualizarVersoes(t->Banco(), {id});
    EXPECT_TRUE(cmd.MoverArea(importados, {id}, AREA_PERMANENTE, lista.Versoes({id}))) << mensagens.join('\n').toStdString();
    EXPECT_EQ(Estado(id), QStringLiteral("0/0/Editado"));
}

// "Limpar Lixeira" deletes every record the bin's query held when its list
// was read, also the 2,101 past a list's page of 100; a record another user
// binned after that stays, and the warning says so.
TEST_P(ComandosListaEquipe, EmptyingTheBinDeletesEveryRecordOfItsQueryNotOnlyTheListsPage)
{
    EXIGIR_BANCO(t, motivo);
    const TVetorPersistenteID ids = NovosRios(2201, 10000, false);
    t->Banco().CriarArmazenador(tregRio)->MarcarRemovido(ids, 1);
    const double fora = NovoRio(1);  // never binned

    TUPastas pastas;
    TUPasta *pasta = Pasta(pastas, tpaRegExcInventario, tregRio);
    ASSERT_TRUE(pasta);
    TComandosRegistros cmd = Comandos();
    const TVetorPersistenteID listados = cmd.IdentificadoresLixeira(*pasta, TConsultaPasta::CriteriosConsulta(*pasta));
    EXPECT_EQ(listados.size(), 2201);
    TUPasta *permanentes = Pasta(pastas, tpaRegInventario, tregRio);
    ASSERT_TRUE(permanentes);
    EXPECT_TRUE(cmd.IdentificadoresLixeira(*permanentes, TConsultaPasta::CriteriosConsulta(*permanentes)).isEmpty());

    // Another user bins one more after the list was read.
    const double depois = NovoRio(2);
    outra->CriarArmazenador(tregRio)->MarcarRemovido({depois}, 1);
    TCaixasGravadas caixas;
    EXPECT_TRUE(cmd.LimparLixeira(*pasta, listados));
    TDConsulta q(t->Banco());
    q.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Rio WHERE Removido = ?"), {REMOVIDO_SIM});
    EXPECT_EQ(q.LerInteiro(QStringLiteral("N")), 1);
    q.Fechar();
    EXPECT_EQ(Estado(depois), QStringLiteral("1/0/Rio 2"));
    EXPECT_EQ(Estado(fora), QStringLiteral("0/0/Rio 1"));
    EXPECT_EQ(Estado(ids.first()), QString());
    EXPECT_EQ(Estado(ids.last()), QString());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.startsWith(QStringLiteral("2201 registros foram excluídos da lixeira.")))
        << caixas.chamadas[0].mensagem.toStdString();
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(QStringLiteral("1 registro da lixeira que a lista não mostrava")));
}

// A list sorted on its worker reads its first page and the fingerprints of
// its rows in one snapshot of the database: another user's change committed
// between the two (made here as the fingerprints' read starts, by a
// connection of the worker's own thread) is seen by neither, so the command
// on those rows refuses it; once the list takes the record's new state, it
// is done.
TEST_P(ComandosListaEquipe, ARowChangedBetweenASortedPageAndItsFingerprintsIsRefused)
{
    EXIGIR_BANCO(t, motivo);
    const double um = NovoRio(1), dois = NovoRio(2);
    const TVetorPersistenteID ids{um, dois};
    TComandosRegistros cmd = Comandos();
    const TModeloConsulta::TLeitorVersoes leitor = cmd.LeitorVersoes(rios);
    const TConfiguracaoBanco configuracao = t->Banco().Configuracao();
    const TSqlParametros base{QStringLiteral("SELECT RegistroID, Nome FROM Rio WHERE RegistroID IN (?, ?)"), {um, dois}};
    TModeloConsulta lista;
    lista.OrdenarEmSegundoPlano = true;
    lista.MinimoOrdenarEmSegundoPlano = 0;
    lista.Abrir(t->Banco(), base, 0);
    ASSERT_EQ(lista.rowCount(), 2);
    std::atomic_int leituras{0};
    lista.DefinirLeitorVersoes([&](TDBanco &banco, const TVetorPersistenteID &lidos) {
        if (leituras++ == 0) {
            std::unique_ptr<TDBanco> outro = TDBanco::NovaConexao(configuracao);
            std::unique_ptr<TDRegistro> a = outro->CriarArmazenador(tregRio);
            auto r = a->Carregar(dois);
            static_cast<TBRio &>(*r).Nome = QStringLiteral("Editado");
            a->Salvar(*r);
        }
        return leitor(banco, lidos);
    });
    int concluidas = 0;
    QString erro;
    QObject::connect(&lista, &TModeloConsulta::LeituraConcluida, [&](const QString &e) {
        ++concluidas;
        erro = e;
    });
    TSqlParametros ordenada = base;
    ordenada.Texto += QStringLiteral(" ORDER BY Nome DESC");
    lista.Reordenar(t->Banco(), ordenada, {});
    EXPECT_TRUE(lista.Lendo());
    EXPECT_EQ(lista.rowCount(), 0) << "the new order is not read on the model's thread";
    ASSERT_TRUE(Esperar([&] { return concluidas > 0; }));
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(leituras, 1);
    ASSERT_EQ(lista.rowCount(), 2);
    EXPECT_DOUBLE_EQ(lista.RegistroID(0), dois);
    EXPECT_EQ(lista.Texto(0, 1), QStringLiteral("Rio 2")) << "the page as it was before the change";
    const TVersoesRegistros versoes = lista.Versoes(ids);
    ASSERT_EQ(versoes.size(), 2);

    QString recusa;
    bool feito = true;
    try {
        feito = cmd.ExcluirSelecionados(rios, ids, versoes);
    } catch (const TExcecao &e) {
        feito = false;
        recusa = e.Mensagem();
    }
    EXPECT_FALSE(feito);
    EXPECT_EQ(recusa, QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto."));
    EXPECT_EQ(Estado(um), QStringLiteral("0/0/Rio 1"));
    EXPECT_EQ(Estado(dois), QStringLiteral("0/0/Editado"));

    lista.AtualizarVersoes(t->Banco(), ids);
    EXPECT_TRUE(cmd.ExcluirSelecionados(rios, ids, lista.Versoes(ids))) << mensagens.join('\n').toStdString();
    EXPECT_EQ(Estado(um), QStringLiteral("1/0/Rio 1"));
    EXPECT_EQ(Estado(dois), QStringLiteral("1/0/Editado"));
}

// A new order read on the list's worker, the count not known yet: the model's
// thread reads nothing, the first page comes first and the rows after it
// follow in the same order as the same statement read at once, ties
// included, with the count; "Parar" while the first page is read leaves no
// rows and no error; a second order asked for while one is read replaces it,
// and only its end arrives.
TEST_P(ComandosListaEquipe, ANewOrderOnTheWorkerReadsTheSameRowsStopsAndIsReplaced)
{
    EXIGIR_BANCO(t, motivo);
    NovosRios(600, 1000, false);
    const QString base = QStringLiteral("SELECT RegistroID, Codigo, Nome FROM Rio");
    const TSqlParametros contagem{QStringLiteral("SELECT COUNT(*) FROM Rio"), {}};
    const auto ordenada = [&](const QString &ordem) { return TSqlParametros{base + ordem, {}}; };
    // A sort of ties only (one area), broken by the names.
    const QString ordem = QStringLiteral(" ORDER BY Importado DESC, Nome DESC, RegistroID");
    TModeloConsulta lista;
    lista.ContarEmSegundoPlano = true;
    lista.OrdenarEmSegundoPlano = true;
    // Every new order on the worker, a counted list's too.
    lista.MinimoOrdenarEmSegundoPlano = 0;
    lista.DefinirLeitorVersoes(Comandos().LeitorVersoes(rios));
    int concluidas = 0, paginas = 0, totais = 0;
    QString erro;
    QObject::connect(&lista, &TModeloConsulta::LeituraConcluida, [&](const QString &e) {
        ++concluidas;
        erro = e;
    });
    QObject::connect(&lista, &TModeloConsulta::PrimeiraPaginaLida, [&] {
        ++paginas;
        EXPECT_EQ(lista.rowCount(), TModeloConsulta::TAMANHO_PAGINA);
        EXPECT_TRUE(lista.Lendo());
    });
    QObject::connect(&lista, &TModeloConsulta::TotalContado, [&] { ++totais; });
    // A first page's statement that runs for many seconds.
    const TModeloConsulta::TPrimeirasLinhas lenta = [](int) {
        return TSqlParametros{QStringLiteral("WITH RECURSIVE n(x) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT x + ? "
                                             "FROM n WHERE x < ?) SELECT x, x, x FROM n WHERE x < ?"),
                              {1, 1, 400000000, 0}};
    };

    // Opened, and sorted at once while its count runs.
    lista.Abrir(t->Banco(), TSqlParametros{base, {}}, 0, contagem);
    ASSERT_EQ(lista.rowCount(), TModeloConsulta::TAMANHO_PAGINA);
    lista.Reordenar(t->Banco(), ordenada(ordem), contagem);
    EXPECT_TRUE(lista.Lendo());
    EXPECT_EQ(lista.rowCount(), 0);
    ASSERT_TRUE(Esperar([&] { return concluidas == 1; }));
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(totais, 1);
    EXPECT_EQ(lista.TotalConsulta(), 600);
    EXPECT_EQ(lista.NumRegistros(), 600);
    TModeloConsulta aoMesmoTempo;
    aoMesmoTempo.Abrir(t->Banco(), ordenada(ordem), 0);
    ASSERT_EQ(lista.rowCount(), 600);
    ASSERT_EQ(aoMesmoTempo.rowCount(), 600);
    for (int i = 0; i < 600; ++i)
        ASSERT_DOUBLE_EQ(lista.RegistroID(i), aoMesmoTempo.RegistroID(i)) << "row " << i;
    TVetorPersistenteID ids;
    for (int i = 0; i < 600; ++i)
        ids << lista.RegistroID(i);
    EXPECT_EQ(lista.Versoes(ids).size(), 600);

    // "Parar" while the first page is read.
    lista.Reordenar(t->Banco(), ordenada(QStringLiteral(" ORDER BY Nome")), contagem, lenta);
    ASSERT_TRUE(lista.Lendo());
    lista.PedirParada();
    ASSERT_TRUE(Esperar([&] { return concluidas == 2; }));
    EXPECT_TRUE(erro.isEmpty()) << "a stop is no error: " << erro.toStdString();
    EXPECT_TRUE(lista.Contador().Interrompido());
    EXPECT_EQ(lista.rowCount(), 0);
    EXPECT_EQ(paginas, 1);

    // A second order while the first is read replaces it.
    lista.Reordenar(t->Banco(), ordenada(QStringLiteral(" ORDER BY Nome")), contagem, lenta);
    ASSERT_TRUE(lista.Lendo());
    lista.Reordenar(t->Banco(), ordenada(QStringLiteral(" ORDER BY RegistroID DESC")), contagem);
    ASSERT_TRUE(Esperar([&] { return concluidas == 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(concluidas, 3);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(lista.rowCount(), 600);
    EXPECT_DOUBLE_EQ(lista.RegistroID(0), *std::max_element(ids.cbegin(), ids.cend()));
}

INSTANTIATE_TEST_SUITE_P(Servidores, ComandosListaEquipe,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

// "Enviar para Permanentes" and the other area moves run on the merge's
// worker, with a connection of its own, in one transaction: a stop asked
// for after the first chunk was written leaves every row where it was; run
// to its end, every row moves.
TEST_P(ComandosListaEquipe, AnAreaMoveOnTheWorkerStoppedHalfwayLeavesEveryRowWhereItWas)
{
    EXIGIR_BANCO(t, motivo);
    TDConsulta q(t->Banco());
    TVetorPersistenteID ids;
    for (int i = 0; i < TAMANHO_LOTE_IDENTIFICADORES * 2 + 5; ++i) {
        ids << 6000000 + i;
        q.Executar(QStringLiteral("INSERT INTO Rio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido) "
                                  "VALUES (?, ?, 0, 0, 0)"),
                   {ids.last(), AREA_IMPORTADO});
    }
    const auto contar = [&](int area) {
        TDConsulta c(t->Banco());
        c.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Rio WHERE RegistroID >= ? AND Importado = ?"),
                {ids.first(), area});
        return c.LerInteiro(QStringLiteral("N"));
    };
    const TVersoesRegistros versoes = t->Banco().CriarArmazenador(tregRio)->Versoes(ids);
    ASSERT_EQ(versoes.size(), ids.size());

    TIncorporacaoRegistros movimento;
    // Told on the worker's thread as it goes: the stop is asked for once the
    // first chunk is written.
    std::atomic_int paradaEm{-1};
    std::atomic_bool parar{true};
    QObject::connect(
        &movimento.Trabalhador().Acompanhamento(), &TAcompanhamento::Progresso, &movimento.Trabalhador(),
        [&](int posicao, int) {
            if (parar && posicao >= 1 && paradaEm < 0) {
                paradaEm = posicao;
                movimento.Trabalhador().Acompanhamento().PedirParada();
            }
        },
        Qt::DirectConnection);
    movimento.MoverArea(t->Banco().Configuracao(), tregRio, QStringLiteral("Rio"), AREA_PERMANENTE, ids, versoes);
    movimento.Trabalhador().Aguardar();
    EXPECT_EQ(paradaEm, 1);
    EXPECT_TRUE(movimento.Trabalhador().Interrompido());
    EXPECT_TRUE(movimento.Trabalhador().Erro().isEmpty()) << movimento.Trabalhador().Erro().toStdString();
    EXPECT_FALSE(movimento.Concluido());
    EXPECT_EQ(contar(AREA_IMPORTADO), ids.size()) << "nothing of the stopped move is written";
    EXPECT_EQ(contar(AREA_PERMANENTE), 0);

    parar = false;
    movimento.MoverArea(t->Banco().Configuracao(), tregRio, QStringLiteral("Rio"), AREA_PERMANENTE, ids, versoes);
    movimento.Trabalhador().Aguardar();
    EXPECT_FALSE(movimento.Trabalhador().Interrompido());
    EXPECT_TRUE(movimento.Trabalhador().Erro().isEmpty()) << movimento.Trabalhador().Erro().toStdString();
    EXPECT_TRUE(movimento.Concluido());
    EXPECT_EQ(movimento.Trabalhador().Acompanhamento().Posicao(), movimento.Trabalhador().Acompanhamento().Maximo());
    EXPECT_EQ(contar(AREA_PERMANENTE), ids.size());
}

// The command waits for its worker through the environment (the progress
// window with "Parar"): "Parar" there leaves the rows where they were, says
// so and does not open the list again; let run, the move is done and said.
TEST_P(ComandosListaEquipe, TheAreaMoveCommandWaitsForItsWorkerAndAStopSaysNothingChanged)
{
    EXIGIR_BANCO(t, motivo);
    const double um = NovoRio(1), dois = NovoRio(2);
    const TVetorPersistenteID ids{um, dois};
    const TVersoesRegistros versoes = t->Banco().CriarArmazenador(tregRio)->Versoes(ids);
    for (const bool parar : {true, false}) {
        SCOPED_TRACE(parar ? "stopped" : "run to its end");
        bool rodava = false;
        QString titulo;
        TAmbienteComandosRegistros a;
        a.Mensagem = [this](const QString &m) { mensagens << m; };
        a.AguardarTrabalho = [&](TTrabalhador &trabalhador, const QString &legenda) {
            rodava = trabalhador.Rodando();
            titulo = legenda;
            if (parar)
                trabalhador.Parar();
            trabalhador.Aguardar();
        };
        TComandosRegistros cmd(t->Banco(), a);
        mensagens.clear();
        const bool feito = cmd.MoverArea(rios, ids, AREA_NOVO, versoes);
        EXPECT_TRUE(rodava);
        EXPECT_EQ(titulo, QStringLiteral("Atualizando Registros..."));
        EXPECT_EQ(feito, !parar);
        EXPECT_EQ(mensagens, QStringList({parar ? TIncorporacaoRegistros::Interrompida()
                                                : ComandosRegistros::SUCESSO_ATUALIZACAO}));
        EXPECT_EQ(Estado(um), QStringLiteral("0/%1/Rio 1").arg(parar ? AREA_PERMANENTE : AREA_NOVO));
        EXPECT_EQ(Estado(dois), QStringLiteral("0/%1/Rio 2").arg(parar ? AREA_PERMANENTE : AREA_NOVO));
    }
}

TEST(ComandosRegistrosSQL, AreaAndLevelStatementsRunBoundInChunks)
{
    using namespace ComandosRegistros;
    TVetorPersistenteID ids;
    for (int i = 0; i < TAMANHO_LOTE_IDENTIFICADORES + 3; ++i)
        ids << 1000000 + i;
    const QList<TSqlParametros> area = ComandosMoverArea(QStringLiteral("Cotas"), AREA_NOVO, ids);
    ASSERT_EQ(area.size(), 2);
    QVariantList todos;
    for (const TSqlParametros &c : area) {
        EXPECT_TRUE(c.Texto.startsWith(QStringLiteral("UPDATE Cotas SET Importado = ? WHERE (RegistroID = ?)")))
            << c.Texto.toStdString();
        EXPECT_EQ(c.Texto.count(QLatin1Char('?')), c.Parametros.size());
        EXPECT_EQ(c.Parametros.first(), QVariant(AREA_NOVO));
        todos += c.Parametros.mid(1);
    }
    ASSERT_EQ(todos.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(todos.at(i).toDouble(), ids.at(i));
    const QList<TSqlParametros> nivel = ComandosMudarNivel(QStringLiteral("Vazoes"), NIVEL_CONSISTIDO, {4});
    ASSERT_EQ(nivel.size(), 1);
    EXPECT_EQ(nivel.first().Texto, QStringLiteral("UPDATE Vazoes SET NivelConsistencia = ? WHERE (RegistroID = ?)"));
    EXPECT_EQ(nivel.first().Parametros, (QVariantList{NIVEL_CONSISTIDO, 4.0}));
    EXPECT_TRUE(ComandosMoverArea(QStringLiteral("Rio"), AREA_NOVO, {}).isEmpty());
}

// The move and its check that the rows are still out of the bin reach the
// rows by the key on a file whose statistics were never gathered (an index
// that begins with the bin flag would read the whole table per chunk).
TEST_F(ComandosRegistrosTest, AreaMoveReachesTheRowsByTheirKey)
{
    TDConsulta q(*banco);
    TVetorPersistenteID ids;
    for (int i = 0; i < TAMANHO_LOTE_IDENTIFICADORES + 5; ++i) {
        ids << 4000000 + i;
        q.Executar(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                  "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (?, 1, 0, 0, 0, ?, 1, "
                                  "?, 1)"),
                   {ids.last(), 58000000 + i, QStringLiteral("2000-01-01 00:00:00")});
    }
    QList<TComandoVerificado> comandos;
    {
        TComandosVerificadosGravados gravados;
        EXPECT_TRUE(Comandos().MoverArea(serie, ids, AREA_PERMANENTE));
        comandos = gravados.Comandos();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Importado = 0")).toInt(), ids.size());
    // Two chunks: the update and the check of each.
    EXPECT_EQ(ExigirPlanosPelaChave(banco->Conexao(), comandos, QStringLiteral("Cotas")), 4);
}

// More rows than one chunk move together; a chunk that fails leaves every
// row as it was.
TEST_F(ComandosRegistrosTest, AreaMoveOfManyRowsIsAllOrNothing)
{
    TDConsulta q(*banco);
    TVetorPersistenteID ids;
    for (int i = 0; i < TAMANHO_LOTE_IDENTIFICADORES * 2 + 5; ++i) {
        ids << 3000000 + i;
        q.Executar(QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, "
                                  "ImportadoRepetido) VALUES (?, 1, 0, 0, 0)"),
                   {ids.last()});
    }
    TUPasta estacoes;
    estacoes.TipoPasta = tpaRegImpInventario;
    estacoes.Nome = QStringLiteral("Estações");
    EXPECT_TRUE(Comandos().MoverArea(estacoes, ids, AREA_NOVO));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Estacao WHERE Importado = 2")).toInt(), ids.size());

    // The last row refuses the change: the chunks before it are undone.
    q.Executar(QStringLiteral("CREATE TRIGGER trava BEFORE UPDATE ON Estacao WHEN OLD.RegistroID = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'travada'); END")
                   .arg(qint64(ids.last())));
    mensagens.clear();
    EXPECT_FALSE(Comandos().MoverArea(estacoes, ids, AREA_PERMANENTE));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(ComandosRegistros::ERRO_ATUALIZACAO));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Estacao WHERE Importado = 2")).toInt(), ids.size());
}

TEST_F(ComandosRegistrosTest, FailedUpdateShowsTheDatabasesReasonBesideTheError)
{
    TDConsulta q(*banco);
    q.Executar(QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido) "
                              "VALUES (2000011, 1, 0, 0, 0)"));
    q.Executar(QStringLiteral("CREATE TRIGGER trava BEFORE UPDATE ON Estacao "
                              "BEGIN SELECT RAISE(ABORT, 'estacao travada pelo servidor'); END"));
    TUPasta estacoes;
    estacoes.TipoPasta = tpaRegImpInventario;
    estacoes.Nome = QStringLiteral("Estações");
    EXPECT_FALSE(Comandos().MoverArea(estacoes, {2000011}, AREA_NOVO));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(ComandosRegistros::ERRO_ATUALIZACAO + QLatin1Char('\n')))
        << mensagens[0].toStdString();
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("estacao travada pelo servidor"))) << mensagens[0].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importado FROM Estacao WHERE RegistroID = 2000011")).toInt(), 1);
}

TEST_F(ComandosRegistrosTest, LevelChange)
{
    TDConsulta q(*banco);
    for (int id : {3000001, 3000002})
        q.Executar(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                  "NivelConsistencia) VALUES (%1, 0, 0, 0, 0, 1)").arg(id));
    EXPECT_FALSE(Comandos().MudarNivel(serie, {3000001}, 0));  // cancelled choice
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(Comandos().MudarNivel(serie, {3000001}, NIVEL_CONSISTIDO));
    EXPECT_EQ(mensagens, QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
    EXPECT_EQ(Valor(QStringLiteral("SELECT NivelConsistencia FROM Cotas WHERE RegistroID = 3000001")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NivelConsistencia FROM Cotas WHERE RegistroID = 3000002")).toInt(), 1);
}

TEST_F(ComandosRegistrosTest, FillBlanksFromTheChosenImportedRecords)
{
    const double permanente = Novo(1, AREA_PERMANENTE);
    const double importado = Novo(1, AREA_IMPORTADO, QStringLiteral("do arquivo"));
    Novo(2, AREA_IMPORTADO, QStringLiteral("outro"));
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    InstalarVerificadorAcesso();
    TIncorporacaoRegistros incorporacao;
    incorporacao.Selecionados(banco->Configuracao(), tregTeste, 1, {importado});
    incorporacao.Trabalhador().Esperar();
    EXPECT_TRUE(incorporacao.Trabalhador().Erro().isEmpty()) << incorporacao.Trabalhador().Erro().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nome FROM TesteReg WHERE RegistroID = ") + FormatarFloatSQL(permanente)).toString(),
              QStringLiteral("do arquivo"));
    EXPECT_EQ(Contar(QStringLiteral("Codigo = 2 AND Importado = 0")), 0);  // not chosen: left alone
}

// The explorer's fill-blanks and replace commands run on a worker with its
// own connection: over the selected rows, or over what the query's criteria
// find there; a reader's run fails with the rights message and writes nothing.
TEST_F(ComandosRegistrosTest, ReplaceCommandsRunOnAWorkerOverTheSelectionOrTheWholeQuery)
{
    const double permanente = Novo(1, AREA_PERMANENTE, QStringLiteral("velho"));
    const double importado = Novo(1, AREA_IMPORTADO, QStringLiteral("novo"));
    Novo(2, AREA_IMPORTADO, QStringLiteral("só importado"));
    InstalarVerificadorAcesso();
    const TConfiguracaoBanco configuracao = banco->Configuracao();
    const QString nomePermanente =
        QStringLiteral("SELECT Nome FROM TesteReg WHERE RegistroID = ") + FormatarFloatSQL(permanente);
    TIncorporacaoRegistros incorporacao;
    {
        const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
        incorporacao.Selecionados(configuracao, tregTeste, 2, {importado});
        incorporacao.Trabalhador().Esperar();
        EXPECT_EQ(incorporacao.Trabalhador().Erro(), MENSAGEM_SEM_PERMISSAO);
        EXPECT_EQ(Valor(nomePermanente).toString(), QStringLiteral("velho"));
    }
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    // No row selected merges nothing (not the whole table).
    incorporacao.Selecionados(configuracao, tregTeste, 2, {});
    incorporacao.Trabalhador().Esperar();
    EXPECT_TRUE(incorporacao.Trabalhador().Erro().isEmpty()) << incorporacao.Trabalhador().Erro().toStdString();
    EXPECT_EQ(Valor(nomePermanente).toString(), QStringLiteral("velho"));
    EXPECT_EQ(Contar(QStringLiteral("Codigo = 2 AND Importado = 0")), 0);

    incorporacao.Selecionados(configuracao, tregTeste, 2, {importado});
    incorporacao.Trabalhador().Esperar();
    EXPECT_TRUE(incorporacao.Trabalhador().Erro().isEmpty()) << incorporacao.Trabalhador().Erro().toStdString();
    EXPECT_FALSE(incorporacao.Trabalhador().Interrompido());
    EXPECT_EQ(Valor(nomePermanente).toString(), QStringLiteral("novo"));
    EXPECT_EQ(Contar(QStringLiteral("Codigo = 2 AND Importado = 0")), 0);  // not selected

    // The imported area's query: both imported records, beyond any list.
    TCriteriosComando criterios = Todos();
    TBItemConsulta area;
    area.DadoID = 10020;  // Pasta
    area.Igual = QString::number(AREA_IMPORTADO);
    criterios << area;
    incorporacao.Consulta(configuracao, tregTeste, 2, criterios);
    incorporacao.Trabalhador().Esperar();
    EXPECT_TRUE(incorporacao.Trabalhador().Erro().isEmpty()) << incorporacao.Trabalhador().Erro().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("Codigo = 2 AND Importado = 0")), 1);
    EXPECT_EQ(Contar(QStringLiteral("Codigo = 1 AND Importado = 0")), 1);
}

// The merge's worker gives its connection the page cache of the command's
// speed options while it writes (a long run's), and that connection only.
TEST_F(ComandosRegistrosTest, AMergeWritesWithThePageCacheOfItsOptions)
{
    static std::atomic<int> cacheAoGravar{0};
    struct TDTesteCache : TDTeste {
        using TDTeste::TDTeste;
        void GravarRegistro(TDConsulta &q, TBRegistro &registro, bool novo) override
        {
            cacheAoGravar = m_banco.Driver()->CachePaginas();
            TDTeste::GravarRegistro(q, registro, novo);
        }
    };
    TDBanco::RegistrarArmazenador(tregTeste, [](TDBanco &b) -> std::unique_ptr<TDRegistro> {
        return std::make_unique<TDTesteCache>(b);
    });
    Novo(1, AREA_PERMANENTE, QStringLiteral("velho"));
    const double importado = Novo(1, AREA_IMPORTADO, QStringLiteral("novo"));
    const int antes = banco->Driver()->CachePaginas();
    cacheAoGravar = 0;
    TIncorporacaoRegistros incorporacao;
    incorporacao.Opcoes.CacheTrabalho = 3210;
    incorporacao.Selecionados(banco->Configuracao(), tregTeste, 2, {importado});
    incorporacao.Trabalhador().Esperar();
    EXPECT_TRUE(incorporacao.Trabalhador().Erro().isEmpty()) << incorporacao.Trabalhador().Erro().toStdString();
    EXPECT_EQ(cacheAoGravar.load(), -3210);
    EXPECT_EQ(Contar(QStringLiteral("Codigo = 1 AND Importado = 0 AND Nome = 'novo'")), 1);
    EXPECT_EQ(banco->Driver()->CachePaginas(), antes);
}

TEST_F(ComandosRegistrosTest, ReaderIsRefusedEveryWrite)
{
    const double a = Novo(1), b = Novo(2);
    Novo(1, AREA_IMPORTADO, QStringLiteral("x"));  // a merge source a reader cannot use
    TDConsulta(*banco).Executar(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, "
                                               "ImportadoRepetido, NivelConsistencia) VALUES (4000001, 0, 0, 0, 0, 1)"));
    InstalarVerificadorAcesso();
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    TCaixasGravadas caixas;
    caixas.respostas = {RESPOSTA_SIM, RESPOSTA_SIM, RESPOSTA_SIM};
    auto recusado = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const TExcecao &e) {
            return e.Mensagem() == MENSAGEM_SEM_PERMISSAO;
        }
        return false;
    };
    EXPECT_TRUE(recusado([&] { Comandos().ExcluirSelecionados(serie, {a}); }));
    EXPECT_TRUE(recusado([&] { Comandos().ExcluirConsulta(serie, Todos()); }));
    EXPECT_TRUE(recusado([&] { Comandos().Restaurar(lixeira, {b}); }));
    EXPECT_TRUE(recusado([&] { Comandos().LimparLixeira(lixeira, {b}); }));
    EXPECT_EQ(Contar(QStringLiteral("Removido = 0")), 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nome FROM TesteReg WHERE RegistroID = ") + FormatarFloatSQL(a)).toString(),
              QString());

    // The statements run by the commands themselves check too.
    caixas.chamadas.clear();
    EXPECT_FALSE(Comandos().MoverArea(serie, {4000001}, AREA_NOVO));
    EXPECT_FALSE(Comandos().MudarNivel(serie, {4000001}, NIVEL_CONSISTIDO));
    EXPECT_TRUE(mensagens.isEmpty());  // no success box
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[0].mensagem, MENSAGEM_SEM_PERMISSAO);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importado FROM Cotas WHERE RegistroID = 4000001")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NivelConsistencia FROM Cotas WHERE RegistroID = 4000001")).toInt(), 1);
}

TEST_F(ComandosRegistrosTest, UserAccountsCreatedAndEditedWithoutShowingPasswords)
{
    TCaixasGravadas caixas;
    InstalarVerificadorAcesso();
    QString senhaVista = QStringLiteral("nada");
    editarUsuario = [&](TBUsuario &u, const TGravacaoUsuario &g) {
        senhaVista = u.Senha;
        u.TipoUsuario = NIVEL_USUARIO_TECNICO;
        u.Nome = u.Empresa = QStringLiteral("Téc");
        u.Conta = QStringLiteral("tec");
        return g(u, QStringLiteral("Tec-123")).isEmpty();
    };
    EXPECT_TRUE(Comandos().NovoUsuario());
    EXPECT_TRUE(senhaVista.isEmpty());
    auto armazenador = banco->CriarArmazenadorUsuario();
    auto tec = armazenador->Autenticar(QStringLiteral("tec"), QStringLiteral("Tec-123"));
    ASSERT_TRUE(tec);
    EXPECT_EQ(tec->TipoUsuario, NIVEL_USUARIO_TECNICO);
    const QString guardada = tec->Senha;
    EXPECT_FALSE(guardada.contains(QStringLiteral("Tec-123")));

    // Editing with an empty password keeps the stored one.
    editarUsuario = [](TBUsuario &u, const TGravacaoUsuario &g) {
        u.Nome = QStringLiteral("Técnica");
        return g(u, QString()).isEmpty();
    };
    EXPECT_TRUE(Comandos().AbrirUsuario(armazenador->Carregar(tec->UsuarioID)));
    auto depois = armazenador->Autenticar(QStringLiteral("tec"), QStringLiteral("Tec-123"));
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->Nome, QStringLiteral("Técnica"));

    // Cancel stores nothing; a duplicate account comes back to the dialog as
    // the refusal's message, not stored; the dialog may try again.
    editarUsuario = [](TBUsuario &, const TGravacaoUsuario &) { return false; };
    EXPECT_FALSE(Comandos().NovoUsuario());
    QStringList recusas;
    editarUsuario = [&](TBUsuario &u, const TGravacaoUsuario &g) {
        u.TipoUsuario = NIVEL_USUARIO_LEITOR;
        u.Nome = u.Empresa = u.Conta = QStringLiteral("tec");
        recusas << g(u, QStringLiteral("x"));
        EXPECT_EQ(u.UsuarioID, 0.0);  // still a new account
        u.Conta = QStringLiteral("tec2");
        recusas << g(u, QStringLiteral("x"));
        return recusas.last().isEmpty();
    };
    EXPECT_TRUE(Comandos().NovoUsuario());
    ASSERT_EQ(recusas.size(), 2);
    EXPECT_EQ(recusas[0], EDContaUsuarioDuplicada().Mensagem());
    EXPECT_TRUE(recusas[1].isEmpty());
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt(), 3);
    caixas.chamadas.clear();

    // Deleting accounts from the users folder asks its own question.
    caixas.respostas = {RESPOSTA_SIM};
    EXPECT_TRUE(Comandos().ExcluirSelecionados(usuarios, {tec->UsuarioID}));
    EXPECT_EQ(caixas.chamadas.last().mensagem, QStringLiteral("Confirma a exclusão do(s) usuário(s) selecionado(s)?"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt(), 2);
}

TEST_F(ComandosRegistrosTest, DefaultFormFollowsTheApplicationWideDatabase)
{
    std::vector<QString> chamadas;
    TAmbienteComandosRegistros a;
    a.Mensagem = [&](const QString &t) { chamadas.push_back(t); };
    TComandosRegistros comandos(a);  // made before the database changes
    DefinirBanco(ConexaoArquivo(NovoBancoTeste(pasta, QStringLiteral("outro.db"))));
    TDConsulta(*Banco()).Executar(QStringLiteral("INSERT INTO Rio (RegistroID, Importado, Temporario, Removido, "
                                                 "ImportadoRepetido) VALUES (5000001, 1, 0, 0, 0)"));
    TUPasta rios;
    rios.TipoPasta = tpaRegImpInventario;
    rios.Nome = QStringLiteral("Rios");
    EXPECT_TRUE(comandos.MoverArea(rios, {5000001}, AREA_PERMANENTE));
    TDConsulta q(*Banco());
    q.Abrir(QStringLiteral("SELECT Importado FROM Rio WHERE RegistroID = 5000001"));
    EXPECT_EQ(q.LerInteiro(QStringLiteral("Importado")), AREA_PERMANENTE);

    DefinirBanco(std::make_unique<TDBanco>());  // refused version: nothing connected
    chamadas.clear();
    EXPECT_FALSE(comandos.MoverArea(rios, {5000001}, AREA_NOVO));
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_TRUE(chamadas[0].startsWith(ComandosRegistros::ERRO_ATUALIZACAO)) << chamadas[0].toStdString();
}

// The area moves of one command object run on one kept worker with its
// connection; a database connected again, even a new file put in the place of
// the old one, gets a connection of its own: a move never writes into a
// database the program has left.
TEST_F(ComandosRegistrosTest, AreaMovesKeepOneWorkerAndFollowADatabaseConnectedAgainInTheSamePlace)
{
    QList<TTrabalhador *> trabalhadores;
    TAmbienteComandosRegistros a;
    a.Mensagem = [](const QString &) {};
    a.AguardarTrabalho = [&](TTrabalhador &trabalhador, const QString &) {
        trabalhadores << &trabalhador;
        trabalhador.Aguardar();
    };
    TComandosRegistros comandos(a);
    TUPasta rios;
    rios.TipoPasta = tpaRegImpInventario;
    rios.Nome = QStringLiteral("Rios");
    const auto importar = [](const QVariantList &ids) {
        for (const QVariant &id : ids)
            TDConsulta(*Banco()).Executar(QStringLiteral("INSERT INTO Rio (RegistroID, Importado, Temporario, "
                                                         "Removido, ImportadoRepetido) VALUES (?, ?, 0, 0, 0)"),
                                          {id, AREA_IMPORTADO});
    };
    const auto area = [](double id) {
        TDConsulta q(*Banco());
        q.Abrir(QStringLiteral("SELECT Importado FROM Rio WHERE RegistroID = ?"), {id});
        return q.FimDeDados() ? -1 : q.LerInteiro(QStringLiteral("Importado"));
    };
    const QString arquivo = NovoBancoTeste(pasta, QStringLiteral("mesmo.db"));
    DefinirBanco(ConexaoArquivo(arquivo));
    importar({5000001, 5000002});
    EXPECT_TRUE(comandos.MoverArea(rios, {5000001}, AREA_PERMANENTE));
    EXPECT_TRUE(comandos.MoverArea(rios, {5000002}, AREA_PERMANENTE));
    EXPECT_EQ(area(5000001), AREA_PERMANENTE);
    EXPECT_EQ(area(5000002), AREA_PERMANENTE);
    ASSERT_EQ(trabalhadores.size(), 2);
    EXPECT_EQ(trabalhadores[0], trabalhadores[1]) << "both moves on the one worker";

    // Another file in the same place, connected again: the same settings.
    DefinirBanco(std::make_unique<TDBanco>());
    for (const char *sufixo : {"", "-wal", "-shm"})
        QFile::remove(arquivo + QLatin1String(sufixo));
    ASSERT_EQ(NovoBancoTeste(pasta, QStringLiteral("mesmo.db")), arquivo);
    DefinirBanco(ConexaoArquivo(arquivo));
    importar({5000001});
    EXPECT_TRUE(comandos.MoverArea(rios, {5000001}, AREA_PERMANENTE));
    EXPECT_EQ(area(5000001), AREA_PERMANENTE) << "the move wrote into the new file";
    EXPECT_EQ(area(5000002), -1);
}

TEST(ComandosRegistrosSQL, ActionsCarryTheirCaptionsAndHints)
{
    QMap<QString, TDescricaoAcao> porNome;
    for (const auto &a : ComandosRegistros::Acoes())
        porNome.insert(a.acao, a);
    for (const auto &a : TComandosBanco::Acoes())
        porNome.insert(a.acao, a);
    EXPECT_EQ(porNome.size(), ComandosRegistros::Acoes().size() + TComandosBanco::Acoes().size());  // no name twice
    EXPECT_EQ(porNome.value(QStringLiteral("acExcluirLinhas")).titulo, QStringLiteral("&Excluir Linhas Selecionadas"));
    EXPECT_TRUE(porNome.value(QStringLiteral("acSubstituirRegistros")).dica.contains(QStringLiteral("Permenentes")));
    EXPECT_EQ(porNome.value(QStringLiteral("acEnviarTemporario")).titulo, QStringLiteral("Enviar para Temporários"));
    EXPECT_EQ(porNome.value(QStringLiteral("acConectarUsuario")).atalho, QKeySequence(Qt::CTRL | Qt::Key_U));
    EXPECT_EQ(porNome.value(QStringLiteral("acOpcoes")).dica,
              QStringLiteral("Opções|Define as configurações opcionais do sistema"));
}

TEST_F(ComandosRegistrosTest, WithoutWindowsTheUserDialogIsCancelled)
{
    const TUsuarioGuardado administrador(NIVEL_USUARIO_ADMINISTRADOR);
    const int contas = Valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt();
    TComandosRegistros comandos(*banco);
    EXPECT_FALSE(comandos.NovoUsuario());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt(), contas);
}

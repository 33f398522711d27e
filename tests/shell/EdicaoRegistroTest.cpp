#include "common/CasosTeste.h"
#include "common/EventosTeste.h"
#include "common/UsuarioTeste.h"
#include "JanelasTeste.h"

#include "core/Excecoes.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "shell/Aplicacao.h"
#include "shell/logic/AvisoGravacao.h"
#include "shell/logic/EdicaoRegistro.h"
#include "shell/FormPrincipal.h"
#include "shell/FormRegistro.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The smallest record an editor can hold: one editable name. Descricao() supplies the bracketed
// part of the titles checked below, so 7 and "Paraná" show as "Bacia (7 - Paraná)", and a new
// record with no name shows as "Bacia (0 - )".
class TBaciaTeste : public TBRegistro {
public:
    QString Nome;
    TTipoRegistro TipoRegistro() const override { return tregBacia; }
    QString Descricao() const override { return QString::number(RegistroID) + " - " + Nome; }
    bool PreencherBrancos(const TBRegistro &) override { return false; }
};

// Storage in memory: identifiers from 2 on; can be told to fail, after
// scribbling on the identifier as a half-done insert would.
struct Deposito {
    // Rows by identifier. A failed save adds none, and value() on a missing key gives an empty
    // string, which the tests read as "not stored".
    QMap<double, QString> linhas;
    // A failing insert uses up a number too, so the next successful one gets the number after it.
    double proximo = 2;
    bool falhar = false;
    // Counts calls to Salvar, failed ones included, so zero proves that the storage was not even
    // reached.
    int gravacoes = 0;
};

// The factory returns a new one of these per request, so the rows and counters live in the
// Deposito it refers to, which must outlive it.
class ArmazemTeste : public TArmazemRegistro {
public:
    explicit ArmazemTeste(Deposito &d) : m_d(d) {}
    void Salvar(TBRegistro &r) override
    {
        ++m_d.gravacoes;
        auto &b = static_cast<TBaciaTeste &>(r);
        // Zero marks a record not yet stored. The number is given before the failure check, so a
        // failing insert leaves 2 on the record with no row behind it, and the editor has to undo
        // that.
        if (r.RegistroID == 0)
            r.RegistroID = m_d.proximo++;
        if (m_d.falhar)
            throw TExcecao("Falha de acesso ao banco de dados.");
        // Inserts or overwrites, so saving an existing identifier again keeps a single row.
        m_d.linhas[r.RegistroID] = b.Nome;
    }

private:
    Deposito &m_d;
};

// The window side: one text field for the name.
class VisaoTeste : public TVisaoRegistro {
public:
    // Not owned. Abrir() must set it before the editor shows its record, because MostrarRegistro()
    // goes through it.
    TEdicaoRegistro *edicao = nullptr;
    QString campo;
    bool invalido = false;
    int mostrados = 0;
    QString titulo;
    TRespostaSalvar resposta = TRespostaSalvar::Cancelar;
    QStringList perguntas;
    // What the next Novo or Abrir receives. Each is moved out when asked for, so a second request
    // without refilling gets null, as if the user had given up.
    std::unique_ptr<TBRegistro> proximoCriado, proximoSelecionado;

    bool LerRegistro(TBRegistro &r) override
    {
        // Refuses before touching the record, so invalid input leaves the name it was given
        // unchanged.
        if (invalido)
            return false;
        static_cast<TBaciaTeste &>(r).Nome = campo;
        return true;
    }
    void MostrarRegistro(const TBRegistro &r) override
    {
        ++mostrados;
        campo = static_cast<const TBaciaTeste &>(r).Nome;
        edicao->DefinirSalvo(false);  // the control's change event fires while filling
    }
    std::unique_ptr<TBRegistro> CriarRegistro() override { return std::move(proximoCriado); }
    std::unique_ptr<TBRegistro> SelecionarRegistro() override { return std::move(proximoSelecionado); }
    // A window may put its own rules in these two; this one hands both back to the editor's base
    // versions, so the tests see the default behaviour.
    bool PodeSalvar() override { return edicao->PodeSalvarBase(); }
    bool Armazenar() override { return edicao->ArmazenarBase(); }
    void DefinirTitulo(const QString &t) override { titulo = t; }
    TRespostaSalvar PerguntarSalvar(const QString &t, const QString &m) override
    {
        perguntas.append(t + "|" + m);
        return resposta;
    }
    void AvisarSalvamento(bool salvo) override { avisos.append(salvo); }
    // Counts the call and then runs the inherited command, so a "Sim" answer really stores the
    // record and can also be told apart from a direct save.
    bool SalvarComoComando(TEdicaoRegistro &e) override
    {
        ++salvosComoComando;
        return TVisaoRegistro::SalvarComoComando(e);
    }
    int salvosComoComando = 0;  // the window's Save command run by a question's "Sim"
    // Stands for typing: the text changes and the altered flag is raised, but the record keeps its
    // old name until LerRegistro() copies the field on a save.
    void Editar(const QString &texto)
    {
        campo = texto;
        edicao->DefinirSalvo(false);
    }
    QList<bool> avisos;  // what each save told the window
};

// Identifier 0 builds a new record; any other builds one marked as belonging to the permanent
// area, as if read from storage. No row is added to the Deposito, so linhas stays empty until
// something is saved.
std::unique_ptr<TBaciaTeste> Bacia(double id, const QString &nome)
{
    auto b = std::make_unique<TBaciaTeste>();
    b->RegistroID = id;
    b->Nome = nome;
    if (id != 0)
        b->Importado = AREA_PERMANENTE;
    return b;
}

// Gives each test a fresh storage, a fresh view and a user who may save.
class Edicao : public ::testing::Test {
protected:
    // Technician is the starting level. A test that needs another one declares a further guard in
    // its own scope.
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        // The lambda keeps a pointer to this fixture, so it must not remain installed once the
        // test ends.
        DefinirFabricaArmazem([this](TTipoRegistro) { return std::make_unique<ArmazemTeste>(deposito); });
    }
    void TearDown() override
    {
        // Drops the lambda before the fixture is destroyed; a later save would otherwise reach a
        // dead Deposito.
        DefinirFabricaArmazem({});
    }
    // Builds an editor and shows its record. The view is linked between construction and
    // Mostrar(), since showing calls back into the editor. There is one view per test, so after a
    // second Abrir() the view's edits go to the newer editor.
    std::unique_ptr<TEdicaoRegistro> Abrir(std::unique_ptr<TBRegistro> r)
    {
        auto e = std::make_unique<TEdicaoRegistro>(std::move(r), visao);
        visao.edicao = e.get();
        e->Configurar();
        e->Mostrar();
        return e;
    }
    // The cast holds because the records in these tests are TBaciaTeste. Call it again after Novo
    // or Abrir rather than keeping the reference, as the editor then holds another record.
    TBaciaTeste &Atual(TEdicaoRegistro &e) { return static_cast<TBaciaTeste &>(*e.Registro()); }

    Deposito deposito;
    VisaoTeste visao;
};

// The message box the next command shows is accepted as it shows, its text
// kept in *texto when given.
void AceitarProximaCaixa(QString *texto = nullptr)
{
    // A zero timer fires when events are next processed, which for a modal box is inside its own
    // loop. Arm it before the command, because the command does not return while the box is open.
    // If no message box is active by then, nothing is accepted and the text is left as it was.
    QTimer::singleShot(0, [texto] {
        if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (texto)
                *texto = m->text();
            m->accept();
        }
    });
}

}  // namespace

TEST_F(Edicao, FillingTheControlsIsNotAnEdit)
{
    // MostrarRegistro() raises the altered flag while filling, just as real controls do, so
    // Salvo() being true here shows that the editor discards that change.
    auto e = Abrir(Bacia(7, "Paraná"));
    EXPECT_EQ(visao.mostrados, 1);
    EXPECT_EQ(visao.campo, "Paraná");
    EXPECT_TRUE(e->Salvo());
    EXPECT_EQ(visao.titulo, "Bacia (7 - Paraná)");
    e->Mostrar();  // later shows do not refill
    EXPECT_EQ(visao.mostrados, 1);
    visao.Editar("Paraná 2");
    EXPECT_FALSE(e->Salvo());
}

TEST_F(Edicao, SavingANewRecordGivesItAnIdentifierAndCaption)
{
    auto e = Abrir(Bacia(0, ""));
    visao.Editar("Amazonas");
    ASSERT_TRUE(e->SalvarRegistro());
    // The first number the storage gives is 2. The title below is rebuilt from the record after
    // the save, not from the caption it had when opened.
    EXPECT_EQ(Atual(*e).RegistroID, 2);
    EXPECT_EQ(deposito.linhas.value(2), "Amazonas");
    EXPECT_TRUE(e->Salvo());
    EXPECT_EQ(visao.titulo, "Bacia (2 - Amazonas)");
}

// Each stored save is announced with the record's kind and identifier (the
// explorer's list takes the record's new fingerprint); a refused or failed
// one is not.
TEST_F(Edicao, AStoredSaveIsAnnouncedAndARefusedOneIsNot)
{
    // The spy has to exist before the save, as it records only signals emitted after its creation.
    QSignalSpy gravados(&TAvisoGravacao::Instancia(), &TAvisoGravacao::RegistrosGravados);
    auto e = Abrir(Bacia(5, "Doce"));
    visao.Editar("Doce 2");
    ASSERT_TRUE(e->SalvarRegistro());
    ASSERT_EQ(gravados.size(), 1);
    EXPECT_EQ(gravados[0][0].toInt(), tregBacia);
    EXPECT_EQ(gravados[0][1].value<TVetorPersistenteID>(), TVetorPersistenteID{5});
    visao.Editar("Doce 3");
    deposito.falhar = true;
    // The two ways a save can fail to store: an exception from the storage here, and false for
    // invalid data below. The count must stay at the one announcement from the first save.
    EXPECT_THROW(e->SalvarRegistro(), TExcecao);
    visao.invalido = true;
    deposito.falhar = false;
    EXPECT_FALSE(e->SalvarRegistro());
    EXPECT_EQ(gravados.size(), 1);
}

TEST_F(Edicao, InvalidDataStoresNothingAndKeepsTheWindowChanged)
{
    auto e = Abrir(Bacia(5, "Doce"));
    visao.Editar("x");
    visao.invalido = true;
    EXPECT_FALSE(e->SalvarRegistro());
    // The view refused in LerRegistro(), so the storage was not called at all.
    EXPECT_EQ(deposito.gravacoes, 0);
    EXPECT_FALSE(e->Salvo());
}

// A failed store must not leave the window's record looking stored.
TEST_F(Edicao, FailedStoreOfANewRecordKeepsItNew)
{
    auto e = Abrir(Bacia(0, ""));
    visao.Editar("Tocantins");
    deposito.falhar = true;
    EXPECT_THROW(e->SalvarRegistro(), TExcecao);
    // The storage had already written 2 on the record it was given before throwing. Had that
    // stayed, the next save would count as an update of a row that does not exist.
    EXPECT_EQ(Atual(*e).RegistroID, 0);
    EXPECT_FALSE(e->Salvo());
    EXPECT_EQ(visao.titulo, "Bacia (0 - )");

    deposito.falhar = false;  // a later save inserts it as new
    ASSERT_TRUE(e->SalvarRegistro());
    // One row, from the second attempt. It gets identifier 3, because the failed insert used up 2.
    EXPECT_EQ(deposito.linhas.size(), 1);
}

// Whatever refuses a save (the user's level, invalid data, the storage),
// the window keeps its title and altered flag and is told the record is not
// saved; a save that stores tells it so.
TEST_F(Edicao, EveryRefusedSaveTellsTheWindowTheRecordIsNotSaved)
{
    enum class Recusa { Nenhuma, Leitor, Invalido, Armazem };
    for (const Recusa recusa : {Recusa::Nenhuma, Recusa::Leitor, Recusa::Invalido, Recusa::Armazem}) {
        SCOPED_TRACE(int(recusa));
        visao.avisos.clear();
        // Lives for one turn of the loop, so the reader level does not carry over to the next
        // case.
        const TUsuarioGuardado usuarioDoCaso(recusa == Recusa::Leitor ? NIVEL_USUARIO_LEITOR : NIVEL_USUARIO_TECNICO);
        visao.invalido = recusa == Recusa::Invalido;
        deposito.falhar = recusa == Recusa::Armazem;
        auto e = Abrir(Bacia(9, "Parnaíba"));
        visao.Editar("Parnaíba alterada");
        bool salvou = false;
        // Only the storage failure arrives as an exception; the user's level and invalid data make
        // the save return false.
        if (recusa == Recusa::Armazem)
            EXPECT_THROW(e->SalvarRegistro(), TExcecao);
        else
            salvou = e->SalvarRegistro();
        EXPECT_EQ(salvou, recusa == Recusa::Nenhuma);
        // Comparing the whole list also checks that the window is told exactly once per save, even
        // when the save ends in an exception.
        EXPECT_EQ(visao.avisos, QList<bool>{salvou});
        EXPECT_EQ(e->Salvo(), salvou);
        // The title follows the record last stored, so a refused save still shows "Parnaíba"
        // although the field holds the altered name.
        EXPECT_EQ(visao.titulo, salvou ? "Bacia (9 - Parnaíba alterada)" : "Bacia (9 - Parnaíba)");
    }
    EXPECT_EQ(TEdicaoRegistro::MensagemNaoSalvo(), "Registro não salvo.");
}

TEST_F(Edicao, SaveAsCopyStoresASecondRecord)
{
    deposito.linhas[40] = "São Francisco";
    // Keeps the number given to the copy clear of the seeded row 40.
    deposito.proximo = 41;
    auto e = Abrir(Bacia(40, "São Francisco"));
    visao.Editar("São Francisco (cópia)");
    ASSERT_TRUE(e->SalvarComoCopia());
    // The storage numbers only records whose identifier is 0, so reaching 41 shows that the copy
    // went in as new instead of overwriting row 40.
    EXPECT_EQ(Atual(*e).RegistroID, 41);
    EXPECT_EQ(deposito.linhas.value(40), "São Francisco");
    EXPECT_EQ(deposito.linhas.value(41), "São Francisco (cópia)");
    EXPECT_EQ(visao.titulo, "Bacia (41 - São Francisco (cópia))");
}

TEST_F(Edicao, FailedCopyGoesBackToTheOriginalIdentifier)
{
    // Saving a copy gives up identifier 40 for a while. Both ways out, the exception and the false
    // result, must bring it back; otherwise the next plain save would create a second record
    // instead of updating the original.
    auto e = Abrir(Bacia(40, "Uruguai"));
    deposito.falhar = true;
    EXPECT_THROW(e->SalvarComoCopia(), TExcecao);
    EXPECT_EQ(Atual(*e).RegistroID, 40);

    deposito.falhar = false;
    visao.invalido = true;
    EXPECT_FALSE(e->SalvarComoCopia());
    EXPECT_EQ(Atual(*e).RegistroID, 40);
}

TEST_F(Edicao, NoStorageForTheKindIsAnError)
{
    // A factory that is installed but has nothing for this kind, unlike the empty factory of the
    // next test. The save must end in an exception, not a quiet false, and the record stays new.
    DefinirFabricaArmazem([](TTipoRegistro) { return nullptr; });
    auto e = Abrir(Bacia(0, ""));
    EXPECT_THROW(e->SalvarRegistro(), EUExcecao);
    EXPECT_EQ(Atual(*e).RegistroID, 0);
}

TEST_F(Edicao, UnconnectedApplicationDatabaseStoresNothing)
{
    DefinirFabricaArmazem({});  // the storage classes of the application-wide database
    DefinirBanco(std::make_unique<TDBanco>());
    auto e = Abrir(Bacia(0, ""));
    visao.Editar("Sem banco");
    EXPECT_THROW(e->SalvarRegistro(), TExcecao);
    EXPECT_EQ(Atual(*e).RegistroID, 0);
    EXPECT_FALSE(e->Salvo());
}

TEST_F(Edicao, NewAndOpenOverAnUnchangedRecordReplaceItWithoutAsking)
{
    auto e = Abrir(Bacia(3, "Velho"));
    EXPECT_FALSE(e->NovoRegistro());  // nothing created: nothing changes
    EXPECT_EQ(Atual(*e).RegistroID, 3);

    // Now the view has a record to hand over. The replacement also refills the field and counts as
    // unaltered, though filling raises the flag.
    visao.proximoCriado = Bacia(0, "");
    EXPECT_TRUE(e->NovoRegistro());
    EXPECT_EQ(Atual(*e).RegistroID, 0);
    EXPECT_TRUE(e->Salvo());
    EXPECT_EQ(visao.campo, "");

    // Nothing is prepared for selection yet, which acts like a cancelled search: the result is
    // false and the current record stays.
    EXPECT_FALSE(e->AbrirRegistro());
    visao.proximoSelecionado = Bacia(9, "Aberto");
    EXPECT_TRUE(e->AbrirRegistro());
    EXPECT_EQ(visao.titulo, "Bacia (9 - Aberto)");
    EXPECT_TRUE(e->Salvo());
    EXPECT_TRUE(visao.perguntas.isEmpty());
}

// "Novo" and "Abrir" over a record the user typed into and did not save ask
// first, through the one question: Cancel keeps the typed values, No drops
// them, Yes saves (through the window's Save command) and then goes on, and a
// save that fails keeps the editor as it was.
TEST_F(Edicao, NewOrOpenOverAnAlteredRecordAsksToSaveFirst)
{
    const QString pergunta = QStringLiteral(
        "Salvar|Os dados do registro de Bacia foram alterados. Deseja salvar as alterações?");
    enum class Comando { Novo, Abrir };
    // One row per command, answer and save outcome. An empty nomeGravado means that row 3 was not
    // written, as the record opened in each case is not in the storage beforehand.
    struct Caso {
        Comando comando;
        TRespostaSalvar resposta;
        bool falhar;       // the save of Yes fails
        bool trocou;
        QString nomeGravado;  // what row 3 holds afterwards
    } casos[] = {
        {Comando::Novo, TRespostaSalvar::Cancelar, false, false, ""},
        {Comando::Novo, TRespostaSalvar::Nao, false, true, ""},
        {Comando::Novo, TRespostaSalvar::Sim, false, true, "mudado"},
        {Comando::Novo, TRespostaSalvar::Sim, true, false, ""},
        {Comando::Abrir, TRespostaSalvar::Cancelar, false, false, ""},
        {Comando::Abrir, TRespostaSalvar::Nao, false, true, ""},
        {Comando::Abrir, TRespostaSalvar::Sim, false, true, "mudado"},
        {Comando::Abrir, TRespostaSalvar::Sim, true, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        // Rows and the failure switch from the previous case would otherwise decide this one.
        deposito = Deposito();
        visao.perguntas.clear();
        visao.salvosComoComando = 0;
        auto e = Abrir(Bacia(3, "Velho"));
        visao.Editar("mudado");
        visao.resposta = c.resposta;
        deposito.falhar = c.falhar;
        // Both sources are filled whichever command runs, so a command that stays on record 3 does
        // so because of the answer and not for lack of a replacement.
        visao.proximoCriado = Bacia(0, "");
        visao.proximoSelecionado = Bacia(9, "Aberto");
        bool trocou = false;
        // After "Sim" a failing storage throws out of the command; here that counts as not having
        // replaced the record.
        try {
            trocou = c.comando == Comando::Novo ? e->NovoRegistro() : e->AbrirRegistro();
        } catch (const TExcecao &) {
            trocou = false;
        }
        EXPECT_EQ(trocou, c.trocou);
        ASSERT_EQ(visao.perguntas.size(), 1);
        EXPECT_EQ(visao.perguntas[0], pergunta);
        EXPECT_EQ(visao.salvosComoComando, c.resposta == TRespostaSalvar::Sim ? 1 : 0);
        EXPECT_EQ(deposito.linhas.value(3), c.nomeGravado);
        // Record 3 if nothing was replaced, 0 after Novo and 9 after Abrir. The field and title
        // checks below follow the same three outcomes.
        EXPECT_EQ(Atual(*e).RegistroID, !c.trocou ? 3 : c.comando == Comando::Novo ? 0 : 9);
        EXPECT_EQ(e->Salvo(), c.trocou);
        EXPECT_EQ(visao.campo, !c.trocou ? "mudado" : c.comando == Comando::Novo ? "" : "Aberto");
        // Without a replacement the title keeps "Velho" while the field shows "mudado", since
        // typing does not reach the record.
        EXPECT_EQ(visao.titulo, !c.trocou                      ? "Bacia (3 - Velho)"
                                : c.comando == Comando::Novo ? "Bacia (0 - )"
                                                             : "Bacia (9 - Aberto)");
    }
    // Nothing altered: no question.
    visao.perguntas.clear();
    auto e = Abrir(Bacia(3, "Velho"));
    EXPECT_TRUE(e->Substituir(Bacia(4, "Outro")));
    EXPECT_TRUE(visao.perguntas.isEmpty());
    EXPECT_FALSE(e->Substituir(nullptr));
    // Altered, but the window creates no record: nothing to ask about.
    visao.Editar("mudado");
    // The table's last case ran Abrir and left its prepared new record behind; without this the
    // view would still have one to give.
    visao.proximoCriado = nullptr;
    EXPECT_FALSE(e->NovoRegistro());
    EXPECT_TRUE(visao.perguntas.isEmpty());
    EXPECT_FALSE(e->Salvo());
}

TEST_F(Edicao, CommandsByUserLevelAndRecordState)
{
    // Temporary and removed records block saving only: the technician can still start or open
    // another record from them. A reader can only open, and with no user level nothing is allowed.
    struct Caso {
        int nivel, temporario, removido;
        bool novo, abrir, salvar;
    };
    const Caso casos[] = {
        {NIVEL_USUARIO_NENHUM, 0, 0, false, false, false},
        {NIVEL_USUARIO_LEITOR, 0, 0, false, true, false},
        {NIVEL_USUARIO_TECNICO, 0, 0, true, true, true},
        {NIVEL_USUARIO_ADMINISTRADOR, 0, 0, true, true, true},
        {NIVEL_USUARIO_TECNICO, 1, 0, true, true, false},
        {NIVEL_USUARIO_TECNICO, 0, 1, true, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TUsuarioGuardado usuarioDoCaso(c.nivel);
        auto r = Bacia(1, "b");
        r->Temporario = c.temporario;
        r->Removido = c.removido;
        auto e = Abrir(std::move(r));
        const TComandosRegistro k = e->Comandos();
        EXPECT_EQ(k.novo, c.novo) << c.nivel;
        EXPECT_EQ(k.abrir, c.abrir) << c.nivel;
        EXPECT_EQ(k.salvar, c.salvar) << c.nivel << c.temporario << c.removido;
        // Saving as a copy follows the same permission as saving, so the table has no separate
        // column for it.
        EXPECT_EQ(k.salvarComoCopia, c.salvar);
    }
}

TEST_F(Edicao, CloseQuestion)
{
    // The last row is the delicate one: "Sim" runs the Save command, the data is refused, nothing
    // is stored and the window must stay open with what was typed.
    struct Caso {
        TRespostaSalvar resposta;
        bool invalido;
        bool fecha;
        int gravacoes;
    };
    const Caso casos[] = {
        {TRespostaSalvar::Cancelar, false, false, 0},
        {TRespostaSalvar::Nao, false, true, 0},
        {TRespostaSalvar::Sim, false, true, 1},
        {TRespostaSalvar::Sim, true, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        deposito = Deposito();
        visao.perguntas.clear();
        // The previous case may have left the view refusing its data.
        visao.invalido = false;
        auto e = Abrir(Bacia(8, "Bacia"));
        EXPECT_TRUE(e->PodeFechar());  // unchanged: no question
        EXPECT_TRUE(visao.perguntas.isEmpty());
        visao.Editar("outra");
        visao.invalido = c.invalido;
        visao.resposta = c.resposta;
        visao.salvosComoComando = 0;
        // The second call on the same editor, now altered. It asks once and its result says
        // whether the window may go; with "Nao" it may, with no write.
        EXPECT_EQ(e->PodeFechar(), c.fecha);
        EXPECT_EQ(deposito.gravacoes, c.gravacoes);
        EXPECT_EQ(visao.salvosComoComando, c.resposta == TRespostaSalvar::Sim ? 1 : 0);
        ASSERT_EQ(visao.perguntas.size(), 1);
        // Ends in "antes de fechar", unlike the question asked by Novo and Abrir, so the two texts
        // are checked separately.
        EXPECT_EQ(visao.perguntas[0], "Salvar|Os dados do registro de Bacia foram alterados. "
                                      "Deseja salvar as alterações antes de fechar?");
    }
}

TEST_F(Edicao, CommandsRefuseWhoMayNotUseThem)
{
    // The three guards in this test are alive together, and the one built last sets the current
    // level. They end in reverse order when the test does.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    auto e = Abrir(Bacia(4, "Leitura"));
    visao.Editar("mudado");
    EXPECT_FALSE(e->SalvarRegistro());
    EXPECT_FALSE(e->SalvarComoCopia());
    EXPECT_EQ(Atual(*e).RegistroID, 4);
    // A replacement is ready, so keeping record 4 comes from the reader's level and not from an
    // empty view.
    visao.proximoCriado = Bacia(0, "");
    e->NovoRegistro();
    EXPECT_EQ(Atual(*e).RegistroID, 4);

    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    auto r = Bacia(6, "Temporário");
    r->Temporario = 1;
    // From here the view belongs to this second editor, so the edit below alters the temporary
    // record.
    auto t = Abrir(std::move(r));
    visao.Editar("x");
    EXPECT_FALSE(t->SalvarRegistro());

    const TUsuarioGuardado semUsuario(NIVEL_USUARIO_NENHUM);
    visao.proximoSelecionado = Bacia(9, "");
    EXPECT_FALSE(t->AbrirRegistro());
    // Covers the whole test: none of the refused commands got as far as the storage.
    EXPECT_EQ(deposito.gravacoes, 0);
}

TEST_F(Edicao, ChangedRecordThatCannotBeSavedClosesWithoutAQuestion)
{
    auto r = Bacia(8, "Na lixeira");
    // A removed record cannot be saved, so a question offering to save could not be honoured. The
    // editor lets the window close and the typed text is lost.
    r->Removido = REMOVIDO_SIM;
    auto e = Abrir(std::move(r));
    visao.Editar("x");
    EXPECT_TRUE(e->PodeFechar());
    EXPECT_TRUE(visao.perguntas.isEmpty());
}

// ---- The editor window in the main window ------------------------------------------

namespace {

// A real editor window with a single text box. It overrides the question, which would otherwise
// wait for a user, and counts the saves, while the remaining behaviour comes from TFormRegistro.
class EditorTeste : public TFormRegistro {
public:
    explicit EditorTeste(std::unique_ptr<TBRegistro> r) : TFormRegistro(std::move(r))
    {
        nome = new QLineEdit(Campos());
        auto *l = new QVBoxLayout(Campos());
        l->addWidget(nome);
        // textChanged also fires for setText(), so filling the box in MostrarRegistro() raises the
        // altered flag just as typing does. The window has to clear it after the fill.
        connect(nome, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    }
    QLineEdit *nome;
    TRespostaSalvar resposta = TRespostaSalvar::Cancelar;

    bool LerRegistro(TBRegistro &r) override
    {
        static_cast<TBaciaTeste &>(r).Nome = nome->text();
        return true;
    }
    void MostrarRegistro(const TBRegistro &r) override { nome->setText(static_cast<const TBaciaTeste &>(r).Nome); }
    std::unique_ptr<TBRegistro> CriarRegistro() override { return std::make_unique<TBaciaTeste>(); }
    std::unique_ptr<TBRegistro> SelecionarRegistro() override { return nullptr; }
    std::unique_ptr<TRepDados> CriarRelatorio() override { return nullptr; }
    QString TextoDados() override { return "Bacia"; }
    TRespostaSalvar PerguntarSalvar(const QString &, const QString &m) override
    {
        perguntas << m;
        return resposta;
    }
    bool SalvarRegistro() override
    {
        // Counts and then performs the real save, so a "Sim" answer that bypassed the window's own
        // Save command would show up as a missing run.
        ++salvamentos;
        return TFormRegistro::SalvarRegistro();
    }
    QStringList perguntas;
    int salvamentos = 0;  // runs of the window's Save command
};

}  // namespace

TEST_F(Edicao, ShutdownWithTwoChangedEditorsOneSavedOneCancelled)
{
    auto app = std::make_unique<TUAplicacao>();
    // Windows may be deleted while closing, so guarded pointers are used: isNull() then tells a
    // closed window from one that stayed.
    QPointer<TFormPrincipal> principal = app->CriarFormPrincipal();
    auto *explorador = new TExploradorTeste;
    principal->AdicionarFilho(explorador);
    QPointer<EditorTeste> sim = new EditorTeste(Bacia(0, ""));
    QPointer<EditorTeste> cancela = new EditorTeste(Bacia(12, "Guaíba"));
    principal->AdicionarFilho(sim);
    principal->AdicionarFilho(cancela);
    Processar();
    EXPECT_TRUE(sim->Salvo());  // first show filled the fields without marking them
    EXPECT_EQ(cancela->nome->text(), "Guaíba");
    EXPECT_EQ(cancela->windowTitle(), "Bacia (12 - Guaíba)");
    sim->nome->setText("Nova");
    cancela->nome->setText("Guaíba alterada");
    sim->resposta = TRespostaSalvar::Sim;
    cancela->resposta = TRespostaSalvar::Cancelar;

    // Each altered editor gives its own answer. The first stores its record and closes; the second
    // cancels, which must also stop the main window from closing.
    principal->close();
    Processar();
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(sim.isNull());
    // The new record took identifier 2. Its save stands even though the shutdown was then called
    // off.
    EXPECT_EQ(deposito.linhas.value(2), "Nova");
    ASSERT_FALSE(cancela.isNull());
    // The explorer and the cancelled editor.
    EXPECT_EQ(principal->Filhos().size(), 2);

    // The main window survived the close, so it is deleted by hand, before the application object
    // goes at the end of the scope.
    delete principal.data();
    Processar();
}

// The close question brings the editor to the front without taking the
// maximized windows out of their state.
TEST_F(Edicao, TheCloseQuestionKeepsMaximizedWindowsMaximized)
{
    auto app = std::make_unique<TUAplicacao>();
    // Declared after the application object, so it is destroyed before it.
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed twice.
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    principal->resize(1000, 700);
    auto *explorador = new TExploradorTeste;
    principal->AdicionarFilho(explorador);
    QPointer<EditorTeste> ed = new EditorTeste(Bacia(0, ""));
    principal->AdicionarFilho(ed);
    Processar();
    explorador->Subjanela()->showMaximized();
    ed->Subjanela()->showMaximized();
    Processar();
    ed->nome->setText("Alterada");
    ed->resposta = TRespostaSalvar::Nao;
    // Runs the full close path, question included. "Nao" lets the editor go without storing.
    ed->Fechar();
    Processar();
    EXPECT_TRUE(ed.isNull());
    EXPECT_TRUE(explorador->Subjanela()->isMaximized());
    // Checks the real size too: in a main window 1000 wide, a subwindow that had dropped back to
    // its normal size could still report the maximized state.
    EXPECT_GT(explorador->Subjanela()->width(), 600);
}

TEST_F(Edicao, EditorWindowCommandsAndFailedSaveBox)
{
    auto app = std::make_unique<TUAplicacao>();
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *ed = new EditorTeste(Bacia(0, ""));
    principal->AdicionarFilho(ed);
    Processar();
    EXPECT_TRUE(ed->BotaoVisivel("tbSalvar"));
    EXPECT_TRUE(ed->BotaoVisivel("tbBarraFerramentasDiv3"));
    EXPECT_EQ(ed->acCopiarTexto->text(), "C&opiar Registro");
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    // The actions are refreshed by this call after each change of level, before their state is
    // read.
    ed->AtualizarComandos();
    EXPECT_FALSE(ed->acNovo->isEnabled());
    EXPECT_TRUE(ed->acAbrir->isEnabled());
    EXPECT_FALSE(ed->acSalvar->isEnabled());
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    ed->AtualizarComandos();
    EXPECT_TRUE(ed->acSalvar->isEnabled());
    EXPECT_TRUE(ed->acSalvarComoCopia->isEnabled());

    // A storage failure ends the command in an error box; the window stays changed.
    ed->nome->setText("Falha");
    deposito.falhar = true;
    QString caixa;
    // Armed first, because trigger() does not return until the box is closed.
    AceitarProximaCaixa(&caixa);
    ed->acSalvar->trigger();
    EXPECT_EQ(caixa, "Falha de acesso ao banco de dados.");
    EXPECT_FALSE(ed->Salvo());
    // The identifier given by the failed insert must not stay on the window's record.
    EXPECT_EQ(ed->Registro()->RegistroID, 0);
    // The window says the record was not stored, and keeps its title.
    EXPECT_EQ(principal->PainelStatus(0), "Registro não salvo.");
    EXPECT_EQ(ed->windowTitle(), "Bacia (0 - )");
    // Once stored, the line goes.
    deposito.falhar = false;
    ed->acSalvar->trigger();
    EXPECT_TRUE(ed->Salvo());
    // A stored save clears the line that the failed one left in panel 0.
    EXPECT_EQ(principal->PainelStatus(0), "");
    EXPECT_EQ(ed->windowTitle(), "Bacia (3 - Falha)");  // the failed insert used identifier 2
}

// Ctrl+N in an editor whose new record was typed into asks first: Cancel
// keeps the typed text and the focus in its box; Yes stores the record through
// the window's Save command and starts a new one, its first box focused; a
// save that fails ends in its error box with the editor as it was.
TEST_F(Edicao, CtrlNOverTypedValuesAsksAndYesSavesThroughTheWindowsSave)
{
    auto app = std::make_unique<TUAplicacao>();
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    principal->show();
    // Focus is only given within the active window, and the key events below go to whichever
    // widget has it.
    QApplication::setActiveWindow(principal.get());
    QPointer<EditorTeste> ed = new EditorTeste(Bacia(0, ""));
    principal->AdicionarFilho(ed);
    Processar();
    ASSERT_EQ(QApplication::focusWidget(), ed->nome);
    // Looks up the focused widget at each press, so the shortcut is sent from where the user would
    // be typing at that moment.
    const auto ctrlN = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier); };

    QTest::keyClicks(ed->nome, "Sete");
    ed->resposta = TRespostaSalvar::Cancelar;
    ctrlN();
    ASSERT_EQ(ed->perguntas.size(), 1);
    EXPECT_EQ(ed->perguntas[0], "Os dados do registro de Bacia foram alterados. Deseja salvar as alterações?");
    EXPECT_EQ(ed->nome->text(), "Sete");
    EXPECT_FALSE(ed->Salvo());
    EXPECT_EQ(QApplication::focusWidget(), ed->nome);
    EXPECT_TRUE(deposito.linhas.isEmpty());
    EXPECT_EQ(ed->salvamentos, 0);

    ed->resposta = TRespostaSalvar::Sim;
    ctrlN();
    EXPECT_EQ(ed->perguntas.size(), 2);
    EXPECT_EQ(ed->salvamentos, 1);
    // "Sete" was stored as record 2, while the editor has already moved on to a new record with
    // identifier 0 and an empty box.
    EXPECT_EQ(deposito.linhas.value(2), "Sete");
    EXPECT_EQ(ed->Registro()->RegistroID, 0);
    EXPECT_EQ(ed->nome->text(), "");
    EXPECT_TRUE(ed->Salvo());
    EXPECT_EQ(ed->windowTitle(), "Bacia (0 - )");
    EXPECT_EQ(QApplication::focusWidget(), ed->nome);

    QTest::keyClicks(ed->nome, "Oito");
    deposito.falhar = true;
    QString caixa;
    // The answer is still "Sim", so this Ctrl+N tries to save, fails and opens the error box that
    // is accepted here.
    AceitarProximaCaixa(&caixa);
    ctrlN();
    EXPECT_EQ(caixa, "Falha de acesso ao banco de dados.");
    EXPECT_EQ(ed->nome->text(), "Oito");
    EXPECT_FALSE(ed->Salvo());
    EXPECT_EQ(ed->Registro()->RegistroID, 0);
    EXPECT_EQ(ed->windowTitle(), "Bacia (0 - )");
    // Only "Sete" is stored; "Oito" remains in the box alone.
    EXPECT_EQ(deposito.linhas.size(), 1);
    deposito.falhar = false;
    // Leaves nothing altered before the windows are destroyed.
    ed->DefinirSalvo(true);
}

// The shared status bar keeps no "Registro não salvo." of a window that
// closed with its record unsaved; another panel's text stays.
TEST_F(Edicao, TheUnsavedLineGoesWhenTheEditorCloses)
{
    auto app = std::make_unique<TUAplicacao>();
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<EditorTeste> ed = new EditorTeste(Bacia(0, ""));
    principal->AdicionarFilho(ed);
    Processar();
    ed->nome->setText("Falha");
    deposito.falhar = true;
    AceitarProximaCaixa();
    ed->acSalvar->trigger();
    // The storage works again, so the record stays out only because the answer below is "Nao".
    deposito.falhar = false;
    ASSERT_EQ(principal->PainelStatus(0), "Registro não salvo.");
    ed->resposta = TRespostaSalvar::Nao;
    ed->Fechar();
    Processar();
    EXPECT_TRUE(ed.isNull());
    EXPECT_EQ(principal->PainelStatus(0), "");

    // A window that closes saved leaves a text it did not write.
    QPointer<EditorTeste> outro = new EditorTeste(Bacia(0, ""));
    principal->AdicionarFilho(outro);
    Processar();
    // Written to the same panel 0 that the editor uses, so a window that cleared the panel on
    // every close would wipe it.
    principal->DefinirPainelStatus(0, "Movendo registros...");
    outro->Fechar();
    Processar();
    EXPECT_TRUE(outro.isNull());
    EXPECT_EQ(principal->PainelStatus(0), "Movendo registros...");
}

TEST_F(Edicao, CutCopyAndPasteActOnTheFocusedField)
{
    auto app = std::make_unique<TUAplicacao>();
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *ed = new EditorTeste(Bacia(3, "Jacuí"));
    principal->AdicionarFilho(ed);
    // Cut, copy and paste look for the focused widget, which requires an active window.
    QApplication::setActiveWindow(principal.get());
    Processar();
    ed->nome->setFocus();
    Processar();
    ASSERT_EQ(QApplication::focusWidget(), ed->nome);
    ed->nome->selectAll();
    ed->acRecortar->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Jacuí");
    EXPECT_EQ(ed->nome->text(), "");
    // Cutting empties the box, and that change marks the record as altered, just like typing.
    EXPECT_FALSE(ed->Salvo());
    ed->acColar->trigger();
    // The first paste leaves the cursor after the text, so the second one appends: "JacuíJacuí".
    ed->acColar->trigger();
    EXPECT_EQ(ed->nome->text(), "JacuíJacuí");
    // Two characters from position 0, so the clipboard must change from "Jacuí" to "Ja"; a copy
    // that ignored the selection would fail.
    ed->nome->setSelection(0, 2);
    ed->acCopiar->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Ja");
}

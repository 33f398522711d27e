// The observer editor offscreen on an SQLite database: opened through the
// dispatch, the lists, the CPF check first, the own reader, the digit-only
// boxes, the state and municipality chosen through a stubbed chooser, a CPF
// above 2147483647 saved, found by Open and shown with its eleven digits,
// and the text copy, with a picture of the window.
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/JanelasRegistroTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "inventory/FormObservador.h"
#include "shell/EditMascara.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormObservadorTeste : public TJanelasRegistroTeste {
protected:
    void SetUp() override
    {
        TJanelasRegistroTeste::SetUp();
        Config().AlertaFaltaDadosInventario = false;
        SeparadorCampos = QStringLiteral("\t");
    }
    TFormObservador *Abrir(std::unique_ptr<TBRegistro> r)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(std::move(r)));
        Processar();
        return JanelaAberta<TFormObservador>();
    }
    // Fills every required box of a new observer; the municipality through the chooser.
    void Preencher(TFormObservador &f, const QString &cpf)
    {
        f.Selecionar = [](int tipo, int &codigo, double &, QString &nome) {
            codigo = tipo == tregMunicipio ? 3550308 : 35;
            nome = tipo == tregMunicipio ? "São Paulo (cidade)" : "São Paulo";
            return 1;
        };
        f.meCodigoCPF->DefinirTexto(cpf);
        f.edtNome->setText("José da Silva");
        f.cbInstrucao->setCurrentIndex(4);
        f.btnEstado->click();
        f.btnMunicipio->click();
        f.meCEP->DefinirTexto("12345678");
        f.EdtEndereco->setText("Rua A, 1");
        f.EdtBairro->setText("Centro");
        f.cbMetodoPlanimetrico->setCurrentIndex(1);
        f.cbMetodoAltimetrico->setCurrentIndex(2);
    }

    TCaixasGravadas caixas;
};

TEST_F(FormObservadorTeste, ObservadorComCPFGrandeSalvoAchadoEMostrado)
{
    EXPECT_TRUE(Despacho::ExisteEditor(tregObservador));
    TFormObservador *f = Abrir(Despacho::NovoRegistro(tregObservador));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pgcRegistro->tabText(0), "Observador");
    EXPECT_EQ(f->cbInstrucao->count(), 10);
    EXPECT_EQ(f->cbMetodoPlanimetrico->count(), 5);
    EXPECT_EQ(f->cbMetodoAltimetrico->count(), 7);
    Preencher(*f, "52998224725");
    EXPECT_EQ(f->edtMunicipioCodigo->text(), "3550308");
    EXPECT_EQ(f->edtEstadoCodigo->text(), "35");
    EXPECT_FALSE(f->Salvo());
    f->edtLeiturista->setText("Filho");
    f->ChkProprioObservador->setChecked(true);
    EXPECT_FALSE(f->edtLeiturista->isEnabled());
    EXPECT_EQ(f->edtLeiturista->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    ASSERT_TRUE(f->SalvarRegistro()) << (caixas.chamadas.isEmpty() ? "" : caixas.chamadas.last().mensagem.toStdString());
    const auto *o = static_cast<const TBObservador *>(f->Registro());
    EXPECT_EQ(o->CodigoCPF, 52998224725.0);
    EXPECT_EQ(o->leiturista, QString());
    EXPECT_EQ(o->leituristaObservador, 1);
    const QString texto = f->TextoDados();
    EXPECT_TRUE(texto.contains("\r\nPróprio Observador\tX\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.startsWith("Identificação\r\n=============\r\n* CPF:\t52998224725\r\n")) << texto.toStdString();
    f->resize(780, 800);
    Capturar(*f, "FormObservador.png");
    // Unchecking gives the reader box back.
    f->ChkProprioObservador->setChecked(false);
    EXPECT_TRUE(f->edtLeiturista->isEnabled());

    // New (the unchecking dropped with "Não"), then Open by the CPF from the
    // area of new records the save used.
    caixas.respostas = {RESPOSTA_NAO};
    f->NovoRegistro();
    EXPECT_EQ(f->meCodigoCPF->text(), "..-");
    f->meCodigoCPF->DefinirTexto("52998224725");
    f->DefinirSalvo(true);
    EXPECT_FALSE(f->AbrirRegistro());  // a new window opens permanent observers only
    auto novo = BuscarObservador(AREA_NOVO, 0, 0, Q_INT64_C(52998224725));
    ASSERT_TRUE(novo);
    novo->Importado = AREA_PERMANENTE;
    Banco()->CriarArmazenador(tregObservador)->Salvar(*novo);
    f->meCodigoCPF->DefinirTexto("52998224725");
    f->DefinirSalvo(true);
    ASSERT_TRUE(f->AbrirRegistro());
    EXPECT_EQ(f->edtNome->text(), "José da Silva");
    EXPECT_EQ(f->meCodigoCPF->text(), "529.982.247-25");
    EXPECT_TRUE(f->ChkProprioObservador->isChecked());
    EXPECT_FALSE(f->edtLeiturista->isEnabled());
    EXPECT_TRUE(f->Salvo());
}

TEST_F(FormObservadorTeste, CPFInvalidoPrimeiroEFimDeLeituraIgualAoInicio)
{
    TFormObservador *f = Abrir(Despacho::NovoRegistro(tregObservador));
    ASSERT_TRUE(f);
    Preencher(*f, "11111111111");
    f->edtNome->clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Informe um CPF válido.");
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    f->meCodigoCPF->DefinirTexto("52998224725");
    f->edtNome->setText("Nome");
    f->meDataInicio->DefinirTexto("01/01/2000");
    f->meDataFim->DefinirTexto("01/01/2000");
    EXPECT_FALSE(f->SalvarRegistro());
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Informe a data de (Fim Leitura) maior que a de (Inicio Leitura).");
    EXPECT_EQ(f->Registro()->RegistroID, 0);
    f->meDataFim->DefinirTexto(QString());
    EXPECT_TRUE(f->SalvarRegistro());
    f->AtualizarComandos();
    EXPECT_FALSE(f->acImprimir->isEnabled());
    EXPECT_EQ(f->CriarRelatorio(), nullptr);
}

TEST_F(FormObservadorTeste, DistanciaAceitaDecimaisEAltitudeSoDigitos)
{
    TFormObservador *f = Abrir(Despacho::NovoRegistro(tregObservador));
    ASSERT_TRUE(f);
    // The distance is a real number: the locale's decimal separator passes.
    QTest::keyClicks(f->EdtDistancia, "1,2.3a4");
    EXPECT_EQ(f->EdtDistancia->text(), "1,234");
    QTest::keyClicks(f->edtAltitude, "7.5,x0");
    EXPECT_EQ(f->edtAltitude->text(), "750");
    QTest::keyClick(f->edtAltitude, Qt::Key_Backspace);
    EXPECT_EQ(f->edtAltitude->text(), "75");
}

// Tab goes through the observer's boxes in reading order: identification,
// then address and telephones (each looked-up name after its code, the "..."
// after both), coordinates and remarks; the looked-up names never take focus.
TEST_F(FormObservadorTeste, TabPercorreAsCaixasNaOrdemDeLeitura)
{
    TFormObservador *f = Abrir(Despacho::NovoRegistro(tregObservador));
    ASSERT_TRUE(f);
    QStringList ordem;
    QWidget *w = f->meCodigoCPF;
    do {
        if (!w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus) && f->Campos()->isAncestorOf(w))
            ordem << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f->meCodigoCPF);
    const QStringList esperada = {
        "meCodigoCPF", "edtNome", "cbInstrucao", "meDataNascimento", "edtApelido", "edtLeiturista",
        "ChkProprioObservador", "meDataInicio", "meDataFim", "edtEstadoCodigo", "btnEstado",
        "edtMunicipioCodigo", "btnMunicipio", "meCEP", "EdtEndereco", "EdtBairro", "EdtDistancia", "meCelular",
        "meResidencial", "meComercial", "meLatitude", "meLongitude", "edtAltitude", "cbMetodoPlanimetrico",
        "cbMetodoAltimetrico", "MemoObservacoes"};
    EXPECT_EQ(ordem, esperada);
    EXPECT_FALSE(f->edtEstadoNome->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f->edtMunicipioNome->focusPolicy() & Qt::TabFocus);
}

}  // namespace

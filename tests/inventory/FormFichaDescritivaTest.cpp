// The descriptive sheet editor offscreen on an SQLite database: opened
// through the dispatch on "Observador", an observer with a CPF above
// 2147483647 picked through a stubbed chooser, "Sim" refused on a rainfall
// sheet, a sheet filled and saved (registration date today, sub-lists'
// key set), found by Open, the altered flag, the check focus, and the
// one-page print of unsaved edits as a PDF. With TARVO_CAPTURAS set it
// writes screenshots of the tabs "Estação" and "Observador" and the PDF.
#include "common/CaixasGravadas.h"
#include "core/LocaleTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/RegistrosApoio.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "inventory/FormFichaDescritiva.h"
#include "inventory/QuadroFichaImagens.h"
#include "inventory/QuadroFichaMonitoramento.h"
#include "inventory/QuadroFichaReferenciaNivel.h"
#include "inventory/QuadroFichaSecaoMedicao.h"
#include "inventory/logic/RepFichaDescritiva.h"
#include "shell/EditMascara.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Processar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void Capturar(QWidget &w, const QString &nome)
{
    if (qEnvironmentVariableIsEmpty("TARVO_CAPTURAS"))
        return;
    QDir().mkpath(qEnvironmentVariable("TARVO_CAPTURAS"));
    w.grab().save(QDir(qEnvironmentVariable("TARVO_CAPTURAS")).filePath(nome));
}

class FormFichaTeste : public LocaleBrasil {
protected:
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        banco = std::make_unique<TBancoSeriesTeste>();
        Usuario().TipoUsuario = NIVEL_USUARIO_TECNICO;
        config = Config();
        Config().AlertaFaltaDadosInventario = false;
        SeparadorCampos = QStringLiteral("\t");
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> janelas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFormRegistro *>(w))
                janelas << w;
        for (const auto &j : janelas)
            delete j.data();
        Processar();
        Config() = config;
        Usuario().TipoUsuario = NIVEL_USUARIO_NENHUM;
        banco.reset();
        LocaleBrasil::TearDown();
    }
    TFormFichaDescritiva *Abrir(std::unique_ptr<TBRegistro> r)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(std::move(r)));
        Processar();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFormFichaDescritiva *>(w))
                return f;
        return nullptr;
    }
    void Preencher(TFormFichaDescritiva &f)
    {
        f.meDataFichaEstacao->DefinirTexto("15/03/2024");
        f.edtCodigoFichaEstacao->setText("12345678");
        f.edtNomeFichaEstacao->setText("PONTE NOVA");
        f.edtRoteiroFichaEstacao->setText("7");
        SelecionarValor(f.cbFichaTipoEstacao, 1);
        SelecionarValor(f.cbTipoRedeCursoDaguaFichaEstacao, 0);
        f.edtBaciaCodigo->setText("1");
        f.edtSubBaciaCodigo->setText("12");
        f.edtEstadoCodigo->setText("31");
        f.EdtMunicipioCodigo->setText("3100104");
        f.edtResponsavelCodigo->setText("1");
        f.edtOperadoraCodigo->setText("20");
        f.edtRioNome->setText("RIO DOCE");
        f.meLatitudeEstacaoFicha->DefinirTexto("-20:30:00");
        f.meLongitudeEstacaoFicha->DefinirTexto("-043:15:00");
        f.edtAltitudeEstacaoFicha->setText("512,25");
        SelecionarValor(f.cbMetodoPlanimetricoEstacaoFicha, 2);
        SelecionarValor(f.cbMetodoAltimetricoEstacaoFicha, 6);
    }
    static void SelecionarValor(QComboBox *cb, int valor)
    {
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemData(i).toInt() == valor && !cb->itemText(i).trimmed().isEmpty()) {
                cb->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no value " << valor;
    }
    std::unique_ptr<TBancoSeriesTeste> banco;
    TUConfig config;
    TCaixasGravadas caixas;
};

TEST_F(FormFichaTeste, AbreNoObservadorEPegaObservadorComCPFGrande)
{
    EXPECT_TRUE(Despacho::ExisteEditor(tregFichaDescritiva));
    TBObservador o;
    o.Importado = AREA_PERMANENTE;
    o.CodigoCPF = 52998224725.0;
    o.Nome = QStringLiteral("José da Silva");
    o.leituristaObservador = 0;
    Banco()->CriarArmazenador(tregObservador)->Salvar(o);

    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->pgcRegistro->count(), 9);
    const QStringList abas = {"Estação", "Monitoramento", "Localização", "Observador", "Seção de Régua / RN",
                              "Seção de Medição", "Controle", "Imagens", "Relatório"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f->pgcRegistro->tabText(i), abas[i]);
    EXPECT_EQ(f->pgcRegistro->currentWidget(), f->tshObservador);
    EXPECT_EQ(f->CodigoFicha, 0);
    EXPECT_TRUE(f->Salvo());

    f->Selecionar = [](int tipo, int &codigo, double &cpf, QString &nome) {
        EXPECT_EQ(tipo, tregObservador);
        codigo = 0;
        cpf = 52998224725.0;
        nome = "José da Silva";
        return 1;
    };
    f->btnObservador->click();
    EXPECT_EQ(f->edtObsCPF->text(), "52998224725");
    EXPECT_EQ(f->edtObsNome->text(), "José da Silva");
    EXPECT_FALSE(f->edtObsNome->isEnabled());
    EXPECT_DOUBLE_EQ(f->CodigoObservador, o.RegistroID);
    EXPECT_FALSE(f->Salvo());
    Capturar(*f, "ficha_observador.png");

    // A missing observer leaves the tab and the code as they were.
    f->Selecionar = [](int, int &codigo, double &cpf, QString &) {
        codigo = 0;
        cpf = 11144477735.0;
        return 1;
    };
    f->btnObservador->click();
    EXPECT_EQ(f->edtObsNome->text(), "José da Silva");
    EXPECT_DOUBLE_EQ(f->CodigoObservador, o.RegistroID);
    ASSERT_FALSE(caixas.chamadas.isEmpty());
}

TEST_F(FormFichaTeste, SimNumaFichaPluviometricaVoltaParaNao)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    SelecionarValor(f->cbFichaTipoEstacao, 2);
    f->rdgSim[0]->click();
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Não existem seções de régua para estações Pluviométricas.");
    EXPECT_TRUE(f->rdgNao[0]->isChecked());
    EXPECT_FALSE(f->rdgSim[0]->isChecked());
    EXPECT_FALSE(f->gbSecaoRegua->isEnabled());
    SelecionarValor(f->cbFichaTipoEstacao, 1);
    f->rdgSim[3]->click();
    EXPECT_TRUE(f->rdgSim[3]->isChecked());
    EXPECT_TRUE(f->gbControle[1]->isEnabled());
}

TEST_F(FormFichaTeste, SalvaAbrePorCodigoEImprime)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    Preencher(*f);
    // The code and name are checked whatever tab is in front: the failing box gets the focus.
    f->edtNomeFichaEstacao->clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    EXPECT_EQ(f->pgcRegistro->currentWidget(), f->tshEstacao);
    f->edtNomeFichaEstacao->setText("PONTE NOVA");
    f->memLocalizacao->setPlainText("Na ponte da BR");
    ASSERT_TRUE(f->SalvarRegistro()) << caixas.chamadas.last().mensagem.toStdString();
    EXPECT_GT(f->CodigoFicha, 0);
    EXPECT_EQ(f->MeDataCadastramentoFicha->text(), FormatarData("dd/mm/yyyy", DataHoje()));
    EXPECT_TRUE(f->Salvo());
    // The list panels sit in their tabs and follow the stored sheet.
    ASSERT_TRUE(f->qdMonitoramento && f->qdReferenciaNivel && f->qdSecaoMedicao && f->qdImagens);
    EXPECT_TRUE(f->tshMonitoramento->isAncestorOf(f->qdMonitoramento));
    EXPECT_TRUE(f->tshSecaoRegua->isAncestorOf(f->qdReferenciaNivel));
    EXPECT_TRUE(f->tshSecaoMedicao->isAncestorOf(f->qdSecaoMedicao));
    EXPECT_TRUE(f->tshImagens->isAncestorOf(f->qdImagens));
    for (TQuadroFichaSubLista *q : {static_cast<TQuadroFichaSubLista *>(f->qdMonitoramento),
                                    static_cast<TQuadroFichaSubLista *>(f->qdReferenciaNivel),
                                    static_cast<TQuadroFichaSubLista *>(f->qdSecaoMedicao),
                                    static_cast<TQuadroFichaSubLista *>(f->qdImagens)})
        EXPECT_DOUBLE_EQ(q->CodigoFicha(), f->CodigoFicha);
    f->pgcRegistro->setCurrentWidget(f->tshSecaoRegua);
    Capturar(*f, "ficha_secao_regua.png");
    f->pgcRegistro->setCurrentWidget(f->tshEstacao);
    Capturar(*f, "ficha_estacao.png");

    // Text copy of the tab.
    const QStringList linhas = f->TextoDados().split("\r\n");
    ASSERT_GE(linhas.size(), 5);
    EXPECT_EQ(linhas[2], "Data da Ficha:\t15/03/2024");
    EXPECT_EQ(linhas[3], "Código:\t12345678");

    // Open by the code finds the stored sheet (in the area the save used).
    const double id = f->CodigoFicha;
    ASSERT_TRUE(f->AbrirRegistro());
    EXPECT_DOUBLE_EQ(f->CodigoFicha, id);
    EXPECT_DOUBLE_EQ(f->Registro()->RegistroID, id);
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "PONTE NOVA");
    EXPECT_EQ(f->memLocalizacao->toPlainText(), "Na ponte da BR");
    // The registration date shown is the first insertion's.
    EXPECT_EQ(f->MeDataCadastramentoFicha->text(), FormatarData("dd/mm/yyyy", DataHoje()));
    EXPECT_TRUE(f->Salvo());

    // A code without a sheet warns and keeps the sheet shown.
    Config().AlertaFaltaDadosInventario = true;
    const qsizetype antes = caixas.chamadas.size();
    f->edtCodigoFichaEstacao->setText("99999999");
    EXPECT_FALSE(f->AbrirRegistro());
    ASSERT_GT(caixas.chamadas.size(), antes);
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Registro de \"Fichas Descritivas\" não encontrado no banco de dados.");
    EXPECT_DOUBLE_EQ(f->Registro()->RegistroID, id);
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "PONTE NOVA");

    // Codes without a catalogue record leave their name boxes empty.
    EXPECT_TRUE(f->edtBaciaNome->text().isEmpty());
    EXPECT_TRUE(f->edtResponsavelSigla->text().isEmpty());

    // "Salvar como Cópia" stores a new sheet and the sub-lists key on it.
    ASSERT_TRUE(f->SalvarComoCopia());
    EXPECT_GT(f->CodigoFicha, id);
    EXPECT_DOUBLE_EQ(f->CodigoFicha, f->Registro()->RegistroID);
    EXPECT_DOUBLE_EQ(f->qdMonitoramento->CodigoFicha(), f->CodigoFicha);
    EXPECT_DOUBLE_EQ(f->qdImagens->CodigoFicha(), f->CodigoFicha);

    // Any edit marks it altered.
    f->memAcessabilidade->setPlainText("Estrada de terra");
    EXPECT_FALSE(f->Salvo());

    // The print of unsaved edits.
    f->edtNomeFichaEstacao->setText("NOME EDITADO");
    std::unique_ptr<TRepDados> rel = f->CriarRelatorio();
    auto *ficha = dynamic_cast<TRepFichaDescritivaEstacao *>(rel.get());
    ASSERT_TRUE(ficha);
    const QList<TRelPagina> paginas = rel->Executar();
    EXPECT_EQ(paginas.size(), 1);
    EXPECT_EQ(rel->Titulo, QString::fromUtf8("FICHA DESCRITIVA DE ESTAÇÃO HIDROMETEREOLÓGICA"));
    bool achouNome = false, achouBloco = false;
    for (const auto &c : ficha->Celulas())
        if (c.first == "qrlNome")
            achouNome = c.second == "NOME EDITADO";
    for (const TRelPagina &p : paginas)
        for (const TRelElemento &e : p.elementos) {
            achouBloco = achouBloco || e.texto == QString::fromUtf8("INFORMAÇÃO BÁSICA DA ESTAÇÃO");
            achouNome = achouNome && (e.nome != "qrlNome" || e.texto == "NOME EDITADO");
        }
    EXPECT_TRUE(achouNome);
    EXPECT_TRUE(achouBloco);
    QTemporaryDir dir;
    const QString pdf = qEnvironmentVariableIsEmpty("TARVO_CAPTURAS")
                            ? dir.filePath("ficha.pdf")
                            : QDir(qEnvironmentVariable("TARVO_CAPTURAS")).filePath("ficha.pdf");
    EXPECT_TRUE(rel->SalvarPdf(pdf));
}

}  // namespace

namespace {

TEST_F(FormFichaTeste, CadaTipoDeControleMarcaAlterado)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    SelecionarValor(f->cbFichaTipoEstacao, 1);
    const std::pair<const char *, std::function<void()>> edicoes[] = {
        {"caixa", [f] { f->edtRoteiroFichaEstacao->setText("3"); }},
        {"mascara", [f] { f->meLatitudeEstacaoFicha->DefinirTexto("-10:00:00"); }},
        {"memo", [f] { f->memPotomografia->setPlainText("Leito arenoso"); }},
        {"lista", [f] { SelecionarValor(f->cbMargemSecaoRegua, 2); }},
        {"caixa de marcar", [f] { f->ChkNovaEstacao->click(); }},
        {"chave", [f] { f->rdgSim[2]->click(); }},
        {"controle", [f] { f->memControle[2]->setPlainText("Ponte"); }},
    };
    for (const auto &[nome, editar] : edicoes) {
        f->DefinirSalvo(true);
        ASSERT_TRUE(f->Salvo());
        editar();
        EXPECT_FALSE(f->Salvo()) << nome;
    }
    // Showing a record marks nothing.
    f->NovoRegistro();
    EXPECT_TRUE(f->Salvo());
}

}  // namespace

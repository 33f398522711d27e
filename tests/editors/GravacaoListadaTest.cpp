// Rows the user stored from the explorer's list are the user's own change,
// never "another user's": after a save in the editor of each kind of series
// record, and after "Atualizar Status dos Selecionados" (which keeps the list
// as it was), "Enviar para Permanentes" of the same listed rows goes through
// ("Enviar para Importados" on the server, which does not offer the other).
// The two-reading stage editor stores both rows of the month, listed as
// stage rows. The editors' own commands that store rows of their own ("Salvar
// Resumo", "Salvar Resumos", "Salvar Médias") announce them too. On SQLite and
// on the PostgreSQL test server.

#include "editors/GravacaoListadaTeste.h"

#include "common/EventosTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Pastas.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "editors/FormCotasDuplas.h"
#include "editors/FormMedicao.h"
#include "editors/logic/CalculoADCP.h"
#include "editors/logic/CalculoMolinete.h"
#include "shell/ComboDado.h"
#include "shell/FormAtualizaEstatistica.h"
#include "shell/FormAtualizaStatusSelecionado.h"
#include "shell/FormBanco.h"
#include "shell/logic/AvisoGravacao.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/ModeloConsulta.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace {

constexpr int FLUVIOMETRICA = 12340000;
constexpr int PLUVIOMETRICA = 1234000;

// The two readings of a stage month, stored as new stage rows.
TVetorPersistenteID GravarCotasDuasLeituras();

// The identification every series record of the test has: the station, a
// day of April 2004, the area of new records.
template <class T>
std::unique_ptr<T> NovaSerie(int estacao)
{
    auto r = std::make_unique<T>();
    r->EstacaoCodigo = estacao;
    r->Importado = AREA_NOVO;
    if constexpr (requires { r->Data; })
        r->Data = CodificarData(1, 4, 2004);
    if constexpr (requires { r->Hora; })
        r->Hora = CodificarHora(7, 0, 0);
    if constexpr (requires { r->NumMedicao; })
        r->NumMedicao = 1;
    if constexpr (requires { r->HoraInicial; }) {
        r->HoraInicial = CodificarHora(7, 0, 0);
        r->HoraFinal = CodificarHora(8, 0, 0);
    }
    return r;
}

struct TCasoEditor {
    const char *pasta;  // the title of the folder of new records that lists the rows
    int tipoPasta = tpaRegNovoSeries;
    // Stores the record's rows; their identifiers.
    std::function<TVetorPersistenteID()> criar;
};

template <class T>
TVetorPersistenteID GravarLinhas(std::unique_ptr<T> r, TTipoRegistro tipo)
{
    Banco()->CriarArmazenador(tipo)->Salvar(*r);
    return {r->RegistroID};
}

TVetorPersistenteID GravarCotasDuasLeituras()
{
    TVetorPersistenteID ids;
    for (int hora : {7, 17}) {
        auto r = NovaSerie<TBCotas>(FLUVIOMETRICA);
        r->MediaDiaria = 0;
        r->Hora = CodificarHora(hora, 0, 0);
        r->SetCota(1, 300 + hora);
        r->SetCotaStatus(1, STATUS_REAL);
        ids << GravarLinhas(std::move(r), tregCotas);
    }
    return ids;
}

QList<TCasoEditor> CasosEditores()
{
    QList<TCasoEditor> c;
    c.push_back({"Cotas Médias (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBCotas>(FLUVIOMETRICA), tregCotas); }});
    c.push_back({"Cotas 2 Leituras (novos)", tpaRegNovoSeries, GravarCotasDuasLeituras});
    c.push_back({"Cotas Horárias (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBCotas24>(FLUVIOMETRICA), tregCotas24); }});
    c.push_back({"Vazões Médias (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBVazoes>(FLUVIOMETRICA), tregVazoes); }});
    c.push_back({"Vazões Horárias (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBVazoes24>(FLUVIOMETRICA), tregVazoes24); }});
    c.push_back({"Chuvas Diárias (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBChuvas>(PLUVIOMETRICA), tregChuvas); }});
    c.push_back({"Chuvas 2 Leituras (novos)", tpaRegNovoSeries, [] {
                     auto r = NovaSerie<TBChuvas2>(PLUVIOMETRICA);
                     r->Hora1 = CodificarHora(7, 0, 0);
                     r->Hora2 = CodificarHora(17, 0, 0);
                     return GravarLinhas(std::move(r), tregChuvas2);
                 }});
    c.push_back({"Chuvas Horárias (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBChuvas24>(PLUVIOMETRICA), tregChuvas24); }});
    c.push_back({"Clima (novos)", tpaRegNovoSeries, [] {
                     auto r = NovaSerie<TBClima>(FLUVIOMETRICA);
                     r->ParametroClima = 10;  // air temperature
                     return GravarLinhas(std::move(r), tregClima);
                 }});
    c.push_back({"Qualidade da Água (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBQualAgua>(FLUVIOMETRICA), tregQualAgua); }});
    c.push_back({"Resumo de Descarga Líquida (novos)", tpaRegNovoSeries, [] {
                     auto r = NovaSerie<TBResumoDescarga>(FLUVIOMETRICA);
                     r->Cota = 120;
                     r->Vazao = 35.5;
                     r->AreaMolhada = 40;
                     r->Largura = 20;
                     r->VelMedia = 0.9;
                     r->Profundidade = 2;
                     return GravarLinhas(std::move(r), tregResumoDescarga);
                 }});
    c.push_back({"Medição de Descarga ADCP (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBMedDescADCP>(FLUVIOMETRICA), tregMedDescADCP); }});
    c.push_back({"Medição de Descarga Molinete (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBMedDescMolinete>(FLUVIOMETRICA), tregMedDescMolinete); }});
    c.push_back({"Sedimentos (novos)", tpaRegNovoSeries, [] {
                     auto r = NovaSerie<TBSedimentos>(FLUVIOMETRICA);
                     r->Cota = 120;
                     r->Vazao = 35.5;
                     r->AreaMolhada = 40;
                     r->Largura = 20;
                     r->VelMedia = 0.9;
                     r->ConcentracaoMatSuspensao = 12;
                     return GravarLinhas(std::move(r), tregSedimentos);
                 }});
    c.push_back({"Granulometria (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBGranulometria>(FLUVIOMETRICA), tregGranulometria); }});
    c.push_back({"Curva de Descarga (novos)", tpaRegNovoSeries, [] {
                     auto r = NovaSerie<TBCurvaDescarga>(FLUVIOMETRICA);
                     r->PeriodoValidadeInicio = CodificarData(1, 1, 2004);
                     r->PeriodoValidadeFim = CodificarData(31, 12, 2004);
                     r->CotaMinima = 100;
                     r->CotaMaxima = 500;
                     r->TipoCurva = 1;
                     r->NumeroCurva = QStringLiteral("1");
                     r->TipoEquacao = 1;
                     r->CoefA = 10;
                     r->CoefH0 = 0.5;
                     r->CoefN = 1.5;
                     r->TabelaPassoCota = 10;
                     return GravarLinhas(std::move(r), tregCurvaDescarga);
                 }});
    c.push_back({"Perfil Transversal (novos)", tpaRegNovoSeries,
                 [] { return GravarLinhas(NovaSerie<TBPerfilTransversal>(FLUVIOMETRICA), tregPerfilTransversal); }});
    return c;
}

class GravacaoListada : public TGravacaoListadaTeste {
protected:
    // April and May 2004 of a stage station, every day "1- Normal", listed
    // in "Cotas Médias (novos)".
    void ListarMeses(TVetorPersistenteID &ids)
    {
        TUPasta *pasta = Pasta(*f->Pastas, tpaRegNovoSeries, tregCotas, QStringLiteral("Cotas Médias (novos)"));
        ASSERT_TRUE(pasta);
        for (int mes = 4; mes <= 5; ++mes) {
            auto r = NovaSerie<TBCotas>(FLUVIOMETRICA);
            r->Data = CodificarData(1, mes, 2004);
            for (int d = 1; d <= 30; ++d) {
                r->SetCota(d, 300 + d);
                r->SetCotaStatus(d, STATUS_REAL);
            }
            ids << GravarLinhas(std::move(r), tregCotas);
        }
        ASSERT_NO_FATAL_FAILURE(Listar(pasta, ids));
    }

    // "Atualizar Status dos Selecionados", "1- Normal" becoming "3- Duvidoso":
    // the "ERRO" lines of its run. Its window closes by itself after a run
    // without failures; one that stays shows them, and is closed here.
    void AtualizarStatus(QStringList &falhas)
    {
        QTimer escolher;
        escolher.setInterval(5);
        bool escolhido = false;
        QObject::connect(&escolher, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<TFrmAtualizaStatusSelecionado *>(QApplication::activeModalWidget())) {
                d->DefinirDe(STATUS_REAL);
                d->DefinirPara(STATUS_DUVIDOSO);
                d->BtnAtualizar->click();
                escolhido = true;
            } else if (auto *j = qobject_cast<TFormAtualizaEstatistica *>(QApplication::activeModalWidget())) {
                QStringList erros;
                for (int i = 0; i < j->Mensagens->count(); ++i)
                    if (j->Mensagens->item(i)->text().startsWith(QStringLiteral("ERRO")))
                        erros << j->Mensagens->item(i)->text();
                if (!j->Rodando() && !erros.isEmpty()) {
                    falhas = erros;
                    j->close();
                }
            }
        });
        escolher.start();
        f->AtualizarComandos();
        ASSERT_TRUE(f->AcAtualizarStatusSelecionados->isEnabled());
        f->AcAtualizarStatusSelecionados->trigger();
        escolher.stop();
        ASSERT_TRUE(escolhido);
    }
};

}  // namespace

TEST_P(GravacaoListada, AfterAnEditorsSaveTheListedRowsGoToThePermanentArea)
{
    for (const TCasoEditor &c : CasosEditores()) {
        SCOPED_TRACE(c.pasta);
        TUPasta *pasta = PastaTitulada(c.pasta, c.tipoPasta);
        ASSERT_TRUE(pasta);
        const TVetorPersistenteID ids = c.criar();
        ASSERT_NO_FATAL_FAILURE(Listar(pasta, ids));

        // The record opened from its row, its level changed and saved in its editor.
        ASSERT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), pasta->TipoObjeto, ids.first())));
        auto *janela = JanelaAberta<TFormMedicao>();
        ASSERT_TRUE(janela);
        SelecionarValorCombo(janela->cbNivelConsistencia, NIVEL_CONSISTIDO);
        caixas.chamadas.clear();
        EXPECT_TRUE(janela->SalvarRegistro()) << qPrintable(caixas.chamadas.value(0).mensagem);
        FecharJanelas<TFormRegistro>();
        const QString tabela = ComandosRegistros::TabelaDaPasta(pasta->Nome, false);
        EXPECT_EQ(Valores(tabela, QStringLiteral("NivelConsistencia"), ids), QList<int>(ids.size(), NIVEL_CONSISTIDO));

        const QStringList textos = EnviarParaOutraArea();
        EXPECT_EQ(textos, QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
        EXPECT_EQ(Areas(tabela, ids), QList<int>(ids.size(), AreaDestino()));
    }
}

TEST_P(GravacaoListada, AfterAStatusUpdateTheListedRowsGoToThePermanentArea)
{
    TVetorPersistenteID ids;
    ASSERT_NO_FATAL_FAILURE(ListarMeses(ids));

    // "1- Normal" becomes "3- Duvidoso" in both months; the list is not read again.
    QStringList falhas;
    ASSERT_NO_FATAL_FAILURE(AtualizarStatus(falhas));
    EXPECT_TRUE(falhas.isEmpty()) << qPrintable(falhas.join(QLatin1Char('\n')));
    EXPECT_EQ(Valores(QStringLiteral("Cotas"), QStringLiteral("Cota01Status"), ids), QList<int>(2, STATUS_DUVIDOSO));
    EXPECT_EQ(f->Modelo->rowCount(), 2);

    const QStringList textos = EnviarParaOutraArea();
    EXPECT_EQ(textos, QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
    EXPECT_EQ(Areas(QStringLiteral("Cotas"), ids), QList<int>(2, AreaDestino()));
}

// Another user changes a listed month after the list was read: "Atualizar
// Status dos Selecionados" does not store it (its "ERRO: " line says it was
// changed by another user), stores the other month, and the area move that
// follows refuses the changed one, as it would have before: the status run
// never took the other user's change as the user's own. The other month
// goes on its own.
TEST_P(GravacaoListada, AStatusUpdateNeverTakesAnEarlierChangeOfAnotherUserAsTheUsersOwn)
{
    TVetorPersistenteID ids;
    ASSERT_NO_FATAL_FAILURE(ListarMeses(ids));
    ASSERT_TRUE(Esperar([&] { return !f->Modelo->LendoVersoes(); }));
    // The other user's change of April, committed on a connection of its own.
    {
        std::unique_ptr<TDBanco> outro = Banco()->NovaConexao();
        TDConsulta(*outro).Executar(QStringLiteral("UPDATE Cotas SET Cota05 = ? WHERE RegistroID = ?"),
                                    {999, ids.first()});
    }

    QStringList erros;
    ASSERT_NO_FATAL_FAILURE(AtualizarStatus(erros));
    ASSERT_EQ(erros.size(), 1) << qPrintable(erros.join(QLatin1Char('\n')));
    // The cause follows the line's own clause, after a colon.
    EXPECT_TRUE(erros.first().contains(QStringLiteral(": o registro foi alterado por outro usuário")))
        << qPrintable(erros.first());
    EXPECT_EQ(Valores(QStringLiteral("Cotas"), QStringLiteral("Cota01Status"), ids),
              (QList<int>{STATUS_REAL, STATUS_DUVIDOSO}));
    EXPECT_EQ(Valores(QStringLiteral("Cotas"), QStringLiteral("Cota05"), ids), (QList<int>{999, 305}));

    // Both rows: the changed one refuses the move, and nothing moves.
    const QStringList recusa = EnviarParaOutraArea();
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa.first().startsWith(ComandosRegistros::ERRO_ATUALIZACAO)) << qPrintable(recusa.first());
    EXPECT_TRUE(recusa.first().contains(QStringLiteral("O registro foi alterado por outro usuário")))
        << qPrintable(recusa.first());
    EXPECT_EQ(Areas(QStringLiteral("Cotas"), ids), QList<int>(2, AREA_NOVO));

    // May alone, stored by the status run: its fingerprint is that of what
    // was stored.
    f->tsdbgDados->clearSelection();
    for (int i = 0; i < f->Modelo->rowCount(); ++i)
        if (f->Modelo->RegistroID(i) == ids.last())
            f->tsdbgDados->selectRow(i);
    ASSERT_EQ(f->IdentificadoresSelecionados(), TVetorPersistenteID{ids.last()});
    EXPECT_EQ(EnviarParaOutraArea(), QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
    EXPECT_EQ(Areas(QStringLiteral("Cotas"), ids), (QList<int>{AREA_NOVO, AreaDestino()}));
}

// The editors' commands that store rows of their own: each new row is
// announced (a list showing it takes its fingerprint), and, listed, goes to
// the permanent area.
TEST_P(GravacaoListada, TheEditorsOwnStoresAnnounceTheirRowsWhichThenGoToThePermanentArea)
{
    struct TCasoComando {
        const char *nome;
        const char *pasta;  // the folder of new records that lists the rows stored
        QString tabela;
        std::function<void()> executar;
        std::function<void()> preparar = {};  // rows the command starts from
    };
    TVetorPersistenteID leituras;  // the two-reading month "Salvar Médias" opens
    const QList<TCasoComando> casos = {
        {"Salvar Resumo", "Resumo de Descarga Líquida (novos)", QStringLiteral("ResumoDescarga"),
         [] {
             TChaveResumoMolinete k;
             k.codigoEstacao = QString::number(FLUVIOMETRICA);
             k.nivel = NIVEL_BRUTO;
             k.data = QStringLiteral("01/04/2004");
             k.horaInicial = QStringLiteral("07:00");
             k.horaFinal = QStringLiteral("08:00");
             k.sm = QStringLiteral("1");
             const TResumoMolinete v{120, 35.5, 40, 20, 0.9, 2};
             SalvarResumoMolinete(k, v);
         }},
        {"Salvar Resumos", "Resumo de Descarga Líquida (novos)", QStringLiteral("ResumoDescarga"),
         [] {
             QList<std::shared_ptr<TBResumoDescarga>> resumos;
             for (int hora : {9, 10}) {
                 auto r = std::make_shared<TBResumoDescarga>();
                 r->EstacaoCodigo = FLUVIOMETRICA;
                 r->NivelConsistencia = NIVEL_BRUTO;
                 r->Importado = AREA_NOVO;
                 r->Data = CodificarData(2, 4, 2004);
                 r->Hora = CodificarHora(hora, 0, 0);
                 r->Cota = 120;
                 r->Vazao = 30 + hora;
                 resumos << r;
             }
             SalvarResumosADCP(resumos);
         }},
        {"Salvar Médias", "Cotas Médias (novos)", QStringLiteral("Cotas"),
         [this, &leituras] {
             TUPasta *duas = PastaTitulada("Cotas 2 Leituras (novos)");
             ASSERT_TRUE(duas);
             ASSERT_TRUE(Despacho::AbrirJanelaRegistro(
                 Despacho::CarregarRegistro(*Banco(), duas->TipoObjeto, leituras.first())));
             auto *janela = JanelaAberta<TFormCotasDuplas>();
             ASSERT_TRUE(janela);
             janela->AtualizarComandos();
             ASSERT_TRUE(janela->acSalvarMedias->isEnabled());
             janela->acSalvarMedias->trigger();
             FecharJanelas<TFormRegistro>();
         },
         [&leituras] { leituras = GravarCotasDuasLeituras(); }},
    };
    for (const TCasoComando &c : casos) {
        SCOPED_TRACE(c.nome);
        TUPasta *pasta = PastaTitulada(c.pasta);
        ASSERT_TRUE(pasta);
        if (c.preparar)
            c.preparar();
        const TVetorPersistenteID antes = Identificadores(c.tabela);
        QSignalSpy avisos(&TAvisoGravacao::Instancia(), &TAvisoGravacao::RegistrosGravados);
        caixas.chamadas.clear();
        ASSERT_NO_FATAL_FAILURE(c.executar());
        TVetorPersistenteID novos;
        for (double id : Identificadores(c.tabela))
            if (!antes.contains(id))
                novos << id;
        ASSERT_FALSE(novos.isEmpty()) << qPrintable(caixas.chamadas.value(0).mensagem);
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos[0][1].value<TVetorPersistenteID>(), novos);

        // The folder lists them alone (the earlier cases' went to the permanent area).
        ASSERT_NO_FATAL_FAILURE(Listar(pasta, novos));
        EXPECT_EQ(EnviarParaOutraArea(), QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
        EXPECT_EQ(Areas(c.tabela, novos), QList<int>(novos.size(), AreaDestino()));
    }
}

GRAVACAO_LISTADA_SERVIDORES(GravacaoListada);

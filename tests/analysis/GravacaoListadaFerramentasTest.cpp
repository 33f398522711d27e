// Rows a batch tool stores again while the explorer lists them are the
// user's own change: after "Corrigir Escala de Cotas" and "Atualização de
// Status de Cotas" ran over the listed stage months, "Enviar para
// Permanentes" of the same rows goes through ("Enviar para Importados" on the
// server, which does not offer the other); a tool that stores new rows
// announces them too. On SQLite and on the PostgreSQL test server.

#include "editors/GravacaoListadaTeste.h"

#include "common/EventosTeste.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "core/SerieInfo.h"
#include "data/DArmazenador.h"
#include "analysis/FormAtualizacaoStatusCotas.h"
#include "analysis/FormCalcCotasMedias.h"
#include "analysis/FormCorrigeEscalaCotas.h"
#include "shell/EditMascara.h"
#include "shell/logic/AvisoGravacao.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

constexpr int ESTACAO = 12340000;

// A month of daily stage (or discharge) of the station, in the area of new records.
template <class T>
double GravarMes(int mes, double valor, int diaZero = 0)
{
    T r;
    r.EstacaoCodigo = ESTACAO;
    r.NivelConsistencia = NIVEL_BRUTO;
    r.Importado = AREA_NOVO;
    r.Data = CodificarData(1, mes, 2004);
    for (int d = 1; d <= 30; ++d) {
        if constexpr (std::is_same_v<T, TBCotas>) {
            r.SetCota(d, valor + d);
            r.SetCotaStatus(d, STATUS_REAL);
        } else {
            r.SetVazao(d, d == diaZero ? 0.0 : valor);
            r.SetVazaoStatus(d, STATUS_REAL);
        }
    }
    return Banco()->CriarArmazenador(std::is_same_v<T, TBCotas> ? tregCotas : tregVazoes)->Salvar(r);
}

TBSerieInfo SerieListada(int tipo)
{
    TBSerieInfo s;
    s.TipoRegistro = tipo;
    s.Pasta = AREA_NOVO;
    s.EstacaoCodigo = ESTACAO;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = 1;
    return s;
}

// Runs the dialog's work to its end; its memo.
QString Rodar(TFormFerramenta &janela)
{
    janela.btnCalcularClick();
    EXPECT_TRUE(EsperarTrabalho(janela));
    return janela.memMsg->toPlainText();
}

class GravacaoListadaFerramentas : public TGravacaoListadaTeste {};

}  // namespace

TEST_P(GravacaoListadaFerramentas, AfterAToolStoredTheListedMonthsAgainTheyGoToThePermanentArea)
{
    struct TCasoFerramenta {
        const char *nome;
        const char *captura;  // the picture of the box after the move: its name's part
        // Runs the tool over the station's months of April and May 2004;
        // the texts its memo must hold.
        std::function<QString()> rodar;
        QString fim;
        // What the stored months hold afterwards: a column and its value in both.
        QString coluna;
        int valor;
    };
    const QList<TCasoFerramenta> casos = {
        {"Corrigir Escala de Cotas", "correcao-escala",
         [] {
             TFormCorrigeEscalaCotas janela;
             janela.DefinirSeries(0, {SerieListada(tregCotas)});
             janela.meInicio->DefinirTexto(QStringLiteral("01/04/2004"));
             janela.meFim->DefinirTexto(QStringLiteral("31/05/2004"));
             janela.edtCorrecao->setText(QStringLiteral("10"));
             return Rodar(janela);
         },
         QStringLiteral("Fim da correção."), QStringLiteral("Cota05"), 315},
        {"Atualização de Status de Cotas", "status-cotas",
         [] {
             GravarMes<TBVazoes>(4, 3.5, 5);
             GravarMes<TBVazoes>(5, 3.5, 5);
             TFormAtualizacaoStatusCotas janela;
             janela.DefinirSeries(TFormAtualizacaoStatusCotas::GRADE_COTAS, {SerieListada(tregCotas)});
             janela.DefinirSeries(TFormAtualizacaoStatusCotas::GRADE_VAZOES, {SerieListada(tregVazoes)});
             janela.meInicio->DefinirTexto(QStringLiteral("04/2004"));
             janela.meFim->DefinirTexto(QStringLiteral("05/2004"));
             return Rodar(janela);
         },
         QStringLiteral("Fim do cálculo."), QStringLiteral("Cota05Status"), STATUS_RIO_CORTADO},
    };
    TUPasta *pasta = PastaTitulada("Cotas Médias (novos)");
    ASSERT_TRUE(pasta);
    for (const TCasoFerramenta &c : casos) {
        SCOPED_TRACE(c.nome);
        const TVetorPersistenteID ids{GravarMes<TBCotas>(4, 300), GravarMes<TBCotas>(5, 300)};
        ASSERT_NO_FATAL_FAILURE(Listar(pasta, ids));

        QSignalSpy avisos(&TAvisoGravacao::Instancia(), &TAvisoGravacao::RegistrosGravados);
        const QString memo = c.rodar();
        EXPECT_TRUE(memo.contains(c.fim)) << qPrintable(memo);
        EXPECT_FALSE(memo.contains(QStringLiteral("ERRO"))) << qPrintable(memo);
        EXPECT_EQ(Valores(QStringLiteral("Cotas"), c.coluna, ids), QList<int>(2, c.valor));
        EXPECT_EQ(avisos.size(), 1);
        if (avisos.size() == 1) {
            EXPECT_EQ(avisos[0][1].value<TVetorPersistenteID>(), ids);
        }

        // The box the user reads after the move (named after the tool and the database).
        const QString captura = QStringLiteral("explorador-movimento-apos-%1-%2.png")
                                    .arg(QString::fromLatin1(c.captura),
                                         QString::fromStdString(NomeServidor(GetParam())));
        EXPECT_EQ(EnviarParaOutraArea(captura), QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
        EXPECT_EQ(Areas(QStringLiteral("Cotas"), ids), QList<int>(2, AreaDestino()));
    }
}

// A tool that stores new rows announces them as well: none is listed yet,
// but the list that shows them later is the explorer's as any other.
TEST_P(GravacaoListadaFerramentas, AToolsNewRowsAreAnnounced)
{
    const TVetorPersistenteID antes = Identificadores(QStringLiteral("Cotas"));
    TBSerieInfo horarias = SerieListada(tregCotas24);
    horarias.MediaDiaria = NULO_INT;
    TBCotas24 h;
    h.EstacaoCodigo = ESTACAO;
    h.NivelConsistencia = NIVEL_BRUTO;
    h.Importado = AREA_NOVO;
    for (int dia = 1; dia <= 30; ++dia) {
        h.RegistroID = 0;
        h.Data = CodificarData(dia, 4, 2004);
        for (int hora = 0; hora < 24; ++hora) {
            h.SetCota(hora, 200 + dia);
            h.SetCotaStatus(hora, STATUS_REAL);
        }
        Banco()->CriarArmazenador(tregCotas24)->Salvar(h);
    }

    TFormCalcCotasMedias janela;
    janela.DefinirSeries(0, {horarias});
    janela.meInicio->DefinirTexto(QStringLiteral("04/2004"));
    janela.meFim->DefinirTexto(QStringLiteral("04/2004"));
    QSignalSpy avisos(&TAvisoGravacao::Instancia(), &TAvisoGravacao::RegistrosGravados);
    const QString memo = Rodar(janela);
    EXPECT_FALSE(memo.contains(QStringLiteral("ERRO"))) << qPrintable(memo);
    TVetorPersistenteID novos;
    for (double id : Identificadores(QStringLiteral("Cotas")))
        if (!antes.contains(id))
            novos << id;
    ASSERT_EQ(novos.size(), 1) << qPrintable(memo);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0][1].value<TVetorPersistenteID>(), novos);

    ASSERT_NO_FATAL_FAILURE(Listar(PastaTitulada("Cotas Médias (novos)"), novos));
    EXPECT_EQ(EnviarParaOutraArea(), QStringList{ComandosRegistros::SUCESSO_ATUALIZACAO});
}

GRAVACAO_LISTADA_SERVIDORES(GravacaoListadaFerramentas);

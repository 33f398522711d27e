// The record updates over a database of the schema through the storage
// objects: status replacement of selected records, run on the worker thread
// with its own connection; and the series views the selection lists read.
#include "BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"

#include "data/DArmazenador.h"
#include "shell/FormAtualizaEstatistica.h"
#include "shell/FormAtualizaStatusSelecionado.h"
#include "shell/logic/SelecaoSeries.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// "Cota01Status, ..., Cota31Status" and the values.
QString ListaColunas(const QString &prefixo, int de, int ate, const QString &sufixo)
{
    // Numbers are padded to two digits, so 1 to 3 with "Cota" and "Status" gives "Cota01Status,
    // Cota02Status, Cota03Status". A de above ate gives an empty string.
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << prefixo + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + sufixo;
    return r.join(QStringLiteral(", "));
}

// Answers the status choice with `de` and `para` once it is up.
void ResponderEscolha(int de, int para)
{
    // Must be called before the call that opens the choice: that call blocks in the modal dialog,
    // and the zero timer fires from the dialog's own event loop. The numbers are captured by value
    // because this function has returned by then. A failed assertion leaves only the lambda, so
    // the dialog stays unanswered.
    QTimer::singleShot(0, [de, para]() {
        auto *f = qobject_cast<TFrmAtualizaStatusSelecionado *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->DefinirDe(de);
        f->DefinirPara(para);
        f->BtnAtualizar->click();
    });
}

// Gives each test a fresh database and its own recorder of message boxes. Tests write rows with
// MesDeCotas or Linha, run the update through the storage objects, and read the columns back with
// plain SQL, so the check does not rest on the code under test.
class AtualizacaoNoBanco : public ::testing::Test {
protected:
    void SetUp() override { b = std::make_unique<TBancoSeriesTeste>(); }
    // By member order alone b would be destroyed after caixas; the reset ends the database while
    // the recorder still exists.
    void TearDown() override { b.reset(); }

    // A stage month with the given status on every day and `nulos` days without one.
    void MesDeCotas(double id, int area, int mes, int ano, int status, const QList<int> &nulos = {})
    {
        // The leading 1 is the value of MediaDiaria; the 31 statuses follow in column order, 32
        // values for 32 columns. All 31 are written even in a shorter month, which lets a test see
        // whether the days past its end are touched.
        QVariantList valores{1};
        for (int d = 1; d <= 31; ++d)
            valores << (nulos.contains(d) ? QVariant() : QVariant(status));
        b->Linha("Cotas", id, area, 12345678, NIVEL_BRUTO, b->Dia(1, mes, ano),
                 QStringLiteral("MediaDiaria, ") + ListaColunas(QStringLiteral("Cota"), 1, 31, QStringLiteral("Status")),
                 valores);
    }
    // Reads one column per query, from position de to ate, so the first item of the list is
    // position de. The positions are days in Cotas and hours in Vazoes24. Table and column names
    // go into the text because SQL parameters can only stand for values.
    QList<int> StatusDoMes(const QString &tabela, const QString &prefixo, double id, int de, int ate)
    {
        QList<int> r;
        for (int i = de; i <= ate; ++i) {
            const QVariant v = b->Valor(QStringLiteral("SELECT %1%2Status FROM %3 WHERE RegistroID = ?")
                                            .arg(prefixo)
                                            .arg(i, 2, 10, QLatin1Char('0'))
                                            .arg(tabela),
                                        {id});
            // A row that does not exist also gives NULO_INT, since Valor then returns an invalid
            // QVariant, which counts as null.
            r << (v.isNull() ? NULO_INT : v.toInt());
        }
        return r;
    }

    std::unique_ptr<TBancoSeriesTeste> b;
    TCaixasGravadas caixas;
};

TEST_F(AtualizacaoNoBanco, NormalOuNuloParaEstimadoNumMesDe30Dias)
{
    // April has 30 days, and days 2 and 17 start without a status; the replacement is expected to
    // fill them along with the days in STATUS_REAL.
    MesDeCotas(100, AREA_PERMANENTE, 4, 2001, STATUS_REAL, {2, 17});
    MesDeCotas(101, AREA_PERMANENTE, 5, 2001, STATUS_REAL);  // not selected
    MesDeCotas(102, AREA_PERMANENTE, 6, 2001, STATUS_DUVIDOSO);  // nothing to change

    TResumoExecucao r;
    ResponderEscolha(STATUS_REAL, STATUS_ESTIMADO);
    ASSERT_TRUE(AtualizarStatusSelecionados(nullptr, tregCotas, {100, 102}, &r));
    EXPECT_EQ(r.Erros, 0) << r.Linhas.join(QLatin1Char('\n')).toStdString();
    // Two records were selected but only 100 holds a status to replace; 102 is neither saved nor
    // counted as an error.
    EXPECT_EQ(r.Gravados, 1);
    EXPECT_EQ(r.Linhas.last(), QStringLiteral("Fim da atualização dos status."));

    QList<int> esperado(30, STATUS_ESTIMADO);
    esperado << STATUS_REAL;  // day 31 is not in April
    EXPECT_EQ(StatusDoMes("Cotas", "Cota", 100, 1, 31), esperado);
    EXPECT_EQ(StatusDoMes("Cotas", "Cota", 101, 1, 31), QList<int>(31, STATUS_REAL));
    EXPECT_EQ(StatusDoMes("Cotas", "Cota", 102, 1, 31), QList<int>(31, STATUS_DUVIDOSO));
    // Saved only when something changed.
    EXPECT_FALSE(b->Valor(QStringLiteral("SELECT DataAlt FROM Cotas WHERE RegistroID = 100")).isNull());
    // Linha leaves DataAlt out of its INSERT, so a value there after the run comes from the save.
    EXPECT_TRUE(b->Valor(QStringLiteral("SELECT DataAlt FROM Cotas WHERE RegistroID = 102")).isNull());
}

TEST_F(AtualizacaoNoBanco, VazoesHorariasTodasAsPosicoes)
{
    // Odd positions get STATUS_RIO_SECO and even ones STATUS_REAL, so 12 of the 24 must change and
    // the 12 between them must stay.
    QVariantList valores{1};
    for (int p = 1; p <= 24; ++p)
        valores << (p % 2 ? QVariant(STATUS_RIO_SECO) : QVariant(STATUS_REAL));
    b->Linha("Vazoes24", 200, AREA_NOVO, 12345678, NIVEL_BRUTO, b->Dia(3, 3, 2003),
             QStringLiteral("MediaDiaria, ") + ListaColunas(QStringLiteral("Vazao"), 1, 24, QStringLiteral("Status")),
             valores);
    ResponderEscolha(STATUS_RIO_SECO, STATUS_RIO_CORTADO);
    TResumoExecucao r;
    ASSERT_TRUE(AtualizarStatusSelecionados(nullptr, tregVazoes24, {200}, &r));
    EXPECT_EQ(r.Gravados, 1) << r.Linhas.join(QLatin1Char('\n')).toStdString();
    const QList<int> s = StatusDoMes("Vazoes24", "Vazao", 200, 1, 24);
    // The list counts from 0 and the positions from 1: position 24 is s[23], an even one that
    // keeps STATUS_REAL.
    for (int p = 1; p <= 24; ++p)
        EXPECT_EQ(s[p - 1], p % 2 ? STATUS_RIO_CORTADO : STATUS_REAL) << p;
}

TEST_F(AtualizacaoNoBanco, EscolhaDesistidaOuTipoSemStatusNaoFazNada)
{
    MesDeCotas(100, AREA_PERMANENTE, 4, 2001, STATUS_REAL);
    // Closes the choice without pressing its button, which must count as giving up.
    QTimer::singleShot(0, []() {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    EXPECT_FALSE(AtualizarStatusSelecionados(nullptr, tregCotas, {100}));
    // No answer is queued for this call or the next: a kind without status and an empty selection
    // must return false before any choice opens, or the test would wait on the dialog.
    EXPECT_FALSE(AtualizarStatusSelecionados(nullptr, tregChuvas, {100}));
    EXPECT_FALSE(AtualizarStatusSelecionados(nullptr, tregCotas, {}));
    EXPECT_EQ(StatusDoMes("Cotas", "Cota", 100, 1, 31), QList<int>(31, STATUS_REAL));
}

TEST_F(AtualizacaoNoBanco, RegistroAusenteViraLinhaDeErroEOsOutrosSeguem)
{
    // Record 999 is never inserted and stands between two that exist, so the save of 300 shows
    // that the run goes on after a failure.
    MesDeCotas(100, AREA_PERMANENTE, 1, 2001, STATUS_BRANCO);
    MesDeCotas(300, AREA_PERMANENTE, 2, 2001, STATUS_BRANCO);
    TFormAtualizaEstatistica janela;
    janela.FecharAoTerminar = true;
    const TResumoExecucao r = janela.Executar(
        tregCotas, {100, 999, 300},
        [](TBRegistro &reg) { return TAtualizacaoStatus::Substituir(reg, STATUS_BRANCO, STATUS_REAL); },
        TextosStatus());
    EXPECT_EQ(r.Erros, 1);
    EXPECT_EQ(r.Gravados, 2);
    // Stops the test here if the count is wrong, before Linhas[0] is read below.
    ASSERT_EQ(r.Linhas.size(), 2);
    EXPECT_TRUE(r.Linhas[0].startsWith(QStringLiteral("ERRO: "))) << r.Linhas[0].toStdString();
    EXPECT_TRUE(r.Linhas[0].contains(QStringLiteral("999")));
    // February 2001 has 28 days, so the columns 29 to 31 are left out of the check.
    EXPECT_EQ(StatusDoMes("Cotas", "Cota", 300, 1, 28), QList<int>(28, STATUS_REAL));
}

// The lists read the same views as the storage objects of each kind.
TEST_F(AtualizacaoNoBanco, VisoesDaSelecaoSaoAsDoArmazenamento)
{
    for (int tipo : {tregCotas, tregCotas24, tregVazoes, tregChuvas, tregChuvas2, tregChuvas24, tregClima,
                     tregQualAgua, tregResumoDescarga, tregMedDescADCP, tregMedDescMolinete, tregSedimentos,
                     tregGranulometria, tregCurvaDescarga, tregPerfilTransversal, tregVazoes24, tregUniaoCotas,
                     tregUniaoVazoes, tregUniaoChuvas}) {
        // The factory hands back the base type, while TextoSerie is reached through TDMedicao,
        // hence the cast. The unique_ptr owns the object and m only borrows it for this turn of
        // the loop.
        std::unique_ptr<TDRegistro> a = Banco()->CriarArmazenador(tipo);
        auto *m = dynamic_cast<TDMedicao *>(a.get());
        ASSERT_NE(m, nullptr) << tipo;
        // The texts must match character for character, so a change to a storage view has to be
        // made in the selection too. The tipo in each message tells which kind failed.
        EXPECT_EQ(TSelecaoSeries::TextoBase(tipo, true), m->TextoSerie()) << tipo;
        // Every view opens on this database.
        EXPECT_NO_THROW(TSelecaoSeries::Consultar(*Banco(), TSelecaoSeries::TextoBase(tipo, false), 1)) << tipo;
    }
}

}  // namespace

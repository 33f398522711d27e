// An agency text file with daily, two-reading and hourly records, a rating
// curve whose table runs from the top down, and description and history lines
// of a stored station, imported through the dialog into a current database,
// from end to end: the records in the Importados area, the summaries that the
// recomputations wrote there after the import loop, each discharge at the
// stage its line gives, the station's texts with their blanks, and a memo
// without any ERRO line.
#include "core/CurvaDescarga.h"
#include "interchange/FormImportarTexto.h"
#include "interchange/logic/QuadroTrabalho.h"

#include "interchange/logic/ExportacaoTeste.h"

#include "common/CapturasTeste.h"
#include "common/EventosTeste.h"
#include "common/UsuarioTeste.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <utility>
#include "common/TextoTeste.h"

namespace {

// Fixed-column fields of the agency files.
QString Campo(const QString &texto, int largura)
{
    return QStringLiteral("%1").arg(texto, largura).right(largura);
}

QString Cabeca(const char *tipo, int codigo)
{
    return QString::fromLatin1(tipo) + QString::asprintf("%08d", codigo);
}

QString Mensal(const char *tipo, int codigo, int mes, int ano, const QStringList &dias, int largura)
{
    QString s = Cabeca(tipo, codigo) + QLatin1Char(' ') + QString::asprintf("%02d%04d", mes, ano);
    for (int d = 0; d < 31; ++d)
        s += Campo(d < dias.size() ? dias.at(d) : QString(), largura);
    return s;
}

QString Diaria(const char *tipo, int codigo, int dia, int mes, int ano, const QString &l07, const QString &l17,
               int largura)
{
    return Cabeca(tipo, codigo) + QString::asprintf("%02d%02d%04d", dia, mes, ano) + Campo(l07, largura)
        + Campo(l17, largura);
}

QString Horaria(int codigo, int dia, int mes, int ano, int hora, const QString &valor)
{
    return Cabeca("07", codigo) + QString::asprintf("%02d%02d%04d%02d", dia, mes, ano, hora) + QStringLiteral("    ")
        + Campo(valor, 4);
}

// A text piece of record 01 (description) or 13 (history): 100 columns.
QString Pedaco(const char *texto)
{
    return QString::fromLatin1(texto).leftJustified(100, QLatin1Char(' '));
}

class ImportacaoAgencia : public BancoExportacao {
protected:
    QString Arquivo()
    {
        QStringList l;
        // 05: daily stage of station 100 in January 2001.
        l << Mensal("05", 100, 1, 2001, {S("120"), S("125"), S("130")}, 4);
        // 02: daily rainfall of station 200 in January 2001.
        l << Mensal("02", 200, 1, 2001, {S("0.0"), S("12.5"), S("3.0")}, 5);
        // 03: rainfall read twice a day at station 300, January and February
        // 2001: 1.0 at 07:00 and 0.5 at 17:00, 3.0 at 07:00 on 10 February.
        for (int mes = 1; mes <= 2; ++mes)
            for (int d = 1; d <= (mes == 1 ? 31 : 28); ++d)
                l << Diaria("03", 300, d, mes, 2001, mes == 2 && d == 10 ? S("3.0") : S("1.0"), S("0.5"), 5);
        // 06: stage read twice a day at station 400 in January and February
        // 2001: 100 and 120, 150 at 07:00 on 5 February.
        for (int mes = 1; mes <= 2; ++mes)
            for (int d = 1; d <= (mes == 1 ? 31 : 28); ++d)
                l << Diaria("06", 400, d, mes, 2001, mes == 2 && d == 5 ? S("150") : S("100"), S("120"), 4);
        // 07: hourly stage of station 500 on 1 January 2001: 200 + hour, 300
        // at 10:00 and at 20:00.
        for (int h = 0; h < 24; ++h)
            l << Horaria(500, 1, 1, 2001, h, QString::number(h == 10 || h == 20 ? 300 : 200 + h));
        // 12: the rating curve of station 600, stages 80 to 100, its table
        // from 100 down to 80 (a step of -10).
        l << Cabeca("12", 600) + Campo(S("7"), 5) + S("1") + S("01012001") + S("31122001") + Campo(S("80"), 4)
                 + Campo(S("100"), 4);
        for (const auto &[cota, vazao] : {std::pair{"100", "5.0"}, std::pair{"90", "4.0"}, std::pair{"80", "3.0"}})
            l << Cabeca("12", 600) + Campo(S("7"), 5) + S("2") + Campo(S(cota), 4) + Campo(S(vazao), 8);
        // 01 and 13: description and history pieces of station 100,
        // alternating.
        l << Cabeca("01", 100) + S("2") + Pedaco("parte um");
        l << Cabeca("13", 100) + S("05031998001") + Pedaco("inicio");
        l << Cabeca("01", 100) + S("2") + Pedaco("parte dois");
        l << S("99");
        const QString caminho = Pasta(S("agencia.txt"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(l.join(QLatin1Char('\n')).toLatin1() + '\n');
        return caminho;
    }

    QList<QVariantMap> Linhas(const QString &sql)
    {
        QList<QVariantMap> r;
        QSqlQuery q(Banco()->Conexao());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QVariantMap m;
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                m.insert(rec.fieldName(i).toLower(), q.value(i));
            r << m;
        }
        return r;
    }
};

TEST_F(ImportacaoAgencia, DailyTwoReadingAndHourlyRecordsArriveWithTheirSummaries)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    GravarEstacaoComInventario();
    TFormImportarTexto f;
    f.show();
    f.edtCaminhoArq->setText(Arquivo());
    QSignalSpy fim(&f.Quadro(), &TQuadroTrabalho::Terminou);
    f.btnImportar->click();
    ASSERT_TRUE(!f.Rodando() || fim.wait(ESPERA_MAXIMA_EVENTO_MS));
    const QStringList memo = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    ASSERT_TRUE(memo.contains(S("1 registro de Curva de Descarga importado.")))
        << memo.join(QLatin1Char('\n')).toStdString();
    const QString texto = memo.join(QLatin1Char('\n'));
    // The five recomputations in their order, each ended well, then the end.
    const QStringList esperadas = {
        S("Atualizando dados de Chuvas 2..."),         S("Dados de Chuvas 2 atualizados..."),
        S("Atualizando dados de Cotas Duplas..."),     S("Dados de Cotas Duplas atualizados..."),
        S("Atualizando dados de Granulometria..."),    S("Dados de Granulometria atualizados..."),
        S("Atualizando dados de Cotas Horárias..."),   S("Dados de Cotas Horárias atualizados..."),
        S("Atualizando dados de Chuvas Horárias..."),  S("Dados de Chuvas Horárias atualizados..."),
    };
    int anterior = -1;
    for (const QString &e : esperadas) {
        const int i = memo.indexOf(e);
        EXPECT_GT(i, anterior) << e.toStdString() << "\n" << texto.toStdString();
        anterior = i;
    }
    EXPECT_EQ(memo.filter(S("ERRO")), QStringList());
    EXPECT_EQ(memo.last(), S("Fim da importação."));
    Capturar(f, S("ImportacaoAgencia.png"));

    // Daily stage and rainfall, in the Importados area.
    const auto cotas = Linhas(S("SELECT * FROM Cotas WHERE EstacaoCodigo = 100"));
    ASSERT_EQ(cotas.size(), 1);
    EXPECT_EQ(cotas[0].value(S("importado")).toInt(), 1);
    EXPECT_DOUBLE_EQ(cotas[0].value(S("cota02")).toDouble(), 125);
    const auto chuvas = Linhas(S("SELECT * FROM Chuvas WHERE EstacaoCodigo = 200"));
    ASSERT_EQ(chuvas.size(), 1);
    EXPECT_EQ(chuvas[0].value(S("importado")).toInt(), 1);
    EXPECT_NEAR(chuvas[0].value(S("chuva02")).toDouble(), 12.5, 1e-6);

    // Two-reading rainfall: the station's first month is not summarised; in
    // February the 1st adds January's last 17:00 reading, and the 10th holds
    // the maximum 3.0 + 0.5.
    const auto duplas = Linhas(S("SELECT * FROM Chuvas2 WHERE EstacaoCodigo = 300 ORDER BY Data"));
    ASSERT_EQ(duplas.size(), 2);
    EXPECT_EQ(duplas[0].value(S("importado")).toInt(), 1);
    EXPECT_TRUE(duplas[0].value(S("total")).isNull());
    EXPECT_TRUE(duplas[0].value(S("maxima")).isNull());
    EXPECT_NEAR(duplas[1].value(S("maxima")).toDouble(), 3.5, 1e-6);
    EXPECT_EQ(duplas[1].value(S("diamaxima")).toInt(), 10);
    EXPECT_NEAR(duplas[1].value(S("total")).toDouble(), 27 * 1.5 + 3.5, 1e-4);
    EXPECT_EQ(duplas[1].value(S("numdiasdechuva")).toInt(), 28);

    // Two-reading stage: the station's first month is not summarised; in
    // February the summary is on the 07:00 row only.
    const auto cotasDuplas = Linhas(S("SELECT * FROM Cotas WHERE EstacaoCodigo = 400 ORDER BY Data, Hora"));
    ASSERT_EQ(cotasDuplas.size(), 4);
    EXPECT_TRUE(cotasDuplas[0].value(S("maxima")).isNull());
    const QVariantMap &m07 = cotasDuplas[2];
    EXPECT_EQ(m07.value(S("importado")).toInt(), 1);
    EXPECT_NEAR(m07.value(S("maxima")).toDouble(), 150, 1e-6);
    EXPECT_EQ(m07.value(S("diamaxima")).toInt(), 5);
    EXPECT_NEAR(m07.value(S("minima")).toDouble(), 100, 1e-6);
    EXPECT_EQ(m07.value(S("diaminima")).toInt(), 1);
    EXPECT_NEAR(m07.value(S("media")).toDouble(), ((27 * 100.0 + 150) / 28 + 120) / 2, 1e-3);
    EXPECT_TRUE(cotasDuplas[3].value(S("maxima")).isNull());

    // Hourly stage: hours numbered 1 to 24, the earliest of equal maxima kept.
    const auto horarias = Linhas(S("SELECT * FROM Cotas24 WHERE EstacaoCodigo = 500"));
    ASSERT_EQ(horarias.size(), 1);
    const QVariantMap &h = horarias[0];
    EXPECT_EQ(h.value(S("importado")).toInt(), 1);
    EXPECT_NEAR(h.value(S("maxima")).toDouble(), 300, 1e-6);
    EXPECT_EQ(h.value(S("horamaxima")).toInt(), 11);
    EXPECT_NEAR(h.value(S("minima")).toDouble(), 200, 1e-6);
    EXPECT_EQ(h.value(S("horaminima")).toInt(), 1);
    EXPECT_NEAR(h.value(S("media")).toDouble(), 5246.0 / 24, 1e-3);

    // The descending rating table: each discharge at the stage of its line,
    // the table kept from the lowest stage up (a step of 10), so that the
    // curve computes what its lines say.
    const auto curvas = Linhas(S("SELECT RegistroID, TabelaPassoCota FROM CurvaDescarga WHERE EstacaoCodigo = 600 "
                                 "AND Importado = 1"));
    ASSERT_EQ(curvas.size(), 1);
    EXPECT_DOUBLE_EQ(curvas[0].value(S("tabelapassocota")).toDouble(), 10);
    {
        auto lida = Banco()->CriarArmazenador(tregCurvaDescarga)->Carregar(curvas[0].value(S("registroid")).toDouble());
        const auto &curva = static_cast<const TBCurvaDescarga &>(*lida);
        EXPECT_NEAR(curva.CalcularVazao(85), 3.5, 1e-9);
        EXPECT_NEAR(curva.CalcularVazao(100), 5.0, 1e-9);
        EXPECT_NEAR(curva.CalcularCota(4.5), 95, 1e-9);
    }
    const auto tabela = Linhas(S("SELECT Cota, Vazao FROM CurvaDescargaTabelaVazao WHERE RegistroID = %1 ORDER BY Cota")
                                   .arg(curvas[0].value(S("registroid")).toLongLong()));
    ASSERT_EQ(tabela.size(), 3);
    const double pares[][2] = {{80, 3.0}, {90, 4.0}, {100, 5.0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(tabela[i].value(S("cota")).toDouble(), pares[i][0]) << i;
        EXPECT_NEAR(tabela[i].value(S("vazao")).toDouble(), pares[i][1], 1e-6) << i;
    }

    // The station's description and history, every piece at its full width.
    const auto estacao = Linhas(S("SELECT Descricao, Historico FROM Estacao WHERE Codigo = 100"));
    ASSERT_EQ(estacao.size(), 1);
    EXPECT_EQ(estacao[0].value(S("descricao")).toString(), Pedaco("parte um") + Pedaco("parte dois"));
    EXPECT_EQ(estacao[0].value(S("historico")).toString(), S("\r03/05/1998\r") + Pedaco("inicio"));
}

} // namespace

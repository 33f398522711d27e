// The data-logger import run as the window's worker runs it: the files of one
// type converted into a fresh intermediate database, the log beside the first
// file, and the intermediate-database loop into the Importados area, raw,
// classified and with its summaries recomputed; and the window's texts that
// need no widget.
#include "ExportacaoTeste.h"

#include "interchange/logic/ImportacaoPCD.h"
#include "interchange/logic/ImportarThread.h"

#include "common/UsuarioTeste.h"
#include "core/Conversoes.h"
#include "data/DMapaColunas.h"
#include "core/RegistrosHorarios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include "common/TextoTeste.h"

namespace {

// ---- The window's texts -------------------------------------------------------------------

TEST(ImportacaoPCDTextos, EachTypeHasItsLayoutOrItsMessage)
{
    struct Caso {
        QString tipo;
        qsizetype linhas;      // -1: no type, the list stays as it is
        const char *primeira;  // first line of the layout
        const char *ultima;    // last line
        QString mensagem;      // of the Importar command
    };
    const Caso casos[] = {
        {TIPO_PCD_AGSOLVER1, 10, "- Data (aaaa-mm-dd);", "2010-07-29;09:00:00;12,7;15,0;13,2;95,4;0,50;", QString()},
        {TIPO_PCD_AGSOLVER2, 10, "- Código da estação (nnnnnnnn);", "99999999;14/9/2010 17:00;12,3;27,0;24,5;44,4;1,6",
         QString()},
        {TIPO_PCD_CAMPBELL, 12, "- Data-hora (aaaa-mm-dd hh:mm:ss) - entre aspas duplas;",
         "\"2010-09-22 20:00:00\",0,\"60472235\",13.19,31.72,900,144.6,0,1.8", QString()},
        {TIPO_PCD_OTT, 20, "0- Data Hora(dd/M/yyyy hh:mm:ss);", "13/5/2011 17:00 147,4  1,6  146,5", QString()},
        {TIPO_PCD_SELECIONE, 0, nullptr, nullptr, MENSAGEM_SELECIONE_FORMATO},
        {TIPO_PCD_HANDAR, 0, nullptr, nullptr, MENSAGEM_FORMATO_NAO_IMPLEMENTADO},
        {TIPO_PCD_MAWS, 0, nullptr, nullptr, MENSAGEM_FORMATO_NAO_IMPLEMENTADO},
        {S("Campbell"), -1, nullptr, nullptr, MENSAGEM_SELECIONE_FORMATO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        QStringList linhas{S("antes")};
        EXPECT_EQ(FormatoArquivoPCD(c.tipo, linhas), c.linhas >= 0);
        if (c.linhas < 0) {
            EXPECT_EQ(linhas, QStringList{S("antes")});
        } else {
            ASSERT_EQ(linhas.size(), c.linhas);
            if (c.primeira) {
                EXPECT_EQ(linhas.first(), S(c.primeira));
                EXPECT_EQ(linhas.last(), S(c.ultima));
                // An empty line before "Exemplo:".
                const qsizetype exemplo = linhas.indexOf(S("Exemplo:"));
                ASSERT_GT(exemplo, 0);
                EXPECT_TRUE(linhas[exemplo - 1].isEmpty());
            }
        }
        EXPECT_EQ(MensagemTipoPCD(c.tipo), c.mensagem);
    }
    EXPECT_EQ(TiposArquivoPCD(), (QStringList{S("Agsolver 1"), S("Agsolver 2"), S("Campbel"), S("Handar/Vaisala"),
                                              S("Tarvomec/OTT"), S("MAWS/Vaisala")}));
}

TEST(ImportacaoPCDTextos, OTTSensorLinesKeepTheirTabs)
{
    QStringList linhas;
    ASSERT_TRUE(FormatoArquivoPCD(TIPO_PCD_OTT, linhas));
    EXPECT_EQ(linhas[2], S("2- Nível Sensor Pressão\tCm 60 Min xxx.x"));
    EXPECT_EQ(linhas[11], S("11- Tensão da Bateria Volts 60 Minutos\txxx.x"));
    EXPECT_EQ(linhas[13], S("13- Nível Radar\tCentímetros 15 Minutos\txxx.x"));
    EXPECT_EQ(linhas[14], S("14- Nível Radar\tCentímetros 60 Minutos\txxx.x"));
    EXPECT_EQ(linhas[15], S("15- Status do Radar - 60 Minutos X"));
    EXPECT_EQ(linhas.filter(S("\t")).size(), 4);
    EXPECT_EQ(linhas[18], S("Date/Time              2     10    14"));
}

TEST(ImportacaoPCDTextos, LogIsNamedAfterTheMomentInTheFirstFilesFolder)
{
    const QDateTime momento(QDate(2026, 12, 3), QTime(9, 5, 7));
    EXPECT_EQ(ArquivoLogPCD(S("/dados/pcd/PCD0112345678.txt"), momento), S("/dados/pcd/03122026.090507_Log.txt"));
}

TEST(ImportacaoPCDTextos, LogLinesFollowEachTypesRule)
{
    const QString cabecalho = S("*********** LOG de importação de Dados ***********");
    const auto arq = [](const char *n) { return S("Arquivo :/d/") + QLatin1String(n); };
    const auto qtd = [](int n) { return S("Quantidades de linhas Importadas do Arquivo:") + QString::number(n); };
    const QList<TResultadoArquivoPCD> dois = {{S("/d/a"), 3, QString()}, {S("/d/b"), 0, S("Falhou.")}};
    struct Caso {
        QString tipo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {TIPO_PCD_CAMPBELL, {cabecalho, arq("a"), qtd(3), arq("b"), qtd(0), S("Erro no Arquivo :Falhou.")}},
        {TIPO_PCD_AGSOLVER1, {cabecalho, arq("a"), qtd(3), S(""), arq("b"), qtd(0), S("Erro no Arquivo :Falhou."), S("")}},
        {TIPO_PCD_AGSOLVER2, {cabecalho, arq("a"), qtd(3), S(""), arq("b"), qtd(0), S("Erro no Arquivo :Falhou."), S("")}},
        {TIPO_PCD_OTT,
         {cabecalho, arq("a"), qtd(3), S(""), S(""), arq("b"), qtd(0), S("Erro no Arquivo :Falhou."), S("")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        EXPECT_EQ(LinhasLogPCD(c.tipo, dois), c.linhas);
    }
}

// ---- The run -------------------------------------------------------------------------------

class ImportacaoPCD : public BancoExportacao {
protected:
    QString Arquivo(const QString &nome, const QStringList &linhas)
    {
        const QString caminho = Pasta(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(S("\r\n")).toUtf8() + "\r\n");
        return caminho;
    }
    // An Agsolver 1 file of station `estacao` with one reading on each of
    // `dias` days of July 2010.
    QString Agsolver(int estacao, int dias)
    {
        QStringList linhas;
        for (int d = 1; d <= dias; ++d)
            linhas << S("2010-07-%1;10:00:00;12,7;15,0;13,2;95,4;1,0;").arg(d, 2, 10, QLatin1Char('0'));
        return Arquivo(S("PCD01%1.txt").arg(estacao), linhas);
    }
    // A Campbell TOA5 table of station `estacao` with `horas` full-hour
    // readings from 1 January 2010 00:00, the accumulated rain growing by
    // 0.5 mm an hour: four heading lines, then one line a reading.
    QString Campbell(const QString &nome, int estacao, int horas)
    {
        QByteArray texto = "\"TOA5\",\"PCD\",\"CR1000\",\"1234\",\"CR1000.Std.20\",\"CPU:pcd.CR1\",\"5678\",\"Horario\"\r\n"
                           "\"TIMESTAMP\",\"RECORD\",\"Estacao\",\"Batt\",\"PTemp\",\"Pressao\",\"CotaSensor\","
                           "\"CotaDisplay\",\"Chuva\"\r\n"
                           "\"TS\",\"RN\",\"\",\"Volts\",\"Deg C\",\"mbar\",\"cm\",\"cm\",\"mm\"\r\n"
                           "\"\",\"\",\"Smp\",\"Smp\",\"Smp\",\"Smp\",\"Smp\",\"Smp\",\"Tot\"\r\n";
        const QDateTime inicio(QDate(2010, 1, 1), QTime(0, 0), QTimeZone::utc());
        for (int i = 0; i < horas; ++i)
            texto += "\"" + inicio.addSecs(3600LL * i).toString(S("yyyy-MM-dd HH:mm:ss")).toLatin1() + "\","
                     + QByteArray::number(i) + ",\"" + QByteArray::number(estacao) + "\",13.19,31.72,900,145.5,0,"
                     + QByteArray::number(i * 0.5, 'f', 1) + "\r\n";
        const QString caminho = Pasta(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(texto), texto.size());
        return caminho;
    }
    // The hourly rows of the Importados area (stage and rain).
    int Horarios()
    {
        return ContarPrincipal(S("SELECT COUNT(*) FROM Cotas24 WHERE Importado = ?"), {AREA_IMPORTADO})
               + ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24 WHERE Importado = ?"), {AREA_IMPORTADO});
    }
    TImportacaoPCD Run(const QString &tipo, const QStringList &arquivos)
    {
        TImportacaoPCD run;
        run.Tipo = tipo;
        run.Arquivos = arquivos;
        run.Intermediario = Pasta(S("pcd.db"));
        run.Log = Pasta(S("log.txt"));
        return run;
    }
    QByteArray Log()
    {
        QFile f(Pasta(S("log.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ImportacaoPCD, ThreeAgsolverFilesAreLoggedAndImportedRawIntoTheImportedArea)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QStringList arquivos = {Agsolver(11111111, 10), Agsolver(22222222, 5), Agsolver(33333333, 7)};
    TAcompanhamentoGravado relator;
    TImportacaoPCD run = Run(TIPO_PCD_AGSOLVER1, arquivos);
    run.Executar(relator);
    const QString memo = relator.Linhas().join('\n');

    QStringList esperadas{S("*********** LOG de importação de Dados ***********")};
    for (int i = 0; i < 3; ++i)
        esperadas << S("Arquivo :") + arquivos[i]
                  << S("Quantidades de linhas Importadas do Arquivo:") + QString::number(QList<int>{10, 5, 7}[i])
                  << QString();
    EXPECT_EQ(Log(), (esperadas.join(S("\r\n")) + S("\r\n")).toUtf8());

    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24 WHERE Importado = ? AND NivelConsistencia = ? "
                                "AND ImportadoRepetido = ?"),
                              {AREA_IMPORTADO, NIVEL_BRUTO, 0}),
              22)
        << memo.toStdString();
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24 WHERE EstacaoCodigo = ?"), {22222222}), 5);
    EXPECT_TRUE(relator.Linhas().contains(S("Dados de Chuvas Horárias atualizados..."))) << memo.toStdString();
    // The memo names the user's files (their folder), never the intermediate database.
    EXPECT_TRUE(relator.Linhas().contains(QDir::toNativeSeparators(QFileInfo(arquivos[0]).absolutePath())
                                          + S(" importado.")))
        << memo.toStdString();
    EXPECT_FALSE(memo.contains(S("pcd.db"))) << memo.toStdString();
}

// The log is written once the import's outcome is known: an import undone
// (here the current database rolls the transaction back at the first row)
// stored nothing, and the log says so of every file read, as the memo does,
// both naming the user's file.
TEST_F(ImportacaoPCD, AnUndoneImportIsLoggedAsNothingStored)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString arquivo = Agsolver(11111111, 4);
    const QString ruim = Arquivo(S("sem-estacao.txt"), {S("2010-07-01;10:00:00;1;1;1;1;1,0;")});
    {
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(S("CREATE TRIGGER desfazer BEFORE INSERT ON Chuvas24 "
                             "BEGIN SELECT RAISE(ROLLBACK, 'disco recusou a gravação'); END")))
            << q.lastError().text().toStdString();
    }
    TAcompanhamentoGravado relator;
    TImportacaoPCD run = Run(TIPO_PCD_AGSOLVER1, {arquivo, ruim});
    run.Executar(relator);
    {
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(S("DROP TRIGGER desfazer")));
    }
    const QString memo = relator.Linhas().join('\n');
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24")), 0);
    const QString pasta = QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath());
    EXPECT_EQ(relator.Linhas().filter(S("ERRO: a importação de ") + pasta + S(" foi desfeita")).size(), 1)
        << memo.toStdString();
    EXPECT_TRUE(relator.Linhas().filter(S("importado.")).isEmpty()) << memo.toStdString();
    EXPECT_FALSE(memo.contains(S("pcd.db"))) << memo.toStdString();

    ASSERT_EQ(run.Resultados.size(), 2);
    const QStringList esperadas{
        S("*********** LOG de importação de Dados ***********"),
        S("Arquivo :") + arquivo,
        S("Quantidades de linhas Importadas do Arquivo:0"),
        S("Erro no Arquivo :a importação foi desfeita; nenhuma das 4 linhas lidas foi gravada no banco de dados"),
        QString(),
        S("Arquivo :") + ruim,
        S("Quantidades de linhas Importadas do Arquivo:0"),
        S("Erro no Arquivo :") + run.Resultados[1].Mensagem,
        QString(),
    };
    EXPECT_FALSE(run.Resultados[1].Mensagem.isEmpty());
    EXPECT_EQ(QString::fromUtf8(Log()), esperadas.join(S("\r\n")) + S("\r\n"));
}

TEST_F(ImportacaoPCD, OTTDaysGetTheirSummariesAndAreClassifiedAgainstThePermanentRecords)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    // A permanent rainfall day of the station on 13 May 2011 with other values.
    TBChuvas24 permanente;
    permanente.EstacaoCodigo = 12345678;
    permanente.Importado = AREA_PERMANENTE;
    permanente.NivelConsistencia = NIVEL_BRUTO;
    permanente.Data = CodificarData(13, 5, 2011);
    permanente.SetChuva(5, 9.0);
    permanente.SetChuvaStatus(5, STATUS_REAL);
    Gravar(permanente);

    QStringList linhas{S("Date/Time 2 10")};
    for (int dia : {13, 14})
        for (int h = 0; h < 24; ++h)
            linhas << S("%1/5/2011 %2:00 %3 %4").arg(dia).arg(h).arg(100 + h).arg(h == 5 ? S("2,5") : S("0"));
    TAcompanhamentoGravado relator;
    TImportacaoPCD run = Run(TIPO_PCD_OTT, {Arquivo(S("OTT0112345678.txt"), linhas)});
    run.Executar(relator);
    const QString memo = relator.Linhas().join('\n');
    ASSERT_EQ(run.Resultados.size(), 1);
    EXPECT_EQ(run.Resultados[0].Quantidade, 2);
    EXPECT_TRUE(run.Resultados[0].Mensagem.isEmpty()) << run.Resultados[0].Mensagem.toStdString();

    QSqlQuery q(Banco()->Conexao());
    q.prepare(S("SELECT Maxima, Minima, Media, HoraMaxima, HoraMinima FROM Cotas24 WHERE Importado = ? AND Data = ?"));
    q.addBindValue(AREA_IMPORTADO);
    q.addBindValue(ValorParametro(*Banco(), TTipoCampo::Data, CodificarData(14, 5, 2011)));
    ASSERT_TRUE(q.exec() && q.next()) << memo.toStdString();
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 123);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 100);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 111.5);
    EXPECT_EQ(q.value(3).toInt(), 24);
    EXPECT_EQ(q.value(4).toInt(), 1);

    // The day the permanent area holds differently is a different copy; the
    // other is none.
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24 WHERE Importado = ? AND ImportadoRepetido = ? "
                                "AND Total = ?"),
                              {AREA_IMPORTADO, 2, 2.5}),
              1)
        << memo.toStdString();
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24 WHERE Importado = ? AND ImportadoRepetido = ?"),
                              {AREA_IMPORTADO, 0}),
              1);
}

TEST_F(ImportacaoPCD, AFileThatFailsIsLoggedAndTheOthersAreImported)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString ruim = Arquivo(S("sem-estacao.txt"), {S("2010-07-01;10:00:00;1;1;1;1;1,0;")});
    TAcompanhamentoGravado relator;
    TImportacaoPCD run = Run(TIPO_PCD_AGSOLVER1, {Agsolver(11111111, 2), ruim, Agsolver(22222222, 3)});
    run.Executar(relator);
    ASSERT_EQ(run.Resultados.size(), 3);
    EXPECT_EQ(run.Resultados[1].Quantidade, 0);
    const QString log = QString::fromUtf8(Log());
    EXPECT_TRUE(log.contains(S("Arquivo :") + ruim + S("\r\nQuantidades de linhas Importadas do Arquivo:0\r\nErro no "
                                                     "Arquivo :o nome do arquivo não traz o código da estação")))
        << log.toStdString();
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24 WHERE Importado = ?"), {AREA_IMPORTADO}), 5);
}

// The memo tells what the log tells of a file that lost its last line or was
// refused: an Agsolver file chosen as Campbell says it cannot be read as one,
// and a cut last line gets its AVISO; the other lines are imported.
TEST_F(ImportacaoPCD, ACutLastLineAndAFileOfAnotherFormatAreToldInTheMemo)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString agsolver = Agsolver(11111111, 3);
    {
        TAcompanhamentoGravado relator;
        TImportacaoPCD run = Run(TIPO_PCD_CAMPBELL, {agsolver});
        run.Executar(relator);
        ASSERT_EQ(run.Resultados.size(), 1);
        EXPECT_EQ(run.Resultados[0].Quantidade, 0);
        EXPECT_TRUE(run.Resultados[0].Mensagem.contains(S("o arquivo não pode ser lido no formato Campbel.")))
            << run.Resultados[0].Mensagem.toStdString();
        EXPECT_TRUE(QString::fromUtf8(Log()).contains(S("Erro no Arquivo :") + run.Resultados[0].Mensagem));
        EXPECT_TRUE(relator.Linhas().contains(S("ERRO: arquivo PCD0111111111.txt não importado: ") +
                                              run.Resultados[0].Mensagem))
            << relator.Linhas().join('\n').toStdString();
    }
    QFile f(agsolver);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("2010-07-04;10:00:00;12,7;15,0;13,2;95,4;1");
    f.close();
    TAcompanhamentoGravado relator;
    TImportacaoPCD run = Run(TIPO_PCD_AGSOLVER1, {agsolver});
    run.Executar(relator);
    ASSERT_EQ(run.Resultados.size(), 1);
    EXPECT_EQ(run.Resultados[0].Quantidade, 3);
    EXPECT_TRUE(relator.Linhas().contains(S("AVISO: linha 4 do arquivo PCD0111111111.txt ignorada: a linha não "
                                            "termina com uma quebra de linha, o arquivo parece cortado.")))
        << relator.Linhas().join('\n').toStdString();
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24 WHERE EstacaoCodigo = ?"), {11111111}), 3);
}

// A logger file with three lines that cannot be read (a 19:00 reading among
// them): the memo names each by its number and why, so does the log, and
// the memo's last word says how many lines were not read, never a plain
// "importado."; the readable hours are imported.
TEST_F(ImportacaoPCD, EveryUnreadableLineIsNamedAndTheMemoSaysHowManyWereNotRead)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString arquivo =
        Arquivo(S("toa5.dat"),
                {S(R"("TOA5","PCD","CR1000","1234","CR1000.Std.20","CPU:pcd.CR1","5678","Horario")"),
                 S(R"("TIMESTAMP","RECORD","Estacao","Batt","PTemp","Pressao","CotaSensor","CotaDisplay","Chuva")"),
                 S(R"("TS","RN","","Volts","Deg C","mbar","cm","cm","mm")"),
                 S(R"("2010-09-22 17:00:00",0,"60472235",13.19,31.72,900,144.6,0,1.8)"),
                 S(R"("2010-09-22 18:00:00",1,"60472235",13.19,31.72,900,144.8,0,1.9)"),
                 S(R"("2010-09-22 19:00:00",2,"60472235",13.19,31.72)"),
                 S(R"("2010-09-22 20:00:00",3,"60472235",13.19,31.72,900,145.0,0,2.0)"),
                 S(R"("2010-09-22 24:00:00",4,"60472235",13.19,31.72,900,145.1,0,2.1)"),
                 S(R"("2010-09-22 21:00:00",5,"60472235",13.19,31.72,900,145.2,0,2.2)"),
                 S(R"("2010-09-32 22:00:00",6,"60472235",13.19,31.72,900,145.3,0,2.3)"),
                 S(R"("2010-09-22 23:00:00",7,"60472235",13.19,31.72,900,145.4,0,2.4)")});
    TAcompanhamentoGravado relator;
    TImportacaoPCD run = Run(TIPO_PCD_CAMPBELL, {arquivo});
    run.Executar(relator);
    const QStringList linhas = relator.Linhas();
    const QString memo = linhas.join('\n');
    const QStringList avisos = {
        S("AVISO: linha 6 do arquivo toa5.dat ignorada: a linha tem 5 campos, e são precisos 9."),
        S("AVISO: linha 8 do arquivo toa5.dat ignorada: a data e hora \"2010-09-22 24:00:00\" não existem."),
        S("AVISO: linha 10 do arquivo toa5.dat ignorada: a data e hora \"2010-09-32 22:00:00\" não existem."),
    };
    EXPECT_EQ(linhas.filter(S("AVISO")), avisos) << memo.toStdString();
    EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << memo.toStdString();
    const QString nome = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    EXPECT_TRUE(linhas.contains(nome + S(" importado, exceto 3 linhas que não puderam ser lidas."))) << memo.toStdString();
    EXPECT_FALSE(linhas.contains(nome + S(" importado."))) << memo.toStdString();
    ASSERT_EQ(run.Resultados.size(), 1);
    EXPECT_EQ(run.Resultados[0].Quantidade, 5);
    EXPECT_EQ(run.Resultados[0].Mensagem,
              S("Leitura da linha com falha. Linha 6: a linha tem 5 campos, e são precisos 9. Linha 8: a data e hora "
                "\"2010-09-22 24:00:00\" não existem. Linha 10: a data e hora \"2010-09-32 22:00:00\" não existem."));
    EXPECT_TRUE(QString::fromUtf8(Log()).contains(S("Erro no Arquivo :") + run.Resultados[0].Mensagem));
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas24 WHERE EstacaoCodigo = ? AND Cota20 = 145 AND Cota19 IS "
                                "NULL AND Cota23 = 145.4"),
                              {60472235}),
              1)
        << memo.toStdString();

    // One line not read: said in the singular.
    const QString um = Agsolver(44444444, 3);
    QFile f(um);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("2010-07-09;1x:00:00;12,7;15,0;13,2;95,4;1,0;\r\n");
    f.close();
    TAcompanhamentoGravado outro;
    TImportacaoPCD segundo = Run(TIPO_PCD_AGSOLVER1, {um});
    segundo.Executar(outro);
    EXPECT_TRUE(outro.Linhas().contains(QDir::toNativeSeparators(QFileInfo(um).absoluteFilePath())
                                        + S(" importado, exceto 1 linha que não pôde ser lida.")))
        << outro.Linhas().join('\n').toStdString();
}

// The memo names the first AVISOS_PCD_NOMEADOS unread lines of a run and
// gives the count of each file's others (the singular for one); the log and
// the closing line count every one.
TEST_F(ImportacaoPCD, TheMemoNamesTheFirstUnreadLinesOfARunAndCountsTheRestOfEachFile)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const auto comRuins = [&](int estacao, int ruins) {
        QStringList linhas;
        for (int d = 1; d <= 3; ++d)
            linhas << S("2010-07-%1;10:00:00;12,7;15,0;13,2;95,4;1,0;").arg(d, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < ruins; ++i)
            linhas << S("2010-07-01;1x:00:00;12,7;15,0;13,2;95,4;1,0;");
        return Arquivo(S("PCD01%1.txt").arg(estacao), linhas);
    };
    const int primeiro = AVISOS_PCD_NOMEADOS + 50;
    const QString a = comRuins(11111111, primeiro), b = comRuins(22222222, 1);
    TAcompanhamentoGravado relator;
    TImportacaoPCD run = Run(TIPO_PCD_AGSOLVER1, {a, b});
    run.Executar(relator);
    const QStringList avisos = relator.Linhas().filter(S("AVISO"));
    const QString motivo = S("a hora \"1x:00:00\" não está na forma hh:mm ou hh:mm:ss.");
    ASSERT_EQ(avisos.size(), AVISOS_PCD_NOMEADOS + 2) << relator.Linhas().join('\n').toStdString();
    for (int i = 0; i < AVISOS_PCD_NOMEADOS; ++i)
        EXPECT_EQ(avisos[i], S("AVISO: linha %1 do arquivo PCD0111111111.txt ignorada: ").arg(i + 4) + motivo);
    EXPECT_EQ(avisos[AVISOS_PCD_NOMEADOS], S("AVISO: ... e mais 50 linhas do arquivo PCD0111111111.txt que não puderam "
                                             "ser lidas (o log as nomeia todas)."));
    EXPECT_EQ(avisos[AVISOS_PCD_NOMEADOS + 1], S("AVISO: ... e mais 1 linha do arquivo PCD0122222222.txt que não "
                                                 "pôde ser lida (o log a nomeia)."));
    EXPECT_TRUE(relator.Linhas().contains(QDir::toNativeSeparators(QFileInfo(a).absolutePath())
                                          + S(" importado, exceto %1 linhas que não puderam ser lidas.")
                                                .arg(primeiro + 1)))
        << relator.Linhas().join('\n').toStdString();
    const QString log = QString::fromUtf8(Log());
    EXPECT_EQ(log.count(motivo), primeiro + 1);
    EXPECT_TRUE(log.contains(S("Linha %1: ").arg(primeiro + 3) + motivo)) << log.left(300).toStdString();
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24 WHERE Importado = ?"), {AREA_IMPORTADO}), 6);
}

// A file refused after lines it could not read: the memo names those lines
// and its ERRO line gives the refusal's reason alone; the log has both.
TEST_F(ImportacaoPCD, ARefusedFileSaysWhyInTheMemoWithoutRepeatingItsLines)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString arquivo =
        Arquivo(S("toa5.dat"), {S(R"("TOA5","PCD","CR1000","1234","CR1000.Std.20","CPU:pcd.CR1","5678","Horario")"),
                                S(R"("2010-09-22 17:00:00",0,"60472235",13.19,31.72,900,144.6,0,1.8)"),
                                S(R"("2010-09-22 24:00:00",1,"60472235",13.19,31.72,900,144.8,0,1.9)"),
                                S(R"("2010-09-22 19:00:00",2,"123",13.19,31.72,900,145.0,0,2.0)")});
    TAcompanhamentoGravado relator;
    TImportacaoPCD run = Run(TIPO_PCD_CAMPBELL, {arquivo});
    run.Executar(relator);
    const QString recusa = S("linha 4: o terceiro campo, \"123\", não é um código de estação (oito algarismos); o "
                             "arquivo não está no formato Campbel.");
    EXPECT_EQ(relator.Linhas().filter(S("ERRO")), QStringList{S("ERRO: arquivo toa5.dat não importado: ") + recusa})
        << relator.Linhas().join('\n').toStdString();
    EXPECT_EQ(relator.Linhas().filter(S("AVISO")),
              QStringList{S("AVISO: linha 3 do arquivo toa5.dat ignorada: a data e hora \"2010-09-22 24:00:00\" não "
                            "existem.")});
    ASSERT_EQ(run.Resultados.size(), 1);
    EXPECT_EQ(run.Resultados[0].Mensagem,
              S("Leitura da linha com falha. Linha 3: a data e hora \"2010-09-22 24:00:00\" não existem. L")
                  + recusa.mid(1));
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas24")), 0);
}

// "Parar" at each step of a logger import of two Campbell files: while the
// second file is read, while the records are stored, while their summaries
// are recomputed (all before the import's commit: nothing of any file stays,
// and the memo's last line says so, naming the files' folder), and once the
// import is committed (everything stays, and the memo says the files were
// imported; a stop then stops nothing). Whatever the step, the files are
// called imported exactly when something was stored, and importing them
// again stores each hour a second time only where the memo had said so.
TEST_F(ImportacaoPCD, StopAtEachStepSaysExactlyWhatWasStored)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QStringList arquivos = {Campbell(S("a.dat"), 11111111, 48), Campbell(S("b.dat"), 22222222, 48)};
    const QString pasta = QDir::toNativeSeparators(QFileInfo(arquivos[0]).absolutePath());
    // Two days of each station, in Cotas24 and in Chuvas24.
    constexpr int LINHAS = 8;
    const QString desfeita =
        TAcompanhamento::LinhaErro(LinhaImportacaoDesfeita(pasta, S("Operação interrompida pelo usuário.")));
    struct Caso {
        const char *nome;
        QString linha;  // the memo line the stop comes with; none: the 20th line of b.dat
        QString ultimaErro;
        bool gravado;
    };
    const Caso casos[] = {
        {"lendo b.dat", QString(), TAcompanhamento::LinhaErro(LinhaImportacaoInterrompida(pasta)), false},
        {"gravando", S("Importanto registros de Chuvas Horárias"), desfeita, false},
        {"recalculando", S("Atualizando dados de Chuvas Horárias"), desfeita, false},
        {"depois de gravar", pasta + S(" importado."), QString(), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *tabela : {"Cotas24", "Chuvas24"}) {
            QSqlQuery q(Banco()->Conexao());
            ASSERT_TRUE(q.exec(S("DELETE FROM %1").arg(QLatin1String(tabela))));
        }
        QFile::remove(Pasta(S("log.txt")));
        TAcompanhamentoGravado relator;
        if (!c.linha.isEmpty()) {
            relator.PararNaLinha(c.linha);
        } else {
            // The stop as the reader of b.dat reaches its 20th line.
            QObject::connect(&relator, &TAcompanhamento::Progresso, &relator,
                             [&relator](int posicao, int) {
                                 if (relator.Legenda() == S("b.dat") && posicao >= 19)
                                     relator.PedirParada();
                             },
                             Qt::DirectConnection);
        }
        TImportacaoPCD run = Run(TIPO_PCD_CAMPBELL, arquivos);
        run.Executar(relator);
        const QStringList memo = relator.Linhas();
        const QString texto = memo.join('\n');
        ASSERT_TRUE(relator.PararPedido()) << texto.toStdString();
        const bool dito = memo.contains(pasta + S(" importado."));
        EXPECT_EQ(Horarios(), c.gravado ? LINHAS : 0) << texto.toStdString();
        EXPECT_EQ(dito, c.gravado) << texto.toStdString();
        EXPECT_EQ(relator.Concluido(), c.gravado);
        if (c.gravado) {
            EXPECT_TRUE(memo.filter(S("ERRO")).isEmpty()) << texto.toStdString();
        } else {
            EXPECT_EQ(memo.last(), c.ultimaErro) << texto.toStdString();
            EXPECT_EQ(memo.filter(S("ERRO")).size(), 1) << texto.toStdString();
        }
        if (c.linha.isEmpty()) {
            // Stopped in b.dat's lines: nothing else was said, and no log.
            EXPECT_EQ(memo.size(), 1) << texto.toStdString();
            EXPECT_EQ(relator.Posicao(), 19);
            EXPECT_FALSE(QFile::exists(Pasta(S("log.txt"))));
        } else {
            // The log tells what the memo tells.
            const QString log = QString::fromUtf8(Log());
            EXPECT_EQ(log.count(S("Quantidades de linhas Importadas do Arquivo:48")), c.gravado ? 2 : 0) << log.toStdString();
            EXPECT_EQ(log.count(MENSAGEM_LOG_PCD_DESFEITA.arg(48)), c.gravado ? 0 : 2) << log.toStdString();
        }

        // Imported again: each hour once more only where it had been told stored.
        TAcompanhamentoGravado outra;
        TImportacaoPCD denovo = Run(TIPO_PCD_CAMPBELL, arquivos);
        denovo.Executar(outra);
        EXPECT_TRUE(outra.Linhas().contains(pasta + S(" importado."))) << outra.Linhas().join('\n').toStdString();
        EXPECT_EQ(Horarios(), (dito ? 2 : 1) * LINHAS);
    }
}

// One large file: "Parar" is honoured while its lines are read, at the line
// the reader had reached when it was asked (told through the run's feedback),
// not after the whole file; nothing of it is stored, no log written, and the
// next import stores it whole.
TEST_F(ImportacaoPCD, StopIsHonouredWhileOneLargeFileIsRead)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    constexpr int HORAS = 24 * 1000;
    constexpr int LINHAS = HORAS + 4;
    const QString arquivo = Campbell(S("grande.dat"), 60472235, HORAS);
    TAcompanhamentoGravado relator;
    relator.PararNaPosicao(LINHAS / 2);
    TImportacaoPCD run = Run(TIPO_PCD_CAMPBELL, {arquivo});
    run.Executar(relator);
    const QString nome = QDir::toNativeSeparators(arquivo);
    EXPECT_EQ(relator.Linhas(), QStringList{TAcompanhamento::LinhaErro(LinhaImportacaoInterrompida(nome))})
        << relator.Linhas().join('\n').toStdString();
    EXPECT_EQ(relator.Legendas, QStringList{S("grande.dat")});
    EXPECT_GE(relator.Posicao(), LINHAS / 2);
    EXPECT_LT(relator.Posicao(), LINHAS - 1);
    EXPECT_EQ(relator.Maximo(), LINHAS);
    EXPECT_EQ(Horarios(), 0);
    EXPECT_FALSE(QFile::exists(Pasta(S("log.txt"))));

    TAcompanhamentoGravado outra;
    TImportacaoPCD denovo = Run(TIPO_PCD_CAMPBELL, {arquivo});
    denovo.Executar(outra);
    EXPECT_TRUE(outra.Linhas().contains(nome + S(" importado."))) << outra.Linhas().join('\n').toStdString();
    EXPECT_EQ(Horarios(), 2 * 1000);
    ASSERT_EQ(denovo.Resultados.size(), 1);
    EXPECT_EQ(denovo.Resultados[0].Quantidade, HORAS);
}

// A file refused whole is named once on its memo line, its reason naming it
// no more; the log gives the same reason under the file's own line.
TEST_F(ImportacaoPCD, ARefusedFileIsNamedOnceOnItsLine)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const QString semEstacao = Arquivo(S("sem-estacao.txt"), {S("2010-07-01;10:00:00;1;1;1;1;1,0;")});
    const QString naoLido = S("o arquivo não pôde ser lido: arquivo não encontrado.");
    const QString semCodigo =
        S("o nome do arquivo não traz o código da estação (oito algarismos) nos caracteres 6 a 13.");
    const struct {
        QString tipo;
        QString arquivo;
        QString motivo;
    } casos[] = {
        {TIPO_PCD_CAMPBELL, Pasta(S("sumiu.dat")), naoLido},
        {TIPO_PCD_AGSOLVER1, Pasta(S("PCD0112345678.txt")), naoLido},
        {TIPO_PCD_AGSOLVER2, semEstacao, semCodigo},
        {TIPO_PCD_OTT, semEstacao, semCodigo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        const QString nome = QFileInfo(c.arquivo).fileName();
        TAcompanhamentoGravado relator;
        TImportacaoPCD run = Run(c.tipo, {c.arquivo});
        run.Executar(relator);
        const QStringList erros = relator.Linhas().filter(S("ERRO"));
        EXPECT_EQ(erros, QStringList{S("ERRO: arquivo %1 não importado: %2").arg(nome, c.motivo)})
            << relator.Linhas().join('\n').toStdString();
        ASSERT_EQ(run.Resultados.size(), 1);
        EXPECT_EQ(run.Resultados[0].Mensagem, c.motivo);
        EXPECT_TRUE(QString::fromUtf8(Log()).contains(S("Arquivo :") + c.arquivo
                                                      + S("\r\nQuantidades de linhas Importadas do Arquivo:0\r\nErro no "
                                                          "Arquivo :")
                                                      + c.motivo + S("\r\n")))
            << Log().toStdString();
    }
}

TEST_F(ImportacaoPCD, NothingIsConvertedOrImportedForAUserWithoutTheLevelOrAfterStop)
{
    struct VerificadorRecusa {
        VerificadorRecusa()
        {
            DefinirVerificadorAcesso([](int) { throw TExcecao(QStringLiteral("Usuário sem permissão.")); });
        }
        ~VerificadorRecusa() { DefinirVerificadorAcesso(nullptr); }
    };
    const QStringList arquivos = {Agsolver(11111111, 2)};
    {
        const VerificadorRecusa recusa;
        TAcompanhamentoGravado relator;
        Run(TIPO_PCD_AGSOLVER1, arquivos).Executar(relator);
        EXPECT_EQ(relator.Linhas(), QStringList{S("ERRO: Usuário sem permissão.")});
    }
    {
        const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
        TAcompanhamentoGravado relator;
        relator.PedirParada();
        Run(TIPO_PCD_AGSOLVER1, arquivos).Executar(relator);
        EXPECT_EQ(relator.Linhas(), QStringList{TAcompanhamento::LinhaErro(LinhaImportacaoInterrompida(
                                        QDir::toNativeSeparators(arquivos.first())))});
        EXPECT_FALSE(relator.Concluido());
    }
    EXPECT_FALSE(QFile::exists(Pasta(S("log.txt"))));
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas24")), 0);
}

TEST_F(ImportacaoPCD, AVaisalaTypeRunsNothing)
{
    TAcompanhamentoGravado relator;
    Run(TIPO_PCD_HANDAR, {Agsolver(11111111, 2)}).Executar(relator);
    EXPECT_EQ(relator.Linhas(), QStringList{S("ERRO: Tipo de formato não implementado.")});
    EXPECT_FALSE(QFile::exists(Pasta(S("pcd.db"))));
    EXPECT_FALSE(QFile::exists(Pasta(S("log.txt"))));
}

} // namespace

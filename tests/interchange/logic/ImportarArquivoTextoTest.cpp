// The reader of agency text files: frame, dispatch, counters, rejected lines,
// encodings, failures of the conversion and the closing statements.
#include "ConversorTextoTeste.h"
#include "common/CasosTeste.h"

#include "core/Excecoes.h"
#include "core/RegistrosSeries.h"
#include "data/DConsulta.h"
#include "data/DSeriesDiarias.h"
#include "data/Recurso.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Linhas;

namespace {

// A month of stage with days 1 to 3 (first line: station 1).
QString Cotas05(int codigo, int mes = 4, int ano = 2001)
{
    return R05(codigo, mes, ano, {QStringLiteral("100"), QStringLiteral("105"), QStringLiteral("101")});
}

} // namespace

TEST(NumeroDiasMes, RegraGregorianaEMesForaDoIntervalo)
{
    struct Caso {
        int mes, ano, dias;
    } casos[] = {{2, 2000, 29}, {2, 1900, 28}, {2, 2100, 28}, {2, 2004, 29}, {2, 2001, 28},
                 {4, 2001, 30}, {1, 2001, 31}, {12, 1999, 31}, {9, 1980, 30}};
    for (const Caso &c : casos)
        EXPECT_EQ(TImportarArquivoTexto::NumeroDiasMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
    for (int mes : {13, 0, -1})
        EXPECT_THROW(TImportarArquivoTexto::NumeroDiasMes(mes, 2001), ERangeError) << mes;
}

// A file of which no line reads is no import of nothing: one ERRO line says
// why, the conversion fails (the import does not start) and the intermediate
// database stays as it was made.
TEST_F(ConversorTexto, ArquivoSemLinhaLegivelFalhaComUmaLinhaDeErro)
{
    QByteArray lixo(3000, Qt::Uninitialized);
    for (qsizetype i = 0; i < lixo.size(); ++i)
        lixo[i] = char((i * 7919 + 13) % 256);
    // The text of a good file in UTF-16 without its mark: every other byte a NUL.
    QByteArray semMarca;
    for (const QChar c : Cotas05(1) + QStringLiteral("\r\n99\r\n")) {
        semMarca += char(c.unicode() & 0xFF);
        semMarca += char(c.unicode() >> 8);
    }
    const QString vazio = QStringLiteral(": o arquivo está vazio.");
    const QString ilegivel = QStringLiteral(": nenhuma linha do arquivo é um registro que se possa ler.");
    struct Caso {
        const char *nome;
        QByteArray bytes;
        QString motivo;
        QStringList avisos;
    } casos[] = {
        {"vazio", QByteArray(), vazio, {}},
        {"so a marca UTF-8", QByteArray("\xEF\xBB\xBF"), vazio, {}},
        {"so a marca UTF-16", QByteArray("\xFF\xFE"), vazio, {}},
        {"linhas em branco", QByteArray("\r\n\r\n   \r\n"), ilegivel, {}},
        {"lixo", lixo, ilegivel, {}},
        {"UTF-16 sem marca", semMarca, ilegivel, {}},
        {"comentarios", QByteArray("Arquivo da agencia\n-- 2001 --\n"), ilegivel, {}},
        {"toda linha rejeitada", (Cotas05(1).replace(11, 2, QStringLiteral("13")) + QStringLiteral("\n")).toUtf8(),
         ilegivel, {QStringLiteral("AVISO: linha 1 ignorada: mês \"13\" inválido.")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        m_relator.Reiniciar();
        EXPECT_FALSE(Converter(c.bytes));
        EXPECT_EQ(m_relator.Linhas(),
                  c.avisos + QStringList{QStringLiteral("ERRO: não foi possível ler o arquivo ") + m_arquivo + c.motivo});
        EXPECT_EQ(Contar(QStringLiteral("Cotas")), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT Versao FROM Versao")).toString().left(5), QStringLiteral("1.4.0"));
    }
    // A file that holds only its record 99 is a file with nothing to import.
    m_relator.Reiniciar();
    EXPECT_TRUE(Converter(QStringList{}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty());
}

TEST_F(ConversorTexto, RegistroNoveNoveNoMeioParaALeitura)
{
    ASSERT_TRUE(Converter({Cotas05(1), QStringLiteral("99"), Cotas05(2), QStringLiteral("99")}));
    EXPECT_EQ(m_conversor.LinhasArquivo(), 4);
    EXPECT_EQ(m_conversor.LinhasProcessadas(), 1);
    EXPECT_EQ(m_relator.Posicao(), 1);
    EXPECT_EQ(m_relator.Maximo(), 4);
    const auto linhas = Linhas(QStringLiteral("SELECT EstacaoCodigo FROM Cotas"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().value(QStringLiteral("EstacaoCodigo")).toInt(), 1);
}

TEST_F(ConversorTexto, TiposDesconhecidosELinhasVaziasSaoPuladosEContados)
{
    // "00", "28", "2A", a blank line or a line of one character pass over; so
    // does a record 01 line of a kind other than inventory or description.
    ASSERT_TRUE(Converter({QStringLiteral("00") + Codigo(1), QString(), QStringLiteral("28xx"),
                           QStringLiteral("01") + Codigo(5) + QStringLiteral("ESTACAO"), QStringLiteral("7"),
                           QStringLiteral("2A") + Codigo(1) + QStringLiteral(";1;2"), Cotas05(3)}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_conversor.LinhasArquivo(), 8);  // with the record 99
    EXPECT_EQ(m_conversor.LinhasProcessadas(), 7);
    EXPECT_EQ(m_relator.Progressos, 8);  // the start, then one per line
    // The record number counts the lines passed over: the stage row is the 7th.
    EXPECT_EQ(Valor(QStringLiteral("SELECT RegistroID FROM Cotas")).toDouble(), 7.0);
    EXPECT_EQ(Contar(QStringLiteral("Estacao")), 0);
}

TEST_F(ConversorTexto, LinhaQueFalhaEAvisadaNadaFicaEASeguinteEConvertida)
{
    QStringList dias = Repetir(QStringLiteral("1.0"), 31);
    dias[2] = QStringLiteral("12a");
    ASSERT_TRUE(Converter({Cotas05(1), R02(2, 3, 2001, dias),
                           // 07:00 reading written first, then the 17:00 one fails.
                           R06(3, 5, 4, 2001, QStringLiteral("120"), QStringLiteral("1x")),
                           R03(4, 1, 4, 2001, QStringLiteral("999.9"), QStringLiteral("")),
                           R07(5, 31, 4, 2001, 10, QStringLiteral("12")), R04(6, 1, 4, 2001, 24, QStringLiteral("1")),
                           QStringLiteral("05") + QStringLiteral("1;DROP T") + QStringLiteral(" 042001 100"),
                           Cotas05(7)}));
    EXPECT_EQ(m_relator.Linhas(),
              (QStringList{QStringLiteral("AVISO: linha 2 ignorada: valor do dia 03 \"12a\" inválido."),
                           QStringLiteral("AVISO: linha 3 ignorada: leitura das 17:00 \"1x\" inválido."),
                           QStringLiteral("AVISO: linha 5 ignorada: data 31/04/2001 inválida."),
                           QStringLiteral("AVISO: linha 6 ignorada: hora \"24\" inválida."),
                           QStringLiteral("AVISO: linha 7 ignorada: código da estação \"1;DROP T\" inválido.")}));
    EXPECT_EQ(Contar(QStringLiteral("Chuvas")), 0);
    EXPECT_EQ(Contar(QStringLiteral("Cotas24")), 0);
    EXPECT_EQ(Contar(QStringLiteral("Chuvas24")), 0);
    // Nothing of the failed record 06 stays, nor in the lists.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo = 3")).toInt(), 0);
    EXPECT_TRUE(m_conversor.DatasCotasDuplas.isEmpty());
    // The record 03 line after it was converted, and so was the last line.
    EXPECT_EQ(Contar(QStringLiteral("Chuvas2")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo = 7")).toInt(), 1);
    EXPECT_EQ(m_conversor.LinhasProcessadas(), 8);
}

// Every field of the two-reading and hourly records that does not read
// leaves its line with the field's own reason, the first field in column
// order when several fail, and nothing of the line stays.
TEST_F(ConversorTexto, CampoIlegivelDasLeiturasEAvisadoComSeuMotivo)
{
    // A valid line with the columns from `coluna` on replaced by `texto`.
    const auto trocar = [](QString linha, int coluna, const QString &texto) {
        return linha.replace(coluna - 1, texto.size(), texto);
    };
    const QString um = QStringLiteral("1.0");
    struct TCaso {
        QString linha;
        QString motivo;
    };
    const TCaso casos[] = {
        {trocar(R03(1, 5, 4, 2001, um, um), 11, QStringLiteral("xx")), QStringLiteral("dia \"xx\" inválido")},
        {R03(1, 32, 4, 2001, um, um), QStringLiteral("dia \"32\" inválido")},
        {R06(1, 0, 4, 2001, QStringLiteral("120"), QStringLiteral("130")), QStringLiteral("dia \"00\" inválido")},
        {R06(1, 5, 13, 2001, QStringLiteral("120"), QStringLiteral("130")), QStringLiteral("mês \"13\" inválido")},
        {trocar(R04(1, 5, 4, 2001, 3, um), 13, QStringLiteral("a1")), QStringLiteral("mês \"a1\" inválido")},
        {trocar(R07(1, 5, 4, 2001, 3, QStringLiteral("12")), 15, QStringLiteral("20x1")),
         QStringLiteral("ano \"20x1\" inválido")},
        {trocar(R03(1, 5, 4, 2001, um, um), 15, QStringLiteral("0000")), QStringLiteral("ano \"0000\" inválido")},
        // The day first, though the readings fail as well.
        {trocar(R03(1, 5, 4, 2001, QStringLiteral("1x"), QStringLiteral("1y")), 11, QStringLiteral("4x")),
         QStringLiteral("dia \"4x\" inválido")},
        {R03(1, 5, 4, 2001, QStringLiteral("1x"), QStringLiteral("1y")),
         QStringLiteral("leitura das 07:00 \"1x\" inválido")},
        {R03(1, 5, 4, 2001, QStringLiteral("777.7"), QStringLiteral("9 9")),
         QStringLiteral("leitura das 17:00 \"9 9\" inválido")},
        {R06(1, 5, 4, 2001, QStringLiteral("8x"), QStringLiteral("7777")),
         QStringLiteral("leitura das 07:00 \"8x\" inválido")},
        {R04(1, 29, 2, 2001, 3, um), QStringLiteral("data 29/02/2001 inválida")},
        {trocar(R07(1, 5, 4, 2001, 3, QStringLiteral("12")), 19, QStringLiteral("h3")),
         QStringLiteral("hora \"h3\" inválido")},
        {R07(1, 5, 4, 2001, 24, QStringLiteral("12")), QStringLiteral("hora \"24\" inválida")},
        {R04(1, 5, 4, 2001, 7, QStringLiteral("1..")), QStringLiteral("valor da hora 07 \"1..\" inválido")},
        {R07(1, 5, 4, 2001, 23, QStringLiteral("-")), QStringLiteral("valor da hora 23 \"-\" inválido")},
    };
    QStringList linhas, esperado;
    for (const TCaso &c : casos) {
        linhas << c.linha;
        esperado << QStringLiteral("AVISO: linha %1 ignorada: %2.").arg(linhas.size()).arg(c.motivo);
    }
    // A line of each record after them reads.
    linhas << R03(2, 5, 4, 2001, um, um) << R04(2, 5, 4, 2001, 3, um)
           << R06(2, 5, 4, 2001, QStringLiteral("120"), QStringLiteral("8888"))
           << R07(2, 5, 4, 2001, 3, QStringLiteral("12"));
    ASSERT_TRUE(Converter(linhas));
    EXPECT_EQ(m_relator.Linhas(), esperado);
    for (const char *tabela : {"Chuvas2", "Chuvas24", "Cotas", "Cotas24"}) {
        const QString t = QString::fromLatin1(tabela);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EstacaoCodigo = 1").arg(t)).toInt(), 0) << tabela;
        EXPECT_GE(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EstacaoCodigo = 2").arg(t)).toInt(), 1) << tabela;
    }
    EXPECT_TRUE(m_conversor.DatasChuvas2.size() == 1 && m_conversor.DatasCotasDuplas.size() == 2);
}

// A line of any record type whose station code does not read is told with the
// code's reason and leaves nothing; a line of mixed encodings (not climate)
// is told as such first; the lines around it are converted, and the record
// numbers go on counting it.
TEST_F(ConversorTexto, CodigoIlegivelEmQualquerTipo)
{
    const char *tipos[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                           "11", "12", "13", "14", "23"};
    for (const char *tipo : tipos) {
        const QString ruim = QString::fromLatin1(tipo) + QStringLiteral(" 12A 45 ") + QString(60, QLatin1Char(' '));
        const qsizetype antes = m_relator.Linhas().size();
        ASSERT_TRUE(Converter({Cotas05(1), ruim, Cotas05(2)})) << tipo;
        EXPECT_EQ(m_relator.Linhas().mid(antes),
                  QStringList{QStringLiteral("AVISO: linha 2 ignorada: código da estação \"12A 45\" inválido.")})
            << tipo;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo IN (1, 2)")).toInt(), 2) << tipo;
        EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(RegistroID) FROM Cotas")).toInt(), 3) << tipo;
    }
    // Mixed encodings (a UTF-8 letter in a line read as Windows-1252) come first.
    const qsizetype antes = m_relator.Linhas().size();
    ASSERT_TRUE(Converter(Cotas05(1).toUtf8() + "\n08 12A 45 \xC3\xA7\xE7\n99\n"));
    ASSERT_EQ(m_relator.Linhas().size(), antes + 1);
    EXPECT_TRUE(m_relator.Linhas().last().startsWith(QStringLiteral("AVISO: linha 2 ignorada: a linha mistura")));
}

// A reason that holds what reads as the place marks of a message ("%1",
// "%2", "%L1") is told as it is, none of them filled in.
TEST_F(ConversorTexto, MotivoComMarcasDeMensagemEDitoComoE)
{
    for (const char *codigo : {"%2%1 %L1", "%1%2%3%4", "  %99.  "}) {
        const QString ruim = QStringLiteral("08") + QLatin1String(codigo) + QString(60, QLatin1Char(' '));
        const qsizetype antes = m_relator.Linhas().size();
        ASSERT_TRUE(Converter({Cotas05(1), ruim}));
        EXPECT_EQ(m_relator.Linhas().mid(antes),
                  QStringList{QStringLiteral("AVISO: linha 2 ignorada: código da estação \"")
                              + QString::fromLatin1(codigo).trimmed() + QStringLiteral("\" inválido.")})
            << codigo;
    }
}

// A file cut while it was written or copied: its last line, without the line
// break that ends every whole line, is not stored (the cut may have taken the
// end of a field: "316" read as "3"), and a file without its closing record
// 99 is told; every whole line before them is converted.
TEST_F(ConversorTexto, ArquivoCortadoAvisaENaoGravaALinhaCortada)
{
    const QString cotas = R05(2, 6, 2003, {QStringLiteral("16"), QStringLiteral("316")});
    const QString cortada = cotas.left(cotas.indexOf(QStringLiteral("316")) + 1);  // "... 3"
    const QString avisoCortada = QStringLiteral("AVISO: linha 2 ignorada: a linha não termina com uma quebra de "
                                                "linha, o arquivo parece cortado.");
    const QString avisoSem99 = QStringLiteral("AVISO: o arquivo termina sem o registro 99 de fim de arquivo e pode "
                                              "estar incompleto.");
    struct Caso {
        const char *nome;
        QString texto;
        int cotas2;  // stage rows of station 2
        QStringList memo;
    } casos[] = {
        {"cortada no meio de um valor", Cotas05(1) + QLatin1Char('\n') + cortada, 0, {avisoCortada, avisoSem99}},
        {"cortada com CR", Cotas05(1) + QStringLiteral("\r\n") + cotas + QLatin1Char('\r'), 0,
         {avisoCortada, avisoSem99}},
        {"linha inteira sem 99", Cotas05(1) + QLatin1Char('\n') + cotas + QLatin1Char('\n'), 1, {avisoSem99}},
        {"inteira com 99 sem quebra", Cotas05(1) + QLatin1Char('\n') + cotas + QStringLiteral("\n99"), 1, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        m_relator.Reiniciar();
        ASSERT_TRUE(Converter(c.texto.toUtf8()));
        EXPECT_EQ(m_relator.Linhas(), c.memo);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo = 1")).toInt(), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo = 2")).toInt(), c.cotas2);
    }
}

TEST_F(ConversorTexto, Windows1252EUtf8DaoAsMesmasLinhas)
{
    // Column 11 of record 02 and 05 is not read: an accented letter there
    // shifts every later column unless it counts as one character.
    QStringList dias = Repetir(QStringLiteral("2.5"), 31);
    dias[9] = QStringLiteral("10.25");
    QString chuva = R02(12345, 3, 1999, dias);
    chuva[10] = QChar(0x00E7);  // ç
    QString cota = Cotas05(54321);
    cota[10] = QChar(0x00E3);  // ã
    const QString texto = chuva + QStringLiteral("\r\n") + cota + QStringLiteral("\r\n99\r\n");

    const QString consulta = QStringLiteral("SELECT * FROM Chuvas, Cotas");
    QList<QList<QVariantMap>> resultados;
    const QByteArray variantes[] = {texto.toLatin1(), texto.toUtf8(), QByteArray("\xEF\xBB\xBF") + texto.toUtf8()};
    for (const QByteArray &bytes : variantes) {
        m_relator.Reiniciar();
        SCOPED_TRACE(NumeroCaso(variantes, bytes));
        ASSERT_TRUE(Converter(bytes));
        EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
        QList<QVariantMap> linhas = Linhas(consulta);
        ASSERT_EQ(linhas.size(), 1);
        for (auto &l : linhas) {
            l.remove(QStringLiteral("DataIns"));
            l.remove(QStringLiteral("DataAlt"));
        }
        resultados << linhas;
    }
    EXPECT_EQ(resultados.at(0), resultados.at(1));
    EXPECT_EQ(resultados.at(0), resultados.at(2));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Chuva10 FROM Chuvas")).toDouble(), 10.25);
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstacaoCodigo FROM Cotas")).toInt(), 54321);
}

// Each line is decoded by itself: a byte of Windows-1252 in a comment line
// of a UTF-8 file changes no other line, a character of four bytes is one
// column, and a line that mixes the two encodings, whose columns moved, is
// not stored but told.
TEST_F(ConversorTexto, CodificacaoDecididaLinhaALinha)
{
    QStringList dias = Repetir(QStringLiteral("2.5"), 31);
    dias[9] = QStringLiteral("10.25");
    QString chuva = R02(12345, 3, 1999, dias);
    chuva[10] = QChar(0x00E7);  // ç
    QString cota = Cotas05(54321);
    cota.replace(10, 1, QString::fromUtf8("😀"));
    QString mista = Cotas05(777);
    mista[10] = QChar(0x00E3);  // ã, in UTF-8
    const QByteArray bytes = chuva.toUtf8() + "\r\n00 coment\xE1rio de outra codifica\xE7\xE3o\r\n" + cota.toUtf8()
        + "\r\n" + mista.toUtf8() + " \xE9\r\n99\r\n";
    ASSERT_TRUE(Converter(bytes));
    EXPECT_EQ(m_relator.Linhas(), QStringList{QStringLiteral("AVISO: linha 4 ignorada: a linha mistura as codificações "
                                                           "UTF-8 e Windows-1252 e suas colunas não se leem.")});
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Chuva10 FROM Chuvas WHERE EstacaoCodigo = 12345")).toDouble(), 10.25);
    EXPECT_EQ(ValorParaData(Valor(QStringLiteral("SELECT Data FROM Chuvas"))), Dia(1, 3, 1999));
    const auto cotas = Linhas(QStringLiteral("SELECT EstacaoCodigo, Data, Cota01, Cota02, Cota03 FROM Cotas"));
    ASSERT_EQ(cotas.size(), 1);
    EXPECT_EQ(cotas[0].value(QStringLiteral("EstacaoCodigo")).toInt(), 54321);
    EXPECT_EQ(ValorParaData(cotas[0].value(QStringLiteral("Data"))), Dia(1, 4, 2001));
    EXPECT_DOUBLE_EQ(cotas[0].value(QStringLiteral("Cota02")).toDouble(), 105);
    EXPECT_DOUBLE_EQ(cotas[0].value(QStringLiteral("Cota03")).toDouble(), 101);
}

TEST_F(ConversorTexto, ArquivoAusenteOuBancoIntermediarioInutilizavelFalhaComMotivo)
{
    // Missing text file.
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
    const QString ausente = Pasta(QStringLiteral("nao-existe.txt"));
    EXPECT_FALSE(m_conversor.ImportarArquivoTexto(ausente, m_intermediario, {}, m_errosGranulometria, m_relator));
    EXPECT_EQ(m_relator.Linhas(),
              QStringList{QStringLiteral("ERRO: não foi possível ler o arquivo ") + ausente
                          + QStringLiteral(": arquivo não encontrado.")});

    // Intermediate file in a folder that does not exist, and one that is no database.
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((Cotas05(1) + QLatin1Char('\n')).toUtf8());
    f.close();
    const QString semPasta = Pasta(QStringLiteral("falta/pelvorin.db"));
    const QString texto = Pasta(QStringLiteral("texto.db"));
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(QByteArray(4096, 'x'));
    t.close();
    for (const QString &destino : {semPasta, texto}) {
        m_relator.Reiniciar();
        SCOPED_TRACE(destino.toStdString());
        EXPECT_FALSE(m_conversor.ImportarArquivoTexto(m_arquivo, destino, {}, m_errosGranulometria, m_relator));
        ASSERT_EQ(m_relator.Linhas().size(), 1);
        EXPECT_TRUE(m_relator.Linhas().first().startsWith(
            QStringLiteral("ERRO: não foi possível gravar o banco de dados intermediário ") + destino + QStringLiteral(": ")))
            << m_relator.Linhas().first().toStdString();
        EXPECT_TRUE(m_relator.Linhas().first().endsWith(QLatin1Char('.')));
    }
    EXPECT_FALSE(QFile::exists(semPasta));
}

TEST_F(ConversorTexto, ParadaDesfazOArquivoInteiro)
{
    m_relator.PararNaPosicao(2);
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((Cotas05(1) + QLatin1Char('\n') + R06(2, 5, 4, 2001, QStringLiteral("1"), QStringLiteral("2"))
             + QLatin1Char('\n') + Cotas05(3))
                .toUtf8());
    f.close();
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
    EXPECT_FALSE(m_conversor.ImportarArquivoTexto(m_arquivo, m_intermediario, {}, m_errosGranulometria, m_relator));
    EXPECT_TRUE(m_relator.PararPedido());
    EXPECT_EQ(m_relator.Posicao(), 2);
    EXPECT_EQ(Contar(QStringLiteral("Cotas")), 0);
    EXPECT_TRUE(m_conversor.DatasCotasDuplas.isEmpty());
    EXPECT_TRUE(m_conversor.EstacoesCotasDuplas.isEmpty());
}

TEST_F(ConversorTexto, OrigensSaoGuardadasEListasRecomecamACadaExecucao)
{
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((R06(9, 5, 4, 2001, QStringLiteral("10"), QStringLiteral("11")) + QStringLiteral("\n99\n")).toUtf8());
    f.close();
    ASSERT_TRUE(m_conversor.ImportarArquivoTexto(m_arquivo, m_intermediario, TOrigensImportacao{2, 3, 4},
                                                 m_errosGranulometria, m_relator));
    EXPECT_EQ(m_conversor.OrigemCotas, 2);
    EXPECT_EQ(m_conversor.OrigemVazoes, 3);
    EXPECT_EQ(m_conversor.OrigemChuvas, 4);
    EXPECT_EQ(m_conversor.DatasCotasDuplas.size(), 2);
    m_conversor.CurvaPendente = QStringLiteral("pendente");
    m_conversor.PrimeiraLinhaTabela = QStringLiteral("linha");
    ASSERT_TRUE(Converter(QStringList{}));
    EXPECT_TRUE(m_conversor.DatasCotasDuplas.isEmpty());
    EXPECT_TRUE(m_conversor.EstacoesCotasDuplas.isEmpty());
    EXPECT_TRUE(m_conversor.CurvaPendente.isEmpty());
    EXPECT_TRUE(m_conversor.PrimeiraLinhaTabela.isEmpty());
}

// ---- Closing statements ------------------------------------------------------------------

TEST_F(ConversorTexto, FechamentoLimpaDiasInexistentesPelaRegraGregoriana)
{
    const QStringList cheio = Repetir(QStringLiteral("50"), 31);
    const QStringList chuvaCheia = Repetir(QStringLiteral("1.5"), 31);
    struct Mes {
        int mes, ano, dias;
    } meses[] = {{2, 1900, 28}, {2, 2000, 29}, {2, 2001, 28}, {4, 2001, 30}, {5, 2001, 31}};
    QStringList linhas;
    int codigo = 100;
    for (const Mes &m : meses) {
        ++codigo;
        linhas << R05(codigo, m.mes, m.ano, cheio) << R02(codigo, m.mes, m.ano, chuvaCheia);
        for (int dia = 28; dia <= 31; ++dia)
            linhas << R03(codigo, dia, m.mes, m.ano, QStringLiteral("2.0"), QStringLiteral("3.0"));
    }
    // A discharge month written beforehand (no agency record writes discharge).
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
    {
        TDBanco b;
        b.TipoBanco = tbdArquivoAccess;
        b.FonteDados = m_intermediario;
        b.Conectar();
        TDVazoes vazoes(b);
        TBVazoes v;
        v.EstacaoCodigo = 999;
        v.NivelConsistencia = 1;
        v.Importado = AREA_IMPORTADO;
        v.Data = Dia(1, 2, 1900);
        for (int d = 1; d <= 31; ++d) {
            v.SetVazao(d, d);
            v.SetVazaoStatus(d, 1);
        }
        vazoes.Salvar(v);
    }
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((linhas.join(QLatin1Char('\n')) + QStringLiteral("\n99\n")).toUtf8());
    f.close();
    ASSERT_TRUE(m_conversor.ImportarArquivoTexto(m_arquivo, m_intermediario, {}, m_errosGranulometria, m_relator));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();

    codigo = 100;
    for (const Mes &m : meses) {
        ++codigo;
        const QVariantList chave{codigo};
        const QVariantMap cota = Linhas(QStringLiteral("SELECT * FROM Cotas WHERE EstacaoCodigo = ?"), chave).value(0);
        const QVariantMap chuva = Linhas(QStringLiteral("SELECT * FROM Chuvas WHERE EstacaoCodigo = ?"), chave).value(0);
        const QVariantMap chuva2 = Linhas(QStringLiteral("SELECT * FROM Chuvas2 WHERE EstacaoCodigo = ?"), chave).value(0);
        ASSERT_FALSE(cota.isEmpty() || chuva.isEmpty() || chuva2.isEmpty()) << codigo;
        for (int dia = 28; dia <= 31; ++dia) {
            const bool existe = dia <= m.dias;
            const QString dd = QString::number(dia);
            const auto confere = [&](const QVariantMap &l, const QString &valor, const QString &status) {
                EXPECT_EQ(!l.value(valor).isNull(), existe) << valor.toStdString() << " " << m.mes << "/" << m.ano;
                EXPECT_EQ(!l.value(status).isNull(), existe)
                    << status.toStdString() << " " << m.mes << "/" << m.ano;
            };
            confere(chuva2, QStringLiteral("Chuva") + dd + QStringLiteral("_1"), QStringLiteral("Chuva") + dd + QStringLiteral("Status_1"));
            confere(chuva2, QStringLiteral("Chuva") + dd + QStringLiteral("_2"), QStringLiteral("Chuva") + dd + QStringLiteral("Status_2"));
            EXPECT_EQ(!cota.value(QStringLiteral("Cota") + dd).isNull(), existe) << dia << " " << m.mes << "/" << m.ano;
            EXPECT_EQ(!chuva.value(QStringLiteral("Chuva") + dd).isNull(), existe) << dia << " " << m.mes << "/" << m.ano;
        }
    }
    const QVariantMap vazao = Linhas(QStringLiteral("SELECT * FROM Vazoes")).value(0);
    EXPECT_FALSE(vazao.value(QStringLiteral("Vazao28")).isNull());
    for (const char *c : {"Vazao29", "Vazao29Status", "Vazao30", "Vazao30Status", "Vazao31", "Vazao31Status"})
        EXPECT_TRUE(vazao.value(QString::fromLatin1(c)).isNull()) << c;
}

TEST_F(ConversorTexto, LinhaJaGuardadaEmQualquerTabelaDeSeriesLevaAoCaminhoLinhaALinha)
{
    // A row already in any one series table makes every line look its row up
    // in the file and the closing statements run: the row there is then
    // changed (its day 31 of April cleared, or its hour taken by the line of
    // its day), which no run with the rows in memory does.
    const QString colunas = QStringLiteral(
        " (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, ");
    struct Caso {
        const char *tabela;
        const char *coluna;  // set in the row written beforehand
        QString linha;       // of the file, besides a month of another station
        const char *mudou;   // 1 when the row was changed
    } casos[] = {
        {"Chuvas", "Chuva31", {}, "SELECT Chuva31 IS NULL FROM Chuvas WHERE RegistroID = -1"},
        {"Chuvas2", "Chuva31_1", {}, "SELECT Chuva31_1 IS NULL FROM Chuvas2 WHERE RegistroID = -1"},
        {"Cotas", "Cota31", {}, "SELECT Cota31 IS NULL FROM Cotas WHERE RegistroID = -1"},
        {"Vazoes", "Vazao31", {}, "SELECT Vazao31 IS NULL FROM Vazoes WHERE RegistroID = -1"},
        {"Chuvas24", "Chuva00", R04(999, 30, 4, 2001, 5, QStringLiteral("2.5")),
         "SELECT COUNT(*) = 1 AND MAX(Chuva05) = 2.5 FROM Chuvas24"},
        {"Cotas24", "Cota00", R07(999, 30, 4, 2001, 5, QStringLiteral("120")),
         "SELECT COUNT(*) = 1 AND MAX(Cota05) = 120 FROM Cotas24"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        m_leitura.reset();
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
        const QString data = c.linha.isEmpty() ? QStringLiteral("2001-04-01 00:00:00") : QStringLiteral("2001-04-30 00:00:00");
        {
            TDBanco b;
            b.TipoBanco = tbdArquivoAccess;
            b.FonteDados = m_intermediario;
            b.Conectar();
            TDConsulta(b).Executar(QStringLiteral("INSERT INTO ") + QLatin1String(c.tabela) + colunas
                                       + QLatin1String(c.coluna) + QStringLiteral(") VALUES (-1, ?, 0, 0, 0, 999, ?, ?, ?)"),
                                   {AREA_IMPORTADO, NIVEL_BRUTO, data, 7});
        }
        QStringList linhas{Cotas05(1)};
        if (!c.linha.isEmpty())
            linhas << c.linha;
        QFile f(m_arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(QLatin1Char('\n')) + QStringLiteral("\n99\n")).toUtf8());
        f.close();
        ASSERT_TRUE(m_conversor.ImportarArquivoTexto(m_arquivo, m_intermediario, {}, m_errosGranulometria, m_relator));
        EXPECT_EQ(Valor(QString::fromLatin1(c.mudou)).toInt(), 1);
        EXPECT_EQ(Contar(QStringLiteral("Cotas")), QLatin1String(c.tabela) == QLatin1String("Cotas") ? 2 : 1);
    }
}

TEST_F(ConversorTexto, FalhaDepoisDeGravarNaoDeixaNadaDaLinha)
{
    // A row already holding the identifier that record 06 gives its 17:00 row:
    // the 07:00 row is written, then the second insert is refused.
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_intermediario);
    {
        TDBanco b;
        b.TipoBanco = tbdArquivoAccess;
        b.FonteDados = m_intermediario;
        b.Conectar();
        TDConsulta c(b);
        c.Executar(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                  "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (?, 1, 0, 0, 0, ?, 1, ?, 1)"),
                   {3.0, 1, QStringLiteral("2001-01-01 00:00:00")});
    }
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringLiteral("00\n") + R06(56000000, 5, 4, 2001, QStringLiteral("120"), QStringLiteral("121")) + QStringLiteral("\n00\n")
             + R06(57000000, 5, 4, 2001, QStringLiteral("130"), QStringLiteral("131")) + QStringLiteral("\n99\n"))
                .toUtf8());
    f.close();
    ASSERT_TRUE(m_conversor.ImportarArquivoTexto(m_arquivo, m_intermediario, {}, m_errosGranulometria, m_relator));
    ASSERT_EQ(m_relator.Linhas().size(), 1);
    EXPECT_TRUE(m_relator.Linhas().first().startsWith(QStringLiteral("AVISO: linha 2 ignorada: ")))
        << m_relator.Linhas().first().toStdString();
    // The database's refusal in the reason is said in Portuguese.
    EXPECT_TRUE(m_relator.Linhas().first().contains(QStringLiteral("já existe um registro com o mesmo valor de")))
        << m_relator.Linhas().first().toStdString();
    EXPECT_FALSE(m_relator.Linhas().first().contains(QStringLiteral("constraint"), Qt::CaseInsensitive))
        << m_relator.Linhas().first().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo = 56000000")).toInt(), 0);
    // The next line takes the number the failed line would have left it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MIN(RegistroID) FROM Cotas WHERE EstacaoCodigo = 57000000")).toDouble(), 4.0);
    EXPECT_EQ(m_conversor.DatasCotasDuplas, (TVetorData{Dia(1, 4, 2001), Dia(1, 4, 2001)}));
    EXPECT_EQ(m_conversor.EstacoesCotasDuplas, (TVetorInt{57000000, 57000000}));
}

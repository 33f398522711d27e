// Water-quality (14) and climate (15 to 27) records of the agency text files.
#include "ConversorTextoTeste.h"
#include "common/CasosTeste.h"

#include "core/Conversoes.h"
#include "core/ParametrosQualAgua.h"
#include "data/DConsulta.h"
#include "interchange/logic/MapTarvo.h"
#include "interchange/logic/TextoAgencia.h"

#include <gtest/gtest.h>

using namespace Linhas;

namespace {

// A record 14 line: status and value (ten characters, right-aligned) of the
// parameters given, blanks elsewhere; cut at `largura` characters.
struct TParametro {
    int Indice;
    QChar Status;
    QString Valor;
};

QString R14(int codigo, const QString &data, const QString &hora, QChar choveu, const QList<TParametro> &parametros,
            int largura = 1591)
{
    QString l = QStringLiteral("14") + Codigo(codigo) + data + hora;
    l = l.leftJustified(1591, QLatin1Char(' '));
    l[83] = choveu;
    for (const TParametro &p : parametros) {
        l[83 + p.Indice] = p.Status;
        l.replace(221 + 10 * (p.Indice - 1), 10, Campo(p.Valor, 10));
    }
    return l.left(largura);
}

QString Coluna(int i)
{
    return ParametrosQualAguaPorCodigo().at(i - 1);
}

// The status column of code i: the slot of its parameter.
QString ColunaStatus(int i)
{
    return QString::asprintf("QualAgua%03dStatus", MapTarvo::SlotStatusDoCodigo(i));
}

// A climate month line: type, code, "yyyyMM", an unused field and the day fields.
QString Mes(const char *tipo, int codigo, const QString &anoMes, const QStringList &dias)
{
    return QString::fromLatin1(tipo) + Codigo(codigo) + QStringLiteral(";") + anoMes + QStringLiteral(";0;")
        + dias.join(QLatin1Char(';'));
}

// A daily climate line (type 23).
QString Dia23(int codigo, const QString &anoMes, int dia, const QString &valor)
{
    return QStringLiteral("23") + Codigo(codigo) + QStringLiteral(";") + anoMes + QStringLiteral(";%1;x;").arg(dia)
        + valor;
}

QStringList Valores(int n, const QString &valor)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << valor;
    return l;
}

} // namespace

// ---- Record 14 -------------------------------------------------------------------------------

TEST_F(ConversorTexto, Registro14ValoresEStatus)
{
    const QString l = R14(900, QStringLiteral("05031998"), QStringLiteral("143015"), QLatin1Char('1'),
                          {{1, QLatin1Char('1'), QStringLiteral("00000.0000")},
                           {2, QLatin1Char('1'), QStringLiteral("0")},
                           {3, QLatin1Char('1'), QStringLiteral("0000.00000")},
                           {4, QLatin1Char('1'), QStringLiteral("0.0")},
                           {5, QLatin1Char(' '), QStringLiteral("12.5")},
                           {6, QLatin1Char('4'), QString()},
                           {137, QLatin1Char('2'), QStringLiteral("-0.125")}});
    ASSERT_TRUE(Converter({l, l}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    const auto amostras = Linhas(QStringLiteral("SELECT * FROM QualAgua ORDER BY RegistroID"));
    const auto status = Linhas(QStringLiteral("SELECT * FROM QualAguaStatus WHERE RegistroID IS NOT NULL ORDER BY RegistroID"));
    ASSERT_EQ(amostras.size(), 2);
    ASSERT_EQ(status.size(), 2);
    // Two identical lines: two samples, with consecutive record numbers.
    EXPECT_EQ(amostras.at(0).value(QStringLiteral("RegistroID")).toDouble(), 1.0);
    EXPECT_EQ(amostras.at(1).value(QStringLiteral("RegistroID")).toDouble(), 2.0);
    EXPECT_EQ(status.at(1).value(QStringLiteral("RegistroID")).toDouble(), 2.0);

    const QVariantMap &a = amostras.first();
    const QVariantMap &s = status.first();
    EXPECT_EQ(a.value(QStringLiteral("EstacaoCodigo")).toInt(), 900);
    EXPECT_EQ(a.value(QStringLiteral("Importado")).toInt(), AREA_IMPORTADO);
    EXPECT_EQ(a.value(QStringLiteral("NivelConsistencia")).toInt(), NIVEL_BRUTO);
    EXPECT_EQ(ValorParaData(a.value(QStringLiteral("Data"))), Dia(5, 3, 1998));
    const double hora = ValorParaData(a.value(QStringLiteral("Hora")));
    EXPECT_NEAR(hora - std::floor(hora), CodificarHora(14, 30, 15), 1e-9);
    EXPECT_EQ(a.value(QStringLiteral("Choveu")).toInt(), 1);
    for (const char *c : {"NumMedicao", "PosHorizColeta", "PosVertColeta", "Profundidade"})
        EXPECT_TRUE(a.value(QString::fromLatin1(c)).isNull()) << c;

    struct TCaso {
        int Indice;
        bool ValorNulo;
        double Valor;
        int Status;
    };
    const TCaso casos[] = {
        {1, true, 0, 1},          // "00000.0000": no value
        {2, false, 0, 1},         // zero written otherwise: 0
        {3, false, 0, 1},
        {4, false, 0, 1},
        {5, false, 12.5, NULO_INT},  // a value without its status
        {6, true, 0, 4},          // a status without its value
        {7, true, 0, NULO_INT},
        {137, false, -0.125, 2},
    };
    for (const TCaso &c : casos) {
        const QVariant v = a.value(Coluna(c.Indice));
        EXPECT_EQ(v.isNull(), c.ValorNulo) << c.Indice;
        if (!c.ValorNulo) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.Valor) << c.Indice;
        }
        const QVariant st = s.value(ColunaStatus(c.Indice));
        if (EhNulo(c.Status))
            EXPECT_TRUE(st.isNull()) << c.Indice;
        else
            EXPECT_EQ(st.toInt(), c.Status) << c.Indice;
    }
}

TEST_F(ConversorTexto, Registro14LinhaCurta)
{
    QList<TParametro> p;
    for (int i = 1; i <= 137; ++i)
        p << TParametro{i, QLatin1Char('1'), QString::asprintf("%05d.1234", i)};
    // 300 characters: parameters 1-7 whole, parameter 8 its first nine characters.
    const QString l = R14(901, QStringLiteral("05031998"), QStringLiteral("080000"), QLatin1Char(' '), p, 300);
    ASSERT_EQ(l.size(), 300);
    ASSERT_TRUE(Converter({l}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << m_relator.Linhas().join(QLatin1Char('\n')).toStdString();
    const QVariantMap a = Linhas(QStringLiteral("SELECT * FROM QualAgua")).value(0);
    const QVariantMap s = Linhas(QStringLiteral("SELECT * FROM QualAguaStatus WHERE RegistroID IS NOT NULL")).value(0);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_TRUE(a.value(QStringLiteral("Choveu")).isNull());
    for (int i = 1; i <= 7; ++i)
        EXPECT_DOUBLE_EQ(a.value(Coluna(i)).toDouble(), i + 0.1234) << i;
    // "00008.1234" cut to "00008.123".
    EXPECT_DOUBLE_EQ(a.value(Coluna(8)).toDouble(), 8.123);
    for (int i = 9; i <= 137; ++i)
        EXPECT_TRUE(a.value(Coluna(i)).isNull()) << i;
    for (int i = 1; i <= 137; ++i)
        EXPECT_EQ(s.value(ColunaStatus(i)).toInt(), 1) << i;
}

TEST_F(ConversorTexto, Registro14IlegivelRejeitado)
{
    struct TCaso {
        QString Linha;
        QString Motivo;
    };
    const TCaso casos[] = {
        {R14(1, QStringLiteral("05031998"), QStringLiteral("080000"), QLatin1Char('s'), {}),
         QStringLiteral("indicador de chuva \"s\" inválido")},
        {R14(1, QStringLiteral("05031998"), QStringLiteral("080000"), QLatin1Char('0'),
             {{12, QLatin1Char('<'), QStringLiteral("1")}}),
         QStringLiteral("situação do parâmetro 012 \"<\" inválido")},
        {R14(1, QStringLiteral("05031998"), QStringLiteral("080000"), QLatin1Char('0'),
             {{3, QLatin1Char('1'), QStringLiteral("7,2")}}),
         QStringLiteral("valor do parâmetro 003 \"7,2\" inválido")},
        {R14(1, QStringLiteral("30021998"), QStringLiteral("080000"), QLatin1Char('0'), {}),
         QStringLiteral("data \"30021998\" inválida")},
    };
    for (const TCaso &c : casos) {
        m_relator.Reiniciar();
        SCOPED_TRACE(NumeroCaso(casos, c));
        ASSERT_TRUE(Converter({c.Linha}));
        EXPECT_EQ(m_relator.Linhas(), QStringList{QStringLiteral("AVISO: linha 1 ignorada: ") + c.Motivo + QLatin1Char('.')});
        EXPECT_EQ(Contar(QStringLiteral("QualAgua")), 0);
        // (the empty database holds one status row without identifier)
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus WHERE RegistroID IS NOT NULL")).toInt(), 0);
    }
}

// ---- Climate ---------------------------------------------------------------------------------

TEST_F(ConversorTexto, ClimaMensalResumoEPosicoes)
{
    QStringList abril;
    for (int d = 1; d <= 30; ++d)
        abril << QStringLiteral("%1,5").arg(d % 7);
    abril << QStringLiteral("99,0");  // day 31: written, not summarised
    QStringList comFalta = abril;
    comFalta[4] = QStringLiteral("999,9000");
    QStringList vazio = abril;
    vazio[9] = QString();  // an empty field: day 10 has no value, day 11 stays day 11
    QStringList virgula = Valores(31, QStringLiteral("0"));
    virgula[0] = QStringLiteral(" 12,5");
    virgula[1] = QStringLiteral("777,7000");
    virgula[2] = QStringLiteral("888,8000");
    QStringList curta = Valores(30, QStringLiteral("1"));  // 33 fields

    const QString filler = QStringLiteral("16") + Codigo(1) + QStringLiteral(";qualquer coisa");
    ASSERT_TRUE(Converter({
        Mes("16", 1, QStringLiteral("200104"), abril), filler, filler, filler, filler, filler,
        R02(5, 1, 2001, {}),  // the seventh line of the record: not examined
        Mes("21", 2, QStringLiteral("200104"), comFalta), filler, filler, filler, filler, filler, filler,
        Mes("17", 3, QStringLiteral("200104"), vazio), filler, filler, filler, filler, filler, filler,
        Mes("15", 4, QStringLiteral("200102"), virgula), filler, filler, filler, filler, filler, filler,
        Mes("27", 6, QStringLiteral("200104"), curta), filler, filler, filler, filler, filler, filler,
    }));
    EXPECT_EQ(m_relator.Linhas(),
              QStringList{QStringLiteral("AVISO: linha 29 ignorada: linha com 33 campos, são necessários 34.")});
    EXPECT_EQ(Contar(QStringLiteral("Chuvas")), 0);
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Clima ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 4);

    // One record number per record of seven lines.
    const QVariantMap &a = linhas.at(0);
    EXPECT_EQ(a.value(QStringLiteral("RegistroID")).toDouble(), 1.0);
    EXPECT_EQ(linhas.at(1).value(QStringLiteral("RegistroID")).toDouble(), 2.0);
    EXPECT_EQ(a.value(QStringLiteral("EstacaoCodigo")).toInt(), 1);
    EXPECT_EQ(a.value(QStringLiteral("ParametroClima")).toInt(), 100);
    EXPECT_EQ(ValorParaData(a.value(QStringLiteral("Data"))), Dia(1, 4, 2001));
    EXPECT_EQ(a.value(QStringLiteral("Importado")).toInt(), AREA_IMPORTADO);
    double soma = 0, maxima = -1, minima = 1e9;
    int acima = 0, diaMaxima = 0;
    for (int d = 1; d <= 30; ++d) {
        const double v = (d % 7) + 0.5;
        soma += v;
        if (v > maxima) {
            maxima = v;
            diaMaxima = d;
        }
        minima = std::min(minima, v);
        acima += v > 0;
    }
    EXPECT_FLOAT_EQ(a.value(QStringLiteral("Maxima")).toFloat(), float(maxima));
    EXPECT_EQ(a.value(QStringLiteral("DiaMaxima")).toInt(), diaMaxima);
    EXPECT_FLOAT_EQ(a.value(QStringLiteral("Minima")).toFloat(), float(minima));
    EXPECT_FLOAT_EQ(a.value(QStringLiteral("Total")).toFloat(), float(soma));
    EXPECT_FLOAT_EQ(a.value(QStringLiteral("Media")).toFloat(), float(soma / 30));
    EXPECT_EQ(a.value(QStringLiteral("NumDiasDeChuva")).toInt(), acima);
    EXPECT_DOUBLE_EQ(a.value(QStringLiteral("Clima31")).toDouble(), 99.0);
    EXPECT_DOUBLE_EQ(a.value(QStringLiteral("Clima02")).toDouble(), 2.5);

    // "999,9000": a null day and no summary.
    const QVariantMap &b = linhas.at(1);
    EXPECT_EQ(b.value(QStringLiteral("ParametroClima")).toInt(), 100);
    EXPECT_TRUE(b.value(QStringLiteral("Clima05")).isNull());
    for (const char *c : {"Maxima", "Minima", "Media", "Total", "DiaMaxima", "NumDiasDeChuva"})
        EXPECT_TRUE(b.value(QString::fromLatin1(c)).isNull()) << c;

    // An empty field: a null day, the later days in place.
    const QVariantMap &c = linhas.at(2);
    EXPECT_EQ(c.value(QStringLiteral("ParametroClima")).toInt(), 80);
    EXPECT_TRUE(c.value(QStringLiteral("Clima10")).isNull());
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("Clima11")).toDouble(), (11 % 7) + 0.5);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("Clima31")).toDouble(), 99.0);
    EXPECT_TRUE(c.value(QStringLiteral("Total")).isNull());

    // Decimal comma; 777,7000 and 888,8000 no value.
    const QVariantMap &d = linhas.at(3);
    EXPECT_EQ(d.value(QStringLiteral("ParametroClima")).toInt(), 110);
    EXPECT_DOUBLE_EQ(d.value(QStringLiteral("Clima01")).toDouble(), 12.5);
    EXPECT_TRUE(d.value(QStringLiteral("Clima02")).isNull());
    EXPECT_TRUE(d.value(QStringLiteral("Clima03")).isNull());
}

TEST_F(ConversorTexto, ClimaDiarioBlocos)
{
    QStringList l;
    // April 2001 from day 1: complete, summarised.
    for (int d = 1; d <= 30; ++d)
        l << Dia23(7, QStringLiteral("200104"), d, QStringLiteral("%1,0").arg(d == 12 ? 40 : 0));
    // May 2001 of the same station from day 10, one line unreadable and one repeated.
    for (int d = 10; d <= 31; ++d)
        l << Dia23(7, QStringLiteral("200105"), d, QStringLiteral("1,5"));
    l << Dia23(7, QStringLiteral("200105"), 20, QStringLiteral("abc"));
    l << Dia23(7, QStringLiteral("200105"), 20, QStringLiteral("2,0"));
    // Another type ends the block and is dispatched.
    l << R05(8, 6, 2001, {QStringLiteral("100")});
    l << Dia23(7, QStringLiteral("200106"), 3, QStringLiteral("5,5"));
    l << QStringLiteral("99");
    l << Dia23(7, QStringLiteral("200107"), 1, QStringLiteral("5,5"));
    ASSERT_TRUE(Converter(l));
    EXPECT_EQ(m_relator.Linhas(),
              (QStringList{QStringLiteral("AVISO: linha 53 ignorada: valor do dia 20 \"abc\" inválido."),
                           QStringLiteral("AVISO: linha 54 ignorada: dia 20 repetido.")}));
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Clima ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 3);
    const QVariantMap &abril = linhas.at(0);
    EXPECT_EQ(abril.value(QStringLiteral("RegistroID")).toDouble(), 1.0);
    EXPECT_EQ(abril.value(QStringLiteral("ParametroClima")).toInt(), 70);
    EXPECT_EQ(ValorParaData(abril.value(QStringLiteral("Data"))), Dia(1, 4, 2001));
    EXPECT_DOUBLE_EQ(abril.value(QStringLiteral("Total")).toDouble(), 40);
    EXPECT_DOUBLE_EQ(abril.value(QStringLiteral("Maxima")).toDouble(), 40);
    EXPECT_EQ(abril.value(QStringLiteral("DiaMaxima")).toInt(), 12);
    EXPECT_EQ(abril.value(QStringLiteral("NumDiasDeChuva")).toInt(), 1);
    EXPECT_DOUBLE_EQ(abril.value(QStringLiteral("Minima")).toDouble(), 0);

    const QVariantMap &maio = linhas.at(1);
    EXPECT_EQ(maio.value(QStringLiteral("RegistroID")).toDouble(), 2.0);
    for (int d = 1; d <= 9; ++d)
        EXPECT_TRUE(maio.value(QString::asprintf("Clima%02d", d)).isNull()) << d;
    EXPECT_DOUBLE_EQ(maio.value(QStringLiteral("Clima10")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(maio.value(QStringLiteral("Clima20")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(maio.value(QStringLiteral("Clima31")).toDouble(), 1.5);
    for (const char *c : {"Maxima", "Minima", "Media", "Total", "DiaMaxima", "NumDiasDeChuva"})
        EXPECT_TRUE(maio.value(QString::fromLatin1(c)).isNull()) << c;

    EXPECT_EQ(Contar(QStringLiteral("Cotas")), 1);
    const QVariantMap &junho = linhas.at(2);
    EXPECT_EQ(junho.value(QStringLiteral("RegistroID")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(junho.value(QStringLiteral("Clima03")).toDouble(), 5.5);
    // Nothing after the "99".
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Clima WHERE Clima01 = 5.5")).toInt(), 0);
}

// Quotes in a climate line, before or among the fields it uses, read as the
// split by SepararCamposClima reads them (a ";" within quotes parts nothing),
// and after them change nothing.
TEST_F(ConversorTexto, ClimaComAspasComoSemElas)
{
    QStringList dias = Valores(31, QStringLiteral("1,0"));
    dias[0] = QStringLiteral("\"12,5\"");
    dias[1] = QStringLiteral("'2;5'");  // one field: no value, and the days after it keep their place
    dias[30] = QStringLiteral("3,0;\"x");
    const QString filler = QStringLiteral("16") + Codigo(1) + QStringLiteral(";qualquer coisa");
    QStringList l{Mes("16", 1, QStringLiteral("\"2001\"04"), dias), filler, filler, filler, filler, filler, filler};
    l << QStringLiteral("2300000007;200104;1;x;'2,5'");
    l << QStringLiteral("2300000007;200104;\"2\";\"x;y\";3,5");
    l << QStringLiteral("2300000007;200104;3;x;4,5;\"resto");
    l << QStringLiteral("2300000007;200104;4;x\"y;5,5");  // the quote opens: field 3 runs to the end
    l << QStringLiteral("99");
    ASSERT_TRUE(Converter(l));
    EXPECT_EQ(m_relator.Linhas(),
              (QStringList{QStringLiteral("AVISO: linha 1 ignorada: valor do dia 02 \"2;5\" inválido."),
                           QStringLiteral("AVISO: linha 11 ignorada: linha com 4 campos, são necessários 5.")}));
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Clima ORDER BY RegistroID"));
    ASSERT_EQ(linhas.size(), 1);
    const QVariantMap &dia = linhas.at(0);
    EXPECT_EQ(ValorParaData(dia.value(QStringLiteral("Data"))), Dia(1, 4, 2001));
    EXPECT_DOUBLE_EQ(dia.value(QStringLiteral("Clima01")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(dia.value(QStringLiteral("Clima02")).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(dia.value(QStringLiteral("Clima03")).toDouble(), 4.5);
    EXPECT_TRUE(dia.value(QStringLiteral("Clima04")).isNull());

    // The month line without the field that does not read.
    dias[1] = QStringLiteral("'2,5'");
    l[0] = Mes("16", 1, QStringLiteral("\"2001\"04"), dias);
    ASSERT_TRUE(Converter(l));
    const auto mes = Linhas(QStringLiteral("SELECT * FROM Clima WHERE ParametroClima = 100"));
    ASSERT_EQ(mes.size(), 1);
    EXPECT_EQ(ValorParaData(mes[0].value(QStringLiteral("Data"))), Dia(1, 4, 2001));
    EXPECT_DOUBLE_EQ(mes[0].value(QStringLiteral("Clima01")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(mes[0].value(QStringLiteral("Clima02")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(mes[0].value(QStringLiteral("Clima30")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(mes[0].value(QStringLiteral("Clima31")).toDouble(), 3.0);
}

// A file cut inside a block of daily climate lines: the block ends before the
// cut line, which is told and not stored.
TEST_F(ConversorTexto, ClimaDiarioComUltimaLinhaCortada)
{
    QStringList l;
    for (int d = 1; d <= 3; ++d)
        l << Dia23(7, QStringLiteral("200104"), d, QStringLiteral("2,5"));
    const QString ultima = Dia23(7, QStringLiteral("200104"), 4, QStringLiteral("316,0"));
    l << ultima.left(ultima.size() - 4);  // "...;3"
    ASSERT_TRUE(Converter(l.join(QLatin1Char('\n')).toUtf8()));
    EXPECT_EQ(m_relator.Linhas(),
              (QStringList{QStringLiteral("AVISO: linha 4 ignorada: a linha não termina com uma quebra de linha, o "
                                          "arquivo parece cortado."),
                           QStringLiteral("AVISO: o arquivo termina sem o registro 99 de fim de arquivo e pode estar "
                                          "incompleto.")}));
    const auto linhas = Linhas(QStringLiteral("SELECT * FROM Clima"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_DOUBLE_EQ(linhas[0].value(QStringLiteral("Clima03")).toDouble(), 2.5);
    EXPECT_TRUE(linhas[0].value(QStringLiteral("Clima04")).isNull());
}

TEST(SepararCamposClima, PosicoesEAspas)
{
    EXPECT_EQ(TImportarArquivoTexto::SepararCamposClima(QStringLiteral("16;  200104;;\"a;b\"; 'x';")),
              (QStringList{QStringLiteral("16"), QStringLiteral("200104"), QString(), QStringLiteral("a;b"),
                           QStringLiteral("x"), QString()}));
}

// Quotes inside a field, text around them, a quote left open, the other kind
// of quote within one: each field as one piece, trimmed as a whole.
TEST(SepararCamposClima, AspasNoMeioDoCampo)
{
    const struct {
        const char *Linha;
        QStringList Campos;
    } casos[] = {
        {"", {QString()}},
        {";", {QString(), QString()}},
        {" a b ; c ", {QStringLiteral("a b"), QStringLiteral("c")}},
        {"ab\"c;d\"ef;g", {QStringLiteral("abc;def"), QStringLiteral("g")}},
        {"\" x \" ;y", {QStringLiteral("x"), QStringLiteral("y")}},
        {"\"a'b\";'c\"d'", {QStringLiteral("a'b"), QStringLiteral("c\"d")}},
        {"\"\";1", {QString(), QStringLiteral("1")}},
        {"1;\"aberta; 2; 3", {QStringLiteral("1"), QStringLiteral("aberta; 2; 3")}},
        {"a\"\"b;c", {QStringLiteral("ab"), QStringLiteral("c")}},
        {"'x' 'y';z", {QStringLiteral("x y"), QStringLiteral("z")}},
    };
    for (const auto &c : casos) {
        const QString linha = QString::fromUtf8(c.Linha);
        EXPECT_EQ(TImportarArquivoTexto::SepararCamposClima(linha), c.Campos) << c.Linha;
        // A split cut short gives the first fields of the whole one.
        for (qsizetype limite = 0; limite <= c.Campos.size() + 1; ++limite)
            EXPECT_EQ(TImportarArquivoTexto::SepararCamposClima(linha, limite), c.Campos.first(qMin(limite, c.Campos.size())))
                << c.Linha << " / " << limite;
    }
}

// Each climate type gives its parameter; anything else, however close to one
// of them, gives none.
TEST(ParametroClima, TiposEParametros)
{
    const struct {
        const char *Tipo;
        int Parametro;
    } casos[] = {
        {"15", 110}, {"16", 100}, {"17", 80},  {"18", 13},  {"19", 14},  {"20", 120}, {"21", 100},
        {"22", 43},  {"23", 70},  {"24", 130}, {"25", 140}, {"26", 70},  {"27", 150},
        {"14", NULO_INT}, {"28", NULO_INT}, {"10", NULO_INT}, {"05", NULO_INT}, {"99", NULO_INT},
        {"1", NULO_INT}, {"150", NULO_INT}, {"", NULO_INT}, {" 5", NULO_INT}, {"1 ", NULO_INT},
        {"1:", NULO_INT}, {"/5", NULO_INT}, {"3\u0035", NULO_INT}, {"\uFF11\uFF15", NULO_INT},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TImportarArquivoTexto::ParametroClima(NumeroTipoLinha(QString::fromUtf8(c.Tipo))), c.Parametro)
            << c.Tipo;
}

// A daily climate block runs over the type-23 lines that follow with the same
// station and month, and stops at the first line of another type, station or
// month, and before a cut last line.
TEST(FimBlocoClimaDiario, LinhasDoMesmoPostoEMes)
{
    const struct {
        const char *Texto;
        int Inicio;
        int Fim;
    } casos[] = {
        {"2300000001;200104;01;;1\n2300000001;200104;02;;2\n2300000001;200104;03;;3\n", 0, 2},
        {"2300000001;200104;01;;1\n2300000001;200104;02;;2\n2300000001;200104;03;;3\n", 1, 2},
        {"2300000001;200104;01;;1\n2300000002;200104;02;;2\n", 0, 0},  // another station
        {"2300000001;200104;01;;1\n2300000001;200105;02;;2\n", 0, 0},  // another month
        {"2300000001;200104;01;;1\n2300000001; 200104 ;02;;2\n", 0, 1},  // the month trimmed
        {"2300000001;200104;01;;1\n2300000001;'2001'04;02;;2\n", 0, 1},  // ... and unquoted
        {"2300000001;200104;01;;1\n2200000001;200104;02;;2\n", 0, 0},  // another type
        {"2300000001;200104;01;;1\n2\n", 0, 0},  // a line of one character
        {"2300000001;200104;01;;1\n\n2300000001;200104;02;;2\n", 0, 0},  // an empty line
        {"2300000001;200104;01;;1\n\xEF\xBB\xBF" "2300000001;200104;02;;2\n", 0, 1},  // a mark before the type
        {"2300000001;200104;01;;1\n\xC3\xA7" "300000001;200104;02;;2\n", 0, 0},  // a letter for the type
        {"2300000001;200104;01;;1\n2300000001;200104;02;;2", 0, 0},  // the last line cut
        {"2300000001;200104;01;;1\r\n2300000001;200104;02;;2\r\n99\r\n", 0, 1},
    };
    for (const auto &c : casos) {
        const TLinhasTexto linhas{QByteArray(c.Texto)};
        QStringList bloco{linhas.Linha(c.Inicio)};
        EXPECT_EQ(TImportarArquivoTexto::FimBlocoClimaDiario(linhas, c.Inicio, bloco), c.Fim) << c.Texto;
    }
}

namespace {

// A climate month, from a month line or from a block of daily lines, is
// written through the kind's storage: every column of Clima gets a value
// (null where the file gives none). A column the write left out would keep
// the sentinel default of the test's table.
TEST_F(ConversorTexto, ClimateRowsFillEveryColumnOfTheKind)
{
    const QStringList casos[] = {
        {Mes("16", 1, QStringLiteral("200104"), Valores(31, QStringLiteral("1,5")))},
        {Dia23(2, QStringLiteral("200105"), 3, QStringLiteral("4,5")),
         Dia23(2, QStringLiteral("200105"), 4, QStringLiteral("5,5"))},
    };
    for (const QStringList &linhas : casos) {
        SCOPED_TRACE(linhas.join('\n').toStdString());
        ASSERT_TRUE(ConverterComSentinelas(linhas, {QStringLiteral("Clima")}))
            << m_relator.Linhas().join('\n').toStdString();
        ASSERT_EQ(Contar(QStringLiteral("Clima")), 1);
        EXPECT_EQ(ColunasComSentinela(QStringLiteral("Clima")), QStringList());
    }
}

// A water-quality sample is written through the kind's storage: every column
// of QualAgua and of QualAguaStatus gets a value (null where the line gives
// none), parameters the line does not carry included.
TEST_F(ConversorTexto, WaterQualityRowsFillEveryColumnOfTheKind)
{
    const QStringList tabelas{QStringLiteral("QualAgua"), QStringLiteral("QualAguaStatus")};
    const QString l = R14(900, QStringLiteral("05031998"), QStringLiteral("143015"), QLatin1Char('1'),
                          {{1, QLatin1Char('1'), QStringLiteral("25.5")}, {137, QLatin1Char('2'), QStringLiteral("0.01")}});
    ASSERT_TRUE(ConverterComSentinelas({l}, tabelas)) << m_relator.Linhas().join('\n').toStdString();
    for (const QString &tabela : tabelas) {
        ASSERT_EQ(Contar(tabela), 1) << tabela.toStdString();
        EXPECT_EQ(ColunasComSentinela(tabela), QStringList()) << tabela.toStdString();
    }
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT ") + Coluna(1) + QStringLiteral(" FROM QualAgua")).toDouble(), 25.5);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ") + ColunaStatus(137) + QStringLiteral(" FROM QualAguaStatus")).toInt(), 2);
}

} // namespace

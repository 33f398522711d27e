// The Access reader over the project's own Access files (Jet 3, Jet 4 and
// ACE, written by tools/gerar-fixtures-mdb.py), against an independent
// reader: the mdbtools command-line tools (mdb-tables, mdb-export). Every
// table of every file must equal mdb-export's output value for value, binary
// columns byte for byte; damaged files raise the data layer's exception.

#include "data/LeitorMdb.h"
#include "core/Datas.h"

#include "common/AcessoFixtures.h"
#include "common/EventosTeste.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <mdbtools.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

// Runs an mdbtools program; fails the test when it cannot run.
QByteArray Executar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(ESPERA_MAXIMA_EVENTO_MS)) {
        ADD_FAILURE() << programa.toStdString()
                      << " não pôde ser executado (pacote mdbtools, instalado por tools/install-deps.sh)";
        return {};
    }
    EXPECT_TRUE(p.waitForFinished(-1)) << programa.toStdString() << ": " << p.errorString().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << " " << argumentos.join(QLatin1Char(' ')).toStdString();
    return p.readAllStandardOutput();
}

struct TCampoCsv {
    QString Texto;
    bool Aspas = false;
};

// mdb-export's CSV: fields between double quotes (doubled inside) may hold
// line ends; a field without quotes that is empty is a null.
QList<QList<TCampoCsv>> LerCsv(const QByteArray &bytes)
{
    const QString texto = QString::fromUtf8(bytes);
    QList<QList<TCampoCsv>> linhas;
    QList<TCampoCsv> linha;
    TCampoCsv campo;
    int i = 0;
    const int n = int(texto.size());
    while (i < n) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('"') && campo.Texto.isEmpty() && !campo.Aspas) {
            campo.Aspas = true;
            ++i;
            while (i < n) {
                if (texto.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && texto.at(i + 1) == QLatin1Char('"')) {
                        campo.Texto += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo.Texto += texto.at(i++);
            }
        } else if (c == QLatin1Char(',')) {
            linha.append(campo);
            campo = {};
            ++i;
        } else if (c == QLatin1Char('\n')) {
            linha.append(campo);
            linhas.append(linha);
            linha.clear();
            campo = {};
            ++i;
        } else {
            campo.Texto += c;
            ++i;
        }
    }
    if (!linha.isEmpty() || !campo.Texto.isEmpty())
        linhas.append(linha << campo);
    return linhas;
}

QString Arquivo(const char *nome)
{
    return ArquivoFixture(QStringLiteral("mdb/") + QLatin1String(nome));
}

// mdb-export writes a date it cannot convert (before 1900 or after a
// million days) as day 0 of month 1 of 1900.
const QString DATA_NAO_CONVERTIDA = QStringLiteral("1900-01-00 00:00:00");

// One cell of ours against mdb-export's text of it.
void CompararCelula(const TColunaMdb &coluna, const QVariant &nosso, const TCampoCsv &deles)
{
    SCOPED_TRACE(coluna.Nome.toStdString());
    const bool nuloDeles = deles.Texto.isEmpty();
    if (coluna.Tipo != TTipoColunaMdb::Logico && nuloDeles) {
        EXPECT_FALSE(nosso.isValid()) << nosso.toString().toStdString();
        return;
    }
    ASSERT_TRUE(nosso.isValid()) << deles.Texto.toStdString();
    switch (coluna.Tipo) {
    case TTipoColunaMdb::Logico:
        EXPECT_EQ(nosso.toBool(), deles.Texto == QLatin1String("1"));
        break;
    case TTipoColunaMdb::Inteiro:
        EXPECT_EQ(nosso.toLongLong(), deles.Texto.toLongLong());
        break;
    case TTipoColunaMdb::Real: {
        // mdb-export writes singles to their float precision.
        const double d = deles.Texto.toDouble();
        if (coluna.Tamanho == 4)
            EXPECT_EQ(float(nosso.toDouble()), float(d)) << deles.Texto.toStdString();
        else
            EXPECT_NEAR(nosso.toDouble(), d, std::fabs(d) * 1e-15) << deles.Texto.toStdString();
        break;
    }
    case TTipoColunaMdb::Moeda:
        EXPECT_EQ(QString::number(nosso.toDouble(), 'f', 4), deles.Texto);
        break;
    case TTipoColunaMdb::Decimal:
        EXPECT_DOUBLE_EQ(nosso.toDouble(), deles.Texto.toDouble());
        break;
    case TTipoColunaMdb::DataHora: {
        ASSERT_EQ(nosso.typeId(), QMetaType::QDateTime);
        const QDateTime dh = nosso.toDateTime();
        EXPECT_EQ(dh.timeSpec(), Qt::UTC);
        if (deles.Texto == DATA_NAO_CONVERTIDA) {
            // Checked by DatasForaDoAlcanceDoMdbExport.
            EXPECT_TRUE(dh.date().year() < 1900 || dh.date().year() > 4637) << dh.toString(Qt::ISODate).toStdString();
            break;
        }
        QString esperado = deles.Texto;
        // A time of day alone: Access's day 0, the file database's 01/01/1900.
        if (esperado.startsWith(QLatin1String("1899-12-30 ")))
            esperado.replace(0, 10, QStringLiteral("1900-01-01"));
        EXPECT_EQ(dh.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), esperado);
        break;
    }
    case TTipoColunaMdb::Texto:
    case TTipoColunaMdb::Memo:
        EXPECT_EQ(nosso.toString(), deles.Texto);
        break;
    case TTipoColunaMdb::Ole:
    case TTipoColunaMdb::Binario:
        ASSERT_EQ(nosso.typeId(), QMetaType::QByteArray);
        EXPECT_EQ(nosso.toByteArray().toHex().toUpper(), deles.Texto.toLatin1());
        break;
    }
}

class LeitorMdbArquivo : public ::testing::TestWithParam<const char *> {};

TEST_P(LeitorMdbArquivo, EveryTableEqualsMdbExport)
{
    const QString caminho = Arquivo(GetParam());
    ASSERT_TRUE(QFile::exists(caminho)) << FaltaFixture(caminho).toStdString();
    TLeitorMdb leitor(caminho);

    QStringList esperadas = QString::fromUtf8(Executar(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), caminho}))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList nossas;
    for (const TTabelaMdb &t : leitor.Tabelas())
        nossas << t.Nome;
    ASSERT_EQ(nossas, esperadas);

    int celulas = 0;
    for (const TTabelaMdb &tabela : leitor.Tabelas()) {
        SCOPED_TRACE(tabela.Nome.toStdString());
        const auto csv = LerCsv(Executar(QStringLiteral("mdb-export"),
                                         {QStringLiteral("-b"), QStringLiteral("hex"), QStringLiteral("-T"),
                                          QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-D"),
                                          QStringLiteral("%Y-%m-%d %H:%M:%S"), caminho, tabela.Nome}));
        ASSERT_FALSE(csv.isEmpty());
        QStringList cabecalho;
        for (const TCampoCsv &c : csv.first())
            cabecalho << c.Texto;
        QStringList colunas;
        for (const TColunaMdb &c : tabela.Colunas)
            colunas << c.Nome;
        ASSERT_EQ(colunas, cabecalho);

        leitor.AbrirTabela(tabela.Nome);
        QList<QVariant> valores;
        int linha = 1;
        while (leitor.ProximaLinha(valores)) {
            SCOPED_TRACE(linha);
            ASSERT_LT(linha, csv.size()) << "mais linhas que o mdb-export";
            ASSERT_EQ(valores.size(), tabela.Colunas.size());
            ASSERT_EQ(csv.at(linha).size(), tabela.Colunas.size());
            for (int c = 0; c < tabela.Colunas.size(); ++c)
                CompararCelula(tabela.Colunas.at(c), valores.at(c), csv.at(linha).at(c));
            celulas += int(valores.size());
            ++linha;
        }
        EXPECT_EQ(linha, csv.size()) << "menos linhas que o mdb-export";
        EXPECT_FALSE(leitor.ProximaLinha(valores));
    }
    EXPECT_GT(celulas, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LeitorMdbArquivo,
                         ::testing::Values("Datas_Jet4.mdb", "Postos_Jet3.mdb", "Acervo_ACE12.accdb",
                                           "Intercambio_UmaLinhaAMenos_Jet4.mdb",
                                           "Intercambio_UmaLinhaAMais_Jet4.mdb"),
                         [](const auto &info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

// The picture of basin n as the fixtures' script draws it: a 24-bit BMP of
// 64 x 56 pixels whose colours follow n.
QByteArray FiguraBacia(int n)
{
    constexpr int largura = 64, altura = 56;
    QByteArray pixels;
    for (int y = 0; y < altura; ++y) {
        for (int x = 0; x < largura; ++x) {
            pixels += char((x * 4 + n * 29) % 256);
            pixels += char((y * 4 + n * 53) % 256);
            pixels += char(((x ^ y) * 8 + n) % 256);
        }
    }
    QByteArray b("BM");
    const auto inteiro = [&](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xff);
    };
    const quint32 tamanho = quint32(pixels.size());
    for (const auto &[valor, bytes] : {std::pair{54 + tamanho, 4}, {0u, 4}, {54u, 4}, {40u, 4}, {quint32(largura), 4},
                                      {quint32(altura), 4}, {1u, 2}, {24u, 2}, {0u, 4}, {tamanho, 4}, {2835u, 4},
                                      {2835u, 4}, {0u, 4}, {0u, 4}})
        inteiro(valor, bytes);
    return b + pixels;
}

TEST(LeitorMdb, FormatsTypesAndAccentedNames)
{
    const QString caminho = Arquivo("Postos_Jet3.mdb");
    ASSERT_TRUE(QFile::exists(caminho)) << FaltaFixture(caminho).toStdString();
    TLeitorMdb leitor(caminho);
    EXPECT_EQ(leitor.Formato(), QStringLiteral("Jet 3"));
    QStringList nomes;
    for (const TTabelaMdb &t : leitor.Tabelas())
        nomes << t.Nome;
    // Code page 1252 in the file, the accents read.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Bacias"), QStringLiteral("Postos"), QStringLiteral("Leituras Diarias"),
                                  QStringLiteral("Medições Mês")}));

    auto tipo = [&](const char *tabela, const char *coluna) {
        const TTabelaMdb *t = leitor.Tabela(QString::fromUtf8(tabela));
        EXPECT_NE(t, nullptr) << tabela;
        for (const TColunaMdb &c : t ? t->Colunas : QList<TColunaMdb>()) {
            if (c.Nome == QLatin1String(coluna))
                return int(c.Tipo);
        }
        ADD_FAILURE() << tabela << "." << coluna;
        return -1;
    };
    EXPECT_EQ(tipo("Bacias", "Mapa"), int(TTipoColunaMdb::Ole));
    EXPECT_EQ(tipo("Bacias", "Descricao"), int(TTipoColunaMdb::Memo));
    EXPECT_EQ(tipo("Postos", "Taxa"), int(TTipoColunaMdb::Moeda));
    EXPECT_EQ(tipo("Postos", "Ativo"), int(TTipoColunaMdb::Logico));
    EXPECT_EQ(tipo("Medições Mês", "Dias"), int(TTipoColunaMdb::Inteiro));
    EXPECT_EQ(tipo("Leituras Diarias", "Vazao"), int(TTipoColunaMdb::Real));
    EXPECT_EQ(tipo("Postos", "Instalacao"), int(TTipoColunaMdb::DataHora));
    EXPECT_EQ(tipo("Postos", "Cidade"), int(TTipoColunaMdb::Texto));

    // The eight pictures of the basins, each a whole BMP over a chain of
    // long-value pages, byte for byte; a memo on a long-value page too.
    leitor.AbrirTabela(QStringLiteral("Bacias"));
    QList<QVariant> v;
    int figuras = 0;
    while (leitor.ProximaLinha(v)) {
        SCOPED_TRACE(figuras);
        ++figuras;
        EXPECT_EQ(v.at(0).toLongLong(), figuras);
        const QByteArray figura = v.at(3).toByteArray();
        EXPECT_EQ(figura.size(), 10806);
        EXPECT_TRUE(figura == FiguraBacia(figuras));
        if (figuras == 3) {
            EXPECT_EQ(v.at(2).toString(),
                      QStringLiteral("Bacia do rio Grande: cabeceiras, afluentes e trechos navegáveis. ").repeated(4));
        }
    }
    EXPECT_EQ(figuras, 8);
    // Several hundred rows over many data pages.
    leitor.AbrirTabela(QStringLiteral("Leituras Diarias"));
    int linhas = 0;
    while (leitor.ProximaLinha(v)) {
        ++linhas;
        ASSERT_EQ(v.at(0).toLongLong(), linhas);
    }
    EXPECT_EQ(linhas, 640);
    EXPECT_THROW(leitor.AbrirTabela(QStringLiteral("MSysObjects")), EDArquivoAccess);

    // The newer format, Jet 4's pages under the header of Access 2007.
    TLeitorMdb ace(Arquivo("Acervo_ACE12.accdb"));
    EXPECT_EQ(ace.Formato(), QStringLiteral("ACE 12"));
    ace.AbrirTabela(QStringLiteral("Itens do Acervo"));
    ASSERT_TRUE(ace.ProximaLinha(v));
    ASSERT_TRUE(ace.ProximaLinha(v));
    EXPECT_EQ(v.at(1).toString(), QStringLiteral("Régua linimétrica"));
    EXPECT_EQ(v.at(3).toDouble(), 3000.75);
}

// Each table's rows, in any order of opening and opened again: the reader
// opens a table from its own catalogue entry, not the first one of its name.
TEST(LeitorMdb, TablesOpenedInAnyOrderAndAgainGiveTheirOwnRows)
{
    const QString caminho = Arquivo("Postos_Jet3.mdb");
    ASSERT_TRUE(QFile::exists(caminho)) << FaltaFixture(caminho).toStdString();
    TLeitorMdb leitor(caminho);
    ASSERT_GE(leitor.Tabelas().size(), 2);
    auto ler = [&](const QString &nome, int ate = -1) {
        leitor.AbrirTabela(nome);
        QStringList linhas;
        QList<QVariant> v;
        while ((ate < 0 || linhas.size() < ate) && leitor.ProximaLinha(v)) {
            QStringList celulas;
            for (const QVariant &c : v)
                celulas << (c.typeId() == QMetaType::QByteArray ? QString::fromLatin1(c.toByteArray().toHex())
                                                                  : c.toString());
            linhas << celulas.join(QLatin1Char('|'));
        }
        return linhas;
    };
    QMap<QString, QStringList> emOrdem;
    for (const TTabelaMdb &t : leitor.Tabelas())
        emOrdem.insert(t.Nome, ler(t.Nome));
    QStringList nomes;
    for (const TTabelaMdb &t : leitor.Tabelas())
        nomes.prepend(t.Nome);
    for (const QString &nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        // Another table left half read first.
        ler(nome == nomes.first() ? nomes.last() : nomes.first(), 1);
        const QStringList linhas = ler(nome);
        EXPECT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas, emOrdem.value(nome));
    }
    EXPECT_NE(emOrdem.value(nomes.first()), emOrdem.value(nomes.last()));
}

// The dates mdb-export cannot write (before 1900, after 4637): each row's
// date and time, and its text saying what it holds.
TEST(LeitorMdb, DatesOutsideMdbExportRange)
{
    const QString caminho = Arquivo("Datas_Jet4.mdb");
    ASSERT_TRUE(QFile::exists(caminho)) << FaltaFixture(caminho).toStdString();
    TLeitorMdb leitor(caminho);
    EXPECT_EQ(leitor.Formato(), QStringLiteral("Jet 4"));
    leitor.AbrirTabela(QStringLiteral("TesteDatas"));
    QMap<qint64, QList<QVariant>> linhas;
    QList<QVariant> v;
    while (leitor.ProximaLinha(v))
        linhas.insert(v.at(0).toLongLong(), v);
    const struct {
        qint64 id;
        const char *dataHora;
        const char *data;
        const char *texto;
    } casos[] = {
        {1, "2024-03-15 13:45:30", "2024-03-15 00:00:00", "Data comum"},
        {2, "9999-12-31 23:59:59", "9999-12-31 00:00:00", "Ano 9999"},
        {3, "1850-06-15 08:30:00", "1850-06-15 00:00:00", "Anos antes de 1900"},
        {4, "1000-01-01 12:00:00", "1000-01-01 00:00:00", "Ano 1000"},
        {5, "0500-07-04 06:15:00", "0500-07-04 00:00:00", "Antes do ano 1000"},
        {7, "1899-12-29 18:00:00", "1899-12-29 00:00:00", "Véspera da origem — 29/12"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(linhas.contains(c.id));
        const QList<QVariant> &l = linhas[c.id];
        EXPECT_EQ(l.at(1).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QLatin1String(c.dataHora));
        EXPECT_EQ(l.at(2).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QLatin1String(c.data));
        EXPECT_EQ(l.at(4).toString(), QString::fromUtf8(c.texto));
    }
    ASSERT_TRUE(linhas.contains(6));
    EXPECT_EQ(linhas[6].at(4).toString(), QStringLiteral("Nova linha\r\nno campo"));
    // Short texts plain (even rows) and with Access's compression (odd
    // rows), a run of two-byte characters among the one-byte ones in row 7.
    EXPECT_EQ(linhas[2].at(5).toString(), QStringLiteral("fim"));
    EXPECT_EQ(linhas[3].at(5).toString(), QStringLiteral("São José"));
    EXPECT_EQ(linhas[7].at(5).toString(), QStringLiteral("véspera—Ω"));
    // A memo over a chain of long-value pages, whole.
    ASSERT_TRUE(linhas.contains(10));
    const QString cadeia = linhas[10].at(4).toString();
    EXPECT_EQ(cadeia.size(), 120 * 43);
    EXPECT_TRUE(cadeia.endsWith(QStringLiteral("Linha 0119 de um texto em várias páginas.\r\n")));
}

TEST(LeitorMdb, AccessDayNumbersAsTheFileDatabaseKeepsThem)
{
    struct Caso {
        double dia;
        const char *esperado;
    } casos[] = {
        {0.25, "1900-01-01 06:00:00"},  // a time of day alone
        {-0.75, "1900-01-01 18:00:00"},
        {0.0, "1900-01-01 00:00:00"},
        {1.5, "1899-12-31 12:00:00"},
        {2.0, "1900-01-01 00:00:00"},
        {-1.25, "1899-12-29 06:00:00"},
        // A midnight that does not exist in the users' zone.
        {QDateParaData(QDate(2018, 11, 4)), "2018-11-04 00:00:00"},
        {2958465.9999884259, "9999-12-31 23:59:59"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dia);
        const QDateTime dh = TLeitorMdb::DataHoraAccess(c.dia);
        EXPECT_EQ(dh.timeSpec(), Qt::UTC);
        EXPECT_EQ(dh.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QLatin1String(c.esperado));
    }
}

// Writes the bytes as the file `nome` of the folder (replacing it); its path.
QString GravarArquivoMdb(const QTemporaryDir &dir, const char *nome, const QByteArray &conteudo)
{
    const QString caminho = dir.filePath(QString::fromLatin1(nome));
    QFile g(caminho);
    EXPECT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nome;
    g.write(conteudo);
    return caminho;
}

// Opens the file and reads every row of every table.
void LerTodasAsLinhas(const QString &caminho)
{
    TLeitorMdb leitor(caminho);
    for (const TTabelaMdb &t : leitor.Tabelas()) {
        leitor.AbrirTabela(t.Nome);
        QList<QVariant> v;
        while (leitor.ProximaLinha(v)) {
        }
    }
}

// Files that are not Access databases, or damaged ones: the data layer's
// exception naming the file, never a crash or a hang.
// Writes the bytes as a file of the folder and reads it whole: the reader
// must raise EDArquivoAccess naming the file, when it opens it or when the
// rows are read.
void ExigirFalhaAoLer(const QTemporaryDir &dir, const char *nome, const QByteArray &conteudo)
{
    const QString caminho = GravarArquivoMdb(dir, nome, conteudo);
    try {
        // Opened: the damage shows when the rows are read.
        LerTodasAsLinhas(caminho);
        ADD_FAILURE() << "o arquivo foi lido sem falha";
    } catch (const EDArquivoAccess &e) {
        EXPECT_TRUE(e.Mensagem().contains(caminho)) << e.Mensagem().toStdString();
    }
}

TEST(LeitorMdb, NotAccessOrDamagedFilesRaise)
{
    const QString original = Arquivo("Datas_Jet4.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QTemporaryDir dir;
    QByteArray aleatorio(8192, '\0');
    for (auto &b : aleatorio)
        b = char(QRandomGenerator::global()->bounded(256));
    QByteArray cabecalhoAleatorio = bytes.left(0x80) + aleatorio;
    cabecalhoAleatorio.resize(4096 * 3);
    QByteArray catalogoZerado = bytes;
    std::fill(catalogoZerado.begin() + 4096, catalogoZerado.end(), '\0');
    // The first property block of the catalogue: a chunk of names, then a
    // chunk of properties. libmdb walks them by their stored lengths: one
    // of zero, or past the block, keeps it there for good.
    const qsizetype bloco = bytes.indexOf(QByteArray("MR2\0", 4));
    ASSERT_GT(bloco, 0);
    const auto comInt = [&](qsizetype onde, quint32 valor, int largura) {
        QByteArray b = bytes;
        for (int i = 0; i < largura; ++i)
            b[onde + i] = char((valor >> (8 * i)) & 0xff);
        return b;
    };
    const auto int16 = [&](qsizetype onde) { return qsizetype(quint8(bytes[onde]) | (quint8(bytes[onde + 1]) << 8)); };
    const qsizetype pedaco2 = bloco + 4 + int16(bloco + 4);
    ASSERT_EQ(int16(pedaco2 + 4), 0) << "o segundo pedaço não é de propriedades";
    const qsizetype propriedade = pedaco2 + 6 + 6 + int16(pedaco2 + 6 + 4);
    const struct {
        const char *nome;
        QByteArray conteudo;
    } casos[] = {
        {"vazio.mdb", QByteArray()},
        {"aleatorio.mdb", aleatorio},
        {"texto.mdb", QByteArray("Standard Jet DB, mas não é um banco")},
        {"truncado.mdb", bytes.left(bytes.size() / 2 + 100)},
        {"so-cabecalho.mdb", cabecalhoAleatorio},
        {"sem-catalogo.mdb", catalogoZerado},
        {"sqlite.mdb", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0')},
        {"propriedades-pedaco-zero.mdb", comInt(bloco + 4, 0, 4)},
        {"propriedades-pedaco-longo.mdb", comInt(bloco + 4, 0x7fffffff, 4)},
        {"propriedades-valor-zero.mdb", comInt(propriedade, 0, 2)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ExigirFalhaAoLer(dir, c.nome, c.conteudo);
    }
    const QString ausente = dir.filePath(QStringLiteral("ausente.mdb"));
    try {
        TLeitorMdb leitor(ausente);
        ADD_FAILURE() << "um arquivo ausente foi aberto";
    } catch (const EDArquivoAccess &e) {
        EXPECT_TRUE(e.Mensagem().contains(ausente)) << e.Mensagem().toStdString();
    }
}

// A small Jet 4 file of our own (the fuzzing seed) damaged where libmdb
// would crash, end the program or loop. Page 1 holds the usage maps as rows
// (0: the catalogue's, 2: the user table's): libmdb reads a map's first
// byte whatever its size, crashes on an empty one, and ends the program
// when a list map names a page past the end of the file. Page 2 defines the
// catalogue, whose fifth column holds the property blocks: of another kind,
// libmdb would parse whatever its buffer last held as a block. A catalogue
// of two user tables of one name is damaged too.
TEST(LeitorMdb, DamagedUsageMapsCatalogueAndPropertyColumnRaise)
{
    QFile f(CaminhoTeste(QStringLiteral(TARVO_SOURCE_DIR "/tests/fuzz/corpus/leitor_mdb/jet4_tabela.mdb")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 7 * 4096);
    constexpr qsizetype MAPAS = 4096;
    const auto int16 = [&](qsizetype onde) { return quint16(quint8(bytes[onde]) | (quint8(bytes[onde + 1]) << 8)); };
    // The rows of page 1 run from their offset to the previous row's.
    const quint16 inicioLinha1 = int16(MAPAS + 0x0E + 2);
    const quint16 inicioLinha2 = int16(MAPAS + 0x0E + 4);
    ASSERT_EQ(quint8(bytes[MAPAS + inicioLinha2]), 0) << "o mapa da tabela não é de tipo 0";
    const auto com = [&](std::initializer_list<std::pair<qsizetype, quint8>> mudancas) {
        QByteArray b = bytes;
        for (const auto &[onde, valor] : mudancas)
            b[onde] = char(valor);
        return b;
    };
    // The user table's map made empty: its row ends where it starts.
    const QByteArray tabelaSemMapa =
        com({{MAPAS + 0x0E + 4, quint8(inicioLinha1 & 0xff)}, {MAPAS + 0x0E + 5, quint8(inicioLinha1 >> 8)}});
    // The catalogue's definition (page 2) pointing at that empty row.
    QByteArray catalogoSemMapa = tabelaSemMapa;
    catalogoSemMapa[2 * 4096 + 0x37] = char(2);
    const struct {
        const char *nome;
        QByteArray conteudo;
    } casos[] = {
        {"tabela-sem-mapa.mdb", tabelaSemMapa},
        {"catalogo-sem-mapa.mdb", catalogoSemMapa},
        // A list map naming page 0x100 of a file of 7 pages.
        {"mapa-lista-alem-do-fim.mdb",
         com({{MAPAS + inicioLinha2, 1}, {MAPAS + inicioLinha2 + 1, 0}, {MAPAS + inicioLinha2 + 2, 1}})},
        {"mapa-de-tipo-desconhecido.mdb", com({{MAPAS + inicioLinha2, 7}})},
        {"propriedades-de-outro-tipo.mdb", com({{2 * 4096 + 0x3F + 4 * 25, 0x03}})},
        // The catalogue's row of the user table (page 3, its second row)
        // placed past the page: libmdb passes over it.
        {"catalogo-linha-alem-da-pagina.mdb", com({{3 * 4096 + 0x0E + 2, 0xFF}, {3 * 4096 + 0x0E + 3, 0x1F}})},
    };
    ASSERT_EQ(quint8(bytes[2 * 4096 + 0x3F + 4 * 25]), 0x0B) << "a quinta coluna do catálogo não é OLE";
    QTemporaryDir dir;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ExigirFalhaAoLer(dir, c.nome, c.conteudo);
    }
    // Two user tables of one name (in another case of letters): the query
    // "Consulta" of the other seed made a table and renamed.
    {
        QFile h(CaminhoTeste(QStringLiteral(TARVO_SOURCE_DIR "/tests/fuzz/corpus/leitor_mdb/jet4_consulta.mdb")));
        ASSERT_TRUE(h.open(QIODevice::ReadOnly)) << h.fileName().toStdString();
        QByteArray duas = h.readAll();
        const auto utf16 = [](const char *t) {
            const QString q = QString::fromLatin1(t);
            return QByteArray(reinterpret_cast<const char *>(q.utf16()), q.size() * 2);
        };
        const qsizetype nome = duas.indexOf(utf16("Consulta"), 3 * 4096);
        ASSERT_GT(nome, 3 * 4096);
        duas.replace(nome, 16, utf16("MEDICOES"));
        // The row's Type (after its column count and Id).
        const qsizetype linha = 3 * 4096 + quint16(quint8(duas[3 * 4096 + 0x0E + 4]) | (quint8(duas[3 * 4096 + 0x0E + 5]) << 8));
        ASSERT_EQ(quint8(duas[linha + 6]), 5) << "a linha não é a da consulta";
        duas[linha + 6] = char(1);
        ExigirFalhaAoLer(dir, "duas-tabelas-de-um-nome.mdb", duas);
    }
    // The file itself reads.
    const QString inteiro = dir.filePath(QStringLiteral("inteiro.mdb"));
    QFile g(inteiro);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(bytes);
    g.close();
    TLeitorMdb leitor(inteiro);
    ASSERT_EQ(leitor.Tabelas().size(), 1);
    leitor.AbrirTabela(leitor.Tabelas().first().Nome);
    QList<QVariant> v;
    int linhas = 0;
    while (leitor.ProximaLinha(v))
        ++linhas;
    EXPECT_EQ(linhas, 3);
}

} // namespace

namespace {

// The user tables of libmdb's own catalogue read (mdb_read_catalog), by the
// reader's rule: tables not hidden or of the system, no MSys* name.
QStringList TabelasDoLibmdb(const QString &caminho)
{
    QStringList nomes;
    MdbHandle *mdb = mdb_open(QFile::encodeName(caminho).constData(), MDB_NOFLAGS);
    if (!mdb) {
        ADD_FAILURE() << "libmdb não abriu " << caminho.toStdString();
        return nomes;
    }
    if (mdb_read_catalog(mdb, MDB_TABLE)) {
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            const auto *e = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            const QString nome = QString::fromUtf8(e->object_name);
            if (e->object_type == MDB_TABLE && (e->flags & 0x80000002u) == 0
                && !nome.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive))
                nomes << nome;
        }
    } else {
        nomes << QStringLiteral("(catálogo ilegível)");
    }
    mdb_close(mdb);
    return nomes;
}

QStringList TabelasDoLeitor(const QString &caminho)
{
    QStringList nomes;
    try {
        TLeitorMdb leitor(caminho);
        for (const TTabelaMdb &t : leitor.Tabelas())
            nomes << t.Nome;
    } catch (const EDArquivoAccess &e) {
        nomes << QStringLiteral("(catálogo ilegível)");
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("o catálogo de tabelas não pôde ser lido")))
            << e.Mensagem().toStdString();
    }
    return nomes;
}

} // namespace

// The reader lists the tables libmdb's catalogue read lists, in its order,
// and refuses the catalogues that read refuses: one of the columns it binds
// (Id, Name, Type, Flags, LvProp) renamed away. Over the fixtures and the
// fuzz seeds (Jet 3 and Jet 4, each with a table, a stored query (a
// catalogue row of another type) and no rows).
TEST(LeitorMdb, TheTablesAreThoseOfLibmdbsOwnCatalogueRead)
{
    QStringList arquivos;
    for (const char *nome : {"Datas_Jet4.mdb", "Postos_Jet3.mdb", "Acervo_ACE12.accdb"}) {
        arquivos << Arquivo(nome);
        ASSERT_TRUE(QFile::exists(arquivos.last())) << FaltaFixture(arquivos.last()).toStdString();
    }
    const QString sementes = CaminhoTeste(QStringLiteral(TARVO_SOURCE_DIR "/tests/fuzz/corpus/leitor_mdb/"));
    for (const char *nome : {"jet3_tabela.mdb", "jet3_consulta.mdb", "jet3_sem_linhas.mdb", "jet4_tabela.mdb",
                             "jet4_consulta.mdb", "jet4_sem_linhas.mdb"})
        arquivos << sementes + QLatin1String(nome);
    for (const QString &arquivo : std::as_const(arquivos)) {
        SCOPED_TRACE(arquivo.toStdString());
        const QStringList esperadas = TabelasDoLibmdb(arquivo);
        EXPECT_FALSE(esperadas.isEmpty());
        EXPECT_EQ(TabelasDoLeitor(arquivo), esperadas);
    }

    // A catalogue column's name changed in the catalogue's definition (page
    // 2): "Name" to "Nome" and so on, Jet 3 names in bytes, Jet 4 in UTF-16.
    QTemporaryDir dir;
    for (const char *semente : {"jet3_tabela.mdb", "jet4_tabela.mdb"}) {
        QFile f(sementes + QLatin1String(semente));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const bool jet4 = QByteArray(semente).startsWith("jet4");
        const auto nome = [&](const char *texto) {
            const QByteArray b(texto);
            if (!jet4)
                return b;
            QByteArray u;
            for (const char c : b)
                u += QByteArray(1, c) + QByteArray(1, '\0');
            return u;
        };
        const qsizetype pagina = jet4 ? 4096 : 2048;
        for (const auto &[antes, depois] : {std::pair{"Id", "Ix"}, std::pair{"Name", "Nome"}, std::pair{"Type", "Tipo"},
                                           std::pair{"Flags", "Flogs"}, std::pair{"LvProp", "LvPrap"}}) {
            SCOPED_TRACE(std::string(semente) + " " + antes);
            QByteArray alterado = bytes;
            // The column names follow the column records; "Id" as a whole
            // name is preceded by its length.
            const QByteArray procurado = (jet4 ? QByteArray(1, char(4)) + QByteArray(1, '\0') : QByteArray(1, char(2)));
            const QByteArray alvo = QByteArray(antes) == "Id" ? procurado + nome(antes) : nome(antes);
            const qsizetype onde = alterado.indexOf(alvo, 2 * pagina);
            ASSERT_GT(onde, 0);
            ASSERT_LT(onde, 3 * pagina);
            alterado.replace(onde, alvo.size(), QByteArray(antes) == "Id" ? procurado + nome(depois) : nome(depois));
            const QString caminho = dir.filePath(QString::fromLatin1(semente));
            QFile g(caminho);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
            g.write(alterado);
            g.close();
            EXPECT_EQ(TabelasDoLibmdb(caminho), QStringList{QStringLiteral("(catálogo ilegível)")});
            EXPECT_EQ(TabelasDoLeitor(caminho), QStringList{QStringLiteral("(catálogo ilegível)")});
        }
    }
}

namespace {

quint32 Int32Em(const QByteArray &b, qsizetype i)
{
    return quint32(quint8(b.at(i))) | (quint32(quint8(b.at(i + 1))) << 8) | (quint32(quint8(b.at(i + 2))) << 16)
           | (quint32(quint8(b.at(i + 3))) << 24);
}

struct TArquivoTabelaMdb {
    const char *arquivo;
    const char *tabela;  // the table of the file with the most data pages
    qsizetype pagina;
    qsizetype contagem;  // where its definition page keeps its row count
    qsizetype linhas;    // where a data page keeps its row count, its row offsets after it
    bool ultima;         // its pages are the file's last (cutting the file cuts it alone)
};

const TArquivoTabelaMdb TABELAS_GRANDES[] = {
    {"Intercambio_Jet4.mdb", "Cotas", 4096, 0x10, 0x0C, true},
    {"Postos_Jet3.mdb", "Leituras Diarias", 2048, 0x0C, 0x08, false},
};

// A fixture's bytes, and the data pages of its largest table (those of kind
// 1 whose owner, the page of their table's definition, owns the most of
// them) with that definition's page.
struct TBytesTabela {
    QByteArray bytes;
    QList<qsizetype> paginas;
    quint32 definicao = 0;
};

TBytesTabela LerTabelaGrande(const TArquivoTabelaMdb &a)
{
    TBytesTabela t;
    QFile f(Arquivo(a.arquivo));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << FaltaFixture(f.fileName()).toStdString();
        return t;
    }
    t.bytes = f.readAll();
    std::map<quint32, QList<qsizetype>> porDono;
    for (qsizetype p = 1; p < t.bytes.size() / a.pagina; ++p) {
        if (quint8(t.bytes.at(p * a.pagina)) == 0x01)
            porDono[Int32Em(t.bytes, p * a.pagina + 4)] << p;
    }
    for (const auto &[dono, paginas] : porDono) {
        if (dono != 0x4C41564C && paginas.size() > porDono[t.definicao].size())
            t.definicao = dono;
    }
    t.paginas = porDono[t.definicao];
    return t;
}

QByteArray ComInt(QByteArray b, qsizetype onde, quint32 valor, int largura)
{
    for (int i = 0; i < largura; ++i)
        b[onde + i] = char((valor >> (8 * i)) & 0xff);
    return b;
}

quint16 Int16Em(const QByteArray &b, qsizetype i)
{
    return quint16(quint8(b.at(i)) | (quint8(b.at(i + 1)) << 8));
}

// Every row of every table of the file, by table.
std::map<QString, QList<QList<QVariant>>> TodasAsLinhas(const QString &caminho)
{
    std::map<QString, QList<QList<QVariant>>> linhas;
    TLeitorMdb leitor(caminho);
    for (const TTabelaMdb &t : leitor.Tabelas()) {
        leitor.AbrirTabela(t.Nome);
        QList<QVariant> v;
        auto &daTabela = linhas[t.Nome];
        while (leitor.ProximaLinha(v))
            daTabela << v;
    }
    return linhas;
}

// The fixtures' largest tables, damaged so that libmdb reads fewer rows, or
// other rows, than the table's pages hold with no error of its own: a page
// of its usage map zeroed, given to another table, or cut off the file's
// end; a row of a page whose place lies past the page, or that has no bytes
// (libmdb passes over it, and over the next one); a page whose row count
// runs its row offsets past the page. The reader refuses each, naming the
// file and the table, when the table is opened or when its last row has been
// read.
TEST(LeitorMdb, ATableWhosePagesLoseRowsRaisesNamingIt)
{
    QTemporaryDir dir;
    for (const TArquivoTabelaMdb &a : TABELAS_GRANDES) {
        SCOPED_TRACE(a.arquivo);
        const TBytesTabela t = LerTabelaGrande(a);
        const QList<qsizetype> &paginas = t.paginas;
        ASSERT_GT(paginas.size(), 3);
        const QByteArray &bytes = t.bytes;
        QByteArray zerada = bytes;
        zerada.replace(paginas.at(2) * a.pagina, a.pagina, QByteArray(a.pagina, '\0'));
        // The row offsets of the table's second page: its third row's
        // entry, and the second row's place.
        const qsizetype deslocamentos = paginas.at(1) * a.pagina + a.linhas + 2;
        ASSERT_GT(Int16Em(bytes, paginas.at(1) * a.pagina + a.linhas), 3);
        const quint16 segunda = Int16Em(bytes, deslocamentos + 2);
        ASSERT_EQ(segunda & 0xC000, 0);
        const struct {
            const char *nome;
            QByteArray conteudo;
        } casos[] = {
            {"pagina-zerada.mdb", zerada},
            {"pagina-do-catalogo.mdb", ComInt(bytes, paginas.at(1) * a.pagina + 4, 2, 4)},
            {"cortado.mdb", bytes.left(paginas.last() * a.pagina)},
            {"linha-alem-da-pagina.mdb", ComInt(bytes, deslocamentos + 4, 0x1FFF, 2)},
            {"linha-sem-bytes.mdb", ComInt(bytes, deslocamentos + 4, segunda, 2)},
            {"linhas-alem-da-pagina.mdb", ComInt(bytes, paginas.at(1) * a.pagina + a.linhas, 0xFFFF, 2)},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.nome);
            if (!a.ultima && QByteArray(c.nome) == "cortado.mdb")
                continue;
            const QString caminho = GravarArquivoMdb(dir, c.nome, c.conteudo);
            try {
                LerTodasAsLinhas(caminho);
                ADD_FAILURE() << "o arquivo foi lido sem falha";
            } catch (const EDAccessDanificado &e) {
                EXPECT_EQ(e.Tabela(), QString::fromUtf8(a.tabela));
                EXPECT_TRUE(e.Mensagem().contains(caminho)) << e.Mensagem().toStdString();
                EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(a.tabela))) << e.Mensagem().toStdString();
            } catch (const EDArquivoAccess &e) {
                ADD_FAILURE() << "a falha não nomeia a tabela: " << e.Mensagem().toStdString();
            }
        }
    }
}

// The row count a table's definition keeps is not what its pages hold:
// Access leaves it behind, either way. A sound file whose count is one more
// or one less than its rows, none, or any number at all, is read whole, row
// for row as it is read with its own count; the catalogue's count too.
TEST(LeitorMdb, ARowCountOfTheDefinitionThatIsNotTheRowsIsReadWhole)
{
    QTemporaryDir dir;
    for (const TArquivoTabelaMdb &a : TABELAS_GRANDES) {
        SCOPED_TRACE(a.arquivo);
        const TBytesTabela t = LerTabelaGrande(a);
        ASSERT_GT(t.paginas.size(), 3);
        const auto esperadas = TodasAsLinhas(GravarArquivoMdb(dir, "inteiro.mdb", t.bytes));
        const qsizetype linhas = qsizetype(t.definicao) * a.pagina + a.contagem;
        const quint32 contadas = Int32Em(t.bytes, linhas);
        ASSERT_EQ(qsizetype(contadas), esperadas.at(QString::fromUtf8(a.tabela)).size());
        // The catalogue's definition is on page 2.
        const qsizetype catalogo = 2 * a.pagina + a.contagem;
        const struct {
            const char *nome;
            QByteArray conteudo;
        } casos[] = {
            {"uma-linha-a-mais.mdb", ComInt(t.bytes, linhas, contadas + 1, 4)},
            {"uma-linha-a-menos.mdb", ComInt(t.bytes, linhas, contadas - 1, 4)},
            {"nenhuma-linha.mdb", ComInt(t.bytes, linhas, 0, 4)},
            {"linhas-demais.mdb", ComInt(t.bytes, linhas, 0xFFFFFFFF, 4)},
            {"catalogo-uma-a-mais.mdb", ComInt(t.bytes, catalogo, Int32Em(t.bytes, catalogo) + 1, 4)},
            {"catalogo-uma-a-menos.mdb", ComInt(t.bytes, catalogo, Int32Em(t.bytes, catalogo) - 1, 4)},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.nome);
            try {
                EXPECT_EQ(TodasAsLinhas(GravarArquivoMdb(dir, c.nome, c.conteudo)), esperadas);
            } catch (const EDArquivoAccess &e) {
                ADD_FAILURE() << e.Mensagem().toStdString();
            }
        }
    }
}

} // namespace

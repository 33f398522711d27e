// The series rows kept in memory by the agency text converter store exactly
// what the line-by-line path stores: the same file converted both ways into two
// fresh intermediate databases, then compared table by table, row by row (in
// the order they were inserted) and column by column, with the memo lines, the
// lists of the two-reading rows and the counters. The line-by-line path is
// the converter's way for a file that already holds a series row: a mark row
// of its own, which the comparison leaves out.
#include "ConversorTextoTeste.h"

#include "common/ConexaoArquivoTeste.h"
#include "data/DConsulta.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Linhas;

namespace {

const char *const TABELAS_SERIES[] = {"Chuvas", "Chuvas2", "Chuvas24", "Cotas", "Cotas24", "Vazoes"};

// A discharge month of a station no line names: a file holding it has the
// converter look every row up line by line. Left out of what is compared.
const QString MARCA_LINHA_A_LINHA = QStringLiteral(
    "INSERT INTO Vazoes (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo,"
    " NivelConsistencia, Data) VALUES (-1, 1, 0, 0, 0, 99999999, 1, '2050-01-01 00:00:00')");

QStringList ValoresDias(int n, const QString &valor, int inicio = 0)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << (valor.isEmpty() ? QString() : QString::number(valor.toInt() + (inicio + i) % 7));
    return l;
}

QStringList DiasChuva(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << (i % 3 == 0 ? QStringLiteral("12.5") : QStringLiteral("0.0"));
    return l;
}

// The result of one conversion.
struct TResultado {
    bool Convertido = false;
    QStringList Memo;
    // Per table: every row (rowid first, so the insert order counts) as the
    // text of each column's type and value.
    QMap<QString, QList<QStringList>> Tabelas;
    TVetorData DatasChuvas2, DatasCotasDuplas;
    TVetorInt EstacoesChuvas2, EstacoesCotasDuplas;
    int Processadas = 0;
    // The rows the writing thread wrote.
    long long Paralelas = 0;
    // The file's schema as sqlite_master holds it (every entry but its page).
    QStringList Esquema;
};

QStringList EsquemaDe(TDConsulta &c)
{
    QStringList esquema;
    c.Abrir(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    for (; !c.FimDeDados(); c.Proximo())
        esquema << c.LerTexto(QStringLiteral("type")) + QLatin1Char('|') + c.LerTexto(QStringLiteral("name"))
                + QLatin1Char('|') + c.LerTexto(QStringLiteral("tbl_name")) + QLatin1Char('|')
                + c.LerTexto(QStringLiteral("sql"));
    c.Fechar();
    return esquema;
}

// The rows of the series tables a conversion stored.
long long LinhasDasSeries(const TResultado &r)
{
    long long n = 0;
    for (const char *t : {"Chuvas", "Chuvas2", "Chuvas24", "Cotas", "Cotas24"})
        n += r.Tabelas.value(QLatin1String(t)).size();
    return n;
}

QString TextoValor(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
}

class ConversorMemoria : public LocaleBrasil {
protected:
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        m_arquivo = m_pasta.filePath(QStringLiteral("agencia.txt"));
    }

    void Gravar(const QStringList &linhas)
    {
        QFile f(m_arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    // Converts the file into a fresh intermediate database (after preparar,
    // when given, ran on it; with the mark row when not in memory) and reads
    // back what was stored. The series indexes are put off and the writing
    // thread starts from `adiamento` series lines on (any number by default,
    // as for a long file).
    TResultado Converter(bool memoria, const QString &nome, TAcompanhamento *relator = nullptr,
                         QStringList preparar = {}, int limite = 0, bool paralelo = true, int adiamento = 0)
    {
        const QString banco = m_pasta.filePath(nome);
        QFile::remove(banco);
        if (m_comoAImportacao)
            CriarArquivoIntermediario(banco, TOpcoesVelocidade().PaginaIntermediario);
        else
            ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), banco);
        if (!memoria)
            preparar << MARCA_LINHA_A_LINHA;
        if (!preparar.isEmpty()) {
            TDBanco b;
            ConectarArquivo(b, banco);
            TDConsulta c(b);
            for (const QString &sql : preparar)
                c.Executar(sql);
        }
        TImportarArquivoTexto conversor;
        conversor.Opcoes.Paralelo.Gravacao = paralelo;
        conversor.Opcoes.LinhasSeriesAdiamento = adiamento;
        if (limite > 0)
            conversor.Opcoes.LimiteLinhasMemoria = limite;
        TAcompanhamentoGravado memo;
        QStringList erros;
        const bool convertido = conversor.ImportarArquivoTexto(m_arquivo, banco, {}, erros, relator ? *relator : memo);
        return Ler(banco, Resultado(convertido, memo, conversor));
    }

    // What the converter tells of its run.
    static TResultado Resultado(bool convertido, const TAcompanhamento &memo, const TImportarArquivoTexto &conversor)
    {
        TResultado r;
        r.Convertido = convertido;
        r.Memo = memo.Linhas();
        r.DatasChuvas2 = conversor.DatasChuvas2;
        r.EstacoesChuvas2 = conversor.EstacoesChuvas2;
        r.DatasCotasDuplas = conversor.DatasCotasDuplas;
        r.EstacoesCotasDuplas = conversor.EstacoesCotasDuplas;
        r.Processadas = conversor.LinhasProcessadas();
        r.Paralelas = conversor.GravadasEmParalelo();
        return r;
    }

    // The rows and the schema the conversion left in the file.
    static TResultado Ler(const QString &banco, TResultado r)
    {
        TDBanco b;
        ConectarArquivo(b, banco);
        TDConsulta c(b);
        for (const char *tabela : TABELAS_SERIES) {
            c.Abrir(QStringLiteral("SELECT rowid AS Linha, * FROM ") + QLatin1String(tabela)
                    + QStringLiteral(" WHERE RegistroID <> -1 ORDER BY rowid"));
            QList<QStringList> linhas;
            for (; !c.FimDeDados(); c.Proximo()) {
                QStringList valores;
                for (const QString &coluna : c.Colunas())
                    valores << coluna + QLatin1Char('=') + TextoValor(c.LerValor(coluna));
                linhas << valores;
            }
            r.Tabelas.insert(QLatin1String(tabela), linhas);
        }
        r.Esquema = EsquemaDe(c);
        return r;
    }

    static void Comparar(const TResultado &generico, const TResultado &memoria)
    {
        EXPECT_EQ(memoria.Convertido, generico.Convertido);
        EXPECT_EQ(memoria.Memo, generico.Memo);
        EXPECT_EQ(memoria.Processadas, generico.Processadas);
        EXPECT_EQ(memoria.DatasChuvas2, generico.DatasChuvas2);
        EXPECT_EQ(memoria.EstacoesChuvas2, generico.EstacoesChuvas2);
        EXPECT_EQ(memoria.DatasCotasDuplas, generico.DatasCotasDuplas);
        EXPECT_EQ(memoria.EstacoesCotasDuplas, generico.EstacoesCotasDuplas);
        // Whatever the run did to the indexes, the file ends with its schema.
        EXPECT_EQ(memoria.Esquema, generico.Esquema);
        for (auto it = generico.Tabelas.cbegin(); it != generico.Tabelas.cend(); ++it) {
            const QList<QStringList> &outras = memoria.Tabelas.value(it.key());
            ASSERT_EQ(outras.size(), it->size()) << it.key().toStdString();
            for (qsizetype i = 0; i < it->size(); ++i) {
                const QStringList &a = it->at(i);
                const QStringList &b = outras.at(i);
                ASSERT_EQ(a.size(), b.size());
                for (qsizetype k = 0; k < a.size(); ++k)
                    EXPECT_EQ(b.at(k), a.at(k)) << it.key().toStdString() << " linha " << i;
            }
        }
    }

    // Two stations, every series record, months of 28 to 31 days with readings
    // on days the month lacks, lines that fail in the middle of a month of
    // rows already kept, other record types and blank lines mixed in.
    QStringList Arquivo() const
    {
        QStringList l;
        for (int codigo : {56110000, 56120000}) {
            l << R05(codigo, 2, 2000, ValoresDias(31, QStringLiteral("100")))   // 29 days: 30 and 31 cleared
              << R05(codigo, 4, 2001, ValoresDias(28, QStringLiteral("200")))
              << R02(codigo, 2, 2001, DiasChuva(28)) << R02(codigo, 6, 2001, DiasChuva(31));
            for (int dia = 1; dia <= 31; ++dia) {
                // April: day 31 lands on a row whose month lacks it.
                const QString a = dia % 11 == 0 ? QStringLiteral("999.9") : dia % 13 == 0 ? QStringLiteral("777.7")
                                                                                         : QString::number(dia) + QStringLiteral(".5");
                l << R03(codigo, dia, 4, 2001, a, dia % 5 == 0 ? QStringLiteral("999.9") : QStringLiteral("1.0"));
                l << R06(codigo, dia, 4, 2001, dia % 9 == 0 ? QStringLiteral("8888") : QString::number(300 + dia),
                         dia % 10 == 0 ? QStringLiteral("9999") : QString::number(310 + dia));
                if (dia == 12) {
                    // Failing lines inside the months already started.
                    l << R06(codigo, 13, 4, 2001, QStringLiteral("320"), QStringLiteral("3x"))
                      << R03(codigo, 14, 4, 2001, QStringLiteral("1,5"), QStringLiteral("2.0"))
                      << R07(codigo, 2, 3, 2002, 25, QStringLiteral("12")) << QString()
                      << QStringLiteral("88") + Codigo(codigo);
                }
            }
            // A day that the calendar lacks, then a good day of March.
            l << R06(codigo, 30, 2, 2001, QStringLiteral("150"), QStringLiteral("151"))
              << R03(codigo, 29, 2, 2001, QStringLiteral("1.0"), QStringLiteral("2.0"));
            for (int hora = 0; hora < 24; ++hora) {
                l << R07(codigo, 2, 3, 2002, hora, QString::number(400 + hora));
                if (hora % 3 == 0)
                    l << R04(codigo, 2, 3, 2002, hora, QString::number(hora % 4));
            }
            // The same hour again: the later reading wins.
            l << R07(codigo, 2, 3, 2002, 5, QStringLiteral("8888")) << R07(codigo, 31, 4, 2002, 5, QStringLiteral("1"));
        }
        return l << QStringLiteral("99");
    }

    QTemporaryDir m_pasta;
    QString m_arquivo;
    // The intermediate file made as the text import makes it.
    bool m_comoAImportacao = false;
};

// Whether SQLite finds the file sound.
QString Integridade(const QString &arquivo)
{
    TDBanco b;
    ConectarArquivo(b, arquivo);
    TDConsulta c(b);
    c.Abrir(QStringLiteral("PRAGMA integrity_check"));
    return c.FimDeDados() ? QString() : c.LerTexto(QStringLiteral("integrity_check"));
}

} // namespace

TEST_F(ConversorMemoria, GravaOMesmoQueOCaminhoLinhaALinha)
{
    Gravar(Arquivo());
    for (bool nativo : {true, false}) {
        // The converter's connection runs its statements as the current one does.
        Banco()->DefinirExecucaoNativa(nativo);
        const TResultado generico = Converter(false, QStringLiteral("generico.db"));
        const TResultado memoria = Converter(true, QStringLiteral("memoria.db"), nullptr, {}, 0, false);
        const TResultado paralela = Converter(true, QStringLiteral("paralela.db"));
        Banco()->DefinirExecucaoNativa(true);
        SCOPED_TRACE(nativo ? "nativo" : "QtSql");
        ASSERT_TRUE(generico.Convertido);
        // The file gave rows of every kind and warnings of its bad lines.
        for (const char *t : {"Chuvas", "Chuvas2", "Chuvas24", "Cotas", "Cotas24"})
            EXPECT_FALSE(generico.Tabelas.value(QLatin1String(t)).isEmpty()) << t;
        // Per station: a 17:00 reading, a 07:00 reading, an hour and a date.
        EXPECT_EQ(generico.Memo.size(), 8);
        EXPECT_EQ(generico.DatasCotasDuplas.size(), 8);
        Comparar(generico, memoria);
        Comparar(generico, paralela);
        // The writing thread wrote every series row inserted (a row per
        // line that opened one, and two statements per two-reading rainfall
        // row), on native statements only.
        EXPECT_EQ(memoria.Paralelas, 0);
        if (nativo) {
            EXPECT_GE(paralela.Paralelas,
                      LinhasDasSeries(generico) + generico.Tabelas.value(QStringLiteral("Chuvas2")).size());
        } else {
            EXPECT_EQ(paralela.Paralelas, 0);
        }
    }
}

namespace {

// SQLite's count of the changes of a file's schema (an index dropped or made
// moves it, whatever the schema ends as).
int VersaoEsquema(const QString &arquivo)
{
    TDBanco b;
    ConectarArquivo(b, arquivo);
    TDConsulta c(b);
    c.Abrir(QStringLiteral("PRAGMA schema_version"));
    return c.LerInteiro(QStringLiteral("schema_version"));
}

} // namespace

TEST_F(ConversorMemoria, UmArquivoDePoucasLinhasDeSeriesNaoTocaOsIndicesNemAbreAThread)
{
    const QStringList arquivo = Arquivo();
    int linhasSeries = 0;
    for (const QString &l : arquivo)
        if (l.size() >= 2 && l.at(0) == QLatin1Char('0') && l.at(1) >= QLatin1Char('2') && l.at(1) <= QLatin1Char('7'))
            ++linhasSeries;
    ASSERT_GT(linhasSeries, 10);
    ASSERT_LT(linhasSeries, TOpcoesVelocidade().LinhasSeriesAdiamento) << "o arquivo do teste seria longo";
    Gravar(arquivo);
    const QString novo = m_pasta.filePath(QStringLiteral("novo.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), novo);
    const int versaoNova = VersaoEsquema(novo);

    struct Caso {
        const char *nome;
        int adiamento;
        bool adiado;
    } casos[] = {
        {"padrao.db", TOpcoesVelocidade().LinhasSeriesAdiamento, false},
        {"uma_a_mais.db", linhasSeries + 1, false},
        {"exato.db", linhasSeries, true},
        {"sempre.db", 0, true},
    };
    const TResultado generico = Converter(false, QStringLiteral("generico.db"));
    ASSERT_TRUE(generico.Convertido);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultado r = Converter(true, QString::fromLatin1(c.nome), nullptr, {}, 0, true, c.adiamento);
        // The same rows and schema either way; only the way there differs.
        Comparar(generico, r);
        if (c.adiado) {
            EXPECT_GT(VersaoEsquema(m_pasta.filePath(QString::fromLatin1(c.nome))), versaoNova);
            EXPECT_GT(r.Paralelas, 0);
        } else {
            EXPECT_EQ(VersaoEsquema(m_pasta.filePath(QString::fromLatin1(c.nome))), versaoNova);
            EXPECT_EQ(r.Paralelas, 0);
        }
    }
}

TEST_F(ConversorMemoria, EsquemaDoArquivoIntermediarioFicaComoEraComSeusIndices)
{
    // The schema of a fresh file, with the non-unique indexes of the series
    // tables the conversion puts off while it writes.
    const QString novo = m_pasta.filePath(QStringLiteral("novo.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), novo);
    QStringList esquemaNovo;
    {
        TDBanco b;
        ConectarArquivo(b, novo);
        TDConsulta c(b);
        esquemaNovo = EsquemaDe(c);
    }
    int indicesSeries = 0;
    for (const QString &e : esquemaNovo)
        for (const char *t : {"|Chuvas|", "|Chuvas2|", "|Chuvas24|", "|Cotas|", "|Cotas24|"})
            if (e.startsWith(QLatin1String("index|")) && e.contains(QLatin1String(t))
                && !e.contains(QLatin1String("UNIQUE")) && !e.endsWith(QLatin1Char('|')))
                ++indicesSeries;
    ASSERT_GT(indicesSeries, 0) << "nenhum índice a adiar: o teste nada provaria";

    Gravar(Arquivo());
    // The whole run, a run whose memory fills (the indexes come back before
    // the first row is looked up again), and a stopped run.
    const TResultado inteira = Converter(true, QStringLiteral("inteira.db"));
    EXPECT_TRUE(inteira.Convertido);
    EXPECT_EQ(inteira.Esquema, esquemaNovo);
    const TResultado cheia = Converter(true, QStringLiteral("cheia.db"), nullptr, {}, 2);
    EXPECT_TRUE(cheia.Convertido);
    EXPECT_EQ(cheia.Esquema, esquemaNovo);
    TAcompanhamentoGravado parada;
    parada.PararNaPosicao(30);
    const TResultado parado = Converter(true, QStringLiteral("parada.db"), &parada);
    EXPECT_FALSE(parado.Convertido);
    EXPECT_EQ(parado.Esquema, esquemaNovo);
    // Stopped after the full memory brought the indexes back within the run's
    // transaction: its rollback takes them, and they are made again.
    TAcompanhamentoGravado paradaCheia;
    paradaCheia.PararNaPosicao(30);
    const TResultado paradoCheio = Converter(true, QStringLiteral("parada_cheia.db"), &paradaCheia, {}, 2);
    EXPECT_FALSE(paradoCheio.Convertido);
    EXPECT_EQ(paradoCheio.Esquema, esquemaNovo);
    // The file is released at the end: another connection writes it.
    TDBanco b;
    ConectarArquivo(b, m_pasta.filePath(QStringLiteral("inteira.db")));
    TDConsulta c(b);
    const int cotas24 = int(inteira.Tabelas.value(QStringLiteral("Cotas24")).size());
    ASSERT_GT(cotas24, 0);
    EXPECT_EQ(c.Executar(QStringLiteral("DELETE FROM Cotas24")), cotas24);
}

TEST_F(ConversorMemoria, ConexaoDoChamadorRecebeOArquivoEServeAoSeguinte)
{
    // The same file converted into a database the caller keeps connected:
    // the rows of a fresh file, no transaction left open, the schema whole;
    // emptied by the caller, it takes the next file the same way, and a
    // stopped run leaves it empty and usable.
    Gravar(Arquivo());
    const TResultado caminho = Converter(true, QStringLiteral("caminho.db"));
    ASSERT_TRUE(caminho.Convertido);
    const QString arquivo = m_pasta.filePath(QStringLiteral("conexao.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    TDBanco banco;
    ConectarArquivo(banco, arquivo);
    TDConsulta c(banco);
    const auto converter = [&](TAcompanhamento *relator) {
        TImportarArquivoTexto conversor;
        TAcompanhamentoGravado memo;
        QStringList erros;
        const bool convertido = conversor.ImportarArquivoTexto(m_arquivo, banco, {}, erros, relator ? *relator : memo);
        EXPECT_FALSE(banco.EmTransacao());
        return Ler(arquivo, Resultado(convertido, memo, conversor));
    };
    const auto esvaziar = [&] {
        for (const char *tabela : TABELAS_SERIES)
            c.Executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    };
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Comparar(caminho, converter(nullptr));
        esvaziar();
    }
    TAcompanhamentoGravado parada;
    parada.PararNaPosicao(30);
    const TResultado parado = converter(&parada);
    EXPECT_FALSE(parado.Convertido);
    EXPECT_EQ(parado.Esquema, caminho.Esquema);
    EXPECT_EQ(LinhasDasSeries(parado), 0);
    Comparar(caminho, converter(nullptr));
}

TEST_F(ConversorMemoria, MemoriaCheiaDevolveLinhasAoBancoEAsReencontra)
{
    // The two stations' lines interleaved, so that a month's lines come back
    // after its row was let go; limits that let rows go at almost every line.
    const QStringList arquivo = Arquivo();
    QStringList intercalado;
    const qsizetype metade = arquivo.size() / 2;
    for (qsizetype i = 0; i < metade; ++i)
        intercalado << arquivo.at(i) << arquivo.at(metade + i);
    for (qsizetype i = 2 * metade; i < arquivo.size(); ++i)
        intercalado << arquivo.at(i);
    Gravar(intercalado);
    const TResultado generico = Converter(false, QStringLiteral("generico.db"));
    ASSERT_TRUE(generico.Convertido);
    for (int limite : {1, 2, 3, 7}) {
        SCOPED_TRACE(limite);
        Comparar(generico, Converter(true, QStringLiteral("memoria.db"), nullptr, {}, limite));
    }
}

TEST_F(ConversorMemoria, LinhaQueFalhaAoGravarNaoDeixaNadaDeSi)
{
    // The database refuses the 17:00 row of one station's April and the daily
    // stage of a month: the 07:00 row inserted by the same line goes with it,
    // and the next lines of that month open the month again.
    const QStringList gatilhos{
        QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Cotas WHEN (NEW.EstacaoCodigo = 56120000"
                       " AND NEW.MediaDiaria = 0 AND NEW.Hora LIKE '%17:00%' AND NEW.RegistroID < 200)"
                       " OR (NEW.MediaDiaria = 1 AND NEW.RegistroID = 2)"
                       " BEGIN SELECT RAISE(ABORT, 'recusada'); END"),
        QStringLiteral("CREATE TRIGGER recusa2 BEFORE INSERT ON Chuvas2 WHEN NEW.EstacaoCodigo = 56110000"
                       " AND NEW.RegistroID < 12 BEGIN SELECT RAISE(ABORT, 'recusada'); END")};
    Gravar(Arquivo());
    const TResultado generico = Converter(false, QStringLiteral("generico.db"), nullptr, gatilhos);
    const TResultado memoria = Converter(true, QStringLiteral("memoria.db"), nullptr, gatilhos, 0, false);
    // A refusal met by the writing thread sends the file the way without it,
    // from its start: the same rows, lists and memo lines, told once.
    const TResultado paralela = Converter(true, QStringLiteral("paralela.db"), nullptr, gatilhos);
    EXPECT_EQ(paralela.Paralelas, 0);
    Comparar(generico, paralela);
    ASSERT_TRUE(generico.Convertido);
    // The refusals were reported as lines passed over.
    EXPECT_GT(generico.Memo.filter(QStringLiteral("recusada")).size(), 2);
    // No 07:00 row of the refused station's April stayed without its 17:00 row.
    int duplas = 0;
    for (const QStringList &linha : generico.Tabelas.value(QStringLiteral("Cotas")))
        if (linha.contains(QStringLiteral("EstacaoCodigo=int:56120000")) && linha.contains(QStringLiteral("MediaDiaria=int:0")))
            ++duplas;
    EXPECT_EQ(duplas % 2, 0);
    Comparar(generico, memoria);
}

TEST_F(ConversorMemoria, ParadaNoMeioNaoDeixaNada)
{
    Gravar(Arquivo());
    for (int posicaoDaParada : {2, 40, 90}) {
        TResultado r[2];
        for (bool memoria : {false, true}) {
            TAcompanhamentoGravado relator;
            relator.PararNaPosicao(posicaoDaParada);
            r[memoria] = Converter(memoria, memoria ? QStringLiteral("memoria.db") : QStringLiteral("generico.db"),
                                   &relator);
        }
        SCOPED_TRACE(posicaoDaParada);
        EXPECT_FALSE(r[1].Convertido);
        for (auto it = r[1].Tabelas.cbegin(); it != r[1].Tabelas.cend(); ++it)
            EXPECT_TRUE(it->isEmpty()) << it.key().toStdString();
        EXPECT_TRUE(r[1].DatasChuvas2.isEmpty());
        EXPECT_TRUE(r[1].DatasCotasDuplas.isEmpty());
        Comparar(r[0], r[1]);
    }
}

TEST_F(ConversorMemoria, BancoComLinhasDeSerieUsaOCaminhoLinhaALinha)
{
    // A row already in the intermediate database is found by the lines of its
    // month (the row in memory could not be), whichever way is asked for.
    const QStringList linhaExistente{QStringLiteral(
        "INSERT INTO Chuvas2 (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo,"
        " NivelConsistencia, Data, Chuva01_1) VALUES (900, 1, 0, 0, 0, 56110000, 1, '2001-04-01 00:00:00', 77)")};
    Gravar(Arquivo());
    const TResultado generico = Converter(false, QStringLiteral("generico.db"), nullptr, linhaExistente);
    const TResultado memoria = Converter(true, QStringLiteral("memoria.db"), nullptr, linhaExistente);
    ASSERT_TRUE(generico.Convertido);
    // The April lines of the station went to the row that was there.
    EXPECT_EQ(generico.EstacoesChuvas2.count(56110000), 1);
    Comparar(generico, memoria);
}

TEST_F(ConversorMemoria, OutroTipoDeLinhaTerminaOThreadDeGravacao)
{
    // A line of another kind between the two stations (a sediment record
    // that does not read): the writing thread writes the first station's rows
    // and ends there, and the second station's go the way without it.
    QStringList arquivo = Arquivo();
    const qsizetype meio = arquivo.size() / 2;
    ASSERT_TRUE(arquivo.at(meio).mid(2, 8) == Codigo(56120000));
    arquivo.insert(meio, QStringLiteral("08") + Codigo(56110000) + QStringLiteral("x"));
    Gravar(arquivo);
    struct TCaso {
        const char *Nome;
        QStringList Gatilhos;
        bool Refeita;  // the thread met the refusal: the file went again without it
    };
    const TCaso casos[] = {
        {"sem recusa", {}, false},
        {"recusa antes da outra linha",
         {QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Cotas WHEN NEW.EstacaoCodigo = 56110000"
                         " AND NEW.MediaDiaria = 1 BEGIN SELECT RAISE(ABORT, 'recusada'); END")},
         true},
        {"recusa depois da outra linha",
         {QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Cotas WHEN NEW.EstacaoCodigo = 56120000"
                         " AND NEW.MediaDiaria = 1 BEGIN SELECT RAISE(ABORT, 'recusada'); END")},
         false},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const TResultado generico = Converter(false, QStringLiteral("generico.db"), nullptr, caso.Gatilhos);
        const TResultado paralela = Converter(true, QStringLiteral("paralela.db"), nullptr, caso.Gatilhos);
        ASSERT_TRUE(generico.Convertido);
        EXPECT_EQ(generico.Memo.filter(QStringLiteral("recusada")).size(), caso.Gatilhos.isEmpty() ? 0 : 2);
        EXPECT_EQ(generico.Memo.filter(QStringLiteral("linha %1 ignorada").arg(meio + 1)).size(), 1);
        Comparar(generico, paralela);
        if (caso.Refeita) {
            EXPECT_EQ(paralela.Paralelas, 0);
        } else {
            // Some rows by the thread, not all of them.
            EXPECT_GT(paralela.Paralelas, 0);
            EXPECT_LT(paralela.Paralelas, LinhasDasSeries(generico));
        }
    }
}

TEST_F(ConversorMemoria, ArquivoMaiorQueOCacheDePaginasGravaOMesmoEParadaNaoDeixaNada)
{
    // Many more rows than the conversion keeps in its page cache, written
    // into a file made as the import makes it: pages go to the file during
    // the pass, and a Stop late in the file still takes all of them back.
    m_comoAImportacao = true;
    QStringList l;
    for (int estacao = 0; estacao < 200; ++estacao) {
        const int codigo = 56000000 + estacao * 100;
        for (int mes = 0; mes < 30; ++mes) {
            l << R05(codigo, mes % 12 + 1, 1990 + mes / 12, ValoresDias(28, QStringLiteral("100"), mes))
              << R02(codigo, mes % 12 + 1, 1990 + mes / 12, DiasChuva(28));
        }
    }
    Gravar(l);
    const TResultado generico = Converter(false, QStringLiteral("generico.db"));
    const TResultado paralela = Converter(true, QStringLiteral("paralela.db"));
    ASSERT_TRUE(generico.Convertido);
    EXPECT_EQ(LinhasDasSeries(generico), l.size());
    Comparar(generico, paralela);
    EXPECT_GE(paralela.Paralelas, LinhasDasSeries(generico));
    // Bigger than the page cache (2 MiB) more than twice over.
    EXPECT_GT(QFileInfo(m_pasta.filePath(QStringLiteral("paralela.db"))).size(), 5 << 20);
    EXPECT_EQ(Integridade(m_pasta.filePath(QStringLiteral("paralela.db"))), QStringLiteral("ok"));

    for (bool paralelo : {true, false}) {
        SCOPED_TRACE(paralelo ? "com o thread de gravacao" : "sem o thread de gravacao");
        const int ate = int(l.size()) * 9 / 10;
        TAcompanhamentoGravado relator;
        relator.PararNaPosicao(ate);
        const QString nome = paralelo ? QStringLiteral("parada.db") : QStringLiteral("parada-sem-thread.db");
        const TResultado parada = Converter(true, nome, &relator, {}, 0, paralelo);
        EXPECT_FALSE(parada.Convertido);
        EXPECT_TRUE(relator.PararPedido());
        EXPECT_GE(relator.Posicao(), ate);
        EXPECT_EQ(LinhasDasSeries(parada), 0);
        EXPECT_TRUE(parada.Tabelas.value(QStringLiteral("Vazoes")).isEmpty());
        EXPECT_EQ(parada.Esquema, generico.Esquema);
        EXPECT_EQ(Integridade(m_pasta.filePath(nome)), QStringLiteral("ok"));
    }
}

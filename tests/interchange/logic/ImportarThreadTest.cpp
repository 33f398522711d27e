// The interchange import routine, run headless with a recording reporter over
// interchange files written by the export routine: the memo, the version
// handling, files listed twice, classification, raw marking, storing back into
// the file, station pictures, stop, unreadable files, rights and the
// all-or-nothing store of a station with its pictures.
#include "ExportacaoTeste.h"

#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportacaoFunceme.h"
#include "interchange/logic/ImportacaoPCD.h"
#include "interchange/logic/ImportarThread.h"
#include "interchange/logic/MemoriaIntercambio.h"
#include "excel/logic/ComandoExportacaoExcel.h"
#include "excel/logic/ExportacaoExcel.h"
#include "common/UsuarioTeste.h"

#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistrosHorarios.h"
#include "data/ArquivoBanco.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/DImagem.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/TamanhoColunas.h"
#include "core/MensagensSQLite.h"
#include "common/VerificacaoSQLTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QStringDecoder>

#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

#include <sqlite3.h>

#include <unistd.h>
#include "common/TextoTeste.h"

namespace {

class Importacao : public BancoExportacao {
protected:
    // Exports the records of the current database into the file (made when missing).
    void Exportar(const QString &arquivo, const TVetorPersistenteID &ids, TTipoRegistro tipo)
    {
        TAcompanhamentoGravado relator;
        TExportarThread exportar(arquivo, ids, tipo, false);
        exportar.ExportarRegistros(relator);
        ASSERT_FALSE(relator.Linhas().join('\n').contains(S("ERRO"))) << relator.Linhas().join('\n').toStdString();
    }
    // An interchange file with one station (two pictures) and stage records of months 1 and 2.
    QString ArquivoPadrao(const QString &nome = S("Inter.db"))
    {
        const QString caminho = Pasta(nome);
        if (m_estacao == 0) {
            m_estacao = GravarEstacaoComInventario();
            m_fotos = {Foto(S("a.png"), 3000), Foto(S("b.png"), 4000)};
            m_cotas = {GravarCotas(1), GravarCotas(2)};
        }
        Exportar(caminho, {m_estacao}, tregEstacao);
        Exportar(caminho, m_cotas, tregCotas);
        return caminho;
    }
    // A picture of the station stored in the current database; its bytes.
    QByteArray Foto(const QString &nome, int tamanho)
    {
        QByteArray bytes(tamanho, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + tamanho) & 0xff);
        const QString caminho = Pasta(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TBImagem imagem;
        imagem.RegistroID = m_estacao;
        imagem.TipoRegistro = tregEstacao;
        imagem.Nome = nome;
        imagem.SetArquivo(caminho);
        Banco()->CriarArmazenadorImagem()->Salvar(imagem);
        return bytes;
    }
    QStringList Importar(TImportarThread &importar, const QStringList &arquivos)
    {
        TAcompanhamentoGravado relator;
        importar.Arquivos = arquivos;
        importar.ImportarArquivos(relator);
        m_tipos = relator.Legendas;
        return relator.Linhas();
    }
    QStringList Importar(const QStringList &arquivos)
    {
        TImportarThread importar;
        return Importar(importar, arquivos);
    }
    void Executar(TDBanco &banco, const QString &sql)
    {
        QSqlQuery q(banco.Conexao());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant Valor(TDBanco &banco, const QString &sql)
    {
        QSqlQuery q(banco.Conexao());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    // Sets the version stamp of a file (deletes the row for a null text).
    void Carimbar(const QString &arquivo, const char *versao)
    {
        TDBanco &arq = Arquivo(arquivo);
        if (versao)
            Executar(arq, S("UPDATE Versao SET Versao = '%1'").arg(S(versao)));
        else
            Executar(arq, S("DELETE FROM Versao"));
        m_arquivos.clear();
    }

    double m_estacao = 0;
    TVetorPersistenteID m_cotas;
    QList<QByteArray> m_fotos;
    QStringList m_tipos;
};

TEST(ImportarThreadTipos, ThirtyTwoKindsInOrderAndFifteenRawKinds)
{
    const QList<TTipoRegistro> esperados{1,  2,  3,  4,  5,  6,  7,  8,  28, 29, 30, 31, 32, 33, 34, 35,
                                            9,  12, 13, 16, 17, 18, 21, 23, 24, 11, 14, 15, 25, 19, 20, 22};
    EXPECT_EQ(TImportarThread::TiposIntercambio(), esperados);
    QList<TTipoRegistro> banco = esperados;
    // The measuring sections (39) travel with their sheet: not a kind of their own.
    banco << 36 << 37 << 38;
    EXPECT_EQ(TImportarThread::TiposBancoIntermediario(), banco);
    QList<TTipoRegistro> brutos;
    for (int tipo = 0; tipo <= 40; ++tipo)
        if (TImportarThread::TipoBruto(tipo))
            brutos << tipo;
    const QList<TTipoRegistro> brutosEsperados{9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    EXPECT_EQ(brutos, brutosEsperados);
}

TEST(ImportarThreadTipos, UpgradeStampsKeepTheirPlaceInTheDispatch)
{
    const std::pair<const char *, const char *> casos[] = {
        {"1.0.7", "1.2.0.010"}, {"1.0.8", "1.2.0.010"}, {"1.0.9", "1.2.0.010"}, {"1.1.0", "1.2.0.010"},
        {"1.2.0", "1.3.0.000"}, {"1.2.2", "1.3.0.000"}, {"1.3.0", "1.4.0.000"}, {"1.4.0", ""},
        {"2.0.0", ""},          {"", ""},
    };
    for (const auto &[chave, carimbo] : casos)
        EXPECT_EQ(TImportarThread::CarimboAtualizacao(S(chave)), S(carimbo)) << chave;
    EXPECT_EQ(TImportarThread::ChaveVersao(S("1.4.0.000")), S("1.4.0"));
}

TEST_F(Importacao, CurrentFileWalksTheThirtyTwoKindsWithItsLines)
{
    const QString arquivo = ArquivoPadrao();
    const QString estatisticas = S("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'");
    ASSERT_EQ(Valor(*Banco(), estatisticas).toInt(), 0);
    const QStringList linhas = Importar({arquivo});
    // The planner's statistics were gathered after the import.
    EXPECT_EQ(Valor(*Banco(), estatisticas).toInt(), 1);
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas.first(), S("Iniciando a importação do arquivo ") + arquivo + S("..."));
    EXPECT_EQ(linhas.at(1), S("Importando dados da versão 1.4.0"));
    EXPECT_EQ(linhas.last(), arquivo + S(" importado."));
    EXPECT_EQ(m_tipos, NomesTipos(TImportarThread::TiposIntercambio()));
    // Each kind: its opening line and its count line, in the walk's order.
    QStringList esperadas;
    for (const TTipoRegistro tipo : TImportarThread::TiposIntercambio()) {
        const QString nome = NomeTipoRegistro(tipo);
        const int n = tipo == tregEstacao ? 1 : tipo == tregCotas ? 2 : 0;
        esperadas << S("Importanto registros de ") + nome + S("...")
                  << (n == 1 ? S("1 registro de ") + nome + S(" importado.")
                             : QString::number(n) + S(" registros de ") + nome + S(" importados."));
    }
    EXPECT_EQ(linhas.mid(2, linhas.size() - 3), esperadas) << linhas.join('\n').toStdString();

    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1 AND Temporario = 0 AND Removido = 0 "
                                "AND ImportadoRepetido = 0")).toInt(), 2);
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Estacao WHERE Importado = 1")).toInt(), 1);
    // New identifiers: none of the file's.
    TDBanco &arq = Arquivo(arquivo);
    const double maiorArquivo = Valor(arq, S("SELECT MAX(RegistroID) FROM Cotas")).toDouble();
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1 AND RegistroID IN (%1, %2)")
                                  .arg(m_cotas[0], 0, 'f', 0)
                                  .arg(m_cotas[1], 0, 'f', 0)).toInt(), 0);
    EXPECT_GT(maiorArquivo, 0);
}

struct CasoVersao {
    const char *carimbo;  // null: the Versao table has no row
    const char *linha;
    int caixas;
};

class ImportacaoVersao : public Importacao, public ::testing::WithParamInterface<CasoVersao> {};

// SQLite interchange files run no upgrade step: the stamp stays as it was.
TEST_P(ImportacaoVersao, VersionLineBoxAndRecords)
{
    const CasoVersao c = GetParam();
    const QString arquivo = ArquivoPadrao();
    Carimbar(arquivo, c.carimbo);
    TImportarThread importar;
    int caixas = 0;
    importar.AvisoVersao = [&] { ++caixas; };
    const QStringList linhas = Importar(importar, {arquivo});
    EXPECT_EQ(linhas.value(1), S(c.linha));
    EXPECT_EQ(caixas, c.caixas);
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
    TDBanco &arq = Arquivo(arquivo);
    if (c.carimbo)
        EXPECT_EQ(Valor(arq, S("SELECT Versao FROM Versao")).toString(), S(c.carimbo));
    else
        EXPECT_EQ(Valor(arq, S("SELECT COUNT(*) FROM Versao")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, ImportacaoVersao,
                         ::testing::Values(CasoVersao{"1.4.0.000", "Importando dados da versão 1.4.0", 0},
                                           CasoVersao{nullptr, "Importando dados da versão ", 1},
                                           CasoVersao{"", "Importando dados da versão ", 1},
                                           CasoVersao{"2.0.0", "Importando dados da versão 2.0.0", 0},
                                           CasoVersao{"1.3.0.000", "Importando dados da versão 1.3.0", 0}),
                         [](const auto &info) { return "caso" + std::to_string(info.index); });

TEST_F(Importacao, SamePathListedTwiceIsImportedTwice)
{
    const QString arquivo = ArquivoPadrao();
    const QStringList linhas = Importar({arquivo, arquivo});
    EXPECT_EQ(linhas.filter(S("Iniciando a importação do arquivo ")).size(), 2);
    EXPECT_EQ(linhas.filter(S("2 registros de Cotas importados.")).size(), 2);
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")).toInt(), 4);
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(DISTINCT RegistroID) FROM Cotas")).toInt(), 6);
}

// The planner's statistics (sqlite_stat1) are taken again after a run that
// stored records, and left as they were by one that stored none.
TEST_F(Importacao, PlannerStatisticsAreTakenAgainOnlyAfterARunThatStoredRecords)
{
    const QString arquivo = ArquivoPadrao();
    const auto linhasEstatisticas = [this] {
        if (Valor(*Banco(), S("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt() == 0)
            return 0;
        return Valor(*Banco(), S("SELECT COUNT(*) FROM sqlite_stat1")).toInt();
    };
    const QString lixo = Pasta(S("lixo.db"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
    }
    // Whatever the database was given when it was connected, none now.
    if (linhasEstatisticas() > 0)
        Executar(*Banco(), S("DELETE FROM sqlite_stat1"));
    ASSERT_EQ(linhasEstatisticas(), 0);
    const QStringList nada = Importar({lixo});
    ASSERT_FALSE(nada.filter(S("ERRO")).isEmpty()) << nada.join('\n').toStdString();
    EXPECT_EQ(linhasEstatisticas(), 0);
    const QStringList linhas = Importar({arquivo});
    ASSERT_EQ(linhas.filter(S("2 registros de Cotas importados.")).size(), 1) << linhas.join('\n').toStdString();
    EXPECT_GT(linhasEstatisticas(), 0);
}

TEST_F(Importacao, RepeatedClassificationOnlyWhenAsked)
{
    const QString arquivo = ArquivoPadrao();
    TBCotas terceiro;
    terceiro.EstacaoCodigo = 100;
    terceiro.Data = QDateParaData(QDate(2020, 3, 1));
    terceiro.SetCota(1, 5);
    Gravar(terceiro);
    Exportar(arquivo, {terceiro.RegistroID}, tregCotas);
    // Month 2's permanent copy now differs from the file's; month 3 has none.
    Executar(*Banco(), S("UPDATE Cotas SET Cota01 = 999 WHERE RegistroID = %1").arg(m_cotas[1], 0, 'f', 0));
    Executar(*Banco(), S("DELETE FROM Cotas WHERE RegistroID = %1").arg(terceiro.RegistroID, 0, 'f', 0));

    Importar({arquivo});
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1 AND ImportadoRepetido = 0")).toInt(), 3);
    Executar(*Banco(), S("DELETE FROM Cotas WHERE Importado = 1"));

    TImportarThread importar;
    importar.Repetido = true;
    Importar(importar, {arquivo});
    const auto classe = [&](int mes) {
        return Valor(*Banco(), S("SELECT ImportadoRepetido FROM Cotas WHERE Importado = 1 AND Data = '2020-%1-01 00:00:00'")
                                   .arg(mes, 2, 10, QLatin1Char('0')))
            .toInt();
    };
    EXPECT_EQ(classe(1), REPETIDO_IDENTICO);
    EXPECT_EQ(classe(2), REPETIDO_DIFERENTE);
    EXPECT_EQ(classe(3), REPETIDO_NENHUM);
}

TEST_F(Importacao, RawMarkingLowersTheRawKindsOnly)
{
    GravarEstacaoComInventario();
    TBCotas cotas;
    cotas.EstacaoCodigo = 100;
    cotas.NivelConsistencia = NIVEL_CONSISTIDO;
    cotas.Data = QDateParaData(QDate(2021, 1, 1));
    cotas.SetCota(1, 1.5);
    Gravar(cotas);
    TBVazoes24 vazoes;
    vazoes.EstacaoCodigo = 100;
    vazoes.NivelConsistencia = NIVEL_CONSISTIDO;
    vazoes.Data = QDateParaData(QDate(2021, 1, 1));
    vazoes.SetVazao(1, 2.5);
    Gravar(vazoes);
    const QString arquivo = Pasta(S("Inter.db"));
    Exportar(arquivo, {cotas.RegistroID}, tregCotas);
    Exportar(arquivo, {vazoes.RegistroID}, tregVazoes24);

    for (const bool bruto : {false, true}) {
        SCOPED_TRACE(bruto);
        Executar(*Banco(), S("DELETE FROM Cotas WHERE Importado = 1"));
        Executar(*Banco(), S("DELETE FROM Vazoes24 WHERE Importado = 1"));
        TImportarThread importar;
        importar.Bruto = bruto;
        Importar(importar, {arquivo});
        EXPECT_EQ(Valor(*Banco(), S("SELECT NivelConsistencia FROM Cotas WHERE Importado = 1")).toInt(),
                  bruto ? NIVEL_BRUTO : NIVEL_CONSISTIDO);
        EXPECT_EQ(Valor(*Banco(), S("SELECT NivelConsistencia FROM Vazoes24 WHERE Importado = 1")).toInt(),
                  NIVEL_CONSISTIDO);
    }
}

TEST_F(Importacao, StoringIntoTheFileCopiesRecordsAndPicturesThere)
{
    const QString arquivo = ArquivoPadrao();
    const int cotasAntes = Contar(*Banco(), S("Cotas"));
    TImportarThread importar;
    importar.GravarLocal = true;
    const QStringList linhas = Importar(importar, {arquivo});
    EXPECT_TRUE(linhas.contains(S("1 registro de Estação importado."))) << linhas.join('\n').toStdString();
    EXPECT_EQ(Contar(*Banco(), S("Cotas")), cotasAntes);
    EXPECT_EQ(Contar(*Banco(), S("Imagem")), 2);

    TDBanco &arq = Arquivo(arquivo);
    EXPECT_EQ(Valor(arq, S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")).toInt(), 2);
    EXPECT_EQ(Valor(arq, S("SELECT COUNT(*) FROM Cotas WHERE Importado = 0")).toInt(), 2);
    EXPECT_EQ(Valor(arq, S("SELECT COUNT(DISTINCT RegistroID) FROM Cotas")).toInt(), 4);
    const double novaEstacao = Valor(arq, S("SELECT RegistroID FROM Estacao WHERE Importado = 1")).toDouble();
    EXPECT_EQ(Valor(arq, S("SELECT COUNT(*) FROM Imagem WHERE RegistroID = %1").arg(novaEstacao, 0, 'f', 0)).toInt(), 2);
    EXPECT_EQ(Contar(arq, S("Imagem")), 4);
}

TEST_F(Importacao, StationArrivesWithItsTwoPicturesUnderItsNewIdentifier)
{
    const QString arquivo = ArquivoPadrao();
    Importar({arquivo});
    const double nova = Valor(*Banco(), S("SELECT RegistroID FROM Estacao WHERE Importado = 1")).toDouble();
    ASSERT_NE(nova, m_estacao);
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT ImagemID FROM Imagem WHERE RegistroID = %1 ORDER BY Nome").arg(nova, 0, 'f', 0)));
    auto imagens = Banco()->CriarArmazenadorImagem();
    QList<QByteArray> lidas;
    QList<double> ids;
    while (q.next()) {
        ids << q.value(0).toDouble();
        auto imagem = imagens->Carregar(ids.last());
        imagens->CarregarBits(*imagem);
        QFile f(imagem->Arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        lidas << f.readAll();
    }
    EXPECT_EQ(lidas, m_fotos);
    // The old station keeps its own two; the new rows have new identifiers.
    EXPECT_EQ(Contar(*Banco(), S("Imagem")), 4);
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(DISTINCT ImagemID) FROM Imagem")).toInt(), 4);
}

// A picture's bytes go from the file into the current database as they are
// stored: a blob whatever it holds, an empty one for a value that is not a
// blob (as the picture's file would be), and a picture kind the program does
// not know stays as the file has it. No picture file is left behind.
TEST_F(Importacao, PictureBytesArriveAsStoredAndAValueThatIsNoBlobAsNone)
{
    const QString arquivo = ArquivoPadrao();
    TDBanco &arq = Arquivo(arquivo);
    Executar(arq, S("UPDATE Imagem SET Bits = CASE WHEN Nome = 'a.png' THEN NULL ELSE X'00FF00' END, TipoImagem = 99"));
    m_arquivos.clear();
    const QDir temporaria(QDir::tempPath());
    const QStringList antes = temporaria.entryList({S("~im*")}, QDir::Files);
    const QStringList linhas = Importar({arquivo});
    EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << linhas.join('\n').toStdString();
    const double nova = Valor(*Banco(), S("SELECT RegistroID FROM Estacao WHERE Importado = 1")).toDouble();
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT Nome, typeof(Bits), hex(Bits), TipoImagem FROM Imagem WHERE RegistroID = %1 ORDER BY Nome")
                           .arg(nova, 0, 'f', 0)));
    QStringList lidas;
    while (q.next())
        lidas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                     .join('|');
    EXPECT_EQ(lidas, (QStringList{S("a.png|blob||99"), S("b.png|blob|00FF00|99")}));
    EXPECT_EQ(temporaria.entryList({S("~im*")}, QDir::Files), antes);
    // Read alone, the bytes of the second are those stored; a picture
    // that is not there is told as such.
    auto imagens = Banco()->CriarArmazenadorImagem();
    ASSERT_TRUE(q.exec(S("SELECT ImagemID FROM Imagem WHERE RegistroID = %1 AND Nome = 'b.png'").arg(nova, 0, 'f', 0)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(imagens->LerBits(q.value(0).toDouble()), QByteArray::fromHex("00FF00"));
    EXPECT_THROW(imagens->LerBits(-5), TExcecao);
}

// Stop asked while a file's records go in undoes that file, the files after
// it are named as not imported and never opened, and the run is not whole;
// asked once the last file is committed, it stops nothing and the run is
// whole. Either way the memo tells each file's lot.
TEST_F(Importacao, StopUndoesTheFileItCameInAndNamesTheOthersUnopened)
{
    const QString a = ArquivoPadrao(S("a.db"));
    const QString b = ArquivoPadrao(S("b.db"));
    const QString c = ArquivoPadrao(S("c.db"));
    struct Caso {
        const char *nome;
        QString parada;  // the memo line at which the stop is asked
        int cotas;       // stage records stored (2 a file)
        bool concluido;
    };
    const QList<Caso> casos = {
        {"no primeiro tipo de a", S("Importanto registros de Bacia..."), 0, false},
        {"no começo de b", S("Iniciando a importação do arquivo ") + b, 2, false},
        {"depois de c", c + S(" importado."), 6, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.exec(S("DELETE FROM Cotas WHERE Importado = 1")));
        TAcompanhamentoGravado relator;
        relator.PararNaLinha(caso.parada);
        TImportarThread importar;
        importar.Arquivos = {a, b, c};
        importar.ImportarArquivos(relator);
        const QStringList linhas = relator.Linhas();
        const QString memo = linhas.join('\n');
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")), caso.cotas) << memo.toStdString();
        EXPECT_EQ(relator.Concluido(), caso.concluido);
        if (caso.concluido) {
            EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << memo.toStdString();
            for (const QString &arquivo : {a, b, c})
                EXPECT_TRUE(linhas.contains(arquivo + S(" importado."))) << memo.toStdString();
            continue;
        }
        // Stopped in a (its first kind) or in b (its version read): the
        // stopped file undone, no count of its kinds, the rest unopened.
        const QString parado = caso.cotas == 0 ? a : b;
        const int inicio = linhas.indexOf(S("Iniciando a importação do arquivo ") + parado + S("..."));
        ASSERT_GE(inicio, 0) << memo.toStdString();
        QStringList esperadas = {S("Iniciando a importação do arquivo ") + parado + S("..."),
                                 S("Importando dados da versão 1.4.0")};
        if (caso.cotas == 0)
            esperadas << S("Importanto registros de Bacia...");
        esperadas << TAcompanhamento::LinhaErro(LinhaImportacaoDesfeita(parado, S("Operação interrompida pelo usuário.")));
        for (const QString &outro : caso.cotas == 0 ? QStringList{b, c} : QStringList{c})
            esperadas << LinhaArquivoNaoImportado(outro);
        EXPECT_EQ(linhas.mid(inicio), esperadas) << memo.toStdString();
        EXPECT_EQ(linhas.filter(QRegularExpression(S("db importado\\.$"))),
                  caso.cotas == 0 ? QStringList{} : QStringList{a + S(" importado.")});
    }
}

struct CasoIlegivel {
    const char *nome;
    QByteArray conteudo;  // empty: a missing file (or the folder)
    const char *motivo;   // expected in the ERRO line
    bool pasta = false;   // a folder of that name
};

class ImportacaoIlegivel : public Importacao, public ::testing::WithParamInterface<CasoIlegivel> {};

TEST_P(ImportacaoIlegivel, SecondOfThreeFilesEndsTheRunAfterTheFirst)
{
    const QString a = ArquivoPadrao(S("a.db"));
    const QString c = ArquivoPadrao(S("c.db"));
    const QString b = Pasta(S(GetParam().nome));
    if (GetParam().pasta) {
        ASSERT_TRUE(QDir().mkpath(b));
    }
    if (!GetParam().conteudo.isEmpty()) {
        QFile f(b);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().conteudo);
    }
    const QDateTime antesC = QFileInfo(c).lastModified();
    const QByteArray bytesC = [&] { QFile f(c); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const QStringList linhas = Importar({a, b, c});
    ASSERT_GE(linhas.size(), 3);
    EXPECT_TRUE(linhas.contains(a + S(" importado.")));
    EXPECT_EQ(linhas.at(linhas.size() - 2), S("Iniciando a importação do arquivo ") + b + S("..."));
    EXPECT_TRUE(linhas.last().startsWith(S("ERRO: não foi possível abrir o arquivo de intercâmbio ") + b + S(": ")))
        << linhas.last().toStdString();
    EXPECT_TRUE(linhas.last().contains(S(GetParam().motivo))) << linhas.last().toStdString();
    EXPECT_TRUE(linhas.last().endsWith(S(".")));
    // Said in Portuguese, not in the words of Qt or the database.
    EXPECT_FALSE(linhas.last().contains(QRegularExpression(S("No such|Unable|not a database|malformed|Permission|"
                                                             "Error opening"))))
        << linhas.last().toStdString();
    EXPECT_FALSE(linhas.join('\n').contains(c));
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")).toInt(), 2);
    EXPECT_EQ(QFileInfo(c).lastModified(), antesC);
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytesC);
}

QByteArray Access()
{
    QByteArray b(512, '\0');
    b[1] = 1;
    b.replace(4, 15, "Standard Jet DB");
    return b;
}

INSTANTIATE_TEST_SUITE_P(Casos, ImportacaoIlegivel,
                         ::testing::Values(CasoIlegivel{"faltando.db", {}, "o arquivo não existe"},
                                           CasoIlegivel{"texto.db", QByteArray("isto não é um banco\n"),
                                                        "não é um banco de dados"},
                                           CasoIlegivel{"legado.mdb", Access(), "Access"},
                                           CasoIlegivel{"truncado.db", QByteArray("SQLite format 3\0\x10", 18),
                                                        ""},
                                           CasoIlegivel{"pasta.db", {}, "é uma pasta", true}),
                         [](const auto &info) { return "caso" + std::to_string(info.index); });

// A file of another schema (no table Versao) ends the run with the open line.
TEST_F(Importacao, FileWithoutVersionTableEndsTheRunWithTheOpenLine)
{
    const QString a = ArquivoPadrao(S("a.db"));
    const QString b = Pasta(S("outro.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("outro"));
        db.setDatabaseName(b);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(S("CREATE TABLE Cotas (x INTEGER)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(S("outro"));
    const QStringList linhas = Importar({b, a});
    ASSERT_EQ(linhas.size(), 2) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.last().startsWith(S("ERRO: não foi possível abrir o arquivo de intercâmbio ") + b + S(": ")));
    EXPECT_TRUE(linhas.last().endsWith(S(".")));
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")).toInt(), 0);
}

// Only a table named Versao, in any case, makes a file an interchange file: a
// view of that name is refused as a file without it.
struct CasoTabelaVersao {
    const char *esquema;  // statements separated by ';'
    const char *linhaVersao;  // null: refused
};

class ImportacaoTabelaVersao : public Importacao, public ::testing::WithParamInterface<CasoTabelaVersao> {};

TEST_P(ImportacaoTabelaVersao, OnlyATableNamedVersaoInAnyCaseIsRead)
{
    const CasoTabelaVersao c = GetParam();
    const QString b = Pasta(S("outro.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("outro"));
        db.setDatabaseName(b);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &comando : S(c.esquema).split(QLatin1Char(';')))
            ASSERT_TRUE(q.exec(comando)) << comando.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(S("outro"));
    const QStringList linhas = Importar({b});
    ASSERT_GE(linhas.size(), 2) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.first(), S("Iniciando a importação do arquivo ") + b + S("..."));
    if (!c.linhaVersao) {
        EXPECT_EQ(linhas, (QStringList{linhas.first(), S("ERRO: não foi possível abrir o arquivo de intercâmbio ") + b
                                                           + S(": o arquivo não é um arquivo de intercâmbio do Tarvo: "
                                                               "não tem a tabela Versao.")}));
    } else {
        EXPECT_EQ(linhas.at(1), S(c.linhaVersao)) << linhas.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImportacaoTabelaVersao,
    ::testing::Values(CasoTabelaVersao{"CREATE TABLE Cotas (x INTEGER)", nullptr},
                      CasoTabelaVersao{"CREATE TABLE Outra (Versao TEXT);CREATE VIEW Versao AS SELECT Versao FROM Outra;"
                                       "INSERT INTO Outra VALUES ('1.4.0.000')",
                                       nullptr},
                      CasoTabelaVersao{"CREATE TABLE versao (Versao TEXT);INSERT INTO versao VALUES ('1.4.0.000')",
                                       "Importando dados da versão 1.4.0"},
                      CasoTabelaVersao{"CREATE TABLE VERSAO (Versao TEXT)", "Importando dados da versão "}));

TEST_F(Importacao, AReaderCannotStoreIntoTheCurrentDatabaseButMayIntoTheFile)
{
    const QString arquivo = ArquivoPadrao();
    VerificadorGuardado leitor(SoLeitor);
    const QStringList recusada = Importar({arquivo});
    EXPECT_EQ(recusada, QStringList{S("ERRO: O usuário não tem permissão para esta operação.")});
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")).toInt(), 0);

    TImportarThread local;
    local.GravarLocal = true;
    const QStringList linhas = Importar(local, {arquivo});
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
    EXPECT_FALSE(linhas.join('\n').contains(S("ERRO")));
    EXPECT_EQ(Valor(Arquivo(arquivo), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")).toInt(), 2);
}

// A picture that the current database refuses leaves neither the station nor
// its pictures, and the station is not counted; the next kinds go on.
TEST_F(Importacao, StationAndPicturesAreStoredAllOrNothing)
{
    const QString arquivo = ArquivoPadrao();
    Executar(*Banco(), S("CREATE TRIGGER recusa_segunda BEFORE INSERT ON Imagem "
                         "WHEN (SELECT COUNT(*) FROM Imagem) >= 3 BEGIN SELECT RAISE(ABORT, 'imagem recusada'); END"));
    const QStringList linhas = Importar({arquivo});
    const QStringList erros = linhas.filter(S("ERRO: "));
    ASSERT_EQ(erros.size(), 1) << linhas.join('\n').toStdString();
    EXPECT_TRUE(erros.first().startsWith(S("ERRO: não foi possível gravar registro de Estação no banco de dados: ")));
    EXPECT_TRUE(erros.first().contains(S("imagem recusada")));
    EXPECT_TRUE(linhas.contains(S("0 registros de Estação importados.")));
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados.")));
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Estacao WHERE Importado = 1")).toInt(), 0);
    EXPECT_EQ(Contar(*Banco(), S("Imagem")), 2);
    EXPECT_FALSE(Banco()->EmTransacao());
}

// The open database is refused as the source of an import and as the target
// of an export, whatever path names it: nothing is copied into it, and a
// replacing export does not delete it.
TEST_F(Importacao, TheOpenDatabaseIsRefusedAsSourceAndAsTarget)
{
    const double estacao = GravarEstacaoComInventario();
    const TVetorPersistenteID cotas = {GravarCotas(1), GravarCotas(2)};
    const QString principal = Pasta(S("principal.db"));
    ASSERT_TRUE(QDir(Pasta(QString())).mkdir(S("sub")));
    const QString simbolico = Pasta(S("atalho.db"));
    ASSERT_TRUE(QFile::link(principal, simbolico));
    const QString fisico = Pasta(S("sub/outro-nome.db"));
    ASSERT_EQ(::link(QFile::encodeName(principal).constData(), QFile::encodeName(fisico).constData()), 0);
    const QStringList caminhos = {principal, Pasta(S("sub/../principal.db")), Pasta(S("./principal.db")), simbolico,
                                  fisico};
    const int antes = Contar(*Banco(), S("Cotas"));
    const int estacoes = Contar(*Banco(), S("Estacao"));
    for (const QString &caminho : caminhos) {
        SCOPED_TRACE(caminho.toStdString());
        const QStringList importadas = Importar({caminho});
        EXPECT_TRUE(importadas.contains(S("ERRO: o arquivo ") + caminho
                                        + S(" é o banco de dados aberto e não pode ser importado nele mesmo.")))
            << importadas.join('\n').toStdString();
        EXPECT_TRUE(importadas.filter(S("importados.")).isEmpty());
        for (bool substituir : {false, true}) {
            TAcompanhamentoGravado relator;
            TExportarThread exportar(caminho, cotas, tregCotas, false, substituir);
            exportar.ExportarRegistros(relator);
            EXPECT_TRUE(relator.Linhas().contains(S("ERRO: o arquivo de intercâmbio não pode ser o banco de dados aberto.")))
                << relator.Linhas().join('\n').toStdString();
        }
        EXPECT_EQ(Contar(*Banco(), S("Cotas")), antes);
        EXPECT_EQ(Contar(*Banco(), S("Estacao")), estacoes);
        EXPECT_TRUE(QFileInfo::exists(principal));
    }
    // Another file in the same folder is still a file to import and export.
    const QString outro = Pasta(S("sub/Inter.db"));
    Exportar(outro, {estacao}, tregEstacao);
    Exportar(outro, cotas, tregCotas);
    EXPECT_TRUE(Importar({outro}).contains(S("2 registros de Cotas importados.")));
}

// An interchange file is only read: opened read-only, in the journal mode it
// has, so a file without write permission (read-only media) imports and the
// file is byte for byte as it was.
TEST_F(Importacao, AReadOnlySourceImportsAndIsLeftAsItWas)
{
    const QString arquivo = ArquivoPadrao();
    {
        // A file of another program keeps a rollback journal.
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("modo"));
        db.setDatabaseName(arquivo);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(S("PRAGMA journal_mode=DELETE")));
        ASSERT_TRUE(q.next());
        ASSERT_EQ(q.value(0).toString(), S("delete"));
    }
    QSqlDatabase::removeDatabase(S("modo"));
    auto soma = [&] {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray antes = soma();
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QStringList linhas = Importar({arquivo});
    EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")).toInt(), 2);
    EXPECT_EQ(soma(), antes);
    EXPECT_FALSE(QFileInfo::exists(arquivo + S("-wal")));
    EXPECT_FALSE(QFileInfo::exists(arquivo + S("-journal")));
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Texts of the file that are not UTF-8 (a byte of Windows-1252, a surrogate
// written in CESU-8) are read with U+FFFD, and an AVISO line names the table,
// the record and the column of each; valid texts give none.
TEST_F(Importacao, TextsThatAreNotUtf8AreToldByTableRecordAndColumn)
{
    const QString arquivo = ArquivoPadrao();
    TDBanco &arq = Arquivo(arquivo);
    const QString id = QString::number(Valor(arq, S("SELECT RegistroID FROM Estacao")).toDouble(), 'f', 0);
    Executar(arq, S("UPDATE Estacao SET Nome = CAST(X'5269E36F' AS TEXT), Historico = CAST(X'61EDA08062' AS TEXT)"));
    m_arquivos.clear();
    const QStringList linhas = Importar({arquivo});
    const QStringList avisos = linhas.filter(S("AVISO"));
    ASSERT_EQ(avisos.size(), 2) << linhas.join('\n').toStdString();
    for (const char *coluna : {"Nome", "Historico"}) {
        SCOPED_TRACE(coluna);
        const QString esperado = S("AVISO: o campo %1 do registro %2 da tabela Estacao do arquivo de intercâmbio tem "
                                   "bytes que não são UTF-8 válido; foram lidos como \"\uFFFD\".")
                                     .arg(S(coluna), id);
        EXPECT_EQ(avisos.filter(esperado, Qt::CaseInsensitive).size(), 1) << avisos.join('\n').toStdString();
    }
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados.")));
    EXPECT_EQ(Valor(*Banco(), S("SELECT Nome FROM Estacao WHERE Importado = 1")).toString(),
              S("Ri") + QChar(0xFFFD) + S("o"));
    // The file with its texts mended imports without a word.
    Executar(Arquivo(arquivo), S("UPDATE Estacao SET Nome = 'Rio', Historico = NULL"));
    m_arquivos.clear();
    EXPECT_TRUE(Importar({arquivo}).filter(S("AVISO")).isEmpty());
}

TEST_F(Importacao, RecognisesFilesByContentNotByName)
{
    const QString arquivo = ArquivoPadrao();
    const QString semExtensao = Pasta(S("intercambio"));
    ASSERT_TRUE(QFile::copy(arquivo, semExtensao));
    EXPECT_EQ(FormatoArquivoIntercambio(semExtensao), TFormatoIntercambio::SQLite);
    const QString mdb = Pasta(S("x.mdb"));
    {
        QFile f(mdb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Access());
    }
    EXPECT_EQ(FormatoArquivoIntercambio(mdb), TFormatoIntercambio::Access);
    EXPECT_EQ(FormatoArquivoIntercambio(Pasta(S("nada"))), TFormatoIntercambio::Ilegivel);
    const QStringList linhas = Importar({semExtensao});
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
}

} // namespace

namespace {

// Shrinks an interchange file: its empty tables go (but Versao, Identificadores
// and the catalogues the search views join), with the views that read them,
// and the file is rewritten in small pages.
void Encolher(const QString &caminho)
{
    const QString nome = S("encolher");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), nome);
        db.setDatabaseName(caminho);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        const QStringList manter = {S("Versao"), S("Identificadores"), S("Bacia"), S("SubBacia"), S("Rio"),
                                    S("Estado"), S("Municipio"), S("Entidade"), S("Estacao")};
        ASSERT_TRUE(q.exec(S("SELECT name FROM sqlite_master WHERE type = 'table'")));
        QStringList tabelas;
        while (q.next())
            tabelas << q.value(0).toString();
        for (const QString &t : tabelas) {
            SCOPED_TRACE(testing::Message() << "caso " << (&t - &*std::begin(tabelas)));
            if (manter.contains(t, Qt::CaseInsensitive))
                continue;
            ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM \"%1\"").arg(t)) && q.next());
            if (q.value(0).toInt() == 0) {
                ASSERT_TRUE(q.exec(S("DROP TABLE \"%1\"").arg(t)));
            }
        }
        // Views over dropped tables, until none is left.
        for (bool mudou = true; mudou;) {
            mudou = false;
            ASSERT_TRUE(q.exec(S("SELECT name FROM sqlite_master WHERE type = 'view'")));
            QStringList visoes;
            while (q.next())
                visoes << q.value(0).toString();
            for (const QString &v : visoes) {
                if (!q.exec(S("SELECT * FROM \"%1\" LIMIT 0").arg(v))) {
                    ASSERT_TRUE(q.exec(S("DROP VIEW \"%1\"").arg(v)));
                    mudou = true;
                }
            }
        }
        ASSERT_TRUE(q.exec(S("PRAGMA journal_mode = DELETE")));
        ASSERT_TRUE(q.exec(S("PRAGMA page_size = 512")));
        ASSERT_TRUE(q.exec(S("VACUUM")));
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// Files that lack the tables of most kinds: each missing kind gets its listing
// failure and a count of 0, and the kinds present are imported. These small
// files are the fuzzer's raw seeds (written where TARVO_SEMENTES_INTERCAMBIO
// names a folder; tests/fuzz/sementes_intercambio.py describes them for its
// other route).
TEST_F(Importacao, KindsMissingFromTheFileGetTheListingFailureAndTheOthersFollow)
{
    const QString completo = ArquivoPadrao();
    TBVazoes24 vazoes;
    vazoes.EstacaoCodigo = 100;
    vazoes.Data = QDateParaData(QDate(2021, 1, 1));
    vazoes.SetVazao(1, 2.5);
    Gravar(vazoes);
    const QString horario = Pasta(S("horario.db"));
    Exportar(horario, {vazoes.RegistroID}, tregVazoes24);
    Executar(*Banco(), S("DELETE FROM Vazoes24"));
    Encolher(completo);
    Encolher(horario);
    EXPECT_LT(QFileInfo(completo).size(), 200 * 1024);

    const QStringList linhas = Importar({completo, horario});
    EXPECT_TRUE(linhas.contains(S("1 registro de Estação importado."))) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados.")));
    EXPECT_TRUE(linhas.contains(S("1 registro de Vazões Horárias importado.")));
    const int iVazoes = linhas.indexOf(S("Importanto registros de Vazões...")) + 1;
    ASSERT_GT(iVazoes, 0);
    EXPECT_TRUE(linhas.at(iVazoes).startsWith(
        S("ERRO: não foi possível ler registros de Vazões do arquivo de intercâmbio: ")))
        << linhas.at(iVazoes).toStdString();
    EXPECT_EQ(linhas.at(iVazoes + 1), S("0 registros de Vazões importados."));
    EXPECT_EQ(linhas.last(), horario + S(" importado."));
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Vazoes24 WHERE Importado = 1")).toInt(), 1);

    const QString sementes = qEnvironmentVariable("TARVO_SEMENTES_INTERCAMBIO");
    if (!sementes.isEmpty()) {
        // The fuzzer's raw route: a zero byte, then the file.
        for (const auto &[arquivo, semente] : {std::pair{completo, S("raw_estacao_cotas.bin")},
                                               std::pair{horario, S("raw_vazoes24.bin")}}) {
            QFile origem(arquivo);
            QFile destino(sementes + QLatin1Char('/') + semente);
            ASSERT_TRUE(origem.open(QIODevice::ReadOnly) && destino.open(QIODevice::WriteOnly));
            destino.write(QByteArray(1, '\0') + origem.readAll());
        }
    }
}

// The listing of a kind, as the import builds it.
TSqlParametros Listagem(TTipoRegistro tipo)
{
    TBItemConsulta item;
    item.DadoID = DADO_REGISTRO_ID;
    item.Mostrar = true;
    return Banco()->CriarArmazenador(tipo)->MontarPesquisaParametros({item});
}

// A kind whose search source the file lacks is told in every file with the
// failure its listing raises on that file, word for word; the listing itself
// runs at most once however many files lack the same source.
TEST_F(Importacao, AKindEveryFileLacksIsToldAsItsListingFailsAndListedAtMostOnce)
{
    const QString arquivo = ArquivoPadrao();
    Encolher(arquivo);
    const TSqlParametros listagem = Listagem(tregVazoes);
    QString direta;
    try {
        Arquivo(arquivo).Driver()->ListarIdentificadores(listagem);
    } catch (const TExcecao &e) {
        direta = e.Mensagem();
    }
    m_arquivos.clear();
    ASSERT_FALSE(direta.isEmpty());
    // The failure word for word, as a memo line says the database's words
    // ("no such table: ..." in Portuguese).
    // One sentence: the cause after a colon, with its first letter small.
    QString causa = TraduzirMensagemSQLite(direta);
    causa[0] = causa[0].toLower();
    const QString esperada = S("ERRO: não foi possível ler registros de Vazões do arquivo de intercâmbio: ") + causa + S(".");
    EXPECT_FALSE(esperada.contains(S("no such table"))) << esperada.toStdString();
    QStringList linhas;
    int listagens = 0;
    {
        TComandosVerificadosGravados gravados;
        linhas = Importar({arquivo, arquivo, arquivo});
        for (const TComandoVerificado &v : gravados.Comandos())
            listagens += v.Sql == listagem.Texto;
    }
    EXPECT_EQ(linhas.count(esperada), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.count(S("0 registros de Vazões importados.")), 3);
    EXPECT_EQ(linhas.count(S("2 registros de Cotas importados.")), 3);
    EXPECT_LE(listagens, 1);
}

// The file's tables and views are found as SQLite finds them, whatever the
// case of their letters: a search source named in capitals is the kind's,
// also after a file that lacked it.
TEST_F(Importacao, ASearchSourceNamedInCapitalsIsFoundAfterAFileThatLackedIt)
{
    const QString arquivo = ArquivoPadrao();
    Encolher(arquivo);
    const QString semCotas = Pasta(S("sem_cotas.db"));
    ASSERT_TRUE(QFile::copy(arquivo, semCotas));
    Executar(Arquivo(semCotas), S("DROP VIEW Estacao_Cotas"));
    {
        TDBanco &c = Arquivo(arquivo);
        QString sql = Valor(c, S("SELECT sql FROM sqlite_master WHERE name = 'Estacao_Cotas'")).toString();
        const qsizetype nome = sql.indexOf(S("Estacao_Cotas"));
        ASSERT_GE(nome, 0);
        sql.replace(nome, 13, S("ESTACAO_COTAS"));
        Executar(c, S("DROP VIEW Estacao_Cotas"));
        Executar(c, sql);
    }
    m_arquivos.clear();
    const QStringList linhas = Importar({semCotas, arquivo});
    const int iCotas = linhas.indexOf(S("Importanto registros de Cotas...")) + 1;
    ASSERT_GT(iCotas, 0) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.at(iCotas).startsWith(S("ERRO: não foi possível ler registros de Cotas do arquivo de intercâmbio: ")))
        << linhas.at(iCotas).toStdString();
    EXPECT_EQ(linhas.count(S("0 registros de Cotas importados.")), 1) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.count(S("2 registros de Cotas importados.")), 1);
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = ?"), {AREA_IMPORTADO}), 2);
}

// Which tables' statistics the current database's driver calls out of date:
// those with rows and none (never analysed), and those grown by a tenth or
// more over the rows their statistics count (a table's own row, or an
// index's), whatever the case of the name given; never an empty one; in the
// order named.
TEST_F(Importacao, StatisticsAreOutOfDateWithoutAnyOrOnceTheTableGrewByATenth)
{
    struct Caso {
        const char *tabela;
        bool indice;
        int analisadas;  // rows when analysed (0: never analysed)
        int agora;
        bool vencida;
    };
    const Caso casos[] = {
        {"Vazia", false, 0, 0, false},         {"Nunca", false, 0, 3, true},
        {"Pouco", false, 20, 21, false},      {"Decimo", false, 20, 22, true},
        {"Menor", false, 20, 5, false},        {"ComIndice", true, 20, 21, false},
        {"ComIndiceDecimo", true, 20, 22, true}, {"Esvaziada", true, 20, 0, false},
    };
    for (const Caso &c : casos) {
        Executar(*Banco(), S("CREATE TABLE %1 (x, y)").arg(S(c.tabela)));
        if (c.indice)
            Executar(*Banco(), S("CREATE INDEX IDX_%1 ON %1 (y)").arg(S(c.tabela)));
        for (int i = 0; i < c.analisadas; ++i)
            Executar(*Banco(), S("INSERT INTO %1 VALUES (%2, %3)").arg(S(c.tabela)).arg(i).arg(i % 3));
    }
    Executar(*Banco(), S("ANALYZE main"));
    QStringList nomes;
    QStringList esperadas;
    for (const Caso &c : casos) {
        Executar(*Banco(), S("DELETE FROM %1").arg(S(c.tabela)));
        for (int i = 0; i < c.agora; ++i)
            Executar(*Banco(), S("INSERT INTO %1 VALUES (%2, %3)").arg(S(c.tabela)).arg(i).arg(i % 3));
        // Named in lower case: sqlite_stat1 keeps the name as it was written.
        nomes << S(c.tabela).toLower();
        if (c.vencida)
            esperadas << S(c.tabela).toLower();
    }
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas(nomes), esperadas);
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas({}), QStringList());
    // Statistics that count more rows than ANALYZE samples are taken again
    // without counting the table, whatever it holds now; up to that many
    // rows the table is counted.
    Executar(*Banco(), S("UPDATE sqlite_stat1 SET stat = '100001' WHERE tbl = 'Pouco'"));
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas({S("pouco")}), QStringList{S("pouco")});
    Executar(*Banco(), S("UPDATE sqlite_stat1 SET stat = '100000' WHERE tbl = 'Pouco'"));
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas({S("pouco")}), QStringList());
    // A first number that is not one counts no row: the table is counted
    // from none. Another table's rows never count for it, whatever part of
    // the name they share ("ComIndice" and "ComIndiceDecimo").
    Executar(*Banco(), S("UPDATE sqlite_stat1 SET stat = 'x 100000' WHERE tbl = 'Pouco'"));
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas({S("pouco")}), QStringList{S("pouco")});
    Executar(*Banco(), S("UPDATE sqlite_stat1 SET stat = '100001' WHERE tbl = 'ComIndiceDecimo'"));
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas({S("comindice")}), QStringList());
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas({S("COMINDICEDECIMO")}), QStringList{S("COMINDICEDECIMO")});
    // Without the statistics table every table holding a row is out of
    // date; made again, it is read again.
    Executar(*Banco(), S("DROP TABLE sqlite_stat1"));
    QStringList comLinhas;
    for (const Caso &c : casos)
        if (c.agora > 0)
            comLinhas << S(c.tabela).toLower();
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas(nomes), comLinhas);
    Executar(*Banco(), S("ANALYZE main"));
    EXPECT_EQ(Banco()->Driver()->EstatisticasVencidas(nomes), QStringList());
}

// The search for texts that are not UTF-8 finds the record's identifier
// column whatever the case of its name, tells the columns by their names
// (not ASCII ones included), and reads nothing of a table without one.
TEST_F(Importacao, TextsThatAreNotUtf8AreFoundByTheIdentifierColumnInAnyCase)
{
    Executar(*Banco(), S("CREATE TABLE Minusculas (registroid, \"Descrição\", Outro)"));
    Executar(*Banco(), S("INSERT INTO Minusculas VALUES (7, CAST(X'61EDA08062' AS TEXT), 'ok'), (8, 'bom', 'ok')"));
    const QList<TTextoNaoUtf8> achados = TextosNaoUtf8(*Banco(), S("Minusculas"));
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados.at(0).RegistroID, 7);
    EXPECT_EQ(achados.at(0).Coluna, S("Descrição"));
    Executar(*Banco(), S("CREATE TABLE SemIdentificador (Registro, Texto)"));
    Executar(*Banco(), S("INSERT INTO SemIdentificador VALUES (1, CAST(X'61EDA08062' AS TEXT))"));
    EXPECT_TRUE(TextosNaoUtf8(*Banco(), S("SemIdentificador")).isEmpty());
}

// The identifier column is told by its whole name as Qt folds its letters:
// ASCII names in any case, and a name with other letters too (the long s
// folds to "s", an accented I to an accented i); a name that only begins or
// ends as it does is none.
TEST_F(Importacao, TheIdentifierColumnIsToldByItsWholeNameAsQtFoldsItsLetters)
{
    struct Caso {
        const char *coluna;
        bool identificador;
    };
    const Caso casos[] = {
        {"REGISTROID", true},   {"registroId", true},   {"Regiſtroid", true},  {"RegistroI", false},
        {"RegistroIDs", false}, {"RegistroÍD", false}, {"xRegistroID", false}, {"Registro_ID", false},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        const QString tabela = S("Nomes%1").arg(++n);
        Executar(*Banco(), S("CREATE TABLE %1 (\"%2\", Texto)").arg(tabela, S(c.coluna)));
        Executar(*Banco(), S("INSERT INTO %1 VALUES (5, CAST(X'61EDA08062' AS TEXT))").arg(tabela));
        const QList<TTextoNaoUtf8> achados = TextosNaoUtf8(*Banco(), tabela);
        if (!c.identificador) {
            EXPECT_TRUE(achados.isEmpty());
            continue;
        }
        ASSERT_EQ(achados.size(), 1);
        EXPECT_EQ(achados.at(0).RegistroID, 5);
        EXPECT_EQ(achados.at(0).Coluna, S("Texto"));
    }
}

// SQLITE_TRACE_STMT: the statements that read a page cache's size and
// those that set it.
static int ContarCacheImportacao(unsigned, void *contadores, void *, void *texto)
{
    const char *sql = static_cast<const char *>(texto);
    if (std::strstr(sql, "cache_size="))
        ++static_cast<int *>(contadores)[1];
    else if (std::strstr(sql, "cache_size"))
        ++static_cast<int *>(contadores)[0];
    return 0;
}

// A run's page cache is put back on the connection itself after every
// file; its size is asked of SQLite once for the connection, not per file.
TEST_F(Importacao, ThePageCacheOfEachFileIsPutBackAndItsSizeAskedOnce)
{
    const QString arquivo = ArquivoPadrao();
    const auto tamanho = [this] { return Valor(*Banco(), S("PRAGMA main.cache_size")).toInt(); };
    const int antes = tamanho();
    int contadores[2] = {0, 0};
    sqlite3_trace_v2(HandleSQLite(*Banco()), SQLITE_TRACE_STMT, &ContarCacheImportacao, contadores);
    TImportarThread importar;
    importar.Opcoes.CacheTrabalho = 4321;
    const QStringList linhas = Importar(importar, {arquivo, arquivo});
    sqlite3_trace_v2(HandleSQLite(*Banco()), 0, nullptr, nullptr);
    EXPECT_EQ(linhas.filter(S("2 registros de Cotas importados.")).size(), 2) << linhas.join('\n').toStdString();
    EXPECT_EQ(tamanho(), antes);
    EXPECT_LE(contadores[0], 1);
    EXPECT_EQ(contadores[1], 4);
}

// After an import, a table's statistics are taken again only when they no
// longer tell its size: two records into a table the statistics count a
// thousand rows in leave them as they were; into one they count three rows
// in, they are taken again (with the rows the table now has).
TEST_F(Importacao, AfterAnImportOnlyTheStatisticsOfTablesThatOutgrewThemAreTakenAgain)
{
    const QString arquivo = ArquivoPadrao();
    Importar({arquivo});
    const auto statCotas = [this] {
        return Valor(*Banco(), S("SELECT group_concat(stat, '|') FROM (SELECT stat FROM sqlite_stat1 WHERE tbl = "
                                 "'Cotas' ORDER BY idx)")).toString();
    };
    const auto primeiros = [&] {
        QSet<int> n;
        for (const QString &stat : statCotas().split(QLatin1Char('|')))
            n.insert(stat.section(QLatin1Char(' '), 0, 0).toInt());
        return n;
    };
    const int linhas = Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas")).toInt();
    ASSERT_EQ(primeiros(), QSet<int>{linhas}) << statCotas().toStdString();

    Executar(*Banco(), S("UPDATE sqlite_stat1 SET stat = '1000' || substr(stat, instr(stat || ' ', ' ')) WHERE tbl = 'Cotas'"));
    const QString mil = statCotas();
    const QStringList linhas2 = Importar({arquivo});
    ASSERT_TRUE(linhas2.contains(S("2 registros de Cotas importados."))) << linhas2.join('\n').toStdString();
    EXPECT_EQ(statCotas(), mil);

    Executar(*Banco(), S("UPDATE sqlite_stat1 SET stat = '3' || substr(stat, instr(stat || ' ', ' ')) WHERE tbl = 'Cotas'"));
    Importar({arquivo});
    EXPECT_EQ(primeiros(), QSet<int>{Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas")).toInt()}) << statCotas().toStdString();
}

// A kind whose table the file holds empty is not listed (its search, over a
// view, is the costliest statement of a kind): its memo lines stay those of
// a listing that found nothing. A kind with records is listed.
TEST_F(Importacao, AKindWhoseTableTheFileHoldsEmptyIsNotListed)
{
    const QString arquivo = ArquivoPadrao();
    const TSqlParametros vazoes = Listagem(tregVazoes);
    const TSqlParametros cotas = Listagem(tregCotas);
    ASSERT_EQ(Valor(Arquivo(arquivo), S("SELECT COUNT(*) FROM Vazoes")).toInt(), 0);
    m_arquivos.clear();
    QStringList linhas;
    int listagensVazoes = 0;
    int listagensCotas = 0;
    {
        TComandosVerificadosGravados gravados;
        linhas = Importar({arquivo});
        for (const TComandoVerificado &v : gravados.Comandos()) {
            listagensVazoes += v.Sql == vazoes.Texto;
            listagensCotas += v.Sql == cotas.Texto;
        }
    }
    EXPECT_EQ(listagensVazoes, 0);
    EXPECT_EQ(listagensCotas, 1);
    const int iVazoes = linhas.indexOf(S("Importanto registros de Vazões...")) + 1;
    ASSERT_GT(iVazoes, 0) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.at(iVazoes), S("0 registros de Vazões importados."));
    EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << linhas.join('\n').toStdString();
}

// A station is searched for its pictures in the file only when the file's
// pictures' table holds a row; a table that lacks a column the search names
// still fails the search, and the station that cannot be read undoes the file.
TEST_F(Importacao, AStationIsSearchedForPicturesOnlyWhenTheFilesTableHoldsAny)
{
    struct TCaso {
        const char *Nome;
        QStringList Preparo;
        bool Gravada;
        int Buscas;
        int Imagens;
    };
    const TCaso casos[] = {
        {"with pictures", {}, true, 1, 2},
        {"empty", {S("DELETE FROM Imagem")}, true, 0, 0},
        {"empty, without RegistroID",
         {S("DROP TABLE Imagem"), S("CREATE TABLE Imagem (ImagemID INTEGER PRIMARY KEY, Nome TEXT)")}, false, 0, 0},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        const QString arquivo = ArquivoPadrao(S("%1.db").arg(QString::fromLatin1(caso.Nome).replace(' ', '_')));
        TBItemConsulta itemImagem;
        itemImagem.DadoID = DADO_IMAGEM_ID;
        itemImagem.Mostrar = true;
        TBItemConsulta itemRegistro;
        itemRegistro.DadoID = DADO_IMAGEM_REGISTRO_ID;
        itemRegistro.Igual = S("1");
        const QString busca =
            Arquivo(arquivo).CriarArmazenadorImagem()->MontarPesquisaParametros({itemImagem, itemRegistro}).Texto;
        for (const QString &sql : caso.Preparo)
            Executar(Arquivo(arquivo), sql);
        m_arquivos.clear();
        const int estacoesAntes = ContarPrincipal(S("SELECT COUNT(*) FROM Estacao WHERE Importado = 1"));
        const int imagensAntes = Contar(*Banco(), S("Imagem"));
        QStringList linhas;
        int buscas = 0;
        {
            TComandosVerificadosGravados gravados;
            linhas = Importar({arquivo});
            for (const TComandoVerificado &v : gravados.Comandos())
                buscas += v.Sql == busca;
        }
        const QString memo = linhas.join('\n');
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Estacao WHERE Importado = 1")) - estacoesAntes,
                  caso.Gravada ? 1 : 0)
            << memo.toStdString();
        EXPECT_EQ(Contar(*Banco(), S("Imagem")) - imagensAntes, caso.Imagens);
        if (caso.Gravada) {
            EXPECT_EQ(buscas, caso.Buscas);
            EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << memo.toStdString();
        } else {
            // A station that cannot be read undoes the file, naming it.
            const QStringList erros = linhas.filter(S("ERRO"));
            ASSERT_EQ(erros.size(), 1) << memo.toStdString();
            EXPECT_TRUE(erros.constFirst().startsWith(S("ERRO: a importação de ") + arquivo + S(" foi desfeita")))
                << erros.constFirst().toStdString();
            EXPECT_TRUE(erros.constFirst().contains(S("da tabela Estacao do arquivo de intercâmbio")))
                << erros.constFirst().toStdString();
            EXPECT_TRUE(erros.constFirst().contains(S("RegistroID"))) << erros.constFirst().toStdString();
        }
    }
}

// Through the caller's connection: the file is opened on it (read-only) and
// it stays open after the run; the next run of the same file reads through
// it as it is (the same driver), and sees what another connection changed
// in the file meanwhile; another file, or the connection opened writable,
// is opened anew.
TEST_F(Importacao, TheCallersConnectionIsOpenedOnTheFileKeptAndReadAgainAsItIs)
{
    const QString arquivo = ArquivoPadrao();
    const QString outro = ArquivoPadrao(S("Outro.db"));
    TDBanco conexao;
    const auto importar = [&](const QString &caminho) {
        TImportarThread importar;
        importar.Arquivos = {caminho};
        TAcompanhamentoGravado relator;
        importar.ImportarArquivos(relator, conexao);
        return relator.Linhas();
    };
    QStringList linhas = importar(arquivo);
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
    ASSERT_TRUE(conexao.Conectado());
    EXPECT_TRUE(conexao.SomenteLeitura);
    EXPECT_EQ(conexao.FonteDados, arquivo);
    const quint64 driver = conexao.Driver()->Numero();

    Executar(Arquivo(arquivo), S("DELETE FROM Cotas WHERE Data LIKE '2020-02%'"));
    m_arquivos.clear();
    linhas = importar(arquivo);
    EXPECT_TRUE(linhas.contains(S("1 registro de Cotas importado."))) << linhas.join('\n').toStdString();
    ASSERT_TRUE(conexao.Conectado());
    EXPECT_EQ(conexao.Driver()->Numero(), driver);
    // Its read transaction ended with the run.
    EXPECT_TRUE(sqlite3_get_autocommit(HandleSQLite(conexao)));

    linhas = importar(outro);
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
    EXPECT_EQ(conexao.FonteDados, outro);
    EXPECT_NE(conexao.Driver()->Numero(), driver);

    conexao.Desconectar();
    conexao.SomenteLeitura = false;
    conexao.Conectar();
    const quint64 gravavel = conexao.Driver()->Numero();
    linhas = importar(outro);
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
    EXPECT_TRUE(conexao.SomenteLeitura);
    EXPECT_NE(conexao.Driver()->Numero(), gravavel);
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = ?"), {AREA_IMPORTADO}), 7);
}

// SQLITE_TRACE_STMT: whether the connection was in a transaction when it
// began to read the file's version (-1 until it reads it), and how many times
// it asked the file's schema version.
struct TLeituraDaVersao {
    int EmTransacao = -1;
    int Esquemas = 0;
};
static int LeituraDaVersao(unsigned, void *leitura, void *comando, void *texto)
{
    auto *l = static_cast<TLeituraDaVersao *>(leitura);
    if (std::strcmp(static_cast<const char *>(texto), "SELECT Versao FROM Versao") == 0)
        l->EmTransacao = !sqlite3_get_autocommit(sqlite3_db_handle(static_cast<sqlite3_stmt *>(comando)));
    else if (std::strcmp(static_cast<const char *>(texto), "PRAGMA schema_version") == 0)
        ++l->Esquemas;
    return 0;
}

// A file only read is read in one transaction from its version on, through
// the caller's connection too, and that transaction ends with the run
// whatever the version said: the file imported as it is, through its working
// copy (an older version), or without a version. The file's schema version
// is asked once then: the file's objects it told hold for the records. A
// file the records go back into is never held in one (it is written), and
// its objects are looked up again for its records.
TEST_F(Importacao, AFileOnlyReadIsReadInOneTransactionFromItsVersionOn)
{
    struct TCaso {
        const char *Nome;
        const char *Versao;  // null: no version row
        bool GravarLocal;
        int EmTransacao;
        int Esquemas;
        const char *Linha;
    };
    // The records of an older version are read from its working copy, on a
    // connection of its own.
    const TCaso casos[] = {
        {"Atual.db", "", false, 1, 1, "2 registros de Cotas importados."},
        {"Anterior.db", "1.3.0.000", false, 1, 1, "Importando dados da versão 1.3.0"},
        {"SemVersao.db", nullptr, false, 1, 1, "Importando dados da versão "},
        {"Local.db", "", true, 0, 2, "Importando dados da versão 1.4.0"},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Nome);
        const QString arquivo = ArquivoPadrao(S(c.Nome));
        if (!c.Versao || *c.Versao)
            Carimbar(arquivo, c.Versao);
        TDBanco conexao;
        const auto importar = [&] {
            TImportarThread importar;
            importar.Arquivos = {arquivo};
            importar.GravarLocal = c.GravarLocal;
            TAcompanhamentoGravado relator;
            importar.ImportarArquivos(relator, conexao);
            return relator.Linhas();
        };
        importar();
        ASSERT_TRUE(conexao.Conectado());
        TLeituraDaVersao leitura;
        sqlite3_trace_v2(HandleSQLite(conexao), SQLITE_TRACE_STMT, &LeituraDaVersao, &leitura);
        const QStringList linhas = importar();
        ASSERT_TRUE(conexao.Conectado());
        sqlite3_trace_v2(HandleSQLite(conexao), 0, nullptr, nullptr);
        EXPECT_TRUE(linhas.contains(S(c.Linha))) << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << linhas.join('\n').toStdString();
        EXPECT_EQ(leitura.EmTransacao, c.EmTransacao);
        EXPECT_EQ(leitura.Esquemas, c.Esquemas);
        EXPECT_TRUE(sqlite3_get_autocommit(HandleSQLite(conexao)));
    }
}

// The tables and views of the file a caller's connection stays open on are
// read once when the caller keeps what the runs learn beside it: runs on
// connections of their own in between (other files) do not make the next
// run through it read them again; a change of the file's schema does, and a
// kind whose search source went is then told as such.
TEST_F(Importacao, TheKeptConnectionsFileObjectsOutliveOtherRunsUntilItsSchemaChanges)
{
    const QString arquivo = ArquivoPadrao();
    const QString outro = ArquivoPadrao(S("Outro.db"));
    const QString objetos = S("SELECT name, type FROM sqlite_master WHERE type IN (?, ?)");
    TDBanco conexao;
    TMemoriaIntercambio memoria;
    int leituras = -1;
    const auto importar = [&](const QString &caminho, bool pelaConexao) {
        TComandosVerificadosGravados gravados;
        TImportarThread importar;
        importar.Arquivos = {caminho};
        TAcompanhamentoGravado relator;
        if (pelaConexao)
            importar.ImportarArquivos(relator, conexao, &memoria);
        else
            importar.ImportarArquivos(relator);
        leituras = 0;
        for (const TComandoVerificado &v : gravados.Comandos())
            leituras += v.Sql == objetos;
        return relator.Linhas();
    };
    QStringList linhas = importar(arquivo, true);
    EXPECT_EQ(leituras, 1);
    importar(outro, false);
    EXPECT_EQ(leituras, 1);
    importar(outro, false);
    EXPECT_EQ(leituras, 1);
    linhas = importar(arquivo, true);
    EXPECT_EQ(leituras, 0);
    EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();

    Executar(Arquivo(arquivo), S("DROP VIEW Estacao_Cotas"));
    m_arquivos.clear();
    linhas = importar(arquivo, true);
    EXPECT_EQ(leituras, 1);
    const int iCotas = linhas.indexOf(S("Importanto registros de Cotas...")) + 1;
    ASSERT_GT(iCotas, 0) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.at(iCotas).startsWith(S("ERRO: não foi possível ler registros de Cotas do arquivo de intercâmbio: ")))
        << linhas.at(iCotas).toStdString();
    EXPECT_EQ(linhas.at(iCotas + 1), S("0 registros de Cotas importados."));
    EXPECT_TRUE(linhas.contains(S("1 registro de Estação importado.")));
}

// The memory gives each kind the texts and, for each dialect, the listing it
// made for that kind the first time, however the kinds and dialects asked in
// between alternate: the same object, made from that kind's own name and
// storage. A kind of a high number (no interchange kind) is served alike, and
// a kind without storage is refused each time it is asked, nothing kept.
TEST_F(Importacao, TheMemoryGivesEachKindItsOwnTextsAndTheListingOfItsDialect)
{
    TMemoriaIntercambio memoria;
    TDBanco servidor;
    servidor.TipoBanco = tbdOdbcSqlServer;
    TDBanco &arquivo = *Banco();
    ASSERT_NE(int(servidor.Dialeto().Tipo()), int(arquivo.Dialeto().Tipo()));
    const QList<TTipoRegistro> &tipos = TImportarThread::TiposIntercambio();
    std::map<std::pair<const TDBanco *, TTipoRegistro>, const TListagemTipo *> listagens;
    std::map<TTipoRegistro, const TTextosTipo *> textos;
    const auto conferir = [&](TDBanco &banco, TTipoRegistro tipo) {
        const TTextosTipo &t = memoria.Textos(tipo);
        const QString nome = NomeTipoRegistro(tipo);
        EXPECT_EQ(t.Nome, nome) << tipo;
        EXPECT_EQ(t.Abertura, S("Importanto registros de ") + nome + S("...")) << tipo;
        EXPECT_EQ(t.Nenhum, S("0 registros de ") + nome + S(" importados.")) << tipo;
        EXPECT_EQ(textos.emplace(tipo, &t).first->second, &t) << tipo;
        const TListagemTipo &l = memoria.Listagem(banco, tipo);
        const std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tipo);
        ASSERT_TRUE(armazenador) << tipo;
        EXPECT_EQ(l.Fonte, armazenador->FontePesquisa()) << tipo;
        EXPECT_EQ(l.ChavePrincipal, ChaveNome(armazenador->TabelaPrincipal())) << tipo;
        EXPECT_EQ(listagens.emplace(std::pair(&banco, tipo), &l).first->second, &l) << tipo;
    };
    // Dialects alternating kind by kind, then each dialect's kinds in a row
    // (backwards), then alternating again.
    for (const TTipoRegistro tipo : tipos) {
        conferir(arquivo, tipo);
        conferir(servidor, tipo);
    }
    for (TDBanco *banco : {&arquivo, &servidor})
        for (auto i = tipos.crbegin(); i != tipos.crend(); ++i)
            conferir(*banco, *i);
    for (const TTipoRegistro tipo : tipos) {
        conferir(servidor, tipo);
        conferir(arquivo, tipo);
    }
    EXPECT_EQ(listagens.size(), size_t(2 * tipos.size()));
    for (const TTipoRegistro tipo : tipos)
        EXPECT_NE(listagens.at({&arquivo, tipo}), listagens.at({&servidor, tipo})) << tipo;

    for (const TTipoRegistro alto : {tregUniaoCotas, tregUniaoChuvas}) {
        const TTextosTipo &t = memoria.Textos(alto);
        EXPECT_EQ(t.Nome, NomeTipoRegistro(alto));
        EXPECT_EQ(&memoria.Textos(alto), &t);
    }
    for (const TTipoRegistro semArmazenador : {tregNenhum, TTipoRegistro(63)}) {
        EXPECT_THROW(memoria.Listagem(arquivo, semArmazenador), TExcecao) << semArmazenador;
        EXPECT_THROW(memoria.Listagem(arquivo, semArmazenador), TExcecao) << semArmazenador;
    }
    EXPECT_EQ(&memoria.Listagem(arquivo, tregCotas), listagens.at({&arquivo, tregCotas}));
}

// The line of a refused listing is the line the memo would write for its
// text ("ERRO: " and the text in the memo's words), worded once: the same
// text gets the same line object again, another text its own.
TEST_F(Importacao, TheMemoryWordsTheLineOfARefusedListingOnceAsTheMemoWould)
{
    const QString semTabela = S("não foi possível ler registros de Cotas do arquivo de intercâmbio: no such table: Cotas.");
    const QString semColuna =
        S("não foi possível ler registros de Vazões do arquivo de intercâmbio: no such column: Vazoes.Data.");
    const QString semIngles = S("não foi possível ler registros de Chuvas do arquivo de intercâmbio: falhou.");
    TMemoriaIntercambio memoria;
    for (const QString &texto : {semTabela, semColuna, semIngles}) {
        SCOPED_TRACE(texto.toStdString());
        TAcompanhamento relator;
        relator.EscreverErro(texto);
        const QString &linha = memoria.LinhaRecusa(texto);
        EXPECT_EQ(linha, relator.Linhas().value(0));
        EXPECT_EQ(&memoria.LinhaRecusa(texto), &linha);
    }
    EXPECT_NE(memoria.LinhaRecusa(semTabela), S("ERRO: ") + semTabela);
    EXPECT_EQ(memoria.LinhaRecusa(semIngles), S("ERRO: ") + semIngles);
}

// Without a memory kept by the caller nothing outlives the run: each run
// through the same connection reads the file's objects again, and a file
// whose listing was refused leaves no trace on the next run of a whole one.
TEST_F(Importacao, WithoutAKeptMemoryARunLearnsNothingFromTheRunsBefore)
{
    const QString arquivo = ArquivoPadrao();
    const QString falho = ArquivoPadrao(S("SemVisao.db"));
    Executar(Arquivo(falho), S("DROP VIEW Estacao_Cotas"));
    m_arquivos.clear();
    const QString objetos = S("SELECT name, type FROM sqlite_master WHERE type IN (?, ?)");
    TDBanco conexao;
    for (const QString &caminho : {falho, arquivo, arquivo}) {
        SCOPED_TRACE(caminho.toStdString());
        TComandosVerificadosGravados gravados;
        TImportarThread importar;
        importar.Arquivos = {caminho};
        TAcompanhamentoGravado relator;
        importar.ImportarArquivos(relator, conexao);
        int leituras = 0;
        for (const TComandoVerificado &v : gravados.Comandos())
            leituras += v.Sql == objetos;
        EXPECT_EQ(leituras, 1);
        const QStringList linhas = relator.Linhas();
        if (caminho == falho) {
            EXPECT_EQ(linhas.filter(S("ERRO: não foi possível ler registros de Cotas")).size(), 1)
                << linhas.join('\n').toStdString();
        } else {
            EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << linhas.join('\n').toStdString();
            EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << linhas.join('\n').toStdString();
        }
    }
}

// A text is told as not UTF-8 exactly when Qt's UTF-8 decoder finds an error
// in its bytes (as it reads them, with U+FFFD): malformed, overlong,
// surrogate, past U+10FFFF or cut short; well-formed texts of one to four
// bytes a character, with a byte-order mark, a noncharacter or a zero byte
// are not. The identifier column is found whatever the case of its name.
TEST_F(Importacao, ATextIsToldAsNotUtf8ExactlyWhenTheDecoderFindsAnError)
{
    struct Caso {
        const char *hex;
        bool invalido;
    };
    const Caso casos[] = {
        {"", false},               {"526961", false},         {"52C3A96F", false},     {"E282AC", false},
        {"F09F9880", false},       {"EFBBBF61", false},       {"EFBFBE", false},       {"610062", false},
        {"F48FBFBF", false},       {"5269E36F", true},        {"80", true},            {"C0AF", true},
        {"E080AF", true},          {"F08082AC", true},        {"EDA080", true},        {"61EDA08062", true},
        {"F4908080", true},        {"F5808080", true},        {"FF", true},            {"E282", true},
        {"C3", true},              {"61C3", true},            {"C328", true},          {"E228A1", true},
    };
    const QString arquivo = ArquivoPadrao();
    {
        TDBanco &arq = Arquivo(arquivo);
        Executar(arq, S("CREATE TABLE Textos (registroid REAL, Texto TEXT, Outro TEXT)"));
        for (int i = 0; i < int(std::size(casos)); ++i)
            Executar(arq, S("INSERT INTO Textos VALUES (%1, CAST(X'%2' AS TEXT), 'ok')").arg(i + 1).arg(S(casos[i].hex)));
    }
    m_arquivos.clear();
    TDBanco &arq = Arquivo(arquivo);
    QList<double> achados;
    for (const TTextoNaoUtf8 &t : TextosNaoUtf8(arq, S("Textos"))) {
        EXPECT_EQ(t.Coluna, S("Texto"));
        achados << t.RegistroID;
    }
    QList<double> esperados;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QByteArray bytes = QByteArray::fromHex(casos[i].hex);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString lido = utf8.decode(bytes);
        EXPECT_EQ(utf8.hasError(), casos[i].invalido) << casos[i].hex;
        if (casos[i].invalido)
            esperados << i + 1;
    }
    EXPECT_EQ(achados, esperados);

    // The identifier column by a name beyond ASCII: found as QString's
    // comparison without case finds it.
    int tabela = 0;
    for (const QString &nome : {S("REGISTROID"), S("Regi\u017Ftroid"), S("Registr\u00F6ID"), S("RegistroIDs")}) {
        SCOPED_TRACE(nome.toStdString());
        const QString outros = S("Outros%1").arg(++tabela);
        Executar(arq, S("CREATE TABLE %1 (\"%2\" REAL, Texto TEXT)").arg(outros, nome));
        Executar(arq, S("INSERT INTO %1 VALUES (7, CAST(X'80' AS TEXT))").arg(outros));
        const bool igual = nome.compare(S("RegistroID"), Qt::CaseInsensitive) == 0;
        const QList<TTextoNaoUtf8> textos = TextosNaoUtf8(arq, outros);
        ASSERT_EQ(textos.size(), igual ? 1 : 0);
        if (igual) {
            EXPECT_EQ(textos.first().RegistroID, 7);
        }
    }
}


// The bytes of a file (empty when it cannot be read).
QByteArray BytesDe(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 Grande(const QByteArray &b, qsizetype i, int bytes)
{
    quint32 v = 0;
    for (int k = 0; k < bytes; ++k)
        v = (v << 8) | quint8(b.at(i + k));
    return v;
}

// SQLite's variable-length integer at b[i]; its length in `n`.
quint64 Varint(const QByteArray &b, qsizetype i, int &n)
{
    quint64 v = 0;
    for (n = 1; n <= 9; ++n) {
        const quint8 c = quint8(b.at(i + n - 1));
        if (n == 9)
            return (v << 8) | c;
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80))
            return v;
    }
    return v;
}

// Points the overflow chain of the first row of the table (a row too large
// for its page) past the end of the file, as flipped bytes of a damaged copy
// would: the row's first columns still read, its large value does not.
// False when the table's root page holds no such row.
bool DanificarTransbordo(const QString &arquivo, const QString &tabela)
{
    int raiz = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("danificar"));
        db.setDatabaseName(arquivo);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(S("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"));
            q.addBindValue(tabela);
            if (q.exec() && q.next())
                raiz = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(S("danificar"));
    QByteArray bytes = BytesDe(arquivo);
    if (raiz < 2 || bytes.size() < 100)
        return false;
    const qsizetype u = Grande(bytes, 16, 2) == 1 ? 65536 : Grande(bytes, 16, 2);
    const qsizetype inicio = (raiz - 1) * u;
    if (bytes.size() < inicio + u || quint8(bytes.at(inicio)) != 0x0D || Grande(bytes, inicio + 3, 2) < 1)
        return false;  // not a leaf page with a row
    qsizetype celula = inicio + Grande(bytes, inicio + 8, 2);
    int n = 0;
    const qint64 carga = qint64(Varint(bytes, celula, n));
    celula += n;
    Varint(bytes, celula, n);  // the rowid
    celula += n;
    const qint64 x = u - 35;
    if (carga <= x)
        return false;  // held whole in its page
    const qint64 m = ((u - 12) * 32 / 255) - 23;
    qint64 k = m + ((carga - m) % (u - 4));
    if (k > x)
        k = m;
    const qsizetype ponteiro = celula + k;
    for (int b = 0; b < 4; ++b)
        bytes[ponteiro + b] = char(b == 0 ? 0x7f : 0xff);
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Changes the key of the record in the table's primary-key index, as
// flipped bytes of a damaged copy would: the table still lists the row, a
// search by its identifier no longer finds it. False when the index's
// single leaf page does not hold the key as a small integer.
bool DanificarChavePrimaria(const QString &arquivo, const QString &tabela, qint64 id)
{
    int raiz = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("chave"));
        db.setDatabaseName(arquivo);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(S("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NULL"));
            q.addBindValue(tabela);
            if (q.exec() && q.next())
                raiz = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(S("chave"));
    QByteArray bytes = BytesDe(arquivo);
    if (raiz < 2 || bytes.size() < 100)
        return false;
    const qsizetype u = Grande(bytes, 16, 2) == 1 ? 65536 : Grande(bytes, 16, 2);
    const qsizetype inicio = (raiz - 1) * u;
    if (bytes.size() < inicio + u || quint8(bytes.at(inicio)) != 0x0A)
        return false;  // not a leaf page of an index
    // The key as the record holds it: the smallest big-endian integer.
    const struct {
        int tipo;
        int largura;
    } formas[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 8}};
    for (const auto &f : formas) {
        if (f.largura < 8 && (id >= (qint64(1) << (8 * f.largura - 1)) || id < -(qint64(1) << (8 * f.largura - 1))))
            continue;
        QByteArray valor;
        for (int b = f.largura - 1; b >= 0; --b)
            valor.append(char((id >> (8 * b)) & 0xFF));
        // The record's header (its size, the key's type, the rowid's) and the key.
        for (int tipoLinha = 1; tipoLinha <= 6; ++tipoLinha) {
            const QByteArray registro = QByteArray(1, char(3)) + char(f.tipo) + char(tipoLinha) + valor;
            const qsizetype k = bytes.mid(inicio, u).indexOf(registro);
            if (k < 0)
                continue;
            bytes[inicio + k + 3 + f.largura - 1] = char(bytes.at(inicio + k + 3 + f.largura - 1) ^ 0x40);
            QFile arq(arquivo);
            return arq.open(QIODevice::WriteOnly | QIODevice::Truncate) && arq.write(bytes) == bytes.size();
        }
        return false;
    }
    return false;
}

// A listed row that its file's index cannot find: the file is undone,
// whatever the reason the row could not be read, and one line names the
// table and the record; nothing of the file is stored.
TEST_F(Importacao, AListedRowTheFileLacksUndoesTheFileNamingTableAndRecord)
{
    m_estacao = GravarEstacaoComInventario();
    TVetorPersistenteID cotas;
    for (int mes = 1; mes <= 12; ++mes)
        cotas << GravarCotas(mes);
    const QString arquivo = Pasta(S("IndiceDanificado.db"));
    Exportar(arquivo, cotas, tregCotas);
    QString id;
    {
        QSqlQuery q(Arquivo(arquivo).Conexao());
        ASSERT_TRUE(q.exec(S("SELECT RegistroID FROM Cotas ORDER BY RegistroID LIMIT 1 OFFSET 5")) && q.next());
        id = QString::number(q.value(0).toDouble(), 'f', 0);
        m_arquivos.clear();
    }
    ASSERT_TRUE(DanificarChavePrimaria(arquivo, S("Cotas"), id.toLongLong()));
    const int series = Contar(*Banco(), S("Cotas"));

    const QStringList linhas = Importar({arquivo});
    const QString memo = linhas.join('\n');
    const QStringList erros = linhas.filter(S("ERRO"));
    ASSERT_EQ(erros.size(), 1) << memo.toStdString();
    const QString &erro = erros.first();
    EXPECT_TRUE(erro.startsWith(S("ERRO: a importação de ") + arquivo + S(" foi desfeita"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(S("registro %1 da tabela Cotas").arg(id)) || erro.contains(S("tabela Cotas, registro %1").arg(id)))
        << erro.toStdString();
    EXPECT_EQ(erro.count(S("Cotas")), 1) << erro.toStdString();
    EXPECT_FALSE(linhas.contains(arquivo + S(" importado."))) << memo.toStdString();
    EXPECT_TRUE(linhas.filter(S("registros de Cotas importados")).isEmpty()) << memo.toStdString();
    EXPECT_EQ(Contar(*Banco(), S("Cotas")), series);
    EXPECT_FALSE(Banco()->EmTransacao());
}

// A damaged file is not imported in part: the check of its pages finds the
// damage before anything of it is stored, and one line names the file and
// the table whose page is damaged, in Portuguese.
TEST_F(Importacao, ADamagedFileStoresNothingAndNamesTheTable)
{
    m_estacao = GravarEstacaoComInventario();
    Foto(S("grande.png"), 20000);
    TVetorPersistenteID cotas;
    for (int mes = 1; mes <= 12; ++mes)
        cotas << GravarCotas(mes);
    const QString arquivo = Pasta(S("Danificado.db"));
    Exportar(arquivo, cotas, tregCotas);
    Exportar(arquivo, {m_estacao}, tregEstacao);
    QSet<QString> idsArquivo;
    {
        QSqlQuery q(Arquivo(arquivo).Conexao());
        ASSERT_TRUE(q.exec(S("SELECT RegistroID FROM Estacao")));
        while (q.next())
            idsArquivo << QString::number(q.value(0).toDouble(), 'f', 0);
        m_arquivos.clear();
    }
    ASSERT_EQ(idsArquivo.size(), 1);
    ASSERT_TRUE(DanificarTransbordo(arquivo, S("Imagem")));
    const int estacoes = Contar(*Banco(), S("Estacao"));
    const int series = Contar(*Banco(), S("Cotas"));
    const int bacias = Contar(*Banco(), S("Bacia"));

    const QStringList linhas = Importar({arquivo});
    const QStringList erros = linhas.filter(S("ERRO"));
    ASSERT_EQ(erros.size(), 1) << linhas.join('\n').toStdString();
    const QString &erro = erros.first();
    EXPECT_EQ(erro, S("ERRO: nenhum registro do arquivo de intercâmbio %1 foi importado: %2 na tabela Imagem.")
                        .arg(arquivo, S(MSG_BANCO_DANIFICADO)));
    EXPECT_TRUE(linhas.filter(S("importado.")).isEmpty()) << linhas.join('\n').toStdString();
    // Nothing of the file: neither the basins read before the damage nor any stage month.
    EXPECT_EQ(Contar(*Banco(), S("Estacao")), estacoes);
    EXPECT_EQ(Contar(*Banco(), S("Cotas")), series);
    EXPECT_EQ(Contar(*Banco(), S("Bacia")), bacias);
    EXPECT_FALSE(Banco()->EmTransacao());
}

// A text of the file longer than its column holds: the record is refused
// with the data dictionary's message (never the database's English text), the
// line naming the file's table and record; the other records follow.
TEST_F(Importacao, ATextLongerThanItsColumnIsRefusedWithTheDictionarysMessageNamingTheRecord)
{
    for (const char *coluna : {"Nome", "CodigoAdicional"}) {
        SCOPED_TRACE(coluna);
        const QString arquivo = ArquivoPadrao(S("Longo%1.db").arg(S(coluna)));
        const int limite = LimiteGravacaoColuna(S("Estacao"), S(coluna));
        ASSERT_GT(limite, 0);
        const QString longo = QString(limite + 1, QChar(0xE1));
        QString id;
        {
            TDBanco &arq = Arquivo(arquivo);
            // The file was written by another program, which kept no limit.
            Executar(arq, S("PRAGMA ignore_check_constraints = ON"));
            QSqlQuery q(arq.Conexao());
            ASSERT_TRUE(q.prepare(S("UPDATE Estacao SET %1 = ?").arg(S(coluna))));
            q.addBindValue(longo);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            ASSERT_EQ(q.numRowsAffected(), 1);
            id = QString::number(Valor(arq, S("SELECT RegistroID FROM Estacao")).toDouble(), 'f', 0);
            m_arquivos.clear();
        }
        const int estacoes = Contar(*Banco(), S("Estacao"));
        const QStringList linhas = Importar({arquivo});
        const QString memo = linhas.join('\n');
        const QStringList erros = linhas.filter(S("ERRO"));
        ASSERT_EQ(erros.size(), 1) << memo.toStdString();
        QString mensagem = MensagemTamanhoGravacao(S("Estacao"), S(coluna), longo);
        ASSERT_TRUE(mensagem.startsWith(S("O tamanho de \""))) << mensagem.toStdString();
        mensagem.chop(1);
        // One sentence: the message after a colon, its capital lowered.
        EXPECT_EQ(erros.first(), S("ERRO: não foi possível gravar registro de Estação no banco de dados: o") + mensagem.mid(1)
                                     + S(" (tabela Estacao, registro %1).").arg(id));
        EXPECT_FALSE(memo.contains(S("CHECK"), Qt::CaseInsensitive)) << memo.toStdString();
        EXPECT_EQ(Contar(*Banco(), S("Estacao")), estacoes);
        EXPECT_TRUE(linhas.contains(S("2 registros de Cotas importados."))) << memo.toStdString();
        EXPECT_FALSE(Banco()->EmTransacao());
    }
}

// An interchange file in WAL mode without its -wal file, read-only, in a
// read-only folder (a CD, a shared folder): imported without anything made
// beside it (no -shm, no -wal), the file byte for byte as it was. Under root,
// whom permissions do not stop, the folder's listing tells what was made.
TEST_F(Importacao, AReadOnlyWalFileInAReadOnlyFolderImportsAndCreatesNothing)
{
    GravarEstacaoComInventario();
    const TVetorPersistenteID cotas{GravarCotas(1), GravarCotas(2), GravarCotas(3)};
    ASSERT_TRUE(QDir(Pasta(QString())).mkdir(S("somente-leitura")));
    const QString pasta = Pasta(S("somente-leitura"));
    const QString arquivo = pasta + S("/Inter.db");
    Exportar(arquivo, cotas, tregCotas);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("wal"));
        db.setDatabaseName(arquivo);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(S("PRAGMA journal_mode=WAL")) && q.next());
        ASSERT_EQ(q.value(0).toString(), S("wal"));
    }
    QSqlDatabase::removeDatabase(S("wal"));
    ASSERT_FALSE(QFileInfo::exists(arquivo + S("-wal")));
    const QByteArray antes = QCryptographicHash::hash(BytesDe(arquivo), QCryptographicHash::Sha256);
    ASSERT_EQ(quint8(BytesDe(arquivo).at(18)), 2);  // WAL mode in the header
    const auto listagem = [&] { return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList conteudo = listagem();
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const QStringList linhas = Importar({arquivo});
        EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.contains(S("3 registros de Cotas importados."))) << linhas.join('\n').toStdString();
        EXPECT_EQ(listagem(), conteudo);
        EXPECT_EQ(QCryptographicHash::hash(BytesDe(arquivo), QCryptographicHash::Sha256), antes);
    }
    EXPECT_EQ(Valor(*Banco(), S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")).toInt(), 6);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}


// Replaces what the file's schema holds of a table (its description or its
// first page), as flipped bytes of a damaged copy would. False when the file
// has no such table.
bool DanificarEsquema(const QString &arquivo, const char *tabela, int paginaInicial)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
              && sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "UPDATE sqlite_master SET rootpage = ? WHERE type = 'table' AND name = ?", -1, &st,
                                  nullptr) == SQLITE_OK;
    ok = ok && sqlite3_bind_int(st, 1, paginaInicial) == SQLITE_OK
         && sqlite3_bind_text(st, 2, tabela, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE
         && sqlite3_changes(db) == 1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// The first page of the file's table as its schema says (0 when none).
int RaizTabela(const QString &arquivo, const char *tabela)
{
    sqlite3 *db = nullptr;
    int raiz = 0;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st,
                              nullptr) == SQLITE_OK
        && sqlite3_bind_text(st, 1, tabela, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        raiz = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return raiz;
}

// A file whose Cotas table starts at the first page of its Chuvas table (a
// damaged copy: each month of either kind would be read from the rain
// table's pages): refused as a whole before anything of it is stored, the
// line naming the file and the tables the damage is in; neither the rain
// months nor the stage months come in, and nothing calls the file imported.
TEST_F(Importacao, AFileWhoseTableStartsAtAnotherTablesPageIsRefusedAndNothingIsStored)
{
    GravarEstacaoComInventario();
    TVetorPersistenteID chuvas;
    for (int mes = 1; mes <= 6; ++mes) {
        TBChuvas c;
        c.Importado = AREA_PERMANENTE;
        c.EstacaoCodigo = 100;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Data = QDateParaData(QDate(2020, mes, 1));
        for (int dia = 1; dia <= 28; ++dia)
            c.SetChuva(dia, dia / 10.0);
        chuvas << Gravar(c);
    }
    TVetorPersistenteID cotas;
    for (int mes = 1; mes <= 12; ++mes)
        cotas << GravarCotas(mes);
    const QString arquivo = Pasta(S("Cruzado.db"));
    Exportar(arquivo, chuvas, tregChuvas);
    Exportar(arquivo, cotas, tregCotas);
    const int raizChuvas = RaizTabela(arquivo, "Chuvas");
    ASSERT_GT(raizChuvas, 1);
    ASSERT_TRUE(DanificarEsquema(arquivo, "Cotas", raizChuvas));
    const int chuvasAntes = Contar(*Banco(), S("Chuvas"));
    const int cotasAntes = Contar(*Banco(), S("Cotas"));

    const QStringList linhas = Importar({arquivo});
    const QString memo = linhas.join('\n');
    EXPECT_EQ(linhas.filter(S("ERRO")),
              QStringList{S("ERRO: nenhum registro do arquivo de intercâmbio %1 foi importado: o arquivo de banco de "
                            "dados está danificado nas tabelas Chuvas e Cotas.")
                              .arg(arquivo)})
        << memo.toStdString();
    EXPECT_TRUE(linhas.filter(S("importado.")).isEmpty()) << memo.toStdString();
    EXPECT_TRUE(linhas.filter(S("registros de")).isEmpty()) << memo.toStdString();
    EXPECT_EQ(Contar(*Banco(), S("Chuvas")), chuvasAntes);
    EXPECT_EQ(Contar(*Banco(), S("Cotas")), cotasAntes);
    EXPECT_FALSE(Banco()->EmTransacao());

    // The same file sound imports both kinds whole.
    const QString sao = Pasta(S("Sao.db"));
    Exportar(sao, chuvas, tregChuvas);
    Exportar(sao, cotas, tregCotas);
    const QStringList sadias = Importar({sao});
    EXPECT_TRUE(sadias.contains(S("6 registros de Chuvas importados."))) << sadias.join('\n').toStdString();
    EXPECT_TRUE(sadias.contains(S("12 registros de Cotas importados."))) << sadias.join('\n').toStdString();
}

// An interchange file in WAL mode on a medium nobody writes, whose -wal came
// with it holding changes another program committed (two stage months
// deleted) and no -shm: imported with its -wal, the months the two files
// hold, nothing made beside it and both files byte for byte as they were.
TEST_F(Importacao, AFileOnAMediumNobodyWritesIsImportedWithItsWal)
{
    GravarEstacaoComInventario();
    TVetorPersistenteID cotas;
    for (int mes = 1; mes <= 5; ++mes)
        cotas << GravarCotas(mes);
    const QString origem = Pasta(S("Origem.db"));
    Exportar(origem, cotas, tregCotas);
    ASSERT_TRUE(QDir(Pasta(QString())).mkdir(S("midia")));
    const QString pasta = QFileInfo(Pasta(S("midia"))).absoluteFilePath();
    const QString arquivo = pasta + S("/Inter.db");
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(origem).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> fechar(db, sqlite3_close);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; DELETE FROM Cotas WHERE "
                               "RegistroID IN (SELECT RegistroID FROM Cotas ORDER BY RegistroID DESC LIMIT 2)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        // Copied while the program has them open: the -wal holds the change.
        ASSERT_TRUE(QFile::copy(origem, arquivo));
        ASSERT_TRUE(QFile::copy(origem + S("-wal"), arquivo + S("-wal")));
    }
    ASSERT_GT(QFileInfo(arquivo + S("-wal")).size(), 0);
    const QByteArray banco = BytesDe(arquivo);
    const QByteArray log = BytesDe(arquivo + S("-wal"));
    const auto listagem = [&] { return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList conteudo = listagem();
    ASSERT_EQ(conteudo, (QStringList{S("Inter.db"), S("Inter.db-wal")}));
    const int antes = ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = ?"), {AREA_IMPORTADO});

    // The file system's answer for the medium's folder: nobody writes it.
    const auto naMidia = [pasta](const QString &caminho) {
        return caminho == pasta || caminho.startsWith(pasta + QLatin1Char('/'));
    };
    const TAcessoArquivos &sistema = TAcessoArquivos::Sistema();
    const TAcessoArquivosTeste midia(TAcessoArquivos{
        [naMidia, &sistema](const QString &p) { return naMidia(p) || sistema.MidiaSomenteLeitura(p); },
        [naMidia, &sistema](const QString &p) { return naMidia(p) || sistema.MontagemSomenteLeitura(p); },
        [&sistema](const QString &p, int modo) { return sistema.Permite(p, modo); }});
    const QStringList linhas = Importar({arquivo});
    const QString memo = linhas.join('\n');
    EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << memo.toStdString();
    EXPECT_TRUE(linhas.contains(S("3 registros de Cotas importados."))) << memo.toStdString();
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = ?"), {AREA_IMPORTADO}), antes + 3);
    EXPECT_EQ(listagem(), conteudo);
    EXPECT_TRUE(BytesDe(arquivo) == banco);
    EXPECT_TRUE(BytesDe(arquivo + S("-wal")) == log);
}

// The same files in a folder of a writable file system mounted read-only
// here (others may write them elsewhere, so they are read with SQLite's
// locking, which needs a -shm none can make there): refused with the reason
// and what to do, nothing stored and nothing made beside them.
TEST_F(Importacao, AFileWithChangesInItsWalOnAReadOnlyMountIsRefusedWithWhatToDo)
{
    GravarEstacaoComInventario();
    TVetorPersistenteID cotas;
    for (int mes = 1; mes <= 3; ++mes)
        cotas << GravarCotas(mes);
    const QString origem = Pasta(S("Origem.db"));
    Exportar(origem, cotas, tregCotas);
    ASSERT_TRUE(QDir(Pasta(QString())).mkdir(S("montagem")));
    const QString pasta = QFileInfo(Pasta(S("montagem"))).absoluteFilePath();
    const QString arquivo = pasta + S("/Inter.db");
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(origem).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> fechar(db, sqlite3_close);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; DELETE FROM Cotas",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        ASSERT_TRUE(QFile::copy(origem, arquivo));
        ASSERT_TRUE(QFile::copy(origem + S("-wal"), arquivo + S("-wal")));
    }
    const auto listagem = [&] { return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList conteudo = listagem();
    const int antes = Contar(*Banco(), S("Cotas"));
    const auto naPasta = [pasta](const QString &caminho) {
        return caminho == pasta || caminho.startsWith(pasta + QLatin1Char('/'));
    };
    const TAcessoArquivos &sistema = TAcessoArquivos::Sistema();
    const TAcessoArquivosTeste montagem(TAcessoArquivos{
        [&sistema](const QString &p) { return sistema.MidiaSomenteLeitura(p); },
        [naPasta, &sistema](const QString &p) { return naPasta(p) || sistema.MontagemSomenteLeitura(p); },
        [naPasta, &sistema](const QString &p, int modo) { return !(naPasta(p) && modo == W_OK) && sistema.Permite(p, modo); }});
    const QStringList linhas = Importar({arquivo});
    const QString memo = linhas.join('\n');
    const QStringList erros = linhas.filter(S("ERRO"));
    ASSERT_EQ(erros.size(), 1) << memo.toStdString();
    EXPECT_TRUE(erros.first().startsWith(S("ERRO: não foi possível abrir o arquivo de intercâmbio %1: ").arg(arquivo)))
        << memo.toStdString();
    EXPECT_TRUE(erros.first().contains(S("a pasta está montada somente para leitura neste computador; copie o arquivo "
                                         "junto com \"%1-wal\" para uma pasta com permissão de gravação e use a cópia")
                                           .arg(arquivo)))
        << memo.toStdString();
    EXPECT_TRUE(linhas.filter(S("importado.")).isEmpty()) << memo.toStdString();
    EXPECT_EQ(Contar(*Banco(), S("Cotas")), antes);
    EXPECT_EQ(listagem(), conteudo);
}

// Each failure an import or the Excel export tells is one sentence in
// Portuguese that names the user's file (once) and the cause: a damaged
// schema of an interchange file in the database's words said in Portuguese,
// the Excel export's refusal of the open database, an undone import whose
// cause starts with a small letter, a logger table of which no line gave a
// reading (never called imported), a FUNCEME run that converts nothing (never
// naming the program's own intermediate file).
TEST_F(Importacao, EachFailureIsOneSentenceInPortugueseNamingTheFileAndTheCause)
{
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    struct TCaso {
        const char *nome;
        // The memo (or the message) the run gives.
        std::function<QStringList()> executar;
        // The line: its start, and its end (the whole line when both meet).
        QString inicio, fim;
        // The user's file the line names once; none when it has none.
        QString arquivo;
        // Texts no line may hold.
        QStringList ausentes;
    };
    const QString esquema = ArquivoPadrao(S("Esquema.db"));
    ASSERT_TRUE(DanificarEsquema(esquema, "Usuario", 99999));
    const QString cruzado = ArquivoPadrao(S("Cruzado.db"));
    ASSERT_TRUE(DanificarEsquema(cruzado, "Cotas", RaizTabela(cruzado, "Estacao")));
    const QString indice = Pasta(S("IndiceDanificado.db"));
    QString registro;
    {
        TVetorPersistenteID cotas;
        for (int mes = 3; mes <= 12; ++mes)
            cotas << GravarCotas(mes);
        Exportar(indice, cotas, tregCotas);
        QSqlQuery q(Arquivo(indice).Conexao());
        ASSERT_TRUE(q.exec(S("SELECT RegistroID FROM Cotas ORDER BY RegistroID LIMIT 1 OFFSET 5")) && q.next());
        registro = QString::number(q.value(0).toDouble(), 'f', 0);
        m_arquivos.clear();
        ASSERT_TRUE(DanificarChavePrimaria(indice, S("Cotas"), registro.toLongLong()));
    }
    const QString toa5 = Pasta(S("toa5.dat"));
    {
        QFile f(toa5);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"("TOA5","PCD","CR1000","1234","CR1000.Std.20","CPU:pcd.CR1","5678","Horario")" "\r\n"
                R"("TIMESTAMP","RECORD","Estacao","Batt","PTemp","Pressao","CotaSensor","CotaDisplay","Chuva")" "\r\n"
                R"("TS","RN","","Volts","Deg C","mbar","cm","cm","mm")" "\r\n"
                R"("2010-13-22 20:00:00",0,"60472235",13.19,31.72,900,144.6,0,1.8)" "\r\n"
                R"("2010-09-22 21:00:00",1,"60472235",13.19)" "\r\n");
    }
    const QString funceme = Pasta(S("1001.txt"));
    const QString banco = QDir::toNativeSeparators(Pasta(S("principal.db")));
    const auto importar = [this](const QString &arquivo) { return Importar({arquivo}); };
    const auto pcd = [&] {
        TAcompanhamentoGravado relator;
        TImportacaoPCD run;
        run.Tipo = TIPO_PCD_CAMPBELL;
        run.Arquivos = {toa5};
        run.Intermediario = Pasta(S("pcd.db"));
        run.Log = Pasta(S("log.txt"));
        run.Executar(relator);
        return relator.Linhas();
    };
    const auto semConversao = [&](const QList<TConversaoArquivoFunceme> &arquivos) {
        TAcompanhamentoGravado relator;
        TImportacaoFunceme run;
        run.Arquivos = arquivos;
        run.NaoImportarIncompativeis = true;
        run.Intermediario = Pasta(S("Funceme.db"));
        run.Executar(relator);
        return relator.Linhas();
    };
    const auto exportarExcel = [&] {
        TAcompanhamento acompanhamento;
        try {
            ExportarExcel::TExportarThread({ExportarExcel::TModoExportacao::Diario, Pasta(S("principal.db")), m_cotas,
                                            tregCotas})
                .Exportar(acompanhamento);
        } catch (const TExcecao &e) {
            // What the export's window shows, its first line.
            return QStringList{ExportarExcel::MensagemFalhaExportacao(e.Mensagem()).section(QLatin1Char('\n'), 0, 0)};
        }
        return QStringList();
    };
    const QString recusa = S("O arquivo \"%1\" é o banco de dados aberto (ou um arquivo que o acompanha) e não pode ser "
                             "substituído.")
                               .arg(banco);
    const QList<TCaso> casos = {
        {"a damaged schema of an interchange file", [&] { return importar(esquema); },
         S("ERRO: não foi possível abrir o arquivo de intercâmbio %1: falha na tentativa de conectar banco de dados (o "
           "arquivo de banco de dados está danificado na descrição de Usuario: a página inicial registrada é inválida")
             .arg(esquema),
         S(")."), esquema, {S("malformed"), S("schema"), S("rootpage"), S("Unable")}},
        {"an interchange file whose table starts at another table's page", [&] { return importar(cruzado); },
         S("ERRO: nenhum registro do arquivo de intercâmbio %1 foi importado: o arquivo de banco de dados está "
           "danificado nas tabelas Cotas e Estacao.")
             .arg(cruzado),
         S("."), cruzado, {S(" importado."), S("registros de"), S("page"), S("reference")}},
        {"the Excel export on the open database", exportarExcel, recusa, recusa, banco, {S("Não foi possível gravar")}},
        {"an undone import whose cause starts with a small letter", [&] { return importar(indice); },
         S("ERRO: a importação de %1 foi desfeita e nenhum registro do arquivo foi gravado: não foi possível ler o "
           "registro %2 da tabela Cotas do arquivo de intercâmbio (")
             .arg(indice, registro),
         S(")."), indice, {S(" importado.")}},
        {"a logger table of which no line gave a reading", pcd,
         S("ERRO: arquivo toa5.dat não importado: nenhuma linha do arquivo tem uma leitura que se possa importar."),
         S("ERRO: arquivo toa5.dat não importado: nenhuma linha do arquivo tem uma leitura que se possa importar."),
         S("toa5.dat"), {S(" importado."), S("pcd.db")}},
        {"a FUNCEME run whose only file is left out",
         [&] { return semConversao({TConversaoArquivoFunceme{funceme, 1001, {30001}, true}}); },
         S("AVISO: nada foi importado de %1: nenhum mês de chuva dos arquivos da FUNCEME foi convertido.")
             .arg(QDir::toNativeSeparators(funceme)),
         S("AVISO: nada foi importado de %1: nenhum mês de chuva dos arquivos da FUNCEME foi convertido.")
             .arg(QDir::toNativeSeparators(funceme)),
         QDir::toNativeSeparators(funceme), {S("Funceme.db"), S(" importado.")}},
        {"a FUNCEME run without a file", [&] { return semConversao({}); },
         S("AVISO: nada foi importado: nenhum arquivo da FUNCEME foi convertido."),
         S("AVISO: nada foi importado: nenhum arquivo da FUNCEME foi convertido."), QString(),
         {S("Funceme.db"), S(" importado.")}},
    };
    // A full stop, blanks and a small letter: a clause glued after a sentence.
    static const QRegularExpression colada(S("\\.\\s+\\p{Ll}"), QRegularExpression::UseUnicodePropertiesOption);
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList linhas = c.executar();
        const QString memo = linhas.join('\n');
        QStringList achadas;
        for (const QString &l : linhas)
            if (l.startsWith(c.inicio) && l.endsWith(c.fim) && l.size() >= qMax(c.inicio.size(), c.fim.size()))
                achadas << l;
        EXPECT_EQ(achadas.size(), 1) << memo.toStdString();
        if (achadas.size() != 1)
            continue;
        const QString &linha = achadas.first();
        EXPECT_FALSE(linha.contains(colada)) << linha.toStdString();
        EXPECT_TRUE(linha.endsWith(QLatin1Char('.')) && !linha.endsWith(S(".."))) << linha.toStdString();
        if (!c.arquivo.isEmpty()) {
            EXPECT_EQ(linha.count(c.arquivo), 1) << linha.toStdString();
        }
        for (const QString &ausente : c.ausentes)
            EXPECT_FALSE(memo.contains(ausente)) << ausente.toStdString() << " in:\n" << memo.toStdString();
    }
}

} // namespace

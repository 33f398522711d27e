// The references an interchange file carries (stations, basins, rivers,
// states, municipalities, entities): several exports into one file with the
// inventory option on write each of them once, and the import takes each
// record of a file once, whatever the file holds, its memo counting what it
// stored. Checked against the rows of the file and of an empty database the
// file is imported into.
#include "ExportacaoTeste.h"

#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportarThread.h"
#include "interchange/logic/QuadroTrabalho.h"
#include "core/RegistrosInventario.h"

#include "common/TextoTeste.h"
#include "core/RegistrosSeries.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>
#include <vector>

namespace {

// The tables an export with the inventory option writes, and the kind whose
// memo line counts each.
struct TTabelaExportada {
    const char *tabela;
    TTipoRegistro tipo;
};
const TTabelaExportada TABELAS_EXPORTADAS[] = {
    {"Cotas", tregCotas},         {"Chuvas", tregChuvas}, {"Estacao", tregEstacao}, {"Bacia", tregBacia},
    {"SubBacia", tregSubBacia},   {"Rio", tregRio},       {"Estado", tregEstado},   {"Municipio", tregMunicipio},
    {"Entidade", tregEntidade},
};

// One export run into the file: the months `primeiro` to `ultimo` of 2020
// of the station's stage (Cotas) or rain (Chuvas) records; for a reference
// kind (a station, a basin...), the permanent record of that code (in
// `estacao`).
struct TExportacao {
    TTipoRegistro tipo;
    int estacao;
    int primeiro = 0;
    int ultimo = 0;
};

struct TCasoReferencias {
    const char *nome;
    std::vector<TExportacao> exportacoes;
    // The rows the file holds after the runs, by table (the tables left out
    // hold none).
    std::map<QString, int> esperado;
};

void PrintTo(const TCasoReferencias &c, std::ostream *os)
{
    *os << c.nome;
}

class ReferenciasArquivo : public BancoExportacao {
protected:
    void SetUp() override
    {
        BancoExportacao::SetUp();
        // Station 100 with responsible entity 7 and operator 8, and station
        // 200 of the same basin, river, state, municipality and entities.
        GravarEstacaoComInventario(AREA_PERMANENTE, 7, 8);
        TBEstacao outra;
        outra.Importado = AREA_PERMANENTE;
        outra.Codigo = 200;
        outra.Nome = S("Cachoeira Alta");
        outra.BaciaCodigo = 1;
        outra.SubBaciaCodigo = 11;
        outra.RioCodigo = 111;
        outra.EstadoCodigo = 5;
        outra.MunicipioCodigo = 55;
        outra.ResponsavelCodigo = 7;
        outra.OperadoraCodigo = 8;
        Gravar(outra);
    }

    TVetorPersistenteID GravarMeses(const TExportacao &e)
    {
        TVetorPersistenteID ids;
        if (e.tipo != tregCotas && e.tipo != tregChuvas) {
            const auto t = std::find_if(std::cbegin(TABELAS_EXPORTADAS), std::cend(TABELAS_EXPORTADAS),
                                        [&](const TTabelaExportada &x) { return x.tipo == e.tipo; });
            QSqlQuery q(Banco()->Conexao());
            q.prepare(S("SELECT RegistroID FROM %1 WHERE Codigo = ? AND Importado = ?").arg(S(t->tabela)));
            q.addBindValue(e.estacao);
            q.addBindValue(AREA_PERMANENTE);
            if (q.exec() && q.next())
                ids << q.value(0).toDouble();
            EXPECT_EQ(ids.size(), 1) << t->tabela << " " << e.estacao;
            return ids;
        }
        for (int mes = e.primeiro; mes <= e.ultimo; ++mes) {
            if (e.tipo == tregCotas) {
                ids << GravarCotas(mes, e.estacao);
                continue;
            }
            TBChuvas chuvas;
            chuvas.Importado = AREA_PERMANENTE;
            chuvas.EstacaoCodigo = e.estacao;
            chuvas.NivelConsistencia = NIVEL_BRUTO;
            chuvas.Data = QDateParaData(QDate(2020, mes, 1));
            for (int dia = 1; dia <= 28; ++dia)
                chuvas.SetChuva(dia, mes + dia / 10.0);
            ids << Gravar(chuvas);
        }
        return ids;
    }

    // One run adding to the file (made by the first), the inventory option on.
    void Exportar(const QString &arquivo, const TVetorPersistenteID &ids, TTipoRegistro tipo)
    {
        TAcompanhamentoGravado relator;
        TExportarThread(arquivo, ids, tipo, true, false).ExportarRegistros(relator);
        const QString memo = relator.Linhas().join('\n');
        ASSERT_FALSE(memo.contains(S("ERRO"))) << memo.toStdString();
        ASSERT_TRUE(relator.Linhas().contains(LinhaRegistrosTipo(int(ids.size()), NomeTipoRegistro(tipo), S("exportado"))))
            << memo.toStdString();
        // Every record went into the file in place: the run is whole.
        EXPECT_TRUE(relator.Concluido());
    }

    // The rows of each table of the file.
    std::map<QString, int> LinhasDoArquivo(const QString &arquivo)
    {
        std::map<QString, int> linhas;
        TDBanco &arq = Arquivo(arquivo);
        for (const TTabelaExportada &t : TABELAS_EXPORTADAS)
            linhas[S(t.tabela)] = Contar(arq, S(t.tabela));
        m_arquivos.clear();
        return linhas;
    }

    // Imports the file into a new empty database, made the current one; its memo.
    QStringList ImportarEmBancoVazio(const QString &arquivo)
    {
        const QString vazio = Pasta(S("vazio.db"));
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), vazio);
        DefinirBanco(ConexaoArquivo(vazio));
        TImportarThread importar;
        importar.Arquivos = {arquivo};
        TAcompanhamentoGravado relator;
        importar.ImportarArquivos(relator);
        return relator.Linhas();
    }

    // Every record of the file stored once, every kind's memo line counting
    // what it stored, and no stage or rain month stored twice.
    void ConferirImportacao(const std::map<QString, int> &doArquivo, const QStringList &memo)
    {
        const QString texto = memo.join('\n');
        EXPECT_FALSE(texto.contains(S("ERRO"))) << texto.toStdString();
        for (const TTabelaExportada &t : TABELAS_EXPORTADAS) {
            SCOPED_TRACE(t.tabela);
            const int guardados =
                ContarPrincipal(S("SELECT COUNT(*) FROM %1 WHERE Importado = ?").arg(S(t.tabela)), {AREA_IMPORTADO});
            EXPECT_EQ(guardados, doArquivo.at(S(t.tabela))) << texto.toStdString();
            if (guardados > 0) {
                EXPECT_TRUE(memo.contains(LinhaRegistrosTipo(guardados, NomeTipoRegistro(t.tipo), S("importado"))))
                    << texto.toStdString();
            }
        }
        for (const char *serie : {"Cotas", "Chuvas"}) {
            const int meses = ContarPrincipal(
                S("SELECT COUNT(*) FROM (SELECT DISTINCT EstacaoCodigo, Data FROM %1 WHERE Importado = ?)").arg(S(serie)),
                {AREA_IMPORTADO});
            EXPECT_EQ(meses, doArquivo.at(S(serie))) << serie;
        }
    }
};

class ReferenciasIntercambio : public ReferenciasArquivo, public ::testing::WithParamInterface<TCasoReferencias> {};

TEST_P(ReferenciasIntercambio, ExportsIntoOneFileWriteEachReferenceOnceAndImportEachRecordOnce)
{
    const TCasoReferencias &c = GetParam();
    const QString arquivo = Pasta(S("Inter.db"));
    for (const TExportacao &e : c.exportacoes)
        ASSERT_NO_FATAL_FAILURE(Exportar(arquivo, GravarMeses(e), e.tipo));

    const std::map<QString, int> doArquivo = LinhasDoArquivo(arquivo);
    for (const TTabelaExportada &t : TABELAS_EXPORTADAS) {
        const auto esperado = c.esperado.find(S(t.tabela));
        EXPECT_EQ(doArquivo.at(S(t.tabela)), esperado == c.esperado.end() ? 0 : esperado->second) << t.tabela;
    }
    ConferirImportacao(doArquivo, ImportarEmBancoVazio(arquivo));
}

// Each reference once: one basin, sub-basin, river, state and municipality,
// the two entities, each station once.
std::map<QString, int> Referencias(int estacoes)
{
    return {{S("Estacao"), estacoes}, {S("Bacia"), 1},  {S("SubBacia"), 1},
            {S("Rio"), 1},            {S("Estado"), 1}, {S("Municipio"), 1}, {S("Entidade"), 2}};
}

std::map<QString, int> Com(std::map<QString, int> m, const char *tabela, int linhas)
{
    m[S(tabela)] = linhas;
    return m;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ReferenciasIntercambio,
    ::testing::Values(
        TCasoReferencias{"duas_estacoes",
                         {{tregCotas, 100, 1, 12}, {tregCotas, 200, 1, 12}},
                         Com(Referencias(2), "Cotas", 24)},
        TCasoReferencias{"cotas_depois_chuvas",
                         {{tregCotas, 100, 1, 12}, {tregChuvas, 100, 1, 12}},
                         Com(Com(Referencias(1), "Cotas", 12), "Chuvas", 12)},
        TCasoReferencias{"mesma_estacao_em_tres_vezes",
                         {{tregCotas, 100, 1, 4}, {tregCotas, 100, 5, 8}, {tregChuvas, 200, 1, 3}, {tregCotas, 200, 9, 12}},
                         Com(Com(Referencias(2), "Cotas", 12), "Chuvas", 3)},
        // A reference record exported as the run's kind, before or after a
        // series export that brings it with the inventory, or twice: once.
        TCasoReferencias{"estacao_depois_das_cotas",
                         {{tregCotas, 100, 1, 12}, {tregEstacao, 100}},
                         Com(Referencias(1), "Cotas", 12)},
        TCasoReferencias{"estacao_antes_das_cotas",
                         {{tregEstacao, 100}, {tregCotas, 100, 1, 12}},
                         Com(Referencias(1), "Cotas", 12)},
        TCasoReferencias{"estacao_duas_vezes", {{tregEstacao, 100}, {tregEstacao, 100}}, {{S("Estacao"), 1}}},
        TCasoReferencias{"estacao_entre_cotas_e_chuvas",
                         {{tregCotas, 100, 1, 6}, {tregEstacao, 100}, {tregChuvas, 100, 1, 6}, {tregEstacao, 100}},
                         Com(Com(Referencias(1), "Cotas", 6), "Chuvas", 6)},
        TCasoReferencias{"bacia_e_entidade_depois_das_chuvas",
                         {{tregChuvas, 200, 1, 3}, {tregBacia, 1}, {tregEntidade, 8}, {tregBacia, 1}},
                         Com(Referencias(1), "Chuvas", 3)}),
    [](const auto &info) { return std::string(info.param.nome); });

// A station exported as a record into a file its series' inventory already
// brought it into takes that record's place with its pictures (the memo says
// so), again and again; two stations of one code in one run write the first
// alone, with an AVISO line. The file always holds the station once, its
// pictures once, pointing at it.
TEST_F(ReferenciasArquivo, AStationExportedAsARecordTakesThePlaceOfTheFilesOneWithItsPictures)
{
    const QString arquivo = Pasta(S("Inter.db"));
    const double estacao = ContarPrincipal(S("SELECT RegistroID FROM Estacao WHERE Codigo = ? AND Importado = ?"),
                                           {100, AREA_PERMANENTE});
    GravarImagem(estacao, S("foto.png"), QByteArray("\x89PNG-foto", 9));
    ASSERT_NO_FATAL_FAILURE(Exportar(arquivo, GravarMeses({tregCotas, 100, 1, 3}), tregCotas));
    const auto noArquivo = [&](const QString &sql) {
        const int n = ::Contar(Arquivo(arquivo), sql, {});
        m_arquivos.clear();
        return n;
    };
    EXPECT_EQ(noArquivo(S("SELECT COUNT(*) FROM Imagem")), 0);
    const QString substituida =
        S("O registro de Estação de código 100 que o arquivo de intercâmbio já tinha foi substituído pelo exportado.");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        TAcompanhamentoGravado relator;
        TExportarThread(arquivo, {estacao}, tregEstacao, true, false).ExportarRegistros(relator);
        const QStringList memo = relator.Linhas();
        EXPECT_TRUE(memo.contains(substituida)) << memo.join('\n').toStdString();
        EXPECT_TRUE(memo.contains(S("1 registro de Estação exportado."))) << memo.join('\n').toStdString();
        EXPECT_EQ(noArquivo(S("SELECT COUNT(*) FROM Estacao WHERE Codigo = 100")), 1);
        EXPECT_EQ(noArquivo(S("SELECT COUNT(*) FROM Imagem")), 1);
        EXPECT_EQ(noArquivo(S("SELECT COUNT(*) FROM Imagem i JOIN Estacao e ON e.RegistroID = i.RegistroID")), 1);
    }

    // The same code twice in one run, into a new file: the first alone.
    TBEstacao copia;
    copia.Importado = AREA_IMPORTADO;
    copia.Codigo = 100;
    copia.Nome = S("Ponte Nova (importada)");
    const double importada = Gravar(copia);
    const QString outro = Pasta(S("Outro.db"));
    TAcompanhamentoGravado relator;
    TExportarThread(outro, {estacao, importada}, tregEstacao, true, false).ExportarRegistros(relator);
    const QStringList memo = relator.Linhas();
    EXPECT_TRUE(memo.contains(S("AVISO: mais de um registro de Estação escolhido tem o código 100: só o primeiro foi "
                                "exportado.")))
        << memo.join('\n').toStdString();
    EXPECT_TRUE(memo.contains(S("1 registro de Estação exportado."))) << memo.join('\n').toStdString();
    EXPECT_FALSE(memo.contains(substituida));
    EXPECT_EQ(::Contar(Arquivo(outro), S("SELECT COUNT(*) FROM Estacao"), {}), 1);
    EXPECT_EQ(::Contar(Arquivo(outro), S("SELECT Importado FROM Estacao"), {}), AREA_PERMANENTE);
    m_arquivos.clear();
}

// A file that holds references twice (as an earlier version wrote them with
// every export into the same file, or as a hand edit leaves them): each of
// its records is imported once, the months once each.
TEST_F(ReferenciasArquivo, AFileHoldingReferencesTwiceImportsEachRecordOnce)
{
    const QString arquivo = Pasta(S("Repetido.db"));
    TExportacao cotas{tregCotas, 100, 1, 12};
    ASSERT_NO_FATAL_FAILURE(Exportar(arquivo, GravarMeses(cotas), tregCotas));
    {
        TDBanco &arq = Arquivo(arquivo);
        QSqlQuery q(arq.Conexao());
        for (const char *tabela : {"Estacao", "Estado", "Municipio", "Entidade", "Bacia"}) {
            for (const QString &sql :
                 {S("CREATE TEMP TABLE Copia AS SELECT * FROM %1"), S("UPDATE Copia SET RegistroID = RegistroID + 100000"),
                  S("INSERT INTO %1 SELECT * FROM Copia"), S("DROP TABLE Copia")})
                ASSERT_TRUE(q.exec(sql.arg(S(tabela)))) << tabela << ": " << q.lastError().text().toStdString();
        }
        m_arquivos.clear();
    }
    const std::map<QString, int> doArquivo = LinhasDoArquivo(arquivo);
    ASSERT_EQ(doArquivo.at(S("Cotas")), 12);
    ASSERT_EQ(doArquivo.at(S("Estacao")), 2);
    ASSERT_EQ(doArquivo.at(S("Entidade")), 4);
    ConferirImportacao(doArquivo, ImportarEmBancoVazio(arquivo));
}

} // namespace

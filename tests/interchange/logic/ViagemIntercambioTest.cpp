// Round trip of the 32 kinds: one record of each kind, every column of its
// rows filled with a value of its own, is exported by the export routine into
// an interchange file and imported back by the import routine; the imported
// copy's rows then hold the same values in every column, identifiers, area
// flags and audit columns aside. Runs with the current database on SQLite and
// on the PostgreSQL test server through ODBC.
#include "data/BancoCompletoTeste.h"

#include "interchange/logic/AcompanhamentoGravado.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportarThread.h"

#include "core/Datas.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DefinicaoEsquema.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

const QStringList FORA_DA_COMPARACAO = {S("RegistroID"), S("Importado"), S("Temporario"), S("Removido"),
                                        S("ImportadoRepetido"), S("DataIns"), S("DataAlt"), S("RespAlt")};
constexpr int ESTACAO = 4242;
// Columns that the storage classes derive on every save (from the record's
// other values, its child rows or its pictures), or that no record keeps.
const QStringList DERIVADAS = {S("Estacao.Operando"), S("Estacao.NumImagens"), S("PerfilTransversal.NumVerticais"),
                               S("CurvaDescargaTabelaVazao.Cota"), S("Vazoes24.DiaMinima")};

// The value of a column: its own for each position, of the column's type.
QVariant ValorColuna(const TColunaEsquema &c, int posicao, int semente)
{
    const int n = posicao + semente;
    if (c.Nome.compare(S("EstacaoCodigo"), Qt::CaseInsensitive) == 0)
        return ESTACAO;
    if (c.Nome.compare(S("NivelConsistencia"), Qt::CaseInsensitive) == 0)
        return NIVEL_CONSISTIDO;
    switch (c.Tipo) {
    case TTipoColuna::Real: return n + 0.25;
    case TTipoColuna::Simples: return n + 0.5;
    case TTipoColuna::Inteiro: return n;
    case TTipoColuna::Curto: return n % 100 + 1;
    case TTipoColuna::Byte: return 1;
    case TTipoColuna::Data:
        if (c.Nome.contains(S("Hora"), Qt::CaseInsensitive))
            return QDateTime(QDate(1900, 1, 1), QTime(10 + n % 10, 30));
        return QDateTime(QDate(2020, 1 + n % 12, 1 + n % 28), QTime(0, 0));
    case TTipoColuna::Texto: return QString::number(n % 10).left(c.Tamanho);  // read as text or number
    case TTipoColuna::TextoLongo: return S("texto longo %1").arg(n);
    case TTipoColuna::Binario: return {};
    }
    return {};
}

class ViagemIntercambio : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        m_t = CriarBancoCompleto(GetParam(), m_motivo);
        if (!m_t)
            return;
        DefinirBanco(m_t->NovaConexao());
    }
    void TearDown() override { DefinirBanco(std::make_unique<TDBanco>()); }

    // One row of the table for the record, every column filled (but pictures).
    void Inserir(const QString &tabela, double registroID, int semente)
    {
        const TTabelaEsquema *t = DefinicaoEsquema().Tabela(tabela);
        ASSERT_TRUE(t) << tabela.toStdString();
        QStringList colunas, marcas;
        QVariantList valores;
        for (int i = 0; i < t->Colunas.size(); ++i) {
            const TColunaEsquema &c = t->Colunas[i];
            QVariant v = ValorColuna(c, i, semente);
            if (c.Nome == QLatin1String("RegistroID"))
                v = registroID;
            else if (FORA_DA_COMPARACAO.mid(1, 4).contains(c.Nome))
                v = 0;  // a permanent record
            if (!v.isValid())
                continue;
            colunas << c.Nome;
            marcas << S("?");
            valores << v;
        }
        QSqlQuery q(Banco()->Conexao());
        ASSERT_TRUE(q.prepare(S("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(','), marcas.join(','))))
            << q.lastError().text().toStdString();
        for (const QVariant &v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << tabela.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // Differences between the rows of the original and of its copy.
    QStringList Diferencas(const QString &tabela, double original, double copia)
    {
        const TTabelaEsquema *t = DefinicaoEsquema().Tabela(tabela);
        const auto linhas = [&](double id) {
            QList<QSqlRecord> rs;
            QSqlQuery q(Banco()->Conexao());
            q.prepare(S("SELECT * FROM %1 WHERE RegistroID = ?").arg(tabela));
            q.addBindValue(id);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            while (q.next())
                rs << q.record();
            return rs;
        };
        const QList<QSqlRecord> a = linhas(original);
        const QList<QSqlRecord> b = linhas(copia);
        QStringList dif;
        if (a.size() != b.size() || a.isEmpty())
            return {S("%1: %2 rows, copy %3").arg(tabela).arg(a.size()).arg(b.size())};
        for (int r = 0; r < a.size(); ++r) {
            for (const TColunaEsquema &c : t->Colunas) {
                if (FORA_DA_COMPARACAO.contains(c.Nome) || c.Tipo == TTipoColuna::Binario
                    || DERIVADAS.contains(tabela + QLatin1Char('.') + c.Nome))
                    continue;
                const QVariant x = a[r].value(c.Nome);
                const QVariant y = b[r].value(c.Nome);
                bool igual;
                if (x.isNull() || y.isNull())
                    igual = x.isNull() == y.isNull();
                else if (c.Tipo == TTipoColuna::Data)
                    igual = x.toDateTime() == y.toDateTime();
                else if (c.Tipo == TTipoColuna::Texto || c.Tipo == TTipoColuna::TextoLongo)
                    igual = x.toString() == y.toString();
                else
                    igual = x.toDouble() == y.toDouble();
                if (!igual)
                    dif << S("%1.%2: %3 / %4").arg(tabela, c.Nome, x.toString(), y.toString());
            }
        }
        return dif;
    }

    // Imports the file through the interchange import and through the
    // intermediate-database loop (which reads the same file), each checked.
    void ImportarDosDoisModos(const QString &arquivo,
                              const std::function<void(TImportarThread &, const TAcompanhamentoGravado &)> &conferir)
    {
        {
            SCOPED_TRACE("importação de intercâmbio");
            TImportarThread importar;
            importar.Arquivos = {arquivo};
            TAcompanhamentoGravado relator;
            importar.ImportarArquivos(relator);
            conferir(importar, relator);
        }
        {
            SCOPED_TRACE("banco intermediário");
            TImportarThread importar;
            importar.Arquivo = arquivo;
            TAcompanhamentoGravado relator;
            importar.ImportarBanco(relator);
            conferir(importar, relator);
        }
    }

    std::unique_ptr<TBancoTeste> m_t;
    QString m_motivo;
    QTemporaryDir m_pasta;
};

TEST_P(ViagemIntercambio, ThirtyTwoKindsComeBackFieldByField)
{
    EXIGIR_BANCO(m_t, m_motivo);
    ASSERT_TRUE(m_pasta.isValid());
    const QList<TTipoRegistro> tipos = TImportarThread::TiposIntercambio();
    QHash<TTipoRegistro, double> originais;
    QHash<TTipoRegistro, QStringList> tabelas;
    double id = 1000;
    for (const TTipoRegistro tipo : tipos) {
        std::unique_ptr<TDRegistro> arm = Banco()->CriarArmazenador(tipo);
        ASSERT_TRUE(arm) << tipo;
        QStringList ts = arm->TabelasRemocao();
        ts.removeAll(S("Imagem"));  // pictures have their own tests
        // A sheet's sub-rows are records of their own kinds (36 to 39), tied
        // to the sheet by its code; the intermediate-database loop moves them.
        if (tipo == tregFichaDescritiva)
            ts = ts.mid(0, 1);
        tabelas[tipo] = ts;
        originais[tipo] = ++id;
        for (const QString &tabela : ts)
            Inserir(tabela, id, tipo * 7);
    }
    m_t->Executar(S("UPDATE Identificadores SET RegistroID = 100000"));

    const QString arquivo = m_pasta.filePath(S("Inter.db"));
    for (const TTipoRegistro tipo : tipos) {
        TAcompanhamentoGravado relator;
        TExportarThread(arquivo, {originais[tipo]}, tipo, false).ExportarRegistros(relator);
        ASSERT_TRUE(relator.Linhas().contains(S("1 registros de ") + NomeTipoRegistro(tipo) + S(" exportados.")))
            << relator.Linhas().join('\n').toStdString();
    }

    TImportarThread importar;
    importar.Arquivos = {arquivo};
    TAcompanhamentoGravado relator;
    importar.ImportarArquivos(relator);
    EXPECT_FALSE(relator.Linhas().join('\n').contains(S("ERRO"))) << relator.Linhas().join('\n').toStdString();

    for (const TTipoRegistro tipo : tipos) {
        SCOPED_TRACE(NomeTipoRegistro(tipo).toStdString());
        const TVetorPersistenteID novos = importar.Novos.Do(tipo);
        ASSERT_EQ(novos.size(), 1) << NomeTipoRegistro(tipo).toStdString() << "\n"
                                   << relator.Linhas().join('\n').toStdString();
        EXPECT_NE(novos.first(), originais[tipo]);
        QSqlQuery q(Banco()->Conexao());
        q.prepare(S("SELECT Importado, Temporario, Removido, ImportadoRepetido FROM %1 WHERE RegistroID = ?")
                      .arg(tabelas[tipo].first()));
        q.addBindValue(novos.first());
        ASSERT_TRUE(q.exec() && q.next()) << tipo;
        EXPECT_EQ(q.value(0).toInt(), AREA_IMPORTADO);
        EXPECT_EQ(q.value(1).toInt(), 0);
        EXPECT_EQ(q.value(2).toInt(), REMOVIDO_NAO);
        EXPECT_EQ(q.value(3).toInt(), REPETIDO_NENHUM);
        for (const QString &tabela : tabelas[tipo]) {
            const QStringList dif = Diferencas(tabela, originais[tipo], novos.first());
            EXPECT_TRUE(dif.isEmpty()) << NomeTipoRegistro(tipo).toStdString() << ": "
                                       << dif.join('\n').toStdString();
        }
    }
}

// A descriptive sheet with two measuring sections, exported into an
// interchange file, comes back with both sections through the interchange
// import and through the intermediate-database loop (which reads the same
// file): the sections travel with their sheet, and no line says ERRO.
TEST_P(ViagemIntercambio, ASheetsMeasuringSectionsTravelWithIt)
{
    EXIGIR_BANCO(m_t, m_motivo);
    ASSERT_TRUE(m_pasta.isValid());
    TBFichaDescritiva ficha;
    ficha.Importado = AREA_PERMANENTE;
    ficha.estacaocodigo = ESTACAO;
    ficha.estacaonome = S("Ponte Velha");
    ficha.dataficha = QDateParaData(QDate(2020, 5, 4));
    const struct {
        int distancia, fundo;
        const char *observacao;
    } secoes[] = {{50, 3, "a montante da ponte"}, {120, 1, "a jusante"}};
    for (int i = 1; i <= 2; ++i) {
        ficha.SetSecaoMedicaoFichaDescritivaCodigo(i, 0);
        ficha.SetSecaoMedicaoDistanciaSecaoRegua(i, secoes[i - 1].distancia);
        ficha.SetSecaoMedicaoFundo(i, secoes[i - 1].fundo);
        ficha.SetSecaoMedicaoObservacao(i, S(secoes[i - 1].observacao));
    }
    const double original = Banco()->CriarArmazenador(tregFichaDescritiva)->Salvar(ficha);

    const QString arquivo = m_pasta.filePath(S("Fichas.db"));
    TAcompanhamentoGravado exportacao;
    TExportarThread(arquivo, {original}, tregFichaDescritiva, false).ExportarRegistros(exportacao);
    ASSERT_TRUE(exportacao.Linhas().contains(S("1 registros de Fichas Descritivas exportados.")))
        << exportacao.Linhas().join('\n').toStdString();

    const auto conferir = [&](TImportarThread &importar, const TAcompanhamentoGravado &relator) {
        const QString memo = relator.Linhas().join('\n');
        EXPECT_TRUE(relator.Linhas().filter(S("ERRO")).isEmpty()) << memo.toStdString();
        EXPECT_TRUE(relator.Linhas().contains(S("1 registros de Fichas Descritivas importados."))) << memo.toStdString();
        const TVetorPersistenteID novos = importar.Novos.Do(tregFichaDescritiva);
        ASSERT_EQ(novos.size(), 1) << memo.toStdString();
        const auto copia = Banco()->CriarArmazenador(tregFichaDescritiva)->Carregar(novos.first());
        const auto &f = static_cast<const TBFichaDescritiva &>(*copia);
        EXPECT_EQ(f.Importado, AREA_IMPORTADO);
        ASSERT_EQ(f.GetNumSecoesMedicao(), 2);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(f.GetSecaoMedicaoFichaDescritivaCodigo(i), novos.first()) << i;
            EXPECT_EQ(f.GetSecaoMedicaoDistanciaSecaoRegua(i), secoes[i - 1].distancia) << i;
            EXPECT_EQ(f.GetSecaoMedicaoFundo(i), secoes[i - 1].fundo) << i;
            EXPECT_EQ(f.GetSecaoMedicaoObservacao(i), S(secoes[i - 1].observacao)) << i;
        }
    };
    ImportarDosDoisModos(arquivo, conferir);
    // The original and the two copies, two sections each, none left over.
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM fichasecaomedicao")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 6);
}

// The database refuses the fifth of ten records of a file, in the middle of
// a batch: on either back end that record alone is refused, with its ERRO
// line, and the nine others are imported (through the interchange import
// and through the intermediate-database loop, which reads the same file).
TEST_P(ViagemIntercambio, ARecordTheDatabaseRefusesIsRefusedAloneAndTheRestOfTheFileImports)
{
    EXIGIR_BANCO(m_t, m_motivo);
    ASSERT_TRUE(m_pasta.isValid());
    TVetorPersistenteID originais;
    auto arm = Banco()->CriarArmazenador(tregCotas);
    for (int mes = 1; mes <= 10; ++mes) {
        TBCotas c;
        c.EstacaoCodigo = ESTACAO;
        c.NivelConsistencia = NIVEL_CONSISTIDO;
        c.Data = QDateParaData(QDate(2019, mes, 1));
        c.SetCota(1, 100 + mes);
        originais << arm->Salvar(c);
    }
    const QString arquivo = m_pasta.filePath(S("Cotas.db"));
    TAcompanhamentoGravado exportacao;
    TExportarThread(arquivo, originais, tregCotas, false).ExportarRegistros(exportacao);
    ASSERT_TRUE(exportacao.Linhas().contains(S("10 registros de Cotas exportados.")))
        << exportacao.Linhas().join('\n').toStdString();

    if (GetParam() == TServidorTeste::PostgreSQL) {
        m_t->Executar(S("CREATE FUNCTION recusa_quinto() RETURNS trigger AS $$ BEGIN "
                        "IF NEW.Importado = 1 AND NEW.Cota01 = 105 THEN RAISE EXCEPTION 'quinto recusado'; END IF; "
                        "RETURN NEW; END $$ LANGUAGE plpgsql"));
        m_t->Executar(S("CREATE TRIGGER recusa_quinto BEFORE INSERT ON Cotas FOR EACH ROW EXECUTE FUNCTION recusa_quinto()"));
    } else {
        m_t->Executar(S("CREATE TRIGGER recusa_quinto BEFORE INSERT ON Cotas WHEN NEW.Importado = 1 AND NEW.Cota01 = 105 "
                        "BEGIN SELECT RAISE(ABORT, 'quinto recusado'); END"));
    }

    const auto conferir = [&](TImportarThread &importar, const TAcompanhamentoGravado &relator) {
        const QString memo = relator.Linhas().join('\n');
        const QStringList erros = relator.Linhas().filter(S("ERRO"));
        ASSERT_EQ(erros.size(), 1) << memo.toStdString();
        EXPECT_TRUE(erros.first().startsWith(S("ERRO: não foi possível gravar registro de Cotas no banco de dados. ")))
            << memo.toStdString();
        EXPECT_TRUE(erros.first().contains(S("quinto recusado"))) << memo.toStdString();
        EXPECT_TRUE(relator.Linhas().contains(S("9 registros de Cotas importados."))) << memo.toStdString();
        EXPECT_FALSE(Banco()->EmTransacao());
        QList<int> meses;
        for (const double id : importar.Novos.Do(tregCotas)) {
            const auto r = arm->Carregar(id);
            EXPECT_EQ(r->Importado, AREA_IMPORTADO);
            meses << DataParaQDate(static_cast<const TBCotas &>(*r).Data).month();
        }
        EXPECT_EQ(meses, (QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
    };
    ImportarDosDoisModos(arquivo, conferir);
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 18);
}

INSTANTIATE_TEST_SUITE_P(Servidores, ViagemIntercambio,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace

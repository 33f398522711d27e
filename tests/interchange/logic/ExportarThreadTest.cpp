// The interchange export routine, run headless with a recording reporter on
// SQLite files: the memo, the counts, the inventory taken along once, the
// pictures, stop, appending to an existing file, files that cannot be
// created or opened, and the all-or-nothing store of one record.
#include "ExportacaoTeste.h"

#include "interchange/logic/ExportarThread.h"

#include "core/Imagem.h"
#include "core/ItemConsulta.h"
#include "data/DArmazenador.h"
#include "data/DImagem.h"
#include "data/ArquivoDestino.h"
#include "common/LimiteTamanhoTeste.h"
#include "core/ErrosSistema.h"
#include "common/ModosArquivoTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>

#include <cerrno>
#include <optional>

namespace {

// One typed path and the path the export should use for it, both as UTF-8 literals.
struct CasoCaminho {
    const char *digitado;
    const char *esperado;
};

class CaminhoIntercambio : public ::testing::TestWithParam<CasoCaminho> {};

// CaminhoArquivoIntercambio trims the typed text first and then adds ".db" only when the file name
// itself has no extension. A blank entry has to come back empty and not as a file called ".db".
TEST_P(CaminhoIntercambio, AppendsDbOnlyWithoutExtension)
{
    EXPECT_EQ(CaminhoArquivoIntercambio(QString::fromUtf8(GetParam().digitado)),
              QString::fromUtf8(GetParam().esperado));
}

// The dot in "/tmp/a.b/dados" belongs to a folder, so it does not count as an extension and ".db"
// is still added. The tests are named by index because GoogleTest takes only letters, digits and
// underscores in a test name, which these paths would break.
INSTANTIATE_TEST_SUITE_P(Casos, CaminhoIntercambio,
                         ::testing::Values(CasoCaminho{"dados", "dados.db"}, CasoCaminho{"dados.txt", "dados.txt"},
                                           CasoCaminho{"  dados  ", "dados.db"},
                                           CasoCaminho{"/tmp/a.b/dados", "/tmp/a.b/dados.db"},
                                           CasoCaminho{"/tmp/Inter.db", "/tmp/Inter.db"}, CasoCaminho{"   ", ""}),
                         [](const auto &info) { return "caso" + std::to_string(info.index); });

// Fixture for most tests below. It calls ExportarRegistros directly and waits for it, so the memo
// is complete and the file is ready to be read when Exportar returns.
class Exportacao : public BancoExportacao {
protected:
    // Without substituir the run creates the file when it does not exist and adds to it when it
    // does, so two calls in a row with the same path pile up records.
    QStringList Exportar(const QString &arquivo, const TVetorPersistenteID &ids, TTipoRegistro tipo,
                         bool inventario, bool substituir = false)
    {
        TAcompanhamentoGravado relator;
        TExportarThread exportar(arquivo, ids, tipo, inventario, substituir);
        exportar.ExportarRegistros(relator);
        return relator.Linhas();
    }
    // Only builds the path. Nothing exists there until an export runs, and repeated calls within a
    // test reach the same file.
    QString ArquivoNovo() const { return Pasta(QStringLiteral("Inter.db")); }
};

// All three months belong to station 100, so the inventory is needed three times but may be
// written only once. The run stores ten rows in all: three stage records, one station and six
// reference records.
TEST_F(Exportacao, ThreeStageRecordsTakeOneStationAndEachReferenceOnce)
{
    // With the warning on, any inventory record the run failed to find would add a line and break
    // the exact memo comparison below.
    Config().AlertaFaltaDadosInventario = true;
    GravarEstacaoComInventario();
    const TVetorPersistenteID ids{GravarCotas(1), GravarCotas(2), GravarCotas(3)};

    TAcompanhamentoGravado relator;
    TExportarThread exportar(ArquivoNovo(), ids, tregCotas, true);
    exportar.ExportarRegistros(relator);

    EXPECT_EQ(relator.Linhas(), (QStringList{QStringLiteral("Criando arquivo de intercâmbio..."),
                                           QStringLiteral("Exportando registros..."),
                                           QStringLiteral("3 registros de Cotas exportados.")}));
    EXPECT_EQ(relator.Legendas, QStringList{NomeTipoRegistro(tregCotas)});
    // Progress counts the chosen records alone. The seven inventory rows written along with them
    // move neither the position nor the maximum.
    EXPECT_EQ(relator.Posicao(), 3);
    EXPECT_EQ(relator.Maximo(), 3);
    EXPECT_EQ(exportar.Feitos, 3);

    TDBanco &arq = Arquivo(ArquivoNovo());
    EXPECT_EQ(Contar(arq, QStringLiteral("Cotas")), 3);
    EXPECT_EQ(Contar(arq, QStringLiteral("Estacao")), 1);
    EXPECT_EQ(Contar(arq, QStringLiteral("Bacia")), 1);
    EXPECT_EQ(Contar(arq, QStringLiteral("SubBacia")), 1);
    EXPECT_EQ(Contar(arq, QStringLiteral("Rio")), 1);
    EXPECT_EQ(Contar(arq, QStringLiteral("Estado")), 1);
    EXPECT_EQ(Contar(arq, QStringLiteral("Municipio")), 1);
    // One entity, because GravarEstacaoComInventario uses code 7 both as responsible and as
    // operator by default.
    EXPECT_EQ(Contar(arq, QStringLiteral("Entidade")), 1);
    EXPECT_EQ(Contar(arq, QStringLiteral("Imagem")), 0);
}

// Compares what the storage classes read back from each database, so a field lost on either the
// write or the read side shows up as a difference.
TEST_F(Exportacao, ExportedRecordsLoadBackFieldByField)
{
    GravarEstacaoComInventario();
    const double id = GravarCotas(4);
    Exportar(ArquivoNovo(), {id}, tregCotas, true);

    auto original = Banco()->CriarArmazenador(tregCotas)->Carregar(id);
    TDBanco &arq = Arquivo(ArquivoNovo());
    QSqlQuery q(arq.Conexao());
    // The identifier is looked up in the file instead of reusing id, since the copy need not have
    // the identifier of the original. The file holds one stage record, so the first row is the
    // right one.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT RegistroID FROM Cotas")) && q.next());
    auto copia = arq.CriarArmazenador(tregCotas)->Carregar(q.value(0).toDouble());
    // Carregar hands back the base record type. The casts hold because both objects came from the
    // tregCotas storage class.
    const auto &o = static_cast<const TBCotas &>(*original);
    const auto &c = static_cast<const TBCotas &>(*copia);
    EXPECT_EQ(c.EstacaoCodigo, o.EstacaoCodigo);
    EXPECT_EQ(c.NivelConsistencia, o.NivelConsistencia);
    EXPECT_EQ(c.Importado, o.Importado);
    EXPECT_EQ(c.Temporario, o.Temporario);
    EXPECT_EQ(c.Removido, o.Removido);
    EXPECT_EQ(c.Data, o.Data);
    EXPECT_EQ(c.MediaDiaria, o.MediaDiaria);
    EXPECT_EQ(c.Maxima, o.Maxima);
    // GravarCotas fills days 1 to 28 only, so days 29 to 31 check that a day without a reading
    // arrives just as unset, with the same status.
    for (int dia = 1; dia <= 31; ++dia) {
        EXPECT_EQ(c.GetCota(dia), o.GetCota(dia)) << dia;
        EXPECT_EQ(c.GetCotaStatus(dia), o.GetCotaStatus(dia)) << dia;
    }

    ASSERT_TRUE(q.exec(QStringLiteral("SELECT RegistroID FROM Estacao")) && q.next());
    auto estacao = arq.CriarArmazenador(tregEstacao)->Carregar(q.value(0).toDouble());
    const auto &e = static_cast<const TBEstacao &>(*estacao);
    EXPECT_EQ(e.Codigo, 100);
    EXPECT_EQ(e.Nome, QStringLiteral("Ponte d'Água"));
    EXPECT_EQ(e.BaciaCodigo, 1);
    EXPECT_EQ(e.SubBaciaCodigo, 11);
    EXPECT_EQ(e.RioCodigo, 111);
    EXPECT_EQ(e.EstadoCodigo, 5);
    EXPECT_EQ(e.MunicipioCodigo, 55);
    EXPECT_EQ(e.ResponsavelCodigo, 7);
    EXPECT_EQ(e.OperadoraCodigo, 7);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT RegistroID FROM Municipio")) && q.next());
    auto municipio = arq.CriarArmazenador(tregMunicipio)->Carregar(q.value(0).toDouble());
    EXPECT_EQ(static_cast<const TBMunicipio &>(*municipio).Nome, QStringLiteral("Itabira"));
    EXPECT_EQ(static_cast<const TBMunicipio &>(*municipio).EstadoCodigo, 5);
}

// The codes of the station's two entities and how many entity rows the file should hold for them.
struct CasoEntidades {
    int responsavel;
    int operadora;
    int entidades;
};

// The parameter comes in through WithParamInterface because Exportacao is already a test fixture;
// TestWithParam would bring in a second ::testing::Test base.
class ExportacaoEntidades : public Exportacao, public ::testing::WithParamInterface<CasoEntidades> {};

// Two records are exported so that an entity could be repeated in two ways: within one station, as
// responsible and operator, and again with the second record.
TEST_P(ExportacaoEntidades, SameEntityIsStoredOnce)
{
    GravarEstacaoComInventario(AREA_PERMANENTE, GetParam().responsavel, GetParam().operadora);
    Exportar(ArquivoNovo(), {GravarCotas(1), GravarCotas(2)}, tregCotas, true);
    EXPECT_EQ(Contar(Arquivo(ArquivoNovo()), QStringLiteral("Entidade")), GetParam().entidades);
}

// The names follow from the expected count, so they stay unique only while each count appears
// once. Another case expecting 2 would also be called "distintas", and GoogleTest refuses
// duplicate names.
INSTANTIATE_TEST_SUITE_P(Casos, ExportacaoEntidades,
                         ::testing::Values(CasoEntidades{7, 7, 1}, CasoEntidades{7, 8, 2}),
                         [](const auto &info) { return info.param.entidades == 1 ? "mesma" : "distintas"; });

// The stage records point to the station by code, and a station found only in the imported area
// does not count as found. Its absence does not hold back the stage records, and three records
// with the same missing station give one warning, not three.
TEST_F(Exportacao, StationOnlyInImportedAreaIsLeftOutWithOneWarning)
{
    Config().AlertaFaltaDadosInventario = true;
    GravarEstacaoComInventario(AREA_IMPORTADO);
    const QStringList linhas = Exportar(ArquivoNovo(), {GravarCotas(1), GravarCotas(2), GravarCotas(3)}, tregCotas, true);

    const QStringList avisos = linhas.filter(QRegularExpression(QStringLiteral("^AVISO: ")));
    // The warning says where the station is.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("AVISO: Registro de \"Estação\" não encontrado no banco de dados. Ele "
                                                 "está em Registros Importados: use \"Enviar para Permanentes\".")});
    EXPECT_TRUE(linhas.contains(QStringLiteral("3 registros de Cotas exportados.")));
    TDBanco &arq = Arquivo(ArquivoNovo());
    EXPECT_EQ(Contar(arq, QStringLiteral("Cotas")), 3);
    EXPECT_EQ(Contar(arq, QStringLiteral("Estacao")), 0);
    // The basin is stored in the permanent area, yet it is left out too: reference records are
    // reached through the station, so without the station none of them is taken.
    EXPECT_EQ(Contar(arq, QStringLiteral("Bacia")), 0);
}

// No station is stored at all here; GravarCotas only writes its code. With the setting off the gap
// passes silently and the record is still exported.
TEST_F(Exportacao, MissingStationWithoutWarningSettingWritesNoWarning)
{
    Config().AlertaFaltaDadosInventario = false;
    const QStringList linhas = Exportar(ArquivoNovo(), {GravarCotas(1)}, tregCotas, true);
    EXPECT_TRUE(linhas.filter(QStringLiteral("AVISO")).isEmpty()) << linhas.join('|').toStdString();
    EXPECT_EQ(Contar(Arquivo(ArquivoNovo()), QStringLiteral("Cotas")), 1);
}

// The station and its references are all available, so the zero counts below come from the
// inventory switch and not from missing data.
TEST_F(Exportacao, SettingOffExportsOnlyTheChosenRecordsAndTheMemoSaysSo)
{
    GravarEstacaoComInventario();
    const QStringList linhas = Exportar(ArquivoNovo(), {GravarCotas(1)}, tregCotas, false);
    EXPECT_TRUE(linhas.contains(AvisoSemInventario(tregCotas))) << linhas.join('|').toStdString();
    // The check above compares the memo with the function that makes the text, so it would accept
    // any wording. This one fixes the part that tells the user something was left behind.
    EXPECT_TRUE(AvisoSemInventario(tregCotas).contains(QStringLiteral("não foi exportado")));
    // Stations and catalogues themselves carry no such line.
    EXPECT_TRUE(AvisoSemInventario(tregEstacao).isEmpty());
    TDBanco &arq = Arquivo(ArquivoNovo());
    EXPECT_EQ(Contar(arq, QStringLiteral("Cotas")), 1);
    EXPECT_EQ(Contar(arq, QStringLiteral("Estacao")), 0);
    EXPECT_EQ(Contar(arq, QStringLiteral("Entidade")), 0);
}

// The inventory is asked for, but for a station it brings nothing: basin and entity stay at zero.
// Pictures are treated as part of the station and go with it.
TEST_F(Exportacao, StationsBringTheirPicturesAndNoReferenceRecord)
{
    const double estacao = GravarEstacaoComInventario();
    QByteArray bytes(5000, '\0');
    // Since 31 is odd, each run of 256 bytes goes through all 256 values, zero included; byte 9,
    // for example, is 279 & 0xff = 23. A copy cut at a zero byte or converted as text would
    // therefore not match.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31) & 0xff);
    ASSERT_NO_FATAL_FAILURE(GravarImagem(estacao, QStringLiteral("foto.png"), bytes, QStringLiteral("Régua")));

    const QStringList linhas = Exportar(ArquivoNovo(), {estacao}, tregEstacao, true);
    EXPECT_TRUE(linhas.contains(QStringLiteral("1 registro de Estação exportado."))) << linhas.join('|').toStdString();

    TDBanco &arq = Arquivo(ArquivoNovo());
    EXPECT_EQ(Contar(arq, QStringLiteral("Estacao")), 1);
    EXPECT_EQ(Contar(arq, QStringLiteral("Bacia")), 0);
    EXPECT_EQ(Contar(arq, QStringLiteral("Entidade")), 0);
    QSqlQuery q(arq.Conexao());
    // The join proves that the picture is tied to the identifier the station has in the file. A
    // picture still carrying an identifier that no station in the file has would give no row.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT i.ImagemID FROM Imagem i JOIN Estacao e ON e.RegistroID = i.RegistroID")));
    ASSERT_TRUE(q.next());
    auto imgArq = arq.CriarArmazenadorImagem();
    auto copia = imgArq->Carregar(q.value(0).toDouble());
    // After this call Arquivo names a file that holds the picture's bytes, and that file is what
    // gets compared.
    imgArq->CarregarBits(*copia);
    QFile f(copia->Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(copia->Nome, QStringLiteral("Régua"));
    // No second row: the picture was stored once.
    EXPECT_FALSE(q.next());
}

// A stop half-way: a file the run created goes; a file it added to stays,
// and the memo says how many records of the run it holds.
TEST_F(Exportacao, StopAfterSomeRecordsRemovesItsNewFileOrTellsWhatTheOldOneHolds)
{
    GravarEstacaoComInventario();
    const TVetorPersistenteID ids{GravarCotas(1), GravarCotas(2), GravarCotas(3), GravarCotas(4)};
    // Runs the four-record export with a reporter that asks to stop at position 2, so two records
    // are stored and two are not. The same stop is used for a new file and for an existing one.
    const auto parar = [&](const QString &arquivo) {
        TAcompanhamentoGravado relator;
        relator.PararNaPosicao(2);
        TExportarThread exportar(arquivo, ids, tregCotas, true);
        exportar.ExportarRegistros(relator);
        return relator.Linhas();
    };
    QStringList linhas = parar(ArquivoNovo());
    ASSERT_GE(linhas.size(), 2);
    // The two records stored before the stop went with the file: none is counted.
    EXPECT_EQ(linhas.at(linhas.size() - 2), QStringLiteral("0 registros de Cotas exportados."));
    EXPECT_EQ(linhas.last(), QStringLiteral("Arquivo de intercâmbio incompleto removido."));
    EXPECT_FALSE(QFileInfo::exists(ArquivoNovo()));

    const QString existente = Pasta(QStringLiteral("Existente.db"));
    // Puts one record in the file beforehand. The stopped run then adds two, which makes the three
    // rows counted at the end, while the memo speaks only of its own two out of four. The first
    // month is in the file twice, as adding does not look for duplicates.
    Exportar(existente, {ids.first()}, tregCotas, false);
    linhas = parar(existente);
    EXPECT_EQ(linhas.last(), QStringLiteral("O arquivo de intercâmbio guarda 2 dos 4 registros desta exportação."));
    EXPECT_EQ(Contar(Arquivo(existente), QStringLiteral("Cotas")), 3);
}

// The same two records are exported twice. Two rows at the end mean the old content is gone; four
// would mean the second run had added to it.
TEST_F(Exportacao, ReplacingAFileStartsItAnew)
{
    GravarEstacaoComInventario();
    const TVetorPersistenteID ids{GravarCotas(1), GravarCotas(2)};
    Exportar(ArquivoNovo(), ids, tregCotas, true);
    const QStringList segunda = Exportar(ArquivoNovo(), ids, tregCotas, true, true);
    EXPECT_TRUE(segunda.contains(QStringLiteral("Criando arquivo de intercâmbio...")));
    TDBanco &arq = Arquivo(ArquivoNovo());
    EXPECT_EQ(Contar(arq, QStringLiteral("Cotas")), 2);
    EXPECT_EQ(Contar(arq, QStringLiteral("Estacao")), 1);
    EXPECT_TRUE(PerguntaArquivoExistente(QStringLiteral("/tmp/Inter.db")).startsWith(
        QStringLiteral("O arquivo \"/tmp/Inter.db\" já existe.")));
}

// Adding the same two records again gives four rows: stage records are not matched against those
// already in the file, whereas the station and its references are.
TEST_F(Exportacao, SecondExportIntoTheSameFileAddsItsRecords)
{
    GravarEstacaoComInventario();
    const TVetorPersistenteID ids{GravarCotas(1), GravarCotas(2)};
    Exportar(ArquivoNovo(), ids, tregCotas, true);
    const QStringList segunda = Exportar(ArquivoNovo(), ids, tregCotas, true);
    EXPECT_FALSE(segunda.contains(QStringLiteral("Criando arquivo de intercâmbio...")));
    TDBanco &arq = Arquivo(ArquivoNovo());
    EXPECT_EQ(Contar(arq, QStringLiteral("Cotas")), 4);
    // The station and its references the first run wrote are not written again.
    for (const char *tabela : {"Estacao", "Bacia", "SubBacia", "Rio", "Estado", "Municipio", "Entidade"})
        EXPECT_EQ(Contar(arq, QString::fromLatin1(tabela)), 1) << tabela;
    // The copies carry identifiers of their own. Had the second run reused those of the first,
    // fewer than four distinct values would come back.
    QSqlQuery q(arq.Conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(DISTINCT RegistroID) FROM Cotas")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
}

TEST_F(Exportacao, FileThatIsNotAnInterchangeDatabaseGivesTheOpenErrorOnly)
{
    const double id = GravarCotas(1);
    // A text file, and an SQLite file of another program.
    const QString texto = Pasta(QStringLiteral("dados.txt"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um banco de dados\n");
    }
    // A valid SQLite file that lacks the interchange tables. Being able to open it as a database
    // must not be enough to accept it.
    const QString outro = Pasta(QStringLiteral("outro.db"));
    {
        // The connection and the query live in this inner block because Qt wants no object using a
        // connection to be left when removeDatabase is called on its name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro"));
        db.setDatabaseName(outro);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Planilha (x INTEGER)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outro"));
    for (const QString &caminho : {texto, outro}) {
        SCOPED_TRACE(caminho.toStdString());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are taken before the run and compared after it, so opening a wrong file has to
        // leave it untouched. The handle is closed in between, so the test does not hold the file
        // open during the export.
        const QByteArray antes = f.readAll();
        f.close();
        const QStringList linhas = Exportar(caminho, {id}, tregCotas, false);
        // The open error is the whole memo: the run ends there, without a line counting zero
        // records.
        ASSERT_EQ(linhas.size(), 1) << linhas.join('|').toStdString();
        EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("ERRO: não foi possível abrir o arquivo de intercâmbio: ")))
            << linhas[0].toStdString();
        EXPECT_TRUE(linhas[0].endsWith(QLatin1Char('.')));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
    }
}

// No record has the identifier 987654. Its failure costs one error line, and the run goes on to
// the next identifier, so the final count is 1 and not 0 or 2.
TEST_F(Exportacao, RecordThatCannotBeReadIsReportedAndTheNextFollows)
{
    const QStringList linhas = Exportar(ArquivoNovo(), {987654, GravarCotas(1)}, tregCotas, false);
    EXPECT_EQ(linhas.filter(QStringLiteral("ERRO: não foi possível ler registro do banco de dados: ")).size(), 1)
        << linhas.join('|').toStdString();
    EXPECT_EQ(linhas.last(), QStringLiteral("1 registro de Cotas exportado."));
    EXPECT_EQ(Contar(Arquivo(ArquivoNovo()), QStringLiteral("Cotas")), 1);
}

// The folders in the path do not exist and the export does not make them. The "Criando" line is
// written before the attempt, so the memo has two lines, unlike the single line of a failed
// opening.
TEST_F(Exportacao, FileThatCannotBeCreatedGivesTheCreateError)
{
    const QStringList linhas = Exportar(Pasta(QStringLiteral("nao/existe/Inter.db")), {GravarCotas(1)}, tregCotas, false);
    ASSERT_EQ(linhas.size(), 2) << linhas.join('|').toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Criando arquivo de intercâmbio..."));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("ERRO: não foi possível criar arquivo de intercâmbio: ")));
}

// A store that fails inside one record (here a trigger of the file refuses the
// picture, or the basin the record takes along) leaves nothing of that record.
TEST_F(Exportacao, FailedStoreLeavesNothingOfTheRecord)
{
    const double estacao = GravarEstacaoComInventario();
    ASSERT_NO_FATAL_FAILURE(GravarImagem(estacao, QStringLiteral("foto.jpg"), QByteArray("\xff\xd8\xff bytes")));
    const double cotas = GravarCotas(1);

    // The first export creates the file; the triggers then refuse pictures and basins.
    Exportar(ArquivoNovo(), {}, tregCotas, false);
    {
        TDBanco &arq = Arquivo(ArquivoNovo());
        QSqlQuery q(arq.Conexao());
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open. The rows
        // already written for the same record go away only if the export rolls the whole record
        // back.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER recusa_imagem BEFORE INSERT ON Imagem "
                                          "BEGIN SELECT RAISE(ABORT, 'imagem recusada'); END")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER recusa_bacia BEFORE INSERT ON Bacia "
                                          "BEGIN SELECT RAISE(ABORT, 'bacia recusada'); END")));
        // Closes the connection before the next export, which has to open the same file. The
        // reference arq points into this list and is dead from here on.
        m_arquivos.clear();
    }

    // The station row itself would be accepted; it is its picture that the trigger refuses. The
    // station must still be absent afterwards, and the failure is reported once.
    const QStringList estacoes = Exportar(ArquivoNovo(), {estacao}, tregEstacao, false);
    EXPECT_EQ(estacoes.filter(QStringLiteral("ERRO: não foi possível gravar registro no arquivo de intercâmbio ")
                              + ArquivoNovo() + QStringLiteral(": ")).size(),
              1)
        << estacoes.join('|').toStdString();
    EXPECT_TRUE(estacoes.contains(QStringLiteral("0 registros de Estação exportados.")));

    // Here the refusal hits the inventory and not the chosen record. The basin fails, so the stage
    // record that needed it is not kept or counted either.
    const QStringList series = Exportar(ArquivoNovo(), {cotas}, tregCotas, true);
    EXPECT_TRUE(series.contains(QStringLiteral("0 registros de Cotas exportados."))) << series.join('|').toStdString();

    TDBanco &arq = Arquivo(ArquivoNovo());
    EXPECT_EQ(Contar(arq, QStringLiteral("Estacao")), 0);
    EXPECT_EQ(Contar(arq, QStringLiteral("Imagem")), 0);
    EXPECT_EQ(Contar(arq, QStringLiteral("Cotas")), 0);
    EXPECT_EQ(Contar(arq, QStringLiteral("Bacia")), 0);
    EXPECT_FALSE(arq.EmTransacao());
}


// A missing file and an empty one both give an empty array. Where the difference matters the
// caller asserts that the content is not empty or compares the folder listing as well.
QByteArray BytesArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The open database, or one of the files SQLite keeps beside it, picked as
// the target: refused in every mode, the database and its files as they
// were, nothing made in the folder.
TEST_F(Exportacao, TheOpenDatabaseAndItsCompanionFilesAreRefusedAsTarget)
{
    GravarEstacaoComInventario();
    const TVetorPersistenteID ids{GravarCotas(1), GravarCotas(2)};
    const QString principal = Banco()->FonteDados;
    ASSERT_TRUE(QFileInfo::exists(principal));
    const QString pasta = QFileInfo(principal).absolutePath();
    // The listing catches what the byte comparison cannot: a companion file that did not exist
    // before has no bytes either way, but would appear here if the export made it.
    const QStringList antes = ConteudoPasta(pasta);
    const int cotas = Contar(*Banco(), QStringLiteral("Cotas"));
    // The empty suffix is the database itself. The other names are tried whether or not such a
    // file exists at the moment.
    for (const char *sufixo : {"", "-wal", "-shm", "-journal"}) {
        const QString alvo = principal + QLatin1String(sufixo);
        const QByteArray bytes = BytesArquivo(alvo);
        for (const bool substituir : {false, true}) {
            SCOPED_TRACE(alvo.toStdString() + (substituir ? " substituir" : " acrescentar"));
            const QStringList linhas = Exportar(alvo, ids, tregCotas, true, substituir);
            // This line is the entire memo. The refusal comes before "Criando arquivo de
            // intercâmbio...", so the target is turned down before a file is started.
            EXPECT_EQ(linhas, QStringList{QStringLiteral(
                                  "ERRO: o arquivo de intercâmbio não pode ser o banco de dados aberto.")});
            EXPECT_EQ(BytesArquivo(alvo), bytes);
            EXPECT_EQ(ConteudoPasta(pasta), antes);
        }
    }
    EXPECT_EQ(Contar(*Banco(), QStringLiteral("Cotas")), cotas);
    QSqlQuery q(Banco()->Conexao());
    // quick_check answers with the single row "ok" when it finds no damage, so an intact row count
    // alone is not taken as proof.
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA quick_check")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
}

// An export finishes its file in rollback-journal mode: one file, with no
// -wal to carry beside it, that a reader on read-only media opens.
TEST_F(Exportacao, TheExportedFileIsOneFileInRollbackJournalMode)
{
    GravarEstacaoComInventario();
    Exportar(ArquivoNovo(), {GravarCotas(1)}, tregCotas, true);
    Exportar(ArquivoNovo(), {GravarCotas(2)}, tregCotas, true);  // added to
    // The filter would also let through a -wal, a -journal or a leftover temporary, as their names
    // contain the target's. The folder and the header are both read before Arquivo opens a
    // connection, so they show what the export itself left.
    EXPECT_EQ(ConteudoPasta(QFileInfo(ArquivoNovo()).absolutePath()).filter(QStringLiteral("Inter")),
              QStringList{QStringLiteral("Inter.db")});
    // Twenty bytes are just enough to reach offsets 18 and 19, the write and read versions of the
    // SQLite header. Both would be 2 in a database left in WAL mode.
    const QByteArray cabecalho = BytesArquivo(ArquivoNovo()).left(20);
    ASSERT_EQ(cabecalho.size(), 20);
    EXPECT_EQ(int(cabecalho.at(18)), 1);  // format 1: rollback journal
    EXPECT_EQ(int(cabecalho.at(19)), 1);
    EXPECT_EQ(Contar(Arquivo(ArquivoNovo()), QStringLiteral("Cotas")), 2);
}

// The interchange file made new, made anew over an old one, or added to: a
// new file takes the rights any program's new file takes (0666 less the
// umask), one replaced or added to keeps its mode and group.
TEST_F(Exportacao, ANewFileTakesTheUmaskAndOneReplacedOrAddedToKeepsItsModeAndGroup)
{
    GravarEstacaoComInventario();
    const TVetorPersistenteID ids{GravarCotas(1)};
    for (const bool substituir : {true, false}) {
        SCOPED_TRACE(substituir ? "made anew" : "added to");
        // ConferirDireitosEscritor checks the rights around a writer given as a callback. The
        // callback must write to the path it receives and leave no connection open on it.
        ConferirDireitosEscritor(ArquivoNovo(), [&](const QString &alvo) {
            const QStringList linhas = Exportar(alvo, ids, tregCotas, true, substituir);
            EXPECT_EQ(linhas.filter(QStringLiteral("ERRO")), QStringList());
            // Read on a connection closed at once: a file a connection keeps
            // open is not replaced under it.
            EXPECT_GE(Contar(*ConexaoArquivo(alvo), QStringLiteral("Cotas")), 1);
        });
    }
}

// A temporary that a killed export left beside the target (under the
// target's own names) goes with the next export of that target; one a live
// export holds stays.
TEST_F(Exportacao, TheNextExportRemovesWhatAKilledOneLeftButNotWhatALiveOneHolds)
{
    GravarEstacaoComInventario();
    const QString pasta = QFileInfo(ArquivoNovo()).absolutePath();
    // Plays the export that is still alive. It sits in an optional so that the test can end it in
    // the middle with reset().
    std::optional<TArquivoDestino> vivo;
    vivo.emplace(ArquivoNovo());
    const QString doVivo = QFileInfo(vivo->Temporario()).fileName();
    const QStringList vagas = VagasTemporario(ArquivoNovo());
    // The live holder has taken the first of the target's temporary names. The leftovers below
    // must therefore use the later ones to count as held by nobody.
    ASSERT_EQ(vivo->Temporario(), vagas.at(0));
    // Leftovers are plain files that no one holds. One of them is the -wal of a temporary, which
    // has to go together with the database it belonged to.
    for (const QString &nome : {vagas.at(1), vagas.at(1) + QStringLiteral("-wal"), vagas.at(2)}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resto");
    }
    // The export has to pass over the first name, clear the others, and still find a name for its
    // own temporary.
    Exportar(ArquivoNovo(), {GravarCotas(1)}, tregCotas, false);
    EXPECT_EQ(ConteudoPasta(pasta).filter(QStringLiteral("Inter")), (QStringList{doVivo, QStringLiteral("Inter.db")}));
    // Ending the holder without completing it removes its temporary and leaves the finished
    // Inter.db in place.
    vivo.reset();
    EXPECT_EQ(ConteudoPasta(pasta).filter(QStringLiteral("Inter")), QStringList{QStringLiteral("Inter.db")});
}

// Whether the run that hits the limit replaces the existing file or adds to it.
struct CasoDiscoCheio {
    bool substituir;
};

// The memo of an export the size a process may write stopped: one ERRO line,
// starting so, that names the user's file and the limit in the system's
// words (never SQLite's disk error); no record counted as exported; the
// last line says the file was not made, or was left as it was.
void ConferirExportacaoLimitada(const QStringList &linhas, const QString &inicioErro, const QString &alvo,
                                const QString &tipo = NomeTipoRegistro(tregCotas))
{
    const QString texto = linhas.join('\n');
    const QStringList erros = linhas.filter(QStringLiteral("ERRO"));
    // An ASSERT in a helper leaves only the helper, so the calling test goes on to its own checks
    // of the target. It is needed here because the next line reads the first error.
    ASSERT_EQ(erros.size(), 1) << texto.toStdString();
    // EFBIG is the system's error for a write beyond the file size a process is allowed, so this
    // is the reason the user has to see.
    EXPECT_EQ(erros.first(), inicioErro + alvo + QStringLiteral(": ") + MotivoErroSistema(EFBIG) + QLatin1Char('.'))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("disk"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("disco"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("malformed"))) << texto.toStdString();
    // Matches any count that starts with 1 to 9, singular or plural, such as "1 registro de ...
    // exportado." or "12 registros de ... exportados.". A count of zero does not match and is
    // required separately below.
    const QRegularExpression contados(QStringLiteral("^[1-9][0-9]* registros? de %1 exportados?\\.$").arg(tipo));
    EXPECT_TRUE(linhas.filter(contados).isEmpty()) << texto.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("0 registros de %1 exportados.").arg(tipo))) << texto.toStdString();
    EXPECT_TRUE(linhas.last() == QStringLiteral("O arquivo de intercâmbio ficou como estava: houve registros que não "
                                                "puderam ser gravados.")
                || linhas.last() == QStringLiteral("O arquivo de intercâmbio não foi criado: houve registros que não "
                                                   "puderam ser gravados."))
        << texto.toStdString();
}

// Runs each test below in both modes on top of the Exportacao fixture.
class ExportacaoDiscoCheio : public Exportacao, public ::testing::WithParamInterface<CasoDiscoCheio> {};

// A disk that takes no more (here the size a process may write) during an
// export over an existing file: one line for it, the run ends, and the target
// is byte for byte as it was, with no temporary or -wal beside it.
TEST_P(ExportacaoDiscoCheio, TheTargetStaysAsItWasWithNothingBesideIt)
{
    GravarEstacaoComInventario();
    TVetorPersistenteID poucos;
    for (int mes = 1; mes <= 7; ++mes)
        poucos << GravarCotas(mes);
    TVetorPersistenteID muitos;
    // Thirty stations by twelve months give 360 records, far more than the limit set below leaves
    // room for. The stations have no inventory rows, which does not matter as the run is made
    // without inventory.
    for (int estacao = 200; estacao < 230; ++estacao)
        for (int mes = 1; mes <= 12; ++mes)
            muitos << GravarCotas(mes, estacao);
    // The target gets a folder to itself, so whatever the export leaves beside it stands out. The
    // main database, the empty sample and the memo stay outside.
    ASSERT_TRUE(QDir(Pasta(QString())).mkdir(QStringLiteral("alvo")));
    const QString pasta = Pasta(QStringLiteral("alvo"));
    const QString alvo = pasta + QStringLiteral("/Inter.db");
    Exportar(alvo, poucos, tregCotas, true);
    const QString vazio = Pasta(QStringLiteral("vazio.db"));
    Exportar(vazio, {}, tregCotas, false);
    const QByteArray antes = BytesArquivo(alvo);
    ASSERT_FALSE(antes.isEmpty());
    const QStringList conteudo = ConteudoPasta(pasta);
    ASSERT_EQ(conteudo, QStringList{QStringLiteral("Inter.db")});
    // A replacing run starts from an empty file with the tables, an adding run from a copy of the
    // old file. Taking the larger of the two plus 48 KiB lets both modes start, so the failure
    // falls among the records and not on creating the file.
    const qint64 limite = qMax(antes.size(), BytesArquivo(vazio).size()) + 48 * 1024;
    const QString memo = Pasta(QStringLiteral("memo.txt"));

    const int saida = ExecutarComLimiteDeTamanho(limite, [&] {
        TAcompanhamentoGravado relator;
        TExportarThread exportar(alvo, muitos, tregCotas, false, GetParam().substituir);
        exportar.ExportarRegistros(relator);
        // The memo is passed on through a file, and it is read back only after the run has
        // returned 0.
        GravarLinhasTeste(memo, relator.Linhas());
    });
    ASSERT_EQ(saida, 0);
    const QStringList linhas = LerLinhasTeste(memo);
    ConferirExportacaoLimitada(linhas, QStringLiteral("ERRO: não foi possível gravar registro no arquivo de intercâmbio "),
                               alvo);
    // A plain comparison inside EXPECT_TRUE keeps two whole databases out of the output when it
    // fails, which EXPECT_EQ would print.
    EXPECT_TRUE(BytesArquivo(alvo) == antes);
    EXPECT_EQ(ConteudoPasta(pasta), conteudo);
    // The seven records from before and none of the 360. This opens a connection, so it comes
    // after the checks of bytes and folder, which it could disturb.
    EXPECT_EQ(Contar(Arquivo(alvo), QStringLiteral("Cotas")), 7);
}

// The record fits in the WAL, but the file cannot grow to hold it when the
// WAL goes into it at the end (the size a process may write again; here a
// station whose picture is large): no record is counted as exported, the
// line names the file and the limit, and the target is byte for byte as it
// was.
TEST_P(ExportacaoDiscoCheio, AFileThatCannotGrowToHoldTheRecordsKeepsNone)
{
    const double estacao = GravarEstacaoComInventario();
    TVetorPersistenteID poucos;
    for (int mes = 1; mes <= 7; ++mes)
        poucos << GravarCotas(mes);
    {
        // A xorshift sequence fills the picture with noise that is the same on each run and would
        // not shrink if compressed, so the file really has to grow by about 200 KiB. The starting
        // value must not be zero, because xorshift never leaves zero.
        QByteArray bytes(200 * 1024, '\0');
        quint32 x = 2463534242u;
        for (char &b : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = char(x & 0xff);
        }
        ASSERT_NO_FATAL_FAILURE(GravarImagem(estacao, QStringLiteral("foto.png"), bytes));
    }
    for (const char *nome : {"alvo", "ensaio"})
        ASSERT_TRUE(QDir(Pasta(QString())).mkdir(QLatin1String(nome)));
    const QString pasta = Pasta(QStringLiteral("alvo"));
    const QString alvo = pasta + QStringLiteral("/Inter.db");
    // A rehearsal file in a folder of its own, given the same seven records as the target, so that
    // its growth without a limit predicts what the limited run would need.
    const QString ensaio = Pasta(QStringLiteral("ensaio/Inter.db"));
    Exportar(alvo, poucos, tregCotas, false);
    Exportar(ensaio, poucos, tregCotas, false);
    const QByteArray antes = BytesArquivo(alvo);
    // The size the temporary starts at, and the size the run's file reaches
    // (the same run, without a limit, beside): the limit lies between.
    const QString vazio = Pasta(QStringLiteral("vazio.db"));
    Exportar(vazio, {}, tregCotas, false);
    // Each mode has its own starting size: an empty file with the tables when replacing, the old
    // file when adding.
    const qint64 inicio = GetParam().substituir ? BytesArquivo(vazio).size() : antes.size();
    const QStringList livre = Exportar(ensaio, {estacao}, tregEstacao, false, GetParam().substituir);
    ASSERT_TRUE(livre.contains(QStringLiteral("1 registro de Estação exportado."))) << livre.join('\n').toStdString();
    const qint64 fim = BytesArquivo(ensaio).size();
    // Guards the choice of limit. With more than 100 KiB of growth, the halfway point lies at
    // least 50 KiB above the starting size and as far below the final one, so the run can start
    // but cannot finish.
    ASSERT_GT(fim, inicio + 100 * 1024);
    const qint64 limite = inicio + (fim - inicio) / 2;
    const QStringList conteudo = ConteudoPasta(pasta);
    const QString memo = Pasta(QStringLiteral("memo.txt"));

    const int saida = ExecutarComLimiteDeTamanho(limite, [&] {
        TAcompanhamentoGravado relator;
        TExportarThread exportar(alvo, {estacao}, tregEstacao, false, GetParam().substituir);
        exportar.ExportarRegistros(relator);
        GravarLinhasTeste(memo, relator.Linhas());
    });
    ASSERT_EQ(saida, 0);
    // The expected line speaks of "os registros", where the test above expects "registro". The
    // wording tells a failure while bringing all records into the file at the end from a failure
    // while storing a single one.
    ConferirExportacaoLimitada(LerLinhasTeste(memo),
                               QStringLiteral("ERRO: não foi possível gravar os registros no arquivo de intercâmbio "), alvo,
                               NomeTipoRegistro(tregEstacao));
    EXPECT_TRUE(BytesArquivo(alvo) == antes);
    EXPECT_EQ(ConteudoPasta(pasta), conteudo);
    // The earlier exports were made without inventory, so the target never had a station or
    // picture; any row here would come from the failed run.
    EXPECT_EQ(Contar(Arquivo(alvo), QStringLiteral("Estacao")), 0);
    EXPECT_EQ(Contar(Arquivo(alvo), QStringLiteral("Imagem")), 0);
}

// Two tests by two modes, named after the mode so that a failure shows at once which way of
// writing broke.
INSTANTIATE_TEST_SUITE_P(Modos, ExportacaoDiscoCheio,
                         ::testing::Values(CasoDiscoCheio{false}, CasoDiscoCheio{true}),
                         [](const auto &info) { return info.param.substituir ? "Substituir" : "Acrescentar"; });

} // namespace

// A reader may export what the explorer lists into a file of their own; the
// station database itself still refuses the reader's writes.
TEST_F(Exportacao, AReaderExportsIntoTheFileButCannotWriteTheDatabase)
{
    GravarEstacaoComInventario();
    const TVetorPersistenteID ids{GravarCotas(1), GravarCotas(2)};
    // Put in force only after the records are stored, since the reader's check would apply to
    // those writes too. It ends with the test body, before TearDown runs.
    VerificadorGuardado leitor(SoLeitor);
    const QStringList memo = Exportar(ArquivoNovo(), ids, tregCotas, true);
    EXPECT_TRUE(memo.contains(QStringLiteral("2 registros de Cotas exportados."))) << memo.join('\n').toStdString();
    EXPECT_FALSE(memo.join('\n').contains(QStringLiteral("ERRO")));
    EXPECT_EQ(Contar(Arquivo(ArquivoNovo()), QStringLiteral("Cotas")), 2);
    auto cotas = Banco()->CriarArmazenador(tregCotas)->Carregar(ids.first());
    // With its identifier cleared the copy no longer names the stored record, so the refusal below
    // is about writing to the database at all and not about that row.
    cotas->RegistroID = 0;
    // Shows that the check was in force all along. Without it, the export above could have
    // succeeded merely because no rights were being checked.
    EXPECT_THROW(Banco()->CriarArmazenador(tregCotas)->Salvar(*cotas), TExcecao);
}

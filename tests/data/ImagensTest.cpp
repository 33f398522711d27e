// Pictures of stations and of descriptive sheets: rows and bytes, the shared
// counters, the transaction that holds a row and its bytes, deletes in chunks,
// and the pictures that follow their station or sheet to the recycle bin.
#include "BancoCompletoTeste.h"

#include "core/Imagem.h"
#include "core/ItemConsulta.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DImagem.h"
#include "data/ExcecoesDados.h"

#include <QFile>
#include <QMap>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a database of its own on the server named by the parameter, a folder for the
// picture files it makes, and the picture store arm that writes to that database. The tests hand
// paths to arm and compare what comes back with the file on disk, through Arquivo and Ler. When no
// database can be made, arm stays null, so a test must begin with EXIGIR_BANCO before it touches
// arm.
class Imagens : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        t = CriarBancoCompleto(GetParam(), motivo);
        if (t)
            arm = t->Banco().CriarArmazenadorImagem();
    }

    // A picture file of arbitrary bytes (every byte value, a zero among them).
    QString Arquivo(const QString &nome, int tamanho)
    {
        QByteArray b(tamanho, '\0');
        // 37 is odd, so the values repeat only after 256 bytes and a file at least that long holds
        // every value. The size shifts the start, so files of different sizes differ in content
        // too: size 3 gives 3, 40, 77 and size 10 begins 10, 47, 84.
        for (int i = 0; i < tamanho; ++i)
            b[i] = char((i * 37 + tamanho) & 0xff);
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return caminho;
    }
    // An unreadable or missing file gives the same empty array as an empty one, so a test that
    // expects no bytes has to check separately that the file exists.
    static QByteArray Ler(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        // The origin is taken as a default argument of this helper and handed on, so that the
        // inner call does not take this line as its own origin.
        return t->Contar(sql, valores, origem);
    }

    QString motivo;
    QTemporaryDir pasta;
    // Members are destroyed in reverse order, so arm goes before the database it was created from,
    // and the database before the folder.
    std::unique_ptr<TBancoTeste> t;
    std::unique_ptr<TDImagem> arm;
};

} // namespace

TEST_P(Imagens, StationPictureRoundTripsByteForByte)
{
    EXIGIR_BANCO(t, motivo);
    // 70000 bytes is more than 65536, so a length or a buffer kept to 16 bits would show as a
    // difference in the comparison.
    const QString original = Arquivo(QStringLiteral("foto.png"), 70000);
    TBImagem img;
    img.RegistroID = 42;
    img.TipoRegistro = 7;
    img.Nome = QStringLiteral("Régua d'água");
    img.SetArquivo(original);
    // SetArquivo alone sets the type, from the extension, before anything is saved.
    EXPECT_EQ(img.TipoImagem, TIPO_IMAGEM_PNG);
    EXPECT_EQ(arm->Salvar(img), 2.0);  // counter ImagemID of a new database

    QString temporario;
    {
        auto lida = arm->Carregar(2);
        EXPECT_EQ(lida->ImagemID, 2.0);
        EXPECT_EQ(lida->RegistroID, 42.0);
        EXPECT_EQ(lida->Removido, 0);
        EXPECT_EQ(lida->TipoRegistro, 7);
        EXPECT_EQ(lida->Nome, img.Nome);
        EXPECT_EQ(lida->TipoImagem, TIPO_IMAGEM_PNG);
        EXPECT_TRUE(lida->Arquivo.isEmpty()) << "loading the row does not read the bytes";
        // The bytes written to the file come back too.
        EXPECT_EQ(arm->CarregarBits(*lida), Ler(original));
        // The path is copied out because lida ends with this block, and the check after it needs
        // the path to see that the file went too.
        temporario = lida->Arquivo;
        EXPECT_TRUE(lida->Temporario);
        EXPECT_TRUE(QFileInfo(temporario).fileName().startsWith(QStringLiteral("~im")));
        EXPECT_TRUE(temporario.endsWith(QStringLiteral(".png")));
        EXPECT_EQ(Ler(temporario), Ler(original));
    }
    EXPECT_FALSE(QFile::exists(temporario)) << "the temporary copy goes with its object";
    EXPECT_TRUE(QFile::exists(original));
}

TEST_P(Imagens, UpdatingReplacesTheBytesAndTheRow)
{
    EXIGIR_BANCO(t, motivo);
    TBImagem img;
    img.RegistroID = 5;
    img.Nome = QStringLiteral("Primeira");
    img.SetArquivo(Arquivo(QStringLiteral("a.jpg"), 1000));
    const double id = arm->Salvar(img);
    img.Nome = QStringLiteral("Segunda");
    img.SetArquivo(Arquivo(QStringLiteral("b.bmp"), 10));
    // The first save left its identifier in img, which makes this one an update of the same row.
    // The new picture has 10 bytes against 1000, so a tail left from the old one would be noticed.
    EXPECT_EQ(arm->Salvar(img), id);
    auto lida = arm->Carregar(id);
    EXPECT_EQ(lida->Nome, QStringLiteral("Segunda"));
    EXPECT_EQ(lida->TipoImagem, TIPO_IMAGEM_BMP);
    arm->CarregarBits(*lida);
    EXPECT_EQ(Ler(lida->Arquivo), Ler(img.Arquivo));

    // SalvarBits alone replaces just the bytes.
    TBImagem outra;
    outra.ImagemID = id;
    outra.SetArquivo(Arquivo(QStringLiteral("c.bmp"), 3));
    arm->SalvarBits(outra);
    // lida already has a temporary file of 10 bytes from the read above; reading again must leave
    // it with exactly the 3 new ones.
    EXPECT_EQ(arm->CarregarBits(*lida), Ler(outra.Arquivo));
    EXPECT_EQ(Ler(lida->Arquivo), Ler(outra.Arquivo));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Imagem")), 1);
}

TEST_P(Imagens, ARowWithoutBytesReadsAsAnEmptyFileAndNoBytes)
{
    EXIGIR_BANCO(t, motivo);
    TBImagem img;
    img.RegistroID = 5;
    img.Nome = QStringLiteral("Sem bytes");
    // No file is named here, which is accepted and saves a row without bytes; naming a file that
    // does not exist makes the save fail instead.
    const double id = arm->Salvar(img);
    auto lida = arm->Carregar(id);
    EXPECT_TRUE(arm->CarregarBits(*lida).isEmpty());
    EXPECT_TRUE(QFile::exists(lida->Arquivo));
    EXPECT_TRUE(Ler(lida->Arquivo).isEmpty());
}

TEST_P(Imagens, AMissingPictureIsReported)
{
    EXIGIR_BANCO(t, motivo);
    TBImagem img;
    img.ImagemID = 99;
    img.SetArquivo(Arquivo(QStringLiteral("x.png"), 5));
    EXPECT_THROW(arm->Carregar(99), EDImagemNaoEncontrada);
    EXPECT_THROW(arm->CarregarBits(img), EDImagemNaoEncontrada);
    try {
        arm->SalvarBits(img);
        FAIL() << "no exception";
    } catch (const EDImagemNaoEncontrada &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Imagem não encontrada no banco de dados"));
    }
    // An identifier other than zero makes Salvar update. With no such row it throws rather than
    // inserting one, and the identifier in the object stays as it was.
    EXPECT_THROW(arm->Salvar(img), EDImagemNaoEncontrada) << "an update of a row that is gone";
    EXPECT_EQ(img.ImagemID, 99.0);
}

// On an SQLite file the counter goes back with the rollback; a server reserved
// the identifier in a short transaction of its own and leaves it a gap.
TEST_P(Imagens, AFailedByteWriteLeavesNoRowAndSharesNoIdentifier)
{
    EXIGIR_BANCO(t, motivo);
    TBImagem img;
    img.RegistroID = 3;
    // The path is assigned directly and points to nothing, so the save fails when it needs the
    // bytes. The object must keep identifier 0, or a later attempt would be taken for an update.
    img.Arquivo = pasta.filePath(QStringLiteral("nao-existe.png"));
    EXPECT_THROW(arm->Salvar(img), EDFalhaAcesso);
    EXPECT_EQ(img.ImagemID, 0.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Imagem")), 0);
    // The counter holds the last identifier given: 1 in a new database, which is why a first
    // picture gets 2. After the failed save SQLite is back at 1, while the server stays at 2 and
    // its next picture would get 3.
    EXPECT_EQ(Contar(QStringLiteral("SELECT ImagemID FROM Identificadores")),
              GetParam() == TServidorTeste::SQLite ? 1 : 2);
}

TEST_P(Imagens, DeletingEightyPicturesTakesTwoChunks)
{
    EXIGIR_BANCO(t, motivo);
    TVetorPersistenteID ids;
    for (int i = 0; i < 80; ++i) {
        TBImagem img;
        img.RegistroID = 7;
        img.Nome = QString::number(i);
        ids << arm->Salvar(img);
    }
    // A picture outside the list, to show that the delete takes only the identifiers it was given.
    TBImagem fica;
    fica.RegistroID = 8;
    arm->Salvar(fica);
    arm->Eliminar(ids);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Imagem")), 1);
    EXPECT_THROW(arm->Eliminar(ids.mid(0, 3)), EDImagemNaoEncontrada);
}

// The picture search binds the texts of its criteria: a name with quotes,
// wildcards or a comment finds its own picture and no other.
TEST_P(Imagens, SearchByNameFindsTheExactTextBound)
{
    EXIGIR_BANCO(t, motivo);
    constexpr int DADO_IMAGEM_ID = 3000010;    // column ImagemID of Imagem
    constexpr int DADO_IMAGEM_NOME = 3000040;  // column Nome of Imagem
    TBItemConsulta identificador;  // the column the search reads
    identificador.DadoID = DADO_IMAGEM_ID;
    identificador.Mostrar = true;
    // The names are chosen to be mistaken for one another: read as a pattern, "a_b" would also
    // match "axb", and "%" would match all eight. No two differ only in case, so the expected
    // counts do not depend on how a server compares case.
    const QStringList nomes = {QStringLiteral("O'Brien"),     QStringLiteral("x' OR '1'='1"),
                               QStringLiteral("50%"),         QStringLiteral("%"),
                               QStringLiteral("a_b"),         QStringLiteral("axb"),
                               QStringLiteral("-- fim; /*"), QStringLiteral("Obrien")};
    QMap<QString, double> ids;
    for (const QString &n : nomes) {
        TBImagem img;
        img.RegistroID = 7;
        img.Nome = n;
        ids.insert(n, arm->Salvar(img));
    }
    for (const QString &n : nomes) {
        SCOPED_TRACE(n.toStdString());
        TBItemConsulta igual;
        igual.DadoID = DADO_IMAGEM_NOME;
        igual.Igual = n;
        const TSqlParametros comando = arm->MontarPesquisaParametros({identificador, igual});
        EXPECT_TRUE(comando.Parametros.contains(n)) << comando.Texto.toStdString();
        // No quote at all may appear in the command, even for names that have none, which shows
        // that the text was not written in as a literal.
        EXPECT_FALSE(comando.Texto.contains(QLatin1Char('\''))) << comando.Texto.toStdString();
        const TListaImagens achadas = arm->Pesquisar({identificador, igual});
        // This must be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(achadas.size(), 1u);
        EXPECT_EQ(achadas.front()->ImagemID, ids.value(n));
        EXPECT_EQ(achadas.front()->Nome, n);

        TBItemConsulta contem;
        contem.DadoID = DADO_IMAGEM_NOME;
        contem.Contem = n;
        size_t esperadas = 0;
        // The expected count comes from a plain substring test over the same names. For "%" it is
        // 2 ("50%" and "%"); a wildcard left unescaped would return 8.
        for (const QString &outro : nomes)
            esperadas += outro.contains(n) ? 1 : 0;
        EXPECT_EQ(arm->Pesquisar({identificador, contem}).size(), esperadas);
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Imagem")), nomes.size());
}

TEST_P(Imagens, StationCarriesItsPicturesAndTakesThemToTheBin)
{
    EXIGIR_BANCO(t, motivo);
    auto estacoes = t->Banco().CriarArmazenador(tregEstacao);
    TBEstacao e;
    e.TipoEstacao = 1;
    e.Codigo = 60000000;
    e.Nome = QStringLiteral("Com fotos");
    const double id = estacoes->Salvar(e);
    TVetorPersistenteID fotos;
    for (int i = 0; i < 3; ++i) {
        TBImagem img;
        img.RegistroID = id;
        img.TipoRegistro = 7;
        img.SetArquivo(Arquivo(QStringLiteral("f%1.jpg").arg(i), 100 + i));
        fotos << arm->Salvar(img);
    }
    TBImagem alheia;  // a picture of another record
    alheia.RegistroID = id + 1000;
    arm->Salvar(alheia);

    auto lida = estacoes->Carregar(id);
    auto &l = static_cast<TBEstacao &>(*lida);
    ASSERT_EQ(l.GetNumImagens(), 3);
    TVetorPersistenteID lidos{l.GetImagemID(1), l.GetImagemID(2), l.GetImagemID(3)};
    // GetImagemID counts from 1 and the order of the list is not part of the check. fotos is
    // already ascending, as its identifiers were drawn one after another.
    std::sort(lidos.begin(), lidos.end());
    EXPECT_EQ(lidos, fotos);
    // The station was first saved before it had pictures; saving the loaded record, which lists
    // three, must leave 3 in the column.
    estacoes->Salvar(l);
    EXPECT_EQ(Contar(QStringLiteral("SELECT NumImagens FROM Estacao")), 3);

    estacoes->MarcarRemovido({id}, 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Imagem WHERE Removido = 1")), 3);
    EXPECT_EQ(static_cast<TBEstacao &>(*estacoes->Carregar(id)).GetNumImagens(), 3)
        << "pictures in the bin are still listed";
    estacoes->MarcarRemovido({id}, 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Imagem WHERE Removido = 1")), 0);

    // The call with 2 took the pictures out of the bin, so the station is marked again; otherwise
    // emptying the bin would have nothing to remove. Only the picture of the other record is left
    // afterwards.
    estacoes->MarcarRemovido({id}, 1);
    estacoes->EsvaziarLixeira();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Imagem")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Estacao")), 0);
}

TEST_P(Imagens, DeletingAStationDeletesItsPictureRows)
{
    EXIGIR_BANCO(t, motivo);
    auto estacoes = t->Banco().CriarArmazenador(tregEstacao);
    TBEstacao e;
    e.Codigo = 1;
    const double id = estacoes->Salvar(e);
    TBImagem img;
    img.RegistroID = id;
    arm->Salvar(img);
    // The station is deleted directly, without passing through the bin, and its picture row must
    // still go with it.
    estacoes->Eliminar({id});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Imagem")), 0);
}

TEST_P(Imagens, SheetPictureRoundTripsAndDrawsFromTheRecordCounter)
{
    EXIGIR_BANCO(t, motivo);
    auto bacias = t->Banco().CriarArmazenador(tregBacia);
    TBBacia b1;
    EXPECT_EQ(bacias->Salvar(b1), 2.0);

    TDFichaImagem fichas(t->Banco());
    TBFichaImagem img;
    img.FichaDescritivaCodigo = 1234;
    img.TipoImagemCodigo = 3;
    img.NomeResponsavel = QStringLiteral("Ana D'Arc");
    img.Descricao = QStringLiteral("Vista da régua");
    img.Data = 43000;
    img.SetArquivo(Arquivo(QStringLiteral("ficha.tif"), 4096));
    // Sheet pictures share the counter of the basins, not the one of station pictures: the basin
    // before takes 2, this picture 3 and the next basin 4.
    EXPECT_EQ(fichas.Salvar(img), 3.0) << "between two records";
    TBBacia b2;
    EXPECT_EQ(bacias->Salvar(b2), 4.0);

    auto lida = fichas.Carregar(3);
    EXPECT_EQ(lida->FichaDescritivaCodigo, 1234.0);
    EXPECT_EQ(lida->TipoImagemCodigo, 3);
    EXPECT_EQ(lida->NomeResponsavel, img.NomeResponsavel);
    EXPECT_EQ(lida->Descricao, img.Descricao);
    EXPECT_EQ(lida->Data, 43000.0);
    EXPECT_EQ(lida->TipoImagem, TIPO_IMAGEM_TIF);
    EXPECT_EQ(lida->Removido, 0);
    fichas.CarregarImagem(*lida);
    EXPECT_TRUE(lida->Arquivo.endsWith(QStringLiteral(".tif")));
    EXPECT_EQ(Ler(lida->Arquivo), Ler(img.Arquivo));
    EXPECT_FALSE(t->Valor(QStringLiteral("SELECT DataIns FROM fichaimagem")).isNull());

    // The list texts run on the server and filter by category.
    TDConsulta q(t->Banco());
    q.Abrir(TDFichaImagem::TextoImagens(1234));
    EXPECT_EQ(q.NumRegistros(), 1);
    EXPECT_EQ(q.LerInteiro(QStringLiteral("metodotipoimagemcodigo")), 3);
    // The same sheet is asked for with category 3, which its one picture has, and then with 1,
    // which must find nothing.
    q.Abrir(TDFichaImagem::TextoImagensTipo(1234, 3));
    EXPECT_EQ(q.NumRegistros(), 1);
    q.Abrir(TDFichaImagem::TextoImagensTipo(1234, 1));
    EXPECT_EQ(q.NumRegistros(), 0);

    lida->Descricao = QStringLiteral("Outra");
    // The row only: the bytes stay (the temporary copy read above goes now,
    // as the record no longer names it).
    EXPECT_TRUE(QFile::remove(lida->Arquivo));
    // An empty path tells Salvar that there are no new bytes to write. Once it is cleared the
    // record can no longer delete its temporary file, hence the removal by hand just before.
    lida->Arquivo.clear();
    lida->Temporario = false;
    EXPECT_EQ(fichas.Salvar(*lida), 3.0);
    EXPECT_FALSE(t->Valor(QStringLiteral("SELECT DataAlt FROM fichaimagem")).isNull());
    auto relida = fichas.Carregar(3);
    EXPECT_EQ(relida->Descricao, QStringLiteral("Outra"));
    fichas.CarregarImagem(*relida);
    EXPECT_EQ(Ler(relida->Arquivo), Ler(img.Arquivo));

    fichas.Eliminar({3});
    EXPECT_THROW(fichas.Carregar(3), EDImagemNaoEncontrada);
    EXPECT_THROW(fichas.Eliminar({3}), EDImagemNaoEncontrada);
}

TEST_P(Imagens, TextsFromTheUserReachTheTableUnchanged)
{
    EXIGIR_BANCO(t, motivo);
    TBImagem img;
    img.Nome = QStringLiteral("x'); DELETE FROM Identificadores; --");
    const double id = arm->Salvar(img);
    EXPECT_EQ(arm->Carregar(id)->Nome, img.Nome);
    // The name would close a literal and empty the counter table if it were pasted into the
    // command; the table must still have its single row.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Identificadores")), 1);
}

// Every test runs once for each server, with the server's name as suffix. The counter after a
// failed save is the only expected value that differs between them.
INSTANTIATE_TEST_SUITE_P(Servidores, Imagens,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

// Station records of the agency text files (01 and 13): they write into the
// current database, on SQLite and on the PostgreSQL test server.
#include "ConversorTextoTeste.h"
#include "common/UsuarioTeste.h"

#include "data/BancoCompletoTeste.h"

#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "data/DConsulta.h"
#include "inventory/logic/EdicaoEstacao.h"

#include <QScopeGuard>

#include <gtest/gtest.h>
#include <vector>

using namespace Linhas;

namespace {

// Thrown by Verificador and expected word for word in the warnings of LeitorNaoGravaEstacoes, so
// both sides must use this one constant.
const QString SEM_PERMISSAO = QStringLiteral("O usuário não tem permissão para esta operação.");

// Access check that SetUp installs for the whole fixture. Levels are compared as numbers, so a
// user at or above the requested level passes and a lower one gets the exception. The converter
// turns that exception into a warning for the line at hand and goes on, as LeitorNaoGravaEstacoes
// shows.
void Verificador(int nivel)
{
    if (Usuario().TipoUsuario < nivel)
        throw EUExcecao(SEM_PERMISSAO);
}

// Runs each test once per server in TServidorTeste. Two databases are in play: the current one,
// made by SetUp and reached through Banco(), where the stations must land, and the converter's
// intermediate one, which Contar looks at and which must stay without stations. Tests feed lines
// to Converter, then read the stations back with Estacoes and the warnings from m_relator.
class EstacoesTexto : public ConversorTexto, public ::testing::WithParamInterface<TServidorTeste> {
protected:
    // The level the tests run at unless they change it: high enough for station lines to be
    // written. LeitorNaoGravaEstacoes puts a reader in its place for its own scope.
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the converter's own state is
        // there for as long as this class's settings are.
        ConversorTexto::SetUp();
        // The number 10 is what DescricaoEHistoricoAlternadosGuardamOsBrancos later expects in
        // RespAlt; change both together.
        DefinirUsuarioResponsavel(10, QString());
        DefinirVerificadorAcesso(Verificador);
        // The result may be null, with the reason left in m_motivo. The current database is then
        // not replaced, which is why each test has to start with EXIGIR_BANCO before it touches
        // Banco().
        m_atual = CriarBancoCompleto(GetParam(), m_motivo);
        if (m_atual)
            DefinirBanco(m_atual->NovaConexao());
    }
    void TearDown() override
    {
        // An unconnected TDBanco takes the place of the connection to the test database. m_atual
        // is a member and is destroyed only after TearDown, so by then the current database no
        // longer points at it. Clearing the verifier keeps this fixture's access rule out of tests
        // that run later in the same process.
        DefinirBanco(std::make_unique<TDBanco>());
        DefinirVerificadorAcesso(nullptr);
        ConversorTexto::TearDown();
    }

    // Puts a station straight into the current database in the given area and recycle bin state,
    // and returns its RegistroID. Fields not set here, such as the state, keep the defaults of
    // TBEstacao; InventarioNaoTocaEstacaoExistente relies on that to see that nothing was merged
    // in.
    double Estacao(int codigo, int area, int removido, const QString &descricao = QString(),
                   const QString &historico = QString())
    {
        TBEstacao e;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("Existente %1").arg(codigo);
        e.TipoEstacao = 1;
        e.Importado = area;
        e.Removido = removido;
        e.DescricaoTexto = descricao;
        e.Historico = historico;
        const double id = Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
        // The texts as given (the storage trims their ends).
        TDConsulta c(*Banco());
        // Written by SQL after the save because tests depend on exact ends:
        // DescricaoAcrescentaPedacosInteiros needs the closing line break of "Antes d'ela\r\n" to
        // be in the column before the conversion starts.
        c.Executar(QStringLiteral("UPDATE Estacao SET Descricao = ?, Historico = ? WHERE RegistroID = ?"),
                   {descricao, historico, id});
        return id;
    }
    // Stations of the current database with the code, by identifier.
    std::vector<std::unique_ptr<TBEstacao>> Estacoes(int codigo)
    {
        TDConsulta c(*Banco());
        // There is no filter on area or on Removido, so stations in the recycle bin are returned
        // too. The order by identifier lets a test tell an older station from one the conversion
        // has just added.
        c.Abrir(QStringLiteral("SELECT RegistroID FROM Estacao WHERE Codigo = ? ORDER BY RegistroID"), {codigo});
        std::vector<std::unique_ptr<TBEstacao>> l;
        for (; !c.FimDeDados(); c.Proximo()) {
            auto r = Banco()->CriarArmazenador(tregEstacao)->Carregar(c.LerFloat(QStringLiteral("RegistroID")));
            // Carregar hands over a record of the base type. The store was asked for tregEstacao,
            // which is what the downcast rests on, and release() moves ownership to the new
            // pointer so that the record has a single owner.
            l.push_back(std::unique_ptr<TBEstacao>(static_cast<TBEstacao *>(r.release())));
        }
        return l;
    }
    // The converter's warnings as one text, used as the failure message where a test expects none.
    QString Memo() const { return m_relator.Linhas().join(QLatin1Char('\n')); }

    QString m_motivo;
    std::unique_ptr<TBancoTeste> m_atual;
};

TEST_P(EstacoesTexto, InventarioTipoEstadoENome)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    // One inventory line, by its type digit and state letters, with the station type and state
    // code it must give.
    struct TCaso {
        int Codigo;
        QString Tipo, Uf;
        int TipoEstacao, Estado;
    };
    // The type digit is not stored as it stands: "1" in the file gives type 2 and "2" gives type
    // 1. Letters that name no state leave the state null but do not reject the line. The last two
    // cases sit on the edges of the letter range: "@" comes just before "A" and "[" just after
    // "Z", so a bound that is off by one would show here.
    const TCaso casos[] = {
        {1001, QStringLiteral("1"), QStringLiteral("SP"), 2, 21},
        {1002, QStringLiteral("2"), QStringLiteral("FN"), 1, 14},
        {1003, QStringLiteral("2"), QStringLiteral("XX"), 1, NULO_INT},
        {1004, QStringLiteral("1"), QStringLiteral("  "), 2, NULO_INT},
        {1005, QStringLiteral("2"), QStringLiteral("VE"), 1, 50},
        {1006, QStringLiteral("1"), QStringLiteral("RO"), 2, 1},
        // Capitals only, two of them, A to Z.
        {1007, QStringLiteral("1"), QStringLiteral("sp"), 2, NULO_INT},
        {1008, QStringLiteral("2"), QStringLiteral("S "), 1, NULO_INT},
        {1009, QStringLiteral("1"), QStringLiteral("TO"), 2, 29},
        {1010, QStringLiteral("2"), QStringLiteral("@A"), 1, NULO_INT},
        {1011, QStringLiteral("1"), QStringLiteral("Z["), 2, NULO_INT},
    };
    QStringList linhas;
    for (const TCaso &c : casos)
        linhas << Inventario(c.Codigo, QStringLiteral("Ponte d'Água"), c.Tipo, c.Uf);
    ASSERT_TRUE(Converter(linhas));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << Memo().toStdString();
    for (const TCaso &c : casos) {
        const auto estacoes = Estacoes(c.Codigo);
        ASSERT_EQ(estacoes.size(), 1u) << c.Codigo;
        EXPECT_EQ(estacoes.front()->TipoEstacao, c.TipoEstacao) << c.Codigo;
        EXPECT_EQ(estacoes.front()->EstadoCodigo, c.Estado) << c.Codigo;
    }
    // The vector is kept in a variable because it owns the record that e refers to; a reference
    // taken from a temporary result would dangle.
    const auto lida = Estacoes(1001);
    const TBEstacao &e = *lida.front();
    // Apostrophe to grave accent; the blanks that pad the name's columns are not stored.
    EXPECT_EQ(e.Nome, QStringLiteral("Ponte d`Água"));
    // A station made from a file goes to the imported area as a definite record: not temporary,
    // not in the recycle bin and not marked as a repeat.
    EXPECT_EQ(e.Importado, AREA_IMPORTADO);
    EXPECT_EQ(e.Temporario, 0);
    EXPECT_EQ(e.Removido, REMOVIDO_NAO);
    EXPECT_EQ(e.ImportadoRepetido, REPETIDO_NENHUM);
    EXPECT_EQ(e.BaciaCodigo, 6);
    EXPECT_EQ(e.SubBaciaCodigo, 64);
    EXPECT_EQ(e.RioCodigo, 123);
    EXPECT_EQ(e.MunicipioCodigo, 4567);
    EXPECT_EQ(e.ResponsavelCodigo, 1);
    EXPECT_NEAR(e.Latitude, -23.55, 1e-9);
    EXPECT_NEAR(e.Longitude, -46.6333, 1e-9);
    EXPECT_NEAR(e.Altitude, 760.5, 1e-9);
    EXPECT_NEAR(e.AreaDrenagem, 1520.25, 1e-9);
    // Flags of columns 333-341: "110010001".
    EXPECT_EQ(e.TipoEstacaoEscala, 1);
    EXPECT_EQ(e.TipoEstacaoRegistradorNivel, 1);
    EXPECT_EQ(e.TipoEstacaoDescLiquida, 0);
    EXPECT_EQ(e.TipoEstacaoSedimentos, 0);
    EXPECT_EQ(e.TipoEstacaoQualAgua, 1);
    EXPECT_EQ(e.TipoEstacaoPluviometro, 0);
    EXPECT_EQ(e.TipoEstacaoClimatologica, 0);
    EXPECT_EQ(e.TipoEstacaoTelemetrica, 1);
    // Nothing went into the intermediate database.
    EXPECT_EQ(Contar(QStringLiteral("Estacao")), 0);
}

// A UTF-8 file with one byte of Windows-1252 in a comment line: the
// inventory lines keep their accented and four-byte letters as one column
// each, so every field after the name stays in place.
TEST_P(EstacoesTexto, NomeAcentuadoNaoDeslocaOsCamposDaLinha)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    const QString emoji = QString::fromUtf8("😀");
    // The byte E1 opens a three-byte sequence in UTF-8, but an "r" follows, so the file is not
    // valid UTF-8 as a whole and yet its other lines must still be read as such. The hexadecimal
    // escape ends at that "r", which is no hexadecimal digit. Columns must be counted by
    // character: "ã" takes two bytes, which would shift later fields by one, and the two emoji
    // take four UTF-16 units in the place of two, which would shift them by two.
    const QByteArray bytes = QByteArray("00 coment\xE1rio\n")
        + Inventario(7001, QStringLiteral("São Paulo"), QStringLiteral("1"), QStringLiteral("SP")).toUtf8() + "\n"
        // Two characters of two UTF-16 units each, in place of two of one.
        + Inventario(7002, QStringLiteral("Rio XY"), QStringLiteral("2"), QStringLiteral("MG"))
              .replace(QStringLiteral("XY"), emoji + emoji)
              .toUtf8()
        + "\n99\n";
    ASSERT_TRUE(Converter(bytes));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << Memo().toStdString();
    struct TCaso {
        int Codigo;
        QString Nome;
        int TipoEstacao, Estado;
    };
    const TCaso casos[] = {{7001, QStringLiteral("São Paulo"), 2, 21}, {7002, QStringLiteral("Rio ") + emoji + emoji, 1, 17}};
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Codigo);
        const auto estacoes = Estacoes(c.Codigo);
        ASSERT_EQ(estacoes.size(), 1u);
        const TBEstacao &e = *estacoes.front();
        EXPECT_EQ(e.Nome, c.Nome);
        EXPECT_EQ(e.TipoEstacao, c.TipoEstacao);
        EXPECT_EQ(e.BaciaCodigo, 6);
        EXPECT_EQ(e.RioCodigo, 123);
        EXPECT_EQ(e.EstadoCodigo, c.Estado);
        EXPECT_NEAR(e.AreaDrenagem, 1520.25, 1e-9);
        EXPECT_EQ(e.TipoEstacaoTelemetrica, 1);
    }
}

TEST_P(EstacoesTexto, InventarioNaoTocaEstacaoExistente)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    // Three stations that differ only in where they are held. One in the permanent or the imported
    // area makes the inventory line with its code have no effect, without a warning; one in the
    // recycle bin does not count.
    const double permanente = Estacao(2001, AREA_PERMANENTE, REMOVIDO_NAO);
    const double importada = Estacao(2002, AREA_IMPORTADO, REMOVIDO_NAO);
    const double lixeira = Estacao(2003, AREA_PERMANENTE, REMOVIDO_SIM);
    ASSERT_TRUE(Converter({Inventario(2001, QStringLiteral("Nova"), QStringLiteral("1"), QStringLiteral("SP")),
                           Inventario(2002, QStringLiteral("Nova"), QStringLiteral("1"), QStringLiteral("SP")),
                           Inventario(2003, QStringLiteral("Nova"), QStringLiteral("1"), QStringLiteral("SP"))}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << Memo().toStdString();
    for (auto [codigo, id] : {std::pair{2001, permanente}, std::pair{2002, importada}}) {
        SCOPED_TRACE(testing::Message() << codigo << "/" << id);
        const auto l = Estacoes(codigo);
        ASSERT_EQ(l.size(), 1u) << codigo;
        EXPECT_EQ(l.front()->RegistroID, id);
        EXPECT_EQ(l.front()->Nome, QStringLiteral("Existente %1").arg(codigo));
        // The line carried "SP" while the existing station has no state, so a null here shows that
        // the line did not even fill in empty fields.
        EXPECT_EQ(l.front()->EstadoCodigo, NULO_INT);
    }
    // Held only in the recycle bin: a new imported station beside it.
    const auto l = Estacoes(2003);
    // The positions below depend on the new station having a higher identifier than the one in the
    // recycle bin.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l.at(0)->RegistroID, lixeira);
    EXPECT_EQ(l.at(0)->Removido, REMOVIDO_SIM);
    EXPECT_EQ(l.at(1)->Importado, AREA_IMPORTADO);
    EXPECT_EQ(l.at(1)->Removido, REMOVIDO_NAO);
    EXPECT_EQ(l.at(1)->Nome, QStringLiteral("Nova"));
}

TEST_P(EstacoesTexto, DescricaoAcrescentaPedacosInteiros)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    Estacao(3001, AREA_PERMANENTE, REMOVIDO_NAO, QStringLiteral("Antes d'ela\r\n"));
    ASSERT_TRUE(Converter({Descricao(3001, QStringLiteral("Margem esquerda||ponte")),
                           Descricao(3001, QStringLiteral("de madeira")),
                           QStringLiteral("01") + Codigo(3001) + QStringLiteral("3qualquer"),  // other kind: nothing
                           Descricao(3999, QStringLiteral("ninguém"))}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << Memo().toStdString();
    const auto l = Estacoes(3001);
    ASSERT_EQ(l.size(), 1u);
    // The text already stored is normalised along with the new piece: the apostrophe becomes a
    // grave accent and "\r\n" a single "\r", so its 13 characters become 12. Each piece is taken
    // at its full 100 columns, blanks included, and joined with no separator. In the first one
    // "||" shrinks to one "\r", which leaves 99, and the total is 12 + 99 + 100 = 211.
    const QString esperado = QStringLiteral("Antes d`ela\r") + Esquerda(QStringLiteral("Margem esquerda||ponte"), 100)
                                                                  .replace(QStringLiteral("||"), QStringLiteral("\r"))
        + Esquerda(QStringLiteral("de madeira"), 100);
    EXPECT_EQ(l.front()->DescricaoTexto, esperado);
    EXPECT_EQ(l.front()->DescricaoTexto.size(), 12 + 99 + 100);
    // A station that does not exist gets nothing, and nothing is made for it.
    EXPECT_TRUE(Estacoes(3999).empty());
}

TEST_P(EstacoesTexto, HistoricoComSequenciaEData)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    Estacao(4001, AREA_IMPORTADO, REMOVIDO_NAO, QString(), QStringLiteral("Instalada"));
    // Sequence "001" opens an entry: a line break, the date, a line break and the text. Sequence
    // "002" only adds its text to what is there. The first two pairs of the date change places, so
    // "05031998" is stored as 03/05/1998.
    ASSERT_TRUE(Converter({Historico(4001, QStringLiteral("05031998"), QStringLiteral("001"), QStringLiteral("Régua|nova")),
                           // A continuation's date is not used, nor read.
                           Historico(4001, QStringLiteral("        "), QStringLiteral("002"), QStringLiteral("d'aço||fim")),
                           Historico(4999, QStringLiteral("05031998"), QStringLiteral("001"), QStringLiteral("x")),
                           Historico(4001, QStringLiteral("31021998"), QStringLiteral("001"), QStringLiteral("x"))}));
    EXPECT_EQ(m_relator.Linhas(),
              QStringList{QStringLiteral("AVISO: linha 4 ignorada: data \"31021998\" inválida.")});
    const auto l = Estacoes(4001);
    ASSERT_EQ(l.size(), 1u);
    // A single bar and a double bar each give one line break. The first piece therefore keeps its
    // 100 characters and the second drops to 99.
    const QString esperado = QStringLiteral("Instalada\r03/05/1998\r")
        + Esquerda(QStringLiteral("Régua|nova"), 100).replace(QLatin1Char('|'), QLatin1Char('\r'))
        + Esquerda(QStringLiteral("d`aço||fim"), 100).replace(QStringLiteral("||"), QStringLiteral("\r"));
    EXPECT_EQ(l.front()->Historico, esperado);
    EXPECT_TRUE(Estacoes(4999).empty());
}

// Description and history lines of one station that alternate each extend
// their own column only: neither trims the other's blanks, nor the history's
// leading line break; the audit columns record the change.
TEST_P(EstacoesTexto, DescricaoEHistoricoAlternadosGuardamOsBrancos)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    const double id = Estacao(4101, AREA_PERMANENTE, REMOVIDO_NAO);
    // The two kinds of line alternate so that each column is extended again after the other one
    // was written. If writing one column trimmed the other, the blanks after "parte um" would be
    // gone before "parte dois" arrives.
    ASSERT_TRUE(Converter({Descricao(4101, QStringLiteral("parte um")),
                           Historico(4101, QStringLiteral("05031998"), QStringLiteral("001"), QStringLiteral("início")),
                           Descricao(4101, QStringLiteral("parte dois")),
                           Historico(4101, QStringLiteral("        "), QStringLiteral("002"), QStringLiteral("e fim"))}));
    EXPECT_TRUE(m_relator.Linhas().isEmpty()) << Memo().toStdString();
    const auto l = Estacoes(4101);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.front()->DescricaoTexto,
              Esquerda(QStringLiteral("parte um"), 100) + Esquerda(QStringLiteral("parte dois"), 100));
    // The leading break is there even though the history was empty before: an entry opens with
    // "\r" whatever precedes it.
    EXPECT_EQ(l.front()->Historico, QStringLiteral("\r03/05/1998\r") + Esquerda(QStringLiteral("início"), 100)
                                        + Esquerda(QStringLiteral("e fim"), 100));
    EXPECT_EQ(l.front()->Nome, QStringLiteral("Existente 4101"));
    TDConsulta c(*Banco());
    c.Abrir(QStringLiteral("SELECT RespAlt, DataAlt FROM Estacao WHERE RegistroID = ?"), {id});
    ASSERT_FALSE(c.FimDeDados());
    EXPECT_EQ(c.LerInteiro(QStringLiteral("RespAlt")), 10);
    EXPECT_FALSE(EhNulo(c.LerData(QStringLiteral("DataAlt"))));
}

// A description or history line extends the station the station finder
// gives: in the area of the first station with the code outside the recycle
// bin (the permanent one before an imported one); the others keep their texts.
TEST_P(EstacoesTexto, TextoVaiAEstacaoQueOLocalizadorDa)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    struct TCaso {
        int codigo;
        bool comPermanente;
    };
    // The stations are created in the order recycle bin, imported, permanent. The permanent one
    // thus has the highest identifier, and picking simply the oldest station would fail the first
    // case.
    for (const TCaso caso : {TCaso{4201, true}, TCaso{4202, false}}) {
        SCOPED_TRACE(caso.codigo);
        const double lixeira = Estacao(caso.codigo, AREA_PERMANENTE, REMOVIDO_SIM, QStringLiteral("L"),
                                       QStringLiteral("l"));
        const double importada = Estacao(caso.codigo, AREA_IMPORTADO, REMOVIDO_NAO, QStringLiteral("I"),
                                         QStringLiteral("i"));
        const double permanente = caso.comPermanente
            ? Estacao(caso.codigo, AREA_PERMANENTE, REMOVIDO_NAO, QStringLiteral("P"), QStringLiteral("p"))
            : 0;
        // Warnings of the previous case must not count in this one's check.
        m_relator.Reiniciar();
        ASSERT_TRUE(Converter({Descricao(caso.codigo, QStringLiteral("mais")),
                               Historico(caso.codigo, QStringLiteral("        "), QStringLiteral("002"),
                                         QStringLiteral("mais"))}));
        EXPECT_TRUE(m_relator.Linhas().isEmpty()) << Memo().toStdString();
        // The 0 used for a missing permanent station is never chosen, since the imported one is
        // taken in that case.
        const double escolhida = caso.comPermanente ? permanente : importada;
        for (const auto &e : Estacoes(caso.codigo)) {
            SCOPED_TRACE(e->RegistroID);
            // Each station is known by its initial: capital in the description, small in the
            // history. The history line is a continuation, "002", so it adds the same padded
            // suffix as the description and no date.
            const QString descricao = e->RegistroID == lixeira ? QStringLiteral("L")
                : e->RegistroID == importada                   ? QStringLiteral("I")
                                                               : QStringLiteral("P");
            const QString sufixo = e->RegistroID == escolhida ? Esquerda(QStringLiteral("mais"), 100) : QString();
            EXPECT_EQ(e->DescricaoTexto, descricao + sufixo);
            EXPECT_EQ(e->Historico, descricao.toLower() + sufixo);
        }
    }
}

// A station whose river is held in the imported area only is still listed
// by the finder's search (the catalogue's area only leaves the river's name
// empty): its description and history are extended, with no warning.
TEST_P(EstacoesTexto, EstacaoComRioSoImportadoEEstendida)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    const double id = Estacao(4301, AREA_PERMANENTE, REMOVIDO_NAO, QStringLiteral("D"), QStringLiteral("H"));
    TDConsulta c(*Banco());
    // Inserted by SQL, in the imported area alone, so that no permanent river with code 77 exists
    // beside it. The station is linked to it by code in the next statement.
    c.Executar(QStringLiteral("INSERT INTO Rio (RegistroID, Codigo, Nome, Importado, Temporario, Removido, "
                              "ImportadoRepetido) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {990001, 77, QStringLiteral("Importado"), AREA_IMPORTADO, 0, REMOVIDO_NAO, 0});
    c.Executar(QStringLiteral("UPDATE Estacao SET RioCodigo = ? WHERE RegistroID = ?"), {77, id});
    const bool alerta = Config().AlertaFaltaDadosInventario;
    // Puts the setting back on any way out of the test, including the early return of a failed
    // ASSERT.
    const auto restaurar = qScopeGuard([alerta] { Config().AlertaFaltaDadosInventario = alerta; });
    const QString aviso = QStringLiteral("AVISO: Registro de \"Estação\" não encontrado no banco de dados.");
    // Turned on so that a station the finder misses would be reported; the check for the absence
    // of that warning below depends on it.
    Config().AlertaFaltaDadosInventario = true;
    m_relator.Reiniciar();
    ASSERT_TRUE(Converter({Descricao(4301, QStringLiteral("mais")),
                           Historico(4301, QStringLiteral("05031998"), QStringLiteral("001"), QStringLiteral("mais"))}));
    EXPECT_FALSE(m_relator.Linhas().contains(aviso)) << Memo().toStdString();
    const auto l = Estacoes(4301);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_TRUE(l.front()->DescricaoTexto.startsWith(QStringLiteral("Dmais"))) << l.front()->DescricaoTexto.toStdString();
    EXPECT_TRUE(l.front()->Historico.startsWith(QLatin1Char('H'))) << l.front()->Historico.toStdString();
    EXPECT_TRUE(l.front()->Historico.contains(QStringLiteral("mais"))) << l.front()->Historico.toStdString();
}

TEST_P(EstacoesTexto, LinhaIlegivelRejeitadaInteira)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    // Each line breaks a different field: a decimal comma in the latitude, an unknown type and a
    // code that is not a number. Converter still returns true, because a bad line is reported by
    // its number, counted from 1, and skipped without ending the conversion.
    ASSERT_TRUE(Converter({Inventario(5001, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("SP"),
                                      QStringLiteral("-23,55")),
                           Inventario(5002, QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("SP")),
                           QStringLiteral("01ABCDEFGH1Nome")}));
    EXPECT_EQ(m_relator.Linhas(),
              (QStringList{QStringLiteral("AVISO: linha 1 ignorada: latitude \"-23,55\" inválido."),
                           QStringLiteral("AVISO: linha 2 ignorada: tipo da estação \"x\" inválido."),
                           QStringLiteral("AVISO: linha 3 ignorada: código da estação \"ABCDEFGH\" inválido.")}));
    EXPECT_TRUE(Estacoes(5001).empty());
    EXPECT_TRUE(Estacoes(5002).empty());
}

TEST_P(EstacoesTexto, LeitorNaoGravaEstacoes)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    // Must be stored before the reader takes over on the next line, while the user may still
    // write.
    Estacao(6001, AREA_PERMANENTE, REMOVIDO_NAO, QStringLiteral("D"), QStringLiteral("H"));
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    ASSERT_TRUE(Converter({Inventario(6002, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("SP")),
                           Descricao(6001, QStringLiteral("mais")),
                           Historico(6001, QStringLiteral("05031998"), QStringLiteral("001"), QStringLiteral("mais"))}));
    // The %1 stays open here and is filled with each line's number in the comparison: all three
    // kinds of station line have to be refused, each with its own warning.
    const QString aviso = QStringLiteral("AVISO: linha %1 ignorada: ") + SEM_PERMISSAO;
    EXPECT_EQ(m_relator.Linhas(), (QStringList{aviso.arg(1), aviso.arg(2), aviso.arg(3)}));
    EXPECT_TRUE(Estacoes(6002).empty());
    const auto l = Estacoes(6001);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.front()->DescricaoTexto, QStringLiteral("D"));
    EXPECT_EQ(l.front()->Historico, QStringLiteral("H"));
}

// An agency station carries its instruments' flags and no period: opened in
// the station editor and saved unchanged it keeps every flag; a period typed
// for one instrument then derives that one's flag and leaves the others.
TEST_P(EstacoesTexto, EstacaoDaAgenciaSalvaNoEditorGuardaOsInstrumentos)
{
    EXIGIR_BANCO(m_atual, m_motivo);
    const int codigo = 58300000;
    ASSERT_TRUE(Converter({Inventario(codigo, QStringLiteral("Ponte"), QStringLiteral("2"), QStringLiteral("SP"))}));
    // The record as the editor opens it (read again after each save).
    auto lida = Estacoes(codigo);
    ASSERT_EQ(lida.size(), 1u);
    ASSERT_EQ(lida.front()->TipoEstacao, TIPO_ESTACAO_FLUVIOMETRICA);
    std::array<int, NUM_INSTRUMENTOS> importadas{};
    // Each table entry holds a pointer to the TBEstacao member with that instrument's flag, so the
    // flags are collected in the table's order. That is not the file's order throughout: telemetry
    // is the ninth digit in the file but has index 10 here.
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        importadas[i] = (*lida.front()).*(Instrumentos()[i].flag);
    // Flags "110010001": gauge, level recorder, water quality and telemetry.
    const std::array<int, NUM_INSTRUMENTOS> esperadas{1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    ASSERT_EQ(importadas, esperadas);

    // One round of the editor: the screen is read into the record, the record is saved and then
    // loaded again, and the stored flags are returned. It replaces lida, which destroys the
    // earlier record, so keep no reference to lida.front() across a call.
    const auto salvar = [&](const TTelaEstacao &tela) {
        TAcompanhamento avisos;
        LerTela(tela, *lida.front(), &avisos);
        Banco()->CriarArmazenador(tregEstacao)->Salvar(*lida.front());
        lida = Estacoes(codigo);
        EXPECT_EQ(lida.size(), 1u);
        std::array<int, NUM_INSTRUMENTOS> f{};
        for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
            f[i] = (*lida.front()).*(Instrumentos()[i].flag);
        return f;
    };
    // The agency file gives no operator, which the editor requires: the user
    // types it, and changes nothing else.
    TTelaEstacao tela = TelaDoRegistro(*lida.front());
    tela.operadora = tela.responsavel;
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        EXPECT_EQ(tela.flags[i], esperadas[i] == 1) << Instrumentos()[i].palavra.toStdString();
    EXPECT_EQ(salvar(tela), esperadas);

    // The gauge's start typed: the other instruments keep their flags, and a
    // stage month of the gauge in that period fits the station.
    TTelaEstacao comInicio = TelaDoRegistro(*lida.front());
    comInicio.operadora = tela.operadora;
    // Index 0 is the gauge. DerivarFlags has to run after the period is typed and before the save,
    // since the save takes the flags from the screen. A start with no end means an instrument
    // still in use, so the gauge's flag stays 1 and the expected set does not change.
    comInicio.inicio[0] = QStringLiteral("01/1970");
    DerivarFlags(comInicio);
    EXPECT_EQ(salvar(comInicio), esperadas);
    TDConsulta c(*Banco());
    // The check below gets only a station code and a date, so the stored row has to be changed
    // before it runs. lida is loaded again so that the next screen starts from the row as it now
    // is.
    c.Executar(QStringLiteral("UPDATE Estacao SET Importado = ? WHERE Codigo = ?"), {AREA_PERMANENTE, codigo});
    lida = Estacoes(codigo);
    TBCotas mes;
    mes.EstacaoCodigo = codigo;
    // Later than the typed start of 01/1970, and with no end typed the period is still open, so
    // the month fits and the message stays empty.
    mes.Data = ConverterData(QStringLiteral("01/05/1990"));
    mes.TipoMedicaoCotas = 1;
    QString mensagem;
    EXPECT_TRUE(ChecarCompatibilidade(mes, mensagem));
    EXPECT_EQ(mensagem, QString());

    // A start and an end typed for the water quality: that flag is cleared.
    TTelaEstacao encerrada = TelaDoRegistro(*lida.front());
    encerrada.operadora = tela.operadora;
    encerrada.inicio[4] = QStringLiteral("01/1970");
    encerrada.fim[4] = QStringLiteral("12/1980");
    DerivarFlags(encerrada);
    // Index 4 is the water quality. Its period closed in 12/1980, so only that flag falls to 0,
    // and the other ten must come back as they were.
    std::array<int, NUM_INSTRUMENTOS> semQualidade = esperadas;
    semQualidade[4] = 0;
    EXPECT_EQ(salvar(encerrada), semQualidade);
}

// Runs the whole suite on SQLite and on PostgreSQL, with the server's name as the ending of each
// test's name.
INSTANTIATE_TEST_SUITE_P(Servidores, EstacoesTexto,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace

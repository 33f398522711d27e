// Texts longer than their column holds, and numbers no column holds, in the
// rows a save binds and in a record's child rows: refused with the data
// dictionary's message before the database could answer in its own words
// ("CHECK constraint failed: length(...)", "value too long for type character
// varying(50)"), and nothing of the record stored.

#include "BancoEsquemaTeste.h"
#include "RioTeste.h"

#include "core/Conversoes.h"
#include "core/TextoUtf8.h"
#include "core/CurvaDescarga.h"
#include "core/RegistrosInventario.h"
#include "core/TextoLimitado.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "data/TamanhoColunas.h"

#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

namespace {

class TamanhoGravacao : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        DefinirUsuarioResponsavel(10, QString());
    }


    // A permanent cross section of station 58000001 with the verticals
    // (distance, stage) given.
    static TBPerfilTransversal Perfil(const QList<QPair<double, double>> &verticais)
    {
        TBPerfilTransversal perfil;
        perfil.Importado = AREA_PERMANENTE;
        perfil.EstacaoCodigo = 58000001;
        perfil.NivelConsistencia = NIVEL_BRUTO;
        perfil.Data = CodificarData(10, 5, 2004);
        perfil.SetNumVerticais(int(verticais.size()));
        for (int i = 1; i <= verticais.size(); ++i) {
            perfil.SetVerticalDistancia(i, verticais.at(i - 1).first);
            perfil.SetVerticalCota(i, verticais.at(i - 1).second);
        }
        return perfil;
    }

    int Contar(const char *tabela) const
    {
        return t->Valor(S("SELECT COUNT(*) FROM ") + S(tabela)).toInt();
    }

    // The message of the failure the call raised; empty when it raised none.
    template <typename F>
    static QString Recusa(F &&f)
    {
        try {
            f();
        } catch (const EDValorInvalido &e) {
            return e.Mensagem();
        } catch (const TExcecao &e) {
            return S("outra falha: ") + e.Mensagem();
        }
        return QString();
    }

    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

TEST_P(TamanhoGravacao, ATextOverItsColumnIsRefusedWithTheDictionarysMessage)
{
    EXIGIR_BANCO(t, motivo);
    auto arm = t->Banco().CriarArmazenador(tregRio);
    const QString mensagem = S("O tamanho de \"Nome\" não pode exceder a 50 caracteres.");
    const QString emoji = S("\U0001F30A");  // one character, two UTF-16 units
    struct TCaso {
        const char *nome;
        QString texto;
        bool recusado;
    };
    const TCaso casos[] = {
        {"51 letters", QString(51, QLatin1Char('A')), true},
        {"50 letters", QString(50, QLatin1Char('A')), false},
        {"50 accented", QString(50, QChar(0x00C7)), false},
        {"51 accented", QString(51, QChar(0x00C3)), true},
        {"50 emoji (100 units)", emoji.repeated(50), false},
        {"51 emoji", emoji.repeated(51), true},
    };
    int guardados = 0;
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto r = RioPermanente(c.texto);
        const QString recusa = Recusa([&] { arm->Salvar(*r); });
        if (c.recusado) {
            EXPECT_EQ(recusa, mensagem);
            EXPECT_EQ(r->RegistroID, 0);
        } else {
            EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
            ++guardados;
            EXPECT_EQ(static_cast<TBRio &>(*arm->Carregar(r->RegistroID)).Nome, c.texto);
        }
        EXPECT_EQ(Contar("Rio"), guardados);
    }

    // A batch with one text too long stores none of its records.
    auto bom = RioPermanente(S("Rio Bom"));
    auto longo = RioPermanente(QString(60, QLatin1Char('B')));
    EXPECT_EQ(Recusa([&] { arm->SalvarVarios({bom.get(), longo.get()}); }), mensagem);
    EXPECT_EQ(Contar("Rio"), guardados);

    // An edit of a stored record is refused alike and leaves it as it was.
    auto guardado = RioPermanente(S("Rio Guardado"));
    arm->Salvar(*guardado);
    guardado->Nome = QString(70, QLatin1Char('C'));
    EXPECT_EQ(Recusa([&] { arm->Salvar(*guardado); }), mensagem);
    EXPECT_EQ(static_cast<TBRio &>(*arm->Carregar(guardado->RegistroID)).Nome, S("Rio Guardado"));
}

TEST_P(TamanhoGravacao, AChildRowIsRefusedWithTheDictionarysMessageAndTheRecordKeepsItsRows)
{
    EXIGIR_BANCO(t, motivo);
    const TLocaleGuardado locale;
    auto arm = t->Banco().CriarArmazenador(tregPerfilTransversal);
    TBPerfilTransversal perfil = Perfil({{0, 320}, {5.5, 290}});
    arm->Salvar(perfil);
    ASSERT_GT(perfil.RegistroID, 0);
    ASSERT_EQ(Contar("PerfilTransversalVert"), 2);

    const QString mensagem = S("O dado \"Vertical - Cota\" deve ser um valor numérico entre -999999 e 999999.");
    for (const double v : {1e39, -1e39}) {
        SCOPED_TRACE(v);
        perfil.SetNumVerticais(3);
        perfil.SetVerticalDistancia(3, 9);
        perfil.SetVerticalCota(3, v);
        EXPECT_EQ(Recusa([&] { arm->Salvar(perfil); }), mensagem);
        EXPECT_EQ(Contar("PerfilTransversalVert"), 2);
        EXPECT_EQ(t->Valor(S("SELECT SUM(Cota) FROM PerfilTransversalVert")).toDouble(), 610.0);

        TBPerfilTransversal novo = perfil;
        novo.RegistroID = 0;
        EXPECT_EQ(Recusa([&] { arm->Salvar(novo); }), mensagem);
        EXPECT_EQ(Contar("PerfilTransversal"), 1);
        EXPECT_EQ(Contar("PerfilTransversalVert"), 2);
    }
}

// One child row added on its own (as the text import adds a section's
// verticals and a curve's table rows) is written as a save writes its rows:
// it reads back with the record, a value the column cannot hold is refused
// with the save's message and writes nothing, and a table that holds no child
// rows of the kind is refused.
TEST_P(TamanhoGravacao, OneChildRowIsAddedAsASaveWritesItsRows)
{
    EXIGIR_BANCO(t, motivo);
    const TLocaleGuardado locale;
    auto arm = t->Banco().CriarArmazenador(tregPerfilTransversal);
    TBPerfilTransversal perfil = Perfil({{0, 320}});
    arm->Salvar(perfil);
    ASSERT_GT(perfil.RegistroID, 0);
    TDConsulta consulta(t->Banco());
    const QString verticais = S("PerfilTransversalVert");

    struct TCaso {
        const char *nome;
        QString tabela;
        double cota;
        QString recusa;  // empty: added
    };
    const TCaso casos[] = {
        {"a vertical", verticais, 295.5, QString()},
        {"a stage no column holds", verticais, 1e39,
         S("O dado \"Vertical - Cota\" deve ser um valor numérico entre -999999 e 999999.")},
        {"the main table", S("PerfilTransversal"), 280,
         S("outra falha: PerfilTransversal não é tabela de linhas filhas de PerfilTransversal")},
        {"another kind's child table", S("CurvaDescargaTabelaVazao"), 280,
         S("outra falha: CurvaDescargaTabelaVazao não é tabela de linhas filhas de PerfilTransversal")},
    };
    int linhas = 1;
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        TBPerfilTransversal vertical;
        vertical.RegistroID = perfil.RegistroID;
        vertical.Removido = REMOVIDO_NAO;
        vertical.SetVerticalDistancia(1, 12.5);
        vertical.SetVerticalCota(1, c.cota);
        EXPECT_EQ(Recusa([&] { arm->AdicionarLinhaFilha(consulta, c.tabela, vertical, 1); }), c.recusa);
        if (c.recusa.isEmpty())
            ++linhas;
        EXPECT_EQ(Contar("PerfilTransversalVert"), linhas);
    }
    // Read back with its section, in distance order.
    auto lido = arm->Carregar(perfil.RegistroID);
    const auto &p = static_cast<const TBPerfilTransversal &>(*lido);
    ASSERT_EQ(p.GetNumVerticais(), 2);
    EXPECT_EQ(p.GetVerticalDistancia(2), 12.5);
    EXPECT_EQ(p.GetVerticalCota(2), 295.5);
    EXPECT_EQ(t->Valor(S("SELECT COUNT(*) FROM PerfilTransversalVert WHERE Removido = 0")).toInt(), 2);

    // A curve's table row keeps the stage it was given, a whole number.
    auto curvas = t->Banco().CriarArmazenador(tregCurvaDescarga);
    TBCurvaDescarga curva;
    curva.Importado = AREA_PERMANENTE;
    curva.EstacaoCodigo = 58000001;
    curva.NivelConsistencia = NIVEL_BRUTO;
    curva.TipoCurva = CURVA_TABELA;
    curvas->Salvar(curva);
    ASSERT_GT(curva.RegistroID, 0);
    TBCurvaDescarga linha;
    linha.RegistroID = curva.RegistroID;
    linha.Removido = REMOVIDO_NAO;
    linha.SetTabelaVazao(1, 3.25);
    linha.SetTabelaCota(1, -15);
    curvas->AdicionarLinhaFilha(consulta, S("CurvaDescargaTabelaVazao"), linha, 1);
    auto lida = curvas->Carregar(curva.RegistroID);
    const auto &c = static_cast<const TBCurvaDescarga &>(*lida);
    ASSERT_EQ(c.GetNumTabelaVazao(), 1);
    EXPECT_EQ(c.GetTabelaVazao(1), 3.25);
    EXPECT_EQ(c.GetTabelaCota(1), -15);
}

TEST(TamanhoGravacaoColunas, TheColumnsLimitWithTheItemsNameAndUnknownColumnsPass)
{
    // A stored password's hash is longer than the 30 characters a user types:
    // the column's 64 hold it.
    EXPECT_TRUE(MensagemTamanhoGravacao(S("Usuario"), S("Senha"), QString(64, QLatin1Char('h'))).isEmpty());
    EXPECT_EQ(MensagemTamanhoGravacao(S("Usuario"), S("Senha"), QString(65, QLatin1Char('h'))),
              MensagemTamanhoExcedido(S("Senha"), 64));
    // The dictionary's item and its name where one edits the column.
    EXPECT_EQ(MensagemTamanhoGravacao(S("Rio"), S("Nome"), QString(51, QLatin1Char('x'))),
              MensagemTamanhoExcedido(S("Nome"), 50));
    EXPECT_EQ(MensagemTamanhoGravacao(S("rio"), S("NOME"), QString(51, QLatin1Char('x'))),
              MensagemTamanhoExcedido(S("Nome"), 50));
    EXPECT_TRUE(MensagemTamanhoGravacao(S("Rio"), S("Nome"), QString(50, QLatin1Char('x'))).isEmpty());
    // A table or column the schema lacks, or no table: nothing to check here.
    EXPECT_TRUE(MensagemTamanhoGravacao(S("SemTabela"), S("Nome"), QString(500, QLatin1Char('x'))).isEmpty());
    EXPECT_TRUE(MensagemTamanhoGravacao(S("Rio"), S("SemColuna"), QString(500, QLatin1Char('x'))).isEmpty());
    EXPECT_TRUE(MensagemTamanhoGravacao(QString(), S("Nome"), QString(500, QLatin1Char('x'))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servidores, TamanhoGravacao,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace

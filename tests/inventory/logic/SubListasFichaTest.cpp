// The descriptive sheet's five lists without the window: their columns and
// coded cells, the button states, the picture size and preview fitting, and on
// SQLite and the PostgreSQL test server the stores and removals (each in one
// transaction, refused for a sheet not stored or not writable), the equipment
// under the chosen monitoring row, monitoring rows removed with their
// equipment, the row limit, and pictures of exactly 5 MB stored byte for byte.
#include "data/BancoCompletoTeste.h"
#include "common/CasosTeste.h"
#include "common/UsuarioTeste.h"

#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/RegistrosApoio.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DImagem.h"
#include "data/ExcecoesDados.h"
#include "inventory/logic/ImagensEstacao.h"
#include "inventory/logic/SubListasFicha.h"
#include "shell/logic/ModeloConsulta.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ---- Columns and coded cells ---------------------------------------------------------------

TEST(SubListasFicha, ColunasTitulosLargurasEColunaRegistroID)
{
    // `registroID` indexes the column that holds the row's code, and `visiveis` counts the columns
    // with a width above 0, so a list can carry more columns than the grid shows: the equipment
    // list has 13, of which 7 are visible.
    struct Caso {
        int lista;
        int colunas;
        int registroID;  // 0-based
        QString campoRegistroID;
        int visiveis;
    };
    const Caso casos[] = {
        {LISTA_FICHA_MONITORAMENTO, 17, 6, "registroid", 6},
        {LISTA_FICHA_EQUIPAMENTO, 13, 12, "RegistroID", 7},
        {LISTA_FICHA_REFERENCIA_NIVEL, 11, 7, "codigo", 7},
        {LISTA_FICHA_SECAO_MEDICAO, 30, 29, "RegistroID", 16},
        {LISTA_FICHA_IMAGEM, 7, 4, "RegistroID", 4},
    };
    for (const Caso &c : casos) {
        const TDefinicaoSubLista &d = DefinicaoSubLista(c.lista);
        // An assertion that stops the test, because the lines below index into `colunas` and a
        // shorter list would be read past its end.
        ASSERT_EQ(d.colunas.size(), c.colunas) << c.lista;
        EXPECT_EQ(d.colunaRegistroID, c.registroID) << c.lista;
        EXPECT_EQ(d.colunas.at(d.colunaRegistroID).campo, c.campoRegistroID) << c.lista;
        // The code column must have width 0: the user does not see it, but selection and removal
        // read the row's code from it.
        EXPECT_EQ(d.colunas.at(d.colunaRegistroID).largura, 0) << c.lista;
        int visiveis = 0;
        for (const auto &col : d.colunas)
            visiveis += col.largura > 0;
        EXPECT_EQ(visiveis, c.visiveis) << c.lista;
        // Every column named is a column of the list's SELECT, in its order.
        const QString sql = TextoSubLista(c.lista, 1234).toLower();
        // The search for each field starts where the previous one was found, so a field that comes
        // earlier in the SELECT than its predecessor is not found. Both sides are in lower case
        // because the definitions mix `registroid` and `RegistroID`.
        int pos = 0;
        for (const auto &col : d.colunas) {
            const int achado = sql.indexOf(col.campo.toLower(), pos);
            EXPECT_GE(achado, 0) << col.campo.toStdString();
            // A field that is not found leaves `pos` alone; storing -1 would make the next search
            // start from the wrong place and hide or invent further failures.
            pos = achado < 0 ? pos : achado;
        }
        // The parent's code ends the text, in plain digits without decimals, so nothing such as an
        // ordering clause may be added after it.
        EXPECT_TRUE(sql.endsWith("= 1234")) << sql.toStdString();
    }
    // A number that is not one of the five lists raises an error instead of giving an empty
    // definition.
    EXPECT_THROW(DefinicaoSubLista(41), EUExcecao);

    const auto &mon = DefinicaoSubLista(LISTA_FICHA_MONITORAMENTO);
    EXPECT_EQ(mon.colunas.at(0).titulo, "Tipo de Monitoramento");
    EXPECT_EQ(mon.colunas.at(0).largura, 209);
    EXPECT_EQ(mon.colunas.at(16).largura, LARGURA_PADRAO);
    EXPECT_TRUE(mon.colunas.at(16).titulo.isEmpty());
    // The space at the end belongs to the title, as do the two spaces in the right bank's
    // inclination title below. The comparison is exact, so tidying either text makes the test
    // fail.
    EXPECT_EQ(DefinicaoSubLista(LISTA_FICHA_EQUIPAMENTO).colunas.at(5).titulo, "Data de Ativação ");
    const auto &sec = DefinicaoSubLista(LISTA_FICHA_SECAO_MEDICAO);
    EXPECT_EQ(sec.colunas.at(11).titulo, "Margem Direita  Inclinação");
    EXPECT_EQ(sec.colunas.at(8).largura, 101);
    EXPECT_EQ(sec.colunas.at(15).titulo, "Observações");
    const auto &ref = DefinicaoSubLista(LISTA_FICHA_REFERENCIA_NIVEL);
    EXPECT_EQ(ref.colunas.at(4).titulo, "Método Altimetrico");
    EXPECT_EQ(ref.colunas.at(4).largura, 190);
}

TEST(SubListasFicha, VetoresDeItensDasColunas)
{
    const QList<int> ref = ItensColunas(LISTA_FICHA_REFERENCIA_NIVEL);
    // The vector has one entry more than the list has columns (12 for 11 here, 31 for 30 and 8 for
    // 7 below), and 0 stands for a column with no item.
    EXPECT_EQ(ref, (QList<int>{95010, 95020, 95030, 95040, 95050, 95060, 95070, 0, 0, 0, 0, 0}));
    const QList<int> sec = ItensColunas(LISTA_FICHA_SECAO_MEDICAO);
    ASSERT_EQ(sec.size(), 31);
    // The items follow the columns, not their own numbers: 95370 comes last, at position 15, where
    // the list has its observations column. Sorting them would tie the wrong item to ten columns.
    EXPECT_EQ(sec.mid(0, 16), (QList<int>{95310, 95320, 95330, 95340, 95350, 95360, 95380, 95390, 95400, 95410,
                                          95420, 95430, 95440, 95450, 95460, 95370}));
    EXPECT_EQ(sec.mid(16), QList<int>(15, 0));
    // Position 4 is the hidden code column of the picture list, and it carries 96000 where the
    // other lists have 0 for theirs.
    EXPECT_EQ(ItensColunas(LISTA_FICHA_IMAGEM), (QList<int>{96010, 96020, 96030, 96040, 96000, 0, 0, 0}));
    // These two lists give an empty vector, not one filled with zeros, so a caller must check the
    // size before indexing.
    EXPECT_TRUE(ItensColunas(LISTA_FICHA_MONITORAMENTO).isEmpty());
    EXPECT_TRUE(ItensColunas(LISTA_FICHA_EQUIPAMENTO).isEmpty());
}

TEST(SubListasFicha, CelulasCodificadasPorNome)
{
    // `dado` is the item's number, `valor` the cell as read from the database and `esperado` the
    // text the grid shows.
    struct Caso {
        int dado;
        QVariant valor;
        QString esperado;
    };
    // A code is replaced by a name only when its item has a list containing it: 2 becomes "Média"
    // under 95030 but stays "2" under 95010. A null cell gives an empty text, not "0".
    const Caso casos[] = {
        {95030, 2, "Média"},
        {95030, QString("2"), "Média"},  // stored as text
        {95400, 1, "Regular"},
        {96010, 3, "Fotos"},
        {95050, 3, "GNSS - Navegação (de mão)"},
        {95030, 7, "7"},          // outside the list: as it is
        {95010, 2, "2"},          // an integer item: as it is
        {95060, QString("abc"), "abc"},
        {0, 5, "5"},
        {95030, QVariant(), ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextoCelulaSubLista(c.dado, c.valor), c.esperado) << c.dado;
}

// ---- Buttons ----------------------------------------------------------------------------------

TEST(SubListasFicha, EstadosDosBotoes)
{
    TEstadoSubLista e;
    // The argument says whether the sheet may be written. The idle state has Incluir and Remover
    // on, Alterar off and no row held, which the code 0 expresses.
    e.Reiniciar(true);
    EXPECT_TRUE(e.Incluir());
    EXPECT_FALSE(e.Alterar());
    EXPECT_TRUE(e.Remover());
    EXPECT_EQ(e.CodigoAlterado(), 0);

    // Loading a row swaps the two buttons and keeps its code, so that the next store changes that
    // row instead of adding one.
    e.CarregarParaAlterar(77);
    EXPECT_FALSE(e.Incluir());
    EXPECT_TRUE(e.Alterar());
    EXPECT_EQ(e.CodigoAlterado(), 77);

    // Remover keeps the buttons of a row loaded for change, forgets the row.
    e.LimparCodigoAlteracao();
    EXPECT_FALSE(e.Incluir());
    EXPECT_TRUE(e.Alterar());
    EXPECT_EQ(e.CodigoAlterado(), 0);

    // This ends the change: the buttons go back to idle without a call to `Reiniciar`.
    e.Alterado();
    EXPECT_TRUE(e.Incluir());
    EXPECT_FALSE(e.Alterar());

    // Incluir changes no button.
    e.LimparCodigoAlteracao();
    EXPECT_TRUE(e.Incluir());
    EXPECT_FALSE(e.Alterar());

    // Another sheet: idle again, even from a row loaded for change.
    e.CarregarParaAlterar(5);
    e.Reiniciar(true);
    EXPECT_TRUE(e.Incluir());
    EXPECT_FALSE(e.Alterar());
    EXPECT_EQ(e.CodigoAlterado(), 0);

    // Alterar reads the current row again: the field changes, the buttons do not.
    e.CarregarParaAlterar(5);
    // Only the held code moves from 5 to 9; the buttons still come from the load before it.
    e.LerCodigoAlteracao(9);
    EXPECT_EQ(e.CodigoAlterado(), 9);
    EXPECT_TRUE(e.Alterar());
    EXPECT_FALSE(e.Incluir());
    // The window's set-up disables every Alterar, whatever the list's state.
    e.DesabilitarAlterar();
    // Incluir stays off as well, so the two buttons are not simply opposites: switching Alterar
    // off does not bring Incluir back.
    EXPECT_FALSE(e.Alterar());
    EXPECT_FALSE(e.Incluir());
    EXPECT_EQ(e.CodigoAlterado(), 9);

    // A sheet that may not be written: nothing enabled.
    e.Reiniciar(false);
    EXPECT_FALSE(e.Incluir());
    EXPECT_FALSE(e.Remover());
    // The refusal outlasts the reset: loading a row afterwards must not switch Alterar on for a
    // sheet that cannot be written.
    e.CarregarParaAlterar(5);
    EXPECT_FALSE(e.Alterar());

    // The section switch off: nothing enabled; back on: as before.
    e.Reiniciar(true);
    // The section switch lies over the list's own state instead of replacing it, so switching it
    // on again needs no reset.
    e.DefinirHabilitada(false);
    EXPECT_FALSE(e.Incluir());
    EXPECT_FALSE(e.Remover());
    e.DefinirHabilitada(true);
    EXPECT_TRUE(e.Incluir());
}

TEST(SubListasFicha, FichaGravavel)
{
    struct Caso {
        double id;
        int area;
        int removido;
        int nivel;
        bool esperado;
    };
    // The first two rows are writable. Each of the other four differs from the first in one value
    // only (code 0, temporary area, removed, reader), so a failing row points straight at the
    // condition that broke.
    const Caso casos[] = {
        {10, AREA_PERMANENTE, REMOVIDO_NAO, NIVEL_USUARIO_TECNICO, true},
        {10, AREA_NOVO, REMOVIDO_NAO, NIVEL_USUARIO_ADMINISTRADOR, true},
        {0, AREA_PERMANENTE, REMOVIDO_NAO, NIVEL_USUARIO_TECNICO, false},
        {10, AREA_TEMPORARIO, REMOVIDO_NAO, NIVEL_USUARIO_TECNICO, false},
        {10, AREA_PERMANENTE, REMOVIDO_SIM, NIVEL_USUARIO_TECNICO, false},
        {10, AREA_PERMANENTE, REMOVIDO_NAO, NIVEL_USUARIO_LEITOR, false},
    };
    for (const Caso &c : casos) {
        TBFichaDescritiva f;
        f.RegistroID = c.id;
        f.Importado = c.area;
        f.Removido = c.removido;
        TBUsuario u;
        u.TipoUsuario = c.nivel;
        EXPECT_EQ(FichaGravavel(f, u), c.esperado) << c.id << " " << c.area << " " << c.removido << " " << c.nivel;
    }
}

// ---- Pictures -------------------------------------------------------------------------------------

TEST(SubListasFicha, TamanhoMaximoDaImagem)
{
    EXPECT_TRUE(TamanhoImagemPermitido(0));
    // 5 × 1024 × 1024 = 5242880, and the limit itself is allowed; one byte more is not. An empty
    // size passes this check, which looks only at the maximum.
    EXPECT_TRUE(TamanhoImagemPermitido(5242880));
    EXPECT_FALSE(TamanhoImagemPermitido(5242881));
}

TEST(SubListasFicha, AjusteDaPreviaMantemProporcao)
{
    struct Caso {
        QSize imagem, esperado;
    };
    // The area is 917 by 477 and fractions are cut, not rounded. For 1834x477 the width halves to
    // 917 and the height becomes 238.5, kept as 238. For 918x10 the height is 10 × 917 / 918 =
    // 9.99, kept as 9. Pictures that already fit are not enlarged.
    const Caso casos[] = {
        {{1834, 477}, {917, 238}},   // wider: width decides
        {{917, 954}, {458, 477}},    // taller: height decides
        {{1000, 1000}, {477, 477}},  // square
        {{4000, 3000}, {636, 477}},
        {{100, 50}, {100, 50}},      // smaller: as it is
        {{917, 477}, {917, 477}},    // exactly the area
        {{918, 10}, {917, 9}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const QSize s = AjustarImagem(c.imagem);
        EXPECT_EQ(s, c.esperado) << c.imagem.width() << "x" << c.imagem.height();
        EXPECT_LE(s.width(), LARGURA_PREVIA_IMAGEM);
        EXPECT_LE(s.height(), ALTURA_PREVIA_IMAGEM);
        // Proportions kept within a pixel.
        if (s != c.imagem) {
            // The tolerance follows from cutting up to one pixel off each side: a height short by
            // one shifts the ratio by about ratio / height, and a width short by one by 1 /
            // height. For 918x10 the ratio goes from 91.8 to 101.9, a difference of 10.1 within
            // the allowed 10.3.
            EXPECT_NEAR(double(s.width()) / s.height(), double(c.imagem.width()) / c.imagem.height(),
                        double(c.imagem.width()) / c.imagem.height() / s.height() + 1.0 / s.height() + 1e-9);
        }
    }
    // A picture with an empty side gives 0x0, although it would fit the area and could be taken
    // for one to return unchanged; there is no proportion to compute from it.
    EXPECT_EQ(AjustarImagem(QSize(0, 10)), QSize(0, 0));
}

// ---- On the databases -----------------------------------------------------------------------------

class SubListasBanco : public ::testing::TestWithParam<TServidorTeste> {
protected:
    // The stores check the current user's level as well as the sheet, so the fixture works as a
    // technician; with a reader they would refuse.
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        DefinirUsuarioResponsavel(10, QString());
        t = CriarBancoCompleto(GetParam(), motivo);
        // Without a database `t` is null and `motivo` carries the reason. A return from here does
        // not stop the test body, which is why each test starts with `EXIGIR_BANCO` before it
        // touches `t`.
        if (!t)
            return;
        // These are the lookup tables the sub-rows point to; the monitoring and equipment grids
        // show names and initials taken from them.
        for (TTipoRegistro tipo : {tregEntidade, tregTipoMonitoramento, tregMetodoObtencao, tregTipoFormaTransmissao,
                                   tregTipoEquipamento, tregTipoMarca, tregModeloEquipamento}) {
            auto a = t->Banco().CriarArmazenador(tipo);
            auto r = a->NovoRegistro();
            r->Importado = AREA_PERMANENTE;
            // The table is emptied first because the UPDATE below has no WHERE: with a single row
            // left it gives that row code 1, whereas several rows would all end up with the same
            // code.
            t->Executar(QStringLiteral("DELETE FROM ") + a->TabelaPrincipal());
            a->Salvar(*r);
            t->Executar(QStringLiteral("UPDATE %1 SET Codigo = 1, Nome = 'Nome1', ImportadoRepetido = 0")
                            .arg(a->TabelaPrincipal()));
        }
        // The monitoring grid shows the entity's initials, and the equipment test expects to read
        // "ENT" there.
        t->Executar(QStringLiteral("UPDATE Entidade SET Sigla = 'ENT'"));
        TBFichaDescritiva f;
        f.estacaocodigo = 56110000;
        f.estacaonome = QStringLiteral("Estação");
        f.Importado = AREA_PERMANENTE;
        // `Salvar` returns the code of the stored sheet, which the sub-rows take as their parent.
        // `gravavel` is set by hand here; the rule that computes it has its own test above.
        ficha.codigo = t->Banco().CriarArmazenador(tregFichaDescritiva)->Salvar(f);
        ficha.gravavel = true;
    }

    // The origin is a default argument, so it is evaluated where the test calls this helper; taken
    // inside the body it would name this wrapper for every failure.
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return t->Contar(sql, valores, origem);
    }
    int Linhas(const QString &tabela) { return ContarLinhas(t->Banco(), tabela); }

    // The codes of 1 refer to the lookup rows made by `SetUp`. Each call returns a fresh record,
    // so a test can store several without one carrying over the other's code.
    TBfichamonitoramento Monitoramento()
    {
        TBfichamonitoramento m;
        m.tipomonitoramentocodigo = 1;
        m.responsavelcodigo = 1;
        m.metodoobtencaocodigo = 1;
        m.formatransmissaocodigo = 1;
        // Day 4 and month 3 differ on purpose of the check: the grid must show "04/03/2020", and
        // swapped parts would be noticed.
        m.dataativacao = DataDeDia(2020, 3, 4);
        m.Latitude = -10.5;
        return m;
    }
    // The serial number is the only difference between the equipment rows a test stores, so it
    // serves to find a particular one again.
    TBfichaEquipamento Equipamento(double serie)
    {
        TBfichaEquipamento e;
        e.tipoequipamentocodigo = 1;
        e.TipoMarcaCodigo = 1;
        e.TipoModeloCodigo = 1;
        e.nserie = serie;
        return e;
    }
    static double DataDeDia(int a, int m, int d) { return QDateParaData(QDate(a, m, d)); }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    TFichaSubListas ficha;
};

TEST_P(SubListasBanco, ReferenciasIncluidasAlteradasRemovidasENomesNaGrade)
{
    EXIGIR_BANCO(t, motivo);
    TBfichaReferenciaNivel r;
    r.rn = 3;
    r.Cota = 120;
    r.estabilidade = 2;
    r.metodoaltimetricocodigo = 4;
    r.descricao = QStringLiteral("Pino");
    // The last argument chooses the action: 0 adds a row, another value is the code of the row to
    // change. The result is the row's code in both cases.
    const double id = GravarReferenciaNivel(t->Banco(), ficha, r, 0);
    EXPECT_GT(id, 0);
    TModeloConsulta modelo;
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_REFERENCIA_NIVEL, ficha.codigo, 100);
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(modelo.Texto(0, 2), "Média");
    EXPECT_EQ(modelo.Texto(0, 4), "GNSS - Geodésico Estático");
    // The grid keeps the raw code beside the name: column 2 shows "Média" while column 9 still
    // holds 2, so code that needs the number must not read it from column 2.
    EXPECT_EQ(modelo.Valor(0, 9).toInt(), 2) << "the alias column keeps the code";
    EXPECT_EQ(modelo.headerData(2, Qt::Horizontal).toString(), "Estabilidade");
    EXPECT_EQ(modelo.Valor(0, 7).toDouble(), id);

    // Change: the same row, under the same sheet.
    r.estabilidade = 3;
    EXPECT_EQ(GravarReferenciaNivel(t->Banco(), ficha, r, id), id);
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_REFERENCIA_NIVEL, ficha.codigo, 100);
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(modelo.Texto(0, 2), "Ruim");

    // A row already gone is not recreated by a change.
    TBfichaReferenciaNivel x;
    // The update of a missing row fails with `EDExcecao`, while refusals that concern the sheet
    // come as `EUExcecao`. The count after it would also expose a change that quietly inserted.
    EXPECT_THROW(GravarReferenciaNivel(t->Banco(), ficha, x, 987654), EDExcecao);
    EXPECT_EQ(Linhas("fichareferencianivel"), 1);

    RemoverSubLinhas(t->Banco(), ficha, LISTA_FICHA_REFERENCIA_NIVEL, {id});
    EXPECT_EQ(Linhas("fichareferencianivel"), 0);
    // Nothing selected: nothing done, no error.
    EXPECT_NO_THROW(RemoverSubLinhas(t->Banco(), ficha, LISTA_FICHA_REFERENCIA_NIVEL, {}));
}

TEST_P(SubListasBanco, SecoesEImagensGravadasNaFichaComNomes)
{
    EXIGIR_BANCO(t, motivo);
    TBfichaSecaoMedicao s;
    s.fundo = 1;
    s.localizacaocodigo = 2;
    s.observacao = QStringLiteral("ok");
    const double sid = GravarSecaoMedicao(t->Banco(), ficha, s, 0);
    TModeloConsulta modelo;
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_SECAO_MEDICAO, ficha.codigo, 100);
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(modelo.Texto(0, 8), "Regular");
    EXPECT_EQ(modelo.Texto(0, 1), "Jusante");
    EXPECT_EQ(modelo.Valor(0, 29).toDouble(), sid);
    s.fundo = 2;
    GravarSecaoMedicao(t->Banco(), ficha, s, sid);
    // `Contar` returns the integer the query yields, so it can read a column as well as a count;
    // that works here because the table has a single row.
    EXPECT_EQ(Contar("SELECT fundo FROM fichasecaomedicao"), 2);
    EXPECT_EQ(Linhas("fichasecaomedicao"), 1);
    RemoverSubLinhas(t->Banco(), ficha, LISTA_FICHA_SECAO_MEDICAO, {sid});
    EXPECT_EQ(Linhas("fichasecaomedicao"), 0);
}

TEST_P(SubListasBanco, FichaNaoArmazenadaOuSomenteLeituraNaoGravaNada)
{
    EXIGIR_BANCO(t, motivo);
    TFichaSubListas nova;  // codigo 0
    // Writable on purpose, so that the refusals below can come only from the missing sheet code
    // and not from the read-only check.
    nova.gravavel = true;
    TBfichamonitoramento m = Monitoramento();
    TBfichaReferenciaNivel r;
    TBfichaSecaoMedicao s;
    TBFichaImagem img;
    // Returns the refusal's text, or an empty string when nothing was thrown, so a store that
    // wrongly succeeds shows up as a message mismatch. Other exception types are not caught and
    // fail the test.
    auto mensagem = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const EUExcecao &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { GravarMonitoramento(t->Banco(), nova, m, 0); }), MENSAGEM_SALVE_FICHA);
    EXPECT_EQ(mensagem([&] { GravarReferenciaNivel(t->Banco(), nova, r, 0); }), MENSAGEM_SALVE_FICHA);
    EXPECT_EQ(mensagem([&] { GravarSecaoMedicao(t->Banco(), nova, s, 0); }), MENSAGEM_SALVE_FICHA);
    // The file path is empty too, yet the message is about the sheet: that check must come before
    // the one on the picture's file.
    EXPECT_EQ(mensagem([&] { SalvarImagemFicha(t->Banco(), nova, img, QString(), 0); }), MENSAGEM_SALVE_FICHA);
    // An Alterar without a sheet is refused too: a row never loses its sheet.
    const double id = GravarReferenciaNivel(t->Banco(), ficha, r, 0);
    EXPECT_EQ(mensagem([&] { GravarReferenciaNivel(t->Banco(), nova, r, id); }), MENSAGEM_SALVE_FICHA);
    EXPECT_EQ(Contar("SELECT fichadescritivacodigo FROM fichareferencianivel"), int(ficha.codigo));

    // A copy, so the fixture's sheet stays writable for the reader check further down.
    TFichaSubListas somenteLeitura = ficha;
    somenteLeitura.gravavel = false;
    EXPECT_EQ(mensagem([&] { GravarMonitoramento(t->Banco(), somenteLeitura, m, 0); }), MENSAGEM_FICHA_SOMENTE_LEITURA);
    // `id` is a row that exists; if the removal skipped the check, the count of 1 at the end would
    // become 0.
    EXPECT_EQ(mensagem([&] { RemoverSubLinhas(t->Banco(), somenteLeitura, LISTA_FICHA_REFERENCIA_NIVEL, {id}); }),
              MENSAGEM_FICHA_SOMENTE_LEITURA);
    // The sheet still says it is writable, so only the current user's level can cause this
    // refusal. The store must not rely on the flag alone.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    EXPECT_THROW(GravarMonitoramento(t->Banco(), ficha, m, 0), EUExcecao);
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    EXPECT_EQ(Linhas("fichamonitoramento"), 0);
    EXPECT_EQ(Linhas("fichareferencianivel"), 1);
    EXPECT_EQ(Linhas("fichasecaomedicao"), 0);
    EXPECT_EQ(Linhas("fichaimagem"), 0);
}

TEST_P(SubListasBanco, EquipamentoSobOMonitoramentoEscolhidoERemovidoComEle)
{
    EXIGIR_BANCO(t, motivo);
    TBfichamonitoramento m1 = Monitoramento(), m2 = Monitoramento();
    const double a = GravarMonitoramento(t->Banco(), ficha, m1, 0);
    const double b = GravarMonitoramento(t->Banco(), ficha, m2, 0);

    TBfichaEquipamento e = Equipamento(11);
    // Equipment needs exactly one monitoring row: the empty selection and the selection of two are
    // both refused with the same message.
    for (const TVetorPersistenteID &sel : {TVetorPersistenteID{}, TVetorPersistenteID{a, b}}) {
        SCOPED_TRACE(sel.size());
        try {
            GravarEquipamento(t->Banco(), ficha, sel, e, 0);
            ADD_FAILURE() << "stored without one monitoring row";
        } catch (const EUExcecao &x) {
            EXPECT_EQ(QString::fromUtf8(x.what()), MENSAGEM_SELECIONE_MONITORAMENTO);
        }
    }
    EXPECT_EQ(Linhas("fichaequipamento"), 0);

    const double e1 = GravarEquipamento(t->Banco(), ficha, {b}, e, 0);
    TBfichaEquipamento e2v = Equipamento(12);
    GravarEquipamento(t->Banco(), ficha, {b}, e2v, 0);
    TBfichaEquipamento e3v = Equipamento(13);
    GravarEquipamento(t->Banco(), ficha, {a}, e3v, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM fichaequipamento WHERE FichaMonitoramentoCodigo = ?"), {b}),
              2);

    TModeloConsulta modelo;
    // For this list the parent is the monitoring row, not the sheet, so `b` is passed where the
    // other lists take `ficha.codigo`.
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_EQUIPAMENTO, b, 100);
    ASSERT_EQ(modelo.rowCount(), 2);
    EXPECT_EQ(modelo.Texto(0, 0), "Nome1");
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_MONITORAMENTO, ficha.codigo, 100);
    ASSERT_EQ(modelo.rowCount(), 2);
    EXPECT_EQ(modelo.Texto(0, 1), "ENT");
    EXPECT_EQ(modelo.Texto(0, 2), "04/03/2020");
    // No monitoring row chosen: an empty equipment list with its columns.
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_EQUIPAMENTO, NULO_REAL, 100);
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_EQ(modelo.columnCount(), 13);

    // A change of an equipment row keeps it under the chosen monitoring row.
    e.nserie = 99;
    EXPECT_EQ(GravarEquipamento(t->Banco(), ficha, {b}, e, e1), e1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM fichaequipamento WHERE nserie = 99"), 1);

    // Removing monitoring row b removes its two equipment rows, not a's.
    RemoverSubLinhas(t->Banco(), ficha, LISTA_FICHA_MONITORAMENTO, {b});
    EXPECT_EQ(Linhas("fichamonitoramento"), 1);
    EXPECT_EQ(Linhas("fichaequipamento"), 1);
    EXPECT_EQ(Contar("SELECT FichaMonitoramentoCodigo FROM fichaequipamento"), int(a));

    // A monitoring row already gone: its equipment deletion is rolled back
    // with the failed removal (an equipment row left pointing at it).
    TBfichaEquipamento orfao = Equipamento(14);
    // This row gives the removal something to delete before it fails on the missing monitoring
    // row. The final count of 2 is `a`'s equipment plus this one; a count of 1 would mean the
    // deletion survived the failure.
    GravarEquipamento(t->Banco(), ficha, {b}, orfao, 0);
    EXPECT_THROW(RemoverSubLinhas(t->Banco(), ficha, LISTA_FICHA_MONITORAMENTO, {b}), EDExcecao);
    EXPECT_EQ(Linhas("fichamonitoramento"), 1);
    EXPECT_EQ(Linhas("fichaequipamento"), 2);
}

TEST_P(SubListasBanco, MaisDe75LinhasRemovidasELimiteDaGrade)
{
    EXIGIR_BANCO(t, motivo);
    TVetorPersistenteID ids;
    // The stores run inside a transaction that is already open, and the 80 rows are confirmed
    // together after the loop.
    t->Banco().IniciarTransacao();
    for (int i = 0; i < 80; ++i) {
        TBfichaReferenciaNivel r;
        r.rn = i;
        ids << GravarReferenciaNivel(t->Banco(), ficha, r, 0);
    }
    t->Banco().ConfirmarTransacao();
    TModeloConsulta modelo;
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_REFERENCIA_NIVEL, ficha.codigo, 50);
    EXPECT_EQ(modelo.rowCount(), 50);

    // The selection in the grid's order, whatever order the rows were picked in.
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_REFERENCIA_NIVEL, ficha.codigo, 100);
    ASSERT_EQ(modelo.rowCount(), 80);
    // Row 3 is picked twice but its code appears once: {5, 1, 3, 3} gives the codes of rows 1, 3
    // and 5. The 7 is the hidden code column of this list.
    const TVetorPersistenteID sel = CodigosSelecionados(modelo, {5, 1, 3, 3}, 7);
    EXPECT_EQ(sel, (TVetorPersistenteID{modelo.Valor(1, 7).toDouble(), modelo.Valor(3, 7).toDouble(),
                                        modelo.Valor(5, 7).toDouble()}));

    // One call with 78 codes, more than the 75 in the test's name; the two codes left out of `mid`
    // must be the rows that remain.
    RemoverSubLinhas(t->Banco(), ficha, LISTA_FICHA_REFERENCIA_NIVEL, ids.mid(0, 78));
    EXPECT_EQ(Linhas("fichareferencianivel"), 2);
}

// A file that cannot be opened gives an empty array, the same as an empty file, not an error.
QByteArray LerArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A readable picture padded after its end to exactly `tamanho` bytes.
void EscreverImagem(const QString &arquivo, const char *formato, qint64 tamanho)
{
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, because the padding depends on its encoded size.
    // These assertions return only from this helper, not from the calling test, and they require
    // it to return void.
    ASSERT_TRUE(img.save(&b, formato));
    // A target below the encoded size would make the padding length negative.
    ASSERT_LE(bytes.size(), tamanho);
    // The filler lies after the picture's end, where the reader ignores it. It also proves that
    // the file's bytes are kept: a picture decoded and encoded again would lose it.
    bytes.append(QByteArray(int(tamanho - bytes.size()), '\x5a'));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // `f` is flushed and closed as it goes out of scope, so the file is complete when the caller
    // reads it.
    f.write(bytes);
}

TEST_P(SubListasBanco, ImagemDe5MBGuardadaByteAByteEUmByteAMaisRecusada)
{
    EXIGIR_BANCO(t, motivo);
    QTemporaryDir pasta;
    const QString limite = pasta.filePath("limite.Jpg");
    const QString grande = pasta.filePath("grande.JPG");
    const QString png = pasta.filePath("foto.png");
    EscreverImagem(limite, "JPEG", TAMANHO_MAXIMO_IMAGEM);
    EscreverImagem(grande, "JPEG", TAMANHO_MAXIMO_IMAGEM + 1);
    EscreverImagem(png, "PNG", 4000);

    TBFichaImagem img;
    img.TipoImagemCodigo = 3;
    img.NomeResponsavel = QStringLiteral("Ana");
    try {
        SalvarImagemFicha(t->Banco(), ficha, img, grande, 0);
        ADD_FAILURE() << "stored a picture over 5 MB";
    } catch (const EUExcecao &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), MENSAGEM_IMAGEM_GRANDE);
    }
    // A refused store leaves the record without a code, so the same `img` can be stored as a new
    // row below.
    EXPECT_EQ(img.RegistroID, 0);
    EXPECT_THROW(SalvarImagemFicha(t->Banco(), ficha, img, QString(), 0), EUExcecao);
    EXPECT_EQ(Linhas("fichaimagem"), 0);

    const double id = SalvarImagemFicha(t->Banco(), ficha, img, limite, 0);
    // The store fills in the type on the caller's record; the test never sets it. The mixed-case
    // extension "Jpg" must not prevent it.
    EXPECT_EQ(img.TipoImagem, TIPO_IMAGEM_JPG);
    TDFichaImagem arm(t->Banco());
    auto lida = arm.Carregar(id);
    // `Carregar` reads the row, and the picture comes with this second call, after which `Arquivo`
    // names a local file holding its bytes.
    arm.CarregarImagem(*lida);
    EXPECT_EQ(LerArquivo(lida->Arquivo), LerArquivo(limite));
    EXPECT_EQ(LerImagemFicha(t->Banco(), id).size(), QSize(300, 200));

    TModeloConsulta modelo;
    AbrirSubLista(modelo, t->Banco(), LISTA_FICHA_IMAGEM, ficha.codigo, 100);
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(modelo.Texto(0, 0), "Fotos");
    EXPECT_EQ(modelo.Texto(0, 1), "Ana");

    // A change without a chosen file stores nothing.
    TBFichaImagem mudada;
    mudada.TipoImagemCodigo = 1;
    mudada.Descricao = QStringLiteral("Acesso");
    EXPECT_THROW(SalvarImagemFicha(t->Banco(), ficha, mudada, QString(), id), EUExcecao);
    // The type code is still 3 and not the 1 of the refused record, and the old picture can still
    // be read: the refusal came before anything was written.
    EXPECT_EQ(Contar("SELECT tipoimagemcodigo FROM fichaimagem"), 3);
    EXPECT_EQ(LerImagemFicha(t->Banco(), id).size(), QSize(300, 200));
    // A change with a new file replaces them; a PNG is read by its content.
    EXPECT_EQ(SalvarImagemFicha(t->Banco(), ficha, mudada, png, id), id);
    auto outra = arm.Carregar(id);
    arm.CarregarImagem(*outra);
    EXPECT_EQ(LerArquivo(outra->Arquivo), LerArquivo(png));
    // The type changes from JPG to PNG along with the bytes; left at its old value it would no
    // longer describe the stored picture.
    EXPECT_EQ(outra->TipoImagem, TIPO_IMAGEM_PNG);
    EXPECT_EQ(Contar("SELECT tipoimagemcodigo FROM fichaimagem"), 1);
    EXPECT_EQ(Linhas("fichaimagem"), 1);

    RemoverSubLinhas(t->Banco(), ficha, LISTA_FICHA_IMAGEM, {id});
    EXPECT_EQ(Linhas("fichaimagem"), 0);
}

// The sub-rows' texts are held to their limits before the database sees
// them: the level reference's description (its item allows 50), a picture's
// responsible (50) and description (its item sets none, its column holds
// 200), each at its limit with an emoji last stored, one character more
// refused with the dictionary's message and nothing stored.
TEST_P(SubListasBanco, TextosDasSubLinhasAteSeusLimites)
{
    EXIGIR_BANCO(t, motivo);
    const QString emoji = QString::fromUtf8("😀");
    // The emoji takes two UTF-16 units, so `texto(50)` has a QString size of 51 but 50 characters.
    // A limit checked with `size()` would refuse it, and a cut by units could split the emoji.
    const auto texto = [&](int n) { return QString(n - 1, QLatin1Char('x')) + emoji; };
    const auto recusa = [](const std::function<void()> &gravar, const QString &mensagem) {
        try {
            gravar();
            ADD_FAILURE() << "stored";
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), mensagem);
        }
    };

    TBfichaReferenciaNivel r;
    r.descricao = texto(50);
    const double id = GravarReferenciaNivel(t->Banco(), ficha, r, 0);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT descricao FROM fichareferencianivel")).toString(), r.descricao);
    // Now 51 characters, sent as a change of the stored row; the read that follows must still find
    // the earlier text of 50.
    r.descricao += QLatin1Char('x');
    recusa([&] { GravarReferenciaNivel(t->Banco(), ficha, r, id); },
           QStringLiteral("O tamanho de \"Descrição\" não pode exceder a 50 caracteres."));
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT descricao FROM fichareferencianivel")).toString(), texto(50));

    QTemporaryDir pasta;
    const QString png = pasta.filePath("foto.png");
    EscreverImagem(png, "PNG", 4000);
    // A new record for each store, so nothing from an earlier call reaches the next one. The
    // temporary pointer lives until the end of the full expression, which covers the call that
    // uses it.
    const auto imagem = [&](int responsavel, int descricao) {
        auto i = std::make_unique<TBFichaImagem>();
        i->TipoImagemCodigo = 3;
        i->NomeResponsavel = texto(responsavel);
        i->Descricao = texto(descricao);
        return i;
    };
    SalvarImagemFicha(t->Banco(), ficha, *imagem(50, 200), png, 0);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT descricao FROM fichaimagem")).toString(), texto(200));
    // Only one text is too long in each call, 201 for the description here and 51 for the
    // responsible below, so each message can come from one field alone.
    recusa([&] { SalvarImagemFicha(t->Banco(), ficha, *imagem(50, 201), png, 0); },
           QStringLiteral("O tamanho de \"Descrição\" não pode exceder a 200 caracteres."));
    recusa([&] { SalvarImagemFicha(t->Banco(), ficha, *imagem(51, 200), png, 0); },
           QStringLiteral("O tamanho de \"Estação - Nome\" não pode exceder a 50 caracteres."));
    EXPECT_EQ(Linhas("fichaimagem"), 1);
}

// Runs each database test once per server; the last argument supplies the server's name as the
// suffix that tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(Servidores, SubListasBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace

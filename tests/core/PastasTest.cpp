/*
 * Checks how TUPastas turns rows of text into the folder tree and into the list columns of each
 * folder. The same class is exercised on two kinds of input: the table and dictionary shipped as
 * resources, where totals and well-known folders are pinned down, and small tables built in the
 * test together with DicionarioTeste, where single rules can be isolated. The small tables reach
 * the class through its constructor, and a TUPastasAmbiente carries the hooks for dictionary
 * lookup, warnings, plain messages and library loading. Folders and columns are addressed from 1
 * throughout, while the expected arrays count from 0, hence the many i + 1 and i - 1. The last
 * test leaves the hooks out and records what reaches the common message boxes instead.
 */
#include "core/Pastas.h"
#include "common/CasosTeste.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include "core/Arquivos.h"
#include "core/Excecoes.h"
#include "core/Recursos.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"

namespace {

// One "D" row of the folder table, without the "D".
QStringList linha(const QString &nivel, const QString &nome, const QString &tipo, const QString &obj,
                  const QString &usuario = "tusrLeitor", const QString &media = "True",
                  const QString &icone = "icoPasta")
{
    // Nine cells in the order the constructor reads them: level, name, title, folder type, icon,
    // selected icon, user level, object, daily mean. Name and title get the same text and both
    // icons the same keyword, so a test that needs them to differ must write its row out in full.
    return {nivel, nome, nome, tipo, icone, icone, usuario, obj, media};
}

// A small dictionary: enough items to see every rule of the list columns.
class DicionarioTeste {
public:
    // The two flags of each item are "may be queried" and "shown by default". They vary so that
    // each rule has an item that passes and one that fails: 100050 is shown by default but not
    // queryable, 100020 the reverse. Changing a flag or adding an id inside a used range alters
    // the column lists expected further down.
    DicionarioTeste()
    {
        item(10010, "Registro", "-", true, true);
        item(10020, "Pasta", "-", true, true);
        item(10030, "Temporário", "-", true, false);
        item(10040, "Removido", "-", true, false);
        item(10050, "Importado repetido", "-", true, true);
        item(20010, "Estação - Código", "-", true, true);
        item(20020, "Nível de consistência", "-", true, true);
        item(90010, "Estação - Nome", "-", true, true);       // station item, default-shown
        item(90180, "Estação - Oculto", "-", true, true);     // outside the station ranges
        item(90190, "Bacia", "-", true, true);
        item(100010, "Data", "-", true, true);
        item(100020, "Hora", "-", true, false);
        item(100030, "Média diária", "-", true, false);
        item(100040, "Tipo de medição", "-", true, true);
        item(100050, "Máxima", "cm", false, true);            // not queryable
        item(100100, "Cota 01", "cm", true, false);
        item(100400, "Cota 31", "cm", true, false);
        item(120010, "Data", "-", true, true);
        item(1000010, "Conta", "", true, true);
        item(1000090, "Senha", "-", false, false);
        item(30010, "Bacia - Código", "-", true, true);
        item(30020, "Bacia - Nome", "-", true, true);
    }
    // The hooks capture this object by pointer, so the dictionary must outlive every use of the
    // returned ambiente. The tests therefore declare it before the TUPastas. CarregarBiblioteca is
    // left unset here; a test that wants a fake library sets it on the returned copy.
    TUPastasAmbiente ambiente()
    {
        TUPastasAmbiente a;
        // An unknown id gives a null pointer rather than an error. The address of a found item
        // stays good because the map is filled in the constructor and not changed afterwards;
        // columns may go on using it as long as the dictionary lives.
        a.MetaDado = [this](int id) -> const TBMetaDado * {
            auto it = m_itens.find(id);
            return it == m_itens.end() ? nullptr : &it.value();
        };
        // Title and text are joined as "title|text", so one string comparison checks both. Plain
        // messages go to a list of their own, which lets a test tell which of the two hooks was
        // used.
        a.Aviso = [this](const QString &t, const QString &titulo) { avisos << titulo + "|" + t; };
        a.Mensagem = [this](const QString &t) { mensagens << t; };
        return a;
    }
    QStringList avisos, mensagens;

private:
    void item(int id, const QString &nome, const QString &unidade, bool consultavel, bool padrao)
    {
        // Indexing creates the entry when the id is new; giving the same id twice would overwrite
        // the first item without notice.
        TBMetaDado &m = m_itens[id];
        m.DadoID = id;
        m.Nome = nome;
        m.Unidade = unidade;
        m.Consultavel = consultavel;
        m.ColunaConsultaDefault = padrao;
        // A width derived from the id, so that neighbouring items differ and a test can compute
        // what to expect: 10010 % 97 is 19 and 20010 % 97 is 28.
        m.LarguraColuna = id % 97;
    }
    QMap<int, TBMetaDado> m_itens;
};

// What a test expects of one column: the item id, whether the list shows it, and the text of its
// "equal to" restriction, where an empty text means no restriction.
struct ColunaEsperada {
    int dado;
    bool mostrar;
    const char *igual;
};

// Compares a folder's columns with the expected list, in order and in full. Besides the three
// expected values, it requires that a freshly built column carry no sorting and no other
// restriction, so a new default in TBItemConsulta shows up here.
void conferirColunas(const TUPasta &p, const std::vector<ColunaEsperada> &esperadas)
{
    // The size must match before the loop, since the loop indexes the expected vector by the
    // folder's own count. A failed ASSERT leaves only this helper; the calling test goes on with
    // its next folder.
    ASSERT_EQ(p.Colunas.GetCount(), static_cast<int>(esperadas.size())) << p.Nome.toStdString();
    for (int i = 0; i < p.Colunas.GetCount(); ++i) {
        const TBItemConsulta &ic = p.Colunas.GetColuna(i + 1)->ItemConsulta;
        EXPECT_EQ(ic.DadoID, esperadas[i].dado) << "coluna " << i + 1;
        EXPECT_EQ(ic.Mostrar, esperadas[i].mostrar) << "coluna " << i + 1;
        EXPECT_EQ(ic.Igual, esperadas[i].igual) << "coluna " << i + 1;
        EXPECT_EQ(ic.Ordem, 0);
        EXPECT_TRUE(ic.MaiorIgual.isEmpty() && ic.MenorIgual.isEmpty() && ic.Contem.isEmpty());
        EXPECT_FALSE(ic.Vazio || ic.NaoVazio);
    }
}

} // namespace

// ---- The shipped table ------------------------------------------------------

TEST(PastasEmbutidas, QuantidadesPorNivelDeUsuario)
{
    // Without arguments the constructor reads the shipped table, so the counts here change
    // whenever a folder is added to or taken from that resource.
    TUPastas pastas;
    ASSERT_EQ(pastas.GetCount(), 222);
    // The counts grow with the level: a reader sees 73 folders, a technician 148 more, which makes
    // 221, and the administrator one more, which makes 222. With no level at all nothing is
    // visible, not even the root.
    const struct {
        int nivel, visiveis;
    } casos[] = {
        {NIVEL_USUARIO_NENHUM, 0},
        {NIVEL_USUARIO_LEITOR, 73},
        {NIVEL_USUARIO_TECNICO, 221},
        {NIVEL_USUARIO_ADMINISTRADOR, 222},
    };
    for (const auto &c : casos) {
        int n = 0;
        for (int i = 1; i <= pastas.GetCount(); ++i)
            n += pastas.GetPasta(i)->VisivelPara(c.nivel) ? 1 : 0;
        EXPECT_EQ(n, c.visiveis) << c.nivel;
    }
    // The last folder is also the one that asks for the administrator level, which accounts for
    // the difference between 221 and 222.
    const TUPasta *ultima = pastas.GetPasta(222);
    EXPECT_EQ(ultima->Nome, "Usuários");
    EXPECT_EQ(ultima->TipoPasta, tpaUsuarios);
    EXPECT_EQ(ultima->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
}

TEST(PastasEmbutidas, LinhasComentadasFicamForaDaArvore)
{
    // Reads the raw resource beside the parsed tree, so that rows which the parser drops can be
    // counted too.
    IniciarRecursos();
    QFile f(CaminhoRecurso("PASTAS"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The rows end in CR LF. Skipping empty parts keeps a line end at the close of the file from
    // adding a row to the total of 240 checked below.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    int comentadas = 0, procedimentos = 0;
    for (const QString &l : linhas) {
        // A commented row is a "D" row with "#" before it; the tab in the prefix keeps other text
        // that merely starts with "#D" out of the count.
        if (l.startsWith("#D\t")) {
            ++comentadas;
            procedimentos += l.contains("<procedimentos>") ? 1 : 0;
        }
    }
    EXPECT_EQ(comentadas, 17);
    EXPECT_EQ(procedimentos, 1);
    EXPECT_TRUE(linhas.first().startsWith("C\t"));
    // 222 folders plus the heading and the commented rows.
    EXPECT_EQ(linhas.size(), 222 + 1 + 17);
    // The one "<procedimentos>" row in the resource is commented out, so no folder of the shipped
    // tree may come from a procedure library.
    TUPastas pastas;
    for (int i = 1; i <= pastas.GetCount(); ++i)
        EXPECT_NE(pastas.GetPasta(i)->TipoPasta, tpaProc);
}

TEST(PastasEmbutidas, ArvoreBemFormada)
{
    TUPastas pastas;
    EXPECT_EQ(pastas.GetPasta(1)->Nivel, 1);
    EXPECT_EQ(pastas.GetPasta(1)->Nome, "Banco de Dados");
    EXPECT_EQ(pastas.GetPasta(1)->Icone, icoBanco);
    // Every record folder hangs below the intermediate nodes of its area.
    for (int i = 2; i <= pastas.GetCount(); ++i)
        EXPECT_NE(pastas.ObterPai(i), 0) << i;
    // Starting from 0 forces the first folder to level 1, given that levels below 1 are refused as
    // well. After that a level may rise by one at most but fall by any amount: 1, 2, 3, 2 passes,
    // while 2 followed by 4 fails. Rows in a hand-made table are not held to this, as the test of
    // the parents shows.
    int anterior = 0;
    // One counter for each folder type from 0 to 18. A new type code above 18 needs a larger array
    // and a higher limit in the check below.
    int porTipo[19] = {};
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        const TUPasta *p = pastas.GetPasta(i);
        // Each folder hangs below an earlier folder of lower level.
        EXPECT_GE(p->Nivel, 1);
        EXPECT_LE(p->Nivel, anterior + 1) << p->Nome.toStdString();
        EXPECT_TRUE(i == 1 || p->Nivel > 1);
        anterior = p->Nivel;
        EXPECT_FALSE(p->Titulo.isEmpty());
        EXPECT_NE(p->Icone, NULO_INT);
        // These two are ASSERTs because the type is used as an index right after; going on with a
        // value outside 0 to 18 would write past the array.
        ASSERT_GE(p->TipoPasta, 0);
        ASSERT_LE(p->TipoPasta, 18);
        ++porTipo[p->TipoPasta];
        if (p->TipoPasta == tpaIntermediaria) {
            EXPECT_EQ(p->TipoObjeto, tobjNenhum) << p->Nome.toStdString();
        }
    }
    // Seventeen kinds of series in five variants make 85. Only the sum is compared, so one variant
    // with 18 and another with 16 would still pass.
    EXPECT_EQ(porTipo[tpaRegSeries] + porTipo[tpaRegNovoSeries] + porTipo[tpaRegImpSeries] + porTipo[tpaRegExcSeries]
                  + porTipo[tpaRegTempSeries],
              5 * 17);
    EXPECT_EQ(porTipo[tpaGrafico], 18);
    EXPECT_EQ(porTipo[tpaFuncao], 22);
    EXPECT_EQ(porTipo[tpaRegExcInventario], 15);
    EXPECT_EQ(porTipo[tpaProc], 0);
}

TEST(PastasEmbutidas, PastasConhecidas)
{
    TUPastas pastas;
    // The fields that a row sets by keyword, found again through the title, which is the text the
    // user reads.
    struct Caso {
        const char *titulo;
        int nivel, tipoPasta, tipoObjeto, usuario;
        bool media;
    };
    // Chosen to cover several folder types, object families and user levels. The first two rows
    // share type and object and differ only in the daily mean flag, which is what separates their
    // lists.
    const Caso casos[] = {
        {"Cotas Médias", 4, tpaRegSeries, tregCotas, NIVEL_USUARIO_LEITOR, true},
        {"Cotas 2 Leituras", 4, tpaRegSeries, tregCotas, NIVEL_USUARIO_LEITOR, false},
        {"Observador(novos)", 5, tpaRegNovoInventario, tregObservador, NIVEL_USUARIO_TECNICO, true},
        {"Estações (importados)", 4, tpaRegImpInventario, tregEstacao, NIVEL_USUARIO_TECNICO, true},
        {"Curva de Descarga (excluídos)", 4, tpaRegExcSeries, tregCurvaDescarga, NIVEL_USUARIO_TECNICO, true},
        {"Granulometria (Temporário)", 4, tpaRegTempSeries, tregGranulometria, NIVEL_USUARIO_TECNICO, false},
        {"Calcular Vazões Mínimas", 4, tpaFuncao, tfuCalcVazaoMinima, NIVEL_USUARIO_LEITOR, true},
        {"Atualização de Status de Cotas Horárias", 4, tpaFuncao, tfuAtualizacaoStatusCotasHorarias,
         NIVEL_USUARIO_TECNICO, true},
        {"Gráfico de Vazões em Lâmina", 3, tpaGrafico, tgrfVazoesEspecificasMM, NIVEL_USUARIO_LEITOR, true},
        {"Programas de Operação", 4, tpaRegPlanos, tregPlanTrab, NIVEL_USUARIO_LEITOR, true},
    };
    for (const Caso &c : casos) {
        // The search stops at the first folder with the title. The ASSERT after it prevents a null
        // pointer from being read when a title in the table was changed.
        const TUPasta *achada = nullptr;
        for (int i = 1; i <= pastas.GetCount() && !achada; ++i)
            if (pastas.GetPasta(i)->Titulo == QString::fromUtf8(c.titulo))
                achada = pastas.GetPasta(i);
        ASSERT_NE(achada, nullptr) << c.titulo;
        EXPECT_EQ(achada->Nivel, c.nivel) << c.titulo;
        EXPECT_EQ(achada->TipoPasta, c.tipoPasta) << c.titulo;
        EXPECT_EQ(achada->TipoObjeto, c.tipoObjeto) << c.titulo;
        EXPECT_EQ(achada->TipoUsuario, c.usuario) << c.titulo;
        EXPECT_EQ(achada->MediaDiaria, c.media) << c.titulo;
    }
}

// ---- Keywords and rows --------------------------------------------------------

TEST(Pastas, PalavrasSemDiferencaDeCaixaNemBrancos)
{
    // The readers accept blanks around the word and any mix of upper and lower case. They are
    // static, so no table or dictionary has to be built.
    EXPECT_EQ(TUPastas::LerTipoPasta(" tpaRegSeries "), tpaRegSeries);
    EXPECT_EQ(TUPastas::LerTipoPasta("TPAREGTEMPSERIES"), tpaRegTempSeries);
    EXPECT_EQ(TUPastas::LerIcone("icotemporario"), icoTemporario);
    EXPECT_EQ(TUPastas::LerIcone("icoNenhum"), icoNenhum);
    EXPECT_EQ(TUPastas::LerTipoUsuario("tusrAdministrador"), NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_EQ(TUPastas::LerTipoObj("tregVazoes24"), tregVazoes24);
    EXPECT_EQ(TUPastas::LerTipoObj("tregFichaDescritiva"), tregFichaDescritiva);
    EXPECT_EQ(TUPastas::LerTipoObj("tfuCalcCotaCurvaDescarga"), tfuCalcCotaCurvaDescarga);
    EXPECT_EQ(TUPastas::LerTipoObj("tgrfCotaXVelocidade"), tgrfCotaXVelocidade);
    // The first match wins: this keyword never reaches its chart code.
    EXPECT_EQ(TUPastas::LerTipoObj("tgrfResumoDescarga"), tregMedicaoDescarga);
    EXPECT_EQ(TUPastas::LerTipoObj("tprcProc"), tprcProc);
    EXPECT_TRUE(TUPastas::LerBoolean(" true"));
    EXPECT_FALSE(TUPastas::LerBoolean("FaLsE"));
}

TEST(Pastas, NovaPasta)
{
    // A folder made without a row. The icons hold NULO_INT, not a valid icon code, whereas the
    // daily mean is already true; code that builds folders by hand starts from these values.
    TUPasta p;
    EXPECT_EQ(p.Nivel, 0);
    EXPECT_EQ(p.TipoPasta, tpaIntermediaria);
    EXPECT_EQ(p.Icone, NULO_INT);
    EXPECT_EQ(p.IconeSelecionado, NULO_INT);
    EXPECT_EQ(p.TipoUsuario, 0);
    EXPECT_EQ(p.TipoObjeto, 0);
    EXPECT_TRUE(p.MediaDiaria);
    EXPECT_EQ(p.Colunas.GetCount(), 0);
}

TEST(Pastas, ErrosDeLinha)
{
    // Each case spoils a single cell of an otherwise valid row, so the message tells which reader
    // refused it. The sixth cell, the selected icon, goes through the same reader as the fifth,
    // and there an empty word is an error too.
    struct Caso {
        QStringList linha;
        const char *mensagem;  // empty: only the exception type is checked
        const char *caixa;     // plain box shown first, or empty
    };
    const Caso casos[] = {
        {{"x", "A", "A", "tpaIntermediaria", "icoPasta", "icoPasta", "tusrLeitor", "tobjNenhum", "True"}, "", ""},
        {{"1", "A", "A", "tpaXyz", "icoPasta", "icoPasta", "tusrLeitor", "tobjNenhum", "True"},
         "Erro em TUPastas.CriarPastas.LerTipoPasta.", "TPAXYZ"},
        {{"1", "A", "A", "tpaIntermediaria", "icoX", "icoPasta", "tusrLeitor", "tobjNenhum", "True"},
         "Erro em TUPastas.CriarPastas.LerIcone.", ""},
        {{"1", "A", "A", "tpaIntermediaria", "icoPasta", "", "tusrLeitor", "tobjNenhum", "True"},
         "Erro em TUPastas.CriarPastas.LerIcone.", ""},
        {{"1", "A", "A", "tpaIntermediaria", "icoPasta", "icoPasta", "tusrChefe", "tobjNenhum", "True"},
         "Erro em TUPastas.CriarPastas.LerTipoUsuario.", ""},
        {{"1", "A", "A", "tpaIntermediaria", "icoPasta", "icoPasta", "tusrLeitor", "tregNada", "True"},
         "Erro em TUPastas.CriarPastas.LerTipoObj.", ""},
        {{"1", "A", "A", "tpaIntermediaria", "icoPasta", "icoPasta", "tusrLeitor", "tobjNenhum", "Sim"},
         "Erro em TUPastas.CriarPastas.LerBoolean.", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        DicionarioTeste d;
        // A good row stands before the bad one, so the error is met after one folder has already
        // been read.
        const TMatrizStr tabela = {linha("1", "Raiz", "tpaIntermediaria", "tobjNenhum"), c.linha};
        try {
            // Reading happens in the constructor, so a bad row means that no object is made at
            // all. Arriving at the next line is itself the failure.
            TUPastas p(tabela, d.ambiente());
            ADD_FAILURE() << "sem exceção: " << c.linha.join('|').toStdString();
        } catch (const EConvertError &) {
            // Only the level "x" may end here, because it is a number conversion that fails and
            // not a keyword. A keyword case that landed here would fail on its non-empty message.
            EXPECT_STREQ(c.mensagem, "");
        } catch (const EUExcecao &e) {
            // The message names the reader but not the word it refused. For the level case the
            // expected text is empty, so an EUExcecao carrying a message fails there.
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        // Only an unknown folder type shows the refused word in a box first, in capitals: "tpaXyz"
        // appears as "TPAXYZ". The other readers must throw without showing anything.
        if (*c.caixa)
            EXPECT_EQ(d.mensagens, QStringList{c.caixa});
        else
            EXPECT_TRUE(d.mensagens.isEmpty());
    }
}

TEST(Pastas, Pais)
{
    DicionarioTeste d;
    const TMatrizStr tabela = {
        linha("1", "Raiz", "tpaIntermediaria", "tobjNenhum"),
        linha("2", "A", "tpaIntermediaria", "tobjNenhum"),
        linha("3", "A1", "tpaIntermediaria", "tobjNenhum"),
        linha("3", "A2", "tpaIntermediaria", "tobjNenhum"),
        linha("2", "B", "tpaIntermediaria", "tobjNenhum"),
        linha("4", "B-salto", "tpaIntermediaria", "tobjNenhum"),
    };
    TUPastas p(tabela, d.ambiente());
    // The parent is the nearest earlier folder of lower level, and 0 means none. The levels are 1,
    // 2, 3, 3, 2, 4: the fourth folder skips its sibling of level 3 and finds folder 2, and the
    // last, though two levels deeper than the one before it, hangs below folder 5.
    const int pais[] = {0, 1, 2, 2, 1, 5};
    for (int i = 1; i <= p.GetCount(); ++i)
        EXPECT_EQ(p.ObterPai(i), pais[i - 1]) << i;
    // With six folders, position 7 is an error and not a folder without a parent; the answer 0 is
    // kept for that.
    EXPECT_THROW(p.ObterPai(7), ERangeError);
}

TEST(Pastas, LinhaCurtaEhErro)
{
    DicionarioTeste d;
    // Empty cells at the end of a line are lost when the table is read.
    const TMatrizStr tabela = {{"1", "A", "A", "tpaIntermediaria", "icoPasta", "icoPasta", "tusrLeitor", "tobjNenhum"}};
    // The row has eight cells and lacks the daily mean. It is refused with ERangeError and does
    // not fall back on the default of a new folder.
    EXPECT_THROW(TUPastas(tabela, d.ambiente()), ERangeError);
}

TEST(Pastas, PosicaoForaDaLista)
{
    DicionarioTeste d;
    TUPastas p(TMatrizStr{linha("1", "Raiz", "tpaIntermediaria", "tobjNenhum")}, d.ambiente());
    EXPECT_EQ(p.GetCount(), 1);
    EXPECT_EQ(p.GetPasta(1)->Nome, "Raiz");
    EXPECT_THROW(p.GetPasta(0), ERangeError);
    EXPECT_THROW(p.GetPasta(2), ERangeError);
    // An intermediate folder has no columns, so even position 1 is out of range.
    EXPECT_THROW(p.GetPasta(1)->Colunas.GetColuna(1), ERangeError);
}

// ---- List columns ---------------------------------------------------------------

TEST(PastasColunas, CotasDuasLeiturasEMedias)
{
    DicionarioTeste d;
    const TMatrizStr tabela = {
        linha("4", "Cotas 2 Leituras", "tpaRegSeries", "tregCotas", "tusrLeitor", "False"),
        linha("4", "Cotas Médias", "tpaRegSeries", "tregCotas", "tusrLeitor", "True"),
    };
    TUPastas p(tabela, d.ambiente());
    ASSERT_EQ(p.GetCount(), 2);
    for (int i = 1; i <= 2; ++i) {
        // The daily mean cell of the row becomes the restriction on item 100030: "False" gives "0"
        // and "True" gives "1". All other columns of the two folders are the same, which is why
        // one expected list serves both.
        const char *media = i == 1 ? "0" : "1";
        conferirColunas(*p.GetPasta(i), {
            {10010, true, ""},
            {10020, false, "0"},
            {10030, false, "0"},
            {10040, false, "0"},
            {20010, true, ""},
            {20020, true, ""},
            {90010, false, ""},   // station items never shown
            {90190, false, ""},   // 90180 lies outside both station ranges
            {100010, true, ""},
            {100020, false, ""},  // not shown by default
            {100030, false, media},
            {100040, true, ""},   // 100050 is not queryable
            {100100, false, ""},
            {100400, false, ""},
        });
    }
}

TEST(PastasColunas, RestricoesDeArea)
{
    // The columns that depend on the area of the folder: whether 10020 is shown and what it must
    // equal, what 10040 must equal, and whether 10050 is listed.
    struct Caso {
        const char *tipo;
        bool areaMostrada;
        const char *area, *removido;
        bool repetido;
    };
    // Item 10020 is tied to "0" in the ordinary folders, "1" in the imported, "2" in the new and
    // "4" in the temporary ones. The folders of excluded records leave it free and show it, since
    // there the restriction moves to 10040, which must be "1".
    const Caso casos[] = {
        {"tpaRegSeries", false, "0", "0", false},
        {"tpaRegNovoSeries", false, "2", "0", false},
        {"tpaRegImpSeries", false, "1", "0", true},
        {"tpaRegTempSeries", false, "4", "0", false},
        {"tpaRegExcSeries", true, "", "1", false},
        {"tpaRegInventario", false, "0", "0", false},
        {"tpaRegNovoInventario", false, "2", "0", false},
        {"tpaRegImpInventario", false, "1", "0", true},
        {"tpaRegExcInventario", true, "", "1", false},
        {"tpaRegExcPlanos", true, "", "1", false},
    };
    for (const Caso &c : casos) {
        DicionarioTeste d;
        TUPastas p(TMatrizStr{linha("4", "X", c.tipo, "tregChuvas")}, d.ambiente());
        const TUColunas &cols = p.GetPasta(1)->Colunas;
        // Four area columns are needed before any is read by position; a shorter list would throw
        // inside the loop.
        ASSERT_GE(cols.GetCount(), 4) << c.tipo;
        // Item 10030 is held at "0" in every case, the temporary folder included; that folder is
        // told apart by the "4" in 10020.
        std::vector<ColunaEsperada> esperadas = {
            {10010, true, ""}, {10020, c.areaMostrada, c.area}, {10030, false, "0"}, {10040, false, c.removido}};
        if (c.repetido)
            esperadas.push_back({10050, true, ""});
        for (int i = 0; i < static_cast<int>(esperadas.size()); ++i) {
            const TBItemConsulta &ic = cols.GetColuna(i + 1)->ItemConsulta;
            EXPECT_EQ(ic.DadoID, esperadas[i].dado) << c.tipo;
            EXPECT_EQ(ic.Mostrar, esperadas[i].mostrar) << c.tipo << " " << ic.DadoID;
            EXPECT_EQ(ic.Igual, esperadas[i].igual) << c.tipo << " " << ic.DadoID;
        }
        // After the area columns: the next column is never 10050 unless imported.
        if (!c.repetido && cols.GetCount() > 4) {
            EXPECT_NE(cols.GetColuna(5)->ItemConsulta.DadoID, 10050) << c.tipo;
        }
    }
}

TEST(PastasColunas, PorTipoDePasta)
{
    DicionarioTeste d;
    const TMatrizStr tabela = {
        linha("4", "Bacias", "tpaRegInventario", "tregBacia"),
        linha("4", "Chuvas", "tpaRegSeries", "tregChuvas"),
        linha("2", "Usuários", "tpaUsuarios", "tobjNenhum", "tusrAdministrador"),
        linha("4", "Estatísticas", "tpaFuncao", "tfuCalcEstatCotas"),
        linha("3", "Gráfico", "tpaGrafico", "tgrfCotas"),
        linha("3", "Nó", "tpaIntermediaria", "tobjNenhum"),
        // A plans folder of another kind gets only its area columns.
        linha("4", "Planos", "tpaRegPlanos", "tregBacia"),
    };
    TUPastas p(tabela, d.ambiente());
    // Lists the item ids of folder i in column order, so that a whole list can be compared in one
    // line.
    auto ids = [&](int i) {
        QList<int> r;
        const TUColunas &c = p.GetPasta(i)->Colunas;
        for (int k = 1; k <= c.GetCount(); ++k)
            r << c.GetColuna(k)->ItemConsulta.DadoID;
        return r;
    };
    // An inventory folder gets the four area columns and then the items of its own object; the
    // station columns belong to the series.
    EXPECT_EQ(ids(1), (QList<int>{10010, 10020, 10030, 10040, 30010, 30020}));
    // In a series the order is area, items 20010 and 20020, station items, then the items of the
    // object. Chuvas ends with 120010 where Cotas has the items from 100010 on, so the object
    // picks the last range.
    EXPECT_EQ(ids(2), (QList<int>{10010, 10020, 10030, 10040, 20010, 20020, 90010, 90190, 120010}));
    // The users folder has neither area nor station columns.
    EXPECT_EQ(ids(3), (QList<int>{1000010}));  // the password is not queryable
    EXPECT_TRUE(p.GetPasta(3)->Colunas.GetColuna(1)->ItemConsulta.Mostrar);
    EXPECT_TRUE(ids(4).isEmpty());
    EXPECT_TRUE(ids(5).isEmpty());
    EXPECT_TRUE(ids(6).isEmpty());
    // The object is the same as in folder 1, yet 30010 and 30020 are absent: the folder type takes
    // part in the choice, not the object alone.
    EXPECT_EQ(ids(7), (QList<int>{10010, 10020, 10030, 10040}));
}

TEST(PastasColunas, TitulosLargurasEVisiveis)
{
    DicionarioTeste d;
    TUPastas p(TMatrizStr{linha("4", "Cotas", "tpaRegSeries", "tregCotas")}, d.ambiente());
    const TUColunas &c = p.GetPasta(1)->Colunas;
    // Shown columns in order: 10010, 20010, 20020, 100010, 100040.
    const struct {
        int n, dado;
        const char *titulo;
    } casos[] = {
        {1, 10010, "Registro"},
        {2, 20010, "Estação - Código"},
        {3, 20020, "Nível de consistência"},
        {4, 100010, "Data"},
        {5, 100040, "Tipo de medição"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(NumeroCaso(casos, k));
        // The position counts shown columns only. The third shown column is 20020, which is the
        // sixth in the full list because 10020, 10030 and 10040 are hidden.
        const TUColuna *col = c.ObterColunaVisivel(k.n);
        ASSERT_NE(col, nullptr) << k.n;
        EXPECT_EQ(col->ItemConsulta.DadoID, k.dado);
        EXPECT_EQ(col->ObterTitulo(), QString::fromUtf8(k.titulo));
        // The width comes straight from the dictionary item, which here holds id % 97: for 100010
        // that is 3.
        EXPECT_EQ(col->ObterLargura(), k.dado % 97);
    }
    // Asking for a shown column outside the list gives null, unlike GetColuna, which throws.
    // Callers of the two need different checks.
    EXPECT_EQ(c.ObterColunaVisivel(6), nullptr);
    EXPECT_EQ(c.ObterColunaVisivel(0), nullptr);
    // A unit is added to the heading.
    const TUColuna *cota = c.GetColuna(c.GetCount() - 1);
    // The last column is 100400, so one before it is 100100. Its unit "cm" goes into the heading
    // in brackets, while the "-" of the items above adds nothing.
    EXPECT_EQ(cota->ItemConsulta.DadoID, 100100);
    EXPECT_EQ(cota->ObterTitulo(), "Cota 01 (cm)");
    // The list window may change what is shown; the mapping follows.
    c.GetColuna(1)->ItemConsulta.Mostrar = false;
    // The mapping is worked out from the current flags on each call. With 10010 hidden, 20010
    // moves from second to first place and nothing has to be rebuilt.
    EXPECT_EQ(c.ObterColunaVisivel(1)->ItemConsulta.DadoID, 20010);
    // Without item: empty heading.
    TUColuna vazia(5, nullptr);
    // A column may exist without a dictionary item, and both readers must cope with the null
    // pointer.
    EXPECT_EQ(vazia.ObterTitulo(), "");
    EXPECT_EQ(vazia.ObterLargura(), 0);
}

// ---- Procedure libraries -------------------------------------------------------

namespace {
// Plays the entry point of a procedure library. It answers through its arguments with a count and
// three parallel arrays, where the same index gives the procedure name, the title and the user
// level.
extern "C" void listarProcsTeste(int *quantidade, const char *const **procedimentos, const char *const **titulos,
                                 const int **niveis)
{
    // The arrays are static because only their addresses are handed out; local ones would be gone
    // before the caller reads them.
    static const char *const procs[] = {"ProcA", "ProcB"};
    static const char *const tits[] = {"Título A", "Título B"};
    static const int nivs[] = {NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_ADMINISTRADOR};
    *quantidade = 2;
    *procedimentos = procs;
    *titulos = tits;
    *niveis = nivs;
}

TMatrizStr tabelaComProcedimentos(const QString &arquivo)
{
    // The library row stands between two ordinary folders, so a test can see both where its
    // procedures go and whether reading continues after it. The file name takes the place of the
    // title in the third cell.
    return {
        linha("2", "Procedimentos", "tpaIntermediaria", "tobjNenhum"),
        {"3", "<Procedimentos>", arquivo, "tpaProc", "icoFuncao", "icoFuncao", "tusrNenhum", "tprcProc", "False"},
        linha("2", "Depois", "tpaIntermediaria", "tobjNenhum"),
    };
}
} // namespace

TEST(PastasProcedimentos, BibliotecaListaProcedimentos)
{
    DicionarioTeste d;
    TUPastasAmbiente a = d.ambiente();
    QString pedida;
    // Stands in for loading a file: it reports the library as loaded and hands over the function
    // above. The name it receives is kept to check what the class asks for.
    a.CarregarBiblioteca = [&](const QString &arquivo, bool &carregou, TListarProcs &listar) {
        pedida = arquivo;
        carregou = true;
        listar = listarProcsTeste;
        return true;
    };
    // The blanks around the name are deliberate; they must be gone both in the request to the hook
    // and in the folder's Biblioteca.
    TUPastas p(tabelaComProcedimentos(" libprocs.so "), a);
    EXPECT_EQ(pedida, "libprocs.so");
    // Two ordinary folders and two procedures make four. The library row itself leaves no folder
    // of its own.
    ASSERT_EQ(p.GetCount(), 4);
    // Name, title, procedure and user level differ from one folder to the next and come from the
    // library. Level, icon, type and daily mean are copied from the row, so they are compared with
    // fixed values in the loop.
    const struct {
        int pos;
        const char *nome, *proc;
        int nivel;
    } casos[] = {{2, "Título A", "ProcA", NIVEL_USUARIO_LEITOR}, {3, "Título B", "ProcB", NIVEL_USUARIO_ADMINISTRADOR}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TUPasta *f = p.GetPasta(c.pos);
        EXPECT_EQ(f->Nivel, 3);
        EXPECT_EQ(f->Nome, QString::fromUtf8(c.nome));
        EXPECT_EQ(f->Titulo, QString::fromUtf8(c.nome));
        EXPECT_EQ(f->Procedimento, c.proc);
        EXPECT_EQ(f->Biblioteca, "libprocs.so");
        // The level given by the library replaces the "tusrNenhum" of the row.
        EXPECT_EQ(f->TipoUsuario, c.nivel);
        EXPECT_EQ(f->TipoPasta, tpaProc);
        EXPECT_EQ(f->Icone, icoFuncao);
        EXPECT_EQ(f->TipoObjeto, tprcProc);
        EXPECT_FALSE(f->MediaDiaria);
        EXPECT_EQ(f->Colunas.GetCount(), 0);
    }
    EXPECT_EQ(p.GetPasta(4)->Nome, "Depois");
    EXPECT_TRUE(d.avisos.isEmpty());
}

TEST(PastasProcedimentos, BibliotecaAusenteOuSemListarProcs)
{
    // Two different failures with a warning each: the file cannot be loaded, or it loads but has
    // no ListarProcs. The second case depends on the C maths library being present under its Linux
    // name.
    const struct {
        const char *arquivo;
        const char *aviso;
    } casos[] = {
        {"/nao/existe/libnenhuma.so", "Inicialização|Não foi possível carregar /nao/existe/libnenhuma.so."},
        // A real library without the entry point.
        {"libm.so.6", "Inicialização|Não foi possível encontrar ListarProcs em libm.so.6."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        DicionarioTeste d;
        // No loading hook is set, so the real loader of the system is used. Either failure ends in
        // a warning and not in an exception; a missing library must not cost the user the rest of
        // the tree.
        TUPastas p(tabelaComProcedimentos(c.arquivo), d.ambiente());
        // No folder for the library; the rows after it are read.
        ASSERT_EQ(p.GetCount(), 2) << c.arquivo;
        EXPECT_EQ(p.GetPasta(1)->Nome, "Procedimentos");
        EXPECT_EQ(p.GetPasta(2)->Nome, "Depois");
        // The whole list is compared, so a second warning for the same row would fail as well.
        EXPECT_EQ(d.avisos, QStringList{QString::fromUtf8(c.aviso)});
    }
}

TEST(Pastas, CodigosDasPalavras)
{
    // Keyword -> code as the folder table and the window dispatch know them.
    const struct {
        // The codes are written as plain numbers and not as constants, so that renumbering a
        // constant is caught here. They are unique only within a family: 1 is TREGBACIA,
        // TFUCALCESTATCOTAS, TGRFCOTAS and TPRCPROC alike, which means an object code has to be
        // read together with the folder type.
        const char *palavra;
        int codigo;
    } objetos[] = {
        {"TREGBACIA", 1}, {"TREGSUBBACIA", 2}, {"TREGRIO", 3}, {"TREGESTADO", 4}, {"TREGMUNICIPIO", 5},
        {"TREGENTIDADE", 6}, {"TREGESTACAO", 7}, {"TREGPLANTRAB", 8}, {"TREGCOTAS", 9}, {"TREGVAZOES", 12},
        {"TREGCHUVAS", 13}, {"TREGCLIMA", 16}, {"TREGQUALAGUA", 17}, {"TREGRESUMODESCARGA", 18},
        {"TREGSEDIMENTOS", 21}, {"TREGCURVADESCARGA", 23}, {"TREGPERFILTRANSVERSAL", 24},
        {"TREGCOTASDUPLAS", 10}, {"TREGCOTAS24", 11}, {"TREGCHUVAS2", 14}, {"TREGVAZOES24", 25},
        {"TREGCHUVAS24", 15}, {"TREGMEDDESCADCP", 19}, {"TREGMEDDESCMOLINETE", 20}, {"TREGGRANULOMETRIA", 22},
        {"TGRFRESUMODESCARGA", 26},
        {"TFUCALCESTATCOTAS", 1}, {"TFUCALCESTATVAZOES", 2}, {"TFUCALCESTATCHUVAS", 3}, {"TFUCALCPERMCOTAS", 4},
        {"TFUCALCPERMVAZOES", 5}, {"TFUCALCPERMCHUVAS", 6}, {"TFUCALCVAZOESCURVADESCARGA", 7},
        {"TFUCALCCOTACURVADESCARGA", 22}, {"TFUCALCVAZOESCURVADESCARGA24", 14}, {"TFUCALCVAZOESTRANSFERENCIA", 8},
        {"TFUCALCVAZOESSOMA", 9}, {"TFUCHECAESTACOES", 15}, {"TFUCHECAREGREP", 16}, {"TFUCALCDISTRIBESTACOES", 17},
        {"TFUDIAGDADOS", 21}, {"TFUCALCCOTASMEDIAS", 10}, {"TFUCORRIGEESCALACOTAS", 19},
        {"TFUCALCCHUVASDIARIAS", 11}, {"TFUCALCRESUMOMEDDESCSOL", 12}, {"TFUCALCRESUMOGRANULOMETRIA", 13},
        {"TFUCALCVAZAOMINIMA", 20}, {"TFUCONVERTECLIMACHUVA", 18},
        {"TGRFCOTAS", 1}, {"TGRFVAZOES", 2}, {"TGRFVAZOESESPECIFICAS", 14}, {"TGRFVAZOESESPECIFICASMM", 15},
        {"TGRFCHUVAS", 3}, {"TGRFCLIMA", 4}, {"TGRFQUALAGUA", 5}, {"TGRFSEDIMENTOS", 7},
        {"TGRFCURVADESCARGA", 8}, {"TGRFPERFILTRANSVERSAL", 9}, {"TGRFGRANULOMETRIA", 10},
        {"TGRFCHUVAVAZAO", 11}, {"TGRFCHUVACOTA", 12}, {"TGRFCOTAVAZAO", 16}, {"TGRFCHUVAVAZAOESPECIFICA", 13},
        {"TGRFCOTAXVAZAO", 17}, {"TGRFCOTAXAREAMOLHADA", 18}, {"TGRFCOTAXVELOCIDADE", 19},
        {"TPRCPROC", 1}, {"TFUATUALIZACAOSTATUSCOTASMEDIAS", 23}, {"TFUATUALIZACAOSTATUSCOTASHORARIAS", 24},
        {"TREGMETODOOBTENCAO", 28}, {"TREGOBSERVADOR", 30}, {"TREGTIPOMONITORAMENTO", 31},
        {"TREGTIPOFORMATRANSMISSAO", 32}, {"TREGTIPOEQUIPAMENTO", 34}, {"TREGTIPOMARCA", 33},
        {"TREGMODELOEQUIPAMENTO", 29}, {"TREGFICHADESCRITIVA", 35}, {"TOBJNENHUM", 0},
    };
    for (const auto &o : objetos)
        EXPECT_EQ(TUPastas::LerTipoObj(o.palavra), o.codigo) << o.palavra;

    // One structure serves three tables, each with its own reader. The same number means something
    // different in each, and the codes do not follow the order of the words: TPAREGTEMPSERIES is
    // 18, after TPAUSUARIOS with 17.
    const struct {
        const char *palavra;
        int codigo;
    } pastas[] = {
        {"TPANENHUM", 0}, {"TPAINTERMEDIARIA", 1}, {"TPAREGPLANOS", 2}, {"TPAREGINVENTARIO", 3},
        {"TPAREGSERIES", 4}, {"TPAREGNOVOPLANOS", 5}, {"TPAREGNOVOINVENTARIO", 6}, {"TPAREGNOVOSERIES", 7},
        {"TPAREGIMPPLANOS", 8}, {"TPAREGIMPINVENTARIO", 9}, {"TPAREGIMPSERIES", 10}, {"TPAREGTEMPSERIES", 18},
        {"TPAREGEXCPLANOS", 11}, {"TPAREGEXCINVENTARIO", 12}, {"TPAREGEXCSERIES", 13}, {"TPAFUNCAO", 14},
        {"TPAGRAFICO", 15}, {"TPAUSUARIOS", 17}, {"TPAPROC", 16},
    }, icones[] = {
        {"ICONENHUM", -1}, {"ICOBANCO", 0}, {"ICOPASTA", 1}, {"ICOPASTAABERTA", 2}, {"ICOPERMANENTES", 3},
        {"ICONOVOS", 4}, {"ICOIMPORTADOS", 5}, {"ICOFUNCAO", 6}, {"ICOGRAFICO", 7}, {"ICOLIXEIRA", 8},
        {"ICOUSUARIOS", 9}, {"ICOTEMPORARIO", 11},
    }, usuarios[] = {
        {"TUSRNENHUM", 0}, {"TUSRLEITOR", 1}, {"TUSRTECNICO", 2}, {"TUSRADMINISTRADOR", 3},
    };
    for (const auto &o : pastas)
        EXPECT_EQ(TUPastas::LerTipoPasta(o.palavra), o.codigo) << o.palavra;
    for (const auto &o : icones)
        EXPECT_EQ(TUPastas::LerIcone(o.palavra), o.codigo) << o.palavra;
    for (const auto &o : usuarios)
        EXPECT_EQ(TUPastas::LerTipoUsuario(o.palavra), o.codigo) << o.palavra;
    // Icon 10 has no keyword.
    EXPECT_THROW(TUPastas::LerIcone("ICO10"), EUExcecao);
}

// ---- Columns of the shipped table over the shipped dictionary --------------------

namespace {
// Finds the first folder with exactly this title, or null when there is none. Callers check for
// null before reading, since a title may change with the shipped table.
const TUPasta *pastaPorTitulo(const TUPastas &pastas, const QString &titulo)
{
    for (int i = 1; i <= pastas.GetCount(); ++i)
        if (pastas.GetPasta(i)->Titulo == titulo)
            return pastas.GetPasta(i);
    return nullptr;
}

// Finds a column by its item, whether shown or not. Null means the folder does not list the item
// at all, which is different from listing it hidden; the tests below rely on that difference.
const TUColuna *colunaDoDado(const TUPasta &p, int dadoID)
{
    for (int i = 1; i <= p.Colunas.GetCount(); ++i)
        if (p.Colunas.GetColuna(i)->ItemConsulta.DadoID == dadoID)
            return p.Colunas.GetColuna(i);
    return nullptr;
}
} // namespace

TEST(PastasEmbutidas, ColunasDeCotas)
{
    TUPastas pastas;
    const struct {
        const char *titulo;
        const char *media;
    } casos[] = {{"Cotas 2 Leituras", "0"}, {"Cotas Médias", "1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TUPasta *p = pastaPorTitulo(pastas, QString::fromUtf8(c.titulo));
        ASSERT_NE(p, nullptr) << c.titulo;
        // A lower limit and not the exact number: enough to prove that the measurement items were
        // added, without tying the test to the size of the dictionary. It also covers the six
        // positions read next.
        ASSERT_GT(p->Colunas.GetCount(), 40) << c.titulo;
        // Area columns, then the measurement columns.
        const struct {
            int dado;
            bool mostrar;
            const char *igual, *titulo;
        } primeiras[] = {
            {10010, true, "", "RegistroID"},
            {10020, false, "0", "Pasta"},
            {10030, false, "0", "Temporário"},
            {10040, false, "0", "Removido"},
            {20010, true, "", "Estação - Código"},
            {20020, true, "", "Nível de consistência"},
        };
        for (int i = 0; i < 6; ++i) {
            const TUColuna *col = p->Colunas.GetColuna(i + 1);
            EXPECT_EQ(col->ItemConsulta.DadoID, primeiras[i].dado) << c.titulo;
            EXPECT_EQ(col->ItemConsulta.Mostrar, primeiras[i].mostrar) << primeiras[i].dado;
            EXPECT_EQ(col->ItemConsulta.Igual, primeiras[i].igual) << primeiras[i].dado;
            EXPECT_EQ(col->ObterTitulo(), QString::fromUtf8(primeiras[i].titulo));
        }
        EXPECT_EQ(colunaDoDado(*p, 10050), nullptr);  // only imported folders

        // The hidden column that keeps the two folders apart: it is not shown, but its restriction
        // still selects the records.
        const TUColuna *media = colunaDoDado(*p, 100030);
        ASSERT_NE(media, nullptr);
        EXPECT_FALSE(media->ItemConsulta.Mostrar);
        EXPECT_EQ(media->ItemConsulta.Igual, c.media);

        // Station items are listed but never shown, even default-shown ones;
        // the station code of the station table (90180) is left out.
        EXPECT_EQ(colunaDoDado(*p, 90180), nullptr);
        const TUColuna *bacia = colunaDoDado(*p, 90010);
        ASSERT_NE(bacia, nullptr);
        EXPECT_FALSE(bacia->ItemConsulta.Mostrar);

        const TUColuna *cota = colunaDoDado(*p, 100100);
        ASSERT_NE(cota, nullptr);
        EXPECT_EQ(cota->ObterTitulo(), "Cota 01 (cm)");
        EXPECT_FALSE(cota->ItemConsulta.Mostrar);  // not shown by default
        // In the shipped dictionary 100050 may be queried and is shown by default; in
        // DicionarioTeste the same id is marked as not queryable. An expectation cannot be copied
        // from one to the other.
        const TUColuna *maxima = colunaDoDado(*p, 100050);
        ASSERT_NE(maxima, nullptr);
        EXPECT_EQ(maxima->ObterTitulo(), QString::fromUtf8("Máxima (cm)"));
        EXPECT_TRUE(maxima->ItemConsulta.Mostrar);
        EXPECT_EQ(maxima->ObterLargura(), 75);

        // Every column is a queryable item; shown only where the dictionary says so.
        for (int i = 1; i <= p->Colunas.GetCount(); ++i) {
            const TUColuna *col = p->Colunas.GetColuna(i);
            ASSERT_NE(col->MetaDado, nullptr);
            EXPECT_TRUE(col->MetaDado->Consultavel) << col->ItemConsulta.DadoID;
            EXPECT_EQ(col->MetaDado->DadoID, col->ItemConsulta.DadoID);
            // The check runs one way only. A shown column must be default-shown, but a
            // default-shown item may be hidden, as the station items are.
            if (col->ItemConsulta.Mostrar) {
                EXPECT_TRUE(col->MetaDado->ColunaConsultaDefault) << col->ItemConsulta.DadoID;
            }
        }
        // The item range of Cotas ends with this column, so nothing of another object may follow
        // it.
        EXPECT_EQ(p->Colunas.GetColuna(p->Colunas.GetCount())->ItemConsulta.DadoID, 100400);
    }
}

TEST(PastasEmbutidas, ColunasDeAreaPorPasta)
{
    // Repeats the area rules on the shipped table, where the folder type comes from the real rows;
    // a wrong keyword in one of them would show here.
    TUPastas pastas;
    const struct {
        const char *titulo;
        bool areaMostrada;
        const char *area, *removido;
        bool repetido;
    } casos[] = {
        {"Vazões Médias", false, "0", "0", false},
        {"Vazões Médias (novos)", false, "2", "0", false},
        {"Vazões Médias (importados)", false, "1", "0", true},
        {"Vazões Médias (excluídos)", true, "", "1", false},
        {"Vazões Médias (Temporário)", false, "4", "0", false},
        {"Estações (excluídos)", true, "", "1", false},
        {"Observador(importados)", false, "1", "0", true},
        {"Programas de Operação (novos)", false, "2", "0", false},
    };
    for (const auto &c : casos) {
        const TUPasta *p = pastaPorTitulo(pastas, QString::fromUtf8(c.titulo));
        ASSERT_NE(p, nullptr) << c.titulo;
        const TUColuna *area = colunaDoDado(*p, 10020);
        const TUColuna *removido = colunaDoDado(*p, 10040);
        // Both columns must be present before their restrictions are read. Excluded folders keep
        // 10020 in the list too, only without a restriction.
        ASSERT_TRUE(area && removido) << c.titulo;
        EXPECT_EQ(area->ItemConsulta.Mostrar, c.areaMostrada) << c.titulo;
        EXPECT_EQ(area->ItemConsulta.Igual, c.area) << c.titulo;
        EXPECT_EQ(removido->ItemConsulta.Igual, c.removido) << c.titulo;
        EXPECT_EQ(colunaDoDado(*p, 10030)->ItemConsulta.Igual, "0") << c.titulo;
        EXPECT_EQ(colunaDoDado(*p, 10050) != nullptr, c.repetido) << c.titulo;
        // Besides the area columns, the folder lists items of its own kind.
        EXPECT_GT(p->Colunas.GetCount(), 6) << c.titulo;
    }
    const TUPasta *usuarios = pastaPorTitulo(pastas, QString::fromUtf8("Usuários"));
    ASSERT_NE(usuarios, nullptr);
    // The users folder draws on its own item range. The lack of 10040 confirms that it receives no
    // area columns.
    EXPECT_NE(colunaDoDado(*usuarios, 1000010), nullptr);
    EXPECT_EQ(colunaDoDado(*usuarios, 1000090), nullptr);  // the password is never listed
    EXPECT_EQ(colunaDoDado(*usuarios, 10040), nullptr);
    // One folder each of the intermediate, chart and function kinds, which open no record list and
    // so have no columns.
    for (const char *semColunas : {"Banco de Dados", "Gráfico de Cotas", "Calcular Cotas Médias"}) {
        const TUPasta *p = pastaPorTitulo(pastas, QString::fromUtf8(semColunas));
        ASSERT_NE(p, nullptr) << semColunas;
        EXPECT_EQ(p->Colunas.GetCount(), 0) << semColunas;
    }
}

// ---- Without hooks: the common boxes ----------------------------------------------

namespace {
// Takes the place of the message boxes and writes down what would have been shown, so the test
// runs without a window and without waiting for an answer.
class CaixasGravadas : public TProvedorCaixas {
public:
    void Mostrar(TIconeCaixa icone, const QString &mensagem, const QString &titulo) override
    {
        // Stored as "icon|title|text". The two texts are filled in by one arg call, so a "%1"
        // inside the title would not be taken for a place to fill.
        caixas << QStringLiteral("%1|%2|%3").arg(int(icone)).arg(titulo, mensagem);
    }
    // A question is answered with cancel and not recorded; a count of boxes therefore covers
    // Mostrar only.
    int Perguntar(const QString &, const QString &) override { return RESPOSTA_CANCELAR; }
    QStringList caixas;
};
} // namespace

TEST(PastasProcedimentos, AvisosNasCaixasComuns)
{
    CaixasGravadas gravadas;
    // The provider is shared by the whole program. The old one is kept to be put back, because
    // this one is a local object and its address must not stay installed after the test.
    TProvedorCaixas *antes = InstalarProvedorCaixas(&gravadas);
    {
        // Built without an ambiente: the warning about the missing library has to find its way to
        // the common box, and the two ordinary folders are still read.
        TUPastas p(tabelaComProcedimentos("/nao/existe/libx.so"));
        EXPECT_EQ(p.GetCount(), 2);
    }
    // The second box comes from the refused folder type, shown just before the exception. It has
    // to be provoked while the recorder is still installed.
    EXPECT_THROW(TUPastas(TMatrizStr{linha("1", "A", "tpaNada", "tobjNenhum")}), EUExcecao);
    // Restored ahead of the ASSERT on the number of boxes, since a failed ASSERT returns at once
    // and would skip it.
    InstalarProvedorCaixas(antes);
    ASSERT_EQ(gravadas.caixas.size(), 2);
    // The first box is checked whole, icon included, so the library message must come as a
    // warning. Of the second only the end is compared, which leaves its icon and title open.
    EXPECT_EQ(gravadas.caixas[0], QStringLiteral("%1|Inicialização|Não foi possível carregar /nao/existe/libx.so.")
                                      .arg(int(TIconeCaixa::Aviso)));
    EXPECT_TRUE(gravadas.caixas[1].endsWith("|TPANADA")) << gravadas.caixas[1].toStdString();
}

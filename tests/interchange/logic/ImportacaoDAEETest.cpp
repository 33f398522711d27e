// The DAEE import window's logic without the window: the period of months,
// the lists with their ticks and the selections built from them, the
// analysis of "Processar" on a DAEE working copy made by the test, and the
// import run of "Importar" (conversion, then the import loop).
#include "interchange/logic/ImportacaoDAEE.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"
#include "AcompanhamentoGravado.h"
#include "interchange/logic/LogsDAEE.h"

#include "interchange/logic/CenarioDAEETeste.h"

#include "common/UsuarioTeste.h"
#include "excel/VerificadorTeste.h"
#include "core/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include "common/TextoTeste.h"

namespace {

TEST(PeriodoDAEE, MonthFieldsGiveThePeriodOrTheMessage)
{
    struct Caso {
        const char *inicio, *fim;
        QString mensagem;
        TPeriodoDAEE periodo;
    };
    const Caso casos[] = {
        {"05/2003", "02/2005", QString(), {5, 2003, 2, 2005}},
        {"12/2004", "01/2005", QString(), {12, 2004, 1, 2005}},
        // A one-digit month as the mask leaves it.
        {" 1/2004", "2 /2004", QString(), {1, 2004, 2, 2004}},
        {"  /    ", "02/2005", MENSAGEM_INFORME_DATAS_DAEE, {}},
        {"05/2003", "  /    ", MENSAGEM_INFORME_DATAS_DAEE, {}},
        {"", "", MENSAGEM_INFORME_DATAS_DAEE, {}},
        // A single month, and an end before the start.
        {"03/2004", "03/2004", MENSAGEM_DATA_FIM_DAEE, {}},
        {"04/2004", "03/2004", MENSAGEM_DATA_FIM_DAEE, {}},
        {"01/2005", "12/2004", MENSAGEM_DATA_FIM_DAEE, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
        TPeriodoDAEE p;
        EXPECT_EQ(VerificarPeriodoDAEE(S(c.inicio), S(c.fim), p), c.mensagem);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(p.MesInicio, c.periodo.MesInicio);
            EXPECT_EQ(p.AnoInicio, c.periodo.AnoInicio);
            EXPECT_EQ(p.MesFim, c.periodo.MesFim);
            EXPECT_EQ(p.AnoFim, c.periodo.AnoFim);
        }
    }
    EXPECT_EQ(MENSAGEM_INFORME_DATAS_DAEE, S("Informe a data de inicio e fim para processamento."));
    EXPECT_EQ(MENSAGEM_DATA_FIM_DAEE, S("Informe a data fim maior que a data de inicio."));
}

TEST(PeriodoDAEE, AFieldThatIsNoMonthRaisesItsConversionError)
{
    for (const char *campo : {"13/2004", "00/2004", "1 /    ", "ab/2004"}) {
        SCOPED_TRACE(campo);
        TPeriodoDAEE p;
        try {
            VerificarPeriodoDAEE(S("01/2004"), S(campo), p);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(S("Data 01/"))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().endsWith(S(" inválida."))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(p.AnoInicio, 0);
    }
}

TLinhaDAEE Linha(QStringList colunas, bool importar = true)
{
    TLinhaDAEE l;
    l.Colunas = std::move(colunas);
    l.Importar = importar;
    return l;
}

// Rows of both kinds in the first two lists, the kind written with blanks in one.
TListasDAEE Listas()
{
    TListasDAEE l;
    l.Linhas(LISTA_REGISTRO_CORRETO) = {Linha({S("00234500"), S("PLU"), S("Vila")}),
                                        Linha({S("61234000"), S("FLU"), S("Açu")}),
                                        Linha({S("00234600"), S(" PLU "), S("Sítio")}, false)};
    l.Linhas(LISTA_PENDENCIA_CADASTRO) = {
        Linha({S("00111100"), S("PLU"), S("A"), S("B"), S("1"), S("1"), S("2"), S("2"), S("ANA"), S("CPRM")}),
        Linha({S("61000000"), S("FLU"), S("C"), S("C"), S("1"), S("2"), S("3"), S("3"), S("DAEE-SP"), S("")}),
    };
    l.Linhas(LISTA_PENDENCIA_ESTACAO) = {Linha({S("Código Inexistente"), S("PLU"), S("::"), S("::"), S("x")})};
    return l;
}

TEST(ListasDAEE, SelectionsTakeTheTickedRowsOfBothListsByKind)
{
    TListasDAEE l = Listas();
    EXPECT_EQ(l.Selecao(TTipoDAEE::PLU), (QStringList{S("00234500"), S("00111100")}));
    EXPECT_EQ(l.Selecao(TTipoDAEE::FLU), (QStringList{S("61234000"), S("61000000")}));

    // A ticked PLU row of the second list counts as one of the first.
    l.Marcar(LISTA_REGISTRO_CORRETO, 0, false);
    l.Marcar(LISTA_REGISTRO_CORRETO, 2, true);
    EXPECT_EQ(l.Selecao(TTipoDAEE::PLU), (QStringList{S("00234600"), S("00111100")}));

    l.MarcarTodas(LISTA_REGISTRO_CORRETO, false);
    l.MarcarTodas(LISTA_PENDENCIA_CADASTRO, false);
    EXPECT_TRUE(l.Selecao(TTipoDAEE::PLU).isEmpty());
    EXPECT_TRUE(l.Selecao(TTipoDAEE::FLU).isEmpty());
    l.MarcarTodas(LISTA_PENDENCIA_CADASTRO, true);
    EXPECT_EQ(l.Selecao(TTipoDAEE::FLU), QStringList{S("61000000")});

    // The third list has no ticks, and a row out of range changes nothing.
    const TListasDAEE antes = l;
    l.MarcarTodas(LISTA_PENDENCIA_ESTACAO, false);
    l.Marcar(LISTA_PENDENCIA_ESTACAO, 0, false);
    l.Marcar(LISTA_REGISTRO_CORRETO, 3, true);
    l.Marcar(LISTA_REGISTRO_CORRETO, -1, true);
    for (int lista = 0; lista < LISTAS_DAEE; ++lista)
        EXPECT_EQ(l.Linhas(lista), antes.Linhas(lista)) << lista;
}

TEST(ListasDAEE, CountsHeadingsAndTheWorkbookRowsTickedOrNot)
{
    TListasDAEE l = Listas();
    EXPECT_EQ(l.TextoQuantidade(LISTA_REGISTRO_CORRETO), S("Quantidade de Registros: 3"));
    EXPECT_EQ(l.TextoQuantidade(LISTA_PENDENCIA_ESTACAO), S("Quantidade de Registros: 1"));
    EXPECT_EQ(TListasDAEE::NomePagina(LISTA_PENDENCIA_ESTACAO), S("Pendência de Estação Inexistente"));
    EXPECT_EQ(TListasDAEE::Titulos(LISTA_PENDENCIA_CADASTRO).size(), 11);
    EXPECT_EQ(TListasDAEE::Titulos(LISTA_PENDENCIA_CADASTRO).first(), S("Importar"));
    EXPECT_EQ(TListasDAEE::Titulos(LISTA_PENDENCIA_CADASTRO).last(), S("Sigla Operadora(Tarvo)"));
    EXPECT_EQ(TListasDAEE::Titulos(LISTA_PENDENCIA_ESTACAO).first(), S("Código da Estação"));

    l.MarcarTodas(LISTA_REGISTRO_CORRETO, false);
    const TListasPlanilhaDAEE p = l.Planilha();
    ASSERT_EQ(p.Correto.size(), 3);
    EXPECT_EQ(p.Correto[2], (QStringList{S("00234600"), S(" PLU "), S("Sítio")}));
    EXPECT_EQ(p.Cadastro.size(), 2);
    EXPECT_EQ(p.Inexistente.size(), 1);

    EXPECT_FALSE(l.Vazias());
    l.Limpar();
    EXPECT_TRUE(l.Vazias());
    EXPECT_TRUE(l.Planilha().Vazias());
}

// ---- "Processar" and "Importar" over the scenario ---------------------------------------

class ImportacaoDAEE : public BancoDAEE {
protected:
    void SetUp() override
    {
        BancoDAEE::SetUp();
        m_arquivo = ArquivoDAEE();
        ASSERT_TRUE(VerificarPeriodoDAEE(S("01/2004"), S("12/2004"), m_periodo).isEmpty());
    }

    TProcessamentoDAEE Processar(const QString &arquivo)
    {
        TProcessamentoDAEE p;
        TAcompanhamento relator;
        ProcessarDAEE(arquivo, m_periodo, relator, p);
        return p;
    }

    // The row of the list whose code is given (-1 when none).
    static int Linha(const TListasDAEE &l, int lista, const char *codigo)
    {
        for (int i = 0; i < l.Quantidade(lista); ++i)
            if (l.Linhas(lista)[i].Colunas.value(0) == S(codigo))
                return i;
        return -1;
    }

    TImportacaoDAEE Importacao(const TProcessamentoDAEE &p)
    {
        TImportacaoDAEE run;
        run.Fonte = p.Fonte;
        run.Arquivo = p.Arquivo;
        run.SelecaoPLU = p.Listas.Selecao(TTipoDAEE::PLU);
        run.SelecaoFLU = p.Listas.Selecao(TTipoDAEE::FLU);
        run.Periodo = m_periodo;
        run.Intermediario = Pasta(INTERMEDIARIO_DAEE);
        return run;
    }

    TPeriodoDAEE m_periodo;
    QString m_arquivo;
};

TEST_F(ImportacaoDAEE, ProcessarFillsTheThreeListsEveryRowTicked)
{
    const TProcessamentoDAEE p = Processar(m_arquivo);
    ASSERT_FALSE(p.FalhaConexao) << p.Causa.toStdString();
    ASSERT_TRUE(p.Fonte);
    EXPECT_TRUE(p.Mensagens.isEmpty()) << p.Mensagens.join(S("; ")).toStdString();
    const TListasDAEE &l = p.Listas;
    ASSERT_EQ(l.Quantidade(LISTA_REGISTRO_CORRETO), 2);
    ASSERT_EQ(l.Quantidade(LISTA_PENDENCIA_CADASTRO), 2);
    ASSERT_EQ(l.Quantidade(LISTA_PENDENCIA_ESTACAO), 2);
    const int vila = Linha(l, LISTA_REGISTRO_CORRETO, "02345001");
    ASSERT_GE(vila, 0);
    EXPECT_EQ(l.Linhas(LISTA_REGISTRO_CORRETO)[vila].Colunas, (QStringList{S("02345001"), S("PLU"), S("Posto Vila")}));
    EXPECT_GE(Linha(l, LISTA_REGISTRO_CORRETO, "61234000"), 0);

    // The sheet-2 rows with the texts of list columns 2 to 11 and their yellow cells.
    const int sitio = Linha(l, LISTA_PENDENCIA_CADASTRO, "02345002");
    ASSERT_GE(sitio, 0);
    const TLinhaDAEE &s = l.Linhas(LISTA_PENDENCIA_CADASTRO)[sitio];
    EXPECT_EQ(s.Colunas, (QStringList{S("02345002"), S("PLU"), S("Sítio Novo"), S("Sitio Novo"), S("47:30:00"),
                                      S("47:30:00"), S("23:15:00"), S("23:15:00"), S("DAEE-SP"), S("ANA")}));
    EXPECT_EQ(s.Amarelas, QList<int>{2});  // PLU: the current database's name
    const int pardo = Linha(l, LISTA_PENDENCIA_CADASTRO, "62000000");
    ASSERT_GE(pardo, 0);
    EXPECT_EQ(l.Linhas(LISTA_PENDENCIA_CADASTRO)[pardo].Amarelas, (QList<int>{8, 9}));

    EXPECT_GE(Linha(l, LISTA_PENDENCIA_ESTACAO, "Código Inexistente"), 0);
    EXPECT_GE(Linha(l, LISTA_PENDENCIA_ESTACAO, "12A-3"), 0);
    for (int lista : {LISTA_REGISTRO_CORRETO, LISTA_PENDENCIA_CADASTRO})
        for (const TLinhaDAEE &linha : l.Linhas(lista))
            EXPECT_TRUE(linha.Importar) << linha.Colunas.value(0).toStdString();
}

TEST_F(ImportacaoDAEE, AFileThatIsNoDaeeDatabaseFailsTheConnection)
{
    const QString texto = Pasta(S("daee.mdb"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um banco de dados");
    }
    const QString semTabelas = Pasta(S("outro.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), semTabelas);
    for (const QString &arquivo : {texto, semTabelas, Pasta(S("nao-existe.mdb"))}) {
        SCOPED_TRACE(arquivo.toStdString());
        const TProcessamentoDAEE p = Processar(arquivo);
        EXPECT_TRUE(p.FalhaConexao);
        EXPECT_FALSE(p.Causa.isEmpty());
        EXPECT_TRUE(p.Listas.Vazias());
        EXPECT_FALSE(p.Fonte);
    }
}

TEST_F(ImportacaoDAEE, TheTickedStationsOfBothListsAreImportedRawAndLogged)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    TProcessamentoDAEE p = Processar(m_arquivo);
    ASSERT_FALSE(p.FalhaConexao) << p.Causa.toStdString();
    // "Posto Vila" unticked; the rainfall station of the second list stays ticked.
    p.Listas.Marcar(LISTA_REGISTRO_CORRETO, Linha(p.Listas, LISTA_REGISTRO_CORRETO, "02345001"), false);
    TImportacaoDAEE run = Importacao(p);
    EXPECT_EQ(run.SelecaoPLU, QStringList{S("02345002")});
    run.Repetido = true;
    TAcompanhamento relator;
    run.Executar(relator);
    const QString memo = relator.Linhas().join(S("\n"));
    EXPECT_FALSE(memo.contains(S("ERRO"))) << memo.toStdString();
    EXPECT_TRUE(run.Resultado.Importado);
    EXPECT_FALSE(run.Resultado.FalhaConversao);
    // The memo names the user's DAEE file, never the intermediate database.
    EXPECT_EQ(p.Arquivo, QDir::toNativeSeparators(QFileInfo(m_arquivo).absoluteFilePath()));
    EXPECT_TRUE(relator.Linhas().contains(p.Arquivo + S(" importado."))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(INTERMEDIARIO_DAEE)) << memo.toStdString();

    // A ticked PLU row of "Pendência de Dados Cadastrais" is imported like one
    // of "Registro Correto"; the unticked one is not.
    EXPECT_EQ(Importadas(S("Chuvas"), 2345002), 2);
    EXPECT_EQ(Importadas(S("Chuvas"), 2345001), 0);
    EXPECT_EQ(Importadas(S("Cotas"), 61234000), 36);
    EXPECT_EQ(Importadas(S("Vazoes"), 61234000), 10);
    EXPECT_EQ(Importadas(S("Cotas"), 62000000), 3);
    EXPECT_EQ(Importadas(S("Vazoes"), 62000000), 1);

    // The text log of the run: a stage station with 12 months of readings and
    // 10 of discharges, followed by another station.
    const QStringList linhas = LinhasLogDAEE(run.Resultado.LogFLU, run.Resultado.LogPLU);
    const QStringList esperadas = {
        S("61234000   FLU   Ribeirão Açu   Cota: 12"), S("  "), S("61234000   FLU   Ribeirão Açu   Cota2: 12"), S("  "),
        S("61234000   FLU   Ribeirão Açu   Vazão: 10"), S("  "), S("62000000   FLU   Rio Pardo   Cota:1"), S("  "),
        S("62000000   FLU   Rio Pardo   Cota2:1"), S("  "), S("62000000   FLU   Rio Pardo   Vazão:1"), S("  "),
        S("2345002   PLU   Sitio Novo   Chuva: 2"), S("  ")};
    EXPECT_EQ(linhas.mid(5), esperadas);
}

// Stop while the ticked stations are converted, while their records are
// stored, or once the file is called imported: only in the last case is
// anything stored, and only then does the run call itself imported and give
// its log; before, the memo's last line says nothing was stored.
TEST_F(ImportacaoDAEE, StopSaysExactlyWhatWasStored)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    const TProcessamentoDAEE p = Processar(m_arquivo);
    ASSERT_FALSE(p.FalhaConexao) << p.Causa.toStdString();
    const struct {
        const char *nome;
        QString linha;  // the memo line or caption the stop comes with
        QString ultima;
        bool gravado;
    } casos[] = {
        {"convertendo", S("Cotas"), TAcompanhamento::LinhaErro(LinhaImportacaoInterrompida(p.Arquivo)), false},
        {"gravando", S("Importanto registros de Vazões..."),
         TAcompanhamento::LinhaErro(LinhaImportacaoDesfeita(p.Arquivo, S("Operação interrompida pelo usuário."))),
         false},
        {"depois de gravar", p.Arquivo + S(" importado."), p.Arquivo + S(" importado."), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *tabela : {"Cotas", "Vazoes", "Chuvas"}) {
            QSqlQuery q(Banco()->Conexao());
            ASSERT_TRUE(q.exec(S("DELETE FROM %1").arg(QLatin1String(tabela))));
        }
        TImportacaoDAEE run = Importacao(p);
        TAcompanhamentoGravado relator;
        relator.PararNaLinha(c.linha);
        // The conversion of the stage stations begins under its caption.
        QObject::connect(&relator, &TAcompanhamento::LegendaMudou, &relator,
                         [&](const QString &legenda) {
                             if (legenda == c.linha)
                                 relator.PedirParada();
                         },
                         Qt::DirectConnection);
        run.Executar(relator);
        const QStringList memo = relator.Linhas();
        ASSERT_FALSE(memo.isEmpty());
        EXPECT_EQ(memo.last(), c.ultima) << memo.join('\n').toStdString();
        EXPECT_EQ(run.Resultado.Importado, c.gravado);
        EXPECT_EQ(relator.Concluido(), c.gravado);
        EXPECT_EQ(run.Resultado.LogFLU.isEmpty(), !c.gravado);
        const int guardados = ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE Importado = 1"))
                              + ContarPrincipal(S("SELECT COUNT(*) FROM Chuvas WHERE Importado = 1"));
        EXPECT_EQ(guardados > 0, c.gravado) << guardados;
    }
}

TEST_F(ImportacaoDAEE, AReaderConvertsAndImportsNothing)
{
    const TVerificadorInstalado verificador;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_LEITOR);
    const TProcessamentoDAEE p = Processar(m_arquivo);
    TImportacaoDAEE run = Importacao(p);
    TAcompanhamento relator;
    run.Executar(relator);
    ASSERT_FALSE(relator.Linhas().isEmpty());
    EXPECT_TRUE(relator.Linhas().first().startsWith(S("ERRO: "))) << relator.Linhas().first().toStdString();
    EXPECT_FALSE(run.Resultado.Importado);
    EXPECT_TRUE(run.Resultado.LogFLU.isEmpty());
    EXPECT_FALSE(QFile::exists(run.Intermediario));
    EXPECT_EQ(Importadas(S("Cotas"), 61234000), 0);
}

TEST_F(ImportacaoDAEE, AFailingConversionImportsNothing)
{
    const TUsuarioGuardado usuario(NIVEL_USUARIO_TECNICO);
    // A reading that is not whole: the day's mean cannot be made.
    TCopiaDAEETeste daee(S("DOUBLE"));
    daee.Posto(3, QStringLiteral("61234000"), QString::fromUtf8("Ribeirão Açu"), QStringLiteral("221500"),
               QStringLiteral("483000"));
    daee.Posto(1, QStringLiteral("02345001"), QStringLiteral("Posto Vila"), QStringLiteral("233000"),
               QStringLiteral("471500"));
    daee.Cotas(3, QStringLiteral("200403"), {{1, 150.5}}, {{1, 152}});
    daee.Chuvas(1, QStringLiteral("200403"), {{1, 4.0}});
    const TProcessamentoDAEE p = Processar(daee.Arquivo());
    ASSERT_FALSE(p.FalhaConexao) << p.Causa.toStdString();
    TImportacaoDAEE run = Importacao(p);
    ASSERT_EQ(run.SelecaoFLU, QStringList{S("61234000")});
    ASSERT_EQ(run.SelecaoPLU, QStringList{S("02345001")});
    TAcompanhamento relator;
    run.Executar(relator);
    EXPECT_TRUE(run.Resultado.FalhaConversao);
    EXPECT_FALSE(run.Resultado.Importado);
    ASSERT_FALSE(relator.Linhas().isEmpty());
    const QString erro = relator.Linhas().last();
    EXPECT_TRUE(erro.startsWith(S("ERRO: não foi possível converter os dados do DAEE: "))) << erro.toStdString();
    // One full stop ends the line, whether the reason brings its own or not.
    EXPECT_TRUE(erro.endsWith(QLatin1Char('.')) && !erro.endsWith(S(".."))) << erro.toStdString();
    EXPECT_EQ(Importadas(S("Cotas"), 61234000), 0);
    EXPECT_EQ(Importadas(S("Chuvas"), 2345001), 0);
    // The rainfall was converted before the stream failed, yet none of it was
    // stored: "Gerar Log" has nothing to list.
    EXPECT_TRUE(run.Resultado.LogPLU.isEmpty()) << run.Resultado.LogPLU.toStdString();
    EXPECT_TRUE(run.Resultado.LogFLU.isEmpty()) << run.Resultado.LogFLU.toStdString();
    EXPECT_FALSE(HaLogDAEE(run.Resultado.LogFLU, run.Resultado.LogPLU));

    TImportacaoDAEE semFonte = Importacao(p);
    semFonte.Fonte = nullptr;
    TAcompanhamento outro;
    semFonte.Executar(outro);
    ASSERT_FALSE(outro.Linhas().isEmpty());
    EXPECT_EQ(outro.Linhas().last(),
              S("ERRO: não foi possível converter os dados do DAEE: o arquivo do DAEE não foi processado."));
}

} // namespace

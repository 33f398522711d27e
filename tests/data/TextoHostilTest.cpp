// Texts that look like SQL (quotes, wildcards, comments, statement ends, line
// breaks, backslashes, placeholders) pass through every entry of the SQL
// builder and every storage operation that takes text: what is stored and
// what is found are exactly the texts given, and no other row changes.

#include "ArmazenadorTesteFixture.h"
#include "BancoCompletoTeste.h"
#include "BancoTeste.h"

#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"

#include <QMap>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The dictionary items used are those of the columns Nome, Codigo and
// RegistroID of the test tables (DADO_NOME_METODO_OBTENCAO, ...) and of
// Conta of Usuario (DADO_USUARIO_CONTA).

// Each at most 40 characters (the Nome column holds 50) and none equal to
// another or to the plain rows below when letter case is ignored.
const QStringList &TextosHostis()
{
    static const QStringList textos = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'; DROP TABLE TesteReg; --"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("'')) OR ((''='"),
        QStringLiteral("50%"),
        QStringLiteral("a_b"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("-- comentário /* bloco */"),
        QStringLiteral("fim;"),
        QStringLiteral("linha 1\nlinha 2\r\nlinha 3"),
        QStringLiteral("C:\\pasta\\arq.txt"),
        QStringLiteral("\\'"),
        QStringLiteral("\\"),
        QStringLiteral("\"aspas\" duplas"),
        QStringLiteral("? e :nome e $1 e $$"),
        QStringLiteral("[abc] [!x] [%]"),
        QStringLiteral("!%!_"),
        QStringLiteral("Ação, ü, €, 水"),
    };
    return textos;
}

// Texts no database can hold as typed: a surrogate without its pair (a lone
// high one is what a length limit leaves of a cut emoji) right before a quote,
// and a NUL. The ODBC driver's UTF-16 to UTF-8 conversion would swallow the
// quote after a lone surrogate; a NUL would cut a statement short.
const QStringList &TextosInvalidos()
{
    static const QStringList textos = {
        QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("' OR '1'='1"),
        QStringLiteral("x") + QChar(0xDE00) + QStringLiteral("' OR ''='"),
        QString(QChar(0xDBFF)) + QStringLiteral("'; DELETE FROM TesteReg; --"),
        QString(48, QLatin1Char('a')) + QChar(0xD83D),
        QStringLiteral("a") + QChar(0) + QStringLiteral("' OR 1=1 --"),
        // A leading byte-order mark: SQLite drops it from a bound text and
        // trimming from the ends of any, so it is refused on every server.
        QChar(0xFEFF) + QStringLiteral("Marca"),
        QChar(0xFEFF) + QStringLiteral("O'Brien"),
    };
    return textos;
}

// Valid texts at the edges: 4-byte characters, one of them ending a text at
// the 50-character limit of the name columns (51 UTF-16 units).
const QStringList &TextosBorda()
{
    static const QStringList textos = {
        QString(49, QLatin1Char('a')) + QChar(0xD83D) + QChar(0xDE00),
        QStringLiteral("rio ") + QChar(0xD834) + QChar(0xDD1E) + QStringLiteral("' d'"),
    };
    return textos;
}

// Rows that only a misread wildcard or quote would find.
const QStringList &TextosComuns()
{
    static const QStringList textos = {QStringLiteral("500 m"), QStringLiteral("axb"), QStringLiteral("Brien"),
                                       QStringLiteral("C:pastaarq.txt"), QStringLiteral("abc"),
                                       QStringLiteral("linha 1 linha 2")};
    return textos;
}

TBItemConsulta Criterio(int dadoID)
{
    TBItemConsulta item;
    item.DadoID = dadoID;
    item.Mostrar = true;
    return item;
}

class TextoHostil : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        QStringList ddl = TBancoTeste::TabelasIdentificadores();
        ddl << TBancoTeste::TabelaUsuario() << TDTeste::Ddl();
        t = TBancoTeste::Criar(GetParam(), ddl, motivo);
        if (t)
            arm = std::make_unique<TDTeste>(t->Banco());
        DefinirUsuarioResponsavel(10, QString());
    }
    void TearDown() override { DefinirUsuarioResponsavel(10, QString()); }

    double Salvar(int codigo, const QString &nome)
    {
        TBTeste r;
        r.Codigo = codigo;
        r.Nome = nome;
        r.Valor = codigo * 1.5;
        return arm->Salvar(r);
    }

    QString NomeGravado(double id)
    {
        auto r = arm->Carregar(id);
        return static_cast<TBTeste &>(*r).Nome;
    }

    // Every row of the main table: identifier -> code and name.
    QMap<double, QPair<int, QString>> Linhas()
    {
        QMap<double, QPair<int, QString>> m;
        TDConsulta q(t->Banco());
        q.Abrir(QStringLiteral("SELECT RegistroID, Codigo, Nome FROM TesteReg"));
        for (; !q.FimDeDados(); q.Proximo())
            m.insert(q.LerFloat(QStringLiteral("RegistroID")),
                     qMakePair(q.LerInteiro(QStringLiteral("Codigo")), q.LerTexto(QStringLiteral("Nome"))));
        return m;
    }

    TVetorPersistenteID Ordenados(TVetorPersistenteID ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Stores the plain rows and then the hostile ones; the identifiers of the
    // hostile rows in the order of TextosHostis().
    TVetorPersistenteID SalvarTodos()
    {
        int codigo = 1;
        for (const QString &s : TextosComuns())
            Salvar(codigo++, s);
        TVetorPersistenteID ids;
        for (const QString &s : TextosHostis())
            ids << Salvar(codigo++, s);
        return ids;
    }

    QString motivo;
    std::unique_ptr<TBancoTeste> t;
    std::unique_ptr<TDTeste> arm;
};

}  // namespace

// The text literal of the builder reads back, on the server itself, as the
// text (blanks at both ends are dropped by design).
TEST_P(TextoHostil, BuilderTextLiteralReadsBackAsTheText)
{
    EXIGIR_BANCO(t, motivo);
    TDComandoSQL c(t->Banco());
    QStringList textos = TextosHostis();
    textos << QStringLiteral("  margens  ");
    for (const QString &s : textos)
        EXPECT_EQ(t->Valor(QStringLiteral("SELECT ") + c.LiteralTexto(s)).toString(), s.trimmed()) << s.toStdString();
    EXPECT_EQ(c.LiteralTexto(QString()), QStringLiteral("Null"));
}

// Insert, update, select and delete texts of the builder, run by hand.
TEST_P(TextoHostil, BuilderStatementsTouchOnlyTheirRow)
{
    EXIGIR_BANCO(t, motivo);
    t->Executar(QStringLiteral("INSERT INTO TesteReg (RegistroID, Codigo, Nome) VALUES (1, 1, 'vizinho')"));
    double id = 10;
    for (const QString &s : TextosHostis()) {
        SCOPED_TRACE(s.toStdString());
        TDInsercaoSQL ins(t->Banco());
        ins.DefinirTabela(QStringLiteral("TesteReg"));
        ins.AdicionarFloat(QStringLiteral("RegistroID"), id);
        ins.AdicionarTexto(QStringLiteral("Nome"), s);
        t->Executar(ins.Texto());

        TDConsultaSQL sel(t->Banco());
        sel.DefinirTabela(QStringLiteral("TesteReg"));
        sel.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), true, 0, s);
        EXPECT_EQ(t->Valor(sel.Texto()).toString(), s) << s.toStdString();

        TDAtualizacaoSQL upd(t->Banco());
        upd.DefinirTabela(QStringLiteral("TesteReg"), QStringLiteral("RegistroID = ") + FormatarFloatSQL(id));
        upd.AdicionarTexto(QStringLiteral("Nome"), s + QStringLiteral("+"));
        t->Executar(upd.Texto());
        EXPECT_EQ(t->Valor(QStringLiteral("SELECT Nome FROM TesteReg WHERE RegistroID = ") + FormatarFloatSQL(id))
                      .toString(),
                  s + QStringLiteral("+"));

        // A delete on the text matches nothing now (the row holds s + "+").
        TDRemocaoSQL del(t->Banco());
        del.DefinirTabela(QStringLiteral("TesteReg"));
        del.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), false, 0, s);
        t->Executar(QStringLiteral("DELETE FROM TesteReg WHERE ") + del.CondicoesSelecao.join(QStringLiteral(" AND ")));
        id += 1;
    }
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM TesteReg")).toInt(), TextosHostis().size() + 1);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Nome FROM TesteReg WHERE RegistroID = 1")).toString(),
              QStringLiteral("vizinho"));
}

// Save, load and update of records keep each text exactly and leave the
// other rows as they were.
TEST_P(TextoHostil, RecordsStoreAndUpdateTheExactText)
{
    EXIGIR_BANCO(t, motivo);
    int codigo = 1;
    for (const QString &s : TextosComuns())
        Salvar(codigo++, s);
    for (const QString &s : TextosHostis()) {
        SCOPED_TRACE(s.toStdString());
        const auto antes = Linhas();
        const double id = Salvar(codigo, s);
        EXPECT_EQ(NomeGravado(id), s);
        auto depois = Linhas();
        ASSERT_EQ(depois.size(), antes.size() + 1) << s.toStdString();
        EXPECT_EQ(depois.value(id), qMakePair(codigo, s));
        depois.remove(id);
        EXPECT_EQ(depois, antes) << s.toStdString();

        auto r = arm->Carregar(id);
        auto &teste = static_cast<TBTeste &>(*r);
        teste.Nome = QStringLiteral("novo ") + s;
        arm->Salvar(teste);
        EXPECT_EQ(NomeGravado(id), QStringLiteral("novo ") + s);
        depois = Linhas();
        depois.remove(id);
        EXPECT_EQ(depois, antes) << s.toStdString();
        ++codigo;
    }
}

// "Equal", "at least and at most" and "contains" criteria on a text item find
// exactly the rows whose text is (or contains) the text given: quotes and the
// server's wildcards in it are plain characters.
TEST_P(TextoHostil, SearchCriteriaMatchTheTextLiterally)
{
    EXIGIR_BANCO(t, motivo);
    const TVetorPersistenteID ids = SalvarTodos();
    const auto linhas = Linhas();
    for (int i = 0; i < TextosHostis().size(); ++i) {
        const QString &s = TextosHostis()[i];
        TBItemConsulta igual = Criterio(DADO_NOME_METODO_OBTENCAO);
        igual.Igual = s;
        EXPECT_EQ(arm->PesquisarIdentificadores({igual}), TVetorPersistenteID{ids[i]}) << s.toStdString();

        TBItemConsulta faixa = Criterio(DADO_NOME_METODO_OBTENCAO);
        faixa.MaiorIgual = s;
        faixa.MenorIgual = s;
        EXPECT_EQ(arm->PesquisarIdentificadores({faixa}), TVetorPersistenteID{ids[i]}) << s.toStdString();

        TBItemConsulta contem = Criterio(DADO_NOME_METODO_OBTENCAO);
        contem.Contem = s;
        TVetorPersistenteID esperados;
        for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
            if (it.value().second.contains(s))
                esperados << it.key();
        EXPECT_EQ(Ordenados(arm->PesquisarIdentificadores({contem})), Ordenados(esperados)) << s.toStdString();

        const TListaRegistros achados = arm->Pesquisar({Criterio(DADO_REGISTRO_ID), igual});
        ASSERT_EQ(achados.size(), 1u);
        EXPECT_EQ(static_cast<const TBTeste &>(*achados.front()).Nome, s);
    }
    EXPECT_EQ(Linhas(), linhas);
}

// Codes typed as text go through the number converters: anything that is
// not a number is refused before any statement runs.
TEST_P(TextoHostil, CodesTypedAsTextAreNumbersOrRefused)
{
    EXIGIR_BANCO(t, motivo);
    SalvarTodos();
    const auto linhas = Linhas();
    const struct {
        int dado;
        const char *texto;
    } recusados[] = {
        {DADO_CODIGO_METODO_OBTENCAO, "1 OR 1=1"},
        {DADO_CODIGO_METODO_OBTENCAO, "1); DELETE FROM TesteReg; --"},
        {DADO_CODIGO_METODO_OBTENCAO, "0x10"},
        {DADO_REGISTRO_ID, "2 OR RegistroID > 0"},
        {DADO_REGISTRO_ID, "2'--"},
    };
    for (const auto &r : recusados) {
        for (int campo = 0; campo < 3; ++campo) {
            TBItemConsulta item = Criterio(r.dado);
            (campo == 0 ? item.Igual : campo == 1 ? item.MaiorIgual : item.MenorIgual) = QString::fromUtf8(r.texto);
            EXPECT_THROW(arm->PesquisarIdentificadores({item}), TExcecao) << r.texto;
        }
    }
    TBItemConsulta item = Criterio(DADO_CODIGO_METODO_OBTENCAO);
    item.Igual = QStringLiteral(" 3 ");
    EXPECT_EQ(arm->PesquisarIdentificadores({item}).size(), 1);
    EXPECT_EQ(Linhas(), linhas);
}

// Account names and the other account texts: stored exactly, found by login
// and by the account search, never matched by a text that only looks like them.
TEST_P(TextoHostil, AccountTextsAreStoredAndMatchedExactly)
{
    EXIGIR_BANCO(t, motivo);
    auto usuarios = t->Banco().CriarArmazenadorUsuario();
    // One password for every account, hashed once (hashing is slow on purpose).
    const QString senha = QStringLiteral("x' OR ''='");
    QString hash;
    {
        TBUsuario primeira;
        primeira.Conta = QStringLiteral("primeira");
        usuarios->Salvar(primeira, senha);
        hash = primeira.Senha;
    }
    QMap<QString, double> ids;
    for (const QString &s : TextosHostis()) {
        TBUsuario u;
        u.Senha = hash;
        u.Conta = s;
        u.TipoUsuario = NIVEL_USUARIO_TECNICO;
        u.Nome = s;
        u.Empresa = s;
        u.Departamento = s;
        u.Telefone = s;
        u.Email = s;
        ids.insert(s, usuarios->Salvar(u));
    }
    ASSERT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt(), TextosHostis().size() + 1);
    for (const QString &s : TextosHostis()) {
        const auto u = usuarios->Carregar(ids.value(s));
        for (const QString &campo : {u->Conta, u->Nome, u->Empresa, u->Departamento, u->Telefone, u->Email}) {
            SCOPED_TRACE(campo.toStdString());
            EXPECT_EQ(campo, s);
        }
        const auto entrou = usuarios->Autenticar(s, senha);
        ASSERT_NE(entrou, nullptr) << s.toStdString();
        EXPECT_EQ(entrou->UsuarioID, ids.value(s));

        TBUsuario repetida;
        repetida.Conta = s;
        repetida.TipoUsuario = NIVEL_USUARIO_LEITOR;
        EXPECT_THROW(usuarios->Salvar(repetida), EDContaUsuarioDuplicada) << s.toStdString();

        TBItemConsulta conta = Criterio(DADO_USUARIO_CONTA);
        conta.Contem = s;
        TDConsulta q(t->Banco());
        q.Abrir(usuarios->MontarPesquisa({conta}));
        QStringList achadas;
        for (; !q.FimDeDados(); q.Proximo())
            achadas << q.LerTexto(QStringLiteral("Conta"));
        QStringList esperadas;
        for (const QString &outra : TextosHostis() + QStringList{QStringLiteral("primeira")})
            if (outra.contains(s))
                esperadas << outra;
        achadas.sort();
        esperadas.sort();
        EXPECT_EQ(achadas, esperadas) << s.toStdString();
    }
    // Names that would match every account if pasted into the condition.
    for (const QString &falsa : {QStringLiteral("x' OR '1'='1' --"), QStringLiteral("' OR ''='"),
                                 QStringLiteral("primeira' --")})
        EXPECT_EQ(usuarios->Autenticar(falsa, senha), nullptr) << falsa.toStdString();
    EXPECT_EQ(usuarios->Autenticar(QStringLiteral("O'Brien"), QStringLiteral("' OR '1'='1")), nullptr);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt(), TextosHostis().size() + 1);
}

// Many short texts drawn from the characters that mean something to SQL or
// to LIKE: each is stored as itself (trimmed) and equality and "contains"
// searches find exactly the rows a plain comparison finds.
TEST_P(TextoHostil, RandomTextsOfSqlCharactersAreStoredAndFoundExactly)
{
    EXIGIR_BANCO(t, motivo);
    const QString alfabeto = QStringLiteral("'\"%_![]\\-;\n?:$ ab*/");
    QRandomGenerator sorteio(20261212);  // fixed: the same texts every run
    QStringList textos;
    while (textos.size() < 120) {
        QString s;
        const int n = 1 + sorteio.bounded(10);
        for (int i = 0; i < n; ++i)
            s += alfabeto.at(sorteio.bounded(int(alfabeto.size())));
        if (!s.trimmed().isEmpty())
            textos << s;
    }
    QMap<double, QString> gravados;
    int codigo = 1;
    for (const QString &s : textos) {
        const double id = Salvar(codigo++, s);
        gravados.insert(id, s.trimmed());
        ASSERT_EQ(NomeGravado(id), s.trimmed()) << s.toStdString();
    }
    for (const QString &s : textos) {
        TVetorPersistenteID iguais, contem;
        for (auto it = gravados.cbegin(); it != gravados.cend(); ++it) {
            if (it.value() == s.trimmed())
                iguais << it.key();
            if (it.value().contains(s))
                contem << it.key();
        }
        TBItemConsulta igual = Criterio(DADO_NOME_METODO_OBTENCAO);
        igual.Igual = s;
        EXPECT_EQ(Ordenados(arm->PesquisarIdentificadores({igual})), Ordenados(iguais)) << s.toStdString();
        TBItemConsulta c = Criterio(DADO_NOME_METODO_OBTENCAO);
        c.Contem = s;
        EXPECT_EQ(Ordenados(arm->PesquisarIdentificadores({c})), Ordenados(contem)) << s.toStdString();
    }
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM TesteReg")).toInt(), textos.size());
}

// Catalogue names on the program's schema: stored and found exactly, and the
// repeated-record check compares them as texts.
TEST_P(TextoHostil, CatalogueNamesAreStoredFoundAndComparedExactly)
{
    QString motivoCompleto;
    auto c = CriarBancoCompleto(GetParam(), motivoCompleto);
    EXIGIR_BANCO(c, motivoCompleto);
    auto bacias = c->Banco().CriarArmazenador(tregBacia);
    auto entidades = c->Banco().CriarArmazenador(tregEntidade);
    ASSERT_TRUE(bacias && entidades);

    const QStringList nomes = TextosComuns() + TextosHostis();
    QMap<QString, double> ids;
    int codigo = 1;
    for (const QString &s : nomes) {
        TBBacia b;
        b.Codigo = codigo;
        b.Nome = s;
        b.Importado = AREA_PERMANENTE;
        ids.insert(s, bacias->Salvar(b));
        TBEntidade e;
        e.Codigo = codigo;
        e.Sigla = s.left(15);
        e.Nome = s;
        e.Importado = AREA_PERMANENTE;
        const double id = entidades->Salvar(e);
        const auto lida = entidades->Carregar(id);
        EXPECT_EQ(static_cast<const TBEntidade &>(*lida).Sigla, s.left(15).trimmed());  // texts are kept trimmed
        EXPECT_EQ(static_cast<const TBEntidade &>(*lida).Nome, s);
        ++codigo;
    }
    ASSERT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM Bacia")).toInt(), nomes.size());
    codigo = 1;
    for (const QString &s : nomes) {
        SCOPED_TRACE(s.toStdString());
        const auto lida = bacias->Carregar(ids.value(s));
        EXPECT_EQ(static_cast<const TBBacia &>(*lida).Nome, s);

        TBItemConsulta igual = Criterio(DADO_NOME_BACIA);
        igual.Igual = s;
        EXPECT_EQ(bacias->PesquisarIdentificadores({igual}), TVetorPersistenteID{ids.value(s)}) << s.toStdString();
        TBItemConsulta contem = Criterio(DADO_NOME_BACIA);
        contem.Contem = s;
        TVetorPersistenteID esperados;
        for (const QString &outro : nomes)
            if (outro.contains(s))
                esperados << ids.value(outro);
        EXPECT_EQ(Ordenados(bacias->PesquisarIdentificadores({contem})), Ordenados(esperados)) << s.toStdString();

        // An imported copy: identical with the same name, different with a
        // name that differs only by an added quote.
        TBBacia copia;
        copia.Codigo = codigo;
        copia.Nome = s;
        copia.Importado = AREA_IMPORTADO;
        EXPECT_EQ(bacias->ClassificarRepetido(copia), REPETIDO_IDENTICO) << s.toStdString();
        copia.Nome = s + QStringLiteral("'");
        EXPECT_EQ(bacias->ClassificarRepetido(copia), REPETIDO_DIFERENTE) << s.toStdString();
        ++codigo;
    }
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM Bacia")).toInt(), nomes.size());
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM Entidade")).toInt(), nomes.size());
}

// Broken texts are refused at the data layer's entry with the field named, on
// every path that takes text, and nothing is written or found.
TEST_P(TextoHostil, BrokenTextsAreRefusedEverywhereAndChangeNothing)
{
    EXIGIR_BANCO(t, motivo);
    const TVetorPersistenteID ids = SalvarTodos();
    const auto linhas = Linhas();
    auto usuarios = t->Banco().CriarArmazenadorUsuario();
    TBUsuario conta;
    conta.Conta = QStringLiteral("conta");
    conta.TipoUsuario = NIVEL_USUARIO_TECNICO;
    usuarios->Salvar(conta, QStringLiteral("senha"));
    for (const QString &s : TextosInvalidos()) {
        SCOPED_TRACE(s.size());
        try {
            Salvar(500, s);
            ADD_FAILURE() << "saved";
        } catch (const EDTextoInvalido &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("\"Nome\""))) << e.Mensagem().toStdString();
        }
        // An update of a stored record is refused too and keeps the row.
        auto r = arm->Carregar(ids.first());
        static_cast<TBTeste &>(*r).Nome = s;
        EXPECT_THROW(arm->Salvar(*r), EDTextoInvalido);
        EXPECT_EQ(r->RegistroID, ids.first());

        for (int campo = 0; campo < 3; ++campo) {
            TBItemConsulta item = Criterio(DADO_NOME_METODO_OBTENCAO);
            (campo == 0 ? item.Igual : campo == 1 ? item.MaiorIgual : item.Contem) = s;
            EXPECT_THROW(arm->PesquisarIdentificadores({item}), EDTextoInvalido) << campo;
            EXPECT_THROW(arm->Pesquisar({item}), EDTextoInvalido) << campo;
        }

        EXPECT_THROW(usuarios->Autenticar(s, QStringLiteral("senha")), EDTextoInvalido);
        EXPECT_THROW(usuarios->Autenticar(QStringLiteral("conta") + s, QStringLiteral("senha")), EDTextoInvalido);
        TBUsuario nova;
        nova.Conta = s;
        nova.TipoUsuario = NIVEL_USUARIO_TECNICO;
        EXPECT_THROW(usuarios->Salvar(nova, QStringLiteral("senha")), EDTextoInvalido);
        EXPECT_EQ(nova.UsuarioID, 0);
        TBUsuario outra = *usuarios->Carregar(conta.UsuarioID);
        outra.Nome = s;
        EXPECT_THROW(usuarios->Salvar(outra), EDTextoInvalido);

        TBItemConsulta porConta = Criterio(DADO_USUARIO_CONTA);
        porConta.Contem = s;
        EXPECT_THROW(usuarios->MontarPesquisaParametros({porConta}), EDTextoInvalido);
    }
    EXPECT_EQ(Linhas(), linhas);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt(), 1);
    EXPECT_TRUE(usuarios->Carregar(conta.UsuarioID)->Nome.isEmpty());
    EXPECT_NE(usuarios->Autenticar(QStringLiteral("conta"), QStringLiteral("senha")), nullptr);
}

// 4-byte characters pass whole through saves, criteria and logins, also at
// a length limit.
TEST_P(TextoHostil, FourByteCharactersAreKeptWhole)
{
    EXIGIR_BANCO(t, motivo);
    int codigo = 1;
    for (const QString &s : TextosComuns())
        Salvar(codigo++, s);
    QMap<QString, double> ids;
    for (const QString &s : TextosBorda()) {
        ids.insert(s, Salvar(codigo++, s));
        EXPECT_EQ(NomeGravado(ids.value(s)), s) << s.toStdString();
    }
    const auto linhas = Linhas();
    for (const QString &s : TextosBorda()) {
        TBItemConsulta igual = Criterio(DADO_NOME_METODO_OBTENCAO);
        igual.Igual = s;
        EXPECT_EQ(arm->PesquisarIdentificadores({igual}), TVetorPersistenteID{ids.value(s)}) << s.toStdString();
        TBItemConsulta contem = Criterio(DADO_NOME_METODO_OBTENCAO);
        contem.Contem = s;
        EXPECT_EQ(arm->PesquisarIdentificadores({contem}), TVetorPersistenteID{ids.value(s)}) << s.toStdString();
    }
    TBItemConsulta emoji = Criterio(DADO_NOME_METODO_OBTENCAO);
    emoji.Contem = QString(QChar(0xD83D)) + QChar(0xDE00);
    EXPECT_EQ(arm->PesquisarIdentificadores({emoji}), TVetorPersistenteID{ids.value(TextosBorda().at(0))});
    EXPECT_EQ(Linhas(), linhas);

    auto usuarios = t->Banco().CriarArmazenadorUsuario();
    QMap<QString, double> contas;
    for (const QString &s : TextosBorda()) {
        SCOPED_TRACE(s.toStdString());
        TBUsuario u;
        u.Conta = s;
        u.TipoUsuario = NIVEL_USUARIO_TECNICO;
        contas.insert(s, usuarios->Salvar(u, QStringLiteral("senha")));
        EXPECT_EQ(usuarios->Carregar(contas.value(s))->Conta, s);
    }
    for (const QString &s : TextosBorda()) {
        SCOPED_TRACE(s.toStdString());
        const auto entrou = usuarios->Autenticar(s, QStringLiteral("senha"));
        ASSERT_NE(entrou, nullptr) << s.toStdString();
        EXPECT_EQ(entrou->UsuarioID, contas.value(s));
    }
    // Half of a pair is another (broken) text, never the account.
    EXPECT_THROW(usuarios->Autenticar(TextosBorda().at(0).chopped(1), QStringLiteral("senha")), EDTextoInvalido);
}

// The catalogues and the station are written through the column map's bound
// statements: broken texts are refused with nothing written; a name of 50
// characters ending in a 4-byte one fits its column, one of 51 is refused by
// the column on both servers and leaves the table as it was.
TEST_P(TextoHostil, InventoryTextsAtTheirLimitsAndBrokenOnes)
{
    QString motivoCompleto;
    auto c = CriarBancoCompleto(GetParam(), motivoCompleto);
    EXIGIR_BANCO(c, motivoCompleto);
    auto bacias = c->Banco().CriarArmazenador(tregBacia);
    auto estacoes = c->Banco().CriarArmazenador(tregEstacao);
    ASSERT_TRUE(bacias && estacoes);
    for (const QString &s : TextosInvalidos()) {
        SCOPED_TRACE(s.toStdString());
        TBBacia b;
        b.Codigo = 1;
        b.Nome = s;
        try {
            bacias->Salvar(b);
            ADD_FAILURE() << "saved";
        } catch (const EDTextoInvalido &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("\"Nome\""))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(b.RegistroID, 0);
        TBEstacao e;
        e.Codigo = 1;
        e.Nome = QStringLiteral("Estação");
        e.Historico = s;
        try {
            estacoes->Salvar(e);
            ADD_FAILURE() << "saved";
        } catch (const EDTextoInvalido &ex) {
            EXPECT_TRUE(ex.Mensagem().contains(QStringLiteral("\"Historico\""))) << ex.Mensagem().toStdString();
        }
    }
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM Bacia")).toInt(), 0);
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM Estacao")).toInt(), 0);

    const QString cabe = QString(49, QLatin1Char('b')) + QChar(0xD83D) + QChar(0xDE00);
    TBBacia b;
    b.Codigo = 2;
    b.Nome = cabe;
    const double id = bacias->Salvar(b);
    EXPECT_EQ(static_cast<const TBBacia &>(*bacias->Carregar(id)).Nome, cabe);
    TBBacia longa;
    longa.Codigo = 3;
    longa.Nome = QStringLiteral("b") + cabe;
    // Refused with the data dictionary's message before the database answers.
    try {
        bacias->Salvar(longa);
        ADD_FAILURE() << "saved";
    } catch (const EDValorInvalido &e) {
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("\" não pode exceder a 50 caracteres.")))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(longa.RegistroID, 0);
    EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM Bacia")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servidores, TextoHostil,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

// The condition text of a "contains" search per kind: plain texts are written
// as before; wildcards, the escape character and backslashes are marked, in
// brackets for the ODBC Access kind; on Oracle only the wildcards and the
// escape character (it refuses an escape before any other character).
TEST(TextoHostilLike, ContainsConditionMarksTheTextsOwnWildcards)
{
    struct Caso {
        TTipoBanco tipo;
        const char *contem;
        const char *condicao;
    } const casos[] = {
        {tbdArquivoAccess, "Rio d'Ouro", "(Nome LIKE '%Rio d''Ouro%')"},
        {tbdArquivoAccess, "50%", "(Nome LIKE '%50!%%' ESCAPE '!')"},
        {tbdArquivoAccess, "a_b!", "(Nome LIKE '%a!_b!!%' ESCAPE '!')"},
        {tbdArquivoAccess, "C:\\x [y]", "(Nome LIKE '%C:!\\x ![y]%' ESCAPE '!')"},
        {tbdOdbcSqlServer, "[a-z]", "(Nome LIKE '%![a-z]%' ESCAPE '!')"},
        {tbdOdbcOracle, "50%", "(Nome LIKE '%50!%%' ESCAPE '!')"},
        {tbdOdbcOracle, "a_b!", "(Nome LIKE '%a!_b!!%' ESCAPE '!')"},
        {tbdOdbcOracle, "C:\\x [y]", "(Nome LIKE '%C:\\x [y]%')"},
        {tbdOdbcAccess, "50%_[x]!", "(Nome LIKE '%50[%][_][[]x]!%')"},
        {tbdOdbcAccess, "plain", "(Nome LIKE '%plain%')"},
    };
    for (const Caso &c : casos) {
        TDBanco banco;
        banco.TipoBanco = c.tipo;
        TDConsultaSQL sql(banco);
        sql.DefinirTabela(QStringLiteral("T"));
        TBItemConsulta item = Criterio(DADO_NOME_METODO_OBTENCAO);
        item.Contem = QString::fromUtf8(c.contem);
        sql.AdicionarCriterio(item);
        EXPECT_EQ(sql.Texto(), QStringLiteral("SELECT Nome FROM T WHERE ") + QString::fromUtf8(c.condicao)) << c.contem;
    }
}

// The same station saves, written through the column map's bound statements,
// give the same rows on SQLite and on PostgreSQL: every text of the injection
// table comes back as typed (blanks at both ends dropped) in every text column,
// and the repeated-record check finds the identical copy and tells a name with
// one more quote apart.
TEST(TextoHostilInventario, SameStationSavesGiveTheSameRowsOnBothServers)
{
    using TLinha = QStringList;
    QList<QList<TLinha>> porServidor;
    for (TServidorTeste servidor : {TServidorTeste::SQLite, TServidorTeste::PostgreSQL}) {
        SCOPED_TRACE(NomeServidor(servidor));
        QString motivo;
        auto c = CriarBancoCompleto(servidor, motivo);
        EXIGIR_BANCO(c, motivo);
        DefinirUsuarioResponsavel(10, QString());
        auto estacoes = c->Banco().CriarArmazenador(tregEstacao);
        ASSERT_TRUE(estacoes);
        QList<TLinha> linhas;
        int codigo = 100;
        for (const QString &s : TextosHostis() + TextosBorda()) {
            SCOPED_TRACE(s.toStdString());
            TBEstacao e;
            e.Codigo = codigo++;
            e.TipoEstacao = 1;
            e.Nome = s;
            e.CodigoAdicional = s.left(14);
            e.DescricaoTexto = s + QStringLiteral(" | ") + s;
            e.Historico = QStringLiteral("hist\n") + s;
            e.Importado = AREA_PERMANENTE;
            const double id = estacoes->Salvar(e);
            const auto lida = estacoes->Carregar(id);
            const auto &l = static_cast<const TBEstacao &>(*lida);
            EXPECT_EQ(l.Nome, s);
            EXPECT_EQ(l.CodigoAdicional, s.left(14).trimmed());
            EXPECT_EQ(l.DescricaoTexto, s + QStringLiteral(" | ") + s);
            EXPECT_EQ(l.Historico, QStringLiteral("hist\n") + s);
            linhas << TLinha{QString::number(l.Codigo), l.Nome, l.CodigoAdicional, l.DescricaoTexto, l.Historico};

            TBEstacao copia = l;
            copia.RegistroID = 0;
            copia.Importado = AREA_IMPORTADO;
            EXPECT_EQ(estacoes->ClassificarRepetido(copia), REPETIDO_IDENTICO) << s.toStdString();
            copia.Nome = s + QStringLiteral("'");
            EXPECT_EQ(estacoes->ClassificarRepetido(copia), REPETIDO_DIFERENTE) << s.toStdString();
        }
        EXPECT_EQ(c->Valor(QStringLiteral("SELECT COUNT(*) FROM Estacao")).toInt(), linhas.size());
        porServidor << linhas;
    }
    ASSERT_EQ(porServidor.size(), 2);
    EXPECT_EQ(porServidor.at(0), porServidor.at(1));
}

// The observer editor's rules without widgets: the CPF check before every
// other, the item checks in order, the reading dates, the own reader, the key
// filter, the text copy; and, on SQLite and PostgreSQL, an observer whose CPF
// does not fit a 32-bit integer saved, found by Open and shown with eleven digits.
#include "core/LocaleTeste.h"
#include "common/CasosTeste.h"
#include "common/UsuarioTeste.h"
#include "InventarioBancoTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "inventory/logic/EdicaoObservador.h"

#include <gtest/gtest.h>

namespace {

// Takes an observer's screen into a record and back: each case starts from one screen known to be
// valid, breaks a field or two, and expects LerTelaObservador either to fill the TBObservador or
// to throw with a message and the name of the box to focus. A refused screen must leave the record
// alone, so many cases put a marker value in the record first. The database cases then carry the
// same data further, from reading and saving to finding it by the CPF key and showing it again.
const QString CPF_GRANDE = QStringLiteral("52998224725");  // above 2147483647

// The optional texts (apelido, the phones, the notes) and fim keep their defaults, and the screen
// must still be accepted. Most cases rely on this: a refusal can then come only from the field
// they altered.
TTelaObservador TelaObservadorValida()
{
    TTelaObservador t;
    t.cpf = CPF_GRANDE;
    t.nome = QStringLiteral("José da Silva");
    t.instrucao = 4;
    t.nascimento = QStringLiteral("10/05/1960");
    t.leiturista = QStringLiteral("Filho");
    t.inicio = QStringLiteral("01/01/2000");
    t.cep = QStringLiteral("12345678");
    t.endereco = QStringLiteral("Rua A, 1");
    t.bairro = QStringLiteral("Centro");
    t.estado = QStringLiteral("35");
    t.estadoNome = QStringLiteral("São Paulo");
    t.municipio = QStringLiteral("3550308");
    t.municipioNome = QStringLiteral("São Paulo");
    t.distancia = QStringLiteral("2,5");  // a real distance
    t.latitude = QStringLiteral("-23:30:00");
    t.longitude = QStringLiteral("-046:37:30");
    t.altitude = QStringLiteral("760");
    t.planimetrico = 2;
    t.altimetrico = 3;
    return t;
}

// The expected message comes from the dictionary itself, so the cases need no copy of its wording.
// The EXPECT_FALSE also catches a case whose text the dictionary would accept.
QString MensagemObservador(int dado, const QString &texto)
{
    QString m;
    EXPECT_FALSE(MetaDados().ValidarDado(dado, texto, m)) << dado;
    return m;
}

// The message and focus of a refused screen; empty when accepted.
std::pair<QString, QString> Ler(const TTelaObservador &t, TBObservador &o)
{
    // Declared outside the try so that a focus set before the throw can still be read in the
    // handler.
    QString foco;
    try {
        LerTelaObservador(t, o, foco);
    } catch (const TExcecao &e) {
        // Just TExcecao and its descendants become a result; any other exception leaves the helper
        // and fails the test.
        return {e.Mensagem(), foco};
    }
    return {};
}

// The cases need the comma as decimal separator: "2,5" must be read as 2.5, and the distance
// filter must let the comma through.
class EdicaoObservador : public LocaleBrasil {};

TEST_F(EdicaoObservador, CPFInvalidoRecusadoAntesDeQualquerOutraChecagem)
{
    // If the base number itself were refused, the refusals below would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(ValidarCPF(CPF_GRANDE));
    // Equal digits such as 11111111111 satisfy the check digit arithmetic and need a refusal of
    // their own. The next two numbers differ from CPF_GRANDE in one check digit, the fifth has ten
    // digits and the last is empty.
    for (const char *cpf : {"11111111111", "00000000000", "52998224726", "52998224715", "5299822472", ""}) {
        SCOPED_TRACE(cpf);
        TTelaObservador t = TelaObservadorValida();
        t.cpf = QString::fromLatin1(cpf);
        t.nome.clear();  // would fail next
        TBObservador o;
        const auto r = Ler(t, o);
        EXPECT_EQ(r.first, "Informe um CPF válido.") << cpf;
        EXPECT_EQ(r.second, "meCodigoCPF") << cpf;
        // A new record starts with a null CPF, so finding it still null shows that the refusal
        // wrote nothing.
        EXPECT_TRUE(EhNulo(o.CodigoCPF));
    }
}

// Some cases break two items and expect the message of the one checked first: with nome and
// endereco both empty, 20310 is reported and not 20400. The order is not that of the codes: with
// both collection methods null the message is that of 20540, ahead of 20530.
TEST_F(EdicaoObservador, PrimeiroItemInvalidoRelataERegistroFicaComoEstava)
{
    struct Caso {
        int dado;
        std::function<void(TTelaObservador &)> alterar;
        // The value as the dictionary is given it, since the expected message is built from it: a
        // cleared box and a NULO_INT choice both become an empty text.
        QString texto;
    } casos[] = {
        {20310, [](TTelaObservador &t) { t.nome.clear(); t.endereco.clear(); }, ""},
        {20330, [](TTelaObservador &t) { t.instrucao = NULO_INT; t.bairro.clear(); }, ""},
        {20390, [](TTelaObservador &t) { t.cep = "123456789"; }, "123456789"},
        {20400, [](TTelaObservador &t) { t.endereco.clear(); t.municipio.clear(); }, ""},
        {20420, [](TTelaObservador &t) { t.estado = "100"; }, "100"},
        {20440, [](TTelaObservador &t) { t.municipio.clear(); }, ""},
        {20450, [](TTelaObservador &t) { t.municipioNome.clear(); }, ""},
        {20520, [](TTelaObservador &t) { t.altitude = "10000"; }, "10000"},
        {20540, [](TTelaObservador &t) { t.planimetrico = NULO_INT; t.altimetrico = NULO_INT; }, ""},
        {20530, [](TTelaObservador &t) { t.altimetrico = NULO_INT; }, ""},
    };
    for (const Caso &c : casos) {
        TTelaObservador t = TelaObservadorValida();
        c.alterar(t);
        TBObservador o;
        // The screen's name is valid in the cases that fail on a later item, such as the altitude
        // "10000". A reader that stored fields while still checking would have replaced this text
        // by then.
        o.Nome = QStringLiteral("Antigo");
        const auto r = Ler(t, o);
        EXPECT_EQ(r.first, MensagemObservador(c.dado, c.texto)) << c.dado;
        EXPECT_EQ(o.Nome, "Antigo") << c.dado;
        EXPECT_TRUE(EhNulo(o.CodigoCPF)) << c.dado;
    }
}

// The texts the items checked above do not limit are held to what their
// columns take, in characters (an emoji is one), with the dictionary's
// message and the box to focus; the record stays as it was.
TEST_F(EdicaoObservador, TextosAlemDoLimiteDaColunaRecusados)
{
    const QString emoji = QString::fromUtf8("😀");
    // Gives n characters but n + 1 UTF-16 units, because the emoji takes two. texto(11) has a
    // QString size of 12 and must still fit a limit of 11, so the limit cannot be checked with
    // size().
    const auto texto = [&](int n) { return QString(n - 1, QLatin1Char('x')) + emoji; };
    struct Caso {
        const char *nome;
        void (*mudar)(TTelaObservador &, const QString &);
        int limite;
        const char *item, *foco;
    } casos[] = {
        {"apelido", [](TTelaObservador &t, const QString &v) { t.apelido = v; }, 100, "Apelido", "edtApelido"},
        {"leiturista", [](TTelaObservador &t, const QString &v) { t.leiturista = v; }, 100, "Leiturista",
         "edtLeiturista"},
        {"celular", [](TTelaObservador &t, const QString &v) { t.celular = v; }, 11, "Telefone Celular", "meCelular"},
        {"residencial", [](TTelaObservador &t, const QString &v) { t.residencial = v; }, 11, "Telefone Residencial",
         "meResidencial"},
        {"comercial", [](TTelaObservador &t, const QString &v) { t.comercial = v; }, 11, "Telefone Comercial",
         "meComercial"},
        {"observacao", [](TTelaObservador &t, const QString &v) { t.observacoes = v; }, 300, "Observacao",
         "MemoObservacoes"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaObservador t = TelaObservadorValida();
        // Both sides of the limit are tried: for leiturista, 99 letters and the emoji make 100
        // characters and pass, and the "y" added below makes 101 and is refused.
        c.mudar(t, texto(c.limite));
        TBObservador o;
        EXPECT_EQ(Ler(t, o), (std::pair<QString, QString>{}));
        c.mudar(t, texto(c.limite) + QStringLiteral("y"));
        TBObservador antes;
        // One marked field stands for the whole record: a reader that wrote before refusing would
        // replace it with the screen's apelido.
        antes.apelido = QStringLiteral("antes");
        TBObservador depois = antes;
        EXPECT_EQ(Ler(t, depois),
                  (std::pair<QString, QString>{QStringLiteral("O tamanho de \"%1\" não pode exceder a %2 caracteres.")
                                                   .arg(QString::fromUtf8(c.item))
                                                   .arg(c.limite),
                                               QString::fromLatin1(c.foco)}));
        EXPECT_EQ(depois.apelido, antes.apelido);
    }
    // The reader's name is not kept for an observer who reads himself.
    TTelaObservador proprio = TelaObservadorValida();
    proprio.proprio = true;
    // One character more than the leiturista case above allows, so acceptance shows that the limit
    // is not applied when proprio is set.
    proprio.leiturista = QString(101, QLatin1Char('x'));
    TBObservador o;
    EXPECT_EQ(Ler(proprio, o), (std::pair<QString, QString>{}));
}

// The end must be strictly later than the start, so equal dates are refused. The blank mask "  /
// /    " means no date: an open end passes with or without a start, but an end without a start is
// refused with the same message as a wrong order.
TEST_F(EdicaoObservador, FimDeLeituraDepoisDoInicio)
{
    struct Caso {
        const char *inicio, *fim;
        bool aceito;
    } casos[] = {
        {"01/01/2000", "01/01/2000", false},
        {"01/01/2000", "31/12/1999", false},
        {"01/01/2000", "02/01/2000", true},
        {"01/01/2000", "  /  /    ", true},
        {"  /  /    ", "  /  /    ", true},
        {"  /  /    ", "02/01/2000", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TTelaObservador t = TelaObservadorValida();
        t.inicio = QString::fromLatin1(c.inicio);
        t.fim = QString::fromLatin1(c.fim);
        TBObservador o;
        const auto r = Ler(t, o);
        if (c.aceito) {
            EXPECT_EQ(r.first, QString()) << c.inicio << " " << c.fim;
            const QString fim = QString::fromLatin1(c.fim);
            // A leading space marks the blank mask, which must be stored as the null date; any
            // other accepted text must match its converted date.
            EXPECT_EQ(o.FimLeitura, fim.startsWith(' ') ? NULO_DATA : ConverterData(fim));
        } else {
            EXPECT_EQ(r.first, "Informe a data de (Fim Leitura) maior que a de (Inicio Leitura).") << c.fim;
            // The focus goes to the start box in every refusal, even where the start is filled and
            // the end is the earlier date.
            EXPECT_EQ(r.second, "meDataInicio");
        }
    }
}

TEST_F(EdicaoObservador, RegistroPreenchidoEProprioObservadorDescartaLeiturista)
{
    TTelaObservador t = TelaObservadorValida();
    TBObservador o;
    ASSERT_EQ(Ler(t, o).first, QString());
    // Eleven digits do not fit an int but stay far below 2^53, so comparing as a double is exact.
    EXPECT_EQ(o.CodigoCPF, 52998224725.0);
    EXPECT_EQ(o.leiturista, "Filho");
    EXPECT_EQ(o.leituristaObservador, 0);
    EXPECT_EQ(o.MunicipioCodigo, 3550308);
    EXPECT_EQ(o.distanciaestacao, 2.5);
    // Degrees, minutes and seconds become decimal degrees, with the sign applied to the whole: 23
    // + 30/60 = 23.5, and below 46 + 37/60 + 30/3600 = 46.625.
    EXPECT_DOUBLE_EQ(o.Latitude, -23.5);
    EXPECT_DOUBLE_EQ(o.Longitude, -46.625);
    EXPECT_EQ(o.Altitude, 760);
    EXPECT_EQ(o.dtnascimento, ConverterData("10/05/1960"));
    EXPECT_TRUE(EhNulo(o.FimLeitura));
    // The same record is read a second time, so "Filho" from the first reading has to be erased; a
    // reader that merely skipped the field would leave it there.
    t.proprio = true;
    ASSERT_EQ(Ler(t, o).first, QString());
    EXPECT_EQ(o.leiturista, QString());
    EXPECT_EQ(o.leituristaObservador, 1);

    // Shown back: eleven digits, formats of the items.
    const TTelaObservador m = TelaDoObservador(o);
    EXPECT_EQ(m.cpf, CPF_GRANDE);
    EXPECT_TRUE(m.proprio);
    EXPECT_EQ(m.nascimento, "10/05/1960");
    // The null date is shown as the blank mask, the same text the reader takes as no date, so a
    // shown screen can be read again.
    EXPECT_EQ(m.fim, "  /  /    ");
    EXPECT_EQ(m.estado, "35");
    // The shown text need not equal the typed one: "760" comes back with two decimals, while the
    // distance keeps just the one it has.
    EXPECT_EQ(m.altitude, "760,00");
    EXPECT_EQ(m.distancia, "2,5");
    // The typed screen carried just the code 4; the description is filled in when the record is
    // shown.
    EXPECT_EQ(m.instrucaoTexto, "Ensino médio completo");
}

// A CPF kept as a number loses its leading zeros, so 1234567890 is padded to eleven digits. Values
// that cannot be a CPF show as empty instead: padded, 1 would give 00000000001, whose check digits
// are wrong.
TEST_F(EdicaoObservador, CPFMostradoComOnzeDigitosOuAusente)
{
    EXPECT_EQ(TextoCPF(52998224725.0), CPF_GRANDE);
    EXPECT_EQ(TextoCPF(1234567890.0), "01234567890");
    EXPECT_EQ(TextoCPF(1), "");
    EXPECT_EQ(TextoCPF(0), "");
    EXPECT_EQ(TextoCPF(NULO_REAL), "");
    TBObservador o;
    o.CodigoCPF = 0;
    EXPECT_EQ(TelaDoObservador(o).cpf, "");
    // After being shown, a CPF of 0 must also count as null in the record, not just look empty on
    // the screen.
    EXPECT_TRUE(EhNulo(o.CodigoCPF));
}

TEST_F(EdicaoObservador, FiltroDeTeclasSoDigitos)
{
    for (QChar c : QStringLiteral("0123456789"))
        EXPECT_EQ(FiltrarTeclaDigito(c), c);
    // Character 8 is the backspace; if the filter dropped it, a typed digit could not be erased.
    EXPECT_EQ(FiltrarTeclaDigito(QChar(8)), QChar(8));
    // A refused key comes back as the null QChar, which is how the caller tells it from an
    // accepted one.
    for (QChar c : QStringLiteral(",.-+aZ e"))
        EXPECT_EQ(FiltrarTeclaDigito(c), QChar()) << QString(c).toStdString();
    // The distance also takes the decimal separator of the locale (",").
    for (QChar c : QStringLiteral("0123456789,"))
        EXPECT_EQ(FiltrarTeclaDistancia(c), c);
    // The point, the signs and the exponent letter stay refused although a real number may contain
    // them, which leaves plain decimals such as 2,5.
    for (QChar c : QStringLiteral(".-+aZ e"))
        EXPECT_EQ(FiltrarTeclaDistancia(c), QChar()) << QString(c).toStdString();
}

TEST_F(EdicaoObservador, CopiaEmTresSecoes)
{
    TTelaObservador t = TelaObservadorValida();
    // The copy shows the screen as it stands: "Filho" still appears beside the X, although
    // LerTelaObservador would drop it from the record.
    t.proprio = true;
    t.instrucaoTexto = QStringLiteral("Ensino médio completo");
    t.planimetricoTexto = QStringLiteral("P");
    t.altimetricoTexto = QStringLiteral("A");
    const QString s = TextoObservador(t, QStringLiteral("\t"));
    // Lines end in CR LF, and an empty box still gives its label and separator. The line that
    // begins with 01/01/2000 has no label: it holds inicio and then fim, which is empty here.
    const QString esperado = QStringLiteral(
        "Identificação\r\n=============\r\n* CPF:\t52998224725\r\n* Nome:\tJosé da Silva\r\n"
        "* Data de Nascimento:\t10/05/1960\t* Instrução:\tEnsino médio completo\r\nApelido:\t\r\n"
        "Leiturista:\tFilho\r\nPróprio Observador\tX\r\n01/01/2000\t\r\n\r\n"
        "Localização/Contato\r\n===================\r\n* CEP:\t12345678\r\n* Endereço:\tRua A, 1\r\n"
        "* Bairro:\tCentro\r\n* Estado (código/nome):\t35\tSão Paulo\r\n"
        "* Município (código/nome):\t3550308\tSão Paulo\r\nDistância até a Estação (m):\t2,5\r\n"
        "Telefone Celular:\t\r\nTelefone Residencial:\t\r\nTelefone Comercial:\t\r\n\r\n"
        "Coordenadas Geográficas da casa do Observador\r\n=============================================\r\n"
        "* Latitude (±GG:MM:SS):\t-23:30:00\r\n* Longitude (±GGG:MM:SS):\t-046:37:30\r\n* Altitude (m):\t760\r\n"
        "* Método de Coleta Planimétrico:\tP\r\n* Método de Coleta Altimétrico:\tA\r\n");
    EXPECT_EQ(s, esperado);
    t.proprio = false;
    // An unset flag is written as "-" rather than left empty, and the separator is the one passed
    // in.
    EXPECT_TRUE(TextoObservador(t, QStringLiteral(";")).contains("\r\nPróprio Observador;-\r\n"));
}

TEST_F(EdicaoObservador, AbrirComCPFInvalidoDaAMensagemDoItem)
{
    for (const QString &texto : {QString(), QStringLiteral("abc"), QStringLiteral("0")}) {
        SCOPED_TRACE(texto.toStdString());
        try {
            ChaveAbrirObservador(texto);
            // Reached only if no exception came; without it a text wrongly accepted would go
            // unnoticed.
            ADD_FAILURE() << texto.toStdString();
        } catch (const TExcecao &e) {
            EXPECT_EQ(e.Mensagem(), MensagemObservador(DADO_CPF_OBSERVADOR, texto));
        }
    }
    // The key has to be 64 bits wide: cut to 32 bits, 52998224725 would become 1458617173 and
    // search for another CPF.
    EXPECT_EQ(ChaveAbrirObservador(CPF_GRANDE), Q_INT64_C(52998224725));
}

// Runs once for each server in the instantiation below. It does not derive from LocaleBrasil, so
// it holds a locale of its own as a member, which lives as long as the test.
class ObservadorBanco : public TInventarioBancoTeste {
protected:
    TLocaleGuardado locale;  // the typed distance "2,5"
};

TEST_P(ObservadorBanco, CPFAcimaDe32BitsSalvoAchadoEMostrado)
{
    EXIGIR_BANCO(t, motivo);
    // Saved before the observers are shown, so that code 35 has a name to be found. It lies in the
    // permanent area while the observers are imported, and the name must be found all the same.
    TBEstado uf;
    uf.Codigo = 35;
    uf.Sigla = QStringLiteral("SP");
    uf.Nome = QStringLiteral("São Paulo");
    uf.Importado = AREA_PERMANENTE;
    Banco()->CriarArmazenador(tregEstado)->Salvar(uf);

    TBObservador o;
    o.Importado = AREA_IMPORTADO;
    QString foco;
    // Called directly and not through Ler, so a refusal escapes as an exception and fails the
    // test.
    LerTelaObservador(TelaObservadorValida(), o, foco);
    Banco()->CriarArmazenador(tregObservador)->Salvar(o);
    // Saving must have given the record its identity; the comparison with the opened record below
    // depends on it.
    ASSERT_NE(o.RegistroID, 0);
    TBObservador outro;
    outro.Importado = AREA_IMPORTADO;
    TTelaObservador t2 = TelaObservadorValida();
    t2.cpf = QStringLiteral("01234567890");
    t2.nome = QStringLiteral("Outro");
    LerTelaObservador(t2, outro, foco);
    Banco()->CriarArmazenador(tregObservador)->Salvar(outro);

    // Open from the other imported observer finds the big CPF in the imported area.
    std::unique_ptr<TBRegistro> achado = AbrirObservador(outro, ChaveAbrirObservador(CPF_GRANDE));
    ASSERT_TRUE(achado);
    // This pointer borrows from achado and dangles once achado is reassigned further down, so it
    // may be used only before that.
    auto *a = dynamic_cast<TBObservador *>(achado.get());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->RegistroID, o.RegistroID);
    EXPECT_EQ(a->Nome, "José da Silva");
    EXPECT_EQ(a->distanciaestacao, 2.5);  // a real column on every server
    TTelaObservador m = TelaDoObservador(*a);
    // Fills in the names that belong to the codes. A code without a stored row gives an empty name
    // and not an error.
    MostrarNomes(*a, m);
    EXPECT_EQ(m.cpf, CPF_GRANDE);
    EXPECT_EQ(m.distancia, "2,5");
    EXPECT_EQ(m.estadoNome, "São Paulo");
    EXPECT_EQ(m.municipioNome, QString());  // no such municipality stored
    // From a new record Open looks in the permanent area only.
    TBObservador novo;
    // Nothing found is reported by a null pointer, not by an exception, so callers must test the
    // result.
    EXPECT_FALSE(AbrirObservador(novo, ChaveAbrirObservador(CPF_GRANDE)));
    // A CPF with a leading zero.
    achado = AbrirObservador(o, ChaveAbrirObservador(QStringLiteral("01234567890")));
    ASSERT_TRUE(achado);
    EXPECT_EQ(TelaDoObservador(*dynamic_cast<TBObservador *>(achado.get())).cpf, "01234567890");
}

// The generator gives each run a readable suffix; googletest requires these suffixes to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Servidores, ObservadorBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace

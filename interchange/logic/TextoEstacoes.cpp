// Station records of the agency text files: record 01 (inventory line, or a
// piece of the description) and record 13 (a piece of the history). Unlike the
// other records they work on the current database, Banco() of the calling
// thread: an inventory line adds a station the database does not hold yet, in
// its imported area; the text lines extend a station it holds. Every write
// has its own transaction (or a savepoint of the caller's) and the storage's
// rights check; the agency import holds the writes back until its
// transaction is open (ReterEstacoes).
#include "interchange/logic/ImportarArquivoTexto.h"

#include "core/Conversoes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "data/ExcecoesDados.h"
#include "core/Acompanhamento.h"
#include "interchange/logic/TextoAgencia.h"

#include <QAnyStringView>

#include <array>
#include <functional>

namespace {

// Column 62 of an inventory line, and the station types it gives.
constexpr int ESTACAO_FLUVIOMETRICA = 1;
constexpr int ESTACAO_PLUVIOMETRICA = 2;

const QChar CR = QLatin1Char('\r');

QString SemApostrofos(QString texto)
{
    return texto.replace(QLatin1Char('\''), QLatin1Char('`'));
}

// Columns 178-179: state abbreviation to state code; NULO_INT when the
// abbreviation is not in the table (two capital letters A-Z each).
int CodigoEstado(QStringView sigla)
{
    constexpr int LETRAS = 26;
    static const std::array<int, LETRAS * LETRAS> tabela = [] {
        const char *siglas[] = {"RO", "AC", "AM", "RR", "PA", "AP", "MA", "PI", "CE", "RN", "PB", "PE", "AL", "FN",
                                "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MT", "GO", "DF", "MS", "TO",
                                "AR", "BO", "BR", "CH", "CO", "EQ", "GU", "GF", "PG", "PU", "SU", "UR", "VE"};
        const int codigos[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22,
                               23, 24, 25, 26, 27, 28, 29, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
        static_assert(std::size(siglas) == std::size(codigos));
        std::array<int, LETRAS * LETRAS> t;
        t.fill(NULO_INT);
        for (size_t i = 0; i < std::size(siglas); ++i)
            t[size_t((siglas[i][0] - 'A') * LETRAS + (siglas[i][1] - 'A'))] = codigos[i];
        return t;
    }();
    const auto letra = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    if (sigla.size() != 2 || !letra(sigla.at(0)) || !letra(sigla.at(1)))
        return NULO_INT;
    return tabela[size_t((sigla.at(0).unicode() - u'A') * LETRAS + (sigla.at(1).unicode() - u'A'))];
}

// A whole number, or NULO_INT for a blank (or absent) field.
int InteiroOuNulo(QStringView campo, const QString &nome)
{
    return campo.trimmed().isEmpty() ? NULO_INT : LerInteiroCampo(campo, nome);
}

double RealOuNulo(QStringView campo, const QString &nome)
{
    return campo.trimmed().isEmpty() ? NULO_REAL : LerRealCampo(campo, nome);
}

// A one-character flag: a digit, or NULO_INT when blank or absent. The
// flag's name is made a text only for the message of one that does not read.
int Indicador(QStringView campo, QAnyStringView nome)
{
    if (campo.trimmed().isEmpty())
        return NULO_INT;
    if (!campo.at(0).isDigit() || campo.at(0).unicode() > '9')
        throw ECampoInvalido(QStringLiteral("%1 \"%2\" inválido").arg(nome.toString(), campo));
    return campo.at(0).unicode() - '0';
}

// Column 62: "1" (rainfall) gives 2, "2" (stream gauging) gives 1, another digit
// stays, a blank gives NULO_INT.
int TipoEstacao(QStringView campo)
{
    const int t = Indicador(campo, QStringLiteral("tipo da estação"));
    if (t == 1)
        return ESTACAO_PLUVIOMETRICA;
    if (t == 2)
        return ESTACAO_FLUVIOMETRICA;
    return t;
}

// Area, temporary and removed flags of the first station with the code that is
// not in the recycle bin (the permanent one first); false when there is none.
bool LocalizarEstacao(TDBanco &banco, int codigo, int &area, int &temporario, int &removido)
{
    TDConsulta consulta(banco);
    consulta.Abrir(QStringLiteral("SELECT Importado, Temporario, Removido FROM Estacao WHERE Codigo = ? AND "
                                  "(Removido <> ? OR Removido IS NULL) ORDER BY Importado, RegistroID"),
                   {codigo, REMOVIDO_SIM});
    if (consulta.FimDeDados())
        return false;
    area = consulta.LerInteiro(QStringLiteral("Importado"));
    temporario = consulta.LerInteiro(QStringLiteral("Temporario"));
    removido = consulta.LerInteiro(QStringLiteral("Removido"));
    if (EhNulo(temporario))
        temporario = 0;
    if (EhNulo(removido))
        removido = REMOVIDO_NAO;
    return true;
}

// A stored station's identifier and one of its text columns, as stored.
struct TTextoEstacao {
    double RegistroID = 0;
    QString Texto;
};

// The station with the code that the station finder gives (BuscarEstacao in
// the area, temporary and removed flags of the first station with the code
// outside the recycle bin, with its warning when it finds none), with its text
// column `coluna`: a line that extends one text reads that text alone, not the
// whole record and the fingerprint of its stored rows. False when there is no
// such station.
bool TextoEstacao(int codigo, const QString &coluna, TTextoEstacao &estacao, TAcompanhamento &relator)
{
    TDBanco &banco = *Banco();
    int area, temporario, removido;
    if (!LocalizarEstacao(banco, codigo, area, temporario, removido))
        return false;
    estacao.RegistroID = BuscarEstacaoID(area, temporario, removido, codigo, &relator);
    if (estacao.RegistroID == 0)
        return false;
    try {
        TDConsulta consulta(banco);
        consulta.Abrir(QStringLiteral("SELECT ") + coluna + QStringLiteral(" AS Texto FROM Estacao WHERE RegistroID = ?"),
                       {estacao.RegistroID});
        if (consulta.FimDeDados())
            return false;
        estacao.Texto = consulta.LerTexto(QStringLiteral("Texto"));
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
    return true;
}

// Runs one write of a station line in a transaction of its own (under a
// savepoint of the import's transaction when one is open, so a line that
// fails leaves nothing and the import goes on), after the storage's rights
// check; a failure reaches the reader as the storage's.
void Gravar(const std::function<void(TDBanco &, TDConsulta &)> &corpo)
{
    TDBanco &banco = *Banco();
    VerificarAcesso(banco, NIVEL_USUARIO_TECNICO);
    const THojeGravacao hoje;
    try {
        TDConsulta consulta(banco);
        if (!banco.EmTransacao()) {
            NaTransacao(banco, [&] { corpo(banco, consulta); });
            return;
        }
        banco.MarcarPontoSalvamento();
        try {
            corpo(banco, consulta);
            banco.LiberarPontoSalvamento();
        } catch (...) {
            try {
                banco.VoltarAoPontoSalvamento();
            } catch (...) {
            }
            throw;
        }
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

// Saves a new station through its storage (audit columns, a new identifier)
// and writes its name as it is: the storage trims the ends of its texts, and
// the blanks that end the name's field are part of it.
void SalvarNova(TBEstacao &estacao)
{
    try {
        Gravar([&](TDBanco &banco, TDConsulta &consulta) {
            std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tregEstacao);
            estacao.RegistroID = armazenador->CriarIdentificador(consulta, QStringLiteral("RegistroID"));
            armazenador->GravarRegistro(consulta, estacao, true);
            consulta.Executar(QStringLiteral("UPDATE Estacao SET Nome = ? WHERE RegistroID = ?"),
                              {estacao.Nome, estacao.RegistroID});
        });
    } catch (...) {
        estacao.RegistroID = 0;
        throw;
    }
}

// Writes one text column of a stored station as it is, with the audit
// columns, and nothing else: a description piece and a history piece each
// keep their blanks (they part the words of two pieces, and a history entry
// begins with a line break), which a save of the whole station, trimming every
// text, would take from the other column.
void EstenderTexto(double registroID, const QString &coluna, const QString &texto)
{
    Gravar([&](TDBanco &banco, TDConsulta &consulta) {
        if (consulta.Executar(QStringLiteral("UPDATE Estacao SET ") + coluna
                                  + QStringLiteral(" = ?, RespAlt = ?, DataAlt = ? WHERE RegistroID = ?"),
                              {texto, ObterUsuarioResponsavel(),
                               ValorParametro(banco, TTipoCampo::Data, HojeGravacao()), registroID})
            == 0)
            throw EDRegistroNaoEncontrado();
    });
}

} // namespace

// ---- Record 01 -------------------------------------------------------------------------------

void TImportarArquivoTexto::GravarEstacao(const QString &linha, int codigo, int numeroRegistro,
                                          TAcompanhamento &relator)
{
    Q_UNUSED(numeroRegistro);
    const QStringView tipoLinha = TrechoColunas(linha, 11, 11);

    if (tipoLinha == QLatin1String("2")) {
        // A piece of the description.
        QString pedaco = SemApostrofos(Colunas(linha, 12, 111));
        pedaco.replace(QStringLiteral("||"), QString(CR));
        GravarOuReter(
            [codigo, pedaco](TAcompanhamento &rel) {
                const QString coluna = QStringLiteral("Descricao");
                TTextoEstacao estacao;
                if (!TextoEstacao(codigo, coluna, estacao, rel))
                    return;
                QString texto = SemApostrofos(estacao.Texto) + pedaco;
                texto.replace(QStringLiteral("\r\n"), QString(CR));
                EstenderTexto(estacao.RegistroID, coluna, texto);
            },
            relator);
        return;
    }
    if (tipoLinha != QLatin1String("1"))
        return;

    // The inventory: every field read before anything is looked up.
    TBEstacao e;
    e.Importado = AREA_IMPORTADO;
    e.Temporario = 0;
    e.Removido = REMOVIDO_NAO;
    e.ImportadoRepetido = REPETIDO_NENHUM;
    e.Codigo = codigo;
    // The name is stored without the blanks that pad its columns, as every other save stores it.
    e.Nome = SemApostrofos(Colunas(linha, 12, 61)).trimmed();
    e.TipoEstacao = TipoEstacao(TrechoColunas(linha, 62, 62));
    e.BaciaCodigo = InteiroOuNulo(TrechoColunas(linha, 63, 67), QStringLiteral("código da bacia"));
    e.SubBaciaCodigo = InteiroOuNulo(TrechoColunas(linha, 118, 122), QStringLiteral("código da sub-bacia"));
    e.RioCodigo = InteiroOuNulo(TrechoColunas(linha, 123, 127), QStringLiteral("código do rio"));
    e.EstadoCodigo = CodigoEstado(TrechoColunas(linha, 178, 179));
    e.MunicipioCodigo = InteiroOuNulo(TrechoColunas(linha, 180, 184), QStringLiteral("código do município"));
    e.ResponsavelCodigo = InteiroOuNulo(TrechoColunas(linha, 235, 239), QStringLiteral("código do responsável"));
    e.Latitude = RealOuNulo(TrechoColunas(linha, 290, 300), QStringLiteral("latitude"));
    e.Longitude = RealOuNulo(TrechoColunas(linha, 301, 311), QStringLiteral("longitude"));
    e.Altitude = RealOuNulo(TrechoColunas(linha, 312, 319), QStringLiteral("altitude"));
    e.AreaDrenagem = RealOuNulo(TrechoColunas(linha, 320, 332), QStringLiteral("área de drenagem"));
    struct TIndicador {
        int TBEstacao::*Campo;
        int Coluna;
        const char *Nome;
    };
    static const TIndicador indicadores[] = {
        {&TBEstacao::TipoEstacaoEscala, 333, "indicador de escala"},
        {&TBEstacao::TipoEstacaoRegistradorNivel, 334, "indicador de registrador de nível"},
        {&TBEstacao::TipoEstacaoDescLiquida, 335, "indicador de descarga líquida"},
        {&TBEstacao::TipoEstacaoSedimentos, 336, "indicador de sedimentos"},
        {&TBEstacao::TipoEstacaoQualAgua, 337, "indicador de qualidade da água"},
        {&TBEstacao::TipoEstacaoPluviometro, 338, "indicador de pluviômetro"},
        {&TBEstacao::TipoEstacaoRegistradorChuva, 339, "indicador de registrador de chuva"},
        {&TBEstacao::TipoEstacaoClimatologica, 340, "indicador de estação climatológica"},
        {&TBEstacao::TipoEstacaoTelemetrica, 341, "indicador de telemetria"},
    };
    for (const TIndicador &i : indicadores)
        e.*(i.Campo) = Indicador(TrechoColunas(linha, i.Coluna, i.Coluna), QUtf8StringView(i.Nome));

    GravarOuReter(
        [this, e](TAcompanhamento &) mutable {
            // A station that is not in the recycle bin, in any area, is never changed.
            int area, temporario, removido;
            if (LocalizarEstacao(*Banco(), e.Codigo, area, temporario, removido))
                return;
            SalvarNova(e);
            EstacoesCriadas.append(e.RegistroID);
        },
        relator);
}

// ---- Record 13 -------------------------------------------------------------------------------

void TImportarArquivoTexto::GravarHistoricoEstacao(const QString &linha, int codigo, TAcompanhamento &relator)
{
    // The date opens an entry (sequence "001"); a continuation does not use it.
    const QStringView sequencia = TrechoColunas(linha, 19, 21);
    const bool novaEntrada = sequencia == QLatin1String("001");
    QString data;
    if (novaEntrada) {
        const int dia = LerInteiroCampo(TrechoColunas(linha, 11, 12), QStringLiteral("dia"));
        const int mes = LerInteiroCampo(TrechoColunas(linha, 13, 14), QStringLiteral("mês"));
        const int ano = LerInteiroCampo(TrechoColunas(linha, 15, 18), QStringLiteral("ano"));
        if (!DataValida(dia, mes, ano))
            throw ECampoInvalido(QStringLiteral("data \"%1\" inválida").arg(Colunas(linha, 11, 18)));
        data = QString::asprintf("%02d/%02d/%04d", mes, dia, ano);
    }
    QString pedaco = SemApostrofos(Colunas(linha, 22, 121));
    pedaco.replace(QStringLiteral("||"), QString(CR));
    pedaco.replace(QLatin1Char('|'), CR);

    GravarOuReter(
        [codigo, novaEntrada, data, pedaco](TAcompanhamento &rel) {
            const QString coluna = QStringLiteral("Historico");
            TTextoEstacao estacao;
            if (!TextoEstacao(codigo, coluna, estacao, rel))
                return;
            QString texto = SemApostrofos(estacao.Texto);
            if (novaEntrada)
                texto += CR + data + CR;
            EstenderTexto(estacao.RegistroID, coluna, texto + pedaco);
        },
        relator);
}

// ---- Writes held back ----------------------------------------------------------------------

void TImportarArquivoTexto::GravarOuReter(TGravacaoEstacao gravacao, TAcompanhamento &relator)
{
    if (ReterEstacoes)
        m_estacoesRetidas.push_back({m_linhaEmCurso, std::move(gravacao)});
    else
        gravacao(relator);
}

void TImportarArquivoTexto::GravarEstacoesRetidas(TAcompanhamento &relator)
{
    std::vector<TEstacaoRetida> retidas;
    retidas.swap(m_estacoesRetidas);
    for (const TEstacaoRetida &r : retidas) {
        try {
            r.Gravacao(relator);
        } catch (const std::exception &e) {
            AvisarLinhaIgnorada(relator, r.Linha, e);
        }
    }
}

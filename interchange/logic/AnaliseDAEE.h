#pragma once
// The station analysis of the DAEE-SP import: the DAEE stations that have
// measurements in the years of a period are compared with the permanent
// stations of the current database, each kind apart (rainfall "PLU", stream
// gauging "FLU"), and sorted into three lists: "Registro Correto" (the station
// exists and its name, position and entity agree), "Pendência de Dados
// Cadastrais" (it exists and its registration differs) and "Pendência de
// Estação Inexistente" (it does not exist, or its DAEE prefix is no station
// code).
//
// The DAEE file (Access) is never opened by SQL: it is copied by the Access
// reader into an SQLite working copy (TOrigemDAEE), and the analysis and the
// conversion (ConversaoDAEE.h) read only that copy, through the data layer,
// every value bound. The tables read are `cadastropostos` (NroPosto,
// PrefixoDNAEE, Nome_Posto, LatitudeGraus, LongitudeGraus),
// `MEDIÇÕESPLUVIOMETRICAS` and `MEDIÇÕESFLUVIOMETRICAS` (NroPosto,
// AnoMesMedição "yyyymm" and the day columns).
//
// A prefix that is not a number, or whose number does not fit a station code
// (32 bits), is a missing station: it never matches a station of the current
// database.

#include "interchange/logic/CopiaTrabalho.h"

#include "data/DLinhaLida.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

class TAcompanhamento;
class TDBanco;

// The two kinds of DAEE station, by the measurement table they have rows in.
enum class TTipoDAEE { PLU, FLU };
// "PLU" or "FLU".
QString TextoTipoDAEE(TTipoDAEE tipo);

// The DAEE tables and the columns the import reads.
inline const QString TABELA_DAEE_CADASTRO = QStringLiteral("cadastropostos");
inline const QString TABELA_DAEE_PLUVIOMETRICAS = QString::fromUtf8("MEDIÇÕESPLUVIOMETRICAS");
inline const QString TABELA_DAEE_FLUVIOMETRICAS = QString::fromUtf8("MEDIÇÕESFLUVIOMETRICAS");
// The measurement table of a kind.
QString TabelaMedicoesDAEE(TTipoDAEE tipo);

// The code a station of the current database must have as operator or
// responsible entity to count as DAEE's.
inline constexpr int ENTIDADE_DAEE = 10;

// Texts of the analysis.
inline const QString CODIGO_DAEE_INEXISTENTE = QString::fromUtf8("Código Inexistente");
inline const QString CODIGO_DAEE_INVALIDO = QStringLiteral("11111111");
inline const QString MENSAGEM_SEM_ESTACOES_DAEE =
    QString::fromUtf8("Não existem estações cadastradas no banco de destino para realizar o processamento.");
// The line the window shows after it: what to do.
inline const QString DICA_SEM_ESTACOES_DAEE = QString::fromUtf8(
    "Cadastre as estações do DAEE (Operadora ou Responsável DAEE) em Registros Permanentes e analise de novo; as "
    "estações do arquivo ficam em \"Pendência de Estação Inexistente\".");

// A period of whole months, first and last month included (month 1-12).
struct TPeriodoDAEE {
    int MesInicio = 1;
    int AnoInicio = 0;
    int MesFim = 12;
    int AnoFim = 0;

    // True when the month (of the year) lies in the period.
    bool Contem(int mes, int ano) const;
};

// ---- Routines of the analysis ----

// The condition that a "yyyymm" column (`coluna`, as the statement names it)
// is of a year of the period: its first four characters are the decimal text
// of one of the years from the first to the last (no sign, no leading zero,
// no blank). One statement text for every period, so that a statement made
// once runs for any of them; the values a period binds to it are appended to
// `parametros` by ValoresAnosDAEE.
QString TextoAnosDAEE(const QString &coluna);
void ValoresAnosDAEE(const TPeriodoDAEE &periodo, QVariantList &parametros);

// The years from the first to the last as decimal texts joined by ","
// ("2001,2002,2003"); one year when both are equal.
QString ListarAnos(int primeiro, int ultimo);
// The text unchanged when it is not empty and holds the digits 0-9 only,
// otherwise "11111111".
QString ValidarCodigo(const QString &texto);
// The entries joined by "," (no blanks); "00000000" for no entry.
QString JuntarCodigos(const QStringList &codigos);
// The station code of a DAEE prefix: its integer value when it holds the
// digits 0-9 only and fits 32 bits; false otherwise (a missing station).
bool CodigoEstacaoDAEE(QStringView prefixo, int &codigo);

// A value of the working copy as the import reads it: a text as it stands, a
// null as the empty text, a number as its text in the locale's number format
// (a decimal comma in pt_BR; a value that a single-precision column holds by
// its shortest single-precision text, 999.9 and not 999.9000244140625).
QString TextoValorDAEE(const QVariant &valor);

// A row of a statement of the import's reads (LerLinhasDAEE), as the data
// layer hands it over a row at a time (data/DLinhaLida.h): each column's value
// as TDConsulta reads it, and its text as TextoValorDAEE gives it.
class TLinhaLidaDAEE {
public:
    explicit TLinhaLidaDAEE(const TDLinhaLida &linha) : m_linha(linha) {}

    QVariant Valor(qsizetype coluna) const { return m_linha.Valor(coluna); }
    QString Texto(qsizetype coluna) const;
    // The same text as a view: of the row's own text where the data layer
    // gives it as it stands (valid until the next row), or of `guardado`,
    // which then holds it.
    QStringView Vista(qsizetype coluna, QString &guardado) const;

private:
    const TDLinhaLida &m_linha;
};

// Runs a SELECT with its values bound on a connection of the import (the
// working copy, or the current database for the analysis) and hands each row
// to porLinha, in order, a row at a time (LerLinhaALinha): on a connection
// that runs statements on the file's own handle, no row of values is made and
// kept for each. A failure of the statement raises as TDConsulta's does
// (ESqlFalha, with the same words).
void LerLinhasDAEE(TDBanco &banco, const QString &sql, const QVariantList &parametros,
                  const std::function<void(const TLinhaLidaDAEE &)> &porLinha);

// Decimal degrees as degrees, minutes and seconds, each of at least two
// digits; the sign is dropped, and 60 seconds make a minute, 60 minutes a
// degree (23.99999 gives 24, 00, 00).
struct TGMS {
    QString Graus;
    QString Minutos;
    QString Segundos;
    // Packed: degrees, minutes and seconds one after the other ("233000").
    QString Compacto() const { return Graus + Minutos + Segundos; }
};
TGMS DecimalParaGMS(double graus);
// A packed DDMMSS text shown as "DD:MM:SS": characters 1-2, ":", 3-4, ":",
// 5-6 (shorter texts give shorter pieces).
QString MostrarGMS(const QString &compacto);

// ---- The three lists ----

// "Registro Correto". Columns: 1 "Importar", 2 "Código da Estação",
// 3 "Tipo de Dado", 4 "Nome da Estação".
struct TLinhaRegistroCorretoDAEE {
    bool Importar = true;
    QString Codigo;
    QString Tipo;
    QString Nome;
};

// "Pendência de Dados Cadastrais". Columns: 1 "Importar", 2 "Cód. Tarvo",
// 3 "Tipo de Dado", 4 "Nome Estação(Tarvo)", 5 "Nome Estação(DAEE)",
// 6 "Long.(Tarvo)", 7 "Long.(DAEE)", 8 "Lat.(Tarvo)", 9 "Lat.(DAEE)",
// 10 "Sigla Responsável(Tarvo)", 11 "Sigla Operadora(Tarvo)". Positions are
// shown "DD:MM:SS". A cell marked yellow shows a difference: for "FLU" the
// DAEE cell of a differing pair (5, 7, 9), for "PLU" the current database's
// (4, 6, 8); 10 and 11 both when neither entity is DAEE's.
struct TLinhaPendenciaCadastroDAEE {
    bool Importar = true;
    QString Codigo;
    QString Tipo;
    QString NomeTarvo;
    QString NomeDAEE;
    QString LongitudeTarvo;
    QString LongitudeDAEE;
    QString LatitudeTarvo;
    QString LatitudeDAEE;
    QString SiglaResponsavel;
    QString SiglaOperadora;
    // Yellow marks by column number (1 to 11; entry 0 unused).
    std::array<bool, 12> Amarela{};

    // The text of column 2 to 11 (empty for any other).
    QString Coluna(int coluna) const;
    bool ColunaAmarela(int coluna) const { return coluna >= 0 && coluna < int(Amarela.size()) && Amarela[coluna]; }
};

// "Pendência de Estação Inexistente". Columns: 1 "Código da Estação",
// 2 "Tipo de Dado", 3 "Longitude", 4 "Latitude", 5 "Nome da Estação".
struct TLinhaEstacaoInexistenteDAEE {
    QString Codigo;
    QString Tipo;
    QString Longitude;
    QString Latitude;
    QString Nome;
};

// The headings of the three lists, column 1 first.
QStringList TitulosRegistroCorretoDAEE();
QStringList TitulosPendenciaCadastroDAEE();
QStringList TitulosEstacaoInexistenteDAEE();

struct TResultadoAnaliseDAEE {
    QList<TLinhaRegistroCorretoDAEE> RegistroCorreto;
    QList<TLinhaPendenciaCadastroDAEE> PendenciaCadastro;
    QList<TLinhaEstacaoInexistenteDAEE> EstacaoInexistente;
    // The message of the passes that found no station of the current
    // database among their candidates, once (the window shows it, with the
    // line of what to do).
    QStringList Mensagens;

    bool Vazio() const { return RegistroCorreto.isEmpty() && PendenciaCadastro.isEmpty() && EstacaoInexistente.isEmpty(); }
};

// A DAEE station of the working copy with rows in the years of a pass: one
// per distinct prefix, name and position, as the analysis reads it.
struct TCandidatoDAEE {
    QString Prefixo;  // as read ("Código Inexistente" for none)
    bool SemPrefixo = false;
    QString Nome;
    QString Latitude;
    QString Longitude;
    bool Valido = false;  // the prefix is a station code
    int Codigo = 0;
    bool Marcado = false;  // matched by a station of the current database
};

// The analysis over an open working copy (`copia`) and the current database
// (`atual`), both connections of the calling thread. Analisar runs the four
// passes in their fixed order on empty lists: missing "PLU", missing "FLU",
// comparison "FLU", comparison "PLU" (the comparisons leave out what the
// missing passes listed). The DAEE stations of a kind are read from the copy
// once, by its missing pass; its comparison takes those with a prefix.
// Progress goes to the feedback object (a maximum per pass, one step per DAEE
// station of the pass); a stop asked for raises EParadaPedida between them. A
// query that fails raises ESqlFalha; the lists keep what was added.
class TAnaliseDAEE {
public:
    TAnaliseDAEE(TDBanco &copia, TDBanco &atual, TAcompanhamento *relator = nullptr);

    // Empties the lists and runs the four passes over the years of the period.
    const TResultadoAnaliseDAEE &Analisar(const TPeriodoDAEE &periodo);

    const TResultadoAnaliseDAEE &Resultado() const { return m_resultado; }
    void Limpar() { m_resultado = TResultadoAnaliseDAEE(); }

private:
    // Pass 1 for one kind: of its DAEE stations, those that are not stations
    // of the current database go to "Pendência de Estação Inexistente".
    void EstacoesInexistentes(TTipoDAEE tipo, QList<TCandidatoDAEE> candidatos);
    // Pass 2 for one kind: its other DAEE stations with a prefix are compared
    // with their stations of the current database.
    void CompararCadastro(TTipoDAEE tipo, const QList<TCandidatoDAEE> &lidos);
    // One step of the progress per station of a pass.
    void Percorrer(const QList<TCandidatoDAEE> &candidatos);
    // A pass found none of its stations in the current database: the
    // message goes once into the result, naming the kind and its codes.
    void AvisarSemEstacoes(TTipoDAEE tipo, const QList<TCandidatoDAEE> &candidatos);

    TDBanco &m_copia;
    TDBanco &m_atual;
    TAcompanhamento *m_relator;
    TResultadoAnaliseDAEE m_resultado;
};

// The DAEE file as the import reads it: the Access file copied into an SQLite
// working copy in a private temporary folder (removed with the object), or a
// DAEE working copy made before (an SQLite file, copied the same way and
// never changed), and a connection to the copy opened on the thread that
// calls Abrir (used there only; Fechar there before the object goes on
// another thread). Another thread opens its own with NovaConexao.
class TOrigemDAEE {
public:
    TOrigemDAEE();
    ~TOrigemDAEE();
    TOrigemDAEE(const TOrigemDAEE &) = delete;
    TOrigemDAEE &operator=(const TOrigemDAEE &) = delete;

    // Copies the file (Access, or an SQLite DAEE copy) and connects to the
    // copy. False when a stop was asked for during the copy. Raises
    // EDArquivoAccess (not an Access file, or damaged), TExcecao (a DAEE table
    // missing, or the copy cannot be made).
    bool Abrir(const QString &arquivo, TAcompanhamento *relator = nullptr);
    // The connection to the working copy (unconnected before Abrir and after
    // Fechar).
    TDBanco &Banco() { return *m_banco; }
    // Closes the connection; the copy stays until the object goes.
    void Fechar();
    // The working copy (empty before Abrir).
    QString Caminho() const { return m_copia.Caminho(); }
    // A new connection to the copy, of the calling thread (the caller frees
    // it there, before this object goes).
    std::unique_ptr<TDBanco> NovaConexao() const;

    // Raises TExcecao naming the first DAEE table the connected database lacks.
    static void VerificarTabelas(TDBanco &copia);

private:
    TCopiaTrabalho m_copia;
    std::unique_ptr<TDBanco> m_banco;
};

#include "interchange/logic/ImportarArquivoTexto.h"

#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DBanco.h"
#include "data/DChuvas2.h"
#include "data/DConsulta.h"
#include "data/sqlite/DGravadorParalelo.h"
#include "data/sqlite/DIndicesAdiados.h"
#include "data/DMapaColunas.h"
#include "data/DMedicaoMapeada.h"
#include "data/DSeriesDiarias.h"
#include "data/DSeriesHorarias.h"
#include "data/DDriver.h"
#include "data/ExcecoesDados.h"
#include "data/ReservaIdentificadores.h"
#include "interchange/logic/AdiamentoListas.h"
#include "core/Acompanhamento.h"
#include "interchange/logic/TextoAgencia.h"


#include <QScopeGuard>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>


namespace {


// A reading of records 03, 04, 06 and 07: the value written and its status.
struct TLeitura {
    double Valor = NULO_REAL;
    int Status = NULO_INT;
};

QString SemPontoFinal(QString texto)
{
    texto = texto.trimmed();
    while (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    return texto;
}

const QString NOME_CODIGO = QStringLiteral("código da estação");

int LerCodigo(const QString &linha)
{
    return LerInteiroCampo(TrechoColunas(linha, 3, 10), NOME_CODIGO);
}

int LerMes(QStringView campo)
{
    const int mes = LerInteiroCampo(campo, QStringLiteral("mês"));
    if (mes < 1 || mes > 12)
        throw ECampoInvalido(QStringLiteral("mês \"%1\" inválido").arg(campo.trimmed()));
    return mes;
}

int LerAno(QStringView campo)
{
    const int ano = LerInteiroCampo(campo, QStringLiteral("ano"));
    if (ano < 1 || ano > 9999)
        throw ECampoInvalido(QStringLiteral("ano \"%1\" inválido").arg(campo.trimmed()));
    return ano;
}

// Day of a column name: 01 to 31, whatever the month's length (the closing
// statements clear the days the month does not have).
int LerDiaColuna(QStringView campo)
{
    const int dia = LerInteiroCampo(campo, QStringLiteral("dia"));
    if (dia < 1 || dia > DIAS_MES)
        throw ECampoInvalido(QStringLiteral("dia \"%1\" inválido").arg(campo.trimmed()));
    return dia;
}

int LerHoraColuna(QStringView campo)
{
    const int hora = LerInteiroCampo(campo, QStringLiteral("hora"));
    if (hora < 0 || hora > 23)
        throw ECampoInvalido(QStringLiteral("hora \"%1\" inválida").arg(campo.trimmed()));
    return hora;
}

// Day, month and year of columns 11-18 (records 03, 04, 06, 07).
void LerDiaMesAno(const QString &linha, int &dia, int &mes, int &ano)
{
    dia = LerDiaColuna(TrechoColunas(linha, 11, 12));
    mes = LerMes(TrechoColunas(linha, 13, 14));
    ano = LerAno(TrechoColunas(linha, 15, 18));
}

double PrimeiroDoMes(int mes, int ano)
{
    return CodificarData(1, mes, ano);
}

double DiaExistente(int dia, int mes, int ano)
{
    if (!DataValida(dia, mes, ano))
        throw ECampoInvalido(QStringLiteral("data %1/%2/%3 inválida").arg(DoisDigitos(dia), DoisDigitos(mes)).arg(ano));
    return CodificarData(dia, mes, ano);
}

QString NomeDia(int dia)
{
    return QStringLiteral("valor do dia ") + DoisDigitos(dia);
}

// A day's field; the name the message gives is made only when the field fails.
double LerRealDia(QStringView campo, int dia)
{
    double valor = 0;
    return TentarRealCampo(campo, valor) ? valor : LerRealCampo(campo, NomeDia(dia));
}

int LerInteiroDia(QStringView campo, int dia)
{
    int valor = 0;
    return TentarInteiroCampo(campo, valor, true) ? valor : LerInteiroCampo(campo, NomeDia(dia), true);
}

// Record 03: empty or "777.7" no value; "999.9" accumulated into a later reading.
TLeitura LeituraChuvas2(const QString &campo, const QString &nome)
{
    const QString t = campo.trimmed();
    if (t.isEmpty() || t == QLatin1String("777.7"))
        return {};
    if (t == QLatin1String("999.9"))
        return {NULO_REAL, STATUS_ACUMULADO};
    return {LerRealCampo(t, nome), STATUS_REAL};
}

// Record 04: empty is no value; any other value is real.
TLeitura LeituraChuvas24(const QString &campo, const QString &nome)
{
    const QString t = campo.trimmed();
    if (t.isEmpty())
        return {};
    return {LerRealCampo(t, nome), STATUS_REAL};
}

// Records 06 and 07: empty, "7777" or "9999" no value; "8888" dry gauge.
TLeitura LeituraCotas(const QString &campo, const QString &nome)
{
    const QString t = campo.trimmed();
    if (t.isEmpty() || t == QLatin1String("7777") || t == QLatin1String("9999"))
        return {};
    if (t == QLatin1String("8888"))
        return {NULO_REAL, STATUS_REGUA_SECA};
    return {LerRealCampo(t, nome), STATUS_REAL};
}

// The day, hour and reading of an hourly line (records 04 and 07), the
// reading by the table's own rule.
struct TLinhaHoraria {
    double Data;
    int Hora;
    TLeitura Leitura;
};

TLinhaHoraria LerLinhaHoraria(const QString &linha, TLeitura (*leitura)(const QString &, const QString &))
{
    int dia, mes, ano;
    LerDiaMesAno(linha, dia, mes, ano);
    const double data = DiaExistente(dia, mes, ano);
    const int hora = LerHoraColuna(TrechoColunas(linha, 19, 20));
    return {data, hora, leitura(Colunas(linha, 25, 28), QStringLiteral("valor da hora ") + DoisDigitos(hora))};
}

// The row of a station's imported raw series dated `data` (and read at `hora`
// when it is not null) with the lowest identifier, loaded through the kind's
// storage; none when there is no such row. Every value is bound.
std::unique_ptr<TBRegistro> BuscarLinha(TDBanco &banco, TDRegistro &armazenador, int codigo, double data,
                                        double hora = NULO_DATA)
{
    QString sql = QStringLiteral("SELECT RegistroID FROM ") + armazenador.TabelaPrincipal()
        + QStringLiteral(" WHERE EstacaoCodigo = ? AND NivelConsistencia = ? AND Importado = ? AND Temporario = ?"
                         " AND Removido = ? AND Data = ?");
    QVariantList parametros{codigo, NIVEL_BRUTO, AREA_IMPORTADO, 0, REMOVIDO_NAO,
                            ValorParametro(banco, TTipoCampo::Data, data)};
    if (!EhNulo(hora)) {
        sql += QStringLiteral(" AND MediaDiaria = ? AND Hora = ?");
        parametros << 0 << ValorParametro(banco, TTipoCampo::Hora, hora);
    }
    sql += QStringLiteral(" ORDER BY RegistroID");
    TDConsulta consulta(banco);
    consulta.Abrir(sql, parametros);
    if (consulta.FimDeDados())
        return nullptr;
    return armazenador.Carregar(consulta.LerFloat(QStringLiteral("RegistroID")));
}

// The record types the reader hands to a handler ("01" to "27"), by number
// (NumeroTipoLinha).
bool TipoDespachado(int tipo)
{
    return tipo >= 1 && tipo <= 27;
}


// A two-reading stage row of record 06 without readings yet.
TBCotas NovaCotaDupla(int codigo, double registroID, double data, double hora)
{
    TBCotas r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = registroID;
    r.Data = data;
    r.Hora = hora;
    r.MediaDiaria = 0;
    r.TipoMedicaoCotas = 1;
    for (int d = 1; d <= DIAS_MES; ++d)
        r.SetCotaStatus(d, NULO_INT);
    r.MaximaStatus = NULO_INT;
    r.MinimaStatus = NULO_INT;
    r.MediaStatus = NULO_INT;
    r.MediaAnualStatus = NULO_INT;
    return r;
}

// The tables whose rows the converter keeps in memory (part of the key).
constexpr int MEMORIA_CHUVAS2 = 1;
constexpr int MEMORIA_CHUVAS24 = 2;
constexpr int MEMORIA_COTAS_DUPLAS = 3;
constexpr int MEMORIA_COTAS24 = 4;

// 1 when any series table of the intermediate database holds a row (of any
// content), else 0.
const QString SERIES_OCUPADAS = QStringLiteral(
    "SELECT (EXISTS (SELECT RegistroID FROM Chuvas) OR EXISTS (SELECT RegistroID FROM Chuvas2)"
    " OR EXISTS (SELECT RegistroID FROM Chuvas24) OR EXISTS (SELECT RegistroID FROM Cotas)"
    " OR EXISTS (SELECT RegistroID FROM Cotas24) OR EXISTS (SELECT RegistroID FROM Vazoes)) AS Ocupadas LIMIT ?");

// Record types 02 to 07 (by number, NumeroTipoLinha): their lines are read
// whole before anything is written.
bool TipoSerie(int tipo)
{
    return tipo >= 2 && tipo <= 7;
}

// Station records (01, 13): they write into the current database alone, each
// write whole or not at all, so the intermediate database needs no savepoint
// for their lines.
bool TipoEstacaoAtual(int tipo)
{
    return tipo == 1 || tipo == 13;
}

// Records whose line writes one statement at most, after every field of it
// read (08 sediment, 09 grain size, 11 discharge summary): a line that fails
// leaves nothing without a savepoint, as one statement is whole or nothing.
bool TipoDeUmComando(int tipo)
{
    return tipo == 8 || tipo == 9 || tipo == 11;
}

// The series lines (records 02 to 07, up to the record 99) of a file: the
// tables they write, in the order of their first line, the lines of each (at
// least as many as the rows they make), and a bound on the record numbers
// their rows take (a line takes one at most, a two-reading line 06 two).
struct TSeriesArquivo {
    QStringList Tabelas;
    QList<qsizetype> Linhas;  // per table, as Tabelas
    qsizetype Total = 0;
    int LimiteNumeros = 0;

    // The tables when the file has at least `minimo` series lines; none otherwise.
    QStringList TabelasSeAoMenos(int minimo) const { return Total >= qMax(1, minimo) ? Tabelas : QStringList(); }
};

TSeriesArquivo SeriesDoArquivo(const TLinhasTexto &linhas)
{
    // The five tables, and the one of each type (05 and 06 both write Cotas).
    static const char *const TABELAS[] = {"Chuvas", "Chuvas2", "Chuvas24", "Cotas", "Cotas24"};
    static constexpr int TABELA_DO_TIPO[] = {0, 1, 2, 3, 3, 4};
    qsizetype porTabela[5] = {};
    int ordem[5] = {};
    int vistas = 0;
    qsizetype duplas = 0;
    TSeriesArquivo s;
    for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
        const int tipo = linhas.TipoNumerico(i);
        if (tipo == 99)
            break;
        if (!TipoSerie(tipo))
            continue;
        const int t = TABELA_DO_TIPO[tipo - 2];
        if (porTabela[t]++ == 0)
            ordem[vistas++] = t;
        ++s.Total;
        if (tipo == 6)
            ++duplas;
        s.LimiteNumeros = int(i + 1 + duplas);
    }
    for (int k = 0; k < vistas; ++k) {
        s.Tabelas << QLatin1String(TABELAS[ordem[k]]);
        s.Linhas << porTabela[ordem[k]];
    }
    return s;
}

// What the closing statements do to a month row, done before it is written:
// the days its month does not have hold neither value nor status.
template <class FLimpar>
void ParaDiasInexistentes(double data, FLimpar limpar)
{
    int d, m, a;
    DecodificarData(data, d, m, a);
    for (int dia = DiasNoMes(m, a) + 1; dia <= DIAS_MES; ++dia)
        limpar(dia);
}

void LimparDiasInexistentes(TBCotas &r)
{
    ParaDiasInexistentes(r.Data, [&](int dia) {
        r.SetCota(dia, NULO_REAL);
        r.SetCotaStatus(dia, NULO_INT);
    });
}

void LimparDiasInexistentes(TBChuvas &r)
{
    ParaDiasInexistentes(r.Data, [&](int dia) {
        r.SetChuva(dia, NULO_REAL);
        r.SetChuvaStatus(dia, NULO_INT);
    });
}

void LimparDiasInexistentes(TBChuvas2 &r)
{
    ParaDiasInexistentes(r.Data, [&](int dia) {
        for (int k = 1; k <= 2; ++k) {
            r.SetChuva(k, dia, NULO_REAL);
            r.SetChuvaStatus(k, dia, NULO_INT);
        }
    });
}

// A savepoint around the rows one line inserts when it writes more than one
// statement: undone unless Liberar is called. None while the rows go to the
// writing thread: a write of it that fails sends the whole file the other way.
class TPontoNovas {
public:
    TPontoNovas(TDConsulta &consulta, bool paralelo) : m_consulta(consulta), m_ativo(!paralelo)
    {
        if (m_ativo)
            m_consulta.Executar(QStringLiteral("SAVEPOINT novas"));
    }
    ~TPontoNovas()
    {
        if (!m_ativo)
            return;
        try {
            m_consulta.Executar(QStringLiteral("ROLLBACK TO SAVEPOINT novas"));
            m_consulta.Executar(QStringLiteral("RELEASE SAVEPOINT novas"));
        } catch (...) {
        }
    }
    TPontoNovas(const TPontoNovas &) = delete;
    TPontoNovas &operator=(const TPontoNovas &) = delete;
    void Liberar()
    {
        if (!m_ativo)
            return;
        m_consulta.Executar(QStringLiteral("RELEASE SAVEPOINT novas"));
        m_ativo = false;
    }

private:
    TDConsulta &m_consulta;
    bool m_ativo;
};

} // namespace

// ---- State of one run ---------------------------------------------------------------

struct TImportarArquivoTexto::TExecucao {
    explicit TExecucao(TDBanco &banco) : Banco(banco) {}
    TDBanco &Banco;
    std::unique_ptr<TDConsulta> Consulta;
    // The run: its file and lines, whether the intermediate database is
    // connected here, and the grain-size lines the caller held before it.
    const QString *Arquivo = nullptr;
    const TLinhasTexto *Linhas = nullptr;
    bool Conectar = false;
    qsizetype ErrosAntes = 0;
    // Where the series rows go: the intermediate database, or the current one
    // (SeriesDiretas) under a mark of its transaction, their identifiers
    // Base + the line's number, from a block of Reservados reserved before
    // the pass (what the highest number used, MaiorNumero, leaves of it goes
    // back at the end).
    TDBanco *Direto = nullptr;
    std::unique_ptr<TDConsulta> ConsultaDireta;
    // Its list indexes of the tables that take many rows, put off until the
    // end of the pass (a rollback to the mark brings them back).
    TDIndicesAdiados ListasDiretas;
    bool Marcado = false;
    double Base = 0;
    int Reservados = 0;
    int MaiorNumero = 0;
    TNovosRegistros Diretas;
    TDConsulta &Series() { return ConsultaDireta ? *ConsultaDireta : *Consulta; }
    TDBanco &BancoSeries() { return Direto ? *Direto : Banco; }
    // The identifier of the row a line numbered `numero` makes.
    double Id(int numero)
    {
        if (!Direto)
            return numero;
        if (numero > Reservados)
            throw EDFalhaCriacaoIdentificador();
        MaiorNumero = qMax(MaiorNumero, numero);
        return Base + numero;
    }
    // A row this run made, told to the import loop when it went straight in.
    void Nova(TTipoRegistro tipo, double id)
    {
        if (Direto)
            Diretas.Acrescentar(tipo, id);
    }
    // Undoes what went straight into the current database (its transaction goes on).
    void DesfazerDiretas()
    {
        if (!Marcado)
            return;
        Marcado = false;
        try {
            Direto->VoltarAoPontoSalvamento();
        } catch (...) {
        }
    }
    std::unique_ptr<TDChuvas> Chuvas;
    std::unique_ptr<TDChuvas2> Chuvas2;
    std::unique_ptr<TDChuvas24> Chuvas24;
    std::unique_ptr<TDCotas> Cotas;
    std::unique_ptr<TDCotas24> Cotas24;
    // Carries of record 03 (the status of the last reading of each slot) and
    // the station they belong to.
    int Carga07 = NULO_INT;
    int Carga17 = NULO_INT;
    int EstacaoCarga = NULO_INT;
    // Where the station finder reports, and the grain-size lines that fit no
    // column or no sample.
    TAcompanhamento *Relator = nullptr;
    QStringList *ErrosGranulometria = nullptr;

    // The rows of the series tables kept in memory: on when the intermediate
    // database held no series row when the run began (a fresh one always), so
    // that a row of this run is found by its key instead of by a SELECT and
    // the closing statements have nothing left to clear. Off, every line looks
    // its row up in the database and the closing statements run.
    bool Memoria = false;
    // The two-reading and hourly rows of this run by station, date and slot:
    // each is inserted by its first line, the later lines of its month (day)
    // change it in memory only, and Descarregar writes the changed ones once
    // at the end.
    struct TLinhaMemoria {
        std::unique_ptr<TBRegistro> Registro;
        TDRegistro *Armazenador = nullptr;
        bool Alterada = false;
    };
    std::unordered_map<quint64, TLinhaMemoria> LinhasMemoria;
    // The keys of the rows written out of memory when it held too many, with
    // their identifiers: a later line of one of them reads it again.
    std::unordered_map<quint64, double> Descarregadas;
    // The non-unique indexes of the series tables, dropped while the rows of
    // a run in memory go in (nothing looks a row up in the database then) and
    // created again at the end, or as soon as a row must be looked up.
    TDIndicesAdiados Indices;
    // The same indexes as the pass began: they are dropped before its
    // transaction, so a pass that does not commit makes them again itself.
    TDIndicesAdiados IndicesAntes;
    bool Confirmada = false;
    // The thread that writes the series rows of the lines (Opcoes.Paralelo.Gravacao),
    // while it is on.
    std::unique_ptr<TDGravadorParalelo> Paralelo;
    long long GravadasEmParalelo = 0;
    // Ends the thread once its writes are done; false when one of them failed.
    bool PararParalelo()
    {
        if (!Paralelo)
            return true;
        const bool ok = Paralelo->Esperar();
        if (ok)
            GravadasEmParalelo += Paralelo->Enfileiradas();
        Paralelo.reset();
        return ok;
    }

    static quint64 Chave(int tabela, int codigo, double data, int slot)
    {
        // Day numbers of the years 1-9999 lie within +-3,000,000.
        const quint64 dia = quint64(qint64(data) + 4000000) & 0x7FFFFF;
        return (quint64(quint32(codigo)) << 32) | (dia << 9) | (quint64(slot & 0x3F) << 3) | quint64(tabela & 7);
    }
    // The row of the key in memory, or read again from the database when it
    // was written out of memory; none when this run has not made it.
    TBRegistro *Achar(quint64 chave, TDRegistro &armazenador)
    {
        const auto it = LinhasMemoria.find(chave);
        if (it != LinhasMemoria.end())
            return it->second.Registro.get();
        const auto descarregada = Descarregadas.find(chave);
        if (descarregada == Descarregadas.end())
            return nullptr;
        Indices.Recriar(*Consulta);
        std::unique_ptr<TBRegistro> lida = armazenador.Carregar(descarregada->second);
        if (!lida)
            return nullptr;
        TLinhaMemoria &linha = LinhasMemoria[chave];
        linha = {std::move(lida), &armazenador, false};
        return linha.Registro.get();
    }

    // The row of the key of a day: from memory (Achar) while this run keeps
    // its rows there, else read from the database into `lida`.
    TBRegistro *Localizar(quint64 chave, TDRegistro &armazenador, int codigo, double data,
                          std::unique_ptr<TBRegistro> &lida)
    {
        if (Memoria)
            return Achar(chave, armazenador);
        lida = BuscarLinha(Banco, armazenador, codigo, data);
        return lida.get();
    }

    // A line's reading goes into the row of its key (one day, or one month of
    // two-reading rows). The row this run made or the database holds takes it,
    // written now or, while the run keeps its rows in memory, once at the end.
    // Else a new row (numbered `numeroRegistro`, made ready by `nova`) takes it
    // and is inserted; in memory a month's row goes in with the days its month
    // lacks cleared, and its two statements go in both or neither. True when
    // the row was made.
    template <class TReg, class FNova, class FLeitura>
    bool GravarLeitura(TTipoRegistro tipo, quint64 chave, TDRegistro &armazenador, int codigo, double data,
                       int numeroRegistro, FNova nova, FLeitura ler)
    {
        std::unique_ptr<TBRegistro> lida;
        if (TBRegistro *achado = Localizar(chave, armazenador, codigo, data, lida)) {
            auto &r = static_cast<TReg &>(*achado);
            ler(r);
            if (Memoria)
                LinhasMemoria[chave].Alterada = true;
            else
                armazenador.GravarRegistro(*Consulta, r, false);
            return false;
        }
        auto novo = std::make_unique<TReg>();
        PrepararImportado(*novo, codigo, NIVEL_BRUTO);
        novo->RegistroID = Id(numeroRegistro);
        novo->Data = data;
        nova(*novo);
        ler(*novo);
        if (!Memoria) {
            armazenador.GravarRegistro(*Consulta, *novo, true);
            return true;
        }
        constexpr bool LINHA_DE_UM_MES = requires(TReg &r) { LimparDiasInexistentes(r); };
        if constexpr (LINHA_DE_UM_MES) {
            LimparDiasInexistentes(*novo);
            TPontoNovas ponto(Series(), Paralelo != nullptr);
            armazenador.GravarRegistro(Series(), *novo, true);
            ponto.Liberar();
        } else {
            armazenador.GravarRegistro(Series(), *novo, true);
        }
        Nova(tipo, novo->RegistroID);
        LinhasMemoria[chave] = {std::move(novo), &armazenador, false};
        return true;
    }

    ~TExecucao()
    {
        // The writing thread before the statements it writes with.
        Paralelo.reset();
        DesfazerDiretas();
        if (!Confirmada && IndicesAntes.Adiados() && !Banco.EmTransacao()) {
            try {
                IndicesAntes.Recriar(*Consulta);
            } catch (...) {
            }
        }
        // Statements before their connection.
        Chuvas.reset();
        Chuvas2.reset();
        Chuvas24.reset();
        Cotas.reset();
        Cotas24.reset();
        ConsultaDireta.reset();
        Consulta.reset();
    }
};

TImportarArquivoTexto::TImportarArquivoTexto() = default;
TImportarArquivoTexto::~TImportarArquivoTexto() = default;

int TImportarArquivoTexto::NumeroDiasMes(int mes, int ano)
{
    if (mes < 1 || mes > 12)
        throw ERangeError(QStringLiteral("mês %1 fora do intervalo de 1 a 12").arg(mes));
    return DiasNoMes(mes, ano);
}

void TImportarArquivoTexto::AvisarLinhaIgnorada(TAcompanhamento &relator, int linha, const std::exception &e)
{
    const auto *t = dynamic_cast<const TExcecao *>(&e);
    AvisarLinhaIgnorada(relator, linha, t ? t->Mensagem() : QString::fromLocal8Bit(e.what()));
}

void TImportarArquivoTexto::AvisarLinhaIgnorada(TAcompanhamento &relator, int linha, const QString &causa)
{
    const QString motivo = SemPontoFinal(causa);
    // Made in one buffer (a line of the file that does not read is common).
    const QLatin1StringView inicio("linha "), meio(" ignorada: ");
    char numero[12];
    const int digitos = std::snprintf(numero, sizeof numero, "%d", linha);
    QString texto;
    texto.reserve(inicio.size() + digitos + meio.size() + motivo.size() + 1);
    texto.append(inicio).append(QLatin1StringView(numero, digitos)).append(meio).append(motivo).append(QLatin1Char('.'));
    relator.EscreverAviso(texto);
}

void TImportarArquivoTexto::LimparListas()
{
    DatasChuvas2.clear();
    EstacoesChuvas2.clear();
    DatasCotasDuplas.clear();
    EstacoesCotasDuplas.clear();
    HorasGranulometria.clear();
    DatasGranulometria.clear();
    EstacoesGranulometria.clear();
    m_estacoesRetidas.clear();
}

bool TImportarArquivoTexto::ImportarArquivoTexto(const QString &arquivo, const QString &intermediario,
                                                 const TOrigensImportacao &origens, QStringList &errosGranulometria,
                                                 TAcompanhamento &relator)
{
    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = intermediario;
    return Converter(arquivo, banco, true, origens, errosGranulometria, relator);
}

bool TImportarArquivoTexto::ImportarArquivoTexto(const QString &arquivo, TDBanco &intermediario,
                                                 const TOrigensImportacao &origens, QStringList &errosGranulometria,
                                                 TAcompanhamento &relator)
{
    return Converter(arquivo, intermediario, false, origens, errosGranulometria, relator);
}

// ---- The file ---------------------------------------------------------------------------

bool TImportarArquivoTexto::LerArquivo(const QString &arquivo, TAcompanhamento &relator)
{
    m_linhas.reset();
    m_arquivoLido.clear();
    try {
        m_linhas = std::make_unique<TLinhasTexto>(LerLinhasArquivo(arquivo));
    } catch (const TExcecao &e) {
        relator.EscreverErro(SemPontoFinal(e.Mensagem()) + QLatin1Char('.'));
        return false;
    }
    m_arquivoLido = arquivo;
    return true;
}

bool TImportarArquivoTexto::SeriesBastantes() const
{
    return m_linhas && !SeriesDoArquivo(*m_linhas).TabelasSeAoMenos(Opcoes.LinhasSeriesAdiamento).isEmpty();
}

// ---- One run: its passes over the lines -----------------------------------------------------

void TImportarArquivoTexto::Recomecar(QStringList &errosGranulometria, qsizetype errosAntes, int registroPaiAntes)
{
    LimparListas();
    errosGranulometria.erase(errosGranulometria.begin() + errosAntes, errosGranulometria.end());
    CurvaPendente.clear();
    PrimeiraLinhaTabela.clear();
    RegistroPai = registroPaiAntes;
    RegistroPaiPerfil = 0;
    RegistroPaiCurva = 0;
    m_linhasProcessadas = 0;
    m_gravadasEmParalelo = 0;
    GravadasDiretas = TNovosRegistros();
    EstacoesCriadas.clear();
}

bool TImportarArquivoTexto::Converter(const QString &arquivo, TDBanco &intermediario, bool conectar,
                                      const TOrigensImportacao &origens, QStringList &errosGranulometria,
                                      TAcompanhamento &relator)
{
    OrigemCotas = origens.Cotas;
    OrigemVazoes = origens.Vazoes;
    OrigemChuvas = origens.Chuvas;
    // The grain-size lines this run puts aside follow those the caller holds;
    // the converter as a run begins (and as a pass done over begins again).
    const qsizetype errosAntes = errosGranulometria.size();
    const int registroPaiAntes = RegistroPai;
    Recomecar(errosGranulometria, errosAntes, registroPaiAntes);
    m_linhasArquivo = 0;

    // The file's bytes, read once (by LerArquivo, when the caller read it
    // first); each line is decoded when the pass reaches it.
    if ((!m_linhas || m_arquivoLido != arquivo) && !LerArquivo(arquivo, relator))
        return false;
    const std::unique_ptr<TLinhasTexto> linhas = std::move(m_linhas);
    m_arquivoLido.clear();
    m_linhasArquivo = int(linhas->Tamanho());
    relator.DefinirProgresso(0, m_linhasArquivo);

    // One pass over the lines: with the writing thread when it may have one
    // (its memo lines held back until the pass is done), and once more
    // without it should a write of the thread fail.
    for (bool paralelo = Opcoes.Paralelo.Gravacao;; paralelo = false) {
        if (paralelo)
            relator.ReterLinhas();
        TExecucao ex(intermediario);
        ex.Arquivo = &arquivo;
        ex.Linhas = linhas.get();
        ex.Conectar = conectar;
        ex.ErrosAntes = errosAntes;
        ex.Relator = &relator;
        ex.ErrosGranulometria = &errosGranulometria;
        const TTentativa r = Passar(ex, paralelo);
        if (r != TTentativa::Refazer) {
            relator.EntregarLinhas();
            return r == TTentativa::Convertido;
        }
        relator.DescartarLinhas();
        Recomecar(errosGranulometria, errosAntes, registroPaiAntes);
    }
}

TDRegistro &TImportarArquivoTexto::Medicao(TDBanco &banco, TTipoRegistro tipo)
{
    std::unique_ptr<TDRegistro> &armazenador = m_medicoes[tipo];
    if (!armazenador)
        armazenador = banco.CriarArmazenador(tipo);
    if (!armazenador)
        throw TExcecao(QStringLiteral("tipo de registro %1 sem armazenamento").arg(tipo));
    return *armazenador;
}

TImportarArquivoTexto::TTentativa TImportarArquivoTexto::Passar(TExecucao &ex, bool paralelo)
{
    // The measurement kinds' statements go before the pass's connection.
    const auto soltarMedicoes = qScopeGuard([this] { m_medicoes.clear(); });
    try {
        PrepararPassagem(ex, paralelo);
    } catch (const std::exception &e) {
        Cancelar(ex);
        AvisarFalhaGravacao(ex, e);
        return TTentativa::Falhou;
    }
    try {
        // Today's date for the rows' stamps, read from the clock once.
        const THojeGravacao hoje;
        const TTentativa r = LerLinhas(ex);
        if (r != TTentativa::Convertido)
            return r;
        if (!ConcluirPassagem(ex))
            return RefazerPassagem(ex);
    } catch (const std::exception &e) {
        ex.Paralelo.reset();
        Cancelar(ex);
        AvisarFalhaGravacao(ex, e);
        DescartarListas(ex);
        return TTentativa::Falhou;
    }
    m_gravadasEmParalelo = ex.GravadasEmParalelo;
    GravadasDiretas = std::move(ex.Diretas);
    return TTentativa::Convertido;
}

void TImportarArquivoTexto::Cancelar(TExecucao &ex)
{
    try {
        if (ex.Banco.EmTransacao())
            ex.Banco.CancelarTransacao();
    } catch (...) {
    }
    ex.DesfazerDiretas();
}

TImportarArquivoTexto::TTentativa TImportarArquivoTexto::RefazerPassagem(TExecucao &ex)
{
    // The pass thrown away: nothing of it stays in the file.
    ex.PararParalelo();
    Cancelar(ex);
    return TTentativa::Refazer;
}

void TImportarArquivoTexto::DescartarListas(TExecucao &ex)
{
    LimparListas();
    ex.ErrosGranulometria->erase(ex.ErrosGranulometria->begin() + ex.ErrosAntes, ex.ErrosGranulometria->end());
}

void TImportarArquivoTexto::AvisarFalhaGravacao(TExecucao &ex, const std::exception &e)
{
    const auto *t = dynamic_cast<const TExcecao *>(&e);
    ex.Relator->EscreverErro(QStringLiteral("não foi possível gravar o banco de dados intermediário ")
                             + ex.Banco.FonteDados + QStringLiteral(": ")
                             + SemPontoFinal(t ? t->Mensagem() : QString::fromLocal8Bit(e.what()))
                             + QLatin1Char('.'));
}

// ---- Before the lines ------------------------------------------------------------------------

void TImportarArquivoTexto::PrepararPassagem(TExecucao &ex, bool paralelo)
{
    if (ex.Conectar && !ex.Banco.Conectado()) {
        // Its statements run the way the current database's do.
        ex.Banco.DefinirExecucaoNativa(Banco()->ExecucaoNativa());
        ex.Banco.Conectar();
        // A scratch file made afresh for every run, written by this
        // connection alone: the import that reads it opens it again with its
        // own settings.
        ex.Banco.Driver()->ArquivoDeTrabalho(Opcoes);
    }
    ex.Consulta = std::make_unique<TDConsulta>(ex.Banco);
    // The series rows straight into the current database: the caller chose
    // that destination for the run and holds its transaction.
    const TSeriesArquivo series = SeriesDoArquivo(*ex.Linhas);
    if (SeriesDiretas && ReterEstacoes && SeriesDiretas->EmTransacao() && series.Total > 0) {
        ex.Direto = SeriesDiretas;
        ex.ConsultaDireta = std::make_unique<TDConsulta>(*ex.Direto);
    }
    TDBanco &bancoSeries = ex.BancoSeries();
    ex.Chuvas = std::make_unique<TDChuvas>(bancoSeries);
    ex.Chuvas2 = std::make_unique<TDChuvas2>(bancoSeries);
    ex.Chuvas24 = std::make_unique<TDChuvas24>(bancoSeries);
    ex.Cotas = std::make_unique<TDCotas>(bancoSeries);
    ex.Cotas24 = std::make_unique<TDCotas24>(bancoSeries);
    // The series rows in memory when no series table holds a row yet
    // (always when they go straight into the current database).
    // One statement asks all six tables (the connection keeps it prepared).
    ex.Memoria = true;
    if (!ex.Direto) {
        ex.Consulta->Abrir(SERIES_OCUPADAS, {1});
        ex.Memoria = ex.Consulta->LerInteiro(QStringLiteral("Ocupadas")) == 0;
        ex.Consulta->Fechar();
    }
    // The rows of a fresh file are written once and not read back by the
    // pass: a small page cache hands full pages to the file as the pass goes
    // (on the writing thread, when there is one), so the commit is left with
    // little to write; the series indexes are made once, at the end (those
    // of the tables the file writes: a file of other records, or of few
    // series lines, leaves them, and has no writing thread). They are dropped
    // in a transaction of their own: within the file's, every line rolled
    // back to its savepoint would make the connection read the whole schema
    // again. Rows that go straight into the current database leave the
    // intermediate database's indexes as they are, and the current
    // database's are kept.
    const QStringList tabelas = ex.Direto ? series.Tabelas
        : ex.Memoria                      ? series.TabelasSeAoMenos(Opcoes.LinhasSeriesAdiamento)
                                          : QStringList();
    if (ex.Memoria)
        ex.Banco.Driver()->ArquivoDeTrabalhoNovo(Opcoes);
    if (!tabelas.isEmpty() && !ex.Direto) {
        ex.Banco.IniciarTransacao();
        ex.Indices.Adiar(*ex.Consulta, tabelas);
        ex.Banco.ConfirmarTransacao();
        ex.IndicesAntes = ex.Indices;
    }
    ex.Banco.IniciarTransacao();
    if (ex.Direto)
        PrepararDestinoDireto(ex, series.Tabelas, series.Linhas, series.LimiteNumeros);
    if (paralelo && !tabelas.isEmpty())
        ex.Paralelo = bancoSeries.Driver()->IniciarGravacaoParalela();
}

void TImportarArquivoTexto::PrepararDestinoDireto(TExecucao &ex, const QStringList &tabelas,
                                                  const QList<qsizetype> &linhas, int limiteNumeros)
{
    ex.Direto->MarcarPontoSalvamento();
    ex.Marcado = true;
    // The list indexes of a table that takes many rows, as the import loop
    // puts them off.
    for (qsizetype k = 0; k < tabelas.size(); ++k)
        AdiarListasDaImportacao(*ex.Direto, tabelas.at(k), linhas.at(k), Opcoes, ex.ListasDiretas);
    // The identifiers the rows may take, reserved by the storage under the
    // mark (a rollback to it gives them back).
    ex.Reservados = qMax(1, limiteNumeros);
    ex.Base = ex.Cotas->ReservarIdentificadores(ex.Series(), QStringLiteral("RegistroID"), ex.Reservados) - 1;
}

// ---- The lines ---------------------------------------------------------------------------------

// A line of the file as the pass meets it: its index, text, record type,
// encoding, climate parameter (null for other records), the lines of a daily
// climate block, and whether it is a cut last line.
struct TImportarArquivoTexto::TLinhaLida {
    int Indice = 0;
    QString Texto;
    int Tipo = -1;
    TCodificacaoLinha Codificacao = TCodificacaoLinha::Utf8;
    int ParametroClima = NULO_INT;
    QStringList BlocoClima;
    bool Cortada = false;
};

// What a line may change of the run's lists and parents, kept before it to
// undo its part when it fails.
struct TImportarArquivoTexto::TAntesLinha {
    qsizetype Chuvas2 = 0, CotasDuplas = 0, Granulometria = 0, Erros = 0;
    int Numero = 0, Pai = 0, PaiPerfil = 0, PaiCurva = 0;
    QString Curva, PrimeiraTabela;
};

TImportarArquivoTexto::TTentativa TImportarArquivoTexto::LerLinhas(TExecucao &ex)
{
    TAcompanhamento &rel = *ex.Relator;
    const TLinhasTexto &linhas = *ex.Linhas;
    int numeroRegistro = 1;
    int contador = 1;
    // Lines a handler took without a failure, and the record 99.
    int lidas = 0;
    bool fimArquivo = false;
    // A cut last line belongs to no record of several lines.
    const int ultimaInteira = m_linhasArquivo - (linhas.Cortada(m_linhasArquivo - 1) ? 2 : 1);
    for (int i = 0; i < m_linhasArquivo; ++i) {
        if (rel.PararPedido()) {
            // Stopped: nothing of this file stays, nor in the lists.
            ex.PararParalelo();
            ex.DesfazerDiretas();
            ex.Banco.CancelarTransacao();
            DescartarListas(ex);
            return TTentativa::Falhou;
        }
        TLinhaLida l;
        l.Indice = i;
        l.Texto = linhas.Linha(i, &l.Codificacao);
        // The record type by its number (-1: not two digits).
        l.Tipo = NumeroTipoLinha(TrechoColunas(l.Texto, 1, 2));
        if (l.Tipo == 99) {
            fimArquivo = true;
            ++lidas;
            break;
        }
        l.Cortada = linhas.Cortada(i);
        // The last line of the record: a climate month occupies seven lines
        // (only the first carries data), a daily climate block its lines
        // (decoded once).
        l.ParametroClima = ParametroClima(l.Tipo);
        int ultima = i;
        if (l.Tipo == 23) {
            l.BlocoClima << l.Texto;
            ultima = FimBlocoClimaDiario(linhas, i, l.BlocoClima);
        } else if (!EhNulo(l.ParametroClima)) {
            ultima = qMax(i, qMin(i + 6, ultimaInteira));
        }
        // Memory holds a bounded number of rows: past it, the changed ones
        // are written and every one is let go (found again when needed).
        const bool cheia = ex.Memoria && int(ex.LinhasMemoria.size()) >= Opcoes.LimiteLinhasMemoria;
        // The writing thread serves the series lines in memory only: before
        // any other line (or a full memory) its rows are written and it ends.
        if (ex.Paralelo && (cheia || (TipoDespachado(l.Tipo) && !TipoSerie(l.Tipo))) && !ex.PararParalelo())
            return RefazerPassagem(ex);
        if (cheia)
            Descarregar(ex, false);
        // Other types and empty lines: passed over.
        if (TipoDespachado(l.Tipo)) {
            const TResultadoLinha r = LerLinha(ex, l, numeroRegistro);
            if (r == TResultadoLinha::Refazer)
                return RefazerPassagem(ex);
            if (r == TResultadoLinha::Lida)
                ++lidas;
        }
        if (ex.Paralelo && ex.Paralelo->Falhou())
            return RefazerPassagem(ex);
        m_linhasProcessadas = contador;
        rel.DefinirProgresso(contador, m_linhasArquivo);
        ++numeroRegistro;
        ++contador;
        i = ultima;
    }
    // A file of which no line reads is no agency file (or is empty).
    if (lidas == 0) {
        ex.PararParalelo();
        ex.DesfazerDiretas();
        ex.Banco.CancelarTransacao();
        DescartarListas(ex);
        rel.EscreverErro(QStringLiteral("não foi possível ler o arquivo ") + *ex.Arquivo
                         + (m_linhasArquivo == 0 ? QStringLiteral(": o arquivo está vazio.")
                                                 : QStringLiteral(": nenhuma linha do arquivo é um registro que se "
                                                                  "possa ler.")));
        return TTentativa::Falhou;
    }
    if (!fimArquivo)
        rel.EscreverAviso(
            QStringLiteral("o arquivo termina sem o registro 99 de fim de arquivo e pode estar incompleto."));
    return TTentativa::Convertido;
}

TImportarArquivoTexto::TResultadoLinha TImportarArquivoTexto::LerLinha(TExecucao &ex, const TLinhaLida &l,
                                                                       int &numeroRegistro)
{
    TAcompanhamento &rel = *ex.Relator;
    const bool mista = l.Codificacao == TCodificacaoLinha::Mista && EhNulo(l.ParametroClima);
    if (l.Cortada) {
        AvisarLinhaIgnorada(rel, l.Indice + 1, MotivoLinhaCortada());
        return TResultadoLinha::Ignorada;
    }
    // Every handler reads the station code before anything else (a line of
    // mixed encodings fails before it): a line whose code does not read is
    // told as its failure is, with nothing to undo.
    if (int codigo = 0; !mista && !TentarInteiroCampo(TrechoColunas(l.Texto, 3, 10), codigo)) {
        AvisarLinhaIgnorada(rel, l.Indice + 1, MotivoCampoInvalido(NOME_CODIGO, TrechoColunas(l.Texto, 3, 10)));
        return TResultadoLinha::Ignorada;
    }
    // The line as a whole: a savepoint undoes what it wrote when it fails.
    // A series line in memory is read whole before it writes, and takes a
    // savepoint of its own where it writes two statements. A station line
    // needs none, nor a climate record (it writes its one row by one
    // statement, after every field read), nor a line of one statement.
    const TAntesLinha antes = GuardarAntesLinha(ex, numeroRegistro);
    const bool ponto = !(ex.Memoria && TipoSerie(l.Tipo)) && !TipoEstacaoAtual(l.Tipo) && EhNulo(l.ParametroClima)
        && !TipoDeUmComando(l.Tipo);
    if (ponto)
        ex.Consulta->Executar(QStringLiteral("SAVEPOINT linha"));
    const long long enfileiradas = ex.Paralelo ? ex.Paralelo->Enfileiradas() : 0;
    try {
        // The columns after a UTF-8 letter of a line read as Windows-1252 moved.
        if (mista)
            throw ECampoInvalido(
                QStringLiteral("a linha mistura as codificações UTF-8 e Windows-1252 e suas colunas não se leem"));
        if (l.Tipo == 23)
            GravarClimaDiario(ex.Banco, l.BlocoClima, l.Indice, LerCodigo(l.Texto), numeroRegistro,
                              l.ParametroClima, rel);
        else if (!EhNulo(l.ParametroClima))
            GravarClima(ex.Banco, l.Texto, LerCodigo(l.Texto), numeroRegistro, l.ParametroClima);
        else {
            m_linhaEmCurso = l.Indice + 1;
            Despachar(ex, l.Texto, l.Tipo, numeroRegistro);
        }
        if (ponto)
            ex.Consulta->Executar(QStringLiteral("RELEASE SAVEPOINT linha"));
        return TResultadoLinha::Lida;
    } catch (const std::exception &e) {
        // A line that failed after it gave rows to the thread: they cannot be
        // taken back one by one.
        if (ex.Paralelo && ex.Paralelo->Enfileiradas() != enfileiradas)
            return TResultadoLinha::Refazer;
        if (ponto) {
            ex.Consulta->Executar(QStringLiteral("ROLLBACK TO SAVEPOINT linha"));
            ex.Consulta->Executar(QStringLiteral("RELEASE SAVEPOINT linha"));
        }
        VoltarAntesLinha(ex, antes, numeroRegistro);
        AvisarLinhaIgnorada(rel, l.Indice + 1, e);
        return TResultadoLinha::Ignorada;
    }
}

TImportarArquivoTexto::TAntesLinha TImportarArquivoTexto::GuardarAntesLinha(const TExecucao &ex,
                                                                            int numeroRegistro) const
{
    TAntesLinha a;
    a.Chuvas2 = DatasChuvas2.size();
    a.CotasDuplas = DatasCotasDuplas.size();
    a.Granulometria = DatasGranulometria.size();
    a.Erros = ex.ErrosGranulometria->size();
    a.Numero = numeroRegistro;
    a.Pai = RegistroPai;
    a.PaiPerfil = RegistroPaiPerfil;
    a.PaiCurva = RegistroPaiCurva;
    a.Curva = CurvaPendente;
    a.PrimeiraTabela = PrimeiraLinhaTabela;
    return a;
}

void TImportarArquivoTexto::VoltarAntesLinha(TExecucao &ex, const TAntesLinha &a, int &numeroRegistro)
{
    DatasChuvas2.resize(a.Chuvas2);
    EstacoesChuvas2.resize(a.Chuvas2);
    DatasCotasDuplas.resize(a.CotasDuplas);
    EstacoesCotasDuplas.resize(a.CotasDuplas);
    HorasGranulometria.resize(a.Granulometria);
    DatasGranulometria.resize(a.Granulometria);
    EstacoesGranulometria.resize(a.Granulometria);
    ex.ErrosGranulometria->erase(ex.ErrosGranulometria->begin() + a.Erros, ex.ErrosGranulometria->end());
    numeroRegistro = a.Numero;
    RegistroPai = a.Pai;
    RegistroPaiPerfil = a.PaiPerfil;
    RegistroPaiCurva = a.PaiCurva;
    CurvaPendente = a.Curva;
    PrimeiraLinhaTabela = a.PrimeiraTabela;
}

// ---- After the lines ---------------------------------------------------------------------------

bool TImportarArquivoTexto::ConcluirPassagem(TExecucao &ex)
{
    // A curve whose table never gave its step is kept without one (its lines
    // ended the writing thread).
    if (!CurvaPendente.isEmpty()) {
        if (!ex.PararParalelo())
            return false;
        GravarCurvaPendente(ex.Banco);
    }
    // Rows kept in memory were written without the days their month lacks;
    // their changes go to the writing thread as well.
    if (ex.Memoria)
        Descarregar(ex, true);
    else
        ExecutarFechamento(ex);
    if (!ex.PararParalelo())
        return false;
    // The file ends with the indexes it began with.
    ex.Indices.Recriar(*ex.Consulta);
    if (ex.Direto) {
        ex.ListasDiretas.Recriar(ex.Series());
        // The identifiers reserved past the highest one a row took go back.
        DevolverIdentificadores(*ex.Direto, ex.Series(), QStringLiteral("RegistroID"),
                                ex.Reservados - ex.MaiorNumero);
    }
    ex.Banco.ConfirmarTransacao();
    if (ex.Direto) {
        ex.Marcado = false;
        ex.Direto->LiberarPontoSalvamento();
    }
    ex.Confirmada = true;
    return true;
}

void TImportarArquivoTexto::Despachar(TExecucao &ex, const QString &linha, int tipo, int &numeroRegistro)
{
    const int codigo = LerCodigo(linha);
    switch (tipo) {
    case 1:
        GravarEstacao(linha, codigo, numeroRegistro, *ex.Relator);
        break;
    case 2:
        GravarChuvas(ex, linha, codigo, numeroRegistro);
        break;
    case 3:
        GravarChuvas2(ex, linha, codigo, numeroRegistro);
        break;
    case 4:
        GravarChuvas24(ex, linha, codigo, numeroRegistro);
        break;
    case 5:
        GravarCotas(ex, linha, codigo, numeroRegistro);
        break;
    case 6:
        GravarCotasDuplas(ex, linha, codigo, numeroRegistro);
        break;
    case 7:
        GravarCotas24(ex, linha, codigo, numeroRegistro);
        break;
    case 8:
        GravarSedimentos(ex.Banco, linha, codigo, numeroRegistro);
        break;
    case 9:
        GravarGranulometria(ex.Banco, linha, codigo, numeroRegistro, *ex.ErrosGranulometria);
        break;
    case 10:
        GravarPerfilTransversal(ex.Banco, linha, codigo, numeroRegistro);
        break;
    case 11:
        GravarResumoDescarga(ex.Banco, linha, codigo, numeroRegistro);
        break;
    case 12:
        GravarCurvaDescarga(ex.Banco, linha, codigo, numeroRegistro);
        break;
    case 13:
        GravarHistoricoEstacao(linha, codigo, *ex.Relator);
        break;
    case 14:
        GravarQualAgua(ex.Banco, linha, codigo, numeroRegistro);
        break;
    default:
        break;
    }
}

// ---- Record 02: a month of daily rainfall ----------------------------------------------

void TImportarArquivoTexto::GravarChuvas(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    const int mes = LerMes(TrechoColunas(linha, 12, 13));
    const int ano = LerAno(TrechoColunas(linha, 14, 17));

    TBChuvas r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = ex.Id(numeroRegistro);
    r.Data = PrimeiroDoMes(mes, ano);
    r.TipoMedicaoChuvas = 1;
    for (int d = 1; d <= DIAS_MES; ++d) {
        const QStringView campo = TrechoColunas(linha, 5 * d + 13, 5 * d + 17);
        r.SetChuva(d, campo.trimmed().isEmpty() ? NULO_REAL : LerRealDia(campo, d));
        r.SetChuvaStatus(d, NULO_INT);
    }

    // ResumoChuvas: only a month with every one of its days.
    const int n = NumeroDiasMes(mes, ano);
    double maxima = NULO_REAL, total = 0;
    int diaMaxima = NULO_INT, diasDeChuva = 0, presentes = 0;
    for (int d = 1; d <= n; ++d) {
        const double v = r.GetChuva(d);
        if (EhNulo(v))
            continue;
        ++presentes;
        if (EhNulo(maxima) || v > maxima) {
            maxima = v;
            diaMaxima = d;
        }
        total += v;
        if (v > 0)
            ++diasDeChuva;
    }
    if (presentes == n) {
        r.Maxima = maxima;
        r.DiaMaxima = diaMaxima;
        r.Total = QuinzeDigitos(total);
        r.NumDiasDeChuva = diasDeChuva;
    }
    r.MaximaStatus = NULO_INT;
    r.TotalStatus = NULO_INT;
    r.NumDiasDeChuvaStatus = NULO_INT;
    r.TotalAnualStatus = NULO_INT;
    if (ex.Memoria)
        LimparDiasInexistentes(r);
    ex.Chuvas->GravarRegistro(ex.Series(), r, true);
    ex.Nova(tregChuvas, r.RegistroID);
}

// ---- Record 03: rainfall read at 07:00 and 17:00 -----------------------------------------

void TImportarArquivoTexto::GravarChuvas2(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    int dia, mes, ano;
    LerDiaMesAno(linha, dia, mes, ano);
    const double data = PrimeiroDoMes(mes, ano);
    const TLeitura l1 = LeituraChuvas2(Colunas(linha, 19, 23), QStringLiteral("leitura das 07:00"));
    const TLeitura l2 = LeituraChuvas2(Colunas(linha, 24, 28), QStringLiteral("leitura das 17:00"));

    // The carries belong to one station.
    int carga07 = ex.Carga07, carga17 = ex.Carga17;
    if (ex.EstacaoCarga != codigo)
        carga07 = carga17 = NULO_INT;
    const int status1 = (l1.Status != STATUS_ACUMULADO && carga07 == STATUS_ACUMULADO) ? STATUS_ACUMULADO : l1.Status;
    const int status2 = (l2.Status != STATUS_ACUMULADO && carga17 == STATUS_ACUMULADO) ? STATUS_ACUMULADO : l2.Status;

    const quint64 chave = TExecucao::Chave(MEMORIA_CHUVAS2, codigo, data, 0);
    const auto nova = [](TBChuvas2 &r) {
        r.Hora1 = CodificarHora(7, 0, 0);
        r.Hora2 = CodificarHora(17, 0, 0);
        r.TipoMedicaoChuvas = 1;
        for (int d = 1; d <= DIAS_MES; ++d) {
            r.SetChuvaStatus(1, d, NULO_INT);
            r.SetChuvaStatus(2, d, NULO_INT);
        }
        r.MaximaStatus = NULO_INT;
        r.TotalStatus = NULO_INT;
        r.NumDiasDeChuvaStatus = NULO_INT;
        r.TotalAnualStatus = NULO_INT;
    };
    const auto ler = [&](TBChuvas2 &r) {
        r.SetChuva(1, dia, l1.Valor);
        r.SetChuvaStatus(1, dia, status1);
        r.SetChuva(2, dia, l2.Valor);
        r.SetChuvaStatus(2, dia, status2);
    };
    if (ex.GravarLeitura<TBChuvas2>(tregChuvas2, chave, *ex.Chuvas2, codigo, data, numeroRegistro, nova, ler)) {
        DatasChuvas2 << data;
        EstacoesChuvas2 << codigo;
    }

    // Each slot carries the reading's own status, not the one the carry gave it.
    ex.EstacaoCarga = codigo;
    ex.Carga07 = l1.Status;
    ex.Carga17 = l2.Status;
}

// ---- Records 04 and 07: a new hourly day ---------------------------------------------------

void TImportarArquivoTexto::NovoDiaHorario(TBChuvas24 &r)
{
    r.TipoMedicaoChuvas = 3;
    for (int hora = 0; hora < 24; ++hora)
        r.SetChuvaStatus(hora, NULO_INT);
    r.MaximaStatus = NULO_INT;
    r.TotalStatus = NULO_INT;
}

void TImportarArquivoTexto::NovoDiaHorario(TBCotas24 &r)
{
    r.TipoMedicaoCotas = 3;
    for (int hora = 0; hora < 24; ++hora)
        r.SetCotaStatus(hora, NULO_INT);
    r.MaximaStatus = NULO_INT;
    r.MinimaStatus = NULO_INT;
    r.MediaStatus = NULO_INT;
}

// ---- Record 04: one hourly rainfall reading ------------------------------------------------

void TImportarArquivoTexto::GravarChuvas24(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    const TLinhaHoraria h = LerLinhaHoraria(linha, LeituraChuvas24);
    ex.GravarLeitura<TBChuvas24>(
        tregChuvas24, TExecucao::Chave(MEMORIA_CHUVAS24, codigo, h.Data, 0), *ex.Chuvas24, codigo, h.Data, numeroRegistro,
        [](TBChuvas24 &r) { NovoDiaHorario(r); },
        [&](TBChuvas24 &r) {
            r.SetChuva(h.Hora, h.Leitura.Valor);
            r.SetChuvaStatus(h.Hora, h.Leitura.Status);
        });
}

// ---- Record 05: a month of daily stage ---------------------------------------------------

void TImportarArquivoTexto::GravarCotas(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    const int mes = LerMes(TrechoColunas(linha, 12, 13));
    const int ano = LerAno(TrechoColunas(linha, 14, 17));

    TBCotas r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = ex.Id(numeroRegistro);
    r.Data = PrimeiroDoMes(mes, ano);
    r.Hora = NULO_DATA;
    r.MediaDiaria = 1;
    r.TipoMedicaoCotas = 1;
    for (int d = 1; d <= DIAS_MES; ++d) {
        const QStringView campo = TrechoColunas(linha, 4 * d + 14, 4 * d + 17);
        r.SetCota(d, campo.trimmed().isEmpty() ? NULO_REAL : double(LerInteiroDia(campo, d)));
        r.SetCotaStatus(d, NULO_INT);
    }

    // ResumoCotas: from the days present, however many are missing.
    const int n = NumeroDiasMes(mes, ano);
    double soma = 0;
    int contagem = 0;
    for (int d = 1; d <= n; ++d) {
        const double v = r.GetCota(d);
        if (EhNulo(v))
            continue;
        if (contagem == 0 || v > r.Maxima) {
            r.Maxima = v;
            r.DiaMaxima = d;
        }
        if (contagem == 0 || v < r.Minima) {
            r.Minima = v;
            r.DiaMinima = d;
        }
        soma += v;
        ++contagem;
    }
    if (contagem > 0)
        r.Media = QuinzeDigitos(soma / contagem);
    r.MaximaStatus = NULO_INT;
    r.MinimaStatus = NULO_INT;
    r.MediaStatus = NULO_INT;
    r.MediaAnual = NULO_REAL;
    r.MediaAnualStatus = NULO_INT;
    if (ex.Memoria)
        LimparDiasInexistentes(r);
    ex.Cotas->GravarRegistro(ex.Series(), r, true);
    ex.Nova(tregCotas, r.RegistroID);
}

// ---- Record 06: stage read at 07:00 and 17:00 ----------------------------------------------

void TImportarArquivoTexto::GravarCotasDuplas(TExecucao &ex, const QString &linha, int codigo, int &numeroRegistro)
{
    int dia, mes, ano;
    LerDiaMesAno(linha, dia, mes, ano);
    const double data = PrimeiroDoMes(mes, ano);
    const TLeitura leituras[2] = {LeituraCotas(Colunas(linha, 19, 22), QStringLiteral("leitura das 07:00")),
                                  LeituraCotas(Colunas(linha, 23, 26), QStringLiteral("leitura das 17:00"))};
    const int horas[2] = {7, 17};

    if (!ex.Memoria) {
        for (int k = 0; k < 2; ++k) {
            const double hora = CodificarHora(horas[k], 0, 0);
            if (std::unique_ptr<TBRegistro> achado = BuscarLinha(ex.Banco, *ex.Cotas, codigo, data, hora)) {
                auto &existente = static_cast<TBCotas &>(*achado);
                existente.SetCota(dia, leituras[k].Valor);
                existente.SetCotaStatus(dia, leituras[k].Status);
                ex.Cotas->GravarRegistro(*ex.Consulta, existente, false);
                continue;
            }
            if (k == 1)
                ++numeroRegistro;
            TBCotas r = NovaCotaDupla(codigo, numeroRegistro, data, hora);
            r.SetCota(dia, leituras[k].Valor);
            r.SetCotaStatus(dia, leituras[k].Status);
            ex.Cotas->GravarRegistro(*ex.Consulta, r, true);
            DatasCotasDuplas << data;
            EstacoesCotasDuplas << codigo;
        }
        return;
    }

    // In memory: the rows the line lacks are inserted first (both or neither),
    // then the rows it found take its readings.
    quint64 chaves[2];
    TBRegistro *achados[2];
    std::unique_ptr<TBCotas> novas[2];
    for (int k = 0; k < 2; ++k) {
        chaves[k] = TExecucao::Chave(MEMORIA_COTAS_DUPLAS, codigo, data, horas[k]);
        achados[k] = ex.Achar(chaves[k], *ex.Cotas);
        if (achados[k])
            continue;
        if (k == 1)
            ++numeroRegistro;
        novas[k] = std::make_unique<TBCotas>(
            NovaCotaDupla(codigo, ex.Id(numeroRegistro), data, CodificarHora(horas[k], 0, 0)));
        novas[k]->SetCota(dia, leituras[k].Valor);
        novas[k]->SetCotaStatus(dia, leituras[k].Status);
        LimparDiasInexistentes(*novas[k]);
    }
    if (novas[0] || novas[1]) {
        TPontoNovas ponto(ex.Series(), ex.Paralelo != nullptr);
        for (int k = 0; k < 2; ++k)
            if (novas[k])
                ex.Cotas->GravarRegistro(ex.Series(), *novas[k], true);
        ponto.Liberar();
    }
    for (int k = 0; k < 2; ++k) {
        if (novas[k]) {
            ex.Nova(tregCotas, novas[k]->RegistroID);
            ex.LinhasMemoria[chaves[k]] = {std::move(novas[k]), ex.Cotas.get(), false};
            DatasCotasDuplas << data;
            EstacoesCotasDuplas << codigo;
        } else {
            auto &existente = static_cast<TBCotas &>(*achados[k]);
            existente.SetCota(dia, leituras[k].Valor);
            existente.SetCotaStatus(dia, leituras[k].Status);
            ex.LinhasMemoria[chaves[k]].Alterada = true;
        }
    }
}

// ---- Record 07: one hourly stage reading ---------------------------------------------------

void TImportarArquivoTexto::GravarCotas24(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    const TLinhaHoraria h = LerLinhaHoraria(linha, LeituraCotas);
    ex.GravarLeitura<TBCotas24>(
        tregCotas24, TExecucao::Chave(MEMORIA_COTAS24, codigo, h.Data, 0), *ex.Cotas24, codigo, h.Data, numeroRegistro,
        [](TBCotas24 &r) { NovoDiaHorario(r); },
        [&](TBCotas24 &r) {
            r.SetCota(h.Hora, h.Leitura.Valor);
            r.SetCotaStatus(h.Hora, h.Leitura.Status);
        });
}

// ---- After the lines: the rows kept in memory ----------------------------------------------

void TImportarArquivoTexto::Descarregar(TExecucao &ex, bool fim)
{
    // The rows later lines changed, once each, in the order of their identifiers.
    std::vector<TExecucao::TLinhaMemoria *> alteradas;
    for (auto &[chave, linha] : ex.LinhasMemoria)
        if (linha.Alterada)
            alteradas.push_back(&linha);
    std::sort(alteradas.begin(), alteradas.end(),
              [](const auto *a, const auto *b) { return a->Registro->RegistroID < b->Registro->RegistroID; });
    for (TExecucao::TLinhaMemoria *linha : alteradas) {
        TBRegistro &r = *linha->Registro;
        if (auto *cotas = dynamic_cast<TBCotas *>(&r))
            LimparDiasInexistentes(*cotas);
        else if (auto *chuvas2 = dynamic_cast<TBChuvas2 *>(&r))
            LimparDiasInexistentes(*chuvas2);
        linha->Armazenador->GravarRegistro(ex.Series(), r, false);
    }
    if (!fim)
        for (const auto &[chave, linha] : ex.LinhasMemoria)
            ex.Descarregadas.emplace(chave, linha.Registro->RegistroID);
    ex.LinhasMemoria.clear();
}

// ---- After the lines: days the month does not have ---------------------------------------------

void TImportarArquivoTexto::ExecutarFechamento(TExecucao &ex)
{
    struct TTabelaMensal {
        const char *Tabela;
        const char *Prefixo;
        QStringList Sufixos;  // one per reading
    };
    const TTabelaMensal tabelas[] = {
        {"Chuvas", "Chuva", {QString()}},
        {"Chuvas2", "Chuva", {QStringLiteral("_1"), QStringLiteral("_2")}},
        {"Cotas", "Cota", {QString()}},
        {"Vazoes", "Vazao", {QString()}},
    };
    for (const TTabelaMensal &t : tabelas) {
        const QString tabela = QString::fromLatin1(t.Tabela);
        // The rows by the length of their month (Gregorian calendar).
        QList<double> porDias[DIAS_MES + 1];
        ex.Consulta->Abrir(QStringLiteral("SELECT RegistroID, Data FROM ") + tabela);
        for (; !ex.Consulta->FimDeDados(); ex.Consulta->Proximo()) {
            const double data = ex.Consulta->LerData(QStringLiteral("Data"));
            if (EhNulo(data))
                continue;
            int d, m, a;
            DecodificarData(data, d, m, a);
            const int n = NumeroDiasMes(m, a);
            if (n < DIAS_MES)
                porDias[n] << ex.Consulta->LerFloat(QStringLiteral("RegistroID"));
        }
        ex.Consulta->Fechar();
        for (int n = 28; n < DIAS_MES; ++n) {
            if (porDias[n].isEmpty())
                continue;
            QStringList atribuicoes;
            for (int dia = n + 1; dia <= DIAS_MES; ++dia) {
                for (const QString &sufixo : t.Sufixos) {
                    const QString coluna = QString::fromLatin1(t.Prefixo) + DoisDigitos(dia);
                    atribuicoes << coluna + sufixo + QStringLiteral(" = NULL")
                                << coluna + QStringLiteral("Status") + sufixo + QStringLiteral(" = NULL");
                }
            }
            const QString sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ")
                + atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE RegistroID = ?");
            for (double id : porDias[n])
                ex.Consulta->Executar(sql, {id});
        }
    }
}

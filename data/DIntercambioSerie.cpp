/*
 * Reads measurement rows into the exchange structures, guided by a per-kind description of table,
 * value columns and summary column. Templates do the reading, so a row of an open query and a row
 * of a batch go through the same code. A single record is read through TDIntercambioSerie, which
 * first checks that the kind has the requested form; many records are read through
 * TDLeituraIntercambio, which selects just the needed columns for a range of identifiers.
 */
#include "data/DIntercambioSerie.h"

#include "core/Conversoes.h"
#include "core/RegistrosIntercambio.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMedicaoMapeada.h"
#include "data/ExcecoesDados.h"
#include "data/DAcessoLinhas.h"

#include <functional>

namespace {

// k counts from 0 and the number has at least two digits: with Prefixo "Cota" and Primeiro 1, k =
// 4 gives "Cota05".
QString NomeValor(const TColunasIntercambio &c, int k)
{
    return QString::asprintf("%s%02d", c.Prefixo, c.Primeiro + k);
}

// The values and their Status of a row (a query's or a batch's), in order.
template <class L>
void LerValores(const TColunasIntercambio &c, const L &linha, TVetorFloat &valores, TVetorInt &status)
{
    // Emptied first because the caller may pass the same structure for row after row. Both lists
    // end with Quantidade entries, and the same position in each belongs to the same value.
    valores.clear();
    status.clear();
    valores.reserve(c.Quantidade);
    status.reserve(c.Quantidade);
    for (int k = 0; k < c.Quantidade; ++k) {
        const QString nome = NomeValor(c, k);
        valores << ArredondarSimples(linha.LerFloat(nome));
        status << linha.LerInteiro(nome + QStringLiteral("Status"));
    }
}

template <class L>
void LerDias(const TColunasIntercambio &c, const L &linha, ExCota &ex)
{
    ex.EstacaoCodigo = linha.LerInteiro(QStringLiteral("EstacaoCodigo"));
    ex.Data = linha.LerData(QStringLiteral("Data"));
    // For a kind without the column, ex.Hora keeps whatever the caller had in it.
    if (c.Hora)
        ex.Hora = linha.LerHora(QStringLiteral("Hora"));
    LerValores(c, linha, ex.Valores, ex.Status);
}

template <class L>
void LerResumoLinha(const TColunasIntercambio &c, const L &linha, ExResumo &ex)
{
    ex.EstacaoCodigo = linha.LerInteiro(QStringLiteral("EstacaoCodigo"));
    ex.Data = linha.LerData(QStringLiteral("Data"));
    // Neither this level nor Valor2 is read from the row; both are set to 0 so that a reused
    // structure carries nothing over from an earlier record.
    ex.NivelConsistencia = 0;
    ex.Valor = ArredondarSimples(linha.LerFloat(c.Resumo));
    ex.Status = linha.LerInteiro(c.Resumo + QStringLiteral("Status"));
    ex.Valor2 = 0;
}

template <class L>
void LerHoras(const TColunasIntercambio &c, const L &linha, ExCotaHoraria &ex)
{
    ex.EstacaoCodigo = linha.LerInteiro(QStringLiteral("EstacaoCodigo"));
    ex.Data = linha.LerData(QStringLiteral("Data"));
    LerValores(c, linha, ex.Valores, ex.Status);
}

// The kind's columns when they have `forma` (and a summary, with resumo);
// EDFalhaAcesso naming the reading otherwise.
const TColunasIntercambio &ColunasDaForma(const TDIntercambioSerie &serie, TFormaIntercambio forma, bool resumo,
                                          const char *leitura)
{
    // Refuses a kind that has no columns, one of another form, and, when a summary is asked for,
    // one without a summary column. NaoSuportado does not return, so c can be dereferenced below.
    const TColunasIntercambio *c = serie.ColunasIntercambio();
    if (!c || c->Forma != forma || (resumo && c->Resumo.isEmpty()))
        NaoSuportado(leitura);
    return *c;
}

// Runs ler on a query through the application-wide connection; any failure
// becomes an access failure.
void PeloBancoGlobal(const std::function<void(TDConsulta &)> &ler)
{
    // The query is created inside the try, so a failure to create it is translated as well. The
    // application-wide connection must exist, since the pointer is dereferenced unchecked.
    try {
        TDConsulta consulta(*::Banco());
        ler(consulta);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

} // namespace

QStringList TColunasIntercambio::Colunas(bool resumo) const
{
    // RegistroID must stay first: LerLote takes the identifier's name from position 0. With 31
    // values and no Hora the list has 3 + 62 = 65 names; with resumo it has 5.
    QStringList nomes{QStringLiteral("RegistroID"), QStringLiteral("EstacaoCodigo"), QStringLiteral("Data")};
    if (resumo) {
        nomes << Resumo << Resumo + QStringLiteral("Status");
        return nomes;
    }
    if (Hora)
        nomes << QStringLiteral("Hora");
    for (int k = 0; k < Quantidade; ++k) {
        const QString nome = NomeValor(*this, k);
        nomes << nome << nome + QStringLiteral("Status");
    }
    return nomes;
}

// These overloads only choose the template for the structure and the row type, so a query's row
// and a batch's row are read alike.
void TColunasIntercambio::Ler(const TDConsulta &linha, ExCota &ex) const { LerDias(*this, linha, ex); }
void TColunasIntercambio::Ler(const TDConsulta &linha, ExResumo &ex) const { LerResumoLinha(*this, linha, ex); }
void TColunasIntercambio::Ler(const TDConsulta &linha, ExCotaHoraria &ex) const { LerHoras(*this, linha, ex); }
void TColunasIntercambio::Ler(const TDLinha &linha, ExCota &ex) const { LerDias(*this, linha, ex); }
void TColunasIntercambio::Ler(const TDLinha &linha, ExResumo &ex) const { LerResumoLinha(*this, linha, ex); }
void TColunasIntercambio::Ler(const TDLinha &linha, ExCotaHoraria &ex) const { LerHoras(*this, linha, ex); }

void TDIntercambioSerie::LerExCota(TDConsulta &consulta, const TBRegistro &registro, ExCota &ex)
{
    // The form is checked before any row is opened, so an unsupported kind costs no query. The
    // caller's query is not closed here and can be reused for the next record.
    const TColunasIntercambio &c = ColunasDaForma(*this, TFormaIntercambio::Diaria, false, "LerExCota");
    AbrirLinhaRegistro(*::Banco(), consulta, c.Tabela, registro.RegistroID);
    c.Ler(consulta, ex);
}

void TDIntercambioSerie::LerResumo(TDConsulta &consulta, const TBRegistro &registro, ExResumo &ex)
{
    // A summary needs the daily form and a summary column as well; a daily kind without one is
    // refused.
    const TColunasIntercambio &c = ColunasDaForma(*this, TFormaIntercambio::Diaria, true, "LerResumo");
    AbrirLinhaRegistro(*::Banco(), consulta, c.Tabela, registro.RegistroID);
    c.Ler(consulta, ex);
}

void TDIntercambioSerie::LerExCotaHoraria(TDConsulta &consulta, const TBRegistro &registro, ExCotaHoraria &ex)
{
    const TColunasIntercambio &c = ColunasDaForma(*this, TFormaIntercambio::Horaria, false, "LerExCotaHoraria");
    AbrirLinhaRegistro(*::Banco(), consulta, c.Tabela, registro.RegistroID);
    c.Ler(consulta, ex);
}
// This and the four conversions below refuse the call, naming themselves; as NaoSuportado throws,
// no value has to be returned.
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeExCota(const ExCota &) { NaoSuportado("RegistroDeExCota"); }
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeExQualAgua(const ExQualAgua &)
{
    NaoSuportado("RegistroDeExQualAgua");
}
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeResumo(const ExResumo &) { NaoSuportado("RegistroDeResumo"); }
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeExCotaLeitura(const ExCota &)
{
    NaoSuportado("RegistroDeExCotaLeitura");
}
std::unique_ptr<TBRegistro> TDIntercambioSerie::RegistroDeExCotaHoraria(const ExCotaHoraria &)
{
    NaoSuportado("RegistroDeExCotaHoraria");
}

void TDIntercambioSerie::LerExCota(const TBRegistro &registro, ExCota &ex)
{
    // Uses a query of its own that lasts for this one record; a caller reading many records can
    // pass its own query to the other overload.
    PeloBancoGlobal([&](TDConsulta &consulta) { LerExCota(consulta, registro, ex); });
}

void TDIntercambioSerie::LerResumo(const TBRegistro &registro, ExResumo &ex)
{
    PeloBancoGlobal([&](TDConsulta &consulta) { LerResumo(consulta, registro, ex); });
}

void TDIntercambioSerie::LerExCotaHoraria(const TBRegistro &registro, ExCotaHoraria &ex)
{
    PeloBancoGlobal([&](TDConsulta &consulta) { LerExCotaHoraria(consulta, registro, ex); });
}

TDIntercambioSerie *Intercambio(TDRegistro &armazenador)
{
    // Null when the storage has no exchange side. Otherwise the pointer is to the same object, so
    // it is valid only while armazenador lives.
    return dynamic_cast<TDIntercambioSerie *>(&armazenador);
}

const TColunasIntercambio *ColunasIntercambioDoTipo(TDBanco &banco, int tipo)
{
    const std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tipo);
    // Null comes back both for a kind without a storage class and for one whose storage has no
    // exchange side.
    const TDIntercambioSerie *serie = armazenador ? Intercambio(*armazenador) : nullptr;
    // The columns are the kind's own, kept by the class for the program's life.
    return serie ? serie->ColunasIntercambio() : nullptr;
}

// The column names are fixed here for every batch. The reader of the rows must match resumo: with
// it, only the ExResumo overload of Ler finds its columns.
TDLeituraIntercambio::TDLeituraIntercambio(TDBanco &banco, const TColunasIntercambio &colunas, bool resumo)
    : m_colunas(colunas), m_nomes(colunas.Colunas(resumo)), m_acesso(TDAcessoLinhas::Criar(banco))
{
}

TDLeituraIntercambio::~TDLeituraIntercambio() = default;

// Reads the identifiers from inicio up to but not including fim: 2 and 5 take positions 2, 3 and 4
// and give "?, ?, ?". The range must not be empty, as IN () is not standard SQL. Rows arrive in
// the database's order, a missing identifier brings no call and a repeated one brings a single
// row, so porLinha must match rows by the identifier it receives, not by position.
void TDLeituraIntercambio::LerLote(const TVetorPersistenteID &ids, qsizetype inicio, qsizetype fim,
                                   const std::function<void(double, const TDLinha &)> &porLinha)
{
    QVariantList parametros;
    parametros.reserve(fim - inicio);
    QString marcas;
    for (qsizetype i = inicio; i < fim; ++i) {
        parametros << ids.at(i);
        marcas += i == inicio ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE RegistroID IN (%3)")
                            .arg(m_nomes.join(QStringLiteral(", ")), m_colunas.Tabela, marcas);
    const QString id = m_nomes.at(0);
    m_acesso->Consultar(sql, parametros, [&](const TDLinha &linha) {
        porLinha(linha.LerFloat(id), linha);
        return true;
    });
}

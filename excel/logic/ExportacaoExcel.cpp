/*
 * Turns stored stage, discharge and rainfall records into sheet rows and writes them to a new xlsx
 * workbook. A run first checks that the mode fits the kind of record, then reads the identifiers
 * in batches; each record becomes a list of rows holding code, date, value and status, and each
 * row goes to the next free line of the sheet. The count of rows written is at once the next sheet
 * line, the progress position and the figure held against the row limit. The workbook is saved
 * only after the last batch, so an exception on the way skips the save.
 */
#include "excel/logic/ExportacaoExcel.h"

#include "excel/logic/DatasTexto.h"
#include "excel/logic/LeitorPlanilha.h"
#include "data/PlanilhaXlsx.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Registro.h"
#include "core/RegistrosIntercambio.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DIntercambioSerie.h"
#include "data/DMapaColunas.h"
#include "data/DSeriesHorarias.h"
#include "data/ExcecoesDados.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace ExportarExcel {

namespace {

// Steps of the progress bar for each record outside Mensal mode.
constexpr int PASSOS_REGISTRO = 31;
constexpr int DIAS_MES_MINIMO = 28;

// Turns the program's null number into an absent value, so that the cell stays empty; a real 0 is
// kept and written.
std::optional<double> Valor(double v)
{
    return EhNulo(v) ? std::nullopt : std::optional<double>(v);
}

std::optional<int> Status(int s)
{
    return EhNulo(s) || s == STATUS_OMITIDO ? std::nullopt : std::optional<int>(s);
}

QString Codigo(int codigo)
{
    return TextoInteiro(codigo);
}

// The arguments come day first but the text is month first: 25, 3, 2005 gives "03/25/2005".
QString TextoData(int dia, int mes, int ano)
{
    return QStringLiteral("%1/%2/%3")
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(ano, 4, 10, QLatin1Char('0'));
}

QString NomeModo(TModoExportacao modo)
{
    switch (modo) {
    case TModoExportacao::Horario:
        return QStringLiteral("Horário");
    case TModoExportacao::Diario:
        return QStringLiteral("Diário");
    case TModoExportacao::Mensal:
        return QStringLiteral("Mensal");
    }
    return QString();
}

// Records read a batch of identifiers per statement, on this thread's
// connection, through the storage's reader of the kind's interchange rows,
// without loading them (an export needs neither their other columns nor their
// fingerprints): the rows of each, in the order of the identifiers; an
// identifier without a row (a record deleted since it was listed) gives none.
class TLeituraLotes {
public:
    TLeituraLotes(TModoExportacao modo, const TColunasIntercambio &colunas)
        : m_modo(modo), m_leitura(*Banco(), colunas, modo == TModoExportacao::Mensal)
    {
    }

    // The records of ids[inicio, fim) to escrever, in order. When the batch
    // cannot be read, its records are read one by one, so that the rows of
    // those before the one that fails are written and that one's failure is
    // raised.
    void Ler(const TVetorPersistenteID &ids, qsizetype inicio, qsizetype fim,
             const std::function<void(const QList<TLinhaExportacao> &)> &escrever)
    {
        // The whole batch is gathered here before anything is written. A batch that fails halfway
        // has therefore written no rows, and reading it again cannot duplicate them. Looking the
        // rows up by identifier also restores the order of the list, whatever order the statement
        // returns.
        QHash<double, QList<TLinhaExportacao>> lidas;
        try {
            // Only the reading is inside the try: an exception raised by escrever, such as too
            // many rows, goes straight out and is not taken for a failed read.
            m_leitura.LerLote(ids, inicio, fim, [&](double id, const TDLinha &l) { lidas.insert(id, Linhas(l)); });
        } catch (const EParadaPedida &) {
            // A requested stop must leave at once; handled as a read failure, it would start the
            // record-by-record reading below.
            throw;
        } catch (const TExcecao &) {
            // A batch of one has nothing left to divide, so its failure is the one raised; this
            // also ends the recursion, which goes one level deep.
            if (fim - inicio == 1)
                throw;
            for (qsizetype i = inicio; i < fim; ++i)
                Ler(ids, i, i + 1, escrever);
            // The single reads have already written their rows; going on would write again
            // whatever the failed batch had left in lidas.
            return;
        }
        for (qsizetype i = inicio; i < fim; ++i) {
            const auto it = lidas.constFind(ids.at(i));
            if (it != lidas.constEnd())
                escrever(*it);
        }
    }

private:
    // The rows of the current row, its values read as the interchange
    // readers read them.
    QList<TLinhaExportacao> Linhas(const TDLinha &l) const
    {
        const TColunasIntercambio &colunas = m_leitura.Colunas();
        switch (m_modo) {
        case TModoExportacao::Mensal: {
            ExResumo ex;
            colunas.Ler(l, ex);
            return {LinhaMensal(ex)};
        }
        case TModoExportacao::Horario: {
            ExCotaHoraria ex;
            colunas.Ler(l, ex);
            return LinhasHorario(ex);
        }
        case TModoExportacao::Diario:
            break;
        }
        ExCota ex;
        colunas.Ler(l, ex);
        return LinhasDiario(ex);
    }

    const TModoExportacao m_modo;
    TDLeituraIntercambio m_leitura;
};

// Identifiers a statement of the export reads.
constexpr qsizetype REGISTROS_LOTE = 250;

} // namespace

QString TextoDataPlanilha(double data, bool comHora)
{
    if (EhNulo(data))
        return QString();
    QDate dia;
    QTime hora;
    DecomporDia(data, dia, hora);
    if (!dia.isValid())
        return QString();
    const QString texto = TextoData(dia.day(), dia.month(), dia.year());
    if (!comHora)
        return texto;
    return texto + QLatin1Char(' ') + QString::number(hora.hour()) + QLatin1Char(':')
           + QStringLiteral("%1").arg(hora.minute(), 2, 10, QLatin1Char('0'));
}

QList<TLinhaExportacao> LinhasDiario(const ExCota &ex)
{
    // Only the month and year of the record's date count. The row of day d takes position d - 1 of
    // the lists: February 2004 gives 29 rows, from positions 0 to 28. A list shorter than the
    // month yields nulls, hence empty cells, for the missing days.
    int dia = 0, mes = 0, ano = 0;
    DecodificarData(ex.Data, dia, mes, ano);
    const int dias = DiasNoMes(mes, ano);
    // One text of the code that the month's rows share.
    const QString codigo = Codigo(ex.EstacaoCodigo);
    const double primeiro = CodificarData(1, mes, ano);
    QList<TLinhaExportacao> linhas;
    linhas.reserve(dias);
    for (int d = 1; d <= dias; ++d)
        linhas.append({codigo, primeiro + (d - 1), Valor(ex.Valores.value(d - 1, NULO_REAL)),
                       Status(ex.Status.value(d - 1, NULO_INT))});
    return linhas;
}

TLinhaExportacao LinhaMensal(const ExResumo &ex)
{
    int dia = 0, mes = 0, ano = 0;
    DecodificarData(ex.Data, dia, mes, ano);
    // The date is moved to the first of the month, whatever day the record carries.
    return {Codigo(ex.EstacaoCodigo), CodificarData(1, mes, ano), Valor(ex.Valor), Status(ex.Status)};
}

QList<TLinhaExportacao> LinhasHorario(const ExCotaHoraria &ex)
{
    // The whole part is the day; before the epoch the hour's fraction counts
    // away from zero (-1.25 is 29/12/1899 06:00).
    const double dia = EhNulo(ex.Data) ? NULO_DATA : std::trunc(ex.Data);
    const QString codigo = Codigo(ex.EstacaoCodigo);
    QList<TLinhaExportacao> linhas;
    linhas.reserve(HORAS_DIA);
    for (int h = 0; h < HORAS_DIA; ++h) {
        const double hora = CodificarHora(h, 0, 0);
        // The hour is added to the size of the day number, not to its value: at 06:00 day 2
        // becomes 2.25 and day -1 becomes -1.25. A null date stays null in all 24 rows, which
        // still carry their values.
        linhas.append({codigo, EhNulo(dia) ? NULO_DATA : dia < 0 ? dia - hora : dia + hora,
                       Valor(ex.Valores.value(h, NULO_REAL)), Status(ex.Status.value(h, NULO_INT)), true});
    }
    return linhas;
}

void EscreverLinha(TFolhaXlsx &folha, int linha, const TLinhaExportacao &l)
{
    folha.Texto(linha, 0, l.Codigo);
    // The styles hold nothing that depends on the row, so they are built once and shared by all
    // calls.
    static const TEstiloCelula data{.FormatoNumero = FORMATO_DATA_PLANILHA};
    static const TEstiloCelula dataHora{.FormatoNumero = FORMATO_DATA_HORA_PLANILHA};
    // The date cell has three forms: empty but formatted for a null date, a serial number where
    // Excel has one for the day, and ISO text otherwise. The date style is given in all three.
    if (EhNulo(l.Data))
        folha.Vazio(linha, 1, l.ComHora ? dataHora : data);
    else if (DiaComSerialExcel(l.Data))
        folha.Numero(linha, 1, SerialExcelDeData(l.Data), l.ComHora ? dataHora : data);
    else
        folha.Texto(linha, 1, TextoDataIso(l.Data, l.ComHora), l.ComHora ? dataHora : data);
    if (l.Valor)
        folha.Numero(linha, 2, *l.Valor);
    if (l.Status)
        folha.Numero(linha, 3, *l.Status);
}

bool TipoHorario(TTipoRegistro tipo)
{
    return tipo == tregCotas24 || tipo == tregChuvas24 || tipo == tregVazoes24;
}

// The two groups exclude each other: an hourly kind accepts Horário alone, while daily stage,
// discharge and rainfall accept Diário and Mensal. Any other kind is refused in every mode.
bool ModoAtende(TTipoRegistro tipo, TModoExportacao modo)
{
    if (TipoHorario(tipo))
        return modo == TModoExportacao::Horario;
    return modo != TModoExportacao::Horario && (tipo == tregCotas || tipo == tregVazoes || tipo == tregChuvas);
}

int MaximoProgresso(TModoExportacao modo, qsizetype registros)
{
    // Multiplied in 64 bits and then capped, since the bar takes an int: 100,000,000 daily records
    // would give 3,100,000,000 steps, beyond the int maximum of 2,147,483,647.
    const qint64 passos = modo == TModoExportacao::Mensal ? qint64(registros) : qint64(registros) * PASSOS_REGISTRO;
    return int(qMin<qint64>(passos, std::numeric_limits<int>::max()));
}

// A lower bound that holds while every record still exists: 1,000 daily records give at least
// 28,000 rows, 1,000 hourly ones 24,000. The result is 64-bit and not capped, so that a huge
// selection still compares correctly with the sheet's limit.
qint64 LinhasMinimas(TModoExportacao modo, qsizetype registros)
{
    switch (modo) {
    case TModoExportacao::Horario:
        return qint64(registros) * HORAS_DIA;
    case TModoExportacao::Diario:
        return qint64(registros) * DIAS_MES_MINIMO;
    case TModoExportacao::Mensal:
        break;
    }
    return registros;
}

ELinhasDemais::ELinhasDemais()
    : TExcecao(QStringLiteral("A exportação não cabe em uma planilha do Excel, que tem no máximo %1 linhas.")
                   .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(LINHAS_FOLHA_XLSX)))
{
}

TExportarThread::TExportarThread(TPedidoExportacao pedido)
    : Pedido(std::move(pedido)), LimiteLinhas(LINHAS_FOLHA_XLSX)
{
}

void TExportarThread::Exportar(TAcompanhamento &acompanhamento)
{
    // Reset so that a second run of the same object starts again at the first sheet row.
    Linhas = 0;
    // Both refusals come before the workbook is created, so an unsuitable request never gets as
    // far as the file.
    if (!ModoAtende(Pedido.Tipo, Pedido.Modo))
        throw EUDadoInvalido(QStringLiteral("Registros de \"%1\" não podem ser exportados no modo %2.")
                                 .arg(NomeTipoRegistro(Pedido.Tipo), NomeModo(Pedido.Modo)));
    const TColunasIntercambio *colunas = ColunasIntercambioDoTipo(*Banco(), Pedido.Tipo);
    if (!colunas)
        throw EUDadoInvalido(QStringLiteral("Registros de \"%1\" não podem ser exportados para o Excel.")
                                 .arg(NomeTipoRegistro(Pedido.Tipo)));

    TPlanilhaXlsx planilha(Pedido.Arquivo, {.MemoriaConstante = true});
    // The mark by which the import knows its own workbooks.
    planilha.PropriedadePersonalizada(MARCA_PLANILHA_PROGRAMA, VALOR_MARCA_EXPORTACAO);
    TFolhaXlsx &folha = planilha.NovaFolha(NOME_FOLHA_EXPORTACAO);
    acompanhamento.DefinirMaximo(MaximoProgresso(Pedido.Modo, Pedido.Identificadores.size()));
    TLeituraLotes leitura(Pedido.Modo, *colunas);
    const TVetorPersistenteID &ids = Pedido.Identificadores;
    // Half-open ranges, the last one cut at the end of the list: 600 identifiers are read as 0 to
    // 250, 250 to 500 and 500 to 600.
    for (qsizetype inicio = 0; inicio < ids.size(); inicio += REGISTROS_LOTE) {
        acompanhamento.VerificarParada();
        leitura.Ler(ids, inicio, qMin(inicio + REGISTROS_LOTE, ids.size()), [&](const QList<TLinhaExportacao> &linhas) {
            for (const TLinhaExportacao &linha : linhas) {
                // Tested before writing, so exactly LimiteLinhas rows fit: with a limit of 3, rows
                // 0, 1 and 2 are written and the fourth raises the exception.
                if (Linhas >= LimiteLinhas)
                    throw ELinhasDemais();
                EscreverLinha(folha, Linhas, linha);
                ++Linhas;
            }
            acompanhamento.DefinirPosicao(Linhas);
        });
    }
    // The last chance to stop: a request made during the final batch is still honoured before the
    // file is saved.
    acompanhamento.VerificarParada();
    planilha.Salvar();
}

} // namespace ExportarExcel

#include "excel/logic/ExportacaoExcel.h"

#include "excel/logic/PlanilhaXlsx.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Registro.h"
#include "core/RegistrosIntercambio.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DIntercambioSerie.h"
#include "data/DSeriesHorarias.h"
#include "data/ExcecoesDados.h"

#include <limits>

namespace ExportarExcel {

namespace {

// Steps of the progress bar for each record outside Mensal mode.
constexpr int PASSOS_REGISTRO = 31;
constexpr int DIAS_MES_MINIMO = 28;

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
    return EhNulo(codigo) ? QString() : QString::number(codigo);
}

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

// The rows of a loaded record, read again from its table on this thread's connection.
QList<TLinhaExportacao> LinhasRegistro(TDIntercambioSerie &intercambio, TModoExportacao modo,
                                       const TBRegistro &registro)
{
    switch (modo) {
    case TModoExportacao::Horario: {
        ExCotaHoraria ex;
        intercambio.LerExCotaHoraria(registro, ex);
        return LinhasHorario(ex);
    }
    case TModoExportacao::Mensal: {
        ExResumo ex;
        intercambio.LerResumo(registro, ex);
        return {LinhaMensal(ex)};
    }
    case TModoExportacao::Diario:
        break;
    }
    ExCota ex;
    intercambio.LerExCota(registro, ex);
    return LinhasDiario(ex);
}

} // namespace

QString TextoDataPlanilha(double data)
{
    if (EhNulo(data))
        return QString();
    int dia = 0, mes = 0, ano = 0;
    DecodificarData(data, dia, mes, ano);
    return TextoData(dia, mes, ano);
}

QList<TLinhaExportacao> LinhasDiario(const ExCota &ex)
{
    int dia = 0, mes = 0, ano = 0;
    DecodificarData(ex.Data, dia, mes, ano);
    const int dias = DiasNoMes(mes, ano);
    QList<TLinhaExportacao> linhas;
    linhas.reserve(dias);
    for (int d = 1; d <= dias; ++d)
        linhas.append({Codigo(ex.EstacaoCodigo), TextoData(d, mes, ano), Valor(ex.Valores.value(d - 1, NULO_REAL)),
                       Status(ex.Status.value(d - 1, NULO_INT))});
    return linhas;
}

TLinhaExportacao LinhaMensal(const ExResumo &ex)
{
    int dia = 0, mes = 0, ano = 0;
    DecodificarData(ex.Data, dia, mes, ano);
    return {Codigo(ex.EstacaoCodigo), TextoData(1, mes, ano), Valor(ex.Valor), Status(ex.Status)};
}

QList<TLinhaExportacao> LinhasHorario(const ExCotaHoraria &ex)
{
    const QString data = TextoDataPlanilha(ex.Data);
    QList<TLinhaExportacao> linhas;
    linhas.reserve(HORAS_DIA);
    for (int h = 0; h < HORAS_DIA; ++h)
        linhas.append({Codigo(ex.EstacaoCodigo), data + QLatin1Char(' ') + QString::number(h) + QStringLiteral(":00"),
                       Valor(ex.Valores.value(h, NULO_REAL)), Status(ex.Status.value(h, NULO_INT))});
    return linhas;
}

void EscreverLinha(TFolhaXlsx &folha, int linha, const TLinhaExportacao &l)
{
    folha.Texto(linha, 0, l.Codigo);
    folha.Texto(linha, 1, l.Data);
    if (l.Valor)
        folha.Numero(linha, 2, *l.Valor);
    if (l.Status)
        folha.Numero(linha, 3, *l.Status);
}

bool TipoHorario(TTipoRegistro tipo)
{
    return tipo == tregCotas24 || tipo == tregChuvas24 || tipo == tregVazoes24;
}

bool ModoAtende(TTipoRegistro tipo, TModoExportacao modo)
{
    if (TipoHorario(tipo))
        return modo == TModoExportacao::Horario;
    return modo != TModoExportacao::Horario && (tipo == tregCotas || tipo == tregVazoes || tipo == tregChuvas);
}

int MaximoProgresso(TModoExportacao modo, qsizetype registros)
{
    const qint64 passos = modo == TModoExportacao::Mensal ? qint64(registros) : qint64(registros) * PASSOS_REGISTRO;
    return int(qMin<qint64>(passos, std::numeric_limits<int>::max()));
}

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
    Linhas = 0;
    if (!ModoAtende(Pedido.Tipo, Pedido.Modo))
        throw EUDadoInvalido(QStringLiteral("Registros de \"%1\" não podem ser exportados no modo %2.")
                                 .arg(NomeTipoRegistro(Pedido.Tipo), NomeModo(Pedido.Modo)));
    const std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(Pedido.Tipo);
    TDIntercambioSerie *intercambio = armazenador ? Intercambio(*armazenador) : nullptr;
    if (!intercambio)
        throw EUDadoInvalido(QStringLiteral("Registros de \"%1\" não podem ser exportados para o Excel.")
                                 .arg(NomeTipoRegistro(Pedido.Tipo)));

    TPlanilhaXlsx planilha(Pedido.Arquivo, {.MemoriaConstante = true});
    TFolhaXlsx &folha = planilha.NovaFolha(NOME_FOLHA_EXPORTACAO);
    acompanhamento.DefinirMaximo(MaximoProgresso(Pedido.Modo, Pedido.Identificadores.size()));
    for (const double id : Pedido.Identificadores) {
        acompanhamento.VerificarParada();
        std::unique_ptr<TBRegistro> registro;
        try {
            registro = armazenador->Carregar(id);
        } catch (const EDRegistroNaoEncontrado &) {
            continue;  // deleted since it was listed
        }
        for (const TLinhaExportacao &linha : LinhasRegistro(*intercambio, Pedido.Modo, *registro)) {
            if (Linhas >= LimiteLinhas)
                throw ELinhasDemais();
            EscreverLinha(folha, Linhas, linha);
            ++Linhas;
            acompanhamento.DefinirPosicao(Linhas);
        }
    }
    acompanhamento.VerificarParada();
    planilha.Salvar();
}

} // namespace ExportarExcel

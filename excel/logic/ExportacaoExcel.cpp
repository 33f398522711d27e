#include "excel/logic/ExportacaoExcel.h"

#include "excel/logic/LeitorPlanilha.h"
#include "data/PlanilhaXlsx.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/Registro.h"
#include "core/RegistrosIntercambio.h"
#include "data/DAcessoLinhas.h"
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

// The columns of a kind's table that its interchange rows come from (those
// the storage class's LerExCota, LerResumo and LerExCotaHoraria read): the
// values prefixo + NN, NN from primeiro, with their Status columns, and the
// month's summary column.
struct TColunasTipo {
    QString Tabela;
    const char *Prefixo = "";
    int Primeiro = 1;
    int Quantidade = 0;
    QString Resumo;
};

std::optional<TColunasTipo> ColunasTipo(TTipoRegistro tipo)
{
    switch (tipo) {
    case tregCotas:
        return TColunasTipo{QStringLiteral("Cotas"), "Cota", 1, 31, QStringLiteral("Media")};
    case tregVazoes:
        return TColunasTipo{QStringLiteral("Vazoes"), "Vazao", 1, 31, QStringLiteral("Media")};
    case tregChuvas:
        return TColunasTipo{QStringLiteral("Chuvas"), "Chuva", 1, 31, QStringLiteral("Total")};
    case tregCotas24:
        return TColunasTipo{QStringLiteral("Cotas24"), "Cota", 0, HORAS_DIA, QString()};
    case tregVazoes24:
        return TColunasTipo{QStringLiteral("Vazoes24"), "Vazao", 1, HORAS_DIA, QString()};
    case tregChuvas24:
        return TColunasTipo{QStringLiteral("Chuvas24"), "Chuva", 0, HORAS_DIA, QString()};
    default:
        return std::nullopt;
    }
}

// Records read a batch of identifiers per statement, on this thread's
// connection, without loading them (an export needs neither their other
// columns nor their fingerprints): the rows of each, in the order of the
// identifiers; an identifier without a row (a record deleted since it was
// listed) gives none.
class TLeituraLotes {
public:
    TLeituraLotes(TModoExportacao modo, const TColunasTipo &colunas)
        : m_modo(modo), m_acesso(TDAcessoLinhas::Criar(*Banco())), m_tabela(colunas.Tabela)
    {
        m_nomes << QStringLiteral("RegistroID") << QStringLiteral("EstacaoCodigo") << QStringLiteral("Data");
        if (modo == TModoExportacao::Mensal) {
            m_nomes << colunas.Resumo << colunas.Resumo + QStringLiteral("Status");
        } else {
            for (int k = 0; k < colunas.Quantidade; ++k) {
                const QString nome = QString::asprintf("%s%02d", colunas.Prefixo, colunas.Primeiro + k);
                m_nomes << nome << nome + QStringLiteral("Status");
            }
        }
    }

    // The records of ids[inicio, fim) to escrever, in order. When the batch
    // cannot be read, its records are read one by one, so that the rows of
    // those before the one that fails are written and that one's failure is
    // raised.
    void Ler(const TVetorPersistenteID &ids, qsizetype inicio, qsizetype fim,
             const std::function<void(const QList<TLinhaExportacao> &)> &escrever)
    {
        QHash<double, QList<TLinhaExportacao>> lidas;
        try {
            LerLote(ids, inicio, fim, lidas);
        } catch (const EParadaPedida &) {
            throw;
        } catch (const TExcecao &) {
            if (fim - inicio == 1)
                throw;
            for (qsizetype i = inicio; i < fim; ++i)
                Ler(ids, i, i + 1, escrever);
            return;
        }
        for (qsizetype i = inicio; i < fim; ++i) {
            const auto it = lidas.constFind(ids.at(i));
            if (it != lidas.constEnd())
                escrever(*it);
        }
    }

private:
    void LerLote(const TVetorPersistenteID &ids, qsizetype inicio, qsizetype fim,
                 QHash<double, QList<TLinhaExportacao>> &lidas)
    {
        QVariantList parametros;
        parametros.reserve(fim - inicio);
        QString marcas;
        for (qsizetype i = inicio; i < fim; ++i) {
            parametros << ids.at(i);
            marcas += i == inicio ? QStringLiteral("?") : QStringLiteral(", ?");
        }
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE RegistroID IN (%3)")
                                .arg(m_nomes.join(QStringLiteral(", ")), m_tabela, marcas);
        m_acesso->Consultar(sql, parametros, [&](const TDLinha &l) {
            lidas.insert(l.LerFloat(m_nomes.at(0)), Linhas(l));
            return true;
        });
    }

    // The rows of the current row, its values read as the interchange
    // readers read them (single values back at single precision).
    QList<TLinhaExportacao> Linhas(const TDLinha &l) const
    {
        const int codigo = l.LerInteiro(m_nomes.at(1));
        const double data = l.LerData(m_nomes.at(2));
        if (m_modo == TModoExportacao::Mensal) {
            ExResumo ex;
            ex.EstacaoCodigo = codigo;
            ex.Data = data;
            ex.Valor = ArredondarSimples(l.LerFloat(m_nomes.at(3)));
            ex.Status = l.LerInteiro(m_nomes.at(4));
            return {LinhaMensal(ex)};
        }
        TVetorFloat valores;
        TVetorInt status;
        const qsizetype quantidade = (m_nomes.size() - 3) / 2;
        valores.reserve(quantidade);
        status.reserve(quantidade);
        for (qsizetype k = 3; k < m_nomes.size(); k += 2) {
            valores << ArredondarSimples(l.LerFloat(m_nomes.at(k)));
            status << l.LerInteiro(m_nomes.at(k + 1));
        }
        if (m_modo == TModoExportacao::Horario) {
            ExCotaHoraria ex;
            ex.EstacaoCodigo = codigo;
            ex.Data = data;
            ex.Valores = std::move(valores);
            ex.Status = std::move(status);
            return LinhasHorario(ex);
        }
        ExCota ex;
        ex.EstacaoCodigo = codigo;
        ex.Data = data;
        ex.Valores = std::move(valores);
        ex.Status = std::move(status);
        return LinhasDiario(ex);
    }

    const TModoExportacao m_modo;
    const std::unique_ptr<TDAcessoLinhas> m_acesso;
    const QString m_tabela;
    QStringList m_nomes;
};

// Identifiers a statement of the export reads.
constexpr qsizetype REGISTROS_LOTE = 250;

} // namespace

QString TextoDataPlanilha(double data, bool comHora)
{
    if (EhNulo(data))
        return QString();
    const double dia = std::floor(data);
    int d = 0, mes = 0, ano = 0;
    DecodificarData(dia, d, mes, ano);
    const QString texto = TextoData(d, mes, ano);
    if (!comHora)
        return texto;
    const int hora = int(std::lround((data - dia) * HORAS_DIA));
    return texto + QLatin1Char(' ') + QString::number(hora) + QStringLiteral(":00");
}

QList<TLinhaExportacao> LinhasDiario(const ExCota &ex)
{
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
    return {Codigo(ex.EstacaoCodigo), CodificarData(1, mes, ano), Valor(ex.Valor), Status(ex.Status)};
}

QList<TLinhaExportacao> LinhasHorario(const ExCotaHoraria &ex)
{
    const double dia = EhNulo(ex.Data) ? NULO_DATA : std::floor(ex.Data);
    const QString codigo = Codigo(ex.EstacaoCodigo);
    QList<TLinhaExportacao> linhas;
    linhas.reserve(HORAS_DIA);
    for (int h = 0; h < HORAS_DIA; ++h)
        linhas.append({codigo, EhNulo(dia) ? NULO_DATA : dia + CodificarHora(h, 0, 0),
                       Valor(ex.Valores.value(h, NULO_REAL)), Status(ex.Status.value(h, NULO_INT)), true});
    return linhas;
}

void EscreverLinha(TFolhaXlsx &folha, int linha, const TLinhaExportacao &l)
{
    folha.Texto(linha, 0, l.Codigo);
    static const TEstiloCelula data{.FormatoNumero = FORMATO_DATA_PLANILHA};
    static const TEstiloCelula dataHora{.FormatoNumero = FORMATO_DATA_HORA_PLANILHA};
    if (EhNulo(l.Data))
        folha.Vazio(linha, 1, l.ComHora ? dataHora : data);
    else
        folha.Numero(linha, 1, SerialExcelDeData(l.Data), l.ComHora ? dataHora : data);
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
    const std::optional<TColunasTipo> colunas = ColunasTipo(Pedido.Tipo);
    if (!colunas)
        throw EUDadoInvalido(QStringLiteral("Registros de \"%1\" não podem ser exportados para o Excel.")
                                 .arg(NomeTipoRegistro(Pedido.Tipo)));

    TPlanilhaXlsx planilha(Pedido.Arquivo, {.MemoriaConstante = true});
    TFolhaXlsx &folha = planilha.NovaFolha(NOME_FOLHA_EXPORTACAO);
    acompanhamento.DefinirMaximo(MaximoProgresso(Pedido.Modo, Pedido.Identificadores.size()));
    TLeituraLotes leitura(Pedido.Modo, *colunas);
    const TVetorPersistenteID &ids = Pedido.Identificadores;
    for (qsizetype inicio = 0; inicio < ids.size(); inicio += REGISTROS_LOTE) {
        acompanhamento.VerificarParada();
        leitura.Ler(ids, inicio, qMin(inicio + REGISTROS_LOTE, ids.size()), [&](const QList<TLinhaExportacao> &linhas) {
            for (const TLinhaExportacao &linha : linhas) {
                if (Linhas >= LimiteLinhas)
                    throw ELinhasDemais();
                EscreverLinha(folha, Linhas, linha);
                ++Linhas;
            }
            acompanhamento.DefinirPosicao(Linhas);
        });
    }
    acompanhamento.VerificarParada();
    planilha.Salvar();
}

} // namespace ExportarExcel

#include "excel/logic/ImportacaoExcel.h"

#include "core/ErrosSistema.h"
#include "core/MensagensSQLite.h"

#include "excel/logic/AberturaPlanilha.h"
#include "excel/logic/DatasTexto.h"
#include "excel/logic/ExportacaoExcel.h"
#include "excel/logic/ImportacaoQualAgua.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/CopiaTexto.h"
#include "core/Datas.h"
#include "core/Registro.h"
#include "core/RegistrosIntercambio.h"
#include "data/ArquivoDestino.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DIntercambioSerie.h"
#include "data/DSeriesHorarias.h"
#include "data/ExcecoesDados.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>
#include <cmath>
#include <optional>

namespace ImportarExcel {

namespace {

constexpr int COLUNA_ESTACAO = 0;
constexpr int COLUNA_DATA = 1;
constexpr int COLUNA_C = 2;
constexpr int COLUNA_D = 3;
constexpr int COLUNA_E = 4;
constexpr int PROGRESSO_MAXIMO = 1000;
// Added to the time of an hourly row before its day and hour are taken: a
// time a little below the hour (13:59:59.99) is that hour, and one a little
// below midnight (23:59:59) the next day's hour 0.
constexpr int FOLGA_HORA_MS = 5000;

QString ComPonto(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.endsWith(u'.') ? t : t + u'.';
}

// What ends the reading early; its text is the log's line.
class EFimLeitura : public TExcecao {
public:
    using TExcecao::TExcecao;
};

[[noreturn]] void FalhaCelula(int linha, int coluna, const QString &causa)
{
    throw EFimLeitura(QStringLiteral("Linha %1, coluna %2: %3").arg(linha).arg(LetraColuna(coluna), ComPonto(causa)));
}

// Whether a cell's number is a whole number an integer holds (not the null one).
bool NumeroInteiro(double v)
{
    return std::isfinite(v) && v == std::floor(v) && v > double(INT_MIN) && v <= double(INT_MAX);
}

// The reading of the rows of one import into its records.
class TLeitura {
public:
    TLeitura(TImportarThread &importacao, TLeitorPlanilha &leitor, TDRegistro &armazenador,
             TDIntercambioSerie &intercambio, TAcompanhamento &acompanhamento)
        : m_imp(importacao), m_pedido(importacao.Pedido), m_layout(Layout(importacao.Pedido)), m_leitor(leitor),
          m_armazenador(armazenador), m_intercambio(intercambio), m_acompanhamento(acompanhamento)
    {
    }

    void Executar();
    int LinhaAtual() const { return m_linha; }

private:
    // The number of a cell (`nome` names it in a failure): none when it is
    // empty or a blank text; a text read by ConverterInteiro or ConverterReal;
    // a number as it is, whole when `inteiro`.
    std::optional<double> Numero(const TLinhaPlanilha &l, int coluna, const QString &nome, bool inteiro) const;
    int Codigo(const TLinhaPlanilha &l) const;
    double Data(const TLinhaPlanilha &l);
    std::optional<double> Valor(const TLinhaPlanilha &l, int coluna) const;
    std::optional<int> Status(const TLinhaPlanilha &l, int coluna) const;
    // The order of day and month of the date texts of column B, decided by
    // all of them (a reader of its own reads the column to the sheet's last
    // row) the first time a text needs it.
    TOrdemData OrdemColuna();

    // Refuses the row when another row of the file gave the same station and
    // day (hour in Horário, month in Mensal), naming both.
    void ConferirRepetida(int codigo, double periodo, int posicao);
    void Iniciar(int codigo, double periodo);
    void Adicionar(const TLinhaPlanilha &l, int posicao);
    void Gravar();
    void Salvar(std::unique_ptr<TBRegistro> registro);
    QString Periodo() const;
    // The log's line of the record being gathered that was not stored.
    QString NaoGravado(const TExcecao &e) const;

    TImportarThread &m_imp;
    const TPedidoImportacao &m_pedido;
    const TLayoutImportacao m_layout;
    TLeitorPlanilha &m_leitor;
    TDRegistro &m_armazenador;
    TDIntercambioSerie &m_intercambio;
    TAcompanhamento &m_acompanhamento;

    int m_linha = 0;
    // The record being gathered: its station (0 for none), its month or day
    // and the rows taken into it, from m_primeira on.
    int m_codigo = 0;
    double m_periodo = 0;
    int m_pendentes = 0;
    int m_primeira = 0;
    ExCota m_ex;
    ExResumo m_resumo;
    ExCotaHoraria m_horaria;
    std::optional<TOrdemData> m_ordem;
    // Per station and month (day in Horário): the row that gave each
    // position, 0 for none.
    QHash<QPair<int, double>, QList<int>> m_linhasPeriodo;
};

std::optional<double> TLeitura::Numero(const TLinhaPlanilha &l, int coluna, const QString &nome, bool inteiro) const
{
    const TCelulaPlanilha &c = l.Celula(coluna);
    switch (c.Tipo) {
    case TTipoCelula::Vazia:
        return std::nullopt;
    case TTipoCelula::Numero:
    case TTipoCelula::Data:
        if (!inteiro || NumeroInteiro(c.Numero))
            return c.Numero;
        FalhaCelula(m_linha, coluna, QStringLiteral("%1 %2 não é um número inteiro").arg(nome).arg(c.Numero, 0, 'g', 17));
    case TTipoCelula::Texto:
        if (c.Texto.trimmed().isEmpty())
            return std::nullopt;
        try {
            return inteiro ? double(ConverterInteiro(c.Texto)) : ConverterReal(c.Texto);
        } catch (const EConvertError &e) {
            FalhaCelula(m_linha, coluna, e.Mensagem());
        }
    case TTipoCelula::Logico:
        break;
    }
    FalhaCelula(m_linha, coluna, QStringLiteral("%1 é um valor lógico, não um número").arg(nome));
}

int TLeitura::Codigo(const TLinhaPlanilha &l) const
{
    return int(Numero(l, COLUNA_ESTACAO, QStringLiteral("o código da estação"), true).value_or(0));
}

double TLeitura::Data(const TLinhaPlanilha &l)
{
    const TCelulaPlanilha &c = l.Celula(COLUNA_DATA);
    switch (c.Tipo) {
    case TTipoCelula::Vazia:
        FalhaCelula(m_linha, COLUNA_DATA, QStringLiteral("a data está vazia"));
    case TTipoCelula::Numero:
    case TTipoCelula::Data: {
        // A number in the date column is the workbook's serial of a date,
        // counted as the workbook counts its date cells.
        TDiaIncerto incerto = c.Incerteza;
        const double data = c.Tipo == TTipoCelula::Numero ? DataDeSerial(c.Numero, m_leitor.Contagem(), incerto)
                                                          : c.Numero;
        // A day the workbook does not tell: never read as one in silence.
        if (incerto != TDiaIncerto::Nenhum)
            FalhaCelula(m_linha, COLUNA_DATA, MotivoDiaIncerto(incerto, data));
        const QDate dia = DataParaQDate(data);
        if (dia.isValid() && dia.year() >= 1 && dia.year() <= 9999)
            return data;
        FalhaCelula(m_linha, COLUNA_DATA,
                    QStringLiteral("o número %1 não é uma data do Excel").arg(c.Numero, 0, 'g', 17));
    }
    case TTipoCelula::Texto: {
        // A day kept as text (the days before 1900): read where its order
        // of day and month is certain.
        const std::optional<TDataTexto> lida = LerDataTexto(c.Texto);
        if (!lida)
            FalhaCelula(m_linha, COLUNA_DATA,
                        QStringLiteral("a célula deve ter uma data do Excel ou um texto aaaa-mm-dd, não \"%1\"")
                            .arg(c.Texto));
        const TOrdemData ordem = lida->Ambigua() ? OrdemColuna() : TOrdemData::Incerta;
        if (const std::optional<double> data = DataDeTexto(*lida, ordem))
            return *data;
        // The sheet of an earlier export, which wrote the month first, is
        // told by nothing safe: its name only adds the advice to export again.
        const bool exportacaoAntiga =
            m_leitor.NomeFolha() == ExportarExcel::NOME_FOLHA_EXPORTACAO && m_leitor.MarcaPrograma().isEmpty();
        FalhaCelula(m_linha, COLUNA_DATA, MotivoDataTexto(c.Texto, *lida, ordem, exportacaoAntiga));
    }
    case TTipoCelula::Logico:
        break;
    }
    FalhaCelula(m_linha, COLUNA_DATA, QStringLiteral("a data é um valor lógico"));
}

TOrdemData TLeitura::OrdemColuna()
{
    if (m_ordem)
        return *m_ordem;
    TOrdemColuna ordem;
    try {
        // The rows the import reads: from row 1 while column A holds a code.
        const std::unique_ptr<TLeitorPlanilha> leitor = m_imp.AbrirLeitor(m_pedido.Arquivo, m_acompanhamento);
        TLinhaPlanilha l;
        for (int numero = 1; leitor->ProximaLinha(l) && l.Numero == numero; ++numero) {
            m_acompanhamento.VerificarParada();
            const TCelulaPlanilha &a = l.Celula(COLUNA_ESTACAO);
            if (a.Vazia() || (a.Numerica() && a.Numero == 0) || (a.Tipo == TTipoCelula::Texto && a.Texto.trimmed().isEmpty()))
                break;
            const TCelulaPlanilha &b = l.Celula(COLUNA_DATA);
            if (b.Tipo == TTipoCelula::Texto)
                if (const std::optional<TDataTexto> lida = LerDataTexto(b.Texto))
                    ordem.Adicionar(*lida);
        }
    } catch (const EParadaPedida &) {
        throw;
    } catch (const TExcecao &) {
        // The rows read so far decide: the import's own reading meets the
        // damage where it is.
    }
    m_ordem = ordem.Ordem(m_layout == TLayoutImportacao::Mensal);
    return *m_ordem;
}

std::optional<double> TLeitura::Valor(const TLinhaPlanilha &l, int coluna) const
{
    return Numero(l, coluna, QStringLiteral("o valor"), false);
}

std::optional<int> TLeitura::Status(const TLinhaPlanilha &l, int coluna) const
{
    const std::optional<double> status = Numero(l, coluna, QStringLiteral("o status"), true);
    return status ? std::optional<int>(int(*status)) : std::nullopt;
}

void TLeitura::Executar()
{
    m_acompanhamento.DefinirMaximo(PROGRESSO_MAXIMO);
    for (m_linha = 1;; ++m_linha) {
        m_acompanhamento.VerificarParada();
        const TLinhaPlanilha &l = m_leitor.Linha(m_linha);
        m_acompanhamento.DefinirPosicao(m_leitor.Progresso());
        const int codigo = Codigo(l);
        if (codigo == 0) {
            if (m_codigo != 0) {
                Gravar();
            } else if (m_linha == 1 && m_layout != TLayoutImportacao::Horario) {
                // The first row is taken as read (into an empty record) and
                // nothing follows it.
                m_imp.LinhasLidas = 1;
                throw EFimLeitura(
                    QStringLiteral("Linha 1, coluna A: a primeira linha não tem o código de uma estação; nada foi importado."));
            }
            break;
        }
        const double data = Data(l);
        double periodo = 0;
        int posicao = 0;
        if (m_layout == TLayoutImportacao::Horario) {
            // The slack is added to the time as written, on the calendar
            // (before 30 December 1899 too, where a day number's time runs
            // away from zero): 23:59:59 is the next day's hour 0.
            QDate dia;
            QTime hora;
            DecomporDia(data, dia, hora);
            const QDateTime momento = DataHoraSemFuso(dia, hora).addMSecs(FOLGA_HORA_MS);
            periodo = QDateParaData(momento.date());
            posicao = momento.time().hour();
        } else {
            int d = 0, mes = 0, ano = 0;
            DecodificarData(data, d, mes, ano);
            periodo = CodificarData(1, mes, ano);
            posicao = d - 1;
        }
        ConferirRepetida(codigo, periodo, posicao);
        if (m_codigo != 0 && (codigo != m_codigo || periodo != m_periodo))
            Gravar();
        if (m_codigo == 0)
            Iniciar(codigo, periodo);
        Adicionar(l, posicao);
        ++m_imp.LinhasLidas;
        if (m_pendentes++ == 0)
            m_primeira = m_linha;
    }
    m_acompanhamento.DefinirPosicao(PROGRESSO_MAXIMO);
}

void TLeitura::ConferirRepetida(int codigo, double periodo, int posicao)
{
    const bool mensal = m_layout == TLayoutImportacao::Mensal;
    QList<int> &linhas = m_linhasPeriodo[{codigo, periodo}];
    if (linhas.isEmpty())
        linhas.fill(0, mensal ? 1 : m_layout == TLayoutImportacao::Horario ? HORAS_DIA : DIAS_MES);
    int &anterior = linhas[mensal ? 0 : posicao];
    if (anterior == 0) {
        anterior = m_linha;
        return;
    }
    const QDate dia = DataParaQDate(periodo);
    QString oQue, cada;
    if (mensal) {
        oQue = QStringLiteral("o mês %1").arg(dia.toString(QStringLiteral("MM/yyyy")));
        cada = QStringLiteral("cada mês");
    } else if (m_layout == TLayoutImportacao::Horario) {
        oQue = QStringLiteral("a hora %1:00 de %2")
                   .arg(posicao, 2, 10, QLatin1Char('0'))
                   .arg(dia.toString(QStringLiteral("dd/MM/yyyy")));
        cada = QStringLiteral("cada hora");
    } else {
        oQue = QStringLiteral("o dia %1").arg(dia.addDays(posicao).toString(QStringLiteral("dd/MM/yyyy")));
        cada = QStringLiteral("cada dia");
    }
    FalhaCelula(m_linha, COLUNA_DATA,
                QStringLiteral("%1 da estação %2 já está na linha %3; %4 deve estar numa linha só")
                    .arg(oQue)
                    .arg(codigo)
                    .arg(anterior)
                    .arg(cada));
}

void TLeitura::Iniciar(int codigo, double periodo)
{
    m_codigo = codigo;
    m_periodo = periodo;
    const int nivel = m_pedido.NivelConsistencia;
    if (m_layout == TLayoutImportacao::Horario) {
        m_horaria = ExCotaHoraria();
        m_horaria.EstacaoCodigo = codigo;
        m_horaria.NivelConsistencia = nivel;
        m_horaria.Data = periodo;
        m_horaria.Valores.fill(NULO_REAL, HORAS_DIA);
        m_horaria.Status.fill(NULO_INT, HORAS_DIA);
        m_horaria.TipoMedicao = m_pedido.TipoMedicao;
        return;
    }
    const int posicoes = m_layout == TLayoutImportacao::DuasLeiturasChuva ? 2 * DIAS_MES : DIAS_MES;
    m_ex = ExCota();
    m_ex.EstacaoCodigo = codigo;
    m_ex.NivelConsistencia = nivel;
    m_ex.Data = periodo;
    m_ex.Valores.fill(NULO_REAL, posicoes);
    m_ex.Status.fill(NULO_INT, posicoes);
    if (m_layout == TLayoutImportacao::DuasLeiturasCota)
        m_ex.Valores2.fill(NULO_REAL, DIAS_MES);
    if (m_layout == TLayoutImportacao::DuasLeiturasChuva)
        m_ex.TipoMedicao = m_pedido.TipoMedicao;
    m_resumo = ExResumo();
    m_resumo.EstacaoCodigo = codigo;
    m_resumo.NivelConsistencia = nivel;
    m_resumo.Data = periodo;
}

void TLeitura::Adicionar(const TLinhaPlanilha &l, int posicao)
{
    switch (m_layout) {
    case TLayoutImportacao::Diario:
    case TLayoutImportacao::Mensal: {
        const std::optional<double> valor = Valor(l, COLUNA_C);
        const std::optional<int> status = Status(l, COLUNA_D);
        m_ex.Valores[posicao] = m_resumo.Valor = valor.value_or(NULO_REAL);
        m_ex.Status[posicao] = m_resumo.Status = status ? *status : valor ? STATUS_REAL : NULO_INT;
        break;
    }
    case TLayoutImportacao::DuasLeiturasCota:
    case TLayoutImportacao::DuasLeiturasChuva: {
        const std::optional<double> primeira = Valor(l, COLUNA_C);
        const std::optional<double> segunda = Valor(l, COLUNA_D);
        const std::optional<int> status = Status(l, COLUNA_E);
        m_ex.Valores[posicao] = primeira.value_or(NULO_REAL);
        m_ex.Status[posicao] = status.value_or(NULO_INT);
        if (m_layout == TLayoutImportacao::DuasLeiturasCota) {
            m_ex.Valores2[posicao] = segunda.value_or(NULO_REAL);
            break;
        }
        // Rainfall keeps the second reading of day d, and its status, at 31 + d.
        if (primeira || segunda)
            m_ex.Valores[DIAS_MES + posicao] = segunda.value_or(NULO_REAL);
        if (status)
            m_ex.Status[DIAS_MES + posicao] = *status;
        break;
    }
    case TLayoutImportacao::Horario: {
        const std::optional<double> valor = Valor(l, COLUNA_C);
        const std::optional<int> status = Status(l, COLUNA_D);
        m_horaria.Valores[posicao] = valor.value_or(NULO_REAL);
        m_horaria.Status[posicao] = status.value_or(NULO_INT);
        break;
    }
    }
}

QString TLeitura::Periodo() const
{
    const QDate dia = DataParaQDate(m_periodo);
    return m_layout == TLayoutImportacao::Horario ? dia.toString(QStringLiteral("dd/MM/yyyy"))
                                                  : dia.toString(QStringLiteral("MM/yyyy"));
}

void TLeitura::Salvar(std::unique_ptr<TBRegistro> registro)
{
    try {
        SalvarNaImportacao(m_armazenador, *registro);
    } catch (const EParadaPedida &) {
        throw;
    } catch (const EFalhaBancoImportacao &e) {
        throw EFalhaBancoImportacao(NaoGravado(e));
    } catch (const TExcecao &e) {
        throw EFimLeitura(NaoGravado(e));
    }
    ++m_imp.RegistrosGravados;
}

QString TLeitura::NaoGravado(const TExcecao &e) const
{
    const QString linhas = m_pendentes == 1
                               ? QStringLiteral("Linha %1").arg(m_primeira)
                               : QStringLiteral("Linhas %1 a %2").arg(m_primeira).arg(m_primeira + m_pendentes - 1);
    return QStringLiteral("%1: o registro da estação %2 de %3 não foi gravado: %4")
        .arg(linhas, QString::number(m_codigo), Periodo(), ComPonto(e.Mensagem()));
}

void TLeitura::Gravar()
{
    switch (m_layout) {
    case TLayoutImportacao::Diario:
        Salvar(m_intercambio.RegistroDeExCota(m_ex));
        break;
    case TLayoutImportacao::Mensal:
        Salvar(m_intercambio.RegistroDeResumo(m_resumo));
        break;
    case TLayoutImportacao::DuasLeiturasCota:
        // One stage record per reading hour, with the same statuses.
        m_ex.Hora = CodificarHora(7, 0, 0);
        Salvar(m_intercambio.RegistroDeExCotaLeitura(m_ex));
        m_ex.Valores = m_ex.Valores2;
        m_ex.Hora = CodificarHora(17, 0, 0);
        Salvar(m_intercambio.RegistroDeExCotaLeitura(m_ex));
        break;
    case TLayoutImportacao::DuasLeiturasChuva:
        Salvar(m_intercambio.RegistroDeExCotaLeitura(m_ex));
        break;
    case TLayoutImportacao::Horario:
        Salvar(m_intercambio.RegistroDeExCotaHoraria(m_horaria));
        break;
    }
    m_imp.LinhasProcessadas += m_pendentes;
    m_pendentes = 0;
    m_codigo = 0;
}

// The log, line by line, each written at once (straight to the file, with
// no buffer of the device's in between), into the temporary beside it that
// takes its name when the run is over (the one rule of a file the user's
// choice names: never the open database, never a half file at the name).
class TLog {
public:
    explicit TLog(const QString &arquivo) : m_destino(arquivo)
    {
        if (!m_destino.AbrirTemporario(m_arquivo, QIODevice::Unbuffered))
            throw EUExcecao(QStringLiteral("Não foi possível criar o arquivo de log \"%1\": %2.")
                                .arg(arquivo, TraduzirTextoSistema(m_arquivo.errorString())));
    }

    void Escrever(const QString &linha)
    {
        // A failure of the database in Portuguese, as the memo says it.
        const QByteArray bytes = BytesCopiaTexto(TraduzirMensagemSQLite(linha) + u'\n');
        if (m_arquivo.write(bytes) != bytes.size() || !m_arquivo.flush())
            throw EUExcecao(QStringLiteral("Não foi possível gravar o arquivo de log \"%1\": %2.")
                                .arg(m_destino.Arquivo(), TraduzirTextoSistema(m_arquivo.errorString())));
    }

    // The log takes its name.
    void Concluir()
    {
        m_arquivo.close();
        m_destino.Concluir();
    }

private:
    TArquivoDestino m_destino;
    QFile m_arquivo;
};

} // namespace

TLayoutImportacao Layout(const TPedidoImportacao &pedido)
{
    if (pedido.DuasLeiturasChuva)
        return TLayoutImportacao::DuasLeiturasChuva;
    if (pedido.Horario)
        return TLayoutImportacao::Horario;
    if (pedido.DuasLeiturasCota)
        return TLayoutImportacao::DuasLeiturasCota;
    return pedido.Mensal ? TLayoutImportacao::Mensal : TLayoutImportacao::Diario;
}

bool LayoutAtende(TTipoRegistro tipo, TLayoutImportacao layout)
{
    switch (layout) {
    case TLayoutImportacao::Diario:
    case TLayoutImportacao::Mensal:
        return tipo == tregCotas || tipo == tregVazoes || tipo == tregChuvas;
    case TLayoutImportacao::Horario:
        return tipo == tregCotas24 || tipo == tregChuvas24 || tipo == tregVazoes24;
    case TLayoutImportacao::DuasLeiturasCota:
        return tipo == tregCotas;
    case TLayoutImportacao::DuasLeiturasChuva:
        return tipo == tregChuvas2;
    }
    return false;
}

int NivelImportacao(const TPedidoImportacao &pedido)
{
    return pedido.QualAgua ? NIVEL_USUARIO_ADMINISTRADOR : NIVEL_USUARIO_TECNICO;
}

QString CarimboLog(const QDateTime &inicio)
{
    const QTime t = inicio.time();
    return inicio.date().toString(QStringLiteral("dd-MM-yyyy")) + u' ' + t.toString(QStringLiteral("HHmmss")) +
           t.toString(QStringLiteral("ss"));
}

QString ArquivoLog(const QString &planilha, const QDateTime &inicio)
{
    const QString extensao = QFileInfo(planilha).suffix();
    const QString base = extensao.isEmpty() ? planilha : planilha.chopped(extensao.size() + 1);
    return base + u'_' + CarimboLog(inicio) + QStringLiteral(".txt");
}

int RemoverLogsAbandonados(const QString &planilha)
{
    // The logs of every earlier run of the same workbook: "<base>_<date> <time>.txt".
    const QString exemplo = ArquivoLog(planilha, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    const QFileInfo log(exemplo);
    const QString nome = log.fileName();
    const QString base = nome.left(nome.size() - qsizetype(QStringLiteral("_01-01-2000 00000000.txt").size()));
    return TArquivoDestino::RemoverAbandonados(
        log.absolutePath(), QRegularExpression::escape(base) + QStringLiteral("_[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{8}\\.txt"));
}

QStringList AberturaLog(const QDateTime &inicio)
{
    return {QStringLiteral("********** Geração de arquivos de QualAgua %1 **********").arg(CarimboLog(inicio)),
            QStringLiteral(" ")};
}

QStringList FechamentoLogQualAgua(int lidas, int processadas, const QDateTime &momento)
{
    return {QStringLiteral(" "),
            QStringLiteral("Foram lidas %1 linhas, e um total de %2 foram processados com sucesso.")
                .arg(lidas)
                .arg(processadas),
            QStringLiteral(" "),
            QStringLiteral("********** Finalização de Geração de arquivos QualAgua %1 **********").arg(CarimboLog(momento))};
}

TImportarThread::TImportarThread(TPedidoImportacao pedido)
    : Pedido(std::move(pedido)), Relogio([] { return QDateTime::currentDateTime(); }),
      AbrirLeitor([](const QString &arquivo, const TAcompanhamento &acompanhamento) {
          return AbrirPlanilha(arquivo, &acompanhamento);
      })
{
}

QString TImportarThread::MensagemConclusao() const
{
    if (Interrompida && Desfeita)
        return Pedido.QualAgua ? MENSAGEM_QUALAGUA_INTERROMPIDA : MENSAGEM_IMPORTACAO_INTERROMPIDA;
    return Sucesso() ? MENSAGEM_IMPORTACAO_CONCLUIDA : MENSAGEM_ERRO_IMPORTACAO;
}

QString TImportarThread::MensagemContagem() const
{
    if (!Pedido.QualAgua)
        return QString();
    if (LinhasProcessadas == 1)
        return QStringLiteral("Importação concluida. Foi importado 1 registro.");
    return QStringLiteral("Importação concluida. Foram importados %1 registros.").arg(LinhasProcessadas);
}

void TImportarThread::Importar(TAcompanhamento &acompanhamento)
{
    Log.clear();
    LinhasLidas = LinhasProcessadas = RegistrosGravados = 0;
    Falha.clear();
    Interrompida = Desfeita = false;
    const QDateTime inicio = Relogio();

    VerificarAcesso(NivelImportacao(Pedido));
    const TLayoutImportacao layout = Layout(Pedido);
    if (Pedido.QualAgua ? Pedido.Tipo != tregQualAgua : !LayoutAtende(Pedido.Tipo, layout))
        throw EUDadoInvalido(QStringLiteral("Registros de \"%1\" não podem ser importados neste formato de planilha.")
                                 .arg(NomeTipoRegistro(Pedido.Tipo)));
    const std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(Pedido.Tipo);
    TDIntercambioSerie *intercambio = armazenador ? Intercambio(*armazenador) : nullptr;
    if (!intercambio)
        throw EUDadoInvalido(QStringLiteral("Registros de \"%1\" não podem ser importados do Excel.")
                                 .arg(NomeTipoRegistro(Pedido.Tipo)));
    std::unique_ptr<TLeitorPlanilha> leitor;
    try {
        leitor = AbrirLeitor(Pedido.Arquivo, acompanhamento);
    } catch (const EParadaPedida &) {
        // Stopped while the workbook was opened: nothing was written, not
        // even the log.
        Interrompida = Desfeita = true;
        Falha = LINHA_INTERROMPIDA_ABERTURA;
        return;
    }

    Log = ArquivoLog(Pedido.Arquivo, inicio);
    // A killed run's log temporary carries another time in its name: no
    // writer of this log's own name would find it.
    RemoverLogsAbandonados(Pedido.Arquivo);
    TLog log(Log);
    for (const QString &linha : AberturaLog(inicio))
        log.Escrever(linha);

    // The whole file in one transaction (see Concluir).
    TDBanco &banco = armazenador->Banco();
    banco.IniciarTransacao();
    try {
        if (Pedido.QualAgua) {
            const TLeituraQualAgua lida = LerPlanilhaQualAgua(*leitor, *armazenador, *intercambio, acompanhamento,
                                                              [&log](const QString &linha) { log.Escrever(linha); });
            LinhasLidas = lida.LinhasLidas;
            LinhasProcessadas = RegistrosGravados = lida.LinhasProcessadas;
            Falha = lida.Falha;
            Interrompida = lida.Interrompida;
            Desfeita = lida.Desfazer;
            Concluir(banco, acompanhamento, [&log](const QString &linha) { log.Escrever(linha); });
            for (const QString &linha : FechamentoLogQualAgua(LinhasLidas, LinhasProcessadas, Relogio()))
                log.Escrever(linha);
            log.Concluir();
            return;
        }
        TLeitura leitura(*this, *leitor, *armazenador, *intercambio, acompanhamento);
        try {
            leitura.Executar();
            // A stop asked for while the last record was stored.
            acompanhamento.VerificarParada();
        } catch (const EFimLeitura &e) {
            // A row refused: nothing of the file stays, so that the file put
            // right imports whole, once.
            Falha = e.Mensagem();
            Desfeita = true;
        } catch (const EParadaPedida &) {
            // A stopped file leaves nothing of itself, as a refused one.
            Interrompida = Desfeita = true;
            Falha = QStringLiteral("Linha %1: importação interrompida pelo usuário.").arg(leitura.LinhaAtual());
        } catch (const EFalhaBancoImportacao &e) {
            Falha = e.Mensagem();
            Desfeita = true;
        } catch (const TExcecao &e) {
            // The sheet itself cannot be read further.
            Falha = QStringLiteral("Linha %1: %2").arg(leitura.LinhaAtual()).arg(ComPonto(e.Mensagem()));
            Desfeita = true;
        }
        if (!Falha.isEmpty())
            log.Escrever(Falha);
        Concluir(banco, acompanhamento, [&log](const QString &linha) { log.Escrever(linha); });
        log.Concluir();
    } catch (...) {
        try {
            if (banco.EmTransacao())
                banco.CancelarTransacao();
        } catch (...) {
        }
        throw;
    }
}

void TImportarThread::Concluir(TDBanco &banco, const TAcompanhamento &acompanhamento,
                               const std::function<void(const QString &)> &escrever)
{
    if (!Desfeita) {
        try {
            banco.ConfirmarTransacao();
        } catch (const EParadaPedida &) {
            // Stopped while the confirmation waited for another program's
            // lock: nothing of the file was written.
            Desfeita = Interrompida = true;
            const QString linha = Pedido.QualAgua ? LINHA_QUALAGUA_INTERROMPIDA_GRAVACAO : LINHA_INTERROMPIDA_GRAVACAO;
            if (Falha.isEmpty())
                Falha = linha;
            escrever(linha);
        } catch (const TExcecao &e) {
            Desfeita = true;
            const QString linha = QStringLiteral("Os registros não foram gravados: %1").arg(ComPonto(e.Mensagem()));
            if (Falha.isEmpty())
                Falha = linha;
            escrever(linha);
        }
        if (!Desfeita && DepoisDeGravar)
            DepoisDeGravar();
        // A stop that came once the file was stored stops nothing: the file
        // is named as stored, and importing it again would store it twice.
        if (!Desfeita && acompanhamento.PararPedido())
            escrever(Pedido.QualAgua ? LINHA_QUALAGUA_GRAVADA_ANTES_DA_PARADA : LINHA_GRAVADO_ANTES_DA_PARADA);
    }
    if (Desfeita) {
        try {
            if (banco.EmTransacao())
                banco.CancelarTransacao();
        } catch (...) {
        }
        LinhasProcessadas = RegistrosGravados = 0;
        escrever(Pedido.QualAgua ? LINHA_QUALAGUA_DESFEITA : LINHA_IMPORTACAO_DESFEITA);
    } else if (!Falha.isEmpty() && LinhasLidas > 0) {
        escrever(Pedido.QualAgua ? LinhaAmostrasAntes(RegistrosGravados) : LinhaGravadosAntes(RegistrosGravados));
    }
}

} // namespace ImportarExcel

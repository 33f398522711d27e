/*
 * Turns each sample row of a water-quality sheet into a record and stores it, with a log line for
 * each cell it refuses. LerPlanilhaQualAgua drives the run: the headings come first, because the
 * list of parameter columns built from them tells every later row which cells to read and which
 * slot each one fills. Each row then gets its own TConferenciaLinha, which fills one sample and
 * gathers its errors; only a row without errors goes on to the exchange object, which builds the
 * record, and to the storage. Cells pass through TextoCelulaQualAgua before conversion, except the
 * date and a numeric or empty hour, which are taken from the cell itself. Failures that end the
 * reading come back in the result's Falha, with Desfazer telling the caller whether the file must
 * be undone.
 */
#include "excel/logic/ImportacaoQualAgua.h"

#include "excel/logic/GravacaoImportacao.h"
#include "excel/logic/LeitorPlanilha.h"

#include "core/MensagensSQLite.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "data/DIntercambioSerie.h"

#include <QLocale>

#include <cmath>
#include <iterator>

namespace ImportarExcel {

namespace {

// Names must be written in lower case in both tables below, since ConverterPosicao lowers the
// cell's text before comparing; an entry with a capital would never match.
struct TNomeCodigo {
    const char16_t *nome;
    int codigo;
};

// The codes belong to this table alone: "40%" is 9 here and 6 in the vertical table, "integrada" 8
// here and 3 there. Both spellings of "superfície" are listed because accents are compared as
// written.
constexpr TNomeCodigo POSICOES_HORIZONTAIS[] = {
    {u"margem direita", 1}, {u"centro", 2},      {u"margem esquerda", 3}, {u"composta", 4},
    {u"extra", 5},          {u"indefinida", 6},  {u"superfície", 7},      {u"superficie", 7},
    {u"integrada", 8},      {u"40%", 9},         {u"50%", 10}};

constexpr TNomeCodigo POSICOES_VERTICAIS[] = {
    {u"superficial", 2}, {u"integrada", 3}, {u"fundo", 4}, {u"20%", 5}, {u"40%", 6},
    {u"50%", 7},         {u"60%", 8},       {u"70%", 9},   {u"80%", 10}};

struct TTextoStatus {
    const char16_t *texto;
    int status;
};

// Compared with case, unlike the positions: "VA" matches, "va" does not. A numeric cell holding 2
// arrives as the text "2" and so gives the same status as "<".
constexpr TTextoStatus TEXTOS_STATUS[] = {{u"", STATUS_BRANCO},
                                          {u"1", STATUS_REAL},
                                          {u"<", STATUS_QA_MENOR},
                                          {u"2", STATUS_QA_MENOR},
                                          {u"VA", STATUS_QA_VA},
                                          {u"3", STATUS_QA_VA},
                                          {u"ND", STATUS_QA_ND},
                                          {u"4", STATUS_QA_ND},
                                          {u">", STATUS_QA_MAIOR},
                                          {u"5", STATUS_QA_MAIOR}};

// Text without a match goes back untouched so that a code typed directly still works: " Centro "
// becomes "2", while "2" passes through as "2". An unknown name passes too, and is caught when
// Coleta fails to read it as an integer.
template <std::size_t N>
QString ConverterPosicao(const TNomeCodigo (&mapa)[N], const QString &texto)
{
    const QString chave = texto.trimmed().toLower();
    for (const TNomeCodigo &p : mapa)
        if (chave == QStringView(p.nome))
            return QString::number(p.codigo);
    return texto;
}

// A text that is blank, or the integer it holds; none when it holds another text.
std::optional<int> Inteiro(const QString &texto)
{
    try {
        return ConverterInteiro(texto);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

// Only a conversion error becomes an empty result, which callers report against their own cell; an
// exception of another kind passes through.
std::optional<double> Real(const QString &texto)
{
    try {
        return ConverterReal(texto);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

// A day number that stands for a date from year 1 to 9999.
bool DataHoraValida(double numero)
{
    const QDate dia = DataParaQDate(numero);
    return dia.isValid() && dia.year() >= 1 && dia.year() <= 9999;
}

// A log line stays one line whatever texts of the sheet it quotes, and
// says a failure of the database in Portuguese.
QString UmaLinha(QString texto)
{
    // Each break character becomes one blank, so a CR LF pair leaves two. The parameter is a copy,
    // so the caller's text keeps its breaks.
    for (QChar &c : texto)
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return TraduzirMensagemSQLite(texto);
}

QString LinhaErro(int numero, const QString &coluna)
{
    return QStringLiteral("Erro na linha %1 da coluna %2.").arg(numero).arg(coluna);
}

// The reading of one row, step by step.
class TConferenciaLinha {
public:
    // Keeps references to the row and the headings, so both must outlive the object; the serial
    // count is copied.
    TConferenciaLinha(const TLinhaPlanilha &linha, int numero, const TCabecalhoQualAgua &cabecalho,
                      const TContagemSerial &contagem)
        : m_linha(linha), m_numero(numero), m_cabecalho(cabecalho), m_contagem(contagem)
    {
    }

    // The steps run in order and a failed step stops the ones after it, but cells within a step
    // are mostly checked together: a row with a bad depth and a bad rain cell logs both, and its
    // parameter columns are not looked at.
    TLinhaQualAgua Executar()
    {
        ExQualAgua &a = m_r.Amostra;
        a.NivelConsistencia = NIVEL_BRUTO;
        // One slot per parameter, filled before the columns are read, so code c can be written at
        // index c - 1 and a parameter without a column in the sheet stays null with a blank
        // status.
        a.Valores.fill(NULO_REAL, TBQualAgua::NUM_PARAMETROS);
        a.Status.fill(STATUS_BRANCO, TBQualAgua::NUM_PARAMETROS);
        if (!Estacao())
            return m_r;
        DataHora();
        if (m_r.Limpa())
            Coleta();
        if (m_r.Limpa())
            Valores();
        if (m_r.Limpa())
            Status();
        return m_r;
    }

private:
    QString Texto(int coluna) const { return TextoCelulaQualAgua(m_linha.Celula(coluna)); }
    void Erro(const QString &coluna) { m_r.Erros << LinhaErro(m_numero, coluna); }

    bool Estacao()
    {
        const QString texto = Texto(COLUNA_QUALAGUA_ESTACAO);
        // Inteiro accepts a blank text, so the blank has to be turned away here: a sample cannot
        // go without a station.
        const std::optional<int> codigo = texto.trimmed().isEmpty() ? std::nullopt : Inteiro(texto);
        if (!codigo) {
            Erro(QStringLiteral("estação"));
            return false;
        }
        m_r.Amostra.EstacaoCodigo = *codigo;
        return true;
    }

    // A B cell that is not numeric ends the step before C is read. A numeric B with a refused day
    // does not, so one row may log both a date and an hour error.
    void DataHora()
    {
        const TCelulaPlanilha &b = m_linha.Celula(COLUNA_QUALAGUA_DATA);
        if (!b.Numerica()) {
            Erro(QStringLiteral("Data/Hora"));
            return;
        }
        // A plain number is the workbook's serial of the date, counted as
        // its date cells are.
        TDiaIncerto incerto = b.Incerteza;
        // Only a plain number is converted from the workbook's count; a date cell already holds a
        // day number and converting it again would shift it. The uncertainty starts from the
        // cell's own, so the test below serves both kinds.
        const double data = b.Tipo == TTipoCelula::Numero ? DataDeSerial(b.Numero, m_contagem, incerto) : b.Numero;
        // A day the workbook does not tell (serial 0, a negative serial of an
        // unknown count, an .xls date of 1 January 1900 that may be any day
        // up to it): an error of the cell with its reason, never a day in
        // silence.
        if (incerto != TDiaIncerto::Nenhum)
            m_r.Erros << UmaLinha(QStringLiteral("Erro na linha %1 da coluna Data: %2.")
                                      .arg(m_numero)
                                      .arg(MotivoDiaIncerto(incerto, data)));
        else if (!DataHoraValida(data))
            m_r.Erros << QStringLiteral("Erro na linha %1 da coluna Data: o número %2 não é uma data do Excel.")
                             .arg(m_numero)
                             .arg(b.Numero, 0, 'g', 17);
        else
            m_r.Amostra.Data = QDateParaData(DataParaQDate(data));
        // The hour keeps its whole number, day part included, which is why it must pass the same
        // year range as the date.
        const double hora = Hora();
        if (DataHoraValida(hora))
            m_r.Amostra.Hora = hora;
        else
            Erro(QStringLiteral("Hora"));
    }

    // C's number: 0 when empty, a text read as a number; raises for any other text.
    double Hora() const
    {
        const TCelulaPlanilha &c = m_linha.Celula(COLUNA_QUALAGUA_HORA);
        if (c.Vazia())
            return 0;
        if (c.Numerica())
            return c.Numero;
        const QString texto = TextoCelulaQualAgua(c);
        if (c.Tipo == TTipoCelula::Texto) {
            // Blanks alone count as 00:00, like an empty cell. Testing this before Real keeps the
            // result from depending on how a blank text converts.
            if (texto.trimmed().isEmpty())
                return 0;
            if (const std::optional<double> numero = Real(texto))
                return *numero;
        }
        // Raised rather than added to Erros, so no result comes back for the row and the sheet's
        // loop ends. A cell that is neither empty, numeric nor text also ends here.
        throw ECelulaQualAguaIlegivel(
            QStringLiteral("Erro na linha %1 da coluna Hora: \"%2\" não é um número; a leitura da planilha parou nesta linha.")
                .arg(m_numero)
                .arg(texto));
    }

    void Coleta()
    {
        ExQualAgua &a = m_r.Amostra;
        // Writes the field only when the text converts; otherwise the field keeps its initial
        // value and the column is logged under its name.
        const auto inteiro = [&](const QString &texto, int &campo, const QString &coluna) {
            const std::optional<int> v = Inteiro(texto);
            if (v)
                campo = *v;
            else
                Erro(coluna);
        };
        inteiro(Texto(COLUNA_QUALAGUA_NUM_MEDICAO), a.NumMedicao, QStringLiteral("número de medição"));
        // The name is changed to its code first, so one integer check covers names and codes:
        // "Margem Esquerda" becomes "3", then 3.
        inteiro(ConverterPosicaoHorizontal(Texto(COLUNA_QUALAGUA_POS_HORIZ)), a.PosHorizColeta,
                QStringLiteral("Posição Horizontal"));
        inteiro(ConverterPosicaoVertical(Texto(COLUNA_QUALAGUA_POS_VERT)), a.PosVertColeta,
                QStringLiteral("Posição Vertical"));
        inteiro(Texto(COLUNA_QUALAGUA_CHOVEU), a.Choveu, QStringLiteral("Choveu"));
        const std::optional<double> profundidade = Real(Texto(COLUNA_QUALAGUA_PROFUNDIDADE));
        if (profundidade)
            a.Profundidade = *profundidade;
        else
            Erro(QStringLiteral("Profundidade"));
    }

    void Valores()
    {
        // The index stays in range because LerCabecalhoQualAgua lists only codes from 1 to
        // NUM_PARAMETROS. When two value columns carry the same code, the one further right is
        // kept.
        for (const TColunaQualAgua &c : m_cabecalho.Colunas) {
            if (c.Status)
                continue;
            const QString texto = Texto(c.Coluna);
            const std::optional<double> valor = Real(texto);
            if (valor)
                m_r.Amostra.Valores[c.Codigo - 1] = *valor;
            else
                m_r.Erros << UmaLinha(QStringLiteral("Erro na linha %1 da coluna %2 valor não processado %3.")
                                          .arg(m_numero)
                                          .arg(LetraColuna(c.Coluna), texto));
        }
    }

    // In parameter order: the storage keeps parameter c's status in its slot.
    void Status()
    {
        for (const TColunaQualAgua &c : m_cabecalho.Colunas) {
            if (!c.Status)
                continue;
            // The status is matched as text, not converted as a number, so "<" and "ND" are
            // accepted beside the digits and a 6 is refused.
            const QString texto = Texto(c.Coluna);
            const std::optional<int> status = StatusQualAgua(texto);
            if (status)
                m_r.Amostra.Status[c.Codigo - 1] = *status;
            else
                m_r.Erros << UmaLinha(QStringLiteral("Erro na linha %1 da coluna %2 valor de status não processado %3.")
                                          .arg(m_numero)
                                          .arg(LetraColuna(c.Coluna), texto));
        }
    }

    const TLinhaPlanilha &m_linha;
    const int m_numero;
    const TCabecalhoQualAgua &m_cabecalho;
    const TContagemSerial m_contagem;
    TLinhaQualAgua m_r;
};

} // namespace

QString ConverterPosicaoHorizontal(const QString &texto)
{
    return ConverterPosicao(POSICOES_HORIZONTAIS, texto);
}

QString ConverterPosicaoVertical(const QString &texto)
{
    return ConverterPosicao(POSICOES_VERTICAIS, texto);
}

std::optional<int> StatusQualAgua(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const TTextoStatus &s : TEXTOS_STATUS)
        if (t == QStringView(s.texto))
            return s.status;
    return std::nullopt;
}

QString TextoCelulaQualAgua(const TCelulaPlanilha &celula)
{
    switch (celula.Tipo) {
    case TTipoCelula::Vazia:
        return QString();
    case TTipoCelula::Numero:
    case TTipoCelula::Data: {
        // A whole number as its digits: a station code stored as the number
        // 61000000 is not "6.1e+07".
        const double v = celula.Numero;
        // Below 9.0e15 a double still holds each whole number exactly (the limit is 2^53, about
        // 9.007e15) and the cast to qint64 cannot overflow. The finite test keeps infinities and
        // NaN away from the cast.
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15)
            return QString::number(qint64(v));
        QLocale local;
        local.setNumberOptions(QLocale::OmitGroupSeparator);
        // The shortest form that still identifies the same double, so 0.1 is not written with a
        // tail of digits. With a comma locale 1234.5 gives "1234,5".
        return local.toString(v, 'g', QLocale::FloatingPointShortest);
    }
    case TTipoCelula::Texto:
        return celula.Texto;
    case TTipoCelula::Logico:
        // Neither word is a status, a position name or a number, so a logical cell in those
        // columns is logged as an error.
        return celula.Numero != 0 ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    }
    return QString();
}

TCabecalhoQualAgua LerCabecalhoQualAgua(const TLinhaPlanilha &titulos)
{
    TCabecalhoQualAgua cabecalho;
    for (int p = 0; p < NUM_COLUNAS_QUALAGUA_PARAMETROS; ++p) {
        const int coluna = COLUNA_QUALAGUA_PARAMETROS + p;
        // Skips the letter and takes three characters: "P001 Alcalinidade total" gives "001", then
        // 1. Trimming comes first, since a leading blank would shift the cut.
        const QString codigo = TextoCelulaQualAgua(titulos.Celula(coluna)).trimmed().mid(1, 3);
        if (codigo.trimmed().isEmpty())
            continue;
        const std::optional<int> n = Inteiro(codigo);
        // The column's place, not its heading, decides its role: p = 0 (I) is a status, p = 1 (J)
        // a value. A code such as 200 is above the 147 parameters and becomes a heading error.
        if (n && *n >= 1 && *n <= TBQualAgua::NUM_PARAMETROS)
            cabecalho.Colunas.append({coluna, p % 2 == 0, *n});
        else
            cabecalho.Erros << QStringLiteral("Erro no cabeçalho da coluna %1.").arg(LetraColuna(coluna));
    }
    return cabecalho;
}

TLinhaQualAgua LerLinhaQualAgua(const TLinhaPlanilha &linha, int numero, const TCabecalhoQualAgua &cabecalho,
                                const TContagemSerial &contagem)
{
    // A new object for each row, so errors and values of one row cannot reach the next.
    return TConferenciaLinha(linha, numero, cabecalho, contagem).Executar();
}

TLeituraQualAgua LerPlanilhaQualAgua(TLeitorPlanilha &leitor, TDRegistro &armazenador,
                                     TDIntercambioSerie &intercambio, TAcompanhamento &acompanhamento,
                                     const std::function<void(const QString &)> &escreverLinha)
{
    const auto escrever = [&](const QString &linha) { escreverLinha(UmaLinha(linha)); };
    TLeituraQualAgua importacao;
    constexpr int PROGRESSO_MAXIMO = 1000;
    acompanhamento.DefinirMaximo(PROGRESSO_MAXIMO);
    // Falha gets the same cleaned text that goes to the log, since escrever applies UmaLinha as
    // well.
    const auto falhar = [&](const QString &linha) {
        importacao.Falha = UmaLinha(linha);
        escrever(linha);
    };
    // Stays 0 until a data row is reached, which is how the last handler tells a failure in the
    // headings from one further down.
    int numero = 0;
    try {
        const TCabecalhoQualAgua cabecalho = LerCabecalhoQualAgua(leitor.Linha(1));
        for (const QString &erro : cabecalho.Erros)
            escrever(erro);
        if (!cabecalho.Erros.isEmpty()) {
            // All heading errors are in the log by now, but Falha keeps only the first. Desfazer
            // stays false, as no row has been stored.
            importacao.Falha = cabecalho.Erros.constFirst();
        } else {
            TLinhaPlanilha linha = leitor.Linha(2);
            for (;;) {
                // Data rows count from 1, so sheet row 2 is logged as "Linha 1".
                numero = linha.Numero - 1;
                // Checked before the count goes up, so a row the stop prevented is not counted as
                // read.
                acompanhamento.VerificarParada();
                ++importacao.LinhasLidas;
                const TLinhaQualAgua lida = LerLinhaQualAgua(linha, numero, cabecalho, leitor.Contagem());
                for (const QString &erro : lida.Erros)
                    escrever(erro);
                // A row with errors is passed over and the reading goes on; it shows afterwards as
                // the difference between LinhasLidas and LinhasProcessadas.
                if (lida.Limpa()) {
                    const std::unique_ptr<TBRegistro> registro = intercambio.RegistroDeExQualAgua(lida.Amostra);
                    try {
                        SalvarNaImportacao(armazenador, *registro);
                    } catch (const EParadaPedida &) {
                        // Passed on to the outer handler, so a stop during a save is reported as a
                        // stop and not as a sample that failed.
                        throw;
                    } catch (const EFalhaBancoImportacao &e) {
                        importacao.Desfazer = true;
                        falhar(QStringLiteral("Erro na linha %1: a amostra não foi gravada: %2").arg(numero).arg(e.Mensagem()));
                        break;
                    } catch (const TExcecao &e) {
                        // The record was refused but the database still works: the reading ends
                        // here with Desfazer left false, unlike the handler above.
                        falhar(QStringLiteral("Erro na linha %1: a amostra não foi gravada: %2").arg(numero).arg(e.Mensagem()));
                        break;
                    }
                    ++importacao.LinhasProcessadas;
                    escrever(QStringLiteral("Linha %1 processada com sucesso.").arg(numero));
                }
                acompanhamento.DefinirPosicao(leitor.Progresso());
                linha = leitor.Linha(linha.Numero + 1);
                // A blank station ends the sheet, even if rows below it are filled; a cell holding
                // only blanks counts as blank.
                if (TextoCelulaQualAgua(linha.Celula(COLUNA_QUALAGUA_ESTACAO)).trimmed().isEmpty()) {
                    // A stop asked for while the last sample was stored.
                    acompanhamento.VerificarParada();
                    break;
                }
            }
        }
    } catch (const ECelulaQualAguaIlegivel &e) {
        // ECelulaQualAguaIlegivel derives from TExcecao, so this handler must stay ahead of the
        // general one, which would also set Desfazer.
        falhar(e.Mensagem());
    } catch (const EParadaPedida &) {
        // A stopped file leaves nothing of itself.
        importacao.Interrompida = importacao.Desfazer = true;
        falhar(QStringLiteral("Linha %1: importação interrompida pelo usuário.").arg(numero));
    } catch (const TExcecao &e) {
        // The sheet itself cannot be read further.
        importacao.Desfazer = true;
        // The next row is fetched while numero still holds the row just handled, hence "depois da
        // linha".
        falhar(numero > 0 ? QStringLiteral("Erro na leitura da planilha depois da linha %1: %2").arg(numero).arg(e.Mensagem())
                          : QStringLiteral("Erro na leitura da planilha: %1").arg(e.Mensagem()));
    }
    // Reached after failures too, so the progress ends at its maximum however the reading
    // finished.
    acompanhamento.DefinirPosicao(PROGRESSO_MAXIMO);
    return importacao;
}

} // namespace ImportarExcel

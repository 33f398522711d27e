#include "interchange/logic/ImportacaoPCD.h"

#include "core/TextoUtf8.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarArquivoTexto.h"
#include "interchange/logic/ImportarThread.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "data/ArquivoDestino.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QStringList &FormatoAgsolver1()
{
    static const QStringList l = {
        S("- Data (aaaa-mm-dd);"),
        S("- Hora (hh:mm:ss);"),
        S("- Bateria da PCD (Volts) (xx,x);"),
        S("- Temp. Interna do Datalogger (°C) (xx,x);"),
        S("- Temperatura do Ar (°C) (xx,x);"),
        S("- Umidade Relativa do Ar (%) (xxx,x);"),
        S("- Chuva acumulada (mm) (xxxx,x);"),
        QString(),
        S("Exemplo:"),
        S("2010-07-29;09:00:00;12,7;15,0;13,2;95,4;0,50;"),
    };
    return l;
}

const QStringList &FormatoAgsolver2()
{
    static const QStringList l = {
        S("- Código da estação (nnnnnnnn);"),
        S("- Data-hora (dd/mm/aaaa hh:mm);"),
        S("- Bateria da PCD (Volts) (xx,x);"),
        S("- Temp. Interna do Datalogger (°C) (xx,x);"),
        S("- Temperatura do Ar (°C) (xx,x);"),
        S("- Umidade Relativa do Ar (%) (xxx,x);"),
        S("- Chuva acumulada (mm) (xxxx,x)"),
        QString(),
        S("Exemplo:"),
        S("99999999;14/9/2010 17:00;12,3;27,0;24,5;44,4;1,6"),
    };
    return l;
}

const QStringList &FormatoCampbell()
{
    static const QStringList l = {
        S("- Data-hora (aaaa-mm-dd hh:mm:ss) - entre aspas duplas;"),
        S("- Sequencial do número de linhas;"),
        S("- Código da estação (nnnnnnnn) - - entre aspas duplas;"),
        S("- Bateria da PCD (Volts) (xx.xx);"),
        S("- Temperatura Interna do Datalogger (°C) (xx.xx);"),
        S("- Pressão Atmosférica (mbar) (xxx.x);"),
        S("- Cota Sensor (cm) (xxxx.x);"),
        S("- Cota Display (cm) (xxxx.x);"),
        S("- Chuva acumulada (mm) (xxxx.x);"),
        QString(),
        S("Exemplo:"),
        S("\"2010-09-22 20:00:00\",0,\"60472235\",13.19,31.72,900,144.6,0,1.8"),
    };
    return l;
}

const QStringList &FormatoOTT()
{
    static const QStringList l = {
        S("0- Data Hora(dd/M/yyyy hh:mm:ss);"),
        S("1- Nível Sensor Pressão Cm 15 Min xxx.x"),
        S("2- Nível Sensor Pressão\tCm 60 Min xxx.x"),
        S("3- Temperatura da Água 15 Min xxx.x"),
        S("4- Temperatura da Água Graus 60 Min xxx.x"),
        S("5- Pressão Atmosférica 15 Min xxx.x"),
        S("6- Pressão Atmosférica 60 Min xxx.x"),
        S("7- Chuva Milímetros Evento xxx.x"),
        S("8- Chuva Milímetros Evento Acumulado xxx.x"),
        S("9- Chuva Milímetros 15 minutos xxx.x"),
        S("10- Chuva Milímetros 60 Minutos xxx.x"),
        S("11- Tensão da Bateria Volts 60 Minutos\txxx.x"),
        S("12- Temperatura interna da PCD Graus Celsius 60 Minutos xxx.x"),
        S("13- Nível Radar\tCentímetros 15 Minutos\txxx.x"),
        S("14- Nível Radar\tCentímetros 60 Minutos\txxx.x"),
        S("15- Status do Radar - 60 Minutos X"),
        QString(),
        S("Exemplo:"),
        S("Date/Time              2     10    14"),
        S("13/5/2011 17:00 147,4  1,6  146,5"),
    };
    return l;
}

} // namespace

const QStringList &TiposArquivoPCD()
{
    static const QStringList tipos = {TIPO_PCD_AGSOLVER1, TIPO_PCD_AGSOLVER2, TIPO_PCD_CAMPBELL,
                                      TIPO_PCD_HANDAR,    TIPO_PCD_OTT,       TIPO_PCD_MAWS};
    return tipos;
}

bool FormatoArquivoPCD(const QString &tipo, QStringList &linhas)
{
    if (tipo == TIPO_PCD_AGSOLVER1)
        linhas = FormatoAgsolver1();
    else if (tipo == TIPO_PCD_AGSOLVER2)
        linhas = FormatoAgsolver2();
    else if (tipo == TIPO_PCD_CAMPBELL)
        linhas = FormatoCampbell();
    else if (tipo == TIPO_PCD_OTT)
        linhas = FormatoOTT();
    else if (tipo == TIPO_PCD_SELECIONE || tipo == TIPO_PCD_HANDAR || tipo == TIPO_PCD_MAWS)
        linhas.clear();
    else
        return false;
    return true;
}

QString MensagemTipoPCD(const QString &tipo)
{
    if (tipo == TIPO_PCD_HANDAR || tipo == TIPO_PCD_MAWS)
        return MENSAGEM_FORMATO_NAO_IMPLEMENTADO;
    if (tipo == TIPO_PCD_AGSOLVER1 || tipo == TIPO_PCD_AGSOLVER2 || tipo == TIPO_PCD_CAMPBELL || tipo == TIPO_PCD_OTT)
        return QString();
    return MENSAGEM_SELECIONE_FORMATO;
}

QString ArquivoLogPCD(const QString &primeiroArquivo, const QDateTime &momento)
{
    return QFileInfo(primeiroArquivo).absoluteDir().filePath(momento.toString(QStringLiteral("ddMMyyyy.HHmmss"))
                                                             + QStringLiteral("_Log.txt"));
}

QString TextoArquivosPCD(const QStringList &escolhidos)
{
    if (escolhidos.size() == 1)
        return escolhidos.first();
    QString nomes;
    for (const QString &arquivo : escolhidos)
        nomes += QFileInfo(arquivo).fileName() + QLatin1Char(';');
    return nomes;
}

QStringList ArquivosDoCaminhoPCD(const QString &texto, const QStringList &escolhidos)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (!escolhidos.isEmpty() && t == TextoArquivosPCD(escolhidos).trimmed())
        return escolhidos;
    if (!t.contains(QLatin1Char(';')) || QFileInfo::exists(t))
        return {t};
    const QString pasta = escolhidos.isEmpty() ? QString() : QFileInfo(escolhidos.first()).absolutePath();
    QStringList arquivos;
    for (const QString &parte : t.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString caminho = parte.trimmed();
        if (caminho.isEmpty())
            continue;
        arquivos << (QFileInfo(caminho).isRelative() && !pasta.isEmpty() ? QDir(pasta).filePath(caminho) : caminho);
    }
    return arquivos;
}

QStringList LinhasLogPCD(const QString &tipo, const QList<TResultadoArquivoPCD> &arquivos, bool desfeita)
{
    QStringList linhas{S("*********** LOG de importação de Dados ***********")};
    for (const TResultadoArquivoPCD &a : arquivos) {
        // Undone, no line of any file was stored: a file read says so.
        const bool perdido = desfeita && a.Quantidade > 0;
        linhas << S("Arquivo :") + a.Arquivo
               << S("Quantidades de linhas Importadas do Arquivo:") + QString::number(perdido ? 0 : a.Quantidade);
        if (perdido)
            linhas << S("Erro no Arquivo :") + MENSAGEM_LOG_PCD_DESFEITA.arg(a.Quantidade);
        else if (!a.Mensagem.isEmpty())
            linhas << S("Erro no Arquivo :") + a.Mensagem;
        // Campbell: the next file follows at once; Agsolver: one empty line;
        // OTT: one after its message, two when it left none.
        if (tipo != TIPO_PCD_CAMPBELL)
            linhas << QString();
        if (tipo == TIPO_PCD_OTT && a.Mensagem.isEmpty())
            linhas << QString();
    }
    return linhas;
}

QString LinhaMaisNaoLidasPCD(int quantas, const QString &arquivo)
{
    return quantas == 1 ? S("... e mais 1 linha do arquivo %1 que não pôde ser lida (o log a nomeia).").arg(arquivo)
                        : S("... e mais %1 linhas do arquivo %2 que não puderam ser lidas (o log as nomeia todas).")
                              .arg(quantas)
                              .arg(arquivo);
}

QString LinhaMaisNotasPCD(int quantas, const QString &arquivo)
{
    return quantas == 1 ? S("... e mais 1 aviso de leituras do arquivo %1 sem a chuva acumulada (o log o traz).")
                              .arg(arquivo)
                        : S("... e mais %1 avisos de leituras do arquivo %2 sem a chuva acumulada (o log traz todos).")
                              .arg(quantas)
                              .arg(arquivo);
}

namespace {

// The first `restantes` of `avisos` as AVISO lines, then one line (`resto`)
// for the others; how many it named.
int EscreverPrimeiros(TAcompanhamento &relator, const QStringList &avisos, int restantes,
                      const std::function<QString(int)> &resto)
{
    const int nomeados = int(std::clamp<qsizetype>(restantes, 0, avisos.size()));
    for (int i = 0; i < nomeados; ++i)
        relator.EscreverAviso(avisos[i]);
    if (avisos.size() > nomeados)
        relator.EscreverAviso(resto(int(avisos.size()) - nomeados));
    return nomeados;
}

} // namespace

int EscreverAvisosPCD(TAcompanhamento &relator, const QStringList &avisos, int restantes, const QString &arquivo)
{
    return EscreverPrimeiros(relator, avisos, restantes,
                             [&](int quantas) { return LinhaMaisNaoLidasPCD(quantas, arquivo); });
}

int EscreverNotasPCD(TAcompanhamento &relator, const QStringList &notas, int restantes, const QString &arquivo)
{
    return EscreverPrimeiros(relator, notas, restantes,
                             [&](int quantas) { return LinhaMaisNotasPCD(quantas, arquivo); });
}

void TImportacaoPCD::Converter(TAcompanhamento &relator, TImportarArquivoTexto &conversor, TLeitorPCD leitor,
                               int &contador, int &naoLidas)
{
    // File by file, the counter running over the whole run, every file
    // through one connection to the intermediate database, let go before
    // the import opens it. Each file's reader gives its lines as the progress
    // and ends at a stop.
    int nomeados = 0;
    int notasNomeadas = 0;
    TDBanco intermediario;
    intermediario.TipoBanco = tbdArquivoAccess;
    intermediario.FonteDados = Intermediario;
    for (const QString &arquivo : Arquivos) {
        relator.VerificarParada();
        const QString nomeArquivo = QFileInfo(arquivo).fileName();
        relator.DefinirLegenda(nomeArquivo);
        TResultadoArquivoPCD resultado;
        resultado.Arquivo = arquivo;
        const int antes = contador;
        const bool lido = (conversor.*leitor)(arquivo, intermediario, contador, resultado.Mensagem);
        resultado.Quantidade = contador - antes;
        nomeados += EscreverAvisosPCD(relator, conversor.AvisosArquivoPCD, AVISOS_PCD_NOMEADOS - nomeados,
                                      nomeArquivo);
        if (lido) {
            naoLidas += int(conversor.AvisosArquivoPCD.size());
            notasNomeadas += EscreverNotasPCD(relator, conversor.NotasArquivoPCD, AVISOS_PCD_NOMEADOS - notasNomeadas,
                                              nomeArquivo);
        }
        // A file refused whole (not of the type, or unreadable) says why in the
        // memo too, not only in the log (the lines named before the refusal
        // have their AVISO lines above); so does a file read of which no line
        // gave a reading.
        const QString &recusa = conversor.RecusaArquivoPCD;
        if (!lido)
            relator.EscreverErro(S("arquivo %1 não importado: %2")
                                     .arg(nomeArquivo, recusa.isEmpty() ? resultado.Mensagem : recusa));
        else if (resultado.Quantidade == 0)
            relator.EscreverErro(S("arquivo %1 não importado: nenhuma linha do arquivo tem uma leitura que se possa "
                                   "importar.")
                                     .arg(nomeArquivo));
        Resultados << resultado;
    }
    relator.AvisarPosicaoFinal();
    if (intermediario.Conectado())
        intermediario.Desconectar();
}

void TImportacaoPCD::Executar(TAcompanhamento &relator)
{
    Resultados.clear();
    TLeitorPCD leitor = nullptr;
    if (Tipo == TIPO_PCD_AGSOLVER1)
        leitor = &TImportarArquivoTexto::ImportarAgsolver1;
    else if (Tipo == TIPO_PCD_AGSOLVER2)
        leitor = &TImportarArquivoTexto::ImportarAgsolver2;
    else if (Tipo == TIPO_PCD_CAMPBELL)
        leitor = &TImportarArquivoTexto::ImportarCampbell;
    else if (Tipo == TIPO_PCD_OTT)
        leitor = &TImportarArquivoTexto::ImportarOTT;
    if (!leitor) {
        relator.EscreverErro(MensagemTipoPCD(Tipo));
        return;
    }
    if (!IniciarImportacaoArquivo(relator, Intermediario, Opcoes.PaginaIntermediario))
        return;
    // A log that a killed run was writing beside its files: its name carries
    // that run's moment, so no later run writes the same log and removes its
    // temporary; the marked temporaries of every log go now (a live run's
    // keeps its lock, and stays).
    if (!Log.isEmpty())
        TArquivoDestino::RemoverAbandonados(QFileInfo(Log).absolutePath(),
                                            QStringLiteral("[0-9]{8}\\.[0-9]{6}_Log\\.txt"));

    // The memo names the user's files: the one file, or the folder of them.
    QString nome;
    if (Arquivos.size() == 1)
        nome = QDir::toNativeSeparators(QFileInfo(Arquivos.first()).absoluteFilePath());
    else if (!Arquivos.isEmpty())
        nome = QDir::toNativeSeparators(QFileInfo(Arquivos.first()).absolutePath());

    // The conversion, with the lines of the files read that were not (each
    // told in the log, the first ones of the run in the memo too). Stopped,
    // nothing of the files was stored, and no log tells of them.
    auto conversor = std::make_unique<TImportarArquivoTexto>();
    conversor->Opcoes = Opcoes;
    conversor->RelatorPCD = &relator;
    int contador = 0;
    int naoLidas = 0;
    try {
        Converter(relator, *conversor, leitor, contador, naoLidas);
    } catch (const EParadaPedida &) {
        relator.EscreverErro(LinhaImportacaoInterrompida(nome));
        return;
    }

    // No file gave a reading: nothing to import, and none is said to be
    // imported (each has its line above). The closing line says how many
    // lines were not read. A stop before the import's commit undoes it (its
    // ERRO line says so); once it is committed, a stop stops nothing.
    const bool importado = contador > 0
                           && ImportarIntermediarioBruto(relator, Intermediario, Opcoes, true, conversor.get(), nome,
                                                         naoLidas);
    if (importado || contador == 0)
        relator.MarcarConcluido();

    // The log beside the first file, once the import's outcome is known.
    // Whole or not at all, never over the open database.
    try {
        GravarArquivoDestino(Log, (LinhasLogPCD(Tipo, Resultados, !importado).join(S("\r\n")) + S("\r\n")).toUtf8());
    } catch (const TExcecao &e) {
        relator.EscreverErro(S("não foi possível gravar o log %1: %2.").arg(Log, e.Mensagem()));
    }
}

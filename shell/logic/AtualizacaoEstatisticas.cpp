/*
 * Reworks stored series records one at a time: Executar loads a record by identifier, lets the
 * caller's operation change it in memory, saves it if the operation returns true and keeps the
 * totals in a TResumoExecucao. Elegivel and Substituir do not touch the database. The first tells
 * from the statuses whether summaries may be recomputed, the second swaps one status for another
 * and reports whether anything changed. Both pick the concrete class from TipoRegistro and walk
 * its values through small templates fed with lambdas. AcessoDoBanco supplies loading and saving
 * when CriarAcesso is not set.
 */
#include "shell/logic/AtualizacaoEstatisticas.h"

#include <QLocale>

#include "core/Acompanhamento.h"
#include "core/Conjuntos.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "shell/logic/AvisoGravacao.h"

#include <exception>
#include <initializer_list>

namespace {

// Statuses 2 to 7.
const std::initializer_list<int> DE_ESTIMADO_A_CORTADO = {STATUS_ESTIMADO,       STATUS_DUVIDOSO,
                                                          STATUS_REGUA_SECA,     STATUS_REGUA_SUBMERSA,
                                                          STATUS_RIO_SECO,       STATUS_RIO_CORTADO};
// Daily stage: an estimated day does not block.
const std::initializer_list<int> DE_DUVIDOSO_A_CORTADO = {STATUS_DUVIDOSO, STATUS_REGUA_SECA, STATUS_REGUA_SUBMERSA,
                                                          STATUS_RIO_SECO, STATUS_RIO_CORTADO};
// Rainfall and climate: estimated, doubtful and accumulated.
const std::initializer_list<int> CHUVA = {STATUS_ESTIMADO, STATUS_DUVIDOSO, STATUS_ACUMULADO};

// Both ends are included, so callers pass 1 and 31 for days or 0 and 23 for hours. The reader is a
// template parameter because the record classes share no status getter here.
template <typename Leitor>
bool AlgumBloqueia(int de, int ate, Leitor ler, std::initializer_list<int> codigos)
{
    for (int i = de; i <= ate; ++i)
        if (Em(ler(i), codigos))
            return true;
    return false;
}

// The same test for summary statuses, which are separate fields of the record and so come as a
// list instead of by index.
bool ResumoBloqueia(std::initializer_list<int> resumo, std::initializer_list<int> codigos)
{
    for (int s : resumo)
        if (Em(s, codigos))
            return true;
    return false;
}

int DiasDoMes(double data)
{
    // Without a date the month is unknown, so all 31 day slots are taken.
    if (EhNulo(data))
        return 31;
    int dia, mes, ano;
    DecodificarData(data, dia, mes, ano);
    return DiasNoMes(mes, ano);
}

// A null status matches when de is STATUS_BRANCO or STATUS_REAL, but no other code: null is
// replaced for de 0 or 1 and left alone for de 2.
bool Troca(int status, int de)
{
    if (status == de)
        return true;
    return (de == STATUS_BRANCO || de == STATUS_REAL) && EhNulo(status);
}

// Reads and writes index by index, both ends included. With de 2 and para 1, statuses 2, 1, 2
// become 1, 1, 1 and the result is true; without a match nothing is written and the result is
// false, which keeps Executar from saving the record. A pair with de equal to para would count as
// a change, which is why ValidarEscolha turns it away.
template <typename Leitor, typename Escritor>
bool TrocarFaixa(int primeiro, int ultimo, Leitor ler, Escritor escrever, int de, int para)
{
    bool mudou = false;
    for (int i = primeiro; i <= ultimo; ++i) {
        if (Troca(ler(i), de)) {
            escrever(i, para);
            mudou = true;
        }
    }
    return mudou;
}

// Fixed notation without decimals: the default format of QString::number would show 12345678 as
// 1.23457e+07.
QString TextoIdentificador(double id) { return QString::number(id, 'f', 0); }

}  // namespace

// ---- Statistics ------------------------------------------------------------------

bool TAtualizacaoEstatisticas::TipoAtendido(int tipo)
{
    switch (tipo) {
    case tregCotas:
    case tregCotas24:
    case tregVazoes:
    case tregChuvas:
    case tregChuvas2:
    case tregChuvas24:
    case tregClima:
    case tregVazoes24:
        return true;
    default:
        return false;
    }
}

bool TAtualizacaoEstatisticas::Elegivel(const TBRegistro &registro)
{
    // The casts below are not checked at run time: they rely on TipoRegistro naming the real class
    // of the object. The daily kinds are read over all 31 slots whatever the month, while
    // Substituir stops at the month's last day.
    switch (registro.TipoRegistro()) {
    case tregCotas: {
        const auto &r = static_cast<const TBCotas &>(registro);
        // The list without status 2 serves the days and the summaries alike, so an estimated
        // maximum does not block daily stage either.
        return !AlgumBloqueia(1, 31, [&](int d) { return r.GetCotaStatus(d); }, DE_DUVIDOSO_A_CORTADO) &&
               !ResumoBloqueia({r.MaximaStatus, r.MinimaStatus, r.MediaStatus}, DE_DUVIDOSO_A_CORTADO);
    }
    case tregCotas24: {
        const auto &r = static_cast<const TBCotas24 &>(registro);
        return !AlgumBloqueia(0, 23, [&](int h) { return r.GetCotaStatus(h); }, DE_ESTIMADO_A_CORTADO) &&
               !ResumoBloqueia({r.MaximaStatus, r.MinimaStatus, r.MediaStatus}, DE_ESTIMADO_A_CORTADO);
    }
    case tregVazoes: {
        const auto &r = static_cast<const TBVazoes &>(registro);
        return !AlgumBloqueia(1, 31, [&](int d) { return r.GetVazaoStatus(d); }, DE_ESTIMADO_A_CORTADO) &&
               !ResumoBloqueia({r.MaximaStatus, r.MinimaStatus, r.MediaStatus}, DE_ESTIMADO_A_CORTADO);
    }
    case tregVazoes24: {
        const auto &r = static_cast<const TBVazoes24 &>(registro);
        // Hourly discharge is indexed from 1 to 24, unlike hourly stage and rainfall, which run
        // from 0 to 23.
        return !AlgumBloqueia(1, 24, [&](int p) { return r.GetVazaoStatus(p); }, DE_ESTIMADO_A_CORTADO) &&
               !ResumoBloqueia({r.MaximaStatus, r.MinimaStatus, r.MediaStatus}, DE_ESTIMADO_A_CORTADO);
    }
    case tregChuvas: {
        const auto &r = static_cast<const TBChuvas &>(registro);
        return !AlgumBloqueia(1, 31, [&](int d) { return r.GetChuvaStatus(d); }, CHUVA) &&
               !ResumoBloqueia({r.MaximaStatus, r.TotalStatus, r.NumDiasDeChuvaStatus}, CHUVA);
    }
    case tregChuvas2: {
        const auto &r = static_cast<const TBChuvas2 &>(registro);
        // The first argument picks the reading of the day; a blocking status in either reading is
        // enough.
        return !AlgumBloqueia(1, 31, [&](int d) { return r.GetChuvaStatus(1, d); }, CHUVA) &&
               !AlgumBloqueia(1, 31, [&](int d) { return r.GetChuvaStatus(2, d); }, CHUVA) &&
               !ResumoBloqueia({r.MaximaStatus, r.TotalStatus, r.NumDiasDeChuvaStatus}, CHUVA);
    }
    case tregChuvas24: {
        const auto &r = static_cast<const TBChuvas24 &>(registro);
        return !AlgumBloqueia(0, 23, [&](int h) { return r.GetChuvaStatus(h); }, CHUVA) &&
               !ResumoBloqueia({r.MaximaStatus, r.TotalStatus}, CHUVA);
    }
    case tregClima: {
        const auto &r = static_cast<const TBClima &>(registro);
        return !AlgumBloqueia(1, 31, [&](int d) { return r.GetClimaStatus(d); }, CHUVA) &&
               !ResumoBloqueia({r.MaximaStatus, r.MinimaStatus, r.MediaStatus}, CHUVA);
    }
    default:
        return false;
    }
}

// ---- Status --------------------------------------------------------------------

bool TAtualizacaoStatus::TipoAtendido(int tipo)
{
    return tipo == tregCotas || tipo == tregCotas24 || tipo == tregVazoes || tipo == tregVazoes24;
}

QStringList TAtualizacaoStatus::ItensDe()
{
    return {QStringLiteral("0- Branco ou Nulo"),    QStringLiteral("1- Normal ou Nulo"),
            QStringLiteral("2- Estimado (*)"),      QStringLiteral("3- Duvidoso (?)"),
            QStringLiteral("4- Régua seca (#)"),    QStringLiteral("5- Régua coberta (!)"),
            QStringLiteral("6- Rio seco (@)"),      QStringLiteral("7- Rio cortado (/)")};
}

QStringList TAtualizacaoStatus::ItensPara()
{
    // Starts from ItensDe so that the positions, which are the status codes, stay equal in both
    // lists. The first two lose "ou Nulo" because null can be matched but is not offered as a
    // replacement.
    QStringList r = ItensDe();
    r[0] = QStringLiteral("0- Branco");
    r[1] = QStringLiteral("1- Normal");
    return r;
}

QString TAtualizacaoStatus::ValidarEscolha(int de, int para)
{
    // Tested before equality: with nothing chosen on either side (-1 and -1) the user is asked to
    // select, not told to pick different ones.
    if (de < 0 || para < 0)
        return QStringLiteral("Selecione o status para atualizar.");
    if (de == para)
        return QStringLiteral("Selecione status diferentes.");
    return {};
}

bool TAtualizacaoStatus::Substituir(TBRegistro &registro, int de, int para)
{
    // Days end with the month of the record's date, so in a 30-day month slot 31 keeps its status.
    // Summary statuses are not replaced.
    switch (registro.TipoRegistro()) {
    case tregCotas: {
        auto &r = static_cast<TBCotas &>(registro);
        return TrocarFaixa(
            1, DiasDoMes(r.Data), [&](int d) { return r.GetCotaStatus(d); },
            [&](int d, int s) { r.SetCotaStatus(d, s); }, de, para);
    }
    case tregVazoes: {
        auto &r = static_cast<TBVazoes &>(registro);
        return TrocarFaixa(
            1, DiasDoMes(r.Data), [&](int d) { return r.GetVazaoStatus(d); },
            [&](int d, int s) { r.SetVazaoStatus(d, s); }, de, para);
    }
    case tregCotas24: {
        auto &r = static_cast<TBCotas24 &>(registro);
        return TrocarFaixa(
            0, 23, [&](int h) { return r.GetCotaStatus(h); }, [&](int h, int s) { r.SetCotaStatus(h, s); }, de,
            para);
    }
    case tregVazoes24: {
        auto &r = static_cast<TBVazoes24 &>(registro);
        return TrocarFaixa(
            1, 24, [&](int p) { return r.GetVazaoStatus(p); }, [&](int p, int s) { r.SetVazaoStatus(p, s); }, de,
            para);
    }
    default:
        return false;
    }
}

// ---- The run ---------------------------------------------------------------------

QString TAtualizacaoEstatisticas::PerguntaConsulta(int listados, qint64 totalConsulta)
{
    QString texto = listados == 1 ? QStringLiteral("Atualizar as estatísticas do registro listado")
                                  : QStringLiteral("Atualizar as estatísticas dos %1 registros listados").arg(listados);
    // An uncounted query comes as -1 and fails this test, so the parenthesis is left out. One row
    // listed out of 5 gives "Atualizar as estatísticas do registro listado (a consulta tem 5)?".
    if (totalConsulta > listados)
        texto += QStringLiteral(" (a consulta tem %1)").arg(QLocale().toString(totalConsulta));
    return texto + QLatin1Char('?');
}

QString TAtualizacaoEstatisticas::Resultado(int gravados, int total, bool parado)
{
    // Zero takes the plural: 0 of 10 gives "0 registros atualizados de 10.".
    QString texto = gravados == 1 ? QStringLiteral("1 registro atualizado")
                                  : QStringLiteral("%1 registros atualizados").arg(QLocale().toString(gravados));
    texto += QStringLiteral(" de %1.").arg(QLocale().toString(total));
    return parado ? QStringLiteral("Atualização das estatísticas abortada: ") + texto : texto;
}

TTextosExecucao TextosEstatisticas()
{
    // Filled by position, Fim first and then Abortado; swapped, a finished run would report itself
    // as aborted.
    return {QStringLiteral("Fim da atualização das estatísticas."),
            QStringLiteral("Atualização das estatísticas abortada.")};
}

TTextosExecucao TextosStatus()
{
    return {QStringLiteral("Fim da atualização dos status."), QStringLiteral("Atualização dos status abortada.")};
}

TExecucaoRegistros::TAcesso TExecucaoRegistros::AcessoDoBanco(int tipo)
{
    // Shared by the two functions below, which keep the storage object alive for as long as either
    // exists. A null one gives an empty TAcesso, which Executar reports as a kind without storage.
    std::shared_ptr<TDRegistro> armazenador(Banco()->CriarArmazenador(tipo));
    TAcesso a;
    if (!armazenador)
        return a;
    a.Carregar = [armazenador](double id) { return armazenador->Carregar(id); };
    a.Salvar = [armazenador](TBRegistro &r) { armazenador->Salvar(r); };
    return a;
}

TResumoExecucao TExecucaoRegistros::Executar(int tipo, const TVetorPersistenteID &ids, const TOperacao &operacao,
                                             TAcompanhamento &acompanhamento, const TTextosExecucao &textos)
{
    TResumoExecucao resumo;
    resumo.Total = int(ids.size());
    acompanhamento.DefinirMaximo(resumo.Total);
    auto escrever = [&](const QString &linha) {
        resumo.Linhas << linha;
        acompanhamento.Escrever(linha);
    };

    TAcesso acesso;
    try {
        acesso = CriarAcesso ? CriarAcesso(tipo) : AcessoDoBanco(tipo);
    } catch (const TExcecao &e) {
        escrever(QStringLiteral("ERRO: ") + e.Mensagem());
    }
    // Also reached after a failure caught above, since acesso is then still empty; the line
    // already written keeps the second message from appearing.
    if (!acesso.Carregar || !acesso.Salvar) {
        if (resumo.Linhas.isEmpty())
            escrever(QStringLiteral("ERRO: não há armazenamento para registros de %1.").arg(NomeTipoRegistro(tipo)));
        ++resumo.Erros;
        resumo.Parado = true;
        escrever(textos.Abortado);
        return resumo;
    }

    for (double id : ids) {
        // A stop leaves the remaining records uncounted: asked for during the third of five, it
        // ends the run with Processados at 3.
        if (acompanhamento.PararPedido()) {
            resumo.Parado = true;
            break;
        }
        // Names the record by identifier until it is loaded, then with its description, so a
        // failed load still says which one it was.
        QString onde = QStringLiteral("o registro ") + TextoIdentificador(id);
        try {
            // What the list kept of it, demanded before anything is read.
            const TVersoesRegistros listada = TDRegistro::VersoesExigidas({id}, VersoesLista);
            std::unique_ptr<TBRegistro> registro = acesso.Carregar(id);
            if (!registro)
                throw TExcecao(QStringLiteral("Registro não encontrado no banco de dados"));
            onde = QStringLiteral("o registro ") + TextoIdentificador(id) + QStringLiteral(" (") +
                   registro->Descricao() + QStringLiteral(")");
            // The save compares the stored record with the one listed.
            if (listada.contains(id) && registro->VersaoDe == id)
                registro->VersaoLida = listada.value(id);
            if (operacao(*registro)) {
                acesso.Salvar(*registro);
                ++resumo.Gravados;
                const TVetorPersistenteID linhas = RegistrosArmazenados(*registro);
                resumo.RegistrosGravados << linhas;
                // A record kept in two rows is left out, as its single VersaoLida cannot stand for
                // both.
                if (linhas.size() == 1 && registro->VersaoDe == linhas.first() && !registro->VersaoLida.isEmpty())
                    resumo.VersoesGravadas.insert(linhas.first(), registro->VersaoLida);
            }
        } catch (const std::exception &e) {
            // The failure stays with this record: it counts as processed and the loop goes on.
            ++resumo.Erros;
            escrever(FraseFalha(QStringLiteral("ERRO: não foi possível atualizar ") + onde, MensagemDaExcecao(e)));
        }
        ++resumo.Processados;
        acompanhamento.DefinirPosicao(resumo.Processados);
    }
    escrever(resumo.Parado ? textos.Abortado : textos.Fim);
    return resumo;
}

/*
 * Checks the stored series of chosen stations and reports the outcome as text lines.
 * ExecutarChecagem opens the connection, EstacoesChecagem turns the filter codes into station
 * identifiers, and ChecarSeries goes through each station kind by kind, where ExigenciaSerie
 * decides whether a kind is skipped, answered with a message or read record by record. The
 * feedback object is shared by all steps: it takes the lines and the progress and carries the stop
 * request. Validar has to run before EstacoesChecagem, because the query uses the integer codes
 * and not the typed texts; without it a filter restricts nothing.
 */
#include "inventory/logic/ChecagemEstacoes.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosInventario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "inventory/logic/EdicaoEstacao.h"

namespace {

// The instruments by their letters, in the order of Instrumentos().
namespace letras {
// These values index Instrumentos(), so a change of order on either side would make the rules
// below test another instrument.
enum { F, Fr, D, S, Q, P, Pr, E, C, Z, T };
}

const QString MSG1 = QStringLiteral("Essa estação não opera Escala, Registrador de Nivel ou Telemetria, ou deixou de operar!");
const QString MSG2 = QStringLiteral("Essa estação não opera Escala ou Registrador de Nivel, ou deixou de operar!");
const QString MSG3 = QStringLiteral("Essa estação não opera Qualidade de Água ou deixou de operar!");
const QString MSG4 = QStringLiteral("Essa estação não opera Descarga Líquida ou deixou de operar!");
const QString MSG5 = QStringLiteral("Essa estação não opera Descarga Sólida ou deixou de operar!");
const QString MSG6 = QStringLiteral("Essa estação não opera Pluviômetro, Registrador de chuva ou Telemetria, ou deixou de operar!");
const QString MSG7 = QStringLiteral("Essa estação não opera Climatologia ou deixou de operar!");

// Looks at the flag alone, unlike EmOperacao: an instrument with flag 0 and an open period does
// not count here.
bool Flag(const TBEstacao &e, int i) { return e.*(Instrumentos()[size_t(i)].flag) == 1; }

TResultadoExigencia Se(bool ok, const QString &mensagem)
{
    return ok ? TResultadoExigencia{TExigencia::Checar, {}} : TResultadoExigencia{TExigencia::Mensagem, mensagem};
}

}  // namespace

const QList<TSerieChecagem> &SeriesChecagem()
{
    static const QList<TSerieChecagem> lista{
        {QStringLiteral("Cotas"), tregCotas},
        {QStringLiteral("Vazões"), tregVazoes},
        {QStringLiteral("Chuvas"), tregChuvas},
        {QStringLiteral("Clima"), tregClima},
        {QStringLiteral("Qualidade da Água"), tregQualAgua},
        {QStringLiteral("Medição de Descarga"), tregMedDescMolinete},
        {QStringLiteral("Resumo de Descarga"), tregResumoDescarga},
        {QStringLiteral("Medição de Descarga Sólida"), tregSedimentos},
        {QStringLiteral("Granulometria"), tregGranulometria},
        {QStringLiteral("Curva de Descarga"), tregCurvaDescarga},
        {QStringLiteral("Perfil Transversal"), tregPerfilTransversal},
    };
    return lista;
}

// With flag 0, a start date and no end the instrument is in operation; with flag 0 and both dates
// null it is not. A flag of 1 is enough by itself, even when the period has an end.
bool EmOperacao(const TBEstacao &e, int i)
{
    const TInstrumento &ins = Instrumentos()[size_t(i)];
    return e.*(ins.flag) == 1 || (!EhNulo(e.*(ins.inicio)) && EhNulo(e.*(ins.fim)));
}

// The station type is decided first, then the kind. For example, a fluviometric station with just
// T in operation has tregCotas checked, because T is accepted there, but gets MSG2 for tregVazoes.
// A kind that does not belong to the station type gives NaoChecar, which ChecarSeries passes over
// without writing a line.
TResultadoExigencia ExigenciaSerie(const TBEstacao &e, TTipoRegistro tipo)
{
    const TResultadoExigencia nao{TExigencia::NaoChecar, {}};
    if (e.TipoEstacao == TIPO_ESTACAO_FLUVIOMETRICA) {
        switch (tipo) {
        case tregCotas: return Se(EmOperacao(e, letras::F) || EmOperacao(e, letras::Fr) || EmOperacao(e, letras::T), MSG1);
        case tregVazoes: return Se(EmOperacao(e, letras::F) || EmOperacao(e, letras::Fr), MSG2);
        case tregQualAgua: return Se(Flag(e, letras::Q), MSG3);
        case tregMedDescMolinete:
        case tregResumoDescarga:
        case tregCurvaDescarga: return Se(Flag(e, letras::D), MSG4);
        case tregSedimentos:
        case tregGranulometria: return Se(Flag(e, letras::S), MSG5);
        // The cross profile depends on no instrument, so it is read for both station types.
        case tregPerfilTransversal: return {TExigencia::Checar, {}};
        default: return nao;
        }
    }
    if (e.TipoEstacao == TIPO_ESTACAO_PLUVIOMETRICA) {
        switch (tipo) {
        case tregChuvas: return Se(EmOperacao(e, letras::P) || EmOperacao(e, letras::Pr) || EmOperacao(e, letras::T), MSG6);
        case tregClima: return Se(Flag(e, letras::C), MSG7);
        case tregPerfilTransversal: return {TExigencia::Checar, {}};
        default: return nao;
        }
    }
    // A station of another type has no kind to check, yet it still counts in the progress.
    return nao;
}

QString LinhaChecando(const QString &serie, int codigo)
{
    return QStringLiteral("Checando \"%1\" para a estação \"%2\"...").arg(serie).arg(codigo);
}

QString LinhaIncompativel(const QString &legenda, const QString &mensagem)
{
    return QStringLiteral("[") + legenda + QStringLiteral("]: ") + mensagem;
}

QString LinhaErroLeitura(const QString &serie, const QString &mensagem)
{
    return FraseFalha(QStringLiteral("ERRO: não foi possível ler registros de ") + serie, mensagem);
}

// Trims as Validar does, so a filter holding just spaces counts as empty in both places.
bool TFiltroChecagem::Vazio() const
{
    return bacia.trimmed().isEmpty() && subBacia.trimmed().isEmpty() && estacao.trimmed().isEmpty();
}

void TFiltroChecagem::Validar()
{
    const TBMetaDados &md = MetaDados();
    auto ler = [&](int dado, const QString &texto) {
        // An empty filter is no condition, whatever the item requires.
        const QString t = texto.trimmed();
        if (t.isEmpty())
            return NULO_INT;
        md.ChecarDado(dado, t);
        bool ok = false;
        const int v = t.toInt(&ok);
        // Catches text that is no int, such as a number beyond the int range, if the item's own
        // check let it through.
        if (!ok)
            throw EBDadoInvalido(QStringLiteral("Valor inválido para ") + md.Dado(dado).Nome + QStringLiteral("."));
        return v;
    };
    // The codes are assigned one by one. When the second is refused, the first is already new and
    // the other two keep their former values, so the codes must not be used after an exception.
    baciaCodigo = ler(DADO_BACIA_CODIGO, bacia);
    subBaciaCodigo = ler(DADO_SUBBACIA_CODIGO, subBacia);
    estacaoCodigo = ler(DADO_ESTACAO_INVENTARIO, estacao);
}

QList<double> EstacoesChecagem(TDBanco &banco, const TFiltroChecagem &f)
{
    // Each condition appends its text and its value together, because the placeholders are matched
    // by position. Basin 4 with sub-basin 40 and no station binds 0, REMOVIDO_NAO, 4, 40 in that
    // order.
    QString sql = QStringLiteral("SELECT RegistroID, Codigo FROM vwEstacoes WHERE (Temporario = ?) AND (Removido = ?)");
    QVariantList p{0, REMOVIDO_NAO};
    if (!EhNulo(f.estacaoCodigo)) {
        sql += QStringLiteral(" AND (Codigo = ?)");
        p << f.estacaoCodigo;
    }
    if (!EhNulo(f.baciaCodigo)) {
        sql += QStringLiteral(" AND (BaciaCodigo = ?)");
        p << f.baciaCodigo;
    }
    if (!EhNulo(f.subBaciaCodigo)) {
        sql += QStringLiteral(" AND (SubBaciaCodigo = ?)");
        p << f.subBaciaCodigo;
    }
    sql += QStringLiteral(" ORDER BY BaciaCodigo ASC, SubBaciaCodigo ASC, Importado ASC, Codigo ASC");
    TDConsulta q(banco);
    q.Abrir(sql, p);
    QList<double> ids;
    for (q.Primeiro(); !q.FimDeDados(); q.Proximo())
        ids << q.LerFloat(QStringLiteral("RegistroID"));
    return ids;
}

bool ChecarSeries(TDBanco &banco, const QList<double> &estacoes, TAcompanhamento &r)
{
    auto armEstacao = banco.CriarArmazenador(tregEstacao);
    r.DefinirMaximo(int(estacoes.size()));
    for (double id : estacoes) {
        if (r.PararPedido())
            return false;
        // Advances before the load, so a station that cannot be read still moves the progress and
        // the count can reach the maximum.
        r.Avancar();
        std::unique_ptr<TBRegistro> reg;
        try {
            reg = armEstacao->Carregar(id);
        } catch (const TExcecao &ex) {
            // A station that fails to load costs its own turn and the loop goes on with the next
            // one.
            r.Escrever(LinhaErroLeitura(QStringLiteral("Estação"), ex.Mensagem()));
            r.Escrever(QString());
            continue;
        }
        // The cast gives null for an empty result as well as for a record of another class; both
        // are passed over silently.
        const auto *est = dynamic_cast<const TBEstacao *>(reg.get());
        if (!est)
            continue;
        for (const TSerieChecagem &serie : SeriesChecagem()) {
            if (r.PararPedido())
                return false;
            const TResultadoExigencia ex = ExigenciaSerie(*est, serie.tipo);
            if (ex.exigencia == TExigencia::NaoChecar)
                continue;
            if (ex.exigencia == TExigencia::Mensagem) {
                r.Escrever(ex.mensagem);
                r.Escrever(QString());
                continue;
            }
            r.Escrever(LinhaChecando(serie.nome, est->Codigo));
            try {
                // Created inside the try, so that a failure here, in the search or in one record
                // ends this kind for this station and not the whole run. The remaining records of
                // the kind are then not read.
                auto arm = banco.CriarArmazenador(serie.tipo);
                TBItemConsulta codigo;
                codigo.DadoID = DADO_ESTACAO_CODIGO;
                codigo.Igual = QString::number(est->Codigo);
                codigo.Ordem = TBItemConsulta::ORDEM_CRESCENTE;
                TBItemConsulta temp;
                temp.DadoID = DADO_TEMPORARIO;
                temp.Igual = QStringLiteral("0");
                TBItemConsulta rem;
                rem.DadoID = DADO_REMOVIDO;
                rem.Igual = QStringLiteral("0");
                TBItemConsulta area;
                // The area has an order but no value to match, so records of every area are found.
                area.DadoID = DADO_AREA;
                area.Ordem = TBItemConsulta::ORDEM_CRESCENTE;
                TBItemConsulta idItem;
                idItem.DadoID = DADO_REGISTRO_ID;
                idItem.Mostrar = true;
                const TVetorPersistenteID ids = arm->PesquisarIdentificadores({idItem, area, codigo, temp, rem});
                for (double rid : ids) {
                    if (r.PararPedido())
                        return false;
                    std::unique_ptr<TBRegistro> m = arm->Carregar(rid);
                    QString mensagem;
                    // The outcome is taken from the message: an empty one means there is nothing
                    // to report for the record.
                    ChecarCompatibilidade(*m, mensagem);
                    if (!mensagem.isEmpty())
                        r.Escrever(LinhaIncompativel(m->Descricao(), mensagem));
                }
                r.Escrever(QString());
            } catch (const TExcecao &exc) {
                r.Escrever(LinhaErroLeitura(serie.nome, exc.Mensagem()));
                r.Escrever(QString());
            }
        }
    }
    return true;
}

// ---- Run ---------------------------------------------------------------------------------------------

void ExecutarChecagem(const TConfiguracaoBanco &configuracao, const TFiltroChecagem &filtro,
                      TAcompanhamento &acompanhamento)
{
    bool completa = false;
    try {
        // The connection lives inside the try block, so it is destroyed before the closing lines
        // are written, on failure too.
        TDConexaoDaThread conexao(configuracao, &acompanhamento);
        const QList<double> estacoes = EstacoesChecagem(conexao.Banco(), filtro);
        completa = ChecarSeries(conexao.Banco(), estacoes, acompanhamento);
    } catch (const TExcecao &ex) {
        acompanhamento.Escrever(QStringLiteral("ERRO: ") + ex.Mensagem());
        // A failed run still ends with LINHA_FIM after its error line. LINHA_ABORTADA is kept for
        // the case where a stop had been requested.
        completa = !acompanhamento.PararPedido();
    } catch (const std::exception &ex) {
        // Handles standard exceptions such as std::bad_alloc, whose text is a plain char string
        // and is read in the local encoding.
        acompanhamento.Escrever(QStringLiteral("ERRO: ") + QString::fromLocal8Bit(ex.what()));
        completa = !acompanhamento.PararPedido();
    }
    acompanhamento.Escrever(completa ? LINHA_FIM : LINHA_ABORTADA);
    acompanhamento.Escrever(QString());
}

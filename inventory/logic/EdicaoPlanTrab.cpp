/*
 * Handles the editing of a yearly work plan: its header, its list of visit points and the route
 * numbers copied from it into the station table. Header and points go between records and box
 * texts through the TelaDo and Ler pairs, and reading back checks the texts before it changes the
 * target. TPontosPlano holds the working list of points and remembers the stations of removed
 * ones. On saving, SalvarPlanoComRoteiros stores the plan and updates the stations inside one
 * transaction, so both succeed or neither does. Functions that write to stations first require the
 * user's permission to make changes.
 */
#include "inventory/logic/EdicaoPlanTrab.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/TamanhoColunas.h"
#include "shell/logic/CodigoEstacao.h"
#include "shell/logic/ComandosBanco.h"

#include <algorithm>

#include "core/TextoUtf8.h"

namespace {

QString Codigo8(int codigo)
{
    // Pads with zeros to eight digits: 1234567 becomes 01234567. A null code gives an empty text,
    // which TextoPonto relies on.
    return EhNulo(codigo) ? QString() : S("%1").arg(codigo, 8, 10, QLatin1Char('0'));
}

// Pointers to the count fields, so that loops can show, check and read them by index. The order
// matters: position i here goes with item DadoContagem(i) and with box `contagens[i]`.
int TBPlanTrabPonto::*const CONTAGENS[NUM_CONTAGENS_PONTO] = {
    &TBPlanTrabPonto::NumVisitas,         &TBPlanTrabPonto::NumNivelamentos,
    &TBPlanTrabPonto::NumMedLiquidas,     &TBPlanTrabPonto::NumMedSolidas,
    &TBPlanTrabPonto::NumMedQualAgua,     &TBPlanTrabPonto::NumLevantSecaoMedicao,
    &TBPlanTrabPonto::NumLevantSecaoEscala};

// The count items are numbered 10 apart, so index 0 is the visits item itself and index 2 is that
// number plus 20.
int DadoContagem(int i) { return DADO_PLANTRAB_NUM_VISITAS + 10 * i; }

// The station rows a work plan's route is written into: permanent ones,
// neither temporary nor marked as repeated imports.
QString EstacaoPermanente()
{
    // Begins with "and", so it has to follow an existing WHERE condition. Its three marks take the
    // values of ParametrosEstacaoPermanente, in that order and after the statement's own values.
    return S(" and Importado = ? and Temporario = ? and ImportadoRepetido = ?");
}

QVariantList ParametrosEstacaoPermanente()
{
    return {AREA_PERMANENTE, 0, REPETIDO_NENHUM};
}

void ExigirAlteracao()
{
    if (!Usuario().PodeAlterar())
        throw EUExcecao(MENSAGEM_SEM_PERMISSAO);
}

} // namespace

QString FormatarItemPlano(int dado, double valor)
{
    return FormatarPorDado(dado, valor);
}

// `i` is not checked: it must lie between 0 and NUM_CONTAGENS_PONTO - 1.
int TBPlanTrabPonto::*ContagemPonto(int i) { return CONTAGENS[i]; }

int DadoContagemPonto(int i) { return DadoContagem(i); }

// ---- Lists --------------------------------------------------------------------------------

QString TextoRoteiro(int roteiro)
{
    return EhNulo(roteiro) ? TEXTO_VAZIO_LISTA : FormatarPorDado(DADO_PLANTRAB_ROTEIRO, roteiro);
}

// Joins the two codes with a slash, as in 12345678/01234567. With one code there is no slash, and
// with none the list's empty text stands in.
QString TextoPonto(const TBPlanTrabPonto &p)
{
    QString t = Codigo8(p.CodigoFLU);
    if (!EhNulo(p.CodigoPLU)) {
        if (!t.isEmpty())
            t += S("/");
        t += Codigo8(p.CodigoPLU);
    }
    return t.isEmpty() ? TEXTO_VAZIO_LISTA : t;
}

namespace {
// Sorts by the shown text, not by number. Being stable, it keeps points with equal texts in the
// order of the plan.
void OrdenarEntradas(QList<TEntradaPlano> &l)
{
    std::stable_sort(l.begin(), l.end(), [](const TEntradaPlano &a, const TEntradaPlano &b) { return a.texto < b.texto; });
}
} // namespace

QList<TEntradaPlano> ListarRoteiros(const QList<TBPlanTrabPonto> &pontos)
{
    QList<TEntradaPlano> l;
    for (const auto &p : pontos) {
        const QString t = TextoRoteiro(p.Roteiro);
        // Routes are told apart by their shown text, so all points without a route share one
        // entry.
        if (std::none_of(l.begin(), l.end(), [&](const TEntradaPlano &e) { return e.texto == t; }))
            l.append({t, p.Roteiro});
    }
    OrdenarEntradas(l);
    return l;
}

// Each entry carries the point's index in `pontos`, not its place in the sorted list. Removing a
// point shifts the later indices, so the list has to be built again afterwards.
QList<TEntradaPlano> ListarPontos(const QList<TBPlanTrabPonto> &pontos, int roteiro)
{
    QList<TEntradaPlano> l;
    for (int i = 0; i < pontos.size(); ++i)
        if (pontos.at(i).Roteiro == roteiro)
            l.append({TextoPonto(pontos.at(i)), i});
    OrdenarEntradas(l);
    return l;
}

QString RotuloRoteiros(int n) { return QString::number(n) + S(" Roteiros:"); }
QString RotuloPontos(int n) { return QString::number(n) + S(" Pontos:"); }

// ---- Point boxes ---------------------------------------------------------------------

bool PontoPreenchido(const TTelaPonto &t)
{
    // Any text other than blanks counts as filled, so a count of 0 typed in a box is enough.
    for (const QString *texto : {&t.roteiro, &t.codigoFLU, &t.codigoPLU, &t.coletaFLU, &t.coletaPLU, &t.menorQue,
                                 &t.maiorQue, &t.observacoes})
        if (!texto->trimmed().isEmpty())
            return true;
    for (const QString &c : t.contagens)
        if (!c.trimmed().isEmpty())
            return true;
    for (bool m : t.meses)
        if (m)
            return true;
    return false;
}

TTelaPonto TelaDoPonto(const TBPlanTrabPonto &p)
{
    TTelaPonto t;
    t.roteiro = FormatarPorDado(DADO_PLANTRAB_ROTEIRO, p.Roteiro);
    t.codigoFLU = FormatarPorDado(DADO_PLANTRAB_CODIGO_FLU, p.CodigoFLU);
    t.codigoPLU = FormatarPorDado(DADO_PLANTRAB_CODIGO_PLU, p.CodigoPLU);
    t.coletaFLU = p.ColetaFLU;
    t.coletaPLU = p.ColetaPLU;
    for (int i = 0; i < NUM_CONTAGENS_PONTO; ++i)
        t.contagens[size_t(i)] = FormatarPorDado(DadoContagem(i), p.*CONTAGENS[i]);
    t.menorQue = FormatarPorDado(DADO_PLANTRAB_MED_EXTRAS_MENOR, p.MedExtrasMenorQue);
    t.maiorQue = FormatarPorDado(DADO_PLANTRAB_MED_EXTRAS_MAIOR, p.MedExtrasMaiorQue);
    t.observacoes = p.Observacoes;
    // Months run from 1 to 12 in the record and from 0 to 11 in the array. Only a stored 1 ticks
    // the box; any other value shows it clear.
    for (int m = 1; m <= 12; ++m)
        t.meses[size_t(m - 1)] = p.GetMesVisita(m) == 1;
    return t;
}

// Checks all the boxes, then converts them into a copy of the point. The copy keeps the fields
// that have no box, and `p` changes only once every conversion has worked.
void LerPonto(const TTelaPonto &t, TBPlanTrabPonto &p)
{
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(DADO_PLANTRAB_ROTEIRO, t.roteiro);
    md.ChecarDado(DADO_PLANTRAB_CODIGO_FLU, t.codigoFLU);
    md.ChecarDado(DADO_PLANTRAB_CODIGO_PLU, t.codigoPLU);
    md.ChecarDado(DADO_PLANTRAB_COLETA_FLU, t.coletaFLU);
    md.ChecarDado(DADO_PLANTRAB_COLETA_PLU, t.coletaPLU);
    for (int i = 0; i < NUM_CONTAGENS_PONTO; ++i)
        md.ChecarDado(DadoContagem(i), t.contagens[size_t(i)]);
    md.ChecarDado(DADO_PLANTRAB_MED_EXTRAS_MENOR, t.menorQue);
    md.ChecarDado(DADO_PLANTRAB_MED_EXTRAS_MAIOR, t.maiorQue);
    md.ChecarDado(DADO_PLANTRAB_OBSERVACOES, t.observacoes);
    for (bool m : t.meses)
        md.ChecarDado(DADO_PLANTRAB_MES_VISITA, m ? S("1") : S("0"));
    // The notes, which the item does not limit, held to what their column takes.
    ChecarTamanhoColuna(DADO_PLANTRAB_OBSERVACOES, S("PlanTrabPonto"), S("Observacoes"), t.observacoes);

    TBPlanTrabPonto n = p;
    n.Roteiro = ConverterInteiro(t.roteiro);
    n.CodigoFLU = ConverterInteiro(t.codigoFLU);
    n.CodigoPLU = ConverterInteiro(t.codigoPLU);
    n.ColetaFLU = t.coletaFLU;
    n.ColetaPLU = t.coletaPLU;
    for (int i = 0; i < NUM_CONTAGENS_PONTO; ++i)
        n.*CONTAGENS[i] = ConverterInteiro(t.contagens[size_t(i)]);
    n.MedExtrasMenorQue = ConverterReal(t.menorQue);
    n.MedExtrasMaiorQue = ConverterReal(t.maiorQue);
    n.Observacoes = t.observacoes;
    // Writes 0 for an unticked month, so after reading, all twelve months hold either 0 or 1.
    for (int m = 1; m <= 12; ++m)
        n.SetMesVisita(m, t.meses[size_t(m - 1)] ? 1 : 0);
    p = n;
}

// ---- Header ----------------------------------------------------------------------------

TTelaPlano TelaDoPlano(const TBPlanTrab &r)
{
    TTelaPlano t;
    t.ano = FormatarPorDado(DADO_PLANTRAB_ANO, r.Ano);
    t.responsavelCodigo = FormatarPorDado(DADO_PLANTRAB_RESPONSAVEL_CODIGO, r.ResponsavelCodigo);
    t.responsavelSigla = r.ResponsavelSigla;
    t.responsavelUnidade = FormatarPorDado(DADO_PLANTRAB_RESPONSAVEL_UNIDADE, r.ResponsavelUnidade);
    t.responsavelUnidadeSigla = r.ResponsavelUnidadeSigla;
    t.operadoraCodigo = FormatarPorDado(DADO_PLANTRAB_OPERADORA_CODIGO, r.OperadoraCodigo);
    t.operadoraSigla = r.OperadoraSigla;
    t.operadoraUnidade = FormatarPorDado(DADO_PLANTRAB_OPERADORA_UNIDADE, r.OperadoraUnidade);
    t.operadoraUnidadeSigla = r.OperadoraUnidadeSigla;
    return t;
}

// All checks come before the first assignment, so a refused text leaves the header and the points
// of `r` as they were.
void LerPlano(const TTelaPlano &t, const QList<TBPlanTrabPonto> &pontos, TBPlanTrab &r)
{
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(DADO_PLANTRAB_ANO, t.ano);
    md.ChecarDado(DADO_PLANTRAB_RESPONSAVEL_CODIGO, t.responsavelCodigo);
    md.ChecarDado(DADO_PLANTRAB_RESPONSAVEL_SIGLA, t.responsavelSigla);
    md.ChecarDado(DADO_PLANTRAB_RESPONSAVEL_UNIDADE, t.responsavelUnidade);
    md.ChecarDado(DADO_PLANTRAB_RESPONSAVEL_UNIDADE_SIGLA, t.responsavelUnidadeSigla);
    md.ChecarDado(DADO_PLANTRAB_OPERADORA_CODIGO, t.operadoraCodigo);
    md.ChecarDado(DADO_PLANTRAB_OPERADORA_SIGLA, t.operadoraSigla);
    md.ChecarDado(DADO_PLANTRAB_OPERADORA_UNIDADE, t.operadoraUnidade);
    md.ChecarDado(DADO_PLANTRAB_OPERADORA_UNIDADE_SIGLA, t.operadoraUnidadeSigla);
    // The abbreviations held to what their columns take (the operator's holds
    // fewer characters than its item allows).
    const std::pair<int, const QString &> siglas[] = {
        {DADO_PLANTRAB_RESPONSAVEL_SIGLA, t.responsavelSigla},
        {DADO_PLANTRAB_RESPONSAVEL_UNIDADE_SIGLA, t.responsavelUnidadeSigla},
        {DADO_PLANTRAB_OPERADORA_SIGLA, t.operadoraSigla},
        {DADO_PLANTRAB_OPERADORA_UNIDADE_SIGLA, t.operadoraUnidadeSigla}};
    // The column name comes from the item's own definition, so the table above needs only the item
    // and its text.
    for (const auto &[dado, texto] : siglas)
        ChecarTamanhoColuna(dado, S("PlanTrab"), MetaDados().Dado(dado).Campo, texto);
    r.Ano = ConverterInteiro(t.ano);
    r.ResponsavelCodigo = ConverterInteiro(t.responsavelCodigo);
    r.ResponsavelSigla = t.responsavelSigla;
    r.ResponsavelUnidade = ConverterInteiro(t.responsavelUnidade);
    r.ResponsavelUnidadeSigla = t.responsavelUnidadeSigla;
    r.OperadoraCodigo = ConverterInteiro(t.operadoraCodigo);
    r.OperadoraSigla = t.operadoraSigla;
    r.OperadoraUnidade = ConverterInteiro(t.operadoraUnidade);
    r.OperadoraUnidadeSigla = t.operadoraUnidadeSigla;
    // Hands over the working list as the plan's points; until this call, edits made in
    // TPontosPlano do not reach the plan.
    r.DefinirPontos(pontos);
}

// ---- Working list ---------------------------------------------------------------------

void TPontosPlano::Carregar(const TBPlanTrab &plano)
{
    Pontos.clear();
    plano.CopiarPontos(Pontos);
}

int TPontosPlano::Novo()
{
    TBPlanTrabPonto p;
    // Sets the months to 0 explicitly, so a new point starts with no visits planned.
    for (int m = 1; m <= 12; ++m)
        p.SetMesVisita(m, 0);
    Pontos.append(p);
    return int(Pontos.size()) - 1;
}

// `indice` must be a valid position. The point's stations are noted without nulls or duplicates,
// so that saving can clear their routes.
void TPontosPlano::Remover(int indice)
{
    // Taken by value, because the point has left the list when its codes are read below.
    const TBPlanTrabPonto p = Pontos.takeAt(indice);
    for (int c : {p.CodigoFLU, p.CodigoPLU})
        if (!EhNulo(c) && !EstacoesRemovidas.contains(c))
            EstacoesRemovidas.append(c);
}

// Drops the noted stations that some remaining point still uses, in either code. If station
// 12345678 was in two points and one was removed, its route must not be cleared.
void TPontosPlano::EsquecerRemovidasPlanejadas()
{
    EstacoesRemovidas.removeIf([&](int c) {
        return std::any_of(Pontos.begin(), Pontos.end(),
                           [c](const TBPlanTrabPonto &p) { return p.CodigoFLU == c || p.CodigoPLU == c; });
    });
}

void TPontosPlano::CopiarMesesRoteiro(int indice)
{
    // A copy and not a reference, since the loop writes to the same list and reaches the source
    // point too.
    const TBPlanTrabPonto origem = Pontos.at(indice);
    for (auto &p : Pontos)
        if (p.Roteiro == origem.Roteiro)
            for (int m = 1; m <= 12; ++m)
                p.SetMesVisita(m, origem.GetMesVisita(m));
}

// ---- Station codes -------------------------------------------------------------------

QString CompletarCodigoPlano(const QString &texto) { return CompletarCodigoEstacao(texto); }

// A null in the plan skips that test. With a value in the plan, a station whose code is null fails
// it. The responsible body is tested first, so its message wins when both differ. An empty result
// means the station fits.
QString ChecarPertinencia(int responsavelEstacao, int operadoraEstacao, int responsavelPlano, int operadoraPlano)
{
    if (!EhNulo(responsavelPlano) && responsavelEstacao != responsavelPlano)
        return MENSAGEM_NAO_PERTENCE_RESPONSAVEL;
    if (!EhNulo(operadoraPlano) && operadoraEstacao != operadoraPlano)
        return MENSAGEM_NAO_PERTENCE_OPERADORA;
    return {};
}

// ---- Route writes ----------------------------------------------------------------------

void AtualizarRoteiroEstacao(TDBanco &banco, const QString &roteiro, const QString &codigo)
{
    ExigirAlteracao();
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(DADO_PLANTRAB_ROTEIRO, roteiro);
    md.ChecarDado(DADO_PLANTRAB_CODIGO_FLU, codigo);
    const int r = ConverterInteiro(roteiro);
    const int c = ConverterInteiro(codigo);
    // A blank code means there is no station to update, so nothing is written.
    if (EhNulo(c))
        return;
    TDConsulta q(banco);
    // A blank route is written as a database null, which removes the station's route. The values
    // follow the marks: route, code, then the three of the permanent-station filter.
    q.Executar(S("UPDATE Estacao SET OperadoraSubUnidade = ? WHERE Codigo = ?") + EstacaoPermanente(),
               QVariantList{EhNulo(r) ? QVariant() : QVariant(r), c} + ParametrosEstacaoPermanente());
}

void LimparRoteiroEstacoes(TDBanco &banco, const QList<int> &codigos)
{
    // An empty list returns before the permission check, so saving without removals costs nothing
    // here.
    if (codigos.isEmpty())
        return;
    ExigirAlteracao();
    TDConsulta q(banco);
    // Works in batches to bound the number of marks in one statement. With a batch of 500, for
    // example, 1200 codes would take three updates, of 500, 500 and 200.
    for (qsizetype i = 0; i < codigos.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
        QStringList marcas;
        QVariantList valores;
        for (qsizetype j = i; j < qMin(codigos.size(), i + TAMANHO_LOTE_IDENTIFICADORES); ++j) {
            marcas << S("?");
            valores << codigos.at(j);
        }
        q.Executar(S("UPDATE Estacao SET OperadoraSubUnidade = null WHERE Codigo IN(") + marcas.join(S(",")) + S(")")
                       + EstacaoPermanente(),
                   valores + ParametrosEstacaoPermanente());
    }
}

// Latest year among the plans that have the station in any point, under either code; the code is
// passed twice, once for each mark.
int UltimoAnoPlanoEstacao(TDBanco &banco, int codigo)
{
    TDConsulta q(banco);
    q.Abrir(S("SELECT MAX(b.Ano) as MaxAno from PlanTrab b inner join PlanTrabPonto c on b.RegistroID = "
              "c.RegistroID where c.CodigoFLU = ? or c.CodigoPLU = ?"),
            {codigo, codigo});
    if (q.FimDeDados())
        return NULO_INT;
    // MAX without GROUP BY gives one row even when no plan matches, so an absent year arrives as a
    // null in that row rather than as an empty result.
    return TentarConverterInteiro(q.LerTexto(S("MaxAno")));
}

void GravarRoteirosSalvar(TDBanco &banco, int ano, const QString &roteiro, const QString &codigoFLU,
                          const QString &codigoPLU, QList<int> &removidas)
{
    ExigirAlteracao();
    const TBMetaDados &md = MetaDados();
    for (const auto &[texto, dado] : {std::pair{codigoFLU, DADO_PLANTRAB_CODIGO_FLU}, std::pair{codigoPLU, DADO_PLANTRAB_CODIGO_PLU}}) {
        if (texto.trimmed().isEmpty())
            continue;
        md.ChecarDado(dado, texto);
        const int codigo = ConverterInteiro(texto);
        const int ultimo = UltimoAnoPlanoEstacao(banco, codigo);
        // An older plan must not overwrite the route of a newer one: if the latest plan of the
        // station is for 2024, saving the 2023 plan leaves the station alone. A station found in
        // no plan is updated.
        if (EhNulo(ultimo) || ano >= ultimo)
            AtualizarRoteiroEstacao(banco, roteiro, texto);
    }
    // Clearing comes last, so a code still in `removidas` ends up without a route even if it was
    // just written. EsquecerRemovidasPlanejadas is what takes out the codes still in use.
    LimparRoteiroEstacoes(banco, removidas);
    removidas.clear();
}

// `armazenar` stores the plan and returns false to give up. In that case, and on any exception,
// the transaction is undone and the plan gets its former identifier back.
bool SalvarPlanoComRoteiros(TDBanco &banco, TBRegistro &plano, const std::function<bool()> &armazenar, int ano,
                            const QString &roteiro, const QString &codigoFLU, const QString &codigoPLU,
                            QList<int> &removidas)
{
    ExigirAlteracao();
    // The route writes empty this copy, so the caller's list is still complete for another attempt
    // if the save fails.
    QList<int> lista = removidas;
    const double id = plano.RegistroID;
    // Opened outside the try: if it raises, there is nothing to undo yet.
    banco.IniciarTransacao();
    try {
        if (!armazenar()) {
            banco.CancelarTransacao();
            plano.RegistroID = id;
            return false;
        }
        GravarRoteirosSalvar(banco, ano, roteiro, codigoFLU, codigoPLU, lista);
        banco.ConfirmarTransacao();
    } catch (...) {
        // The transaction may already have ended when the exception arrives, so its state is
        // tested before cancelling.
        if (banco.EmTransacao())
            banco.CancelarTransacao();
        plano.RegistroID = id;
        throw;
    }
    // Reached only after the commit, when the removed stations have been dealt with.
    removidas = lista;
    return true;
}

// ---- Dialogs -----------------------------------------------------------------------------

QString ValidarRoteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    // A blank route is accepted. Problems come back as message texts instead of exceptions, and an
    // empty result means valid.
    if (t.isEmpty())
        return {};
    const TBMetaDado &d = MetaDados().Dado(DADO_PLANTRAB_ROTEIRO);
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return S("O dado \"%1\" deve ser um valor numérico inteiro válido.").arg(d.Nome);
    // Both limits are themselves valid values, and they come from the item's definition, so the
    // dialog follows any change made there.
    if (v < d.Minimo || v > d.Maximo)
        return S("O dado \"%1\" deve ser um valor numérico inteiro entre %2 e %3.")
            .arg(d.Nome)
            .arg(int(d.Minimo))
            .arg(int(d.Maximo));
    return {};
}

int RoteiroDoTexto(const QString &texto) { return TentarConverterInteiro(texto.trimmed()); }

// Returns a reference to a value that lasts as long as the program, so callers both read it and
// assign through it. It starts at 0.
int &RoteiroTabulacao()
{
    static int roteiro = 0;
    return roteiro;
}

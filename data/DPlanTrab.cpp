/*
 * Stores work plans with their lines, and looks up station names for a list of codes. A plan's own
 * columns go through Mapa and its lines through MapaPontos, which serves both LerFilha and
 * GravarFilhos. The name lookup is separate: LerNomesEstacoes reads the stations in batches,
 * collects their river, municipality and state codes in parallel lists, then has PreencherNomes
 * fill in the names by position.
 */
#include "data/DPlanTrab.h"

#include "core/RegistrosInventario.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include "core/TextoUtf8.h"

REGISTRAR_ARMAZENADOR(tregPlanTrab, TDPlanTrab)


std::unique_ptr<TBRegistro> TDPlanTrab::NovoRegistro() const
{
    return std::make_unique<TBPlanTrab>();
}

const TMapaColunas &TDPlanTrab::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBPlanTrab;
        TMapaColunas m;
        m.Comuns();
        // The key is the year with the codes of Responsavel and Operadora and of their units; the
        // abbreviations are only compared.
        m.Inteiro<R>(S("Ano"), &R::Ano, CAMPO_CHAVE);
        m.Inteiro<R>(S("ResponsavelCodigo"), &R::ResponsavelCodigo, CAMPO_CHAVE);
        m.Textual<R>(S("ResponsavelSigla"), &R::ResponsavelSigla, CAMPO_COMPARADO);
        m.Inteiro<R>(S("ResponsavelUnidade"), &R::ResponsavelUnidade, CAMPO_CHAVE);
        m.Textual<R>(S("ResponsavelUnidadeSigla"), &R::ResponsavelUnidadeSigla, CAMPO_COMPARADO);
        m.Inteiro<R>(S("OperadoraCodigo"), &R::OperadoraCodigo, CAMPO_CHAVE);
        m.Textual<R>(S("OperadoraSigla"), &R::OperadoraSigla, CAMPO_COMPARADO);
        m.Inteiro<R>(S("OperadoraUnidade"), &R::OperadoraUnidade, CAMPO_CHAVE);
        m.Textual<R>(S("OperadoraUnidadeSigla"), &R::OperadoraUnidadeSigla, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

namespace {

// The columns of a plan's line (PlanTrabPonto), row i being line i.
const TMapaFilhos &MapaPontos()
{
    static const TMapaFilhos mapa = [] {
        using P = TBPlanTrabPonto;
        // The return type is spelled out so that the lambda yields a reference. Without it a copy
        // of the line would be returned, and pontoAlterado below could not change the record.
        const auto ponto = [](const TBRegistro &r, int i) -> const P & {
            return static_cast<const TBPlanTrab &>(r).GetPonto(i);
        };
        const auto pontoAlterado = [](TBRegistro &r, int i) -> P & { return static_cast<TBPlanTrab &>(r).GetPonto(i); };
        TMapaFilhos m;
        // Capturing by reference works because these helpers run only inside this initializer. The
        // functions they store outlive it, so those copy the accessor lambda and the member
        // pointer.
        const auto inteiro = [&](const char *nome, int P::*campo) {
            m.Numero(QLatin1String(nome), TTipoCampo::Inteiro,
                     [ponto, campo](const TBRegistro &r, int i) { return double(ponto(r, i).*campo); },
                     [pontoAlterado, campo](TBRegistro &r, int i, double v) { pontoAlterado(r, i).*campo = int(v); });
        };
        const auto simples = [&](const char *nome, double P::*campo) {
            m.Numero(QLatin1String(nome), TTipoCampo::Simples,
                     [ponto, campo](const TBRegistro &r, int i) { return ponto(r, i).*campo; },
                     [pontoAlterado, campo](TBRegistro &r, int i, double v) { pontoAlterado(r, i).*campo = v; });
        };
        const auto texto = [&](const char *nome, QString P::*campo) {
            m.Texto(QLatin1String(nome), [ponto, campo](const TBRegistro &r, int i) { return ponto(r, i).*campo; },
                    [pontoAlterado, campo](TBRegistro &r, int i, const QString &v) { pontoAlterado(r, i).*campo = v; });
        };
        inteiro("Roteiro", &P::Roteiro);
        inteiro("CodigoFLU", &P::CodigoFLU);
        inteiro("CodigoPLU", &P::CodigoPLU);
        texto("ColetaFLU", &P::ColetaFLU);
        texto("ColetaPLU", &P::ColetaPLU);
        inteiro("NumVisitas", &P::NumVisitas);
        inteiro("NumNivelamentos", &P::NumNivelamentos);
        inteiro("NumMedLiquidas", &P::NumMedLiquidas);
        inteiro("NumMedSolidas", &P::NumMedSolidas);
        inteiro("NumMedQualAgua", &P::NumMedQualAgua);
        inteiro("NumLevantSecaoMedicao", &P::NumLevantSecaoMedicao);
        inteiro("NumLevantSecaoEscala", &P::NumLevantSecaoEscala);
        simples("MedExtrasMenorQue", &P::MedExtrasMenorQue);
        simples("MedExtrasMaiorQue", &P::MedExtrasMaiorQue);
        // The month is padded to two digits, giving MesVisita01 to MesVisita12.
        for (int mes = 1; mes <= 12; ++mes)
            m.Numero(S("MesVisita%1").arg(mes, 2, 10, QLatin1Char('0')), TTipoCampo::Inteiro,
                     [ponto, mes](const TBRegistro &r, int i) { return double(ponto(r, i).GetMesVisita(mes)); },
                     [pontoAlterado, mes](TBRegistro &r, int i, double v) { pontoAlterado(r, i).SetMesVisita(mes, int(v)); });
        texto("Observacoes", &P::Observacoes);
        return m;
    }();
    return mapa;
}

} // namespace

QList<TTabelaMapeada> TDPlanTrab::TabelasMapeadas() const
{
    return {{S("PlanTrab"), &Mapa(), nullptr}, {S("PlanTrabPonto"), nullptr, &MapaPontos()}};
}

void TDPlanTrab::LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    if (tabela.compare(S("PlanTrabPonto"), Qt::CaseInsensitive) != 0)
        return;
    auto &r = static_cast<TBPlanTrab &>(registro);
    // Starts from an empty list, so reading into a record that already has lines does not add to
    // them.
    r.DefinirPontos({});
    for (consulta.Primeiro(); !consulta.FimDeDados(); consulta.Proximo()) {
        r.AdicionarPonto(TBPlanTrabPonto());
        MapaPontos().Ler(consulta, r, r.GetNumPontos());
    }
}

void TDPlanTrab::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool)
{
    const auto &r = static_cast<const TBPlanTrab &>(registro);
    RegravarFilhos(m_banco, consulta, S("PlanTrabPonto"), r, r.GetNumPontos(), MapaPontos());
}

// ---- Station names ------------------------------------------------------------------------

namespace {

// The names come from permanent rows only.
QString LinhaPermanente()
{
    // Begins with AND, so it must follow a complete condition. Its three marks are bound in this
    // order by ParametrosLinhaPermanente, and the two functions must change together.
    return S(" AND (Importado = ?) AND (Temporario = ?) AND (Removido = ?)");
}

QVariantList ParametrosLinhaPermanente()
{
    return {AREA_PERMANENTE, 0, REMOVIDO_NAO};
}

// Fills the name of every entry whose code is in the chunk, table by table.
void PreencherNomes(TDConsulta &consulta, const QString &tabela, const QString &colunaNome, const TVetorInt &codigos,
                    TVetorStr &nomes)
{
    // With 75 codes a batch, 160 codes are asked for as indexes 0 to 74, 75 to 149 and 150 to 159;
    // qMin shortens the last batch. An empty list runs no query.
    for (qsizetype i = 0; i < codigos.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
        QStringList termos;
        QVariantList valores;
        const qsizetype fim = qMin(codigos.size(), i + TAMANHO_LOTE_IDENTIFICADORES);
        for (qsizetype j = i; j < fim; ++j) {
            const int c = codigos.at(j);
            if (!EhNulo(c)) {  // a null code names nothing
                termos << S("(Codigo = ?)");
                valores << c;
            }
        }
        // A batch of null codes alone would leave an empty condition, which is not valid SQL.
        if (termos.isEmpty())
            continue;
        // AND binds tighter than OR, so without the outer parentheses the permanent-row filter
        // would apply to the last code only. The values follow the order of the marks, codes
        // first.
        consulta.Abrir(S("SELECT Codigo, ") + colunaNome + S(" FROM ") + tabela + S(" WHERE (")
                           + termos.join(S(" or ")) + S(")") + LinhaPermanente(),
                       valores + ParametrosLinhaPermanente());
        for (; !consulta.FimDeDados(); consulta.Proximo()) {
            const int codigo = consulta.LerInteiro(S("Codigo"));
            const QString nome = consulta.LerTexto(colunaNome);
            // Scans the whole list because a code may stand at several positions: with codes 7, 9,
            // 7 the row for 7 fills positions 0 and 2. nomes must already be as long as codigos,
            // and a code with no row keeps its empty name.
            for (qsizetype k = 0; k < codigos.size(); ++k)
                if (codigos.at(k) == codigo)
                    nomes[k] = nome;
        }
    }
}

} // namespace

TNomesEstacoes LerNomesEstacoes(TDArmazenador &armazenador, const TVetorInt &codigos)
{
    try {
        TNomesEstacoes r;
        TVetorInt rios, municipios, estados;
        TDConsulta consulta(armazenador.Banco());
        for (qsizetype i = 0; i < codigos.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
            QStringList termos;
            QVariantList valores;
            const qsizetype fim = qMin(codigos.size(), i + TAMANHO_LOTE_IDENTIFICADORES);
            for (qsizetype j = i; j < fim; ++j) {
                // A null code names nothing ("= Null" matches no row).
                if (!EhNulo(codigos.at(j))) {
                    termos << S("(Codigo = ?)");
                    valores << codigos.at(j);
                }
            }
            if (termos.isEmpty())
                continue;
            consulta.Abrir(S("SELECT RioCodigo, MunicipioCodigo, EstadoCodigo, Codigo, Nome FROM Estacao WHERE (")
                               + termos.join(S(" or ")) + S(")") + LinhaPermanente(),
                           valores + ParametrosLinhaPermanente());
            for (; !consulta.FimDeDados(); consulta.Proximo()) {
                // These three lists grow in step with those of r, so index k is the same station
                // in all of them.
                rios << consulta.LerInteiro(S("RioCodigo"));
                municipios << consulta.LerInteiro(S("MunicipioCodigo"));
                estados << consulta.LerInteiro(S("EstadoCodigo"));
                r.Codigos << consulta.LerInteiro(S("Codigo"));
                r.Nomes << consulta.LerTexto(S("Nome"));
                // Empty names hold the places that PreencherNomes later writes by index.
                r.NomesRios << QString();
                r.NomesMunicipios << QString();
                r.SiglasEstados << QString();
            }
        }
        // The query object is reused here, so the station rows must all have been read before this
        // point.
        PreencherNomes(consulta, S("Rio"), S("Nome"), rios, r.NomesRios);
        PreencherNomes(consulta, S("Municipio"), S("Nome"), municipios, r.NomesMunicipios);
        PreencherNomes(consulta, S("Estado"), S("Sigla"), estados, r.SiglasEstados);
        return r;
    } catch (...) {
        // Has to leave by an exception, since no value is returned on this path.
        RelancarComoFalhaAcesso();
    }
}

#include "data/DPlanTrab.h"

#include "core/RegistrosInventario.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#define S QStringLiteral

REGISTRAR_ARMAZENADOR(tregPlanTrab, TDPlanTrab)


std::unique_ptr<TBRegistro> TDPlanTrab::NovoRegistro() const
{
    return std::make_unique<TBPlanTrab>();
}

QStringList TDPlanTrab::ColunasChave() const
{
    return {S("Ano"), S("ResponsavelCodigo"), S("ResponsavelUnidade"), S("OperadoraCodigo"), S("OperadoraUnidade")};
}

void TDPlanTrab::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBPlanTrab &>(registro);
    c.Inteiro(S("Ano"), r.Ano);
    c.Inteiro(S("ResponsavelCodigo"), r.ResponsavelCodigo);
    c.Texto(S("ResponsavelSigla"), r.ResponsavelSigla);
    c.Inteiro(S("ResponsavelUnidade"), r.ResponsavelUnidade);
    c.Texto(S("ResponsavelUnidadeSigla"), r.ResponsavelUnidadeSigla);
    c.Inteiro(S("OperadoraCodigo"), r.OperadoraCodigo);
    c.Texto(S("OperadoraSigla"), r.OperadoraSigla);
    c.Inteiro(S("OperadoraUnidade"), r.OperadoraUnidade);
    c.Texto(S("OperadoraUnidadeSigla"), r.OperadoraUnidadeSigla);
}

namespace {

QString ColunaMes(int mes)
{
    return S("MesVisita%1").arg(mes, 2, 10, QLatin1Char('0'));
}

void CamposPonto(TDCampos &c, TBPlanTrabPonto &p)
{
    c.Inteiro(S("Roteiro"), p.Roteiro);
    c.Inteiro(S("CodigoFLU"), p.CodigoFLU);
    c.Inteiro(S("CodigoPLU"), p.CodigoPLU);
    c.Texto(S("ColetaFLU"), p.ColetaFLU);
    c.Texto(S("ColetaPLU"), p.ColetaPLU);
    c.Inteiro(S("NumVisitas"), p.NumVisitas);
    c.Inteiro(S("NumNivelamentos"), p.NumNivelamentos);
    c.Inteiro(S("NumMedLiquidas"), p.NumMedLiquidas);
    c.Inteiro(S("NumMedSolidas"), p.NumMedSolidas);
    c.Inteiro(S("NumMedQualAgua"), p.NumMedQualAgua);
    c.Inteiro(S("NumLevantSecaoMedicao"), p.NumLevantSecaoMedicao);
    c.Inteiro(S("NumLevantSecaoEscala"), p.NumLevantSecaoEscala);
    c.Real(S("MedExtrasMenorQue"), p.MedExtrasMenorQue);
    c.Real(S("MedExtrasMaiorQue"), p.MedExtrasMaiorQue);
    for (int mes = 1; mes <= 12; ++mes) {
        int v = p.GetMesVisita(mes);
        c.Inteiro(ColunaMes(mes), v);
        p.SetMesVisita(mes, v);
    }
    c.Texto(S("Observacoes"), p.Observacoes);
}

} // namespace

void TDPlanTrab::LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    if (tabela.compare(S("PlanTrabPonto"), Qt::CaseInsensitive) != 0)
        return;
    auto &r = static_cast<TBPlanTrab &>(registro);
    r.DefinirPontos({});
    for (consulta.Primeiro(); !consulta.FimDeDados(); consulta.Proximo()) {
        TBPlanTrabPonto ponto;
        LerCampos(consulta, registro, [&](TDCampos &c) { CamposPonto(c, ponto); });
        r.AdicionarPonto(ponto);
    }
}

void TDPlanTrab::GravarFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    auto &r = static_cast<TBPlanTrab &>(registro);
    RemoverFilhos(consulta, S("PlanTrabPonto"), r.RegistroID);
    for (int i = 1; i <= r.GetNumPontos(); ++i) {
        TBPlanTrabPonto ponto = r.GetPonto(i);
        GravarLinhaMapeada(
            S("PlanTrabPonto"),
            [&](TDCampos &c) {
                c.Inteiro(S("Removido"), r.Removido);
                CamposPonto(c, ponto);
            },
            r, true, true, false);
    }
}

// ---- Station names ------------------------------------------------------------------------

namespace {

// The names come from permanent rows only.
QString LinhaPermanente()
{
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
        if (termos.isEmpty())
            continue;
        consulta.Abrir(S("SELECT Codigo, ") + colunaNome + S(" FROM ") + tabela + S(" WHERE (")
                           + termos.join(S(" or ")) + S(")") + LinhaPermanente(),
                       valores + ParametrosLinhaPermanente());
        for (; !consulta.FimDeDados(); consulta.Proximo()) {
            const int codigo = consulta.LerInteiro(S("Codigo"));
            const QString nome = consulta.LerTexto(colunaNome);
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
                rios << consulta.LerInteiro(S("RioCodigo"));
                municipios << consulta.LerInteiro(S("MunicipioCodigo"));
                estados << consulta.LerInteiro(S("EstadoCodigo"));
                r.Codigos << consulta.LerInteiro(S("Codigo"));
                r.Nomes << consulta.LerTexto(S("Nome"));
                r.NomesRios << QString();
                r.NomesMunicipios << QString();
                r.SiglasEstados << QString();
            }
        }
        PreencherNomes(consulta, S("Rio"), S("Nome"), rios, r.NomesRios);
        PreencherNomes(consulta, S("Municipio"), S("Nome"), municipios, r.NomesMunicipios);
        PreencherNomes(consulta, S("Estado"), S("Sigla"), estados, r.SiglasEstados);
        return r;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

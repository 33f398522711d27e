#pragma once
// Station inventory records: basins, sub-basins, rivers, states,
// municipalities, entities, stations and the yearly work plans of visits.

#include "core/Registro.h"

class TBBacia : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregBacia; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    int Codigo = NULO_INT;
    QString Nome;
};

class TBSubBacia : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregSubBacia; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    int BaciaCodigo = NULO_INT;
    int Codigo = NULO_INT;
    QString Nome;
    int Jurisdicao = NULO_INT;
};

// A river, with the states it crosses (table RioEstado0101, item 50060).
class TBRio : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregRio; }
    QString Descricao() const override;
    // Every scalar field; the state list only into a river that has none.
    bool PreencherBrancos(const TBRegistro &outro) override;

    // State codes from 1; the setter lengthens the list (new positions 0).
    int GetEstado(int i) const { return LerVetor(m_estados, i); }
    void SetEstado(int i, int codigo) { GravarVetor(m_estados, i, codigo, true); }
    int GetNumEstados() const { return int(m_estados.size()); }
    void SetNumEstados(int n) { DimensionarVetor(m_estados, n); }
    const TVetorInt &Estados() const { return m_estados; }

    int BaciaCodigo = NULO_INT;
    int SubBaciaCodigo = NULO_INT;
    int Codigo = NULO_INT;
    QString Nome;
    int Jurisdicao = NULO_INT;  // 1 federal, 2 state, 3 undefined

private:
    TVetorInt m_estados;
};

class TBEstado : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregEstado; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    int Codigo = NULO_INT;
    int CodigoIBGE = NULO_INT;
    QString Sigla;
    QString Nome;
};

class TBMunicipio : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregMunicipio; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    int EstadoCodigo = NULO_INT;
    int Codigo = NULO_INT;
    int CodigoIBGE = NULO_INT;
    QString Nome;
};

class TBEntidade : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregEntidade; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    int Codigo = NULO_INT;
    QString Sigla;
    QString Nome;
};

// A station. The text column "Descricao" is held in DescricaoTexto, since
// Descricao() is the record caption.
class TBEstacao : public TBRegistro {
public:
    static constexpr int NUM_MONITORAMENTOS = 11;

    TTipoRegistro TipoRegistro() const override { return tregEstacao; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    // 1 when, for some monitoring kind, the period started on or before today
    // and has no end; else 0. The monitoring flags are not consulted.
    int GetOperando() const;
    int GetOperando(double hoje) const;

    // Image identifiers from 1; the setter lengthens the list (new positions 0).
    double GetImagemID(int i) const { return LerVetor(m_imagemID, i); }
    void SetImagemID(int i, double id) { GravarVetor(m_imagemID, i, id, true); }
    int GetNumImagens() const { return int(m_imagemID.size()); }
    void SetNumImagens(int n) { DimensionarVetor(m_imagemID, n); }
    const TVetorPersistenteID &ImagemID() const { return m_imagemID; }

    int BaciaCodigo = NULO_INT;
    int SubBaciaCodigo = NULO_INT;
    int RioCodigo = NULO_INT;
    int EstadoCodigo = NULO_INT;
    int MunicipioCodigo = NULO_INT;
    int ResponsavelCodigo = NULO_INT;
    int ResponsavelUnidade = NULO_INT;
    int ResponsavelJurisdicao = NULO_INT;
    int OperadoraCodigo = NULO_INT;
    int OperadoraUnidade = NULO_INT;
    int OperadoraSubUnidade = NULO_INT;
    int TipoEstacao = NULO_INT;  // 1 "Fluviométrica", 2 "Pluviométrica"
    int Codigo = NULO_INT;
    QString Nome;
    QString CodigoAdicional;
    double Latitude = NULO_COORDENADA;
    double Longitude = NULO_COORDENADA;
    double Altitude = NULO_REAL;
    double AreaDrenagem = NULO_REAL;
    // Monitoring flags (0 or 1)
    int TipoEstacaoEscala = 0;
    int TipoEstacaoRegistradorNivel = 0;
    int TipoEstacaoDescLiquida = 0;
    int TipoEstacaoSedimentos = 0;
    int TipoEstacaoQualAgua = 0;
    int TipoEstacaoPluviometro = 0;
    int TipoEstacaoRegistradorChuva = 0;
    int TipoEstacaoTanqueEvapo = 0;
    int TipoEstacaoClimatologica = 0;
    int TipoEstacaoPiezometria = 0;
    int TipoEstacaoTelemetrica = 0;
    // Periods of the monitoring kinds, in the same order
    double PeriodoEscalaInicio = NULO_DATA;
    double PeriodoEscalaFim = NULO_DATA;
    double PeriodoRegistradorNivelInicio = NULO_DATA;
    double PeriodoRegistradorNivelFim = NULO_DATA;
    double PeriodoDescLiquidaInicio = NULO_DATA;
    double PeriodoDescLiquidaFim = NULO_DATA;
    double PeriodoSedimentosInicio = NULO_DATA;
    double PeriodoSedimentosFim = NULO_DATA;
    double PeriodoQualAguaInicio = NULO_DATA;
    double PeriodoQualAguaFim = NULO_DATA;
    double PeriodoPluviometroInicio = NULO_DATA;
    double PeriodoPluviometroFim = NULO_DATA;
    double PeriodoRegistradorChuvaInicio = NULO_DATA;
    double PeriodoRegistradorChuvaFim = NULO_DATA;
    double PeriodoTanqueEvapoInicio = NULO_DATA;
    double PeriodoTanqueEvapoFim = NULO_DATA;
    double PeriodoClimatologicaInicio = NULO_DATA;
    double PeriodoClimatologicaFim = NULO_DATA;
    double PeriodoPiezometriaInicio = NULO_DATA;
    double PeriodoPiezometriaFim = NULO_DATA;
    double PeriodoTelemetricaInicio = NULO_DATA;
    double PeriodoTelemetricaFim = NULO_DATA;
    // Networks
    int TipoRedeBasica = NULO_INT;
    int TipoRedeEnergetica = NULO_INT;
    int TipoRedeNavegacao = NULO_INT;
    int TipoRedeCursoDagua = NULO_INT;
    int TipoRedeEstrategica = NULO_INT;
    int TipoRedeCaptacao = NULO_INT;
    int TipoRedeSedimentos = NULO_INT;
    int TipoRedeQualAgua = NULO_INT;
    int TipoRedeClasseVazao = NULO_INT;
    double UltimaAtualizacao = NULO_DATA;
    QString DescricaoTexto;  // column "Descricao"
    QString Historico;

private:
    TVetorPersistenteID m_imagemID;
};

// One line of a work plan: a route point with its stage and rainfall stations.
class TBPlanTrabPonto {
public:
    // Visit flag of month 1 to 12 (1 visit, 0 none, null unknown); ERangeError otherwise.
    int GetMesVisita(int mes) const;
    void SetMesVisita(int mes, int valor);
    // Every field of another line, the monthly flags included.
    void Copiar(const TBPlanTrabPonto &origem) { *this = origem; }

    int Roteiro = NULO_INT;
    int CodigoFLU = NULO_INT;
    int CodigoPLU = NULO_INT;
    QString ColetaFLU;
    QString ColetaPLU;
    int NumVisitas = NULO_INT;
    int NumNivelamentos = NULO_INT;
    int NumMedLiquidas = NULO_INT;
    int NumMedSolidas = NULO_INT;
    int NumMedQualAgua = NULO_INT;
    int NumLevantSecaoMedicao = NULO_INT;
    int NumLevantSecaoEscala = NULO_INT;
    double MedExtrasMenorQue = NULO_REAL;
    double MedExtrasMaiorQue = NULO_REAL;
    TVetorBool MesVisita = TVetorBool(12, NULO_INT);
    QString Observacoes;
};

// Yearly work plan ("Programa de Operação"); it holds its lines by value.
class TBPlanTrab : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregPlanTrab; }
    QString Descricao() const override;
    // Fills nothing and returns true, so a merged plan is always stored again.
    bool PreencherBrancos(const TBRegistro &outro) override;

    void AdicionarPonto(const TBPlanTrabPonto &ponto) { m_pontos.append(ponto); }
    // Line i from 1; ERangeError outside the list.
    TBPlanTrabPonto &GetPonto(int i);
    const TBPlanTrabPonto &GetPonto(int i) const;
    int GetNumPontos() const { return int(m_pontos.size()); }
    // Appends a copy of every line to the caller's list.
    void CopiarPontos(QList<TBPlanTrabPonto> &lista) const { lista.append(m_pontos); }
    // Replaces the lines by copies of the caller's.
    void DefinirPontos(const QList<TBPlanTrabPonto> &lista) { m_pontos = lista; }

    int Ano = NULO_INT;
    int ResponsavelCodigo = NULO_INT;
    QString ResponsavelSigla;
    int ResponsavelUnidade = NULO_INT;
    QString ResponsavelUnidadeSigla;
    int OperadoraCodigo = NULO_INT;
    QString OperadoraSigla;
    int OperadoraUnidade = NULO_INT;
    QString OperadoraUnidadeSigla;

private:
    QList<TBPlanTrabPonto> m_pontos;
};

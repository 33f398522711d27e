#pragma once
// Single field measurements of a station: water-quality samples, discharge
// summaries, sediment and grain-size analyses, and the field sheets of
// current-meter and ADCP discharge measurements.

#include "core/ItensDados.h"
#include "core/Registro.h"

// Column accessors of child rows, row from 1; the setters never lengthen.
#define TB_COLUNA_REAL(Grupo, Nome, vetor)                                                        \
    double Get##Grupo##Nome(int i) const { return LerVetor(vetor, i); }                           \
    void Set##Grupo##Nome(int i, double v) { GravarVetor(vetor, i, v, false); }
#define TB_COLUNA_INT(Grupo, Nome, vetor)                                                         \
    int Get##Grupo##Nome(int i) const { return LerVetor(vetor, i); }                              \
    void Set##Grupo##Nome(int i, int v) { GravarVetor(vetor, i, v, false); }
#define TB_COLUNA_TEXTO(Grupo, Nome, vetor)                                                       \
    QString Get##Grupo##Nome(int i) const { return LerVetor(vetor, i); }                          \
    void Set##Grupo##Nome(int i, const QString &v) { GravarVetor(vetor, i, v, false); }

// One water-quality sample with 147 parameters, each with a status.
class TBQualAgua : public TBMedicao {
public:
    static constexpr int NUM_PARAMETROS = 147;

    TTipoRegistro TipoRegistro() const override { return tregQualAgua; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    // Parameter i from 1 to 147.
    double GetParametro(int i) const { return m_parametros.Valor(i); }
    void SetParametro(int i, double valor) { m_parametros.DefinirValor(i, valor); }
    int GetParametroStatus(int i) const { return m_parametros.Status(i); }
    void SetParametroStatus(int i, int status) { m_parametros.DefinirStatus(i, status); }
    int GetNumParametros() const { return NUM_PARAMETROS; }
    // Data item of parameter i (1 to 147).
    static int ItemParametro(int i) { return DADO_QUALAGUA_PARAMETRO1 + 10 * (i - 1); }
    // 2 "<", 3 "VA", 4 "ND", 5 ">", every other code empty.
    QString SimboloStatus(int status) const;

    // Status slots do not follow the parameter order: the status of parameter
    // n lives in slot SlotStatus(n), a fixed permutation of 1 to 147 that
    // every reader and writer of water-quality statuses (editor, storage of
    // sheet rows, interchange, imports) goes through. Both raise the range
    // failure outside 1 to 147.
    static int SlotStatus(int parametro);
    static int ParametroDoSlot(int slot);
    // The status of parameter n, through its slot.
    int GetStatusDoParametro(int parametro) const { return GetParametroStatus(SlotStatus(parametro)); }
    void SetStatusDoParametro(int parametro, int status) { SetParametroStatus(SlotStatus(parametro), status); }

    double Data = NULO_DATA;
    double Hora = NULO_DATA;
    int NumMedicao = NULO_INT;
    int PosHorizColeta = NULO_INT;
    int PosVertColeta = NULO_INT;
    int Choveu = 0;
    double Profundidade = NULO_REAL;

private:
    TBValoresStatus<NUM_PARAMETROS> m_parametros{1};
};

// Summary of one discharge measurement.
class TBResumoDescarga : public TBMedicao {
public:
    TTipoRegistro TipoRegistro() const override { return tregResumoDescarga; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    double Data = NULO_DATA;
    double Hora = NULO_DATA;
    int NumMedicao = NULO_INT;
    double Cota = NULO_REAL;
    double Vazao = NULO_REAL;
    double AreaMolhada = NULO_REAL;
    double Largura = NULO_REAL;
    double VelMedia = NULO_REAL;
    double Profundidade = NULO_REAL;
    double AreaDrenagem = 0;  // never filled from another record
    QString Tecnico;
    int MedidorVazao = NULO_INT;
};

// One sediment measurement; the last seven fields are computed, not stored.
class TBSedimentos : public TBMedicao {
public:
    TTipoRegistro TipoRegistro() const override { return tregSedimentos; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    double Data = NULO_DATA;
    double Hora = NULO_DATA;
    int NumMedicao = NULO_INT;
    double DataLiq = NULO_DATA;
    double HoraLiq = NULO_DATA;
    int NumMedicaoLiq = NULO_INT;
    double Cota = NULO_REAL;
    double Vazao = NULO_REAL;
    double AreaMolhada = NULO_REAL;
    double Largura = NULO_REAL;
    double VelMedia = NULO_REAL;
    double ConcentracaoMatSuspensao = NULO_REAL;
    double CotaDeMedicao = NULO_REAL;
    double TemperaturaDaAgua = NULO_REAL;
    double ConcentracaoDaAmostraExtra = NULO_REAL;
    double CondutividadeEletrica = NULO_REAL;
    QString Observacoes;
    double DescargaSolidaMedida = NULO_REAL;
    double DescargaSolidaNaoMedidaAprox = NULO_REAL;
    double ConcentracaoRelativa = NULO_REAL;
    double RazaoDeEficiencia = NULO_REAL;
    double FatorDeCorrecao = NULO_REAL;
    double DescargaSolidaNaoMedida = NULO_REAL;
    double DescargaSolidaTotal = NULO_REAL;
};

// One grain-size analysis. The 102 material figures (bed material, bedload and
// suspended material blocks) are read by position 1 to 102 and named by
// CampoMaterial (for example "MatFundoD50", "MatArraste0_5", "MatSuspArgila").
class TBGranulometria : public TBMedicao {
public:
    static constexpr int NUM_MATERIAIS = 102;

    TTipoRegistro TipoRegistro() const override { return tregGranulometria; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    double GetMaterial(int i) const;
    void SetMaterial(int i, double valor);
    // The column (field) name of figure i; ERangeError outside 1 to 102.
    static QString CampoMaterial(int i);
    // Position of a field name, or 0 when it is not one of the figures.
    static int IndiceMaterial(const QString &campo);
    // Data item of figure i (the last is 231140).
    static int ItemMaterial(int i) { return DADO_GRANULOMETRIA_MATERIAL1 + 10 * (i - 1); }
    // Figure of a data item: the inverse of ItemMaterial.
    static int MaterialDoItem(int dado) { return (dado - DADO_GRANULOMETRIA_MATERIAL1) / 10 + 1; }
    double GetMaterial(const QString &campo) const;
    void SetMaterial(const QString &campo, double valor);

    double Data = NULO_DATA;
    double HoraInicial = NULO_DATA;
    double HoraFinal = NULO_DATA;
    double Cota = NULO_REAL;
    double Largura = NULO_REAL;
    int TipoAmostra = NULO_INT;
    QString TipoColeta;
    QString TipoEquip;
    double ProfTotal = NULO_REAL;
    int OrdemColeta = NULO_INT;
    double DistPTOInicial = NULO_REAL;
    int ChuvaUlt48 = NULO_INT;

private:
    TVetorFloat m_materiais = TVetorFloat(NUM_MATERIAIS, NULO_REAL);
};

// Current-meter discharge measurement with one row per vertical.
class TBMedDescMolinete : public TBMedicao {
public:
    static constexpr int NUM_PONTOS = 6;

    TTipoRegistro TipoRegistro() const override { return tregMedDescMolinete; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    // Number of vertical rows (independent of NumVerticais).
    int GetQtdVerticais() const { return int(m_num.size()); }
    // Sets every column to n rows; added rows hold 0. A negative n does nothing.
    void SetQtdVerticais(int n);

    TB_COLUNA_INT(Vertical, Num, m_num)
    TB_COLUNA_REAL(Vertical, DistAc, m_distAc)
    TB_COLUNA_REAL(Vertical, LeitHodFundo, m_leitHodFundo)
    TB_COLUNA_REAL(Vertical, Arrasto, m_arrasto)
    TB_COLUNA_REAL(Vertical, ProfReal, m_profReal)
    TB_COLUNA_INT(Vertical, NumPontos, m_numPontos)
    TB_COLUNA_REAL(Vertical, Toque1, m_toque[0])
    TB_COLUNA_REAL(Vertical, Tempo1, m_tempo[0])
    TB_COLUNA_REAL(Vertical, Toque2, m_toque[1])
    TB_COLUNA_REAL(Vertical, Tempo2, m_tempo[1])
    TB_COLUNA_REAL(Vertical, Toque3, m_toque[2])
    TB_COLUNA_REAL(Vertical, Tempo3, m_tempo[2])
    TB_COLUNA_REAL(Vertical, Toque4, m_toque[3])
    TB_COLUNA_REAL(Vertical, Tempo4, m_tempo[3])
    TB_COLUNA_REAL(Vertical, Toque5, m_toque[4])
    TB_COLUNA_REAL(Vertical, Tempo5, m_tempo[4])
    TB_COLUNA_REAL(Vertical, Toque6, m_toque[5])
    TB_COLUNA_REAL(Vertical, Tempo6, m_tempo[5])
    // Point k (1 to 6) of vertical i.
    double GetVerticalToque(int k, int i) const;
    void SetVerticalToque(int k, int i, double v);
    double GetVerticalTempo(int k, int i) const;
    void SetVerticalTempo(int k, int i, double v);

    double Data = NULO_DATA;
    double HoraInicial = NULO_DATA;
    double HoraFinal = NULO_DATA;
    int SM = NULO_INT;
    double CotaInicial = NULO_REAL;
    double CotaFinal = NULO_REAL;
    double Delta = NULO_REAL;
    double Lastro = NULO_REAL;
    int MargemInicial = NULO_INT;
    int TipoMedicao = NULO_INT;
    QString Equipe;
    int NumVerticais = NULO_INT;
    double PrimDist = NULO_REAL;
    double Variacao = NULO_REAL;
    double TempoConst = NULO_REAL;
    double PINA = NULO_REAL;
    double NAPF = NULO_REAL;
    int MetodoCalc = NULO_INT;
    double LimiteInf = NULO_REAL;
    double LimiteSup = NULO_REAL;
    double a1 = NULO_REAL;
    double b1 = NULO_REAL;
    double a2 = NULO_REAL;
    double b2 = NULO_REAL;
    double a3 = NULO_REAL;
    double b3 = NULO_REAL;
    QString InfoMolinete;
    double RotToque = NULO_REAL;
    QString Aferido;

private:
    TVetorInt m_num, m_numPontos;
    TVetorFloat m_distAc, m_leitHodFundo, m_arrasto, m_profReal;
    TVetorFloat m_toque[NUM_PONTOS], m_tempo[NUM_PONTOS];
};

// ADCP discharge measurement with one row per transect.
class TBMedDescADCP : public TBMedicao {
public:
    TTipoRegistro TipoRegistro() const override { return tregMedDescADCP; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    // Number of transect rows (independent of NumMedicoes).
    int GetQtdMedicoes() const { return int(m_num.size()); }
    // Sets every column to n rows; added rows hold 0 or empty text.
    void SetQtdMedicoes(int n);

    TB_COLUNA_INT(Medicao, Num, m_num)
    TB_COLUNA_REAL(Medicao, HoraInicio, m_horaInicio)
    TB_COLUNA_REAL(Medicao, HoraFim, m_horaFim)
    TB_COLUNA_TEXTO(Medicao, ArqDados, m_arqDados)
    TB_COLUNA_TEXTO(Medicao, ArqConf, m_arqConf)
    TB_COLUNA_REAL(Medicao, EnsembleInicio, m_reais[0])
    TB_COLUNA_REAL(Medicao, EnsembleFim, m_reais[1])
    TB_COLUNA_REAL(Medicao, MargensInicio, m_reais[2])
    TB_COLUNA_REAL(Medicao, MargensFim, m_reais[3])
    TB_COLUNA_REAL(Medicao, Nivel1, m_reais[4])
    TB_COLUNA_REAL(Medicao, Nivel2, m_reais[5])
    TB_COLUNA_REAL(Medicao, QT, m_reais[6])
    TB_COLUNA_REAL(Medicao, AQ, m_reais[7])
    TB_COLUNA_REAL(Medicao, QM, m_reais[8])
    TB_COLUNA_REAL(Medicao, Q, m_reais[9])
    TB_COLUNA_REAL(Medicao, Qmedia, m_reais[10])
    TB_COLUNA_REAL(Medicao, Area, m_reais[11])
    TB_COLUNA_REAL(Medicao, Larg, m_reais[12])
    TB_COLUNA_REAL(Medicao, Prof, m_reais[13])
    TB_COLUNA_REAL(Medicao, VelMedia, m_reais[14])
    TB_COLUNA_REAL(Medicao, M, m_reais[15])
    TB_COLUNA_REAL(Medicao, DesvPad, m_reais[16])
    TB_COLUNA_REAL(Medicao, CV, m_reais[17])
    TB_COLUNA_TEXTO(Medicao, Obs, m_obs)
    // The real column k (1 to NUM_REAIS, from EnsembleInicio to CV in the
    // order above) of row i.
    double GetMedicaoReal(int k, int i) const;
    void SetMedicaoReal(int k, int i, double v);

    static constexpr int NUM_REAIS = 18;

    double Data = NULO_DATA;
    int SecaoMedicao = NULO_INT;
    int SecaoRegua = NULO_INT;
    int NumMedicoes = NULO_INT;

private:
    TVetorInt m_num;
    TVetorHora m_horaInicio, m_horaFim;
    TVetorStr m_arqDados, m_arqConf, m_obs;
    TVetorFloat m_reais[NUM_REAIS];
};

#undef TB_COLUNA_REAL
#undef TB_COLUNA_INT
#undef TB_COLUNA_TEXTO

#pragma once
// Rating curves (stage to discharge and back) and cross sections of a station.

#include "core/Registro.h"

// TipoCurva
inline constexpr int CURVA_EQUACAO = 1;
inline constexpr int CURVA_TABELA = 2;
// TipoEquacao
inline constexpr int EQUACAO_POTENCIA = 1;
inline constexpr int EQUACAO_LINEAR = 2;
inline constexpr int EQUACAO_PARABOLICA = 3;
inline constexpr int EQUACAO_CUBICA = 4;

class TBCurvaDescarga : public TBMedicao {
public:
    TTipoRegistro TipoRegistro() const override { return tregCurvaDescarga; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    // Discharge (m³/s) for a stage (cm), by the equation or the table; the
    // real null when it cannot be computed. Never inf or NaN.
    double CalcularVazao(double cota) const;
    // Stage in whole centimetres for a discharge (halfway values to the even
    // one); the real null when it cannot be computed. Only the power form and
    // the table are inverted; the table inverse never extrapolates and the last
    // matching segment wins.
    double CalcularCota(double vazao) const;

    // Table rows from 1; row i stands for CotaMinima + (i - 1) * TabelaPassoCota.
    double GetTabelaVazao(int i) const { return LerVetor(m_tabelaVazao, i); }
    void SetTabelaVazao(int i, double vazao) { GravarVetor(m_tabelaVazao, i, vazao, true); }
    int GetNumTabelaVazao() const { return int(m_tabelaVazao.size()); }
    void SetNumTabelaVazao(int n) { DimensionarVetor(m_tabelaVazao, n); }
    // Stages of the rows as read from storage; the computations never use them.
    // A save keeps them (each discharge with the stage it was read with); rows
    // without one are stored at CotaMinima + (i - 1) * TabelaPassoCota.
    int GetTabelaCota(int i) const { return LerVetor(m_tabelaCota, i); }
    void SetTabelaCota(int i, int cota) { GravarVetor(m_tabelaCota, i, cota, true); }
    int GetNumTabelaCota() const { return int(m_tabelaCota.size()); }
    // Forgets the stages read (a table rebuilt from the lowest stage and the step).
    void LimparTabelaCota() { m_tabelaCota.clear(); }
    const TVetorFloat &TabelaVazao() const { return m_tabelaVazao; }
    const TVetorInt &TabelaCota() const { return m_tabelaCota; }

    double PeriodoValidadeInicio = NULO_DATA;
    double PeriodoValidadeFim = NULO_DATA;
    double CotaMaxima = NULO_REAL;  // cm
    double CotaMinima = NULO_REAL;  // cm; stage of the first table row
    int TipoCurva = NULO_INT;
    QString NumeroCurva;
    int TipoEquacao = NULO_INT;
    double CoefA = NULO_REAL;
    double CoefH0 = NULO_REAL;      // m
    double CoefN = NULO_REAL;
    double CoefA0 = NULO_REAL;
    double CoefA1 = NULO_REAL;
    double CoefA2 = NULO_REAL;
    double CoefA3 = NULO_REAL;
    double TabelaPassoCota = NULO_REAL;  // cm

    // x^y as the equations use it: y = 0 gives 1, x = 0 with y > 0 gives 0, an
    // integral y the repeated product (a negative x allowed), otherwise
    // e^(y ln x). False on any arithmetic failure.
    static bool Potencia(double x, double y, double &resultado);
    // Rounds to a whole number, a value exactly halfway going to the even one.
    static double ArredondarPar(double x);

private:
    bool CoeficientesCompletos() const;
    double VazaoEquacao(double cota) const;
    double VazaoTabela(double cota) const;
    double CotaEquacao(double vazao) const;
    double CotaTabela(double vazao) const;

    TVetorFloat m_tabelaVazao;
    TVetorInt m_tabelaCota;
};

class TBPerfilTransversal : public TBMedicao {
public:
    TTipoRegistro TipoRegistro() const override { return tregPerfilTransversal; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;

    // Verticals from 1; each setter lengthens its own array.
    double GetVerticalDistancia(int i) const { return LerVetor(m_distancia, i); }
    double GetVerticalCota(int i) const { return LerVetor(m_cota, i); }
    void SetVerticalDistancia(int i, double v) { GravarVetor(m_distancia, i, v, true); }
    void SetVerticalCota(int i, double v) { GravarVetor(m_cota, i, v, true); }
    int GetNumVerticais() const { return int(m_distancia.size()); }
    void SetNumVerticais(int n);

    // Geometric elements by level (filled by the cross-section calculation).
    double GetElmGeomAreaMolhada(int i) const { return LerVetor(m_area, i); }
    double GetElmGeomPerimetroMolhado(int i) const { return LerVetor(m_perimetro, i); }
    double GetElmGeomLarguraSuperficial(int i) const { return LerVetor(m_largura, i); }
    double GetElmGeomRaioHidraulico(int i) const { return LerVetor(m_raio, i); }
    double GetElmGeomProfundidadeMedia(int i) const { return LerVetor(m_profundidade, i); }
    void SetElmGeomAreaMolhada(int i, double v) { GravarVetor(m_area, i, v, true); }
    void SetElmGeomPerimetroMolhado(int i, double v) { GravarVetor(m_perimetro, i, v, true); }
    void SetElmGeomLarguraSuperficial(int i, double v) { GravarVetor(m_largura, i, v, true); }
    void SetElmGeomRaioHidraulico(int i, double v) { GravarVetor(m_raio, i, v, true); }
    void SetElmGeomProfundidadeMedia(int i, double v) { GravarVetor(m_profundidade, i, v, true); }
    int GetNumElmGeom() const { return int(m_profundidade.size()); }
    void SetNumElmGeom(int n);

    double Data = NULO_DATA;
    double Hora = NULO_DATA;
    int NumLevantamento = NULO_INT;
    int TipoSecao = NULO_INT;
    double EixoXDistMaxima = NULO_REAL;
    double EixoXDistMinima = NULO_REAL;
    double EixoYCotaMaxima = NULO_REAL;
    double EixoYCotaMinima = NULO_REAL;
    double DistanciaPIPF = NULO_REAL;
    QString Observacoes;
    double ElmGeomPassoCota = 10;  // cm

private:
    TVetorFloat m_distancia, m_cota;
    TVetorFloat m_area, m_perimetro, m_largura, m_raio, m_profundidade;
};

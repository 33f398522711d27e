#pragma once
// Settings and series descriptors of a chart window: what the chart shows and
// how, kept apart from any chart library. A chart window holds one settings
// object of its kind with 100 descriptors; its properties dialog edits a copy
// of the same shape and assigns it back. Nothing here is ever stored: every
// new chart starts from the defaults of its kind.
//
// Positions of descriptors, points and label points count from 1; a position
// outside raises ERangeError.

#include "core/SerieInfo.h"
#include "core/Vetores.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Series types of the time-series kinds.
inline constexpr int TIPO_SERIE_DIARIA = 1;
inline constexpr int TIPO_SERIE_MENSAL = 2;
inline constexpr int TIPO_SERIE_ANUAL = 3;
inline constexpr int TIPO_SERIE_MINIMAS = 4;
inline constexpr int TIPO_SERIE_MAXIMAS = 5;

// How a descriptor is drawn (TipoRepresentacao).
inline constexpr int REPRESENTACAO_PONTO = 1;
inline constexpr int REPRESENTACAO_LINHA = 2;
inline constexpr int REPRESENTACAO_LINHA_PONTOS = 3;
inline constexpr int REPRESENTACAO_BARRA = 4;

// Vertical axis of a descriptor (EixoVertical).
inline constexpr int EIXO_ESQUERDO = 3;
inline constexpr int EIXO_DIREITO = 4;

// Kind of an axis's values and its scale.
inline constexpr int EIXO_NUMERICO = 1;
inline constexpr int EIXO_DATA = 2;
inline constexpr int ESCALA_LINEAR = 1;
inline constexpr int ESCALA_LOGARITMICA = 2;

// Legend positions (PosLegenda).
inline constexpr int LEGENDA_DIREITA = 1;
inline constexpr int LEGENDA_ESQUERDA = 2;
inline constexpr int LEGENDA_ACIMA = 3;
inline constexpr int LEGENDA_ABAIXO = 4;

// Chart codes of the explorer's chart folders.
inline constexpr int GRAFICO_COTAS = 1;
inline constexpr int GRAFICO_VAZOES = 2;
inline constexpr int GRAFICO_CHUVAS = 3;
inline constexpr int GRAFICO_CLIMA = 4;
inline constexpr int GRAFICO_QUALAGUA = 5;
inline constexpr int GRAFICO_SEDIMENTOS = 7;
inline constexpr int GRAFICO_CURVA_DESCARGA = 8;
inline constexpr int GRAFICO_PERFIL_TRANSVERSAL = 9;
inline constexpr int GRAFICO_GRANULOMETRIA = 10;
inline constexpr int GRAFICO_CHUVA_VAZAO = 11;
inline constexpr int GRAFICO_CHUVA_COTA = 12;
inline constexpr int GRAFICO_CHUVA_VAZAO_ESPECIFICA = 13;
inline constexpr int GRAFICO_VAZOES_ESPECIFICAS = 14;
inline constexpr int GRAFICO_VAZOES_ESPECIFICAS_MM = 15;
inline constexpr int GRAFICO_COTA_VAZAO = 16;
inline constexpr int GRAFICO_COTA_X_VAZAO = 17;
inline constexpr int GRAFICO_COTA_X_AREA_MOLHADA = 18;
inline constexpr int GRAFICO_COTA_X_VELOCIDADE = 19;

// Descriptors a chart window and its dialog hold.
inline constexpr int NUM_SERIES_GRAFICO = 100;

class TUSerieGrafico {
public:
    TUSerieGrafico() = default;
    virtual ~TUSerieGrafico() = default;
    TUSerieGrafico(const TUSerieGrafico &) = delete;
    TUSerieGrafico &operator=(const TUSerieGrafico &) = delete;

    bool Ativa = false;
    bool Carregada = false;
    QString TituloLegenda;
    QColor CorSerie = QColor(0, 0, 0);
    int EspessuraLinha = 2;
    int TipoRepresentacao = REPRESENTACAO_LINHA;
    bool ValoresNosVertices = false;
    bool LegendaPontos = false;   // not reset by the base Limpar
    bool MostraBorda = false;
    int EixoVertical = EIXO_ESQUERDO;
    TVetorFloat ValoresX, ValoresY;
    TVetorFloat PontosX, PontosY;
    TVetorStr PontosTexto;

    // The text naming the series in the dialog's lists.
    virtual QString Descricao() const = 0;
    virtual void Limpar();
    // Copies from a descriptor of the same class.
    virtual void Assign(const TUSerieGrafico &origem);

    int NumValores() const { return int(ValoresX.size()); }
    void AdicionarValor(double x, double y);
    void ObterValor(int i, double &x, double &y) const;
    void LimparValores();

    int NumRotulos() const { return int(PontosX.size()); }
    void AdicionarRotulo(const QString &texto, double x, double y);
    void ObterRotulo(int i, double &x, double &y, QString &texto) const;
    void LimparRotulos();
};

// Base of the descriptors of stored series: the identity of the series.
class TUSerieGraficoInfo : public TUSerieGrafico {
public:
    TBSerieInfo SerieInfo;
    QString Descricao() const override { return SerieInfo.Descricao(); }
    void Assign(const TUSerieGrafico &origem) override;
};

class TUSerieGraficoCotas : public TUSerieGraficoInfo {
public:
    TUSerieGraficoCotas() { Limpar(); }
    int TipoSerie = TIPO_SERIE_DIARIA;
    void Limpar() override;
    void Assign(const TUSerieGrafico &origem) override;
};

// Also the descriptor of the two specific-discharge kinds.
class TUSerieGraficoVazoes : public TUSerieGraficoInfo {
public:
    TUSerieGraficoVazoes() { Limpar(); }
    int TipoSerie = TIPO_SERIE_DIARIA;
    bool MostraPontos = false;
    void Limpar() override;
    void Assign(const TUSerieGrafico &origem) override;
};

class TUSerieGraficoChuvas : public TUSerieGraficoInfo {
public:
    TUSerieGraficoChuvas() { Limpar(); }
    int TipoSerie = TIPO_SERIE_DIARIA;
    void Limpar() override;
    void Assign(const TUSerieGrafico &origem) override;
};

class TUSerieGraficoClima : public TUSerieGraficoInfo {
public:
    TUSerieGraficoClima() { Limpar(); }
    void Limpar() override;
};

class TUSerieGraficoQualAgua : public TUSerieGraficoInfo {
public:
    TUSerieGraficoQualAgua() { Limpar(); }
    void Limpar() override;
};

class TUSerieGraficoSedimentos : public TUSerieGraficoInfo {
public:
    TUSerieGraficoSedimentos() { Limpar(); }
    void Limpar() override;
};

class TUSerieGraficoCurvaDescarga : public TUSerieGraficoInfo {
public:
    TUSerieGraficoCurvaDescarga() { Limpar(); }
    bool MostraPontos = false;
    void Limpar() override;
    void Assign(const TUSerieGrafico &origem) override;
};

class TUSerieGraficoPerfilTransversal : public TUSerieGraficoInfo {
public:
    TUSerieGraficoPerfilTransversal() { Limpar(); }
    void Limpar() override;
};

// Three grain-size curves (1 bed, 2 drag, 3 suspension); the base point
// vectors are not drawn.
class TUSerieGraficoGranulometria : public TUSerieGraficoInfo {
public:
    TUSerieGraficoGranulometria() { Limpar(); }
    QList<TVetorFloat> CurvasX, CurvasY;
    void Limpar() override;
    void Assign(const TUSerieGrafico &origem) override;

    int NumCurvas() const { return int(CurvasX.size()); }
    // 0 when i exceeds the number of curves.
    int NumValoresCurva(int i) const;
    // Grows the lists to i curves first when needed.
    void AdicionarValorCurva(int i, double x, double y);
    void ObterValorCurva(int i, int j, double &x, double &y) const;
    // Three empty curves.
    void LimparCurvas();
};

// Descriptors of the two-axis kinds: the record kind is part of what Limpar
// resets, and a mean series is named by its class.
class TUSerieGraficoDoisEixos : public TUSerieGraficoInfo {
public:
    int TipoSerie = TIPO_SERIE_DIARIA;
    bool SerieMedia = false;
    QString Descricao() const override;
    void Limpar() override;
    void Assign(const TUSerieGrafico &origem) override;

protected:
    // "Média dos Totais de Chuva" or "Média dos Totais de Cota".
    virtual QString TextoMedia() const { return QStringLiteral("Média dos Totais de Chuva"); }
};

class TUSerieGraficoChuvaVazao : public TUSerieGraficoDoisEixos {
public:
    TUSerieGraficoChuvaVazao() { Limpar(); }
};
class TUSerieGraficoChuvaCota : public TUSerieGraficoDoisEixos {
public:
    TUSerieGraficoChuvaCota() { Limpar(); }
};
class TUSerieGraficoChuvaVazaoEspecifica : public TUSerieGraficoDoisEixos {
public:
    TUSerieGraficoChuvaVazaoEspecifica() { Limpar(); }
};
class TUSerieGraficoCotaVazao : public TUSerieGraficoDoisEixos {
public:
    TUSerieGraficoCotaVazao() { Limpar(); }

protected:
    QString TextoMedia() const override { return QStringLiteral("Média dos Totais de Cota"); }
};

// Stage against a measured quantity.
class TUSerieGraficoCotax : public TUSerieGraficoInfo {
public:
    bool MostraPontos = false;
    void Limpar() override;
    void Assign(const TUSerieGrafico &origem) override;
};
class TUSerieGraficoCotaxVazao : public TUSerieGraficoCotax {
public:
    TUSerieGraficoCotaxVazao() { Limpar(); }
};
class TUSerieGraficoCotaxAreaMolhada : public TUSerieGraficoCotax {
public:
    TUSerieGraficoCotaxAreaMolhada() { Limpar(); }
};
class TUSerieGraficoCotaxVelocidade : public TUSerieGraficoCotax {
public:
    TUSerieGraficoCotaxVelocidade() { Limpar(); }
};

class TUPropGrafico {
public:
    TUPropGrafico();
    virtual ~TUPropGrafico();
    TUPropGrafico(const TUPropGrafico &) = delete;
    TUPropGrafico &operator=(const TUPropGrafico &) = delete;

    QString NomeGrafico;
    QString TituloGrafico;
    QFont FonteTituloGrafico;
    QString RodapeGrafico;
    QFont FonteRodapeGrafico;
    QColor CorFundo = QColor(255, 255, 255);
    QColor CorPainel = QColor(255, 255, 255);
    bool RecortaPontos = true;
    bool MostrarLegenda = true;
    int PosLegenda = LEGENDA_DIREITA;
    QFont FonteLegenda;
    QString EixoXTitulo;
    QString EixoYTitulo;
    QFont EixoXFonteTitulo;
    QFont EixoYFonteTitulo;
    int EixoXTipoEscala = ESCALA_LINEAR;
    int EixoYTipoEscala = ESCALA_LINEAR;
    bool EixoXAutomatico = true;
    double EixoXMaximo = 1.0;
    double EixoXMinimo = 0.0;
    bool EixoYAutomatico = true;
    double EixoYMaximo = 1.0;
    double EixoYMinimo = 0.0;
    bool EixoXGrid = true;
    bool EixoYGrid = true;
    QString EixoXFormato;
    QString EixoYFormato;
    bool EixoYInvertido = false;
    int EixoXTipo = EIXO_NUMERICO;
    int EixoYTipo = EIXO_NUMERICO;
    QString EixoYDirTitulo;
    QFont EixoYDirFonteTitulo;
    int EixoYDirTipoEscala = ESCALA_LINEAR;
    bool EixoYDirAutomatico = true;
    double EixoYDirMaximo = 1.0;
    double EixoYDirMinimo = 0.0;
    bool EixoYDirGrid = true;
    QString EixoYDirFormato;
    bool EixoYDirInvertido = false;
    int EixoYDirTipo = EIXO_NUMERICO;
    bool Visao3D = false;
    int Visao3DEixoZ = 15;
    int Visao3DRotacao = 345;
    int Visao3DElevacao = 345;
    int Visao3DZoom = 100;

    int NumSeries() const { return int(m_series.size()); }
    // Appends the descriptor and takes it.
    void AdicionarSerie(std::unique_ptr<TUSerieGrafico> serie);
    TUSerieGrafico *Serie(int i) const;
    void RemoverSerie(int i);
    // Frees every descriptor, the last first.
    void LimparSeries();

    // Copies every setting, then pairs the descriptors by position (the
    // destination must hold at least as many, of the same classes).
    virtual void Assign(const TUPropGrafico &origem);

protected:
    // Name and title, X axis (title, kind, format), left axis (title, format).
    void DefinirTipo(const QString &nome, const QString &eixoXTitulo, int eixoXTipo, const QString &eixoXFormato,
                     const QString &eixoYTitulo, const QString &eixoYFormato);

private:
    std::vector<std::unique_ptr<TUSerieGrafico>> m_series;
};

class TUPropGraficoCotas : public TUPropGrafico { public: TUPropGraficoCotas(); };
class TUPropGraficoVazoes : public TUPropGrafico { public: TUPropGraficoVazoes(); };
class TUPropGraficoChuvas : public TUPropGrafico { public: TUPropGraficoChuvas(); };
class TUPropGraficoClima : public TUPropGrafico { public: TUPropGraficoClima(); };
class TUPropGraficoQualAgua : public TUPropGrafico { public: TUPropGraficoQualAgua(); };
class TUPropGraficoSedimentos : public TUPropGrafico { public: TUPropGraficoSedimentos(); };
class TUPropGraficoCurvaDescarga : public TUPropGrafico { public: TUPropGraficoCurvaDescarga(); };
class TUPropGraficoPerfilTransversal : public TUPropGrafico { public: TUPropGraficoPerfilTransversal(); };
class TUPropGraficoGranulometria : public TUPropGrafico { public: TUPropGraficoGranulometria(); };
class TUPropGraficoVazoesEspecificas : public TUPropGrafico { public: TUPropGraficoVazoesEspecificas(); };
class TUPropGraficoVazoesEspecificasmm : public TUPropGrafico { public: TUPropGraficoVazoesEspecificasmm(); };
class TUPropGraficoCotaxVazao : public TUPropGrafico { public: TUPropGraficoCotaxVazao(); };
class TUPropGraficoCotaxAreaMolhada : public TUPropGrafico { public: TUPropGraficoCotaxAreaMolhada(); };
class TUPropGraficoCotaxVelocidade : public TUPropGrafico { public: TUPropGraficoCotaxVelocidade(); };

// The two-axis kinds add the mean series switch.
class TUPropGraficoDoisEixos : public TUPropGrafico {
public:
    bool MostraMedia = false;
    void Assign(const TUPropGrafico &origem) override;

protected:
    void DefinirDireito(const QString &titulo, const QString &formato, bool invertido);
};
class TUPropGraficoChuvaVazao : public TUPropGraficoDoisEixos { public: TUPropGraficoChuvaVazao(); };
class TUPropGraficoChuvaCota : public TUPropGraficoDoisEixos { public: TUPropGraficoChuvaCota(); };
class TUPropGraficoChuvaVazaoEspecifica : public TUPropGraficoDoisEixos { public: TUPropGraficoChuvaVazaoEspecifica(); };
class TUPropGraficoCotaVazao : public TUPropGraficoDoisEixos { public: TUPropGraficoCotaVazao(); };

// The settings and a descriptor of a chart code; null for code 6 and for
// codes that name no chart.
std::unique_ptr<TUPropGrafico> CriarPropriedadesGrafico(int codigo);
std::unique_ptr<TUSerieGrafico> CriarSerieGrafico(int codigo);

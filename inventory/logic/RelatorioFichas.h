#pragma once
// The descriptive sheet's category report without widgets: which of its ten
// categories go in and which bands they print, the numbering of monitoring
// rows, equipment rows and measuring sections (restarted on every printing
// pass), the texts its print handlers write (code names, coordinates,
// telephones, CEP, CPF) and the fitting of the stored pictures.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

// ---- Categories and bands ------------------------------------------------------------------
enum class TCategoriaFicha {
    Estacao, Monitoramento, Localizacao, Observador, SecaoRegua, SecaoMedicao, ControlePosicao,
    CroquiLocalizacao, CroquiAcesso, Fotos
};
inline constexpr int NUM_CATEGORIAS_FICHA = 10;

struct TDefCategoriaFicha {
    QString caixa;       // "ChkEstacao"
    QString legenda;     // "Estação"
    bool marcadaInicio;  // ticked when the window is created
};
const std::array<TDefCategoriaFicha, NUM_CATEGORIAS_FICHA> &CategoriasFicha();

// The ten boxes, by TCategoriaFicha; created as the window ticks them (all but "Fotos").
struct TCategoriasFicha {
    std::array<bool, NUM_CATEGORIAS_FICHA> marcada{};
    TCategoriasFicha();
    bool operator[](TCategoriaFicha c) const { return marcada[size_t(c)]; }
    bool &operator[](TCategoriaFicha c) { return marcada[size_t(c)]; }
};

// "Gerar Relatório" is enabled while any box is ticked.
bool HabilitarGerarRelatorio(const TCategoriasFicha &categorias);

// The sixteen bands in printing order.
QStringList FaixasRelatorioFicha();
// The bands that print for the ticked categories: the title band always; an
// image category's band only when its query has a row (`imagens`: sketches of
// localization, of access, photographs).
QStringList FaixasImpressas(const TCategoriasFicha &categorias, const std::array<bool, 3> &imagens);

// ---- Numbering -----------------------------------------------------------------------------
// Monitoring rows take 1, 2, 3... in print order; an equipment row takes its
// own monitoring row's number, ".", and its position among that row's
// equipment ("-" for the number of a monitoring row that was not printed);
// measuring sections take 1, 2, 3... Reiniciar starts a printing pass.
class TNumeracaoFicha {
public:
    void Reiniciar();
    QString ItemMonitoramento(double monitoramentoID);
    QString ItemEquipamento(double monitoramentoID);
    QString ItemSecaoMedicao();

private:
    QMap<double, int> m_itens;
    QMap<double, int> m_subitens;
    int m_proximo = 1;
    int m_secao = 1;
};

// ---- Print handlers ------------------------------------------------------------------------
// The name of a coded value of the item (empty text and a code outside the
// list print empty; a text that is not an integer raises the conversion error).
QString NomeCodigoFicha(int dado, const QString &texto);
// Decimal degrees written in the item's coordinate format (empty stays empty).
QString CoordenadaFicha(int dado, const QString &texto);
QString TelefoneFicha(const QString &texto);
// A CEP of eight digits as "12.345-678"; any other text prints as stored.
QString CEPFicha(const QString &texto);
QString CPFFicha(const QString &texto);

// ---- Pictures ------------------------------------------------------------------------------
inline constexpr int LARGURA_IMAGEM_FICHA = 636;
inline constexpr int ALTURA_IMAGEM_FICHA = 416;
// The printed size: a picture larger than 636 x 416 scaled by
// min(636/W, 416/H) keeping its proportions; a smaller one at its own size.
QSize AjustarImagemFicha(const QSize &tamanho);
// The stored bytes read by their content (JPEG, PNG, bitmap); empty or
// unreadable data gives a null image (an empty picture box).
QImage LerImagemFicha(const QByteArray &dados);

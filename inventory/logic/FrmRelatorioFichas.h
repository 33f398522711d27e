#pragma once
// The descriptive sheet's category report on the report layer: the label
// categories from the window's controls as they are, the list categories
// from the rows stored for the sheet, the bands of the ticked categories
// only, numbering restarted on every pass, pictures fitted to 636 x 416.

#include "inventory/logic/EdicaoFicha.h"
#include "inventory/logic/EdicaoObservador.h"
#include "inventory/logic/RelatorioFichas.h"
#include "shell/logic/RepDados.h"

#include <QImage>
#include <QVariant>

class TDBanco;

// One stored row, by lower-case column name.
using TLinhaRelatorioFicha = QMap<QString, QVariant>;

struct TDadosRelatorioFicha {
    TCategoriasFicha categorias;
    TTelaFicha ficha;
    TTelaObservador observador;
    QList<TLinhaRelatorioFicha> monitoramentos, equipamentos, referencias, secoes;
    // Sketches of localization (type 2), of access (type 1), photographs (type 3).
    std::array<QList<TLinhaRelatorioFicha>, 3> imagens;

    // The list categories' rows stored for the sheet, each query cut at
    // `limite` rows; nothing for a sheet never stored (codigoFicha 0) and for
    // an unticked category. Monitoring rows in ascending RegistroID.
    // Storage failures pass on as the data layer's exceptions.
    void CarregarListas(TDBanco &banco, double codigoFicha, int limite);
};

// The project's logo printed in the station band (an embedded resource).
QImage LogoRelatorioFicha();

class TFrmRelatorioFichas : public TRepRegistro {
public:
    TFrmRelatorioFichas(TDadosRelatorioFicha dados, const QString &caption);
    void PreencherRelatorio() override;
    // The page header of the base, its long title made smaller until it
    // keeps clear of "Tarvo" and of the producer on either side.
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override;

    inline static const QString TITULO = QStringLiteral("FICHA DESCRITIVA DE ESTAÇÃO HIDROMETEREOLÓGICA");
    inline static const QString SUBTITULO = QStringLiteral("INFORMAÇÃO BÁSICA DE ESTACÃO");

    // The bands printed by the last pass, in order (one entry per printing).
    const QStringList &FaixasImpressas() const { return m_impressas; }

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TDadosRelatorioFicha m_dados;
    TNumeracaoFicha m_numeracao;
    QStringList m_impressas;
};

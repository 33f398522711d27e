#pragma once
// Report base of the measurement editors: the station box and the
// identification line. A report prints a value the editor window builds of
// what it shows (TDadosRelMedicao and the kind's extension); it knows no
// window.

#include "editors/logic/TextoCopia.h"
#include "shell/logic/RepDados.h"

#include <QImage>

// A caption, the name of its value label and the value.
struct TCampoRelatorio {
    QString rotulo, nome, valor;
};

// What every measurement report prints above its own boxes.
struct TDadosRelMedicao {
    QString titulo;   // the window's caption
    QString estacaoNome, estacaoCodigo, estacaoAreaDrenagem, estacaoResponsavel, estacaoRio, estacaoMunicipio,
        estacaoUF, estacaoOperadora;
    // The identification line: "Nível de consistência:" and the kind's key fields.
    QList<TCampoRelatorio> identificacao;
    // The window's chart as the report prints it (on white, page-wide), for
    // the kinds that print one.
    QImage grafico;
};

class TRepMedicao : public TRepRegistro {
public:
    explicit TRepMedicao(TDadosRelMedicao dados);
    void PreencherRelatorio() override;

protected:
    void Compor(TRelCompositor &compositor) override;
    // A framed box with its bold caption; height in mm.
    static void Caixa(QList<TRelElemento> &elementos, const QString &nome, const QString &titulo, double largura,
                      double altura);
    // A caption (bold) from x and its value label after it, up to xFim (mm).
    static void Par(QList<TRelElemento> &elementos, const QString &rotulo, const QString &nome,
                    const QString &valor, double x, double y, double xFim);
    static void Par(QList<TRelElemento> &elementos, const TCampoRelatorio &campo, double x, double y, double xFim)
    {
        Par(elementos, campo.rotulo, campo.nome, campo.valor, x, y, xFim);
    }
    // The framed " Gráfico " box with the chart image, as elements of a band
    // of the given width (the caller adds the band, 86 mm high).
    static void CaixaGrafico(QList<TRelElemento> &elementos, double largura, const QImage &grafico);
    // The same box as a band of its own.
    static void CaixaGrafico(class TRelCompositor &compositor, const QImage &grafico);

    TDadosRelMedicao m_dados;
};

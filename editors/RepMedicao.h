#pragma once
// Report base of the measurement editors: the station box and the
// identification line, read from the editor window's controls.

#include "editors/logic/TextoCopia.h"
#include "shell/logic/RepDados.h"

#include <QImage>

class QComboBox;
class QLineEdit;
class TFormMedicao;

// A caption, the name of its value label and the value.
struct TCampoRelatorio {
    QString rotulo, nome, valor;
};

class TRepMedicao : public TRepRegistro {
public:
    explicit TRepMedicao(TFormMedicao *janela);
    void PreencherRelatorio() override;

protected:
    void Compor(TRelCompositor &compositor) override;
    // The identification line: "Nível de consistência:" and the kind's key fields.
    virtual QList<TCampoRelatorio> CamposIdentificacao() const;
    // A framed box with its bold caption; height in mm.
    static void Caixa(QList<TRelElemento> &elementos, const QString &nome, const QString &titulo, double largura,
                      double altura);
    // A caption (bold) from x and its value label after it, up to xFim (mm).
    static void Par(QList<TRelElemento> &elementos, const QString &rotulo, const QString &nome,
                    const QString &valor, double x, double y, double xFim);
    // The framed " Gráfico " box with the chart image, as elements of a band
    // of the given width (the caller adds the band, 86 mm high).
    static void CaixaGrafico(QList<TRelElemento> &elementos, double largura, const QImage &grafico);

    // The mark of a status combo (" " for blank and real values), and a value
    // followed by a blank and its mark, as the series reports print them.
    static QString Marca(const QComboBox *combo);
    static QString Figura(const QLineEdit *edicao, const QComboBox *combo);
    // The chart of a model as the report prints it: on white, page-wide.
    static QImage ImagemGrafico(const class TModeloGrafico &modelo);
    // The same box as a band of its own.
    static void CaixaGrafico(class TRelCompositor &compositor, const QImage &grafico);

    TFormMedicao *m_janela;
};

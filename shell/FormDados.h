#pragma once
// A child window that shows data: preview, print and printer set-up of its
// report, text copy of its data to the clipboard or to "Copia.txt", and the
// chart copies of the analysis and chart windows. Printing and copying need a
// logged-in reader; the commands check it themselves as well.

#include "shell/FormFilho.h"

#include <memory>

class QPrinter;
class TRepDados;

class TFormDados : public TFormFilho {
    Q_OBJECT
public:
    explicit TFormDados(QWidget *parent = nullptr);

    QAction *acCopiarTexto, *acCopiarTextoPara, *acConfigurarImpressao, *acVisualizarImpressao, *acImprimir;

    // The window's report, or null when it prints nothing.
    virtual std::unique_ptr<TRepDados> CriarRelatorio() = 0;
    // The window's data as text: lines joined by CR LF, fields by SeparadorCampos.
    virtual QString TextoDados() = 0;

    void Configurar() override;
    void AtualizarComandos() override;

    // The commands. Each answers false when it did nothing.
    bool CopiarTexto();
    bool CopiarTextoPara();                       // asks for the file
    bool CopiarTextoParaArquivo(const QString &arquivo);
    bool ConfigurarImpressao();
    bool VisualizarImpressao();
    bool Imprimir();
    // Chart copies: the clipboard gets the image; the file chosen in the save
    // dialog (default "Copia.svg") is written as PNG when its extension is
    // ".png" and as SVG otherwise.
    bool CopiarGrafico(QWidget *grafico);
    bool CopiarGraficoPara(QWidget *grafico);
    // Writes the chart to the file, SVG or PNG by the extension, by the rule
    // of data/ArquivoDestino.h (shell/logic/CopiaGrafico.h); raises TExcecao
    // when the file cannot be written, the file as it was.
    static void GravarGrafico(QWidget *grafico, const QString &arquivo);
    // The two chart commands of a window, "Copiar &Gráfico" and
    // "Copi&ar Gráfico para..." (category "Editar"), acting on the widget
    // the function gives; they are enabled for readers.
    void CriarComandosGrafico(const std::function<QWidget *()> &grafico);
    QAction *acCopiarGrafico = nullptr, *acCopiarGraficoPara = nullptr;

    // The printer every report of the run takes (chosen in the printer set-up).
    static QPrinter &Impressora();
};

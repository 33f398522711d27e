#pragma once
// Base of every chart window: the chart model of the window (settings and
// 100 descriptors), the chart built from it through the adapter, and the
// commands every kind shares (properties, chart copies, day and month
// navigation of a date X axis, undo zoom, the pointer read-out in the
// status bar, printing through the chart print page). A kind supplies its
// settings and descriptor classes, its loader, its point rule and its
// properties dialog.

#include "charts/logic/MontagemGrafico.h"
#include "charts/logic/PropGrafico.h"
#include "shell/FormNaoPermanente.h"

#include <memory>

class QChartView;

class TFormGrafico : public TFormNaoPermanente {
    Q_OBJECT
public:
    explicit TFormGrafico(QWidget *parent = nullptr);
    ~TFormGrafico() override;

    std::unique_ptr<TUPropGrafico> Propriedades;
    bool PrimeiraAtivacao = true;
    QChartView *chtGrafico;
    QAction *acPropGrafico, *acDiaAnt, *acProxDia, *acMesAnt, *acProxMes, *acDesfZoom;
    // Commands a kind adds to "&Editar" after the chart copies (the image
    // sequences); enabled for a logged-in reader or above.
    QList<QAction *> AcoesEditar;
    // Commands added from outside run like the window's own.
    using TFormNaoPermanente::Executar;
    void AdicionarAcoesEditar(const QList<QAction *> &acoes);

    void Configurar() override;
    void Finalizar() override;
    void Ativar() override;
    void Desativar() override;
    void AtualizarComandos() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override { return {}; }

    virtual void DiaAnterior();
    virtual void ProximoDia();
    virtual void MesAnterior();
    virtual void ProximoMes();
    // The kind's contract.
    virtual void CarregarSeries() = 0;
    virtual void MostrarPropriedades() = 0;
    // The chart code; its point rule (RegraPontosGrafico) draws the points.
    virtual int Codigo() const = 0;
    virtual std::unique_ptr<TUSerieGrafico> CriarSerie() = 0;
    virtual std::unique_ptr<TUPropGrafico> CriarPropriedades() = 0;

    // Loads what is not loaded and rebuilds the chart from the model.
    void MontarGrafico();
    // What the properties dialog hands back: the model takes it and the chart
    // is rebuilt.
    void AplicarPropriedades(const TUPropGrafico &propriedades);
    // Shifts the X range by that many days and keeps it in the model.
    void DeslocarEixoX(double dias);
    // The visible X range in panel 2 of the status bar.
    void MostrarIntervaloX();
    // Undoes every zoom.
    void DesfazerZoom();
    // The drawing model of the last build, with the X range now shown.
    TModeloGrafico ModeloAtual() const;
    // The read-out of a position of the chart view (panel 1); false outside the plot.
    bool LerPosicao(const QPoint &posicaoVisao);
    // The last texts written into panels 1 and 2.
    QString TextoPainel(int painel) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void DefinirPainel(int painel, const QString &texto);
    // The commands' enabling, without the user's level.
    bool NavegacaoPossivel() const;

private:
    TModeloGrafico m_modelo;
    QString m_painel[3];
    QString m_painelAntes[3];  // the panels before the chart came to the front
};

#pragma once
// The hourly rainfall editor (record kind 15). Its box shows the rainfall
// day (hours 01 to 23 and the next day's hour 00); the record keeps the
// summary of its own hours 00 to 23.

#include "editors/FormMedicaoHoraria.h"

class TFormChuvas24 : public TFormMedicaoHoraria {
    Q_OBJECT
public:
    explicit TFormChuvas24(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    QComboBox *cbTipoMedicaoChuvas;
    QAction *acZerarChuva;

    std::unique_ptr<TRepDados> CriarRelatorio() override;
    void MostrarRegistro(const TBRegistro &registro) override;

    // The date box's date plus one day as "dd/mm/yyyy"; empty when it holds no date.
    QString DataSeguinte() const;
    // The next day's hour 00 as the window has always read it, to one
    // decimal: none (NULO_REAL) without a station code or when its hour 00 is
    // missing, 0 when the next day is not stored.
    double ChuvaHoraZeroSeguinte();
    // "Preencher Chuvas com Zero": every enabled hour box gets zero.
    void PreencherChuvascomZeroClick();

protected:
    TEstatisticasMes Recalcular(const TDiaHorario &dia) override;
};

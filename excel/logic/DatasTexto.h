#pragma once
// Dates a sheet holds as text, as users keep the days before 1900 that no
// date cell holds alike for every program:
//
// - "aaaa-mm-dd", with " hh:mm" or " hh:mm:ss" (or "T") after it: the day is
//   certain; the Excel export writes the days before 1900 so;
// - "dd/mm/aaaa" or "mm/dd/aaaa" (one or two digits each, " h:mm" or
//   " h:mm:ss" after it): the text alone tells the order of day and month
//   only where one of them is above 12 or both are equal. A Brazilian user
//   writes the day first; earlier versions of the export wrote the month
//   first, and nothing in their workbooks tells them from a user's own
//   safely (the sheet's name is anybody's to give). The order of the others
//   is what their column decides (TOrdemColuna), or none.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

enum class TOrdemData { Incerta, DiaMes, MesDia };

struct TDataTexto {
    bool Iso = false;
    // The two fields before the year as written (Iso: the day and the month).
    int Primeiro = 0;
    int Segundo = 0;
    int Ano = 0;
    QTime Hora = QTime(0, 0);

    // The date in the order, the order ignored where the text tells it; an
    // invalid date where the order is needed and not known, or the date does
    // not exist in it.
    QDate Dia(TOrdemData ordem) const;
    // Whether the day depends on the order: two different fields, both
    // possible months.
    bool Ambigua() const { return !Iso && Primeiro != Segundo && Primeiro <= 12 && Segundo <= 12; }
};

// The text in one of the two forms (blanks around it allowed); none for any
// other text, or an hour that does not exist.
std::optional<TDataTexto> LerDataTexto(QStringView texto);
// The day number of the text's date and hour in the order; none where
// TDataTexto::Dia gives no date.
std::optional<double> DataDeTexto(const TDataTexto &texto, TOrdemData ordem);
// Why a text in the slash form gives no day in the order, for a user; with
// `exportacaoAntiga` (a workbook that may be an earlier export's, which wrote
// the month first) the user is also told to export the data again.
QString MotivoDataTexto(const QString &texto, const TDataTexto &lida, TOrdemData ordem, bool exportacaoAntiga = false);

// "aaaa-mm-dd" of a day number, with " hh:mm" after it when comHora; empty
// for an invalid day.
QString TextoDataIso(double data, bool comHora);

// The order of day and month that the slash texts of one column decide:
// the one order every text of the column can be read in; where both can, in
// a monthly sheet (whose rows give any day of their month, usually the
// first), the one order that puts every text on the 1st of its month; none
// otherwise.
class TOrdemColuna {
public:
    void Adicionar(const TDataTexto &texto);
    TOrdemData Ordem(bool mensal) const;

private:
    bool m_diaMes = true;
    bool m_mesDia = true;
    bool m_primeiroDiaMes = true;
    bool m_primeiroMesDia = true;
};

#pragma once
// One entry per measurement kind for the table-driven storage tests: how to
// build a filled record, which fields must survive a save and a load, which
// stored columns must hold which values, and how to change a compared value.

#include "core/Registro.h"
#include "core/SerieInfo.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TCasoMedicao {
    std::string Nome;
    TTipoRegistro Tipo = 0;
    QString Tabela;
    // A record of the kind for the station and date, its values shifted by v.
    std::function<std::unique_ptr<TBRegistro>(int estacao, double data, int v)> Criar;
    // The fields that a save and a load must keep, in a fixed order.
    std::function<QVariantList(const TBRegistro &)> Campos;
    // Columns of the main row and the value each must hold for Criar(.., .., v).
    std::function<QList<QPair<QString, double>>(int v)> Colunas;
    // Changes one compared value (the key stays).
    std::function<void(TBRegistro &)> MudarComparado;
    // Series fields beyond area, station, level and period.
    std::function<void(TBSerieInfo &)> AjustarSerie;
    // A record with the same key but in another series of the period read
    // (another daily-mean flag, parameter...), or none.
    std::function<void(TBRegistro &)> OutraSerie;
    // Date column of the listing view's Inicio and Fim ("" when the view lists points).
    bool ClassificaDiferente = true;
    // False for the kinds whose period read is not by date (rating curves).
    bool Periodo = true;
    // True when the listing view shows single records (Data) instead of Inicio and Fim.
    bool ListaPontos = false;
    // A second record of the same date that the period read orders after the first.
    std::function<void(TBRegistro &)> MesmaDataDepois;
    // The text fields of the main row, each with its column (none for a kind without text).
    std::function<QList<QPair<QString, QString *>>(TBRegistro &)> Textos;
};

// The cases of every measurement kind whose storage the tests cover.
QList<TCasoMedicao> CasosMedicao();
// The positions in CasosMedicao() of the kinds read by period (all but the
// rating curves, read by their identification in a test of their own).
std::vector<int> CasosMedicaoPorPeriodo();
// The positions in CasosMedicao() of the kinds with text columns in their main row.
std::vector<int> CasosMedicaoComTextos();
QString NomeCaso(const TCasoMedicao &c);
// The fields as texts, for readable differences.
std::vector<std::string> TextoCampos(const QVariantList &campos);

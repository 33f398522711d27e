#pragma once
// The two-reading stage editor without widgets: the daily means, the
// recalculation (frozen by a status 2 in either reading), reading the pair
// of stage rows, storing both in one transaction and the daily-mean record.

#include "core/ItensDados.h"
#include "editors/logic/CotaVazao.h"
#include "editors/logic/DuasLeituras.h"

#include <functional>

#include <memory>

class TBCotas;
class TBCotasDuplas;
class TArmazemRegistro;

struct TItensCotasDuplas {
    int data = DADO_COTAS_DATA, hora = DADO_COTAS_HORA, origem = DADO_COTAS_ORIGEM, dia1 = DADO_COTA_DIA1,
        maxima = DADO_COTAS_MAXIMA, minima = DADO_COTAS_MINIMA, media = DADO_COTAS_MEDIA,
        diaMaxima = DADO_COTAS_DIA_MAXIMA, diaMinima = DADO_COTAS_DIA_MINIMA;
};
const TItensCotasDuplas &ItensCotasDuplas();

// The 31 daily means, (r1 + r2) / 2 in the day item's format when both
// readings are numbers; empty otherwise.
QStringList MediasDiarias(const QStringList &leitura1, const QStringList &leitura2);

// The items of the two-reading stage month (readings day by day, one hour item).
const TItensDuasLeituras &ItensMesCotasDuplas();

// A status 2 on either reading of a day, or on a figure, freezes the box
// unless Máxima, Média and Mínima are all empty. Otherwise the two-reading
// summary writes all five figures, each as its field shows it (a present
// mean puts its status on the three; a null one clears the box). No
// question is asked.
TRecalculoMes RecalcularCotasDuplas(const TMesDuasLeituras &mes);

// Station code and level of the pair, month, hours, origin and readings into
// both rows, and the box into the first row, copied into the second.
void GravarMesCotasDuplas(TBCotasDuplas &par, const TMesDuasLeituras &mes);
// The box as the window shows it (the pair's box is its first row's,
// EstatisticasCotaVazao).
TCaixaEstatisticas CaixaCotasDuplas(const TEstatisticasMes &estatisticas);

// Both rows through the stage storage object in one transaction, after the
// pair's area, flags, station and level are copied into them. On failure
// neither row is stored and both keep their identifiers.
void ArmazenarCotasDuplas(TBCotasDuplas &par, TArmazemRegistro &armazem);

// The daily-mean record of the pair: a new stage record (area of new
// records, level 1) with the mean of the two readings of each day (null
// unless both are present) and the greater of their statuses (a null value
// drops a status 1 to 3 to 0), and the first row's figures.
std::unique_ptr<TBCotas> RegistroMediasCotasDuplas(const TBCotasDuplas &par);

// The saves of the two-reading stage editor, through the editors' storage
// objects (FabricaArmazem): the pair has no storage of its own, its rows are
// stage records.
class TGravacaoCotasDuplas {
public:
    explicit TGravacaoCotasDuplas(TBCotasDuplas &par) : m_par(par) {}

    // "Salvar": both rows in one transaction (ArmazenarCotasDuplas); the pair
    // is then known by its first row. On failure nothing is stored and the
    // pair and its rows keep their identifiers.
    void Armazenar();
    // "Salvar como Cópia": salvar (the editor's own copy save, which stores
    // through Armazenar) with both rows new; when it refuses or fails, the
    // pair and its rows get their identifiers back.
    bool SalvarComoCopia(const std::function<bool()> &salvar);
    // Refuses (MENSAGEM_SEM_PERMISSAO) a pair that may not be saved: a
    // reader, a temporary pair or one in the recycle bin.
    void ChecarPermissao() const;
    // "Salvar Médias": after ChecarPermissao, stores the daily-mean record
    // (RegistroMediasCotasDuplas) as a new stage record and gives it back.
    // The pair itself is not stored.
    std::unique_ptr<TBCotas> SalvarMedias();

private:
    TBCotasDuplas &m_par;
};

#pragma once
// Identification of one series or record chosen by the user, handed from the
// selection dialogs to tools and charts. Every field starts null.

#include <QString>

#include "core/Constantes.h"

class TBSerieInfo {
public:
    int TipoRegistro = NULO_INT;       // record kind
    int Pasta = NULO_INT;              // storage area AREA_*
    int EstacaoCodigo = NULO_INT;
    int NivelConsistencia = NULO_INT;  // NIVEL_BRUTO / NIVEL_CONSISTIDO
    int MediaDiaria = NULO_INT;        // daily-mean flag of stage and discharge (0 or 1)
    int TotalDiario = NULO_INT;        // daily-total flag of the joint rainfall listing
    int ParametroClima = NULO_INT;     // climate parameter code
    int ParametroQualAgua = NULO_INT;  // item number of a water-quality parameter
    double Data = NULO_DATA;           // day numbers
    double Inicio = NULO_DATA;
    double Fim = NULO_DATA;
    double CotaMinima = NULO_REAL;
    double CotaMaxima = NULO_REAL;

    // Copies all thirteen fields.
    void Copiar(const TBSerieInfo &outra);

    // One line naming the series, such as
    // "58300001 (Bruto, Média Diária, 01/1990 - 12/1999)".
    QString Descricao() const;
};

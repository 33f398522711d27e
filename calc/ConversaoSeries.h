#pragma once
// What the conversions of the series-deriving tools share: the sum of two
// values with their statuses, and where a conversion sends the months it makes.

#include <functional>

class TBRegistro;

// The sum of two values with statuses: the two added when both are present,
// else null; the status the larger of the two, except that a null sum with
// status 1, 2 or 3 gets 0 (4 and above stay: accumulated rainfall, dry gauge...).
void SomarComStatus(double valor1, int status1, double valor2, int status2, double &soma, int &status);

// Where a conversion sends its work: the date of each record before it is used
// (may be empty), and each finished month.
struct TDestinoConversao {
    std::function<void(double data)> Exibir;
    std::function<void(TBRegistro &mes)> Armazenar;
};

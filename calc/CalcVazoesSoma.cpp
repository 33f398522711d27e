/*
 * Builds each day's discharge as the weighted sum of several series. All series are read into
 * memory first, and then GravarMeses is given a function that fills the record of a month from the
 * matching month of each series. A day has a value only when every series has one, while its
 * status is folded series by series through CombinarStatusSoma.
 */
#include "calc/CalcVazoesSoma.h"

#include "calc/CalcSeries.h"
#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <memory>
#include <vector>

int CombinarStatusSoma(int c, int n)
{
    if (c <= STATUS_REAL)
        return n;
    // The order of the series can matter: 2 followed by 5 stays 2, while 5 followed by 2 stays 5.
    if (c == STATUS_ESTIMADO)
        return (n == STATUS_DUVIDOSO || n == STATUS_REGUA_SECA) ? n : STATUS_ESTIMADO;
    if (c == STATUS_DUVIDOSO)
        return n == STATUS_REGUA_SECA ? STATUS_REGUA_SECA : STATUS_DUVIDOSO;
    return c;
}

void TCalcVazoesSoma::Calcular()
{
    // The coefficients are indexed by series position below, so unequal lists are refused before
    // anything is read.
    if (Coeficientes.size() != Series.size())
        throw EUDadoInvalido(QStringLiteral("O número de coeficientes difere do número de séries."));
    std::vector<std::vector<std::unique_ptr<TBRegistro>>> lidas(Series.size());
    for (qsizetype i = 0; i < Series.size(); ++i) {
        lidas[i] = LerVazoes(Series[i]);
        if (Parar())
            return;
    }

    // These pointers refer to records owned by `lidas`, which therefore has to live until
    // GravarMeses returns.
    std::vector<const TBVazoes *> doMes(Series.size());
    GravarMeses(METODO_VAZOES_SOMA, [&](TBVazoes &saida, int, int) {
        bool todas = true;
        for (qsizetype i = 0; i < Series.size(); ++i) {
            doMes[i] = MesDaSerie(lidas[i], saida.Data);
            todas = todas && doMes[i];
        }
        for (int d = 1; d <= 31; ++d) {
            double valor = NULO_REAL;
            int status = STATUS_BRANCO;
            if (todas) {
                double soma = 0;
                bool completo = true;
                for (qsizetype i = 0; i < Series.size(); ++i) {
                    status = CombinarStatusSoma(status, doMes[i]->GetVazaoStatus(d));
                    const double v = doMes[i]->GetVazao(d);
                    if (EhNulo(v))
                        completo = false;
                    else
                        soma += Coeficientes[i] * v;
                }
                if (completo) {
                    valor = soma;
                    // Folding in a real status turns a blank result into real, since the day has a
                    // value; estimated, doubtful and higher statuses stay. Statuses 2 and 3 go 0,
                    // 2, 3 and end as 3.
                    status = CombinarStatusSoma(status, STATUS_REAL);
                }
            }
            saida.SetVazao(d, valor);
            saida.SetVazaoStatus(d, status);
        }
    });
}

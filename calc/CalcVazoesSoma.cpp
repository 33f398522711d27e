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
    if (c == STATUS_ESTIMADO)
        return (n == STATUS_DUVIDOSO || n == STATUS_REGUA_SECA) ? n : STATUS_ESTIMADO;
    if (c == STATUS_DUVIDOSO)
        return n == STATUS_REGUA_SECA ? STATUS_REGUA_SECA : STATUS_DUVIDOSO;
    return c;
}

namespace {

const TBVazoes *MesDaSerie(const std::vector<std::unique_ptr<TBRegistro>> &meses, double data)
{
    for (const auto &r : meses)
        if (const auto *v = dynamic_cast<const TBVazoes *>(r.get()); v && v->Data == data)
            return v;
    return nullptr;
}

}  // namespace

void TCalcVazoesSoma::Calcular()
{
    if (Coeficientes.size() != Series.size())
        throw EUDadoInvalido(QStringLiteral("O número de coeficientes difere do número de séries."));
    std::vector<std::vector<std::unique_ptr<TBRegistro>>> lidas(Series.size());
    for (qsizetype i = 0; i < Series.size(); ++i) {
        TBSerieInfo serie = Series[i];  // the run's period only for the read
        const QString codigo = Codigo(serie.EstacaoCodigo);
        Mensagem(QStringLiteral("Lendo vazões da série ") + codigo + QStringLiteral("..."));
        serie.Inicio = Inicio;
        serie.Fim = Fim;
        try {
            lidas[i] = LerRegistros(tregVazoes, serie);
            if (lidas[i].empty())
                Mensagem(QStringLiteral("AVISO: a série ") + codigo +
                         QStringLiteral(" não contém nenhum registro de vazões."));
        } catch (const std::exception &e) {
            lidas[i].clear();
            Mensagem(QStringLiteral("ERRO: não foi possível ler as vazões da série ") + codigo + QStringLiteral(". ") +
                     MensagemErro(e));
        }
        if (Parar())
            return;
    }

    Mensagem(QStringLiteral("Calculando as vazões..."));
    std::unique_ptr<TDRegistro> armazenador = m_banco.CriarArmazenador(tregVazoes);
    if (!armazenador)
        throw EDFalhaAcesso(QStringLiteral("Não há armazenamento de vazões."));
    int d0, mes, ano, mesFim, anoFim;
    DecodificarData(Inicio, d0, mes, ano);
    DecodificarData(Fim, d0, mesFim, anoFim);
    std::vector<const TBVazoes *> doMes(Series.size());
    while (ano < anoFim || (ano == anoFim && mes <= mesFim)) {
        if (Parar())
            return;
        const double data = CodificarData(1, mes, ano);
        Exibir(NULO_INT, data);
        TBVazoes saida;
        saida.EstacaoCodigo = EstacaoCodigo;
        saida.NivelConsistencia = NIVEL_BRUTO;
        saida.Data = data;
        saida.Hora = NULO_DATA;
        saida.MediaDiaria = 1;
        saida.MetodoObtencaoVazoes = METODO_VAZOES_SOMA;
        bool todas = true;
        for (qsizetype i = 0; i < Series.size(); ++i) {
            doMes[i] = MesDaSerie(lidas[i], data);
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
                    status = CombinarStatusSoma(status, STATUS_REAL);
                }
            }
            saida.SetVazao(d, valor);
            saida.SetVazaoStatus(d, status);
        }
        TBCalcVazoes::AtualizarEstatisticas(saida);
        try {
            ArmazenarResultado(*armazenador, saida);
        } catch (const std::exception &e) {
            Mensagem(QStringLiteral("ERRO: não foi possível gravar as vazões para o mês ") + Mes(data) +
                     QStringLiteral(". ") + MensagemErro(e));
        }
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }
}

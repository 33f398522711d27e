#include "shell/logic/Despacho.h"

#include "../BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"

#include <gtest/gtest.h>

namespace {
double SalvarLeitura(int estacao, double hora)
{
    TBCotas c;
    c.EstacaoCodigo = estacao;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Data = CodificarData(1, 3, 2004);
    c.Hora = hora;
    c.MediaDiaria = 0;
    c.SetCota(1, 120);
    auto arm = Banco()->CriarArmazenador(tregCotas);
    return arm->Salvar(c);
}
}

// A listed stage reading of one time opens as the two-reading month when the
// 07:00 and 17:00 readings of the same month are both stored.
TEST(DespachoBanco, LeituraUnicaAbreComoParQuandoAsDuasExistem)
{
    TBancoSeriesTeste banco;
    TCaixasGravadas caixas;
    const double id7 = SalvarLeitura(12345678, CodificarHora(7, 0, 0));
    SalvarLeitura(12345678, CodificarHora(17, 0, 0));
    const double idSo7 = SalvarLeitura(23456789, CodificarHora(7, 0, 0));

    auto par = Despacho::CarregarRegistro(*Banco(), tregCotas, id7);
    ASSERT_TRUE(par);
    ASSERT_EQ(par->TipoRegistro(), tregCotasDuplas);
    const auto &duplas = static_cast<const TBCotasDuplas &>(*par);
    // Times come back on 1 January 1900, as they are stored.
    EXPECT_EQ(HoraParaQTime(duplas.Cotas1.Hora), QTime(7, 0));
    EXPECT_EQ(HoraParaQTime(duplas.Cotas2.Hora), QTime(17, 0));
    EXPECT_EQ(duplas.EstacaoCodigo, 12345678);

    auto so = Despacho::CarregarRegistro(*Banco(), tregCotas, idSo7);
    ASSERT_TRUE(so);
    EXPECT_EQ(so->TipoRegistro(), tregCotas);
}

// The station header's look-ups on an SQLite database: every field comes from
// its own record, and what is not found is empty (never left from before).
#include "common/CaixasGravadas.h"
#include "core/LocaleTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "data/DArmazenador.h"
#include "core/Constantes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "editors/logic/EstacaoMedicao.h"

namespace {

// Saves a river, a state, an entity and two stations, then asks BuscarCabecalhoEstacao for four
// codes: a station with related codes, one without, one not stored and a null one. Guardar opens
// the storage by the record's own type, so one helper serves the different tables and the look-ups
// read what it saved. The second test stores nothing: it checks that LerCamposMedicao turns a
// station text and a level into record fields, or throws.
class CabecalhoEstacao : public LocaleBrasil {
protected:
    template <class R>
    void Guardar(R &r)
    {
        // Written on the caller's record before Salvar, so the row goes to storage already marked
        // with this area.
        r.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r);
    }
    TBancoSeriesTeste banco;
    TCaixasGravadas caixas;
};

TEST_F(CabecalhoEstacao, CamposDasBuscasEVaziosQuandoNaoAchados)
{
    TBRio rio;
    rio.Codigo = 5;
    rio.Nome = "Rio Claro";
    Guardar(rio);
    TBEstado uf;
    uf.Codigo = 52;
    uf.Sigla = "GO";
    uf.Nome = "Goiás";
    Guardar(uf);
    TBEntidade ent;
    ent.Codigo = 1;
    ent.Sigla = "ANX";
    ent.Nome = "Agência";
    Guardar(ent);
    TBEstacao e;
    e.Codigo = 12340000;
    e.Nome = "Jataí";
    e.TipoEstacao = 1;
    e.AreaDrenagem = 1234.5;
    e.RioCodigo = 5;
    e.EstadoCodigo = 52;
    e.MunicipioCodigo = 77;  // not stored
    e.ResponsavelCodigo = 1;
    e.OperadoraCodigo = 9;    // not stored
    Guardar(e);
    TBEstacao outra;
    outra.Codigo = 22220000;
    outra.Nome = "Sem nada";
    Guardar(outra);

    // The area 1234.5 becomes text with a decimal comma, two places and no thousands separator.
    // State and entity show their Sigla, not their Nome.
    const TCabecalhoEstacao c = BuscarCabecalhoEstacao(12340000);
    EXPECT_EQ(c.codigo, "12340000");
    EXPECT_EQ(c.nome, "Jataí");
    EXPECT_EQ(c.areaDrenagem, "1234,50");
    EXPECT_EQ(c.rio, "Rio Claro");
    EXPECT_EQ(c.uf, "GO");
    EXPECT_EQ(c.responsavel, "ANX");
    EXPECT_EQ(c.municipio, "");
    EXPECT_EQ(c.operadora, "");

    // A station without related codes looks none up (a null code would match any row).
    const TCabecalhoEstacao o = BuscarCabecalhoEstacao(22220000);
    EXPECT_EQ(o.nome, "Sem nada");
    for (const QString &s : {o.rio, o.uf, o.responsavel, o.municipio, o.operadora, o.areaDrenagem}) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(s, "");
    }

    // A code without a row still comes back as text, with an empty name; only the null code gives
    // an empty code.
    const TCabecalhoEstacao n = BuscarCabecalhoEstacao(99990000);
    EXPECT_EQ(n.codigo, "99990000");
    EXPECT_EQ(n.nome, "");
    const TCabecalhoEstacao vazio = BuscarCabecalhoEstacao(NULO_INT);
    EXPECT_EQ(vazio.codigo, "");
    EXPECT_EQ(vazio.nome, "");
}

TEST_F(CabecalhoEstacao, LeituraDoCodigoEDoNivel)
{
    TBCotas r;
    LerCamposMedicao(r, "12340000", NIVEL_CONSISTIDO);
    EXPECT_EQ(r.EstacaoCodigo, 12340000);
    EXPECT_EQ(r.NivelConsistencia, NIVEL_CONSISTIDO);
    TBCotas s;
    // The three refused calls share one record. The last has a good station text and a null level,
    // so the final check also shows that the station is not kept when the level fails.
    EXPECT_THROW(LerCamposMedicao(s, "", NIVEL_BRUTO), EBDadoInvalido);
    EXPECT_THROW(LerCamposMedicao(s, "12a", NIVEL_BRUTO), EBDadoInvalido);
    EXPECT_THROW(LerCamposMedicao(s, "12340000", NULO_INT), EBDadoInvalido);
    EXPECT_EQ(s.EstacaoCodigo, NULO_INT);  // nothing stored
}

}  // namespace

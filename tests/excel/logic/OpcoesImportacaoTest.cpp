// "Importar Dados em Coluna" without its window: the lines it shows, the
// measurement lists, the record kind and request of each choice, and the
// checks before an import starts.
#include "excel/logic/OpcoesImportacao.h"
#include "data/PlanilhaXlsx.h"

#include "excel/PlanilhasTeste.h"
#include "excel/VerificadorTeste.h"

#include "common/UsuarioTeste.h"

#include <gtest/gtest.h>

namespace {

using namespace ImportarExcel;

using D = TDadoImportacao;
using R = TRegistroImportacao;

// The texts are compared whole, so any change of wording, accent or spacing in LinhaStatus or
// LinhaLayout fails here.
TEST(OpcoesImportacao, TheLinesOfEachChoice)
{
    EXPECT_EQ(LinhaStatus(D::Cota),
              QStringLiteral("Status(0 = Branco ; Normal = 1; Estimado = 2; Duvidoso = 3; Régua Seca = 4)"));
    // Flow shares the stage line, "Régua Seca" as code 4 included; rain differs only in that code,
    // "Acumulado".
    EXPECT_EQ(LinhaStatus(D::Vazao), LinhaStatus(D::Cota));
    EXPECT_EQ(LinhaStatus(D::Chuva),
              QStringLiteral("Status(0 = Branco ; Normal = 1; Estimado = 2; Duvidoso = 3; Acumulado = 4)"));
    EXPECT_EQ(LinhaLayout(R::Horario), QStringLiteral("Horário: Código Estação, Data(dd/mm/aaaa) Hora(hh:00), Valor e"));
    EXPECT_EQ(LinhaLayout(R::Diario), QStringLiteral("Diário: Código Estação, Data(dd/mm/aaaa), Valor e"));
    EXPECT_EQ(LinhaLayout(R::Mensal), QStringLiteral("Mensal: Código Estação, Data(01/mm/aaaa), Valor e"));
    EXPECT_EQ(LinhaLayout(R::DuasLeituras),
              QStringLiteral("2 Leituras: Código Estação, Data(dd/mm/aaaa), Leitura1, Leitura2, Status e"));
}

TEST(OpcoesImportacao, TheMeasurementListShowsForHourlyAndTwoReadingsOfStageAndRain)
{
    // QStringList equality also compares the order, so moving an item in the list fails as much as
    // renaming it.
    EXPECT_EQ(ItensMedicao(D::Cota),
              (QStringList{QStringLiteral("Escala"), QStringLiteral("Linigrafo"), QStringLiteral("Data Logger")}));
    EXPECT_EQ(ItensMedicao(D::Chuva), (QStringList{QStringLiteral("Pluviômetro"), QStringLiteral("Pluviógrafo"),
                                                  QStringLiteral("Data Logger")}));
    // Of the twelve pairs exactly four must show the list: stage and rain, each with hourly or two
    // readings. Flow never does, whatever the record.
    for (const D dado : {D::Cota, D::Chuva, D::Vazao})
        for (const R registro : {R::Horario, R::Diario, R::Mensal, R::DuasLeituras})
            EXPECT_EQ(MostraMedicao(dado, registro),
                      dado != D::Vazao && (registro == R::Horario || registro == R::DuasLeituras))
                << int(dado) << " " << int(registro);
    EXPECT_TRUE(DuasLeiturasPermitido(D::Cota));
    EXPECT_TRUE(DuasLeiturasPermitido(D::Chuva));
    EXPECT_FALSE(DuasLeiturasPermitido(D::Vazao));
}

// The record kind and the layout flags of every choice.
TEST(OpcoesImportacao, TheKindAndLayoutOfEachChoice)
{
    // The first two fields are the choice made, the last two what must come out of it.
    struct TCaso {
        D dado;
        R registro;
        TTipoRegistro tipo;
        TLayoutImportacao layout;
    };
    // All twelve pairs of data and record. Two readings change the kind only for rain
    // (tregChuvas2); for stage only the layout changes. Flow does not permit two readings, and
    // that pair comes out the same as daily flow.
    const QList<TCaso> casos = {
        {D::Cota, R::Diario, tregCotas, TLayoutImportacao::Diario},
        {D::Cota, R::Mensal, tregCotas, TLayoutImportacao::Mensal},
        {D::Cota, R::Horario, tregCotas24, TLayoutImportacao::Horario},
        {D::Cota, R::DuasLeituras, tregCotas, TLayoutImportacao::DuasLeiturasCota},
        {D::Chuva, R::Diario, tregChuvas, TLayoutImportacao::Diario},
        {D::Chuva, R::Mensal, tregChuvas, TLayoutImportacao::Mensal},
        {D::Chuva, R::Horario, tregChuvas24, TLayoutImportacao::Horario},
        {D::Chuva, R::DuasLeituras, tregChuvas2, TLayoutImportacao::DuasLeiturasChuva},
        {D::Vazao, R::Diario, tregVazoes, TLayoutImportacao::Diario},
        {D::Vazao, R::Mensal, tregVazoes, TLayoutImportacao::Mensal},
        {D::Vazao, R::Horario, tregVazoes24, TLayoutImportacao::Horario},
        {D::Vazao, R::DuasLeituras, tregVazoes, TLayoutImportacao::Diario},
    };
    for (const TCaso &c : casos) {
        // A failed EXPECT does not end the loop, so the trace tells which pair failed.
        SCOPED_TRACE(testing::Message() << int(c.dado) << " " << int(c.registro));
        TOpcoesImportacao o;
        o.Dado = c.dado;
        o.Registro = c.registro;
        o.NivelConsistencia = NIVEL_CONSISTIDO;
        o.TipoMedicao = 2;
        // Only the text of the path is compared here; no such file is created.
        o.Arquivo = QStringLiteral("/dados/planilha.xlsx");
        EXPECT_EQ(TipoImportacao(c.dado, c.registro), c.tipo);
        const TPedidoImportacao p = Pedido(o);
        EXPECT_EQ(p.Tipo, c.tipo);
        // Daily stage and two-reading stage share tregCotas and have both flags below false, so of
        // these checks this is the one that tells them apart.
        EXPECT_EQ(Layout(p), c.layout);
        EXPECT_TRUE(LayoutAtende(p.Tipo, Layout(p)));
        EXPECT_EQ(p.Mensal, c.registro == R::Mensal);
        EXPECT_EQ(p.Horario, c.registro == R::Horario);
        EXPECT_EQ(p.NivelConsistencia, NIVEL_CONSISTIDO);
        // The measurement type is carried over even where MostraMedicao hides its list, as for
        // daily stage or any flow.
        EXPECT_EQ(p.TipoMedicao, 2);
        EXPECT_EQ(p.Arquivo, o.Arquivo);
    }
}

// Before a worker starts: a file chosen, a workbook that can be read, the
// right to store.
TEST(OpcoesImportacao, TheChecksBeforeAnImportStarts)
{
    QTemporaryDir pasta;
    const QString boa = pasta.filePath(QStringLiteral("boa.xlsx"));
    {
        TPlanilhaXlsx planilha(boa);
        // One number in the first cell is enough: the checks at the start accept this workbook
        // although it has no date or value columns.
        planilha.NovaFolha(QStringLiteral("Dados")).Numero(0, 0, 12300000);
        planilha.Salvar();
    }
    const QString danificada = pasta.filePath(QStringLiteral("danificada.xlsx"));
    // An .xlsx is a zip, whose directory lies at the end, so the first 300 bytes cannot be opened
    // as one. The write is asserted because a missing file gives the same message, and the loop
    // below would pass for the wrong reason.
    ASSERT_TRUE(GravarBytes(danificada, LerBytes(boa).left(300)));
    const QString xls = pasta.filePath(QStringLiteral("danificada.xls"));
    ASSERT_TRUE(GravarBytes(xls, LerBytes(PastaPlanilhasTeste() + QStringLiteral("/gnumeric.xls")).left(1024)));

    // One request serves all the checks, with only its file changed between them; as created it
    // names no file.
    TPedidoImportacao p;
    EXPECT_EQ(ConferirInicio(p), QStringLiteral("Informe o Arquivo"));
    // Two cut workbooks and one that does not exist must give the same heading, followed by a text
    // that names the file.
    for (const QString &arquivo : {danificada, xls, pasta.filePath(QStringLiteral("sumiu.xlsx"))}) {
        SCOPED_TRACE(arquivo.toStdString());
        p.Arquivo = arquivo;
        const QString mensagem = ConferirInicio(p);
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Formato do Arquivo Invalido\n\n"))) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(arquivo)) << mensagem.toStdString();
    }
    p.Arquivo = boa;
    // An empty string means that the import may start.
    EXPECT_EQ(ConferirInicio(p), QString());

    const TVerificadorInstalado verificador;
    {
        const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
        // The same request passed just above, so the refusal can come only from the user's level.
        EXPECT_EQ(ConferirInicio(p), MENSAGEM_SEM_PERMISSAO);
    }
    {
        // Each user lives in a block of its own, so the reader is destroyed before the technician
        // is set.
        const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
        EXPECT_EQ(ConferirInicio(p), QString());
    }
}

} // namespace

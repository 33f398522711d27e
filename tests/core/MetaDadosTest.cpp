/*
 * Checks the data dictionary, the table that gives each item number its name, type, format,
 * limits, lists and database column. The first tests read the table built into the program and pin
 * its groups, counts and sample rows, so an edit to it shows up here. The next ones follow an item
 * in use: validating typed text, formatting a value and rounding it. The last ones hand small
 * tables to TBMetaDados::DeTexto to fix the rules for reading rows and the errors for bad ones.
 */
#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "core/ItensDados.h"

#include "core/Constantes.h"
#include "core/Datas.h"
#include "core/Recursos.h"
#include "common/LocaleTeste.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Fixture for the tests that need the Brazilian locale: the messages and formatted values expected
// below have a decimal comma. The tests that build their own tables use plain TEST instead.
class MetaDadosTeste : public LocaleBrasil {
protected:

    // Gives the one dictionary of the process, shared by the tests and not rebuilt for each, so
    // references and pointers to its items stay good throughout a test.
    const TBMetaDados &md() { return MetaDados(); }

private:
};

// Heading of the table and a well-formed item row, to build small tables.
const QString CABECALHO = QStringLiteral(
    "C\tDadoID\tNome\tTipo do Dado\tDimensão\tTamanho\tFormato\tUnidade\tNão Vazio\tEditável\tMáximo\tMínimo\t"
    "Lista de Valores\tLista de Nomes\tConsultável\tColuna de Consulta\tColuna de Consulta Default\t"
    "Largura da Coluna de Consulta\tDescrição\tCampo\tTabela\tTipo do Campo\n");

// The fields of a valid item row, in the order of the heading, with the row's mark "D" at index 0.
// The tests spoil or change one by its index: 1 is the number, 3 the type, 8 to 9 two of the
// flags, 10 and 11 the limits, 12 and 13 the lists, 21 the column type. Adding a column to the
// table means adding it here and moving those indexes.
QStringList CamposBons(int id)
{
    return {QStringLiteral("D"), QString::number(id), QStringLiteral("Altura"), QStringLiteral("tdaFloat"),
            QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("###0.00"), QStringLiteral("m"),
            QStringLiteral("False"), QStringLiteral("True"), QStringLiteral("9999,99"), QStringLiteral("-9999,99"),
            QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("True"), QStringLiteral("True"),
            QStringLiteral("False"), QStringLiteral("75"), QStringLiteral("-"), QStringLiteral("Altura"),
            QStringLiteral("Tab"), QStringLiteral("tcaFLOAT")};
}

// Nothing is escaped, so a field that holds a tab or a line break would turn into more fields or
// more rows.
QString Linha(const QStringList &campos) { return campos.join(QLatin1Char('\t')) + QLatin1Char('\n'); }

} // namespace

// ---- The shipped table --------------------------------------------------------

TEST_F(MetaDadosTeste, TabelaEmbutidaTemOs41TitulosEOs1017ItensNosSeusGrupos)
{
    // What is expected of one title: its text, how many items follow it and the numbers of the
    // first and last of them.
    struct Grupo {
        const char *titulo;
        int itens;
        int primeiro;
        int ultimo;
    };
    // The groups come in the order of the table, which is not the order of the numbers: "Plano de
    // Trabalho" starts at 190010 and stands before "Cotas" at 100010. Count and ends must agree,
    // as the items go in steps of 10: "Observador" has 27 items, so it runs from 20300 to 20300 +
    // 26 x 10 = 20560. An item added to a group changes its row here and the total of 1017.
    const Grupo grupos[] = {
        {"Registro", 5, 10010, 10050},
        {"Medição", 2, 20010, 20020},
        {"Método de Obtenção", 2, 20100, 20110},
        {"Modelo do Equipamento", 3, 20200, 20220},
        {"Observador", 27, 20300, 20560},
        {"Tipo de Monitoramento", 3, 20600, 20620},
        {"Tipo de Forma de Transmissão", 2, 20700, 20710},
        {"Tipo de Marca", 2, 20800, 20810},
        {"Tipo de Equipamento", 2, 20900, 20910},
        {"Bacia", 2, 30010, 30020},
        {"Sub-bacia", 3, 40010, 40030},
        {"Rio", 6, 50010, 50060},
        {"Estado", 4, 60010, 60040},
        {"Município", 4, 70010, 70040},
        {"Entidade", 3, 80010, 80030},
        {"Estação", 71, 90010, 90710},
        {"Ficha Descritiva", 54, 93000, 93530},
        {"Ficha Monitoramento", 16, 93900, 94050},
        {"Ficha Equipamento", 11, 94300, 94400},
        {"Ficha Referência Nível", 8, 95000, 95070},
        {"Ficha Seção Medição", 17, 95300, 95460},
        {"ImagemFicha", 5, 96000, 96040},
        {"Plano de Trabalho", 25, 190010, 190250},
        {"Cotas", 40, 100010, 100400},
        {"Vazões", 40, 110010, 110400},
        {"Chuvas", 37, 120010, 120370},
        {"Clima", 41, 130010, 130410},
        {"Qualidade da Água", 154, 140010, 141540},
        {"Resumo de Descarga", 11, 150010, 150110},
        {"Sedimentos", 17, 160010, 160170},
        {"Curva de Descarga", 17, 170010, 170170},
        {"Perfil Transversal", 20, 180010, 180200},
        {"Chuvas2", 70, 200010, 200700},
        {"Cotas24", 31, 210010, 210310},
        {"Chuvas24", 29, 220010, 220290},
        {"Granulometria", 114, 230010, 231140},
        {"Medição de Descarga Molinete", 47, 240010, 240470},
        {"Medição de Descarga ADCP", 28, 250010, 250280},
        {"Vazoes24", 30, 260010, 260300},
        {"Usuário", 9, 1000010, 1000090},
        {"Imagem", 5, 3000010, 3000050},
    };
    // Both lists are read by index in the loop below, so a wrong size must stop the test here.
    ASSERT_EQ(md().Titulos().size(), 41);
    ASSERT_EQ(md().ItensPorTitulo().size(), 41);
    EXPECT_EQ(md().Contagem(), 1017);
    int soma = 0;
    for (int i = 0; i < 41; ++i) {
        const Grupo &g = grupos[i];
        SCOPED_TRACE(g.titulo);
        EXPECT_EQ(md().Titulos().at(i), QString::fromUtf8(g.titulo));
        const TVetorDadoID &ids = md().ItensPorTitulo().at(i);
        // Fatal, because first() and last() must not be called on an empty list.
        ASSERT_EQ(ids.size(), g.itens);
        EXPECT_EQ(ids.first(), g.primeiro);
        EXPECT_EQ(ids.last(), g.ultimo);
        // Numbered in steps of 10 inside the block, in table order.
        for (qsizetype k = 1; k < ids.size(); ++k)
            EXPECT_EQ(ids[k] - ids[k - 1], 10) << ids[k];
        soma += g.itens;
    }
    // The groups together hold as many items as the whole dictionary, so no item is left outside a
    // title.
    EXPECT_EQ(soma, 1017);
}

TEST_F(MetaDadosTeste, RecursoTemCabecalhoTitulosItensEComentados)
{
    // The table is a Qt resource, so the resources are set up before the ":/" path is opened. The
    // test reads the raw text to count also the rows that the dictionary leaves out.
    IniciarRecursos();
    QFile arquivo(QStringLiteral(":/METADADOS.tsv"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The total is the sum of the four kinds counted below, 1 + 41 + 1017 + 8, so there is no room
    // for a row of another kind. Empty lines were already dropped by the split.
    ASSERT_EQ(linhas.size(), 1067);
    EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("C\tDadoID\tNome\tTipo do Dado\t")));
    QMap<QString, int> porTipo;
    for (const QString &l : linhas) {
        // The kind is the whole text before the first tab, so a commented-out "#D" row is counted
        // apart from the "D" rows.
        ++porTipo[l.section(QLatin1Char('\t'), 0, 0)];
        if (l.startsWith(QStringLiteral("D\t"))) {
            // 21 tabs make 22 fields: the mark "D" and the 21 that describe the item.
            EXPECT_EQ(l.count(QLatin1Char('\t')), 21) << qPrintable(l.left(20));
        }
    }
    EXPECT_EQ(porTipo.value(QStringLiteral("C")), 1);
    EXPECT_EQ(porTipo.value(QStringLiteral("T")), 41);
    EXPECT_EQ(porTipo.value(QStringLiteral("D")), 1017);
    EXPECT_EQ(porTipo.value(QStringLiteral("#D")), 8);
    // The commented-out rows are not items.
    EXPECT_EQ(md().MetaDado(10060), nullptr);
}

TEST_F(MetaDadosTeste, ItensOrdenadosSemRepeticaoEBuscaPorNumero)
{
    // Asking for strictly smaller numbers proves two things at once: the items are in order and
    // none is repeated, whatever order the table has them in.
    for (int i = 1; i < md().Contagem(); ++i)
        ASSERT_LT(md().Item(i - 1).DadoID, md().Item(i).DadoID);
    EXPECT_EQ(md().Item(0).DadoID, 10010);
    // A search that fails gives a null pointer, not an exception. The three numbers cover a gap
    // between two groups, a number below the first item and one above the last.
    EXPECT_EQ(md().MetaDado(12345), nullptr);
    EXPECT_EQ(md().MetaDado(0), nullptr);
    EXPECT_EQ(md().MetaDado(99999999), nullptr);
    ASSERT_NE(md().MetaDado(3000050), nullptr);
    // Compares addresses, not contents: the search must return the item kept in the dictionary and
    // not a copy of it.
    EXPECT_EQ(md().MetaDado(3000050), &md().Item(md().Contagem() - 1));
    for (int i = 0; i < md().Contagem(); ++i)
        ASSERT_EQ(md().MetaDado(md().Item(i).DadoID), &md().Item(i));
}

TEST_F(MetaDadosTeste, AmostraDeItensDeCadaGrupo)
{
    // One sample row with the columns of the table that matter most. The flags, the width and the
    // lists are left to the tests that follow.
    struct Caso {
        int id;
        const char *nome;
        int tipo;
        const char *formato;
        const char *unidade;
        double minimo;
        double maximo;
        int tamanho;
        const char *campo;
        const char *tabela;
        int tipoCampo;
    };
    // A "-" in the table is kept as it is in the format, unit, column and table fields, and not
    // turned into an empty text. An item with no column, such as 170160, also has the column type
    // tcaNenhum. The names are compared as the table spells them, and for 260070 the name says
    // hour 00 while the column is Vazao01.
    const Caso casos[] = {
        {10010, "RegistroID", tdaFloat, "-", "-", 0, 99999999, 0, "RegistroID", "(todas as tabelas de registros)",
         tcaFLOAT},
        {10050, "Repetido", tdaBool, "-", "-", 0, 0, 0, "ImportadoRepetido", "(todas as tabelas de registros)",
         tcaSMALLINT},
        {20020, "Nível de consistência", tdaEnum, "-", "-", 0, 0, 0, "NivelConsistencia",
         "(todas as tabelas de registros de medição)", tcaSMALLINT},
        {20110, "Nome", tdaString, "-", "-", 0, 0, 100, "Nome", "metodoobtencao", tcaVARCHAR},
        {20220, "Marca - Código", tdaInteger, "00000", "-", 1, 99999, 0, "MarcaCodigo", "modeloequipamento",
         tcaINTEGER},
        {20300, "CPF", tdaFloat, "00000000000", "-", 1, 99999999999.0, 11, "CodigoCPF", "vwobservador", tcaFLOAT},
        {20550, "Observacao", tdaString, "-", "-", 0, 0, 300, "Observacao", "vwobservador", tcaVARCHAR},
        {20610, "Sigla", tdaString, "-", "-", 0, 0, 20, "Sigla", "tipomonitoramento", tcaVARCHAR},
        {20710, "Nome", tdaString, "-", "-", 0, 0, 100, "Nome", "TipoFormaTransmissao", tcaVARCHAR},
        {20800, "Código", tdaInteger, "00000", "-", 1, 99999, 0, "Codigo", "TipoMarca", tcaINTEGER},
        {20910, "Nome", tdaString, "-", "-", 0, 0, 100, "Nome", "TipoEquipamento", tcaVARCHAR},
        {30010, "Código", tdaInteger, "0", "-", 1, 9, 0, "Codigo", "Bacia", tcaINTEGER},
        {40020, "Código", tdaInteger, "00", "-", 1, 99, 0, "Codigo", "SubBacia", tcaINTEGER},
        {50060, "Estado", tdaInteger, "00", "-", 1, 99, 0, "EstadoCodigo", "RioEstado0101", tcaINTEGER},
        {60030, "Sigla", tdaString, "-", "-", 0, 0, 2, "Sigla", "Estado", tcaVARCHAR},
        {70030, "Código IBGE", tdaInteger, "00000000", "-", 1, 99999999, 0, "CodigoIBGE", "Municipio", tcaINTEGER},
        {80020, "Sigla", tdaString, "-", "-", 0, 0, 25, "Sigla", "Entidade", tcaVARCHAR},
        {90110, "Responsável - UF", tdaInteger, "00", "-", 1, 99, 0, "ResponsavelUnidade", "vwEstacoes",
         tcaSMALLINT},
        {90210, "Latitude", tdaCoordGeo, "00:00:00", "-", -90, 90, 0, "Latitude", "vwEstacoes", tcaFLOAT},
        {90220, "Longitude", tdaCoordGeo, "000:00:00", "-", -180, 180, 0, "Longitude", "vwEstacoes", tcaFLOAT},
        {90240, "Área de drenagem", tdaFloat, "#######0.00", "km2", 0, 99999999.99, 0, "AreaDrenagem", "vwEstacoes",
         tcaFLOAT},
        {90570, "Telemétrica - Fim", tdaData, "mm/yyyy", "-", 0, 0, 0, "PeriodoTelemetricaFim", "vwEstacoes",
         tcaDATE},
        {90700, "Histórico", tdaString, "-", "-", 0, 0, 0, "Historico", "vwEstacoes", tcaLONGTEXT},
        {93290, "Código Observador", tdaString, "0", "-", 0, 0, 11, "observadorCodigo", "vwFichaDescritiva",
         tcaVARCHAR},
        {93420, "Baixo - Distância da Sessão de Régua(m)", tdaInteger, "0", "-", 1, 99, 0,
         "hidraulicoBDistanciaRegua", "vwFichaDescritiva", tcaINTEGER},
        {93950, "Tipo de Monitotamento Nome", tdaString, "-", "-", 0, 0, 50, "nometipomonitoramento",
         "vwficha_monitoramento", tcaVARCHAR},
        {94020, "Altitude", tdaFloat, "###0.00", "m", 0, 9999.99, 0, "Altitude", "vwobservador", tcaFLOAT},
        {94360, "Número de Série", tdaFloat, "0", "m", 0, 0, 0, "nserie", "vwficha_equipamento", tcaFLOAT},
        {95010, "RN", tdaInteger, "0", "m", 0, 0, 0, "rn", "vwficha_nivelreferencia", tcaINTEGER},
        {95300, "Código", tdaInteger, "0", "-", 1, 99999999, 0, "RegistroID", "vwficha_fichasecaomedicao", tcaFLOAT},
        {95430, "Margem Direita  Inclinação", tdaEnum, "-", "-", 0, 0, 0, "MargemDInclinacaoCodigo",
         "vwficha_fichasecaomedicao", tcaSMALLINT},
        {96040, "Descrição", tdaString, "-", "-", 0, 0, 0, "descricao", "fichaimagem", tcaLONGTEXT},
        {190130, "Coleta FLU", tdaString, "-", "-", 0, 0, 12, "ColetaFLU", "PlanTrabPonto", tcaVARCHAR},
        {190220, "Méd. extras <", tdaFloat, "#####0.###", "-", -999999.9, 999999.9, 0, "MedExtrasMenorQue",
         "PlanTrabPonto", tcaFLOAT},
        {190250, "Observacoes", tdaString, "-", "-", 0, 0, 0, "Observacoes", "PlanTrabPonto", tcaVARCHAR},
        {100020, "Hora", tdaHora, "hh:nn", "-", 0, 0, 0, "Hora", "Cotas", tcaDATE},
        {100400, "Cota 31", tdaFloat, "#####0", "cm", -999999, 999999, 0, "Cota31", "Cotas", tcaFLOAT},
        {110050, "Máxima", tdaFloat, "#####0.###", "m3/s", 0, 999999.9, 0, "Maxima", "Vazoes", tcaFLOAT},
        {120060, "Dias de chuva", tdaInteger, "00", "-", 0, 31, 0, "NumDiasDeChuva", "Chuvas", tcaSMALLINT},
        {130410, "Clima 31", tdaFloat, "####0.0", "-", -99999.9, 99999.9, 0, "Clima31", "Clima", tcaFLOAT},
        {140080, "Alcalinidade total", tdaFloat, "#######0.0####", "mg/l CaCO3", -100000000, 100000000, 0,
         "AlcalinidadeTotal", "QualAgua", tcaFLOAT},
        {140150, "Descarga Líquida", tdaFloat, "#######000", "m3/s", 0, 100000000, 0, "DescargaLiquida", "QualAgua",
         tcaFLOAT},
        {140750, "IQA", tdaFloat, "###0.000##", "-", -9999.9999, 9999.9999, 0, "IQA", "QualAgua", tcaFLOAT},
        {141540, "Zooplâncton total", tdaFloat, "#######0.0####", "N° org/ml", -100000000, 100000000, 0,
         "ZooplanctonTotal", "QualAgua", tcaFLOAT},
        {150110, "Tipo de Medidor de Vazão", tdaEnum, "-", "-", 0, 0, 0, "MedidorVazao", "resumodescarga",
         tcaSMALLINT},
        {160120, "Concentração", tdaFloat, "####0.00#", "ppm", 0, 99999.99, 0, "ConcentracaoMatSuspensao",
         "Sedimentos", tcaFLOAT},
        {170060, "Número da curva", tdaString, "-", "-", 0, 0, 5, "NumeroCurva", "CurvaDescarga", tcaVARCHAR},
        {170160, "Tabela - Cota", tdaFloat, "#####0", "cm", -999999, 999999, 0, "-", "-", tcaNenhum},
        {170170, "Tabela - Vazão", tdaFloat, "#####0.###", "m3/s", 0, 999999.9, 0, "Vazao",
         "CurvaDescargaTabelaVazao", tcaFLOAT},
        {180130, "Vertical - Cota", tdaFloat, "#####0", "cm", -999999, 999999, 0, "Cota", "PerfilTransversalVert",
         tcaFLOAT},
        {180200, "Elem. geom. - Profundidade média", tdaFloat, "####0.00", "m", -99999.99, 99999.99, 0, "-", "-",
         tcaNenhum},
        {200700, "Chuva 31/2", tdaFloat, "####0.0", "mm", 0, 99999.9, 0, "Chuva31_2", "Chuvas2", tcaFLOAT},
        {210060, "Hora máxima", tdaInteger, "00", "-", 0, 23, 0, "HoraMaxima", "Cotas24", tcaSMALLINT},
        {220290, "Chuva 23", tdaFloat, "####0.0", "mm", 0, 99999, 0, "Chuva23", "Chuvas24", tcaFLOAT},
        {230130, "Material de fundo - % 15,9 mm", tdaFloat, "##0.00", "-", 0, 100, 0, "MatFundo15_9",
         "Granulometria", tcaFLOAT},
        {230520, "Material de arraste - Arraste", tdaFloat, "#####0.###", "t/dia", 0, 99999.99, 0,
         "MatArrasteArraste", "Granulometria", tcaFLOAT},
        {231140, "Material em susp. - D90", tdaFloat, "##0.0000", "mm", 0, 99999.99, 0, "MatSuspD90",
         "Granulometria", tcaFLOAT},
        {240290, "Aferido em", tdaString, "-", "-", 0, 0, 255, "Aferido", "MedDescMolinete", tcaVARCHAR},
        {240470, "Vert. - Tempo 6", tdaFloat, "#####0.0", "s", 0, 999999, 0, "Tempo6", "MedDescMolineteVert",
         tcaFLOAT},
        {250280, "Med. - Obs.", tdaString, "-", "-", 0, 999999, 0, "Obs", "MedDescADCPMedicao", tcaLONGTEXT},
        {260070, "Vazão 00", tdaFloat, "#####0.###", "m3/s", 0, 999999.9, 0, "Vazao01", "Vazoes24", tcaFLOAT},
        {1000090, "Senha", tdaString, "-", "-", 0, 0, 30, "Senha", "Usuario", tcaVARCHAR},
        {3000050, "Tipo de imagem", tdaEnum, "-", "-", 0, 0, 0, "TipoImagem", "Imagem", tcaSMALLINT},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        const TBMetaDado *d = md().MetaDado(c.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DadoID, c.id);
        EXPECT_EQ(d->Nome, QString::fromUtf8(c.nome));
        EXPECT_EQ(d->TipoDado, c.tipo);
        EXPECT_EQ(d->Formato, QString::fromUtf8(c.formato));
        EXPECT_EQ(d->Unidade, QString::fromUtf8(c.unidade));
        // Limits such as 99999999.99 have no exact binary form, so they are compared with the
        // small tolerance of this macro.
        EXPECT_DOUBLE_EQ(d->Minimo, c.minimo);
        EXPECT_DOUBLE_EQ(d->Maximo, c.maximo);
        EXPECT_EQ(d->Tamanho, c.tamanho);
        EXPECT_EQ(d->Campo, QString::fromUtf8(c.campo));
        EXPECT_EQ(d->Tabela, QString::fromUtf8(c.tabela));
        EXPECT_EQ(d->TipoCampo, c.tipoCampo);
    }
}

TEST_F(MetaDadosTeste, LinhasExemplaresCompletas)
{
    // Dado returns a reference and throws for an unknown number, so no null check is needed,
    // unlike with MetaDado.
    const TBMetaDado &pasta = md().Dado(10020);
    EXPECT_EQ(pasta.Dimensao, 1);
    EXPECT_TRUE(pasta.NaoVazio);
    EXPECT_FALSE(pasta.Editavel);
    // The codes need not be consecutive: 4 is the code of "Temporários", which is the fourth name.
    // A name must therefore be found by the position of its code in this list, and not by using
    // the code as an index.
    EXPECT_EQ(pasta.ListaValores, (TVetorInt{0, 1, 2, 4}));
    EXPECT_EQ(pasta.ListaNomes, (QStringList{"Permanentes", "Importados", "Novos", "Temporários"}));
    EXPECT_TRUE(pasta.Consultavel);
    EXPECT_TRUE(pasta.ColunaConsulta);
    EXPECT_TRUE(pasta.ColunaConsultaDefault);
    EXPECT_EQ(pasta.LarguraColuna, 70);
    EXPECT_EQ(pasta.Descricao, QStringLiteral("Indica a pasta principal do registro"));

    const TBMetaDado &cota = md().Dado(100100);
    EXPECT_FALSE(cota.NaoVazio);
    EXPECT_TRUE(cota.Editavel);
    EXPECT_TRUE(cota.ColunaConsulta);
    EXPECT_FALSE(cota.ColunaConsultaDefault);
    EXPECT_EQ(cota.LarguraColuna, 83);
    EXPECT_EQ(cota.Descricao, QStringLiteral("Valor da cota para cada dia do mês"));

    const TBMetaDado &tabCota = md().Dado(170160);
    EXPECT_EQ(tabCota.Dimensao, 0);
    EXPECT_FALSE(tabCota.Editavel);
    EXPECT_FALSE(tabCota.Consultavel);
    EXPECT_EQ(tabCota.LarguraColuna, 0);

    const TBMetaDado &senha = md().Dado(1000090);
    EXPECT_TRUE(senha.NaoVazio);
    EXPECT_FALSE(senha.Consultavel);
    EXPECT_EQ(senha.Descricao, QStringLiteral("-"));

    // Stage-month flag: restricts folders but is neither shown nor offered.
    const TBMetaDado &media = md().Dado(100030);
    EXPECT_TRUE(media.Consultavel);
    EXPECT_FALSE(media.ColunaConsulta);
    EXPECT_FALSE(media.ColunaConsultaDefault);
}

TEST_F(MetaDadosTeste, IndicadoresDeItensEscolhidos)
{
    // The flags are in the order of the fields checked below, and Dimensao comes last.
    struct Caso {
        int id;
        bool naoVazio, editavel, consultavel, colunaConsulta, colunaDefault;
        int dimensao;
    };
    // The flags narrow each other in these rows: a default column is also a query column, and a
    // query column is also queryable. The reverse does not hold, as item 10040 can be queried but
    // is not a column.
    const Caso casos[] = {
        {10010, true, false, true, true, true, 1},      {10040, true, false, true, false, false, 1},
        {20360, false, true, false, false, false, 0},   {20560, true, true, true, true, false, 1},
        {50060, false, true, false, false, false, 0},   {90020, true, true, true, true, false, 1},
        {90710, true, false, true, true, false, 1},     {93020, false, true, false, false, false, 0},
        {93530, false, true, true, true, true, 1},      {100050, false, false, true, true, true, 1},
        {110030, true, true, true, false, false, 1},    {140140, false, true, true, true, true, 1},
        {140150, false, true, true, true, false, 1},    {170170, false, true, false, false, false, 0},
        {180140, false, true, false, false, false, 1},    {190100, true, true, false, false, false, 0},
        {230520, false, false, true, true, false, 1},   {240120, false, true, true, true, true, 1},
        {250190, false, false, false, false, false, 0}, {1000080, true, true, false, false, false, 1},
        {3000050, true, false, true, true, true, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        const TBMetaDado &d = md().Dado(c.id);
        EXPECT_EQ(d.NaoVazio, c.naoVazio);
        EXPECT_EQ(d.Editavel, c.editavel);
        EXPECT_EQ(d.Consultavel, c.consultavel);
        EXPECT_EQ(d.ColunaConsulta, c.colunaConsulta);
        EXPECT_EQ(d.ColunaConsultaDefault, c.colunaDefault);
        EXPECT_EQ(d.Dimensao, c.dimensao);
    }
    // Counts the whole dictionary by type, which catches a wrong type in a row that the samples do
    // not reach.
    QMap<int, int> porTipo;
    for (int i = 0; i < md().Contagem(); ++i)
        ++porTipo[md().Item(i).TipoDado];
    EXPECT_EQ(porTipo.value(tdaBool), 25);
    EXPECT_EQ(porTipo.value(tdaHora), 16);
    EXPECT_EQ(porTipo.value(tdaCoordGeo), 8);
}

TEST_F(MetaDadosTeste, ListasDeValores)
{
    struct Caso {
        int id;
        int codigo;
        const char *nome;
    };
    // The last three rows ask for codes that are not in the list, among them the null integer, and
    // must give an empty name and no error. For 100040 the missing 4 is a gap, since 5 exists. The
    // meaning of a code depends on the item: 0 is "Não" for 10030 but "Sim" for 93070.
    const Caso casos[] = {
        {10030, 0, "Não"},
        {10050, 2, "Diferente"},
        {20020, 2, "Consistido"},
        {20330, 8, "Não Alfabetizado"},
        {95050, 6, "Modelos Altimétricos"},
        {94040, 4, "GNSS - Geodésico RTK"},
        {50050, 3, "Indefinido"},
        {93050, 2, "Pluviométrica"},
        {90610, 11, "Reservatório"},
        {90650, 6, "Água salgada (1)"},
        {93070, 0, "Sim"},
        {95330, 4, "Barco (Hydroboard/Trimarã)"},
        {95460, 3, "Alta"},
        {100040, 5, "Escala - SMS"},
        {110040, 4, "ADCP"},
        {130030, 100, "Pressão Atmosférica (mb)"},
        {130030, 52, "Evaporímetro de Piche - Complemento"},
        {140040, 9, "40%"},
        {150110, 20, "20 - Não especificado"},
        {170070, 4, "Cúbica"},
        {200040, 3, "Data logger"},
        {230120, 2, "Não"},
        {1000020, 3, "Administrador"},
        {3000030, 16, "Perfil Transversal"},
        {3000050, 5, "ICO"},
        {20020, 3, ""},
        {100040, 4, ""},
        {10020, NULO_INT, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ObterNomeValor(c.id, c.codigo), QString::fromUtf8(c.nome)) << c.codigo;
    }
    EXPECT_EQ(md().Dado(130030).ListaValores.size(), 26);
    EXPECT_EQ(md().Dado(150110).ListaNomes.size(), 20);
}

TEST_F(MetaDadosTeste, CoerenciaDeTodosOsItens)
{
    // Items that can be queried but have no column width. They are named here so that the range
    // below can hold for the rest; an item that gains a width must leave this set.
    const QSet<int> semLargura{10010, 10030, 10040, 95300, 96000, 1000010, 3000010, 3000020};
    int semColuna = 0;
    for (int i = 0; i < md().Contagem(); ++i) {
        const TBMetaDado &d = md().Item(i);
        SCOPED_TRACE(d.DadoID);
        // Works in both directions: a Boolean or enumeration without a list fails, and so does
        // another type that has one.
        const bool lista = d.TipoDado == tdaBool || d.TipoDado == tdaEnum;
        EXPECT_EQ(!d.ListaValores.isEmpty(), lista);
        // Codes and names are paired by position, so lists of different lengths would leave a code
        // without its name.
        EXPECT_EQ(d.ListaValores.size(), d.ListaNomes.size());
        EXPECT_FALSE(d.Nome.isEmpty());
        EXPECT_FALSE(d.Campo.isEmpty());
        if (!d.Consultavel) {
            EXPECT_EQ(d.LarguraColuna, 0);
            EXPECT_FALSE(d.ColunaConsulta);
        } else if (semLargura.contains(d.DadoID)) {
            EXPECT_EQ(d.LarguraColuna, 0);
        } else {
            EXPECT_GE(d.LarguraColuna, 45);
            EXPECT_LE(d.LarguraColuna, 330);
        }
        // An item without a table must also lack a column and a column type. With just one of them
        // filled in, code that builds a command from the item would get half a reference.
        if (d.Tabela == QLatin1String("-")) {
            ++semColuna;
            EXPECT_EQ(d.Campo, QStringLiteral("-"));
            EXPECT_EQ(d.TipoCampo, tcaNenhum);
        }
        // Equal limits are allowed, since many items that are not numbers have 0 for both.
        EXPECT_LE(d.Minimo, d.Maximo);
    }
    EXPECT_EQ(semColuna, 7);
}

TEST_F(MetaDadosTeste, NumerosDeDiasHorasEParametros)
{
    // A run of items, one for each day or hour, given by its first item and by the text around the
    // number in their names.
    struct Serie {
        int primeiro;
        const char *prefixo;
        const char *sufixo;
    };
    const Serie diarias[] = {{DADO_COTA_DIA1, "Cota ", ""},   {DADO_VAZAO_DIA1, "Vazão ", ""},
                             {DADO_CHUVA_DIA1, "Chuva ", ""}, {DADO_CLIMA_DIA1, "Clima ", ""},
                             {DADO_CHUVA2_LEITURA1_DIA1, "Chuva ", "/1"},
                             {DADO_CHUVA2_LEITURA2_DIA1, "Chuva ", "/2"}};
    for (const Serie &s : diarias)
        for (int dia = 1; dia <= 31; ++dia) {
            // The number is worked out from the first item and the day: stages start at 100100, so
            // day 31 is 100100 + 30 x 10 = 100400, "Cota 31". Comparing the name with the day
            // proves the step for the whole run.
            const TBMetaDado *d = md().MetaDado(DadoDoDia(s.primeiro, dia));
            ASSERT_NE(d, nullptr) << s.primeiro << " dia " << dia;
            // The number in the name has two digits, so day 5 is looked for as "05".
            EXPECT_EQ(d->Nome, QString::fromUtf8(s.prefixo) + QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'))
                                   + QString::fromUtf8(s.sufixo));
        }
    const Serie horarias[] = {{DADO_COTA_HORA0, "Cota ", ""}, {DADO_CHUVA_HORA0, "Chuva ", ""},
                              {DADO_VAZAO_HORA0, "Vazão ", ""}};
    for (const Serie &s : horarias) {
        SCOPED_TRACE(s.prefixo);
        // Hours count from 0, unlike days, so the first item of the run is hour 0 and hour 23 is
        // the 24th.
        for (int hora = 0; hora <= 23; ++hora) {
            const TBMetaDado *d = md().MetaDado(DadoDaHora(s.primeiro, hora));
            ASSERT_NE(d, nullptr) << s.primeiro << " hora " << hora;
            EXPECT_EQ(d->Nome, QString::fromUtf8(s.prefixo) + QStringLiteral("%1").arg(hora, 2, 10, QLatin1Char('0')));
        }
        // An hour outside the range has to throw, because the sum could still give a number: the
        // flow of hour 0 is 260070, and hour -1 would be 260060, another item of the same group.
        EXPECT_THROW(DadoDaHora(s.primeiro, 24), ERangeError);
        EXPECT_THROW(DadoDaHora(s.primeiro, -1), ERangeError);
    }
    // The columns do not all follow the hour. Stages start at Cota00, but flows start at Vazao01
    // and end at Vazao24, so a column name must be taken from the item and not built from the
    // hour.
    EXPECT_EQ(md().Dado(DadoDaHora(DADO_COTA_HORA0, 0)).Campo, QStringLiteral("Cota00"));
    EXPECT_EQ(md().Dado(DadoDaHora(DADO_VAZAO_HORA0, 0)).Campo, QStringLiteral("Vazao01"));
    EXPECT_EQ(md().Dado(DadoDaHora(DADO_VAZAO_HORA0, 23)).Campo, QStringLiteral("Vazao24"));
    // Day 0 of the stages would otherwise give 100090, an item that exists and is not a daily
    // value.
    EXPECT_THROW(DadoDoDia(DADO_COTA_DIA1, 0), ERangeError);
    EXPECT_THROW(DadoDoDia(DADO_COTA_DIA1, 32), ERangeError);

    // Parameters count from 1 to 147. Parameter 1 is item 140080 and parameter 147 is 140080 + 146
    // x 10 = 141540, the last item of its group; the items before 140080 are not parameters.
    EXPECT_EQ(md().Dado(DadoDoParametroQualAgua(1)).Nome, QStringLiteral("Alcalinidade total"));
    EXPECT_EQ(md().Dado(DadoDoParametroQualAgua(81)).Campo, QStringLiteral("ParametroProfundidade"));
    EXPECT_EQ(md().Dado(DadoDoParametroQualAgua(147)).Nome, QStringLiteral("Zooplâncton total"));
    EXPECT_THROW(DadoDoParametroQualAgua(0), ERangeError);
    EXPECT_THROW(DadoDoParametroQualAgua(148), ERangeError);
    int mgl = 0, padrao = 0;
    for (int p = 1; p <= NUM_PARAMETROS_QUALAGUA; ++p) {
        const TBMetaDado &d = md().Dado(DadoDoParametroQualAgua(p));
        EXPECT_EQ(d.TipoDado, tdaFloat) << p;
        // The comparison adds 1 or 0, so the two sums count the parameters that share the unit and
        // those that share the usual format and limits. They guard the rows that no sample
        // reaches.
        mgl += d.Unidade == QLatin1String("mg/l");
        padrao += d.Formato == QLatin1String("#######0.0####") && d.Maximo == 100000000 && d.Minimo == -100000000;
    }
    EXPECT_EQ(mgl, 57);
    EXPECT_EQ(padrao, 136);
}

// ---- Validation ------------------------------------------------------------------

TEST_F(MetaDadosTeste, ValidarDadoMensagens)
{
    // The text typed for an item, whether it is accepted, and the message that goes with it, which
    // is empty for a valid text.
    struct Caso {
        int id;
        const char *texto;
        bool valido;
        const char *mensagem;
    };
    // These long texts are built here and checked after the loop, since the table below holds
    // plain literals.
    const QString senha31(31, QLatin1Char('x'));
    const QString senha30mais2 = QString(30, QLatin1Char('x')) + QStringLiteral("  ");
    const QString longo(5000, QLatin1Char('a'));
    // The message tells what went wrong first. "123456789" is a good integer above the limit, so
    // it gives the range, while "99999999999" does not fit an int and is reported as no valid
    // integer. Limits are compared with the value as typed, without rounding: "-9999,991" fails
    // although two decimals would show it as the limit. Blanks alone count as empty, which is an
    // error just for items that must be filled. A date item takes the parts of its format:
    // "3/1990" serves 100010, and 140010 gets a day too.
    const Caso casos[] = {
        // integers
        {20010, "123456789", false, "O dado \"Estação - Código\" deve ser um valor numérico inteiro entre 1 e 99999999."},
        {20010, "0", false, "O dado \"Estação - Código\" deve ser um valor numérico inteiro entre 1 e 99999999."},
        {20010, " 12345678 ", true, ""},
        {20010, "12,5", false, "O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."},
        {20010, "abc", false, "O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."},
        {20010, "99999999999", false, "O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."},
        {20010, "", false, "O dado \"Estação - Código\" não pode estar vazio."},
        {20010, "   ", false, "O dado \"Estação - Código\" não pode estar vazio."},
        {100080, "32", false, "O dado \"Dia máxima\" deve ser um valor numérico inteiro entre 1 e 31."},
        {100080, "0", false, "O dado \"Dia máxima\" deve ser um valor numérico inteiro entre 1 e 31."},
        {100080, "31", true, ""},
        {120060, "0", true, ""},
        {210060, "0", true, ""},
        {210060, "23", true, ""},
        {210060, "24", false, "O dado \"Hora máxima\" deve ser um valor numérico inteiro entre 0 e 23."},
        // reals
        {90230, "10000", false, "O dado \"Altitude\" deve ser um valor numérico entre -9999,99 e 9999,99."},
        {90230, "-9999,991", false, "O dado \"Altitude\" deve ser um valor numérico entre -9999,99 e 9999,99."},
        {90230, "9999,99", true, ""},
        {90230, "-12,5", true, ""},
        {90230, "abc", false, "O dado \"Altitude\" deve ser um valor numérico válido. Use o formato 1234,5."},
        // the other separator: the message shows the value in the locale's form
        {90230, "650.5", false, "O dado \"Altitude\" deve ser um valor numérico válido. Use o formato 650,5."},
        {90230, "6.50.5", false, "O dado \"Altitude\" deve ser um valor numérico válido. Use o formato 1234,5."},
        {90230, "", true, ""},
        {90230, "  ", true, ""},
        {140080, "100000001", false,
         "O dado \"Alcalinidade total\" deve ser um valor numérico entre -100000000 e 100000000."},
        {20300, "0", false, "O dado \"CPF\" deve ser um valor numérico entre 1 e 99999999999."},
        {110100, "-1", false, "O dado \"Vazão 01\" deve ser um valor numérico entre 0 e 999999,9."},
        // texts: the length counts the blanks as given
        {60030, "ABC", false, "O tamanho de \"Sigla\" não pode exceder a 2 caracteres."},
        {60030, "SP", true, ""},
        {1000090, "", false, "O dado \"Senha\" não pode estar vazio."},
        {90690, "", true, ""},
        // dates and times
        {100010, "3/1990", true, ""},
        {100010, "", false, "O dado \"Data\" não pode estar vazio."},
        {100010, "13/1990", false, "O dado \"Data\" deve ser uma data válida."},
        {140010, "31/2/1990", false, "O dado \"Data\" deve ser uma data válida."},
        {140010, "28/2/1990", true, ""},
        {100020, "7:30", true, ""},
        {100020, "24:00", false, "O dado \"Hora\" deve ser uma hora válida."},
        {100020, "sete", false, "O dado \"Hora\" deve ser uma hora válida."},
        // coordinates: limits in decimal degrees
        {90210, "-23:30:00", true, ""},
        {90210, "23:60:00", false, "O dado \"Latitude\" deve ser uma coordenada geográfica válida."},
        {90210, "23:30", false, "O dado \"Latitude\" deve ser uma coordenada geográfica válida."},
        {90210, "90:00:00", true, ""},
        {90210, "-90:00:01", false, "O dado \"Latitude\" deve ser uma coordenada geográfica entre -90 e 90."},
        {90210, "95:00:00", false, "O dado \"Latitude\" deve ser uma coordenada geográfica entre -90 e 90."},
        {90220, "-179:59:59", true, ""},
        {90220, "181:00:00", false, "O dado \"Longitude\" deve ser uma coordenada geográfica entre -180 e 180."},
        {20500, "", true, ""},
        // Booleans and enumerations: the list is not checked
        {10020, "3", true, ""},
        {10030, "7", true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.texto + "'");
        // Starts with leftover text, so a valid case passes only if the call clears the message.
        QString mensagem = QStringLiteral("resto");
        EXPECT_EQ(md().ValidarDado(c.id, QString::fromUtf8(c.texto), mensagem), c.valido);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
    }

    QString mensagem;
    // One character above the limit of 30. The next call has 30 characters and two blanks, and
    // fails as well, because nothing is trimmed before counting.
    EXPECT_FALSE(md().ValidarDado(1000090, senha31, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O tamanho de \"Senha\" não pode exceder a 30 caracteres."));
    EXPECT_FALSE(md().ValidarDado(1000090, senha30mais2, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O tamanho de \"Senha\" não pode exceder a 30 caracteres."));
    EXPECT_TRUE(md().ValidarDado(1000090, QString(30, QLatin1Char('x')), mensagem));
    // The item has no length limit, so 5000 characters are accepted.
    EXPECT_TRUE(md().ValidarDado(90690, longo, mensagem));

    // Lengths count characters, as the databases do: a name of 50 characters
    // that ends in an emoji (51 UTF-16 units) fits a limit of 50; 51 do not.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_TRUE(md().ValidarDado(90190, QString(49, QLatin1Char('n')) + emoji, mensagem)) << mensagem.toStdString();
    EXPECT_FALSE(md().ValidarDado(90190, QString(50, QLatin1Char('n')) + emoji, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O tamanho de \"Estação - Nome\" não pode exceder a 50 caracteres."));
    // Two emojis take four UTF-16 units but are two characters, which is the limit of this item.
    EXPECT_TRUE(md().ValidarDado(60030, emoji + emoji, mensagem));
}

TEST_F(MetaDadosTeste, LimitesReaisUsamOSeparadorDoLocal)
{
    // The dictionary is shared, so its limits must be turned into text at the time of the call, by
    // the default locale then in force. The same item that shows 9999,99 in the tests above shows
    // 9999.99 here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QString mensagem;
    EXPECT_FALSE(MetaDados().ValidarDado(90230, QStringLiteral("10000"), mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O dado \"Altitude\" deve ser um valor numérico entre -9999.99 e 9999.99."));
    EXPECT_TRUE(MetaDados().ValidarDado(90230, QStringLiteral("12.5"), mensagem));
    // Typed with the comma: the form of this locale, with the same value.
    EXPECT_FALSE(MetaDados().ValidarDado(90230, QStringLiteral("650,5"), mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O dado \"Altitude\" deve ser um valor numérico válido. Use o formato 650.5."));
}

TEST_F(MetaDadosTeste, ChecarDadoLevantaDadoInvalido)
{
    // ChecarDado applies the same rules as ValidarDado, but says nothing when the text is good and
    // throws the message as an exception when it is not.
    EXPECT_NO_THROW(md().ChecarDado(20010, QStringLiteral("12345678")));
    try {
        md().ChecarDado(90230, QStringLiteral("abc"));
        // Reached only when nothing was thrown. Without it, a call that accepts the bad text would
        // pass unnoticed.
        FAIL() << "deveria levantar EBDadoInvalido";
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("O dado \"Altitude\" deve ser um valor numérico válido. Use o formato 1234,5."));
    }
}

TEST_F(MetaDadosTeste, DadoDesconhecidoLevantaExcecaoComONumero)
{
    // An unknown number is a mistake of the calling code and not of the user, so it is thrown and
    // not returned as false with a message. The exception carries the number, both by itself and
    // in its text.
    QString mensagem;
    try {
        md().ValidarDado(12345, QStringLiteral("1"), mensagem);
        FAIL() << "deveria levantar EBDadoDesconhecido";
    } catch (const EBDadoDesconhecido &e) {
        EXPECT_EQ(e.DadoID(), 12345);
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O dado 12345 não existe no dicionário de dados."));
    }
    // The functions that take an item number throw the same exception, also for an empty text or
    // for a plain request of the format. MetaDado is the one to use when the item may not exist.
    EXPECT_THROW(md().ChecarDado(12345, QString()), EBDadoDesconhecido);
    EXPECT_THROW(md().Dado(12345), EBDadoDesconhecido);
    EXPECT_THROW(ObterFormato(12345), EBDadoDesconhecido);
    EXPECT_THROW(ObterNomeValor(12345, 1), EBDadoDesconhecido);
    EXPECT_THROW(md().FormatarDado(12345, 1.0), EBDadoDesconhecido);
}

// ---- Formats and display -------------------------------------------------------------

TEST_F(MetaDadosTeste, FormatosEExibicao)
{
    EXPECT_EQ(ObterFormato(20010), QStringLiteral("00000000"));
    EXPECT_EQ(ObterFormato(100010), QStringLiteral("mm/yyyy"));
    EXPECT_EQ(ObterFormato(90220), QStringLiteral("000:00:00"));

    // The format pads to eight digits, so 12345 is shown as "00012345".
    EXPECT_EQ(md().FormatarDado(20010, 12345), QStringLiteral("00012345"));
    EXPECT_EQ(md().FormatarDado(90230, 12.5), QStringLiteral("12,50"));
    // A null value is shown as an empty text, and so is a code missing from the item's list, such
    // as the 7 below.
    EXPECT_EQ(md().FormatarDado(90230, NULO_REAL), QString());
    EXPECT_EQ(md().FormatarDado(10030, 1), QStringLiteral("Sim"));
    EXPECT_EQ(md().FormatarDado(20020, 1), QStringLiteral("Bruto"));
    EXPECT_EQ(md().FormatarDado(20020, 7), QString());
    // The item's format decides what is shown of a date: the day is lost in "mm/yyyy", while
    // 140010 shows all three parts.
    EXPECT_EQ(md().FormatarDado(100010, QDateParaData(QDate(1990, 3, 1))), QStringLiteral("03/1990"));
    EXPECT_EQ(md().FormatarDado(140010, QDateParaData(QDate(2001, 12, 5))), QStringLiteral("05/12/2001"));
    EXPECT_EQ(md().FormatarDado(100020, QTimeParaHora(QTime(7, 5))), QStringLiteral("07:05"));
    // Coordinates are kept in decimal degrees and shown in degrees, minutes and seconds: the 0.5
    // of -23.5 is 30 minutes, and the 0.25 of 10.25 is 15. A positive value gets a plus sign.
    EXPECT_EQ(md().FormatarDado(90210, -23.5), QStringLiteral("-23:30:00"));
    EXPECT_EQ(md().FormatarDado(90220, 10.25), QStringLiteral("+010:15:00"));
    // The format of this item is "-", so the number comes out in its general form, without padding
    // or decimals.
    EXPECT_EQ(md().FormatarDado(10010, 1234567), QStringLiteral("1234567"));
}

// The number an item shows: reals and integers by their format (the general
// form without one), other types and nulls as they come.
TEST_F(MetaDadosTeste, ArredondarDadoDaONumeroMostrado)
{
    // Halves go away from zero, as 318.5 gives 319 and -0.005 gives -0.01. A format with three
    // decimals turns 2.6754 into 2.675, and the general form keeps 15 digits of 1/3. Item 20020 is
    // an enumeration and 100010 a date, so 1.7 and 37000.75 come back untouched.
    struct Caso {
        int dado;
        double valor, esperado;
    } casos[] = {
        {90230, 12.345, 12.35},       {90230, -0.005, -0.01},      {100070, 318.5, 319},
        {110070, 2.6754, 2.675},      {20010, 12345.4, 12345},     {10010, 1.0 / 3, 0.333333333333333},
        {20020, 1.7, 1.7},            {100010, 37000.75, 37000.75}, {90230, NULO_REAL, NULO_REAL},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dado);
        // Compared exactly on purpose: the result must be the very number that the shown text
        // stands for, with no rest from the rounding.
        EXPECT_EQ(ArredondarDado(c.dado, c.valor), c.esperado);
        // What the item shows reads back as that number.
        const int tipo = md().Dado(c.dado).TipoDado;
        // A null is shown as an empty text, and the other types as a name or a date, so none of
        // them can be read back as a number.
        if (c.valor != NULO_REAL && (tipo == tdaFloat || tipo == tdaInteger)) {
            EXPECT_EQ(ConverterReal(md().FormatarDado(c.dado, c.valor)), c.esperado);
        }
    }
    EXPECT_THROW(ArredondarDado(12345, 1.0), EBDadoDesconhecido);
}

TEST_F(MetaDadosTeste, DicionarioUnicoMesmoComVariasThreads)
{
    std::vector<std::thread> threads;
    // One slot for each thread, made before they start. Each thread writes to its own slot, so no
    // lock is needed.
    std::vector<const TBMetaDados *> vistos(8, nullptr);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([i, &vistos] { vistos[size_t(i)] = &MetaDados(); });
    // The threads must have ended before the slots are read, and a std::thread destroyed without a
    // join would end the program.
    for (auto &t : threads)
        t.join();
    // Every thread must have been given the same object. When this test runs alone, these may be
    // the first calls, made at the same time, and a second dictionary would show as another
    // address.
    for (const TBMetaDados *p : vistos)
        EXPECT_EQ(p, &MetaDados());
}

// ---- Parsing small tables -----------------------------------------------------------

TEST(MetaDadosTabela, LinhasTituloComentadasEOrdem)
{
    // A row with loose spelling: blanks around the type and the flag, both in another case, and
    // blanks around the list entries. The closing semicolon in "0; 1 ;2;" must not add a fourth
    // value.
    QStringList lista = CamposBons(30);
    lista[3] = QStringLiteral("  tdaenum ");
    lista[8] = QStringLiteral(" true ");
    lista[12] = QStringLiteral("0; 1 ;2;");
    lista[13] = QStringLiteral("Zero; Um ; Dois");
    const QString texto = CABECALHO + QStringLiteral("T\tPrimeiro\n") + Linha(CamposBons(20))
                          + QStringLiteral("#D\tqualquer coisa\n") + QStringLiteral("T\tSegundo\r\n") + Linha(lista)
                          + QStringLiteral("\n") + Linha(CamposBons(10)) + QStringLiteral("comentario solto\n");
    const TBMetaDados m = TBMetaDados::DeTexto(texto);
    // Three rows became items. The commented-out row, the empty line and the loose comment at the
    // end are passed over without an error.
    ASSERT_EQ(m.Contagem(), 3);
    EXPECT_EQ(m.Item(0).DadoID, 10);
    EXPECT_EQ(m.Item(1).DadoID, 20);
    EXPECT_EQ(m.Item(2).DadoID, 30);
    EXPECT_EQ(m.Titulos(), (QStringList{"Primeiro", "Segundo"}));
    // Under a title the items keep the order of the table, 30 before 10, although the items
    // themselves are sorted by number. The title above ends in a CR, which must not become part of
    // its name.
    EXPECT_EQ(m.ItensPorTitulo().at(1), (TVetorDadoID{30, 10}));

    const TBMetaDado &enumerado = *m.MetaDado(30);
    EXPECT_EQ(enumerado.TipoDado, tdaEnum);
    EXPECT_TRUE(enumerado.NaoVazio);
    EXPECT_EQ(enumerado.ListaValores, (TVetorInt{0, 1, 2}));
    EXPECT_EQ(enumerado.ListaNomes, (QStringList{"Zero", "Um", "Dois"}));

    const TBMetaDado &real = *m.MetaDado(20);
    EXPECT_EQ(real.Nome, QStringLiteral("Altura"));
    EXPECT_DOUBLE_EQ(real.Maximo, 9999.99);
    EXPECT_DOUBLE_EQ(real.Minimo, -9999.99);
    EXPECT_EQ(real.TipoCampo, tcaFLOAT);
    EXPECT_EQ(real.LarguraColuna, 75);
    // The row has "-" in both list columns, which for a real number means no list.
    EXPECT_TRUE(real.ListaValores.isEmpty());
    EXPECT_EQ(m.MetaDado(25), nullptr);
}

TEST(MetaDadosTabela, TipoDaLinhaEntreBrancosETituloSemNome)
{
    // " D " and " T " are item and title rows; a "T" alone is a title with no
    // name; blank lines (also with a CR) are skipped; item rows count from 1
    // in the message of a bad one.
    const QString texto = QStringLiteral(" T \tUm\n") + QStringLiteral(" D ") + Linha(CamposBons(20)).mid(1)
                          + QStringLiteral("T\r\n \t \r\n\n") + QStringLiteral("  D") + Linha(CamposBons(10)).mid(1);
    const TBMetaDados m = TBMetaDados::DeTexto(texto);
    ASSERT_EQ(m.Contagem(), 2);
    EXPECT_EQ(m.Item(0).DadoID, 10);
    EXPECT_EQ(m.Item(1).DadoID, 20);
    EXPECT_EQ(m.Titulos(), (QStringList{"Um", ""}));
    // Each item belongs to the last title above it, also when that title has no name.
    EXPECT_EQ(m.ItensPorTitulo().at(0), TVetorDadoID{20});
    EXPECT_EQ(m.ItensPorTitulo().at(1), TVetorDadoID{10});
    try {
        TBMetaDados::DeTexto(texto + QStringLiteral(" D\t7\n"));
        FAIL() << "a short row was read";
    } catch (const EBMetaDadosInvalido &e) {
        EXPECT_EQ(e.Linha(), 7);
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("dado '7'"))) << e.Mensagem().toStdString();
    }
}

TEST(MetaDadosTabela, ListaDeUmItemQueNaoEEnumeradoNaoELida)
{
    QStringList campos = CamposBons(10);
    campos[12] = QStringLiteral("x; y"); // not integers, but the item is a real
    // This table has no title row at all, and its item is read all the same.
    const TBMetaDados m = TBMetaDados::DeTexto(CABECALHO + Linha(campos));
    EXPECT_TRUE(m.Item(0).ListaValores.isEmpty());
    EXPECT_TRUE(m.Item(0).ListaNomes.isEmpty());
}

TEST(MetaDadosTabela, TabelaVaziaNaoAchaNada)
{
    // A table with just its heading is valid and gives an empty dictionary. Searches then fail in
    // the usual way, with a null pointer or an exception, depending on the function.
    const TBMetaDados m = TBMetaDados::DeTexto(CABECALHO);
    EXPECT_EQ(m.Contagem(), 0);
    EXPECT_EQ(m.MetaDado(10010), nullptr);
    QString mensagem;
    EXPECT_THROW(m.ValidarDado(10010, QStringLiteral("1"), mensagem), EBDadoDesconhecido);
}

TEST(MetaDadosTabela, LinhasMalFormadas)
{
    // One field to spoil in a good row, and the message that reading the row must give.
    struct Caso {
        int campo;         // index in the row ("D" is 0)
        const char *valor; // new value of that field
        const char *mensagem;
    };
    // Flags must be True or False, in any case of letters: "Sim", "1" and an empty field are
    // refused, and an empty field does not count as False. Errors in flags and types name the step
    // that failed, while errors in numbers also show the text and the line.
    const Caso casos[] = {
        {8, "Sim", "Erro em TBMetaDados.CriarMetaDados.LerBoolean."},
        {9, "", "Erro em TBMetaDados.CriarMetaDados.LerBoolean."},
        {14, "1", "Erro em TBMetaDados.CriarMetaDados.LerBoolean."},
        {3, "tdaReal", "Erro em TBMetaDados.CriarMetaDados.LerTipoDado."},
        {21, "tcaTEXT", "Erro em TBMetaDados.CriarMetaDados.LerTipoCampo."},
        {1, "12a", "Erro em TBMetaDados.CriarMetaDados: '12a' não é um valor inteiro válido (linha 3)."},
        {5, "", "Erro em TBMetaDados.CriarMetaDados: '' não é um valor inteiro válido (linha 3)."},
        {17, "largo", "Erro em TBMetaDados.CriarMetaDados: 'largo' não é um valor inteiro válido (linha 3)."},
        {10, "9x9", "Erro em TBMetaDados.CriarMetaDados: '9x9' não é um valor real válido (linha 3)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        // Starts from a new good row each time, so the field under test is the only thing wrong
        // with it.
        QStringList campos = CamposBons(10);
        campos[c.campo] = QString::fromUtf8(c.valor);
        const QString texto = CABECALHO + QStringLiteral("T\tGrupo\n") + Linha(campos);
        try {
            TBMetaDados::DeTexto(texto);
            // The form that does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "deveria levantar EBMetaDadosInvalido";
        } catch (const EBMetaDadosInvalido &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e.Linha(), 3);
        }
    }

    // A bad code in the value list of an enumeration.
    QStringList enumerado = CamposBons(10);
    // The type has to change too: the list of a real number is not read, and the bad code "um"
    // would go unnoticed.
    enumerado[3] = QStringLiteral("tdaEnum");
    enumerado[12] = QStringLiteral("0; um");
    EXPECT_THROW(TBMetaDados::DeTexto(CABECALHO + Linha(enumerado)), EBMetaDadosInvalido);
}

TEST(MetaDadosTabela, LinhaCurtaNomeiaALinhaEODado)
{
    QStringList campos = CamposBons(10120);
    // Keeps the mark "D" and five fields. The message counts without the mark, hence 5 found where
    // 21 are expected. The item number is still there and can be named.
    campos = campos.mid(0, 6);
    const QString texto = CABECALHO + Linha(CamposBons(10)) + Linha(campos);
    try {
        TBMetaDados::DeTexto(texto);
        FAIL() << "deveria levantar EBMetaDadosInvalido";
    } catch (const EBMetaDadosInvalido &e) {
        EXPECT_EQ(e.Linha(), 3);
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro em TBMetaDados.CriarMetaDados: a linha 3 (dado '10120') tem 5 "
                                               "campos; são esperados 21."));
    }
    // A "D" alone.
    EXPECT_THROW(TBMetaDados::DeTexto(CABECALHO + QStringLiteral("D\n")), EBMetaDadosInvalido);
    // Extra fields after the 21st are ignored.
    QStringList longa = CamposBons(10);
    longa << QStringLiteral("sobra");
    // The extra field does not make the row invalid. Only too few fields do.
    EXPECT_EQ(TBMetaDados::DeTexto(CABECALHO + Linha(longa)).Contagem(), 1);
}

TEST_F(MetaDadosTeste, FormatarPorDadoNoFormatoDoItemEVazioParaONulo)
{
    // The daily stage mean is shown with its item's own format: the same
    // text as the formatter gives for that format, and none for the null of
    // each type (a null integer is not the null real).
    const QString formato = ObterFormato(DADO_COTAS_MEDIA);
    // With an empty format the comparisons below would hold for an item that has no format of its
    // own.
    ASSERT_FALSE(formato.isEmpty());
    EXPECT_EQ(FormatarPorDado(DADO_COTAS_MEDIA, 123.456), FormatarReal(formato, 123.456));
    EXPECT_FALSE(FormatarPorDado(DADO_COTAS_MEDIA, 123.456).isEmpty());
    // A whole number passed as an int must go through the same format as a real.
    EXPECT_EQ(FormatarPorDado(DADO_COTAS_MEDIA, 42), FormatarReal(formato, 42));
    EXPECT_EQ(FormatarPorDado(DADO_COTAS_MEDIA, NULO_REAL), QString());
    EXPECT_EQ(FormatarPorDado(DADO_COTAS_MEDIA, NULO_INT), QString());
    // Zero is a value and not a null, so it has to be shown.
    EXPECT_EQ(FormatarPorDado(DADO_COTAS_MEDIA, 0), FormatarReal(formato, 0));
    EXPECT_FALSE(FormatarPorDado(DADO_COTAS_MEDIA, 0).isEmpty());
}

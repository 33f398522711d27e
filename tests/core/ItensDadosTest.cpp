/*
 * Ties the named item numbers used in the code to the rows of the data dictionary. Each constant
 * is looked up by number, and the column and table of the item found are compared with the ones
 * written here. Items with no column are known by their display name, and a last group is checked
 * just for having a column. The dictionary is the shared one that MetaDados() returns, and nothing
 * here changes it.
 */
#include "core/ItensDados.h"
#include "core/MetaDados.h"

#include <gtest/gtest.h>

// Each named item is the dictionary's item of that column: a wrong number
// would read or restrict another column without any error.
TEST(ItensDados, NamesMatchTheDictionaryColumns)
{
    // One expectation: the constant, the column it must lead to and, where one table owns the
    // column, that table. A new constant is covered by adding a row.
    struct TCaso {
        int dado;
        const char *campo;
        // Left empty for columns that many tables share. The dictionary then holds a description
        // in place of a table name, such as "(todas as tabelas de registros)" for RegistroID, so
        // there is no single name to compare.
        const char *tabela;  // empty: any
    };
    // Items are numbered in steps of 10, so a constant that is off by 10 still finds an item, just
    // the neighbouring one. The ends of the long runs, such as day 31, hour 23 or Tempo6, would
    // show such a slip. Some pairs look wrong and are right: DADO_AREA is the column Importado,
    // not the drainage area, and the flow of hour 23 is in Vazao24, because the flow columns count
    // from 1 while the stage and rain columns count from 0.
    const TCaso casos[] = {
        {DADO_REGISTRO_ID, "RegistroID", ""},
        {DADO_AREA, "Importado", ""},
        {DADO_TEMPORARIO, "Temporario", ""},
        {DADO_REMOVIDO, "Removido", ""},
        {DADO_REPETIDO, "ImportadoRepetido", ""},
        {DADO_ESTACAO_CODIGO, "EstacaoCodigo", ""},
        {DADO_NIVEL_CONSISTENCIA, "NivelConsistencia", ""},
        {DADO_SUBBACIA_CODIGO, "SubBaciaCodigo", "vwEstacoes"},
        {DADO_ESTACAO_INVENTARIO, "Codigo", "vwEstacoes"},
        {DADO_AREA_DRENAGEM, "AreaDrenagem", "vwEstacoes"},
        {DADO_FICHA_ESTACAO, "estacaocodigo", "vwFichaDescritiva"},
        {DADO_FICHA_SUBBACIA, "subbaciaCodigo", "vwFichaDescritiva"},
        {DADO_COTAS_DATA, "Data", "Cotas"},
        {DADO_COTAS_MEDIA_DIARIA, "MediaDiaria", "Cotas"},
        {DADO_VAZOES_MEDIA_DIARIA, "MediaDiaria", "Vazoes"},
        {DADO_QUALAGUA_DATA, "Data", "QualAgua"},
        {DADO_PERFIL_DATA, "Data", "PerfilTransversal"},
        {DADO_GRANULOMETRIA_DATA, "Data", "Granulometria"},
        {DADO_GRANULOMETRIA_MATERIAL1, "MatFundo15_9", "Granulometria"},
        {DADO_COTAS_HORA, "Hora", "Cotas"},
        {DADO_VAZOES_DATA, "Data", "Vazoes"},
        {DADO_VAZOES_HORA, "Hora", "Vazoes"},
        {DADO_CHUVAS_DATA, "Data", "Chuvas"},
        {DADO_CLIMA_DATA, "Data", "Clima"},
        {DADO_CLIMA_HORA, "Hora", "Clima"},
        {DADO_QUALAGUA_HORA, "Hora", "QualAgua"},
        {DADO_RESUMO_DATA, "Data", "ResumoDescarga"},
        {DADO_RESUMO_HORA, "Hora", "ResumoDescarga"},
        {DADO_SEDIMENTOS_DATA, "Data", "Sedimentos"},
        {DADO_SEDIMENTOS_HORA, "Hora", "Sedimentos"},
        {DADO_CURVA_VALIDADE_INICIO, "PeriodoValidadeInicio", "CurvaDescarga"},
        {DADO_PERFIL_HORA, "Hora", "PerfilTransversal"},
        {DADO_PLANTRAB_ANO, "Ano", "PlanTrab"},
        {DADO_CHUVAS2_DATA, "Data", "Chuvas2"},
        {DADO_COTAS24_DATA, "Data", "Cotas24"},
        {DADO_CHUVAS24_DATA, "Data", "Chuvas24"},
        {DADO_MOLINETE_DATA, "Data", "MedDescMolinete"},
        {DADO_MOLINETE_HORA_INICIAL, "HoraInicial", "MedDescMolinete"},
        {DADO_ADCP_DATA, "Data", "MedDescADCP"},
        {DADO_VAZOES24_DATA, "Data", "Vazoes24"},
        {DADO_CODIGO_BACIA, "Codigo", "Bacia"},
        {DADO_NOME_BACIA, "Nome", "Bacia"},
        {DADO_CODIGO_SUBBACIA, "Codigo", "SubBacia"},
        {DADO_NOME_SUBBACIA, "Nome", "SubBacia"},
        {DADO_CODIGO_RIO, "Codigo", "Rio"},
        {DADO_NOME_RIO, "Nome", "Rio"},
        {DADO_CODIGO_ESTADO, "Codigo", "Estado"},
        {DADO_NOME_ESTADO, "Nome", "Estado"},
        {DADO_CODIGO_MUNICIPIO, "Codigo", "Municipio"},
        {DADO_NOME_MUNICIPIO, "Nome", "Municipio"},
        {DADO_CODIGO_ENTIDADE, "Codigo", "Entidade"},
        {DADO_SIGLA_ENTIDADE, "Sigla", "Entidade"},
        {DADO_NOME_ESTACAO, "Nome", "vwEstacoes"},
        {DADO_CODIGO_METODO_OBTENCAO, "Codigo", "metodoobtencao"},
        {DADO_NOME_METODO_OBTENCAO, "Nome", "metodoobtencao"},
        {DADO_CODIGO_MODELO_EQUIPAMENTO, "Codigo", "modeloequipamento"},
        {DADO_NOME_MODELO_EQUIPAMENTO, "Nome", "modeloequipamento"},
        {DADO_CPF_OBSERVADOR, "CodigoCPF", "vwobservador"},
        {DADO_NOME_OBSERVADOR, "Nome", "vwobservador"},
        {DADO_CODIGO_TIPO_MONITORAMENTO, "Codigo", "tipomonitoramento"},
        {DADO_NOME_TIPO_MONITORAMENTO, "Nome", "tipomonitoramento"},
        {DADO_CODIGO_TIPO_FORMA_TRANSMISSAO, "Codigo", "TipoFormaTransmissao"},
        {DADO_NOME_TIPO_FORMA_TRANSMISSAO, "Nome", "TipoFormaTransmissao"},
        {DADO_CODIGO_TIPO_MARCA, "Codigo", "TipoMarca"},
        {DADO_NOME_TIPO_MARCA, "Nome", "TipoMarca"},
        {DADO_CODIGO_TIPO_EQUIPAMENTO, "Codigo", "TipoEquipamento"},
        {DADO_NOME_TIPO_EQUIPAMENTO, "Nome", "TipoEquipamento"},
        {DADO_SUBBACIA_BACIA, "BaciaCodigo", "SubBacia"},
        {DADO_RIO_BACIA, "BaciaCodigo", "Rio"},
        {DADO_RIO_SUBBACIA, "SubBaciaCodigo", "Rio"},
        {DADO_MUNICIPIO_ESTADO, "EstadoCodigo", "Municipio"},
        {DADO_ESTACAO_BACIA, "BaciaCodigo", "vwEstacoes"},
        {DADO_ESTACAO_RIO, "RioCodigo", "vwEstacoes"},
        {DADO_ESTACAO_ESTADO, "EstadoCodigo", "vwEstacoes"},
        {DADO_ESTACAO_MUNICIPIO, "MunicipioCodigo", "vwEstacoes"},
        {DADO_ESTACAO_RESPONSAVEL, "ResponsavelCodigo", "vwEstacoes"},
        {DADO_ESTACAO_OPERADORA, "OperadoraCodigo", "vwEstacoes"},
        {DADO_VAZOES_MAXIMA, "Maxima", "Vazoes"},
        {DADO_VAZOES_MEDIA, "Media", "Vazoes"},
        {DADO_VAZAO_DIA31, "Vazao31", "Vazoes"},
        {DADO_RESUMO_VAZAO, "Vazao", "ResumoDescarga"},
        {DADO_RESUMO_AREA_MOLHADA, "AreaMolhada", "ResumoDescarga"},
        {DADO_PLANTRAB_RESPONSAVEL, "ResponsavelCodigo", "PlanTrab"},
        {DADO_PLANTRAB_RESPONSAVEL_UNIDADE, "ResponsavelUnidade", "PlanTrab"},
        {DADO_PLANTRAB_OPERADORA, "OperadoraCodigo", "PlanTrab"},
        {DADO_PLANTRAB_OPERADORA_UNIDADE, "OperadoraUnidade", "PlanTrab"},
        {DADO_CURVA_VALIDADE_FIM, "PeriodoValidadeFim", "CurvaDescarga"},
        {DADO_PLANTRAB_PONTO_OBSERVACOES, "Observacoes", "PlanTrabPonto"},
        {DADO_RIO_ESTADO, "EstadoCodigo", "RioEstado0101"},
        {DADO_NOME_ENTIDADE, "Nome", "Entidade"},
        {DADO_ESTACAO_TIPO, "TipoEstacao", "vwEstacoes"},
        {DADO_ESTACAO_NUM_IMAGENS, "NumImagens", "vwEstacoes"},
        {DADO_MODELO_EQUIPAMENTO_MARCA, "MarcaCodigo", "modeloequipamento"},
        {DADO_OBSERVADOR_ID, "RegistroID", "vwobservador"},
        {DADO_FICHA_DATA, "dataficha", "vwFichaDescritiva"},
        {DADO_FICHA_DATA_ALTERACAO, "DataAlt", "vwFichaDescritiva"},
        {DADO_FICHA_MONITORAMENTO_RESPONSAVEL, "responsavelcodigo", "vwficha_monitoramento"},
        {DADO_FICHA_MONITORAMENTO_ID, "RegistroID", "vwficha_monitoramento"},
        {DADO_FICHA_EQUIPAMENTO_TIPO, "tipoequipamentocodigo", "vwficha_equipamento"},
        {DADO_FICHA_EQUIPAMENTO_ID, "RegistroID", "vwficha_equipamento"},
        {DADO_FICHA_NIVEL_CODIGO, "codigo", "vwficha_nivelreferencia"},
        {DADO_FICHA_NIVEL_OBSERVACAO, "observacao", "vwficha_nivelreferencia"},
        {DADO_COTA_DIA31, "Cota31", "Cotas"},
        {DADO_COTA_HORA23, "Cota23", "Cotas24"},
        {DADO_CHUVA_DIA31, "Chuva31", "Chuvas"},
        {DADO_CHUVA2_LEITURA2_DIA31, "Chuva31_2", "Chuvas2"},
        {DADO_CHUVA_HORA23, "Chuva23", "Chuvas24"},
        {DADO_CLIMA_DIA31, "Clima31", "Clima"},
        {DADO_QUALAGUA_ZOOPLANCTON_TOTAL, "ZooplanctonTotal", "QualAgua"},
        {DADO_RESUMO_MEDIDOR_VAZAO, "MedidorVazao", "resumodescarga"},
        {DADO_ADCP_MEDICAO_OBS, "Obs", "MedDescADCPMedicao"},
        {DADO_MOLINETE_VERTICAL_TEMPO6, "Tempo6", "MedDescMolineteVert"},
        {DADO_SEDIMENTOS_OBSERVACOES, "Observacoes", "Sedimentos"},
        {DADO_GRANULOMETRIA_SUSP_D90, "MatSuspD90", "Granulometria"},
        {DADO_CURVA_TABELA_VAZAO, "Vazao", "CurvaDescargaTabelaVazao"},
        {DADO_VAZAO_HORA23, "Vazao24", "Vazoes24"},
        {DADO_USUARIO_ID, "UsuarioID", "Usuario"},
        {DADO_USUARIO_SENHA, "Senha", "Usuario"},
    };
    for (const TCaso &c : casos) {
        // A failure below would print the column names alone. The trace adds the item number,
        // which tells apart the many rows whose column is "Data", "Hora", "Codigo" or "Nome".
        SCOPED_TRACE(c.dado);
        const TBMetaDado *m = MetaDados().MetaDado(c.dado);
        // This must be the fatal form, as the pointer is read on the next line. The first number
        // missing from the dictionary therefore ends the whole test, and the rows after it are not
        // looked at.
        ASSERT_TRUE(m);
        // Both sides are trimmed and put in lower case, because the dictionary and this list spell
        // the same column in different ways, as in "estacaocodigo" and "EstacaoCodigo". A
        // difference in case alone is no error here.
        EXPECT_EQ(m->Campo.trimmed().toLower(), QString::fromLatin1(c.campo).toLower());
        // Looks at the first character: an empty string starts with the terminating zero, so the
        // table is skipped for shared columns.
        if (*c.tabela) {
            EXPECT_EQ(m->Tabela.trimmed().toLower(), QString::fromLatin1(c.tabela).toLower());
        }
    }
    // A figure worked out from others, with no column of its own.
    {
        // This item has "-" for both its column and its table, so a comparison like the one above
        // would say nothing about which item was found. Its display name is what identifies it.
        const TBMetaDado *m = MetaDados().MetaDado(DADO_PERFIL_PROFUNDIDADE_MEDIA);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Nome, QStringLiteral("Elem. geom. - Profundidade média"));
    }
    // The rest have a column of their own kind of record.
    for (int dado : {DADO_COTAS_ORIGEM, DADO_VAZOES_METODO, DADO_CHUVAS_ORIGEM, DADO_CLIMA_PARAMETRO,
                     DADO_CURVA_COTA_MAXIMA, DADO_CURVA_COTA_MINIMA}) {
        SCOPED_TRACE(dado);
        const TBMetaDado *m = MetaDados().MetaDado(dado);
        ASSERT_TRUE(m);
        // "-" is how the dictionary writes that an item has no column. This is a weaker check than
        // the list above: it proves that the number exists and has a column, but not which column
        // it is.
        EXPECT_NE(m->Campo.trimmed(), QStringLiteral("-"));
    }
}

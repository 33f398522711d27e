#include "core/ItensDados.h"
#include "core/MetaDados.h"

#include <gtest/gtest.h>

// Each named item is the dictionary's item of that column: a wrong number
// would read or restrict another column without any error.
TEST(ItensDados, NamesMatchTheDictionaryColumns)
{
    struct TCaso {
        int dado;
        const char *campo;
        const char *tabela;  // empty: any
    };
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
        {DADO_FICHA_ESTACAO, "estacaocodigo", "vwFichaDescritiva"},
        {DADO_FICHA_SUBBACIA, "subbaciaCodigo", "vwFichaDescritiva"},
        {DADO_COTAS_DATA, "Data", "Cotas"},
        {DADO_COTAS_MEDIA_DIARIA, "MediaDiaria", "Cotas"},
        {DADO_VAZOES_MEDIA_DIARIA, "MediaDiaria", "Vazoes"},
        {DADO_QUALAGUA_DATA, "Data", "QualAgua"},
        {DADO_PERFIL_DATA, "Data", "PerfilTransversal"},
        {DADO_GRANULOMETRIA_DATA, "Data", "Granulometria"},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.dado);
        const TBMetaDado *m = MetaDados().MetaDado(c.dado);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Campo.trimmed().toLower(), QString::fromLatin1(c.campo).toLower());
        if (*c.tabela)
            EXPECT_EQ(m->Tabela.trimmed().toLower(), QString::fromLatin1(c.tabela).toLower());
    }
    // The rest have a column of their own kind of record.
    for (int dado : {DADO_COTAS_ORIGEM, DADO_VAZOES_METODO, DADO_CHUVAS_ORIGEM, DADO_CLIMA_PARAMETRO,
                     DADO_CURVA_COTA_MAXIMA, DADO_CURVA_COTA_MINIMA}) {
        SCOPED_TRACE(dado);
        const TBMetaDado *m = MetaDados().MetaDado(dado);
        ASSERT_TRUE(m);
        EXPECT_NE(m->Campo.trimmed(), QStringLiteral("-"));
    }
}

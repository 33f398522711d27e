/*
 * Supplies the fixed table that turns an older-layout parameter number into its column name, built
 * on the first call and shared by later callers. Position carries the meaning: code k is read as
 * entry k - 1, so "TempAr" at index 0 is code 1, "pH" at index 2 is code 3 and "Amoniaco" at index
 * 136 is code 137.
 */
#include "core/ParametrosQualAgua.h"

const QStringList &ParametrosQualAguaPorCodigo()
{
    // Inserting, removing or sorting a name shifts the code of each entry after it, and values
    // would then land in the wrong columns with no error raised. The length has to stay equal to
    // NUM_PARAMETROS_QUALAGUA_CODIGO, which nothing here checks.
    static const QStringList nomes{
        "TempAr", "TempAmostra", "pH", "Cor", "Turbidez", "CondutividadeEletrica", "DurezaTotal", "Dureza", "DQO",
        "DBO", "OD", "SolTotais", "SolFixos", "SolVolateis", "SolSuspensaoTotais", "SolSuspensaoFixos",
        "SolSuspensaoVolateis", "SolDissolvidosTotais", "SolDissolvidosFixos", "SolDissolvidosVolateis",
        "SolSedimentaveis", "Detergentes", "AlcalinidadeCO3", "AlcalinidadeHCO3", "AlcalinidadeOH", "Cloretos",
        "Sulfatos", "Sulfetos", "Fluoretos", "FosfatoTotal", "Cianetos", "NitrogenioTotal", "AmoniaNaoIonizavel",
        "NitrogenioAmoniacal", "Nitratos", "Nitritos", "CompostosOrganoclorados", "CompostosOrganofosforados",
        "Aluminio", "Arsenio", "Cadmio", "Chumbo", "Cobre", "CromoTrivalente", "CromoHexavalente", "FerroDissolvido",
        "Manganes", "Mercurio", "Niquel", "Zinco", "IndiceFenois", "ColiformesTotais", "ColiformesFecais",
        "CloroResidual", "Bario", "Berilio", "Boro", "Cobalto", "Estanho", "Litio", "Prata", "Selenio",
        "UranioTotal", "Vanadio", "Benzeno", "BenzoAPireno", "n11Dicloroeteno", "n12Dicloroetano",
        "Pentaclorofenol", "Tetracloroeteno", "Tricloroeteno", "TetracloretoCarbono", "n246Triclorofenol", "Aldrin",
        "Clordano", "DDT", "Dieldrin", "Endrin", "Endossulfan", "EpoxidoHeptacloro", "Heptacloro", "Lindano",
        "Metoxicloro", "DodecacloroNonacloro", "BifenilasPolicloradas", "Toxafeno", "Demeton", "Gution",
        "Malation", "Paration", "Carbaril", "Acido24Diclorofenoxiacetico", "n245TP", "n245T", "BHC", "Ethion",
        "DySystonDisulfton", "Phosdrin", "DDEPP", "AzinfosEtil", "Diazinon", "EstreptococosFecais",
        "ParametroProfundidade", "Salmonelas", "Colifagos", "BacteriasHeterotroficas", "Protozoarios", "Fungos",
        "Algas", "ContagemBacteriasPlaca", "Clorofila", "OleosGraxas", "AlcalinidadeTotal", "CarbonoOrganicoTotal",
        "Hidrocarbonetos", "OrtofosfatoTotal", "CromoTotal", "MetilParation", "NitrogenioOrganico", "ODsaturacao",
        "SodioTotal", "MagnesioTotal", "SilicaDissolvida", "PotassioTotal", "CalcioTotal", "FerroTotal",
        "DescargaLiquida", "FosforoTotal", "BismutoTotal", "Acidez", "FitoplanctonQuantitativo",
        "NitrogenioTotalKJELDAHL", "NitrogenioAlbuminoide", "Transparencia", "EnteroBacteriasPatogenicas",
        "ZooplanctonTotal", "Amoniaco"};
    // The reference points at the static list, so it stays valid after the call and no copy is
    // made.
    return nomes;
}

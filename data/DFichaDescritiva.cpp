/*
 * Reads and writes a descriptive sheet, which is one row of fichadescritiva plus the rows of four
 * sub-tables that point to it through fichadescritivacodigo. On reading, LerRegistro opens the
 * main row and then each sub-table, and LerLinha moves the results into the record, whose sub-rows
 * are numbered from 1. On writing, GravarRegistro checks the sub-row texts of a new sheet before
 * anything is stored, and GravarFilhos inserts its sub-rows under new identifiers. The main row
 * goes through the column map, while the sub-rows are copied column by column, so a new sub-row
 * column has to be added both in LerLinha and in GravarFilhos.
 */
#include "data/DFichaDescritiva.h"
#include "core/Conversoes.h"

#include "core/Excecoes.h"
#include "core/RegistrosApoio.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "data/TamanhoColunas.h"

#include <cmath>

#include "core/TextoUtf8.h"

REGISTRAR_ARMAZENADOR(tregFichaDescritiva, TDFichaDescritiva)


namespace {

// This list drives the reading, the clearing before an insert and the removal. The names are in
// lower case because LerLinha compares them in that form. A table added here also needs a branch
// in LerLinha, or its rows are fetched and dropped, and a loop in GravarFilhos, or they are never
// inserted.
const QStringList &SubTabelas()
{
    static const QStringList t{S("fichamonitoramento"), S("fichaequipamento"), S("fichareferencianivel"),
                               S("fichasecaomedicao")};
    return t;
}

// The integer and the real null are different markers, so a plain conversion would turn a null
// into an ordinary number. With the test, 150 gives 150.0 and a null stays a null.
double InteiroEmReal(int v)
{
    return EhNulo(v) ? NULO_REAL : double(v);
}

int RealEmInteiro(double v)
{
    return EhNulo(v) ? NULO_INT : int(std::lround(v));
}


// For an integer kept in a text column. Empty text or text made only of spaces counts as null and
// is settled here, before LerInteiro is asked to convert anything.
int LerInteiroTexto(TDConsulta &q, const QString &coluna)
{
    return q.LerTexto(coluna).trimmed().isEmpty() ? NULO_INT : q.LerInteiro(coluna);
}

// A sub-row value; a column the window left shorter than the row count gives the null.
int Ler(const TBFichaDescritiva &r, int (TBFichaDescritiva::*get)(int) const, int i)
{
    // Only ERangeError is turned into a null. Any other exception from the getter goes on to the
    // caller, so a real failure isn't stored as an empty value.
    try {
        return (r.*get)(i);
    } catch (const ERangeError &) {
        return NULO_INT;
    }
}
// The type of the getter passed in picks the overload. A real getter must end here, so that a
// missing value becomes the real null and not the integer one.
double Ler(const TBFichaDescritiva &r, double (TBFichaDescritiva::*get)(int) const, int i)
{
    try {
        return (r.*get)(i);
    } catch (const ERangeError &) {
        return NULO_REAL;
    }
}
// The same for text, where a missing value becomes a null QString.
QString Ler(const TBFichaDescritiva &r, QString (TBFichaDescritiva::*get)(int) const, int i)
{
    try {
        return (r.*get)(i);
    } catch (const ERangeError &) {
        return QString();
    }
}

} // namespace

std::unique_ptr<TBRegistro> TDFichaDescritiva::NovoRegistro() const
{
    // LerLinha, GravarRegistro and GravarFilhos cast the record to TBFichaDescritiva without a
    // check, so this type must agree with theirs.
    return std::make_unique<TBFichaDescritiva>();
}

// The sheet's own table comes first, then the sub-tables. fichaimagem is added only here and not
// in SubTabelas: its rows take part in a removal, but LerRegistro doesn't load them and
// GravarFilhos doesn't clear or insert them.
QStringList TDFichaDescritiva::TabelasRemocao() const
{
    return QStringList{S("fichadescritiva")} + SubTabelas() + QStringList{S("fichaimagem")};
}

const TMapaColunas &TDFichaDescritiva::Mapa() const
{
    // Made once, on the first call, and then shared by all objects of the class. It covers the
    // main table only; the sub-table columns are named in LerLinha and GravarFilhos.
    static const TMapaColunas mapa = [] {
        using R = TBFichaDescritiva;
        TMapaColunas m;
        m.Comuns();
        m.Real<R>(S("dataficha"), &R::dataficha, TTipoCampo::Data, CAMPO_COMPARADO);
        // The only entry in this list with the key role. The station's name and its other codes
        // are merely compared.
        m.Inteiro<R>(S("estacaocodigo"), &R::estacaocodigo, CAMPO_CHAVE);
        m.InteiroEmTexto<R>(S("novaestacao"), &R::novaestacao, CAMPO_COMPARADO);
        m.Textual<R>(S("estacaonome"), &R::estacaonome, CAMPO_COMPARADO);
        m.Inteiro<R>(S("roteiro"), &R::roteiro, CAMPO_COMPARADO);
        m.InteiroEmTexto<R>(S("TipoEstacao"), &R::TipoEstacao, CAMPO_COMPARADO);
        m.Textual<R>(S("codigoadicional"), &R::codigoadicional, CAMPO_COMPARADO);
        m.Inteiro<R>(S("Cursodaguacodigo"), &R::Cursodaguacodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("BaciaCodigo"), &R::BaciaCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("SubBaciaCodigo"), &R::SubBaciaCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("ResponsavelCodigo"), &R::ResponsavelCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("OperadoraCodigo"), &R::OperadoraCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("EstadoCodigo"), &R::EstadoCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("MunicipioCodigo"), &R::MunicipioCodigo, CAMPO_COMPARADO);
        m.Textual<R>(S("NomeRio"), &R::NomeRio, CAMPO_COMPARADO);
        m.RealEmInteiro<R>(S("estacaoareadrenagem"), &R::estacaoareadrenagem, CAMPO_COMPARADO);
        m.Real<R>(S("Latitude"), &R::Latitude, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(S("Longitude"), &R::Longitude, TTipoCampo::Real, CAMPO_COMPARADO);
        m.RealEmInteiro<R>(S("Altitude"), &R::Altitude, CAMPO_COMPARADO);
        m.Inteiro<R>(S("MetodoPlanimetricoCodigo"), &R::MetodoPlanimetricoCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("MetodoAltimetricoCodigo"), &R::MetodoAltimetricoCodigo, CAMPO_COMPARADO);
        // From here to the end the entries name no role and take the default of their mapping
        // method, whereas those above are compared or key fields. A new field belongs in one group
        // or the other according to whether it should count in a comparison.
        m.Textual<R>(S("localizacao"), &R::localizacao);
        m.Textual<R>(S("acessabilidade"), &R::acessabilidade);
        m.Textual<R>(S("infraestrutura"), &R::infraestrutura);
        m.Textual<R>(S("potomografia"), &R::potomografia);
        m.Real<R>(S("observadorcodigo"), &R::observadorcodigo, TTipoCampo::Real);
        m.InteiroEmTexto<R>(S("secaoregua"), &R::secaoregua);
        m.InteiroEmTexto<R>(S("referencianivel"), &R::referencianivel);
        m.Inteiro<R>(S("nlance"), &R::nlance);
        m.Textual<R>(S("lanceinstalado"), &R::lanceinstalado);
        m.InteiroEmTexto<R>(S("margem"), &R::margem);
        m.Inteiro<R>(S("amplitute"), &R::amplitute);
        m.Textual<R>(S("descricaolance"), &R::descricaolance);
        m.Inteiro<R>(S("transbordamentomargemdireita"), &R::transbordamentomargemdireita);
        m.Inteiro<R>(S("transbordamentomargemesquerda"), &R::transbordamentomargemesquerda);
        m.Inteiro<R>(S("hidraulicoBControleCodigo"), &R::hidraulicoBControleCodigo);
        m.Inteiro<R>(S("hidraulicoMControleCodigo"), &R::hidraulicoMControleCodigo);
        m.Inteiro<R>(S("hidraulicoAControleCodigo"), &R::hidraulicoAControleCodigo);
        m.Inteiro<R>(S("hidraulicoBDistanciaRegua"), &R::hidraulicoBDistanciaRegua);
        m.Inteiro<R>(S("hidraulicoMDistanciaRegua"), &R::hidraulicoMDistanciaRegua);
        m.Inteiro<R>(S("hidraulicoADistanciaRegua"), &R::hidraulicoADistanciaRegua);
        m.Inteiro<R>(S("hidraulicoBLocalizacaoCodigo"), &R::hidraulicoBLocalizacaoCodigo);
        m.Inteiro<R>(S("hidraulicoMLocalizacaoCodigo"), &R::hidraulicoMLocalizacaoCodigo);
        m.Inteiro<R>(S("hidraulicoALocalizacaoCodigo"), &R::hidraulicoALocalizacaoCodigo);
        m.Textual<R>(S("hidraulicoBDescricao"), &R::hidraulicoBDescricao);
        m.Textual<R>(S("hidraulicoMDescricao"), &R::hidraulicoMDescricao);
        m.Textual<R>(S("hidraulicoADescricao"), &R::hidraulicoADescricao);
        m.InteiroEmTexto<R>(S("secaocontrolestatus"), &R::secaocontrolestatus);
        m.InteiroEmTexto<R>(S("secaomedicaostatus"), &R::secaomedicaostatus);
        return m;
    }();
    return mapa;
}

void TDFichaDescritiva::LerRegistro(TDConsulta &consulta, TBRegistro &registro)
{
    // The same single value is bound in all five statements: as the row's own identifier in the
    // first, and as the link to the sheet in the four that follow.
    const QVariantList id{registro.RegistroID};
    consulta.Abrir(S("SELECT * FROM fichadescritiva WHERE (RegistroID = ?)"), id);
    // Thrown before LerLinha runs, so a missing sheet leaves the record's fields as they were.
    if (consulta.FimDeDados())
        throw EDRegistroNaoEncontrado();
    LerLinha(S("fichadescritiva"), consulta, registro);
    for (const QString &t : SubTabelas()) {
        // A table name can't be bound as a parameter, so it is joined to the text; it comes from
        // the fixed list in SubTabelas. The order by RegistroID matters because a row's position
        // becomes its number in the record: without it, the same row could be number 1 in one
        // reading and number 2 in the next.
        consulta.Abrir(S("SELECT * FROM ") + t + S(" WHERE (fichadescritivacodigo = ?) ORDER BY RegistroID"), id);
        // A sub-table without rows is skipped, and nothing in the record changes for it. The query
        // object is reused, so each result has to be consumed before the next Abrir.
        if (!consulta.FimDeDados())
            LerLinha(t, consulta, registro);
    }
}

// Takes one row for the main table, but for a sub-table it goes through the whole result, so it
// must be called once per result and not once per row. A table name that matches no branch is
// ignored without an error.
void TDFichaDescritiva::LerLinha(const QString &tabela, TDConsulta &q, TBRegistro &registro)
{
    auto &r = static_cast<TBFichaDescritiva &>(registro);
    // Brings the name to the form used in the comparisons below, so " FichaMonitoramento " finds
    // its branch too.
    const QString t = tabela.trimmed().toLower();
    if (t == QLatin1String("fichadescritiva")) {
        // The call is qualified to reach the base version, which works from the map; without the
        // qualifier it would call this same method again without end.
        TDRegistroMapeado::LerLinha(tabela, q, registro);
        // The map above has no entry of its own for DataIns, so it is read here. The return keeps
        // the main row away from the sub-row code.
        r.dataIns = q.LerData(S("DataIns"));
        return;
    }
    // Number of the current sub-row, raised before the first use, so the first row read is number
    // 1. The loops in GravarRegistro and GravarFilhos count in the same way, from 1 up to and
    // including the count.
    int k = 0;
    if (t == QLatin1String("fichamonitoramento")) {
        for (q.Primeiro(); !q.FimDeDados(); q.Proximo()) {
            ++k;
            // The record holds this identifier as an integer, while those of the other sub-tables
            // stay real. GravarFilhos turns it back into a real to compare it with the link kept
            // in each equipment row.
            r.SetMonitoramentoRegistroID(k, RealEmInteiro(q.LerFloat(S("RegistroID"))));
            r.SetMonitoramentoResponsavelCodigo(k, q.LerInteiro(S("responsavelcodigo")));
            r.SetMonitoramentoDataAtivacao(k, q.LerData(S("dataativacao")));
            r.SetMonitoramentoDataDesativacao(k, q.LerData(S("datadesativacao")));
            r.SetMonitoramentoTipoMonitoramentoCodigo(k, q.LerInteiro(S("tipomonitoramentocodigo")));
            r.SetMonitoramentoMetodoObtencaoCodigo(k, q.LerInteiro(S("metodoobtencaocodigo")));
            r.SetMonitoramentoFormaTransmissaoCodigo(k, q.LerInteiro(S("formatransmissaocodigo")));
            r.SetMonitoramentoLatitude(k, q.LerCoordenada(S("Latitude")));
            r.SetMonitoramentoLongitude(k, q.LerCoordenada(S("Longitude")));
            // Read as a real and rounded, because the record keeps whole altitudes: 452.6 becomes
            // 453. Saving the sheet as new writes the rounded value.
            r.SetMonitoramentoAltitude(k, RealEmInteiro(q.LerFloat(S("Altitude"))));
            r.SetMonitoramentoMetodoPlanimetricoCodigo(k, q.LerInteiro(S("MetodoPlanimetricoCodigo")));
            r.SetMonitoramentoMetodoAltimetricoCodigo(k, q.LerInteiro(S("MetodoAltimetricoCodigo")));
        }
    } else if (t == QLatin1String("fichaequipamento")) {
        for (q.Primeiro(); !q.FimDeDados(); q.Proximo()) {
            ++k;
            r.SetEquipamentoRegistroID(k, q.LerFloat(S("RegistroID")));
            r.SetEquipamentoRemovido(k, q.LerInteiro(S("Removido")));
            r.SetEquipamentoFichaDescritivaCodigo(k, q.LerFloat(S("fichadescritivacodigo")));
            // Names the monitoring row this equipment belongs to. It has to be kept as stored,
            // since GravarFilhos uses it to find the right parent when both rows receive new
            // identifiers.
            r.SetEquipamentoFichaMonitoramentoCodigo(k, q.LerFloat(S("FichaMonitoramentoCodigo")));
            r.SetEquipamentoTipoEquipamentoCodigo(k, q.LerInteiro(S("tipoequipamentocodigo")));
            r.SetEquipamentoTipoMarcaCodigo(k, q.LerInteiro(S("TipoMarcaCodigo")));
            r.SetEquipamentoTipoModeloCodigo(k, q.LerInteiro(S("TipoModeloCodigo")));
            r.SetEquipamentoNSerie(k, q.LerFloat(S("nserie")));
            r.SetEquipamentoNPatrimonio(k, q.LerFloat(S("npatrimonio")));
            r.SetEquipamentoDataAtivacao(k, q.LerData(S("dataativacao")));
            r.SetEquipamentoDataDesativacao(k, q.LerData(S("datadesativacao")));
        }
    } else if (t == QLatin1String("fichareferencianivel")) {
        for (q.Primeiro(); !q.FimDeDados(); q.Proximo()) {
            ++k;
            r.SetReferenciaNivelRegistroID(k, q.LerFloat(S("RegistroID")));
            r.SetReferenciaNivelRemovido(k, q.LerInteiro(S("Removido")));
            r.SetReferenciaNivelFichaDescritivaCodigo(k, q.LerFloat(S("fichadescritivacodigo")));
            r.SetReferenciaNivelRN(k, q.LerInteiro(S("rn")));
            r.SetReferenciaNivelCota(k, RealEmInteiro(q.LerFloat(S("cota"))));
            // The column is text but the record wants an integer, so blank text must become the
            // null. The writing side makes the opposite change with TextoInteiro.
            r.SetReferenciaNivelEstabilidade(k, LerInteiroTexto(q, S("estabilidade")));
            r.SetReferenciaNivelAltitude(k, RealEmInteiro(q.LerFloat(S("altitude"))));
            r.SetReferenciaNivelMetodoAltimetricoCodigo(k, q.LerInteiro(S("MetodoAltimetricoCodigo")));
            r.SetReferenciaNivelDescricao(k, q.LerTexto(S("descricao")));
            r.SetReferenciaNivelObservacao(k, q.LerTexto(S("observacao")));
            r.SetReferenciaNivelDataIns(k, q.LerData(S("DataIns")));
            r.SetReferenciaNivelDataAlt(k, q.LerData(S("DataAlt")));
        }
    } else if (t == QLatin1String("fichasecaomedicao")) {
        // The position of a name decides which setter receives its value: index 0 is the distance
        // passed first, 8 is Fundo and 9 to 14 are the six margin codes. Inserting or moving a
        // name means renumbering the v[...] calls below; otherwise values land in the wrong fields
        // and nothing reports it.
        static const char *colunas[15] = {"distanciasecaoregua", "localizacaoCodigo", "tipotravessiapredominanteCodigo",
                                          "distanciaPIPF", "naturezaleitoCodigo", "processomedicaoCodigo",
                                          "regimeCodigo", "ConformacaoCodigo", "Fundo", "MargemDNaturezaCodigo",
                                          "MargemDVegetacaoCodigo", "MargemDInclinacaoCodigo",
                                          "MargemENaturezaCodigo", "MargemEVegetacaoCodigo",
                                          "MargemEInclinacaoCodigo"};
        for (q.Primeiro(); !q.FimDeDados(); q.Proximo()) {
            ++k;
            r.SetSecaoMedicaoRegistroID(k, q.LerFloat(S("RegistroID")));
            r.SetSecaoMedicaoRemovido(k, q.LerInteiro(S("Removido")));
            r.SetSecaoMedicaoFichaDescritivaCodigo(k, q.LerFloat(S("fichadescritivacodigo")));
            int v[15];
            // All fifteen values take the same path, read as real and then rounded to integer,
            // with a null column giving the integer null. The bound 15 appears in the name list,
            // in the array and in this loop, and the three must change together.
            for (int i = 0; i < 15; ++i)
                v[i] = RealEmInteiro(q.LerFloat(QLatin1String(colunas[i])));
            r.SetSecaoMedicaoDistanciaSecaoRegua(k, v[0]);
            r.SetSecaoMedicaoLocalizacaoCodigo(k, v[1]);
            r.SetSecaoMedicaoTipoTravessiaPredominanteCodigo(k, v[2]);
            r.SetSecaoMedicaoDistanciaPIPF(k, v[3]);
            r.SetSecaoMedicaoNaturezaLeitoCodigo(k, v[4]);
            r.SetSecaoMedicaoProcessoMedicaoCodigo(k, v[5]);
            r.SetSecaoMedicaoRegimeCodigo(k, v[6]);
            r.SetSecaoMedicaoConformacaoCodigo(k, v[7]);
            r.SetSecaoMedicaoFundo(k, v[8]);
            r.SetSecaoMedicaoMargemDNaturezaCodigo(k, v[9]);
            r.SetSecaoMedicaoMargemDVegetacaoCodigo(k, v[10]);
            r.SetSecaoMedicaoMargemDInclinacaoCodigo(k, v[11]);
            r.SetSecaoMedicaoMargemENaturezaCodigo(k, v[12]);
            r.SetSecaoMedicaoMargemEVegetacaoCodigo(k, v[13]);
            r.SetSecaoMedicaoMargemEInclinacaoCodigo(k, v[14]);
            // Text and dates stay outside the array because it holds integers only.
            r.SetSecaoMedicaoObservacao(k, q.LerTexto(S("Observacao")));
            r.SetSecaoMedicaoDataIns(k, q.LerData(S("DataIns")));
            r.SetSecaoMedicaoDataAlt(k, q.LerData(S("DataAlt")));
        }
    }
}

void TDFichaDescritiva::GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo)
{
    // Sub-rows are written only for a new sheet, so their texts matter only then. They are checked
    // before the base method is called, so that a refused text stops the save before the main row
    // is written instead of halfway through the sub-rows.
    if (novo) {
        const auto &r = static_cast<const TBFichaDescritiva &>(registro);
        for (int i = 1; i <= r.GetNumReferenciasNivel(); ++i) {
            // The integer is checked in its text form, since TextoInteiro also produces what
            // GravarFilhos puts into this column.
            RecusarTextoDaColuna(S("fichareferencianivel"), S("estabilidade"),
                                 TextoInteiro(Ler(r, &TBFichaDescritiva::GetReferenciaNivelEstabilidade, i)));
            RecusarTextoDaColuna(S("fichareferencianivel"), S("descricao"),
                                 Ler(r, &TBFichaDescritiva::GetReferenciaNivelDescricao, i));
            RecusarTextoDaColuna(S("fichareferencianivel"), S("observacao"),
                                 Ler(r, &TBFichaDescritiva::GetReferenciaNivelObservacao, i));
        }
        // Observacao is the one text column of a measuring section, so a single check per row is
        // enough.
        for (int i = 1; i <= r.GetNumSecoesMedicao(); ++i)
            RecusarTextoDaColuna(S("fichasecaomedicao"), S("observacao"),
                                 Ler(r, &TBFichaDescritiva::GetSecaoMedicaoObservacao, i));
    }
    // The main row is left to the base class, which writes from the map.
    TDRegistroMapeado::GravarRegistro(consulta, registro, novo);
}

void TDFichaDescritiva::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool novo)
{
    // A stored sheet's sub-rows are kept by the sheet window, one at a time.
    if (!novo)
        return;
    auto &r = static_cast<TBFichaDescritiva &>(registro);
    // Clears whatever is already stored under this sheet's identifier, so the inserts below can't
    // add a second set of rows beside an old one. It runs before the first insert; placed later,
    // it would delete the rows just written.
    for (const QString &t : SubTabelas())
        consulta.Executar(S("DELETE FROM ") + t + S(" WHERE fichadescritivacodigo = ?"), {r.RegistroID});

    // An insert that affects no row is treated as a failure. Without this test, a sheet could lose
    // a sub-row and the save would still appear to succeed.
    auto inserir = [&](TDInsercaoSQL &insercao) {
        if (consulta.Executar(insercao.Parametros()) == 0)
            throw EDRegistroNaoEncontrado();
    };
    // Uses a query object of its own, apart from the one that runs the inserts. Each call asks for
    // a new identifier, so it must be called exactly once for each row.
    auto novoID = [&]() {
        TDConsulta contador(m_banco);
        return CriarIdentificador(contador, S("RegistroID"));
    };

    // Monitoring rows, each followed by its equipment under its new identifier.
    // An equipment row is written once, under the first monitoring row it names;
    // one that names no monitoring row of the sheet is not written.
    QList<bool> escrito(r.GetNumEquipamentos(), false);
    // Two counts run side by side here: the record's rows start at 1 and the list escrito at 0,
    // hence the j - 1 below. With three equipment rows, j goes from 1 to 3 and the list is used at
    // 0 to 2.
    for (int i = 1; i <= r.GetNumMonitoramentos(); ++i) {
        // Kept in a variable because it is needed twice: for this row and, further down, as the
        // link in each of its equipment rows.
        const double monID = novoID();
        TDInsercaoSQL m(m_banco);
        m.DefinirTabela(S("fichamonitoramento"));
        m.AdicionarFloat(S("RegistroID"), monID);
        // The mark is the sheet's own and not one held by the sub-row, so all the rows inserted
        // here share the state of their sheet. The other three inserts do the same.
        m.AdicionarInteiro(S("Removido"), r.Removido);
        m.AdicionarFloat(S("fichadescritivacodigo"), r.RegistroID);
        m.AdicionarInteiro(S("responsavelcodigo"), Ler(r, &TBFichaDescritiva::GetMonitoramentoResponsavelCodigo, i));
        m.AdicionarData(S("dataativacao"), Ler(r, &TBFichaDescritiva::GetMonitoramentoDataAtivacao, i));
        m.AdicionarData(S("datadesativacao"), Ler(r, &TBFichaDescritiva::GetMonitoramentoDataDesativacao, i));
        m.AdicionarInteiro(S("tipomonitoramentocodigo"), Ler(r, &TBFichaDescritiva::GetMonitoramentoTipoMonitoramentoCodigo, i));
        m.AdicionarInteiro(S("metodoobtencaocodigo"), Ler(r, &TBFichaDescritiva::GetMonitoramentoMetodoObtencaoCodigo, i));
        m.AdicionarInteiro(S("formatransmissaocodigo"), Ler(r, &TBFichaDescritiva::GetMonitoramentoFormaTransmissaoCodigo, i));
        m.AdicionarCoordenada(S("Latitude"), Ler(r, &TBFichaDescritiva::GetMonitoramentoLatitude, i));
        m.AdicionarCoordenada(S("Longitude"), Ler(r, &TBFichaDescritiva::GetMonitoramentoLongitude, i));
        // The record's whole altitude goes back to real for this column. InteiroEmReal keeps a
        // null as a null, where a plain conversion would store the marker as an altitude.
        m.AdicionarFloat(S("Altitude"), InteiroEmReal(Ler(r, &TBFichaDescritiva::GetMonitoramentoAltitude, i)));
        m.AdicionarInteiro(S("MetodoPlanimetricoCodigo"), Ler(r, &TBFichaDescritiva::GetMonitoramentoMetodoPlanimetricoCodigo, i));
        m.AdicionarInteiro(S("MetodoAltimetricoCodigo"), Ler(r, &TBFichaDescritiva::GetMonitoramentoMetodoAltimetricoCodigo, i));
        // The monitoring row is inserted before its equipment, so the row that
        // FichaMonitoramentoCodigo refers to already exists when the equipment arrives.
        inserir(m);

        // The identifier the row had in the record, which its equipment still refers to. If the
        // row came with 7 and gets 41 now, the equipment rows holding 7 are selected and stored
        // with 41. The record itself keeps the old numbers; the new ones go only into the
        // statements.
        const double antigo = InteiroEmReal(Ler(r, &TBFichaDescritiva::GetMonitoramentoRegistroID, i));
        for (int j = 1; j <= r.GetNumEquipamentos(); ++j) {
            // Skips equipment that is already stored or that belongs to another monitoring row. If
            // two monitoring rows carry the same old identifier, the first takes all the matching
            // equipment and the second finds none left.
            if (escrito.at(j - 1) || Ler(r, &TBFichaDescritiva::GetEquipamentoFichaMonitoramentoCodigo, j) != antigo)
                continue;
            escrito[j - 1] = true;
            TDInsercaoSQL e(m_banco);
            e.DefinirTabela(S("fichaequipamento"));
            e.AdicionarFloat(S("RegistroID"), novoID());
            e.AdicionarInteiro(S("Removido"), r.Removido);
            e.AdicionarFloat(S("fichadescritivacodigo"), r.RegistroID);
            // Must be the new identifier. The old one may belong to a row of another sheet, or to
            // none at all.
            e.AdicionarFloat(S("FichaMonitoramentoCodigo"), monID);
            e.AdicionarInteiro(S("tipoequipamentocodigo"), Ler(r, &TBFichaDescritiva::GetEquipamentoTipoEquipamentoCodigo, j));
            e.AdicionarInteiro(S("TipoMarcaCodigo"), Ler(r, &TBFichaDescritiva::GetEquipamentoTipoMarcaCodigo, j));
            e.AdicionarInteiro(S("TipoModeloCodigo"), Ler(r, &TBFichaDescritiva::GetEquipamentoTipoModeloCodigo, j));
            e.AdicionarFloat(S("nserie"), Ler(r, &TBFichaDescritiva::GetEquipamentoNSerie, j));
            e.AdicionarFloat(S("npatrimonio"), Ler(r, &TBFichaDescritiva::GetEquipamentoNPatrimonio, j));
            e.AdicionarData(S("dataativacao"), Ler(r, &TBFichaDescritiva::GetEquipamentoDataAtivacao, j));
            e.AdicionarData(S("datadesativacao"), Ler(r, &TBFichaDescritiva::GetEquipamentoDataDesativacao, j));
            inserir(e);
        }
    }

    // Level references depend only on the sheet, not on the monitoring rows, so they need no
    // matching of identifiers and keep the record's order.
    for (int i = 1; i <= r.GetNumReferenciasNivel(); ++i) {
        TDInsercaoSQL n(m_banco);
        n.DefinirTabela(S("fichareferencianivel"));
        n.AdicionarFloat(S("RegistroID"), novoID());
        n.AdicionarInteiro(S("Removido"), r.Removido);
        n.AdicionarFloat(S("fichadescritivacodigo"), r.RegistroID);
        n.AdicionarInteiro(S("rn"), Ler(r, &TBFichaDescritiva::GetReferenciaNivelRN, i));
        // Cota and altitude are written as the integers the record holds, whereas the altitude of
        // a monitoring row is written as a real.
        n.AdicionarInteiro(S("cota"), Ler(r, &TBFichaDescritiva::GetReferenciaNivelCota, i));
        n.AdicionarTexto(S("estabilidade"), TextoInteiro(Ler(r, &TBFichaDescritiva::GetReferenciaNivelEstabilidade, i)));
        n.AdicionarInteiro(S("altitude"), Ler(r, &TBFichaDescritiva::GetReferenciaNivelAltitude, i));
        n.AdicionarInteiro(S("MetodoAltimetricoCodigo"), Ler(r, &TBFichaDescritiva::GetReferenciaNivelMetodoAltimetricoCodigo, i));
        n.AdicionarTexto(S("descricao"), Ler(r, &TBFichaDescritiva::GetReferenciaNivelDescricao, i));
        n.AdicionarTexto(S("observacao"), Ler(r, &TBFichaDescritiva::GetReferenciaNivelObservacao, i));
        // Both dates are carried over from the record and not set to the time of saving, so a row
        // copied into a new sheet keeps the dates it was read with. The measuring sections below
        // do the same.
        n.AdicionarData(S("DataIns"), Ler(r, &TBFichaDescritiva::GetReferenciaNivelDataIns, i));
        n.AdicionarData(S("DataAlt"), Ler(r, &TBFichaDescritiva::GetReferenciaNivelDataAlt, i));
        inserir(n);
    }

    // As with the level references, the sheet's identifier is the only link, and each section gets
    // a new identifier of its own.
    for (int i = 1; i <= r.GetNumSecoesMedicao(); ++i) {
        TDInsercaoSQL s(m_banco);
        s.DefinirTabela(S("fichasecaomedicao"));
        s.AdicionarFloat(S("RegistroID"), novoID());
        s.AdicionarInteiro(S("Removido"), r.Removido);
        s.AdicionarFloat(S("fichadescritivacodigo"), r.RegistroID);
        // The columns are named one by one here, while LerLinha takes them from its array, so a
        // renamed column has to be changed in both places. Values missing from the record go in as
        // nulls through Ler.
        s.AdicionarInteiro(S("distanciasecaoregua"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoDistanciaSecaoRegua, i));
        s.AdicionarInteiro(S("localizacaoCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoLocalizacaoCodigo, i));
        s.AdicionarInteiro(S("tipotravessiapredominanteCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoTipoTravessiaPredominanteCodigo, i));
        s.AdicionarInteiro(S("distanciaPIPF"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoDistanciaPIPF, i));
        s.AdicionarInteiro(S("naturezaleitoCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoNaturezaLeitoCodigo, i));
        s.AdicionarInteiro(S("processomedicaoCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoProcessoMedicaoCodigo, i));
        s.AdicionarInteiro(S("regimeCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoRegimeCodigo, i));
        s.AdicionarInteiro(S("ConformacaoCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoConformacaoCodigo, i));
        s.AdicionarInteiro(S("Fundo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoFundo, i));
        s.AdicionarInteiro(S("MargemDNaturezaCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoMargemDNaturezaCodigo, i));
        s.AdicionarInteiro(S("MargemDVegetacaoCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoMargemDVegetacaoCodigo, i));
        s.AdicionarInteiro(S("MargemDInclinacaoCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoMargemDInclinacaoCodigo, i));
        s.AdicionarInteiro(S("MargemENaturezaCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoMargemENaturezaCodigo, i));
        s.AdicionarInteiro(S("MargemEVegetacaoCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoMargemEVegetacaoCodigo, i));
        s.AdicionarInteiro(S("MargemEInclinacaoCodigo"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoMargemEInclinacaoCodigo, i));
        s.AdicionarTexto(S("Observacao"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoObservacao, i));
        s.AdicionarData(S("DataIns"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoDataIns, i));
        s.AdicionarData(S("DataAlt"), Ler(r, &TBFichaDescritiva::GetSecaoMedicaoDataAlt, i));
        // A failure here leaves the method by exception with the earlier inserts already executed.
        // Nothing in this method undoes them, so that is up to the caller.
        inserir(s);
    }
}

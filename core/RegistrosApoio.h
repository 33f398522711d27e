/*
 * Holds records whose number fields nearly all start at the null of their kind, so an unset value
 * can be told from a real 0. Each class reports its own record kind, and the virtual caption and
 * blank-filling calls let code work through TBRegistro. The station sheet stores its sub-rows as
 * parallel private columns, one for each field, reached through accessors that the macros
 * generate. The same four groups of rows also have classes of their own, one object to a row. The
 * macros are undefined at the end, so they don't leak into files that include this header.
 */
#pragma once
// Reference tables of station equipment and monitoring, observers, and the
// descriptive sheet of a station with its sub-rows.

#include "core/Registro.h"

// ---- Reference tables ----------------------------------------------------------------

class TBMetodoObtencao : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregMetodoObtencao; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    // While this is NULO_INT the code part of the caption comes out empty, leaving the name to
    // identify the record.
    int Codigo = NULO_INT;
    QString Nome;
};

// An equipment model, which adds the brand it belongs to. The brand code takes part in
// blank-filling but does not appear in the caption, so models of two brands with the same code and
// name read alike.
class TBModeloEquipamento : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregModeloEquipamento; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    // Stays NULO_INT until it is set or filled from another model record.
    int MarcaCodigo = NULO_INT;
    int Codigo = NULO_INT;
    QString Nome;
};

// A monitoring type. It is the one reference table here with an abbreviation, which is both shown
// in the caption and filled from another record.
class TBTipoMonitoramento : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregTipoMonitoramento; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    int Codigo = NULO_INT;
    QString Nome;
    QString Sigla;
};

// A transmission method, with the plain code and name behaviour of TBMetodoObtencao. It is a
// separate class so that the cast in PreencherBrancos rejects records of the other tables.
class TBTipoFormaTransmissao : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregTipoFormaTransmissao; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    int Codigo = NULO_INT;
    QString Nome;
};

// An equipment brand. TBModeloEquipamento refers to a brand by code, not by pointer, so neither
// object owns or keeps alive the other.
class TBTipoMarca : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregTipoMarca; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    int Codigo = NULO_INT;
    QString Nome;
};

// An equipment type, identified by an integer code. TBfichaEquipamento holds its type code as a
// double, so moving a code between the two must also convert the null, NULO_REAL against NULO_INT.
class TBTipoEquipamento : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregTipoEquipamento; }
    QString Descricao() const override;
    bool PreencherBrancos(const TBRegistro &outro) override;
    int Codigo = NULO_INT;
    QString Nome;
};

// ---- Observer ---------------------------------------------------------------------------

class TBObservador : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregObservador; }
    // The taxpayer number in the general real form (a null one shows as
    // -2147483648), then the name.
    QString Descricao() const override;
    // Nome and CodigoCPF only.
    bool PreencherBrancos(const TBRegistro &outro) override;

    // The largest 11-digit number, 99999999999, is far above the 32-bit limit of 2147483647, while
    // a double holds whole numbers exactly up to 9007199254740992.
    double CodigoCPF = NULO_REAL;  // 11 digits: kept as a real, never a 32-bit integer
    QString Nome;
    // Dates are doubles with their own null, NULO_DATA, so a test for a missing date must use that
    // constant and not NULO_REAL.
    double dtnascimento = NULO_DATA;
    QString apelido;
    QString leiturista;
    // Starts at 0 and not at NULO_INT, so a new observer already has a definite value here.
    int leituristaObservador = 0;
    // Both ends of the reading period start at the date null, so either can be missing without the
    // other.
    double InicioLeitura = NULO_DATA;
    double FimLeitura = NULO_DATA;
    QString cep;
    QString endereco;
    QString bairro;
    int EstadoCodigo = NULO_INT;
    int MunicipioCodigo = NULO_INT;
    double distanciaestacao = NULO_REAL;  // a real value: 2.5 stays 2.5
    QString telcelular;
    QString telresidencial;
    QString telcomercial;
    // Coordinates have a null of their own, NULO_COORDENADA, while Altitude just below uses
    // NULO_REAL; the constants are not to be swapped.
    double Latitude = NULO_COORDENADA;
    double Longitude = NULO_COORDENADA;
    double Altitude = NULO_REAL;
    int instrucaoCodigo = NULO_INT;
    int MetodoPlanimetricoCodigo = NULO_INT;
    int MetodoAltimetricoCodigo = NULO_INT;
    QString Observacao;
};

// ---- Descriptive sheet ----------------------------------------------------------------------

// Sub-row column accessors of the sheet, row from 1: the setters lengthen the
// column to the row (new elements 0 or empty), the getters raise ERangeError
// outside it.
#define TB_FICHA_COLUNA(Tipo, TipoArg, Grupo, Nome, vetor)                                        \
    Tipo Get##Grupo##Nome(int i) const { return LerVetor(vetor, i); }                             \
    void Set##Grupo##Nome(int i, TipoArg v) { GravarVetor(vetor, i, v, true); }
// The last argument is pasted as text, so it may be any expression that names a column, including
// an array element such as m_smInteiros[0].
#define TB_FICHA_REAL(Grupo, Nome, vetor) TB_FICHA_COLUNA(double, double, Grupo, Nome, vetor)
// The setter takes an int, so a real argument loses its fraction on the way in: 12.7 is stored as
// 12.
#define TB_FICHA_INT(Grupo, Nome, vetor) TB_FICHA_COLUNA(int, int, Grupo, Nome, vetor)
// Text goes in by const reference but comes back by value, so changing the returned string does
// not change the row.
#define TB_FICHA_TEXTO(Grupo, Nome, vetor) TB_FICHA_COLUNA(QString, const QString &, Grupo, Nome, vetor)

// The sheet of one station: single fields plus four groups of sub-rows. A row is not an object but
// the same position across the columns of its group, and each column grows on its own when it is
// set. The group's count follows one key column, so a new row must have that column set: on an
// empty sheet SetMonitoramentoLatitude(3, v) makes the latitude column 3 long while
// GetNumMonitoramentos() stays 0. Setting only the key column has the opposite effect, and reading
// the other columns at that row raises ERangeError.
class TBFichaDescritiva : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregFichaDescritiva; }
    // The station code as a plain integer, then the station name.
    QString Descricao() const override;
    // localizacao and estacaonome only; the sub-rows are never filled.
    bool PreencherBrancos(const TBRegistro &outro) override;

    // Monitoring rows (count: length of TipoMonitoramentoCodigo).
    TB_FICHA_INT(Monitoramento, RegistroID, m_monRegistroID)
    TB_FICHA_INT(Monitoramento, TipoMonitoramentoCodigo, m_monTipoMonitoramentoCodigo)
    TB_FICHA_INT(Monitoramento, ResponsavelCodigo, m_monResponsavelCodigo)
    TB_FICHA_REAL(Monitoramento, DataAtivacao, m_monDataAtivacao)
    TB_FICHA_REAL(Monitoramento, DataDesativacao, m_monDataDesativacao)
    TB_FICHA_INT(Monitoramento, MetodoObtencaoCodigo, m_monMetodoObtencaoCodigo)
    TB_FICHA_INT(Monitoramento, FormaTransmissaoCodigo, m_monFormaTransmissaoCodigo)
    TB_FICHA_REAL(Monitoramento, Latitude, m_monLatitude)
    TB_FICHA_REAL(Monitoramento, Longitude, m_monLongitude)
    TB_FICHA_INT(Monitoramento, Altitude, m_monAltitude)
    TB_FICHA_INT(Monitoramento, MetodoPlanimetricoCodigo, m_monMetodoPlanimetricoCodigo)
    TB_FICHA_INT(Monitoramento, MetodoAltimetricoCodigo, m_monMetodoAltimetricoCodigo)
    int GetNumMonitoramentos() const { return int(m_monTipoMonitoramentoCodigo.size()); }

    // Equipment rows (count: length of TipoEquipamentoCodigo).
    TB_FICHA_REAL(Equipamento, RegistroID, m_eqRegistroID)
    TB_FICHA_INT(Equipamento, Removido, m_eqRemovido)
    TB_FICHA_REAL(Equipamento, FichaDescritivaCodigo, m_eqFichaDescritivaCodigo)
    TB_FICHA_REAL(Equipamento, FichaMonitoramentoCodigo, m_eqFichaMonitoramentoCodigo)
    TB_FICHA_INT(Equipamento, TipoEquipamentoCodigo, m_eqTipoEquipamentoCodigo)
    TB_FICHA_INT(Equipamento, TipoMarcaCodigo, m_eqTipoMarcaCodigo)
    TB_FICHA_INT(Equipamento, TipoModeloCodigo, m_eqTipoModeloCodigo)
    TB_FICHA_REAL(Equipamento, NSerie, m_eqNSerie)
    TB_FICHA_REAL(Equipamento, NPatrimonio, m_eqNPatrimonio)
    TB_FICHA_REAL(Equipamento, DataAtivacao, m_eqDataAtivacao)
    TB_FICHA_REAL(Equipamento, DataDesativacao, m_eqDataDesativacao)
    int GetNumEquipamentos() const { return int(m_eqTipoEquipamentoCodigo.size()); }

    // Level-reference rows (count: length of FichaDescritivaCodigo).
    TB_FICHA_REAL(ReferenciaNivel, RegistroID, m_rnRegistroID)
    TB_FICHA_INT(ReferenciaNivel, Removido, m_rnRemovido)
    TB_FICHA_REAL(ReferenciaNivel, FichaDescritivaCodigo, m_rnFichaDescritivaCodigo)
    TB_FICHA_INT(ReferenciaNivel, RN, m_rnRN)
    TB_FICHA_INT(ReferenciaNivel, Cota, m_rnCota)
    TB_FICHA_INT(ReferenciaNivel, Estabilidade, m_rnEstabilidade)
    TB_FICHA_INT(ReferenciaNivel, Altitude, m_rnAltitude)
    TB_FICHA_INT(ReferenciaNivel, MetodoAltimetricoCodigo, m_rnMetodoAltimetricoCodigo)
    TB_FICHA_TEXTO(ReferenciaNivel, Descricao, m_rnDescricao)
    TB_FICHA_TEXTO(ReferenciaNivel, Observacao, m_rnObservacao)
    TB_FICHA_REAL(ReferenciaNivel, DataIns, m_rnDataIns)
    TB_FICHA_REAL(ReferenciaNivel, DataAlt, m_rnDataAlt)
    int GetNumReferenciasNivel() const { return int(m_rnFichaDescritivaCodigo.size()); }

    // Measuring-section rows (count: length of FichaDescritivaCodigo).
    TB_FICHA_REAL(SecaoMedicao, RegistroID, m_smRegistroID)
    TB_FICHA_INT(SecaoMedicao, Removido, m_smRemovido)
    TB_FICHA_REAL(SecaoMedicao, FichaDescritivaCodigo, m_smFichaDescritivaCodigo)
    TB_FICHA_INT(SecaoMedicao, DistanciaSecaoRegua, m_smInteiros[0])
    TB_FICHA_INT(SecaoMedicao, LocalizacaoCodigo, m_smInteiros[1])
    TB_FICHA_INT(SecaoMedicao, TipoTravessiaPredominanteCodigo, m_smInteiros[2])
    TB_FICHA_INT(SecaoMedicao, DistanciaPIPF, m_smInteiros[3])
    TB_FICHA_INT(SecaoMedicao, NaturezaLeitoCodigo, m_smInteiros[4])
    TB_FICHA_INT(SecaoMedicao, ProcessoMedicaoCodigo, m_smInteiros[5])
    TB_FICHA_INT(SecaoMedicao, RegimeCodigo, m_smInteiros[6])
    TB_FICHA_INT(SecaoMedicao, ConformacaoCodigo, m_smInteiros[7])
    TB_FICHA_INT(SecaoMedicao, Fundo, m_smInteiros[8])
    TB_FICHA_INT(SecaoMedicao, MargemDNaturezaCodigo, m_smInteiros[9])
    TB_FICHA_INT(SecaoMedicao, MargemDVegetacaoCodigo, m_smInteiros[10])
    TB_FICHA_INT(SecaoMedicao, MargemDInclinacaoCodigo, m_smInteiros[11])
    TB_FICHA_INT(SecaoMedicao, MargemENaturezaCodigo, m_smInteiros[12])
    TB_FICHA_INT(SecaoMedicao, MargemEVegetacaoCodigo, m_smInteiros[13])
    TB_FICHA_INT(SecaoMedicao, MargemEInclinacaoCodigo, m_smInteiros[14])
    TB_FICHA_TEXTO(SecaoMedicao, Observacao, m_smObservacao)
    TB_FICHA_REAL(SecaoMedicao, DataIns, m_smDataIns)
    TB_FICHA_REAL(SecaoMedicao, DataAlt, m_smDataAlt)
    int GetNumSecoesMedicao() const { return int(m_smFichaDescritivaCodigo.size()); }

    // 1. dates and reals
    double dataficha = NULO_DATA;
    // A real null, although the neighbouring date and coordinates use other null constants.
    double estacaoareadrenagem = NULO_REAL;
    double Latitude = NULO_COORDENADA;
    double Longitude = NULO_COORDENADA;
    double Altitude = NULO_REAL;
    // 2. integers
    int estacaocodigo = NULO_INT;
    // The basin, state, town and entity references are codes rather than pointers, so the sheet
    // does not own the records they point to.
    int BaciaCodigo = NULO_INT;
    int SubBaciaCodigo = NULO_INT;
    int EstadoCodigo = NULO_INT;
    int MunicipioCodigo = NULO_INT;
    int ResponsavelCodigo = NULO_INT;
    int OperadoraCodigo = NULO_INT;
    // The integers down to hidraulicoADistanciaRegua start at NULO_INT, so a measured 0 stays
    // distinct from a value that was not given.
    int nlance = NULO_INT;
    int amplitute = NULO_INT;
    int transbordamentomargemdireita = NULO_INT;
    int transbordamentomargemesquerda = NULO_INT;
    int hidraulicoBDistanciaRegua = NULO_INT;
    int hidraulicoMDistanciaRegua = NULO_INT;
    int hidraulicoADistanciaRegua = NULO_INT;
    // 3. texts
    QString localizacao;
    // Unlike localizacao above, this text and the ones after it down to hidraulicoADescricao are
    // not touched by PreencherBrancos.
    QString acessabilidade;
    QString infraestrutura;
    QString potomografia;
    QString descricaolance;
    QString hidraulicoBDescricao;
    QString hidraulicoMDescricao;
    QString hidraulicoADescricao;
    // 4. integers
    int novaestacao = NULO_INT;
    // These integers are codes and states, and they too start at NULO_INT: code that tests a state
    // must handle the null besides its regular values.
    int roteiro = NULO_INT;
    int TipoEstacao = NULO_INT;
    int Cursodaguacodigo = NULO_INT;
    int MetodoAltimetricoCodigo = NULO_INT;
    int MetodoPlanimetricoCodigo = NULO_INT;
    int secaoregua = NULO_INT;
    int margem = NULO_INT;
    int referencianivel = NULO_INT;
    int secaomedicaostatus = NULO_INT;
    int secaocontrolestatus = NULO_INT;
    int hidraulicoBControleCodigo = NULO_INT;
    int hidraulicoBLocalizacaoCodigo = NULO_INT;
    int hidraulicoMControleCodigo = NULO_INT;
    int hidraulicoMLocalizacaoCodigo = NULO_INT;
    int hidraulicoAControleCodigo = NULO_INT;
    int hidraulicoALocalizacaoCodigo = NULO_INT;
    // 5. texts (the four display names are neither loaded nor stored)
    QString estacaonome;
    QString codigoadicional;
    // A display text kept beside EstadoCodigo; setting one does not update the other.
    QString EstadoSigla;
    QString NomeMunicipio;
    QString SiglaResp;
    QString SiglaOpe;
    QString NomeRio;
    // 6.
    double observadorcodigo = NULO_REAL;  // the observer's taxpayer number
    // A text, not a number like nlance, so it starts empty and has no null constant.
    QString lanceinstalado;
    double dataIns = NULO_DATA;

private:
    // The monitoring ids are an integer column, while the RegistroID columns of the other three
    // groups are TVetorFloat. The middle column, m_monTipoMonitoramentoCodigo, is the one that
    // gives the group its count.
    TVetorInt m_monRegistroID, m_monTipoMonitoramentoCodigo, m_monResponsavelCodigo;
    // Dates share the real accessors, since a date is a double. A row created by lengthening holds
    // 0 here, not NULO_DATA, so set both dates for each new row.
    TVetorData m_monDataAtivacao, m_monDataDesativacao;
    TVetorInt m_monMetodoObtencaoCodigo, m_monFormaTransmissaoCodigo;
    TVetorFloat m_monLatitude, m_monLongitude;
    // Altitude is a whole number in these rows, while the sheet's own Altitude and the one in
    // TBfichamonitoramento are doubles.
    TVetorInt m_monAltitude, m_monMetodoPlanimetricoCodigo, m_monMetodoAltimetricoCodigo;

    TVetorFloat m_eqRegistroID;
    // A mark on the row, not a deletion: GetNumEquipamentos() takes the column length and still
    // counts a marked row, so loops over the rows have to look at this flag themselves.
    TVetorInt m_eqRemovido;
    // One equipment row can refer both to the sheet and to a monitoring row, each by code.
    TVetorFloat m_eqFichaDescritivaCodigo, m_eqFichaMonitoramentoCodigo;
    // m_eqTipoEquipamentoCodigo is the key column of the equipment group.
    TVetorInt m_eqTipoEquipamentoCodigo, m_eqTipoMarcaCodigo, m_eqTipoModeloCodigo;
    TVetorFloat m_eqNSerie, m_eqNPatrimonio;
    TVetorData m_eqDataAtivacao, m_eqDataDesativacao;

    TVetorFloat m_rnRegistroID;
    TVetorInt m_rnRemovido;
    // Key column of the level references: set it for each row, even if the sheet is already known
    // from the context, or the row will not be counted.
    TVetorFloat m_rnFichaDescritivaCodigo;
    // Level, stability and altitude are integers in these columns, whereas TBfichaReferenciaNivel
    // holds Cota and altitude as doubles.
    TVetorInt m_rnRN, m_rnCota, m_rnEstabilidade, m_rnAltitude, m_rnMetodoAltimetricoCodigo;
    TVetorStr m_rnDescricao, m_rnObservacao;
    TVetorData m_rnDataIns, m_rnDataAlt;

    TVetorFloat m_smRegistroID;
    TVetorInt m_smRemovido;
    // Key column of the measuring sections, used in the same way as in the level references.
    TVetorFloat m_smFichaDescritivaCodigo;
    // Fifteen columns, not fifteen rows: the array index chooses the field and the row index lies
    // inside the column. SetSecaoMedicaoFundo(2, 5) on an empty sheet lengthens m_smInteiros[8] to
    // two elements, 0 and 5. The accessor lines above fix the indexes 0 to 14, so a new field
    // needs the next free index and a larger array.
    TVetorInt m_smInteiros[15];
    TVetorStr m_smObservacao;
    TVetorData m_smDataIns, m_smDataAlt;
};

// ---- Sub-rows of the sheet as records of their own ---------------------------------------
// Their base fields all start at 0 (area 0, not new); their caption is empty.

class TBfichamonitoramento : public TBRegistro {
public:
    // The constructor body runs after the null initialisers below, so the record ends up with base
    // fields at 0 and its own fields at null.
    TBfichamonitoramento();
    TTipoRegistro TipoRegistro() const override { return tregFichaMonitoramento; }
    QString Descricao() const override { return QString(); }
    bool PreencherBrancos(const TBRegistro &outro) override;

    // Not filled by PreencherBrancos in this class, while the level-reference and section records
    // fill just this field.
    double fichadescritivacodigo = NULO_REAL;
    int responsavelcodigo = NULO_INT;
    double dataativacao = NULO_DATA;
    double datadesativacao = NULO_DATA;
    // One of the two fields that blank-filling covers; the other is responsavelcodigo.
    int tipomonitoramentocodigo = NULO_INT;
    int metodoobtencaocodigo = NULO_INT;
    int formatransmissaocodigo = NULO_INT;
    double Latitude = NULO_COORDENADA;
    double Longitude = NULO_COORDENADA;
    // A double here, so a value copied from the sheet's integer column widens without loss, but
    // the way back drops the fraction.
    double Altitude = NULO_REAL;
    int MetodoAltimetricoCodigo = NULO_INT;
    int MetodoPlanimetricoCodigo = NULO_INT;
};

// One piece of equipment as a record. Its codes are doubles throughout, in contrast to the integer
// type, brand and model columns of the sheet.
class TBfichaEquipamento : public TBRegistro {
public:
    TBfichaEquipamento();
    TTipoRegistro TipoRegistro() const override { return tregFichaEquipamento; }
    QString Descricao() const override { return QString(); }
    bool PreencherBrancos(const TBRegistro &outro) override;

    double fichadescritivacodigo = NULO_REAL;
    double FichaMonitoramentoCodigo = NULO_REAL;
    // A missing code is NULO_REAL, so comparing it with NULO_INT is the wrong test for this class.
    double tipoequipamentocodigo = NULO_REAL;
    double TipoMarcaCodigo = NULO_REAL;
    double TipoModeloCodigo = NULO_REAL;
    double nserie = NULO_REAL;
    double npatrimonio = NULO_REAL;
    double dataativacao = NULO_DATA;
    double datadesativacao = NULO_DATA;
};

// One level reference as a record. The link to its sheet is the single field that a fill can
// complete; rn, the levels and the texts stay as they were.
class TBfichaReferenciaNivel : public TBRegistro {
public:
    TBfichaReferenciaNivel();
    TTipoRegistro TipoRegistro() const override { return tregFichaReferenciaNivel; }
    QString Descricao() const override { return QString(); }
    bool PreencherBrancos(const TBRegistro &outro) override;

    double fichadescritivacodigo = NULO_REAL;
    int rn = NULO_INT;
    // The levels are reals with NULO_REAL, while rn and the stability next to them use the integer
    // null.
    double Cota = NULO_REAL;
    int estabilidade = NULO_INT;
    double altitude = NULO_REAL;
    int metodoaltimetricocodigo = NULO_INT;
    QString descricao;
    QString observacao;
};

// One measuring section as a record, with a named field where the sheet uses the numbered columns
// of m_smInteiros.
class TBfichaSecaoMedicao : public TBRegistro {
public:
    TBfichaSecaoMedicao();
    TTipoRegistro TipoRegistro() const override { return tregFichaSecaoMedicao; }
    QString Descricao() const override { return QString(); }
    bool PreencherBrancos(const TBRegistro &outro) override;

    double fichadescritivacodigo = NULO_REAL;
    // This distance and distanciaPIPF are reals here but integer columns in the sheet, so 2.5
    // would become 2 when stored there.
    double distanciasecaoregua = NULO_REAL;
    int localizacaocodigo = NULO_INT;
    int tipotravessiapredominantecodigo = NULO_INT;
    double distanciaPIPF = NULO_REAL;
    int naturezaleitocodigo = NULO_INT;
    int processomedicaocodigo = NULO_INT;
    QString observacao;
    int regimecodigo = NULO_INT;
    int conformacaocodigo = NULO_INT;
    int fundo = NULO_INT;
    // The D and E groups each have the same three codes, for nature, vegetation and slope; they
    // are independent and may be null separately.
    int MargemDNaturezacodigo = NULO_INT;
    int MargemDVegetacaocodigo = NULO_INT;
    int MargemDInclinacaocodigo = NULO_INT;
    int MargemENaturezacodigo = NULO_INT;
    int MargemEVegetacaocodigo = NULO_INT;
    int MargemEInclinacaocodigo = NULO_INT;
};

#undef TB_FICHA_COLUNA
#undef TB_FICHA_REAL
#undef TB_FICHA_INT
#undef TB_FICHA_TEXTO

/*
 * Gives the records their shared behaviour: kind names, filling of blanks from another record,
 * checked array access counted from 1, captions and status marks. Filling builds up from single
 * fields, where a value already present wins, to a value with its status, and each step reports
 * whether something changed so that callers can combine the results. Array access and the fixed
 * runs of days or hours share one range check, which raises ERangeError. The mark functions for
 * series narrow down the codes that Cotas can show, while water quality has codes of its own.
 */
#include "core/Registro.h"

#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

QString NomeTipoRegistro(int tipo)
{
    switch (tipo) {
    case tregBacia: return QStringLiteral("Bacia");
    case tregSubBacia: return QStringLiteral("Sub-bacia");
    case tregRio: return QStringLiteral("Rio");
    case tregEstado: return QStringLiteral("Estado");
    case tregMunicipio: return QStringLiteral("Município");
    case tregEntidade: return QStringLiteral("Entidade");
    case tregEstacao: return QStringLiteral("Estação");
    case tregPlanTrab: return QStringLiteral("Programa de Operação");
    case tregCotas: return QStringLiteral("Cotas");
    case tregCotasDuplas: return QStringLiteral("Cotas 2 Leituras");
    case tregCotas24: return QStringLiteral("Cotas Horárias");
    case tregVazoes: return QStringLiteral("Vazões");
    case tregChuvas: return QStringLiteral("Chuvas");
    case tregChuvas2: return QStringLiteral("Chuvas 2 Leituras");
    case tregChuvas24: return QStringLiteral("Chuvas Horárias");
    case tregClima: return QStringLiteral("Clima");
    case tregQualAgua: return QStringLiteral("Qualidade da Água");
    case tregResumoDescarga: return QStringLiteral("Resumo de Descarga Líquida");
    case tregMedDescADCP: return QStringLiteral("Medição Descarga ADCP");
    case tregMedDescMolinete: return QStringLiteral("Medição Descarga Molinete");
    case tregSedimentos: return QStringLiteral("Sedimentos");
    case tregGranulometria: return QStringLiteral("Granulometria");
    case tregCurvaDescarga: return QStringLiteral("Curva de Descarga");
    case tregPerfilTransversal: return QStringLiteral("Perfil Transversal");
    case tregVazoes24: return QStringLiteral("Vazões Horárias");
    case tregMedicaoDescarga: return QStringLiteral("Medição de Descarga");
    case tregMetodoObtencao: return QStringLiteral("Método de Obtenção");
    case tregModeloEquipamento: return QStringLiteral("Modelo do Equipamento");
    case tregObservador: return QStringLiteral("Observador");
    case tregTipoMonitoramento: return QStringLiteral("Tipo de Monitoramento");
    case tregTipoFormaTransmissao: return QStringLiteral("Tipo de Forma de Transmissão");
    case tregTipoMarca: return QStringLiteral("Tipo de Marca");
    case tregTipoEquipamento: return QStringLiteral("Tipo de Equipamento");
    case tregFichaDescritiva: return QStringLiteral("Fichas Descritivas");
    case tregFichaMonitoramento: return QStringLiteral("Ficha Monitoramento");
    case tregFichaEquipamento: return QStringLiteral("Ficha Equipamento");
    case tregFichaReferenciaNivel: return QStringLiteral("Ficha Referência de Nível");
    // The three union kinds repeat the names of plain kinds, so a name can't be mapped back to one
    // kind.
    case tregUniaoCotas: return QStringLiteral("Cotas");
    case tregUniaoVazoes: return QStringLiteral("Vazões");
    case tregUniaoChuvas: return QStringLiteral("Chuvas");
    default: return QString();
    }
}

// ---- TBRegistro -------------------------------------------------------------

TBRegistro::~TBRegistro() = default;

bool TBRegistro::PreencherInteiro(int &campo, int outro)
{
    if (EhNulo(campo) && !EhNulo(outro)) {
        campo = outro;
        return true;
    }
    return false;
}

bool TBRegistro::PreencherReal(double &campo, double outro)
{
    if (EhNulo(campo) && !EhNulo(outro)) {
        campo = outro;
        return true;
    }
    return false;
}

bool TBRegistro::PreencherData(double &campo, double outro)
{
    return PreencherReal(campo, outro);
}

bool TBRegistro::PreencherHora(double &campo, double outro)
{
    return PreencherReal(campo, outro);
}

bool TBRegistro::PreencherCoordenada(double &campo, double outro)
{
    return PreencherReal(campo, outro);
}

// Text has no null of its own: an empty string is the blank, while one holding only spaces counts
// as filled.
bool TBRegistro::PreencherTexto(QString &campo, const QString &outro)
{
    if (campo.isEmpty() && !outro.isEmpty()) {
        campo = outro;
        return true;
    }
    return false;
}

namespace {
// A status follows its value: if a blank value was just filled with 12.5 marked 2, the status
// becomes 2, even over an older status. The other branch serves marks that can stand without a
// figure: with own status 0 and outro's 4, the 4 is taken though no value was copied. The result
// tells only of the status, so a fill with equal statuses gives false here.
bool PreencherStatus(bool valorPreenchido, int &status, int outroStatus, bool statusQuatro)
{
    if (valorPreenchido || (statusQuatro && status == STATUS_BRANCO && outroStatus == STATUS_REGUA_SECA)) {
        // Compared before the assignment, which makes both equal.
        const bool mudou = status != outroStatus;
        status = outroStatus;
        return mudou;
    }
    return false;
}
} // namespace

bool TBRegistro::PreencherValorStatus(double &valor, int &status, double outroValor,
                                      int outroStatus, bool statusQuatro)
{
    // The value goes first because its outcome decides whether the status may follow.
    const bool preencheu = PreencherReal(valor, outroValor);
    const bool mudouStatus = PreencherStatus(preencheu, status, outroStatus, statusQuatro);
    return preencheu || mudouStatus;
}

bool TBRegistro::PreencherValorStatus(int &valor, int &status, int outroValor, int outroStatus,
                                      bool statusQuatro)
{
    const bool preencheu = PreencherInteiro(valor, outroValor);
    const bool mudouStatus = PreencherStatus(preencheu, status, outroStatus, statusQuatro);
    return preencheu || mudouStatus;
}

void TBRegistro::VerificarIndice(int indice, int minimo, int maximo)
{
    if (indice < minimo || indice > maximo)
        throw ERangeError(QStringLiteral("Índice fora dos limites: %1 (de %2 a %3)")
                              .arg(indice)
                              .arg(minimo)
                              .arg(maximo));
}

namespace {
// Returns a copy of the element. An empty array has the range 1 to 0, so every index raises
// ERangeError before an element is read.
template <typename V>
auto Ler(const V &v, int i)
{
    TBRegistro::VerificarIndice(i, 1, int(v.size()));
    return v[i - 1];
}

template <typename V, typename T>
void Gravar(V &v, int i, const T &valor, bool crescer)
{
    // Only grows: index 5 on a length of 2 gives 5 elements, while a smaller index leaves the
    // length alone.
    if (crescer && i > v.size())
        v.resize(i);
    // Checked after growing, so a lengthened array passes; an index of 0 or less never grows it
    // and fails here.
    TBRegistro::VerificarIndice(i, 1, int(v.size()));
    v[i - 1] = valor;
}

template <typename V>
void Dimensionar(V &v, int n)
{
    if (n >= 0)
        v.resize(n);
}
} // namespace

double TBRegistro::LerVetor(const TVetorFloat &v, int i) { return Ler(v, i); }
int TBRegistro::LerVetor(const TVetorInt &v, int i) { return Ler(v, i); }
QString TBRegistro::LerVetor(const TVetorStr &v, int i) { return Ler(v, i); }
void TBRegistro::GravarVetor(TVetorFloat &v, int i, double valor, bool crescer) { Gravar(v, i, valor, crescer); }
void TBRegistro::GravarVetor(TVetorInt &v, int i, int valor, bool crescer) { Gravar(v, i, valor, crescer); }
void TBRegistro::GravarVetor(TVetorStr &v, int i, const QString &valor, bool crescer)
{
    Gravar(v, i, valor, crescer);
}
void TBRegistro::DimensionarVetor(TVetorFloat &v, int n) { Dimensionar(v, n); }
void TBRegistro::DimensionarVetor(TVetorInt &v, int n) { Dimensionar(v, n); }
void TBRegistro::DimensionarVetor(TVetorStr &v, int n) { Dimensionar(v, n); }

QString TBRegistro::MontarDescricao(const QStringList &partes, bool marcaTemporario) const
{
    return MontarDescricao(partes, Importado, Removido, marcaTemporario);
}

// The area marks exclude one another, while the removal mark can follow any of them: parts
// "00000012" and "Bruto", imported and removed, give "00000012, Bruto, Importado, Removido". An
// empty part still gets its separator, so a null station code in front leaves a leading ", ".
QString TBRegistro::MontarDescricao(const QStringList &partes, int importado, int removido,
                                    bool marcaTemporario)
{
    QString s = partes.join(QStringLiteral(", "));
    if (importado == AREA_IMPORTADO)
        s += QStringLiteral(", Importado");
    else if (importado == AREA_NOVO)
        s += QStringLiteral(", Novo");
    else if (importado == AREA_TEMPORARIO && marcaTemporario)
        s += QStringLiteral(", Temporário");
    if (removido == REMOVIDO_SIM)
        s += QStringLiteral(", Removido");
    return s;
}

// ---- TBMedicao ----------------------------------------------------------------

bool TBMedicao::PreencherBrancos(const TBRegistro &outro)
{
    // The cast accepts any measurement record, so a derived class has to check for its own type
    // before it calls this.
    const auto *o = dynamic_cast<const TBMedicao *>(&outro);
    if (!o)
        return false;
    bool r = PreencherInteiro(EstacaoCodigo, o->EstacaoCodigo);
    // The |= operator evaluates its right side even when r is already true, so both fields are
    // tried; || would stop at the first.
    r |= PreencherInteiro(NivelConsistencia, o->NivelConsistencia);
    return r;
}

QString TBMedicao::DescricaoEstacao() const
{
    return FormatarCodigoItem(DADO_ESTACAO_CODIGO, EstacaoCodigo);
}

// ---- Runs of values with statuses ----------------------------------------------------

void IndiceForaDaSequencia(int i, int primeiro, int quantidade)
{
    // The upper limit is inclusive: a run of 31 from 1 ends at 1 + 31 - 1 = 31, so 32 raises the
    // error here.
    TBRegistro::VerificarIndice(i, primeiro, primeiro + quantidade - 1);
    throw ERangeError(QStringLiteral("Índice %1 fora dos limites.").arg(i));  // not reached
}

// ---- Status marks -----------------------------------------------------------------

namespace SimbolosStatus {

QString Cotas(int status)
{
    switch (status) {
    case STATUS_ESTIMADO: return QStringLiteral("*");
    case STATUS_DUVIDOSO: return QStringLiteral("?");
    case STATUS_REGUA_SECA: return QStringLiteral("#");
    case STATUS_REGUA_SUBMERSA: return QStringLiteral("!");
    case STATUS_RIO_SECO: return QStringLiteral("@");
    case STATUS_RIO_CORTADO: return QStringLiteral("/");
    default: return QString();
    }
}

QString Vazoes(int status)
{
    // Lets through codes 2 to 4 and relies on them being consecutive; 5 to 7 give no mark here.
    return status >= STATUS_ESTIMADO && status <= STATUS_REGUA_SECA ? Cotas(status) : QString();
}

QString Chuvas(int status)
{
    // Code 4 means accumulated rain here but dry gauge in Cotas, so it must be caught first or it
    // would show "#".
    return status == STATUS_ACUMULADO ? QStringLiteral("$") : Vazoes(status);
}

QString Clima(int status)
{
    return status == STATUS_ESTIMADO || status == STATUS_DUVIDOSO ? Cotas(status) : QString();
}

QString QualAgua(int status)
{
    // Code 2 is "<" here but "*" for the series, so the caller must pick the function by the kind
    // of record.
    switch (status) {
    case STATUS_QA_MENOR: return QStringLiteral("<");
    case STATUS_QA_VA: return QStringLiteral("VA");
    case STATUS_QA_ND: return QStringLiteral("ND");
    case STATUS_QA_MAIOR: return QStringLiteral(">");
    default: return QString();
    }
}

} // namespace SimbolosStatus

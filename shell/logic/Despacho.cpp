/*
 * Connects commands to the code that carries them out, through three hash tables of function
 * pointers keyed by record kind, tool code or chart code. Registration fills the tables, and the
 * dispatch functions look up a key, show the wait cursor and call what they find, or return false.
 * A record comes either from storage through CarregarRegistro, which may swap a single stage
 * reading for a pair, or from NovoRegistro as a blank one; AbrirJanelaRegistro then hands it over
 * to its editor. The tables, the converter and the list of loaded libraries are shared by the
 * whole process and have no locking here.
 */
#include "shell/logic/Despacho.h"

#include "core/RegistrosSeries.h"
#include "data/BuscasRegistro.h"

#include "core/CurvaDescarga.h"
#include "core/Mensagens.h"
#include "core/Registro.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "shell/logic/CursorEspera.h"

#include <QHash>
#include <QLibrary>

namespace {

// Function-local statics: registrations run from static initialisers of other files.
QHash<int, TAbrirEditor> &Editores()
{
    // Built on the first call, so the table exists however early a registration runs. A
    // namespace-scope table could still be unconstructed at that point, because initialisation
    // order between source files is not fixed.
    static QHash<int, TAbrirEditor> t;
    return t;
}
QHash<int, TAbrirFuncao> &Funcoes()
{
    static QHash<int, TAbrirFuncao> t;
    return t;
}
QHash<int, TAbrirGrafico> &Graficos()
{
    static QHash<int, TAbrirGrafico> t;
    return t;
}
// The finder's conversion: the 07:00 and 17:00 readings of the same station,
// level, date and area, when both are stored.
std::unique_ptr<TBRegistro> ConverterPeloBanco(const TBRegistro &registro)
{
    // A record of another class gives null, which ConverterParaAbrir takes to mean that the
    // original should be kept.
    const auto *cotas = dynamic_cast<const TBCotas *>(&registro);
    if (!cotas)
        return nullptr;
    return ConverterCotasDuplas(*cotas);
}

TConversorCotasDuplas &Conversor()
{
    // Starts with the database lookup, so conversion works without any setup call. Returning a
    // reference lets DefinirConversorCotasDuplas replace the pointer in place.
    static TConversorCotasDuplas c = &ConverterPeloBanco;
    return c;
}

// Storing no null pointers is what lets the Existe functions answer with a plain contains(). The
// constant true result gives the REGISTRAR macros a value to initialise their constant with, which
// is how registration runs at start-up; it does not tell whether the key was accepted.
template <class F>
bool Registrar(QHash<int, F> &tabela, int chave, F f)
{
    if (f)
        tabela.insert(chave, f);
    else
        tabela.remove(chave);
    return true;
}

}  // namespace

namespace Despacho {

bool RegistrarEditor(TTipoRegistro tipo, TAbrirEditor abrir)
{
    // Only the kinds the explorer opens in an editor of their own (1 to 25,
    // 28 to 35); the descriptive sheet's sub-rows and the kinds without a
    // record class never open from the explorer.
    const bool comEditor = (tipo >= tregBacia && tipo <= tregVazoes24) || (tipo >= tregMetodoObtencao && tipo <= tregFichaDescritiva);
    // An excluded kind is passed on as null, so the call removes the key instead of adding it.
    // ExisteEditor then stays false for that kind, and the commands that depend on it remain
    // disabled.
    return Registrar(Editores(), tipo, comEditor ? abrir : TAbrirEditor(nullptr));
}
bool RegistrarFuncao(int codigo, TAbrirFuncao abrir)
{
    // Code 12 has no tool: it must never open anything.
    return Registrar(Funcoes(), codigo, codigo == 12 ? TAbrirFuncao(nullptr) : abrir);
}
bool RegistrarGrafico(int codigo, TAbrirGrafico abrir)
{
    // No chart folder carries code 6 (its keyword reads as a record kind).
    return Registrar(Graficos(), codigo, codigo == 6 ? TAbrirGrafico(nullptr) : abrir);
}
// A null converter is allowed and turns the conversion off, since ConverterParaAbrir tests the
// pointer before calling it.
void DefinirConversorCotasDuplas(TConversorCotasDuplas conversor) { Conversor() = conversor; }
TConversorCotasDuplas ConversorCotasDuplas() { return Conversor(); }

bool ExisteEditor(TTipoRegistro tipo) { return Editores().contains(tipo); }
bool ExisteFuncao(int codigo) { return Funcoes().contains(codigo); }
bool ExisteGrafico(int codigo) { return Graficos().contains(codigo); }

bool AbrirJanelaRegistro(std::unique_ptr<TBRegistro> registro)
{
    if (!registro)
        return false;
    // The kind has to be read before the record is moved into the editor, because `registro` is
    // null afterwards. The explicit null default covers kinds with no entry.
    const TAbrirEditor abrir = Editores().value(registro->TipoRegistro(), nullptr);
    if (!abrir)
        return false;
    // Created after the early returns, so a refused request never changes the cursor. The guard
    // lasts until `abrir` returns or throws.
    TCursorEspera espera;
    abrir(std::move(registro));
    return true;
}

bool ExecutarFuncao(int codigo)
{
    // Copies the pointer out of the table, so the call does not depend on the entry staying there
    // while the tool runs.
    const TAbrirFuncao abrir = Funcoes().value(codigo, nullptr);
    if (!abrir)
        return false;
    TCursorEspera espera;
    abrir();
    return true;
}

bool AbrirGrafico(int codigo)
{
    const TAbrirGrafico abrir = Graficos().value(codigo, nullptr);
    if (!abrir)
        return false;
    TCursorEspera espera;
    abrir();
    return true;
}

std::unique_ptr<TBRegistro> ConverterParaAbrir(std::unique_ptr<TBRegistro> registro)
{
    auto *cotas = dynamic_cast<TBCotas *>(registro.get());
    // Three conditions must hold: the record is a TBCotas, it has MediaDiaria 0, and a converter
    // is installed. A null record fails the first, since dynamic_cast of null gives null, and is
    // returned as null. A record with MediaDiaria 1 is returned as it came.
    if (cotas && cotas->MediaDiaria == 0 && Conversor()) {
        // `cotas` is a borrowed view into `registro`, which still owns the object. The converter
        // can therefore read it during the call, and the original is still there to return when no
        // pair comes back.
        if (std::unique_ptr<TBRegistro> par = Conversor()(*cotas))
            return par;  // the single reading is freed here
    }
    return registro;
}

std::unique_ptr<TBRegistro> CarregarRegistro(TDBanco &banco, TTipoRegistro tipo, double registroID)
{
    // Covers both the load and the conversion, because the return expression is evaluated before
    // the guard is destroyed. When AbrirJanelaRegistro is called later it sets a guard of its own.
    TCursorEspera espera;
    std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tipo);
    // A kind without a storage object gives null, which AbrirJanelaRegistro accepts and answers
    // with false.
    if (!armazenador)
        return nullptr;
    return ConverterParaAbrir(armazenador->Carregar(registroID));
}

std::unique_ptr<TBRegistro> NovoRegistro(TTipoRegistro tipo)
{
    // The mapping is independent of the editor registry: a kind can have a class here and still
    // not open because no editor is registered. A new kind needs a case here as well as an entry
    // in AcoesNovoRegistro to be offered as a new record.
    switch (tipo) {
    case tregBacia: return std::make_unique<TBBacia>();
    case tregSubBacia: return std::make_unique<TBSubBacia>();
    case tregRio: return std::make_unique<TBRio>();
    case tregEstado: return std::make_unique<TBEstado>();
    case tregMunicipio: return std::make_unique<TBMunicipio>();
    case tregEntidade: return std::make_unique<TBEntidade>();
    case tregEstacao: {
        auto e = std::make_unique<TBEstacao>();
        e->TipoEstacao = 1;  // "Fluviométrica"
        return e;
    }
    case tregPlanTrab: return std::make_unique<TBPlanTrab>();
    case tregCotas: return std::make_unique<TBCotas>();
    case tregCotasDuplas: return std::make_unique<TBCotasDuplas>();
    case tregCotas24: return std::make_unique<TBCotas24>();
    case tregVazoes: return std::make_unique<TBVazoes>();
    case tregChuvas: return std::make_unique<TBChuvas>();
    case tregChuvas2: return std::make_unique<TBChuvas2>();
    case tregChuvas24: return std::make_unique<TBChuvas24>();
    case tregClima: return std::make_unique<TBClima>();
    case tregQualAgua: return std::make_unique<TBQualAgua>();
    case tregResumoDescarga: return std::make_unique<TBResumoDescarga>();
    case tregMedDescADCP: return std::make_unique<TBMedDescADCP>();
    case tregMedDescMolinete: return std::make_unique<TBMedDescMolinete>();
    case tregSedimentos: return std::make_unique<TBSedimentos>();
    case tregGranulometria: return std::make_unique<TBGranulometria>();
    case tregCurvaDescarga: return std::make_unique<TBCurvaDescarga>();
    case tregPerfilTransversal: return std::make_unique<TBPerfilTransversal>();
    case tregVazoes24: return std::make_unique<TBVazoes24>();
    case tregMetodoObtencao: return std::make_unique<TBMetodoObtencao>();
    case tregModeloEquipamento: return std::make_unique<TBModeloEquipamento>();
    case tregObservador: return std::make_unique<TBObservador>();
    case tregTipoMonitoramento: return std::make_unique<TBTipoMonitoramento>();
    case tregTipoFormaTransmissao: return std::make_unique<TBTipoFormaTransmissao>();
    case tregTipoMarca: return std::make_unique<TBTipoMarca>();
    case tregTipoEquipamento: return std::make_unique<TBTipoEquipamento>();
    case tregFichaDescritiva: {
        auto f = std::make_unique<TBFichaDescritiva>();
        f->TipoEstacao = 1;
        return f;
    }
    default: return nullptr;
    }
}

const QList<TAcaoNovoRegistro> &AcoesNovoRegistro()
{
    // Qt's key codes for A to Z equal the uppercase character codes, so 'B' (0x42) is Qt::Key_B.
    // The letter must be uppercase: 'b' is 0x62, which is not that key.
    auto ca = [](char letra) { return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(letra)); };
    // Built once and returned by reference, so callers may keep pointers to the entries. The order
    // here is the menu order, and a true `separadorAntes` belongs to its entry, so moving one also
    // moves its separator. Entries with {} have no shortcut.
    static const QList<TAcaoNovoRegistro> acoes = {
        {QStringLiteral("acNovoBacia"), QStringLiteral("&Bacia"), ca('B'), tregBacia, false, false},
        {QStringLiteral("acNovoSubBacia"), QStringLiteral("&Sub-bacia"), ca('S'), tregSubBacia, false, false},
        {QStringLiteral("acNovoRio"), QStringLiteral("&Rio"), ca('R'), tregRio, false, false},
        {QStringLiteral("acNovoEstado"), QStringLiteral("Estad&o"), ca('O'), tregEstado, true, false},
        {QStringLiteral("acNovoMunicipio"), QStringLiteral("&Município"), ca('M'), tregMunicipio, false, false},
        {QStringLiteral("acNovoEntidade"), QStringLiteral("E&ntidade"), ca('N'), tregEntidade, true, false},
        {QStringLiteral("acNovoEstacao"), QStringLiteral("&Estação"), ca('E'), tregEstacao, true, false},
        {QStringLiteral("acNovoPlanTrab"), QStringLiteral("&Programa de Operação"), ca('P'), tregPlanTrab, false, false},
        {QStringLiteral("acNovoFichaDescritiva"), QStringLiteral("Ficha Descritiva"), {}, tregFichaDescritiva, false, false},
        {QStringLiteral("acNovoMetodoObtencao"), QStringLiteral("Método de Obtenção"), {}, tregMetodoObtencao, true, true},
        {QStringLiteral("acNovoModeloEquipamento"), QStringLiteral("Modelo de Equipamento"), {}, tregModeloEquipamento, false, true},
        {QStringLiteral("acNovoObservador"), QStringLiteral("Observador"), {}, tregObservador, false, true},
        {QStringLiteral("acNovoTipoMonitoramento"), QStringLiteral("Tipo de Monitoramento"), {}, tregTipoMonitoramento, false, true},
        {QStringLiteral("acNovoTipoEquipamento"), QStringLiteral("Tipo de Equipamento"), {}, tregTipoEquipamento, false, true},
        {QStringLiteral("acNovoTipoFormaTransmissao"), QStringLiteral("Tipo de Forma de Transmissão"), {}, tregTipoFormaTransmissao, false, true},
        {QStringLiteral("acNovoTipoMarca"), QStringLiteral("Tipo de Marca"), {}, tregTipoMarca, false, true},
        {QStringLiteral("acNovoCotas"), QStringLiteral("&Cotas"), ca('C'), tregCotas, true, false},
        {QStringLiteral("acNovoCotasDuplas"), QStringLiteral("Cotas &2 Leituras"), ca('D'), tregCotasDuplas, false, false},
        {QStringLiteral("acNovoCotas24"), QStringLiteral("Cotas &Horárias"), ca('K'), tregCotas24, false, false},
        {QStringLiteral("acNovoVazoes"), QStringLiteral("&Vazões"), ca('V'), tregVazoes, false, false},
        {QStringLiteral("acNovoVazoesHorarias"), QStringLiteral("Va&zões Horárias"), ca('Z'), tregVazoes24, false, false},
        {QStringLiteral("acNovoChuvas"), QStringLiteral("C&huvas Diárias"), ca('H'), tregChuvas, false, false},
        {QStringLiteral("acNovoChuvas2"), QStringLiteral("Chuvas &2 Leituras"), ca('F'), tregChuvas2, false, false},
        {QStringLiteral("acNovoChuvas24"), QStringLiteral("Chuvas &Horárias"), ca('J'), tregChuvas24, false, false},
        {QStringLiteral("acNovoClima"), QStringLiteral("C&lima"), ca('L'), tregClima, false, false},
        {QStringLiteral("acNovoQualAgua"), QStringLiteral("&Qualidade da Água"), ca('Q'), tregQualAgua, true, false},
        {QStringLiteral("acNovoResumoDescarga"), QStringLiteral("Res&umo de Descarga Líquida"), ca('U'), tregResumoDescarga, false, false},
        {QStringLiteral("acNovoMedDescADCP"), QStringLiteral("M&edição de Descarga ADCP"), ca('Y'), tregMedDescADCP, false, false},
        {QStringLiteral("acNovoMedDescMolinete"), QStringLiteral("M&edição de Descarga Molinete"), ca('X'), tregMedDescMolinete, false, false},
        {QStringLiteral("acNovoSedimentos"), QStringLiteral("&Sedimentos"), ca('I'), tregSedimentos, false, false},
        {QStringLiteral("acNovoGranulometria"), QStringLiteral("&Granulometria"), ca('G'), tregGranulometria, false, false},
        {QStringLiteral("acNovoCurvaDescarga"), QStringLiteral("Curv&a de Descarga"), ca('A'), tregCurvaDescarga, false, false},
        {QStringLiteral("acNovoPerfilTransversal"), QStringLiteral("Perfil &Transversal"), ca('T'), tregPerfilTransversal, false, false},
    };
    return acoes;
}

bool NovoRegistroHabilitado(TTipoRegistro tipo, const TBUsuario &usuario)
{
    // Both tests are needed: the right to change data does not help if no editor can show the
    // record, and an editor alone does not give the right.
    return usuario.PodeAlterar() && ExisteEditor(tipo);
}

bool AbrirNovoRegistro(TTipoRegistro tipo)
{
    // A kind without a class yields null, which AbrirJanelaRegistro turns into false, so no
    // separate test is needed.
    return AbrirJanelaRegistro(NovoRegistro(tipo));
}

bool ExecutarProcedimento(const QString &procedimento, const QString &biblioteca, TDBanco &banco)
{
    const QString titulo = QStringLiteral("Procedimentos");
    // Stays loaded for the rest of the run, as the procedure folders expect
    // (deleting a QLibrary never unloads it; the list keeps the objects owned).
    static QList<QLibrary *> carregadas;
    auto *lib = new QLibrary(biblioteca);
    if (!lib->load()) {
        delete lib;
        MostrarAviso(QStringLiteral("Não foi possível carregar ") + biblioteca + QLatin1Char('.'), titulo);
        return false;
    }
    // The temporary UTF-8 array lives until the end of this full expression, long enough for
    // resolve() to read the name. The cast checks nothing: an exported symbol with another
    // signature would still be called as a TProcedimento.
    auto proc = reinterpret_cast<TProcedimento>(lib->resolve(procedimento.toUtf8().constData()));
    if (!proc) {
        delete lib;
        MostrarAviso(QStringLiteral("Não foi possível encontrar ") + procedimento + QStringLiteral(" em ") + biblioteca
                         + QLatin1Char('.'),
                     titulo);
        return false;
    }
    // Only a library whose procedure was found is kept in the list; both failure paths delete
    // their QLibrary object before warning the user.
    carregadas.append(lib);
    // The pointer travels as void *, so the procedure must cast it back to exactly TDBanco *. True
    // means that the procedure was called and returned, not that its work succeeded, since it
    // reports no result.
    proc(&banco);
    return true;
}

}  // namespace Despacho

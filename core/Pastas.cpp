/*
 * Turns the rows of the folder table into a flat list of folders and gives each one the list
 * columns that suit its kind. CriarPastas reads a row at a time, converts its keywords to codes
 * and passes the finished folder to AdicionarPasta, which adds the columns before storing it. A
 * procedure-library row takes another path and yields one folder per procedure the library lists,
 * or none with a warning when the library cannot be used. The tree exists only as row order plus
 * Nivel, from which ObterPai works out parents. A malformed row or unknown keyword throws out of
 * the constructor, so no half-built TUPastas is left behind.
 */
#include "core/Pastas.h"

#include <QLibrary>

#include "core/Arquivos.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"

namespace {

// One keyword of the folder table and the code it stands for. The keyword has to be written in
// capitals, because procurar raises the text to upper case and leaves the table entry as it is.
struct TPalavra {
    const char *palavra;
    int codigo;
};

const TPalavra g_tiposPasta[] = {
    {"TPANENHUM", tpaNenhum},
    {"TPAINTERMEDIARIA", tpaIntermediaria},
    {"TPAREGPLANOS", tpaRegPlanos},
    {"TPAREGINVENTARIO", tpaRegInventario},
    {"TPAREGSERIES", tpaRegSeries},
    {"TPAREGNOVOPLANOS", tpaRegNovoPlanos},
    {"TPAREGNOVOINVENTARIO", tpaRegNovoInventario},
    {"TPAREGNOVOSERIES", tpaRegNovoSeries},
    {"TPAREGIMPPLANOS", tpaRegImpPlanos},
    {"TPAREGIMPINVENTARIO", tpaRegImpInventario},
    {"TPAREGIMPSERIES", tpaRegImpSeries},
    {"TPAREGTEMPSERIES", tpaRegTempSeries},
    {"TPAREGEXCPLANOS", tpaRegExcPlanos},
    {"TPAREGEXCINVENTARIO", tpaRegExcInventario},
    {"TPAREGEXCSERIES", tpaRegExcSeries},
    {"TPAFUNCAO", tpaFuncao},
    {"TPAGRAFICO", tpaGrafico},
    {"TPAUSUARIOS", tpaUsuarios},
    {"TPAPROC", tpaProc},
};

const TPalavra g_icones[] = {
    {"ICONENHUM", icoNenhum},       {"ICOBANCO", icoBanco},         {"ICOPASTA", icoPasta},
    {"ICOPASTAABERTA", icoPastaAberta}, {"ICOPERMANENTES", icoPermanentes}, {"ICONOVOS", icoNovos},
    {"ICOIMPORTADOS", icoImportados}, {"ICOFUNCAO", icoFuncao},     {"ICOGRAFICO", icoGrafico},
    {"ICOLIXEIRA", icoLixeira},     {"ICOUSUARIOS", icoUsuarios},   {"ICOTEMPORARIO", icoTemporario},
};

const TPalavra g_tiposUsuario[] = {
    {"TUSRNENHUM", NIVEL_USUARIO_NENHUM},
    {"TUSRLEITOR", NIVEL_USUARIO_LEITOR},
    {"TUSRTECNICO", NIVEL_USUARIO_TECNICO},
    {"TUSRADMINISTRADOR", NIVEL_USUARIO_ADMINISTRADOR},
};

// Tested in this order; the first match wins (TGRFRESUMODESCARGA gives the
// record-like code 26 before its chart code is ever reached).
const TPalavra g_tiposObjeto[] = {
    {"TREGBACIA", tregBacia},
    {"TREGSUBBACIA", tregSubBacia},
    {"TREGRIO", tregRio},
    {"TREGESTADO", tregEstado},
    {"TREGMUNICIPIO", tregMunicipio},
    {"TREGENTIDADE", tregEntidade},
    {"TREGESTACAO", tregEstacao},
    {"TREGPLANTRAB", tregPlanTrab},
    {"TREGCOTAS", tregCotas},
    {"TREGVAZOES", tregVazoes},
    {"TREGCHUVAS", tregChuvas},
    {"TREGCLIMA", tregClima},
    {"TREGQUALAGUA", tregQualAgua},
    {"TREGRESUMODESCARGA", tregResumoDescarga},
    {"TREGSEDIMENTOS", tregSedimentos},
    {"TREGCURVADESCARGA", tregCurvaDescarga},
    {"TREGPERFILTRANSVERSAL", tregPerfilTransversal},
    {"TREGCOTASDUPLAS", tregCotasDuplas},
    {"TREGCOTAS24", tregCotas24},
    {"TREGCHUVAS2", tregChuvas2},
    {"TREGVAZOES24", tregVazoes24},
    {"TREGCHUVAS24", tregChuvas24},
    {"TREGMEDDESCADCP", tregMedDescADCP},
    {"TREGMEDDESCMOLINETE", tregMedDescMolinete},
    {"TREGGRANULOMETRIA", tregGranulometria},
    {"TGRFRESUMODESCARGA", tregMedicaoDescarga},
    {"TFUCALCESTATCOTAS", tfuCalcEstatCotas},
    {"TFUCALCESTATVAZOES", tfuCalcEstatVazoes},
    {"TFUCALCESTATCHUVAS", tfuCalcEstatChuvas},
    {"TFUCALCPERMCOTAS", tfuCalcPermCotas},
    {"TFUCALCPERMVAZOES", tfuCalcPermVazoes},
    {"TFUCALCPERMCHUVAS", tfuCalcPermChuvas},
    {"TFUCALCVAZOESCURVADESCARGA", tfuCalcVazoesCurvaDescarga},
    {"TFUCALCCOTACURVADESCARGA", tfuCalcCotaCurvaDescarga},
    {"TFUCALCVAZOESCURVADESCARGA24", tfuCalcVazoesCurvaDescarga24},
    {"TFUCALCVAZOESTRANSFERENCIA", tfuCalcVazoesTransferencia},
    {"TFUCALCVAZOESSOMA", tfuCalcVazoesSoma},
    {"TFUCHECAESTACOES", tfuChecaEstacoes},
    {"TFUCHECAREGREP", tfuChecaRegRep},
    {"TFUCALCDISTRIBESTACOES", tfuCalcDistribEstacoes},
    {"TFUDIAGDADOS", tfuDiagDados},
    {"TFUCALCCOTASMEDIAS", tfuCalcCotasMedias},
    {"TFUCORRIGEESCALACOTAS", tfuCorrigeEscalaCotas},
    {"TFUCALCCHUVASDIARIAS", tfuCalcChuvasDiarias},
    {"TFUCALCRESUMOMEDDESCSOL", tfuCalcResumoMedDescSol},
    {"TFUCALCRESUMOGRANULOMETRIA", tfuCalcResumoGranulometria},
    {"TFUCALCVAZAOMINIMA", tfuCalcVazaoMinima},
    {"TFUCONVERTECLIMACHUVA", tfuConverteClimaChuva},
    {"TGRFCOTAS", tgrfCotas},
    {"TGRFVAZOES", tgrfVazoes},
    {"TGRFVAZOESESPECIFICAS", tgrfVazoesEspecificas},
    {"TGRFVAZOESESPECIFICASMM", tgrfVazoesEspecificasMM},
    {"TGRFCHUVAS", tgrfChuvas},
    {"TGRFCLIMA", tgrfClima},
    {"TGRFQUALAGUA", tgrfQualAgua},
    {"TGRFRESUMODESCARGA", tgrfResumoDescarga},
    {"TGRFSEDIMENTOS", tgrfSedimentos},
    {"TGRFCURVADESCARGA", tgrfCurvaDescarga},
    {"TGRFPERFILTRANSVERSAL", tgrfPerfilTransversal},
    {"TGRFGRANULOMETRIA", tgrfGranulometria},
    {"TGRFCHUVAVAZAO", tgrfChuvaVazao},
    {"TGRFCHUVACOTA", tgrfChuvaCota},
    {"TGRFCOTAVAZAO", tgrfCotaVazao},
    {"TGRFCHUVAVAZAOESPECIFICA", tgrfChuvaVazaoEspecifica},
    {"TGRFCOTAXVAZAO", tgrfCotaXVazao},
    {"TGRFCOTAXAREAMOLHADA", tgrfCotaXAreaMolhada},
    {"TGRFCOTAXVELOCIDADE", tgrfCotaXVelocidade},
    {"TPRCPROC", tprcProc},
    {"TFUATUALIZACAOSTATUSCOTASMEDIAS", tfuAtualizacaoStatusCotasMedias},
    {"TFUATUALIZACAOSTATUSCOTASHORARIAS", tfuAtualizacaoStatusCotasHorarias},
    {"TREGMETODOOBTENCAO", tregMetodoObtencao},
    {"TREGOBSERVADOR", tregObservador},
    {"TREGTIPOMONITORAMENTO", tregTipoMonitoramento},
    {"TREGTIPOFORMATRANSMISSAO", tregTipoFormaTransmissao},
    {"TREGTIPOEQUIPAMENTO", tregTipoEquipamento},
    {"TREGTIPOMARCA", tregTipoMarca},
    {"TREGMODELOEQUIPAMENTO", tregModeloEquipamento},
    {"TREGFICHADESCRITIVA", tregFichaDescritiva},
    {"TOBJNENHUM", tobjNenhum},
};

// Finds a keyword in one of the tables above, whose size the template takes from the array itself.
// The match is on the whole word after trimming and upper-casing, so " tgrfCotas " finds TGRFCOTAS
// and gives tgrfCotas, while a mere prefix finds nothing.
template <std::size_t N>
int procurar(const TPalavra (&tabela)[N], const QString &texto, const char *rotina)
{
    const QString chave = texto.trimmed().toUpper();
    for (const TPalavra &p : tabela)
        if (chave == QLatin1String(p.palavra))
            return p.codigo;
    // The message names the reader that failed but not the text it was given, which is why the
    // callers show a wrong folder kind in a box of its own.
    throw EUExcecao(QStringLiteral("Erro em TUPastas.CriarPastas.%1.").arg(QLatin1String(rotina)));
}

// Reads the level of a row and refuses the null integer. If it passed, ObterPai would compare it
// like any other level and give wrong parents.
int converterNivel(const QString &texto)
{
    const int v = ConverterInteiro(texto);
    if (EhNulo(v))  // a blank level is as wrong as a non-numeric one
        throw EConvertError(QStringLiteral("Erro em TUPastas.CriarPastas: nível da pasta vazio."));
    return v;
}

// Fields of a "D" row of the folder table.
enum { CAMPO_NIVEL, CAMPO_NOME, CAMPO_TITULO, CAMPO_TIPO_PASTA, CAMPO_ICONE, CAMPO_ICONE_SEL,
       // NUM_CAMPOS stays last: counting from 0 it comes out as 9, the smallest row size that
       // CriarPastas accepts. The order of the names is the order of the cells.
       CAMPO_TIPO_USUARIO, CAMPO_TIPO_OBJETO, CAMPO_MEDIA_DIARIA, NUM_CAMPOS };

const QString TITULO_INICIALIZACAO = QStringLiteral("Inicialização");

// Default for TUPastasAmbiente::CarregarBiblioteca. The two failures differ only in carregou, from
// which CriarPastasProcedimentos chooses its warning, so it has to be set before either return.
bool carregarComQLibrary(const QString &arquivo, bool &carregou, TListarProcs &listar)
{
    // Libraries that list procedures stay loaded for the life of the program:
    // the explorer calls into them later.
    static QList<QLibrary *> carregadas;
    auto biblioteca = std::make_unique<QLibrary>(arquivo);
    carregou = biblioteca->load();
    if (!carregou)
        return false;
    // The cast takes the exported symbol on trust: nothing verifies its signature, so a library
    // has to declare ListarProcs exactly as TListarProcs with C linkage.
    listar = reinterpret_cast<TListarProcs>(biblioteca->resolve("ListarProcs"));
    if (!listar)
        return false;
    // Ownership moves from the unique_ptr to the static list, which is never emptied. On the
    // failed paths above, the unique_ptr deletes the QLibrary object instead.
    carregadas.append(biblioteca.release());
    return true;
}

} // namespace

// ---- TUColuna -----------------------------------------------------------------

TUColuna::TUColuna(int dadoID, const TBMetaDado *metaDado)
    : MetaDado(metaDado)
{
    // Sets only the item's code; AdicionarColuna fills in the display flag, order and value
    // afterwards. The dictionary item is borrowed, so it has to outlive the column.
    ItemConsulta.DadoID = dadoID;
}

QString TUColuna::ObterTitulo() const
{
    if (!MetaDado)
        return QString();
    const QString unidade = MetaDado->Unidade.trimmed();
    // The dictionary may mark "no unit" with a dash as well as with a blank. A name "Cota" with
    // unit "cm" gives "Cota (cm)", with unit "-" just "Cota".
    if (unidade.isEmpty() || unidade == QLatin1String("-"))
        return MetaDado->Nome;
    return MetaDado->Nome + QStringLiteral(" (") + unidade + QStringLiteral(")");
}

int TUColuna::ObterLargura() const
{
    return MetaDado ? MetaDado->LarguraColuna : 0;
}

// ---- TUColunas ----------------------------------------------------------------

TUColuna *TUColunas::GetColuna(int posicao) const
{
    // Positions start at 1 and the vector at 0, so with 5 columns the valid range 1 to 5 maps to
    // indexes 0 to 4; 0 and 6 both raise.
    if (posicao < 1 || posicao > GetCount())
        throw ERangeError(QStringLiteral("Coluna %1 fora da lista de %2 colunas.").arg(posicao).arg(GetCount()));
    return m_colunas[posicao - 1].get();
}

void TUColunas::Adicionar(std::unique_ptr<TUColuna> coluna)
{
    // A null pointer is dropped without an error, which lets ObterColunaVisivel dereference each
    // stored column unchecked.
    if (coluna)
        m_colunas.push_back(std::move(coluna));
}

// Counts n down on shown columns only, since the && skips the decrement for hidden ones. With
// columns shown, hidden, shown and n = 2, the first brings n to 1, the second leaves it and the
// third brings it to 0 and is returned. The column stays owned by the list.
TUColuna *TUColunas::ObterColunaVisivel(int n) const
{
    if (n < 1)
        return nullptr;
    for (const auto &c : m_colunas)
        if (c->ItemConsulta.Mostrar && --n == 0)
            return c.get();
    return nullptr;
}

// ---- TUPasta ------------------------------------------------------------------

bool TUPasta::ListaRegistros() const
{
    // Depends on the numbering of the kinds: codes 2 to 13 are the record folders in one unbroken
    // run, and temporary series, code 18, has to be named apart. Renumbering a kind or adding one
    // inside the run changes the answer.
    return (TipoPasta >= tpaRegPlanos && TipoPasta <= tpaRegExcSeries) || TipoPasta == tpaRegTempSeries;
}

// ---- TUPastas -----------------------------------------------------------------

TUPastas::TUPastas(const TUPastasAmbiente &ambiente)
    : m_ambiente(ambiente)
{
    CriarPastas(LerTabelaRecurso(QStringLiteral("PASTAS")));
}

TUPastas::TUPastas(const TMatrizStr &tabela, const TUPastasAmbiente &ambiente)
    : m_ambiente(ambiente)
{
    CriarPastas(tabela);
}

TUPastas::~TUPastas() = default;

TUPasta *TUPastas::GetPasta(int posicao) const
{
    if (posicao < 1 || posicao > GetCount())
        throw ERangeError(QStringLiteral("Pasta %1 fora da lista de %2 pastas.").arg(posicao).arg(GetCount()));
    return m_pastas[posicao - 1].get();
}

// Walks back from the folder to the first one with a lower level. For levels 1, 2, 3, 3, 2 the
// folder at position 4 passes its sibling at 3 and finds 2, and the one at position 5 goes back to
// 1. Reordering rows therefore changes the tree. GetPasta raises ERangeError for a position
// outside the list.
int TUPastas::ObterPai(int posicao) const
{
    const int nivel = GetPasta(posicao)->Nivel;
    for (int i = posicao - 1; i >= 1; --i)
        if (m_pastas[i - 1]->Nivel < nivel)
            return i;
    return 0;
}

// The four readers below differ only in the table searched and in the name that goes into the
// error message.
int TUPastas::LerTipoPasta(const QString &texto) { return procurar(g_tiposPasta, texto, "LerTipoPasta"); }
int TUPastas::LerIcone(const QString &texto) { return procurar(g_icones, texto, "LerIcone"); }
int TUPastas::LerTipoUsuario(const QString &texto) { return procurar(g_tiposUsuario, texto, "LerTipoUsuario"); }
int TUPastas::LerTipoObj(const QString &texto) { return procurar(g_tiposObjeto, texto, "LerTipoObj"); }

// Accepts the two words in any letter case; a blank cell or a digit such as "1" raises instead of
// counting as false.
bool TUPastas::LerBoolean(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("TRUE"))
        return true;
    if (t == QLatin1String("FALSE"))
        return false;
    throw EUExcecao(QStringLiteral("Erro em TUPastas.CriarPastas.LerBoolean."));
}

void TUPastas::CriarPastas(const TMatrizStr &tabela)
{
    // Empty members get their defaults before the first row is read, because the row and column
    // code calls these functions without testing them, and calling an empty std::function throws.
    if (!m_ambiente.MetaDado)
        m_ambiente.MetaDado = [](int id) -> const TBMetaDado * { return MetaDados().MetaDado(id); };
    if (!m_ambiente.Aviso)
        m_ambiente.Aviso = [](const QString &texto, const QString &titulo) { MostrarAviso(texto, titulo); };
    if (!m_ambiente.Mensagem)
        m_ambiente.Mensagem = [](const QString &texto) { MostrarInformacao(texto, QString()); };
    if (!m_ambiente.CarregarBiblioteca)
        m_ambiente.CarregarBiblioteca = carregarComQLibrary;

    // Counts rows from 1 for the error message alone; it is not a folder position, since a
    // procedure row may give several folders or none.
    int numero = 0;
    for (const QStringList &linha : tabela) {
        ++numero;
        // Only a short row is refused; cells past the ninth are ignored. The test has to come
        // before the first linha[...] below, whose indexes go up to 8.
        if (linha.size() < NUM_CAMPOS)
            throw ERangeError(QStringLiteral("Erro em TUPastas.CriarPastas: a linha %1 da tabela de pastas tem "
                                             "%2 campos em vez de %3.")
                                  .arg(numero)
                                  .arg(linha.size())
                                  .arg(NUM_CAMPOS));
        // In such a row the title cell holds the library's file name instead of a title, so it
        // must not go through the ordinary path below.
        if (linha[CAMPO_NOME].trimmed().toUpper() == QLatin1String(NOME_PROCEDIMENTOS)) {
            CriarPastasProcedimentos(linha);
            continue;
        }
        auto pasta = std::make_unique<TUPasta>();
        pasta->Nivel = converterNivel(linha[CAMPO_NIVEL]);
        pasta->Nome = linha[CAMPO_NOME];
        pasta->Titulo = linha[CAMPO_TITULO].trimmed();
        // The box shows the keyword that was not recognised, as the exception does not carry it;
        // the bare throw then passes the same exception on and building stops.
        try {
            pasta->TipoPasta = LerTipoPasta(linha[CAMPO_TIPO_PASTA]);
        } catch (const EUExcecao &) {
            m_ambiente.Mensagem(linha[CAMPO_TIPO_PASTA].trimmed().toUpper());
            throw;
        }
        pasta->Icone = LerIcone(linha[CAMPO_ICONE]);
        pasta->IconeSelecionado = LerIcone(linha[CAMPO_ICONE_SEL]);
        pasta->TipoUsuario = LerTipoUsuario(linha[CAMPO_TIPO_USUARIO]);
        pasta->TipoObjeto = LerTipoObj(linha[CAMPO_TIPO_OBJETO]);
        pasta->MediaDiaria = LerBoolean(linha[CAMPO_MEDIA_DIARIA]);
        // Comes after all the fields are set: the choice of columns reads TipoPasta, TipoObjeto
        // and MediaDiaria, so a field filled in later would have no effect on them.
        AdicionarPasta(std::move(pasta));
    }
}

// Expands one row into a folder per procedure, all at the row's level and in the library's order.
// The user-type cell is not read here, because the library gives a level for each procedure. A
// library that fails to load costs only its own folders, while a wrong keyword in the row still
// throws.
void TUPastas::CriarPastasProcedimentos(const QStringList &linha)
{
    const QString arquivo = linha[CAMPO_TITULO].trimmed();
    // The row's own fields are checked even when the library is missing.
    const int nivel = converterNivel(linha[CAMPO_NIVEL]);
    int tipoPasta;
    try {
        tipoPasta = LerTipoPasta(linha[CAMPO_TIPO_PASTA]);
    } catch (const EUExcecao &) {
        m_ambiente.Mensagem(linha[CAMPO_TIPO_PASTA].trimmed().toUpper());
        throw;
    }
    const int icone = LerIcone(linha[CAMPO_ICONE]);
    const int iconeSel = LerIcone(linha[CAMPO_ICONE_SEL]);
    const int tipoObjeto = LerTipoObj(linha[CAMPO_TIPO_OBJETO]);
    const bool mediaDiaria = LerBoolean(linha[CAMPO_MEDIA_DIARIA]);

    bool carregou = false;
    TListarProcs listar = nullptr;
    // Testing listar as well covers a loader supplied by the caller that answers true without an
    // entry point; calling through the null pointer would crash.
    if (!m_ambiente.CarregarBiblioteca(arquivo, carregou, listar) || !listar) {
        if (!carregou)
            m_ambiente.Aviso(QStringLiteral("Não foi possível carregar ") + arquivo + QStringLiteral("."),
                             TITULO_INICIALIZACAO);
        else
            m_ambiente.Aviso(QStringLiteral("Não foi possível encontrar ListarProcs em ") + arquivo + QStringLiteral("."),
                             TITULO_INICIALIZACAO);
        return;
    }

    // Starting from zero and null means that a library which leaves an argument untouched fails
    // the test after the call and adds no folders.
    int quantidade = 0;
    const char *const *procedimentos = nullptr;
    const char *const *titulos = nullptr;
    const int *niveis = nullptr;
    listar(&quantidade, &procedimentos, &titulos, &niveis);
    if (quantidade <= 0 || !procedimentos || !titulos || !niveis)
        return;
    // Each of the three arrays needs quantidade entries. A null title or name becomes an empty
    // string, but the arrays' lengths cannot be checked from here.
    for (int j = 0; j < quantidade; ++j) {
        auto pasta = std::make_unique<TUPasta>();
        pasta->Nivel = nivel;
        pasta->Nome = QString::fromUtf8(titulos[j] ? titulos[j] : "");
        pasta->Titulo = pasta->Nome;
        pasta->TipoPasta = tipoPasta;
        pasta->Icone = icone;
        pasta->IconeSelecionado = iconeSel;
        // Already a number on the NIVEL_USUARIO_* scale, so it skips LerTipoUsuario and is later
        // compared directly by VisivelPara.
        pasta->TipoUsuario = niveis[j];
        pasta->TipoObjeto = tipoObjeto;
        pasta->MediaDiaria = mediaDiaria;
        // Together with Biblioteca this identifies the procedure behind the folder; folders from
        // ordinary rows leave both empty.
        pasta->Procedimento = QString::fromUtf8(procedimentos[j] ? procedimentos[j] : "");
        pasta->Biblioteca = arquivo;
        AdicionarPasta(std::move(pasta));
    }
}

// Columns are added while the folder is still outside the list, so an exception there frees the
// folder and leaves m_pastas as it was.
void TUPastas::AdicionarPasta(std::unique_ptr<TUPasta> pasta)
{
    AdicionarColunas(*pasta);
    m_pastas.push_back(std::move(pasta));
}

void TUPastas::AdicionarColuna(TUPasta &pasta, int dadoID, bool mostrar, const QString &igual)
{
    const TBMetaDado *md = m_ambiente.MetaDado(dadoID);
    // Codes unknown to the dictionary, or known but not open to queries, are passed over silently.
    // This lets AdicionarFaixa run across gaps, but it also means that a value given in igual is
    // lost along with its column.
    if (!md || !md->Consultavel)
        return;
    auto coluna = std::make_unique<TUColuna>(dadoID, md);
    // mostrar can hide a column but cannot force it to show: with true, the dictionary's own
    // default still decides. A hidden column remains in the list and counts for GetColuna, though
    // not for ObterColunaVisivel.
    coluna->ItemConsulta.Mostrar = mostrar && md->ColunaConsultaDefault;
    coluna->ItemConsulta.Ordem = TBItemConsulta::ORDEM_NENHUMA;
    coluna->ItemConsulta.Igual = igual;
    pasta.Colunas.Adicionar(std::move(coluna));
}

// Adds the items from inicio to fim, both included, in steps of 10: 100 to 130 tries 100, 110, 120
// and 130. A code off that step is never tried, and a start above the end adds nothing.
void TUPastas::AdicionarFaixa(TUPasta &pasta, int inicio, int fim, bool mostrar)
{
    for (int id = inicio; id <= fim; id += 10)
        AdicionarColuna(pasta, id, mostrar);
}

// Builds the columns in the order they will be listed: first those common to record folders, then
// those of the folder's kind and object. The order of the calls fixes the positions that GetColuna
// and ObterColunaVisivel use.
void TUPastas::AdicionarColunas(TUPasta &pasta)
{
    const int tipo = pasta.TipoPasta;
    if (pasta.ListaRegistros()) {
        int area = AREA_PERMANENTE;
        if (tipo >= tpaRegNovoPlanos && tipo <= tpaRegNovoSeries)
            area = AREA_NOVO;
        else if (tipo >= tpaRegImpPlanos && tipo <= tpaRegImpSeries)
            area = AREA_IMPORTADO;
        else if (tipo == tpaRegTempSeries)
            area = AREA_TEMPORARIO;
        // For the folders of removed records the area is shown as a column with no value set. The
        // others hide it and carry their own area's code as its value, so the permanent area left
        // in the variable is not used for removed records.
        const bool lixeira = tipo >= tpaRegExcPlanos && tipo <= tpaRegExcSeries;

        AdicionarColuna(pasta, DADO_REGISTRO_ID, true);
        if (lixeira)
            AdicionarColuna(pasta, DADO_AREA, true);
        else
            AdicionarColuna(pasta, DADO_AREA, false, QString::number(area));
        AdicionarColuna(pasta, DADO_TEMPORARIO, false, QString::number(0));
        // The hidden value separates the two groups: REMOVIDO_SIM for folders of removed records,
        // REMOVIDO_NAO for the rest.
        AdicionarColuna(pasta, DADO_REMOVIDO, false, QString::number(lixeira ? REMOVIDO_SIM : REMOVIDO_NAO));
        if (area == AREA_IMPORTADO)
            AdicionarColuna(pasta, DADO_REPETIDO, true);
    }

    const int obj = pasta.TipoObjeto;
    // Kinds without a case, such as intermediate, tool and chart folders, end with no columns at
    // all, since the block above skips them too.
    switch (tipo) {
    case tpaRegPlanos:
    case tpaRegNovoPlanos:
    case tpaRegImpPlanos:
    case tpaRegExcPlanos:
        // Any other object kind under a plans folder keeps just the common columns.
        if (obj == tregPlanTrab)
            AdicionarFaixa(pasta, DADO_PLANTRAB_ANO, DADO_PLANTRAB_PONTO_OBSERVACOES, true);
        break;
    case tpaRegInventario:
    case tpaRegNovoInventario:
    case tpaRegImpInventario:
    case tpaRegExcInventario: {
        // First and last dictionary code for each record kind. The bounds work only while the
        // items of a kind keep contiguous codes in steps of 10; an item added past the last one
        // needs its bound moved here.
        struct {
            int tipo, inicio, fim;
        } static const faixas[] = {
            {tregBacia, DADO_CODIGO_BACIA, DADO_NOME_BACIA},
            {tregSubBacia, DADO_SUBBACIA_BACIA, DADO_NOME_SUBBACIA},
            {tregRio, DADO_RIO_BACIA, DADO_RIO_ESTADO},
            {tregEstado, DADO_CODIGO_ESTADO, DADO_NOME_ESTADO},
            {tregMunicipio, DADO_MUNICIPIO_ESTADO, DADO_NOME_MUNICIPIO},
            {tregEntidade, DADO_CODIGO_ENTIDADE, DADO_NOME_ENTIDADE},
            {tregEstacao, DADO_ESTACAO_BACIA, DADO_ESTACAO_NUM_IMAGENS},
            {tregMetodoObtencao, DADO_CODIGO_METODO_OBTENCAO, DADO_NOME_METODO_OBTENCAO},
            {tregModeloEquipamento, DADO_CODIGO_MODELO_EQUIPAMENTO, DADO_MODELO_EQUIPAMENTO_MARCA},
            {tregObservador, DADO_CPF_OBSERVADOR, DADO_OBSERVADOR_ID},
            {tregTipoMonitoramento, DADO_CODIGO_TIPO_MONITORAMENTO, DADO_NOME_TIPO_MONITORAMENTO},
            {tregTipoFormaTransmissao, DADO_CODIGO_TIPO_FORMA_TRANSMISSAO, DADO_NOME_TIPO_FORMA_TRANSMISSAO},
            {tregTipoMarca, DADO_CODIGO_TIPO_MARCA, DADO_NOME_TIPO_MARCA},
            {tregTipoEquipamento, DADO_CODIGO_TIPO_EQUIPAMENTO, DADO_NOME_TIPO_EQUIPAMENTO},
            {tregFichaDescritiva, DADO_FICHA_DATA, DADO_FICHA_DATA_ALTERACAO},
            {tregFichaMonitoramento, DADO_FICHA_MONITORAMENTO_RESPONSAVEL, DADO_FICHA_MONITORAMENTO_ID},
            {tregFichaEquipamento, DADO_FICHA_EQUIPAMENTO_TIPO, DADO_FICHA_EQUIPAMENTO_ID},
            {tregFichaReferenciaNivel, DADO_FICHA_NIVEL_CODIGO, DADO_FICHA_NIVEL_OBSERVACAO},
        };
        // No match is not an error: the folder then has the common columns alone.
        for (const auto &f : faixas)
            if (f.tipo == obj)
                AdicionarFaixa(pasta, f.inicio, f.fim, true);
        break;
    }
    case tpaRegSeries:
    case tpaRegNovoSeries:
    case tpaRegImpSeries:
    case tpaRegExcSeries:
    case tpaRegTempSeries: {
        // These two come ahead of the other station data, so a series list begins with them after
        // the common columns.
        AdicionarColuna(pasta, DADO_ESTACAO_CODIGO, true);
        AdicionarColuna(pasta, DADO_NIVEL_CONSISTENCIA, true);
        // The remaining station data goes in hidden, whatever the dictionary's default says, so it
        // is present in the column list without widening the view. Codes lying between the two
        // ranges are not added here.
        AdicionarFaixa(pasta, DADO_ESTACAO_BACIA, DADO_ESTACAO_TIPO, false);
        AdicionarFaixa(pasta, DADO_NOME_ESTACAO, DADO_ESTACAO_NUM_IMAGENS, false);
        // The folder's MediaDiaria as the text "1" or "0", used only by the stage and discharge
        // series below.
        const QString media = QString::number(pasta.MediaDiaria ? 1 : 0);
        // The range is split around the daily-mean column so that this one goes in hidden and with
        // its value. A single range across it would add it with no value, and records of both
        // sorts would no longer be told apart.
        if (obj == tregCotas) {
            AdicionarFaixa(pasta, DADO_COTAS_DATA, DADO_COTAS_HORA, true);
            AdicionarColuna(pasta, DADO_COTAS_MEDIA_DIARIA, false, media);
            AdicionarFaixa(pasta, DADO_COTAS_ORIGEM, DADO_COTA_DIA31, true);
        } else if (obj == tregVazoes) {
            AdicionarFaixa(pasta, DADO_VAZOES_DATA, DADO_VAZOES_HORA, true);
            AdicionarColuna(pasta, DADO_VAZOES_MEDIA_DIARIA, false, media);
            AdicionarFaixa(pasta, DADO_VAZOES_METODO, DADO_VAZAO_DIA31, true);
        } else {
            // Series kinds that need no daily-mean value, each covered by a single range under the
            // same rule of contiguous codes.
            struct {
                int tipo, inicio, fim;
            } static const faixas[] = {
                {tregCotas24, DADO_COTAS24_DATA, DADO_COTA_HORA23},
                {tregChuvas, DADO_CHUVAS_DATA, DADO_CHUVA_DIA31},
                {tregChuvas2, DADO_CHUVAS2_DATA, DADO_CHUVA2_LEITURA2_DIA31},
                {tregChuvas24, DADO_CHUVAS24_DATA, DADO_CHUVA_HORA23},
                {tregClima, DADO_CLIMA_DATA, DADO_CLIMA_DIA31},
                {tregQualAgua, DADO_QUALAGUA_DATA, DADO_QUALAGUA_ZOOPLANCTON_TOTAL},
                {tregResumoDescarga, DADO_RESUMO_DATA, DADO_RESUMO_MEDIDOR_VAZAO},
                {tregMedDescADCP, DADO_ADCP_DATA, DADO_ADCP_MEDICAO_OBS},
                {tregMedDescMolinete, DADO_MOLINETE_DATA, DADO_MOLINETE_VERTICAL_TEMPO6},
                {tregSedimentos, DADO_SEDIMENTOS_DATA, DADO_SEDIMENTOS_OBSERVACOES},
                {tregGranulometria, DADO_GRANULOMETRIA_DATA, DADO_GRANULOMETRIA_SUSP_D90},
                {tregCurvaDescarga, DADO_CURVA_VALIDADE_INICIO, DADO_CURVA_TABELA_VAZAO},
                {tregPerfilTransversal, DADO_PERFIL_DATA, DADO_PERFIL_PROFUNDIDADE_MEDIA},
                {tregVazoes24, DADO_VAZOES24_DATA, DADO_VAZAO_HORA23},
                {tregMedicaoDescarga, DADO_MOLINETE_DATA, DADO_MOLINETE_VERTICAL_TEMPO6},
            };
            for (const auto &f : faixas)
                if (f.tipo == obj)
                    AdicionarFaixa(pasta, f.inicio, f.fim, true);
        }
        break;
    }
    // User folders are not record folders for ListaRegistros, so these are their only columns,
    // with no area or removal values before them.
    case tpaUsuarios:
        AdicionarFaixa(pasta, DADO_USUARIO_ID, DADO_USUARIO_SENHA, true);
        break;
    default:
        break;
    }
}

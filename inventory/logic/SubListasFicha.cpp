/*
 * Defines the grid columns, queries, writes and removals behind the five lists of a descriptive
 * sheet. A list is chosen by its selector, which picks both a column definition and a SELECT; the
 * two must agree in column order, because cells are read by position. Rows marked in a grid become
 * RegistroIDs through CodigosSelecionados, and these go on to RemoverSubLinhas or name the
 * monitoring row for GravarEquipamento. The stores and the removal first pass ExigirFicha, so an
 * unstored or read-only sheet stops them before the database is touched. A store given registroID
 * 0 inserts, and any other value updates that row.
 */
#include "inventory/logic/SubListasFicha.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/ItensDados.h"
#include "core/RegistrosApoio.h"
#include "core/Usuario.h"
#include "data/BancosAbertos.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DFichaSubRegistros.h"
#include "data/DImagem.h"
#include "data/TamanhoColunas.h"
#include "inventory/logic/ImagensEstacao.h"
#include "shell/logic/ModeloConsulta.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

#include "core/TextoUtf8.h"

namespace {

// Builds one column. A width of 0 hides it while its value stays readable by index, and dado 0
// means no dictionary item is tied to it.
TColunaSubLista C(const char *campo, const QString &titulo, int largura, int dado = 0)
{
    return {QString::fromUtf8(campo), titulo, largura, dado};
}

// Columns of the monitoring grid. The visible ones hold names ready to show, and the hidden ones
// carry the codes of the same row, so no column needs a data item.
TDefinicaoSubLista Monitoramento()
{
    TDefinicaoSubLista d;
    d.lista = LISTA_FICHA_MONITORAMENTO;
    // The two date columns have no data item; DadoExibicao recognises them by their field names,
    // so renaming dataativacao or datadesativacao here would lose the dd/mm/yyyy display.
    d.colunas = {C("nometipomonitoramento", S("Tipo de Monitoramento"), 209),
                 C("siglaeresponsavel", S("Entidade Responsável"), 209),
                 C("dataativacao", S("Data Instalação"), 209),
                 C("datadesativacao", S("Data Desativação"), 209),
                 C("nomemetodoobtencao", S("Método Obtenção"), 209),
                 C("nometipoformatransmissao", S("Forma de Transmissão"), 209),
                 C("registroid", S("Forma de Transmissão"), 0),
                 C("responsavelcodigo", S("Código Responsável"), 0),
                 C("tipomonitoramentocodigo", S("Código Monitoramento"), 0),
                 C("formatransmissaocodigo", S("Código Forma Transmissão"), 0),
                 C("metodoobtencaocodigo", S("Código Metodo Obtenção"), 0),
                 C("latitude", S("Latitude"), 0),
                 C("longitude", S("Longitude"), 0),
                 C("altitude", S("Altitude"), 0),
                 C("MetodoAltimetricoCodigo", S("Metodo Altimetrico"), 0),
                 C("MetodoPlanimetricoCodigo", S("Metodo Planimetrico"), 0),
                 C("fichadescritivacodigo", QString(), LARGURA_PADRAO)};
    // Counted from 0, registroid is the seventh column. Inserting a column before it means raising
    // this index, or selections would yield the wrong ids.
    d.colunaRegistroID = 6;
    return d;
}

// Columns of the equipment grid, whose query is keyed by a monitoring row and not by the sheet.
TDefinicaoSubLista Equipamento()
{
    TDefinicaoSubLista d;
    d.lista = LISTA_FICHA_EQUIPAMENTO;
    const char *campos[] = {"nomeequipamento", "nomemarca", "nomemodelo", "nserie", "npatrimonio",
                            "dataativacao", "datadesativacao", "tipoequipamentocodigo", "tipomarcacodigo",
                            "tipomodelocodigo", "fichamonitoramentocodigo", "fichadescritivacodigo", "RegistroID"};
    const QStringList titulos = {S("Nome do Equipamento"), S("Nome da Marca"), S("Nome do Modelo"), S("Nº de Série"),
                                 S("Nº de Patrimônio"), S("Data de Ativação "), S("Data de Desativação"),
                                 S("Código de Equipamento"), S("Código da Marca"), S("Código do Modelo"),
                                 S("Código do Monitoramento"), S("Código da Ficha Descritiva"),
                                 S("Código da Ficha Equipamento")};
    // Fields and headings are paired by index, so both lists and the bound 13 must change
    // together. Indexes 0 to 6 are shown at width 209; 7 to 12 are codes and ids, kept hidden.
    for (int i = 0; i < 13; ++i)
        d.colunas.append(C(campos[i], titulos.at(i), i < 7 ? 209 : 0));
    d.colunaRegistroID = 12;
    return d;
}

// Columns of the reference-level grid: seven visible ones tied to data items, then four hidden
// ones with keys and codes.
TDefinicaoSubLista ReferenciaNivel()
{
    TDefinicaoSubLista d;
    d.lista = LISTA_FICHA_REFERENCIA_NIVEL;
    d.colunas = {C("rn", S("RN"), 47, DADO_FICHA_NIVEL_RN),
                 C("Cota", S("Cota"), 68, DADO_FICHA_NIVEL_COTA),
                 C("estabilidade", S("Estabilidade"), 80, DADO_FICHA_NIVEL_ESTABILIDADE),
                 C("altitude", S("Altitude"), 88, DADO_FICHA_NIVEL_ALTITUDE),
                 C("metodoaltimetricocodigo", S("Método Altimetrico"), 190, DADO_FICHA_NIVEL_METODO_ALTIMETRICO),
                 C("descricao", S("Descrição"), 210, DADO_FICHA_NIVEL_DESCRICAO),
                 C("observacao", S("Observação"), 210, DADO_FICHA_NIVEL_OBSERVACAO),
                 C("codigo", S("Observação"), 0),
                 C("fichadescritivacodigo", S("Observação"), 0),
                 C("codigoestabilidade", S("Código Estabilidade"), 0),
                 C("codigometodoaltimetricocodigo", S("Código Altimetrico"), 0)};
    // The view's "codigo" is the row's RegistroID.
    d.colunaRegistroID = 7;
    return d;
}

// Columns of the measuring-section grid, built in three steps whose order fixes the indexes: 16
// visible columns, 13 hidden aliases, then the id.
TDefinicaoSubLista SecaoMedicao()
{
    TDefinicaoSubLista d;
    d.lista = LISTA_FICHA_SECAO_MEDICAO;
    d.colunas = {
        C("distanciasecaoregua", S("Dist. da Seção de Réguas (m)"), 167, DADO_FICHA_SECAO_DISTANCIA_REGUA),
        C("localizacaocodigo", S("Localização"), 95, DADO_FICHA_SECAO_LOCALIZACAO),
        C("tipotravessiapredominantecodigo", S("Tipo de Travessia Predominante"), 181, DADO_FICHA_SECAO_TRAVESSIA),
        C("distanciaPIPF", S("Distância PI/PF (m)"), 116, DADO_FICHA_SECAO_DISTANCIA_PIPF),
        C("naturezaleitocodigo", S("Natureza do Leito"), 127, DADO_FICHA_SECAO_NATUREZA_LEITO),
        C("processomedicaocodigo", S("Processo de Medição"), 132, DADO_FICHA_SECAO_PROCESSO_MEDICAO),
        C("regimecodigo", S("Regime"), 98, DADO_FICHA_SECAO_REGIME),
        C("conformacaocodigo", S("Conformação"), 118, DADO_FICHA_SECAO_CONFORMACAO),
        C("fundo", S("Fundo"), 101, DADO_FICHA_SECAO_FUNDO),
        C("MargemDNaturezacodigo", S("Margem Direita Natureza Predominante"), 219, DADO_FICHA_SECAO_DIREITA_NATUREZA),
        C("MargemDVegetacaocodigo", S("Margem Direita Vegetação Predominante"), 226,
          DADO_FICHA_SECAO_DIREITA_VEGETACAO),
        C("MargemDInclinacaocodigo", S("Margem Direita  Inclinação"), 158, DADO_FICHA_SECAO_DIREITA_INCLINACAO),
        C("MargemENaturezacodigo", S("Margem Esquerda Natureza Predominante"), 226, DADO_FICHA_SECAO_ESQUERDA_NATUREZA),
        C("MargemEVegetacaocodigo", S("Margem Esquerda Vegetação Predominante"), 238,
          DADO_FICHA_SECAO_ESQUERDA_VEGETACAO),
        C("MargemEInclinacaocodigo", S("Margem Esquerda  Inclinação"), 173, DADO_FICHA_SECAO_ESQUERDA_INCLINACAO),
        C("observacao", S("Observações"), 200, DADO_FICHA_SECAO_OBSERVACAO)};
    // These names must match the aliases of the SELECT, in the same order. They follow the visible
    // columns, leaving out the two distances and the remarks, which have no such alias.
    const char *aliases[] = {"metodolocalizacaocodigoMedicao", "metodotipotravessiapredominantecodigoMedicao",
                             "metodonaturezaleitocodigoMedicao", "metodoprocessomedicaocodigoMedicao",
                             "metodoregimecodigoMedicao", "metodoconformacaocodigoMedicao", "metodofundoCodigoMedicao",
                             "metodoMargemDNaturezacodigoMedicao", "metodoMargemDVegetacaocodigoMedicao",
                             "metodoMargemDInclinacaocodigoMedicao", "metodoMargemENaturezacodigoMedicao",
                             "metodoMargemEVegetacaocodigoMedicao", "metodoMargemEInclinacaocodigoMedicao"};
    for (const char *a : aliases)
        d.colunas.append(C(a, QString(), 0));
    d.colunas.append(C("RegistroID", QString(), 0));
    // 16 visible columns plus 13 aliases take indexes 0 to 28, so RegistroID lands on 29. Adding a
    // column to either group moves it.
    d.colunaRegistroID = 29;
    return d;
}

// Columns of the picture grid. The id column is hidden yet has a data item, unlike the hidden ids
// of the other lists.
TDefinicaoSubLista Imagem()
{
    TDefinicaoSubLista d;
    d.lista = LISTA_FICHA_IMAGEM;
    d.colunas = {C("tipoimagemcodigo", S("Tipo de Imagem"), 238, DADO_FICHA_IMAGEM_TIPO),
                 C("nomeresponsavel", S("Nome Responsável"), 238, DADO_FICHA_IMAGEM_RESPONSAVEL),
                 C("data", S("Data"), 209, DADO_FICHA_IMAGEM_DATA),
                 C("descricao", S("Descrição"), 238, DADO_FICHA_IMAGEM_DESCRICAO),
                 C("RegistroID", QString(), 0, DADO_FICHA_IMAGEM_ID),
                 C("metodotipoimagemcodigo", QString(), 0),
                 C("imagem", QString(), 0)};
    d.colunaRegistroID = 4;
    return d;
}

// Common gate of the stores and the removal. The order decides the message: a sheet not yet stored
// asks the user to save it, even when it is read-only too.
void ExigirFicha(const TFichaSubListas &ficha)
{
    if (ficha.codigo == 0 || EhNulo(ficha.codigo))
        throw EUExcecao(MENSAGEM_SALVE_FICHA);
    if (!ficha.gravavel)
        throw EUExcecao(MENSAGEM_FICHA_SOMENTE_LEITURA);
    // The level of the current user is checked again here, so a gravavel flag set by the caller is
    // not enough by itself.
    if (Usuario().TipoUsuario < NIVEL_USUARIO_TECNICO)
        throw EUExcecao(MENSAGEM_FICHA_SOMENTE_LEITURA);
}

// Shared store for the row kinds whose storage object can be created from the record type. It sets
// the id that decides between insert and update, and returns the id that Salvar gives.
double Gravar(TDBanco &banco, TTipoRegistro tipo, TBRegistro &linha, double registroID)
{
    const double anterior = linha.RegistroID;
    linha.RegistroID = registroID;
    linha.Removido = REMOVIDO_NAO;
    try {
        return banco.CriarArmazenador(tipo)->Salvar(linha);
    } catch (...) {
        // A failed store gives the caller's row its former id back, so a row that was not written
        // does not keep the id meant for it; the exception then goes on to the caller.
        linha.RegistroID = anterior;
        throw;
    }
}

}  // namespace

const TDefinicaoSubLista &DefinicaoSubLista(int lista)
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // returned reference.
    static const TDefinicaoSubLista mon = Monitoramento(), equ = Equipamento(), ref = ReferenciaNivel(),
                                    sec = SecaoMedicao(), img = Imagem();
    switch (lista) {
    case LISTA_FICHA_MONITORAMENTO: return mon;
    case LISTA_FICHA_EQUIPAMENTO: return equ;
    case LISTA_FICHA_REFERENCIA_NIVEL: return ref;
    case LISTA_FICHA_SECAO_MEDICAO: return sec;
    case LISTA_FICHA_IMAGEM: return img;
    default: throw EUExcecao(S("Lista da ficha desconhecida: %1").arg(lista));
    }
}

// Flattens the data items of a definition into a vector by column index. Monitoring and equipment
// get an empty one, since their columns carry no items.
QList<int> ItensColunas(int lista)
{
    QList<int> itens;
    int tamanho = 0;
    if (lista == LISTA_FICHA_REFERENCIA_NIVEL)
        tamanho = 12;
    else if (lista == LISTA_FICHA_SECAO_MEDICAO)
        tamanho = 31;
    else if (lista == LISTA_FICHA_IMAGEM)
        tamanho = 8;
    else
        return itens;
    // Each vector is one longer than its grid: 12 entries for 11 columns, 31 for 30 and 8 for 7.
    // The zero fill leaves that last entry as "no item".
    itens.fill(0, tamanho);
    const auto &colunas = DefinicaoSubLista(lista).colunas;
    for (int i = 0; i < colunas.size() && i < tamanho; ++i)
        itens[i] = colunas.at(i).dado;
    return itens;
}

// The same command with its values written into the text, for reading; the list itself runs the
// bound form.
QString TextoSubLista(int lista, double chave)
{
    return TextoComValores(ComandoSubLista(lista, chave));
}

// The meaning of chave depends on the list: for equipment it is the RegistroID of a monitoring
// row, for the other four that of the sheet.
TSqlParametros ComandoSubLista(int lista, double chave)
{
    switch (lista) {
    case LISTA_FICHA_MONITORAMENTO: return TDFichaMonitoramento::ComandoMonitoramentos(chave);
    case LISTA_FICHA_EQUIPAMENTO: return TDFichaEquipamento::ComandoEquipamentosMonitoramento(chave);
    case LISTA_FICHA_REFERENCIA_NIVEL: return TDFichaReferenciaNivel::ComandoReferencias(chave);
    case LISTA_FICHA_SECAO_MEDICAO: return TDfichaSecaoMedicao::ComandoSecoes(chave);
    case LISTA_FICHA_IMAGEM: return TDFichaImagem::ComandoImagens(chave);
    default: throw EUExcecao(S("Lista da ficha desconhecida: %1").arg(lista));
    }
}

// Turns marked grid rows into record ids, reading the column given by the definition's
// colunaRegistroID. The row list is taken by value, so sorting it leaves the caller's copy alone.
TVetorPersistenteID CodigosSelecionados(const TModeloConsulta &modelo, QList<int> linhas, int coluna)
{
    std::sort(linhas.begin(), linhas.end());
    // unique drops only neighbouring repeats, hence the sort before it. Rows 4, 1, 4 become 1, 4,
    // and each id is returned once even if several cells of a row were marked.
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    TVetorPersistenteID ids;
    for (int l : linhas) {
        bool ok = false;
        const double id = modelo.Valor(l, coluna).toDouble(&ok);
        // A cell that is not a number, or holds 0, gives no id and is skipped, so the result may
        // be shorter than the selection.
        if (ok && id != 0)
            ids.append(id);
    }
    return ids;
}

// ---- Buttons -----------------------------------------------------------------------------------

void TEstadoSubLista::Reiniciar(bool gravavel)
{
    // The measuring-section switch, m_habilitada, is left as it was: changing sheets does not turn
    // a disabled list on again.
    m_gravavel = gravavel;
    m_incluir = true;
    DesabilitarAlterar();
    LimparCodigoAlteracao();
}

// Incluir and Alterar swap places, so a loaded row can be updated but not inserted again by
// mistake. On a read-only sheet the flags still change, but the getters keep the buttons off.
void TEstadoSubLista::CarregarParaAlterar(double registroID)
{
    m_incluir = false;
    m_alterar = true;
    LerCodigoAlteracao(registroID);
}

// Returns to insert mode. The remembered id has to be cleared as well, or the next store would
// update the old row instead of inserting.
void TEstadoSubLista::Alterado()
{
    LimparCodigoAlteracao();
    DesabilitarAlterar();
    m_incluir = true;
}

// Works out the flag that Reiniciar and TFichaSubListas take. All four conditions must hold, so a
// sheet with RegistroID 0 is refused whatever the user's level.
bool FichaGravavel(const TBRegistro &ficha, const TBUsuario &usuario)
{
    return ficha.RegistroID != 0 && ficha.Importado != AREA_TEMPORARIO && ficha.Removido == REMOVIDO_NAO
        && usuario.TipoUsuario >= NIVEL_USUARIO_TECNICO;
}

// ---- Stores and removals --------------------------------------------------------------------------

double GravarMonitoramento(TDBanco &banco, const TFichaSubListas &ficha, TBfichamonitoramento &linha,
                           double registroID)
{
    ExigirFicha(ficha);
    // The owner key comes from the sheet and overwrites whatever the caller left in the row, so a
    // row cannot be stored under another sheet.
    linha.fichadescritivacodigo = ficha.codigo;
    return Gravar(banco, tregFichaMonitoramento, linha, registroID);
}

double GravarEquipamento(TDBanco &banco, const TFichaSubListas &ficha, const TVetorPersistenteID &monitoramentos,
                         TBfichaEquipamento &linha, double registroID)
{
    ExigirFicha(ficha);
    // Exactly one id is accepted, because the equipment row has room for a single monitoring key.
    // Two marked rows are refused just like none.
    if (monitoramentos.size() != 1 || monitoramentos.first() == 0 || EhNulo(monitoramentos.first()))
        throw EUExcecao(MENSAGEM_SELECIONE_MONITORAMENTO);
    linha.fichadescritivacodigo = ficha.codigo;
    linha.FichaMonitoramentoCodigo = monitoramentos.first();
    return Gravar(banco, tregFichaEquipamento, linha, registroID);
}

double GravarReferenciaNivel(TDBanco &banco, const TFichaSubListas &ficha, TBfichaReferenciaNivel &linha,
                             double registroID)
{
    ExigirFicha(ficha);
    // Checked before the row is changed, so a description refused for its length leaves linha as
    // the caller passed it.
    ChecarTamanhoColuna(DADO_FICHA_NIVEL_DESCRICAO, S("fichareferencianivel"), S("descricao"), linha.descricao);
    linha.fichadescritivacodigo = ficha.codigo;
    return Gravar(banco, tregFichaReferenciaNivel, linha, registroID);
}

double GravarSecaoMedicao(TDBanco &banco, const TFichaSubListas &ficha, TBfichaSecaoMedicao &linha,
                          double registroID)
{
    ExigirFicha(ficha);
    linha.fichadescritivacodigo = ficha.codigo;
    const double anterior = linha.RegistroID;
    linha.RegistroID = registroID;
    linha.Removido = REMOVIDO_NAO;
    try {
        // Follows the same steps as Gravar, but saves through the section's own storage class
        // instead of one created from a record type. A change to the restore rule belongs in both
        // places.
        TDfichaSecaoMedicao armazenador(banco);
        return armazenador.Salvar(linha);
    } catch (...) {
        linha.RegistroID = anterior;
        throw;
    }
}

// The sheet is checked before the selection, so an unstored sheet raises its message even when no
// row is marked.
void RemoverSubLinhas(TDBanco &banco, const TFichaSubListas &ficha, int lista, const TVetorPersistenteID &ids)
{
    ExigirFicha(ficha);
    if (ids.isEmpty())
        return;
    // Everything runs inside one transaction; an exception leaving the block, including the one
    // for an unknown selector, undoes the deletes already made.
    NaTransacao(banco, [&] {
        switch (lista) {
        case LISTA_FICHA_MONITORAMENTO: {
            // The equipment of the rows first, in the same transaction.
            TDConsulta consulta(banco);
            // The ids are split into batches, each with its own condition text and parameters, so
            // one DELETE runs per batch. Deleting only the monitoring rows would leave equipment
            // pointing at keys that no longer exist.
            for (const TSqlParametros &condicao : CondicoesPorLoteParametros(ids, S("FichaMonitoramentoCodigo")))
                consulta.Executar(S("DELETE FROM fichaequipamento WHERE ") + condicao.Texto, condicao.Parametros);
            TDFichaMonitoramento(banco).Eliminar(ids);
            break;
        }
        case LISTA_FICHA_EQUIPAMENTO: TDFichaEquipamento(banco).Eliminar(ids); break;
        case LISTA_FICHA_REFERENCIA_NIVEL: TDFichaReferenciaNivel(banco).Eliminar(ids); break;
        case LISTA_FICHA_SECAO_MEDICAO: TDfichaSecaoMedicao(banco).Eliminar(ids); break;
        case LISTA_FICHA_IMAGEM: TDFichaImagem(banco).Eliminar(ids); break;
        default: throw EUExcecao(S("Lista da ficha desconhecida: %1").arg(lista));
        }
    });
}

// ---- Pictures ----------------------------------------------------------------------------------

bool TamanhoImagemPermitido(qint64 bytes) { return bytes >= 0 && bytes <= TAMANHO_MAXIMO_IMAGEM; }

// Shrinks a picture to fit the area but does not enlarge it: a 100 x 80 picture stays that size.
// An empty picture or area gives 0 x 0, which also avoids dividing by zero.
QSize AjustarImagem(const QSize &imagem, const QSize &area)
{
    if (imagem.isEmpty() || area.isEmpty())
        return QSize(0, 0);
    if (imagem.width() <= area.width() && imagem.height() <= area.height())
        return imagem;
    // The smaller ratio fits both sides. For 1834 x 1000 in 917 x 477 the ratios are 0.5 and
    // 0.477; 0.477 gives 874 x 477, where 0.5 would need a height of 500.
    const double fator = std::min(double(area.width()) / imagem.width(), double(area.height()) / imagem.height());
    // Rounded down, so the picture is never cut off; never below one pixel.
    const int w = std::max(1, std::min(area.width(), int(std::floor(imagem.width() * fator + 1e-9))));
    // The 1e-9 keeps a product such as 476.9999999999 from being floored to 476. The lower bound
    // matters for thin pictures: 10000 x 10 scales to a height of 0.917, which becomes 1.
    const int h = std::max(1, std::min(area.height(), int(std::floor(imagem.height() * fator + 1e-9))));
    return QSize(w, h);
}

int TipoImagemPorConteudo(const QString &arquivo)
{
    // Must come before the reader is created, so that a database file in use is refused without
    // being opened.
    RecusarLeituraDeBancoAberto(arquivo);
    QImageReader leitor(arquivo);
    // Makes the reader ignore the file's extension: a PNG renamed to .jpg is still reported as
    // PNG.
    leitor.setDecideFormatFromContent(true);
    const QByteArray formato = leitor.format().toLower();
    if (formato == "jpeg" || formato == "jpg")
        return TIPO_IMAGEM_JPG;
    if (formato == "png")
        return TIPO_IMAGEM_PNG;
    if (formato == "bmp")
        return TIPO_IMAGEM_BMP;
    if (formato == "tif" || formato == "tiff")
        return TIPO_IMAGEM_TIF;
    if (formato == "ico")
        return TIPO_IMAGEM_ICO;
    // Reached by unreadable files, whose format is empty, and by formats outside the five above,
    // such as GIF.
    return TIPO_IMAGEM_DESCONHECIDO;
}

// Checks run from the sheet to the texts to the file, and the record is changed only after all
// have passed. A refusal therefore leaves imagem untouched.
double SalvarImagemFicha(TDBanco &banco, const TFichaSubListas &ficha, TBFichaImagem &imagem,
                         const QString &arquivo, double registroID)
{
    ExigirFicha(ficha);
    ChecarTamanhoColuna(DADO_FICHA_IMAGEM_RESPONSAVEL, S("fichaimagem"), S("nomeresponsavel"), imagem.NomeResponsavel);
    ChecarTamanhoColuna(DADO_FICHA_IMAGEM_DESCRICAO, S("fichaimagem"), S("descricao"), imagem.Descricao);
    // A change too takes a file: the row receives it with the other fields.
    if (arquivo.isEmpty())
        throw EUExcecao(MENSAGEM_SELECIONE_IMAGEM);
    {
        const QFileInfo info(arquivo);
        // A folder or a path that does not exist gets the same message as no choice at all.
        if (!info.isFile())
            throw EUExcecao(MENSAGEM_SELECIONE_IMAGEM);
        // The bytes that are stored are measured, as they are.
        if (!TamanhoImagemPermitido(info.size()))
            throw EUExcecao(MENSAGEM_IMAGEM_GRANDE);
        // Also stops an empty file: 0 bytes pass the size limit, but no format can be recognised
        // in them.
        if (TipoImagemPorConteudo(arquivo) == TIPO_IMAGEM_DESCONHECIDO)
            throw EUExcecao(MENSAGEM_FORMATO_INVALIDO);
    }
    // Kept for the catch below: after a failed store the record must again name its former file,
    // together with the matching temporary flag. Restoring one without the other could mark the
    // user's own file as temporary.
    const double anterior = imagem.RegistroID;
    const QString arquivoAnterior = imagem.Arquivo;
    const bool temporarioAnterior = imagem.Temporario;
    imagem.RegistroID = registroID;
    imagem.FichaDescritivaCodigo = ficha.codigo;
    imagem.Removido = REMOVIDO_NAO;
    imagem.Temporario = false;  // the user's own file: never deleted
    imagem.Arquivo = arquivo;
    imagem.TipoImagem = TipoImagemPorConteudo(arquivo);
    try {
        TDFichaImagem armazenador(banco);
        const double id = armazenador.Salvar(imagem);
        return id;
    } catch (...) {
        imagem.RegistroID = anterior;
        imagem.Arquivo = arquivoAnterior;
        imagem.Temporario = temporarioAnterior;
        throw;
    }
}

// Works in two steps: Carregar fetches the row, then CarregarImagem puts the picture's bytes in a
// file named by Arquivo. An id of 0 or null returns a null image without a query.
QImage LerImagemFicha(TDBanco &banco, double registroID)
{
    if (registroID == 0 || EhNulo(registroID))
        return QImage();
    TDFichaImagem armazenador(banco);
    auto imagem = armazenador.Carregar(registroID);
    armazenador.CarregarImagem(*imagem);
    if (imagem->Arquivo.isEmpty())
        return QImage();
    // Decoded by content: the temporary file's extension comes from the
    // stored kind, which may not be what the bytes hold.
    return LerImagemArquivo(imagem->Arquivo);
}

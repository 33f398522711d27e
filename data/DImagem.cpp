/*
 * Stores pictures as a row of plain columns plus one blob column, for two tables that share the
 * template helpers at the top. A save checks the user's level, then writes the row and after it
 * the bytes inside one transaction, taking a new identifier when the object's is 0. Loading goes
 * in two steps: Carregar fills the object from the row, and a separate call brings the bytes,
 * which need the identifier and picture kind already set. Failures inside the try blocks leave
 * through RelancarComoFalhaAcesso.
 */
#include "data/DImagem.h"

#include "core/Arquivos.h"
#include "core/Datas.h"
#include "core/Imagem.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <QDate>
#include <QFile>

#include "core/TextoUtf8.h"

namespace {


// Deletes rows by identifier, 75 per statement, without a transaction.
void EliminarPorLotes(TDBanco &banco, const QString &tabela, const QString &coluna, const TVetorPersistenteID &ids)
{
    TDConsulta consulta(banco);
    // A lot fails only when none of its identifiers matches: if 74 of 75 rows exist, those 74 go
    // and the absent one is not reported.
    for (const TSqlParametros &termos : CondicoesPorLoteParametros(ids, coluna))
        if (consulta.Executar(S("DELETE FROM ") + tabela + S(" WHERE ") + termos.Texto, termos.Parametros) == 0)
            throw EDImagemNaoEncontrada();
}

// Opens the picture's row of the blob column; EDImagemNaoEncontrada when there
// is none.
void AbrirBlob(TDConsulta &consulta, const QString &tabela, const QString &colunaBlob, const QString &colunaID,
               double id)
{
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // must come from literals in the code; only the identifier is bound.
    consulta.Abrir(S("SELECT ") + colunaBlob + S(" FROM ") + tabela + S(" WHERE (") + colunaID + S(" = ?)"), {id});
    if (consulta.FimDeDados())
        throw EDImagemNaoEncontrada();
}

// The bytes of the open row's blob column: those of a column holding bytes,
// none for any other value.
QByteArray BytesBlob(const TDConsulta &consulta, const QString &colunaBlob)
{
    // toByteArray would also convert a text or a number into bytes, so the type is tested first
    // and such values, like a null, give an empty array.
    const QVariant valor = consulta.LerValor(colunaBlob);
    return valor.typeId() == QMetaType::QByteArray ? valor.toByteArray() : QByteArray();
}

// Reads a blob into a new temporary file with the extension of the picture kind;
// returns the bytes written (BytesBlob).
template <class T>
QByteArray LerBlob(TDBanco &banco, const QString &tabela, const QString &colunaBlob, const QString &colunaID, double id,
             T &imagem)
{
    TDConsulta consulta(banco);
    // The row is found before the file is created, so a missing picture leaves no temporary file
    // behind.
    AbrirBlob(consulta, tabela, colunaBlob, colunaID, id);
    const QString arquivo = CriarArquivoTemporario(S("~im"), imagem.ObterExtensao());
    // Until SetArquivo the object does not know the file, so a failed copy has to delete it here.
    try {
        consulta.SalvarBlobEmArquivo(colunaBlob, arquivo);
    } catch (...) {
        QFile::remove(arquivo);
        throw;
    }
    // SetArquivo can leave the kind unknown. The kind the object had before is kept aside and put
    // back in that case; a kind that is known after SetArquivo stands.
    const int tipo = imagem.TipoImagem;
    imagem.SetArquivo(arquivo);
    if (imagem.TipoImagem == TIPO_IMAGEM_DESCONHECIDO)
        imagem.TipoImagem = tipo;
    imagem.Temporario = true;
    // Read from the row that is still open, so the bytes returned and those in the file come from
    // the same SELECT.
    return BytesBlob(consulta, colunaBlob);
}

// Replaces a stored blob by the bytes of the object's file, on the caller's query.
template <class T>
void GravarBlob(TDConsulta &consulta, const QString &tabela, const QString &colunaBlob, const QString &colunaID,
                double id, const T &imagem)
{
    // Zero rows changed means that no row has this identifier; the blob write never creates one.
    if (consulta.CarregarBlobDeArquivo(tabela, colunaBlob, colunaID, id, imagem.Arquivo) == 0)
        throw EDImagemNaoEncontrada();
}

// The row in comando (INSERT for a new picture, UPDATE otherwise).
void GravarLinhaImagem(TDConsulta &consulta, const TDComandoSQL &comando, bool novo)
{
    // Zero rows means something different in each case: an INSERT that created nothing, or an
    // UPDATE whose picture no longer exists.
    if (novo) {
        if (consulta.Executar(comando.MontarInsercaoParametros()) == 0)
            throw EDFalhaCriacaoImagem();
    } else if (consulta.Executar(comando.MontarAtualizacaoParametros()) == 0) {
        throw EDImagemNaoEncontrada();
    }
}

// The row, then the bits of the picture's file when it names one.
template <class T>
void GravarLinhaEBits(TDConsulta &consulta, const TDComandoSQL &comando, bool novo, const QString &tabela,
                      const QString &colunaBlob, const QString &colunaID, double id, const T &imagem)
{
    // The row must come first: the blob write changes an existing row, and for a new picture there
    // is none before the INSERT. With no file named, the bytes already stored stay as they are.
    GravarLinhaImagem(consulta, comando, novo);
    if (!imagem.Arquivo.isEmpty())
        GravarBlob(consulta, tabela, colunaBlob, colunaID, id, imagem);
}

// Today by the clock of the computer running the program, not the database server's, and without a
// time of day.
double DiaDeHoje()
{
    return QDateParaData(QDate::currentDate());
}

// The constant exists for the side effect of its initialiser, which hands TDBanco a factory that
// builds a TDImagem on a given connection while the program's static objects are set up.
const bool registro_armazenador_imagem =
    TDBanco::RegistrarArmazenadorImagem([](TDBanco &b) { return std::make_unique<TDImagem>(b); });

} // namespace

// ---- TDImagem ---------------------------------------------------------------------------------

std::unique_ptr<TBImagem> TDImagem::Carregar(double imagemID)
{
    try {
        auto imagem = std::make_unique<TBImagem>();
        TDConsulta consulta(m_banco);
        // Bits is left out of the SELECT, so listing or editing pictures does not carry their
        // bytes.
        consulta.Abrir(S("SELECT RegistroID, Removido, TipoRegistro, Nome, TipoImagem FROM Imagem WHERE (ImagemID = ?)"),
                       {imagemID});
        if (consulta.FimDeDados())
            throw EDImagemNaoEncontrada();
        imagem->ImagemID = imagemID;
        imagem->RegistroID = consulta.LerFloat(S("RegistroID"));
        imagem->Removido = consulta.LerInteiro(S("Removido"));
        imagem->TipoRegistro = consulta.LerInteiro(S("TipoRegistro"));
        imagem->Nome = consulta.LerTexto(S("Nome"));
        imagem->TipoImagem = consulta.LerInteiro(S("TipoImagem"));
        return imagem;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

double TDImagem::Salvar(TBImagem &imagem)
{
    return SalvarComBits(imagem, nullptr);
}

double TDImagem::Salvar(TBImagem &imagem, const QByteArray &bits)
{
    // The pointer is never null here, so even an empty array replaces the stored bytes, whereas an
    // empty file name in the other overload leaves them alone.
    return SalvarComBits(imagem, &bits);
}

// Common path of both Salvar overloads: a null bits means the bytes come from the object's file,
// if it names one; otherwise *bits is stored and the file is ignored.
double TDImagem::SalvarComBits(TBImagem &imagem, const QByteArray *bits)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    // Remembered because the identifier is assigned to the object inside the transaction, before
    // it is known whether the writes succeed.
    const double anterior = imagem.ImagemID;
    try {
        TDConsulta consulta(m_banco);
        NaTransacao(m_banco, [&] {
            // Decided before the identifier is created, since afterwards ImagemID is no longer 0
            // and a new picture would look like an existing one.
            const bool novo = imagem.ImagemID == 0;
            if (novo)
                imagem.ImagemID = CriarIdentificador(consulta, S("ImagemID"));
            TDComandoSQL comando(m_banco);
            comando.DefinirTabela(S("Imagem"), S("ImagemID"), imagem.ImagemID);
            comando.AdicionarFloat(S("ImagemID"), imagem.ImagemID);
            comando.AdicionarFloat(S("RegistroID"), imagem.RegistroID);
            comando.AdicionarInteiro(S("Removido"), imagem.Removido);
            comando.AdicionarInteiro(S("TipoRegistro"), imagem.TipoRegistro);
            comando.AdicionarTexto(S("Nome"), imagem.Nome);
            comando.AdicionarInteiro(S("TipoImagem"), imagem.TipoImagem);
            if (!bits) {
                GravarLinhaEBits(consulta, comando, novo, S("Imagem"), S("Bits"), S("ImagemID"), imagem.ImagemID,
                                 imagem);
                // Leaves only the lambda; the transaction still completes and the identifier is
                // returned below.
                return;
            }
            GravarLinhaImagem(consulta, comando, novo);
            if (consulta.GravarBlob(S("Imagem"), S("Bits"), S("ImagemID"), imagem.ImagemID, *bits) == 0)
                throw EDImagemNaoEncontrada();
        });
        return imagem.ImagemID;
    } catch (...) {
        // Undoing the transaction does not undo the change in memory. If a new picture got 57 and
        // its write failed, ImagemID goes back to 0, so a second Salvar inserts again instead of
        // trying to update a row 57 that does not exist.
        imagem.ImagemID = anterior;
        RelancarComoFalhaAcesso();
    }
}

QByteArray TDImagem::LerBits(double imagemID)
{
    try {
        TDConsulta consulta(m_banco);
        AbrirBlob(consulta, S("Imagem"), S("Bits"), S("ImagemID"), imagemID);
        return BytesBlob(consulta, S("Bits"));
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

QByteArray TDImagem::CarregarBits(TBImagem &imagem)
{
    try {
        // The object must already have its ImagemID, and its picture kind as well, since the
        // temporary file takes its extension from that kind.
        return LerBlob(m_banco, S("Imagem"), S("Bits"), S("ImagemID"), imagem.ImagemID, imagem);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDImagem::SalvarBits(TBImagem &imagem)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        TDConsulta consulta(m_banco);
        consulta.DefinirSomenteLeitura(false);
        GravarBlob(consulta, S("Imagem"), S("Bits"), S("ImagemID"), imagem.ImagemID, imagem);
        // Reached only after the write succeeded: the object then stops treating its file as
        // temporary. After a failure the flag stays as it was. Salvar, by contrast, does not touch
        // it.
        imagem.Temporario = false;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDImagem::Eliminar(const TVetorPersistenteID &ids)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        // No transaction is opened here, unlike in Salvar; a caller that wants all the lots or
        // none has to provide one.
        EliminarPorLotes(m_banco, S("Imagem"), S("ImagemID"), ids);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

// Builds the same command as MontarPesquisaParametros from the same table and criteria, but
// returns it as text; a change to one has to be made in the other.
QString TDImagem::MontarPesquisa(const TCriterios &criterios)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(S("Imagem"));
    for (const TBItemConsulta &item : criterios)
        comando.AdicionarCriterio(item);
    return comando.Texto();
}

TSqlParametros TDImagem::MontarPesquisaParametros(const TCriterios &criterios)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(S("Imagem"));
    for (const TBItemConsulta &item : criterios)
        comando.AdicionarCriterio(item);
    return comando.Parametros();
}

// Finds the identifiers first and then loads each picture with Carregar, which runs its own query
// while this one is still open: 40 hits cost 41 SELECTs. A picture deleted between the two steps
// makes the whole search fail, not just that entry.
TListaImagens TDImagem::Pesquisar(const TCriterios &criterios)
{
    try {
        TListaImagens resultado;
        const TSqlParametros comando = MontarPesquisaParametros(criterios);
        // An empty command gives an empty list without touching the database.
        if (comando.Texto.isEmpty())
            return resultado;
        TDConsulta consulta(m_banco);
        consulta.Abrir(comando);
        for (; !consulta.FimDeDados(); consulta.Proximo())
            resultado.push_back(Carregar(consulta.LerFloat(S("ImagemID"))));
        return resultado;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

// ---- TDFichaImagem ---------------------------------------------------------------------------

QString TDFichaImagem::TextoImagens(double fichaCodigo)
{
    // Derived from the bound command, so the text shown cannot drift from the one that runs.
    return TextoComValores(ComandoImagens(fichaCodigo));
}

QString TDFichaImagem::TextoImagensTipo(double fichaCodigo, int categoria)
{
    return TextoComValores(ComandoImagensTipo(fichaCodigo, categoria));
}

TSqlParametros TDFichaImagem::ComandoImagens(double fichaCodigo)
{
    // tipoimagemcodigo is selected twice, the second time as metodotipoimagemcodigo, so readers
    // can find it under either name. ComandoImagensTipo appends to this text, so it has to end
    // inside the WHERE clause.
    return {S("SELECT tipoimagemcodigo,nomeresponsavel,data,descricao,RegistroID, tipoimagemcodigo AS "
              "metodotipoimagemcodigo,imagem FROM fichaimagem WHERE fichadescritivacodigo = ?"),
            {fichaCodigo}};
}

TSqlParametros TDFichaImagem::ComandoImagensTipo(double fichaCodigo, int categoria)
{
    // The category column holds text: compared with a text on every server.
    TSqlParametros c = ComandoImagens(fichaCodigo);
    // The new marker comes last, so its value must be the last parameter: sheet 12 and category 2
    // bind 12 and then the text "2".
    c.Texto += S(" and tipoimagemcodigo = ?");
    c.Parametros << QString::number(categoria);
    return c;
}

std::unique_ptr<TBFichaImagem> TDFichaImagem::Carregar(double registroID)
{
    try {
        auto imagem = std::make_unique<TBFichaImagem>();
        TDConsulta consulta(m_banco);
        consulta.Abrir(S("SELECT RegistroID, Removido, fichadescritivacodigo, tipoimagemcodigo, nomeresponsavel, "
                         "data, descricao, Tipoimagem FROM fichaimagem WHERE (RegistroID = ?)"),
                       {registroID});
        if (consulta.FimDeDados())
            throw EDImagemNaoEncontrada();
        imagem->RegistroID = registroID;
        imagem->Removido = consulta.LerInteiro(S("Removido"));
        imagem->FichaDescritivaCodigo = consulta.LerFloat(S("fichadescritivacodigo"));
        // The category is a text column: an empty or blank one becomes NULO_INT, while "2" becomes
        // 2. Salvar does the reverse.
        imagem->TipoImagemCodigo = consulta.LerTexto(S("tipoimagemcodigo")).trimmed().isEmpty()
            ? NULO_INT
            : consulta.LerInteiro(S("tipoimagemcodigo"));
        imagem->NomeResponsavel = consulta.LerTexto(S("nomeresponsavel"));
        imagem->Data = consulta.LerData(S("data"));
        imagem->Descricao = consulta.LerTexto(S("descricao"));
        // Tipoimagem is the picture kind, a separate column from the category in tipoimagemcodigo.
        // A null is turned into the unknown kind, so the rest of the code has one value to test
        // for.
        const int tipo = consulta.LerInteiro(S("Tipoimagem"));
        imagem->TipoImagem = EhNulo(tipo) ? TIPO_IMAGEM_DESCONHECIDO : tipo;
        return imagem;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

double TDFichaImagem::Salvar(TBFichaImagem &imagem)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    // Same precaution as in TDImagem: the identifier is set within the transaction and put back if
    // anything fails, so a retry still inserts.
    const double anterior = imagem.RegistroID;
    try {
        TDConsulta consulta(m_banco);
        NaTransacao(m_banco, [&] {
            const bool novo = imagem.RegistroID == 0;
            if (novo)
                imagem.RegistroID = CriarIdentificador(consulta, S("RegistroID"));
            TDComandoSQL comando(m_banco);
            comando.DefinirTabela(S("fichaimagem"), S("RegistroID"), imagem.RegistroID);
            comando.AdicionarFloat(S("RegistroID"), imagem.RegistroID);
            comando.AdicionarInteiro(S("Removido"), imagem.Removido);
            comando.AdicionarFloat(S("fichadescritivacodigo"), imagem.FichaDescritivaCodigo);
            // A null category is written as an empty text, never as the digits of NULO_INT, which
            // Carregar would read back as a real category.
            comando.AdicionarTexto(S("tipoimagemcodigo"),
                                   EhNulo(imagem.TipoImagemCodigo) ? QString() : QString::number(imagem.TipoImagemCodigo));
            comando.AdicionarTexto(S("nomeresponsavel"), imagem.NomeResponsavel);
            comando.AdicionarTexto(S("descricao"), imagem.Descricao);
            comando.AdicionarInteiro(S("Tipoimagem"), imagem.TipoImagem);
            comando.AdicionarData(S("data"), imagem.Data);
            // Only one of the two dates enters the command, so an update leaves the insertion date
            // untouched. RespAlt, in contrast, is written both on insertion and on change.
            comando.AdicionarData(novo ? S("DataIns") : S("DataAlt"), DiaDeHoje());
            comando.AdicionarInteiro(S("RespAlt"), ObterUsuarioResponsavel());
            GravarLinhaEBits(consulta, comando, novo, S("fichaimagem"), S("imagem"), S("RegistroID"), imagem.RegistroID, imagem);
        });
        return imagem.RegistroID;
    } catch (...) {
        imagem.RegistroID = anterior;
        RelancarComoFalhaAcesso();
    }
}

void TDFichaImagem::CarregarImagem(TBFichaImagem &imagem)
{
    try {
        // The bytes returned are dropped; the result is the temporary file now named by the
        // object.
        LerBlob(m_banco, S("fichaimagem"), S("imagem"), S("RegistroID"), imagem.RegistroID, imagem);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDFichaImagem::SalvarImagem(TBFichaImagem &imagem)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        TDConsulta consulta(m_banco);
        consulta.DefinirSomenteLeitura(false);
        GravarBlob(consulta, S("fichaimagem"), S("imagem"), S("RegistroID"), imagem.RegistroID, imagem);
        imagem.Temporario = false;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDFichaImagem::Eliminar(const TVetorPersistenteID &ids)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        // Deletes lot by lot outside any transaction of its own, as TDImagem::Eliminar does.
        EliminarPorLotes(m_banco, S("fichaimagem"), S("RegistroID"), ids);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

/*
 * Keeps in memory what an import has learnt about the files it reads and the record kinds it
 * lists. Most lookups follow one path: search a cache, build the entry on a miss, store it and
 * return it. The file's objects are the exception: one set is held, replaced when the connection
 * or its schema version changes. Reading those objects also builds the statement that
 * TabelasComLinhas later runs, so ObjetosDoArquivo has to come first.
 */
#include "interchange/logic/MemoriaIntercambio.h"

#include "interchange/logic/AtualizacaoIntercambio.h"
#include "interchange/logic/QuadroTrabalho.h"
#include "interchange/logic/TiposIntercambio.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/Registro.h"
#include "core/TextoUtf8.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/EsquemaSQLite.h"

#include <memory>

// The bound positions come back as the result rows, so each returned number is an index into the
// answer. With three main tables and the pictures' table (positions 0 to 3), rows 0 and 2 give
// true, false, true, false. A position that does not come back stays false, meaning an empty
// table.
std::optional<QList<bool>> TabelasComLinhas(TDBanco &arquivo, const TObjetosArquivoIntercambio &objetos)
{
    try {
        QList<bool> cheias(objetos.ComLinhas.Parametros.size(), false);
        // With no tables to probe the statement text is empty too, so it must not be run; the
        // empty list is a valid answer, unlike nullopt, which means unknown.
        if (objetos.ComLinhas.Parametros.isEmpty())
            return cheias;
        if (!arquivo.Driver())
            return std::nullopt;
        for (const double i : arquivo.Driver()->ListarIdentificadores(objetos.ComLinhas))
            if (i >= 0 && i < double(cheias.size()))
                cheias[qsizetype(i)] = true;
        return cheias;
    } catch (...) {
        // Any failure becomes "could not tell", so that a kind is not mistaken for an empty one.
        return std::nullopt;
    }
}

std::optional<TObjetosArquivoIntercambio> TMemoriaIntercambio::ObjetosDoArquivo(TDBanco &arquivo)
{
    try {
        if (!arquivo.Driver())
            return std::nullopt;
        const quint64 driver = arquivo.Driver()->Numero();
        const qint64 esquema = EsquemaSQLite::VersaoEsquema(arquivo);
        // A negative version never matches, so in that case the objects are read again on every
        // call.
        if (esquema >= 0 && m_driver == driver && m_esquema == esquema)
            return m_objetos;
        TObjetosArquivoIntercambio objetos;
        for (const EsquemaSQLite::TObjeto &objeto : EsquemaSQLite::TabelasEVisoes(arquivo)) {
            const QByteArray chave = ChaveNome(objeto.Nome);
            objetos.Todos.insert(chave);
            if (objeto.Tipo == S("table"))
                objetos.Tabelas.insert(chave);
        }
        // Needs Tabelas complete, because only names found there receive a position.
        MontarListagemComLinhas(arquivo, objetos);
        // A new number marks whatever a TListagemTipo learnt from an earlier reading as stale. The
        // members are replaced only after everything above succeeded, so an exception leaves the
        // previous entry intact.
        objetos.Geracao = ++m_geracoes;
        m_driver = driver;
        m_esquema = esquema;
        m_objetos = objetos;
        return objetos;
    } catch (...) {
        return std::nullopt;
    }
}

QString TMemoriaIntercambio::TabelaPrincipal(TDBanco &banco, TTipoRegistro tipo)
{
    const auto i = m_principais.constFind(tipo);
    if (i != m_principais.cend())
        return *i;
    const std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tipo);
    const QString tabela = armazenador ? armazenador->TabelaPrincipal() : QString();
    // An empty name is stored as well, so a kind without storage is not asked for again.
    m_principais.insert(tipo, tabela);
    return tabela;
}

// The main tables of the interchange kinds that the file holds as tables,
// and one listing of the positions of those that hold a row (bound): made
// once with the file's tables.
void TMemoriaIntercambio::MontarListagemComLinhas(TDBanco &arquivo, TObjetosArquivoIntercambio &objetos)
{
    QStringList termos;
    for (const TTipoRegistro tipo : TiposRegistroIntercambio()) {
        const QString tabela = TabelaPrincipal(arquivo, tipo);
        // Kinds that share a main table share one position, and a name the file holds only as a
        // view is left out.
        if (tabela.isEmpty() || objetos.Principais.contains(tabela) || !objetos.Tabelas.contains(ChaveNome(tabela)))
            continue;
        termos << S("SELECT ? AS RegistroID WHERE EXISTS (SELECT * FROM ") + IdentificadorCopia(tabela) + S(")");
        // The position is the list's size before the append, so parameter, Posicoes entry and
        // index in Principais agree: the first table gets 0, the second 1.
        objetos.ComLinhas.Parametros << double(objetos.Principais.size());
        objetos.Posicoes.insert(ChaveNome(tabela), objetos.Principais.size());
        objetos.Principais << tabela;
    }
    // The pictures' table, by the columns a station's search for its
    // pictures names: a table that lacks one fails the listing, as it fails
    // that search (which then runs, and fails, as it always did).
    if (objetos.Tabelas.contains(QByteArrayLiteral("imagem"))) {
        termos << S("SELECT ? AS RegistroID WHERE EXISTS (SELECT ImagemID, RegistroID FROM Imagem)");
        // Taken before the append, this is the first number after the main tables.
        objetos.PosicaoImagens = objetos.ComLinhas.Parametros.size();
        objetos.ComLinhas.Parametros << double(objetos.PosicaoImagens);
    }
    objetos.ComLinhas.Texto = termos.join(S(" UNION ALL "));
}

TListagemTipo &TMemoriaIntercambio::Listagem(TDBanco &origem, TTipoRegistro tipo)
{
    // The dialect is part of the key because the same kind's search can be worded differently in
    // each.
    const std::pair<int, TTipoRegistro> chave(int(origem.Dialeto().Tipo()), tipo);
    const auto i = m_listagens.find(chave);
    if (i != m_listagens.end())
        return i->second;
    const std::unique_ptr<TDRegistro> armazenador = origem.CriarArmazenador(tipo);
    if (!armazenador)
        throw TExcecao(S("Não há armazenador para o tipo de registro %1").arg(tipo));
    TBItemConsulta item;
    item.DadoID = DADO_REGISTRO_ID;
    item.Mostrar = true;
    // Geracao stays 0 here, and readings count from 1, so a fresh listing matches no reading until
    // its file-dependent fields are filled in.
    TListagemTipo feita{armazenador->MontarPesquisaParametros({item}), armazenador->FontePesquisa(), {}, {}};
    feita.ChaveFonte = ChaveNome(feita.Fonte);
    feita.ChavePrincipal = ChaveNome(TabelaPrincipal(origem, tipo));
    return m_listagens.emplace(chave, std::move(feita)).first->second;
}

std::optional<QString> TMemoriaIntercambio::Recusa(const QString &listagem) const
{
    // Nullopt means no refusal is recorded, which differs from a recorded empty reason.
    const auto i = m_recusas.constFind(listagem);
    if (i == m_recusas.cend())
        return std::nullopt;
    return *i;
}

void TMemoriaIntercambio::GuardarRecusa(const QString &listagem, const QString &motivo)
{
    m_recusas.insert(listagem, motivo);
}

const QString &TMemoriaIntercambio::LinhaRecusa(const QString &texto)
{
    const auto i = m_linhasRecusa.constFind(texto);
    if (i != m_linhasRecusa.cend())
        return *i;
    return *m_linhasRecusa.insert(texto, TAcompanhamento::LinhaErro(texto));
}

const TTextosTipo &TMemoriaIntercambio::Textos(TTipoRegistro tipo)
{
    const auto i = m_textos.find(tipo);
    if (i != m_textos.end())
        return i->second;
    TTextosTipo feitos;
    feitos.Nome = NomeTipoRegistro(tipo);
    feitos.Abertura = S("Importanto registros de ") + feitos.Nome + S("...");
    feitos.Nenhum = LinhaRegistrosTipo(0, feitos.Nome, S("importado"));
    return m_textos.emplace(tipo, std::move(feitos)).first->second;
}

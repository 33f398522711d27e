/*
 * Finds how many characters a text column may hold and refuses longer texts before they are
 * written. Two paths share TamanhoColuna: the editors' check combines the schema's limit with the
 * dictionary item's, while the write check uses the column's limit alone, from a cache that
 * threads share behind a mutex. In both, 0 means no limit, and the message functions return an
 * empty string for a text that fits.
 */
#include "data/TamanhoColunas.h"

#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/TextoLimitado.h"
#include "data/DComandoSQL.h"
#include "data/ExcecoesDados.h"
#include "data/DefinicaoEsquema.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

int TamanhoColuna(const QString &tabela, const QString &coluna)
{
    const TTabelaEsquema *t = DefinicaoEsquema().Tabela(tabela);
    const TColunaEsquema *c = t ? t->Coluna(coluna) : nullptr;
    if (!c || (c->Tipo != TTipoColuna::Texto && c->Tipo != TTipoColuna::TextoLongo))
        throw ERangeError(QStringLiteral("A coluna de texto %1.%2 não existe.").arg(tabela, coluna));
    return c->Tipo == TTipoColuna::Texto ? c->Tamanho : 0;
}

int TamanhoTexto(int dadoID, const QString &tabela, const QString &coluna)
{
    const int doItem = MetaDados().Dado(dadoID).Tamanho;
    const int daColuna = TamanhoColuna(tabela, coluna);
    // The smaller positive limit wins: item 100 and column 60 give 60, item 0 and column 60 give
    // 60, item 100 and column 0 give 100.
    if (daColuna > 0 && (doItem <= 0 || daColuna < doItem))
        return daColuna;
    return std::max(doItem, 0);
}

QString MensagemTamanhoColuna(int dadoID, const QString &tabela, const QString &coluna, const QString &texto)
{
    const int limite = TamanhoTexto(dadoID, tabela, coluna);
    if (limite > 0 && ContarCaracteres(texto) > limite)
        return MensagemTamanhoExcedido(MetaDados().Dado(dadoID).Nome, limite);
    return QString();
}

void ChecarTamanhoColuna(int dadoID, const QString &tabela, const QString &coluna, const QString &texto)
{
    const QString mensagem = MensagemTamanhoColuna(dadoID, tabela, coluna, texto);
    if (!mensagem.isEmpty())
        throw EBDadoInvalido(mensagem);
}

namespace {

struct TLimiteGravacao {
    int Limite = 0;  // 0: no limit (a long text, or no such text column)
    QString Nome;    // what the message calls the item
};

TLimiteGravacao LimiteGravacao(const QString &tabela, const QString &coluna)
{
    static QMutex mutex;
    static QHash<QString, TLimiteGravacao> limites;
    // Lower case makes different spellings of one column share an entry. The lock stays held
    // through the lookup, so two threads cannot resolve the same column at once, and the entry is
    // returned by copy because a later insert may move it.
    const QString chave = tabela.toLower() + QLatin1Char('.') + coluna.toLower();
    QMutexLocker trava(&mutex);
    const auto it = limites.constFind(chave);
    if (it != limites.constEnd())
        return *it;
    TLimiteGravacao l;
    try {
        // The column's own limit: what is stored may be longer than what the
        // item lets a user type (a password's hash, say); the editors check
        // the item's.
        l.Limite = TamanhoColuna(tabela, coluna);
        const TBMetaDado *dado = MetaDados().DadoDaColuna(tabela, coluna);
        l.Nome = dado ? dado->Nome : coluna;
    } catch (const ERangeError &) {
        // A name the schema lacks, or a column that is not a text, is cached as limit 0 too, so
        // later calls skip the lookup and its exception.
        l = TLimiteGravacao();
    }
    limites.insert(chave, l);
    return l;
}

}  // namespace

int LimiteGravacaoColuna(const QString &tabela, const QString &coluna)
{
    return tabela.isEmpty() ? 0 : LimiteGravacao(tabela, coluna).Limite;
}

QString MensagemTamanhoGravacao(const QString &tabela, const QString &coluna, const QString &texto)
{
    if (texto.isEmpty() || tabela.isEmpty())
        return QString();
    const TLimiteGravacao l = LimiteGravacao(tabela, coluna);
    // Characters never outnumber UTF-16 units: a short text is not counted.
    if (l.Limite <= 0 || texto.size() <= l.Limite || ContarCaracteres(texto) <= l.Limite)
        return QString();
    return MensagemTamanhoExcedido(l.Nome, l.Limite);
}

void RecusarTextoDaColuna(const QString &tabela, const QString &coluna, const QString &texto)
{
    // Runs first, so a text it refuses raises its own exception and never reaches the length
    // check.
    ValidarTexto(coluna, texto);
    const QString mensagem = MensagemTamanhoGravacao(tabela, coluna, texto);
    if (!mensagem.isEmpty())
        throw EDValorInvalido(mensagem);
}

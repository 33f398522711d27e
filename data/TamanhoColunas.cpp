#include "data/TamanhoColunas.h"

#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/TextoLimitado.h"
#include "data/DefinicaoEsquema.h"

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

/*
 * Keeps an editable copy of a folder's query columns, so that the user's choices reach the real
 * columns only through Confirmar. Carregar fills the rows, the other methods change them in
 * memory, and Confirmar writes them back using the column position saved in each row. The column
 * list must therefore keep its order between those two calls. While editing, a row's `mostrar` and
 * `ordem` are the current values, and the copies of them inside `item` may be out of date.
 */
#include "shell/logic/DesenhoConsulta.h"

#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "shell/logic/ConsultaPasta.h"

void TDesenhoConsulta::Carregar(const TUColunas &colunas)
{
    Linhas.clear();
    for (int i = 1; i <= colunas.GetCount(); ++i) {
        const TUColuna *c = colunas.GetColuna(i);
        if (c->ItemConsulta.DadoID == DADO_REGISTRO_ID || !c->MetaDado || !c->MetaDado->ColunaConsulta)
            continue;
        TLinhaConsulta l;
        // Numbers the kept rows without gaps, while `indice` keeps the column's own position: if
        // columns 2 and 4 are kept, they get numbers 1 and 2 but indices 2 and 4.
        l.numero = int(Linhas.size()) + 1;
        l.ordem = c->ItemConsulta.Ordem;
        l.mostrar = c->ItemConsulta.Mostrar;
        l.titulo = c->ObterTitulo();
        l.restricoes = c->ItemConsulta.DescreverRestricoes();
        l.indice = i;
        l.item = c->ItemConsulta;
        Linhas << l;
    }
}

bool TDesenhoConsulta::EhDadoDiario(const QString &titulo)
{
    // The trailing space matters: "Cota 01" matches and "Cotas" does not. The comparison is
    // case-sensitive.
    for (const char *p : {"Cota ", "Clima ", "Vazão ", "Chuva "})
        if (titulo.startsWith(QString::fromUtf8(p)))
            return true;
    return false;
}

bool TDesenhoConsulta::DadosDiariosMostrados() const
{
    for (const TLinhaConsulta &l : Linhas)
        if (l.mostrar && EhDadoDiario(l.titulo))
            return true;
    return false;
}

void TDesenhoConsulta::MostrarDadosDiarios(bool mostrar)
{
    for (TLinhaConsulta &l : Linhas)
        if (EhDadoDiario(l.titulo))
            l.mostrar = mostrar;
}

void TDesenhoConsulta::MostrarTodos(bool mostrar)
{
    for (TLinhaConsulta &l : Linhas)
        l.mostrar = mostrar;
}

void TDesenhoConsulta::ApagarOrdenacao()
{
    for (TLinhaConsulta &l : Linhas)
        l.ordem = TBItemConsulta::ORDEM_NENHUMA;
}

bool TDesenhoConsulta::PodeEditarRestricoes(int linha) const
{
    // The range tests come first because at() requires a valid index, so -1 or a row past the end
    // simply gives false.
    return linha >= 0 && linha < Linhas.size() && Linhas.at(linha).item.DadoID != DADO_AREA;
}

void TDesenhoConsulta::ApagarRestricoes()
{
    for (int i = 0; i < Linhas.size(); ++i) {
        if (!PodeEditarRestricoes(i))
            continue;
        TLinhaConsulta &l = Linhas[i];
        l.item.Igual.clear();
        l.item.MaiorIgual.clear();
        l.item.MenorIgual.clear();
        l.item.Contem.clear();
        l.item.Vazio = false;
        l.item.NaoVazio = false;
        // The description is stored text, not computed on reading, so it has to be cleared along
        // with the values.
        l.restricoes.clear();
    }
}

void TDesenhoConsulta::DefinirRestricoes(int linha, const TBItemConsulta &valores)
{
    if (!PodeEditarRestricoes(linha))
        return;
    TLinhaConsulta &l = Linhas[linha];
    // Copies the six restriction fields one by one instead of the whole item, so the row keeps its
    // own DadoID whatever `valores` carries. The values are not checked here; that is the job of
    // ValidarRestricoes.
    l.item.Igual = valores.Igual;
    l.item.MaiorIgual = valores.MaiorIgual;
    l.item.MenorIgual = valores.MenorIgual;
    l.item.Contem = valores.Contem;
    l.item.Vazio = valores.Vazio;
    l.item.NaoVazio = valores.NaoVazio;
    l.restricoes = l.item.DescreverRestricoes();
}

bool TDesenhoConsulta::Confirmar(TUColunas &colunas, QString &mensagem) const
{
    // This pass finishes before any column is written, so a refusal leaves `colunas` untouched. An
    // empty row list is refused too.
    bool algum = false;
    for (const TLinhaConsulta &l : Linhas)
        algum = algum || l.mostrar;
    if (!algum) {
        mensagem = QStringLiteral("Pelo menos um dado deve ser mostrado na consulta.");
        return false;
    }
    for (const TLinhaConsulta &l : Linhas) {
        TBItemConsulta &item = colunas.GetColuna(l.indice)->ItemConsulta;
        item.Mostrar = l.mostrar;
        item.Ordem = l.ordem;
        item.Igual = l.item.Igual;
        item.MaiorIgual = l.item.MaiorIgual;
        item.MenorIgual = l.item.MenorIgual;
        item.Contem = l.item.Contem;
        item.Vazio = l.item.Vazio;
        item.NaoVazio = l.item.NaoVazio;
    }
    return true;
}

void TDesenhoConsulta::ValidarRestricoes(TBItemConsulta &v)
{
    // Works on the caller's texts in place: if the second one fails its check, the first two are
    // already trimmed and the last two are not. Empty texts mean no restriction and skip the
    // check.
    for (QString *t : {&v.Igual, &v.MaiorIgual, &v.MenorIgual, &v.Contem}) {
        *t = t->trimmed();
        if (!t->isEmpty())
            MetaDados().ChecarDado(v.DadoID, *t);
    }
}

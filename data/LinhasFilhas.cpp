// The INSERT of the child rows of a record (a record's row vectors), shared by
// every kind's save and by the storage base's single child row.

#include "data/LinhasFilhas.h"

#include "core/Registro.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "data/ExcecoesDados.h"

#include <memory>

namespace {

// The text an INSERT of child rows was made for: the table and the names of
// the columns (a name whose characters are the very ones held is unchanged;
// any other is compared).
struct TInsercaoFilho {
    QString Tabela;
    QStringList Nomes;
    QString Texto;

    bool De(const QString &tabela, const TMapaFilhos &colunas) const
    {
        if (Tabela != tabela || Nomes.size() != colunas.Colunas.size())
            return false;
        for (qsizetype i = 0; i < Nomes.size(); ++i) {
            const QString &guardado = Nomes.at(i);
            const QString &atual = colunas.Colunas.at(i).Nome;
            if (!(guardado.constData() == atual.constData() && guardado.size() == atual.size()) && guardado != atual)
                return false;
        }
        return true;
    }
};

} // namespace

// The INSERT of a child row: RegistroID, Removido and the map's columns, its
// text depending on the table and map alone (the connection keeps it
// prepared from one row to the next).
QString InsercaoFilho(const QString &tabela, const TMapaFilhos &colunas)
{
    QString sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (RegistroID, Removido");
    QString marcas = QStringLiteral("?, ?");
    for (const TColunaFilha &c : colunas.Colunas) {
        sql += QStringLiteral(", ") + c.Nome;
        marcas += QStringLiteral(", ?");
    }
    return sql + QStringLiteral(") VALUES (") + marcas + QLatin1Char(')');
}

// The same text, made once per map of child columns and table and kept with
// the map (TMapaFilhos::PreparoGravacao): a converter adds its child rows one
// at a time, each through a storage object made for its file.
QString InsercaoFilhoGuardada(const QString &tabela, const TMapaFilhos &colunas)
{
    return colunas.PreparoGravacao
        .Obter<TInsercaoFilho>([&](const TInsercaoFilho &guardada) { return guardada.De(tabela, colunas); },
                               [&] {
                                   auto nova = std::make_shared<TInsercaoFilho>();
                                   nova->Tabela = tabela;
                                   for (const TColunaFilha &c : colunas.Colunas)
                                       nova->Nomes << c.Nome;
                                   nova->Texto = InsercaoFilho(tabela, colunas);
                                   return std::shared_ptr<const TInsercaoFilho>(std::move(nova));
                               })
        ->Texto;
}

// Row i of the record into a child table by its INSERT (InsercaoFilho),
// checked by the map first. Every value is bound, a null one as a typed null.
void InserirFilho(TDBanco &banco, TDConsulta &consulta, const QString &sql, const QString &tabela,
                  const TBRegistro &registro, int i, const TMapaFilhos &colunas)
{
    colunas.Validar(tabela, registro, i);
    QVariantList valores;
    valores.reserve(colunas.Colunas.size() + 2);
    valores << ValorParametro(banco, TTipoCampo::Real, registro.RegistroID)
            << ValorParametro(banco, TTipoCampo::Inteiro, registro.Removido);
    for (const TColunaFilha &c : colunas.Colunas) {
        if (c.Tipo == TTipoCampo::Texto) {
            // Blanks only: Null, as the record rows store them.
            const QVariant texto = ParametroTexto(c.Nome, c.Texto(registro, i).trimmed());
            valores << (texto.isValid() ? texto : QVariant(QMetaType(QMetaType::QString)));
        } else {
            valores << ValorParametro(banco, c.Tipo, c.Numero(registro, i));
        }
    }
    if (consulta.Executar(sql, valores) == 0)
        throw EDRegistroNaoEncontrado();
}


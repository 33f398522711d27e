#pragma once
// Helpers of the explorer tests (logic and window): the shipped folders, a
// folder or column by kind, the application-wide connection on a new
// database file with rows, and rivers stored on it.

#include "common/ConexaoArquivoTeste.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Each test file has its own copy (inline: a file need not use them all).
namespace {

inline TUPastas &PastasEmbutidas()
{
    static TUPastas pastas;
    return pastas;
}

inline TUPasta *Pasta(TUPastas &pastas, int tipoPasta, int tipoObjeto, const QString &titulo = {})
{
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *p = pastas.GetPasta(i);
        if (p->TipoPasta == tipoPasta && p->TipoObjeto == tipoObjeto && (titulo.isEmpty() || p->Titulo == titulo))
            return p;
    }
    return nullptr;
}

inline TUColuna *Coluna(TUPasta &pasta, int dadoID)
{
    for (int i = 1; i <= pasta.Colunas.GetCount(); ++i)
        if (pasta.Colunas.GetColuna(i)->ItemConsulta.DadoID == dadoID)
            return pasta.Colunas.GetColuna(i);
    return nullptr;
}

// Three permanent rivers (codes 1 to 3, "Rio 1" to "Rio 3") with a state
// each, so their fingerprints read the states' table too, stored on the
// application-wide connection; their identifiers.
inline TVetorPersistenteID TresRiosComEstado()
{
    TVetorPersistenteID ids;
    for (int i = 1; i <= 3; ++i) {
        TBRio r;
        r.Codigo = i;
        r.Nome = QStringLiteral("Rio %1").arg(i);
        r.Importado = AREA_PERMANENTE;
        r.SetEstado(1, 31);
        ids << Banco()->CriarArmazenador(tregRio)->Salvar(r);
    }
    return ids;
}

// The application-wide connection on a new database file for one test.
class BancoComLinhas {
public:
    BancoComLinhas()
    {
        arquivo = pasta.filePath(QStringLiteral("Rede.db"));
        CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo"));
        DefinirBanco(ConexaoArquivo(arquivo));
    }
    ~BancoComLinhas() { DefinirBanco(std::make_unique<TDBanco>()); }

    // A month of daily stage of a station, permanent unless another area is given.
    void InserirCota(double id, int estacao, int ano, int mes, double cota01, int area = AREA_PERMANENTE)
    {
        QSqlQuery q(Banco()->Conexao());
        q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                 "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, Cota01) "
                                 "VALUES (?, ?, 0, 0, 0, ?, 1, ?, 1, ?)"));
        q.addBindValue(id);
        q.addBindValue(area);
        q.addBindValue(estacao);
        q.addBindValue(QStringLiteral("%1-%2-01 00:00:00").arg(ano).arg(mes, 2, 10, QLatin1Char('0')));
        q.addBindValue(cota01);
        ASSERT_TRUE(q.exec());
    }

    QTemporaryDir pasta;
    QString arquivo;
};

}  // namespace

#pragma once
// Station rows for the storage and station-check tests, written with the
// statement builder straight into table Estacao (and a river of table Rio).

#include "core/Conversoes.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

#include <QMap>
#include <QVariant>

// The stations the storage tests write their records to.
inline constexpr int ESTACAO = 58000001;
inline constexpr int OUTRA_ESTACAO = 58000002;

// The first day of a month: the date of a monthly record.
inline double Mes(int mes, int ano) { return CodificarData(1, mes, ano); }

struct TEstacaoTeste {
    int Codigo = 0;
    int Importado = 0;
    int Temporario = 0;
    int Removido = 0;
    int TipoEstacao = 1;
    double AreaDrenagem = -2147483648.0;
    int RioCodigo = -2147483648;
    // Other integer columns (TipoEstacaoEscala...) and date columns (PeriodoEscalaInicio...).
    QMap<QString, int> Inteiros;
    QMap<QString, double> Datas;
};

inline void InserirEstacao(TDBanco &banco, const TEstacaoTeste &e, double registroID)
{
    TDInsercaoSQL c(banco);
    c.DefinirTabela(QStringLiteral("Estacao"));
    c.AdicionarFloat(QStringLiteral("RegistroID"), registroID);
    c.AdicionarInteiro(QStringLiteral("Importado"), e.Importado);
    c.AdicionarInteiro(QStringLiteral("Temporario"), e.Temporario);
    c.AdicionarInteiro(QStringLiteral("Removido"), e.Removido);
    c.AdicionarInteiro(QStringLiteral("ImportadoRepetido"), 0);
    c.AdicionarInteiro(QStringLiteral("Codigo"), e.Codigo);
    c.AdicionarInteiro(QStringLiteral("TipoEstacao"), e.TipoEstacao);
    c.AdicionarFloat(QStringLiteral("AreaDrenagem"), e.AreaDrenagem);
    c.AdicionarInteiro(QStringLiteral("RioCodigo"), e.RioCodigo);
    for (auto it = e.Inteiros.constBegin(); it != e.Inteiros.constEnd(); ++it)
        c.AdicionarInteiro(it.key(), it.value());
    for (auto it = e.Datas.constBegin(); it != e.Datas.constEnd(); ++it)
        c.AdicionarData(it.key(), it.value());
    TDConsulta q(banco);
    q.Executar(c.Texto());
}

// A river with the area flags given (importado 1: imported, not permanent).
inline void InserirRio(TDBanco &banco, int codigo, int importado, double registroID)
{
    TDInsercaoSQL c(banco);
    c.DefinirTabela(QStringLiteral("Rio"));
    c.AdicionarFloat(QStringLiteral("RegistroID"), registroID);
    c.AdicionarInteiro(QStringLiteral("Importado"), importado);
    c.AdicionarInteiro(QStringLiteral("Temporario"), 0);
    c.AdicionarInteiro(QStringLiteral("Removido"), 0);
    c.AdicionarInteiro(QStringLiteral("ImportadoRepetido"), 0);
    c.AdicionarInteiro(QStringLiteral("Codigo"), codigo);
    c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("Rio Teste"));
    TDConsulta q(banco);
    q.Executar(c.Texto());
}

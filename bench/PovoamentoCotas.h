#pragma once
// A file of daily stage records for the list and view benchmarks: stations
// in the permanent area and one month a record, spread over the stations,
// with varied summaries, consistency levels and days; and the explorer's
// "Cotas Médias" folder over it.
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "MetaBench.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace povoamento {

[[noreturn]] inline void Falhar(const QSqlQuery &q, const char *onde)
{
    bench::ImprimirErro("%s: %s\n", onde, qPrintable(q.lastError().text()));
    std::exit(1);
}

// estacoes stations, then registros months of them, in one transaction.
inline void PovoarCotas(QSqlDatabase db, int registros, int estacoes)
{
    db.transaction();
    QSqlQuery e(db);
    e.prepare(QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                             "Codigo, Nome, RioCodigo, EstadoCodigo, MunicipioCodigo, ResponsavelCodigo, "
                             "OperadoraCodigo) VALUES (?, 0, 0, 0, 0, ?, ?, 1, 1, 1, 1, 1)"));
    for (int i = 0; i < estacoes; ++i) {
        e.addBindValue(double(1000000 + i));
        e.addBindValue(10000000 + i * 1000);
        e.addBindValue(QStringLiteral("Estação %1").arg(i));
        if (!e.exec())
            Falhar(e, "station");
    }
    QString colunas, marcas;
    for (int d = 1; d <= 31; ++d) {
        colunas += QStringLiteral(", Cota%1, Cota%1Status").arg(d, 2, 10, QLatin1Char('0'));
        marcas += QStringLiteral(", ?, 1");
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                             "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, TipoMedicaoCotas, Maxima, Minima, "
                             "Media, DiaMaxima, DiaMinima") +
              colunas + QStringLiteral(") VALUES (?, 0, 0, 0, 0, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?") + marcas +
              QStringLiteral(")"));
    for (int i = 0; i < registros; ++i) {
        const int mes = i / estacoes;
        q.addBindValue(double(i + 2));
        q.addBindValue(10000000 + (i % estacoes) * 1000);
        q.addBindValue(1 + i % 2);
        q.addBindValue(QStringLiteral("%1-%2-01 00:00:00").arg(1800 + mes / 12).arg(mes % 12 + 1, 2, 10,
                                                                                     QLatin1Char('0')));
        q.addBindValue(200.0 + i % 997);
        q.addBindValue(10.0 + i % 89);
        q.addBindValue(100.0 + (i % 311) / 2.0);
        q.addBindValue(1 + i % 31);
        q.addBindValue(1 + (i / 7) % 31);
        for (int d = 1; d <= 31; ++d)
            q.addBindValue(100.0 + (i + d) % 200);
        if (!q.exec())
            Falhar(q, "record");
    }
    db.commit();
}

// The explorer's "Cotas Médias" folder; ends the program when it is missing.
inline TUPasta *PastaCotasMedias(TUPastas &pastas)
{
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *p = pastas.GetPasta(i);
        if (p->TipoPasta == tpaRegSeries && p->TipoObjeto == tregCotas && p->Titulo == QStringLiteral("Cotas Médias"))
            return p;
    }
    bench::ImprimirErro("folder not found\n");
    std::exit(1);
}

} // namespace povoamento

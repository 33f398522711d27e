// Fuzz target of the Access reader and of the working copy made from it: the
// input is the Access file, whose tables are listed and read to their end,
// then copied, through the same reader, into an SQLite working copy.
// Its seeds are small Access files of our own (sementes_mdb.py writes them),
// each reaching every kind of page the reader checks; the larger Access
// files of the shared fixtures (tests/fixtures/mdb/, written by
// tools/gerar-fixtures-mdb.py) are replayed, not fuzzed from.
// Links: tarvo_interchange_logic
// MaxLen: 3145728
// Replay: mdb
//
// Contract: the opening, the reading and the copy either succeed or raise
// the data layer's exception (EDArquivoAccess for the file, TExcecao for the
// copy), nothing else; every row has one value per column of its table, of
// the column's kind or null; a copy made holds every table with the rows
// read.

#include "FuzzComum.h"

#include "data/LeitorMdb.h"
#include "interchange/logic/CopiaTrabalho.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <cstdint>
#include <memory>

namespace {

QCoreApplication *g_app = nullptr;

bool TipoCerto(TTipoColunaMdb tipo, const QVariant &v)
{
    if (!v.isValid())
        return tipo != TTipoColunaMdb::Logico;
    switch (tipo) {
    case TTipoColunaMdb::Logico: return v.typeId() == QMetaType::Bool;
    case TTipoColunaMdb::Inteiro: return v.typeId() == QMetaType::LongLong;
    case TTipoColunaMdb::Real:
    case TTipoColunaMdb::Moeda:
    case TTipoColunaMdb::Decimal: return v.typeId() == QMetaType::Double;
    case TTipoColunaMdb::DataHora: return v.typeId() == QMetaType::QDateTime;
    case TTipoColunaMdb::Texto:
    case TTipoColunaMdb::Memo: return v.typeId() == QMetaType::QString;
    case TTipoColunaMdb::Ole:
    case TTipoColunaMdb::Binario: return v.typeId() == QMetaType::QByteArray;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_app = new QCoreApplication(*argc, *argv);
    // The working copies' folders go to the scratch folder too.
    qputenv("TMPDIR", PastaRascunho().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString arquivo = PastaRascunho() + QStringLiteral("/legado.mdb");
    {
        QFile f(arquivo);
        EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
        EXIGIR(f.write(reinterpret_cast<const char *>(dados), qint64(tamanho)) == qint64(tamanho));
    }
    QMap<QString, int> linhas;
    std::unique_ptr<TLeitorMdb> leitor;
    try {
        leitor = std::make_unique<TLeitorMdb>(arquivo);
        for (const TTabelaMdb &t : leitor->Tabelas()) {
            leitor->AbrirTabela(t.Nome);
            QList<QVariant> valores;
            int n = 0;
            while (leitor->ProximaLinha(valores)) {
                EXIGIR(valores.size() == t.Colunas.size());
                for (int i = 0; i < valores.size(); ++i)
                    EXIGIR(TipoCerto(t.Colunas.at(i).Tipo, valores.at(i)));
                ++n;
            }
            linhas.insert(t.Nome, n);
        }
    } catch (const EDArquivoAccess &e) {
        EXIGIR(!e.Mensagem().isEmpty());
        return 0;
    }
    try {
        TCopiaTrabalho copia;
        // The copy reads the tables again through the same reader.
        EXIGIR(copia.CopiarAccess(*leitor));
        // Read with SQLite alone, read-only.
        sqlite3 *db = nullptr;
        EXIGIR(sqlite3_open_v2(QFile::encodeName(copia.Caminho()).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
               == SQLITE_OK);
        for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
            const QByteArray sql =
                "SELECT COUNT(*) FROM \"" + QString(it.key()).replace(QLatin1Char('"'), QStringLiteral("\"\"")).toUtf8() + '"';
            sqlite3_stmt *q = nullptr;
            EXIGIR(sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &q, nullptr) == SQLITE_OK);
            EXIGIR(sqlite3_step(q) == SQLITE_ROW && sqlite3_column_int64(q, 0) == it.value());
            sqlite3_finalize(q);
        }
        EXIGIR(sqlite3_close(db) == SQLITE_OK);
    } catch (const TExcecao &e) {
        EXIGIR(!e.Mensagem().isEmpty());
    }
    return 0;
}

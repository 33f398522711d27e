// Rates of the generic storage operations on an SQLite file: one record per
// transaction, many records in one transaction, loading by identifier and the
// chunked delete. Prints records per second and the ratio of the two saves.
// Goal (printed with its mark, never asserted): SalvarVarios at least 3 times
// the rate of Salvar one record per transaction.
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include "MetaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Times single saves, a batch save, loads by identifier and a delete on a one-table SQLite file
// built for the run. TBMedida carries three values per record, and TDMedida maps them to the
// columns of Medida for the generic storage class it derives from. main creates the tables over a
// plain Qt connection, closes it, then works through TDBanco. The phases depend on their order,
// because the identifiers collected by the two saves feed the loads and the delete.
class TBMedida : public TBRegistro {
public:
    int Codigo = NULO_INT;
    QString Nome;
    double Valor = NULO_REAL;
    TTipoRegistro TipoRegistro() const override { return 9100; }
    QString Descricao() const override { return Nome; }
    bool PreencherBrancos(const TBRegistro &) override { return false; }
};

class TDMedida : public TDRegistro {
public:
    using TDRegistro::TDRegistro;
    QStringList Tabelas() const override { return {QStringLiteral("Medida")}; }
    std::unique_ptr<TBRegistro> NovoRegistro() const override { return std::make_unique<TBMedida>(); }
    void LerLinha(const QString &, TDConsulta &q, TBRegistro &registro) override
    {
        // The unchecked cast relies on NovoRegistro creating TBMedida objects; a different record
        // type there would make it undefined behaviour.
        auto &r = static_cast<TBMedida &>(registro);
        LerColunasComuns(q, r);
        r.Codigo = q.LerInteiro(QStringLiteral("Codigo"));
        r.Nome = q.LerTexto(QStringLiteral("Nome"));
        r.Valor = q.LerFloat(QStringLiteral("Valor"));
    }
    void GravarRegistro(TDConsulta &q, TBRegistro &registro, bool novo) override
    {
        auto &r = static_cast<TBMedida &>(registro);
        TDComandoSQL c(m_banco);
        // The condition picks the row by its identifier, written into the SQL as text, so
        // RegistroID must be set on the record before this line.
        c.DefinirTabela(QStringLiteral("Medida"), QStringLiteral("RegistroID = ") + FormatarFloatSQL(r.RegistroID));
        AdicionarColunasComuns(c, r);
        c.AdicionarInteiro(QStringLiteral("Codigo"), r.Codigo);
        c.AdicionarTexto(QStringLiteral("Nome"), r.Nome);
        c.AdicionarFloat(QStringLiteral("Valor"), r.Valor);
        ExecutarGravacao(q, c, novo);
    }
    void MontarRepetidos(TDConsultaSQL &, const TBRegistro &, bool) override {}
};

// Records per second from nanoseconds: 2000 records in 500,000,000 ns give 4000. A zero or
// negative time gives 0 instead of a division by zero.
double Taxa(qint64 ns, int n) { return ns > 0 ? n * 1e9 / double(ns) : 0; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("bench.db"));
    {
        // The inner block destroys both the connection object and its query before removeDatabase
        // runs; Qt warns that the connection is still in use if either is alive by then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("criar"));
        db.setDatabaseName(arquivo);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE Identificadores (RegistroID DOUBLE, UsuarioID DOUBLE, ImagemID DOUBLE)"));
        // The row new identifiers are drawn from, starting at 1.
        q.exec(QStringLiteral("INSERT INTO Identificadores VALUES (1, 1, 1)"));
        q.exec(QStringLiteral("CREATE TABLE Medida (RegistroID DOUBLE PRIMARY KEY, Importado SMALLINT, Temporario SMALLINT, "
                              "Removido SMALLINT, ImportadoRepetido SMALLINT, Codigo INTEGER, Nome VARCHAR(50), "
                              "Valor DOUBLE, DataIns TIMESTAMP, DataAlt TIMESTAMP, RespAlt SMALLINT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("criar"));

    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = arquivo;
    banco.Conectar();
    TDMedida arm(banco);
    constexpr int n = 2000;

    QElapsedTimer relogio;
    relogio.start();
    TVetorPersistenteID ids;
    for (int i = 0; i < n; ++i) {
        TBMedida r;
        r.Codigo = i;
        r.Nome = QStringLiteral("Estação %1").arg(i);
        r.Valor = i / 7.0;
        ids << arm.Salvar(r);
    }
    const qint64 umPorVez = relogio.nsecsElapsed();

    // dono owns the records while lote holds bare pointers to them, so dono must outlive the
    // SalvarVarios call.
    std::vector<std::unique_ptr<TBMedida>> dono;
    TVetorObj lote;
    for (int i = 0; i < n; ++i) {
        dono.push_back(std::make_unique<TBMedida>());
        dono.back()->Codigo = n + i;
        dono.back()->Valor = i / 3.0;
        lote << dono.back().get();
    }
    // Restarted after the records are built, so this figure covers the save alone, while the
    // single-save loop also times filling each record.
    relogio.restart();
    ids << arm.SalvarVarios(lote);
    const qint64 varios = relogio.nsecsElapsed();

    relogio.restart();
    // Reads back the first n identifiers, those of the single saves, and discards the results.
    for (int i = 0; i < n; ++i)
        arm.Carregar(ids.at(i));
    const qint64 carga = relogio.nsecsElapsed();

    relogio.restart();
    // ids holds both batches by now, 4000 identifiers, which is why the rate printed for this step
    // uses 2 * n.
    arm.Eliminar(ids);
    const qint64 eliminacao = relogio.nsecsElapsed();

    bench::Imprimir("Salvar (one transaction each): %10.0f records/s\n", Taxa(umPorVez, n));
    bench::Imprimir("SalvarVarios (one transaction): %10.0f records/s\n", Taxa(varios, n));
    bench::Imprimir("Carregar by identifier:         %10.0f records/s\n", Taxa(carga, n));
    bench::Imprimir("Eliminar in chunks of 75:       %10.0f records/s\n", Taxa(eliminacao, 2 * n));
    // Both saves write n records, so dividing their times gives the ratio of their rates: 2000 ms
    // against 500 ms is 4.0 x.
    bench::Imprimir("SalvarVarios / Salvar rate:     %10.1f x\n", umPorVez > 0 ? double(umPorVez) / double(varios) : 0.0);
    bench::MetaPeloMenos("SalvarVarios / Salvar rate", umPorVez > 0 ? double(umPorVez) / double(varios) : 0.0, 3);
    bench::ResumoMetas();
    return 0;
}

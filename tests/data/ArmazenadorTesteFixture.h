/*
 * Defines a small record with nullable fields and a list of child values, and the storage class
 * that maps it to two tables joined by RegistroID. Saving writes the main row first and then
 * replaces the child rows with the current list. Reading goes the other way through LerLinha,
 * which picks its branch by the table name it receives. MontarRepetidos adds the conditions by
 * which a stored record counts as a repeat of a given one.
 */
#pragma once
// A small record kind of the test suite over its own tables, to exercise the
// generic storage operations: a main table "TesteReg" (key Codigo; compared
// Nome and Valor) and a child table "TesteRegFilho" of values.

#include "data/DArmazenador.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <algorithm>

inline constexpr TTipoRegistro tregTeste = 9001;

class TBTeste : public TBRegistro {
public:
    // The scalars start at the null markers and not at 0, so that PreencherBrancos can tell an
    // unset field from a real zero.
    int Codigo = NULO_INT;
    QString Nome;
    double Valor = NULO_REAL;
    double Data = NULO_REAL;
    double Hora = NULO_REAL;
    // The position in this list is stored as Ordem, which is how the order survives a save and a
    // load.
    TVetorFloat Filhos;

    TTipoRegistro TipoRegistro() const override { return tregTeste; }
    QString Descricao() const override { return Nome; }
    // Copies a field only when it is null or empty here and set in outro, so present values are
    // not overwritten. With Codigo null and Valor 2.5 here, and 7 and 9 in outro, the result is 7
    // and 2.5, and true. Filhos takes no part.
    bool PreencherBrancos(const TBRegistro &outro) override
    {
        const auto &o = static_cast<const TBTeste &>(outro);
        bool mudou = false;
        if (EhNulo(Codigo) && !EhNulo(o.Codigo)) { Codigo = o.Codigo; mudou = true; }
        if (Nome.isEmpty() && !o.Nome.isEmpty()) { Nome = o.Nome; mudou = true; }
        if (EhNulo(Valor) && !EhNulo(o.Valor)) { Valor = o.Valor; mudou = true; }
        if (EhNulo(Data) && !EhNulo(o.Data)) { Data = o.Data; mudou = true; }
        if (EhNulo(Hora) && !EhNulo(o.Hora)) { Hora = o.Hora; mudou = true; }
        return mudou;
    }
};

class TDTeste : public TDRegistro {
public:
    using TDRegistro::TDRegistro;

    // The child table has no key of its own: its rows are tied to the parent by RegistroID and
    // told apart by Ordem.
    static QStringList Ddl()
    {
        return {QStringLiteral("CREATE TABLE TesteReg (RegistroID DOUBLE PRIMARY KEY, Importado SMALLINT, "
                               "Temporario SMALLINT, Removido SMALLINT, ImportadoRepetido SMALLINT, Codigo INTEGER, "
                               "Nome VARCHAR(50), Valor DOUBLE, Data TIMESTAMP, Hora TIMESTAMP, DataIns TIMESTAMP, "
                               "DataAlt TIMESTAMP, RespAlt SMALLINT)"),
                QStringLiteral("CREATE TABLE TesteRegFilho (RegistroID DOUBLE, Removido SMALLINT, Ordem INTEGER, "
                               "Valor DOUBLE)")};
    }

    QStringList Tabelas() const override { return {QStringLiteral("TesteReg")}; }
    QStringList TabelasRemocao() const override
    {
        return {QStringLiteral("TesteReg"), QStringLiteral("TesteRegFilho")};
    }
    std::unique_ptr<TBRegistro> NovoRegistro() const override { return std::make_unique<TBTeste>(); }

    // For the child table this consumes the cursor to its end; for the main table it reads the
    // current row and does not advance.
    void LerLinha(const QString &tabela, TDConsulta &q, TBRegistro &registro) override
    {
        auto &r = static_cast<TBTeste &>(registro);
        if (tabela == QLatin1String("TesteRegFilho")) {
            r.Filhos.clear();
            QList<QPair<int, double>> filhos;
            for (; !q.FimDeDados(); q.Proximo())
                filhos << qMakePair(q.LerInteiro(QStringLiteral("Ordem")), q.LerFloat(QStringLiteral("Valor")));
            // Pairs sort by Ordem first, so the list no longer depends on the order of the rows:
            // (1, 5.0), (0, 7.5) becomes 7.5, 5.0.
            std::sort(filhos.begin(), filhos.end());
            for (const auto &f : filhos)
                r.Filhos << f.second;
            return;
        }
        LerColunasComuns(q, r);
        r.Codigo = q.LerInteiro(QStringLiteral("Codigo"));
        r.Nome = q.LerTexto(QStringLiteral("Nome"));
        r.Valor = q.LerFloat(QStringLiteral("Valor"));
        r.Data = q.LerData(QStringLiteral("Data"));
        r.Hora = q.LerHora(QStringLiteral("Hora"));
    }

    void GravarRegistro(TDConsulta &q, TBRegistro &registro, bool novo) override
    {
        auto &r = static_cast<TBTeste &>(registro);
        TDComandoSQL c(m_banco);
        c.DefinirTabela(QStringLiteral("TesteReg"), QStringLiteral("RegistroID"), r.RegistroID);
        AdicionarColunasComuns(c, r);
        c.AdicionarInteiro(QStringLiteral("Codigo"), r.Codigo);
        c.AdicionarTexto(QStringLiteral("Nome"), r.Nome);
        c.AdicionarFloat(QStringLiteral("Valor"), r.Valor);
        c.AdicionarData(QStringLiteral("Data"), r.Data);
        c.AdicionarHora(QStringLiteral("Hora"), r.Hora);
        ExecutarGravacao(q, c, novo);
        // Old children go before the new ones are inserted; otherwise a second save would add to
        // the previous list, and a shortened list would keep surplus rows.
        RemoverFilhos(q, QStringLiteral("TesteRegFilho"), r.RegistroID);
        for (int i = 0; i < r.Filhos.size(); ++i) {
            TDInsercaoSQL f(m_banco);
            f.DefinirTabela(QStringLiteral("TesteRegFilho"));
            f.AdicionarFloat(QStringLiteral("RegistroID"), r.RegistroID);
            f.AdicionarInteiro(QStringLiteral("Removido"), r.Removido);
            f.AdicionarInteiro(QStringLiteral("Ordem"), i);
            f.AdicionarFloat(QStringLiteral("Valor"), r.Filhos.at(i));  // a value that is not finite fails here
            // An insertion that affects no row is treated as a failure, so a child cannot be lost
            // silently.
            if (q.Executar(f.Parametros()) == 0)
                throw EDFalhaCriacaoRegistro();
        }
    }

    // Without completa only the key is compared; with it Nome and Valor must match too. Data, Hora
    // and Filhos are not compared, so a difference there alone still leaves two records equal.
    void MontarRepetidos(TDConsultaSQL &c, const TBRegistro &registro, bool completa) override
    {
        const auto &r = static_cast<const TBTeste &>(registro);
        IniciarTextoRepetidos(c, r);
        AdicionarChaveInteiro(c, QStringLiteral("Codigo"), r.Codigo);
        if (completa) {
            c.AdicionarTexto(QStringLiteral("Nome"), QStringLiteral("="), false, 0, r.Nome);
            c.AdicionarFloat(QStringLiteral("Valor"), QStringLiteral("="), false, 0, r.Valor);
        }
    }
};

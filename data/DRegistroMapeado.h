#pragma once
// Base of every storage class: the kind describes the columns of its main
// table once, as a column map (data/DMapaColunas.h) with each column's part in
// the repeated-record query, and the base reads the row, writes it through the
// map's bound, prepared statements and builds the repeated-record query. Child
// rows (a record's row vectors) are described by TMapaFilhos and written
// again on each save with RegravarFilhos.

#include "data/DArmazenador.h"
#include "data/DMapaColunas.h"
#include "data/ExcecoesDados.h"

#include <typeinfo>

// Deletes the record's rows of a child table and inserts one row per record
// row (1 to n) with RegistroID, Removido and the map's columns, every value
// bound; an insert that writes nothing raises EDRegistroNaoEncontrado.
void RegravarFilhos(TDBanco &banco, TDConsulta &consulta, const QString &tabela, const TBRegistro &registro, int n,
                    const TMapaFilhos &colunas);

// Opens in consulta the record's rows of a child table, ordered by the given
// columns.
void AbrirFilhos(TDBanco &banco, TDConsulta &consulta, const QString &tabela, double registroID,
                 const QStringList &ordem);

class TDDialeto;

// The bound repeated-record query of a column map (TDRegistroMapeado::
// MontarRepetidos) for record after record of a kind: its text depends only
// on which of the record's values are null (a null key is left out, a null
// compared value is IS Null), so the text the builder made for a pattern of
// nulls is kept, for the process, by the kind's class, its map (each kind
// builds its map once) and the connection's dialect; the next record of that
// pattern, in this import or a later one, binds its values alone, converted
// and checked as the builder converts and checks them. A pattern not seen
// yet goes through the builder (montar); should the builder's values differ
// from these (a kind whose query is not the map's alone), nothing is kept for
// the kind and its records always go through the builder. Thread-safe.
namespace RepetidosMapa {
TSqlParametros Parametros(const std::type_info &classe, const TDBanco &banco, const TMapaColunas &mapa,
                          const TBRegistro &registro, bool comparados, bool exigeNaoRepetido,
                          const std::function<TSqlParametros()> &montar);
}

template <class Base>
class TDRegistroMapeado : public Base {
public:
    using Base::Base;

    // The main table's row through the map; child tables go to LerFilha.
    void LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro) override
    {
        if (tabela.compare(this->TabelaPrincipal(), Qt::CaseInsensitive) == 0)
            Mapa().Ler(consulta, registro);
        else
            LerFilha(tabela, consulta, registro);
    }

    // The main row through a statement prepared once (every value bound),
    // then the child rows.
    void GravarRegistro(TDConsulta &consulta, TBRegistro &registro, bool novo) override
    {
        GravarLinha(Principal(), Mapa(), registro, novo);
        GravarFilhos(consulta, registro, novo);
    }

    // Another permanent record with the same key columns (null values left
    // out) and, in the full comparison (or always, when ComparaSempre), the
    // same value in each compared column.
    void MontarRepetidos(TDConsultaSQL &comando, const TBRegistro &registro, bool comparacaoCompleta) override
    {
        this->IniciarTextoRepetidos(comando, registro, ExigeNaoRepetido());
        Mapa().AdicionarChaves(comando, registro);
        if (comparacaoCompleta || ComparaSempre())
            Mapa().AdicionarComparados(comando, registro);
    }

    TSqlParametros MontarRepetidosParametros(const TBRegistro &registro, bool comparacaoCompleta) override
    {
        const bool comparados = comparacaoCompleta || ComparaSempre();
        return RepetidosMapa::Parametros(typeid(*this), this->m_banco, Mapa(), registro, comparados,
                                         ExigeNaoRepetido(), [&] {
            TDConsultaSQL comando(this->m_banco);
            MontarRepetidos(comando, registro, comparacaoCompleta);
            return comando.Parametros();
        });
    }

    typename Base::TRegraRepetidos RegraRepetidos() const override
    {
        if (ComparaSempre())
            return {};
        return {&Mapa(), ExigeNaoRepetido()};
    }

    QList<TTabelaMapeada> TabelasMapeadas() const override { return {{this->TabelaPrincipal(), &Mapa(), nullptr}}; }

    // A kind that writes a record with its main row alone sends them many
    // at a time.
    bool GravarNovosJuntos(const QList<const TBRegistro *> &registros) override
    {
        if (!this->GravacaoEmUmComando())
            return false;
        if (m_gravacao.GravarNovos(this->m_banco, this->TabelaPrincipal(), Mapa(), registros, true)
            != registros.size())
            throw EDFalhaCriacaoRegistro();
        return true;
    }
    int NovosPorLote() const override { return TComandosGravacao::LinhasPorComando(this->m_banco, Mapa(), true); }

protected:
    // The columns of the main table but RegistroID and the audit ones.
    virtual const TMapaColunas &Mapa() const = 0;
    // The kind also requires ImportadoRepetido = 0 of a stored copy.
    virtual bool ExigeNaoRepetido() const { return false; }
    // True when the compared columns are part of every repeated-record query.
    virtual bool ComparaSempre() const { return false; }
    // Child tables: read every row of the query (LerRegistro opens each of
    // TabelasFilhas), write the rows after the main row.
    virtual void LerFilha(const QString &, TDConsulta &, TBRegistro &) {}
    virtual void GravarFilhos(TDConsulta &, TBRegistro &, bool) {}

    // INSERT (novo) or UPDATE of a row with RegistroID, the map's columns and,
    // when auditoria, RespAlt and DataIns or DataAlt. Its texts are checked
    // first: a refused one (EDTextoInvalido) writes nothing.
    // EDFalhaCriacaoRegistro / EDRegistroNaoEncontrado when no row was written.
    void GravarLinha(const QString &tabela, const TMapaColunas &mapa, const TBRegistro &registro, bool novo,
                     bool auditoria = true)
    {
        if (m_gravacao.Gravar(this->m_banco, tabela, mapa, registro, novo, true, auditoria) == 0) {
            if (novo)
                throw EDFalhaCriacaoRegistro();
            throw EDRegistroNaoEncontrado();
        }
    }

    TComandosGravacao m_gravacao;

private:
    // The main table's name, taken from Tabelas once (a kind names the same
    // tables all its life): a save of many records writes its rows without
    // making the list of the kind's tables again for each.
    const QString &Principal()
    {
        if (m_principal.isNull())
            m_principal = this->TabelaPrincipal();
        return m_principal;
    }
    QString m_principal;
};

#pragma once
// The operations that every measurement storage class performs the same way
// over its column map (data/DMapaColunas.h): besides those of every mapped
// kind (data/DRegistroMapeado.h), the load by identifier from the kind's row
// source and the period read. A class derives from TDMedicaoMapeada<its base>
// and supplies its map and what sets it apart (row source, period filter and
// order, child rows).

#include "core/Registro.h"
#include "core/SerieInfo.h"
#include "core/Vetores.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "data/DRegistroMapeado.h"
#include "data/ExcecoesDados.h"

// A wrong number of values in an interchange record.
class EDTamanhoInvalido : public EDExcecao {
public:
    EDTamanhoInvalido(const QString &vetor, qsizetype recebido, qsizetype maximo)
        : EDExcecao(QStringLiteral("Número de valores inválido em %1: %2 (máximo %3)")
                        .arg(vetor).arg(recebido).arg(maximo))
    {
    }
    explicit EDTamanhoInvalido(const QString &mensagem) : EDExcecao(mensagem) {}
};

// Raises EDTamanhoInvalido unless valores has at most `maximo` entries and
// status at least as many as valores.
void VerificarTamanhos(const QString &tipo, qsizetype valores, qsizetype status, qsizetype maximo);

// Opens in consulta every column of the row of tabela whose RegistroID is
// registroID; EDRegistroNaoEncontrado when there is none.
void AbrirLinhaRegistro(TDBanco &banco, TDConsulta &consulta, const QString &tabela, double registroID);

// The area fields of a record built from an interchange record: the imported
// area, not temporary, not removed, no permanent copy, and its series.
void PrepararImportado(TBMedicao &registro, int estacao, int nivelConsistencia);

// Period conditions of series kept apart by MediaDiaria: the series' MediaDiaria
// and Data between Inicio and Fim.
void CondicaoMediaDiaria(TDComandoSQL &c, const TBSerieInfo &serie);

template <class Base>
class TDMedicaoMapeada : public TDRegistroMapeado<Base> {
public:
    using TDRegistroMapeado<Base>::TDRegistroMapeado;

    // The row of the main table or of the kind's row source.
    void LerLinha(const QString &, TDConsulta &consulta, TBRegistro &registro) override
    {
        Mapa().Ler(consulta, registro);
    }

    void LerRegistro(TDConsulta &consulta, TBRegistro &registro) override
    {
        AbrirLinhaRegistro(this->m_banco, consulta, FonteLeitura(), registro.RegistroID);
        LerLinha(FonteLeitura(), consulta, registro);
        Completar(registro);
        LerFilhos(consulta, registro);
    }

    TListaRegistros LerPeriodo(const TBSerieInfo &serie) override
    {
        try {
            TDConsultaSQL c(this->m_banco);
            c.SoSelecaoVinculada();
            c.DefinirTabela(FonteLeitura());
            c.AdicionarCampo(QStringLiteral("*"), QString(), QString(), true);
            c.AdicionarInteiro(QStringLiteral("Importado"), QStringLiteral("="), false, 0, serie.Pasta);
            c.AdicionarInteiro(QStringLiteral("Temporario"), QStringLiteral("="), false, 0, 0);
            c.AdicionarInteiro(QStringLiteral("Removido"), QStringLiteral("="), false, 0, REMOVIDO_NAO);
            c.AdicionarInteiro(QStringLiteral("EstacaoCodigo"), QStringLiteral("="), false, 0, serie.EstacaoCodigo);
            c.AdicionarInteiro(QStringLiteral("NivelConsistencia"), QStringLiteral("="), false, 0,
                               serie.NivelConsistencia);
            CondicoesPeriodo(c, serie);
            for (const QString &coluna : OrdemPeriodo())
                c.AdicionarCampo(coluna, QString(), QString(), false, 1);
            const TSqlParametros comando = c.Parametros();
            TListaRegistros registros = LerRegistrosMapa(
                this->m_banco, comando.Texto, Mapa(), [this] { return this->NovoRegistro(); }, comando.Parametros);
            CompletarPeriodo(registros);
            return registros;
        } catch (...) {
            RelancarComoFalhaAcesso();
        }
    }

protected:
    using TDRegistroMapeado<Base>::Mapa;
    // Table or view the record is loaded and read by period from. Default: the main table.
    virtual QString FonteLeitura() const { return this->TabelaPrincipal(); }
    // Conditions of the period read after station and level. Default: Data between Inicio and Fim.
    virtual void CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const
    {
        c.AdicionarData(QStringLiteral("Data"), QStringLiteral(">="), false, 0, serie.Inicio);
        c.AdicionarData(QStringLiteral("Data"), QStringLiteral("<="), false, 0, serie.Fim);
    }
    virtual QStringList OrdemPeriodo() const { return {QStringLiteral("Data")}; }
    // After the main row of one record was read (values not held by the row).
    virtual void Completar(TBRegistro &) {}
    // Child rows: read after the main row (written by GravarFilhos).
    virtual void LerFilhos(TDConsulta &, TBRegistro &) {}
    // After a period read: default completes each record and reads its child rows.
    virtual void CompletarPeriodo(TListaRegistros &registros)
    {
        TDConsulta consulta(this->m_banco);
        for (auto &r : registros) {
            Completar(*r);
            LerFilhos(consulta, *r);
        }
    }
};

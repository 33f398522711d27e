#pragma once
// The fixture of the DAEE window's tests: a current database with four
// stations and a DAEE working copy (TCopiaDAEETeste) whose analysis over the
// period 01/2004 to 12/2004 fills the three lists:
// - 02345001 "Posto Vila" (PLU): agrees in everything: "Registro Correto";
// - 2345002 "Sitio Novo" (PLU): the current database says "Sítio Novo":
//   "Pendência de Dados Cadastrais", the current database's name yellow;
// - 61234000 "Ribeirão Açu" (FLU): agrees: "Registro Correto"; 12 months of
//   readings, 10 of them with discharges;
// - 62000000 "Rio Pardo" (FLU): neither entity is DAEE's: "Pendência de
//   Dados Cadastrais", the two acronyms yellow; one month;
// - a station without a prefix and one whose prefix has a letter ("12A-3"):
//   "Pendência de Estação Inexistente".

#include "interchange/logic/DAEETeste.h"
#include "interchange/logic/ExportacaoTeste.h"

class BancoDAEE : public BancoExportacao {
protected:
    void SetUp() override
    {
        BancoExportacao::SetUp();
        Entidade(10, QStringLiteral("DAEE-SP"));
        Entidade(20, QStringLiteral("ANA"));
        Estacao(2345001, QString::fromUtf8("Posto Vila"), -23.5, -47.25, 10, 10);
        Estacao(2345002, QString::fromUtf8("Sítio Novo"), -23.25, -47.5, 10, 20);
        Estacao(61234000, QString::fromUtf8("Ribeirão Açu"), -22.25, -48.5, 10, 10);
        Estacao(62000000, QString::fromUtf8("Rio Pardo"), -21.0, -48.0, 20, 20);
    }
    void TearDown() override
    {
        m_daee.reset();
        BancoExportacao::TearDown();
    }

    // The DAEE working copy of the scenario; its file.
    QString ArquivoDAEE()
    {
        m_daee = std::make_unique<TCopiaDAEETeste>(QStringLiteral("DOUBLE"));
        TCopiaDAEETeste &daee = *m_daee;
        daee.Posto(1, QStringLiteral("02345001"), QStringLiteral("Posto Vila"), QStringLiteral("233000"),
                   QStringLiteral("471500"));
        daee.Posto(2, QStringLiteral("2345002"), QStringLiteral("Sitio Novo"), QStringLiteral("231500"),
                   QStringLiteral("473000"));
        daee.Posto(3, QStringLiteral("61234000"), QString::fromUtf8("Ribeirão Açu"), QStringLiteral("221500"),
                   QStringLiteral("483000"));
        daee.Posto(4, QStringLiteral("62000000"), QStringLiteral("Rio Pardo"), QStringLiteral("210000"),
                   QStringLiteral("480000"));
        daee.Posto(5, QVariant(), QStringLiteral("Posto Sem Prefixo"), QStringLiteral("220000"),
                   QStringLiteral("470000"));
        daee.Posto(6, QStringLiteral("12A-3"), QStringLiteral("Posto Letra"), QStringLiteral("220500"),
                   QStringLiteral("470500"));
        for (int mes = 1; mes <= 3; ++mes)
            daee.Chuvas(1, AnoMes(2004, mes), {{1, 12.5}, {2, 0.0}, {3, 3.0}});
        for (int mes = 1; mes <= 2; ++mes)
            daee.Chuvas(2, AnoMes(2004, mes), {{1, 1.5}, {2, 2.5}});
        // A month outside the period.
        daee.Chuvas(2, AnoMes(2003, 1), {{1, 9.0}});
        daee.Chuvas(5, AnoMes(2004, 1), {{1, 1.0}});
        daee.Chuvas(6, AnoMes(2004, 1), {{1, 1.0}});
        for (int mes = 1; mes <= 12; ++mes)
            daee.Cotas(3, AnoMes(2004, mes), {{1, 150}, {2, 160}}, {{1, 152}, {2, 170}},
                       mes <= 10 ? QMap<int, QVariant>{{1, 12.5}, {2, 13.0}} : QMap<int, QVariant>{});
        daee.Cotas(4, AnoMes(2004, 5), {{1, 80}}, {{1, 82}}, {{1, 3.0}});
        return daee.Arquivo();
    }

    static QString AnoMes(int ano, int mes) { return QStringLiteral("%1%2").arg(ano).arg(mes, 2, 10, QLatin1Char('0')); }

    // Rows of the table that the station has in the Importados area, raw.
    int Importadas(const QString &tabela, int estacao, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ContarPrincipal(QStringLiteral("SELECT COUNT(*) FROM ") + tabela
                                   + QStringLiteral(" WHERE EstacaoCodigo = ? AND Importado = 1 AND Temporario = 0"
                                                    " AND Removido = 0 AND NivelConsistencia = ?"),
                               {estacao, NIVEL_BRUTO}, origem);
    }

private:
    void Entidade(int codigo, const QString &sigla)
    {
        TBEntidade e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Sigla = sigla;
        e.Nome = sigla;
        Gravar(e);
    }
    void Estacao(int codigo, const QString &nome, double latitude, double longitude, int responsavel, int operadora)
    {
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Nome = nome;
        e.Latitude = latitude;
        e.Longitude = longitude;
        e.ResponsavelCodigo = responsavel;
        e.OperadoraCodigo = operadora;
        Gravar(e);
    }

    std::unique_ptr<TCopiaDAEETeste> m_daee;
};

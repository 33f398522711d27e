// Every writer of water-quality statuses puts the status of a parameter where
// the storage reads it back for that same parameter: the agency text file's
// record 14 (through the intermediate database and the import loop), the
// interchange export and import, and a sample read from a sheet. Each writes
// eight samples whose statuses spell, in binary, the code of their parameter
// (sample b has status "<" where bit b of the code is set, "ND" elsewhere),
// and each value is the code plus b tenths: a status or a value that lands on
// another parameter reads back as another code. The current database is
// SQLite or the PostgreSQL test server.
#include "data/BancoCompletoTeste.h"

#include "interchange/logic/AcompanhamentoGravado.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"

#include "core/Conversoes.h"
#include "core/ParametrosQualAgua.h"
#include "core/RegistrosIntercambio.h"
#include "core/RegistrosMedicao.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DIntercambioSerie.h"
#include "data/DefinicaoEsquema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include "common/TextoTeste.h"

namespace {

constexpr int AMOSTRAS = 8;  // 137 < 2^8
constexpr int STATUS_BIT = 2;    // "<"
constexpr int STATUS_SEM_BIT = 4;  // "ND"

// The parameter (1 to 147, the record's order) that code k names.
int ParametroDoCodigo(int k)
{
    return ColunasParametrosQualAgua().indexOf(ParametrosQualAguaPorCodigo().at(k - 1)) + 1;
}

int StatusDe(int k, int b)
{
    return (k >> b) & 1 ? STATUS_BIT : STATUS_SEM_BIT;
}

double ValorDe(int k, int b)
{
    return k + b / 10.0;
}

double DiaDaAmostra(int b)
{
    return CodificarData(b + 1, 3, 2001);
}

// Sample b of the station through the slot table of the record.
TBQualAgua Amostra(int estacao, int b)
{
    TBQualAgua q;
    q.Importado = AREA_PERMANENTE;
    q.EstacaoCodigo = estacao;
    q.NivelConsistencia = NIVEL_BRUTO;
    q.Data = DiaDaAmostra(b);
    for (int k = 1; k <= NUM_PARAMETROS_QUALAGUA_CODIGO; ++k) {
        q.SetParametro(ParametroDoCodigo(k), ValorDe(k, b));
        q.SetStatusDoParametro(ParametroDoCodigo(k), StatusDe(k, b));
    }
    return q;
}

// Record 14 of sample b: statuses at columns 85-221, values from column 222.
QString LinhaAgencia(int estacao, int b)
{
    QString l = S("14") + QString::asprintf("%08d%02d%02d%04d000000", estacao, b + 1, 3, 2001);
    l = l.leftJustified(1591, QLatin1Char(' '));
    for (int k = 1; k <= NUM_PARAMETROS_QUALAGUA_CODIGO; ++k) {
        l[83 + k] = QLatin1Char(char('0' + StatusDe(k, b)));
        l.replace(221 + 10 * (k - 1), 10, QString::asprintf("%10.4f", ValorDe(k, b)));
    }
    return l;
}

class StatusQualAgua : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        DefinirUsuarioResponsavel(10, QString());
        m_t = CriarBancoCompleto(GetParam(), m_motivo);
        if (m_t)
            DefinirBanco(m_t->NovaConexao());
    }
    void TearDown() override { DefinirBanco(std::make_unique<TDBanco>()); }

    // The station's samples of the area, by date, as the storage loads them.
    std::vector<std::unique_ptr<TBQualAgua>> Amostras(int estacao, int area)
    {
        std::vector<std::unique_ptr<TBQualAgua>> r;
        auto arm = Banco()->CriarArmazenador(tregQualAgua);
        TVetorPersistenteID ids;
        {
            TDConsulta c(*Banco());
            c.Abrir(S("SELECT RegistroID FROM QualAgua WHERE EstacaoCodigo = ? AND Importado = ? ORDER BY Data"),
                    {estacao, area});
            for (; !c.FimDeDados(); c.Proximo())
                ids.append(c.LerFloat(S("RegistroID")));
        }
        for (double id : ids) {
            std::unique_ptr<TBRegistro> q = arm->Carregar(id);
            r.emplace_back(static_cast<TBQualAgua *>(q.release()));
        }
        return r;
    }

    // Every code reads back its own statuses and values on its own parameter;
    // the parameters that no code names read back no status.
    void Verificar(int estacao, int area)
    {
        const auto amostras = Amostras(estacao, area);
        ASSERT_EQ(int(amostras.size()), AMOSTRAS);
        for (int b = 0; b < AMOSTRAS; ++b)
            ASSERT_EQ(amostras[b]->Data, DiaDaAmostra(b)) << b;
        QSet<int> nomeados;
        for (int k = 1; k <= NUM_PARAMETROS_QUALAGUA_CODIGO; ++k) {
            const int n = ParametroDoCodigo(k);
            nomeados.insert(n);
            int lido = 0;
            bool valoresCertos = true;
            for (int b = 0; b < AMOSTRAS; ++b) {
                const int s = amostras[b]->GetStatusDoParametro(n);
                if (s == STATUS_BIT)
                    lido |= 1 << b;
                else if (s != STATUS_SEM_BIT)
                    lido = -1000;
                valoresCertos = valoresCertos && std::abs(amostras[b]->GetParametro(n) - ValorDe(k, b)) < 1e-4;
            }
            EXPECT_EQ(lido, k) << "status do código " << k << " (" << ParametrosQualAguaPorCodigo().at(k - 1).toStdString()
                               << ")";
            EXPECT_TRUE(valoresCertos) << "valores do código " << k;
        }
        for (int n = 1; n <= TBQualAgua::NUM_PARAMETROS; ++n) {
            if (!nomeados.contains(n)) {
                for (int b = 0; b < AMOSTRAS; ++b)
                    EXPECT_TRUE(EhNulo(amostras[b]->GetStatusDoParametro(n)) || amostras[b]->GetStatusDoParametro(n) == 0)
                        << "parâmetro sem código " << n << " na amostra " << b;
            }
        }
    }

    QString Pasta(const QString &nome) const { return m_pasta.filePath(nome); }

    std::unique_ptr<TBancoTeste> m_t;
    QString m_motivo;
    QTemporaryDir m_pasta;
};

TEST_P(StatusQualAgua, EveryCodeReadsBackOnItsOwnParameterThroughEveryWriter)
{
    EXIGIR_BANCO(m_t, m_motivo);
    struct TEscritor {
        const char *nome;
        int estacao;
        int area;  // where the samples land
        std::function<void(int estacao)> escrever;
    };
    const TEscritor escritores[] = {
        {"registro 14 do arquivo da agência", 901, AREA_IMPORTADO,
         [this](int estacao) {
             QStringList linhas;
             for (int b = 0; b < AMOSTRAS; ++b)
                 linhas << LinhaAgencia(estacao, b);
             QFile f(Pasta(S("agencia.txt")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(linhas.join(QLatin1Char('\n')).toLatin1() + '\n');
             f.close();
             TImportacaoTexto run;
             run.Texto = f.fileName();
             run.Intermediario = Pasta(S("pelvorin.db"));
             TAcompanhamentoGravado relator;
             run.Executar(relator);
             EXPECT_TRUE(relator.Linhas().filter(S("ERRO")).isEmpty()) << relator.Linhas().join('\n').toStdString();
             EXPECT_TRUE(relator.Linhas().contains(S("8 registros de Qualidade da Água importados.")))
                 << relator.Linhas().join('\n').toStdString();
         }},
        {"exportação e importação de intercâmbio", 902, AREA_IMPORTADO,
         [this](int estacao) {
             auto arm = Banco()->CriarArmazenador(tregQualAgua);
             TVetorPersistenteID ids;
             for (int b = 0; b < AMOSTRAS; ++b) {
                 TBQualAgua q = Amostra(estacao, b);
                 ids.append(arm->Salvar(q));
             }
             const QString arquivo = Pasta(S("Inter.db"));
             TAcompanhamentoGravado exportacao;
             TExportarThread(arquivo, ids, tregQualAgua, false).ExportarRegistros(exportacao);
             EXPECT_TRUE(exportacao.Linhas().contains(S("8 registros de Qualidade da Água exportados.")))
                 << exportacao.Linhas().join('\n').toStdString();
             TImportarThread importar;
             importar.Arquivos = {arquivo};
             TAcompanhamentoGravado importacao;
             importar.ImportarArquivos(importacao);
             EXPECT_TRUE(importacao.Linhas().filter(S("ERRO")).isEmpty()) << importacao.Linhas().join('\n').toStdString();
         }},
        {"amostra lida de uma planilha", 903, AREA_IMPORTADO,
         [](int estacao) {
             auto arm = Banco()->CriarArmazenador(tregQualAgua);
             for (int b = 0; b < AMOSTRAS; ++b) {
                 ExQualAgua ex;
                 ex.EstacaoCodigo = estacao;
                 ex.NivelConsistencia = NIVEL_BRUTO;
                 ex.Data = DiaDaAmostra(b);
                 ex.Valores.fill(NULO_REAL, TBQualAgua::NUM_PARAMETROS);
                 ex.Status.fill(NULO_INT, TBQualAgua::NUM_PARAMETROS);
                 for (int k = 1; k <= NUM_PARAMETROS_QUALAGUA_CODIGO; ++k) {
                     ex.Valores[ParametroDoCodigo(k) - 1] = ValorDe(k, b);
                     ex.Status[ParametroDoCodigo(k) - 1] = StatusDe(k, b);
                 }
                 std::unique_ptr<TBRegistro> r = Intercambio(*arm)->RegistroDeExQualAgua(ex);
                 arm->Salvar(*r);
             }
         }},
    };
    for (const TEscritor &e : escritores) {
        SCOPED_TRACE(e.nome);
        e.escrever(e.estacao);
        Verificar(e.estacao, e.area);
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, StatusQualAgua,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace

#pragma once
// The fixture base of the Excel import tests: workbooks written by the
// program's own writer, the import run as its window runs it (on a worker
// with a connection of its own), the records read back and the log's lines.

#include "excel/logic/ImportacaoExcel.h"
#include "data/PlanilhaXlsx.h"

#include "excel/PlanilhasTeste.h"
#include "data/BancoCompletoTeste.h"

#include "common/DatasTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/CopiaTexto.h"
#include "core/Datas.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "data/DConsulta.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace ImportacaoExcelTeste {

using namespace ImportarExcel;

inline double DiaHora(int dia, int mes, int ano, int h, int m = 0, double s = 0)
{
    return Dia(dia, mes, ano) + (h * 3600 + m * 60 + s) / 86400.0;
}

// A sheet row: no cell for an invalid QVariant, a text for a QString, a
// number otherwise.
using TLinha = QList<QVariant>;

struct TResultado {
    QString erro;
    int lidas = -1;
    int processadas = -1;
    int gravados = -1;
    QString falha;
    bool interrompida = false;
    bool sucesso = false;
    QString mensagem;
    QString contagem;
    QString log;
};

// The rows of another reader, a stop asked for on the run's feedback when
// the row `linha` is given (0: when the sheet's end is reached).
class TLeitorQueParaNaLinha : public TLeitorPlanilha {
public:
    TLeitorQueParaNaLinha(std::unique_ptr<TLeitorPlanilha> lido, TAcompanhamento &acompanhamento, int linha)
        : m_lido(std::move(lido)), m_acompanhamento(acompanhamento), m_linha(linha)
    {
    }
    TContagemSerial Contagem() const override { return m_lido->Contagem(); }
    QString MarcaPrograma() const override { return m_lido->MarcaPrograma(); }
    bool ProximaLinha(TLinhaPlanilha &linha) override
    {
        const bool lida = m_lido->ProximaLinha(linha);
        if (lida ? linha.Numero == m_linha : m_linha == 0)
            m_acompanhamento.PedirParada();
        return lida;
    }
    int Progresso() const override { return m_lido->Progresso(); }
    QString NomeFolha() const override { return m_lido->NomeFolha(); }

private:
    std::unique_ptr<TLeitorPlanilha> m_lido;
    TAcompanhamento &m_acompanhamento;
    const int m_linha;
};

class BaseImportacaoExcel {
protected:
    QString Planilha(const QString &nome, const QList<TLinha> &linhas)
    {
        const QString arquivo = m_pasta.filePath(nome);
        TPlanilhaXlsx planilha(arquivo);
        TFolhaXlsx &f = planilha.NovaFolha(QStringLiteral("Dados"));
        for (int l = 0; l < linhas.size(); ++l)
            for (int c = 0; c < linhas[l].size(); ++c) {
                const QVariant &v = linhas[l][c];
                if (v.typeId() == QMetaType::QString)
                    f.Texto(l, c, v.toString());
                else if (v.isValid())
                    f.Numero(l, c, v.toDouble());
            }
        planilha.Salvar();
        return arquivo;
    }

    TPedidoImportacao Pedido(const QString &arquivo, TTipoRegistro tipo) const
    {
        TPedidoImportacao p;
        p.Arquivo = arquivo;
        p.Tipo = tipo;
        return p;
    }

    // The rows written by an independent writer as `nome` in the test's
    // folder (openpyxl for an .xlsx, xlwt for an .xls, over any file of that
    // name), then imported as `tipo` records (hourly rows with `horario`).
    // A writer's failure is the result's error.
    TResultado ImportarEscritas(const QJsonArray &linhas, const QString &nome, TTipoRegistro tipo,
                                bool horario = false)
    {
        const QString arquivo = m_pasta.filePath(nome);
        QFile::remove(arquivo);
        const bool xls = nome.endsWith(QLatin1String(".xls"));
        const QString erro = GravarPlanilhasIndependentes(linhas, xls ? QString() : arquivo, xls ? arquivo : QString());
        if (!erro.isEmpty()) {
            TResultado r;
            r.erro = QStringLiteral("the workbook was not written: ") + erro;
            return r;
        }
        TPedidoImportacao pedido = Pedido(arquivo, tipo);
        pedido.Horario = horario;
        return Importar(pedido);
    }

    // Runs the import as its window does: on a worker, with a connection of
    // its own opened from the test database's settings.
    // `abrir`, when given, opens the workbook in place of AbrirPlanilha;
    // `preparar`, when given, is told the run and its feedback before it
    // starts.
    TResultado Importar(const TPedidoImportacao &pedido, bool parar = false,
                        const std::function<std::unique_ptr<TLeitorPlanilha>(const QString &)> &abrir = {},
                        const std::function<void(TImportarThread &, TAcompanhamento &)> &preparar = {})
    {
        const TConfiguracaoBanco configuracao = m_banco->Banco().Configuracao();
        auto r = std::make_shared<TResultado>();
        const QDateTime relogio = m_relogio;
        TTrabalhador trabalhador;
        trabalhador.Iniciar([=](TAcompanhamento &a) {
            TDConexaoDaThread conexao(configuracao, &a);
            TImportarThread importar(pedido);
            importar.Relogio = [relogio] { return relogio; };
            if (abrir)
                importar.AbrirLeitor = [abrir](const QString &planilha, const TAcompanhamento &) { return abrir(planilha); };
            if (parar)
                a.PedirParada();
            if (preparar)
                preparar(importar, a);
            const auto copiar = [&] {
                r->lidas = importar.LinhasLidas;
                r->processadas = importar.LinhasProcessadas;
                r->gravados = importar.RegistrosGravados;
                r->falha = importar.Falha;
                r->interrompida = importar.Interrompida;
                r->sucesso = importar.Sucesso();
                r->mensagem = importar.MensagemConclusao();
                r->contagem = importar.MensagemContagem();
                r->log = importar.Log;
            };
            try {
                importar.Importar(a);
            } catch (...) {
                copiar();
                throw;
            }
            copiar();
        });
        trabalhador.Esperar();
        r->erro = trabalhador.Erro();
        return *r;
    }

    // The records of a table, in the order they were stored.
    std::vector<std::unique_ptr<TBRegistro>> Registros(TTipoRegistro tipo, const QString &tabela)
    {
        TDConsulta c(m_banco->Banco());
        c.Abrir(QStringLiteral("SELECT RegistroID FROM %1 ORDER BY RegistroID").arg(tabela));
        const std::unique_ptr<TDRegistro> armazenador = m_banco->Banco().CriarArmazenador(tipo);
        std::vector<std::unique_ptr<TBRegistro>> registros;
        for (; !c.FimDeDados(); c.Proximo())
            registros.push_back(armazenador->Carregar(c.LerFloat(QStringLiteral("RegistroID"))));
        return registros;
    }

    template <class R>
    static const R &Como(const std::unique_ptr<TBRegistro> &r)
    {
        return static_cast<const R &>(*r);
    }

    static QStringList LinhasLog(const QString &log)
    {
        const QByteArray bytes = LerBytes(log);
        EXPECT_EQ(bytes, BytesCopiaTexto(QString::fromUtf8(bytes))) << "CR LF line ends";
        QStringList linhas = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        EXPECT_EQ(linhas.takeLast(), QString()) << "the last line is ended too";
        return linhas;
    }

    // The log's two opening lines and then these.
    static void EsperarLog(const TResultado &r, const QStringList &depois)
    {
        const QStringList linhas = LinhasLog(r.log);
        ASSERT_GE(linhas.size(), 2);
        EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("********** Geração de arquivos de QualAgua ")));
        EXPECT_EQ(linhas[1], QStringLiteral(" "));
        EXPECT_EQ(linhas.mid(2), depois);
    }

    // A complete database in an SQLite file, for the cases only such a file
    // can hold.
    void CriarBancoSQLite()
    {
        QString motivo;
        m_banco = CriarBancoCompleto(TServidorTeste::SQLite, motivo);
        ASSERT_TRUE(m_banco) << motivo.toStdString();
    }

    std::unique_ptr<TBancoTeste> m_banco;
    QTemporaryDir m_pasta;
    QDateTime m_relogio{QDate(2026, 12, 13), QTime(14, 30, 27)};
    const TUsuarioGuardado m_usuario{NIVEL_USUARIO_TECNICO};
    const TLocaleGuardado m_locale;
};

} // namespace ImportacaoExcelTeste

#pragma once
// Fixture of the tests of rows stored while the explorer lists them: the
// explorer open on the editor tests' database (SQLite, or the PostgreSQL test
// server with the same two stations), a technician logged in; a folder listed
// with all its rows selected, an area move of them ("Enviar para Permanentes",
// or "Enviar para Importados" on the server) with the texts of the boxes it
// showed, and the areas of stored rows.

#include "editors/JanelasEditoresTeste.h"
#include "shell/logic/ExploradorTeste.h"

#include "common/CapturasTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Constantes.h"
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "shell/FormBanco.h"
#include "shell/logic/ComandosRegistros.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

class TGravacaoListadaTeste : public TJanelasEditoresTeste, public ::testing::WithParamInterface<TServidorTeste> {
protected:
    static constexpr int FLUVIOMETRICA = 12340000;
    static constexpr int PLUVIOMETRICA = 1234000;

    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        if (GetParam() == TServidorTeste::PostgreSQL) {
            m_servidor = CriarBancoCompleto(GetParam(), m_motivo);
            EXIGIR_BANCO(m_servidor, m_motivo);
            DefinirBanco(m_servidor->NovaConexao());
            Estacao(FLUVIOMETRICA, QStringLiteral("Rio Claro em Jataí"), 1);
            Estacao(PLUVIOMETRICA, QStringLiteral("Chuvoso"), 2);
        }
        Usuario().Conta = QStringLiteral("tecnico");
        f = std::make_unique<TFormBanco>();
        f->Preparar();
        f->resize(1000, 700);
        f->show();
        f->MontarEstrutura();
    }
    void TearDown() override
    {
        f.reset();
        TJanelasEditoresTeste::TearDown();
        m_servidor.reset();
    }

    // The folder of the kind with this title.
    TUPasta *PastaTitulada(const char *titulo, int tipoPasta = tpaRegNovoSeries) const
    {
        for (int i = 1; i <= f->Pastas->GetCount(); ++i) {
            TUPasta *p = f->Pastas->GetPasta(i);
            if (p->TipoPasta == tipoPasta && p->Titulo == QString::fromUtf8(titulo))
                return p;
        }
        return nullptr;
    }

    // Opens the folder (read again, F5, when it is open already), all its
    // rows selected; they are the rows given.
    void Listar(TUPasta *pasta, const TVetorPersistenteID &ids)
    {
        if (f->PastaAtual == pasta)
            f->LerListaNovamente();
        else
            f->SelecionarPasta(pasta);
        ASSERT_EQ(f->PastaAtual, pasta);
        f->SelecionarTudo();
        TVetorPersistenteID listados = f->IdentificadoresSelecionados();
        std::sort(listados.begin(), listados.end());
        TVetorPersistenteID esperados = ids;
        std::sort(esperados.begin(), esperados.end());
        ASSERT_EQ(listados, esperados);
    }

    // The area move the test makes: "Enviar para Permanentes" on the file
    // database; a server database (kind 3) does not offer it from the folders
    // of new records, and "Enviar para Importados" goes through the same
    // check of the listed rows' fingerprints.
    QAction *AcaoEnviar() const
    {
        return GetParam() == TServidorTeste::SQLite ? f->acEnviarPermanente : f->acEnviarImportados;
    }
    int AreaDestino() const { return GetParam() == TServidorTeste::SQLite ? AREA_PERMANENTE : AREA_IMPORTADO; }

    // The area move of the selected rows: the texts of the plain boxes it
    // showed (each read and closed as it opens; the first one's picture taken
    // under the name given, if any).
    QStringList EnviarParaOutraArea(const QString &captura = {})
    {
        f->AtualizarComandos();
        EXPECT_TRUE(AcaoEnviar()->isEnabled());
        QStringList textos;
        QTimer fechar;
        fechar.setInterval(5);
        QObject::connect(&fechar, &QTimer::timeout, [&] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (textos.isEmpty() && !captura.isEmpty())
                    Capturar(*m, captura);
                textos << m->text();
                m->done(QMessageBox::Ok);
            }
        });
        fechar.start();
        AcaoEnviar()->trigger();
        return textos;
    }

    // One integer column of each row, in their order (-1 for a row not found).
    static QList<int> Valores(const QString &tabela, const QString &coluna, const TVetorPersistenteID &ids)
    {
        QList<int> valores;
        for (double id : ids) {
            TDConsulta q(*Banco());
            q.Abrir(QStringLiteral("SELECT %1 AS v FROM %2 WHERE RegistroID = ?").arg(coluna, tabela), {id});
            valores << (q.FimDeDados() ? -1 : q.LerInteiro(QStringLiteral("v")));
        }
        return valores;
    }
    static QList<int> Areas(const QString &tabela, const TVetorPersistenteID &ids)
    {
        return Valores(tabela, QStringLiteral("Importado"), ids);
    }

    // The identifiers of the table's rows, in order.
    static TVetorPersistenteID Identificadores(const QString &tabela)
    {
        TVetorPersistenteID ids;
        TDConsulta q(*Banco());
        q.Abrir(QStringLiteral("SELECT RegistroID AS id FROM %1 ORDER BY RegistroID").arg(tabela));
        for (; !q.FimDeDados(); q.Proximo())
            ids << q.LerFloat(QStringLiteral("id"));
        return ids;
    }

    std::unique_ptr<TFormBanco> f;
    QString m_motivo;
    std::unique_ptr<TBancoTeste> m_servidor;
};

// Both databases, named in the tests' names.
#define GRAVACAO_LISTADA_SERVIDORES(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Servidores, Suite,                                                              \
                             ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),          \
                             [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); })

// The explorer's Excel commands, bound to its actions by name: the two
// exports (the command sequence of ExecutarExportacao with the explorer's
// windows), the column import, "Importar Formato Em Colunas (Excel)...",
// which shows "Importar Dados em Coluna" modally, and the water-quality
// sheets' import, "Importar Planilha Excel Programa Ondra-Ava", which shows
// "Importação de Ondra-Ava" modally.

#include "excel/ExportarExcel.h"
#include "excel/FrmImportacaoOndrava.h"
#include "excel/OpcaoImportar.h"
#include "excel/TipoDados.h"
#include "excel/logic/ComandoExportacaoExcel.h"

#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "shell/FormBanco.h"
#include "shell/logic/CursorEspera.h"

namespace {

using namespace ExportarExcel;

void Exportar(TFormBanco &explorador, TOrigemExportacao origem)
{
    if (!explorador.PastaAtual)
        return;
    const TTipoRegistro tipo = explorador.PastaAtual->TipoObjeto;
    // The data-kind dialog lives for the whole command: it holds the save
    // dialog asked after it.
    TTipoDados tipoDados(&explorador);
    TAmbienteExportacaoExcel ambiente;
    ambiente.PedirTipoDados = [&](const TOpcoesTipoDados &opcoes) { return tipoDados.Pedir(opcoes); };
    ambiente.PedirArquivo = [&] {
        return tipoDados.EscolherArquivo ? tipoDados.EscolherArquivo(&explorador) : QString();
    };
    ambiente.Selecionados = [&] { return explorador.IdentificadoresSelecionados(); };
    // Every record of the query, beyond the list's record-count limit.
    ambiente.PesquisarConsulta = [&] {
        TCursorEspera espera;
        const std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(tipo);
        return armazenador ? armazenador->PesquisarIdentificadores(explorador.CriteriosConsulta())
                           : TVetorPersistenteID();
    };
    ambiente.Avisar = [](const QString &mensagem) { MostrarAviso(mensagem, TITULO_EXPORTACAO_EXCEL); };
    ambiente.Iniciar = [&](TPedidoExportacao pedido) { ExportarParaExcel(std::move(pedido), &explorador); };
    ExecutarExportacao(origem, tipo, ambiente);
}

void ImportarColunas(TFormBanco &explorador)
{
    TOpcaoImportar dialogo(&explorador);
    dialogo.exec();
}

void ImportarOndrava(TFormBanco &explorador)
{
    TFrmImportacaoOndrava janela(&explorador);
    janela.exec();
}

const bool registrados =
    TFormBanco::RegistrarComando(QStringLiteral("ExportarExcel"),
                                 [](TFormBanco &e) { Exportar(e, TOrigemExportacao::Selecionados); })
    && TFormBanco::RegistrarComando(QStringLiteral("ExportarConsultaExcel"),
                                    [](TFormBanco &e) { Exportar(e, TOrigemExportacao::Consulta); })
    && TFormBanco::RegistrarComando(QStringLiteral("ImportarColunas"), ImportarColunas)
    && TFormBanco::RegistrarComando(QStringLiteral("AcImportarOndrava"), ImportarOndrava);

} // namespace

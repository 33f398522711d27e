// The explorer's interchange and report commands, bound to its actions by name.

#include "interchange/FormExportar.h"
#include "interchange/FormImportar.h"
#include "interchange/FormImportarTexto.h"
#include "interchange/FormImportarTextoPCD.h"
#include "interchange/FrmImportarTXT.h"
#include "interchange/FrmImportacaoDAEE.h"
#include "interchange/logic/GeradorRelatorios.h"

#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "shell/FormBanco.h"
#include "shell/logic/CursorEspera.h"

#include <QCoreApplication>

namespace {

// "&Exportar Selecionados...": the selected rows of the current list.
void ExportarSelecionados(TFormBanco &explorador)
{
    if (!explorador.PastaAtual)
        return;
    AbrirExportar(explorador.IdentificadoresSelecionados(), explorador.PastaAtual->TipoObjeto);
}

// "E&xportar Consulta...": every record of the folder's query, beyond the
// list's record-count limit.
void ExportarConsulta(TFormBanco &explorador)
{
    if (!explorador.PastaAtual)
        return;
    const TTipoRegistro tipo = explorador.PastaAtual->TipoObjeto;
    TVetorPersistenteID ids;
    {
        TCursorEspera espera;
        std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(tipo);
        if (!armazenador)
            return;
        ids = armazenador->PesquisarIdentificadores(explorador.CriteriosConsulta());
    }
    AbrirExportar(ids, tipo);
}

// "Im&portar...": the interchange import dialog.
void Importar(TFormBanco &)
{
    AbrirImportar(QStringLiteral(".mdb"));
}

// "Arquivos Texto da PELVORIN...": the agency text import dialog.
void ImportarPelvorin(TFormBanco &)
{
    AbrirImportarTexto(QStringLiteral(".txt"));
}

// "Arquivos de Data Logger (PCD)...": the data-logger import dialog.
void ImportarAutomatico(TFormBanco &)
{
    AbrirImportarTextoPCD(QStringLiteral(".txt"));
}

// "Fundação Cearense de Meteorologia e Recursos Hídricos (FUNCEME)": the FUNCEME import window.
void FuncemeClick(TFormBanco &)
{
    AbrirImportarFunceme();
}

// "Departamento de Águas e Energia Elétrica do Estado de São Paulo (DAEE-SP)":
// the DAEE import window.
void ImportarDAEE(TFormBanco &)
{
    AbrirImportacaoDAEE();
}

void Relatorios(TFormBanco &)
{
    if (!IniciarGeradorRelatorios(QCoreApplication::applicationDirPath()))
        MostrarAviso(MENSAGEM_FALHA_GERADOR, QStringLiteral("Relatórios"));
}

const bool registrados = TFormBanco::RegistrarComando(QStringLiteral("acExportar"), ExportarSelecionados)
                         && TFormBanco::RegistrarComando(QStringLiteral("acExportarConsulta"), ExportarConsulta)
                         && TFormBanco::RegistrarComando(QStringLiteral("acImportar"), Importar)
                         && TFormBanco::RegistrarComando(QStringLiteral("acImportarPELVORIN"), ImportarPelvorin)
                         && TFormBanco::RegistrarComando(QStringLiteral("mmiImportarAutomatico"), ImportarAutomatico)
                         && TFormBanco::RegistrarComando(QStringLiteral("AcImportarFunceme"), FuncemeClick)
                         && TFormBanco::RegistrarComando(QStringLiteral("AcImportarDAEE"), ImportarDAEE)
                         && TFormBanco::RegistrarComando(QStringLiteral("acRelatorio"), Relatorios);

} // namespace

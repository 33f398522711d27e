#pragma once
// The enabling rules of the explorer's commands, from what the window knows:
// the user's level, whether the record list is shown and has a current or
// selected row, the selected folder's kind, the current folder's object kind
// and title, and the database kind.

#include <QString>
#include <QStringList>

struct TEstadoExplorador {
    int nivelUsuario = 0;     // NIVEL_USUARIO_*
    bool listaVisivel = false;  // V
    bool linhaCorrente = false; // C (implies V)
    bool selecao = false;       // S (implies V)
    int tipoPasta = 0;          // K: kind of the selected node's folder (0 none)
    int tipoObjeto = 0;         // O: object kind of the current folder
    bool pastaAtualSeries = false;
    QString tituloPastaAtual;
    int tipoBanco = 0;          // DB
    // The database object names its data source: connected, or its server
    // connection lost, or a reconnection that failed.
    bool fonteDefinida = false;
    bool arvoreVisivel = true;
    bool tituloVisivel = true;
};

// Whether the named action ("acAbrir", "ExportarConsultaExcel", ...) is enabled.
// Unknown names are disabled. "mmiImportar" is the Sistema menu's entry of
// "Im&portar...", which a reader sees disabled although the action is enabled.
bool ComandoExploradorHabilitado(const QString &acao, const TEstadoExplorador &e);

// Every action of the explorer that these rules enable, in menu order (the
// new-record actions of the "&Novo Registro" submenu follow their own rule).
const QStringList &AcoesExplorador();

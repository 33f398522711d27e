#pragma once
// The inventory chooser without its window: the code and name items and the
// headings of each kind, the SELECT of the permanent records of a kind
// filtered by code, the code check, the sort by heading kept apart from the
// base SELECT, and what the chooser hands back.

#include "shell/logic/ConsultaPasta.h"

#include <QString>

class TDBanco;

struct TColunasInventario {
    int dadoCodigo = 0;   // 0: the kind has no columns
    int dadoNome = 0;
    QString tituloCodigo = QStringLiteral("Código");
    QString tituloNome = QStringLiteral("Nome");
};

// The code filter at creation: no record has it, so the first list is empty.
inline constexpr int FILTRO_INVENTARIO_INICIAL = -1;

class TSelecaoInventario {
public:
    static TColunasInventario Colunas(int tipoRegistro);
    // "Selecionar " + the kind's name.
    static QString Titulo(int tipoRegistro);
    // SELECT code, name of the permanent, not temporary, not removed records
    // of the kind; codigo NULO_INT lists them all.
    static QString MontarSelecao(TDBanco &banco, int tipoRegistro, int codigo);
    // The same with the code as text (empty: no filter), for CPFs too.
    static QString MontarSelecaoTexto(TDBanco &banco, int tipoRegistro, const QString &codigo);
    // The bound forms of the same SELECTs (the ones that run): the code and
    // the record-state values go as parameters.
    static TSqlParametros MontarSelecaoParametros(TDBanco &banco, int tipoRegistro, int codigo);
    static TSqlParametros MontarSelecaoTextoParametros(TDBanco &banco, int tipoRegistro, const QString &codigo);
    // The kind whose name a code item looks up (0: none): basins for
    // DADO_CODIGO_BACIA and the codes that refer to a basin, ...
    static int TipoBuscaCodigo(int dadoID);
    // The name of the permanent record of the kind with the code (for
    // descriptive sheets the station's name); empty for an empty code or
    // when there is none.
    static QString NomeCodigo(TDBanco &banco, int dadoID, const QString &codigo);
    // Empty passes (null filter); otherwise an integer within the code item's
    // limits, else EBDadoInvalido with the list's message. The filter read.
    static int LerFiltro(const QString &texto, int tipoRegistro);
    // The row that Enter after a typed code chooses among the codes listed:
    // the row of that code, else the first; -1 when the list is empty.
    static int LinhaDoCodigo(const QList<QVariant> &codigos, int filtro);
    // A code the chooser does not list (it lists permanent records) but that
    // is kept in another area: the look-ups' "not found" message with the
    // sentence naming that area and the command that moves it; else empty.
    static QString MensagemForaDaLista(int tipoRegistro, int codigo);
    // What OK hands back from the current row (null code, CPF 0 and empty
    // name without one): observers give the CPF, every other kind the code.
    static void LerEscolha(int tipoRegistro, bool temLinha, const QVariant &codigo, const QString &nome,
                           int &codigoEscolhido, double &cpfEscolhido, QString &nomeEscolhido);
};

// The name dialog's check: a name with something other than blanks.
bool NomeValido(const QString &nome);

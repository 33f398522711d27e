#pragma once
// The reference-table editors without their widgets: one table of fields per
// record kind (box, data item, record column, how it is shown and read, and
// for a foreign key the kind chosen by its "..." look-up, its name box and
// the item whose format writes the chosen code), and the operations every
// editor runs over it: showing a record in the boxes, the names of the
// foreign keys, checking and reading the boxes into the record, the text copy
// and the finder by code. The river adds the states it crosses.

#include "core/Constantes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TBRegistro;

enum class TTipoCampoCatalogo { Inteiro, Texto, Lista };

struct TCampoCatalogo {
    QString caixa;            // "edtCodigo", "cbJurisdicao"
    QString legenda;          // the label as the window shows it, "Código:"
    int dado = 0;             // the data item that checks and formats the box
    TTipoCampoCatalogo tipo = TTipoCampoCatalogo::Inteiro;
    QString grupo;            // the group box holding it
    int tamanhoCaixa = 0;     // most characters the box takes (0: the item's size)
    // Foreign key: the kind the look-up chooses (tregNenhum for none), the
    // name box and button, and the item whose format writes the chosen code.
    TTipoRegistro tipoBusca = tregNenhum;
    QString caixaNome, botao;
    int dadoFormatoBusca = 0;
    // The record's field as an integer (Inteiro, Lista) or a text (Texto).
    std::function<int(const TBRegistro &)> lerInteiro;
    std::function<void(TBRegistro &, int)> gravarInteiro;
    std::function<QString(const TBRegistro &)> lerTexto;
    std::function<void(TBRegistro &, const QString &)> gravarTexto;

    bool EhChaveEstrangeira() const { return tipoBusca != tregNenhum; }
};

struct TConfigCatalogo {
    TTipoRegistro tipo = tregNenhum;
    QString classe;       // "TFormBacia": the configuration's name in the dispatch
    QString aba;          // tab caption
    QString titulo;       // title line of the text copy
    int iguais = 0;       // length of its "=" line
    QList<TCampoCatalogo> campos;  // in validation order (also the text copy's)
    bool estados = false; // the river's grid of crossed states

    int IndiceCampo(const QString &caixa) const;
};

// The twelve configurations, and the one of a kind (null for other kinds).
const QList<TConfigCatalogo> &ConfigsCatalogo();
const TConfigCatalogo *ConfigCatalogo(TTipoRegistro tipo);

// One row of the river's crossed-states grid.
struct TLinhaEstado {
    QString codigo, nome;
    bool operator==(const TLinhaEstado &o) const { return codigo == o.codigo && nome == o.nome; }
};

// The boxes of an editor as texts, one per field of its configuration: a
// list's text is its selected value in decimal (empty for the blank entry);
// `nomes` holds the name box of a foreign key and the shown entry of a list.
struct TTelaCatalogo {
    QStringList textos, nomes;
    QList<TLinhaEstado> estados;

    explicit TTelaCatalogo(const TConfigCatalogo &config);
    TTelaCatalogo() = default;
};

// The names of the items of the river's jurisdiction list (item 50050).
QString NomeValorLista(int dado, int valor);

// The record in the boxes: codes in their items' formats (null: empty),
// texts as stored; the river's states formatted with item 50060 and named
// from the permanent area. Name boxes empty (see MostrarNomes).
TTelaCatalogo TelaDoRegistro(const TConfigCatalogo &config, const TBRegistro &registro);
// The name of the permanent record of a kind with that code (the abbreviation
// for an entity); empty when the code is null or nothing is found. Warns like
// every finder when AlertaFaltaDadosInventario is on.
QString NomeCatalogo(TTipoRegistro tipo, int codigo);
// Every foreign-key name box from the record's codes; a null code or one
// without a catalogue record empties its box.
void MostrarNomes(const TConfigCatalogo &config, const TBRegistro &registro, TTelaCatalogo &tela);
// The name a code box's name box shows as the box is left, for the code typed
// in it (the catalogue and station editors): NomeCatalogo of the kind and the
// code; empty for an empty box, a text that is no whole number and a code of
// no catalogue record.
QString NomeCodigoDigitado(TTipoRegistro tipo, const QString &texto);
// Checks every box against its item in order (ChecarDado) and, only when all
// pass, copies the values into the record; raises the failed check otherwise
// (EBDadosRecusados naming the field's item), leaving the record as it was.
// Name boxes are neither checked nor read.
void LerTela(const TConfigCatalogo &config, const TTelaCatalogo &tela, TBRegistro &registro);
// Title, "=" line, one line per field (a foreign key with code and name),
// lines joined by CR LF with no final one; the river's states section after.
QString TextoCatalogo(const TConfigCatalogo &config, const TTelaCatalogo &tela, const QString &separador);

// ---- Open --------------------------------------------------------------------------------
// The code typed in the code box checked against the code item (raises with
// its message, an empty box included) and converted.
int ChaveAbrir(const TConfigCatalogo &config, const QString &texto);
// The area Open searches: the shown record's own when it was stored, else permanent.
int AreaAbrirCatalogo(const TBRegistro &atual);
// The kind's finder for that code in the area, temporary and removed state of
// the record on show; null when none (the finder warns as configured).
std::unique_ptr<TBRegistro> AbrirCatalogo(const TConfigCatalogo &config, const TBRegistro &atual, int codigo);
// The finder of a kind by code.
std::unique_ptr<TBRegistro> BuscarCatalogo(TTipoRegistro tipo, int area, int temporario, int removido, int codigo);

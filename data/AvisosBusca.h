#pragma once
// What the finders and station checks tell besides their messages: the
// warnings of a step that must not take the keys typed after it, and what to
// do when a station does not operate a record's kind of measurement.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class TBRegistro;

// The finders' warnings of a step that must not take the keys typed after it
// (the look-ups run on leaving a field): while an object of this class lives
// on a thread, they are gathered as by TAvisosAgrupados, whatever scope is
// around it; when it goes, each title's lines go to `destino` (a status line,
// a tip) instead of a box (to the box when `destino` is empty).
class TAvisosSemCaixa {
public:
    using TDestino = std::function<void(const QString &mensagem, const QString &titulo)>;
    explicit TAvisosSemCaixa(TDestino destino);
    ~TAvisosSemCaixa();
    TAvisosSemCaixa(const TAvisosSemCaixa &) = delete;
    TAvisosSemCaixa &operator=(const TAvisosSemCaixa &) = delete;

private:
    TDestino m_destino;
    int m_niveisAntes;
    QList<QPair<QString, QStringList>> m_antes;
};

// What to do when the station does not operate the record's kind of
// measurement: the period of the station editor that the record needs, and
// that typing its start ticks the box; empty for a kind with no such rule.
// ChecarEstacao adds it as a second line of its box (never to a memo) after
// "Tipo de medição incompatível com a estação." and "Tipo de registro
// incompatível com a estação.".
QString DicaCompatibilidade(const TBRegistro &registro);

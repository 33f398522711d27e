#pragma once
// The statement check of the test programs (tests/common/VerificacaoSQLTeste.cpp,
// linked into every test program that reaches the data layer): a statement the
// program runs with a value pasted into its text (ValoresColadosSQL) fails the
// test that ran it, naming the statement and the place in the source that
// handed it to the data layer. The statements the suite's own sources hand
// over (fixtures that set a database up or look into it) are their own
// business and pass.

#include <QString>
#include <QStringList>
#include "core/OrigemFonte.h"

// One statement the check was given.
struct TComandoVerificado {
    QString Sql;
    QString Arquivo;      // where it was handed over, relative to the source tree
    QStringList Valores;  // the values pasted into it (ValoresColadosSQL)
    bool DoTeste = false; // handed over by the suite's own sources
};

// While it lives, every statement the check is given on any thread is kept
// here instead of being judged (the tests of the check itself).
class TComandosVerificadosGravados {
public:
    TComandosVerificadosGravados();
    ~TComandosVerificadosGravados();
    TComandosVerificadosGravados(const TComandosVerificadosGravados &) = delete;
    TComandosVerificadosGravados &operator=(const TComandosVerificadosGravados &) = delete;

    QList<TComandoVerificado> Comandos() const;
};

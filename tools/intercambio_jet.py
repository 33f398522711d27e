#!/usr/bin/env python3
"""Legacy interchange files in Access: the tables Versao and Cotas as the
interchange import reads them, their pages written by tools/paginas_jet.py.
Used by the interchange fixtures (tools/gerar-fixtures-mdb.py) and by the
benchmark of the Access interchange import (bench/importacao_access.cpp),
which runs this module as a program to write a file of so many stage months
into its temporary folder:

    python3 tools/intercambio_jet.py ARQUIVO MESES

The months of mes_ordinario, by rule (no randomness; the benchmark writes
the same months in the program's own SQLite interchange format by the same
rule, and compares what the two imports store): month i (from 0) is of
station 10000 + i // 120, its date the first day of month i % 12 + 1 of year
1991 + (i % 120) // 12; its row identifier i + 1; level 1, daily means, stage
kind 1; each day d of the month holds 100 + ((37 i + 11 d) mod 4000) / 4 with
status 1, except the days where (i + d) mod 97 = 0, which hold nothing;
Maxima and Minima are those of the days that hold a value."""

import datetime
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paginas_jet import BYTE, DATA, DUPLO, JET4, LONGO, SIMPLES, TEXTO, Banco, Coluna, data, duplo, longo, simples  # noqa: E402

# The columns of Cotas the interchange files of version 1.4 keep in Access
# (the import adds the others to its working copy).
COLUNAS_COTAS = ([Coluna("RegistroID", DUPLO), Coluna("Importado", BYTE), Coluna("Temporario", BYTE),
                  Coluna("Removido", BYTE), Coluna("EstacaoCodigo", LONGO), Coluna("NivelConsistencia", BYTE),
                  Coluna("Data", DATA), Coluna("MediaDiaria", BYTE), Coluna("TipoMedicaoCotas", BYTE),
                  Coluna("Maxima", SIMPLES), Coluna("Minima", SIMPLES)]
                 + [Coluna("Cota%02d" % d, SIMPLES) for d in range(1, 32)]
                 + [Coluna("Cota%02dStatus" % d, BYTE) for d in range(1, 32)])

PRIMEIRA_ESTACAO = 10000
MESES_POR_ESTACAO = 120
PRIMEIRO_ANO = 1991


def arquivo_intercambio(f=JET4, versao="1.4.0.000"):
    """A file holding the table Versao (with its one row) and an empty
    table Cotas: the file and its Cotas."""
    b = Banco(f)
    v = b.tabela("Versao", [Coluna("Versao", TEXTO, 100), Coluna("Modificacoes", LONGO)])
    v.linhas.append({"Versao": f.texto(versao), "Modificacoes": longo(0)})
    return b, b.tabela("Cotas", COLUNAS_COTAS)


def mes(registro, estacao, quando, dias):
    """The row of a stage month: `dias` maps each day that holds a value to
    it (status 1); Maxima and Minima are theirs."""
    v = {"RegistroID": duplo(registro), "Importado": b"\x00", "Temporario": b"\x00", "Removido": b"\x00",
         "EstacaoCodigo": longo(estacao), "NivelConsistencia": b"\x01", "Data": data(quando),
         "MediaDiaria": b"\x01", "TipoMedicaoCotas": b"\x01"}
    for d, valor in dias.items():
        v["Cota%02d" % d] = simples(valor)
        v["Cota%02dStatus" % d] = b"\x01"
    if dias:
        v["Maxima"] = simples(max(dias.values()))
        v["Minima"] = simples(min(dias.values()))
    return v


def dias_do_mes(ano, m):
    seguinte = datetime.date(ano + m // 12, m % 12 + 1, 1)
    return (seguinte - datetime.date(ano, m, 1)).days


def mes_ordinario(i):
    """Month i of the rule in this module's description."""
    ano = PRIMEIRO_ANO + (i % MESES_POR_ESTACAO) // 12
    m = i % 12 + 1
    dias = {d: 100 + ((37 * i + 11 * d) % 4000) / 4 for d in range(1, dias_do_mes(ano, m) + 1) if (i + d) % 97 != 0}
    return mes(i + 1, PRIMEIRA_ESTACAO + i // MESES_POR_ESTACAO, datetime.date(ano, m, 1), dias)


def escrever_meses(caminho, meses):
    """Writes an interchange file of months 0 to meses - 1 of the rule;
    returns its page count."""
    b, cotas = arquivo_intercambio()
    cotas.linhas = [mes_ordinario(i) for i in range(meses)]
    return b.escrever(caminho)


if __name__ == "__main__":
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        sys.exit("uso: intercambio_jet.py ARQUIVO MESES")
    escrever_meses(sys.argv[1], int(sys.argv[2]))

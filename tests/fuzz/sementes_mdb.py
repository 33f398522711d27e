#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_leitor_mdb (tests/fuzz/corpus/leitor_mdb/):
small Access files (Jet 3 and Jet 4) of our own, built from scratch page
by page, each holding every kind of page the reader and libmdb read: the
header, the catalogue (MSysObjects: its table definition on page 2, its rows
on a data page, a property block in one of them), the usage maps, a user
table's definition and its data pages (every kind of column, null values, a
memo and an OLE value inside the row and a memo on a long-value page). A few
files of seven pages instead of the fixtures of up to 160 KB: each input
costs the fuzzer what a small file costs, and the mutations land in the
structures rather than in hundreds of rows. Variants: no user rows, a
catalogue row of another kind and a system table, and a property block the
reader must refuse. The pages are written by tools/paginas_jet.py, which
writes the Access fixtures too. Run from anywhere; the files are written
again."""

import os
import struct
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from paginas_jet import (  # noqa: E402
    BINARIO, BYTE, CATALOGO, DATA, DUPLO, INTEIRO, JET3, JET4, LOGICO, LONGO, MEMO, MOEDA, OLE, SIMPLES, TEXTO,
    Coluna, cabecalho, catalogo, definicao, linha, mapa, memo_em_pagina, memo_no_registro, pagina_dados,
    propriedades)

PASTA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "leitor_mdb")

MEDICOES = [Coluna("Codigo", LONGO), Coluna("Estacao", TEXTO, 100), Coluna("Valor", DUPLO),
            Coluna("Data", DATA), Coluna("Ativo", LOGICO), Coluna("Preco", MOEDA), Coluna("Nota", MEMO),
            Coluna("Foto", OLE), Coluna("Nivel", BYTE), Coluna("Ordem", INTEIRO), Coluna("Fator", SIMPLES),
            Coluna("Codigos", BINARIO, 16)]


def linhas_medicoes(f):
    return [
        {"Codigo": struct.pack("<i", 1), "Estacao": f.texto("Rio Pardo"), "Valor": struct.pack("<d", 123.25),
         "Data": struct.pack("<d", 43831.5), "Ativo": True, "Preco": struct.pack("<q", 1234567),
         "Nota": memo_no_registro(f.texto("cheia")), "Foto": memo_no_registro(b"\x89PNG\r\n\x1a\n"),
         "Nivel": b"\x07", "Ordem": struct.pack("<h", -3), "Fator": struct.pack("<f", 0.5),
         "Codigos": b"\x01\x02\x03\x04"},
        {"Codigo": struct.pack("<i", 2), "Estacao": f.texto("Ribeirão"), "Valor": struct.pack("<d", -0.75),
         "Data": struct.pack("<d", 0.25), "Ativo": False, "Nota": memo_em_pagina(longa(f), 6, 0)},
        {"Codigo": struct.pack("<i", 3)},
    ]


def longa(f):
    return f.texto("Leitura conferida em campo; régua trocada em 2019.")


def arquivo(f, nome, entradas, linhas):
    """Pages: 0 header, 1 usage maps, 2 catalogue definition, 3 catalogue
    rows, 4 the user table's definition, 5 its rows, 6 long values."""
    mapas = [mapa([3]), mapa([]), mapa([5] if linhas else []), mapa([])]
    paginas = [
        cabecalho(f),
        pagina_dados(f, 0, mapas),
        definicao(f, CATALOGO, len(entradas), (1 << 8) | 0, (1 << 8) | 1, sistema=True),
        pagina_dados(f, 2, catalogo(f, entradas)),
        definicao(f, MEDICOES, len(linhas), (1 << 8) | 2, (1 << 8) | 3),
        pagina_dados(f, 4, [linha(f, MEDICOES, v) for v in linhas]),
        pagina_dados(f, b"LVAL", [longa(f)]),
    ]
    with open(os.path.join(PASTA, nome), "wb") as saida:
        for p in paginas:
            assert len(p) == f.pagina
            saida.write(p)


os.makedirs(PASTA, exist_ok=True)
for f, prefixo in ((JET4, "jet4"), (JET3, "jet3")):
    props = propriedades(f, ["Description", "Format"],
                         ("Medicoes", [(0, 10, f.texto("Medições diárias")), (1, 10, f.texto("Geral"))]))
    comuns = [("MSysObjects", 2, 1, 0x80000002, None), ("Medicoes", 4, 1, 0, props)]
    linhas = linhas_medicoes(f)
    arquivo(f, prefixo + "_tabela.mdb", comuns, linhas)
    arquivo(f, prefixo + "_sem_linhas.mdb", comuns, [])
    arquivo(f, prefixo + "_consulta.mdb", comuns + [("Consulta", 4, 5, 0, None)], linhas[:1])
    # A property chunk of length 0: libmdb would walk it for good; refused.
    arquivo(f, prefixo + "_propriedades_danificadas.mdb",
            [("MSysObjects", 2, 1, 0x80000002, None), ("Medicoes", 4, 1, 0, b"KKD\x00" + bytes(6))], linhas[:1])

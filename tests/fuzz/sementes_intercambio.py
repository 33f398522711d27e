#!/usr/bin/env python3
"""Writes the described seeds of fuzz_importar_intercambio
(tests/fuzz/corpus/importar_intercambio/desc_*.bin) from its raw seeds there
(raw_*.bin: a route byte, then an interchange file written by the export).

A description (see the target's comment) holds, after its route byte, for
each table of the file: a command that empties that table of the harness's
file, then a command per row that inserts it, its trailing NULL columns left
out. Variants of the station-and-stage file: no version row, an unknown
version, and a station's name whose bytes are not UTF-8. No older version:
its upgrade on a working copy of the whole schema costs about a second an
input, and the fuzzer's mutations of it would take most of a run (the raw
route's smaller files upgrade faster). Run from anywhere; the files are
written again."""

import os
import sqlite3
import struct
import tempfile

PASTA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "importar_intercambio")
ROTA_DESCRITA = b"\x01"


def nome(tabela):
    dados = tabela.encode()
    return bytes([len(dados)]) + dados


class Texto(bytes):
    """A text value: its bytes as the file holds them (UTF-8 or not)."""


def valor(v):
    if v is None:
        return b"\x00"
    if isinstance(v, bool):
        v = int(v)
    if isinstance(v, int):
        if -128 <= v < 128:
            return b"\x01" + struct.pack("<b", v)
        if -(2**31) <= v < 2**31:
            return b"\x02" + struct.pack("<i", v)
        return b"\x03" + struct.pack("<q", v)
    if isinstance(v, float):
        return b"\x04" + struct.pack("<d", v)
    if isinstance(v, Texto):
        assert len(v) < 256, "text too long for a description"
        return b"\x05" + bytes([len(v)]) + v
    v = bytes(v)
    assert len(v) < 65536, "blob too long for a description"
    return b"\x06" + struct.pack("<H", len(v)) + v


def apagar(tabela):
    return b"\x01" + nome(tabela)


def inserir(tabela, linha):
    linha = list(linha)
    while linha and linha[-1] is None:
        linha.pop()
    assert len(linha) < 256
    return b"\x00" + nome(tabela) + bytes([len(linha)]) + b"".join(valor(v) for v in linha)


def descrever(arquivo, trocar=None):
    """The description of the interchange file `arquivo`; trocar(tabela,
    linha) may give a row another value (or None to leave it out)."""
    c = sqlite3.connect(arquivo)
    c.text_factory = Texto
    saida = ROTA_DESCRITA
    for (tabela,) in c.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"):
        tabela = tabela.decode()
        if tabela.startswith("sqlite_"):
            continue
        saida += apagar(tabela)
        for linha in c.execute('SELECT * FROM "%s"' % tabela.replace('"', '""')):
            if trocar:
                linha = trocar(tabela, linha)
            if linha is not None:
                saida += inserir(tabela, linha)
    c.close()
    return saida


def bruto(semente):
    """The interchange file of a raw seed, in a temporary file."""
    with open(os.path.join(PASTA, semente), "rb") as f:
        dados = f.read()
    assert dados[0] % 16 == 0, semente
    t = tempfile.NamedTemporaryFile(suffix=".db", delete=False)
    t.write(dados[1:])
    t.close()
    return t.name


def versao(texto):
    def trocar(tabela, linha):
        if tabela != "Versao":
            return linha
        if texto is None:
            return None
        return [Texto(texto.encode())] + list(linha[1:])
    return trocar


def nome_latin1(tabela, linha):
    # The station's name in Latin-1: "Ponte d'\xc1gua" is no UTF-8.
    if tabela == "Estacao":
        return [Texto(v.decode("utf-8").encode("latin-1")) if isinstance(v, Texto) and b"Ponte" in v else v
                for v in linha]
    return linha


def main():
    estacao = bruto("raw_estacao_cotas.bin")
    horario = bruto("raw_vazoes24.bin")
    try:
        sementes = {
            "desc_estacao_cotas.bin": descrever(estacao),
            "desc_vazoes24.bin": descrever(horario),
            "desc_sem_versao.bin": descrever(estacao, versao(None)),
            "desc_versao_desconhecida.bin": descrever(estacao, versao("2.0.0")),
            "desc_texto_latin1.bin": descrever(estacao, nome_latin1),
        }
    finally:
        os.unlink(estacao)
        os.unlink(horario)
    for arquivo, dados in sementes.items():
        with open(os.path.join(PASTA, arquivo), "wb") as f:
            f.write(dados)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_leitor_mdb (tests/fuzz/corpus/leitor_mdb/):
small Access files (Jet 4, pages of 4 KiB) of our own, built from scratch page
by page, each holding every kind of page the reader and libmdb read: the
header, the catalogue (MSysObjects: its table definition on page 2, its rows
on a data page, a property block in one of them), the usage maps, a user
table's definition and its data pages (every kind of column, null values, a
memo and an OLE value inside the row and a memo on a long-value page). A few
files of seven pages instead of the public Access files of up to 3 MB: each
input costs the fuzzer what a small file costs, and the mutations land in the
structures rather than in megabytes of rows. Variants: no user rows, a
catalogue row of another kind and a system table, and a property block the
reader must refuse. Run from anywhere; the files are written again."""

import os
import struct

PASTA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "leitor_mdb")


class Formato:
    """What differs between Jet 3 and Jet 4 in the pages written here."""

    def __init__(self, versao):
        self.versao = versao
        self.jet3 = versao == 0
        self.pagina = 2048 if self.jet3 else 4096
        # Data pages: the row count (Jet 4 has four more bytes before it).
        self.contagem = 0x08 if self.jet3 else 0x0C
        # Table definitions: where the counts, the maps and the columns are.
        self.linhas_tabela = 0x0C if self.jet3 else 0x10
        self.tipo_tabela = 0x14 if self.jet3 else 0x28
        self.colunas = 0x2B if self.jet3 else 0x3F
        self.entrada = 18 if self.jet3 else 25
        # Row fields: one byte in Jet 3, two in Jet 4.
        self.campo = "<B" if self.jet3 else "<H"

    def texto(self, t):
        return t.encode("cp1252") if self.jet3 else t.encode("utf-16-le")


JET3 = Formato(0)
JET4 = Formato(1)

# Column kinds (libmdb's codes).
LOGICO, BYTE, INTEIRO, LONGO, MOEDA, SIMPLES, DUPLO, DATA, BINARIO, TEXTO, OLE, MEMO = (
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C)
TAMANHO_FIXO = {LOGICO: 0, BYTE: 1, INTEIRO: 2, LONGO: 4, MOEDA: 8, SIMPLES: 4, DUPLO: 8, DATA: 8}


def cabecalho(f):
    """Page 0: the format's signature, its version, and the header's
    encrypted fields as a file without a password has them (database key
    0)."""
    p = bytearray(f.pagina)
    p[0:4] = b"\x00\x01\x00\x00"
    p[4:20] = b"Standard Jet DB\x00"
    struct.pack_into("<I", p, 0x14, f.versao)
    p[0x3C:0x42] = bytes.fromhex("9f46fb8abc4e")
    return p


class Coluna:
    def __init__(self, nome, tipo, tamanho=None):
        self.nome = nome
        self.tipo = tipo
        self.fixa = tipo in TAMANHO_FIXO
        self.tamanho = TAMANHO_FIXO[tipo] if self.fixa else (tamanho or 0)


def definicao(f, colunas, linhas, mapa_uso, mapa_livre, sistema=False):
    """A table definition page."""
    p = bytearray(f.pagina)
    p[0] = 0x02
    p[1] = 0x01
    variaveis = [c for c in colunas if not c.fixa]
    struct.pack_into("<I", p, f.linhas_tabela, linhas)
    t = f.tipo_tabela
    p[t] = 0x53 if sistema else 0x4E
    struct.pack_into("<HHHIIII", p, t + 1, len(colunas), len(variaveis), len(colunas), 0, 0, mapa_uso, mapa_livre)
    pos = f.colunas
    deslocamento = 0
    for numero, c in enumerate(colunas):
        e = bytearray(f.entrada)
        e[0] = c.tipo
        # Jet 4 has four more bytes after the kind, and the flags two bytes
        # later.
        base = 1 if f.jet3 else 5
        struct.pack_into("<HHH", e, base, numero, variaveis.index(c) if not c.fixa else 0, numero)
        struct.pack_into("<H", e, base + 6, 0x0409)
        e[13 if f.jet3 else 15] = 0x13 if c.fixa else 0x12
        if c.fixa:
            struct.pack_into("<H", e, f.entrada - 4, deslocamento)
            deslocamento += c.tamanho
        struct.pack_into("<H", e, f.entrada - 2, c.tamanho)
        p[pos:pos + f.entrada] = e
        pos += f.entrada
    for c in colunas:
        nome = f.texto(c.nome)
        struct.pack_into(f.campo, p, pos, len(nome))
        pos += struct.calcsize(f.campo)
        p[pos:pos + len(nome)] = nome
        pos += len(nome)
    struct.pack_into("<H", p, pos, 0xFFFF)
    pos += 2
    struct.pack_into("<I", p, 8, pos - 8)
    if f.jet3:
        p[2:4] = b"VC"
    else:
        struct.pack_into("<H", p, 2, f.pagina - pos - 8)
    return p


def linha(f, colunas, valores):
    """A row: the column count, the fixed columns, the variable ones, the
    end of their data and their offsets (last first), their count and the
    null mask (a set bit: a value; for a yes/no column, yes). The rows here
    stay under 256 bytes: a Jet 3 row needs no jump table."""
    fixas = bytearray()
    for c in colunas:
        if c.fixa:
            v = valores.get(c.nome)
            fixas += v if isinstance(v, (bytes, bytearray)) else bytes(c.tamanho)
    corpo = bytearray(struct.pack(f.campo, len(colunas))) + fixas
    inicios = []
    for c in colunas:
        if not c.fixa:
            inicios.append(len(corpo))
            v = valores.get(c.nome)
            if v is not None:
                corpo += v
    fim = len(corpo)
    mascara = bytearray((len(colunas) + 7) // 8)
    for numero, c in enumerate(colunas):
        v = valores.get(c.nome)
        if (c.tipo == LOGICO and v) or (c.tipo != LOGICO and v is not None):
            mascara[numero // 8] |= 1 << (numero % 8)
    corpo += struct.pack(f.campo, fim)
    for inicio in reversed(inicios):
        corpo += struct.pack(f.campo, inicio)
    corpo += struct.pack(f.campo, len(inicios)) + mascara
    assert not f.jet3 or len(corpo) < 256
    return bytes(corpo)


def pagina_dados(f, dono, linhas):
    """A data page of the table whose definition is on page `dono` (or a
    long-value page, dono b"LVAL"): the rows from the end of the page up."""
    p = bytearray(f.pagina)
    p[0] = 0x01
    p[1] = 0x01
    if isinstance(dono, bytes):
        p[4:8] = dono
    else:
        struct.pack_into("<I", p, 4, dono)
    struct.pack_into("<H", p, f.contagem, len(linhas))
    fim = f.pagina
    for i, l in enumerate(linhas):
        inicio = fim - len(l)
        p[inicio:fim] = l
        struct.pack_into("<H", p, f.contagem + 2 + 2 * i, inicio)
        fim = inicio
    struct.pack_into("<H", p, 2, fim - (f.contagem + 2 + 2 * len(linhas)))
    return p


def mapa(paginas):
    """A usage map of type 0: from page 0, a bit for each page."""
    bits = bytearray(4)
    for n in paginas:
        bits[n // 8] |= 1 << (n % 8)
    return b"\x00" + struct.pack("<I", 0) + bytes(bits)


def memo_no_registro(dados):
    return struct.pack("<I", len(dados) | 0x80000000) + bytes(8) + dados


def memo_em_pagina(dados, pagina, linha_lval):
    """A memo whose bytes are the row of a long-value page."""
    return struct.pack("<I", len(dados) | 0x40000000) + struct.pack("<I", (pagina << 8) | linha_lval) + bytes(4)


def propriedades(f, nomes, conjunto):
    """A property block: the names, then one set (name, then each property:
    its length, kind, name index and value)."""
    lista = b"".join(struct.pack("<H", len(f.texto(n))) + f.texto(n) for n in nomes)
    blocos = struct.pack("<IH", 6 + len(lista), 0x80) + lista
    nome_conjunto = f.texto(conjunto[0])
    corpo = struct.pack("<IH", 0, len(nome_conjunto)) + nome_conjunto
    for indice, tipo, valor in conjunto[1]:
        corpo += struct.pack("<HBBHH", 8 + len(valor), 0, tipo, indice, len(valor)) + valor
    blocos += struct.pack("<IH", 6 + len(corpo), 0x00) + corpo
    return b"KKD\x00" + blocos


CATALOGO = [Coluna("Id", LONGO), Coluna("Type", INTEIRO), Coluna("Flags", LONGO), Coluna("Name", TEXTO, 510),
            Coluna("LvProp", OLE)]
MEDICOES = [Coluna("Codigo", LONGO), Coluna("Estacao", TEXTO, 100), Coluna("Valor", DUPLO),
            Coluna("Data", DATA), Coluna("Ativo", LOGICO), Coluna("Preco", MOEDA), Coluna("Nota", MEMO),
            Coluna("Foto", OLE), Coluna("Nivel", BYTE), Coluna("Ordem", INTEIRO), Coluna("Fator", SIMPLES),
            Coluna("Codigos", BINARIO, 16)]


def catalogo(f, entradas):
    linhas = []
    for nome, pagina, tipo, flags, props in entradas:
        v = {"Id": struct.pack("<i", pagina), "Type": struct.pack("<h", tipo),
             "Flags": struct.pack("<I", flags), "Name": f.texto(nome)}
        if props is not None:
            v["LvProp"] = memo_no_registro(props)
        linhas.append(linha(f, CATALOGO, v))
    return linhas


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

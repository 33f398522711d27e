"""Access files (Jet 3, Jet 4, ACE) written from the format, page by page:
the header, table definitions, data pages, usage maps, long-value pages and
the catalogue (MSysObjects). Used by the fuzz seeds
(tests/fuzz/sementes_mdb.py) and by the Access fixtures
(tools/gerar-fixtures-mdb.py). Only what the pages written here need: no
indexes, one definition page per table, rows under a page; a Jet 3 row stays
under 256 bytes (no jump table)."""

import datetime
import struct


class Formato:
    """What differs between Jet 3 and Jet 4 (and ACE, which has Jet 4's
    pages) in the pages written here."""

    def __init__(self, versao, assinatura=b"Standard Jet DB\x00"):
        self.versao = versao
        self.assinatura = assinatura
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
        # Property blocks begin with "KKD" in Jet 3, "MR2" in Jet 4.
        self.marca_propriedades = b"KKD\x00" if self.jet3 else b"MR2\x00"

    def texto(self, t):
        return t.encode("cp1252") if self.jet3 else t.encode("utf-16-le")


def texto_comprimido(t):
    """A Jet 4 text with Access's compression: FF FE, then runs of one byte
    per character (those from U+0001 to U+00FF) and runs of UTF-16 units,
    a zero byte between runs. A text with a character whose unit's first
    byte is zero outside the one-byte runs (it would read as the switch) is
    written plain."""
    saida = bytearray(b"\xff\xfe")
    um_byte = True
    for c in t:
        curto = 0 < ord(c) < 0x100
        if curto != um_byte:
            saida.append(0)
            um_byte = curto
        if curto:
            saida.append(ord(c))
        else:
            unidades = c.encode("utf-16-le")
            if any(unidades[i] == 0 for i in range(0, len(unidades), 2)):
                return t.encode("utf-16-le")
            saida += unidades
    return bytes(saida)


JET3 = Formato(0)
JET4 = Formato(1)
# Access 2007 and later: the version 2 in the header, Jet 4's pages.
ACE12 = Formato(2, b"Standard ACE DB\x00")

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
    p[4:20] = f.assinatura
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
    assert pos <= f.pagina, "a definição não cabe numa página"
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
    stay under 256 bytes in Jet 3: no jump table."""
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


# The mark of a deleted row on its entry in a data page's row offsets: the
# row stays where it was, and no reader takes it.
APAGADA = 0x4000


def pagina_dados(f, dono, linhas, apagadas=()):
    """A data page of the table whose definition is on page `dono` (or a
    long-value page, dono b"LVAL"): the rows from the end of the page up;
    those whose place on the page is in `apagadas` marked deleted, as Access
    leaves a row it deleted."""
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
        struct.pack_into("<H", p, f.contagem + 2 + 2 * i, inicio | (APAGADA if i in apagadas else 0))
        fim = inicio
    livre = fim - (f.contagem + 2 + 2 * len(linhas))
    assert livre >= 0, "as linhas não cabem na página"
    struct.pack_into("<H", p, 2, livre)
    return p


def cabe(f, linhas, mais):
    """Whether one more row of `mais` bytes fits on a data page holding
    `linhas`."""
    usado = f.contagem + 2 + 2 * (len(linhas) + 1) + sum(len(l) for l in linhas) + mais
    return usado <= f.pagina


def mapa(paginas, tamanho=4):
    """A usage map of type 0: from page 0, a bit for each page."""
    bits = bytearray(tamanho)
    for n in paginas:
        bits[n // 8] |= 1 << (n % 8)
    return b"\x00" + struct.pack("<I", 0) + bytes(bits)


def memo_no_registro(dados):
    return struct.pack("<I", len(dados) | 0x80000000) + bytes(8) + dados


def memo_em_pagina(dados, pagina, linha_lval):
    """A memo whose bytes are the row of a long-value page."""
    return struct.pack("<I", len(dados) | 0x40000000) + struct.pack("<I", (pagina << 8) | linha_lval) + bytes(4)


def propriedades(f, nomes, conjunto, marca=b"KKD\x00"):
    """A property block: the names, then one set (name, then each property:
    its length, kind, name index and value)."""
    lista = b"".join(struct.pack("<H", len(f.texto(n))) + f.texto(n) for n in nomes)
    blocos = struct.pack("<IH", 6 + len(lista), 0x80) + lista
    nome_conjunto = f.texto(conjunto[0])
    corpo = struct.pack("<IH", 0, len(nome_conjunto)) + nome_conjunto
    for indice, tipo, valor in conjunto[1]:
        corpo += struct.pack("<HBBHH", 8 + len(valor), 0, tipo, indice, len(valor)) + valor
    blocos += struct.pack("<IH", 6 + len(corpo), 0x00) + corpo
    return marca + blocos


CATALOGO = [Coluna("Id", LONGO), Coluna("Type", INTEIRO), Coluna("Flags", LONGO), Coluna("Name", TEXTO, 510),
            Coluna("LvProp", OLE)]


def catalogo(f, entradas):
    """The catalogue's rows: (name, page of the definition, kind, flags,
    property block or None)."""
    linhas = []
    for nome, pagina, tipo, flags, props in entradas:
        v = {"Id": struct.pack("<i", pagina), "Type": struct.pack("<h", tipo),
             "Flags": struct.pack("<I", flags), "Name": f.texto(nome)}
        if props is not None:
            v["LvProp"] = memo_no_registro(props)
        linhas.append(linha(f, CATALOGO, v))
    return linhas


# ---- Values ------------------------------------------------------------------------------

def longo(n):
    return struct.pack("<i", n)


def inteiro(n):
    return struct.pack("<h", n)


def duplo(x):
    return struct.pack("<d", x)


def simples(x):
    return struct.pack("<f", x)


def moeda(reais):
    """A currency value: ten-thousandths in 64 bits. `reais` is a string or
    an integer, so that no binary fraction creeps in."""
    from decimal import Decimal
    return struct.pack("<q", int(Decimal(str(reais)) * 10000))


ORIGEM = datetime.datetime(1899, 12, 30)


def dia_access(quando):
    """Access's day number of a date and time: whole days from 30/12/1899,
    the time of day as a fraction with the sign of the day (a day before
    the origin keeps its time as a positive fraction subtracted)."""
    if isinstance(quando, datetime.time):
        return (quando.hour * 3600 + quando.minute * 60 + quando.second) / 86400
    if not isinstance(quando, datetime.datetime):
        quando = datetime.datetime(quando.year, quando.month, quando.day)
    # datetime has no year before 1: the days are counted by ordinal.
    dias = quando.toordinal() - ORIGEM.toordinal()
    fracao = (quando.hour * 3600 + quando.minute * 60 + quando.second) / 86400
    return dias + fracao if dias >= 0 else dias - fracao


def data(quando):
    return duplo(dia_access(quando))


# ---- Whole files -------------------------------------------------------------------------

class Tabela:
    def __init__(self, nome, colunas, propriedades=None):
        self.nome = nome
        self.colunas = colunas
        self.propriedades = propriedades
        self.linhas = []  # dicts of column name -> bytes, or True for yes/no
        # The positions in `linhas` of rows written deleted (on their page,
        # marked so): Access keeps them until the file is compacted.
        self.apagadas = set()
        # The row count its definition keeps: None for its rows not deleted.
        # Access leaves a count that differs from the rows its pages hold.
        self.contagem_definicao = None

    def linhas_contadas(self):
        """The row count written in the table's definition."""
        if self.contagem_definicao is not None:
            return self.contagem_definicao
        return len(self.linhas) - len(self.apagadas)


class Banco:
    """A whole file: page 0 the header, 1 the usage maps, 2 the catalogue's
    definition, 3 its rows; then each table's definition and data pages,
    then the long-value pages. A memo or OLE value goes in the row
    (memo_no_registro), or on the long-value pages (`longo`): on one row, or
    over a chain of rows of a page each when it is longer than a page."""

    def __init__(self, f):
        self.f = f
        self.tabelas = []
        # The long-value pages: lists of rows, each bytes or a link of a
        # chain (its piece and the next link's place, or None).
        self.lval = []
        self.base_lval = 0

    def tabela(self, nome, colunas, propriedades=None):
        t = Tabela(nome, colunas, propriedades)
        self.tabelas.append(t)
        return t

    def longo(self, dados):
        """The value of a memo or OLE column kept on the long-value pages;
        its page numbers are set when the file is written."""
        maximo = self.f.pagina - self.f.contagem - 4 - 4
        if len(dados) <= maximo:
            if (not self.lval or any(isinstance(i, tuple) for i in self.lval[-1])
                    or not cabe(self.f, self.lval[-1], len(dados))):
                self.lval.append([])
            self.lval[-1].append(bytes(dados))
            return _Longo(self, len(dados), (len(self.lval) - 1, len(self.lval[-1]) - 1), False)
        pedacos = [dados[i:i + maximo - 4] for i in range(0, len(dados), maximo - 4)]
        primeira = len(self.lval)
        for n, pedaco in enumerate(pedacos):
            seguinte = (primeira + n + 1, 0) if n + 1 < len(pedacos) else None
            self.lval.append([(bytes(pedaco), seguinte)])
        return _Longo(self, len(dados), (primeira, 0), True)

    def _paginas(self, t):
        """The table's rows split over data pages: for each page, its rows
        and the places on it of those deleted."""
        paginas = []
        atual = []
        apagadas = set()
        for n, valores in enumerate(t.linhas):
            l = linha(self.f, t.colunas, {k: (bytes(v) if isinstance(v, _Longo) else v) for k, v in valores.items()})
            if not cabe(self.f, atual, len(l)):
                paginas.append((atual, apagadas))
                atual = []
                apagadas = set()
            if n in t.apagadas:
                apagadas.add(len(atual))
            atual.append(l)
        if atual:
            paginas.append((atual, apagadas))
        return paginas

    def _lval(self, itens):
        linhas = []
        for item in itens:
            if isinstance(item, tuple):
                pedaco, seguinte = item
                elo = 0 if seguinte is None else ((self.base_lval + seguinte[0]) << 8) | seguinte[1]
                linhas.append(struct.pack("<I", elo) + pedaco)
            else:
                linhas.append(item)
        return linhas

    def escrever(self, caminho):
        """Writes the file; returns its page count."""
        f = self.f
        # The rows' lengths do not depend on where the long values are: the
        # pages are counted first, then the rows made with their places.
        proxima = 4
        for t in self.tabelas:
            proxima += 1 + len(self._paginas(t))
        self.base_lval = proxima
        total = proxima + len(self.lval)
        bits = max(4, (total + 7) // 8)
        mapas = [mapa([3], bits), mapa([], bits)]
        entradas = [("MSysObjects", 2, 1, 0x80000002, None)]
        paginas = []
        dono = 4
        for i, t in enumerate(self.tabelas):
            dados = self._paginas(t)
            mapas += [mapa(range(dono + 1, dono + 1 + len(dados)), bits), mapa([], bits)]
            entradas.append((t.nome, dono, 1, 0, t.propriedades))
            paginas.append(definicao(f, t.colunas, t.linhas_contadas(), (1 << 8) | (2 + 2 * i),
                                     (1 << 8) | (3 + 2 * i)))
            paginas += [pagina_dados(f, dono, p, apagadas) for p, apagadas in dados]
            dono += 1 + len(dados)
        saida = [cabecalho(f), pagina_dados(f, 0, mapas),
                 definicao(f, CATALOGO, len(entradas), (1 << 8) | 0, (1 << 8) | 1, sistema=True),
                 pagina_dados(f, 2, catalogo(f, entradas))] + paginas
        saida += [pagina_dados(f, b"LVAL", self._lval(itens)) for itens in self.lval]
        assert len(saida) == total
        with open(caminho, "wb") as arquivo:
            for p in saida:
                assert len(p) == f.pagina
                arquivo.write(p)
        return total


class _Longo:
    """A memo or OLE value placed on the long-value pages: its 12 bytes in
    the row."""

    def __init__(self, banco, tamanho, lugar, cadeia):
        self.banco = banco
        self.tamanho = tamanho
        self.lugar = lugar
        self.cadeia = cadeia

    def __bytes__(self):
        pagina = self.banco.base_lval + self.lugar[0]
        referencia = struct.pack("<I", (pagina << 8) | self.lugar[1]) + bytes(4)
        tipo = 0 if self.cadeia else 0x40000000
        return struct.pack("<I", self.tamanho | tipo) + referencia

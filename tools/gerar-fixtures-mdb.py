#!/usr/bin/env python3
"""Writes the Access fixtures of tests/fixtures/mdb/, the project's own work,
page by page from the format (tools/paginas_jet.py):

- Postos_Jet3.mdb (Jet 3, code page 1252): table names with a space and an
  accent, currency, yes/no, singles and doubles, dates, nulls, memos in the
  row and on a long-value page, pictures (BMP files drawn here) on chains of
  long-value pages, and several hundred rows over many data pages;
- Datas_Jet4.mdb (Jet 4, UTF-16 texts): dates and times from the year 500 to
  9999, before 1900 among them, a time of day alone, memos in the row, on a
  long-value page and over a chain of them, short texts with accents, texts
  plain and with Access's compression (one byte a character, with runs of
  two-byte characters among them);
- Acervo_ACE12.accdb (ACE 12, the header of Access 2007 and later, Jet 4's
  pages): a small table;
- Intercambio_Jet4.mdb (Jet 4): a legacy interchange file, tables Versao and
  Cotas as the interchange import reads them (tools/intercambio_jet.py);
- Intercambio_UmaLinhaAMenos_Jet4.mdb, Intercambio_UmaLinhaAMais_Jet4.mdb
  (Jet 4): interchange files whose Cotas definition counts one row fewer, and
  one more, than its pages hold (the second with a deleted row as well).

The values are made by rule (no randomness): the files come out the same on
every run. Run from anywhere; the files are written again."""

import datetime
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from intercambio_jet import arquivo_intercambio, mes, mes_ordinario  # noqa: E402
from paginas_jet import (  # noqa: E402
    ACE12, BYTE, DATA, DUPLO, INTEIRO, JET3, JET4, LOGICO, LONGO, MEMO, MOEDA, OLE, SIMPLES, TEXTO, Banco, Coluna,
    data, duplo, inteiro, longo, memo_no_registro, moeda, propriedades, simples, texto_comprimido)

PASTA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "mdb")


def bmp(largura, altura, semente):
    """A 24-bit BMP picture: a pattern of colours that depends on `semente`."""
    linha = (largura * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(altura):
        for x in range(largura):
            pixels += bytes(((x * 4 + semente * 29) % 256, (y * 4 + semente * 53) % 256, ((x ^ y) * 8 + semente) % 256))
        pixels += bytes(linha - largura * 3)
    cabecalho = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, largura, altura, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return cabecalho + info + bytes(pixels)


def postos_jet3():
    f = JET3
    b = Banco(f)
    bacias = b.tabela("Bacias", [Coluna("Codigo", LONGO), Coluna("Nome", TEXTO, 50), Coluna("Descricao", MEMO),
                                 Coluna("Mapa", OLE)])
    nomes = ["Tietê", "Paraná", "Grande", "Mogi-Guaçu", "Pardo", "Piracicaba", "Paranapanema", "Ribeira de Iguape"]
    for i, nome in enumerate(nomes, 1):
        if i % 3 == 0:
            # Longer than a row may be: on a long-value page.
            descricao = b.longo(f.texto(("Bacia do rio %s: cabeceiras, afluentes e trechos navegáveis. " % nome) * 4))
        else:
            descricao = memo_no_registro(f.texto("Bacia do rio " + nome))
        bacias.linhas.append({"Codigo": longo(i), "Nome": f.texto(nome), "Descricao": descricao,
                              "Mapa": b.longo(bmp(64, 56, i))})

    postos = b.tabela("Postos", [Coluna("Codigo", LONGO), Coluna("Nome", TEXTO, 60), Coluna("Cidade", TEXTO, 40),
                                 Coluna("Bacia", LONGO), Coluna("Ativo", LOGICO), Coluna("Taxa", MOEDA),
                                 Coluna("Altitude", SIMPLES), Coluna("Instalacao", DATA)],
                      propriedades(f, ["Description", "Format"],
                                   ("Postos", [(0, 10, f.texto("Postos fluviométricos")), (1, 10, f.texto("Geral"))])))
    cidades = ["Ribeirão Preto", "São Carlos", "Campinas", "Piracicaba", "Botucatu", "Itapeva", "Registro",
               "Franca", "Bauru", "Marília"]
    for i in range(40):
        v = {"Codigo": longo(1000 + i), "Nome": f.texto("Posto %d — %s" % (i + 1, cidades[i % 10])),
             "Bacia": longo(1 + i % 8), "Ativo": i % 4 != 0, "Taxa": moeda("%d.%04d" % (i * 37, (i * 1234) % 10000)),
             "Altitude": simples(400 + i * 12.5),
             "Instalacao": data(datetime.datetime(1950 + i, 1 + i % 12, 1 + i % 28, i % 24, (i * 7) % 60))}
        # Campinas once; nulls in a few rows.
        if i % 10 != 2 or i == 2:
            v["Cidade"] = f.texto(cidades[i % 10])
        if i % 7 == 5:
            del v["Altitude"], v["Instalacao"]
        postos.linhas.append(v)

    leituras = b.tabela("Leituras Diarias", [
        Coluna("Codigo", LONGO), Coluna("Posto", LONGO), Coluna("Data", DATA), Coluna("Cota", DUPLO),
        Coluna("Vazao", SIMPLES), Coluna("Status", BYTE), Coluna("Custo", MOEDA), Coluna("Conferida", LOGICO),
        Coluna("Observacao", TEXTO, 100)])
    for i in range(640):
        v = {"Codigo": longo(i + 1), "Posto": longo(1000 + i % 40),
             "Data": data(datetime.datetime(2001, 1, 1) + datetime.timedelta(days=i // 4, hours=7 + 6 * (i % 4))),
             "Cota": duplo(100 + i * 0.25), "Status": bytes([i % 5]), "Custo": moeda("%d.%02d" % (i % 90, i % 100)),
             "Conferida": i % 3 == 0}
        if i % 9 != 4:
            v["Vazao"] = simples(i * 0.5)
        if i % 11 == 0:
            v["Observacao"] = f.texto("régua %d lida às %dh" % (i % 7, 7 + 6 * (i % 4)))
        leituras.linhas.append(v)

    mes = b.tabela("Medições Mês", [Coluna("Posto", LONGO), Coluna("Mes", DATA), Coluna("Total", MOEDA),
                                   Coluna("Dias", INTEIRO), Coluna("Nota", MEMO)])
    for i in range(60):
        v = {"Posto": longo(1000 + i % 40), "Mes": data(datetime.date(2001 + i // 12, 1 + i % 12, 1)),
             "Total": moeda("%d.5" % (i * 1000 - 20000)), "Dias": inteiro(28 + i % 4)}
        if i % 5:
            v["Nota"] = memo_no_registro(f.texto("mês %d: cheia às %d:%02d" % (i + 1, i % 24, i % 60)))
        mes.linhas.append(v)
    return b


def datas_jet4():
    f = JET4
    b = Banco(f)
    t = b.tabela("TesteDatas", [Coluna("Id", LONGO), Coluna("DataHora", DATA), Coluna("Data", DATA),
                                Coluna("Hora", DATA), Coluna("TextoLongo", MEMO), Coluna("TextoCurto", TEXTO, 100)],
                 propriedades(f, ["Description", "Format"],
                              ("TesteDatas", [(0, 10, f.texto("Datas de todas as eras")), (1, 10, f.texto("Geral"))]),
                              f.marca_propriedades))
    casos = [
        (datetime.datetime(2024, 3, 15, 13, 45, 30), "Data comum", "Ribeirão"),
        (datetime.datetime(9999, 12, 31, 23, 59, 59), "Ano 9999", "fim"),
        (datetime.datetime(1850, 6, 15, 8, 30, 0), "Anos antes de 1900", "São José"),
        (datetime.datetime(1000, 1, 1, 12, 0, 0), "Ano 1000", "mil"),
        (datetime.datetime(500, 7, 4, 6, 15, 0), "Antes do ano 1000", "Açu"),
        (datetime.datetime(1899, 12, 30, 0, 0, 0), "Nova linha\r\nno campo", "origem"),
        (datetime.datetime(1899, 12, 29, 18, 0, 0), "Véspera da origem — 29/12", "véspera—Ω"),
    ]
    for i, (quando, longo_, curto) in enumerate(casos, 1):
        # Odd rows with Access's text compression, even ones plain.
        texto = texto_comprimido if i % 2 else f.texto
        t.linhas.append({"Id": longo(i), "DataHora": data(quando), "Data": data(quando.date()),
                         "Hora": duplo((quando.hour * 3600 + quando.minute * 60 + quando.second) / 86400),
                         "TextoLongo": memo_no_registro(texto(longo_)), "TextoCurto": texto(curto)})
    # Nulls, then memos on a long-value page and over a chain of them.
    t.linhas.append({"Id": longo(8)})
    t.linhas.append({"Id": longo(9), "TextoLongo": b.longo(f.texto("Texto numa página de valores longos. " * 20)),
                     "TextoCurto": f.texto("página")})
    t.linhas.append({"Id": longo(10), "TextoLongo": b.longo(f.texto("".join(
        "Linha %04d de um texto em várias páginas.\r\n" % n for n in range(120)))), "TextoCurto": f.texto("cadeia")})
    return b


def acervo_ace12():
    f = ACE12
    b = Banco(f)
    t = b.tabela("Itens do Acervo", [Coluna("Id", LONGO), Coluna("Item", TEXTO, 100), Coluna("Aquisicao", DATA),
                                     Coluna("Valor", MOEDA), Coluna("Notas", MEMO)])
    itens = ["Molinete hidrométrico", "Régua linimétrica", "Linígrafo de boia", "Pluviômetro Ville de Paris",
             "Sonda de temperatura"]
    for i, item in enumerate(itens, 1):
        v = {"Id": longo(i), "Item": f.texto(item), "Aquisicao": data(datetime.date(1975 + 7 * i, i, 10 + i)),
             "Valor": moeda("%d.75" % (i * 1500))}
        if i != 3:
            v["Notas"] = memo_no_registro(f.texto("Item %d do acervo técnico" % i))
        t.linhas.append(v)
    return b


# The interchange file: the stage months of stations 2000 to 2024 in 2001,
# raw, days 1 to 28 read (100 + row + day), their maxima and minima.
COTAS_INTERCAMBIO = 300


def intercambio_jet4():
    b, cotas = arquivo_intercambio()
    for i in range(COTAS_INTERCAMBIO):
        cotas.linhas.append(mes(i + 1, 2000 + i // 12, datetime.date(2001, 1 + i % 12, 1),
                                {d: 100 + i + d for d in range(1, 29)}))
    return b


# Interchange files whose table Cotas holds 60 months of the rule of
# tools/intercambio_jet.py (station 10000, 1991 to 1995) while its definition
# counts one row fewer, or one more, as Access leaves a count; the second
# holds also, marked deleted on its page, the row of a 61st month (January
# 1996), which no reader takes.
MESES_CONTAGEM = 60


def intercambio_uma_linha_a_menos():
    b, cotas = arquivo_intercambio()
    cotas.linhas = [mes_ordinario(i) for i in range(MESES_CONTAGEM)]
    cotas.contagem_definicao = MESES_CONTAGEM - 1
    return b


def intercambio_uma_linha_a_mais():
    b, cotas = arquivo_intercambio()
    cotas.linhas = [mes_ordinario(i) for i in range(MESES_CONTAGEM + 1)]
    # The deleted row among the others, on a page of live rows.
    apagada = MESES_CONTAGEM // 2
    cotas.linhas.insert(apagada, cotas.linhas.pop())
    cotas.apagadas = {apagada}
    cotas.contagem_definicao = MESES_CONTAGEM + 1
    return b


def escrever(nome, banco):
    caminho = os.path.join(PASTA, nome)
    paginas = banco.escrever(caminho)
    print("%s: %d páginas, %d bytes" % (nome, paginas, os.path.getsize(caminho)))


if __name__ == "__main__":
    os.makedirs(PASTA, exist_ok=True)
    escrever("Postos_Jet3.mdb", postos_jet3())
    escrever("Datas_Jet4.mdb", datas_jet4())
    escrever("Acervo_ACE12.accdb", acervo_ace12())
    escrever("Intercambio_Jet4.mdb", intercambio_jet4())
    escrever("Intercambio_UmaLinhaAMenos_Jet4.mdb", intercambio_uma_linha_a_menos())
    escrever("Intercambio_UmaLinhaAMais_Jet4.mdb", intercambio_uma_linha_a_mais())

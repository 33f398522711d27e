#!/usr/bin/env python3
"""Writes the water-quality sample sheets of the seed corpus of fuzz_leitor_xlsx
(tests/fuzz/corpus/leitor_xlsx/qualagua_*.xlsx): small workbooks of our own in
the Ondra-Ava layout (A station, B date, C hour, D to H the sampling, I to KP
the status and value columns of the parameters, headings in row 1), clean
rows and rows with every kind of failing cell and heading. Needs openpyxl
(Debian python3-openpyxl). Run from anywhere; the files are written again."""

import datetime
import os

import openpyxl
import openpyxl.utils

PASTA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "leitor_xlsx")
FIXA = datetime.datetime(2026, 12, 13, 14, 30, 27)
PRIMEIRA = 9  # I
COLUNAS = 294  # I to KP


def livro(linhas, titulos):
    wb = openpyxl.Workbook()
    wb.properties.created = FIXA
    wb.properties.modified = FIXA
    ws = wb.active
    ws.title = "Amostras"
    for c, t in enumerate(["Estação", "Data", "Hora", "NumMedicao", "PosHoriz", "PosVert", "Choveu",
                           "Profundidade"], 1):
        ws.cell(row=1, column=c, value=t)
    for coluna, titulo in titulos:
        ws.cell(row=1, column=coluna, value=titulo)
    for r, linha in enumerate(linhas, 2):
        for coluna, valor in linha.items():
            if isinstance(coluna, str):
                coluna = openpyxl.utils.column_index_from_string(coluna)
            x = ws.cell(row=r, column=coluna, value=valor)
            if isinstance(valor, datetime.datetime):
                x.number_format = "dd/mm/yyyy"
            elif isinstance(valor, datetime.time):
                x.number_format = "hh:mm"
    return wb


def par(codigo, nome=""):
    """The status and value columns of the p-th pair for parameter `codigo`."""
    p = codigo
    return [(PRIMEIRA + 2 * (p - 1), "P%03d %s" % (codigo, nome)),
            (PRIMEIRA + 2 * (p - 1) + 1, "P%03d %s" % (codigo, nome))]


def coluna_status(codigo):
    return PRIMEIRA + 2 * (codigo - 1)


def amostra(dia, **extra):
    linha = {"A": 12300000, "B": datetime.datetime(2012, 4, dia), "C": datetime.time(10, 30)}
    linha.update(extra)
    return linha


def com(linha, celulas):
    linha = dict(linha)
    linha.update(celulas)
    return linha


def salvar(nome, wb):
    wb.save(os.path.join(PASTA, nome))


def main():
    titulos = par(1, "Alcalinidade total") + par(18, "pH") + par(22, "Temperatura do ar") + par(147, "Zooplancton")
    limpa = [
        com(amostra(10, D=3, E=" Margem Direita ", F="fundo", G=0, H=1.5),
            {coluna_status(1): "ND", coluna_status(1) + 1: "7,5", coluna_status(22): "<",
             coluna_status(22) + 1: 21.25, coluna_status(147): ">", coluna_status(147) + 1: 3}),
        com(amostra(11, E=7, F="Superficial", H="0,5"),
            {coluna_status(18): "VA", coluna_status(18) + 1: 6.8, coluna_status(1): 1}),
        amostra(12, C=None, E="40%", F="80%"),
    ]
    salvar("qualagua_limpa.xlsx", livro(limpa, titulos))

    erros = [
        amostra(1, A="12A"),
        amostra(2, B="10/04/2012"),
        amostra(3, B=1e9, C=3e6),
        amostra(4, D=2.5, F="meio"),
        amostra(5, E="Margem torta", G="Sim", H="raso"),
        com(amostra(6), {coluna_status(1) + 1: "abc", coluna_status(22) + 1: "7.5"}),
        com(amostra(7), {coluna_status(22): "x", coluna_status(147): 9}),
        amostra(8, C="manhã"),
        amostra(9),
    ]
    salvar("qualagua_erros.xlsx", livro(erros, titulos))

    cabecalhos = [(PRIMEIRA, "pH"), (PRIMEIRA + 1, "P001"), (PRIMEIRA + 2, "P148 Outro"), (PRIMEIRA + 3, "P"),
                  (PRIMEIRA + 4, "P000"), (PRIMEIRA + 5, ""), (PRIMEIRA + COLUNAS - 1, "P-01")]
    salvar("qualagua_cabecalho.xlsx", livro([amostra(1)], cabecalhos))

    todas = []
    for p in range(1, COLUNAS // 2 + 1):
        todas += par(p)
    linha = amostra(20, D=1, E="centro", F="integrada", G=1, H=2)
    simbolos = ["", "1", "<", "VA", "ND", ">", "2", "3", "4", "5"]
    for p in range(1, COLUNAS // 2 + 1):
        linha[coluna_status(p)] = simbolos[p % len(simbolos)]
        linha[coluna_status(p) + 1] = p / 4
    salvar("qualagua_todas.xlsx", livro([linha, amostra(21)], todas))

    salvar("qualagua_so_titulos.xlsx", livro([], titulos))


if __name__ == "__main__":
    main()

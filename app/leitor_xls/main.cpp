// tarvo-leitor-xls FILE: reads the first worksheet of an old .xls workbook
// through FreeXL and writes FreeXL's values to the standard output as
// excel/logic/FluxoXls.h says. The program starts it for every .xls
// workbook it reads, so that a workbook that makes FreeXL crash ends this
// process and not the program: FreeXL trusts what it reads, and a damaged
// file can make it free or read memory that is not its own. It links FreeXL
// alone, so that it starts at once.

#include "excel/logic/FluxoXls.h"

#include <freexl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The whole output, gathered in memory and written at the end.
class TSaida {
public:
    template <typename T>
    void Valor(T valor)
    {
        m_dados.append(reinterpret_cast<const char *>(&valor), sizeof valor);
    }
    void Texto(const char *texto)
    {
        const std::uint32_t n = texto ? std::uint32_t(std::strlen(texto)) : 0;
        Valor(n);
        m_dados.append(texto ? texto : "", n);
    }
    std::size_t Posicao() const { return m_dados.size(); }
    template <typename T>
    void Em(std::size_t posicao, T valor)
    {
        std::memcpy(m_dados.data() + posicao, &valor, sizeof valor);
    }
    void Voltar(std::size_t posicao) { m_dados.resize(posicao); }
    bool Terminar()
    {
        return std::fwrite(m_dados.data(), 1, m_dados.size(), stdout) == m_dados.size() && std::fflush(stdout) == 0;
    }

private:
    std::string m_dados;
};

// The opened workbook's first worksheet, selected: its name and size, or
// FreeXL's code of the failure.
int AbrirFolha(const void *xls, const char *&nome, unsigned &linhas, unsigned short &colunas, unsigned &sistemaDatas)
{
    unsigned folhas = 0;
    int r = freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &folhas);
    if (r == FREEXL_OK && folhas == 0)
        r = FREEXL_BIFF_ILLEGAL_SHEET_INDEX;
    if (r == FREEXL_OK)
        r = freexl_select_active_worksheet(xls, 0);
    if (r == FREEXL_OK)
        r = freexl_get_worksheet_name(xls, 0, &nome);
    if (r == FREEXL_OK)
        r = freexl_worksheet_dimensions(xls, &linhas, &colunas);
    // The workbook's date system (1900 or 1904): FreeXL reads its date
    // cells by it, and a plain number that stands for a date counts so.
    if (r == FREEXL_OK)
        r = freexl_get_info(xls, FREEXL_BIFF_DATEMODE, &sistemaDatas);
    return r;
}

void EscreverCelula(unsigned short coluna, const FreeXL_CellValue &valor, TSaida &saida)
{
    saida.Valor(std::uint16_t(coluna));
    saida.Valor(std::uint8_t(valor.type));
    switch (valor.type) {
    case FREEXL_CELL_INT:
        saida.Valor(std::int32_t(valor.value.int_value));
        break;
    case FREEXL_CELL_DOUBLE:
        saida.Valor(valor.value.double_value);
        break;
    default:
        saida.Texto(valor.value.text_value);
        break;
    }
}

// The rows that hold a cell, then the end (or the failure of a cell). Each
// cell is written as it is read: FreeXL may give the text of a date in a
// place the next cell's reuses.
void EscreverLinhas(const void *xls, unsigned linhas, unsigned short colunas, TSaida &saida)
{
    for (unsigned l = 0; l < linhas; ++l) {
        const std::size_t inicio = saida.Posicao();
        saida.Valor(std::int32_t(l + 1));
        saida.Valor(std::uint32_t(0));
        std::uint32_t cheias = 0;
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue valor;
            if (const int r = freexl_get_cell_value(xls, l, c, &valor); r != FREEXL_OK) {
                saida.Voltar(inicio);
                saida.Valor(FALHA_FLUXO_XLS);
                saida.Valor(std::int32_t(r));
                return;
            }
            if (valor.type != FREEXL_CELL_NULL) {
                EscreverCelula(c, valor, saida);
                ++cheias;
            }
        }
        if (cheias == 0)
            saida.Voltar(inicio);
        else
            saida.Em(inicio + sizeof(std::int32_t), cheias);
    }
    saida.Valor(FIM_FLUXO_XLS);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("uso: tarvo-leitor-xls ARQUIVO\n", stderr);
        return 2;
    }
    TSaida saida;
    saida.Valor(MARCA_FLUXO_XLS);
    const void *xls = nullptr;
    int r = freexl_open(argv[1], &xls);
    const bool aberto = r == FREEXL_OK;
    const char *nome = nullptr;
    unsigned linhas = 0;
    unsigned short colunas = 0;
    unsigned sistemaDatas = FREEXL_BIFF_DATEMODE_1900;
    if (aberto)
        r = AbrirFolha(xls, nome, linhas, colunas, sistemaDatas);
    saida.Valor(std::int32_t(r));
    if (r == FREEXL_OK) {
        saida.Texto(nome);
        saida.Valor(std::uint32_t(linhas));
        saida.Valor(std::uint32_t(colunas));
        saida.Valor(std::uint32_t(sistemaDatas));
        EscreverLinhas(xls, linhas, colunas, saida);
    }
    if (aberto)
        freexl_close(xls);
    return saida.Terminar() ? 0 : 2;
}

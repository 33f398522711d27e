#pragma once
// Old .xls workbooks (the binary format of Excel 97 to 2003, and the older
// ones FreeXL knows), read through FreeXL behind the reader interface: the
// first worksheet in the workbook's order, its cells as numbers, texts,
// dates or empty. FreeXL reads the workbook whole at the opening; the rows
// are then given one at a time.
//
// FreeXL gives a date as its text ("2004-01-31 13:59:59", to the second);
// the reader makes it a day number again.

#include "excel/logic/LeitorPlanilha.h"

class TLeitorXls : public TLeitorPlanilha {
public:
    // Raises ELeitorPlanilha when FreeXL refuses the file.
    explicit TLeitorXls(const QString &arquivo);
    ~TLeitorXls() override;
    TLeitorXls(const TLeitorXls &) = delete;
    TLeitorXls &operator=(const TLeitorXls &) = delete;

    bool ProximaLinha(TLinhaPlanilha &linha) override;
    int Progresso() const override;
    QString NomeFolha() const override { return m_nomeFolha; }

private:
    [[noreturn]] void Falha(int codigo) const;

    QString m_arquivo;
    const void *m_xls = nullptr;
    QString m_nomeFolha;
    unsigned m_linhas = 0;
    unsigned short m_colunas = 0;
    unsigned m_proxima = 0;
};

#pragma once
// The program's own .xlsx reader: the first worksheet of a workbook, found by
// the workbook's sheet order and its relationships (never by a part's name),
// read a row at a time from the zip through QXmlStreamReader.
//
// Cells are placed by their reference (a cell without one follows the one
// before it). Shared and inline texts are texts, a formula's text result a
// text, numbers numbers, booleans logical values; a number whose style has a
// date or time format is a date, its serial read as the workbook counts
// (DataDeSerial): the 1904 date system, and the writer the workbook's
// properties name (LibreOffice as the application counts every serial from
// 30 December 1899; openpyxl as the creator counts the negative ones so, and
// the others as Excel does). The program's mark (a custom document property)
// is read with them.
//
// The shared texts and the styles are read at the opening; the sheet's rows
// are read as they are asked for, a block of the zip at a time.

#include "excel/logic/LeitorPlanilha.h"

#include <QHash>
#include <QStringList>

class TAcompanhamento;
class TArquivoZip;
class TXmlParte;

class TLeitorXlsx : public TLeitorPlanilha {
public:
    // Raises ELeitorPlanilha when the file is not a workbook that can be
    // read; EParadaPedida when a stop is asked for on `acompanhamento` while
    // its shared texts are read.
    explicit TLeitorXlsx(const QString &arquivo, const TAcompanhamento *acompanhamento = nullptr);
    ~TLeitorXlsx() override;

    bool ProximaLinha(TLinhaPlanilha &linha) override;
    int Progresso() const override;
    QString NomeFolha() const override { return m_nomeFolha; }
    TContagemSerial Contagem() const override { return m_contagem; }
    QString MarcaPrograma() const override { return m_marca; }

private:
    struct TRelacao {
        QString Tipo;    // the relationship type's last segment ("worksheet")
        QString Alvo;    // the part, from the zip's root
    };
    QHash<QString, TRelacao> LerRelacoes(const QString &parte);
    void LerLivro(const QString &parteLivro);
    // The text of the first element of that local name in a part; empty
    // when the part cannot be read.
    QString TextoPropriedade(const QString &parte, const QString &elemento);
    // The value of the custom property of that name; empty when the part
    // holds none or cannot be read.
    QString PropriedadePersonalizada(const QString &parte, const QString &nome);
    void LerTextos(const QString &parte);
    void LerEstilos(const QString &parte);
    bool LerLinha(TLinhaPlanilha &linha);
    TCelulaPlanilha LerCelula(const QString &tipo, int estilo, const QString &valor) const;
    [[noreturn]] void Falha(const QString &causa) const;

    QString m_arquivo;
    const TAcompanhamento *m_acompanhamento;
    std::unique_ptr<TArquivoZip> m_zip;
    std::unique_ptr<TXmlParte> m_folha;
    QString m_nomeFolha;
    QStringList m_textos;
    QList<bool> m_estiloData;  // per cell style: a date or time format
    TContagemSerial m_contagem;
    QString m_marca;
    int m_ultimaLinha = 0;
    bool m_fimDados = false;
};

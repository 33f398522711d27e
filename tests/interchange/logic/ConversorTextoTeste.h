#pragma once
// Fixture of the agency text converter tests: fixed-column lines built from
// their fields, a text file and a fresh intermediate database in a temporary
// folder, the run, and the rows read back from the intermediate file.

#include "interchange/logic/ImportarArquivoTexto.h"
#include "interchange/logic/AcompanhamentoGravado.h"

#include "common/DatasTeste.h"
#include "core/LocaleTeste.h"
#include "core/OrigemFonte.h"
#include "data/DBanco.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// n copies of a value (the fields of a line).
inline QStringList Repetir(const QString &valor, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << valor;
    return l;
}

namespace Linhas {
// Right-aligned in `largura` characters (cut when longer).
QString Campo(const QString &texto, int largura);
QString Codigo(int codigo);
// Record 02: month and year, then 31 day fields of 5 characters ("" blank).
QString R02(int codigo, int mes, int ano, const QStringList &dias);
// Record 03: day, month, year and the two 5-character readings.
QString R03(int codigo, int dia, int mes, int ano, const QString &l07, const QString &l17);
// Record 04 and 07: day, month, year, hour and the 4-character value.
QString R04(int codigo, int dia, int mes, int ano, int hora, const QString &valor);
QString R07(int codigo, int dia, int mes, int ano, int hora, const QString &valor);
// Record 05: month and year, then 31 day fields of 4 characters.
QString R05(int codigo, int mes, int ano, const QStringList &dias);
// Record 06: day, month, year and the two 4-character readings.
QString R06(int codigo, int dia, int mes, int ano, const QString &l07, const QString &l17);
// A line made of texts placed at their 1-based columns (blanks between them).
QString Montar(std::initializer_list<std::pair<int, QString>> campos);
// Left-aligned in `largura` characters (cut when longer).
QString Esquerda(const QString &texto, int largura);
// Record 01 inventory line with the given name, type (column 62) and state abbreviation.
QString Inventario(int codigo, const QString &nome, const QString &tipo, const QString &uf,
                   const QString &latitude = QStringLiteral("-23.5500"));
// Record 01 piece of the description, and record 13 piece of the history.
QString Descricao(int codigo, const QString &pedaco);
QString Historico(int codigo, const QString &ddmmaaaa, const QString &sequencia, const QString &pedaco);
} // namespace Linhas

class ConversorTexto : public LocaleBrasil {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bytes as the text file, makes a fresh intermediate database and
    // converts; the result of the conversion.
    bool Converter(const QByteArray &bytes);
    // The lines joined with LF and a final LF, in UTF-8, closed by a record 99
    // when the last line is not one.
    bool Converter(const QStringList &linhas);
    // Converts the lines as Converter does, into an intermediate database
    // whose tables named have a sentinel default on every column (their
    // columns, types and key kept, their indexes dropped): a column that the
    // converter's write of a row leaves out keeps the sentinel.
    bool ConverterComSentinelas(const QStringList &linhas, const QStringList &tabelas);
    // The columns of the table that hold the sentinel in some row, each once
    // (but the stamps of the last change, which a new row does not take, and
    // the columns named in naoGravadas).
    QStringList ColunasComSentinela(const QString &tabela, const QStringList &naoGravadas = {});

    // Rows of a SELECT on the intermediate file (columns by their name as the
    // database gives it; Null stays an invalid/null QVariant).
    QList<QVariantMap> Linhas(const QString &sql, const QVariantList &parametros = {});
    QVariant Valor(const QString &sql, const QVariantList &parametros = {});
    // The rows of a table of the intermediate file.
    int Contar(const QString &tabela, const TOrigemFonte &origem = TOrigemFonte::current());
    // The connection to the intermediate file the reads above go through
    // (made at the first read, closed by TearDown).
    TDBanco &Leitura();

    QString Pasta(const QString &nome) const { return m_pasta.filePath(nome); }

    QTemporaryDir m_pasta;
    QString m_arquivo;
    QString m_intermediario;
    TImportarArquivoTexto m_conversor;
    TAcompanhamentoGravado m_relator;
    QStringList m_errosGranulometria;
    std::unique_ptr<TDBanco> m_leitura;
    // Called with the fresh intermediate database before the conversion.
    std::function<void(const QString &)> m_antesDaConversao;
};


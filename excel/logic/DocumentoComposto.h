#pragma once
// The container of an old .xls workbook (a compound document: a header,
// tables of sector chains, a directory of named streams) checked before
// FreeXL is given the file. FreeXL trusts what it reads there: a directory
// entry whose name claims more than its 64 bytes makes it convert memory
// past them, a chain that leaves the file or runs in a loop makes it read
// what is not there. Such a file is refused here, with its cause, and never
// reaches it.
//
// What is checked is what the reading of the workbook goes through: the
// header's fields, the sectors of the allocation table, the directory's
// chain and every entry's name and kind, the root's small-stream area and
// the workbook stream's chain (in the sectors or in the small-stream area)
// long enough for its size, each sector whole inside the file. Streams the
// reading of the cells never opens (the summary information) are not
// followed here.

#include <QByteArrayView>
#include <QString>

// The eight bytes every compound document begins with.
inline constexpr QByteArrayView ASSINATURA_COMPOSTO("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The causes the check names, in the words of the reader's messages (FreeXL's
// refusals of the same kind are named alike).
QString CausaCabecalhoDanificado();
QString CausaEstruturaDanificada();

// The application the document's summary information names as its writer
// ("Microsoft Excel"); empty when it has no summary information, the summary
// names none (LibreOffice 7.4's .xls names none), or it cannot be read (the
// summary says nothing of the cells: its damage refuses nothing).
QString AplicativoDocumentoComposto(QByteArrayView dados);
QString AplicativoArquivoComposto(const QString &arquivo);

// Empty when the container is sound; else the cause, in the words the
// reader's message ends with ("a estrutura do arquivo está danificada").
QString DefeitoDocumentoComposto(QByteArrayView dados);

// The same for a file, mapped rather than read; the cause when it cannot
// be read.
QString DefeitoArquivoComposto(const QString &arquivo);

#pragma once
// Compound documents (the container of old .xls workbooks) laid out here,
// field by field: the header, the directory's entries, the little-endian
// numbers of both.

#include <QByteArray>
#include <QString>
#include <QtEndian>

constexpr quint32 DOC_FIM = 0xFFFFFFFEu;
constexpr quint32 DOC_LIVRE = 0xFFFFFFFFu;
constexpr quint32 DOC_SETOR_TABELA = 0xFFFFFFFDu;

inline quint32 DocU32(const QByteArray &b, qsizetype pos)
{
    return qFromLittleEndian<quint32>(b.constData() + pos);
}

inline void DocPorU32(QByteArray &b, qsizetype pos, quint32 v)
{
    qToLittleEndian(v, b.data() + pos);
}

inline void DocPorU16(QByteArray &b, qsizetype pos, quint16 v)
{
    qToLittleEndian(v, b.data() + pos);
}

// The header, as a writer fills it, of a document of sectors of 2^deslocSetor
// bytes (9 or 12) with small sectors of 64 for the streams under 4096 bytes:
// the allocation table in sector 0 (one sector, the only one the header
// lists), the directory from sector 1, the small table from `miniInicio`
// (DOC_FIM: none) in `miniSetores` sectors. The other fields stay zero.
inline void DocCabecalho(QByteArray &doc, int deslocSetor, quint32 miniInicio, quint32 miniSetores)
{
    doc.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    DocPorU16(doc, 24, 0x3E);
    DocPorU16(doc, 26, deslocSetor == 9 ? 3 : 4);
    DocPorU16(doc, 28, 0xFFFE);
    DocPorU16(doc, 30, quint16(deslocSetor));
    DocPorU16(doc, 32, 6);
    DocPorU32(doc, 40, deslocSetor == 9 ? 0 : 1);
    DocPorU32(doc, 44, 1);
    DocPorU32(doc, 48, 1);
    DocPorU32(doc, 56, 4096);
    DocPorU32(doc, 60, miniInicio);
    DocPorU32(doc, 64, miniSetores);
    DocPorU32(doc, 68, DOC_FIM);
    DocPorU32(doc, 72, 0);
    for (int i = 0; i < 109; ++i)
        DocPorU32(doc, 76 + 4 * i, i == 0 ? 0 : DOC_LIVRE);
}

// Entry n of the directory that starts at byte `diretorio`: its name, its
// type (5 the root, 2 a stream), its right sibling and its child (DOC_LIVRE:
// none), its first sector and its size; no left sibling.
inline void DocEntrada(QByteArray &doc, qsizetype diretorio, int n, const QString &nome, quint8 tipo,
                       quint32 direita, quint32 filho, quint32 inicio, quint32 bytes)
{
    const qsizetype e = diretorio + 128 * n;
    for (qsizetype i = 0; i < nome.size(); ++i)
        DocPorU16(doc, e + 2 * i, nome[i].unicode());
    DocPorU16(doc, e + 64, quint16((nome.size() + 1) * 2));
    doc[e + 66] = char(tipo);
    doc[e + 67] = 1;
    DocPorU32(doc, e + 68, DOC_LIVRE);
    DocPorU32(doc, e + 72, direita);
    DocPorU32(doc, e + 76, filho);
    DocPorU32(doc, e + 116, inicio);
    DocPorU32(doc, e + 120, bytes);
}

// Entry n of the directory, unused: no siblings, no child.
inline void DocEntradaLivre(QByteArray &doc, qsizetype diretorio, int n)
{
    for (const qsizetype campo : {68, 72, 76})
        DocPorU32(doc, diretorio + 128 * n + campo, DOC_LIVRE);
}

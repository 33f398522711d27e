// Fuzz target of a database file chosen as the working database (connect
// dialog, start-up settings): the check made before anything opens it, then,
// for a file it accepts with this schema's version, the opening the connect
// flow makes. The input is the file.
// Links: tarvo_data tarvo_data_direto
// MaxLen: 16384
//
// Contract: the check never raises and only reads: the file keeps its bytes
// and gets nothing beside it (-wal, -shm, -journal). Its verdict follows the
// bytes: none "Vazio"; fewer than 100 or no SQLite header "NaoSQLite";
// otherwise "NaoTarvo" or "Valido". A refusal has a message naming the file;
// an acceptance has none. The version it reads is the text of the first row
// of table "Versao" as an independent reading of the same bytes (in memory)
// finds it, a file whose "Versao" holds a text is accepted, and a file
// accepted with this schema's version reads independently too. Such a file
// then connects or raises EDFalhaConexao, and its version reads again or
// raises EFalhaVersao.

#include "FuzzComum.h"

#include "data/ArquivoBanco.h"
#include "data/DBanco.h"
#include "data/DefinicaoEsquema.h"
#include "data/ExcecoesDados.h"
#include "data/direto/SQLiteDireto.h"
#include "data/VersaoEsquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <optional>

namespace {

const char *const ANEXOS[] = {"-wal", "-shm", "-journal"};

void Remover(const QString &arquivo)
{
    QFile::remove(arquivo);
    for (const char *a : ANEXOS)
        QFile::remove(arquivo + QLatin1String(a));
}

QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    EXIGIR(f.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    return f.readAll();
}

// The text of Versao in the first row of "Versao", read with SQLite alone
// from a copy of the bytes; nothing when the table cannot be read, has no
// row or holds no text there. A file in WAL mode is read as the check reads
// it without its -wal file: its main file as it is.
struct TLeitura {
    bool lida = false;             // the statement ran and found a row
    std::optional<QString> texto;  // the value, when it is a text
};

TLeitura LerIndependente(const QByteArray &bytes)
{
    TLeitura r;
    // The main file as a legacy-journal file: its WAL mark (bytes 18 and 19)
    // cleared, as the check reads it without its -wal file.
    QByteArray copia = bytes;
    for (int i : {18, 19})
        if (i < copia.size() && copia.at(i) == 2)
            copia[i] = 1;
    TSQLiteDireto db = TSQLiteDireto::DeBytes(copia);
    if (!db.Aberto())
        return r;
    TComandoDireto q = db.Preparar("SELECT Versao FROM Versao");
    if (q.Valido() && q.Linha()) {
        r.lida = true;
        // Decoded by SQLite, as the driver has it (bytes that are no UTF-8
        // included).
        if (q.Tipo(0) == SQLITE_TEXT)
            r.texto = q.Texto16(0);
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString arquivo = PastaRascunho() + QStringLiteral("/Escolhido.db");
    const QByteArray bytes(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    Remover(arquivo);
    {
        QFile f(arquivo);
        EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        EXIGIR(f.write(bytes) == bytes.size());
    }

    const TConferenciaArquivoBanco c = ConferirArquivoBanco(arquivo);

    EXIGIR(Conteudo(arquivo) == bytes);
    for (const char *a : ANEXOS)
        EXIGIR(!QFileInfo::exists(arquivo + QLatin1String(a)));
    static const QByteArray ASSINATURA("SQLite format 3\0", 16);
    if (bytes.isEmpty())
        EXIGIR(c.estado == TConferenciaArquivoBanco::Vazio);
    else if (bytes.size() < 100 || !bytes.startsWith(ASSINATURA))
        EXIGIR(c.estado == TConferenciaArquivoBanco::NaoSQLite);
    else
        EXIGIR(c.estado == TConferenciaArquivoBanco::NaoTarvo || c.estado == TConferenciaArquivoBanco::Valido);
    const QString nome = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    EXIGIR(c.Aceito() == (c.estado == TConferenciaArquivoBanco::Valido));
    if (c.Aceito())
        EXIGIR(c.mensagem.isEmpty());
    else
        EXIGIR(c.mensagem.contains(QLatin1Char('"') + nome + QLatin1Char('"')) && c.versao.isEmpty());

    if (c.estado == TConferenciaArquivoBanco::Valido || c.estado == TConferenciaArquivoBanco::NaoTarvo) {
        const TLeitura independente = LerIndependente(bytes);
        if (independente.texto)
            EXIGIR(c.Aceito() && c.versao == *independente.texto);
        // SQLite's reading of some damaged files changes from one run to the
        // next (a row or an error); the check then refuses them either way,
        // with one message or the other: what matters is that a file the
        // connection goes on to open is one that reads.
        if (c.Aceito() && VersaoAceita(c.versao))
            EXIGIR(independente.lida);
    }

    if (c.Aceito() && VersaoAceita(c.versao)) {
        TDBanco banco;
        banco.TipoBanco = tbdArquivoAccess;
        banco.FonteDados = arquivo;
        try {
            banco.Conectar();
            EXIGIR(banco.Conectado());
            try {
                EXIGIR(VersaoAceita(LerVersaoBanco(banco.Conexao())));
            } catch (const EFalhaVersao &e) {
                EXIGIR(!e.Mensagem().isEmpty());
            }
        } catch (const EDFalhaConexao &e) {
            EXIGIR(!banco.Conectado() && !e.Mensagem().isEmpty());
        }
    }
    return 0;
}

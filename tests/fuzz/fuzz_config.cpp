// Fuzz target of the settings as read at start-up: the input is the settings
// file (INI, group "1.2"), read through the QSettings store into the settings,
// which repairs and writes back a file missing a value or holding a damaged one.
// Links: tarvo_core
//
// Contract: reading never raises and never decodes a value stored as an
// object from its bytes ("@Variant(...)": a few bytes could ask for gigabytes,
// which the memory limit reports); a password is empty or one that enciphers
// back to the stored value; a read that repaired something (a value dropped
// unread among them) wrote the file back readable by its owner only, and a
// second read of what it wrote, parsed anew as the next start-up parses it,
// finds all 24 values in good form, gives the same settings and writes
// nothing; a read that repaired nothing left the file byte for byte as it was.

#include "FuzzComum.h"

#include "core/Cifra.h"
#include "core/Config.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <cmath>
#include <cstdint>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QCoreApplication *g_app = nullptr;

// The file's bytes and mode are handled by the system's own calls: the
// settings store is the program's route, the file around it is the harness's
// and costs no more calls than it needs.
const QByteArray &Caminho()
{
    static const QByteArray caminho = QFile::encodeName(PastaRascunho() + QStringLiteral("/TARVO.conf"));
    return caminho;
}

// A time of its own for every file a read is to find (a second apart). Qt
// keeps each settings file it parsed, by name, and parses it again only when
// its size or time changed: an input of the same size as the one before,
// written within the same millisecond, would otherwise be taken for the file
// it has already parsed, and the second read would get back what the first
// store wrote, never parsing the written text.
void NovaHora(const QByteArray &caminho)
{
    static time_t segundos = 1'000'000'000;
    const struct timespec quando[2] = {{++segundos, 0}, {segundos, 0}};
    EXIGIR(::utimensat(AT_FDCWD, caminho.constData(), quando, 0) == 0);
}

void Gravar(const QByteArray &caminho, const QByteArray &conteudo)
{
    GravarArquivo(caminho.constData(), conteudo.constData(), size_t(conteudo.size()));
    NovaHora(caminho);
}

// What tells a file written or replaced since: its node, size and time (set
// by NovaHora to a past second, which any write moves to the present).
struct Marca {
    ino_t no;
    off_t tamanho;
    struct timespec hora;
    bool operator==(const Marca &o) const
    {
        return no == o.no && tamanho == o.tamanho && hora.tv_sec == o.hora.tv_sec && hora.tv_nsec == o.hora.tv_nsec;
    }
};

Marca MarcaDe(const QByteArray &caminho)
{
    struct stat st {};
    EXIGIR(::stat(caminho.constData(), &st) == 0);
    return {st.st_ino, st.st_size, st.st_mtim};
}

QByteArray Conteudo(const QByteArray &caminho)
{
    const int f = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
    EXIGIR(f >= 0);
    QByteArray conteudo;
    char bloco[8192];
    for (;;) {
        const ssize_t n = ::read(f, bloco, sizeof bloco);
        EXIGIR(n >= 0);
        if (n == 0)
            break;
        conteudo.append(bloco, n);
    }
    EXIGIR(::close(f) == 0);
    return conteudo;
}

// Whether the group or the others may read or write the file.
bool AbertoAOutros()
{
    struct stat st {};
    EXIGIR(::stat(Caminho().constData(), &st) == 0);
    return (st.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0;
}

// Whether every text of c is one the settings file gives back as written: a
// lone surrogate is not, nor a zero-width no-break space (U+FEFF), which Qt's
// reader takes for a byte-order mark and drops where a run of plain
// characters begins in a value.
bool UnicodeValido(const TUConfig &c)
{
    for (const QString *t : {&c.SepCampos, &c.BancoNome, &c.BancoConta, &c.BancoSenha, &c.RelOrg})
        if (!t->isValidUtf16() || t->contains(QChar(0xFEFF)))
            return false;
    return true;
}

// Qt keeps what it parsed of each settings file, by name, after its last
// store goes, and parses it again over the kept one: an input would free the
// last input's keys and allocate its own, and libFuzzer, seeing more
// allocations than frees, would run it a second time and search the whole
// heap for a leak.
// The harness holds a store of its own on the file for the whole run, so
// that what Qt keeps of the file is the one it shares with the program's
// stores; when an input ends, the file is gone and that store reads it once
// more (as empty, freeing what it held), so that every input starts from the
// same kept state and gives back all it took.
QSettings &Guardiao()
{
    static QSettings *const guardiao = new QSettings(QFile::decodeName(Caminho()), QSettings::IniFormat);
    return *guardiao;
}

struct EsvaziarCache {
    ~EsvaziarCache()
    {
        ::unlink(Caminho().constData());
        Guardiao().sync();
        EXIGIR(Guardiao().allKeys().isEmpty());
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_app = new QCoreApplication(*argc, *argv);
    Guardiao();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static const QString arquivo = QFile::decodeName(Caminho());
    EsvaziarCache esvaziar;
    const QByteArray entrada = QByteArray::fromRawData(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    Gravar(Caminho(), entrada);

    // Every setting at its default, made once (the default database's path
    // asks the system for the user's folders).
    static const TUConfig padrao;
    TUConfig lida = padrao;
    bool completa = false;
    {
        TUArmazemConfigQSettings armazem(arquivo);
        completa = LerConfiguracao(lida, armazem);
    }
    EXIGIR(std::isfinite(lida.DataMin) && std::isfinite(lida.DataMax));
    if (!lida.BancoSenha.isEmpty()) {
        EXIGIR(SenhaCabeNaCifra(lida.BancoSenha));
        EXIGIR(DecifrarSenha(CifrarSenha(lida.BancoSenha)) == lida.BancoSenha);
    }
    EXIGIR(SeparadorCampos == lida.SepCampos);

    if (completa) {
        EXIGIR(Conteudo(Caminho()) == entrada);
        return 0;
    }
    EXIGIR(!AbertoAOutros());

    // The written text read as the next start-up reads it: parsed anew (its
    // new time tells Qt that the file is not the one it wrote).
    NovaHora(Caminho());
    const Marca antes = MarcaDe(Caminho());
    TUConfig relida = padrao;
    {
        TUArmazemConfigQSettings armazem(arquivo);
        EXIGIR(LerConfiguracao(relida, armazem));
    }
    EXIGIR(MarcaDe(Caminho()) == antes);
    // The organisation is written as the reports show it (its default when
    // empty), as Assign copies it.
    TUConfig esperada = padrao;
    esperada.Assign(lida);
    // A text the store cannot hold as it is comes back changed.
    if (UnicodeValido(lida))
        EXIGIR(relida == esperada);
    return 0;
}

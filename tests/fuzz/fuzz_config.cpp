// Fuzz target of the settings as read at start-up: the input is the settings
// file (INI, group "1.2"), read through the QSettings store into the settings,
// which repairs and writes back a file missing a value or holding a damaged one.
// Links: tarvo_core
//
// Contract: reading never raises; a password is empty or one that enciphers
// back to the stored value; a read that repaired something wrote the file back
// readable by its owner only, and a second read of that file finds all 24
// values in good form, gives the same settings and writes nothing; a read that
// repaired nothing left the file byte for byte as it was.

#include "FuzzComum.h"

#include "core/Cifra.h"
#include "core/Config.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <cstdint>

namespace {

QCoreApplication *g_app = nullptr;

QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    EXIGIR(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

bool UnicodeValido(const TUConfig &c)
{
    for (const QString *t : {&c.SepCampos, &c.BancoNome, &c.BancoConta, &c.BancoSenha, &c.RelOrg})
        if (!t->isValidUtf16())
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_app = new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString arquivo = PastaRascunho() + QStringLiteral("/TARVO.conf");
    const QByteArray entrada(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    {
        QFile f(arquivo);
        EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXIGIR(f.write(entrada) == entrada.size());
        // As the user's own file is: the owner's, read and write.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    TUConfig lida;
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

    const QByteArray depois = Conteudo(arquivo);
    if (completa) {
        EXIGIR(depois == entrada);
        return 0;
    }
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXIGIR((QFile::permissions(arquivo) & outros) == 0);

    TUConfig relida;
    {
        TUArmazemConfigQSettings armazem(arquivo);
        EXIGIR(LerConfiguracao(relida, armazem));
    }
    EXIGIR(Conteudo(arquivo) == depois);
    // The organisation is written as the reports show it (its default when
    // empty), as Assign copies it.
    TUConfig esperada;
    esperada.Assign(lida);
    // A text the store cannot hold as it is (a lone surrogate) comes back changed.
    if (UnicodeValido(lida))
        EXIGIR(relida == esperada);
    return 0;
}

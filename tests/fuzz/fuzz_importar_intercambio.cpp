// Fuzz target of the interchange import: the input is the interchange file,
// imported (raw marking and classification on) into the current database,
// connected once and put back to its first state between inputs (FuzzBanco.h).
// Links: tarvo_interchange_logic
// MaxLen: 65536
//
// Contract: the run ends normally; its first line opens the file; every line
// is one of the import's own forms (opening, version, kind, count, closing,
// "ERRO: não foi possível ..." ending with ".", or the AVISO naming the
// column, record and table of a text that is not UTF-8); the counts add up to the
// records the routine says it stored; each of them loads from the current
// database in the imported area, raw when its kind is a raw kind; and no
// transaction is left open.
//
// The seeds in corpus/importar_intercambio are interchange files written by the
// export and shrunk to the tables they use; the test
// Importacao.KindsMissingFromTheFileGetTheListingFailureAndTheOthersFollow
// writes them again into the folder named by TARVO_SEMENTES_INTERCAMBIO.

#include "FuzzBanco.h"

#include "core/Registro.h"
#include "data/DArmazenador.h"
#include "interchange/logic/ImportarThread.h"
#include "core/Acompanhamento.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdint>
#include <memory>

#include <unistd.h>

namespace {

// The input's file and what SQLite may have left beside it, by their names
// made once: an input costs four system calls here, not four file objects.
void Remover(const QByteArray &caminho)
{
    for (const char *sufixo : {"", "-wal", "-shm", "-journal"})
        ::unlink((caminho + sufixo).constData());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    TBancoFuzz::Instancia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static const QString arquivo = PastaRascunho() + QStringLiteral("/Inter.db");
    static const QByteArray nativo = QFile::encodeName(arquivo);
    Remover(nativo);
    GravarArquivo(nativo.constData(), dados, tamanho);

    TImportarThread importar;
    importar.Arquivos = {arquivo};
    importar.Bruto = true;
    importar.Repetido = true;
    int avisos = 0;
    importar.AvisoVersao = [&avisos] { ++avisos; };
    TAcompanhamento relator;
    importar.ImportarArquivos(relator);

    // One copy of the lines: a call per line would copy them all each time.
    const QStringList linhas = relator.Linhas();
    EXIGIR(!linhas.isEmpty());
    EXIGIR(linhas.constFirst() == QStringLiteral("Iniciando a importação do arquivo ") + arquivo + QStringLiteral("..."));
    EXIGIR(avisos <= 1);
    static const QRegularExpression contagem(QStringLiteral("^(\\d+) registros de (.*) importados\\.$"));
    static const QRegularExpression erro(QStringLiteral("^ERRO: não foi possível .*\\.$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression naoUtf8(
        QStringLiteral("^AVISO: o campo \\w+ do registro -?\\d+ da tabela \\w+ do arquivo de intercâmbio tem bytes que "
                       "não são UTF-8 válido; foram lidos como \"\uFFFD\"\\.$"));
    int somados = 0;
    for (const QString &linha : linhas) {
        // Only a line with the count's ending can be a count: the others are
        // spared a match (and its allocations).
        if (linha.endsWith(QStringLiteral(" importados."))) {
            const QRegularExpressionMatch m = contagem.match(linha);
            if (m.hasMatch()) {
                somados += m.captured(1).toInt();
                continue;
            }
        }
        const bool forma = linha == linhas.constFirst()
            || linha.startsWith(QStringLiteral("Importando dados da versão "))
            || linha.startsWith(QStringLiteral("Importanto registros de ")) || erro.match(linha).hasMatch()
            || naoUtf8.match(linha).hasMatch() || linha == arquivo + QStringLiteral(" importado.");
        if (!forma)
            std::fprintf(stderr, "memo line of no known form: %s\n", qPrintable(linha));
        EXIGIR(forma);
    }
    int novos = 0;
    for (auto it = importar.Novos.PorTipo.cbegin(); it != importar.Novos.PorTipo.cend(); ++it) {
        std::unique_ptr<TDRegistro> arm = Banco()->CriarArmazenador(it.key());
        EXIGIR(arm);
        for (const double id : it.value()) {
            std::unique_ptr<TBRegistro> r = arm->Carregar(id);
            EXIGIR(r->Importado == AREA_IMPORTADO && r->Temporario == 0 && r->Removido == REMOVIDO_NAO);
            if (TImportarThread::TipoBruto(it.key())) {
                const auto *medicao = dynamic_cast<const TBMedicao *>(r.get());
                EXIGIR(medicao && medicao->NivelConsistencia == NIVEL_BRUTO);
            }
            ++novos;
        }
    }
    EXIGIR(novos == somados);
    EXIGIR(!Banco()->EmTransacao());
    // Put back as the input ends, not as the next begins: what the input
    // wrote (and the memory that kept track of it) goes within the input.
    // An input that ends holding more allocations than it let go is run
    // again by libFuzzer, then followed by a whole leak check.
    TBancoFuzz::Instancia().Restaurar();
    return 0;
}

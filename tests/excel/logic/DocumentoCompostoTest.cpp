// The container of old .xls workbooks checked before FreeXL reads it: sound
// containers of both sector sizes, with the workbook in small or in whole
// sectors, pass and read as the sample; damaged ones are refused at the
// opening with their cause, and FreeXL never sees them; what FreeXL crashes
// on ends its reader's process only.

#include "excel/logic/AberturaPlanilha.h"
#include "excel/logic/DocumentoComposto.h"
#include "excel/logic/LeitorPlanilha.h"

#include "excel/DocumentoCompostoTeste.h"
#include "excel/PlanilhasTeste.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Where the sample's parts lie (sectors of 512 bytes, the header first):
// the allocation table in sector 9, the directory in sector 8 (the root,
// "Workbook", two summaries), the small table in sector 7, the root's small
// streams in sectors 0 to 6, the workbook in small sectors from 0.
constexpr qsizetype DOC_TABELA = (9 + 1) * 512;
constexpr qsizetype DOC_DIRETORIO = (8 + 1) * 512;
constexpr qsizetype DOC_MINI_TABELA = (7 + 1) * 512;
constexpr qsizetype DOC_ENTRADA_PASTA = DOC_DIRETORIO + 128;

QByteArray AmostraXls()
{
    return LerBytes(PastaPlanilhasTeste() + QStringLiteral("/gnumeric.xls"));
}

// The sample's workbook stream, read through its chains.
QByteArray PastaDaAmostraXls(const QByteArray &xls)
{
    QByteArray area;
    for (quint32 s = DocU32(xls, DOC_DIRETORIO + 116); s != DOC_FIM; s = DocU32(xls, DOC_TABELA + 4 * s))
        area += xls.mid((s + 1) * 512, 512);
    QByteArray pasta;
    for (quint32 m = DocU32(xls, DOC_ENTRADA_PASTA + 116); m != DOC_FIM; m = DocU32(xls, DOC_MINI_TABELA + 4 * m))
        pasta += area.mid(m * 64, 64);
    return pasta.left(DocU32(xls, DOC_ENTRADA_PASTA + 120));
}

// A container of one workbook stream, laid out as a writer would: sector 0
// the allocation table, 1 the directory, then the small table and the
// root's small streams when the workbook is under 4096 bytes, else the
// workbook's own sectors.
QByteArray DocumentoMontado(const QByteArray &pasta, int deslocSetor)
{
    const qsizetype tamanho = qsizetype(1) << deslocSetor;
    const bool pequeno = pasta.size() < 4096;
    const qsizetype unidade = pequeno ? 64 : tamanho;
    QByteArray dados = pasta;
    dados.append(QByteArray((unidade - pasta.size() % unidade) % unidade, '\0'));
    const qsizetype miniSetores = pequeno ? dados.size() / 64 : 0;
    QByteArray area = dados;
    if (pequeno)
        area.append(QByteArray((tamanho - area.size() % tamanho) % tamanho, '\0'));
    const quint32 setoresDados = quint32(area.size() / tamanho);
    const quint32 primeiroDados = pequeno ? 3 : 2;

    QByteArray doc(tamanho * (1 + primeiroDados + setoresDados), '\0');
    const auto setor = [&](quint32 s) { return qsizetype(s + 1) * tamanho; };
    // Header.
    DocCabecalho(doc, deslocSetor, pequeno ? 2 : DOC_FIM, pequeno ? 1 : 0);
    // Allocation table.
    for (qsizetype i = 0; i < tamanho / 4; ++i)
        DocPorU32(doc, setor(0) + 4 * i, DOC_LIVRE);
    DocPorU32(doc, setor(0), DOC_SETOR_TABELA);
    DocPorU32(doc, setor(0) + 4, DOC_FIM);
    if (pequeno)
        DocPorU32(doc, setor(0) + 8, DOC_FIM);
    for (quint32 i = 0; i < setoresDados; ++i)
        DocPorU32(doc, setor(0) + 4 * (primeiroDados + i), i + 1 < setoresDados ? primeiroDados + i + 1 : DOC_FIM);
    // Small table.
    if (pequeno) {
        for (qsizetype i = 0; i < tamanho / 4; ++i)
            DocPorU32(doc, setor(2) + 4 * i, i + 1 < miniSetores ? quint32(i + 1) : i + 1 == miniSetores ? DOC_FIM : DOC_LIVRE);
    }
    // Directory: the root and the workbook; the other entries unused.
    DocEntrada(doc, setor(1), 0, QStringLiteral("Root Entry"), 5, DOC_LIVRE, 1, pequeno ? primeiroDados : DOC_FIM,
               pequeno ? quint32(dados.size()) : 0);
    DocEntrada(doc, setor(1), 1, QStringLiteral("Workbook"), 2, DOC_LIVRE, DOC_LIVRE, pequeno ? 0 : primeiroDados,
               quint32(pasta.size()));
    for (int n = 2; n < tamanho / 128; ++n)
        DocEntradaLivre(doc, setor(1), n);
    doc.replace(setor(primeiroDados), area.size(), area);
    return doc;
}

QList<QStringList> CelulasXls(const QString &arquivo)
{
    QList<QStringList> linhas;
    const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(arquivo);
    for (TLinhaPlanilha l; leitor->ProximaLinha(l);) {
        QStringList c{QString::number(l.Numero)};
        for (int i = 0; i < 4; ++i)
            c << QString::number(int(l.Celula(i).Tipo)) + u':' + QString::number(l.Celula(i).Numero, 'g', 17) + u':'
                     + l.Celula(i).Texto;
        linhas << c;
    }
    return linhas;
}

class DocumentoComposto : public ::testing::Test {
protected:
    QString Arquivo(const QString &nome) const { return m_pasta.filePath(nome); }
    QTemporaryDir m_pasta;
};

} // namespace

TEST_F(DocumentoComposto, SoundContainersOfBothSectorSizesPassAndReadAsTheSample)
{
    const QByteArray xls = AmostraXls();
    EXPECT_EQ(DefeitoDocumentoComposto(xls), QString());
    const QList<QStringList> esperado = CelulasXls(PastaPlanilhasTeste() + QStringLiteral("/gnumeric.xls"));
    ASSERT_EQ(esperado.size(), 5);
    const QByteArray pasta = PastaDaAmostraXls(xls);
    ASSERT_EQ(pasta.size(), 3129);
    // A workbook of 4096 bytes and more lives in whole sectors: the
    // sample's, followed by bytes no record reaches.
    QByteArray grande = pasta;
    grande.append(QByteArray(5000, '\0'));
    for (const int desloc : {9, 12}) {
        for (const QByteArray &p : {pasta, grande}) {
            SCOPED_TRACE(testing::Message() << "sectors of " << (1 << desloc) << ", workbook of " << p.size());
            const QByteArray doc = DocumentoMontado(p, desloc);
            EXPECT_EQ(DefeitoDocumentoComposto(doc), QString());
            const QString arquivo = Arquivo(QStringLiteral("montado.xls"));
            ASSERT_TRUE(GravarBytes(arquivo, doc));
            EXPECT_EQ(CelulasXls(arquivo), esperado);
        }
    }
}

// A workbook whose container is sound but whose records crash FreeXL: the
// check lets it through, and its reader's crash is the program's refusal.
TEST_F(DocumentoComposto, AWorkbookThatCrashesItsReaderIsRefusedAndTheProgramGoesOn)
{
    const QString arquivo = PastaPlanilhasTeste() + QStringLiteral("/freexl-queda.xls");
    EXPECT_EQ(DefeitoArquivoComposto(arquivo), QString());
    for (int vez = 0; vez < 2; ++vez) {
        try {
            AbrirPlanilha(arquivo);
            ADD_FAILURE() << "opened";
        } catch (const ELeitorPlanilha &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("O arquivo \"%1\" não pode ser lido como planilha do Excel 97-2003 "
                                                   "(.xls): o arquivo está gravemente danificado.")
                                        .arg(arquivo));
        }
    }
    // The sample still reads after it.
    EXPECT_EQ(CelulasXls(PastaPlanilhasTeste() + QStringLiteral("/gnumeric.xls")).size(), 5);
}

// Each damage to the container, in the sample or in a container of 4096-byte
// sectors, is refused with its cause by the check and by the opening.
TEST_F(DocumentoComposto, DamagedContainersAreRefusedBeforeFreeXlReadsThem)
{
    const QString CABECALHO = QStringLiteral("o cabeçalho do arquivo está danificado");
    const QString ESTRUTURA = QStringLiteral("a estrutura do arquivo está danificada");
    const QByteArray xls = AmostraXls();
    const QByteArray grande = DocumentoMontado(PastaDaAmostraXls(xls) + QByteArray(5000, '\0'), 12);
    ASSERT_EQ(DefeitoDocumentoComposto(grande), QString());
    struct TCaso {
        const char *nome;
        const QByteArray &origem;
        std::function<void(QByteArray &)> danificar;
        QString causa;
    };
    const QList<TCaso> casos = {
        {"every byte after the header", xls,
         [](QByteArray &b) { b.replace(512, b.size() - 512, QByteArray(b.size() - 512, '\xA5')); }, ESTRUTURA},
        {"a name longer than its 64 bytes", xls, [](QByteArray &b) { DocPorU16(b, DOC_ENTRADA_PASTA + 64, 0xA5A5); },
         ESTRUTURA},
        {"a name of an odd length", xls, [](QByteArray &b) { DocPorU16(b, DOC_ENTRADA_PASTA + 64, 17); }, ESTRUTURA},
        {"an entry of no known kind", xls, [](QByteArray &b) { b[DOC_DIRETORIO + 3 * 128 + 66] = 7; }, ESTRUTURA},
        {"the root not first", xls, [](QByteArray &b) { b[DOC_DIRETORIO + 66] = 2; }, ESTRUTURA},
        {"a byte order other than little-endian", xls, [](QByteArray &b) { DocPorU16(b, 28, 0xFEFF); }, CABECALHO},
        {"sectors of 1024 bytes", xls, [](QByteArray &b) { DocPorU16(b, 30, 10); }, CABECALHO},
        {"small sectors of 128 bytes", xls, [](QByteArray &b) { DocPorU16(b, 32, 7); }, CABECALHO},
        {"a small-stream limit of 0", xls, [](QByteArray &b) { DocPorU32(b, 56, 0); }, CABECALHO},
        {"no table sector", xls, [](QByteArray &b) { DocPorU32(b, 44, 0); }, CABECALHO},
        {"more table sectors than the file", xls, [](QByteArray &b) { DocPorU32(b, 44, 0x7FFFFFFF); }, CABECALHO},
        {"the table in a sector past the end", xls, [](QByteArray &b) { DocPorU32(b, 76, 1000); }, ESTRUTURA},
        {"no directory", xls, [](QByteArray &b) { DocPorU32(b, 48, DOC_FIM); }, ESTRUTURA},
        {"the directory in a loop", xls, [](QByteArray &b) { DocPorU32(b, DOC_TABELA + 4 * 8, 8); }, ESTRUTURA},
        {"the root's small streams cut short", xls, [](QByteArray &b) { DocPorU32(b, DOC_TABELA + 4 * 3, DOC_FIM); },
         ESTRUTURA},
        {"the workbook's small chain in a loop", xls, [](QByteArray &b) { DocPorU32(b, DOC_MINI_TABELA + 4 * 10, 5); },
         ESTRUTURA},
        {"the workbook's small chain past the root's area", xls,
         [](QByteArray &b) { DocPorU32(b, DOC_MINI_TABELA + 4 * 10, 900); }, ESTRUTURA},
        {"a workbook longer than its small chain", xls, [](QByteArray &b) { DocPorU32(b, DOC_ENTRADA_PASTA + 120, 4000); },
         ESTRUTURA},
        {"a workbook longer than its chain", xls, [](QByteArray &b) { DocPorU32(b, DOC_ENTRADA_PASTA + 120, 5000); },
         ESTRUTURA},
        {"the table's sector cut at the end", xls, [](QByteArray &b) { b.chop(100); }, ESTRUTURA},
        {"the header cut", xls, [](QByteArray &b) { b.truncate(300); }, CABECALHO},
        {"4096-byte sectors: the workbook past the end", grande,
         [](QByteArray &b) { DocPorU32(b, 4096 + 4096 + 128 + 116, 4000); }, ESTRUTURA},
        {"4096-byte sectors: the workbook's chain cut", grande, [](QByteArray &b) { DocPorU32(b, 4096 + 4 * 2, DOC_FIM); },
         ESTRUTURA},
        {"4096-byte sectors: the file cut in the header", grande, [](QByteArray &b) { b.truncate(2048); },
         CABECALHO},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QByteArray b = caso.origem;
        caso.danificar(b);
        EXPECT_EQ(DefeitoDocumentoComposto(b), caso.causa);
        const QString arquivo = Arquivo(QStringLiteral("danificado.xls"));
        ASSERT_TRUE(GravarBytes(arquivo, b));
        EXPECT_EQ(DefeitoArquivoComposto(arquivo), caso.causa);
        try {
            AbrirPlanilha(arquivo);
            ADD_FAILURE() << "opened";
        } catch (const ELeitorPlanilha &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não pode ser lido como planilha do Excel 97-2003 (.xls): ")
                                              + caso.causa))
                << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(arquivo)) << e.Mensagem().toStdString();
        }
    }
}

// The Excel export's work on a worker with its own connection, on SQLite and
// on the PostgreSQL test server, read back from the written workbook: the
// rows of each mode, empty cells, cell types, a record deleted meanwhile, an
// empty list, a stop, too many rows, a record that cannot be read, a file that
// cannot be written and a mode the kind cannot give.
#include "excel/logic/ExportacaoExcel.h"
#include "data/PlanilhaXlsx.h"

#include "excel/CotasTeste.h"
#include "excel/LeitorXlsxTeste.h"
#include "data/BancoCompletoTeste.h"

#include "common/LimiteTamanhoTeste.h"
#include "common/ModosArquivoTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosIntercambio.h"
#include "core/RegistrosSeries.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "data/DIntercambioSerie.h"
#include "excel/logic/LeitorPlanilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace ExportarExcel;

class BaseExportarExcel {
protected:
    // The database of the test; null with the reason when the server is away.
    void Abrir(TServidorTeste servidor, QString &motivo) { m_banco = CriarBancoCompleto(servidor, motivo); }

    double Gravar(TBRegistro &r) { return m_banco->Banco().CriarArmazenador(r.TipoRegistro())->Salvar(r); }

    double GravarCotas(int mes, int ano, const std::function<void(TBCotas &)> &ajustar = {})
    {
        TBCotas c = MesCotas(mes, ano);
        if (ajustar)
            ajustar(c);
        return Gravar(c);
    }

    struct TResultado {
        QString erro;
        bool interrompido = false;
        int linhas = -1;
    };

    // Runs the export as the export window does: on a worker, with a
    // connection of its own opened from the test database's settings.
    TResultado Exportar(const TPedidoExportacao &pedido, int limite = LINHAS_FOLHA_XLSX, bool parar = false)
    {
        const TConfiguracaoBanco configuracao = m_banco->Banco().Configuracao();
        auto linhas = std::make_shared<int>(-1);
        TTrabalhador trabalhador;
        trabalhador.Iniciar([=](TAcompanhamento &a) {
            TDConexaoDaThread conexao(configuracao, &a);
            TExportarThread exportar(pedido);
            exportar.LimiteLinhas = limite;
            if (parar)
                a.PedirParada();
            try {
                exportar.Exportar(a);
            } catch (...) {
                *linhas = exportar.Linhas;
                throw;
            }
            *linhas = exportar.Linhas;
        });
        trabalhador.Esperar();
        return {trabalhador.Erro(), trabalhador.Interrompido(), *linhas};
    }

    TPedidoExportacao Pedido(TModoExportacao modo, TTipoRegistro tipo, const TVetorPersistenteID &ids) const
    {
        return {modo, m_pasta.filePath(QStringLiteral("Exportacao.xlsx")), ids, tipo};
    }

    // The folder of the workbook holds nothing (no workbook, no hidden file).
    bool PastaVazia() const
    {
        return QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    }

    TFolhaLida Ler(const QString &arquivo)
    {
        const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
        EXPECT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
        EXPECT_EQ(lida.Folhas.size(), 1);
        return lida.Folhas.value(0);
    }

    std::unique_ptr<TBancoTeste> m_banco;
    QTemporaryDir m_pasta;
    QTemporaryDir m_pastaMemo;
    const TUsuarioGuardado m_usuario{NIVEL_USUARIO_ADMINISTRADOR};
};

class ExportarThreadExcel : public ::testing::TestWithParam<TServidorTeste>, protected BaseExportarExcel {
protected:
    void SetUp() override
    {
        QString motivo;
        Abrir(GetParam(), motivo);
        EXIGIR_BANCO(m_banco, motivo);
    }
};

// Where only an SQLite file can hold the case.
class ExportarThreadExcelSQLite : public ::testing::Test, protected BaseExportarExcel {
protected:
    void SetUp() override
    {
        QString motivo;
        Abrir(TServidorTeste::SQLite, motivo);
        ASSERT_TRUE(m_banco) << motivo.toStdString();
    }
};

// Diário: February 2004 (29 rows, with a null value, a status 24 and a
// status 0) after a record deleted meanwhile, then February 2005 (28 rows).
TEST_P(ExportarThreadExcel, DiarioRowsPerDayFromRowOneSkippingADeletedRecord)
{
    const double apagado = GravarCotas(1, 2004);
    const double fev2004 = GravarCotas(2, 2004, [](TBCotas &c) {
        c.SetCota(3, NULO_REAL);
        c.SetCotaStatus(4, STATUS_OMITIDO);
        c.SetCotaStatus(5, STATUS_BRANCO);
    });
    const double fev2005 = GravarCotas(2, 2005);
    m_banco->Executar(QStringLiteral("DELETE FROM Cotas WHERE RegistroID = %1").arg(apagado));

    const TPedidoExportacao pedido = Pedido(TModoExportacao::Diario, tregCotas, {apagado, fev2004, fev2005});
    const TResultado r = Exportar(pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_FALSE(r.interrompido);
    EXPECT_EQ(r.linhas, 57);

    const TPlanilhaLida lida = LerPlanilhaTeste(pedido.Arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    ASSERT_EQ(lida.Folhas.size(), 1);
    const TFolhaLida &f = lida.Folhas[0];
    EXPECT_EQ(f.Nome, QStringLiteral("Dados de Exportação"));
    EXPECT_EQ(f.UltimaLinha, 57);
    EXPECT_EQ(f.LinhaMostrada(1), (QStringList{QStringLiteral("12300000"), QStringLiteral("02/01/2004"),
                                       QStringLiteral("101"), QStringLiteral("1")}));
    EXPECT_EQ(f.LinhaMostrada(3), (QStringList{QStringLiteral("12300000"), QStringLiteral("02/03/2004"), QString(),
                                       QStringLiteral("1")}));
    EXPECT_FALSE(f.Tem(QStringLiteral("C3")));
    EXPECT_EQ(f.LinhaMostrada(4), (QStringList{QStringLiteral("12300000"), QStringLiteral("02/04/2004"),
                                       QStringLiteral("104"), QString()}));
    EXPECT_FALSE(f.Tem(QStringLiteral("D4")));
    EXPECT_EQ(f.LinhaMostrada(5), (QStringList{QStringLiteral("12300000"), QStringLiteral("02/05/2004"),
                                       QStringLiteral("105"), QStringLiteral("0")}));
    EXPECT_EQ(f.Mostrado(QStringLiteral("B29")), QStringLiteral("02/29/2004"));
    EXPECT_EQ(f.Mostrado(QStringLiteral("B30")), QStringLiteral("02/01/2005"));
    EXPECT_EQ(f.LinhaMostrada(57), (QStringList{QStringLiteral("12300000"), QStringLiteral("02/28/2005"),
                                        QStringLiteral("128"), QStringLiteral("1")}));
    // Texts in A, date cells in B (the day's number under the date format),
    // numbers in C and D.
    for (const QString &ref : {QStringLiteral("A1"), QStringLiteral("A57")}) {
        SCOPED_TRACE(ref.toStdString());
        EXPECT_TRUE(f.Celulas.value(ref).Texto());
    }
    EXPECT_EQ(f.Valor(QStringLiteral("B1")), QStringLiteral("38018"));  // 1 February 2004
    EXPECT_EQ(lida.Estilos.value(f.Celulas.value(QStringLiteral("B57")).Estilo).Formato, QStringLiteral("mm/dd/yyyy"));
    for (const QString &ref : {QStringLiteral("B1"), QStringLiteral("B57"), QStringLiteral("C1"), QStringLiteral("D1"),
                               QStringLiteral("D5"), QStringLiteral("C57")}) {
        SCOPED_TRACE(ref.toStdString());
        EXPECT_TRUE(f.Celulas.value(ref).Numero());
    }
    // Column widths fit what is shown: B ("MM/dd/yyyy") is wider than D ("1").
    EXPECT_GT(f.Larguras.value(2), f.Larguras.value(4));
    EXPECT_GT(f.Larguras.value(2), 10.0);
}

TEST_P(ExportarThreadExcel, MensalOneRowPerRecordWithTheMonthsSummary)
{
    const double cotas = GravarCotas(7, 1998);
    TBChuvas chuvas;
    chuvas.Importado = AREA_PERMANENTE;
    chuvas.EstacaoCodigo = 4500;
    chuvas.NivelConsistencia = NIVEL_CONSISTIDO;
    chuvas.Data = CodificarData(1, 11, 2003);
    chuvas.SetChuva(2, 12.5);
    chuvas.Total = 130.5;
    chuvas.TotalStatus = STATUS_ESTIMADO;
    const double idChuvas = Gravar(chuvas);
    chuvas.RegistroID = 0;  // a new record
    chuvas.Data = CodificarData(1, 12, 2003);
    chuvas.Total = NULO_REAL;
    chuvas.TotalStatus = STATUS_OMITIDO;
    const double idVazio = Gravar(chuvas);

    const TPedidoExportacao deCotas = Pedido(TModoExportacao::Mensal, tregCotas, {cotas});
    TResultado r = Exportar(deCotas);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    TFolhaLida f = Ler(deCotas.Arquivo);
    EXPECT_EQ(f.UltimaLinha, 1);
    EXPECT_EQ(f.LinhaMostrada(1), (QStringList{QStringLiteral("12300000"), QStringLiteral("07/01/1998"),
                                       QStringLiteral("115.5"), QStringLiteral("1")}));

    const TPedidoExportacao deChuvas = Pedido(TModoExportacao::Mensal, tregChuvas, {idChuvas, idVazio});
    r = Exportar(deChuvas);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 2);
    f = Ler(deChuvas.Arquivo);
    EXPECT_EQ(f.UltimaLinha, 2);
    EXPECT_EQ(f.LinhaMostrada(1), (QStringList{QStringLiteral("4500"), QStringLiteral("11/01/2003"), QStringLiteral("130.5"),
                                       QStringLiteral("2")}));
    EXPECT_EQ(f.LinhaMostrada(2), (QStringList{QStringLiteral("4500"), QStringLiteral("12/01/2003"), QString(), QString()}));
}

TEST_P(ExportarThreadExcel, HorarioTwentyFourRowsPerRecord)
{
    TBCotas24 c;
    c.Importado = AREA_PERMANENTE;
    c.EstacaoCodigo = 58300001;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Data = CodificarData(25, 3, 2005);
    for (int h = 0; h < 24; ++h) {
        c.SetCota(h, 200 + h);
        c.SetCotaStatus(h, STATUS_REAL);
    }
    c.SetCota(12, NULO_REAL);
    const double dia1 = Gravar(c);
    c.RegistroID = 0;  // a new record
    c.Data = CodificarData(26, 3, 2005);
    const double dia2 = Gravar(c);

    const TPedidoExportacao pedido = Pedido(TModoExportacao::Horario, tregCotas24, {dia1, dia2});
    const TResultado r = Exportar(pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 48);
    const TFolhaLida f = Ler(pedido.Arquivo);
    EXPECT_EQ(f.UltimaLinha, 48);
    EXPECT_EQ(f.LinhaMostrada(1), (QStringList{QStringLiteral("58300001"), QStringLiteral("03/25/2005 0:00"),
                                       QStringLiteral("200"), QStringLiteral("1")}));
    EXPECT_EQ(f.Valor(QStringLiteral("C13")), QString());
    EXPECT_EQ(f.LinhaMostrada(24), (QStringList{QStringLiteral("58300001"), QStringLiteral("03/25/2005 23:00"),
                                        QStringLiteral("223"), QStringLiteral("1")}));
    EXPECT_EQ(f.Mostrado(QStringLiteral("B25")), QStringLiteral("03/26/2005 0:00"));
    EXPECT_EQ(f.Mostrado(QStringLiteral("B48")), QStringLiteral("03/26/2005 23:00"));
}

TEST_P(ExportarThreadExcel, AnEmptyListGivesTheNamedSheetWithoutRows)
{
    const TPedidoExportacao pedido = Pedido(TModoExportacao::Diario, tregVazoes, {});
    const TResultado r = Exportar(pedido);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 0);
    const TFolhaLida f = Ler(pedido.Arquivo);
    EXPECT_EQ(f.Nome, QStringLiteral("Dados de Exportação"));
    EXPECT_TRUE(f.Celulas.isEmpty());
}

TEST_P(ExportarThreadExcel, AStopWritesNoFile)
{
    const TPedidoExportacao pedido = Pedido(TModoExportacao::Diario, tregCotas, {GravarCotas(1, 2020)});
    const TResultado r = Exportar(pedido, LINHAS_FOLHA_XLSX, true);
    EXPECT_TRUE(r.interrompido);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(PastaVazia());
}

// More rows than the sheet takes: nothing is written and the cause is given.
// (The limit is lowered to two months' worth.)
TEST_P(ExportarThreadExcel, TooManyRowsWriteNoFile)
{
    const TVetorPersistenteID ids{GravarCotas(1, 2020), GravarCotas(2, 2020), GravarCotas(3, 2020)};
    const TResultado cabe = Exportar(Pedido(TModoExportacao::Diario, tregCotas, ids), 31 + 29 + 31);
    ASSERT_TRUE(cabe.erro.isEmpty()) << cabe.erro.toStdString();
    EXPECT_EQ(cabe.linhas, 91);
    QFile::remove(Pedido(TModoExportacao::Diario, tregCotas, ids).Arquivo);

    const TResultado r = Exportar(Pedido(TModoExportacao::Diario, tregCotas, ids), 31 + 29 + 30);
    EXPECT_EQ(r.erro, ELinhasDemais().Mensagem());
    EXPECT_EQ(r.linhas, 90);
    EXPECT_TRUE(PastaVazia());
}

TEST_P(ExportarThreadExcel, AFileThatCannotBeWrittenIsNamedInTheFailure)
{
    TPedidoExportacao pedido = Pedido(TModoExportacao::Diario, tregCotas, {GravarCotas(1, 2020)});
    pedido.Arquivo = m_pasta.filePath(QStringLiteral("falta/Exportacao.xlsx"));
    const TResultado r = Exportar(pedido);
    // One clause naming the file, its cause in Portuguese, once.
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível criar o arquivo \"") +
                                  QDir::toNativeSeparators(pedido.Arquivo) + QStringLiteral("\"")))
        << r.erro.toStdString();
    EXPECT_EQ(r.erro.count(QStringLiteral("o arquivo ou a pasta não existe")), 1) << r.erro.toStdString();
    EXPECT_EQ(r.erro.count(QStringLiteral("Não foi possível")), 1) << r.erro.toStdString();
    EXPECT_FALSE(r.erro.contains(QStringLiteral("No such"))) << r.erro.toStdString();
    EXPECT_TRUE(PastaVazia());
}

TEST_P(ExportarThreadExcel, AModeTheKindCannotGiveIsRefused)
{
    const TPedidoExportacao pedido = Pedido(TModoExportacao::Horario, tregCotas, {GravarCotas(1, 2020)});
    const TResultado r = Exportar(pedido);
    EXPECT_EQ(r.erro, QStringLiteral("Registros de \"Cotas\" não podem ser exportados no modo Horário."));
    EXPECT_TRUE(PastaVazia());
}

// A record that is there but cannot be read ends the export with the cause:
// the sheet would otherwise lack its rows without a word. (A text in a number
// column: only an SQLite file takes it.)
TEST_F(ExportarThreadExcelSQLite, ARecordThatCannotBeReadEndsTheExport)
{
    const double bom = GravarCotas(1, 2020);
    const double ruim = GravarCotas(2, 2020);
    m_banco->Executar(QStringLiteral("UPDATE Cotas SET Cota05 = 'abc' WHERE RegistroID = %1").arg(ruim));
    const TResultado r = Exportar(Pedido(TModoExportacao::Diario, tregCotas, {bom, ruim}));
    EXPECT_TRUE(r.erro.contains(QStringLiteral("'abc'"))) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 31);
    EXPECT_TRUE(PastaVazia());
}


QByteArray BytesArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The open database, or its -wal, typed as the workbook's name: refused
// before anything is written, the database and its folder as they were.
TEST_F(ExportarThreadExcelSQLite, TheOpenDatabaseAndItsWalAreRefusedAsTheWorkbook)
{
    const double id = GravarCotas(1, 2020);
    const QString principal = m_banco->ArquivoSQLite();
    ASSERT_FALSE(principal.isEmpty());
    const QString pasta = QFileInfo(principal).absolutePath();
    const QStringList conteudo = ConteudoPasta(pasta);
    for (const QString &alvo : {principal, principal + QStringLiteral("-wal")}) {
        SCOPED_TRACE(alvo.toStdString());
        const QByteArray antes = BytesArquivo(alvo);
        TPedidoExportacao pedido = Pedido(TModoExportacao::Diario, tregCotas, {id});
        pedido.Arquivo = alvo;
        const TResultado r = Exportar(pedido);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("é o banco de dados aberto"))) << r.erro.toStdString();
        EXPECT_EQ(BytesArquivo(alvo), antes);
        EXPECT_EQ(ConteudoPasta(pasta), conteudo);
    }
    EXPECT_EQ(m_banco->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 1);
}

// The workbook takes the rights any program's new file takes (0666 less the
// umask); one it replaces keeps its mode and group.
TEST_F(ExportarThreadExcelSQLite, AWorkbookTakesTheUmaskAndAReplacedOneKeepsItsModeAndGroup)
{
    const TPedidoExportacao pedido = Pedido(TModoExportacao::Diario, tregCotas, {GravarCotas(1, 2020)});
    ConferirDireitosEscritor(pedido.Arquivo, [&](const QString &alvo) {
        TPedidoExportacao p = pedido;
        p.Arquivo = alvo;
        EXPECT_EQ(Exportar(p).erro, QString());
    });
}

// A workbook that cannot be written whole (the disk takes no more; here the
// size a process may write) over an existing one: the old workbook byte for
// byte as it was, no hidden file beside it.
TEST_F(ExportarThreadExcelSQLite, AFullDiskLeavesTheExistingWorkbookAsItWas)
{
    TVetorPersistenteID ids;
    for (int ano = 1990; ano < 2010; ++ano)
        for (int mes = 1; mes <= 12; ++mes)
            ids << GravarCotas(mes, ano);
    const TPedidoExportacao pedido = Pedido(TModoExportacao::Diario, tregCotas, ids);
    TPedidoExportacao pequeno = pedido;
    pequeno.Identificadores = {ids.first()};
    ASSERT_TRUE(Exportar(pequeno).erro.isEmpty());
    const QByteArray antes = BytesArquivo(pedido.Arquivo);
    ASSERT_FALSE(antes.isEmpty());
    const QStringList conteudo = ConteudoPasta(m_pasta.path());
    const QString memo = QDir(m_pastaMemo.path()).filePath(QStringLiteral("memo.txt"));

    // The whole export needs more than the small one: a little more than it is all the disk takes.
    const int saida = ExecutarComLimiteDeTamanho(antes.size() + 64, [&] {
        GravarLinhasTeste(memo, {Exportar(pedido).erro});
    });
    ASSERT_EQ(saida, 0);
    const QString erro = LerLinhasTeste(memo).value(0);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo \""))) << erro.toStdString();
    // The disk's cause, once, in Portuguese: never the zip library's English.
    EXPECT_EQ(erro.count(QStringLiteral("o arquivo passou do tamanho máximo permitido"))
                  + erro.count(QStringLiteral("o disco pode estar cheio")),
              1)
        << erro.toStdString();
    for (const char *ingles : {"Zip", "ZIP_ERRNO", "error", "File too large", "xlsx file"})
        EXPECT_FALSE(erro.contains(QLatin1StringView(ingles))) << erro.toStdString();
    EXPECT_TRUE(BytesArquivo(pedido.Arquivo) == antes)
        << BytesArquivo(pedido.Arquivo).size() << " bytes, " << antes.size() << " before";
    EXPECT_EQ(ConteudoPasta(m_pasta.path()), conteudo);
}

// Each series kind the export takes, with the record class's own way of
// putting a value at a row of the sheet: row p is day p + 1 of the month, or
// hour p of the day (Vazoes24 keeps hour h at position h + 1).
struct TTipoExportado {
    const char *nome;
    TTipoRegistro tipo;
    bool horario;
    double data;  // the month, or the day
    std::function<std::unique_ptr<TBRegistro>()> novo;
    std::function<void(TBRegistro &, int, double, int)> definir;
    std::function<void(TBRegistro &, double, int)> resumo;  // the month's figure (daily kinds)
};

template <class R>
std::unique_ptr<TBRegistro> Novo(int estacao, double data)
{
    auto r = std::make_unique<R>();
    r->Importado = AREA_PERMANENTE;
    r->EstacaoCodigo = estacao;
    r->NivelConsistencia = NIVEL_BRUTO;
    r->Data = data;
    return r;
}

QList<TTipoExportado> TiposExportados()
{
    const double mes = CodificarData(1, 3, 2011);
    const double dia = CodificarData(17, 3, 2011);
    return {
        {"Cotas", tregCotas, false, mes, [=] { return Novo<TBCotas>(1001, mes); },
         [](TBRegistro &r, int p, double v, int s) {
             static_cast<TBCotas &>(r).SetCota(p + 1, v);
             static_cast<TBCotas &>(r).SetCotaStatus(p + 1, s);
         },
         [](TBRegistro &r, double v, int s) {
             static_cast<TBCotas &>(r).Media = v;
             static_cast<TBCotas &>(r).MediaStatus = s;
         }},
        {"Vazoes", tregVazoes, false, mes, [=] { return Novo<TBVazoes>(1002, mes); },
         [](TBRegistro &r, int p, double v, int s) {
             static_cast<TBVazoes &>(r).SetVazao(p + 1, v);
             static_cast<TBVazoes &>(r).SetVazaoStatus(p + 1, s);
         },
         [](TBRegistro &r, double v, int s) {
             static_cast<TBVazoes &>(r).Media = v;
             static_cast<TBVazoes &>(r).MediaStatus = s;
         }},
        {"Chuvas", tregChuvas, false, mes, [=] { return Novo<TBChuvas>(1003, mes); },
         [](TBRegistro &r, int p, double v, int s) {
             static_cast<TBChuvas &>(r).SetChuva(p + 1, v);
             static_cast<TBChuvas &>(r).SetChuvaStatus(p + 1, s);
         },
         [](TBRegistro &r, double v, int s) {
             static_cast<TBChuvas &>(r).Total = v;
             static_cast<TBChuvas &>(r).TotalStatus = s;
         }},
        {"Cotas24", tregCotas24, true, dia, [=] { return Novo<TBCotas24>(1004, dia); },
         [](TBRegistro &r, int p, double v, int s) {
             static_cast<TBCotas24 &>(r).SetCota(p, v);
             static_cast<TBCotas24 &>(r).SetCotaStatus(p, s);
         },
         {}},
        {"Vazoes24", tregVazoes24, true, dia, [=] { return Novo<TBVazoes24>(1005, dia); },
         [](TBRegistro &r, int p, double v, int s) {
             static_cast<TBVazoes24 &>(r).SetVazao(p + 1, v);
             static_cast<TBVazoes24 &>(r).SetVazaoStatus(p + 1, s);
         },
         {}},
        {"Chuvas24", tregChuvas24, true, dia, [=] { return Novo<TBChuvas24>(1006, dia); },
         [](TBRegistro &r, int p, double v, int s) {
             static_cast<TBChuvas24 &>(r).SetChuva(p, v);
             static_cast<TBChuvas24 &>(r).SetChuvaStatus(p, s);
         },
         {}},
    };
}

// The rows the storage's own reader of one record gives for the export, on a
// worker's connection as the interchange export reads them.
QList<TLinhaExportacao> LinhasDoArmazenamento(const TConfiguracaoBanco &configuracao, const TTipoExportado &t,
                                              TModoExportacao modo, double id)
{
    QList<TLinhaExportacao> linhas;
    TTrabalhador trabalhador;
    trabalhador.Iniciar([&](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao, &a);
        const std::unique_ptr<TDRegistro> armazenador = conexao.Banco().CriarArmazenador(t.tipo);
        TDIntercambioSerie *serie = Intercambio(*armazenador);
        ASSERT_NE(serie, nullptr);
        std::unique_ptr<TBRegistro> registro = t.novo();
        registro->RegistroID = id;
        if (modo == TModoExportacao::Horario) {
            ExCotaHoraria ex;
            serie->LerExCotaHoraria(*registro, ex);
            linhas = LinhasHorario(ex);
        } else if (modo == TModoExportacao::Mensal) {
            ExResumo ex;
            serie->LerResumo(*registro, ex);
            linhas = {LinhaMensal(ex)};
        } else {
            ExCota ex;
            serie->LerExCota(*registro, ex);
            linhas = LinhasDiario(ex);
        }
    });
    trabalhador.Esperar();
    EXPECT_TRUE(trabalhador.Erro().isEmpty()) << trabalhador.Erro().toStdString();
    return linhas;
}

// For every series kind and each of its modes, every value and status of a
// record lands on its own row of the sheet: the row the record class puts it
// at (a wrong first column or an hour out of place moves or loses it), and
// the row the storage's reader of one record gives for it.
TEST_P(ExportarThreadExcel, EverySeriesKindWritesWhatItsStorageReads)
{
    for (const TTipoExportado &t : TiposExportados()) {
        SCOPED_TRACE(t.nome);
        std::unique_ptr<TBRegistro> registro = t.novo();
        const int quantidade = t.horario ? 24 : 31;
        for (int p = 0; p < quantidade; ++p)
            t.definir(*registro, p, 1000.0 * t.tipo + p + 0.25, STATUS_REAL + p % 3);
        if (t.resumo)
            t.resumo(*registro, 7.5 * t.tipo, STATUS_ESTIMADO);
        const double id = Gravar(*registro);
        const double inicio = t.data;
        const int estacao = static_cast<TBMedicao &>(*registro).EstacaoCodigo;

        QList<TModoExportacao> modos{TModoExportacao::Horario};
        if (!t.horario)
            modos = {TModoExportacao::Diario, TModoExportacao::Mensal};
        for (TModoExportacao modo : modos) {
            SCOPED_TRACE(int(modo));
            const TPedidoExportacao pedido = Pedido(modo, t.tipo, {id});
            QFile::remove(pedido.Arquivo);
            const TResultado r = Exportar(pedido);
            ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
            const TFolhaLida f = Ler(pedido.Arquivo);
            const QList<TLinhaExportacao> lidas =
                LinhasDoArmazenamento(m_banco->Banco().Configuracao(), t, modo, id);
            const int linhas = modo == TModoExportacao::Mensal ? 1 : quantidade;
            ASSERT_EQ(f.UltimaLinha, linhas);
            ASSERT_EQ(lidas.size(), linhas);
            for (int p = 0; p < linhas; ++p) {
                SCOPED_TRACE(p);
                const QString n = QString::number(p + 1);
                const double valor = modo == TModoExportacao::Mensal ? 7.5 * t.tipo : 1000.0 * t.tipo + p + 0.25;
                const int status = modo == TModoExportacao::Mensal ? STATUS_ESTIMADO : STATUS_REAL + p % 3;
                const double data = modo == TModoExportacao::Horario ? inicio + p / 24.0
                                    : modo == TModoExportacao::Diario ? inicio + p
                                                                        : inicio;
                EXPECT_EQ(f.Valor(QStringLiteral("A") + n), QString::number(estacao));
                EXPECT_NEAR(f.Valor(QStringLiteral("B") + n).toDouble(), SerialExcelDeData(data), 1e-9);
                EXPECT_EQ(f.Valor(QStringLiteral("C") + n).toDouble(), valor);
                EXPECT_EQ(f.Valor(QStringLiteral("D") + n).toInt(), status);
                const TLinhaExportacao &l = lidas.at(p);
                EXPECT_EQ(l.Codigo, f.Valor(QStringLiteral("A") + n));
                EXPECT_NEAR(SerialExcelDeData(l.Data), SerialExcelDeData(data), 1e-9);
                EXPECT_EQ(l.Valor.value_or(NULO_REAL), valor);
                EXPECT_EQ(l.Status.value_or(NULO_INT), status);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, ExportarThreadExcel,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace

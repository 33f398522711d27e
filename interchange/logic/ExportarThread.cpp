#include "interchange/logic/ExportarThread.h"

#include "core/Excecoes.h"
#include "core/MensagensSQLite.h"
#include "core/Imagem.h"
#include "interchange/logic/QuadroTrabalho.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/Registro.h"
#include "core/RegistrosInventario.h"
#include "core/TextoUtf8.h"
#include "data/ArquivoBanco.h"
#include "data/ArquivoDestino.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DImagem.h"
#include "data/Recurso.h"
#include "data/VersaoEsquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <exception>
#include <optional>

namespace {

using TBuscador = std::unique_ptr<TBRegistro> (*)(int, int, int, int, TAcompanhamento *);

TBuscador Buscador(TTipoRegistro tipo)
{
    switch (tipo) {
    case tregBacia: return BuscarBacia;
    case tregSubBacia: return BuscarSubBacia;
    case tregRio: return BuscarRio;
    case tregEstado: return BuscarEstado;
    case tregMunicipio: return BuscarMunicipio;
    case tregEntidade: return BuscarEntidade;
    default: return BuscarEstacao;
    }
}

// Whether the file holds a record of the reference kind of `armazenador`
// with the code, in any area: what an earlier run into the same file, or any
// other writer, left there counts as much as what this run wrote.
bool ArquivoTemReferencia(TDBanco &arquivo, const TDRegistro &armazenador, int codigo)
{
    TDConsulta consulta(arquivo);
    consulta.Abrir(S("SELECT Codigo FROM %1 WHERE Codigo = ?").arg(armazenador.TabelaPrincipal()), {codigo});
    return !consulta.FimDeDados();
}

// The code of a record of a reference kind (1 to 7); NULO_INT for any other.
int CodigoReferencia(const TBRegistro &registro)
{
    if (const auto *r = dynamic_cast<const TBBacia *>(&registro))
        return r->Codigo;
    if (const auto *r = dynamic_cast<const TBSubBacia *>(&registro))
        return r->Codigo;
    if (const auto *r = dynamic_cast<const TBRio *>(&registro))
        return r->Codigo;
    if (const auto *r = dynamic_cast<const TBEstado *>(&registro))
        return r->Codigo;
    if (const auto *r = dynamic_cast<const TBMunicipio *>(&registro))
        return r->Codigo;
    if (const auto *r = dynamic_cast<const TBEntidade *>(&registro))
        return r->Codigo;
    if (const auto *r = dynamic_cast<const TBEstacao *>(&registro))
        return r->Codigo;
    return NULO_INT;
}

// The file's records of the reference kind of `armazenador` with the code.
TVetorPersistenteID ReferenciasDoArquivo(TDBanco &arquivo, const TDRegistro &armazenador, int codigo)
{
    TVetorPersistenteID ids;
    TDConsulta consulta(arquivo);
    consulta.Abrir(S("SELECT RegistroID FROM %1 WHERE Codigo = ?").arg(armazenador.TabelaPrincipal()), {codigo});
    for (; !consulta.FimDeDados(); consulta.Proximo())
        ids << consulta.LerFloat(S("RegistroID"));
    return ids;
}

} // namespace

QString CaminhoArquivoIntercambio(const QString &texto)
{
    const QString caminho = texto.trimmed();
    if (caminho.isEmpty())
        return caminho;
    if (QFileInfo(caminho).suffix().isEmpty())
        return caminho + S(".db");
    return caminho;
}

QString PerguntaArquivoExistente(const QString &arquivo)
{
    return S("O arquivo \"%1\" já existe.\n\nSim: substituir o arquivo (o que ele contém será apagado).\n"
             "Não: acrescentar os registros ao arquivo.")
        .arg(QDir::toNativeSeparators(arquivo));
}

QString AvisoSemInventario(TTipoRegistro tipo)
{
    if (tipo < tregCotas || tipo > tregVazoes24)
        return {};
    return S("O inventário das estações não foi exportado (opção \"Exportar dados do inventário junto com os dados "
             "de série\" desligada): as séries exportadas apontam para estações que o outro banco de dados pode "
             "não ter.");
}

TExportarThread::TExportarThread(QString arquivo, TVetorPersistenteID ids, TTipoRegistro tipo,
                                 bool exportaDadosInventario, bool substituir)
    : Arquivo(std::move(arquivo)), IDs(std::move(ids)), TipoRegistro(tipo),
      ExportaDadosInventario(exportaDadosInventario), Substituir(substituir)
{
}

TExportarThread::~TExportarThread() = default;

void TExportarThread::VerificarArquivo(const QString &caminho) const
{
    // Checked read-only: connecting sets the file's journal mode, which
    // would change a file of another program.
    // Its first bytes read through SQLite's file layer: the file may be one
    // this program has open (its lock on it stays).
    int erroSistema = 0;
    const QByteArray inicio = LerInicioArquivo(caminho, 16, &erroSistema);
    if (erroSistema != 0)
        throw EFalhaVersao(MotivoFalhaLeituraArquivo(erroSistema));
    if (inicio != QByteArray("SQLite format 3\0", 16))
        throw EFalhaVersao(S("o arquivo não é um banco de dados"));
    QString erro;
    const QString versao = LerVersaoSomenteLeitura(caminho, erro);
    if (!erro.isEmpty())
        throw EFalhaVersao(S("o arquivo não é um banco de dados de intercâmbio"));
    if (!VersaoAceita(versao))
        throw EFalhaVersao(S("versão \"%1\" do arquivo não é aceita").arg(versao));
}

void TExportarThread::AbrirArquivo(TDBanco &arquivo, const QString &caminho)
{
    VerificarArquivo(caminho);
    arquivo.FonteDados = caminho;
    arquivo.Conta = S("Admin");
    arquivo.Senha.clear();
    arquivo.TipoBanco = tbdArquivoAccess;
    // The user's own file: anyone who may read the records may write them there.
    arquivo.ArquivoDoUsuario = true;
    arquivo.Conectar();
}

void TExportarThread::ExportarRegistros(TAcompanhamento &relator)
{
    m_relator = &relator;
    m_codigos = TCodigos();
    Total = 0;
    Feitos = 0;
    struct TFim {
        TAcompanhamento *&r;
        ~TFim() { r = nullptr; }
    } fim{m_relator};

    // Exporting into the open database would copy its records into itself
    // (and replacing it would delete it); its -wal or -journal would break it.
    if (EhArquivoOuCompanheiroDoBanco(*Banco(), Arquivo)) {
        relator.EscreverErro(S("o arquivo de intercâmbio não pode ser o banco de dados aberto."));
        return;
    }
    // The records go into a temporary file beside the target, which takes
    // the target's place only when complete and closed: a run that fails or
    // is killed half-way leaves the target as it was. What an earlier run
    // that was killed left is removed now.
    const bool criado = Substituir || !QFileInfo::exists(Arquivo);
    std::optional<TArquivoDestino> destino;
    if (criado) {
        relator.Escrever(S("Criando arquivo de intercâmbio..."));
        try {
            // A database: the old file's journal files go with it.
            destino.emplace(Arquivo, TCompanheirosDestino::Remover);
            CriarBancoNoArquivo(destino->Temporario(), {}, Arquivo);
        } catch (...) {
            relator.EscreverErro(
                FraseFalha(S("não foi possível criar arquivo de intercâmbio"), MensagemDaExcecao(std::current_exception())));
            return;
        }
    } else {
        // A copy of the file the records are added to (with its WAL, should
        // it have one), made under SQLite's lock on the file, which stays
        // until the copy takes its place: no other program writes the file
        // meanwhile. The copy is what is checked: the file itself is read
        // only through the lock.
        try {
            destino.emplace(Arquivo, TCompanheirosDestino::Remover);
            destino->CopiarDestino();
            VerificarArquivo(destino->Temporario());
        } catch (...) {
            relator.EscreverErro(
                FraseFalha(S("não foi possível abrir o arquivo de intercâmbio"), MensagemDaExcecao(std::current_exception())));
            return;
        }
    }

    // The file's connection is closed on return; the temporary goes with
    // `destino` unless it takes the target's place.
    const TResultadoArquivo resultado = ExportarNoArquivo(relator, destino->Temporario());
    if (resultado == TResultadoArquivo::NaoAberto)
        return;
    // The count line tells what the user's file keeps: the records of a run
    // whose file does not take the target's place are in no file.
    const auto contar = [&](int registros) {
        relator.Escrever(LinhaRegistrosTipo(registros, NomeTipoRegistro(TipoRegistro), S("exportado")));
    };
    if (resultado == TResultadoArquivo::Falhou) {
        contar(0);
        relator.Escrever(criado && !QFileInfo::exists(Arquivo)
                             ? S("O arquivo de intercâmbio não foi criado: houve registros que não puderam ser gravados.")
                             : S("O arquivo de intercâmbio ficou como estava: houve registros que não puderam ser "
                                 "gravados."));
        return;
    }
    // Stopped before the last record the run was given.
    const bool parado = m_parou;
    if (parado && criado) {
        // A stopped run leaves no partial file of its own.
        contar(0);
        relator.Escrever(S("Arquivo de intercâmbio incompleto removido."));
        return;
    }
    try {
        // One file that travels alone: no WAL beside it.
        FinalizarArquivoSQLite(destino->Temporario());
        destino->Concluir();
    } catch (...) {
        relator.EscreverErro(
            FraseFalha(S("não foi possível substituir o arquivo de intercâmbio"), MensagemDaExcecao(std::current_exception())));
        contar(0);
        return;
    }
    contar(Feitos);
    // Every record the run was given went into the file in place: a stop
    // asked now stops nothing.
    if (!parado)
        relator.MarcarConcluido();
    // A file it added to keeps what the run stored, and the memo says so.
    if (parado)
        relator.Escrever(S("O arquivo de intercâmbio guarda %1 dos %2 registros desta exportação.")
                             .arg(Feitos)
                             .arg(Total));
}

TExportarThread::TResultadoArquivo TExportarThread::ExportarNoArquivo(TAcompanhamento &relator,
                                                                     const QString &caminho)
{
    TDBanco arquivo;
    try {
        AbrirArquivo(arquivo, caminho);
    } catch (...) {
        // The copy of the user's file is opened: the memo names the user's.
        relator.EscreverErro(FraseFalha(S("não foi possível abrir o arquivo de intercâmbio %1").arg(Arquivo),
                                        MensagemDaExcecao(std::current_exception())));
        return TResultadoArquivo::NaoAberto;
    }

    std::unique_ptr<TDRegistro> armBanco = Banco()->CriarArmazenador(TipoRegistro);
    std::unique_ptr<TDRegistro> armArquivo = arquivo.CriarArmazenador(TipoRegistro);
    if (!armBanco || !armArquivo)
        throw TExcecao(S("o tipo de registro %1 não pode ser exportado").arg(TipoRegistro));
    std::unique_ptr<TDImagem> imgBanco = Banco()->CriarArmazenadorImagem();
    std::unique_ptr<TDImagem> imgArquivo = arquivo.CriarArmazenadorImagem();
    TBItemConsulta itemImagem;
    itemImagem.DadoID = DADO_IMAGEM_ID;
    itemImagem.Mostrar = true;
    TBItemConsulta itemRegistro;
    itemRegistro.DadoID = DADO_IMAGEM_REGISTRO_ID;

    relator.DefinirProgresso(0, 0);
    relator.DefinirLegenda(NomeTipoRegistro(TipoRegistro));
    if (!ExportaDadosInventario && !AvisoSemInventario(TipoRegistro).isEmpty())
        relator.Escrever(AvisoSemInventario(TipoRegistro));
    relator.Escrever(S("Exportando registros..."));
    Total = int(IDs.size());
    Feitos = 0;
    bool falhou = false;

    m_parou = false;
    for (const double id : IDs) {
        if (relator.PararPedido()) {
            m_parou = true;
            break;
        }
        std::unique_ptr<TBRegistro> registro;
        TListaImagens imagens;
        try {
            registro = armBanco->Carregar(id);
            if (TipoRegistro == tregEstacao) {
                itemRegistro.Igual = QString::number(registro->RegistroID, 'f', 0);
                imagens = imgBanco->Pesquisar({itemImagem, itemRegistro});
                for (auto &imagem : imagens)
                    imgBanco->CarregarBits(*imagem);
            }
        } catch (...) {
            relator.EscreverErro(
                FraseFalha(S("não foi possível ler registro do banco de dados"), MensagemDaExcecao(std::current_exception())));
            continue;
        }

        // A reference record (a station, a basin...) is held once per file:
        // the file's record of its code, whatever wrote it (an earlier run,
        // the inventory of a series export), gives it its place; the second
        // of one code in this run is left out.
        const int codigo = Referencia() ? CodigoReferencia(*registro) : NULO_INT;
        QList<int> *exportados = codigo == NULO_INT ? nullptr : &m_codigos.Listas[TipoRegistro - tregBacia];
        if (exportados && exportados->contains(codigo)) {
            relator.EscreverAviso(S("mais de um registro de %1 escolhido tem o código %2: só o primeiro foi exportado.")
                                      .arg(NomeTipoRegistro(TipoRegistro))
                                      .arg(codigo));
            continue;
        }
        // The record, its pictures and the inventory it brings: all or nothing.
        const TCodigos antes = m_codigos;
        bool substituido = false;
        try {
            NaTransacao(arquivo, [&] {
                if (exportados)
                    substituido = RemoverReferencia(arquivo, *armArquivo, *imgArquivo, codigo);
                registro->RegistroID = 0;
                armArquivo->Salvar(*registro);
                for (auto &imagem : imagens) {
                    imagem->ImagemID = 0;
                    imagem->RegistroID = registro->RegistroID;
                    imgArquivo->Salvar(*imagem);
                }
                if (ExportaDadosInventario && TipoRegistro >= tregCotas && TipoRegistro <= tregVazoes24)
                    ExportarInventario(arquivo, *registro);
            });
            ++Feitos;
            relator.DefinirProgresso(Feitos, Total);
            if (exportados)
                *exportados << codigo;
            if (substituido)
                relator.Escrever(S("O registro de %1 de código %2 que o arquivo de intercâmbio já tinha foi "
                                   "substituído pelo exportado.")
                                     .arg(NomeTipoRegistro(TipoRegistro))
                                     .arg(codigo));
        } catch (...) {
            m_codigos = antes;
            falhou = true;
            const QString motivo = MensagemDaExcecao(std::current_exception());
            // A full disk takes no later record either: one line, and the
            // run ends. The system names the cause of a write it refused (a
            // full disk, the size a process may write), where SQLite says
            // only "disk I/O error".
            const bool disco = FalhaDeGravacaoNoDisco(motivo);
            const QString sistema = MotivoGravacaoConexao(arquivo.Conexao(), motivo);
            relator.EscreverErro(FraseFalha(S("não foi possível gravar registro no arquivo de intercâmbio %1").arg(Arquivo),
                                            sistema.isEmpty() ? motivo : sistema));
            if (disco)
                break;
        }
    }
    if (falhou)
        return TResultadoArquivo::Falhou;
    // What the records' commits left in the WAL goes into the file now, on
    // this connection, where a write the system refuses tells its cause; the
    // file then holds the records at its full size.
    try {
        GravarWalNoArquivo(arquivo);
    } catch (...) {
        relator.EscreverErro(FraseFalha(S("não foi possível gravar os registros no arquivo de intercâmbio %1").arg(Arquivo),
                                        MensagemDaExcecao(std::current_exception())));
        return TResultadoArquivo::Falhou;
    }
    return TResultadoArquivo::Gravado;
}

bool TExportarThread::Referencia() const
{
    return TipoRegistro >= tregBacia && TipoRegistro <= tregEstacao;
}

bool TExportarThread::RemoverReferencia(TDBanco &arquivo, TDRegistro &armazenador, TDImagem &imagens, int codigo)
{
    const TVetorPersistenteID ids = ReferenciasDoArquivo(arquivo, armazenador, codigo);
    if (ids.isEmpty())
        return false;
    if (TipoRegistro == tregEstacao) {
        TBItemConsulta itemImagem;
        itemImagem.DadoID = DADO_IMAGEM_ID;
        itemImagem.Mostrar = true;
        TBItemConsulta itemRegistro;
        itemRegistro.DadoID = DADO_IMAGEM_REGISTRO_ID;
        TVetorPersistenteID fotos;
        for (const double id : ids) {
            itemRegistro.Igual = QString::number(id, 'f', 0);
            for (const auto &imagem : imagens.Pesquisar({itemImagem, itemRegistro}))
                fotos << imagem->ImagemID;
        }
        if (!fotos.isEmpty())
            imagens.Eliminar(fotos);
    }
    armazenador.Eliminar(ids);
    return true;
}

void TExportarThread::ExportarInventario(TDBanco &arquivo, const TBRegistro &registro)
{
    const auto *medicao = dynamic_cast<const TBMedicao *>(&registro);
    if (!medicao)
        return;
    std::unique_ptr<TBRegistro> achada = ExportarReferencia(arquivo, tregEstacao, medicao->EstacaoCodigo, cEstacao);
    const auto *estacao = dynamic_cast<const TBEstacao *>(achada.get());
    if (!estacao)
        return;
    ExportarReferencia(arquivo, tregBacia, estacao->BaciaCodigo, cBacia);
    ExportarReferencia(arquivo, tregSubBacia, estacao->SubBaciaCodigo, cSubBacia);
    ExportarReferencia(arquivo, tregRio, estacao->RioCodigo, cRio);
    ExportarReferencia(arquivo, tregEstado, estacao->EstadoCodigo, cEstado);
    ExportarReferencia(arquivo, tregMunicipio, estacao->MunicipioCodigo, cMunicipio);
    ExportarReferencia(arquivo, tregEntidade, estacao->ResponsavelCodigo, cEntidade);
    ExportarReferencia(arquivo, tregEntidade, estacao->OperadoraCodigo, cEntidade);
}

std::unique_ptr<TBRegistro> TExportarThread::ExportarReferencia(TDBanco &arquivo, TTipoRegistro tipo, int codigo,
                                                                int lista)
{
    QList<int> &codigos = m_codigos.Listas[lista];
    if (codigo == NULO_INT || codigos.contains(codigo))
        return nullptr;
    // The finder's warning becomes a memo line: a worker shows no box.
    TAcompanhamento semMemo;
    std::unique_ptr<TBRegistro> achado =
        Buscador(tipo)(AREA_PERMANENTE, 0, REMOVIDO_NAO, codigo, m_relator ? m_relator : &semMemo);
    if (achado) {
        std::unique_ptr<TDRegistro> arm = arquivo.CriarArmazenador(tipo);
        if (!arm)
            throw TExcecao(S("o tipo de registro %1 não pode ser exportado").arg(tipo));
        // Once per file: the import joins each record to its references by
        // code, and a reference held twice would bring every record that
        // names it twice. The station found is returned all the same, so
        // that its own references are looked up in the file too.
        if (!ArquivoTemReferencia(arquivo, *arm, codigo)) {
            achado->RegistroID = 0;
            arm->Salvar(*achado);
        }
    }
    codigos << codigo;
    return achado;
}

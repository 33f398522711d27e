#include "data/DArmazenador.h"

#include "core/Acompanhamento.h"
#include "core/Datas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/DMapaColunas.h"
#include "data/ExcecoesDados.h"
#include "data/ReservaIdentificadores.h"
#include "data/DefinicaoEsquema.h"
#include "data/ResumoLinha.h"
#include "core/MetaDados.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <atomic>

namespace {

[[noreturn]] void NaoSuportado(const char *operacao)
{
    throw EDFalhaAcesso(QStringLiteral("operação %1 não disponível para este tipo de registro")
                            .arg(QString::fromLatin1(operacao)));
}

double Hoje()
{
    return HojeGravacao();
}

} // namespace

namespace {
std::atomic<TVerificadorAcesso> g_verificador{nullptr};
}

void NaTransacao(TDBanco &banco, const std::function<void()> &corpo)
{
    banco.IniciarTransacao();
    try {
        corpo();
        banco.ConfirmarTransacao();
    } catch (...) {
        // A failing rollback must not hide the first failure.
        try {
            banco.CancelarTransacao();
        } catch (...) {
        }
        throw;
    }
}

namespace {

// How long one try waits for another user's lock before the connection's
// TDEsperaBloqueio is told (and asked whether to go on).
constexpr int ESPERA_POR_TENTATIVA_MS = 200;

} // namespace

void ComEsperaBloqueio(TDBanco &banco, const std::function<void()> &operacao)
{
    TDEsperaBloqueio *espera = banco.EsperaBloqueio();
    TDDriver *driver = banco.Driver();
    if (!espera || !driver || !driver->EsperaPorTentativas() || banco.EmTransacao() || banco.ConexaoPerdida()) {
        operacao();
        return;
    }
    // The limit holds only while this operation runs.
    struct TLimite {
        TDBanco &banco;
        TDDriver &driver;
        TDEsperaBloqueio *espera;
        bool esperou = false;
        ~TLimite()
        {
            banco.DefinirEsperaPorTentativas(false);
            if (!banco.ConexaoPerdida())
                driver.DefinirLimiteBloqueio(0);
            if (esperou)
                espera->FimDaEspera();
        }
    } limite{banco, *driver, espera};
    banco.DefinirEsperaPorTentativas(true);
    driver->DefinirLimiteBloqueio(ESPERA_POR_TENTATIVA_MS);
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        try {
            operacao();
            return;
        } catch (const EDEsperaEsgotada &) {
            limite.esperou = true;
            if (!espera->Aguardando(relogio.elapsed()))
                throw EParadaPedida();
        }
    }
}

void NaTransacaoComEspera(TDBanco &banco, const std::function<void()> &corpo)
{
    ComEsperaBloqueio(banco, [&] { NaTransacao(banco, corpo); });
}

void DefinirVerificadorAcesso(TVerificadorAcesso verificador)
{
    g_verificador.store(verificador);
}

void VerificarAcesso(int nivelExigido)
{
    // A write into the current database opened read-only says why it cannot be.
    if (nivelExigido > NIVEL_USUARIO_LEITOR)
        if (const TDBanco *banco = Banco(); banco && banco->Conectado())
            RecusarGravacaoSomenteLeitura(*banco);
    if (TVerificadorAcesso v = g_verificador.load())
        v(nivelExigido);
}

void VerificarAcesso(const TDBanco &banco, int nivelExigido)
{
    RecusarGravacaoSomenteLeitura(banco);
    if (!banco.ArquivoDoUsuario)
        VerificarAcesso(nivelExigido);
}

void RelancarComoFalhaAcesso()
{
    try {
        throw;
    } catch (const EDExcecao &) {
        throw;
    } catch (const EParadaPedida &) {
        throw;  // a stop asked for (a wait given up), not a failure
    } catch (const TExcecao &e) {
        throw EDFalhaAcesso(e.Mensagem());
    } catch (const std::exception &e) {
        throw EDFalhaAcesso(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        throw EDFalhaAcesso(QStringLiteral("erro desconhecido"));
    }
}

QStringList CondicoesPorLote(const TVetorPersistenteID &ids, const QString &coluna)
{
    QStringList lotes;
    for (qsizetype i = 0; i < ids.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
        QStringList termos;
        const qsizetype fim = qMin(ids.size(), i + TAMANHO_LOTE_IDENTIFICADORES);
        for (qsizetype j = i; j < fim; ++j)
            termos << QLatin1Char('(') + coluna + QStringLiteral(" = ") + FormatarFloatSQL(ids.at(j))
                    + QLatin1Char(')');
        lotes << termos.join(QStringLiteral(" or "));
    }
    return lotes;
}

QList<TSqlParametros> CondicoesPorLoteParametros(const TVetorPersistenteID &ids, const QString &coluna)
{
    QList<TSqlParametros> lotes;
    const QString termo = QLatin1Char('(') + coluna + QStringLiteral(" = ?)");
    for (qsizetype i = 0; i < ids.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
        TSqlParametros lote;
        QStringList termos;
        const qsizetype fim = qMin(ids.size(), i + TAMANHO_LOTE_IDENTIFICADORES);
        for (qsizetype j = i; j < fim; ++j) {
            termos << termo;
            lote.Parametros << ids.at(j);
        }
        lote.Texto = termos.join(QStringLiteral(" or "));
        lotes << lote;
    }
    return lotes;
}

void AtualizarEstatisticasApos(TDBanco &banco, qsizetype linhas, const QStringList &tabelas)
{
    if (linhas >= LINHAS_ATUALIZAR_ESTATISTICAS && banco.Driver() && !banco.EmTransacao())
        banco.Driver()->AtualizarEstatisticas(tabelas);
}

QString CondicaoRemovidoNaLista(const TDBanco &banco)
{
    return QStringLiteral(" AND (") + banco.Dialeto().ColunaForaDoIndice(QStringLiteral("Removido"))
        + QStringLiteral(" = ?)");
}

// ---- TDArmazenador --------------------------------------------------------------

double TDArmazenador::CriarIdentificador(TDConsulta &consulta, const QString &coluna)
{
    return ReservarIdentificadores(consulta, coluna, 1);
}

double TDArmazenador::ReservarIdentificadores(TDConsulta &consulta, const QString &coluna, int quantidade)
{
    return ::ReservarIdentificadores(m_banco, consulta, coluna, quantidade);
}

// ---- TDRegistro: defaults ----------------------------------------------------------

QStringList TDRegistro::TabelasRemocao() const
{
    return {TabelaPrincipal()};
}

QStringList TDRegistro::TabelasFilhas() const
{
    QStringList filhas = TabelasRemocao();
    if (!filhas.isEmpty())
        filhas.removeFirst();
    return filhas;
}

QString TDRegistro::FontePesquisa() const
{
    return TabelaPrincipal();
}

QString TDRegistro::TabelaPrincipal() const
{
    const QStringList t = Tabelas();
    return t.isEmpty() ? QString() : t.first();
}

void TDRegistro::LerRegistro(TDConsulta &consulta, TBRegistro &registro)
{
    const QString condicao = QStringLiteral(" WHERE (RegistroID = ?)");
    const QVariantList id{registro.RegistroID};
    const QString principal = TabelaPrincipal();
    consulta.Abrir(QStringLiteral("SELECT * FROM ") + principal + condicao, id);
    if (consulta.FimDeDados())
        throw EDRegistroNaoEncontrado();
    LerLinha(principal, consulta, registro);
    for (const QString &t : TabelasFilhas()) {
        consulta.Abrir(QStringLiteral("SELECT * FROM ") + t + condicao, id);
        LerLinha(t, consulta, registro);
    }
}

void TDRegistro::LerRegistroPorChave(TDConsulta &, TBRegistro &)
{
    NaoSuportado("LerRegistroPorChave");
}

// ---- TDRegistro: helpers for the storage classes ---------------------------------------

void TDRegistro::AdicionarColunasComuns(TDComandoSQL &comando, const TBRegistro &registro) const
{
    comando.AdicionarFloat(QStringLiteral("RegistroID"), registro.RegistroID);
    comando.AdicionarInteiro(QStringLiteral("Importado"), registro.Importado);
    comando.AdicionarInteiro(QStringLiteral("Temporario"), registro.Temporario);
    comando.AdicionarInteiro(QStringLiteral("Removido"), registro.Removido);
    comando.AdicionarInteiro(QStringLiteral("ImportadoRepetido"), registro.ImportadoRepetido);
}

void TDRegistro::LerColunasComuns(TDConsulta &consulta, TBRegistro &registro) const
{
    registro.Importado = consulta.LerInteiro(QStringLiteral("Importado"));
    registro.Temporario = consulta.LerInteiro(QStringLiteral("Temporario"));
    registro.Removido = consulta.LerInteiro(QStringLiteral("Removido"));
    registro.ImportadoRepetido = consulta.LerInteiro(QStringLiteral("ImportadoRepetido"));
}

void TDRegistro::ExecutarGravacao(TDConsulta &consulta, TDComandoSQL &comando, bool novo) const
{
    comando.AdicionarInteiro(QStringLiteral("RespAlt"), ObterUsuarioResponsavel());
    if (novo) {
        comando.AdicionarData(QStringLiteral("DataIns"), Hoje());
        if (consulta.Executar(comando.MontarInsercaoParametros()) == 0)
            throw EDFalhaCriacaoRegistro();
    } else {
        comando.AdicionarData(QStringLiteral("DataAlt"), Hoje());
        if (consulta.Executar(comando.MontarAtualizacaoParametros()) == 0)
            throw EDRegistroNaoEncontrado();
    }
}

void TDRegistro::RemoverFilhos(TDConsulta &consulta, const QString &tabela, double registroID) const
{
    consulta.Executar(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE RegistroID = ?"),
                      {registroID});
}

void TDRegistro::IniciarTextoRepetidos(TDConsultaSQL &comando, const TBRegistro &registro,
                                       bool exigeNaoRepetido) const
{
    comando.DefinirTabela(TabelaPrincipal());
    comando.AdicionarFloat(QStringLiteral("RegistroID"), QStringLiteral("<>"), true, 0, registro.RegistroID);
    comando.AdicionarInteiro(QStringLiteral("Importado"), QStringLiteral("="), false, 0, AREA_PERMANENTE);
    comando.AdicionarInteiro(QStringLiteral("Temporario"), QStringLiteral("="), false, 0, 0);
    comando.AdicionarInteiro(QStringLiteral("Removido"), QStringLiteral("="), false, 0, REMOVIDO_NAO);
    if (exigeNaoRepetido)
        comando.AdicionarInteiro(QStringLiteral("ImportadoRepetido"), QStringLiteral("="), false, 0, REPETIDO_NENHUM);
}

void TDRegistro::AdicionarChaveInteiro(TDComandoSQL &comando, const QString &coluna, int valor) const
{
    if (!EhNulo(valor))
        comando.AdicionarInteiro(coluna, QStringLiteral("="), false, 0, valor);
}

void TDRegistro::AdicionarChaveFloat(TDComandoSQL &comando, const QString &coluna, double valor) const
{
    if (!EhNulo(valor))
        comando.AdicionarFloat(coluna, QStringLiteral("="), false, 0, valor);
}

void TDRegistro::AdicionarChaveData(TDComandoSQL &comando, const QString &coluna, double valor) const
{
    if (!EhNulo(valor))
        comando.AdicionarData(coluna, QStringLiteral("="), false, 0, valor);
}

void TDRegistro::AdicionarChaveTexto(TDComandoSQL &comando, const QString &coluna, const QString &valor) const
{
    if (!valor.isEmpty())
        comando.AdicionarTexto(coluna, QStringLiteral("="), false, 0, valor);
}

// ---- TDRegistro: generic operations ---------------------------------------------------------

std::unique_ptr<TBRegistro> TDRegistro::Carregar(double registroID)
{
    try {
        std::unique_ptr<TBRegistro> registro = NovoRegistro();
        registro->RegistroID = registroID;
        TDConsulta consulta(m_banco);
        LerRegistro(consulta, *registro);
        registro->VersaoLida = VersaoArmazenada(consulta, registroID);
        registro->VersaoDe = registroID;
        return registro;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

std::unique_ptr<TBRegistro> TDRegistro::CarregarSemVersao(double registroID)
{
    try {
        std::unique_ptr<TBRegistro> registro = NovoRegistro();
        registro->RegistroID = registroID;
        TDConsulta consulta(m_banco);
        LerRegistro(consulta, *registro);
        return registro;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

std::unordered_map<double, std::unique_ptr<TBRegistro>> TDRegistro::CarregarParaCopia(const TVetorPersistenteID &ids)
{
    std::unordered_map<double, std::unique_ptr<TBRegistro>> registros;
    const TMapaColunas *mapa = MapaCopia();
    if (!mapa)
        return registros;
    try {
        const QString inicio = QStringLiteral("SELECT * FROM ") + TabelaPrincipal() + QStringLiteral(" WHERE ");
        for (const TSqlParametros &lote : CondicoesPorLoteParametros(ids)) {
            TListaRegistros lidos = LerRegistrosMapa(
                m_banco, inicio + lote.Texto, *mapa, [this] { return NovoRegistro(); }, lote.Parametros);
            for (auto &r : lidos) {
                const double id = r->RegistroID;
                registros.emplace(id, std::move(r));
            }
        }
        return registros;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

std::unique_ptr<TBRegistro> TDRegistro::CarregarPorChave(double chave)
{
    try {
        std::unique_ptr<TBRegistro> registro = NovoRegistro();
        registro->RegistroID = chave;
        TDConsulta consulta(m_banco);
        LerRegistroPorChave(consulta, *registro);
        return registro;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

namespace {

// The fingerprint of the current row of consulta, whose columns the
// builder was made with.
QByteArray ResumoLinha(const TDConsulta &consulta, TResumoLinha &resumo, qsizetype colunas)
{
    for (qsizetype i = 0; i < colunas; ++i)
        resumo.Valor(consulta.ValorNaPosicao(i));
    return resumo.Resultado();
}

// Each row of a bound search, its RegistroID with its fingerprint: on the
// kind's own statements where the driver has them, through consulta
// otherwise. False when the search found no row.
bool ResumirLinhas(TDBanco &banco, TDConsulta &consulta, const TSqlParametros &pesquisa,
                   const std::function<void(double, const QByteArray &)> &linha)
{
    bool alguma = false;
    const auto contar = [&](double id, const QByteArray &resumo) {
        alguma = true;
        linha(id, resumo);
    };
    if (TDDriver *driver = banco.Driver(); driver && driver->ResumirNativo(pesquisa, contar))
        return alguma;
    consulta.Abrir(pesquisa);
    const QStringList colunas = consulta.Colunas();
    TResumoLinha resumo(colunas);
    for (; !consulta.FimDeDados(); consulta.Proximo())
        contar(consulta.LerFloat(QStringLiteral("RegistroID")), ResumoLinha(consulta, resumo, colunas.size()));
    return alguma;
}

TVetorPersistenteID SemRepetidos(const TVetorPersistenteID &ids)
{
    TVetorPersistenteID unicos;
    QSet<double> vistos;
    for (double id : ids)
        if (!vistos.contains(id)) {
            vistos.insert(id);
            unicos << id;
        }
    return unicos;
}

} // namespace

QByteArray ResumoLinhaConsulta(const TDConsulta &consulta)
{
    const QStringList colunas = consulta.Colunas();
    TResumoLinha resumo(colunas);
    return ResumoLinha(consulta, resumo, colunas.size());
}

QStringList TDRegistro::TabelasVersao() const
{
    return TabelasFilhas();
}

QByteArray TDRegistro::VersaoArmazenada(TDConsulta &consulta, double registroID)
{
    return VersoesArmazenadas(consulta, {registroID}).value(registroID);
}

TVersoesRegistros TDRegistro::VersoesArmazenadas(TDConsulta &consulta, const TVetorPersistenteID &ids)
{
    const QString principal = TabelaPrincipal();
    const QStringList filhas = TabelasVersao();
    QHash<double, QByteArray> linhas;
    // Per child table, the digests of each record's rows.
    QList<QHash<double, QList<QByteArray>>> filhos(filhas.size());
    for (const TSqlParametros &lote : CondicoesPorLoteParametros(SemRepetidos(ids))) {
        const QString onde = QStringLiteral(" WHERE (") + lote.Texto + QLatin1Char(')');
        if (!ResumirLinhas(m_banco, consulta, {QStringLiteral("SELECT * FROM ") + principal + onde, lote.Parametros},
                           [&](double id, const QByteArray &resumo) { linhas.insert(id, resumo); }))
            continue;
        for (qsizetype t = 0; t < filhas.size(); ++t)
            ResumirLinhas(m_banco, consulta,
                          {QStringLiteral("SELECT * FROM ") + filhas.at(t).trimmed() + onde, lote.Parametros},
                          [&](double id, const QByteArray &resumo) { filhos[t][id] << resumo; });
    }
    TVersoesRegistros versoes;
    versoes.reserve(linhas.size());
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        if (filhas.isEmpty()) {
            versoes.insert(it.key(), it.value());
            continue;
        }
        QCryptographicHash h(QCryptographicHash::Sha1);
        h.addData(it.value());
        for (qsizetype t = 0; t < filhas.size(); ++t) {
            h.addData(QByteArrayView("|T"));
            h.addData(filhas.at(t).trimmed().toLower().toUtf8());
            // The rows in any order the database returns them: their digests sorted.
            QList<QByteArray> resumos = filhos.at(t).value(it.key());
            std::sort(resumos.begin(), resumos.end());
            for (const QByteArray &r : resumos)
                h.addData(r);
        }
        versoes.insert(it.key(), h.result());
    }
    // A fingerprint is never empty (empty means "not loaded").
    return versoes;
}

TVersoesRegistros TDRegistro::Versoes(const TVetorPersistenteID &ids)
{
    try {
        TDConsulta consulta(m_banco);
        return VersoesArmazenadas(consulta, ids);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::ConferirVersoes(TDConsulta &consulta, const TVersoesRegistros &lidas)
{
    TVetorPersistenteID ids;
    ids.reserve(lidas.size());
    for (auto it = lidas.cbegin(); it != lidas.cend(); ++it)
        if (!it.value().isEmpty())
            ids << it.key();
    if (ids.isEmpty())
        return;
    if (m_banco.ReservaForaDaTransacao()) {
        // The rows' locks first, as ConferirVersao takes them.
        for (const TSqlParametros &lote : CondicoesPorLoteParametros(ids))
            consulta.Executar(QStringLiteral("UPDATE ") + TabelaPrincipal()
                                  + QStringLiteral(" SET RegistroID = RegistroID WHERE (") + lote.Texto
                                  + QLatin1Char(')'),
                              lote.Parametros);
    }
    const TVersoesRegistros atuais = VersoesArmazenadas(consulta, ids);
    for (double id : ids)
        if (atuais.value(id) != lidas.value(id))
            throw EDRegistroAlterado();
}

void TDRegistro::ConferirVersao(TDConsulta &consulta, const TBRegistro &registro)
{
    // A record given another identifier (merged into a permanent copy, saved
    // as a copy) is no longer the row it was loaded from.
    if (registro.VersaoLida.isEmpty() || registro.VersaoDe != registro.RegistroID)
        return;
    if (m_banco.ReservaForaDaTransacao()) {
        // Takes the row's lock first, so that another save of it waits for
        // this transaction and then sees its change (an SQLite file is
        // already locked by the transaction).
        consulta.Executar(QStringLiteral("UPDATE ") + TabelaPrincipal()
                              + QStringLiteral(" SET RegistroID = RegistroID WHERE (RegistroID = ?)"),
                          {registro.RegistroID});
    }
    if (VersaoArmazenada(consulta, registro.RegistroID) != registro.VersaoLida)
        throw EDRegistroAlterado();
}

void TDRegistro::GravarNaTransacao(TDConsulta &consulta, TBRegistro &registro, double novoID, bool lerVersao)
{
    const bool novo = registro.RegistroID == 0;
    if (novo && RecusarRepetidoNovo && registro.Importado == AREA_PERMANENTE && registro.Temporario == 0
        && registro.Removido == REMOVIDO_NAO) {
        // A permanent record with the same key is there already. Looked for
        // before an identifier is drawn: a record refused anyway never waits
        // on the counter another user's reservation holds.
        const TSqlParametros repetidos = RepetidosParametros(registro, false);
        if (!repetidos.Texto.isEmpty()) {
            consulta.Abrir(repetidos);
            if (!consulta.FimDeDados())
                throw EDRegistroRepetido();
        }
    }
    if (novo)
        registro.RegistroID = novoID != 0 ? novoID : CriarIdentificador(consulta, QStringLiteral("RegistroID"));
    else
        ConferirVersao(consulta, registro);
    const bool conferido = !novo && !registro.VersaoLida.isEmpty();
    GravarRegistro(consulta, registro, novo);
    if (lerVersao || conferido) {
        registro.VersaoLida = VersaoArmazenada(consulta, registro.RegistroID);
        registro.VersaoDe = registro.RegistroID;
    }
}

double TDRegistro::Salvar(TBRegistro &registro)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    ComEsperaBloqueio(m_banco, [&] { SalvarUmaVez(registro); });
    return registro.RegistroID;
}

double TDRegistro::SalvarSemVersao(TBRegistro &registro)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    ComEsperaBloqueio(m_banco, [&] { SalvarUmaVez(registro, false); });
    return registro.RegistroID;
}

void TDRegistro::SalvarUmaVez(TBRegistro &registro, bool lerVersao)
{
    const double anterior = registro.RegistroID;
    const QByteArray versaoAnterior = registro.VersaoLida;
    const double versaoDeAnterior = registro.VersaoDe;
    const THojeGravacao hoje;
    try {
        TDConsulta consulta(m_banco);
        NaTransacao(m_banco, [&] {
            // The stored rows as they now are (unless the object is let go):
            // the next save of the same object is checked against them.
            GravarNaTransacao(consulta, registro, 0, lerVersao);
        });
    } catch (...) {
        // The database no longer holds an identifier drawn here.
        registro.RegistroID = anterior;
        registro.VersaoLida = versaoAnterior;
        registro.VersaoDe = versaoDeAnterior;
        RelancarComoFalhaAcesso();
    }
}

TVetorPersistenteID TDRegistro::SalvarVarios(const QList<TBRegistro *> &registros)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    TVetorPersistenteID ids;
    ComEsperaBloqueio(m_banco, [&] { ids = SalvarVariosUmaVez(registros); });
    // Many rows at once change what the planner should choose (one station's
    // series against a whole area's list).
    AtualizarEstatisticasApos(m_banco, registros.size());
    return ids;
}

TVetorPersistenteID TDRegistro::SalvarVariosUmaVez(const QList<TBRegistro *> &registros)
{
    TVetorPersistenteID anteriores;
    QList<QPair<QByteArray, double>> versoes;
    anteriores.reserve(registros.size());
    versoes.reserve(registros.size());
    for (const TBRegistro *r : registros) {
        anteriores << r->RegistroID;
        versoes << qMakePair(r->VersaoLida, r->VersaoDe);
    }
    const THojeGravacao hoje;
    // New records of a kind written with one statement go to a server many
    // at a time (one INSERT per batch); the others, and a record written
    // again, in their turn after the batch before them.
    const int porLote = m_banco.Driver() ? m_banco.Driver()->LinhasPorInsercao() : 1;
    const bool juntos = porLote > 1 && !RecusarRepetidoNovo && GravacaoEmUmComando();
    QList<TBRegistro *> lote;
    qsizetype inicioLote = 0;  // position in registros of the batch's first record
    qsizetype atual = -1;      // position of the record written alone now
    const auto restaurar = [&] {
        for (qsizetype i = 0; i < registros.size(); ++i) {
            registros.at(i)->RegistroID = anteriores.at(i);
            registros.at(i)->VersaoLida = versoes.at(i).first;
            registros.at(i)->VersaoDe = versoes.at(i).second;
        }
    };
    try {
        TVetorPersistenteID ids;
        ids.reserve(registros.size());
        // The new records' identifiers in one step, in the order of the list
        // (a record listed twice is new only the first time); on a server
        // before the long transaction begins.
        QSet<const TBRegistro *> novos;
        for (const TBRegistro *r : registros)
            if (r->RegistroID == 0)
                novos.insert(r);
        TDConsulta consulta(m_banco);
        const bool antes = m_banco.ReservaForaDaTransacao() && !novos.isEmpty();
        double proximo = antes ? ReservarIdentificadores(consulta, QStringLiteral("RegistroID"), int(novos.size())) : 0;
        const auto enviar = [&] {
            if (lote.isEmpty())
                return;
            if (!GravarNovosJuntos(QList<const TBRegistro *>(lote.cbegin(), lote.cend())))
                for (TBRegistro *r : lote)
                    GravarRegistro(consulta, *r, true);
            lote.clear();
        };
        NaTransacao(m_banco, [&] {
            if (!antes && !novos.isEmpty())
                proximo = ReservarIdentificadores(consulta, QStringLiteral("RegistroID"), int(novos.size()));
            for (qsizetype i = 0; i < registros.size(); ++i) {
                TBRegistro *r = registros.at(i);
                const bool novo = r->RegistroID == 0;
                if (novo && juntos) {
                    r->RegistroID = proximo++;
                    if (lote.isEmpty())
                        inicioLote = i;
                    lote << r;
                    ids << r->RegistroID;
                    if (lote.size() >= porLote)
                        enviar();
                    continue;
                }
                enviar();
                atual = i;
                GravarNaTransacao(consulta, *r, novo ? proximo : 0);
                atual = -1;
                if (novo)
                    ++proximo;
                ids << r->RegistroID;
            }
            enviar();
        });
        return ids;
    } catch (const ESqlFalha &e) {
        // The database refused a record: it is named by its place in the
        // list. Of a batch refused whole, the one refused alone.
        qsizetype posicao = 0;
        if (!lote.isEmpty()) {
            const int noLote = m_banco.EmTransacao() ? 0 : PosicaoRecusada(lote);
            if (noLote > 0)
                posicao = inicioLote + noLote;
        } else if (atual >= 0) {
            posicao = atual + 1;
        }
        restaurar();
        if (posicao > 0)
            throw EDFalhaAcesso(
                QStringLiteral("registro %1 de %2: %3").arg(posicao).arg(registros.size()).arg(e.Mensagem()));
        RelancarComoFalhaAcesso();
    } catch (...) {
        restaurar();
        RelancarComoFalhaAcesso();
    }
}

int TDRegistro::PosicaoRecusada(const QList<TBRegistro *> &lote)
{
    // One row after the other in a transaction of their own, always undone:
    // the first one the server refuses.
    int posicao = 0;
    try {
        TDConsulta consulta(m_banco);
        m_banco.IniciarTransacao();
        for (qsizetype i = 0; i < lote.size() && posicao == 0; ++i) {
            try {
                GravarRegistro(consulta, *lote.at(i), true);
            } catch (const ESqlFalha &) {
                posicao = int(i) + 1;
            }
        }
    } catch (...) {
    }
    try {
        if (m_banco.EmTransacao())
            m_banco.CancelarTransacao();
    } catch (...) {
    }
    return posicao;
}

namespace {

// The fingerprints of lidas for the identifiers of ids only.
TVersoesRegistros VersoesDe(const TVersoesRegistros &lidas, const TVetorPersistenteID &ids)
{
    TVersoesRegistros r;
    if (lidas.isEmpty())
        return r;
    for (double id : ids) {
        const auto it = lidas.constFind(id);
        if (it != lidas.cend())
            r.insert(id, it.value());
    }
    return r;
}

} // namespace

void TDRegistro::Eliminar(const TVetorPersistenteID &ids, const TVersoesRegistros &versoesLista)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    const TVersoesRegistros versoes = VersoesDe(versoesLista, ids);
    if (!versoes.isEmpty()) {
        // A command on a list the user read: all of it or nothing.
        try {
            TDConsulta consulta(m_banco);
            NaTransacaoComEspera(m_banco, [&] {
                ConferirVersoes(consulta, versoes);
                EliminarLotes(ids);
            });
        } catch (...) {
            RelancarComoFalhaAcesso();
        }
        return;
    }
    try {
        EliminarLotes(ids);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::EliminarLotes(const TVetorPersistenteID &ids)
{
    const QStringList tabelas = TabelasRemocao();
    const bool ficha = !tabelas.isEmpty()
        && tabelas.first().trimmed().compare(QLatin1String("fichadescritiva"), Qt::CaseInsensitive) == 0;
    const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids);
    const QList<TSqlParametros> lotesFicha =
        ficha ? CondicoesPorLoteParametros(ids, QStringLiteral("fichadescritivacodigo")) : QList<TSqlParametros>();
    TDConsulta consulta(m_banco);
    for (qsizetype l = 0; l < lotes.size(); ++l) {
        NaTransacaoComEspera(m_banco, [&] {
            int total = 0;
            for (qsizetype t = 0; t < tabelas.size(); ++t) {
                const TSqlParametros &condicao = (ficha && t > 0) ? lotesFicha.at(l) : lotes.at(l);
                total += consulta.Executar(QStringLiteral("DELETE FROM ") + tabelas.at(t).trimmed()
                                               + QStringLiteral(" WHERE ") + condicao.Texto,
                                           condicao.Parametros);
            }
            if (total == 0)
                throw EDRegistroNaoEncontrado();
        });
    }
}

namespace {

// The descriptive sheet's sub-tables are reached by their link to the sheet
// (column fichadescritivacodigo) when they follow the main table of a
// kind's tables; a sub-row's own storage (its table first) reaches its rows
// by RegistroID.
bool TabelaPelaFicha(qsizetype posicao, const QString &tabela)
{
    static const QStringList tabelasFicha{QStringLiteral("fichamonitoramento"), QStringLiteral("fichaequipamento"),
                                          QStringLiteral("fichareferencianivel"), QStringLiteral("fichasecaomedicao"),
                                          QStringLiteral("fichaimagem")};
    return posicao > 0 && tabelasFicha.contains(tabela.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

void TDRegistro::MarcarRemovido(const TVetorPersistenteID &idsDados, int modo, bool conferirEstado,
                                const TVersoesRegistros &versoesLista)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        // Each identifier once, so that a lot's rows can be counted.
        const TVetorPersistenteID ids = SemRepetidos(idsDados);
        const QStringList tabelas = TabelasRemocao();
        const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids);
        const QList<TSqlParametros> lotesFicha = CondicoesPorLoteParametros(ids, QStringLiteral("fichadescritivacodigo"));
        const int removido = modo == 1 ? REMOVIDO_SIM : REMOVIDO_NAO;
        TDConsulta consulta(m_banco);
        // The lots of a checked command are all or nothing.
        const auto emLotes = [&](const std::function<void()> &lotesDoComando) {
            if (conferirEstado)
                NaTransacaoComEspera(m_banco, lotesDoComando);
            else
                lotesDoComando();
        };
        const TVersoesRegistros versoes = conferirEstado ? VersoesDe(versoesLista, ids) : TVersoesRegistros();
        emLotes([&] {
            // Edited or moved by another user since the list was read.
            ConferirVersoes(consulta, versoes);
            for (qsizetype l = 0; l < lotes.size(); ++l) {
                NaTransacaoComEspera(m_banco, [&] {
                    int total = 0;
                    for (qsizetype i = 0; i < tabelas.size(); ++i) {
                        const QString t = tabelas.at(i).trimmed();
                        const TSqlParametros &condicao = TabelaPelaFicha(i, t) ? lotesFicha.at(l) : lotes.at(l);
                        // The main rows as the list showed them: out of the bin
                        // to be binned, in it to be restored.
                        const bool conferir = conferirEstado && i == 0;
                        QVariantList parametros{removido};
                        parametros << condicao.Parametros;
                        if (conferir)
                            parametros << (modo == 1 ? REMOVIDO_NAO : REMOVIDO_SIM);
                        const int n = consulta.Executar(QStringLiteral("UPDATE ") + t
                                                            + QStringLiteral(" SET Removido = ? WHERE (")
                                                            + condicao.Texto + QLatin1Char(')')
                                                            + (conferir ? CondicaoRemovidoNaLista(m_banco) : QString()),
                                                        parametros);
                        if (conferir && n != condicao.Parametros.size())
                            throw EDRegistroAlterado();
                        total += n;
                    }
                    if (total == 0)
                        throw EDRegistroNaoEncontrado();
                });
            }
        });
        // Only these tables' rows moved between areas.
        QStringList movidas;
        for (const QString &t : tabelas)
            movidas << t.trimmed();
        AtualizarEstatisticasApos(m_banco, ids.size(), movidas);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::TornarPermanente(const TVetorPersistenteID &ids)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        const QString principal = TabelaPrincipal();
        TDConsulta consulta(m_banco);
        for (const TSqlParametros &condicao : CondicoesPorLoteParametros(ids)) {
            NaTransacaoComEspera(m_banco, [&] {
                const int n = consulta.Executar(
                    QStringLiteral("UPDATE ") + principal
                        + QStringLiteral(" SET Importado = ?, Temporario = ?, Removido = ?, ImportadoRepetido = ? WHERE ")
                        + condicao.Texto,
                    QVariantList{AREA_PERMANENTE, 0, REMOVIDO_NAO, REPETIDO_NENHUM} + condicao.Parametros);
                if (n == 0)
                    throw EDRegistroNaoEncontrado();
            });
        }
        AtualizarEstatisticasApos(m_banco, ids.size(), {principal});
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

TResultadoLixeira TDRegistro::EsvaziarLixeira(const TVetorPersistenteID &idsLista)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        TResultadoLixeira resultado;
        const TVetorPersistenteID ids = SemRepetidos(idsLista);
        const QStringList tabelas = TabelasRemocao();
        const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids);
        const QList<TSqlParametros> lotesFicha = CondicoesPorLoteParametros(ids, QStringLiteral("fichadescritivacodigo"));
        TDConsulta consulta(m_banco);
        // All of it or nothing; only rows still in the bin go.
        NaTransacaoComEspera(m_banco, [&] {
            resultado = {};
            for (qsizetype l = 0; l < lotes.size(); ++l) {
                for (qsizetype i = 0; i < tabelas.size(); ++i) {
                    const QString t = tabelas.at(i).trimmed();
                    const TSqlParametros &condicao = TabelaPelaFicha(i, t) ? lotesFicha.at(l) : lotes.at(l);
                    const int n = consulta.Executar(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE (")
                                                        + condicao.Texto + QLatin1Char(')')
                                                        + CondicaoRemovidoNaLista(m_banco),
                                                    condicao.Parametros + QVariantList{REMOVIDO_SIM});
                    if (i == 0)
                        resultado.Excluidos += n;
                }
            }
            resultado.Ausentes = int(ids.size()) - resultado.Excluidos;
            consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM ") + TabelaPrincipal()
                               + QStringLiteral(" WHERE (Removido = ?)"),
                           {REMOVIDO_SIM});
            resultado.Deixados = consulta.LerInteiro(QStringLiteral("N"));
        });
        return resultado;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::EsvaziarLixeira()
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    // One transaction: a table that fails leaves the others' rows in the bin.
    // The failure goes on unchanged.
    TDConsulta consulta(m_banco);
    NaTransacaoComEspera(m_banco, [&] {
        for (const QString &tabela : TabelasRemocao())
            consulta.Executar(QStringLiteral("DELETE FROM ") + tabela.trimmed() + QStringLiteral(" WHERE (Removido = ?)"),
                              {REMOVIDO_SIM});
    });
}

TDConsultaSQL TDRegistro::ComandoPesquisa(const TCriterios &criterios, bool soIdentificadores)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(FontePesquisa());
    for (const TBItemConsulta &item : criterios)
        comando.AdicionarCriterio(item);
    if (soIdentificadores && !comando.ColunasSelecao.isEmpty())
        comando.ColunasSelecao = QStringList{QStringLiteral("RegistroID")};
    return comando;
}

QString TDRegistro::MontarPesquisa(const TCriterios &criterios) { return ComandoPesquisa(criterios, false).Texto(); }

TSqlParametros TDRegistro::MontarPesquisaParametros(const TCriterios &criterios)
{
    return ComandoPesquisa(criterios, false).Parametros();
}

QString TDRegistro::MontarPesquisaIdentificadores(const TCriterios &criterios)
{
    return ComandoPesquisa(criterios, true).Texto();
}

TSqlParametros TDRegistro::MontarPesquisaIdentificadoresParametros(const TCriterios &criterios)
{
    return ComandoPesquisa(criterios, true).Parametros();
}

namespace {

bool TemCondicao(const TBItemConsulta &item)
{
    return !item.Igual.isEmpty() || !item.MaiorIgual.isEmpty() || !item.MenorIgual.isEmpty() ||
           !item.Contem.isEmpty() || item.Vazio || item.NaoVazio;
}

}  // namespace

TSqlParametros TDRegistro::IdentificadoresDaTabela(const TCriterios &criterios)
{
    const QString tabela = TabelaPrincipal();
    if (FontePesquisa().compare(VisaoBuscaMedicao(tabela), Qt::CaseInsensitive) != 0)
        return {};
    for (const TBItemConsulta &item : criterios)
        if (TemCondicao(item) && !ColunaPropriaBuscaMedicao(tabela, MetaDados().Dado(item.DadoID).Campo.trimmed()))
            return {};
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(tabela);
    for (const TBItemConsulta &item : criterios)
        if (TemCondicao(item))
            comando.AdicionarCriterio(item);
    comando.ColunasSelecao = QStringList{QStringLiteral("RegistroID")};
    comando.Ordem.clear();
    return comando.Parametros();
}

TSqlParametros TDRegistro::MontarContagemParametros(const TCriterios &criterios)
{
    const TSqlParametros visao = MontarPesquisaIdentificadoresParametros(criterios);
    if (visao.Texto.isEmpty())
        return {};
    const TSqlParametros todas{QStringLiteral("SELECT COUNT(*) FROM (") + visao.Texto + QStringLiteral(") V"),
                               visao.Parametros};
    const TSqlParametros propria = IdentificadoresDaTabela(criterios);
    if (propria.Texto.isEmpty())
        return todas;
    // Both counts are subqueries of the one CASE: only the chosen one runs.
    const TSqlParametros neutras = CondicaoJuncoesBuscaNeutras();
    return {QStringLiteral("SELECT CASE WHEN ") + neutras.Texto + QStringLiteral(" THEN (SELECT COUNT(*) FROM (") +
                propria.Texto + QStringLiteral(") P) ELSE (") + todas.Texto + QStringLiteral(") END"),
            neutras.Parametros + propria.Parametros + todas.Parametros};
}

TSqlParametros TDRegistro::PrimeirasLinhasParametros(const TCriterios &criterios,
                                                     const QList<QPair<QString, int>> &ordem, int linhas)
{
    const QString tabela = TabelaPrincipal();
    const TSqlParametros propria = IdentificadoresDaTabela(criterios);
    if (linhas <= 0 || propria.Texto.isEmpty())
        return {};
    // The table's sort, and the same sort of the rows picked, which no index
    // must serve: they are reached by their key.
    QStringList lista, listaFora;
    bool chave = false;
    const auto ordenar = [&](const QString &campo, int sentido) {
        const QString s = sentido == TBItemConsulta::ORDEM_CRESCENTE ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        lista << campo + s;
        listaFora << m_banco.Dialeto().ColunaForaDoIndice(QStringLiteral("V.") + campo) + s;
    };
    for (const QPair<QString, int> &o : ordem) {
        const QString campo = o.first.trimmed();
        if (o.second != TBItemConsulta::ORDEM_CRESCENTE && o.second != TBItemConsulta::ORDEM_DECRESCENTE)
            continue;
        if (!ColunaPropriaBuscaMedicao(tabela, campo))
            return {};
        chave = chave || campo.compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0;
        ordenar(campo, o.second);
    }
    if (lista.isEmpty())
        return {};
    if (!chave)
        ordenar(QStringLiteral("RegistroID"), TBItemConsulta::ORDEM_CRESCENTE);
    // The view's columns for the rows picked, by their key alone: with the
    // joins neutral the conditions already picked them, and with no other
    // term the key is the one way in the planner sees.
    TCriterios colunas = criterios;
    for (TBItemConsulta &item : colunas) {
        item.Igual.clear();
        item.MaiorIgual.clear();
        item.MenorIgual.clear();
        item.Contem.clear();
        item.Vazio = false;
        item.NaoVazio = false;
    }
    const TSqlParametros busca = MontarPesquisaParametros(colunas);
    if (busca.Texto.isEmpty())
        return {};
    {
        const TSqlParametros neutras = CondicaoJuncoesBuscaNeutras();
        TDConsulta verificacao(m_banco);
        verificacao.Abrir(QStringLiteral("SELECT CASE WHEN ") + neutras.Texto + QStringLiteral(" THEN ? ELSE ? END"),
                          neutras.Parametros + QVariantList{1, 0});
        if (verificacao.LerValor(verificacao.Colunas().value(0)).toInt() != 1)
            return {};
    }
    return {QStringLiteral("SELECT * FROM (") + busca.Texto +
                QStringLiteral(") V WHERE V.RegistroID IN (SELECT P.RegistroID FROM (") + propria.Texto +
                QStringLiteral(" ORDER BY ") + lista.join(QStringLiteral(", ")) +
                QStringLiteral(" LIMIT ?) P) ORDER BY ") + listaFora.join(QStringLiteral(", ")) +
                QStringLiteral(" LIMIT ?"),
            busca.Parametros + propria.Parametros + QVariantList{linhas, linhas}};
}

TDConsultaSQL TDRegistro::ComandoRepetidos(const TBRegistro &registro, bool comparacaoCompleta)
{
    TDConsultaSQL comando(m_banco);
    MontarRepetidos(comando, registro, comparacaoCompleta);
    return comando;
}

QString TDRegistro::TextoRepetidos(const TBRegistro &registro, bool comparacaoCompleta)
{
    return ComandoRepetidos(registro, comparacaoCompleta).Texto();
}

TSqlParametros TDRegistro::RepetidosParametros(const TBRegistro &registro, bool comparacaoCompleta)
{
    return MontarRepetidosParametros(registro, comparacaoCompleta);
}

TSqlParametros TDRegistro::MontarRepetidosParametros(const TBRegistro &registro, bool comparacaoCompleta)
{
    return ComandoRepetidos(registro, comparacaoCompleta).Parametros();
}

TListaRegistros TDRegistro::Pesquisar(const TCriterios &criterios)
{
    try {
        TListaRegistros resultado;
        const TSqlParametros comando = MontarPesquisaParametros(criterios);
        if (comando.Texto.isEmpty())
            return resultado;
        TDConsulta consulta(m_banco);
        consulta.Abrir(comando);
        for (; !consulta.FimDeDados(); consulta.Proximo())
            resultado.push_back(Carregar(consulta.LerFloat(QStringLiteral("RegistroID"))));
        return resultado;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

TVetorPersistenteID TDRegistro::PesquisarIdentificadores(const TCriterios &criterios)
{
    try {
        TVetorPersistenteID ids;
        const TSqlParametros comando = MontarPesquisaIdentificadoresParametros(criterios);
        if (comando.Texto.isEmpty())
            return ids;
        TDConsulta consulta(m_banco);
        consulta.Abrir(comando);
        ids.reserve(consulta.NumRegistros());
        for (; !consulta.FimDeDados(); consulta.Proximo())
            ids << consulta.LerFloat(QStringLiteral("RegistroID"));
        return ids;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

int TDRegistro::ClassificarRepetido(const TBRegistro &registro)
{
    try {
        TDConsulta consulta(m_banco);
        consulta.Abrir(RepetidosParametros(registro, true));
        if (!consulta.FimDeDados())
            return REPETIDO_IDENTICO;
        consulta.Abrir(RepetidosParametros(registro, false));
        return consulta.FimDeDados() ? REPETIDO_NENHUM : REPETIDO_DIFERENTE;
    } catch (const EDFalhaAcesso &) {
        throw;
    } catch (const TExcecao &e) {
        throw EDFalhaAcesso(e.Mensagem());
    } catch (const std::exception &e) {
        throw EDFalhaAcesso(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        throw EDFalhaAcesso(QStringLiteral("erro desconhecido"));
    }
}

namespace {

// Whether two values of a key column could be found equal by the repeated
// record query: said more often than it is (a null on either side, a
// single-precision column at single precision, texts trimmed and without
// case), never less.
bool PodemCoincidir(const TCampoMapa &campo, const TBRegistro &a, const TBRegistro &b)
{
    if (campo.Tipo == TTipoCampo::Texto) {
        const QString ta = campo.Texto(a).trimmed(), tb = campo.Texto(b).trimmed();
        return ta.isEmpty() || tb.isEmpty() || ta.compare(tb, Qt::CaseInsensitive) == 0;
    }
    const double va = campo.Numero(a), vb = campo.Numero(b);
    if (EhNulo(va) || EhNulo(vb))
        return true;
    return campo.Tipo == TTipoCampo::Simples ? float(va) == float(vb) : va == vb;
}

bool ChaveNula(const TCampoMapa &campo, const TBRegistro &r)
{
    return campo.Tipo == TTipoCampo::Texto ? campo.Texto(r).trimmed().isEmpty() : EhNulo(campo.Numero(r));
}

// "CASE coluna WHEN ? THEN ? ... END" of pares (from, to), typed as the
// identifiers are, and its parameters.
TSqlParametros CasoIdentificadores(const QString &coluna, const QList<QPair<double, double>> &pares)
{
    TSqlParametros caso;
    caso.Texto = QStringLiteral("CASE ") + coluna;
    for (const auto &par : pares) {
        caso.Texto += QStringLiteral(" WHEN ? THEN CAST(? AS DOUBLE PRECISION)");
        caso.Parametros << par.first << par.second;
    }
    caso.Texto += QStringLiteral(" END");
    return caso;
}

} // namespace

bool TDRegistro::SubstituirLoteEmConjunto(TDConsulta &consulta, const TVetorPersistenteID &lote,
                                          const std::function<double()> &novoID, QSet<double> &gravados,
                                          int &escritos)
{
    const TRegraRepetidos regra = RegraRepetidos();
    const TMapaColunas *mapa = regra.Mapa;
    if (!mapa || mapa != MapaCopia() || TabelasRemocao().size() != 1 || RecusarRepetidoNovo || lote.isEmpty())
        return false;
    QList<const TCampoMapa *> chaves;
    QStringList copiadas;  // the columns that come from the record's row
    for (const TCampoMapa &c : mapa->Campos) {
        if (c.Tipo == TTipoCampo::Texto)
            return false;  // a text is checked on its way into a row
        if (c.Papel == CAMPO_CHAVE)
            chaves << &c;
        if (c.Nome.compare(QLatin1String("Importado"), Qt::CaseInsensitive) != 0
            && c.Nome.compare(QLatin1String("ImportadoRepetido"), Qt::CaseInsensitive) != 0)
            copiadas << c.Nome;
    }
    // (a pattern of null keys is a bit per key)
    if (chaves.isEmpty() || chaves.size() > 64 || SemRepetidos(lote).size() != lote.size())
        return false;
    const QString tabela = TabelaPrincipal();

    // The condition on a batch's record (R) and its permanent copies (P):
    // the other rows of the permanent area holding the record's values in
    // its keys that are not null (a 1 bit of padrao is a null key).
    const auto condicaoCopias = [&](quint64 padrao, QVariantList &parametros) {
        QString texto = QStringLiteral("(P.RegistroID <> R.RegistroID) AND (P.Importado = ?) AND (P.Temporario = ?) "
                                       "AND (P.Removido = ?)");
        parametros << AREA_PERMANENTE << 0 << REMOVIDO_NAO;
        if (regra.ExigeNaoRepetido) {
            texto += QStringLiteral(" AND (P.ImportadoRepetido = ?)");
            parametros << REPETIDO_NENHUM;
        }
        for (qsizetype k = 0; k < chaves.size(); ++k)
            if (!(padrao & (quint64(1) << k)))
                texto += QStringLiteral(" AND (P.") + chaves.at(k)->Nome + QStringLiteral(" = R.")
                    + chaves.at(k)->Nome + QLatin1Char(')');
        return texto;
    };

    // The key values and the area of the batch's records, each beside its
    // copies by all its keys (the copies of a record with no null key; a
    // LEFT JOIN reads the batch's rows first, as SQLite keeps its order).
    QStringList colunasChave{QStringLiteral("R.RegistroID"), QStringLiteral("R.Temporario"),
                             QStringLiteral("R.Removido")};
    for (const TCampoMapa *c : chaves)
        colunasChave << QStringLiteral("R.") + c->Nome;
    const TSqlParametros condicaoR = CondicoesPorLoteParametros(lote, QStringLiteral("R.RegistroID")).first();
    QVariantList parametrosChaves;
    const QString juncao = condicaoCopias(0, parametrosChaves);
    parametrosChaves += condicaoR.Parametros;
    consulta.Abrir(QStringLiteral("SELECT ") + colunasChave.join(QStringLiteral(", "))
                       + QStringLiteral(", P.RegistroID AS C FROM ") + tabela + QStringLiteral(" R LEFT JOIN ")
                       + tabela + QStringLiteral(" P ON ") + juncao + QStringLiteral(" WHERE ") + condicaoR.Texto,
                   parametrosChaves);
    const qsizetype posicaoCopia = chaves.size() + 3;
    QList<QPair<double, double>> copiasPorChaves;  // (record, copy by all its keys)
    std::unordered_map<double, std::unique_ptr<TBRegistro>> chavesLidas;
    // The columns every copy already holds as its record does: the keys no
    // record of the batch leaves null, and the area when every record is in
    // the copies' (not temporary, not removed). The UPDATE leaves them, and
    // the indexes that hold only such columns, untouched.
    QSet<QString> iguais;
    for (const TCampoMapa *c : chaves)
        iguais.insert(c->Nome);
    bool areaDasCopias = true;
    for (; !consulta.FimDeDados(); consulta.Proximo()) {
        const double id = consulta.LerFloat(QStringLiteral("RegistroID"));
        if (const QVariant &copia = consulta.ValorNaPosicao(posicaoCopia); !copia.isNull())
            copiasPorChaves << qMakePair(id, copia.toDouble());
        if (chavesLidas.count(id))
            continue;  // another copy of a record already read
        std::unique_ptr<TBRegistro> r = NovoRegistro();
        r->RegistroID = id;
        areaDasCopias = areaDasCopias && consulta.LerInteiro(QStringLiteral("Temporario")) == 0
            && consulta.LerInteiro(QStringLiteral("Removido")) == REMOVIDO_NAO;
        for (qsizetype k = 0; k < chaves.size(); ++k) {
            mapa->LerValor(*chaves.at(k), consulta.ValorNaPosicao(k + 3), *r);
            if (ChaveNula(*chaves.at(k), *r))
                iguais.remove(chaves.at(k)->Nome);
        }
        chavesLidas.emplace(r->RegistroID, std::move(r));
    }
    consulta.Fechar();
    if (areaDasCopias)
        iguais << QStringLiteral("Temporario") << QStringLiteral("Removido");
    if (chavesLidas.size() != size_t(lote.size()))
        return false;
    // Records that could be each other's copies once one of them is written
    // (every pair of the batch: each record looked up once, not per pair).
    std::vector<const TBRegistro *> emOrdem;
    emOrdem.reserve(size_t(lote.size()));
    for (double id : lote)
        emOrdem.push_back(chavesLidas.at(id).get());
    for (size_t i = 0; i < emOrdem.size(); ++i)
        for (size_t j = i + 1; j < emOrdem.size(); ++j) {
            const TBRegistro &a = *emOrdem[i];
            const TBRegistro &b = *emOrdem[j];
            if (std::all_of(chaves.cbegin(), chaves.cend(),
                            [&](const TCampoMapa *c) { return PodemCoincidir(*c, a, b); }))
                return false;
        }

    // The copies, one query per pattern of null keys (so that each is the
    // record's own query and the key index serves it); those of the records
    // with no null key were read with the keys.
    QHash<quint64, TVetorPersistenteID> porPadrao;
    QList<quint64> padroes;
    for (double id : lote) {
        quint64 padrao = 0;
        for (qsizetype k = 0; k < chaves.size(); ++k)
            if (ChaveNula(*chaves.at(k), *chavesLidas.at(id)))
                padrao |= quint64(1) << k;
        if (!porPadrao.contains(padrao))
            padroes << padrao;
        porPadrao[padrao] << id;
    }
    QHash<double, TVetorPersistenteID> copias;
    QSet<double> copiasVistas;
    // A copy shared by two records, or one the batch itself holds: one by
    // one, the later record sees what the earlier wrote.
    const auto anotarCopia = [&](double registro, double copia) {
        if (copiasVistas.contains(copia) || chavesLidas.count(copia))
            return false;
        copiasVistas.insert(copia);
        copias[registro] << copia;
        return true;
    };
    for (const auto &par : copiasPorChaves)
        if (!anotarCopia(par.first, par.second))
            return false;
    for (quint64 padrao : padroes) {
        if (padrao == 0)
            continue;
        const TVetorPersistenteID &ids = porPadrao.value(padrao);
        const TSqlParametros registros = CondicoesPorLoteParametros(ids, QStringLiteral("R.RegistroID")).first();
        // The batch's rows first, by their key, then each one's copies
        // (SQLite keeps the order of a CROSS JOIN; without it, and without
        // statistics, it may read every permanent row once per batch).
        QVariantList parametros = registros.Parametros;
        const QString texto = QStringLiteral("SELECT R.RegistroID AS I, P.RegistroID AS C FROM ") + tabela
            + QStringLiteral(" R CROSS JOIN ") + tabela + QStringLiteral(" P WHERE (") + registros.Texto
            + QStringLiteral(") AND ") + condicaoCopias(padrao, parametros);
        consulta.Abrir(texto, parametros);
        for (; !consulta.FimDeDados(); consulta.Proximo())
            if (!anotarCopia(consulta.LerFloat(QStringLiteral("I")), consulta.LerFloat(QStringLiteral("C"))))
                return false;
        consulta.Fechar();
    }

    // The imported values over each copy's row, and the records without one
    // stored as new permanent records, in the batch's order.
    QList<QPair<double, double>> sobrescritas;  // (copy, record)
    QList<QPair<double, double>> novas;         // (record, new identifier)
    for (double id : lote) {
        const TVetorPersistenteID c = copias.value(id);
        if (c.isEmpty())
            novas << qMakePair(id, novoID());
        for (double p : c)
            sobrescritas << qMakePair(p, id);
    }
    const QVariant responsavel = ObterUsuarioResponsavel();
    const QVariant hoje = ValorParametro(m_banco, TTipoCampo::Data, HojeGravacao());
    const QString lista = copiadas.join(QStringLiteral(", "));
    QStringList diferentes;
    for (const QString &coluna : copiadas)
        if (!iguais.contains(coluna))
            diferentes << coluna;
    const QString listaDiferentes = diferentes.join(QStringLiteral(", "));
    for (qsizetype i = 0; i < sobrescritas.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
        const QList<QPair<double, double>> parte = sobrescritas.mid(i, TAMANHO_LOTE_IDENTIFICADORES);
        TVetorPersistenteID alvos;
        for (const auto &par : parte)
            alvos << par.first;
        const TSqlParametros caso = CasoIdentificadores(tabela + QStringLiteral(".RegistroID"), parte);
        const TSqlParametros onde = CondicoesPorLoteParametros(alvos).first();
        // A copy is permanent already (Importado).
        const int n = consulta.Executar(
            QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET (") + listaDiferentes
                + QStringLiteral(") = (SELECT ") + listaDiferentes + QStringLiteral(" FROM ") + tabela
                + QStringLiteral(" R WHERE R.RegistroID = ") + caso.Texto
                + QStringLiteral("), ImportadoRepetido = ?, RespAlt = ?, DataAlt = ? WHERE ") + onde.Texto,
            caso.Parametros + QVariantList{REPETIDO_NENHUM, responsavel, hoje} + onde.Parametros);
        if (n != parte.size())
            throw EDRegistroNaoEncontrado();
    }
    if (!novas.isEmpty()) {
        TVetorPersistenteID origens;
        for (const auto &par : novas)
            origens << par.first;
        const TSqlParametros caso = CasoIdentificadores(QStringLiteral("RegistroID"), novas);
        const TSqlParametros onde = CondicoesPorLoteParametros(origens).first();
        const int n = consulta.Executar(
            QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (RegistroID, ") + lista
                + QStringLiteral(", Importado, ImportadoRepetido, RespAlt, DataIns) SELECT ") + caso.Texto
                + QStringLiteral(", ") + lista + QStringLiteral(", ?, ?, ?, ? FROM ") + tabela
                + QStringLiteral(" WHERE ") + onde.Texto,
            caso.Parametros + QVariantList{AREA_PERMANENTE, REPETIDO_NENHUM, responsavel, hoje} + onde.Parametros);
        if (n != novas.size())
            throw EDFalhaCriacaoRegistro();
    }
    for (const auto &par : sobrescritas)
        gravados.insert(par.first);
    for (const auto &par : novas)
        gravados.insert(par.second);
    escritos += int(sobrescritas.size() + novas.size());
    return true;
}

void TDRegistro::IncorporarImportados(const TVetorPersistenteID &ids, int modo, bool comparacaoCompleta,
                                      TAcompanhamento *acompanhamento)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    try {
        if (acompanhamento) {
            acompanhamento->DefinirLegenda(QStringLiteral("Atualizando Registros..."));
            acompanhamento->DefinirMaximo(int(ids.size()) - 1);
            acompanhamento->DefinirPosicao(0);
        }
        const THojeGravacao hoje;
        int escritos = 0;
        // The whole command in one transaction: merged all, or (a failure, a
        // stop asked through the feedback object) nothing. Each record in
        // order, so that one merged earlier is found by the later ones as a
        // permanent copy.
        NaTransacaoComEspera(m_banco, [&] {
            escritos = 0;
            TDConsulta consulta(m_banco);
            TDConsulta repetidos(m_banco);
            // The chosen records of a kind with a copy map are read 75 at a
            // time; one this command has written since is read again.
            std::unordered_map<double, std::unique_ptr<TBRegistro>> lidos;
            QSet<double> gravados;
            // The identifiers of the copies made new, drawn 75 at a time.
            double proximoID = 0;
            int reservados = 0;
            const auto novoID = [&] {
                if (reservados == 0) {
                    proximoID = ReservarIdentificadores(consulta, QStringLiteral("RegistroID"),
                                                        TAMANHO_LOTE_IDENTIFICADORES);
                    reservados = TAMANHO_LOTE_IDENTIFICADORES;
                }
                --reservados;
                return proximoID++;
            };
            // A replace by key goes a batch at a time by statements on sets of
            // identifiers where the kind and the batch allow it, leaving what
            // the records one by one leave.
            const bool emConjunto = IncorporarEmConjunto && modo == 2 && !comparacaoCompleta;
            for (qsizetype i = 0; i < ids.size(); ++i) {
                if (acompanhamento)
                    acompanhamento->VerificarParada();
                if (i % TAMANHO_LOTE_IDENTIFICADORES == 0) {
                    const TVetorPersistenteID lote = ids.mid(i, TAMANHO_LOTE_IDENTIFICADORES);
                    if (emConjunto && SubstituirLoteEmConjunto(consulta, lote, novoID, gravados, escritos)) {
                        i += lote.size() - 1;
                        if (acompanhamento)
                            acompanhamento->DefinirPosicao(int(i));
                        continue;
                    }
                    lidos = CarregarParaCopia(lote);
                }
                std::unique_ptr<TBRegistro> importado;
                const auto lido = lidos.find(ids.at(i));
                if (lido != lidos.end() && lido->second && !gravados.contains(ids.at(i))) {
                    importado = std::move(lido->second);
                } else {
                    importado = NovoRegistro();
                    importado->RegistroID = ids.at(i);
                    LerRegistro(consulta, *importado);
                }
                repetidos.Abrir(RepetidosParametros(*importado, comparacaoCompleta));
                TVetorPersistenteID permanentes;
                for (; !repetidos.FimDeDados(); repetidos.Proximo())
                    permanentes << repetidos.LerFloat(QStringLiteral("RegistroID"));
                repetidos.Fechar();
                if (permanentes.isEmpty()) {
                    // Copied into the permanent area as a new record.
                    importado->RegistroID = 0;
                    importado->Importado = AREA_PERMANENTE;
                    importado->ImportadoRepetido = REPETIDO_NENHUM;
                    GravarNaTransacao(consulta, *importado, novoID());
                    gravados.insert(importado->RegistroID);
                    ++escritos;
                }
                for (double p : permanentes) {
                    if (modo == 1) {
                        std::unique_ptr<TBRegistro> permanente = NovoRegistro();
                        permanente->RegistroID = p;
                        LerRegistro(consulta, *permanente);
                        if (permanente->PreencherBrancos(*importado)) {
                            GravarNaTransacao(consulta, *permanente);
                            gravados.insert(p);
                            ++escritos;
                        }
                    } else if (modo == 2) {
                        // The imported values over the permanent copy's row.
                        importado->RegistroID = p;
                        importado->Importado = AREA_PERMANENTE;
                        importado->ImportadoRepetido = REPETIDO_NENHUM;
                        GravarNaTransacao(consulta, *importado);
                        gravados.insert(p);
                        ++escritos;
                    }
                }
                if (acompanhamento)
                    acompanhamento->DefinirPosicao(int(i));
            }
            // A stop asked during the last record still undoes the command.
            if (acompanhamento)
                acompanhamento->VerificarParada();
            // On a file the identifiers not used go back to the counter (its
            // row is this transaction's); a server's are a gap.
            DevolverIdentificadores(m_banco, consulta, QStringLiteral("RegistroID"), reservados);
        });
        AtualizarEstatisticasApos(m_banco, escritos);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

// ---- TDMedicao ----------------------------------------------------------------------------

TListaRegistros TDMedicao::LerPeriodo(const TBSerieInfo &)
{
    NaoSuportado("LerPeriodo");
}

QString TDMedicao::TextoSerie() const
{
    return QStringLiteral("SELECT * FROM ") + VisaoSeries();
}

void TDMedicao::AdicionarColunasMedicao(TDComandoSQL &comando, const TBMedicao &registro) const
{
    comando.AdicionarInteiro(QStringLiteral("EstacaoCodigo"), registro.EstacaoCodigo);
    comando.AdicionarInteiro(QStringLiteral("NivelConsistencia"), registro.NivelConsistencia);
}

void TDMedicao::LerColunasMedicao(TDConsulta &consulta, TBMedicao &registro) const
{
    registro.EstacaoCodigo = consulta.LerInteiro(QStringLiteral("EstacaoCodigo"));
    registro.NivelConsistencia = consulta.LerInteiro(QStringLiteral("NivelConsistencia"));
}

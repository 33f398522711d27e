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
#include "data/LinhasFilhas.h"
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

double Hoje()
{
    return HojeGravacao();
}

} // namespace

namespace {
std::atomic<TVerificadorAcesso> g_verificador{nullptr};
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

void AtualizarEstatisticasAposAcrescimo(TDBanco &banco, qsizetype linhas, const QStringList &tabelas)
{
    if (linhas < LINHAS_ATUALIZAR_ESTATISTICAS || tabelas.isEmpty() || !banco.Driver() || banco.EmTransacao())
        return;
    QStringList vencidas = tabelas;
    try {
        vencidas = banco.Driver()->TalvezVencidas(tabelas);
    } catch (const TExcecao &) {
        // Nothing told: every table is analysed, as after any other command.
    }
    if (!vencidas.isEmpty())
        banco.Driver()->AtualizarEstatisticas(vencidas);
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

} // namespace

void NaoSuportado(const char *operacao)
{
    throw EDFalhaAcesso(QStringLiteral("operação %1 não disponível para este tipo de registro")
                            .arg(QString::fromLatin1(operacao)));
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

TVersoesRegistros TDRegistro::VersoesExigidas(const TVetorPersistenteID &ids, const TVersoesLista &lista)
{
    TVersoesRegistros lidas;
    for (double id : ids) {
        const auto it = lista.Versoes.constFind(id);
        if (it != lista.Versoes.cend() && !it.value().isEmpty())
            lidas.insert(id, it.value());
        else if (lista.Exigidas)
            // Never checked: whatever another user did to it since its row
            // was read would be taken as this user's own.
            throw EDVersaoNaoLida();
    }
    return lidas;
}

void TDRegistro::ConferirVersoes(TDConsulta &consulta, const TVetorPersistenteID &idsComando,
                                 const TVersoesLista &lista)
{
    const TVersoesRegistros lidas = VersoesExigidas(idsComando, lista);
    if (lidas.isEmpty())
        return;
    TVetorPersistenteID ids = lidas.keys();
    std::sort(ids.begin(), ids.end());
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

namespace {

// The new records of a list: at how many places, and how many records
// (a record listed twice is new only the first time, and takes one
// identifier). Their addresses sorted once, in one block no longer than the
// list, rather than a set of them.
struct TNovosDaLista {
    qsizetype Posicoes = 0;
    qsizetype Registros = 0;
};

TNovosDaLista NovosDaLista(const QList<TBRegistro *> &registros)
{
    std::vector<const TBRegistro *> novos;
    novos.reserve(std::size_t(registros.size()));
    for (const TBRegistro *r : registros)
        if (r->RegistroID == 0)
            novos.push_back(r);
    const qsizetype posicoes = qsizetype(novos.size());
    if (posicoes < 2)
        return {posicoes, posicoes};
    std::sort(novos.begin(), novos.end());
    return {posicoes, qsizetype(std::unique(novos.begin(), novos.end()) - novos.begin())};
}

} // namespace

TVetorPersistenteID TDRegistro::SalvarVarios(const QList<TBRegistro *> &registros)
{
    VerificarAcesso(m_banco, NIVEL_USUARIO_TECNICO);
    // Found before the first try: a try that fails gives every record back as it was.
    const TNovosDaLista novos = NovosDaLista(registros);
    const bool soNovos = novos.Posicoes == registros.size();
    TVetorPersistenteID ids;
    ComEsperaBloqueio(m_banco, [&] { ids = SalvarVariosUmaVez(registros, novos.Registros); });
    // Many rows at once change what the planner should choose (one station's
    // series against a whole area's list): of the tables the save wrote, the
    // others' statistics are as they were. A save of new records only added
    // rows: its tables are analysed when they may have outgrown their
    // statistics (always when they had none).
    if (soNovos)
        AtualizarEstatisticasAposAcrescimo(m_banco, registros.size(), TabelasRemocao());
    else
        AtualizarEstatisticasApos(m_banco, registros.size(), TabelasRemocao());
    return ids;
}

namespace {

// What a save of many records gives back when it fails, taken as it goes
// rather than copied from every record up front: a record written as new
// only had an identifier drawn (back to 0); of a record written again, the
// identifier and fingerprint it had before its write.
class TDesfazerGravacoes {
public:
    explicit TDesfazerGravacoes(const QList<TBRegistro *> &registros) : m_registros(registros) {}

    // Before the record at posicao (the next one) is written, or taken into a batch.
    void Antes(qsizetype posicao)
    {
        const TBRegistro *r = m_registros.at(posicao);
        if (r->RegistroID != 0 || std::signbit(r->RegistroID))
            m_regravados.push_back({posicao, r->RegistroID, r->VersaoLida, r->VersaoDe});
        m_tomados = posicao + 1;
    }

    // From the last record taken back to the first: a record listed twice
    // ends with what it had before its first write.
    void Restaurar() const
    {
        std::size_t a = m_regravados.size();
        for (qsizetype i = m_tomados - 1; i >= 0; --i) {
            TBRegistro *r = m_registros.at(i);
            if (a > 0 && m_regravados[a - 1].Posicao == i) {
                const TAnterior &antes = m_regravados[--a];
                r->RegistroID = antes.RegistroID;
                r->VersaoLida = antes.VersaoLida;
                r->VersaoDe = antes.VersaoDe;
            } else {
                r->RegistroID = 0;
            }
        }
    }

private:
    struct TAnterior {
        qsizetype Posicao;
        double RegistroID;
        QByteArray VersaoLida;
        double VersaoDe;
    };
    const QList<TBRegistro *> &m_registros;
    std::vector<TAnterior> m_regravados;
    qsizetype m_tomados = 0;
};

} // namespace

TVetorPersistenteID TDRegistro::SalvarVariosUmaVez(const QList<TBRegistro *> &registros, qsizetype novos)
{
    TDesfazerGravacoes desfazer(registros);
    const THojeGravacao hoje;
    const TLoteGravacao loteGravacao(m_banco);
    // New records of a kind written with one statement go to a server many
    // at a time (one INSERT per batch); the others, and a record written
    // again, in their turn after the batch before them.
    const int porLote = NovosPorLote();
    const bool juntos = porLote > 1 && !RecusarRepetidoNovo && GravacaoEmUmComando();
    QList<TBRegistro *> lote;
    qsizetype inicioLote = 0;  // position in registros of the batch's first record
    qsizetype atual = -1;      // position of the record written alone now
    try {
        // The new records' identifiers in one step, in the order of the list
        // (a record listed twice is new only the first time); on a server
        // before the long transaction begins.
        TVetorPersistenteID ids;
        ids.reserve(registros.size());
        TDConsulta consulta(m_banco);
        const bool antes = m_banco.ReservaForaDaTransacao() && novos > 0;
        double proximo = antes ? ReservarIdentificadores(consulta, QStringLiteral("RegistroID"), int(novos)) : 0;
        const auto enviar = [&] {
            if (lote.isEmpty())
                return;
            if (!GravarNovosJuntos(QList<const TBRegistro *>(lote.cbegin(), lote.cend())))
                for (TBRegistro *r : lote)
                    GravarRegistro(consulta, *r, true);
            lote.clear();
        };
        NaTransacao(m_banco, [&] {
            if (juntos && m_banco.Driver())
                m_banco.Driver()->UmPlanoPorComandoNaTransacao();
            if (!antes && novos > 0)
                proximo = ReservarIdentificadores(consulta, QStringLiteral("RegistroID"), int(novos));
            for (qsizetype i = 0; i < registros.size(); ++i) {
                TBRegistro *r = registros.at(i);
                const bool novo = r->RegistroID == 0;
                if (novo && juntos) {
                    desfazer.Antes(i);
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
                desfazer.Antes(i);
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
        desfazer.Restaurar();
        if (posicao > 0)
            throw EDFalhaAcesso(
                QStringLiteral("registro %1 de %2: %3").arg(posicao).arg(registros.size()).arg(e.Mensagem()));
        RelancarComoFalhaAcesso();
    } catch (...) {
        desfazer.Restaurar();
        RelancarComoFalhaAcesso();
    }
}

int TDRegistro::NovosPorLote() const
{
    return m_banco.Driver() ? m_banco.Driver()->LinhasPorInsercao() : 1;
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

void TDRegistro::AdicionarLinhaFilha(TDConsulta &consulta, const QString &tabela, const TBRegistro &registro, int i)
{
    for (const TTabelaMapeada &t : TabelasMapeadas())
        if (t.Filhos && t.Tabela.compare(tabela, Qt::CaseInsensitive) == 0) {
            InserirFilho(m_banco, consulta, InsercaoFilhoGuardada(t.Tabela, *t.Filhos), t.Tabela, registro, i,
                         *t.Filhos);
            return;
        }
    throw EDExcecao(QStringLiteral("%1 não é tabela de linhas filhas de %2").arg(tabela, TabelaPrincipal()));
}

#include "data/DArmazenador.h"

#include "core/Acompanhamento.h"
#include "core/Datas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <QDate>

#include <atomic>

namespace {

[[noreturn]] void NaoSuportado(const char *operacao)
{
    throw EDFalhaAcesso(QStringLiteral("operação %1 não disponível para este tipo de registro")
                            .arg(QString::fromLatin1(operacao)));
}

double Hoje()
{
    return QDateParaData(QDate::currentDate());
}

// Runs ler on a query through the application-wide connection; any failure
// becomes an access failure.
void PeloBancoGlobal(const std::function<void(TDConsulta &)> &ler)
{
    try {
        TDConsulta consulta(*::Banco());
        ler(consulta);
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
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

void DefinirVerificadorAcesso(TVerificadorAcesso verificador)
{
    g_verificador.store(verificador);
}

void VerificarAcesso(int nivelExigido)
{
    if (TVerificadorAcesso v = g_verificador.load())
        v(nivelExigido);
}

void RelancarComoFalhaAcesso()
{
    try {
        throw;
    } catch (const EDExcecao &) {
        throw;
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

// ---- TDArmazenador --------------------------------------------------------------

double TDArmazenador::CriarIdentificador(TDConsulta &consulta, const QString &coluna)
{
    TDAtualizacaoSQL atualizacao(m_banco);
    atualizacao.DefinirTabela(QStringLiteral("Identificadores"));
    atualizacao.AdicionarCampo(coluna, coluna + QStringLiteral(" + 1"));
    if (consulta.Executar(atualizacao.Texto()) == 0)
        throw EDFalhaCriacaoIdentificador();
    consulta.Abrir(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM Identificadores"));
    if (consulta.FimDeDados())
        throw EDFalhaCriacaoIdentificador();
    const double id = consulta.LerFloat(coluna);
    if (EhNulo(id))
        throw EDFalhaCriacaoIdentificador();
    return id;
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
    const QString condicao = QStringLiteral(" WHERE (RegistroID = ") + FormatarFloatSQL(registro.RegistroID)
        + QLatin1Char(')');
    const QString principal = TabelaPrincipal();
    consulta.Abrir(QStringLiteral("SELECT * FROM ") + principal + condicao);
    if (consulta.FimDeDados())
        throw EDRegistroNaoEncontrado();
    LerLinha(principal, consulta, registro);
    for (const QString &t : TabelasFilhas()) {
        consulta.Abrir(QStringLiteral("SELECT * FROM ") + t + condicao);
        LerLinha(t, consulta, registro);
    }
}

void TDRegistro::LerRegistroPorChave(TDConsulta &, TBRegistro &)
{
    NaoSuportado("LerRegistroPorChave");
}

void TDRegistro::LerExCota(TDConsulta &, const TBRegistro &, ExCota &) { NaoSuportado("LerExCota"); }
void TDRegistro::LerResumo(TDConsulta &, const TBRegistro &, ExResumo &) { NaoSuportado("LerResumo"); }
std::unique_ptr<TBRegistro> TDRegistro::RegistroDeExCota(const ExCota &) { NaoSuportado("RegistroDeExCota"); }
std::unique_ptr<TBRegistro> TDRegistro::RegistroDeExQualAgua(const ExQualAgua &) { NaoSuportado("RegistroDeExQualAgua"); }
std::unique_ptr<TBRegistro> TDRegistro::RegistroDeResumo(const ExResumo &) { NaoSuportado("RegistroDeResumo"); }
std::unique_ptr<TBRegistro> TDRegistro::RegistroDeExCotaLeitura(const ExCota &) { NaoSuportado("RegistroDeExCotaLeitura"); }
void TDRegistro::LerExCotaHoraria(TDConsulta &, const TBRegistro &, ExCotaHoraria &) { NaoSuportado("LerExCotaHoraria"); }
std::unique_ptr<TBRegistro> TDRegistro::RegistroDeExCotaHoraria(const ExCotaHoraria &) { NaoSuportado("RegistroDeExCotaHoraria"); }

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
        if (consulta.Executar(comando.MontarInsercao()) == 0)
            throw EDFalhaCriacaoRegistro();
    } else {
        comando.AdicionarData(QStringLiteral("DataAlt"), Hoje());
        if (consulta.Executar(comando.MontarAtualizacao()) == 0)
            throw EDRegistroNaoEncontrado();
    }
}

void TDRegistro::RemoverFilhos(TDConsulta &consulta, const QString &tabela, double registroID) const
{
    consulta.Executar(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE RegistroID = ")
                      + FormatarFloatSQL(registroID));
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
        return registro;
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

void TDRegistro::LerExCota(const TBRegistro &registro, ExCota &ex)
{
    PeloBancoGlobal([&](TDConsulta &consulta) { LerExCota(consulta, registro, ex); });
}

void TDRegistro::LerResumo(const TBRegistro &registro, ExResumo &ex)
{
    PeloBancoGlobal([&](TDConsulta &consulta) { LerResumo(consulta, registro, ex); });
}

void TDRegistro::LerExCotaHoraria(const TBRegistro &registro, ExCotaHoraria &ex)
{
    PeloBancoGlobal([&](TDConsulta &consulta) { LerExCotaHoraria(consulta, registro, ex); });
}

void TDRegistro::GravarNaTransacao(TDConsulta &consulta, TBRegistro &registro)
{
    const bool novo = registro.RegistroID == 0;
    if (novo)
        registro.RegistroID = CriarIdentificador(consulta, QStringLiteral("RegistroID"));
    GravarRegistro(consulta, registro, novo);
}

double TDRegistro::Salvar(TBRegistro &registro)
{
    VerificarAcesso(NIVEL_USUARIO_TECNICO);
    const double anterior = registro.RegistroID;
    try {
        TDConsulta consulta(m_banco);
        NaTransacao(m_banco, [&] {
            GravarNaTransacao(consulta, registro);
        });
        return registro.RegistroID;
    } catch (...) {
        // The database no longer holds an identifier drawn here.
        registro.RegistroID = anterior;
        RelancarComoFalhaAcesso();
    }
}

TVetorPersistenteID TDRegistro::SalvarVarios(const QList<TBRegistro *> &registros)
{
    VerificarAcesso(NIVEL_USUARIO_TECNICO);
    TVetorPersistenteID anteriores;
    anteriores.reserve(registros.size());
    for (const TBRegistro *r : registros)
        anteriores << r->RegistroID;
    try {
        TVetorPersistenteID ids;
        ids.reserve(registros.size());
        TDConsulta consulta(m_banco);
        NaTransacao(m_banco, [&] {
            for (TBRegistro *r : registros) {
                GravarNaTransacao(consulta, *r);
                ids << r->RegistroID;
            }
        });
        return ids;
    } catch (...) {
        for (qsizetype i = 0; i < registros.size(); ++i)
            registros.at(i)->RegistroID = anteriores.at(i);
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::Eliminar(const TVetorPersistenteID &ids)
{
    VerificarAcesso(NIVEL_USUARIO_TECNICO);
    try {
        const QStringList tabelas = TabelasRemocao();
        const bool ficha = !tabelas.isEmpty()
            && tabelas.first().trimmed().compare(QLatin1String("fichadescritiva"), Qt::CaseInsensitive) == 0;
        const QStringList lotes = CondicoesPorLote(ids);
        const QStringList lotesFicha = ficha ? CondicoesPorLote(ids, QStringLiteral("fichadescritivacodigo"))
                                             : QStringList();
        TDConsulta consulta(m_banco);
        for (qsizetype l = 0; l < lotes.size(); ++l) {
            NaTransacao(m_banco, [&] {
                int total = 0;
                for (qsizetype t = 0; t < tabelas.size(); ++t) {
                    const QString &condicao = (ficha && t > 0) ? lotesFicha.at(l) : lotes.at(l);
                    total += consulta.Executar(QStringLiteral("DELETE FROM ") + tabelas.at(t).trimmed()
                                               + QStringLiteral(" WHERE ") + condicao);
                }
                if (total == 0)
                    throw EDRegistroNaoEncontrado();
            });
        }
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::MarcarRemovido(const TVetorPersistenteID &ids, int modo)
{
    VerificarAcesso(NIVEL_USUARIO_TECNICO);
    try {
        static const QStringList tabelasFicha{QStringLiteral("fichamonitoramento"), QStringLiteral("fichaequipamento"),
                                              QStringLiteral("fichareferencianivel"), QStringLiteral("fichasecaomedicao"),
                                              QStringLiteral("fichaimagem")};
        const QStringList tabelas = TabelasRemocao();
        const QStringList lotes = CondicoesPorLote(ids);
        const QStringList lotesFicha = CondicoesPorLote(ids, QStringLiteral("fichadescritivacodigo"));
        const QString atribuicao = modo == 1 ? QStringLiteral("Removido = 1") : QStringLiteral("Removido = 0");
        TDConsulta consulta(m_banco);
        for (qsizetype l = 0; l < lotes.size(); ++l) {
            NaTransacao(m_banco, [&] {
                int total = 0;
                for (qsizetype i = 0; i < tabelas.size(); ++i) {
                    const QString t = tabelas.at(i).trimmed();
                    // The sheet's sub-tables are reached by their link to the sheet; a
                    // sub-row's own storage (its table first) marks the row itself.
                    const bool pelaFicha = i > 0 && tabelasFicha.contains(t, Qt::CaseInsensitive);
                    const QString &condicao = pelaFicha ? lotesFicha.at(l) : lotes.at(l);
                    total += consulta.Executar(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + atribuicao
                                               + QStringLiteral(" WHERE ") + condicao);
                }
                if (total == 0)
                    throw EDRegistroNaoEncontrado();
            });
        }
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::TornarPermanente(const TVetorPersistenteID &ids)
{
    VerificarAcesso(NIVEL_USUARIO_TECNICO);
    try {
        const QString principal = TabelaPrincipal();
        TDConsulta consulta(m_banco);
        for (const QString &condicao : CondicoesPorLote(ids)) {
            NaTransacao(m_banco, [&] {
                const int n = consulta.Executar(
                    QStringLiteral("UPDATE ") + principal
                    + QStringLiteral(" SET Importado = 0, Temporario = 0, Removido = 0, ImportadoRepetido = 0 WHERE ")
                    + condicao);
                if (n == 0)
                    throw EDRegistroNaoEncontrado();
            });
        }
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDRegistro::EsvaziarLixeira()
{
    VerificarAcesso(NIVEL_USUARIO_TECNICO);
    // One transaction: a table that fails leaves the others' rows in the bin.
    // The failure goes on unchanged.
    TDConsulta consulta(m_banco);
    NaTransacao(m_banco, [&] {
        for (const QString &tabela : TabelasRemocao())
            consulta.Executar(QStringLiteral("DELETE FROM ") + tabela.trimmed() + QStringLiteral(" WHERE (Removido = 1)"));
    });
}

QString TDRegistro::MontarPesquisa(const TCriterios &criterios)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(FontePesquisa());
    for (const TBItemConsulta &item : criterios)
        comando.AdicionarCriterio(item);
    return comando.Texto();
}

QString TDRegistro::MontarPesquisaIdentificadores(const TCriterios &criterios)
{
    const QString texto = MontarPesquisa(criterios);
    if (texto.isEmpty())
        return QString();
    // The columns end where " FROM " first appears (column names never hold it).
    const qsizetype de = texto.indexOf(QLatin1String(" FROM "));
    return QStringLiteral("SELECT RegistroID") + texto.mid(de);
}

TListaRegistros TDRegistro::Pesquisar(const TCriterios &criterios)
{
    try {
        TListaRegistros resultado;
        const QString texto = MontarPesquisa(criterios);
        if (texto.isEmpty())
            return resultado;
        TDConsulta consulta(m_banco);
        consulta.Abrir(texto);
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
        const QString texto = MontarPesquisaIdentificadores(criterios);
        if (texto.isEmpty())
            return ids;
        TDConsulta consulta(m_banco);
        consulta.Abrir(texto);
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
        consulta.Abrir(TextoRepetidos(registro, true));
        if (!consulta.FimDeDados())
            return REPETIDO_IDENTICO;
        consulta.Abrir(TextoRepetidos(registro, false));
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

void TDRegistro::IncorporarImportados(const TVetorPersistenteID &ids, int modo, bool comparacaoCompleta,
                                      TAcompanhamento *acompanhamento)
{
    VerificarAcesso(NIVEL_USUARIO_TECNICO);
    try {
        if (acompanhamento) {
            acompanhamento->DefinirLegenda(QStringLiteral("Atualizando Registros..."));
            acompanhamento->DefinirMaximo(int(ids.size()) - 1);
            acompanhamento->DefinirPosicao(0);
        }
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // Each record is stored on its own: a stop comes between two.
            if (acompanhamento && acompanhamento->PararPedido())
                break;
            std::unique_ptr<TBRegistro> importado = Carregar(ids.at(i));
            TDConsulta consulta(m_banco);
            consulta.Abrir(TextoRepetidos(*importado, comparacaoCompleta));
            if (consulta.FimDeDados()) {
                importado->RegistroID = 0;
                importado->Importado = AREA_PERMANENTE;
                importado->ImportadoRepetido = REPETIDO_NENHUM;
                Salvar(*importado);
            } else {
                TListaRegistros permanentes;
                for (; !consulta.FimDeDados(); consulta.Proximo())
                    permanentes.push_back(Carregar(consulta.LerFloat(QStringLiteral("RegistroID"))));
                for (auto &p : permanentes) {
                    if (modo == 1) {
                        if (p->PreencherBrancos(*importado))
                            Salvar(*p);
                    } else if (modo == 2) {
                        importado->RegistroID = p->RegistroID;
                        importado->Importado = AREA_PERMANENTE;
                        importado->ImportadoRepetido = REPETIDO_NENHUM;
                        Salvar(*importado);
                    }
                }
            }
            if (acompanhamento)
                acompanhamento->DefinirPosicao(int(i));
        }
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

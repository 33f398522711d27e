#include "data/DUsuario.h"

#include "data/Recurso.h"

#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DDialeto.h"
#include "data/DDriver.h"
#include "data/ExcecoesDados.h"
#include "data/PapeisServidor.h"
#include "core/Senhas.h"

namespace {

// SELECT UsuarioID of the accounts named conta (other than usuarioID when it
// is not null), the name bound.
TSqlParametros SelecaoConta(TDBanco &banco, const QString &conta, double usuarioID = NULO_REAL)
{
    TDConsultaSQL c(banco);
    c.DefinirTabela(QStringLiteral("Usuario"));
    c.AdicionarCampo(QStringLiteral("UsuarioID"), QString(), QString(), true, 0);
    // Account names ignore letter case, accented letters too, on every kind.
    c.AdicionarTexto(QStringLiteral("Conta"), QStringLiteral("="), false, 0, conta,
                     banco.Dialeto().CriterioSemCaixa());
    if (!EhNulo(usuarioID))
        c.AdicionarFloat(QStringLiteral("UsuarioID"), QStringLiteral("<>"), false, 0, usuarioID);
    return c.Parametros();
}

// On a server that enforces each user's rights, a reader or a technician
// reads the accounts' names and levels, and the company, telephone and
// e-mail of its own account only: those come from the view of the own row
// (UsuarioProprio, made by the server's preparation), empty for any other.
bool LeContaPropriaSomente(const TDBanco &banco)
{
    return PapelPorUsuario(banco) && banco.Driver()->NivelDoPapel() < NIVEL_USUARIO_ADMINISTRADOR;
}

const bool registro_armazenador_usuario =
    TDBanco::RegistrarArmazenadorUsuario([](TDBanco &b) { return std::make_unique<TDUsuario>(b); });

} // namespace

void TDUsuario::AbrirConta(TDConsulta &consulta, double usuarioID)
{
    if (LeContaPropriaSomente(m_banco) && !m_banco.EmTransacao()) {
        try {
            consulta.Abrir(QStringLiteral("SELECT U.UsuarioID, U.TipoUsuario, U.Nome, P.Empresa, U.Departamento, "
                                          "P.Telefone, P.Email, U.Conta, P.Senha FROM Usuario U LEFT JOIN "
                                          "UsuarioProprio P ON P.UsuarioID = U.UsuarioID WHERE (U.UsuarioID = ?)"),
                           {usuarioID});
            return;
        } catch (const EDConexaoPerdida &) {
            throw;
        } catch (const TExcecao &) {
            // A database prepared before the view: its readers read the whole row.
        }
    }
    consulta.Abrir(QStringLiteral("SELECT * FROM Usuario WHERE (UsuarioID = ?)"), {usuarioID});
}

std::unique_ptr<TBUsuario> TDUsuario::Autenticar(const QString &conta, const QString &senha)
{
    try {
        if (conta.trimmed().isEmpty())
            return nullptr;
        TDConsulta consulta(m_banco);
        consulta.Abrir(SelecaoConta(m_banco, conta));
        if (consulta.FimDeDados())
            return nullptr;
        std::unique_ptr<TBUsuario> usuario = Carregar(consulta.LerFloat(QStringLiteral("UsuarioID")));
        if (!ConferirSenha(senha, usuario->Senha))
            return nullptr;
        DefinirUsuarioResponsavel(int(usuario->UsuarioID), usuario->Conta);
        return usuario;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

std::unique_ptr<TBUsuario> TDUsuario::Carregar(double usuarioID)
{
    try {
        TDConsulta consulta(m_banco);
        AbrirConta(consulta, usuarioID);
        if (consulta.FimDeDados())
            throw EDUsuarioNaoEncontrado();
        auto usuario = std::make_unique<TBUsuario>();
        usuario->UsuarioID = usuarioID;
        usuario->TipoUsuario = consulta.LerInteiro(QStringLiteral("TipoUsuario"));
        usuario->Nome = consulta.LerTexto(QStringLiteral("Nome"));
        usuario->Empresa = consulta.LerTexto(QStringLiteral("Empresa"));
        usuario->Departamento = consulta.LerTexto(QStringLiteral("Departamento"));
        usuario->Telefone = consulta.LerTexto(QStringLiteral("Telefone"));
        usuario->Email = consulta.LerTexto(QStringLiteral("Email"));
        usuario->Conta = consulta.LerTexto(QStringLiteral("Conta"));
        usuario->Senha = consulta.LerTexto(QStringLiteral("Senha"));
        usuario->VersaoLida = ResumoLinhaConsulta(consulta);
        return usuario;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

bool TDUsuario::ExisteAdministrador()
{
    try {
        TDConsulta consulta(m_banco);
        consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Usuario WHERE (TipoUsuario = ?)"),
                       {NIVEL_USUARIO_ADMINISTRADOR});
        return consulta.LerInteiro(QStringLiteral("N")) > 0;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

std::unique_ptr<TBUsuario> TDUsuario::CriarPrimeiroAdministrador(const QString &conta, const QString &senha)
{
    ConferirContaAdministrador(conta, senha);
    auto usuario = std::make_unique<TBUsuario>();
    usuario->TipoUsuario = NIVEL_USUARIO_ADMINISTRADOR;
    usuario->Conta = conta.trimmed();
    usuario->Nome = usuario->Conta;
    Gravar(*usuario, senha, true);
    return usuario;
}

std::unique_ptr<TBUsuario> TDUsuario::EntrarPeloPapel(const QString &conta)
{
    try {
        const int nivel = m_banco.Driver() ? m_banco.Driver()->NivelDoPapel() : NIVEL_USUARIO_NENHUM;
        if (nivel == NIVEL_USUARIO_NENHUM || conta.trimmed().isEmpty())
            return nullptr;
        std::unique_ptr<TBUsuario> usuario;
        {
            TDConsulta consulta(m_banco);
            consulta.Abrir(SelecaoConta(m_banco, conta));
            if (!consulta.FimDeDados())
                usuario = Carregar(consulta.LerFloat(QStringLiteral("UsuarioID")));
        }
        if (!usuario) {
            // The first administrator of a database prepared by the script:
            // its role logs in before it has an account.
            if (nivel != NIVEL_USUARIO_ADMINISTRADOR || ExisteAdministrador())
                return nullptr;
            usuario = std::make_unique<TBUsuario>();
            usuario->TipoUsuario = NIVEL_USUARIO_ADMINISTRADOR;
            usuario->Conta = conta.trimmed();
            usuario->Nome = usuario->Conta;
            Gravar(*usuario, QString(), true);
        }
        // The level the server enforces.
        usuario->TipoUsuario = nivel;
        DefinirUsuarioResponsavel(int(usuario->UsuarioID), usuario->Conta);
        return usuario;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

double TDUsuario::Salvar(TBUsuario &usuario, const QString &novaSenha)
{
    VerificarAcesso(NIVEL_USUARIO_ADMINISTRADOR);
    return Gravar(usuario, novaSenha, false);
}

double TDUsuario::Gravar(TBUsuario &usuario, const QString &novaSenha, bool primeiro)
{
    const double idAnterior = usuario.UsuarioID;
    const QString senhaAnterior = usuario.Senha;
    const QByteArray versaoAnterior = usuario.VersaoLida;
    // On a database whose users are server roles the password is the role's
    // (the server checks it): the row keeps none.
    const bool porPapel = PapelPorUsuario(m_banco);
    try {
        if (porPapel) {
            ConferirContaServidor(usuario.Conta);
            if (usuario.UsuarioID == 0 && novaSenha.isEmpty() && !primeiro)
                throw EDContaServidor(QStringLiteral("A senha do novo usuário é obrigatória."));
        }
        // A new account whose name is a login of another database of the
        // server joins that login when the password given is its own: the
        // password stays as it is.
        const bool juntaLogin = porPapel && usuario.UsuarioID == 0 && !primeiro
                                && ConferirLoginDeOutroBanco(m_banco, usuario.Conta, novaSenha);
        // Hashing is slow on purpose: done before the transaction starts.
        const QString senhaGravada = porPapel            ? QString()
                                     : novaSenha.isEmpty() ? usuario.Senha
                                                           : GerarHashSenha(novaSenha);
        TDConsulta consulta(m_banco);
        NaTransacaoComEspera(m_banco, [&] {
            // Run again after waiting for another user's lock: as it came.
            usuario.UsuarioID = idAnterior;
            usuario.Senha = senhaAnterior;
            usuario.VersaoLida = versaoAnterior;
            const bool novo = usuario.UsuarioID == 0;
            // The account as stored now: another administrator's change since
            // it was loaded refuses this save (nothing of it is undone), and
            // the account name its role has.
            QString contaGravada;
            if (!novo)
                contaGravada = ConferirVersaoConta(consulta, usuario);
            if (primeiro) {
                consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Usuario WHERE (TipoUsuario = ?)"),
                               {NIVEL_USUARIO_ADMINISTRADOR});
                if (consulta.LerInteiro(QStringLiteral("N")) > 0)
                    throw EDAdministradorExistente();
            }
            consulta.Abrir(SelecaoConta(m_banco, usuario.Conta, novo ? NULO_REAL : usuario.UsuarioID));
            if (!consulta.FimDeDados())
                throw EDContaUsuarioDuplicada();
            if (!novo)
                ConferirRebaixamento(consulta, usuario);
            if (novo)
                usuario.UsuarioID = CriarIdentificador(consulta, QStringLiteral("UsuarioID"));
            usuario.Senha = senhaGravada;

            TDComandoSQL comando(m_banco);
            comando.DefinirTabela(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"), usuario.UsuarioID);
            comando.AdicionarFloat(QStringLiteral("UsuarioID"), usuario.UsuarioID);
            comando.AdicionarInteiro(QStringLiteral("TipoUsuario"), usuario.TipoUsuario);
            comando.AdicionarTexto(QStringLiteral("Nome"), usuario.Nome);
            comando.AdicionarTexto(QStringLiteral("Empresa"), usuario.Empresa);
            comando.AdicionarTexto(QStringLiteral("Departamento"), usuario.Departamento);
            comando.AdicionarTexto(QStringLiteral("Telefone"), usuario.Telefone);
            comando.AdicionarTexto(QStringLiteral("Email"), usuario.Email);
            comando.AdicionarTexto(QStringLiteral("Conta"), usuario.Conta);
            // An unchanged password is not written: the hash loaded never
            // goes back over a newer one.
            if (novo || !novaSenha.isEmpty() || porPapel)
                comando.AdicionarTexto(QStringLiteral("Senha"), usuario.Senha);
            if (novo) {
                if (consulta.Executar(comando.MontarInsercaoParametros()) == 0)
                    throw EDFalhaCriacaoUsuario();
            } else if (consulta.Executar(comando.MontarAtualizacaoParametros()) == 0) {
                throw EDUsuarioNaoEncontrado();
            }
            // The role in the same transaction: the account and its role go
            // together or not at all.
            if (porPapel)
                GravarPapel(consulta, contaGravada, usuario.Conta, novaSenha, usuario.TipoUsuario, juntaLogin);
            usuario.VersaoLida = VersaoConta(consulta, usuario.UsuarioID);
        });
        return usuario.UsuarioID;
    } catch (...) {
        usuario.UsuarioID = idAnterior;
        usuario.Senha = senhaAnterior;
        usuario.VersaoLida = versaoAnterior;
        RelancarComoFalhaAcesso();
    }
}

QByteArray TDUsuario::VersaoConta(TDConsulta &consulta, double usuarioID)
{
    consulta.Abrir(QStringLiteral("SELECT * FROM Usuario WHERE (UsuarioID = ?)"), {usuarioID});
    return consulta.FimDeDados() ? QByteArray() : ResumoLinhaConsulta(consulta);
}

QString TDUsuario::ConferirVersaoConta(TDConsulta &consulta, const TBUsuario &usuario)
{
    if (m_banco.ReservaForaDaTransacao()) {
        // The row's lock first, so that another administrator's save of it
        // waits for this one and then sees its change (an SQLite file is
        // locked by the transaction already).
        consulta.Executar(QStringLiteral("UPDATE Usuario SET UsuarioID = UsuarioID WHERE (UsuarioID = ?)"),
                          {usuario.UsuarioID});
    }
    consulta.Abrir(QStringLiteral("SELECT * FROM Usuario WHERE (UsuarioID = ?)"), {usuario.UsuarioID});
    if (consulta.FimDeDados())
        throw EDUsuarioNaoEncontrado();
    if (!usuario.VersaoLida.isEmpty() && ResumoLinhaConsulta(consulta) != usuario.VersaoLida)
        throw EDRegistroAlterado();
    return consulta.LerTexto(QStringLiteral("Conta"));
}

void TDUsuario::Eliminar(const TVetorPersistenteID &ids)
{
    VerificarAcesso(NIVEL_USUARIO_ADMINISTRADOR);
    try {
        const bool porPapel = PapelPorUsuario(m_banco);
        TDConsulta consulta(m_banco);
        NaTransacaoComEspera(m_banco, [&] {
            ConferirExclusao(consulta, ids);
            for (const TSqlParametros &condicao : CondicoesPorLoteParametros(ids, QStringLiteral("UsuarioID"))) {
                // The accounts' roles go with them, in the same transaction.
                QStringList contas;
                if (porPapel) {
                    consulta.Abrir(QStringLiteral("SELECT Conta FROM Usuario WHERE ") + condicao.Texto,
                                   condicao.Parametros);
                    for (; !consulta.FimDeDados(); consulta.Proximo())
                        contas << consulta.LerTexto(QStringLiteral("Conta"));
                }
                if (consulta.Executar(QStringLiteral("DELETE FROM Usuario WHERE ") + condicao.Texto, condicao.Parametros) == 0)
                    throw EDUsuarioNaoEncontrado();
                for (const QString &conta : contas)
                    RemoverPapel(consulta, conta);
            }
        });
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

void TDUsuario::ConferirRebaixamento(TDConsulta &consulta, const TBUsuario &usuario)
{
    if (usuario.TipoUsuario == NIVEL_USUARIO_ADMINISTRADOR)
        return;
    consulta.Abrir(QStringLiteral("SELECT TipoUsuario FROM Usuario WHERE (UsuarioID = ?)"), {usuario.UsuarioID});
    if (consulta.FimDeDados() || consulta.LerInteiro(QStringLiteral("TipoUsuario")) != NIVEL_USUARIO_ADMINISTRADOR)
        return;
    consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Usuario WHERE (TipoUsuario = ?) AND (UsuarioID <> ?)"),
                   {NIVEL_USUARIO_ADMINISTRADOR, usuario.UsuarioID});
    if (consulta.LerInteiro(QStringLiteral("N")) == 0)
        throw EDUltimoAdministrador(false);
}

void TDUsuario::ConferirExclusao(TDConsulta &consulta, const TVetorPersistenteID &ids)
{
    if (ids.isEmpty())
        return;
    const TBUsuario &conectado = Usuario();
    if (conectado.TipoUsuario != NIVEL_USUARIO_NENHUM && conectado.UsuarioID != 0 && ids.contains(conectado.UsuarioID))
        throw EDExclusaoPropriaConta();
    const QList<TSqlParametros> lotes = CondicoesPorLoteParametros(ids, QStringLiteral("UsuarioID"));
    // Administrators outside the ids: none left while some are among them refuses.
    TSqlParametros fora{QStringLiteral("SELECT COUNT(*) AS N FROM Usuario WHERE (TipoUsuario = ?)"),
                        {NIVEL_USUARIO_ADMINISTRADOR}};
    for (const TSqlParametros &lote : lotes) {
        fora.Texto += QStringLiteral(" AND NOT (") + lote.Texto + QLatin1Char(')');
        fora.Parametros += lote.Parametros;
    }
    consulta.Abrir(fora);
    if (consulta.LerInteiro(QStringLiteral("N")) > 0)
        return;
    TSqlParametros dentro{QStringLiteral("SELECT COUNT(*) AS N FROM Usuario WHERE (TipoUsuario = ?) AND ("),
                          {NIVEL_USUARIO_ADMINISTRADOR}};
    for (int i = 0; i < lotes.size(); ++i) {
        dentro.Texto += (i ? QStringLiteral(" OR ") : QString()) + lotes[i].Texto;
        dentro.Parametros += lotes[i].Parametros;
    }
    dentro.Texto += QLatin1Char(')');
    consulta.Abrir(dentro);
    if (consulta.LerInteiro(QStringLiteral("N")) > 0)
        throw EDUltimoAdministrador(true);
}

QString TDUsuario::MontarPesquisa(const TCriterios &criterios)
{
    return ComandoPesquisa(criterios).Texto();
}

TSqlParametros TDUsuario::MontarPesquisaParametros(const TCriterios &criterios)
{
    return ComandoPesquisa(criterios).Parametros();
}

TDConsultaSQL TDUsuario::ComandoPesquisa(const TCriterios &criterios)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(QStringLiteral("Usuario"));
    for (const TBItemConsulta &item : criterios)
        comando.AdicionarCriterio(item);
    return comando;
}

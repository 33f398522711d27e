#include "data/DUsuario.h"

#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "core/Senhas.h"

namespace {

QString CondicaoConta(TDBanco &banco, const QString &conta)
{
    TDComandoSQL c(banco);
    return QStringLiteral("Conta = ") + c.LiteralTexto(conta);
}

} // namespace

std::unique_ptr<TBUsuario> TDUsuario::Autenticar(const QString &conta, const QString &senha)
{
    try {
        if (conta.trimmed().isEmpty())
            return nullptr;
        TDConsulta consulta(m_banco);
        consulta.Abrir(QStringLiteral("SELECT UsuarioID FROM Usuario WHERE (") + CondicaoConta(m_banco, conta)
                       + QLatin1Char(')'));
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
        consulta.Abrir(QStringLiteral("SELECT * FROM Usuario WHERE (UsuarioID = ") + FormatarFloatSQL(usuarioID)
                       + QLatin1Char(')'));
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
        return usuario;
    } catch (...) {
        RelancarComoFalhaAcesso();
    }
}

double TDUsuario::Salvar(TBUsuario &usuario, const QString &novaSenha)
{
    VerificarAcesso(NIVEL_USUARIO_ADMINISTRADOR);
    const double idAnterior = usuario.UsuarioID;
    const QString senhaAnterior = usuario.Senha;
    try {
        // Hashing is slow on purpose: done before the transaction starts.
        const QString senhaGravada = novaSenha.isEmpty() ? usuario.Senha : GerarHashSenha(novaSenha);
        TDConsulta consulta(m_banco);
        NaTransacao(m_banco, [&] {
            const bool novo = usuario.UsuarioID == 0;
            QString duplicada = QStringLiteral("SELECT UsuarioID FROM Usuario WHERE (") + CondicaoConta(m_banco, usuario.Conta)
                + QLatin1Char(')');
            if (!novo)
                duplicada += QStringLiteral(" AND (UsuarioID <> ") + FormatarFloatSQL(usuario.UsuarioID) + QLatin1Char(')');
            consulta.Abrir(duplicada);
            if (!consulta.FimDeDados())
                throw EDContaUsuarioDuplicada();
            if (!novo)
                ConferirRebaixamento(consulta, usuario);
            if (novo)
                usuario.UsuarioID = CriarIdentificador(consulta, QStringLiteral("UsuarioID"));
            usuario.Senha = senhaGravada;

            TDComandoSQL comando(m_banco);
            comando.DefinirTabela(QStringLiteral("Usuario"),
                                  QStringLiteral("UsuarioID = ") + FormatarFloatSQL(usuario.UsuarioID));
            comando.AdicionarFloat(QStringLiteral("UsuarioID"), usuario.UsuarioID);
            comando.AdicionarInteiro(QStringLiteral("TipoUsuario"), usuario.TipoUsuario);
            comando.AdicionarTexto(QStringLiteral("Nome"), usuario.Nome);
            comando.AdicionarTexto(QStringLiteral("Empresa"), usuario.Empresa);
            comando.AdicionarTexto(QStringLiteral("Departamento"), usuario.Departamento);
            comando.AdicionarTexto(QStringLiteral("Telefone"), usuario.Telefone);
            comando.AdicionarTexto(QStringLiteral("Email"), usuario.Email);
            comando.AdicionarTexto(QStringLiteral("Conta"), usuario.Conta);
            comando.AdicionarTexto(QStringLiteral("Senha"), usuario.Senha);
            if (novo) {
                if (consulta.Executar(comando.MontarInsercao()) == 0)
                    throw EDFalhaCriacaoUsuario();
            } else if (consulta.Executar(comando.MontarAtualizacao()) == 0) {
                throw EDUsuarioNaoEncontrado();
            }
        });
        return usuario.UsuarioID;
    } catch (...) {
        usuario.UsuarioID = idAnterior;
        usuario.Senha = senhaAnterior;
        RelancarComoFalhaAcesso();
    }
}

void TDUsuario::Eliminar(const TVetorPersistenteID &ids)
{
    VerificarAcesso(NIVEL_USUARIO_ADMINISTRADOR);
    try {
        TDConsulta consulta(m_banco);
        NaTransacao(m_banco, [&] {
            ConferirExclusao(consulta, ids);
            for (const QString &condicao : CondicoesPorLote(ids, QStringLiteral("UsuarioID"))) {
                if (consulta.Executar(QStringLiteral("DELETE FROM Usuario WHERE ") + condicao) == 0)
                    throw EDUsuarioNaoEncontrado();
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
    const QString id = FormatarFloatSQL(usuario.UsuarioID);
    consulta.Abrir(QStringLiteral("SELECT TipoUsuario FROM Usuario WHERE (UsuarioID = ") + id + QLatin1Char(')'));
    if (consulta.FimDeDados() || consulta.LerInteiro(QStringLiteral("TipoUsuario")) != NIVEL_USUARIO_ADMINISTRADOR)
        return;
    consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Usuario WHERE (TipoUsuario = ")
                   + QString::number(NIVEL_USUARIO_ADMINISTRADOR) + QStringLiteral(") AND (UsuarioID <> ") + id
                   + QLatin1Char(')'));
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
    // Administrators outside the ids: none left while some are among them refuses.
    QString fora = QStringLiteral("SELECT COUNT(*) AS N FROM Usuario WHERE (TipoUsuario = ")
        + QString::number(NIVEL_USUARIO_ADMINISTRADOR) + QLatin1Char(')');
    for (const QString &condicao : CondicoesPorLote(ids, QStringLiteral("UsuarioID")))
        fora += QStringLiteral(" AND NOT (") + condicao + QLatin1Char(')');
    consulta.Abrir(fora);
    if (consulta.LerInteiro(QStringLiteral("N")) > 0)
        return;
    QString dentro = QStringLiteral("SELECT COUNT(*) AS N FROM Usuario WHERE (TipoUsuario = ")
        + QString::number(NIVEL_USUARIO_ADMINISTRADOR) + QStringLiteral(") AND (");
    dentro += CondicoesPorLote(ids, QStringLiteral("UsuarioID")).join(QStringLiteral(" OR "));
    dentro += QLatin1Char(')');
    consulta.Abrir(dentro);
    if (consulta.LerInteiro(QStringLiteral("N")) > 0)
        throw EDUltimoAdministrador(true);
}

QString TDUsuario::MontarPesquisa(const TCriterios &criterios)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(QStringLiteral("Usuario"));
    for (const TBItemConsulta &item : criterios)
        comando.AdicionarCriterio(item);
    return comando.Texto();
}

/*
 * Moves an account's data into plain dialog fields and back, checking them before the account is
 * touched. Carregar fills the fields; Confirmar runs Validar and copies them only when no message
 * comes back. CampoDoAviso goes through the same checks in the same order to name the field to
 * focus, so a check changed in one has to change in the other. No state is kept between calls, and
 * novo only decides whether a password is required.
 */
#include "shell/logic/EdicaoUsuario.h"

#include "core/Constantes.h"
#include "core/DadosRecusados.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/Usuario.h"
#include "data/TamanhoColunas.h"

namespace {
QString Vazio(const QString &campo)
{
    return QLatin1Char('"') + campo + QStringLiteral("\" não pode estar vazio.");
}
}  // namespace

namespace EdicaoUsuario {

QString Legenda(const TBUsuario &usuario)
{
    return usuario.UsuarioID != 0 ? QStringLiteral("Usuário") : QStringLiteral("Novo Usuário");
}

TCamposUsuario Carregar(const TBUsuario &u)
{
    TCamposUsuario c;
    // A stored level outside the known range opens as 0, with no item chosen, instead of being
    // shown as some other level.
    c.tipo = (u.TipoUsuario >= NIVEL_USUARIO_LEITOR && u.TipoUsuario <= NIVEL_USUARIO_ADMINISTRADOR) ? u.TipoUsuario : 0;
    c.nome = u.Nome;
    c.empresa = u.Empresa;
    c.departamento = u.Departamento;
    c.telefone = u.Telefone;
    c.email = u.Email;
    c.conta = u.Conta;
    return c;
}

// The names returned serve both as message text and as keys: CampoDoAviso compares them with "Tipo
// de usuário", so a label changed here must change there too.
QStringList CamposVazios(const TCamposUsuario &c, bool novo)
{
    QStringList vazios;
    if (c.tipo < NIVEL_USUARIO_LEITOR || c.tipo > NIVEL_USUARIO_ADMINISTRADOR)
        vazios << QStringLiteral("Tipo de usuário");
    // Spaces alone count as empty, because Confirmar stores the trimmed text.
    if (c.nome.trimmed().isEmpty())
        vazios << QStringLiteral("Nome");
    if (c.empresa.trimmed().isEmpty())
        vazios << QStringLiteral("Empresa");
    if (c.conta.trimmed().isEmpty())
        vazios << QStringLiteral("Conta");
    // The password is not trimmed: one made of spaces is accepted, and it is passed on as typed.
    if (novo && c.senha.isEmpty())
        vazios << QStringLiteral("Senha");
    return vazios;
}

QString Validar(const TCamposUsuario &c, bool novo)
{
    // Every required field left empty at once.
    const QStringList vazios = CamposVazios(c, novo);
    // A single name takes the singular sentence; two or more are joined into the plural one below.
    if (vazios.size() == 1)
        return Vazio(vazios.first());
    if (!vazios.isEmpty())
        return NomesEntreAspas(vazios) + QStringLiteral(" não podem estar vazios.");
    // Checked on existing accounts too. Both fields empty are equal and pass, while text typed in
    // only one of them is refused.
    if (c.senha != c.confirmacao)
        return QStringLiteral("A senha não foi confirmada corretamente. Certifique-se de que a senha coincida com "
                              "sua confirmação.");
    // Each text held to its item's limit and its column's, as it will be stored.
    const std::pair<int, QString> textos[] = {
        {DADO_USUARIO_NOME, c.nome.trimmed()},         {DADO_USUARIO_EMPRESA, c.empresa.trimmed()},
        {DADO_USUARIO_DEPARTAMENTO, c.departamento.trimmed()}, {DADO_USUARIO_TELEFONE, c.telefone.trimmed()},
        {DADO_USUARIO_EMAIL, c.email.trimmed()},       {DADO_USUARIO_CONTA, c.conta.trimmed()}};
    for (const auto &[dado, texto] : textos) {
        const QString mensagem =
            MensagemTamanhoColuna(dado, QStringLiteral("Usuario"), MetaDados().Dado(dado).Campo, texto);
        if (!mensagem.isEmpty())
            return mensagem;
    }
    return QString();
}

QString CampoDoAviso(const TCamposUsuario &c, bool novo)
{
    // A text field first: what is typed after the warning lands in it.
    const QStringList vazios = CamposVazios(c, novo);
    // With the level and "Empresa" both empty, the list starts with the level but "Empresa" is
    // returned; the level is returned only when nothing else is empty.
    for (const QString &campo : vazios)
        if (campo != QStringLiteral("Tipo de usuário"))
            return campo;
    if (!vazios.isEmpty())
        return vazios.first();
    if (c.senha != c.confirmacao)
        return QStringLiteral("Confirmação da senha");
    // Pairs each text with its label, since the message does not tell which field it came from.
    // The order is that of Validar, so the first text over its limit is the same in both.
    const std::pair<int, std::pair<const char *, QString>> textos[] = {
        {DADO_USUARIO_NOME, {"Nome", c.nome.trimmed()}},
        {DADO_USUARIO_EMPRESA, {"Empresa", c.empresa.trimmed()}},
        {DADO_USUARIO_DEPARTAMENTO, {"Departamento", c.departamento.trimmed()}},
        {DADO_USUARIO_TELEFONE, {"Telefone", c.telefone.trimmed()}},
        {DADO_USUARIO_EMAIL, {"E-mail", c.email.trimmed()}},
        {DADO_USUARIO_CONTA, {"Conta", c.conta.trimmed()}}};
    for (const auto &[dado, campo] : textos)
        if (!MensagemTamanhoColuna(dado, QStringLiteral("Usuario"), MetaDados().Dado(dado).Campo, campo.second)
                 .isEmpty())
            return QString::fromUtf8(campo.first);
    return QString();
}

QString Confirmar(const TCamposUsuario &c, TBUsuario &u, QString &novaSenha)
{
    // Identifier 0 marks a new account, which makes the password required.
    const QString erro = Validar(c, u.UsuarioID == 0);
    // Leaving before the first assignment keeps both the account and novaSenha as they were.
    if (!erro.isEmpty())
        return erro;
    u.TipoUsuario = c.tipo;
    u.Nome = c.nome.trimmed();
    u.Empresa = c.empresa.trimmed();
    u.Departamento = c.departamento.trimmed();
    u.Telefone = c.telefone.trimmed();
    u.Email = c.email.trimmed();
    u.Conta = c.conta.trimmed();
    novaSenha = c.senha;
    return QString();
}

}  // namespace EdicaoUsuario

#include "shell/logic/Conexao.h"

#include "data/DBanco.h"

#include <QLibrary>

#include <sql.h>
#include <sqlext.h>

namespace Conexao {

const QList<QPair<QString, int>> &TiposFonte()
{
    static const QList<QPair<QString, int>> tipos = {
        {QStringLiteral("Access"), tbdOdbcAccess},
        {QStringLiteral("SQL Server / PostgreSQL"), tbdOdbcSqlServer},
        {QStringLiteral("Oracle"), tbdOdbcOracle},
    };
    return tipos;
}

TCamposConexao CamposDeValores(const TValoresConexao &valores)
{
    TCamposConexao c;
    c.fonte = valores.tipo != tbdArquivoAccess;
    if (c.fonte) {
        for (const auto &t : TiposFonte())
            if (t.second == valores.tipo)
                c.tipoFonte = t.second;
        c.fonteNome = valores.nome;
        c.fonteConta = valores.conta;
        c.fonteSenha = valores.senha;
    } else {
        c.arquivoNome = valores.nome;
        c.arquivoConta = valores.conta;
        c.arquivoSenha = valores.senha;
    }
    return c;
}

TValoresConexao ValoresDeCampos(const TCamposConexao &campos)
{
    TValoresConexao v;
    if (campos.fonte) {
        v.tipo = campos.tipoFonte;
        v.nome = campos.fonteNome.trimmed();
        v.conta = campos.fonteConta;
        v.senha = campos.fonteSenha;
    } else {
        v.tipo = tbdArquivoAccess;
        v.nome = campos.arquivoNome.trimmed();
        v.conta = campos.arquivoConta;
        v.senha = campos.arquivoSenha;
    }
    return v;
}

QString Validar(const TCamposConexao &campos)
{
    const QString nome = campos.fonte ? campos.fonteNome : campos.arquivoNome;
    if (nome.trimmed().isEmpty())
        return QStringLiteral("\"Nome\" não pode estar vazio.");
    if (campos.fonte && EhNulo(campos.tipoFonte))
        return QStringLiteral("\"Tipo\" não pode estar vazio.");
    return QString();
}

QStringList ListarFontesOdbc()
{
    using TAlocar = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE *);
    using TDefinirAtributo = SQLRETURN (*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    using TFontes = SQLRETURN (*)(SQLHENV, SQLUSMALLINT, SQLCHAR *, SQLSMALLINT, SQLSMALLINT *, SQLCHAR *,
                                  SQLSMALLINT, SQLSMALLINT *);
    using TLiberar = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);

    QStringList nomes;
    QLibrary lib(QStringLiteral("odbc"), 2);
    if (!lib.load()) {
        lib.setFileNameAndVersion(QStringLiteral("odbc"), QString());
        if (!lib.load())
            return nomes;  // no driver manager: an empty list, no message
    }
    auto alocar = reinterpret_cast<TAlocar>(lib.resolve("SQLAllocHandle"));
    auto atributo = reinterpret_cast<TDefinirAtributo>(lib.resolve("SQLSetEnvAttr"));
    auto fontes = reinterpret_cast<TFontes>(lib.resolve("SQLDataSources"));
    auto liberar = reinterpret_cast<TLiberar>(lib.resolve("SQLFreeHandle"));
    if (!alocar || !atributo || !fontes || !liberar)
        return nomes;
    SQLHENV ambiente = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(alocar(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &ambiente)))
        return nomes;
    atributo(ambiente, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR nome[1024];
    SQLCHAR descricao[1024];
    SQLSMALLINT tamNome = 0, tamDescricao = 0;
    SQLUSMALLINT direcao = SQL_FETCH_FIRST;
    while (fontes(ambiente, direcao, nome, sizeof nome, &tamNome, descricao, sizeof descricao, &tamDescricao)
           == SQL_SUCCESS) {
        nomes << QString::fromLocal8Bit(reinterpret_cast<const char *>(nome), qMin<int>(tamNome, sizeof nome - 1));
        direcao = SQL_FETCH_NEXT;
    }
    liberar(SQL_HANDLE_ENV, ambiente);
    return nomes;
}

}  // namespace Conexao

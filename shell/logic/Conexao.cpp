/*
 * Converts the stored connection settings into dialog fields and back, checks those fields, and
 * picks names out of the machine's ODBC list. The tick `fonte` decides in both directions which
 * group of fields is used, so the other group keeps its defaults on the way in and is ignored on
 * the way out. ValoresDeCampos does not call Validar: a caller has to check first, or a null kind
 * goes straight into the settings.
 */
#include "shell/logic/Conexao.h"

#include "data/DBanco.h"
#include "data/FontesOdbc.h"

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
        // A kind that no item carries, such as the default 0, still ticks the source but leaves
        // tipoFonte null, which Validar then refuses.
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
    // Trimmed as in ValoresDeCampos, so a name made only of blanks is refused here instead of
    // being stored empty.
    if (nome.trimmed().isEmpty())
        return QStringLiteral("\"Nome\" não pode estar vazio.");
    if (campos.fonte && EhNulo(campos.tipoFonte))
        return QStringLiteral("\"Tipo\" não pode estar vazio.");
    return QString();
}

QString FonteServidorDaMaquina()
{
    QString primeira;
    for (const TFonteOdbc &f : ListarFontesOdbcComDriver()) {
        if (!DriverPostgreSQL(f.Driver))
            continue;
        // The driver test above comes first, so a source of this name on another driver is passed
        // over.
        if (f.Nome.compare(QLatin1String("Tarvo"), Qt::CaseInsensitive) == 0)
            return f.Nome;
        if (primeira.isEmpty())
            primeira = f.Nome;
    }
    return primeira;
}

QStringList ListarFontesOdbc()
{
    QStringList nomes;
    for (const TFonteOdbc &f : ListarFontesOdbcComDriver())
        nomes << f.Nome;
    return nomes;
}

}  // namespace Conexao

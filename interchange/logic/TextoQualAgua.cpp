// Record 14 of the agency text files: one water-quality sample, its date and
// time, whether it rained, and the 137 parameters in the order of their codes
// (a one-character status each at columns 85-221, a ten-character value each
// from column 222). One QualAgua row and one QualAguaStatus row, both with the
// record number as identifier. The status of code k goes to the status slot of
// its parameter, the column the storage reads back for it (slot and code agree
// only up to code 45).
#include "interchange/logic/ImportarArquivoTexto.h"

#include "core/Conversoes.h"
#include "core/ParametrosQualAgua.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "interchange/logic/MapTarvo.h"
#include "interchange/logic/TextoAgencia.h"

namespace {

constexpr int COLUNA_CHOVEU = 84;
constexpr int COLUNA_VALORES = 222;
constexpr int LARGURA_VALOR = 10;

// A one-character field: a digit, or NULO_INT when blank or beyond the line.
int Digito(const QString &campo, const QString &nome)
{
    if (campo.trimmed().isEmpty())
        return NULO_INT;
    const char16_t c = campo.at(0).unicode();
    if (c < u'0' || c > u'9')
        throw ECampoInvalido(QStringLiteral("%1 \"%2\" inválido").arg(nome, campo));
    return c - u'0';
}

QVariant Inteiro(int v)
{
    return EhNulo(v) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v);
}

// RegistroID, then the status column of each code, 1 to 137.
const QStringList &ColunasStatus()
{
    static const QStringList colunas = [] {
        QStringList c{QStringLiteral("RegistroID")};
        for (int k = 1; k <= NUM_PARAMETROS_QUALAGUA_CODIGO; ++k)
            c << QString::asprintf("QualAgua%03dStatus", MapTarvo::SlotStatusDoCodigo(k));
        return c;
    }();
    return colunas;
}


} // namespace

void TImportarArquivoTexto::GravarQualAgua(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro)
{
    const int dia = LerInteiroCampo(Colunas(linha, 11, 12), QStringLiteral("dia"));
    const int mes = LerInteiroCampo(Colunas(linha, 13, 14), QStringLiteral("mês"));
    const int ano = LerInteiroCampo(Colunas(linha, 15, 18), QStringLiteral("ano"));
    if (!DataValida(dia, mes, ano))
        throw ECampoInvalido(QStringLiteral("data \"%1\" inválida").arg(Colunas(linha, 11, 18)));
    double hora = NULO_DATA;
    if (!Colunas(linha, 19, 24).trimmed().isEmpty()) {
        const int h = LerInteiroCampo(Colunas(linha, 19, 20), QStringLiteral("hora"));
        const int m = LerInteiroCampo(Colunas(linha, 21, 22), QStringLiteral("minuto"));
        const int s = LerInteiroCampo(Colunas(linha, 23, 24), QStringLiteral("segundo"));
        if (h > 23 || m > 59 || s > 59)
            throw ECampoInvalido(QStringLiteral("hora \"%1\" inválida").arg(Colunas(linha, 19, 24)));
        hora = CodificarHora(h, m, s);
    }
    const int choveu = Digito(Colunas(linha, COLUNA_CHOVEU, COLUNA_CHOVEU), QStringLiteral("indicador de chuva"));

    const QStringList &parametros = ParametrosQualAguaPorCodigo();
    QVariantList valores{double(numeroRegistro), AREA_IMPORTADO, 0, REMOVIDO_NAO, REPETIDO_NENHUM, codigo,
                         NIVEL_BRUTO, ValorParametro(banco, TTipoCampo::Data, CodificarData(dia, mes, ano)),
                         ValorParametro(banco, TTipoCampo::Hora, hora), Inteiro(choveu)};
    QVariantList status{double(numeroRegistro)};
    for (int i = 1; i <= NUM_PARAMETROS_QUALAGUA_CODIGO; ++i) {
        const QString numero = QString::asprintf("%03d", i);
        status << Inteiro(Digito(Colunas(linha, COLUNA_CHOVEU + i, COLUNA_CHOVEU + i),
                                 QStringLiteral("situação do parâmetro ") + numero));
        const int inicio = COLUNA_VALORES + LARGURA_VALOR * (i - 1);
        const QString campo = Colunas(linha, inicio, inicio + LARGURA_VALOR - 1).trimmed();
        double valor = NULO_REAL;
        if (!campo.isEmpty() && campo != QLatin1String("00000.0000"))
            valor = LerRealCampo(campo, QStringLiteral("valor do parâmetro ") + numero);
        valores << ValorParametro(banco, TTipoCampo::Real, valor);
    }

    const QString colunas =
        QStringLiteral("RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
                       "NivelConsistencia, Data, Hora, Choveu, ")
        + parametros.join(QStringLiteral(", "));
    TDConsulta c(banco);
    c.Executar(QStringLiteral("INSERT INTO QualAgua (") + colunas + QStringLiteral(") VALUES (")
                   + MarcasParametros(valores.size()) + QLatin1Char(')'),
               valores);
    c.Executar(QStringLiteral("INSERT INTO QualAguaStatus (") + ColunasStatus().join(QStringLiteral(", "))
                   + QStringLiteral(") VALUES (") + MarcasParametros(status.size()) + QLatin1Char(')'),
               status);
}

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
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "data/DMedicaoMapeada.h"
#include "data/DefinicaoEsquema.h"
#include "interchange/logic/MapTarvo.h"
#include "interchange/logic/TextoAgencia.h"

#include <algorithm>

namespace {

constexpr int COLUNA_CHOVEU = 84;
constexpr int COLUNA_VALORES = 222;
constexpr int LARGURA_VALOR = 10;

// A one-character field: a digit, or NULO_INT when blank or beyond the line.
int Digito(QStringView campo, const QString &nome)
{
    if (campo.trimmed().isEmpty())
        return NULO_INT;
    const char16_t c = campo.at(0).unicode();
    if (c < u'0' || c > u'9')
        throw ECampoInvalido(QStringLiteral("%1 \"%2\" inválido").arg(nome, campo));
    return c - u'0';
}

QString NumeroParametro(int i)
{
    return QString::asprintf("%03d", i);
}

// The status of parameter i: its name is made only when the field fails;
// false, with the reason in motivo, then (the line is told with no exception
// raised, m_falhaLinha).
bool TentarDigitoParametro(QStringView campo, int i, int &digito, QString &motivo)
{
    if (campo.trimmed().isEmpty()) {
        digito = NULO_INT;
        return true;
    }
    const char16_t c = campo.at(0).unicode();
    if (c < u'0' || c > u'9') {
        motivo = QStringLiteral("situação do parâmetro %1 \"%2\" inválido").arg(NumeroParametro(i), campo);
        return false;
    }
    digito = c - u'0';
    return true;
}

} // namespace

void TImportarArquivoTexto::GravarQualAgua(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro)
{
    const int dia = LerInteiroCampo(TrechoColunas(linha, 11, 12), QStringLiteral("dia"));
    const int mes = LerInteiroCampo(TrechoColunas(linha, 13, 14), QStringLiteral("mês"));
    const int ano = LerInteiroCampo(TrechoColunas(linha, 15, 18), QStringLiteral("ano"));
    if (!DataValida(dia, mes, ano))
        throw ECampoInvalido(QStringLiteral("data \"%1\" inválida").arg(Colunas(linha, 11, 18)));
    double hora = NULO_DATA;
    if (!TrechoColunas(linha, 19, 24).trimmed().isEmpty()) {
        const int h = LerInteiroCampo(TrechoColunas(linha, 19, 20), QStringLiteral("hora"));
        const int m = LerInteiroCampo(TrechoColunas(linha, 21, 22), QStringLiteral("minuto"));
        const int s = LerInteiroCampo(TrechoColunas(linha, 23, 24), QStringLiteral("segundo"));
        if (h > 23 || m > 59 || s > 59)
            throw ECampoInvalido(QStringLiteral("hora \"%1\" inválida").arg(Colunas(linha, 19, 24)));
        hora = CodificarHora(h, m, s);
    }
    const int choveu = Digito(TrechoColunas(linha, COLUNA_CHOVEU, COLUNA_CHOVEU), QStringLiteral("indicador de chuva"));

    TBQualAgua r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = numeroRegistro;
    r.Data = CodificarData(dia, mes, ano);
    r.Hora = hora;
    r.Choveu = choveu;
    // No value and no status but those the line gives.
    for (int i = 1; i <= TBQualAgua::NUM_PARAMETROS; ++i) {
        r.SetParametro(i, NULO_REAL);
        r.SetParametroStatus(i, NULO_INT);
    }
    // The 274 fields of the parameters by their place in the line when it
    // holds no surrogate pair (one look at the whole line instead of one per field).
    const bool semPares = std::none_of(linha.cbegin(), linha.cend(), [](QChar c) { return c.isSurrogate(); });
    const auto trecho = [&linha, semPares](int inicio, int fim) {
        if (!semPares)
            return TrechoColunas(linha, inicio, fim);
        if (inicio > linha.size())
            return QStringView();
        return QStringView(linha).mid(inicio - 1, fim - inicio + 1);
    };
    for (int i = 1; i <= NUM_PARAMETROS_QUALAGUA_CODIGO; ++i) {
        const int parametro = MapTarvo::ParametroDoCodigo(i);
        int situacao = NULO_INT;
        if (!TentarDigitoParametro(trecho(COLUNA_CHOVEU + i, COLUNA_CHOVEU + i), i, situacao, m_falhaLinha))
            return;
        r.SetParametroStatus(MapTarvo::SlotStatusDoCodigo(i), situacao);
        const int inicio = COLUNA_VALORES + LARGURA_VALOR * (i - 1);
        const QStringView campo = trecho(inicio, inicio + LARGURA_VALOR - 1).trimmed();
        double valor = NULO_REAL;
        // The parameter's name is made only for the message of a field that fails.
        if (!campo.isEmpty() && campo != QLatin1String("00000.0000") && !TentarRealCampo(campo, valor)) {
            m_falhaLinha = MotivoCampoInvalido(QStringLiteral("valor do parâmetro ") + NumeroParametro(i), campo);
            return;
        }
        r.SetParametro(parametro, valor);
    }

    TDConsulta c(banco);
    Medicao(banco, tregQualAgua).GravarRegistro(c, r, true);
}

// Fuzz target of the FUNCEME daily-rainfall file reader: the input is a whole
// file, read as the scan and the conversion read it (lines decoded as UTF-8
// or Windows-1252): the station line with its two coordinates, decimal or
// packed, through the name normalisers and the distance, and every data line.
// Links: tarvo_interchange_logic
//
// Contract: a coordinate that is read is a finite number, a packed one never
// above zero, shown as a text that is not empty, and rounds to itself; the
// distance between read coordinates is a number, never negative; removing
// accents keeps a text's length; a data line is a header, a month (month 1 to
// 12, year 1 to 9999, of at most 38 fields; every value finite or none) or
// left out with a reason that has no final full stop; a header or blank line
// is one.

#include "FuzzComum.h"

#include "interchange/logic/ArquivoFunceme.h"
#include "interchange/logic/AssociacaoFunceme.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

std::optional<double> Coordenada(const QString &texto, int tipo)
{
    double graus = 0;
    try {
        graus = LerCoordenadaFunceme(texto.trimmed(), tipo);
    } catch (const ECampoInvalido &) {
        return std::nullopt;
    }
    if (!texto.contains(QLatin1Char('.'))) {
        EXIGIR(std::isfinite(graus) && graus <= 0);
        QString t = texto.trimmed();
        ConverterCoordenadaGMS(t, tipo);
        EXIGIR(!t.isEmpty());
    }
    if (!std::isfinite(graus))
        return std::nullopt;  // a decimal text too long for a double
    const double r = ArredondarCoordenada(graus);
    EXIGIR(std::isfinite(r));
    EXIGIR(ArredondarCoordenada(r) == r);
    EXIGIR(!TextoCoordenada(graus).isEmpty());
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const TLinhasTexto linhas(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));

    const TEstacaoArquivoFunceme e = EstacaoArquivoFunceme(linhas);
    const std::optional<double> lat = Coordenada(e.Latitude, TIPO_COORDENADA_LATITUDE);
    const std::optional<double> lon = Coordenada(e.Longitude, TIPO_COORDENADA_LONGITUDE);
    if (lat && lon) {
        const double d = CalcularDistancia(*lat, *lon, -4.97, -39.02);
        EXIGIR(!std::isnan(d) && d >= 0);
        EXIGIR(CalcularDistancia(*lat, *lon, *lat, *lon) < 1e-3);
    }
    QString nome = e.Nome;
    CorrigirNomes(nome);
    ExpandirAbreviaturas(nome);
    const qsizetype tamanhoNome = nome.size();
    RemoverAcentos(nome);
    EXIGIR(nome.size() == tamanhoNome);
    QString municipio = e.Municipio;
    RemoverAcentos(municipio);
    ExpandirAbreviaturas(municipio);

    for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
        const QString linha = linhas.Linha(i);
        TMesFunceme mes;
        QString motivo;
        switch (LerLinhaFunceme(linha, mes, motivo)) {
        case TLinhaFunceme::Cabecalho:
            EXIGIR(linha.trimmed().isEmpty() || linha.startsWith(QLatin1String("Municipios")));
            break;
        case TLinhaFunceme::Dados:
            EXIGIR(linha.count(QLatin1Char(';')) < CAMPOS_LINHA_FUNCEME);
            EXIGIR(mes.Mes >= 1 && mes.Mes <= 12 && mes.Ano >= 1 && mes.Ano <= 9999);
            EXIGIR(EhNulo(mes.Total) || std::isfinite(mes.Total));
            for (const double v : mes.Dias)
                EXIGIR(EhNulo(v) || std::isfinite(v));
            EXIGIR(motivo.isEmpty());
            break;
        case TLinhaFunceme::Ignorada:
            EXIGIR(!motivo.isEmpty() && !motivo.endsWith(QLatin1Char('.')));
            break;
        }
    }
    return 0;
}

// Fuzz target of the parser of the data-dictionary table, and of the checks
// and display of values by the items it reads.
// Links: tarvo_core
//
// Input: one control byte, then the table in UTF-8 (the layout of the shipped
// table: "T" title rows and "D" item rows of 21 tab-separated fields).
// Control byte: bit 0 decimal comma (pt_BR) instead of point.
// Contract: EBMetaDadosInvalido with a line of the table, or a dictionary whose
// items are the "D" rows sorted by number; each item then checks a few texts
// (true with no message, or false with one) and shows a few values (a text,
// or EConvertError for a coordinate format without three parts); nothing else
// is raised.

#include "FuzzComum.h"
#include "core/Constantes.h"
#include "core/MetaDados.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const QLocale virgula(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(data[0] & 1 ? virgula : QLocale::c());
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype linhas = texto.count(QLatin1Char('\n')) + 1;

    TBMetaDados dicionario = [&] {
        try {
            return TBMetaDados::DeTexto(texto);
        } catch (const EBMetaDadosInvalido &e) {
            EXIGIR(e.Linha() >= 1 && e.Linha() <= linhas);
            EXIGIR(!e.Mensagem().isEmpty());
            return TBMetaDados::DeTexto(QString());
        }
    }();
    EXIGIR(dicionario.Contagem() <= linhas);
    EXIGIR(dicionario.Titulos().size() == dicionario.ItensPorTitulo().size());

    static const double valores[] = {0.0, 1.0, -1.5, 2.675, 45000.25, 1e300, -1e300, NULO_REAL,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(), 2147483648.0, -2147483649.0};
    const QString textos[] = {QString(), QStringLiteral("12"), QStringLiteral("-3,5"), QStringLiteral("1.5e3"),
                              QStringLiteral("29/2/2023"), QStringLiteral("10:20:30"), QStringLiteral("-47:30:00"),
                              QStringLiteral("99999999999")};
    const int n = std::min(dicionario.Contagem(), 16);
    for (int i = 0; i < dicionario.Contagem(); ++i) {
        const TBMetaDado &d = dicionario.Item(i);
        if (i > 0)
            EXIGIR(dicionario.Item(i - 1).DadoID <= d.DadoID);
        EXIGIR(dicionario.MetaDado(d.DadoID) != nullptr && dicionario.MetaDado(d.DadoID)->DadoID == d.DadoID);
    }
    for (int i = 0; i < n; ++i) {
        const TBMetaDado &d = dicionario.Item(i);
        QString mensagem;
        for (const QString &t : textos) {
            const bool ok = dicionario.ValidarDado(d.DadoID, t, mensagem);
            EXIGIR(ok == mensagem.isEmpty());
        }
        for (const QString &t : {d.Nome, d.Descricao, d.Formato}) {
            const bool ok = dicionario.ValidarDado(d.DadoID, t, mensagem);
            EXIGIR(ok == mensagem.isEmpty());
            try {
                dicionario.ChecarDado(d.DadoID, t);
                EXIGIR(ok);
            } catch (const EBDadoInvalido &e) {
                EXIGIR(!ok && e.Mensagem() == mensagem);
            }
        }
        for (double v : valores) {
            try {
                const QString s = dicionario.FormatarDado(d.DadoID, v);
                if (EhNulo(v))
                    EXIGIR(s.isEmpty());
            } catch (const EConvertError &) {
                // The item of that number: a table may number two items alike.
                EXIGIR(dicionario.Dado(d.DadoID).TipoDado == tdaCoordGeo);
            }
        }
        EXIGIR(d.NomeValor(NULO_INT).isEmpty());
        for (int k = 0; k < d.ListaValores.size(); ++k)
            if (d.ListaValores.indexOf(d.ListaValores[k]) == k && !EhNulo(d.ListaValores[k]))
                EXIGIR(d.NomeValor(d.ListaValores[k]) == (k < d.ListaNomes.size() ? d.ListaNomes[k] : QString()));
    }
    try {
        dicionario.Dado(-7);
        EXIGIR(dicionario.MetaDado(-7) != nullptr);
    } catch (const EBDadoDesconhecido &e) {
        EXIGIR(e.DadoID() == -7 && dicionario.MetaDado(-7) == nullptr);
    }
    return 0;
}

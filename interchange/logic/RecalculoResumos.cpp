#include "interchange/logic/RecalculoResumos.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "interchange/logic/ImportarArquivoTexto.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>

namespace RecalculoResumos {

namespace {

constexpr int DIAS_MES = 31;
constexpr int HORAS_DIA = 24;
// Identifiers bound in one selection.
constexpr int LOTE_IDS = 200;

QString DoisDigitos(int n)
{
    return QString::asprintf("%02d", n);
}

// Column names prefixo + 00..ultimo + sufixo, made once per reading of a table.
QStringList NomesColunas(const QString &prefixo, int ultimo, const QString &sufixo = QString())
{
    QStringList nomes;
    for (int n = 0; n <= ultimo; ++n)
        nomes << prefixo + DoisDigitos(n) + sufixo;
    return nomes;
}

// A reading of a single-precision column, at single precision (the same figure
// on every server).
double LerSimples(const TDConsulta &c, const QString &coluna)
{
    const double v = c.LerFloat(coluna);
    return EhNulo(v) ? NULO_REAL : ArredondarSimples(v);
}

QVariant Simples(const TDBanco &banco, double v)
{
    return ValorParametro(banco, TTipoCampo::Simples, v);
}

QVariant Inteiro(const TDBanco &banco, int v)
{
    return ValorParametro(banco, TTipoCampo::Inteiro, EhNulo(v) ? NULO_REAL : double(v));
}

// Minutes after midnight of a time of day (with or without a date part).
int MinutosDoDia(double hora)
{
    const double fracao = hora - std::floor(hora);
    return int(std::lround(fracao * 24 * 60)) % (24 * 60);
}

int HoraDoDia(double hora)
{
    return MinutosDoDia(hora) / 60;
}

// The identifiers once each, in their first order.
TVetorPersistenteID SemRepeticao(const TVetorPersistenteID &ids)
{
    TVetorPersistenteID r;
    QSet<double> vistos;
    for (double id : ids) {
        if (!EhNulo(id) && !vistos.contains(id)) {
            vistos.insert(id);
            r << id;
        }
    }
    return r;
}

// The columns a recomputation reads: RegistroID, then the given ones, then
// prefixo + 01..ultimo + sufixo (00..ultimo when zero is true).
QString ListaColunas(const QStringList &colunas, const QString &prefixo = QString(), int ultimo = 0,
                     const QStringList &sufixos = {QString()}, bool zero = false)
{
    QStringList todas{QStringLiteral("RegistroID")};
    todas << colunas;
    for (int n = zero ? 0 : 1; n <= ultimo; ++n)
        for (const QString &sufixo : sufixos)
            todas << prefixo + DoisDigitos(n) + sufixo;
    return todas.join(QStringLiteral(", "));
}

// Walks the rows of `tabela` whose RegistroID is one of ids and that lie in the
// imported area, neither temporary nor removed (nor classified as repeats with
// semRepetidos), a batch of bound identifiers at a time; only the listed
// columns are read, and `condicao` (with its bound values) narrows the rows.
void PercorrerLinhas(TDBanco &banco, const QString &tabela, const QString &colunas, const TVetorPersistenteID &ids,
                     bool semRepetidos, const std::function<void(const TDConsulta &)> &porLinha,
                     const QString &condicao = QString(), const QVariantList &valoresCondicao = {})
{
    TDConsulta consulta(banco);
    for (qsizetype inicio = 0; inicio < ids.size(); inicio += LOTE_IDS) {
        const qsizetype n = std::min<qsizetype>(LOTE_IDS, ids.size() - inicio);
        QStringList marcas;
        QVariantList parametros;
        for (qsizetype i = 0; i < n; ++i) {
            marcas << QStringLiteral("?");
            parametros << ids.at(inicio + i);
        }
        // The area and status are checked here, not in the selection: with
        // them there, SQLite may walk the series index over every imported row
        // of the table for each batch instead of looking up the identifiers.
        QString sql = QStringLiteral("SELECT ") + colunas;
        if (colunas != QLatin1String("*"))
            sql += QStringLiteral(", Importado, Temporario, Removido, ImportadoRepetido");
        sql += QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE RegistroID IN (")
            + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
        if (!condicao.isEmpty()) {
            sql += QStringLiteral(" AND ") + condicao;
            parametros << valoresCondicao;
        }
        consulta.Abrir(sql, parametros);
        for (; !consulta.FimDeDados(); consulta.Proximo()) {
            if (consulta.LerInteiro(QStringLiteral("Importado")) != AREA_IMPORTADO
                || consulta.LerInteiro(QStringLiteral("Temporario")) != 0
                || consulta.LerInteiro(QStringLiteral("Removido")) != REMOVIDO_NAO
                || (semRepetidos && consulta.LerInteiro(QStringLiteral("ImportadoRepetido")) != REPETIDO_NENHUM))
                continue;
            porLinha(consulta);
        }
        consulta.Fechar();
    }
}

// Runs the updates of one recomputation as one transaction (unless the caller
// already holds one): a failure leaves every row as it was.
void EmTransacao(TDBanco &banco, const std::function<void()> &trabalho)
{
    if (banco.EmTransacao()) {
        trabalho();
        return;
    }
    banco.IniciarTransacao();
    try {
        trabalho();
        banco.ConfirmarTransacao();
    } catch (...) {
        try {
            banco.CancelarTransacao();
        } catch (...) {
        }
        throw;
    }
}

struct TMesDuplo {
    double ID = 0;
    int Codigo = NULO_INT;
    int Nivel = NULO_INT;
    double Data = NULO_DATA;
    int Hora = -1;  // hour of the reading (7 or 17 for a two-reading stage row)
    double Leituras[2][DIAS_MES + 1];
};

} // namespace

// ---- Previous month -------------------------------------------------------------------------

double LerLeituraMesAnterior(TDBanco &banco, TSerieDupla serie, int codigo, double data, int nivel)
{
    int dia, mes, ano;
    DecodificarData(data, dia, mes, ano);
    if (--mes < 1) {
        mes = 12;
        --ano;
    }
    const double primeiro = CodificarData(1, mes, ano);
    const int m = TImportarArquivoTexto::NumeroDiasMes(mes, ano);
    const bool chuva = serie == TSerieDupla::Chuvas2;
    const QString coluna = chuva ? QStringLiteral("Chuva") + DoisDigitos(m) + QStringLiteral("_2")
                                 : QStringLiteral("Cota") + DoisDigitos(m);
    QString sql = QStringLiteral("SELECT RegistroID, NivelConsistencia, ") + coluna;
    if (!chuva)
        sql += QStringLiteral(", Hora");
    sql += QStringLiteral(" FROM ") + (chuva ? QStringLiteral("Chuvas2") : QStringLiteral("Cotas"))
        + QStringLiteral(" WHERE EstacaoCodigo = ? AND Data = ? AND Importado = ? AND Temporario = ? AND Removido = ?"
                         " AND ImportadoRepetido = ?");
    if (!chuva)
        sql += QStringLiteral(" AND MediaDiaria = ?");
    sql += QStringLiteral(" ORDER BY RegistroID");

    TDConsulta consulta(banco);
    for (int area : {AREA_PERMANENTE, AREA_IMPORTADO}) {
        QVariantList parametros{codigo, ValorParametro(banco, TTipoCampo::Data, primeiro), area, 0, REMOVIDO_NAO,
                                REPETIDO_NENHUM};
        if (!chuva)
            parametros << 0;
        consulta.Abrir(sql, parametros);
        bool achou = false;
        double valor = NULO_REAL;
        for (; !consulta.FimDeDados(); consulta.Proximo()) {
            if (!chuva) {
                const double hora = consulta.LerHora(QStringLiteral("Hora"));
                if (EhNulo(hora) || HoraDoDia(hora) != 17)
                    continue;
            }
            // The first row decides, unless a later one has the record's level.
            const bool mesmoNivel = consulta.LerInteiro(QStringLiteral("NivelConsistencia")) == nivel;
            if (!achou || mesmoNivel) {
                valor = LerSimples(consulta, coluna);
                achou = true;
                if (mesmoNivel)
                    break;
            }
        }
        consulta.Fechar();
        if (achou) {
            if (EhNulo(valor))
                return NULO_REAL;
            return ConverterReal(FormatarReal(QStringLiteral("0.0"), valor));
        }
    }
    return NULO_REAL;
}

// ---- Two-reading rainfall -------------------------------------------------------------------

void AtualizarChuvas2(TDBanco &banco, const TVetorPersistenteID &ids)
{
    const TVetorPersistenteID unicos = SemRepeticao(ids);
    QHash<double, TMesDuplo> meses;
    const QString colunas =
        ListaColunas({QStringLiteral("EstacaoCodigo"), QStringLiteral("NivelConsistencia"), QStringLiteral("Data")},
                     QStringLiteral("Chuva"), DIAS_MES, {QStringLiteral("_1"), QStringLiteral("_2")});
    const QStringList leituras[2] = {NomesColunas(QStringLiteral("Chuva"), DIAS_MES, QStringLiteral("_1")),
                                     NomesColunas(QStringLiteral("Chuva"), DIAS_MES, QStringLiteral("_2"))};
    PercorrerLinhas(banco, QStringLiteral("Chuvas2"), colunas, unicos, true, [&](const TDConsulta &c) {
        TMesDuplo m;
        m.ID = c.LerFloat(QStringLiteral("RegistroID"));
        m.Codigo = c.LerInteiro(QStringLiteral("EstacaoCodigo"));
        m.Nivel = c.LerInteiro(QStringLiteral("NivelConsistencia"));
        m.Data = c.LerData(QStringLiteral("Data"));
        for (int d = 1; d <= DIAS_MES; ++d)
            for (int k = 0; k < 2; ++k)
                m.Leituras[k][d] = LerSimples(c, leituras[k].at(d));
        meses.insert(m.ID, m);
    });

    EmTransacao(banco, [&] {
        TDConsulta atualizacao(banco);
        for (double id : unicos) {
            const auto it = meses.constFind(id);
            if (it == meses.constEnd() || EhNulo(it->Data) || EhNulo(it->Codigo))
                continue;
            const TMesDuplo &m = *it;
            int dia, mes, ano;
            DecodificarData(m.Data, dia, mes, ano);
            const int n = TImportarArquivoTexto::NumeroDiasMes(mes, ano);

            double totais[DIAS_MES + 1];
            bool completo = true;
            double anterior = NULO_REAL;
            for (int d = 1; d <= n && completo; ++d) {
                if (d == 1) {
                    // Read only when the first reading is there.
                    if (!EhNulo(m.Leituras[0][1]))
                        anterior = LerLeituraMesAnterior(banco, TSerieDupla::Chuvas2, m.Codigo, m.Data, m.Nivel);
                }
                const double p = d == 1 ? anterior : m.Leituras[1][d - 1];
                if (EhNulo(m.Leituras[0][d]) || EhNulo(p))
                    completo = false;
                else
                    totais[d] = m.Leituras[0][d] + p;
            }
            if (!completo)
                continue;

            double maxima = NULO_REAL, total = 0;
            int diaMaxima = NULO_INT, diasDeChuva = 0;
            for (int d = 1; d <= n; ++d) {
                const double t = totais[d];
                if (EhNulo(maxima) || t > maxima) {
                    maxima = t;
                    diaMaxima = d;
                }
                total += t;
                if (t != 0)
                    ++diasDeChuva;
            }
            atualizacao.Executar(QStringLiteral("UPDATE Chuvas2 SET Maxima = ?, Total = ?, DiaMaxima = ?,"
                                                " NumDiasDeChuva = ? WHERE RegistroID = ?"),
                                 {Simples(banco, maxima), Simples(banco, total), Inteiro(banco, diaMaxima),
                                  Inteiro(banco, diasDeChuva), m.ID});
        }
    });
}

// ---- Two-reading stage ----------------------------------------------------------------------

void AtualizarCotasDuplas(TDBanco &banco, const TVetorPersistenteID &ids)
{
    const TVetorPersistenteID unicos = SemRepeticao(ids);
    QHash<double, TMesDuplo> linhas;
    // Only the two-reading rows (MediaDiaria 0): the daily means the same import
    // stored are passed over in the selection itself.
    const QString colunas = ListaColunas({QStringLiteral("EstacaoCodigo"), QStringLiteral("NivelConsistencia"),
                                          QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("MediaDiaria")},
                                         QStringLiteral("Cota"), DIAS_MES);
    const QStringList cotas = NomesColunas(QStringLiteral("Cota"), DIAS_MES);
    PercorrerLinhas(banco, QStringLiteral("Cotas"), colunas, unicos, true, [&](const TDConsulta &c) {
        if (c.LerInteiro(QStringLiteral("MediaDiaria")) != 0)
            return;
        const double hora = c.LerHora(QStringLiteral("Hora"));
        if (EhNulo(hora))
            return;
        TMesDuplo m;
        m.ID = c.LerFloat(QStringLiteral("RegistroID"));
        m.Codigo = c.LerInteiro(QStringLiteral("EstacaoCodigo"));
        m.Nivel = c.LerInteiro(QStringLiteral("NivelConsistencia"));
        m.Data = c.LerData(QStringLiteral("Data"));
        m.Hora = HoraDoDia(hora);
        for (int d = 1; d <= DIAS_MES; ++d)
            m.Leituras[0][d] = LerSimples(c, cotas.at(d));
        linhas.insert(m.ID, m);
    }, QStringLiteral("MediaDiaria = ?"), {0});

    // The 17:00 row of a 07:00 row: stored by the same import, of the same
    // station, month and consistency level (the first one listed).
    auto chave = [](const TMesDuplo &m) {
        return QStringLiteral("%1|%2|%3").arg(m.Codigo).arg(std::floor(m.Data), 0, 'f', 0).arg(m.Nivel);
    };
    QHash<QString, double> linhas17;
    for (double id : unicos) {
        const auto it = linhas.constFind(id);
        if (it != linhas.constEnd() && it->Hora == 17 && !linhas17.contains(chave(*it)))
            linhas17.insert(chave(*it), id);
    }
    auto leitura17 = [&](const TMesDuplo &m07) -> const TMesDuplo * {
        const auto it = linhas17.constFind(chave(m07));
        return it == linhas17.constEnd() ? nullptr : &*linhas.constFind(*it);
    };

    EmTransacao(banco, [&] {
        TDConsulta atualizacao(banco);
        for (double id : unicos) {
            const auto it = linhas.constFind(id);
            if (it == linhas.constEnd() || it->Hora != 7 || EhNulo(it->Data) || EhNulo(it->Codigo))
                continue;
            const TMesDuplo &m07 = *it;
            const TMesDuplo *m17 = leitura17(m07);
            if (!m17)
                continue;
            const double *a = m07.Leituras[0];
            const double *b = m17->Leituras[0];
            int dia, mes, ano;
            DecodificarData(m07.Data, dia, mes, ano);
            const int n = TImportarArquivoTexto::NumeroDiasMes(mes, ano);

            // Every 07:00 reading, every 17:00 reading but the last day's and the
            // previous month's last one.
            bool completo = true;
            for (int d = 1; d <= n && completo; ++d) {
                if (EhNulo(a[d])) {
                    completo = false;
                } else if (d == 1) {
                    completo = !EhNulo(LerLeituraMesAnterior(banco, TSerieDupla::Cotas, m07.Codigo, m07.Data,
                                                             m07.Nivel));
                } else {
                    completo = !EhNulo(b[d - 1]);
                }
            }
            if (!completo)
                continue;

            double maxima = NULO_REAL, minima = NULO_REAL, soma07 = 0, soma17 = 0;
            int diaMaxima = NULO_INT, diaMinima = NULO_INT, dias = 0;
            for (int d = 1; d <= n; ++d) {
                if (EhNulo(a[d]) || EhNulo(b[d]))
                    continue;
                const double maior = a[d] > b[d] ? a[d] : b[d];
                const double menor = a[d] < b[d] ? a[d] : b[d];
                if (EhNulo(maxima) || maior > maxima) {
                    maxima = maior;
                    diaMaxima = d;
                }
                if (EhNulo(minima) || menor < minima) {
                    minima = menor;
                    diaMinima = d;
                }
                soma07 += a[d];
                soma17 += b[d];
                ++dias;
            }
            if (dias == 0)
                continue;
            const double media = (soma07 / dias + soma17 / dias) / 2;
            atualizacao.Executar(QStringLiteral("UPDATE Cotas SET Maxima = ?, Minima = ?, Media = ?, DiaMaxima = ?,"
                                                " DiaMinima = ? WHERE RegistroID = ?"),
                                 {Simples(banco, maxima), Simples(banco, minima), Simples(banco, media),
                                  Inteiro(banco, diaMaxima), Inteiro(banco, diaMinima), m07.ID});
        }
    });
}

// ---- Hourly series --------------------------------------------------------------------------

namespace {

struct TDiaHorario {
    double ID = 0;
    double Valores[HORAS_DIA];
};

QList<TDiaHorario> LerDias(TDBanco &banco, const QString &tabela, const QString &prefixo,
                           const TVetorPersistenteID &unicos)
{
    QHash<double, TDiaHorario> dias;
    const QStringList nomes = NomesColunas(prefixo, HORAS_DIA - 1);
    PercorrerLinhas(banco, tabela, ListaColunas({}, prefixo, HORAS_DIA - 1, {QString()}, true), unicos, false,
                    [&](const TDConsulta &c) {
        TDiaHorario d;
        d.ID = c.LerFloat(QStringLiteral("RegistroID"));
        for (int h = 0; h < HORAS_DIA; ++h)
            d.Valores[h] = LerSimples(c, nomes.at(h));
        dias.insert(d.ID, d);
    });
    QList<TDiaHorario> r;
    for (double id : unicos)
        if (dias.contains(id))
            r << dias.value(id);
    return r;
}

bool DiaCompleto(const TDiaHorario &d)
{
    for (double v : d.Valores)
        if (EhNulo(v))
            return false;
    return true;
}

} // namespace

void AtualizarCotas24(TDBanco &banco, const TVetorPersistenteID &ids)
{
    const QList<TDiaHorario> dias = LerDias(banco, QStringLiteral("Cotas24"), QStringLiteral("Cota"), SemRepeticao(ids));
    EmTransacao(banco, [&] {
        TDConsulta atualizacao(banco);
        for (const TDiaHorario &d : dias) {
            // Every row starts afresh; a day with a missing hour has no summary.
            double maxima = NULO_REAL, minima = NULO_REAL, media = NULO_REAL;
            int horaMaxima = NULO_INT, horaMinima = NULO_INT;
            if (DiaCompleto(d)) {
                double soma = 0;
                for (int h = 0; h < HORAS_DIA; ++h) {
                    const double v = d.Valores[h];
                    soma += v;
                    if (EhNulo(maxima) || v > maxima) {
                        maxima = v;
                        horaMaxima = h + 1;
                    }
                    if (EhNulo(minima) || v < minima) {
                        minima = v;
                        horaMinima = h + 1;
                    }
                }
                media = soma / HORAS_DIA;
            }
            atualizacao.Executar(QStringLiteral("UPDATE Cotas24 SET Maxima = ?, Minima = ?, Media = ?,"
                                                " HoraMaxima = ?, HoraMinima = ? WHERE RegistroID = ?"),
                                 {Simples(banco, maxima), Simples(banco, minima), Simples(banco, media),
                                  Inteiro(banco, horaMaxima), Inteiro(banco, horaMinima), d.ID});
        }
    });
}

void AtualizarChuvas24(TDBanco &banco, const TVetorPersistenteID &ids)
{
    const QList<TDiaHorario> dias =
        LerDias(banco, QStringLiteral("Chuvas24"), QStringLiteral("Chuva"), SemRepeticao(ids));
    EmTransacao(banco, [&] {
        TDConsulta atualizacao(banco);
        for (const TDiaHorario &d : dias) {
            double maxima = NULO_REAL, total = NULO_REAL;
            int horaMaxima = NULO_INT;
            if (DiaCompleto(d)) {
                total = 0;
                for (int h = 0; h < HORAS_DIA; ++h) {
                    const double v = d.Valores[h];
                    total += v;
                    if (EhNulo(maxima) || v > maxima) {
                        maxima = v;
                        horaMaxima = h + 1;
                    }
                }
            }
            atualizacao.Executar(QStringLiteral("UPDATE Chuvas24 SET Maxima = ?, Total = ?, HoraMaxima = ?"
                                                " WHERE RegistroID = ?"),
                                 {Simples(banco, maxima), Simples(banco, total), Inteiro(banco, horaMaxima), d.ID});
        }
    });
}

// ---- Grain size -----------------------------------------------------------------------------

namespace {

const char *const PREFIXOS_MATERIAIS[] = {"MatFundo", "MatArraste", "MatSusp"};

} // namespace

void AtualizarGranulometria(TDBanco &banco, const TVetorPersistenteID &ids)
{
    const TVetorPersistenteID unicos = SemRepeticao(ids);
    const QStringList sufixos = SufixosDerivados();
    QHash<double, TVetorFloat> derivados;  // 66 values per record
    PercorrerLinhas(banco, QStringLiteral("Granulometria"), QStringLiteral("*"), unicos, true, [&](const TDConsulta &c) {
        TVetorFloat valores;
        for (const char *prefixo : PREFIXOS_MATERIAIS) {
            TVetorFloat peneiras;
            for (const char *sufixo : SUFIXOS_PENEIRAS)
                peneiras << LerSimples(c, QLatin1String(prefixo) + QLatin1String(sufixo));
            valores << CalcularMaterialGranulometria(peneiras);
        }
        derivados.insert(c.LerFloat(QStringLiteral("RegistroID")), valores);
    });

    QStringList atribuicoes;
    for (const char *prefixo : PREFIXOS_MATERIAIS)
        for (const QString &s : sufixos)
            atribuicoes << QLatin1String(prefixo) + s + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE Granulometria SET ") + atribuicoes.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE RegistroID = ?");

    EmTransacao(banco, [&] {
        TDConsulta atualizacao(banco);
        for (double id : unicos) {
            const auto it = derivados.constFind(id);
            if (it == derivados.constEnd())
                continue;
            QVariantList parametros;
            for (double v : *it)
                parametros << Simples(banco, v);
            parametros << id;
            atualizacao.Executar(sql, parametros);
        }
    });
}

} // namespace RecalculoResumos

// ---- The converter's recomputations ---------------------------------------------------------

void TImportarArquivoTexto::AtualizarChuvas2(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarChuvas2(banco, novos.Do(tregChuvas2));
}

void TImportarArquivoTexto::AtualizarCotasDuplas(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarCotasDuplas(banco, novos.Do(tregCotas));
}

void TImportarArquivoTexto::AtualizarGranulometria(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarGranulometria(banco, novos.Do(tregGranulometria));
}

void TImportarArquivoTexto::AtualizarCotas24(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarCotas24(banco, novos.Do(tregCotas24));
}

void TImportarArquivoTexto::AtualizarChuvas24(TDBanco &banco, const TNovosRegistros &novos)
{
    RecalculoResumos::AtualizarChuvas24(banco, novos.Do(tregChuvas24));
}

// The series records of the agency text files: 02 (a month of daily
// rainfall), 03 (rainfall read at 07:00 and 17:00), 04 (hourly rainfall), 05
// (a month of daily stage), 06 (stage read at 07:00 and 17:00) and 07 (hourly
// stage), their fields read and checked before anything is written, and what
// the run does with their rows after the lines (the rows kept in memory, the
// days a month does not have).
#include "interchange/logic/ImportarArquivoTexto.h"

#include "interchange/logic/ExecucaoTexto.h"

#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "data/DMapaColunas.h"
#include "interchange/logic/TextoAgencia.h"

#include <algorithm>
#include <vector>

using namespace ConversaoTexto;

namespace {

// A reading of records 03, 04, 06 and 07: the value written and its status.
struct TLeitura {
    double Valor = NULO_REAL;
    int Status = NULO_INT;
};

// The readers below that start with Tentar give false, with the reason in
// motivo, where the others raise ECampoInvalido with it: a handler tells a
// field that does not read, the common failure of a line, with no exception
// (m_falhaLinha).

bool TentarMes(QStringView campo, int &mes, QString &motivo)
{
    return TentarInteiroEntre(campo, QStringLiteral("mês"), 1, 12, mes, motivo);
}

bool TentarAno(QStringView campo, int &ano, QString &motivo)
{
    return TentarInteiroEntre(campo, QStringLiteral("ano"), 1, 9999, ano, motivo);
}

// Day of a column name: 01 to 31, whatever the month's length (the closing
// statements clear the days the month does not have).
bool TentarDiaColuna(QStringView campo, int &dia, QString &motivo)
{
    return TentarInteiroEntre(campo, QStringLiteral("dia"), 1, DIAS_MES, dia, motivo);
}

bool TentarHoraColuna(QStringView campo, int &hora, QString &motivo)
{
    return TentarInteiroEntre(campo, QStringLiteral("hora"), 0, 23, hora, motivo, true);
}

// Day, month and year of columns 11-18 (records 03, 04, 06, 07).
bool TentarDiaMesAno(const QString &linha, int &dia, int &mes, int &ano, QString &motivo)
{
    return TentarDiaColuna(TrechoColunas(linha, 11, 12), dia, motivo)
        && TentarMes(TrechoColunas(linha, 13, 14), mes, motivo) && TentarAno(TrechoColunas(linha, 15, 18), ano, motivo);
}

double PrimeiroDoMes(int mes, int ano)
{
    return CodificarData(1, mes, ano);
}

bool TentarDiaExistente(int dia, int mes, int ano, double &data, QString &motivo)
{
    if (!DataValida(dia, mes, ano)) {
        motivo = QStringLiteral("data %1/%2/%3 inválida").arg(DoisDigitos(dia), DoisDigitos(mes)).arg(ano);
        return false;
    }
    data = CodificarData(dia, mes, ano);
    return true;
}

QString NomeDia(int dia)
{
    return QStringLiteral("valor do dia ") + DoisDigitos(dia);
}

// A day's field, null when blank; the name the message gives is made only
// when the field fails.
bool TentarRealDia(QStringView campo, int dia, double &valor, QString &motivo)
{
    if (TentarRealOuNuloCampo(campo, valor))
        return true;
    motivo = MotivoCampoInvalido(NomeDia(dia), campo);
    return false;
}

bool TentarInteiroDia(QStringView campo, int dia, double &valor, QString &motivo)
{
    int inteiro = 0;
    if (campo.trimmed().isEmpty()) {
        valor = NULO_REAL;
        return true;
    }
    if (TentarInteiroCampo(campo, inteiro, true)) {
        valor = double(inteiro);
        return true;
    }
    motivo = MotivoCampoInvalido(NomeDia(dia), campo);
    return false;
}

// The readings of records 03, 04, 06 and 07 below give false when the
// value does not read (its reason is left to the caller, which names it).

// Record 03: empty or "777.7" no value; "999.9" accumulated into a later reading.
bool LeituraChuvas2(QStringView campo, TLeitura &l)
{
    const QStringView t = campo.trimmed();
    l = {};
    if (t.isEmpty() || t == QLatin1String("777.7"))
        return true;
    if (t == QLatin1String("999.9")) {
        l.Status = STATUS_ACUMULADO;
        return true;
    }
    l.Status = STATUS_REAL;
    return TentarRealCampo(t, l.Valor);
}

// Record 04: empty is no value; any other value is real.
bool LeituraChuvas24(QStringView campo, TLeitura &l)
{
    const QStringView t = campo.trimmed();
    l = {};
    if (t.isEmpty())
        return true;
    l.Status = STATUS_REAL;
    return TentarRealCampo(t, l.Valor);
}

// Records 06 and 07: empty, "7777" or "9999" no value; "8888" dry gauge.
bool LeituraCotas(QStringView campo, TLeitura &l)
{
    const QStringView t = campo.trimmed();
    l = {};
    if (t.isEmpty() || t == QLatin1String("7777") || t == QLatin1String("9999"))
        return true;
    if (t == QLatin1String("8888")) {
        l.Status = STATUS_REGUA_SECA;
        return true;
    }
    l.Status = STATUS_REAL;
    return TentarRealCampo(t, l.Valor);
}

using TLeituraDe = bool (*)(QStringView, TLeitura &);

// A reading of a two-reading line (records 03 and 06), or the reason it does not read.
bool TentarLeitura(TLeituraDe leitura, QStringView campo, const QString &nome, TLeitura &l, QString &motivo)
{
    if (leitura(campo, l))
        return true;
    motivo = MotivoCampoInvalido(nome, campo);
    return false;
}

// The day, hour and reading of an hourly line (records 04 and 07), the
// reading by the table's own rule.
struct TLinhaHoraria {
    double Data = 0;
    int Hora = 0;
    TLeitura Leitura;
};

bool TentarLinhaHoraria(const QString &linha, TLeituraDe leitura, TLinhaHoraria &h, QString &motivo)
{
    int dia, mes, ano;
    if (!TentarDiaMesAno(linha, dia, mes, ano, motivo) || !TentarDiaExistente(dia, mes, ano, h.Data, motivo)
        || !TentarHoraColuna(TrechoColunas(linha, 19, 20), h.Hora, motivo))
        return false;
    const QStringView campo = TrechoColunas(linha, 25, 28);
    if (leitura(campo, h.Leitura))
        return true;
    // The hour's name is made only for a value that does not read.
    motivo = MotivoCampoInvalido(QStringLiteral("valor da hora ") + DoisDigitos(h.Hora), campo);
    return false;
}

// A two-reading stage row of record 06 without readings yet.
TBCotas NovaCotaDupla(int codigo, double registroID, double data, double hora)
{
    TBCotas r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = registroID;
    r.Data = data;
    r.Hora = hora;
    r.MediaDiaria = 0;
    r.TipoMedicaoCotas = 1;
    for (int d = 1; d <= DIAS_MES; ++d)
        r.SetCotaStatus(d, NULO_INT);
    r.MaximaStatus = NULO_INT;
    r.MinimaStatus = NULO_INT;
    r.MediaStatus = NULO_INT;
    r.MediaAnualStatus = NULO_INT;
    return r;
}

// The tables whose rows the converter keeps in memory (part of the key).
constexpr int MEMORIA_CHUVAS2 = 1;
constexpr int MEMORIA_CHUVAS24 = 2;
constexpr int MEMORIA_COTAS_DUPLAS = 3;
constexpr int MEMORIA_COTAS24 = 4;

// Calls limpar for each day the month of `data` does not have.
template <class FLimpar>
void ParaDiasInexistentes(double data, FLimpar limpar)
{
    int d, m, a;
    DecodificarData(data, d, m, a);
    for (int dia = DiasNoMes(m, a) + 1; dia <= DIAS_MES; ++dia)
        limpar(dia);
}

} // namespace

std::unique_ptr<TBRegistro> ConversaoTexto::BuscarLinha(TDBanco &banco, TDRegistro &armazenador, int codigo,
                                                        double data, double hora)
{
    QString sql = QStringLiteral("SELECT RegistroID FROM ") + armazenador.TabelaPrincipal()
        + QStringLiteral(" WHERE EstacaoCodigo = ? AND NivelConsistencia = ? AND Importado = ? AND Temporario = ?"
                         " AND Removido = ? AND Data = ?");
    QVariantList parametros{codigo, NIVEL_BRUTO, AREA_IMPORTADO, 0, REMOVIDO_NAO,
                            ValorParametro(banco, TTipoCampo::Data, data)};
    if (!EhNulo(hora)) {
        sql += QStringLiteral(" AND MediaDiaria = ? AND Hora = ?");
        parametros << 0 << ValorParametro(banco, TTipoCampo::Hora, hora);
    }
    sql += QStringLiteral(" ORDER BY RegistroID");
    TDConsulta consulta(banco);
    consulta.Abrir(sql, parametros);
    if (consulta.FimDeDados())
        return nullptr;
    return armazenador.CarregarSemVersao(consulta.LerFloat(QStringLiteral("RegistroID")));
}

void ConversaoTexto::LimparDiasInexistentes(TBCotas &r)
{
    ParaDiasInexistentes(r.Data, [&](int dia) {
        r.SetCota(dia, NULO_REAL);
        r.SetCotaStatus(dia, NULO_INT);
    });
}

void ConversaoTexto::LimparDiasInexistentes(TBChuvas &r)
{
    ParaDiasInexistentes(r.Data, [&](int dia) {
        r.SetChuva(dia, NULO_REAL);
        r.SetChuvaStatus(dia, NULO_INT);
    });
}

void ConversaoTexto::LimparDiasInexistentes(TBChuvas2 &r)
{
    ParaDiasInexistentes(r.Data, [&](int dia) {
        for (int k = 1; k <= 2; ++k) {
            r.SetChuva(k, dia, NULO_REAL);
            r.SetChuvaStatus(k, dia, NULO_INT);
        }
    });
}

// ---- Record 02: a month of daily rainfall ----------------------------------------------

void TImportarArquivoTexto::GravarChuvas(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    // A field that does not read leaves the line with its reason.
    int mes = 0, ano = 0;
    if (!TentarMes(TrechoColunas(linha, 12, 13), mes, m_falhaLinha)
        || !TentarAno(TrechoColunas(linha, 14, 17), ano, m_falhaLinha))
        return;

    TBChuvas r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = ex.Id(numeroRegistro);
    r.Data = PrimeiroDoMes(mes, ano);
    r.TipoMedicaoChuvas = 1;
    for (int d = 1; d <= DIAS_MES; ++d) {
        double valor = 0;
        if (!TentarRealDia(TrechoColunas(linha, 5 * d + 13, 5 * d + 17), d, valor, m_falhaLinha))
            return;
        r.SetChuva(d, valor);
        r.SetChuvaStatus(d, NULO_INT);
    }

    // ResumoChuvas: only a month with every one of its days.
    const int n = NumeroDiasMes(mes, ano);
    double maxima = NULO_REAL, total = 0;
    int diaMaxima = NULO_INT, diasDeChuva = 0, presentes = 0;
    for (int d = 1; d <= n; ++d) {
        const double v = r.GetChuva(d);
        if (EhNulo(v))
            continue;
        ++presentes;
        if (EhNulo(maxima) || v > maxima) {
            maxima = v;
            diaMaxima = d;
        }
        total += v;
        if (v > 0)
            ++diasDeChuva;
    }
    if (presentes == n) {
        r.Maxima = maxima;
        r.DiaMaxima = diaMaxima;
        r.Total = QuinzeDigitos(total);
        r.NumDiasDeChuva = diasDeChuva;
    }
    r.MaximaStatus = NULO_INT;
    r.TotalStatus = NULO_INT;
    r.NumDiasDeChuvaStatus = NULO_INT;
    r.TotalAnualStatus = NULO_INT;
    if (ex.Memoria)
        LimparDiasInexistentes(r);
    ex.Chuvas->GravarRegistro(ex.Series(), r, true);
    ex.Nova(tregChuvas, r.RegistroID);
}

// ---- Record 03: rainfall read at 07:00 and 17:00 -----------------------------------------

void TImportarArquivoTexto::GravarChuvas2(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    // A field that does not read leaves the line with its reason.
    int dia, mes, ano;
    TLeitura l1, l2;
    if (!TentarDiaMesAno(linha, dia, mes, ano, m_falhaLinha)
        || !TentarLeitura(LeituraChuvas2, TrechoColunas(linha, 19, 23), QStringLiteral("leitura das 07:00"), l1,
                          m_falhaLinha)
        || !TentarLeitura(LeituraChuvas2, TrechoColunas(linha, 24, 28), QStringLiteral("leitura das 17:00"), l2,
                          m_falhaLinha))
        return;
    const double data = PrimeiroDoMes(mes, ano);

    // The carries belong to one station.
    int carga07 = ex.Carga07, carga17 = ex.Carga17;
    if (ex.EstacaoCarga != codigo)
        carga07 = carga17 = NULO_INT;
    const int status1 = (l1.Status != STATUS_ACUMULADO && carga07 == STATUS_ACUMULADO) ? STATUS_ACUMULADO : l1.Status;
    const int status2 = (l2.Status != STATUS_ACUMULADO && carga17 == STATUS_ACUMULADO) ? STATUS_ACUMULADO : l2.Status;

    const quint64 chave = TExecucao::Chave(MEMORIA_CHUVAS2, codigo, data, 0);
    const auto nova = [](TBChuvas2 &r) {
        r.Hora1 = CodificarHora(7, 0, 0);
        r.Hora2 = CodificarHora(17, 0, 0);
        r.TipoMedicaoChuvas = 1;
        for (int d = 1; d <= DIAS_MES; ++d) {
            r.SetChuvaStatus(1, d, NULO_INT);
            r.SetChuvaStatus(2, d, NULO_INT);
        }
        r.MaximaStatus = NULO_INT;
        r.TotalStatus = NULO_INT;
        r.NumDiasDeChuvaStatus = NULO_INT;
        r.TotalAnualStatus = NULO_INT;
    };
    const auto ler = [&](TBChuvas2 &r) {
        r.SetChuva(1, dia, l1.Valor);
        r.SetChuvaStatus(1, dia, status1);
        r.SetChuva(2, dia, l2.Valor);
        r.SetChuvaStatus(2, dia, status2);
    };
    if (ex.GravarLeitura<TBChuvas2>(tregChuvas2, chave, *ex.Chuvas2, codigo, data, numeroRegistro, nova, ler)) {
        DatasChuvas2 << data;
        EstacoesChuvas2 << codigo;
    }

    // Each slot carries the reading's own status, not the one the carry gave it.
    ex.EstacaoCarga = codigo;
    ex.Carga07 = l1.Status;
    ex.Carga17 = l2.Status;
}

// ---- Records 04 and 07: a new hourly day ---------------------------------------------------

void TImportarArquivoTexto::NovoDiaHorario(TBChuvas24 &r)
{
    r.TipoMedicaoChuvas = 3;
    for (int hora = 0; hora < 24; ++hora)
        r.SetChuvaStatus(hora, NULO_INT);
    r.MaximaStatus = NULO_INT;
    r.TotalStatus = NULO_INT;
}

void TImportarArquivoTexto::NovoDiaHorario(TBCotas24 &r)
{
    r.TipoMedicaoCotas = 3;
    for (int hora = 0; hora < 24; ++hora)
        r.SetCotaStatus(hora, NULO_INT);
    r.MaximaStatus = NULO_INT;
    r.MinimaStatus = NULO_INT;
    r.MediaStatus = NULO_INT;
}

// ---- Record 04: one hourly rainfall reading ------------------------------------------------

void TImportarArquivoTexto::GravarChuvas24(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    TLinhaHoraria h;
    if (!TentarLinhaHoraria(linha, LeituraChuvas24, h, m_falhaLinha))
        return;
    ex.GravarLeitura<TBChuvas24>(
        tregChuvas24, TExecucao::Chave(MEMORIA_CHUVAS24, codigo, h.Data, 0), *ex.Chuvas24, codigo, h.Data, numeroRegistro,
        [](TBChuvas24 &r) { NovoDiaHorario(r); },
        [&](TBChuvas24 &r) {
            r.SetChuva(h.Hora, h.Leitura.Valor);
            r.SetChuvaStatus(h.Hora, h.Leitura.Status);
        });
}

// ---- Record 05: a month of daily stage ---------------------------------------------------

void TImportarArquivoTexto::GravarCotas(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    // A field that does not read leaves the line with its reason.
    int mes = 0, ano = 0;
    if (!TentarMes(TrechoColunas(linha, 12, 13), mes, m_falhaLinha)
        || !TentarAno(TrechoColunas(linha, 14, 17), ano, m_falhaLinha))
        return;

    TBCotas r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = ex.Id(numeroRegistro);
    r.Data = PrimeiroDoMes(mes, ano);
    r.Hora = NULO_DATA;
    r.MediaDiaria = 1;
    r.TipoMedicaoCotas = 1;
    for (int d = 1; d <= DIAS_MES; ++d) {
        double valor = 0;
        if (!TentarInteiroDia(TrechoColunas(linha, 4 * d + 14, 4 * d + 17), d, valor, m_falhaLinha))
            return;
        r.SetCota(d, valor);
        r.SetCotaStatus(d, NULO_INT);
    }

    // ResumoCotas: from the days present, however many are missing.
    const int n = NumeroDiasMes(mes, ano);
    double soma = 0;
    int contagem = 0;
    for (int d = 1; d <= n; ++d) {
        const double v = r.GetCota(d);
        if (EhNulo(v))
            continue;
        if (contagem == 0 || v > r.Maxima) {
            r.Maxima = v;
            r.DiaMaxima = d;
        }
        if (contagem == 0 || v < r.Minima) {
            r.Minima = v;
            r.DiaMinima = d;
        }
        soma += v;
        ++contagem;
    }
    if (contagem > 0)
        r.Media = QuinzeDigitos(soma / contagem);
    r.MaximaStatus = NULO_INT;
    r.MinimaStatus = NULO_INT;
    r.MediaStatus = NULO_INT;
    r.MediaAnual = NULO_REAL;
    r.MediaAnualStatus = NULO_INT;
    if (ex.Memoria)
        LimparDiasInexistentes(r);
    ex.Cotas->GravarRegistro(ex.Series(), r, true);
    ex.Nova(tregCotas, r.RegistroID);
}

// ---- Record 06: stage read at 07:00 and 17:00 ----------------------------------------------

void TImportarArquivoTexto::GravarCotasDuplas(TExecucao &ex, const QString &linha, int codigo, int &numeroRegistro)
{
    // A field that does not read leaves the line with its reason.
    int dia, mes, ano;
    TLeitura leituras[2];
    if (!TentarDiaMesAno(linha, dia, mes, ano, m_falhaLinha)
        || !TentarLeitura(LeituraCotas, TrechoColunas(linha, 19, 22), QStringLiteral("leitura das 07:00"),
                          leituras[0], m_falhaLinha)
        || !TentarLeitura(LeituraCotas, TrechoColunas(linha, 23, 26), QStringLiteral("leitura das 17:00"),
                          leituras[1], m_falhaLinha))
        return;
    const double data = PrimeiroDoMes(mes, ano);
    const int horas[2] = {7, 17};

    if (!ex.Memoria) {
        for (int k = 0; k < 2; ++k) {
            const double hora = CodificarHora(horas[k], 0, 0);
            if (std::unique_ptr<TBRegistro> achado = BuscarLinha(ex.Banco, *ex.Cotas, codigo, data, hora)) {
                auto &existente = static_cast<TBCotas &>(*achado);
                existente.SetCota(dia, leituras[k].Valor);
                existente.SetCotaStatus(dia, leituras[k].Status);
                ex.Cotas->GravarRegistro(*ex.Consulta, existente, false);
                continue;
            }
            if (k == 1)
                ++numeroRegistro;
            TBCotas r = NovaCotaDupla(codigo, numeroRegistro, data, hora);
            r.SetCota(dia, leituras[k].Valor);
            r.SetCotaStatus(dia, leituras[k].Status);
            ex.Cotas->GravarRegistro(*ex.Consulta, r, true);
            DatasCotasDuplas << data;
            EstacoesCotasDuplas << codigo;
        }
        return;
    }

    // In memory: the rows the line lacks are inserted first (both or neither),
    // then the rows it found take its readings.
    quint64 chaves[2];
    TBRegistro *achados[2];
    std::unique_ptr<TBCotas> novas[2];
    for (int k = 0; k < 2; ++k) {
        chaves[k] = TExecucao::Chave(MEMORIA_COTAS_DUPLAS, codigo, data, horas[k]);
        achados[k] = ex.Achar(chaves[k], *ex.Cotas);
        if (achados[k])
            continue;
        if (k == 1)
            ++numeroRegistro;
        novas[k] = std::make_unique<TBCotas>(
            NovaCotaDupla(codigo, ex.Id(numeroRegistro), data, CodificarHora(horas[k], 0, 0)));
        novas[k]->SetCota(dia, leituras[k].Valor);
        novas[k]->SetCotaStatus(dia, leituras[k].Status);
        LimparDiasInexistentes(*novas[k]);
    }
    if (novas[0] || novas[1]) {
        TPontoNovas ponto(ex.Series(), ex.Paralelo != nullptr);
        for (int k = 0; k < 2; ++k)
            if (novas[k])
                ex.Cotas->GravarRegistro(ex.Series(), *novas[k], true);
        ponto.Liberar();
    }
    for (int k = 0; k < 2; ++k) {
        if (novas[k]) {
            ex.Nova(tregCotas, novas[k]->RegistroID);
            ex.LinhasMemoria[chaves[k]] = {std::move(novas[k]), ex.Cotas.get(), false};
            DatasCotasDuplas << data;
            EstacoesCotasDuplas << codigo;
        } else {
            auto &existente = static_cast<TBCotas &>(*achados[k]);
            existente.SetCota(dia, leituras[k].Valor);
            existente.SetCotaStatus(dia, leituras[k].Status);
            ex.LinhasMemoria[chaves[k]].Alterada = true;
        }
    }
}

// ---- Record 07: one hourly stage reading ---------------------------------------------------

void TImportarArquivoTexto::GravarCotas24(TExecucao &ex, const QString &linha, int codigo, int numeroRegistro)
{
    TLinhaHoraria h;
    if (!TentarLinhaHoraria(linha, LeituraCotas, h, m_falhaLinha))
        return;
    ex.GravarLeitura<TBCotas24>(
        tregCotas24, TExecucao::Chave(MEMORIA_COTAS24, codigo, h.Data, 0), *ex.Cotas24, codigo, h.Data, numeroRegistro,
        [](TBCotas24 &r) { NovoDiaHorario(r); },
        [&](TBCotas24 &r) {
            r.SetCota(h.Hora, h.Leitura.Valor);
            r.SetCotaStatus(h.Hora, h.Leitura.Status);
        });
}

// ---- After the lines: the rows kept in memory ----------------------------------------------

void TImportarArquivoTexto::Descarregar(TExecucao &ex, bool fim)
{
    // The rows later lines changed, once each, in the order of their identifiers.
    std::vector<TExecucao::TLinhaMemoria *> alteradas;
    for (auto &[chave, linha] : ex.LinhasMemoria)
        if (linha.Alterada)
            alteradas.push_back(&linha);
    std::sort(alteradas.begin(), alteradas.end(),
              [](const auto *a, const auto *b) { return a->Registro->RegistroID < b->Registro->RegistroID; });
    for (TExecucao::TLinhaMemoria *linha : alteradas) {
        TBRegistro &r = *linha->Registro;
        if (auto *cotas = dynamic_cast<TBCotas *>(&r))
            LimparDiasInexistentes(*cotas);
        else if (auto *chuvas2 = dynamic_cast<TBChuvas2 *>(&r))
            LimparDiasInexistentes(*chuvas2);
        linha->Armazenador->GravarRegistro(ex.Series(), r, false);
    }
    if (!fim)
        for (const auto &[chave, linha] : ex.LinhasMemoria)
            ex.Descarregadas.emplace(chave, linha.Registro->RegistroID);
    ex.LinhasMemoria.clear();
}

// ---- After the lines: days the month does not have ---------------------------------------------

void TImportarArquivoTexto::ExecutarFechamento(TExecucao &ex)
{
    struct TTabelaMensal {
        const char *Tabela;
        const char *Prefixo;
        QStringList Sufixos;  // one per reading
    };
    const TTabelaMensal tabelas[] = {
        {"Chuvas", "Chuva", {QString()}},
        {"Chuvas2", "Chuva", {QStringLiteral("_1"), QStringLiteral("_2")}},
        {"Cotas", "Cota", {QString()}},
        {"Vazoes", "Vazao", {QString()}},
    };
    for (const TTabelaMensal &t : tabelas) {
        const QString tabela = QString::fromLatin1(t.Tabela);
        // The rows by the length of their month (Gregorian calendar).
        QList<double> porDias[DIAS_MES + 1];
        ex.Consulta->Abrir(QStringLiteral("SELECT RegistroID, Data FROM ") + tabela);
        for (; !ex.Consulta->FimDeDados(); ex.Consulta->Proximo()) {
            const double data = ex.Consulta->LerData(QStringLiteral("Data"));
            if (EhNulo(data))
                continue;
            int d, m, a;
            DecodificarData(data, d, m, a);
            const int n = NumeroDiasMes(m, a);
            if (n < DIAS_MES)
                porDias[n] << ex.Consulta->LerFloat(QStringLiteral("RegistroID"));
        }
        ex.Consulta->Fechar();
        for (int n = 28; n < DIAS_MES; ++n) {
            if (porDias[n].isEmpty())
                continue;
            QStringList atribuicoes;
            for (int dia = n + 1; dia <= DIAS_MES; ++dia) {
                for (const QString &sufixo : t.Sufixos) {
                    const QString coluna = QString::fromLatin1(t.Prefixo) + DoisDigitos(dia);
                    atribuicoes << coluna + sufixo + QStringLiteral(" = NULL")
                                << coluna + QStringLiteral("Status") + sufixo + QStringLiteral(" = NULL");
                }
            }
            const QString sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ")
                + atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE RegistroID = ?");
            for (double id : porDias[n])
                ex.Consulta->Executar(sql, {id});
        }
    }
}

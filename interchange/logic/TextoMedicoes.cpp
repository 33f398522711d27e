// Measurement records of the agency text files, written into the intermediate
// database: 08 suspended sediment, 09 grain-size sample (a header and one line
// per sieve fraction), 10 cross section (a header and its verticals), 11
// discharge measurement summary, 12 rating curve (a header and its table).
// Every field is read and checked before anything is written, and every value
// is bound. The rows go through each kind's storage, a section's verticals and
// a curve's table rows one at a time as child rows; the curve's own row keeps
// its curve number as the line gives it (spaces included), which the storage
// would trim, so it is written by a statement of its own.
#include "interchange/logic/ImportarArquivoTexto.h"

#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DArmazenador.h"
#include "data/DMapaColunas.h"
#include "data/DMedicaoMapeada.h"
#include "core/RegistrosMedicao.h"
#include "interchange/logic/TextoAgencia.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Column 19 of a cross-section line, and the section types it gives.
constexpr int SECAO_REGUAS = 1;
constexpr int SECAO_MEDICAO = 2;

// Line kinds of records 09, 10 and 12.
const QString CABECALHO = QStringLiteral("1");
const QString FILHA = QStringLiteral("2");

QString Texto(const char *s)
{
    return QString::fromUtf8(s);
}

// The readers below that start with Tentar give false, with the reason in
// motivo, where the others raise ECampoInvalido with it: a handler tells a
// field that does not read, the common failure of a line, with no exception
// (m_falhaLinha).

bool TentarInteiroOuNulo(QStringView campo, const QString &nome, int &valor, QString &motivo)
{
    if (campo.trimmed().isEmpty()) {
        valor = NULO_INT;
        return true;
    }
    if (TentarInteiroCampo(campo, valor))
        return true;
    motivo = MotivoCampoInvalido(nome, campo);
    return false;
}

bool TentarRealOuNulo(QStringView campo, const QString &nome, double &valor, QString &motivo)
{
    if (TentarRealOuNuloCampo(campo, valor))
        return true;
    motivo = MotivoCampoInvalido(nome, campo);
    return false;
}

// The same with the field's name as written in a table of fields: made a
// text only for the reason of a field that does not read.
bool TentarRealOuNulo(QStringView campo, const char *nome, double &valor, QString &motivo)
{
    if (TentarRealOuNuloCampo(campo, valor))
        return true;
    motivo = MotivoCampoInvalido(Texto(nome), campo);
    return false;
}

QVariant InteiroMedicao(int v)
{
    return EhNulo(v) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v);
}

QVariant Real(TDBanco &banco, double v)
{
    return ValorParametro(banco, TTipoCampo::Real, v);
}

QVariant Data(TDBanco &banco, double v)
{
    return ValorParametro(banco, TTipoCampo::Data, v);
}

QVariant Hora(TDBanco &banco, double v)
{
    return ValorParametro(banco, TTipoCampo::Hora, v);
}

// A date of three fields (day, month, year); it must exist.
bool TentarData(const QString &linha, int dia, int mes, int ano, double &data, QString &motivo)
{
    struct TParte {
        int Coluna, Largura;
        const char *Nome;
        int Valor = 0;
    };
    TParte partes[] = {{dia, 2, "dia"}, {mes, 2, "mês"}, {ano, 4, "ano"}};
    for (TParte &p : partes) {
        const QStringView campo = TrechoColunas(linha, p.Coluna, p.Coluna + p.Largura - 1);
        if (!TentarInteiroCampo(campo, p.Valor)) {
            motivo = MotivoCampoInvalido(QString::fromUtf8(p.Nome), campo);
            return false;
        }
    }
    const int d = partes[0].Valor, m = partes[1].Valor, a = partes[2].Valor;
    if (!DataValida(d, m, a)) {
        motivo = QStringLiteral("data \"%1\" inválida").arg(TrechoColunas(linha, dia, ano + 3));
        return false;
    }
    data = CodificarData(d, m, a);
    return true;
}

// The same, or NULO_DATA when the eight columns are blank.
bool TentarDataOuNula(const QString &linha, int dia, int mes, int ano, double &data, QString &motivo)
{
    if (TrechoColunas(linha, dia, ano + 3).trimmed().isEmpty()) {
        data = NULO_DATA;
        return true;
    }
    return TentarData(linha, dia, mes, ano, data, motivo);
}

// An hour (0 to 23) or a minute (0 to 59) of its field.
bool TentarHoraOuMinuto(QStringView campo, bool hora, int &valor, QString &motivo)
{
    return hora ? TentarInteiroEntre(campo, QStringLiteral("hora"), 0, 23, valor, motivo, true)
                : TentarInteiroEntre(campo, QStringLiteral("minuto"), 0, 59, valor, motivo);
}

int LerHora(QStringView campo)
{
    int h = 0;
    if (QString motivo; !TentarHoraOuMinuto(campo, true, h, motivo))
        throw ECampoInvalido(motivo);
    return h;
}

int LerMinuto(QStringView campo)
{
    int m = 0;
    if (QString motivo; !TentarHoraOuMinuto(campo, false, m, motivo))
        throw ECampoInvalido(motivo);
    return m;
}

// The common columns of an imported raw measurement, with their values.
const QString COMUNS =
    QStringLiteral("RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, NivelConsistencia");

QVariantList Comuns(double registroID, int codigo)
{
    return {registroID, AREA_IMPORTADO, 0, REMOVIDO_NAO, REPETIDO_NENHUM, codigo, NIVEL_BRUTO};
}

// "INSERT INTO tabela (colunas) VALUES (?, ...)" with one marker per value.
void Inserir(TDBanco &banco, const QString &tabela, const QString &colunas, const QVariantList &valores)
{
    const QStringList marcas(valores.size(), QStringLiteral("?"));
    TDConsulta c(banco);
    c.Executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas, marcas.join(QStringLiteral(", "))),
               valores);
}

// Column of a sieve fraction by material and diameter text (verbatim, ten
// characters); empty when they give none.
QString ColunaFracao(QStringView material, QStringView diametro)
{
    static const char *diametros[] = {"00015.9000", "00008.0000", "00004.0000", "00002.0000", "00001.0000",
                                      "00000.5000", "00000.2500", "00000.1250", "00000.0625"};
    static const char *sufixos[] = {"15_9", "8_0", "4_0", "2_0", "1_0", "0_5", "0_25", "0_125", "0_0625"};
    QString prefixo;
    if (material == QLatin1String("1"))
        prefixo = QStringLiteral("MatSusp");
    else if (material == QLatin1String("2"))
        prefixo = QStringLiteral("MatFundo");
    else if (material == QLatin1String("3"))
        prefixo = QStringLiteral("MatArraste");
    else
        return {};
    for (size_t i = 0; i < std::size(diametros); ++i)
        if (diametro == QLatin1String(diametros[i]))
            return prefixo + QLatin1String(sufixos[i]);
    return {};
}

// The bed-load figures of a grain-size header of material 3, by column, as
// the header gives them; inicio: the start time in minutes of the day.
struct TCampoArraste {
    const char *Coluna;
    double Valor;
};

bool TentarArraste(const QString &linha, int inicio, std::vector<TCampoArraste> &valores, QString &motivo)
{
    int horaFinal = 0, minutoFinal = 0;
    if (!TentarHoraOuMinuto(TrechoColunas(linha, 54, 55), true, horaFinal, motivo)
        || !TentarHoraOuMinuto(TrechoColunas(linha, 56, 57), false, minutoFinal, motivo))
        return false;
    // Minutes of collection; negative when the end is earlier than the start.
    const double tempo = std::round(((horaFinal * 60 + minutoFinal) - inicio) * 10000.0) / 10000.0;
    struct TCampo {
        const char *Coluna;
        int De, Ate;
        const char *Nome;
    };
    static const TCampo campos[] = {{"MatArrasteVazao", 29, 41, "vazão de arraste"},
                                    {"MatArrasteLargRio", 69, 78, "largura do rio"},
                                    {"MatArrasteLargEquip", 79, 88, "largura do equipamento"},
                                    {"MatArrastePesoMat", 89, 99, "peso do material"},
                                    {"MatArrasteVelMedia", 58, 68, "velocidade média"},
                                    {"MatArrasteTempAgua", 48, 53, "temperatura da água"},
                                    {"MatArrasteTempAr", 42, 47, "temperatura do ar"}};
    for (const TCampo &c : campos) {
        double v = 0;
        if (!TentarRealOuNulo(TrechoColunas(linha, c.De, c.Ate), c.Nome, v, motivo))
            return false;
        valores.push_back({c.Coluna, v});
    }
    valores.push_back({"MatArrasteTempoColeta", tempo});
    return true;
}

// Stage of a rating-curve table row (columns 17-20): a whole number, negative
// when a "-" stands anywhere in the field.
bool TentarCotaTabela(const QString &linha, int &cota, QString &motivo)
{
    const QStringView original = TrechoColunas(linha, 17, 20);
    const bool negativa = original.contains(QLatin1Char('-'));
    // A copy only to take the signs out.
    QString semSinais;
    QStringView campo = original;
    if (negativa) {
        semSinais = original.toString();
        semSinais.remove(QLatin1Char('-'));
        campo = semSinais;
    }
    if (campo.trimmed().isEmpty()) {
        motivo = QStringLiteral("cota da tabela \"%1\" inválida").arg(original.trimmed());
        return false;
    }
    if (!TentarInteiroCampo(campo, cota)) {
        motivo = MotivoCampoInvalido(QStringLiteral("cota da tabela"), campo);
        return false;
    }
    if (negativa)
        cota = -cota;
    return true;
}

int CotaTabela(const QString &linha)
{
    int cota = 0;
    if (QString motivo; !TentarCotaTabela(linha, cota, motivo))
        throw ECampoInvalido(motivo);
    return cota;
}

// The values of a rating-curve header line, read and checked.
struct TCabecalhoCurva {
    int Codigo = NULO_INT;
    QString NumeroCurva;
    double Inicio = NULO_DATA;
    double Fim = NULO_DATA;
    double CotaMinima = NULO_REAL;
    double CotaMaxima = NULO_REAL;
};

bool TentarCabecalhoCurva(const QString &linha, TCabecalhoCurva &c, QString &motivo)
{
    const QStringView codigo = TrechoColunas(linha, 3, 10);
    if (!TentarInteiroCampo(codigo, c.Codigo)) {
        motivo = MotivoCampoInvalido(QStringLiteral("código da estação"), codigo);
        return false;
    }
    c.NumeroCurva = Colunas(linha, 11, 15);
    return TentarDataOuNula(linha, 17, 19, 21, c.Inicio, motivo) && TentarDataOuNula(linha, 25, 27, 29, c.Fim, motivo)
        && TentarRealOuNulo(TrechoColunas(linha, 33, 36), QStringLiteral("cota mínima"), c.CotaMinima, motivo)
        && TentarRealOuNulo(TrechoColunas(linha, 37, 40), QStringLiteral("cota máxima"), c.CotaMaxima, motivo);
}

TCabecalhoCurva LerCabecalhoCurva(const QString &linha)
{
    TCabecalhoCurva c;
    if (QString motivo; !TentarCabecalhoCurva(linha, c, motivo))
        throw ECampoInvalido(motivo);
    return c;
}

} // namespace

// ---- Record 08: suspended sediment -------------------------------------------------------------

void TImportarArquivoTexto::GravarSedimentos(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro)
{
    TBSedimentos r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = numeroRegistro;
    // A field that does not read leaves the line with its reason.
    if (!TentarData(linha, 11, 13, 15, r.Data, m_falhaLinha)
        || !TentarRealOuNulo(TrechoColunas(linha, 22, 31), QStringLiteral("concentração de sedimentos"),
                             r.ConcentracaoMatSuspensao, m_falhaLinha)
        || !TentarRealOuNulo(TrechoColunas(linha, 32, 35), QStringLiteral("cota"), r.Cota, m_falhaLinha)
        || !TentarRealOuNulo(TrechoColunas(linha, 36, 48), QStringLiteral("vazão"), r.Vazao, m_falhaLinha))
        return;
    r.DataLiq = r.Data;
    TDConsulta c(banco);
    Medicao(banco, tregSedimentos).GravarRegistro(c, r, true);
}

// ---- Record 09: grain-size sample --------------------------------------------------------------

void TImportarArquivoTexto::EsquecerAmostra()
{
    m_amostra.reset();
    m_chaveAmostra.Achada = false;
}

TImportarArquivoTexto::TChaveAmostra &TImportarArquivoTexto::ChaveAmostra(TDBanco &banco, int codigo, double data,
                                                                           double inicio)
{
    TChaveAmostra &c = m_chaveAmostra;
    if (c.Banco != &banco || c.Data != data || c.Inicio != inicio)
        c = {&banco, codigo, data, inicio, Data(banco, data), Hora(banco, inicio)};
    else if (c.Codigo != codigo) {
        c.Codigo = codigo;
        c.Achada = false;
    }
    return c;
}

void TImportarArquivoTexto::GravarGranulometria(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro,
                                                QStringList &errosGranulometria)
{
    const QStringView material = TrechoColunas(linha, 11, 11);
    // A field that does not read leaves the line with its reason.
    double data = 0;
    int horaInicial = 0, minutoInicial = 0;
    if (!TentarData(linha, 12, 14, 16, data, m_falhaLinha)
        || !TentarHoraOuMinuto(TrechoColunas(linha, 20, 21), true, horaInicial, m_falhaLinha)
        || !TentarHoraOuMinuto(TrechoColunas(linha, 22, 23), false, minutoInicial, m_falhaLinha))
        return;
    const double inicio = CodificarHora(horaInicial, minutoInicial, 0);
    const QStringView tipoLinha = TrechoColunas(linha, 24, 24);
    if (tipoLinha != CABECALHO && tipoLinha != FILHA)
        return;

    // The sample of this station, date and start time.
    double achado = NULO_REAL;
    TChaveAmostra &chave = ChaveAmostra(banco, codigo, data, inicio);
    if (chave.Achada) {
        achado = chave.RegistroID;
    } else {
        TDConsulta c(banco);
        c.Abrir(QStringLiteral("SELECT RegistroID FROM Granulometria WHERE EstacaoCodigo = ? AND Data = ? AND "
                               "HoraInicial = ? ORDER BY RegistroID"),
                {codigo, chave.ParametroData, chave.ParametroHora});
        if (!c.FimDeDados())
            achado = c.LerFloat(QStringLiteral("RegistroID"));
        chave.RegistroID = achado;
        chave.Achada = true;
    }

    TDRegistro &granulometria = Medicao(banco, tregGranulometria);
    // The sample found, read whole to take the line's figures, unless the
    // line before wrote it (its row as this one would read it).
    if (m_amostra && m_amostraID != achado)
        m_amostra.reset();
    const auto achada = [&]() -> TBGranulometria & {
        if (!m_amostra) {
            m_amostra = granulometria.CarregarSemVersao(achado);
            if (!m_amostra)
                throw ECampoInvalido(QStringLiteral("amostra de granulometria não encontrada"));
            m_amostraID = achado;
        }
        return static_cast<TBGranulometria &>(*m_amostra);
    };
    TDConsulta c(banco);
    if (tipoLinha == CABECALHO) {
        double cota = 0;
        if (!TentarRealOuNulo(TrechoColunas(linha, 25, 28), QStringLiteral("cota"), cota, m_falhaLinha))
            return;
        const bool arraste = material == QLatin1String("3");
        std::vector<TCampoArraste> valoresArraste;
        if (arraste && !TentarArraste(linha, horaInicial * 60 + minutoInicial, valoresArraste, m_falhaLinha))
            return;
        if (EhNulo(achado)) {
            TBGranulometria r;
            PrepararImportado(r, codigo, NIVEL_BRUTO);
            r.RegistroID = numeroRegistro;
            r.Data = data;
            r.HoraInicial = inicio;
            r.Cota = cota;
            for (const TCampoArraste &v : valoresArraste)
                r.SetMaterial(QLatin1String(v.Coluna), v.Valor);
            granulometria.GravarRegistro(c, r, true);
            // The one sample of its key now (the look-up found none), kept
            // for the fraction lines after it as they would read it back:
            // every value it has is written again as it was.
            chave.RegistroID = numeroRegistro;
            m_amostra = std::make_unique<TBGranulometria>(r);
            m_amostraID = numeroRegistro;
            HorasGranulometria << inicio;
            DatasGranulometria << data;
            EstacoesGranulometria << codigo;
        } else if (arraste) {
            TBGranulometria &r = achada();
            for (const TCampoArraste &v : valoresArraste)
                r.SetMaterial(QLatin1String(v.Coluna), v.Valor);
            granulometria.GravarRegistro(c, r, false);
        }
        return;
    }

    // A fraction line.
    const QString coluna = ColunaFracao(material, TrechoColunas(linha, 25, 34));
    double percentual = 0;
    if (!TentarRealOuNulo(TrechoColunas(linha, 35, 40), QStringLiteral("percentual"), percentual, m_falhaLinha))
        return;
    if (coluna.isEmpty() || EhNulo(achado)) {
        // No column for it, or no sample to put it in: the user may keep it.
        errosGranulometria << linha;
        return;
    }
    TBGranulometria &r = achada();
    r.SetMaterial(coluna, percentual);
    granulometria.GravarRegistro(c, r, false);
}

// ---- Record 10: cross section ----------------------------------------------------------------

void TImportarArquivoTexto::GravarPerfilTransversal(TDBanco &banco, const QString &linha, int codigo,
                                                    int numeroRegistro)
{
    const QStringView tipoLinha = TrechoColunas(linha, 25, 25);
    // A field that does not read leaves the line with its reason.
    if (tipoLinha == CABECALHO) {
        double data = 0;
        int tipoSecao = 0;
        if (!TentarData(linha, 11, 13, 15, data, m_falhaLinha)
            || !TentarInteiroOuNulo(TrechoColunas(linha, 19, 19), QStringLiteral("tipo da seção"), tipoSecao,
                                    m_falhaLinha))
            return;
        if (tipoSecao == 1)
            tipoSecao = SECAO_MEDICAO;
        else if (tipoSecao == 2)
            tipoSecao = SECAO_REGUAS;
        // A curve still waiting for its table is written as it is.
        if (!CurvaPendente.isEmpty())
            GravarCurvaPendente(banco);
        // Its verticals follow on lines of their own, each added to its rows.
        TBPerfilTransversal r;
        PrepararImportado(r, codigo, NIVEL_BRUTO);
        r.RegistroID = numeroRegistro;
        r.Data = data;
        r.TipoSecao = tipoSecao;
        r.ElmGeomPassoCota = NULO_REAL;  // the line gives none
        TDConsulta c(banco);
        Medicao(banco, tregPerfilTransversal).GravarRegistro(c, r, true);
        RegistroPai = RegistroPaiPerfil = numeroRegistro;
    } else if (tipoLinha == FILHA) {
        double distancia = 0, cota = 0;
        if (!TentarRealOuNulo(TrechoColunas(linha, 29, 32), QStringLiteral("distância"), distancia, m_falhaLinha)
            || !TentarRealOuNulo(TrechoColunas(linha, 33, 39), QStringLiteral("cota"), cota, m_falhaLinha))
            return;
        if (RegistroPaiPerfil == 0) {
            m_falhaLinha = QStringLiteral("vertical sem cabeçalho de perfil transversal");
            return;
        }
        // The vertical as the section's row 1, added to the section's rows.
        TBPerfilTransversal r;
        r.RegistroID = RegistroPaiPerfil;
        r.Removido = REMOVIDO_NAO;
        r.SetVerticalDistancia(1, distancia);
        r.SetVerticalCota(1, cota);
        TDConsulta c(banco);
        Medicao(banco, tregPerfilTransversal).AdicionarLinhaFilha(c, QStringLiteral("PerfilTransversalVert"), r, 1);
    }
}

// ---- Record 11: discharge measurement summary ----------------------------------------------------

void TImportarArquivoTexto::GravarResumoDescarga(TDBanco &banco, const QString &linha, int codigo,
                                                 int numeroRegistro)
{
    TBResumoDescarga r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = numeroRegistro;
    // A field that does not read leaves the line with its reason (the time's
    // two fields raise, as either may be read first).
    if (!TentarData(linha, 11, 13, 15, r.Data, m_falhaLinha))
        return;
    if (!TrechoColunas(linha, 19, 22).trimmed().isEmpty())
        r.Hora = CodificarHora(LerHora(TrechoColunas(linha, 19, 20)), LerMinuto(TrechoColunas(linha, 21, 22)), 0);
    struct TCampo {
        int De, Ate;
        const char *Nome;
        double TBResumoDescarga::*Valor;
    };
    static const TCampo campos[] = {{32, 35, "cota", &TBResumoDescarga::Cota},
                                    {36, 45, "vazão", &TBResumoDescarga::Vazao},
                                    {46, 54, "área molhada", &TBResumoDescarga::AreaMolhada},
                                    {55, 63, "largura", &TBResumoDescarga::Largura},
                                    {64, 72, "profundidade", &TBResumoDescarga::Profundidade},
                                    {73, 82, "velocidade média", &TBResumoDescarga::VelMedia}};
    for (const TCampo &c : campos)
        if (!TentarRealOuNulo(TrechoColunas(linha, c.De, c.Ate), c.Nome, r.*c.Valor, m_falhaLinha))
            return;
    TDConsulta c(banco);
    Medicao(banco, tregResumoDescarga).GravarRegistro(c, r, true);
}

// ---- Record 12: rating curve -------------------------------------------------------------------

void TImportarArquivoTexto::GravarCurvaPendente(TDBanco &banco, double passoCota)
{
    const TCabecalhoCurva c = LerCabecalhoCurva(CurvaPendente);
    Inserir(banco, QStringLiteral("CurvaDescarga"),
            COMUNS
                + QStringLiteral(", PeriodoValidadeInicio, PeriodoValidadeFim, CotaMinima, CotaMaxima, TipoCurva, "
                                 "NumeroCurva, TipoEquacao, CoefA, CoefH0, CoefN, CoefA0, CoefA1, CoefA2, CoefA3, "
                                 "TabelaPassoCota, DataIns"),
            Comuns(RegistroPaiCurva, c.Codigo)
                << Data(banco, c.Inicio) << Data(banco, c.Fim) << Real(banco, c.CotaMinima)
                << Real(banco, c.CotaMaxima) << CURVA_TABELA << c.NumeroCurva << InteiroMedicao(NULO_INT)
                // A table curve has no equation: its seven coefficients are null.
                << Real(banco, NULO_REAL) << Real(banco, NULO_REAL) << Real(banco, NULO_REAL)
                << Real(banco, NULO_REAL) << Real(banco, NULO_REAL) << Real(banco, NULO_REAL)
                << Real(banco, NULO_REAL) << Real(banco, passoCota) << Data(banco, HojeGravacao()));
    CurvaPendente.clear();
    PrimeiraLinhaTabela.clear();
}

void TImportarArquivoTexto::GravarCurvaDescarga(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro)
{
    Q_UNUSED(codigo);
    const QStringView tipoLinha = TrechoColunas(linha, 16, 16);
    // A field that does not read leaves the line with its reason.
    if (tipoLinha == CABECALHO) {
        // Checked now, written when the table gives its step.
        if (TCabecalhoCurva lido; !TentarCabecalhoCurva(linha, lido, m_falhaLinha))
            return;
        if (!CurvaPendente.isEmpty())
            GravarCurvaPendente(banco);
        CurvaPendente = linha;
        PrimeiraLinhaTabela.clear();
        RegistroPai = RegistroPaiCurva = numeroRegistro;
    } else if (tipoLinha == FILHA) {
        int cota = 0;
        double vazao = 0;
        if (!TentarCotaTabela(linha, cota, m_falhaLinha)
            || !TentarRealOuNulo(TrechoColunas(linha, 21, 28), QStringLiteral("vazão"), vazao, m_falhaLinha))
            return;
        if (RegistroPaiCurva == 0) {
            m_falhaLinha = QStringLiteral("linha da tabela sem cabeçalho de curva de descarga");
            return;
        }
        // The step is the distance between the first two lines. A table may be
        // listed from the top down; its rows are read back from the lowest
        // stage up, so the curve keeps the step as a positive distance.
        if (!CurvaPendente.isEmpty() && !PrimeiraLinhaTabela.isEmpty())
            GravarCurvaPendente(banco, double(std::abs(cota - CotaTabela(PrimeiraLinhaTabela))));
        else
            PrimeiraLinhaTabela = linha;
        // The table line as the curve's row 1, added to the curve's rows.
        TBCurvaDescarga r;
        r.RegistroID = RegistroPaiCurva;
        r.Removido = REMOVIDO_NAO;
        r.SetTabelaVazao(1, vazao);
        r.SetTabelaCota(1, cota);
        TDConsulta c(banco);
        Medicao(banco, tregCurvaDescarga).AdicionarLinhaFilha(c, QStringLiteral("CurvaDescargaTabelaVazao"), r, 1);
    }
}

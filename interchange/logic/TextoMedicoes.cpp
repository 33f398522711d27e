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

int InteiroOuNuloMedicao(QStringView campo, const QString &nome)
{
    return campo.trimmed().isEmpty() ? NULO_INT : LerInteiroCampo(campo, nome);
}

double RealOuNuloMedicao(QStringView campo, const QString &nome)
{
    return campo.trimmed().isEmpty() ? NULO_REAL : LerRealCampo(campo, nome);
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
double LerData(const QString &linha, int dia, int mes, int ano)
{
    const int d = LerInteiroCampo(TrechoColunas(linha, dia, dia + 1), QStringLiteral("dia"));
    const int m = LerInteiroCampo(TrechoColunas(linha, mes, mes + 1), QStringLiteral("mês"));
    const int a = LerInteiroCampo(TrechoColunas(linha, ano, ano + 3), QStringLiteral("ano"));
    if (!DataValida(d, m, a))
        throw ECampoInvalido(QStringLiteral("data \"%1\" inválida").arg(TrechoColunas(linha, dia, ano + 3)));
    return CodificarData(d, m, a);
}

// The same, or NULO_DATA when the eight columns are blank.
double LerDataOuNula(const QString &linha, int dia, int mes, int ano)
{
    if (TrechoColunas(linha, dia, ano + 3).trimmed().isEmpty())
        return NULO_DATA;
    return LerData(linha, dia, mes, ano);
}

int LerHora(QStringView campo)
{
    const int h = LerInteiroCampo(campo, QStringLiteral("hora"));
    if (h > 23)
        throw ECampoInvalido(QStringLiteral("hora \"%1\" inválida").arg(campo.trimmed()));
    return h;
}

int LerMinuto(QStringView campo)
{
    const int m = LerInteiroCampo(campo, QStringLiteral("minuto"));
    if (m > 59)
        throw ECampoInvalido(QStringLiteral("minuto \"%1\" inválido").arg(campo.trimmed()));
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

// Stage of a rating-curve table row (columns 17-20): a whole number, negative
// when a "-" stands anywhere in the field.
int CotaTabela(const QString &linha)
{
    QString campo = Colunas(linha, 17, 20);
    const bool negativa = campo.contains(QLatin1Char('-'));
    const QString original = campo;
    campo.remove(QLatin1Char('-'));
    if (campo.trimmed().isEmpty())
        throw ECampoInvalido(QStringLiteral("cota da tabela \"%1\" inválida").arg(original.trimmed()));
    const int cota = LerInteiroCampo(campo, QStringLiteral("cota da tabela"));
    return negativa ? -cota : cota;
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

TCabecalhoCurva LerCabecalhoCurva(const QString &linha)
{
    TCabecalhoCurva c;
    c.Codigo = LerInteiroCampo(TrechoColunas(linha, 3, 10), QStringLiteral("código da estação"));
    c.NumeroCurva = Colunas(linha, 11, 15);
    c.Inicio = LerDataOuNula(linha, 17, 19, 21);
    c.Fim = LerDataOuNula(linha, 25, 27, 29);
    c.CotaMinima = RealOuNuloMedicao(TrechoColunas(linha, 33, 36), QStringLiteral("cota mínima"));
    c.CotaMaxima = RealOuNuloMedicao(TrechoColunas(linha, 37, 40), QStringLiteral("cota máxima"));
    return c;
}

} // namespace

// ---- Record 08: suspended sediment -------------------------------------------------------------

void TImportarArquivoTexto::GravarSedimentos(TDBanco &banco, const QString &linha, int codigo, int numeroRegistro)
{
    TBSedimentos r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = numeroRegistro;
    r.Data = r.DataLiq = LerData(linha, 11, 13, 15);
    r.ConcentracaoMatSuspensao =
        RealOuNuloMedicao(TrechoColunas(linha, 22, 31), QStringLiteral("concentração de sedimentos"));
    r.Cota = RealOuNuloMedicao(TrechoColunas(linha, 32, 35), QStringLiteral("cota"));
    r.Vazao = RealOuNuloMedicao(TrechoColunas(linha, 36, 48), QStringLiteral("vazão"));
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
    const double data = LerData(linha, 12, 14, 16);
    const int horaInicial = LerHora(TrechoColunas(linha, 20, 21));
    const int minutoInicial = LerMinuto(TrechoColunas(linha, 22, 23));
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
        const double cota = RealOuNuloMedicao(TrechoColunas(linha, 25, 28), QStringLiteral("cota"));
        const bool arraste = material == QLatin1String("3");
        struct TCampoArraste {
            const char *Coluna;
            double Valor;
        };
        std::vector<TCampoArraste> valoresArraste;
        if (arraste) {
            const int horaFinal = LerHora(TrechoColunas(linha, 54, 55));
            const int minutoFinal = LerMinuto(TrechoColunas(linha, 56, 57));
            // Minutes of collection; negative when the end is earlier than the start.
            const double tempo = std::round(((horaFinal * 60 + minutoFinal) - (horaInicial * 60 + minutoInicial))
                                            * 10000.0)
                / 10000.0;
            valoresArraste = {
                {"MatArrasteVazao", RealOuNuloMedicao(TrechoColunas(linha, 29, 41), QStringLiteral("vazão de arraste"))},
                {"MatArrasteLargRio", RealOuNuloMedicao(TrechoColunas(linha, 69, 78), QStringLiteral("largura do rio"))},
                {"MatArrasteLargEquip",
                 RealOuNuloMedicao(TrechoColunas(linha, 79, 88), QStringLiteral("largura do equipamento"))},
                {"MatArrastePesoMat", RealOuNuloMedicao(TrechoColunas(linha, 89, 99), QStringLiteral("peso do material"))},
                {"MatArrasteVelMedia", RealOuNuloMedicao(TrechoColunas(linha, 58, 68), QStringLiteral("velocidade média"))},
                {"MatArrasteTempAgua",
                 RealOuNuloMedicao(TrechoColunas(linha, 48, 53), QStringLiteral("temperatura da água"))},
                {"MatArrasteTempAr", RealOuNuloMedicao(TrechoColunas(linha, 42, 47), QStringLiteral("temperatura do ar"))},
                {"MatArrasteTempoColeta", tempo},
            };
        }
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
    const double percentual = RealOuNuloMedicao(TrechoColunas(linha, 35, 40), QStringLiteral("percentual"));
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
    if (tipoLinha == CABECALHO) {
        const double data = LerData(linha, 11, 13, 15);
        int tipoSecao = InteiroOuNuloMedicao(TrechoColunas(linha, 19, 19), QStringLiteral("tipo da seção"));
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
        const double distancia = RealOuNuloMedicao(TrechoColunas(linha, 29, 32), QStringLiteral("distância"));
        const double cota = RealOuNuloMedicao(TrechoColunas(linha, 33, 39), QStringLiteral("cota"));
        if (RegistroPaiPerfil == 0)
            throw ECampoInvalido(QStringLiteral("vertical sem cabeçalho de perfil transversal"));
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
    r.Data = LerData(linha, 11, 13, 15);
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
        r.*c.Valor = RealOuNuloMedicao(TrechoColunas(linha, c.De, c.Ate), Texto(c.Nome));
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
    if (tipoLinha == CABECALHO) {
        LerCabecalhoCurva(linha);  // checked now, written when the table gives its step
        if (!CurvaPendente.isEmpty())
            GravarCurvaPendente(banco);
        CurvaPendente = linha;
        PrimeiraLinhaTabela.clear();
        RegistroPai = RegistroPaiCurva = numeroRegistro;
    } else if (tipoLinha == FILHA) {
        const int cota = CotaTabela(linha);
        const double vazao = RealOuNuloMedicao(TrechoColunas(linha, 21, 28), QStringLiteral("vazão"));
        if (RegistroPaiCurva == 0)
            throw ECampoInvalido(QStringLiteral("linha da tabela sem cabeçalho de curva de descarga"));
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

// The conversion of the DAEE-SP import: the chosen stations' months of the
// working copy become Chuvas, Cotas and Vazoes rows of the intermediate
// database, stored through the storage classes of the three kinds, every
// value bound.
//
// The source rows are read a few stations at a time (their NroPosto bound),
// ordered by prefix, station and month, so each station's months come
// together and its summary entries are one set.

#include "interchange/logic/ConversaoDAEE.h"
#include "core/Datas.h"
#include "core/TextoUtf8.h"
#include "interchange/logic/TextoAgencia.h"
#include "interchange/logic/ImportacaoTexto.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DMedicaoMapeada.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <memory>

namespace {

// Stations per source query: their months are held in memory at once.
constexpr qsizetype LOTE_ESTACOES = 20;


// A text of a series after its rules: no value (Nulo), or the value's text
// (held here, a short one without a block of its own: a month's days read
// and write none); and its status.
struct TTextoSerie {
    bool Nulo = true;
    QVarLengthArray<QChar, 24> Texto;
    int Status = STATUS_BRANCO;

    QStringView Vista() const { return QStringView(Texto.constData(), Texto.size()); }
};

TTextoSerie TextoChuva(QStringView texto)
{
    static const QStringList brancos{QString(), S("888,8"), S("999,9"), S("888.8"), S("999.9")};
    if (brancos.contains(texto))
        return {true, {}, STATUS_BRANCO};
    TTextoSerie t{false, {}, STATUS_REAL};
    t.Texto.append(texto.data(), texto.size());
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        t.Texto[virgula] = QLatin1Char('.');
    return t;
}

TTextoSerie TextoCota(QStringView texto, bool moverSinal)
{
    static const QStringList brancos{QString(), S("99999,999"), S("100000"), S("99999.999")};
    if (brancos.contains(texto))
        return {true, {}, STATUS_BRANCO};
    if (texto == QLatin1String("9.999"))
        return {true, {}, STATUS_REAL};
    // Every "," a "."; with moverSinal the first "-" goes to the front.
    TTextoSerie t{false, {}, STATUS_REAL};
    const qsizetype menos = moverSinal ? texto.indexOf(QLatin1Char('-')) : -1;
    t.Texto.reserve(texto.size());
    if (menos >= 0)
        t.Texto.append(QLatin1Char('-'));
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (i != menos)
            t.Texto.append(texto[i] == QLatin1Char(',') ? QChar(QLatin1Char('.')) : texto[i]);
    return t;
}

// The value of a text of a series into v; false, with the reason in motivo,
// for a text that does not read (a month's conversion names its column and
// raises once, instead of catching a reader's failure to raise its own).
bool Valor(const TTextoSerie &t, TValorDAEE &v, QString &motivo)
{
    if (t.Nulo) {
        v = {NULO_REAL, t.Status};
        return true;
    }
    double valor = 0;
    if (!TentarRealCampo(t.Vista(), valor)) {
        static const QString nome = S("valor");
        motivo = MotivoCampoInvalido(nome, t.Vista());
        return false;
    }
    v = {valor, t.Status};
    return true;
}

// The day's mean of its two readings into v; false, with the reason in
// motivo, when one is not whole.
bool Media(const TTextoSerie &r1, const TTextoSerie &r2, TValorDAEE &v, QString &motivo)
{
    // A day with a reading missing has no mean.
    if (r1.Nulo || r2.Nulo) {
        v = {NULO_REAL, STATUS_BRANCO};
        return true;
    }
    if (r1.Vista() == QLatin1String("0") && r2.Vista() == QLatin1String("0")) {
        v = {0, STATUS_BRANCO};
        return true;
    }
    static const QString nome = S("leitura de cota");
    int leitura1 = 0, leitura2 = 0;
    for (const auto &[texto, leitura] : {std::pair{r1.Vista(), &leitura1}, std::pair{r2.Vista(), &leitura2}})
        if (!TentarInteiroCampo(texto, *leitura, true)) {
            motivo = MotivoCampoInvalido(nome, texto);
            return false;
        }
    v = {double((long long)leitura1 + leitura2) / 2.0, STATUS_REAL};
    return true;
}

// The readings above for the public routines, which raise the reason.
template <class FLer>
TValorDAEE LerOuFalhar(FLer ler)
{
    TValorDAEE v{NULO_REAL, STATUS_BRANCO};
    QString motivo;
    if (!ler(v, motivo))
        throw ECampoInvalido(motivo);
    return v;
}

// The source's day columns, named once (for the failures): index d - 1 for
// day d.
struct TColunasDia {
    QString Chuva[DIAS_MES];
    QString Cota07[DIAS_MES];
    QString Cota18[DIAS_MES];
    QString Vazao[DIAS_MES];
};

const TColunasDia &ColunasDia()
{
    static const TColunasDia colunas = [] {
        TColunasDia c;
        for (int d = 1; d <= DIAS_MES; ++d) {
            c.Chuva[d - 1] = QStringLiteral("dia%1").arg(d, 2, 10, QLatin1Char('0'));
            c.Cota07[d - 1] = QStringLiteral("Cota07_%1").arg(d);
            c.Cota18[d - 1] = QStringLiteral("Cota18_%1").arg(d);
            c.Vazao[d - 1] = QStringLiteral("Vazão_%1").arg(d);
        }
        return c;
    }();
    return colunas;
}

// The positions of the source statement's columns (TConversao::Fonte): the
// station's and the month's, then the days', one a day for rainfall, three a
// day (07:00, 17:00, discharge) for stage.
enum : qsizetype { POSICAO_PREFIXO, POSICAO_NOME, POSICAO_ANOMES, POSICAO_ANO, POSICAO_MES, POSICAO_DIA1 };

qsizetype PosicaoChuva(int dia)
{
    return POSICAO_DIA1 + dia - 1;
}

qsizetype PosicaoCota(int dia, int coluna)
{
    return POSICAO_DIA1 + 3 * (dia - 1) + coluna;
}

template <class TReg>
void SemResumos(TReg &r)
{
    r.MaximaStatus = NULO_INT;
    r.MinimaStatus = NULO_INT;
    r.MediaStatus = NULO_INT;
    r.MediaAnualStatus = NULO_INT;
}

// The chosen stations of the working copy, in order of prefix: NroPosto as
// stored, and the prefix and name as read.
struct TEstacaoDAEE {
    QVariant NroPosto;
    QString Prefixo;
    int Codigo = 0;
};

QList<TEstacaoDAEE> EstacoesEscolhidas(TDBanco &copia, const QStringList &estacoes)
{
    // The chosen codes, ascending, looked up by halving (no hash to fill).
    QList<int> codigos;
    codigos.reserve(estacoes.size());
    for (const QString &e : estacoes) {
        int c;
        if (CodigoEstacaoDAEE(e.trimmed(), c))
            codigos << c;
    }
    QList<TEstacaoDAEE> escolhidas;
    if (codigos.isEmpty())
        return escolhidas;
    std::sort(codigos.begin(), codigos.end());
    // The null bound (IS NOT ?): a statement with a value is stepped on the
    // copy's handle (LerLinhasDAEE).
    LerLinhasDAEE(copia,
                  QStringLiteral("SELECT NroPosto, PrefixoDNAEE FROM cadastropostos WHERE PrefixoDNAEE IS NOT ?"
                                 " ORDER BY PrefixoDNAEE, NroPosto"),
                  {QVariant()}, [&](const TLinhaLidaDAEE &linha) {
                      TEstacaoDAEE e;
                      e.NroPosto = linha.Valor(0);
                      e.Prefixo = linha.Texto(1);
                      if (!e.NroPosto.isNull() && CodigoEstacaoDAEE(e.Prefixo, e.Codigo)
                          && std::binary_search(codigos.cbegin(), codigos.cend(), e.Codigo))
                          escolhidas << e;
                  });
    return escolhidas;
}

// What a conversion wrote, taken back when it leaves by a failure (a value
// that does not read, a stop asked for, the database's own): the transaction
// still open is cancelled as the failure passes, which goes on unchanged.
class TDesfazerAoSair {
public:
    explicit TDesfazerAoSair(TDBanco &banco) : m_banco(banco) {}
    TDesfazerAoSair(const TDesfazerAoSair &) = delete;
    TDesfazerAoSair &operator=(const TDesfazerAoSair &) = delete;
    ~TDesfazerAoSair()
    {
        try {
            if (m_banco.EmTransacao())
                m_banco.CancelarTransacao();
        } catch (...) {
        }
    }

private:
    TDBanco &m_banco;
};

// One conversion: the rows of the stations' months, handed to porLinha in
// order; the summary entries at each change of station and after the last.
class TConversao {
public:
    TConversao(TDBanco &copia, TDBanco &intermediario, TTipoDAEE tipo, const TPeriodoDAEE &periodo,
               TAcompanhamento *relator)
        : m_copia(copia), m_inter(intermediario), m_tipo(tipo), m_periodo(periodo), m_relator(relator)
    {
    }

    TResultadoConversaoDAEE Executar(const QStringList &estacoes);

private:
    void Lote(const QList<TEstacaoDAEE> &escolhidas, qsizetype inicio, QVariantList &parametros) const;
    void Linha(const TLinhaLidaDAEE &linha);
    void Resumo(bool fim);
    void GravarChuvas(const TLinhaLidaDAEE &linha, int mes, int ano, int codigo);
    void GravarCotas(const TLinhaLidaDAEE &linha, int mes, int ano, int codigo);
    [[noreturn]] void Falha(const QString &coluna, const QString &motivo) const;

    TDBanco &m_copia;
    TDBanco &m_inter;
    TTipoDAEE m_tipo;
    TPeriodoDAEE m_periodo;
    TAcompanhamento *m_relator;
    TResultadoConversaoDAEE m_r;

    std::unique_ptr<TDRegistro> m_chuvas, m_cotas, m_vazoes;
    std::unique_ptr<TDConsulta> m_gravar;
    double m_baseChuvas = 0, m_baseCotas = 0;

    bool m_temAtual = false;
    QString m_prefixo, m_nome, m_mes;
    int m_contChuva = 0, m_contCota = 0, m_contCota2 = 0, m_contVazao = 0;
};

// The source statement of a batch: the station's and month's columns and the
// day columns (contar: the count of its rows instead), then the batch's
// stations and the condition on the years (TextoAnosDAEE). Its text is the
// same for every batch and period: made once for each kind and form.
QString TextoFonte(TTipoDAEE tipo, bool contar)
{
    const auto texto = [](TTipoDAEE tipo, bool contar) {
        QString sql;
        if (contar) {
            sql = QStringLiteral("SELECT COUNT(*) AS n");
        } else {
            sql = QStringLiteral("SELECT p.PrefixoDNAEE AS prefixo, p.Nome_Posto AS nome, "
                                 "d.\"AnoMesMedição\" AS anomes, substr(d.\"AnoMesMedição\", ?, ?) AS ano, "
                                 "substr(d.\"AnoMesMedição\", ?, ?) AS mes");
            for (int d = 1; d <= DIAS_MES; ++d) {
                if (tipo == TTipoDAEE::PLU)
                    sql += QStringLiteral(", d.dia%1").arg(d, 2, 10, QLatin1Char('0'));
                else
                    sql += QStringLiteral(", d.Cota07_%1, d.Cota18_%1, d.\"Vazão_%1\"").arg(d);
            }
        }
        sql += QStringLiteral(" FROM cadastropostos p, \"") + TabelaMedicoesDAEE(tipo)
            + QStringLiteral("\" d WHERE p.NroPosto = d.NroPosto AND p.NroPosto IN (") + MarcasParametros(LOTE_ESTACOES)
            + QStringLiteral(") AND ") + TextoAnosDAEE(S("d.\"AnoMesMedição\""));
        if (!contar)
            sql += QStringLiteral(" ORDER BY p.PrefixoDNAEE, p.NroPosto, d.\"AnoMesMedição\"");
        return sql;
    };
    static const QString textos[2][2] = {{texto(TTipoDAEE::PLU, false), texto(TTipoDAEE::PLU, true)},
                                         {texto(TTipoDAEE::FLU, false), texto(TTipoDAEE::FLU, true)}};
    return textos[tipo == TTipoDAEE::PLU ? 0 : 1][contar ? 1 : 0];
}

// The NroPosto values of the batch of stations from `inicio`. A shorter batch
// repeats its last station: every batch of a kind runs one statement text,
// prepared once.
void TConversao::Lote(const QList<TEstacaoDAEE> &escolhidas, qsizetype inicio, QVariantList &parametros) const
{
    const qsizetype n = std::min(LOTE_ESTACOES, escolhidas.size() - inicio);
    for (qsizetype i = 0; i < LOTE_ESTACOES; ++i)
        parametros << escolhidas.at(inicio + std::min(i, n - 1)).NroPosto;
}

TResultadoConversaoDAEE TConversao::Executar(const QStringList &estacoes)
{
    const QList<TEstacaoDAEE> escolhidas = EstacoesEscolhidas(m_copia, estacoes);
    // No station chosen: nothing to read, nothing to write.
    if (escolhidas.isEmpty()) {
        if (m_relator)
            m_relator->DefinirMaximo(0);
        return m_r;
    }
    const bool plu = m_tipo == TTipoDAEE::PLU;
    // The condition on the years and its values, the same for every batch.
    QVariantList valoresAnos;
    ValoresAnosDAEE(m_periodo, valoresAnos);

    // The source rows, for the progress (when someone follows it).
    if (m_relator) {
        TDConsulta fonte(m_copia);
        int total = 0;
        const QString contagem = TextoFonte(m_tipo, true);
        for (qsizetype i = 0; i < escolhidas.size(); i += LOTE_ESTACOES) {
            QVariantList parametros;
            Lote(escolhidas, i, parametros);
            fonte.Abrir(contagem, parametros + valoresAnos);
            total += fonte.LerInteiro(QStringLiteral("n"));
            fonte.Fechar();
        }
        m_relator->DefinirMaximo(total);
    }

    if (plu)
        m_chuvas = m_inter.CriarArmazenador(tregChuvas);
    else {
        m_cotas = m_inter.CriarArmazenador(tregCotas);
        m_vazoes = m_inter.CriarArmazenador(tregVazoes);
    }
    m_gravar = std::make_unique<TDConsulta>(m_inter);
    m_inter.IniciarTransacao();
    const TDesfazerAoSair desfazer(m_inter);
    if (plu)
        m_baseChuvas = MaiorIdentificadorIntermediario(m_inter, {QStringLiteral("Chuvas")});
    else
        m_baseCotas = MaiorIdentificadorIntermediario(m_inter, {QStringLiteral("Cotas"), QStringLiteral("Vazoes")});
    const QString sql = TextoFonte(m_tipo, false);
    for (qsizetype i = 0; i < escolhidas.size(); i += LOTE_ESTACOES) {
        QVariantList parametros;
        parametros.reserve(4 + LOTE_ESTACOES + valoresAnos.size());
        parametros << 1 << 4 << 5 << 2;
        Lote(escolhidas, i, parametros);
        parametros << valoresAnos;
        LerLinhasDAEE(m_copia, sql, parametros, [this](const TLinhaLidaDAEE &linha) {
            if (m_relator) {
                m_relator->VerificarParada();
                m_relator->Avancar();
            }
            Linha(linha);
        });
    }
    if (m_temAtual)
        Resumo(true);
    m_inter.ConfirmarTransacao();
    return m_r;
}

void TConversao::Resumo(bool fim)
{
    // Each entry appended piece by piece to the summary itself, with no text
    // of its own made first.
    const auto entrada = [&](const QString &rotulo, bool aparar, int contagem) {
        QString &log = m_r.Log;
        log += QLatin1Char('|');
        log += m_prefixo;
        log += QLatin1String("   ");
        log += TextoTipoDAEE(m_tipo);
        log += QLatin1String("   ");
        log += m_nome;
        if (aparar) {
            // After the last station the labels end at the colon.
            log += QLatin1String("   ");
            log += QStringView(rotulo).trimmed();
        } else {
            log += rotulo;
        }
        char numero[16];
        const std::to_chars_result r = std::to_chars(numero, numero + sizeof numero, contagem);
        log += QLatin1StringView(numero, r.ptr - numero);
    };
    if (m_tipo == TTipoDAEE::PLU) {
        entrada(ROTULO_DAEE_CHUVA, false, m_contChuva);
    } else {
        entrada(ROTULO_DAEE_COTA, fim, m_contCota);
        entrada(ROTULO_DAEE_COTA2, fim, m_contCota2);
        entrada(ROTULO_DAEE_VAZAO, fim, m_contVazao);
    }
}

void TConversao::Falha(const QString &coluna, const QString &motivo) const
{
    static const QString texto = S("valor inválido na estação %1 do DAEE, mês %2, coluna %3: %4.");
    throw TExcecao(texto.arg(m_prefixo, m_mes, coluna, motivo));
}

void TConversao::Linha(const TLinhaLidaDAEE &linha)
{
    ++m_r.LinhasLidas;
    // The prefix, the year and the month as views (of the row's own texts
    // or of these); the station's name is read when its station begins.
    QString guardados[3];
    const QStringView prefixo = linha.Vista(POSICAO_PREFIXO, guardados[0]);
    if (!m_temAtual) {
        m_temAtual = true;
        m_prefixo = prefixo.toString();
        m_nome = linha.Texto(POSICAO_NOME);
    } else if (QStringView(m_prefixo).trimmed() != prefixo) {
        Resumo(false);
        m_prefixo = prefixo.toString();
        m_nome = linha.Texto(POSICAO_NOME);
        m_contChuva = m_contCota = m_contCota2 = m_contVazao = 0;
    }
    m_mes = linha.Texto(POSICAO_ANOMES);
    const QStringView textoAno = linha.Vista(POSICAO_ANO, guardados[1]);
    const QStringView textoMes = linha.Vista(POSICAO_MES, guardados[2]);
    int ano = 0, mes = 0;
    static const QString nomeAno = S("ano"), nomeMes = S("mês"), coluna = S("AnoMesMedição");
    if (!TentarInteiroCampo(textoAno, ano))
        Falha(coluna, MotivoCampoInvalido(nomeAno, textoAno));
    if (!TentarInteiroCampo(textoMes, mes))
        Falha(coluna, MotivoCampoInvalido(nomeMes, textoMes));
    if (mes < 1 || mes > 12 || ano < 1 || ano > 9999)
        Falha(coluna, S("mês \"%1\" inválido").arg(m_mes));
    if (!m_periodo.Contem(mes, ano))
        return;
    int codigo = 0;
    CodigoEstacaoDAEE(prefixo, codigo);
    if (m_tipo == TTipoDAEE::PLU)
        GravarChuvas(linha, mes, ano, codigo);
    else
        GravarCotas(linha, mes, ano, codigo);
}

void TConversao::GravarChuvas(const TLinhaLidaDAEE &linha, int mes, int ano, int codigo)
{
    // Every source row of the period takes a number, written or not.
    const int numero = ++m_r.Chuvas;
    const int dias = DiasNoMes(mes, ano);
    const double data = CodificarData(1, mes, ano);
    TBChuvas r;
    PrepararImportado(r, codigo, NIVEL_BRUTO);
    r.RegistroID = m_baseChuvas + numero;
    r.Data = data;
    r.TipoMedicaoChuvas = 1;
    r.MaximaStatus = r.TotalStatus = r.NumDiasDeChuvaStatus = r.TotalAnualStatus = NULO_INT;
    bool algum = false;
    const TColunasDia &colunas = ColunasDia();
    QString guardado;
    for (int d = 1; d <= DIAS_MES; ++d) {
        const QString &coluna = colunas.Chuva[d - 1];
        TValorDAEE v{NULO_REAL, STATUS_BRANCO};
        QString motivo;
        if (d <= dias && !Valor(TextoChuva(linha.Vista(PosicaoChuva(d), guardado)), v, motivo))
            Falha(coluna, motivo);
        r.SetChuva(d, v.Valor);
        r.SetChuvaStatus(d, v.Status);
        algum = algum || !EhNulo(v.Valor);
    }
    if (!algum)
        return;
    m_chuvas->GravarRegistro(*m_gravar, r, true);
    ++m_contChuva;
    ++m_r.LinhasChuvas;
}

void TConversao::GravarCotas(const TLinhaLidaDAEE &linha, int mes, int ano, int codigo)
{
    const int dias = DiasNoMes(mes, ano);
    const double data = CodificarData(1, mes, ano);
    const auto nova = [&](double hora, int mediaDiaria) {
        TBCotas r;
        PrepararImportado(r, codigo, NIVEL_BRUTO);
        r.Data = data;
        r.Hora = hora;
        r.MediaDiaria = mediaDiaria;
        r.TipoMedicaoCotas = 1;
        SemResumos(r);
        return r;
    };
    TBCotas leitura1 = nova(CodificarHora(7, 0, 0), 0);
    TBCotas leitura2 = nova(CodificarHora(17, 0, 0), 0);
    TBCotas media = nova(NULO_DATA, 1);
    TBVazoes vazoes;
    PrepararImportado(vazoes, codigo, NIVEL_BRUTO);
    vazoes.Data = data;
    vazoes.MediaDiaria = 1;
    vazoes.MetodoObtencaoVazoes = 1;
    vazoes.AreaDrenagem = NULO_REAL;
    SemResumos(vazoes);

    bool algumaCota = false, algumaVazao = false;
    const TColunasDia &colunas = ColunasDia();
    // A column's text lives while its rules copy it (TextoCota).
    QString guardado;
    for (int d = 1; d <= DIAS_MES; ++d) {
        TValorDAEE v1{NULO_REAL, STATUS_BRANCO}, v2 = v1, m = v1, q = v1;
        if (d <= dias) {
            // Each value in turn; a failure names its column (the mean's:
            // both readings').
            const QString &c07 = colunas.Cota07[d - 1];
            const QString &c18 = colunas.Cota18[d - 1];
            QString motivo;
            const TTextoSerie t1 = TextoCota(linha.Vista(PosicaoCota(d, 0), guardado), true);
            if (!Valor(t1, v1, motivo))
                Falha(c07, motivo);
            const TTextoSerie t2 = TextoCota(linha.Vista(PosicaoCota(d, 1), guardado), true);
            if (!Valor(t2, v2, motivo))
                Falha(c18, motivo);
            if (!Valor(TextoCota(linha.Vista(PosicaoCota(d, 2), guardado), false), q, motivo))
                Falha(colunas.Vazao[d - 1], motivo);
            if (!Media(t1, t2, m, motivo))
                Falha(c07 + QStringLiteral(", ") + c18, motivo);
        }
        leitura1.SetCota(d, v1.Valor);
        leitura1.SetCotaStatus(d, v1.Status);
        leitura2.SetCota(d, v2.Valor);
        leitura2.SetCotaStatus(d, v2.Status);
        media.SetCota(d, m.Valor);
        media.SetCotaStatus(d, m.Status);
        vazoes.SetVazao(d, q.Valor);
        vazoes.SetVazaoStatus(d, q.Status);
        algumaCota = algumaCota || !EhNulo(v1.Valor) || !EhNulo(v2.Valor);
        algumaVazao = algumaVazao || !EhNulo(q.Valor);
    }
    if (algumaCota) {
        for (TBCotas *r : {&leitura1, &leitura2, &media})
            r->RegistroID = m_baseCotas + ++m_r.Cotas;
        // The month's three rows by one statement where the storage class
        // writes so, otherwise one by one.
        if (!m_cotas->GravarNovosJuntos({&leitura1, &leitura2, &media}))
            for (TBCotas *r : {&leitura1, &leitura2, &media})
                m_cotas->GravarRegistro(*m_gravar, *r, true);
        m_r.LinhasCotas += 3;
        ++m_contCota;
        ++m_contCota2;
    }
    if (algumaVazao) {
        vazoes.RegistroID = m_baseCotas + ++m_r.Cotas;
        m_vazoes->GravarRegistro(*m_gravar, vazoes, true);
        ++m_r.LinhasVazoes;
        ++m_contVazao;
    }
}

}  // namespace

TResultadoConversaoDAEE ConverterPluviometricos(TDBanco &copia, TDBanco &intermediario, const QStringList &estacoes,
                                                const TPeriodoDAEE &periodo, TAcompanhamento *relator)
{
    return TConversao(copia, intermediario, TTipoDAEE::PLU, periodo, relator).Executar(estacoes);
}

TResultadoConversaoDAEE ConverterFluviometricos(TDBanco &copia, TDBanco &intermediario, const QStringList &estacoes,
                                                const TPeriodoDAEE &periodo, TAcompanhamento *relator)
{
    return TConversao(copia, intermediario, TTipoDAEE::FLU, periodo, relator).Executar(estacoes);
}

TValorDAEE ValorChuvaDAEE(const QString &texto)
{
    return LerOuFalhar([&](TValorDAEE &v, QString &motivo) { return Valor(TextoChuva(texto), v, motivo); });
}

TValorDAEE ValorCotaDAEE(const QString &texto, bool moverSinal)
{
    return LerOuFalhar(
        [&](TValorDAEE &v, QString &motivo) { return Valor(TextoCota(texto, moverSinal), v, motivo); });
}

TValorDAEE MediaCotasDAEE(const QString &leitura1, const QString &leitura2)
{
    return LerOuFalhar([&](TValorDAEE &v, QString &motivo) {
        return Media(TextoCota(leitura1, true), TextoCota(leitura2, true), v, motivo);
    });
}

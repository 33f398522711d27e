/*
 * Moves a gauging station between its record and the texts and enable states of its editor, and
 * handles its collection code, its neighbours, its text copy and its line in the work plan. Two
 * constant tables, one of instruments and one of networks, tie each position in the screen's
 * arrays to a data item and a record field, so most steps are loops over them. A record is shown
 * by TelaDoRegistro and named by MostrarNomes; after edits the type rules and DerivarFlags settle
 * the screen, and LerTela checks and copies it back. LerTela takes the flags as it finds them, so
 * DerivarFlags has to run after the last change to a period.
 */
#include "inventory/logic/EdicaoEstacao.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItemConsulta.h"
#include "core/ItensDados.h"
#include "core/DadosRecusados.h"
#include "core/MetaDados.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "shell/logic/CodigoEstacao.h"
#include "shell/logic/ComandosBanco.h"

#include <limits>

#include "core/TextoUtf8.h"

namespace {

// Builds one instrument row. The item numbers come from n: flags lie 10 apart, period starts and
// ends 20 apart, so n = 3 gives DADO_ESTACAO_ESCALA + 30, DADO_ESTACAO_ESCALA_INICIO + 60 and
// DADO_ESTACAO_ESCALA_FIM + 60. A wrong n would check the box against another instrument's item.
TInstrumento Inst(const char *letra, const char *palavra, const char *legenda, const char *legendaRel, int n,
                  bool fluvial, bool pluvial, int TBEstacao::*flag, double TBEstacao::*inicio,
                  double TBEstacao::*fim)
{
    // The texts hold accented UTF-8 literals, hence fromUtf8; a Latin-1 conversion would garble
    // "Pluviômetro".
    return {QString::fromUtf8(letra),   QString::fromUtf8(palavra),
            QString::fromUtf8(legenda), QString::fromUtf8(legendaRel),
            DADO_ESTACAO_ESCALA + 10 * n, DADO_ESTACAO_ESCALA_INICIO + 20 * n, DADO_ESTACAO_ESCALA_FIM + 20 * n,
            fluvial, pluvial, flag, inicio, fim};
}

// An integer code in its item's format. The null test comes before the value is widened to double,
// because the null marker of an integer would otherwise be formatted as an ordinary number.
QString FormatarEstacao(int dado, int valor)
{
    return EhNulo(valor) ? QString() : FormatarReal(ObterFormato(dado), valor);
}

// The same for real values, with the null test for doubles; a null altitude or drainage area shows
// as an empty box.
QString FormatarR(int dado, double valor)
{
    return EhNulo(valor) ? QString() : FormatarReal(ObterFormato(dado), valor);
}

// What an empty or partly typed masked box counts as.
QString Mes(const QString &t) { return LimparMascaraData(t.trimmed()).trimmed(); }
// The inner trim drops the blanks around the typed text, the outer one those that removing the
// mask characters can leave at the ends.
QString Coord(const QString &t) { return LimparMascaraCoordenada(t.trimmed()).trimmed(); }

// A null date gives exactly MASCARA_VAZIA_MES, the text that TextoEstacao compares with to print
// nothing for the box.
QString MascaraMes(double data)
{
    return EhNulo(data) ? MASCARA_VAZIA_MES : FormatarData(QStringLiteral("mm/yyyy"), data);
}

}  // namespace

// The row's position is the index into flags, flagsGuardados, inicio, fim and periodoHabilitado,
// and also the order of the letters in the collection code, so moving a row changes the codes
// written. The two booleans say under which station type the instrument is open; "T" has both and
// is therefore never closed. The member pointers let a loop reach the record's fields, as in
// estacao.*(ins.flag).
const std::array<TInstrumento, NUM_INSTRUMENTOS> &Instrumentos()
{
    using E = TBEstacao;
    static const std::array<TInstrumento, NUM_INSTRUMENTOS> lista{
        Inst("F", "Escala", "Escala (F):", "Escala:", 0, true, false, &E::TipoEstacaoEscala,
             &E::PeriodoEscalaInicio, &E::PeriodoEscalaFim),
        Inst("Fr", "RegistradorNivel", "Registrador de nível (Fr):", "Registrador de nível:", 1, true, false,
             &E::TipoEstacaoRegistradorNivel, &E::PeriodoRegistradorNivelInicio, &E::PeriodoRegistradorNivelFim),
        Inst("D", "DescLiquida", "Descarga líquida (D):", "Descarga líquida:", 2, true, false,
             &E::TipoEstacaoDescLiquida, &E::PeriodoDescLiquidaInicio, &E::PeriodoDescLiquidaFim),
        Inst("S", "Sedimentos", "Sedimentos (S):", "Sedimentos:", 3, true, false, &E::TipoEstacaoSedimentos,
             &E::PeriodoSedimentosInicio, &E::PeriodoSedimentosFim),
        Inst("Q", "QualAgua", "Qualidade da água (Q):", "Qualidade da água:", 4, true, false,
             &E::TipoEstacaoQualAgua, &E::PeriodoQualAguaInicio, &E::PeriodoQualAguaFim),
        Inst("P", "Pluviometro", "Pluviômetro (P):", "Pluviômetro:", 5, false, true, &E::TipoEstacaoPluviometro,
             &E::PeriodoPluviometroInicio, &E::PeriodoPluviometroFim),
        Inst("Pr", "RegistradorChuva", "Registrador de chuva (Pr):", "Registrador de chuva:", 6, false, true,
             &E::TipoEstacaoRegistradorChuva, &E::PeriodoRegistradorChuvaInicio, &E::PeriodoRegistradorChuvaFim),
        Inst("E", "TanqueEvapo", "Evaporimétrica (E):", "Tanque evaporimétrico:", 7, false, true,
             &E::TipoEstacaoTanqueEvapo, &E::PeriodoTanqueEvapoInicio, &E::PeriodoTanqueEvapoFim),
        Inst("C", "Climatologica", "Climatológica (C):", "Climatológica:", 8, false, true,
             &E::TipoEstacaoClimatologica, &E::PeriodoClimatologicaInicio, &E::PeriodoClimatologicaFim),
        Inst("Z", "Piezometria", "Piezometria (Z):", "Piezometria:", 9, false, true, &E::TipoEstacaoPiezometria,
             &E::PeriodoPiezometriaInicio, &E::PeriodoPiezometriaFim),
        Inst("T", "Telemetrica", "Telemétrica (T):", "Telemétrica:", 10, true, true, &E::TipoEstacaoTelemetrica,
             &E::PeriodoTelemetricaInicio, &E::PeriodoTelemetricaFim),
    };
    return lista;
}

// The position here is the index into redes and redeHabilitada. The boolean marks the four
// networks that a pluviometric station cannot have: HabilitarPorTipo closes them and
// AplicarRegrasTipo sets them to 0.
const std::array<TRede, NUM_REDES> &Redes()
{
    using E = TBEstacao;
    static const std::array<TRede, NUM_REDES> lista{
        TRede{S("cbTipoRedeBasica"), S("Básica:"), DADO_ESTACAO_REDE_BASICA, false, &E::TipoRedeBasica},
        TRede{S("cbTipoRedeEnergetica"), S("Energética:"), DADO_ESTACAO_REDE_ENERGETICA, false,
              &E::TipoRedeEnergetica},
        TRede{S("cbTipoRedeNavegacao"), S("Navegação:"), DADO_ESTACAO_REDE_NAVEGACAO, false,
              &E::TipoRedeNavegacao},
        TRede{S("cbTipoRedeCursoDagua"), S("Curso d'água:"), DADO_ESTACAO_REDE_CURSO_DAGUA, true,
              &E::TipoRedeCursoDagua},
        TRede{S("cbTipoRedeEstrategica"), S("Estratégica:"), DADO_ESTACAO_REDE_ESTRATEGICA, false,
              &E::TipoRedeEstrategica},
        TRede{S("cbTipoRedeCaptacao"), S("Captação:"), DADO_ESTACAO_REDE_CAPTACAO, false,
              &E::TipoRedeCaptacao},
        TRede{S("cbTipoRedeSedimentos"), S("KTMV:"), DADO_ESTACAO_REDE_SEDIMENTOS, true,
              &E::TipoRedeSedimentos},
        TRede{S("cbTipoRedeQualAgua"), S("Qualidade da água:"), DADO_ESTACAO_REDE_QUALAGUA, true,
              &E::TipoRedeQualAgua},
        TRede{S("cbTipoRedeClasseVazao"), S("Classe de vazão:"), DADO_ESTACAO_REDE_CLASSE_VAZAO, true,
              &E::TipoRedeClasseVazao},
    };
    return lista;
}

// Starts with blank masks and everything open, then lets the type rules close what the initial
// type excludes. The rules must come last, since the fills before them would reopen those boxes.
TTelaEstacao::TTelaEstacao()
{
    for (int i = 0; i < NUM_INSTRUMENTOS; ++i) {
        inicio[size_t(i)] = MASCARA_VAZIA_MES;
        fim[size_t(i)] = MASCARA_VAZIA_MES;
        periodoHabilitado[size_t(i)] = true;
    }
    // Null means that nothing was chosen, which differs from 0, the answer "Não".
    redes.fill(NULO_INT);
    redeHabilitada.fill(true);
    AplicarRegrasTipo(*this);
}

// A value without a name gives one space instead of an empty text, so the result is never empty.
QString TextoTipo(int tipo)
{
    const QString n = ObterNomeValor(DADO_ESTACAO_TIPO, tipo);
    return n.isEmpty() ? QStringLiteral(" ") : n;
}

// The index goes into the table unchecked, so rede must lie between 0 and NUM_REDES - 1. A null or
// unnamed value gives one space, as in TextoTipo.
QString TextoRede(int rede, int valor)
{
    const QString n = ObterNomeValor(Redes()[size_t(rede)].dado, valor);
    return n.isEmpty() ? QStringLiteral(" ") : n;
}

// ---- Code and type -----------------------------------------------------------------------

TSaidaCodigo SairCodigo(const QString &texto)
{
    // The type is read from the completed text, not the typed one, because the leading zero may
    // only appear on completion. "02045001" gives the pluviometric type and "60435000" the
    // fluviometric; a text that is still empty does not start with '0' and also counts as
    // fluviometric.
    const QString t = CompletarCodigoEstacao(texto);
    return {t, t.startsWith(QLatin1Char('0')) ? TIPO_ESTACAO_PLUVIOMETRICA : TIPO_ESTACAO_FLUVIOMETRICA};
}

// Leaving the code box overwrites the type with the one the code implies, even if the user had
// chosen another, and then empties whatever that type closes.
void SairCodigo(TTelaEstacao &tela)
{
    const TSaidaCodigo s = SairCodigo(tela.codigo);
    tela.codigo = s.texto;
    tela.tipo = s.tipo;
    AplicarRegrasTipo(tela);
}

// Sets only what is open or visible and changes no value, which is why TelaDoRegistro can use it
// on a stored record. A type that is neither of the two, null included, opens the same boxes as a
// fluviometric one, but the neighbours show only for the fluviometric type itself.
void HabilitarPorTipo(TTelaEstacao &tela)
{
    const bool pluvial = tela.tipo == TIPO_ESTACAO_PLUVIOMETRICA;
    tela.rioHabilitado = !pluvial;
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        const TInstrumento &ins = Instrumentos()[i];
        tela.periodoHabilitado[i] = pluvial ? ins.pluvial : ins.fluvial;
    }
    for (size_t r = 0; r < NUM_REDES; ++r)
        if (Redes()[r].soFluvial)
            tela.redeHabilitada[r] = !pluvial;
    tela.vizinhasVisiveis = tela.tipo == TIPO_ESTACAO_FLUVIOMETRICA;
}

// The destructive counterpart of HabilitarPorTipo, for changes made by the user: it also empties
// what the type closes. The enable states must be set first, because the loop below decides by
// them. flagsGuardados is left alone, so an instrument that is opened again without a period gets
// its stored flag back at the next DerivarFlags.
void AplicarRegrasTipo(TTelaEstacao &tela)
{
    HabilitarPorTipo(tela);
    const bool pluvial = tela.tipo == TIPO_ESTACAO_PLUVIOMETRICA;
    if (pluvial) {
        tela.rio.clear();
        tela.rioNome.clear();
    }
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        if (!tela.periodoHabilitado[i]) {
            tela.flags[i] = false;
            tela.inicio[i] = MASCARA_VAZIA_MES;
            tela.fim[i] = MASCARA_VAZIA_MES;
        }
    if (pluvial)
        for (size_t r = 0; r < NUM_REDES; ++r)
            if (Redes()[r].soFluvial)
                tela.redes[r] = 0;  // "Não"
}

// True for an instrument still in operation: a complete start month, seven characters as in
// "03/1998", and no end. The limit of one character for the end lets a blank mask count as empty
// when it trims down to its separator. "03/1998" with end "05/2001" gives false.
bool FlagDoPeriodo(const QString &inicio, const QString &fim)
{
    return inicio.trimmed().size() == 7 && fim.trimmed().size() <= 1;
}

// Recomputes the flags from the periods as they stand on the screen. With both boxes blank there
// is nothing to derive from, so the flag the record came with is kept. Once either box has content
// the period decides: an end without a start, or a start typed only as "03/", clears the flag.
void DerivarFlags(TTelaEstacao &tela)
{
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        // A closed instrument's boxes take no typing: its flag is what the
        // record showed, or what the type rules left.
        if (!tela.periodoHabilitado[i])
            continue;
        const bool semPeriodo =
            tela.inicio[i].trimmed().size() <= 1 && tela.fim[i].trimmed().size() <= 1;
        tela.flags[i] = semPeriodo ? tela.flagsGuardados[i] : FlagDoPeriodo(tela.inicio[i], tela.fim[i]);
    }
}

// ---- Collection code -----------------------------------------------------------------------

QString CodigoColeta(const std::array<bool, NUM_INSTRUMENTOS> &flags)
{
    // Letters follow the table's order, so flags for "F", "Fr" and "D" give "FFrD"; no flags give
    // an empty text.
    QString c;
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        if (flags[i])
            c += Instrumentos()[i].letra;
    return c;
}

QString CodigoColeta(const TBEstacao &estacao)
{
    std::array<bool, NUM_INSTRUMENTOS> f{};
    // Only the value 1 counts as collected; 0, null and other numbers do not.
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        f[i] = estacao.*(Instrumentos()[i].flag) == 1;
    return CodigoColeta(f);
}

// The inverse of CodigoColeta. Letters may come in any order or repeat, and unknown characters are
// skipped one at a time. The comparison is case-sensitive, which is what separates "Fr" from "F"
// followed by another letter.
std::array<bool, NUM_INSTRUMENTOS> DecodificarColeta(const QString &codigo)
{
    std::array<bool, NUM_INSTRUMENTOS> f{};
    auto indice = [](const QString &letra) {
        for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
            if (Instrumentos()[i].letra == letra)
                return int(i);
        return -1;
    };
    qsizetype p = 0;
    while (p < codigo.size()) {
        // The two-letter codes are tried first; otherwise "Fr" would be read as "F" and the "r"
        // dropped as unknown. In "FFrD", "FF" is no pair, so "F" is taken alone, then "Fr", then
        // "D". At the last character mid returns just that one, so no pair can match.
        const QString dois = codigo.mid(p, 2);
        if (dois == QLatin1String("Fr") || dois == QLatin1String("Pr")) {
            // The index needs no test for -1 here because both pairs have a row in the table;
            // removing either row would turn -1 into a huge index.
            f[size_t(indice(dois))] = true;
            p += 2;
            continue;
        }
        const int i = indice(codigo.mid(p, 1));
        if (i >= 0)
            f[size_t(i)] = true;
        ++p;
    }
    return f;
}

// ---- Record and controls ---------------------------------------------------------------------

TTelaEstacao TelaDoRegistro(const TBEstacao &e)
{
    TTelaEstacao t;
    t.codigo = FormatarEstacao(DADO_ESTACAO_INVENTARIO, e.Codigo);
    t.nome = e.Nome;
    t.codigoAdicional = e.CodigoAdicional;
    t.tipo = e.TipoEstacao;
    t.bacia = FormatarEstacao(DADO_BACIA_CODIGO, e.BaciaCodigo);
    t.subBacia = FormatarEstacao(DADO_SUBBACIA_CODIGO, e.SubBaciaCodigo);
    t.rio = FormatarEstacao(DADO_RIO_CODIGO, e.RioCodigo);
    t.estado = FormatarEstacao(DADO_ESTADO_CODIGO, e.EstadoCodigo);
    t.municipio = FormatarEstacao(DADO_MUNICIPIO_CODIGO, e.MunicipioCodigo);
    t.responsavel = FormatarEstacao(DADO_RESPONSAVEL_CODIGO, e.ResponsavelCodigo);
    t.responsavelUnidade = FormatarEstacao(DADO_RESPONSAVEL_UNIDADE, e.ResponsavelUnidade);
    t.responsavelJurisdicao = FormatarEstacao(DADO_RESPONSAVEL_JURISDICAO, e.ResponsavelJurisdicao);
    t.operadora = FormatarEstacao(DADO_OPERADORA_CODIGO, e.OperadoraCodigo);
    t.operadoraUnidade = FormatarEstacao(DADO_OPERADORA_UNIDADE, e.OperadoraUnidade);
    t.operadoraSubUnidade = FormatarEstacao(DADO_OPERADORA_SUBUNIDADE, e.OperadoraSubUnidade);
    t.latitude = EhNulo(e.Latitude) ? MASCARA_VAZIA_LATITUDE
                                    : FormatarCoordenada(ObterFormato(DADO_LATITUDE), e.Latitude);
    t.longitude = EhNulo(e.Longitude) ? MASCARA_VAZIA_LONGITUDE
                                      : FormatarCoordenada(ObterFormato(DADO_LONGITUDE), e.Longitude);
    t.altitude = FormatarR(DADO_ALTITUDE, e.Altitude);
    t.areaDrenagem = FormatarR(DADO_AREA_DRENAGEM, e.AreaDrenagem);
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        const TInstrumento &ins = Instrumentos()[i];
        t.inicio[i] = MascaraMes(e.*(ins.inicio));
        t.fim[i] = MascaraMes(e.*(ins.fim));
        // Must be stored before DerivarFlags runs below, which falls back on it for an instrument
        // without a period.
        t.flagsGuardados[i] = e.*(ins.flag) == 1;
    }
    // Every instrument's flag as its periods give it, those of the side the
    // type closes too (DerivarFlags leaves those as they are).
    t.periodoHabilitado.fill(true);
    DerivarFlags(t);
    // Copied raw, null included, so that reading the screen back writes the same value.
    for (size_t r = 0; r < NUM_REDES; ++r)
        t.redes[r] = e.*(Redes()[r].valor);
    t.ultimaAtualizacao = EhNulo(e.UltimaAtualizacao) ? MASCARA_VAZIA_DATA
                                                      : FormatarData(QStringLiteral("dd/mm/yyyy"), e.UltimaAtualizacao);
    t.descricao = e.DescricaoTexto;
    t.historico = e.Historico;
    // Showing a record changes none of its values: the type rules empty
    // boxes only when the user changes the type or leaves the code box.
    HabilitarPorTipo(t);
    return t;
}

// Fills only the name boxes, from the record's codes rather than the texts on the screen, so codes
// typed since then have no effect. A null code, or one that finds no record, leaves its name
// empty.
void MostrarNomes(const TBEstacao &e, TTelaEstacao &t)
{
    // Every missing catalogue entry in one box.
    const TAvisosAgrupados avisos;
    // Takes ownership of the record found and copies its name out before the record is destroyed
    // on return. Entities give their abbreviation instead of a name.
    auto nome = [](std::unique_ptr<TBRegistro> r) -> QString {
        if (!r)
            return {};
        if (auto *b = dynamic_cast<TBBacia *>(r.get())) return b->Nome;
        if (auto *s = dynamic_cast<TBSubBacia *>(r.get())) return s->Nome;
        if (auto *rio = dynamic_cast<TBRio *>(r.get())) return rio->Nome;
        if (auto *uf = dynamic_cast<TBEstado *>(r.get())) return uf->Nome;
        if (auto *m = dynamic_cast<TBMunicipio *>(r.get())) return m->Nome;
        if (auto *en = dynamic_cast<TBEntidade *>(r.get())) return en->Sigla;
        return {};
    };
    using TBusca = std::unique_ptr<TBRegistro> (*)(int, int, int, int, TAcompanhamento *);
    // A null code is never searched, so an empty field raises no notice of a missing entry.
    auto buscar = [&](TBusca f, int codigo) -> QString {
        return EhNulo(codigo) ? QString() : nome(f(AREA_PERMANENTE, 0, 0, codigo, nullptr));
    };
    t.baciaNome = buscar(&BuscarBacia, e.BaciaCodigo);
    t.subBaciaNome = buscar(&BuscarSubBacia, e.SubBaciaCodigo);
    // Only codes of eight digits or more get a river name: 60435000 is looked up, 2045001 is not,
    // even if the record holds a river code. AtualizarColetaPlano splits the two station types at
    // the same limit.
    t.rioNome = e.Codigo > 9999999 ? buscar(&BuscarRio, e.RioCodigo) : QString();
    t.estadoNome = buscar(&BuscarEstado, e.EstadoCodigo);
    t.municipioNome = buscar(&BuscarMunicipio, e.MunicipioCodigo);
    t.responsavelSigla = buscar(&BuscarEntidade, e.ResponsavelCodigo);
    t.operadoraSigla = buscar(&BuscarEntidade, e.OperadoraCodigo);
}

// Works in stages so that a refusal leaves the record untouched: the required boxes, then each
// value against its item, then conversion into a separate station, and only then the copy into e.
// Name boxes are not read.
void LerTela(const TTelaEstacao &t, TBEstacao &e, TAcompanhamento *avisos)
{
    const TBMetaDados &md = MetaDados();
    // A null type becomes an empty text, so the check for required fields reports it as missing
    // instead of testing the null marker as a number.
    const QString tipo = EhNulo(t.tipo) ? QString() : QString::number(t.tipo);
    // The required fields left empty are refused together, before the rest.
    ChecarVazios({{DADO_ESTACAO_INVENTARIO, t.codigo},
                  {DADO_ESTACAO_NOME, t.nome},
                  {DADO_ESTACAO_CODIGO_ADICIONAL, t.codigoAdicional},
                  {DADO_ESTACAO_TIPO, tipo},
                  {DADO_BACIA_CODIGO, t.bacia},
                  {DADO_SUBBACIA_CODIGO, t.subBacia},
                  {DADO_RIO_CODIGO, t.rio},
                  {DADO_ESTADO_CODIGO, t.estado},
                  {DADO_MUNICIPIO_CODIGO, t.municipio},
                  {DADO_RESPONSAVEL_CODIGO, t.responsavel},
                  {DADO_OPERADORA_CODIGO, t.operadora}});
    md.ChecarDado(DADO_ESTACAO_INVENTARIO, t.codigo);
    md.ChecarDado(DADO_ESTACAO_NOME, t.nome);
    md.ChecarDado(DADO_ESTACAO_CODIGO_ADICIONAL, t.codigoAdicional);
    md.ChecarDado(DADO_ESTACAO_TIPO, tipo);
    md.ChecarDado(DADO_BACIA_CODIGO, t.bacia);
    md.ChecarDado(DADO_SUBBACIA_CODIGO, t.subBacia);
    md.ChecarDado(DADO_RIO_CODIGO, t.rio);
    md.ChecarDado(DADO_ESTADO_CODIGO, t.estado);
    md.ChecarDado(DADO_MUNICIPIO_CODIGO, t.municipio);
    md.ChecarDado(DADO_RESPONSAVEL_CODIGO, t.responsavel);
    md.ChecarDado(DADO_RESPONSAVEL_UNIDADE, t.responsavelUnidade);
    md.ChecarDado(DADO_RESPONSAVEL_JURISDICAO, t.responsavelJurisdicao);
    md.ChecarDado(DADO_OPERADORA_CODIGO, t.operadora);
    md.ChecarDado(DADO_OPERADORA_UNIDADE, t.operadoraUnidade);
    md.ChecarDado(DADO_OPERADORA_SUBUNIDADE, t.operadoraSubUnidade);
    md.ChecarDado(DADO_LATITUDE, Coord(t.latitude));
    md.ChecarDado(DADO_LONGITUDE, Coord(t.longitude));
    md.ChecarDado(DADO_ALTITUDE, t.altitude);
    md.ChecarDado(DADO_AREA_DRENAGEM, t.areaDrenagem);
    // Flags have no text box of their own, so they are checked as the texts "1" and "0", the same
    // values written to the record below.
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        md.ChecarDado(Instrumentos()[i].dadoFlag, t.flags[i] ? QStringLiteral("1") : QStringLiteral("0"));
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
        md.ChecarDado(Instrumentos()[i].dadoInicio, Mes(t.inicio[i]));
        md.ChecarDado(Instrumentos()[i].dadoFim, Mes(t.fim[i]));
    }
    // A network with no choice is passed as an empty text, leaving it to the item whether that is
    // accepted.
    for (size_t r = 0; r < NUM_REDES; ++r)
        md.ChecarDado(Redes()[r].dado, EhNulo(t.redes[r]) ? QString() : QString::number(t.redes[r]));
    // Mes serves this full date too, since it only strips the mask and the blanks.
    md.ChecarDado(DADO_ULTIMA_ATUALIZACAO, Mes(t.ultimaAtualizacao));
    md.ChecarDado(DADO_DESCRICAO, t.descricao);
    md.ChecarDado(DADO_HISTORICO, t.historico);

    // Every value passed: convert into a copy first, so that a conversion
    // failure leaves the record as it was.
    TBEstacao n;
    n.Codigo = ConverterInteiro(t.codigo);
    n.Nome = t.nome;
    n.CodigoAdicional = t.codigoAdicional;
    n.TipoEstacao = t.tipo;
    n.BaciaCodigo = ConverterInteiro(t.bacia);
    n.SubBaciaCodigo = ConverterInteiro(t.subBacia);
    n.RioCodigo = ConverterInteiro(t.rio);
    n.EstadoCodigo = ConverterInteiro(t.estado);
    n.MunicipioCodigo = ConverterInteiro(t.municipio);
    n.ResponsavelCodigo = ConverterInteiro(t.responsavel);
    n.ResponsavelUnidade = ConverterInteiro(t.responsavelUnidade);
    n.ResponsavelJurisdicao = ConverterInteiro(t.responsavelJurisdicao);
    n.OperadoraCodigo = ConverterInteiro(t.operadora);
    n.OperadoraUnidade = ConverterInteiro(t.operadoraUnidade);
    n.OperadoraSubUnidade = ConverterInteiro(t.operadoraSubUnidade);
    // A conversion can still fail on a text that passed its check. The failure leaves here as
    // EBDadoInvalido with the same message, and e has not been touched yet.
    try {
        n.Latitude = ConverterCoordenada(Coord(t.latitude));
        n.Longitude = ConverterCoordenada(Coord(t.longitude));
        n.Altitude = ConverterReal(t.altitude);
        n.AreaDrenagem = ConverterReal(t.areaDrenagem);
        for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i) {
            const TInstrumento &ins = Instrumentos()[i];
            n.*(ins.flag) = t.flags[i] ? 1 : 0;
            n.*(ins.inicio) = ConverterData(Mes(t.inicio[i]));
            n.*(ins.fim) = ConverterData(Mes(t.fim[i]));
        }
        n.UltimaAtualizacao = ConverterData(Mes(t.ultimaAtualizacao));
    } catch (const EConvertError &ex) {
        throw EBDadoInvalido(ex.Mensagem());
    }
    // Copied field by field, because n carries only what the screen holds. Assigning it whole
    // would reset the record's identity and state, such as RegistroID, Importado, Temporario and
    // Removido. A new box needs a line here as well as in the conversion above.
    e.Codigo = n.Codigo;
    e.Nome = n.Nome;
    e.CodigoAdicional = n.CodigoAdicional;
    e.TipoEstacao = n.TipoEstacao;
    e.BaciaCodigo = n.BaciaCodigo;
    e.SubBaciaCodigo = n.SubBaciaCodigo;
    e.RioCodigo = n.RioCodigo;
    e.EstadoCodigo = n.EstadoCodigo;
    e.MunicipioCodigo = n.MunicipioCodigo;
    e.ResponsavelCodigo = n.ResponsavelCodigo;
    e.ResponsavelUnidade = n.ResponsavelUnidade;
    e.ResponsavelJurisdicao = n.ResponsavelJurisdicao;
    e.OperadoraCodigo = n.OperadoraCodigo;
    e.OperadoraUnidade = n.OperadoraUnidade;
    e.OperadoraSubUnidade = n.OperadoraSubUnidade;
    e.Latitude = n.Latitude;
    e.Longitude = n.Longitude;
    e.Altitude = n.Altitude;
    e.AreaDrenagem = n.AreaDrenagem;
    for (const TInstrumento &ins : Instrumentos()) {
        e.*(ins.flag) = n.*(ins.flag);
        e.*(ins.inicio) = n.*(ins.inicio);
        e.*(ins.fim) = n.*(ins.fim);
    }
    // Networks and the two long texts need no conversion, so they come straight from the screen
    // and are never set in n.
    for (size_t r = 0; r < NUM_REDES; ++r)
        e.*(Redes()[r].valor) = t.redes[r];
    e.UltimaAtualizacao = n.UltimaAtualizacao;
    e.DescricaoTexto = t.descricao;
    e.Historico = t.historico;

    // Dates outside the configured range are warned about; the read goes on.
    for (const TInstrumento &ins : Instrumentos()) {
        // Runs on the values already copied, so a date outside the range is in the record by the
        // time its warning is raised.
        ChecarFaixaData(ins.dadoInicio, e.*(ins.inicio), avisos);
        ChecarFaixaData(ins.dadoFim, e.*(ins.fim), avisos);
    }
}

// ---- Neighbours and Open -------------------------------------------------------------------------

int AreaAbrir(const TBEstacao &e)
{
    // A RegistroID of 0 marks a record that was not stored, whose own area says nothing about
    // where to search.
    return e.RegistroID != 0 ? e.Importado : AREA_PERMANENTE;
}

// Picks the nearest code on one side: lower codes for VIZINHA_MONTANTE, higher ones for
// VIZINHA_JUSANTE. From 60435000 with 60430000, 60434000 and 60440000, upstream gives 60434000 and
// downstream 60440000. The station's own code has distance 0 and is skipped both ways; with no
// candidate the result is NULO_INT. The list needs no order.
int EscolherVizinha(int codigo, int direcao, const QList<int> &codigos)
{
    int melhor = NULO_INT;
    qint64 menor = std::numeric_limits<qint64>::max();
    for (int c : codigos) {
        // Subtracting in 64 bits keeps the distance from overflowing when one of the codes is an
        // extreme value such as a null marker.
        const qint64 d = qint64(c) - qint64(codigo);
        if ((direcao == VIZINHA_MONTANTE && d >= 0) || (direcao == VIZINHA_JUSANTE && d <= 0))
            continue;
        const qint64 a = d < 0 ? -d : d;
        if (a < menor) {
            menor = a;
            melhor = c;
        }
    }
    return melhor;
}

// Codes of the stations that share the river, the type, the area and the temporary, removed and
// repeated states of e, so neighbours come from the same set of records. The station itself may be
// among them, which EscolherVizinha allows for.
QList<int> CodigosMesmoRio(TDBanco &banco, const TBEstacao &e)
{
    auto item = [](int dado, int valor) {
        TBItemConsulta i;
        i.DadoID = dado;
        // A null value leaves the criterion's text empty instead of writing the null marker as a
        // number.
        i.Igual = EhNulo(valor) ? QString() : QString::number(valor);
        return i;
    };
    TBItemConsulta id;
    id.DadoID = DADO_REGISTRO_ID;
    id.Mostrar = true;
    TCriterios c{id, item(DADO_AREA, e.Importado), item(DADO_TEMPORARIO, e.Temporario),
                 item(DADO_REMOVIDO, e.Removido), item(DADO_REPETIDO, e.ImportadoRepetido),
                 item(DADO_RIO_CODIGO, e.RioCodigo), item(DADO_ESTACAO_TIPO, e.TipoEstacao)};
    QList<int> codigos;
    const TListaRegistros achados = banco.CriarArmazenador(tregEstacao)->Pesquisar(c);
    for (const auto &r : achados)
        if (auto *s = dynamic_cast<const TBEstacao *>(r.get()))
            codigos << s->Codigo;
    return codigos;
}

// ---- Text copy --------------------------------------------------------------------------------------

QString TextoEstacao(const TTelaEstacao &t, const QString &sep)
{
    QStringList l;
    // Each section but the first is preceded by an empty line, and its underline is as long as its
    // title: "Rede" gets four "=" signs.
    auto secao = [&](const QString &titulo) {
        if (!l.isEmpty())
            l << QString();
        l << titulo << QString(titulo.size(), QLatin1Char('='));
    };
    auto campos = [&](const QStringList &c) { l << c.join(sep); };
    // Blanks only an untouched mask; a partly typed one differs from the constant and is copied as
    // it stands.
    auto vazioMascara = [](const QString &m, const QString &vazio) { return m == vazio ? QString() : m; };
    secao(S("Identificação"));
    campos({S("Código:"), t.codigo});
    campos({S("Nome:"), t.nome});
    campos({S("Código adicional:"), t.codigoAdicional});
    campos({S("Tipo:"), TextoTipo(t.tipo)});
    secao(S("Localização"));
    campos({S("Bacia (código/nome):"), t.bacia, t.baciaNome});
    campos({S("Sub-bacia (código/nome):"), t.subBacia, t.subBaciaNome});
    campos({S("Rio (código/nome):"), t.rio, t.rioNome});
    campos({S("Estado (código/nome):"), t.estado, t.estadoNome});
    campos({S("Município (código/nome):"), t.municipio, t.municipioNome});
    secao(S("Entidades"));
    campos({S("Responsável (código/UF/jurisdição/sigla):"), t.responsavel, t.responsavelUnidade,
            t.responsavelJurisdicao, t.responsavelSigla});
    campos({S("Operadora (código/UF/roteiro/sigla):"), t.operadora, t.operadoraUnidade, t.operadoraSubUnidade,
            t.operadoraSigla});
    secao(S("Coordenadas"));
    campos({S("Latitude (±GG:MM:SS):"), vazioMascara(t.latitude, MASCARA_VAZIA_LATITUDE)});
    campos({S("Longitude (±GGG:MM:SS):"), vazioMascara(t.longitude, MASCARA_VAZIA_LONGITUDE)});
    campos({S("Altitude (m):"), t.altitude});
    campos({S("Área de drenagem (km2):"), t.areaDrenagem});
    secao(S("Dados Coletados/Período"));
    // One line per instrument: with ";" as separator, an open period reads "Escala
    // (F):;X;03/1998;", the last field being the empty end.
    for (size_t i = 0; i < NUM_INSTRUMENTOS; ++i)
        campos({Instrumentos()[i].legenda, t.flags[i] ? S("X") : S("-"), vazioMascara(t.inicio[i], MASCARA_VAZIA_MES),
                vazioMascara(t.fim[i], MASCARA_VAZIA_MES)});
    secao(S("Rede"));
    for (size_t r = 0; r < NUM_REDES; ++r)
        campos({Redes()[r].legenda, TextoRede(int(r), t.redes[r])});
    secao(S("Atualização"));
    campos({S("Última atualização:"), vazioMascara(t.ultimaAtualizacao, MASCARA_VAZIA_DATA)});
    secao(S("Descrição"));
    // Added as one element, so line breaks inside the text stay as they are, and an empty
    // description still takes up a line.
    l << t.descricao;
    secao(S("Histórico"));
    l << t.historico;
    return l.join(QStringLiteral("\r\n"));
}

// ---- Work plan -----------------------------------------------------------------------------------------

double BuscarPlanoEstacao(TDBanco &banco, int codigo)
{
    TDConsulta q(banco);
    // The inner query finds the latest year in which the station appears in a plan, the outer one
    // that year's plan containing it. Both need the station filter: without the inner one, a newer
    // plan that lacks the station would hide an older one that has it. With plans in 2001 and 2003
    // the 2003 one is taken; if a year has several, the lowest RegistroID wins. The code fills all
    // four placeholders.
    q.Abrir(QStringLiteral("SELECT a.RegistroID FROM PlanTrabPonto a INNER JOIN PlanTrab b ON a.RegistroID = "
                           "b.RegistroID WHERE (a.CodigoFLU = ? OR a.CodigoPLU = ?) AND b.Ano = (SELECT MAX(d.Ano) "
                           "FROM PlanTrab d INNER JOIN PlanTrabPonto c ON d.RegistroID = c.RegistroID WHERE "
                           "c.CodigoFLU = ? OR c.CodigoPLU = ?) ORDER BY a.RegistroID"),
            {codigo, codigo, codigo, codigo});
    // 0 stands for no plan, and GravarColetaPlano relies on that to skip the update.
    return q.FimDeDados() ? 0 : q.LerFloat(QStringLiteral("RegistroID"));
}

void AtualizarColetaPlano(TDBanco &banco, double plano, int codigo, const QString &coleta)
{
    // Permission is checked before any statement is built, so a user without it changes nothing.
    if (!Usuario().PodeAlterar())
        throw EUExcecao(MENSAGEM_SEM_PERMISSAO);
    // The code decides which pair of columns is used: 2045001 writes ColetaPLU where CodigoPLU
    // matches, 60435000 writes ColetaFLU where CodigoFLU matches. The same column must appear in
    // the SET and the WHERE of a pair.
    const bool pluvial = codigo <= 9999999;
    const QString sql = pluvial ? QStringLiteral("UPDATE PlanTrabPonto SET ColetaPLU = ? WHERE (PlanTrabPonto.RegistroID "
                                                 "= ? AND CodigoPLU = ?)")
                                : QStringLiteral("UPDATE PlanTrabPonto SET ColetaFLU = ? WHERE (PlanTrabPonto.RegistroID "
                                                 "= ? AND CodigoFLU = ?)");
    TDConsulta q(banco);
    // The values follow the placeholders' order: collection text, plan, station code.
    q.Executar(sql, {coleta, plano, codigo});
}

// Returns the message to show, or an empty text when the update went through or the station is in
// no plan. The search and the update have separate try blocks so that the message tells which one
// failed. A lost connection is the one failure that leaves as an exception; its handler has to
// stay ahead of the general one, as handlers are tried in order.
QString GravarColetaPlano(TDBanco &banco, int codigo, const QString &coleta)
{
    double plano = 0;
    try {
        // A null code is reported as a failed search without querying the database.
        if (EhNulo(codigo))
            return ERRO_BUSCAR_PLANO;
        plano = BuscarPlanoEstacao(banco, codigo);
    } catch (const EDConexaoPerdida &) {
        throw;  // the window offers "Reconectar"
    } catch (const std::exception &) {
        return ERRO_BUSCAR_PLANO;
    }
    if (plano == 0)
        return {};
    try {
        AtualizarColetaPlano(banco, plano, codigo, coleta);
    } catch (const EDConexaoPerdida &) {
        throw;
    } catch (const std::exception &) {
        return ERRO_ATUALIZAR_PLANO;
    }
    return {};
}

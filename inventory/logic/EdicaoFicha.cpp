/*
 * Moves a descriptive sheet between its record and the plain screen state TTelaFicha, so the
 * editor's rules run without widgets. TelaDaFicha fills the screen from the record,
 * MostrarNomesFicha adds the catalogue names, and the small functions after it apply what a change
 * of code, type or chosen station does to the other controls. The way back is LerTelaFicha, in
 * three stages: check every control, convert the texts into a separate TValoresFicha, then write
 * the record. A refusal in the first two stages therefore leaves the record as it was. One
 * variable naming the current control is passed through those two stages, so the caller learns
 * where a refusal happened. TextoFicha works from the screen state alone.
 */
#include "inventory/logic/EdicaoFicha.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/DadosRecusados.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "data/BuscasRegistro.h"
#include "data/TamanhoColunas.h"

#include "core/TextoUtf8.h"

namespace {


// The check and the conversion of a date both go through this helper, and those of a coordinate
// through the next one, so the text that was validated is exactly the text converted. Changing one
// use without the other would break that.
QString DataSemMascara(const QString &t) { return LimparMascaraData(t.trimmed()).trimmed(); }
QString CoordFicha(const QString &t) { return LimparMascaraCoordenada(t.trimmed()).trimmed(); }
// Compares with the whole empty mask, so a partly filled box is passed on as it stands, separators
// included.
QString SemMascara(const QString &m, const QString &vazio) { return m == vazio ? QString() : m; }

// The item of a hydraulic control's value: 0 type, 1 distance, 2 position, 3 description.
int DadoControle(size_t controle, int parte)
{
    // The items of one control lie ten apart, starting from its type. The distance of the medium
    // control, DadoControle(1, 1), is DADO_FICHA_CONTROLE_MEDIO + 10. Renumbering these items in
    // the catalogue breaks the sum without a compile error.
    static const int primeiros[3] = {DADO_FICHA_CONTROLE_BAIXO, DADO_FICHA_CONTROLE_MEDIO, DADO_FICHA_CONTROLE_ALTO};
    return primeiros[controle] + 10 * parte;
}

}  // namespace

QString TextoLista(int dado, int valor)
{
    // A value with no name in the item's list also gives " ", just like a null one, so the caller
    // can't tell the two apart from the text.
    const QString n = EhNulo(valor) ? QString() : ObterNomeValor(dado, valor);
    return n.isEmpty() ? QStringLiteral(" ") : n;
}

// ---- Show ------------------------------------------------------------------------------------

TTelaFicha TelaDaFicha(const TBFichaDescritiva &f)
{
    TTelaFicha t;
    // A null date shows as the empty mask and not as an empty string, because TextoFicha
    // recognises a blank date by comparing it with that mask.
    t.data = EhNulo(f.dataficha) ? MASCARA_VAZIA_DATA : FormatarData(QStringLiteral("dd/mm/yyyy"), f.dataficha);
    t.codigo = FormatarPorDado(DADO_FICHA_CODIGO, f.estacaocodigo);
    t.novaEstacao = f.novaestacao == 1;
    t.nome = f.estacaonome;
    t.roteiro = FormatarPorDado(DADO_FICHA_ROTEIRO, f.roteiro);
    t.tipo = f.TipoEstacao;
    t.codigoAdicional = f.codigoadicional;
    t.cursoDagua = f.Cursodaguacodigo;
    t.bacia = FormatarPorDado(DADO_FICHA_BACIA, f.BaciaCodigo);
    t.subBacia = FormatarPorDado(DADO_FICHA_SUBBACIA, f.SubBaciaCodigo);
    t.estado = FormatarPorDado(DADO_FICHA_ESTADO, f.EstadoCodigo);
    t.municipio = FormatarPorDado(DADO_FICHA_MUNICIPIO, f.MunicipioCodigo);
    t.responsavel = FormatarPorDado(DADO_FICHA_RESPONSAVEL, f.ResponsavelCodigo);
    t.operadora = FormatarPorDado(DADO_FICHA_OPERADORA, f.OperadoraCodigo);
    t.rio = f.NomeRio;
    t.areaDrenagem = FormatarPorDado(DADO_FICHA_AREA_DRENAGEM, f.estacaoareadrenagem);
    t.dataCadastramento =
        EhNulo(f.dataIns) ? MASCARA_VAZIA_DATA : FormatarData(QStringLiteral("dd/mm/yyyy"), f.dataIns);
    // Null coordinates take their own empty masks for the same reason. The longitude mask is one
    // character wider than the latitude one, so the two can't be swapped.
    t.latitude = EhNulo(f.Latitude) ? MASCARA_VAZIA_LATITUDE
                                    : FormatarCoordenada(ObterFormato(DADO_FICHA_LATITUDE), f.Latitude);
    t.longitude = EhNulo(f.Longitude) ? MASCARA_VAZIA_LONGITUDE
                                      : FormatarCoordenada(ObterFormato(DADO_FICHA_LONGITUDE), f.Longitude);
    t.altitude = FormatarPorDado(DADO_FICHA_ALTITUDE, f.Altitude);
    t.metodoPlanimetrico = f.MetodoPlanimetricoCodigo;
    t.metodoAltimetrico = f.MetodoAltimetricoCodigo;
    t.localizacao = f.localizacao;
    t.acessabilidade = f.acessabilidade;
    t.infraestrutura = f.infraestrutura;
    t.potomografia = f.potomografia;
    // The positions must follow TChaveFicha: LerTelaFicha and EscreverFicha index this array by
    // that enumeration, not by the field names used here.
    t.chaves = {EscolhaChave(f.secaoregua), EscolhaChave(f.referencianivel), EscolhaChave(f.secaomedicaostatus),
                EscolhaChave(f.secaocontrolestatus)};
    t.lances = FormatarPorDado(DADO_FICHA_LANCES, f.nlance);
    t.lancesInstalados = f.lanceinstalado;
    t.margem = f.margem;
    t.amplitude = FormatarPorDado(DADO_FICHA_AMPLITUDE, f.amplitute);
    t.descricaoLance = f.descricaolance;
    t.margemDireita = FormatarPorDado(DADO_FICHA_TRANSBORDAMENTO_DIREITA, f.transbordamentomargemdireita);
    t.margemEsquerda = FormatarPorDado(DADO_FICHA_TRANSBORDAMENTO_ESQUERDA, f.transbordamentomargemesquerda);
    // Index 0 is low, 1 medium and 2 high in these four arrays, the order DadoControle and
    // EscreverFicha also count on.
    const int tipos[3] = {f.hidraulicoBControleCodigo, f.hidraulicoMControleCodigo, f.hidraulicoAControleCodigo};
    const int dist[3] = {f.hidraulicoBDistanciaRegua, f.hidraulicoMDistanciaRegua, f.hidraulicoADistanciaRegua};
    const int loc[3] = {f.hidraulicoBLocalizacaoCodigo, f.hidraulicoMLocalizacaoCodigo,
                        f.hidraulicoALocalizacaoCodigo};
    const QString desc[3] = {f.hidraulicoBDescricao, f.hidraulicoMDescricao, f.hidraulicoADescricao};
    for (size_t i = 0; i < 3; ++i)
        t.controles[i] = {tipos[i], FormatarPorDado(DadoControle(i, 1), dist[i]), loc[i], desc[i]};
    t.codigoObservador = f.observadorcodigo;
    // Called for the enabled state of the river controls. For a rainfall sheet it also empties the
    // river name and drainage area, which is why both are assigned again right after; moving those
    // assignments above this call would lose the stored values.
    AjustarTipoEstacao(t, t.tipo);
    // Showing the record keeps the stored river name and drainage area.
    t.rio = f.NomeRio;
    t.areaDrenagem = FormatarPorDado(DADO_FICHA_AREA_DRENAGEM, f.estacaoareadrenagem);
    return t;
}

void MostrarNomesFicha(const TBFichaDescritiva &f, TTelaFicha &t, QStringList *faltando)
{
    using TBusca = std::unique_ptr<TBRegistro> (*)(int, int, int, int, TAcompanhamento *);
    // The finders report a missing record only while AlertaFaltaDadosInventario
    // is on; their warning lines go to the caller, never to a box from here.
    TAcompanhamento avisos;
    // The connection lives as long as the local `avisos`, so the list only has to outlast this
    // call. The length of the "AVISO: " prefix is cut from every line without looking at what it
    // holds, so a change of that prefix where the lines are built must be repeated here.
    if (faltando)
        QObject::connect(&avisos, &TAcompanhamento::Linha, [faltando](const QString &linha) {
            *faltando << linha.mid(QStringLiteral("AVISO: ").size());
        });
    // One lookup for all six codes. The finders return the base record type, so the casts find out
    // which table answered and which field is its name. All finders used here must fit the TBusca
    // signature.
    auto buscar = [&](TBusca busca, int codigo) -> QString {
        // A null code empties the box without a search, so it adds no line to `faltando`.
        if (EhNulo(codigo))
            return {};
        std::unique_ptr<TBRegistro> r = busca(AREA_PERMANENTE, 0, 0, codigo, &avisos);
        if (!r)
            return {};
        if (auto *b = dynamic_cast<TBBacia *>(r.get())) return b->Nome;
        if (auto *s = dynamic_cast<TBSubBacia *>(r.get())) return s->Nome;
        if (auto *uf = dynamic_cast<TBEstado *>(r.get())) return uf->Nome;
        if (auto *m = dynamic_cast<TBMunicipio *>(r.get())) return m->Nome;
        // Entities show their acronym and not their name, since this is what the responsible and
        // operator boxes hold.
        if (auto *en = dynamic_cast<TBEntidade *>(r.get())) return en->Sigla;
        return {};
    };
    // The order of these calls is the order of the lines in `faltando`, so sorting them
    // differently changes what the user reads.
    t.baciaNome = buscar(&BuscarBacia, f.BaciaCodigo);
    t.subBaciaNome = buscar(&BuscarSubBacia, f.SubBaciaCodigo);
    t.responsavelSigla = buscar(&BuscarEntidade, f.ResponsavelCodigo);
    t.operadoraSigla = buscar(&BuscarEntidade, f.OperadoraCodigo);
    t.estadoNome = buscar(&BuscarEstado, f.EstadoCodigo);
    t.municipioNome = buscar(&BuscarMunicipio, f.MunicipioCodigo);
}

// ---- Code, type and station ------------------------------------------------------------------

void SairCodigoFicha(TTelaFicha &t)
{
    // Only the type value changes here. The river name, drainage area and water course keep their
    // contents and enabled state until AjustarTipoEstacao runs with the new type.
    const TSaidaCodigo s = SairCodigo(t.codigo);
    t.codigo = s.texto;
    t.tipo = s.tipo;
}

void NomeDaEstacaoFicha(TTelaFicha &t)
{
    if (t.novaEstacao || t.codigoTravado)
        return;
    // A text that is no whole number comes back as null and ends the call, so a half-typed code
    // leaves the name alone.
    const int codigo = TentarConverterInteiro(t.codigo.trimmed());
    if (EhNulo(codigo))
        return;
    // A code with no station is the sheet's own business: nothing is said.
    TAcompanhamento ninguem;
    const std::unique_ptr<TBRegistro> r = BuscarEstacao(AREA_PERMANENTE, 0, 0, codigo, &ninguem);
    // The cast of an empty result gives null, so this one test covers both a code with no station
    // and a record of another kind.
    if (const auto *e = dynamic_cast<const TBEstacao *>(r.get()))
        t.nome = e->Nome;
}

void AjustarTipoEstacao(TTelaFicha &t, int tipo)
{
    t.tipo = tipo;
    // Going to type 1 only enables the controls; values emptied by an earlier change to type 2
    // don't come back. With a null type neither branch runs, and the river controls stay as the
    // previous type left them.
    if (tipo == TIPO_ESTACAO_FLUVIOMETRICA) {
        t.rioHabilitado = true;
    } else if (tipo == TIPO_ESTACAO_PLUVIOMETRICA) {
        t.rio.clear();
        t.areaDrenagem.clear();
        t.cursoDagua = NULO_INT;
        t.rioHabilitado = false;
    }
}

void EscolherEstacaoFicha(TTelaFicha &t, int codigo, const QString &nome)
{
    t.codigo = FormatarPorDado(DADO_FICHA_CODIGO, codigo);
    t.nome = nome;
    // The lock also keeps NomeDaEstacaoFicha from replacing the chosen name when the code box is
    // left.
    t.codigoTravado = true;
    t.novaEstacao = false;
}

void ClicarNovaEstacao(TTelaFicha &t, bool marcado)
{
    // Code and name are cleared on unticking as well as on ticking, so a name typed for a new
    // station never stays beside an existing station's code.
    t.novaEstacao = marcado;
    t.codigo.clear();
    t.nome.clear();
    t.codigoTravado = false;
}

// ---- Read and validate ------------------------------------------------------------------------

namespace {

// The sheet's values converted from their texts, before any reaches the record.
struct TValoresFicha {
    // The members set to 0 here and on the next line are converted for every sheet, so these zeros
    // never reach the record.
    double data = 0, area = 0, latitude = 0, longitude = 0, altitude = 0;
    int codigo = 0, roteiro = 0, bacia = 0, subBacia = 0, estado = 0, municipio = 0, responsavel = 0, operadora = 0;
    // These and the distances are converted only when their switch applies. The null they start
    // with is what EscreverFicha stores otherwise, so starting them at 0 would save zeros for a
    // section the sheet doesn't have.
    int lances = NULO_INT, amplitude = NULO_INT, direita = NULO_INT, esquerda = NULO_INT;
    int distancias[3] = {NULO_INT, NULO_INT, NULO_INT};
};

// Checks every control, and the texts no check limits against their columns;
// atual names the control being checked when one is refused.
void ChecarTelaFicha(const TTelaFicha &t, bool fluvial, bool regua, TCampoFicha &atual,
                     QList<TCampoFicha> *recusados)
{
    const TBMetaDados &md = MetaDados();
    // Every control is checked in the editor's order. The required ones left
    // empty are gathered and refused together in one message; a value that
    // fails its item before the first of them is refused alone.
    QList<TCampoFicha> vazios;
    // Filled in step with `vazios`: the same position in the three lists is the same control, its
    // item and the name used in the message.
    QList<int> dadosVazios;
    QStringList nomesVazios;
    TCampoFicha primeiroErro = TCampoFicha::Nenhum;
    // `ordem` numbers the controls from 1 as they are checked. The other two keep the number of
    // the first bad value and of the first empty required control, to decide below which is
    // reported.
    int ordem = 0, ordemErro = 0, ordemVazio = 0;
    int dadoErro = 0;
    QString mensagemErro;
    auto checar = [&](TCampoFicha c, int dado, const QString &texto, const QString &nome = QString()) {
        const TBMetaDado &d = md.Dado(dado);
        ++ordem;
        // An empty required control is only gathered here and doesn't go on to ValidarDado. An
        // empty optional one does, and is judged by its item.
        if (d.NaoVazio && texto.trimmed().isEmpty()) {
            if (vazios.isEmpty())
                ordemVazio = ordem;
            vazios << c;
            dadosVazios << dado;
            nomesVazios << (nome.isEmpty() ? d.Nome : nome);
            return;
        }
        QString mensagem;
        // Only the first bad value is kept; once there is one, later values are no longer
        // validated, though empty required controls are still gathered.
        if (primeiroErro == TCampoFicha::Nenhum && !md.ValidarDado(dado, texto, mensagem)) {
            primeiroErro = c;
            ordemErro = ordem;
            dadoErro = dado;
            mensagemErro = mensagem;
        }
    };
    // The order of these calls decides which control is reported and focused first, so a new check
    // belongs where its control stands in the editor.
    checar(TCampoFicha::Data, DADO_FICHA_DATA, DataSemMascara(t.data));
    checar(TCampoFicha::Codigo, DADO_FICHA_CODIGO, t.codigo.trimmed());
    checar(TCampoFicha::Nome, DADO_FICHA_NOME, t.nome);
    checar(TCampoFicha::Roteiro, DADO_FICHA_ROTEIRO, t.roteiro.trimmed());
    checar(TCampoFicha::Tipo, DADO_FICHA_TIPO, TextoInteiro(t.tipo));
    checar(TCampoFicha::Bacia, DADO_FICHA_BACIA, t.bacia.trimmed());
    checar(TCampoFicha::SubBacia, DADO_FICHA_SUBBACIA, t.subBacia.trimmed());
    checar(TCampoFicha::Estado, DADO_FICHA_ESTADO, t.estado.trimmed());
    checar(TCampoFicha::Municipio, DADO_FICHA_MUNICIPIO, t.municipio.trimmed());
    checar(TCampoFicha::Responsavel, DADO_FICHA_RESPONSAVEL, t.responsavel.trimmed());
    checar(TCampoFicha::Operadora, DADO_FICHA_OPERADORA, t.operadora.trimmed());
    checar(TCampoFicha::Latitude, DADO_FICHA_LATITUDE, CoordFicha(t.latitude));
    checar(TCampoFicha::Longitude, DADO_FICHA_LONGITUDE, CoordFicha(t.longitude));
    checar(TCampoFicha::Altitude, DADO_FICHA_ALTITUDE, t.altitude.trimmed());
    // The two methods are named as their labels read beside the lists.
    checar(TCampoFicha::MetodoAltimetrico, DADO_FICHA_METODO_ALTIMETRICO, TextoInteiro(t.metodoAltimetrico),
           NOME_METODO_ALTIMETRICO);
    checar(TCampoFicha::MetodoPlanimetrico, DADO_FICHA_METODO_PLANIMETRICO, TextoInteiro(t.metodoPlanimetrico),
           NOME_METODO_PLANIMETRICO);
    // For any type other than stream these two aren't checked at all, so they can't block the
    // saving of a sheet whose river controls are disabled.
    if (fluvial) {
        checar(TCampoFicha::RioNome, DADO_FICHA_RIO_NOME, t.rio);
        checar(TCampoFicha::CursoDagua, DADO_FICHA_CURSO_DAGUA, TextoInteiro(t.cursoDagua));
    }
    // The earlier problem wins. With a bad code (2) and an empty required name (3), 2 < 3 and the
    // code is refused alone. With an empty required date (1) and a bad code (2), 2 < 1 fails and
    // the empty controls are reported; the bad code shows up at the next attempt.
    if (primeiroErro != TCampoFicha::Nenhum && (vazios.isEmpty() || ordemErro < ordemVazio)) {
        atual = primeiroErro;
        throw EBDadosRecusados(mensagemErro, {dadoErro});
    }
    if (!vazios.isEmpty()) {
        // The window gets one control to focus, the first, and through `recusados` the whole list
        // to mark.
        atual = vazios.first();
        if (recusados)
            *recusados = vazios;
        throw EBDadosRecusados(MensagemDadosVazios(nomesVazios), dadosVazios);
    }
    // The texts no check above limits, held to what their columns take.
    atual = TCampoFicha::CodigoAdicional;
    ChecarTamanhoColuna(DADO_FICHA_CODIGO_ADICIONAL, QStringLiteral("fichadescritiva"),
                        QStringLiteral("codigoadicional"), t.codigoAdicional);
    // Without the gauge section EscreverFicha stores an empty text here, so the length of what is
    // left in the box doesn't matter.
    if (regua) {
        atual = TCampoFicha::LancesInstalados;
        ChecarTamanhoColuna(DADO_FICHA_LANCES_INSTALADOS, QStringLiteral("fichadescritiva"),
                            QStringLiteral("lanceinstalado"), t.lancesInstalados);
    }
}

// Converts every text; atual names the control being converted.
TValoresFicha ConverterTelaFicha(const TTelaFicha &t, bool regua, bool controle, TCampoFicha &atual)
{
    TValoresFicha v;
    // One control: named in atual, then its text converted into its value.
    const auto converter = [&atual](TCampoFicha campo, auto &valor, auto funcao, const QString &texto) {
        // Set before the conversion, because when `funcao` throws, `atual` must already name the
        // control at fault.
        atual = campo;
        valor = funcao(texto);
    };
    converter(TCampoFicha::Data, v.data, ConverterData, DataSemMascara(t.data));
    converter(TCampoFicha::Codigo, v.codigo, ConverterInteiro, t.codigo.trimmed());
    converter(TCampoFicha::Roteiro, v.roteiro, ConverterInteiro, t.roteiro.trimmed());
    converter(TCampoFicha::Bacia, v.bacia, ConverterInteiro, t.bacia.trimmed());
    converter(TCampoFicha::SubBacia, v.subBacia, ConverterInteiro, t.subBacia.trimmed());
    converter(TCampoFicha::Estado, v.estado, ConverterInteiro, t.estado.trimmed());
    converter(TCampoFicha::Municipio, v.municipio, ConverterInteiro, t.municipio.trimmed());
    converter(TCampoFicha::Responsavel, v.responsavel, ConverterInteiro, t.responsavel.trimmed());
    converter(TCampoFicha::Operadora, v.operadora, ConverterInteiro, t.operadora.trimmed());
    // The drainage area has no check in ChecarTelaFicha, so a text that is no number is first
    // refused here. The same goes for the gauge numbers and the control distances below.
    converter(TCampoFicha::AreaDrenagem, v.area, ConverterReal, t.areaDrenagem.trimmed());
    converter(TCampoFicha::Latitude, v.latitude, ConverterCoordenada, CoordFicha(t.latitude));
    converter(TCampoFicha::Longitude, v.longitude, ConverterCoordenada, CoordFicha(t.longitude));
    converter(TCampoFicha::Altitude, v.altitude, ConverterReal, t.altitude.trimmed());
    if (regua) {
        converter(TCampoFicha::Lances, v.lances, ConverterInteiro, t.lances.trimmed());
        converter(TCampoFicha::Amplitude, v.amplitude, ConverterInteiro, t.amplitude.trimmed());
        converter(TCampoFicha::MargemDireita, v.direita, ConverterInteiro, t.margemDireita.trimmed());
        converter(TCampoFicha::MargemEsquerda, v.esquerda, ConverterInteiro, t.margemEsquerda.trimmed());
    }
    if (controle) {
        const TCampoFicha campos[3] = {TCampoFicha::DistanciaBaixo, TCampoFicha::DistanciaMedio,
                                       TCampoFicha::DistanciaAlto};
        for (size_t i = 0; i < 3; ++i)
            converter(campos[i], v.distancias[i], ConverterInteiro, t.controles[i].distancia.trimmed());
    }
    return v;
}

void EscreverFicha(const TTelaFicha &t, const TValoresFicha &v, bool regua, bool controle, TBFichaDescritiva &f)
{
    // Everything that can be refused has been by now; this function only assigns. The registration
    // date shown on the screen isn't written back.
    f.dataficha = v.data;
    f.estacaocodigo = v.codigo;
    f.novaestacao = t.novaEstacao ? 1 : 0;
    f.estacaonome = t.nome;
    f.roteiro = v.roteiro;
    f.TipoEstacao = t.tipo;
    f.codigoadicional = t.codigoAdicional;
    f.Cursodaguacodigo = t.cursoDagua;
    f.BaciaCodigo = v.bacia;
    f.SubBaciaCodigo = v.subBacia;
    f.ResponsavelCodigo = v.responsavel;
    f.OperadoraCodigo = v.operadora;
    f.EstadoCodigo = v.estado;
    f.MunicipioCodigo = v.municipio;
    // River name, drainage area and water course are stored as the screen holds them, with no test
    // of the type. What a rainfall sheet keeps depends on whether AjustarTipoEstacao emptied them.
    f.NomeRio = t.rio;
    f.estacaoareadrenagem = v.area;
    f.Latitude = v.latitude;
    f.Longitude = v.longitude;
    f.Altitude = v.altitude;
    f.MetodoPlanimetricoCodigo = t.metodoPlanimetrico;
    f.MetodoAltimetricoCodigo = t.metodoAltimetrico;
    f.localizacao = t.localizacao;
    f.acessabilidade = t.acessabilidade;
    f.infraestrutura = t.infraestrutura;
    f.potomografia = t.potomografia;
    f.observadorcodigo = t.codigoObservador;
    f.secaoregua = ValorChave(t.chaves[size_t(TChaveFicha::SecaoRegua)]);
    f.referencianivel = ValorChave(t.chaves[size_t(TChaveFicha::ReferenciaNivel)]);
    f.secaomedicaostatus = ValorChave(t.chaves[size_t(TChaveFicha::SecaoMedicao)]);
    f.secaocontrolestatus = ValorChave(t.chaves[size_t(TChaveFicha::SecaoMedicaoControle)]);

    // The numbers from `v` already hold null when the gauge section doesn't apply, so only values
    // taken straight from the screen need the `regua` test.
    f.nlance = v.lances;
    f.lanceinstalado = regua ? t.lancesInstalados : QString();
    f.margem = regua ? t.margem : NULO_INT;
    f.amplitute = v.amplitude;
    f.descricaolance = regua ? t.descricaoLance : QString();
    f.transbordamentomargemdireita = v.direita;
    f.transbordamentomargemesquerda = v.esquerda;

    // Without the control switch this gives a freshly built control, with null type and position
    // and empty description, so old values still on the screen don't reach the record. The
    // distances come from `v`, where they are null in that case.
    auto ctl = [&](size_t i) { return controle ? t.controles[i] : TControleHidraulico{}; };
    f.hidraulicoBControleCodigo = ctl(0).tipo;
    f.hidraulicoMControleCodigo = ctl(1).tipo;
    f.hidraulicoAControleCodigo = ctl(2).tipo;
    f.hidraulicoBDistanciaRegua = v.distancias[0];
    f.hidraulicoMDistanciaRegua = v.distancias[1];
    f.hidraulicoADistanciaRegua = v.distancias[2];
    f.hidraulicoBLocalizacaoCodigo = ctl(0).localizacao;
    f.hidraulicoMLocalizacaoCodigo = ctl(1).localizacao;
    f.hidraulicoALocalizacaoCodigo = ctl(2).localizacao;
    f.hidraulicoBDescricao = ctl(0).descricao;
    f.hidraulicoMDescricao = ctl(1).descricao;
    f.hidraulicoADescricao = ctl(2).descricao;
}

}  // namespace

void LerTelaFicha(const TTelaFicha &t, TBFichaDescritiva &f, TCampoFicha *campo, QList<TCampoFicha> *recusados)
{
    TCampoFicha atual = TCampoFicha::Nenhum;
    // Emptied at the start, so a list reused from an earlier attempt doesn't keep controls that
    // have since been corrected. It stays empty when a single value is refused.
    if (recusados)
        recusados->clear();
    const bool fluvial = t.tipo == TIPO_ESTACAO_FLUVIOMETRICA;
    // Both switches count only for a stream station: a "Sim" left over after a change to rainfall
    // stores none of that section's values, although the switch itself is still written.
    const bool regua = fluvial && t.chaves[size_t(TChaveFicha::SecaoRegua)] == CHAVE_SIM;
    const bool controle = fluvial && t.chaves[size_t(TChaveFicha::SecaoMedicaoControle)] == CHAVE_SIM;
    try {
        ChecarTelaFicha(t, fluvial, regua, atual, recusados);

        // Every check passed: convert everything before the record changes.
        const TValoresFicha v = ConverterTelaFicha(t, regua, controle, atual);
        // From here on no control is at fault, so the last one converted must not be reported for
        // something raised later.
        atual = TCampoFicha::Nenhum;

        EscreverFicha(t, v, regua, controle, f);
    } catch (const EBDadoInvalido &) {
        if (campo)
            *campo = atual;
        // Rethrows the same object, so a derived exception keeps its type and its list of refused
        // items. Throwing a copy as EBDadoInvalido would lose them.
        throw;
    } catch (const EConvertError &ex) {
        if (campo)
            *campo = atual;
        // Conversion failures leave as EBDadoInvalido with their message unchanged, so callers
        // have one exception type to handle for a refused sheet.
        throw EBDadoInvalido(ex.Mensagem());
    }
    if (campo)
        *campo = TCampoFicha::Nenhum;
}

// ---- Text copy ---------------------------------------------------------------------------------

QString TextoFicha(const TTelaFicha &t, const QString &sep)
{
    QStringList l;
    // One line of the copy: label and values joined by the separator. With ";" and code 123 the
    // code line reads "Código:;123". Values are not quoted, so a separator inside a text looks
    // like one more column.
    auto campos = [&](const QStringList &c) { l << c.join(sep); };
    l << S("Estação") << QString(13, QLatin1Char('='));
    campos({S("Data da Ficha:"), SemMascara(t.data, MASCARA_VAZIA_DATA)});
    campos({S("Código:"), t.codigo});
    campos({S("Nova Estação"), t.novaEstacao ? S("X") : S("-"), S("Nome:"), t.nome});
    campos({S("Roteiro:"), t.roteiro});
    campos({S("Tipo Estação:"), TextoLista(DADO_FICHA_TIPO, t.tipo)});
    campos({S("Código adicional:"), t.codigoAdicional});
    campos({S("Curso d'água:"), TextoLista(DADO_FICHA_CURSO_DAGUA, t.cursoDagua)});
    // The name columns hold what MostrarNomesFicha put on the screen; without that call they come
    // out empty, but the separator stays and the columns keep their places.
    campos({S("Bacia (código/nome):"), t.bacia, t.baciaNome});
    campos({S("Sub-bacia (código/nome):"), t.subBacia, t.subBaciaNome});
    campos({S("Nome do Rio:"), t.rio});
    campos({S("Estado (código/nome):"), t.estado, t.estadoNome});
    campos({S("Município (código/nome):"), t.municipio, t.municipioNome});
    campos({S("Área de drenagem (km2):"), t.areaDrenagem});
    campos({S("Data do Cadastramento: "), SemMascara(t.dataCadastramento, MASCARA_VAZIA_DATA)});
    // The empty string gives the blank line between the two blocks.
    l << QString() << S("Localização Geográfica:") << QString(11, QLatin1Char('='));
    campos({S("Latitude (±GG:MM:SS):"), SemMascara(t.latitude, MASCARA_VAZIA_LATITUDE)});
    campos({S("Longitude (±GGG:MM:SS):"), SemMascara(t.longitude, MASCARA_VAZIA_LONGITUDE)});
    campos({S("Altitude (m):"), t.altitude});
    campos({S("Método de Coleta Planimétrico:"), TextoLista(DADO_FICHA_METODO_PLANIMETRICO, t.metodoPlanimetrico)});
    campos({S("Método de Coleta Altimétrico:"), TextoLista(DADO_FICHA_METODO_ALTIMETRICO, t.metodoAltimetrico)});
    // CR LF goes between the lines only; the last one has none after it, so a caller appending
    // more text must add it.
    return l.join(QStringLiteral("\r\n"));
}

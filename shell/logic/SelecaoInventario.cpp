/*
 * Builds and reads the inventory chooser's list without a window. Colunas ties a record kind to
 * its code and name items, CriteriosSelecao turns these into criteria, and the MontarSelecao
 * methods hand those to TConsultaPasta as plain text or as text with parameters. NomeCodigo goes
 * from a data item to a kind and runs the same SELECT to find a name. The remaining methods check
 * the typed code, choose the row and return the choice. Nothing is kept between calls.
 */
#include "shell/logic/SelecaoInventario.h"

#include "data/BuscasRegistro.h"

#include "core/Constantes.h"
#include "core/MetaDados.h"
#include "core/Registro.h"
#include "data/DConsulta.h"

#include <tuple>

QString TSelecaoInventario::Titulo(int tipo)
{
    return QStringLiteral("Selecionar ") + NomeTipoRegistro(tipo);
}

TColunasInventario TSelecaoInventario::Colunas(int tipo)
{
    // A kind missing from the switch keeps dadoCodigo 0. CriteriosSelecao returns no criteria for
    // it and the SELECT builders then return empty text, so a new kind needs its line here before
    // it can be listed.
    TColunasInventario c;
    switch (tipo) {
    case tregBacia: c.dadoCodigo = DADO_CODIGO_BACIA; c.dadoNome = DADO_NOME_BACIA; break;
    case tregSubBacia: c.dadoCodigo = DADO_CODIGO_SUBBACIA; c.dadoNome = DADO_NOME_SUBBACIA; break;
    case tregRio: c.dadoCodigo = DADO_CODIGO_RIO; c.dadoNome = DADO_NOME_RIO; break;
    case tregEstado: c.dadoCodigo = DADO_CODIGO_ESTADO; c.dadoNome = DADO_NOME_ESTADO; break;
    case tregMunicipio: c.dadoCodigo = DADO_CODIGO_MUNICIPIO; c.dadoNome = DADO_NOME_MUNICIPIO; break;
    case tregEntidade: c.dadoCodigo = DADO_CODIGO_ENTIDADE; c.dadoNome = DADO_SIGLA_ENTIDADE; c.tituloNome = QStringLiteral("Sigla"); break;
    case tregEstacao: c.dadoCodigo = DADO_ESTACAO_INVENTARIO; c.dadoNome = DADO_NOME_ESTACAO; break;
    case tregMetodoObtencao: c.dadoCodigo = DADO_CODIGO_METODO_OBTENCAO; c.dadoNome = DADO_NOME_METODO_OBTENCAO; break;
    case tregModeloEquipamento: c.dadoCodigo = DADO_CODIGO_MODELO_EQUIPAMENTO; c.dadoNome = DADO_NOME_MODELO_EQUIPAMENTO; break;
    case tregObservador: c.dadoCodigo = DADO_CPF_OBSERVADOR; c.dadoNome = DADO_NOME_OBSERVADOR; c.tituloCodigo = QStringLiteral("CPF"); break;
    case tregTipoMonitoramento: c.dadoCodigo = DADO_CODIGO_TIPO_MONITORAMENTO; c.dadoNome = DADO_NOME_TIPO_MONITORAMENTO; break;
    case tregTipoFormaTransmissao: c.dadoCodigo = DADO_CODIGO_TIPO_FORMA_TRANSMISSAO; c.dadoNome = DADO_NOME_TIPO_FORMA_TRANSMISSAO; break;
    case tregTipoMarca: c.dadoCodigo = DADO_CODIGO_TIPO_MARCA; c.dadoNome = DADO_NOME_TIPO_MARCA; break;
    case tregTipoEquipamento: c.dadoCodigo = DADO_CODIGO_TIPO_EQUIPAMENTO; c.dadoNome = DADO_NOME_TIPO_EQUIPAMENTO; break;
    default: break;
    }
    return c;
}

QString TSelecaoInventario::MontarSelecao(TDBanco &banco, int tipo, int codigo)
{
    return MontarSelecaoTexto(banco, tipo, EhNulo(codigo) ? QString() : QString::number(codigo));
}

namespace {

// The criteria of the chooser's SELECT of a kind (empty for a kind without columns).
TCriterios CriteriosSelecao(int tipo, const QString &codigo)
{
    const TColunasInventario c = TSelecaoInventario::Colunas(tipo);
    TCriterios criterios;
    if (c.dadoCodigo == 0)
        return criterios;
    const auto criterio = [&](int dado, const QString &igual, bool mostrar) {
        TBItemConsulta i;
        i.DadoID = dado;
        i.Igual = igual;
        i.Mostrar = mostrar;
        criterios << i;
    };
    // The first three criteria just filter and are not shown; the code and then the name are the
    // shown ones. NomeCodigo counts on that order when it takes the second column as the name.
    criterio(DADO_AREA, QString::number(AREA_PERMANENTE), false);
    criterio(DADO_TEMPORARIO, QStringLiteral("0"), false);
    criterio(DADO_REMOVIDO, QString::number(REMOVIDO_NAO), false);
    // The code stays text because an 11-digit CPF does not fit in an int.
    criterio(c.dadoCodigo, codigo.trimmed(), true);
    criterio(c.dadoNome, QString(), true);
    return criterios;
}

}  // namespace

QString TSelecaoInventario::MontarSelecaoTexto(TDBanco &banco, int tipo, const QString &codigo)
{
    const TCriterios criterios = CriteriosSelecao(tipo, codigo);
    if (criterios.isEmpty())
        return QString();
    return TConsultaPasta::MontarPesquisa(banco, tipo, criterios);
}

TSqlParametros TSelecaoInventario::MontarSelecaoParametros(TDBanco &banco, int tipo, int codigo)
{
    return MontarSelecaoTextoParametros(banco, tipo, EhNulo(codigo) ? QString() : QString::number(codigo));
}

TSqlParametros TSelecaoInventario::MontarSelecaoTextoParametros(TDBanco &banco, int tipo, const QString &codigo)
{
    const TCriterios criterios = CriteriosSelecao(tipo, codigo);
    if (criterios.isEmpty())
        return {};
    return TConsultaPasta::MontarPesquisaParametros(banco, tipo, criterios);
}

int TSelecaoInventario::LerFiltro(const QString &texto, int tipo)
{
    const TColunasInventario c = Colunas(tipo);
    // Must come before the conversion: toInt gives 0 for text it cannot read, which would pass for
    // a real code.
    TConsultaPasta::ValidarCodigoFiltro(texto, c.dadoCodigo);
    const QString limpo = texto.trimmed();
    return limpo.isEmpty() ? NULO_INT : limpo.toInt();
}

QString TSelecaoInventario::MensagemForaDaLista(int tipo, int codigo)
{
    if (EhNulo(codigo) || Colunas(tipo).dadoCodigo == 0)
        return {};
    // The search starts from the criteria the chooser itself uses. An empty answer means there is
    // no area to name, and then the whole message stays empty.
    const QString onde = OutraAreaDoRegistro(tipo, CriteriosSelecao(tipo, QString::number(codigo)));
    return onde.isEmpty() ? QString() : MensagemRegistroNaoEncontrado(tipo) + onde;
}

int TSelecaoInventario::LinhaDoCodigo(const QList<QVariant> &codigos, int filtro)
{
    if (!EhNulo(filtro))
        for (int i = 0; i < codigos.size(); ++i) {
            bool ok = false;
            // With codes 10, 20 and 30, filter 20 gives row 1 and filter 25 falls back to row 0.
            // ok is needed because toLongLong gives 0 for an unreadable value, which would match
            // filter 0.
            if (codigos.at(i).toLongLong(&ok) == filtro && ok)
                return i;
        }
    return codigos.isEmpty() ? -1 : 0;
}

void TSelecaoInventario::LerEscolha(int tipo, bool temLinha, const QVariant &codigo, const QString &nome,
                                    int &codigoEscolhido, double &cpfEscolhido, QString &nomeEscolhido)
{
    // Without a row the three outputs are reset, the CPF to 0 and not to NULO_REAL.
    if (!temLinha) {
        codigoEscolhido = NULO_INT;
        cpfEscolhido = 0;
        nomeEscolhido.clear();
        return;
    }
    // Just one of the two numbers is written; the other keeps what the caller had in it, so the
    // caller must choose by kind which to read. A null value in the row gives the matching null
    // constant.
    if (tipo == tregObservador)
        cpfEscolhido = codigo.isNull() ? NULO_REAL : codigo.toDouble();
    else
        codigoEscolhido = codigo.isNull() ? NULO_INT : codigo.toInt();
    nomeEscolhido = nome;
}

// Several items lead to one kind, since the basin code of a river or a station is looked up among
// the basins. The descriptive sheet is listed here although Colunas has no entry for it;
// NomeCodigo handles that kind apart.
int TSelecaoInventario::TipoBuscaCodigo(int dadoID)
{
    switch (dadoID) {
    case DADO_CODIGO_BACIA: case DADO_SUBBACIA_BACIA: case DADO_RIO_BACIA: case DADO_ESTACAO_BACIA: return tregBacia;
    case DADO_CODIGO_SUBBACIA: case DADO_RIO_SUBBACIA: case DADO_SUBBACIA_CODIGO: return tregSubBacia;
    case DADO_CODIGO_RIO: case DADO_ESTACAO_RIO: return tregRio;
    case DADO_CODIGO_ESTADO: case DADO_MUNICIPIO_ESTADO: case DADO_ESTACAO_ESTADO: return tregEstado;
    case DADO_CODIGO_MUNICIPIO: case DADO_ESTACAO_MUNICIPIO: return tregMunicipio;
    case DADO_CODIGO_ENTIDADE: case DADO_ESTACAO_RESPONSAVEL: case DADO_ESTACAO_OPERADORA: return tregEntidade;
    case DADO_CODIGO_METODO_OBTENCAO: return tregMetodoObtencao;
    case DADO_CODIGO_MODELO_EQUIPAMENTO: return tregModeloEquipamento;
    case DADO_CPF_OBSERVADOR: return tregObservador;
    case DADO_CODIGO_TIPO_MONITORAMENTO: return tregTipoMonitoramento;
    case DADO_CODIGO_TIPO_FORMA_TRANSMISSAO: return tregTipoFormaTransmissao;
    case DADO_CODIGO_TIPO_MARCA: return tregTipoMarca;
    case DADO_CODIGO_TIPO_EQUIPAMENTO: return tregTipoEquipamento;
    case DADO_FICHA_ESTACAO: return tregFichaDescritiva;
    default: return 0;
    }
}

QString TSelecaoInventario::NomeCodigo(TDBanco &banco, int dadoID, const QString &codigo)
{
    const QString limpo = codigo.trimmed();
    const int tipo = TipoBuscaCodigo(dadoID);
    if (limpo.isEmpty() || tipo == 0)
        return QString();
    TSqlParametros sql;
    // Two queries serve a sheet: the first confirms that a permanent sheet exists for the station
    // code, the second reads the station's name. Without the first, a station with no sheet would
    // still return a name.
    if (tipo == tregFichaDescritiva) {
        // A sheet is named by its station.
        TConsultaPasta::ValidarCodigoFiltro(limpo, DADO_FICHA_ESTACAO);
        // Going through toInt drops leading zeros, so "007" is searched as "7".
        sql = MontarSelecaoTextoParametros(banco, tregEstacao, QString::number(limpo.toInt()));
        TDConsulta existe(banco);
        TCriterios ficha;
        for (const auto &[dado, igual, mostrar] :
             {std::tuple{DADO_AREA, QString::number(AREA_PERMANENTE), false},
              std::tuple{DADO_TEMPORARIO, QStringLiteral("0"), false},
              std::tuple{DADO_REMOVIDO, QString::number(REMOVIDO_NAO), false},
              std::tuple{DADO_FICHA_ESTACAO, QString::number(limpo.toInt()), true}}) {
            TBItemConsulta i;
            i.DadoID = dado;
            i.Igual = igual;
            i.Mostrar = mostrar;
            ficha << i;
        }
        existe.Abrir(TConsultaPasta::MontarPesquisaParametros(banco, tregFichaDescritiva, ficha));
        if (existe.FimDeDados())
            return QString();
    } else {
        MetaDados().ChecarDado(dadoID, limpo);
        sql = MontarSelecaoTextoParametros(banco, tipo, limpo);
    }
    if (sql.Texto.isEmpty())
        return QString();
    TDConsulta consulta(banco);
    consulta.Abrir(sql);
    if (consulta.FimDeDados())
        return QString();
    return consulta.LerValor(consulta.Colunas().value(1)).toString();
}

bool NomeValido(const QString &nome)
{
    // Text made of blanks fails, while " a " passes; the caller's name is not trimmed.
    return !nome.trimmed().isEmpty();
}

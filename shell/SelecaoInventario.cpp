/*
 * Supplies the logic of choosing one inventory record of a given type: the caption, the search and
 * the reading of the user's choice. Colunas maps the record type to its code and name data, and
 * both MontarSelecao and LerFiltro start from that map. LerFiltro turns the filter text into a
 * code, MontarSelecao builds the search from it, and LerEscolha takes the chosen row apart.
 */
#include "shell/SelecaoInventario.h"

#include "core/Constantes.h"
#include "core/Registro.h"

QString TSelecaoInventario::Titulo(int tipo)
{
    return QStringLiteral("Selecionar ") + NomeTipoRegistro(tipo);
}

TColunasInventario TSelecaoInventario::Colunas(int tipo)
{
    // A type not listed below keeps the defaults of the struct; MontarSelecao answers a dadoCodigo
    // of 0 with an empty string.
    TColunasInventario c;
    switch (tipo) {
    case tregBacia: c.dadoCodigo = 30010; c.dadoNome = 30020; break;
    case tregSubBacia: c.dadoCodigo = 40020; c.dadoNome = 40030; break;
    case tregRio: c.dadoCodigo = 50030; c.dadoNome = 50040; break;
    case tregEstado: c.dadoCodigo = 60010; c.dadoNome = 60040; break;
    case tregMunicipio: c.dadoCodigo = 70020; c.dadoNome = 70040; break;
    case tregEntidade: c.dadoCodigo = 80010; c.dadoNome = 80020; c.tituloNome = QStringLiteral("Sigla"); break;
    case tregEstacao: c.dadoCodigo = 90180; c.dadoNome = 90190; break;
    case tregMetodoObtencao: c.dadoCodigo = 20100; c.dadoNome = 20110; break;
    case tregModeloEquipamento: c.dadoCodigo = 20200; c.dadoNome = 20210; break;
    case tregObservador: c.dadoCodigo = 20300; c.dadoNome = 20310; c.tituloCodigo = QStringLiteral("CPF"); break;
    case tregTipoMonitoramento: c.dadoCodigo = 20600; c.dadoNome = 20620; break;
    case tregTipoFormaTransmissao: c.dadoCodigo = 20700; c.dadoNome = 20710; break;
    case tregTipoMarca: c.dadoCodigo = 20800; c.dadoNome = 20810; break;
    case tregTipoEquipamento: c.dadoCodigo = 20900; c.dadoNome = 20910; break;
    default: break;
    }
    return c;
}

QString TSelecaoInventario::MontarSelecao(TDBanco &banco, int tipo, int codigo)
{
    const TColunasInventario c = Colunas(tipo);
    if (c.dadoCodigo == 0)
        return QString();
    TCriterios criterios;
    const auto criterio = [&](int dado, const QString &igual, bool mostrar) {
        TBItemConsulta i;
        i.DadoID = dado;
        i.Igual = igual;
        i.Mostrar = mostrar;
        criterios << i;
    };
    // These three criteria restrict the search without showing as columns; the code and name that
    // follow are shown.
    criterio(DADO_AREA, QString::number(AREA_PERMANENTE), false);
    criterio(DADO_TEMPORARIO, QStringLiteral("0"), false);
    criterio(DADO_REMOVIDO, QString::number(REMOVIDO_NAO), false);
    // A null code leaves the criterion blank, so the column is listed without being tied to one
    // value.
    criterio(c.dadoCodigo, EhNulo(codigo) ? QString() : QString::number(codigo), true);
    criterio(c.dadoNome, QString(), true);
    return TConsultaPasta::MontarPesquisa(banco, tipo, criterios);
}

int TSelecaoInventario::LerFiltro(const QString &texto, int tipo)
{
    const TColunasInventario c = Colunas(tipo);
    // Has to come before the conversion, because toInt gives 0 for text it cannot read. Blank text
    // becomes NULO_INT, which keeps "no filter" apart from code 0.
    TConsultaPasta::ValidarCodigoFiltro(texto, c.dadoCodigo);
    const QString limpo = texto.trimmed();
    return limpo.isEmpty() ? NULO_INT : limpo.toInt();
}

void TSelecaoInventario::LerEscolha(int tipo, bool temLinha, const QVariant &codigo, const QString &nome,
                                    int &codigoEscolhido, double &cpfEscolhido, QString &nomeEscolhido)
{
    if (!temLinha) {
        codigoEscolhido = NULO_INT;
        cpfEscolhido = 0;
        nomeEscolhido.clear();
        return;
    }
    // An observer is identified by CPF, whose 11 digits do not fit in a 32-bit int, hence the
    // double. Only one of the two outputs is written here; the other keeps the caller's value.
    if (tipo == tregObservador)
        cpfEscolhido = codigo.isNull() ? NULO_REAL : codigo.toDouble();
    else
        codigoEscolhido = codigo.isNull() ? NULO_INT : codigo.toInt();
    nomeEscolhido = nome;
}

bool NomeValido(const QString &nome)
{
    return !nome.trimmed().isEmpty();
}

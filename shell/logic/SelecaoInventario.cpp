#include "shell/logic/SelecaoInventario.h"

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
    return MontarSelecaoTexto(banco, tipo, EhNulo(codigo) ? QString() : QString::number(codigo));
}

QString TSelecaoInventario::MontarSelecaoTexto(TDBanco &banco, int tipo, const QString &codigo)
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
    criterio(DADO_AREA, QString::number(AREA_PERMANENTE), false);
    criterio(DADO_TEMPORARIO, QStringLiteral("0"), false);
    criterio(DADO_REMOVIDO, QString::number(REMOVIDO_NAO), false);
    criterio(c.dadoCodigo, codigo.trimmed(), true);
    criterio(c.dadoNome, QString(), true);
    return TConsultaPasta::MontarPesquisa(banco, tipo, criterios);
}

int TSelecaoInventario::LerFiltro(const QString &texto, int tipo)
{
    const TColunasInventario c = Colunas(tipo);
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
    if (tipo == tregObservador)
        cpfEscolhido = codigo.isNull() ? NULO_REAL : codigo.toDouble();
    else
        codigoEscolhido = codigo.isNull() ? NULO_INT : codigo.toInt();
    nomeEscolhido = nome;
}

int TSelecaoInventario::TipoBuscaCodigo(int dadoID)
{
    switch (dadoID) {
    case 30010: case 40010: case 50010: case 90010: return tregBacia;
    case 40020: case 50020: case 90020: return tregSubBacia;
    case 50030: case 90030: return tregRio;
    case 60010: case 70010: case 90050: return tregEstado;
    case 70020: case 90070: return tregMunicipio;
    case 80010: case 90090: case 90130: return tregEntidade;
    case 20100: return tregMetodoObtencao;
    case 20200: return tregModeloEquipamento;
    case 20300: return tregObservador;
    case 20600: return tregTipoMonitoramento;
    case 20700: return tregTipoFormaTransmissao;
    case 20800: return tregTipoMarca;
    case 20900: return tregTipoEquipamento;
    case 93010: return tregFichaDescritiva;
    default: return 0;
    }
}

QString TSelecaoInventario::NomeCodigo(TDBanco &banco, int dadoID, const QString &codigo)
{
    const QString limpo = codigo.trimmed();
    const int tipo = TipoBuscaCodigo(dadoID);
    if (limpo.isEmpty() || tipo == 0)
        return QString();
    QString sql;
    if (tipo == tregFichaDescritiva) {
        // A sheet is named by its station.
        TConsultaPasta::ValidarCodigoFiltro(limpo, DADO_FICHA_ESTACAO);
        sql = MontarSelecaoTexto(banco, tregEstacao, QString::number(limpo.toInt()));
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
        existe.Abrir(TConsultaPasta::MontarPesquisa(banco, tregFichaDescritiva, ficha));
        if (existe.FimDeDados())
            return QString();
    } else {
        MetaDados().ChecarDado(dadoID, limpo);
        sql = MontarSelecaoTexto(banco, tipo, limpo);
    }
    if (sql.isEmpty())
        return QString();
    TDConsulta consulta(banco);
    consulta.Abrir(sql);
    if (consulta.FimDeDados())
        return QString();
    return consulta.LerValor(consulta.Colunas().value(1)).toString();
}

bool NomeValido(const QString &nome)
{
    return !nome.trimmed().isEmpty();
}

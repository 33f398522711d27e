/*
 * Stateless helpers for the measurement storage template: vector size checks, loading one row by
 * identifier, stamping an imported record's area fields, and the period conditions of series told
 * apart by MediaDiaria.
 */
#include "data/DMedicaoMapeada.h"

void VerificarTamanhos(const QString &tipo, qsizetype valores, qsizetype status, qsizetype maximo)
{
    if (valores > maximo)
        throw EDTamanhoInvalido(tipo + QStringLiteral(" (valores)"), valores, maximo);
    // Surplus statuses pass: 31 values with 33 statuses are accepted, 31 with 30 raise.
    if (status < valores)
        throw EDTamanhoInvalido(QStringLiteral("Número de status inválido em %1: %2 para %3 valores")
                                    .arg(tipo).arg(status).arg(valores));
}

void AbrirLinhaRegistro(TDBanco &banco, TDConsulta &consulta, const QString &tabela, double registroID)
{
    TDConsultaSQL sel(banco);
    sel.DefinirTabela(tabela);
    sel.AdicionarCampo(QStringLiteral("*"), QString(), QString(), true);
    sel.AdicionarFloat(QStringLiteral("RegistroID"), QStringLiteral("="), false, 0, registroID);
    consulta.Abrir(sel.Parametros());
    // Stops here on an empty result, so LerRegistro does not go on to read columns of a missing
    // row.
    if (consulta.NumRegistros() <= 0)
        throw EDRegistroNaoEncontrado();
}

void PrepararImportado(TBMedicao &registro, int estacao, int nivelConsistencia)
{
    // Only these six fields change; RegistroID and the measured values stay as the caller left
    // them.
    registro.Importado = AREA_IMPORTADO;
    registro.Temporario = 0;
    registro.Removido = REMOVIDO_NAO;
    registro.ImportadoRepetido = REPETIDO_NENHUM;
    registro.EstacaoCodigo = estacao;
    registro.NivelConsistencia = nivelConsistencia;
}

void CondicaoMediaDiaria(TDComandoSQL &c, const TBSerieInfo &serie)
{
    c.AdicionarInteiro(QStringLiteral("MediaDiaria"), QStringLiteral("="), false, 0, serie.MediaDiaria);
    // Both ends are inclusive: a row dated exactly Inicio or Fim is selected.
    c.AdicionarData(QStringLiteral("Data"), QStringLiteral(">="), false, 0, serie.Inicio);
    c.AdicionarData(QStringLiteral("Data"), QStringLiteral("<="), false, 0, serie.Fim);
}

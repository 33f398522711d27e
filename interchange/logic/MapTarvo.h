#pragma once
// The SQL texts that bring an interchange file of an older schema version to
// the current one: statement builders, CREATE TABLE texts of the tables the
// older versions lack, the statements that copy and convert their data, and
// the listing and period views recreated over them. They are written in the
// file database's own dialect, exactly as older files were upgraded with them.
//
// Every function is a pure text function: it neither quotes nor checks its
// arguments, touches no database and returns a new string on each call.

#include <QString>
#include <QStringList>

namespace MapTarvo {

// ---- Builders ----------------------------------------------------------------
// "ALTER TABLE <t> ADD COLUMN DataIns Datetime, DataAlt Datetime,RespAlt TINYINT;"
QString ComandoAdicionarAuditoria(const QString &tabela);
// "DROP VIEW <v>;"
QString ComandoExcluirVisao(const QString &visao);
// "ALTER TABLE <t> ADD COLUMN <c> <tipo>;" (the type text passes unchanged)
QString ComandoAdicionarColuna(const QString &tabela, const QString &coluna, const QString &tipo);

// ---- Series and discharge-measurement tables ----------------------------------
QString CriarChuvas2();
QString CriarChuvas24();
QString CriarCotas24();
QString CriarVazoes24();
QString CriarGranulometria();
QString CriarMedDescSol();
QString CriarMedDescSolAmostra();
QString CriarMedDescMolinete();
QString CriarMedDescMolineteVert();
QString CriarMedDescADCP();
QString CriarMedDescADCPMedicao();

// The copies of the discharge measurements of a 1.1.0 file into their new
// tables: the first pair from MedicaoDescarga*, the second from *0101.
QString CopiarMedicaoDescarga();
QString CopiarMedicaoDescargaVert();
QString CopiarMedicaoDescarga0101();
QString CopiarMedicaoDescargaVert0101();

// ---- Water quality -------------------------------------------------------------
QString CriarQualAgua();         // 151 columns, parameters in code order
QString CriarQualAguaStatus();   // 140 columns
QString InserirQualAgua0101();   // one QualAgua row per older sample
QString InserirQualAguaStatus0101();
// Moves the value (status) of parameter code k, 1 to 137, of the older layout.
QString AtualizarValorQualAgua(int k);
// The status of code k goes to the status slot of the same parameter (the
// column QualAgua + slot + Status that the storage reads back for it). Slots
// and codes agree up to code 45 only; the four renamed parameters (codes 46,
// 103, 120 and 131) have slots 144 to 147, so those four statements need the
// status columns of the later schema in place.
int SlotStatusDoCodigo(int k);
// The parameter (1 to 147, the record's order) of code k (1 to 137), by the
// column both name.
int ParametroDoCodigo(int k);
QString AtualizarStatusQualAgua(int k);
// Additions of the later schema: nine parameter columns ("real") and their
// status columns 139 to 147 ("tinyint"), in the same order.
QStringList ComandosNovosParametrosQualAgua();
QStringList ComandosNovosStatusQualAgua();
// The four renames, three statements each (add, copy, drop), in order.
QStringList ComandosRenomearParametrosQualAgua();
// Empties ParametroProfundidade and ODsaturacao in every row.
QString ComandoLimparParametrosQualAgua();

// The nine parameter columns that the later schema adds to QualAgua.
const QStringList &NovosParametrosQualAgua();

// ---- Inventory catalogues and descriptive sheets --------------------------------
QString CriarMetodoObtencao();
QString CriarModeloEquipamento();
QString CriarTipoMarca();
QString CriarObservador();
QString CriarTipoMonitoramento();
QString CriarTipoEquipamento();
QString CriarTipoFormaTransmissao();
QString CriarFichaDescritiva();
QString CriarFichaImagem();
QString CriarFichaSecaoMedicao();
QString CriarFichaReferenciaNivel();
QString CriarFichaEquipamento();
QString CriarFichaMonitoramento();
QString VisaoObservador();
QString VisaoFichaDescritiva();
QString VisaoFichaEquipamento();
QString VisaoFichaSecaoMedicao();
QString VisaoFichaMonitoramento();
QString VisaoFichaReferenciaNivel();

// ---- Station listing views -----------------------------------------------------
QString VisaoEstacaoChuvas();
QString VisaoEstacaoChuvas2();
QString VisaoEstacaoChuvas24();
QString VisaoEstacaoClima();
QString VisaoEstacaoCotas();
QString VisaoEstacaoCotas24();
QString VisaoEstacaoCurvaDescarga();
QString VisaoEstacaoGranulometria();
QString VisaoEstacaoMedDescADCP();
QString VisaoEstacaoMedDescMolinete();
QString VisaoEstacaoMedDescSol();
QString VisaoEstacaoPerfilTransversal();
QString VisaoEstacaoQualAgua12();        // Estacao_QualAgua as of version 1.2
QString VisaoEstacaoQualAgua13();        // Estacao_QualAgua as of version 1.3
QString VisaoEstacaoResumoDescarga12();  // Estacao_ResumoDescarga as of version 1.2
QString VisaoEstacaoResumoDescarga13();  // Estacao_ResumoDescarga as of version 1.3
QString VisaoEstacaoSedimentos();
QString VisaoEstacaoVazoes();
QString VisaoEstacaoVazoes24();

// ---- Series period views and the station view ------------------------------------
QString VisaoSeriesChuvas();
QString VisaoSeriesChuvas2();
QString VisaoSeriesChuvas24();
QString VisaoSeriesClima();
QString VisaoSeriesCotas();
QString VisaoSeriesCotas24();
QString VisaoSeriesCurvaDescarga();
QString VisaoSeriesGranulometria();
QString VisaoSeriesGranulometriaPonto();
QString VisaoSeriesMedDescADCP();
QString VisaoSeriesMedDescMolinete();
QString VisaoSeriesMedDescSol();
QString VisaoSeriesPerfilTransversal();
QString VisaoSeriesQualAgua();
QString VisaoSeriesResumoDescarga();
QString VisaoSeriesSedimentos();
QString VisaoSeriesUniaoChuvas();
QString VisaoSeriesUniaoCotas();
QString VisaoSeriesUniaoVazoes();
QString VisaoSeriesVazoes();
QString VisaoEstacoes();

} // namespace MapTarvo

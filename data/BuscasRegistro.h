#pragma once
// Record finders and station checks: find the one stored record of a kind by
// its natural key, check a date against the configured valid range, and check
// that the station of a measurement exists and operates that kind of
// measurement in the record's period.
//
// Reporting. The finders decide nothing by the thread they run on: with no
// feedback object they do what the windows expect (the wait cursor through
// the installed indicator, the warning box through the installed message
// boxes); given the feedback object of a run, they write each message to its
// memo as a warning line ("AVISO: " + message), and nothing is shown nor the
// cursor touched. A worker always gives its own; a caller that wants no
// message at all gives one that nobody reads.

#include "core/Constantes.h"
#include "data/DArmazenador.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/CurvaDescarga.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"

class TAcompanhamento;

// One user action, one box: while an object of this class lives on a thread,
// the finders' warning boxes of that thread (those without a feedback object) are
// gathered, each message once; when the outermost one goes, one box per
// title shows them all, one per line.
class TAvisosAgrupados {
public:
    TAvisosAgrupados();
    ~TAvisosAgrupados();
    TAvisosAgrupados(const TAvisosAgrupados &) = delete;
    TAvisosAgrupados &operator=(const TAvisosAgrupados &) = delete;
};

// The finders' warnings of a step that must not take the keys typed after it
// (the look-ups run on leaving a field): while an object of this class lives
// on a thread, they are gathered as by TAvisosAgrupados, whatever scope is
// around it; when it goes, each title's lines go to `destino` (a status line,
// a tip) instead of a box (to the box when `destino` is empty).
class TAvisosSemCaixa {
public:
    using TDestino = std::function<void(const QString &mensagem, const QString &titulo)>;
    explicit TAvisosSemCaixa(TDestino destino);
    ~TAvisosSemCaixa();
    TAvisosSemCaixa(const TAvisosSemCaixa &) = delete;
    TAvisosSemCaixa &operator=(const TAvisosSemCaixa &) = delete;

private:
    TDestino m_destino;
    int m_niveisAntes;
    QList<QPair<QString, QStringList>> m_antes;
};

// The wait cursor of the window layer: called with true before a search and
// false after it, by a search without a feedback object. nullptr removes it.
using TIndicadorOcupado = void (*)(bool ocupado);
void InstalarIndicadorOcupado(TIndicadorOcupado indicador);

// The common engine: searches the kind's storage on Banco() with the criteria
// and returns the first record found (the others are freed), or null. When none
// is found and `avisar` is set, reports
// "Registro de "<kind name>" não encontrado no banco de dados." titled "Consultar".
// Storage failures pass on as the data layer's exceptions.
std::unique_ptr<TBRegistro> BuscarRegistro(TTipoRegistro tipo, const TCriterios &criterios, bool avisar,
                                           TAcompanhamento *acompanhamento = nullptr);

// "Registro de "<kind name>" não encontrado no banco de dados."
QString MensagemRegistroNaoEncontrado(TTipoRegistro tipo);
// Look-ups read one area (the permanent one, as a rule); a record missed there
// may sit in another. The sentence added to the "not found" messages then:
// " Ele está em Registros Novos: use "Enviar para Permanentes"." (empty when
// the areas are the same or one of them is not a folder of records).
QString MensagemOutraArea(int encontrada, int procurada);
// That sentence for the first record that the criteria select in another
// area than their own (not removed, same temporary flag); empty when none.
QString OutraAreaDoRegistro(TTipoRegistro tipo, const TCriterios &criterios);

// Each finder takes the storage area, the temporary and the removed flag, then
// the key values; a null key value adds no condition. Inventory finders report
// a missing record when the setting AlertaFaltaDadosInventario is on (rivers
// too); the series and measurement finders always (two-reading rainfall never).
std::unique_ptr<TBRegistro> BuscarBacia(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarSubBacia(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarRio(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarEstado(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarMunicipio(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarEntidade(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarEstacao(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
// The identifier of the record BuscarRegistro (BuscarEstacao) would return,
// without loading it (nor the ones after it); 0 when there is none, with the
// same report.
double BuscarIdentificador(TTipoRegistro tipo, const TCriterios &criterios, bool avisar,
                           TAcompanhamento *acompanhamento = nullptr);
double BuscarEstacaoID(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarPlanTrab(int area, int temporario, int removido, int ano, int responsavel,
                                           int responsavelUnidade, int operadora, int operadoraUnidade,
                                           TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarMetodoObtencao(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarModeloEquipamento(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
// The CPF as its 11-digit number.
std::unique_ptr<TBRegistro> BuscarObservador(int area, int temporario, int removido, qint64 cpf, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarTipoMonitoramento(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarTipoFormaTransmissao(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarTipoMarca(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarTipoEquipamento(int area, int temporario, int removido, int codigo, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBRegistro> BuscarFichaDescritiva(int area, int temporario, int removido, int estacao, TAcompanhamento *acompanhamento = nullptr);

std::unique_ptr<TBCotas> BuscarCotas(int area, int temporario, int removido, int estacao, int nivel, double data,
                                     double hora, int mediaDiaria, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBCotas> BuscarCotasAvisar(int area, int temporario, int removido, int estacao, int nivel, double data,
                                           double hora, int mediaDiaria, bool avisar, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBVazoes> BuscarVazoes(int area, int temporario, int removido, int estacao, int nivel, double data,
                                       double hora, int mediaDiaria, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBChuvas> BuscarChuvas(int area, int temporario, int removido, int estacao, int nivel, double data,
                                       TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBClima> BuscarClima(int area, int temporario, int removido, int estacao, int nivel, double data,
                                     double hora, int parametro, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBQualAgua> BuscarQualAgua(int area, int temporario, int removido, int estacao, int nivel, double data,
                                           double hora, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBResumoDescarga> BuscarResumoDescarga(int area, int temporario, int removido, int estacao, int nivel,
                                                       double data, double hora, TAcompanhamento *acompanhamento = nullptr);
// Any level and hour.
std::unique_ptr<TBResumoDescarga> BuscarResumoDescargaData(int area, int temporario, int removido, int estacao,
                                                           double data, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBSedimentos> BuscarSedimentos(int area, int temporario, int removido, int estacao, int nivel,
                                               double data, double hora, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBCurvaDescarga> BuscarCurvaDescarga(int area, int temporario, int removido, int estacao, int nivel,
                                                     double inicio, double fim, double cotaMaxima, double cotaMinima,
                                                     TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBPerfilTransversal> BuscarPerfilTransversal(int area, int temporario, int removido, int estacao,
                                                             int nivel, double data, double hora,
                                                             TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBChuvas2> BuscarChuvas2(int area, int temporario, int removido, int estacao, int nivel, double data,
                                         TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBCotas24> BuscarCotas24(int area, int temporario, int removido, int estacao, int nivel, double data,
                                         TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBVazoes24> BuscarVazoes24(int area, int temporario, int removido, int estacao, int nivel, double data,
                                           TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBChuvas24> BuscarChuvas24(int area, int temporario, int removido, int estacao, int nivel, double data,
                                           TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBGranulometria> BuscarGranulometria(int area, int temporario, int removido, int estacao, int nivel,
                                                     double data, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBMedDescADCP> BuscarMedDescADCP(int area, int temporario, int removido, int estacao, int nivel,
                                                 double data, TAcompanhamento *acompanhamento = nullptr);
std::unique_ptr<TBMedDescMolinete> BuscarMedDescMolinete(int area, int temporario, int removido, int estacao,
                                                         int nivel, double data, double horaInicial,
                                                         TAcompanhamento *acompanhamento = nullptr);

// A month read twice a day, from its two stage records of single readings
// (daily-mean flag 0) at the two hours; null when either is missing (each
// missing reading is reported).
std::unique_ptr<TBCotasDuplas> BuscarCotasDuplas(int area, int temporario, int removido, int estacao, int nivel,
                                                 double data, double hora1, double hora2,
                                                 TAcompanhamento *acompanhamento = nullptr);
// The pair of a stage record's month at 07:00 and 17:00.
std::unique_ptr<TBCotasDuplas> ConverterCotasDuplas(const TBCotas &cotas, TAcompanhamento *acompanhamento = nullptr);

// False, after the warning "Data "<date>" fora da faixa válida." titled
// "Checagem de Data" (the date in the item's format), when the date lies
// before DataMin (ChecaDataMin on) or after DataMax (ChecaDataMax on). A null
// date passes. Callers go on whatever it returns.
bool ChecarFaixaData(int dadoID, double data, TAcompanhamento *acompanhamento = nullptr);

// The permanent, not temporary, not removed station with the code, or null.
// No message, no cursor.
std::unique_ptr<TBEstacao> CarregarEstacaoCodigo(int codigo);

// The station check of a measurement record: mensagem gets the reason of an
// incompatibility (empty when none). False only when there is a reason and
// the setting NaoSalvaIncompativeis is on.
bool ChecarCompatibilidade(const TBRegistro &registro, QString &mensagem);
// ChecarCompatibilidade; when it fails, the reason is shown in the warning box
// titled "Checagem de Estação" (or written to the memo).
bool ChecarEstacao(const TBRegistro &registro, TAcompanhamento *acompanhamento = nullptr);

#pragma once
// "Importar Dados em Coluna" without its window: the texts the dialog shows
// for each choice, the measurement-type lists, the record kind each choice
// imports, the request built from the choices and the checks made before a
// worker starts.

#include "excel/logic/ImportacaoExcel.h"

#include <QStringList>

namespace ImportarExcel {

inline const QString TITULO_OPCAO_IMPORTAR = QStringLiteral("Importar Dados em Coluna");
inline const QString TEXTO_FORMATO_OBS =
    QStringLiteral("OBS: O arquivo de importação deve está no seguinte formato: ");
inline const QString TEXTO_ESCOLHER_ARQUIVO = QStringLiteral("Escolher Arquivo (*.xls, *.xlsx)");
// The .xlsx workbooks first; old .xls workbooks are read as well.
inline const QString FILTRO_IMPORTAR_EXCEL =
    QStringLiteral("Arquivos Excel (*.xlsx);;Arquivos Excel 97-2003 (*.xls)");
inline const QString MENSAGEM_INFORME_ARQUIVO = QStringLiteral("Informe o Arquivo");
inline const QString MENSAGEM_FORMATO_INVALIDO = QStringLiteral("Formato do Arquivo Invalido");

// "Importação de Ondra-Ava", the window of the water-quality sample sheets.
inline const QString TITULO_IMPORTACAO_ONDRAVA = QStringLiteral("Importação de Ondra-Ava");
inline const QString FILTRO_IMPORTACAO_ONDRAVA =
    QStringLiteral("Arquivos Excel (*.xlsx);;Arquivos Excel(*.xls)");

enum class TDadoImportacao { Cota, Chuva, Vazao };
enum class TRegistroImportacao { Horario, Diario, Mensal, DuasLeituras };

// The dialog's choices.
struct TOpcoesImportacao {
    TDadoImportacao Dado = TDadoImportacao::Cota;
    int NivelConsistencia = NIVEL_BRUTO;
    TRegistroImportacao Registro = TRegistroImportacao::Horario;
    int TipoMedicao = TIPO_MEDICAO_DATA_LOGGER;  // the list's item + 1
    QString Arquivo;
};

// The status line of the data type.
QString LinhaStatus(TDadoImportacao dado);
// The layout line of the record type.
QString LinhaLayout(TRegistroImportacao registro);
// The measurement list shows for Horário and 2 Leituras of Cota or Chuva,
// with these items ("Data Logger", the third, chosen when it is filled).
bool MostraMedicao(TDadoImportacao dado, TRegistroImportacao registro);
QStringList ItensMedicao(TDadoImportacao dado);
// "2 Leituras" is not offered for Vazão.
bool DuasLeiturasPermitido(TDadoImportacao dado);
// The record kind each choice imports.
TTipoRegistro TipoImportacao(TDadoImportacao dado, TRegistroImportacao registro);
TPedidoImportacao Pedido(const TOpcoesImportacao &opcoes);
// The request of a water-quality sample sheet (kind 17, level 1 "Bruto").
TPedidoImportacao PedidoQualAgua(const QString &arquivo);

// Checks the request before its worker starts, in this order: a file chosen
// ("Informe o Arquivo"), a workbook that opens and whose first row can be
// read ("Formato do Arquivo Invalido" and the cause on the next lines), the
// user's right to store (NivelImportacao). The message to show, empty when it can start.
QString ConferirInicio(const TPedidoImportacao &pedido);

} // namespace ImportarExcel

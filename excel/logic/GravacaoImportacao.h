#pragma once
// How a spreadsheet import saves its records: each behind a savepoint inside
// the file's one transaction, a refused record undone alone, a failure of the
// database undoing the whole file; and the log's closing lines of a reading
// that stopped early.

#include "core/Excecoes.h"

#include <QString>

class TBRegistro;
class TDRegistro;

namespace ImportarExcel {

// A save that the database itself failed (the connection, the disk, the
// file), not a refusal of the record: the import undoes its whole file.
class EFalhaBancoImportacao : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// Saves a record inside the import's open transaction behind a savepoint. A
// record the storage refuses (its values, its key, its texts) is undone alone
// and the refusal raised as it came, so that the records before it can stay;
// a failure of the database raises EFalhaBancoImportacao with its message.
void SalvarNaImportacao(TDRegistro &armazenador, TBRegistro &registro);

// The log's line after a reading that stopped early: what of the file stays.
QString LinhaGravadosAntes(int registros);
inline const QString LINHA_IMPORTACAO_DESFEITA =
    QStringLiteral("A importação deste arquivo foi desfeita: nenhum registro dele foi gravado.");
// The same of the water-quality sheets, which count samples.
QString LinhaAmostrasAntes(int amostras);
inline const QString LINHA_QUALAGUA_DESFEITA =
    QStringLiteral("A importação deste arquivo foi desfeita: nenhuma amostra dele foi gravada.");
// A stop asked for while the file's records were being confirmed (the
// confirmation waited for another program's lock): the file is undone.
inline const QString LINHA_INTERROMPIDA_GRAVACAO =
    QStringLiteral("Importação interrompida pelo usuário antes de os registros serem gravados.");
inline const QString LINHA_QUALAGUA_INTERROMPIDA_GRAVACAO =
    QStringLiteral("Importação interrompida pelo usuário antes de as amostras serem gravadas.");
// A stop asked for once the file was stored: it stays, and the log says so.
inline const QString LINHA_GRAVADO_ANTES_DA_PARADA = QStringLiteral(
    "A interrupção foi pedida depois de o arquivo ser gravado: todos os registros dele foram gravados.");
inline const QString LINHA_QUALAGUA_GRAVADA_ANTES_DA_PARADA = QStringLiteral(
    "A interrupção foi pedida depois de o arquivo ser gravado: as amostras processadas com sucesso foram gravadas.");

} // namespace ImportarExcel

#include "excel/logic/AberturaPlanilha.h"

#include "core/ErrosSistema.h"
#include "data/BancosAbertos.h"

#include "excel/logic/DocumentoComposto.h"
#include "excel/logic/LeitorXls.h"
#include "excel/logic/LeitorXlsx.h"

#include <QFile>

namespace {

const QByteArray ASSINATURA_ZIP("PK\x03\x04", 4);
const QByteArray ASSINATURA_ZIP_VAZIO("PK\x05\x06", 4);

} // namespace

TFormatoPlanilha FormatoPlanilha(const QString &arquivo)
{
    // A file an SQLite connection of the process has open is not opened here.
    if (!MotivoArquivoDeBancoAberto(arquivo).isEmpty())
        return TFormatoPlanilha::Desconhecido;
    QFile f(arquivo);
    // Eight bytes are read: the device's buffer would read a block for them.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return TFormatoPlanilha::Desconhecido;
    const QByteArray inicio = f.read(ASSINATURA_COMPOSTO.size());
    if (inicio.startsWith(ASSINATURA_ZIP) || inicio.startsWith(ASSINATURA_ZIP_VAZIO))
        return TFormatoPlanilha::Xlsx;
    if (inicio == ASSINATURA_COMPOSTO)
        return TFormatoPlanilha::Xls;
    return TFormatoPlanilha::Desconhecido;
}

std::unique_ptr<TLeitorPlanilha> AbrirPlanilha(const QString &arquivo, const TAcompanhamento *acompanhamento)
{
    // The working database or one of its companions named as a workbook:
    // refused before anything opens it (closing it would drop SQLite's locks).
    if (const QString motivo = MotivoArquivoDeBancoAberto(arquivo); !motivo.isEmpty())
        throw ELeitorPlanilha(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(arquivo, motivo));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ELeitorPlanilha(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                                  .arg(arquivo, TraduzirTextoSistema(f.errorString())));
    f.close();
    switch (FormatoPlanilha(arquivo)) {
    case TFormatoPlanilha::Xlsx:
        return std::make_unique<TLeitorXlsx>(arquivo, acompanhamento);
    case TFormatoPlanilha::Xls:
        return std::make_unique<TLeitorXls>(arquivo, acompanhamento);
    case TFormatoPlanilha::Desconhecido:
        break;
    }
    throw ELeitorPlanilha(
        QStringLiteral("O arquivo \"%1\" não é uma planilha do Excel (.xlsx ou .xls).").arg(arquivo));
}

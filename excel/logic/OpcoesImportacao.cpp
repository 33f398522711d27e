/*
 * Turns the choices of an import, the kind of data and the kind of record, into what the rest of
 * the import needs: the layout texts to show, the options that apply, the record type and the
 * finished request. Pedido gathers the choices into a TPedidoImportacao, and ConferirInicio tests
 * such a request before the import starts. The functions keep no state between calls.
 */
#include "excel/logic/OpcoesImportacao.h"

#include "excel/logic/AberturaPlanilha.h"

#include "data/DArmazenador.h"

namespace ImportarExcel {

QString LinhaStatus(TDadoImportacao dado)
{
    return dado == TDadoImportacao::Chuva
               ? QStringLiteral("Status(0 = Branco ; Normal = 1; Estimado = 2; Duvidoso = 3; Acumulado = 4)")
               : QStringLiteral("Status(0 = Branco ; Normal = 1; Estimado = 2; Duvidoso = 3; Régua Seca = 4)");
}

QString LinhaLayout(TRegistroImportacao registro)
{
    // DuasLeituras leaves the switch and takes the return at the end, so the function has an
    // answer on every path.
    switch (registro) {
    case TRegistroImportacao::Horario:
        return QStringLiteral("Horário: Código Estação, Data(dd/mm/aaaa) Hora(hh:00), Valor e");
    case TRegistroImportacao::Diario:
        return QStringLiteral("Diário: Código Estação, Data(dd/mm/aaaa), Valor e");
    case TRegistroImportacao::Mensal:
        return QStringLiteral("Mensal: Código Estação, Data(01/mm/aaaa), Valor e");
    case TRegistroImportacao::DuasLeituras:
        break;
    }
    return QStringLiteral("2 Leituras: Código Estação, Data(dd/mm/aaaa), Leitura1, Leitura2, Status e");
}

bool MostraMedicao(TDadoImportacao dado, TRegistroImportacao registro)
{
    return dado != TDadoImportacao::Vazao &&
           (registro == TRegistroImportacao::Horario || registro == TRegistroImportacao::DuasLeituras);
}

QStringList ItensMedicao(TDadoImportacao dado)
{
    switch (dado) {
    case TDadoImportacao::Cota:
        return {QStringLiteral("Escala"), QStringLiteral("Linigrafo"), QStringLiteral("Data Logger")};
    case TDadoImportacao::Chuva:
        return {QStringLiteral("Pluviômetro"), QStringLiteral("Pluviógrafo"), QStringLiteral("Data Logger")};
    case TDadoImportacao::Vazao:
        break;
    }
    // Vazao has no measuring devices; the empty list agrees with MostraMedicao, which is false for
    // it.
    return {};
}

bool DuasLeiturasPermitido(TDadoImportacao dado)
{
    return dado != TDadoImportacao::Vazao;
}

TTipoRegistro TipoImportacao(TDadoImportacao dado, TRegistroImportacao registro)
{
    // Mensal gives the same type as Diario, and so does DuasLeituras for Cota; the flags set in
    // Pedido tell them apart.
    const bool horario = registro == TRegistroImportacao::Horario;
    const bool duas = registro == TRegistroImportacao::DuasLeituras;
    switch (dado) {
    case TDadoImportacao::Cota:
        return horario ? tregCotas24 : tregCotas;
    case TDadoImportacao::Chuva:
        return horario ? tregChuvas24 : duas ? tregChuvas2 : tregChuvas;
    case TDadoImportacao::Vazao:
        break;
    }
    return horario ? tregVazoes24 : tregVazoes;
}

TPedidoImportacao Pedido(const TOpcoesImportacao &opcoes)
{
    const bool duas = opcoes.Registro == TRegistroImportacao::DuasLeituras;
    TPedidoImportacao p;
    p.Arquivo = opcoes.Arquivo;
    p.Tipo = TipoImportacao(opcoes.Dado, opcoes.Registro);
    p.NivelConsistencia = opcoes.NivelConsistencia;
    p.TipoMedicao = opcoes.TipoMedicao;
    p.Mensal = opcoes.Registro == TRegistroImportacao::Mensal;
    p.Horario = opcoes.Registro == TRegistroImportacao::Horario;
    // At most one of the two flags is true, and for Vazao both stay false.
    p.DuasLeiturasCota = duas && opcoes.Dado == TDadoImportacao::Cota;
    p.DuasLeiturasChuva = duas && opcoes.Dado == TDadoImportacao::Chuva;
    return p;
}

QString ConferirInicio(const TPedidoImportacao &pedido)
{
    if (pedido.Arquivo.isEmpty())
        return MENSAGEM_INFORME_ARQUIVO;
    try {
        // Opens the file and reads row 1 just to learn whether that works; the result is
        // discarded.
        AbrirPlanilha(pedido.Arquivo)->Linha(1);
    } catch (const TExcecao &e) {
        return MENSAGEM_FORMATO_INVALIDO + QStringLiteral("\n\n") + e.Mensagem();
    }
    try {
        // Comes after the file's test, so a bad file is reported before a lack of access.
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const TExcecao &e) {
        return e.Mensagem();
    }
    // An empty text means that nothing stands in the way.
    return QString();
}

} // namespace ImportarExcel

/*
 * Handles what the measurement editors share: the station code, the consistency level and the
 * station's header texts. A typed code is completed, parsed and matched to the kind of station; a
 * lookup then fills the header, leaving empty what is not found. Saving, in contrast, raises on an
 * invalid code or level before it touches the record.
 */
#include "editors/logic/EstacaoMedicao.h"

#include "core/ItensDados.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "core/Registro.h"
#include "core/RegistrosInventario.h"
#include "data/BuscasRegistro.h"
#include "shell/logic/CodigoEstacao.h"

QString MensagemTipoEstacao(TTipoEstacaoEditor tipo, int codigo)
{
    if (codigo == NULO_INT)
        return {};
    // The limit separates the two kinds of station: codes above it are refused for a rainfall
    // editor and codes below it for a river editor. A code equal to the limit passes both tests.
    if (tipo == TTipoEstacaoEditor::Pluviometrica && codigo > CODIGO_ESTACAO_LIMITE)
        return QStringLiteral("Informe o código de uma estação Pluviométrica");
    if (tipo == TTipoEstacaoEditor::Fluviometrica && codigo < CODIGO_ESTACAO_LIMITE)
        return QStringLiteral("Informe o código de uma estação Fluviométrica");
    return {};
}

TCabecalhoEstacao BuscarCabecalhoEstacao(int codigo)
{
    TCabecalhoEstacao c;
    if (codigo == NULO_INT)
        return c;
    c.codigo = MetaDados().FormatarDado(DADO_ESTACAO_CODIGO, codigo);
    // The station and its catalogue entries that are missing, in one box.
    const TAvisosAgrupados avisos;
    // The pointer r owns the record and must outlive e. A station not found and a record of
    // another type both make the cast null, and the header then carries the code alone.
    const std::unique_ptr<TBRegistro> r =
        BuscarEstacao(AREA_PERMANENTE, 0, 0, codigo);
    const auto *e = dynamic_cast<const TBEstacao *>(r.get());
    if (!e)
        return c;
    c.nome = e->Nome;
    c.areaDrenagem = MetaDados().FormatarDado(DADO_AREA_DRENAGEM, e->AreaDrenagem);
    // A missing code skips the lookup. The five lookups are independent, so one that finds nothing
    // leaves its own text empty and the rest still run.
    if (e->RioCodigo != NULO_INT)
        if (auto rio = BuscarRio(AREA_PERMANENTE, 0, 0, e->RioCodigo))
        if (auto *x = dynamic_cast<const TBRio *>(rio.get()))
            c.rio = x->Nome;
    if (e->MunicipioCodigo != NULO_INT)
        if (auto m = BuscarMunicipio(AREA_PERMANENTE, 0, 0, e->MunicipioCodigo))
        if (auto *x = dynamic_cast<const TBMunicipio *>(m.get()))
            c.municipio = x->Nome;
    if (e->EstadoCodigo != NULO_INT)
        if (auto uf = BuscarEstado(AREA_PERMANENTE, 0, 0, e->EstadoCodigo))
        if (auto *x = dynamic_cast<const TBEstado *>(uf.get()))
            c.uf = x->Sigla;
    if (e->ResponsavelCodigo != NULO_INT)
        if (auto r1 = BuscarEntidade(AREA_PERMANENTE, 0, 0, e->ResponsavelCodigo))
        if (auto *x = dynamic_cast<const TBEntidade *>(r1.get()))
            c.responsavel = x->Sigla;
    if (e->OperadoraCodigo != NULO_INT)
        if (auto r2 = BuscarEntidade(AREA_PERMANENTE, 0, 0, e->OperadoraCodigo))
        if (auto *x = dynamic_cast<const TBEntidade *>(r2.get()))
            c.operadora = x->Sigla;
    return c;
}

TSaidaCodigoEstacao SairCodigoEstacao(const QString &texto, TTipoEstacaoEditor tipo)
{
    TSaidaCodigoEstacao s;
    // The completed text is both parsed and returned, so the window shows the very code that was
    // tested. An unreadable one becomes a missing code, which gets no message here.
    s.texto = CompletarCodigoEstacao(texto);
    s.codigo = TentarConverterInteiro(s.texto);
    s.mensagem = MensagemTipoEstacao(tipo, s.codigo);
    return s;
}

void LerCamposMedicao(TBMedicao &registro, const QString &codigoTexto, int nivel)
{
    MetaDados().ChecarDado(DADO_ESTACAO_CODIGO, codigoTexto);
    // The mark for no level becomes an empty text, otherwise its digits would be checked as if
    // they were a level.
    MetaDados().ChecarDado(DADO_NIVEL_CONSISTENCIA, nivel == NULO_INT ? QString() : QString::number(nivel));
    registro.EstacaoCodigo = ConverterInteiro(codigoTexto);
    registro.NivelConsistencia = nivel;
}

// Makes the same checks as LerCamposMedicao without needing a record, so the two must change
// together.
void ChecarChaveMedicao(const QString &codigoTexto, int nivel)
{
    MetaDados().ChecarDado(DADO_ESTACAO_CODIGO, codigoTexto);
    MetaDados().ChecarDado(DADO_NIVEL_CONSISTENCIA, nivel == NULO_INT ? QString() : QString::number(nivel));
}

void TextoMedicao(TTextoCopia &texto, const QList<TCampoTexto> &estacao, const TCampoTexto &nivel)
{
    texto.Linha(QStringLiteral("Estação"));
    texto.Linha(QStringLiteral("======="));
    for (const TCampoTexto &c : estacao)
        texto.Campos({c.rotulo, c.valor});
    texto.Linha();
    texto.Linha(QStringLiteral("Identificação"));
    texto.Linha(QStringLiteral("============="));
    texto.Campos({nivel.rotulo, nivel.valor});
}

/*
 * Turns the series chosen in two grids into one run of a rating-curve tool. The constructor adds
 * the grids, and CriarCorpo, on the window's thread, copies their contents and obtains the factory
 * of the concrete tool. The function it returns then creates, fills and executes the tool on the
 * worker, and hands back the identifiers in Gravados.
 */
#include "analysis/FormFerramentaCurvaDescarga.h"

#include "calc/FerramentaCurvaDescarga.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "data/DArmazenador.h"

TFormFerramentaCurvaDescarga::TFormFerramentaCurvaDescarga(const QString &titulo, TRegraPeriodo regra, const QString &nomeObjeto,
                                       int tipoSeries, int mediaDiaria, const QString &rotuloSeries,
                                       const QString &nomeGrade, const QString &nomeBotao, QWidget *dono)
    : TFormFerramenta(titulo, QStringLiteral("Armazenar vazões calculadas na área de \"Registros Permanentes\""),
                      regra, dono)
{
    setObjectName(nomeObjeto);
    TBSerieInfo curvas;
    curvas.TipoRegistro = tregCurvaDescarga;
    // The index returned is dropped, so the order of the two AdicionarGrade calls must match
    // GRADE_CURVAS (0) and GRADE_SERIES (1).
    AdicionarGrade(QStringLiteral("Curvas de descarga:"), QStringLiteral("tsgCurvas"),
                   QStringLiteral("btnEscolherCurvas"), curvas, false);
    TBSerieInfo series;
    series.TipoRegistro = tipoSeries;
    series.MediaDiaria = mediaDiaria;
    AdicionarGrade(rotuloSeries, nomeGrade, nomeBotao, series, true);
}

TFormFerramenta::TCorpo TFormFerramentaCurvaDescarga::CriarCorpo()
{
    // Captured by value below, so the worker does not read grids that belong to the window.
    const QList<TBSerieInfo> curvas = Grade(GRADE_CURVAS).Series;
    const QList<TBSerieInfo> series = Grade(GRADE_SERIES).Series;
    TCriarFerramenta criar = CriarFerramenta();
    return [curvas, series, criar](TDBanco &banco, TAcompanhamento &acompanhamento, double inicio, double fim,
                                   bool repetido, bool permanente) {
        std::unique_ptr<TFerramentaCurvas> f = criar(banco, acompanhamento);
        f->Curvas = curvas;
        f->Series = series;
        f->Executar(inicio, fim, repetido, permanente);
        return f->Gravados;
    };
}

int TFormFerramentaCurvaDescarga::ExecutarParaTecnico(const std::function<int()> &abrir)
{
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), QStringLiteral("Aviso"));
        return QDialog::Rejected;
    }
    // Outside the try, so an exception raised by the dialog itself is not shown as a refusal of
    // access.
    return abrir();
}

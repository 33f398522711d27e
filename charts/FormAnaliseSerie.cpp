#include "charts/FormAnaliseSerie.h"

#include <QAction>
#include <QChartView>
#include <QPushButton>

void TFormAnaliseSerie::MontarComandosAnalise(const QString &dicaCalcular)
{
    acEscolherSerie = CriarAcao(this, QStringLiteral("acEscolherSerie"), QStringLiteral("&Escolher Série..."),
                                QStringLiteral("Escolher Série|Escolhe a série que deve ser calculada"),
                                QKeySequence(Qt::CTRL | Qt::Key_R));
    acCalcular = CriarAcao(this, QStringLiteral("acCalcular"), QStringLiteral("Calcular"), dicaCalcular,
                           QKeySequence(Qt::CTRL | Qt::Key_L));
    acAbrirEstacao = CriarAcao(this, QStringLiteral("acAbrirEstacao"), QStringLiteral("&Abrir Estação..."),
                               QStringLiteral("Abrir Estação|Abre os dados da estação correspondente à série corrente"),
                               QKeySequence(Qt::CTRL | Qt::Key_E));
    for (QAction *a : {acEscolherSerie, acCalcular, acAbrirEstacao})
        RegistrarAcao(a);
    acCopiarTexto->setText(QStringLiteral("Copiar &Dados"));
    DefinirDica(acCopiarTexto, QStringLiteral("Copiar Dados|Copia dados textuais para a Área de Transferência do Windows"));
    acCopiarTextoPara->setText(QStringLiteral("Copiar Dados &para..."));
    DefinirDica(acCopiarTextoPara, QStringLiteral("Copiar Dados para|Copia dados textuais para arquivo texto"));
    CriarComandosGrafico([this]() -> QWidget * { return chtGrafico; });
    DefinirDica(acCopiarGraficoPara, QStringLiteral("Copiar Gráfico para|Copia o gráfico para arquivo (SVG ou PNG)"));
    MontarMenu(mmiSistema, {acFechar, nullptr, acEscolherSerie, acCalcular, acAbrirEstacao, nullptr,
                            acConfigurarImpressao, acVisualizarImpressao, acImprimir, nullptr, acSair});
    chtGrafico->setContextMenuPolicy(Qt::ActionsContextMenu);
    chtGrafico->addAction(acCopiarGrafico);
    chtGrafico->addAction(acCopiarGraficoPara);

    connect(acEscolherSerie, &QAction::triggered, this, [this] { Executar([this] { EscolherSerie(); }); });
    connect(btnEscolherSerie, &QPushButton::clicked, acEscolherSerie, &QAction::trigger);
    connect(acCalcular, &QAction::triggered, this, [this] { Executar([this] { Calcular(); }); });
    connect(btnCalcular, &QPushButton::clicked, acCalcular, &QAction::trigger);
    connect(acAbrirEstacao, &QAction::triggered, this, [this] { Executar([this] { AbrirEstacao(); }); });
}

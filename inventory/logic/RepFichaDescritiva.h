#pragma once
// The one-page print of a descriptive sheet: the station's basic information
// as the editor's "Estação" tab shows it, saved or not.

#include "inventory/logic/EdicaoFicha.h"
#include "shell/logic/RepDados.h"

class TRepFichaDescritivaEstacao : public TRepRegistro {
public:
    TRepFichaDescritivaEstacao(const TTelaFicha &tela, const QString &caption);
    void PreencherRelatorio() override;

    inline static const QString TITULO = QStringLiteral("FICHA DESCRITIVA DE ESTAÇÃO HIDROMETEREOLÓGICA");
    inline static const QString TITULO_BLOCO = QStringLiteral("INFORMAÇÃO BÁSICA DA ESTAÇÃO");
    inline static const QString RODAPE = QStringLiteral("DESCRIÇÃO DOS TIPOS DE MONITORAMENTO");

    // The value cells by name (qrlCodigo, QrlRoteiro...) and their texts.
    QList<QPair<QString, QString>> Celulas() const;

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TTelaFicha m_tela;
};

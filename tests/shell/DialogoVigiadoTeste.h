#pragma once
// A file dialog of the program watched by a test: the test sees each dialog
// the one routine makes (AoCriarDialogoArquivo), and acts once its list holds
// a folder (the model's directoryLoaded: the entries have reached the
// window's thread), an event, never a stretch of time.

#include "shell/DialogosArquivo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

// While it lives, each dialog the routine makes runs `aoListar` once its list
// holds the folder `pasta` (the model's directoryLoaded: the entries have
// reached the window's thread), then is given up, unless `aoListar` closed
// it.
class TDialogoVigiado {
public:
    // `aoCriar`, when given, sets the dialog up before it shows.
    TDialogoVigiado(const QString &pasta, std::function<void(QFileDialog &, QFileSystemModel &)> aoListar,
                    std::function<void(QFileDialog &)> aoCriar = {})
    {
        s_pasta = QDir(pasta).absolutePath();
        s_aoListar = std::move(aoListar);
        s_aoCriar = std::move(aoCriar);
        s_listados = 0;
        AoCriarDialogoArquivo = &Vigiar;
    }
    ~TDialogoVigiado()
    {
        AoCriarDialogoArquivo = nullptr;
        s_aoListar = nullptr;
        s_aoCriar = nullptr;
    }
    TDialogoVigiado(const TDialogoVigiado &) = delete;
    TDialogoVigiado &operator=(const TDialogoVigiado &) = delete;
    // How many dialogs listed the folder.
    static int Listados() { return s_listados; }

private:
    static void Vigiar(QFileDialog &d)
    {
        if (s_aoCriar)
            s_aoCriar(d);
        auto *modelo = d.findChild<QFileSystemModel *>();
        ASSERT_TRUE(modelo);
        QObject::connect(modelo, &QFileSystemModel::directoryLoaded, &d, [&d, modelo](const QString &carregada) {
            if (QDir(carregada).absolutePath() != s_pasta || !d.isVisible())
                return;
            ++s_listados;
            if (s_aoListar)
                s_aoListar(d, *modelo);
            if (d.isVisible())
                d.reject();
        });
    }
    static inline QString s_pasta;
    static inline std::function<void(QFileDialog &, QFileSystemModel &)> s_aoListar;
    static inline std::function<void(QFileDialog &)> s_aoCriar;
    static inline int s_listados = 0;
};

// Everything the list shows of each entry of the folder (name, size, type,
// date and icon), asked of the model as the view asks it: name -> type.
inline QMap<QString, QString> TiposListados(QFileSystemModel &modelo, const QString &pasta)
{
    QMap<QString, QString> tipos;
    const QModelIndex raiz = modelo.index(pasta);
    for (int linha = 0; linha < modelo.rowCount(raiz); ++linha) {
        for (int coluna = 0; coluna < modelo.columnCount(raiz); ++coluna) {
            const QModelIndex i = modelo.index(linha, coluna, raiz);
            modelo.data(i, Qt::DisplayRole);
            modelo.data(i, Qt::DecorationRole);
        }
        const QModelIndex i = modelo.index(linha, 0, raiz);
        tipos.insert(modelo.fileName(i), modelo.type(i));
    }
    return tipos;
}

#pragma once
// The private folder of one import run in the temporary folder
// ("<program>-XXXXXX", readable by its owner only), where the agency text,
// FUNCEME, logger and DAEE imports build their intermediate files. Like the
// working copies of interchange files (CopiaTrabalho.h) it holds a lock file
// ("trava") locked for the object's life: a run that is killed leaves its
// folder, and the next run removes the folders whose lock no live run holds.

#include <QString>
#include <QTemporaryDir>

class TPastaIntermediaria {
public:
    // Removes the abandoned folders first (RemoverAbandonadas), then makes
    // the folder and takes its lock.
    TPastaIntermediaria();
    // The folder and everything in it go.
    ~TPastaIntermediaria();
    TPastaIntermediaria(const TPastaIntermediaria &) = delete;
    TPastaIntermediaria &operator=(const TPastaIntermediaria &) = delete;

    // False when the folder could not be made.
    bool Valida() const { return m_pasta.isValid(); }
    QString Caminho() const { return m_pasta.path(); }
    // The path of the file `nome` in the folder.
    QString Arquivo(const QString &nome) const { return m_pasta.filePath(nome); }

    // Removes the folders of the program's name in the temporary folder that
    // hold the lock file and whose lock no live run holds (a working copy's
    // folder too), with the files in them. A folder without the lock file,
    // or holding a folder, stays. Returns how many folders it removed.
    static int RemoverAbandonadas();

private:
    QTemporaryDir m_pasta;
    int m_trava = -1;  // the open, locked descriptor of the folder's "trava"
};

#pragma once
// The private folders that runs of this program make in the temporary folder
// ("<program>-XXXXXX", as QTemporaryDir names them after the application):
// the working copies of interchange files and the imports' intermediate
// folders. Each holds a lock file ("trava") locked for its run's life; a run
// that is killed leaves its folder, and the next run of its kind removes the
// folders whose lock no live run holds. What tells one kind's folder from
// another's, and from a folder of anything else, is the files it may hold.

#include <QString>

#include <functional>

// The lock file of a run's folder.
inline constexpr char ARQUIVO_TRAVA_PASTA[] = "trava";

// The template of a new run's folder: the temporary folder, the program's
// name (QTemporaryDir's own when the application has none) and "-XXXXXX".
QString ModeloPastaTemporaria();

// How a folder without its lock file is taken.
enum class TTravaPasta {
    Exigida,   // it stays: a run makes its lock first
    SeHouver,  // it goes when it holds something, all of it the run's own
               // (an earlier version's folder, made with no lock)
};

// Removes the program's folders in the temporary folder that hold nothing but
// files for which `proprio` (the file's name) is true and the lock file
// (`trava` says what a folder without it is), and whose lock no live run
// holds, with the files in them. A folder holding a folder, or any other file,
// stays. Returns how many folders it removed.
int RemoverPastasAbandonadas(const std::function<bool(const QString &nome)> &proprio, TTravaPasta trava);

#pragma once
// A file that may not grow any more (the size limit of the user's session,
// `ulimit -f`): the system ends a process that writes past it with SIGXFSZ,
// with no word and the work half done. Ignored, the signal leaves the write
// failing with EFBIG, as on a full disk: the writer says why ("o arquivo
// passou do tamanho máximo permitido") and the target stays as it was.

// Ignores SIGXFSZ for the whole process. Called first thing by every program
// that writes a user's files (app/main.cpp), before any thread starts; the
// tests' children that write under a size limit call it as the program does.
void IgnorarSinalTamanhoArquivo();

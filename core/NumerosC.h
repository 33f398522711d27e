#pragma once
// Numbers in files are written with a point whatever the user's environment.
//
// Qt's application object sets the C library's locale from the environment,
// and libraries that format numbers with printf (the workbook writer, SQLite's
// own text) then write "52,478283" under LANG=pt_BR.UTF-8, which no reader of
// the file takes back. Numbers shown to the user go through QLocale, which
// this does not touch.

// Puts LC_NUMERIC back to "C" (the other categories stay as the environment
// set them). Called once the Q*Application exists, by the program and by the
// test programs.
void FixarNumerosC();

#pragma once
// Numbers in files are written with a point whatever the user's environment.
//
// Qt's application object sets the C library's locale from the environment,
// and libraries that format numbers with printf (the workbook writer) then
// write "52,478283" under LANG=pt_BR.UTF-8, which no reader of the file takes
// back. Numbers shown to the user go through QLocale, which none of this
// touches.

// The C library's numbers with a point on the calling thread while the object
// lives (its own locale for that thread, the one before put back at the end,
// also when an exception leaves the scope). A writer that hands numbers to
// such a library holds one around each call that may print them: it does not
// depend on what the process's locale is, nor on any other thread's.
class TNumerosComPonto {
public:
    TNumerosComPonto();
    ~TNumerosComPonto();
    TNumerosComPonto(const TNumerosComPonto &) = delete;
    TNumerosComPonto &operator=(const TNumerosComPonto &) = delete;

private:
    void *m_anterior = nullptr;  // the thread's locale before (a locale_t)
};

// Puts the process's LC_NUMERIC back to "C" (the other categories stay as the
// environment set them). Called once the Q*Application exists, by the program
// and by the test programs: a safety for the libraries the process loads that
// print or read numbers with the C library on threads of their own (database
// drivers). The program's own writers hold TNumerosComPonto instead and do not
// depend on it.
void FixarNumerosC();

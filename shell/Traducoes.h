#pragma once
// Qt's own texts (file, print and page set-up dialogs, message box buttons)
// in the user's language: the catalogues of Debian's qt6-translations-l10n.

#include <QLocale>
#include <QString>

// Loads Qt's catalogue for a Portuguese locale (pt_BR, pt_PT), and the
// Brazilian one for any other locale (the program's own texts are Portuguese
// only, so no window mixes two languages), and installs it in the application. Returns the catalogue's language
// ("pt_BR"), or empty when none was found (the dialogs stay in English). A
// second call replaces the first catalogue.
QString InstalarTraducoesQt(const QLocale &local = QLocale::system());
// Removes the catalogue installed by InstalarTraducoesQt.
void RemoverTraducoesQt();

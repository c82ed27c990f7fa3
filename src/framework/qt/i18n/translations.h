#pragma once
// The program's translations and Qt's own, in the language the desktop asks for.

#include <QString>
#include <QStringList>

#include <functional>

// The languages the environment asks for, most wanted first: LANGUAGE's list, then the
// first of LC_ALL, LC_MESSAGES and LANG that is set. Codesets and modifiers are dropped
// ("de_DE.UTF-8@euro" is "de_DE"); "C" and "POSIX" stay, since they mean English.
QStringList AfxRequestedLanguages(const std::function<QString(const char*)>& getenv);

// Chooses the first requested language the program has a translation for, stopping at
// English (en, C, POSIX), and loads that translation and Qt's own for it; the framework's
// texts go through it from then on. Returns the language loaded ("de"), empty for English.
// Safe to call again: once a Qt application exists, the translations are installed in it too,
// so tr() and Qt's own dialogs follow.
QString AfxLoadTranslations();

// Back to the English texts (tests).
void AfxUnloadTranslations();

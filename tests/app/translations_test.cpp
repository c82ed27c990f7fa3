// The editor in the desktop's language: which language the environment asks for, the German
// menus, prompts, dialogs and messages, Qt's own buttons in German too, and English wherever
// the desktop asks for it or for a language without a translation.

#include <QDialogButtonBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>

#include <cstdlib>
#include <map>
#include <set>

#include "app_fixture.h"
#include "modal.h"
#include "translate.h"
#include "translations.h"

namespace {

const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The locale variables as given (the others unset) for the life of the object, then as before.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const std::map<std::string, std::string>& values)
    {
        for (const char* name : kLocaleVariables) {
            if (const char* value = std::getenv(name))
                m_saved[name] = value;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~LocaleEnvironment()
    {
        for (const char* name : kLocaleVariables)
            ::unsetenv(name);
        for (const auto& [name, value] : m_saved)
            ::setenv(name.c_str(), value.c_str(), 1);
        AfxUnloadTranslations();
    }

private:
    std::map<std::string, std::string> m_saved;
};

struct LanguageCase {
    std::map<std::string, std::string> env;
    QStringList requested;
    QString loaded; // empty: English
};

TEST(Translations, TheLanguageFollowsLanguageThenTheLocaleVariables)
{
    const LanguageCase cases[] = {
        {{{"LANGUAGE", "de"}}, {"de"}, "de"},
        {{{"LANGUAGE", "fr:de_AT:en"}, {"LANG", "it_IT.UTF-8"}}, {"fr", "de_AT", "en", "it_IT"}, "de"},
        // English, however spelt, stops the search before a later German.
        {{{"LANGUAGE", "en_GB:de"}}, {"en_GB", "de"}, ""},
        {{{"LANGUAGE", "C"}, {"LANG", "de_DE.UTF-8"}}, {"C", "de_DE"}, ""},
        // LC_ALL before LC_MESSAGES before LANG; codeset and modifier dropped.
        {{{"LC_ALL", "de_CH.UTF-8@euro"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "fr_FR"}}, {"de_CH"}, "de"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"en_US"}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}, "de"},
        {{{"LANG", "POSIX"}}, {"POSIX"}, ""},
        {{{"LANG", "fr_FR.UTF-8"}}, {"fr_FR"}, ""},
        {{}, {}, ""},
    };
    for (const LanguageCase& c : cases) {
        LocaleEnvironment env(c.env);
        const QString described = QStringList(c.requested).join(':');
        EXPECT_EQ(AfxRequestedLanguages([](const char* name) { return qEnvironmentVariable(name); }), c.requested)
            << described.toStdString();
        EXPECT_EQ(AfxLoadTranslations(), c.loaded) << described.toStdString();
        EXPECT_EQ(AfxTranslate("CDocument", "Save changes to %s?"),
                  std::string(c.loaded.isEmpty() ? "Save changes to %s?" : "Änderungen an %s speichern?"))
            << described.toStdString();
    }
}

class GermanDesktop : public AppTest {
protected:
    LocaleEnvironment m_env{{{"LANGUAGE", "de"}, {"LANG", "C"}}};
};

// The shortcut letters of a menu's items, where one is used twice.
QStringList RepeatedMnemonics(QMenu* pMenu)
{
    QStringList repeated;
    std::set<QChar> seen;
    emit pMenu->aboutToShow();
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || !pAction->isVisible())
            continue;
        const QString text = pAction->text().section('\t', 0, 0);
        const qsizetype nAt = text.indexOf('&');
        if (nAt >= 0 && nAt + 1 < text.size() && !seen.insert(text[nAt + 1].toLower()).second)
            repeated << pMenu->title() + " > " + text;
        if (pAction->menu())
            repeated << RepeatedMnemonics(pAction->menu());
    }
    return repeated;
}

TEST_F(GermanDesktop, MenusPromptsDialogsAndMessagesAreGerman)
{
    ASSERT_EQ(AfxLoadTranslations(), "de");
    ASSERT_TRUE(Start());
    EXPECT_EQ(MenuTitles(), QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "&Fenster", "&Hilfe", "Optionen"}));
    QAction* pLimits = Item("Optionen", "&Grenzwerte...");
    ASSERT_NE(pLimits, nullptr);
    EXPECT_EQ(pLimits->statusTip(), "Die steilste Steigung, den engsten Radius, den geringsten Freiraum und die Kräfte "
                                    "festlegen, die die Strecke haben darf");
    EXPECT_NE(Item("&Datei", "&Neu\tStrg+N"), nullptr);
    EXPECT_EQ(Button(ID_FILE_SAVE)->toolTip(), "Speichern");
    // Every German menu keeps its shortcut letters apart, the menu bar's own included.
    QStringList repeated;
    std::set<QChar> titles;
    for (QAction* pAction : Window()->menuBar()->actions()) {
        const qsizetype nAt = pAction->text().indexOf('&');
        if (nAt >= 0 && !titles.insert(pAction->text()[nAt + 1].toLower()).second)
            repeated << pAction->text();
        repeated << RepeatedMnemonics(pAction->menu());
    }
    EXPECT_TRUE(repeated.isEmpty()) << repeated.join(", ").toStdString();

    // A dialog of the program, with Qt's own buttons in German.
    bool bSeen = false;
    WhenModalReady([](QDialog* p) { return p->objectName() == "limitsDialog" && p->isVisible(); },
                   [&](QDialog* p) {
                       bSeen = true;
                       EXPECT_EQ(p->windowTitle(), "Grenzwerte");
                       QPushButton* pCancel = p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
                       EXPECT_EQ(pCancel->text(), "Abbrechen");
                       pCancel->click();
                   });
    Choose("Optionen", "&Grenzwerte...");
    EXPECT_TRUE(bSeen);

    // A message: a folder is not a track.
    m_messages.m_entries.clear();
    EXPECT_EQ(theApp.OpenDocumentFile(m_dir.path().c_str()), nullptr);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].text,
              CString("„") + m_dir.path().c_str() + "“ kann nicht geöffnet werden: Es ist ein Ordner, keine Datei.");
}

TEST(Translations, TheEditorsHelpFollowsTheDesktop)
{
    for (const auto& [language, first] : {std::pair{"de", "Aufruf: vantrel [DATEI...]"}, {"C", "Usage: vantrel [FILE...]"}}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANGUAGE", language);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VANTREL_EDITOR), {"--help"});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).section('\n', 0, 0), first) << language;
    }
}

} // namespace

/*
 * Picks a language from the environment, loads the matching .qm resource, and serves it both to
 * the framework's C-string lookups and to Qt's translator chain. One static record holds the
 * loaded translators and the cache of looked-up texts. AfxLoadTranslations may run before a
 * QCoreApplication exists: the framework hook works at once, and a later call installs the same
 * translators in the application. AfxUnloadTranslations undoes both.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "translate.h"

namespace {

// The program's own translation and Qt's, for the whole run.
struct CTranslations {
    QString language;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    // Becomes null when the application is destroyed, so a later one, even at the same address,
    // gets the translators installed again.
    QPointer<QCoreApplication> installedIn;
    // The framework hands out C strings; each translation is kept here once looked up.
    std::mutex mutex;
    // Keyed by context and text. Map nodes do not move on insertion, so pointers handed out stay
    // valid as the cache grows, until it is cleared.
    std::map<std::pair<std::string, std::string>, std::string> cache;
};

CTranslations& Translations()
{
    static CTranslations s_translations;
    return s_translations;
}

// Returns nullptr when there is no translation. A null context shares the cache key of an empty
// one, but text must not be null.
const char* TranslateForFramework(const char* context, const char* text)
{
    CTranslations& t = Translations();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!t.program)
        return nullptr;
    auto key = std::make_pair(std::string(context ? context : ""), std::string(text));
    auto it = t.cache.find(key);
    if (it == t.cache.end()) {
        const QString translated = t.program->translate(context, text);
        // Misses are not cached, so an untranslated text is looked up again at each call.
        if (translated.isEmpty())
            return nullptr;
        it = t.cache.emplace(std::move(key), translated.toStdString()).first;
    }
    return it->second.c_str();
}

bool MeansEnglish(const QString& language)
{
    // The underscore keeps other codes that merely begin with "en" from matching: "en_GB" does,
    // "enm" does not.
    return language == "C" || language == "POSIX" || language == "en" || language.startsWith("en_");
}

} // namespace

QStringList AfxRequestedLanguages(const std::function<QString(const char*)>& getenv)
{
    QStringList requested;
    auto add = [&requested](QString language) {
        language = language.section('@', 0, 0).section('.', 0, 0).trimmed();
        if (!language.isEmpty() && !requested.contains(language))
            requested.append(language);
    };
    for (const QString& language : getenv("LANGUAGE").split(':', Qt::SkipEmptyParts))
        add(language);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = getenv(name);
        // An empty variable counts as unset. With LANGUAGE "de_AT:de" and only LANG set, to
        // "fr_FR.UTF-8", the result is de_AT, de, fr_FR.
        if (!value.isEmpty()) {
            add(value);
            break;
        }
    }
    return requested;
}

QString AfxLoadTranslations()
{
    CTranslations& t = Translations();
    // If nothing was loaded before, the search runs again at each call.
    if (!t.program) {
        const QStringList requested =
            AfxRequestedLanguages([](const char* name) { return qEnvironmentVariable(name); });
        for (const QString& language : requested) {
            if (MeansEnglish(language))
                break;
            // "de_AT" falls back to "de".
            const QStringList names = {language, language.section('_', 0, 0)};
            auto program = std::make_unique<QTranslator>();
            // Only the file of that name: Qt's own search would take "de" for "de_DE" but
            // leave us naming the language it was not.
            const auto found = std::find_if(names.begin(), names.end(), [&program](const QString& name) {
                const QString file = ":/i18n/vantrel_" + name + ".qm";
                return QFile::exists(file) && program->load(file);
            });
            if (found == names.end())
                continue;
            t.language = *found;
            {
                // Lookups read the translator under this mutex.
                std::lock_guard<std::mutex> lock(t.mutex);
                t.program = std::move(program);
            }
            auto qt = std::make_unique<QTranslator>();
            // Qt's own texts (the buttons of its boxes, its file and print dialogs), where the
            // system has them.
            if (qt->load("qtbase_" + t.language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                t.qt = std::move(qt);
            AfxSetTranslator(&TranslateForFramework);
            break;
        }
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (t.program && app != nullptr && t.installedIn != app) {
        if (t.qt)
            QCoreApplication::installTranslator(t.qt.get());
        // Qt asks the translator installed last first, so the program's texts win over Qt's.
        QCoreApplication::installTranslator(t.program.get());
        t.installedIn = app;
    }
    return t.language;
}

void AfxUnloadTranslations()
{
    CTranslations& t = Translations();
    // Unhooked before the translator and the cache go, so that new lookups stop first.
    AfxSetTranslator(nullptr);
    if (QCoreApplication::instance() != nullptr && t.installedIn == QCoreApplication::instance()) {
        if (t.qt)
            QCoreApplication::removeTranslator(t.qt.get());
        if (t.program)
            QCoreApplication::removeTranslator(t.program.get());
    }
    // Waits for a lookup still running; strings returned earlier become invalid once the cache is
    // cleared.
    std::lock_guard<std::mutex> lock(t.mutex);
    t.installedIn = nullptr;
    t.program.reset();
    t.qt.reset();
    t.cache.clear();
    t.language.clear();
}

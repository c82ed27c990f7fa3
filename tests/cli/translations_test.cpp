// vantrel-cli in the desktop's language: German help and messages where the environment asks
// for German, the English texts unchanged where it asks for English, C or a language without
// a translation.

#include <gtest/gtest.h>

#include "run_cli.h"

namespace {

// Runs the tool with only these locale variables set.
CliResult RunIn(const std::string& locale, const std::string& args)
{
    return RunShell("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + locale + " " + VANTREL_CLI + " " + args);
}

TEST(CliTranslations, GermanHelpAndMessages)
{
    TempDir dir;
    const std::string folder = ShellQuote(dir.path().string());
    const struct {
        std::string args;
        int status;
        std::string out; // the start of the standard output
        std::string err; // the whole standard error
    } cases[] = {
        {"--help", 0, "Aufruf: vantrel-cli BEFEHL [OPTIONEN]\n\nvantrel-Streckendateien ohne Anzeige", ""},
        {"check --help", 0, "Aufruf: vantrel-cli check TRACK|DIR...", ""},
        {"frobnicate", 2, "", "vantrel-cli: unbekannter Befehl „frobnicate“\nSiehe „vantrel-cli --help“.\n"},
        {"info " + folder + " --colour", 2, "",
         "vantrel-cli: info: unbekannte Option „--colour“\nSiehe „vantrel-cli info --help“.\n"},
        {"info " + folder, 1, "", "vantrel-cli: " + dir.path().string() + ": Es ist ein Ordner, keine Datei.\n"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunIn("LANGUAGE=de", c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << c.args << "\n" << r.out;
        EXPECT_EQ(r.err, c.err) << c.args;
    }
    // The overview's summaries are German too.
    EXPECT_NE(RunIn("LANG=de_DE.UTF-8", "--help").out.find("  info IN [--json] [--speed KMH] [force limits]\n"
                                                            "                              eine Strecke beschreiben\n"),
              std::string::npos);
}

TEST(CliTranslations, EnglishIsTheTextAsWritten)
{
    const CliResult english = RunIn("LC_ALL=C", "--help");
    ASSERT_EQ(english.out.rfind("Usage: vantrel-cli COMMAND [OPTIONS]\n", 0), 0u) << english.out;
    for (const char* locale : {"LANGUAGE=C LANG=de_DE.UTF-8", "LANGUAGE=en:de", "LANG=en_GB.UTF-8", "LANG=fr_FR.UTF-8",
                               "LC_MESSAGES=POSIX LANG=de_DE.UTF-8"}) {
        EXPECT_EQ(RunIn(locale, "--help").out, english.out) << locale;
        EXPECT_EQ(RunIn(locale, "frobnicate").err,
                  "vantrel-cli: unknown command 'frobnicate'\nTry 'vantrel-cli --help'.\n")
            << locale;
    }
}

} // namespace

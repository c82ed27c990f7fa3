/*
 * Tests call RunCli, which hands the tool's path and arguments to RunShell; that sends both output
 * streams to files and reads them back.
 */
#pragma once
// Runs the built vantrel-cli and captures what it says.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "temp_dir.h"

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Nothing can be escaped inside single quotes, so a quote in s closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// Runs a shell command line, its last command's output captured.
inline CliResult RunShell(const std::string& line)
{
    static TempDir logs;
    const std::string out = logs / "out.txt";
    const std::string err = logs / "err.txt";
    std::string cmd = line + " >" + out + " 2>" + err + " </dev/null";
    int rc = std::system(cmd.c_str());
    auto slurp = [](const std::string& f) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(out), slurp(err)};
}

// The shell parses args, so callers pass paths through ShellQuote.
inline CliResult RunCli(const std::string& args) { return RunShell(std::string(VANTREL_CLI) + " " + args); }

// The built editor under a file-size limit: a write past it must come back as an error the
// save reports, not as the signal that ends the process with the edits in it.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

// Whether the process ignores sig, from the kernel's own account of it.
bool Ignores(pid_t pid, int sig)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigIgn:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (sig - 1)) & 1u;
        }
    }
    return false;
}

} // namespace

TEST(EditorSizeLimitTest, TheEditorIgnoresTheSignalOfTheFileSizeLimit)
{
    TempDir dir;
    // Made before the fork: the child of a process with threads may only exec.
    // A runtime folder of its own: an editor of another test must not take its start over.
    ::mkdir((dir / "run").c_str(), 0700);
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + (dir / "config"),
                                    "XDG_DATA_HOME=" + (dir / "data"), "HOME=" + dir.path().string(),
                                    "XDG_RUNTIME_DIR=" + (dir / "run")};
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // What a shell gives it: the default action, which ends the process.
        std::signal(SIGXFSZ, SIG_DFL);
        ::execle(VANTREL_EDITOR, VANTREL_EDITOR, static_cast<char*>(nullptr), envp.data());
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    bool ignored = false;
    int status = 0;
    bool ended = false;
    // Bounded only against a fault: a loaded machine may take long to start the editor.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline && !ignored && !ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        ignored = !ended && Ignores(pid, SIGXFSZ);
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    EXPECT_FALSE(ended) << "the editor ended on its own, status " << status;
    EXPECT_TRUE(ignored);
}

// The OpenGL suites' main: an X server of their own (Xvfb, on a display it picks itself) on
// which Qt makes OpenGL contexts through Mesa's software renderer, with no GPU and no
// desktop. Without Xvfb the run fails and says why; nothing is skipped.

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class CXvfb {
public:
    ~CXvfb()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // The display's name (":N"), empty on failure with the reason on standard error.
    std::string Start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return {};
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            // The server goes with this process, even when a test crashes it, and keeps the
            // test's output to itself.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        // Xvfb writes the number and a newline once it is ready.
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            std::fprintf(stderr, "could not start Xvfb (scripts/deps.sh installs it): the OpenGL tests need it\n");
            return {};
        }
        return ":" + number;
    }

private:
    pid_t m_pid = -1;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    CXvfb xvfb;
    const std::string display = xvfb.Start();
    if (display.empty())
        return 1;
    setenv("DISPLAY", display.c_str(), 1);
    // Mesa unloads its driver with the last context; kept loaded, the leak checker of the
    // sanitizer run can name it when it reports the driver's own lasting allocations.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    // Qt's offscreen platform makes contexts there but cannot show an OpenGL widget: the
    // windows go to the suite's own server.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return RUN_ALL_TESTS();
}

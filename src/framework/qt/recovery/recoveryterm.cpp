#include "recovery.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

// SIGTERM (a desktop logout): the copies are written and kept, and the program ends.

namespace {

// SIGTERM reaches the event loop through a pipe: a signal handler may do nothing else.
int g_termPipe[2] = {-1, -1};
struct sigaction g_previousTerm;

void OnSigTerm(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_termPipe[1], &c, 1);
}

} // namespace

void CRecoveryManager::CatchTermination(std::function<void()> then)
{
    m_then = std::move(then);
    if (m_pTermNotifier || ::pipe2(g_termPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_pTermNotifier = std::make_unique<QSocketNotifier>(g_termPipe[0], QSocketNotifier::Read);
    QObject::connect(m_pTermNotifier.get(), &QSocketNotifier::activated, [this] {
        char c = 0;
        while (::read(g_termPipe[0], &c, 1) > 0) {
        }
        OnTerminate();
    });
    struct sigaction action = {};
    action.sa_handler = &OnSigTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_previousTerm);
}

void CRecoveryManager::OnTerminate()
{
    WriteForEnd();
    if (m_then) {
        m_then();
        return;
    }
    ::signal(SIGTERM, SIG_DFL);
    ::raise(SIGTERM);
    std::_Exit(128 + SIGTERM); // should the signal be blocked here
}

void CRecoveryManager::ReleaseTermination()
{
    if (!m_pTermNotifier)
        return;
    ::sigaction(SIGTERM, &g_previousTerm, nullptr);
    m_pTermNotifier.reset();
    ::close(g_termPipe[0]);
    ::close(g_termPipe[1]);
    g_termPipe[0] = g_termPipe[1] = -1;
}

/*
 * Gives the recovery one single-shot timer and the current UTC time behind the CRecoveryClock
 * interface.
 */
#include "recovery.h"

#include <QTimer>

// The recovery's time in the program: Qt's timers and the system clock.

namespace {

class CQtRecoveryClock : public CRecoveryClock {
public:
    CQtRecoveryClock()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_fn)
                m_fn();
        });
    }
    void Start(int nMilliseconds, std::function<void()> fn) override
    {
        // The new callback replaces the old one and the countdown begins again: Start(5000) called
        // 3 seconds into an earlier wait fires once, 5 seconds from now.
        m_fn = std::move(fn);
        m_timer.start(nMilliseconds);
    }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }
    QDateTime Now() const override { return QDateTime::currentDateTimeUtc(); }

private:
    QTimer m_timer;
    std::function<void()> m_fn;
};

} // namespace

std::unique_ptr<CRecoveryClock> AfxMakeRecoveryClock() { return std::make_unique<CQtRecoveryClock>(); }

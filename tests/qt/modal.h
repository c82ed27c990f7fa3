#pragma once
// Lets a test deal with a modal dialog from inside the dialog's own event loop, so that no
// test ever waits on a dialog. If the dialog never becomes ready, every modal window is
// rejected after a while and the test fails on its expectations instead of hanging.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

inline void WhenModalReady(std::function<bool(QDialog*)> ready, std::function<void(QDialog*)> action)
{
    auto* pTimer = new QTimer;
    auto* pTries = new int(0);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, pTries, ready, action] {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool giveUp = ++*pTries > 500;
        if (pDialog == nullptr && !giveUp)
            return;
        if (pDialog != nullptr && !giveUp && !ready(pDialog))
            return;
        pTimer->stop();
        pTimer->deleteLater();
        delete pTries;
        if (pDialog == nullptr)
            return;
        if (giveUp)
            pDialog->reject();
        else
            action(pDialog);
    });
    pTimer->start(10);
}

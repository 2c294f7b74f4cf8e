// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Brushbox and Twinturn developers
#include "platform/startupprobe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {
// Reports once, on stderr, the milliseconds from the launch time in BB_LAUNCH_NS to the first
// paint of any widget, then removes and deletes itself.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(qint64 launchNs) : m_launchNs(launchNs) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType()) {
            // Wall-clock nanoseconds since the epoch; the launch value must be on the same clock
            // for the difference to mean anything.
            const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::system_clock::now().time_since_epoch()).count();
            // Qt has set the user's locale, whose decimal comma the benchmark would not read.
            std::fprintf(stderr, "first-paint %s\n", QByteArray::number(double(now - m_launchNs) / 1e6, 'f', 1).constData());
            std::fflush(stderr);
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        // Returning false lets every paint go on as usual.
        return false;
    }

private:
    qint64 m_launchNs;
};
}

void installStartupProbe()
{
    bool ok = false;
    const qint64 launch = qEnvironmentVariable("BB_LAUNCH_NS").toLongLong(&ok);
    // Installed only when BB_LAUNCH_NS reads as a whole number and an application object exists.
    if (ok && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(new FirstPaint(launch));
}

#pragma once

#include <QElapsedTimer>
#include <QThread>

/// For a job of many units of work in a row. A workstation that waits for the embedded engine's write lock only tries
/// it ten times a second, and could miss every gap between two units until its patience is over.
class Turns {
public:
    Turns() { m_running.start(); }

    /// Between two units: now and then leaves the lock free for long enough that every waiting workstation tries it.
    void giveWay()
    {
        constexpr int turnMilliseconds = 2000;
        constexpr int gapMilliseconds = 120;
        if (!m_running.hasExpired(turnMilliseconds))
            return;
        QThread::msleep(gapMilliseconds);
        m_running.restart();
    }

private:
    QElapsedTimer m_running;
};

#pragma once

#include <QString>

#include <atomic>
#include <thread>

/// A TCP proxy on loopback between workstations and the server that a connection string names, which cuts the link as
/// a pulled cable, a power cut or a server that has given up would.
class LinkProxy {
public:
    explicit LinkProxy(const QString& connectionString);
    ~LinkProxy();
    Q_DISABLE_COPY_MOVE(LinkProxy)

    /// The same server, reached through the proxy.
    QString connectionString() const { return m_connectionString; }

    /// From now on nothing passes either way, and every connection stays open. To the server a workstation is then
    /// silent, and the server never hears that it has died.
    void freeze() { m_mode = Mode::Frozen; }
    /// From the server's next answer on, nothing reaches the workstation, and once it waits with nothing more to
    /// send, its end of that connection vanishes without a word, as a server's does that has given up on a
    /// workstation cut off from it; the server sees the connection close. Later connections pass.
    void loseNextAnswer() { m_mode = Mode::LosingAnAnswer; }
    /// Whether this process may make a connection vanish without a word, which needs CAP_NET_ADMIN.
    static bool canLoseAnswers();

private:
    enum class Mode { Passing, Frozen, LosingAnAnswer };

    void forward();

    QString m_connectionString;
    QString m_host;
    QString m_port;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::atomic<Mode> m_mode = Mode::Passing;
    std::thread m_thread;
};

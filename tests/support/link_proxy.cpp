/*
 * Relays TCP between workstations and a database server on one background thread, and can stop
 * relaying or cut a link on demand. The constructor takes host and port from the connection
 * string, listens on loopback and starts the thread; the destructor wakes that thread through a
 * pipe and joins it. Other threads steer the loop only through the atomic m_mode, which it looks
 * at again in every round. The sockets of the relayed connections belong to the loop alone, so
 * they need no lock.
 */
#include "tests/support/link_proxy.h"

#include <QRegularExpression>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

const QRegularExpression serverSetting(R"((^|;)\s*Server\s*=[^;]*)", QRegularExpression::CaseInsensitiveOption);
const QRegularExpression portSetting(R"((^|;)\s*Port\s*=[^;]*)", QRegularExpression::CaseInsensitiveOption);

// The match takes in the key and a leading semicolon, so the value is what follows the first
// equals sign: ";Port = 6000" gives "6000".
QString valueOf(const QString& connectionString, const QRegularExpression& setting, const QString& otherwise)
{
    const QRegularExpressionMatch found = setting.match(connectionString);
    return found.hasMatch() ? found.captured().section(u'=', 1).trimmed() : otherwise;
}

// Tries only the first address that the name resolves to. The result is -1 when the lookup, the
// socket or the connection fails; otherwise the caller owns the descriptor.
int connectTo(const QString& host, const QString& port)
{
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), port.toUtf8().constData(), &wanted, &found) != 0)
        return -1;
    int link = socket(found->ai_family, SOCK_STREAM, 0);
    if (link >= 0 && connect(link, found->ai_addr, found->ai_addrlen) != 0) {
        close(link);
        link = -1;
    }
    freeaddrinfo(found);
    return link;
}

/// False once the other end has closed.
bool pass(int from, int to)
{
    std::array<char, 65536> bytes{};
    const ssize_t got = read(from, bytes.data(), bytes.size());
    // One write may take fewer bytes than it is offered. If 600 of 1000 are taken, the next round
    // offers the 400 from byte 600 on.
    for (ssize_t sent = 0; got > 0 && sent < got;) {
        const ssize_t now = write(to, bytes.data() + sent, size_t(got - sent));
        if (now <= 0)
            return false;
        sent += now;
    }
    return got > 0;
}

/// Closes the socket without a FIN or a reset: the peer learns of it only when it next sends, even a keepalive probe.
void vanish(int link)
{
    const int on = 1;
    // In repair mode Linux drops a socket on closing without sending anything.
    setsockopt(link, IPPROTO_TCP, TCP_REPAIR, &on, sizeof on);
    close(link);
}

} // namespace

LinkProxy::LinkProxy(const QString& connectionString)
    : m_host(valueOf(connectionString, serverSetting, "127.0.0.1")),
      m_port(valueOf(connectionString, portSetting, "5432"))
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at zero, so the kernel picks a free one, and getsockname writes it back
    // into the address.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe(m_stop) != 0)
        throw std::runtime_error("The proxy cannot listen on loopback.");

    const QString port = QString::number(ntohs(address.sin_port));
    m_connectionString =
        QString(connectionString).remove(serverSetting).remove(portSetting) + ";Server=127.0.0.1;Port=" + port;
    // Last, because the loop uses the listener and the pipe from its first round.
    m_thread = std::thread([this] { forward(); });
}

LinkProxy::~LinkProxy()
{
    // The empty literal still holds its terminating zero, and that is the one byte sent. The loop
    // only asks whether the pipe is readable. Joining comes before closing, or the loop would poll
    // descriptors that are gone.
    write(m_stop[1], "", 1);
    m_thread.join();
    for (const int link : {m_listener, m_stop[0], m_stop[1]})
        close(link);
}

bool LinkProxy::canLoseAnswers()
{
    const int link = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    const bool may = setsockopt(link, IPPROTO_TCP, TCP_REPAIR, &on, sizeof on) == 0;
    close(link);
    return may;
}

void LinkProxy::forward()
{
    using Clock = std::chrono::steady_clock;
    struct Pair {
        int workstation;
        int server;
        /// Where the answer was lost: when the workstation last sent something, which is swallowed too.
        std::optional<Clock::time_point> lastSent;
    };
    // The workstation's end vanishes once it waits for the answer, having nothing more to send.
    constexpr auto waiting = std::chrono::seconds(1);
    std::vector<Pair> pairs;
    for (;;) {
        const bool frozen = m_mode == Mode::Frozen;
        // Entry 0 is the pipe, 1 the listener, and pair i has 2 + 2i and 3 + 2i, so pair 1 has 4
        // and 5. While frozen only the pipe is watched, and what the ends send waits unread.
        std::vector<pollfd> watched{{m_stop[0], POLLIN, 0}};
        if (!frozen) {
            watched.push_back({m_listener, POLLIN, 0});
            for (const Pair& pair : pairs) {
                watched.push_back({pair.workstation, POLLIN, 0});
                watched.push_back({pair.server, POLLIN, 0});
            }
        }
        // A change of mode is seen within the timeout.
        poll(watched.data(), watched.size(), 50);
        if (watched[0].revents != 0)
            break;
        // A freeze that came during the poll holds back what has just arrived. After a frozen
        // round there are no entries for the pairs, so the code below must not index them.
        if (frozen || m_mode == Mode::Frozen)
            continue;

        std::vector<Pair> open;
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair pair = pairs[i];
            const short fromWorkstation = watched[2 + 2 * i].revents;
            const short fromServer = watched[3 + 2 * i].revents;
            // The mode goes back at once, so a single connection loses its answer even if several
            // servers' ends are readable in this round.
            if (!pair.lastSent && fromServer != 0 && m_mode == Mode::LosingAnAnswer) {
                pair.lastSent = Clock::now();
                m_mode = Mode::Passing;
            }
            bool isOpen = true;
            if (pair.lastSent) {
                std::array<char, 65536> lost{};
                if (fromServer != 0)
                    isOpen = read(pair.server, lost.data(), lost.size()) > 0;
                if (fromWorkstation != 0) {
                    isOpen = isOpen && read(pair.workstation, lost.data(), lost.size()) > 0;
                    pair.lastSent = Clock::now();
                }
                // If the workstation last sent at 0.4 s, its end vanishes in the first round after
                // 1.4 s. The poll's timeout brings such a round even when nothing arrives.
                if (isOpen && Clock::now() - *pair.lastSent > waiting) {
                    vanish(pair.workstation);
                    close(pair.server);
                    // Both descriptors are closed by now, so the pair must not reach the closing
                    // code below or the list of open ones.
                    continue;
                }
            } else {
                isOpen = (fromWorkstation == 0 || pass(pair.workstation, pair.server)) &&
                         (fromServer == 0 || pass(pair.server, pair.workstation));
            }
            if (isOpen) {
                open.push_back(pair);
            } else {
                close(pair.workstation);
                close(pair.server);
            }
        }
        // New pairs join after the loop over the old ones, since they have no entries in this
        // round's list.
        if (!frozen && watched[1].revents != 0) {
            const int workstation = accept(m_listener, nullptr, nullptr);
            const int server = workstation < 0 ? -1 : connectTo(m_host, m_port);
            if (server >= 0)
                open.push_back({workstation, server, {}});
            else if (workstation >= 0)
                close(workstation);
        }
        pairs = open;
    }
    for (const Pair& pair : pairs) {
        close(pair.workstation);
        close(pair.server);
    }
}

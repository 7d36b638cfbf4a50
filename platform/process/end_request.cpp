#include "platform/process/end_request.h"

#include <QObject>

#include <atomic>

#ifndef _WIN32
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::atomic<bool> asked = false;

#ifndef _WIN32
/// A signal handler may do next to nothing, so it writes a byte here, and the event loop reads it.
std::array<int, 2> wakeUp = {-1, -1};

void onSignal(int)
{
    const int error = errno;
    asked = true;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], "!", 1);
    errno = error;
}
#endif

} // namespace

void whenAskedToEnd([[maybe_unused]] QObject* context, [[maybe_unused]] std::function<void()> ending)
{
#ifndef _WIN32
    static_assert(std::atomic<bool>::is_always_lock_free);
    if (wakeUp[0] < 0) {
        if (pipe(wakeUp.data()) != 0)
            return; // the program then ends at once, as it would without this
        for (const int end : wakeUp) {
            fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
            fcntl(end, F_SETFD, FD_CLOEXEC);
        }
    }
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [ending = std::move(ending)] {
        for (char byte = 0; read(wakeUp[0], &byte, 1) > 0;) {
        }
        ending();
    });

    struct sigaction handling = {};
    handling.sa_handler = onSignal;
    sigemptyset(&handling.sa_mask);
    handling.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &handling, nullptr);
#endif
}

bool endIsAsked()
{
    return asked;
}

#pragma once

#include <functional>

class QObject;

// The system's request that the program end: SIGTERM at a logout or a shutdown, SIGHUP when the terminal that started
// it closes, SIGINT at Ctrl+C there. On Windows the system asks the windows themselves, and this does nothing.

/// From now on such a request calls `ending` on the event loop, as long as `context` lives, in the place of ending the
/// program at once. One that comes while the event loop does not run, as in a long job, waits for it.
void whenAskedToEnd(QObject* context, std::function<void()> ending);

/// Whether the system has asked, for work that waits without the event loop.
bool endIsAsked();

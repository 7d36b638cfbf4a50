#include "libs/guard.h"

#include "libs/application.h"
#include "progs/funcpr/messages.h"

#include <QPointer>
#include <QScopeGuard>

namespace {

int runningHandlers = 0;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;

void endHandler()
{
    if (--runningHandlers > 0)
        return;
    for (auto& [context, handler] : std::exchange(waiting, {})) {
        if (context)
            whenIdle(context, std::move(handler));
    }
}

} // namespace

bool guarded(const std::function<void()>& handler)
{
    ++runningHandlers;
    const auto end = qScopeGuard(endHandler);
    try {
        handler();
        return true;
    } catch (const OrderlyStop&) {
        goapp().ShutDown(EXIT_FAILURE);
    } catch (const std::exception& error) {
        ErrorHandler(QString::fromUtf8(error.what()));
    }
    return false;
}

bool handlerIsRunning()
{
    return runningHandlers > 0;
}

void whenIdle(QObject* context, std::function<void()> handler)
{
    const auto runOrWait = [context, handler = std::move(handler)] {
        if (handlerIsRunning())
            waiting.emplace_back(context, handler);
        else
            guarded(handler);
    };
    QMetaObject::invokeMethod(context, runOrWait, Qt::QueuedConnection);
}

void ErrorHandler(const QString& description)
{
    DispMess("An unexpected error stopped this action. Nothing of it was saved.\n" + description);
}

#pragma once

#include <QString>

#include <functional>

class QObject;

/// Runs a handler so that no exception reaches Qt's event loop: an orderly stop ends the program, and anything else
/// goes to ErrorHandler. False when the handler did not run to its end.
bool guarded(const std::function<void()>& handler);

/// Whether a handler is under way. An event that arrives then has come through the loop of one of its messages.
bool handlerIsRunning();
/// Runs a handler from the event loop as soon as no other is under way, unless its context has gone by then.
void whenIdle(QObject* context, std::function<void()> handler);

/// Tells the clerk of an error that nothing was prepared for. The program goes on, since any unit of work that was
/// under way has been undone.
void ErrorHandler(const QString& description);

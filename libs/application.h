#pragma once

#include <QApplication>

#include <memory>
#include <optional>

class MainWindow;
class Messenger;

/// The application object: it owns the main window, and lets each screen see its keys and clicks before its widgets do.
class cApplication : public QApplication {
public:
    cApplication(int& argc, char** argv);
    ~cApplication() override;

    MainWindow& mainWindow() { return *m_mainWindow; }

    /// Runs the event loop until the program ends, and answers the exit status.
    int show();
    /// Closes the connection and ends the program. Open screens go with it.
    void ShutDown(int exitStatus = EXIT_SUCCESS);
    /// Set once the program has been told to end.
    std::optional<int> exitStatus;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void Cleanup();
    bool takesInput(const QWidget& receiver) const;

    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<Messenger> m_messenger;
};

cApplication& goapp();

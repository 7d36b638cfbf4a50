#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class QLabel;
class QMdiArea;
class Screen;

/// Holds the menu bar, the open screens and the status window.
class MainWindow : public QMainWindow {
public:
    MainWindow();

    /// Shows a screen in the frame that it asks for, and owns it from then on.
    void place(Screen* screen);
    /// The screen that takes the keys; the background when no other is open.
    Screen* activeScreen() const;
    /// Those that stand side by side in the window, minimised or not.
    std::vector<Screen*> openScreens() const;
    /// At the program's end: at once, and the background too.
    void closeScreens();

    /// A text that stays until the next key or click; "" removes it.
    void showStatus(const QString& text);
    /// A text that covers the status for as long as the program is busy; "" removes it.
    void showProgress(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeInArea(Screen* screen);
    void returnFocus();
    void updateStatusWindow();

    QMdiArea* m_area;
    QPointer<Screen> m_background;
    QPointer<Screen> m_lastVisited;
    QLabel* m_statusWindow;
    QString m_status;
    QString m_progress;
    QTimer m_statusTimeout;
};

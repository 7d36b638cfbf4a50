#pragma once

#include <QString>

#include <functional>

enum class Preselect { No, Yes };

/// How the rules, which have no widgets, reach the clerk. The application object supplies the real one.
class Messenger {
public:
    virtual ~Messenger() = default;

    virtual void message(const QString& text) = 0;
    virtual bool question(const QString& text, Preselect preselect) = 0;
    /// The status window, which stays until the next key or click; "" removes it.
    virtual void status(const QString& text) = 0;
    /// The status window, waiting for a key or a click.
    virtual void statusAndWait(const QString& text) = 0;
    /// What the program is busy with; "" when it is done.
    virtual void progress(const QString& text) = 0;
    /// A long text in a read-only window.
    virtual void longText(const QString& title, const QString& text) = 0;
};

/// Without a messenger, messages go to the standard error and every answer is No.
void setMessenger(Messenger* messenger);
Messenger& messenger();

/// A message box. One raised inside a unit of work is shown when the unit has ended.
void DispMess(const QString& text);
/// Shows the message and answers false: `return refuse("Invalid Entry.");`
bool refuse(const QString& text);
/// A Yes/No question. It is a programming error to ask inside a unit of work.
bool askYesNo(const QString& text, Preselect preselect = Preselect::No);
void showStatus(const QString& text);
void showStatusAndWait(const QString& text);

/// Runs now, or, while a unit of work holds the write lock, when that has ended.
void whenUnlocked(std::function<void()> dialog);

/// While one exists, whatever would wait for the clerk is held back until `release`.
class HeldDialogs {
public:
    HeldDialogs();
    ~HeldDialogs();
    Q_DISABLE_COPY_MOVE(HeldDialogs)

    void release();
};

/// Shows what the program is busy with for as long as it lives.
class Progress {
public:
    explicit Progress(const QString& text = {});
    ~Progress();
    Q_DISABLE_COPY_MOVE(Progress)

    void show(const QString& text);

private:
    QString m_outer;
};

/// Thrown after the message of a failure that the program cannot go on from. The guard around every handler ends
/// the program on it.
struct OrderlyStop {};

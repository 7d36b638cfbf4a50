#include "progs/funcpr/messages.h"

#include <QTextStream>

#include <stdexcept>
#include <utility>

namespace {

class StandardError : public Messenger {
public:
    void message(const QString& text) override { QTextStream(stderr) << text << Qt::endl; }
    bool question(const QString&, Preselect) override { return false; }
    void status(const QString&) override {}
    void statusAndWait(const QString& text) override { message(text); }
    void progress(const QString&) override {}
    void longText(const QString&, const QString& text) override { message(text); }
};

Messenger* installed = nullptr;
bool holding = false;
std::vector<std::function<void()>> held;
QString progressShown;

} // namespace

void setMessenger(Messenger* messenger)
{
    installed = messenger;
}

Messenger& messenger()
{
    static StandardError fallback;
    return installed ? *installed : fallback;
}

void DispMess(const QString& text)
{
    whenUnlocked([text] { messenger().message(text); });
}

bool refuse(const QString& text)
{
    DispMess(text);
    return false;
}

bool askYesNo(const QString& text, Preselect preselect)
{
    if (holding)
        throw std::logic_error("A question was asked while the write lock was held: " + text.toStdString());
    return messenger().question(text, preselect);
}

void showStatus(const QString& text)
{
    messenger().status(text);
}

void showStatusAndWait(const QString& text)
{
    whenUnlocked([text] { messenger().statusAndWait(text); });
}

void whenUnlocked(std::function<void()> dialog)
{
    if (holding)
        held.push_back(std::move(dialog));
    else
        dialog();
}

HeldDialogs::HeldDialogs()
{
    holding = true;
}

HeldDialogs::~HeldDialogs()
{
    holding = false;
    held.clear();
}

void HeldDialogs::release()
{
    holding = false;
    for (const auto& dialog : std::exchange(held, {}))
        dialog();
}

Progress::Progress(const QString& text) : m_outer(progressShown)
{
    if (!text.isEmpty())
        show(text);
}

Progress::~Progress()
{
    show(m_outer);
}

void Progress::show(const QString& text)
{
    if (text != progressShown)
        messenger().progress(progressShown = text);
}

#include "platform/terminal/terminal.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

/// Keeps the terminal from showing what is typed for as long as it lives.
class EchoOff {
public:
    EchoOff()
    {
#ifdef _WIN32
        m_input = GetStdHandle(STD_INPUT_HANDLE);
        m_isOff = GetConsoleMode(m_input, &m_mode) && SetConsoleMode(m_input, m_mode & ~DWORD(ENABLE_ECHO_INPUT));
#else
        m_isOff = tcgetattr(STDIN_FILENO, &m_mode) == 0;
        termios quiet = m_mode;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL; // the line still ends where Enter was pressed
        m_isOff = m_isOff && tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
#endif
    }

    ~EchoOff()
    {
        if (!m_isOff)
            return;
#ifdef _WIN32
        SetConsoleMode(m_input, m_mode);
        std::fputs("\n", stderr);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_mode);
#endif
    }

    Q_DISABLE_COPY_MOVE(EchoOff)

    bool isOff() const
    {
        return m_isOff;
    }

private:
#ifdef _WIN32
    HANDLE m_input;
    DWORD m_mode = 0;
#else
    termios m_mode{};
#endif
    bool m_isOff = false;
};

} // namespace

bool inputIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) == 1;
#endif
}

std::optional<QString> readLine()
{
    std::string line;
    for (int c; (c = std::fgetc(stdin)) != EOF && c != '\n';)
        line.push_back(char(c));
    if (line.empty() && std::feof(stdin))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

std::optional<QString> readUnseen(const QString& prompt)
{
    // Hidden before the prompt shows, so that nothing typed after it is shown, nor dropped when the echo goes off.
    const EchoOff echoOff;
    if (!echoOff.isOff())
        return std::nullopt;
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return readLine();
}

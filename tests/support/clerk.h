#pragma once

#include "tests/support/books.h"

#include <QObject>

class Control;
class Field;
class Screen;

/// Works the active screen by its captions, with real key events, and answers the real dialogs.
///
/// "To#2" is the second control captioned "To". A button that shares its caption is "Photo: Attach Picture".
/// With DRAVONA_TEST_PICTURES naming a folder, snapshot() and printed() leave pictures there to be looked at.
class Clerk : public QObject {
public:
    using Entries = std::vector<std::pair<QString, QString>>;

    explicit Clerk(Conversation& conversation);
    ~Clerk() override;

    /// Opens a screen through the form opener, or by its place in the menu: {"Masters", "Branch"}.
    Clerk& open(const QString& screen, const std::vector<Value>& arguments = {});
    Clerk& choose(const QStringList& menuPath);
    bool canChoose(const QStringList& menuPath);

    /// Goes to each field, types its text and leaves it with Tab; it stops at a field that keeps the cursor.
    /// A check box takes "1" or "0", an option group the caption of an option.
    Clerk& enter(const Entries& entries);
    /// The same in the cells of a line, counted from 0, of the grid that has the first entry's column.
    /// The line after the last is reached with Down, as a clerk would.
    Clerk& enterLine(int line, const Entries& entries);
    Clerk& removeLine(int line, const QString& column);
    /// Clicks into a field or a grid.
    Clerk& goTo(const QString& caption);
    Clerk& type(const QString& text);
    Clerk& key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    Clerk& press(const QString& button);
    /// In the open pick list, or else in the screen's first read-only grid: Enter on the row that shows the text.
    Clerk& pick(const QString& text);

    /// The answers to the next questions, and the file to name in the next file dialog or print to.
    Clerk& answering(std::initializer_list<bool> answers);
    Clerk& choosingFile(const QString& path);

    /// The active screen's name; "" when none is open.
    QString screenName() const;
    Screen& screen() const;
    Field& field(const QString& caption) const;
    /// What a field shows.
    QString shown(const QString& caption) const;
    bool canUse(const QString& caption) const;
    /// The caption of the field, cell or button that has the cursor.
    QString cursor() const;
    /// A grid's rows as shown, with bars between the cells; the first grid when no name is given.
    Texts grid(const QString& name = {}) const;
    std::string totals(const QString& name = {}) const;
    /// The rows of the open pick list; the selected one begins with ">".
    Texts list() const;
    /// Every visible label.
    Texts labels() const;

    /// Prints the open preview to PDF, closes it, and answers its text with runs of blanks made one.
    std::string printed();
    Clerk& snapshot(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Control& control(const QString& caption) const;
    QString saidSoFar() const;
    void answerDialog(QWidget* dialog);
    void fill(Field& field, const QString& text);

    Conversation& m_conversation;
    QString m_file;
};

/// The text of a PDF file, and the sheets of a workbook as a reader that is not ours sees them, a row a line.
std::string textOfPdf(const QString& path);
Texts readWorkbook(const QString& path);

/// A test of screens: the books, the main window with its menu, and a clerk.
class Office : public Books {
protected:
    Office();
    ~Office() override;

    /// The exit status with which the program has ended, if it has. Ending unasked fails the test.
    static std::optional<int> programEnded();

    Clerk clerk{conversation};

private:
    std::unique_ptr<Messenger> m_dialogs;
};

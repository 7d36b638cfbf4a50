/*
 * Provides the single-line and multi-line input fields and the rules for what may be typed into
 * them. In the single-line field a key is first checked for refusals that deserve a message, then
 * the validator accepts, reshapes or silently rejects the resulting text. A value shown by the
 * program passes unshaped, because signals are blocked meanwhile and the validator looks at that.
 * On settling, the text is read back as a value and, unless it is plain text, shown again in its
 * standard form.
 */
#include "libs/controls/text_fields.h"

#include "libs/controls/text_area.h"
#include "progs/funcpr/messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QValidator>

namespace {

// Lets a plain function serve as a Qt validator. The function may rewrite the text and move the
// caret. There is no intermediate state, so whatever it refuses does not get into the field.
class FunctionValidator : public QValidator {
public:
    FunctionValidator(QObject* parent, std::function<bool(QString&, int&)> accepts)
        : QValidator(parent), m_accepts(std::move(accepts))
    {
    }
    State validate(QString& typed, int& caret) const override { return m_accepts(typed, caret) ? Acceptable : Invalid; }

private:
    std::function<bool(QString&, int&)> m_accepts;
};

bool isRedo(const QKeyEvent& key)
{
    return key.key() == Qt::Key_R && key.modifiers() == Qt::ControlModifier;
}

bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

void takeLatinDigits(QString& typed, int& caret)
{
    // The caret is worked out from the old text, so this must come first. A digit outside the
    // basic Unicode plane takes two QChars and its Latin form one, which moves the caret.
    caret = int(withLatinDigits(typed.left(caret)).size());
    typed = withLatinDigits(typed);
}

/// Puts the separators into a date or a date and time as its digits are typed: "1005" becomes "10/05".
bool shapeDate(QString& typed, int& caret, int parts)
{
    constexpr std::array lengths{2, 2, 4, 2, 2, 2};
    // One separator for each gap between parts, whichever of the permitted ones was typed:
    // "1-5-24" becomes "1/5/24".
    constexpr QStringView separators = u"// ::";
    QString shaped;
    int part = 0;
    int length = 0;
    for (const QChar character : std::as_const(typed)) {
        if (!isDigit(character) && !QStringView(u"/-. :").contains(character))
            return false;
        // A typed separator ends the part, and so does a digit for which the part has no place
        // left.
        if (!isDigit(character) || length == lengths[part]) {
            // Nothing may follow the last part. A surplus digit typed in the middle is refused
            // too, as it would push the digits behind it into other parts.
            if (part + 1 == parts || (isDigit(character) && caret < typed.size()))
                return false;
            shaped += separators[part++];
            length = 0;
        }
        if (isDigit(character)) {
            shaped += character;
            ++length;
        }
    }
    // Moves the caret along with the added separators: "100" with the caret at 3 becomes "10/0"
    // with the caret at 4.
    caret += int(shaped.size() - typed.size());
    typed = shaped;
    return true;
}

/// Day first. A missing year is the present one, and one of two digits lies at most twenty years ahead.
DateTime readDate(const QString& typed)
{
    static const QRegularExpression separator("[/ :]");
    const QStringList parts = typed.split(separator);
    const int thisYear = QDate::currentDate().year();
    int year = parts.value(2).isEmpty() ? thisYear : parts[2].toInt();
    // If the present year is 2024, "44" is read as 2044 and "45" as 1945. A year of one or three
    // digits is left as it is and fails the range test below.
    if (parts.value(2).size() == 2)
        year += year + 2000 <= thisYear + 20 ? 2000 : 1900;
    if (year < 1900 || year > 2999)
        return {};
    // Missing parts read as 0, which makes a missing month an invalid date but a missing time
    // midnight.
    return {QDate(year, parts.value(1).toInt(), parts[0].toInt()),
            QTime(parts.value(3).toInt(), parts.value(4).toInt(), parts.value(5).toInt())};
}

/// Why a number field cannot take what it would hold with one more digit or point; "" when it can.
QString numberRefusal(const QString& typed, int digits, int decimals)
{
    const QString number = typed.startsWith(u'-') ? typed.sliced(1) : typed;
    if (decimals == 0 && number.contains(u'.'))
        return "takes a whole number, without a point.";
    if (number.count(u'.') > 1)
        return "takes one point.";
    if (number.section(u'.', 1).size() > decimals)
        return QString("takes at most %1 decimals.").arg(decimals);
    // The decimals are part of the digits: 12 digits with 2 decimals leave 10 before the point.
    if (number.section(u'.', 0, 0).size() > digits - decimals)
        return QString("takes at most %1 digits before the point.").arg(digits - decimals);
    return {};
}

bool isNumberSoFar(const QString& typed, int digits, int decimals)
{
    // Must allow the unfinished forms on the way to a number, so "", "-" and, with decimals, "5."
    // pass. A second point lands in the fraction and fails the digit test there.
    const QString number = typed.startsWith(u'-') ? typed.sliced(1) : typed;
    const QString whole = number.section(u'.', 0, 0);
    const QString fraction = number.section(u'.', 1);
    return whole.size() <= digits - decimals && fraction.size() <= decimals &&
           (decimals > 0 || !number.contains(u'.')) && std::all_of(whole.begin(), whole.end(), isDigit) &&
           std::all_of(fraction.begin(), fraction.end(), isDigit);
}

} // namespace

QString withLatinDigits(const QString& text)
{
    QString latin;
    // Goes by whole code points, since some scripts have their digits beyond what one QChar can
    // hold.
    for (const char32_t letter : text.toUcs4()) {
        // Latin digits are left out by the comparison; any other decimal digit is replaced by its
        // value, so "٣" becomes "3".
        const bool isOtherDigit = letter > u'9' && QChar::category(letter) == QChar::Number_DecimalDigit;
        if (letter == U'\u066B') // the Arabic decimal separator, which comes with the Arabic-Indic digits
            latin += u'.';
        else
            latin += isOtherDigit ? QString(QChar(u'0' + QChar::digitValue(letter))) : QString::fromUcs4(&letter, 1);
    }
    return latin;
}

QValidator* makeValidator(QObject* parent, std::function<bool(QString&, int&)> accepts)
{
    return new FunctionValidator(parent, std::move(accepts));
}

bool insertLine(QLineEdit& edit, const QString& text)
{
    static const QRegularExpression beyondALine(R"([\p{Cc}\p{Zl}\p{Zp}])");
    // Without a selection Qt gives -1 as its start, so the caret's position is used.
    const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    QString whole = edit.text().replace(start, edit.selectionLength(), text);
    int caret = start + int(text.size());
    // The insertion is tried on a copy, which the validator may reshape, so a refusal leaves the
    // field untouched. Control characters such as tabs and line breaks are refused beforehand. The
    // edit must have a validator.
    if (text.contains(beyondALine) || edit.validator()->validate(whole, caret) != QValidator::Acceptable)
        return false;
    edit.insert(text);
    return true;
}

mtextbox::mtextbox(Screen& screen, const QString& caption, const QString& column, Kind kind)
    : Field(screen, new QLineEdit, caption, column), m_edit(static_cast<QLineEdit*>(widget())), m_kind(kind)
{
    addLabel();
    addEditPopUp(m_edit);
    // Only what the clerk types is shaped: a stored value is shown as it is.
    m_edit->setValidator(makeValidator(
        this, [this](QString& typed, int& caret) { return m_edit->signalsBlocked() || accepts(typed, caret); }));
    // textEdited is not sent for setText(), so showing a value does not count as an edit.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { edited(); });
    setKind(kind);
}

void mtextbox::setKind(Kind kind)
{
    m_kind = kind;
    const bool isNumber = kind == Kind::Whole || kind == Kind::Amount;
    m_edit->setAlignment((isNumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    mtextbox::adjust();
    // A change of kind empties the field, so it must come before a value is shown.
    mtextbox::show({});
}

mtextbox* mtextbox::password()
{
    m_isPassword = true;
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setStyleSheet("lineedit-password-character: 42");
    return this;
}

void mtextbox::adjust()
{
    sizeWidget(12, m_kind == Kind::Text);
}

bool mtextbox::accepts(QString& typed, int& caret) const
{
    switch (m_kind) {
    case Kind::Whole:
    case Kind::Amount:
        // Converted first, because the checks after it know Latin digits only.
        takeLatinDigits(typed, caret);
        return isNumberSoFar(typed, digits(), decimals());
    case Kind::Date:
    case Kind::DateTime:
        takeLatinDigits(typed, caret);
        return shapeDate(typed, caret, m_kind == Kind::Date ? 3 : 6);
    default:
        if (m_capitals) {
            // "ß" becomes "SS": the caret goes on behind both letters.
            caret = int(typed.left(caret).toUpper().size());
            typed = typed.toUpper();
        }
        // A stored text may hold quotes from elsewhere; it can be edited, but not given more.
        const auto quotes = [](const QString& text) { return text.count(u'\'') + text.count(u'"'); };
        // Counts code points, so a character made of two QChars takes one place. Quotes are
        // compared with the text last shown: a stored "O'Neil" may keep its one quote but not gain
        // a second. Passwords are free of this rule.
        return typed.toUcs4().size() <= (m_limit > 0 ? m_limit : 254) &&
               (m_isPassword || quotes(typed) <= quotes(m_edit->property("stored").toString()));
    }
}

Value mtextbox::value() const
{
    const QString typed = m_edit->text();
    return (m_kind == Kind::Date || m_kind == Kind::DateTime ? Value(readDate(typed)) : Value(typed)).as(m_kind);
}

void mtextbox::show(const Value& value)
{
    // The validator sees the blocked signals and lets the stored text pass as it is, so this must
    // stand before setText().
    const QSignalBlocker byProgram(m_edit);
    // A stored 0 is a number that was never given. A filter or a reading shows its 0.
    const bool isBlank = m_kind == Kind::Whole && value.isEmpty() && !column().isEmpty();
    const QString text = isBlank ? QString() : value.as(m_kind).text();
    // Kept for the quote rule in accepts(), which compares against it.
    m_edit->setProperty("stored", text);
    m_edit->setText(text);
    m_edit->setCursorPosition(0);
    if (hasCursor())
        m_edit->selectAll();
}

bool mtextbox::settle()
{
    const bool isDate = m_kind == Kind::Date || m_kind == Kind::DateTime;
    // There is text, but no date could be read from it. A field left blank is no error here.
    if (isDate && isEmpty() && !m_edit->text().isEmpty())
        return refuse("Invalid Date.");
    if (m_kind != Kind::Text)
        show(value());
    m_edit->selectAll(); // for the case that the cursor stays, as after a refused Save
    return true;
}

void mtextbox::exited()
{
    // Brings the beginning of a long text back into view.
    m_edit->setCursorPosition(0);
}

bool mtextbox::insert(const QString& text)
{
    return insertLine(*m_edit, text);
}

void mtextbox::entered()
{
    m_edit->selectAll();
}

int mtextbox::digits() const
{
    return m_limit > 0 ? std::min(m_limit, 15) : 12;
}

int mtextbox::decimals() const
{
    return m_kind == Kind::Amount ? 2 : 0;
}

/// A digit or point that a number cannot take is refused aloud. Dropped without a word, it would let the digits
/// typed after it make another number: 9600.7 would be taken as 96007.
QString mtextbox::refusalOfNumberKey(const QKeyEvent& key) const
{
    const bool isNumber = m_kind == Kind::Whole || m_kind == Kind::Amount;
    // Only a single digit or point is judged here, in any script. Other keys, the minus sign and
    // pasted text go on to the usual handling and the validator.
    const QString typed = withLatinDigits(key.text());
    if (!isNumber || typed.size() != 1 || !(isDigit(typed[0]) || typed == "."))
        return {};
    const int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    // Works out what the field would hold, with the selection replaced, on a copy of its text.
    const QString after = m_edit->text().replace(start, m_edit->selectionLength(), typed);
    const QString why = numberRefusal(after, digits(), decimals());
    const QString& name = description().isEmpty() ? caption() : description();
    return why.isEmpty() ? QString() : QString(name).remove(u'&') + u' ' + why;
}

bool mtextbox::handleKey(const QKeyEvent& key)
{
    // Refusals come first, so that the key never reaches the edit; returning true marks it as
    // dealt with.
    if (const QString refusal = refusalOfNumberKey(key); !refusal.isEmpty())
        DispMess(refusal);
    else if (!m_isPassword && (key.text() == "'" || key.text() == "\""))
        DispMess("Special charector not allowed.");
    else if (isRedo(key))
        m_edit->redo();
    else
        return Field::handleKey(key);
    return true;
}

meditbox::meditbox(Screen& screen, const QString& caption, const QString& column, int lines)
    : Field(screen, new TextArea, caption, column), m_edit(static_cast<QPlainTextEdit*>(widget()))
{
    addLabel();
    addEditPopUp(m_edit);
    m_edit->document()->setDocumentMargin(1);
    m_edit->setFixedHeight(m_edit->fontMetrics().lineSpacing() * lines + 12);
    sizeWidget(12, true);
    // This signal is also sent for changes by the program, which is why show() blocks it.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        // What does not fit is taken back from before the caret, where it was just typed or pasted.
        const QSignalBlocker byProgram(m_edit);
        QTextCursor caret = m_edit->textCursor();
        // The document counts one closing paragraph mark, hence the -1. With a limit of 100,
        // pasting 5 characters into 97 removes the last 2 of those pasted. Blocked signals keep
        // these deletions from starting the handler again.
        while (m_limit > 0 && m_edit->document()->characterCount() - 1 > m_limit && !caret.atStart())
            caret.deletePreviousChar();
        edited();
    });
}

Value meditbox::value() const
{
    return m_edit->toPlainText();
}

void meditbox::show(const Value& value)
{
    // Also keeps the limit from cutting a stored text that is longer.
    const QSignalBlocker byProgram(m_edit);
    m_edit->setPlainText(value.text());
}

void meditbox::entered()
{
    m_edit->selectAll();
}

bool meditbox::insert(const QString& text)
{
    // The selection is about to be replaced, so it does not count. Unlike typing or pasting, a
    // text that does not fit is refused whole: with a limit of 100 and 97 kept, 4 more characters
    // are too many.
    const qsizetype kept = m_edit->toPlainText().size() - m_edit->textCursor().selectedText().size();
    if (m_limit > 0 && kept + text.size() > m_limit)
        return false;
    m_edit->insertPlainText(text);
    return true;
}

bool meditbox::handleKey(const QKeyEvent& key)
{
    // A Return that does not count as the field's Enter key starts a new line; the one that does
    // goes on to Field.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !isEnterKey(key))
        m_edit->insertPlainText("\n");
    else if (isRedo(key))
        m_edit->redo();
    else
        return Field::handleKey(key);
    return true;
}

#pragma once

#include "libs/controls/field.h"

class QLineEdit;
class QPlainTextEdit;

/// A digit of another script, such as a Hindi keyboard's ० to ९, is the digit that it is: "१२००" is 1200; the Arabic
/// decimal separator is the point.
QString withLatinDigits(const QString& text);

/// A one-line field for a text, a number, a date or a date and time. It refuses the quote characters.
class mtextbox : public Field {
public:
    mtextbox(Screen& screen, const QString& caption, const QString& column, Kind kind);

    Value value() const override;
    Kind kind() const override { return m_kind; }
    /// Empties it, and makes it take another kind of value.
    void setKind(Kind kind);
    /// Shows a star for each character, and takes any.
    mtextbox* password();

    bool handleKey(const QKeyEvent& key) override;
    void exited() override;

protected:
    void show(const Value& value) override;
    bool settle() override;
    void entered() override;
    bool insert(const QString& text) override;
    void adjust() override;

private:
    bool accepts(QString& typed, int& caret) const;
    /// Of a number: how many digits it takes in all, and how many of them after the point.
    int digits() const;
    int decimals() const;
    QString refusalOfNumberKey(const QKeyEvent& key) const;

    QLineEdit* m_edit;
    Kind m_kind;
    bool m_isPassword = false;
};

/// A field of several lines. Enter goes on to the next field, and Shift+Enter or Ctrl+Enter starts a new line.
class meditbox : public Field {
public:
    meditbox(Screen& screen, const QString& caption, const QString& column, int lines);

    Value value() const override;
    Kind kind() const override { return Kind::LongText; }
    bool handleKey(const QKeyEvent& key) override;

protected:
    void show(const Value& value) override;
    void entered() override;
    bool insert(const QString& text) override;

private:
    QPlainTextEdit* m_edit;
};

/// A validator that is one function, which may also rewrite what was typed.
class QValidator;
QValidator* makeValidator(QObject* parent, std::function<bool(QString& typed, int& caret)> accepts);

/// Puts a text in the place of the selection, unless it is more than one line or the editor's validator refuses it.
bool insertLine(QLineEdit& edit, const QString& text);

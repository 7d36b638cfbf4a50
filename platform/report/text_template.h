#pragma once

#include "platform/report/document.h"

namespace report {

/// A text of a layout with its "{name:format}" places resolved against one print.
class TextTemplate {
public:
    TextTemplate() = default;
    /// `blank` stands for a value that is empty.
    TextTemplate(const QString& text, const Content& content, const QString& blank = {});

    /// `count` is what "{count}" stands for: the number of the row, or of the rows in a total.
    QString fill(const Row& row, int count) const;

private:
    struct Piece {
        QString literal;
        int column = -1; ///< -1 for a literal alone, -2 for the count
        Format format;
    };
    std::vector<Piece> m_pieces;
};

/// A layout's "name" or "!name" as a test of a row; "" always holds.
RowTest conditionOf(const QString& when, const Content& content);
/// The place of a column among the rows'.
int columnOf(const QString& name, const Content& content);

} // namespace report

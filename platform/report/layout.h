#pragma once

#include <QMap>
#include <QStringList>

#include <stdexcept>
#include <vector>

/// The report writer. docs/adding-screens.md describes the layout files.
namespace report {

/// A layout that cannot be read, or that asks for something that the print does not have.
class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

/// A piece of text. "{name}" or "{name:format}" in it stands for a column of the row or a value of the print.
struct Cell {
    QString text;
    double width = 1; ///< its share of the line
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
    bool box = false;
    bool rule = false;       ///< a line to write on
    double size = 0;         ///< in points; 0 is the layout's
    QString when;            ///< "name" or "!name": shown only when that value is filled, or is not
    bool fixedPitch = false; ///< for a text that is lined up with blanks
    QString boldWhen;
    QString blank; ///< stands for a value that is empty
};

struct Line {
    std::vector<Cell> cells;
    double height = 0; ///< at least so many points
    QString when;
    bool everyPage = false; ///< it says what the pages belong to, so the later ones repeat it
};

struct TableColumn {
    enum class Total { None, Sum, Last };

    QString field;
    QString head;
    QString over; ///< a head shared with its neighbours
    Cell cell;
    Total total = Total::None;
    bool unbroken = false; ///< it widens, so that its longest text stays on one line
};

struct Group {
    QString by;
    QString head;
    QString total;
    bool newPage = false;
};

struct RowStyle {
    QString when;
    bool bold = false;
    bool rule = false;
    bool shaded = false;
};

struct Layout {
    QString title;
    QStringList heading;
    bool landscape = false;
    double size = 8.5;
    std::vector<Line> before;
    std::vector<TableColumn> columns;
    QMap<QString, QString> opening; ///< a line before the rows: texts by column, and perhaps "when"
    QMap<QString, QString> closing;
    std::vector<Group> groups;
    std::vector<RowStyle> styles;
    bool detail = true;
    bool grid = false;
    double rowHeight = 0;
    Cell total;
    std::vector<Line> after;

    static Layout parse(const QByteArray& json);
};

} // namespace report

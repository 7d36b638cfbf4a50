#pragma once

#include "platform/values/result_set.h"

#include <QByteArray>

namespace spreadsheet {

enum class Format {
    XLS, ///< an Excel 2 worksheet
    XL5  ///< an Excel 5 workbook
};

/// The bytes of a file with the column names in the first row. A sheet holds 16,384 rows, so a longer result goes on
/// over further sheets of an Excel 5 workbook whichever format is asked for. Texts are in the Western code page, and
/// at most 255 characters long: these formats know no other, and show "?" for a letter beyond it.
QByteArray fileOf(const ResultSet& rows, Format format);

/// The text cells that such a file cannot hold whole, and the first of them with its column.
struct LostLetters {
    int cells = 0;
    QString first;
    QString column;
};
LostLetters lostLetters(const ResultSet& rows);

/// A compound file, as Excel 5 keeps its workbook in, of one stream.
QByteArray compoundFile(const QString& streamName, QByteArray stream);

} // namespace spreadsheet

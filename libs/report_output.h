#pragma once

#include "platform/spreadsheet/workbook.h"

/// How a result set goes to a spreadsheet file.
struct Export {
    spreadsheet::Format format = spreadsheet::Format::XLS;
    QString dialogTitle = "Open";
    QString dialogButton = "Open";
    bool asksBeforeOverwriting = true;
};

/// What a screen hands to one print.
struct Report {
    using Values = std::map<QString, Value>;

    QString layout;
    ResultSet rows;
    /// Headings, dates, balances and switches. The layout also has the company's columns as "company.signatory" etc.
    Values values;
    bool twoDigitYears = true;
    /// Columns of the rows that are only for the layout, and stay out of a spreadsheet.
    QStringList layoutOnly;
    Export excel;
    /// What narrowed the rows, beside what the layout's heading names: see filtersSet.
    QStringList filters;
};

enum class PrintMode { Preview, Printer, Excel };

/// The one way out for every report, with its dialogs and messages.
void outputReport(Report report, PrintMode mode = PrintMode::Preview);
/// Asks "Export to Excel?", and previews unless the answer is Yes.
void previewOrExport(Report report);

/// Asks for a file and writes the rows to it.
void exportToExcel(const ResultSet& rows, const Export& how = {});
/// Writes the rows, without row versions and row numbers. When it cannot, it says so and leaves an earlier file whole.
/// Texts that the file would not hold as they are are counted and the first named, and the clerk may write nothing.
bool writeSpreadsheet(const QString& path, const ResultSet& rows, spreadsheet::Format format);

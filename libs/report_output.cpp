/*
 * Sends a report to the preview, the printer or a spreadsheet file. For the first two, documentOf
 * joins the report with the company's data and a layout file, and outputReport passes the document
 * on. The spreadsheet way needs no layout: it drops columns, has the clerk confirm lost letters,
 * and writes the file in one piece. Failures are told where they occur, so callers get a null or
 * false and add no message of their own.
 */
#include "libs/report_output.h"

#include "libs/dialogs.h"
#include "libs/look.h"
#include "libs/preview.h"
#include "progs/funcpr/amount_texts.h"

#include <QFile>
#include <QSaveFile>

namespace {

/// The filled ones of the company's columns, each after its caption.
QString joined(const Row& company, std::initializer_list<std::pair<const char*, const char*>> parts,
               const QString& separator)
{
    QStringList filled;
    for (const auto& [caption, column] : parts) {
        // Absent and empty columns are skipped together with their captions, so no separator is
        // left dangling: an address with only address1 "12 Main Road" and city "Pune" gives "12
        // Main Road, Pune".
        if (company.has(column) && !company[column].isEmpty())
            filled << caption + company[column].text().trimmed();
    }
    return filled.join(separator);
}

QStringList letterheadOf(const Row& company)
{
    QStringList lines{
        joined(company, {{"", "comp_name"}}, {}), joined(company, {{"", "comp_desc"}}, {}),
        joined(company, {{"", "address1"}, {"", "address2"}, {"", "city"}, {"", "state"}, {"", "pin_code"}}, ", "),
        joined(company,
               {{"Phone: ", "phone"},
                {"Fax: ", "fax"},
                {"E-Mail: ", "e_mail"},
                {"PAN No.: ", "pan_no"},
                {"Service Tax No.: ", "ser_tax_no"}},
               "    ")};
    // A null string equals an empty one in Qt, so this drops each line for which the company has
    // nothing filled in.
    lines.removeAll(QString());
    return lines;
}

/// On paper a blank would be taken for a figure that is missing.
QString balanceText(const Value& balance)
{
    // A balance that is set but counts as empty is printed as its plain amount; null and filled
    // ones go through ReturnInDrCR.
    return !balance.isNull() && balance.isEmpty() ? balance.money().text() : ReturnInDrCR(balance.money());
}

/// Null, after a message, when the layout is missing or does not fit the rows.
std::unique_ptr<report::Document> documentOf(Report asked)
{
    const Row company = companyRow();
    // Overwrites a value of the same name that the report brought along. The report is taken by
    // value, so the caller's own map stays as it was.
    for (size_t i = 0; i < company.columns().size(); ++i)
        asked.values["company." + company.columns()[i].name] = company.at(i);

    const Progress progress("Preparing the report ...");
    try {
        QFile file(findFile(asked.layout + ".json"));
        // Thrown as a layout error so that a missing file and a faulty one end in the same message
        // below.
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            throw report::LayoutError("The file is missing or cannot be read.");
        // Rows and values are moved out of the report here, but its layout name is not, since the
        // handler below still needs it.
        return std::make_unique<report::Document>(
            report::Layout::parse(file.readAll()),
            report::Content{std::move(asked.rows),
                            std::move(asked.values),
                            letterheadOf(company),
                            "Printed on " + DateTime::now().text().chopped(3) + " by " + state()._user,
                            PageNo,
                            {{"drcr", balanceText},
                             {"words", [](const Value& value) { return IntegerToWords(value.money()).trimmed(); }}},
                            asked.twoDigitYears,
                            asked.filters.isEmpty() ? QString() : "Filters: " + asked.filters.join("; ")});
    } catch (const report::LayoutError& error) {
        DispMess("Error in the report layout " + asked.layout + "\n" + error.what());
        return nullptr;
    }
}

QStringList columnsBut(const ResultSet& rows, const QStringList& leftOut)
{
    QStringList names;
    for (const Column& column : rows.columns()) {
        if (!leftOut.contains(column.name))
            names << column.name;
    }
    return names;
}

/// These kinds of file, which the screens' users exchange, hold only the Western letters: the clerk is told which texts
/// would not come out as they are before anything is written.
bool mayLoseLetters(const ResultSet& rows)
{
    constexpr int longestShown = 60;
    const spreadsheet::LostLetters lost = spreadsheet::lostLetters(rows);
    // With no lost cells the answer is yes without a question. The last two texts are filled in by
    // one call, so that a "%4" inside the cell's own text is not taken for a placeholder.
    return lost.cells == 0 ||
           askYesNo(
               QString("%1 %2 letters in this kind of Excel file, which shows \"?\" for a letter beyond the"
                       " Western ones and keeps 255 characters of a text. The first is \"%3\" under %4. Write"
                       " the file all the same?")
                   .arg(lost.cells)
                   .arg(lost.cells == 1 ? "cell loses" : "cells lose", lost.first.left(longestShown), lost.column));
}

bool writeFile(const QString& path, const ResultSet& rows, spreadsheet::Format format)
{
    const QStringList names = columnsBut(rows, {"time_stamp", "row_id", "row_no"});
    const bool whole = names.size() == std::ssize(rows.columns());
    // Keeps the narrowed copy alive for as long as the reference below uses it; it stays empty
    // when no column is dropped and the rows can be written directly.
    std::optional<ResultSet> selected;
    const ResultSet& written = whole ? rows : selected.emplace(rows.selected(names));
    const QByteArray bytes = spreadsheet::fileOf(written, format);
    // Writes to a temporary file that replaces the target only on commit. If opening or writing
    // fails, the chain stops before that and an existing file keeps its contents.
    QSaveFile file(path);
    return (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) ||
           refuse("Unable to write " + path + "\n" + file.errorString());
}

} // namespace

void outputReport(Report report, PrintMode mode)
{
    // Only the layout's own columns are dropped here; writeFile leaves out the row versions and
    // numbers for every caller.
    if (mode == PrintMode::Excel)
        return exportToExcel(report.rows.selected(columnsBut(report.rows, report.layoutOnly)), report.excel);

    // Copied first, because the report is moved away on the next line and Preview still needs the
    // name.
    const QString layout = report.layout;
    auto document = documentOf(std::move(report));
    if (document && mode == PrintMode::Preview)
        openDirectly(std::make_unique<Preview>(layout, std::move(document)));
    else if (document)
        printDocument(*document);
}

void previewOrExport(Report report)
{
    outputReport(std::move(report), askYesNo("Export to Excel?") ? PrintMode::Excel : PrintMode::Preview);
}

void exportToExcel(const ResultSet& rows, const Export& how)
{
    const QString path = askForFile({"Excel files (*.xls)", how.dialogTitle, how.dialogButton, "xls"});
    // An empty path means that no file was chosen. Both this and a refused overwrite end the
    // export before anything is written or shown as status.
    if (path.isEmpty() ||
        (how.asksBeforeOverwriting && QFile::exists(path) && !askYesNo("File already exsits. Overwrite file?")))
        return;
    if (!mayLoseLetters(rows))
        return;
    showStatus("Creating File...");
    // On failure the status is cleared, as writeFile has already given the reason.
    showStatus(writeFile(path, rows, how.format) ? "File Created" : "");
}

bool writeSpreadsheet(const QString& path, const ResultSet& rows, spreadsheet::Format format)
{
    // A No to the question about lost letters also gives false. An existing file is replaced
    // without asking, unlike in exportToExcel.
    return mayLoseLetters(rows) && writeFile(path, rows, format);
}

/*
 * Prints and exports made-up receipts and reads the result back as text. A test writes a layout to
 * trial.json, and outputReport() then takes it up under the name "trial"; spreadsheets need no
 * layout and come straight from the rows. What came out is compared as printed text, PDF pages or
 * workbook lines, along with the messages and statuses on the way. Further tests check the
 * wrapping of a long name and the line that names a report's filters.
 */
#include "tests/support/clerk.h"

#include "libs/report_output.h"
#include "platform/report/typeface.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

/// Makes its choices in each print dialog that opens while it lives.
class PrinterSettings : public QObject {
public:
    explicit PrinterSettings(std::function<void(QPrinter&)> choose) : m_choose(std::move(choose))
    {
        // Installed on the application, the filter sees the events of every object in the main
        // thread, so a dialog need not exist yet. Qt takes the filter off when this object is
        // destroyed.
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast is tried only for Show events and gives null for any other kind of widget. The
        // printer is thus set as the dialog appears, before it can be accepted.
        if (auto* dialog = event->type() == QEvent::Show ? qobject_cast<QPrintDialog*>(watched) : nullptr)
            m_choose(*dialog->printer());
        // False lets the event go on, so the dialog still opens as usual.
        return false;
    }

    std::function<void(QPrinter&)> m_choose;
};

class Output : public Office {
protected:
    // The first half of the rows is Amit's and the rest Zoë's. Amounts rise by one paisa from
    // 0.10, so each row differs and sums can be worked out: of 100 rows, Amit has 10 to 59 paise,
    // together 17.25.
    static ResultSet receipts(int count)
    {
        ResultSet rows(Columns{
            {"driver"}, {"dt", Kind::DateTime}, {"amount", Kind::Amount}, {"notes"}, {"row_no", Kind::Assigned}});
        for (int i = 0; i < count; ++i)
            rows.append({{"driver", i < count / 2 ? "Amit" : "Zoë"},
                         {"dt", "10/05/2024"_day},
                         {"amount", Money::fromPaise(10 + i)}});
        return rows;
    }

    static void writeLayout(const char* json)
    {
        QFile file("trial.json");
        // A failed ASSERT leaves only this function, which has to return void for it. The file is
        // closed, and so written out, when `file` goes out of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
};

TEST_F(Output, ALongReportRepeatsItsHeadsAndAddsUpItsGroups)
{
    // Names in braces are filled from the values or the rows. A column with "when" is printed only
    // if that value is true, or false after "!", so with_notes brings Narration and leaves out
    // Hidden.
    writeLayout(R"({"title": "Receipts of {month}", "columns": [
        {"field": "dt", "head": "Date"}, {"field": "notes", "head": "Narration", "when": "with_notes"},
        {"field": "driver", "head": "Hidden", "when": "!with_notes"},
        {"field": "amount", "head": "Amount", "format": "amount", "total": true}],
        "groups": [{"by": "driver", "head": "Driver {driver}", "total": "Total of {driver}"}],
        "total": "All {count}", "after": ["Rupees {amount:words}"]})");
    ResultSet rows = receipts(100);
    rows[0]["notes"] = "a narration that is much too long for its column and so goes on in the next line, whole";
    outputReport({"trial", rows, {{"month", "May"}, {"with_notes", true}}});

    const std::string paper = clerk.printed();
    for (const char* text :
         {"Korvex", "Receipts of May", "10/05/24 a narration", "next line,\n whole", "Total of Amit 17.25",
          "Total of Zoë 42.25", "All 100 59.50", "Rupees Fifty Nine and Paise Fifty", "Page 3 of 3"})
        EXPECT_THAT(paper, HasSubstr(text));
    // Searching from a page number onwards ignores what was printed before it, so heads on an
    // earlier page cannot satisfy these checks.
    EXPECT_THAT(paper.substr(paper.find("Page 1 of 3")), HasSubstr("Date Narration Amount"));
    EXPECT_THAT(paper.substr(paper.find("Page 2 of 3")), HasSubstr("Driver Zoë (continued)"));
    EXPECT_THAT(paper, Not(HasSubstr("Hidden")));
}

TEST(Wrapping, ANameKeepsItsIndent)
{
    const report::Typeface font(10, false);
    // The width has room for "Sharma Motors" with its indent but not for the next word. The second
    // line must repeat the three spaces, and the blank at the break is dropped.
    EXPECT_THAT(font.wrapped("   Sharma Motors and Sons", font.widthOf(u"   Sharma Motors ")),
                ElementsAre("   Sharma Motors", "   and Sons"));
}

TEST_F(Output, AFileHasTheCopiesAndTheOrderThatWereAskedFor)
{
    writeLayout(R"({"columns": [{"field": "driver"}]})");
    // What is set in the print dialog, and the page numbers expected in the file, in order.
    struct Case {
        int copies;
        bool collated;
        QPrinter::PageOrder order;
        const char* ranges;
        const char* pages;
    };
    // Collated copies follow each other whole, 123123; otherwise the copies of a page lie
    // together, 332211 from the last page. Pages 2-3, collated and from the last, give 3232. A
    // blank range prints every page.
    for (const Case& asked :
         {Case{2, true, QPrinter::FirstPageFirst, "", "123123"}, Case{2, false, QPrinter::LastPageFirst, "", "332211"},
          Case{2, true, QPrinter::LastPageFirst, "2-3", "3232"}}) {
        const PrinterSettings settings([&](QPrinter& printer) {
            printer.setCopyCount(asked.copies);
            printer.setCollateCopies(asked.collated);
            printer.setPageOrder(asked.order);
            printer.setPageRanges(QPageRanges::fromString(asked.ranges));
        });
        clerk.choosingFile("copies.pdf");
        outputReport({"trial", receipts(130)}, PrintMode::Printer);
        QString pages;
        // The total stays 3 even when only pages 2 and 3 are asked for, so one pattern fits every
        // case.
        for (const auto& match : QRegularExpression("Page (.) of 3").globalMatch(textOfPdf("copies.pdf").c_str()))
            pages += match.captured(1);
        EXPECT_EQ(pages, asked.pages);
    }
}

TEST_F(Output, AFaultyLayoutIsAnErrorAndNotABlank)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"columns": [{"field": "nonesuch"}]})", "no column or value nonesuch"},
        {R"({"title": "{amount:roman}"})", "no format roman"},
        {R"({"colums": []})", "no setting colums"},
        {R"({"title": )", "at character"}};
    for (const auto& [layout, reason] : cases) {
        writeLayout(layout);
        // There are no rows, so a fault has to be found in the layout itself and not on reaching a
        // row.
        outputReport({"trial", receipts(0)});
        EXPECT_THAT(messages(), ElementsAre(HasSubstr(reason)));
    }
}

TEST_F(Output, EveryRowReachesTheSpreadsheetInEitherFormat)
{
    using enum spreadsheet::Format;
    // One allocation sector, several, a full sheet, two sheets, and more allocation sectors than the header lists.
    for (const auto& [format, count] : {std::pair(XL5, 2), {XL5, 3000}, {XLS, 16383}, {XLS, 16384}, {XL5, 150'000}}) {
        ASSERT_TRUE(writeSpreadsheet("rows.xls", receipts(count), format));
        const Texts read = readWorkbook("rows.xls");
        // Each sheet begins with its own head, so counting heads counts sheets. The head also
        // shows that row_no, of Kind::Assigned, is not written.
        const auto sheets = std::count(read.begin(), read.end(), "driver|dt|amount|notes");
        // Rounds up: a sheet holds 16383 rows below its head, so 16383 rows give one sheet and
        // 16384 give two.
        EXPECT_EQ(sheets, (count + 16382) / 16383);
        EXPECT_EQ(std::ssize(read) - sheets, count);
        // The last row has index count - 1, and so an amount of 10 + count - 1 paise. The blank
        // after the final bar is the empty notes column.
        EXPECT_EQ(read.back(), "Zoë|10/05/2024|" + Money::fromPaise(9 + count).text().toStdString() + "|");
    }
}

TEST_F(Output, AFileIsReplacedOnlyWhenAskedAndAFailureIsNoSuccess)
{
    writeSpreadsheet("old.xls", receipts(1), spreadsheet::Format::XLS);
    clerk.choosingFile("old.xls").answering({false});
    exportToExcel(receipts(5));
    EXPECT_THAT(messages(), ElementsAre("File already exsits. Overwrite file?"));
    // The head and the one old row: after the answer No the file is as it was, where the new rows
    // would have made six lines.
    EXPECT_EQ(readWorkbook("old.xls").size(), 2U);

    // The link points into a folder that does not exist, so the name can be chosen but the file
    // cannot be created.
    QFile::link("missing folder/target.xls", "link.xls");
    clerk.choosingFile("link.xls");
    exportToExcel(receipts(5));
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Unable to write")));
    // One status for two exports: the declined one never began, and the failed one must not go on
    // to "File Created".
    EXPECT_THAT(statuses(), ElementsAre("Creating File..."));
}

TEST_F(Output, ASpreadsheetSaysBeforehandHowManyCellsLoseLettersAndNamesTheFirst)
{
    ResultSet rows(Columns{{"ac_desc"}, {"particular"}, {"amount", Kind::Amount}});
    rows.append({{"ac_desc", "Zoë"}, {"particular", "Diesel €500"}, {"amount", "500"_rs}});
    rows.append({{"ac_desc", "रवि कुमार"}, {"particular", "Diesel ₹500"}, {"amount", "500"_rs}});
    // One character more than a cell keeps, so this is the third cell to lose something. The other
    // two are the name and the ₹ in the row above; "Zoë" and "€" can be written.
    rows.append({{"ac_desc", "Amit"}, {"particular", QString(256, u'x')}, {"amount", "500"_rs}});
    const std::string asked = "3 cells lose letters in this kind of Excel file, which shows \"?\" for a letter beyond"
                              " the Western ones and keeps 255 characters of a text. The first is \"रवि कुमार\" under"
                              " ac_desc. Write the file all the same?";
    clerk.choosingFile("ledger.xls").answering({false});
    exportToExcel(rows);
    EXPECT_THAT(messages(), ElementsAre(asked));
    EXPECT_THAT(statuses(), IsEmpty());
    // The question comes before any writing, so No leaves neither a status nor a file.
    EXPECT_FALSE(QFile::exists("ledger.xls"));

    clerk.choosingFile("ledger.xls").answering({true});
    exportToExcel(rows, {.format = spreadsheet::Format::XL5});
    EXPECT_THAT(messages(), ElementsAre(asked));
    EXPECT_THAT(statuses(), ElementsAre("Creating File...", "File Created"));
    // Each character that cannot be written becomes one "?", vowel signs included, so the name
    // turns into three and five of them around its space.
    EXPECT_THAT(readWorkbook("ledger.xls"),
                ElementsAre("ac_desc|particular|amount", "Zoë|Diesel €500|500", "??? ?????|Diesel ?500|500",
                            "Amit|" + std::string(255, 'x') + "|500"));
}

using Filters = Office;

TEST_F(Filters, APrintNamesThoseThatNarrowedIt)
{
    givenBranch(1, "Delhi");
    // Screen, entries, and the filters the print must name. The bill number in braces has to
    // appear as typed and not be filled in like a name in a layout. An entry that did not narrow
    // the print is left out, as the From Date is beside an issue number.
    const std::tuple<QString, Clerk::Entries, std::string> prints[] = {
        {"veh_exp_reports", {{"Branch", "Delhi"}, {"Bill No.", "{B7}"}}, "Branch: Delhi; Bill No.: {B7}"},
        {"vehicle_report", {{"Exp.Date", "10052024"}, {"To", "31052024"}}, "Quality Date: To 31/05/2024"},
        {"veh_issue_reports",
         {{"Issue Option", "Returned"}, {"From Date", "01052024"}, {"Issue No. From", "3"}},
         "Issue Option: Returned; Issue No.: 3"}};
    for (const auto& [screen, entries, named] : prints)
        EXPECT_THAT(clerk.open(screen).enter(entries).press("Ok").printed(), HasSubstr("Filters: " + named + "\n"));
    // With nothing entered, the line is missing altogether and not printed blank.
    EXPECT_THAT(clerk.open("purchase_repo_f").press("Ok").printed(), Not(HasSubstr("Filters")));
}

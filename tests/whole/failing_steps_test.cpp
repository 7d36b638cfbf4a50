/*
 * Drives the screens through `clerk` and breaks one database statement after another, to prove
 * that a failed action leaves tables and screen as they were and can simply be pressed again.
 * pressUntilItSucceeds() holds the loop and the comparisons; pressFailing() makes one attempt for
 * it. Two parameter tables feed it, one of documents to add, edit and delete, one of names to
 * change, and opening a financial year runs through it as well. The documents serve a second test,
 * which dates them before the books begin and expects a refusal.
 */
#include "tests/whole/small_fleet.h"

#include "libs/screens/screen.h"

#include <QRegularExpression>

#include <set>

/// Fails the first statement of an action, then the second, and so on until the action gets through.
class EveryStepFailing : public SmallFleet {
protected:
    /// `answer` is for the one question that the button may ask.
    void pressUntilItSucceeds(const QString& button, bool answer = false)
    {
        // A failed attempt must change nothing, so the state is read once, before the first
        // attempt, and serves as the measure for all of them.
        const QStringList tables = tableNames();
        std::map<QString, Texts> stored;
        for (const QString& table : tables)
            stored[table] = contentsOf(table);
        const Texts entry = onScreen();

        // A unit of five statements fails at steps 1 to 5 and gets through at step 6, where none
        // is left to fail. The bound only ends a run that keeps failing.
        for (int step = 1; step < 1000; ++step) {
            SCOPED_TRACE(button.toStdString() + ", statement " + std::to_string(step));
            const Attempt attempt = pressFailing(step, button, answer);
            if (!attempt.failed) {
                // Getting through by step 3 means that the unit had at most two statements, as
                // when the screen refused the entry. Without this check a refusal would pass for a
                // success.
                ASSERT_GT(step, 3) << "It was refused, or is no unit of work: " << testing::PrintToString(attempt.said);
                ASSERT_THAT(attempt.said, testing::Each(testing::EndsWith("?")));
                ASSERT_FALSE(clerk.canUse("Save"));
                return;
            }
            ASSERT_THAT(attempt.said, Contains(HasSubstr(failure)));
            // The next attempt presses the same button without typing anything again, so the entry
            // has to survive the failure.
            ASSERT_EQ(onScreen(), entry);
            ASSERT_EQ(tableNames(), tables);
            for (const QString& table : attempt.written) {
                // `written` also holds an empty name for statements that are no writes, and may
                // name a table created during the attempt. Neither has stored contents to compare
                // with.
                if (stored.contains(table)) {
                    ASSERT_EQ(contentsOf(table), stored[table]) << table.toStdString();
                }
            }
        }
        FAIL() << button.toStdString() << " never got through.";
    }

    // Element n of `lines` goes into grid line n, after the head. An empty element leaves its grid
    // line alone, so documents without lines, or without a second one, need no special case.
    void fill(const Clerk::Entries& head, const std::vector<Clerk::Entries>& lines)
    {
        clerk.enter(head);
        for (int line = 0; line < std::ssize(lines); ++line) {
            if (!lines[line].empty())
                clerk.enterLine(line, lines[line]);
        }
    }

private:
    static constexpr const char* failure = "The test made this statement fail.";

    struct Attempt {
        // Set only when the chosen statement was reached, so false covers both a unit that ended
        // earlier and a button that started none.
        bool failed = false;
        std::set<QString> written; ///< reading only these tables again keeps a thousand attempts quick
        Texts said;
    };

    Attempt pressFailing(int step, const QString& button, bool answer)
    {
        // Captures the table name with or without an opening quote: insert into "sales1@1" gives
        // sales1@1. Any other kind of statement does not match and gives an empty name.
        static const QRegularExpression write(R"(^\s*(?:insert into|update|delete from)\s+"?([\w@]+))",
                                              QRegularExpression::CaseInsensitiveOption);
        Attempt attempt;
        const auto fail = [&] {
            attempt.failed = true;
            throw DatabaseError(failure, 1);
        };
        beforeStatementOfUnit(step, fail, [&](const Sql& statement) {
            attempt.written.insert(write.match(statement.text()).captured(1).toLower());
        });
        // The watcher and the interruption refer to locals of this call, so they must go on every
        // way out, exceptions included. Declared after `attempt`, the guard runs while that still
        // exists.
        const auto stopWatching = qScopeGuard([] { withDatabase([](Database& open) { open.watchStatements({}); }); });
        clerk.answering({answer}).press(button);
        // The answer is left over when the button asked nothing or failed before asking, and must
        // not reach a later question.
        conversation.answers.clear();
        attempt.said = messages();
        return attempt;
    }

    static QStringList tableNames()
    {
        QStringList names;
        withDatabase([&](Database& open) { names = open.tables(); });
        return names;
    }

    static Texts contentsOf(const QString& table)
    {
        Texts lines = rows("select * from " + quoted(table));
        // A select without an order promises no sequence, and a change that was rolled back may
        // alter it, so the lines are sorted before they are compared.
        std::ranges::sort(lines);
        return lines;
    }

    // The mode comes first, told by whether Save can be used, then the enabled fields, then the
    // grid lines with at least one filled column. Disabled fields and blank lines play no part.
    Texts onScreen()
    {
        const auto isFilled = [](const Row& line) {
            return std::ranges::any_of(line.columns(), [&](const Column& each) { return !line[each.name].isEmpty(); });
        };
        Texts shown{clerk.canUse("Save") ? "entering" : "browsing"};
        for (Control* control : clerk.screen().controls()) {
            if (const auto* field = dynamic_cast<Field*>(control); field && field->isEnabled())
                shown.push_back((field->caption() + ": " + field->text()).toStdString());
            else if (const auto* grid = dynamic_cast<LineGrid*>(control))
                std::ranges::copy(linesOf(grid->lines(isFilled)), std::back_inserter(shown));
        }
        return shown;
    }
};

namespace {

/// A document is added for 500 and then changed to 700.
struct DocumentKind {
    const char* book_type;
    Typing added;
    Clerk::Entries changedHead;
    std::vector<Clerk::Entries> changedLines;
    Clerk::Entries secondLine = {};
    Qt::Key page = {};
    // Rows expected in fatrns, each with the full amount: 500.00 twice, not 250.00 twice.
    int postingLines = 2;
};

// Whatever figures are typed, the total has to be 500 and then 700. The purchase goes from
// quantity 5 to 7, the stock issue becomes 2 at 350, and the tyre bill goes from 250 + 250 to 450
// + 250.
std::vector<DocumentKind> documentKinds()
{
    using Entries = Clerk::Entries;
    const auto with = [](Entries entries, const Entries& more) {
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    };
    const Entries more{{"Amount", "700"}};
    // inMarch() finds dates by their month and year digits, so a document dated in another month
    // needs a pattern of its own there.
    const Entries dated{{"Date", "10052024"}};
    const Typing bankVoucher{"books", with(cashVoucher.head, {{"Book", "Bank"}}), cashVoucher.line};
    const Entries refund{
        {"Date", "10/05/2024 15:30:00"}, {"Branch", "Delhi"}, {"Vehicle No.", "DL1RY1234"}, {"Amount", "500"}};
    const Entries expense = with(dated, {{"Branch", "Delhi"}, {"Dr. A/c", "Vehicle Repairs"}, {"Cr. A/c", "Cash"}});
    const Entries permit{{"Vehicle No.", "DL1RY1234"},
                         {"Document", "PERMIT"},
                         {"Issue Dt.", "01052024"},
                         {"Validity Dt.", "30042025"},
                         {"Amount", "500"}};
    const Entries repair{
        {"Vehicle No.", "DL1RY1234"}, {"Category", "Spares"}, {"Remarks", "Clutch"}, {"Amount", "500"}};
    const Entries bill = with(dated, {{"Branch", "Delhi"},
                                      {"Party Name", "Auto Parts"},
                                      {"Purchase Account", "Spares Bought"},
                                      {"Invo. No.", "B7"}});
    const Entries oil{{"Category", "Spares"}, {"Item Code", "OIL"}, {"Qty.", "5"}};
    const Entries tyreBill = with(dated, {{"Party Name", "Tyre House"}, {"Invo. No.", "B8"}, {"Branch", "Delhi"}});
    const Entries newTyre{
        {"Tyre Make", "MRF"}, {"Tyre Type", "RADIAL"}, {"Pattern", "RIB"}, {"Tyre No.", "T1"}, {"Amount", "250"}};
    const Entries tyre{{"Tyre No.", "T1"},   {"Purchase Dt.", "01042024"}, {"Purchase Value", "500"},
                       {"Tyre Make", "MRF"}, {"Tyre Type", "RADIAL"},      {"Pattern", "RIB"},
                       {"Branch", "Delhi"},  {"Transporter", "Carrier"}};
    const Entries fitting{{"Issue Dt.", "10052024"}, {"Vehicle No.", "DL1RY1234"}};
    return {
        {"CP", cashVoucher, {}, {more}},
        {"CR", cashVoucher, {}, {more}, {}, Qt::Key_F6},
        {"BP", bankVoucher, {}, {more}, {}, Qt::Key_F7},
        {"BR", bankVoucher, {}, {more}, {}, Qt::Key_F8},
        {"JB", cashVoucher, {}, {more, more}, {{"Account Description", "Capital"}}, Qt::Key_F9},
        {"RE", {"rent_entry_f", dated, {}}, {}, {more}},
        {"DR", receipt, more, {}},
        {"SR", {"security_refund_f", refund, {}}, more, {}, {}, {}, 4},
        {"VD", {"vd_exp_f", expense, permit}, {}, {more}},
        {"VE", {"veh_exp_f", expense, repair}, {}, {more}},
        {"PU", {"purchase_f", bill, oil}, {}, {{{"Qty.", "7"}}}},
        {"SI", stockIssue, {}, {{{"Qty.", "2"}, {"Rate", "350"}}}},
        {"TP", {"tyre_p_f", tyreBill, newTyre}, {}, {{{"Amount", "450"}}}, {{"Tyre No.", "T2"}}},
        {"TI",
         {"tyre_f", tyre, fitting},
         {},
         {{{"Current Value", "700"}, {"Return Dt.", "01082024"}},
          {{"Issue Dt.", "02082024"}, {"Vehicle No.", "DL1RY1234"}}}},
        {"TR", {"tyre_r_f", tyreBill, {{"Tyre No.", "T9"}, {"Amount", "500"}}}, {}, {more}},
    };
}

struct Rename {
    const char* name;
    QString screen;
    QString caption;
    QString from;
    Sql usedIn; ///< a row elsewhere that must follow
};

// Each query must give exactly one row once the rename test has set up its data.
const Rename renames[] = {
    {"Ledger", "accnts_f", "A/c desc", "Ravi", "select ac_desc from fatrns where drcr = 'Dr'"},
    {"SubGroup", "group_subheads", "Sub Group Desc.", "Vehicle Running Expenses",
     "select grsubdesc from fatrns where drcr = 'Cr'"},
    {"Vehicle", "vehicle_f", "Vehicle No.", "DL1RY1234", "select veh_no from veh_issue"},
    {"Scheme", "slab_f", "Scheme Name", "DAILY", "select slab from veh_issue"},
    {"User", "new_user", "User Name", "ASHA", "select user_id from users_r"},
    {"Item", "item_f", "Item", "OIL", R"(select item_code from "sales1@1")"},
};

// PrintToStringParamName makes the test's name from this, so it must be unique and hold only
// letters, digits and underscores.
void PrintTo(const DocumentKind& kind, std::ostream* out)
{
    *out << kind.book_type;
}

void PrintTo(const Rename& rename, std::ostream* out)
{
    *out << rename.name;
}

struct EveryStepOfADocument : EveryStepFailing, testing::WithParamInterface<DocumentKind> {};
struct EveryStepOfARename : EveryStepFailing, testing::WithParamInterface<Rename> {};

} // namespace

TEST_P(EveryStepOfADocument, MayFailInAddEditAndDelete)
{
    const DocumentKind& kind = GetParam();
    // Reads the whole table, so a row left behind by a failed attempt shows up as surely as a
    // missing one. A CP document gives CP|500.00 twice.
    const auto expectPosted = [&](int lines, const std::string& amount) {
        EXPECT_EQ(rows("select book_type, amount from fatrns"), Texts(lines, kind.book_type + ("|" + amount)));
        EXPECT_THAT(brokenDocuments(), IsEmpty());
    };
    insert("tyre1", {{"tyre_no", "T9"}, {"i_dt", "01/05/2024"_day}, {"ref_desc", "Tyre House"}, {"last_value", 900}});

    clerk.open(kind.added.screen);
    if (kind.page)
        clerk.key(kind.page);
    clerk.press("Add");
    fill(kind.added.head, {kind.added.line, kind.secondLine});
    // An ASSERT in the helper returns only from the helper. Without this wrapper the test would go
    // on to edit a document that was never saved.
    ASSERT_NO_FATAL_FAILURE(pressUntilItSucceeds("Save"));
    expectPosted(kind.postingLines, "500.00");

    clerk.press("Edit");
    fill(kind.changedHead, kind.changedLines);
    ASSERT_NO_FATAL_FAILURE(pressUntilItSucceeds("Save"));
    expectPosted(kind.postingLines, "700.00");

    ASSERT_NO_FATAL_FAILURE(pressUntilItSucceeds("Delete", true));
    EXPECT_EQ(count("fatrns"), 0);
    // Holds for every kind: deleting must take back what a purchase added and return what a stock
    // issue took.
    EXPECT_THAT(rows("select qoh from " + FinTable("item1")), ElementsAre("5.00"));
}

INSTANTIATE_TEST_SUITE_P(Whole, EveryStepOfADocument, testing::ValuesIn(documentKinds()),
                         testing::PrintToStringParamName());

namespace {

/// The dates that a document was typed with, moved from May and April into March, before the books begin.
Clerk::Entries inMarch(const Clerk::Entries& entries)
{
    Clerk::Entries moved;
    for (const auto& [caption, value] : entries) {
        QString earlier = value;
        // 10052024 becomes 10032024, 10/05/2024 15:30:00 keeps its time, and 01042024 becomes
        // 01032024. Later dates, such as a validity of 30042025, stay.
        earlier.replace("052024", "032024").replace("/05/2024", "/03/2024").replace("01042024", "01032024");
        // Only changed entries are returned, so nothing else is typed twice, and a line without
        // such a date comes back empty, which the caller skips.
        if (earlier != value)
            moved.emplace_back(caption, earlier);
    }
    return moved;
}

struct EveryDocument : SmallFleet, testing::WithParamInterface<DocumentKind> {};

} // namespace

TEST_P(EveryDocument, IsRefusedOnADayBeforeTheBooksBegin)
{
    const DocumentKind& kind = GetParam();
    // Has the vehicle out with Ravi on 10/03/2024 too, so that the date is the only thing left to
    // refuse.
    givenIssue("DL1RY1234", "Ravi", "01/03/2024"_at, "500"_rs, {{"ret_dt", "30/04/2024"_at}});
    insert("tyre1", {{"tyre_no", "T9"}, {"i_dt", "01/03/2024"_day}, {"ref_desc", "Tyre House"}, {"last_value", 900}});

    clerk.open(kind.added.screen);
    if (kind.page)
        clerk.key(kind.page);
    clerk.press("Add").enter(kind.added.head);
    if (!kind.added.line.empty())
        clerk.enterLine(0, kind.added.line);
    // The head's date last, since a screen that keeps its documents in the year refuses it on leaving.
    if (const Clerk::Entries line = inMarch(kind.added.line); !line.empty())
        clerk.enterLine(0, line);
    clerk.enter(inMarch(kind.added.head)).press("Save");
    // A screen that refuses the date on leaving it says so when it is typed and again when Save leaves it.
    EXPECT_THAT(
        messages(),
        testing::AllOf(Not(IsEmpty()), testing::Each(testing::AnyOf("Date should be greater then 01/04/2024",
                                                                    "No financial year can hold 10/03/2024: the books "
                                                                    "begin on 01/04/2024."))));
    EXPECT_EQ(count("fatrns"), 0);
}

INSTANTIATE_TEST_SUITE_P(Whole, EveryDocument, testing::ValuesIn(documentKinds()), testing::PrintToStringParamName());

TEST_P(EveryStepOfARename, MayFail)
{
    const Rename& rename = GetParam();
    // Gives the Ledger and SubGroup queries their one debit and one credit row.
    givenEntry("JB", 1, "10/05/2024"_at, "Ravi", "Vehicle Repairs", "5"_rs);
    insert("sales1", {{"vouch_no", 1}, {"item_code", "OIL"}, {"veh_no", "DL1RY1234"}});
    insert("users", {{"user_id", "ASHA"}});
    insert("users_r", {{"user_id", "ASHA"}, {"f_name", "BOOKS"}});
    givenNextYear();

    clerk.open(rename.screen, {rename.from}).press("Edit").enter({{rename.caption, "RENAMED"}});
    ASSERT_NO_FATAL_FAILURE(pressUntilItSucceeds("Save"));
    EXPECT_THAT(rows(rename.usedIn), ElementsAre("RENAMED"));
}

INSTANTIATE_TEST_SUITE_P(Whole, EveryStepOfARename, testing::ValuesIn(renames), testing::PrintToStringParamName());

TEST_F(EveryStepFailing, OfANewYear)
{
    clerk.open("fin_year_f").press("Add").enter({{"Financial Year", "2025-2026"}});
    ASSERT_NO_FATAL_FAILURE(pressUntilItSucceeds("Save"));
    // Counted before the switch of year, because the same expression afterwards has to count the
    // new year's ledgers.
    const qint64 ledgers = count(FinTable("mast"));
    workInYear("2025-2026");
    EXPECT_EQ(count(FinTable("mast")), ledgers);
}

#include "tests/whole/small_fleet.h"

#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/screens/screen.h"
#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/fleet/posting_rules.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/reports/payment_reminder.h"
#include "progs/schema/schema.h"
#include "progs/stock/tyre_history.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <random>

// A clerk who works at random through the documents that carry money and stock, with several screens open at once and
// in two years, and who renames, matches and reconciles in between, and adds, moves and renames ledgers under names
// that the other year gives to other accounts. After every step the books must hold together, and every line must stay
// with its account.
//
// DRAVONA_RANDOM_SEEDS="7" or "100-399" runs those seeds instead of the fixed ones, DRAVONA_RANDOM_STEPS sets the steps
// of each. A failure names its seed and lists the steps up to it; DRAVONA_RANDOM_TRAIL lists them for a run that
// passes.

namespace {

/// A kind of document: how it is typed, and where it is stored.
struct Kind {
    const char* book_type;
    QString screen;
    Qt::Key page;
    QString table;
    QString number;
    QString date;
    QString dateCaption;
    /// The field, or the cell of the first line, that an edit changes.
    QString changedField;
    bool changesLine;
};

const std::vector<Kind> kinds{
    {"CP", "books", Qt::Key_F5, "books_cp", "ref_no", "date", "Voucher Date", "Amount", true},
    {"BP", "books", Qt::Key_F7, "books_bp", "ref_no", "date", "Voucher Date", "Amount", true},
    {"DR", "payment_receipt_f", {}, "payment_receipt", "voucher_no", "voucher_dt", "Date", "Amount", false},
    {"SR", "security_refund_f", {}, "security_refund", "voucher_no", "voucher_dt", "Date", "Amount", false},
    {"RE", "rent_entry_f", {}, "rent_entry", "entry_no", "entry_dt", "Date", "Amount", true},
    {"PU", "purchase_f", {}, "purchase", "vouch_no", "date", "Date", "Qty.", true},
    {"SI", "sales_f", {}, "sales", "vouch_no", "date", "Voucher Date", "Qty.", true},
    {"VE", "veh_exp_f", {}, "veh_exp", "vm_no", "dt", "Date", "Amount", true},
    {"VD", "vd_exp_f", {}, "vd_exp", "vd_no", "dt", "Date", "Amount", true},
    {"TP", "tyre_p_f", {}, "tyre_p", "sl_no", "dt", "Date", "Amount", true},
    {"TR", "tyre_r_f", {}, "tyre_r", "tr_no", "dt", "Date", "Amount", true},
    // A tyre's fittings, after which its bills are corrected and deleted.
    {"TI", "tyre_f", {}, "tyre", "sl_no", "i_dt", "Purchase Dt.", "KM", true},
};

/// A global table is the same in every year.
QString tableOfYear(const QString& table, const QString& code)
{
    return schema::findTable(table)->scope == schema::Scope::Global ? table : yearTable(table, code);
}

/// What a document's posting lines must add up to on each side.
Money expectedTotal(const Kind& kind, const Row& document)
{
    const QString book = kind.book_type;
    if (book == "CP" || book == "BP")
        return document["amount"].money();
    if (book == "DR") {
        const QString type = document["payment_type"].text();
        if (type == "Convenience")
            return {};
        const Money amount = document["amount"].money();
        return amount + (type == "Security" ? amount : Money()) + document["discount"].money();
    }
    if (book == "SR")
        return document["amount"].money() + document["amount"].money();
    if (book == "PU" || book == "SI")
        return book == "SI" && document["tran_name"].isEmpty() ? Money() : document["total"].money();
    if (book == "TI")
        return document["tran_name"].isEmpty() ? Money() : document["cur_value"].money();
    return document["tot_amt"].money();
}

QString lineKey(const QString& ref_no1, const Value& date)
{
    return ref_no1 + u'@' + date.text();
}

std::vector<unsigned> seeds()
{
    // Seeds that save matched documents again, move a stock voucher to another branch, try to take a tyre that has
    // been fitted since off its retread bill, and change a head so that a stored line or bill number would be refused:
    // a stock issue's transporter (101), a rent entry's day (356), a tyre bill's party (50).
    return randomSeeds({5, 18, 20, 50, 101, 356});
}

class RandomOffice : public SmallFleet, public testing::WithParamInterface<unsigned> {
protected:
    /// Noida keeps its money apart, both branches hold OIL in both years, two tyres are out for retreading, and one
    /// bought on a bill is on a vehicle.
    RandomOffice()
    {
        for (const char* tyre : {"T8", "T9"}) {
            const Row sent{{"tyre_no", tyre}, {"i_dt", "01/05/2024"_day}, {"ref_desc", "Tyre House"}};
            insert("tyre1", sent,
                   {{"veh_no", ""},
                    {"driver", ""},
                    {"km", 0},
                    {"last_value", 900},
                    {"cur_value", 0},
                    {"used_value", 0},
                    {"tr_no", 0}});
            insert("tyre", sent,
                   {{"veh_no", ""},
                    {"tran_name", ""},
                    {"ac_desc", ""},
                    {"pur_dt", "01/04/2024"_day},
                    {"pur_value", 900},
                    {"cur_value", 900},
                    {"br_code", 1},
                    {"tyre_make", "MRF"},
                    {"tyre_type", "RADIAL"},
                    {"pattern", "LUG"}});
        }
        givenLedger("Noida Cash", "Cash In Hand");
        givenLedger("Noida Bank", "Bank Accounts", {{"bank_acc", true}});
        givenBranch(2, "Noida", {{"cash_ac", "Noida Cash"}, {"bank_ac", "Noida Bank"}, {"credit_ac", "Noida Bank"}});
        // Amit gives his cab back on the 15th, and Mohan's goes rent free at noon on the 10th, so that a rent entry
        // moved to a later day may keep a line that typing it afresh would refuse. Retro is a tyre party with no tyre.
        givenDriver("Amit");
        givenDriver("Mohan");
        givenVehicle("UP14A1111");
        givenVehicle("UP14A2222");
        givenIssue("UP14A1111", "Amit", "01/05/2024"_at, "450"_rs, {{"ret_dt", "15/05/2024 09:00:00"_at}});
        givenIssue("UP14A2222", "Mohan", "01/05/2024"_at, "300"_rs, {{"ret_dt", "10/05/2024 12:00:00"_at}});
        givenIssue("UP14A2222", "Mohan", "10/05/2024 12:00:00"_at, Money());
        givenLedger("Retro", "Sundry Creditors (Tyres)");
        insert("item1", {{"item_code", "OIL"}, {"br_code", 2}, {"op_bal", 3}, {"qoh", 3}});
        givenNextYear();
        workInYear("2025-2026");
        insert("item", {{"item_code", "OIL"}, {"item_desc", "Engine oil"}, {"item_g", "Spares"}, {"price", 100}});
        insert("item1", {{"item_code", "OIL"}, {"br_code", 1}, {"op_bal", 8}, {"qoh", 8}});
        insert("item1", {{"item_code", "OIL"}, {"br_code", 2}, {"op_bal", 0}, {"qoh", 0}});
        workInYear("2024-2025");
        // T8 comes back and is fitted, and is charged to the carrier.
        clerk.open("tyre_r_f").press("Add");
        clerk.enter({{"Date", "10/05/2024"}, {"Party Name", "Tyre House"}, {"Invo. No.", "R0"}, {"Branch", "Delhi"}});
        clerk.enterLine(0, {{"Tyre No.", "T8"}, {"Amount", "300"}}).press("Save").press("Close");
        clerk.open("tyre_f", {"T8"}).press("Edit").enter({{"Transporter", "Carrier"}});
        clerk.enterLine(1, {{"Issue Dt.", "12/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save").press("Close");
        clerk.open("tyre_p_f").press("Add");
        clerk.enter({{"Date", "05/05/2024"}, {"Party Name", "Tyre House"}, {"Invo. No.", "P0"}, {"Branch", "Delhi"}});
        clerk.enterLine(
            0,
            {{"Tyre Make", "MRF"}, {"Tyre Type", "RADIAL"}, {"Pattern", "RIB"}, {"Tyre No.", "T7"}, {"Amount", "900"}});
        clerk.removeLine(1, "Amount").press("Save").press("Close");
        clerk.open("tyre_f", {"T7"}).press("Edit").enter({{"Transporter", "Carrier"}});
        clerk.enterLine(0, {{"Issue Dt.", "12/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save").press("Close");
    }

    /// Runs the steps, and stops at the first that breaks the books.
    void work(int steps)
    {
        for (int step = 1; step <= steps && !HasFailure(); ++step) {
            m_chance = &m_random;
            conversation.answers.assign(4, true); // the questions are "Are you sure ...?"
            const Ledgers before = posted();
            const std::pair<QString, Texts> readBefore{state()._fin_year, whatTheReadersSay()};
            m_linksMayChange = false;
            m_postsNothing = false;
            m_readersKeep = false;
            const size_t noted = m_trail.size();
            std::string stopped;
            try {
                takeAStep();
            } catch (const std::exception& refused) { // the clerk could not go on as meant, which the checks judge
                stopped = " (" + std::string(refused.what()).substr(0, 200) + ")";
            }
            if (m_trail.size() == noted)
                note("finds nothing to do");
            m_trail.back() += stopped;
            tidyUp();
            conversation.answers.clear();
            for (const std::string& said : messages()) {
                m_trail.back() += " [" + said + "]";
                EXPECT_THAT(said, Not(HasSubstr("unexpected error"))) << trail();
            }
            statuses();
            expectSoundBooks();
            if (!m_linksMayChange)
                expectKeptAsTheyWere(before, posted());
            if (m_readersKeep && state()._fin_year == readBefore.first) {
                EXPECT_EQ(whatTheReadersSay(), readBefore.second) << trail();
            }
        }
    }

private:
    // Chance.

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*m_chance); }
    /// The year's end draws on a chance of its own, so that the other steps of a seed stay as they were.
    bool atTheYearsEnd(int times) { return std::uniform_int_distribution<int>(0, times - 1)(m_yearsEnd) == 0; }
    /// The old year's last month is still being entered after the new year has begun.
    bool isMarchAfterApril() { return state()._fin_year == "2024-2025" && atTheYearsEnd(4); }
    bool oneIn(int times) { return below(times) == 0; }
    /// Work on the chart draws on a chance of its own too.
    int belowOnChart(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_chart); }
    bool onChartsChance(int times) { return belowOnChart(times) == 0; }
    template <class Some>
    Some oneOf(const std::vector<Some>& choices)
    {
        return choices[below(int(choices.size()))];
    }

    void note(const std::string& step)
    {
        m_trail.push_back(QString("%1 %2: ").arg(m_trail.size() + 1).arg(state()._fin_year).toStdString() + step);
    }

protected:
    std::string trail() const
    {
        std::string all = "seed " + std::to_string(GetParam()) + ", steps:";
        for (const std::string& step : m_trail)
            all += "\n  " + step;
        return all;
    }

private:
    // What the clerk types: days of May in the chosen year, or of the March that ends the old one, and the names as
    // they are now.

    QString day() const { return QString::number(state()._fi_st_dt.year()); }
    QString dateOfWork() { return dayOfWork(isMarchAfterApril()); }
    QString dayOfWork(bool inMarch)
    {
        const QString date = QString("%1").arg(1 + below(28), 2, 10, QChar(u'0'));
        return date + (inMarch ? "03" + QString::number(state()._fi_ed_dt.year()) : "05" + day());
    }
    QString momentOfWork()
    {
        const QString date = QString("%1").arg(1 + below(28), 2, 10, QChar(u'0'));
        return QString("%1/%2 %3:%4:00")
            .arg(date)
            .arg(isMarchAfterApril() ? "03/" + QString::number(state()._fi_ed_dt.year()) : "05/" + day())
            .arg(8 + below(12), 2, 10, QChar(u'0'))
            .arg(below(60), 2, 10, QChar(u'0'));
    }
    QString amount() { return QString::number(50 * (1 + below(20))); }
    QString branch() { return oneIn(3) ? "Noida" : "Delhi"; }

    /// The ledger, item or vehicle whose name began so, as the chosen year calls it.
    static QString nowCalled(const QString& table, const QString& column, const QString& beginning)
    {
        const ResultSet found = requireRows(
            Sql("select " + column + " from " + quoted(table) + " where " + column + " like ?", {beginning + "%"}));
        return found.empty() ? beginning : found[0][column].text();
    }
    static QString party() { return nowCalled(FinTable("mast"), "ac_desc", "Auto Parts"); }
    /// Now and then a ledger that only one year may have.
    QString payee()
    {
        const QString helper = nowCalled(FinTable("mast"), "ac_desc", "Hired Help");
        return helper != "Hired Help" && onChartsChance(2) ? helper : party();
    }
    QString item() { return nowCalled(FinTable("item"), "item_code", oneIn(4) ? "GREASE" : "OIL"); }
    static QString hiredCab() { return nowCalled("vehicle", "veh_no", "DL1RY"); }
    static QString otherCab() { return nowCalled("vehicle", "veh_no", "HR26A"); }

    Clerk::Entries head(const Kind& kind)
    {
        const QString book = kind.book_type;
        if (book == "CP" || book == "BP") {
            Clerk::Entries entries{{"Branch", branch()}, {"Voucher Date", dateOfWork()}};
            if (book == "BP")
                entries.push_back({"Book", "Bank"});
            return entries;
        }
        if (book == "DR")
            return {{"Date", momentOfWork()},
                    {"Receipt Type", "CASH"},
                    {"Branch", branch()},
                    {"Payment Type", oneOf<QString>({"Scheme", "Scheme", "Security", "Convenience"})},
                    {"Vehicle No.", hiredCab()},
                    {"Amount", amount()},
                    {"Discount", oneIn(3) ? "10" : "0"}};
        if (book == "SR")
            return {{"Date", momentOfWork()}, {"Branch", branch()}, {"Vehicle No.", hiredCab()}, {"Amount", amount()}};
        if (book == "RE")
            return {{"Date", dateOfWork()}};
        if (book == "PU")
            return {{"Date", dateOfWork()},
                    {"Branch", branch()},
                    {"Party Name", party()},
                    {"Purchase Account", "Spares Bought"},
                    {"Invo. No.", "B" + QString::number(below(1000))}};
        if (book == "SI")
            return {{"Voucher Date", dateOfWork()}, {"Branch", branch()}, {"Transporter", "Carrier"}};
        if (book == "TI") {
            Clerk::Entries entries{{"Tyre No.", "T" + QString::number(below(12))},
                                   {"Purchase Dt.", state()._fi_st_dt.toString("dd/MM/yyyy")},
                                   {"Purchase Value", amount()},
                                   {"Tyre Make", "MRF"},
                                   {"Tyre Type", "RADIAL"},
                                   {"Pattern", "LUG"},
                                   {"Branch", branch()}};
            if (oneIn(2))
                entries.push_back({"Transporter", "Carrier"});
            return entries;
        }
        if (book == "TP" || book == "TR")
            return {{"Date", dateOfWork()},
                    {"Party Name", "Tyre House"},
                    {"Invo. No.", "T" + QString::number(below(1000))},
                    {"Branch", branch()}};
        return {{"Date", dateOfWork()},
                {"Branch", branch()},
                {"Dr. A/c", "Vehicle Repairs"},
                {"Cr. A/c", oneIn(2)   ? party()
                            : oneIn(2) ? "Cash"
                                       : "Bank"},
                {"Bill No.", "V" + QString::number(++m_bills)}};
    }

    /// Receipts and refunds are dated to the minute.
    QString dateOf(const Kind& kind)
    {
        return kind.table == "payment_receipt" || kind.table == "security_refund" ? momentOfWork() : dateOfWork();
    }

    Clerk::Entries firstLine(const Kind& kind)
    {
        const QString book = kind.book_type;
        const QString quantity = QString::number(1 + below(6));
        if (book == "CP" || book == "BP")
            return {{"Account Description", oneIn(3) ? "Carrier" : payee()}, {"Amount", amount()}};
        if (book == "PU")
            return {{"Category", "Spares"}, {"Item Code", item()}, {"Qty.", quantity}};
        if (book == "SI")
            return {{"Vehicle No.", otherCab()},
                    {"Category", "Spares"},
                    {"Item", item()},
                    {"Qty.", quantity},
                    {"Rate", amount()}};
        if (book == "VD")
            return {{"Vehicle No.", oneIn(2) ? hiredCab() : otherCab()},
                    {"Document", "PERMIT"},
                    {"Issue Dt.", dateOfWork()},
                    {"Validity Dt.", "30042026"},
                    {"Amount", amount()}};
        if (book == "TP")
            return {{"Tyre Make", "MRF"},
                    {"Tyre Type", "RADIAL"},
                    {"Pattern", "RIB"},
                    {"Tyre No.", "T" + QString::number(below(12))},
                    {"Amount", amount()}};
        if (book == "TR")
            return {{"Tyre No.", oneIn(3)   ? "T" + QString::number(below(12))
                                 : oneIn(2) ? "T8"
                                            : "T9"},
                    {"Amount", amount()}};
        if (book == "TI")
            return {{"Issue Dt.", dateOfWork()}, {"Vehicle No.", oneIn(2) ? hiredCab() : otherCab()}};
        if (book == "VE")
            return {{"Vehicle No.", oneIn(2) ? hiredCab() : otherCab()},
                    {"Category", "Spares"},
                    {"Remarks", "Clutch"},
                    {"Amount", amount()}};
        return {};
    }

    static std::string described(const Clerk::Entries& entries)
    {
        QStringList typed;
        for (const auto& [caption, text] : entries)
            typed << caption + u'=' + text;
        return typed.join(u',').toStdString();
    }

    // The screens.

    /// The open screens of documents, and those that another step left open.
    std::vector<Screen*> openScreens() const { return goapp().mainWindow().openScreens(); }

    const Kind* kindShownBy(Screen* screen) const
    {
        const auto found = m_kindOf.find(screen);
        return found == m_kindOf.end() ? nullptr : found->second;
    }

    void bringForward(Screen* screen)
    {
        auto* window = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        window->mdiArea()->setActiveSubWindow(window);
        clerk.screenName();
    }

    void openDocuments()
    {
        // Often a second screen of a kind that is open already, so that the two work on the same documents.
        std::vector<const Kind*> open;
        for (Screen* screen : openScreens()) {
            if (const Kind* kind = kindShownBy(screen))
                open.push_back(kind);
        }
        const Kind& kind = !open.empty() && oneIn(2) ? *oneOf(open) : kinds[below(int(kinds.size()))];
        note(std::string("opens ") + kind.book_type);
        clerk.open(kind.screen);
        if (kind.page)
            clerk.key(kind.page);
        remember(kind);
    }

    /// Opens the chosen year's document of a line that is matched, as the ledger leads to it.
    void openAMatchedDocument()
    {
        std::vector<Row> matched;
        for (const Row& line : requireRows(R"(select distinct f.book_type, f.ref_no, f."date" from fatrns f)"
                                           R"( join fatrns1 l on l.ref_no1 = f.e_no and l.no1_dt = f."date")")) {
            const bool isOurs =
                std::ranges::any_of(kinds, [&](const Kind& k) { return line["book_type"] == k.book_type; });
            if (isOurs && line["date"].date() >= state()._fi_st_dt && line["date"].date() <= state()._fi_ed_dt)
                matched.push_back(line);
        }
        if (matched.empty())
            return openDocuments();
        const Row line = oneOf(matched);
        const Kind& kind =
            *std::ranges::find_if(kinds, [&](const Kind& k) { return line["book_type"] == k.book_type; });
        note("opens " + (kind.book_type + ("-" + line["ref_no"].text())).toStdString());
        clerk.open(kind.screen, {line["ref_no"], kind.book_type});
        remember(kind);
    }

    void remember(const Kind& kind)
    {
        m_kindOf[&clerk.screen()] = &kind;
        m_numberOf[&clerk.screen()] = ++m_opened;
    }

    /// Presses a button if the screen shows it enabled.
    bool tryPress(const QString& button)
    {
        if (!clerk.canUse(button))
            return false;
        clerk.press(button);
        return true;
    }

    /// Stays on the document shown, or goes to one of the first; to any tyre, so that the bills' tyres are fitted too.
    void goToSomeDocument(const Kind& kind)
    {
        if (!oneIn(2) && tryPress("First")) {
            for (int further = below(kind.table == "tyre" ? 12 : 5); further > 0 && tryPress("Next"); --further) {
            }
        }
    }

    /// Changes an amount, the date or the lines, and says which.
    std::string change(const Kind& kind)
    {
        if (kind.book_type == std::string("TI")) {
            if (oneIn(2))
                return takeTheTyreOn(kind);
            // The price and the first line's value are where the later values and the charge start from.
            switch (below(5)) {
            case 0: {
                const QString other = branch();
                clerk.enter({{"Branch", other}});
                return "the branch to " + other.toStdString();
            }
            case 1:
                clerk.enterLine(0, {{"KM", amount()}});
                return "KM";
            case 2: {
                const QString price = amount();
                clerk.enter({{"Purchase Value", price}});
                return "the price to " + price.toStdString();
            }
            case 3: {
                const QString day = dateOfWork();
                clerk.enter({{"Purchase Dt.", day}});
                return "the purchase date to " + day.toStdString();
            }
            default: {
                const QString value = amount();
                clerk.enterLine(0, {{"Current Value", value}});
                return "the first line's value to " + value.toStdString();
            }
            }
        }
        const Clerk::Entries another = firstLine(kind);
        // A stock voucher's branch decides whose stock moves, and a tyre bill's date whether its tyre was there for
        // its fittings and retreads, so they change more often.
        const bool movesStock = kind.table == "purchase" || kind.table == "sales";
        const bool datesTyres = kind.table.startsWith("tyre_");
        switch (movesStock && oneIn(4) ? 1 : datesTyres && oneIn(4) ? 0 : kind.changesLine ? below(8) : below(3)) {
        case 0:
            clerk.enter({{kind.dateCaption, dateOf(kind)}});
            return "the date";
        case 1: {
            const QString other = branch();
            clerk.enter({{"Branch", other}});
            return "the branch to " + other.toStdString();
        }
        case 3:
            if (!another.empty()) {
                clerk.enterLine(int(clerk.grid(gridOf(kind)).size()) - 1, another);
                dropProposedLine(kind);
                return "a line more";
            }
            [[fallthrough]];
        case 4:
            clerk.removeLine(0, kind.changedField);
            return "without its first line";
        case 5:
        case 6: {
            // A narration changes no posting line; an account or a vehicle changes some.
            const QString book = kind.book_type;
            const bool isVoucher = book == "CP" || book == "BP";
            const bool narrates = oneIn(2);
            Clerk::Entries cell;
            if (narrates && (isVoucher || book == "VE" || book == "VD"))
                cell = {{isVoucher ? "Particular" : "Remarks", "Note " + amount()}};
            else if (isVoucher)
                cell = {{"Account Description", oneIn(2) ? "Carrier" : party()}};
            else if (book == "VE" || book == "VD" || book == "SI")
                cell = {{"Vehicle No.", oneIn(2) ? hiredCab() : otherCab()}};
            else if (book == "TP")
                cell = {{"Tyre No.", "T" + QString::number(below(12))}};
            if (!cell.empty()) {
                clerk.enterLine(0, cell);
                return described(cell);
            }
            [[fallthrough]];
        }
        default: {
            const QString value = kind.changedField == "Qty." ? QString::number(1 + below(6)) : amount();
            if (kind.changesLine)
                clerk.enterLine(0, {{kind.changedField, value}});
            else
                clerk.enter({{kind.changedField, value}});
            return kind.changedField.toStdString();
        }
        }
    }

    /// The tyre's next step after its last line: it is fitted, taken off, or sent for retreading, a few days on.
    std::string takeTheTyreOn(const Kind& kind)
    {
        Texts lines = clerk.grid(gridOf(kind));
        // Issue Dt.|Vehicle No.|Driver|KM|Last Value|Current Value|Used Value|Retread Party|Return Dt.
        const auto cellsOfLast = [&] { return QString::fromStdString(lines.back()).split(u'|'); };
        const auto isAway = [&] {
            const QStringList cells = cellsOfLast();
            return !cells[0].isEmpty() && !cells[7].isEmpty() && cells[8].isEmpty();
        };
        // A tyre at the party waits for its bill, so the clerk goes on to the next one.
        for (int tries = 0; !lines.empty() && isAway() && tries < 3 && clerk.canUse("Cancel"); ++tries) {
            clerk.press("Cancel");
            if (!tryPress("Next") || !tryPress("Edit"))
                return "finds the tyres away";
            lines = clerk.grid(gridOf(kind));
        }
        if (lines.empty())
            return "finds no tyre";
        const int last = int(lines.size()) - 1;
        const QStringList cells = cellsOfLast();
        const QDate issued = QDate::fromString(cells[0], "dd/MM/yyyy");
        const QDate returned = QDate::fromString(cells[8], "dd/MM/yyyy");
        const QString cab = oneIn(2) ? hiredCab() : otherCab();
        const QDate next = (returned.isValid() ? returned : issued).addDays(1 + below(3));
        const QString day = next.toString("dd/MM/yyyy");
        const auto maybeCharged = [&] {
            if (oneIn(2))
                clerk.enter({{"Transporter", "Carrier"}});
        };
        if (!issued.isValid()) {
            clerk.enterLine(last, {{"Issue Dt.", dateOfWork()}, {"Vehicle No.", cab}});
            maybeCharged();
            return "fits the tyre";
        }
        if (next > state()._fi_ed_dt || isAway())
            return "finds the tyre away";
        if (returned.isValid()) {
            clerk.enterLine(last + 1, {{"Issue Dt.", day}, {"Vehicle No.", cab}});
            maybeCharged();
            return "fits the tyre again on " + day.toStdString();
        }
        const Money worn = Money::parse(QString(cells[4]).remove(u',')).value_or(Money()) - Money::fromWhole(100);
        clerk.enterLine(last, {{"Current Value", worn.isPositive() ? worn.text() : "0"}, {"Return Dt.", day}});
        if (oneIn(2))
            return "takes the tyre off on " + day.toStdString();
        clerk.enterLine(last + 1, {{"Issue Dt.", day}, {"Retread Party", "Tyre House"}}).enter({{"Transporter", ""}});
        return "sends the tyre for retreading on " + day.toStdString();
    }

    /// A tyre bill proposes the next tyre as the last one was; here there is none.
    void dropProposedLine(const Kind& kind)
    {
        if (kind.table.startsWith("tyre_"))
            clerk.removeLine(int(clerk.grid(gridOf(kind)).size()) - 1, kind.changedField);
    }

    /// The caption of the grid of lines.
    QString gridOf(const Kind& kind) const
    {
        for (Control* control : clerk.screen().controls()) {
            if (const auto* lines = dynamic_cast<LineGrid*>(control);
                lines &&
                std::ranges::any_of(lines->cells(), [&](Field* c) { return c->caption() == kind.changedField; }))
                return lines->caption();
        }
        return {};
    }

    void workOnDocuments()
    {
        std::vector<Screen*> documents;
        std::ranges::copy_if(openScreens(), std::back_inserter(documents), [&](Screen* s) { return kindShownBy(s); });
        if (documents.empty())
            return openDocuments();
        Screen* screen = oneOf(documents);
        const Kind& kind = *kindShownBy(screen);
        bringForward(screen);
        const std::string name = kind.book_type + std::string(" #") + std::to_string(m_numberOf[screen]);

        if (clerk.canUse("Save")) {
            if (oneIn(3)) {
                note(name + ": cancels the entry");
                clerk.press("Cancel");
            } else {
                note(name + ": saves the entry");
                clerk.press("Save");
            }
            return;
        }
        switch (below(10)) {
        case 0:
        case 1:
        case 2: {
            const Clerk::Entries typed = head(kind);
            const Clerk::Entries line = firstLine(kind);
            note(name + ": adds " + described(typed) + " " + described(line));
            clerk.press("Add").enter(typed);
            if (!line.empty()) {
                clerk.enterLine(0, line);
                if (oneIn(3))
                    clerk.enterLine(1, firstLine(kind));
                dropProposedLine(kind);
            }
            clerk.press("Save");
            break;
        }
        case 3:
        case 4: {
            goToSomeDocument(kind);
            note(name + ": edits");
            clerk.press("Edit");
            m_trail.back() += " " + change(kind);
            if (oneIn(4))
                m_trail.back() += ", and leaves it for later";
            else
                clerk.press("Save");
            break;
        }
        case 5:
        case 6: {
            goToSomeDocument(kind);
            const int passes = oneIn(2) ? 0 : below(15);
            note(name + ": saves unchanged, passing through " + std::to_string(passes) + " fields");
            const Texts before = storedFigures();
            clerk.press("Edit");
            // Through the fields, as Enter and Tab go; a button would do more than pass.
            for (int pass = 0; pass < passes && clerk.canUse("Save") && !QApplication::activePopupWidget() &&
                               !qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                 ++pass)
                clerk.key(oneIn(2) ? Qt::Key_Tab : Qt::Key_Return);
            tidyUp();
            clerk.press("Save");
            // The tyre master brings the tyre's row up to its history, which a retread bill leaves behind.
            const auto withoutTyres = [&](Texts figures) {
                if (kind.book_type == std::string("TI"))
                    std::erase_if(figures, [](const std::string& line) { return line.starts_with("tyre: "); });
                return figures;
            };
            EXPECT_EQ(withoutTyres(storedFigures()), withoutTyres(before))
                << "A save without a change changed the books. " << trail();
            break;
        }
        case 7: {
            goToSomeDocument(kind);
            note(name + ": deletes");
            clerk.press("Delete");
            break;
        }
        default:
            note(name + ": moves");
            goToSomeDocument(kind);
        }
    }

    /// A saved document opened afresh, whose date, or a field of its head that its lines' checks read, is changed
    /// without the cursor passing through the lines.
    void editAHead()
    {
        std::vector<std::pair<const Kind*, Value>> saved;
        for (const Kind& kind : kinds) {
            // The tyre master checks its history against its head in every save.
            if (!kind.changesLine || kind.book_type == std::string("TI"))
                continue;
            // The retread bill that the office begins with brought back a tyre that has been fitted since, and stays.
            const Sql changeable = kind.table == "tyre_r" ? Sql("invo_no <> 'R0'") : Sql();
            for (const Row& document : UseTable(FinTable(kind.table), changeable))
                saved.emplace_back(&kind, document[kind.number]);
        }
        if (saved.empty())
            return;
        const auto [chosen, number] = oneOf(saved);
        const Kind& kind = *chosen;
        const QString book = kind.book_type;
        const QString date = dayOfWork(state()._fin_year == "2024-2025" && oneIn(4));
        const bool isExpense = book == "VE" || book == "VD";
        const QString bill = isExpense ? "bill_no" : book.startsWith(u'T') ? "invo_no" : "";
        Clerk::Entries head{{kind.dateCaption, date}};
        if (book == "SI" && !oneIn(3)) {
            head = {{"Transporter", oneOf<QString>({"Carrier", party(), ""})}};
        } else if (!bill.isEmpty() && !oneIn(3)) {
            // The number of one of a party's bills, which is checked for the party that this bill has, and then that
            // party.
            const QString other =
                isExpense ? oneOf<QString>({party(), "Cash", "Bank"}) : oneOf<QString>({"Tyre House", "Retro"});
            const ResultSet bills =
                UseTable(FinTable(kind.table),
                         Sql::all({keyIs(isExpense ? "ref_desc" : "ac_desc", other), Sql(bill + " <> ''")}));
            head = {{isExpense ? "Bill No." : "Invo. No.",
                     bills.empty() ? "B1" : bills[below(int(bills.size()))][bill].text()},
                    {isExpense ? "Cr. A/c" : "Party Name", other}};
        }
        note("opens " + (book + u'-' + number.text()).toStdString() + " and changes its head: " + described(head));
        // The last field is typed into and left by a click on Save, so the cursor passes through no other field.
        const auto [last, text] = head.back();
        head.pop_back();
        clerk.open(kind.screen, {number, kind.book_type}).press("Edit").enter(head).goTo(last);
        if (clerk.screen().current() == &clerk.field(last))
            clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).type(text).key(Qt::Key_Delete).press("Save");
        if (clerk.canUse("Cancel"))
            clerk.press("Cancel");
        clerk.press("Close");
    }

    // The masters, the matching, the reconciliation and the year.

    void rename(const QString& screen, const QString& caption, const QString& from, const QString& to)
    {
        note("renames " + from.toStdString() + " to " + to.toStdString());
        m_postsNothing = m_readersKeep = true;
        clerk.open(screen, {from}).press("Edit").enter({{caption, to}}).press("Save").press("Close");
    }

    void renameSomething()
    {
        const QString mark = QString::number(++m_renames);
        switch (below(4)) {
        case 0:
            return rename("accnts_f", "A/c desc", party(), "Auto Parts " + mark);
        case 1:
            return deleteOrAddGrease();
        case 2:
            return rename("item_f", "Item", nowCalled(FinTable("item"), "item_code", "OIL"), "OIL" + mark);
        default:
            return oneIn(2) ? rename("vehicle_f", "Vehicle No.", hiredCab(), "DL1RY" + mark.rightJustified(4, u'0'))
                            : rename("vehicle_f", "Vehicle No.", otherCab(), "HR26A" + mark.rightJustified(4, u'0'));
        }
    }

    /// GREASE comes and goes, and is bought or issued in between.
    void deleteOrAddGrease()
    {
        if (anyRow(FinTable("item"), keyIs("item_code", "GREASE"))) {
            note("deletes GREASE");
            clerk.open("item_f", {"GREASE"}).press("Delete").press("Close");
        } else {
            note("adds GREASE");
            clerk.open("item_f").press("Add");
            clerk.enter({{"Item", "GREASE"}, {"Item Desc.", "Grease"}, {"Category", "Spares"}, {"Price", "40"}});
            clerk.press("Save").press("Close");
        }
    }

    /// A creditor's bills are its credits, a driver's its debits.
    void match()
    {
        const bool isDriver = oneIn(2);
        const QString party = isDriver ? nowCalled(FinTable("mast"), "ac_desc", "Ravi") : this->party();
        const QString billSide = isDriver ? "Dr" : "Cr";
        const ResultSet bills =
            requireRows(Sql("select distinct ref_no from fatrns where ac_desc = ? and drcr = ?", {party, billSide}));
        const ResultSet payments =
            requireRows(Sql("select e_no from fatrns where ac_desc = ? and drcr <> ?", {party, billSide}));
        if (bills.empty() || payments.empty())
            return;
        const QString bill = bills[below(int(bills.size()))]["ref_no"].text();
        const QString payment = payments[below(int(payments.size()))]["e_no"].text();
        m_linksMayChange = true;
        note("matches bill " + bill.toStdString() + " with " + payment.toStdString());
        clerk.open("bill_adjustment_f").enter({{"Balance Bills", oneIn(2) ? "1" : "0"}, {"Party", party}});
        clerk.enter({{"Bill No.", bill}});
        Clerk::Entries link{{"Ref.No.", payment}};
        if (oneIn(2))
            link.push_back({"Amount", amount()});
        clerk.enterLine(0, link);
        if (oneIn(4))
            clerk.enterLine(0, {{"Amount", "0"}});
        saveOrLeaveForLater();
    }

    /// Saves the matching or the clearing, or leaves it open while the documents change.
    void saveOrLeaveForLater()
    {
        if (oneIn(3)) {
            m_trail.back() += ", and leaves it for later";
            m_lists.insert(&clerk.screen());
        } else {
            clerk.press("Save").press("Close");
        }
    }

    void finishALeftList()
    {
        Screen* screen = *std::next(m_lists.begin(), below(int(m_lists.size())));
        m_linksMayChange = true;
        note("saves the " + screen->objectName().toStdString() + " left for later");
        bringForward(screen);
        m_lists.erase(screen);
        clerk.press("Save").press("Close");
    }

    void reconcile()
    {
        clerk.open("bank_reco_f").enter({{"Bank Name", "Bank"}}).press("Query");
        const int listed = int(clerk.grid("Lines").size());
        if (listed == 0) {
            note("finds nothing to reconcile");
        } else {
            const int line = below(listed);
            const QString cleared = oneIn(4) ? QString() : dateOfWork();
            m_linksMayChange = true;
            note("reconciles line " + std::to_string(line) + " on " + cleared.toStdString());
            clerk.enterLine(line, {{"Reco. Dt.", cleared}});
            return saveOrLeaveForLater();
        }
        clerk.press("Close");
    }

    /// Noida's money goes to a ledger of its own, or to the main cash ledger.
    void moveNoidasCash()
    {
        const QString ledger = oneIn(2) ? "Cash" : nowCalled(FinTable("mast"), "ac_desc", "Noida Cash");
        note("gives Noida the cash ledger " + ledger.toStdString());
        clerk.open("branch_f").press("Last").press("Edit").enter({{"Cash A/c", ledger}}).press("Save").press("Close");
    }

    void changeYear()
    {
        const QString other = state()._fin_year == "2024-2025" ? "2025-2026" : "2024-2025";
        note("chooses " + other.toStdString());
        clerk.open("set_year_f").pick(other);
    }

    /// The new year renames a driver or a party while the old one is still entered, and the old year's balances are
    /// carried over to the new one, again and again.
    void workAtTheYearsEnd()
    {
        const bool inOldYear = state()._fin_year == "2024-2025";
        m_postsNothing = true;
        if (!inOldYear || atTheYearsEnd(2)) {
            if (inOldYear) {
                changeYear();
                tidyUp();
            }
            if (state()._fin_year == "2025-2026") {
                const QString mark = QString::number(++m_renames);
                const QString driver = nowCalled(FinTable("mast"), "ac_desc", "Ravi");
                atTheYearsEnd(2) ? rename("accnts_f", "A/c desc", driver, "Ravi " + mark)
                                 : rename("accnts_f", "A/c desc", party(), "Auto Parts " + mark);
                if (inOldYear)
                    changeYear();
            }
            return;
        }
        note("transfers the opening balances");
        clerk.open("balance_sheet", {state()._fi_st_dt, state()._fi_ed_dt}).answering({true, true});
        clerk.press("Transfer Opening Balance");
        const Texts& said = conversation.said;
        if (said.empty() || !said.back().starts_with("Opening Balance Transfered"))
            return;
        // Each ledger of the new year opens with what its copy in this year closed with.
        const QString nextYear = codeOfYearBeginning(state()._fi_st_dt.year() + 1);
        for (const Row& ledger : UseTable(yearTable("mast", nextYear), {"y_obal <> 0"})) {
            const QString named = ExecuteScallerStr(
                Sql("select ac_desc from " + FinTable("mast") + " where account_no = ?", {ledger["account_no"]}));
            const Money closing = closingOf(named);
            const Money opening = ledger["drcr"] == "Dr" ? ledger["y_obal"].money() : -ledger["y_obal"].money();
            EXPECT_EQ(opening, closing) << ledger["ac_desc"].text().toStdString() << " opens with "
                                        << opening.text().toStdString() << " where " << named.toStdString()
                                        << " closed. " << trail();
        }
    }

    /// The driver's deposit, and the bills of the parties, as the chosen year reads them from every year.
    static Texts whatTheReadersSay()
    {
        const QString driver = nowCalled(FinTable("mast"), "ac_desc", "Ravi");
        Texts said{"deposit of the driver " + depositHeld(driver).text().toStdString()};
        for (const QString& party : {party(), QString("Carrier")}) {
            const auto reminder = paymentReminderOf(party, Bills::All, state()._fi_ed_dt);
            said.push_back("bills of " + party.section(u' ', 0, 1).toStdString() + ": " +
                           (reminder ? reminder->net.text().toStdString() + " in " +
                                           std::to_string(reminder->rows.size()) + " rows"
                                     : std::string("unread")));
        }
        return said;
    }

    /// A ledger's opening and this year's lines, Dr above 0.
    static Money closingOf(const QString& ledger)
    {
        const ResultSet opening = UseTable(FinTable("mast"), keyIs("ac_desc", ledger));
        Money closing;
        if (!opening.empty())
            closing = opening[0]["drcr"] == "Dr" ? opening[0]["y_obal"].money() : -opening[0]["y_obal"].money();
        for (const Row& line :
             requireRows(Sql(R"(select drcr, amount from fatrns where ac_desc = ? and "date" >= ? and "date" <= ?)",
                             {ledger, state()._fi_st_dt, state()._fi_ed_dt})))
            closing += line["drcr"] == "Dr" ? line["amount"].money() : -line["amount"].money();
        return closing;
    }

    // The chart: ledgers moved and renamed, and names that the other year gives to other accounts.

    QString otherYear() const
    {
        return codeOfYearBeginning(state()._fi_st_dt.year() + (state()._fin_year == "2024-2025" ? 1 : -1));
    }

    static Value accountIn(const QString& ledgers, const QString& name)
    {
        return ExecuteScaller(Sql("select account_no from " + ledgers + where(keyIs("ac_desc", name))));
    }

    void workOnTheChart()
    {
        m_postsNothing = m_readersKeep = true;
        const QString mark = QString::number(++m_renames);
        switch (belowOnChart(7)) {
        case 0:
            return moveAndRename(mark);
        case 1:
            return takeAnotherYearsName(true);
        case 2:
            return takeAnotherYearsName(false);
        case 3:
            note("adds the ledger Hired Help " + mark.toStdString() + " to this year only");
            clerk.open("accnts_f").press("Add");
            clerk.enter({{"A/c desc", "Hired Help " + mark}, {"Under Group", "Sundry Creditors"}});
            clerk.press("Save").press("Close");
            return;
        case 4:
            return nameALedgerInAMaster(mark);
        case 5:
            return deleteALedgerThatAMasterNames();
        default: {
            const QString kind = onChartsChance(2) ? "Noida Cash" : "Noida Bank";
            return rename("accnts_f", "A/c desc", nowCalled(FinTable("mast"), "ac_desc", kind), kind + " " + mark);
        }
        }
    }

    /// The ledgers of every year, in the order of the years.
    struct Chart {
        std::vector<QString> codes;
        std::vector<std::map<QString, QString>> accounts; ///< by the name in capitals
        std::vector<std::map<QString, QString>> names;    ///< by the account

        QString accountOf(const QString& name) const
        {
            for (const auto& year : accounts) {
                if (const auto found = year.find(name.toUpper()); found != year.end())
                    return found->second;
            }
            return {};
        }
        /// What the latest year that has the account calls it.
        QString latestName(const QString& account) const
        {
            for (auto year = names.rbegin(); year != names.rend(); ++year) {
                if (const auto found = year->find(account); found != year->end())
                    return found->second;
            }
            return {};
        }
        QString nameHere(const QString& account) const
        {
            const auto here = std::ranges::find(codes, state()._comp_path) - codes.begin();
            const auto found = names[here].find(account);
            return found == names[here].end() ? QString() : found->second;
        }
        std::vector<QString> namesOf(const QString& account) const
        {
            std::vector<QString> all;
            for (const auto& year : names) {
                if (const auto found = year.find(account); found != year.end())
                    all.push_back(found->second);
            }
            return all;
        }
    };

    static Chart chartNow()
    {
        Chart chart;
        for (const Row& year : UseTable("fin_year", {}, "fin_year")) {
            chart.codes.push_back(year["fin_code"].text());
            auto& accounts = chart.accounts.emplace_back();
            auto& names = chart.names.emplace_back();
            for (const Row& ledger : UseTable(yearTable("mast", year["fin_code"].text()))) {
                accounts[ledger["ac_desc"].text().toUpper()] = ledger["account_no"].text();
                names[ledger["account_no"].text()] = ledger["ac_desc"].text();
            }
        }
        return chart;
    }

    /// The columns of drivers, vehicles and branches that name a ledger.
    static constexpr std::pair<const char*, const char*> masterNames[] = {{"driver", "driver"},
                                                                          {"vehicle", "tran_name"},
                                                                          {"branch", "cash_ac"},
                                                                          {"branch", "bank_ac"},
                                                                          {"branch", "credit_ac"}};

    /// A driver, a vehicle or a branch is added under a name that one year or the other gives to a driver's, a party's
    /// or Noida's ledger. It is taken only when the latest year that has the account gives it that name, and a driver
    /// only when no other has the account.
    void nameALedgerInAMaster(const QString& mark)
    {
        const Chart chart = chartNow();
        const auto oneOfTheNames = [&](const std::vector<QString>& ledgers) {
            std::vector<QString> all;
            for (const QString& ledger : ledgers) {
                const QString account = chart.accountOf(ledger);
                const std::vector<QString> names = account.isEmpty() ? std::vector{ledger} : chart.namesOf(account);
                all.insert(all.end(), names.begin(), names.end());
            }
            return all[belowOnChart(int(all.size()))];
        };
        const auto isLatest = [&](const QString& name) {
            const QString account = chart.accountOf(name);
            return account.isEmpty() || sameName(chart.latestName(account), name);
        };
        const QStringList parties{nowCalled(FinTable("mast"), "ac_desc", "Ravi"), party(), "Carrier",
                                  nowCalled(FinTable("mast"), "ac_desc", "Hired Help")};
        const QString number = mark.rightJustified(4, u'0');
        QString table;
        QString key;
        bool isTaken = false;
        switch (belowOnChart(3)) {
        case 0: {
            key = oneOfTheNames({parties.begin(), parties.end()});
            table = "driver";
            const QString account = chart.accountOf(key);
            for (const Row& driver : UseTable("driver")) {
                const QString his = chart.accountOf(driver["driver"].text());
                isTaken = isTaken || (account.isEmpty() ? sameName(driver["driver"].text(), key) : his == account);
            }
            note("adds the driver " + key.toStdString());
            clerk.open("driver_f").press("Add").enter({{"Driver", key}, {"Branch", "Delhi"}});
            break;
        }
        case 1: {
            const QString carrier = oneOfTheNames({parties.begin() + 1, parties.end()});
            isTaken = !isLatest(carrier);
            table = "vehicle";
            key = "UP16T" + number;
            note("adds the vehicle " + key.toStdString() + " of " + carrier.toStdString());
            clerk.open("vehicle_f").press("Add");
            clerk.enter({{"Vehicle No.", key},
                         {"Owned By", "MARKET"},
                         {"Transporter", carrier},
                         {"Branch", "Delhi"},
                         {"Vehicle Type", "SEDAN"}});
            break;
        }
        default: {
            // The lists offer this year's names.
            const QString cash = onChartsChance(2) ? "Cash" : nowCalled(FinTable("mast"), "ac_desc", "Noida Cash");
            const QString bank = onChartsChance(2) ? "Bank" : nowCalled(FinTable("mast"), "ac_desc", "Noida Bank");
            isTaken = !isLatest(cash) || !isLatest(bank);
            table = "branch";
            key = "AGRA " + mark;
            note("adds the branch " + key.toStdString() + " of " + cash.toStdString() + " and " + bank.toStdString());
            clerk.open("branch_f").press("Add");
            clerk.enter({{"Branch Name", key}, {"Cash A/c", cash}, {"Bank A/c", bank}, {"Credit Card A/c", bank}});
        }
        }
        if (table == "driver")
            isTaken = isTaken || !isLatest(key);
        const qint64 before = count(table);
        clerk.press("Save");
        if (clerk.canUse("Cancel"))
            clerk.press("Cancel");
        clerk.press("Close");
        EXPECT_EQ(count(table) > before, !isTaken) << key.toStdString() << " " << trail();
    }

    /// A ledger whose account a driver, a vehicle or a branch names stays, in either year.
    void deleteALedgerThatAMasterNames()
    {
        const Chart chart = chartNow();
        std::vector<QString> named;
        for (const auto& [table, column] : masterNames) {
            for (const Row& row : UseTable(table)) {
                if (const QString here = chart.nameHere(chart.accountOf(row[column].text())); !here.isEmpty())
                    named.push_back(here);
            }
        }
        if (named.empty())
            return;
        const QString ledger = named[belowOnChart(int(named.size()))];
        note("deletes the ledger " + ledger.toStdString() + ", which a master names");
        clerk.open("accnts_f", {ledger}).press("Delete").press("Close");
        EXPECT_TRUE(anyRow(FinTable("mast"), keyIs("ac_desc", ledger))) << ledger.toStdString() << " " << trail();
    }

    /// A driver or a party goes to another sub-group of the same kind, under another name.
    void moveAndRename(const QString& mark)
    {
        const bool isDriver = onChartsChance(2);
        const QString ledger = isDriver ? nowCalled(FinTable("mast"), "ac_desc", "Ravi") : party();
        const std::vector<QString> kin =
            isDriver
                ? std::vector<QString>{"DRIVER", "Sundry Debtors", "Loans and Advances"}
                : std::vector<QString>{"Sundry Creditors (R & M )", "Sundry Creditors", "Sundry Creditors (Tyres)"};
        const QString now =
            ExecuteScallerStr(Sql("select grsubdesc from " + FinTable("mast") + where(keyIs("ac_desc", ledger))));
        QString to = kin[belowOnChart(int(kin.size()))];
        if (sameName(to, now))
            to = kin[(std::ranges::find(kin, to) - kin.begin() + 1) % kin.size()];
        const QString name = (isDriver ? "Ravi " : "Auto Parts ") + mark;
        note("moves " + ledger.toStdString() + " to " + to.toStdString() + " as " + name.toStdString());
        const Value account = accountIn(FinTable("mast"), ledger);
        clerk.open("accnts_f", {ledger}).press("Edit").enter({{"Under Group", to}, {"A/c desc", name}});
        clerk.press("Save").press("Close");
        EXPECT_EQ(accountIn(FinTable("mast"), name), account) << trail();
    }

    /// A ledger added, or another renamed, under a name that the other year gives and this year lacks. It is refused
    /// when this year has the other year's account under another name, and so when a ledger would be renamed to it;
    /// an added ledger is otherwise the other year's account.
    void takeAnotherYearsName(bool adds)
    {
        const QString there = yearTable("mast", otherYear());
        const ResultSet names =
            requireRows("select ac_desc, grsubdesc, account_no from " + there + " t where not exists (select 1 from " +
                        FinTable("mast") +
                        " m where m.ac_desc = t.ac_desc) and (t.ac_desc like 'Ravi%' or t.ac_desc like "
                        "'Auto Parts%' or t.ac_desc like 'Hired Help%')");
        if (names.empty())
            return;
        const Row& taken = names[belowOnChart(int(names.size()))];
        const QString name = taken["ac_desc"].text();
        const bool isHere = anyRow(FinTable("mast"), Sql("account_no = ?", {taken["account_no"]}));
        if (adds) {
            note("adds the ledger " + name.toStdString() + ", which the other year has");
            clerk.open("accnts_f").press("Add").enter({{"A/c desc", name}, {"Under Group", taken["grsubdesc"].text()}});
        } else {
            const QString ledger = onChartsChance(2) ? party() : QString("Carrier");
            if (accountIn(FinTable("mast"), ledger) == taken["account_no"])
                return;
            note("renames " + ledger.toStdString() + " to " + name.toStdString() + ", which the other year has");
            clerk.open("accnts_f", {ledger}).press("Edit").enter({{"A/c desc", name}});
        }
        clerk.press("Save");
        if (clerk.canUse("Cancel"))
            clerk.press("Cancel");
        clerk.press("Close");
        const Value account = accountIn(FinTable("mast"), name);
        if (adds && !isHere)
            EXPECT_EQ(account, taken["account_no"]) << trail();
        else
            EXPECT_TRUE(account.isEmpty()) << name.toStdString() << " is another account's name. " << trail();
    }

    void takeAStep()
    {
        // An edit of a head draws on a chance of its own, and comes first, so that the other steps of a seed stay as
        // they were.
        m_chance = &m_heads;
        if (oneIn(8))
            return editAHead();
        m_chance = &m_random;
        if (atTheYearsEnd(25))
            return workAtTheYearsEnd();
        if (onChartsChance(12))
            return workOnTheChart();
        const int roll = below(100);
        if (!m_lists.empty() && oneIn(4))
            finishALeftList();
        else if (roll < 10 && openScreens().size() < 4)
            oneIn(2) ? openDocuments() : openAMatchedDocument();
        else if (roll < 66)
            workOnDocuments();
        else if (roll < 73)
            renameSomething();
        else if (roll < 86)
            match();
        else if (roll < 91)
            reconcile();
        else if (roll < 93)
            moveNoidasCash();
        else if (roll < 97)
            changeYear();
        else if (const std::vector<Screen*> open = openScreens(); !open.empty()) {
            note("closes a screen");
            bringForward(oneOf(open));
            if (clerk.canUse("Cancel"))
                clerk.press("Cancel");
            clerk.press("Close");
        }
    }

    /// Closes lists, messages and the screens that are no documents, as a clerk does before the next thing.
    void tidyUp()
    {
        for (int tries = 0; tries < 5 && QApplication::activePopupWidget(); ++tries)
            clerk.key(Qt::Key_Escape);
        for (int tries = 0; tries < 5 && QApplication::activeModalWidget(); ++tries)
            clerk.key(Qt::Key_Escape);
        for (Screen* screen : openScreens()) {
            if (!kindShownBy(screen) && !m_lists.contains(screen))
                screen->handle([screen] { screen->dismiss(); });
        }
        clerk.screenName();
        const std::vector<Screen*> stillOpen = openScreens();
        const auto isClosed = [&](Screen* screen) { return std::ranges::find(stillOpen, screen) == stillOpen.end(); };
        std::erase_if(m_lists, isClosed);
        std::erase_if(m_kindOf, [&](const auto& shown) { return isClosed(shown.first); });
    }

    // What must hold.

    /// The posting lines by key and date, as ledger, side and amount, with their clearing dates, and the links.
    struct Ledgers {
        std::map<QString, QString> lines;
        std::map<QString, QString> accounts; ///< the account of each line, and its side and amount
        std::map<QString, QString> cleared;
        std::map<QString, std::set<QString>> ofDocument;
        std::multiset<std::tuple<QString, QString, QString>> links;
    };

    static Ledgers posted()
    {
        Ledgers now;
        std::map<QString, std::map<QString, QString>> accountsOfYear; // by the year's first day and the name
        for (const Row& year : UseTable("fin_year")) {
            auto& accounts = accountsOfYear[year["fin_year"].text().left(4)];
            for (const Row& ledger : UseTable(yearTable("mast", year["fin_code"].text())))
                accounts[ledger["ac_desc"].text().toUpper()] = ledger["account_no"].text();
        }
        for (const Row& line :
             requireRows(R"(select ref_no1, e_no, "date", ac_desc, drcr, amount, reco_dt from fatrns)")) {
            const QString key = lineKey(line["e_no"].text(), line["date"]);
            now.lines[key] = line["ac_desc"].text() + u'|' + line["drcr"].text() + u'|' + line["amount"].text();
            now.accounts[key] =
                accountsOfYear[QString::number(yearBeginning(line["date"].date()))][line["ac_desc"].text().toUpper()] +
                u'|' + line["drcr"].text() + u'|' + line["amount"].text();
            now.cleared[key] = line["reco_dt"].text();
            now.ofDocument[lineKey(line["ref_no1"].text(), line["date"])].insert(key + u'|' + now.lines[key]);
        }
        for (const Row& link : UseTable("fatrns1")) {
            now.links.insert({lineKey(link["ref_no1"].text(), link["no1_dt"]),
                              lineKey(link["ref_no2"].text(), link["no2_dt"]), link["amount"].text()});
        }
        return now;
    }

    /// A line that is posted again as it was keeps its clearing date and its links. A voucher keeps its links only
    /// when none of its lines has changed.
    void expectKeptAsTheyWere(const Ledgers& before, const Ledgers& after)
    {
        const auto isSame = [&](const QString& key) {
            return before.lines.contains(key) && after.lines.contains(key) &&
                   before.lines.at(key) == after.lines.at(key);
        };
        const auto keepsLinks = [&](const QString& key) {
            if (!isSame(key))
                return false;
            const QString book = key.left(2);
            if (!QStringList{"CP", "CR", "BP", "BR", "JB"}.contains(book))
                return true;
            const QString document = key.section(u'/', 0, 0) + u'@' + key.section(u'@', 1);
            return before.ofDocument.contains(document) && after.ofDocument.contains(document) &&
                   before.ofDocument.at(document) == after.ofDocument.at(document);
        };
        // A rename, a move, an added ledger or a transfer leaves every deposit, bill and balance with its account.
        for (const auto& [key, account] : m_postsNothing ? before.accounts : std::map<QString, QString>()) {
            const auto now = after.accounts.find(key);
            const auto sideAndAmount = [](const QString& line) { return line.section(u'|', 1); };
            EXPECT_TRUE(now == after.accounts.end() || sideAndAmount(now->second) != sideAndAmount(account) ||
                        now->second == account)
                << key.toStdString() << " was on the account " << account.toStdString() << " and is now on "
                << now->second.toStdString() << ". " << trail();
        }
        for (const auto& [key, cleared] : before.cleared) {
            EXPECT_TRUE(!isSame(key) || after.cleared.at(key) == cleared)
                << key.toStdString() << " was cleared on " << cleared.toStdString() << " and now on "
                << after.cleared.at(key).toStdString() << ". " << trail();
        }
        for (const auto& link : before.links) {
            const auto& [from, to, amount] = link;
            EXPECT_TRUE(!keepsLinks(from) || !keepsLinks(to) || after.links.contains(link))
                << "The link of " << amount.toStdString() << " from " << from.toStdString() << " to "
                << to.toStdString() << " is lost. " << trail();
        }
    }

    /// Every table but the user log, without the columns that a mere rewrite changes.
    static Texts storedFigures()
    {
        QStringList tables;
        withDatabase([&](Database& open) { tables = open.tables(); });
        Texts all;
        for (const QString& table : tables) {
            if (table == "user_det")
                continue;
            QStringList kept;
            ResultSet read = requireRows("select * from " + quoted(table));
            for (const Column& column : read.columns()) {
                if (!QStringList{"time_stamp", "up_dt", "row_no", "auto_e_no"}.contains(column.name))
                    kept << (column.name == "date" || column.name == "user" || column.name == "add"
                                 ? quoted(column.name)
                                 : column.name);
            }
            for (const std::string& line : rows("select " + kept.join(", ") + " from " + quoted(table)))
                all.push_back(table.toStdString() + ": " + line);
        }
        std::ranges::sort(all);
        return all;
    }

    void expectSoundBooks()
    {
        const ResultSet lines = requireRows(
            R"(select book_type, ref_no1, e_no, "date", ac_desc, drcr, amount, amt_adj, reco_dt from fatrns)");
        std::map<QString, std::pair<Money, Money>> sides; // by document
        std::map<QString, Money> adjusted;                // by line
        std::set<QString> keys;
        std::map<QString, QString> ledgerOf;
        for (const Row& line : lines) {
            auto& [debits, credits] = sides[lineKey(line["ref_no1"].text(), line["date"])];
            (line["drcr"] == "Dr" ? debits : credits) += line["amount"].money();
            const QString key = lineKey(line["e_no"].text(), line["date"]);
            EXPECT_TRUE(!line["e_no"].isEmpty() && keys.insert(key).second) << key.toStdString() << " " << trail();
            adjusted[key] = line["amt_adj"].money();
            ledgerOf[key] = line["ac_desc"].text();
            EXPECT_TRUE(line["reco_dt"].isEmpty() || line["ac_desc"] == "Bank")
                << key.toStdString() << " of " << line["ac_desc"].text().toStdString() << " is cleared. " << trail();
        }

        // A link is stored from each of its lines, and adds to the adjusted amount of the line that it is stored from.
        const std::map<QString, QString> accounts = posted().accounts;
        std::map<QString, Money> linked;
        std::multiset<std::tuple<QString, QString, QString>> fromEach;
        for (const Row& link : UseTable("fatrns1")) {
            const QString from = lineKey(link["ref_no1"].text(), link["no1_dt"]);
            const QString to = lineKey(link["ref_no2"].text(), link["no2_dt"]);
            EXPECT_TRUE(keys.contains(from) && keys.contains(to))
                << "A link leads to no line: " << from.toStdString() << " " << to.toStdString() << " " << trail();
            linked[from] += link["amount"].money();
            const bool sameYear = yearBeginning(link["no1_dt"].date()) == yearBeginning(link["no2_dt"].date());
            EXPECT_TRUE(!sameYear || ledgerOf[from] == ledgerOf[to])
                << "A link joins " << ledgerOf[from].toStdString() << " and " << ledgerOf[to].toStdString() << ": "
                << from.toStdString() << " " << to.toStdString() << " " << trail();
            const auto accountOf = [&](const QString& line) {
                return accounts.contains(line) ? accounts.at(line).section(u'|', 0, 0) : QString();
            };
            EXPECT_TRUE(sameYear || accountOf(from) == accountOf(to))
                << "A link joins the accounts " << accountOf(from).toStdString() << " and "
                << accountOf(to).toStdString() << ": " << from.toStdString() << " " << to.toStdString() << " "
                << trail();
            fromEach.insert({from, to, link["amount"].text()});
        }
        for (const auto& [from, to, amount] : fromEach) {
            EXPECT_EQ(fromEach.count({from, to, amount}), fromEach.count({to, from, amount}))
                << "A link of " << amount.toStdString() << " from " << from.toStdString() << " to " << to.toStdString()
                << " has no mirror. " << trail();
        }
        for (const auto& [key, amount] : adjusted)
            EXPECT_EQ(amount, linked[key]) << "The adjusted amount of " << key.toStdString() << " " << trail();

        std::set<QString> documents;
        for (const Row& year : UseTable("fin_year")) {
            const QString code = year["fin_code"].text();
            for (const Kind& kind : kinds) {
                for (const Row& document : UseTable(tableOfYear(kind.table, code))) {
                    const QString key =
                        lineKey(documentKey(kind.book_type, document[kind.number].whole()), document[kind.date]);
                    documents.insert(key);
                    const Money total = expectedTotal(kind, document);
                    const auto& [debits, credits] = sides[key];
                    EXPECT_TRUE(debits == total && credits == total)
                        << key.toStdString() << " of " << total.text().toStdString() << " is posted with "
                        << debits.text().toStdString() << " Dr and " << credits.text().toStdString() << " Cr. "
                        << trail();
                }
            }
            expectStockOfYear(code);
            expectLinesAsTypedAfresh(code);
            expectKnownNames(code);
        }
        expectTyresAsTheirBills();
        expectMastersToNameTheLatestLedgers();
        for (const auto& [key, both] : sides) {
            const QString book = key.left(2);
            const bool isOurs = std::ranges::any_of(kinds, [&](const Kind& k) { return book == k.book_type; });
            EXPECT_TRUE(!isOurs || documents.contains(key)) << key.toStdString() << " lacks its document. " << trail();
        }
    }

    /// A driver, a vehicle or a branch names a ledger as the latest year that has its account does, and no two drivers
    /// have one account.
    void expectMastersToNameTheLatestLedgers()
    {
        const Chart chart = chartNow();
        std::map<QString, QString> driverOf;
        for (const auto& [table, column] : masterNames) {
            for (const Row& row : UseTable(table)) {
                const QString name = row[column].text();
                const QString account = chart.accountOf(name);
                if (account.isEmpty())
                    continue;
                EXPECT_TRUE(sameName(chart.latestName(account), name))
                    << table << " names " << name.toStdString() << ", which the latest year calls "
                    << chart.latestName(account).toStdString() << ". " << trail();
                if (table == std::string("driver")) {
                    const auto [other, isNew] = driverOf.emplace(account, name);
                    EXPECT_TRUE(isNew) << "The drivers " << name.toStdString() << " and " << other->second.toStdString()
                                       << " have one account. " << trail();
                }
            }
        }
    }

    /// A line names a ledger and an item of its own year, and a vehicle that there is.
    void expectKnownNames(const QString& code)
    {
        const auto namesIn = [](const Sql& query) {
            std::set<QString> names;
            for (const Row& row : requireRows(query))
                names.insert(row.at(0).text().toUpper());
            return names;
        };
        const std::set<QString> ledgers = namesIn("select ac_desc from " + quoted(yearTable("mast", code)));
        const std::set<QString> items = namesIn("select item_code from " + quoted(yearTable("item", code)));
        const std::set<QString> vehicles = namesIn("select veh_no from vehicle");
        for (const Row& line : UseTable("fatrns")) {
            if (codeOfYearBeginning(yearBeginning(line["date"].date())) == code) {
                EXPECT_TRUE(ledgers.contains(line["ac_desc"].text().toUpper()))
                    << line["e_no"].text().toStdString() << " is posted to " << line["ac_desc"].text().toStdString()
                    << ", which is no ledger of its year. " << trail();
            }
        }
        for (const QString table : {"purchase1", "sales1", "veh_exp1"}) {
            for (const Row& line : UseTable(yearTable(table, code))) {
                const QString item = line["item_code"].text().toUpper();
                EXPECT_TRUE(item.isEmpty() || items.contains(item))
                    << table.toStdString() << " names the item " << item.toStdString() << ". " << trail();
            }
        }
        for (const Kind& kind : kinds) {
            for (const QString& table : {kind.table, kind.table + "1"}) {
                if (!schema::findTable(table))
                    continue;
                const ResultSet rows = UseTable(tableOfYear(table, code));
                for (const Row& row : rows.has("veh_no") ? rows : ResultSet()) {
                    const QString vehicle = row["veh_no"].text().toUpper();
                    EXPECT_TRUE(vehicle.isEmpty() || vehicles.contains(vehicle))
                        << table.toStdString() << " names the vehicle " << vehicle.toStdString() << ". " << trail();
                }
            }
        }
    }

    /// A tyre with a supplier is on a purchase bill, and its value starts from its price; a retread row closed by a
    /// bill has the bill's date and value, and the row after a retread row starts from the value that it came back
    /// with; a tyre on a vehicle repeats its history, whose charge is then the TI posting of its document. Each history
    /// is one that the tyre master would take as it is, and an issued tyre keeps its price.
    void expectTyresAsTheirBills()
    {
        std::set<QString> bought;
        std::map<std::tuple<QString, QString, QString>, Row> retreaded; // by year, bill and tyre: date, party, amount
        for (const Row& year : UseTable("fin_year")) {
            const QString code = year["fin_code"].text();
            for (const QString& number : UseTable(yearTable("tyre_p1", code)).texts("tyre_no"))
                bought.insert(number.toUpper());
            for (const Row& line : requireRows("select b.tr_no, b.dt, b.ac_desc, l.tyre_no, l.amount from " +
                                               quoted(yearTable("tyre_r", code)) + " b join " +
                                               quoted(yearTable("tyre_r1", code)) + " l on l.tr_no = b.tr_no"))
                retreaded[{code, line["tr_no"].text(), line["tyre_no"].text().toUpper()}] = line;
        }
        for (const Row& tyre : UseTable("tyre")) {
            const QString number = tyre["tyre_no"].text();
            EXPECT_TRUE(tyre["ac_desc"].isEmpty() || bought.contains(number.toUpper()))
                << number.toStdString() << " of " << tyre["ac_desc"].text().toStdString() << " is on no purchase bill. "
                << trail();
        }
        const ResultSet history = requireRows("select * from tyre1 order by tyre_no, row_no");
        for (int i = 0; i < int(history.size()); ++i) {
            const Row& row = history[i];
            const std::string what =
                row["tyre_no"].text().toStdString() + " issued on " + row["i_dt"].text().toStdString();
            if (!row["ref_desc"].isEmpty() && row["tr_no"].whole() != 0) {
                const QString code = codeOfYearBeginning(yearBeginning(row["ret_dt"].date()));
                const auto bill = retreaded.find({code, row["tr_no"].text(), row["tyre_no"].text().toUpper()});
                EXPECT_TRUE(bill != retreaded.end() && bill->second["dt"].date() == row["ret_dt"].date() &&
                            bill->second["ac_desc"] == row["ref_desc"] &&
                            row["cur_value"].money() == row["last_value"].money() + bill->second["amount"].money())
                    << what << " is closed by retread bill " << row["tr_no"].text().toStdString() << " on "
                    << row["ret_dt"].text().toStdString() << " with " << row["cur_value"].text().toStdString()
                    << ", which does not say so. " << trail();
            }
            const bool followed = i + 1 < int(history.size()) && history[i + 1]["tyre_no"] == row["tyre_no"];
            if (!row["ref_desc"].isEmpty() && followed) {
                EXPECT_TRUE(!row["ret_dt"].isEmpty() &&
                            history[i + 1]["last_value"].money() == row["cur_value"].money())
                    << what << " to " << row["ref_desc"].text().toStdString() << " came back on "
                    << row["ret_dt"].text().toStdString() << " with " << row["cur_value"].text().toStdString()
                    << ", and the next line starts from " << history[i + 1]["last_value"].text().toStdString() << ". "
                    << trail();
            }
        }
        std::map<QString, Value> issuedPrices;
        for (const Row& tyre : UseTable("tyre")) {
            const ResultSet own = history.filtered([&](const Row& row) { return row["tyre_no"] == tyre["tyre_no"]; });
            const Value& start = own.empty() ? tyre["cur_value"] : own[0]["last_value"];
            EXPECT_EQ(start, tyre["pur_value"])
                << tyre["tyre_no"].text().toStdString() << " was bought for " << tyre["pur_value"].text().toStdString()
                << ", and its value starts from " << start.text().toStdString() << ". " << trail();
            const std::string tyre_no = tyre["tyre_no"].text().toStdString();
            HistoryCheck check(tyre["pur_dt"].date());
            for (const Row& row : own) {
                const auto fault = check.next(row);
                EXPECT_FALSE(fault) << tyre_no << " bought on " << tyre["pur_dt"].text().toStdString()
                                    << " has a line of " << row["i_dt"].text().toStdString()
                                    << " that the tyre master refuses: " << (fault ? fault->message.toStdString() : "")
                                    << " " << trail();
            }
            const QString number = tyre["tyre_no"].text().toUpper();
            if (const auto price = m_issuedPrices.find(number); price != m_issuedPrices.end()) {
                EXPECT_EQ(tyre["pur_value"], price->second)
                    << tyre_no << " was issued at the price " << price->second.text().toStdString() << ". " << trail();
            }
            if (std::ranges::any_of(own, [](const Row& row) { return !row["i_dt"].isEmpty(); }))
                issuedPrices[number] = tyre["pur_value"];
            if (own.empty() || own.back()["veh_no"].isEmpty())
                continue;
            const Row state = tyreState(own, tyre["pur_value"].money());
            for (const char* column : {"veh_no", "i_dt", "ret_dt", "cur_value"})
                EXPECT_EQ(tyre[column], state[column])
                    << tyre["tyre_no"].text().toStdString() << " on a vehicle repeats its " << column << " wrongly. "
                    << trail();
        }
        m_issuedPrices = std::move(issuedPrices);
    }

    /// Every stored line is one that typing it afresh under its document's head would allow: a stock issue's vehicle
    /// is its transporter's, a rent entry's cab is out on the entry's day and not rent free (no issue here goes rent
    /// free after its lines), and a party's bill number is on one bill of the year.
    void expectLinesAsTypedAfresh(const QString& code)
    {
        const auto of = [&](const QString& table) { return quoted(yearTable(table, code)); };
        std::map<QString, QString> owners;
        for (const Row& vehicle : UseTable("vehicle"))
            owners[vehicle["veh_no"].text().toUpper()] = vehicle["tran_name"].text();
        for (const Row& line : requireRows(R"(select h.vouch_no, h."date", h.tran_name, l.veh_no from )" + of("sales") +
                                           " h join " + of("sales1") + " l on l.vouch_no = h.vouch_no")) {
            const QString vehicle = line["veh_no"].text();
            const QString owner = ledgerOfDay(owners[vehicle.toUpper()], line["date"].date());
            EXPECT_TRUE(vehicle.isEmpty() || sameName(owner, line["tran_name"].text()))
                << "SI-" << line["vouch_no"].text().toStdString() << " charges "
                << line["tran_name"].text().toStdString() << " for " << vehicle.toStdString() << " of "
                << owner.toStdString() << ". " << trail();
        }
        for (const Row& line :
             requireRows("select h.entry_no, h.entry_dt, l.veh_no, l.amount from " + of("rent_entry") + " h join " +
                         of("rent_entry1") + " l on l.entry_no = h.entry_no")) {
            const QString refusal =
                refusalOfRent(line["veh_no"].text(), line["entry_dt"].date(), line["amount"].money());
            EXPECT_EQ(refusal, "") << "RE-" << line["entry_no"].text().toStdString() << " of "
                                   << line["entry_dt"].text().toStdString() << " charges "
                                   << line["amount"].text().toStdString() << ". " << trail();
        }
        for (const auto& [table, party, bill] :
             {std::tuple("veh_exp", "ref_desc", "bill_no"), std::tuple("vd_exp", "ref_desc", "bill_no"),
              std::tuple("tyre_p", "ac_desc", "invo_no"), std::tuple("tyre_r", "ac_desc", "invo_no")}) {
            const QString both = QString(party) + ", " + bill;
            for (const std::string& twice : rows("select " + both + " from " + of(table) + " where " + bill +
                                                 " <> '' group by " + both + " having count(*) > 1"))
                ADD_FAILURE() << table << " has the bill " << twice << " twice. " << trail();
        }
    }

    void expectStockOfYear(const QString& code)
    {
        std::map<QString, Money> moved; // by item and branch
        for (const auto& [table, sign] : {std::pair("purchase", 1), std::pair("sales", -1)}) {
            const ResultSet lines =
                requireRows("select h.br_code, l.item_code, l.qty from " + quoted(yearTable(table, code)) + " h join " +
                            quoted(yearTable(QString(table) + "1", code)) + " l on l.vouch_no = h.vouch_no");
            for (const Row& line : lines) {
                Money& sum = moved[line["item_code"].text().toUpper() + u'@' + line["br_code"].text()];
                sum += sign > 0 ? line["qty"].money() : -line["qty"].money();
            }
        }
        for (const Row& stock : UseTable(yearTable("item1", code))) {
            const QString key = stock["item_code"].text().toUpper() + u'@' + stock["br_code"].text();
            EXPECT_EQ(stock["qoh"].money(), stock["op_bal"].money() + moved[key])
                << "The stock of " << key.toStdString() << " in year " << code.toStdString() << " " << trail();
            moved.erase(key);
        }
        for (const auto& [key, qty] : moved)
            EXPECT_TRUE(qty.isZero()) << key.toStdString() << " moves without a stock row. " << trail();
    }

    std::mt19937 m_random{GetParam()};
    std::mt19937 m_yearsEnd{~GetParam()};
    std::mt19937 m_chart{GetParam() * 7919 + 17};
    std::mt19937 m_heads{GetParam() * 104729 + 3};
    std::mt19937* m_chance = &m_random; ///< that of the step
    std::map<Screen*, const Kind*> m_kindOf;
    std::map<Screen*, int> m_numberOf;
    std::set<Screen*> m_lists;               ///< matchings and clearings that wait to be saved
    std::map<QString, Value> m_issuedPrices; ///< by tyre, after the step before
    int m_opened = 0;
    Texts m_trail;
    int m_renames = 0;
    int m_bills = 0;
    bool m_linksMayChange = false;
    bool m_postsNothing = false; ///< the step works on the chart or the year's end, and posts nothing
    bool m_readersKeep = false;  ///< and changes no opening either
};

TEST_P(RandomOffice, KeepsTheBooksWhole)
{
    const int steps = qEnvironmentVariableIntValue("DRAVONA_RANDOM_STEPS");
    work(steps > 0 ? steps : 60);
    if (qEnvironmentVariableIsSet("DRAVONA_RANDOM_TRAIL"))
        std::cout << trail() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Whole, RandomOffice, testing::ValuesIn(seeds()));

} // namespace

/*
 * Enters, shows and prints vouchers of several books on one screen, with one tab for each book.
 * The pointer book decides which tables are used, which fields show and which ledgers are offered;
 * useBook() changes it, called by turnTo() for a tab and by start() for a voucher asked for.
 * Ledgers are read once into memory, and the account lists and the checks of the lines work from
 * that copy. When a voucher is saved, savecheck() tests it, and linksOnEdit() and postings()
 * supply what follows from it in the accounts.
 */
#include "libs/report_output.h"
#include "libs/screens/document_screen.h"
#include "progs/accounts/chart.h"
#include "progs/accounts/vouchers.h"

#include <QTabBar>

/// Voucher entry: the five books, a page each. Opened with a number and a book type, it shows that voucher.
class books : public DocumentScreen {
public:
    books()
        : DocumentScreen("Voucher Entry", {.table = "books_cp",
                                           .order = "date",
                                           .number = "ref_no",
                                           .book_type = "CP",
                                           .limitedToUsersBranches = false})
    {
    }

private:
    using Account = VoucherBook::Account;

    void build() override
    {
        AddUserDet("Voucher Entry");
        askBeforeCancel();
        reloadListsOnF5();
        // Comes before the fields are built, because their lists filter the ledgers read here.
        readLedgers();

        buildPages();
        buildHeader();
        buildLines();
        addBrowsingButton("Pr&int", [this] { print(); });
    }

    void buildPages()
    {
        pages = new QTabBar;
        pages->setFocusPolicy(Qt::NoFocus);
        pages->setExpanding(false);
        // Tabs are added in the order of VoucherBook::all(), so a tab's index is also the index of
        // its book. The handler below and start() rely on this.
        for (const VoucherBook& each : VoucherBook::all())
            pages->addTab(each.page);
        addWidget(pages);
        connect(pages, &QTabBar::currentChanged, this,
                [this](int page) { handle([&] { turnTo(VoucherBook::all()[page]); }); });
        // The second tab gets F6, the third F7 and so on. The first has no key, because F5 reloads
        // the lists.
        for (int page = 1; page < pages->count(); ++page)
            onKey(Qt::Key(Qt::Key_F5 + page), [this, page] { pages->setCurrentIndex(page); });
    }

    void buildHeader()
    {
        group("Voucher", 4);
        number = unique(addWhole("Re&frence No.", "ref_no")->skippedByTab());
        branch = addBranch("Branch", "br_code");
        branch->onFreshValue([this] { followBranch(); });
        voucherNo =
            addWhole("Voucher No", "sref_no")->described("Voucher No.")->onValue([this] { return isFreeVoucherNo(); });
        date = addDate("Voucher Date", "date")->onValue([this] { return withinYear(date) && withinEntryDays(date); });

        // Reads book each time it is asked, so the fields that use it follow a change of page.
        const Condition onBank = [this] { return book->account == Account::Bank; };
        account =
            addCombo("Book", "ac_desc", Choices{[this] { return bookLedgers(); }, "ac_desc"}.keptIn(FinTable("mast")));
        // In a cash book the account is on view but can't be changed; followBranch() fills it from
        // the branch. A journal has no such account.
        account->wide(2)->enabledWhen(onBank)->visibleWhen([this] { return !book->isJournal(); });
        cheque = addText("Cheque No.", "chq_no")->visibleWhen(onBank)->onFreshValue([this] {
            // A repeated cheque number is only questioned, not forbidden: the operator may answer
            // yes and go on.
            return !anotherRowHas(keyIs("chq_no", cheque->value())) ||
                   askYesNo("Cheque No. already entered, still you wants to continue?");
        });
        const Field* chequeDate = addDate("Cheque Dt.", "chq_dt")->visibleWhen(onBank);
        searchBy({number, branch, voucherNo, date, account, cheque, chequeDate});
    }

    void buildLines()
    {
        group();
        lines = addLines("Lines", {.tablename = book->linesTable(),
                                   .tablenameinfy = true,
                                   .link = "ref_no",
                                   .storedWith = "ac_desc",
                                   .workColumns = {{"grsubdesc", Kind::Text, 50}},
                                   .visibleRows = 13});
        lines
            ->growsWhen([](const Row& line) { return !line["ac_desc"].isEmpty(); },
                        [this](Row& added, const Row& above) { proposeLine(added, above); })
            ->onRemoval([this] { addUp(); });

        lineGroup = lines->addCombo("Group", "grsubdesc", namesFrom("group_sh", "grsubdesc"))->sized(24);
        // The list depends on the group of the same line, so it is built anew on each entry to the
        // cell.
        lineAccount =
            lines->addCombo("Account Description", "ac_desc",
                            Choices{[this] { return groupLedgers(); }, "ac_desc"}.orTyped().refreshedOnEntry());
        lineAccount->sized(26)->onValue([this] { return acceptAccount(); });
        lineAccount->naming({FinTable("mast"), "ac_desc", "Select from the List"});
        lines->addText("Particular", "particular")->sized(30);
        vehicle =
            lines->addCombo("Vehicle No.", "veh_no",
                            Choices{ownVehicles, "veh_no", {}, {{{}, "veh_no1", 6}, {{}, "veh_no", 18}}}.orTyped());
        vehicle->naming({"vehicle", "veh_no", "Select From the List"});
        vehicle->capitals()->onValue([this] {
            // A vehicle that the line already holds in storage passes even when the list no longer
            // offers it, so an old voucher can still be edited.
            return vehicle->chosenRow() || holdsStoredValue(*vehicle) || vehicle->refuse("Select From the List");
        });
        lines->addText("Bill No.", "bill_no")->sized(10);
        side = lines->addCombo("Dr/Cr", "drcr", fixedChoices({"Dr", "Cr"}))->onLeave([this] { addUp(); });
        amount = lines->addAmount("Amount", "amount")->onLeave([this] {
            // A line without an account may be left with no amount, so the blank line at the end
            // doesn't hold the operator.
            if (!lineAccount->isEmpty() && !amount->money().isPositive())
                return amount->refuse("Enter valid amount");
            addUp();
            return true;
        });

        group({}, 4);
        addText("User", "user_id")->shownOnly();
        addWidget(new QWidget, 2);
        total = addAmount("Amount", "amount")->shownOnly()->sized(16);
    }

    // The lists.

    void readLedgers()
    {
        ledgers =
            requireRows("select ac_desc, grsubdesc, bank_acc, veh_exp from " + FinTable("mast") + " order by ac_desc");
    }

    void reloadLists() override
    {
        // The ledgers are read first, since the lists reloaded next are filtered from them.
        readLedgers();
        DocumentScreen::reloadLists();
    }

    ResultSet bookLedgers() const
    {
        return ledgers.filtered([this](const Row& ledger) {
            return book->account == Account::Bank ? ledger["bank_acc"].flag() : ledger["grsubdesc"] == "Cash In Hand";
        });
    }

    /// Without a group every ledger is offered, and the group follows the choice.
    ResultSet groupLedgers() const
    {
        // The group is taken once, before the filter runs, and not read from the field again for
        // each ledger.
        return ledgers.filtered([chosen = lineGroup->value()](const Row& ledger) {
            return chosen.isEmpty() || ledger["grsubdesc"] == chosen;
        });
    }

    static ResultSet ownVehicles()
    {
        ResultSet vehicles = requireRows("select veh_no from vehicle where owned_by = 'OWN'");
        // The last four characters come first in the list and in its order: "XX01AB1234" is found
        // under "1234". Numbers that end alike are then sorted by the full number.
        vehicles.addColumn({"veh_no1"}, [](const Row& each) { return each["veh_no"].text().trimmed().right(4); });
        vehicles.sortBy("veh_no1, veh_no");
        return vehicles;
    }

    // The pages.

    void useBook(const VoucherBook& next)
    {
        // Must be set before account->reload() below, because bookLedgers() reads it to choose
        // between bank and cash ledgers.
        book = &next;
        document.book_type = next.book_type;
        switchTable(next.table(), next.linesTable());
        account->reload();
    }

    void turnTo(const VoucherBook& next)
    {
        // start() calls useBook() and then selects the tab, which ends up here with the book
        // already set. Without this return the screen would jump to the last voucher and lose the
        // one asked for.
        if (&next == book)
            return;
        useBook(next);
        colour_btls1->toLast();
        colour_btls1->Cancel();
    }

    bool start() override
    {
        // The first argument is the voucher number, the second the book type. The book is changed
        // only if its table holds that voucher; a number that can't be found goes to
        // startWithoutAskedDocument(), and with no number the screen starts as usual.
        const VoucherBook* asked = VoucherBook::find(argument(1).text());
        if (asked && holdsAskedDocument(FinTable(asked->table()))) {
            useBook(*asked);
            // The distance from the first book gives the tab, as book pointers point into
            // VoucherBook::all().
            pages->setCurrentIndex(int(asked - VoucherBook::all().data()));
        } else if (!argument(0).isEmpty()) {
            return startWithoutAskedDocument(asked ? asked->table() : colour_btls1->table.tablename);
        }
        return DocumentScreen::start();
    }

    // Showing and entering.

    void showRecord() override
    {
        // Recovery is offered only for a voucher that truly has no lines; if they merely couldn't
        // be read, rebuilding them would be wrong. The lines are loaded again only after the
        // recovery has succeeded.
        if (hasRow() && lines->allLines().empty() && !linesAreUnread() &&
            askYesNo("Entry not found recover from Accounts?") && recoverLines(*book, stored()))
            loadLines();
        // The group isn't stored with the line, so it is looked up from the ledger. A line whose
        // ledger isn't found keeps its group as it was.
        lines->changeLines([this](ResultSet& all) {
            for (Row& line : all) {
                if (const Row* ledger = ledgers.find("ac_desc", line["ac_desc"]))
                    line["grsubdesc"] = (*ledger)["grsubdesc"];
            }
        });
    }

    bool startAdd() override
    {
        DocumentScreen::startAdd();
        date->setValue(state()._sys_date);
        side->setValue(book->usualSide());
        return true;
    }

    bool startEdit() override
    {
        leftStoredBranch = false;
        return true;
    }

    /// A voucher that returns to its stored branch gives the other branch's number and cash ledger back.
    void followBranch()
    {
        if (!branch->chosenRow())
            return;
        // Follows a voucher of branch A being edited. Passing through A changes nothing, as it
        // neither was nor is moved. Choosing B gives a new number from B. Going back to A finds
        // the flag still set, so the stored number and account return, and the flag is cleared.
        const bool moved = isNewOrChanged(branch);
        if (!std::exchange(leftStoredBranch, moved) && !moved)
            return;
        voucherNo->setValue(moved ? Value(GiveNewRecId(table(), "sref_no", keyIs("br_code", branch->value())))
                                  : stored()["sref_no"]);
        // The branch has the newest year's name, which an earlier year may not give its cash ledger.
        const auto cashOfBranch = [&] {
            const QString cash =
                ExecuteScallerStr("select cash_ac from branch" + where(keyIs("br_code", branch->value())));
            return ledgerOfDay(cash, state()._fi_ed_dt);
        };
        // Only cash books take their account from the branch; in a bank book the operator chooses
        // it.
        if (book->account == Account::Cash)
            account->setValue(moved ? Value(cashOfBranch()) : stored()["ac_desc"]);
    }

    bool isFreeVoucherNo()
    {
        if (branch->isEmpty()) {
            voucherNo->clear();
            return voucherNo->refuse("Enter Branch First.");
        }
        // Numbers are unique within a branch and a book, so two branches may both have a voucher
        // 15.
        return !anotherRowHas(Sql::all({keyIs("br_code", branch->value()), keyIs("sref_no", voucherNo->value())})) ||
               voucherNo->refuse("Voucher No. already exists.");
    }

    bool acceptAccount()
    {
        const Row* ledger = lineAccount->chosenRow();
        if (!ledger)
            return lineAccount->refuse("Select from the List");
        // Sets the group to that of the chosen ledger, so the two can't disagree on a line.
        lineGroup->setValue((*ledger)["grsubdesc"]);
        return true;
    }

    ResultSet accountLines() const { return lines->linesWith("ac_desc"); }
    void addUp() { total->setValue(voucherAmount(*book, accountLines())); }

    /// In the journal the new line is the one that would balance the voucher.
    void proposeLine(Row& added, const Row& above) const
    {
        // With 1000 on Dr and 600 on Cr the net debit is 400, so the new line proposes Cr 400.
        // When debits don't exceed credits the book's usual side is taken. Outside the journal the
        // amount starts at zero.
        const Money unbalanced = book->isJournal() ? netDebit(accountLines()) : Money();
        added["particular"] = above["particular"];
        added["drcr"] = unbalanced.isPositive() ? "Cr" : book->usualSide();
        added["amount"] = unbalanced.abs();
    }

    // Saving.

    bool savecheck() override
    {
        // The total is worked out again first, because the check for a positive amount below
        // relies on it.
        addUp();
        if (!CHECKEMPTY({branch, voucherNo, date}))
            return false;
        if (date->date() < state()._fi_st_dt || date->date() > state()._fi_ed_dt)
            return date->refuse("Invalid Date.");
        if (!book->isJournal() && !CHECKEMPTY(account))
            return false;
        if (!total->money().isPositive())
            return lineGroup->refuse("Invalid Amount.");
        // Lines without an account are passed over here, just as accountLines() leaves them out of
        // the sums.
        if (!lines->checkLines([this](const Row&) { return lineAccount->isEmpty() || isWholeLine(); }))
            return false;
        if (book->isJournal() && !netDebit(accountLines()).isZero()) {
            lines->focus();
            return refuse("Dr/Cr amount not match.");
        }
        return isFreeVoucherNo() && CHECKEMPTY(number) && (isadding() || MyLocate(number));
    }

    bool isWholeLine()
    {
        if (side->isEmpty())
            return side->refuseInStatus("Dr/Cr can't be left blank.");
        if (amount->isEmpty())
            return amount->refuseInStatus("Amount can't be left blank");
        if (amount->money().isNegative())
            return amount->refuse("Enter valid amount");
        // The vehicle is required only for ledgers marked as vehicle expense; a ledger that isn't
        // in the list makes no such demand.
        const Row* ledger = ledgers.find("ac_desc", lineAccount->value());
        return !ledger || !(*ledger)["veh_exp"].flag() || !vehicle->isEmpty() || vehicle->refuse("Enter Vehicle No.");
    }

    Links linksOnEdit() const override { return linksAfterEdit(stored(), storedLines(), row(), enteredLines()); }

    Postings postings(const Row& voucher, const ResultSet& accounts) const override
    {
        return voucherPostings(*book, voucher, accounts);
    }

    QString logLine(Change change) const override
    {
        // Only an added voucher is named by its entered number. In the other cases the stored row
        // gives it, so the log names the voucher as it was known before.
        return "Voucher Entry" + wordOf(change) +
               documentKey(book->book_type, (change == Change::Added ? row() : stored())["ref_no"].whole());
    }

    void print()
    {
        if (!hasRow())
            return;
        Report voucher{.layout = "cash_voucher", .rows = accountLines(), .twoDigitYears = false};
        for (const QString column : {"ref_no", "sref_no", "date", "chq_no", "chq_dt", "user_id"})
            voucher.values[column] = stored()[column];
        voucher.values["book"] = stored()["ac_desc"];
        voucher.values["voucher_amount"] = stored()["amount"];
        // Cuts the label at " (" and drops " Book": a page called "Journal Book (F9)" would be
        // printed as "Journal".
        voucher.values["title"] = book->page.section(" (", 0, 0).remove(" Book");
        voucher.values["branch"] = branch->asColumn().display(branch->value());
        // Splits the amount into dr_amount and cr_amount. A Dr line of 250 gets 250 in the first
        // and an empty value in the second.
        for (const QString lineSide : {"Dr", "Cr"}) {
            voucher.rows.addColumn({lineSide.toLower() + "_amount", Kind::Amount}, [&](const Row& line) {
                return line["drcr"] == lineSide ? line["amount"] : Value();
            });
        }
        outputReport(std::move(voucher));
    }

    // Points at an element of VoucherBook::all(), which lets turnTo() compare addresses to tell
    // books apart.
    const VoucherBook* book = VoucherBook::all().data();
    ResultSet ledgers;
    bool leftStoredBranch = false;

    QTabBar* pages = nullptr;
    Field* number = nullptr;
    mcombobox* branch = nullptr;
    Field* voucherNo = nullptr;
    Field* date = nullptr;
    mcombobox* account = nullptr;
    Field* cheque = nullptr;
    Field* total = nullptr;
    LineGrid* lines = nullptr;
    Field* lineGroup = nullptr;
    mcombobox* lineAccount = nullptr;
    mcombobox* vehicle = nullptr;
    Field* side = nullptr;
    Field* amount = nullptr;
};

template std::unique_ptr<Screen> makeScreen<books>();

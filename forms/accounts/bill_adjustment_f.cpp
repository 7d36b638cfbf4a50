/*
 * Lets the operator pick a party, then one of its bills, and enter which payments settle that bill
 * and by how much. readParty() fetches the party's bills and payments into lines, from which the
 * bill list and the payment list are offered. readBill() adds the links the bill already has, and
 * the grid starts from them. A payment is known by its key together with its date, so both must be
 * set before available() can tell how much may be matched. save() passes on the bill, the entered
 * links and the stored ones, then reads the party again.
 */
#include "libs/screens/screen.h"
#include "progs/accounts/bill_adjustment.h"
#include "progs/accounts/chart.h"
#include "progs/accounts/vouchers.h"
#include "progs/core/financial_years.h"

/// Matches one bill of a party with the payments that settle it.
class bill_adjustment_f : public Screen {
public:
    bill_adjustment_f() : Screen("Bill Adjustment") {}

private:
    void build() override
    {
        AddUserDet("Bill Adjustment");
        ledgers = requireRows("select ac_desc, grsubdesc from " + FinTable("mast") + " order by ac_desc");

        group("Party", 3);
        // Another group invalidates the chosen party and with it the bills and links, so all three
        // are emptied.
        subGroup = addCombo("Under Group", {}, namesFrom("group_sh", "grsubdesc", partySubGroups()))
                       ->sized(24)
                       ->onFreshValue([this] {
                           party->clear();
                           party->reload();
                           showLines({});
                       });
        party = addCombo("Party", {}, {[this] { return parties(); }, "ac_desc"});
        party->sized(30)->onFreshValue([this] { return readParty(); });
        // Marking the party as fresh makes readParty() run again, this time with the new setting
        // of the check box.
        openOnly = addCheck("&Balance Bills")->skippedByTab()->onChange([this] { party->setFresh(true); });
        openOnly->setValue(true);

        group("Bill", 4);
        bill = addCombo("Bill No.", {},
                        {[this] { return lines.bills; },
                         "ref_no",
                         {},
                         {{"No.", "ref_no", 7},
                          {"Ref.No.", "e_no"},
                          {"Date", "date", 11},
                          {"Balance", "balance"},
                          {"Amount", "amount"},
                          {"Bill No.", "bill_no"},
                          {"Particular", "particular", 30}}});
        bill->sized(10)->onValue([this] { return readBill(); });
        billFields = {addDate("Bill Date", "date"), addAmount("Bill Amount", "amount"),
                      addAmount("Bal.Amount", "balance"), addText("Particular", "particular")->wide()};
        for (Field* field : billFields)
            field->shownOnly();

        group("Adjusted Against");
        links = addLineGrid("Adjusted Against",
                            {{"e_no", Kind::Text, 22}, {"date", Kind::DateTime}, {"amount", Kind::Amount, 12}}, 10);
        links->growsWhen([](const Row& line) { return !line["e_no"].isEmpty() && !line["amount"].isEmpty(); });
        key = links->addText("Ref.No.", "e_no")->capitals()->onLeave([this] { return checkKey(); });
        // Proposes only into an empty amount, so a figure the operator has entered survives a
        // change of key.
        key->onFreshValue([this] {
            if (amount->isEmpty())
                proposeAmount();
        });
        key->pickFrom({{{"Ref.No.", "e_no", 14},
                        {"Date", "date", 11},
                        {"Balance", "balance"},
                        {"Cheque No.", "chq_no"},
                        {"Particular", "particular", 30}},
                       "e_no",
                       [this] { return offeredPayments(); },
                       [this](const Row& payment) { takePayment(payment); }});
        date = links->addDate("Date", "date")->shownOnly();
        amount = links->addAmount("Amount", "amount")->onValue([this] { return checkAmount(); });

        addButton("&Save", [this] { save(); });
        addCloseButton();
    }

    void escape() override
    {
        if (askYesNo("Are you sure wants to cancel?"))
            dismiss();
    }

    ResultSet parties() const
    {
        return ledgers.filtered(
            [this](const Row& ledger) { return subGroup->isEmpty() || ledger["grsubdesc"] == subGroup->value(); });
    }

    void showLines(PartyLines read)
    {
        // The new lines must be in place before the bill list is reloaded, because that list is
        // taken from them. Resetting shownBill makes readBill() fetch the links afresh, even when
        // the same bill is chosen again.
        lines = std::move(read);
        bill->clear();
        bill->reload();
        shownBill.reset();
        links->clearLines();
        for (Field* field : billFields)
            field->clear();
    }

    bool readParty()
    {
        // When the read fails the screen is still emptied, so nothing of the former party stays
        // under the new name.
        const auto read = partyLines(party->text(), openOnly->flag());
        showLines(read.value_or(PartyLines()));
        return read.has_value();
    }

    bool readBill()
    {
        const Row* chosen = bill->chosenRow();
        if (!chosen || (shownBill && isSameLine(*shownBill, *chosen))) // passing through keeps what was entered
            return true;
        // Fetched before anything on the screen changes: if it fails, the former bill and its
        // links stay together.
        const auto stored = linksOf(*chosen);
        if (!stored)
            return false;
        shownBill = *chosen;
        storedLinks = *stored;
        loadFields(*chosen);
        links->setLines(storedLinks);
        links->appendBlankLine();
        return true;
    }

    /// What a key that was typed stands for. It may occur in several years: the chosen year's comes first.
    const Row* lineOfTypedKey() const
    {
        // Payments are searched before stored links, but a line of the chosen year wins wherever
        // it stands. If a payment of 2022 and a stored link of 2023 share the key and 2023 is
        // chosen, the link is returned; with 2021 chosen, the payment is, as the first one found.
        const Row* found = nullptr;
        for (const ResultSet* rows : {&lines.payments, &storedLinks}) {
            for (const Row& line : *rows) {
                if (line["e_no"] != key->value())
                    continue;
                if (yearBeginning(line["date"].date()) == state()._fi_st_dt.year())
                    return &line;
                found = found ? found : &line;
            }
        }
        return found;
    }

    /// The most that the current line may match: what its payment has left, and what this bill already holds of it.
    /// Nothing while its key and date are those of neither.
    std::optional<Money> available() const
    {
        const Row* payment = findLine(lines.payments, links->line());
        const Row* link = findLine(storedLinks, links->line());
        if (!payment && !link)
            return std::nullopt;
        // The stored link is added because the balance left on the payment no longer contains it:
        // with 300 left and 200 already held by this bill, up to 500 may be matched.
        return (payment ? (*payment)["balance"].money() : Money()) + (link ? (*link)["amount"].money() : Money());
    }

    std::optional<ResultSet> offeredPayments() const
    {
        if (!lines.payments.empty())
            return lines.payments;
        const VoucherBook* book = VoucherBook::find((*shownBill)["e_no"].text().left(2));
        DispMess(book && !book->isJournal() ? "No Pending Bills." : "No Payments or Receipts.");
        return std::nullopt;
    }

    void setDate(const Value& moment)
    {
        links->changeLines([&](ResultSet& all) { all[links->currentLine()]["date"] = moment; }); // with its time of day
    }

    void proposeAmount()
    {
        // Cleared first, so that the current line doesn't count in the sum below. For a bill of
        // 1000 with 700 on other lines and a payment with 500 available, the proposal is the
        // smaller of 500 and 300, so 300.
        amount->clear();
        const Money unmatched = (*shownBill)["amount"].money() - links->linesWith("e_no").sum("amount");
        amount->setValue(std::min(available().value_or(Money()), unmatched).debitPart());
    }

    void takePayment(const Row& payment)
    {
        // The date goes first, as proposeAmount() finds the payment by key and date.
        setDate(payment["date"]);
        proposeAmount();
    }

    bool checkKey()
    {
        // A date that already fits the key is kept, so a payment picked from the list isn't
        // swapped for one of another year with the same key. Only an unmatched line gets its date
        // from the typed key.
        if (const Row* typed = available() ? nullptr : lineOfTypedKey())
            setDate((*typed)["date"]);
        const ResultSet& all = links->allLines();
        // Looks only at the lines above the current one, so of two equal lines the later is
        // refused. Removed lines don't count, and the same key with another date is a different
        // payment.
        const bool repeated =
            !key->isEmpty() && std::any_of(all.begin(), all.begin() + links->currentLine(), [this](const Row& above) {
                return !LineGrid::isRemoved(above) && isSameLine(above, links->line());
            });
        // A blank key also empties the date and amount, so no amount is left without a payment.
        // The blank line is then accepted, the repeated one refused.
        if (key->isEmpty() || repeated) {
            for (Field* cell : {key, date, amount})
                cell->clear();
            return !repeated || key->refuse("Refrence No. already exsits");
        }
        return available() || key->refuse("Ref. No. not found");
    }

    bool checkAmount()
    {
        if (amount->money().isNegative())
            return amount->refuse("Enter valid amount");
        if (!available())
            return amount->refuse("Bill No. not found");
        // Matching the whole of what is available is allowed; only more than that is refused.
        return amount->money() <= available() || amount->refuse(beyondBalance);
    }

    bool mayBeSaved()
    {
        if (party->isEmpty())
            return party->refuse("Party Name can't be lft blank");
        if (bill->isEmpty() || !shownBill)
            return bill->refuse("Bill No. can't be lft blank");
        // The check on each line limits it to its payment; this one limits the sum to the bill.
        // Lines of 600 and 400 pass for a bill of 1000, while 600 and 401 don't.
        if (links->linesWith("e_no").sum("amount") <= (*shownBill)["amount"].money())
            return true;
        links->focus();
        return refuse("Amount adjust can't be greater then Voucher Amount");
    }

    /// Each with what was listed of its payment, by which the save knows that line again.
    ResultSet enteredLinks() const
    {
        ResultSet entered(lines.payments.columns());
        for (const Row& link : links->linesWith("e_no")) {
            const Row* payment = findLine(lines.payments, link);
            // Starts from the listed payment and lays the link's values over it, so the amount is
            // the entered one. A link whose payment is no longer listed goes in as it is.
            entered.appendFrom(payment ? *payment : link).copyFrom(link);
        }
        return entered;
    }

    void save()
    {
        // mayBeSaved() must come first: it makes sure that shownBill holds a bill before it is
        // read here.
        if (!mayBeSaved() || !saveLinks(*shownBill, enteredLinks(), storedLinks))
            return;
        party->focus();
        readParty();
        DispMess("Entry Saved");
    }

    ResultSet ledgers;
    PartyLines lines;
    // A copy and not a pointer into lines.bills, since showLines() replaces those rows.
    std::optional<Row> shownBill;
    ResultSet storedLinks;

    Field* subGroup = nullptr;
    mcombobox* party = nullptr;
    Field* openOnly = nullptr;
    mcombobox* bill = nullptr;
    std::vector<Field*> billFields;
    LineGrid* links = nullptr;
    Field* key = nullptr;
    Field* date = nullptr;
    Field* amount = nullptr;
};

template std::unique_ptr<Screen> makeScreen<bill_adjustment_f>();

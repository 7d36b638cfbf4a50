/*
 * Prints a party's bills and payments as a reminder with the net amount due. The group narrows the
 * list of parties, and the party and kind of bills decide what paymentReminderOf() computes as of
 * today. The period then only picks which rows are listed. For that reason the report carries two
 * nets, one for the listed rows and one for the whole.
 */
#include "forms/reports/list_steps.h"
#include "libs/screens/report_screen.h"
#include "progs/accounts/chart.h"
#include "progs/reports/payment_reminder.h"

/// A party's bills with the payments matched against them, and how old the open balances are.
class bill_payment_report : public ReportScreen {
public:
    bill_payment_report() : ReportScreen("Payment Reminder", "&Cancel") {}

private:
    bool mayOpen() override
    {
        AddUserDet(windowTitle());
        mast = RunOnSql("select ac_desc, grsubdesc, ac_add1, ac_add2 from " + FinTable("mast") + " order by ac_desc",
                        "mast");
        // parties() uses mast without a check, so the screen must not open without it.
        return mast.has_value();
    }

    void build() override
    {
        group("Party", 2);
        subGroup = addCombo("Under Group", {}, namesFrom("group_sh", "grsubdesc", partySubGroups()).orTyped());
        // The first handler checks the name against the list. The second acts only on a changed
        // group, so passing through the field keeps the party already chosen.
        subGroup->wide()->onLeave([this] { return isListed(subGroup); })->onLeave([this] {
            if (!subGroup->isFresh())
                return;
            party->clear();
            party->reload();
        });
        party = addCombo("Imp. Name", {}, {[this] { return parties(); }, "ac_desc"});
        party->wide();
        leaveUnnamed(subGroup);
        leaveUnnamed(party);
        billDates = addPeriod("Bill Date From", "Bill Date To");
        group();
        // report() casts the index of the option to Bills, so the captions must keep the order of
        // that enum. "Pending" is index 1.
        bills = addOptions("Type", {"All", "Pending", "Cleared"});
        bills->setValue("Pending");
    }

    ResultSet parties() const
    {
        const Value chosen = subGroup->value();
        // An empty group lets every ledger through.
        return mast->filtered([&](const Row& ledger) { return chosen.isEmpty() || ledger["grsubdesc"] == chosen; });
    }

    std::optional<Report> report() override
    {
        const Row* ledger = party->chosenRow();
        if (!ledger) {
            party->refuse("Select Party");
            return std::nullopt;
        }
        const auto reminder =
            paymentReminderOf(party->text(), static_cast<Bills>(bills->index()), QDate::currentDate());
        if (!reminder)
            return std::nullopt;
        ResultSet rows = reminder->rowsDated(billDates.from->date(), billDates.to->date());
        // Both this call and the sum below need the rows, so they come before the rows are moved
        // into the report.
        const QStringList forLetter = addLetterColumns(rows);
        const Money listed = rows.sum("balance");
        // If the listed rows add up to 4,000 and the whole net is 10,000, the print is partial and
        // the caption says that it covers only what is listed.
        const bool isPartial = listed != reminder->net;
        // The sign is read against the side on which the bills stand. Where bills are debits, a
        // net of 500 is due from the party and -500 is due to it; where they are credits, it is
        // the reverse. The caption thus carries the direction, and the amounts are printed without
        // a sign.
        const auto due = [&](Money net) -> QString {
            if (net.isZero())
                return "Net amount due";
            return net.isPositive() == reminder->billsAreDebits ? "Net amount due from you" : "Net amount due to you";
        };
        return Report{.layout = "payment_reminder",
                      .rows = std::move(rows),
                      .values = {{"notes", reminder->notes},
                                 {"net_caption", due(listed) + (isPartial ? " on what is listed above" : "")},
                                 {"net", listed.abs()},
                                 {"is_partial", isPartial},
                                 {"whole_caption", due(reminder->net) + " on all bills and payments"},
                                 {"whole", reminder->net.abs()},
                                 {"party", party->text()},
                                 {"ac_add1", (*ledger)["ac_add1"]},
                                 {"ac_add2", (*ledger)["ac_add2"]},
                                 {"period", billDates.title()}},
                      .layoutOnly = forLetter,
                      .excel = {spreadsheet::Format::XL5}};
    }

    std::optional<ResultSet> mast;
    mcombobox* subGroup = nullptr;
    mcombobox* party = nullptr;
    DateRange billDates;
    OptionGroup* bills = nullptr;
};

template std::unique_ptr<Screen> makeScreen<bill_payment_report>();

/*
 * Lets the user filter posting lines by period, number, ledger, counter ledger, branch, user and
 * more, and prints them singly or summed. mayOpen() loads the ledgers, groups and users that the
 * combos offer. report() gathers the fields into one DataFilter, and the chosen kind decides
 * between filteredLines() and filteredSums() and names the layout.
 */
#include "libs/screens/report_screen.h"
#include "progs/reports/data_filter.h"

/// The free query over the posting lines.
class export_ac_data_f : public ReportScreen {
public:
    export_ac_data_f() : ReportScreen("A/c Reports") {}

private:
    // Only the first two kinds are named, and they must stay first in addKinds(). Kinds 2 and 3
    // are handled together as the remaining case.
    enum KindOfReport { DateWise, ByCounterLedger };

    bool mayOpen() override
    {
        AddUserDet(windowTitle());
        mast = RunOnSql("select ac_desc, grsubdesc from " + FinTable("mast") + " order by ac_desc", "mast");
        // Each query runs only if the one before it succeeded, so the last result alone tells
        // whether all three lists are there. build() then uses them without a check.
        group_sh = mast ? RunOnSql("select grsubdesc from group_sh order by grsubdesc", "group_sh") : std::nullopt;
        users = group_sh ? RunOnSql("select user_id from users order by user_id", "users") : std::nullopt;
        return users.has_value();
    }

    void build() override
    {
        group("Filters", 2);
        dates = addPeriod("From Date", "To");
        dates.from->described("Starting Date")->setValue(state()._fi_st_dt);
        dates.to->described("Ending Date")->setValue(state()._fi_ed_dt);
        numbers = addNumberRange("Ref. No. From", "To");
        subGroup = addCombo("Group", {}, choicesAmong(*group_sh, "grsubdesc"));
        // ledgersUnder() takes the pointer as it is now, so each group combo must be created
        // before the ledger combo that depends on it.
        ledger = addCombo("A/c", {}, ledgersUnder(subGroup));
        counterSubGroup = addCombo("Ref. Group", {}, choicesAmong(*group_sh, "grsubdesc"));
        counterLedger = addCombo("Ref. A/c", {}, ledgersUnder(counterSubGroup));
        branch = addBranch("Branch");
        user = addCombo("User", {}, choicesAmong(*users, "user_id"));
        particular = addText("Particular")->wide();
        vehicle = addVehicle("Truck No.", {}, {.includesOldTrucks = true});
        book = addText("Book Type")->limitedTo(2)->capitals();
        group();
        // The index is cast to Sides in report(), so the captions must follow the order of that
        // enum.
        sides = addOptions("Entry Type", {"All", "Dr", "Cr"});
        addKinds({{"Date Wise", "fatrns_dt"},
                  {"A/c to A/c Summary", "fatrns_ac_to_ac"},
                  {"A/c to Group (SubTtl) Summary", "fatrns_ac_to_group_st"},
                  {"A/c to Group Summary", "fatrns_ac_to_group"}},
                 2);
    }

    Choices ledgersUnder(const Field* itsSubGroup) const
    {
        // The group is read whenever the list is asked for, not when the combo is built. A ledger
        // list therefore follows a group changed later, and an empty group offers all the ledgers.
        const auto rows = [this, itsSubGroup] {
            const Value chosen = itsSubGroup->value();
            return mast->filtered([&](const Row& row) { return chosen.isEmpty() || row["grsubdesc"] == chosen; });
        };
        return Choices{rows, "ac_desc"}.refreshedOnEntry();
    }

    std::optional<Report> report() override
    {
        // Only the two dates are required. The other filters are passed on as they stand, even
        // when empty.
        if (!CHECKEMPTY({dates.from, dates.to}))
            return std::nullopt;
        // C++ requires these initialisers to follow the order in which DataFilter declares its
        // members.
        const DataFilter filter{.period = {dates.from->date(), dates.to->date()},
                                .firstNumber = numbers.from->whole(),
                                .lastNumber = numbers.to->whole(),
                                .subGroup = subGroup->text(),
                                .ledger = ledger->text(),
                                .counterSubGroup = counterSubGroup->text(),
                                .counterLedger = counterLedger->text(),
                                .br_code = branch->whole(),
                                .user = user->text(),
                                .particular = particular->text(),
                                .vehicle = vehicle->text(),
                                .book_type = book->text(),
                                .sides = static_cast<Sides>(sides->index())};
        // Kind 1 sums by counter ledger. Kinds 2 and 3 both sum by counter sub-group, get the same
        // rows and differ only in layout. For the date-wise kind the value goes unused.
        const SumBy by = kindIndex() == ByCounterLedger ? SumBy::CounterLedger : SumBy::CounterSubGroup;
        auto rows = kindIndex() == DateWise ? filteredLines(filter) : filteredSums(filter, by);
        if (!rows)
            return std::nullopt;
        return Report{.layout = kind().layout,
                      .rows = std::move(*rows),
                      .values = {{"_report_title", dates.title()}},
                      .layoutOnly = {"dramount", "cramount"},
                      .excel = {spreadsheet::Format::XL5}};
    }

    // The optionals keep a failed query apart from a list that is merely empty.
    std::optional<ResultSet> mast;
    std::optional<ResultSet> group_sh;
    std::optional<ResultSet> users;
    DateRange dates;
    NumberRange numbers;
    Field* subGroup = nullptr;
    Field* ledger = nullptr;
    Field* counterSubGroup = nullptr;
    Field* counterLedger = nullptr;
    Field* branch = nullptr;
    Field* user = nullptr;
    Field* particular = nullptr;
    Field* vehicle = nullptr;
    Field* book = nullptr;
    OptionGroup* sides = nullptr;
};

// The class is known only here, so its factory must be instantiated here for the linker to find
// it.
template std::unique_ptr<Screen> makeScreen<export_ac_data_f>();

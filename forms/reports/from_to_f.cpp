/*
 * Collects a period and hands it, with the command and the name that the screen was opened with,
 * to the report that the command stands for. Opening the screen fills both dates from the chosen
 * year and stores them in the shared state. Ok stores the dates entered and then looks the command
 * up in the three tables below, in turn; the table that holds it decides the target screen and the
 * order of its arguments.
 */
#include "forms/reports/report_commands.h"
#include "libs/screens/screen.h"
#include "progs/reports/ledger_sums.h"

namespace {

struct Register {
    QString book_type;
    QString title;
};

// The keys are the reportCommand constants themselves, so the launchers and this table cannot
// drift apart. Their header is included above, which has them initialised before this map copies
// them.
const std::map<QString, QString> ledgerScreens{{reportCommand::dateWiseLedger, "ledger_dwise_f"},
                                               {reportCommand::monthWiseLedger, "monthw_ledger_d_f"},
                                               {reportCommand::cashBankFlow, "cash_bank_flow_f"}};

const std::map<QString, Register> registers{{"Journal Book", {"JB", "Journal Book"}},
                                            {"Bill Register", {"BL", "Bill Register"}},
                                            {"Hire Charges", {"HC", "Hire Charges Register"}},
                                            {"Payment Register", {"RV", "Route Payment Register"}}};

/// These alone need a right of their own.
const std::map<QString, QString> finalStatements{{"Trial Balance", "trial_balance"},
                                                 {"Trial Balance Group", "trial_balance_group"},
                                                 {"Profit Loss", "profit_loss"},
                                                 {"Balance Sheet", "balance_sheet"}};

} // namespace

/// Asks for a period and opens a report. It is opened with a command and the ledger or sub-group, if there is one.
class from_to_f : public Screen {
public:
    from_to_f() : Screen("From Date - To Date") {}

private:
    void build() override
    {
        group("Period", 2);
        from = addDate("From");
        to = addDate("To");
        setDefaultButton(addButton("&Ok", [this] { openReport(); }), EnterPresses::Anywhere);
        addCloseButton("&Cancel");
    }

    bool start() override
    {
        from->setValue(state().vfrom_dt = state()._fi_st_dt);
        to->setValue(state().vto_dt = state()._fi_ed_dt);
        return true;
    }

    void openReport() const
    {
        const auto [first, last] = Period{from->date(), to->date()}.orChosenYear();
        state().vfrom_dt = first;
        state().vto_dt = last;

        // A command found nowhere opens nothing, though the period has been stored by then. "Bill
        // Register" is not in ledgerScreens but is in registers, so ledger_dwise_f gets first,
        // last, "book_type", "BL" and "Bill Register". group_summary reads the sub-group ahead of
        // the dates.
        const QString command = argument(0).text().trimmed();
        if (ledgerScreens.contains(command))
            openDirectly(ledgerScreens.at(command), {first, last, "ac_desc", argument(1)});
        else if (const auto book = registers.find(command); book != registers.end())
            openDirectly("ledger_dwise_f", {first, last, "book_type", book->second.book_type, book->second.title});
        else if (finalStatements.contains(command))
            doform(finalStatements.at(command), {first, last});
        else if (command == "group_summary")
            openDirectly("group_summary", {argument(1), first, last});
    }

    Field* from = nullptr;
    Field* to = nullptr;
};

template std::unique_ptr<Screen> makeScreen<from_to_f>();

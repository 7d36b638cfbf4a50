/*
 * Offers ledger names and passes the one picked to from_to_f, with the command for its report.
 */
#include "forms/reports/name_list_screen.h"
#include "forms/reports/report_commands.h"

/// Picks a ledger of the chosen year, or of the sub-group that is its second argument.
class list_of_ledgers : public NameListScreen {
public:
    list_of_ledgers() : NameListScreen("List of Ledgers") {}

private:
    std::optional<ResultSet> names() const override
    {
        const Sql cashOrBank = Sql::any({keyIs("grsubdesc", "Cash In Hand"), "bank_acc = 1"});
        // For cashBankFlow the offer is narrowed to cash and bank accounts; for other purposes an
        // empty Sql takes that place.
        const Sql offered =
            Sql::all({purpose() == reportCommand::cashBankFlow ? cashOrBank : Sql(), equals("grsubdesc", argument(1))});
        return RunOnSql("select ac_desc from " + FinTable("mast") + where(offered), "mast");
    }

    void picked(const Value& ledger) const override
    {
        using namespace reportCommand;
        // from_to_f knows the ledger commands but not the group ones, so monthWiseGroups has to
        // become monthWiseLedger here; passed on unchanged, it would open no report.
        const QString command = purpose() == dateWiseGroups    ? dateWiseLedger
                                : purpose() == monthWiseGroups ? monthWiseLedger
                                                               : purpose();
        openDirectly("from_to_f", {command, ledger});
    }
};

template std::unique_ptr<Screen> makeScreen<list_of_ledgers>();

/*
 * Reconciles all the listed banks in one statement. query() needs only the date, and reportOf()
 * sorts the rows and gives each the heading of its section.
 */
#include "forms/reports/bank_statement_screen.h"

/// The statement of all banks together.
class bank_reco_all_repo_f : public BankStatementScreen {
public:
    bank_reco_all_repo_f() : BankStatementScreen("Bank Statement All", "Bank Statement All") {}

private:
    void build() override
    {
        group("Statement", 3);
        addStatement(Banks::All);
    }

    std::optional<BankStatement> query() override
    {
        if (!CHECKEMPTY(onDate))
            return std::nullopt;
        return statementOfAllBanks(banks.texts("ac_desc"), onDate->date());
    }

    Report reportOf(const BankStatement& statement) const override
    {
        // Sorting a copy leaves the statement as the grid and the export use it.
        ResultSet rows = statement.rows;
        rows.sortBy("type, drcr, ac_desc");
        rows.addColumn({"section"}, sectionOf);
        return {"bank_reco_all", std::move(rows)};
    }

    // The two balance types are settled first, whatever their drcr. Among the other rows an empty
    // drcr marks that there is no cheque to list, "Dr" is a cheque issued and anything else one
    // deposited.
    static Value sectionOf(const Row& row)
    {
        if (row["type"].whole() == BankStatement::BookBalance)
            return "Balances as per our books (Dr positive)";
        if (row["type"].whole() == BankStatement::BankBalance)
            return "Balances as per the banks (Dr positive)";
        if (row["drcr"].isEmpty())
            return "No uncleared cheques";
        return row["drcr"] == "Dr" ? "Cheques issued but not cleared" : "Cheques deposited but not cleared";
    }
};

template std::unique_ptr<Screen> makeScreen<bank_reco_all_repo_f>();

/*
 * Reconciles one chosen bank on a day. The bank must be in the list loaded at opening, and a newly
 * chosen one clears the lines of the last query.
 */
#include "forms/reports/bank_statement_screen.h"
#include "forms/reports/list_steps.h"

/// The statement of one bank.
class bank_reco_repo_f : public BankStatementScreen {
public:
    bank_reco_repo_f() : BankStatementScreen("Bank Reconcilation", "Bank Reconciliation Report") {}

private:
    void build() override
    {
        group("Statement", 3);
        bank = addCombo("Bank Name", {}, choicesAmong(banks, "ac_desc").orTyped());
        bank->onValue([this] { return isListed(bank); })->onFreshValue([this] { clearLines(); });
        addStatement(Banks::One);
    }

    std::optional<BankStatement> query() override
    {
        if (!CHECKEMPTY({bank, onDate}))
            return std::nullopt;
        // The name is kept from the moment of the query, because the combo may show another bank
        // by the time reportOf() prints the statement.
        queriedBank = bank->text();
        return bankStatementOf(queriedBank, onDate->date());
    }

    Report reportOf(const BankStatement& statement) const override
    {
        return {"bank_reco", statement.rows, {{"ac_desc", queriedBank}}};
    }

    mcombobox* bank = nullptr;
    QString queriedBank;
};

template std::unique_ptr<Screen> makeScreen<bank_reco_repo_f>();

#pragma once

#include "libs/report_output.h"
#include "libs/screens/screen.h"
#include "progs/reports/bank_statement.h"

/// The books reconciled with the bank on a day: the uncleared lines, and the way from one balance to the other.
class BankStatementScreen : public Screen {
protected:
    BankStatementScreen(const QString& caption, QString logLine);

    /// Nothing after a refusal.
    virtual std::optional<BankStatement> query() = 0;
    /// The layout and the rows of a print of the statement.
    virtual Report reportOf(const BankStatement& statement) const = 0;

    enum class Banks { One, All };
    /// Adds "On Date" to the current group, and everything after it.
    void addStatement(Banks covered);
    /// The totals stay until the next query.
    void clearLines();

    ResultSet banks;
    Field* onDate = nullptr;

private:
    bool mayOpen() override;
    void runQuery();
    void print() const;

    QString m_logLine;
    BankStatement m_statement;
    DataGrid* m_grid = nullptr;
    Field* m_inBooks = nullptr;
    Field* m_issued = nullptr;
    Field* m_deposited = nullptr;
    Field* m_atBank = nullptr;
};

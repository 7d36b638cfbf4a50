#pragma once

#include "libs/report_output.h"
#include "libs/screens/report_screen.h"
#include "progs/reports/ledger_sums.h"

/// A statement of account over a period, under the company's name. It logs its opening, computes when it opens and
/// whenever one of its switches changes, and leads down to sub-groups and ledgers for the same period.
class StatementScreen : public Screen {
protected:
    StatementScreen(const QString& caption, QString logLine);

    virtual QString title() const = 0;
    virtual QString logLine() const { return m_logLine; }
    virtual QString busyText() const { return "Processing..."; }
    virtual Period period() const { return {argument(0).date(), argument(1).date()}; }
    /// Reads the ledgers and groups for each computation. False keeps the screen closed, or as it is.
    virtual bool load() { return true; }
    virtual void compute() = 0;
    /// What narrows the figures. A print names them as they were at the last computing.
    virtual QStringList filters() const { return {}; }

    void recompute();
    /// A check box, ticked at first.
    Field* addSwitch(const QString& caption);
    /// Also on F5.
    void addRefreshButton();
    /// Replaces an existing file without asking.
    void addExcelButton(std::function<ResultSet()> rows);

    /// The layout is also given the period.
    void print(const QString& layout, ResultSet rows, Report::Values values, PrintMode mode = PrintMode::Preview) const;
    /// Each takes a row's caption, however it is indented.
    void openLedger(const Value& caption) const;
    void openSubGroup(const Value& caption) const;

    /// The name and the Dr and Cr columns of the opening, the period and the closing.
    static GridColumns balanceColumns(const QString& nameHead);
    /// Adds a Dr and a Cr column under a common head.
    static void addSides(GridColumns& columns, const QString& over, const QString& debit, const QString& credit);

    static inline const QColor subGroupColour{0, 0, 200};

    bool mayOpen() override;
    void assemble() override;
    bool start() override;

private:
    QString m_logLine;
    QStringList m_filters;
};

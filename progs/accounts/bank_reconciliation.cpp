/*
 * Lists posting lines with their clearing dates and stores the dates that were changed. The list
 * carries each date twice: one copy to be edited, and one that tells the save which lines changed
 * and what the database should still hold.
 */
#include "progs/accounts/bank_reconciliation.h"

#include "progs/accounts/chart.h"
#include "progs/accounts/posting_lines.h"
#include "progs/funcpr/row_builders.h"

std::optional<ResultSet> linesToClear(const ClearingFilter& filter)
{
    const Sql condition = Sql::all({filter.bank.isEmpty() ? Sql() : linesOfEveryYear(filter.bank),
                                    equals("chq_no", filter.chq_no), onDays(R"("date")", filter.from, filter.to)});
    // The side is turned round, since what the books show as Cr the bank shows as Dr.
    return RunOnSql(
        R"(select e_no, ref_no1, "date", chq_no, ac_desc, ref_desc, drcr, amount, reco_dt, reco_dt as stored_reco_dt, )" +
            SqlIIF("drcr = 'Cr'", "'Dr'", "'Cr'") + " as side from fatrns" + where(condition) +
            R"(order by "date", ref_no1)",
        "fatrns");
}

bool saveClearingDates(const ResultSet& lines)
{
    return unitOfWork([&] {
        for (const Row& line : lines) {
            if (line["reco_dt"].date() == line["stored_reco_dt"].date())
                continue;
            const Sql itsLine = lineAsListed(line, line["amount"]);
            // Read again within the unit of work, just before the update. A line that is gone or
            // whose date is no longer the one listed ends the save.
            const ResultSet now = requireRows("select reco_dt from fatrns" + where(itsLine));
            if (now.empty() || now[0]["reco_dt"].date() != line["stored_reco_dt"].date())
                return reportLostRow();
            if (!Update_On_Sql("fatrns", {{"reco_dt", line["reco_dt"]}}, itsLine))
                return false;
        }
        return true;
    });
}

#include "progs/accounts/bank_reconciliation.h"

#include "progs/funcpr/posting_engine.h"
#include "progs/funcpr/row_builders.h"

std::optional<ResultSet> linesToClear(const ClearingFilter& filter)
{
    const Sql condition = Sql::all(
        {equals("ac_desc", filter.bank), equals("chq_no", filter.chq_no), onDays(R"("date")", filter.from, filter.to)});
    return RunOnSql(
        R"(select e_no, ref_no1, "date", chq_no, ac_desc, ref_desc, amount, reco_dt, reco_dt as stored_reco_dt, )" +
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
            const Sql itsLine = postingLineIs(line["e_no"], line["date"]);
            if (Update_On_Sql("fatrns", {{"reco_dt", line["reco_dt"]}}, itsLine) ==
                0) // its document was changed meanwhile
                return reportLostRow();
        }
        return true;
    });
}

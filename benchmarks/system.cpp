/*
 * Times three jobs of bookkeeping upkeep on books that are first disturbed on purpose. Each
 * benchmark plants its disturbance with plain SQL, times the job, and then looks in the tables or
 * the result for proof that the job dealt with it.
 */
#include "benchmarks/bench.h"
#include "progs/accounts/repairs.h"
#include "progs/funcpr/row_builders.h"

namespace {

const Benchmark checkErrors("Check Error in Accounts", 15, [](Bench& bench) {
    // Raises one side of a single receipt so that it no longer balances. The check below wants
    // exactly one document, so the fleet must be in balance beforehand.
    RunOnSql("update fatrns set amount = amount + 1 where e_no = 'DR-77/1'");
    std::optional<ResultSet> found;
    bench.time([&] { found = unbalancedDocuments(); });
    require(found && found->size() == 1, "the one spoilt receipt");
});

/// Links the drivers' lines of the first month's receipts to their rent of the first day, in both directions.
void linkReceiptsToRent()
{
    const Sql receipt = "'DR-' || voucher_no || '/2', voucher_dt";
    const Sql rent = "'RE-1/' || driver_id, entry_dt";
    // The second pass swaps the two pairs of columns, so each link is stored once from either end.
    for (const Sql& sides : {Sql::join({receipt, rent}, ", "), Sql::join({rent, receipt}, ", ")}) {
        RunOnSql("insert into fatrns1 (ref_no1, no1_dt, ref_no2, no2_dt, amount) select" + sides + ", 10 from" +
                 FinTable("rent_entry") + "cross join" + FinTable("payment_receipt") +
                 Sql("where entry_no = 1 and voucher_dt < ?", {state()._fi_st_dt.addMonths(1)}));
    }
}

const Benchmark billAdjustment("Update Bill Adjustment", 15, [](Bench& bench) {
    linkReceiptsToRent();
    // Points a bill's link at another line, so that the job has an adjustment to undo as well as
    // receipts to adjust.
    RunOnSql("update fatrns1 set ref_no2 = 'BP-1/2' where ref_no2 = 'BP-1/1'");
    bench.time(Update_Bill_Adjustment, 1);
    require(anyRow("fatrns", "e_no = 'JB-1/2' and amt_adj = 0"), "the mislinked bill to be freed");
    require(anyRow("fatrns", "e_no = 'DR-1/2' and amt_adj = 10"), "the receipts to be adjusted");
});

const Benchmark accountNumbers("Update Accounts Nos, moving every driver's code", 50, [](Bench& bench) {
    // One more ledger in the drivers' group is what makes the existing codes move. The check reads
    // fatrns, to show that the new codes reached the posted lines too.
    Insert_On_Sql(FinTable("mast"), Row{{"ac_desc", driverName(0)}, {"grsubdesc", "DRIVER"}});
    bench.time(UpdateAcNos, 1);
    require(anyRow("fatrns", Sql::all({keyIs("ac_desc", driverName(1)), "aac_no = 'AS5'"})), "new codes in the lines");
});

} // namespace

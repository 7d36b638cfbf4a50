/*
 * Works out a ledger's balance at a moment from its stored opening and the lines of fatrns,
 * counting debits as positive and credits as negative throughout.
 */
#include "progs/funcpr/balances.h"

#include "progs/funcpr/posting_engine.h"

QString signedAmount(const QString& line)
{
    const QString prefix = line.isEmpty() ? QString() : line + u'.';
    return SqlIIF(prefix + "drcr = 'Dr'", prefix + "amount", "-" + prefix + "amount");
}

Money storedOpening(const Row& ledger)
{
    return ledger["drcr"] == "Dr" ? ledger["y_obal"].money() : -ledger["y_obal"].money();
}

Money GiveOpBal(const DateTime& asOf, const QString& ledger, Balance balance)
{
    // Moments outside the financial year are moved to its first or last day.
    DateTime moment = asOf;
    if (asOf.date() <= state()._fi_st_dt)
        moment = state()._fi_st_dt;
    else if (asOf.date() >= state()._fi_ed_dt)
        moment = state()._fi_ed_dt;

    const auto stored = RunOnSql("select y_obal, drcr from " + FinTable("mast") + where(keyIs("ac_desc", ledger)), {});
    if (!stored)
        return {};

    const auto sumOf = [&](const Sql& lines) {
        const Sql condition = Sql::all({keyIs("ac_desc", ledger), lines});
        return ExecuteScaller("select sum(" + signedAmount() + ") as total from fatrns" + where(condition)).money();
    };
    const Money opening = storedOpening(stored->firstOrBlank());
    if (balance == Balance::Opening) {
        // The first sum stops just short of the moment; the second adds the opening balance lines
        // dated exactly then, so no line counts twice.
        return opening + sumOf({R"("date" >= ? and "date" < ?)", {state()._soft_dt, moment}}) +
               sumOf({R"("date" = ? and ref_desc = ?)", {moment, fixedLedger::openingBalance}});
    }
    // A moment at midnight stands for its whole day, while one with a time counts lines up to and
    // including that time.
    return opening + sumOf(moment.isMidnight() ? onDays(R"("date")", state()._soft_dt, moment.date())
                                               : Sql(R"("date" between ? and ?)", {state()._soft_dt, moment}));
}

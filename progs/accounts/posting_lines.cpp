#include "progs/accounts/posting_lines.h"

#include "progs/funcpr/posting_engine.h"

Sql lineAsListed(const Row& line, const Value& amount)
{
    return Sql::all({postingLineIs(line["e_no"], line["date"]), keyIs("ac_desc", line["ac_desc"]),
                     keyIs("drcr", line["drcr"]), keyIs("amount", amount.money())});
}

QString isSide(const QString& line, int side, const QString& link)
{
    // The date is given as a range, so that every engine finds the line by its key and not among the day's lines.
    return QString(R"(%1.e_no = %2.ref_no%3 and %1."date" between %2.no%3_dt and %2.no%3_dt)")
        .arg(line, link)
        .arg(side);
}

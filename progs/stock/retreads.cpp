/*
 * Finds, closes and reopens the rows of `tyre1` that a retread bill touches. The constructor fixes
 * the party and the stored bill, and two conditions built from them carry the rest: the rows that
 * the stored bill closed, and the rows still open at the party. `record` first checks the stored
 * lines and reopens the lost ones, then charges and closes the rows of the present lines, while
 * `reopenAll` undoes the whole bill. Both find the stored bill's tyres through `tyre_r1`, so they
 * have to run before its lines there are replaced or deleted.
 */
#include "progs/stock/retreads.h"

#include "progs/funcpr/posting_engine.h"
#include "progs/funcpr/row_builders.h"

namespace {

bool charge(const Sql& rows, Money amount)
{
    if (ExecuteScaller(R"(select max("last_value") as highest from tyre1)" + where(rows)).money() + amount >
        largestPosting)
        return refuse("Invalid Amount.");
    // The sum starts from `last_value` and not from `cur_value`, so a changed amount replaces the
    // old one: with a `last_value` of 3000, a charge of 1200 gives 4200, and a later one of 1500
    // gives 4500, not 5700.
    return RunOnSql(Sql(R"(update tyre1 set cur_value = round(coalesce("last_value", 0) + ?, 2))", {amount}) +
                    where(rows));
}

bool closeWith(const Row& bill, const Sql& rows)
{
    return Update_On_Sql("tyre1", {{"ret_dt", bill["dt"].date()}, {"tr_no", bill["tr_no"]}}, rows).has_value();
}

/// The tyre has been issued again after the row: to a vehicle, whose value starts from the row's, or to a party.
/// An older history, which keeps no order of its own, tells it by the issue dates.
Sql movedOn()
{
    const QString after =
        CreateCursor("tyre1").has("row_no") ? "later.row_no > tyre1.row_no" : "later.i_dt > tyre1.i_dt";
    return "exists (select 1 from tyre1 later where later.tyre_no = tyre1.tyre_no and " + after + ")";
}

} // namespace

// Keeps the pointer and not a copy of the row, so `storedBill` must outlive this object.
Retreads::Retreads(QString party, const Row* storedBill) : m_party(std::move(party)), m_storedBill(storedBill)
{
    if (storedBill)
        m_storedLines = UseTable(FinTable("tyre_r1"), keyIs("tr_no", (*storedBill)["tr_no"]));
}

const Row* Retreads::keptLine(const Value& tyre_no) const
{
    return m_storedBill && (*m_storedBill)["ac_desc"] == m_party ? m_storedLines.find("tyre_no", tyre_no) : nullptr;
}

/// Bill numbers start again each year while the history runs on, so the number alone does not tell a bill's rows.
Sql Retreads::closedRows() const
{
    const Row& bill = *m_storedBill;
    const QDate day = bill["dt"].date();
    return Sql::all(
        {keyIs("tr_no", bill["tr_no"]), "ref_desc <> ''", onDays("ret_dt", day, day),
         Sql("tyre_no in (select tyre_no from " + FinTable("tyre_r1") + " where tr_no = ?)", {bill["tr_no"]})});
}

/// A trip that the tyre has moved on from without a bill is closed by none.
Sql Retreads::openRows() const
{
    return Sql::all({"ref_desc <> ''", keyIs("ref_desc", m_party), "ret_dt is null", "not" + movedOn()});
}

ResultSet Retreads::due() const
{
    const Sql closed = m_storedBill ? Sql::all({closedRows(), keyIs("ref_desc", m_party)}) : Sql();
    const ResultSet trips =
        requireRows(R"(select tyre_no, "last_value" from tyre1)" + where(Sql::any({openRows(), closed})) +
                    orderBy("tyre_no, coalesce(tr_no, 0) desc, i_dt"));
    ResultSet tyres(trips.columns());
    for (const Row& trip : trips) {
        // Only the first row of each tyre is taken. The sort puts the highest `tr_no` first, so a
        // row closed by the stored bill comes before one whose `tr_no` is null or 0, and the
        // earlier `i_dt` decides between equals.
        if (tyres.empty() || tyres.back()["tyre_no"] != trip["tyre_no"])
            tyres.appendFrom(trip);
    }
    return tyres;
}

bool Retreads::wasSent(const QString& tyre_no) const
{
    return keptLine(tyre_no) ||
           (!m_party.isEmpty() && anyRow("tyre1", Sql::all({keyIs("tyre_no", tyre_no), keyIs("ref_desc", m_party)})));
}

bool Retreads::isOut(const QString& tyre_no) const
{
    return keptLine(tyre_no) || anyRow("tyre1", Sql::all({keyIs("tyre_no", tyre_no), openRows()}));
}

bool Retreads::wasSentAfter(const QString& tyre_no, QDate day) const
{
    const Sql rows = Sql::all({keyIs("tyre_no", tyre_no), keptLine(tyre_no) ? closedRows() : openRows()});
    const QDate sent = UseTable("tyre1", rows, "i_dt").firstOrBlank()["i_dt"].date();
    // A tyre without a matching row has no valid date and gives false, as does one sent on that
    // very day.
    return sent.isValid() && sent > day;
}

bool Retreads::record(const Row& bill, const ResultSet& lines) const
{
    // When the party has changed, `keptLine` finds nothing, so every stored line is reopened here
    // and the lines below all count as new.
    for (const Row& old : m_storedLines) {
        const Row* now = keptLine(old["tyre_no"]) ? lines.find("tyre_no", old["tyre_no"]) : nullptr;
        // A change of the date alone also needs `mayUndo`, just as a change of the amount does.
        const bool same = now && (*now)["amount"] == old["amount"] && (*m_storedBill)["dt"].date() == bill["dt"].date();
        if (!same && !mayUndo(old["tyre_no"].text()))
            return false;
        if (!now && !reopen(keyIs("tyre_no", old["tyre_no"])))
            return false;
    }
    return std::ranges::all_of(lines, [&](const Row& line) {
        const Row* before = keptLine(line["tyre_no"]);
        const Sql trip = before ? closedRows() : Sql::all({openRows(), onDays("i_dt", {}, bill["dt"].date())});
        const Sql rows = Sql::all({keyIs("tyre_no", line["tyre_no"].text().trimmed()), trip});
        const bool sameAmount = before && (*before)["amount"] == line["amount"];
        const bool sameDay = before && (*m_storedBill)["dt"].date() == bill["dt"].date();
        // The date goes last, since the rows are found by it.
        return (sameAmount || charge(rows, line["amount"].money())) && (sameDay || closeWith(bill, rows));
    });
}

bool Retreads::reopen(const Sql& rows) const
{
    return RunOnSql("update tyre1 set ret_dt = null, tr_no = 0, cur_value = 0" + where(Sql::all({closedRows(), rows})));
}

// Needs a stored bill, since the condition in `reopen` is built from it. All tyres are checked
// before the one update, so a single refusal leaves every row as it was.
bool Retreads::reopenAll() const
{
    return std::ranges::all_of(m_storedLines, [this](const Row& line) { return mayUndo(line["tyre_no"].text()); }) &&
           reopen({});
}

bool Retreads::mayUndo(const QString& tyre_no) const
{
    return !anyRow("tyre1", Sql::all({keyIs("tyre_no", tyre_no), closedRows(), movedOn()})) ||
           refuse("Tyre " + tyre_no + " has been issued since this bill brought it back. Access Denied");
}

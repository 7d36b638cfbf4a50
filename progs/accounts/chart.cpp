/*
 * Finds free codes for the chart of accounts and keeps a ledger the same account across the ledger
 * tables of all years. To cross from one year to another, a name is turned into its account number
 * in one year's table, and that number into a name in the other's. Most lookups start from the
 * chosen year in `state()`, so their answers change with it. A rename gathers the columns that
 * hold the name, then checks the new name and replaces the old one within one unit of work.
 */
#include "progs/accounts/chart.h"

#include "progs/core/financial_years.h"
#include "progs/funcpr/row_builders.h"

#include <ranges>

namespace {

// The order is the one that `behaviours` offers. The two letters begin each code, and
// `partySubGroups` relies on A and L beginning one prefix each.
const std::pair<QString, QString> accountTypes[] = {{"Assets", "AS"},          {"Capital & Liabilities", "LI"},
                                                    {"Income(Trading)", "TI"}, {"Expense(Trading)", "TE"},
                                                    {"Income(P&L)", "PI"},     {"Expense(P&L)", "PE"}};

// FATRNS holds the lines of all years in one table, so an update meant for a single year needs
// this condition.
Sql thisYearsLines()
{
    return inChosenYear(R"("date")");
}

// Columns that hold ledger names, with the condition on the rows that a rename may touch. Without
// `rows` the whole table follows.
struct LedgerUse {
    QString table;
    QStringList columns;
    Sql rows;
};

// Each of these tables exists once per year, so the table's name already picks the year and no
// condition on the rows is needed.
void addUsesOfYear(std::vector<LedgerUse>& uses, const QString& code)
{
    const auto add = [&](const QStringList& tables, const QStringList& columns) {
        for (const QString& table : tables)
            uses.push_back({yearTable(table, code), columns});
    };
    add({"books_bp", "books_bp1", "books_br", "books_br1", "books_cp", "books_cp1", "books_cr", "books_cr1",
         "books_jb1", "po", "tyre_p", "tyre_r"},
        {"ac_desc"});
    add({"rent_entry1"}, {"driver"});
    add({"sales"}, {"tran_name"});
    add({"payment_receipt", "security_refund"}, {"driver", "ac_desc"});
    add({"vd_exp", "veh_exp", "purchase"}, {"ac_desc", "ref_desc"});
}

/// The column holds the name letter for letter.
Sql exactly(const QString& column, const QString& name)
{
    return {"(" + dialect().exactText(quoted(column)) + " = ?)", {name}};
}

/// The account of a ledger of those ledgers; empty when they have no ledger of that name.
Value accountOf(const QString& ledger, const QString& ledgers)
{
    return ExecuteScaller("select account_no from " + ledgers + where(keyIs("ac_desc", ledger)));
}

/// The name under which those ledgers hold the account; "" when they lack it.
QString nameOfAccount(const Value& account, const QString& ledgers)
{
    return account.isEmpty()
               ? QString()
               : ExecuteScallerStr("select ac_desc from " + ledgers + where(Sql("account_no = ?", {account})));
}

/// The account that a name gives a ledger in some year, looked for in the chosen year first; empty when none does.
/// No two accounts share a name in any years, so it is the name's only one.
Value accountNamedAnywhere(const QString& name)
{
    if (Value here = accountOf(name, FinTable("mast")); !here.isEmpty())
        return here;
    for (const QString& ledgers : tablesOfEveryYear("mast")) {
        if (Value there = accountOf(name, ledgers); !there.isEmpty())
            return there;
    }
    return {};
}

/// Which other year gives the name to another account than `account`, with what the chosen year calls that one ("" when
/// it lacks it); none when every year that knows the name gives it to `account`, or to an account that the chosen year
/// lacks while `account` is empty.
struct OtherAccount {
    QString year;
    QString nameHere;
};
std::optional<OtherAccount> otherAccountNamed(const QString& name, const Value& account)
{
    // The chosen year is left out: what it calls the account is looked up separately, as
    // `nameHere`.
    for (const Row& year : UseTable("fin_year", {"fin_code <> ?", {state()._comp_path.toLongLong()}}, "fin_year")) {
        const Value theirs = accountOf(name, yearTable("mast", year["fin_code"].text()));
        if (theirs.isEmpty() || theirs == account)
            continue;
        const QString here = nameOfAccount(theirs, FinTable("mast"));
        // For a new ledger `account` is empty, and a name that belongs elsewhere to an account
        // missing here is no clash. If a later year has "Freight" as account 57 and this year has
        // no 57, the new ledger may become 57; if this year calls 57 "Cartage", the name is
        // refused.
        if (!account.isEmpty() || !here.isEmpty())
            return OtherAccount{year["fin_year"].text(), here};
    }
    return std::nullopt;
}

bool refuseOtherAccount(const QString& name, const OtherAccount& other)
{
    return refuse("In the Financial Year " + other.year + " " + name + " is " +
                  (other.nameHere.isEmpty() ? "another ledger, which this year does not have."
                                            : "the ledger that this year calls " + other.nameHere + ".") +
                  "\nTwo ledgers cannot share a name, so choose another one.");
}

} // namespace

Value accountOfNewLedger(const QString& name)
{
    // The comma shows the reason first and then answers an empty value, which tells the caller
    // that the name was refused.
    if (const auto other = otherAccountNamed(name, {}))
        return refuseOtherAccount(name, *other), Value();
    // After the check above, another year that knows the name gives it to an account missing here,
    // so that number is taken over and the two copies stay one account.
    for (const QString& ledgers : tablesOfEveryYear("mast")) {
        if (Value known = accountOf(name, ledgers); !known.isEmpty())
            return known;
    }
    qint64 highest = 0;
    // The highest number is sought in every year, since one used only elsewhere would tie the new
    // ledger to a stranger. With 120 here and 134 in another year the answer is 135.
    for (const QString& ledgers : tablesOfEveryYear("mast"))
        highest = std::max(highest, ExecuteScaller("select max(account_no) as highest from " + ledgers).whole());
    return highest + 1;
}

bool isNameOfNoOtherAccount(const QString& newName, const QString& oldName)
{
    // The account is found under the old name, so a year that already gives the new name to this
    // same account does not stand in the way, as when a ledger gets back the name it had in an
    // earlier year.
    const auto other = otherAccountNamed(newName, accountOf(oldName, FinTable("mast")));
    return !other || refuseOtherAccount(newName, *other);
}

QString nameInYear(const QString& ledger, const QString& yearCode)
{
    const QString then = yearTable("mast", yearCode);
    // For the chosen year itself the name comes back as it was given, even if no ledger bears it.
    if (then == FinTable("mast"))
        return ledger;
    // Once the chosen year knows the name, its account number decides, and "" means that the other
    // year lacks the account. The guesses by name below are for names unknown here.
    if (const Value account = accountOf(ledger, FinTable("mast")); !account.isEmpty())
        return nameOfAccount(account, then);
    if (anyRow(then, keyIs("ac_desc", ledger)))
        return ledger;
    // A driver, a vehicle or a branch names a ledger as the latest year does, which may be neither of the two.
    return nameOfAccount(accountNamedAnywhere(ledger), then);
}

QString nameBeforeLaterRename(const QString& ledger)
{
    for (const Row& year : laterYears()) {
        const QString later = yearTable("mast", year["fin_code"].text());
        // The name is read in the later year and its account is then looked up here. If account 12
        // is "Freight" there and "Cartage" here, "Freight" leads to 12 and so to "Cartage".
        if (const QString name = nameOfAccount(accountOf(ledger, later), FinTable("mast")); !name.isEmpty())
            return name;
    }
    return {};
}

QString ledgerOfDay(const QString& ledger, QDate day)
{
    // A day outside the chosen year, or a name that the chosen year has itself, needs no
    // translation.
    if (day < state()._fi_st_dt || day > state()._fi_ed_dt || anyRow(FinTable("mast"), keyIs("ac_desc", ledger)))
        return ledger;
    const QString former = nameBeforeLaterRename(ledger);
    // When no later year explains the name it is kept, so a caller does not get "" for a name it
    // passed in.
    return former.isEmpty() ? ledger : former;
}

QString ledgersOfDay(QDate day)
{
    const QString code = codeOfYearBeginning(yearBeginning(day));
    return code.isEmpty() ? FinTable("mast") : yearTable("mast", code);
}

bool isOneAccount(const QString& one, QDate dayOfOne, const QString& other, QDate dayOfOther)
{
    const Value account = accountOf(one, ledgersOfDay(dayOfOne));
    // Two names that are both unknown give two empty accounts, which would compare as equal
    // without the first test.
    return !account.isEmpty() && account == accountOf(other, ledgersOfDay(dayOfOther));
}

namespace {

// `whyNotTheLatestName` compares the answer with "this year" to word its message, so that text
// must stay the same in both places.
QString yearCalled(const Row& year)
{
    return year["fin_code"].text() == state()._comp_path ? "this year"
                                                         : "the Financial Year " + year["fin_year"].text();
}

} // namespace

std::vector<Value> namesOfAccount(const QString& ledger)
{
    std::vector<Value> names{ledger};
    const Value account = accountNamedAnywhere(ledger);
    for (const QString& ledgers : tablesOfEveryYear("mast")) {
        // When no year knows the ledger, the account is empty and each lookup gives "", so only
        // the name passed in remains.
        const QString there = nameOfAccount(account, ledgers);
        if (!there.isEmpty() && std::ranges::none_of(names, [&](const Value& name) { return name == there; }))
            names.emplace_back(there);
    }
    return names;
}

QString whyNotTheLatestName(const QString& ledger)
{
    const Value account = ledger.trimmed().isEmpty() ? Value() : accountNamedAnywhere(ledger);
    if (account.isEmpty())
        return {};
    const ResultSet years = UseTable("fin_year", {}, "fin_year");
    // The years are sorted by `fin_year`, so going backwards meets the latest one that has the
    // account first.
    const auto latest = std::ranges::find_if(years | std::views::reverse, [&](const Row& year) {
        return !nameOfAccount(account, yearTable("mast", year["fin_code"].text())).isEmpty();
    });
    // The account was read from some year's ledgers, so the search ends on a row as long as that
    // year stands in FIN_YEAR.
    const QString latestName = nameOfAccount(account, yearTable("mast", (*latest)["fin_code"].text()));
    if (sameName(latestName, ledger))
        return {};
    // The year that gives the name, the chosen one when it does.
    const Row* named = nullptr;
    for (const Row& year : years) {
        if (accountOf(ledger, yearTable("mast", year["fin_code"].text())) == account &&
            (!named || year["fin_code"].text() == state()._comp_path))
            named = &year;
    }
    const QString where = yearCalled(*named);
    return (where == "this year" ? ledger : "In " + where + " " + ledger) + " is the ledger that " +
           yearCalled(*latest) + " calls " + latestName +
           ".\nDrivers, vehicles and branches name a ledger as its latest year does: " + latestName + ".";
}

std::vector<OtherName> namesInOtherYears(const QString& ledger)
{
    std::vector<OtherName> names;
    for (const Row& year : UseTable("fin_year", {"fin_code <> ?", {state()._comp_path.toLongLong()}}, "fin_year")) {
        // The first four characters of `fin_year` are the calendar year in which it begins: 2023
        // gives 1 April 2023 to 31 March 2024.
        const int beginning = year["fin_year"].text().left(4).toInt();
        if (const QString then = nameInYear(ledger, year["fin_code"].text());
            !then.isEmpty() && !sameName(then, ledger))
            names.push_back({then, QDate(beginning, 4, 1), QDate(beginning + 1, 3, 31)});
    }
    return names;
}

Sql linesOfEveryYear(const QString& ledger, const QString& line)
{
    // With `line` as "a" the columns become a.ac_desc and a."date"; without it they stand bare.
    const QString prefix = line.isEmpty() ? QString() : line + u'.';
    // The ledger's own name counts on any day, which covers the years that share it. A differing
    // name counts only within the year that uses it.
    std::vector<Sql> lines{keyIs(prefix + "ac_desc", ledger)};
    for (const OtherName& other : namesInOtherYears(ledger))
        lines.push_back(
            Sql::all({keyIs(prefix + "ac_desc", other.name), onDays(prefix + R"("date")", other.first, other.last)}));
    return Sql::any(lines);
}

QStringList behaviours()
{
    QStringList names;
    for (const auto& [name, prefix] : accountTypes)
        names << name;
    return names;
}

QString prefixOf(const Value& behaviour)
{
    for (const auto& [name, prefix] : accountTypes) {
        if (behaviour == name)
            return prefix;
    }
    return {};
}

QString nextCode(ChartLevel level, const QString& prefix)
{
    // Ledger codes are compared within the chosen year only, as each year has its own ledger
    // table.
    const QString codes = level == ChartLevel::Head       ? "select grcode1 from group_h"
                          : level == ChartLevel::SubGroup ? "select code1 from group_sh"
                                                          : "select aac_no from " + FinTable("mast");
    int highest = 0;
    for (const Row& row : requireRows(codes)) {
        // The number starts at the third character, and text that is no number counts as 0. From
        // AS1, AS12 and LI40 the prefix AS gets AS13; gaps such as AS2 are not filled.
        if (const QString code = row.at(0).text().trimmed(); sameName(code.left(2), prefix))
            highest = std::max(highest, code.mid(2).toInt());
    }
    // Heads and sub-groups go up to 999 and ledgers up to 9999: a highest of 998 still gives 999,
    // while 999 ends in the message for a head.
    if (highest < (level == ChartLevel::Ledger ? 9999 : 999))
        return prefix + QString::number(highest + 1);
    DispMess("Unable to add new group heads contact vendor.");
    return {};
}

Sql partySubGroups()
{
    // Of the prefixes in `accountTypes` only AS begins with A and only LI with L, so the first
    // letter is enough to select the balance sheet.
    return "(code1 like 'A%' or code1 like 'L%') and acpt_add = 1 and grsubdesc <> 'Cash In Hand'";
}

QString cleanLedgerName(const QString& name)
{
    // Quotes go before the blanks, since removing one can join two blanks or leave one at an end.
    // Each pass halves a run, so four blanks become two and then one.
    return name.trimmed().remove(u'\'').replace("  ", " ").replace("  ", " ").trimmed();
}

bool followSubGroup(const QString& oldName, const Row& subGroup)
{
    const QString name = subGroup["grsubdesc"].text();
    // The ledgers are written even when the name stays the same, because the code may have
    // changed. Posting lines get the name alone here; their `code1` comes from
    // `followLedgerCodes`.
    for (const QString& ledgers : tablesOfEveryYear("mast"))
        Update_On_Sql(ledgers, {{"grsubdesc", name}, {"code1", subGroup["code1"]}}, keyIs("grsubdesc", oldName));
    return name == oldName || replaceValue("fatrns", "grsubdesc", oldName, name);
}

bool followLedgerCodes(const QString& oldName, const Row& ledger)
{
    // A line can name the ledger as its own account or as the opposite one, so two updates are
    // needed; the second has only `ref_code` to set.
    return Update_On_Sql("fatrns",
                         {{"aac_no", ledger["aac_no"]}, {"code1", ledger["code1"]}, {"grsubdesc", ledger["grsubdesc"]}},
                         Sql::all({keyIs("ac_desc", oldName), thisYearsLines()})) &&
           Update_On_Sql("fatrns", {{"ref_code", ledger["aac_no"]}},
                         Sql::all({keyIs("ref_desc", oldName), thisYearsLines()}));
}

bool followLedgerName(const QString& oldName, const QString& newName)
{
    // Earlier years keep the old name, as their own ledgers do; so does an issue or a tyre's trip that ended in one.
    const Sql notEndedEarlier("ret_dt is null or ret_dt >= ?", {state()._fi_st_dt});
    // The range for FATRNS has no last day, so the lines of later years are renamed along with
    // this year's.
    std::vector<LedgerUse> uses{{"fatrns", {"ac_desc", "ref_desc"}, onDays(R"("date")", state()._fi_st_dt, {})},
                                {"branch", {"cash_ac", "bank_ac", "credit_ac"}},
                                {"driver", {"driver"}},
                                {"driver_image", {"driver"}},
                                {"vehicle", {"tran_name"}},
                                {"veh_issue", {"driver"}, notEndedEarlier},
                                {"tyre", {"ac_desc", "tran_name", "ref_desc"}},
                                {"tyre1", {"driver", "ref_desc"}, notEndedEarlier}};
    addUsesOfYear(uses, state()._comp_path);
    // Until the default flag moves, an earlier year goes on taking rent and receipts, whose lines count in this year.
    for (const Row& year : UseTable("fin_year", {"fin_year < ?", {state()._fin_year}})) {
        const QString code = year["fin_code"].text();
        uses.push_back(
            {yearTable("payment_receipt", code), {"driver", "ac_desc"}, onDays("voucher_dt", state()._fi_st_dt, {})});
        // The driver's rows are picked through the date of their entry in the rent_entry table,
        // matched by `entry_no`.
        uses.push_back({yearTable("rent_entry1", code),
                        {"driver"},
                        {"entry_no in (select entry_no from " + yearTable("rent_entry", code) + " where entry_dt >= ?)",
                         {state()._fi_st_dt}}});
    }

    return unitOfWork([&] {
        // The check comes before the first write. It looks up the old name in the chosen year's
        // ledgers, a table that is not among the uses and is not renamed here.
        if (!isNameOfNoOtherAccount(newName, oldName))
            return false;
        for (const Row& year : laterYears()) {
            const QString ledgers = yearTable("mast", year["fin_code"].text());
            uses.push_back({ledgers, {"ac_desc"}});
            addUsesOfYear(uses, year["fin_code"].text());
        }
        // An older program took names that differ in the capitals of a letter beyond A to Z for two, and such a pair
        // is parted by renaming one of them: only what holds its name letter for letter follows.
        const bool hasTwin = std::ranges::any_of(tablesOfEveryYear("mast"), [&](const QString& ledgers) {
            // `keyIs` can match a name that differs in some letters' case, while `exactly` does
            // not; a row that passes the first and fails the second is such a twin.
            return anyRow(ledgers, Sql::all({keyIs("ac_desc", oldName), "not " + exactly("ac_desc", oldName)}));
        });
        for (const LedgerUse& use : uses) {
            for (const QString& column : use.columns)
                replaceValue(use.table, column, oldName, newName,
                             Sql::all({use.rows, hasTwin ? exactly(column, oldName) : Sql()}));
        }
        return true;
    });
}

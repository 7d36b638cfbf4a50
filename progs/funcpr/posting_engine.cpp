#include "progs/funcpr/posting_engine.h"

#include <array>
#include <set>

namespace {

constexpr int longestNarration = 254;

bool acceptable(const Posting& posting)
{
    if (posting.ledger.isEmpty() || posting.counterLedger.isEmpty())
        showStatus("Pass Proper Parameter in Account Name");
    else if (posting.count != 1 && posting.count != 2)
        showStatusAndWait("Programe Error :Please Pass Counter = 1 or 2");
    else if (posting.yearCode.isEmpty())
        showStatusAndWait("Financial Code can't be left blank. in AddTrans");
    else if (posting.user.isEmpty())
        showStatusAndWait("User Code can't be left blank. in AddTrans");
    else if (std::min(posting.debit, posting.credit).isNegative() ||
             std::max(posting.debit, posting.credit) > largestPosting)
        DispMess("Invalid Amount.");
    else
        return true;
    return false;
}

/// What is said of a ledger that the posting's year lacks, in place of the call that failed.
QString lacksLedger(Database& database, const Posting& posting, const QString& ledger)
{
    const ResultSet years =
        database.run({"select fin_year from fin_year where fin_code = ?", {posting.yearCode.toLongLong()}}).rows;
    return "The Financial Year " + (years.empty() ? posting.yearCode : years[0]["fin_year"].text()) +
           " has no ledger " + ledger + ".";
}

/// The procedure would only say "Not Found", so the ledgers are looked for first where it is called.
std::optional<QString> ledgerLacking(Database& database, const Posting& posting)
{
    QStringList named{posting.ledger};
    if (posting.count == 2 || posting.book_type == "JB")
        named << posting.counterLedger;
    for (const QString& ledger : named) {
        if (database
                .run({"select 1 as found from " + yearTable("mast", posting.yearCode) + " where ac_desc = ?", {ledger}})
                .rows.empty())
            return lacksLedger(database, posting, ledger);
    }
    return std::nullopt;
}

Posting completed(Posting posting)
{
    for (QString* text : {&posting.ledger, &posting.counterLedger, &posting.particular, &posting.chq_no,
                          &posting.veh_no, &posting.bill_no})
        *text = text->trimmed();
    posting.particular.truncate(longestNarration);
    if (posting.yearCode.isEmpty())
        posting.yearCode = state()._comp_path;
    if (posting.user.isEmpty())
        posting.user = state()._user;
    return posting;
}

Sql procedureCall(const Posting& p)
{
    return {"Exec AddTrans ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?",
            {p.count, p.date, p.book_type, p.ledger, p.counterLedger, p.particular, p.debit, p.credit, p.flag, p.chq_no,
             p.chq_dt, p.ref_no, p.veh_no, p.bill_no, p.reco_dt, p.br_code, p.yearCode.toLongLong(), p.user}};
}

/// The steps of the database procedure (see setup/add_trans.h), for the engines that have no procedures, taken for a
/// whole document at once: its ledgers are looked up together, and its lines go many to a statement, in the order in
/// which the calls would have written them. A ledger that a year lacks is named in `lacking`, and the posting whose
/// lines did not go in, in `failed`.
void writeLines(Database& database, const Postings& postings, QString& lacking, const Posting*& failed)
{
    failed = &postings.front();
    struct Ledger {
        QString name; ///< as the posting spells it
        std::optional<Row> codes;
    };
    std::map<QString, std::map<QString, Ledger>> ledgers; // by year, and by the case-folded name
    const auto named = [&](const Posting& p, const QString& ledger) -> Ledger& {
        return ledgers[p.yearCode].try_emplace(ledger.toCaseFolded(), Ledger{ledger, {}}).first->second;
    };
    for (const Posting& p : postings) {
        named(p, p.ledger);
        if (p.count == 2 || p.book_type == "JB")
            named(p, p.counterLedger);
    }
    constexpr qsizetype namesAtOnce = 500;
    for (auto& [year, ofYear] : ledgers) {
        std::vector<Value> names;
        for (const auto& [folded, ledger] : ofYear)
            names.emplace_back(ledger.name);
        for (qsizetype first = 0; first < std::ssize(names); first += namesAtOnce) {
            const std::vector<Value> some(names.begin() + first,
                                          names.begin() + std::min<qsizetype>(std::ssize(names), first + namesAtOnce));
            const Sql lookUp = "select ac_desc, code1, grsubdesc, aac_no from " + yearTable("mast", year) +
                               where(oneOf("ac_desc", some));
            for (const Row& found : database.run(lookUp).rows) {
                if (const auto ledger = ofYear.find(found["ac_desc"].text().trimmed().toCaseFolded());
                    ledger != ofYear.end())
                    ledger->second.codes = found;
            }
        }
    }
    const auto codesOf = [&](const Posting& p, const QString& ledger) {
        const std::optional<Row>& codes = named(p, ledger).codes;
        if (!codes)
            throw DatabaseError(lacking = lacksLedger(database, p, ledger), DatabaseError::raisedByProcedure);
        return *codes;
    };

    const QString head =
        R"(insert into fatrns (ref_no, "date", book_type, ref_no1, e_no, code1, grsubdesc, aac_no, ac_desc, ref_code,)"
        R"( ref_desc, particular, drcr, amount, amt_adj, flag, chq_no, chq_dt, bill_no, reco_dt, veh_no, trk_no, "user",)"
        " br_code, up_dt)";
    const QString row =
        "(?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, " + database.dialect().now() + ")";
    std::vector<Value> values;
    std::vector<const Posting*> ofRow;
    const auto write = [&](const Posting& p, const QString& ledger, const Row& codes, const QString& counter,
                           const Row& counterCodes, Money debit, Money credit) {
        values.insert(values.end(), {p.ref_no,
                                     p.date,
                                     p.book_type,
                                     documentKey(p.book_type, p.ref_no),
                                     codes["code1"],
                                     codes["grsubdesc"],
                                     codes["aac_no"],
                                     ledger,
                                     counterCodes["aac_no"],
                                     counter,
                                     p.particular,
                                     debit.isPositive() ? "Dr" : "Cr",
                                     debit.isPositive() ? debit : credit,
                                     p.flag,
                                     p.chq_no,
                                     p.chq_dt,
                                     p.bill_no,
                                     p.reco_dt,
                                     p.veh_no,
                                     p.veh_no,
                                     p.user,
                                     p.br_code});
        ofRow.push_back(&p);
    };
    for (const Posting& p : postings) {
        failed = &p;
        const Row counterCodes =
            p.count == 2 || p.book_type == "JB" ? codesOf(p, p.counterLedger) : Row{{"aac_no", ""}};
        const Row codes = codesOf(p, p.ledger);
        write(p, p.ledger, codes, p.counterLedger, counterCodes, p.debit, p.credit);
        if (p.count == 2)
            write(p, p.counterLedger, counterCodes, p.ledger, codes, p.credit, p.debit);
    }
    size_t written = 0;
    for (const Sql& statement : insertsOfRows(head, row, values)) {
        failed = ofRow[written];
        database.run(statement);
        written += statement.parameters().size() / (values.size() / ofRow.size());
    }
    failed = nullptr;
}

/// The links that lead from the document's lines. `lines` speaks of them as `f`.
ResultSet linksFrom(Database& database, const Sql& lines)
{
    return database
        .run(R"(select l.* from fatrns f join fatrns1 l on l.ref_no1 = f.e_no and l.no1_dt = f."date")" + where(lines))
        .rows;
}

void dropLinks(Database& database, const Sql& lines)
{
    for (const Row& link : linksFrom(database, lines)) {
        database.run(Sql("update fatrns set amt_adj = round(coalesce(amt_adj, 0) - ?, 2)", {link["amount"]}) +
                     where(postingLineIs(link["ref_no2"], link["no2_dt"])));
    }
    for (const QString side : {"1", "2"}) {
        const QString linked = QString(R"(select distinct f.e_no, f."date" from fatrns f)"
                                       R"( join fatrns1 l on l.ref_no%1 = f.e_no and l.no%1_dt = f."date")")
                                   .arg(side);
        for (const Row& line : database.run(linked + where(lines)).rows)
            database.run({QString("delete from fatrns1 where ref_no%1 = ? and no%1_dt = ?").arg(side),
                          {line["e_no"], line["date"]}});
    }
}

/// `table` is the name under which the statement knows FATRNS.
Sql linesOf(const Posted& document, const QString& table)
{
    const QString date = table + R"(."date")";
    return Sql::all({keyIs(table + ".ref_no1", documentKey(document.book_type, document.ref_no)),
                     document.date.isEmpty() ? inChosenYear(date) : keyIs(date, document.date)});
}

/// What makes a line the same line: its key, date, ledger, side and amount.
using Identity = std::array<Value, 5>;

std::set<Identity> linesToCome(const Postings& postings)
{
    std::set<Identity> lines;
    const auto add = [&](const Posting& p, const QString& ledger, Money debit, Money credit) {
        const QString key = documentKey(p.book_type, p.ref_no) + u'/' + QString::number(lines.size() + 1);
        lines.insert({key, p.date, ledger, debit.isPositive() ? "Dr" : "Cr", debit.isPositive() ? debit : credit});
    };
    for (const Posting& p : postings) {
        add(p, p.ledger, p.debit, p.credit);
        if (p.count == 2)
            add(p, p.counterLedger, p.credit, p.debit);
    }
    return lines;
}

/// A line counts in the year of its date, so one dated before the books begin would be in no ledger or statement.
/// A day after the latest year is the next year's, which is made later and then counts it.
bool liesInTheBooks(const Postings& postings)
{
    const QDate first = firstDayOfTheBooks();
    const auto early = std::ranges::find_if(postings, [&](const Posting& p) { return p.date.date() < first; });
    return early == postings.end() || refuse("No financial year can hold " + dateText(early->date.date()) +
                                             ": the books begin on " + dateText(first) + u'.');
}

} // namespace

QString documentKey(const QString& book_type, qint64 ref_no)
{
    return book_type + u'-' + QString::number(ref_no);
}

Sql postingLineIs(const Value& e_no, const Value& date)
{
    // As a range, so that every engine finds the line by its key and not among the day's lines.
    return {R"(e_no = ? and "date" between ? and ?)", {e_no, date, date}};
}

bool AddTrans(const Posting& given)
{
    const Posting posting = completed(given);
    if (unitHasFailed() || !acceptable(posting))
        return failUnit();
    QString lacking;
    const bool written = unitOfWork([&] {
        return withDatabase([&](Database& database) {
            if (!database.dialect().hasStoredProcedures()) {
                const Posting* failed = nullptr;
                return writeLines(database, {posting}, lacking, failed);
            }
            if (const auto lacks = ledgerLacking(database, posting))
                throw DatabaseError(lacking = *lacks, DatabaseError::raisedByProcedure);
            database.run(procedureCall(posting));
        });
    });
    // A ledger that the year lacks has been named, and the call would say nothing more.
    return written || (lacking.isEmpty() && refuse("Error in " + procedureCall(posting).spelledOut()));
}

namespace {

/// AddTrans for each posting in turn, as one: where the engine has no procedure, in a few statements.
bool addAll(const Postings& given)
{
    if (unitHasFailed())
        return failUnit();
    bool hasProcedures = false;
    if (!withDatabase([&](Database& database) { hasProcedures = database.dialect().hasStoredProcedures(); }))
        return false;
    if (hasProcedures)
        return std::ranges::all_of(given, AddTrans);

    Postings postings;
    for (const Posting& posting : given) {
        postings.push_back(completed(posting));
        if (!acceptable(postings.back()))
            return failUnit();
    }
    QString lacking;
    const Posting* failed = nullptr;
    const bool written = unitOfWork(
        [&] { return withDatabase([&](Database& database) { writeLines(database, postings, lacking, failed); }); });
    return written || !lacking.isEmpty() || !failed || refuse("Error in " + procedureCall(*failed).spelledOut());
}

} // namespace

bool AddTrans_E_no(const QString& documentKey, const DateTime& date)
{
    if (documentKey.trimmed().isEmpty())
        return failUnit();
    const Sql lines(R"(f.ref_no1 = ? and f."date" = ?)", {documentKey, date});
    return unitOfWork([&] {
        return withDatabase([&](Database& database) {
            // One read, and the keys many lines to an update.
            const ResultSet numbered =
                database.run("select f.auto_e_no from fatrns f" + where(lines) + "order by f.auto_e_no").rows;
            constexpr int linesAtOnce = 300;
            for (int first = 0; first < numbered.size(); first += linesAtOnce) {
                QString keys;
                std::vector<Value> values;
                std::vector<Value> numbers;
                for (int i = first; i < std::min(numbered.size(), first + linesAtOnce); ++i) {
                    keys += " when ? then ?";
                    values.insert(values.end(),
                                  {numbered[i]["auto_e_no"], documentKey + u'/' + QString::number(i + 1)});
                    numbers.push_back(numbered[i]["auto_e_no"]);
                }
                database.run(Sql("update fatrns set e_no = case auto_e_no" + keys + " end", values) +
                             where(Sql::all({oneOf("auto_e_no", numbers), keyIs("ref_no1", documentKey)})));
            }

            std::map<QString, Money> adjusted;
            for (const Row& link : linksFrom(database, lines))
                adjusted[link["ref_no1"].text()] += link["amount"].money();
            for (const auto& [lineKey, amount] : adjusted) {
                database.run({R"(update fatrns set amt_adj = ? where ref_no1 = ? and "date" = ? and e_no = ?)",
                              {amount, documentKey, date, lineKey}});
            }
        });
    });
}

bool DelTrans(qint64 ref_no, const QString& book_type, const DateTime& date, Links links)
{
    const Posted document{ref_no, book_type, date};
    return unitOfWork([&] {
        return withDatabase([&](Database& database) {
            if (links == Links::Drop)
                dropLinks(database, linesOf(document, "f"));
            database.run("delete from fatrns" + where(linesOf(document, "fatrns")));
        });
    });
}

QDate firstDayOfTheBooks()
{
    const ResultSet years = requireRows("select fin_year from fin_year" + orderBy("fin_year"));
    return years.empty() ? QDate() : QDate(years[0]["fin_year"].text().trimmed().left(4).toInt(), 4, 1);
}

bool postAll(const Postings& postings)
{
    return postings.empty() || unitOfWork([&] {
               const Posting& first = postings.front();
               return liesInTheBooks(postings) && addAll(postings) &&
                      AddTrans_E_no(documentKey(first.book_type, first.ref_no), first.date);
           });
}

ResultSet postedLines(const Posted& document)
{
    return requireRows(R"(select e_no, "date", ac_desc, drcr, amount, reco_dt from fatrns)" +
                       where(linesOf(document, "fatrns")));
}

bool areWhole(const ResultSet& lines)
{
    Money balance;
    for (const Row& line : lines)
        balance += line["drcr"] == "Dr" ? line["amount"].money() : -line["amount"].money();
    return !lines.empty() && balance.isZero() && !lines.find("e_no", "");
}

bool postAgain(const Posted& document, const Postings& postings, Links links)
{
    const auto comesBack = [coming = linesToCome(postings)](const Row& line) {
        return coming.contains({line["e_no"], line["date"], line["ac_desc"], line["drcr"], line["amount"]});
    };
    return unitOfWork([&] {
        const ResultSet lines = postedLines(document);
        const bool keepsLinks = links == Links::Keep && std::ranges::any_of(lines, comesBack);
        for (const Row& line : lines) {
            if (keepsLinks && !comesBack(line)) {
                const Sql changed = Sql::all({linesOf(document, "f"), keyIs("f.e_no", line["e_no"])});
                withDatabase([&](Database& database) { dropLinks(database, changed); });
            }
        }
        if (!DelTrans(document.ref_no, document.book_type, document.date, keepsLinks ? Links::Keep : Links::Drop) ||
            !postAll(postings))
            return false;
        return std::ranges::all_of(lines, [&](const Row& line) {
            return line["reco_dt"].isEmpty() || !comesBack(line) ||
                   RunOnSql(Sql("update fatrns set reco_dt = ?", {line["reco_dt"]}) +
                            where(postingLineIs(line["e_no"], line["date"])));
        });
    });
}

bool postEdit(const Posted& document, const Postings& before, const Postings& after, Links links)
{
    if (std::ranges::equal(before, after, {}, completed, completed)) {
        const ResultSet lines = postedLines(document);
        if (areWhole(lines) && lines.size() == std::ssize(linesToCome(after)))
            return true;
    }
    return postAgain(document, after, links);
}

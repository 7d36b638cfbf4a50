#include "progs/accounts/repairs.h"

#include "progs/accounts/chart.h"
#include "progs/accounts/posting_lines.h"
#include "progs/core/financial_years.h"
#include "progs/core/schema_upgrade.h"
#include "progs/funcpr/row_builders.h"

namespace {

/// One level of the chart of accounts while it is numbered afresh.
class Level {
public:
    Level(QString table, QString nameColumn)
        : m_table(std::move(table)), m_nameColumn(std::move(nameColumn)), m_rows(UseTable(m_table, {}, m_nameColumn))
    {
    }

    /// The next code under the letters of the parent's code; none without that.
    QString nextCode(const Value& parentCode)
    {
        const QString letters = parentCode.text().trimmed().left(2).toUpper();
        return letters.isEmpty() ? QString("") : letters + QString::number(++m_lastNumbers[letters]);
    }

    /// Gives each row, in the order of the names, the columns that `codesOf` answers. Only changed rows are written.
    void recode(const QString& notice, const std::function<Row(const Row&)>& codesOf)
    {
        const Progress progress(notice);
        for (Row& row : m_rows) {
            const Row codes = codesOf(row);
            const auto isRight = [&](const Column& code) {
                return !row[code.name].isNull() && row[code.name].text() == codes[code.name].text();
            };
            if (std::ranges::all_of(codes.columns(), isRight))
                continue;
            Update_On_Sql(m_table, codes, keyIs(m_nameColumn, row[m_nameColumn]));
            row.copyFrom(codes);
        }
    }

    /// The row that a row of the level below names; a blank one when there is none.
    Row parentOf(const Row& child) const
    {
        const Row* parent = m_rows.find(m_nameColumn, child[m_nameColumn]);
        return parent ? *parent : m_rows.blankRow();
    }

private:
    QString m_table;
    QString m_nameColumn;
    ResultSet m_rows;
    QHash<QString, int> m_lastNumbers;
};

void renumberChart()
{
    Level heads("group_h", "grdesc");
    heads.recode("Updating Group Heads...", [&](const Row& head) {
        const QString prefix = prefixOf(head["beha"]);
        return Row{{"grcode1", prefix.isEmpty() ? head["grcode1"].text() : heads.nextCode(prefix)}};
    });

    Level subGroups("group_sh", "grsubdesc");
    subGroups.recode("Updating Sub Group Heads...", [&](const Row& subGroup) {
        const Row head = heads.parentOf(subGroup);
        return Row{{"grcode1", head["grcode1"].text()},
                   {"beha", head["beha"].text()},
                   {"code1", subGroups.nextCode(head["grcode1"])}};
    });

    Level ledgers(FinTable("mast"), "ac_desc");
    ledgers.recode("Updating Account Ledger...", [&](const Row& ledger) {
        const QString code1 = subGroups.parentOf(ledger)["code1"].text();
        return Row{{"code1", code1}, {"aac_no", ledgers.nextCode(code1)}};
    });
}

/// Copies these columns from each ledger into those of its lines of the year in which they differ.
bool copyIntoLines(const QStringList& columns)
{
    const QString itsLedger = " from " + FinTable("mast") + " m where m.ac_desc = fatrns.ac_desc";
    QStringList assignments;
    QString alike;
    for (const QString& column : columns) {
        assignments << column + " = coalesce((select max(m." + column + ")" + itsLedger + "), '')";
        alike += QString(" and m.%1 = fatrns.%1").arg(column);
    }
    return RunOnSql("update fatrns set " + assignments.join(", ") +
                    where(Sql::all({inChosenYear(R"("date")"), "not exists (select 1" + itsLedger + alike + ")"})));
}

/// A renamed ledger keeps its old name in earlier years. So two names are one party's when they are one account.
bool spansRename(const Row& link)
{
    const QDate one = link["no1_dt"].date();
    const QDate other = link["no2_dt"].date();
    return yearBeginning(one) != yearBeginning(other) &&
           isOneAccount(link["ledger1"].text(), one, link["ledger2"].text(), other);
}

void unlinkMislinkedLines()
{
    ResultSet mislinked =
        requireRows("select distinct l.ref_no1, l.no1_dt, l.no2_dt, a.ac_desc as ledger1, b.ac_desc as ledger2"
                    " from fatrns1 l cross join fatrns a cross join fatrns b where " +
                    isSide("a", 1, "l") + " and " + isSide("b", 2, "l") + " and a.ac_desc <> b.ac_desc");
    mislinked.removeIf(spansRename);
    for (const Row& line : mislinked) {
        const std::vector<Value> key{line["ref_no1"], line["no1_dt"]};
        const Sql itsLinks = Sql::any({{"(ref_no1 = ? and no1_dt = ?)", key}, {"(ref_no2 = ? and no2_dt = ?)", key}});
        const ResultSet lost = requireRows("select ref_no1 as e_no, no1_dt as dt from fatrns1" + where(itsLinks) +
                                           "union select ref_no2, no2_dt from fatrns1" + where(itsLinks));
        deleteRows("fatrns1", itsLinks);
        for (const Row& side : lost) {
            RunOnSql({R"(update fatrns set amt_adj = 0 where e_no = ? and "date" between ? and ? and not exists)"
                      R"( (select 1 from fatrns1 l where l.ref_no1 = fatrns.e_no and l.no1_dt = fatrns."date"))",
                      {side["e_no"], side["dt"], side["dt"]}});
        }
    }
}

void totalLinks()
{
    // One statement, since a year's receipts may be linked to their rent line by line: one update a line kept a server
    // at it, and the others waiting, for the better part of a minute.
    const QString wrong = "select a.auto_e_no from (select ref_no1, no1_dt, sum(amount) as total from fatrns1"
                          " group by ref_no1, no1_dt) t cross join fatrns a where " +
                          isSide("a", 1, "t") +
                          " and coalesce(a.amt_adj, 0) <> t.total and exists (select 1 from fatrns1 l cross join"
                          " fatrns b where l.ref_no1 = t.ref_no1 and l.no1_dt = t.no1_dt and " +
                          isSide("b", 2, "l") + ")";
    RunOnSql(
        R"(update fatrns set amt_adj = (select round(sum(l.amount), 2) from fatrns1 l where l.ref_no1 = fatrns.e_no)"
        R"( and l.no1_dt = fatrns."date") where auto_e_no in ()" +
        wrong + ")");
}

} // namespace

void UpdateAcNos()
{
    if (state()._comp_path.isEmpty())
        return DispMess("Select Financial Year First.");
    if (!othersHaveClosed())
        return;
    const bool done = unitOfWork([] {
        renumberChart();
        // The sub-group's name is indexed and seldom differs, so it is not written along with the codes.
        const Progress progress("Updating Account Ledger...");
        return copyIntoLines({"aac_no", "code1"}) && copyIntoLines({"grsubdesc"});
    });
    if (done)
        DispMess("A/c Nos Updated.");
}

std::optional<ResultSet> unbalancedDocuments()
{
    const Progress progress("Checking Records...");
    const QString debits = "sum(" + SqlIIF("drcr = 'Dr'", "amount", "0") + ")";
    const QString credits = "sum(" + SqlIIF("drcr = 'Cr'", "amount", "0") + ")";
    const auto found =
        RunOnSql(QString(R"(select book_type, ref_no, "date", %1 as dr_amount, %2 as cr_amount from fatrns)"
                         R"( group by ref_no, book_type, "date" having %1 <> %2)")
                     .arg(debits, credits),
                 {});
    if (!found)
        return std::nullopt;

    ResultSet documents(Columns{{"book_type", Kind::Text},
                                {"ref_no", Kind::Whole},
                                {"date", Kind::DateTime},
                                {"dr_amount", Kind::Amount},
                                {"cr_amount", Kind::Amount}});
    for (const Row& row : *found) {
        Row& document = documents.appendFrom(row);
        document["dr_amount"] = row["dr_amount"].money();
        document["cr_amount"] = row["cr_amount"].money();
    }
    documents.sortBy("book_type, ref_no, date");
    return documents;
}

void Update_Bill_Adjustment()
{
    if (!askYesNo("Are you sure wants to update Bill Adjustment Amount?"))
        return;
    const bool done = unitOfWork([] {
        const Progress progress("Updating Bill Adjustment...");
        unlinkMislinkedLines();
        totalLinks();
        return true;
    });
    if (done)
        DispMess("Updated.");
}

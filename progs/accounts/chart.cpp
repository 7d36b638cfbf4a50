#include "progs/accounts/chart.h"

#include "progs/funcpr/row_builders.h"

namespace {

const std::pair<QString, QString> accountTypes[] = {{"Assets", "AS"},          {"Capital & Liabilities", "LI"},
                                                    {"Income(Trading)", "TI"}, {"Expense(Trading)", "TE"},
                                                    {"Income(P&L)", "PI"},     {"Expense(P&L)", "PE"}};

Sql thisYearsLines()
{
    return inChosenYear(R"("date")");
}

} // namespace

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
    const QString codes = level == ChartLevel::Head       ? "select grcode1 from group_h"
                          : level == ChartLevel::SubGroup ? "select code1 from group_sh"
                                                          : "select aac_no from " + FinTable("mast");
    int highest = 0;
    for (const Row& row : requireRows(codes)) {
        if (const QString code = row.at(0).text().trimmed(); sameName(code.left(2), prefix))
            highest = std::max(highest, code.mid(2).toInt());
    }
    if (highest < (level == ChartLevel::Ledger ? 9999 : 999))
        return prefix + QString::number(highest + 1);
    DispMess("Unable to add new group heads contact vendor.");
    return {};
}

QString cleanLedgerName(const QString& name)
{
    return name.trimmed().remove(u'\'').replace("  ", " ").replace("  ", " ").trimmed();
}

bool followSubGroup(const QString& oldName, const Row& subGroup)
{
    const QString name = subGroup["grsubdesc"].text();
    for (const QString& ledgers : tablesOfEveryYear("mast"))
        Update_On_Sql(ledgers, {{"grsubdesc", name}, {"code1", subGroup["code1"]}}, keyIs("grsubdesc", oldName));
    return name == oldName || replaceValue("fatrns", "grsubdesc", oldName, name);
}

bool followLedgerCodes(const QString& oldName, const Row& ledger)
{
    return Update_On_Sql("fatrns",
                         {{"aac_no", ledger["aac_no"]}, {"code1", ledger["code1"]}, {"grsubdesc", ledger["grsubdesc"]}},
                         Sql::all({keyIs("ac_desc", oldName), thisYearsLines()})) &&
           Update_On_Sql("fatrns", {{"ref_code", ledger["aac_no"]}},
                         Sql::all({keyIs("ref_desc", oldName), thisYearsLines()}));
}

bool followLedgerName(const QString& oldName, const QString& newName)
{
    struct Use {
        QString table;
        QStringList columns;
        Sql rows;
    };
    // Other years keep the old name, as their own ledgers do; so does an issue that ended before this year.
    std::vector<Use> uses{{"fatrns", {"ac_desc", "ref_desc"}, thisYearsLines()},
                          {"branch", {"cash_ac", "bank_ac", "credit_ac"}},
                          {"driver", {"driver"}},
                          {"driver_image", {"driver"}},
                          {"vehicle", {"tran_name"}},
                          {"veh_issue", {"driver"}, {"ret_dt is null or ret_dt >= ?", {state()._fi_st_dt}}},
                          {"tyre", {"ac_desc", "tran_name", "ref_desc"}},
                          {"tyre1", {"driver", "ref_desc"}},
                          {FinTable("rent_entry1"), {"driver"}},
                          {FinTable("sales"), {"tran_name"}}};
    for (const char* table : {"books_bp", "books_bp1", "books_br", "books_br1", "books_cp", "books_cp1", "books_cr",
                              "books_cr1", "books_jb1", "po", "tyre_p", "tyre_r"})
        uses.push_back({FinTable(table), {"ac_desc"}});
    for (const char* table : {"payment_receipt", "security_refund"})
        uses.push_back({FinTable(table), {"driver", "ac_desc"}});
    for (const char* table : {"vd_exp", "veh_exp", "purchase"})
        uses.push_back({FinTable(table), {"ac_desc", "ref_desc"}});

    return unitOfWork([&] {
        for (const Use& use : uses) {
            for (const QString& column : use.columns)
                replaceValue(use.table, column, oldName, newName, use.rows);
        }
        return true;
    });
}

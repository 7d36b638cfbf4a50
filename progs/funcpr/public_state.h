#pragma once

#include "platform/database/sql.h"

#include <QStringList>

inline const QString superUser = "SUPER";

/// What the whole program knows: who is working, and in which financial year.
struct PublicState {
    QString software_name = "Dravona"; ///< the title of the main window and of every message

    QString _user;                    ///< the logged-in user, in capitals
    std::vector<qint64> _user_branch; ///< the codes of the user's branches; none means no limit
    qint64 _user_entry_days = 0;      ///< how many days back the user may date a document; 0 means no limit

    QString _comp_path;                     ///< the chosen year's code; empty until a year is chosen
    QString _fin_year;                      ///< such as "2024-2025"
    QDate _fi_st_dt;                        ///< the year's first day
    QDate _fi_ed_dt;                        ///< the year's last day
    QDate _soft_dt;                         ///< the first day whose posting lines count in a balance
    QDate _sys_date = QDate::currentDate(); ///< the date proposed for new vouchers
    QDate vfrom_dt;                         ///< the first day of the report period
    QDate vto_dt;                           ///< the last day of the report period
};

PublicState& state();

/// Whether the logged-in user is SUPER.
bool CheckUser();

/// Limits a column of branch codes to the user's branches and branch 0; no condition for a user without a limit.
Sql userBranches(const QString& column = "br_code");

/// Whether a column of dates lies in the chosen year, at any time of its last day.
Sql inChosenYear(const QString& column);

enum class Alias { None, PlainName };

/// A per-year table of the chosen year as a statement names it: `"mast@3"`, or `"mast@3" as mast`.
QString FinTable(const QString& table, Alias alias = Alias::None);
/// The same for the year of that code.
QString yearTable(const QString& table, const QString& yearCode);

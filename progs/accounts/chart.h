#pragma once

#include "progs/funcpr/statements.h"

// The chart of accounts: group heads, their sub-groups and the year's ledgers. A code is the two letters of the head's
// behaviour and a number.

/// In the order in which they are offered.
QStringList behaviours();
/// "AS" for "Assets" and so on; "" for an unknown behaviour.
QString prefixOf(const Value& behaviour);

enum class ChartLevel { Head, SubGroup, Ledger };
/// The next free code with those letters. When the numbers are used up it says so and answers "".
QString nextCode(ChartLevel level, const QString& prefix);

/// The balance-sheet sub-groups of parties, as a condition on GROUP_SH.
Sql partySubGroups();

/// A ledger's name without quotes and runs of blanks.
QString cleanLedgerName(const QString& name);

/// Carries a sub-group's new name and code into every year's ledgers, and the name into the posting lines.
bool followSubGroup(const QString& oldName, const Row& subGroup);
/// Carries a ledger's new codes and sub-group into the year's posting lines.
bool followLedgerCodes(const QString& oldName, const Row& ledger);
// A ledger is one account in every year: each year's copy of it carries the same account number, which its name, its
// sub-group and its code in any year leave alone. And no two accounts share a name, in one year or in two, so that a
// name on a posting line or on a driver leaves no doubt.

/// The account number of a ledger that is being added to the chosen year under that name: the account to which another
/// year gives the name, or else a new one. It is refused, with the reason, when the chosen year has that account under
/// another name; it is then empty.
Value accountOfNewLedger(const QString& name);
/// Carries a ledger's new name into the lines and documents of the chosen year, into all of every later
/// year, and into the masters that name it. It is refused when another year gives that name to another account.
bool followLedgerName(const QString& oldName, const QString& newName);
/// What another year calls a ledger of the chosen year, or the ledger to which a third year gives that name; "" when it
/// lacks that account.
QString nameInYear(const QString& ledger, const QString& yearCode);
/// What the chosen year calls a ledger that a later year renamed to `ledger`, since that rename did not reach back;
/// "" when no later year knows such a ledger.
QString nameBeforeLaterRename(const QString& ledger);
/// The name under which a day's books know a ledger that drivers, vehicles and branches name by its newest name: a day
/// of the chosen year knows it by the name that a rename in a later year left there.
QString ledgerOfDay(const QString& ledger, QDate day);
/// The ledgers under which a day's lines of rent and receipts count: its own year's, or the chosen year's when the day
/// lies in no year.
QString ledgersOfDay(QDate day);
/// Whether the ledger that one day's year calls `one` is the account that another day's year calls `other`.
bool isOneAccount(const QString& one, QDate dayOfOne, const QString& other, QDate dayOfOther);

// Drivers, vehicles and branches are the same in every year, and name a ledger as the latest year that has its account
// does, since a rename reaches the later years and not the earlier ones. So a row of theirs names one account in every
// year, and is compared with a ledger by that account.

/// Every name under which the years know the account that some year calls `ledger`, `ledger` itself first; `ledger`
/// alone when no year has it.
std::vector<Value> namesOfAccount(const QString& ledger);
/// Why a driver, a vehicle or a branch cannot name a ledger so: another year gives its account a later name. Empty
/// when it can, and for a name that no year gives a ledger.
QString whyNotTheLatestName(const QString& ledger);

/// A name that another year gives a ledger of the chosen year, which that year's posting lines carry.
struct OtherName {
    QString name;
    QDate first; ///< the year's first and last day
    QDate last;
};
std::vector<OtherName> namesInOtherYears(const QString& ledger);
/// The posting lines of a ledger in every year, each year's under the name that it gives the ledger. `line` is the name
/// under which the statement knows FATRNS, where it needs one.
Sql linesOfEveryYear(const QString& ledger, const QString& line = {});

#pragma once

#include "platform/database/database.h"

/// Every table, column and index of the database. docs/glossary.md says what the short names stand for.
namespace schema {

enum class Scope {
    Global,
    PerYear ///< one table for each financial year, named "table@code"
};

struct Table {
    QString name;
    Scope scope;
    Columns columns;
    /// The columns of each index, such as "veh_no" or "ac_desc, date".
    QStringList indexed;

    /// Its name in the database.
    QString storedName(const QString& yearCode) const;
    std::vector<Index> indexes(const QString& yearCode) const;
};

/// An index named after its table and its columns: "payment_receipt@3_server_id".
Index indexOn(const QString& storedName, const QString& columns);

const std::vector<Table>& tables();
/// The table of that name, given without a year code; null when there is none.
const Table* findTable(const QString& name);

} // namespace schema

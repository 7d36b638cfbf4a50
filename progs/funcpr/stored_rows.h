#pragma once

#include "progs/funcpr/statements.h"

/// Rows as a screen has read them. They have no row version, so a save that is about to replace them reads them again
/// to learn whether it would write over a later change.
class StoredRows {
public:
    /// As SubRecord does; of all columns unless some are named. False after the message of a failure.
    bool read(const QString& table, const Sql& condition, const QString& order = {}, const QStringList& columns = {});
    bool wereRead() const { return m_wereRead; }
    const ResultSet& rows() const { return m_rows; }

    /// Whether the database still has them so.
    bool areCurrent() const;
    /// The same inside a unit of work, which it fails with the message of a lost row.
    bool confirm() const;

private:
    QString m_table;
    Sql m_condition;
    ResultSet m_rows;
    bool m_wereRead = false;
};

/// Whether two sets with the same columns say the same, in whatever order. Row numbers and blank rows do not count.
bool sameRows(const ResultSet& some, const ResultSet& others);
bool agreeIn(std::initializer_list<const char*> columns, const Row& one, const Row& other);

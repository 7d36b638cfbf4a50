#pragma once

#include "progs/funcpr/row_builders.h"

/// The table that a master screen keeps.
struct MasterTable {
    QString tablename;          ///< without a year code
    bool tablenameinfy = false; ///< it is a per-year table
    QString tableorderby;
    QString tablekeyfieldname; ///< unique; breaks the ties of the order
    Sql tablefilter;
};

/// Walks a table one row at a time. Its position is a place in the order, not a count of rows, so every move is a
/// look-up in an index however large the table is.
class RecordCursor {
public:
    MasterTable table;

    QString getsqltablename() const;
    /// The shown row, without NULLs and with its `row_id`; a blank one when there is none.
    const Row& row() const { return m_row; }
    /// 0 when no row is shown.
    qint64 rowid() const { return m_row.has("row_id") ? m_row["row_id"].whole() : 0; }
    /// Finds the shown row by its key, through an index.
    Sql keyCondition() const;

    /// Reads the row at the position again, or the one that has taken its place.
    void getdata();
    void toFirst();
    void toLast();
    void toNext();
    void toPrevious();
    /// Each moves to a row that meets the condition. Without one it stays where it is and answers false.
    bool findFirst(const Sql& condition);
    bool findNext(const Sql& condition);
    bool findLast(const Sql& condition);
    bool fetchcurrentposition(const Value& key);

    /// The row of that key whatever the filter says, without moving.
    Row rowWithKey(const Value& key) const;

private:
    enum class Way { Forward, Back };

    std::vector<SortKey> order() const;
    ResultSet fetch(const Sql& condition, Way way) const;
    bool moveTo(const Sql& condition, Way way);
    bool moveBeyond(const Sql& condition, Way way);
    Sql atPosition(size_t keys) const;

    Row m_row;
    std::vector<Value> currentposition; ///< the shown row's values in the columns of the order
};

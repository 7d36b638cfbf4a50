#pragma once

#include "libs/controls/control.h"
#include "libs/screens/record_cursor.h"
#include "progs/core/users.h"

class MasterScreen;

/// The record navigator: a master screen's toolbar, and the steps of browsing, adding, editing and deleting.
/// A save or a delete is one unit of work, together with everything that the screen does for it.
class colour_btls : public RecordCursor {
public:
    explicit colour_btls(MasterScreen& screen);

    /// Reads the rights and shows the first row.
    void start();
    /// Puts the cursor on the toolbar.
    void focus();

    void First();
    void Next();
    void Prev();
    void Last();
    void Add();
    void Edit();
    void Delete();
    void Save();
    void Cancel();

    /// Shows the row that a find or fetchcurrentposition has moved to.
    void showFound();
    /// Ends the program, after a message, when the screen has not said enough about its table.
    void checkTable() const;

private:
    bool catchUp();
    bool isUnchanged() const;
    bool changedOneRow(std::optional<qint64> rows) const;
    std::optional<Value> writeRow(const Row& row) const;

    MasterScreen& m_screen;
    RecordRights m_rights;
    Button* m_add;
};

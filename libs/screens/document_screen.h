#pragma once

#include "libs/screens/master_screen.h"
#include "progs/funcpr/posting_engine.h"

/// A master screen whose rows are numbered documents of the year that post into the books.
/// Opened with a number, it shows that document.
class DocumentScreen : public MasterScreen {
public:
    struct Document {
        QString table; ///< per year
        QString order;
        QString number; ///< the key, under which it posts
        QString book_type;
        /// The column whose stored date and time find its posting lines; when empty, those of the whole year go.
        QString removedByDate;
        bool limitedToUsersBranches = true;
    };

    DocumentScreen(const QString& caption, Document document);

protected:
    /// Writes and numbers the posting lines of `row()`, whose own lines are stored by then.
    virtual bool post() = 0;
    /// Undoes what `stored()` did, before it is saved again or deleted. By default it removes the posting lines.
    virtual bool unpost();

    /// Proposes the next number; a screen adds its own defaults after calling this.
    bool startAdd() override;
    /// Takes a new document's number afresh when another workstation has used it, or undoes an edited one;
    /// a table with a `user_id` gets the user's.
    bool beforeSave() override;
    bool afterSave() override { return post(); }
    bool beforeDelete() override { return unpost(); }

    Document document;
};

/// Refuses a date outside the chosen year. An empty one passes.
bool withinYear(Field* date);
/// Refuses a date further back than the user's entry days allow. An empty one passes.
bool withinEntryDays(Field* date);

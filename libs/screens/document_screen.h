#pragma once

#include "libs/screens/master_screen.h"
#include "progs/funcpr/posting_engine.h"

/// A master screen whose rows are numbered documents of the year that post into the books.
/// Opened with a number, it shows that document. A posting line adds its book type and its date, since the number
/// alone may be that of another year's document.
class DocumentScreen : public MasterScreen {
public:
    struct Document {
        QString table;  ///< per year
        QString order;  ///< the column of its date
        QString number; ///< the key, under which it posts
        QString book_type;
        /// The column whose stored date and time find its posting lines; when empty, those of the whole year go.
        QString removedByDate;
        bool limitedToUsersBranches = true;
    };

    DocumentScreen(const QString& caption, Document document);

protected:
    /// What a document posts; `lines` are those of its first grid. It is asked of the stored document too, to tell
    /// whether an edit changes anything.
    virtual Postings postings(const Row& document, const ResultSet& lines) const = 0;
    /// Whether the lines that an edit posts again as they were keep their bill adjustments.
    virtual Links linksOnEdit() const { return Links::Keep; }
    /// Undoes what `stored()` did besides posting, before it is saved again or deleted.
    virtual bool undo() { return true; }
    /// Where the posting lines of `stored()` are.
    Posted posted() const;

    /// Whether the table, as a statement names it, has the document that the screen was opened with.
    bool holdsAskedDocument(const QString& documents) const;
    bool start() override;
    /// A new document's number is only proposed: its save takes another when that one has been used meanwhile.
    bool isCheckedAgain(const Field& field) const override { return isediting() || field.column() != document.number; }
    /// For a document that the chosen year's table, of that name without a year code, lacks: it does not open when
    /// another year keeps the document, and says so; else it shows no document.
    bool startWithoutAskedDocument(const QString& documents);

    /// Proposes the next number; a screen adds its own defaults after calling this.
    bool startAdd() override;
    /// Takes a new document's number afresh when another workstation has used it, or undoes an edited one;
    /// a table with a `user_id` gets the user's.
    bool beforeSave() override;
    bool afterSave() override;
    bool beforeDelete() override;

    Document document;
};

/// Refuses a date outside the chosen year. An empty one passes.
bool withinYear(Field* date);
/// Refuses a date further back than the user's entry days allow. An empty one passes.
bool withinEntryDays(Field* date);

/*
 * Ties numbered documents to their postings: saving or deleting a row also posts, compares or
 * removes its lines in the books, within the navigator's unit of work. The number is settled
 * before the row is written, and the postings are built afterwards from the written row and the
 * entered lines. A document asked for is first looked up by number and date here, because the
 * navigator's own look-up goes by number alone.
 */
#include "libs/screens/document_screen.h"

DocumentScreen::DocumentScreen(const QString& caption, Document given)
    : MasterScreen(caption, {.tablename = given.table,
                             .tablenameinfy = true,
                             .tableorderby = given.order,
                             .tablekeyfieldname = given.number,
                             .tablefilter = given.limitedToUsersBranches ? userBranches() : Sql()}),
      document(std::move(given))
{
}

bool DocumentScreen::holdsAskedDocument(const QString& documents) const
{
    return anyRow(documents,
                  Sql::all({keyIs(document.number, argument(0)), equals(quoted(document.order), argument(2))}));
}

bool DocumentScreen::start()
{
    if (!argument(0).isEmpty() && !holdsAskedDocument(table()))
        return startWithoutAskedDocument(colour_btls1->table.tablename);
    return MasterScreen::start();
}

bool DocumentScreen::startWithoutAskedDocument(const QString& documents)
{
    // A year may keep a document dated in another, as when it charges the rent of days after its end.
    for (const Row& year : UseTable("fin_year", {"fin_code <> ?", {state()._comp_path.toLongLong()}}, "fin_year")) {
        if (holdsAskedDocument(yearTable(documents, year["fin_code"].text()))) {
            const QString book = argument(1).isEmpty() ? document.book_type : argument(1).text();
            return refuse(documentKey(book, argument(0).whole()) + " of " + dateText(argument(2).date()) +
                          " is kept in the Financial Year " + year["fin_year"].text() +
                          ". Choose that year to open it.");
        }
    }
    // The number alone may match a document of another date in this table, so the arguments are
    // dropped before the ordinary start can look it up.
    forgetArguments();
    MasterScreen::start();
    showNoRecord();
    colour_btls1->showFound();
    return true;
}

bool DocumentScreen::startAdd()
{
    row()[document.number] = GiveNewRecId(table(), document.number);
    loadFields(row());
    return true;
}

bool DocumentScreen::beforeSave()
{
    if (row().has("user_id"))
        row()["user_id"] = state()._user;
    if (isediting())
        return undo();
    // If two workstations were both offered 41 and the other has saved it, this save takes a new
    // number. It must happen before the row is written, since insertLines() later copies the link
    // column from this same row.
    if (anyRow(table(), keyIs(document.number, row()[document.number])))
        row()[document.number] = GiveNewRecId(table(), document.number);
    return true;
}

bool DocumentScreen::afterSave()
{
    const Postings entered = postings(row(), enteredLines());
    return isadding() ? postAll(entered)
                      : postEdit(posted(), postings(stored(), storedLines()), entered, linksOnEdit());
}

bool DocumentScreen::beforeDelete()
{
    // A false from undo() ends the delete before DelTrans is reached.
    const auto [number, book_type, date] = posted();
    return undo() && DelTrans(number, book_type, date);
}

Posted DocumentScreen::posted() const
{
    return {stored()[document.number].whole(), document.book_type,
            document.removedByDate.isEmpty() ? DateTime() : stored()[document.removedByDate].dateTime()};
}

bool withinYear(Field* date)
{
    if (!date->isEmpty() && date->date() < state()._fi_st_dt)
        return date->refuse("Date should be greater then " + dateText(state()._fi_st_dt));
    return date->date() <= state()._fi_ed_dt || date->refuse("Date should be less then " + dateText(state()._fi_ed_dt));
}

bool withinEntryDays(Field* date)
{
    // An empty date is given an invalid limit, so it passes in the same way as a user without one.
    // The earliest day itself is accepted.
    const QDate earliest = date->isEmpty() ? QDate() : earliestEntryDate();
    return !earliest.isValid() || date->date() >= earliest || date->refuse("You can enter up to " + dateText(earliest));
}

/*
 * Keeps a table's working rows in memory and ties a text field to them. The field offers them as a
 * list and refuses other names, except one it already holds as stored. reload() reads the rows
 * again.
 */
#include "forms/fleet/working_list.h"

#include "libs/screens/screen.h"
#include "progs/funcpr/statements.h"

void WorkingList::attach(Field* field, GridColumns columns, const QString& notFound,
                         const std::function<void(const Row&)>& take)
{
    // reload() reads both m_field and m_columns, so they are set first. The names are also taken
    // before `columns` is moved into the pick list.
    m_field = field;
    for (const GridColumn& column : columns)
        m_columns << column.name;
    reload();

    const QString name = field->column();
    const auto takeAfresh = [field, name, take] {
        // The row is read again by its key, since m_rows may be older than the table.
        const ResultSet now = take ? UseTable(name, keyIs(name, field->value())) : ResultSet();
        if (!now.empty())
            take(now[0]);
    };
    field->naming({name, name, notFound});
    field->pickFrom({std::move(columns), name, [this] { return m_rows; }, [takeAfresh](const Row&) { takeAfresh(); }});
    field->onValue([this, notFound] {
        const Row* row = chosen();
        if (!row) // an issue may run on under a scheme, or name a driver, that has since stopped working
            return m_field->screen().holdsStoredValue(*m_field) || m_field->refuse(notFound);
        m_field->setValue((*row)[m_field->column()]); // as the master spells it
        return true;
    });
    field->onFreshValue(takeAfresh);
}

void WorkingList::reload()
{
    const QString name = m_field->column();
    // chosen() searches these rows by the field's column, so that column must be among those given
    // to attach().
    m_rows = requireRows("select " + m_columns.join(", ") + " from " + name + " where working = 1 order by " + name);
}

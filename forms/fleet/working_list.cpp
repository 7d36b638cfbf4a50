#include "forms/fleet/working_list.h"

#include "progs/funcpr/statements.h"

void WorkingList::attach(Field* field, GridColumns columns, const QString& notFound,
                         const std::function<void(const Row&)>& take)
{
    m_field = field;
    for (const GridColumn& column : columns)
        m_columns << column.name;
    reload();

    field->pickFrom({std::move(columns), field->column(), [this] { return m_rows; }, take});
    field->onValue([this, notFound, take] {
        const Row* row = chosen();
        if (!row)
            return m_field->refuse(notFound);
        m_field->setValue((*row)[m_field->column()]); // as the master spells it
        if (take)
            take(*row);
        return true;
    });
}

void WorkingList::reload()
{
    const QString name = m_field->column();
    m_rows = requireRows("select " + m_columns.join(", ") + " from " + name + " where working = 1 order by " + name);
}

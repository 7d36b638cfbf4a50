#pragma once

#include "libs/controls/field.h"

/// The drivers or the schemes that are still working, as the list that a text field must choose from.
/// The table is named after the field's column.
class WorkingList {
public:
    /// Gives the field its F1 list, and a check that refuses any other name with the message. `take` gets the row, as
    /// it is stored now, of a name that is picked or typed.
    void attach(Field* field, GridColumns columns, const QString& notFound,
                const std::function<void(const Row&)>& take = {});
    void reload();
    /// The row of the name in the field, or null.
    const Row* chosen() const { return m_rows.find(m_field->column(), m_field->value()); }

private:
    Field* m_field = nullptr;
    QStringList m_columns;
    ResultSet m_rows;
};

#pragma once

#include "libs/controls/choice_fields.h"
#include "libs/controls/vehicle_field.h"

enum class BranchCheck { UsersOwn, None };

/// Adds fields, to a screen or as the columns of a line grid. A field that names a column is bound to it.
class FieldMaker {
public:
    Field* addText(const QString& caption, const QString& column = {});
    Field* addMemo(const QString& caption, const QString& column = {}, int lines = 2);
    Field* addWhole(const QString& caption, const QString& column = {});
    Field* addAmount(const QString& caption, const QString& column = {});
    Field* addDate(const QString& caption, const QString& column = {});
    Field* addDateTime(const QString& caption, const QString& column = {});
    Field* addPassword(const QString& caption);
    Field* addCheck(const QString& caption, const QString& column = {});
    mcombobox* addCombo(const QString& caption, const QString& column, Choices choices);
    /// Shows the branches by name and holds the code. Its chosen row is the branch's whole row.
    mcombobox* addBranch(const QString& caption, const QString& column = {}, BranchCheck check = BranchCheck::UsersOwn,
                         const QString& order = "branch");
    VehicleField* addVehicle(const QString& caption, const QString& column = {}, VehicleOptions options = {});

protected:
    ~FieldMaker() = default;

    virtual Screen& owner() = 0;
    virtual const Columns& boundColumns() const = 0;
    virtual void adopt(Field* field) = 0;

private:
    template <class SomeField, class... More>
    SomeField* make(const QString& caption, const QString& column, More&&... more);
};

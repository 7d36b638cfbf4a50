/*
 * Builds the fields of a screen or of a line grid. The add methods choose a control class and hand
 * its settings to make, which creates the control, gives it to the subclass through adopt and then
 * limits it to the width of its bound column. A branch field also gets its choices and, unless
 * told otherwise, a check of the user's right to the branch.
 */
#include "libs/controls/field_maker.h"

#include "progs/core/users.h"

template <class SomeField, class... More>
SomeField* FieldMaker::make(const QString& caption, const QString& column, More&&... more)
{
    auto* field = new SomeField(owner(), caption, column, std::forward<More>(more)...);
    // A LineGrid throws here when its lines lack the column. Adopting comes before the limit, so a
    // cell already knows its grid when limitedTo runs.
    adopt(field);
    const Column* bound = findColumn(boundColumns(), column);
    if (bound && bound->width > 0)
        field->limitedTo(bound->width);
    return field;
}

Field* FieldMaker::addText(const QString& caption, const QString& column)
{
    return make<mtextbox>(caption, column, Kind::Text);
}

Field* FieldMaker::addMemo(const QString& caption, const QString& column, int lines)
{
    return make<meditbox>(caption, column, lines);
}

Field* FieldMaker::addWhole(const QString& caption, const QString& column)
{
    return make<mtextbox>(caption, column, Kind::Whole);
}

Field* FieldMaker::addAmount(const QString& caption, const QString& column)
{
    return make<mtextbox>(caption, column, Kind::Amount);
}

Field* FieldMaker::addDate(const QString& caption, const QString& column)
{
    return make<mtextbox>(caption, column, Kind::Date);
}

Field* FieldMaker::addDateTime(const QString& caption, const QString& column)
{
    return make<mtextbox>(caption, column, Kind::DateTime);
}

Field* FieldMaker::addPassword(const QString& caption)
{
    return make<mtextbox>(caption, {}, Kind::Text)->password();
}

Field* FieldMaker::addCheck(const QString& caption, const QString& column)
{
    return make<CheckBox>(caption, column);
}

mcombobox* FieldMaker::addCombo(const QString& caption, const QString& column, Choices choices)
{
    return make<mcombobox>(caption, column, std::move(choices));
}

mcombobox* FieldMaker::addBranch(const QString& caption, const QString& column, BranchCheck check, const QString& order)
{
    // The order is captured by copy, because the rows may be read after this call has returned.
    const Choices branches{[order] { return UseTable("branch", {}, order); }, "branch", "br_code"};
    mcombobox* branch = addCombo(caption, column, branches.keptIn("branch"));
    if (check == BranchCheck::UsersOwn) {
        branch->onValue([branch] {
            // An old record's branch may be long gone, and its users with it.
            if (mayChooseBranch(branch->whole()) || !anyRow("branch", keyIs("br_code", branch->value())))
                return true;
            // Emptied before the refusal: onValue passes an empty field, so this check does not
            // hold the cursor a second time.
            branch->clear();
            return branch->refuse("Access Denied to select this branch.");
        });
    }
    return branch;
}

VehicleField* FieldMaker::addVehicle(const QString& caption, const QString& column, VehicleOptions options)
{
    return make<VehicleField>(caption, column, std::move(options));
}

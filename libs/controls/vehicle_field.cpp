#include "libs/controls/vehicle_field.h"

#include "libs/screens/screen.h"

#include "progs/fleet/vehicles.h"
#include "progs/funcpr/statements.h"

#include <QKeyEvent>

namespace {

bool beginsWithNumber(const QString& typed)
{
    const auto firstOther = std::find_if(typed.begin(), typed.end(), [](QChar c) { return c != u'0'; });
    return firstOther != typed.end() && firstOther->isDigit();
}

} // namespace

VehicleField::VehicleField(Screen& screen, const QString& caption, const QString& column, VehicleOptions options)
    : mtextbox(screen, caption, column, Kind::Text), m_options(std::move(options)),
      m_found(Columns{{"veh_no1"}, {"veh_no"}})
{
    for (const QString& name : m_options.moreColumns)
        m_found.addColumn({name});
    capitals()->limitedTo(15)->described("Vehicle No.");
    pickFrom({{{{}, "veh_no1", 6}, {{}, "veh_no", 20}}, "veh_no", [this] { return m_found; }});
    naming({"vehicle", "veh_no", vehicleNotFound});
    onValue([this] { return resolve(); });
}

bool VehicleField::resolve()
{
    if (const QString latin = withLatinDigits(text()); latin != text())
        setValue(latin); // the last digits of a number, typed on a keyboard of another script
    const QString typed = text();
    // A number that was picked from the list is taken as it is, and so is a whole number that begins with a digit, as
    // the newer plates do; only the last digits of one open the list.
    const bool isListed = vehicle() != nullptr;
    if (!fetch(typed, isListed ? Match::Whole : Match::Anywhere))
        return false;
    if (beginsWithNumber(typed) && !vehicle()) {
        clear();
        openList(numberEndingIn(typed));
        return false;
    }
    // The cab of an old document may since have left the vehicles that the field offers.
    return vehicle() || m_options.takesAnyText || screen().holdsStoredValue(*this) || refuse(vehicleNotFound);
}

/// Reads those vehicles afresh, in the place of what the list held of them.
bool VehicleField::fetch(const QString& typed, Match match)
{
    const auto matching = [&](const QString& column) {
        return match == Match::Whole ? keyIs(column, typed) : contains(column, typed);
    };
    Sql query = "select " + (QStringList{"veh_no"} + m_options.moreColumns).join(", ") + " from vehicle" +
                where(Sql::all({matching("veh_no"), m_options.restriction}));
    if (m_options.includesOldTrucks)
        query = query + "union select trk_no from truck" + where(matching("trk_no"));
    const auto rows = RunOnSql(query, {});
    if (!rows)
        return false;
    m_found.removeIf([&](const Row& row) {
        return match == Match::Whole ? row["veh_no"] == typed
                                     : row["veh_no"].text().contains(typed, Qt::CaseInsensitive);
    });
    for (const Row& row : *rows)
        m_found.appendFrom(row)["veh_no1"] = row["veh_no"].text().trimmed().right(4);
    m_found.sortBy("veh_no1, veh_no");
    return true;
}

Value VehicleField::numberEndingIn(const QString& digits) const
{
    const Row* row = m_found.find("veh_no1", digits);
    return row ? (*row)["veh_no"] : Value("");
}

bool VehicleField::handleKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_F1 && m_options.clearedByF1)
        clear();
    return mtextbox::handleKey(key);
}

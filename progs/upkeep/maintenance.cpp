#include "progs/upkeep/maintenance.h"

#include "progs/funcpr/row_builders.h"
#include "progs/upkeep/update_vehicle.h"

namespace {

const QStringList sheetColumns{"ch_type", "km", "chk", "chk_on_km", "chk_dt", "job_card_no", "job_amount", "remarks"};

} // namespace

bool replaceSchedule(const ResultSet& schedule)
{
    return unitOfWork(
        [&] { return RunOnSql("delete from veh_ch_type_ms") && AddInSubRecord("veh_ch_type_ms", schedule); });
}

std::optional<ResultSet> maintenanceSheet(const QString& veh_no, const ResultSet& schedule, qint64 reach)
{
    const auto recorded = RunOnSql("select " + sheetColumns.join(", ") + " from vehicle_checks" +
                                       where(keyIs("veh_no", veh_no)) + orderBy("km, ch_type"),
                                   "vehicle_checks");
    if (!recorded)
        return std::nullopt;

    ResultSet sheet(recorded->columns());
    for (const Row& mark : schedule) {
        if (mark["km"].whole() <= reach)
            sheet.appendFrom(mark);
    }
    sheet.sortBy("km, ch_type");

    for (const Row& check : *recorded) {
        // Jobs outside the schedule all stand at 0 km, however many there are of one type.
        const auto line = std::find_if(sheet.begin(), sheet.end(), [&](const Row& other) {
            return !check["km"].isEmpty() && other["km"] == check["km"] && other["ch_type"] == check["ch_type"];
        });
        if (line == sheet.end())
            sheet.appendFrom(check);
        else
            line->copyFrom(check);
    }
    return sheet;
}

bool saveMaintenanceSheet(const QString& veh_no, const ResultSet& sheet)
{
    ResultSet done = sheet.filtered([](const Row& line) { return line["chk"].flag(); }).selected(sheetColumns);
    done.addColumn({"veh_no"}, [&](const Row&) { return veh_no; });

    return unitOfWork([&] {
        return updateVehicle(veh_no, {{"user_id_maintenance", state()._user}}) &&
               deleteRows("vehicle_checks", keyIs("veh_no", veh_no)) && AddInSubRecord("vehicle_checks", done) &&
               AddUserDet("Vehicle Checks Updated for " + veh_no);
    });
}

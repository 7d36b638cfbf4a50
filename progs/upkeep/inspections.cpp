/*
 * Lays out a vehicle's quality inspection as a sheet, fills it with earlier results and stores the
 * new ones. Lines and results are matched by ch_type throughout, so that column ties the sheet to
 * the stored rows. Saving writes the vehicle and the marked lines in one unit of work. The lookups
 * of the last driver and of the pictures are separate reads that do not use the sheet.
 */
#include "progs/upkeep/inspections.h"

#include "progs/funcpr/row_builders.h"
#include "progs/upkeep/update_vehicle.h"

namespace {

bool storeResult(const Inspection& inspection, const Row& line)
{
    // Date and km come from the inspection, since the line's own chk_dt and km may still be those
    // of an earlier result.
    const Row result{{"veh_no", inspection.veh_no}, {"ch_type", line["ch_type"]}, {"chk_dt", inspection.date},
                     {"km", inspection.km},         {"user_id", state()._user},   {"remarks", line["remarks"]},
                     {"chk_yes", line["chk_yes"]},  {"chk_no", line["chk_no"]}};
    // Updating first and inserting only when no row was hit avoids a second row for the same
    // vehicle and type. A failed update gives no count and ends here, without trying the insert.
    const auto replaced =
        Update_On_Sql("vehicle_quality_checks", result,
                      Sql::all({keyIs("veh_no", inspection.veh_no), keyIs("ch_type", line["ch_type"])}));
    return replaced && (*replaced > 0 || Insert_On_Sql("vehicle_quality_checks", result));
}

} // namespace

ResultSet inspectionSheet(const ResultSet& checkTypes)
{
    ResultSet sheet(Columns{{"ch_type_group", Kind::Text, 30},
                            {"ch_type", Kind::Text, 30},
                            {"chk_yes", Kind::Flag},
                            {"chk_no", Kind::Flag},
                            {"km", Kind::Whole, 12},
                            {"chk_dt", Kind::Date},
                            {"remarks", Kind::Text, 80}});
    for (const Row& type : checkTypes)
        sheet.appendFrom(type);
    sheet.sortBy("ch_type_group, ch_type");
    return sheet;
}

void addLatestResults(ResultSet& sheet, const ResultSet& results)
{
    for (const Row& result : results) {
        // The search also covers lines appended for earlier results, so a second result of the
        // same type overwrites the first instead of adding a line.
        const auto found = std::find_if(sheet.begin(), sheet.end(),
                                        [&](const Row& line) { return line["ch_type"] == result["ch_type"]; });
        Row& line = found == sheet.end() ? sheet.append() : *found;
        line.copyFrom(result);
        line["chk_dt"] = result["chk_dt"].date();
    }
}

bool isMarked(const Row& line)
{
    return line["chk_yes"].flag() || line["chk_no"].flag();
}

QString lastDriverOf(const QString& veh_no)
{
    // The issue number decides between issues with the same iss_dt: of 41 and 42, the driver of 42
    // is taken.
    return ExecuteScallerStr(
        dialect().firstRow("driver", "veh_issue", keyIs("veh_no", veh_no), "iss_dt desc, iss_no desc"));
}

std::optional<QStringList> picturesHeld(const QString& veh_no, const QStringList& columns)
{
    QStringList lengths;
    // Each length bears the name of its picture column, so the filter below can look it up by that
    // name. At least one column is needed, or the select list would be blank.
    for (const QString& column : columns)
        lengths << dialect().lengthOf(column) + " as " + column;
    const auto rows =
        RunOnSql("select " + lengths.join(", ") + " from vehicle_image" + where(keyIs("veh_no", veh_no)), {});
    if (!rows)
        return std::nullopt;
    QStringList held = columns;
    // A vehicle with no row in vehicle_image is judged by a blank row and so holds no pictures,
    // which differs from the nullopt of a failed query.
    held.removeIf([length = rows->firstOrBlank()](const QString& column) { return length[column].isEmpty(); });
    return held;
}

bool saveInspection(const Inspection& inspection, const ResultSet& sheet)
{
    const Row vehicle{{"user_id_quality", state()._user}, {"last_quality_dt", inspection.date}, {"km", inspection.km}};
    return unitOfWork([&] {
        if (!updateVehicle(inspection.veh_no, vehicle))
            return false;
        return std::all_of(sheet.begin(), sheet.end(), [&](const Row& line) {
            // Skipped lines count as done, and their stored results stay as they were. The first
            // store that fails ends the loop and makes the whole unit answer false.
            return !isMarked(line) || line["ch_type"].isEmpty() || storeResult(inspection, line);
        });
    });
}

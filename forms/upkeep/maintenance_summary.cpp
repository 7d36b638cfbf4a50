#include "forms/upkeep/maintenance_summary.h"

#include "libs/report_output.h"
#include "progs/upkeep/fleet_status.h"

void VehicleMaintenanceSummary()
{
    auto rows = maintenanceSummaryRows();
    if (!rows)
        return;
    // A vehicle with two current drivers has two rows, and its jobs must not count twice in the printed total.
    Money total;
    for (const auto& [vehicle, row] : rows->indexedBy("veh_no"))
        total += (*row)["job_amount"].money();
    previewOrExport({"veh_ch_type_ms_summary", std::move(*rows), {{"fleet_total", total}}});
}

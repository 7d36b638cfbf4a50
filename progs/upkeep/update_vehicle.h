#pragma once

#include "progs/funcpr/row_builders.h"

/// Writes these columns of a vehicle. One that another workstation has deleted or renumbered since it was looked up
/// fails the unit of work, so that nothing is recorded under a number that no vehicle has.
inline bool updateVehicle(const QString& veh_no, const Row& values)
{
    const auto changed = Update_On_Sql("vehicle", values, keyIs("veh_no", veh_no));
    return changed && (*changed > 0 || reportLostRow());
}

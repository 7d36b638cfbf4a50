#pragma once

/// The menu command that previews or exports what each vehicle's maintenance has cost. It has no screen.
void VehicleMaintenanceSummary();

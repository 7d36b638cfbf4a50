#pragma once

#include <QString>

inline const QString vehicleNotFound = "Vehicle No not found.";
/// Refuses an odometer reading below 0, on every screen that takes one.
inline const QString invalidReading = "Invalid Input";

/// Carries a vehicle's new number into every table that holds vehicle numbers, in every year, but for the vehicle's
/// own row, documents and stock.
bool renumberVehicle(const QString& from, const QString& to);

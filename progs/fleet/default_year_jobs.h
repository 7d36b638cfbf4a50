#pragma once

#include <QDate>

/// Charges the rent of the days up to today, and imports card payments and odometer readings, as far as the company's
/// record switches them on. The jobs keep their progress in the data, so any workstation may run them at any time.
/// False when a failure has stopped one, after its message. A web service that fails is reported and stops nothing.
bool runDefaultYearJobs();

/// Enters and posts a day's rent in the chosen year, unless some year has an entry for that day or no rent is due.
bool chargeRentOf(QDate day);

/// Whether a year other than the chosen one has a rent entry for that day.
bool isChargedInAnotherYear(QDate day);

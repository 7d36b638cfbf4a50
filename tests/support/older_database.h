#pragma once

/// Takes from the open database every table, column and index that the upgrade brings, and gives it the indexes that
/// were once named after their tables.
void makeDatabaseOlder();

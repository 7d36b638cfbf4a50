#pragma once

#include "libs/controls/grid_column.h"

class QWidget;

enum class PickedBy { DoubleClick, Click };

/// Drops a list under a field, with that row selected (-1 for none). Enter, Tab or the mouse picks a row, typing
/// finds one, and Esc or a click elsewhere closes the list. The cursor stays in the field, so no check runs.
void showPickList(QWidget* field, const GridColumns& columns, ResultSet rows, int selected,
                  std::function<void(const Row&)> picked, PickedBy mouse = PickedBy::DoubleClick);

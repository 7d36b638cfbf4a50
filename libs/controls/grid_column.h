#pragma once

#include "platform/values/result_set.h"

/// One column of a grid or a list.
struct GridColumn {
    QString head; ///< may hold a line break
    QString name;
    int width = 12; ///< in characters; what room is left over is shared out among the texts
    /// How it is shown, where the rows do not tell. A date and time shows as a date unless this says DateTime.
    std::optional<Kind> kind;
    /// A text for the value, such as the name for a branch code.
    std::function<QString(const Value&)> display;
};
using GridColumns = std::vector<GridColumn>;

#pragma once

#include <QString>

/// Whether this is the installation's super password. Nothing is while none has been set.
bool isSuperPassword(const QString& typed);

/// After a question, empties the database down to its set-up data, whole or not at all. False after a failure.
bool Delete_Data_All();

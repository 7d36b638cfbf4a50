#pragma once

#include <QString>

// The two files of settings in the working folder.

inline const QString configFile = "kor.config";
inline const QString secretsFile = "kor.secrets";

/// What follows the "=" on the first line of kor.config that contains the key, in any case; "" when nothing does.
QString FindStringInKorConfig(const QString& key);
/// The connection string that kor.config gives or implies; "" when it names no database. Never show it.
QString configuredConnection();

/// What is wrong with kor.config, in words that name the file; "" when it names a database.
QString configProblem();

/// A value of kor.secrets, whose keys are matched whole; "" when it is not set.
QString secret(const QString& key);
/// Sets one value and leaves the file readable by its owner alone. False when it cannot be written.
bool storeSecret(const QString& key, const QString& value);

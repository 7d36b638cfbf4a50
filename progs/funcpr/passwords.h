#pragma once

#include <QString>

// Blanks around a password never count.

/// The safe form of a password: a salted, slow hash that names its own scheme.
QString hashPassword(const QString& password);
bool isSafeForm(const QString& stored);
/// Whether this is the password that was stored, in the safe form or the legacy one. Nothing matches "".
bool passwordMatches(const QString& password, const QString& stored);

/// The legacy form: the characters reversed, each taken from the installation's `LegacyPasswordByte`.
/// "" while that secret is not set.
QString NToP(const QString& password);

#pragma once

#include "progs/funcpr/statements.h"

/// Makes this the logged-in user, with the user's branches and day limit. False when they cannot be read.
bool logIn(const Row& user);

/// The user's row as it is now; nothing, after a message, when it is gone or cannot be read.
std::optional<Row> storedUser(const QString& userId);

/// Stores the password in its safe form, but only over `checked`: the stored value by which the user was let in.
bool storePassword(const QString& userId, const QString& password, const QString& checked);
/// Leaves the user to choose a password at the next login.
bool clearPassword(const QString& userId);

/// Puts a screen on the list from which rights are granted, and answers whether the user may open it.
bool registerAndAllow(const QString& screenName);

struct RecordRights {
    bool add = false;
    bool edit = false;
    bool remove = false;
};
/// What the user may do with a screen's records; nothing when that cannot be read.
RecordRights recordRights(const QString& screenName);

/// Whether the branch is one of the user's own. This holds for SUPER too.
bool mayChooseBranch(qint64 br_code);

/// The earliest date that the user may give a document; empty when there is no limit.
QDate earliestEntryDate();

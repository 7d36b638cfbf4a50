#pragma once

#include "progs/funcpr/statements.h"

/// Makes this the logged-in user, with the user's branches and day limit. False when they cannot be read.
bool logIn(const Row& user);

/// Stores the password in its safe form; "" leaves the user to choose one at the next login.
bool storePassword(const QString& userId, const QString& password);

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

#pragma once

#include "libs/controls/field.h"
#include "progs/fleet/pictures.h"

/// The three buttons of one picture. They act on the database at once, and do nothing while the key field is empty.
struct PhotoSlot {
    Button* attach;
    Button* show;
    Button* remove;

    void enableWhen(const Condition& condition) const;
};

/// Adds the caption and the buttons to the screen's current group, as one of its columns.
/// `stacked` puts the buttons under one another, for a row of many slots.
PhotoSlot addPhotoSlot(Screen& screen, const QString& caption, const PictureColumn& column, const Field* key,
                       bool stacked = false);

#pragma once

#include <QColor>
#include <QPixmap>

inline const QColor _b_c(255, 255, 255);  ///< the back of screens
inline const QColor _btn_c(71, 145, 197); ///< the back of grid headers and option groups
inline const QColor _f_c(255, 255, 255);  ///< the text on those, and the back of disabled fields

/// Gives the whole program its one style.
void SetEnvir();

/// A layout or picture: in the working folder or its sub-folders, else beside the executable. "" when it is nowhere.
QString findFile(const QString& name);
QPixmap picture(const QString& name);

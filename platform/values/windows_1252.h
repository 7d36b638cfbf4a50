#pragma once

#include <QByteArray>
#include <QString>

// The Western code page of Windows, in which old workbooks and old passwords are written.

/// A character that the code page lacks becomes '?'.
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(const QByteArray& bytes);

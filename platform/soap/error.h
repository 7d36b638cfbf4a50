#pragma once

#include <QString>

#include <stdexcept>

namespace soap {

/// Whatever keeps a call from giving an answer, with a reason that a clerk can pass on.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& reason) : std::runtime_error(reason.toStdString()) {}

    QString reason() const { return QString::fromUtf8(what()); }
};

} // namespace soap

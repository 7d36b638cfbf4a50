#pragma once

#include "platform/soap/error.h"
#include "platform/soap/xml.h"
#include "platform/values/result_set.h"

#include <chrono>

namespace soap {

inline constexpr std::chrono::seconds usualPatience{30};

/// A client of a SOAP 1.1 service in the document style, whose operations take moments and answer data sets.
/// The address, the actions and the names of the arguments come from the service's description.
/// A service that was described over https is called over https only. Every failure is an Error.
class Client {
public:
    /// Loads the description.
    explicit Client(const QString& descriptionAddress, std::chrono::milliseconds patience = usualPatience);

    /// The first table of the answer, with each field as the service wrote it, or NULL where it wrote none.
    ResultSet call(const QString& operation, const std::vector<DateTime>& arguments) const;

private:
    Element m_description;
    bool m_isEncrypted = false;
    std::chrono::milliseconds m_patience;
};

} // namespace soap

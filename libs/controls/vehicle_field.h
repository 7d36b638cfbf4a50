#pragma once

#include "libs/controls/text_fields.h"
#include "platform/database/sql.h"

struct VehicleOptions {
    Sql restriction;           ///< on the rows of VEHICLE that it finds
    QStringList moreColumns;   ///< of VEHICLE, kept beside each number
    bool takesAnyText = false; ///< for a filter: a text that is no vehicle's number stays
    bool clearedByF1 = false;
    bool includesOldTrucks = false; ///< also finds the numbers of the older list TRUCK
};

/// The vehicle number picker. A whole number is looked up; the last digits of one open the list of those found so far.
/// Checks added with onValue run once the number is accepted.
class VehicleField : public mtextbox {
public:
    VehicleField(Screen& screen, const QString& caption, const QString& column, VehicleOptions options);

    /// The vehicle of this number as it was when the field was last left, or null.
    const Row* vehicle() const { return m_found.empty() ? nullptr : m_found.find("veh_no", text()); }

    bool handleKey(const QKeyEvent& key) override;

private:
    enum class Match { Whole, Anywhere };
    bool resolve();
    bool fetch(const QString& typed, Match match);
    Value numberEndingIn(const QString& digits) const;

    VehicleOptions m_options;
    ResultSet m_found; ///< in the order of the last four characters, `veh_no1`
};

#pragma once

#include "progs/fleet/vehicles.h"

#include <QByteArray>
#include <QString>

/// Where one picture of a vehicle or a driver is kept, as hexadecimal text.
struct PictureColumn {
    QString table;
    QString key;
    QString column;
    QString master; ///< the table of those whose pictures they are
    QString notFound;

    static PictureColumn ofVehicle(const QString& column)
    {
        return {"vehicle_image", "veh_no", column, "vehicle", vehicleNotFound};
    }
    static PictureColumn ofDriver(const QString& column)
    {
        return {"driver_image", "driver", column, "driver", "Driver not found."};
    }
};

/// No bytes remove the picture.
bool storePicture(const PictureColumn& place, const QString& key, const QByteArray& bytes);
/// No bytes when there is no picture, and after the message of a failure.
QByteArray readPicture(const PictureColumn& place, const QString& key);

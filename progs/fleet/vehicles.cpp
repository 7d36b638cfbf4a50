#include "progs/fleet/vehicles.h"

#include "progs/funcpr/row_builders.h"
#include "progs/schema/schema.h"

bool renumberVehicle(const QString& from, const QString& to)
{
    // Taken from the schema, so that a table added to it is never forgotten here.
    static const QStringList savedWithTheVehicle{"vehicle", "vehicle1", "vehicle2"};
    return unitOfWork([&] {
        for (const schema::Table& table : schema::tables()) {
            if (!findColumn(table.columns, "veh_no") || savedWithTheVehicle.contains(table.name))
                continue;
            for (const QString& name :
                 table.scope == schema::Scope::PerYear ? tablesOfEveryYear(table.name) : QStringList{table.name})
                replaceValue(name, "veh_no", from, to);
        }
        return replaceValue("fatrns", "trk_no", from, to);
    });
}

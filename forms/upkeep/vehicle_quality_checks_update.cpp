/*
 * Records a vehicle's quality inspection with its reading, date, check results and photographs,
 * and prints the form filled or blank. Choosing a vehicle proposes its recorded reading and date,
 * then lists the check types with their latest results. The reading and date are checked against
 * the vehicle master as they are entered, and saving confirms the stored rows before it writes the
 * inspection. figures and recorded keep what was loaded, both for those confirmations and for
 * telling whether anything has been changed.
 */
#include "libs/controls/photo_slot.h"
#include "libs/report_output.h"
#include "libs/screens/screen.h"
#include "progs/fleet/vehicles.h"
#include "progs/funcpr/stored_rows.h"
#include "progs/upkeep/inspections.h"

namespace {

// Each caption is paired with the picture's column. The table drives both the slots on the form
// and the columns that load looks up, so a new photograph needs only an entry here.
const std::pair<QString, QString> photographs[] = {
    {"Out Front", "image_q1"}, {"Out Back", "image_q2"}, {"Out Left", "image_q3"}, {"Out Right", "image_q4"},
    {"Int Front", "image_q5"}, {"Int Back", "image_q6"}, {"Damage 1", "image_d1"}, {"Damage 2", "image_d2"}};

} // namespace

/// One vehicle's quality inspection, with its photographs and its printed form.
class vehicle_quality_checks_update : public Screen {
public:
    vehicle_quality_checks_update() : Screen("Vehicle Quality Checks Update") {}

private:
    void build() override
    {
        AddUserDet("Vehicle Quality Checks Update");

        group("Inspection", 4);
        vehicle = addVehicle("Vehicle No.", {}, {.moreColumns = {"km", "last_quality_dt"}});
        vehicle->onFreshValue([this] { return load(); });
        // The reading and the date are not compared while no vehicle is chosen, as there is
        // nothing to compare them with.
        km = addWhole("KM")->limitedTo(12)->onValue([this] { return vehicle->isEmpty() || checkReading(); });
        date = addDate("Date")->onValue([this] { return vehicle->isEmpty() || checkDate(); });
        driver = addText("Driver")->shownOnly();

        group();
        // An inspection sheet of no check types supplies the columns without any rows.
        results = addLineGrid("Checks", inspectionSheet({}).columns(), 12)->withoutRemoval();
        results->addText("Group", "ch_type_group")->sized(26)->shownOnly();
        results->addText("Check Type", "ch_type")->sized(36)->shownOnly()->naming({"quality_ch_type", "ch_type"});
        results->addCheck("Yes", "chk_yes");
        results->addCheck("No.", "chk_no");
        results->addWhole("KM", "km")->shownOnly();
        results->addDate("Checked Dt.", "chk_dt")->shownOnly();
        results->addText("Remarks", "remarks")->sized(30);

        group("Photographs", int(std::size(photographs)));
        for (const auto& [caption, column] : photographs) {
            // A picture can be shown only if load found one in that column. The condition is
            // evaluated later, so the column name is captured by copy.
            addPhotoSlot(*this, caption, PictureColumn::ofVehicle(column), vehicle, true)
                .show->enabledWhen([this, name = column] { return filledSlots.contains(name); });
        }

        addButton("&Save", [this] { save(); });
        addCloseButton();
        addButton("&Print", [this] {
            print("Vehicle_Quality_Form",
                  {{"veh_no", vehicle->text()}, {"km", km->value()}, {"chk_dt", date->value()}});
        });
        addButton("Print Blank", [this] { print("Vehicle_Quality_Form_Blank", {}); });
    }

    bool load()
    {
        const Sql ofVehicle = keyIs("veh_no", vehicle->text());
        // Without the vehicle's figures there is nothing to propose, so the load fails before any
        // field is changed.
        if (!figures.read("vehicle", ofVehicle, {}, {"km", "last_quality_dt"}))
            return false;
        const Row known = figures.rows().firstOrBlank();
        km->setValue(known["km"]);
        date->setValue(known["last_quality_dt"].date());
        driver->setValue(lastDriverOf(vehicle->text()));

        ResultSet sheet = inspectionSheet(UseTable("quality_ch_type", {}, "ch_type"));
        const bool wasRead = recorded.read("vehicle_quality_checks", ofVehicle, "ch_type");
        // The sheet starts from the check types, so a type that has no earlier result is listed as
        // well.
        addLatestResults(sheet, recorded.rows());
        results->setLines(sheet);
        if (!wasRead)
            return true;
        QStringList columns;
        for (const auto& photograph : photographs)
            columns << photograph.second;
        filledSlots = picturesHeld(vehicle->text(), columns).value_or(filledSlots);
        return true;
    }

    // load fills the reading and the date by itself, so these count as unsaved only when they
    // differ from what it proposed. If 48000 was proposed, leaving it is no entry but typing 48500
    // is one.
    bool holdsUnsavedEntry() const override
    {
        const auto isAsProposed = [this](const Row& known) {
            return km->value() == known["km"] && date->date() == known["last_quality_dt"].date();
        };
        // With no figures loaded, all_of over no rows is true and this part reports nothing
        // unsaved.
        return Screen::holdsUnsavedEntry() ||
               (!vehicle->isEmpty() && !std::ranges::all_of(figures.rows(), isAsProposed));
    }

    /// Only SUPER may take a vehicle's reading or its date back.
    bool notBelowRecorded(Field* field, const char* column, const QString& refusal)
    {
        if (CheckUser())
            return true;
        const Row* known = vehicle->vehicle();
        if (!known)
            return field->refuse("Vehicle no not found.");
        // The stored value is converted to the field's kind so that like is compared with like.
        const Value recorded = (*known)[column].as(field->kind());
        // An equal value passes: with 48000 recorded, 48000 is accepted and 47990 refused.
        return field->value() >= recorded || field->refuse(refusal + recorded.text());
    }

    bool checkReading()
    {
        // This test comes first because notBelowRecorded lets SUPER through, and a negative
        // reading is refused even then.
        if (km->whole() < 0)
            return km->refuse(invalidReading);
        return notBelowRecorded(km, "km", "Vehicle KM should br greater then previous KM ");
    }

    bool checkDate()
    {
        return notBelowRecorded(date, "last_quality_dt", "Vehicle Quality Date should be greater then previous date ");
    }

    // Shared by saving and printing, so the blank form needs a vehicle too.
    bool hasVehicle() { return !vehicle->isEmpty() || vehicle->refuse("Vehicle No. can't be left blank."); }

    bool maySave()
    {
        if (!hasVehicle())
            return false;
        if (km->isEmpty())
            return km->refuse("KM can't be left blank.");
        if (date->isEmpty())
            return date->refuse("Check Date can't be left blank.");
        return askYesNo("Are sure wants to save?");
    }

    void save()
    {
        const auto store = [this] {
            // Earlier results that could not be read do not prevent a new inspection; their
            // confirmation is simply skipped. The reading and date in figures must still be
            // confirmed.
            return confirmFields() && figures.confirm() && (!recorded.wereRead() || recorded.confirm()) &&
                   results->confirmNames(recorded.rows(), isMarked) &&
                   saveInspection({vehicle->text(), km->whole(), date->date()}, results->lines());
        };
        if (!maySave() || !unitOfWork(store))
            return;
        vehicle->clear();
        vehicle->focus();
        results->clearLines();
    }

    // The values are taken by copy, so the driver can be added to whatever the button passed.
    void print(const QString& layout, Report::Values values)
    {
        values["driver"] = driver->text();
        if (hasVehicle())
            outputReport(
                {.layout = layout, .rows = results->lines(), .values = std::move(values), .twoDigitYears = false});
    }

    // Holds the reading and last quality date that load proposed, until the next vehicle is
    // loaded.
    StoredRows figures;
    StoredRows recorded;
    QStringList filledSlots;

    VehicleField* vehicle = nullptr;
    Field* km = nullptr;
    Field* date = nullptr;
    Field* driver = nullptr;
    LineGrid* results = nullptr;
};

template std::unique_ptr<Screen> makeScreen<vehicle_quality_checks_update>();

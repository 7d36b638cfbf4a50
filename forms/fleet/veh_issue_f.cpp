/*
 * Records the handing out of a vehicle and, on the same row, its return. An issue without a return
 * date is open, and a vehicle may have only one open issue, which is checked when the vehicle is
 * typed and again on saving. The driver and the scheme are picked from two lists that the screen
 * keeps and refills on request.
 */
#include "forms/fleet/working_list.h"
#include "libs/screens/master_screen.h"

/// A vehicle handed to a driver under a rent scheme. Its return is an edit of the issue.
class veh_issue_f : public MasterScreen {
public:
    veh_issue_f()
        : MasterScreen("Vehicle Issue",
                       {.tablename = "veh_issue", .tableorderby = "iss_dt, veh_no", .tablekeyfieldname = "iss_no"})
    {
    }

private:
    void build() override
    {
        AddUserDet("Vehicle Issue Entry");
        logAs("Vehicle Issue");
        askBeforeCancel();
        reloadListsOnF5();

        group("Issue", 2);
        Field* number = addWhole("Issue No.", "iss_no")->shownOnly();
        Field* user = addText("User ID", "user_id")->shownOnly();
        // The two dates are checked from both ends: the one typed last is refused, with a message
        // that quotes the other.
        issued = addDateTime("Issue Date", "iss_dt")->required()->onValue([this] {
            return datesAreInOrder() || issued->refuse("Date should be less then " + returned->dateTime().text());
        });
        vehicle = addVehicle("Vehicle No.", "veh_no")->required()->onValue([this] { return vehicleIsFree(); });
        Field* driver = addText("Driver", "driver")->described("Driver (Press F1 for list)")->required()->wide();
        drivers.attach(driver, {{"Driver", "driver", 40}}, "Driver not found.");
        Field* scheme = addText("Scheme", "slab")->described("Scheme (Press F1 for list)")->required();
        Field* rent = addAmount("Rent", "rent")->notNegative("Invalid Entry");
        // Choosing a scheme copies its rent into the issue's own field, where it can still be
        // changed. The lambda takes the local pointer by value because build has returned by the
        // time it runs.
        schemes.attach(scheme, {{"Scheme", "slab", 20}, {"Rent", "rent", 10}}, "Slab not found.",
                       [rent](const Row& chosen) { rent->setValue(chosen["rent"]); });
        addText("Agreement Kit No.", "agr_kit_no");
        addCheck("A&greement Signed", "agr_signed")->skippedByTab();
        addMemo("Stock Issue", "stock_issue", 3)->wide();

        group("Return", 2);
        returned = addDateTime("Return Date", "ret_dt")->onValue([this] {
            return datesAreInOrder() || returned->refuse("Date should be greater then " + issued->dateTime().text());
        });
        addText("Location", "ret_location");
        addMemo("Stock Return", "stock_return", 3)->wide();

        searchBy({number, issued, scheme, vehicle, driver, returned, user, rent});
    }

    void reloadLists() override
    {
        drivers.reload();
        schemes.reload();
    }

    // An empty return date passes, as the vehicle is still out; so does a return at the very time
    // of issue.
    bool datesAreInOrder() const { return returned->isEmpty() || issued->dateTime() <= returned->dateTime(); }

    bool vehicleIsFree()
    {
        // An open issue that is edited without changing its vehicle would otherwise be found by
        // the query below and refuse itself.
        if (!isNewOrChanged(vehicle))
            return true;
        // max gives null when no issue is open. With issues 12 and 15 both open, the message would
        // name 15.
        const Value open = ExecuteScaller("select max(iss_no) as open_issue from veh_issue" +
                                          where(Sql::all({keyIs("veh_no", vehicle->text()), "ret_dt is null"})));
        return open.isNull() ||
               vehicle->refuse("Vehicle is already issed at issue no " + QString::number(open.whole()));
    }

    bool startAdd() override
    {
        issued->setValue(GiveSQLDateTime());
        return true;
    }

    // Asking again catches an issue of the same vehicle that was saved elsewhere after the field
    // was checked.
    bool savecheck() override { return MasterScreen::savecheck() && vehicleIsFree(); }

    bool beforeSave() override
    {
        // Every save overwrites the user, so the field names who saved last, not who made the
        // issue.
        row()["user_id"] = state()._user;
        return true;
    }

    QString logLine(Change change) const override
    {
        // The number after "No :" is the vehicle's, not the issue's.
        const Row& issue = change == Change::Added ? row() : stored();
        return MasterScreen::logLine(change) + " No : " + issue["veh_no"].text().trimmed();
    }

    Field* issued = nullptr;
    Field* vehicle = nullptr;
    Field* returned = nullptr;
    WorkingList drivers;
    WorkingList schemes;
};

template std::unique_ptr<Screen> makeScreen<veh_issue_f>();

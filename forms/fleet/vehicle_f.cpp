/*
 * Maintains the vehicles, each with a grid of documents, a grid of stock and two pictures.
 * showRecord fills in the current driver and remembers both grids, and startAdd copies them into
 * the next new vehicle. Saving checks the fields, the document lines and the transporter's ledger
 * name, and then renumbers the vehicle if its number was changed. Deleting is refused while
 * accounts, issues, rents or receipts mention the vehicle; otherwise its dependent rows go first.
 */
#include "libs/controls/photo_slot.h"
#include "libs/screens/master_screen.h"
#include "progs/accounts/chart.h"
#include "progs/fleet/issue_in_force.h"
#include "progs/fleet/vehicles.h"

/// The fleet: each vehicle with its documents, the stock kept in it and two pictures.
class vehicle_f : public MasterScreen {
public:
    vehicle_f()
        : MasterScreen("Vehicle Master",
                       {.tablename = "vehicle", .tableorderby = "owned_by desc, veh_no", .tablekeyfieldname = "veh_no"})
    {
    }

private:
    void build() override
    {
        AddUserDet("Vehicle Master");
        logAs("Vehicle Master");
        askBeforeCancel();
        reloadListsOnF5();

        buildFields();
        buildGrids();
        group({}, 2);
        // Pictures go by the vehicle number, which during entry may be one that is not stored yet,
        // so the slots work only while browsing.
        const Condition browsing = [this] { return !isEntering(); };
        addPhotoSlot(*this, "Insurance Image", PictureColumn::ofVehicle("image_ins"), number).enableWhen(browsing);
        addPhotoSlot(*this, "Smart Card Image", PictureColumn::ofVehicle("image_sc"), number).enableWhen(browsing);

        searchByColumns({"veh_no",      "owned_by",    "weight",    "engine_no",   "chasis_no",     "make",
                         "model",       "rc_no",       "br_code",   "veh_type",    "tyres",         "state",
                         "reg_auth",    "fin_name",    "fin_phone", "fin_email",   "cng_no",        "mdt_no",
                         "mdt_sim_no",  "tran_name",   "meter_no",  "battery_no",  "gps_no",        "veh_group",
                         "fire_ext_no", "cng_company", "permit_no", "ins_company", "ins_policy_no", "ins_amount",
                         "km"});
    }

    // Serves the plain text columns that no other method needs to reach, so their fields are not
    // kept in members.
    void addCapitals(std::initializer_list<std::pair<const char*, const char*>> captionsAndColumns)
    {
        for (const auto& [caption, column] : captionsAndColumns)
            addText(caption, column)->capitals()->sized(20);
    }

    void buildFields()
    {
        group("Vehicle", 5);
        // Spaces are dropped so that a vehicle has one spelling: "AB 12 C" becomes "AB12C". The
        // lambda reaches number through this, because the member is not yet set while the lambda
        // is being made.
        number = addText("Vehicle No.", "veh_no")->capitals()->onFreshValue([this] {
            number->setValue(number->text().remove(u' '));
        });
        unique(number);
        // Only a hired vehicle has a transporter. Without the clearing, a change from MARKET to
        // OWN would leave the old name in a field that is now disabled.
        owner = addCombo("Owned By", "owned_by", fixedChoices({"OWN", "MARKET"}))->onFreshValue([this] {
            if (!isHired())
                carrier->clear();
        });
        // The creditors' ledgers are offered, but a name may also be typed; savecheck tests a new
        // or changed one through namesTheLatestLedger.
        carrier = addCombo("Transporter", "tran_name", ledgersWhere(keyIs("grsubdesc", "Sundry Creditors")).orTyped())
                      ->described("Transporter Name")
                      ->wide(2)
                      ->enabledWhen([this] { return isHired(); });
        branch = addBranch("Branch", "br_code", BranchCheck::None);
        type = addCombo("Vehicle Type", "veh_type", namesFrom("veh_type", "veh_type"))->sized(16);
        addCombo("Vehicle Group", "veh_group", namesFrom("veh_group", "veh_group").orTyped())->sized(16);
        addWhole("KM", "km")->notNegative(invalidReading);
        addAmount("Weight", "weight")->notNegative("Invalid Entry.");
        addWhole("Tyres", "tyres")->notNegative("Invalid Entry.");
        addCapitals({{"Make", "make"}, {"Model", "model"}, {"Engine No.", "engine_no"}, {"Chasis No.", "chasis_no"}});
        // This field has no column: showRecord works its value out, and it is not part of the
        // vehicle's row.
        driver = addText("Driver Name")->shownOnly();

        group("Registration, Finance and Insurance", 2);
        addCapitals({{"State", "state"},
                     {"Reg.Authority", "reg_auth"},
                     {"RC No.", "rc_no"},
                     {"Permit No.", "permit_no"},
                     {"Financier Name", "fin_name"},
                     {"Financer Phone", "fin_phone"},
                     {"E-Mail", "fin_email"},
                     {"Ins. Company", "ins_company"},
                     {"Ins.Policy No.", "ins_policy_no"}});
        addWhole("Policy Amount", "ins_amount");

        groupBeside("Equipment", 2);
        addCapitals({{"GPS No.", "gps_no"},
                     {"Meter No.", "meter_no"},
                     {"MDT No.", "mdt_no"},
                     {"MDT Sim No.", "mdt_sim_no"},
                     {"CNG Cylender No.", "cng_no"},
                     {"CNG Company", "cng_company"},
                     {"Battery No.", "battery_no"},
                     {"Fire Extinguisher", "fire_ext_no"}});
        addMemo("Notes", "notes");
        addText("User ID", "user_id")->shownOnly();
    }

    void buildGrids()
    {
        group("Documents");
        // A document line counts when it has a check type or a remark. The growing of the grid
        // tests the same two columns as storedWith and orWith, so the two rules should be changed
        // together.
        documents =
            addLines("Documents", {.tablename = "vehicle1",
                                   .link = "veh_no",
                                   .storedWith = "ch_type",
                                   .orWith = "remarks",
                                   .visibleRows = 6})
                ->growsWhen([](const Row& line) { return !line["ch_type"].isEmpty() || !line["remarks"].isEmpty(); });
        documents->addCombo("Check Type", "ch_type", namesFrom("ch_type", "ch_type").orTyped());
        issued = documents->addDate("Date", "dt");
        expiry = documents->addDate("Exp. Date", "exp_dt");
        amount = documents->addAmount("Amount", "amount");
        documents->addText("Remarks", "remarks");

        groupBeside("Vehicle Stock Details");
        // Here the item alone decides: a line with just a quantity or a remark does not make the
        // grid grow.
        stock = addLines("Vehicle Stock Details",
                         {.tablename = "vehicle2", .link = "veh_no", .storedWith = "item", .visibleRows = 6})
                    ->growsWhen([](const Row& line) { return !line["item"].isEmpty(); });
        stock->addText("Stock Item", "item");
        stock->addAmount("Qty.", "qty")->sized(8);
        stock->addText("Remarks", "remarks");
    }

    // An empty owner counts as not hired, so the transporter stays disabled until an owner other
    // than OWN is chosen.
    bool isHired() const { return !owner->isEmpty() && owner->text() != "OWN"; }

    void showRecord() override
    {
        // With no record to show, the name is emptied so that the last vehicle's driver does not
        // linger.
        driver->setValue(hasRow() ? currentDriver(number->text()) : QString());
        shownDocuments = documents->lines();
        shownStock = stock->lines();
    }

    /// A new cab usually needs the same papers and carries the same stock as the one before it.
    bool startAdd() override
    {
        // The driver belongs to the vehicle shown before, not to the new one.
        driver->clear();
        // The old vehicle's dates do not hold for the new one's papers, so they are blanked; check
        // types, amounts and remarks are carried over.
        for (Row& line : shownDocuments)
            line["dt"] = line["exp_dt"] = Value();
        // When the last vehicle had no lines, the grid is left as it is.
        if (!shownDocuments.empty())
            documents->setLines(shownDocuments);
        if (!shownStock.empty())
            stock->setLines(shownStock);
        return true;
    }

    bool savecheck() override
    {
        // The cells are read through the grid's fields rather than from the line passed in, so
        // this relies on checkLines making each line current before it is tested.
        const auto isSoundDocument = [this](const Row& line) {
            // A line with a remark but no check type is only a note and passes unchecked.
            if (line["ch_type"].isEmpty())
                return true;
            // The dates are compared only when both are given, and equal dates pass.
            if (!issued->isEmpty() && !expiry->isEmpty() && expiry->date() < issued->date())
                return expiry->refuse("Valid Date should be greater than Issue Date.");
            return !amount->money().isNegative() || amount->refuse("Invalid Amount.");
        };
        // The checks stop at the first refusal. The transporter is demanded of hired vehicles
        // only, and the lookups of the number and the ledger come last, once the typed values have
        // passed.
        return CHECKEMPTY({number, owner, branch, type}) && (!isHired() || CHECKEMPTY(carrier)) &&
               documents->checkLines(isSoundDocument) && MyLocate(number) && namesTheLatestLedger(carrier);
    }

    bool namesTheLatestLedger(Field* ledger) const
    {
        // Only a new or changed name is tested, so a vehicle whose transporter's ledger was
        // renamed later can still be saved. An empty reason means that the name is accepted.
        const QString why = isNewOrChanged(ledger) ? whyNotTheLatestName(ledger->text()) : QString();
        return why.isEmpty() || ledger->refuse(why);
    }

    bool beforeSave() override
    {
        row()["user_id"] = state()._user;
        // A new vehicle has no old number, and an unchanged one needs no renumbering. Otherwise
        // the stored number is the old one and the field holds the new one, and the result of
        // renumberVehicle decides whether the save goes on.
        return isadding() || !isNewOrChanged(number) || renumberVehicle(stored()["veh_no"].text(), number->text());
    }

    bool beforeDelete() override
    {
        // The stored number is used because the rows in other tables go by it.
        const Sql vehicle = keyIs("veh_no", stored()["veh_no"]);
        // All the usage checks come before the first deletion, so a refusal leaves the vehicle's
        // other rows in place. Rent entries and receipts are looked for in every year.
        if (!notUsedIn("fatrns", vehicle, "Entry exits in Accounts.") ||
            !notUsedIn("veh_issue", vehicle, "Entry exits in Dispatch.") ||
            !notUsedInAnyYear(
                {{"rent_entry1", "Entry exits in Rent Entry."}, {"payment_receipt", "Entry exits in Payment Receipt."}},
                vehicle))
            return false;
        // These rows belong to the vehicle alone and would be left without an owner. The first
        // deletion that fails skips the rest and makes the method return false.
        return deleteRows("vehicle_image", vehicle) && deleteRows("vehicle_km", vehicle) &&
               deleteRows("vehicle_checks", vehicle) && deleteRows("vehicle_quality_checks", vehicle);
    }

    Field* number = nullptr;
    Field* owner = nullptr;
    Field* carrier = nullptr;
    Field* branch = nullptr;
    Field* type = nullptr;
    Field* driver = nullptr;
    LineGrid* documents = nullptr;
    Field* issued = nullptr;
    Field* expiry = nullptr;
    Field* amount = nullptr;
    LineGrid* stock = nullptr;
    // Lines of the vehicle last shown, kept as the pattern for the next new one. startAdd blanks
    // the dates in this copy itself, and showRecord replaces it.
    ResultSet shownDocuments;
    ResultSet shownStock;
};

template std::unique_ptr<Screen> makeScreen<vehicle_f>();

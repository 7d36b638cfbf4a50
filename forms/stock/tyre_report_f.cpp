/*
 * Lists tyres by their present state, or their fittings one by one from the history joined to the
 * tyre. report() chooses the query by the kind, and filters() builds the condition that both
 * share, told by an alias where to read the issue's columns. The driver is tested within the query
 * for the fittings, but for the tyres it is matched afterwards by keepLastDrivenBy().
 */
#include "forms/stock/stock_lists.h"
#include "libs/screens/report_screen.h"
#include "progs/stock/tyres.h"

namespace {

struct TyreOption {
    const char* caption;
    const char* condition; ///< on the tyre's row, `t`
};

// The screen shows the captions in this order and filters() finds the condition by the index of
// the choice, so both must come from this one array. In SQL a null vehicle fails `<> ''` just as
// an empty one does, while the stock condition needs coalesce to accept a null party along with an
// empty one.
constexpr std::array tyreOptions{
    TyreOption{"All", ""},
    TyreOption{"Current", "t.scrap_dt is null"},
    TyreOption{"Scraped", "t.scrap_dt is not null"},
    TyreOption{"Issued to Truck", "t.scrap_dt is null and t.veh_no <> '' and t.ret_dt is null"},
    TyreOption{"Issued for Retreat", "t.scrap_dt is null and t.ref_desc <> '' and t.ret_dt is null"},
    TyreOption{"Tyre in Stock",
               "t.scrap_dt is null and t.i_dt is not null and t.ret_dt is not null and coalesce(t.ref_desc, '') = ''"},
    TyreOption{"New Tyre in Stock", "t.scrap_dt is null and t.i_dt is null"}};

Choices boughtNames(const QString& column)
{
    // The column is captured by copy, because the lambda outlives this call.
    return {[column] { return boughtTyreNames(column); }, column};
}

/// Keeps the tyres whose latest row of the history names the driver.
bool keepLastDrivenBy(ResultSet& tyres, const QString& driver)
{
    ResultSet history(Columns{{"tyre_no"}, {"driver"}});
    // The subquery finds the tyres that the driver has had at some time, but all their issued rows
    // are read, not just his. Otherwise a tyre that has since gone to another driver would still
    // seem to be with him.
    if (!SubRecord("tyre1", history,
                   Sql("i_dt is not null and tyre_no in (select tyre_no from tyre1 where driver = ?)", {driver})))
        return false;
    std::map<Value, Value> lastDriver;
    // Each row overwrites the one before it, so the rows of a tyre must arrive oldest first. Rows
    // that name driver A and then driver B leave B, and a search for A drops the tyre.
    for (const Row& row : history)
        lastDriver[row["tyre_no"]] = row["driver"];
    // The map makes a default value for a tyre that the history did not return, so the lookup
    // needs no test of its own.
    tyres.removeIf([&](const Row& tyre) { return !sameName(lastDriver[tyre["tyre_no"]].text(), driver); });
    return true;
}

} // namespace

/// Tyres by their state, or their fittings vehicle by vehicle.
class tyre_report_f : public ReportScreen {
public:
    tyre_report_f() : ReportScreen("Tyre Reports") {}

private:
    void build() override
    {
        // report() tells the kinds apart by their position here, where index 1 is the truck-wise
        // list. The columns named carry the aliases `t` and `h`, which its queries have to keep.
        addKinds({{"Curent Tyre Report", "tyre", "t.tyre_no"},
                  {"Truck Wise Tyre Report", "tyre_Veh_No_wise", "h.veh_no, h.i_dt, h.tyre_no"}});
        QStringList captions;
        for (const TyreOption& each : tyreOptions)
            captions << each.caption;
        group();
        option = addOptions("Tyre Option", captions, 4);
        option->setValue("Current");
        leaveUnnamed(option);

        const Choices parties = ledgersOf(stockSubGroup::tyreParties);
        group("Filters", 2);
        branch = addBranch("Branch");
        purchased = addDateRange("Purchase Dt. From", "To Date");
        scrapped = addDateRange("Scrap Date From", "To Date");
        issued = addDateRange("Issued Date From", "To Date");
        supplier = addCombo("Purchase From", {}, parties);
        retreader = addCombo("Issued Party", {}, parties);
        vehicle = addVehicle("Vehicle No.");
        number = addText("Tyre No")->capitals()->limitedTo(20);
        // Not narrowed to working drivers, so that the fittings of those who have left that state
        // can still be found.
        driver = addCombo("Driver", {}, namesFrom("driver", "driver"));
        make = addCombo("Make", {}, boughtNames("tyre_make").orTyped());
        type = addCombo("Type", {}, boughtNames("tyre_type").orTyped());
        pattern = addCombo("Pattern", {}, fixedChoices(tyrePatterns));
    }

    /// `issue` is the table that tells where the tyre went: its history, or its own copy of the latest row.
    Sql filters(const QString& issue) const
    {
        return Sql::all({tyreOptions.at(option->index()).condition, equals("t.br_code", branch->value()),
                         userBranches("t.br_code"), purchased.on("t.pur_dt"), scrapped.on("t.scrap_dt"),
                         equals("t.ac_desc", supplier->text()), equals("t.tyre_no", number->text()),
                         equals("t.tyre_make", make->text()), equals("t.tyre_type", type->text()),
                         equals("t.pattern", pattern->text()), issued.on(issue + ".i_dt"),
                         equals(issue + ".ref_desc", retreader->text()), equals(issue + ".veh_no", vehicle->text())});
    }

    std::optional<Report> report() override
    {
        const Report::Values heading{{"tyre_option", option->value()}};
        if (kindIndex() == 1) {
            // Rows of the history without a vehicle are left out. The tyre option still reads the
            // tyre's own row, so "Issued to Truck" also brings the earlier fittings of a tyre that
            // is on a truck now, whereas the issue dates and the vehicle are tested on each
            // fitting.
            return reportOf("select t.pur_dt, t.pur_value, t.ac_desc, t.tyre_make, t.tyre_type, t.pattern, t.br_code,"
                            " t.scrap_dt, h.* from tyre t join tyre1 h on h.tyre_no = t.tyre_no" +
                                where(Sql::all({"h.veh_no <> ''", filters("h"), equals("h.driver", driver->text())})),
                            heading);
        }
        auto tyres = reportOf("select t.* from tyre t" + where(filters("t")), heading);
        // If the history cannot be read there is no report at all, rather than one that ignores
        // the chosen driver.
        if (tyres && !driver->isEmpty() && !keepLastDrivenBy(tyres->rows, driver->text()))
            return std::nullopt;
        return tyres;
    }

    OptionGroup* option = nullptr;
    DateRange purchased;
    DateRange scrapped;
    DateRange issued;
    Field* branch = nullptr;
    Field* supplier = nullptr;
    Field* retreader = nullptr;
    Field* vehicle = nullptr;
    Field* number = nullptr;
    Field* driver = nullptr;
    Field* make = nullptr;
    Field* type = nullptr;
    Field* pattern = nullptr;
};

template std::unique_ptr<Screen> makeScreen<tyre_report_f>();

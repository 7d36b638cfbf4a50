/*
 * Prints one of six listings of vehicles, narrowed by filters on branch, type, group, owner,
 * number and quality date. The chosen kind steers the flow: query() builds the SQL for it,
 * report() runs that, sorts the rows by the kind's order and adds the issue in force for each
 * vehicle. Those issues are read in mayOpen() and shared by each report after that. The document
 * type and expiry fields reach only the two document listings.
 */
#include "libs/screens/report_screen.h"
#include "progs/fleet/issue_in_force.h"

/// The vehicles, with their documents, the stock kept in them, their groups or their quality checks.
class vehicle_report : public ReportScreen {
public:
    vehicle_report() : ReportScreen("Vehicle Report") {}

private:
    // These values are compared with kindIndex(), so they must keep the order of the entries in
    // addKinds(). DocumentsByExpiry is 3 and so stands for the fourth entry.
    enum Listing { Vehicles, Documents, Stock, DocumentsByExpiry, Groups, QualityChecks };

    bool mayOpen() override
    {
        return keepRows(currentIssues, RunOnSql(issuesInForceQuery(InForce::current()), "curr_driver"));
    }

    void build() override
    {
        addKinds({{"Vehicle Report", "Vehicle", "veh_no"},
                  {"Document Report", "Vehicle_document", "veh_no"},
                  {"Stock Report", "Vehicle_stock", "veh_no"},
                  {"Document Report Exp.Dt. Wise", "Vehicle_document_ch_type", "ch_type, exp_dt"},
                  {"Group Wise Vehicle", "Vehicle_group", "branch, veh_group, veh_no"},
                  {"Quality Check Summary", "Vehicle_km", "veh_no"}},
                 3);

        group("Documents", 2);
        documentType = addCombo("Type", {}, namesFrom("ch_type", "ch_type"));
        expiry = addDate("Exp.Date");
        // The list copies both pointers, so the two fields must exist by now. The condition is
        // true for the four kinds whose query has no document condition.
        for (const Field* ofDocuments : {documentType, expiry})
            leaveUnnamed(ofDocuments, [this] { return kindIndex() != Documents && kindIndex() != DocumentsByExpiry; });

        group("Vehicles", 2);
        branch = addBranch("Branch", {}, BranchCheck::None);
        vehicleType = addCombo("Vehicle Type", {}, namesFrom("veh_type", "veh_type"));
        vehicleGroup = addCombo("Vehicle Group", {}, namesFrom("veh_group", "veh_group"));
        ownedBy = addCombo("Owned By", {}, fixedChoices({"ATTACH", "MARKET", "OWN"}));
        vehicle = addVehicle("Vehicle No.", {}, {.takesAnyText = true});
        checked = addDateRange("Quality Date", "To");
    }

    std::optional<Report> report() override
    {
        auto rows = RunOnSql(query(), "repo_cur");
        if (!rows)
            return std::nullopt;
        // Most kinds sort by veh_no alone, so the row_no order from lines() lasts only as long as
        // this sort keeps equal rows in place.
        rows->sortBy(kind().order); // here, since the engines differ on where a missing date or group goes
        // Only this listing prints its two dates as text. Each column is made a date first and
        // text after that.
        if (kindIndex() == Documents) {
            for (const char* column : {"dt", "exp_dt"}) {
                rows->convertColumn({column, Kind::Date});
                rows->convertColumn({column, Kind::Text, 10});
            }
        }
        Report report{kind().layout, std::move(*rows)};
        // The link goes through report.rows because `rows` has been moved from. The linked columns
        // serve the layout only.
        report.layoutOnly = report.rows.addLinked("veh_no", currentIssues, "curr_driver");
        return report;
    }

    Sql query() const
    {
        // With no first day given, the entered date is the upper bound: 31 March selects the
        // documents that expire up to that day.
        const Sql documents =
            Sql::all({equals("l.ch_type", documentType->value()), onDays("l.exp_dt", {}, expiry->date())});
        switch (kindIndex()) {
        case Documents:
            return lines("vehicle1", "l.ch_type, l.dt, l.exp_dt, l.remarks", documents);
        case DocumentsByExpiry:
            return lines("vehicle1", "l.ch_type, l.dt, l.exp_dt, l.amount, l.remarks", documents);
        case Stock:
            return lines("vehicle2", "l.item, l.qty, l.remarks", {});
        case Groups:
            return "select b.branch, v.veh_group, v.veh_no from " + vehicles + where(filter());
        // Vehicles and QualityChecks read the same rows and differ only in layout.
        default:
            return "select v.*, b.branch from " + vehicles + where(filter());
        }
    }

    /// Each vehicle's lines `l` in that table, as they were entered.
    Sql lines(const QString& table, const QString& columns, const Sql& condition) const
    {
        // Ordering by a column that the table lacks would make the query fail, so row_no is used
        // only where it exists.
        const bool keepsOrder = CreateCursor(table).has("row_no");
        // The inner join repeats a vehicle for each of its lines: three documents give three rows,
        // and a vehicle without documents gives none.
        return "select v.*, b.branch, " + columns + " from " + vehicles + " join " + table +
               " l on l.veh_no = v.veh_no" + where(Sql::all({filter(), condition})) +
               orderBy(keepsOrder ? "v.veh_no, l.row_no" : "v.veh_no");
    }

    Sql filter() const
    {
        return Sql::all({userBranches("v.br_code"), equals("v.br_code", branch->value()),
                         equals("v.veh_type", vehicleType->value()), equals("v.veh_group", vehicleGroup->value()),
                         equals("v.owned_by", ownedBy->value()), contains("v.veh_no", vehicle->text()),
                         checked.on("v.last_quality_dt")});
    }

    // The aliases v and b are fixed here, and filter() and the select lists depend on them. A
    // vehicle whose br_code matches no branch drops out of every listing.
    static inline const QString vehicles = "vehicle v join branch b on b.br_code = v.br_code";

    ResultSet currentIssues;
    Field* documentType = nullptr;
    Field* expiry = nullptr;
    Field* branch = nullptr;
    Field* vehicleType = nullptr;
    Field* vehicleGroup = nullptr;
    Field* ownedBy = nullptr;
    Field* vehicle = nullptr;
    DateRange checked;
};

template std::unique_ptr<Screen> makeScreen<vehicle_report>();

#include "libs/screens/document_screen.h"
#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/fleet/default_year_jobs.h"
#include "progs/fleet/issue_in_force.h"
#include "progs/fleet/posting_rules.h"

/// One day's rent, charged to the drivers of the vehicles on hire.
class rent_entry_f : public DocumentScreen {
public:
    rent_entry_f()
        : DocumentScreen("Rent Entry", {.table = "rent_entry",
                                        .order = "entry_dt",
                                        .number = "entry_no",
                                        .book_type = hireBook::rent,
                                        .removedByDate = "entry_dt",
                                        .limitedToUsersBranches = false})
    {
    }

private:
    void build() override
    {
        AddUserDet("Rent Entry");
        logAs("Rent Entry");
        askBeforeCancel();

        group("Entry", 3);
        const Field* number = addWhole("Entry No.", "entry_no")->shownOnly();
        date = addDate("Date", "entry_dt")->onValue([this] { return dateIsFree(); });
        date->onFreshValue([this] { listIssues(); });
        total = addAmount("Total Amount", "tot_amt")->shownOnly();
        searchBy({number, date, total});

        group("Vehicles");
        lines = addLines("Vehicles", {.tablename = "rent_entry1",
                                      .tablenameinfy = true,
                                      .link = "entry_no",
                                      .storedWith = "veh_no",
                                      .order = "veh_no",
                                      .visibleRows = 16});
        lines->growsWhen([](const Row& line) { return !line["veh_no"].isEmpty() && !line["amount"].isEmpty(); });
        vehicle = lines->addVehicle("Vehicle No.", "veh_no")->onValue([this] { return checkVehicle(); });
        vehicle->onFreshValue([this] { takeIssue(); });
        driver = lines->addText("Driver", "driver")->sized(30)->shownOnly();
        driver->naming({FinTable("mast"), "ac_desc"}); // the ledger that is charged, which may be renamed meanwhile
        scheme = lines->addText("Rent Slab", "slab")->shownOnly();
        scheme->naming({"veh_issue", "slab", "Slab not found."}); // a scheme may be deleted while its issues run on
        remarks = lines->addText("Remarks", "remarks")->sized(30);
        amount = lines->addAmount("Amount", "amount")->onValue([this] { return isChargeable(); });
    }

    /// On a day that its cab begins rent free, the driver's payments are booked as its rent, so a rent typed here
    /// would charge him twice for the day.
    bool isChargeable() const
    {
        const QString refusal =
            vehicle->isEmpty() ? QString() : refusalOfRent(vehicle->text(), date->date(), amount->money());
        return refusal.isEmpty() || isKeptAsStored() || amount->refuse(refusal);
    }

    /// A rent charged before its issue's rent was set to 0 stays charged while the entry keeps its day and that line.
    bool isKeptAsStored() const
    {
        return isediting() && date->date() == stored()["entry_dt"].date() &&
               std::ranges::any_of(storedLines(), [this](const Row& line) {
                   return line["veh_no"] == vehicle->value() && line["amount"] == amount->value();
               });
    }

    bool startAdd() override
    {
        DocumentScreen::startAdd();
        date->setValue(GiveSQLDate());
        return true;
    }

    bool dateIsFree()
    {
        if (!MyLocate(date) || (isChargedInAnotherYear(date->date()) && !date->refuse("Date Already Exists.")))
            return false;
        // A day after the year's end is charged under the next year's ledgers, and so under the names it gives them.
        driver->naming({ledgersOfDay(date->date()), "ac_desc"});
        return true;
    }

    /// The driver's ledger as the books of the day name it: a day of an earlier year is in that year's books, which
    /// keep the name that a rename since left there.
    QString driverOfDay(const Row& issue) const
    {
        const QString driver = ledgerOfDay(issue["driver"].text(), date->date());
        const QString year = date->date() < state()._fi_st_dt ? codeOfYearBeginning(yearBeginning(date->date())) : "";
        const QString then = year.isEmpty() ? QString() : nameInYear(driver, year);
        return then.isEmpty() ? driver : then;
    }

    void chargeIssue(Row& line, const Row& issue) const
    {
        line["veh_no"] = issue["veh_no"];
        line["driver"] = driverOfDay(issue);
        line["slab"] = issue["slab"];
        line["amount"] = issue["rent"];
    }

    void listIssues()
    {
        const ResultSet issues = issuesInForce(InForce::forRentList(date->date()));
        lines->changeLines([&](ResultSet& all) {
            std::map<Value, int> places;
            for (int place = 0; place < all.size(); ++place) {
                if (!LineGrid::isRemoved(all[place]))
                    places.emplace(all[place]["veh_no"], place);
            }
            for (const Row& issue : issues) {
                if (!places.contains(issue["veh_no"])) {
                    if (all.empty() || !all.back()["veh_no"].isEmpty() || LineGrid::isRemoved(all.back()))
                        all.append();
                    places[issue["veh_no"]] = all.size() - 1;
                }
                chargeIssue(all[places[issue["veh_no"]]], issue);
            }
        });
    }

    /// The issue under which the cab begins the day, which the daily run would charge too.
    std::optional<Row> issueOfLine() const
    {
        const ResultSet issue = issuesBeginningTheDay(date->date(), vehicle->text());
        return issue.empty() ? std::nullopt : std::optional(issue[0]);
    }

    /// A cab is charged once a day. Any other line counts, also one below: a line retyped as a cab that stands
    /// further down would charge that cab's driver twice and the first line's driver not at all.
    bool isOnAnotherLine() const
    {
        const ResultSet& all = lines->allLines();
        for (int place = 0; place < all.size(); ++place) {
            if (place != lines->currentLine() && !LineGrid::isRemoved(all[place]) &&
                all[place]["veh_no"] == vehicle->value())
                return true;
        }
        return false;
    }

    bool checkVehicle()
    {
        if (isOnAnotherLine()) {
            for (Field* cell : {vehicle, driver, scheme, remarks, amount})
                cell->clear();
            return vehicle->refuse("Vehicle no. already entered.");
        }
        const QString refusal = refusalOfRent(vehicle->text(), date->date(), Money());
        return refusal.isEmpty() || vehicle->refuse(refusal);
    }

    void takeIssue()
    {
        if (const auto issue = issueOfLine())
            lines->changeLines([&](ResultSet& all) { chargeIssue(all[lines->currentLine()], *issue); });
    }

    bool savecheck() override
    {
        total->setValue(lines->linesWith("veh_no").sum("amount"));
        return CHECKEMPTY({date, total}) &&
               lines->checkLines([this](const Row&) { return vehicle->isEmpty() || isWholeLine(); }) && dateIsFree();
    }

    bool isWholeLine() const
    {
        if (isOnAnotherLine()) // a line put back after its removal is not checked when it comes back
            return vehicle->refuse("Vehicle no. already entered.");
        if (driver->isEmpty())
            return driver->refuse("Driver can't be left blank.");
        if (scheme->isEmpty())
            return scheme->refuse("Slab can't be left blank.");
        if (amount->isEmpty())
            return amount->refuse("Amount can't be left blank.");
        return amount->money().isPositive() || amount->refuse("Invalid Entry.");
    }

    Postings postings(const Row& entry, const ResultSet& charges) const override
    {
        return rentPostings(entry["entry_no"].whole(), entry["entry_dt"].date(), entry["tot_amt"].money(), charges);
    }

    QString logLine(Change change) const override
    {
        if (change != Change::Added)
            return DocumentScreen::logLine(change);
        return "Rent Entry Added : No " + row()["entry_no"].text() + " dated : " + date->text();
    }

    Field* date = nullptr;
    Field* total = nullptr;
    LineGrid* lines = nullptr;
    Field* vehicle = nullptr;
    Field* driver = nullptr;
    Field* scheme = nullptr;
    Field* remarks = nullptr;
    Field* amount = nullptr;
};

template std::unique_ptr<Screen> makeScreen<rent_entry_f>();

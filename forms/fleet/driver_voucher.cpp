/*
 * Supplies the fields and behaviour common to vouchers between a driver and a ledger of a branch.
 * The fields feed one another: branch and mode settle the account, vehicle and date settle the
 * driver, and a new driver brings his number and makes the derived screen propose an amount. A
 * derived build() places the groups of fields, and the handlers use the field pointers without
 * testing them, so the fields they rely on must have been added.
 */
#include "forms/fleet/driver_voucher.h"

#include "libs/report_output.h"
#include "progs/accounts/chart.h"
#include "progs/fleet/card_number.h"
#include "progs/fleet/posting_rules.h"

DriverVoucher::DriverVoucher(const QString& name, Document given) : DocumentScreen(name + " Voucher", std::move(given))
{
    logAs(name);
}

void DriverVoucher::assemble()
{
    askBeforeCancel();
    reloadListsOnF5();
    addBrowsingButton("Pr&int", [this] { printVoucher(); });
    DocumentScreen::assemble();
}

void DriverVoucher::reloadLists()
{
    DocumentScreen::reloadLists();
    m_drivers.reload();
}

void DriverVoucher::addHead()
{
    number = addWhole("Voucher No.", "voucher_no")->shownOnly();
    date = addDateTime("Date", "voucher_dt")->described("Voucher Dt.");
    addText("User ID", "user_id")->shownOnly();
}

void DriverVoucher::addManualNumber()
{
    manualNumber = addText("Man.Rec.No.", "man_rec_no")->described("Manual Receipt No.");
    manualNumber->onLeave([this] { return manualNumberIsFree(); });
}

void DriverVoucher::addAccount(const QStringList& modes)
{
    branch = addBranch("Branch", "br_code");
    // The account follows from branch and mode together, so a fresh value in either works it out
    // again.
    branch->onFreshValue([this] { takeAccountOfMode(); });
    mode = addCombo("Payment Mode", "payment_mode", fixedChoices(modes))->onFreshValue([this] { takeAccountOfMode(); });
    account = addText("Account", "ac_desc")->described("Cash/Bank Account ")->shownOnly();
    account->naming({FinTable("mast"), "ac_desc"});
}

void DriverVoucher::addDriver()
{
    vehicle = addVehicle("Vehicle No.", "veh_no")->onFreshValue([this] { takeDriverOfVehicle(); });
    driver = addText("Driver", "driver")->described("Driver (Press F1 for list)")->sized(30);
    driver->onValue([this] { return hasDate(); });
    m_drivers.attach(driver, {{"Driver", "driver", 40}, {"Driver ID", "driver_id", 10}}, "Driver not found.",
                     [this](const Row& chosen) { driverId->setValue(chosen["driver_id"]); });
    // The test keeps an edit that merely passes through the same driver from replacing the stored
    // amount with a new proposal.
    driver->onFreshValue([this] {
        if (isNewOrChanged(driver))
            proposeAmount();
    });
    driverId = addWhole("Driver ID", "driver_id")->shownOnly();
}

void DriverVoucher::addAmountField()
{
    amount = addAmount("Amount", "amount")->notNegative("Invalid Entry.");
}

void DriverVoucher::addChequeNumber()
{
    chequeNumber = addText("Cheque No.", "cheque_no")->enabledWhen([this] { return isByCheque(); });
}

bool DriverVoucher::isByCheque() const
{
    return mode->value() == paymentMode::cheque;
}

void DriverVoucher::takeAccountOfMode()
{
    if (mode->isEmpty())
        return;
    for (const Row& ledgers : UseTable("branch", keyIs("br_code", branch->value()))) {
        const bool isByCard = mode->value() == paymentMode::card;
        // Cheque takes the ledger from bank_ac and card from credit_ac; whatever else is chosen,
        // cash included, falls to cash_ac.
        const QString taken = ledgers[isByCheque() ? "bank_ac" : isByCard ? "credit_ac" : "cash_ac"].text();
        account->setValue(ledgerOfDay(taken, date->date())); // the branch has the newest year's name
    }
    // The cheque number is disabled in the other modes, so one left over from an earlier choice of
    // cheque could not be cleared by hand.
    if (!isByCheque())
        chequeNumber->clear();
}

void DriverVoucher::takeDriverOfVehicle()
{
    // Only a new or changed vehicle brings its driver, so an edit keeps the driver on the voucher
    // even if the vehicle has since passed to someone else. The issue is the one in force at the
    // voucher's own date and time; if there is none, the driver field is left alone.
    if (date->isEmpty() || !isNewOrChanged(vehicle))
        return;
    if (const auto issue = issueInForce(vehicle->text(), InForce::at(date->dateTime())))
        driver->setValue((*issue)["driver"]);
}

// The vehicle's issue is looked up by the voucher's date, so a driver entered before the date is
// cleared and refused.
bool DriverVoucher::hasDate()
{
    if (!date->isEmpty())
        return true;
    driver->clear();
    return driver->refuse("Enter Voucher Date first.");
}

bool DriverVoucher::startAdd()
{
    DocumentScreen::startAdd();
    date->setValue(GiveSQLDateTime());
    mode->setValue(paymentMode::cash);
    return true;
}

bool DriverVoucher::startEdit()
{
    if (!isByCheque())
        chequeNumber->clear();
    return true;
}

bool DriverVoucher::beforeSave()
{
    // A driver who came with the vehicle may be saved without the cursor having passed through his field.
    if (isNewOrChanged(driver))
        row()["driver_id"] = ExecuteScaller("select driver_id from driver" + where(keyIs("driver", driver->text())));
    return DocumentScreen::beforeSave();
}

void DriverVoucher::printVoucher()
{
    if (!hasRow())
        return;
    // Printing works on a copy of the stored row, so masking the card number changes the printout
    // and not the record. The column is tested for first because this class serves more than one
    // voucher table.
    ResultSet voucher(stored().columns());
    Row& printed = voucher.appendFrom(stored());
    if (printed.has("credit_card_no")) // a receipt of earlier days has the whole number
        printed["credit_card_no"] = maskedCardNumber(printed["credit_card_no"].text());

    // If the driver is no longer in the table, this row is blank and the number saved on the
    // voucher is printed instead.
    const Row person = UseTable("driver", keyIs("driver", stored()["driver"])).firstOrBlank();
    const Row* office = branch->chosenRow();
    outputReport({layoutName(),
                  voucher,
                  {{"fath_name", person["fath_name"]},
                   {"driver_id", person["driver_id"].isEmpty() ? stored()["driver_id"] : person["driver_id"]},
                   {"branch", office ? (*office)["branch"] : Value()}}});
}

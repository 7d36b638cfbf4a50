/*
 * Enters the voucher by which deposit money goes back to a driver. The shared voucher base
 * supplies the head, driver, amount and cheque fields; this class sets their order, proposes the
 * amount from the deposit held, checks the voucher on saving and turns its row into postings.
 */
#include "forms/fleet/driver_voucher.h"
#include "progs/accounts/chart.h"
#include "progs/fleet/posting_rules.h"

/// Money paid back to a driver out of the deposit.
class security_refund_f : public DriverVoucher {
public:
    security_refund_f()
        : DriverVoucher("Security Refund", {.table = "security_refund",
                                            .order = "voucher_dt",
                                            .number = "voucher_no",
                                            .book_type = hireBook::refund})
    {
    }

private:
    void build() override
    {
        AddUserDet("Security Refund Voucher");

        group("Refund", 3);
        addHead();
        date->onValue([this] { return withinYear(date) && withinEntryDays(date); });
        addManualNumber();
        addAccount({paymentMode::cash, paymentMode::cheque});
        branch->onNewLine();

        group("Paid To", 3);
        addDriver();
        addAmountField();
        addChequeNumber();
        addMemo("Notes", "notes")->onNewLine()->wide();

        searchBy({number, date, vehicle, driver, branch, account, mode, chequeNumber, amount, manualNumber, driverId});
    }

    // The deposit is read from the ledger that the driver has on the voucher's date, so the
    // proposal depends on both fields.
    void proposeAmount() override { amount->setValue(depositHeld(ledgerOfDay(driver->text(), date->date()))); }

    bool savecheck() override
    {
        // The manual number is looked up only once all six fields are filled.
        return CHECKEMPTY({date, branch, mode, account, driver, amount}) && manualNumberIsFree();
    }

    Postings postings(const Row& voucher, const ResultSet&) const override { return refundPostings(voucher); }

    QString layoutName() const override { return "security_refund"; }
};

template std::unique_ptr<Screen> makeScreen<security_refund_f>();

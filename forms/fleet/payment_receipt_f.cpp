/*
 * Enters and edits receipts from drivers, adding to the shared voucher a receipt type with its own
 * serial, a discount, a card number and a return. savecheck() tests the fields, beforeSave() masks
 * the card number and drops a return date that does not apply, and afterSave() looks for a twin in
 * other years before the base class goes on. postings() gives the ledger lines, which for an edit
 * also depend on the stored voucher and the lines already posted.
 */
#include "forms/fleet/driver_voucher.h"
#include "progs/accounts/chart.h"
#include "progs/fleet/card_number.h"
#include "progs/fleet/posting_rules.h"
#include "progs/funcpr/balances.h"

/// Money received from a driver: against his rent, as a deposit, or as a convenience fee.
class payment_receipt_f : public DriverVoucher {
public:
    payment_receipt_f()
        : DriverVoucher("Payment Receipt", {.table = "payment_receipt",
                                            .order = "voucher_dt",
                                            .number = "voucher_no",
                                            .book_type = hireBook::receipt,
                                            .removedByDate = "voucher_dt"})
    {
    }

private:
    static constexpr Money convenienceFee = Money::fromWhole(30);

    void build() override
    {
        AddUserDet("Payment Receipt Voucher");

        group("Receipt", 3);
        addHead();
        date->onValue([this] { return withinEntryDays(date); });
        receiptType = addCombo("Receipt Type", "rec_type", namesFrom("rec_type", "rec_type"));
        receiptType->onFreshValue([this] { proposeSerial(); });
        serial = addWhole("Receipt No.", "rec_sl_no")->described("Receipt Sl No.");
        serial->onValue([this] { return serialIsFree(); });
        addManualNumber();
        addAccount({paymentMode::cash, paymentMode::cheque, paymentMode::card});

        group("Received From", 3);
        type = addCombo("Payment Type", "payment_type", fixedChoices(paymentType::all))->onFreshValue([this] {
            // Only the convenience type sets an amount here. For the others proposeAmount() does
            // it when a new driver is accepted, and that function in turn leaves the convenience
            // fee alone.
            if (type->value() == paymentType::convenience)
                amount->setValue(convenienceFee);
        });
        addDriver();
        vehicle->onNewLine();

        group("Payment", 3);
        addAmountField();
        discount = addAmount("Discount", "discount")->notNegative("Invalid Entry.");
        Field* serverId = addWhole("Server ID", "server_id")->shownOnly()->sized(12);
        addChequeNumber();
        Field* bank = addText("Bank Name", "bank_name");
        card = addText("Credit Card No.", "credit_card_no");
        addMemo("Notes", "notes")->wide();
        returned = addCheck("Ret&urned", "returned")->skippedByTab();
        returnDate = addDate("Return Date", "ret_dt")->described("Returned Date");
        // The voucher's own day is accepted: for a voucher of the 5th, a return on the 5th passes
        // and one on the 4th is refused.
        returnDate->enabledWhen([this] { return returned->flag(); })->onValue([this] {
            return returnDate->date() >= date->date() || returnDate->refuse("Date should be greater then Voucher Dt.");
        });

        searchBy({number, date, vehicle, driver, branch, type, account, mode, chequeNumber, amount, card, bank,
                  discount, serverId, returnDate, manualNumber, driverId, receiptType, serial});
    }

    bool startAdd() override
    {
        DriverVoucher::startAdd();
        type->setValue(paymentType::scheme);
        return true;
    }

    Sql ofReceiptType() const { return keyIs("rec_type", receiptType->text()); }

    void proposeSerial()
    {
        // Serials run separately within each receipt type, so a changed type needs a new number,
        // while an edit that keeps the type keeps its serial.
        if (isNewOrChanged(receiptType))
            serial->setValue(GiveNewRecId(table(), "rec_sl_no", ofReceiptType()));
    }

    bool serialIsFree()
    {
        // Number 12 of one type does not clash with number 12 of another. savecheck() asks again
        // because the type may have changed after the serial was accepted.
        return !anotherRowHas(Sql::all({ofReceiptType(), keyIs("rec_sl_no", serial->value())})) ||
               serial->refuse("Receipt No. already entered.");
    }

    void proposeAmount() override
    {
        // The ledger may go by another name in the year of the voucher, so the driver's name is
        // translated for that day before the balance is asked for.
        if (type->value() != paymentType::convenience)
            amount->setValue(GiveOpBal(date->dateTime(), ledgerOfDay(driver->text(), date->date())));
    }

    /// The amount proposed for a driver who is in credit is negative, and may not have been looked at.
    bool amountsAreSound()
    {
        for (Field* figure : {amount, discount}) {
            if (figure->money().isNegative())
                return figure->refuse("Invalid Entry.");
        }
        // A discount alone is enough for a receipt; it is refused only when both figures are
        // empty.
        return !amount->isEmpty() || !discount->isEmpty() ||
               amount->refuse("Amount can't be left blank in Amount/Discount.");
    }

    bool savecheck() override
    {
        // The tests run in this order and stop at the first refusal, so the user sees one message
        // at a time. A vehicle is demanded only for the scheme type, a return date only when the
        // receipt is marked returned.
        return CHECKEMPTY({date, branch, receiptType, serial, mode, type, account}) &&
               (type->value() != paymentType::scheme || CHECKEMPTY(vehicle)) && CHECKEMPTY(driver) &&
               amountsAreSound() && (!returned->flag() || CHECKEMPTY(returnDate)) && serialIsFree() &&
               manualNumberIsFree();
    }

    /// A receipt may be dated in another year, whose numbers are the same again. Only its time then tells its lines.
    bool hasItsOwnKey()
    {
        const Sql alike =
            Sql::all({keyIs("voucher_no", row()["voucher_no"]), keyIs("voucher_dt", row()["voucher_dt"])});
        // The current table is left out because this runs after the save, when the receipt would
        // find itself there.
        const auto hasTwin = [&](const QString& receipts) { return receipts != table() && anyRow(receipts, alike); };
        return std::ranges::none_of(tablesOfEveryYear("payment_receipt"), hasTwin) ||
               date->refuse("A receipt of another year has the same number, date and time. Change the time.");
    }

    bool beforeSave() override
    {
        // The row gets the masked number in place of the typed one, and it must do so before the
        // base class continues with the save.
        row()["credit_card_no"] = maskedCardNumber(card->text());
        // The date field may still hold a value after the box has been unticked, so the row's date
        // is blanked here.
        if (!returned->flag())
            row()["ret_dt"] = {};
        return DriverVoucher::beforeSave();
    }

    /// An older receipt's lines may name the whole card number, and an edit that changes nothing else leaves them.
    bool afterSave() override
    {
        // The search for a twin comes first, so a clash stops the work before the base class goes
        // on. When an old receipt with a whole card number is edited, the masked number in row()
        // differs from the one in stored(), which is enough to have the lines narrated again.
        return hasItsOwnKey() && DriverVoucher::afterSave() &&
               (isadding() || row()["credit_card_no"] == stored()["credit_card_no"] || narrateAgain(row()));
    }

    Postings postings(const Row& voucher, const ResultSet&) const override
    {
        return isadding() ? receiptPostings(voucher) : editedReceiptPostings(voucher, stored(), postedLines(posted()));
    }

    QString layoutName() const override
    {
        // The vehicle is judged at the voucher's own date and time, so a receipt printed later
        // does not follow a change made since.
        return isRentFree(vehicle->text(), InForce::at(date->dateTime())) ? "payment_receipt_rent0" : "payment_receipt";
    }

    Field* receiptType = nullptr;
    Field* serial = nullptr;
    Field* type = nullptr;
    Field* discount = nullptr;
    Field* card = nullptr;
    Field* returned = nullptr;
    Field* returnDate = nullptr;
};

template std::unique_ptr<Screen> makeScreen<payment_receipt_f>();

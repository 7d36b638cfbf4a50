#pragma once

#include "forms/fleet/working_list.h"
#include "libs/screens/document_screen.h"

/// What a receipt and a refund share: money that passes between a driver and one of a branch's ledgers.
/// A screen's build() places these groups of fields among its own.
class DriverVoucher : public DocumentScreen {
protected:
    /// `name` is as in "Payment Receipt Added : 7"; with " Voucher" it is the caption.
    DriverVoucher(const QString& name, Document document);

    /// "Voucher No.", "User ID" and "Date".
    void addHead();
    void addManualNumber();
    /// "Branch", "Payment Mode" and the "Account" that follows from them.
    void addAccount(const QStringList& modes);
    /// "Vehicle No.", the "Driver" who holds it, and "Driver ID".
    void addDriver();
    void addAmountField();
    void addChequeNumber();

    /// A new driver has been accepted.
    virtual void proposeAmount() = 0;
    virtual QString layoutName() const = 0;

    bool manualNumberIsFree() { return manualNumber->isEmpty() || MyLocate(manualNumber); }

    bool startAdd() override;
    bool startEdit() override;
    bool beforeSave() override;

    Field* number = nullptr;
    Field* date = nullptr;
    Field* manualNumber = nullptr;
    mcombobox* branch = nullptr;
    Field* mode = nullptr;
    Field* account = nullptr;
    Field* vehicle = nullptr;
    Field* driver = nullptr;
    Field* driverId = nullptr;
    Field* amount = nullptr;
    Field* chequeNumber = nullptr;

private:
    void assemble() override;
    void reloadLists() override;
    bool isByCheque() const;
    void takeAccountOfMode();
    void takeDriverOfVehicle();
    bool hasDate();
    void printVoucher();

    WorkingList m_drivers;
};

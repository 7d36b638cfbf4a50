#include "libs/screens/screen.h"
#include "progs/funcpr/stored_rows.h"

/// The company's one row: the heading of every report, and the switches of the default year's jobs.
class company_f : public Screen {
public:
    company_f() : Screen("Company Maintenance", Frame::Modal) {}

private:
    void build() override
    {
        AddUserDet("Company Setup");
        bindTo("company");

        group("Name and Address", 3);
        name = addText("Company", "comp_name")->described("Company Name")->wide();
        addText("Address(1)", "address1")->wide();
        addText("Address(2)", "address2")->wide();
        addText("City", "city");
        addText("Pin Code", "pin_code");
        addText("State", "state");
        addText("Phone", "phone");
        addText("Fax", "fax");
        addText("E-Mail", "e_mail");
        addText("Description", "comp_desc")->wide();
        addText("Signatory", "signatory");
        addText("PAN No.", "pan_no");
        addText("Service Tax No.", "ser_tax_no");

        group("Settings", 2);
        addCheck("Branch Wise Vehicle", "branch_vehicle")->wide();
        autoRent = addCheck("Auto Update Driver Rent", "auto_update_driver");
        autoRentDate = addDate("Auto Update Date", "auto_update_driver_date");
        addCheck("Auto Update Credit Card Payment", "auto_update_credit_pmt");
        addDateTime("Last Credit Pmt.", "last_credit_dt");
        addText("Credit Card Server", "wsdl_credit_card")->wide();
        addWhole("Check Maintenance KM before", "check_km");

        addButton("&Ok", [this] { save(); });
        addCloseButton("&Cancel");
    }

    bool start() override
    {
        if (!stored.read("company", {}))
            stopAfterFailure();
        loadFields(company = stored.rows().firstOrBlank());
        return true;
    }

    void save()
    {
        if (!CHECKEMPTY(name) || (autoRent->flag() && !CHECKEMPTY(autoRentDate)))
            return;
        storeFields(company);
        const bool saved = unitOfWork([this] {
            // The card import at any workstation moves "Last Credit Pmt.".
            return stored.confirm() && (stored.rows().empty() ? Insert_On_Sql("company", company)
                                                              : Update_On_Sql("company", company).has_value());
        });
        if (saved) {
            DispMess("Saved Successfully");
            dismiss();
        }
    }

    StoredRows stored;
    Row company;
    Field* name = nullptr;
    Field* autoRent = nullptr;
    Field* autoRentDate = nullptr;
};

template std::unique_ptr<Screen> makeScreen<company_f>();

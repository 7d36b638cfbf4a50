/*
 * Asks for a period and for the kinds of entries to treat, then hands both to the reposting
 * functions. The OK button leads to repost(), which checks the two dates, runs the receipts and
 * then the rent entries, and stops at the first step that reports failure.
 */
#include "libs/screens/screen.h"
#include "progs/fleet/posting_rules.h"
#include "progs/fleet/reposting.h"

/// Posts the receipts and the rent entries of a period again.
class add_accounts_entry_f : public Screen {
public:
    add_accounts_entry_f() : Screen("Update  Accounts Entry") {}

private:
    void build() override
    {
        group("Period", 2);
        from = addDate("From Date");
        to = addDate("To");

        group("Entries", 2);
        receipts = addCheck("Payment Receipt");
        type = addCombo("Payment Type", {}, fixedChoices(paymentType::all));
        rent = addCheck("Rent Entry");
        onlyUnposted = addCheck("Check existing")->onNewLine();

        addButton("&Ok", [this] { repost(); });
        addCloseButton();
    }

    bool hasPeriod()
    {
        return (!from->isEmpty() || from->refuse("Please Enter From Date")) &&
               (!to->isEmpty() || to->refuse("Please Enter To Date"));
    }

    void repost()
    {
        const Reposting request{from->date(), to->date(), onlyUnposted->flag()};
        // A kind that is not ticked counts as done. If the receipts fail, the rent entries are not
        // tried and the message does not appear.
        if (hasPeriod() && (!receipts->flag() || repostReceipts(request, type->text())) &&
            (!rent->flag() || repostRent(request)))
            DispMess("Updated.");
    }

    Field* from = nullptr;
    Field* to = nullptr;
    Field* receipts = nullptr;
    Field* type = nullptr;
    Field* rent = nullptr;
    Field* onlyUnposted = nullptr;
};

template std::unique_ptr<Screen> makeScreen<add_accounts_entry_f>();

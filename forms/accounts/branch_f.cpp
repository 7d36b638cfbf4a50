/*
 * Keeps the branches, each with a cash, a bank and a credit card ledger and a list of users.
 * savecheck() tests the ledgers after the base class has made its own checks, and beforeSave()
 * then settles the branch code and tidies the users. beforeDelete() refuses to remove a branch
 * that vehicles, drivers or vouchers still refer to.
 */
#include "libs/screens/master_screen.h"
#include "progs/accounts/branches.h"
#include "progs/accounts/chart.h"

/// The operator's offices, with their ledgers and the users who may work on them.
class branch_f : public MasterScreen {
public:
    branch_f()
        : MasterScreen("Branch Master",
                       {.tablename = "branch", .tableorderby = "branch", .tablekeyfieldname = "branch"})
    {
    }

private:
    void build() override
    {
        AddUserDet("Branch Master");
        logAs("Branch Master");

        group("Branch");
        code = addWhole("Branch Code", "br_code")->shownOnly();
        unique(addText("Branch Name", "branch")->capitals()->sized(45)->required());
        ledgers = {addCombo("Cash A/c", "cash_ac", ledgersWhere(keyIs("grsubdesc", "Cash In Hand")))
                       ->described("Cash a/c")
                       ->required(),
                   addCombo("Bank A/c", "bank_ac", ledgersWhere("bank_acc = 1"))->required(),
                   addCombo("Credit Card A/c", "credit_ac", ledgersWhere("bank_acc = 1"))->required()};
        addText("Address", "address");
        addText("Phone", "phone");
        addText("E-Mail", "e_mail");

        groupBeside("Select Users");
        users = addLines("Select Users",
                         {.tablename = "branch_user", .link = "br_code", .storedWith = "user_id", .order = "user_id"})
                    ->growsWhen();
        users->addCombo("User ID", "user_id", namesFrom("users", "user_id"));
        searchBy({code});
    }

    bool startAdd() override
    {
        // Only a preview of the code; beforeSave() takes the next one again.
        code->setValue(nextBranchCode());
        return true;
    }

    bool savecheck() override
    {
        // A ledger is checked only if it is new or changed, so a branch that still holds an older
        // ledger name can be saved after an edit elsewhere. The first one refused ends the check.
        return MasterScreen::savecheck() && std::ranges::all_of(ledgers, [this](Field* ledger) {
                   const QString why = isNewOrChanged(ledger) ? whyNotTheLatestName(ledger->text()) : QString();
                   return why.isEmpty() || ledger->refuse(why);
               });
    }

    bool beforeSave() override
    {
        // Taken again at the moment of saving, because another branch may have been added since
        // the form was opened.
        if (isadding())
            row()["br_code"] = nextBranchCode();
        // Keeps the first line of each user and drops blanks and repeats: A, B, A, blank becomes
        // A, B.
        ResultSet once(users->allLines().columns());
        for (const Row& line : users->linesWith("user_id")) {
            if (!once.find("user_id", line["user_id"]))
                once.appendFrom(line);
        }
        users->setLines(once);
        return true;
    }

    bool beforeDelete() override
    {
        // Checked in this order up to the first table that uses the branch, so the operator sees
        // one message at a time. The stored code is compared, not the one on the form.
        const std::pair<QString, QString> uses[] = {{"vehicle", "Entry exits in Vehicle Master."},
                                                    {"driver", "Entry exits in Driver Master."},
                                                    {FinTable("books_cp"), "Entry exits in Cash Payment."},
                                                    {FinTable("books_cr"), "Entry exits in Cash Receipt."},
                                                    {FinTable("books_bp"), "Entry exits in Bank Payment."},
                                                    {FinTable("books_br"), "Entry exits in Bank Receipt."},
                                                    {FinTable("books_jb"), "Entry exits in Journal Voucher."}};
        return std::all_of(std::begin(uses), std::end(uses), [this](const auto& use) {
            return notUsedIn(use.first, keyIs("br_code", stored()["br_code"]), use.second);
        });
    }

    Field* code = nullptr;
    // Held together so that savecheck() can put each through the same test.
    std::vector<Field*> ledgers;
    LineGrid* users = nullptr;
};

template std::unique_ptr<Screen> makeScreen<branch_f>();

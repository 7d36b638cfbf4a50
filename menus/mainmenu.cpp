/*
 * Describes the main menu as a tree of Bar values, turns that tree into Qt menus, and starts the
 * program behind a splash screen. The tree is walked recursively, and each command runs through
 * guarded when its action is triggered. Most entries open a screen by name, so the screen table
 * has to be installed before anything is opened. Whether an entry is enabled is worked out again
 * when the main window's title changes and when the menu holding it is about to show.
 */
#include "menus/mainmenu.h"

#include "forms/upkeep/maintenance_summary.h"
#include "libs/application.h"
#include "libs/guard.h"
#include "libs/main_window.h"
#include "libs/screens/screen.h"
#include "menus/screens.h"
#include "progs/accounts/repairs.h"
#include "progs/core/schema_upgrade.h"

#include <QMenuBar>
#include <QTimer>

namespace {

// One node of the menu tree. It is filled by position in pads, so the order of the fields matters,
// and those left off the end stay empty. A node with bars becomes a submenu and its own command is
// ignored, because addBars tests bars first. An empty enabled sets no condition.
struct Bar {
    QString prompt; ///< a separator when empty
    Action command; ///< it cannot be used without one
    Condition enabled;
    // A vector of the still incomplete Bar is allowed here since C++17.
    std::vector<Bar> bars;
};

Bar screen(const QString& prompt, const QString& name, const Arguments& arguments = {})
{
    // Name and arguments are captured by value, because the command runs long after this call has
    // returned.
    return {prompt, [=] { doform(name, arguments); }};
}

// Opens from_to_f with the command as its only argument. The prompt and the command may differ:
// "Journal Register" passes "Journal Book".
Bar period(const QString& prompt, const QString& command)
{
    return screen(prompt, "from_to_f", {command});
}

bool yearIsChosen()
{
    // A non-empty company path is what counts as a chosen year, and the menu conditions rest on
    // this.
    return !state()._comp_path.isEmpty();
}

// clang-format off
std::vector<Bar> pads()
{
    // An empty prompt makes this a separator, and it is reused wherever a pad needs one.
    const Bar line;
    // Company and System carry no condition, so they open before a year is chosen, which is when
    // "Set Financial Year" is needed. Final needs none of its own, since the pad above it already
    // asks for a year. "Update Stock" has neither command nor bars and so stays greyed out. In
    // prompts a single & marks the shortcut letter and && shows one ampersand.
    return {
        {"&Company", {}, {}, {
            screen("Set &Financial Year", "set_year_f"),
            screen("Maintain &Company", "company_f"),
            screen("Financial Years", "fin_year_f"),
            {"E&xit", [] { goapp().ShutDown(); }},
        }},
        {"&Masters", {}, yearIsChosen, {
            screen("User", "new_user"),
            screen("User Rights", "users_r_f"),
            line,
            screen("&Branch", "branch_f"),
            line,
            screen("Ro&ute", "place_f"),
            screen("&Group Heads", "group_heads"),
            screen("&Sub Group Heads", "group_subheads"),
            screen("&Ledgers", "accnts_f"),
            line,
            screen("Payment Receipt Voucher Type", "pmt_rec_type_f"),
            screen("Quality Group", "quality_group_f"),
            screen("Quality Check", "quality_ch_type_f"),
            line,
            screen("Vehicle Maintenance Schedule Types", "veh_ch_type_f"),
            screen("Maintenance Schedule", "vehicle_checks"),
            screen("Vehi&cle Document Master", "ch_type_f"),
            screen("Vehicle Type", "veh_type_f"),
            screen("Vehicle Group", "veh_group_f"),
            screen("&Vehicle Master", "vehicle_f"),
            screen("Vehicle TID Master", "vehicle_tid_f"),
            screen("&Driver", "driver_f"),
            line,
            screen("Stock Item Group", "item_g_f"),
            screen("Stock &Items", "item_f"),
            line,
            screen("Rent Scheme", "slab_f"),
            screen("Vehicle Issue", "veh_issue_f"),
        }},
        {"&Transactions", {}, yearIsChosen, {
            screen("Rent Entry", "rent_entry_f"),
            screen("Driver Payment Receipt", "payment_receipt_f"),
            screen("Security Refund", "security_refund_f"),
            line,
            screen("Vehicle Quality Check Update", "vehicle_quality_checks_update"),
            screen("Vehicle Maintenance Update", "vehicle_checks_update"),
            screen("Vehicle Expense", "veh_exp_f"),
            screen("Vehicle Document Expense", "vd_exp_f"),
            line,
            screen("Tyre P&urchase", "tyre_p_f"),
            screen("&Tyre", "tyre_f"),
            screen("Tyre Retread", "tyre_r_f"),
            line,
            screen("Stock Purchase", "purchase_f"),
            screen("Stock Issue", "sales_f"),
            line,
            screen("&Voucher Entry", "books"),
            screen("Bank Rec&oncilation", "bank_reco_f"),
            screen("Bill Ad&justment", "bill_adjustment_f"),
        }},
        {"&Reports", {}, yearIsChosen, {
            screen("Vehicle Issue Report", "veh_issue_reports"),
            screen("Payment Receipt Voucher", "payment_receipt_reports"),
            screen("Seciryt Refund Reports", "security_refund_reports"),
            screen("Vehicle Due Report", "vehicle_due_reports"),
            line,
            screen("&Vehicle Report", "vehicle_report"),
            screen("Vehicle Maintenance Schedule", "veh_ch_type_ms_reports"),
            {"Vehicle Maintenance Summary", VehicleMaintenanceSummary},
            screen("Purchase Report", "purchase_repo_f"),
            screen("Stock Issue Report", "sales_repo_f"),
            screen("Vehicle Expense Report", "veh_exp_reports"),
            screen("Tyre &Report", "tyre_report_f"),
            screen("Stock List", "item_list_f"),
            line,
            screen("&Driver List", "driver_report"),
            line,
            screen("User Log", "user_report"),
        }},
        {"Acc&ounts Report", {}, yearIsChosen, {
            screen("&Ledgers", "ledger_query"),
            screen("&Group Summary", "list_of_groups", {"group_summary"}),
            line,
            screen("Cash/Bank Flow", "list_of_ledgers", {"CASH/BANK FLOW"}),
            screen("Payment Reminder", "bill_payment_report"),
            screen("Bank Reconcilation", "bank_reco_repo_f"),
            screen("Bank Statement All", "bank_reco_all_repo_f"),
            line,
            screen("Book Debts", "book_debts"),
            screen("Book Debts Auto", "book_debts_auto"),
            line,
            period("Payment Voucher Register", "Payment Register"),
            period("Journal Register", "Journal Book"),
            period("Bill Register", "Bill Register"),
            period("Hire Charges", "Hire Charges"),
            line,
            screen("Misc A/c Data Filter", "export_ac_data_f"),
            {"&Final", {}, {}, {
                period("&Trial Balance", "Trial Balance"),
                period("Trial Balance &Group Wise", "Trial Balance Group"),
                period("P&rofit && Loss", "Profit Loss"),
                period("B&alance Sheet", "Balance Sheet"),
            }},
        }},
        {"&System", {}, {}, {
            {"Update S&oftware", updateSoftware, [] { return CheckUser() && yearIsChosen(); }},
            line,
            screen("Update Account Entry", "add_accounts_entry_f"),
            {"Update Accounts Nos", UpdateAcNos},
            {"Update Bill Adjustment", Update_Bill_Adjustment},
            {"Check Error in Accounts", [] { openDirectly("fatrns_err"); }},
            {"Update Stock"},
            line,
            screen("&About Qardel Management", "about_f"),
        }},
    };
}
// clang-format on

void addBars(QWidget& menu, const std::vector<Bar>& bars)
{
    for (const Bar& bar : bars) {
        auto* action = new QAction(bar.prompt, &menu);
        action->setSeparator(bar.prompt.isEmpty());
        menu.addAction(action);
        if (!bar.bars.empty()) {
            // setMenu does not take ownership, so the submenu is given the enclosing menu as
            // parent to be deleted with it.
            auto* list = new QMenu(&menu);
            action->setMenu(list);
            addBars(*list, bar.bars);
        } else if (bar.command) {
            // The command is copied because the Bar tree is a temporary that is gone once
            // installMainMenu has built the menu.
            QObject::connect(action, &QAction::triggered, action, [command = bar.command] { guarded(command); });
        }

        // This lambda also outlives the tree, so it holds copies. An entry without command or bars
        // is never enabled, whatever its condition says, and an empty condition is tested first
        // because calling it would throw.
        const auto update = [action, usable = bar.command || !bar.bars.empty(), enabled = bar.enabled] {
            action->setEnabled(usable && (!enabled || enabled()));
        };
        // The signals below report later changes only, so the first state is set here.
        update();
        // The user and the year change only together with the main window's caption or behind a modal screen.
        QObject::connect(&goapp().mainWindow(), &QWidget::windowTitleChanged, action, update);
        // A QMenuBar is not a QMenu and has no aboutToShow, so the top-level pads follow the title
        // change alone.
        if (auto* list = qobject_cast<QMenu*>(&menu))
            QObject::connect(list, &QMenu::aboutToShow, action, update);
    }
}

} // namespace

void installMainMenu()
{
    auto* bar = new QMenuBar;
    addBars(*bar, pads());
    // The main window takes ownership of the bar and deletes the one it had before.
    goapp().mainWindow().setMenuBar(bar);
}

void startProgram()
{
    // The table must be in place before doform looks up splash_f below.
    installScreens(allScreens);
    state()._user = superUser; // so that the form opener lets the splash screen through
    guarded([] {
        Screen* splash = doform("splash_f");
        // The timer returns control to the event loop first, which gives the splash a chance to be
        // painted before the menu is built. With the splash as context, the call is dropped if the
        // splash is destroyed earlier.
        QTimer::singleShot(1, splash, [splash] {
            // The outer guarded has already returned when the timer fires, so the callback needs
            // its own.
            guarded([splash] {
                installMainMenu();
                splash->dismiss();
                openDirectly("back_f");
                openDirectly("ne_co_sc");
            });
        });
    });
}

/*
 * Ties the name of each screen to the function that makes it. startProgram hands the table to
 * installScreens before it opens anything, and from then on menu entries and startup code reach a
 * screen by the string they pass to doform or openDirectly. "Rent Entry" in the menu, for example,
 * passes "rent_entry_f", which leads to the row holding makeScreen<class rent_entry_f>. Not every
 * row has a menu entry: splash_f, back_f and ne_co_sc are opened by startProgram itself. The
 * compiler does not compare the strings in the menu with the keys here, so a renamed key has to be
 * changed at its callers too.
 */
#include "menus/screens.h"

// Writing class inside the template argument declares the type on the spot, so no screen header is
// included and the classes stay incomplete here. The makeScreen of a new screen therefore has to
// be supplied where its class is defined. A misspelt class name still compiles, as a new type, and
// shows up only at link time. Key and class need not match: "fatrns_err" makes Fatrns_Err. A const
// object at namespace scope is private to its file by default; the extern declaration in
// menus/screens.h is what lets menus/mainmenu.cpp link to this one, so that include must stay.
const ScreenTable allScreens = {
    // Core
    {"about_f", makeScreen<class about_f>},
    {"back_f", makeScreen<class back_f>},
    {"company_f", makeScreen<class company_f>},
    {"fatrns_err", makeScreen<class Fatrns_Err>},
    {"fin_year_f", makeScreen<class fin_year_f>},
    {"get_pass_f", makeScreen<class get_pass_f>},
    {"ne_co_sc", makeScreen<class ne_co_sc>},
    {"new_user", makeScreen<class new_user>},
    {"set_year_f", makeScreen<class set_year_f>},
    {"splash_f", makeScreen<class splash_f>},
    {"user_report", makeScreen<class user_report>},
    {"users_r_f", makeScreen<class users_r_f>},

    // Accounts
    {"accnts_f", makeScreen<class accnts_f>},
    {"bank_reco_f", makeScreen<class bank_reco_f>},
    {"bill_adjustment_f", makeScreen<class bill_adjustment_f>},
    {"books", makeScreen<class books>},
    {"branch_f", makeScreen<class branch_f>},
    {"group_heads", makeScreen<class group_heads>},
    {"group_subheads", makeScreen<class group_subheads>},

    // Fleet masters
    {"ch_type_f", makeScreen<class ch_type_f>},
    {"driver_f", makeScreen<class driver_f>},
    {"place_f", makeScreen<class place_f>},
    {"pmt_rec_type_f", makeScreen<class pmt_rec_type_f>},
    {"rent_entry_f", makeScreen<class rent_entry_f>},
    {"slab_f", makeScreen<class slab_f>},
    {"veh_group_f", makeScreen<class veh_group_f>},
    {"veh_type_f", makeScreen<class veh_type_f>},
    {"vehicle_f", makeScreen<class vehicle_f>},
    {"vehicle_tid_f", makeScreen<class vehicle_tid_f>},

    // Fleet hire
    {"add_accounts_entry_f", makeScreen<class add_accounts_entry_f>},
    {"payment_receipt_f", makeScreen<class payment_receipt_f>},
    {"security_refund_f", makeScreen<class security_refund_f>},
    {"veh_issue_f", makeScreen<class veh_issue_f>},

    // Fleet reports
    {"driver_report", makeScreen<class driver_report>},
    {"payment_receipt_reports", makeScreen<class payment_receipt_reports>},
    {"security_refund_reports", makeScreen<class security_refund_reports>},
    {"veh_issue_reports", makeScreen<class veh_issue_reports>},
    {"vehicle_due_reports", makeScreen<class vehicle_due_reports>},
    {"vehicle_report", makeScreen<class vehicle_report>},

    // Launchers and final statements
    {"balance_sheet", makeScreen<class balance_sheet>},
    {"from_to_f", makeScreen<class from_to_f>},
    {"group_summary", makeScreen<class group_summary>},
    {"ledger_query", makeScreen<class ledger_query>},
    {"list_of_groups", makeScreen<class list_of_groups>},
    {"list_of_ledgers", makeScreen<class list_of_ledgers>},
    {"profit_loss", makeScreen<class profit_loss>},
    {"trial_balance", makeScreen<class trial_balance>},
    {"trial_balance_group", makeScreen<class trial_balance_group>},

    // Ledger reports
    {"bank_reco_all_repo_f", makeScreen<class bank_reco_all_repo_f>},
    {"bank_reco_repo_f", makeScreen<class bank_reco_repo_f>},
    {"bill_payment_report", makeScreen<class bill_payment_report>},
    {"book_debts", makeScreen<class book_debts>},
    {"book_debts_auto", makeScreen<class book_debts_auto>},
    {"cash_bank_flow_f", makeScreen<class cash_bank_flow_f>},
    {"export_ac_data_f", makeScreen<class export_ac_data_f>},
    {"ledger_dwise_f", makeScreen<class ledger_dwise_f>},
    {"monthw_ledger_d_f", makeScreen<class monthw_ledger_d_f>},

    // Upkeep
    {"alert", makeScreen<class alert>},
    {"quality_ch_type_f", makeScreen<class quality_ch_type_f>},
    {"quality_group_f", makeScreen<class quality_group_f>},
    {"vd_exp_f", makeScreen<class vd_exp_f>},
    {"veh_ch_type_f", makeScreen<class veh_ch_type_f>},
    {"veh_ch_type_ms_reports", makeScreen<class veh_ch_type_ms_reports>},
    {"veh_exp_f", makeScreen<class veh_exp_f>},
    {"veh_exp_reports", makeScreen<class veh_exp_reports>},
    {"vehicle_checks", makeScreen<class vehicle_checks>},
    {"vehicle_checks_update", makeScreen<class vehicle_checks_update>},
    {"vehicle_quality_checks_update", makeScreen<class vehicle_quality_checks_update>},

    // Stock and tyres
    {"item_f", makeScreen<class item_f>},
    {"item_g_f", makeScreen<class item_g_f>},
    {"item_list_f", makeScreen<class item_list_f>},
    {"purchase_f", makeScreen<class purchase_f>},
    {"purchase_repo_f", makeScreen<class purchase_repo_f>},
    {"sales_f", makeScreen<class sales_f>},
    {"sales_repo_f", makeScreen<class sales_repo_f>},
    {"tyre_f", makeScreen<class tyre_f>},
    {"tyre_p_f", makeScreen<class tyre_p_f>},
    {"tyre_r_f", makeScreen<class tyre_r_f>},
    {"tyre_report_f", makeScreen<class tyre_report_f>},
};

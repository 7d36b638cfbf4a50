#include "menus/screens.h"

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
    {"branch_f", makeScreen<class branch_f>},

    // Fleet masters
    {"ch_type_f", makeScreen<class ch_type_f>},
    {"place_f", makeScreen<class place_f>},
    {"pmt_rec_type_f", makeScreen<class pmt_rec_type_f>},
    {"slab_f", makeScreen<class slab_f>},
    {"veh_group_f", makeScreen<class veh_group_f>},
    {"veh_type_f", makeScreen<class veh_type_f>},

    // Fleet hire

    // Fleet reports

    // Launchers and final statements

    // Ledger reports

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
};

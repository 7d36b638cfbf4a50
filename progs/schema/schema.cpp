/*
 * Describes the program's tables, with their columns and indexes, as data that other code can walk
 * through or search by name. Small helpers make the columns, five functions list the tables by
 * area, and tables() joins these lists once and keeps them. A table is either Global, stored under
 * its plain name, or PerYear, stored once for each year with the year's code in its name. Names in
 * the lists are therefore plain ones, and storedName() has to be applied before the database is
 * addressed.
 */
#include "progs/schema/schema.h"

namespace schema {
namespace {

// The width has no default, unlike the digits of numbers, so each table has to settle how long its
// texts may be.
Column text(const char* name, int width)
{
    return {name, Kind::Text, width};
}

// For texts without a set limit, such as notes and images. No width is passed, so the column keeps
// the default of its type.
Column longText(const char* name)
{
    return {name, Kind::LongText};
}

// The default of 12 digits is what document numbers use on both sides, such as `ref_no` in a book
// and in its lines. Change it for both or for neither.
Column whole(const char* name, int digits = 12)
{
    return {name, Kind::Whole, digits};
}

// Shares the default of 12 digits with whole(), but not the kind, so quantities and rates that may
// have fractions belong here.
Column amount(const char* name, int digits = 12)
{
    return {name, Kind::Amount, digits};
}

// Columns that hold a mere day, such as `dob`, use this kind too, since there is no separate one
// for dates.
Column dateTime(const char* name)
{
    return {name, Kind::DateTime};
}

Column flag(const char* name)
{
    return {name, Kind::Flag};
}

// For numbers that a row receives when it is stored. A table that refers to such a number repeats
// it through whole(): `entry_no` is assigned in `rent_entry` but whole in `rent_entry1`, where
// several lines can bear the same one.
Column assigned(const char* name)
{
    return {name, Kind::Assigned};
}

Column notNull(Column column)
{
    // The column comes in by value, so marking `veh_no` here for `vehicle_km` leaves the shared
    // constant, and with it the other tables, as they were.
    column.notNull = true;
    return column;
}

/// A column that names a ledger.
Column ledger(const char* name)
{
    // 80 is also the width of `ac_desc` in `mast`, which is made here as well. Since tables refer
    // to a ledger by its name and not by a number, a narrower column anywhere could not hold each
    // name.
    return text(name, 80);
}

// Columns that several tables share, so that a value of one always fits the others.
const Column time_stamp{"time_stamp", Kind::RowVersion};
// Stands in the tables of lines, which have no `time_stamp`; no table has both.
const Column row_no = assigned("row_no"); // keeps lines in the order in which they were stored
// Some columns repeat the width of 15 by hand, such as `user` in `fatrns` and `user_id_quality` in
// `vehicle`. A wider user name has to be allowed for there as well.
const Column user_id = text("user_id", 15);
const Column br_code = whole("br_code", 6);
const Column veh_no = text("veh_no", 15);
// Made as a ledger's name, so that a driver can be posted to under the same name without being
// cut.
const Column driver = ledger("driver");
const Column driver_id = whole("driver_id", 10);
const Column slab = text("slab", 15);
const Column ch_type = text("ch_type", 30);
const Column grdesc = text("grdesc", 50);
// Ledgers, posting lines and sub-groups are matched by this text, so its width has to be the same
// in `mast`, `fatrns` and `group_sh`.
const Column grsubdesc = text("grsubdesc", 50);
const Column drcr = text("drcr", 2);
const Column chq_no = text("chq_no", 30);
const Column bill_no = text("bill_no", 30);
const Column invo_no = text("invo_no", 30);
const Column remarks = text("remarks", 100);
const Column item_g = text("item_g", 30);
const Column item_code = text("item_code", 30);
const Column tyre_no = text("tyre_no", 20);
const Column tyre_make = text("tyre_make", 20);
const Column tyre_type = text("tyre_type", 20);
const Column pattern = text("pattern", 10);

using enum Scope;

// clang-format off
std::vector<Table> coreTables()
{
    // An entry gives name, scope, columns and then indexes. Each string in the last list is one
    // index, and commas within it part that index's columns: "user_id, f_name" is one index over
    // two columns, not two indexes. A table without the list, such as `company`, gets none.
    return {
        {"software", Global, {text("soft_name", 50), text("comp_name", 80)}},
        {"company", Global,
         {text("comp_name", 80), text("address1", 80), text("address2", 80), text("city", 30), text("pin_code", 10),
          text("state", 30), text("phone", 40), text("fax", 40), text("e_mail", 60), text("comp_desc", 100),
          text("signatory", 50), text("pan_no", 15), text("ser_tax_no", 25), flag("branch_vehicle"),
          flag("auto_update_driver"), dateTime("auto_update_driver_date"), flag("auto_update_credit_pmt"),
          dateTime("last_credit_dt"), text("wsdl_credit_card", 254), whole("check_km", 10)}},
        {"fin_year", Global, {text("fin_year", 9), assigned("fin_code"), flag("defa_comp"), time_stamp}, {"fin_year"}},
        {"users", Global, {user_id, text("details", 200), whole("entry_days", 4), flag("audit_ac"), time_stamp},
         {"user_id"}},
        {"form_name", Global, {text("f_name", 50), text("f_desc", 80)}},
        {"users_r", Global,
         {user_id, text("f_name", 50), flag("flag"), flag("add_flag"), flag("edit_flag"), flag("del_flag"),
          text("f_desc", 80)},
         {"user_id, f_name"}},
        {"user_det", Global, {user_id, dateTime("dt"), text("notes", 254)}, {"dt"}},
    };
}

// The ledgers, their groups, the posting lines and the books that are entered. `fatrns` is Global,
// so the lines of all years lie together and a query has to bound the dates itself, while `mast`
// is PerYear and holds an opening `y_obal` for each year.
std::vector<Table> accountsTables()
{
    // The wide indexes on `fatrns` answer a query by themselves only while they hold every column
    // that it reads. A report that comes to need one more column from there falls back on the
    // table's rows unless the index is extended too. Their order counts as well: the leading
    // column is the one that the query selects or groups by.
    std::vector<Table> all{
        {"fatrns", Global,
         {whole("ref_no"), dateTime("date"), text("book_type", 2), text("ref_no1", 15), text("e_no", 22),
          assigned("auto_e_no"), text("code1", 5), grsubdesc, text("aac_no", 6), ledger("ac_desc"), text("ref_code", 6),
          ledger("ref_desc"), text("particular", 254), drcr, amount("amount"), amount("amt_adj"), flag("flag"), chq_no,
          dateTime("chq_dt"), bill_no, dateTime("reco_dt"), dateTime("up_dt"), veh_no, text("trk_no", 15),
          text("user", 15), br_code},
         {"ref_no", "ref_no1", "date", "e_no", "book_type", "ac_desc", "ref_desc", "grsubdesc",
          "ref_no1, date",
          "grsubdesc, ac_desc, drcr, date, amount, amt_adj", // answers each slab of the book debts by itself
          "ac_desc, date, drcr, amount, ref_desc, aac_no, grsubdesc", // answers the ledgers' balances by itself
          "grsubdesc, date, drcr, amount, br_code"}}, // and this the profit and loss
        {"fatrns1", Global,
         {text("ref_no1", 22), dateTime("no1_dt"), text("ref_no2", 22), dateTime("no2_dt"), amount("amount")},
         {"ref_no1", "no1_dt", "ref_no2", "no2_dt", "ref_no1, no1_dt", "ref_no2, no2_dt"}},
        {"group_h", Global,
         {grdesc, text("beha", 25), text("grcode1", 5), whole("order_no", 4), flag("flag"), time_stamp},
         {"grdesc"}},
        {"group_sh", Global,
         {grsubdesc, grdesc, text("grcode1", 5), text("beha", 25), text("code1", 5), flag("acpt_add"),
          whole("order_no", 4), flag("pl_bs_det"), flag("flag"), time_stamp},
         {"grsubdesc"}},
        {"mast", PerYear,
         {ledger("ac_desc"), grsubdesc, text("code1", 5), text("aac_no", 6), amount("y_obal"), drcr,
          whole("order_no", 4), amount("tax", 5), amount("tax1"), br_code, flag("veh_exp"), text("ac_add1", 80),
          text("ac_add2", 80), text("c_pers", 50), text("phone", 40), text("fax", 40), text("e_mail", 60),
          text("cst_no", 30), text("pan_no", 15), flag("bank_acc"), amount("tds_rate", 5), text("comp_type", 10),
          flag("flag"), whole("account_no", 10), time_stamp},
         {"ac_desc"}},
        {"branch", Global,
         {br_code, text("branch", 20), ledger("cash_ac"), ledger("bank_ac"), ledger("credit_ac"), text("address", 150),
          text("phone", 40), text("e_mail", 60), text("cash_remarks", 254), time_stamp},
         {"branch"}},
        {"branch_user", Global, {br_code, user_id}},
    };
    // The books share one layout, so each name yields two tables: "books_cp" gives `books_cp` for
    // the vouchers and `books_cp1` for their lines. A column added here reaches all of the books.
    for (const QString book : {"books_cp", "books_cr", "books_bp", "books_br", "books_jb"}) {
        // `ref_no` is a plain number and not an assigned one, so whoever stores a voucher has to
        // supply it.
        all.push_back({book, PerYear,
                       {whole("ref_no"), br_code, whole("sref_no"), dateTime("date"), ledger("ac_desc"), chq_no,
                        dateTime("chq_dt"), amount("amount"), user_id, dateTime("up_dt"), time_stamp},
                       {"ref_no", "date, ref_no", "br_code, sref_no"}});
        // The lines belong to their voucher through `ref_no`, which is why it is indexed here, and
        // `row_no` keeps their order. The year is in neither table's columns, so both have to be
        // opened for the same year.
        all.push_back({book + "1", PerYear,
                       {whole("ref_no"), ledger("ac_desc"), text("particular", 100), veh_no, text("bill_no", 15), drcr,
                        amount("amount"), row_no},
                       {"ref_no"}});
    }
    return all;
}

// Vehicles, drivers, the issue of one to the other, and the rents and receipts that follow from
// it. The vehicles, drivers and issues are Global and run on from year to year, while
// `rent_entry`, `payment_receipt` and `security_refund` start anew with each, so a balance due
// over several years has to be gathered from several stored tables.
std::vector<Table> fleetTables()
{
    // Pictures have tables of their own, `vehicle_image` and `driver_image`, so that reading a
    // vehicle's or a driver's whole row does not fetch them. The index "veh_no, date, km" holds
    // every column of `vehicle_km`, so a reading can be found without the table's rows. In
    // `rent_entry1`, `entry_no` is part of the wide index because the day of a rent stands only in
    // `rent_entry`.
    return {
        {"ch_type", Global, {ch_type, time_stamp}, {"ch_type"}},
        {"place", Global, {text("place", 50), whole("km", 6), amount("trip_time", 6), time_stamp}, {"place"}},
        {"veh_type", Global, {text("veh_type", 30), time_stamp}, {"veh_type"}},
        {"veh_group", Global, {text("veh_group", 30), time_stamp}, {"veh_group"}},
        {"slab", Global, {slab, amount("rent", 10), flag("working"), time_stamp}, {"slab"}},
        {"rec_type", Global, {notNull(text("rec_type", 10)), time_stamp}, {"rec_type"}},
        {"vehicle", Global,
         {veh_no, text("owned_by", 10), ledger("tran_name"), br_code, text("veh_type", 30), text("veh_group", 30),
          whole("km"), amount("weight", 10), whole("tyres", 2), text("make", 30), text("model", 30),
          text("engine_no", 30), text("chasis_no", 30), text("state", 30), text("reg_auth", 30), text("rc_no", 30),
          text("fin_name", 50), text("fin_phone", 40), text("fin_email", 60), text("gps_no", 20), text("mdt_no", 20),
          text("mdt_sim_no", 20), text("cng_no", 20), text("cng_company", 20), text("meter_no", 15),
          text("permit_no", 15), text("battery_no", 20), text("fire_ext_no", 20), text("ins_company", 20),
          text("ins_policy_no", 20), whole("ins_amount", 10), longText("notes"), user_id, flag("hdfc_tid"),
          text("hdfc_tid_no", 15), flag("amx_tid"), text("amx_tid_no", 15), whole("mdt_km"),
          dateTime("last_quality_dt"), text("user_id_quality", 15), text("user_id_maintenance", 15), time_stamp},
         {"veh_no", "br_code", "owned_by desc, veh_no"}},
        {"vehicle1", Global,
         {veh_no, ch_type, dateTime("dt"), dateTime("exp_dt"), amount("amount"), remarks, row_no},
         {"veh_no"}},
        {"vehicle2", Global, {veh_no, text("item", 50), amount("qty", 10), remarks, row_no}, {"veh_no"}},
        {"vehicle_image", Global,
         {veh_no, longText("image_ins"), longText("image_sc"), longText("image_q1"), longText("image_q2"),
          longText("image_q3"), longText("image_q4"), longText("image_q5"), longText("image_q6"), longText("image_d1"),
          longText("image_d2")},
         {"veh_no"}},
        {"vehicle_km", Global, {notNull(veh_no), notNull(dateTime("date")), whole("km")},
         {"veh_no", "date", "veh_no, date, km"}},
        {"truck", Global, {text("trk_no", 15)}},
        {"driver", Global,
         {driver, driver_id, br_code, flag("working"), text("fath_name", 50), text("marital_st", 15),
          text("spouse_name", 50), whole("no_of_childeren", 2), longText("add"), text("phone_no", 20),
          text("mobile_no", 20), text("police_station", 40), longText("perm_add"), text("pa_phone_no", 20),
          text("pa_mobile_no", 20), text("pa_police_station", 40), longText("document_collected"), dateTime("dob"),
          text("blood_group", 5), text("license_no", 25), text("authority", 40), dateTime("iss_dt"), dateTime("exp_dt"),
          text("class_drive", 20), text("badge_no", 20), dateTime("doj"), dateTime("dor"), longText("guarantor"),
          longText("prev_empl"), amount("salary", 10), flag("criminal_yn"), text("criminal_doc", 100),
          flag("govt_debts_yn"), text("govt_debts_doc", 100), flag("court_yn"), text("court_doc", 100), flag("smoking"),
          flag("drinking"), flag("gambling"), flag("drugs"), time_stamp},
         {"driver"}},
        {"driver_image", Global, {driver, longText("image"), longText("image_license")}, {"driver"}},
        {"veh_issue", Global,
         {assigned("iss_no"), dateTime("iss_dt"), veh_no, driver, slab, amount("rent", 10), text("agr_kit_no", 20),
          flag("agr_signed"), longText("stock_issue"), dateTime("ret_dt"), text("ret_location", 15),
          longText("stock_return"), user_id, time_stamp},
         {"iss_dt, veh_no, iss_no", "veh_no, iss_dt"}},
        {"rent_entry", PerYear, {assigned("entry_no"), dateTime("entry_dt"), amount("tot_amt"), time_stamp},
         {"entry_dt, entry_no"}},
        {"rent_entry1", PerYear, {whole("entry_no"), veh_no, driver, slab, amount("amount"), remarks, row_no},
         {"entry_no", "veh_no, driver, entry_no, amount"}},
        {"payment_receipt", PerYear,
         {assigned("voucher_no"), dateTime("voucher_dt"), br_code, text("rec_type", 10), whole("rec_sl_no"),
          text("man_rec_no", 12), text("payment_mode", 15), text("payment_type", 15), ledger("ac_desc"), veh_no, driver,
          driver_id, amount("amount"), amount("discount"), text("cheque_no", 30), text("bank_name", 40),
          text("credit_card_no", 25), longText("notes"), whole("server_id"), flag("returned"), dateTime("ret_dt"),
          user_id, time_stamp},
         {"server_id", "voucher_dt, voucher_no", "rec_type, rec_sl_no", "man_rec_no",
          "veh_no, driver, payment_type, voucher_dt, server_id, amount, discount"}}, // answers the due report by itself
        {"security_refund", PerYear,
         {assigned("voucher_no"), dateTime("voucher_dt"), br_code, text("man_rec_no", 12), text("payment_mode", 15),
          ledger("ac_desc"), driver, driver_id, veh_no, amount("amount"), text("cheque_no", 30), longText("notes"),
          user_id, time_stamp},
         {"voucher_dt, voucher_no"}},
    };
}

// Expenses on vehicles and the checks that fall due on them. The expense vouchers are PerYear,
// while the checks are Global, since the kilometres they depend on run on across years.
std::vector<Table> upkeepTables()
{
    // The two pairs of vouchers look alike but have different keys, `vd_no` for `vd_exp` and
    // `vm_no` for `veh_exp`. Their lines call the amount `amt`, where the purchase and sales lines
    // say `amount`, so a query cannot be carried over unchanged. The column `ch_type` is also
    // shared by three separate lists, `ch_type`, `veh_ch_type` and `quality_ch_type`.
    return {
        {"vd_exp", PerYear,
         {whole("vd_no"), dateTime("dt"), br_code, ledger("ac_desc"), ledger("ref_desc"), bill_no, dateTime("bill_dt"),
          chq_no, dateTime("chq_dt"), amount("tot_amt"), time_stamp},
         {"br_code", "ac_desc", "ref_desc", "vd_no"}},
        {"vd_exp1", PerYear,
         {whole("vd_no"), veh_no, ch_type, remarks, dateTime("from_dt"), dateTime("to_dt"), amount("amt"), row_no},
         {"vd_no", "veh_no"}},
        {"veh_exp", PerYear,
         {whole("vm_no"), dateTime("dt"), br_code, ledger("ac_desc"), ledger("ref_desc"), bill_no, dateTime("bill_dt"),
          text("cha_no", 30), dateTime("cha_dt"), amount("tot_amt"), time_stamp},
         {"vm_no", "dt", "br_code", "ac_desc", "ref_desc", "dt, vm_no"}},
        {"veh_exp1", PerYear,
         {whole("vm_no"), veh_no, item_g, item_code, text("item_desc", 100), amount("qty", 10), amount("rate", 10),
          amount("amt"), row_no},
         {"vm_no", "veh_no"}},
        {"veh_ch_type", Global, {notNull(ch_type), time_stamp}, {"ch_type"}},
        {"veh_ch_type_ms", Global, {ch_type, whole("km")}, {"km, ch_type"}},
        {"vehicle_checks", Global,
         {notNull(veh_no), notNull(ch_type), whole("km"), flag("chk"), dateTime("chk_dt"), dateTime("server_dt"),
          text("user_id", 20), whole("chk_on_km"), text("job_card_no", 15), amount("job_amount", 10),
          text("remarks", 200)},
         // The schedule is compared with every vehicle's checks through the second alone.
         {"veh_no", "veh_no, km, ch_type, chk, chk_dt, chk_on_km, job_card_no, job_amount, remarks"}},
        {"quality_group", Global, {text("ch_type_group", 30), time_stamp}, {"ch_type_group"}},
        {"quality_ch_type", Global, {ch_type, text("ch_type_group", 30), time_stamp}, {"ch_type"}},
        {"vehicle_quality_checks", Global,
         {veh_no, ch_type, dateTime("chk_dt"), whole("km"), text("user_id", 20), text("remarks", 80), flag("chk_yes"),
          flag("chk_no")},
         {"veh_no"}},
    };
}

// Items, their purchase and sale, and tyres. Items are PerYear, with a row in `item1` for an item
// at a branch, while tyres are Global, because a tyre bought in one year is still on a vehicle in
// the next.
std::vector<Table> stockTables()
{
    // `sl_no` is assigned in `tyre`, so there it numbers the tyre itself, whereas in `tyre_p` and
    // `tyre_p1` it is the voucher's number that ties the lines to their head. Joining `tyre` to
    // them by that column would pair unrelated rows; `tyre_no` is what they share.
    return {
        {"item_g", Global, {item_g, time_stamp}, {"item_g"}},
        {"item", PerYear, {item_code, text("item_desc", 60), item_g, amount("price", 10), text("unit", 10), time_stamp},
         {"item_code"}},
        {"item1", PerYear,
         {item_code, br_code, amount("op_bal"), amount("op_bal_old"), amount("qoh"), amount("rol"), row_no},
         {"item_code, br_code"}},
        {"purchase", PerYear,
         {whole("vouch_no"), dateTime("date"), br_code, ledger("ac_desc"), ledger("ref_desc"), whole("po_no"), invo_no,
          dateTime("invo_dt"), longText("notes"), amount("discount"), amount("round"), amount("total"), time_stamp},
         {"vouch_no", "date", "ac_desc", "date, vouch_no"}},
        {"purchase1", PerYear,
         {whole("vouch_no"), item_g, item_code, remarks, amount("qty", 10), amount("rate", 10), amount("tax_p", 5),
          amount("tax"), amount("amount"), row_no},
         {"vouch_no"}},
        {"po", PerYear,
         {whole("po_no"), dateTime("po_dt"), ledger("ac_desc"), whole("vouch_no"), bill_no, dateTime("bill_dt")}},
        {"po1", PerYear, {whole("po_no"), item_g, item_code, remarks, amount("qty", 10), amount("rate", 10), row_no}},
        {"sales", PerYear,
         {whole("vouch_no"), dateTime("date"), br_code, ledger("tran_name"), amount("total"), time_stamp},
         {"vouch_no", "date", "br_code", "tran_name", "date, vouch_no"}},
        {"sales1", PerYear,
         {whole("vouch_no"), veh_no, item_g, item_code, whole("km"), remarks, amount("qty", 10), amount("rate", 10),
          amount("amount"), row_no},
         {"vouch_no"}},
        {"tyre", Global,
         {tyre_no, dateTime("pur_dt"), amount("pur_value"), ledger("ac_desc"), br_code, tyre_make, tyre_type, pattern,
          dateTime("scrap_dt"), ledger("tran_name"), ledger("ref_desc"), veh_no, dateTime("i_dt"), dateTime("ret_dt"),
          amount("cur_value"), assigned("sl_no"), dateTime("up_dt"), time_stamp},
         {"tyre_no"}},
        {"tyre1", Global,
         {tyre_no, dateTime("i_dt"), veh_no, driver, whole("km"), amount("last_value"), amount("cur_value"),
          amount("used_value"), ledger("ref_desc"), dateTime("ret_dt"), whole("tr_no"), row_no},
         {"tyre_no", "veh_no", "ref_desc"}},
        {"tyre_p", PerYear,
         {whole("sl_no"), dateTime("dt"), br_code, ledger("ac_desc"), invo_no, amount("tot_amt"), dateTime("up_dt"),
          time_stamp},
         {"sl_no", "dt, sl_no"}},
        {"tyre_p1", PerYear, {whole("sl_no"), tyre_make, tyre_type, pattern, tyre_no, amount("amount"), row_no},
         {"sl_no"}},
        {"tyre_r", PerYear,
         {whole("tr_no"), dateTime("dt"), br_code, ledger("ac_desc"), invo_no, amount("tot_amt"), dateTime("up_dt"),
          time_stamp},
         {"tr_no", "dt, tr_no"}},
        {"tyre_r1", PerYear, {whole("tr_no"), tyre_no, amount("cur_value"), amount("amount"), row_no}, {"tr_no"}},
    };
}
// clang-format on

} // namespace

QString Table::storedName(const QString& yearCode) const
{
    // With the year code "07", `mast` becomes "mast@07", while `fatrns` stays as it is and the
    // code is ignored. The @ means that PostgreSQL accepts the name only as a quoted identifier.
    return scope == PerYear ? name + u'@' + yearCode : name;
}

Index indexOn(const QString& storedName, const QString& columns)
{
    // PostgreSQL cuts longer names by itself, so without the cut here a later search for the full
    // name would not find the index that was stored.
    constexpr int longestName = 63; // on PostgreSQL
    QString name = storedName;
    // "ref_no1, date" on `fatrns` gives "fatrns_ref_no1_date". Only the columns of the sort keys
    // enter the name, not their directions, so two indexes that differ in direction alone would
    // get the same one.
    for (const SortKey& key : sortKeys(columns))
        name += u'_' + key.column;
    // The widest index of `vehicle_checks` reaches the limit and ends in "_job_card_". Two indexes
    // of a table must therefore differ within the first 63 characters. The column list itself is
    // passed on whole.
    return {name.left(longestName), columns};
}

std::vector<Index> Table::indexes(const QString& yearCode) const
{
    std::vector<Index> all;
    // The year's table name goes into the index name because PostgreSQL keeps index names unique
    // within a schema, not within a table. With the plain name, the index on "mast@08" would clash
    // with the one on "mast@07".
    for (const QString& indexColumns : indexed)
        all.push_back(indexOn(storedName(yearCode), indexColumns));
    return all;
}

const std::vector<Table>& tables()
{
    // Built on the first call and never changed afterwards, so references and pointers into the
    // list stay valid while the program runs. The lists copy the shared columns above, so a first
    // call from another file's static initialiser could come before those exist.
    static const std::vector<Table> all = [] {
        std::vector<Table> joined;
        // A new area has to be added here as well, or its tables are found neither by a walk
        // through tables() nor by findTable().
        for (const auto& area : {coreTables(), accountsTables(), fleetTables(), upkeepTables(), stockTables()})
            joined.insert(joined.end(), area.begin(), area.end());
        return joined;
    }();
    return all;
}

const Table* findTable(const QString& name)
{
    // Compares with the plain name, and case counts: "mast" is found, but "mast@07" and "MAST" are
    // not.
    const auto found = std::find_if(tables().begin(), tables().end(), [&](const Table& t) { return t.name == name; });
    // Null stands for an unknown name, so the caller has to test before use. Otherwise the pointer
    // leads into the lasting list and must not be deleted.
    return found == tables().end() ? nullptr : &*found;
}

} // namespace schema

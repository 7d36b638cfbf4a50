#pragma once

#include "tests/support/workstation.h"

/// Just enough for a document of every kind: Ravi has DL1RY1234, and Delhi has five of OIL at 100.
class SmallFleet : public Office {
protected:
    SmallFleet() { givenSmallFleet(); }

    static void givenSmallFleet()
    {
        givenBranch(1, "Delhi");
        givenLedger("Auto Parts", "Sundry Creditors (R & M )");
        givenLedger("Tyre House", "Sundry Creditors (Tyres)");
        givenLedger("Carrier", "Sundry Creditors");
        givenLedger("Spares Bought", "Purchase Accounts");
        givenVehicle("DL1RY1234");
        givenVehicle("HR26A5678", {{"tran_name", "Carrier"}});
        givenDriver("Ravi");
        givenIssue("DL1RY1234", "Ravi", "01/05/2024"_at, "500"_rs);
        insert("slab", {{"slab", "DAILY"}, {"rent", 500}, {"working", true}});
        insert("veh_type", {{"veh_type", "SEDAN"}});
        insert("rec_type", {{"rec_type", "CASH"}});
        insert("ch_type", {{"ch_type", "PERMIT"}});
        insert("item_g", {{"item_g", "Spares"}});
        insert("item", {{"item_code", "OIL"}, {"item_desc", "Engine oil"}, {"item_g", "Spares"}, {"price", 100}});
        insert("item1", {{"item_code", "OIL"}, {"br_code", 1}, {"op_bal", 5}, {"qoh", 5}});
    }

    /// The documents whose posting lines do not balance, or do not each have a key of their own.
    static Texts brokenDocuments()
    {
        return rows("select ref_no1 from fatrns group by ref_no1"
                    " having sum(case when drcr = 'Dr' then amount else -amount end) <> 0"
                    " or count(distinct nullif(e_no, '')) <> count(*)");
    }
};

/// What is typed into a new document of 500: its head, and its first line if it has lines.
struct Typing {
    QString screen;
    Clerk::Entries head;
    Clerk::Entries line;
};

inline const Typing receipt{"payment_receipt_f",
                            {{"Date", "10/05/2024 15:30:00"},
                             {"Receipt Type", "CASH"},
                             {"Branch", "Delhi"},
                             {"Vehicle No.", "DL1RY1234"},
                             {"Amount", "500"}},
                            {}};
inline const Typing cashVoucher{"books",
                                {{"Branch", "Delhi"}, {"Voucher Date", "10052024"}},
                                {{"Account Description", "Carrier"}, {"Amount", "500"}}};
inline const Typing stockIssue{
    "sales_f",
    {{"Voucher Date", "10052024"}, {"Branch", "Delhi"}, {"Transporter", "Carrier"}},
    {{"Vehicle No.", "HR26A5678"}, {"Category", "Spares"}, {"Item", "OIL"}, {"Qty.", "1"}, {"Rate", "500"}}};

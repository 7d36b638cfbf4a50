/*
 * Fills a database with a year of bookkeeping for a fleet, mostly with insert-select statements.
 * FleetMaker first makes scratch tables, from which the masters, rent entries, receipts and
 * vouchers are derived; each of the last three also adds its debits and credits to the scratch
 * table line. postingLines then turns line into fatrns, so it must come after all of them. Values
 * are computed from row numbers, without chance, so fleets of one size are alike. matchIndexes
 * puts back the indexes that makeFleet drops before the filling.
 */
#include "benchmarks/fleet.h"

#include "progs/funcpr/public_state.h"
#include "progs/schema/schema.h"
#include "setup/new_database.h"

namespace {

const QString yearCode = "1";
const QDate firstDay(2024, 4, 1);
constexpr int days = 365;
constexpr int hours = 10; // of a day, in which receipts are taken
constexpr int branches = 5;
constexpr int suppliers = 20;

/// Makes the rows by the set, from scratch tables of cabs, suppliers, days and hours.
class FleetMaker {
public:
    FleetMaker(Database& database, int cabs) : m_database(database), m_cabs(cabs) {}

    // With 1,000 cabs the posting lines are 365 times 1,001 for rent, 600,000 for receipts and
    // 30,000 for vouchers, 995,365 in all. The scratch tables can go only after postingLines(),
    // which still reads line and voucher.
    void make()
    {
        scratchTables();
        ledgers();
        cabs();
        rent();
        receipts();
        vouchers();
        postingLines();
        for (const char* table : {"cab", "supplier", "moment", "voucher", "line"})
            run(QString("drop table ") + table);
    }

private:
    /// "mast@" stands for the year's table.
    void run(QString statement, std::vector<Value> values = {})
    {
        // The closing quote is part of the mark: "books_cp1@" becomes "books_cp1@1", and an @
        // elsewhere in the text is left alone.
        m_database.run({statement.replace("@\"", u'@' + yearCode + u'"'), std::move(values)});
    }

    void scratchTables()
    {
        const auto like = [](const char* table, const char* name) {
            return *findColumn(schema::findTable(table)->columns, name);
        };
        run("create table cab (n integer primary key, veh_no text, driver text, br_code integer, rent integer)");
        for (int cab = 1; cab <= m_cabs; ++cab) {
            // Cab 13 belongs to branch 4 and pays 900; rents run from 600 to 900.
            run("insert into cab values (?, ?, ?, ?, ?)",
                {cab, cabNumber(cab), driverName(cab), cab % branches + 1, 600 + cab % 7 * 50});
        }
        run("create table supplier (n integer primary key, name text)");
        for (int supplier = 1; supplier <= suppliers; ++supplier)
            run("insert into supplier values (?, ?)", {supplier, supplierName(supplier)});

        // Slots count the year's working hours from 0.
        run(QString("create table moment (slot integer primary key, day_no integer, midnight %1, dt %1)")
                .arg(m_database.dialect().columnType(like("fatrns", "date"))));
        // Ten slots make a day, one in each hour from 9 to 18. Slot 0 is 1 April 2024 at 9:00, and
        // slot 3649 is day 365, 31 March 2025, at 18:49. The column midnight keeps the bare day
        // for entries that have no hour.
        for (int slot = 0; slot < days * hours; ++slot) {
            const QDate day = firstDay.addDays(slot / hours);
            run("insert into moment values (?, ?, ?, ?)",
                {slot, slot / hours + 1, day, DateTime(day, QTime(9 + slot % hours, slot % 60))});
        }

        // The inserts into line give values by position, so this order of columns must agree with
        // each of them.
        Columns line{{"line_no", Kind::Whole, 6}};
        for (const char* name : {"book_type", "ref_no", "date", "ac_desc", "ref_desc", "drcr", "amount", "particular",
                                 "veh_no", "bill_no", "chq_no", "br_code"})
            line.push_back(like("fatrns", name));
        m_database.createTable("line", line);
    }

    // The argument names is a subquery giving n and name. The aac_no is the first two characters
    // of the group's code1 followed by n + firstNumber, so driver 7, with 3, ends in 10. If
    // group_sh has no such subGroup, the join yields nothing and no ledger is added.
    void addLedgers(const QString& names, const QString& subGroup, int firstNumber, bool bank = false)
    {
        run(R"(insert into "mast@" (ac_desc, grsubdesc, code1, aac_no, y_obal, drcr, br_code, bank_acc, veh_exp, flag))"
            " select l.name, g.grsubdesc, g.code1, substr(g.code1, 1, 2) || (l.n + " +
                QString::number(firstNumber) + "), 0, '', 0, ?, 0, 0 from (" + names +
                ") as l, group_sh g where g.grsubdesc = ? order by l.n",
            {bank, subGroup});
    }

    void ledgers()
    {
        addLedgers("select 1 as n, 'Card Collections' as name", "Bank Accounts", 2, true);
        addLedgers("select n, driver as name from cab", "DRIVER", 3);
        addLedgers("select n, name from supplier", "Sundry Creditors", 3);
        // Equal opening balances on the two sides keep the books balanced. These are updates, so
        // both ledgers must exist already.
        run(R"(update "mast@" set y_obal = 500000, drcr = 'Dr' where ac_desc = 'Bank')");
        run(R"(update "mast@" set y_obal = 500000, drcr = 'Cr' where ac_desc = 'Capital')");
        run("insert into branch (br_code, branch, cash_ac, bank_ac, credit_ac)"
            " select n, 'Branch ' || n, 'Cash', 'Bank', 'Card Collections' from " +
            numbersUpTo(branches));
        run("insert into branch_user (br_code, user_id) select br_code, 'SUPER' from branch");
    }

    void cabs()
    {
        run("insert into veh_type (veh_type) values ('SEDAN')");
        run("insert into slab (slab, rent, working) values ('DAILY', 750, 1)");
        run("insert into rec_type (rec_type) values ('CASH'), ('CARD'), ('CHEQUE')");
        run("insert into vehicle (veh_no, owned_by, tran_name, br_code, veh_type, veh_group, km, mdt_km, make, model)"
            " select veh_no, 'OWN', '', br_code, 'SEDAN', '', 60000 + n * 10, 60000 + n * 10, 'Maruti', 'Dzire'"
            " from cab order by n");
        run("insert into driver (driver, driver_id, br_code, working, fath_name, mobile_no, license_no, doj, exp_dt)"
            " select driver, n, br_code, 1, 'Father ' || n, '98100' || (10000 + n), 'DL-' || n, ?, ? from cab order by n",
            {firstDay.addYears(-1), firstDay.addYears(10)});
        run("insert into veh_issue (iss_dt, veh_no, driver, slab, rent, user_id)"
            " select ?, veh_no, driver, 'DAILY', rent, 'SUPER' from cab order by n",
            {firstDay.addDays(-1)});
        int offset = 0;
        for (const char* document : {"Insurance", "Permit", "Fitness", "Road Tax"}) {
            run("insert into ch_type (ch_type) values (?)", {document});
            // Expiry dates spread over the year, 37 slots further for each cab and 900 for each
            // document, wrapped at 3,650. Cab 1's Insurance falls in slot 937, which is day 94, 3
            // July 2024.
            run(QString("insert into vehicle1 (veh_no, ch_type, dt, exp_dt, amount, remarks)"
                        " select c.veh_no, ?, ?, m.midnight, 5000, '' from cab c"
                        " join moment m on m.slot = (c.n * 37 + %1) % %2 order by c.n")
                    .arg(offset += 900)
                    .arg(days * hours),
                {document, firstDay.addYears(-1)});
        }
        // One reading a day, at the day's first slot, for days 266 to 365. It counts back 150 km a
        // day from the km stored in vehicle, so cab 1 goes from 45,160 to 60,010.
        run(QString(R"(insert into vehicle_km (veh_no, "date", km))"
                    " select c.veh_no, m.midnight, 60000 + c.n * 10 - (%1 - m.day_no) * 150 from moment m, cab c"
                    " where m.slot % %2 = 0 and m.day_no > %1 - 100 order by m.slot, c.n")
                .arg(days)
                .arg(hours));
    }

    void rent()
    {
        // Ten slots share each midnight, so the grouping leaves one entry a day. The table gives
        // entry_no itself, and the statements below read it back from there.
        run(R"(insert into "rent_entry@" (entry_dt, tot_amt))"
            " select midnight, (select sum(rent) from cab) from moment group by midnight order by midnight");
        run(R"(insert into "rent_entry1@" (entry_no, veh_no, driver, slab, amount, remarks))"
            R"( select e.entry_no, c.veh_no, c.driver, 'DAILY', c.rent, '' from "rent_entry@" e, cab c)"
            " order by e.entry_no, c.n");
        // Each driver is debited on a line of his own, and the next statement credits the day's
        // total on the line after them, so that a day balances.
        run("insert into line select c.n, 'RE', e.entry_no, e.entry_dt, c.driver, 'Vehicle Rental', 'Dr', c.rent, '',"
            R"( c.veh_no, '', '', 0 from "rent_entry@" e, cab c)");
        run(QString(
                "insert into line select %1, 'RE', entry_no, entry_dt, 'Vehicle Rental', 'Vehicle Rent Entry', 'Cr',"
                R"( tot_amt, '', '', '', '', 0 from "rent_entry@")")
                .arg(m_cabs + 1));
    }

    void receipts()
    {
        // Six turns split into three for cash, two for card and one for cheque. The same split
        // picks the receipt type, mode, ledger and cheque number, so that they agree within a row.
        const auto byMode = [](const char* cash, const char* card, const char* cheque) {
            return QString("case when turn < 3 then %1 when turn < 5 then %2 else %3 end").arg(cash, card, cheque);
        };
        // The numbers run round the cabs 300 times. Adding the round to n makes each cab meet all
        // six turns, which the common factor of 1,000 and 6 would otherwise prevent: receipts 1,
        // 1001, 2001 and 3001 of cab 1 have turns 1, 0, 5 and 4. Slots spread the receipts evenly
        // and in order over the year, the last falling in slot 3649. The product is a bigint
        // because for 2,000 cabs it passes the range of a 32-bit integer.
        const QString turns = QString("(select n, (n - 1) % %1 + 1 as cab, (n + (n - 1) / %1) % 6 as turn,"
                                      " cast(n - 1 as bigint) * %2 / %3 as slot from %4) as r")
                                  .arg(m_cabs)
                                  .arg(days * hours)
                                  .arg(m_cabs * 300)
                                  .arg(numbersUpTo(m_cabs * 300));
        run(R"(insert into "payment_receipt@" (voucher_dt, br_code, rec_type, rec_sl_no, man_rec_no, payment_mode,)"
            " payment_type, ac_desc, veh_no, driver, driver_id, amount, discount, cheque_no, bank_name,"
            " credit_card_no, notes, server_id, returned, user_id) select m.dt, c.br_code, " +
            byMode("'CASH'", "'CARD'", "'CHEQUE'") + ", r.n, 'M' || r.n, " +
            byMode("'Cash'", "'Credit Card'", "'Cheque'") + ", 'Scheme', " +
            byMode("'Cash'", "'Card Collections'", "'Bank'") +
            ", c.veh_no, c.driver, c.n, c.rent + 100 + r.n % 9 * 10.25, 0, " + byMode("''", "''", "'' || r.n") +
            ", '', '', '', " + byMode("0", "r.n", "0") + ", 0, 'SUPER' from " + turns +
            " join cab c on c.n = r.cab join moment m on m.slot = r.slot order by r.n");
        for (const QString side : {"1, 'DR', voucher_no, voucher_dt, ac_desc, driver, 'Dr'",
                                   "2, 'DR', voucher_no, voucher_dt, driver, ac_desc, 'Cr'"}) {
            run("insert into line select " + side +
                R"(, amount, 'Rec.No.:' || man_rec_no, veh_no, '', cheque_no, br_code from "payment_receipt@")");
        }
    }

    void vouchers()
    {
        // Voucher 7 has branch 3, sref_no 2, supplier 8 and the amount 1143.5. Five vouchers in a
        // row share one sref_no but go to five branches, so a number does not repeat within a
        // branch. All five books are made from this table, which is why voucher n has the same
        // supplier and amount in JB and in BP.
        run(QString("create table voucher as select k.n as n, m.midnight as dt, s.name as supplier,"
                    " k.n % %1 + 1 as br_code, (k.n - 1) / %1 + 1 as sref_no, 1000 + k.n % 50 * 20.5 as amount from %2"
                    " join moment m on m.slot = (k.n - 1) * %3 / %4 join supplier s on s.n = k.n % %5 + 1")
                .arg(branches)
                .arg(numbersUpTo(m_cabs * 3))
                .arg(days * hours)
                .arg(m_cabs * 3)
                .arg(suppliers));
        book("CP", "'Office Expenses'", "'Cash'");
        book("CR", "'Cash'", "'Capital'");
        book("BP", "supplier", "'Bank'");
        book("BR", "'Bank'", "'Card Collections'");
        book("JB", "'Vehicle Repairs'", "supplier");
    }

    /// Vouchers of one debit and one credit, each given as an expression over the table `voucher`.
    void book(const QString& type, const QString& debited, const QString& credited)
    {
        const QString table = "\"books_" + type.toLower();
        // Payments name the credited ledger in the header, receipts the debited one, and the
        // journal none.
        const QString header = type == "JB" ? "''" : type.endsWith(u'P') ? credited : debited;
        const QString cheque = type.startsWith(u'B') ? "'' || (500000 + n)" : "''";
        const QString bill = type == "JB" ? "'B-' || n" : "''";
        run(QString(R"(insert into %1@" (ref_no, br_code, sref_no, "date", ac_desc, chq_no, amount, user_id, up_dt))"
                    " select n, br_code, sref_no, dt, %2, %3, amount, 'SUPER', dt from voucher order by n")
                .arg(table, header, cheque));
        for (const bool debit : {true, false}) {
            const QString& ledger = debit ? debited : credited;
            const QString side = debit ? "'Dr'" : "'Cr'";
            // The header's ledger is not repeated among the voucher's lines: BP gets one line, for
            // the supplier, while JB gets both sides. The posting lines further down are written
            // for both sides in each book.
            if (ledger != header) {
                run("insert into " + table + R"(1@" (ref_no, ac_desc, particular, veh_no, bill_no, drcr, amount))" +
                    QString(" select n, %1, 'As agreed', '', %2, %3, amount from voucher order by n")
                        .arg(ledger, bill, side));
            }
            run(QString("insert into line select %1, '%2', n, dt, %3, %4, %5, amount, 'As agreed', '', %6, %7, br_code"
                        " from voucher")
                    .arg(debit ? "1" : "2", type, ledger, debit ? credited : debited, side, bill, cheque));
        }
    }

    /// Stored in the order of their dates, as a year's work leaves them.
    void postingLines()
    {
        const QDate halfYear = firstDay.addMonths(6);
        // The left joins keep a posting line even where its ac_desc or ref_desc finds no ledger.
        // Creditors' lines before 1 October 2024 count as wholly adjusted, which must agree with
        // the links written below. Bank lines before 1 March 2025 are reconciled on their own
        // date, and the reco_dt of later ones stays null. The two dates fill the question marks in
        // that order.
        run(R"(insert into fatrns (ref_no, "date", book_type, ref_no1, e_no, code1, grsubdesc, aac_no, ac_desc,)"
            " ref_code, ref_desc, particular, drcr, amount, amt_adj, flag, chq_no, bill_no, reco_dt, up_dt, veh_no,"
            R"( trk_no, "user", br_code))"
            R"( select l.ref_no, l."date", l.book_type, l.book_type || '-' || l.ref_no,)"
            " l.book_type || '-' || l.ref_no || '/' || l.line_no, m.code1, m.grsubdesc, m.aac_no, l.ac_desc,"
            " case when l.book_type = 'RE' then '' else c.aac_no end, l.ref_desc, l.particular, l.drcr, l.amount,"
            R"( case when m.grsubdesc = 'Sundry Creditors' and l."date" < ? then l.amount else 0 end, 0, l.chq_no,)"
            R"( l.bill_no, case when l.ac_desc = 'Bank' and l."date" < ? then l."date" end, l."date", l.veh_no,)"
            " l.veh_no, 'SUPER', l.br_code"
            R"( from line l left join "mast@" m on m.ac_desc = l.ac_desc left join "mast@" c on c.ac_desc = l.ref_desc)"
            R"( order by l."date", l.book_type, l.ref_no, l.line_no)",
            {halfYear, firstDay.addMonths(11)});
        for (const QString sides :
             {"'JB-' || n || '/2', dt, 'BP-' || n || '/1', dt", "'BP-' || n || '/1', dt, 'JB-' || n || '/2', dt"}) {
            run("insert into fatrns1 (ref_no1, no1_dt, ref_no2, no2_dt, amount) select " + sides +
                    ", amount from voucher where dt < ?",
                {halfYear});
        }
    }

    Database& m_database;
    int m_cabs;
};

QString padded(int number, int digits)
{
    // Longer numbers are not cut: 7 gives 0007, but 10000 keeps its five digits.
    return QString::number(number).rightJustified(digits, u'0');
}

} // namespace

QString cabNumber(int cab)
{
    return "DL1RY" + padded(cab, 4);
}

QString driverName(int cab)
{
    return "Driver " + padded(cab, 4);
}

QString supplierName(int supplier)
{
    return "Supplier " + padded(supplier, 2);
}

QString numbersUpTo(int count)
{
    // The alias k is part of the text, so callers add none. The 1 is selected unconditionally, so
    // a count below 1 still yields one row.
    return "(with recursive up(n) as (select 1 union all select n + 1 from up where n < " + QString::number(count) +
           ") select n from up) as k";
}

void makeFleet(Database& database, int cabs)
{
    createDatabase(database, firstDay.year());
    Transaction transaction(database);
    for (const Index& index : schema::findTable("fatrns")->indexes(yearCode)) // quicker made afterwards
        database.dropIndex("fatrns", index.name);
    FleetMaker(database, cabs).make();
    matchIndexes(database);
    transaction.commit();
}

void matchIndexes(Database& database)
{
    for (const schema::Table& table : schema::tables()) {
        const QString name = table.storedName(yearCode);
        // The list starts with what is there, loses each index that the schema names and keeps the
        // rest for dropping. Names alone are compared, so an index of the right name but other
        // columns stays as it is. The _pkey entry is PostgreSQL's index behind the primary key,
        // which cannot be dropped by itself.
        QStringList unwanted = database.indexesOf(name);
        unwanted.removeAll(name + "_pkey");
        for (const Index& index : table.indexes(yearCode)) {
            if (!unwanted.removeOne(index.name))
                database.createIndex(name, index);
        }
        for (const QString& index : unwanted)
            database.dropIndex(name, index);
    }
}

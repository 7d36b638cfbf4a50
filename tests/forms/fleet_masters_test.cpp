/*
 * The tests work master and rent screens through `clerk` and compare messages, table rows,
 * postings and the user log with what is expected. Calls on `clerk` continue on the screen opened
 * last, so the order of steps is part of each test. `messages()` hands out what came since the
 * last reading, which lets one test check several stages in turn. Rows put straight into tables
 * are links that a rename has to follow, or that must block a rename or a delete.
 */
#include "tests/support/clerk.h"

#include "progs/fleet/pictures.h"

#include <QFile>
#include <QRandomGenerator>

// Each test starts with one vehicle out with Ravi at a rent of 900. That open issue blocks
// renaming him, so tests that rename him empty veh_issue first.
class FleetMasters : public Office {
protected:
    FleetMasters()
    {
        givenBranch(1, "NORTH");
        insert("veh_type", {{"veh_type", "SEDAN"}});
        insert("ch_type", {{"ch_type", "PERMIT"}});
        givenVehicle("DL1RY1234", {{"engine_no", "E-77"}});
        givenDriver("Ravi");
        givenIssue("DL1RY1234", "Ravi", "01/05/2024"_at, "900"_rs);
    }
};

TEST_F(FleetMasters, ALookUpRenameReachesItsUsersAndAUsedNameStays)
{
    insert("slab", {{"slab", "DAILY"}});
    const QString nextYearsRent = yearTable("rent_entry1", givenNextYear());
    insert(nextYearsRent, {{"slab", "DAILY"}});
    // The -1 is refused with the cursor still in the field, so the 900 typed next replaces it and
    // Save goes through. The name is stored in capitals, in the issue as well as in next year's
    // rent line.
    clerk.open("slab_f")
        .press("Edit")
        .enter({{"Scheme Name", "day"}, {"Rent Per Day", "-1"}})
        .type("900")
        .snapshot("slab_f")
        .press("Save");
    EXPECT_THAT(messages(), ElementsAre("Invalid Entry"));
    EXPECT_THAT(rows("select slab from veh_issue union all select slab from " + nextYearsRent),
                ElementsAre("DAY", "DAY"));

    insert("vd_exp1@2", {{"ch_type", "PERMIT"}});
    clerk.open("ch_type_f").press("Edit").enter({{"Document Type", "pass"}}).press("Save");
    EXPECT_THAT(rows(R"(select ch_type from "vd_exp1@2")"), ElementsAre("PASS"));

    clerk.open("veh_type_f")
        .press("Edit")
        .enter({{"Vehicle Type", "saloon"}})
        .press("Save")
        .answering({true})
        .press("Delete");
    EXPECT_EQ(messages().back(), "Access Denied.\nEntry exits in Truck.");
    EXPECT_EQ(userLog().back(), "Vehicle Type Edited : SEDAN To SALOON");
}

TEST_F(FleetMasters, ANewVehicleStartsWithThePapersOfTheOneShown)
{
    insert("vehicle1", {{"veh_no", "DL1RY1234"}, {"ch_type", "PERMIT"}, {"exp_dt", "01/01/2025"_at}, {"amount", 300}});
    EXPECT_EQ(clerk.open("vehicle_f").snapshot("vehicle_f").shown("Driver Name"), "Ravi");

    // Letters are raised and blanks dropped before the number is looked up, so dl1ry 1234 meets
    // the existing DL1RY1234; likewise hr 55 is stored as HR55.
    clerk.press("Add").enter({{"Vehicle No.", "dl1ry 1234"}});
    clerk.enter({{"Vehicle No.", "hr 55"}, {"Owned By", "M"}, {"Branch", "N"}, {"Vehicle Type", "S"}}).press("Save");
    clerk.enter({{"Transporter", "Hill Carriers"}})
        .enterLine(0, {{"Date", "02052024"}, {"Exp. Date", "01052024"}})
        .press("Save");
    EXPECT_THAT(messages(), ElementsAre("Vehicle No. Already Exists.", "Transporter Name can't be left blank",
                                        "Valid Date should be greater than Issue Date."));
    // The cursor waits in the refused expiry cell, where this date is typed. It equals the issue
    // date and is accepted.
    clerk.type("02052024").enterLine(0, {{"Stock Item", "Jack"}, {"Qty.", "1"}}).press("Save");
    EXPECT_THAT(clerk.grid("Documents"), ElementsAre("PERMIT|02/05/2024|02/05/2024|300.00|"));
    EXPECT_THAT(rows("select veh_no, item from vehicle2"), ElementsAre("HR55|Jack"));

    insert("vehicle_quality_checks", {{"veh_no", "HR55"}});
    // The first delete takes HR55 with its stock and quality rows. DL1RY1234 is then the one
    // vehicle left, and the second delete is refused.
    clerk.answering({true, true}).press("Delete").press("Delete");
    EXPECT_EQ(messages().back(), "Access Denied\nEntry exits in Dispatch.");
    EXPECT_EQ(count("vehicle2") + count("vehicle_quality_checks"), 0);
}

TEST_F(FleetMasters, ARenumberedVehicleKeepsItsPast)
{
    givenNextYear();
    for (const char* table : {"vehicle_image", "books_jb1", "tyre", "vehicle_quality_checks", "security_refund@2"})
        insert(table, {{"veh_no", "DL1RY1234"}});
    insert("fatrns", {{"veh_no", "DL1RY1234"}, {"trk_no", "DL1RY1234"}});
    clerk.open("vehicle_f").press("Edit").enter({{"Vehicle No.", "DL1RZ9"}}).press("Save");
    EXPECT_EQ(clerk.shown("Driver Name"), "Ravi");
    // A table that the rename skips still holds the old number and fails the search below, which
    // is why rows were planted above. user_det is emptied first so that old numbers in it do not
    // count.
    RunOnSql("delete from user_det");
    EXPECT_THAT(everything(), Not(Contains(HasSubstr("DL1RY1234"))));
}

TEST_F(FleetMasters, APictureComesBackByteForByteAndABadOneChangesNothing)
{
    // 2,500,000 numbers of four bytes make 10,000,000 bytes. The fixed seed repeats the same noise
    // on each run, and such bytes include zeros and line ends, which handling as text could
    // damage.
    std::vector<quint32> noise(10'000'000 / 4);
    QRandomGenerator(1).fillRange(noise.data(), std::ssize(noise));
    const QByteArray bytes(reinterpret_cast<const char*>(noise.data()), std::ssize(noise) * 4);
    QFile file("photo.jpg");
    QFile empty("empty.jpg");
    // The file stays open while the screen reads it by name, so flush() is needed to push out
    // buffered bytes. Opening the other one for writing is enough to create it empty.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) && file.flush() &&
                empty.open(QIODevice::WriteOnly));

    clerk.open("driver_f")
        .choosingFile("photo.jpg")
        .press("Photo: Attach Picture")
        .choosingFile("empty.jpg")
        .press("Photo: Attach Picture");
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Unable to read")));
    RunOnSql("delete from veh_issue");
    givenLedger("Ravi Kumar", "DRIVER");
    clerk.press("Edit").enter({{"Driver", "Ravi Kumar"}}).press("Save").press("License Photo: Show Picture");
    // Comparing inside EXPECT_TRUE keeps a failure from printing the picture's bytes.
    EXPECT_TRUE(readPicture(PictureColumn::ofDriver("image"), "Ravi Kumar") == bytes);

    // This text is not hexadecimal, so showing it reports damage. After the removal the same
    // button adds no message.
    RunOnSql("update driver_image set image = 'FFD8 not digits'");
    clerk.press("Photo: Show Picture").answering({true}).press("Photo: Remove Picture").press("Photo: Show Picture");
    EXPECT_THAT(messages(),
                ElementsAre("The stored picture is damaged and cannot be shown.", "Are sure wants to remove picture?"));
    EXPECT_FALSE(QFile::exists("image.jpg"));
}

TEST_F(FleetMasters, ADriverHasAnOwnIdThatTheReceiptsFollow)
{
    insert("branch", {{"br_code", 2}, {"branch", "SOUTH"}});
    insert("payment_receipt", {{"driver", "Amit"}, {"driver_id", 2}});
    // Ravi holds ID 1, so 2 is offered. The receipt inserted above already bears 2 and has to
    // follow when the ID becomes 7.
    EXPECT_EQ(clerk.open("driver_f").press("Add").shown("Driver Unique ID"), "2");
    clerk.enter({{"Driver", "Amit"}, {"Driver Unique ID", "1"}})
        .enter({{"Driver Unique ID", "2"}, {"Branch", "SOUTH"}});
    // 31021985 would be 31 February and is refused; 150885 is read as 15/08/1985. The apostrophe
    // in the address would end an SQL string early if it were pasted in unescaped.
    clerk.enter({{"Branch", "NORTH"}, {"D.O.B.", "31021985"}})
        .enter({{"D.O.B.", "150885"}, {"Address", "12 Lake View's Road"}})
        .press("Save");
    EXPECT_THAT(messages(),
                ElementsAre("Driver ID Already Exists.", "Access Denied to select this branch.", "Invalid Date."));
    EXPECT_EQ(clerk.snapshot("driver_f").shown("D.O.B."), "15/08/1985");

    clerk.press("Edit").enter({{"Driver Unique ID", "7"}}).press("Save").answering({true}).press("Delete");
    EXPECT_THAT(rows(R"(select driver_id from "payment_receipt@1")"), ElementsAre("7"));
    EXPECT_EQ(messages().back(), "Access Denied\nEntry exits in Payment Receipt Entry.");
}

TEST_F(FleetMasters, ADriverIsNotRenamedAwayFromTheLedgerOrThePast)
{
    givenNextYear();
    givenLedger("Ravi Kumar", "DRIVER");
    // True if the attempt brought exactly one message and it names the ledger master. Cancel
    // leaves edit mode after a refusal, so the next call starts afresh.
    const auto isRefused = [&](const char* name) {
        clerk.open("driver_f").press("Edit").enter({{"Driver", name}}).press("Save");
        if (clerk.canUse("Cancel"))
            clerk.press("Cancel");
        return testing::Value(messages(), ElementsAre(HasSubstr("Ledger Master")));
    };
    ASSERT_TRUE(isRefused("Ravi Kumar"));
    RunOnSql("delete from veh_issue");
    EXPECT_TRUE(isRefused("No Ledger"));
    // Each row must block the rename alone. The driver's name has to be the first column, because
    // the loop deletes by columns()[0]; a row left behind would hide a later one that fails to
    // block.
    const std::pair<const char*, Row> pasts[] = {{"payment_receipt@2", {{"driver", "Ravi"}}},
                                                 {"security_refund@1", {{"driver", "Ravi"}}},
                                                 {"fatrns", {{"ac_desc", "Ravi"}}},
                                                 {"mast@2", {{"ac_desc", "Ravi"}, {"y_obal", 5}}}};
    for (const auto& [table, row] : pasts) {
        insert(table, row);
        EXPECT_TRUE(isRefused("Ravi Kumar")) << table;
        deleteRows(table, keyIs(row.columns()[0].name, "Ravi"));
    }

    // A tyre1 row does not block but follows the rename. This success also shows that the refusals
    // in the loop came from the rows and not from the ledger.
    insert("tyre1", {{"driver", "Ravi"}});
    EXPECT_FALSE(isRefused("Ravi Kumar")) << "the wrong ledger was picked";
    EXPECT_THAT(rows("select driver from tyre1"), ElementsAre("Ravi Kumar"));
}

TEST_F(FleetMasters, ThePickerFindsAVehicleByItsLastDigits)
{
    givenVehicle("DL1RA1234");
    givenVehicle("DL1RY2345");
    EXPECT_THAT(clerk.open("vehicle_tid_f").key(Qt::Key_F1).list(), IsEmpty());
    // The digits are sought among the last four, so 234 finds 1234 and 2345. The list runs by
    // those digits, then by the full number.
    EXPECT_THAT(clerk.key(Qt::Key_Escape).enter({{"Vehicle No.", "234"}}).list(),
                ElementsAre("1234|DL1RA1234", "1234|DL1RY1234", "2345|DL1RY2345"));
    clerk.key(Qt::Key_Escape).enter({{"Vehicle No.", "dl1r"}});
    EXPECT_THAT(messages(), ElementsAre("Vehicle No not found."));

    EXPECT_EQ(clerk.enter({{"Vehicle No.", "1234"}}).list().front(), ">1234|DL1RA1234");
    // Down moves from DL1RA1234 to DL1RY1234, which Return takes. Space then ticks a box, so
    // hdfc_tid becomes 1 while amx_tid stays 0.
    clerk.key(Qt::Key_Down)
        .key(Qt::Key_Return)
        .key(Qt::Key_Return)
        .key(Qt::Key_Space)
        .enter({{"AMX TID No.", "a9"}})
        .snapshot("vehicle_tid_f")
        .press("Ok");
    EXPECT_THAT(rows("select veh_no, hdfc_tid, amx_tid, amx_tid_no from vehicle where hdfc_tid = 1"),
                ElementsAre("DL1RY1234|1|0|A9"));
    EXPECT_EQ(clerk.shown("Engine No."), "E-77");
}

TEST_F(FleetMasters, ACabThatStandsOnALaterLineOfARentEntryIsNotTakenAgain)
{
    givenVehicle("DL1RY7777");
    givenDriver("Amit");
    givenIssue("DL1RY7777", "Amit", "01/05/2024"_at, "300"_rs);
    clerk.open("rent_entry_f").press("Add").enter({{"Date", "10052024"}});
    clerk.enterLine(0, {{"Vehicle No.", "DL1RY7777"}}).enterLine(0, {{"Vehicle No.", "DL1RY1234"}});
    // A removed line that is put back stands again.
    clerk.removeLine(1, "Amount").enterLine(2, {{"Vehicle No.", "DL1RY7777"}}).removeLine(1, "Amount").press("Save");
    EXPECT_THAT(messages(), ElementsAre("Vehicle no. already entered.", "Vehicle no. already entered."));
    clerk.removeLine(1, "Amount").press("Save");
    EXPECT_THAT(postings("RE-1"), ElementsAre("Ravi Dr 900.00", "Amit Dr 300.00", "Vehicle Rental Cr 1200.00"));
}

TEST_F(FleetMasters, RentIsListedFromTheIssuesAndPostedAgainAfterAnEdit)
{
    givenVehicle("DL1RY7777");
    givenVehicle("DL1RY8888");
    givenDriver("Amit");
    givenIssue("DL1RY7777", "Amit", "01/05/2024"_at, Money());
    clerk.open("rent_entry_f").press("Add").enter({{"Date", "10052024"}});
    clerk.enterLine(1, {{"Vehicle No.", "DL1RY1234"}}).enterLine(1, {{"Vehicle No.", "DL1RY8888"}});
    clerk.enterLine(1, {{"Vehicle No.", "DL1RY7777"}}).press("Save").type("-5").press("Save");
    EXPECT_THAT(messages(), ElementsAre("Vehicle no. already entered.", "Vehicle not issued.",
                                        "Amount can't be left blank.", "Invalid Entry."));
    // Amit's payments are his rent while his issue carries none, so a rent typed for his cab would charge him twice.
    clerk.type("100.50").press("Save");
    EXPECT_THAT(messages(), ElementsAre("DL1RY7777 is out rent free: its driver's payments are booked as its rent."));
    Update_On_Sql("veh_issue", {{"rent", "100.50"_rs}}, keyIs("veh_no", "DL1RY7777"));
    clerk.type("100.50").snapshot("rent_entry_f").press("Save");
    EXPECT_THAT(postings("RE-1"), ElementsAre("Ravi Dr 900.00", "Amit Dr 100.50", "Vehicle Rental Cr 1000.50"));
    EXPECT_EQ(userLog().back(), "Rent Entry Added : No 1 dated : 10/05/2024");

    clerk.press("Edit").enter({{"Date", "11052024"}}).removeLine(0, "Amount").press("Save");
    EXPECT_THAT(rows(R"(select "date", amount from fatrns)"), ElementsAre("11/05/2024|100.50", "11/05/2024|100.50"));
    // The first answer abandons the new entry on Escape; the second confirms deleting the saved
    // one, whose postings go with it.
    clerk.press("Add").enter({{"Date", "11052024"}}).answering({true, true}).key(Qt::Key_Escape).press("Delete");
    EXPECT_THAT(messages(), ElementsAre("Date Already Exists.", "Are you sure wants to Cancel ?", _));
    EXPECT_EQ(count("fatrns") + count(FinTable("rent_entry1")), 0);
}

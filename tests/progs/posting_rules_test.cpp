/*
 * Turns receipt, refund and rent rows into postings, posts them, and compares the resulting ledger
 * lines and deposit balances with what is expected; card number masking is tested alongside. The
 * fixture gives one driver two issues, one with a daily rent and one without, because that rent
 * decides how a Scheme receipt posts. A test passes its voucher row to receiptPostings or
 * refundPostings, hands the result to postAll, and reads the books back. Voucher numbers come from
 * a counter in the fixture, so an expected key such as SR-3 depends on how many vouchers the test
 * has made before.
 */
#include "tests/support/books.h"

#include "progs/fleet/card_number.h"
#include "progs/fleet/posting_rules.h"
#include "progs/fleet/voucher_reports.h"

class PostingRules : public Books {
protected:
    PostingRules()
    {
        givenDriver("Ravi");
        insert("slab", {{"slab", "DAILY"}, {"rent", 500}});
        insert("slab", {{"slab", "FREE"}, {"rent", 0}});
        // The issue decides, not its scheme: RENTED goes on being charged 300 a day by the rent entries.
        givenIssue("RENTED", "Ravi", "01/05/2024"_at, "300"_rs, {{"slab", "FREE"}});
        givenIssue("FREE", "Ravi", "01/05/2024"_at, "0"_rs);
    }

    /// The next receipt: 500 in cash for a vehicle whose issue carries a daily rent, unless told otherwise.
    Row voucher(const Row& differences)
    {
        // The counter goes up before it is used, so afterwards number is that of the voucher just
        // made, and the first is 1.
        Row row = CreateCursor(FinTable("payment_receipt"))
                      .append({{"voucher_no", ++number},
                               {"voucher_dt", "10/05/2024 15:30:00"_at},
                               {"payment_type", "Scheme"},
                               {"ac_desc", "Cash"},
                               {"driver", "Ravi"},
                               {"veh_no", "RENTED"},
                               {"amount", 500},
                               {"br_code", 2}});
        // This must come after the defaults, or they would win over what the test asked for. It
        // can also fill a column that the defaults leave out, such as discount.
        row.copyFrom(differences);
        return row;
    }

    int number = 0;
};

TEST_F(PostingRules, AReceiptPostsByItsTypeAndTheRentOfItsVehiclesIssue)
{
    // Each case pairs the changed fields with the lines expected. With a daily rent the receipt
    // just credits the driver: 500 in cash and 20 of discount make 520. Without one, 500 of rental
    // or deposit is debited to him first, so the cash leaves him at nil. An amount of 0 drops both
    // the rental and the cash pair, and a Convenience receipt posts no lines, which still counts
    // as success.
    const std::vector<std::pair<Row, Texts>> cases{
        {{{"discount", 20}}, {"Cash Dr 500.00", "Ravi Cr 500.00", "Discount Dr 20.00", "Ravi Cr 20.00"}},
        {{{"veh_no", "FREE"}}, {"Ravi Dr 500.00", "Vehicle Rental Cr 500.00", "Cash Dr 500.00", "Ravi Cr 500.00"}},
        {{{"veh_no", "NOT ISSUED"}}, {"Cash Dr 500.00", "Ravi Cr 500.00"}},
        {{{"veh_no", "FREE"}, {"amount", 0}, {"discount", 50}}, {"Discount Dr 50.00", "Ravi Cr 50.00"}},
        {{{"veh_no", "FREE"}, {"payment_type", "Security"}},
         {"Ravi Dr 500.00", "Advance(Security) Cr 500.00", "Cash Dr 500.00", "Ravi Cr 500.00"}},
        {{{"payment_type", "Convenience"}, {"discount", 5}}, {}},
    };
    for (const auto& [differences, expected] : cases) {
        EXPECT_TRUE(postAll(receiptPostings(voucher(differences))));
        // The voucher was made in the statement before, so number already names the document to
        // look up.
        EXPECT_EQ(postings(QString("DR-%1").arg(number)), expected);
    }
}

TEST_F(PostingRules, TheNarrationNamesTheManualNumberOrElseTheEndOfTheCardNumber)
{
    postAll(receiptPostings(voucher({{"credit_card_no", "4111 1111 1111 1234"}, {"cheque_no", "77"}})));
    // With both numbers present the manual one wins, and the card number stays out of the
    // narration.
    postAll(receiptPostings(voucher({{"credit_card_no", "4111111111111234"}, {"man_rec_no", "M-9"}})));
    postAll(receiptPostings(voucher({{"credit_card_no", "123456789012"}})));
    EXPECT_THAT(
        rows(R"(select particular, chq_no, veh_no, br_code, "date" from fatrns where drcr = 'Cr' order by e_no)"),
        ElementsAre("Credit Card No. XXXX XXXX XXXX 1234|77|RENTED|2|10/05/2024 15:30:00",
                    "Rec.No.:M-9||RENTED|2|10/05/2024 15:30:00",
                    "Credit Card No. 123456789012||RENTED|2|10/05/2024 15:30:00"));
}

TEST(CardNumbers, KeepFourDigitsAndTheirExpiryHoweverTheyAreTyped)
{
    // Separators stay as typed and four digits of the card survive. An expiry is recognised by its
    // slash or hyphen: 12/26 stays, while a bare 1226 is hidden. The count of digits alone does
    // not settle where a card ends: 4111111111111234 987 keeps 1234, but 6011 1111 1111 1111 234
    // keeps its last 1 and 234. Digits of another script count as digits, and a number already
    // masked comes back unchanged.
    const std::vector<std::pair<QString, QString>> cases{
        {"4111111111111234 12/26", "XXXXXXXXXXXX1234 12/26"},
        {"12/2026 4111111111111234", "12/2026 XXXXXXXXXXXX1234"},
        {"4111-1111-1111-1234 12-26", "XXXX-XXXX-XXXX-1234 12-26"},
        {"4111 1111 1111 1234 1226", "XXXX XXXX XXXX 1234 XXXX"},
        {"12 26 4111.1111.1111.1234", "XX XX XXXX.XXXX.XXXX.1234"},
        {"41111111111112341226", "XXXXXXXXXXXX1234XXXX"},
        {"411111111111123412/26", "XXXXXXXXXXXX123412/26"},
        {"VISA 4111111111111234 987", "VISA XXXXXXXXXXXX1234 XXX"},
        {"3782 822463 10005 1/26", "XXXX XXXXXX X0005 1/26"},
        {"6011 1111 1111 1111 234", "XXXX XXXX XXXX XXX1 234"},
        {"41-11-11-11-11-11-12-34", "XX-XX-XX-XX-XX-XX-12-34"},
        {"4222222221234", "XXXXXXXXX1234"},
        {"४१११११११११११1234", "XXXXXXXXXXXX1234"},
        {"XXXXXXXXXXXX1234 12/2026", "XXXXXXXXXXXX1234 12/2026"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(maskedCardNumber(typed), kept);
}

TEST_F(PostingRules, AnOlderReceiptsWholeCardNumberReachesNoListing)
{
    givenBranch(1, "MAIN");
    // The whole number goes straight into the table, so the listing has to mask it on reading.
    insert("payment_receipt", {{"br_code", 1}, {"credit_card_no", "4111111111111234"}});
    EXPECT_EQ(voucherListing("payment_receipt", {}, "r.voucher_no").value()[0]["credit_card_no"], "XXXXXXXXXXXX1234");
}

TEST_F(PostingRules, ARefundReleasesTheDepositAndPaysItOut)
{
    // Taken in a year that has since been deleted, whose lines stay; no document can be posted on such a day now.
    for (const Posting& taken :
         receiptPostings(voucher({{"payment_type", "Security"}, {"voucher_dt", "10/05/2022"_at}})))
        AddTrans(taken);
    postAll(receiptPostings(voucher({{"payment_type", "Security"}, {"amount", 300}})));
    EXPECT_EQ(depositHeld("Ravi"), "800"_rs);

    postAll(refundPostings(voucher({{"amount", 600}})));
    // The deposit is first released to the driver and then paid out to him, so his own account
    // ends where it began.
    EXPECT_THAT(postings("SR-3"),
                ElementsAre("Advance(Security) Dr 600.00", "Ravi Cr 600.00", "Ravi Dr 600.00", "Cash Cr 600.00"));
    EXPECT_EQ(depositHeld("Ravi"), "200"_rs);

    // This asks for 500 while 200 is held, and the balance must stop at 0 and not fall to minus
    // 300.
    postAll(refundPostings(voucher({})));
    EXPECT_EQ(depositHeld("Ravi"), "0"_rs);
}

TEST_F(PostingRules, RentDebitsEachDriverAndCreditsTheTotalLast)
{
    ResultSet lines = CreateCursor(FinTable("rent_entry1"));
    lines.append({{"veh_no", "B"}, {"driver", "Ravi"}, {"amount", 400}});
    // A line without a vehicle is not charged. It leaves no gap in the numbering either: the next
    // vehicle gets RE-4/2, and the total of 500 is 400 and 100 without the 7.
    lines.append({{"driver", "Ravi"}, {"amount", 7}});
    lines.append({{"veh_no", "A"}, {"driver", "Ravi"}, {"amount", 100}});
    EXPECT_TRUE(postAll(rentPostings(4, "10/05/2024"_day, "500"_rs, lines)));
    EXPECT_THAT(rows("select e_no, ac_desc, ref_desc, drcr, amount, veh_no, br_code from fatrns order by auto_e_no"),
                ElementsAre("RE-4/1|Ravi|Vehicle Rental|Dr|400.00|B|0", "RE-4/2|Ravi|Vehicle Rental|Dr|100.00|A|0",
                            "RE-4/3|Vehicle Rental|Vehicle Rent Entry|Cr|500.00||0"));
}

/*
 * Exercises the code that writes, numbers, removes and sums the lines in fatrns, and the writing
 * of amounts in words. AddTrans writes a posting's lines, AddTrans_E_no then numbers those of a
 * document, and DelTrans takes them out again. Links between documents are rows of fatrns1, while
 * the amount settled through them stands in amt_adj on the lines, so the two tables have to stay
 * in step.
 */
#include "tests/support/books.h"

#include "progs/funcpr/amount_texts.h"
#include "progs/funcpr/balances.h"
#include "progs/funcpr/posting_engine.h"

class PostingEngine : public Books {
protected:
    static void link(const QString& one, const DateTime& oneDate, const QString& other, const DateTime& otherDate,
                     Money amount)
    {
        // A link is stored once from each end, so it can be found from either document. Line
        // JB-1/2 belongs to document JB-1, the part before the slash, and AddTrans_E_no runs once
        // the links are in.
        insert("fatrns1",
               {{"ref_no1", one}, {"no1_dt", oneDate}, {"ref_no2", other}, {"no2_dt", otherDate}, {"amount", amount}});
        insert("fatrns1",
               {{"ref_no1", other}, {"no1_dt", otherDate}, {"ref_no2", one}, {"no2_dt", oneDate}, {"amount", amount}});
        AddTrans_E_no(one.section(u'/', 0, 0), oneDate);
        AddTrans_E_no(other.section(u'/', 0, 0), otherDate);
    }

    static Texts adjusted() { return rows("select e_no, amt_adj from fatrns where amt_adj <> 0 order by e_no"); }

    const DateTime may = "10/05/2024"_at;
    const DateTime lastEvening = "31/03/2025 16:30:00"_at;
};

TEST_F(PostingEngine, WritesALineWithItsMirrorOrOneSideAlone)
{
    AddTrans({.date = may,
              .book_type = "CP",
              .ledger = "Cash",
              .counterLedger = "Salaries",
              .credit = "100"_rs,
              .ref_no = 5,
              .veh_no = " DL1 ",
              .br_code = 2});
    // With count = 1 only this side is written, and the counter ledger is free text here, which
    // leaves ref_code blank. The shared number makes it the third line of CP-5.
    AddTrans({.count = 1,
              .date = may,
              .book_type = "CP",
              .ledger = "Bank",
              .counterLedger = "Any text",
              .debit = "7"_rs,
              .ref_no = 5});
    AddTrans_E_no("CP-5", may);
    EXPECT_THAT(
        rows(R"(select e_no, ac_desc, aac_no, ref_desc, ref_code, drcr, amount, veh_no, trk_no, "user", br_code)"
             " from fatrns order by auto_e_no"),
        ElementsAre("CP-5/1|Cash|AS2|Salaries|PE3|Cr|100.00|DL1|DL1|SUPER|2",
                    "CP-5/2|Salaries|PE3|Cash|AS2|Dr|100.00|DL1|DL1|SUPER|2",
                    "CP-5/3|Bank|AS1|Any text||Dr|7.00|||SUPER|0"));
}

TEST_F(PostingEngine, ARefusedCallFailsItsUnit)
{
    const Posting good{
        .date = may, .book_type = "JB", .ledger = "Cash", .counterLedger = "Bank", .debit = "1"_rs, .ref_no = 1};
    const std::pair<std::function<void(Posting&)>, const char*> cases[] = {
        {[](Posting& p) { p.ledger = "Nobody"; }, "The Financial Year 2024-2025 has no ledger Nobody."},
        {[](Posting& p) { p.count = 1, p.counterLedger = "Nobody"; },
         "The Financial Year 2024-2025 has no ledger Nobody."},
        {[](Posting& p) { p.count = 3; }, "Programe Error :Please Pass Counter = 1 or 2"},
        {[](Posting& p) { p.debit = "-1"_rs; }, "Invalid Amount."},
        {[](Posting& p) { p.debit = "1000000000"_rs; }, "Invalid Amount."}};
    for (const auto& [spoil, message] : cases) {
        Posting bad = good;
        spoil(bad);
        // The lambda itself returns true, so the failure comes from the refusal inside the unit.
        // The good posting went in first, and the count of 0 shows that it was undone too.
        EXPECT_FALSE(unitOfWork([&] { return AddTrans(good), AddTrans(bad), true; }));
        EXPECT_EQ(messages().at(0), message);
        EXPECT_EQ(count("fatrns"), 0);
    }
}

TEST_F(PostingEngine, OnlyADayBeforeTheBooksBeginIsRefused)
{
    const std::pair<DateTime, const char*> cases[] = {
        {"31/03/2024 23:59:59"_at, "No financial year can hold 31/03/2024: the books begin on 01/04/2024."},
        {"01/04/2024"_at, nullptr},
        {"01/04/2025 09:00:00"_at, nullptr}};
    qint64 number = 0;
    for (const auto& [date, refusal] : cases) {
        // A number of its own for each date keeps the counts apart: an accepted posting leaves two
        // lines, a refused one none.
        const Posting posting{.date = date,
                              .book_type = "JB",
                              .ledger = "Cash",
                              .counterLedger = "Bank",
                              .debit = "1"_rs,
                              .ref_no = ++number};
        EXPECT_EQ(postAll({posting}), refusal == nullptr);
        EXPECT_EQ(messages(), refusal ? Texts{refusal} : Texts{});
        EXPECT_EQ(count("fatrns", keyIs("ref_no", number)), refusal ? 0 : 2);
    }
}

TEST_F(PostingEngine, RemovalGivesAdjustedAmountsBackUnlessTheLinksAreKept)
{
    givenEntry("JB", 1, may, "Salaries", "Capital", "0.30"_rs);
    givenEntry("SR", 1, "10/05/2023"_at, "Capital", "Cash", "9"_rs); // the same number in another year
    const auto postPayment = [&] {
        givenEntry("SR", 1, lastEvening, "Capital", "Cash", "0.10"_rs);
        givenEntry("SR", 1, lastEvening, "Capital", "Cash", "0.20"_rs);
    };
    postPayment();
    // Each entry makes two lines, so the payment's debits are SR-1/1 and SR-1/3, and JB-1/2 is
    // settled by 0.10 + 0.20 = 0.30.
    link("JB-1/2", may, "SR-1/1", lastEvening, "0.10"_rs);
    link("JB-1/2", may, "SR-1/3", lastEvening, "0.20"_rs);

    // With the links kept, posting the payment again gives its lines the same numbers, and they
    // get their settled amounts back.
    DelTrans(1, "SR", lastEvening, Links::Keep);
    postPayment();
    EXPECT_THAT(adjusted(), ElementsAre("JB-1/2|0.30", "SR-1/1|0.10", "SR-1/3|0.20"));

    // Now the links go too, and JB-1/2 is open again. The 2023 document of the same number stays.
    DelTrans(1, "SR");
    EXPECT_THAT(adjusted(), IsEmpty());
    EXPECT_EQ(count("fatrns1"), 0);
    EXPECT_THAT(postings("SR-1"), ElementsAre("Capital Dr 9.00", "Cash Cr 9.00"));
}

TEST_F(PostingEngine, BalanceCountsTheLinesUpToAMomentOfTheYear)
{
    givenLedger("Ravi", "DRIVER", {{"y_obal", 500}, {"drcr", "Cr"}});
    // Neither this line, a day before the year, nor the opening entry after it is in the sums
    // below.
    givenEntry("JB", 1, "31/03/2024"_at, "Ravi", "Cash", "9000"_rs);
    givenEntry("JB", 2, "01/04/2024"_at, "Ravi", "OPENING BALANCE", "1000"_rs);
    givenEntry("JB", 3, "01/04/2024"_at, "Ravi", "Cash", "100"_rs);
    givenEntry("JB", 4, may, "Ravi", "Cash", "10"_rs);
    givenEntry("DR", 5, "10/05/2024 15:00:00"_at, "Cash", "Ravi", "1"_rs);
    givenEntry("DR", 6, lastEvening, "Cash", "Ravi", "0.50"_rs);

    // A moment at midnight stands for its whole day: on 10 May the opening is 500 + 100 = 600 and
    // the closing 600 + 10 - 1 = 609. With a time, the opening stops short of that second and the
    // closing includes it. A date before the year is read as its first day, and the last evening
    // as the whole last day, so the 16:30 line is in the closing alone.
    const std::tuple<DateTime, Money, Money> cases[] = {{"01/01/2020"_at, "500"_rs, "600"_rs},
                                                        {may, "600"_rs, "609"_rs},
                                                        {"10/05/2024 14:59:59"_at, "610"_rs, "610"_rs},
                                                        {"10/05/2024 15:00:00"_at, "610"_rs, "609"_rs},
                                                        {"31/03/2025 20:00:00"_at, "609"_rs, "608.5"_rs}};
    for (const auto& [moment, opening, closing] : cases) {
        EXPECT_EQ(GiveOpBal(moment, "ravi"), opening) << moment.text().toStdString();
        EXPECT_EQ(GiveOpBal(moment, "ravi", Balance::Closing), closing) << moment.text().toStdString();
    }
}

TEST(AmountTexts, AmountsAreWrittenInCroresAndLakhs)
{
    // A lakh is 100000 and a crore 10000000, so 2100500 is 21 lakh and 500. The texts are compared
    // exactly, blanks at either end included.
    const std::pair<Money, const char*> cases[] = {
        {"1234.50"_rs, "One Thousand Two Hundred Thirty Four and Paise Fifty"},
        {"2100500"_rs, "Twenty One Lakh Five Hundred"},
        {"120000040.29"_rs, "Twelve Crore Fourty and Paise Twenty Nine"},
        {"5000"_rs, "Five Thousand "},
        {"0.50"_rs, " and Paise Fifty"},
        {"0.01"_rs, ""},
        {"1000000000"_rs, ""}};
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(IntegerToWords(amount), words);
}

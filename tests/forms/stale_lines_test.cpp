/*
 * Checks that a screen holding posting lines refuses to save once those lines have changed in the
 * table behind it. A test posts entries, opens a screen through adjust() or reconcile(), which
 * reads the lines at that moment, then alters the table and presses Save. expectSaveRefused()
 * covers the refusals; the remaining cases show which changes do not stand in the way.
 */
#include "tests/support/clerk.h"

#include "progs/funcpr/posting_engine.h"

namespace {

const std::string changedMeanwhile = "It seems record has been deleted or edited by some other users!";

/// The bill adjustment and the reconciliation list posting lines, which other windows go on changing.
class ListedLines : public Office {
protected:
    ListedLines()
    {
        for (const char* party : {"Spares Ltd", "Carrier"})
            givenLedger(party, "Sundry Creditors");
    }

    struct Entry {
        QString book_type;
        QString debited;
        QString credited;
        Money amount;
    };

    /// Posts number 1 of its book, in the place of what that had posted.
    static void post(const Entry& entry)
    {
        // Clearing number 1 first lets the new entry take over the same keys, such as BP-1/1, so
        // that a screen can tell the difference only by the content.
        DelTrans(1, entry.book_type);
        givenEntry(entry.book_type, 1, "10/05/2024"_at, entry.debited, entry.credited, entry.amount);
    }

    void expectSaveRefused()
    {
        // The whole database is compared, so a save that was refused halfway would show up as
        // well.
        const Texts before = everything();
        clerk.press("Save").press("Close");
        EXPECT_THAT(messages(), ElementsAre(changedMeanwhile));
        EXPECT_EQ(everything(), before);
    }

    Clerk& adjust() { return clerk.open("bill_adjustment_f").enter({{"Party", "Spares Ltd"}, {"Bill No.", "1"}}); }
    Clerk& reconcile() { return clerk.open("bank_reco_f").enter({{"Bank Name", "Bank"}}).press("Query"); }

    const Entry bill{"PU", "Purchase Stock", "Spares Ltd", "100"_rs};
    const Entry payment{"BP", "Spares Ltd", "Bank", "60"_rs};
};

TEST_F(ListedLines, AnotherLineUnderTheSameKeyIsNotLinked)
{
    // Each variant changes one thing: the payment's party, its amount, the bill's party, its
    // amount. Both entries are posted afresh in each pass because the previous one left a changed
    // line behind.
    for (const Entry& changed : std::vector<Entry>{{"BP", "Carrier", "Bank", "60"_rs},
                                                   {"BP", "Spares Ltd", "Bank", "70"_rs},
                                                   {"PU", "Purchase Stock", "Carrier", "100"_rs},
                                                   {"PU", "Purchase Stock", "Spares Ltd", "90"_rs}}) {
        post(bill);
        post(payment);
        adjust().enterLine(0, {{"Ref.No.", "BP-1/1"}});
        post(changed);
        expectSaveRefused();
    }

    post(bill);
    adjust().enterLine(0, {{"Ref.No.", "BP-1/1"}});
    post(payment); // posted again, and still the same line
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved"));
}

TEST_F(ListedLines, LinksMadeMeanwhileAreNotWrittenOver)
{
    post(bill);
    post(payment);
    // This window stays open underneath with the links as they were. The second one stores 25 and
    // closes, which leaves the first in front with an outdated list.
    adjust();
    adjust().enterLine(0, {{"Ref.No.", "BP-1/1"}, {"Amount", "25"}}).press("Save").press("Close");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved"));
    expectSaveRefused();

    // An amount that was taken back stays so when the cursor passes its key.
    adjust().enterLine(0, {{"Amount", "0"}}).key(Qt::Key_Up).key(Qt::Key_Return).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved"));
    // Taking the amount back to 0 removes the stored link of 25; no row with a zero remains.
    EXPECT_EQ(count("fatrns1"), 0);
}

TEST_F(ListedLines, OnlyTheListedLineIsClearedAndOnlyFromItsListedDate)
{
    const std::vector<Row> changes{
        {{"ac_desc", "Cash"}}, {{"drcr", "Dr"}}, {{"amount", 61}}, {{"reco_dt", "11/05/2024"_day}}};
    for (const Row& change : changes) {
        deleteRows("fatrns", "1 = 1");
        post(payment);
        reconcile().enterLine(0, {{"Reco. Dt.", "12052024"}});
        // The change has to come after the screen has listed the line and before Save; BP-1/2 is
        // the bank's side of the payment.
        Update_On_Sql("fatrns", change, keyIs("e_no", "BP-1/2"));
        expectSaveRefused();
    }

    // Return passes the date without changing it, so Save leaves this line alone and the
    // 13/05/2024 set meanwhile survives.
    reconcile().key(Qt::Key_Return);
    Update_On_Sql("fatrns", {{"reco_dt", "13/05/2024"_day}}, keyIs("e_no", "BP-1/2"));
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved"));
    EXPECT_THAT(rows("select reco_dt from fatrns where e_no = 'BP-1/2'"), ElementsAre("13/05/2024"));
}

} // namespace

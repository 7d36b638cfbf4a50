/*
 * Checks amounts of money and result sets in memory, without a database: reading and rounding,
 * exact arithmetic, and an order and equality that have to match the database's own.
 */
#include "tests/support/books.h"

TEST(Money, ReadsPlainDecimalsAndRoundsHalfAwayFromZero)
{
    const std::pair<const char*, const char*> cases[] = {{"12", "12.00"},
                                                         {" -.5 ", "-0.50"},
                                                         {"1.005", "1.01"},
                                                         {"-1.005", "-1.01"},
                                                         {"1.00499", "1.00"},
                                                         {"999999999.79", "999999999.79"},
                                                         {"", "none"},
                                                         {"-", "none"},
                                                         {"1.2.3", "none"},
                                                         {"1e5", "none"},
                                                         {"99999999999999999999", "none"}};
    for (const auto& [text, expected] : cases) {
        const auto amount = Money::parse(QString(text));
        EXPECT_EQ(amount ? amount->text() : "none", expected) << text;
    }
}

TEST(Money, MultipliesExactlyAndNeverWrapsRound)
{
    // The exact product is 49.995, and the half goes away from zero to 50.00.
    EXPECT_EQ("33.33"_rs.times("1.5"_rs), "50.00"_rs);
    EXPECT_EQ("50"_rs.percent("18"_rs), "9"_rs);
    EXPECT_EQ("100"_rs.dividedBy("3"_rs), "33.33"_rs);
    // The product is close to 10 to the power of 20, more than 64 bits can hold. It has to stay
    // large instead of wrapping to a small or negative amount.
    EXPECT_GT("9999999999"_rs.times("9999999999"_rs), "9999999999999"_rs);
}

TEST(ResultSets, SortAndFindAsTheDatabaseCompares)
{
    ResultSet list(Columns{{"name"}, {"due", Kind::Amount}});
    list.append({{"name", "ravi"}, {"due", 9}});
    list.append({{"name", "Amit"}, {"due", "10.50"_rs}});
    list.append({{"name", "Ravi "}, {"due", "10"_rs}});
    list.append();
    // The empty row sorts first. Capitals and a trailing space do not count, so the two spellings
    // of ravi tie on name and due decides between them: 10.00 before 9.
    list.sortBy("name, due desc");
    EXPECT_THAT(linesOf(list), ElementsAre("|", "Amit|10.50", "Ravi |10.00", "ravi|9"));
    EXPECT_EQ((*list.find("name", "AMIT"))["due"], "10.5"_rs);
    EXPECT_THROW(list[0]["missing"], std::out_of_range);
}

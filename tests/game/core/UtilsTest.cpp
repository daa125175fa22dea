/*
 * Checks Utils' number and time texts, its random picks and the shared pool of names. The format
 * tests walk tables of boundary values and compare whole strings. The random tests fix a seed,
 * either in the engine's Random or in a generator of their own, wherever the outcome depends on
 * the draws. The names tests work on a pool that Utils keeps between calls, so their fixture loads
 * it before each test and empties it afterwards.
 */
#include "game/core/Utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Log.h"

using ::testing::UnorderedElementsAreArray;

// The separators count digits from the right and skip the sign, hence "-999" but "-1,234". The
// int64_t minimum has no positive counterpart in its type, so simply negating it before grouping
// would overflow.
TEST(UtilsFormatTest, WholeNumbersGetCommaThousandsSeparators) {
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {99999, "99,999"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1234, "-1,234"},
        {-1000000, "-1,000,000"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::ToFormatString(c.value), c.text) << c.value;

    EXPECT_EQ(Utils::ToFormatString(2147483647), "2,147,483,647");  // plain int
    // This value is above the int64_t range, so unsigned input can't go through a signed
    // conversion.
    EXPECT_EQ(Utils::ToFormatString(std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615");
}

// 2.5 gives 3 and -2.5 gives -3, where half to even would give 2 and -2. Rounding comes before
// grouping: 999.5 becomes 1000 and then "1,000". 1e21 doesn't fit a 64-bit integer, so its digits
// can't come from a cast to one.
TEST(UtilsFormatTest, FractionsRoundHalfAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.4, "0"},
        {0.5, "1"},
        {2.5, "3"},
        {-2.5, "-3"},
        {-0.4, "0"},  // never "-0"
        {999.5, "1,000"},
        {1234.49, "1,234"},
        {-1234567.5, "-1,234,568"},
        {1e15, "1,000,000,000,000,000"},
        {1e21, "1,000,000,000,000,000,000,000"},
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::ToFormatString(c.value), c.text) << c.value;
    EXPECT_EQ(Utils::ToFormatString(1500.5f), "1,501");
}

// From an hour up the long text drops the seconds: 3661 is 1 h, 1 min and 1 s, shown as "1h 01m"
// against "1:01:01". Zero is empty in the long text but "00:00" in the compact one, and a negative
// time is empty in both.
TEST(UtilsFormatTest, TimeTextsAtTheirBoundaries) {
    const struct {
        int64_t seconds;
        const char* longText;
        const char* compactText;
    } cases[] = {
        {-1, "", ""},
        {0, "", "00:00"},
        {1, "1s", "00:01"},
        {59, "59s", "00:59"},
        {60, "01m 00s", "01:00"},
        {61, "01m 01s", "01:01"},
        {3599, "59m 59s", "59:59"},
        {3600, "1h 00m", "1:00:00"},
        {3661, "1h 01m", "1:01:01"},
        {3725, "1h 02m", "1:02:05"},
        {18450, "5h 07m", "5:07:30"},
        {86399, "23h 59m", "23:59:59"},
        // The long text shows the hours of the day only; the compact one counts past a day.
        {86400, "0h 00m", "24:00:00"},
        {90000, "1h 00m", "25:00:00"},
        {90061, "1h 01m", "25:01:01"},
        {360000, "4h 00m", "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::ToTimeFormat(c.seconds), c.longText) << c.seconds;
        EXPECT_EQ(Utils::ToTimeFormatCompact(c.seconds), c.compactText) << c.seconds;
    }
}

TEST(UtilsRandomTest, GetRandomReachesEveryElementAndReturnsItInPlace) {
    // The fixed seed makes the 200 draws the same on each run, so reaching all three elements
    // doesn't depend on luck.
    Random::InitState(3);
    std::vector<int> values{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(*Utils::GetRandom(values));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));

    std::array<int, 1> one{5};
    *Utils::GetRandom(one) = 6;  // in place in the collection, not a copy
    EXPECT_EQ(one[0], 6);
}

TEST(UtilsRandomTest, GetRandomOnAnEmptyCollectionIsAbsentAndSaysWhy) {
    std::vector<int> empty;
    LogCapture log;
    EXPECT_EQ(Utils::GetRandom(empty), nullptr);
    EXPECT_TRUE(log.Contains("the collection is empty"));
}

TEST(UtilsRandomTest, PickRandomTakesDifferentPositions) {
    // Equal values at different positions are different elements: tag each with its position.
    const std::vector<std::pair<int, int>> source{{7, 0}, {7, 1}, {7, 2}, {8, 3}, {8, 4}, {9, 5}};
    std::mt19937 generator(11);
    // Runs from an empty pick to the whole source. A position drawn twice would make the set
    // smaller than the pick, even where the values are equal.
    for (int count = 0; count <= 6; ++count) {
        for (int round = 0; round < 20; ++round) {
            const auto picked = Utils::PickRandom(source, count, generator);
            ASSERT_EQ(picked.size(), static_cast<size_t>(count));
            std::set<int> positions;
            for (const auto& p : picked) positions.insert(p.second);
            EXPECT_EQ(positions.size(), picked.size()) << "count " << count;
        }
    }
    EXPECT_THAT(Utils::PickRandom(source, 6, generator), UnorderedElementsAreArray(source));
}

TEST(UtilsRandomTest, PickRandomOutsideTheSourceSize) {
    const std::vector<int> source{1, 2, 3};
    // The count is held to what the source has: 10 gives all 3 elements, -1 gives none.
    EXPECT_THAT(Utils::PickRandom(source, 10), UnorderedElementsAreArray(source));
    EXPECT_TRUE(Utils::PickRandom(source, -1).empty());
    EXPECT_TRUE(Utils::PickRandom(std::vector<int>{}, 2).empty());
}

TEST(UtilsRandomTest, PickRandomWithoutAGeneratorRepeatsForASeed) {
    std::vector<int> source(50);
    for (int i = 0; i < 50; ++i) source[i] = i;
    // Without a generator the draws come from Random's state, so the same seed has to give the
    // same picks in the same order.
    Random::InitState(42);
    const auto first = Utils::PickRandom(source, 10);
    Random::InitState(42);
    EXPECT_EQ(Utils::PickRandom(source, 10), first);
    Random::InitState(43);
    EXPECT_NE(Utils::PickRandom(source, 10), first);
}

class UtilsNamesTest : public ::testing::Test {
protected:
    // An empty return string means the list was accepted. "Ann" is there twice, so the pool holds
    // 4 entries but only 3 different names.
    void SetUp() override {
        ASSERT_EQ(Utils::SetNamesListJson(R"({"names": ["Ann", "Bob", "Cid", "Ann"]})"), "");
    }
    // No engine ends here to clear the pool: empty, the next game reads its own data's list.
    void TearDown() override { Utils::SetNamesListJson(R"({"names": []})"); }
};

TEST_F(UtilsNamesTest, DrawsDifferentEntriesOfThePool) {
    // Zero names is a valid request: an empty vector, not nullopt.
    EXPECT_EQ(Utils::GetRandomNames(0), std::vector<std::string>{});
    // The whole pool: every entry once, the repeated name included.
    const auto all = Utils::GetRandomNames(4);
    ASSERT_TRUE(all.has_value());
    EXPECT_THAT(*all, UnorderedElementsAreArray({"Ann", "Bob", "Cid", "Ann"}));
    const auto two = Utils::GetRandomNames(2);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->size(), 2u);
}

TEST_F(UtilsNamesTest, RefusesOneNameMoreThanThePoolHolds) {
    LogCapture log;
    EXPECT_EQ(Utils::GetRandomNames(5), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error, "Asking for more random names than there actually are!"), 1);
    EXPECT_EQ(Utils::CurrentNamesList().size(), 4u);  // the pool is untouched
}

TEST_F(UtilsNamesTest, ABadListIsReportedAndTheHeldOneStays) {
    const struct {
        const char* json;
        const char* where;
    } cases[] = {
        {"not json", "not valid JSON"},
        {R"(["Ann"])", "/:"},
        {R"({"list": ["Ann"]})", "/names:"},
        {R"({"names": "Ann"})", "/names:"},
        {R"({"names": ["Ann", 3]})", "/names/1:"},
    };
    // The message starts its complaint at the path of the offending node: "/:" is the root, and
    // "/names/1:" is the second entry, counted from 0.
    for (const auto& c : cases) {
        EXPECT_THAT(Utils::SetNamesListJson(c.json), ::testing::HasSubstr(c.where)) << c.json;
        EXPECT_EQ(Utils::CurrentNamesList().size(), 4u) << c.json;
    }
    // Created after the loop, so errors from the bad lists aren't counted. An empty list is valid
    // and replaces the held one; asking it for 0 names succeeds, and asking for 1 logs the single
    // error.
    LogCapture log;
    EXPECT_EQ(Utils::SetNamesListJson(R"({"names": []})"), "");
    EXPECT_EQ(Utils::GetRandomNames(0), std::vector<std::string>{});
    EXPECT_EQ(Utils::GetRandomNames(1), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

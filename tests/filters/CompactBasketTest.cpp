#include "filters/CompactBasket.h"
#include "filters/FilterRun.h"
#include "history/TextFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace qv {
namespace {

// The basket held compactly must read and write exactly like the lines LoadLines gives.
void ExpectSameAsLines(const std::string& text)
{
    CompactBasket basket;
    basket.Assign(text);
    const Lines lines = SplitLines(text);
    ASSERT_EQ(basket.Size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const BasketLine expected = MakeBasketLine(lines[i]);
        const BasketLine line = basket.Line(i);
        ASSERT_EQ(line.Text, lines[i]) << i;
        ASSERT_EQ(line.IsCombo, expected.IsCombo) << lines[i];
        if (expected.IsCombo) {
            ASSERT_EQ(line.Mask, expected.Mask) << lines[i];
            ASSERT_EQ(line.Reds, expected.Reds) << lines[i];
        }
    }
    EXPECT_EQ(basket.Encode(), EncodeLines(lines));
}

TEST(CompactBasket, ReadsLikeTheTextLayer)
{
    const char* const texts[] = {
        "",
        "\n",
        "01 02 03 04 05 06",
        "01 02 03 04 05 06\r\n",
        "01 02 03 04 05 06\r\n01 02 03 04 05 07\n\n28 29 30 31 32 33\r",
        "01 02 03 04 05 060\r\n01 02 03 04 05 06 \r\n 01 02 03 04 05 06\n",
        "01 02 03 04 05\r\n01 02 03 04 05 0\n1 02 03 04 05 06",
        "07 03 01 02 04 05\r\n00 01 02 03 04 05\r\n28 29 30 31 32 34\n",
        "01 02 03 04 05 06\r\r\n\r\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ExpectSameAsLines(text);
    }
}

TEST(CompactBasket, RandomTexts)
{
    const std::string pieces[] = {
        "01 02 03 04 05 06", "12 17 22 27 32 33", "\r\n", "\n", "\r", " ", "0", "3", "x"};
    std::mt19937 random(3);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int k = static_cast<int>(random() % 12); k > 0; --k)
            text += pieces[piece(random)];
        ExpectSameAsLines(text);
    }
}

TEST(CompactBasket, RemovesKeepingOrder)
{
    CompactBasket basket;
    basket.Assign("01 02 03 04 05 06\r\nx\r\n01 02 03 04 05 07\r\n\r\n01 02 03 04 05 08\r\n");
    basket.Remove({1, 0, 0, 1, 0});
    EXPECT_EQ(basket.Encode(), "x\r\n01 02 03 04 05 07\r\n01 02 03 04 05 08\r\n");
    basket.Remove({1, 1, 1});
    EXPECT_EQ(basket.Size(), 0u);
    EXPECT_EQ(basket.Encode(), "");
}

// A rule that removes what its test says and keeps the texts it was shown.
class SeeingRule final : public FilterRule
{
public:
    explicit SeeingRule(std::function<bool(std::string_view, std::size_t)> removes)
        : m_removes(std::move(removes))
    {
    }
    bool Removes(const BasketLine& line) override
    {
        Seen.emplace_back(line.Text);
        return m_removes(line.Text, Seen.size() - 1);
    }

    std::vector<std::string> Seen;

private:
    std::function<bool(std::string_view, std::size_t)> m_removes;
};

// Walked together, each rule sees what the ones before kept, in order, even a rule that
// counts the lines it was shown; the basket keeps every line until the removals are taken.
TEST(CompactBasket, PassesWalkedTogetherSeeWhatEarlierPassesKept)
{
    CompactBasket basket;
    basket.Assign(
        "01 02 03 04 05 06\r\n02 03 04 05 06 07\r\nx\r\n01 07 08 09 10 11\r\n03 04 05 06 07 08\r\n");
    SeeingRule ones([](std::string_view text, std::size_t) { return text.starts_with("01"); });
    SeeingRule everySecond([](std::string_view, std::size_t seen) { return seen % 2 == 1; });
    SeeingRule none([](std::string_view, std::size_t) { return false; });
    std::vector<std::uint8_t> first;
    const auto removed = WalkPassesTogether(basket, {&ones, &everySecond, &none}, first);
    EXPECT_EQ(removed, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(first, (std::vector<std::uint8_t>{1, 0, 2, 1, 0}));
    EXPECT_EQ(everySecond.Seen, (std::vector<std::string>{"02 03 04 05 06 07", "x", "03 04 05 06 07 08"}));
    EXPECT_EQ(none.Seen, (std::vector<std::string>{"02 03 04 05 06 07", "03 04 05 06 07 08"}));
    EXPECT_EQ(basket.Size(), 5u);

    struct Case
    {
        std::uint8_t last;
        const char* kept;
    };
    for (const Case& c :
         {Case{0,
               "01 02 03 04 05 06\r\n02 03 04 05 06 07\r\nx\r\n01 07 08 09 10 11\r\n03 04 05 06 07 08\r\n"},
          Case{1, "02 03 04 05 06 07\r\nx\r\n03 04 05 06 07 08\r\n"},
          Case{3, "02 03 04 05 06 07\r\n03 04 05 06 07 08\r\n"}}) {
        CompactBasket copy;
        copy.Assign(basket.Table().Text());
        copy.RemoveFirstUpTo(first, c.last);
        EXPECT_EQ(copy.Table().Text(), c.kept) << int(c.last);
    }
}

} // namespace
} // namespace qv

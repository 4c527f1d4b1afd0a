// Links to problems: each form does what a player's clicks and typing do, encoded or not, and anything else is no
// link at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/texts.h"
#include "events/links.h"
#include "game_fixture.h"

namespace porumea {
namespace {

// Follows a link on a game as the page does, step by step; false when a step could not be taken.
bool follow(Game& game, std::u16string_view fragment) {
  const auto steps = linkSteps(game.form, fragment);
  if (!steps) return false;
  for (const LinkStep& step : *steps) {
    if (!takeLinkStep(game.form, step)) return false;
  }
  game.beeps += std::exchange(game.form.PendingBeeps, 0);
  return true;
}

struct LinkCase {
  const char* what;
  std::u16string fragment;
  std::function<void(Game&)> player;  // what a player does for the same problem
};

class LinkTest : public ::testing::TestWithParam<LinkCase> {};

// The whole window after the link is the window after the player's own clicks and typing: the same board, tiles,
// messages, visibility, clock and beeps.
TEST_P(LinkTest, SetsTheProblemAsThePlayersClicksAndTypingDo) {
  const LinkCase& c = GetParam();
  Game linked;
  Game played;
  ASSERT_TRUE(follow(linked, c.fragment));
  c.player(played);
  EXPECT_TRUE(linked.form == played.form);
  EXPECT_EQ(linked.beeps, played.beeps);
}

void digits(Game& g, std::u16string_view number) {
  g.click(g.form.Command13);
  g.form.Text1.setCaption(number);
  g.click(g.form.Command1);
}
void proverb(Game& g, std::u16string_view number) {
  g.form.Text1.setCaption(number);
  g.click(g.form.Command14);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LinkTest,
    ::testing::Values(
        LinkCase{"digits", u"#数字=1", [](Game& g) { digits(g, u"1"); }},
        LinkCase{"digitsWithoutHash", u"数字=1", [](Game& g) { digits(g, u"1"); }},
        LinkCase{"digitsEncoded", u"#%E6%95%B0%E5%AD%97=1", [](Game& g) { digits(g, u"1"); }},
        LinkCase{"digitsLowerCaseEscapes", u"#%e6%95%b0%e5%ad%97=1", [](Game& g) { digits(g, u"1"); }},
        LinkCase{"signs", u"#記号=5",
                 [](Game& g) {
                   g.click(g.form.Command12);
                   g.form.Text1.setCaption(u"5");
                   g.click(g.form.Command1);
                 }},
        LinkCase{"proverb", u"#ことわざ=93", [](Game& g) { proverb(g, u"93"); }},
        LinkCase{"proverbEncoded", u"#%E3%81%93%E3%81%A8%E3%82%8F%E3%81%96=93", [](Game& g) { proverb(g, u"93"); }},
        LinkCase{"proverbAboveTheLast", u"#ことわざ=101", [](Game& g) { proverb(g, u"101"); }},
        LinkCase{"ownWord", u"#ことば=あいうえおかきくけ&問題=12",
                 [](Game& g) { g.setWord(u"あいうえおかきくけ", 12); }},
        // A word may hold the link's own punctuation, encoded, and characters above the basic plane, either way.
        LinkCase{"ownWordEncoded",
                 u"#%E3%81%93%E3%81%A8%E3%81%B0=%F0%A0%AE%B7%26%3D%25%E3%81%86%E3%81%88%E3%81%8A%E3%81%8B%E3%81%8D"
                 u"&%E5%95%8F%E9%A1%8C=7",
                 [](Game& g) { g.setWord(u"𠮷&=%うえおかき", 7); }},
        LinkCase{"ownWordRaw", u"#ことば=𠮷あいうえおかきく&問題=7",
                 [](Game& g) { g.setWord(u"𠮷あいうえおかきく", 7); }},
        // The number is typed as it stands: one that names no problem gets the set command's message and beep.
        LinkCase{"digitsBeyondTheBank", u"#数字=301", [](Game& g) { digits(g, u"301"); }},
        LinkCase{"digitsNoNumber", u"#数字=abc", [](Game& g) { digits(g, u"abc"); }},
        LinkCase{"proverbZero", u"#ことわざ=0", [](Game& g) { proverb(g, u"0"); }},
        LinkCase{"digitsEmptyNumber", u"#数字=", [](Game& g) { digits(g, u""); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LinkStepsTest, AreTheControlsAPlayerUsesInThePlayersOrder) {
  const Form1 form;
  using enum LinkStep::Action;
  EXPECT_EQ(linkSteps(form, u"#ことわざ=93"),
            (std::vector<LinkStep>{{Type, &form.Text1, u"93"}, {Click, &form.Command14, u""}}));
  EXPECT_EQ(linkSteps(form, u"#ことば=あいうえおかきくけ&問題=12"),
            (std::vector<LinkStep>{{Click, &form.Command11, u""},
                                   {Type, &form.Text5, u"あいうえおかきくけ"},
                                   {Type, &form.Text1, u"12"},
                                   {Click, &form.Command1, u""}}));
}

TEST(LinkStepsTest, AnyOtherFragmentIsNoLink) {
  const Form1 form;
  for (const std::u16string_view fragment :
       {u"", u"#", u"#数字", u"#数字=1&問題=2", u"#問題=2&数字=1", u"#ことば=あいうえおかきくけ", u"#ことば=あ&番号=3",
        u"#英語=1", u"#数字 =1", u"#%E6%95=1", u"#%FF=1", u"#%C0%AE=1", u"#数字=1&", u"#\xD800=1"}) {
    SCOPED_TRACE(std::string(fragment.begin(), fragment.end()));
    EXPECT_EQ(linkSteps(form, fragment), std::nullopt);
  }
}

// A link takes only steps a player could: a button the window hides cannot be clicked, and the link stops there.
TEST(LinkStepsTest, StopsAtAHiddenButton) {
  Game game;
  ASSERT_TRUE(follow(game, u"#ことわざ=93"));
  const auto steps = linkSteps(game.form, u"#数字=1");
  ASSERT_TRUE(steps.has_value());
  EXPECT_FALSE(game.form.Command13.visible());
  const Form1 before = game.form;
  EXPECT_FALSE(takeLinkStep(game.form, steps->front()));
  EXPECT_TRUE(game.form == before);
  // Another proverb, its button still shown, replaces the problem in place.
  ASSERT_TRUE(follow(game, u"#ことわざ=7"));
  EXPECT_EQ(std::u16string(game.form.Label2.caption()),
            std::u16string(texts::proverbCaptionBefore) + u" 7" + std::u16string(texts::proverbCaptionAfter));
}

}  // namespace
}  // namespace porumea

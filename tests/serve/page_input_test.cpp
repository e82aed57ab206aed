// What a page may send: every message is checked and rebuilt before a host sees it, and the
// stream of a page is limited in size, form and rate.
#include "host/serve/page_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::serve::PageInputGuard;
using host::serve::ReadPageCommand;
using nlohmann::json;

// Each case names a phrase the refusal reason must contain, so the words around it may change. The
// cases show the rules: a name of 17 characters, an empty name or one with a colon is refused, and
// x must be a whole number from 0 to 799, with 799 passing in the next test.
TEST(PageInputTest, RefusesWhatIsNotAWellFormedCommandWithTheReason) {
  const struct {
    const char* message;
    const char* problem;  // a part of the reason
  } cases[] = {
      {R"([1,2])", "JSON object"},
      {R"({"type":"login"})", "JSON object"},
      {R"({"t":"login","name":"Ann:Bob"})", "letters, digits"},
      {R"({"t":"login","name":""})", "letters, digits"},
      {R"({"t":"login","name":"Seventeen-letters"})", "letters, digits"},
      {R"({"t":"invite","to":"Bob","game":"go"})", "backgammon or chess"},
      {R"({"t":"invite","to":"Bob","game":"backgammon","length":0})", "match length"},
      {R"({"t":"invite","to":"Bob","game":"chess","minutes":0,"seconds":0})", "not both 0"},
      {R"({"t":"pointer","a":"down","x":800,"y":0})", "on the screen"},
      {R"({"t":"pointer","a":"down","x":-1,"y":0})", "on the screen"},
      {R"({"t":"pointer","a":"down","x":1.5,"y":0})", "on the screen"},
      {R"({"t":"pointer","a":"wheel","x":1,"y":1})", "down, up, move or dbl"},
      {R"({"t":"pointer","a":"up","x":1,"y":1,"b":2})", "0 (left) or 1"},
      {R"({"t":"act","number":"101","code":17})", "action code"},
      {R"({"t":"act","number":"101|x","code":1})", "names your game"},
      {R"({"t":"act","code":1})", "names your game"},
      {R"({"t":"menu","number":"101","name":"Mx"})", "menu item"},
      {R"({"t":"answer","id":1,"yes":1})", "true or false"},
      {R"({"t":"hint","id":1,"move":"e2e9"})", "optional \"move\""},
      {R"({"t":"watch","number":"1a"})", "names a game"},
      {R"({"t":"key","key":0})", "codes from 1 to 255"},
      {R"({"t":"quit"})", "unknown message type"},
  };
  for (const auto& c : cases) {
    // Every case is valid JSON, so parse does not throw here and only ReadPageCommand's checks
    // refuse it.
    const auto command = ReadPageCommand(json::parse(c.message));
    EXPECT_NE(command.Problem.find(c.problem), std::string::npos)
        << c.message << " -> \"" << command.Problem << "\"";
  }
}

// Unchecked fields such as "extra" and "slot" are dropped, a missing "b" becomes 0, and "number"
// is not passed on; act and menu are the commands that set NeedsSeat.
TEST(PageInputTest, RebuildsTheHostsMessageFromTheCheckedFieldsOnly) {
  const struct {
    const char* message;
    const char* forHost;
    bool needsSeat;
  } cases[] = {
      {R"({"t":"pointer","a":"dbl","x":799,"y":599,"b":1,"extra":"x"})",
       R"({"a":"dbl","b":1,"t":"pointer","x":799,"y":599})", false},
      {R"({"t":"pointer","a":"down","x":3,"y":4})",
       R"({"a":"down","b":0,"t":"pointer","x":3,"y":4})", false},
      {R"({"t":"act","number":"101","code":-16,"slot":9})", R"({"code":-16,"t":"act"})", true},
      {R"({"t":"menu","number":"7","name":"M27"})", R"({"name":"M27","t":"menu"})", true},
      {R"({"t":"answer","id":3,"yes":true})", R"({"id":3,"t":"answer","yes":true})", false},
      {R"({"t":"hint","id":2,"move":"b7a8q"})", R"({"id":2,"move":"b7a8q","t":"hint"})", false},
  };
  for (const auto& c : cases) {
    const auto command = ReadPageCommand(json::parse(c.message));
    EXPECT_EQ(command.Problem, "") << c.message;
    // dump() of a default nlohmann::json object writes its keys in sorted order, which is why each
    // expected text lists its keys alphabetically.
    EXPECT_EQ(command.Message.dump(), c.forHost) << c.message;
    EXPECT_EQ(command.NeedsSeat, c.needsSeat) << c.message;
  }
  // An invitation is not rebuilt into Message: its addressee comes out in Text and its time in
  // Seconds, so 0 minutes and 30 seconds give 30.
  const auto invite = ReadPageCommand(
      json::parse(R"({"t":"invite","to":"Bob","game":"chess","minutes":0,"seconds":30})"));
  EXPECT_EQ(invite.Problem, "");
  EXPECT_EQ(invite.Text, "Bob");
  EXPECT_EQ(invite.Seconds, 30);
}

TEST(PageInputTest, GuardRefusesBinaryOversizedMalformedAndFloods) {
  PageInputGuard guard;
  // A fixed time point drives the guard's clock, so the rate checks below need no real waiting.
  const auto start = PageInputGuard::Clock::time_point{} + std::chrono::hours(1);
  std::string problem;
  EXPECT_FALSE(guard.Check("{}", /*binary=*/true, start, &problem));
  EXPECT_EQ(problem, "messages are JSON text");
  const std::string huge = R"({"t":"login","name":")" + std::string(5000, 'a') + R"("})";
  // 5000 letters make the message too long even though it would be a well-formed login.
  EXPECT_FALSE(guard.Check(huge, false, start, &problem));
  EXPECT_NE(problem.find("too long"), std::string::npos);
  EXPECT_FALSE(guard.Check(R"({"t":)", false, start, &problem));
  EXPECT_EQ(problem, "malformed JSON");

  // Three messages went already in this second; the rest of the allowance passes, the next
  // one is refused with a reason and the ones after it silently, until the next second.
  for (int i = 3; i < host::serve::kMaxPageMessagesPerSecond; ++i)
    ASSERT_TRUE(guard.Check("{}", false, start, &problem)) << i;
  EXPECT_FALSE(guard.Check("{}", false, start, &problem));
  EXPECT_NE(problem.find("too many"), std::string::npos);
  // At 999 ms the same second is still running, so the refusal goes on with the problem left
  // empty; at exactly one second the count starts again.
  EXPECT_FALSE(guard.Check("{}", false, start + std::chrono::milliseconds(999), &problem));
  EXPECT_EQ(problem, "");
  EXPECT_TRUE(guard.Check("{}", false, start + std::chrono::seconds(1), &problem));
}

}  // namespace

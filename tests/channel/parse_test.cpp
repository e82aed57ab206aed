/*
 * Checks channel's field helpers against tables of text, field number and expected result,
 * printing the input of any case that fails. Fields count from 1, and field 0, negative numbers
 * and numbers past the end give empty text.
 */
#include "channel/parse.h"

#include <gtest/gtest.h>

namespace {

using namespace channel;

struct FieldCase {
  const char* text;
  int n;
  const char* field;
};

TEST(ParseTest, GetFieldTable) {
  const FieldCase cases[] = {
      {"a:b:c", 2, "b"}, {"a:b:c", 4, ""}, {"abc", 1, "abc"}, {"abc", 2, ""}, {"a:b:c", 0, ""},
      {"a:b:c", -3, ""}, {"", 1, ""},      {"a::c", 2, ""},   {":b", 1, ""},  {"a:b:c", 3, "c"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetField(c.text, c.n, ':'), c.field) << c.text << " " << c.n;
}

// With the last argument true, leading separators are skipped and a run of separators splits only
// once, so field 2 of "::a:::b" is "b".
TEST(ParseTest, SkipLeadingTreatsRunsOfSeparatorsAsOne) {
  EXPECT_EQ(GetField("::a:::b", 1, ':', true), "a");
  EXPECT_EQ(GetField("::a:::b", 2, ':', true), "b");
  EXPECT_EQ(GetField("a  b", 2, ' ', true), "b");
}

TEST(ParseTest, RestFieldsAndCount) {
  EXPECT_EQ(GetFieldRest("a:b:c", 2), "b:c");
  EXPECT_EQ(GetFieldRest("a:b:c", 1), "a:b:c");
  EXPECT_EQ(GetFieldRest("a:b:c", 4), "");
  EXPECT_EQ(GetFieldRest("a:b:c", 0), "");
  // GetFields pads with empty fields up to the count, and a count of 0 still returns the first
  // field.
  EXPECT_EQ(GetFields("a:b", 4), "a:b::");
  EXPECT_EQ(GetFields("a:b:c", 2), "a:b");
  EXPECT_EQ(GetFields("a:b:c", 0), "a");
  // Trailing empty fields are not counted, but an empty field before a filled one is: ":b" has 2,
  // ":::" has 0.
  const std::pair<const char*, int> counts[] = {{"a:b:", 2}, {"a::", 1}, {":b", 2},
                                                {"", 0},     {":::", 0}, {"a", 1}};
  for (const auto& [text, count] : counts) EXPECT_EQ(CountFields(text), count) << text;
  // A start text's own name is its last field, even empty; more empty fields do not count.
  const std::pair<const char*, int> lasts[] = {{"a:b:77:me", 4}, {"a:b:77:", 4}, {"a:b:77::", 4},
                                               {"a", 1},         {"", 0},        {":::", 0}};
  for (const auto& [text, last] : lasts) EXPECT_EQ(LastFieldNumber(text), last) << text;
}

TEST(ParseTest, ReplaceFieldAlwaysWritesTheSeparatorAfterTheValue) {
  EXPECT_EQ(ReplaceField("a:b:c", 1, "X"), "X:b:c");
  // Missing fields are padded before the value, as "a" with field 3 becomes "a::X:".
  EXPECT_EQ(ReplaceField("a:b:c", 3, "X"), "a:b:X:");
  EXPECT_EQ(ReplaceField("a:b", 2, "X"), "a:X:");
  EXPECT_EQ(ReplaceField("a", 3, "X"), "a::X:");
}

TEST(ParseTest, TypedReads) {
  EXPECT_EQ(GetFieldUpper("x:aBc-é", 2), "ABC-é");
  // Leading spaces and a sign are accepted; trailing characters, a trailing space or a value too
  // large for an int all read as 0.
  const std::pair<const char*, int> ints[] = {
      {"42", 42}, {"  -7", -7}, {"+5", 5},          {"", 0},
      {"4x", 0},  {"x", 0},     {"99999999999", 0}, {"1 ", 0}};
  for (const auto& [text, value] : ints) EXPECT_EQ(GetFieldInt(text, 1), value) << text;
  const std::pair<const char*, bool> bools[] = {{"1", true},    {"t", true},  {"True", true},
                                                {"", false},    {"0", false}, {"F", false},
                                                {"YES", false}, {" 1", false}};
  for (const auto& [text, value] : bools) EXPECT_EQ(GetFieldBool(text, 1), value) << text;
  // Either a comma or a point is read as the decimal mark.
  EXPECT_DOUBLE_EQ(GetFieldFloat("2,25", 1), 2.25);
  EXPECT_DOUBLE_EQ(GetFieldFloat("2.25", 1), 2.25);
  EXPECT_DOUBLE_EQ(GetFieldFloat("abc", 1), 0);
  EXPECT_DOUBLE_EQ(GetFieldFloat("1.2.3", 1), 0);
  EXPECT_DOUBLE_EQ(GetFieldFloat("", 1), 0);
}

}  // namespace

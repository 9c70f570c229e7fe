/*
 * Checks four functions that turn text typed into a box into the text shown there, or refuse it.
 * The decimal, integer and time tests hand a table and a function to ExpectTable, which runs the
 * rows one by one. The date test has a loop of its own, because NormaliseDateText also takes the
 * year to use when none is typed and returns a year beside the text.
 */
#include <gtest/gtest.h>

#include "model/values/mdInputNormalise.h"

namespace qv {
namespace {

struct Case {
  const char* typed;
  const char* shown;  // nullptr: refused
};

// A failed ASSERT_TRUE returns from this helper, so later rows of that table go unchecked; without
// that stop the next line would dereference an empty optional.
void ExpectTable(const std::vector<Case>& cases, std::optional<std::string> (*check)(std::string_view)) {
  for (const auto& c : cases) {
    const auto got = check(c.typed);
    if (c.shown) {
      ASSERT_TRUE(got.has_value()) << "refused: '" << c.typed << "'";
      EXPECT_EQ(*got, c.shown) << "typed: '" << c.typed << "'";
    } else {
      EXPECT_FALSE(got.has_value()) << "accepted: '" << c.typed << "' as '" << got.value_or("") << "'";
    }
  }
}

TEST(InputNormalise, DecimalBox) {
  // Halves round away from zero, so 2.345 gives 2.35 and -2.345 gives -2.35. The limit counts
  // after rounding: 999999999.995 would become 1000000000.00, ten figures, and is refused. The
  // pound byte stands apart from "3" because a hex escape would take the digit in.
  ExpectTable({{"", "0.00"},           {"12", "12.00"},         {"12.5", "12.50"},     {"-5", "-5.00"},
               {"1,234.5", "1234.50"}, {"17.5%", "17.50"},      {"\xA3" "3", "3.00"},  {"\xC2\xA3" "3", "3.00"},
               {" 7 ", "7.00"},        {"2.345", "2.35"},       {"2.344", "2.34"},     {"-2.345", "-2.35"},
               {".5", "0.50"},         {"5.", "5.00"},          {"1e3", "1000.00"},    {"9.995", "10.00"},
               {"-0.001", "0.00"},     {"+4", "4.00"},          {"%", "0.00"},         {"abc", nullptr},
               {"1.2.3", nullptr},     {"12abc", nullptr},      {"1 000", nullptr},    {".", nullptr},
               {"-", nullptr},         {",5", nullptr},         {"1e", nullptr},       {"1e400", nullptr},
               // Nine figures before the point at most: what money can work with.
               {"1234567890123456", nullptr}, {"999999999.99", "999999999.99"}, {"-999999999.99", "-999999999.99"},
               {"999999999.995", nullptr},    {"1000000000", nullptr},          {"123456789012345", nullptr}},
              NormaliseDecimalText);
}

TEST(InputNormalise, IntegerBox) {
  // 2.5 and 1,000 come back as typed, while the space in 1 000 goes.
  ExpectTable({{"", "0"}, {" 12 ", "12"}, {"1 000", "1000"}, {"2.5", "2.5"}, {"-3", "-3"}, {"1,000", "1,000"},
               {"x1", nullptr}, {"1x", nullptr}, {"--1", nullptr}},
              NormaliseIntegerText);
}

TEST(InputNormalise, TimeBox) {
  // A whole number is minutes, a decimal one hours: 90 gives 01:30, 1.30 is 78 minutes, and 0.999
  // is 59.94 minutes, rounded to 01:00.
  ExpectTable({{"1:30", "01:30"},   {"1.5", "01:30"},    {"90", "01:30"},      {"1.30", "01:18"},
               {":45", "00:45"},    {"2:", "02:00"},     {"0.25", "00:15"},    {"1:75", "02:15"},
               {"100:00", "100:00"}, {"00:00", "00:00"}, {"45", "00:45"},      {"0.75", "00:45"},
               {".75", "00:45"},    {"0.999", "01:00"},  {"", nullptr},        {"1,5", "00:15"},
               {" 2:05 ", "02:05"}, {"abc", nullptr},    {"1:2:3", nullptr},   {"1.2.3", nullptr},
               {"-1:30", nullptr},  {"-5", nullptr},     {"1: 30", nullptr},   {"99999999999:00", nullptr}},
              NormaliseTimeText);
}

TEST(InputNormalise, DateBox) {
  struct DateCase {
    const char* typed;
    const char* shown;
  };
  // Day comes first unless a four-figure year leads. 2015 fills in a missing year, but 29/2/2016
  // is judged by its own.
  const std::vector<DateCase> cases{
      {"5.3", "05/03/2015"},        {"5 3", "05/03/2015"},       {"5-3-2014", "05/03/2014"},
      {"05/03/2014", "05/03/2014"}, {"5/3/14", "05/03/2014"},    {"5/3/99", "05/03/1999"},
      {"29/2/2016", "29/02/2016"},  {"01/01/1700", "01/01/1700"}, {"2014-03-05", "05/03/2014"},
      {"5 mar", "05/03/2015"},      {"5 March 2014", "05/03/2014"}, {" 5.3 ", "05/03/2015"},
      {"31/02/2015", nullptr},      {"abc", nullptr},            {"", nullptr},
      {"29/2/2015", nullptr},       {"5", nullptr},              {"1/13/2015", nullptr},
      {"5/3/2015/1", nullptr},      {"5//3", nullptr},           {"0/3/2015", nullptr}};
  for (const auto& c : cases) {
    const auto got = NormaliseDateText(c.typed, 2015);
    if (c.shown) {
      ASSERT_TRUE(got.has_value()) << c.typed;
      EXPECT_EQ(got->text, c.shown) << c.typed;
    } else {
      EXPECT_FALSE(got.has_value()) << c.typed;
    }
  }
  EXPECT_EQ(NormaliseDateText("5-3-2014", 2015)->year, 2014);
}

}  // namespace
}  // namespace qv

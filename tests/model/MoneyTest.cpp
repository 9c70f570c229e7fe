/*
 * Checks Money, a fixed-point amount held as a 64-bit count of ten-thousandths, from reading text
 * to showing, rounding and arithmetic. Parse refuses bad or too large text by giving no value,
 * while FromLeadingNumber and the arithmetic throw MoneyOverflow when a result does not fit. Round
 * and MulDiv take the rounding mode from the caller.
 */
#include <gtest/gtest.h>

#include "model/values/Money.h"

namespace qv {
namespace {

// Dereferences without a check, so pass only text that Parse accepts.
Money M(const char* text) { return *Money::Parse(text); }

TEST(Money, ParseTable) {
  const struct {
    const char* text;
    // Ten-thousandths: 1234.5 is 12345000. A tie goes to the even digit, so 0.00005 (half a unit)
    // is 0 and 0.00015 (one and a half) is 2.
    long long raw;
  } cases[] = {{"0", 0},           {"1234.5", 12345000},  {"1,234.50", 12345000},
               {"\xC2\xA3" "1,234.50", 12345000},         {"-5", -50000},
               {"  7.25 ", 72500}, {"0.00005", 0},        {"0.00015", 2},
               {"0.000151", 2},    {"-0.00015", -2},      {".5", 5000},
               {"922337203685477.5807", 9223372036854775807LL}};
  for (const auto& c : cases) {
    auto m = Money::Parse(c.text);
    ASSERT_TRUE(m) << c.text;
    EXPECT_EQ(m->Raw(), c.raw) << c.text;
  }
  for (const char* bad : {"", "abc", "1,,2", "12abc", ",5", "1.2.3", "922337203685477.5808", "1,"})
    EXPECT_FALSE(Money::Parse(bad)) << bad;
}

TEST(Money, LeadingNumber) {
  EXPECT_EQ(Money::FromLeadingNumber("12abc").Raw(), 120000);
  EXPECT_EQ(Money::FromLeadingNumber("abc").Raw(), 0);
  EXPECT_EQ(Money::FromLeadingNumber("17.5%").Raw(), 175000);
  EXPECT_THROW(Money::FromLeadingNumber("99999999999999999999"), MoneyOverflow);
}

TEST(Money, TextIsEnGb) {
  EXPECT_EQ(M("1234.5").ToCurrency(), "\xC2\xA3" "1,234.50");
  EXPECT_EQ(M("1234567.891").ToGrouped(), "1,234,567.89");
  EXPECT_EQ(M("0").ToCurrency(), "\xC2\xA3" "0.00");
  EXPECT_EQ(M("-1234.5").ToCurrency(), "-\xC2\xA3" "1,234.50");
  EXPECT_EQ(M("175.0000").ToText(4), "175.0000");
  EXPECT_EQ(M("0.005").ToText(), "0.01");   // shown half away from zero
  EXPECT_EQ(M("-0.005").ToText(), "-0.01");
  EXPECT_EQ(M("999.995").ToText(), "1000.00");
  EXPECT_EQ(M("12").ToText(0), "12");
}

TEST(Money, RoundingModesAreNamed) {
  EXPECT_EQ(M("0.125").Round(2, Rounding::HalfEven), M("0.12"));
  EXPECT_EQ(M("0.135").Round(2, Rounding::HalfEven), M("0.14"));
  EXPECT_EQ(M("0.125").Round(2, Rounding::HalfAwayFromZero), M("0.13"));
  EXPECT_EQ(M("-0.125").Round(2, Rounding::HalfAwayFromZero), M("-0.13"));
  EXPECT_EQ(M("100").MulDiv(1, 3, Rounding::HalfEven), M("33.3333"));
  // 1.75175 lies halfway between 1.7517 and 1.7518, and the even last digit wins.
  EXPECT_EQ(M("10.01").MulDiv(175, 1000, Rounding::HalfEven), M("1.7518"));  // 1.751750
  EXPECT_EQ(M("1234.56").MulDiv(175, 1000, Rounding::HalfEven), M("216.048"));
}

TEST(Money, OverflowIsAnError) {
  const Money big = Money::FromRaw(9223372036854775807LL);
  EXPECT_THROW(big + Money::FromRaw(1), MoneyOverflow);
  // The smallest 64-bit value has no positive counterpart; it is written as a subtraction because
  // 9223372036854775808 does not fit a long long literal.
  EXPECT_THROW(-Money::FromRaw(-9223372036854775807LL - 1), MoneyOverflow);
  EXPECT_THROW(big * 2, MoneyOverflow);
  EXPECT_THROW(M("1").MulDiv(1, 0, Rounding::HalfEven), MoneyOverflow);
  EXPECT_NO_THROW(big.MulDiv(3, 3, Rounding::HalfEven));  // wide intermediate
}

}  // namespace
}  // namespace qv

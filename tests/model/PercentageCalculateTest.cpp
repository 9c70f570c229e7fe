#include <gtest/gtest.h>

#include "model/values/Money.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {
namespace {

Money M(const char* text) { return *Money::Parse(text); }

TEST(CalculatePercentage, ExactToFourPlacesHalfToEven) {
  const struct {
    const char* amount;
    const char* percent;
    const char* expected;
  } cases[] = {
      {"1234.56", "17.5", "216.0480"},
      {"10.01", "17.5", "1.7518"},       // 1.75175: the half goes up to the even 8
      {"-10.01", "17.5", "-1.7518"},
      {"1000.00", "17.5", "175.0000"},
      {"123.4567", "100", "123.4567"},   // nothing rounded to pence
      {"0.0001", "50", "0.0000"},        // 0.00005: the half goes down to the even 0
      {"0.0003", "50", "0.0002"},        // 0.00015: the half goes up to the even 2
      {"100", "17.123456789", "17.1235"},
      {"5000.00", "12.5", "625.0000"},
      {"1000.00", "", "0.0000"},
      {"1000.00", "abc", "0.0000"},
      {"1000.00", "12.5%", "125.0000"},  // the leading number only
      {"1000.00", "  20", "200.0000"},
      {"1000.00", "17,5", "170.0000"},   // "." is the only decimal point
      {"1000.00", "-10", "-100.0000"},
      {"0", "99999999999999999999999", "0.0000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalculatePercentage(M(c.amount), c.percent).ToText(4), c.expected)
        << c.amount << " at " << c.percent;
}

TEST(CalculatePercentage, ResultOutOfRangeThrows) {
  EXPECT_THROW(CalculatePercentage(M("900000000000000"), "200"), MoneyOverflow);
  EXPECT_THROW(CalculatePercentage(M("1"), "99999999999999999999999"), MoneyOverflow);
}

}  // namespace
}  // namespace qv

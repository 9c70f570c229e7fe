/*
 * Checks, with tables of cases, how durations turn from text into minutes and back and into words;
 * a failing case prints its input.
 */
#include <gtest/gtest.h>

#include "model/values/mdTimeFormatting.h"

namespace qv {
namespace {

// The sign belongs to the hours alone, so "-01:30" is -60 + 30 = -30. Fractions are rounded after
// hours become minutes, halves to the even number, and results beyond int stop at its limits.
TEST(TimeValues, TimeToMinutes) {
  const struct {
    const char* text;
    int minutes;
  } cases[] = {{"01:30", 90}, {"1:5", 65},   {"2:75", 195},  {"1.5:00", 90}, {":30", 30},
               {"0:00", 0},   {"00:00", 0},  {"1:30:15", 90}, {"", 0},       {"abc", 0},
               {"2", 120},    {"0.0125:0", 1}, {"0.0375:0", 2}, {"0:0.5", 0}, {"0:1.5", 2},
               {"-01:30", -30}, {"99999999999:00", 2147483647},
               {"5959999999299999922:9", 2147483647}, {"-5959999999299999922:00", -2147483648}};
  for (const auto& c : cases) EXPECT_EQ(TimeToMinutes(c.text), c.minutes) << c.text;
}

// Hours round down and minutes stay positive: -90 is -2 hours plus 30 minutes, "-02:30".
TEST(TimeValues, MinutesToTime) {
  const struct {
    long long minutes;
    const char* text;
  } cases[] = {{0, "00:00"},     {5, "00:05"},     {59, "00:59"},  {60, "01:00"},
               {90, "01:30"},    {600, "10:00"},   {1439, "23:59"}, {1440, "24:00"},
               {6000, "100:00"}, {-30, "-01:30"},  {-60, "-01:00"}, {-90, "-02:30"}};
  for (const auto& c : cases) EXPECT_EQ(MinutesToTime(c.minutes), c.text) << c.minutes;
  for (int n = -200; n <= 200; ++n) EXPECT_EQ(TimeToMinutes(MinutesToTime(n)), n);
  EXPECT_EQ(MinutesToTime(TimeToMinutes("1:75")), "02:15");
}

// Hours below one are left out, even 0.5 or -1, and so are zero minutes.
TEST(TimeValues, TimeToWords) {
  const struct {
    const char* text;
    const char* words;
  } cases[] = {{"0:00", ""},           {"00:30", "30 mins"},       {"01:00", "1 hr"},
               {"01:01", "1 hr 1 min"}, {"02:45", "2 hrs 45 mins"}, {"00:01", "1 min"},
               {"1.5:00", "1.5 hrs"},  {"0.5:00", ""},             {"-01:30", "30 mins"},
               {"02:01", "2 hrs 1 min"}, {"1:30", "1 hr 30 mins"}};
  for (const auto& c : cases) EXPECT_EQ(TimeToWords(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace qv

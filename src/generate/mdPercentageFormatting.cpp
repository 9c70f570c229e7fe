#include "generate/mdPercentageFormatting.h"

#include <cstddef>

namespace qv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to a string of decimal digits; true when it carried out of the
// first digit ("999" becomes "000").
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

}  // namespace

std::string FormatPercentage(std::string_view percent) {
  // The leading number: blanks, a sign, digits, a point and digits.
  std::size_t i = 0;
  while (i < percent.size() && (percent[i] == ' ' || percent[i] == '\t')) ++i;
  bool negative = false;
  if (i < percent.size() && (percent[i] == '-' || percent[i] == '+')) negative = percent[i++] == '-';
  std::string digits;  // every digit, whole part then fraction
  long pointAt = 0;    // digits before the point
  while (i < percent.size() && IsDigit(percent[i])) digits += percent[i++];
  pointAt = static_cast<long>(digits.size());
  if (i < percent.size() && percent[i] == '.') {
    ++i;
    while (i < percent.size() && IsDigit(percent[i])) digits += percent[i++];
  }

  // Leading zeros carry no value.
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return "0%";
  digits.erase(0, first);
  long exponent = pointAt - static_cast<long>(first);  // the point stands after this many digits

  // At most 15 significant digits, the rest rounded half away from zero.
  constexpr std::size_t kSignificant = 15;
  if (digits.size() > kSignificant) {
    const bool up = digits[kSignificant] >= '5';
    digits.resize(kSignificant);
    if (up && Increment(digits)) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (!digits.empty() && digits.back() == '0' && static_cast<long>(digits.size()) > exponent) digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent > static_cast<long>(kSignificant)) {
    // Too large for the plain form: one digit, the fraction and the power.
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E+" + std::to_string(exponent - 1);
  } else if (exponent <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent);
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return out + "%";
}

}  // namespace qv

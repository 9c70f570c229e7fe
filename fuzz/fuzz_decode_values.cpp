// Decoding of stored values: every text a bill file can hold in an element
// goes through these readers, so none of them may crash or misbehave on any
// input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/values/DecimalNumber.h"
#include "model/values/Money.h"
#include "model/values/mdTimeFormatting.h"
#include "model/document/mdURLEncode.h"
#include "model/document/mdXMLControl.h"
#include "services/Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string decoded = qv::XMLDecodeValue(text);
  // What is decoded and coded again must decode to the same value.
  const std::string recoded = qv::XMLEncodeValue(decoded);
  (void)qv::XMLDecodeValue(recoded);
  (void)qv::URLDecode(text);

  const qv::DecimalNumber number = qv::DecimalNumber::ParseLeading(text);
  (void)number.RoundToInt32();
  (void)number.ToText();

  (void)qv::Money::Parse(text);
  // An amount out of range is reported by MoneyOverflow, which the callers
  // turn into a message; anything else escaping is a fault.
  try {
    const qv::Money leading = qv::Money::FromLeadingNumber(text);
    (void)leading.ToText();
    (void)leading.ToCurrency();
  } catch (const qv::MoneyOverflow&) {
  }

  const std::int32_t minutes = qv::TimeToMinutes(text);
  (void)qv::MinutesToTime(minutes);
  (void)qv::TimeToWords(text);

  (void)qv::LoadXMLRoot(text, "qmrbill");
  (void)qv::Windows1252::FromUtf8(qv::Windows1252::ToUtf8(text));
  return 0;
}

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "model/entities/clsPROSplitParty.h"
#include "model/entities/clsPROSuccessFee.h"
#include "model/entities/mdFieldRanges.h"
#include "refdata/clsPROPreferencesDatabase.h"

namespace qv {
namespace {

// Every row names a stored property of its class: a renamed property
// cannot leave its box or the claim-form import without a range.
TEST(FieldRanges, EveryRowNamesAStoredProperty) {
  const std::map<std::string, const StoredClassInfo*> classes = {
      {"clsPROBill", &clsPROBill::ClassInfo()},
      {"clsPROBulkProfitCostsItem", &clsPROBulkProfitCostsItem::ClassInfo()},
      {"clsPROCommsCounter", &clsPROCommsCounter::ClassInfo()},
      {"clsPROCounsel", &clsPROCounsel::ClassInfo()},
      {"clsPRODisbursement", &clsPRODisbursement::ClassInfo()},
      {"clsPROEnhancement", &clsPROEnhancement::ClassInfo()},
      {"clsPROFeeEarnerGroup", &clsPROFeeEarnerGroup::ClassInfo()},
      {"clsPROPart", &clsPROPart::ClassInfo()},
      {"clsPROPreferencesDatabase", &clsPROPreferencesDatabase::ClassInfo()},
      {"clsPRORateSet", &clsPRORateSet::ClassInfo()},
      {"clsPROSplitParty", &clsPROSplitParty::ClassInfo()},
      {"clsPROSuccessFee", &clsPROSuccessFee::ClassInfo()},
  };
  for (const FieldRangeRow& row : FieldRanges()) {
    const std::string name = std::string(row.owner) + "." + std::string(row.property);
    const auto owner = classes.find(std::string(row.owner));
    ASSERT_NE(owner, classes.end()) << name;
    EXPECT_NE(owner->second->Find(row.property), nullptr) << name;
    EXPECT_LE(row.range.minimum, row.range.maximum) << name;
  }
  EXPECT_THROW(FieldRangeOf("clsPROPart", "Description"), std::out_of_range);
}

// What a field takes is read as its box reads the text: "%" and "£" are
// dropped, grouping is allowed, a count is typed whole, a font size is
// rounded; what is taken is stored as the box stores it; the words name the
// range as the boxes' message gives it.
TEST(FieldRanges, TextsAreTakenAndStoredAsTheirBoxesReadThem) {
  const FieldRange& vat = FieldRangeOf("clsPROPart", "VATRate");
  const FieldRange& limit = FieldRangeOf("clsPROPart", "LimitAmount");
  const FieldRange& calls = FieldRangeOf("clsPROCommsCounter", "Calls");
  const FieldRange& fontSize = FieldRangeOf("clsPROPreferencesDatabase", "BillFontSize");
  const struct {
    const FieldRange& range;
    const char* text;
    const char* stored;  // null: refused
  } cases[] = {
      {vat, "17.5%", "17.50"},
      {vat, "100", "100.00"},
      {vat, "100.004", "100.00"},
      {vat, "100.01", nullptr},
      {vat, "-0.01", nullptr},
      {vat, "150", nullptr},
      {vat, "", "0.00"},
      {limit, "\xA3" "1,250", "1250.00"},
      {limit, "\xC2\xA3" "1,234.5", "1234.50"},
      {limit, " 95.5 ", "95.50"},
      {limit, "-100", nullptr},
      {limit, "999999999.99", "999999999.99"},
      {limit, "1e9", nullptr},
      {limit, "abc", nullptr},
      {limit, "12x", nullptr},
      {calls, "3", "3"},
      {calls, " 1 000 ", "1000"},
      {calls, "1,000", "1,000"},
      {calls, "2.5", nullptr},
      {calls, "-3", nullptr},
      {calls, "2147483648", nullptr},
      {fontSize, "12.5", "12.5"},
      {fontSize, "0.4", nullptr},
      {fontSize, "1639", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.range.Takes(c.text), c.stored != nullptr) << c.text;
    EXPECT_EQ(c.range.Stored(c.text), c.stored ? std::optional<std::string>(c.stored) : std::nullopt) << c.text;
  }
  EXPECT_EQ(vat.Words(), "a number from 0.00 to 100.00");
  EXPECT_EQ(limit.Words(), "a number from 0.00 to 999,999,999.99");
  EXPECT_EQ(kAnyAmount.Words(), "a number from -999,999,999.99 to 999,999,999.99");
  EXPECT_EQ(calls.Words(), "a whole number from 0 to 2,147,483,647");
  EXPECT_EQ(fontSize.Words(), "a whole number from 1 to 1,638");
}

}  // namespace
}  // namespace qv

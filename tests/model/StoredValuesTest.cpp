/*
 * Checks how the model's entity objects keep their properties as text in XML child elements, and
 * how the functions beneath them code, adopt, clone and move those elements. Setters code a text
 * on its way into an element and getters decode it on the way out. Many tests put text straight
 * into the element with SetText instead, so that the getters meet text no setter would write.
 * Typed reads work a number out of the text without altering it. Because a read may be answered
 * from a remembered element or value, several tests read first, change the element by another
 * route and then read again.
 */
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "model/values/ValueOutOfRange.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROSplitParty.h"
#include "model/document/mdGetResourceData.h"
#include "model/document/mdURLEncode.h"
#include "model/document/mdXMLChildBelongsToParent.h"
#include "model/document/mdXMLCloneNode.h"
#include "model/document/mdXMLControl.h"
#include "model/document/mdXMLGenerateNodes.h"
#include "model/document/mdXMLReplaceProblemCharacters.h"
#include "model/document/mdXMLStripNode.h"
#include "services/Windows1252.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

// One pair of texts: the value is what a caller sees, in UTF-8, and the stored text is what the
// element holds. The value comes first in both tables, whichever direction is being tested.
struct CodingCase {
  std::string value;
  std::string stored;
};

// Letters and digits stay as they are, a space becomes "+", and other bytes become "%" with two
// hex digits. The bytes are those of Windows-1252, not UTF-8, so the two-byte pound sign gives the
// single escape %A3.
TEST(StoredValues, EncodeTable) {
  const CodingCase cases[] = {
      {"17.50", "17%2E50"},
      {"IN THE", "IN+THE"},
      {"00:00", "00%3A00"},
      {"(NOC)", "%28NOC%29"},
      {"", ""},
      {"a-b_c.d", "a%2Db%5Fc%2Ed"},
      {"one\r\ntwo", "one%0D%0Atwo"},
      {"\xC2\xA3" "5", "%A35"},   // the pound sign of Windows-1252
      {"*", "%2A"},
      {"\xE2\x82\xAC", "%80"},    // the euro sign
      {"\xE4\xB8\xAD", "%3F"},    // a character outside the code page
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XMLEncodeValue(c.value), c.stored) << c.value;
    // A character outside the code page is stored as a question mark, %3F, so the original cannot
    // come back. That row is checked in the encoding direction only.
    if (c.stored != "%3F") {
      EXPECT_EQ(XMLDecodeValue(c.stored), c.value) << c.stored;
    }
  }
}

// The replacement loses information on purpose: a tab comes back as a space and an acute accent as
// an apostrophe, so a round trip returns the replaced text and not the one passed in.
TEST(StoredValues, ProblemCharactersAreReplacedBeforeCoding) {
  EXPECT_EQ(ReplaceProblemCharacters("a\tb"), "a b");
  EXPECT_EQ(ReplaceProblemCharacters("O\xC2\xB4Neil"), "O'Neil");
  EXPECT_EQ(XMLDecodeValue(XMLEncodeValue("a\tb")), "a b");
  // The "+" shows the order of the steps: the tab is already a space when the coding starts. Coded
  // first, it would have become an escape for the tab.
  EXPECT_EQ(XMLEncodeValue("a\tb"), "a+b");
  EXPECT_EQ(XMLDecodeValue(XMLEncodeValue("O\xC2\xB4Neil")), "O'Neil");
}

// The decoder refuses nothing. An escape takes up to two characters after the "%", and its value
// is built from the hex digits before the first bad one: "%4Zx" gives byte 4 and then "x", with
// the Z swallowed, and "%G1" gives a single NUL.
TEST(StoredValues, DecodeTable) {
  const CodingCase cases[] = {
      {"0.00", "0.00"},                          // stored uncoded
      {"A B", "A+B"},
      {"AB", "%41%42"},
      {std::string(1, '\0'), "%"},               // "%" at the end gives NUL
      {std::string(1, '\x04'), "%4"},           // cut short by the end
      {std::string(1, '\0'), "%G1"},             // malformed escape consumes both
      {std::string("\x04") + "x", "%4Zx"},
      {"\xC2\xA3", "%a3"},                        // lower-case hex digits
      {"Attendances upon and correspondences with parties:",
       "Attendances upon and correspondences with parties:"},
  };
  for (const auto& c : cases) EXPECT_EQ(URLDecode(c.stored), c.value) << c.stored;
}

// Runs every byte from 1 to 255 through UTF-8, the coding and back, so a gap in the code page
// mapping in either direction would show. NUL is left out.
TEST(StoredValues, EveryCodePageCharacterRoundTrips) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string all = Windows1252::ToUtf8(bytes);
  const std::string coded = URLEncode(all);
  // The cast matters: std::isalnum is undefined for a negative char, which a byte above 127 would
  // be where char is signed.
  for (char c : coded) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '%');
  EXPECT_EQ(URLDecode(coded), all);
}

TEST(StoredValues, WholeNumbersAndBooleans) {
  clsPROCaseParty party;
  struct Case {
    const char* stored;
    long value;                               // as read, at the nearer end beyond the range
    std::optional<std::int32_t> workingValue;  // nothing: beyond the range, an error
  } cases[] = {{"", 0, 0},
               {"12abc", 12, 12},
               {"7", 7, 7},
               {" 3", 3, 3},
               {"2.5", 2, 2},
               {"3.5", 4, 4},
               {"-4", -4, -4},
               {"abc", 0, 0},
               {"2147483647", 2147483647, 2147483647},
               {"2147483647.4", 2147483647, 2147483647},
               {"-2147483648", -2147483648L, -2147483647 - 1},
               {"2147483647.5", 2147483647, std::nullopt},
               {"2147483648", 2147483647, std::nullopt},
               {"99999999999", 2147483647, std::nullopt},
               {"-99999999999", -2147483648L, std::nullopt},
               {"99999999999999999999", 2147483647, std::nullopt}};
  for (const auto& c : cases) {
    // Written past the setter, so that texts such as "12abc" reach the getters unchanged.
    party.XMLNode().SelectChild("orderid").SetText(c.stored);
    // The two getters differ only beyond the range: OrderID stops at the nearer end, while
    // OrderIDValue throws, so a calculation cannot go on with a clamped number.
    EXPECT_EQ(party.OrderID(), c.value) << c.stored;
    if (c.workingValue) {
      EXPECT_EQ(party.OrderIDValue(), *c.workingValue) << c.stored;
    } else {
      EXPECT_THROW(party.OrderIDValue(), ValueOutOfRange) << c.stored;
    }
    // Neither the clamped read nor the failed one may write its result back; an out-of-range text
    // stays in the element.
    EXPECT_EQ(party.XMLNode().SelectChild("orderid").Text(), c.stored);
  }
  party.OrderID(42);
  EXPECT_EQ(party.XMLNode().SelectChild("orderid").Text(), "42");
}

// Both forms have to be readable: the template's default holds a bare full stop, whereas a value
// set through the property is stored with it as %2E.
TEST(StoredValues, TextPropertiesAreStoredCoded) {
  clsPROSplitParty split;
  EXPECT_EQ(split.Percent(), "0.00");  // template default, uncoded
  split.Percent("17.50");
  EXPECT_EQ(split.XMLNode().SelectChild("percent").Text(), "17%2E50");
  EXPECT_EQ(split.Percent(), "17.50");
  split.Name("");
  // An empty value leaves no text inside the element, which therefore serialises in its short
  // form.
  EXPECT_EQ(split.XMLNode().SelectChild("name").Xml(), "<name/>");
}

// A write of the text an element already reads as leaves the element as
// written, a template's or a file's uncoded text included. The bill's text,
// by which it counts as modified, then does not change. Another form of the
// same number or time is written anew: the text is what lists and documents
// show.
TEST(StoredValues, AWriteOfTheTextAlreadyReadKeepsItAsWritten) {
  // Each row sets the stored text directly, writes through the property and then compares the raw
  // text. The rows with "0" and "12.5" show that the comparison is between texts and not numbers:
  // "0.00" over "0" is a change and is stored as 0%2E00.
  struct Case {
    const char* element;  // of a part
    const char* stored;
    const char* written;
    const char* after;
  } cases[] = {
      {"description", "Costs of the claim", "Costs of the claim", "Costs of the claim"},
      {"description", "Costs+of+the+claim", "Costs of the claim", "Costs+of+the+claim"},
      {"description", "Costs of the claim", "Costs of the appeal", "Costs+of+the+appeal"},
      {"description", "1+1", "1+1", "1%2B1"},  // the stored text reads "1 1"
      {"description", "", "", ""},
      {"limitamount", "0.00", "0.00", "0.00"},
      {"limitamount", "0%2E00", "0.00", "0%2E00"},
      {"limitamount", "0", "0.00", "0%2E00"},
      {"vatrate", "12.5", "12.50", "12%2E50"},
  };
  for (const Case& c : cases) {
    clsPROPart part;
    part.XMLNode().SelectChild(c.element).SetText(c.stored);
    // This handle is taken before the write, so the check below also shows that the write changed
    // the existing element and did not put a new one in its place.
    const XmlNode element = part.XMLNode().SelectChild(c.element);
    // WriteProperty wants a property's name, but the table gives element names, so the property is
    // looked up by its element. The pointer is tested first because building a std::string from a
    // null pointer is undefined.
    for (const PropertyInfo& p : part.Info().Properties()) {
      if (p.element && std::string(p.element) == c.element) {
        ASSERT_TRUE(part.WriteProperty(p.name, c.written));
      }
    }
    EXPECT_EQ(element.Text(), c.after) << c.element << " " << c.stored;
  }
  // So with the setters: a new bill's "IN THE" and "0.00" stay uncoded.
  clsPROBill bill;
  bill.Court("IN THE");
  bill.N252AssessmentFee("0.00");
  EXPECT_EQ(bill.XMLNode().SelectChild("court").Text(), "IN THE");
  EXPECT_EQ(bill.XMLNode().SelectChild("n252assessmentfee").Text(), "0.00");
}

// An amount, a percentage and a time keep their text exactly as written;
// the value read from it is the number the text begins with (0 when none),
// and a value beyond what its type holds is an overflow, never a 0.
TEST(StoredValues, AmountsPercentagesAndTimesKeepTheirTextAndReadTheirValue) {
  // The number is the mantissa divided by ten to the power of the scale, so 12.5 is 125 with scale
  // 1. Digits as written are kept: 17.50 is 1750 with scale 2, not 175 with scale 1.
  struct Percent {
    std::int64_t mantissa;
    int scale;
  };
  // One text is read as three types. "1.23456" is rounded to 12346 ten-thousandths as an amount,
  // keeps all five decimals as a percentage, and is 74 minutes as a time, since a time without a
  // colon counts as decimal hours. "01:30" is 90 minutes, but only 1 as an amount, where reading
  // stops at the colon. "40000000:00" is 2,400,000,000 minutes, too many for 32 bits, although the
  // other two types hold its number.
  struct Case {
    const char* stored;                    // the element's text, as in a file
    std::optional<std::int64_t> amount;    // ten-thousandths of a pound
    std::optional<Percent> percent;
    std::optional<std::int32_t> minutes;   // nothing: too large to hold
  } cases[] = {
      {"12.5", 125000, Percent{125, 1}, 750},
      {"abc", 0, Percent{0, 0}, 0},
      {"", 0, Percent{0, 0}, 0},
      {"12abc", 120000, Percent{12, 0}, 720},
      {"-3.25", -32500, Percent{-325, 2}, -195},
      {"1.23456", 12346, Percent{123456, 5}, 74},
      {"01:30", 10000, Percent{1, 0}, 90},
      {"17%2E50", 175000, Percent{1750, 2}, 1050},  // coded as the program writes it
      {"99999999999999999999", std::nullopt, std::nullopt, std::nullopt},
      {"40000000:00", 400000000000, Percent{40000000, 0}, std::nullopt},
  };
  // The same three objects serve every row, so each row also depends on the getters noticing the
  // text set after the previous row was read.
  clsPRODisbursement disbursement;
  clsPROPart part;
  clsPROAttendance attendance;
  for (const auto& c : cases) {
    disbursement.XMLNode().SelectChild("amount").SetText(c.stored);
    part.XMLNode().SelectChild("vatrate").SetText(c.stored);
    attendance.XMLNode().SelectChild("ttime").SetText(c.stored);

    // Each type is judged by itself, since a text can overflow one and fit the others. An amount
    // reports it with MoneyOverflow, the other two with std::overflow_error.
    if (c.amount) {
      EXPECT_EQ(disbursement.AmountValue(), Money::FromRaw(*c.amount)) << c.stored;
    } else {
      EXPECT_THROW(disbursement.AmountValue(), MoneyOverflow) << c.stored;
    }
    if (c.percent) {
      const DecimalNumber rate = part.VATRateValue();
      EXPECT_EQ(rate.mantissa, c.percent->mantissa) << c.stored;
      EXPECT_EQ(rate.scale, c.percent->scale) << c.stored;
    } else {
      EXPECT_THROW(part.VATRateValue(), std::overflow_error) << c.stored;
    }
    if (c.minutes) {
      EXPECT_EQ(attendance.TTimeValue(), *c.minutes) << c.stored;
    } else {
      EXPECT_THROW(attendance.TTimeValue(), std::overflow_error) << c.stored;
    }

    // Reading changes nothing: the text stays as written, and reads back
    // decoded as text.
    EXPECT_EQ(disbursement.XMLNode().SelectChild("amount").Text(), c.stored);
    EXPECT_EQ(part.XMLNode().SelectChild("vatrate").Text(), c.stored);
    EXPECT_EQ(attendance.XMLNode().SelectChild("ttime").Text(), c.stored);
    // Reading by name gives the decoded text, not a formatted number: 17%2E50 reads as "17.50",
    // and "abc" stays "abc" although its value is 0.
    EXPECT_EQ(disbursement.ReadProperty("Amount")->text, XMLDecodeValue(c.stored));
  }
  // The kind belongs to the property and not to its present text, which is still "40000000:00"
  // from the last row.
  EXPECT_EQ(disbursement.ReadProperty("Amount")->kind, PropertyKind::Money);
  EXPECT_EQ(part.ReadProperty("VATRate")->kind, PropertyKind::Percent);
  EXPECT_EQ(attendance.ReadProperty("TTime")->kind, PropertyKind::Time);
  // A money property accepts text that is no number, and the write still reports success.
  EXPECT_TRUE(disbursement.WriteProperty("amount", "abc"));
  EXPECT_EQ(disbursement.Amount(), "abc");
}

// A value set as a number is written as the program's own boxes write it.
TEST(StoredValues, AmountsPercentagesAndTimesSetAsNumbersAreWrittenInTheProgramsForm) {
  // Raw amounts count ten-thousandths, so 12345000 is 1234.50. Two decimals are written with
  // halves going away from zero: -50 is -0.005 and becomes "-0.01".
  clsPRODisbursement disbursement;
  const std::pair<Money, const char*> amounts[] = {
      {Money(), "0.00"}, {Money::FromRaw(12345000), "1234.50"}, {Money::FromRaw(-50), "-0.01"}};
  for (const auto& [value, text] : amounts) {
    disbursement.Amount(value);
    EXPECT_EQ(disbursement.Amount(), text);
  }
  clsPROPart part;
  // Here too the scale is brought to two decimals: 175 with scale 1 is padded to "17.50", and 125
  // with scale 3 is 0.125 and rounds to "0.13". Rounding halves to even, as the whole numbers do,
  // would give "0.12".
  const std::pair<DecimalNumber, const char*> percents[] = {
      {{175, 1}, "17.50"}, {{125, 3}, "0.13"}, {{-5, 1}, "-0.50"}, {{0, 0}, "0.00"}, {{12, 0}, "12.00"}};
  for (const auto& [value, text] : percents) {
    part.VATRate(value);
    EXPECT_EQ(part.VATRate(), text);
  }
  clsPROAttendance attendance;
  // Hours are not wrapped at a day and may outgrow two digits: 6000 minutes is "100:00". Reading
  // the text back must give the same minutes.
  const std::pair<std::int32_t, const char*> times[] = {{90, "01:30"}, {0, "00:00"}, {6000, "100:00"}};
  for (const auto& [value, text] : times) {
    attendance.TTime(value);
    EXPECT_EQ(attendance.TTime(), text);
    EXPECT_EQ(attendance.TTimeValue(), value);
  }
}

TEST(StoredValues, AmountsAndTimesAsWrittenSurviveSavingAndLoading) {
  testing::FakeContext fakes;
  testing::TempFolder temp;
  {
    // The builder lives only in this block, so the bill it made is gone before the file is loaded,
    // and what is checked below can come only from the file.
    testing::BillBuilder b;
    auto part = b.Part("Costs");
    part->VATRate("12.5");
    auto step = b.Step(part, "12/03/2011", "Issue");
    b.Disbursement(step, "12.5", "abc", "Court fee");
    // "1:5" is deliberately not in the program's own form of two digits each side; it must come
    // back without being tidied to "01:05".
    b.Attendance(step, b.FeeEarner("JS", b.Group("A", "Partner", "200")), "1:5", "Attending");
    ASSERT_TRUE(b.Bill().SaveXML(temp / "kept.re1"));
  }
  auto bill = std::make_shared<clsPROBill>();
  ASSERT_TRUE(bill->LoadXML(temp / "kept.re1"));
  const auto part = bill->PartByOrderID(1);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->VATRate(), "12.5");
  const auto step = part->ChronologyStepsCollection().at(0);
  EXPECT_EQ(step->DisbursementsCollection().at(0)->Amount(), "12.5");
  EXPECT_EQ(step->DisbursementsCollection().at(0)->VAT(), "abc");
  EXPECT_EQ(step->AttendancesCollection().at(0)->TTime(), "1:5");
  // The hourly rate hangs on the fee earner group and is found by the part's unique id, so this
  // passes only if the id in the part and the one in the rate set still agree after loading.
  EXPECT_EQ(bill->FeeEarnerGroupsCollection().at(0)->RateSetByPartUniqueID(part->UniqueID())->HourlyRate(), "200");
}

// Names match in any case for both reading and writing. An unknown name gives an empty result and
// not an exception, so a caller must test the result before using it.
TEST(StoredValues, ReadByNameIgnoresCase) {
  clsPROCaseParty party;
  party.Name("Smith");
  party.OrderID(3);
  ASSERT_TRUE(party.ReadProperty("NAME"));
  EXPECT_EQ(party.ReadProperty("NAME")->text, "Smith");
  EXPECT_EQ(party.ReadProperty("orderid")->kind, PropertyKind::Whole);
  EXPECT_EQ(party.ReadProperty("OrderID")->text, "3");
  EXPECT_FALSE(party.ReadProperty("Nonsense"));
  EXPECT_TRUE(party.WriteProperty("category", "Claimant"));
  EXPECT_EQ(party.Category(), "Claimant");
  // The number arrives as text when written by name, yet the typed getter returns it as 5.
  EXPECT_TRUE(party.WriteProperty("Index", "5"));
  EXPECT_EQ(party.Index(), 5);
  EXPECT_EQ(party.ReadProperty("iNDEX")->text, "5");
}

// A property's element is remembered after the first read; every way the
// element's children change must be seen by the next read.
TEST(StoredValues, ReadsFollowChangesToTheElement) {
  XmlNode parent = LoadXMLRoot("<p><splitparty><name>A</name><percent>10</percent></splitparty>"
                               "<splitparty><name>B</name></splitparty></p>",
                               "p");
  clsPROSplitParty split(kAdopt, parent.SelectChild("splitparty"));
  // This read makes the object remember its name element; without it the removal below would have
  // nothing stale to expose.
  ASSERT_EQ(split.Name(), "A");

  // The element removed, then the property written again: a new element.
  split.XMLNode().RemoveChild(split.XMLNode().SelectChild("name"));
  EXPECT_EQ(split.Name(), "");
  split.Name("C");
  EXPECT_EQ(split.XMLNode().SelectChild("name").Text(), "C");
  EXPECT_EQ(split.Name(), "C");

  // The children replaced wholesale by a copy of another element's.
  CloneNode(LoadXMLRoot("<s><name>D</name><percent>20</percent></s>", "s"), split.XMLNode());
  EXPECT_EQ(split.Name(), "D");
  EXPECT_EQ(split.ReadProperty("percent")->text, "20");

  // Another element adopted: nothing read from the first one.
  split.XMLNode(parent.Raw().last_child() ? XmlNode(parent.Document(), parent.Raw().last_child()) : XmlNode());
  EXPECT_EQ(split.Name(), "B");
  // The second element came without a percent; adopting it added the child with the template's
  // default.
  EXPECT_EQ(split.Percent(), "0.00");
  EXPECT_TRUE(split.WriteProperty("Name", "E"));
  EXPECT_EQ(split.Name(), "E");
  // The write of "E" must land in the newly adopted element, so the first one still holds the name
  // cloned into it.
  EXPECT_EQ(parent.Raw().first_child().child("name").text().get(), std::string("D"));

  // The element moved into another element of the document: no longer this
  // one's, even with nothing else written in between.
  parent.AppendChild(split.XMLNode().SelectChild("name"));
  EXPECT_EQ(split.Name(), "");
  EXPECT_EQ(parent.SelectChild("name").Text(), "E");

  // Pointed at no element after reading one (as a form whose file failed to
  // load is): every property reads empty, read after read.
  split.XMLNode(XmlNode(parent.Document(), parent.Raw().first_child()));
  ASSERT_EQ(split.Name(), "D");
  split.XMLNode(XmlNode());
  // The second pass matters because the first could itself leave something remembered. Percent is
  // empty here and not "0.00", as with no element there is nothing for the template to fill.
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(split.Name(), "") << read;
    EXPECT_EQ(split.Percent(), "") << read;
  }
}

// What a read works out from a property's text (a time, an amount, a
// boolean, a coded text) is remembered until the next write; every way of
// writing the element must be seen by the next read.
TEST(StoredValues, ValuesWorkedOutFromTextsFollowEveryWrite) {
  using Write = std::function<void(clsPROAttendance&, clsPRODisbursement&)>;
  // Gives the element itself, so that a case can write to it behind the property's back.
  auto child = [](const StoredObject& o, const char* name) { return o.XMLNode().SelectChild(name); };
  // Each case changes the same starting values by a different route. The first and last must leave
  // them alone, the last after a write to an unrelated document; a removed element reads as 0
  // minutes, 0.00, false and an empty text.
  const struct {
    const char* label;
    Write write;
    const char* expected;  // time in minutes | amount | estimated | description
  } cases[] = {
      {"nothing written", [](auto&, auto&) {}, "90|12.50|T|Fish & chips"},
      {"through the properties",
       [](clsPROAttendance& a, clsPRODisbursement& d) {
         a.TTime(std::int32_t{30});
         a.Estimated(false);
         a.Description("Tea");
         // The amount is set as a number here, so "3" is stored in the two-decimal form, whereas
         // the next case puts a plain "7" in the element.
         d.Amount(*Money::Parse("3"));
       },
       "30|3.00|F|Tea"},
      {"the elements' texts set directly",
       [&](clsPROAttendance& a, clsPRODisbursement& d) {
         child(a, "ttime").SetText("00%3A45");
         child(a, "estimated").SetText("False");
         child(a, "description").SetText("Two+cups");
         child(d, "amount").SetText("7");
       },
       "45|7.00|F|Two cups"},
      {"the elements removed",
       [&](clsPROAttendance& a, clsPRODisbursement& d) {
         for (const char* name : {"ttime", "estimated", "description"}) a.XMLNode().RemoveChild(child(a, name));
         d.XMLNode().RemoveChild(child(d, "amount"));
       },
       "0|0.00|F|"},
      {"the children replaced by another element's",
       [](clsPROAttendance& a, clsPRODisbursement& d) {
         CloneNode(LoadXMLRoot("<a><ttime>01%3A00</ttime><estimated>False</estimated>"
                               "<description>New+one</description></a>",
                               "a"),
                   a.XMLNode());
         CloneNode(LoadXMLRoot("<d><amount>8%2E25</amount></d>", "d"), d.XMLNode());
       },
       "60|8.25|F|New one"},
      {"another document written", [](auto&, auto&) { clsPROSplitParty().Name("Elsewhere"); },
       "90|12.50|T|Fish & chips"},
  };
  for (const auto& c : cases) {
    clsPROAttendance a;
    clsPRODisbursement d;
    a.TTime("01:30");
    a.Estimated(true);
    a.Description("Fish & chips");
    d.Amount("12.50");
    // Reads all four kinds of value into one line, so a single comparison shows which of them went
    // stale.
    auto read = [&] {
      return std::to_string(a.TTimeValue()) + "|" + d.AmountValue().ToText(2) + "|" + (a.Estimated() ? "T" : "F") +
             "|" + a.Description();
    };
    // Fills whatever is remembered before the write; a first read made only afterwards could not
    // be out of date.
    EXPECT_EQ(read(), "90|12.50|T|Fish & chips") << c.label;
    c.write(a, d);
    EXPECT_EQ(read(), c.expected) << c.label;
    // Reads again with no write in between, so an answer remembered by the previous read has to be
    // right as well.
    EXPECT_EQ(read(), c.expected) << c.label << ", read again";
  }
}

TEST(Templates, NewObjectHasEveryTemplateChildInOrder) {
  clsPROSplitParty split;
  EXPECT_EQ(split.XMLOutput(), "<splitparty><orderid/><name/><percent>0.00</percent></splitparty>");
}

// Children already there keep their place and text, and missing ones go at the end in template
// order. So name stays ahead of orderid here, although the template has them the other way round.
TEST(Templates, AdoptionAddsMissingChildrenAndKeepsUnknownOnes) {
  XmlNode root = LoadXMLRoot("<splitparty><extra>keep</extra><name>A</name></splitparty>", "splitparty");
  ASSERT_TRUE(root);
  clsPROSplitParty split(kAdopt, root);
  EXPECT_EQ(split.XMLOutput(),
            "<splitparty><extra>keep</extra><name>A</name><orderid/><percent>0.00</percent></splitparty>");
  // Adopting again changes nothing.
  const std::string before = split.XMLOutput();
  // Adopts its own element a second time; with every template child present, nothing may be added
  // or reset.
  split.XMLNode(split.XMLNode());
  EXPECT_EQ(split.XMLOutput(), before);
}

TEST(Templates, AdoptingAnEmptyElementAddsEveryChildInTemplateOrder) {
  XmlNode root = LoadXMLRoot("<caseparty/>", "caseparty");
  clsPROCaseParty party(kAdopt, root);
  EXPECT_EQ(party.XMLOutput(), "<caseparty><orderid/><name/><category/></caseparty>");
}

// A child is added only if the element has none of that name at that moment. The existing x keeps
// its 1 against the template's 9, and the second y is skipped because the first has just been
// added. The line breaks between the template's children are not copied.
TEST(Templates, GenerateMissingNodesAddsANameOnce) {
  XmlNode el = LoadXMLRoot("<a><x>1</x></a>", "a");
  GenerateMissingNodes(el, "<t>\r\n<x>9</x>\r\n\r\n<y/>\r\n<y>2</y>\r\n</t>\r\n\0\0");
  EXPECT_EQ(el.Xml(), "<a><x>1</x><y/></a>");
  GenerateMissingNodes(XmlNode(), "<t/>");  // nothing: no effect, no crash
}

TEST(Templates, ResourcesAreReadOnce) {
  const std::string& first = GetResourceData("xmlPROCaseParty", "QUORVELIXXML");
  // The count is compared with this starting point and not with a fixed number, since other tests
  // in the same process may have read resources already.
  const int reads = ResourceReadCount();
  const std::string& second = GetResourceData("XMLPROCASEPARTY", "QUORVELIXXML");
  EXPECT_EQ(first, second);
  EXPECT_EQ(ResourceReadCount(), reads + 1);  // the other spelling is another key
  GetResourceData("xmlPROCaseParty", "QUORVELIXXML");
  EXPECT_EQ(ResourceReadCount(), reads + 1);
  EXPECT_THROW(GetResourceData("xmlNoSuchThing", "QUORVELIXXML"), std::logic_error);
}

// The whole text must be one well-formed document whose single root has exactly the expected name,
// its case included. Failure is an empty node and not an exception, so callers test the result.
TEST(LoadXMLRoot, RefusesWhatIsNotTheRoot) {
  EXPECT_FALSE(LoadXMLRoot("", "qmrbill"));
  EXPECT_FALSE(LoadXMLRoot("<qmrbill><a></qmrbill>", "qmrbill"));
  EXPECT_FALSE(LoadXMLRoot("<other/>", "qmrbill"));
  EXPECT_FALSE(LoadXMLRoot("<QMRBILL/>", "qmrbill"));
  EXPECT_FALSE(LoadXMLRoot("<qmrbill/><qmrbill/>", "qmrbill"));
  // The length is given because a std::string built from the bare literal would end at the first
  // NUL and be empty, repeating the first check.
  EXPECT_FALSE(LoadXMLRoot(std::string("\0\0", 2), "qmrbill"));
  XmlNode ok = LoadXMLRoot(std::string("<qmrbill>\r\n  <a>1</a>\r\n</qmrbill>\0\0\0", 33), "qmrbill");
  ASSERT_TRUE(ok);
  // Line breaks and indentation between elements are dropped on loading, so the text written back
  // is the compact one.
  EXPECT_EQ(ok.Xml(), "<qmrbill><a>1</a></qmrbill>");
}

// A document type declaration does not make the load fail, but the entity it declares is not
// expanded: the reference stays in the text as its literal characters.
TEST(LoadXMLRoot, NoEntityExpansion) {
  XmlNode n = LoadXMLRoot("<!DOCTYPE a [<!ENTITY e \"boom\">]><a><b>&e;</b></a>", "a");
  ASSERT_TRUE(n);
  EXPECT_EQ(n.SelectChild("b").Text(), "&e;");
}

TEST(ElementOperations, StripAndClone) {
  XmlNode target = LoadXMLRoot("<t><uniqueid>ID7</uniqueid><x>old</x><orderid>3</orderid></t>", "t");
  XmlNode source =
      LoadXMLRoot("<s><orderid>1</orderid><uniqueid>ID1</uniqueid><x>new</x><y>a</y><y>b</y></s>", "s");
  // The target keeps its own uniqueid and orderid, loses its other children, and then receives
  // copies of the source's children whose names it does not yet have. That is why ID7 and 3
  // survive, x becomes "new", and only the first y arrives.
  CloneNode(source, target);
  EXPECT_EQ(target.Xml(), "<t><uniqueid>ID7</uniqueid><orderid>3</orderid><x>new</x><y>a</y></t>");
  EXPECT_EQ(source.SelectChild("x").Text(), "new");

  XmlNode bare = LoadXMLRoot("<t><uniqueid>ID1</uniqueid><orderid>2</orderid></t>", "t");
  const std::string before = bare.Xml();
  // Stripping spares uniqueid and orderid, so an element holding nothing else is unchanged.
  StripNode(bare);
  EXPECT_EQ(bare.Xml(), before);

  XmlNode noIds = LoadXMLRoot("<t/>", "t");
  // A target without ids of its own takes the source's, so afterwards both elements carry ID1.
  CloneNode(source, noIds);
  EXPECT_EQ(noIds.Xml(), "<t><orderid>1</orderid><uniqueid>ID1</uniqueid><x>new</x><y>a</y></t>");
}

TEST(ElementOperations, ChildBelongsToParent) {
  XmlNode parent = LoadXMLRoot("<p><c/></p>", "p");
  // Has the same text as the first parent but is another element, which shows that the test goes
  // by identity and not by content.
  XmlNode same = LoadXMLRoot("<p><c/></p>", "p");
  XmlNode child = parent.SelectChild("c");
  EXPECT_TRUE(ChildBelongsToParent(child, parent));
  EXPECT_FALSE(ChildBelongsToParent(child, same));
  // Created in the parent's document but not yet placed under it; sharing a document does not make
  // it a child.
  clsPROCaseParty detached(parent.Document());
  EXPECT_FALSE(ChildBelongsToParent(detached.XMLNode(), parent));
  parent.AppendChild(detached.XMLNode());
  // The object's own handle now answers true, because appending within one document moves the
  // element instead of copying it.
  EXPECT_TRUE(ChildBelongsToParent(detached.XMLNode(), parent));
}

TEST(ElementOperations, RemovedElementStaysReadable) {
  XmlNode parent = LoadXMLRoot("<p><caseparty><name>A</name></caseparty></p>", "p");
  auto party = std::make_shared<clsPROCaseParty>(kAdopt, parent.SelectChild("caseparty"));
  // Removal only takes the element out of its parent; the object that adopted it can go on reading
  // and writing it, as the lines below do.
  parent.RemoveChild(party->XMLNode());
  EXPECT_EQ(parent.Xml(), "<p/>");
  EXPECT_EQ(party->Name(), "A");
  party->Name("B");
  EXPECT_EQ(party->Name(), "B");
}

TEST(ElementOperations, AppendAcrossDocumentsCopies) {
  XmlNode parent = LoadXMLRoot("<p/>", "p");
  clsPROCaseParty elsewhere;  // a private document of its own
  elsewhere.Name("X");
  // A node cannot simply be moved between documents, so the returned handle stands for the copy in
  // the parent. Later changes meant for the parent have to go through that handle.
  XmlNode placed = parent.AppendChild(elsewhere.XMLNode());
  EXPECT_EQ(placed.SelectChild("name").Text(), "X");
  EXPECT_TRUE(ChildBelongsToParent(placed, parent));
}

}  // namespace
}  // namespace qv

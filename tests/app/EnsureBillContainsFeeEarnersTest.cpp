/*
 * Checks that a section is refused, with one error box naming it, while the open bill has a fee
 * earner group but no fee earner, and is let through silently once one is added.
 */
#include <gtest/gtest.h>

#include "app/ProgramBill.h"
#include "app/mdEnsureBillContainsFeeEarners.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::FakeContext;

TEST(EnsureBillContainsFeeEarners, AsksForAFeeEarnerOfTheOpenBill) {
  FakeContext fake;
  testing::BillBuilder b;
  // The builder and the program share one bill, so the fee earner added further down reaches the
  // check without setting this again.
  CurrentBill() = b.Shared();
  auto group = b.Group("A");
  for (const char* section : {"Chronology", "Other Work"}) {
    // The fake keeps its messages from one pass to the next; without this the second count would
    // be two.
    fake.messages.shown.clear();
    EXPECT_FALSE(EnsureBillContainsFeeEarners(section));
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "Fee Earner Required");
    EXPECT_EQ(fake.messages.shown[0].text,
              std::string("To enter the ") + section +
                  " section, the Bill must contain at least one Fee Earner and one Fee Earner Group.\r\n\r\n"
                  "These items can be added in the Fee Earners / Rates section in Bill Options.");
    EXPECT_EQ(fake.messages.shown[0].buttons, MessageButtons::OK);
    EXPECT_EQ(fake.messages.shown[0].category, MessageCategory::Error);
  }
  fake.messages.shown.clear();
  b.FeeEarner("JS", group);
  EXPECT_TRUE(EnsureBillContainsFeeEarners("Parties"));
  EXPECT_TRUE(fake.messages.shown.empty());
}

}  // namespace
}  // namespace qv

/*
 * Checks the rows that pair a tick box with a list of a part's enhancements, in the two boxes that
 * hold such rows. A row fills its list from the part in OrderID order, ticking it enables the list
 * and picks an entry, and unticking makes it read empty while the choice is kept. Rows and boxes
 * share the part but not their choices. The tests compare UniqueIDs, so they find the expected
 * enhancement through Part's added vector.
 */
#include <gtest/gtest.h>

#include "controls/EnhancementPickerRow.h"
#include "controls/PickerList.h"
#include "controls/mdControlLook.h"
#include "controls/oCheckBox.h"
#include "controls/oEnhancementsBox.h"
#include "controls/oPartyEnhancementsBox.h"
#include "model/entities/clsPROPart.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

// A part with the enhancements named, OrderIDs as given.
struct Part {
  explicit Part(std::vector<std::pair<std::string, long>> enhancements = {}) {
    part = builder.Part("Costs");
    for (const auto& [name, order] : enhancements) {
      auto e = part->AddEnhancement();
      e->Name(name);
      e->OrderID(order);
      // The vector keeps the order of adding, which can differ from the list's: with Urgency 2 and
      // Complexity 1, added[1] is the first entry.
      added.push_back(e);
    }
  }
  FakeContext context;
  BillBuilder builder;
  std::shared_ptr<clsPROPart> part;
  std::vector<std::shared_ptr<clsPROEnhancement>> added;
};

TEST(EnhancementsBox, WithoutEnhancementsEveryTickIsDisabled) {
  Part part;
  oEnhancementsBox box(part.part);
  oPartyEnhancementsBox party(part.part);
  // Two rows of one box and three of the other go through the same checks, so both boxes must
  // treat a part without enhancements alike.
  for (EnhancementPickerRow* row : {box.EnhancementRow(), box.CLSScheduleRow(), party.IPRow(), party.CLSRow(),
                                    party.CLSScheduleRow()}) {
    EXPECT_FALSE(row->Check()->Enabled());
    EXPECT_FALSE(row->List()->isEnabled());
    // A host may still tick it: with nothing to choose it reads empty.
    row->Include(true);
    EXPECT_EQ(row->EnhancementUniqueID(), "");
  }
}

TEST(EnhancementsBox, TickingAloneChoosesTheLowestOrderID) {
  Part part({{"Urgency", 2}, {"Complexity", 1}});
  oEnhancementsBox box(part.part);
  ASSERT_EQ(box.EnhancementRow()->List()->count(), 2);
  EXPECT_EQ(box.EnhancementRow()->List()->itemText(0), QStringLiteral("Complexity"));
  EXPECT_TRUE(box.EnhancementRow()->Check()->Enabled());
  // The tick box is usable as soon as there is something to choose, but the list stays off until
  // it is ticked.
  EXPECT_FALSE(box.EnhancementRow()->List()->isEnabled());
  box.IncludeInEnhancements(true);
  EXPECT_TRUE(box.EnhancementRow()->List()->isEnabled());
  EXPECT_EQ(box.EnhancementUniqueID(), part.added[1]->UniqueID());
  // The CLS schedule row is a row of its own.
  EXPECT_EQ(box.CLSScheduleEnhancementUniqueID(), "");
  box.IncludeInCLSScheduleEnhancements(true);
  box.CLSScheduleEnhancementUniqueID(part.added[0]->UniqueID());
  EXPECT_EQ(box.CLSScheduleEnhancementUniqueID(), part.added[0]->UniqueID());
  // Choosing Urgency in the schedule row must leave Complexity chosen in the row above.
  EXPECT_EQ(box.EnhancementUniqueID(), part.added[1]->UniqueID());
}

TEST(EnhancementsBox, UntickingReadsEmptyAndTickingRestores) {
  Part part({{"Urgency", 1}, {"Complexity", 2}});
  oEnhancementsBox box(part.part);
  box.IncludeInEnhancements(true);
  // The second entry is chosen on purpose: ticking alone would pick the first, so getting this one
  // back proves the choice was kept.
  box.EnhancementUniqueID(part.added[1]->UniqueID());
  box.IncludeInEnhancements(false);
  EXPECT_EQ(box.EnhancementUniqueID(), "");
  EXPECT_FALSE(box.EnhancementRow()->List()->isEnabled());
  box.IncludeInEnhancements(true);
  EXPECT_EQ(box.EnhancementUniqueID(), part.added[1]->UniqueID());
  // An ID that matches nothing leaves the choice as it was rather than clearing it.
  box.EnhancementUniqueID("no such enhancement");
  EXPECT_EQ(box.EnhancementUniqueID(), part.added[1]->UniqueID());
  box.EnhancementUniqueID("");
  EXPECT_EQ(box.EnhancementUniqueID(), part.added[1]->UniqueID());
}

TEST(EnhancementsBox, SizeFollowsShowCLSEnhancements) {
  Part part({{"Urgency", 1}});
  oEnhancementsBox box(part.part);
  EXPECT_EQ(PixelsToTwipsX(box.width()), oEnhancementsBox::kWidth);
  // The sizes are set in pixels and read back in twips. 1005 is 67 pixels and 390 is 26 at 15
  // twips a pixel, so nothing is lost in rounding.
  EXPECT_EQ(PixelsToTwipsY(box.height()), 1005);
  box.ShowCLSEnhancements(false);
  EXPECT_EQ(PixelsToTwipsY(box.height()), 390);
  // The hidden row still answers.
  box.IncludeInCLSScheduleEnhancements(true);
  EXPECT_EQ(box.CLSScheduleEnhancementUniqueID(), part.added[0]->UniqueID());
  oPartyEnhancementsBox party(part.part);
  EXPECT_EQ(PixelsToTwipsX(party.width()), 4695);
  EXPECT_EQ(PixelsToTwipsY(party.height()), 1635);
}

TEST(PartyEnhancementsBox, InstancesAndRowsAreIndependent) {
  Part part({{"Urgency", 1}, {"Complexity", 2}});
  oPartyEnhancementsBox calls(part.part), lettersIn(part.part), lettersOut(part.part);
  calls.IncludeInIPEnhancements(true);
  calls.IncludeInCLSEnhancements(true);
  calls.CLSEnhancementUniqueID(part.added[1]->UniqueID());
  // Ticking gave the IP row Urgency, the lowest OrderID, and the CLS row was then moved to
  // Complexity. The schedule row was never ticked and so reads empty.
  EXPECT_EQ(calls.IPEnhancementUniqueID(), part.added[0]->UniqueID());
  EXPECT_EQ(calls.CLSEnhancementUniqueID(), part.added[1]->UniqueID());
  EXPECT_EQ(calls.CLSScheduleEnhancementUniqueID(), "");
  // The other two boxes were built on the same part, so a tick stored in the part instead of the
  // box would show up here.
  for (const oPartyEnhancementsBox* other : {&lettersIn, &lettersOut}) {
    EXPECT_FALSE(other->IncludeInIPEnhancements());
    EXPECT_EQ(other->IPEnhancementUniqueID(), "");
  }
}

TEST(EnhancementsBox, WithoutAPartTheRowsKeepTheirDesignState) {
  oEnhancementsBox box(nullptr);
  // A null part differs from a part without enhancements, which disables the tick box. Here it
  // stays enabled, and ticking it still has to cope with an empty list.
  EXPECT_TRUE(box.EnhancementRow()->Check()->Enabled());
  box.IncludeInEnhancements(true);
  EXPECT_EQ(box.EnhancementUniqueID(), "");
}

}  // namespace
}  // namespace qv

/*
 * Checks the message boxes and the questions built on them. Each box goes to the fake message
 * service, which records it and hands back a prepared answer, so the tests set the answers first
 * and look at the recorded boxes afterwards. ConfirmDelete and CheckForBlanks turn the outcome
 * into a plain yes or no for their callers.
 */
#include <gtest/gtest.h>

#include "services/mdCheckForBlanks.h"
#include "services/mdConfirmCancelEdit.h"
#include "services/mdConfirmDelete.h"
#include "services/mdCustomMessages.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

TEST(Messages, ShowCustomMessagePassesAnswersThrough) {
  FakeContext fake;
  // The answers are used up in this order, one for each box.
  fake.messages.answers = {MessageResult::Yes, MessageResult::No, MessageResult::Cancel};
  EXPECT_EQ(ShowCustomMessage("t", "T", MessageButtons::YesNo, MessageCategory::Question), MessageResult::Yes);
  EXPECT_EQ(ShowCustomMessage("t", "T", MessageButtons::YesNoCancel, MessageCategory::Question), MessageResult::No);
  EXPECT_EQ(ShowCustomMessage("t", "T", MessageButtons::YesNoCancel, MessageCategory::Error), MessageResult::Cancel);
  ASSERT_EQ(fake.messages.shown.size(), 3u);
  EXPECT_EQ(fake.messages.shown[2].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(fake.messages.shown[2].category, MessageCategory::Error);
  EXPECT_FALSE(fake.messages.shown[2].platform);
}

TEST(Messages, EveryBoxLogsAndSoundsWhenThePreferencesSaySo) {
  FakeContext fake;
  TempFolder dir;
  fake.context.ProgramFolder = "/opt/quorvel";
  fake.context.DataFolder = dir.Path();
  // Both preferences are still off here, so this box must leave no trace. The log compared at the
  // end holds a single line, the one from the second box.
  ShowCustomMessage("t", "T", MessageButtons::OK, MessageCategory::Notice);
  EXPECT_TRUE(fake.platform.played.empty());
  fake.log = fake.playSound = true;
  ShowCustomMessage("t", "T", MessageButtons::OK, MessageCategory::Notice);
  // The sound is found below the program folder, while the log goes below the data folder.
  EXPECT_EQ(fake.platform.played, std::vector<std::string>{"/opt/quorvel/Sounds/Alert.wav"});
  EXPECT_EQ(TempFolder::Get(dir / "Logs/11-12-2026.txt"), "11/12/2026 09:30:00 : frmMessageBox Opened\r\n");
}

TEST(Messages, ConfirmDelete) {
  const struct {
    const char* noun;
    // Chooses the wording: "this" for a single item, "the selected" for a selection.
    bool selected;
    MessageResult answer;
    const char* text;
    bool result;
  } cases[] = {
      {"Counsel", false, MessageResult::No, "Are you sure you wish to delete this Counsel?", false},
      {"Counsel", false, MessageResult::Yes, "Are you sure you wish to delete this Counsel?", true},
      {"Chronology Steps", true, MessageResult::Yes, "Are you sure you wish to delete the selected Chronology Steps?",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new fake for each case, so the list of boxes starts empty and the count below is that of
    // one call.
    FakeContext fake;
    fake.messages.answers = {c.answer};
    EXPECT_EQ(ConfirmDelete(c.noun, c.selected), c.result);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, c.text);
    EXPECT_EQ(fake.messages.shown[0].title, "Delete?");
    EXPECT_EQ(fake.messages.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(fake.messages.shown[0].category, MessageCategory::Question);
  }
}

TEST(Messages, CheckForBlanksAndCancelEdit) {
  FakeContext fake;
  // A single space counts as filled in, since only empty text is blank. A list without fields
  // passes as well.
  EXPECT_TRUE(CheckForBlanks({"a", " ", "c"}));
  EXPECT_TRUE(CheckForBlanks({}));
  EXPECT_TRUE(fake.messages.shown.empty());
  // Two fields are empty, yet the user is told only once.
  EXPECT_FALSE(CheckForBlanks({"a", "", "c", "d", ""}));
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text, "Please complete all fields marked with a *");
  EXPECT_EQ(fake.messages.shown[0].title, "Required Fields");
  EXPECT_EQ(fake.messages.shown[0].buttons, MessageButtons::OK);

  // With empty text as the second argument no question is asked and the answer is yes. The count
  // of 1 is the box from the check above.
  EXPECT_TRUE(ConfirmCancelEdit("Fee Earner Group", ""));
  EXPECT_EQ(fake.messages.shown.size(), 1u);
}

}  // namespace
}  // namespace qv

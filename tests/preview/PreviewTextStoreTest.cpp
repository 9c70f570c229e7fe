/*
 * Checks the store that keeps cell texts in blocks of memory. Add copies a text in and returns a
 * handle, and the static Text turns a handle into a view without needing the store. Views point
 * straight into the blocks, so blocks must neither move nor be reused until the store is cleared.
 * Small texts share the block being filled, while long ones get a block of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "preview/PreviewTextStore.h"

namespace qv {
namespace {

// A text that tells its number apart from every other's, of varying length.
std::string NumberedText(std::size_t i) { return "text " + std::to_string(i) + std::string(i % 97, 'x'); }

// Each view is kept beside a separate copy and compared only after all the adding is done, so a
// block that moved or was overwritten on the way would show up as a mismatch.
TEST(PreviewTextStore, TextsStayWhereTheyAreAndUnchangedAcrossManyBlocks) {
  PreviewTextStore store;
  std::vector<std::pair<std::string_view, std::string>> given;
  std::size_t stored = 0;
  for (std::size_t i = 0; stored < 5 * PreviewTextStore::kBlockBytes; ++i) {
    const std::string text = NumberedText(i);
    given.emplace_back(PreviewTextStore::Text(store.Add(text)), text);
    stored += text.size();
  }
  ASSERT_GT(store.CapacityBytes(), 4 * PreviewTextStore::kBlockBytes);
  for (const auto& [view, text] : given) ASSERT_EQ(view, text);
}

TEST(PreviewTextStore, TextsOfEveryLengthReadBackWhole) {
  struct Case {
    const char* what;
    std::size_t length;
  };
  // The lengths sit around the points where storage changes. The four bytes taken off kBlockBytes
  // leave room for the stored length, so that text and length together fill one block exactly.
  const Case cases[] = {
      {"one character", 1},
      {"just under a block of its own", PreviewTextStore::kOwnBlockFrom - 5},
      {"a block of its own", PreviewTextStore::kOwnBlockFrom},
      {"exactly a block with its length", PreviewTextStore::kBlockBytes - 4},
      {"longer than a block", 3 * PreviewTextStore::kBlockBytes + 7},
  };
  PreviewTextStore store;
  // This opens the shared block that the long texts must not displace; "after" later has to fit
  // into it without adding capacity.
  const std::string_view before = PreviewTextStore::Text(store.Add("before"));
  std::vector<std::pair<std::string_view, std::string>> given;
  for (const Case& c : cases) {
    std::string text(c.length, 'a');
    // A different last character reveals a text cut short or read one byte off.
    text.back() = 'z';
    given.emplace_back(PreviewTextStore::Text(store.Add(text)), text);
  }
  // Texts after the long ones still go into the block being filled.
  const std::size_t capacity = store.CapacityBytes();
  const std::string_view after = PreviewTextStore::Text(store.Add("after"));
  EXPECT_EQ(store.CapacityBytes(), capacity);
  for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(given[i].first, given[i].second) << cases[i].what;
  EXPECT_EQ(before, "before");
  EXPECT_EQ(after, "after");
}

TEST(PreviewTextStore, EmptyTextsTakeNoRoom) {
  PreviewTextStore store;
  // An empty text has the null handle, which Text reads back as empty, so no block is ever made
  // for it.
  EXPECT_EQ(store.Add(""), nullptr);
  EXPECT_EQ(store.Add("", ""), nullptr);
  EXPECT_EQ(PreviewTextStore::Text(nullptr), "");
  EXPECT_EQ(store.CapacityBytes(), 0u);
}

TEST(PreviewTextStore, ATextAndWhatFollowsItAreStoredAsOneLeavingTheFirstAsItWas) {
  PreviewTextStore store;
  const PreviewTextStore::Handle first = store.Add("Attending");
  // The text passed in may itself be a view into the store. The last case gives the same stored
  // text as both halves, which must stay readable while the joined copy is written.
  const struct {
    std::string_view text, more, whole;
  } cases[] = {
      {PreviewTextStore::Text(first), " [1]", "Attending [1]"},
      {"", "only more", "only more"},
      {"only text", "", "only text"},
      {PreviewTextStore::Text(first), PreviewTextStore::Text(first), "AttendingAttending"},
  };
  for (const auto& c : cases) EXPECT_EQ(PreviewTextStore::Text(store.Add(c.text, c.more)), c.whole) << c.whole;
  EXPECT_EQ(PreviewTextStore::Text(first), "Attending");
}

TEST(PreviewTextStore, ClearingFreesEveryBlockAndTheStoreFillsAgain) {
  PreviewTextStore store;
  // Fills shared blocks with 200,000 bytes and then adds one text of two blocks' length, so that
  // Clear has both kinds to free.
  for (int i = 0; i < 1000; ++i) store.Add(std::string(200, 'q'));
  store.Add(std::string(PreviewTextStore::kBlockBytes * 2, 'w'));
  store.Clear();
  EXPECT_EQ(store.CapacityBytes(), 0u);
  EXPECT_EQ(PreviewTextStore::Text(store.Add("again")), "again");

  // The moved-from store must start a block of its own. Were it still writing into the block it
  // gave away, "left behind" could overwrite "kept".
  PreviewTextStore moved(std::move(store));
  const std::string_view kept = PreviewTextStore::Text(moved.Add("kept"));
  EXPECT_EQ(PreviewTextStore::Text(store.Add("left behind")), "left behind");  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(kept, "kept");
}

}  // namespace
}  // namespace qv

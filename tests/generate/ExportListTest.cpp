/*
 * Checks the rows of an export document, the list that holds them, and the table of traits for the
 * row kinds. Rows are built by Row or by hand, put into a clsPROExportItemHolder through shared
 * pointers, then read back by position, by kind or as a text dump. Positions count from 1, while
 * Items() and Kinds() are indexed from 0. The list keeps a kind beside each row, so the later
 * tests compare the two after rows are added, removed, copied, moved and taken.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/clsPROExportItemHolder.h"
#include "generate/mdExportGenerateCloneExportItem.h"
#include "generate/mdExportGenerateDuplicateExportItemHolder.h"
#include "model/entities/clsPROPart.h"
#include "support/ExportListDump.h"

namespace qv {
namespace {

ExportItemPtr Row(std::int32_t type, std::string text = {}) {
  auto row = std::make_shared<clsPROExportItem>();
  row->ItemType = type;
  row->Text = std::move(text);
  return row;
}

TEST(ExportItem, NewRowHasTheDefaults) {
  clsPROExportItem row;
  EXPECT_EQ(row.TTime, "00:00");
  EXPECT_TRUE(row.RowBefore);
  EXPECT_FALSE(row.Hide || row.Ignore || row.Bold || row.CLS);
  EXPECT_TRUE(row.Text.empty() && row.ItemNumber.empty());
  EXPECT_FALSE(row.HasMoney());
  EXPECT_TRUE(row.Visible());
  EXPECT_EQ(testing::DumpExportItem(row), "0 itPartStart");
}

TEST(ExportItem, ClonePropertiesNameAllButHideAndIgnore) {
  std::string_view names = clsPROExportItem::kCloneProperties;
  // Starts at 1 because the names are separated by commas: 44 commas stand between 45 names.
  int count = 1;
  for (char c : names) count += c == ',';
  EXPECT_EQ(count, 45);
  // A search for a piece of text, so no property whose name merely contains Hide may be in the
  // list either.
  EXPECT_EQ(names.find("Hide"), std::string_view::npos);
  EXPECT_EQ(names.find("Ignore"), std::string_view::npos);
}

TEST(ExportItem, CloneCopiesEverythingButHideAndIgnore) {
  clsPROExportItem source;
  source.ItemType = itAttendance;
  source.SummaryItemType = 7;
  source.PartyAttendanceType = 3;
  source.CommsType = 2;
  source.Bold = source.Underline = source.CLS = source.TravelAndWaiting = source.AdditionalLiability = true;
  source.SixColumnSpecific = source.ContainsNotes = source.Estimated = source.PartClaimed = true;
  source.ForceStandardAttendanceFormat = source.AllowCombination = true;
  source.RowBefore = false;
  source.Hide = source.Ignore = true;
  source.Text = "text";
  source.TTime = "01:30";
  source.dDate = "01/02/2010";
  source.ScheduleName = "name";
  source.ScheduleID = "id";
  source.CLSScheduleText = "cls";
  source.AdditionalText = " (Enhancements Within)";
  source.NoteNumber = "3";
  source.NoteText = "note";
  source.ItemNumber = "12";
  source.ScheduleNumber = 4;
  source.VAT = Money::FromRaw(1);
  source.Dibs = Money::FromRaw(2);
  source.ProfitCosts = Money::FromRaw(3);
  source.GeneralValue = Money::FromRaw(4);
  source.OriginalFigure = Money::FromRaw(5);
  source.BillFeeSolicitorsSuccessFee = Money::FromRaw(6);
  source.BillFeeSolicitorsSuccessFeeVAT = Money::FromRaw(7);

  const ExportItemPtr clone = CloneExportItem(source);
  EXPECT_FALSE(clone->Hide);
  EXPECT_FALSE(clone->Ignore);
  // Hide and Ignore are not cloned, so they are set by hand here; after that the two dumps must
  // match in full.
  clone->Hide = clone->Ignore = true;
  EXPECT_EQ(testing::DumpExportItem(*clone), testing::DumpExportItem(source));

  clone->Text = "changed";
  EXPECT_EQ(source.Text, "text");
}

TEST(ExportItem, CloneSharesLinks) {
  clsPROExportItem source;
  source.Part = std::make_shared<clsPROPart>();
  const ExportItemPtr clone = CloneExportItem(source);
  EXPECT_EQ(clone->Part.get(), source.Part.get());
}

TEST(ExportList, NewListIsEmptyAndDuplicatesToNothing) {
  clsPROExportItemHolder list, copy;
  EXPECT_EQ(list.ItemCount(), 0);
  DuplicateExportItemHolder(list, copy);
  EXPECT_EQ(copy.ItemCount(), 0);
}

TEST(ExportList, PositionsOutsideTheListThrowAndChangeNothing) {
  clsPROExportItemHolder list;
  list.AddItem(Row(itText, "a"));
  // With one row in the list, 1 is the sole valid position: 0 lies before it, 2 just past it, and
  // -1 must not be taken for a count from the end.
  for (long position : {0L, 2L, -1L}) {
    EXPECT_THROW((void)list.Item(position), std::out_of_range) << position;
    EXPECT_THROW(list.RemoveItem(position), std::out_of_range) << position;
  }
  EXPECT_EQ(list.ItemCount(), 1);
}

TEST(ExportList, RowsAreSharedBetweenLists) {
  clsPROExportItemHolder a, b;
  auto row = Row(itText, "old");
  a.AddItem(row);
  b.AddItem(row);
  // Both lists hold the same pointer, so a change made through one is seen through the other; a
  // list that needs rows of its own has to clone them, as DuplicateExportItemHolder does.
  a.Item(1)->Text = "new";
  EXPECT_EQ(b.Item(1)->Text, "new");
}

TEST(ExportList, RemovingFromTheEndRemovesAdjacentRows) {
  clsPROExportItemHolder list;
  for (std::int32_t t : {itText, itSectionStart, itSectionStart, itText, itSectionStart}) list.AddItem(Row(t));
  // Goes from the last position down because a removal moves the later rows one place forward.
  // With section starts at 2, 3 and 5, it removes 5, 3, then 2; going up, removing 2 would bring
  // the next start to 2, and the step to 3 would pass over it.
  for (long i = list.ItemCount(); i >= 1; --i)
    if (list.Item(i)->ItemType == itSectionStart) list.RemoveItem(i);
  ASSERT_EQ(list.ItemCount(), 2);
  EXPECT_EQ(list.Item(1)->ItemType, itText);
  EXPECT_EQ(list.Item(2)->ItemType, itText);

  list.AddItem(Row(itSectionEnd));
  list.AddItem(Row(itText, "last"));
  EXPECT_EQ(list.RemoveItemsIf([](const clsPROExportItem& r) { return r.ItemType == itText && r.Text.empty(); }), 2u);
  ASSERT_EQ(list.ItemCount(), 2);
  EXPECT_EQ(list.Item(2)->Text, "last");
}

TEST(ExportList, DuplicateClonesInOrderAfterWhatTheDestinationHeld) {
  clsPROExportItemHolder source, destination;
  destination.AddItem(Row(itText, "kept"));
  auto hidden = Row(itHeading, "h");
  hidden->Hide = true;
  source.AddItem(hidden);
  source.AddItem(Row(itText, "t"));
  DuplicateExportItemHolder(source, destination);
  EXPECT_EQ(testing::DumpExportList(destination),
            "3 itText text=\"kept\"\n"
            "4 itHeading text=\"h\"\n"
            "3 itText text=\"t\"\n");
  EXPECT_NE(destination.Item(2).get(), hidden.get());
  EXPECT_TRUE(hidden->Hide);

  DuplicateExportItemHolder(destination, destination);  // the count is taken once
  EXPECT_EQ(destination.ItemCount(), 6);
}

TEST(ExportList, ItemTypeNames) {
  EXPECT_EQ(ItemTypeName(itPartStart), "itPartStart");
  EXPECT_EQ(ItemTypeName(itBulkProfitCosts), "itBulkProfitCosts");
  EXPECT_EQ(ItemTypeName(itNotesEnd), "itNotesEnd");
  for (int unused : {28, 49, 54, 61, -1}) EXPECT_TRUE(ItemTypeName(unused).empty()) << unused;
}

// A row kept when blank is never cleared for want of money, so a kind that
// bears money must not be one; and a value that names no kind has no traits.
TEST(ExportList, ItemTypeTraitsAgreeWithTheKinds) {
  // The range runs one value past each end, so TraitsOf must also answer for -1 and
  // kItemTypeCount, values that name no kind.
  for (std::int32_t type = -1; type <= kItemTypeCount; ++type) {
    const ItemTypeTraits& traits = TraitsOf(type);
    if (traits.IsKeptWhenBlank()) {
      EXPECT_EQ(traits.money, ItemMoney::None) << type;
    }
    if (traits.name.empty()) {
      EXPECT_EQ(traits.flags, 0) << type;
      EXPECT_EQ(traits.money, ItemMoney::None) << type;
    }
  }
  EXPECT_EQ(TraitsOf(kItemTypeCount - 1).name, "itNotesEnd");
}


// The kinds a list keeps beside its rows follow every change of the list,
// and the walks by kind give the rows of those kinds in order.
TEST(ExportList, KindsFollowTheRowsThroughEveryChange) {
  clsPROExportItemHolder list;
  // A row's text is its position when added, so the digits joined by texts below show which rows
  // are there and in what order.
  for (std::int32_t t : {itText, itSectionStart, itHeading, itText, itSectionEnd, itSubTotal, itText})
    list.AddItem(Row(t, std::to_string(list.ItemCount() + 1)));
  list.AddItem(nullptr);
  auto kindsAgree = [](const clsPROExportItemHolder& l) {
    if (l.Kinds().size() != l.Items().size()) return false;
    for (std::size_t i = 0; i < l.Items().size(); ++i)
      if (l.Kinds()[i] != (l.Items()[i] ? l.Items()[i]->ItemType : clsPROExportItemHolder::kNoKind)) return false;
    return true;
  };
  auto texts = [](const auto& rows) {
    std::string joined;
    for (const auto& row : rows) joined += !row ? "0" : row->Text.empty() ? "-" : row->Text;
    return joined;
  };
  EXPECT_TRUE(kindsAgree(list));
  EXPECT_EQ(texts(list.OfKind(itText)), "147");
  // Rows come in the order of the list, not of the kinds asked for: the section start at 2
  // precedes the end at 5.
  EXPECT_EQ(texts(list.OfKinds({itSectionEnd, itSectionStart})), "25");
  EXPECT_EQ(texts(list.OfKind(itVAT)), "");
  EXPECT_EQ(texts(list.UpToLast(itSectionEnd)), "12345");
  EXPECT_TRUE(list.UpToLast(itVAT).empty());

  list.RemoveItem(2);
  EXPECT_TRUE(kindsAgree(list));
  EXPECT_EQ(texts(list.OfKind(itText)), "147");

  // A test that throws leaves the list and its kinds as they were.
  EXPECT_THROW(list.RemoveItemsIf([](const clsPROExportItem& r) -> bool {
    // The itText rows before the subtotal have already been answered with true when this throws,
    // so none of those removals may have taken effect.
    if (r.ItemType == itSubTotal) throw std::runtime_error("test");
    return r.ItemType == itText;
  }),
               std::runtime_error);
  EXPECT_EQ(list.ItemCount(), 7);
  EXPECT_TRUE(kindsAgree(list));
  EXPECT_EQ(list.RemoveItemsIf([](const clsPROExportItem& r) { return r.ItemType == itText; }), 3u);
  EXPECT_TRUE(kindsAgree(list));
  // Row 2 went by position and 1, 4 and 7 by the test, so 3, 5, 6 and the null remain; the null
  // stays because the test takes a reference and has no row to judge there.
  EXPECT_EQ(texts(list.Items()), "3560");

  clsPROExportItemHolder copy;
  // Copies from the last index to the first, so the new list holds null, 6, 5, 3. The condition
  // tests i before lowering it, which lets an unsigned index reach 0 without wrapping inside the
  // loop.
  for (std::size_t i = list.Items().size(); i-- > 0;) copy.AddItemFrom(list, i);
  EXPECT_TRUE(kindsAgree(copy));
  EXPECT_EQ(texts(copy.OfKinds({itHeading, itSubTotal})), "63");

  clsPROExportItemHolder moved = std::move(copy);
  EXPECT_TRUE(kindsAgree(moved));
  EXPECT_EQ(moved.ItemCount(), 4);

  // A row taken into a new list leaves a null behind and keeps its kind.
  clsPROExportItemHolder taken;
  taken.TakeItemFrom(moved, 1);
  EXPECT_TRUE(kindsAgree(taken));
  EXPECT_EQ(texts(taken.Items()), "6");
  EXPECT_EQ(moved.Items()[1], nullptr);
}

// The walks that ask for rows ahead of them reach every row once, in order,
// whatever the list's length against how far ahead they ask (nulls among the
// rows, a list shorter than the distance, the last rows); letting go of the
// rows that way frees each and leaves the list empty.
TEST(ExportList, WalksAheadReachEveryRowAndClearLetsGoOfEach) {
  for (const std::size_t length : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 16u, 17u, 40u}) {
    SCOPED_TRACE(length);
    clsPROExportItemHolder list;
    std::vector<std::weak_ptr<clsPROExportItem>> held;
    std::string all, texts;
    std::size_t upToLastSubTotal = 0;
    for (std::size_t i = 0; i < length; ++i) {
      // Indices 3, 10, 17 and so on become nulls. For length 8 the whole walk reads "abc0efgh",
      // the itText rows read "bcefh", and the walk up to the last subtotal, g, reads "abc0efg".
      if (i % 7 == 3) {
        list.AddItem(nullptr);
        all += '0';
        continue;
      }
      const std::int32_t kind = i % 3 == 0 ? itSubTotal : itText;
      auto row = Row(kind, std::string(1, static_cast<char>('a' + i % 26)));
      // Holds the row weakly; since the shared pointer is then moved into the list, the list is
      // its sole owner and clearing can free it.
      held.push_back(row);
      list.AddItem(std::move(row));
      all += static_cast<char>('a' + i % 26);
      if (kind == itText) texts += static_cast<char>('a' + i % 26);
      if (kind == itSubTotal) upToLastSubTotal = all.size();
    }
    auto joined = [](const auto& rows) {
      std::string out;
      for (const auto& row : rows) out += row ? row->Text : std::string("0");
      return out;
    };
    EXPECT_EQ(joined(list.Walk()), all);
    EXPECT_EQ(joined(list.OfKind(itText)), texts);
    const auto upToLast = list.UpToLast(itSubTotal);
    EXPECT_EQ(joined(upToLast), all.substr(0, upToLastSubTotal));
    for (std::size_t i = 0; i < upToLast.size(); ++i) EXPECT_EQ(upToLast[i], list.Items()[i]);
    list.Prefetch(length);  // beyond the list: nothing
    list.Clear();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_TRUE(list.Kinds().empty());
    // upToLast is still in scope here, so it must not own the rows it walks, or they would not
    // have expired.
    for (const auto& row : held) EXPECT_TRUE(row.expired());
  }
}

}  // namespace
}  // namespace qv

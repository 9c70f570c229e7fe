#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateCloneExportItem.h"
#include "model/document/LinkAnchor.h"
#include "model/document/ModelLink.h"
#include "model/entities/clsPROCounsel.h"

namespace qv {
namespace {

static_assert(sizeof(ModelLink<clsPROCounsel>) == sizeof(void*));

using CounselLink = ModelLink<clsPROCounsel>;

// Two objects linked by a and b, with every other owner gone: each lives on
// its links alone. After an operation on the links, which object each link
// holds, which objects are still alive, and how many links each counts.
TEST(ModelLink, OperationsKeepTheCountsAndFreeWithTheLastLink) {
  enum Holds { kNone, kX, kY, kNew };
  struct Case {
    const char* name;
    std::function<void(CounselLink& a, CounselLink& b)> act;
    Holds a, b;
    bool xAlive, yAlive;
  };
  const Case cases[] = {
      {"nothing", [](CounselLink&, CounselLink&) {}, kX, kY, true, true},
      {"copy assigned", [](CounselLink& a, CounselLink& b) { b = a; }, kX, kX, true, false},
      {"move assigned", [](CounselLink& a, CounselLink& b) { b = std::move(a); }, kNone, kX, true, false},
      {"copy assigned to itself",
       [](CounselLink& a, CounselLink&) {
         CounselLink& same = a;
         a = same;
       },
       kX, kY, true, true},
      {"move assigned to itself",
       [](CounselLink& a, CounselLink&) {
         CounselLink& same = a;
         a = std::move(same);
       },
       kX, kY, true, true},
      {"reset", [](CounselLink& a, CounselLink&) { a.reset(); }, kNone, kY, false, true},
      {"assigned null", [](CounselLink& a, CounselLink&) { a = nullptr; }, kNone, kY, false, true},
      {"swapped", [](CounselLink& a, CounselLink& b) { a.swap(b); }, kY, kX, true, true},
      {"copied, then the original reset",
       [](CounselLink& a, CounselLink& b) {
         CounselLink copy(a);
         a.reset();
         EXPECT_TRUE(copy);
         b = copy;
       },
       kNone, kX, true, false},
      {"moved into a link that goes",
       [](CounselLink& a, CounselLink&) { CounselLink moved(std::move(a)); },
       kNone, kY, false, true},
      {"assigned the other's owner",
       [](CounselLink& a, CounselLink& b) { a = std::shared_ptr<clsPROCounsel>(b); },
       kY, kY, false, true},
      {"assigned a new owner",
       [](CounselLink& a, CounselLink&) { a = std::make_shared<clsPROCounsel>(); },
       kNew, kY, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto x = std::make_shared<clsPROCounsel>();
    auto y = std::make_shared<clsPROCounsel>();
    clsPROCounsel* px = x.get();
    clsPROCounsel* py = y.get();
    const std::weak_ptr<clsPROCounsel> wx = x, wy = y;
    {
      CounselLink a = x;
      CounselLink b = y;
      x.reset();
      y.reset();
      c.act(a, b);
      auto holds = [&](const CounselLink& link) {
        return !link ? kNone : link.get() == px ? kX : link.get() == py ? kY : kNew;
      };
      EXPECT_EQ(holds(a), c.a);
      EXPECT_EQ(holds(b), c.b);
      EXPECT_EQ(!wx.expired(), c.xAlive);
      EXPECT_EQ(!wy.expired(), c.yAlive);
      const int linksToX = (a.get() == px) + (b.get() == px);
      const int linksToY = (a.get() == py) + (b.get() == py);
      if (c.xAlive) {
        EXPECT_EQ(LinkAnchor::Links(px), static_cast<std::size_t>(linksToX));
      }
      if (c.yAlive) {
        EXPECT_EQ(LinkAnchor::Links(py), static_cast<std::size_t>(linksToY));
      }
    }
    // The last links gone, both objects are freed (and the anchors with them).
    EXPECT_TRUE(wx.expired());
    EXPECT_TRUE(wy.expired());
  }
}

TEST(ModelLink, TurnsBackIntoAnOwnerSharingTheOriginalCount) {
  auto owner = std::make_shared<clsPROCounsel>();
  const std::weak_ptr<clsPROCounsel> weak = owner;
  CounselLink link = owner;
  EXPECT_EQ(owner.use_count(), 2);  // the owner and the anchor

  const std::shared_ptr<clsPROCounsel> back = link;
  EXPECT_EQ(back.get(), owner.get());
  EXPECT_EQ(owner.use_count(), 3);
  EXPECT_FALSE(back.owner_before(owner) || owner.owner_before(back));
  const std::shared_ptr<StoredObject> base = link;
  EXPECT_EQ(base.get(), static_cast<StoredObject*>(owner.get()));
  EXPECT_FALSE(base.owner_before(owner) || owner.owner_before(base));

  // A second link made from another owner of the object shares the anchor.
  CounselLink second = back;
  EXPECT_EQ(LinkAnchor::Links(owner.get()), 2u);
  EXPECT_EQ(owner.use_count(), 4);

  // An owner made from a link keeps the object after every link is gone.
  owner.reset();
  link.reset();
  second.reset();
  EXPECT_FALSE(weak.expired());
  EXPECT_EQ(back.use_count(), 2);  // back and base

  EXPECT_EQ(std::shared_ptr<clsPROCounsel>(CounselLink()), nullptr);
  EXPECT_EQ(CounselLink(std::shared_ptr<clsPROCounsel>()), nullptr);
}

TEST(ModelLink, ComparesWithLinksOwnersAndNull) {
  auto x = std::make_shared<clsPROCounsel>();
  auto y = std::make_shared<clsPROCounsel>();
  const CounselLink toX = x, alsoToX = x, toY = y, none;
  EXPECT_TRUE(toX == alsoToX);
  EXPECT_TRUE(toX != toY);
  EXPECT_TRUE(toX == x);
  EXPECT_TRUE(x == toX);
  EXPECT_TRUE(toX != y);
  EXPECT_TRUE(y != toX);
  EXPECT_TRUE(none == nullptr);
  EXPECT_TRUE(nullptr == none);
  EXPECT_TRUE(toX != nullptr);
  EXPECT_TRUE(none == std::shared_ptr<clsPROCounsel>());
  EXPECT_TRUE(none != toX);
  EXPECT_FALSE(none);
  EXPECT_TRUE(toX);
  EXPECT_EQ(&*toX, x.get());
  EXPECT_EQ(toX.operator->(), x.get());
}

// Rows outlive edits in the generation cache: a row and its clones keep the
// objects they link after the model let them go.
TEST(ModelLink, RowsKeepTheirObjectsAlive) {
  auto counsel = std::make_shared<clsPROCounsel>();
  const std::weak_ptr<clsPROCounsel> weak = counsel;
  auto row = std::make_shared<clsPROExportItem>();
  row->Counsel = counsel;
  ExportItemPtr clone = CloneExportItem(*row);
  counsel.reset();
  row.reset();
  ASSERT_FALSE(weak.expired());
  EXPECT_EQ(clone->Counsel.get(), weak.lock().get());
  clone.reset();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace qv

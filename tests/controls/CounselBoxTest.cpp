#include <gtest/gtest.h>

#include "controls/PickerList.h"
#include "controls/mdDialogOpeners.h"
#include "controls/oCheckBox.h"
#include "controls/oCounselBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

// A counsel editor that runs a step of the test when it is shown.
struct ScriptedEditor : IModalDialog {
  ScriptedEditor(std::function<void()> onShow, int& shown) : onShow(std::move(onShow)), shown(shown) {}
  void ShowModal() override {
    ++shown;
    if (onShow) onShow();
  }
  void Unload() override {}
  std::function<void()> onShow;
  int& shown;
};

// Registers a counsel editor for the length of a test; `edit` is what the
// user does in it, given the counsel (none for a new one).
struct ScriptedCounselEditor {
  ScriptedCounselEditor() {
    RegisterCounselEditor([this](const std::shared_ptr<clsPROBill>& bill, const std::shared_ptr<clsPROCounsel>& c)
                              -> std::unique_ptr<IModalDialog> {
      return std::make_unique<ScriptedEditor>([this, bill, c] { edit(*bill, c); }, shown);
    });
  }
  ~ScriptedCounselEditor() { RegisterCounselEditor(nullptr); }
  std::function<void(clsPROBill&, const std::shared_ptr<clsPROCounsel>&)> edit = [](clsPROBill&, const auto&) {};
  int shown = 0;
};

struct CounselBill {
  CounselBill() {
    plain = Add("Ms Plain", false);
    withFee = Add("Mr Fee", true);
  }
  std::shared_ptr<clsPROCounsel> Add(const std::string& name, bool successFee) {
    auto counsel = builder.Bill().AddCounsel();
    counsel->Name(name);
    counsel->SuccessFee(successFee);
    return counsel;
  }
  FakeContext context;
  BillBuilder builder;
  std::shared_ptr<clsPROCounsel> plain, withFee;
};

// The names of the counsel reported, in order.
struct Reports {
  explicit Reports(oCounselBox& box) {
    QObject::connect(&box, &oCounselBox::CounselSelected,
                     [this](const std::shared_ptr<clsPROCounsel>& c) { names.push_back(c ? c->Name() : "(none)"); });
  }
  std::vector<std::string> names;
};

TEST(CounselBox, WithoutCounselOnlyAddIsOffered) {
  FakeContext context;
  BillBuilder builder;
  {
    ScriptedCounselEditor editor;
    oCounselBox box(builder.Shared());
    EXPECT_FALSE(box.CounselCheck()->Enabled());
    EXPECT_FALSE(box.EditButton()->Enabled());
    EXPECT_TRUE(box.AddButton()->Enabled());
    editor.edit = [](clsPROBill& bill, const auto&) { bill.AddCounsel()->Name("Mr New"); };
    box.AddCounsel();
    EXPECT_EQ(editor.shown, 1);
    EXPECT_TRUE(box.CounselCheck()->Enabled());
    ASSERT_EQ(box.List()->count(), 1);
    EXPECT_EQ(box.List()->currentIndex(), -1);
    EXPECT_FALSE(box.EditButton()->Enabled());
  }
  // Until the program registers the counsel editor, Add and Edit stay off.
  oCounselBox box(builder.Shared());
  EXPECT_FALSE(box.AddButton()->Enabled());
  box.Counsel(true);
  EXPECT_FALSE(box.EditButton()->Enabled());
}

TEST(CounselBox, TickingReportsTheCounselOnceMoreThanTheSelection) {
  CounselBill bill;
  oCounselBox box(bill.builder.Shared());
  Reports reports(box);
  box.Counsel(true);  // nothing selected: the first counsel is, then the tick
  EXPECT_EQ(reports.names, (std::vector<std::string>{"Ms Plain", "Ms Plain"}));
  box.Counsel(false);
  reports.names.clear();
  box.Counsel(true);  // the selection stays: the tick alone
  EXPECT_EQ(reports.names, (std::vector<std::string>{"Ms Plain"}));
  EXPECT_EQ(box.CounselUniqueID(), bill.plain->UniqueID());
}

TEST(CounselBox, DependentFieldsFollowTheChoices) {
  CounselBill bill;
  oCounselBox box(bill.builder.Shared());
  box.Counsel(true);
  box.CounselUniqueID(bill.withFee->UniqueID());
  EXPECT_TRUE(box.SuccessFeeCheck()->Enabled());
  EXPECT_TRUE(box.SuccessFee());
  EXPECT_TRUE(box.OverrideCheck()->Enabled());
  box.OverrideSuccessFeeVAT(true);
  EXPECT_TRUE(box.RateBox()->Enabled());
  box.SuccessFeeVATRate(QStringLiteral("17.5"));
  EXPECT_EQ(box.SuccessFeeVATRate(), QStringLiteral("17.50"));

  // Unticking the counsel clears the success fee, its override and the rate.
  box.Counsel(false);
  EXPECT_FALSE(box.SuccessFee());
  EXPECT_FALSE(box.SuccessFeeCheck()->Enabled());
  EXPECT_FALSE(box.OverrideSuccessFeeVAT());
  EXPECT_FALSE(box.RateBox()->Enabled());
  EXPECT_EQ(box.SuccessFeeVATRate(), QStringLiteral("0.00"));
  EXPECT_EQ(box.CounselUniqueID(), "");
  // The list keeps its choice: ticking again brings it back.
  box.Counsel(true);
  EXPECT_EQ(box.CounselUniqueID(), bill.withFee->UniqueID());

  // Choosing the counsel again ticks the success fee; one without a
  // success fee clears it all.
  box.CounselUniqueID(bill.withFee->UniqueID());
  EXPECT_TRUE(box.SuccessFee());
  box.OverrideSuccessFeeVAT(true);
  box.SuccessFeeVATRate(QStringLiteral("5"));
  box.CounselUniqueID(bill.plain->UniqueID());
  EXPECT_FALSE(box.SuccessFeeCheck()->Enabled());
  EXPECT_FALSE(box.SuccessFee());
  EXPECT_FALSE(box.OverrideSuccessFeeVAT());
  EXPECT_EQ(box.SuccessFeeVATRate(), QStringLiteral("0.00"));

  // An ID naming no counsel leaves the choice.
  box.CounselUniqueID("no such counsel");
  EXPECT_EQ(box.CounselUniqueID(), bill.plain->UniqueID());
}

TEST(CounselBox, HostLoadsASavedDisbursementInItsOrder) {
  CounselBill bill;
  oCounselBox box(bill.builder.Shared());
  box.Counsel(true);
  box.CounselUniqueID(bill.withFee->UniqueID());
  box.SuccessFee(false);
  box.OverrideSuccessFeeVAT(false);
  box.SuccessFeeVATRate(QStringLiteral("0"));
  EXPECT_TRUE(box.Counsel());
  EXPECT_FALSE(box.SuccessFee());
  EXPECT_EQ(box.CounselUniqueID(), bill.withFee->UniqueID());
}

TEST(CounselBox, EditShowsTheNewNameWithTheSameCounselSelected) {
  CounselBill bill;
  ScriptedCounselEditor editor;
  oCounselBox box(bill.builder.Shared());
  box.Counsel(true);
  box.CounselUniqueID(bill.withFee->UniqueID());
  Reports reports(box);
  editor.edit = [](clsPROBill&, const std::shared_ptr<clsPROCounsel>& c) {
    ASSERT_TRUE(c);
    c->Name("Mr Fee KC");
  };
  box.EditButton()->Click();
  EXPECT_EQ(editor.shown, 1);
  EXPECT_EQ(box.List()->currentText(), QStringLiteral("Mr Fee KC"));
  EXPECT_EQ(box.CounselUniqueID(), bill.withFee->UniqueID());
  EXPECT_EQ(reports.names, (std::vector<std::string>{"Mr Fee KC"}));
  EXPECT_TRUE(box.EditButton()->Enabled());
}

TEST(CounselBox, TickedWithNoCounselReadsEmpty) {
  FakeContext context;
  BillBuilder builder;
  oCounselBox box(builder.Shared());
  Reports reports(box);
  box.Counsel(true);
  EXPECT_EQ(box.CounselUniqueID(), "");
  EXPECT_TRUE(reports.names.empty());
}

}  // namespace
}  // namespace qv

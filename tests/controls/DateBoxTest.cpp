/*
 * Types dates into a date box, or sets them from code, and checks the text shown, the refusal
 * colour, the focus and what the bill remembers. DateWindow opens a bill and fixes its last year
 * and date before it builds the box, which reads them. Leaving the box triggers the check of typed
 * text: a good date is rewritten in full, a bad one stays, turns pink and gets the focus back.
 * 01/01/1700 stands for no date.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/ProgramBill.h"
#include "controls/mdControlLook.h"
#include "controls/oCheckBox.h"
#include "controls/oDateBox.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

// A bill open in a context whose clock says 11/12/2026, with a date box
// in a shown window.
struct DateWindow {
  // The bill must be current and filled in before the box is created, because a new box takes its
  // opening date from it.
  explicit DateWindow(long lastYear = 2015, const std::string& lastDate = "") {
    CurrentBill() = bill.Shared();
    bill.Bill().LastYearEntered(lastYear);
    bill.Bill().LastDateEntered(lastDate);
    box = new oDateBox;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TypeAndLeave(const QString& text) {
    box->TextBox()->setFocus();
    box->TextBox()->clear();
    QTest::keyClicks(box->TextBox(), text);
    other->setFocus(Qt::TabFocusReason);
    // Events still waiting after the focus change are handled here, so the checks see where the
    // focus finally rests.
    QApplication::processEvents();
  }
  bool Pink() const { return BoxBackColour(box->TextBox()) == colours::kRefused; }

  // Members are destroyed in reverse order, so the window and the box inside it go before the bill
  // and the context.
  FakeContext context;
  BillBuilder bill;
  QWidget window;
  oDateBox* box = nullptr;
  QLineEdit* other = new QLineEdit;
};

TEST(DateBox, Typing) {
  struct Case {
    const char* typed;
    const char* shown;
    bool refused;
    long yearAfter;
  };
  // A missing year comes from the bill: 5.3 with 2015 remembered gives 05/03/2015. A year typed in
  // full replaces it, so 5-3-2014 leaves 2014, while the null date is accepted and leaves 2015
  // alone.
  const Case cases[] = {
      {"5.3", "05/03/2015", false, 2015},      {"5 3", "05/03/2015", false, 2015},
      {"5-3-2014", "05/03/2014", false, 2014}, {"01/01/1700", "01/01/1700", false, 2015},
      {"31/02/2015", "31/02/2015", true, 2015}, {"abc", "abc", true, 2015},
      {"", "01/01/1700", true, 2015},
  };
  for (const auto& c : cases) {
    DateWindow w;
    w.TypeAndLeave(QString::fromLatin1(c.typed));
    EXPECT_EQ(w.box->Text().toStdString(), c.shown) << c.typed;
    EXPECT_EQ(w.Pink(), c.refused) << c.typed;
    EXPECT_EQ(w.box->TextBox()->hasFocus(), c.refused) << c.typed;
    EXPECT_EQ(w.bill.Bill().LastYearEntered(), c.yearAfter) << c.typed;
  }
}

TEST(DateBox, RemembersTheLastDateButNotTheNullDate) {
  DateWindow w;
  w.TypeAndLeave("5.3");
  EXPECT_EQ(w.bill.Bill().LastDateEntered(), "05/03/2015");
  w.box->Text(QStringLiteral("01/01/1700"));
  EXPECT_EQ(w.bill.Bill().LastDateEntered(), "05/03/2015");
  // A new box opens on the last date typed.
  oDateBox next;
  EXPECT_EQ(next.Text(), QStringLiteral("05/03/2015"));
}

TEST(DateBox, NewBoxInAFreshBillShowsTheFirstOfJanuaryThisYear) {
  // With 0 as the last year there is none to reuse, so the clock's 2026 is taken and also stored
  // in the bill.
  DateWindow w(0, "");
  EXPECT_EQ(w.box->Text(), QStringLiteral("01/01/2026"));
  EXPECT_EQ(w.bill.Bill().LastYearEntered(), 2026);
}

TEST(DateBox, TickBox) {
  DateWindow w;
  // Unticking empties and disables the text box; Text reads the null date.
  w.box->TickBox()->Checked(false);
  EXPECT_FALSE(w.box->TextBox()->isEnabled());
  EXPECT_TRUE(w.box->TextBox()->text().isEmpty());
  EXPECT_EQ(w.box->Text(), QStringLiteral("01/01/1700"));
  EXPECT_FALSE(w.Pink());
  // Ticking shows today's date and puts the focus in the box.
  w.box->TickBox()->Checked(true);
  QApplication::processEvents();
  EXPECT_EQ(w.box->Text(), QStringLiteral("11/12/2026"));
  EXPECT_TRUE(w.box->TextBox()->isEnabled());
  EXPECT_TRUE(w.box->TextBox()->hasFocus());
  // Today's date counts as an entry: its year replaces the 2015 the bill started with.
  EXPECT_EQ(w.bill.Bill().LastYearEntered(), 2026);
}

TEST(DateBox, SettingTheNullDateUnticks) {
  DateWindow w;
  w.box->Text(QStringLiteral("01/01/1700"));
  EXPECT_FALSE(w.box->TickBox()->Checked());
  EXPECT_EQ(w.box->Text(), QStringLiteral("01/01/1700"));
  EXPECT_FALSE(w.Pink());
  // A date set by the dialog is checked at once.
  w.box->TickBox()->Checked(true);
  w.other->setFocus();
  // The focus is already elsewhere, so the rewriting cannot come from leaving the box. The
  // two-digit year 14 becomes 2014.
  w.box->Text(QStringLiteral("5.3.14"));
  EXPECT_EQ(w.box->Text(), QStringLiteral("05/03/2014"));
}

TEST(DateBox, TickBoxHiddenMovesTheTextToTheLeftEdge) {
  DateWindow w;
  // The text starts 360 twips in to leave room for the tick box.
  EXPECT_EQ(w.box->TextBox()->x(), TwipsToPixelsX(360, w.box));
  w.box->ShowTickBox(false);
  EXPECT_EQ(w.box->TextBox()->x(), 0);
  EXPECT_TRUE(w.box->TickBox()->isHidden());
}

}  // namespace
}  // namespace qv

#pragma once

// The program as a person meets it: the main window on a new bill or on a
// bill of a real case opened from its file, and the way to any dialog from
// there, taken with keys, clicks and double-clicks only.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "app/mdFileHandling.h"
#include "app/mdSubMain.h"
#include "app/preview/mdAttachPreview.h"
#include "controls/frmModalForm.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oSGrid.h"
#include "dialogs/ModalScript.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROCertificate.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "model/entities/clsPROSplitParty.h"
#include "model/entities/clsPROSuccessFee.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROReplacement.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/clsPROSolicitor.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/GuiInput.h"
#include "support/TempFolder.h"

namespace qv::testing {

/// A text as a person writes one in a bill, 60 to 250 characters, begun
/// with a number so that no two rows of a list read alike.
inline std::string CaseText(int n, const std::string& subject) {
  static const char* const kRest[] = {
      "considering the defendant's response to the letter of claim and advising the client on the merits",
      "preparing the list of issues, the chronology and the bundle index for the case management conference",
      "reviewing the expert's report on the boundary wall and the two neighbours' witness statements",
  };
  return std::to_string(n) + ". " + subject + ": " + kRest[n % 3];
}

/// A short text of a list in a narrow grid, some 60 characters.
inline std::string ShortCaseText(int n, const std::string& subject) {
  return std::to_string(n) + ". " + subject + ": the hearing at Leeds County Court";
}

/// The bill of a real case: three parts; four grades of fee earner (D with no
/// fee earner) and four fee earners (ZZ without work); in part 1 forty
/// steps of the chronology (the first with many entries), twelve parties
/// (the first with many), thirty documents items, other work, thirty other
/// disbursements, enhancements and split parties; counsel, certificate
/// sets, case parties, three sheets and budget sections. Lists are long
/// enough to run past their grids. Entries hold what the editors store (a
/// disbursement's budget column, a counsel's type); amounts are as the
/// program writes them ("1250.00").
inline void FillCaseBill(BillBuilder& b) {
  clsPROBill& bill = b.Bill();
  auto part1 = b.Part("Pre-issue costs: investigation, the letter of claim and the response");
  b.Part("Post-issue costs to the end of the trial");
  b.Part("Costs of the detailed assessment");
  const struct {
    const char* reference;
    const char* name;
    const char* rate;
  } grades[] = {{"A", "Partner", "250.00"},
                {"B", "Solicitor", "195.00"},
                {"C", "Trainee solicitor", "120.00"},
                {"D", "Costs draftsman", "95.00"}};
  std::vector<std::shared_ptr<clsPROFeeEarnerGroup>> groups;
  for (const auto& g : grades) groups.push_back(b.Group(g.reference, g.name, g.rate));
  const auto js = b.FeeEarner("JS", groups[0]);
  const auto km = b.FeeEarner("KM", groups[1]);
  const auto tl = b.FeeEarner("TL", groups[2]);
  b.FeeEarner("ZZ", groups[1]);

  const auto date = [](int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/2021", 1 + n % 28, 1 + (n / 28) % 12);
    return std::string(text);
  };
  for (int s = 1; s <= 40; ++s) {
    auto step = b.Step(part1, date(s * 7), CaseText(s, "Step"));
    const bool many = s == 1;
    for (int a = 1; a <= (many ? 15 : 2); ++a)
      b.Attendance(step, a % 2 ? js : km, "01:30", CaseText(a, "Attendance of step " + std::to_string(s)), date(s * 7));
    for (int d = 1; d <= (many ? 12 : 1); ++d)
      b.Disbursement(step, "1250.00", "250.00", CaseText(d, "Disbursement of step " + std::to_string(s)))
          ->HBDisbursementType("Fees");
    if (many) {
      for (int f = 1; f <= 3; ++f) {
        auto fee = step->AddSuccessFee();
        fee->Description(CaseText(f, "Success fee"));
        fee->BaseCosts("12500.00");
      }
      for (int k = 1; k <= 3; ++k) {
        auto item = step->AddBulkProfitCostsItem();
        item->Description(CaseText(k, "Bulk item"));
        item->Amount("3400.00");
      }
    }
  }
  for (int p = 1; p <= 12; ++p) {
    auto party = b.Party(part1, CaseText(p, "Party"));
    for (int a = 1; a <= (p == 1 ? 20 : 1); ++a) b.Attendance(party, tl, "00:45", CaseText(a, "Party attendance"));
    for (int d = 1; d <= (p == 1 ? 12 : 1); ++d)
      b.Disbursement(party, "85.00", "17.00", CaseText(d, "Party disbursement"))->HBDisbursementType("Other");
  }
  for (int d = 1; d <= 30; ++d) b.DocumentsItem(part1, d % 2 ? km : tl, "02:00", CaseText(d, "Documents"), date(d * 5));
  for (int a = 1; a <= 20; ++a) b.Attendance(part1, js, "00:30", CaseText(a, "Other work"));
  for (int d = 1; d <= 12; ++d) {
    auto dib = part1->AddOtherWorkDisbursement();
    dib->Description(ShortCaseText(d, "Travel"));
    dib->Amount("40.00");
    dib->HBDisbursementType("Other");
  }
  for (int k = 1; k <= 8; ++k) {
    auto item = part1->AddOtherWorkBulkProfitCostsItem();
    item->Description(ShortCaseText(k, "Agent's fee"));
    item->Amount("600.00");
  }
  for (int d = 1; d <= 30; ++d) {
    auto dib = part1->AddOtherDisbursement();
    dib->Description(CaseText(d, "Court fee and other disbursement"));
    dib->Amount("1234567.89");
    dib->VAT("0.00");
    dib->HBDisbursementType("Court fees");
  }
  for (int e = 1; e <= 3; ++e) {
    auto enhancement = part1->AddEnhancement();
    enhancement->Name(CaseText(e, "Enhancement"));
    enhancement->Rate("35.00");
  }
  for (int s = 1; s <= 3; ++s) {
    auto split = part1->AddSplitParty();
    split->Name(CaseText(s, "Split party"));
    split->Percent(s == 1 ? "50.00" : s == 2 ? "30.00" : "20.00");
  }
  for (int c = 1; c <= 5; ++c) {
    auto counsel = bill.AddCounsel();
    counsel->Name(CaseText(c, "Counsel"));
    counsel->HBCounselType(c == 1 ? "Leading" : c == 2 ? "Junior" : "None");
    counsel->HBYearsSinceCalled(c == 1 ? "QC" : "None");
  }
  for (int s = 1; s <= 4; ++s) {
    auto set = bill.AddCertificateSet();
    set->Signatory(CaseText(s, "Signatory"));
    for (int c = 1; c <= 4; ++c) {
      auto certificate = set->AddCertificate();
      certificate->Name(CaseText(c, "Certificate"));
      certificate->Text(CaseText(c, "I certify"));
    }
  }
  for (int c = 1; c <= 4; ++c) {
    auto party = bill.AddCaseParty();
    party->Name(CaseText(c, "Case party"));
    party->Category(c % 2 ? "Claimant" : "Defendant");
  }
  const auto sheetItems = [](auto add, int count, const std::string& subject) {
    for (int i = 1; i <= count; ++i) {
      auto item = add();
      item->ItemType("Text");
      item->Text(CaseText(i, subject));
    }
  };
  sheetItems([&] { return bill.AddFrontSheetItem(); }, 14, "Front sheet line");
  sheetItems([&] { return bill.AddCLSScheduleFrontSheetItem(); }, 5, "CLS front sheet line");
  sheetItems([&] { return bill.AddBackSheetItem(); }, 5, "Back sheet line");
  for (int h = 1; h <= 12; ++h) bill.AddPrecedentHBSection()->Name(CaseText(h, "Budget phase"));
}

/// The reference data a costs firm keeps: standard rate sets, certificate
/// sets and typing replacements in the preferences, solicitors' firms.
inline void FillReferenceData(clsPROPreferencesDatabase& preferences, clsPROSolcitiorsDatabase& solicitors) {
  while (!preferences.RateSetsCollection().empty()) preferences.DeleteRateSet(1);
  for (int r = 1; r <= 14; ++r) {
    auto set = preferences.AddRateSet();
    set->Name(CaseText(r, "Guideline rates"));
    set->HourlyRate(std::to_string(100 + r * 10) + ".00");
  }
  for (int s = 1; s <= 4; ++s) {
    auto set = preferences.AddCertificateSet();
    set->Name(CaseText(s, "Standard certificates"));
    for (int c = 1; c <= 3; ++c) {
      auto certificate = set->AddCertificate();
      certificate->Name(CaseText(c, "Standard certificate"));
      certificate->Text(CaseText(c, "I certify that"));
    }
  }
  for (int r = 1; r <= 30; ++r) {
    auto replacement = preferences.AddReplacement();
    replacement->InputText("ab" + std::to_string(r));
    replacement->OutputText(CaseText(r, "Replacement"));
  }
  for (int s = 1; s <= 40; ++s) {
    auto firm = solicitors.AddSolicitor();
    char name[64];
    std::snprintf(name, sizeof name, "Firm %02d Holloway Barnes & Co LLP", s);
    firm->SolicitorName(name);
    firm->SolicitorAddress1(CaseText(s, "Chambers"));
  }
}

/// One input on the way to a window.
struct Step {
  enum class Kind { Key, Button, MenuBar, Click, DoubleClick, RowMenu, Page };
  Kind kind;
  QString name;  ///< the button, grid, switcher or menu bar menu
  int key = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  long row = 0;        ///< from 1, 0 for the selected one; the page of a switcher
  int column = 0;      ///< from 1; 0 for the first one shown
  QString entry = {};  ///< the menu entry
  bool opensWindow = true;
};
using Path = std::vector<Step>;

inline Step Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {Step::Kind::Key, {}, key, modifiers};
}
inline Step Button(const char* name) { return {Step::Kind::Button, QString::fromLatin1(name)}; }
/// An entry of one of the main window's menus, by the menu's and the
/// entry's object names.
inline Step MenuBarEntry(const char* menu, const char* entry) {
  return {Step::Kind::MenuBar, QString::fromLatin1(menu), 0, {}, 0, 0, QString::fromLatin1(entry)};
}
/// A click on a row, which opens nothing.
inline Step ClickRow(const char* grid, long row) {
  return {Step::Kind::Click, QString::fromLatin1(grid), 0, {}, row, 0, {}, false};
}
inline Step DoubleClickRow(const char* grid, long row, int column = 0) {
  return {Step::Kind::DoubleClick, QString::fromLatin1(grid), 0, {}, row, column};
}
/// An entry of a grid's right-click menu, the row clicked with the right button.
inline Step RowMenuEntry(const char* grid, long row, const char* entry) {
  return {Step::Kind::RowMenu, QString::fromLatin1(grid), 0, {}, row, 0, QString::fromLatin1(entry)};
}
inline Step Page(const char* switcher, int page) {
  return {Step::Kind::Page, QString::fromLatin1(switcher), 0, {}, page, 0, {}, false};
}
/// A key that works in the window and opens none (Home in a list).
inline Step KeyHere(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  Step step = Key(key, modifiers);
  step.opensWindow = false;
  return step;
}

/// A grid of a window by its name; fails the test when there is none.
inline oSGrid& GridOf(QWidget& window, const QString& name) {
  auto* grid = window.findChild<oSGrid*>(name);
  EXPECT_NE(grid, nullptr) << "no grid " << name.toStdString();
  return *grid;
}

/// The texts of one column of a grid, top to bottom.
inline std::vector<std::string> ColumnTexts(const oSGrid& grid, int column) {
  std::vector<std::string> texts;
  for (long r = 1; r <= grid.Rows(); ++r) texts.push_back(grid.CellText(r, column).toStdString());
  return texts;
}

/// True when a box of the window holds exactly `text`, or one of its
/// captions ends with it ("Attendances on " and the party's name).
inline bool Shows(const QWidget& window, const QString& text) {
  for (const auto* box : window.findChildren<QLineEdit*>())
    if (box->text() == text) return true;
  for (const auto* box : window.findChildren<QPlainTextEdit*>())
    if (box->toPlainText() == text) return true;
  for (const auto* box : window.findChildren<QComboBox*>())
    if (box->currentText() == text) return true;
  for (const auto* label : window.findChildren<QLabel*>())
    if (label->text().endsWith(text)) return true;
  return false;
}

/// Lets the windows finish what they put off (layouts, timers at 0).
inline void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

/// Waits until a window just shown is the active one, as it is by the time
/// a person acts in it (a button takes a click only with the focus).
inline void Activated(QWidget& window) {
  if (QApplication::activeWindow() == &window) return;
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << window.windowTitle().toStdString() << " is not active";
}

/// Clicks a visible button of the window by its object name.
inline bool ClickButton(QWidget& window, const QString& name) {
  for (auto* button : window.findChildren<oCustomButton*>(name)) {
    if (!button->isVisible() || !button->Enabled()) continue;
    input::Click(button);
    return true;
  }
  return false;
}

/// Leaves a window as a person does when done: Close, else Cancel.
inline void LeaveWindow(frmModalForm& window) {
  if (!window.isVisible()) return;
  if (ClickButton(window, QStringLiteral("cmdClose")) || ClickButton(window, QStringLiteral("cmdCancel"))) return;
  window.Unload();
}

/// The title of a window that an input opens, which is then left (empty
/// when none opens).
inline QString WindowOpenedBy(const std::function<void()>& input) {
  QWidget* before = QApplication::activeModalWidget();
  QString title;
  QTimer::singleShot(0, [&] {
    auto* opened = qobject_cast<frmModalForm*>(QApplication::activeModalWidget());
    if (!opened || opened == before) return;
    Activated(*opened);
    title = opened->windowTitle();
    LeaveWindow(*opened);
  });
  input();
  Settle();
  return title;
}

/// Does one step in a window.
inline void Perform(QWidget& here, const Step& step) {
  switch (step.kind) {
    case Step::Kind::Key: {
      // To the window's focused control, as typed keys go.
      QWidget* focused = QApplication::focusWidget();
      QTest::keyClick(focused && focused->window() == here.window() ? focused : &here, static_cast<Qt::Key>(step.key),
                      step.modifiers);
      break;
    }
    case Step::Kind::Button:
      EXPECT_TRUE(ClickButton(here, step.name)) << "no button " << step.name.toStdString();
      break;
    case Step::Kind::MenuBar: {
      auto* bar = here.findChild<QMenuBar*>();
      auto* menu = here.findChild<QMenu*>(step.name);
      ASSERT_TRUE(bar && menu) << "no menu " << step.name.toStdString();
      input::Click(bar, bar->actionGeometry(menu->menuAction()).center());
      input::ClickMenuEntry(*menu, step.entry);
      break;
    }
    case Step::Kind::Click: {
      oSGrid& grid = GridOf(here, step.name);
      input::ClickRow(grid, step.row > 0 ? step.row : grid.SelectedRow());
      break;
    }
    case Step::Kind::DoubleClick: {
      oSGrid& grid = GridOf(here, step.name);
      const int column = step.column > 0 ? step.column - 1 : input::FirstVisibleColumn(grid);
      const long row = step.row > 0 ? step.row : grid.SelectedRow();
      input::DoubleClickCell(grid.Grid(), static_cast<int>(row - 1), column);
      break;
    }
    case Step::Kind::RowMenu: {
      oSGrid& grid = GridOf(here, step.name);
      input::ClickRow(grid, step.row, Qt::NoModifier, Qt::RightButton);
      auto* menu = here.findChild<QMenu*>(grid.PopupMenuName());
      ASSERT_NE(menu, nullptr);
      input::ClickMenuEntry(*menu, step.entry);
      break;
    }
    case Step::Kind::Page: {
      auto* switcher = here.findChild<oContentSwitcher*>(step.name);
      ASSERT_NE(switcher, nullptr) << "no switcher " << step.name.toStdString();
      input::OpenPanel(*switcher, static_cast<int>(step.row));
      break;
    }
  }
}

/// Takes `path` from `here`: every step but a page switch and a key in
/// place opens a window,
/// in which the rest of the way is taken; `act` runs in the last window.
/// Each window opened on the way that is still open afterwards is left by
/// its own way out.
inline void Walk(QWidget& here, std::span<const Step> path, const std::function<void(QWidget&)>& act) {
  if (path.empty()) {
    act(here);
    return;
  }
  const Step& step = path.front();
  if (!step.opensWindow) {
    Perform(here, step);
    Walk(here, path.subspan(1), act);
    return;
  }
  // Keys and clicks reach a window while it is the active one, as it is
  // again for a person once the dialog over it has closed. Nothing may run
  // the event loop between here and the step that opens the next window.
  Activated(*here.window());
  bool opened = false;
  WhenShown<frmModalForm>([&](frmModalForm& next) {
    opened = true;
    Activated(next);
    Walk(next, path.subspan(1), act);
    LeaveWindow(next);
  });
  Perform(here, step);
  Settle();
  EXPECT_TRUE(opened) << "no window opened on the way";
}

/// The program with its main window shown and active, on a new bill or on
/// the case bill opened from its file, with the firm's reference data.
class ProgramAtHand {
 public:
  enum class Start { NewBill, CaseBillFromFile };

  explicit ProgramAtHand(Start start) {
    fx.context.DataFolder = data.Path();
    fx.context.ProgramFolder = program.Path();
    // The Word templates packed by the build, as an installed program has them.
    std::filesystem::create_directory_symlink(std::string(QV_BUILD_DIR) + "/Templates", program / "Templates");
    EXPECT_TRUE(OpenDatabases());
    FillReferenceData(*fx.databases.PreferencesDatabase, *fx.databases.SolicitorsDatabase);
    QString path;
    if (start == Start::CaseBillFromFile) {
      BillBuilder builder;
      FillCaseBill(builder);
      const std::string file = files / "Holloway v Barnes.re1";
      builder.Bill().path(file);
      builder.Bill().ExportPath(files.Path());
      EXPECT_TRUE(builder.Bill().SaveXML(file));
      path = QString::fromStdString(file);
    }
    window = std::make_unique<frmMain>();
    CreatePreview(*window);
    window->InstallFileCommandHooks();
    window->LoadStartingBill(path);
    window->show();
    QApplication::setActiveWindow(window.get());
    Settle();
    fx.messages.shown.clear();
  }
  ~ProgramAtHand() {
    window.reset();
    ProgramBill::Current().Clear();
  }

  /// Takes the way to a window from the main window and acts there.
  void At(const Path& path, const std::function<void(QWidget&)>& act) { Walk(*window, path, act); }

  std::string BillText() const { return CurrentBill()->XMLOutput(); }

  FakeContext fx;
  TempFolder data, program, files;
  std::unique_ptr<frmMain> window;
};

}  // namespace qv::testing

/*
 * Builds the dialog for a bill's cover sheets around one table-driven loop: each sheet gets a
 * panel, a grid, an Add button and a CaseWorkList whose commands carry the sheet's enum value.
 * ListOf, AddTo and DeleteFrom turn that value into the matching call on the current bill, which
 * is looked up afresh at each use rather than kept. Form_Load binds the grids to the bill's lists,
 * and the commands change the bill first and then call RedrawAll. The three text boxes work
 * differently: they are filled on load and written back in Close.
 */
#include "dialogs/frmFrontSheetSetup.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "app/ProgramBill.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCasePartyEdit.h"
#include "dialogs/frmFrontBackSheetItemEdit.h"
#include "model/entities/clsPROBill.h"
#include "model/document/mdXMLCloneNode.h"
#include "refdata/mdReplacements.h"

namespace qv {

namespace {

using ItemList = StoredList<clsPROFrontBackSheetItem>;

struct SheetInfo {
  const char* caption;     // the panel's
  const char* name;        // of the grid, button and menu, after their prefix
  const char* pluralNoun;  // asked about on Delete
};

// Indexed by the Sheet enum's values, so the rows must keep its order: 0 front sheet, 1 CLS
// schedule front sheet, 2 back sheet. The name column builds the object names, for example
// "sgBackSheet" and "cmdAddBackSheetItem".
constexpr SheetInfo kSheets[] = {
    {"Front Sheet", "FrontSheet", "Front Sheet Items"},
    {"CLS Schedule Front Sheet", "CLSScheduleFrontSheet", "CLS Schedule Front Sheet Items"},
    {"Back Sheet", "BackSheet", "Back Sheet Items"},
};

// Object name and type of each entry of the Add menu. The second string is both the entry's
// caption and the type stored in the new line, and "Text" is compared literally in AddItem and in
// the edit command, so rewording it alters the data.
constexpr const char* kItemTypes[][2] = {{"mnuAddText", "Text"},
                                         {"mnuAddParties", "Parties"},
                                         {"mnuAddVATDetails", "VAT Details"},
                                         {"mnuAddSolicitorDetails", "Solicitor Details"},
                                         {"mnuAddSpacer", "Spacer"}};

// Points into the bill's own list, so the result is tied to the lifetime of that bill. It is null
// without a bill, which callers test for themselves or rule out beforehand.
ItemList* ListOf(frmFrontSheetSetup::Sheet sheet) {
  const auto& bill = CurrentBill();
  if (!bill) return nullptr;
  switch (sheet) {
    case frmFrontSheetSetup::FrontSheet:
      return &bill->FrontSheetItemsList();
    case frmFrontSheetSetup::CLSScheduleFrontSheet:
      return &bill->CLSScheduleFrontSheetItemsList();
    case frmFrontSheetSetup::BackSheet:
      return &bill->BackSheetItemsList();
  }
  return nullptr;
}

// Needs an open bill; AddItem and Duplicate test for one first. The back sheet leaves the switch
// and is handled by the last return, so every path returns an item.
std::shared_ptr<clsPROFrontBackSheetItem> AddTo(frmFrontSheetSetup::Sheet sheet) {
  clsPROBill& bill = *CurrentBill();
  switch (sheet) {
    case frmFrontSheetSetup::FrontSheet:
      return bill.AddFrontSheetItem();
    case frmFrontSheetSetup::CLSScheduleFrontSheet:
      return bill.AddCLSScheduleFrontSheetItem();
    case frmFrontSheetSetup::BackSheet:
      break;
  }
  return bill.AddBackSheetItem();
}

// Positions count from 1, as in the grids' commands, and a bill must be open.
void DeleteFrom(frmFrontSheetSetup::Sheet sheet, long position) {
  clsPROBill& bill = *CurrentBill();
  switch (sheet) {
    case frmFrontSheetSetup::FrontSheet:
      bill.DeleteFrontSheetItem(position);
      return;
    case frmFrontSheetSetup::CLSScheduleFrontSheet:
      bill.DeleteCLSScheduleFrontSheetItem(position);
      return;
    case frmFrontSheetSetup::BackSheet:
      bill.DeleteBackSheetItem(position);
      return;
  }
}

}  // namespace

frmFrontSheetSetup::frmFrontSheetSetup(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmFrontSheetSetup"), QStringLiteral("Front / Back Sheet Setup"), 8415, 9855,
                      parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Front / Back Sheets"),
            QStringLiteral("Customise the information on your bill's cover sheets"), 11);

  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("General Information"), 120,
                               1320, 8175, 2280);
  auto makeBox = [&](const QString& name, const QString& label, bool multiLine, int top, int height) {
    auto* box = new oAllPurposeBox(bxGeneral);
    box->setObjectName(name);
    box->MultiLine(multiLine);
    box->SpellCheck(multiLine);
    box->AllowReplacements(true);
    box->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
    // The boxes stand far enough in for the longest label to keep clear of
    // the frame's line in the widest face.
    Place(box, 2400, top, 5535, height);
    AddLabel(bxGeneral, label, 2400, top, 2220);
    return box;
  };
  txtFrontSheetHeader_ = makeBox(QStringLiteral("txtFrontSheetHeader"), QStringLiteral("Front / Back Sheet Header:"),
                                 true, 360, 645);
  txtCourt_ = makeBox(QStringLiteral("txtCourt"), QStringLiteral("Court:"), true, 1080, 645);
  txtClaimNumber_ = makeBox(QStringLiteral("txtClaimNumber"), QStringLiteral("Claim Number:"), false, 1800, 285);

  oFrame* bxSheet = AddFrame(Body(), QStringLiteral("bxSheet"), QStringLiteral("Sheet"), 120, 3720, 8175, 5400);
  oSheetSwitcher_ = new oContentSwitcher(bxSheet);
  oSheetSwitcher_->setObjectName(QStringLiteral("oSheetSwitcher"));
  Place(oSheetSwitcher_, 60, 300, 8055, 5040);

  // A panel: a grid with its Add button below it at the right.
  auto makePanel = [&](const QString& name, oSGrid*& grid, const QString& gridName, const QString& addName,
                       std::function<void()> onAdd) {
    auto* panel = new QWidget(this);
    panel->setObjectName(name);
    panel->setFixedSize(Px(7935), Px(3240));
    grid = new oSGrid(panel);
    grid->setObjectName(gridName);
    grid->Orderable(true);
    grid->SelectLastItemOnNew(false);
    Place(grid, 0, 0, 7935, 2640);
    AddButton(panel, addName, QStringLiteral("Add"), 6840, 2700, std::move(onAdd));
    return panel;
  };

  // The button's lambda reads caseParties_ when clicked, not now, so the list can be created after
  // the panel that supplies its grid.
  QWidget* pctCaseParties = makePanel(QStringLiteral("pctCaseParties"), sgCaseParties_,
                                      QStringLiteral("sgCaseParties"), QStringLiteral("cmdAddCaseParty"),
                                      [this] { caseParties_->Add(); });
  caseParties_ = new CaseWorkList(
      sgCaseParties_,
      {"Case Party", "Case Parties", [] { return CurrentBill() ? CurrentBill()->CasePartiesList().Count() : 0L; },
       [this](long position) {
         frmCasePartyEdit editor;
         // Position 0 stands for a new case party, for which the editor is given no item; from 1
         // on it is the place in the bill's list.
         editor.Initialise(position > 0 ? CurrentBill()->CaseParty(position) : nullptr);
         editor.ShowModal();
         RedrawAll();
       },
       [this](long position) {
         CurrentBill()->DeleteCaseParty(position);
         RedrawAll();
       }},
      this);
  caseParties_->MakePopupMenu(this, QStringLiteral("mnuCaseParties"));

  mnuAdd_ = new QMenu(this);
  mnuAdd_->setObjectName(QStringLiteral("mnuAdd"));
  for (const auto& [name, type] : kItemTypes) {
    QAction* action = mnuAdd_->addAction(QString::fromLatin1(type));
    action->setObjectName(QString::fromLatin1(name));
    // One menu serves all three Add buttons, so the target sheet is read from addTarget_ at the
    // time of the click. The type is copied into the lambda as a pointer to a string literal,
    // which outlives the menu.
    connect(action, &QAction::triggered, this, [this, type = type] { AddItem(addTarget_, QString::fromLatin1(type)); });
  }

  std::array<QWidget*, 3> sheetPanels{};
  for (int i = 0; i < 3; ++i) {
    const Sheet sheet = static_cast<Sheet>(i);
    const QString name = QString::fromLatin1(kSheets[i].name);
    SheetControls& controls = sheets_[static_cast<std::size_t>(i)];
    sheetPanels[static_cast<std::size_t>(i)] =
        makePanel(QStringLiteral("pct") + name, controls.grid, QStringLiteral("sg") + name,
                  QStringLiteral("cmdAdd") + name + QStringLiteral("Item"), [this, sheet] {
                    // The target is set before the menu appears, because popup returns at once and
                    // the choice arrives later through the entry's triggered signal.
                    addTarget_ = sheet;
                    mnuAdd_->popup(QCursor::pos());
                  });
    // Several lines may be selected at once; Duplicate works on the whole selection.
    controls.grid->MultiSelect(true);
    controls.list = new CaseWorkList(
        controls.grid,
        {"Sheet Item", kSheets[i].pluralNoun,
         [sheet] {
           const ItemList* list = ListOf(sheet);
           return list ? list->Count() : 0L;
         },
         [this, sheet](long position) {
           // Only a "Text" line has anything of its own to edit.
           const ItemList* list = ListOf(sheet);
           // Position 0, a new line, is turned away here: lines are added through the Add menu,
           // which also fixes their type.
           if (!list || position < 1) return;
           const auto item = list->Item(position);
           if (item->ItemType() != "Text") return;
           frmFrontBackSheetItemEdit editor;
           editor.Initialise(item);
           editor.ShowModal();
           RedrawAll();
         },
         [this, sheet](long position) {
           DeleteFrom(sheet, position);
           RedrawAll();
         }},
        this);
    controls.list->QuietWithoutSelection(true);
    QMenu* menu = controls.list->MakePopupMenu(this, QStringLiteral("mnu") + name);
    if (sheet == FrontSheet) {
      mnuFrontSheet_ = menu;
      // The first entry is taken to be Delete and serves as the anchor. Inserting before it each
      // time gives the order Duplicate to Back Sheet, Duplicate to CLS Schedule Front Sheet,
      // separator, Delete.
      QAction* del = menu->actions().first();
      QAction* toBack = new QAction(QStringLiteral("Duplicate to Back Sheet"), menu);
      toBack->setObjectName(QStringLiteral("mnuDuplicateToBackSheet"));
      connect(toBack, &QAction::triggered, this, [this] { Duplicate(BackSheet); });
      QAction* toCLS = new QAction(QStringLiteral("Duplicate to CLS Schedule Front Sheet"), menu);
      toCLS->setObjectName(QStringLiteral("mnuDuplicatetoCLSScheduleFrontSheet"));
      connect(toCLS, &QAction::triggered, this, [this] { Duplicate(CLSScheduleFrontSheet); });
      menu->insertAction(del, toBack);
      menu->insertAction(del, toCLS);
      menu->insertSeparator(del)->setObjectName(QStringLiteral("mnuSep1"));
    }
  }

  oSheetSwitcher_->AddContent(pctCaseParties, QStringLiteral("Case Parties"), QStringLiteral("cmdAddCaseParty"));
  for (int i = 0; i < 3; ++i)
    oSheetSwitcher_->AddContent(sheetPanels[static_cast<std::size_t>(i)], QString::fromLatin1(kSheets[i].caption),
                                QStringLiteral("cmdAdd") + QString::fromLatin1(kSheets[i].name) +
                                    QStringLiteral("Item"));

  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 7200, 9240, [this] { Close(); });
}

void frmFrontSheetSetup::Form_Load() {
  oSheetSwitcher_->SwitchTo(1);
  const auto& bill = CurrentBill();
  for (int i = 0; i < 3; ++i) {
    oSGrid* grid = sheets_[static_cast<std::size_t>(i)].grid;
    // The columns are added anew at every load, so the grid is emptied first; without a bill it
    // then stays empty.
    grid->ClearAll();
    if (!bill) continue;
    grid->ItemCollection(ListOf(static_cast<Sheet>(i))->Collection());
    // The widths are shares that add up to 100, here 25 and 75, and the last argument names the
    // item's property to show.
    grid->AddColumn(QStringLiteral("Type"), 2, 1, 25, "ItemType");
    grid->AddColumn(QStringLiteral("Text"), 0, 0, 75, "Text");
    grid->Draw();
  }
  sgCaseParties_->ClearAll();
  if (!bill) return;
  sgCaseParties_->ItemCollection(bill->CasePartiesCollection());
  sgCaseParties_->AddColumn(QStringLiteral("Name"), 0, 0, 60, "Name");
  sgCaseParties_->AddColumn(QStringLiteral("Category"), 0, 0, 40, "Category");
  sgCaseParties_->Draw();
  txtFrontSheetHeader_->Text(QString::fromStdString(bill->FrontSheetHeader()));
  txtCourt_->Text(QString::fromStdString(bill->Court()));
  txtClaimNumber_->Text(QString::fromStdString(bill->ClaimNumber()));
}

void frmFrontSheetSetup::RedrawAll() {
  if (!CurrentBill()) return;
  sgCaseParties_->Redraw();
  sheets_[FrontSheet].grid->Redraw();
  sheets_[BackSheet].grid->Redraw();
  sheets_[CLSScheduleFrontSheet].grid->Redraw();
}

// The line is in the bill as soon as AddTo returns. Its type and, for "Text", the placeholder
// follow before the grids are redrawn, so they show it complete.
void frmFrontSheetSetup::AddItem(Sheet sheet, const QString& itemType) {
  if (!CurrentBill()) return;
  const auto item = AddTo(sheet);
  item->ItemType(itemType.toStdString());
  if (itemType == QStringLiteral("Text")) item->Text(frmFrontBackSheetItemEdit::kPlaceholder);
  RedrawAll();
}

// Each selected line is first made as a new one on the target sheet and then filled by cloning the
// XML node, so the copy has a node of its own. With two lines selected, AddTo runs twice and the
// target grows by two; with none, the grids are only redrawn.
void frmFrontSheetSetup::Duplicate(Sheet target) {
  if (!CurrentBill()) return;
  for (const auto& selected : sheets_[FrontSheet].grid->SelectedItemCollection()) {
    const auto made = AddTo(target);
    CloneNode(selected->XMLNode(), made->XMLNode());
  }
  RedrawAll();
}

// The boxes are read before Unload, and without a bill nothing is written.
void frmFrontSheetSetup::Close() {
  if (const auto& bill = CurrentBill()) {
    bill->FrontSheetHeader(txtFrontSheetHeader_->Text().toStdString());
    bill->Court(txtCourt_->Text().toStdString());
    bill->ClaimNumber(txtClaimNumber_->Text().toStdString());
  }
  Unload();
}

}  // namespace qv

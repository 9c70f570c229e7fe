/*
 * Shows the layout settings of the open bill on eight switched pages and writes them back in
 * CloseSetup. Tables drive most of it: kSettings makes the controls, ticks_ and texts_ file them
 * by property name, and kLoadOrder walks those names for both loading and writing. Bill type,
 * column order and document item format have controls of their own and are handled separately. The
 * budget sections do not wait for the close: they have their own editor, and a deletion changes
 * the bill at once.
 */
#include "dialogs/frmBillSetup.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "app/ProgramBill.h"
#include "controls/mdComboboxSelect.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmPrecedentHBSectionEdit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "model/billtools/mdUniqueIDInUseInBill.h"
#include "refdata/mdReplacements.h"
#include "services/mdCheckForBlanks.h"
#include "services/mdConfirmDelete.h"
#include "services/mdCustomMessages.h"
#include "services/mdShowModal.h"

namespace qv {
namespace {

// The chosen text itself is stored as the bill's ColumnOrder and is looked up again by its
// wording, so rewording either constant would stop it matching what bills already hold.
const QString kVATFirst = QStringLiteral("VAT - Disbursements - Profit Costs");
const QString kProfitCostsFirst = QStringLiteral("Profit Costs - Disbursements - VAT");

// Tick makes a check box and the others make text boxes. Text is the single-line one; MultiText
// and SpellText take several lines, and SpellText also checks the spelling.
enum class Kind { Tick, Text, MultiText, SpellText };

/// One setting shown on a page: its property, control, label and place
/// (the page from 1, the column from 0 and the row from 0 of the page's
/// grid of places; a multi-line box takes two rows).
struct Setting {
  // The key under which the control is filed, and the name passed to ReadProperty and
  // WriteProperty. It must be spelt the same in kLoadOrder, where a name without a control is
  // passed over silently, and in kDependants, where the control is used without a test for null.
  const char* property;
  Kind kind;
  const char* control;
  const char* label;
  int page;
  int column;
  int row;
};

// clang-format off
constexpr Setting kSettings[] = {
    {"IncludeRatesApplied", Kind::Tick, "chkIncludeRatesApplied", "Include Rates Applied:", 1, 0, 0},
    {"RatesAppliedInPartHeader", Kind::Tick, "chkRatesAppliedInPartHeader", "Rates Applied in Part Header:", 1, 1, 0},
    {"IncludeHourlyRateOnly", Kind::Tick, "chkIncludeHourlyRateOnly", "Include Hourly Rate Only:", 1, 1, 1},
    {"AdditionalRatesAppliedDetail", Kind::SpellText, "txtAdditionalRatesAppliedDetail", "Additional Rates Applied Detail:", 1, 0, 2},
    {"SubTotals", Kind::Tick, "chkSubTotals", "Display Sub-totals:", 2, 0, 0},
    {"OrganiseByFeeEarnerGroup", Kind::Tick, "chkOrganiseByFeeEarnerGroup", "Organise by Fee Earner Group:", 2, 0, 1},
    {"SubTotalByFeeEarnerGroup", Kind::Tick, "chkSubTotalByFeeEarnerGroup", "Sub-total by Fee Earner Group:", 2, 0, 2},
    {"VATAsBillItem", Kind::Tick, "chkVATAsBillItem", "VAT as Bill Item:", 2, 0, 3},
    {"VATOnIndividualItems", Kind::Tick, "chkVATOnIndividualItems", "VAT on Individual Items:", 2, 0, 4},
    {"ExtendedPartAndBillSummaries", Kind::Tick, "chkExtendedPartAndBillSummaries", "Extended Part and Bill Summaries:", 2, 1, 0},
    {"SeparateTravelAndWaiting", Kind::Tick, "chkSeparateTravelAndWaiting", "Separate Travel and Waiting:", 2, 1, 1},
    {"SeparateAdditionalLiabilities", Kind::Tick, "chkSeparateAdditionalLiabilities", "Separate Additional Liabilities:", 2, 1, 2},
    {"ExceptCounselsSuccessFee", Kind::Tick, "chkExceptCounselsSuccessFee", "Except Counsel's Success Fee:", 2, 1, 3},
    {"DrawPageTotals", Kind::Tick, "chkDrawPageTotals", "Draw Page Totals:", 2, 1, 4},
    {"AutoNumberParts", Kind::Tick, "chkAutoNumberParts", "Auto-Number Parts:", 2, 2, 0},
    {"ShowNotesInBill", Kind::Tick, "chkShowNotesInBill", "Show Notes in Bill:", 2, 2, 1},
    {"NarrativeOnFrontSheet", Kind::Tick, "chkNarrativeOnFrontSheet", "Narrative on Front Sheet:", 2, 2, 2},
    {"IncludeBlankDisbursements", Kind::Tick, "chkIncludeBlankDisbursements", "Include Blank Disbursements:", 2, 2, 3},
    {"PartSummaries", Kind::Tick, "chkPartSummaries", "Part Summaries:", 2, 2, 4},
    {"ShowChronologyHeader", Kind::Tick, "chkShowChronologyHeader", "Show Chronology Header:", 2, 0, 5},
    {"ExtendedChronologyDateFormat", Kind::Tick, "chkExtendedChronologyDateFormat", "Extended Chronology Date Format:", 2, 1, 5},
    {"ShowIndividualCounselSummaries", Kind::Tick, "chkShowIndividualCounselSummaries", "Show Individual Counsel Summaries:", 2, 2, 5},
    {"NotOtherwiseClaimedMarker", Kind::Text, "txtNotOtherwiseClaimedMarker", "Not Otherwise Claimed Marker:", 3, 0, 3},
    {"PartClaimedMarker", Kind::Text, "txtPartClaimedMarker", "Part Claimed Marker:", 3, 0, 4},
    {"EstimatedMarker", Kind::Text, "txtEstimatedMarker", "Estimated Marker:", 3, 1, 3},
    {"ShowDibsInBold", Kind::Tick, "chkShowDibsInBold", "Show Dibs in Bold:", 3, 1, 4},
    {"MainItemHeader", Kind::MultiText, "txtMainItemHeader", "Main Item Header:*", 4, 0, 0},
    {"SeparatePartyAttendanceTypes", Kind::Tick, "chkSeparatePartyAttendanceTypes", "Separate Party Attendance Types:", 4, 0, 2},
    {"OrganiseByCommunicationType", Kind::Tick, "chkOrganiseByCommunicationType", "Organise by Communication Type:", 4, 0, 3},
    {"PartyAttendanceTypeIndicators", Kind::Tick, "chkPartyAttendanceTypeIndicators", "Display PA / TLO / TTA Indicators:", 4, 0, 4},
    {"LettersAndEmails", Kind::Tick, "chkLettersAndEmails", "Show Letters / Emails:", 4, 1, 2},
    {"PagePerFeeEarnerGroupOnSchedules", Kind::Tick, "chkPagePerFeeEarnerGroupOnSchedules", "Page per Fee Earner Group on Schedules:", 4, 1, 3},
    {"CombineCommunications", Kind::Tick, "chkCombineCommunications", "Combine Communications into Single Item:", 4, 1, 4},
    {"CLSHeader", Kind::Text, "txtCLSHeader", "CLS Header:", 5, 0, 0},
    {"InterPartesHeader", Kind::Text, "txtInterPartesHeader", "Inter Partes Header:", 5, 0, 1},
    {"AdditionalItemsHeader", Kind::Text, "txtAdditionalItemsHeader", "Additional Items Header:*", 5, 0, 2},
    {"EnhancementsByParty", Kind::Tick, "chkEnhancementsByParty", "Show Enhancements By Party:", 5, 0, 3},
    {"InlineEnhancements", Kind::Tick, "chkInlineEnhancements", "Show Inline Enhancements:", 5, 1, 3},
    {"HBPartyFilingCostEstimate", Kind::Text, "txtHBPartyFilingCostEstimate", "Party filing cost estimate:", 6, 0, 0},
    {"HBEstimateOfCostsDated", Kind::Text, "txtHBEstimateOfCostsDated", "Estimate of costs dated:", 6, 0, 1},
    {"HBExcludesVAT", Kind::Tick, "chkHBExcludesVAT", "VAT [if applicable]:", 6, 0, 3},
    {"HBExcludesCostsOfDetailedAssessment", Kind::Tick, "chkHBExcludesCostsOfDetailedAssessment", "Costs of detailed assessment:", 6, 0, 4},
    {"HBExcludesSuccessFees", Kind::Tick, "chkHBExcludesSuccessFees", "Success fees and ATE insurance premium (if applicable):", 6, 1, 3},
    {"HBExcludesOther", Kind::Tick, "chkHBExcludesOther", "Other:", 6, 1, 4},
    {"HBExcludesOtherSpecify", Kind::Text, "txtHBExcludesOtherSpecify", "Specify:", 6, 1, 5},
    {"Notes", Kind::SpellText, "txtNotes", "", 8, 0, 0},
};
// clang-format on

/// The settings after the bill type and column order, in the order in which
/// they are loaded and written: each parent tick before its children, and
/// VAT as Bill Item before VAT on Individual Items, so that a bill stored
/// with both comes out with the second alone.
constexpr const char* kLoadOrder[] = {
    "SubTotals", "NarrativeOnFrontSheet", "IncludeRatesApplied", "RatesAppliedInPartHeader",
    "IncludeHourlyRateOnly", "AdditionalRatesAppliedDetail", "PartSummaries", "ExtendedPartAndBillSummaries",
    "VATAsBillItem", "VATOnIndividualItems", "SeparateAdditionalLiabilities", "ExceptCounselsSuccessFee",
    "SeparateTravelAndWaiting", "AutoNumberParts", "DrawPageTotals", "ShowNotesInBill", "IncludeBlankDisbursements",
    "OrganiseByFeeEarnerGroup", "SubTotalByFeeEarnerGroup", "ShowChronologyHeader", "ExtendedChronologyDateFormat",
    "ShowIndividualCounselSummaries", "MainItemHeader", "AdditionalItemsHeader", "SeparatePartyAttendanceTypes",
    "PartyAttendanceTypeIndicators", "PagePerFeeEarnerGroupOnSchedules", "OrganiseByCommunicationType",
    "CombineCommunications", "EnhancementsByParty", "InlineEnhancements", "NotOtherwiseClaimedMarker",
    "EstimatedMarker", "PartClaimedMarker", "ShowDibsInBold", "LettersAndEmails", "DocumentItemFormat", "CLSHeader",
    "InterPartesHeader", "HBPartyFilingCostEstimate", "HBEstimateOfCostsDated", "HBExcludesVAT",
    "HBExcludesCostsOfDetailedAssessment", "HBExcludesSuccessFees", "HBExcludesOther", "HBExcludesOtherSpecify",
    "Notes"};

/// A parent tick and the ticks that it enables; unticking it clears them.
struct Dependants {
  const char* parent;
  // An unused place holds nullptr, which each loop over the children has to skip.
  std::array<const char*, 2> children;
};
// Parent and child need not share a page: OrganiseByFeeEarnerGroup on page 2 also governs
// PagePerFeeEarnerGroupOnSchedules on page 4. Each child stands under one parent; under two,
// whichever was changed last would decide whether it is enabled.
constexpr Dependants kDependants[] = {
    {"IncludeRatesApplied", {"RatesAppliedInPartHeader", "IncludeHourlyRateOnly"}},
    {"OrganiseByFeeEarnerGroup", {"SubTotalByFeeEarnerGroup", "PagePerFeeEarnerGroupOnSchedules"}},
    {"SeparateAdditionalLiabilities", {"ExceptCounselsSuccessFee", nullptr}},
    {"SeparatePartyAttendanceTypes", {"OrganiseByCommunicationType", nullptr}},
};

// Index 0 is page 1. The order has to agree with kPagePanels and with the page numbers in
// kSettings.
constexpr const char* kPageCaptions[] = {"General Settings",   "Bill Layout",       "Bill Formatting",
                                         "Main Item",          "Legal Aid Specific", "Precedent H Setup",
                                         "Precedent H Sections", "Notes"};
constexpr const char* kPagePanels[] = {"pctGeneral",         "pctBillLayout",         "pctBillFormatting",
                                       "pctMainItem",        "pctLegalAidSpecific",   "pctPrecedentHBSetup",
                                       "pctPrecedentHBSections", "pctNotes"};

// Sizes in twips.
// Wide enough for the first example of the document item format beside its
// option, and for the column orders in their list, in the widest face that
// stands in for Tahoma (DejaVu Sans).
constexpr int kWidth = 11460;
// Equals the width given to the switcher, kWidth - 480 = 10980. The two are written separately, so
// they must be changed together.
constexpr int kPageWidth = 10980;
constexpr int kPageHeight = 2520;
// The lowest row in use, row 5, starts at 120 + 5 * 375 = 1995 twips and so still fits the page
// height of 2520.
constexpr int kRowHeight = 375;
constexpr int kRowTop = 120;

/// Columns of a page: how many there are and how wide their labels are (a
/// longer label reaches further left when the dialog shows). The formatting
/// and main item pages hold the longest labels of a first column
/// ("Document Item / Attendance Format:"), which need the room in the
/// widest face that stands in for Tahoma (DejaVu Sans).
int Columns(int page) { return page == 2 ? 3 : 2; }
// This is also the distance from the column's left edge to its box, so a wider label pushes the
// box to the right. On page 2 each column is 10980 / 3 = 3660 twips wide, which leaves 660 beside
// the label for the tick.
int LabelWidth(int page) { return page == 2 ? 3000 : page == 3 || page == 4 ? 3240 : 2880; }

/// The width of a box at `left`, up to `width`, that ends within the page.
int BoxWidth(int left, int width) { return std::min(width, kPageWidth - 240 - left); }

}  // namespace

frmBillSetup::frmBillSetup(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmBillSetup"), QStringLiteral("Bill Setup"), kWidth, 7920, parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Bill Setup"), QStringLiteral("Define the look of your bill"), 2);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Bill Setup"), 120, 1320,
                               kWidth - 240, 5880);
  oBillSetupSwitcher_ = new oContentSwitcher(bxGeneral);
  oBillSetupSwitcher_->setObjectName(QStringLiteral("oBillSetupSwitcher"));
  Place(oBillSetupSwitcher_, 120, 360, kWidth - 480, 5400);
  cmdClose_ = AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), kWidth - 1215, 7320,
                        [this] { CloseSetup(); });
  // The switcher must exist by now, because BuildPages hands its finished panels to it.
  BuildPages();
}

// Returns null for a name that has no tick, which is how the load and write loops tell ticks from
// text boxes. Callers that pass a fixed name use the result without a test, so such a name must
// stand in kSettings as a tick.
oCheckBox* frmBillSetup::Tick(const std::string& property) const {
  auto it = ticks_.find(property);
  return it == ticks_.end() ? nullptr : it->second;
}

// The loops try this after Tick, so null here means that the name belongs to neither map.
oAllPurposeBox* frmBillSetup::TextBox(const std::string& property) const {
  auto it = texts_.find(property);
  return it == texts_.end() ? nullptr : it->second;
}

// Makes the controls once; their values come later, in Form_Load. The panels are filled first and
// given to the switcher at the end. The dependent ticks are disabled last of all, since the loop
// over kSettings has to have made them.
void frmBillSetup::BuildPages() {
  std::array<QWidget*, 8> pages{};
  for (int i = 0; i < 8; ++i) {
    pages[i] = new QWidget(this);
    pages[i]->setObjectName(QString::fromLatin1(kPagePanels[i]));
    pages[i]->resize(Px(kPageWidth), Px(kPageHeight));
  }
  // Gives the corner of the box, not of its label. Page 2, column 1, row 3 comes to 3660 + 3000 =
  // 6660 twips across and 120 + 3 * 375 = 1245 down.
  auto place = [](int page, int column, int row) {
    const int columnWidth = kPageWidth / Columns(page);
    return std::pair{column * columnWidth + LabelWidth(page), kRowTop + row * kRowHeight};
  };

  // Page 1: the bill type and column order stand above the rates ticks.
  cmbBillType_ = new QComboBox(pages[0]);
  cmbBillType_->setObjectName(QStringLiteral("cmbBillType"));
  cmbColumnOrder_ = new QComboBox(pages[0]);
  cmbColumnOrder_->setObjectName(QStringLiteral("cmbColumnOrder"));
  {
    auto [left, top] = place(1, 0, 0);
    Place(cmbBillType_, left, top, 1800, 315);
    AddLabel(pages[0], QStringLiteral("Bill Type:"), left, top, LabelWidth(1) - 120);
    // The column order ends where the boxes below it end, at the page's
    // right margin.
    auto [left2, top2] = place(1, 1, 0);
    // Starts 1200 twips left of the usual place, at 5490 + 2880 - 1200 = 7170, which gives the
    // long order names 3570 twips up to the margin.
    Place(cmbColumnOrder_, left2 - 1200, top2, kPageWidth - 240 - (left2 - 1200), 315);
    AddLabel(pages[0], QStringLiteral("Column Order:"), left2 - 1200, top2, 1320);
  }
  // Form_Load relies on this connection to fill the column orders when it selects the bill's type,
  // and blocks it while it refills the types.
  connect(cmbBillType_, &QComboBox::currentIndexChanged, this, [this](int) { BillTypeChanged(); });

  for (const Setting& s : kSettings) {
    QWidget* page = pages[s.page - 1];
    // The first page's rows start below the two lists.
    const int row = s.row + (s.page == 1 ? 1 : 0);
    auto [left, top] = place(s.page, s.column, row);
    const QString label = QString::fromLatin1(s.label);
    if (s.kind == Kind::Tick) {
      auto* tick = new oCheckBox(page);
      tick->setObjectName(QString::fromLatin1(s.control));
      Place(tick, left, top);
      AddLabel(page, label, left, top, LabelWidth(s.page) - 120);
      ticks_[s.property] = tick;
      // One handler serves every tick. The captured name tells TickChanged which was clicked, and
      // the rules between ticks are kept there.
      connect(tick, &oCheckBox::Click, this, [this, property = std::string(s.property)](bool ticked) {
        TickChanged(property, ticked);
      });
      continue;
    }
    auto* box = new oAllPurposeBox(page);
    box->setObjectName(QString::fromLatin1(s.control));
    box->AllowReplacements(true);
    // Text and caret come by reference because a replacement may change the length of the text and
    // so move the caret.
    box->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
    box->MultiLine(s.kind != Kind::Text);
    box->SpellCheck(s.kind == Kind::SpellText);
    texts_[s.property] = box;
    // The notes fill their page and have no label, so the column and row in their table entry are
    // not used.
    if (s.page == 8) {
      Place(box, 120, kRowTop, kPageWidth - 240, kPageHeight - 240);
    } else if (s.kind == Kind::Text) {
      Place(box, left, top, BoxWidth(left, 2400), 285);
      AddLabel(page, label, left, top, LabelWidth(s.page) - 120);
    } else {
      // Runs to the page's right margin, across any further column, and is 375 + 285 = 660 twips
      // high. The table must therefore leave both rows that it covers free of other settings.
      Place(box, left, top, kPageWidth - left - 240, kRowHeight + 285);
      AddLabel(page, label, left, top, LabelWidth(s.page) - 120);
    }
  }

  // Page 3: the document item / attendance format, one example per option.
  auto [formatLeft, formatTop] = place(3, 0, 0);
  AddLabel(pages[2], QStringLiteral("Document Item / Attendance Format:"), formatLeft, formatTop,
           LabelWidth(3) - 120);
  // The index is also the value stored as DocumentItemFormat, 0 or 1. The second option is taller
  // because its example has two lines.
  for (int i = 0; i < 2; ++i) {
    // The option's own caption is the example, so a click on it chooses it.
    optDocumentItemFormat_[i] = new QRadioButton(pages[2]);
    optDocumentItemFormat_[i]->setObjectName(QStringLiteral("optDocumentItemFormat%1").arg(i));
    Place(optDocumentItemFormat_[i], formatLeft, formatTop + i * 360, kPageWidth - formatLeft - 240,
          i == 0 ? 285 : 495);
  }
  // The heading of the exclusions of page 6.
  auto [excludesLeft, excludesTop] = place(6, 0, 2);
  AddLabel(pages[5], QStringLiteral("This estimate excludes:"), excludesLeft, excludesTop, LabelWidth(6) - 120);

  // Page 7: the budget sections.
  sgPrecedentHBSections_ = new oSGrid(pages[6]);
  sgPrecedentHBSections_->setObjectName(QStringLiteral("sgPrecedentHBSections"));
  sgPrecedentHBSections_->Orderable(true);
  sgPrecedentHBSections_->MultiSelect(false);
  Place(sgPrecedentHBSections_, 120, kRowTop, kPageWidth - 1560, kPageHeight - 240);
  cmdAddPrecedentHBSection_ = AddButton(pages[6], QStringLiteral("cmdAddPrecedentHBSection"), QStringLiteral("Add"),
                                        kPageWidth - 1215, kRowTop, [this] {
                                          // CaseWorkList::Add opens the editor without asking
                                          // whether there is a bill, so the click checks that
                                          // first.
                                          if (CurrentBill()) sections_->Add();
                                        });
  // With no bill open the count is 0, so CaseWorkList accepts no position and its Edit does not
  // reach the code below that reads a section from the bill.
  sections_ = new CaseWorkList(
      sgPrecedentHBSections_,
      {"Section", "Sections",
       [] { return CurrentBill() ? static_cast<long>(CurrentBill()->PrecedentHBSectionsCollection().size()) : 0L; },
       [](long position) {
         const auto& bill = CurrentBill();
         // A local object that is destroyed when this function ends, so ShowModal must not return
         // before the editor has closed.
         frmPrecedentHBSectionEdit editor;
         editor.Initialise(bill, position > 0 ? bill->PrecedentHBSection(position) : nullptr);
         ::qv::ShowModal(editor);
       },
       [](long position) { CurrentBill()->DeletePrecedentHBSection(position); }},
      this);
  // The list's own Delete asks before the in-use check; the sections need
  // the check first, so the Delete key and the menu come here.
  disconnect(sgPrecedentHBSections_, &oSGrid::DeletePressed, sections_, nullptr);
  connect(sgPrecedentHBSections_, &oSGrid::DeletePressed, this, [this] { DeleteSection(); });
  QMenu* menu = sections_->MakePopupMenu(this, QStringLiteral("mnuPrecedentHBSections"));
  for (QAction* action : menu->actions()) {
    // MakePopupMenu has already tied this entry to the list's own Delete. Left in place, that
    // connection would make one click run both deletions.
    disconnect(action, nullptr, sections_, nullptr);
    // Replaces the name mnuPrecedentHBSectionsDelete, which MakePopupMenu put together from the
    // menu's name.
    action->setObjectName(QStringLiteral("mnuDeletePrecedentHBSection"));
    connect(action, &QAction::triggered, this, [this] { DeleteSection(); });
  }

  for (int i = 0; i < 8; ++i)
    oBillSetupSwitcher_->AddContent(pages[i], QString::fromLatin1(kPageCaptions[i]),
                                    i == 6 ? QStringLiteral("cmdAddPrecedentHBSection") : QString());
  // The children start disabled, and TickChanged enables them when their parent is ticked.
  for (const Dependants& d : kDependants)
    for (const char* child : d.children)
      if (child) Tick(child)->Enabled(false);
}

// Fills the controls from the open bill. The type goes in before the column order because it
// decides which orders the list holds. The examples, the types and the grid are set up even
// without a bill; the settings are then left alone.
void frmBillSetup::Form_Load() {
  const auto& bill = CurrentBill();
  oBillSetupSwitcher_->SwitchTo(1);
  optDocumentItemFormat_[0]->setText(
      QStringLiteral("01/02/2000 - Drafting file note following telephone attendance with Claimant 6 mins"));
  optDocumentItemFormat_[1]->setText(
      QStringLiteral("01/02/2000 - 6 mins\r\nDrafting file note following telephone attendance with Claimant"));
  // Clearing and refilling the list changes its current entry, which would run BillTypeChanged for
  // a type that nobody chose.
  cmbBillType_->blockSignals(true);
  cmbBillType_->clear();
  cmbBillType_->addItems({QStringLiteral("3 Column"), QStringLiteral("4 Column"), QStringLiteral("6 Column")});
  // Adding entries to an empty list selects the first one. Taking that selection away makes the
  // choice of the bill's type below a real change, even for "3 Column", so that the signal is
  // sent.
  cmbBillType_->setCurrentIndex(-1);
  cmbBillType_->blockSignals(false);
  // Emptied so that BillTypeChanged finds no order left over from an earlier showing to remember.
  cmbColumnOrder_->clear();

  sgPrecedentHBSections_->ClearAll();
  sgPrecedentHBSections_->AddColumn(QStringLiteral("Name"), 0, 0, 100, "Name");
  if (bill) sgPrecedentHBSections_->ItemCollection(bill->PrecedentHBSectionsCollection());
  sgPrecedentHBSections_->Draw();
  if (!bill) return;

  ComboboxSelectByText(cmbBillType_, QString::fromStdString(bill->BillType()));
  // A stored type that the list does not have leaves nothing selected and sends no signal. This
  // call then fills the column orders itself, and offers both.
  if (cmbBillType_->currentIndex() < 0) BillTypeChanged();
  ComboboxSelectByText(cmbColumnOrder_, QString::fromStdString(bill->ColumnOrder()));

  for (const char* property : kLoadOrder) {
    const std::string name = property;
    // This name has no entry in either map, because two radio buttons stand for it.
    if (name == "DocumentItemFormat") {
      const long format = bill->DocumentItemFormat();
      // The buttons share a parent and exclude each other. Checking the right one is what moves
      // the mark; Qt ignores an attempt to uncheck the marked button of such a pair.
      for (int i = 0; i < 2; ++i) optDocumentItemFormat_[i]->setChecked(format == i);
    } else if (oCheckBox* tick = Tick(name)) {
      // Only the exact text "True" ticks the box; "true" or an empty text leaves it unticked. The
      // result of ReadProperty is used without a test, so each name in kLoadOrder must be one that
      // the bill can read.
      tick->Checked(bill->ReadProperty(name)->text == "True");
    } else if (oAllPurposeBox* box = TextBox(name)) {
      box->Text(QString::fromStdString(bill->ReadProperty(name)->text));
    }
  }
}

// Refills the column orders for the chosen type and keeps the current order if the new list still
// has it. Going from "6 Column" with profit costs first to "4 Column" falls back to VAT first.
// Going back to "6 Column" does not restore the earlier choice, because by then the remembered
// text is the fallback.
void frmBillSetup::BillTypeChanged() {
  // Has to be read before the list is cleared, which empties the current text.
  const QString remembered = cmbColumnOrder_->currentText();
  cmbColumnOrder_->clear();
  if (cmbBillType_->currentText() == QStringLiteral("4 Column"))
    cmbColumnOrder_->addItem(kVATFirst);
  else
    cmbColumnOrder_->addItems({kVATFirst, kProfitCostsFirst});
  // The default, which stands when no order is remembered or the new list lacks it.
  cmbColumnOrder_->setCurrentIndex(0);
  const int at = cmbColumnOrder_->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (!remembered.isEmpty() && at >= 0) cmbColumnOrder_->setCurrentIndex(at);
}

// Applies the rules between ticks after a click: children follow their parent, and the two VAT
// ticks exclude each other. A tick that is neither a parent nor one of the VAT pair passes through
// without effect.
void frmBillSetup::TickChanged(const std::string& property, bool ticked) {
  for (const Dependants& d : kDependants) {
    if (property != d.parent) continue;
    for (const char* child : d.children) {
      if (!child) continue;
      oCheckBox* tick = Tick(child);
      // A disabled tick is still written by CloseSetup, so it is cleared here; otherwise the bill
      // would keep a child setting whose parent is off.
      if (!ticked) tick->Checked(false);
      tick->Enabled(ticked);
    }
  }
  // Unticking one VAT tick must not touch the other. If the clearing below comes back here as a
  // click, it ends at this line, so the two cannot set each other off in turn.
  if (!ticked) return;
  if (property == "VATAsBillItem") Tick("VATOnIndividualItems")->Checked(false);
  if (property == "VATOnIndividualItems") Tick("VATAsBillItem")->Checked(false);
}

// Does the work of CaseWorkList::Delete for this grid, with the same tests of row and position but
// with the in-use check ahead of the question. A section in use, or a "No" from the user, leaves
// the bill unchanged.
void frmBillSetup::DeleteSection() {
  const auto& bill = CurrentBill();
  if (!bill || sgPrecedentHBSections_->SelectedRow() <= 0) return;
  const long position = sgPrecedentHBSections_->SelectedItemData();
  const auto& sections = bill->PrecedentHBSectionsCollection();
  // The item data counts from 1 and the collection from 0, so position 3 reads sections[2]. The
  // range has to be tested before that access.
  if (position < 1 || position > static_cast<long>(sections.size())) return;
  if (UniqueIDInUseInBill(*bill, sections[static_cast<std::size_t>(position - 1)]->UniqueID())) {
    ShowCustomMessage("This Section is in use. Please remove all uses of it before deleting", "Cannot Delete",
                      MessageButtons::OK, MessageCategory::Notice);
    return;
  }
  if (!ConfirmDelete("Section", false)) return;
  bill->DeletePrecedentHBSection(position);
  sgPrecedentHBSections_->Redraw();
}

// Writes the settings to the bill and closes. The check for blanks comes before the first write,
// so when it fails the dialog stays open and the bill is not partly changed.
void frmBillSetup::CloseSetup() {
  const auto& bill = CurrentBill();
  if (!bill) {
    close();
    return;
  }
  // These are the two settings whose labels carry an asterisk. Another required setting has to be
  // added here as well as marked in its label.
  if (!CheckForBlanks({TextBox("MainItemHeader")->Text().toStdString(),
                       TextBox("AdditionalItemsHeader")->Text().toStdString()}))
    return;
  bill->BillType(cmbBillType_->currentText().toStdString());
  bill->ColumnOrder(cmbColumnOrder_->currentText().toStdString());
  // Walks the same names as Form_Load. A property missing from kLoadOrder would have a control on
  // its page but be neither loaded nor stored.
  for (const char* property : kLoadOrder) {
    const std::string name = property;
    if (name == "DocumentItemFormat") {
      // Gives 1 only when the second option alone is marked. With neither marked the result is 0,
      // the one-line format.
      bill->DocumentItemFormat(optDocumentItemFormat_[1]->isChecked() && !optDocumentItemFormat_[0]->isChecked()
                                   ? 1L
                                   : 0L);
    } else if (oCheckBox* tick = Tick(name)) {
      // The spelling must stay as it is, since Form_Load compares with exactly "True".
      bill->WriteProperty(name, tick->Checked() ? "True" : "False");
    } else if (oAllPurposeBox* box = TextBox(name)) {
      bill->WriteProperty(name, box->Text().toStdString());
    }
  }
  close();
}

}  // namespace qv

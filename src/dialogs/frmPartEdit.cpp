/*
 * Edits one part of the current bill across six switched pages. One table of fields drives most of
 * the work: the constructor builds a control per row into maps keyed by property name, Initialise
 * fills those controls from the part, and StoreEntry writes them back under the same names. A few
 * combos and suggestion boxes stand outside the table and are built, filled and stored by hand.
 * Initialise needs the lists that Form_Load fills. Typed values stay in the controls until
 * StoreEntry, but the enhancement and split-party dialogs are handed the part itself.
 */
#include "dialogs/frmPartEdit.h"

#include <QComboBox>
#include <QLabel>
#include <array>

#include "app/ProgramBill.h"
#include "controls/mdComboboxSelect.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "controls/oPrecedentHBSectionCombo.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/frmEnhancements.h"
#include "dialogs/frmSplitParties.h"
#include "model/document/mdXMLChildBelongsToParent.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/values/Money.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/mdReplacements.h"
#include "refdata/mdSolicitorExistsInDatabase.h"
#include "services/mdCustomMessages.h"
#include "services/mdShowModal.h"

namespace qv {
namespace {

// Picks the control class and its map, and how the value becomes text: a Tick is stored as "True"
// or "False", the others pass their text through as it stands. Text and SpellText share texts_ and
// differ only in how BuildPages makes and sizes the box.
enum class Kind { Text, SpellText, Tick, Decimal };

/// A control bound to a property of the part, with its place: the page
/// from 1, the column from 0 and the row from 0. A decimal box stands after
/// the tick that enables it (`tick`), or alone without one.
struct Field {
  // Serves as the map key, the name for ReadProperty and WriteProperty, and the name whose range a
  // decimal box takes. It must be a property of clsPROPart, and a repeat within one kind would
  // replace the earlier control in its map.
  const char* property;
  Kind kind;
  const char* control;
  // Left empty for a decimal box behind a tick, because the tick's own label captions the row;
  // BuildPages draws a decimal box's label only when it has no tick.
  const char* label;
  int page;
  int column;
  int row;
  // The property name of the governing tick, not its control name. A Tick row may have one too, as
  // the travel and waiting option has with CareAndConduct.
  const char* tick = nullptr;
  /// Unticking the tick sets the box to 0.
  bool zeroWhenOff = true;
  /// "%" after the box, or "£" before it.
  const char* sign = "%";
};

// clang-format off
// Each tick stands before the controls that it enables, so that filling the
// controls in this order runs each tick's rule before its box is filled.
const Field kFields[] = {
    {"Description", Kind::Text, "txtDescription", "Description:", 1, 0, 0},
    {"ExtendedDescription", Kind::SpellText, "txtExtendedDescription", "Extended Description:", 1, 0, 1},
    {"DefaultToCLS", Kind::Tick, "chkDefaultToCLS", "Default to CLS:", 1, 0, 3},
    {"IncludeInCLSSchedule", Kind::Tick, "chkIncludeInCLSSchedule", "Include in CLS Schedule:", 1, 0, 4},
    {"ShowDateMarkersOnEstimateChronology", Kind::Tick, "chkShowDateMarkersOnEstimateChronology", "Show Date Markers on Estimate Chronology:", 1, 0, 5},
    {"ShowUnknownDateMarkersOnChronology", Kind::Tick, "chkShowUnknownDateMarkersOnChronology", "Show Unknown Date Markers on Chronology:", 1, 1, 5},
    {"SolicitorAddress1", Kind::Text, "txtSolicitorAddress1", "Address 1:", 2, 0, 1},
    {"SolicitorAddress2", Kind::Text, "txtSolicitorAddress2", "Address 2:", 2, 0, 2},
    {"SolicitorAddress3", Kind::Text, "txtSolicitorAddress3", "Address 3:", 2, 0, 3},
    {"SolicitorAddress4", Kind::Text, "txtSolicitorAddress4", "Address 4:", 2, 0, 4},
    {"SolicitorPostcode", Kind::Text, "txtSolicitorPostcode", "Postcode:", 2, 0, 5},
    {"SolicitorTelephone", Kind::Text, "txtSolicitorTelephone", "Telephone:", 2, 1, 0},
    {"SolicitorFax", Kind::Text, "txtSolicitorFax", "Fax:", 2, 1, 1},
    {"SolicitorDX", Kind::Text, "txtSolicitorDX", "DX:", 2, 1, 2},
    {"SolicitorVATNumber", Kind::Text, "txtSolicitorVATNumber", "VAT Number:", 2, 1, 3},
    {"VAT", Kind::Tick, "chkVAT", "VAT:", 3, 0, 0},
    {"VATRate", Kind::Decimal, "txtVATRate", "", 3, 0, 0, "VAT"},
    {"SuccessFee", Kind::Tick, "chkSuccessFee", "Success Fee:", 3, 1, 0},
    {"SuccessFeeRate", Kind::Decimal, "txtSuccessFeeRate", "", 3, 1, 0, "SuccessFee"},
    {"CareAndConduct", Kind::Tick, "chkCareAndConduct", "Care and Conduct:", 3, 0, 1},
    {"CareAndConductRate", Kind::Decimal, "txtCareAndConductRate", "", 3, 0, 1, "CareAndConduct"},
    {"ApplyCareAndConductToTravelAndWaiting", Kind::Tick, "chkApplyCareAndConductToTravelAndWaiting", "Apply Care and Conduct to Travel and Waiting:", 3, 1, 1, "CareAndConduct", false},
    {"Enhance", Kind::Tick, "chkEnhance", "Enhancement:", 3, 0, 2},
    {"Split", Kind::Tick, "chkSplit", "Split:", 3, 1, 2},
    {"LimitByAmount", Kind::Tick, "chkLimitByAmount", "Limit Inter Partes by Amount:", 4, 0, 0},
    {"LimitAmount", Kind::Decimal, "txtLimitAmount", "", 4, 0, 0, "LimitByAmount", true, "£"},
    {"LimitByPercent", Kind::Tick, "chkLimitByPercent", "Limit Inter Partes by Percent:", 4, 1, 0},
    {"LimitPercent", Kind::Decimal, "txtLimitPercent", "", 4, 1, 0, "LimitByPercent"},
    {"LimitProfitCostsByAmount", Kind::Tick, "chkLimitProfitCostsByAmount", "Limit Inter Partes Profit Costs by Amount:", 4, 0, 1},
    {"LimitProfitCostsAmount", Kind::Decimal, "txtLimitProfitCostsAmount", "", 4, 0, 1, "LimitProfitCostsByAmount", true, "£"},
    {"LimitProfitCostsByPercent", Kind::Tick, "chkLimitProfitCostsByPercent", "Limit Inter Partes Profit Costs by Percent:", 4, 1, 1},
    {"LimitProfitCostsPercent", Kind::Decimal, "txtLimitProfitCostsPercent", "", 4, 1, 1, "LimitProfitCostsByPercent"},
    {"LimitCLSByAmount", Kind::Tick, "chkLimitCLSByAmount", "Limit CLS by Amount:", 4, 0, 2},
    {"LimitCLSAmount", Kind::Decimal, "txtLimitCLSAmount", "", 4, 0, 2, "LimitCLSByAmount", true, "£"},
    {"LimitCLSByPercent", Kind::Tick, "chkLimitCLSByPercent", "Limit CLS by Percent:", 4, 1, 2},
    {"LimitCLSPercent", Kind::Decimal, "txtLimitCLSPercent", "", 4, 1, 2, "LimitCLSByPercent"},
    {"LimitCLSProfitCostsByAmount", Kind::Tick, "chkLimitCLSProfitCostsByAmount", "Limit CLS Profit Costs by Amount:", 4, 0, 3},
    {"LimitCLSProfitCostsAmount", Kind::Decimal, "txtLimitCLSProfitCostsAmount", "", 4, 0, 3, "LimitCLSProfitCostsByAmount", true, "£"},
    {"LimitCLSProfitCostsByPercent", Kind::Tick, "chkLimitCLSProfitCostsByPercent", "Limit CLS Profit Costs by Percent:", 4, 1, 3},
    {"LimitCLSProfitCostsPercent", Kind::Decimal, "txtLimitCLSProfitCostsPercent", "", 4, 1, 3, "LimitCLSProfitCostsByPercent"},
    {"TotalDamagesRecovered", Kind::Decimal, "txtTotalDamagesRecovered", "Total Damages Recovered:", 5, 0, 0, nullptr, true, ""},
    {"LondonWeighting", Kind::Tick, "chkLondonWeighting", "London Weighting:", 5, 0, 1},
    {"LondonWeightingPercent", Kind::Decimal, "txtLondonWeightingPercent", "", 5, 0, 1, "LondonWeighting", false},
};
// clang-format on

/// The solicitor boxes filled from a solicitor and written to one, in the
/// order of the details question, with its captions.
struct SolicitorBox {
  // Read from and written to the solicitor under the same name as the part's property. All but
  // SolicitorName must also be text rows of kFields, since TextBox gives null for a name it lacks
  // and the callers use the result directly.
  const char* property;
  const char* caption;
};
// The solicitor's reference is left out, so picking a solicitor leaves the reference box as it was
// and saving one to the database does not carry it.
constexpr SolicitorBox kSolicitorBoxes[] = {
    {"SolicitorName", "Name : "},           {"SolicitorAddress1", "Address 1 : "},
    {"SolicitorAddress2", "Address 2 : "},  {"SolicitorAddress3", "Address 3 : "},
    {"SolicitorAddress4", "Address 4 : "},  {"SolicitorPostcode", "Postcode : "},
    {"SolicitorTelephone", "Telephone : "}, {"SolicitorFax", "Fax : "},
    {"SolicitorDX", "DX : "},               {"SolicitorVATNumber", "VAT Number : "}};

// Entry i captions the page that kFields numbers i + 1, and kPagePanels follows the same order.
// BuildPages loops over six pages, so a new page means changing both arrays, the loops and the
// table in ControlLeft.
constexpr const char* kPageCaptions[] = {"General Settings", "Solicitor Details", "Rates", "Limits",
                                         "Fixed Recoverable Costs", "Precedent H Options"};
constexpr const char* kPagePanels[] = {"pctGeneralSettings", "pctSolicitorDetails",       "pctRates",
                                       "pctLimits",          "pctFixedRecoverableCosts", "pctPrecedentHOptions"};

// Sizes in twips.
constexpr int kWidth = 12480;
// Must equal the width given to the switcher in the constructor, kWidth - 480 = 12000.
constexpr int kPageWidth = 12000;
constexpr int kColumnWidth = kPageWidth / 2;
// Room for rows 0 to 5: the last starts at 120 + 5 * 375 = 1995, and a box 285 high ends at 2280.
constexpr int kPageHeight = 2520;
constexpr int kRowHeight = 375;
constexpr int kRowTop = 120;

/// Where the controls of a page's column (from 0) start; its labels fill
/// the column up to there.
int ControlLeft(int page, int column) {
  // One pair per page, for columns 0 and 1. Each first value must stay below kColumnWidth and each
  // second at or above it, because the label helper in BuildPages tells the column from the
  // position alone.
  constexpr int lefts[6][2] = {{4200, 10200}, {1320, 7320}, {2400, 9600}, {4200, 10200}, {3000, 9000}, {2400, 8400}};
  return lefts[page - 1][column];
}
// The space from the column's left edge to its control, less a gap of 120. Page 3, column 1 gives
// 9600 - 6000 - 120 = 3480.
int LabelWidth(int page, int column) { return ControlLeft(page, column) - column * kColumnWidth - 120; }
// Left and top in twips. Page 2, column 1, row 3 gives 7320 and 120 + 3 * 375 = 1245.
std::pair<int, int> PlaceOf(int page, int column, int row) {
  return {ControlLeft(page, column), kRowTop + row * kRowHeight};
}

// Text that Money cannot parse counts as zero, so TickClicked treats an unreadable VAT rate like a
// missing one.
bool IsZero(const QString& text) {
  const auto value = Money::Parse(text.trimmed().toStdString());
  return !value || value->IsZero();
}

}  // namespace

// The switcher has to exist before BuildPages runs, since that ends by adding the pages to it.
frmPartEdit::frmPartEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmPartEdit"), QStringLiteral("Part"), kWidth, 7560, "Part", parent) {
  CancelNote("NOTE: Changes made to Enhancements and Split Parties will not be undone");
  SetHeader(QStringLiteral("Part"), QStringLiteral("Change settings for a part"), 14);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Part Options"), 120, 1320,
                               kWidth - 240, 5520);
  oPartSetupSwitcher_ = new oContentSwitcher(bxGeneral);
  oPartSetupSwitcher_->setObjectName(QStringLiteral("oPartSetupSwitcher"));
  Place(oPartSetupSwitcher_, 120, 360, kWidth - 480, 5040);
  BuildPages();
  AddSaveAndCancel(kWidth - 2415, 6960);
}

// Null for a name that is no tick in kFields. Callers here use the result without a test, so they
// may pass only names from the table, of the right kind; the same holds for the two lookups below.
oCheckBox* frmPartEdit::Tick(const std::string& property) const {
  auto it = ticks_.find(property);
  return it == ticks_.end() ? nullptr : it->second;
}

oDecimalBox* frmPartEdit::DecimalBox(const std::string& property) const {
  auto it = decimals_.find(property);
  return it == decimals_.end() ? nullptr : it->second;
}

oAllPurposeBox* frmPartEdit::TextBox(const std::string& property) const {
  auto it = texts_.find(property);
  return it == texts_.end() ? nullptr : it->second;
}

// Runs once, from the constructor: first the controls of kFields, then those that need their own
// class or wiring, and last the pages go into the switcher.
void frmPartEdit::BuildPages() {
  std::array<QWidget*, 6> pages{};
  for (int i = 0; i < 6; ++i) {
    pages[i] = new QWidget(this);
    pages[i]->setObjectName(QString::fromLatin1(kPagePanels[i]));
    pages[i]->resize(Px(kPageWidth), Px(kPageHeight));
  }
  // Takes the left edge of the control, not of the label. Column 1 is recognised by a left of at
  // least 6000: 7320 on page 2 is column 1, 4200 on page 4 is column 0.
  auto label = [&](int page, const QString& text, int left, int top) {
    AddLabel(pages[page - 1], text, left, top, LabelWidth(page, left >= kColumnWidth ? 1 : 0));
  };
  // Read as UTF-8 because the pound sign takes more than one byte.
  auto sign = [&](QWidget* page, const char* text, int left, int top) {
    auto* mark = new QLabel(QString::fromUtf8(text), page);
    mark->setTextFormat(Qt::PlainText);
    Place(mark, left, top, 240, 285);
  };

  for (const Field& f : kFields) {
    QWidget* page = pages[f.page - 1];
    auto [left, top] = PlaceOf(f.page, f.column, f.row);
    const QString caption = QString::fromUtf8(f.label);
    const QString name = QString::fromLatin1(f.control);
    if (f.kind == Kind::Tick) {
      auto* tick = new oCheckBox(page);
      tick->setObjectName(name);
      Place(tick, left, top);
      label(f.page, caption, left, top);
      ticks_[f.property] = tick;
      // The lambda holds its own copy of the property name, which TickClicked matches against the
      // `tick` entries of the table.
      connect(tick, &oCheckBox::Click, this,
              [this, property = std::string(f.property)](bool ticked) { TickClicked(property, ticked); });
      // Starts disabled to agree with a governing tick that is still off; TickClicked enables it.
      if (f.tick) tick->Enabled(false);
      continue;
    }
    if (f.kind == Kind::Decimal) {
      auto* box = new oDecimalBox(page);
      box->setObjectName(name);
      // A box behind a tick starts 360 to its right, and a pound sign pushes it 240 further:
      // LimitAmount has its tick at 4200, the sign at 4560 and the box at 4800. Without a tick the
      // box takes the tick's place.
      int boxLeft = f.tick ? left + 360 : left;
      // Compared as std::string because == on two char pointers would compare addresses, not the
      // text.
      if (std::string(f.sign) == "£") {
        sign(page, f.sign, boxLeft, top);
        boxLeft += 240;
      }
      Place(box, boxLeft, top, 1095, 285);
      if (std::string(f.sign) == "%") sign(page, f.sign, boxLeft + 1155, top);
      // The limits come from the model's definition of the same property, so the box and the part
      // keep one range.
      box->Range(FieldRangeOf("clsPROPart", f.property));
      if (!f.tick) label(f.page, caption, left, top);
      // A box without a tick has nothing to enable it later, so it must be usable from the start.
      box->setEnabled(!f.tick);
      decimals_[f.property] = box;
      continue;
    }
    oAllPurposeBox* box = nullptr;
    if (f.kind == Kind::SpellText) {
      box = MakeTextBox(page, name);
      // Its height of 375 + 285 = 660 covers rows 1 and 2, which is why the next field in the
      // table stands on row 3.
      Place(box, left, top, kPageWidth - left - 240, kRowHeight + 285);
    } else {
      box = new oAllPurposeBox(page);
      box->setObjectName(name);
      box->SpellCheck(false);
      box->AllowReplacements(true);
      // Text and caret are passed by reference, so the replacement can change both in the box
      // while the user types.
      box->Replacements(
          [](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
      // Boxes on page 1 run to 240 short of the right edge; on the other pages they keep to 3000
      // so that two columns fit.
      Place(box, left, top, f.page == 1 ? kPageWidth - left - 240 : 3000, 285);
    }
    label(f.page, caption, left, top);
    texts_[f.property] = box;
  }

  // General Settings: the default fee earner beside Include in CLS Schedule.
  cmbDefaultFeeEarner_ = new QComboBox(pages[0]);
  cmbDefaultFeeEarner_->setObjectName(QStringLiteral("cmbDefaultFeeEarner"));
  {
    auto [left, top] = PlaceOf(1, 1, 4);
    Place(cmbDefaultFeeEarner_, left, top, 1200, 315);
    label(1, QStringLiteral("Default Fee Earner:"), left, top);
  }

  // Solicitor Details: the name and reference offer suggestions.
  txtSolicitorName_ = new oTypeAheadBox(pages[1]);
  txtSolicitorName_->setObjectName(QStringLiteral("txtSolicitorName"));
  {
    auto [left, top] = PlaceOf(2, 0, 0);
    Place(txtSolicitorName_, left, top, 3000, 285);
    label(2, QStringLiteral("Name:"), left, top);
  }
  connect(txtSolicitorName_, &oTypeAheadBox::SuggestionPicked, this,
          [this](const oTypeAheadBox::Suggestion& picked) {
            // The tag is the solicitor's position in the database, counted from 1, as
            // FillSolicitorSuggestions set it; a suggestion without one fills nothing more.
            if (picked.tag) PickSolicitor(*picked.tag);
          });
  txtSolicitorReference_ = new oTypeAheadBox(pages[1]);
  txtSolicitorReference_->setObjectName(QStringLiteral("txtSolicitorReference"));
  {
    auto [left, top] = PlaceOf(2, 1, 4);
    Place(txtSolicitorReference_, left, top, 3000, 285);
    label(2, QStringLiteral("Reference:"), left, top);
    cmdSaveToSolicitorsDatabase_ = AddButton(
        pages[1], QStringLiteral("cmdSaveToSolicitorsDatabase"), QStringLiteral("Save To Solicitors' Database"), left,
        top + kRowHeight, [this] { SaveToSolicitorsDatabase(); }, 3000, 375);
  }

  // Rates: the enhancement and split-party lists beside their ticks, the
  // two buttons of one width, wide enough for the longer caption on one line
  // in the widest face that stands in for Tahoma (DejaVu Sans).
  {
    constexpr int kButtonWidth = 1950;
    auto [left, top] = PlaceOf(3, 0, 2);
    // The button is 375 high beside a row of 285, so raising it by 45, half the difference,
    // centres it on the row. The shift of 360 clears the tick.
    cmdDefineEnhancements_ = AddButton(pages[2], QStringLiteral("cmdDefineEnhancements"),
                                       QStringLiteral("Define Enhancements"), left + 360, top - 45,
                                       [this] { DefineEnhancements(); }, kButtonWidth, 375);
    auto [left2, top2] = PlaceOf(3, 1, 2);
    cmdDefineSplitParties_ = AddButton(pages[2], QStringLiteral("cmdDefineSplitParties"),
                                       QStringLiteral("Define Split Parties"), left2 + 360, top2 - 45,
                                       [this] { DefineSplitParties(); }, kButtonWidth, 375);
  }

  // Precedent H Options.
  cmbPrecedentHBSection_ = new oPrecedentHBSectionCombo(CurrentBill(), pages[5]);
  cmbPrecedentHBSection_->setObjectName(QStringLiteral("cmbPrecedentHBSection"));
  cmbHBWorkType_ = new QComboBox(pages[5]);
  cmbHBWorkType_->setObjectName(QStringLiteral("cmbHBWorkType"));
  {
    auto [left, top] = PlaceOf(6, 0, 0);
    Place(cmbPrecedentHBSection_, left, top, 3000, 315);
    label(6, QStringLiteral("Section:"), left, top);
    Place(cmbHBWorkType_, left, top + kRowHeight, 1800, 315);
    label(6, QStringLiteral("Work Type:"), left, top + kRowHeight);
  }

  // Pages are added in table order, so page number, panel and caption agree.
  for (int i = 0; i < 6; ++i) oPartSetupSwitcher_->AddContent(pages[i], QString::fromLatin1(kPageCaptions[i]));
}

// Fills the lists from which Initialise later selects, clearing each first so that a second run
// does not double the entries.
void frmPartEdit::Form_Load() {
  const auto& bill = CurrentBill();
  // The default fee earner list: "None", then the fee earners in their
  // order; each position is remembered with its fee earner as filled.
  cmbDefaultFeeEarner_->clear();
  // Kept in step with the combo: "None" takes index 0, so the fee earner at combo index n has its
  // ID at n - 1. Anything that changes one list must change the other.
  feeEarnerIDs_.clear();
  cmbDefaultFeeEarner_->addItem(QStringLiteral("None"));
  if (bill) {
    for (const auto& feeEarner : bill->FeeEarnersList().InUserOrder()) {
      cmbDefaultFeeEarner_->addItem(QString::fromStdString(feeEarner->Reference()));
      feeEarnerIDs_.push_back(feeEarner->UniqueID());
    }
  }
  cmbDefaultFeeEarner_->setCurrentIndex(0);
  FillSolicitorSuggestions();
  cmbHBWorkType_->clear();
  cmbHBWorkType_->addItems({QStringLiteral("Incurred"), QStringLiteral("Estimated")});
  // "Estimated" is what a new part keeps, since Initialise selects a work type only for an
  // existing part.
  cmbHBWorkType_->setCurrentIndex(1);
}

// Rebuilds the whole list, because its tags are positions in the collection and must match it
// after a solicitor is added. With no database the list stays empty.
void frmPartEdit::FillSolicitorSuggestions() {
  txtSolicitorName_->ClearSuggestions();
  const auto& database = SolicitorsDatabase();
  if (!database) return;
  const auto& solicitors = database->SolicitorsCollection();
  for (std::size_t i = 0; i < solicitors.size(); ++i) {
    const auto& s = *solicitors[i];
    // The first address line and postcode let the user tell apart solicitors of one name. The tag
    // is i + 1 because PickSolicitor counts from 1.
    txtSolicitorName_->AddSuggestion(QString::fromStdString(s.SolicitorName()),
                                     QString::fromStdString(s.SolicitorAddress1() + "\r\n" + s.SolicitorPostcode()),
                                     static_cast<long>(i + 1));
  }
}

// A null part means a new one. With neither a part nor a bill, part_ stays null, and the
// sub-dialogs and StoreEntry then do nothing.
void frmPartEdit::Initialise(std::shared_ptr<clsPROPart> part) {
  // Comes first because the selections further down need the fee earner and work type lists
  // already filled.
  Load();
  const auto& bill = CurrentBill();
  part_ = std::move(part);
  // Taken before part_ is given a fresh object, after which a new part could no longer be told
  // from an existing one.
  const bool isNew = !part_;
  if (isNew && bill) {
    // A new part lives in the bill's document, outside its list of parts,
    // until Save attaches it.
    part_ = std::make_shared<clsPROPart>(bill->Document());
  }

  // Every other part's reference is offered, empty ones and repeats too.
  txtSolicitorReference_->ClearSuggestions();
  // The part being edited is recognised by its XML node and not by pointer, so a second object
  // over the same node is still left out.
  if (bill)
    for (const auto& other : bill->PartsCollection())
      if (!part_ || other->XMLNode() != part_->XMLNode())
        txtSolicitorReference_->AddSuggestion(QString::fromStdString(other->SolicitorReference()));

  if (isNew) {
    // Nothing is read from the model for a new part; apart from this tick the controls stay as
    // they were built and loaded.
    Tick("VAT")->Checked(true);
    return;
  }
  if (!part_) return;
  // Table order matters here. For a part with VAT on and a stored rate of 0, the tick's rule may
  // first put in the default rate, and the stored 0 then replaces it. The other way round, the
  // default would overwrite the stored rate.
  for (const Field& f : kFields) {
    const std::string text = part_->ReadProperty(f.property)->text;
    if (f.kind == Kind::Tick)
      Tick(f.property)->Checked(text == "True");
    else if (f.kind == Kind::Decimal)
      DecimalBox(f.property)->Text(QString::fromStdString(text));
    else
      TextBox(f.property)->Text(QString::fromStdString(text));
  }
  txtSolicitorName_->Text(QString::fromStdString(part_->SolicitorName()));
  txtSolicitorReference_->Text(QString::fromStdString(part_->SolicitorReference()));
  // A default fee earner or section that the bill no longer holds shows
  // "None".
  const std::string feeEarnerID = part_->DefaultFeeEarnerUniqueID();
  // An empty ID never enters the loop and leaves "None" selected. A match at i = 2 selects index
  // 3, as "None" takes index 0.
  for (std::size_t i = 0; i < feeEarnerIDs_.size() && !feeEarnerID.empty(); ++i)
    if (feeEarnerIDs_[i] == feeEarnerID) {
      cmbDefaultFeeEarner_->setCurrentIndex(static_cast<int>(i + 1));
      break;
    }
  cmbPrecedentHBSection_->SelectedSectionUniqueID(part_->PrecedentHBSectionUniqueID());
  ComboboxSelectByText(cmbHBWorkType_, QString::fromStdString(part_->HBWorkType()));
}

// Applies a tick to the rows that name it. One tick may govern several: CareAndConduct switches
// both its rate box and the travel and waiting tick, which is only enabled or disabled and keeps
// its own state.
void frmPartEdit::TickClicked(const std::string& property, bool ticked) {
  for (const Field& f : kFields) {
    if (!f.tick || property != f.tick) continue;
    if (f.kind == Kind::Tick) {
      Tick(f.property)->Enabled(ticked);
      continue;
    }
    oDecimalBox* box = DecimalBox(f.property);
    box->setEnabled(ticked);
    // London Weighting is the ticked box that keeps its figure when switched off; the others fall
    // to 0, and StoreEntry would then write that 0.
    if (!ticked && f.zeroWhenOff) box->Text(QStringLiteral("0"));
  }
  // Fills in the preferred rate only where there is none, so a rate of 17.5 is left alone.
  // Unticking VAT sets the rate to 0, so ticking it again brings the default and not the rate
  // typed before.
  if (property == "VAT" && ticked && IsZero(DecimalBox("VATRate")->Text())) {
    const auto& preferences = PreferencesDatabase();
    if (preferences) DecimalBox("VATRate")->Text(QString::fromStdString(preferences->DefaultVATRate()));
  }
}

// The name sits in a suggestion box outside texts_, so it needs its own branch before the lookup.
QString frmPartEdit::SolicitorText(const std::string& property) const {
  if (property == "SolicitorName") return txtSolicitorName_->Text();
  return TextBox(property)->Text();
}

// Copies the solicitor's details into the boxes, replacing what they held; the part itself changes
// only in StoreEntry. A position outside 1 to the size of the collection is ignored.
void frmPartEdit::PickSolicitor(long position) {
  const auto& database = SolicitorsDatabase();
  if (!database || position < 1 || position > static_cast<long>(database->SolicitorsCollection().size())) return;
  const auto& solicitor = *database->Solicitor(position);
  for (const SolicitorBox& b : kSolicitorBoxes) {
    const QString text = QString::fromStdString(solicitor.ReadProperty(b.property)->text);
    if (std::string(b.property) == "SolicitorName")
      txtSolicitorName_->Text(text);
    else
      TextBox(b.property)->Text(text);
  }
  // The reference is the one solicitor detail that the pick does not supply, so typing can go on
  // there.
  txtSolicitorReference_->SetFocus();
}

// Works from what the boxes show, including entries not yet stored in the part, and does not touch
// the part. Both questions come before AddSolicitor, so declining either leaves the database as it
// was.
void frmPartEdit::SaveToSolicitorsDatabase() {
  const auto& database = SolicitorsDatabase();
  if (!database) return;
  // The question appears only when the name is already there. Going on adds a second solicitor of
  // that name and does not overwrite the first.
  if (SolicitorExistsInDatabase(txtSolicitorName_->Text().toStdString()) &&
      ShowCustomMessage("A solicitor of the same name already exists in the Solicitors' Database. Continue?",
                        "Solicitor", MessageButtons::OKCancel, MessageCategory::Question) != MessageResult::OK)
    return;
  std::string details = "Please ensure that the following details are correct before continuing...\r\n\r\n";
  for (const SolicitorBox& b : kSolicitorBoxes)
    details += std::string(b.caption) + SolicitorText(b.property).toStdString() + "\r\n";
  details += "\r\nWould you like to continue?";
  if (ShowCustomMessage(details, "Check Details", MessageButtons::YesNo, MessageCategory::Question) !=
      MessageResult::Yes)
    return;
  const auto solicitor = database->AddSolicitor();
  for (const SolicitorBox& b : kSolicitorBoxes)
    solicitor->WriteProperty(b.property, SolicitorText(b.property).toStdString());
  const bool written = database->SaveXML();
  // Runs whether or not the write succeeded, since the solicitor has been added to the database
  // object by then and the tags must follow its positions.
  FillSolicitorSuggestions();
  // A failed write has said so already; nothing is claimed as saved.
  if (written)
    ShowCustomMessage("The details have been saved to the Solicitors' Database", "Solicitor Saved",
                      MessageButtons::OK, MessageCategory::Notice);
}

// The dialog shares this part object instead of working on a copy, which is why the note about
// Cancel names it. It opens whether or not the Enhancement tick is set, and for a new part it
// works on the part not yet in the bill.
void frmPartEdit::DefineEnhancements() {
  if (!part_) return;
  frmEnhancements dialog;
  dialog.Initialise(part_);
  ::qv::ShowModal(dialog);
}

void frmPartEdit::DefineSplitParties() {
  if (!part_) return;
  frmSplitParties dialog;
  dialog.Initialise(part_);
  ::qv::ShowModal(dialog);
}

// Writes every control back, disabled ones included, so a limit that is switched off is stored
// with the figure its box shows. Does nothing without a part and a bill.
void frmPartEdit::StoreEntry() {
  const auto& bill = CurrentBill();
  if (!part_ || !bill) return;
  for (const Field& f : kFields) {
    std::string text;
    if (f.kind == Kind::Tick)
      text = Tick(f.property)->Checked() ? "True" : "False";
    else if (f.kind == Kind::Decimal)
      text = DecimalBox(f.property)->Text().toStdString();
    else
      text = TextBox(f.property)->Text().toStdString();
    part_->WriteProperty(f.property, text);
  }
  part_->SolicitorName(txtSolicitorName_->Text().toStdString());
  part_->SolicitorReference(txtSolicitorReference_->Text().toStdString());
  // Index 0, or -1 for no selection, stores an empty ID; index 3 stores feeEarnerIDs_[2]. A stored
  // fee earner that the bill no longer holds was shown as "None", so saving clears it.
  const int position = cmbDefaultFeeEarner_->currentIndex();
  part_->DefaultFeeEarnerUniqueID(position < 1 || position > static_cast<int>(feeEarnerIDs_.size())
                                      ? std::string()
                                      : feeEarnerIDs_[static_cast<std::size_t>(position - 1)]);
  part_->PrecedentHBSectionUniqueID(cmbPrecedentHBSection_->SelectedSectionUniqueID());
  part_->HBWorkType(cmbHBWorkType_->currentText().toStdString());
  // Comes last, so the node already carries all its values when the bill takes it. A part whose
  // node is already under the bill's parts is not added again, and for a new one part_ becomes the
  // object that the bill returns.
  if (!ChildBelongsToParent(part_->XMLNode(), bill->XMLPartsNode())) part_ = bill->AddPart(&part_->XMLNode());
}

}  // namespace qv

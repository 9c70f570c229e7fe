/*
 * Keeps one box per rate in boxes_, laid out from the kRows table, and moves texts between the
 * boxes and the rate set. An index stands for the same rate in kRows, boxes_, ShowRates,
 * CalculatedRates and StoreEntry, so a change of order has to be made in all of them. Loading a
 * standard set and calculating alter just the boxes; StoreEntry is where the rate set is written.
 * The Load menu is filled when the form loads and again at the end of EditRateSets.
 */
#include "dialogs/frmFeeEarnerGroupRateSetEdit.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "controls/mdDialogOpeners.h"
#include "controls/mdLoadMenuFromCollection.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPRORateSet.h"
#include "model/values/Money.h"
#include "services/mdShowModal.h"

namespace qv {

namespace {

constexpr int kRateSetsPage = 4;

struct RateRow {
  const char* name;
  const char* property;
  const char* label;
  int top;
};

// The hourly row must stay first, since Calculate reads box 0 and fills the boxes from 1 on. Its
// top of 360 and the next of 1200 leave a gap for the Load and Edit Rate Sets buttons at 720.
constexpr RateRow kRows[frmFeeEarnerGroupRateSetEdit::kRates] = {
    {"txtHourly", "HourlyRate", "Hourly:*", 360},
    {"txtCalls", "CallsRate", "Calls:*", 1200},
    {"txtLettersIn", "LettersInRate", "Letters In:*", 1560},
    {"txtLettersOut", "LettersOutRate", "Letters Out:*", 1920},
    {"txtAdvocacy", "AdvocacyRate", "Advocacy:*", 2280},
    {"txtCounsel", "CounselRate", "Counsel:*", 2640},
    {"txtTravelAndWaiting", "TravelAndWaitingRate", "Travel and Waiting:*", 3000},
};

constexpr int kBoxLeft = 1920;

// The hourly rate's share (1/denominator), rounded to pence.
std::string Share(const Money& hourly, std::int64_t denominator) {
  // Raw money units in one penny. Dividing by this and the denominator in a single step rounds
  // once: an hourly 125.50 over 20 is 627.5 pence, which becomes 628 and so "6.28".
  constexpr std::int64_t kUnitsPerPenny = Money::kScale / 100;
  const std::int64_t pence = DivideRounded(hourly.Raw(), static_cast<__int128>(denominator) * kUnitsPerPenny,
                                           Rounding::HalfAwayFromZero);
  return Money::FromRaw(pence * kUnitsPerPenny).ToText(2);
}

}  // namespace

frmFeeEarnerGroupRateSetEdit::frmFeeEarnerGroupRateSetEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmFeeEarnerGroupRateSetEdit"), QStringLiteral("Rate Set"), 5655, 5535,
                        "Rate Set", parent) {
  SetHeader(QStringLiteral("Rate Set"), QStringLiteral("Change the rates for a part"), 10);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Rates"), 120, 1320, 5415, 3480);
  for (int i = 0; i < kRates; ++i) {
    auto* box = new oDecimalBox(bxGeneral);
    box->setObjectName(QString::fromLatin1(kRows[i].name));
    // The limits come from the entity's own field, looked up by the property name in the table.
    box->Range(FieldRangeOf("clsPRORateSet", kRows[i].property));
    Place(box, kBoxLeft, kRows[i].top, 1095, 285);
    AddLabel(bxGeneral, QString::fromLatin1(kRows[i].label), kBoxLeft, kRows[i].top, 1740);
    boxes_[static_cast<std::size_t>(i)] = box;
  }
  auto* cmdCalculate = AddButton(
      bxGeneral, QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"), 3120, 300,
      [this] {
        // Nothing is worked out from an hourly rate the box refuses.
        if (BoxesAccepted({boxes_[0]})) Calculate();
      },
      1095, 375);
  oTextInputBox::LeftUncheckedFor(cmdCalculate);
  // The menu is created further down; the lambda reads the member at the click, by which time the
  // constructor has finished.
  AddButton(bxGeneral, QStringLiteral("cmdLoad"), QStringLiteral("Load"), 1920, 720,
            [this] { mnuRateSets_->popup(QCursor::pos()); }, 1095, 375);
  cmdEditRateSets_ = AddButton(bxGeneral, QStringLiteral("cmdEditRateSets"), QStringLiteral("Edit Rate Sets"), 3120,
                               720, [this] { EditRateSets(); }, 1455, 375);
  // Until the program registers the preferences dialog there is nothing
  // to open.
  cmdEditRateSets_->Enabled(static_cast<bool>(RegisteredPreferencesDialog()));
  mnuRateSets_ = new QMenu(this);
  mnuRateSets_->setObjectName(QStringLiteral("mnuRateSets"));
  AddSaveAndCancel(3240, 4920);
}

void frmFeeEarnerGroupRateSetEdit::Form_Load() { BuildLoadMenu(); }

void frmFeeEarnerGroupRateSetEdit::BuildLoadMenu() {
  // Stands in for the standard sets when there is no preferences database, so the menu is still
  // rebuilt, from an empty list.
  static const std::vector<std::shared_ptr<clsPRORateSet>> kNone;
  const auto& prefs = PreferencesDatabase();
  const auto sets = LoadMenuFromCollection(mnuRateSets_, prefs ? prefs->RateSetsCollection() : kNone, "Name", "");
  // Each entry holds on to its own standard set.
  for (QAction* entry : mnuRateSets_->actions()) {
    // The entry's data is a position counted from 1, hence the i - 1 below. Data that is not a
    // number reads as 0, and such an entry is left unconnected.
    const long i = entry->data().toLongLong();
    if (i < 1 || i > static_cast<long>(sets.size())) continue;
    entry->setObjectName(QStringLiteral("mnuRateSet"));
    connect(entry, &QAction::triggered, this, [this, set = sets[static_cast<std::size_t>(i - 1)]] { ShowRates(*set); });
  }
}

void frmFeeEarnerGroupRateSetEdit::ShowRates(const clsPRORateSet& rates) {
  const std::string texts[kRates] = {rates.HourlyRate(),   rates.CallsRate(),    rates.LettersInRate(),
                                     rates.LettersOutRate(), rates.AdvocacyRate(), rates.CounselRate(),
                                     rates.TravelAndWaitingRate()};
  for (int i = 0; i < kRates; ++i) boxes_[static_cast<std::size_t>(i)]->Text(QString::fromStdString(texts[i]));
}

void frmFeeEarnerGroupRateSetEdit::Initialise(std::shared_ptr<clsPRORateSet> rateSet) {
  Load();
  // A null rate set leaves the boxes as they are and makes StoreEntry do nothing; no set is
  // created here.
  rateSet_ = std::move(rateSet);
  if (rateSet_) ShowRates(*rateSet_);
}

std::array<std::string, frmFeeEarnerGroupRateSetEdit::kRates> frmFeeEarnerGroupRateSetEdit::CalculatedRates(
    const std::string& hourlyText) {
  Money hourly;
  try {
    hourly = Money::FromLeadingNumber(hourlyText);
  } catch (const MoneyOverflow&) {
    // An amount too large for Money counts as zero, so every calculated rate becomes "0.00".
    hourly = Money();
  }
  const std::string whole = Share(hourly, 1);
  const std::string tenth = Share(hourly, 10);
  // An hourly 120 gives 120.00, 12.00, 6.00, 12.00, 120.00, 120.00, 120.00 in box order.
  return {whole, tenth, Share(hourly, 20), tenth, whole, whole, whole};
}

void frmFeeEarnerGroupRateSetEdit::Calculate() {
  const auto rates = CalculatedRates(boxes_[0]->Text().toStdString());
  // The hourly box stays as typed.
  for (int i = 1; i < kRates; ++i)
    boxes_[static_cast<std::size_t>(i)]->Text(QString::fromStdString(rates[static_cast<std::size_t>(i)]));
}

void frmFeeEarnerGroupRateSetEdit::EditRateSets() {
  const auto& factory = RegisteredPreferencesDialog();
  // Checked again although the button is disabled without a factory, since this method is public
  // and can be called directly.
  if (!factory) return;
  if (std::unique_ptr<IModalDialog> dialog = factory(kRateSetsPage)) {
    ::qv::ShowModal(*dialog);
    dialog->Unload();
  }
  // Done even if the factory gave no dialog. The sets may have been changed in the preferences,
  // and the entries hold the sets they were built with.
  BuildLoadMenu();
}

void frmFeeEarnerGroupRateSetEdit::StoreEntry() {
  if (!rateSet_) return;
  auto text = [this](int i) { return boxes_[static_cast<std::size_t>(i)]->Text().toStdString(); };
  rateSet_->HourlyRate(text(0));
  rateSet_->CallsRate(text(1));
  rateSet_->LettersInRate(text(2));
  rateSet_->LettersOutRate(text(3));
  rateSet_->AdvocacyRate(text(4));
  rateSet_->CounselRate(text(5));
  rateSet_->TravelAndWaitingRate(text(6));
}

}  // namespace qv

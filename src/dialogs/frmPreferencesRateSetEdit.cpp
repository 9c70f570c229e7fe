/*
 * Builds the rate set editor around one table, kRates, whose rows drive the making, filling and
 * storing of the seven rate boxes. Initialise copies a given set into the boxes, Calculate
 * rewrites six of them from the hourly one, and StoreEntry copies the boxes back into the set.
 * Between those two copies the rates live as text in the boxes, so a calculation changes no stored
 * value until the entry is stored.
 */
#include "dialogs/frmPreferencesRateSetEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPRORateSet.h"
#include "model/values/Money.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdReplacements.h"

namespace qv {

namespace {

/// Each rate's box, label, place in twips and property.
struct RateField {
  const char* box;
  const char* property;
  const char* label;
  int left, top;
  // The getter and setter share one name in the entity; the type of each pointer picks the right
  // overload, which is why a row below can give the same expression twice.
  std::string (clsPRORateSet::*get)() const;
  void (clsPRORateSet::*let)(std::string_view);
};

using R = clsPRORateSet;
// The rows must stay in the order of the Rate enum. The loops fill rates_ by row number while
// RateBox reads it by enum value, so two swapped rows would make Calculate write into the wrong
// boxes.
const std::array<RateField, frmPreferencesRateSetEdit::kRateCount> kRates{{
    {"txtHourly", "HourlyRate", "Hourly:*", 1200, 765, &R::HourlyRate, &R::HourlyRate},
    {"txtCalls", "CallsRate", "Calls:*", 1200, 1170, &R::CallsRate, &R::CallsRate},
    {"txtLettersIn", "LettersInRate", "Letters In:*", 3360, 1170, &R::LettersInRate, &R::LettersInRate},
    {"txtLettersOut", "LettersOutRate", "Letters Out:*", 6000, 1170, &R::LettersOutRate, &R::LettersOutRate},
    {"txtAdvocacy", "AdvocacyRate", "Advocacy:*", 1200, 1575, &R::AdvocacyRate, &R::AdvocacyRate},
    {"txtCounsel", "CounselRate", "Counsel:*", 3360, 1575, &R::CounselRate, &R::CounselRate},
    {"txtTravelAndWaiting", "TravelAndWaitingRate", "Travel and Waiting:*", 6000, 1575, &R::TravelAndWaitingRate,
     &R::TravelAndWaitingRate},
}};

/// The rate boxes' width: narrow enough that the third column's long label
/// stands clear of the second column's boxes.
constexpr int kRateBoxWidth = 840;

}  // namespace

frmPreferencesRateSetEdit::frmPreferencesRateSetEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmPreferencesRateSetEdit"), QStringLiteral("Rate Set"), 7545, 4470,
                        "Rate Set", parent) {
  SetHeader(QStringLiteral("Rate Set"), QStringLiteral("Edit a standard rate set"), 10);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Rate Set"), 120, 1320, 7305, 2400);
  txtName_ = new oAllPurposeBox(bxGeneral);
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtName_->MultiLine(false);
  txtName_->SpellCheck(false);
  txtName_->AllowReplacements(true);
  txtName_->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  Place(txtName_, 1200, 360, 5880, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), 1200, 360);
  for (std::size_t i = 0; i < kRates.size(); ++i) {
    auto* box = new oDecimalBox(bxGeneral);
    box->setObjectName(QString::fromLatin1(kRates[i].box));
    // The limits are looked up by class and property name, so the property text of the row decides
    // what the box accepts.
    box->Range(FieldRangeOf("clsPRORateSet", kRates[i].property));
    Place(box, kRates[i].left, kRates[i].top, kRateBoxWidth, 285);
    AddLabel(bxGeneral, QString::fromLatin1(kRates[i].label), kRates[i].left, kRates[i].top);
    // A new set shows 0.00 for each rate, because Initialise returns before it touches the boxes
    // when it is given none.
    box->Text(QStringLiteral("0.00"));
    rates_[i] = box;
  }
  auto* cmdCalculate = AddButton(
      bxGeneral, QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"), 2400, 720,
      [this] {
        // Nothing is worked out from an hourly rate the box refuses.
        if (BoxesAccepted({RateBox(Hourly)})) Calculate();
      },
      1095, 375);
  oTextInputBox::LeftUncheckedFor(cmdCalculate);
  AddSaveAndCancel(5040, 3840);
}

void frmPreferencesRateSetEdit::Initialise(std::shared_ptr<clsPRORateSet> rateSet) {
  Load();
  rateSet_ = std::move(rateSet);
  // Without a set the boxes keep what the constructor gave them, and the empty rateSet_ later
  // tells StoreEntry to add one.
  if (!rateSet_) return;
  txtName_->Text(QString::fromStdString(rateSet_->Name()));
  for (std::size_t i = 0; i < kRates.size(); ++i)
    rates_[i]->Text(QString::fromStdString(((*rateSet_).*kRates[i].get)()));
}

void frmPreferencesRateSetEdit::Calculate() {
  Money hourly;
  try {
    hourly = Money::FromLeadingNumber(RateBox(Hourly)->Text().toStdString());
  } catch (const MoneyOverflow&) {
    // No amount to work from: the box is already marked as refused.
    return;
  }
  // Exact: a share of the amount rounded once, straight to the penny.
  const auto share = [hourly](std::int64_t denominator) {
    // Dividing by the denominator and the penny's units in one step leaves whole pennies with a
    // single rounding; multiplying by the units turns them back into a raw amount. 123.45 is 12345
    // pennies: a tenth is 1234.5, rounded away from zero to 1235.
    constexpr std::int64_t kUnitsPerPenny = Money::kScale / 100;
    return Money::FromRaw(
        DivideRounded(hourly.Raw(), denominator * kUnitsPerPenny, Rounding::HalfAwayFromZero) * kUnitsPerPenny);
  };
  const Money tenth = share(10);
  // Taken from the hourly rate, not as half of the rounded tenth: 12345 / 20 is 617.25, so 6.17,
  // while half of 12.35 would be 6.175 and round to 6.18.
  const Money twentieth = share(20);
  const auto put = [this](Rate rate, Money value) { RateBox(rate)->Text(QString::fromStdString(value.ToText(2))); };
  put(Calls, tenth);
  put(LettersOut, tenth);
  put(LettersIn, twentieth);
  put(Advocacy, hourly);
  put(Counsel, hourly);
  put(TravelAndWaiting, hourly);
}

std::vector<std::string> frmPreferencesRateSetEdit::RequiredTexts() const { return {txtName_->Text().toStdString()}; }

// A new set joins the preferences here and not earlier, so leaving the editor without storing adds
// nothing. rateSet_ then keeps the added set, and a second call would update it instead of adding
// another.
void frmPreferencesRateSetEdit::StoreEntry() {
  if (!rateSet_) {
    const auto& preferences = PreferencesDatabase();
    if (!preferences) return;
    rateSet_ = preferences->AddRateSet();
  }
  rateSet_->Name(txtName_->Text().toStdString());
  for (std::size_t i = 0; i < kRates.size(); ++i) ((*rateSet_).*kRates[i].let)(rates_[i]->Text().toStdString());
}

}  // namespace qv

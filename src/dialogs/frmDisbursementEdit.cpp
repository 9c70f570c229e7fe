/*
 * Edits one disbursement in a window whose size and ticks depend on the editor's kind. The
 * constructor builds the controls from that kind's Layout; an Initialise overload then records how
 * a new disbursement would be created, loads the defaults and overlays the values of an existing
 * one. Nothing reaches the model until StoreEntry, which creates the disbursement if there is none
 * yet and copies every control into it. VAT is worked out in exact integer arithmetic by
 * CalculatedVAT, called through Calculate from the button or after a counsel is chosen. Initialise
 * must run before the editor is used, because it sets both the creator and the flag that lets a
 * counsel's choice recalculate.
 */
#include "dialogs/frmDisbursementEdit.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "controls/mdComboboxSelect.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCounselBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/values/DecimalNumber.h"
#include "model/values/Money.h"

namespace qv {

namespace {

// The place of a tick in the row under the counsel box, in twips. labelRight is where the label's
// text ends, a little left of the tick, and labelWidth is how far it may extend leftwards from
// there.
struct TickPlace {
  int left = 0;  ///< 0: the editor has no such tick
  int labelRight = 0;
  int labelWidth = 0;
};

}  // namespace

/// What sets the four editors apart (twips).
struct frmDisbursementEdit::Layout {
  const char* formName;
  // buttonsTop follows from the frame, which starts at 1320: for a height of 7455 it ends at 8775
  // and the buttons stand 105 lower, at 8880. Change the two together.
  int width, height, frameHeight, buttonsTop;
  // An empty entry leaves the tick out, but only for the first two. The CLS tick is created for
  // every kind, so each table must give its place.
  TickPlace additionalLiability, billFee, cls;
};

// Static, so the constructor can call it in its initialiser list before any member exists. The
// tables live until the program ends, which makes the returned reference safe to keep.
const frmDisbursementEdit::Layout& frmDisbursementEdit::LayoutOf(Kind kind) {
  static const Layout kStep{"frmChronologyStepDisbursementEdit", 6015, 9480, 7455, 8880,
                            {3360, 3300, 1560}, {}, {5400, 5340, 1680}};
  static const Layout kParty{"frmPartyDisbursementEdit", 6015, 9375, 7335, 8760, {}, {}, {5400, 5295, 1200}};
  static const Layout kOther{"frmOtherDisbursementEdit", 6015, 9495, 7455, 8880,
                             {3360, 3300, 1560}, {}, {5400, 5340, 1680}};
  static const Layout kOtherWork{"frmOtherWorkDisbursementEdit", 6000, 9375, 7335, 8760,
                                 {}, {5400, 5340, 1080}, {3240, 3180, 600}};
  switch (kind) {
    case Kind::ChronologyStep: return kStep;
    case Kind::Party: return kParty;
    case Kind::OtherDisbursement: return kOther;
    case Kind::OtherWork: break;
  }
  return kOtherWork;
}

// The chosen text itself is stored, not its index. Rewording an entry means that disbursements
// saved with the old text no longer match and show as "Other".
const QStringList& frmDisbursementEdit::DisbursementTypes() {
  static const QStringList kTypes{QStringLiteral("Fees"), QStringLiteral("Disbursements"),
                                  QStringLiteral("Court fees"), QStringLiteral("Other")};
  return kTypes;
}

std::optional<std::string> frmDisbursementEdit::CalculatedVAT(const std::string& amountText,
                                                              const std::string& vatRateText) {
  const DecimalNumber amount = DecimalNumber::ParseLeading(amountText);
  const DecimalNumber rate = DecimalNumber::ParseLeading(vatRateText);
  // A number too long to be parsed gives no result instead of a wrong one, for the rate as well as
  // the amount.
  if (amount.overflow || rate.overflow) return std::nullopt;
  Money a;
  try {
    // Rounds to four decimals before multiplying, with ties going to the even digit: 1.00005
    // becomes 1.0000, and the VAT is worked from that.
    a = Money::FromDecimal(amount.mantissa, amount.scale, Rounding::HalfEven);
  } catch (const MoneyOverflow&) {
    return std::nullopt;
  }
  // a has four decimals and r rate.scale; dividing by 100 adds two more.
  const __int128 product = static_cast<__int128>(a.Raw()) * rate.mantissa;
  // For 15.00 at 17.50 the raw amount is 150000 and the rate 1750 with scale 2, so the product is
  // 262500000 with 4 + 2 + 2 = 8 decimals, giving 2.62500000.
  const int scale = 4 + rate.scale + 2;
  // The digits are taken from the absolute value, because the remainder of a negative number would
  // be negative; the sign is put back at the end.
  unsigned __int128 magnitude = product < 0 ? static_cast<unsigned __int128>(-product)
                                            : static_cast<unsigned __int128>(product);
  std::string digits;
  // Written out by hand because std::to_string has no overload for 128-bit integers. The loop runs
  // at least once, so zero yields the digit 0.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  // Guarantees a digit before the point. With a product of 500 and a scale of 6, four zeros are
  // added to make 0000500, and the point then gives 0.000500.
  if (digits.size() <= static_cast<std::size_t>(scale)) digits.insert(0, scale + 1 - digits.size(), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
  return (product < 0 ? "-" : "") + digits;
}

frmDisbursementEdit::frmDisbursementEdit(Kind kind, QWidget* parent)
    : frmCaseWorkEditor(QString::fromLatin1(LayoutOf(kind).formName), QStringLiteral("Disbursement"),
                        LayoutOf(kind).width, LayoutOf(kind).height, "Disbursement", parent),
      kind_(kind) {
  const Layout& l = LayoutOf(kind);
  SetHeader(QStringLiteral("Disbursement"), QStringLiteral("Change a disbursement's settings"), 7);
  bxGeneral_ = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Disbursement"), 120, 1320, 5775,
                        l.frameHeight);

  txtDescription_ = MakeTextBox(bxGeneral_, QStringLiteral("txtDescription"));
  Place(txtDescription_, kFieldsLeft, 360, 4440, 1125);
  AddLabel(bxGeneral_, QStringLiteral("Description:*"), kFieldsLeft, 360);

  txtAmount_ = new oDecimalBox(bxGeneral_);
  txtAmount_->setObjectName(QStringLiteral("txtAmount"));
  txtAmount_->Range(FieldRangeOf("clsPRODisbursement", "Amount"));
  Place(txtAmount_, kFieldsLeft, 1680, 1335, 285);
  AddLabel(bxGeneral_, QStringLiteral("Amount:*"), kFieldsLeft, 1680);
  cmdCalculate_ = AddButton(bxGeneral_, QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"), 2640, 1680,
                            [this] {
                              // No VAT is worked out from an amount the box refuses.
                              if (BoxesAccepted({txtAmount_})) Calculate();
                            },
                            975, 285);
  oTextInputBox::LeftUncheckedFor(cmdCalculate_);
  txtVAT_ = new oDecimalBox(bxGeneral_);
  txtVAT_->setObjectName(QStringLiteral("txtVAT"));
  txtVAT_->Range(FieldRangeOf("clsPRODisbursement", "VAT"));
  Place(txtVAT_, 4320, 1680, 1335, 285);
  AddLabel(bxGeneral_, QStringLiteral("VAT:*"), 4320, 1680, 600);

  // Receives the current bill at construction, so the editor is to be created while the bill it
  // works on is open.
  oCounsel_ = new oCounselBox(CurrentBill(), bxGeneral_);
  oCounsel_->setObjectName(QStringLiteral("oCounsel"));
  Place(oCounsel_, 120, 2160, oCounselBox::kWidth, oCounselBox::kHeight);
  connect(oCounsel_, &oCounselBox::CounselSelected, this,
          [this](const std::shared_ptr<clsPROCounsel>& counsel) { OnCounselSelected(counsel); });

  chkTravelAndWaiting_ =
      AddTick(bxGeneral_, QStringLiteral("chkTravelAndWaiting"), QStringLiteral("Travel and Waiting:"), kFieldsLeft,
              3240, kFieldsLeft - 60, 1080);
  // Stays null for kinds without this tick, as chkBillFee_ does below; Initialise and StoreEntry
  // test the pointers for that reason.
  if (l.additionalLiability.left)
    chkAdditionalLiability_ =
        AddTick(bxGeneral_, QStringLiteral("chkAdditionalLiability"), QStringLiteral("Additional Liability:"),
                l.additionalLiability.left, 3240, l.additionalLiability.labelRight, l.additionalLiability.labelWidth);
  chkCLS_ = AddTick(bxGeneral_, QStringLiteral("chkCLS"), QStringLiteral("CLS:"), l.cls.left, 3240, l.cls.labelRight,
                    l.cls.labelWidth);
  if (l.billFee.left)
    chkBillFee_ = AddTick(bxGeneral_, QStringLiteral("chkBillFee"), QStringLiteral("Bill Fee:"), l.billFee.left, 3240,
                          l.billFee.labelRight, l.billFee.labelWidth);

  oFrame* bxPrecedentHBOptions = AddFrame(bxGeneral_, QStringLiteral("bxPrecedentHBOptions"),
                                          QStringLiteral("Precedent H Options"), 120, 3960, 5535, 1575);
  cmbHBDisbursementType_ = new QComboBox(bxPrecedentHBOptions);
  cmbHBDisbursementType_->setObjectName(QStringLiteral("cmbHBDisbursementType"));
  cmbHBDisbursementType_->setEditable(false);
  Place(cmbHBDisbursementType_, 1080, 480, 4335, 315);
  AddLabel(bxPrecedentHBOptions, QStringLiteral("Type:"), 1080, 495, 900);
  chkFutureReport_ = AddTick(bxPrecedentHBOptions, QStringLiteral("chkFutureReport"), QStringLiteral("Future Report:"),
                             1080, 960, 1020, 900);
  chkFutureConference_ = AddTick(bxPrecedentHBOptions, QStringLiteral("chkFutureConference"),
                                 QStringLiteral("Future Conference:"), 3120, 960, 3060, 1440);
  chkFutureJointSTMS_ = AddTick(bxPrecedentHBOptions, QStringLiteral("chkFutureJointSTMS"),
                                QStringLiteral("Future Joint Stms:"), 5160, 960, 5100, 1440);

  oFrame* bxNotes = AddFrame(bxGeneral_, QStringLiteral("bxNotes"), QStringLiteral("Notes"), 120, 5640, 5535, 1575);
  txtNotes_ = MakeTextBox(bxNotes, QStringLiteral("txtNotes"));
  Place(txtNotes_, 120, 360, 5295, 1005);

  AddSaveAndCancel(3600, l.buttonsTop);
}

frmDisbursementEdit::~frmDisbursementEdit() = default;

oCheckBox* frmDisbursementEdit::AddTick(QWidget* parent, const QString& name, const QString& label, int left, int top,
                                        int labelRight, int labelWidth) {
  auto* box = new oCheckBox(parent);
  box->setObjectName(name);
  Place(box, left, top);
  // The label ends at labelRight (60 twips of gap are AddLabel's own) and
  // may take two lines, centred on the tick.
  QLabel* caption = AddLabel(parent, label, labelRight + 60, top, labelWidth, 450);
  caption->setWordWrap(true);
  // Centred by the pixel geometry of the tick, which must therefore have been placed already.
  caption->move(caption->x(), box->geometry().center().y() - caption->height() / 2);
  return box;
}

// Sets the starting values of a new disbursement: CLS as the current part prescribes, or clear
// without a part, and the type "Other". Initialise replaces them when it is given an existing
// disbursement.
void frmDisbursementEdit::Form_Load() {
  const auto& part = CurrentPart();
  chkCLS_->Checked(part && part->DefaultToCLS());
  // Emptied first so that a repeated load does not list the types twice.
  cmbHBDisbursementType_->clear();
  cmbHBDisbursementType_->addItems(DisbursementTypes());
  cmbHBDisbursementType_->setCurrentText(QStringLiteral("Other"));
}

// Sets the creator before passing on, so the common overload finds it filled and leaves it alone.
// The lambda holds its own shared_ptr, which keeps the step alive until Save; a null step makes
// the creator return null.
void frmDisbursementEdit::Initialise(std::shared_ptr<clsPROChronologyStep> step,
                                     std::shared_ptr<clsPRODisbursement> disbursement) {
  addDisbursement_ = [step] { return step ? step->AddDisbursement() : nullptr; };
  Initialise(std::move(disbursement));
}

void frmDisbursementEdit::Initialise(std::shared_ptr<clsPROParty> party,
                                     std::shared_ptr<clsPRODisbursement> disbursement) {
  addDisbursement_ = [party] { return party ? party->AddDisbursement() : nullptr; };
  Initialise(std::move(disbursement));
}

void frmDisbursementEdit::Initialise(std::shared_ptr<clsPRODisbursement> disbursement) {
  // Other disbursements and other work belong to the current part; the step
  // and party editors are given their owner by the overloads above.
  if (!addDisbursement_ && (kind_ == Kind::OtherDisbursement || kind_ == Kind::OtherWork)) {
    const bool otherWork = kind_ == Kind::OtherWork;
    // Looks the part up when the creator is called, at Save, rather than when the editor opens.
    // The return type is spelled out because a bare nullptr and a shared_ptr could not be deduced
    // to one type.
    addDisbursement_ = [otherWork]() -> std::shared_ptr<clsPRODisbursement> {
      const auto& part = CurrentPart();
      if (!part) return nullptr;
      return otherWork ? part->AddOtherWorkDisbursement() : part->AddOtherDisbursement();
    };
  }
  // Comes before the stored values are copied in, since the defaults of Form_Load would otherwise
  // overwrite them.
  Load();
  disbursement_ = std::move(disbursement);
  // Without a disbursement the controls keep the defaults, and StoreEntry creates the object
  // later.
  if (const auto& d = disbursement_) {
    txtDescription_->Text(QString::fromStdString(d->Description()));
    txtAmount_->Text(QString::fromStdString(d->Amount()));
    txtVAT_->Text(QString::fromStdString(d->VAT()));
    oCounsel_->Counsel(d->Counsel());
    oCounsel_->CounselUniqueID(d->CounselUniqueID());
    oCounsel_->SuccessFee(d->SuccessFee());
    oCounsel_->OverrideSuccessFeeVAT(d->OverrideSuccessFeeVAT());
    oCounsel_->SuccessFeeVATRate(QString::fromStdString(d->SuccessFeeVATRate()));
    chkTravelAndWaiting_->Checked(d->TravelAndWaiting());
    chkCLS_->Checked(d->CLS());
    if (chkAdditionalLiability_) chkAdditionalLiability_->Checked(d->AdditionalLiability());
    if (chkBillFee_) chkBillFee_->Checked(d->BillFee());
    txtNotes_->Text(QString::fromStdString(d->Notes()));
    // A type that is none of the list's keeps "Other".
    ComboboxSelectByText(cmbHBDisbursementType_, QString::fromStdString(d->HBDisbursementType()));
    chkFutureReport_->Checked(d->HBFutureReport());
    chkFutureConference_->Checked(d->HBFutureConference());
    chkFutureJointSTMS_->Checked(d->HBFutureJointSTMS());
  }
  initialised_ = true;
}

// Overwrites whatever the VAT box holds. With no current part the rate text is empty and counts as
// 0, so the VAT becomes zero.
void frmDisbursementEdit::Calculate() {
  const auto& part = CurrentPart();
  const auto vat = CalculatedVAT(txtAmount_->Text().toStdString(), part ? part->VATRate() : std::string());
  // An amount beyond what money holds leaves the VAT as it is.
  if (vat) txtVAT_->Text(QString::fromStdString(*vat));
}

// Recalculates only for a counsel who charges VAT. Clearing the counsel, or choosing one who does
// not, leaves the VAT box unchanged.
void frmDisbursementEdit::OnCounselSelected(const std::shared_ptr<clsPROCounsel>& counsel) {
  if (initialised_ && counsel && counsel->VAT()) Calculate();
}

std::vector<std::string> frmDisbursementEdit::RequiredTexts() const { return {txtDescription_->Text().toStdString()}; }

void frmDisbursementEdit::StoreEntry() {
  // The new object is kept in disbursement_, so a further call updates it instead of adding a
  // second one. If there is no creator, or it returns null, nothing is stored.
  if (!disbursement_) {
    if (addDisbursement_) disbursement_ = addDisbursement_();
    if (!disbursement_) return;
  }
  clsPRODisbursement& d = *disbursement_;
  d.Description(txtDescription_->Text().toStdString());
  d.Amount(txtAmount_->Text().toStdString());
  d.VAT(txtVAT_->Text().toStdString());
  d.Counsel(oCounsel_->Counsel());
  d.CounselUniqueID(oCounsel_->CounselUniqueID());
  d.SuccessFee(oCounsel_->SuccessFee());
  d.OverrideSuccessFeeVAT(oCounsel_->OverrideSuccessFeeVAT());
  d.SuccessFeeVATRate(oCounsel_->SuccessFeeVATRate().toStdString());
  d.TravelAndWaiting(chkTravelAndWaiting_->Checked());
  d.CLS(chkCLS_->Checked());
  // Kinds without the tick leave the disbursement's own value untouched instead of writing false.
  if (chkAdditionalLiability_) d.AdditionalLiability(chkAdditionalLiability_->Checked());
  if (chkBillFee_) d.BillFee(chkBillFee_->Checked());
  d.Notes(txtNotes_->Text().toStdString());
  // Stores what the list shows, so a disbursement whose type was not in the list is saved as
  // "Other".
  d.HBDisbursementType(cmbHBDisbursementType_->currentText().toStdString());
  d.HBFutureReport(chkFutureReport_->Checked());
  d.HBFutureConference(chkFutureConference_->Checked());
  d.HBFutureJointSTMS(chkFutureJointSTMS_->Checked());
}

}  // namespace qv

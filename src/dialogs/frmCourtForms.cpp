/*
 * Builds a two-panel dialog for court form data from one table, kFields, and moves each value
 * between the open bill and its control. The constructor walks the table once, creating a control
 * per entry and appending it to controls_, so that controls_[i] belongs to kFields[i] for the life
 * of the dialog. Form_Load refills the suggestions and then copies the bill's properties into the
 * controls; Close copies them back by the same index and unloads. The ticks linked by Pair drive
 * each other, and the two form ticks also choose the panel shown, so the order of the table
 * matters when loading.
 */
#include "dialogs/frmCourtForms.h"

#include <QLabel>
#include <array>
#include <utility>

#include "app/ProgramBill.h"
#include "controls/mdControlLook.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "controls/oTimeBox.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/frmCertificateSets.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROPart.h"
#include "refdata/mdReplacements.h"

namespace qv {

namespace {

// Decides which control class the constructor creates and, later, which class Text and SetText
// cast to. A new kind needs a case in all three switches, or its control stays null or its text is
// dropped.
enum class Kind { Tick, Text, MultiLine, TypeAhead, Decimal, Time };

/// Where a field stands: the bottom row, or a frame of a panel.
enum Frame {
  // The values index kFrames as well as the arrays frames and rows in the constructor, so the
  // order here must match the order of kFrames, with Bottom staying at 0.
  Bottom,
  Fees,
  PayingParty,
  N252Upper,
  N252Lower,
  N252General,
  Enclosures,
  N258aUpper,
  N258aLower,
  N258aGeneral,
  CourtRequest
};

// Sizes are in twips. A control's width is what remains right of controlLeft less a margin of 120:
// in "Fees" that is 5655 - 3600 - 120 = 1935, while its label gets 3600 - 180 = 3420.
struct FrameInfo {
  int panel;  // 0: the bottom row
  const char* caption;
  int left, top, width, height;
  int controlLeft;  // where the controls start; their labels end just before
};

// In twips, within each panel.
constexpr std::array<FrameInfo, 11> kFrames{{
    {0, "", 0, 0, 0, 0, 0},
    {1, "Fees", 120, 120, 5655, 1560, 3600},
    {1, "Paying Party", 120, 1800, 5655, 1620, 2640},
    {1, "Upper Box", 5895, 120, 4935, 1920, 1320},
    {1, "Lower Box", 5895, 2160, 4935, 1920, 1320},
    {1, "General", 120, 4200, 10710, 2640, 2640},
    {2, "I enclose copies of (tick as appropriate)", 120, 120, 5655, 4680, 360},
    {2, "Upper Box", 5895, 120, 4935, 1920, 1320},
    {2, "Lower Box", 5895, 2160, 4935, 1920, 1320},
    {2, "General", 120, 4920, 5655, 1920, 1440},
    {2, "Court Request", 5895, 4200, 4935, 1200, 360},
}};

// One row of the dialog. The control name is the key for Control, Tick and TypeAhead, and the
// property name is what is read from and written to the bill, so the two may differ but neither
// can change alone without its users.
struct Field {
  const char* control;
  const char* property;
  Kind kind;
  const char* label;
  Frame frame;
};

// Read from the bill in this order and written back in it: a tick's change
// acts on its partner, so each form's tick comes before the fields of its
// panel and N258a after N252.
constexpr Field kFields[] = {
    {"chkN252", "N252", Kind::Tick, "N252:", Bottom},
    {"txtN252AssessmentFee", "N252AssessmentFee", Kind::Decimal, "Assessment Fee:*", Fees},
    {"txtN252CourtFeeOnDefaultCostsCertificate", "N252CourtFeeOnDefaultCostsCertificate", Kind::Decimal,
     "Default Costs Certificate Court Fee:*", Fees},
    {"txtN252FixedCostsOnDefaultCostsCertificate", "N252FixedCostsOnDefaultCostsCertificate", Kind::Decimal,
     "Fixed Costs on Default Costs Certificate:*", Fees},
    {"txtN252PayingParty", "N252PayingParty", Kind::TypeAhead, "Paying Party:", PayingParty},
    {"txtN252PayingPartyAddress", "N252PayingPartyAddress", Kind::MultiLine,
     "Paying Party's Address / Contact Details for Service:", PayingParty},
    {"txtN252UpperBoxTitle", "N252UpperBoxTitle", Kind::TypeAhead, "Description:", N252Upper},
    {"txtN252UpperBoxParty", "N252UpperBoxParty", Kind::TypeAhead, "Party:", N252Upper},
    {"chkN252UpperBoxAndOthers", "N252UpperBoxAndOthers", Kind::Tick, "And Others:", N252Upper},
    {"txtN252UpperBoxReference", "N252UpperBoxReference", Kind::TypeAhead, "Reference:", N252Upper},
    {"txtN252LowerBoxTitle", "N252LowerBoxTitle", Kind::TypeAhead, "Description:", N252Lower},
    {"txtN252LowerBoxParty", "N252LowerBoxParty", Kind::TypeAhead, "Party:", N252Lower},
    {"chkN252LowerBoxAndOthers", "N252LowerBoxAndOthers", Kind::Tick, "And Others:", N252Lower},
    {"txtN252LowerBoxReference", "N252LowerBoxReference", Kind::TypeAhead, "Reference:", N252Lower},
    {"txtN252InstrumentsForAssessment", "N252InstrumentsForAssessment", Kind::TypeAhead,
     "Instrument(s) for Assessment:", N252General},
    {"txtN252Date", "N252Date", Kind::Text, "Date:", N252General},
    {"txtN252DisputeDate", "N252DisputeDate", Kind::Text, "Dispute Date:", N252General},
    {"txtN252ReceivingParty", "N252ReceivingParty", Kind::TypeAhead, "Receiving Party:", N252General},
    {"txtN252OtherParties", "N252OtherParties", Kind::Text, "Other Parties:", N252General},
    {"txtN252CourtAddress", "N252CourtAddress", Kind::Text, "Court Address:", N252General},
    {"chkN258a", "N258a", Kind::Tick, "N258a:", Bottom},
    {"chkN258aTick1", "N258aTick1", Kind::Tick, "the document giving the right to detailed assessment", Enclosures},
    {"chkN258aTick2", "N258aTick2", Kind::Tick, "the bill of costs", Enclosures},
    {"chkN258aTick3", "N258aTick3", Kind::Tick,
     "a statement giving the names, addresses for service and references of all persons to whom the court should "
     "give",
     Enclosures},
    {"chkN258aTick4", "N258aTick4", Kind::Tick,
     "a copy of all the orders made by the court relating to the costs of the proceedings which are to be assessed",
     Enclosures},
    {"chkN258aTick5", "N258aTick5", Kind::Tick,
     "any fee notes of counsel and receipts or accounts for other disbursements relating to items claimed",
     Enclosures},
    {"chkN258aTick6", "N258aTick6", Kind::Tick,
     "all civil legal aid certificates and LSC certificates and amendments to them; notice of discharge or "
     "revocation",
     Enclosures},
    {"chkN258aTick7", "N258aTick7", Kind::Tick,
     "the relevant papers in support of the bill (Supreme Court Costs Office/ PRFD assessments only)", Enclosures},
    {"txtN258aUpperBoxTitle", "N258aUpperBoxTitle", Kind::TypeAhead, "Description:", N258aUpper},
    {"txtN258aUpperBoxParty", "N258aUpperBoxParty", Kind::TypeAhead, "Party:", N258aUpper},
    {"chkN258aUpperBoxAndOthers", "N258aUpperBoxAndOthers", Kind::Tick, "And Others:", N258aUpper},
    {"txtN258aUpperBoxReference", "N258aUpperBoxReference", Kind::TypeAhead, "Reference:", N258aUpper},
    {"txtN258aLowerBoxTitle", "N258aLowerBoxTitle", Kind::TypeAhead, "Description:", N258aLower},
    {"txtN258aLowerBoxParty", "N258aLowerBoxParty", Kind::TypeAhead, "Party:", N258aLower},
    {"chkN258aLowerBoxAndOthers", "N258aLowerBoxAndOthers", Kind::Tick, "And Others:", N258aLower},
    {"txtN258aLowerBoxReference", "N258aLowerBoxReference", Kind::TypeAhead, "Reference:", N258aLower},
    {"txtN258aFee", "N258aFee", Kind::Decimal, "Fee:", N258aGeneral},
    {"txtN258aCourtTime", "N258aCourtTime", Kind::Time, "Court Time:", N258aGeneral},
    {"txtN258aSignatory", "N258aSignatory", Kind::TypeAhead, "Signatory:", N258aGeneral},
    {"txtN258aCourtAddress", "N258aCourtAddress", Kind::Text, "Court Address:", N258aGeneral},
    {"chkN258aProvisionallyAssess", "N258aProvisionallyAssess", Kind::Tick, "provisionally assess the bill",
     CourtRequest},
    {"chkN258aAssessmentHearing", "N258aAssessmentHearing", Kind::Tick, "arrange an assessment hearing ",
     CourtRequest},
};

// The boxes that the bill's case parties and parts fill with suggestions.
constexpr const char* kCategoryBoxes[] = {"txtN252UpperBoxTitle", "txtN252LowerBoxTitle", "txtN252PayingParty",
                                          "txtN252ReceivingParty", "txtN258aUpperBoxTitle", "txtN258aLowerBoxTitle",
                                          "txtN258aSignatory"};
// Names in these lists must belong to TypeAhead entries of kFields: LoadSuggestions uses the
// looked-up box without a null test.
constexpr const char* kNameBoxes[] = {"txtN252UpperBoxParty", "txtN252LowerBoxParty", "txtN258aUpperBoxParty",
                                      "txtN258aLowerBoxParty"};
constexpr const char* kReferenceBoxes[] = {"txtN252UpperBoxReference", "txtN252LowerBoxReference",
                                           "txtN258aUpperBoxReference", "txtN258aLowerBoxReference"};
// Fixed wording that does not come from the bill, though LoadSuggestions offers it only while a
// bill is open.
constexpr const char* kInstruments[] = {"an Order", "a Notice of Discontinuance", "a Notice of Acceptance"};

// The pitch of one row in twips: a control of 300 and a gap of 60 beneath it.
constexpr int kRow = 360;

// The casts are unchecked, so kind must be the one the control was created with. Decimal and time
// boxes are both read through their common base oTextInputBox. A tick has no text and gives an
// empty string; Close reads ticks separately.
QString Text(const QWidget* control, Kind kind) {
  switch (kind) {
    case Kind::Text:
    case Kind::MultiLine:
      return static_cast<const oAllPurposeBox*>(control)->Text();
    case Kind::TypeAhead:
      return static_cast<const oTypeAheadBox*>(control)->Text();
    case Kind::Decimal:
    case Kind::Time:
      return static_cast<const oTextInputBox*>(control)->Text();
    case Kind::Tick:
      break;
  }
  return {};
}

// The counterpart of Text, under the same rule about kind. A tick is left untouched, since
// Form_Load sets its state itself.
void SetText(QWidget* control, Kind kind, const QString& text) {
  switch (kind) {
    case Kind::Text:
    case Kind::MultiLine:
      static_cast<oAllPurposeBox*>(control)->Text(text);
      break;
    case Kind::TypeAhead:
      static_cast<oTypeAheadBox*>(control)->Text(text);
      break;
    case Kind::Decimal:
    case Kind::Time:
      static_cast<oTextInputBox*>(control)->Text(text);
      break;
    case Kind::Tick:
      break;
  }
}

}  // namespace

frmCourtForms::frmCourtForms(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmCourtForms"), QStringLiteral("Court Forms"), 11415, 11055, parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Court Forms"), QStringLiteral("Set up your certificates, N252 and N258a options"), 5);
  oFrame* bxForms = AddFrame(Body(), QStringLiteral("bxCourtForms"), QStringLiteral("Court Forms"), 120, 1320,
                             11175, 9000);
  oFormSwitcher_ = new oContentSwitcher(bxForms);
  oFormSwitcher_->setObjectName(QStringLiteral("oFormSwitcher"));
  oFormSwitcher_->IgnoreClicks(true);
  Place(oFormSwitcher_, 60, 300, 11055, 8640);
  // Indexed by FrameInfo::panel, so 0 stands for the dialog's own body and 1 and 2 for the two
  // switched panels.
  std::array<QWidget*, 3> panels{Body(), new QWidget(this), new QWidget(this)};
  panels[1]->setObjectName(QStringLiteral("pctN252"));
  panels[2]->setObjectName(QStringLiteral("pctN258a"));
  for (QWidget* panel : {panels[1], panels[2]}) {
    panel->setFixedSize(Px(10950), Px(7080));
    panel->setAutoFillBackground(true);
  }

  std::array<oFrame*, kFrames.size()> frames{};
  // Height already used in each frame, in twips. It grows as the fields are placed, so fields
  // appear in a frame in the order they have in kFields.
  std::array<int, kFrames.size()> rows{};
  // Starts at 1 because the bottom row has no frame; frames[0] stays null and its fields are
  // hosted by Body() instead.
  for (std::size_t i = 1; i < kFrames.size(); ++i) {
    const FrameInfo& f = kFrames[i];
    frames[i] = AddFrame(panels[static_cast<std::size_t>(f.panel)], QStringLiteral("bx%1").arg(i),
                         QString::fromUtf8(f.caption), f.left, f.top, f.width, f.height);
  }
  // Moves right by 1200 for each form tick, from 720 to 1920 to 3120, and the final value places
  // the Certificates button after them.
  int bottomLeft = 720;
  for (const Field& field : kFields) {
    const auto frameIndex = static_cast<std::size_t>(field.frame);
    const FrameInfo& f = kFrames[frameIndex];
    QWidget* host = field.frame == Bottom ? Body() : frames[frameIndex];
    const int top = field.frame == Bottom ? 10440 : 360 + rows[frameIndex];
    const int left = field.frame == Bottom ? bottomLeft : f.controlLeft;
    const int width = field.frame == Bottom ? 0 : f.width - f.controlLeft - 120;
    QWidget* control = nullptr;
    int height = kRow - 60;
    switch (field.kind) {
      case Kind::Tick:
        control = new oCheckBox(host);
        break;
      case Kind::Text:
      case Kind::MultiLine: {
        auto* box = new oAllPurposeBox(host);
        box->MultiLine(field.kind == Kind::MultiLine);
        box->SpellCheck(false);
        box->AllowReplacements(true);
        box->Replacements(
            [](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
        // Two rows high. With its gap it uses 780, so the "Paying Party" frame fills to 360 + 360
        // + 780 = 1500 of its 1620.
        if (field.kind == Kind::MultiLine) height = 2 * kRow;
        control = box;
        break;
      }
      case Kind::TypeAhead:
        control = new oTypeAheadBox(host);
        break;
      case Kind::Decimal: {
        auto* box = new oDecimalBox(host);
        // The limits are looked up under the same property name the value is stored under, so box
        // and bill agree on the range.
        box->Range(FieldRangeOf("clsPROBill", field.property));
        control = box;
        break;
      }
      case Kind::Time:
        control = new oTimeBox(host);
        break;
    }
    control->setObjectName(QString::fromUtf8(field.control));
    const QString label = QString::fromUtf8(field.label);
    // Only these two frames put the words to the right of the tick. Ticks elsewhere, such as "And
    // Others:", take the label on the left like the other fields.
    if (field.kind == Kind::Tick && (field.frame == Enclosures || field.frame == CourtRequest)) {
      // The tick at the left, its words after it.
      Place(control, 120, top, 240, height);
      QLabel* words = new QLabel(label, host);
      words->setTextFormat(Qt::PlainText);
      words->setWordWrap(true);
      words->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (field.frame == Enclosures) {
        QFont small = WindowFont();
        small.setPointSizeF(6.75);
        words->setFont(small);
      }
      Place(words, 420, top + 15, f.width - 540, field.frame == Enclosures ? 2 * kRow - 120 : height);
      // Enclosure texts wrap, so each takes 600 instead of 360. Seven of them end at 360 + 7 * 600
      // = 4560, just inside the frame's 4680; an eighth would need a taller frame.
      rows[frameIndex] += field.frame == Enclosures ? 2 * kRow - 120 : kRow;
    } else {
      Place(control, left, top, field.kind == Kind::Tick ? 240 : (field.frame == Bottom ? 0 : width), height);
      QLabel* caption = AddLabel(host, label, left, top, field.frame == Bottom ? 600 : f.controlLeft - 180, height);
      if (field.kind == Kind::MultiLine) {
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
      }
      rows[frameIndex] += height + 60;
      if (field.frame == Bottom) bottomLeft += 1200;
    }
    // Appended exactly once per table entry, which keeps controls_ parallel to kFields. Form_Load
    // and Close depend on that when they cast controls_[i] by kFields[i].kind.
    controls_.push_back(control);
  }
  AddButton(Body(), QStringLiteral("cmdCertificates"), QStringLiteral("Certificates"), bottomLeft, 10320,
            [this] { ShowCertificates(); });
  oTextInputBox::LeftUncheckedFor(
      AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 10200, 10320, [this] { Close(); }));

  // Done after the loop because Pair looks both ticks up by name in controls_. The last two
  // arguments are the panels to open; 0 means that the tick opens none.
  Pair(QStringLiteral("chkN252"), QStringLiteral("chkN258a"), 1, 2);
  Pair(QStringLiteral("chkN258aProvisionallyAssess"), QStringLiteral("chkN258aAssessmentHearing"), 0, 0);
  // Added in the order of the panel numbers 1 and 2 that Pair and the callback below use.
  oFormSwitcher_->AddContent(panels[1], QStringLiteral("N252 Settings"));
  oFormSwitcher_->AddContent(panels[2], QStringLiteral("N258a Settings"));
  // The open panel follows the form ticks: a panel is opened by ticking its
  // form.
  oFormSwitcher_->OpensWith([this](int panel) {
    // Changing the tick raises its Click, and the handler from Pair then unticks the other form
    // and switches the panel. A form already ticked raises nothing.
    Tick(panel == 1 ? QStringLiteral("chkN252") : QStringLiteral("chkN258a"))->Checked(true);
  });
}

// Defined here, where frmCertificateSets is a complete type, because the header only declares it
// and the unique_ptr must be able to delete it.
frmCourtForms::~frmCourtForms() = default;

// Makes two ticks opposites: after a change to either, exactly one is set. The rule acts on
// changes only, so two ticks that both start clear stay clear until one is touched.
void frmCourtForms::Pair(const QString& first, const QString& second, int firstPanel, int secondPanel) {
  oCheckBox* a = Tick(first);
  oCheckBox* b = Tick(second);
  // Setting the partner raises its Click only when its state changes,
  // which ends the chain.
  connect(a, &oCheckBox::Click, this, [this, b, firstPanel](bool ticked) {
    // Say the second is ticked and the user ticks the first: the second is cleared, its
    // Click(false) asks for the first to be ticked, which it is already, and the chain stops.
    // Unticking the first ticks the second, and the second's handler then opens its own panel.
    b->Checked(!ticked);
    if (ticked && firstPanel) oFormSwitcher_->SwitchTo(firstPanel);
  });
  connect(b, &oCheckBox::Click, this, [this, a, secondPanel](bool ticked) {
    a->Checked(!ticked);
    if (ticked && secondPanel) oFormSwitcher_->SwitchTo(secondPanel);
  });
}

// A linear search by object name over the fields of kFields only; buttons, labels and frames are
// not found here. An unknown name gives null.
QWidget* frmCourtForms::Control(const QString& name) const {
  for (QWidget* control : controls_)
    if (control->objectName() == name) return control;
  return nullptr;
}

// Null both for an unknown name and for a control that is not a tick, since qobject_cast passes
// null through.
oCheckBox* frmCourtForms::Tick(const QString& name) const { return qobject_cast<oCheckBox*>(Control(name)); }

oTypeAheadBox* frmCourtForms::TypeAhead(const QString& name) const {
  return qobject_cast<oTypeAheadBox*>(Control(name));
}

// Rebuilds the suggestions from the current bill. The boxes are emptied before the test for a
// bill, so that with none open no suggestions of an earlier bill remain.
void frmCourtForms::LoadSuggestions() {
  for (QWidget* control : controls_)
    if (auto* box = qobject_cast<oTypeAheadBox*>(control)) box->ClearSuggestions();
  const auto& bill = CurrentBill();
  if (!bill) return;
  // Walked by OrderID 1..n as the lists show them; a number missing from a
  // file from elsewhere is passed over.
  for (const auto& party : bill->CasePartiesList().InUserOrder()) {
    for (const char* name : kCategoryBoxes) TypeAhead(QString::fromUtf8(name))->AddSuggestion(
        QString::fromStdString(party->Category()));
    for (const char* name : kNameBoxes) TypeAhead(QString::fromUtf8(name))->AddSuggestion(
        QString::fromStdString(party->Name()));
  }
  for (const auto& part : bill->PartsList().InUserOrder())
    for (const char* name : kReferenceBoxes)
      TypeAhead(QString::fromUtf8(name))->AddSuggestion(QString::fromStdString(part->SolicitorReference()));
  for (const char* text : kInstruments)
    TypeAhead(QStringLiteral("txtN252InstrumentsForAssessment"))->AddSuggestion(QString::fromUtf8(text));
}

// Suggestions come first and the stored texts after them. With no bill the controls keep whatever
// they held.
void frmCourtForms::Form_Load() {
  LoadSuggestions();
  const auto& bill = CurrentBill();
  if (!bill) return;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    const Field& field = kFields[i];
    const auto value = bill->ReadProperty(field.property);
    // A property the bill does not return counts as empty text, which clears a box or a tick
    // rather than leaving the value of the previous showing.
    const std::string text = value ? value->text : std::string();
    // Setting a tick runs the Pair handlers, so loading also chooses the panel. If the bill held
    // "True" for both forms, N252 would be ticked first and then cleared when N258a is ticked,
    // leaving panel 2 open. The comparison is exact: "true" or "1" reads as unticked.
    if (field.kind == Kind::Tick)
      static_cast<oCheckBox*>(controls_[i])->Checked(text == "True");
    else
      SetText(controls_[i], field.kind, QString::fromStdString(text));
  }
}

// Created on first use and kept for later showings; the dialog owns it through certificateSets_.
void frmCourtForms::ShowCertificates() {
  if (!certificateSets_) certificateSets_ = std::make_unique<frmCertificateSets>();
  certificateSets_->ShowModal();
}

// Saves and closes in one step. A refused value returns before the first write, so the bill is
// never half updated and the dialog stays open. Without a bill nothing is written, but the dialog
// still unloads.
void frmCourtForms::Close() {
  // A fee or a time the box refuses never reaches the bill.
  if (!BoxesAccepted()) return;
  if (const auto& bill = CurrentBill()) {
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
      const Field& field = kFields[i];
      // Ticks are stored as the words "True" and "False", the exact spelling Form_Load compares
      // with.
      if (field.kind == Kind::Tick)
        bill->WriteProperty(field.property, static_cast<oCheckBox*>(controls_[i])->Checked() ? "True" : "False");
      else
        bill->WriteProperty(field.property, Text(controls_[i], field.kind).toStdString());
    }
  }
  Unload();
}

}  // namespace qv

/*
 * Edits one attendance or documents item in a window whose size, controls and positions come from
 * a table per kind. The constructor builds only the controls that the kind's table places and
 * leaves the other pointers null. Initialise remembers the entry, or how to make one, and copies
 * it into the controls through Fill. StoreEntry makes the entry if there is none yet and copies
 * the controls back through Store. Fill and Store are templates shared by both entity types, so a
 * field added to one needs its counterpart in the other.
 */
#include "dialogs/frmTimedWorkEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <type_traits>

#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oDateBox.h"
#include "controls/oEnhancementsBox.h"
#include "controls/oFeeEarnerCombo.h"
#include "controls/oFrame.h"
#include "controls/oTimeBox.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"

namespace qv {

namespace {

/// A tick's place within the frame and the width of its label; a left of 0
/// means the editor has no such tick.
struct TickPlace {
  // The default width lets a table row give only left and top: {2640, 2880} is a tick at 2640
  // across and 2880 down with a label 1080 wide.
  int left = 0, top = 0, labelWidth = 1080;
};

}  // namespace

/// What sets the four editors apart (twips).
struct frmTimedWorkEdit::Layout {
  // The tables in LayoutOf fill these fields by position, so a field added, removed or moved here
  // must be matched in all four of them.
  const char* formName;
  const char* title;       ///< after "Quorvel Pro : ", also the frame's caption
  const char* subCaption;  ///< of the header bar
  int iconGroup;
  int width, height, frameHeight, buttonsTop;
  int dateWidth;  ///< 0: no date box
  int descriptionTop;
  bool descriptionRequired;
  int timeTop, timeWidth;
  bool timeStarred;
  TickPlace travelAndWaiting, counsel, advocacy;  ///< one exclusive group
  TickPlace timedTelephoneAttendance, timedLetterOut, other;  ///< another
  TickPlace estimated, partClaimed;
  TickPlace billFee, notOtherwiseClaimed;
  // Form_Load uses the TTA tick without a null test when this is set, so a table that sets it must
  // also place timedTelephoneAttendance.
  bool ttaFromPreferences;
};

// Needs no editor object, so the constructor can call it while the base class is still being
// initialised. The tables are static, so references and pointers into them stay valid after the
// call.
const frmTimedWorkEdit::Layout& frmTimedWorkEdit::LayoutOf(Kind kind) {
  // The 0 after 5280 is the date width, so this kind has no date box. The first three places are
  // Travel and Waiting, Counsel and Advocacy; the three empty ones drop TTA, TLO and Other; then
  // come Estimated and Part Claimed, and two more empty ones drop Bill Fee and Not Otherwise
  // Claimed.
  static const Layout kStep{"frmChronologyStepAttendanceEdit", "Attendance", "Change an attendance's settings", 1,
                            9735, 5895, 3855, 5280, 0, 840, true, 2400, 1335, false,
                            {kFieldsLeft, 2880}, {2640, 2880}, {4320, 2880}, {}, {}, {},
                            {2640, 3360}, {4320, 3360}, {}, {}, false};
  // The party attendance's date box holds a date beside its tick in the
  // widest face that stands in for Tahoma (DejaVu Sans).
  static const Layout kParty{"frmPartyAttendanceEdit", "Attendance", "Change an attendance's settings", 1,
                             9720, 6375, 4335, 5760, 1440, 1320, false, 2880, 1335, false,
                             {1800, 3840, 1620}, {3360, 3840, 1200}, {5040, 3840, 1320},
                             {6480, 3840, 1080}, {7800, 3840, 960}, {9120, 3840, 960},
                             {kFieldsLeft, 3360}, {4320, 3360, 1560}, {}, {}, true};
  static const Layout kOtherWork{"frmOtherWorkAttendanceEdit", "Attendance", "Change an attendance's settings", 1,
                                 9735, 5895, 3855, 5280, 0, 840, true, 2400, 1335, false,
                                 {kFieldsLeft, 2880}, {2640, 2880}, {4320, 2880}, {}, {}, {},
                                 {kFieldsLeft, 3360}, {2640, 3360}, {4320, 3360}, {}, false};
  static const Layout kDocuments{"frmDocumentsItemEdit", "Document Item", "Change a document item's settings", 8,
                                 9720, 5775, 3735, 5160, 3375, 1320, true, 2880, 735, true,
                                 {}, {}, {}, {}, {}, {},
                                 {4320, 2880, 1800}, {kFieldsLeft, 3360}, {}, {4320, 3360, 2280}, false};
  switch (kind) {
    case Kind::ChronologyStepAttendance: return kStep;
    case Kind::PartyAttendance: return kParty;
    case Kind::OtherWorkAttendance: return kOtherWork;
    // Leaves the switch for the return below, which gives the function a result on every path.
    case Kind::DocumentsItem: break;
  }
  return kDocuments;
}

// The base class is constructed before any local can exist, so its arguments call LayoutOf again
// each time; the body then uses one reference.
frmTimedWorkEdit::frmTimedWorkEdit(Kind kind, QWidget* parent)
    : frmCaseWorkEditor(QString::fromLatin1(LayoutOf(kind).formName), QString::fromLatin1(LayoutOf(kind).title),
                        LayoutOf(kind).width, LayoutOf(kind).height,
                        kind == Kind::DocumentsItem ? "Document Item" : "Attendance", parent),
      kind_(kind) {
  const Layout& l = LayoutOf(kind);
  const QString title = QString::fromLatin1(l.title);
  SetHeader(title, QString::fromLatin1(l.subCaption), l.iconGroup);
  bxGeneral_ = AddFrame(Body(), QStringLiteral("bxGeneral"), title, 120, 1320, 9495, l.frameHeight);

  // The picker is given the bill and part that are current now, so both should be the intended
  // ones before the editor is constructed.
  cmbFeeEarner_ = new oFeeEarnerCombo(CurrentBill(), CurrentPart(), bxGeneral_);
  cmbFeeEarner_->setObjectName(QStringLiteral("cmbFeeEarner"));
  Place(cmbFeeEarner_, kFieldsLeft, 360, 3375, 315);
  AddLabel(bxGeneral_, QStringLiteral("Fee Earner:"), kFieldsLeft, 375);

  // Without a date box txtDate_ stays null, and Fill and Store pass over the date.
  if (l.dateWidth > 0) {
    txtDate_ = new oDateBox(bxGeneral_);
    txtDate_->setObjectName(QStringLiteral("txtDate"));
    Place(txtDate_, kFieldsLeft, 840, l.dateWidth, 285);
    AddLabel(bxGeneral_, QStringLiteral("Date:*"), kFieldsLeft, 840);
  }

  txtDescription_ = MakeTextBox(bxGeneral_, QStringLiteral("txtDescription"));
  Place(txtDescription_, kFieldsLeft, l.descriptionTop, 3375, 1365);
  AddLabel(bxGeneral_, l.descriptionRequired ? QStringLiteral("Description:*") : QStringLiteral("Description:"),
           kFieldsLeft, l.descriptionTop);

  txtTime_ = new oTimeBox(bxGeneral_);
  txtTime_->setObjectName(QStringLiteral("txtTime"));
  Place(txtTime_, kFieldsLeft, l.timeTop, l.timeWidth, 285);
  AddLabel(bxGeneral_, l.timeStarred ? QStringLiteral("Time:*") : QStringLiteral("Time:"), kFieldsLeft, l.timeTop);

  // One row per possible tick. `box` points at the member that is to receive the new check box, so
  // the loop below can set the members without naming them.
  struct Tick {
    const TickPlace* at;
    const char* name;
    const char* label;
    oCheckBox** box;
  };
  std::vector<Tick> ticks{
      {&l.estimated, "chkEstimated", "Estimated:", &chkEstimated_},
      {&l.partClaimed, "chkPartClaimed", "Part Claimed:", &chkPartClaimed_},
      {&l.travelAndWaiting, "chkTravelAndWaiting", "Travel and Waiting:", &chkTravelAndWaiting_},
      {&l.counsel, "chkCounsel", "Counsel:", &chkCounsel_},
      {&l.advocacy, "chkAdvocacy", "Advocacy:", &chkAdvocacy_},
      {&l.timedTelephoneAttendance, "chkTimedTelephoneAttendance", "TTA:", &chkTimedTelephoneAttendance_},
      {&l.timedLetterOut, "chkTimedLetterOut", "TLO:", &chkTimedLetterOut_},
      {&l.other, "chkOther", "Other:", &chkOther_},
      {&l.billFee, "chkBillFee", "Bill Fee:", &chkBillFee_},
      {&l.notOtherwiseClaimed, "chkNotOtherwiseClaimed", "Not Otherwise Claimed:", &chkNotOtherwiseClaimed_},
  };
  // Made in reading order, row by row and left to right in a row, so that
  // Tab goes from the time through the ticks as they stand.
  std::stable_sort(ticks.begin(), ticks.end(), [](const Tick& a, const Tick& b) {
    // The party editor shows the effect: Estimated and Part Claimed at top 3360 come before Travel
    // and Waiting at 3840, and within that row 1800 comes before 3360. Ticks the kind lacks have
    // top 0, so they sort to the front, where the loop skips them.
    return a.at->top != b.at->top ? a.at->top < b.at->top : a.at->left < b.at->left;
  });
  for (const Tick& t : ticks)
    if (t.at->left != 0)
      *t.box = AddTick(bxGeneral_, QString::fromLatin1(t.name), QString::fromLatin1(t.label), t.at->left, t.at->top,
                       t.at->labelWidth);
  // The first tick stands for its whole group: each table places all three or none. A table
  // placing only some of them would put null pointers into the group.
  if (chkTravelAndWaiting_) MakeExclusive({chkTravelAndWaiting_, chkCounsel_, chkAdvocacy_});
  if (chkTimedTelephoneAttendance_) MakeExclusive({chkTimedTelephoneAttendance_, chkTimedLetterOut_, chkOther_});

  oFrame* bxEnhancements =
      AddFrame(bxGeneral_, QStringLiteral("bxEnhancements"), QStringLiteral("Enhancements"), 4800, 240, 4575, 1575);
  oEnhancements_ = new oEnhancementsBox(CurrentPart(), bxEnhancements);
  oEnhancements_->setObjectName(QStringLiteral("oEnhancements"));
  Place(oEnhancements_, 120, 360, oEnhancementsBox::kWidth, oEnhancementsBox::kHeight);

  oFrame* bxNotes = AddFrame(bxGeneral_, QStringLiteral("bxNotes"), QStringLiteral("Notes"), 4800, 1920, 4575, 1575);
  txtNotes_ = MakeTextBox(bxNotes, QStringLiteral("txtNotes"));
  Place(txtNotes_, 120, 360, 4335, 1005);

  AddSaveAndCancel(7320, l.buttonsTop);
  // The editor opens where a person types: the description. The fee earner
  // above it stays a Shift+Tab (or a click) away.
  txtDescription_->setFocus(Qt::OtherFocusReason);
}

frmTimedWorkEdit::~frmTimedWorkEdit() = default;

// Makes a tick with its caption and returns it; the caller keeps the pointer. The tick must be
// placed before the caption is moved, because its geometry decides the caption's height on the
// form.
oCheckBox* frmTimedWorkEdit::AddTick(QWidget* parent, const QString& name, const QString& label, int left, int top,
                                     int labelWidth) {
  auto* box = new oCheckBox(parent);
  box->setObjectName(name);
  Place(box, left, top);
  // The label may take two lines, centred on the tick.
  QLabel* caption = AddLabel(parent, label, left, top, labelWidth, 450);
  caption->setWordWrap(true);
  // Half the caption's height above the tick's centre: with the centre at y 100 and a caption 30
  // high, the caption's top goes to 85.
  caption->move(caption->x(), box->geometry().center().y() - caption->height() / 2);
  return box;
}

void frmTimedWorkEdit::MakeExclusive(std::initializer_list<oCheckBox*> group) {
  // The handlers run long after this call, when the array behind the initializer_list is gone, so
  // the group is copied into a vector and each handler captures its own copy.
  const std::vector<oCheckBox*> members(group);
  for (oCheckBox* member : members) {
    connect(member, &oCheckBox::Click, this, [member, members](bool ticked) {
      // A tick being cleared ends here, so a group may have no tick set, and clearing the others
      // cannot set off a further round.
      if (!ticked) return;
      for (oCheckBox* other : members)
        if (other != member) other->Checked(false);
    });
  }
}

void frmTimedWorkEdit::keyPressEvent(QKeyEvent* event) {
  // The picker is offered each key that reaches the editor first. A key it takes is accepted and
  // goes no further; the others get the base form's handling.
  if (cmbFeeEarner_->SelectByKey(*event)) {
    event->accept();
    return;
  }
  frmCaseWorkEditor::keyPressEvent(event);
}

void frmTimedWorkEdit::Form_Load() {
  if (LayoutOf(kind_).ttaFromPreferences) {
    const auto& preferences = PreferencesDatabase();
    // Without a preferences database the tick is cleared, as it is for any stored text other than
    // exactly "True".
    chkTimedTelephoneAttendance_->Checked(preferences && preferences->DefaultToTTA() == "True");
  }
}

void frmTimedWorkEdit::Initialise(std::shared_ptr<clsPROChronologyStep> step,
                                  std::shared_ptr<clsPROAttendance> attendance) {
  // Nothing is added to the step yet: the function runs from StoreEntry, so an editor closed
  // without storing leaves the step as it was. The captured pointer keeps the step alive until
  // then. It must be set before the call below, which tests addAttendance_.
  addAttendance_ = [step] { return step ? step->AddAttendance() : nullptr; };
  Initialise(std::move(attendance));
}

void frmTimedWorkEdit::Initialise(std::shared_ptr<clsPROParty> party, std::shared_ptr<clsPROAttendance> attendance) {
  addAttendance_ = [party] { return party ? party->AddAttendance() : nullptr; };
  Initialise(std::move(attendance));
}

void frmTimedWorkEdit::Initialise(std::shared_ptr<clsPROAttendance> attendance) {
  // Other work's attendances belong to the current part; the step and
  // party editors are given their owner by the overloads above.
  if (!addAttendance_ && kind_ == Kind::OtherWorkAttendance) {
    // The part is looked up when the entry is stored, not now, so a new attendance goes to the
    // part that is current at that moment.
    addAttendance_ = [] {
      const auto& part = CurrentPart();
      return part ? part->AddOtherWorkAttendance() : nullptr;
    };
  }
  // Load comes before Fill, so that the entry's own values replace whatever loading sets.
  Load();
  attendance_ = std::move(attendance);
  if (attendance_) Fill(*attendance_);
}

// For the DocumentsItem kind only, since Fill uses the Not Otherwise Claimed tick without a null
// test. A bare nullptr fits both one-argument overloads and does not compile, so a caller that
// wants a new entry passes an empty shared_ptr of the right type.
void frmTimedWorkEdit::Initialise(std::shared_ptr<clsPRODocumentsItem> item) {
  Load();
  documentsItem_ = std::move(item);
  if (documentsItem_) Fill(*documentsItem_);
}

std::vector<std::string> frmTimedWorkEdit::RequiredTexts() const {
  // Only the party editor has an optional description, so it alone requires no text.
  if (!LayoutOf(kind_).descriptionRequired) return {};
  return {txtDescription_->Text().toStdString()};
}

void frmTimedWorkEdit::StoreEntry() {
  if (kind_ == Kind::DocumentsItem) {
    if (!documentsItem_) {
      const auto& part = CurrentPart();
      if (!part) return;
      // Kept in the member, so that storing again writes to the same item and adds no second one.
      documentsItem_ = part->AddDocumentsItem();
    }
    Store(*documentsItem_);
    return;
  }
  if (!attendance_) {
    if (addAttendance_) attendance_ = addAttendance_();
    // Reached with no entry when no maker was set, or when the maker had no step, party or part to
    // add to; nothing is stored then.
    if (!attendance_) return;
  }
  Store(*attendance_);
}

// Both directions follow one order: fee earner, date, description, time,
// Travel and Waiting, Counsel, Advocacy, TTA, TLO, Other, Estimated, Part
// Claimed, Bill Fee, Not Otherwise Claimed, the enhancement links, notes.
// A tick set while filling clears the earlier ticks of its group.
template <class Entry>
void frmTimedWorkEdit::Fill(const Entry& entry) {
  // Chooses at compile time between the fields of the two entity types. With a plain `if`, both
  // branches would have to compile for both types.
  constexpr bool kAttendance = std::is_same_v<Entry, clsPROAttendance>;
  // An entry whose fee earner is gone keeps the picker's own choice.
  if (auto feeEarner = entry.FeeEarner()) cmbFeeEarner_->SelectedFeeEarner(feeEarner);
  if (txtDate_) txtDate_->Text(QString::fromStdString(entry.dDate()));
  txtDescription_->Text(QString::fromStdString(entry.Description()));
  txtTime_->Text(QString::fromStdString(entry.TTime()));
  if constexpr (kAttendance) {
    // For an attendance stored with both Counsel and Advocacy set, Advocacy is set last and clears
    // Counsel, so the editor shows Advocacy alone.
    if (chkTravelAndWaiting_) chkTravelAndWaiting_->Checked(entry.TravelAndWaiting());
    if (chkCounsel_) chkCounsel_->Checked(entry.Counsel());
    if (chkAdvocacy_) chkAdvocacy_->Checked(entry.Advocacy());
    if (chkTimedTelephoneAttendance_) chkTimedTelephoneAttendance_->Checked(entry.TimedTelephoneAttendance());
    if (chkTimedLetterOut_) chkTimedLetterOut_->Checked(entry.TimedLetterOut());
    if (chkOther_) chkOther_->Checked(entry.Other());
  }
  // No null test here, because each of the four tables places Estimated and Part Claimed.
  chkEstimated_->Checked(entry.Estimated());
  chkPartClaimed_->Checked(entry.PartClaimed());
  if constexpr (kAttendance) {
    // Only the other work editor places this tick.
    if (chkBillFee_) chkBillFee_->Checked(entry.BillFee());
  } else {
    chkNotOtherwiseClaimed_->Checked(entry.NotOtherwiseClaimed());
  }
  oEnhancements_->IncludeInEnhancements(entry.IncludeInEnhancements());
  oEnhancements_->EnhancementUniqueID(entry.EnhancementUniqueID());
  oEnhancements_->IncludeInCLSScheduleEnhancements(entry.IncludeInCLSScheduleEnhancements());
  oEnhancements_->CLSScheduleEnhancementUniqueID(entry.CLSScheduleEnhancementUniqueID());
  txtNotes_->Text(QString::fromStdString(entry.Notes()));
}

// Copies the controls into the entry, in the same order as Fill. A field whose control the kind
// lacks is not written, so an existing entry keeps its value: a step's attendance keeps its date,
// for example.
template <class Entry>
void frmTimedWorkEdit::Store(Entry& entry) const {
  constexpr bool kAttendance = std::is_same_v<Entry, clsPROAttendance>;
  // A bill without fee earners stores none.
  entry.FeeEarnerUniqueID(cmbFeeEarner_->SelectedFeeEarnerUniqueID());
  if (txtDate_) entry.dDate(txtDate_->Text().toStdString());
  entry.Description(txtDescription_->Text().toStdString());
  entry.TTime(txtTime_->Text().toStdString());
  if constexpr (kAttendance) {
    if (chkTravelAndWaiting_) entry.TravelAndWaiting(chkTravelAndWaiting_->Checked());
    if (chkCounsel_) entry.Counsel(chkCounsel_->Checked());
    if (chkAdvocacy_) entry.Advocacy(chkAdvocacy_->Checked());
    if (chkTimedTelephoneAttendance_) entry.TimedTelephoneAttendance(chkTimedTelephoneAttendance_->Checked());
    if (chkTimedLetterOut_) entry.TimedLetterOut(chkTimedLetterOut_->Checked());
    if (chkOther_) entry.Other(chkOther_->Checked());
  }
  entry.Estimated(chkEstimated_->Checked());
  entry.PartClaimed(chkPartClaimed_->Checked());
  if constexpr (kAttendance) {
    // In the step and party editors the tick is null, and the attendance's Bill Fee stays as it
    // was.
    if (chkBillFee_) entry.BillFee(chkBillFee_->Checked());
  } else {
    entry.NotOtherwiseClaimed(chkNotOtherwiseClaimed_->Checked());
  }
  entry.IncludeInEnhancements(oEnhancements_->IncludeInEnhancements());
  entry.EnhancementUniqueID(oEnhancements_->EnhancementUniqueID());
  entry.IncludeInCLSScheduleEnhancements(oEnhancements_->IncludeInCLSScheduleEnhancements());
  entry.CLSScheduleEnhancementUniqueID(oEnhancements_->CLSScheduleEnhancementUniqueID());
  entry.Notes(txtNotes_->Text().toStdString());
}

}  // namespace qv

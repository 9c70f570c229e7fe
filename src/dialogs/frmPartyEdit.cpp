/*
 * Edits one party through a form of two texts, five ticks and three pages of enhancement settings.
 * The constructor builds the controls, Form_Load hands the pages to the switcher and enables the
 * ticks that suit the bill, and Initialise copies an existing party into the controls through
 * Fill. Nothing reaches the party until StoreEntry copies the controls back, making a new party
 * first if none was given. Fill and StoreEntry are mirror images and have to cover the same
 * fields.
 */
#include "dialogs/frmPartyEdit.h"

#include <QLabel>

#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oFrame.h"
#include "controls/oPartyEnhancementsBox.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "refdata/mdReplacements.h"

namespace qv {

namespace {

/// Where the first column's boxes and ticks stand (twips): far enough in
/// for the longest label's lines to keep clear of the frame's line in the
/// widest face.
constexpr int kFirstColumn = 2160;

// Gives both texts of the dialog the same behaviour, so that they differ only in taking several
// lines or one. The callback gets the text and the caret by reference, so ApplyReplacements can
// change both as the user types; it captures nothing and so depends on no object's lifetime.
oAllPurposeBox* MakePlainBox(QWidget* parent, const QString& name, bool multiLine) {
  auto* box = new oAllPurposeBox(parent);
  box->setObjectName(name);
  box->MultiLine(multiLine);
  box->SpellCheck(false);
  box->AllowReplacements(true);
  box->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  box->OverRun(false);
  box->CharacterAllowance(0);
  return box;
}

}  // namespace

frmPartyEdit::frmPartyEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmPartyEdit"), QStringLiteral("Party"), 10335, 5655, "Party", parent) {
  SetHeader(QStringLiteral("Party"), QStringLiteral("Change a party's settings"), 15);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Party"), 120, 1320, 10095, 3615);

  txtName_ = MakePlainBox(bxGeneral, QStringLiteral("txtName"), true);
  Place(txtName_, kFirstColumn, 480, 2415, 525);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), kFirstColumn, 480, 1800);

  chkScheduleOfPersonalAttendances_ = AddTick(bxGeneral, QStringLiteral("chkScheduleOfPersonalAttendances"),
                                              QStringLiteral("Schedule of Personal Attendances:"), kFirstColumn, 1200);
  chkScheduleOfTimedLettersOut_ = AddTick(bxGeneral, QStringLiteral("chkScheduleOfTimedLettersOut"),
                                          QStringLiteral("Schedule of Timed Letters Out:"), 4320, 1200);
  chkScheduleOfTimedTelephoneAttendances_ =
      AddTick(bxGeneral, QStringLiteral("chkScheduleOfTimedTelephoneAttendances"),
              QStringLiteral("Schedule of Timed Telephone Attendances:"), kFirstColumn, 1800);
  chkScheduleOfTimedAttendances_ = AddTick(bxGeneral, QStringLiteral("chkScheduleOfTimedAttendances"),
                                           QStringLiteral("Schedule of Timed Attendances:"), 4320, 1800);
  chkScheduleOfOtherAttendances_ = AddTick(bxGeneral, QStringLiteral("chkScheduleOfOtherAttendances"),
                                           QStringLiteral("Schedule of Other Attendances:"), kFirstColumn, 2400);

  txtOtherAttendancesHeader_ = MakePlainBox(bxGeneral, QStringLiteral("txtOtherAttendancesHeader"), false);
  // This is the heading a new party starts with, since Fill does not run without a party. For an
  // existing party Fill overwrites it with the stored heading, even a blank one.
  txtOtherAttendancesHeader_->Text(QStringLiteral("Other Attendances"));
  Place(txtOtherAttendancesHeader_, kFirstColumn, 3000, 2415, 285);
  AddLabel(bxGeneral, QStringLiteral("Other Attendances Header:*"), kFirstColumn, 3000, 1800, 450)->setWordWrap(true);

  // The switcher has to exist before the pages below, because AddEnhancementsPage makes each page
  // its child.
  oEnhancementsSwitcher_ = new oContentSwitcher(bxGeneral);
  oEnhancementsSwitcher_->setObjectName(QStringLiteral("oEnhancementsSwitcher"));
  Place(oEnhancementsSwitcher_, 5160, 240, 4755, 3015);
  pctCalls_ = AddEnhancementsPage(QStringLiteral("pctCalls"), oCallsEnhancements_);
  // The box exists only once AddEnhancementsPage has set the member, so it is named after that
  // call.
  oCallsEnhancements_->setObjectName(QStringLiteral("oCallsEnhancements"));
  pctLettersIn_ = AddEnhancementsPage(QStringLiteral("pctLettersIn"), oLettersInEnhancements_);
  oLettersInEnhancements_->setObjectName(QStringLiteral("oLettersInEnhancements"));
  pctLettersOut_ = AddEnhancementsPage(QStringLiteral("pctLettersOut"), oLettersOutEnhancements_);
  oLettersOutEnhancements_->setObjectName(QStringLiteral("oLettersOutEnhancements"));

  AddSaveAndCancel(7920, 5040);
}

// The left position does two jobs: it places the tick and chooses the caption's width, 1800 twips
// in the first column and 1500 in any other. A tick moved off kFirstColumn therefore gets the
// narrower caption as well.
oCheckBox* frmPartyEdit::AddTick(QWidget* parent, const QString& name, const QString& label, int left, int top) {
  auto* box = new oCheckBox(parent);
  box->setObjectName(name);
  Place(box, left, top);
  // Long captions take two lines, centred on the tick.
  QLabel* caption = AddLabel(parent, label, left, top, left == kFirstColumn ? 1800 : 1500, 450);
  caption->setWordWrap(true);
  // The caption is centred from the tick's real geometry, so the tick must be placed first. With
  // the tick's centre at y = 100 and a caption 30 high, the caption's top goes to 100 - 30 / 2 =
  // 85.
  caption->move(caption->x(), box->geometry().center().y() - caption->height() / 2);
  return box;
}

// Returns the page and hands back the box inside it through the reference, so one call sets two
// members. The box is built with the part that is current while the dialog is being constructed; a
// later change of the current part is not passed on to it here. The page starts hidden, as it is
// not yet among the switcher's contents.
QWidget* frmPartyEdit::AddEnhancementsPage(const QString& name, oPartyEnhancementsBox*& box) {
  auto* page = new QWidget(oEnhancementsSwitcher_);
  page->setObjectName(name);
  box = new oPartyEnhancementsBox(CurrentPart(), page);
  Place(box, 0, 0, oPartyEnhancementsBox::kWidth, oPartyEnhancementsBox::kHeight);
  page->hide();
  return page;
}

void frmPartyEdit::Form_Load() {
  oEnhancementsSwitcher_->AddContent(pctCalls_, QStringLiteral("Calls"));
  oEnhancementsSwitcher_->AddContent(pctLettersIn_, QStringLiteral("Letters In"));
  oEnhancementsSwitcher_->AddContent(pctLettersOut_, QStringLiteral("Letters Out"));
  const auto& bill = CurrentBill();
  // Without a bill the setting counts as clear, so the single tick for timed attendances is
  // enabled and the three separate ones are disabled. Only the ticks' enabled state is set here,
  // never their values.
  const bool separate = bill && bill->SeparatePartyAttendanceTypes();
  chkScheduleOfPersonalAttendances_->Enabled(separate);
  chkScheduleOfTimedTelephoneAttendances_->Enabled(separate);
  chkScheduleOfTimedLettersOut_->Enabled(separate);
  chkScheduleOfTimedAttendances_->Enabled(!separate);
  chkScheduleOfOtherAttendances_->Enabled(true);
}

void frmPartyEdit::Initialise(std::shared_ptr<clsPROParty> party) {
  Load();
  party_ = std::move(party);
  // Without a party the controls keep what the constructor gave them, and party_ stays empty as
  // the sign to StoreEntry that a party has to be made.
  if (party_) Fill(*party_);
}

// These are the two texts whose labels carry the "*" mark; a new box marked that way belongs in
// this list too.
std::vector<std::string> frmPartyEdit::RequiredTexts() const {
  return {txtName_->Text().toStdString(), txtOtherAttendancesHeader_->Text().toStdString()};
}

// Both directions follow one order: name, the five schedule flags, the
// header, then calls, letters in and letters out, each inter partes, CLS
// and CLS schedule, each tick before its link.
void frmPartyEdit::Fill(const clsPROParty& p) {
  txtName_->Text(QString::fromStdString(p.Name()));
  chkScheduleOfPersonalAttendances_->Checked(p.ScheduleOfPersonalAttendances());
  chkScheduleOfTimedLettersOut_->Checked(p.ScheduleOfTimedLettersOut());
  chkScheduleOfTimedTelephoneAttendances_->Checked(p.ScheduleOfTimedTelephoneAttendances());
  chkScheduleOfTimedAttendances_->Checked(p.ScheduleOfTimedAttendances());
  chkScheduleOfOtherAttendances_->Checked(p.ScheduleOfOtherAttendances());
  txtOtherAttendancesHeader_->Text(QString::fromStdString(p.OtherAttendancesHeader()));

  // Each page takes the same six values, and only the party's fields differ. When changing one of
  // the three blocks, check that box and field are of the same kind, or one kind's enhancement
  // would show on another's page.
  oCallsEnhancements_->IncludeInIPEnhancements(p.EnhanceIPCalls());
  oCallsEnhancements_->IPEnhancementUniqueID(p.IPCallsEnhancementUniqueID());
  oCallsEnhancements_->IncludeInCLSEnhancements(p.EnhanceCLSCalls());
  oCallsEnhancements_->CLSEnhancementUniqueID(p.CLSCallsEnhancementUniqueID());
  oCallsEnhancements_->IncludeInCLSScheduleEnhancements(p.EnhanceCLSScheduleCalls());
  oCallsEnhancements_->CLSScheduleEnhancementUniqueID(p.CLSScheduleCallsEnhancementUniqueID());

  oLettersInEnhancements_->IncludeInIPEnhancements(p.EnhanceIPLettersIn());
  oLettersInEnhancements_->IPEnhancementUniqueID(p.IPLettersInEnhancementUniqueID());
  oLettersInEnhancements_->IncludeInCLSEnhancements(p.EnhanceCLSLettersIn());
  oLettersInEnhancements_->CLSEnhancementUniqueID(p.CLSLettersInEnhancementUniqueID());
  oLettersInEnhancements_->IncludeInCLSScheduleEnhancements(p.EnhanceCLSScheduleLettersIn());
  oLettersInEnhancements_->CLSScheduleEnhancementUniqueID(p.CLSScheduleLettersInEnhancementUniqueID());

  oLettersOutEnhancements_->IncludeInIPEnhancements(p.EnhanceIPLettersOut());
  oLettersOutEnhancements_->IPEnhancementUniqueID(p.IPLettersOutEnhancementUniqueID());
  oLettersOutEnhancements_->IncludeInCLSEnhancements(p.EnhanceCLSLettersOut());
  oLettersOutEnhancements_->CLSEnhancementUniqueID(p.CLSLettersOutEnhancementUniqueID());
  oLettersOutEnhancements_->IncludeInCLSScheduleEnhancements(p.EnhanceCLSScheduleLettersOut());
  oLettersOutEnhancements_->CLSScheduleEnhancementUniqueID(p.CLSScheduleLettersOutEnhancementUniqueID());
}

void frmPartyEdit::StoreEntry() {
  // A new party is added to the current part only now, so a dialog closed without storing leaves
  // no empty party behind. It is kept in party_, so Party() can return it and storing again
  // updates it instead of adding a second one. With no current part there is nowhere to put it,
  // and nothing is written.
  if (!party_) {
    const auto& part = CurrentPart();
    if (!part) return;
    party_ = part->AddParty();
  }
  // Taken only after the step above, when party_ is sure to have been assigned.
  clsPROParty& p = *party_;
  p.Name(txtName_->Text().toStdString());
  p.ScheduleOfPersonalAttendances(chkScheduleOfPersonalAttendances_->Checked());
  p.ScheduleOfTimedLettersOut(chkScheduleOfTimedLettersOut_->Checked());
  p.ScheduleOfTimedTelephoneAttendances(chkScheduleOfTimedTelephoneAttendances_->Checked());
  p.ScheduleOfTimedAttendances(chkScheduleOfTimedAttendances_->Checked());
  p.ScheduleOfOtherAttendances(chkScheduleOfOtherAttendances_->Checked());
  p.OtherAttendancesHeader(txtOtherAttendancesHeader_->Text().toStdString());

  // A field written here but not read in Fill would replace the party's stored value with the
  // control's initial one, even if the user touched nothing. A field read there but not written
  // here would lose the user's change.
  p.EnhanceIPCalls(oCallsEnhancements_->IncludeInIPEnhancements());
  p.IPCallsEnhancementUniqueID(oCallsEnhancements_->IPEnhancementUniqueID());
  p.EnhanceCLSCalls(oCallsEnhancements_->IncludeInCLSEnhancements());
  p.CLSCallsEnhancementUniqueID(oCallsEnhancements_->CLSEnhancementUniqueID());
  p.EnhanceCLSScheduleCalls(oCallsEnhancements_->IncludeInCLSScheduleEnhancements());
  p.CLSScheduleCallsEnhancementUniqueID(oCallsEnhancements_->CLSScheduleEnhancementUniqueID());

  p.EnhanceIPLettersIn(oLettersInEnhancements_->IncludeInIPEnhancements());
  p.IPLettersInEnhancementUniqueID(oLettersInEnhancements_->IPEnhancementUniqueID());
  p.EnhanceCLSLettersIn(oLettersInEnhancements_->IncludeInCLSEnhancements());
  p.CLSLettersInEnhancementUniqueID(oLettersInEnhancements_->CLSEnhancementUniqueID());
  p.EnhanceCLSScheduleLettersIn(oLettersInEnhancements_->IncludeInCLSScheduleEnhancements());
  p.CLSScheduleLettersInEnhancementUniqueID(oLettersInEnhancements_->CLSScheduleEnhancementUniqueID());

  p.EnhanceIPLettersOut(oLettersOutEnhancements_->IncludeInIPEnhancements());
  p.IPLettersOutEnhancementUniqueID(oLettersOutEnhancements_->IPEnhancementUniqueID());
  p.EnhanceCLSLettersOut(oLettersOutEnhancements_->IncludeInCLSEnhancements());
  p.CLSLettersOutEnhancementUniqueID(oLettersOutEnhancements_->CLSEnhancementUniqueID());
  p.EnhanceCLSScheduleLettersOut(oLettersOutEnhancements_->IncludeInCLSScheduleEnhancements());
  p.CLSScheduleLettersOutEnhancementUniqueID(oLettersOutEnhancements_->CLSScheduleEnhancementUniqueID());
}

}  // namespace qv

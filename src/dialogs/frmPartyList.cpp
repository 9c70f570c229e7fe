/*
 * Serves as two dialogs in one: a list of a party's attendances or of its disbursements, chosen
 * once by the kind given to the constructor. Layout supplies the names, captions and sizes that
 * differ, while the kind decides which collection, columns and editor are used. The constructor
 * wires a CaseWorkList to the grid through callbacks, and Initialise then supplies the party and
 * fills the grid. Adding and editing both go through OpenEditor, which runs the matching editor as
 * a modal dialog.
 */
#include "dialogs/frmPartyList.h"

#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "model/entities/clsPROParty.h"
#include "services/mdShowModal.h"

namespace qv {

/// What sets the two lists apart (twips).
struct frmPartyList::Layout {
  const char* formName;
  const char* title;  ///< after "Quorvel Pro : ", also the header's caption
  const char* subCaption;
  int iconGroup;
  int width, height;
  const char* framePrefix;  ///< the frame's caption before the party's name
  const char* gridName;
  const char* menuName;
  // Kept in the singular; the constructor makes the plural by adding "s", so a noun with another
  // plural would need a field of its own.
  const char* noun;
};

// Takes the kind as an argument because the constructor needs the layout for its base class,
// before kind_ is set. The layouts are static, so the returned reference stays valid.
const frmPartyList::Layout& frmPartyList::LayoutOf(Kind kind) {
  static const Layout kAttendances{"frmPartyAttendances", "Attendances", "Edit the attendances on a party", 1,
                                   10920, 6255, "Attendances on ", "sgAttendances", "mnuAttendances",
                                   "Attendance"};
  static const Layout kDisbursements{"frmPartyDisbursements", "Disbursements", "Edit the disbursements for a party",
                                     7, 10935, 6240, "Disbursements on ", "sgDisbursements", "mnuDisbursements",
                                     "Disbursement"};
  return kind == Kind::Attendances ? kAttendances : kDisbursements;
}

frmPartyList::frmPartyList(Kind kind, QWidget* parent)
    : frmCaseWorkForm(QString::fromLatin1(LayoutOf(kind).formName), QString::fromLatin1(LayoutOf(kind).title),
                      LayoutOf(kind).width, LayoutOf(kind).height, parent),
      kind_(kind) {
  const Layout& l = LayoutOf(kind);
  SetHeader(QString::fromLatin1(l.title), QString::fromLatin1(l.subCaption), l.iconGroup);
  bxGeneral_ = AddFrame(Body(), QStringLiteral("bxGeneral"), QString(), 120, 1320, 10695, 4215);
  grid_ = new oSGrid(bxGeneral_);
  grid_->setObjectName(QString::fromLatin1(l.gridName));
  grid_->Orderable(true);
  grid_->MultiSelect(false);
  grid_->SelectLastItemOnNew(true);
  Place(grid_, 120, 360, 9855, 3735);

  CaseWorkList::Commands commands;
  commands.singularNoun = l.noun;
  commands.pluralNoun = std::string(l.noun) + "s";
  // The callbacks read party_ when they are called, not when they are made, so they can be set up
  // before Initialise and follow a later change of party. Without a party the count is 0.
  commands.count = [this]() -> long {
    if (!party_) return 0;
    return static_cast<long>(kind_ == Kind::Attendances ? party_->AttendancesCollection().size()
                                                        : party_->DisbursementsCollection().size());
  };
  commands.openEditor = [this](long position) { OpenEditor(position); };
  commands.deleteAt = [this](long position) {
    if (kind_ == Kind::Attendances) party_->DeleteAttendance(position);
    else party_->DeleteDisbursement(position);
  };
  list_ = new CaseWorkList(grid_, std::move(commands), this);
  list_->MakePopupMenu(this, QString::fromLatin1(l.menuName));
  AddButton(bxGeneral_, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 10080, 360, [this] {
    if (party_) list_->Add();
  }, 495, 495);
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 9720, 5640, [this] { Unload(); });
}

void frmPartyList::Initialise(std::shared_ptr<clsPROParty> party) {
  Load();
  party_ = std::move(party);
  // Emptied before the check for a party, so that initialising with none does not leave the
  // previous party's rows on show.
  grid_->ClearAll();
  if (!party_) return;
  const Layout& l = LayoutOf(kind_);
  bxGeneral_->Caption(QString::fromLatin1(l.framePrefix) + QString::fromStdString(party_->Name()));
  if (kind_ == Kind::Attendances) {
    grid_->ItemCollection(party_->AttendancesCollection());
    // The numbers before the field names add up to 100 in both lists: 12 + 12 + 0 + 40 + 12 + 12 +
    // 12 here and 76 + 12 + 12 below. Keep that sum when adding a column.
    grid_->AddColumn(QStringLiteral("Fee Earner"), 2, 1, 12, "FeeEarnerReference");
    grid_->AddColumn(QStringLiteral("Date"), 2, 1, 12, "DDate");
    grid_->AddColumn(QStringLiteral("DateSerial"), 2, 1, 0, "DDateSerial", false, false, false, 0, true, 100, false);
    grid_->AddColumn(QStringLiteral("Description"), 0, 0, 40, "Description");
    grid_->AddColumn(QStringLiteral("Type"), 2, 1, 12, "AttendanceTypeMarker");
    grid_->AddColumn(QStringLiteral("Time"), 2, 1, 12, "TTime");
    grid_->AddColumn(QStringLiteral("Notes"), 2, 1, 12, "ContainsNotes");
  } else {
    grid_->ItemCollection(party_->DisbursementsCollection());
    grid_->AddColumn(QStringLiteral("Description"), 0, 0, 76, "Description");
    grid_->AddColumn(QStringLiteral("Amount"), 2, 1, 12, "Amount");
    grid_->AddColumn(QStringLiteral("VAT"), 2, 1, 12, "VAT");
  }
  grid_->Draw();
}

void frmPartyList::OpenEditor(long position) {
  if (!party_) return;
  // Positions count from 1. Position 3 passes the third item to the editor, while 0 or less passes
  // the party with no item.
  if (kind_ == Kind::Attendances) {
    // The editor lives only in this block, so nothing may keep a pointer to it after ShowModal
    // returns.
    frmTimedWorkEdit editor(frmTimedWorkEdit::Kind::PartyAttendance);
    editor.Initialise(party_, position > 0 ? party_->Attendance(position) : nullptr);
    ::qv::ShowModal(editor);
  } else {
    frmDisbursementEdit editor(frmDisbursementEdit::Kind::Party);
    editor.Initialise(party_, position > 0 ? party_->Disbursement(position) : nullptr);
    ::qv::ShowModal(editor);
  }
}

}  // namespace qv

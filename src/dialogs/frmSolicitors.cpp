/*
 * Shows the solicitors' database in a grid and passes the work on its rows to a CaseWorkList,
 * which gets functions for counting, editing and deleting. Form_Load ties the grid to the
 * database's collection, and OpenEditor runs the firm's editor as a modal form. Changes collect in
 * memory until Close saves them. The database is fetched anew at each use and tested, so the form
 * also opens, empty, when there is none.
 */
#include "dialogs/frmSolicitors.h"

#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmSolicitorEdit.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "services/mdShowModal.h"

namespace qv {

namespace {

// Counts 0 when there is no database, so the list treats that case like an empty one.
long SolicitorCount() {
  const auto& database = SolicitorsDatabase();
  return database ? static_cast<long>(database->SolicitorsCollection().size()) : 0;
}

}  // namespace

frmSolicitors::frmSolicitors(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmSolicitors"), QStringLiteral("Solicitors"), 9615, 6375, parent) {
  SetHeader(QStringLiteral("Solicitors"), QStringLiteral("Edit the solicitors' database"), 20);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Solicitors"), 120, 1320, 9375, 4335);
  sgSolicitors_ = new oSGrid(bxGeneral);
  sgSolicitors_->setObjectName(QStringLiteral("sgSolicitors"));
  sgSolicitors_->Orderable(false);
  sgSolicitors_->MultiSelect(false);
  sgSolicitors_->SelectLastItemOnNew(true);
  Place(sgSolicitors_, 120, 360, 7935, 3855);
  // The list calls these functions with a row's position, which goes unchanged to the database.
  // They must therefore agree with Solicitor and DeleteSolicitor on how positions are counted.
  list_ = new CaseWorkList(sgSolicitors_,
                           {"Solicitor", "Solicitors", [] { return SolicitorCount(); },
                            [this](long position) { OpenEditor(position); },
                            [](long position) {
                              if (const auto& database = SolicitorsDatabase()) database->DeleteSolicitor(position);
                            }},
                           this);
  list_->MakePopupMenu(this, QStringLiteral("mnuSolicitors"));
  AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 8160, 360, [this] { list_->Add(); });
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 8400, 5760, [this] { Close(); });
}

void frmSolicitors::Form_Load() {
  // Cleared before the database is tested, so a missing database leaves an empty grid and not old
  // rows.
  sgSolicitors_->ClearAll();
  const auto& database = SolicitorsDatabase();
  if (!database) return;
  sgSolicitors_->ItemCollection(database->SolicitorsCollection());
  // The columns name the firm's properties as text, so a misspelt name is not caught when the
  // program is built.
  sgSolicitors_->AddColumn(QStringLiteral("Name"), 0, 0, 40, "SolicitorName", false, false, false, 0, true, 103);
  sgSolicitors_->AddColumn(QStringLiteral("Address 1"), 0, 0, 30, "SolicitorAddress1");
  sgSolicitors_->AddColumn(QStringLiteral("Telephone"), 0, 0, 15, "SolicitorTelephone");
  sgSolicitors_->AddColumn(QStringLiteral("VAT Number"), 2, 1, 15, "SolicitorVATNumber");
  sgSolicitors_->Draw();
}

// A position above 0 means the firm at that place; 0 opens the editor with no firm, which makes a
// new one when it is saved. The editor is a local object, so it lasts just as long as this call.
void frmSolicitors::OpenEditor(long position) {
  frmSolicitorEdit editor;
  const auto& database = SolicitorsDatabase();
  editor.Initialise(position > 0 && database ? database->Solicitor(position) : nullptr);
  qv::ShowModal(editor);
}

void frmSolicitors::Close() {
  Load();
  // A failed save has told the user why; the list closes all the same and
  // the changes stay in memory.
  if (const auto& database = SolicitorsDatabase()) database->SaveXML();
  // Runs whether or not the save succeeded, so a file that cannot be written does not hold the
  // user in the form.
  Unload();
}

}  // namespace qv

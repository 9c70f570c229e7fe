/*
 * Edits one solicitor's firm, with the name in a type-ahead box and the nine other details in
 * boxes made from the kDetails table. The same table is walked to build the boxes, to fill them in
 * Initialise and to store them in StoreEntry, so a detail keeps one index throughout. The firm
 * itself changes in StoreEntry alone; until then the typed texts stay in the boxes.
 */
#include "dialogs/frmSolicitorEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oFrame.h"
#include "controls/oTypeAheadBox.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/mdReplacements.h"

namespace qv {

namespace {

/// The firm's details after its name: the box's name, its label, and the
/// property it shows.
struct DetailField {
  const char* box;
  const char* label;
  // Getter and setter are overloads of one name, told apart by these two pointer types.
  std::string (clsPROSolicitor::*get)() const;
  void (clsPROSolicitor::*let)(std::string_view);
};

// The row order is both the order down the form and the index into details_, which DetailBoxes
// hands to callers. The size must match that array in the header: the loops run to the end of this
// table and index details_ with the same number.
const std::array<DetailField, 9> kDetails{{
    {"txtSolicitorAddress1", "Address 1:", &clsPROSolicitor::SolicitorAddress1, &clsPROSolicitor::SolicitorAddress1},
    {"txtSolicitorAddress2", "Address 2:", &clsPROSolicitor::SolicitorAddress2, &clsPROSolicitor::SolicitorAddress2},
    {"txtSolicitorAddress3", "Address 3:", &clsPROSolicitor::SolicitorAddress3, &clsPROSolicitor::SolicitorAddress3},
    {"txtSolicitorAddress4", "Address 4:", &clsPROSolicitor::SolicitorAddress4, &clsPROSolicitor::SolicitorAddress4},
    {"txtSolicitorPostcode", "Postcode:", &clsPROSolicitor::SolicitorPostcode, &clsPROSolicitor::SolicitorPostcode},
    {"txtSolicitorTelephone", "Telephone:", &clsPROSolicitor::SolicitorTelephone,
     &clsPROSolicitor::SolicitorTelephone},
    {"txtSolicitorFax", "Fax:", &clsPROSolicitor::SolicitorFax, &clsPROSolicitor::SolicitorFax},
    {"txtSolicitorDX", "DX:", &clsPROSolicitor::SolicitorDX, &clsPROSolicitor::SolicitorDX},
    {"txtSolicitorVATNumber", "VAT Number:", &clsPROSolicitor::SolicitorVATNumber,
     &clsPROSolicitor::SolicitorVATNumber},
}};

constexpr int kFieldLeft = 1440;
// The name stands at 360 and the ninth detail at 360 + 9 * 360 = 3600, ending at 3885 inside the
// frame's height of 4020. A tenth row would end at 4245, so the frame, the buttons and the form
// would have to grow with it.
constexpr int kRowHeight = 360;

}  // namespace

frmSolicitorEdit::frmSolicitorEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmSolicitorEdit"), QStringLiteral("Solicitor"), 6135, 6015, "Solicitor",
                        parent) {
  SetHeader(QStringLiteral("Solicitor"), QStringLiteral("Change settings for a solicitor"), 20);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Solicitor"), 120, 1320, 5895,
                               4020);
  int top = 360;
  txtSolicitorName_ = new oTypeAheadBox(bxGeneral);
  txtSolicitorName_->setObjectName(QStringLiteral("txtSolicitorName"));
  Place(txtSolicitorName_, kFieldLeft, top, 4215, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), kFieldLeft, top);
  for (std::size_t i = 0; i < kDetails.size(); ++i) {
    // Moved down before the box is placed, since the name has already taken the first row.
    top += kRowHeight;
    auto* box = new oAllPurposeBox(bxGeneral);
    box->setObjectName(QString::fromLatin1(kDetails[i].box));
    box->MultiLine(false);
    box->SpellCheck(false);
    box->AllowReplacements(true);
    box->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
    Place(box, kFieldLeft, top, 4215, 285);
    AddLabel(bxGeneral, QString::fromLatin1(kDetails[i].label), kFieldLeft, top);
    details_[i] = box;
  }
  AddSaveAndCancel(3720, 5400);
}

void frmSolicitorEdit::Initialise(std::shared_ptr<clsPROSolicitor> solicitor) {
  Load();
  solicitor_ = std::move(solicitor);
  // Without a firm the boxes stay empty, and StoreEntry adds a new one.
  if (!solicitor_) return;
  txtSolicitorName_->Text(QString::fromStdString(solicitor_->SolicitorName()));
  for (std::size_t i = 0; i < kDetails.size(); ++i)
    details_[i]->Text(QString::fromStdString(((*solicitor_).*kDetails[i].get)()));
}

// The name alone is required; a firm may be stored with its nine details blank.
std::vector<std::string> frmSolicitorEdit::RequiredTexts() const {
  return {txtSolicitorName_->Text().toStdString()};
}

void frmSolicitorEdit::StoreEntry() {
  // The firm is added to the database when the entry is stored, not when the editor opens, so an
  // abandoned new entry leaves no blank firm behind. If there is no database, nothing is stored.
  if (!solicitor_) {
    const auto& database = SolicitorsDatabase();
    if (!database) return;
    solicitor_ = database->AddSolicitor();
  }
  solicitor_->SolicitorName(txtSolicitorName_->Text().toStdString());
  for (std::size_t i = 0; i < kDetails.size(); ++i)
    ((*solicitor_).*kDetails[i].let)(details_[i]->Text().toStdString());
}

}  // namespace qv

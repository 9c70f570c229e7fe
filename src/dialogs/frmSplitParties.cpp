/*
 * Lists the split parties of one part and lets the user add, edit, reorder and delete them,
 * working directly on the part. The constructor hands the CaseWorkList its commands before any
 * part is known; they read part_ when they are called. Initialise must therefore come before the
 * form loads, since Form_Load fills the grid from the part. CloseList tests the total of the
 * percentages and lets the user close with a wrong one after a question.
 */
#include "dialogs/frmSplitParties.h"

#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmSplitPartyEdit.h"
#include "model/entities/clsPROPart.h"
#include "model/values/Money.h"
#include "model/values/ValueOutOfRange.h"
#include "services/mdCustomMessages.h"
#include "services/mdShowModal.h"

namespace qv {
namespace {

// Whether the percentages add up to exactly 100, summed as fixed-point
// decimals; a text that is not a number counts as 0, and a total too large
// to hold is not 100.
bool TotalsOneHundred(const clsPROPart& part) {
  // Fixed-point sums make the exact comparison below sound: 33.33 + 33.33 + 33.34 is 100, while
  // three times 33.33 is 99.99 and fails. A part with no split parties totals 0 and fails as well.
  Money total;
  try {
    for (const auto& splitParty : part.SplitPartiesCollection())
      if (const auto percent = Money::Parse(splitParty->Percent())) total += *percent;
  } catch (const ValueOutOfRange&) {
    return false;
  }
  return total == *Money::Parse("100");
}

}  // namespace

frmSplitParties::frmSplitParties(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmSplitParties"), QStringLiteral("Split Parties"), 6255, 5655, parent) {
  SetHeader(QStringLiteral("Split Parties"), QStringLiteral("Define how your part's totals are split"), 21);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Split Parties"), 120, 1320, 6015, 3600);
  sgSplitParties_ = new oSGrid(bxGeneral);
  sgSplitParties_->setObjectName(QStringLiteral("sgSplitParties"));
  sgSplitParties_->Orderable(true);
  sgSplitParties_->MultiSelect(false);
  sgSplitParties_->SelectLastItemOnNew(false);
  Place(sgSplitParties_, 120, 360, 4575, 3120);

  CaseWorkList::Commands commands;
  commands.singularNoun = "Split Party";
  commands.pluralNoun = "Split Parties";
  // Answers 0 while there is no part. The two commands below use the part without testing it, so
  // they rely on there being no row to act on and on the Add button's own test.
  commands.count = [this] { return part_ ? static_cast<long>(part_->SplitPartiesCollection().size()) : 0L; };
  commands.openEditor = [this](long position) {
    frmSplitPartyEdit editor;
    // The part goes along with the split party because a new one, passed as null, has no other
    // link to the part it belongs to.
    editor.Initialise(part_, position > 0 ? part_->SplitParty(position) : nullptr);
    ::qv::ShowModal(editor);
  };
  commands.deleteAt = [this](long position) { part_->DeleteSplitParty(position); };
  list_ = new CaseWorkList(sgSplitParties_, std::move(commands), this);
  // Here only the menu deletes: the Delete key does nothing.
  disconnect(sgSplitParties_, &oSGrid::DeletePressed, list_, nullptr);
  list_->MakePopupMenu(this, QStringLiteral("mnuSplitParties"));
  AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 4800, 360, [this] {
    if (part_) list_->Add();
  });
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 5040, 5040, [this] { CloseList(); });
}

// Keeps the part and draws nothing; a part given after the form has loaded would not show in the
// grid until the next load.
void frmSplitParties::Initialise(std::shared_ptr<clsPROPart> part) { part_ = std::move(part); }

void frmSplitParties::Form_Load() {
  sgSplitParties_->ClearAll();
  // Without a part the grid stays empty and has no columns.
  if (!part_) return;
  sgSplitParties_->ItemCollection(part_->SplitPartiesCollection());
  sgSplitParties_->AddColumn(QStringLiteral("Name"), 0, 0, 75, "Name");
  sgSplitParties_->AddColumn(QStringLiteral("%"), 2, 1, 25, "Percent");
  sgSplitParties_->Draw();
}

// The question appears just when there is a part and its total is wrong. Any answer but Yes keeps
// the form open to correct the figures; closing undoes nothing, as the part already holds the
// changes.
void frmSplitParties::CloseList() {
  if (part_ && !TotalsOneHundred(*part_) &&
      ShowCustomMessage("The total of all percentages does not add up to 100%. Continue anyway?", "NOTE!",
                        MessageButtons::YesNo, MessageCategory::Question) != MessageResult::Yes)
    return;
  Unload();
}

}  // namespace qv

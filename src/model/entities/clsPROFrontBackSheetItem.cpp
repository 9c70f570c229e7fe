#include "model/entities/clsPROFrontBackSheetItem.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/billtools/mdGetSolicitorDetails.h"
#include "model/billtools/mdGetVATDetails.h"

namespace qv {
namespace {

// The case parties of the bill in their user order, each as its name,
// " - " and its category, with "and" on a line of its own between two.
// Parties are taken by OrderID; where a damaged file leaves a gap or a
// repeat in the numbers, every party still shows once.
std::string PartiesText(const clsPROBill& bill) {
  std::string out;
  bool first = true;
  for (const auto& party : bill.CasePartiesList().InUserOrder()) {
    if (!first) out += "\r\nand\r\n";
    first = false;
    out += party->Name() + " - " + party->Category();
  }
  return out;
}

}  // namespace

std::string clsPROFrontBackSheetItem::Text() const {
  const std::string type = ItemType();
  if (type == "Text") return StoredText();
  // The other kinds are made from the bill the item belongs to; an item
  // outside any bill has none of them.
  const clsPROBill* bill = OwnerBill();
  if (!bill) return {};
  if (type == "Parties") return PartiesText(*bill);
  if (type == "VAT Details") return GetVATDetails(*bill);
  if (type == "Solicitor Details") return GetSolicitorDetails(*bill);
  return {};
}

}  // namespace qv

#include "model/billtools/mdGetPartDescription.h"

#include "model/entities/clsPROBill.h"

namespace qv {

std::string GetPartDescription(const clsPROPart& part, bool withBudgetSection) {
  const clsPROBill* bill = part.OwnerBill();
  const std::string description = part.Description();
  std::string caption;
  if (bill && bill->AutoNumberParts()) {
    caption = "Part " + std::to_string(part.OrderID());
    if (!description.empty()) caption += " : ";
  }
  caption += description;
  if (!withBudgetSection) return caption;
  const std::string sectionID = part.PrecedentHBSectionUniqueID();
  if (sectionID.empty()) return caption;
  // A section id that names no section (a hand-edited file) shows an empty
  // name rather than failing.
  std::string sectionName;
  if (bill) {
    if (const auto section = bill->PrecedentHBSectionByUniqueID(sectionID)) sectionName = section->Name();
  }
  return caption + " (" + sectionName + " - " + part.HBWorkType() + ")";
}

}  // namespace qv

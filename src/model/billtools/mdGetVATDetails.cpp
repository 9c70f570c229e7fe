/*
 * Collects the distinct solicitors of the bill's parts with their VAT numbers, then words the text
 * for none, one or several.
 */
#include "model/billtools/mdGetVATDetails.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"

namespace qv {

std::string GetVATDetails(const clsPROBill& bill) {
  // Distinct names (letter case counts) in the order first met.
  std::vector<std::pair<std::string, std::string>> solicitors;
  std::unordered_set<std::string> seen;
  for (const auto& part : bill.PartsCollection()) {
    std::string name = part->SolicitorName();
    // The insert reports false for a name already seen, so the first part's number stands even if
    // a later part gives another.
    if (name.empty() || !seen.insert(name).second) continue;
    solicitors.emplace_back(std::move(name), part->SolicitorVATNumber());
  }
  if (solicitors.empty()) return {};
  // The count is of distinct names: three parts sharing one solicitor still give this form,
  // without the name.
  if (solicitors.size() == 1) return "VAT Registration No: " + solicitors.front().second + "\r\n";
  std::string text = "VAT Registration Nos: \r\n";
  for (const auto& [name, number] : solicitors) text += name + " - " + number + "\r\n";
  return text;
}

}  // namespace qv

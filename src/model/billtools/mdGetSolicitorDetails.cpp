/*
 * Builds the solicitor text block from a single part, the last in the user's order.
 */
#include "model/billtools/mdGetSolicitorDetails.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"

namespace qv {

std::string GetSolicitorDetails(const clsPROBill& bill) {
  const long count = static_cast<long>(bill.PartsCollection().size());
  if (count == 0) return {};
  // Parts numbered 1 to n have their last at n. Numbers 1, 2, 5 give a count of 3, which matches
  // none, so the fallback takes part 5.
  std::shared_ptr<clsPROPart> part = bill.PartByOrderID(count);
  if (!part) part = bill.PartsList().InUserOrder().back();

  std::string text = part->SolicitorName();
  // The separator goes before each added line, so skipped values leave no blank lines and the text
  // does not end in CR LF.
  auto line = [&text](const std::string& label, const std::string& value) {
    if (!value.empty()) text += "\r\n" + label + value;
  };
  line("", part->SolicitorAddress1());
  line("", part->SolicitorAddress2());
  line("", part->SolicitorAddress3());
  line("", part->SolicitorAddress4());
  line("", part->SolicitorPostcode());
  line("Tel: ", part->SolicitorTelephone());
  line("Fax: ", part->SolicitorFax());
  line("DX: ", part->SolicitorDX());
  line("Ref: ", part->SolicitorReference());
  return text;
}

}  // namespace qv

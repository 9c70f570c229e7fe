/*
 * Lays out one page for each part: a title, the part's description, then its parties, with parts
 * and parties both taken through InOrderIDs. The page break closes a pass of the loop, so the next
 * pass can type its title at once without adding a row. A bill without parts gets no text from
 * here.
 */
#include "word/mdExportWordListOfParties.h"

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "word/mdBillWordExportSteps.h"
#include "word/mdExportInOrderIDs.h"

namespace qv {

WordExportResult ExportWordListOfParties(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  WordExportSteps steps = BillWordExportSteps(*bill, "List of Parties", "List of Parties", "List of Parties");
  steps.write = [&](clsMSWord& word) {
    const auto parts = InOrderIDs(bill->PartsList());
    const long count = static_cast<long>(parts.size());
    for (long i = 1; i <= count; ++i) {
      ExportProgress(steps, i, count);
      const clsPROPart& part = *parts[static_cast<std::size_t>(i - 1)];
      // The heading goes where typing stands: the top of the document, or
      // of the page the break began.
      word.SetText("List of Parties: " + bill->BillFileName(), true, true, false, false);
      word.AddRow(true);
      word.SetText(part.InternalDescription(), true, true, false, false);
      // Declared inside the loop over parts, so the numbering starts again for each one.
      long number = 0;
      for (const auto& party : InOrderIDs(part.PartiesList())) {
        word.AddRow(true);
        word.NextColumn();
        word.SetText(std::to_string(++number), false, false, false, false);
        word.NextColumn();
        word.SetText(party->Name(), false, false, false, false);
      }
      // The last part has no break after it, which would leave an empty page: 3 parts take 2
      // breaks.
      if (i < count) word.PageBreak();
    }
  };
  return RunWordExport(steps);
}

}  // namespace qv

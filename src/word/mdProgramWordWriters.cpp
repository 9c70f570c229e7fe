#include "word/mdProgramWordWriters.h"

#include "word/mdExportWordActivityLog.h"
#include "word/mdExportWordCertificates.h"
#include "word/mdExportWordListOfDisbursements.h"
#include "word/mdExportWordListOfParties.h"
#include "word/mdExportWordListOfReplacements.h"
#include "word/mdExportWordN252.h"
#include "word/mdExportWordN258a.h"
#include "word/mdExportWordNotes.h"
#include "word/mdExportWordSheets.h"

namespace qv {

WordWriters ProgramWordWriters() {
  WordWriters writers;
  auto set = [&writers](WordWriterSlot slot, WordWriter writer) {
    writers[static_cast<std::size_t>(slot)] = std::move(writer);
  };
  set(WordWriterSlot::FrontSheet, ExportWordFrontSheet);
  set(WordWriterSlot::CLSScheduleFrontSheet, ExportWordCLSScheduleFrontSheet);
  set(WordWriterSlot::BackSheet, ExportWordBackSheet);
  set(WordWriterSlot::N252, ExportWordN252);
  set(WordWriterSlot::N258a, ExportWordN258a);
  set(WordWriterSlot::Certificates, ExportWordCertificates);
  set(WordWriterSlot::ListOfParties, ExportWordListOfParties);
  set(WordWriterSlot::Notes, ExportWordNotes);
  set(WordWriterSlot::ActivityLog, ExportWordActivityLog);
  set(WordWriterSlot::DisbursementsOnBill, [](GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
    return ExportWordListOfDisbursements(g, bill, DisbursementsBasis::Bill);
  });
  set(WordWriterSlot::DisbursementsOnEstimate, [](GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
    return ExportWordListOfDisbursements(g, bill, DisbursementsBasis::Estimate);
  });
  set(WordWriterSlot::ListOfReplacements, ExportWordListOfReplacements);
  return writers;
}

}  // namespace qv

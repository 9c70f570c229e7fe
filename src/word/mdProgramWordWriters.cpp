/*
 * Builds the table through which the program finds the function that writes each Word document.
 * Each entry sits at the index given by its slot's enum value, and a slot not set here keeps the
 * empty writer it was constructed with. Nothing is exported while the table is built; the writers
 * run only when a caller picks one and calls it.
 */
#include "word/mdProgramWordWriters.h"

#include "budget/mdExportWordPrecedentH.h"
#include "budget/mdExportWordPrecedentHB.h"
#include "word/mdExportWordActivityLog.h"
#include "word/mdExportWordBill.h"
#include "word/mdExportWordCLSSchedule.h"
#include "word/mdExportWordCertificates.h"
#include "word/mdExportWordEstimate.h"
#include "word/mdExportWordListOfDisbursements.h"
#include "word/mdExportWordListOfParties.h"
#include "word/mdExportWordListOfReplacements.h"
#include "word/mdExportWordN252.h"
#include "word/mdExportWordN258a.h"
#include "word/mdExportWordNotes.h"
#include "word/mdExportWordSchedules.h"
#include "word/mdExportWordSheets.h"

namespace qv {

WordWriters ProgramWordWriters() {
  WordWriters writers;
  // Holds the table by reference, so it is usable only while this function runs. The slot's
  // numeric value is used unchecked as the index, so each slot must lie within the table, and
  // setting one twice keeps the later writer.
  auto set = [&writers](WordWriterSlot slot, WordWriter writer) {
    writers[static_cast<std::size_t>(slot)] = std::move(writer);
  };
  set(WordWriterSlot::PrecedentH, ExportWordPrecedentH);
  set(WordWriterSlot::PrecedentHB, ExportWordPrecedentHB);
  set(WordWriterSlot::FrontSheet, ExportWordFrontSheet);
  set(WordWriterSlot::CLSScheduleFrontSheet, ExportWordCLSScheduleFrontSheet);
  set(WordWriterSlot::BackSheet, ExportWordBackSheet);
  set(WordWriterSlot::N252, ExportWordN252);
  set(WordWriterSlot::N258a, ExportWordN258a);
  set(WordWriterSlot::Bill, ExportWordBill);
  set(WordWriterSlot::CLSSchedule, ExportWordCLSSchedule);
  set(WordWriterSlot::Estimate, ExportWordEstimate);
  set(WordWriterSlot::Schedules, ExportWordSchedules);
  set(WordWriterSlot::Certificates, ExportWordCertificates);
  set(WordWriterSlot::ListOfParties, ExportWordListOfParties);
  set(WordWriterSlot::Notes, ExportWordNotes);
  set(WordWriterSlot::ActivityLog, ExportWordActivityLog);
  set(WordWriterSlot::DisbursementsOnBill, [](GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
    // The lambda supplies the third argument, so that one function with a choice of basis fits the
    // two-argument writer type.
    return ExportWordListOfDisbursements(g, bill, DisbursementsBasis::Bill);
  });
  set(WordWriterSlot::DisbursementsOnEstimate, [](GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
    return ExportWordListOfDisbursements(g, bill, DisbursementsBasis::Estimate);
  });
  set(WordWriterSlot::ListOfReplacements, ExportWordListOfReplacements);
  return writers;
}

}  // namespace qv

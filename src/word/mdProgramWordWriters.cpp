#include "word/mdProgramWordWriters.h"

#include "word/mdExportWordCLSSchedule.h"
#include "word/mdExportWordEstimate.h"
#include "word/mdExportWordSchedules.h"

namespace qv {

WordWriters ProgramWordWriters() {
  WordWriters writers;
  writers[static_cast<std::size_t>(WordWriterSlot::CLSSchedule)] = ExportWordCLSSchedule;
  writers[static_cast<std::size_t>(WordWriterSlot::Estimate)] = ExportWordEstimate;
  writers[static_cast<std::size_t>(WordWriterSlot::Schedules)] = ExportWordSchedules;
  return writers;
}

}  // namespace qv

// Opening a bill from any bytes: the file is read as the program reads it,
// brought up to the templates and rendered, walked the way the editors walk
// it, changed the way the editors change it, and written out again. A file
// from elsewhere must never crash the program.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "support/FakeServices.h"

namespace {

const std::string& BillPath() {
  static const std::string path = "/tmp/qv-fuzz-open-bill-" + std::to_string(::getpid()) + ".re1";
  return path;
}

// Reads every stored and derived property of every object by name, as the
// list grids do.
void ReadAll(const qv::StoredObject& object) {
  for (const qv::PropertyInfo& p : object.Info().Properties()) (void)object.ReadProperty(p.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(BillPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qv::testing::FakeContext fake;
  const auto bill = std::make_shared<qv::clsPROBill>();
  if (!bill->LoadXML(BillPath())) return 0;

  ReadAll(*bill);
  for (const auto& group : bill->FeeEarnerGroupsCollection()) ReadAll(*group);
  for (const auto& feeEarner : bill->FeeEarnersCollection()) ReadAll(*feeEarner);
  for (const auto& part : bill->PartsList().InUserOrder()) {
    ReadAll(*part);
    for (const auto& step : part->ChronologyStepsList().InUserOrder()) {
      ReadAll(*step);
      for (const auto& attendance : step->AttendancesCollection()) ReadAll(*attendance);
    }
    for (const auto& item : part->DocumentsItemsCollection()) ReadAll(*item);
    for (const auto& party : part->PartiesCollection()) {
      ReadAll(*party);
      for (const auto& counter : party->CommsCountersCollection()) ReadAll(*counter);
    }
  }

  // Laying the bill, its CLS schedule and its estimate out reads every part
  // of it.
  {
    qv::GenerationEngine engine;
    (void)qv::GenerateBill(engine, bill);
    (void)qv::GenerateCLSSchedule(engine, bill);
    (void)qv::GenerateEstimate(engine, bill);
  }

  // The changes that keep the bill's invariants must work on any bill.
  (void)bill->GenerateUniqueID();
  bill->AddFeeEarnerGroup();
  bill->AddFeeEarner();
  bill->AddPart();
  if (bill->PartsList().Count() > 1) bill->DeletePart(1);
  if (bill->FeeEarnersList().Count() > 1) bill->DeleteFeeEarner(1);
  if (bill->FeeEarnerGroupsList().Count() > 1) bill->DeleteFeeEarnerGroup(1);

  (void)bill->XMLOutput();
  return 0;
}

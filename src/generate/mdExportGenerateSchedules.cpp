#include "generate/mdExportGenerateCleanUpPasses.h"
#include "generate/mdExportGenerateCompleteFeeEarnerGroupSummaries.h"
#include "generate/mdExportGenerateSeparationPasses.h"
#include "generate/mdExportGenerateSchedules.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "generate/AttendanceReading.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGenerateMarkersAndNumbering.h"
#include "generate/mdExportGeneratePartFrame.h"
#include "generate/mdExportGenerateReadoutFunctions.h"
#include "generate/mdExportGenerateSummaryRows.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "services/mdLog.h"

namespace qv {
namespace {

// An item of a schedule is on the CLS side when its fee earner's group is a
// CLS group; work of a fee earner without a group in the bill stays on the
// inter partes side, as a new row does. Each group's flag is read once for
// all the schedules.
class WorkSides {
 public:
  explicit WorkSides(const GenerationEngine& g) : g_(g) {}

  bool IsCLS(const std::string& feeEarnerUniqueID) { return IsCLS(g_.GroupOfFeeEarner(feeEarnerUniqueID)); }
  bool IsCLS(const std::shared_ptr<clsPROFeeEarnerGroup>& group) {
    if (!group) return false;
    const auto [it, added] = cls_.try_emplace(group.get(), false);
    if (added) it->second = group->CLS();
    return it->second;
  }

 private:
  const GenerationEngine& g_;
  std::unordered_map<const clsPROFeeEarnerGroup*, bool> cls_;
};

void CopyFromBillRow(clsPROExportItem& row, const clsPROExportItem& billRow) {
  row.NoteNumber = billRow.NoteNumber;
  row.NoteText = billRow.NoteText;
  row.Estimated = billRow.Estimated;
}

ExportItemPtr ScheduledAttendance(const GenerationEngine& g, WorkSides& sides, const clsPROExportItem& billRow) {
  // Each of the attendance's values read once for the row's texts, value
  // and side.
  AttendanceReading a(*billRow.Attendance);
  auto row = NewItemPartyAttendance(g, billRow.Party, billRow.Attendance, a);
  row->dDate = a.dDate();
  if (billRow.Part) row->Text = ScheduleAttendanceText(g, a, *billRow.Part);
  row->TTime = a.TTime();
  row->CLS = sides.IsCLS(a.Group(g));
  if (billRow.Part) row->ProfitCosts = AttendanceValue(g, a, *billRow.Part, false);
  CopyFromBillRow(*row, billRow);
  return row;
}

ExportItemPtr ScheduledDocumentsItem(const GenerationEngine& g, WorkSides& sides,
                                     const clsPROExportItem& billRow) {
  const clsPRODocumentsItem& item = *billRow.DocumentsItem;
  auto row = NewItemDocumentsItem(g, billRow.DocumentsItem);
  row->dDate = item.dDate();
  if (billRow.Part) row->Text = ScheduleDocumentsItemText(g, item, *billRow.Part);
  row->TTime = item.TTime();
  row->CLS = sides.IsCLS(item.FeeEarnerUniqueID());
  if (billRow.Part) row->ProfitCosts = DocumentsItemValue(g, item, *billRow.Part, false);
  CopyFromBillRow(*row, billRow);
  return row;
}

}  // namespace

const std::vector<GenerationProcedure>& SchedulePasses() {
  // Each works on the schedules' list of the bill's document.
  static const std::vector<GenerationProcedure> passes = {
      {"SeparateFeeEarnerGroups", SeparateFeeEarnerGroups},
      {"SeparateInterPartesAndCLSItems", SeparateInterPartesAndCLSItems},
      {"Remove6ColumnSpecific", Remove6ColumnSpecific},
      {"CompleteFeeEarnerGroupSummaries", CompleteFeeEarnerGroupSummaries},
      {"RemoveBlankItems", RemoveBlankItems},
      {"CompleteFeeEarnerGroupSectionStartMarkers", CompleteFeeEarnerGroupSectionStartMarkers},
      {"ClearBlankFeeEarnerGroupSections", ClearBlankFeeEarnerGroupSections},
      {"RemoveUnneeded6ColumnHeaders", RemoveUnneeded6ColumnHeaders},
      {"CompleteFeeEarnerGroupReferenceMarkers", CompleteFeeEarnerGroupReferenceMarkers},
      {"AddScheduleFeeEarnerGroupPageBreaks", AddScheduleFeeEarnerGroupPageBreaks},
      {"RemoveUnneededFeeEarnerGroupStartMarkers", RemoveUnneededFeeEarnerGroupStartMarkers},
  };
  return passes;
}

void Schedules(GenerationEngine& g, GeneratedDocument& document) {
  WriteLog("Begin Schedules Generation");
  const auto& bill = document.Items;

  // The schedules in the order the bill first shows them; the first start
  // row of an identity gives the schedule's part, number and name.
  std::vector<const clsPROExportItem*> schedules;
  std::unordered_set<std::string> known;
  for (const auto& row : bill.OfKind(itScheduleStart))
    if (!row->Ignore && known.insert(row->ScheduleID).second) schedules.push_back(row.get());

  // The work rows of every enclosure of each identity, in bill order,
  // whatever their visibility in the bill; gathered in one walk, since a
  // bill may hold hundreds of schedules.
  std::unordered_map<std::string, std::vector<const clsPROExportItem*>> enclosed;
  std::vector<const clsPROExportItem*>* open = nullptr;
  const std::string* openID = nullptr;
  const auto& kinds = bill.Kinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Outside an enclosure only a start row counts.
    if (!open && kinds[i] != itScheduleStart) continue;
    bill.Prefetch(i + 8);
    const auto& row = bill.Items()[i];
    if (row->ItemType == itScheduleStart) {
      open = &enclosed[row->ScheduleID];
      openID = &row->ScheduleID.str();
    }
    if (open && (row->Attendance || row->DocumentsItem)) open->push_back(row.get());
    if (row->ItemType == itScheduleEnd && openID && row->ScheduleID == *openID) {
      open = nullptr;
      openID = nullptr;
    }
  }

  auto& list = document.Schedules;
  WorkSides sides(g);
  for (std::size_t s = 0; s < schedules.size(); ++s) {
    const clsPROExportItem& start = *schedules[s];
    const std::string partNumber = start.Part ? std::to_string(start.Part->OrderID()) : "0";
    const std::string title = "Part " + partNumber + " Schedule " + std::to_string(start.ScheduleNumber) + " - " +
                              start.ScheduleName;
    list.AddItem(NewItemJumpLink(g, title, false));
    list.AddItem(NewItemText(g, title, true, true, false, false));
    SixColumnHeaders(g, list);
    FeeEarnerGroupSectionStartMarkers(g, list);

    for (const clsPROExportItem* row : enclosed[start.ScheduleID]) {
      if (row->Attendance) list.AddItem(ScheduledAttendance(g, sides, *row));
      if (row->DocumentsItem) list.AddItem(ScheduledDocumentsItem(g, sides, *row));
    }

    FeeEarnerGroupSummaries(g, list);
    FeeEarnerGroupSectionEndMarkers(g, list);
    SixColumnBookEnd(g, list);
    if (s + 1 < schedules.size()) list.AddItem(NewItemPageBreak(g, nullptr));
  }

  for (const GenerationProcedure& pass : SchedulePasses()) pass.Run(g, document, document.Schedules);
  WriteLog("End Schedules Generation");
}

}  // namespace qv

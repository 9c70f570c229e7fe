/*
 * Turns export rows into plain text that tests can compare. DumpExportList runs DumpExportItem on
 * each row in list order, and that function appends to one string through small helpers, each of
 * which adds a leading space and its field, or nothing at all when the value is one that is left
 * out. The fields come in a fixed order, so a changed key, order or spacing changes the text of
 * each row that shows the field, and a golden text holding such a row no longer matches.
 */
#include "support/ExportListDump.h"

#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROSplitParty.h"
#include "model/entities/clsPROSuccessFee.h"

namespace qv::testing {
namespace {

// The parentheses make the space go in first and the name after it, both into the same string: a
// set flag adds " B", an unset one leaves no trace.
void Flag(std::string& out, bool set, const char* name) {
  if (set) (out += ' ') += name;
}

void Quoted(std::string& out, const char* key, const std::string& value) {
  if (value.empty()) return;
  out += ' ';
  out += key;
  out += "=\"";
  out += value;
  out += '"';
}

// A zero amount adds nothing, so a key missing from the text means zero, not that the field was
// passed over.
void Amount(std::string& out, const char* key, Money value) {
  if (value.IsZero()) return;
  out += ' ';
  out += key;
  out += '=';
  out += value.ToText(4);
}

// Only 0 is dropped; a negative number is still written, with its sign.
void Whole(std::string& out, const char* key, long value) {
  if (value == 0) return;
  out += ' ';
  out += key;
  out += '=';
  out += std::to_string(value);
}

// A link, named by the text that tells its object apart in a test bill.
template <class T, class Name>
void Link(std::string& out, const char* key, const ModelLink<T>& object, Name name) {
  // This test has to come before the dereference below; since name is called only for a link that
  // holds an object, the lambdas passed in need no null check.
  if (!object) return;
  out += ' ';
  out += key;
  out += "=\"";
  out += name(*object);
  out += '"';
}

}  // namespace

std::string DumpExportItem(const clsPROExportItem& row) {
  std::string out = std::to_string(row.ItemType);
  out += ' ';
  const auto name = ItemTypeName(row.ItemType);
  // A type without a name shows as "?", and the number written before it still tells which type
  // the row has.
  out += name.empty() ? std::string_view("?") : name;
  Whole(out, "st", row.SummaryItemType);
  Whole(out, "pat", row.PartyAttendanceType);
  Whole(out, "ct", row.CommsType);
  Flag(out, row.Bold, "B");
  Flag(out, row.Underline, "U");
  Flag(out, row.CLS, "CLS");
  Flag(out, row.TravelAndWaiting, "TW");
  Flag(out, row.AdditionalLiability, "AL");
  Flag(out, row.Hide, "Hide");
  Flag(out, row.Ignore, "Ignore");
  Flag(out, row.SixColumnSpecific, "6C");
  // The one flag written when it is false: a row normally has RowBefore set, so its absence is
  // what shows.
  Flag(out, !row.RowBefore, "NoRowBefore");
  Flag(out, row.ContainsNotes, "Notes");
  Flag(out, row.Estimated, "Est");
  Flag(out, row.PartClaimed, "PartClaimed");
  Flag(out, row.ForceStandardAttendanceFormat, "Std");
  Flag(out, row.AllowCombination, "Comb");
  Link(out, "grp", row.FeeEarnerGroup, [](const clsPROFeeEarnerGroup& o) { return o.Reference(); });
  Link(out, "fe", row.FeeEarner, [](const clsPROFeeEarner& o) { return o.Reference(); });
  Link(out, "party", row.Party, [](const clsPROParty& o) { return o.Name(); });
  Link(out, "counsel", row.Counsel, [](const clsPROCounsel& o) { return o.Name(); });
  Link(out, "enh", row.Enhancement, [](const clsPROEnhancement& o) { return o.Name(); });
  Link(out, "split", row.SplitParty, [](const clsPROSplitParty& o) { return o.Name(); });
  Link(out, "att", row.Attendance, [](const clsPROAttendance& o) { return o.Description(); });
  Link(out, "dis", row.Disbursement, [](const clsPRODisbursement& o) { return o.Description(); });
  Link(out, "sf", row.SuccessFee, [](const clsPROSuccessFee& o) { return o.Description(); });
  Link(out, "doc", row.DocumentsItem, [](const clsPRODocumentsItem& o) { return o.Description(); });
  Quoted(out, "text", row.Text);
  // "00:00" counts as no time and is dropped here, while an empty time is dropped inside Quoted.
  if (row.TTime != "00:00") Quoted(out, "time", row.TTime);
  Quoted(out, "date", row.dDate);
  Quoted(out, "sched", row.ScheduleName);
  Quoted(out, "schedID", row.ScheduleID);
  Quoted(out, "clsText", row.CLSScheduleText);
  Quoted(out, "addText", row.AdditionalText);
  Quoted(out, "noteNo", row.NoteNumber);
  Quoted(out, "note", row.NoteText);
  Quoted(out, "no", row.ItemNumber);
  Whole(out, "schedNo", row.ScheduleNumber);
  Amount(out, "VAT", row.VAT);
  Amount(out, "Dibs", row.Dibs);
  Amount(out, "PC", row.ProfitCosts);
  Amount(out, "GV", row.GeneralValue);
  Amount(out, "Orig", row.OriginalFigure);
  Amount(out, "BFSF", row.BillFeeSolicitorsSuccessFee);
  Amount(out, "BFSFVAT", row.BillFeeSolicitorsSuccessFeeVAT);
  return out;
}

std::string DumpExportList(const clsPROExportItemHolder& list) {
  std::string out;
  // Each entry must refer to a row, as it is dereferenced untested; an empty list gives an empty
  // text.
  for (const auto& row : list) {
    out += DumpExportItem(*row);
    out += '\n';
  }
  return out;
}

}  // namespace qv::testing

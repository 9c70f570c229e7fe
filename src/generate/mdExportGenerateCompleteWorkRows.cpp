/*
 * Turns the bill objects that work rows link to into the text, money, time and flags the rows
 * carry. Each pass picks one kind of row through ForEachRow and writes into the rows in place,
 * leaving a row untouched when a link it needs is null. Later passes rely on the results: group
 * sums add ProfitCosts and TTime, enhancement sums add ProfitCosts, and the closing sections pick
 * rows to move by TravelAndWaiting and AdditionalLiability. These passes must therefore run before
 * those.
 */
#include "generate/mdExportGenerateCompleteWorkRows.h"

#include <cstdint>
#include <vector>

#include "generate/AttendanceReading.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateReadoutFunctions.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROSuccessFee.h"
#include "model/values/mdTimeFormatting.h"

namespace qv {
namespace {

// Calls f(row) for each row of a kind present when the pass starts (f may
// add rows to the list).
template <class F>
void ForEachRow(clsPROExportItemHolder& list, std::int32_t type, F&& f) {
  // Positions are gathered before the first call, so rows that f appends are not visited. Items()
  // is asked for again at each step because an append may move the list's storage. Rows put in
  // before a gathered position would shift it, so f may add only at the end.
  std::vector<std::size_t> at;
  const auto& kinds = list.Kinds();
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i] == type) at.push_back(i);
  // Each row is asked for from memory a few rows of the kind ahead.
  for (std::size_t k = 0; k < at.size(); ++k) {
    // With 20 rows of the kind, steps 0 to 11 ask for rows 8 to 19; the last eight steps have
    // nothing left to ask for.
    if (k + 8 < at.size()) list.Prefetch(at[k + 8]);
    f(*list.Items()[at[k]]);
  }
}

}  // namespace

void CompleteAttendances(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  ForEachRow(list, itAttendance, [&](clsPROExportItem& row) {
    if (!row.Attendance || !row.Part) return;
    AttendanceReading a(*row.Attendance);
    row.Text = AttendanceText(g, a, *row.Part, forCLSSchedule, row.ForceStandardAttendanceFormat);
    row.ProfitCosts = AttendanceValue(g, a, *row.Part, forCLSSchedule);
    row.TTime = a.TTime();
    // Without a group the flag is cleared here, whereas party attendances and documents items keep
    // the value they had.
    row.CLS = row.FeeEarnerGroup ? row.FeeEarnerGroup->CLS() : false;
    // CompleteTravelAndWaiting moves rows by this flag, so it has to be set before that pass runs.
    row.TravelAndWaiting = a.TravelAndWaiting();
  });
}

void CompleteDisbursements(GenerationEngine& g, clsPROExportItemHolder& list) {
  ForEachRow(list, itDisbursement, [&](clsPROExportItem& row) {
    if (!row.Disbursement) return;
    const clsPRODisbursement& d = *row.Disbursement;
    row.Text = DisbursementText(g, d);
    // The money goes into Dibs and VAT, not ProfitCosts, so the group and enhancement sums do not
    // pick it up.
    row.Dibs = d.AmountValue();
    row.VAT = d.VATValue();
    row.CLS = d.CLS();
    row.TravelAndWaiting = d.TravelAndWaiting();
  });
}

void CompleteSuccessFees(GenerationEngine&, clsPROExportItemHolder& list) {
  ForEachRow(list, itSuccessFee, [&](clsPROExportItem& row) {
    if (!row.SuccessFee || !row.Part) return;
    row.Text = SuccessFeeText(*row.SuccessFee, *row.Part);
    row.ProfitCosts = SuccessFeeAmount(*row.SuccessFee, *row.Part);
    // CompleteAdditionalLiabilities moves rows by this flag when the bill separates additional
    // liabilities.
    row.AdditionalLiability = true;
  });
}

void CompleteCounselsSuccessFees(GenerationEngine&, clsPROExportItemHolder& list) {
  ForEachRow(list, itCounselsSuccessFee, [&](clsPROExportItem& row) {
    if (!row.Counsel || !row.Disbursement || !row.Part) return;
    const clsPRODisbursement& d = *row.Disbursement;
    row.Text = CounselsSuccessFeeText(*row.Counsel, d);
    row.Dibs = CounselsSuccessFeeAmount(*row.Counsel, d);
    row.VAT = CounselsSuccessFeeVAT(*row.Counsel, d, *row.Part);
    row.CLS = d.CLS();
    // The fee takes its side and its travel flag from the disbursement it belongs to, so that both
    // are treated alike.
    row.TravelAndWaiting = d.TravelAndWaiting();
    row.AdditionalLiability = true;
  });
}

void CompletePartyAttendances(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  const bool separateTypes = g.Bill().SeparatePartyAttendanceTypes();
  ForEachRow(list, itPartyAttendance, [&](clsPROExportItem& row) {
    if (!row.Attendance || !row.Part) return;
    AttendanceReading a(*row.Attendance);
    row.Text = PartyAttendanceText(g, a, *row.Part, forCLSSchedule);
    row.ProfitCosts = AttendanceValue(g, a, *row.Part, forCLSSchedule);
    row.TTime = a.TTime();
    if (row.FeeEarnerGroup) row.CLS = row.FeeEarnerGroup->CLS();
    // The tests run from weakest to strongest and the last that holds wins. A timed letter out
    // becomes TimedLettersOut, then TimedAttendances if the bill does not separate types; an
    // attendance marked Other ends as OtherAttendances either way. Changing the order changes the
    // result.
    std::int32_t type = PartyAttendanceType::PersonalAttendances;
    if (a.TimedTelephoneAttendance()) type = PartyAttendanceType::TimedTelephoneAttendances;
    if (a.TimedLetterOut()) type = PartyAttendanceType::TimedLettersOut;
    if (!separateTypes) type = PartyAttendanceType::TimedAttendances;
    if (a.Other()) type = PartyAttendanceType::OtherAttendances;
    row.PartyAttendanceType = type;
    row.TravelAndWaiting = a.TravelAndWaiting();
  });
}

void CompleteCommsReadouts(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  ForEachRow(list, itCommsReadout, [&](clsPROExportItem& row) {
    if (!row.FeeEarnerGroup || !row.Party || !row.Part) return;
    const clsPROFeeEarnerGroup& group = *row.FeeEarnerGroup;
    std::int64_t count = 0;
    Money total;
    switch (row.CommsType) {
      case CommsType::TelephoneCalls:
        // CallsValue fills count and total through its reference parameters, so it must come
        // before the text and time that use the count. The two letter cases work the same way.
        CallsValue(g, *row.Party, group, count, total, *row.Part, forCLSSchedule);
        row.Text = CallsText(g, count, *row.Party, group, *row.Part, forCLSSchedule);
        // Six minutes are counted per call, so 5 calls give 30 minutes. Letters out count the
        // same, letters in three minutes each, so 5 of those give 15.
        row.TTime = MinutesToTime(count * 6);
        break;
      case CommsType::LettersIn:
        LettersInValue(g, *row.Party, group, count, total, *row.Part, forCLSSchedule);
        row.Text = LettersInText(g, count, *row.Party, group, *row.Part, forCLSSchedule);
        row.TTime = MinutesToTime(count * 3);
        break;
      case CommsType::LettersOut:
        LettersOutValue(g, *row.Party, group, count, total, *row.Part, forCLSSchedule);
        row.Text = LettersOutText(g, count, *row.Party, group, *row.Part, forCLSSchedule);
        row.TTime = MinutesToTime(count * 6);
        break;
      default:
        break;
    }
    // For any other CommsType the total is still zero, so the row's money is cleared while its
    // text and time stay as they were.
    row.ProfitCosts = total;
    row.CLS = group.CLS();
  });
}

void CompleteCombinedCommsReadouts(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  if (!g.Bill().CombineCommunications()) return;
  ForEachRow(list, itCombinedCommsReadout, [&](clsPROExportItem& row) {
    // The parties section always gives these rows a group; one without is
    // left as it is.
    if (!row.FeeEarnerGroup || !row.Party || !row.Part) return;
    const clsPROFeeEarnerGroup& group = *row.FeeEarnerGroup;
    // The three counts are kept apart because the text needs each of them; only the money is added
    // together.
    std::int64_t calls = 0, lettersIn = 0, lettersOut = 0;
    Money callsTotal, lettersInTotal, lettersOutTotal;
    CallsValue(g, *row.Party, group, calls, callsTotal, *row.Part, forCLSSchedule);
    LettersInValue(g, *row.Party, group, lettersIn, lettersInTotal, *row.Part, forCLSSchedule);
    LettersOutValue(g, *row.Party, group, lettersOut, lettersOutTotal, *row.Part, forCLSSchedule);
    row.Text = CombinedCommsText(g, calls, lettersIn, lettersOut, *row.Party, *row.Part, group, forCLSSchedule);
    // The single readouts carry this same money when they are filled, so a sum must take one kind
    // or the other. The combined time pass takes the single ones, and no TTime is set here.
    row.ProfitCosts = callsTotal + lettersInTotal + lettersOutTotal;
    row.CLS = group.CLS();
  });
}

void CompleteDocumentsItems(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  ForEachRow(list, itDocumentsItem, [&](clsPROExportItem& row) {
    if (!row.DocumentsItem || !row.Part) return;
    row.Text = DocumentsItemText(g, *row.DocumentsItem, *row.Part, forCLSSchedule);
    row.ProfitCosts = DocumentsItemValue(g, *row.DocumentsItem, *row.Part, forCLSSchedule);
    // The time is the same for both documents; only text and money depend on forCLSSchedule.
    row.TTime = row.DocumentsItem->TTime();
    if (row.FeeEarnerGroup) row.CLS = row.FeeEarnerGroup->CLS();
  });
}

}  // namespace qv

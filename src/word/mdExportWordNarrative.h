#pragma once

namespace qv {

class clsMSWord;
class clsPROBill;
class clsPROPart;

/// The narrative block: the bill's narrative and, when the bill wants the
/// rates applied outside the part headers, the rates of every part. The
/// bill writes it at its top, the front sheet at its end.
namespace mdExportWordDrawNarrative {

/// Whether the block writes anything: a narrative, or rates applied wanted
/// in the block (IncludeRatesApplied without RatesAppliedInPartHeader).
bool NarrativeBlockWritten(const clsPROBill& bill);

/// Writes the block, every row lTabs tab stops in (2 in the bill, 0 on the
/// front sheet); nothing when NarrativeBlockWritten is false. A rate beyond
/// the range of money raises std::overflow_error, for the writer to report.
void DrawNarrative(long lTabs, clsMSWord& word, const clsPROBill& bill);

}  // namespace mdExportWordDrawNarrative

/// The rates applied in one part.
namespace mdExportWordDrawRatesApplied {

/// For each fee-earner group in the user's order with a fee earner at work
/// in the part: its name (and reference) underlined after a blank line, then
/// its rates above 0 ("Hourly Rate: " to "Travel and Waiting: "; the hourly
/// rate alone when the bill asks), a line each; a group without a rate set
/// for the part gets its name alone. Then the bill's additional detail.
/// Every row lTabs tab stops in; nothing counts towards the page totals.
/// A rate beyond the range of money raises std::overflow_error.
void DrawRatesApplied(clsMSWord& word, const clsPROBill& bill, const clsPROPart& part, long lTabs);

}  // namespace mdExportWordDrawRatesApplied
}  // namespace qv

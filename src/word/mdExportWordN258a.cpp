#include "word/mdExportWordN258a.h"

#include "model/entities/clsPROBill.h"
#include "model/values/mdTimeFormatting.h"
#include "word/mdBillWordExportSteps.h"
#include "word/mdCourtFormValues.h"

namespace qv {
namespace {

const char* const kProvisionalOption = "provisionally assess the bill";
const char* const kHearingOption =
    "arrange an assessment hearing as the assisted person/LSC funded client wishes to be heard";
const char* const kHearingText =
    "I certify that the assisted person/LSC funded client wishes to attend the assessment hearing and I believe "
    "the hearing will take ";
// Room to write a name or a time by hand where the bill has none.
const std::string kNameToWrite(40, '.');
const std::string kTimeToWrite(20, '.');

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The replacements in the order they are made; nothing when the fee is not
/// an amount, or the court time the hearing text needs is not hours and
/// minutes (reported).
std::optional<std::vector<CourtFormReplacement>> N258aReplacements(const clsPROBill& bill) {
  const auto fee = CourtFormFee("N258a", "Fee", bill.N258aFee());
  if (!fee) return std::nullopt;
  std::vector<CourtFormReplacement> out{
      {"{{court}}", bill.Court()},
      {"{{claim number}}", bill.ClaimNumber()},
      {"{{u title}}", bill.N258aUpperBoxTitle()},
      {"{{upper box}}",
       CourtFormPartyBox(bill.N258aUpperBoxParty(), bill.N258aUpperBoxAndOthers(), bill.N258aUpperBoxReference())},
      {"{{l title}}", bill.N258aLowerBoxTitle()},
      {"{{lower box}}",
       CourtFormPartyBox(bill.N258aLowerBoxParty(), bill.N258aLowerBoxAndOthers(), bill.N258aLowerBoxReference())},
      {"{{court fee}}", fee->ToCurrency(2)},
      // "I, {{signatory}}, the solicitor ...": without a name, a line to sign
      // it on rather than "I, , the solicitor".
      {"{{signatory}}", Trimmed(bill.N258aSignatory()).empty() ? kNameToWrite : bill.N258aSignatory()},
      {"{{court address}}", bill.N258aCourtAddress()},
  };
  // The two requests are tried in turn: when both are set, the provisional
  // assessment's texts take the tags and the hearing's find none left.
  const bool provisional = bill.N258aProvisionallyAssess();
  if (provisional) {
    out.push_back({"{{assessment hearing option}}", kProvisionalOption});
    out.push_back({"{{assessment hearing text}}", ""});
  }
  if (bill.N258aAssessmentHearing()) {
    const std::string time = bill.N258aCourtTime();
    if (!provisional && time.find(':') == std::string::npos) {
      ReportCourtFormValue("N258a", "Court Time", time, "is not a time of hours and minutes");
      return std::nullopt;
    }
    out.push_back({"{{assessment hearing option}}", kHearingOption});
    // The sentence ends after the time, or after room to write it in.
    const std::string words = provisional ? std::string() : TimeToWords(time);
    out.push_back({"{{assessment hearing text}}", kHearingText + (words.empty() ? kTimeToWrite : words) + "."});
  }
  const bool ticks[] = {bill.N258aTick1(), bill.N258aTick2(), bill.N258aTick3(), bill.N258aTick4(),
                        bill.N258aTick5(), bill.N258aTick6(), bill.N258aTick7()};
  for (int i = 0; i < 7; ++i)
    out.push_back({"{{" + std::to_string(i + 1) + "}}", ticks[i] ? "True" : "False", true});
  return out;
}

}  // namespace

WordExportResult ExportWordN258a(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  WordExportSteps steps = BillWordExportSteps(*bill, "N258a", "N258a", "N258a");
  steps.logName = "N258A";
  return ExportCourtForm(std::move(steps), [&] { return N258aReplacements(*bill); });
}

}  // namespace qv

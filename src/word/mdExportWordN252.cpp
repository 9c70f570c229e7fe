#include "word/mdExportWordN252.h"

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "word/mdBillWordExportSteps.h"
#include "word/mdCourtFormValues.h"

namespace qv {
namespace {

/// The receiving party's solicitor: that of the part whose OrderID is the
/// number of parts (the last in a numbering with gaps; none without parts).
std::shared_ptr<clsPROPart> LastPart(const clsPROBill& bill) {
  const long count = static_cast<long>(bill.PartsCollection().size());
  if (count == 0) return nullptr;
  if (auto part = bill.PartByOrderID(count)) return part;
  return bill.PartsList().InUserOrder().back();
}

/// The name, then each address line and the postcode that are filled, on
/// lines of their own.
std::string ReceivingPartyDetails(const clsPROPart* part) {
  if (!part) return "\r\n";
  std::string text = part->SolicitorName() + "\r\n";
  for (const std::string& line : {part->SolicitorAddress1(), part->SolicitorAddress2(), part->SolicitorAddress3(),
                                  part->SolicitorAddress4()})
    if (!line.empty()) text += line + "\r\n";
  text += part->SolicitorPostcode();
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The replacements in the order they are made; nothing when a fee is not
/// an amount or a total is out of range (reported).
std::optional<std::vector<CourtFormReplacement>> N252Replacements(const clsPROBill& bill, Money interPartesTotal) {
  const auto assessmentFee = CourtFormFee("N252", "Assessment Fee", bill.N252AssessmentFee());
  if (!assessmentFee) return std::nullopt;
  const auto certificateFee = CourtFormFee("N252", "Default Costs Certificate Court Fee",
                                           bill.N252CourtFeeOnDefaultCostsCertificate());
  if (!certificateFee) return std::nullopt;
  const auto fixedCosts = CourtFormFee("N252", "Fixed Costs on Default Costs Certificate",
                                       bill.N252FixedCostsOnDefaultCostsCertificate());
  if (!fixedCosts) return std::nullopt;
  // Money is exact and bounded: a sum beyond its range names the fee that
  // took it there.
  Money plusCourtFee, plusCertificate;
  const std::pair<const char*, std::string> fields[] = {
      {"Assessment Fee", bill.N252AssessmentFee()},
      {"Default Costs Certificate Court Fee", bill.N252CourtFeeOnDefaultCostsCertificate()},
      {"Fixed Costs on Default Costs Certificate", bill.N252FixedCostsOnDefaultCostsCertificate()}};
  int step = 0;
  try {
    plusCourtFee = interPartesTotal + *assessmentFee;
    step = 1;
    plusCertificate = interPartesTotal + *certificateFee;
    step = 2;
    plusCertificate += *fixedCosts;
  } catch (const MoneyOverflow&) {
    ReportCourtFormValue("N252", fields[step].first, fields[step].second,
                         "with the bill's total makes an amount too large to write");
    return std::nullopt;
  }
  std::string disputeDate = Trimmed(bill.N252DisputeDate());
  if (disputeDate.empty()) disputeDate = std::string(60, ' ');  // room to write the date by hand
  const auto part = LastPart(bill);
  return std::vector<CourtFormReplacement>{
      {"{{court}}", bill.Court()},
      {"{{paying party address}}", bill.N252PayingPartyAddress()},
      {"{{claim number}}", bill.ClaimNumber()},
      {"{{u title}}", bill.N252UpperBoxTitle()},
      {"{{upper box}}",
       CourtFormPartyBox(bill.N252UpperBoxParty(), bill.N252UpperBoxAndOthers(), bill.N252UpperBoxReference())},
      {"{{l title}}", bill.N252LowerBoxTitle()},
      {"{{lower box}}",
       CourtFormPartyBox(bill.N252LowerBoxParty(), bill.N252LowerBoxAndOthers(), bill.N252LowerBoxReference())},
      {"{{paying party}}", bill.N252PayingParty()},
      {"{{instruments}}", bill.N252InstrumentsForAssessment()},
      {"{{date}}", bill.N252Date()},
      {"{{bill total}}", interPartesTotal.ToCurrency(2)},
      {"{{bill total plus court fee}}", plusCourtFee.ToCurrency(2)},
      {"{{bill total plus DCCs}}", plusCertificate.ToCurrency(2)},
      {"{{dispute date}}", disputeDate},
      {"{{receiving party details}}", ReceivingPartyDetails(part.get())},
      {"{{receiving party DX}}", part ? part->SolicitorDX() : ""},
      {"{{receiving party reference}}", part ? part->SolicitorReference() : ""},
      {"{{other parties}}", bill.N252OtherParties()},
      {"{{receiving party}}", bill.N252ReceivingParty()},
      {"{{court address}}", bill.N252CourtAddress()},
  };
}

}  // namespace

WordExportResult ExportWordN252(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  // The total of the bill as it now stands; a bill that cannot be generated
  // (reported) would give a wrong one.
  return ExportCourtForm(BillWordExportSteps(*bill, "N252", "N252", "N252"),
                         [&]() -> std::optional<std::vector<CourtFormReplacement>> {
                           if (!GenerateBill(g, bill)) return std::nullopt;
                           return N252Replacements(*bill, g.BillDocument.InterPartesTotal);
                         });
}

}  // namespace qv

#include "model/entities/clsPROChronologyStep.h"

#include "model/values/mdDateSerial.h"

namespace qv {
namespace {

// Joins the items of a list in the user's order, two lines per item and a
// blank line between items. Items are taken by OrderID; where a delete has
// left a gap not yet renumbered, every item still shows once.
template <class T, class Lines>
std::string Readout(const StoredList<T>& list, Lines lines) {
  std::string out;
  bool first = true;
  for (const auto& item : list.InUserOrder()) {
    if (!first) out += "\r\n\r\n";
    first = false;
    const auto [one, two] = lines(*item);
    out += one;
    out += "\r\n";
    out += two;
  }
  return out;
}

}  // namespace

void clsPROChronologyStep::LoadElements() {
  RenderDisbursements();
  RenderAttendances();
  RenderSuccessFees();
  RenderBulkProfitCostsItems();
}

std::string clsPROChronologyStep::DisbursementsReadout() const {
  return Readout(disbursements_, [](const clsPRODisbursement& d) {
    return std::pair{d.Description(), d.Amount() + " (" + d.VAT() + ")"};
  });
}

std::string clsPROChronologyStep::AttendancesReadout() const {
  return Readout(attendances_,
                 [](const clsPROAttendance& a) { return std::pair{a.Description(), a.TTime()}; });
}

std::string clsPROChronologyStep::SuccessFeesReadout() const {
  return Readout(successFees_,
                 [](const clsPROSuccessFee& s) { return std::pair{s.Description(), s.BaseCosts()}; });
}

std::string clsPROChronologyStep::BulkProfitCostsItemsReadout() const {
  return Readout(bulkProfitCostsItems_, [](const clsPROBulkProfitCostsItem& b) {
    return std::pair{b.Description(), b.Amount()};
  });
}

std::string clsPROChronologyStep::DDateSerial() const { return DateSerial(dDate()); }

std::vector<PropertyInfo> clsPROChronologyStep::DerivedProperties() {
  return {
      QV_DERIVED(clsPROChronologyStep, Text, DDateSerial),
      QV_DERIVED(clsPROChronologyStep, Text, DisbursementsReadout),
      QV_DERIVED(clsPROChronologyStep, Text, AttendancesReadout),
      QV_DERIVED(clsPROChronologyStep, Text, SuccessFeesReadout),
      QV_DERIVED(clsPROChronologyStep, Text, BulkProfitCostsItemsReadout),
  };
}

}  // namespace qv

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv {

class clsPROBill;
class clsPROPart;

/// The three ways of taking work out of parts of a bill into one new part
/// at the end of the bill. Each adds the new part first (VAT and VAT rate of
/// the first selected part, a description naming the way of splitting),
/// then visits the selected parts in their order and moves their entries
/// into it: an entry of a step goes to the new part's step of the same date
/// text, an entry of a party to its party of the same name, and the
/// enhancement links of a moved attendance or documents item are matched in
/// the new part by name and rate. The new part is made even when nothing
/// moves; none is made, and none is answered, without a selected part.
///
/// A source step whose work has all gone is deleted, unless it still holds
/// bulk profit-costs items: those never move and are never lost.
using SplitSelection = std::vector<std::shared_ptr<clsPROPart>>;

/// Everything dated on or after the split date (by calendar day): whole
/// chronology steps, the parties' attendances and documents items. An
/// entry whose date text is not a date stays where it is; so does every
/// entry when the split date is not a date.
std::shared_ptr<clsPROPart> SplitByDate(clsPROBill& bill, const SplitSelection& selected, const std::string& splitDate);

/// The CLS work: attendances and documents items of fee earners of CLS
/// groups, disbursements flagged CLS, and the CLS fee earners'
/// correspondence counts. Success fees and bulk profit-costs items stay.
std::shared_ptr<clsPROPart> SplitByCLSInterPartes(clsPROBill& bill, const SplitSelection& selected);

/// The work of one fee-earner group (by its UniqueID): attendances,
/// documents items and correspondence counts of its fee earners. No
/// disbursement moves.
std::shared_ptr<clsPROPart> SplitByFeeEarnerGroup(clsPROBill& bill, const SplitSelection& selected,
                                                  const std::string& groupUniqueID);

}  // namespace qv

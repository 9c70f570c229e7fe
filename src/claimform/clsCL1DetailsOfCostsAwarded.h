/*
 * Describes the costs-awarded part of a claim form as a table of text and yes/no values, from
 * which the section macro builds the class. Amounts and dates are plain text at this level, so
 * code that calculates with them has to parse them first and cope with empty or unreadable
 * entries.
 */
#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section detailsofcostsawarded of the claim form.
/// The costs awarded, interest, recovery to date, service of the order and
/// the answers on leave, determination and an offer by the debtor.
class clsCL1DetailsOfCostsAwarded : public clsCL1Section {
// TotalCostsAwarded is a value of its own: no row links it to the cost rows above it, so a change
// to PreCertificateCosts has to be carried into the total by whoever makes it. Each question has
// one Bool for yes and one for no, so neither box ticked is a possible state, distinct from a
// "no".
#define QV_FIELDS(P) \
  P(Text, PreCertificateCosts, "precertificatecosts")                                   \
  P(Text, DuringCertificateCostsLSC, "duringcertificatecostslsc")                       \
  P(Text, DuringCertificateCostsMarketRates, "duringcertificatecostsmarketrates")       \
  P(Text, TotalCostsAwarded, "totalcostsawarded")                                       \
  P(Bool, LegalHelpInPreCertificateCostsYes, "legalhelpinprecertificatecostsyes")       \
  P(Bool, LegalHelpInPreCertificateCostsNo, "legalhelpinprecertificatecostsno")         \
  P(Text, LegalHelpInPreCertificateCostsAmount, "legalhelpinprecertificatecostsamount") \
  P(Text, InterestOnAllCosts, "interestonallcosts")                                     \
  P(Text, DateInterestCommenced, "dateinterestcommenced")                               \
  P(Text, InterestBreakdown, "interestbreakdown")                                       \
  P(Text, AmountRecoveredToDate, "amountrecoveredtodate")                               \
  P(Text, DateOrderServed, "dateorderserved")                                           \
  P(Text, AddressOfService, "addressofservice")                                         \
  P(Bool, LeaveYes, "leaveyes")                                                         \
  P(Bool, LeaveNo, "leaveno")                                                           \
  P(Bool, DeterminationYes, "determinationyes")                                         \
  P(Bool, DeterminationNo, "determinationno")                                           \
  P(Text, DeterminationAmount, "determinationamount")                                   \
  P(Bool, OfferByDebtorYes, "offerbydebtoryes")                                         \
  P(Bool, OfferByDebtorNo, "offerbydebtorno")                                           \
  P(Text, OfferByDebtorDetails, "offerbydebtordetails")
  // GiveSection looks up the element by this same name in clsCL1Form::LoadElements, so the two are
  // changed together.
  QV_CL1_SECTION(clsCL1DetailsOfCostsAwarded, "detailsofcostsawarded", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv

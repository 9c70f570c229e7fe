/*
 * Declares one claim-form section from a single table of fields, which the section macro turns
 * into the class's contents. Each row ties a kind and a member name to the name the field is
 * stored under, so a field is added or renamed in one place.
 */
#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section actualcostsincurred of the claim form.
/// Actual profit costs of care-and-supervision and private-law work with
/// the answers that qualify them, and the exceptional case with its fixed fee.
/// Every answer is a flag of its own; nothing keeps a choice exclusive.
class clsCL1ActualCostsIncurred : public clsCL1Section {
// Each row gives the kind, the member and the stored name, and P stands for whatever macro the
// list is expanded with. The stored names here are the member names in lower case;
// PrivateLawcourtFamilyProceeding has a small c in the member itself, so code must spell it that
// way. Amounts such as FixedFee are Text, so they have to be converted before any sum. A yes/no
// question takes two flags: with ExceptionalCaseYes and ExceptionalCaseNo both false it is
// unanswered, which differs from No. Every row but the last needs its closing backslash, and a //
// remark among the rows would break the list.
#define QV_FIELDS(P) \
  P(Text, CareAndSupervisionProfitCosts, "careandsupervisionprofitcosts")                     \
  P(Text, CareAndSupervisionProfitCostsVAT, "careandsupervisionprofitcostsvat")               \
  P(Bool, CareAndSupervisionMidlands, "careandsupervisionmidlands")                           \
  P(Bool, CareAndSupervisionNorth, "careandsupervisionnorth")                                 \
  P(Bool, CareAndSupervisionSouth, "careandsupervisionsouth")                                 \
  P(Bool, CareAndSupervisionWales, "careandsupervisionwales")                                 \
  P(Bool, CareAndSupervisionAChild, "careandsupervisionachild")                               \
  P(Bool, CareAndSupervisionAParent, "careandsupervisionaparent")                             \
  P(Bool, CareAndSupervisionJoined, "careandsupervisionjoined")                               \
  P(Bool, CareAndSupervisionActing1, "careandsupervisionacting1")                             \
  P(Bool, CareAndSupervisionActing2OrMore, "careandsupervisionacting2ormore")                 \
  P(Bool, CareAndSupervisionCourtHigh, "careandsupervisioncourthigh")                         \
  P(Bool, CareAndSupervisionCourtCounty, "careandsupervisioncourtcounty")                     \
  P(Bool, CareAndSupervisionCourtFamilyProceeding, "careandsupervisioncourtfamilyproceeding") \
  P(Text, PrivateLawProfitCosts, "privatelawprofitcosts")                                     \
  P(Text, PrivateLawProfitCostsVAT, "privatelawprofitcostsvat")                               \
  P(Bool, PrivateLawLondon, "privatelawlondon")                                               \
  P(Bool, PrivateLawNonLondon, "privatelawnonlondon")                                         \
  P(Bool, PrivateLawPreviousClaimYes, "privatelawpreviousclaimyes")                           \
  P(Bool, PrivateLawPreviousClaimNo, "privatelawpreviousclaimno")                             \
  P(Bool, PrivateLawCourtHigh, "privatelawcourthigh")                                         \
  P(Bool, PrivateLawCourtCounty, "privatelawcourtcounty")                                     \
  P(Bool, PrivateLawcourtFamilyProceeding, "privatelawcourtfamilyproceeding")                 \
  P(Bool, PrivateLawSettlementFeeYes, "privatelawsettlementfeeyes")                           \
  P(Bool, PrivateLawSettlementFeeNo, "privatelawsettlementfeeno")                             \
  P(Bool, PrivateLawLevel3, "privatelawlevel3")                                               \
  P(Bool, PrivateLawLevel4, "privatelawlevel4")                                               \
  P(Bool, PrivateLawEnforcement, "privatelawenforcement")                                     \
  P(Text, PrivateLawWorkAtAllLevelsReasons, "privatelawworkatalllevelsreasons")               \
  P(Bool, ExceptionalCaseYes, "exceptionalcaseyes")                                           \
  P(Bool, ExceptionalCaseNo, "exceptionalcaseno")                                             \
  P(Text, FixedFee, "fixedfee")
  // Takes the class, the section's stored name and the field list, passed by name so that the
  // macro can expand it itself. The list must still be defined at this point; it is undefined
  // straight afterwards so that another section header can use the same name for its own fields.
  QV_CL1_SECTION(clsCL1ActualCostsIncurred, "actualcostsincurred", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv

/*
 * Checks that the bill and part entities store their settings in XML as the tables below say. The
 * tables drive shared helpers: one compares each property with its default, another writes a
 * different value to each property, sends the object through its XML text and reads it back.
 * Separate lists fix the names and order of the template's child elements. Further tests cover
 * files with missing or hand-edited values, the coded form of stored text, and values a part
 * derives from its other data. A setting added to an entity needs a row in its table and a name at
 * the right place in its element list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/document/XmlDocument.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/document/mdXMLControl.h"

namespace qv {
namespace {

// Every stored setting of the bill and of a part: its property, its element,
// how it is kept and the value a file without it reads.
struct Setting {
  // The name handed to ReadProperty and WriteProperty.
  const char* property;
  const char* element;
  // Compared with the kind the object reports, and also decides which replacement value OtherValue
  // picks for the round trip.
  PropertyKind kind;
  // Compared as exact text, so 0, 0.00, 0:00 and 00:00 are four different defaults. Booleans read
  // as True or False.
  const char* defaultValue;
};

// Holds single values only; collections such as parts or feeearners, and the idcounter element,
// appear just in kBillElements. Money figures of the bill, such as HBApprovedBudget, have kind
// Text here, and so does N258aCourtTime, while TimeSpent has kind Time. The kinds are asserted, so
// changing one in the entity means changing its row.
const Setting kBillSettings[] = {
    {"Version", "version", PropertyKind::Text, ""},
    {"path", "path", PropertyKind::Text, ""},
    {"DefaultFeeEarnerListIndex", "defaultfeeearnerlistindex", PropertyKind::Whole, "0"},
    {"LastYearEntered", "lastyearentered", PropertyKind::Whole, "0"},
    {"LastDateEntered", "lastdateentered", PropertyKind::Text, ""},
    {"ExportPath", "exportpath", PropertyKind::Text, ""},
    {"UseLinedTemplates", "uselinedtemplates", PropertyKind::Bool, "True"},
    {"ShowNotesInBill", "shownotesinbill", PropertyKind::Bool, "False"},
    {"TimeSpent", "timespent", PropertyKind::Time, "00:00"},
    {"BillType", "billtype", PropertyKind::Text, "3 Column"},
    {"ColumnOrder", "columnorder", PropertyKind::Text, "VAT - Disbursements - Profit Costs"},
    {"SubTotals", "subtotals", PropertyKind::Bool, "False"},
    {"NarrativeOnFrontSheet", "narrativeonfrontsheet", PropertyKind::Bool, "False"},
    {"IncludeRatesApplied", "includeratesapplied", PropertyKind::Bool, "True"},
    {"RatesAppliedInPartHeader", "ratesappliedinpartheader", PropertyKind::Bool, "False"},
    {"IncludeHourlyRateOnly", "includehourlyrateonly", PropertyKind::Bool, "False"},
    {"AdditionalRatesAppliedDetail", "additionalratesapplieddetail", PropertyKind::Text, ""},
    {"PartSummaries", "partsummaries", PropertyKind::Bool, "False"},
    {"ExtendedPartAndBillSummaries", "extendedpartandbillsummaries", PropertyKind::Bool, "False"},
    {"VATAsBillItem", "vatasbillitem", PropertyKind::Bool, "False"},
    {"VATOnIndividualItems", "vatonindividualitems", PropertyKind::Bool, "False"},
    {"AutoNumberParts", "autonumberparts", PropertyKind::Bool, "False"},
    {"DrawPageTotals", "drawpagetotals", PropertyKind::Bool, "True"},
    {"IncludeBlankDisbursements", "includeblankdisbursements", PropertyKind::Bool, "False"},
    {"ShowIndividualCounselSummaries", "showindividualcounselsummaries", PropertyKind::Bool, "False"},
    {"ShowChronologyHeader", "showchronologyheader", PropertyKind::Bool, "False"},
    {"ExtendedChronologyDateFormat", "extendedchronologydateformat", PropertyKind::Bool, "False"},
    {"MainItemHeader", "mainitemheader", PropertyKind::Text, "Attendances upon and correspondences with parties:"},
    {"AdditionalItemsHeader", "additionalitemsheader", PropertyKind::Text, "Additional Items"},
    {"SeparatePartyAttendanceTypes", "separatepartyattendancetypes", PropertyKind::Bool, "False"},
    {"PartyAttendanceTypeIndicators", "partyattendancetypeindicators", PropertyKind::Bool, "False"},
    {"OrganiseByFeeEarnerGroup", "organisebyfeeearnergroup", PropertyKind::Bool, "False"},
    {"PagePerFeeEarnerGroupOnSchedules", "pageperfeeearnergrouponschedules", PropertyKind::Bool, "False"},
    {"SubTotalByFeeEarnerGroup", "subtotalbyfeeearnergroup", PropertyKind::Bool, "False"},
    {"OrganiseByCommunicationType", "organisebycommunicationtype", PropertyKind::Bool, "False"},
    {"CombineCommunications", "combinecommunications", PropertyKind::Bool, "False"},
    {"EnhancementsByParty", "enhancementsbyparty", PropertyKind::Bool, "False"},
    {"NotOtherwiseClaimedMarker", "nototherwiseclaimedmarker", PropertyKind::Text, "(NOC)"},
    {"EstimatedMarker", "estimatedmarker", PropertyKind::Text, "(E)"},
    {"PartClaimedMarker", "partclaimedmarker", PropertyKind::Text, "(PC)"},
    {"ShowDibsInBold", "showdibsinbold", PropertyKind::Bool, "False"},
    {"LettersAndEmails", "lettersandemails", PropertyKind::Bool, "False"},
    {"InlineEnhancements", "inlineenhancements", PropertyKind::Bool, "False"},
    {"DocumentItemFormat", "documentitemformat", PropertyKind::Whole, "0"},
    {"CLSHeader", "clsheader", PropertyKind::Text, "Payable by CLS Only"},
    {"InterPartesHeader", "interpartesheader", PropertyKind::Text, "Payable Inter Partes"},
    {"SeparateAdditionalLiabilities", "separateadditionalliabilities", PropertyKind::Bool, "False"},
    {"ExceptCounselsSuccessFee", "exceptcounselssuccessfee", PropertyKind::Bool, "False"},
    {"SeparateTravelAndWaiting", "separatetravelandwaiting", PropertyKind::Bool, "False"},
    {"HBPartyFilingCostEstimate", "hbpartyfilingcostestimate", PropertyKind::Text, ""},
    {"HBEstimateOfCostsDated", "hbestimateofcostsdated", PropertyKind::Text, ""},
    {"HBExcludesVAT", "hbexcludesvat", PropertyKind::Bool, "False"},
    {"HBExcludesCostsOfDetailedAssessment", "hbexcludescostsofdetailedassessment", PropertyKind::Bool, "False"},
    {"HBExcludesSuccessFees", "hbexcludessuccessfees", PropertyKind::Bool, "False"},
    {"HBExcludesOther", "hbexcludesother", PropertyKind::Bool, "False"},
    {"HBExcludesOtherSpecify", "hbexcludesotherspecify", PropertyKind::Text, ""},
    {"HBApprovedBudget", "hbapprovedbudget", PropertyKind::Text, "0.00"},
    {"HBBudgetDrafting", "hbbudgetdrafting", PropertyKind::Text, "0.00"},
    {"HBBudgetProcess", "hbbudgetprocess", PropertyKind::Text, "0.00"},
    {"Notes", "notes", PropertyKind::Text, ""},
    {"ExportPrecedentH", "exportprecedenth", PropertyKind::Bool, "False"},
    {"ExportPrecedentHB", "exportprecedenthb", PropertyKind::Bool, "False"},
    {"ExportN252", "exportn252", PropertyKind::Bool, "False"},
    {"ExportN258A", "exportn258a", PropertyKind::Bool, "False"},
    {"ExportFrontSheet", "exportfrontsheet", PropertyKind::Bool, "False"},
    {"ExportCLSScheduleFrontSheet", "exportclsschedulefrontsheet", PropertyKind::Bool, "False"},
    {"ExportBackSheet", "exportbacksheet", PropertyKind::Bool, "False"},
    {"ExportBill", "exportbill", PropertyKind::Bool, "False"},
    {"ExportCLSSchedule", "exportclsschedule", PropertyKind::Bool, "False"},
    {"ExportEstimate", "exportestimate", PropertyKind::Bool, "False"},
    {"ExportSchedules", "exportschedules", PropertyKind::Bool, "False"},
    {"ExportCertificates", "exportcertificates", PropertyKind::Bool, "False"},
    {"ExportListOfParties", "exportlistofparties", PropertyKind::Bool, "False"},
    {"ExportBillNotes", "exportbillnotes", PropertyKind::Bool, "False"},
    {"ExportActivityLog", "exportactivitylog", PropertyKind::Bool, "False"},
    {"ExportListOfDibs", "exportlistofdibs", PropertyKind::Bool, "False"},
    {"ExportBasedOnBill", "exportbasedonbill", PropertyKind::Bool, "False"},
    {"ExportBasedOnEstimate", "exportbasedonestimate", PropertyKind::Bool, "False"},
    {"ExportListOfReplacements", "exportlistofreplacements", PropertyKind::Bool, "False"},
    {"FrontSheetHeader", "frontsheetheader", PropertyKind::Text, ""},
    {"Court", "court", PropertyKind::Text, "IN THE"},
    {"ClaimNumber", "claimnumber", PropertyKind::Text, ""},
    {"Narrative", "narrative", PropertyKind::Text, ""},
    {"N252", "n252", PropertyKind::Bool, "True"},
    {"N252AssessmentFee", "n252assessmentfee", PropertyKind::Text, "0.00"},
    {"N252CourtFeeOnDefaultCostsCertificate", "n252courtfeeondefaultcostscertificate", PropertyKind::Text, "0.00"},
    {"N252FixedCostsOnDefaultCostsCertificate", "n252fixedcostsondefaultcostscertificate", PropertyKind::Text, "0.00"},
    {"N252UpperBoxTitle", "n252upperboxtitle", PropertyKind::Text, ""},
    {"N252UpperBoxParty", "n252upperboxparty", PropertyKind::Text, ""},
    {"N252UpperBoxAndOthers", "n252upperboxandothers", PropertyKind::Bool, "False"},
    {"N252UpperBoxReference", "n252upperboxreference", PropertyKind::Text, ""},
    {"N252LowerBoxTitle", "n252lowerboxtitle", PropertyKind::Text, ""},
    {"N252LowerBoxParty", "n252lowerboxparty", PropertyKind::Text, ""},
    {"N252LowerBoxAndOthers", "n252lowerboxandothers", PropertyKind::Bool, "False"},
    {"N252LowerBoxReference", "n252lowerboxreference", PropertyKind::Text, ""},
    {"N252PayingParty", "n252payingparty", PropertyKind::Text, ""},
    {"N252PayingPartyAddress", "n252payingpartyaddress", PropertyKind::Text, ""},
    {"N252InstrumentsForAssessment", "n252instrumentsforassessment", PropertyKind::Text, ""},
    {"N252Date", "n252date", PropertyKind::Text, ""},
    {"N252DisputeDate", "n252disputedate", PropertyKind::Text, ""},
    {"N252OtherParties", "n252otherparties", PropertyKind::Text, ""},
    {"N252CourtAddress", "n252courtaddress", PropertyKind::Text, ""},
    {"N252ReceivingParty", "n252receivingparty", PropertyKind::Text, ""},
    {"N258a", "n258a", PropertyKind::Bool, "False"},
    {"N258aTick1", "n258atick1", PropertyKind::Bool, "False"},
    {"N258aTick2", "n258atick2", PropertyKind::Bool, "False"},
    {"N258aTick3", "n258atick3", PropertyKind::Bool, "False"},
    {"N258aTick4", "n258atick4", PropertyKind::Bool, "False"},
    {"N258aTick5", "n258atick5", PropertyKind::Bool, "False"},
    {"N258aTick6", "n258atick6", PropertyKind::Bool, "False"},
    {"N258aTick7", "n258atick7", PropertyKind::Bool, "False"},
    {"N258aUpperBoxTitle", "n258aupperboxtitle", PropertyKind::Text, ""},
    {"N258aUpperBoxParty", "n258aupperboxparty", PropertyKind::Text, ""},
    {"N258aUpperBoxAndOthers", "n258aupperboxandothers", PropertyKind::Bool, "False"},
    {"N258aUpperBoxReference", "n258aupperboxreference", PropertyKind::Text, ""},
    {"N258aLowerBoxTitle", "n258alowerboxtitle", PropertyKind::Text, ""},
    {"N258aLowerBoxParty", "n258alowerboxparty", PropertyKind::Text, ""},
    {"N258aLowerBoxAndOthers", "n258alowerboxandothers", PropertyKind::Bool, "False"},
    {"N258aLowerBoxReference", "n258alowerboxreference", PropertyKind::Text, ""},
    {"N258aProvisionallyAssess", "n258aprovisionallyassess", PropertyKind::Bool, "True"},
    {"N258aAssessmentHearing", "n258aassessmenthearing", PropertyKind::Bool, "False"},
    {"N258aFee", "n258afee", PropertyKind::Text, "0.00"},
    {"N258aCourtTime", "n258acourttime", PropertyKind::Text, "0:00"},
    {"N258aSignatory", "n258asignatory", PropertyKind::Text, ""},
    {"N258aCourtAddress", "n258acourtaddress", PropertyKind::Text, ""},
};

// The child elements of the bill's template in document order. The whole list is compared at once,
// so a name that is moved, missing or extra fails the test. partyattendancetypeindicators stands
// here twice on purpose, after separatepartyattendancetypes and again after
// organisebycommunicationtype, because the template holds both; removing the apparent duplicate
// breaks the comparison.
const char* const kBillElements[] = {
    "version", "path", "idcounter", "activitylogitems", "defaultfeeearnerlistindex",
    "lastyearentered", "lastdateentered", "exportpath", "uselinedtemplates", "shownotesinbill",
    "timespent", "billtype", "columnorder", "subtotals", "narrativeonfrontsheet",
    "includeratesapplied", "ratesappliedinpartheader", "includehourlyrateonly",
    "additionalratesapplieddetail", "partsummaries", "extendedpartandbillsummaries",
    "vatasbillitem", "vatonindividualitems", "autonumberparts", "drawpagetotals",
    "includeblankdisbursements", "showindividualcounselsummaries", "showchronologyheader",
    "extendedchronologydateformat", "mainitemheader", "additionalitemsheader",
    "separatepartyattendancetypes", "partyattendancetypeindicators", "organisebyfeeearnergroup",
    "pageperfeeearnergrouponschedules", "subtotalbyfeeearnergroup", "organisebycommunicationtype",
    "partyattendancetypeindicators", "combinecommunications", "enhancementsbyparty",
    "nototherwiseclaimedmarker", "estimatedmarker", "partclaimedmarker", "showdibsinbold",
    "lettersandemails", "inlineenhancements", "documentitemformat", "clsheader",
    "interpartesheader", "separateadditionalliabilities", "exceptcounselssuccessfee",
    "separatetravelandwaiting", "hbpartyfilingcostestimate", "hbestimateofcostsdated",
    "hbexcludesvat", "hbexcludescostsofdetailedassessment", "hbexcludessuccessfees",
    "hbexcludesother", "hbexcludesotherspecify", "precedenthbsections", "hbapprovedbudget",
    "hbbudgetdrafting", "hbbudgetprocess", "notes", "exportprecedenth", "exportprecedenthb",
    "exportn252", "exportn258a", "exportfrontsheet", "exportclsschedulefrontsheet",
    "exportbacksheet", "exportbill", "exportclsschedule", "exportestimate", "exportschedules",
    "exportcertificates", "exportlistofparties", "exportbillnotes", "exportactivitylog",
    "exportlistofdibs", "exportbasedonbill", "exportbasedonestimate", "exportlistofreplacements",
    "frontsheetheader", "court", "claimnumber", "frontsheetitems", "clsschedulefrontsheetitems",
    "backsheetitems", "caseparties", "narrative", "feeearnergroups", "feeearners", "counsel",
    "n252", "n252assessmentfee", "n252courtfeeondefaultcostscertificate",
    "n252fixedcostsondefaultcostscertificate", "n252upperboxtitle", "n252upperboxparty",
    "n252upperboxandothers", "n252upperboxreference", "n252lowerboxtitle", "n252lowerboxparty",
    "n252lowerboxandothers", "n252lowerboxreference", "n252payingparty", "n252payingpartyaddress",
    "n252instrumentsforassessment", "n252date", "n252disputedate", "n252otherparties",
    "n252courtaddress", "n252receivingparty", "n258a", "n258atick1", "n258atick2", "n258atick3",
    "n258atick4", "n258atick5", "n258atick6", "n258atick7", "n258aupperboxtitle",
    "n258aupperboxparty", "n258aupperboxandothers", "n258aupperboxreference", "n258alowerboxtitle",
    "n258alowerboxparty", "n258alowerboxandothers", "n258alowerboxreference",
    "n258aprovisionallyassess", "n258aassessmenthearing", "n258afee", "n258acourttime",
    "n258asignatory", "n258acourtaddress", "certificatesets", "parts",
};

// Unlike the bill, a part has settings of the kinds Money and Percent. Not all defaults are zero
// or empty: LondonWeightingPercent starts at 12.5, without a trailing zero, and HBWorkType at
// Estimated. As the comparison is by text, 12.50 would not match.
const Setting kPartSettings[] = {
    {"OrderID", "orderid", PropertyKind::Whole, "0"},
    {"UniqueID", "uniqueid", PropertyKind::Text, ""},
    {"Description", "description", PropertyKind::Text, ""},
    {"ExtendedDescription", "extendeddescription", PropertyKind::Text, ""},
    {"SolicitorName", "solicitorname", PropertyKind::Text, ""},
    {"SolicitorAddress1", "solicitoraddress1", PropertyKind::Text, ""},
    {"SolicitorAddress2", "solicitoraddress2", PropertyKind::Text, ""},
    {"SolicitorAddress3", "solicitoraddress3", PropertyKind::Text, ""},
    {"SolicitorAddress4", "solicitoraddress4", PropertyKind::Text, ""},
    {"SolicitorPostcode", "solicitorpostcode", PropertyKind::Text, ""},
    {"SolicitorTelephone", "solicitortelephone", PropertyKind::Text, ""},
    {"SolicitorFax", "solicitorfax", PropertyKind::Text, ""},
    {"SolicitorDX", "solicitordx", PropertyKind::Text, ""},
    {"SolicitorVATNumber", "solicitorvatnumber", PropertyKind::Text, ""},
    {"SolicitorReference", "solicitorreference", PropertyKind::Text, ""},
    {"VAT", "vat", PropertyKind::Bool, "True"},
    {"VATRate", "vatrate", PropertyKind::Percent, "0.00"},
    {"SuccessFee", "successfee", PropertyKind::Bool, "False"},
    {"SuccessFeeRate", "successfeerate", PropertyKind::Percent, "0.00"},
    {"CareAndConduct", "careandconduct", PropertyKind::Bool, "False"},
    {"CareAndConductRate", "careandconductrate", PropertyKind::Percent, "0.00"},
    {"ApplyCareAndConductToTravelAndWaiting", "applycareandconducttotravelandwaiting", PropertyKind::Bool, "False"},
    {"Enhance", "enhance", PropertyKind::Bool, "False"},
    {"LimitByAmount", "limitbyamount", PropertyKind::Bool, "False"},
    {"LimitAmount", "limitamount", PropertyKind::Money, "0.00"},
    {"LimitByPercent", "limitbypercent", PropertyKind::Bool, "False"},
    {"LimitPercent", "limitpercent", PropertyKind::Percent, "0.00"},
    {"LimitProfitCostsByAmount", "limitprofitcostsbyamount", PropertyKind::Bool, "False"},
    {"LimitProfitCostsAmount", "limitprofitcostsamount", PropertyKind::Money, "0.00"},
    {"LimitProfitCostsByPercent", "limitprofitcostsbypercent", PropertyKind::Bool, "False"},
    {"LimitProfitCostsPercent", "limitprofitcostspercent", PropertyKind::Percent, "0.00"},
    {"LimitCLSByAmount", "limitclsbyamount", PropertyKind::Bool, "False"},
    {"LimitCLSAmount", "limitclsamount", PropertyKind::Money, "0.00"},
    {"LimitCLSByPercent", "limitclsbypercent", PropertyKind::Bool, "False"},
    {"LimitCLSPercent", "limitclspercent", PropertyKind::Percent, "0.00"},
    {"LimitCLSProfitCostsByAmount", "limitclsprofitcostsbyamount", PropertyKind::Bool, "False"},
    {"LimitCLSProfitCostsAmount", "limitclsprofitcostsamount", PropertyKind::Money, "0.00"},
    {"LimitCLSProfitCostsByPercent", "limitclsprofitcostsbypercent", PropertyKind::Bool, "False"},
    {"LimitCLSProfitCostsPercent", "limitclsprofitcostspercent", PropertyKind::Percent, "0.00"},
    {"Split", "split", PropertyKind::Bool, "False"},
    {"IncludeInCLSSchedule", "includeinclsschedule", PropertyKind::Bool, "True"},
    {"ShowDateMarkersOnEstimateChronology", "showdatemarkersonestimatechronology", PropertyKind::Bool, "True"},
    {"ShowUnknownDateMarkersOnChronology", "showunknowndatemarkersonchronology", PropertyKind::Bool, "True"},
    {"DefaultToCLS", "defaulttocls", PropertyKind::Bool, "False"},
    {"TotalDamagesRecovered", "totaldamagesrecovered", PropertyKind::Money, "0.00"},
    {"LondonWeighting", "londonweighting", PropertyKind::Bool, "False"},
    {"LondonWeightingPercent", "londonweightingpercent", PropertyKind::Percent, "12.5"},
    {"DefaultFeeEarnerUniqueID", "defaultfeeearneruniqueid", PropertyKind::Text, ""},
    {"PrecedentHBSectionUniqueID", "precedenthbsectionuniqueid", PropertyKind::Text, ""},
    {"HBWorkType", "hbworktype", PropertyKind::Text, "Estimated"},
    {"ScheduleOfDocuments", "scheduleofdocuments", PropertyKind::Bool, "True"},
    {"CostsOfAssessment", "costsofassessment", PropertyKind::Bool, "False"},
    {"CostsOfAssessmentText", "costsofassessmenttext", PropertyKind::Text, "Costs of Assessment"},
};

// The part template's child elements in document order. Collections such as chronologysteps,
// parties and documentsitems sit between the plain settings, so this is not simply the element
// column of kPartSettings. No name occurs twice here.
const char* const kPartElements[] = {
    "orderid", "uniqueid", "description", "extendeddescription", "solicitorname",
    "solicitoraddress1", "solicitoraddress2", "solicitoraddress3", "solicitoraddress4",
    "solicitorpostcode", "solicitortelephone", "solicitorfax", "solicitordx", "solicitorvatnumber",
    "solicitorreference", "vat", "vatrate", "successfee", "successfeerate", "careandconduct",
    "careandconductrate", "applycareandconducttotravelandwaiting", "enhance", "limitbyamount",
    "limitamount", "limitbypercent", "limitpercent", "limitprofitcostsbyamount",
    "limitprofitcostsamount", "limitprofitcostsbypercent", "limitprofitcostspercent",
    "limitclsbyamount", "limitclsamount", "limitclsbypercent", "limitclspercent",
    "limitclsprofitcostsbyamount", "limitclsprofitcostsamount", "limitclsprofitcostsbypercent",
    "limitclsprofitcostspercent", "split", "includeinclsschedule",
    "showdatemarkersonestimatechronology", "showunknowndatemarkersonchronology", "defaulttocls",
    "totaldamagesrecovered", "londonweighting", "londonweightingpercent",
    "defaultfeeearneruniqueid", "precedenthbsectionuniqueid", "hbworktype", "chronologysteps",
    "parties", "documentsitems", "scheduleofdocuments", "otherdisbursements",
    "otherworkattendances", "otherworkdisbursements", "otherworkbulkprofitcostsitems",
    "costsofassessment", "costsofassessmenttext", "enhancements", "splitparties",
};

// Lists the direct children in document order and keeps repeated names, which the template
// comparison relies on. Text and comments between the elements are skipped, as only element nodes
// have a name to compare. A null node gives an empty list, since pugixml returns a null first
// child for it.
std::vector<std::string> ChildNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) names.emplace_back(c.name());
  return names;
}

// Turns one of the name arrays into the type ChildNames returns, so that EXPECT_EQ compares
// contents and prints both lists on failure. The array has to come in by reference: passed by
// value it would decay to a pointer and std::end could not find its length.
template <class T>
std::vector<std::string> Expected(const T& elements) {
  return std::vector<std::string>(std::begin(elements), std::end(elements));
}

// A value unlike the default, of the setting's kind.
std::string OtherValue(const Setting& s) {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when PropertyKind gains a value.
  switch (s.kind) {
    case PropertyKind::Bool:
      // The default is a char pointer, so it is wrapped in a string to compare the characters and
      // not the addresses.
      return std::string(s.defaultValue) == "True" ? "False" : "True";
    case PropertyKind::Whole:
      // The Whole defaults in both tables are 0, so this always differs from them, and the sign
      // shows that negative numbers are kept.
      return "-7";
    case PropertyKind::Text:
    case PropertyKind::Money:
    case PropertyKind::Percent:
    case PropertyKind::Time:
      // Leads to the shared text below, which mixes a line break, XML markup characters, a
      // non-ASCII character, a plus and a percent sign. These are the characters that escaping or
      // coding of stored text can most easily lose. The literal is split before the 5 so that the
      // digit does not become part of the hex escape.
      break;
  }
  // Amounts, percentages and times keep any text as written too.
  return "Line 1\r\nA & B <x> 17.50 \xC2\xA3" "5 + 10%";
}

// Parses the text, requires the given root element and builds an entity on that existing node
// instead of on a fresh copy of the template. Returns null if no root is found, so callers assert
// the pointer before using it. The text and the local node may both be gone once the caller works
// with the object, so the entity itself has to keep its XML alive.
template <class T>
std::shared_ptr<T> Adopt(std::string_view text, const char* root) {
  XmlNode node = LoadXMLRoot(text, root);
  if (!node) return nullptr;
  return std::make_shared<T>(kAdopt, node);
}

// Checks the kind and text of each row against the object. The table is taken as a reference to an
// array so that N is deduced and the loop knows its length. The object is a const reference, which
// lets a caller pass a temporary and means that ReadProperty must work on a const entity.
template <class T, std::size_t N>
void ExpectDefaults(const T& object, const Setting (&settings)[N]) {
  for (const Setting& s : settings) {
    const auto value = object.ReadProperty(s.property);
    // Guards the dereferences below against a property name the object does not know. A failed
    // ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_TRUE(value) << s.property;
    EXPECT_EQ(value->kind, s.kind) << s.property;
    EXPECT_EQ(value->text, s.defaultValue) << s.property;
  }
}

// T must be named by the caller because it appears in no parameter, while N is deduced from the
// table. All values are written before the object is turned into text, and they are read from a
// second object built from that text, so nothing can pass merely by being remembered in the first
// one.
template <class T, std::size_t N>
void ExpectRoundTrip(const char* root, const Setting (&settings)[N]) {
  // Starts from a bare root such as <qmrbill/>, so the writes also have to work for settings the
  // file never contained.
  auto object = Adopt<T>(std::string("<") + root + "/>", root);
  ASSERT_TRUE(object);
  for (const Setting& s : settings) EXPECT_TRUE(object->WriteProperty(s.property, OtherValue(s))) << s.property;
  // Through the file's text and back.
  auto reread = Adopt<T>(object->XMLOutput(), root);
  ASSERT_TRUE(reread);
  // The expected value is computed again from the row, which works because OtherValue depends on
  // nothing but the row. The \r\n in it is a strict check: XML parsers normally turn a raw \r\n
  // into \n, so the pair survives only if it is stored in an escaped or coded form.
  for (const Setting& s : settings) {
    const auto value = reread->ReadProperty(s.property);
    ASSERT_TRUE(value) << s.property;
    EXPECT_EQ(value->text, OtherValue(s)) << s.property;
  }
}

// Guards the layout of a newly created bill. The template is reached through the class
// information, without building a bill.
TEST(BillSettings, TemplateHoldsEveryElementInOrder) {
  EXPECT_EQ(ChildNames(clsPROBill::ClassInfo().TemplateRoot()), Expected(kBillElements));
}

TEST(BillSettings, FileWithoutSettingsReadsTemplateDefaults) {
  // The only child is an element the bill has no setting for, so each value read below has to come
  // from the template.
  auto bill = Adopt<clsPROBill>("<qmrbill><unknown>kept</unknown></qmrbill>", "qmrbill");
  ASSERT_TRUE(bill);
  ExpectDefaults(*bill, kBillSettings);
  // The missing children are added once each, after what the file holds.
  std::vector<std::string> names = ChildNames(bill->XMLNode().Raw());
  ASSERT_FALSE(names.empty());
  // The unknown element is still present and still first, so completing a file neither drops nor
  // reorders what it already holds.
  EXPECT_EQ(names.front(), "unknown");
  // The template has this element twice, yet a completed file receives it once. A new bill differs
  // here, as SecondIndicatorElementIsNeverWritten shows.
  EXPECT_EQ(std::count(names.begin(), names.end(), "partyattendancetypeindicators"), 1);
}

// Covers the other way a bill comes about: the default constructor, with no file behind it. Both
// ways must agree on each default.
TEST(BillSettings, NewBillReadsTemplateDefaults) {
  clsPROBill bill;
  ExpectDefaults(bill, kBillSettings);
}

// By OtherValue, SubTotals becomes True, UseLinedTemplates False and DocumentItemFormat -7, while
// TimeSpent receives the two-line text although its kind is Time.
TEST(BillSettings, EverySettingKeepsWhatIsWritten) { ExpectRoundTrip<clsPROBill>("qmrbill", kBillSettings); }

// A new bill holds both elements of this name from the template. The setter and the getter must
// work on the same one, the first; otherwise the value just written would not be read back.
TEST(BillSettings, SecondIndicatorElementIsNeverWritten) {
  clsPROBill bill;
  bill.PartyAttendanceTypeIndicators(true);
  EXPECT_TRUE(bill.PartyAttendanceTypeIndicators());
  std::vector<std::string> values;
  for (pugi::xml_node c : bill.XMLNode().Raw().children("partyattendancetypeindicators"))
    values.emplace_back(c.text().get());
  // In document order: the first element took the new value, the second still has the template's
  // False.
  EXPECT_EQ(values, (std::vector<std::string>{"True", "False"}));
}

// The same layout guard for a part; kPartElements must be updated whenever the part's template
// changes.
TEST(PartSettings, TemplateHoldsEveryElementInOrder) {
  EXPECT_EQ(ChildNames(clsPROPart::ClassInfo().TemplateRoot()), Expected(kPartElements));
}

// Unlike the bill's test, the file here does hold one setting, which shows that a stored value
// wins over the template's default.
TEST(PartSettings, FileWithoutSettingsReadsTemplateDefaults) {
  auto part = Adopt<clsPROPart>("<part><vatrate>17.50</vatrate></part>", "part");
  ASSERT_TRUE(part);
  EXPECT_EQ(part->VATRate(), "17.50");
  // Put back to the default first, because ExpectDefaults below expects VATRate to read 0.00 like
  // its row in the table.
  part->VATRate("0.00");
  ExpectDefaults(*part, kPartSettings);
  // The same table is checked on a part made without a file.
  ExpectDefaults(clsPROPart(), kPartSettings);
}

// Money and Percent rows receive the two-line text as well, so writing a property must not reject
// or reformat something that is not a number.
TEST(PartSettings, EverySettingKeepsWhatIsWritten) { ExpectRoundTrip<clsPROPart>("part", kPartSettings); }

// The stored text differs from what the property returns, so code that reads the raw element has
// to decode it first. Decoding must also leave uncoded text alone, as the template's own values
// are plain.
TEST(PartSettings, NumbersAreStoredCoded) {
  clsPROPart part;
  EXPECT_EQ(part.GetRaw("vatrate"), "0.00");  // the template's plain form reads alike
  part.VATRate("17.50");
  // The full stop is written as a percent sign and its hex character code, 2E; the digits stay as
  // they are.
  EXPECT_EQ(part.GetRaw("vatrate"), "17%2E50");
  EXPECT_EQ(part.VATRate(), "17.50");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A part's own description wins; without one the name is built from the order number, so an empty
// description with OrderID 4 gives Part 4. Only truly empty text counts as missing: a single space
// is returned unchanged. An OrderID of 0 is used like any other number.
TEST(PartDerivedValues, InternalDescription) {
  const struct {
    const char* description;
    long orderID;
    const char* expected;
  } cases[] = {{"", 4, "Part 4"}, {"Costs", 4, "Costs"}, {"", 0, "Part 0"}, {" ", 2, " "}};
  for (const auto& c : cases) {
    clsPROPart part;
    part.Description(c.description);
    part.OrderID(c.orderID);
    EXPECT_EQ(part.InternalDescription(), c.expected) << c.description << c.orderID;
    // The derived value can also be read by name, here in lower case although the method is in
    // mixed case.
    EXPECT_EQ(part.ReadProperty("internaldescription")->text, c.expected);
  }
}

// Adds up the times of the document items marked as estimated and ignores the others: 1:30 and
// 2:15 give 03:45, with the 0:45 between them left out.
TEST(PartDerivedValues, TotalEstimatedTime) {
  struct Item {
    // Kept as text so that empty and unreadable times can be tried; both add nothing to the total.
    const char* time;
    bool estimated;
  };
  // Hours are padded to two digits but do not wrap at a day or stop at 99: 99:30 plus 0:30 is
  // 100:00. No items, or none estimated, gives 00:00 and not empty text.
  const struct {
    std::vector<Item> items;
    const char* expected;
  } cases[] = {
      {{}, "00:00"},
      {{{"1:30", true}, {"0:45", false}, {"2:15", true}}, "03:45"},
      {{{"1:30", false}}, "00:00"},
      {{{"99:30", true}, {"0:30", true}}, "100:00"},
      {{{"0:06", true}, {"", true}, {"abc", true}}, "00:06"},
  };
  for (const auto& c : cases) {
    clsPROPart part;
    for (const Item& i : c.items) {
      // The item belongs to the part as soon as it is added and is filled in afterwards, so the
      // total must reflect changes made to an item after it was added.
      auto item = part.AddDocumentsItem();
      item->TTime(i.time);
      item->Estimated(i.estimated);
    }
    EXPECT_EQ(part.TotalEstimatedTime(), c.expected);
    EXPECT_EQ(part.ReadProperty("TotalEstimatedTime")->text, c.expected);
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(BillSettings, ReadingHandEditedValues) {
  // Each text is read by two settings with opposite defaults, which tells a parsed value from a
  // fallback. If both agree, the text was understood: True in any case, or a whole-text number
  // where nonzero means true, so 2.5 with spaces around it is true and 0.00 is false. If they
  // differ, each fell back to its template value, as for empty text, yes, 1abc or a lone full
  // stop.
  const struct {
    const char* stored;
    bool subTotals;        // template "False"
    bool drawPageTotals;   // template "True"
  } booleans[] = {
      {"True", true, true},  {"tRUE", true, true},    {"FALSE", false, false}, {"1", true, true},
      {"-1", true, true},    {" 2.5 ", true, true},   {"0", false, false},     {"0.00", false, false},
      {"", false, true},     {"yes", false, true},    {"1abc", false, true},   {".", false, true},
  };
  for (const auto& c : booleans) {
    // The values are put in without escaping, so new rows must not contain XML markup characters.
    const std::string text = std::string("<qmrbill><subtotals>") + c.stored + "</subtotals><drawpagetotals>" +
                             c.stored + "</drawpagetotals></qmrbill>";
    XmlNode root = LoadXMLRoot(text, "qmrbill");
    ASSERT_TRUE(root);
    // Wraps the parsed node directly, so the stored text reaches the getter just as it stands in
    // the file.
    clsPROBill bill(kAdopt, root);
    EXPECT_EQ(bill.SubTotals(), c.subTotals) << '"' << c.stored << '"';
    EXPECT_EQ(bill.DrawPageTotals(), c.drawPageTotals) << '"' << c.stored << '"';
  }

  // Whole numbers are read more leniently than booleans: 7abc gives its leading 7, while 1abc
  // above is refused. Halves round to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. Text
  // without a leading number gives 0, and a value too large is held at 2147483647, the largest
  // signed 32-bit number, instead of wrapping round.
  const struct {
    const char* stored;
    long value;
  } wholes[] = {{"2", 2}, {"2.5", 2}, {"3.5", 4}, {"7abc", 7}, {"", 0}, {"abc", 0}, {"-4", -4},
                {"99999999999", 2147483647}};
  for (const auto& c : wholes) {
    XmlNode root = LoadXMLRoot(std::string("<qmrbill><documentitemformat>") + c.stored +
                                   "</documentitemformat></qmrbill>",
                               "qmrbill");
    ASSERT_TRUE(root);
    clsPROBill bill(kAdopt, root);
    // Goes through the typed getter, which returns a number; ReadProperty, used by the tables,
    // returns text.
    EXPECT_EQ(bill.DocumentItemFormat(), c.value) << c.stored;
  }
}

}  // namespace
}  // namespace qv

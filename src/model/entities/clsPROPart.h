#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/document/StoredList.h"
#include "model/document/StoredObject.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROSplitParty.h"

namespace qv {

/// One part of the bill: its own work (chronology, parties, documents, other
/// work, other disbursements) and its charging settings.
class clsPROPart : public StoredObject {
#define QV_FIELDS(P) \
  P(Whole, OrderID, "orderid") \
  P(Text, UniqueID, "uniqueid") \
  P(Text, Description, "description") \
  P(Text, ExtendedDescription, "extendeddescription") \
  P(Text, SolicitorName, "solicitorname") \
  P(Text, SolicitorAddress1, "solicitoraddress1") \
  P(Text, SolicitorAddress2, "solicitoraddress2") \
  P(Text, SolicitorAddress3, "solicitoraddress3") \
  P(Text, SolicitorAddress4, "solicitoraddress4") \
  P(Text, SolicitorPostcode, "solicitorpostcode") \
  P(Text, SolicitorTelephone, "solicitortelephone") \
  P(Text, SolicitorFax, "solicitorfax") \
  P(Text, SolicitorDX, "solicitordx") \
  P(Text, SolicitorVATNumber, "solicitorvatnumber") \
  P(Text, SolicitorReference, "solicitorreference") \
  P(Bool, VAT, "vat") \
  P(Percent, VATRate, "vatrate") \
  P(Bool, SuccessFee, "successfee") \
  P(Percent, SuccessFeeRate, "successfeerate") \
  P(Bool, CareAndConduct, "careandconduct") \
  P(Percent, CareAndConductRate, "careandconductrate") \
  P(Bool, ApplyCareAndConductToTravelAndWaiting, "applycareandconducttotravelandwaiting") \
  P(Bool, Enhance, "enhance") \
  P(Bool, LimitByAmount, "limitbyamount") \
  P(Money, LimitAmount, "limitamount") \
  P(Bool, LimitByPercent, "limitbypercent") \
  P(Percent, LimitPercent, "limitpercent") \
  P(Bool, LimitProfitCostsByAmount, "limitprofitcostsbyamount") \
  P(Money, LimitProfitCostsAmount, "limitprofitcostsamount") \
  P(Bool, LimitProfitCostsByPercent, "limitprofitcostsbypercent") \
  P(Percent, LimitProfitCostsPercent, "limitprofitcostspercent") \
  P(Bool, LimitCLSByAmount, "limitclsbyamount") \
  P(Money, LimitCLSAmount, "limitclsamount") \
  P(Bool, LimitCLSByPercent, "limitclsbypercent") \
  P(Percent, LimitCLSPercent, "limitclspercent") \
  P(Bool, LimitCLSProfitCostsByAmount, "limitclsprofitcostsbyamount") \
  P(Money, LimitCLSProfitCostsAmount, "limitclsprofitcostsamount") \
  P(Bool, LimitCLSProfitCostsByPercent, "limitclsprofitcostsbypercent") \
  P(Percent, LimitCLSProfitCostsPercent, "limitclsprofitcostspercent") \
  P(Bool, Split, "split") \
  P(Bool, IncludeInCLSSchedule, "includeinclsschedule") \
  P(Bool, ShowDateMarkersOnEstimateChronology, "showdatemarkersonestimatechronology") \
  P(Bool, ShowUnknownDateMarkersOnChronology, "showunknowndatemarkersonchronology") \
  P(Bool, DefaultToCLS, "defaulttocls") \
  P(Money, TotalDamagesRecovered, "totaldamagesrecovered") \
  P(Bool, LondonWeighting, "londonweighting") \
  P(Percent, LondonWeightingPercent, "londonweightingpercent") \
  P(Text, DefaultFeeEarnerUniqueID, "defaultfeeearneruniqueid") \
  P(Text, PrecedentHBSectionUniqueID, "precedenthbsectionuniqueid") \
  P(Text, HBWorkType, "hbworktype") \
  P(Bool, ScheduleOfDocuments, "scheduleofdocuments") \
  P(Bool, CostsOfAssessment, "costsofassessment") \
  P(Text, CostsOfAssessmentText, "costsofassessmenttext")
  QV_STORED_CLASS(clsPROPart, "xmlPROPart", "part", QV_FIELDS)
#undef QV_FIELDS

  /// Rebuilds the part's lists from its element.
  void LoadElements() override;

  /// The part's caption where one is always needed: its description, or
  /// "Part " and its OrderID when the description is empty.
  std::string InternalDescription() const;
  /// The time of the part's estimated documents work as time text, with at
  /// least two digits of hours ("00:00" when nothing is estimated).
  std::string TotalEstimatedTime() const;
  static std::vector<PropertyInfo> DerivedProperties();

  QV_LIST_MEMBERS(ChronologyStep, ChronologySteps, clsPROChronologyStep, chronologySteps_)
  /// Adds a chronology step, adopting templateNode when given (an element of
  /// this document is moved, one of another document copied); its OrderID
  /// becomes the new count.
  std::shared_ptr<clsPROChronologyStep> AddChronologyStep(const XmlNode* templateNode = nullptr);
  void DeleteChronologyStep(long index);

  QV_LIST_MEMBERS(Party, Parties, clsPROParty, parties_)
  /// A new party with a communications counter for every fee earner of the
  /// part's bill.
  std::shared_ptr<clsPROParty> AddParty();
  void DeleteParty(long index);

  QV_LIST_MEMBERS(DocumentsItem, DocumentsItems, clsPRODocumentsItem, documentsItems_)
  std::shared_ptr<clsPRODocumentsItem> AddDocumentsItem();
  void DeleteDocumentsItem(long index);

  QV_LIST_MEMBERS(OtherDisbursement, OtherDisbursements, clsPRODisbursement, otherDisbursements_)
  std::shared_ptr<clsPRODisbursement> AddOtherDisbursement();
  void DeleteOtherDisbursement(long index);

  QV_LIST_MEMBERS(OtherWorkAttendance, OtherWorkAttendances, clsPROAttendance, otherWorkAttendances_)
  std::shared_ptr<clsPROAttendance> AddOtherWorkAttendance();
  void DeleteOtherWorkAttendance(long index);

  QV_LIST_MEMBERS(OtherWorkDisbursement, OtherWorkDisbursements, clsPRODisbursement, otherWorkDisbursements_)
  std::shared_ptr<clsPRODisbursement> AddOtherWorkDisbursement();
  void DeleteOtherWorkDisbursement(long index);

  QV_LIST_MEMBERS(OtherWorkBulkProfitCostsItem, OtherWorkBulkProfitCostsItems, clsPROBulkProfitCostsItem,
                  otherWorkBulkProfitCostsItems_)
  std::shared_ptr<clsPROBulkProfitCostsItem> AddOtherWorkBulkProfitCostsItem();
  void DeleteOtherWorkBulkProfitCostsItem(long index);

  QV_LIST_MEMBERS(Enhancement, Enhancements, clsPROEnhancement, enhancements_)
  /// A new enhancement whose UniqueID is drawn from the part's bill (the
  /// owner of its document), even when the part is not (yet) in the bill's
  /// list of parts; none for a part made outside any bill.
  std::shared_ptr<clsPROEnhancement> AddEnhancement();
  void DeleteEnhancement(long index);

  QV_LIST_MEMBERS(SplitParty, SplitParties, clsPROSplitParty, splitParties_)
  std::shared_ptr<clsPROSplitParty> AddSplitParty();
  void DeleteSplitParty(long index);

 private:
  StoredList<clsPROChronologyStep> chronologySteps_{"chronologysteps"};
  StoredList<clsPROParty> parties_{"parties"};
  StoredList<clsPRODocumentsItem> documentsItems_{"documentsitems"};
  StoredList<clsPRODisbursement> otherDisbursements_{"otherdisbursements"};
  StoredList<clsPROAttendance> otherWorkAttendances_{"otherworkattendances"};
  StoredList<clsPRODisbursement> otherWorkDisbursements_{"otherworkdisbursements"};
  StoredList<clsPROBulkProfitCostsItem> otherWorkBulkProfitCostsItems_{"otherworkbulkprofitcostsitems"};
  StoredList<clsPROEnhancement> enhancements_{"enhancements"};
  StoredList<clsPROSplitParty> splitParties_{"splitparties"};
};

}  // namespace qv

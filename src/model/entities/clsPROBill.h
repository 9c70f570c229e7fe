#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/document/StoredList.h"
#include "model/document/StoredObject.h"
#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "files/mdFileIO.h"
#include "files/mdSaveFile.h"

namespace qv {

/// The outcome of reading a bill file: whether the bill was read and, when
/// it was not, the text that tells the user why; or, where it was read but
/// a save of it was cut short (SaveCutShort), the question to ask before it
/// is shown.
struct BillLoadResult {
  bool Loaded = false;
  std::string Reason;
  /// Read, beside a safety copy that a save of the bill cut short left
  /// there, holding other than the bill: the bill may hold parts of two
  /// saves. Reason says so, where the earlier content is kept and how to
  /// open it, and asks whether to open the bill as it stands.
  bool SaveCutShort = false;
  explicit operator bool() const { return Loaded; }
};

/// The bill document: the object over the XML document of one bill of costs
/// (one ".re1" file, root `qmrbill`). It owns the bill's lists, its
/// settings, the counter from which every unique ID is drawn, and the
/// version and path of the file.
class clsPROBill : public StoredObject {
#define QV_FIELDS(P) \
  P(Text, Version, "version") \
  P(Text, path, "path") \
  P(Text, ExportPath, "exportpath") \
  P(Bool, UseLinedTemplates, "uselinedtemplates") \
  P(Bool, ShowNotesInBill, "shownotesinbill") \
  P(Time, TimeSpent, "timespent") \
  P(Text, BillType, "billtype") \
  P(Text, ColumnOrder, "columnorder") \
  P(Bool, SubTotals, "subtotals") \
  P(Bool, NarrativeOnFrontSheet, "narrativeonfrontsheet") \
  P(Bool, IncludeRatesApplied, "includeratesapplied") \
  P(Bool, RatesAppliedInPartHeader, "ratesappliedinpartheader") \
  P(Bool, IncludeHourlyRateOnly, "includehourlyrateonly") \
  P(Text, AdditionalRatesAppliedDetail, "additionalratesapplieddetail") \
  P(Bool, PartSummaries, "partsummaries") \
  P(Bool, ExtendedPartAndBillSummaries, "extendedpartandbillsummaries") \
  P(Bool, VATAsBillItem, "vatasbillitem") \
  P(Bool, VATOnIndividualItems, "vatonindividualitems") \
  P(Bool, SeparateAdditionalLiabilities, "separateadditionalliabilities") \
  P(Bool, ExceptCounselsSuccessFee, "exceptcounselssuccessfee") \
  P(Bool, SeparateTravelAndWaiting, "separatetravelandwaiting") \
  P(Bool, AutoNumberParts, "autonumberparts") \
  P(Bool, DrawPageTotals, "drawpagetotals") \
  P(Bool, IncludeBlankDisbursements, "includeblankdisbursements") \
  P(Bool, ShowChronologyHeader, "showchronologyheader") \
  P(Bool, ExtendedChronologyDateFormat, "extendedchronologydateformat") \
  P(Bool, ShowIndividualCounselSummaries, "showindividualcounselsummaries") \
  P(Text, MainItemHeader, "mainitemheader") \
  P(Text, AdditionalItemsHeader, "additionalitemsheader") \
  P(Bool, SeparatePartyAttendanceTypes, "separatepartyattendancetypes") \
  P(Bool, PartyAttendanceTypeIndicators, "partyattendancetypeindicators") \
  P(Bool, OrganiseByFeeEarnerGroup, "organisebyfeeearnergroup") \
  P(Bool, PagePerFeeEarnerGroupOnSchedules, "pageperfeeearnergrouponschedules") \
  P(Bool, SubTotalByFeeEarnerGroup, "subtotalbyfeeearnergroup") \
  P(Bool, OrganiseByCommunicationType, "organisebycommunicationtype") \
  P(Bool, CombineCommunications, "combinecommunications") \
  P(Bool, EnhancementsByParty, "enhancementsbyparty") \
  P(Bool, InlineEnhancements, "inlineenhancements") \
  P(Text, NotOtherwiseClaimedMarker, "nototherwiseclaimedmarker") \
  P(Text, EstimatedMarker, "estimatedmarker") \
  P(Text, PartClaimedMarker, "partclaimedmarker") \
  P(Bool, ShowDibsInBold, "showdibsinbold") \
  P(Whole, DocumentItemFormat, "documentitemformat") \
  P(Bool, LettersAndEmails, "lettersandemails") \
  P(Text, CLSHeader, "clsheader") \
  P(Text, InterPartesHeader, "interpartesheader") \
  P(Text, HBPartyFilingCostEstimate, "hbpartyfilingcostestimate") \
  P(Text, HBEstimateOfCostsDated, "hbestimateofcostsdated") \
  P(Bool, HBExcludesVAT, "hbexcludesvat") \
  P(Bool, HBExcludesCostsOfDetailedAssessment, "hbexcludescostsofdetailedassessment") \
  P(Bool, HBExcludesSuccessFees, "hbexcludessuccessfees") \
  P(Bool, HBExcludesOther, "hbexcludesother") \
  P(Text, HBExcludesOtherSpecify, "hbexcludesotherspecify") \
  P(Text, HBApprovedBudget, "hbapprovedbudget") \
  P(Text, HBBudgetDrafting, "hbbudgetdrafting") \
  P(Text, HBBudgetProcess, "hbbudgetprocess") \
  P(Text, Notes, "notes") \
  P(Bool, ExportPrecedentH, "exportprecedenth") \
  P(Bool, ExportPrecedentHB, "exportprecedenthb") \
  P(Bool, ExportN252, "exportn252") \
  P(Bool, ExportN258A, "exportn258a") \
  P(Bool, ExportFrontSheet, "exportfrontsheet") \
  P(Bool, ExportCLSScheduleFrontSheet, "exportclsschedulefrontsheet") \
  P(Bool, ExportBackSheet, "exportbacksheet") \
  P(Bool, ExportBill, "exportbill") \
  P(Bool, ExportCLSSchedule, "exportclsschedule") \
  P(Bool, ExportEstimate, "exportestimate") \
  P(Bool, ExportSchedules, "exportschedules") \
  P(Bool, ExportCertificates, "exportcertificates") \
  P(Bool, ExportListOfParties, "exportlistofparties") \
  P(Bool, ExportBillNotes, "exportbillnotes") \
  P(Bool, ExportActivityLog, "exportactivitylog") \
  P(Bool, ExportListOfDibs, "exportlistofdibs") \
  P(Bool, ExportBasedOnBill, "exportbasedonbill") \
  P(Bool, ExportBasedOnEstimate, "exportbasedonestimate") \
  P(Bool, ExportListOfReplacements, "exportlistofreplacements") \
  P(Text, FrontSheetHeader, "frontsheetheader") \
  P(Text, Court, "court") \
  P(Text, ClaimNumber, "claimnumber") \
  P(Text, Narrative, "narrative") \
  P(Whole, DefaultFeeEarnerListIndex, "defaultfeeearnerlistindex") \
  P(Whole, LastYearEntered, "lastyearentered") \
  P(Text, LastDateEntered, "lastdateentered") \
  P(Bool, N252, "n252") \
  P(Text, N252AssessmentFee, "n252assessmentfee") \
  P(Text, N252CourtFeeOnDefaultCostsCertificate, "n252courtfeeondefaultcostscertificate") \
  P(Text, N252FixedCostsOnDefaultCostsCertificate, "n252fixedcostsondefaultcostscertificate") \
  P(Text, N252UpperBoxTitle, "n252upperboxtitle") \
  P(Text, N252UpperBoxParty, "n252upperboxparty") \
  P(Bool, N252UpperBoxAndOthers, "n252upperboxandothers") \
  P(Text, N252UpperBoxReference, "n252upperboxreference") \
  P(Text, N252LowerBoxTitle, "n252lowerboxtitle") \
  P(Text, N252LowerBoxParty, "n252lowerboxparty") \
  P(Bool, N252LowerBoxAndOthers, "n252lowerboxandothers") \
  P(Text, N252LowerBoxReference, "n252lowerboxreference") \
  P(Text, N252PayingParty, "n252payingparty") \
  P(Text, N252PayingPartyAddress, "n252payingpartyaddress") \
  P(Text, N252InstrumentsForAssessment, "n252instrumentsforassessment") \
  P(Text, N252Date, "n252date") \
  P(Text, N252DisputeDate, "n252disputedate") \
  P(Text, N252OtherParties, "n252otherparties") \
  P(Text, N252CourtAddress, "n252courtaddress") \
  P(Text, N252ReceivingParty, "n252receivingparty") \
  P(Bool, N258a, "n258a") \
  P(Bool, N258aTick1, "n258atick1") \
  P(Bool, N258aTick2, "n258atick2") \
  P(Bool, N258aTick3, "n258atick3") \
  P(Bool, N258aTick4, "n258atick4") \
  P(Bool, N258aTick5, "n258atick5") \
  P(Bool, N258aTick6, "n258atick6") \
  P(Bool, N258aTick7, "n258atick7") \
  P(Text, N258aUpperBoxTitle, "n258aupperboxtitle") \
  P(Text, N258aUpperBoxParty, "n258aupperboxparty") \
  P(Bool, N258aUpperBoxAndOthers, "n258aupperboxandothers") \
  P(Text, N258aUpperBoxReference, "n258aupperboxreference") \
  P(Text, N258aLowerBoxTitle, "n258alowerboxtitle") \
  P(Text, N258aLowerBoxParty, "n258alowerboxparty") \
  P(Bool, N258aLowerBoxAndOthers, "n258alowerboxandothers") \
  P(Text, N258aLowerBoxReference, "n258alowerboxreference") \
  P(Text, N258aFee, "n258afee") \
  P(Text, N258aCourtTime, "n258acourttime") \
  P(Text, N258aSignatory, "n258asignatory") \
  P(Text, N258aCourtAddress, "n258acourtaddress") \
  P(Bool, N258aProvisionallyAssess, "n258aprovisionallyassess") \
  P(Bool, N258aAssessmentHearing, "n258aassessmenthearing")
  QV_STORED_CLASS(clsPROBill, "xmlPROBill", "qmrbill", QV_FIELDS)
#undef QV_FIELDS

  /// The document the bill's element lives in; make objects that are to be
  /// added to this bill in it, so that adding moves rather than copies.
  const XmlDocumentPtr& Document() const { return node_.Document(); }

  ~clsPROBill() override;

  /// Reads a ".re1" file into the bill and adds the "Opened" entry. When the
  /// file cannot be read or is not a bill, the result says why and this
  /// object is left without content (its caller drops it); where a save of
  /// it was cut short and may have torn it, it is read, and the result says
  /// so (SaveCutShort) for its caller to ask; nothing is shown.
  BillLoadResult LoadXML(const std::string& path);
  /// Adds the "Saved" entry and writes the bill's text to the file (through
  /// the safety copy). False when the file could not be written; the entry
  /// is then taken out again.
  bool SaveXML(const std::string& path);
  /// As SaveXML, but writes a backup of the bill at path (WriteBackupDocument),
  /// given the access of the bill's own file.
  bool SaveBackupXML(const std::string& path);
  /// Forgets the file the bill was read from, as for a new bill made from
  /// it: a save then writes into no file of another user's.
  void ForgetTheFileRead() { file_.reset(); }
  /// What the user agreed to replace at the path chosen for the bill's next
  /// save (Save As, a first save), as they were asked: that save, where it
  /// is to that path, replaces only that, or writes nothing (see SaveFile).
  void AgreedToReplace(WhatWasAgreed agreed) { agreed_ = std::move(agreed); }
  /// Renders every list.
  void LoadElements() override;

  // Lists (Render…, …Collection, item by position, …ByOrderID, …ByUniqueID,
  // XML…Node; Add and Delete below).
  // The activity log keeps the order in which entries were added; its items
  // have no OrderID.
  void RenderActivityLogItems() { activityLogItems_.Render(node_); }
  const std::vector<std::shared_ptr<clsPROActivityLogItem>>& ActivityLogItemsCollection() const {
    return activityLogItems_.Collection();
  }
  const std::shared_ptr<clsPROActivityLogItem>& ActivityLogItem(long index) const {
    return activityLogItems_.Item(index);
  }
  const XmlNode& XMLActivityLogItemsNode() const { return activityLogItems_.Node(); }
  std::shared_ptr<clsPROActivityLogItem> AddActivityLogItem();
  void DeleteActivityLogItem(long index);
  /// Removes every entry, showing "Purging Activity Log" while it runs.
  void ClearActivityLogItems();

  QV_LIST_MEMBERS(FrontSheetItem, FrontSheetItems, clsPROFrontBackSheetItem, frontSheetItems_)
  QV_LIST_MEMBERS(CLSScheduleFrontSheetItem, CLSScheduleFrontSheetItems, clsPROFrontBackSheetItem,
                  clsScheduleFrontSheetItems_)
  QV_LIST_MEMBERS(BackSheetItem, BackSheetItems, clsPROFrontBackSheetItem, backSheetItems_)
  QV_LIST_MEMBERS(CaseParty, CaseParties, clsPROCaseParty, caseParties_)
  QV_LIST_MEMBERS(FeeEarnerGroup, FeeEarnerGroups, clsPROFeeEarnerGroup, feeEarnerGroups_)
  QV_LIST_MEMBERS(FeeEarner, FeeEarners, clsPROFeeEarner, feeEarners_)
  QV_LIST_MEMBERS(Counsel, Counsel, clsPROCounsel, counsel_)
  QV_LIST_MEMBERS(PrecedentHBSection, PrecedentHBSections, clsPROPrecedentHBSection, precedentHBSections_)
  QV_LIST_MEMBERS(Part, Parts, clsPROPart, parts_)
  QV_LIST_MEMBERS(CertificateSet, CertificateSets, clsPROCertificateSet, certificateSets_)

  std::shared_ptr<clsPROFrontBackSheetItem> AddFrontSheetItem();
  void DeleteFrontSheetItem(long index);
  std::shared_ptr<clsPROFrontBackSheetItem> AddCLSScheduleFrontSheetItem();
  void DeleteCLSScheduleFrontSheetItem(long index);
  std::shared_ptr<clsPROFrontBackSheetItem> AddBackSheetItem();
  void DeleteBackSheetItem(long index);

  std::shared_ptr<clsPROCaseParty> AddCaseParty();
  void DeleteCaseParty(long index);
  /// A new group with a rate set for every part of the bill.
  std::shared_ptr<clsPROFeeEarnerGroup> AddFeeEarnerGroup();
  /// Removes the group with its rate sets.
  void DeleteFeeEarnerGroup(long index);
  /// A new fee earner, with a communications counter in every party.
  std::shared_ptr<clsPROFeeEarner> AddFeeEarner();
  /// Removes the fee earner's counters from every party, then the fee earner.
  void DeleteFeeEarner(long index);
  std::shared_ptr<clsPROCounsel> AddCounsel();
  void DeleteCounsel(long index);
  std::shared_ptr<clsPROPrecedentHBSection> AddPrecedentHBSection();
  void DeletePrecedentHBSection(long index);
  /// Adds a part (adopting templateNode when given: a part element of this
  /// document is moved, one of another document copied), gives it its
  /// OrderID and UniqueID, a rate set in every group, and the rates of the
  /// part before it.
  std::shared_ptr<clsPROPart> AddPart(const XmlNode* templateNode = nullptr);
  /// Removes the part's rate sets from every group, then the part.
  void DeletePart(long index);
  /// Adds a certificate set (adopting templateNode when given); no UniqueID.
  std::shared_ptr<clsPROCertificateSet> AddCertificateSet(const XmlNode* templateNode = nullptr);
  void DeleteCertificateSet(long index);

  /// The file name part of path; "New RE1 File.re1" for a bill never saved.
  std::string BillFileName() const;
  /// The next unique ID of the bill ("ID" and a number); never one already
  /// handed out.
  std::string GenerateUniqueID();

 private:
  /// Makes the document of the bill's element the bill's own, letting go of
  /// the one it had before.
  void ClaimDocument();
  /// Lets go of the bill's document, unless another bill has taken it.
  void ReleaseDocument();

  std::weak_ptr<XmlDocument> ownedDocument_;
  // The file the bill was read from or last saved to, which a save of it
  // may write into where it is another user's.
  std::optional<FileIdentity> file_;
  std::optional<WhatWasAgreed> agreed_;

  StoredList<clsPROActivityLogItem> activityLogItems_{"activitylogitems"};
  StoredList<clsPROFrontBackSheetItem> frontSheetItems_{"frontsheetitems"};
  StoredList<clsPROFrontBackSheetItem> clsScheduleFrontSheetItems_{"clsschedulefrontsheetitems"};
  StoredList<clsPROFrontBackSheetItem> backSheetItems_{"backsheetitems"};
  StoredList<clsPROCaseParty> caseParties_{"caseparties"};
  StoredList<clsPROFeeEarnerGroup> feeEarnerGroups_{"feeearnergroups"};
  StoredList<clsPROFeeEarner> feeEarners_{"feeearners"};
  StoredList<clsPROCounsel> counsel_{"counsel"};
  StoredList<clsPROPrecedentHBSection> precedentHBSections_{"precedenthbsections"};
  StoredList<clsPROPart> parts_{"parts"};
  StoredList<clsPROCertificateSet> certificateSets_{"certificatesets"};
};

}  // namespace qv

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "claimform/clsCL1ActualCostsIncurred.h"
#include "claimform/clsCL1CaseInformation.h"
#include "claimform/clsCL1ClientDetails.h"
#include "claimform/clsCL1Communications.h"
#include "claimform/clsCL1Counsel.h"
#include "claimform/clsCL1CounselOutstandingClms.h"
#include "claimform/clsCL1DebtorsDetails.h"
#include "claimform/clsCL1DetailsOfCostsAwarded.h"
#include "claimform/clsCL1DetailsOfMonies.h"
#include "claimform/clsCL1DetailsOfWork.h"
#include "claimform/clsCL1Disbursement.h"
#include "claimform/clsCL1Enhancement.h"
#include "claimform/clsCL1ExpertInvoice.h"
#include "claimform/clsCL1FASItem.h"
#include "claimform/clsCL1FeeEarner.h"
#include "claimform/clsCL1FeeEarnerGroup.h"
#include "claimform/clsCL1JointInstruction.h"
#include "claimform/clsCL1LateSubmission.h"
#include "claimform/clsCL1NatureOfProceedings.h"
#include "claimform/clsCL1OutcomeOfCase.h"
#include "claimform/clsCL1PreviousAdvice.h"
#include "claimform/clsCL1ScheduleOfTimeItem.h"
#include "claimform/clsCL1Section.h"
#include "claimform/clsCL1SolicitorDetails.h"
#include "model/document/StoredList.h"
#include "model/document/StoredObject.h"

// The members of one list of the claim form: the list in document order,
// the list in the user's order (by OrderID, items sharing one in document
// order, every item once whatever gaps or repeats the numbers have), the
// item at a position from 1 (null outside the list), the first item of an
// OrderID, Add, Delete (a position outside the list does nothing), Render
// and the list's element.
#define QV_CL1_LIST_MEMBERS(Singular, Plural, Type, list)                                    \
  void Render##Plural();                                                                     \
  const std::vector<std::shared_ptr<Type>>& Plural##Collection() const {                     \
    return list.Collection();                                                                \
  }                                                                                          \
  std::vector<std::shared_ptr<Type>> Plural##InUserOrder() const { return list.InUserOrder(); } \
  std::shared_ptr<Type> Singular(long index) const { return ItemAt(list.Collection(), index); } \
  std::shared_ptr<Type> Singular##ByOrderID(long orderID) const { return list.ByOrderID(orderID); } \
  std::shared_ptr<Type> Add##Singular();                                                     \
  void Delete##Singular(long index) { DeleteAt(list, index); }                               \
  const ::qv::XmlNode& XML##Plural##Node() const { return list.Node(); }

namespace qv {

struct WhatWasAgreed;

/// The CL1 claim form: the document of one ".cl1" file (root `qmkform`). It
/// owns the XML document, offers the form's header values, its fourteen
/// sections and its nine lists, and six lists derived from three of them.
///
/// The items of the lists find the form through their own document
/// (OfDocument), so that a fee earner's group or a time item's rate is
/// worked out from the form it belongs to at every read.
class clsCL1Form : public StoredObject {
#define QV_FIELDS(P)                                                          \
  P(Text, path, "path")                                                       \
  P(Text, Version, "version")                                                 \
  P(Text, ExportPath, "exportpath")                                           \
  P(Text, TimeSpent, "timespent")                                             \
  P(Text, FormType, "formtype")                                               \
  P(Bool, VAT, "vat")                                                         \
  P(Text, VATRate, "vatrate")                                                 \
  P(Bool, IncludePanelMembershipContSheet, "includepanelmembershipcontsheet") \
  P(Bool, CostsAssessedByLSC, "costsassessedbylsc")                           \
  P(Bool, CostsAssessedByCourt, "costsassessedbycourt")                       \
  P(Bool, ExceptionalCaseFunding, "exceptionalcasefunding")                   \
  P(Bool, MentalHealth, "mentalhealth")                                       \
  P(Bool, VHCC, "vhcc")                                                       \
  P(Text, StageNumber, "stagenumber")                                         \
  P(Text, TypeOfCase, "typeofcase")                                           \
  P(Bool, IncludePage1, "includepage1")                                       \
  P(Bool, IncludePage2, "includepage2")                                       \
  P(Bool, IncludePage3, "includepage3")                                       \
  P(Bool, IncludePage4, "includepage4")                                       \
  P(Bool, IncludePage5, "includepage5")                                       \
  P(Bool, IncludePage6, "includepage6")                                       \
  P(Bool, IncludePage7, "includepage7")                                       \
  P(Bool, IncludePage8, "includepage8")                                       \
  P(Bool, IncludePage9, "includepage9")                                       \
  P(Bool, IncludePage10, "includepage10")                                     \
  P(Bool, IncludePage11, "includepage11")                                     \
  P(Bool, IncludePage12, "includepage12")                                     \
  P(Bool, IncludePage13, "includepage13")                                     \
  P(Text, Notes, "notes")                                                     \
  P(Bool, ExcludeNonAdvocacy, "excludenonadvocacy")                           \
  P(Whole, DefaultFeeEarnerListIndex, "defaultfeeearnerlistindex")            \
  P(Bool, ExpertsMeetMOJStandardYes, "expertsmeetmojstandardyes")             \
  P(Bool, ExpertsMeetMOJStandardNo, "expertsmeetmojstandardno")               \
  P(Text, ExpertsMeetMOJStandardReasons, "expertsmeetmojstandardreasons")
  QV_STORED_CLASS_TYPED(clsCL1Form, "xmlCL1Form", kCL1TemplateType, "qmkform", QV_FIELDS)
#undef QV_FIELDS

  ~clsCL1Form() override;

  /// The form whose document holds the element of an item; null when the
  /// item belongs to no form (made on its own, or the form is gone).
  static const clsCL1Form* OfDocument(const XmlDocument* document);

  /// Reads a ".cl1" file into the form, completing it from the template.
  /// False when the file cannot be read, is empty, is not well-formed or has
  /// another root: the "Error" message is shown, the form is left without a
  /// document (its lists and sections untouched) and then startNewBill, when
  /// given, is run; the caller that loads a claim form into a new bill
  /// passes what makes the new empty bill.
  bool LoadXML(const std::string& path, const std::function<void()>& startNewBill = {});
  /// Writes XMLOutput to the file (Windows-1252, through the safety copy).
  /// False when it could not be written; the "File Not Saved" box has then
  /// been shown. agreed, where given, is what the user agreed to replace at
  /// path, and nothing else is (see WriteTextDocument).
  bool SaveXML(const std::string& path, const WhatWasAgreed* agreed = nullptr) const;
  /// Rebuilds every list and hands each section its element.
  void LoadElements() override;

  /// The next unique ID, "ID" and the counter increased by one; the counter
  /// is stored at once.
  std::string GenerateUniqueID();
  /// The file name part of path ("/" and "\" both separate); "New RE1
  /// File.re1" when path is empty.
  std::string FormFileName() const;

  // Sections, each given its element of the current document by LoadElements.
  std::shared_ptr<clsCL1ClientDetails> ClientDetails;
  std::shared_ptr<clsCL1SolicitorDetails> SolicitorDetails;
  std::shared_ptr<clsCL1PreviousAdvice> PreviousAdvice;
  std::shared_ptr<clsCL1CaseInformation> CaseInformation;
  std::shared_ptr<clsCL1OutcomeOfCase> OutcomeOfCase;
  std::shared_ptr<clsCL1LateSubmission> LateSubmission;
  std::shared_ptr<clsCL1NatureOfProceedings> NatureOfProceedings;
  std::shared_ptr<clsCL1ActualCostsIncurred> ActualCostsIncurred;
  std::shared_ptr<clsCL1DetailsOfWork> DetailsOfWork;
  std::shared_ptr<clsCL1CounselOutstandingClms> CounselOutstandingClaims;
  std::shared_ptr<clsCL1Communications> Communications;
  std::shared_ptr<clsCL1DetailsOfMonies> DetailsOfMonies;
  std::shared_ptr<clsCL1DetailsOfCostsAwarded> DetailsOfCostsAwarded;
  std::shared_ptr<clsCL1DebtorsDetails> DebtorsDetails;

  QV_CL1_LIST_MEMBERS(FeeEarnerGroup, FeeEarnerGroups, clsCL1FeeEarnerGroup, feeEarnerGroups_)
  QV_CL1_LIST_MEMBERS(FeeEarner, FeeEarners, clsCL1FeeEarner, feeEarners_)
  QV_CL1_LIST_MEMBERS(Counsel, Counsel, clsCL1Counsel, counsel_)
  QV_CL1_LIST_MEMBERS(Enhancement, Enhancements, clsCL1Enhancement, enhancements_)
  QV_CL1_LIST_MEMBERS(FASItem, FASItems, clsCL1FASItem, fasItems_)
  QV_CL1_LIST_MEMBERS(ScheduleOfTimeItem, ScheduleOfTimeItems, clsCL1ScheduleOfTimeItem, scheduleOfTimeItems_)
  QV_CL1_LIST_MEMBERS(ExpertInvoice, ExpertInvoices, clsCL1ExpertInvoice, expertInvoices_)
  QV_CL1_LIST_MEMBERS(JointInstruction, JointInstructions, clsCL1JointInstruction, jointInstructions_)
  QV_CL1_LIST_MEMBERS(Disbursement, Disbursements, clsCL1Disbursement, disbursements_)

  /// The first item whose UniqueID equals the text exactly (case counts).
  std::shared_ptr<clsCL1FeeEarnerGroup> FeeEarnerGroupByUniqueID(std::string_view id) const;
  std::shared_ptr<clsCL1FeeEarner> FeeEarnerByUniqueID(std::string_view id) const;
  std::shared_ptr<clsCL1Counsel> CounselByUniqueID(std::string_view id) const;
  std::shared_ptr<clsCL1Enhancement> EnhancementByUniqueID(std::string_view id) const;

  // Derived lists. Each holds items of its main list (the same objects), in
  // the user's order: by OrderID, items sharing one in document order, each
  // item once whatever gaps or repeats the numbers have. Adds and deletes
  // leave them as they stood at their last build.

  /// Builds the FAS bolt-on payments (a bolt-on description) and the FAS
  /// travel bolt-ons (an exceptional-travel distance or reason).
  void CreateFASCollections();
  const std::vector<std::shared_ptr<clsCL1FASItem>>& FASBoltOnPaymentsCollection() const { return fasBoltOns_; }
  const std::vector<std::shared_ptr<clsCL1FASItem>>& FASTravelBoltOnsCollection() const { return fasTravel_; }

  /// Builds the schedule of time items for export: every item, except on a
  /// form whose FormType is not exactly "Claim1" and that excludes
  /// non-advocacy work, where only advocacy items; each taken item is
  /// numbered 1, 2, 3… in SOTItemNumber, every other item 0.
  void RenderScheduleOfTimeItemsForExport();
  const std::vector<std::shared_ptr<clsCL1ScheduleOfTimeItem>>& ScheduleOfTimeItemsForExportCollection() const {
    return timeItemsForExport_;
  }
  /// Builds the additional information items: the items for export that
  /// have a description, in schedule order.
  void RenderAdditionalInformationItems();
  const std::vector<std::shared_ptr<clsCL1ScheduleOfTimeItem>>& AdditionalInformationItemsCollection() const {
    return additionalInformation_;
  }
  std::shared_ptr<clsCL1ScheduleOfTimeItem> AdditionalInformationItem(long index) const {
    return ItemAt(additionalInformation_, index);
  }

  /// Builds the counsel disbursements (Counsel true) and the others.
  void SeparateCounselAndNonCounselDisbursements();
  const std::vector<std::shared_ptr<clsCL1Disbursement>>& CounselDisbursementsCollection() const {
    return counselDisbursements_;
  }
  const std::vector<std::shared_ptr<clsCL1Disbursement>>& NonCounselDisbursementsCollection() const {
    return nonCounselDisbursements_;
  }
  std::shared_ptr<clsCL1Disbursement> CounselDisbursement(long index) const {
    return ItemAt(counselDisbursements_, index);
  }
  std::shared_ptr<clsCL1Disbursement> NonCounselDisbursement(long index) const {
    return ItemAt(nonCounselDisbursements_, index);
  }

 private:
  template <class T>
  static std::shared_ptr<T> ItemAt(const std::vector<std::shared_ptr<T>>& items, long index) {
    if (index < 1 || index > static_cast<long>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(index - 1)];
  }
  template <class T>
  static void DeleteAt(StoredList<T>& list, long index) {
    if (index >= 1 && index <= list.Count()) list.Delete(index);
  }
  /// Adds an item to a list of the form; null when the form has no document.
  template <class T>
  std::shared_ptr<T> AddTo(StoredList<T>& list, bool withUniqueID);
  /// Makes the form the one its document's items find.
  void Register();

  StoredList<clsCL1FeeEarnerGroup> feeEarnerGroups_{"feeearnergroups"};
  StoredList<clsCL1FeeEarner> feeEarners_{"feeearners"};
  StoredList<clsCL1Counsel> counsel_{"counsel"};
  StoredList<clsCL1Enhancement> enhancements_{"enhancements"};
  StoredList<clsCL1FASItem> fasItems_{"fasitems"};
  StoredList<clsCL1ScheduleOfTimeItem> scheduleOfTimeItems_{"scheduleoftimeitems"};
  StoredList<clsCL1ExpertInvoice> expertInvoices_{"expertinvoices"};
  StoredList<clsCL1JointInstruction> jointInstructions_{"jointinstructions"};
  StoredList<clsCL1Disbursement> disbursements_{"disbursements"};

  std::vector<std::shared_ptr<clsCL1FASItem>> fasBoltOns_, fasTravel_;
  std::vector<std::shared_ptr<clsCL1ScheduleOfTimeItem>> timeItemsForExport_, additionalInformation_;
  std::vector<std::shared_ptr<clsCL1Disbursement>> counselDisbursements_, nonCounselDisbursements_;
};

}  // namespace qv

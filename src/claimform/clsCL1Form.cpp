/*
 * Loads, completes, edits and saves one claim form. LoadXML parses the file and passes the root to
 * the base class; LoadElements registers the form for its document, renders the main lists and
 * hands the sections their elements. List items find their way back to the form through that
 * registry. The derived lists share their items with the main lists and are rebuilt on render, so
 * after an add, a delete or a change to a deciding field they must be built again before they are
 * read.
 */
#include "claimform/clsCL1Form.h"

#include <mutex>
#include <unordered_map>

#include "model/document/mdXMLControl.h"
#include "model/document/mdXMLGenerateNodes.h"
#include "services/mdCustomMessages.h"
#include "services/mdSetProgress.h"
#include "services/mdTextDocumentHandling.h"

namespace qv {
namespace {

constexpr const char* kNotAClaimFormMessage =
    "There was a problem opening the selected file. Please ensure that the file is a valid CL1 file and "
    "try again";

// Which form each document belongs to. A form is entered while it holds the
// document, and that keeps the document alive, so an address here never
// stands for a document that has gone.
struct FormRegistry {
  std::mutex mutex;
  std::unordered_map<const XmlDocument*, const clsCL1Form*> forms;

  void Enter(const XmlDocument* document, const clsCL1Form* form) {
    std::lock_guard lock(mutex);
    // The old entry goes first, so a form stands under one document at most. If another form
    // already holds this document's entry, the later one replaces it.
    Forget(form);
    if (document) forms[document] = form;
  }
  void Leave(const clsCL1Form* form) {
    std::lock_guard lock(mutex);
    Forget(form);
  }
  // The lock covers the lookup only; the returned pointer is good for as long as the form itself
  // lives.
  const clsCL1Form* Find(const XmlDocument* document) {
    std::lock_guard lock(mutex);
    const auto it = forms.find(document);
    return it == forms.end() ? nullptr : it->second;
  }

 private:
  // Call with the mutex held: it takes no lock itself, because a std::mutex must not be locked
  // twice by one thread. The map is keyed by document, so finding a form means walking all
  // entries.
  void Forget(const clsCL1Form* form) {
    for (auto it = forms.begin(); it != forms.end();) it = it->second == form ? forms.erase(it) : std::next(it);
  }
};

FormRegistry& Registry() {
  static FormRegistry registry;
  return registry;
}

// Hands a section its element of the root, making the section the first time.
template <class T>
void GiveSection(std::shared_ptr<T>& section, const XmlNode& root, const char* name) {
  // An existing section is kept and pointed at the new element, so pointers to it held elsewhere
  // stay valid across loads.
  if (!section) section = std::make_shared<T>();
  section->XMLNode(root.SelectChild(name));
}

}  // namespace

// Items can outlive the form through their shared pointers; once the entry is gone, OfDocument
// gives them null instead of a dead form.
clsCL1Form::~clsCL1Form() { Registry().Leave(this); }

const clsCL1Form* clsCL1Form::OfDocument(const XmlDocument* document) {
  return document ? Registry().Find(document) : nullptr;
}

// Without a node the document is null, and Enter then just drops the form's earlier entry.
void clsCL1Form::Register() { Registry().Enter(node_ ? node_.Document().get() : nullptr, this); }

bool clsCL1Form::LoadXML(const std::string& path, const std::function<void()>& startNewBill) {
  const std::string text = ReadTextDocument(path, true);
  const XmlNode root = LoadXMLRoot(text, "qmkform");
  if (!root) {
    // The document goes at once; the lists keep the items of the last one.
    StoredObject::XMLNode(XmlNode());
    // By now the form has let go of its document, so startNewBill runs against a form that is
    // already detached.
    ShowCustomMessage(kNotAClaimFormMessage, "Error", MessageButtons::OK, MessageCategory::Error);
    if (startNewBill) startNewBill();
    return false;
  }
  // Completes the root from the template (missing header values, lists and
  // whole sections appended in template order), then renders.
  StoredObject::XMLNode(root);
  return true;
}

// Leaves the path property as it is, so FormFileName does not follow a save to another place.
bool clsCL1Form::SaveXML(const std::string& path, const WhatWasAgreed* agreed) const {
  return WriteTextDocument(XMLOutput(), path, true, {}, nullptr, agreed);
}

void clsCL1Form::LoadElements() {
  // Comes before the null check, so that a form losing its document is also taken out of the
  // registry.
  Register();
  // Returning before SetProgress means no progress display is started that ResetProgress would
  // have to end.
  if (!node_) return;
  SetProgress(1, 1, "Loading , please wait...", false);
  RenderFeeEarnerGroups();
  RenderFeeEarners();
  RenderCounsel();
  RenderEnhancements();
  RenderExpertInvoices();
  RenderJointInstructions();
  RenderDisbursements();
  RenderFASItems();
  RenderScheduleOfTimeItems();
  GiveSection(ClientDetails, node_, "clientdetails");
  GiveSection(SolicitorDetails, node_, "solicitordetails");
  GiveSection(PreviousAdvice, node_, "previousadvice");
  GiveSection(CaseInformation, node_, "caseinformation");
  GiveSection(OutcomeOfCase, node_, "outcomeofcase");
  GiveSection(LateSubmission, node_, "latesubmission");
  GiveSection(NatureOfProceedings, node_, "natureofproceedings");
  GiveSection(ActualCostsIncurred, node_, "actualcostsincurred");
  GiveSection(DetailsOfWork, node_, "detailsofwork");
  GiveSection(CounselOutstandingClaims, node_, "counseloutstandingclaims");
  GiveSection(Communications, node_, "communications");
  GiveSection(DetailsOfMonies, node_, "detailsofmonies");
  GiveSection(DetailsOfCostsAwarded, node_, "detailsofcostsawarded");
  GiveSection(DebtorsDetails, node_, "debtorsdetails");
  ResetProgress();
}

std::string clsCL1Form::GenerateUniqueID() {
  // With a counter of 7 this stores 8 and returns "ID8"; the next call gives "ID9".
  const long next = GetWhole("idcounter") + 1;
  LetWhole("idcounter", next);
  return "ID" + std::to_string(next);
}

std::string clsCL1Form::FormFileName() const {
  const std::string p = path();
  if (p.empty()) return "New RE1 File.re1";
  // "C:\bills\a.cl1" gives "a.cl1"; a path ending in a separator gives an empty name.
  const std::size_t cut = p.find_last_of("/\\");
  return cut == std::string::npos ? p : p.substr(cut + 1);
}

// ---------------------------------------------------------------- lists

void clsCL1Form::RenderFeeEarnerGroups() { feeEarnerGroups_.Render(node_); }
void clsCL1Form::RenderFeeEarners() { feeEarners_.Render(node_); }
void clsCL1Form::RenderCounsel() { counsel_.Render(node_); }
void clsCL1Form::RenderEnhancements() { enhancements_.Render(node_); }
void clsCL1Form::RenderExpertInvoices() { expertInvoices_.Render(node_); }
void clsCL1Form::RenderJointInstructions() { jointInstructions_.Render(node_); }

void clsCL1Form::RenderFASItems() {
  fasItems_.Render(node_);
  CreateFASCollections();
}

void clsCL1Form::RenderScheduleOfTimeItems() {
  scheduleOfTimeItems_.Render(node_);
  // The order matters: the additional information items are picked out of the export list, so that
  // list has to be current first.
  RenderScheduleOfTimeItemsForExport();
  RenderAdditionalInformationItems();
}

void clsCL1Form::RenderDisbursements() {
  disbursements_.Render(node_);
  SeparateCounselAndNonCounselDisbursements();
}

template <class T>
std::shared_ptr<T> clsCL1Form::AddTo(StoredList<T>& list, bool withUniqueID) {
  // Tested before Add, so no number is drawn from the ID counter for an item that has no list
  // element to go into.
  if (!node_ || !list.Node()) return nullptr;
  if (!withUniqueID) return list.Add();
  return list.Add(nullptr, [this] { return GenerateUniqueID(); });
}

std::shared_ptr<clsCL1FeeEarnerGroup> clsCL1Form::AddFeeEarnerGroup() { return AddTo(feeEarnerGroups_, true); }
std::shared_ptr<clsCL1FeeEarner> clsCL1Form::AddFeeEarner() { return AddTo(feeEarners_, true); }
std::shared_ptr<clsCL1Counsel> clsCL1Form::AddCounsel() { return AddTo(counsel_, true); }
std::shared_ptr<clsCL1Enhancement> clsCL1Form::AddEnhancement() { return AddTo(enhancements_, true); }
std::shared_ptr<clsCL1FASItem> clsCL1Form::AddFASItem() { return AddTo(fasItems_, false); }
std::shared_ptr<clsCL1ScheduleOfTimeItem> clsCL1Form::AddScheduleOfTimeItem() {
  return AddTo(scheduleOfTimeItems_, false);
}
std::shared_ptr<clsCL1ExpertInvoice> clsCL1Form::AddExpertInvoice() { return AddTo(expertInvoices_, false); }
std::shared_ptr<clsCL1JointInstruction> clsCL1Form::AddJointInstruction() {
  return AddTo(jointInstructions_, false);
}
std::shared_ptr<clsCL1Disbursement> clsCL1Form::AddDisbursement() { return AddTo(disbursements_, false); }

std::shared_ptr<clsCL1FeeEarnerGroup> clsCL1Form::FeeEarnerGroupByUniqueID(std::string_view id) const {
  return feeEarnerGroups_.ByUniqueID(id);
}
std::shared_ptr<clsCL1FeeEarner> clsCL1Form::FeeEarnerByUniqueID(std::string_view id) const {
  return feeEarners_.ByUniqueID(id);
}
std::shared_ptr<clsCL1Counsel> clsCL1Form::CounselByUniqueID(std::string_view id) const {
  return counsel_.ByUniqueID(id);
}
std::shared_ptr<clsCL1Enhancement> clsCL1Form::EnhancementByUniqueID(std::string_view id) const {
  return enhancements_.ByUniqueID(id);
}

// ---------------------------------------------------------------- derived lists

void clsCL1Form::CreateFASCollections() {
  // An item with both a bolt-on description and a travel reason goes into both lists; one with
  // none of the three texts goes into neither.
  fasBoltOns_.clear();
  fasTravel_.clear();
  for (const auto& item : fasItems_.InUserOrder()) {
    if (!item->BoltOnDescription().empty()) fasBoltOns_.push_back(item);
    if (!item->ExceptionalTravelDistance().empty() || !item->ExceptionalTravelReason().empty())
      fasTravel_.push_back(item);
  }
}

void clsCL1Form::RenderScheduleOfTimeItemsForExport() {
  timeItemsForExport_.clear();
  // On a form of another type with the exclusion set, items with Advocacy true, false, true are
  // numbered 1, 0, 2; on "Claim1" they get 1, 2, 3.
  const bool everyItem = FormType() == "Claim1" || !ExcludeNonAdvocacy();
  long number = 0;
  for (const auto& item : scheduleOfTimeItems_.InUserOrder()) {
    if (everyItem || item->Advocacy()) {
      item->SOTItemNumber(++number);
      timeItemsForExport_.push_back(item);
    } else {
      // Clears a number left from an earlier build, when the item may still have been exported.
      item->SOTItemNumber(0);
    }
  }
}

void clsCL1Form::RenderAdditionalInformationItems() {
  additionalInformation_.clear();
  for (const auto& item : timeItemsForExport_)
    if (!item->Description().empty()) additionalInformation_.push_back(item);
}

void clsCL1Form::SeparateCounselAndNonCounselDisbursements() {
  counselDisbursements_.clear();
  nonCounselDisbursements_.clear();
  // The conditional yields the member list itself, not a copy, so each disbursement lands in
  // exactly one of the two.
  for (const auto& item : disbursements_.InUserOrder())
    (item->Counsel() ? counselDisbursements_ : nonCounselDisbursements_).push_back(item);
}

}  // namespace qv

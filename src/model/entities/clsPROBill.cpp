#include "model/entities/clsPROBill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "model/billtools/mdActivityLog.h"
#include "model/billtools/mdCommsCounterGenerators.h"
#include "model/billtools/mdDuplicatePartRatesToNewPart.h"
#include "model/billtools/mdRateSetGenerators.h"
#include "model/document/mdXMLControl.h"
#include "services/mdSetProgress.h"
#include "services/mdTextDocumentHandling.h"

namespace qv {
namespace {

constexpr const char* kNotABillMessage =
    "There was a problem opening the selected file. Please ensure that the file is a valid RE1 file "
    "and try again";

// The value of a text made of decimal digits alone; nothing otherwise.
bool ReadPlainCounter(const char* text, std::int64_t& value) {
  const std::size_t length = std::strlen(text);
  if (length == 0 || length > 18) return false;
  std::int64_t v = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  value = v;
  return true;
}

// The number of an "ID" text ("ID42" gives 42); -1 when the text is not one.
std::int64_t IDNumber(const char* text) {
  if (text[0] != 'I' || text[1] != 'D' || text[2] == '\0') return -1;
  std::int64_t v = 0;
  for (const char* p = text + 2; *p; ++p) {
    if (*p < '0' || *p > '9') return -1;
    if (v > std::numeric_limits<std::int64_t>::max() / 10 - 10) return -1;
    v = v * 10 + (*p - '0');
  }
  return v;
}

// The highest number of any "ID…" value held anywhere under the element:
// ids of items and every reference to one, so that no id still named in the
// bill is handed out again.
std::int64_t HighestIDInUse(pugi::xml_node root) {
  std::int64_t highest = 0;
  struct Walker : pugi::xml_tree_walker {
    std::int64_t* highest;
    bool for_each(pugi::xml_node& node) override {
      // A text child, or the text a parsed element holds itself.
      if (node.type() == pugi::node_pcdata || node.type() == pugi::node_element) {
        const std::int64_t n = IDNumber(node.value());
        if (n > *highest) *highest = n;
      }
      return true;
    }
  } walker;
  walker.highest = &highest;
  root.traverse(walker);
  return highest;
}

// Where the bill's earlier content is, as a save cut short left it, and how
// to open it: the copy's path on a line of its own, so that it is never
// broken.
/// Whether the safety copy left beside a bill holds a whole bill: one that
/// reads as a bill (a copy that this user may not read is taken to, as a
/// save wrote it).
bool WholeBill(const LeftCopy& copy) {
  if (!copy.read) return true;
  return !copy.text.empty() && copy.text.front() != '\0' && LoadXMLRootFrom(copy.text, "qmrbill");
}

/// Where the copy stands, as a box says it after "left": beside the bill,
/// where that is beside the name the bill was opened by; else beside the
/// bill itself, which a link at that name leads to in another folder.
std::string Beside(const LeftCopy& copy) {
  return copy.elsewhere ? "beside the bill itself, in the folder that the link you opened leads to" : "beside it";
}

/// Where the copy at copy is, on a line of its own so that it is never
/// broken.
std::string OnItsOwnLine(const std::string& copy) { return ":\r\n\r\n" + copy + "\r\n\r\n"; }

/// What the open of a bill that does not read as one says, where a save of
/// it was cut short and left its safety copy (copy) beside it: that, where
/// the earlier content is and how to open it; where the file beside it may
/// or may not be its copy (left by a user the machine does not know), that,
/// where it reads as a whole bill; else what any file that does not open
/// is told.
std::string TornBillText(const LeftCopy& copy) {
  if (!copy.leftBy.empty()) {
    if (!copy.read || !WholeBill(copy)) return std::string(kNotABillMessage) + ".";
    return "A save of this bill was cut short part way, so the bill is not whole. " +
           std::string(copy.elsewhere ? "Beside the bill itself, in the folder that the link you opened leads to,"
                                      : "Beside it") +
           " stands a file that reads as a whole bill, left by a save of " +
           copy.leftBy + ", whom this machine does not know, so it cannot tell whether that file is the bill's "
                         "safety copy; it may hold the bill's earlier content" +
           OnItsOwnLine(copy.path) + "To open it, copy that file under a name ending in \".re1\" and open the copy.";
  }
  if (WholeBill(copy))
    return "A save of this bill was cut short part way, so the bill is not whole. Its earlier content is kept whole "
           "in its safety copy, which that save left " +
           Beside(copy) + OnItsOwnLine(copy.path) +
           "To open it, copy that file under a name ending in \".re1\" and open the copy.";
  return "A save of this bill was cut short part way, so the bill is not whole, and its safety copy, which a save "
         "left " +
         Beside(copy) + ", does not hold a whole bill either" + OnItsOwnLine(copy.path) +
         "It may still hold part of the bill's earlier content. Where Auto Backup is on in Preferences, the "
         "latest backup of this bill is in the Auto Backup Path they show.";
}

/// What the open of a bill that reads whole asks, where a save of it left
/// its safety copy (copy), holding other content, beside it: only where
/// the copy holds a whole bill, which may be the earlier content (else
/// nothing, and the bill opens).
std::string CutShortQuestion(const LeftCopy& copy) {
  if (!copy.leftBy.empty() || !WholeBill(copy)) return {};
  return "A save of this bill was cut short once it had written the bill: the bill is whole as that save left "
         "it, and its safety copy, which that save left " +
         Beside(copy) + ", holds the bill's earlier content" + OnItsOwnLine(copy.path) +
         "To open the earlier content, copy that file under a name ending in \".re1\" and open the copy. Saving "
         "the bill clears its safety copy.\r\n\r\nWould you like to open the bill as it stands?";
}

}  // namespace

clsPROBill::~clsPROBill() { ReleaseDocument(); }

void clsPROBill::ReleaseDocument() {
  if (const XmlDocumentPtr doc = ownedDocument_.lock())
    if (doc->OwnerBill() == this) doc->OwnerBill(nullptr);
  ownedDocument_.reset();
}

void clsPROBill::ClaimDocument() {
  const XmlDocumentPtr& doc = node_.Document();
  if (doc == ownedDocument_.lock()) {
    if (doc) doc->OwnerBill(this);
    return;
  }
  ReleaseDocument();
  if (!doc) return;
  doc->OwnerBill(this);
  ownedDocument_ = doc;
}

BillLoadResult clsPROBill::LoadXML(const std::string& path) {
  std::string text = ReadTextDocument(path, true, &file_);
  // A save written where the bill stands, cut short, leaves the bill torn
  // (never reading as a bill) and its earlier content whole in the safety
  // copy: the user is told where it is, and nothing is restored from it
  // unasked. A bill that reads whole beside such a copy (that differs from
  // it) is opened only once the user has been told.
  const LeftCopy copy = LeftSafetyCopy(path, text);
  const XmlNode root = LoadXMLRootFrom(std::move(text), "qmrbill");
  if (!root) {
    node_ = XmlNode();
    LoadElements();
    return {false, copy.path.empty() ? std::string(kNotABillMessage) : TornBillText(copy)};
  }
  XMLNode(root);
  AddActivityLogEntry(*this, "Opened");
  if (std::string question = copy.path.empty() ? std::string() : CutShortQuestion(copy); !question.empty())
    return {true, std::move(question), true};
  return {true, {}};
}

bool clsPROBill::SaveXML(const std::string& path) {
  // What the user agreed to replace holds for this save alone, at the path
  // it was agreed for.
  const std::optional<WhatWasAgreed> agreed = std::exchange(agreed_, std::nullopt);
  const WhatWasAgreed* agreedHere = agreed && agreed->path == path ? &*agreed : nullptr;
  AddActivityLogEntry(*this, "Saved");
  // A save at a name the user chose (a Save As) says what to do about that
  // name itself: only that the changes are kept.
  const char* keepMeanwhile =
      agreedHere ? "" : "To keep them meanwhile, save the bill under another name with File > Save As.";
  if (WriteTextDocument(XMLOutput(), path, true, "Your changes are still in this window.", &file_, agreedHere,
                        keepMeanwhile))
    return true;
  // Nothing was saved: the entry for it goes again, so that the history
  // never shows a save that did not happen.
  DeleteActivityLogItem(static_cast<long>(activityLogItems_.Collection().size()));
  return false;
}

bool clsPROBill::SaveBackupXML(const std::string& backupPath) {
  AddActivityLogEntry(*this, "Saved");
  if (WriteBackupDocument(XMLOutput(), backupPath, file_)) return true;
  DeleteActivityLogItem(static_cast<long>(activityLogItems_.Collection().size()));
  return false;
}

void clsPROBill::LoadElements() {
  // Whatever element the bill now wraps, its document is the bill's.
  ClaimDocument();
  SetProgress(1, 1, "Loading , please wait...", false);
  RenderActivityLogItems();
  RenderFrontSheetItems();
  RenderCLSScheduleFrontSheetItems();
  RenderBackSheetItems();
  RenderCaseParties();
  RenderFeeEarnerGroups();
  RenderFeeEarners();
  RenderCounsel();
  RenderPrecedentHBSections();
  RenderParts();
  RenderCertificateSets();
  ResetProgress();
}

std::shared_ptr<clsPROActivityLogItem> clsPROBill::AddActivityLogItem() { return activityLogItems_.Add(); }

void clsPROBill::DeleteActivityLogItem(long index) { activityLogItems_.Delete(index); }

void clsPROBill::ClearActivityLogItems() {
  // Removed from the last to the first; the collection is rebuilt once at the
  // end rather than renumbered after every removal.
  const auto items = activityLogItems_.Collection();
  for (long position = static_cast<long>(items.size()); position >= 1; --position) {
    SetProgress(position, position, "Purging Activity Log", true);
    activityLogItems_.Node().RemoveChild(items[static_cast<std::size_t>(position - 1)]->XMLNode());
  }
  RenderActivityLogItems();
}

std::shared_ptr<clsPROFrontBackSheetItem> clsPROBill::AddFrontSheetItem() { return frontSheetItems_.Add(); }

void clsPROBill::DeleteFrontSheetItem(long index) { frontSheetItems_.Delete(index); }

std::shared_ptr<clsPROFrontBackSheetItem> clsPROBill::AddCLSScheduleFrontSheetItem() {
  return clsScheduleFrontSheetItems_.Add();
}

void clsPROBill::DeleteCLSScheduleFrontSheetItem(long index) { clsScheduleFrontSheetItems_.Delete(index); }

std::shared_ptr<clsPROFrontBackSheetItem> clsPROBill::AddBackSheetItem() { return backSheetItems_.Add(); }

void clsPROBill::DeleteBackSheetItem(long index) { backSheetItems_.Delete(index); }

std::shared_ptr<clsPROCounsel> clsPROBill::AddCounsel() {
  return counsel_.Add(nullptr, [this] { return GenerateUniqueID(); });
}

void clsPROBill::DeleteCounsel(long index) { counsel_.Delete(index); }

std::shared_ptr<clsPROCertificateSet> clsPROBill::AddCertificateSet(const XmlNode* templateNode) {
  return certificateSets_.Add(templateNode);
}

void clsPROBill::DeleteCertificateSet(long index) { certificateSets_.Delete(index); }

std::shared_ptr<clsPROCaseParty> clsPROBill::AddCaseParty() { return caseParties_.Add(); }

void clsPROBill::DeleteCaseParty(long index) { caseParties_.Delete(index); }

std::shared_ptr<clsPROFeeEarnerGroup> clsPROBill::AddFeeEarnerGroup() {
  auto group = feeEarnerGroups_.Add(nullptr, [this] { return GenerateUniqueID(); });
  GeneratePartRateSetsForFeeEarnerGroup(*this, *group);
  return group;
}

void clsPROBill::DeleteFeeEarnerGroup(long index) { feeEarnerGroups_.Delete(index); }

std::shared_ptr<clsPROFeeEarner> clsPROBill::AddFeeEarner() {
  auto feeEarner = feeEarners_.Add(nullptr, [this] { return GenerateUniqueID(); });
  GenerateCommsCountersForFeeEarner(*this, *feeEarner);
  return feeEarner;
}

void clsPROBill::DeleteFeeEarner(long index) {
  RemoveCommsCountersForFeeEarner(*this, *feeEarners_.Item(index));
  feeEarners_.Delete(index);
}

std::shared_ptr<clsPROPrecedentHBSection> clsPROBill::AddPrecedentHBSection() {
  return precedentHBSections_.Add(nullptr, [this] { return GenerateUniqueID(); });
}

void clsPROBill::DeletePrecedentHBSection(long index) { precedentHBSections_.Delete(index); }

std::shared_ptr<clsPROPart> clsPROBill::AddPart(const XmlNode* templateNode) {
  auto part = parts_.Add(templateNode, [this] { return GenerateUniqueID(); });
  GeneratePartRateSetsForPart(*this, *part);
  DuplicatePartRatesToNewPart(*this, *part);
  return part;
}

void clsPROBill::DeletePart(long index) {
  RemovePartRateSetsForPart(*this, *parts_.Item(index));
  parts_.Delete(index);
}

std::string clsPROBill::BillFileName() const {
  std::string full = path();
  if (full.empty()) return "New RE1 File.re1";
  for (char& c : full)
    if (c == '/') c = '\\';
  const std::size_t slash = full.rfind('\\');
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

std::string clsPROBill::GenerateUniqueID() {
  pugi::xml_node counter = Child("idcounter");
  if (!counter) {
    NoteXmlWrite();
    counter = node_.Raw().append_child("idcounter");
  }
  std::int64_t last = 0;
  if (!ReadPlainCounter(ElementText(counter), last)) {
    // A counter emptied or spoilt by hand: go on above every id in the bill.
    const std::int64_t leading = GetWhole("idcounter");
    last = std::max<std::int64_t>(leading, HighestIDInUse(node_.Raw()));
  }
  const std::string number = std::to_string(last + 1);
  SetElementText(counter, number);
  return "ID" + number;
}

}  // namespace qv

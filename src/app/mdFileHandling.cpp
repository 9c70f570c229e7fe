#include "app/mdFileHandling.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/ProgramBill.h"
#include "model/values/DecimalNumber.h"
#include "model/document/TextDigest.h"
#include "model/document/XmlDocument.h"
#include "model/document/mdXMLControl.h"
#include "model/entities/clsPROBill.h"
#include "services/mdCustomMessages.h"
#include "services/mdGetVersionInfo.h"
#include "services/mdTextDocumentHandling.h"
#include "files/mdSaveFile.h"

namespace qv {
namespace {

FileCommandHooks& Hooks() {
  static FileCommandHooks hooks;
  return hooks;
}

void Refresh() {
  if (Hooks().RefreshMainWindow) Hooks().RefreshMainWindow();
}

void LetGoOfOpenBill() {
  if (Hooks().LetGoOfBill) Hooks().LetGoOfBill();
}

std::vector<std::string> SplitAtDots(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

// The part that a new or opened bill shows first.
std::shared_ptr<clsPROPart> FirstPart(const clsPROBill& bill) {
  if (auto part = bill.PartByOrderID(1)) return part;
  return bill.PartsCollection().empty() ? nullptr : bill.PartsCollection().front();
}

}  // namespace

const char* const kNewBillBudgetSections[12] = {
    "Pre-action costs", "Issue / Statements of case", "CMC", "Disclosure",
    "Witness statements", "Expert reports", "PTR", "Trial preparation",
    "Trial", "ADR / Settlement discussions", "Contingent cost A", "Contingent cost B"};

FileCommandHooks& FileCommands() { return Hooks(); }

ScopedFileCommandHooks::ScopedFileCommandHooks(FileCommandHooks hooks) : previous_(std::move(Hooks())) {
  Hooks() = std::move(hooks);
}

ScopedFileCommandHooks::~ScopedFileCommandHooks() { Hooks() = std::move(previous_); }

namespace {

// The last answer of IsBillModified. It stands while nothing has been
// written to any document and the bill and its saved digest are the ones it
// was given for: the bill's text is then the one compared last time.
struct ModifiedAnswer {
  std::weak_ptr<clsPROBill> bill;
  std::uint64_t writes = 0;
  TextDigest saved;
  bool modified = false;
};

ModifiedAnswer& LastModifiedAnswer() {
  static ModifiedAnswer last;
  return last;
}

// The open bill's text becomes its saved text: the bill is not modified
// until the next write.
void MarkBillSaved(ProgramBill& open) {
  const std::uint64_t writes = XmlWriteCount();
  open.SavedBillDigest = TextDigest::OfElement(open.Bill->XMLNode());
  LastModifiedAnswer() = ModifiedAnswer{open.Bill, writes, open.SavedBillDigest, false};
}

}  // namespace

// The bill's text is compared with the saved text by their lengths and
// 128-bit digests, made as the text is written out.
bool IsBillModified() {
  const ProgramBill& open = ProgramBill::Current();
  if (!open.Bill) return false;
  ModifiedAnswer& last = LastModifiedAnswer();
  const std::uint64_t writes = XmlWriteCount();
  if (last.writes == writes && last.bill.lock() == open.Bill && last.saved == open.SavedBillDigest)
    return last.modified;
  const bool modified = TextDigest::OfElement(open.Bill->XMLNode()) != open.SavedBillDigest;
  last = ModifiedAnswer{open.Bill, writes, open.SavedBillDigest, modified};
  return modified;
}

bool ConfirmSaveChanges() {
  if (!IsBillModified()) return true;
  switch (ShowCustomMessage("Save changes to this bill before closing?", "Save?", MessageButtons::YesNoCancel,
                            MessageCategory::Question)) {
    case MessageResult::Yes:
      return SaveBill(false);
    case MessageResult::No:
      return true;
    default:
      return false;
  }
}

void NewBill(bool bSkipConfirm) {
  if (!bSkipConfirm && !ConfirmSaveChanges()) return;
  LetGoOfOpenBill();
  ProgramBill& open = ProgramBill::Current();
  auto bill = std::make_shared<clsPROBill>();
  open.Bill = bill;
  open.Part = nullptr;
  bill->Version(GetVersionInfo());
  bill->MainItemHeader(Hooks().DefaultMainItemHeader ? Hooks().DefaultMainItemHeader()
                                                     : "Attendances on and communications with Parties:");
  auto part = bill->AddPart();
  part->Description("Part 1");
  part->VATRate(Hooks().DefaultVATRate ? Hooks().DefaultVATRate() : "17.50");
  for (const char* name : kNewBillBudgetSections) bill->AddPrecedentHBSection()->Name(name);
  open.Part = part;
  MarkBillSaved(open);
  if (Hooks().StopTimeSpentClock) Hooks().StopTimeSpentClock();
  Refresh();
}

bool LoadBillFile(const std::string& path) {
  // The open bill is dropped whatever the file holds: it goes, with the rows
  // generated from it and its preview, before the file is read, so that two
  // bills' worth are never held at once. No bill is open meanwhile.
  LetGoOfOpenBill();
  ProgramBill& open = ProgramBill::Current();
  open.Part.reset();
  open.Bill.reset();
  auto bill = std::make_shared<clsPROBill>();
  const BillLoadResult loaded = bill->LoadXML(path);
  if (!loaded) {
    // The bill that could not be read is dropped; a new one takes the place
    // of the bill that was open.
    ShowCustomMessage(loaded.Reason, "Error", MessageButtons::OK, MessageCategory::Error);
    NewBill(true);
    return false;
  }
  // A bill that a save cut short may have torn is shown only where the user
  // chooses to open it as it stands; else it goes as one that could not be
  // read, and nothing beside it is touched.
  if (loaded.SaveCutShort && ShowCustomMessage(loaded.Reason, "Save Cut Short", MessageButtons::YesNo,
                                               MessageCategory::Question) != MessageResult::Yes) {
    NewBill(true);
    return false;
  }
  open.Bill = bill;
  open.Part = nullptr;
  const std::string fileVersion = bill->Version();
  const std::string programVersion = GetVersionInfo();
  if (CompareVersions(fileVersion, programVersion) == 2) {
    ShowCustomMessage(
        "The file you have opened was created on a newer version of the program than you are currently "
        "running.\r\n\r\nThis file was created in version " +
            fileVersion + ", you are currently running version " + programVersion +
            "\r\n\r\nThis file may contain functionality that is not recognised by this version and saving "
            "may lose information that is vital to the file.\r\n\r\nPlease visit the Quorvel web site and "
            "download the latest version of the program.",
        "Version Error", MessageButtons::OK, MessageCategory::Error);
  }
  MarkBillSaved(open);
  // Written only when the stored text would change: a file opened from
  // elsewhere than it was saved differs from its saved text by its path
  // alone, and is modified without the texts being compared.
  if (bill->GetRaw("path") != XMLEncodeValue(path)) {
    bill->path(path);
    LastModifiedAnswer() = ModifiedAnswer{bill, XmlWriteCount(), open.SavedBillDigest, true};
  }
  open.Part = FirstPart(*bill);
  Refresh();
  return true;
}

bool SaveBill(bool bSaveAs) {
  ProgramBill& open = ProgramBill::Current();
  const std::shared_ptr<clsPROBill> bill = open.Bill;
  if (!bill) return false;
  const std::string previousPath = bill->path();
  if (previousPath.empty() || bSaveAs) {
    if (!Hooks().ShowSaveAsDialog || !Hooks().ShowSaveAsDialog()) return false;
  }
  const std::string previousVersion = bill->Version();
  bill->Version(GetVersionInfo());
  if (!bill->SaveXML(bill->path())) {
    // The write failed and has been reported: the bill is as it was before
    // the attempt, still modified, with the path and version it had.
    bill->path(previousPath);
    bill->Version(previousVersion);
    return false;
  }
  MarkBillSaved(open);
  Refresh();
  return true;
}

bool ConfirmOverwrite(const std::string& path, WhatWasAgreed* agreed) {
  // What the save would do with what is there is said before the user
  // answers, as the save would decide it; and what they agree to is all the
  // save may replace.
  const AtANewName there = WhatASaveWouldDoAt(path);
  if (agreed) *agreed = there.agreed;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::u8path(path), ec))) return true;
  const std::string name = std::filesystem::u8path(path).filename().string();
  // Where a link stands at the name: that it is one, whose, and the file
  // it leads to, which is what the save replaces.
  const std::string whose = there.linkOwner.empty() ? std::string() : " of " + there.linkOwner + "'s";
  const std::string link =
      there.link && !there.leadsTo.empty() ? name + " is a link" + whose + " to " + there.leadsTo : std::string();
  const std::string ledTo = std::filesystem::u8path(there.leadsTo).filename().string();
  switch (there.what) {
    case AtANewName::What::kNothing:  // a link of the user's own that names nothing
      return true;
    case AtANewName::What::kTheUsersOwn:
      if (!link.empty())
        return ShowCustomMessage("The chosen file path already exists: " + link +
                                     ", a file of yours. Saving writes over " + ledTo + " (the link stays), and what " +
                                     ledTo + " holds now is then no longer there. Would you like to overwrite it?",
                                 "Overwrite?", MessageButtons::YesNo, MessageCategory::Question) == MessageResult::Yes;
      break;
    case AtANewName::What::kAnothersReplaced:
      return ShowCustomMessage("The chosen file path already exists: " +
                                   (link.empty() ? name + " is a file of " : link + ", a file of ") + there.owner +
                                   "'s. Saving replaces it with a file of your own, and " + there.owner +
                                   "'s file is then no longer there. Would you like to overwrite it?",
                               "Overwrite?", MessageButtons::YesNo, MessageCategory::Question) == MessageResult::Yes;
    case AtANewName::What::kRefused:
      // After the sentence that says where the link leads, the refusal is
      // a sentence of its own.
      ShowCustomMessage("The chosen file path already exists, and it cannot be overwritten: " +
                            (link.empty() ? there.refusal : link + ". " + AsASentence(there.refusal)),
                        "Overwrite?", MessageButtons::OK, MessageCategory::Notice);
      return false;
  }
  return ShowCustomMessage("The chosen file path already exists. Would you like to overwrite it?", "Overwrite?",
                           MessageButtons::YesNo, MessageCategory::Question) == MessageResult::Yes;
}

int CompareVersions(const std::string& fileVersion, const std::string& programVersion) {
  if (fileVersion == programVersion) return 1;
  const auto file = SplitAtDots(fileVersion);
  const auto program = SplitAtDots(programVersion);
  for (std::size_t k = 0; k < 3; ++k) {
    // A missing part counts as 0, as does one without a leading number.
    const long f = k < file.size() ? DecimalNumber::ParseLeading(file[k]).RoundToInt32() : 0;
    const long p = k < program.size() ? DecimalNumber::ParseLeading(program[k]).RoundToInt32() : 0;
    if (p < f) return 2;
    if (p > f) return 0;
  }
  return 0;
}

}  // namespace qv

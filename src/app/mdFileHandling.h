#pragma once

#include <functional>
#include <string>

namespace qv {

struct WhatWasAgreed;

/// What the file commands need of the main window. Unset members do
/// nothing (or, for the preferences, give the preferences' own defaults).
struct FileCommandHooks {
  /// Lets the user choose a path for the open bill (asking before an
  /// existing file is overwritten) and stores it as the bill's path; false
  /// when the user cancels.
  std::function<bool()> ShowSaveAsDialog;
  /// Re-reads the bill into the main window after a file command.
  std::function<void()> RefreshMainWindow;
  /// Lets go of what the program keeps of the open bill besides the bill
  /// (its generated documents, the preview), before another bill is made or
  /// read to take its place.
  std::function<void()> LetGoOfBill;
  /// Stops the footer's time-spent clock.
  std::function<void()> StopTimeSpentClock;
  /// The preferences' default main item header and default VAT rate.
  std::function<std::string()> DefaultMainItemHeader;
  std::function<std::string()> DefaultVATRate;
};

/// The hooks in force (the program sets them once; tests use
/// ScopedFileCommandHooks).
FileCommandHooks& FileCommands();

/// Puts hooks in force for its lifetime and restores the previous ones.
class ScopedFileCommandHooks {
 public:
  explicit ScopedFileCommandHooks(FileCommandHooks hooks);
  ~ScopedFileCommandHooks();
  ScopedFileCommandHooks(const ScopedFileCommandHooks&) = delete;
  ScopedFileCommandHooks& operator=(const ScopedFileCommandHooks&) = delete;

 private:
  FileCommandHooks previous_;
};

/// True when the open bill's text differs from the text at the last new,
/// open or save.
bool IsBillModified();
/// Offers to save a modified bill: true to go on, false to stop.
bool ConfirmSaveChanges();
/// Makes a new bill current: one part "Part 1" and the twelve budget
/// sections; unless bSkipConfirm, first offers to save a modified bill.
/// What was kept of the bill that was open is let go first.
void NewBill(bool bSkipConfirm);
/// Opens a ".re1" file as the current bill. When the file cannot be read as
/// a bill, shows why ("Error"), makes a new bill current and answers false;
/// the bill that was open is dropped either way, with what was kept of it,
/// before the file is read. Where a save of the bill was cut short and may
/// have torn it (its safety copy left beside it holds other content), asks
/// first whether to open it as it stands ("Save Cut Short", Yes or No);
/// No makes a new bill current and answers false, leaving both files as
/// they are.
bool LoadBillFile(const std::string& path);
/// Saves the open bill to its path, asking for one first when it has none or
/// bSaveAs is set. True only when the file was written; on failure the bill
/// stays modified and keeps its previous path.
bool SaveBill(bool bSaveAs);
/// Before writing over an existing file: true when no file is at the path,
/// else asks "Overwrite?" and answers true only for Yes. Where a link
/// stands at the path, the question says so, whose it is where it is
/// another's, and which file, whose, it leads to. agreed, where given, is
/// told what the user agrees to replace, for the save to replace that and
/// nothing else (what stood where the save writes, or nothing).
bool ConfirmOverwrite(const std::string& path, WhatWasAgreed* agreed = nullptr);
/// Compares two version texts: 1 when equal, 2 when the file's is newer,
/// else 0.
int CompareVersions(const std::string& fileVersion, const std::string& programVersion);

/// The names of the budget sections of a new bill, in order.
extern const char* const kNewBillBudgetSections[12];

}  // namespace qv

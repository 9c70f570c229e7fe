/*
 * Writes a backup copy of the open bill into the folder named in the preferences. AutoSave checks
 * the folder first and the bill second, then lets AutoSavePath build the target for SaveBackupXML.
 * Standard exceptions on the way are caught and become a log entry and false, so callers need not
 * handle them.
 */
#include "app/mdAutoSave.h"

#include <exception>

#include "app/ProgramBill.h"
#include "model/entities/clsPROBill.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "files/mdFileIO.h"
#include "services/mdLog.h"

namespace qv {

std::string AutoSavePath(const std::string& folder) {
  std::string name = CurrentBill() ? CurrentBill()->BillFileName() : std::string("New RE1 File.re1");
  // BillFileName keeps only what follows the last "\" or "/"; what is left
  // may still be no file name at all.
  if (name.empty() || name == "." || name == "..") name = "New RE1 File.re1";
  std::string path = folder;
  // "backups" and "backups/" both give "backups/New RE1 File.re1" for a bill without a usable
  // name; an empty folder gets no slash, which leaves a relative path.
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

bool AutoSave() {
  try {
    WriteLog("Begin Autosave");
    const auto& preferences = PreferencesDatabase();
    const std::string folder = preferences ? preferences->AutoBackupPath() : std::string();
    if (folder.empty() || !FolderExists(folder)) {
      WriteLog("Autosave cancelled. Path not found");
      return false;
    }
    const auto& bill = CurrentBill();
    if (!bill) return false;
    const bool written = bill->SaveBackupXML(AutoSavePath(folder));
    if (!written) {
      WriteLog("End Autosave - ERROR ENCOUNTERED");
      return false;
    }
    WriteLog("End Autosave");
    return true;
  } catch (const std::exception&) {
    WriteLog("End Autosave - ERROR ENCOUNTERED");
    return false;
  }
}

}  // namespace qv

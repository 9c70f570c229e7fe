/*
 * Reads, writes and deletes named settings through the store held by the program context, logging
 * around each operation and showing failures to the user. The store is fetched anew on every call
 * and may be null, in which case kNoStore stands in for its error.
 */
#include "services/mdRegistry.h"

#include <cerrno>

#include "services/ProgramContext.h"
#include "services/mdLog.h"

namespace qv {
namespace {

constexpr const char* kBreak = "\r\n\r\n";

// Without a message service in the context the failure isn't shown, and the caller has only the
// return value to go by.
void Report(const char* lead, const std::string& key, const ServiceError& error) {
  if (auto* m = ProgramContext::Current().Messages)
    m->ShowPlatformError("Registry Key", std::string(lead) + kBreak + key + kBreak + "The error reported is:" + kBreak +
                                             std::to_string(error.number) + " - " + error.description);
}

const ServiceError kNoStore{ENODEV, "The settings store is not available"};

}  // namespace

// An empty result can mean no store, an unreadable value or a value that is itself empty; only the
// first is reported.
std::string ReadRegKey(const std::string& key) {
  WriteLog("Begin Read Reg Key - " + key);
  ISettingsStore* store = ProgramContext::Current().Settings;
  if (!store) {
    Report("There was a problem reading the following registry key:", key, kNoStore);
    return {};
  }
  // A value that cannot be read is passed over: the result is then empty.
  std::string value = store->Read(key).value_or(std::string());
  WriteLog("End Read Reg Key - " + key);
  return value;
}

bool WriteRegKey(const std::string& key, const std::string& value) {
  WriteLog("Begin Write Reg Key - " + key);
  ISettingsStore* store = ProgramContext::Current().Settings;
  if (!store || !store->Write(key, value)) {
    // The store is tested again because either half of the condition leads here, and LastError
    // can't be asked of a null store. The "End" line is logged only on success.
    Report("There was a problem writing to the following registry key:", key, store ? store->LastError() : kNoStore);
    return false;
  }
  WriteLog("End Write Reg Key - " + key);
  return true;
}

bool DeleteRegKey(const std::string& key) {
  WriteLog("Begin Delete Reg Key - " + key);
  ISettingsStore* store = ProgramContext::Current().Settings;
  if (!store || !store->Delete(key)) {
    Report("There was a problem deleting the following registry key:", key, store ? store->LastError() : kNoStore);
    return false;
  }
  WriteLog("End Delete Reg Key - " + key);
  return true;
}

}  // namespace qv

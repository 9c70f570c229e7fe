// Opening the preferences and solicitors databases from any bytes: a
// database folder may be shared, copied from another machine or edited by
// hand, and must never crash the program.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "services/mdRegistry.h"
#include "support/FakeServices.h"

namespace {

const std::string& Folder() {
  // The static folder is made on the first call and kept for the rest of the process. The process
  // id in its name keeps fuzzers running side by side out of each other's files.
  static const std::string folder = [] {
    std::string path = "/tmp/qv-fuzz-databases-" + std::to_string(::getpid());
    ::mkdir(path.c_str(), 0700);
    return path;
  }();
  return folder;
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  // Truncating drops the tail of a longer earlier input, and the stream closes on return, so the
  // bytes are on file before they are read.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Both files get the same bytes, so one input exercises both readers.
  Write(Folder() + "/Preferences Database.qx1", data, size);
  Write(Folder() + "/Solicitors Database.qx1", data, size);
  qv::testing::FakeContext fake;
  // The setting points the databases at the fuzz folder, so it has to be in place before either
  // database object is made.
  fake.settings.values[qv::kDatabasePathKey] = Folder();

  qv::clsPROPreferencesDatabase preferences;
  for (const qv::PropertyInfo& p : preferences.Info().Properties()) (void)preferences.ReadProperty(p.name);
  for (const auto& replacement : preferences.ReplacementsCollection())
    for (const qv::PropertyInfo& p : replacement->Info().Properties()) (void)replacement->ReadProperty(p.name);
  (void)preferences.ReplacementExists("teh");
  preferences.AddReplacement();
  (void)preferences.XMLOutput();

  qv::clsPROSolcitiorsDatabase solicitors;
  for (const auto& solicitor : solicitors.SolicitorsCollection())
    for (const qv::PropertyInfo& p : solicitor->Info().Properties()) (void)solicitor->ReadProperty(p.name);
  solicitors.AddSolicitor();
  solicitors.DeleteSolicitor(1);
  (void)solicitors.XMLOutput();
  return 0;
}

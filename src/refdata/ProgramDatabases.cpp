/*
 * Holds one process-wide pointer that decides which databases are in force, with a built-in object
 * as the fallback while it is null.
 */
#include "refdata/ProgramDatabases.h"

#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROSolcitiorsDatabase.h"

namespace qv {

ProgramDatabases*& ProgramDatabases::Slot() {
  static ProgramDatabases* current = nullptr;
  return current;
}

ProgramDatabases& ProgramDatabases::Current() {
  static ProgramDatabases program;
  ProgramDatabases* d = Slot();
  return d ? *d : program;
}

ScopedProgramDatabases::ScopedProgramDatabases(ProgramDatabases& databases)
    : previous_(ProgramDatabases::Slot()) {
  // Only the address is kept, so the object must outlive this scope, and nested scopes must end in
  // reverse order.
  ProgramDatabases::Slot() = &databases;
}

ScopedProgramDatabases::~ScopedProgramDatabases() { ProgramDatabases::Slot() = previous_; }

}  // namespace qv

#pragma once

// What the case-work dialogs reach of the running program: the open bill and
// part (CurrentBill, CurrentPart) and the preferences database. The dialogs
// reach them through these shorthands only.

#include "app/ProgramBill.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"

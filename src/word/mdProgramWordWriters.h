#pragma once

#include "word/mdExportToWord.h"

namespace qv {

/// The Word writers built into the program, by slot; a slot left empty is
/// a document the program cannot yet write.
WordWriters ProgramWordWriters();

}  // namespace qv

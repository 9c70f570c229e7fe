#include "word/mdProgramWordWriters.h"

namespace qv {

WordWriters ProgramWordWriters() {
  WordWriters writers;
  return writers;
}

}  // namespace qv

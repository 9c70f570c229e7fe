/*
 * Nests two ScopedProgramContext guards and checks by address that Current() gives the inner
 * context, then the outer one again, then whatever it gave before either guard.
 */
#include <gtest/gtest.h>

#include "services/ProgramContext.h"

namespace qv {
namespace {

TEST(ProgramContextScope, NestedScopesRestoreTheContextBefore) {
  ProgramContext& outside = ProgramContext::Current();
  ProgramContext a, b;
  {
    ScopedProgramContext scopeA(a);
    EXPECT_EQ(&ProgramContext::Current(), &a);
    {
      ScopedProgramContext scopeB(b);
      EXPECT_EQ(&ProgramContext::Current(), &b);
    }
    EXPECT_EQ(&ProgramContext::Current(), &a);
  }
  EXPECT_EQ(&ProgramContext::Current(), &outside);
}

}  // namespace
}  // namespace qv

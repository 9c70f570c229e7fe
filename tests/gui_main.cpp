#include <QApplication>

#include <gtest/gtest.h>

#include "app/ProgramBill.h"
#include "app/mdSubMain.h"
#include "dialogs/mdCaseWorkDialogs.h"

namespace {

// Every test starts without an open bill, whatever the one before left.
class ClearProgramBill : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    qv::ReleaseCaseWorkDialogs();
    qv::ProgramBill::Current().Clear();
  }
};

}  // namespace

// GUI tests run under Qt's offscreen platform unless told otherwise, with
// the application set up as the program's start sets it up.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qv::SetUpApplication();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ClearProgramBill);
  return RUN_ALL_TESTS();
}

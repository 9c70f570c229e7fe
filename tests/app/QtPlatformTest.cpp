#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/QtPlatform.h"

namespace qv {
namespace {

TEST(QtPlatform, OpensOnlySafeTargets) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QString root = temp.path();
  QDir(root).mkpath("Program/Documentation");
  QDir(root).mkpath("Exports");
  auto write = [&](const QString& name, bool executable = false) {
    QFile file(root + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return root + "/" + name;
  };
  const QString guide = write("Program/Documentation/User Guide.guide");
  const QString bill = write("Exports/01 - Bill.doc");
  const QString script = write("Exports/run.sh", true);
  const QString desktop = write("Exports/evil.desktop");
  const QString execDoc = write("Exports/02 - Schedule.doc", true);
  const QString program = root + "/Program";

  struct Case {
    QString target;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/suggest", true},
      {"http://example.org", true},
      {"mailto:support@example.org", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.org/x", false},
      {"https://", false},
      {root + "/Exports", true},
      {bill, true},
      {guide, true},
      {script, false},
      {desktop, false},
      {execDoc, false},
      {root + "/Exports/missing.doc", false},
      {"Exports/01 - Bill.doc", false},
      {"", false},
      {"rm -rf /", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QtPlatform::OpenableTarget(c.target, program).has_value(), c.opened) << c.target.toStdString();
  }
  EXPECT_EQ(QtPlatform::OpenableTarget(bill, program)->toLocalFile(), QFileInfo(bill).canonicalFilePath());
}

}  // namespace
}  // namespace qv

#include "support/FakeServices.h"

namespace qv {
namespace {

TEST(QtPlatform, RefusedTargetIsReportedAndNotOpened) {
  testing::FakeContext context;
  QtPlatform platform;
  EXPECT_FALSE(platform.OpenWithProgram("javascript:alert(1)"));
  ASSERT_EQ(context.messages.shown.size(), 1u);
  EXPECT_EQ(context.messages.shown[0].title, "Cannot Open");
  EXPECT_NE(context.messages.shown[0].text.find("javascript:alert(1)"), std::string::npos);
}

}  // namespace
}  // namespace qv

#include <QProgressBar>

#include "app/QtServices.h"


namespace qv {
namespace {

TEST(QtServices, InstalledIntoTheContext) {
  ProgramContext context;
  ScopedProgramContext scope(context);
  QtServices services;
  services.Install(context);
  EXPECT_EQ(context.Messages, &services.Messages());
  EXPECT_EQ(context.Platform, &services.Platform());
  EXPECT_EQ(context.Settings, &services.Settings());
  QProgressBar bar;
  services.UseProgressBar(context, &bar);
  ASSERT_NE(context.Progress, nullptr);
  context.Progress->SetMax(10);
  context.Progress->SetValue(4);
  EXPECT_EQ(bar.value(), 4);
}

}  // namespace
}  // namespace qv

/*
 * Checks which targets QtPlatform agrees to open and what the user is told when it declines. The
 * first test puts web addresses, real files and folders through OpenableTarget(), which yields a
 * URL or nothing. The second calls OpenWithProgram() with targets that must be declined, and reads
 * the resulting message from the fake context. Files are made in temporary folders, because the
 * answer depends on whether a path exists and on its permissions.
 */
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
  // Writes a one-byte file under root and returns its full path. The owner's execute bit is added
  // to the permissions the file already has.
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
  // Has the same extension and folder as bill, so the execute bit alone must turn the answer from
  // true to false.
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
    // The second argument is the program's folder, in which guide lies.
    EXPECT_EQ(QtPlatform::OpenableTarget(c.target, program).has_value(), c.opened) << c.target.toStdString();
  }
  // The URL holds the canonical path, so the expected path is resolved too; the two could differ
  // if the temporary folder were reached through a symbolic link.
  EXPECT_EQ(QtPlatform::OpenableTarget(bill, program)->toLocalFile(), QFileInfo(bill).canonicalFilePath());
}

}  // namespace
}  // namespace qv

#include "support/FakeServices.h"

namespace qv {
namespace {

TEST(QtPlatform, RefusedTargetIsReportedAndNotOpened) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  QFile script(temp.path() + "/run.sh");
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  struct Case {
    std::string target;
    bool missing;  // said to be not found rather than refused
  } cases[] = {
      {"javascript:alert(1)", false},
      {script.fileName().toStdString(), false},
      {"Documentation/Guide.pdf", false},
      {temp.path().toStdString() + "/Documentation/Quorvel Pro User Guide.pdf", true},
      {temp.path().toStdString() + "/No Such Folder", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // A fresh context for each case starts the messages at none, so exactly one must come from
    // this call.
    testing::FakeContext context;
    QtPlatform platform;
    EXPECT_FALSE(platform.OpenWithProgram(c.target));
    ASSERT_EQ(context.messages.shown.size(), 1u);
    const std::string& text = context.messages.shown[0].text;
    EXPECT_EQ(context.messages.shown[0].title, "Cannot Open");
    EXPECT_NE(text.find(c.target), std::string::npos);
    // The two wordings exclude each other. An absolute path that does not exist is "not found",
    // whereas the relative "Documentation/Guide.pdf" gets the "Only folders" text, as a script or
    // a javascript: target does.
    EXPECT_EQ(text.find("not found") != std::string::npos, c.missing);
    EXPECT_EQ(text.find("Only folders") != std::string::npos, !c.missing);
  }
}

}  // namespace
}  // namespace qv

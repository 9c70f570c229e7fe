// Writes the program's icon for installing: <out>/hicolor/scalable/apps/
// quorvel-pro.svg and <out>/hicolor/<n>x<n>/apps/quorvel-pro.png at the
// usual sizes.
//
// Usage: qv_make_icons <out>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "controls/mdProgramIcon.h"

// Stores the SVG text first, then one rendered PNG per size, stopping at the first failure with
// earlier files left in place; it returns 2 for a wrong argument count and 1 for a failed step.
int main(int argc, char* argv[]) {
  // Qt reads this when the application object is constructed, so it must come first; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <out>\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString scalable = out + QStringLiteral("/hicolor/scalable/apps");
  if (!QDir().mkpath(scalable)) return 1;
  QFile svg(scalable + QStringLiteral("/quorvel-pro.svg"));
  if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(qv::ProgramIconSvg().toUtf8()) < 0) return 1;
  svg.close();
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    // arg() replaces both %1 marks, so 16 gives "/hicolor/16x16/apps".
    const QString folder = out + QStringLiteral("/hicolor/%1x%1/apps").arg(size);
    if (!QDir().mkpath(folder)) return 1;
    if (!qv::ProgramIconImage(size).save(folder + QStringLiteral("/quorvel-pro.png"), "PNG")) return 1;
  }
  return 0;
}

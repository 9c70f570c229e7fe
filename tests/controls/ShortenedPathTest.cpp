#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QString>

#include "controls/mdControlLook.h"
#include "controls/mdShortenedPath.h"

namespace qv {
namespace {

const QString kEllipsis(QChar(0x2026));

/// What a path is shown as in a room.
enum class Shown {
  Whole,      ///< the path as it is
  Shortened,  ///< its beginning, "…", the end of its folders and its last part, within the room
  LastPart,   ///< "…" and its last part, wider than the room though it may be
};

// A path is shown whole where it fits; else shortened in its middle within
// the room, its last part (the file's name) whole after the end of its
// folders, and the beginning of the path before "…"; where the room has
// space for no more than "…" and the name, or less, those two; a name is
// never cut, and a text without folders is shown as it is. The rooms are
// measured in the window font, so that the verdict is the same in any face.
TEST(ShortenedPath, KeepsTheLastPartWholeAndCutsTheFoldersInTheirMiddle) {
  const QFontMetricsF metrics(WindowFont());
  const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
  const QString deep = QStringLiteral(
      "/mnt/chambers-fileserver/staff-home-folders/alexandra.montgomery-fitzwilliam/Documents/Costs/2026/"
      "Smith v Jones/Smith v Jones - Bill of Costs.re1");
  const QString name = QStringLiteral("/Smith v Jones - Bill of Costs.re1");
  struct Case {
    const char* what;
    QString path;
    qreal room;
    Shown shown;
  };
  const Case cases[] = {
      {"room for it all", deep, width(deep), Shown::Whole},
      {"a pixel short", deep, width(deep) - 1, Shown::Shortened},
      {"half of it", deep, width(deep) / 2, Shown::Shortened},
      {"the name and a folder's few letters", deep, width(kEllipsis + name) + width(QStringLiteral("/mnt")),
       Shown::Shortened},
      {"the name alone", deep, width(kEllipsis + name), Shown::LastPart},
      {"less than the name", deep, width(name) / 2, Shown::LastPart},
      {"a mark after the name", deep + QLatin1Char('*'), width(deep) / 2, Shown::Shortened},
      {"a name without folders", QStringLiteral("New RE1 File"), 10, Shown::Whole},
      {"a name at the root", QStringLiteral("/Smith v Jones - Bill of Costs.re1"), 10, Shown::Whole},
      {"no text", QString(), 0, Shown::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString shown = ShortenedPath(c.path, metrics, c.room);
    const QString last = c.path.mid(c.path.lastIndexOf(QLatin1Char('/')));
    switch (c.shown) {
      case Shown::Whole: EXPECT_EQ(shown, c.path); break;
      case Shown::LastPart: EXPECT_EQ(shown, kEllipsis + last); break;
      case Shown::Shortened: {
        EXPECT_LE(width(shown), c.room) << shown.toStdString();
        ASSERT_TRUE(shown.endsWith(last)) << shown.toStdString();
        const qsizetype cut = shown.indexOf(kEllipsis);
        ASSERT_GE(cut, 0) << shown.toStdString();
        EXPECT_TRUE(c.path.startsWith(shown.left(cut))) << shown.toStdString();
        EXPECT_TRUE(c.path.chopped(last.size()).endsWith(shown.mid(cut + 1).chopped(last.size())))
            << shown.toStdString();
        // As much of the folders as the room takes, cut a letter from each
        // side at a time: two letters more would not fit.
        EXPECT_GT(width(shown) + 2 * width(QStringLiteral("W")), c.room) << shown.toStdString();
        break;
      }
    }
  }
}

}  // namespace
}  // namespace qv

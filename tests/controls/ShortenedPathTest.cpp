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
  Whole,          ///< the path as it is
  Shortened,      ///< its beginning, "…", the end of its folders and its last part, within the room
  LastPart,       ///< "…" and its last part, within the room
  NameShortened,  ///< the path's beginning and "…" in a quarter of the room, then the name cut in its middle
  Middle,         ///< a text without folders, shortened in its middle
};

/// Whether `shown` is `text` with its middle left out for "…": the text's
/// beginning and its end with "…" between them.
bool CutInTheMiddle(const QString& shown, const QString& text) {
  const qsizetype cut = shown.indexOf(kEllipsis);
  return cut >= 0 && shown.size() - 1 < text.size() && text.startsWith(shown.left(cut)) &&
         text.endsWith(shown.mid(cut + 1));
}

// A path is shown whole where it fits; else shortened in its middle within
// the room, its last part (the file's name) whole after the end of its
// folders, and the beginning of the path before "…"; where the room has
// space for no more than "…" and the name, those two; where even the name
// alone does not fit, the beginning of the path cut with "…" in a quarter
// of the room, and the name shortened in its middle; a text without
// folders is shortened in its middle. Nothing shown is wider than its room.
// The rooms are measured in the window font, so that the verdict is the
// same in any face.
TEST(ShortenedPath, KeepsTheLastPartWholeWhereItFitsAndCutsInTheMiddle) {
  const QFontMetricsF metrics(WindowFont());
  const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
  const QString deep = QStringLiteral(
      "/mnt/chambers-fileserver/staff-home-folders/alexandra.montgomery-fitzwilliam/Documents/Costs/2026/"
      "Smith v Jones/Smith v Jones - Bill of Costs.re1");
  const QString name = QStringLiteral("/Smith v Jones - Bill of Costs.re1");
  const QString shallow = QStringLiteral("/srv") + name;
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
      {"a pixel less than the name alone", deep, width(kEllipsis + name) - 1, Shown::NameShortened},
      {"less than the name", deep, width(name) / 2, Shown::NameShortened},
      {"a sliver of the name", deep, width(name) / 6, Shown::NameShortened},
      {"short folders and less than the name", shallow, width(name) / 2, Shown::NameShortened},
      {"a mark after the name", deep + QLatin1Char('*'), width(deep) / 2, Shown::Shortened},
      {"a name without folders", QStringLiteral("New RE1 File"), width(QStringLiteral("New RE1 File")) / 2,
       Shown::Middle},
      {"a name at the root", QStringLiteral("/Smith v Jones - Bill of Costs.re1"), width(name) / 2, Shown::Middle},
      {"a name without folders that fits", QStringLiteral("New RE1 File"), 200, Shown::Whole},
      {"no text", QString(), 0, Shown::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString shown = ShortenedPath(c.path, metrics, c.room);
    const qsizetype slash = c.path.lastIndexOf(QLatin1Char('/'));
    const QString last = c.path.mid(slash);
    if (c.shown != Shown::Whole) {
      EXPECT_LE(width(shown), c.room) << shown.toStdString();
    }
    switch (c.shown) {
      case Shown::Whole: EXPECT_EQ(shown, c.path); break;
      case Shown::LastPart: EXPECT_EQ(shown, kEllipsis + last); break;
      case Shown::Middle: EXPECT_TRUE(CutInTheMiddle(shown, c.path)) << shown.toStdString(); break;
      case Shown::Shortened: {
        ASSERT_TRUE(shown.endsWith(last)) << shown.toStdString();
        EXPECT_TRUE(CutInTheMiddle(shown.chopped(last.size()), c.path.left(slash))) << shown.toStdString();
        EXPECT_GT(shown.indexOf(kEllipsis), 0) << shown.toStdString();
        // As much of the folders as the room takes, cut a letter from each
        // side at a time: two letters more would not fit.
        EXPECT_GT(width(shown) + 2 * width(QStringLiteral("W")), c.room) << shown.toStdString();
        break;
      }
      case Shown::NameShortened: {
        // "/mnt/cha…" or "/srv", then "/" and the name cut in its middle.
        const QString folders = c.path.left(slash);
        const qsizetype cut = shown.startsWith(folders + QLatin1Char('/'))
                                  ? folders.size()
                                  : shown.indexOf(kEllipsis + QLatin1Char('/')) + 1;
        ASSERT_GT(cut, 0) << shown.toStdString();
        const QString beginning = shown.left(cut);
        if (beginning != kEllipsis) {
          EXPECT_LE(width(beginning), c.room / 4) << shown.toStdString();
        }
        EXPECT_TRUE(beginning == folders || (beginning.endsWith(kEllipsis) && c.path.startsWith(beginning.chopped(1))))
            << shown.toStdString();
        EXPECT_TRUE(CutInTheMiddle(shown.mid(cut + 1), last.mid(1))) << shown.toStdString();
        break;
      }
    }
  }
}

}  // namespace
}  // namespace qv

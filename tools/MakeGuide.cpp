// Makes one guide of the Help menu: reads its Markdown, fills in the tables
// that are generated from the program itself, and prints it to an A4 PDF in
// the document font, with the pictures it refers to embedded.
//
// A line that reads exactly
//   <!-- table: main-menu -->     the main window's menu commands with a shortcut
//   <!-- table: case-work -->     the shortcuts of the case-work dialogs' menus
//   <!-- table: fee-earners -->   the function keys of the fee-earner box
// is replaced by that table, taken from the program's own windows and
// controls, so that the list cannot drift from what the program does.
//
// Usage: qv_make_guide <guide.md> <out.pdf>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QTextImageFormat>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/frmMain.h"
#include "controls/mdDocumentFont.h"
#include "controls/oFeeEarnerCombo.h"
#include "dialogs/frmCaseWorkForm.h"
#include "dialogs/mdCaseWorkDialogs.h"

namespace {

using qv::frmCaseWorkForm;

QString Cell(QString text) {
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('|'), QStringLiteral("\\|"));
  return text;
}

QString Shortcut(const QKeySequence& keys) { return keys.toString(QKeySequence::PortableText); }

// Every command of a menu bar that has a shortcut, in menu order, as rows
// "menu path | command | keys".
QString MenuRows(const QMenuBar& bar) {
  QString rows;
  const std::function<void(const QMenu&, const QString&)> walk = [&](const QMenu& menu, const QString& path) {
    for (const QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      if (const QMenu* sub = action->menu()) {
        walk(*sub, path + QStringLiteral(" > ") + Cell(sub->title()));
        continue;
      }
      if (action->shortcut().isEmpty()) continue;
      rows += QStringLiteral("| %1 | %2 | %3 |\n").arg(path, Cell(action->text()), Shortcut(action->shortcut()));
    }
  };
  for (const QAction* top : bar.actions())
    if (const QMenu* menu = top->menu()) walk(*menu, Cell(menu->title()));
  return rows;
}

QString MenuTable(const QMenuBar& bar) {
  return QStringLiteral("| Menu | Command | Keys |\n|---|---|---|\n") + MenuRows(bar);
}

// A case-work dialog as the main window opens it: File > Save and Jump To
// leading to every one of the four list dialogs.
class CaseWorkMenus : public frmCaseWorkForm {
 public:
  CaseWorkMenus() : frmCaseWorkForm(QStringLiteral("frmGuide"), QStringLiteral("Guide"), 6000, 3000) {
    AddFileSaveMenu();
    AddJumpTo(qv::CaseWorkJumpTargets(qv::CaseWorkDialog::OtherWork), 1800);
  }
};

// The keys of a place in the fee-earner box, without the list's " - ".
QString FeeEarnerKeys(int position) {
  QString label = qv::oFeeEarnerCombo::ShortcutLabel(position);
  if (label.endsWith(QStringLiteral(" - "))) label.chop(3);
  return label;
}

QString FeeEarnerTable() {
  QString table = QStringLiteral("| Keys | Fee earner in the list |\n|---|---|\n");
  for (int first = 1; !FeeEarnerKeys(first).isEmpty(); first += 12) {
    const QString from = FeeEarnerKeys(first);
    const QString to = FeeEarnerKeys(first + 11);
    table += QStringLiteral("| %1 to %2 | %3 to %4 |\n").arg(from, to).arg(first).arg(first + 11);
  }
  return table;
}

QString Generated(const QString& name) {
  if (name == QLatin1String("main-menu")) {
    qv::frmMain window;
    return MenuTable(*window.menuBar());
  }
  if (name == QLatin1String("case-work")) {
    CaseWorkMenus dialog;
    return MenuTable(*dialog.MenuBar());
  }
  if (name == QLatin1String("fee-earners")) return FeeEarnerTable();
  return {};
}

bool FillTables(QString& markdown) {
  const QString marker = QStringLiteral("<!-- table: ");
  QStringList lines = markdown.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(marker) || !trimmed.endsWith(QStringLiteral(" -->"))) continue;
    const QString name = trimmed.mid(marker.size(), trimmed.size() - marker.size() - 4);
    const QString table = Generated(name);
    if (table.isEmpty()) {
      std::fprintf(stderr, "unknown table: %s\n", qPrintable(name));
      return false;
    }
    line = table;
  }
  markdown = lines.join(QLatin1Char('\n'));
  return true;
}

// Loads every picture from the guide's folder into the document and fits
// the wide ones to the text width.
bool EmbedImages(QTextDocument& document, const QDir& folder, qreal textWidth) {
  bool whole = true;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QString name = format.name();
      const QImage image(folder.filePath(name));
      if (image.isNull()) {
        std::fprintf(stderr, "picture not found: %s\n", qPrintable(folder.filePath(name)));
        whole = false;
        continue;
      }
      document.addResource(QTextDocument::ImageResource, QUrl(name), image);
      // Screen pixels at 96 dots per inch, in the document's points.
      qreal width = image.width() * 72.0 / 96.0;
      qreal height = image.height() * 72.0 / 96.0;
      if (width > textWidth) {
        height *= textWidth / width;
        width = textWidth;
      }
      format.setWidth(width);
      format.setHeight(height);
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
  return whole;
}

// Thin rules round the cells, some air inside them and a shaded heading row,
// the tables spanning the text width.
void StyleTables(QTextDocument& document) {
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    QTextTableFormat format = table->format();
    format.setBorder(0.5);
    format.setBorderBrush(QColor(0x99, 0x99, 0x99));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setTopMargin(4);
    format.setBottomMargin(8);
    table->setFormat(format);
    for (int column = 0; column < table->columns(); ++column) {
      QTextTableCell cell = table->cellAt(0, column);
      QTextCharFormat heading = cell.format();
      heading.setBackground(QColor(0xE8, 0xEE, 0xF4));
      cell.setFormat(heading);
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <guide.md> <out.pdf>\n", argv[0]);
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[2]);
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QString markdown = QString::fromUtf8(file.readAll());
  if (!FillTables(markdown)) return 1;

  QPdfWriter writer(out);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                   QPageLayout::Millimeter));
  writer.setResolution(72);  // one device pixel a point
  writer.setCreator(QStringLiteral("Quorvel Pro"));
  const QString title = QFileInfo(out).completeBaseName();
  writer.setTitle(title);

  QTextDocument document;
  document.setDefaultFont(qv::DocumentFont("Times New Roman", 11));
  document.setMarkdown(markdown);
  const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
  document.setPageSize(page.size());
  document.setDocumentMargin(0);
  if (!EmbedImages(document, QFileInfo(source).dir(), page.width())) return 1;
  StyleTables(document);
  document.print(&writer);
  return QFileInfo(out).size() > 0 ? 0 : 1;
}

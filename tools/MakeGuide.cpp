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
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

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

// Loads every picture from the guide's folder into the document, each at
// its size on a screen of 96 dots per inch (so that the text in it prints
// at the size it has on screen), made smaller only where it would be wider
// than the text or taller than most of a page.
bool EmbedImages(QTextDocument& document, const QDir& folder, const QSizeF& page) {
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
      QSizeF size(image.width(), image.height());
      const qreal fit = std::min({1.0, page.width() / size.width(), page.height() * 0.9 / size.height()});
      size *= fit;
      format.setWidth(size.width());
      format.setHeight(size.height());
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
  return whole;
}

// Thin rules round the cells, some air inside them and a shaded heading
// row, the table spanning the text width.
constexpr qreal kTableBorder = 0.5;
constexpr qreal kCellPadding = 3;

void StyleTable(QTextTable& table) {
  QTextTableFormat format = table.format();
  format.setBorder(kTableBorder);
  format.setBorderBrush(QColor(0x99, 0x99, 0x99));
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorderCollapse(true);
  format.setCellPadding(kCellPadding);
  format.setCellSpacing(0);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  format.setTopMargin(4);
  format.setBottomMargin(8);
  table.setFormat(format);
  for (int column = 0; column < table.columns(); ++column) {
    QTextTableCell cell = table.cellAt(0, column);
    QTextCharFormat heading = cell.format();
    heading.setBackground(QColor(0xE8, 0xEE, 0xF4));
    cell.setFormat(heading);
  }
}

void StyleTables(QTextDocument& document) {
  for (QTextFrame* frame : document.rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame)) StyleTable(*table);
}

// ------------------------------------------------------------ pages
//
// The text document lays the guide out on pages of the printed size; what
// it does at a page's foot is then put right here, one place at a time from
// the top, by starting a paragraph, picture or table on a new page or by
// cutting a table in two between rows:
// - a paragraph (a list item counts as one) and a picture stay whole on one
//   page;
// - a heading, and a line that introduces what follows it (ending in ":"),
//   stay on the page of what they introduce;
// - a table row stays whole, a short table stays whole, a table's heading
//   row never stands alone, and each page's part of a table starts with the
//   heading row;
// - the last page holds more than a few lines.
// Nothing is then printed on two pages, so the PDF's text reads once.

// The top and bottom of a stretch of the laid-out document.
struct Span {
  qreal top = 0;
  qreal bottom = 0;
};

// A paragraph, list item, heading or picture (a block of the document's
// root frame), or a table.
struct Item {
  QTextBlock block;
  QTextTable* table = nullptr;
  // The empty paragraph the text document keeps right before a table, if
  // any: a page break before the table goes on it.
  QTextBlock emptyBefore;
  Span span;
  bool keepWithNext = false;
};

// Marks the second part of a table cut in two, whose page break stays.
constexpr int kContinuedTable = QTextFormat::UserProperty + 1;

class Pages {
 public:
  explicit Pages(QTextDocument& document)
      : document_(document), layout_(*document.documentLayout()), height_(document.pageSize().height()) {}

  /// Moves things to the next page until no rule is broken (or a thing that
  /// no page can hold is reached). False when a rule could not be kept.
  bool Paginate() {
    bool lastPageDone = false;
    for (int round = 0; round < 1000; ++round) {
      document_.pageCount();  // lays the whole document out
      Collect();
      if (FixFirstFault()) continue;
      if (!lastPageDone && FixLastPage()) {
        lastPageDone = true;
        continue;
      }
      return kept_;
    }
    std::fprintf(stderr, "the guide's pages did not settle\n");
    return false;
  }

 private:
  static constexpr qreal kEpsilon = 0.5;
  // A table of this many rows or fewer, its heading row counted, is not cut.
  static constexpr int kShortTable = 7;

  int PageOf(qreal top) const { return static_cast<int>(std::floor((top + kEpsilon) / height_)); }
  int PageOfEnd(qreal bottom) const { return static_cast<int>(std::floor((bottom - kEpsilon) / height_)); }
  bool OnOnePage(const Span& span) const { return PageOf(span.top) == PageOfEnd(span.bottom); }

  Span BlockSpan(const QTextBlock& block) const {
    const QRectF rect = layout_.blockBoundingRect(block);
    return {rect.top(), rect.bottom()};
  }

  // A table row from the top of its highest cell text to the foot of its
  // lowest, with the padding and rules round them.
  Span RowSpan(QTextTable& table, int row) const {
    Span span{std::numeric_limits<qreal>::max(), std::numeric_limits<qreal>::lowest()};
    for (int column = 0; column < table.columns(); ++column) {
      const QTextTableCell cell = table.cellAt(row, column);
      const int end = cell.lastCursorPosition().block().blockNumber();
      for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid() && block.blockNumber() <= end;
           block = block.next()) {
        const Span text = BlockSpan(block);
        span.top = std::min(span.top, text.top);
        span.bottom = std::max(span.bottom, text.bottom);
      }
    }
    span.top -= kCellPadding + kTableBorder;
    span.bottom += kCellPadding + kTableBorder;
    return span;
  }

  static bool IsPicture(const QTextBlock& block) {
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) return true;
    return false;
  }

  static bool IsEmpty(const QTextBlock& block) { return block.text().isEmpty() && !IsPicture(block); }

  static bool KeepsWithNext(const QTextBlock& block) {
    if (block.blockFormat().headingLevel() > 0) return true;
    return !block.textList() && block.text().trimmed().endsWith(QLatin1Char(':'));
  }

  void Collect() {
    items_.clear();
    QTextBlock previous;
    for (auto it = document_.rootFrame()->begin(); !it.atEnd(); ++it) {
      Item item;
      if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
        item.table = table;
        if (previous.isValid() && IsEmpty(previous)) item.emptyBefore = previous;
        item.span = {RowSpan(*table, 0).top, RowSpan(*table, table->rows() - 1).bottom};
        previous = QTextBlock();
      } else if (it.currentBlock().isValid()) {
        previous = it.currentBlock();
        // An empty paragraph (one the text document keeps beside a table)
        // takes no room.
        if (IsEmpty(previous)) continue;
        item.block = previous;
        item.span = BlockSpan(item.block);
        item.keepWithNext = KeepsWithNext(item.block);
      } else {
        continue;
      }
      items_.push_back(item);
    }
  }

  bool AtPageTop(std::size_t i) const {
    return i == 0 || PageOfEnd(items_[i - 1].span.bottom) < PageOf(items_[i].span.top);
  }

  // The first of the things that must stay on one page with item i: the
  // headings and lead-in lines right before it.
  std::size_t ChainStart(std::size_t i) const {
    while (i > 0 && items_[i - 1].keepWithNext) --i;
    return i;
  }

  // Where the first thing that item i introduces ends: a table's first row
  // under its heading row, or the whole of anything else.
  qreal FirstContentBottom(const Item& item) const {
    if (item.table && item.table->rows() > 1) return RowSpan(*item.table, 1).bottom;
    return item.span.bottom;
  }

  static void SetPageBreak(const QTextBlock& block, bool on) {
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    QTextCursor(block).setBlockFormat(format);
  }

  static void SetPageBreak(QTextTable& table, bool on) {
    QTextTableFormat format = table.format();
    format.setPageBreakPolicy(on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    table.setFormat(format);
  }

  static bool HasPageBreak(const Item& item) {
    const auto policy = item.table ? (item.emptyBefore.isValid() ? item.emptyBefore.blockFormat().pageBreakPolicy()
                                                                 : item.table->format().pageBreakPolicy())
                                   : item.block.blockFormat().pageBreakPolicy();
    return policy & QTextFormat::PageBreak_AlwaysBefore;
  }

  static void SetPageBreak(const Item& item, bool on) {
    if (item.table && item.emptyBefore.isValid()) {
      SetPageBreak(item.emptyBefore, on);
    } else if (item.table) {
      SetPageBreak(*item.table, on);
    } else {
      SetPageBreak(item.block, on);
    }
  }

  // Moves item i, with what must stay with it, to the next page; when that
  // is already the top of a page, item i alone; when item i is itself the
  // top of a page, it is taller than a page and stays.
  bool MoveToNextPage(std::size_t i, const char* rule) {
    const std::size_t start = ChainStart(i);
    if (!AtPageTop(start)) {
      SetPageBreak(items_[start], true);
      return true;
    }
    if (start != i && !AtPageTop(i)) {
      SetPageBreak(items_[i], true);
      return true;
    }
    Refuse(items_[i], rule);
    return false;
  }

  void Refuse(const Item& item, const char* rule) {
    const QString what = item.table ? QStringLiteral("a table") : item.block.text().left(40);
    const QString key = QString::fromLatin1(rule) + what;
    if (refused_.contains(key)) return;
    refused_.insert(key);
    std::fprintf(stderr, "page rule not kept (%s): %s\n", rule, qPrintable(what));
    kept_ = false;
  }

  // Puts right the first place, from the top, where a rule is broken; false
  // when there is none (or only those that cannot be put right).
  bool FixFirstFault() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Item& item = items_[i];
      // A page break after something that already reached the next page
      // would leave that page empty.
      if (i > 0 && HasPageBreak(item) && PageOfEnd(items_[i - 1].span.bottom) < PageOf(item.span.top) - 1) {
        SetPageBreak(item, false);
        return true;
      }
      if (item.table) {
        if (FixTable(i)) return true;
      } else if (!OnOnePage(item.span)) {
        if (MoveToNextPage(i, IsPicture(item.block) ? "whole picture" : "whole paragraph")) return true;
      }
      if (item.keepWithNext && i + 1 < items_.size() &&
          PageOfEnd(item.span.bottom) != PageOfEnd(FirstContentBottom(items_[i + 1]))) {
        if (MoveToNextPage(i, "heading with what follows")) return true;
      }
    }
    return false;
  }

  bool FixTable(std::size_t i) {
    QTextTable& table = *items_[i].table;
    if (table.rows() < 2) return false;
    const int page = PageOf(items_[i].span.top);
    if (PageOfEnd(RowSpan(table, 1).bottom) != page) return MoveToNextPage(i, "heading row with a row");
    for (int row = 2; row < table.rows(); ++row) {
      if (PageOfEnd(RowSpan(table, row).bottom) == page) continue;
      // A short table goes whole to the next page; a long one is cut with at
      // least two rows on each side.
      if ((row == 2 || table.rows() <= kShortTable) && MoveToNextPage(i, "table rows together")) return true;
      SplitTable(table, row + 1 == table.rows() && row > 2 ? row - 1 : row);
      return true;
    }
    return false;
  }

  // Cuts the table before `row`: that row and those after it go to a new
  // table on the next page, under a copy of the heading row, the columns as
  // wide as they were.
  void SplitTable(QTextTable& table, int row) {
    const int rows = table.rows();
    const int columns = table.columns();
    QTextTableFormat format = table.format();
    const QRectF frame = layout_.frameBoundingRect(&table);
    QList<QTextLength> widths;
    qreal previous = 0;
    for (int column = 1; column <= columns; ++column) {
      const qreal edge =
          column == columns
              ? frame.width()
              : layout_.blockBoundingRect(table.cellAt(0, column).firstCursorPosition().block()).left() - frame.left() -
                    kCellPadding - kTableBorder;
      widths << QTextLength(QTextLength::PercentageLength, 100 * (edge - previous) / frame.width());
      previous = edge;
    }
    format.setColumnWidthConstraints(widths);
    table.setFormat(format);

    format.setProperty(kContinuedTable, true);
    QTextCursor after(&document_);
    after.setPosition(table.lastPosition() + 1);
    QTextTable* rest = after.insertTable(rows - row + 1, columns, format);
    const auto copyRow = [&](int from, int to) {
      for (int column = 0; column < columns; ++column) {
        const QTextTableCell source = table.cellAt(from, column);
        QTextCursor selection = source.firstCursorPosition();
        selection.setPosition(source.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QTextTableCell target = rest->cellAt(to, column);
        QTextCursor cursor = target.firstCursorPosition();
        cursor.setBlockFormat(source.firstCursorPosition().blockFormat());
        cursor.insertFragment(selection.selection());
        target.setFormat(source.format());
      }
    };
    copyRow(0, 0);
    for (int from = row; from < rows; ++from) copyRow(from, from - row + 1);
    table.removeRows(row, rows - row);
    // The new part starts the next page.
    document_.pageCount();
    Collect();
    for (const Item& item : items_)
      if (item.table == rest) SetPageBreak(item, true);
  }

  // A last page of a line or two takes the last things of the page before
  // it, so that it holds at least a few lines. The page breaks after the
  // new one are then found afresh.
  bool FixLastPage() {
    if (items_.empty()) return false;
    const qreal end = items_.back().span.bottom;
    const int last = PageOfEnd(end);
    const qreal minimum = 6 * LineHeight();
    const qreal onLast = end - last * height_;
    if (last == 0 || onLast >= minimum) return false;
    for (std::size_t i = items_.size(); i-- > 1;) {
      if (PageOf(items_[i].span.top) != last - 1) continue;
      const std::size_t start = ChainStart(i);
      if (AtPageTop(start) || PageOf(items_[start].span.top) != last - 1) continue;
      if (onLast + (last * height_ - items_[start].span.top) < minimum) continue;
      for (std::size_t later = start + 1; later < items_.size(); ++later) {
        const Item& item = items_[later];
        if (!item.table || !item.table->format().hasProperty(kContinuedTable)) SetPageBreak(item, false);
      }
      SetPageBreak(items_[start], true);
      return true;
    }
    return false;
  }

  // The height of a line of the guide's text.
  qreal LineHeight() const {
    for (const Item& item : items_)
      if (!item.table && item.block.blockFormat().headingLevel() == 0 && item.block.layout()->lineCount() > 1)
        return item.block.layout()->lineAt(1).y() - item.block.layout()->lineAt(0).y();
    return QFontMetricsF(document_.defaultFont()).lineSpacing();
  }

  QTextDocument& document_;
  QAbstractTextDocumentLayout& layout_;
  const qreal height_;
  std::vector<Item> items_;
  QSet<QString> refused_;
  bool kept_ = true;
};

// Prints the laid-out pages one by one. A line that ends exactly at a
// page's foot would also reach a hair into the next page's clip, so the
// next page would carry it too, out of sight above its top margin but
// still in its text (found twice by a search, copied twice); each page
// draws only what lies more than a pixel inside it.
bool PrintPages(QTextDocument& document, QPdfWriter& writer) {
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const QSizeF page = document.pageSize();
  const int pages = document.pageCount();
  for (int p = 0; p < pages; ++p) {
    if (p > 0 && !writer.newPage()) return false;
    const QRectF view(0, p * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view.adjusted(0, 1, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
  }
  return painter.end();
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
  // The document's unit is a screen pixel (96 to the inch), the unit in
  // which its fonts are laid out and its pictures were taken, so that the
  // text prints at its point size and a picture at its size on screen.
  writer.setResolution(96);
  writer.setCreator(QStringLiteral("Quorvel Pro"));
  const QString title = QFileInfo(out).completeBaseName();
  writer.setTitle(title);

  QTextDocument document;
  document.setDefaultFont(qv::DocumentFont("Times New Roman", 11));
  document.setMarkdown(markdown);
  const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
  document.setPageSize(page.size());
  document.setDocumentMargin(0);
  if (!EmbedImages(document, QFileInfo(source).dir(), page.size())) return 1;
  StyleTables(document);
  // A rule the pages cannot keep is reported; the guide is printed all the
  // same.
  Pages(document).Paginate();
  if (!PrintPages(document, writer)) return 1;
  return QFileInfo(out).size() > 0 ? 0 : 1;
}

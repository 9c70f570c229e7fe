#pragma once

#include <array>
#include <cstdint>

#include "generate/ExportItemTypes.h"

namespace qv {

class PreviewGrid;
class clsPROBill;
class clsPROExportItem;
class clsPROExportItemHolder;
class clsPROPreviewJumpLinks;

/// Draws the documents with money columns (the bill, the CLS schedule and
/// the estimate) into the preview: the columns and header row, one row or
/// more per export row by the document's table of drawers, and the shaded
/// finish. The bill's settings are read once, when the drawer is made.
class MoneyPreviewDrawer {
 public:
  /// What an export row of a kind is drawn as.
  enum class Drawer : std::uint8_t {
    None,
    RatesApplied,
    Text,
    ProfitCosts,
    Disbursement,
    SubTotal,
    FixedCosts,
    VAT,
    Summary,
    PageBreak,
    Note,
  };

  MoneyPreviewDrawer(PreviewGrid& grid, const clsPROBill& bill, ExportDocument document);

  /// The drawer of an item type in this document.
  Drawer DrawerFor(std::int32_t itemType) const;

  /// Painting off, grid cleared, font, columns and the header row; for a
  /// bill of a layout it has no columns for, one column with a notice
  /// naming the layout.
  void Init();
  /// Every row of the list; jump links into links. Nothing for a bill of a
  /// layout it has no columns for.
  void Draw(const clsPROExportItemHolder& list, clsPROPreviewJumpLinks& links);
  /// One export row (hidden, ignored and jump-link rows are the list
  /// drawer's business).
  void DrawItem(const clsPROExportItem& item);
  /// The shaded finish (the plain one under a notice).
  void DeInit();

 private:
  struct Columns {
    long profitCosts = 0;
    long disbursements = 0;
    long vat = 0;
  };
  const Columns& ColumnsOf(const clsPROExportItem& item) const;

  void DrawText(const clsPROExportItem& item);
  void DrawProfitCosts(const clsPROExportItem& item);
  void DrawDisbursement(const clsPROExportItem& item);
  void DrawSubTotal(const clsPROExportItem& item);
  void DrawVAT(const clsPROExportItem& item);
  void DrawSummary(const clsPROExportItem& item, bool styled);
  void DrawRatesAppliedItem(const clsPROExportItem& item);
  void DrawNote(const clsPROExportItem& item);
  void ItemNumber(const clsPROExportItem& item);
  void TextCell(const clsPROExportItem& item, bool withAdditional);
  void NoteMarker(const clsPROExportItem& item);

  PreviewGrid& grid_;
  const clsPROBill& bill_;
  ExportDocument document_;
  enum class Layout { None, ThreeColumn, FourColumn, SixColumn } layout_ = Layout::None;
  bool subTotals_ = false;
  bool vatOnItems_ = false;
  bool showNotes_ = false;
  bool dibsInBold_ = false;
  /// [0] the inter partes (or only) group, [1] the CLS group of a six-column bill.
  std::array<Columns, 2> columns_{};
};

}  // namespace qv

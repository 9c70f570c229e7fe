#pragma once

#include <functional>
#include <string>

namespace qv {

class PreviewGrid;
class clsPROExportItem;
class clsPROExportItemHolder;
class clsPROPreviewJumpLinks;

/// The first steps of every preview's initialiser: painting off, every row
/// and column cleared, the preview font set up.
void PreviewBeginInit(PreviewGrid& grid);

/// The separator of page breaks: 104 times a dash and a space.
const std::string& PreviewSeparatorLine();

/// Draws an export list: progress "Drawing" once per row, hidden and ignored
/// rows skipped, a jump link for each jump-link row (its text and the rows
/// drawn so far), every other row handed to the document's drawer.
void PreviewDrawExportList(PreviewGrid& grid, const clsPROExportItemHolder& list, clsPROPreviewJumpLinks& links,
                           const std::function<void(const clsPROExportItem&)>& drawItem);

/// The finish of the documents drawn from export lists: every cell of the
/// odd-numbered columns shaded, the rows fitted, painting on.
void PreviewShadedFinish(PreviewGrid& grid);
/// The finish of the sheets: the rows fitted, painting on.
void PreviewPlainFinish(PreviewGrid& grid);

/// Writes the separator line into every column of a new row with an empty
/// row before it.
void PreviewDrawPageBreak(PreviewGrid& grid);

}  // namespace qv

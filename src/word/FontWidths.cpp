#include "word/FontWidths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ProgramContext.h"
#include "services/Windows1252.h"
#include "services/mdFontSubstitutes.h"
#include "services/mdTextCase.h"

namespace qv {
namespace {

constexpr int kFaces = 6;  // the built-in faces, then the widest of the common ones

struct Row {
  char32_t code;
  int regular[kFaces];
  int bold[kFaces];
};

constexpr Row kRows[256] = {
#include "word/FontWidthsData.inc"
};

// The built-in faces, by their column in the rows; the faces that share
// their widths are found through MetricTwinOf.
constexpr std::string_view kBuiltIn[] = {"Liberation Serif", "Liberation Sans", "Liberation Mono", "Carlito",
                                         "Caladea"};
constexpr int kWidestColumn = kFaces - 1;

/// The widths of a column of the rows; a character without a glyph there
/// takes the widest of the common faces, or one em.
std::shared_ptr<const FontWidths::Table> ColumnTable(int column) {
  auto table = std::make_shared<FontWidths::Table>();
  for (int b = 0; b < 256; ++b) {
    const Row& row = kRows[b];
    const auto pick = [&](const int* widths) {
      const int w = widths[column] > 0 ? widths[column] : widths[kWidestColumn];
      return static_cast<std::uint16_t>(w > 0 ? w : FontWidths::kEm);
    };
    table->regular[static_cast<std::size_t>(b)] = pick(row.regular);
    table->bold[static_cast<std::size_t>(b)] = pick(row.bold);
  }
  return table;
}

const std::shared_ptr<const FontWidths::Table>& BuiltInTable(int column) {
  static const std::array<std::shared_ptr<const FontWidths::Table>, kFaces> tables = [] {
    std::array<std::shared_ptr<const FontWidths::Table>, kFaces> all;
    for (int c = 0; c < kFaces; ++c) all[static_cast<std::size_t>(c)] = ColumnTable(c);
    return all;
  }();
  return tables[static_cast<std::size_t>(column)];
}

/// The widths of the installed face, its missing characters as the widest
/// of the common faces; none when it is not installed.
std::shared_ptr<const FontWidths::Table> InstalledTable(std::string_view name) {
  IFontFaces* fonts = ProgramContext::Current().Fonts;
  if (fonts == nullptr || name.empty()) return nullptr;
  std::u32string characters(256, U'\0');
  for (int b = 0; b < 256; ++b) characters[static_cast<std::size_t>(b)] = kRows[b].code;
  const std::shared_ptr<const FontWidths::Table>& widest = BuiltInTable(kWidestColumn);
  auto table = std::make_shared<FontWidths::Table>(*widest);
  for (bool bold : {false, true}) {
    const std::optional<std::vector<int>> advances = fonts->Advances(name, bold, characters);
    if (!advances || advances->size() != characters.size()) return nullptr;
    auto& widths = bold ? table->bold : table->regular;
    for (std::size_t b = 0; b < 256; ++b)
      if ((*advances)[b] > 0 && kRows[b].code >= 0x20)
        widths[b] = static_cast<std::uint16_t>(std::min((*advances)[b], 0xFFFF));
  }
  return table;
}

}  // namespace

FontWidths FontWidths::ForFont(std::string_view name) {
  const std::string_view twin = MetricTwinOf(name);
  const std::string_view face = twin.empty() ? name : twin;
  for (int c = 0; c < kWidestColumn; ++c)
    if (EqualsIgnoringCase(face, kBuiltIn[c])) return FontWidths(BuiltInTable(c), Source::BuiltIn);
  if (auto installed = InstalledTable(name)) return FontWidths(std::move(installed), Source::Installed);
  return FontWidths(BuiltInTable(kWidestColumn), Source::Widest);
}

int FontWidths::Advance(char32_t c, bool bold) const {
  // The C1 controls that stand for the bytes Windows-1252 leaves undefined
  // have no glyph.
  const int byte = c >= 0x80 && c < 0xA0 ? -1 : Windows1252::FromCodePoint(c);
  if (byte < 0) return kEm;
  const auto& widths = bold ? table_->bold : table_->regular;
  return widths[static_cast<std::size_t>(byte)];
}

}  // namespace qv

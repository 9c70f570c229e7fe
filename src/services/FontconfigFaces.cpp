/*
 * Answers width questions in two steps: Match asks fontconfig which file and face index hold a
 * family, and Read has FreeType take the advances from that file. Advances joins the two and
 * remembers the outcome under family, weight and characters. The fontconfig and FreeType handles
 * are made at first need and stay until the destructor frees them.
 */
#include "services/FontconfigFaces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <utility>

#include "services/mdTextCase.h"

namespace qv {

FontconfigFaces::FontconfigFaces() = default;

FontconfigFaces::~FontconfigFaces() {
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
  if (config_ != nullptr) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

std::optional<std::vector<int>> FontconfigFaces::Advances(std::string_view family, bool bold,
                                                          std::u32string_view characters) {
  // The family is kept as spelled, so two spellings that differ only in case are looked up and
  // stored apart, though Match treats them alike.
  auto key = std::make_tuple(std::string(family), bold, std::u32string(characters));
  if (auto known = answers_.find(key); known != answers_.end()) return known->second;
  std::optional<std::vector<int>> answer;
  if (const auto face = Match(family, bold)) answer = Read(face->first, face->second, characters);
  // A failure is stored as well, so a family that is not installed is searched for only once; a
  // font installed later goes unnoticed by this object.
  answers_.emplace(std::move(key), answer);
  return answer;
}

std::optional<std::pair<std::string, int>> FontconfigFaces::Match(std::string_view family, bool bold) {
  // A name with a NUL in it names no font.
  if (family.empty() || family.find('\0') != std::string_view::npos) return std::nullopt;
  if (config_ == nullptr) config_ = FcInitLoadConfigAndFonts();
  auto* config = static_cast<FcConfig*>(config_);
  if (config == nullptr) return std::nullopt;
  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch: the first applies the configuration's rules,
  // the second fills in what the pattern still leaves open.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;
  std::optional<std::pair<std::string, int>> found;
  // The best match may be another face standing in for the family: it
  // counts only when it bears the family's name.
  bool named = false;
  // The strings fetched below belong to the match pattern, so the file name is copied into the
  // result before the pattern is destroyed.
  FcChar8* value = nullptr;
  // A face can carry several family names, for example in different languages, so they are tried
  // in turn until one fits.
  for (int i = 0; !named && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    named = EqualsIgnoringCase(reinterpret_cast<const char*>(value), family);
  FcBool scalable = FcFalse;
  FcChar8* file = nullptr;
  int index = 0;
  if (named && FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    found.emplace(reinterpret_cast<const char*>(file), index);
  }
  FcPatternDestroy(match);
  return found;
}

std::optional<std::vector<int>> FontconfigFaces::Read(const std::string& file, int index,
                                                      std::u32string_view characters) {
  if (library_ == nullptr) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    library_ = library;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), index, &face) != 0) return std::nullopt;
  std::optional<std::vector<int>> widths;
  if (FT_IS_SCALABLE(face) && face->units_per_EM > 0 && FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
    // Every width starts at 0, so a character skipped below keeps its place in the list.
    widths.emplace(characters.size(), 0);
    const long long units = face->units_per_EM;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const FT_UInt glyph = FT_Get_Char_Index(face, characters[i]);
      FT_Fixed advance = 0;
      if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0 || advance <= 0) continue;
      // Thousandths of an em, rounded up, so that no width is understated.
      (*widths)[i] = static_cast<int>((static_cast<long long>(advance) * 1000 + units - 1) / units);
    }
  }
  FT_Done_Face(face);
  return widths;
}

}  // namespace qv

#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "services/ServiceInterfaces.h"

namespace qv {

/// The installed fonts as fontconfig finds them, their widths read from
/// their files by FreeType. A family is installed when fontconfig's best
/// match for it bears its name; the face asked for is the upright one of
/// normal width, bold or regular. Answers are kept for the length of the
/// object's life, since a document asks for the same face again and again.
class FontconfigFaces : public IFontFaces {
 public:
  FontconfigFaces();
  ~FontconfigFaces() override;
  FontconfigFaces(const FontconfigFaces&) = delete;
  FontconfigFaces& operator=(const FontconfigFaces&) = delete;

  std::optional<std::vector<int>> Advances(std::string_view family, bool bold,
                                           std::u32string_view characters) override;

 private:
  /// The file and face index of the installed face, or nothing.
  std::optional<std::pair<std::string, int>> Match(std::string_view family, bool bold);
  std::optional<std::vector<int>> Read(const std::string& file, int index, std::u32string_view characters);

  void* config_ = nullptr;   // FcConfig, made at the first question
  void* library_ = nullptr;  // FT_Library, likewise
  std::map<std::tuple<std::string, bool, std::u32string>, std::optional<std::vector<int>>> answers_;
};

}  // namespace qv

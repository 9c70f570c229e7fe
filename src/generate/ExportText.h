#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace qv {

/// A text of an export row that most rows leave at its default: one pointer
/// wide, holding its characters on the heap only while it differs from the
/// default. It reads as a std::string (the default is one shared string) and
/// takes a std::string, a string_view or a C string. A copy copies the
/// characters.
template <const char* Default>
class BasicExportText {
 public:
  BasicExportText() = default;
  BasicExportText(std::string_view text) { Assign(text); }
  BasicExportText(const char* text) { Assign(std::string_view(text)); }
  BasicExportText(const std::string& text) { Assign(std::string_view(text)); }
  BasicExportText(std::string&& text) { Assign(std::move(text)); }
  BasicExportText(const BasicExportText& other) { Assign(std::string_view(other.str())); }
  BasicExportText(BasicExportText&&) noexcept = default;
  BasicExportText& operator=(const BasicExportText& other) {
    if (this != &other) Assign(std::string_view(other.str()));
    return *this;
  }
  BasicExportText& operator=(BasicExportText&&) noexcept = default;
  BasicExportText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  BasicExportText& operator=(const char* text) {
    Assign(std::string_view(text));
    return *this;
  }
  BasicExportText& operator=(const std::string& text) {
    Assign(std::string_view(text));
    return *this;
  }
  BasicExportText& operator=(std::string&& text) {
    Assign(std::move(text));
    return *this;
  }
  ~BasicExportText() = default;

  /// The text; the shared default while it is the default.
  const std::string& str() const { return text_ ? *text_ : DefaultText(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }

  bool empty() const { return str().empty(); }
  std::size_t size() const { return str().size(); }
  const char* c_str() const { return str().c_str(); }

  BasicExportText& operator+=(std::string_view more) {
    if (more.empty()) return *this;
    std::string joined = str();
    joined += more;
    Assign(std::move(joined));
    return *this;
  }

  // The overloads between two texts take exactly two of them, so that a text
  // against a string or a literal finds the string_view overload alone.
  template <std::same_as<BasicExportText> T>
  friend bool operator==(const T& a, const T& b) {
    return a.str() == b.str();
  }
  friend bool operator==(const BasicExportText& a, std::string_view b) { return std::string_view(a.str()) == b; }

  template <std::same_as<BasicExportText> T>
  friend std::string operator+(const T& a, const T& b) {
    return a.str() + b.str();
  }
  friend std::string operator+(const BasicExportText& a, std::string_view b) {
    std::string joined = a.str();
    joined += b;
    return joined;
  }
  friend std::string operator+(std::string_view a, const BasicExportText& b) {
    std::string joined(a);
    joined += b.str();
    return joined;
  }

  friend std::ostream& operator<<(std::ostream& out, const BasicExportText& text) { return out << text.str(); }

 private:
  static const std::string& DefaultText() {
    static const std::string text(Default);
    return text;
  }
  void Assign(std::string_view text) {
    if (text == DefaultText()) {
      text_.reset();
    } else if (text_) {
      text_->assign(text);
    } else {
      text_ = std::make_unique<std::string>(text);
    }
  }
  void Assign(std::string&& text) {
    if (text == DefaultText()) {
      text_.reset();
    } else if (text_) {
      *text_ = std::move(text);
    } else {
      text_ = std::make_unique<std::string>(std::move(text));
    }
  }

  // Null while the text is the default: then nothing is held on the heap.
  std::unique_ptr<std::string> text_;
};

inline constexpr char kExportTextDefault[] = "";
inline constexpr char kExportTimeDefault[] = "00:00";

/// A row text empty by default.
using ExportText = BasicExportText<kExportTextDefault>;
/// A row time, "00:00" by default.
using ExportTime = BasicExportText<kExportTimeDefault>;

}  // namespace qv

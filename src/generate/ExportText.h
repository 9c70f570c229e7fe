#pragma once

#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

/// A text of an export row that most rows leave empty: one pointer wide,
/// holding its characters on the heap only once it has any. It reads as a
/// std::string (an empty one is a shared empty string) and takes a
/// std::string, a string_view or a C string. A copy copies the characters.
class ExportText {
 public:
  ExportText() = default;
  ExportText(std::string_view text) { Assign(text); }
  ExportText(const char* text) { Assign(std::string_view(text)); }
  ExportText(const std::string& text) { Assign(std::string_view(text)); }
  ExportText(std::string&& text) { Assign(std::move(text)); }
  ExportText(const ExportText& other) { Assign(std::string_view(other.str())); }
  ExportText(ExportText&&) noexcept = default;
  ExportText& operator=(const ExportText& other) {
    if (this != &other) Assign(std::string_view(other.str()));
    return *this;
  }
  ExportText& operator=(ExportText&&) noexcept = default;
  ExportText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  ExportText& operator=(const char* text) {
    Assign(std::string_view(text));
    return *this;
  }
  ExportText& operator=(const std::string& text) {
    Assign(std::string_view(text));
    return *this;
  }
  ExportText& operator=(std::string&& text) {
    Assign(std::move(text));
    return *this;
  }
  ~ExportText() = default;

  /// The text; the shared empty string while there is none.
  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }

  bool empty() const { return !text_; }
  std::size_t size() const { return text_ ? text_->size() : 0; }
  const char* c_str() const { return str().c_str(); }

  ExportText& operator+=(std::string_view more);

  // The overloads between two texts take exactly two ExportTexts, so that a
  // text against a string or a literal finds the string_view overload alone.
  template <std::same_as<ExportText> T>
  friend bool operator==(const T& a, const T& b) {
    return a.str() == b.str();
  }
  friend bool operator==(const ExportText& a, std::string_view b) { return std::string_view(a.str()) == b; }

  template <std::same_as<ExportText> T>
  friend std::string operator+(const T& a, const T& b) {
    return a.str() + b.str();
  }
  friend std::string operator+(const ExportText& a, std::string_view b) {
    std::string joined = a.str();
    joined += b;
    return joined;
  }
  friend std::string operator+(std::string_view a, const ExportText& b) {
    std::string joined(a);
    joined += b.str();
    return joined;
  }

 private:
  static const std::string& Empty();
  void Assign(std::string_view text);
  void Assign(std::string&& text);

  // Null while the text is empty: an empty text holds nothing on the heap.
  std::unique_ptr<std::string> text_;
};

std::ostream& operator<<(std::ostream& out, const ExportText& text);

}  // namespace qv

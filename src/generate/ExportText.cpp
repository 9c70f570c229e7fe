/*
 * Stores a row's text through one owning pointer, where null stands for the empty text. Assigning
 * an empty text frees the string, any other text reuses the string already held or makes one, and
 * appending nothing leaves the pointer as it was.
 */
#include "generate/ExportText.h"

#include <ostream>

namespace qv {

const std::string& ExportText::Empty() {
  static const std::string empty;
  return empty;
}

void ExportText::Assign(std::string_view text) {
  if (text.empty()) {
    text_.reset();
  } else if (text_) {
    text_->assign(text);
  } else {
    text_ = std::make_unique<std::string>(text);
  }
}

void ExportText::Assign(std::string&& text) {
  if (text.empty()) {
    text_.reset();
  } else if (text_) {
    *text_ = std::move(text);
  } else {
    text_ = std::make_unique<std::string>(std::move(text));
  }
}

ExportText& ExportText::operator+=(std::string_view more) {
  if (more.empty()) return *this;
  if (text_) {
    text_->append(more);
  } else {
    text_ = std::make_unique<std::string>(more);
  }
  return *this;
}

std::ostream& operator<<(std::ostream& out, const ExportText& text) { return out << text.str(); }

}  // namespace qv

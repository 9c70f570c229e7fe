#pragma once

#include <string>

#include "services/ServiceInterfaces.h"

class QProgressBar;

namespace qv {

/// The footer's progress bar as the services see it: its maximum, value
/// and the text drawn on it.
class QtProgressDisplay : public IProgressDisplay {
 public:
  explicit QtProgressDisplay(QProgressBar* bar);

  long Max() const override;
  long Value() const override;
  std::string Text() const override { return text_; }
  void SetMax(long value) override;
  void SetValue(long value) override;
  void SetText(const std::string& text) override;
  void ProcessEvents() override;

 private:
  QProgressBar* bar_;
  std::string text_;
};

}  // namespace qv

#pragma once

#include <QProgressBar>
#include <QString>
#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// The footer's progress bar: a maximum, a value and a text drawn on the
/// bar, driven by SetProgress, GetProgress and ResetProgress.
class oProgressBar : public QProgressBar, public IProgressDisplay {
  Q_OBJECT

 public:
  explicit oProgressBar(QWidget* parent = nullptr);

  long Max() const override { return maximum(); }
  long Value() const override { return value(); }
  std::string Text() const override { return text_.toStdString(); }
  void SetMax(long value) override;
  void SetValue(long value) override;
  void SetText(const std::string& text) override;
  void ProcessEvents() override;

  /// The text drawn on the bar, exactly as given (no placeholders).
  QString text() const override { return text_; }

 private:
  QString text_;
};

}  // namespace qv

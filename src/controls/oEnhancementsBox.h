#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace qv {

class EnhancementPickerRow;
class clsPROPart;

/// The enhancement links of an attendance or a documents item: one row for
/// the bill and one for the CLS schedule, each a tick box with a list of
/// the part's enhancements.
class oEnhancementsBox : public QWidget {
  Q_OBJECT
  // Design setting, by its key.
  Q_PROPERTY(bool ShowCLSEnhancements READ ShowCLSEnhancements WRITE ShowCLSEnhancements)
 public:
  /// Sizes in twips.
  static constexpr int kWidth = 4335;
  static constexpr int kHeight = 1005;
  static constexpr int kHeightWithoutCLS = 390;

  /// Fills the lists from the part's enhancements (none: empty lists).
  explicit oEnhancementsBox(std::shared_ptr<clsPROPart> part, QWidget* parent = nullptr);

  bool ShowCLSEnhancements() const { return showCLSEnhancements_; }
  void ShowCLSEnhancements(bool value);
  bool IncludeInEnhancements() const;
  void IncludeInEnhancements(bool value);
  bool IncludeInCLSScheduleEnhancements() const;
  void IncludeInCLSScheduleEnhancements(bool value);
  std::string EnhancementUniqueID() const;
  void EnhancementUniqueID(const std::string& uniqueID);
  std::string CLSScheduleEnhancementUniqueID() const;
  void CLSScheduleEnhancementUniqueID(const std::string& uniqueID);

  EnhancementPickerRow* EnhancementRow() const { return enhancement_; }
  EnhancementPickerRow* CLSScheduleRow() const { return clsSchedule_; }

 private:
  void Size();

  EnhancementPickerRow* enhancement_;
  EnhancementPickerRow* clsSchedule_;
  bool showCLSEnhancements_ = true;
};

}  // namespace qv

#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace qv {

class EnhancementPickerRow;
class clsPROPart;

/// The enhancement links of one kind of a party's communications: rows for
/// the inter partes bill, the CLS bill and the CLS schedule.
class oPartyEnhancementsBox : public QWidget {
  Q_OBJECT
 public:
  /// Sizes in twips.
  static constexpr int kWidth = 4695;
  static constexpr int kHeight = 1635;

  /// Fills the lists from the part's enhancements (none: empty lists).
  explicit oPartyEnhancementsBox(std::shared_ptr<clsPROPart> part, QWidget* parent = nullptr);

  bool IncludeInIPEnhancements() const;
  void IncludeInIPEnhancements(bool value);
  bool IncludeInCLSEnhancements() const;
  void IncludeInCLSEnhancements(bool value);
  bool IncludeInCLSScheduleEnhancements() const;
  void IncludeInCLSScheduleEnhancements(bool value);
  std::string IPEnhancementUniqueID() const;
  void IPEnhancementUniqueID(const std::string& uniqueID);
  std::string CLSEnhancementUniqueID() const;
  void CLSEnhancementUniqueID(const std::string& uniqueID);
  std::string CLSScheduleEnhancementUniqueID() const;
  void CLSScheduleEnhancementUniqueID(const std::string& uniqueID);

  EnhancementPickerRow* IPRow() const { return ip_; }
  EnhancementPickerRow* CLSRow() const { return cls_; }
  EnhancementPickerRow* CLSScheduleRow() const { return clsSchedule_; }

 private:
  EnhancementPickerRow* ip_;
  EnhancementPickerRow* cls_;
  EnhancementPickerRow* clsSchedule_;
};

}  // namespace qv

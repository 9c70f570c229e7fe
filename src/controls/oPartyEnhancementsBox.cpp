/*
 * Puts three picker rows, built from the same part, on a white panel of fixed size and passes each
 * include flag and enhancement ID straight to or from its row. The box keeps no copy of these
 * values, so a getter reads the row's present state and a setter touches that one row alone.
 */
#include "controls/oPartyEnhancementsBox.h"

#include "controls/EnhancementPickerRow.h"
#include "controls/mdControlLook.h"

namespace qv {

oPartyEnhancementsBox::oPartyEnhancementsBox(std::shared_ptr<clsPROPart> part, QWidget* parent) : QWidget(parent) {
  setFont(WindowFont());
  // A child widget does not fill its own background by default; without this the white set below
  // would not show.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(colours::kWhite));
  setPalette(white);
  // The box stands at its panel's line: its captions start a few pixels in.
  ip_ = new EnhancementPickerRow(this, part, QStringLiteral("Include in IP Enhancements:"), 0, 60, 2400, 2760);
  // The part is copied into each call, not moved, because all three rows need it.
  cls_ = new EnhancementPickerRow(this, part, QStringLiteral("Include in CLS Enhancements:"), 600, 60, 2400, 2760);
  clsSchedule_ = new EnhancementPickerRow(this, part, QStringLiteral("Include in CLS Schedule Enhancements:"), 1200,
                                          60, 2400, 2760);
  // At 15 twips to the pixel, 4695 by 1635 twips comes to 313 by 109 pixels.
  setFixedSize(TwipsToPixelsX(kWidth, this), TwipsToPixelsY(kHeight, this));
}

bool oPartyEnhancementsBox::IncludeInIPEnhancements() const { return ip_->Include(); }
void oPartyEnhancementsBox::IncludeInIPEnhancements(bool value) { ip_->Include(value); }
bool oPartyEnhancementsBox::IncludeInCLSEnhancements() const { return cls_->Include(); }
void oPartyEnhancementsBox::IncludeInCLSEnhancements(bool value) { cls_->Include(value); }
bool oPartyEnhancementsBox::IncludeInCLSScheduleEnhancements() const { return clsSchedule_->Include(); }
void oPartyEnhancementsBox::IncludeInCLSScheduleEnhancements(bool value) { clsSchedule_->Include(value); }
std::string oPartyEnhancementsBox::IPEnhancementUniqueID() const { return ip_->EnhancementUniqueID(); }
void oPartyEnhancementsBox::IPEnhancementUniqueID(const std::string& id) { ip_->EnhancementUniqueID(id); }
std::string oPartyEnhancementsBox::CLSEnhancementUniqueID() const { return cls_->EnhancementUniqueID(); }
void oPartyEnhancementsBox::CLSEnhancementUniqueID(const std::string& id) { cls_->EnhancementUniqueID(id); }
std::string oPartyEnhancementsBox::CLSScheduleEnhancementUniqueID() const {
  return clsSchedule_->EnhancementUniqueID();
}
void oPartyEnhancementsBox::CLSScheduleEnhancementUniqueID(const std::string& id) {
  clsSchedule_->EnhancementUniqueID(id);
}

}  // namespace qv

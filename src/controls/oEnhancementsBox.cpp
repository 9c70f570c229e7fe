/*
 * Puts two picker rows, built from the same part, on a white panel of fixed size and passes reads
 * and writes of their tick boxes and enhancement IDs straight to them. The box itself keeps just
 * the two rows and the flag that decides its height. Changing that flag resizes the panel and
 * leaves the rows' values alone.
 */
#include "controls/oEnhancementsBox.h"

#include "controls/EnhancementPickerRow.h"
#include "controls/mdControlLook.h"

namespace qv {

oEnhancementsBox::oEnhancementsBox(std::shared_ptr<clsPROPart> part, QWidget* parent) : QWidget(parent) {
  setFont(WindowFont());
  // A child widget paints its Window colour only with auto-fill on; without this the white set
  // below would not show.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(colours::kWhite));
  setPalette(white);
  // The captions' room holds "Include in CLS Schedule" on one line in the
  // widest face that stands in for Tahoma (DejaVu Sans).
  enhancement_ = new EnhancementPickerRow(this, part, QStringLiteral("Include in Enhancements:"), 0, 0, 2100, 2400);
  clsSchedule_ =
      new EnhancementPickerRow(this, part, QStringLiteral("Include in CLS Schedule Enhancements:"), 600, 0, 2100, 2400);
  Size();
}

void oEnhancementsBox::ShowCLSEnhancements(bool value) {
  showCLSEnhancements_ = value;
  Size();
}

void oEnhancementsBox::Size() {
  // Without the CLS row the panel shrinks from 1005 to 390 twips and clips what lies below. The
  // second row is neither hidden nor cleared here, so its getters go on answering.
  setFixedSize(TwipsToPixelsX(kWidth, this),
               TwipsToPixelsY(showCLSEnhancements_ ? kHeight : kHeightWithoutCLS, this));
}

bool oEnhancementsBox::IncludeInEnhancements() const { return enhancement_->Include(); }
void oEnhancementsBox::IncludeInEnhancements(bool value) { enhancement_->Include(value); }
bool oEnhancementsBox::IncludeInCLSScheduleEnhancements() const { return clsSchedule_->Include(); }
void oEnhancementsBox::IncludeInCLSScheduleEnhancements(bool value) { clsSchedule_->Include(value); }
std::string oEnhancementsBox::EnhancementUniqueID() const { return enhancement_->EnhancementUniqueID(); }
void oEnhancementsBox::EnhancementUniqueID(const std::string& id) { enhancement_->EnhancementUniqueID(id); }
std::string oEnhancementsBox::CLSScheduleEnhancementUniqueID() const { return clsSchedule_->EnhancementUniqueID(); }
void oEnhancementsBox::CLSScheduleEnhancementUniqueID(const std::string& id) { clsSchedule_->EnhancementUniqueID(id); }

}  // namespace qv

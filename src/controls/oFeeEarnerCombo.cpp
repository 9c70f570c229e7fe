/*
 * Lists a bill's fee earners with function-key labels and turns a choice, made in the list or by
 * key, into a fee earner object. Two numbers run through it: the list position, counted from 0,
 * which the keys select and the bill remembers, and the fee earner's Index, stored as item data,
 * which finds the object in the bill. The constructor connects the list and then fills it. Key
 * presses reach SelectByKey through an event filter, and it converts them for SelectByKeyCode.
 */
#include "controls/oFeeEarnerCombo.h"

#include <QKeyEvent>

#include "controls/PickerList.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"

namespace qv {

namespace {

constexpr int kF1 = 112;
constexpr int kF12 = 123;
constexpr int kLabelledEntries = 96;

// The prefixes of the twelve-key groups, in the order of the shortcuts.
constexpr const char* kPrefixes[] = {"",        "Shift ",        "Control ",     "Alt ",
                                     "Shift-Control ", "Control-Alt ", "Shift-Alt ", "Shift-Control-Alt "};

// The list offset of a modifier mask (1 Shift, 2 Control, 4 Alt), following
// the order of the prefixes above rather than the mask's value.
int ShiftOffset(int shift) {
  // Masks 3 and 4 show the difference: Shift-Control (3) is the fifth prefix, so 4 * 12 = 48,
  // while Alt (4) is the fourth, so 36.
  switch (shift) {
    case 1: return 12;
    case 2: return 24;
    case 3: return 48;
    case 4: return 36;
    case 5: return 72;
    case 6: return 60;
    case 7: return 84;
    default: return 0;
  }
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

oFeeEarnerCombo::oFeeEarnerCombo(std::shared_ptr<clsPROBill> bill, std::shared_ptr<clsPROPart> part,
                                 QWidget* parent)
    : QWidget(parent), bill_(std::move(bill)), part_(std::move(part)), cmbFeeEarner_(new PickerList(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  cmbFeeEarner_->installEventFilter(this);
  setFocusProxy(cmbFeeEarner_);
  connect(cmbFeeEarner_, &PickerList::EntrySet, this, [this] {
    // The bill is updated before Click goes out, so a listener that reads the position from the
    // bill gets the new one.
    if (bill_) bill_->DefaultFeeEarnerListIndex(cmbFeeEarner_->currentIndex());
    emit Click();
  });
  Fill();
  setFixedHeight(cmbFeeEarner_->sizeHint().height());
}

QString oFeeEarnerCombo::ShortcutLabel(int position) {
  if (position < 1 || position > kLabelledEntries) return {};
  // Position 14 gives group 1 and key 14 - 12 = 2, so "Shift F2 - ". Taking 1 off first keeps
  // position 12 in group 0, as F12.
  const int group = (position - 1) / 12;
  const int key = position - 12 * group;
  return QString::fromLatin1(kPrefixes[group]) + QStringLiteral("F") + QString::number(key) + QStringLiteral(" - ");
}

void oFeeEarnerCombo::Fill() {
  cmbFeeEarner_->clear();
  if (!bill_) return;
  // In the user's order; numbers with gaps (a file from elsewhere) lose no
  // fee earner.
  int position = 0;
  for (const auto& feeEarner : bill_->FeeEarnersList().InUserOrder()) {
    ++position;
    cmbFeeEarner_->AddEntry(ShortcutLabel(position) + QString::fromStdString(feeEarner->Reference()),
                            feeEarner->Index());
  }
  // A later choice overrides an earlier one: the remembered position, then the part's default,
  // then the first entry if nothing is selected. A remembered 5 in a list of three is out of range
  // and passed over.
  const long remembered = bill_->DefaultFeeEarnerListIndex();
  if (remembered >= 0 && remembered < cmbFeeEarner_->count())
    cmbFeeEarner_->SelectPosition(static_cast<int>(remembered));
  if (part_ && !part_->DefaultFeeEarnerUniqueID().empty()) {
    // A default that no longer names a fee earner is passed over.
    if (auto feeEarner = bill_->FeeEarnerByUniqueID(part_->DefaultFeeEarnerUniqueID()))
      cmbFeeEarner_->SelectItemData(feeEarner->Index());
  }
  if (cmbFeeEarner_->currentIndex() < 0 && cmbFeeEarner_->count() > 0) cmbFeeEarner_->SelectPosition(0);
}

std::shared_ptr<clsPROFeeEarner> oFeeEarnerCombo::SelectedFeeEarner() const {
  const auto index = cmbFeeEarner_->SelectedItemData();
  // The item data is a fee earner's Index, counted from 1, and not the list position. Anything
  // outside 1 to Count gives null before the bill is asked.
  if (!bill_ || !index || *index < 1 || *index > bill_->FeeEarnersList().Count()) return nullptr;
  return bill_->FeeEarner(*index);
}

void oFeeEarnerCombo::SelectedFeeEarner(const std::shared_ptr<clsPROFeeEarner>& feeEarner) {
  if (!feeEarner) return;
  cmbFeeEarner_->SelectItemData(feeEarner->Index());
}

std::string oFeeEarnerCombo::SelectedFeeEarnerUniqueID() const {
  const auto feeEarner = SelectedFeeEarner();
  return feeEarner ? feeEarner->UniqueID() : std::string();
}

void oFeeEarnerCombo::SelectByKeyCode(int& keyCode, int shift) {
  if (keyCode < kF1 || keyCode > kF12) return;
  // Shift F2 arrives as 113 with mask 1: (113 - 112) + 12 = 13, the fourteenth entry, which
  // ShortcutLabel(14) marks "Shift F2 - ". The two calculations have to stay in step.
  const int target = (keyCode - kF1) + ShiftOffset(shift);
  if (target < cmbFeeEarner_->count()) cmbFeeEarner_->SelectPosition(target);
  keyCode = 0;
}

QSize oFeeEarnerCombo::sizeHint() const { return cmbFeeEarner_->sizeHint(); }

void oFeeEarnerCombo::resizeEvent(QResizeEvent* event) {
  cmbFeeEarner_->setGeometry(0, 0, width(), cmbFeeEarner_->sizeHint().height());
  QWidget::resizeEvent(event);
}

bool oFeeEarnerCombo::SelectByKey(const QKeyEvent& key) {
  if (key.key() < Qt::Key_F1 || key.key() > Qt::Key_F12) return false;
  // Qt numbers its keys differently, so F1 to F12 are moved to 112 to 123 first. SelectByKeyCode
  // then sets the code to 0, which is read back as consumed.
  int keyCode = kF1 + (key.key() - Qt::Key_F1);
  SelectByKeyCode(keyCode, ShiftMask(key.modifiers()));
  return keyCode == 0;
}

bool oFeeEarnerCombo::eventFilter(QObject* watched, QEvent* event) {
  // The list holds the focus through the proxy, so key presses arrive there. Returning true keeps
  // it from acting on a function key itself.
  if (watched == cmbFeeEarner_ && event->type() == QEvent::KeyPress && SelectByKey(*static_cast<QKeyEvent*>(event)))
    return true;
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv

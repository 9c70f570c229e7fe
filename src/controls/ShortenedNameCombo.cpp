#include "controls/ShortenedNameCombo.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <algorithm>

#include "controls/ShortenedLineEdit.h"

namespace qv {

ShortenedNameCombo::ShortenedNameCombo(QWidget* parent) : QComboBox(parent) {
  setLineEdit(new ShortenedLineEdit(ShortenedLineEdit::Shortening::AtTheEnd, this));
}

QString ShortenedNameCombo::ShownText() const {
  const auto* box = qobject_cast<const ShortenedLineEdit*>(lineEdit());
  return box ? box->ShownText() : currentText();
}

void ShortenedNameCombo::showPopup() {
  // The open list as wide as its widest name, with room for its scroll bar
  // when it has more names than it shows at once.
  QAbstractItemView* list = view();
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  if (count() > maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
  list->setMinimumWidth(std::max(width, this->width()));
  QComboBox::showPopup();
}

}  // namespace qv

#include "app/PlatformErrorBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "controls/MessageText.h"
#include "controls/mdControlLook.h"
#include "controls/mdFocusFrame.h"

namespace qv {

PlatformErrorBox::PlatformErrorBox(const QString& title, const QString& text, Icon icon, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      icon_(new QLabel(this)),
      text_(new MessageText(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok, this)) {
  setObjectName(QStringLiteral("PlatformErrorBox"));
  setWindowTitle(title);
  setModal(true);
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setObjectName(QStringLiteral("pctIcon"));
  const QStyle::StandardPixmap picture =
      icon == Icon::kNotice ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxCritical;
  icon_->setPixmap(style()->standardIcon(picture, nullptr, this).pixmap(iconSize, iconSize));
  text_->setObjectName(QStringLiteral("txtMessage"));
  // As wide as the program's own box gives its text.
  text_->setFixedWidth(TwipsToPixelsX(6330, this));
  text_->Text(text);
  // The box opens with the caret in the text, so that Ctrl+A and Ctrl+C
  // copy it at once; Enter still presses OK, and Tab goes on to it.
  text_->setFocus();
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
  ok->setDefault(true);
  // The style draws the default button alike with the focus and without:
  // once Tab has brought the focus to OK from the text, it shows so.
  ShowFocusFrame(ok);

  // The platform's message box's arrangement: the icon at the top left,
  // the text beside it, the button below them at the right.
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(icon_, 0, 0, Qt::AlignTop);
  grid->addWidget(text_, 0, 1, Qt::AlignTop);
  grid->addWidget(buttons_, 1, 0, 1, 2);
}

}  // namespace qv

#include "app/PlatformErrorBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "controls/MessageText.h"
#include "controls/mdControlLook.h"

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
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  buttons_->button(QDialogButtonBox::Ok)->setDefault(true);

  // The platform's message box's arrangement: the icon at the top left,
  // the text beside it, the button below them at the right.
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(icon_, 0, 0, Qt::AlignTop);
  grid->addWidget(text_, 0, 1, Qt::AlignTop);
  grid->addWidget(buttons_, 1, 0, 1, 2);
}

}  // namespace qv

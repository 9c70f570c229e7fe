// A window that shows every control of the program, for checking their
// look together. "--screenshot file.png" saves the window as a picture and
// ends; "--message-screenshot file.png" does the same for a message box.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/frmMessageBox.h"
#include "controls/mdControlLook.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDateBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "controls/oIntegerBox.h"
#include "controls/oTimeBox.h"
#include "controls/oTimeMultiInput.h"

using namespace qv;

namespace {

QLabel* Caption(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setFont(WindowFont());
  return label;
}

// A frame whose controls sit in a grid below its caption.
QGridLayout* FrameGrid(oFrame* frame) {
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(12, 30, 12, 14);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  return grid;
}

QWidget* Gallery() {
  auto* window = new QWidget;
  window->setWindowTitle(QStringLiteral("Quorvel Pro - Controls"));
  window->setFont(WindowFont());
  QPalette white = window->palette();
  white.setColor(QPalette::Window, Qt::white);
  window->setPalette(white);
  window->setAutoFillBackground(true);

  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* header = new oHeaderBar;
  header->Caption(QStringLiteral("Controls"));
  header->SubCaption(QStringLiteral("Every control of the program, as the dialogs show them"));
  header->IconGroup(24);
  outer->addWidget(header);

  auto* body = new QGridLayout;
  body->setContentsMargins(8, 8, 8, 8);
  body->setSpacing(8);
  outer->addLayout(body, 1);

  // Buttons.
  auto* buttons = new oFrame(QStringLiteral("Buttons"));
  auto* buttonGrid = FrameGrid(buttons);
  auto* save = new oCustomButton(QStringLiteral("Save"));
  auto* focused = new oCustomButton(QStringLiteral("Add"));
  auto* disabled = new oCustomButton(QStringLiteral("Delete"));
  disabled->Enabled(false);
  auto* ampersand = new oCustomButton(QStringLiteral("Fee Earners & Rates"));
  for (auto* b : {save, focused, disabled}) b->setFixedSize(b->sizeHint());
  ampersand->setFixedSize(ampersand->sizeHint().width() * 2, ampersand->sizeHint().height());
  buttonGrid->addWidget(save, 0, 0);
  buttonGrid->addWidget(focused, 0, 1);
  buttonGrid->addWidget(disabled, 0, 2);
  buttonGrid->addWidget(ampersand, 1, 0, 1, 2);
  buttonGrid->addWidget(Caption(QStringLiteral("Rest, focused, disabled")), 1, 2);
  body->addWidget(buttons, 0, 0);

  // Input boxes.
  auto* inputs = new oFrame(QStringLiteral("Input Boxes"));
  auto* inputGrid = FrameGrid(inputs);
  auto* decimal = new oDecimalBox;
  decimal->Text(QStringLiteral("1,234.5"));
  auto* integer = new oIntegerBox;
  integer->Text(QStringLiteral("12"));
  auto* time = new oTimeBox;
  time->Text(QStringLiteral("1.30"));
  time->ForceFormat();
  auto* date = new oDateBox;
  date->Text(QStringLiteral("5.3.2015"));
  auto* undated = new oDateBox;
  undated->Text(QString::fromLatin1(oDateBox::kNullDate));
  auto* refused = new oDecimalBox;
  refused->TextBox()->setText(QStringLiteral("abc"));
  SetBoxBackColour(refused->TextBox(), colours::kRefused);
  const std::pair<const char*, QWidget*> rows[] = {{"Amount:", decimal},  {"Letters Out:", integer},
                                                   {"Time:", time},       {"Date:", date},
                                                   {"Undated:", undated}, {"Refused Entry:", refused}};
  int row = 0;
  for (const auto& [label, box] : rows) {
    inputGrid->addWidget(Caption(QString::fromLatin1(label)), row, 0);
    inputGrid->addWidget(box, row++, 1);
  }
  body->addWidget(inputs, 0, 1, 2, 1);

  // Check boxes.
  auto* checks = new oFrame(QStringLiteral("Check Boxes"));
  checks->ShowExpandCollapseIcon(true);
  checks->Expanded(true);
  auto* checkGrid = FrameGrid(checks);
  const std::pair<const char*, bool> ticks[] = {{"Include in Enhancements:", true}, {"Estimated:", false}};
  row = 0;
  for (const auto& [label, value] : ticks) {
    auto* box = new oCheckBox;
    box->Checked(value);
    checkGrid->addWidget(Caption(QString::fromLatin1(label)), row, 0);
    checkGrid->addWidget(box, row++, 1, Qt::AlignLeft);
  }
  auto* off = new oCheckBox;
  off->Enabled(false);
  checkGrid->addWidget(Caption(QStringLiteral("Disabled:")), row, 0);
  checkGrid->addWidget(off, row, 1, Qt::AlignLeft);
  body->addWidget(checks, 1, 0);

  // Multiple time input.
  auto* combined = new oFrame(QStringLiteral("Combined Time"));
  auto* combinedGrid = FrameGrid(combined);
  auto* multi = new oTimeMultiInput;
  multi->Times(QStringLiteral("01:30,00:45,00:06"));
  multi->setMinimumSize(220, 170);
  combinedGrid->addWidget(multi, 0, 0);
  body->addWidget(combined, 0, 2, 2, 1);

  // The header's icons.
  auto* icons = new oFrame(QStringLiteral("Header Icons"));
  auto* iconGrid = FrameGrid(icons);
  iconGrid->setHorizontalSpacing(2);
  iconGrid->setVerticalSpacing(2);
  for (int group = 1; group <= oHeaderBar::kIconGroups; ++group) {
    auto* icon = new QLabel;
    icon->setPixmap(HeaderIcon(group));
    icon->setToolTip(QString::number(group));
    iconGrid->addWidget(icon, (group - 1) / 14, (group - 1) % 14);
  }
  body->addWidget(icons, 2, 0, 1, 3);

  QObject::connect(save, &oCustomButton::Click, window, [] {
    frmMessageBox box;
    box.Initialise(QStringLiteral("Save changes to this bill before closing?"), QStringLiteral("Save Changes?"),
                   MessageButtons::YesNoCancel, MessageCategory::Question);
    box.exec();
  });
  QTimer::singleShot(0, focused, [focused] { focused->setFocus(); });
  return window;
}

bool SaveWhenShown(QWidget* window, const QString& path) {
  window->show();
  window->activateWindow();
  QTimer::singleShot(400, window, [window, path] {
    const bool saved = window->grab().save(path);
    QApplication::exit(saved ? 0 : 1);
  });
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel Pro"));
  const QStringList args = QApplication::arguments();

  const int message = args.indexOf(QStringLiteral("--message-screenshot"));
  if (message > 0 && message + 1 < args.size()) {
    frmMessageBox box;
    box.Initialise(QStringLiteral("The file \"Smith & Jones v Brown.re1\" has been changed.\n\n"
                                  "Save changes to this bill before closing?"),
                   QStringLiteral("Save Changes?"), MessageButtons::YesNoCancel, MessageCategory::Question);
    SaveWhenShown(&box, args[message + 1]);
    return QApplication::exec();
  }

  QWidget* window = Gallery();
  window->resize(1100, 640);
  const int shot = args.indexOf(QStringLiteral("--screenshot"));
  if (shot > 0 && shot + 1 < args.size()) {
    SaveWhenShown(window, args[shot + 1]);
  } else {
    window->show();
  }
  const int result = QApplication::exec();
  delete window;
  return result;
}

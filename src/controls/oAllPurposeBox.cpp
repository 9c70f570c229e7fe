/*
 * Joins a text box, a counter label and a short timer into one input control. A text change is
 * passed on as Change and then refreshes the counter; a key goes to OnKey, which may rewrite the
 * text through the replacement function. A chosen menu item is only remembered, and the timer acts
 * on it afterwards. The allowance steers the look: at 0 the label is hidden and the band white,
 * otherwise Layout gives the label its strip and RefreshCounter colours it.
 */
#include "controls/oAllPurposeBox.h"

#include <QFocusEvent>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <QLabel>
#include <QTimer>

#include "controls/SpellCheckTextBox.h"
#include "controls/mdControlLook.h"
#include "controls/mdDialogOpeners.h"
#include "refdata/mdReplacements.h"
#include "services/mdShowModal.h"

namespace qv {

namespace {
constexpr int kCounterWidthTwips = 495;
constexpr int kSingleLineHeightTwips = 285;
constexpr int kMenuDelayMs = 5;
}  // namespace

oAllPurposeBox::oAllPurposeBox(QWidget* parent)
    : QWidget(parent),
      txtText_(new SpellCheckTextBox(this)),
      lblCharacterAllowance_(new QLabel(QStringLiteral("0"), this)),
      tmrMenuEvent_(new QTimer(this)) {
  setFont(WindowFont());
  setAutoFillBackground(true);
  txtText_->setFont(WindowFont());
  lblCharacterAllowance_->setFont(WindowFont());
  lblCharacterAllowance_->setAlignment(Qt::AlignCenter);
  lblCharacterAllowance_->setTextFormat(Qt::PlainText);
  lblCharacterAllowance_->setAttribute(Qt::WA_TranslucentBackground);
  QPalette labelPalette = lblCharacterAllowance_->palette();
  labelPalette.setColor(QPalette::WindowText, QColor(colours::kWhite));
  lblCharacterAllowance_->setPalette(labelPalette);
  QPalette back = palette();
  back.setColor(QPalette::Window, QColor(colours::kWhite));
  setPalette(back);

  // The preferences' replacements, as every general text box has them.
  replacements_ = [](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); };

  tmrMenuEvent_->setInterval(kMenuDelayMs);
  connect(tmrMenuEvent_, &QTimer::timeout, this, &oAllPurposeBox::OnMenuTimer);
  connect(txtText_, &SpellCheckTextBox::TextChanged, this, [this] {
    emit Change();
    RefreshCounter();
  });
  connect(txtText_, &SpellCheckTextBox::KeyEvent, this, [this](int keyCode, int) { OnKey(keyCode); });
  connect(txtText_, &SpellCheckTextBox::MenuItemChosen, this, [this](const QString& text) {
    // Acted on once the menu has closed.
    lastMenuItem_ = text;
    tmrMenuEvent_->start();
  });
  // Lets eventFilter see the focus arrive; with the focus proxy below, focus given to this control
  // lands in the text box too.
  txtText_->installEventFilter(this);
  setFocusProxy(txtText_);

  // The replacements page opens only once the program has the preferences
  // dialog to show.
  txtText_->AddMenuItem(QString::fromLatin1(kEditReplacements));
  connect(txtText_, &SpellCheckTextBox::MenuAboutToShow, this, [this] {
    txtText_->MenuItemEnabled(QString::fromLatin1(kEditReplacements),
                              static_cast<bool>(RegisteredPreferencesDialog()));
  });

  MultiLine(false);
  Layout();
}

void oAllPurposeBox::OverRun(bool value) {
  overRun_ = value;
  RefreshCounter();
}

// A negative value becomes 0, meaning no counter. Layout must run even then, as it hides the label
// and whitens the band, while RefreshCounter returns at once.
void oAllPurposeBox::CharacterAllowance(int value) {
  allowance_ = std::max(0, value);
  Layout();
  RefreshCounter();
}

bool oAllPurposeBox::SpellCheck() const { return txtText_->SpellCheck(); }
void oAllPurposeBox::SpellCheck(bool value) { txtText_->SpellCheck(value); }
bool oAllPurposeBox::Enabled() const { return isEnabled(); }

void oAllPurposeBox::Enabled(bool value) {
  setEnabled(value);
  txtText_->setEnabled(value);
}

// The text box's style is the only record of the mode.
bool oAllPurposeBox::MultiLine() const { return txtText_->StyleCode() == SpellCheckTextBox::MultiLineStyle; }

void oAllPurposeBox::MultiLine(bool value) {
  txtText_->StyleCode(value ? SpellCheckTextBox::MultiLineStyle : SpellCheckTextBox::SingleLineStyle);
  if (value) {
    // setFixedHeight sets both the minimum and the maximum, so both have to be released to let the
    // box grow again.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  } else {
    setFixedHeight(TwipsToPixelsY(kSingleLineHeightTwips, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  Layout();
}

QString oAllPurposeBox::Text() const { return txtText_->Text(); }
void oAllPurposeBox::Text(const QString& text) { txtText_->Text(text); }

// Rounded to whole points, so 8.25 reads as 8.
int oAllPurposeBox::FontSize() const { return static_cast<int>(std::lround(txtText_->font().pointSizeF())); }

void oAllPurposeBox::FontSize(int points) {
  if (points <= 0) return;
  QFont font = txtText_->font();
  font.setPointSizeF(points);
  txtText_->setFont(font);
}

QRgb oAllPurposeBox::BandColour() const { return palette().color(QPalette::Window).rgb(); }

QSize oAllPurposeBox::sizeHint() const {
  return {TwipsToPixelsX(2400, this), MultiLine() ? TwipsToPixelsY(1200, this)
                                                  : TwipsToPixelsY(kSingleLineHeightTwips, this)};
}

// With an allowance of 10, 4 characters leave 6 (green), 5 leave 5 (orange) and 10 leave 0 (red,
// or blue with overRun_). The size is in UTF-16 units, so a CR LF line break uses up two. The text
// itself is not cut here.
void oAllPurposeBox::RefreshCounter() {
  if (allowance_ == 0) return;
  const int remaining = allowance_ - static_cast<int>(Text().size());
  QRgb band;
  if (remaining >= 6) {
    band = kGreen;
  } else if (remaining >= 1) {
    // Five left counts with the warning band.
    band = kOrange;
  } else {
    band = overRun_ ? kBlue : kRed;
  }
  QPalette back = palette();
  back.setColor(QPalette::Window, QColor(band));
  setPalette(back);
  // The sign is dropped: three over shows 3, just as three left does, and the band colour tells
  // them apart.
  QString count = QString::number(std::abs(remaining));
  if (overRun_) count = QStringLiteral("(") + count + QStringLiteral(")");
  lblCharacterAllowance_->setText(count);
}

// Splits the width between text and counter. At 15 twips to the pixel the counter takes 33 pixels,
// so a control 300 wide leaves 267 for the text; one narrower than the counter leaves 0, not a
// negative width.
void oAllPurposeBox::Layout() {
  const int counter = allowance_ > 0 ? TwipsToPixelsX(kCounterWidthTwips, this) : 0;
  const int textWidth = std::max(0, width() - counter);
  txtText_->setGeometry(0, 0, textWidth, height());
  lblCharacterAllowance_->setGeometry(textWidth, 0, counter, height());
  lblCharacterAllowance_->setVisible(allowance_ > 0);
  if (allowance_ == 0) {
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(colours::kWhite));
    setPalette(back);
  }
}

void oAllPurposeBox::resizeEvent(QResizeEvent* event) {
  Layout();
  QWidget::resizeEvent(event);
}

bool oAllPurposeBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtText_ && event->type() == QEvent::FocusIn) {
    // Entering by the keyboard or from code puts the caret after the text;
    // a click puts it where the user clicked.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::MouseFocusReason && !txtText_->toPlainText().isEmpty())
      txtText_->SelStart(static_cast<int>(Text().size()));
  }
  // The event is only observed: the base filter returns false, so the text box still handles it.
  return QWidget::eventFilter(watched, event);
}

// Hands the text and caret to the replacement function and writes back what it changed. The caret
// is converted both ways: after an emoji outside the basic plane and one letter it is 3 in UTF-16
// units but 2 in code points.
void oAllPurposeBox::OnKey(int keyCode) {
  if (!allowReplacements_ || !replacements_) return;
  const QString before = Text();
  std::string text = before.toStdString();
  // The caret in characters (code points), as the replacements count it.
  long caret = static_cast<long>(before.left(txtText_->SelStart()).toUcs4().size());
  replacements_(keyCode, text, caret);
  const QString after = QString::fromStdString(text);
  // An unchanged text is not written back, which spares the undo history; a caret moved by the
  // function alone is ignored.
  if (after == before) return;
  // One edit, so that Undo takes the replacement back.
  const QString plain = QString(after).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QTextCursor cursor(txtText_->document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(plain);
  // Back from code points to UTF-16 units: a surrogate pair advances by 2, anything else by 1, and
  // a caret past the end stops at the end.
  int units = 0;
  for (long points = 0; points < caret && units < after.size(); ++points)
    units += after[units].isHighSurrogate() && units + 1 < after.size() ? 2 : 1;
  txtText_->SelStart(units);
}

void oAllPurposeBox::OnMenuTimer() {
  // The timer repeats by default, so without this one choice would be acted on every 5 ms.
  tmrMenuEvent_->stop();
  const QString prefix = QStringLiteral("Custom ");
  // Only "Custom Edit Replacements..." gets past these two tests; other choices do nothing here.
  if (!lastMenuItem_.startsWith(prefix)) return;
  if (lastMenuItem_.mid(prefix.size()) != QString::fromLatin1(kEditReplacements)) return;
  const auto& factory = RegisteredPreferencesDialog();
  if (!factory) return;
  constexpr int kReplacementsPage = 3;
  if (std::unique_ptr<IModalDialog> dialog = factory(kReplacementsPage)) {
    ShowModal(*dialog);
    // Comes after the modal run and before the unique_ptr destroys the dialog.
    dialog->Unload();
  }
}

}  // namespace qv

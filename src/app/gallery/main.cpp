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
#include <tuple>

#include "app/ProgramBill.h"
#include "app/mdSubMain.h"
#include "controls/frmMessageBox.h"
#include "controls/mdControlLook.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCounselBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDateBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oEnhancementsBox.h"
#include "controls/oFeeEarnerCombo.h"
#include "controls/oFeeEarnerGroupCombo.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "controls/oIntegerBox.h"
#include "controls/oPrecedentHBSectionCombo.h"
#include "controls/oTimeBox.h"
#include "controls/oTimeMultiInput.h"
#include "controls/oTypeAheadBox.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "services/ProgramContext.h"
#include "refdata/mdReplacements.h"

using namespace qv;

namespace {

// In the window's face, as the program's set-up makes it the application's.
QLabel* Caption(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A frame whose controls sit in a grid below its caption.
QGridLayout* FrameGrid(oFrame* frame) {
  auto* grid = new QGridLayout(frame);
  // The top margin of 30, against 12 at the sides, keeps the first row clear of the caption that
  // the frame draws.
  grid->setContentsMargins(12, 30, 12, 14);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  return grid;
}

// A small bill for the pickers: three fee earners in two groups, two
// counsel, two budget sections and a part with two enhancements.
std::shared_ptr<clsPROBill> SampleBill() {
  // Fills the current bill and current part as a side effect, which is what Gallery reads later.
  // The bill stays alive through CurrentBill(), so main can ignore the returned pointer.
  auto bill = std::make_shared<clsPROBill>();
  CurrentBill() = bill;
  auto part = bill->AddPart();
  part->Description("Costs");
  CurrentPart() = part;
  for (const char* reference : {"Partner", "Trainee"}) bill->AddFeeEarnerGroup()->Reference(reference);
  for (const char* reference : {"JS", "AB", "MN"}) bill->AddFeeEarner()->Reference(reference);
  auto counsel = bill->AddCounsel();
  counsel->Name("Ms A Barrister");
  counsel->SuccessFee(true);
  bill->AddCounsel()->Name("Mr C Counsel");
  for (const char* name : {"Pre-action", "Issue/Statements of Case"}) bill->AddPrecedentHBSection()->Name(name);
  for (const char* name : {"Urgency", "Complexity"}) part->AddEnhancement()->Name(name);
  return bill;
}

// Builds the whole window without showing it. SampleBill must have run first, because the pickers
// are made from the current bill and part. Widgets are created without a parent and get one when
// their layout is attached to the window or a frame; the window itself has none, so the caller
// must delete it. The body is a grid of three columns: rows 0 and 1 hold the small frames, row 2
// the icons, row 3 the text boxes, switcher and pickers.
QWidget* Gallery() {
  auto* window = new QWidget;
  window->setWindowTitle(QStringLiteral("Quorvel Pro - Controls"));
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
  // Fixing the size at the hint stops the grid from stretching these three to the width of their
  // columns.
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
  // The text goes straight into the inner line edit and the colour is set by hand, so the look of
  // a refused entry shows without anyone typing one.
  refused->TextBox()->setText(QStringLiteral("abc"));
  SetBoxBackColour(refused->TextBox(), colours::kRefused);
  const std::pair<const char*, QWidget*> rows[] = {{"Amount:", decimal},  {"Letters Out:", integer},
                                                   {"Time:", time},       {"Date:", date},
                                                   {"Undated:", undated}, {"Refused Entry:", refused}};
  int row = 0;
  // The caption is placed at row and the box at row++, so both share a line before the count moves
  // on: "Amount:" lands in row 0 and "Refused Entry:" in row 5.
  for (const auto& [label, box] : rows) {
    inputGrid->addWidget(Caption(QString::fromLatin1(label)), row, 0);
    inputGrid->addWidget(box, row++, 1);
  }
  // Spans rows 0 and 1, to stand beside both the buttons and the check boxes in column 0.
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
  // The loop has left row at 2, the first free line below the two ticked pairs.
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
  // Groups count from 1 while grid cells count from 0, hence the group - 1 below. With 14 icons to
  // a line, group 14 goes to row 0, column 13, and group 15 to row 1, column 0.
  for (int group = 1; group <= oHeaderBar::kIconGroups; ++group) {
    auto* icon = new QLabel;
    icon->setPixmap(HeaderIcon(group));
    icon->setToolTip(QString::number(group));
    iconGrid->addWidget(icon, (group - 1) / 14, (group - 1) % 14);
  }
  body->addWidget(icons, 2, 0, 1, 3);

  // Text boxes: the counter's bands, several lines with spelling marked,
  // and the type-ahead box.
  auto* texts = new oFrame(QStringLiteral("Text Boxes"));
  auto* textGrid = FrameGrid(texts);
  // Each entry holds the caption, the character allowance, the over-run flag and the length of the
  // sample text. Against an allowance of 60, the lengths 40, 57 and 63 leave 20, leave 3 and
  // exceed it by 3. The last two entries differ in the flag alone.
  const std::tuple<const char*, int, bool, int> counters[] = {
      {"Description:", 0, false, 20}, {"Green band:", 60, false, 40}, {"Orange band:", 60, false, 57},
      {"Red band:", 60, false, 63},  {"Over-run:", 60, true, 63}};
  row = 0;
  for (const auto& [label, allowance, overRun, length] : counters) {
    auto* box = new oAllPurposeBox;
    box->CharacterAllowance(allowance);
    box->OverRun(overRun);
    // The sentence has 64 characters and left() cuts it to the wanted length. A sentence shorter
    // than 63 would be returned whole and could leave the last two rows below their allowance.
    box->Text(QStringLiteral("Attending client on telephone regarding the claim form and costs").left(length));
    // ApplyReplacements receives the text and the caret by reference, so it can change both in
    // place.
    box->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
    textGrid->addWidget(Caption(QString::fromLatin1(label)), row, 0);
    textGrid->addWidget(box, row++, 1);
  }
  auto* notes = new oAllPurposeBox;
  notes->MultiLine(true);
  notes->SpellCheck(true);
  // "recieve" and "seperate" have to stay misspelt, since they give the spelling check something
  // to mark.
  notes->Text(QStringLiteral("We organise the bundle and recieve the\r\ndefendant's seperate schedule."));
  notes->setMinimumHeight(48);
  textGrid->addWidget(Caption(QStringLiteral("Notes:")), row, 0, Qt::AlignTop);
  textGrid->addWidget(notes, row++, 1);
  auto* typeAhead = new oTypeAheadBox;
  for (const char* name : {"Smith & Co Solicitors", "Jones LLP"}) typeAhead->AddSuggestion(QString::fromLatin1(name));
  typeAhead->Text(QStringLiteral("Smith & Co Solicitors"));
  textGrid->addWidget(Caption(QStringLiteral("Solicitor:")), row, 0);
  textGrid->addWidget(typeAhead, row++, 1);
  body->addWidget(texts, 3, 0);

  // The content switcher, its second panel open.
  auto* switcher = new oContentSwitcher;
  switcher->setMinimumSize(260, 230);
  for (const char* caption : {"Attendances", "Disbursements", "Success Fees"}) {
    auto* content = new QWidget;
    auto* contentGrid = new QGridLayout(content);
    contentGrid->setContentsMargins(8, 6, 8, 6);
    contentGrid->addWidget(Caption(QStringLiteral("Work recorded under %1.").arg(QString::fromLatin1(caption))), 0, 0,
                           Qt::AlignTop | Qt::AlignLeft);
    switcher->AddContent(content, QString::fromLatin1(caption));
  }
  // Panels are numbered from 1 here, so 2 is "Disbursements".
  switcher->SwitchTo(2);
  body->addWidget(switcher, 3, 1);

  // Pickers over the sample bill.
  auto* pickers = new oFrame(QStringLiteral("Pickers"));
  auto* pickerGrid = FrameGrid(pickers);
  auto bill = CurrentBill();
  auto* feeEarner = new oFeeEarnerCombo(bill, CurrentPart());
  auto* group = new oFeeEarnerGroupCombo(bill);
  group->ReadSettings(true, true);
  auto* section = new oPrecedentHBSectionCombo(bill);
  // The section is dereferenced without a check, so this relies on SampleBill adding at least two
  // budget sections.
  section->SelectedSectionUniqueID(bill->PrecedentHBSection(2)->UniqueID());
  const std::pair<const char*, QWidget*> pickerRows[] = {
      {"Fee Earner:", feeEarner}, {"Group:", group}, {"Budget Section:", section}};
  row = 0;
  for (const auto& [label, picker] : pickerRows) {
    pickerGrid->addWidget(Caption(QString::fromLatin1(label)), row, 0);
    pickerGrid->addWidget(picker, row++, 1);
  }
  auto* counsel = new oCounselBox(bill);
  counsel->Counsel(true);
  // The counsel box and the enhancements box take rows 3 and 4 and span both columns, as they have
  // no caption beside them.
  pickerGrid->addWidget(counsel, row++, 0, 1, 2);
  auto* enhancements = new oEnhancementsBox(CurrentPart());
  enhancements->IncludeInEnhancements(true);
  pickerGrid->addWidget(enhancements, row++, 0, 1, 2);
  body->addWidget(pickers, 3, 2);

  // The box is modal and its answer is dropped, so pressing Save shows the message and changes
  // nothing in the bill. With the window as context, the connection ends when the window is
  // deleted.
  QObject::connect(save, &oCustomButton::Click, window, [] {
    frmMessageBox box;
    box.Initialise(QStringLiteral("Save changes to this bill before closing?"), QStringLiteral("Save Changes?"),
                   MessageButtons::YesNoCancel, MessageCategory::Question);
    box.exec();
  });
  // A zero delay holds the request back until the event loop runs, by which time main has shown
  // the window. If the button is destroyed first, the call is dropped.
  QTimer::singleShot(0, focused, [focused] { focused->setFocus(); });
  return window;
}

// Shows the window and queues the picture, then returns before it is taken. The caller must go on
// to run the event loop and keep the window alive; whether the file was written comes back as the
// result of exec(), 0 for saved and 1 for failed. The path is captured by value, so the caller's
// string need not last until then.
bool SaveWhenShown(QWidget* window, const QString& path) {
  window->show();
  window->activateWindow();
  // The 400 milliseconds give the window time to be laid out and painted, and queued work such as
  // the focus request time to run.
  QTimer::singleShot(400, window, [window, path] {
    // The picture format follows from the file name's suffix; a suffix Qt cannot write makes
    // save() return false, and the exit code is then 1.
    const bool saved = window->grab().save(path);
    QApplication::exit(saved ? 0 : 1);
  });
  return true;
}

}  // namespace

// Order matters here: the application object must exist before any widget, and the sample bill
// before Gallery. The locals are destroyed in reverse, so the scope ends before the context it
// refers to, and the application goes last.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The application as the program's start sets it up: its name, icon and
  // the window's face throughout.
  SetUpApplication();
  // The program's main window ends the program itself; here the gallery's
  // window does, when it is closed.
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
  ProgramContext context;
  ScopedProgramContext scope(context);
  SampleBill();
  const QStringList args = QApplication::arguments();

  const int message = args.indexOf(QStringLiteral("--message-screenshot"));
  // indexOf gives -1 for an absent option, and index 0 is the program's own name. The second test
  // asks for a file name after the option: with the option last, at index 1 of 2 arguments, 2 < 2
  // fails and the option is passed over.
  if (message > 0 && message + 1 < args.size()) {
    frmMessageBox box;
    box.Initialise(QStringLiteral("The file \"Smith & Jones v Brown.re1\" has been changed.\n\n"
                                  "Save changes to this bill before closing?"),
                   QStringLiteral("Save Changes?"), MessageButtons::YesNoCancel, MessageCategory::Question);
    SaveWhenShown(&box, args[message + 1]);
    // The box is a local of this block, and exec() finishes before it is destroyed, so the queued
    // grab finds it alive.
    return QApplication::exec();
  }

  QWidget* window = Gallery();
  window->resize(1100, 1010);
  const int shot = args.indexOf(QStringLiteral("--screenshot"));
  if (shot > 0 && shot + 1 < args.size()) {
    SaveWhenShown(window, args[shot + 1]);
  } else {
    window->show();
  }
  const int result = QApplication::exec();
  // The window has no parent to delete it, and it must go while the application object still
  // exists.
  delete window;
  return result;
}

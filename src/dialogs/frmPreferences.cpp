/*
 * Shows the program's default settings on the pages of an accordion and writes them back to the
 * preferences database. The constructor only builds the controls; Form_Load fills them and binds
 * the three grids, and Close checks, stores, saves and unloads. The settings on the first two
 * pages stay in their boxes until Close, while the list commands work directly on the shared
 * PreferencesDatabase(). That database may be absent, so loading, counting and closing test for it
 * first. The list pages come from one builder, which is given a count, an editor and a delete
 * function for its list.
 */
#include "dialogs/frmPreferences.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>

#include "controls/ShortenedLineEdit.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "controls/oIntegerBox.h"
#include "controls/oSGrid.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmPreferencesCertificateSetEdit.h"
#include "dialogs/frmPreferencesRateSetEdit.h"
#include "dialogs/frmReplacementEdit.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPRORateSet.h"
#include "model/values/mdWholeNumberText.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdReplacements.h"
#include "services/mdCheckForBlanks.h"
#include "services/mdGetFolder.h"
#include "services/mdShowModal.h"

namespace qv {

namespace {

// Wide enough that the rate sets' list shows seven rates of four figures
// whole beside a name of a person's length in two lines, in the widest face
// that stands in for Tahoma (DejaVu Sans).
constexpr int kWidth = 9600;
constexpr int kHeight = 7905;
// The accordion of the pages, in twips; the last page's number counts them.
constexpr int kSwitcherHeight = 5280;
// Page numbers start at 1, so the last one, 5, is also the count. A page added after
// CertificateSets must take its place here, or the panel height below comes out too large.
constexpr int kPageCount = frmPreferences::CertificateSets;
// The pages' size within the accordion's open panel, in twips: the height
// the other panels' caption bars leave it, less its own caption bar and
// the heavier line at its foot (15 twips to a pixel), so that a list or a
// box that fills a page shows its four borders within the panel.
constexpr int kPageWidth = 8880;
// The closed heights taken off are five: four for the other panels' caption bars and one for the
// open panel's own.
constexpr int kPageHeight =
    kSwitcherHeight - kPageCount * oContentSwitcher::kClosedHeight - oFrame::kBottomLineWidth * 15;
constexpr int kFieldLeft = 2400;
constexpr int kLabelWidth = 2280;

// The cast gives the signed long that the lists' count functions return, whatever size type the
// collection uses.
template <class List>
long CountOf(const List& list) {
  return static_cast<long>(list.size());
}

}  // namespace

frmPreferences::frmPreferences(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmPreferences"), QStringLiteral("Preferences"), kWidth, kHeight, parent) {
  SetHeader(QStringLiteral("Preferences"), QStringLiteral("Default settings"), 22);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Preferences"), 120, 1320, kWidth - 240, 5760);
  oPreferencesSwitcher_ = new oContentSwitcher(bxGeneral);
  oPreferencesSwitcher_->setObjectName(QStringLiteral("oPreferencesSwitcher"));
  // The margins follow from kWidth: the frame is 9600 - 240 = 9360 wide and the accordion 9600 -
  // 480 = 9120, which leaves 120 on either side. kPageWidth is a separate constant and has to be
  // changed along with kWidth.
  Place(oPreferencesSwitcher_, 120, 360, kWidth - 480, kSwitcherHeight);

  // The pages are added in the order of the Page enumeration, because OpenOnPage hands those
  // numbers to SwitchTo. Moving one of these calls without its enumerator would open the wrong
  // page.
  oPreferencesSwitcher_->AddContent(BuildGeneralPage(), QStringLiteral("General Settings"));
  oPreferencesSwitcher_->AddContent(BuildQuickAddPartiesPage(), QStringLiteral("Quick Add Parties"));
  oPreferencesSwitcher_->AddContent(
      BuildListPage(QStringLiteral("pctReplacements"), QStringLiteral("sgReplacements"),
                    QStringLiteral("cmdAddReplacement"), QStringLiteral("mnuReplacements"), sgReplacements_,
                    replacementsList_, "Replacement",
                    [] { return PreferencesDatabase() ? CountOf(PreferencesDatabase()->ReplacementsCollection()) : 0; },
                    [](long position) {
                      frmReplacementEdit editor;
                      // Positions count from 1, and 0 asks for a new entry: position 3 opens the
                      // third replacement, while position 0 passes null to the editor. The other
                      // two lists follow the same rule.
                      editor.Initialise(position > 0 ? PreferencesDatabase()->Replacement(position) : nullptr);
                      qv::ShowModal(editor);
                    },
                    [](long position) { PreferencesDatabase()->DeleteReplacement(position); }),
      QStringLiteral("Replacements"), QStringLiteral("cmdAddReplacement"));
  oPreferencesSwitcher_->AddContent(
      BuildListPage(QStringLiteral("pctRateSets"), QStringLiteral("sgRateSets"), QStringLiteral("cmdAddRateSet"),
                    QStringLiteral("mnuRateSets"), sgRateSets_, rateSetsList_, "Rate Set",
                    [] { return PreferencesDatabase() ? CountOf(PreferencesDatabase()->RateSetsCollection()) : 0; },
                    [](long position) {
                      // The editor lives on the stack for this one call, so every opening starts
                      // with fresh boxes and nothing is carried over from the last set edited.
                      frmPreferencesRateSetEdit editor;
                      editor.Initialise(position > 0 ? PreferencesDatabase()->RateSet(position) : nullptr);
                      qv::ShowModal(editor);
                    },
                    [](long position) { PreferencesDatabase()->DeleteRateSet(position); }),
      QStringLiteral("Rate Sets"), QStringLiteral("cmdAddRateSet"));
  oPreferencesSwitcher_->AddContent(
      BuildListPage(QStringLiteral("pctCertificateSets"), QStringLiteral("sgCertificateSets"),
                    QStringLiteral("cmdAddCertificateSet"), QStringLiteral("mnuCertificateSets"),
                    sgCertificateSets_, certificateSetsList_, "Certificate Set",
                    [] {
                      return PreferencesDatabase() ? CountOf(PreferencesDatabase()->CertificateSetsCollection()) : 0;
                    },
                    [](long position) {
                      frmPreferencesCertificateSetEdit editor;
                      editor.Initialise(position > 0 ? PreferencesDatabase()->CertificateSet(position) : nullptr);
                      qv::ShowModal(editor);
                    },
                    [](long position) { PreferencesDatabase()->DeleteCertificateSet(position); }),
      QStringLiteral("Certificate Sets"), QStringLiteral("cmdAddCertificateSet"));

  oTextInputBox::LeftUncheckedFor(
      AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), kWidth - 1215, 7260, [this] { Close(); }));
}

// The dialog is loaded before the switch, so its boxes and grids are already filled when the page
// opens. The page is a number of the Page enumeration, from 1 to 5. The caller owns the result and
// has to show it.
std::unique_ptr<IModalDialog> frmPreferences::OpenOnPage(int page) {
  auto dialog = std::make_unique<frmPreferences>();
  dialog->Load();
  dialog->Switcher()->SwitchTo(page);
  return dialog;
}

// Creates the controls without values; Form_Load supplies those later. The member pointers set
// here have no initial value in the class, so this must run in the constructor before anything
// reads them.
QWidget* frmPreferences::BuildGeneralPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("pctGeneral"));
  Place(page, 0, 0, kPageWidth, kPageHeight);

  txtDefaultVATRate_ = new oDecimalBox(page);
  txtDefaultVATRate_->setObjectName(QStringLiteral("txtDefaultVATRate"));
  // The limits are looked up by class and property name, given as text. If the property is
  // renamed, the compiler will not point to this line, nor to the same lookups for the two font
  // sizes.
  txtDefaultVATRate_->Range(FieldRangeOf("clsPROPreferencesDatabase", "DefaultVATRate"));
  Place(txtDefaultVATRate_, kFieldLeft, 0, 855, 285);
  AddLabel(page, QStringLiteral("Default VAT Rate:*"), kFieldLeft, 0, kLabelWidth);

  // A family's name may be of any length: the box shows a long one
  // shortened, its open list each whole.
  txtBillFontName_ = new ShortenedNameCombo(page);
  txtBillFontName_->setObjectName(QStringLiteral("txtBillFontName"));
  txtBillFontName_->setInsertPolicy(QComboBox::InsertAlphabetically);
  Place(txtBillFontName_, kFieldLeft, 480, 2535, 315);
  AddLabel(page, QStringLiteral("Bill Font Name:*"), kFieldLeft, 480, kLabelWidth);
  txtBillFontSize_ = new oIntegerBox(page);
  txtBillFontSize_->setObjectName(QStringLiteral("txtBillFontSize"));
  txtBillFontSize_->Range(FieldRangeOf("clsPROPreferencesDatabase", "BillFontSize"));
  Place(txtBillFontSize_, 6600, 480, 615, 285);
  AddLabel(page, QStringLiteral("Bill Font Size:*"), 6600, 480, 1560);

  txtNarrativeFontSize_ = new oIntegerBox(page);
  txtNarrativeFontSize_->setObjectName(QStringLiteral("txtNarrativeFontSize"));
  txtNarrativeFontSize_->Range(FieldRangeOf("clsPROPreferencesDatabase", "NarrativeFontSize"));
  Place(txtNarrativeFontSize_, kFieldLeft, 960, 615, 285);
  AddLabel(page, QStringLiteral("Narrative Font Size:*"), kFieldLeft, 960, kLabelWidth);

  txtDefaultMainItemHeader_ = new oTypeAheadBox(page);
  txtDefaultMainItemHeader_->setObjectName(QStringLiteral("txtDefaultMainItemHeader"));
  Place(txtDefaultMainItemHeader_, kFieldLeft, 1440, 4815, 285);
  AddLabel(page, QStringLiteral("Default Main Item Header:*"), kFieldLeft, 1440, kLabelWidth);

  // Each tick box after its label.
  const auto tick = [page](const QString& name, const QString& label, int labelLeft, int top, int labelWidth) {
    // The label is made here instead of with AddLabel because its own left edge and width are
    // given, and the box is placed from them.
    auto* text = new QLabel(label, page);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(text, labelLeft, top, labelWidth, 285);
    auto* box = new oCheckBox(page);
    box->setObjectName(name);
    // The box starts 60 twips after its label ends. In the second column that is 3240 + 2160 + 60
    // = 5460, the same left edge as the backup folder's box below.
    Place(box, labelLeft + labelWidth + 60, top, 255, 255);
    return box;
  };
  // The tick boxes take two rows: the screen's fonts run wider than the
  // layout's. The first column's labels keep clear of the panel's line.
  chkDefaultToTTA_ = tick(QStringLiteral("chkDefaultToTTA"), QStringLiteral("Default Party Attendances to TTA:"), 60,
                          1920, 2820);
  chkAutoRefreshPreview_ =
      tick(QStringLiteral("chkAutoRefreshPreview"), QStringLiteral("Auto-refresh Preview:"), 3240, 1920, 2160);
  chkPlaySound_ = tick(QStringLiteral("chkPlaySound"), QStringLiteral("Play Sound:"), 60, 2220, 2820);
  chkLog_ = tick(QStringLiteral("chkLog"), QStringLiteral("Log Mode:"), 3240, 2220, 2160);
  chkAutoBackup_ = tick(QStringLiteral("chkAutoBackup"), QStringLiteral("Auto Backup:"), 60, 2640, 2820);

  // The backup's folder stands in the second column, its label ending with
  // those of the ticks above it, so that the Auto Backup tick is nearer its
  // own label than the folder's in every face. A folder that lies deep
  // shows shortened in its middle, its own name whole.
  txtAutoBackupPath_ = new ShortenedLineEdit(ShortenedLineEdit::Shortening::PathInTheMiddle, page);
  txtAutoBackupPath_->setObjectName(QStringLiteral("txtAutoBackupPath"));
  // The path cannot be typed: it comes from the stored preferences or from BrowseAutoBackupPath.
  txtAutoBackupPath_->setReadOnly(true);
  Place(txtAutoBackupPath_, 5460, 2640, 2040, 285);
  AddLabel(page, QStringLiteral("Auto Backup Path:"), 5460, 2640, 1560);
  cmdAutoBackupPathBrowse_ = AddButton(page, QStringLiteral("cmdAutoBackupPathBrowse"), QStringLiteral("Browse..."),
                                       7560, 2610, [this] { BrowseAutoBackupPath(); }, 1095, 345);
  // Browse can be used only while Auto Backup is ticked. The handler covers later clicks, and the
  // line after it sets the state to start with; Form_Load sets it again once the stored tick is
  // known.
  connect(chkAutoBackup_, &oCheckBox::Click, this, [this](bool ticked) { cmdAutoBackupPathBrowse_->Enabled(ticked); });
  cmdAutoBackupPathBrowse_->Enabled(chkAutoBackup_->Checked());

  chkAutoDeleteBackups_ =
      tick(QStringLiteral("chkAutoDeleteBackups"), QStringLiteral("Auto-delete Backups:"), 0, 3060, 2820);
  return page;
}

QWidget* frmPreferences::BuildQuickAddPartiesPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("pctQuickAddParties"));
  Place(page, 0, 0, kPageWidth, kPageHeight);
  txtQuickAddParties_ = new oAllPurposeBox(page);
  txtQuickAddParties_->setObjectName(QStringLiteral("txtQuickAddParties"));
  txtQuickAddParties_->MultiLine(true);
  txtQuickAddParties_->SpellCheck(false);
  txtQuickAddParties_->AllowReplacements(true);
  // The text and the caret are passed by reference, so a replacement can change the text and move
  // the caret to suit it.
  txtQuickAddParties_->Replacements(
      [](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  Place(txtQuickAddParties_, 0, 0, kPageWidth, kPageHeight);
  return page;
}

// Builds the page and hands back two results through its reference parameters: grid and list are
// the form's own members, which Form_Load and the accessors use afterwards. The three functions
// are all that tells one list from another, so a further list needs no new code here.
QWidget* frmPreferences::BuildListPage(const QString& pageName, const QString& gridName, const QString& addName,
                                       const QString& menuName, oSGrid*& grid, CaseWorkList*& list,
                                       const std::string& noun, std::function<long()> count,
                                       std::function<void(long)> openEditor, std::function<void(long)> deleteAt) {
  auto* page = new QWidget(this);
  page->setObjectName(pageName);
  Place(page, 0, 0, kPageWidth, kPageHeight);
  grid = new oSGrid(page);
  grid->setObjectName(gridName);
  grid->Orderable(false);
  grid->MultiSelect(false);
  // The grid leaves a strip for the Add button: it ends at 8880 - 1200 = 7680 and the button
  // starts at 8880 - 1095 = 7785, a gap of 105.
  Place(grid, 0, 0, kPageWidth - 1200, kPageHeight);
  // The plural is made by adding an "s", so "Rate Set" gives "Rate Sets"; a noun with an irregular
  // plural would not fit.
  list = new CaseWorkList(grid, {noun, noun + "s", std::move(count), std::move(openEditor), std::move(deleteAt)},
                          this);
  list->MakePopupMenu(this, menuName);
  // The button's handler runs long after this method has returned, so it holds its own copy of the
  // pointer and not the reference parameter.
  CaseWorkList* commands = list;
  AddButton(page, addName, QStringLiteral("Add"), kPageWidth - 1095, 0, [commands] { commands->Add(); });
  return page;
}

void frmPreferences::Form_Load() {
  // The list is emptied first so that loading again does not show the families twice. It is filled
  // before the test for the database, so the fonts can be chosen even without one.
  txtBillFontName_->clear();
  QStringList families = QFontDatabase::families();
  families.sort(Qt::CaseInsensitive);
  families.removeDuplicates();
  txtBillFontName_->addItems(families);

  const auto& preferences = PreferencesDatabase();
  // Without a database the remaining boxes keep the state they were built with, and the grids get
  // no columns.
  if (!preferences) return;
  const clsPROPreferencesDatabase& p = *preferences;
  txtDefaultVATRate_->Text(QString::fromStdString(p.DefaultVATRate()));
  // A name that is not installed is shown as it stands.
  txtBillFontName_->setCurrentText(QString::fromStdString(p.BillFontName()));
  txtBillFontSize_->Text(QString::number(p.BillFontSize()));
  txtNarrativeFontSize_->Text(QString::number(p.NarrativeFontSize()));
  txtDefaultMainItemHeader_->Text(QString::fromStdString(p.DefaultMainItemHeader()));
  // This setting is kept as text, unlike the other ticks, and only the exact word "True" ticks the
  // box; "true" or an empty text leaves it clear. Close writes back "True" or "False".
  chkDefaultToTTA_->Checked(p.DefaultToTTA() == "True");
  chkAutoBackup_->Checked(p.AutoBackup());
  chkAutoRefreshPreview_->Checked(p.AutoRefreshPreview());
  chkAutoDeleteBackups_->Checked(p.AutoDeleteBackups());
  chkPlaySound_->Checked(p.PlaySound());
  chkLog_->Checked(p.Log());
  txtAutoBackupPath_->setText(QString::fromStdString(p.AutoBackupPath()));
  txtQuickAddParties_->Text(QString::fromStdString(p.QuickAddParties()));
  // Repeated here because the tick has just been set from the stored value, and the button must
  // agree with it.
  cmdAutoBackupPathBrowse_->Enabled(chkAutoBackup_->Checked());

  // Each grid is cleared, given its collection and its columns, and drawn last, when both are in
  // place.
  sgReplacements_->ClearAll();
  sgReplacements_->ItemCollection(p.ReplacementsCollection());
  sgReplacements_->AddColumn(QStringLiteral("Input Text"), 0, 0, 25, "InputText", false, false, false, 0, true);
  sgReplacements_->AddColumn(QStringLiteral("Output Text"), 0, 0, 75, "OutputText");
  sgReplacements_->Draw();

  sgRateSets_->ClearAll();
  sgRateSets_->ItemCollection(p.RateSetsCollection());
  sgRateSets_->AddColumn(QStringLiteral("Name"), 0, 0, 30, "Name", false, false, false, 0, true);
  // Each pair holds a column's caption and the name of the property it shows. The figures 30 for
  // the name and seven times 10 for the rates add up to 100, as they do in the other two lists, so
  // an eighth rate would call for a new division.
  const std::pair<const char*, const char*> rates[] = {
      {"Hourly", "HourlyRate"},    {"Calls", "CallsRate"},     {"LI", "LettersInRate"},
      {"LO", "LettersOutRate"},    {"Adv", "AdvocacyRate"},    {"Csl", "CounselRate"},
      {"T&W", "TravelAndWaitingRate"},
  };
  for (const auto& [caption, property] : rates)
    sgRateSets_->AddColumn(QString::fromLatin1(caption), 2, 1, 10, property);
  sgRateSets_->Draw();

  sgCertificateSets_->ClearAll();
  sgCertificateSets_->ItemCollection(p.CertificateSetsCollection());
  sgCertificateSets_->AddColumn(QStringLiteral("Name"), 0, 0, 100, "Name");
  sgCertificateSets_->Draw();

  // Cleared first, so that a second load does not offer the same suggestions twice.
  txtDefaultMainItemHeader_->ClearSuggestions();
  for (const char* suggestion : {"Work Done:", "Main Item:", "Attendances upon and communications with parties:"})
    txtDefaultMainItemHeader_->AddSuggestion(QString::fromLatin1(suggestion));
}

void frmPreferences::BrowseAutoBackupPath() {
  const std::string folder = GetFolder("Please select a folder to backup to...");
  // An empty result means no folder was chosen, and the earlier path stays. A chosen one changes
  // only the box; Close stores it.
  if (!folder.empty()) txtAutoBackupPath_->setText(QString::fromStdString(folder));
}

void frmPreferences::Close() {
  // Close can be called from outside the form, so loading comes first: otherwise boxes never
  // filled would be checked and stored. Form_Load must not run a second time here, as it would
  // replace the user's entries with the stored values.
  Load();
  // The font name and the main item header must not be blank. If either is, the form stays open
  // and nothing has been stored. The backup path and the quick add text are not tested, as they
  // may be empty.
  if (!CheckForBlanks({txtBillFontName_->currentText().toStdString(), txtDefaultMainItemHeader_->Text().toStdString()}))
    return;
  // Every value a box holds must be one it takes before anything is stored.
  if (!BoxesAccepted()) return;
  const auto& preferences = PreferencesDatabase();
  if (preferences) {
    clsPROPreferencesDatabase& p = *preferences;
    p.DefaultVATRate(txtDefaultVATRate_->Text().toStdString());
    p.BillFontName(txtBillFontName_->currentText().toStdString());
    // The conversion is dereferenced without a test, so this line and the next need whole numbers
    // in both boxes and must stay after BoxesAccepted.
    p.BillFontSize(static_cast<long>(*WholeNumberFromText(txtBillFontSize_->Text().toStdString())));
    p.NarrativeFontSize(static_cast<long>(*WholeNumberFromText(txtNarrativeFontSize_->Text().toStdString())));
    p.DefaultMainItemHeader(txtDefaultMainItemHeader_->Text().toStdString());
    p.DefaultToTTA(chkDefaultToTTA_->Checked() ? "True" : "False");
    p.AutoBackup(chkAutoBackup_->Checked());
    p.AutoBackupPath(txtAutoBackupPath_->text().toStdString());
    p.AutoDeleteBackups(chkAutoDeleteBackups_->Checked());
    p.AutoRefreshPreview(chkAutoRefreshPreview_->Checked());
    p.PlaySound(chkPlaySound_->Checked());
    p.Log(chkLog_->Checked());
    p.QuickAddParties(txtQuickAddParties_->Text().toStdString());
    // A failed save has told the user why; the values stay in memory.
    p.SaveXML();
  }
  // The form closes whether or not the save succeeded, and also when there is no database to store
  // to.
  Unload();
}

}  // namespace qv

// Every dialog as a person sees it: its texts fit where they are drawn, in
// the fonts they are drawn with, and nothing runs past the panel that holds
// it. The checks measure with the fonts the windows really get on this
// machine, so they hold whatever face stands in for Tahoma and Trebuchet MS.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "CaseWorkFixture.h"
#include "ModalScript.h"
#include "app/PlatformErrorBox.h"
#include "app/QtPlatform.h"
#include "app/frmAbout.h"
#include "app/frmActivityLog.h"
#include "app/frmSplash.h"
#include "app/mdFileHandling.h"
#include "app/preview/PreviewController.h"
#include "app/preview/frmPreviewSearch.h"
#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1Export.h"
#include "claimform/mdCL1Import.h"
#include "controls/MessageText.h"
#include "controls/ShortenedLineEdit.h"
#include "controls/ShortenedNameCombo.h"
#include "controls/frmMessageBox.h"
#include "controls/mdControlLook.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "controls/oSGrid.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/frmAutoSetSchedules.h"
#include "dialogs/frmBillSetup.h"
#include "dialogs/frmBulkProfitCostsItemEdit.h"
#include "dialogs/frmCasePartyEdit.h"
#include "dialogs/frmCertificateEdit.h"
#include "dialogs/frmCertificateSetEdit.h"
#include "dialogs/frmCertificateSets.h"
#include "dialogs/frmChronology.h"
#include "dialogs/frmChronologyStepEdit.h"
#include "dialogs/frmCounsel.h"
#include "dialogs/frmCounselEdit.h"
#include "dialogs/frmCourtForms.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmDocuments.h"
#include "dialogs/frmEnhancementEdit.h"
#include "dialogs/frmEnhancements.h"
#include "dialogs/frmExportToWord.h"
#include "dialogs/frmFeeEarnerEdit.h"
#include "dialogs/frmFeeEarnerGroupEdit.h"
#include "dialogs/frmFeeEarnerGroupRateSetEdit.h"
#include "dialogs/frmFeeEarnerGroups.h"
#include "dialogs/frmFrontBackSheetItemEdit.h"
#include "dialogs/frmFrontSheetSetup.h"
#include "dialogs/frmNarrative.h"
#include "dialogs/frmOtherDisbursements.h"
#include "dialogs/frmOtherWork.h"
#include "dialogs/frmPartEdit.h"
#include "dialogs/frmPartSetup.h"
#include "dialogs/frmParties.h"
#include "dialogs/frmPartyCombinedTime.h"
#include "dialogs/frmPartyCorrespondences.h"
#include "dialogs/frmPartyEdit.h"
#include "dialogs/frmPartyList.h"
#include "dialogs/frmPrecedentHBSectionEdit.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmPreferencesCertificateSetEdit.h"
#include "dialogs/frmPreferencesRateSetEdit.h"
#include "dialogs/frmReplacementEdit.h"
#include "dialogs/frmSolicitorEdit.h"
#include "dialogs/frmSolicitors.h"
#include "dialogs/frmSplitParties.h"
#include "dialogs/frmSplitParts.h"
#include "dialogs/frmSplitPartyEdit.h"
#include "dialogs/frmSuccessFeeEdit.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPRORateSet.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/mdDatabaseCreation.h"
#include "services/mdConfirmDelete.h"
#include "services/mdRegistry.h"
#include "services/mdShowModal.h"
#include "services/mdTextDocumentHandling.h"
#include "support/DeepHome.h"
#include "support/GuiInput.h"
#include "support/WrappedLines.h"

namespace qv {
namespace {

using testing::CaseWorkBill;

/// The case-work bill with the program's two databases beside it, and
/// entries whose texts are as long as a person's: two groups, one priced by
/// the other on the CLS schedule, and a dated documents item. Its user's
/// home lies deep, whatever the home of the machine: the bill is exported
/// to a case's folder there and the preferences back bills up there.
struct LookBill : CaseWorkBill {
  LookBill() {
    builder.Bill().ExportPath(home.ExportFolder());
    context.settings.values[kDatabasePathKey] = databases.Path();
    WriteFreshDatabases(databases.Path());
    context.databases.SolicitorsDatabase = std::make_shared<clsPROSolcitiorsDatabase>();
    context.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
    auto group = builder.Group("C", "Trainee Solicitor", "110.00");
    group->CLSScheduleGroupUniqueID(builder.Bill().FeeEarnerGroup(1)->UniqueID());
    documentsItem = builder.DocumentsItem(part, fe1, "01:30",
                                          "Perusing and considering the medical report of Dr Smith", "05/09/2023");
    // Amounts to millions wherever a list shows money.
    stepAttendance =
        builder.Attendance(step, fe1, "12:30", "Attending the Claimant at home to take full instructions on the claim");
    // Counsel's fee of a counsel who charges a success fee.
    stepDisbursement =
        builder.Disbursement(step, "1234567.89", "246913.58", "Counsel's fee for advice on quantum and liability");
    stepDisbursement->Counsel(true);
    stepDisbursement->CounselUniqueID(counselFee->UniqueID());
    successFee = step->AddSuccessFee();
    successFee->Description("Success fee on the costs of the trial on liability");
    successFee->BaseCosts("1234567.89");
    stepBulkItem = step->AddBulkProfitCostsItem();
    stepBulkItem->Description("Agreed costs of the interim application for disclosure");
    stepBulkItem->Amount("1234567.89");
    otherDisbursement = part->AddOtherDisbursement();
    otherDisbursement->Amount("2345678.90");
    otherDisbursement->VAT("469135.78");
    otherDisbursement->Description("Court fee on issue of the claim for damages");
    otherWorkDisbursement = part->AddOtherWorkDisbursement();
    otherWorkDisbursement->Amount("3456789.01");
    otherWorkDisbursement->Description("Costs draftsman's fee for the preparation of the bill");
    otherWorkAttendance = builder.Attendance(part, fe2, "03:45", "Preparing the bill of costs for detailed assessment");
    otherWorkBulkItem = part->AddOtherWorkBulkProfitCostsItem();
    otherWorkBulkItem->Description("Agent's fee for attending the detailed assessment hearing");
    otherWorkBulkItem->Amount("3456789.01");
    partyAttendance = builder.Attendance(party, fe1, "00:45", "Telephone attendance on the Claimant's insurers");
    partyDisbursement = builder.Disbursement(party, "1234567.89", "246913.58", "Medical records of the Claimant");
    auto rates = PreferencesDatabase()->AddRateSet();
    rates->Name("Guideline Rates 2024 Grade A London 1");
    using Let = void (clsPRORateSet::*)(std::string_view);
    for (Let let : {Let{&clsPRORateSet::HourlyRate}, Let{&clsPRORateSet::CallsRate},
                    Let{&clsPRORateSet::LettersInRate}, Let{&clsPRORateSet::LettersOutRate},
                    Let{&clsPRORateSet::AdvocacyRate}, Let{&clsPRORateSet::CounselRate},
                    Let{&clsPRORateSet::TravelAndWaitingRate}})
      ((*rates).*let)("1250.00");
    PreferencesDatabase()->AutoBackupPath(home.BackupFolder());
  }
  testing::DeepHome home;
  testing::TempFolder databases;
  GenerationEngine engine;
  WordWriters writers;
  /// The main window's preview, for its search window.
  std::optional<PreviewController> preview;
  /// The entries that the lists of Chronology, Parties, Documents, Other
  /// Disbursements and Other Work open their editors on.
  std::shared_ptr<clsPRODocumentsItem> documentsItem;
  std::shared_ptr<clsPROAttendance> stepAttendance, otherWorkAttendance, partyAttendance;
  std::shared_ptr<clsPRODisbursement> stepDisbursement, otherDisbursement, otherWorkDisbursement, partyDisbursement;
  std::shared_ptr<clsPROSuccessFee> successFee;
  std::shared_ptr<clsPROBulkProfitCostsItem> stepBulkItem, otherWorkBulkItem;
  /// The files that the messages of the File and Help menus name, in the
  /// case's folder.
  testing::TempFolder files{home.ExportFolder()};
  /// The files whose paths the boxes naming a file in a deep folder name,
  /// at a length of their own (the case's folder is deeper).
  testing::TempFolder deepFiles;
};

/// The message box the program shows for the last message that `show`
/// gives, worded by the program's own routine: ready to show, as the
/// program's message service shows it (the platform's box for a plain
/// error).
std::unique_ptr<QWidget> MessageBoxOf(LookBill& b, const std::function<void()>& show) {
  b.context.messages.shown.clear();
  show();
  if (b.context.messages.shown.empty()) {
    ADD_FAILURE() << "no message shown";
    return std::make_unique<frmMessageBox>();
  }
  const testing::FakeMessages::Shown& message = b.context.messages.shown.back();
  const QString text = QString::fromStdString(message.text), title = QString::fromStdString(message.title);
  if (message.platform)
    return std::make_unique<PlatformErrorBox>(
        title, text,
        message.category == MessageCategory::Notice ? PlatformErrorBox::Icon::kNotice : PlatformErrorBox::Icon::kError);
  auto box = std::make_unique<frmMessageBox>();
  box->Initialise(text, title, message.buttons, message.category);
  return box;
}

/// The length of the path that the boxes naming a file in a deep folder
/// name: as long as a file's path that a person copies may be.
constexpr std::size_t kBoxPathLength = 190;

/// A path of kBoxPathLength characters, with `after` added, in a fresh
/// folder of `files`: a file named as a bill is, a few folders down, the
/// folders' names with spaces and "-" in them as a case's are.
std::string DeepFilePath(const testing::TempFolder& files, const std::string& after = std::string()) {
  const std::string name = "/Smith v Jones - Bill of Costs (served).re1";
  std::string path = files / "Costs drafting - Smith v Jones/Detailed Assessment - Bills of Costs";
  std::filesystem::create_directories(path);
  const std::size_t total = kBoxPathLength - after.size();
  if (path.size() + 2 + name.size() > total) {
    ADD_FAILURE() << "the temporary folder's path is too long for a path of " << kBoxPathLength << " characters";
    return path + name;
  }
  // The last folder's name takes what is left.
  std::string folder = "/Points of dispute - replies - second round";
  while (folder.size() < total - path.size() - name.size()) folder += " - papers";
  folder.resize(total - path.size() - name.size());
  path += folder;
  std::filesystem::create_directories(path);
  return path + name;
}

/// One dialog: its window's name and how it is made, ready to show.
struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>(LookBill&)> make;
};

template <class Dialog, class... Args>
std::unique_ptr<QWidget> Editor(Args&&... args) {
  auto dialog = std::make_unique<Dialog>();
  dialog->Initialise(std::forward<Args>(args)...);
  return dialog;
}

template <class Dialog, class Kind, class... Args>
std::unique_ptr<QWidget> KindEditor(Kind kind, Args&&... args) {
  auto dialog = std::make_unique<Dialog>(kind);
  dialog->Initialise(std::forward<Args>(args)...);
  return dialog;
}

template <class Dialog>
std::unique_ptr<QWidget> Plain() {
  return std::make_unique<Dialog>();
}

const std::vector<DialogCase>& AllDialogs() {
  using Timed = frmTimedWorkEdit::Kind;
  using Disb = frmDisbursementEdit::Kind;
  using Bulk = frmBulkProfitCostsItemEdit::Kind;
  using List = frmPartyList::Kind;
  static const std::vector<DialogCase> all = {
      {"frmAbout", [](LookBill&) { return Plain<frmAbout>(); }},
      {"frmActivityLog", [](LookBill&) { return Plain<frmActivityLog>(); }},
      {"frmAutoSetSchedules", [](LookBill&) { return Plain<frmAutoSetSchedules>(); }},
      {"frmBillSetup", [](LookBill&) { return Plain<frmBillSetup>(); }},
      {"frmCasePartyEdit", [](LookBill&) { return Editor<frmCasePartyEdit>(nullptr); }},
      {"frmCertificateEdit",
       [](LookBill& b) { return Editor<frmCertificateEdit>(b.builder.Bill().AddCertificateSet(), nullptr); }},
      {"frmCertificateSetEdit", [](LookBill&) { return Editor<frmCertificateSetEdit>(nullptr); }},
      {"frmCertificateSets", [](LookBill&) { return Plain<frmCertificateSets>(); }},
      {"frmChronology", [](LookBill&) { return Plain<frmChronology>(); }},
      {"frmChronologyStepAttendanceEdit",
       [](LookBill& b) { return KindEditor<frmTimedWorkEdit>(Timed::ChronologyStepAttendance, b.step, nullptr); }},
      {"frmChronologyStepBulkProfitCostsItemEdit",
       [](LookBill& b) { return KindEditor<frmBulkProfitCostsItemEdit>(Bulk::ChronologyStep, b.step, nullptr); }},
      {"frmChronologyStepDisbursementEdit",
       [](LookBill& b) { return KindEditor<frmDisbursementEdit>(Disb::ChronologyStep, b.step, nullptr); }},
      {"frmChronologyStepEdit", [](LookBill& b) { return Editor<frmChronologyStepEdit>(b.step); }},
      {"frmChronologyStepSuccessFeeEdit", [](LookBill& b) { return Editor<frmSuccessFeeEdit>(b.step, nullptr); }},
      {"frmCounsel", [](LookBill&) { return Plain<frmCounsel>(); }},
      {"frmCounselEdit", [](LookBill& b) { return Editor<frmCounselEdit>(b.builder.Shared(), b.counselFee); }},
      {"frmCourtForms", [](LookBill&) { return Plain<frmCourtForms>(); }},
      {"frmDocuments", [](LookBill&) { return Plain<frmDocuments>(); }},
      {"frmDocumentsItemEdit",
       [](LookBill&) { return KindEditor<frmTimedWorkEdit>(Timed::DocumentsItem, std::shared_ptr<clsPRODocumentsItem>()); }},
      {"frmEnhancementEdit", [](LookBill& b) { return Editor<frmEnhancementEdit>(b.part, b.enh1); }},
      {"frmEnhancements", [](LookBill& b) { return Editor<frmEnhancements>(b.part); }},
      {"frmExportToWord",
       [](LookBill& b) { return std::unique_ptr<QWidget>(new frmExportToWord(b.engine, b.writers)); }},
      {"frmFeeEarnerEdit", [](LookBill& b) { return Editor<frmFeeEarnerEdit>(b.fe1); }},
      {"frmFeeEarnerGroupEdit",
       [](LookBill& b) { return Editor<frmFeeEarnerGroupEdit>(b.builder.Bill().FeeEarnerGroup(1)); }},
      {"frmFeeEarnerGroupRateSetEdit",
       [](LookBill& b) {
         return Editor<frmFeeEarnerGroupRateSetEdit>(b.builder.Bill().FeeEarnerGroup(1)->RateSet(1));
       }},
      {"frmFeeEarnerGroups", [](LookBill&) { return Plain<frmFeeEarnerGroups>(); }},
      {"frmFrontBackSheetItemEdit", [](LookBill&) { return Editor<frmFrontBackSheetItemEdit>(nullptr); }},
      {"frmFrontSheetSetup", [](LookBill&) { return Plain<frmFrontSheetSetup>(); }},
      {"frmNarrative", [](LookBill&) { return Plain<frmNarrative>(); }},
      {"frmOtherDisbursementEdit",
       [](LookBill&) {
         return KindEditor<frmDisbursementEdit>(Disb::OtherDisbursement, std::shared_ptr<clsPRODisbursement>());
       }},
      {"frmOtherDisbursements", [](LookBill&) { return Plain<frmOtherDisbursements>(); }},
      {"frmOtherWork", [](LookBill&) { return Plain<frmOtherWork>(); }},
      {"frmOtherWorkAttendanceEdit",
       [](LookBill&) {
         return KindEditor<frmTimedWorkEdit>(Timed::OtherWorkAttendance, std::shared_ptr<clsPROAttendance>());
       }},
      {"frmOtherWorkBulkProfitCostsItemEdit",
       [](LookBill&) {
         return KindEditor<frmBulkProfitCostsItemEdit>(Bulk::OtherWork, std::shared_ptr<clsPROBulkProfitCostsItem>());
       }},
      {"frmOtherWorkDisbursementEdit",
       [](LookBill&) {
         return KindEditor<frmDisbursementEdit>(Disb::OtherWork, std::shared_ptr<clsPRODisbursement>());
       }},
      {"frmPartEdit", [](LookBill& b) { return Editor<frmPartEdit>(b.part); }},
      {"frmPartSetup", [](LookBill&) { return Plain<frmPartSetup>(); }},
      {"frmParties", [](LookBill&) { return Plain<frmParties>(); }},
      {"frmPartyAttendanceEdit",
       [](LookBill& b) { return KindEditor<frmTimedWorkEdit>(Timed::PartyAttendance, b.party, nullptr); }},
      {"frmPartyAttendances", [](LookBill& b) { return KindEditor<frmPartyList>(List::Attendances, b.party); }},
      {"frmPartyCombinedTime",
       [](LookBill& b) { return Editor<frmPartyCombinedTime>(b.party->CommsCounter(1)); }},
      {"frmPartyCorrespondences",
       [](LookBill& b) { return Editor<frmPartyCorrespondences>(b.party->CommsCounter(1), 1); }},
      {"frmPartyDisbursementEdit",
       [](LookBill& b) { return KindEditor<frmDisbursementEdit>(Disb::Party, b.party, nullptr); }},
      {"frmPartyDisbursements", [](LookBill& b) { return KindEditor<frmPartyList>(List::Disbursements, b.party); }},
      {"frmPartyEdit", [](LookBill& b) { return Editor<frmPartyEdit>(b.party); }},
      {"frmPrecedentHBSectionEdit",
       [](LookBill& b) { return Editor<frmPrecedentHBSectionEdit>(b.builder.Shared(), nullptr); }},
      {"frmPreferences", [](LookBill&) { return Plain<frmPreferences>(); }},
      {"frmPreferencesCertificateSetEdit",
       [](LookBill&) { return Editor<frmPreferencesCertificateSetEdit>(nullptr); }},
      {"frmPreferencesRateSetEdit", [](LookBill&) { return Editor<frmPreferencesRateSetEdit>(nullptr); }},
      {"frmPreviewSearch",
       [](LookBill& b) {
         b.preview.emplace();
         return std::unique_ptr<QWidget>(new frmPreviewSearch(*b.preview));
       }},
      {"frmReplacementEdit", [](LookBill&) { return Editor<frmReplacementEdit>(nullptr); }},
      {"frmSolicitorEdit", [](LookBill&) { return Editor<frmSolicitorEdit>(nullptr); }},
      {"frmSolicitors", [](LookBill&) { return Plain<frmSolicitors>(); }},
      {"frmSplitParties", [](LookBill& b) { return Editor<frmSplitParties>(b.part); }},
      {"frmSplitParts",
       [](LookBill& b) { return Editor<frmSplitParts>(std::vector<std::shared_ptr<clsPROPart>>{b.part}); }},
      {"frmSplitPartyEdit", [](LookBill& b) { return Editor<frmSplitPartyEdit>(b.part, nullptr); }},
      // The editors as their lists open them, on an entry of the bill: the
      // step's entries from Chronology, a party's from Parties, the items
      // of Documents, Other Disbursements and Other Work.
      {"frmChronologyStepAttendanceEdit-entry",
       [](LookBill& b) {
         return KindEditor<frmTimedWorkEdit>(Timed::ChronologyStepAttendance, b.step, b.stepAttendance);
       }},
      {"frmChronologyStepDisbursementEdit-entry",
       [](LookBill& b) { return KindEditor<frmDisbursementEdit>(Disb::ChronologyStep, b.step, b.stepDisbursement); }},
      {"frmChronologyStepSuccessFeeEdit-entry",
       [](LookBill& b) { return Editor<frmSuccessFeeEdit>(b.step, b.successFee); }},
      {"frmChronologyStepBulkProfitCostsItemEdit-entry",
       [](LookBill& b) {
         return KindEditor<frmBulkProfitCostsItemEdit>(Bulk::ChronologyStep, b.step, b.stepBulkItem);
       }},
      {"frmPartyAttendanceEdit-entry",
       [](LookBill& b) { return KindEditor<frmTimedWorkEdit>(Timed::PartyAttendance, b.party, b.partyAttendance); }},
      {"frmPartyDisbursementEdit-entry",
       [](LookBill& b) { return KindEditor<frmDisbursementEdit>(Disb::Party, b.party, b.partyDisbursement); }},
      {"frmDocumentsItemEdit-entry",
       [](LookBill& b) { return KindEditor<frmTimedWorkEdit>(Timed::DocumentsItem, b.documentsItem); }},
      {"frmOtherDisbursementEdit-entry",
       [](LookBill& b) { return KindEditor<frmDisbursementEdit>(Disb::OtherDisbursement, b.otherDisbursement); }},
      {"frmOtherWorkAttendanceEdit-entry",
       [](LookBill& b) { return KindEditor<frmTimedWorkEdit>(Timed::OtherWorkAttendance, b.otherWorkAttendance); }},
      {"frmOtherWorkDisbursementEdit-entry",
       [](LookBill& b) { return KindEditor<frmDisbursementEdit>(Disb::OtherWork, b.otherWorkDisbursement); }},
      {"frmOtherWorkBulkProfitCostsItemEdit-entry",
       [](LookBill& b) { return KindEditor<frmBulkProfitCostsItemEdit>(Bulk::OtherWork, b.otherWorkBulkItem); }},
      // Tools > Search Preview over the bill's preview, a word typed in
      // and Next pressed: the readout shows where the search stands.
      {"frmPreviewSearch-found",
       [](LookBill& b) {
         b.preview.emplace();
         b.preview->Run(PreviewKind::Bill);
         auto search = std::make_unique<frmPreviewSearch>(*b.preview);
         search->show();
         testing::input::Activate(search.get());
         QWidget* box = search->SearchBox();
         while (QWidget* inner = box->childAt(box->rect().center())) box = inner;
         testing::input::Click(box);
         testing::input::Type(QStringLiteral("Claimant"));
         testing::input::Click(search->NextButton());
         EXPECT_TRUE(search->Readout()->text().startsWith(QStringLiteral("Result 1 of ")))
             << search->Readout()->text().toStdString();
         return std::unique_ptr<QWidget>(std::move(search));
       }},
      // The window shown while the program starts.
      {"frmSplash", [](LookBill&) { return Plain<frmSplash>(); }},
      // The message boxes of the menus, each worded by the program's own
      // routine: the Preview menu's, over a bill holding an amount too
      // large to work with;
      {"frmMessageBox-GenerationError",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           b.step->AddBulkProfitCostsItem()->Amount("99999999999999999999999");
           b.preview.emplace();
           b.preview->Run(PreviewKind::Bill);
         });
       }},
      // File > Quorvel CL1 > Import CL1 File..., asking first to save the
      // bill, on a file that is not a claim form, and on a claim form with
      // a value to check;
      {"frmMessageBox-SaveChanges",
       [](LookBill& b) { return MessageBoxOf(b, [] { ConfirmSaveChanges(); }); }},
      {"frmMessageBox-NotAClaimForm",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           const std::string file = b.files / "Holloway v Barnes.cl1";
           testing::TempFolder::Put(file, "<?xml version=\"1.0\"?><qmrbill></qmrbill>");
           clsCL1Form form;
           form.LoadXML(file);
         });
       }},
      {"frmMessageBox-ValuesToCheck",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           const std::string file = b.files / "Holloway v Barnes.cl1";
           {
             clsCL1Form source;
             auto group = source.AddFeeEarnerGroup();
             group->Reference("T");
             group->Name("Trainee solicitor");
             group->HourlyRate("12x");
             auto disbursement = source.AddDisbursement();
             disbursement->Description("Court fee on issue");
             disbursement->Amount("1,234.5O");
             ASSERT_TRUE(source.SaveXML(file));
           }
           testing::BillBuilder imported;
           imported.Part("Part 1");
           clsCL1Form form;
           CL1ImportIdMap map;
           ImportCL1File(file, [&imported] { return imported.Shared(); }, form, map);
         });
       }},
      // File > Quorvel CL1 > Export CL1 File..., over a file of that name,
      // and once written;
      {"frmMessageBox-Overwrite",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           const std::string file = b.files / "Holloway v Barnes.cl1";
           testing::TempFolder::Put(file, "");
           ConfirmOverwrite(file);
         });
       }},
      // the same question over another user's file, which the save would
      // replace with the user's own (where the tests may act as another);
      {"frmMessageBox-OverwriteAnothers",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           const std::string file = b.files / "Holloway v Barnes.cl1";
           testing::TempFolder::Put(file, "");
           if (::geteuid() == 0) (void)!::chown(file.c_str(), 40004, 40004);
           ConfirmOverwrite(file);
         });
       }},
      {"frmMessageBox-ExportComplete",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           clsCL1Form form;
           CL1ExportIdMap map;
           ExportCL1File(b.builder.Bill(), b.files / "Holloway v Barnes.cl1", form, map);
         });
       }},
      // Help > User Guide where no program on the machine opens a guide;
      {"frmMessageBox-GuideNotOpened",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           b.context.context.ProgramFolder = b.files.Path();
           std::filesystem::create_directory(b.files / "Documentation");
           const std::string guide = b.files / "Documentation/Quorvel Pro User Guide.pdf";
           testing::TempFolder::Put(guide, "%PDF-1.4");
           QtPlatform platform(DesktopOpener::Opener{QString::fromStdString(b.files / "no-opener"), {}});
           platform.OpenWithProgram(guide);
         });
       }},
      // a list's Delete;
      {"frmMessageBox-Delete",
       [](LookBill& b) { return MessageBoxOf(b, [] { ConfirmDelete("fee earner group", true); }); }},
      // File > Open on a bill that a save cut short tore, which names the
      // safety copy that holds its content for the user to copy;
      {"frmMessageBox-TornBill",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           const std::string bill = DeepFilePath(b.deepFiles, "a");
           testing::TempFolder::Put(bill, "<?xml version=\"1.0\"?><qmrbi");
           testing::TempFolder::Put(bill + "a", "<?xml version=\"1.0\"?><qmrbill></qmrbill>");
           LoadBillFile(bill);
         });
       }},
      // and the platform's box, for a file that could not be read, and for
      // a save made that left something at its safety copy's name.
      {"PlatformErrorBox-FileNotRead",
       [](LookBill& b) { return MessageBoxOf(b, [&b] { ReadTextDocument(DeepFilePath(b.deepFiles), false); }); }},
      {"PlatformErrorBox-FileSaved",
       [](LookBill& b) {
         return MessageBoxOf(b, [&b] {
           const std::string bill = DeepFilePath(b.deepFiles, "a");
           testing::TempFolder::Put(bill, "<?xml version=\"1.0\"?><qmrbill></qmrbill>");
           std::filesystem::create_directory(bill + "a");
           WriteTextDocument("<?xml version=\"1.0\"?><qmrbill></qmrbill>", bill, false);
         });
       }},
  };
  return all;
}

/// The fewest pixels a text keeps from the lines of its frame or its
/// column and from what stands beside it on its row, in the face of the
/// run. Nearer, a text reads as one with a line, with the heading beyond
/// it, or with a tick box that is not its own.
constexpr qreal kClearance = 4;

/// The width a line of text takes in a widget's font.
int TextWidth(const QWidget& widget, const QString& line) { return widget.fontMetrics().horizontalAdvance(line); }

/// Where a text is drawn within a room with these flags, in its font, to
/// the fraction of a pixel at which the painter lays it out (a text that
/// runs past its room by a fraction is cut by the room's edge, or by "…").
QRectF DrawnRect(const QFont& font, const QRectF& room, int flags, const QString& text) {
  return QFontMetricsF(font).boundingRect(room, flags, text);
}

/// Whether a text drawn within a room with these flags stands whole in it.
bool StandsWhole(const QFont& font, const QRectF& room, int flags, const QString& text) {
  return room.contains(DrawnRect(font, room, flags, text));
}

/// What a text needs and what it has, for a test's message.
std::string NeedsAndHas(const QRectF& needed, const QRectF& room) {
  return "needs " + QString::number(needed.width(), 'f', 1).toStdString() + " x " +
         QString::number(needed.height(), 'f', 1).toStdString() + " px, has " +
         QString::number(room.width(), 'f', 1).toStdString() + " x " +
         QString::number(room.height(), 'f', 1).toStdString();
}

/// How a label lays its text out: its alignment, and its wrapping.
int LabelFlags(const QLabel& label) {
  return static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
}

/// The room a label gives its text, in its parent's coordinates.
QRectF LabelRoom(const QLabel& label) { return QRectF(label.contentsRect().translated(label.pos())); }

/// Where a label's text is drawn, in its parent's coordinates: its lines as
/// the label's alignment and wrapping lay them out in its font.
QRect TextRect(const QLabel& label) {
  return DrawnRect(label.font(), LabelRoom(label), LabelFlags(label), label.text()).toAlignedRect();
}

/// Whether a label shows its whole text.
bool LabelFits(const QLabel& label) {
  if (label.text().isEmpty() || label.textFormat() == Qt::RichText || !label.pixmap().isNull()) return true;
  return StandsWhole(label.font(), LabelRoom(label), LabelFlags(label), label.text());
}

/// The room a line box gives its text: its contents, less its text margins
/// and the 2 pixels it keeps either side of its text.
QRectF LineRoom(const QLineEdit& box) {
  QStyleOptionFrame frame;
  frame.initFrom(&box);
  frame.rect = box.rect();
  frame.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
  return QRectF(box.style()
                    ->subElementRect(QStyle::SE_LineEditContents, &frame, &box)
                    .marginsRemoved(box.textMargins())
                    .adjusted(2, 0, -2, 0));
}

/// The room a drop-down list gives the text of the entry it shows: its
/// field, less the margins its style keeps (or, where the entry is typed
/// over, its box's).
QRectF EntryRoom(const QComboBox& list) {
  if (const QLineEdit* box = list.lineEdit()) return LineRoom(*box);
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.frame = list.hasFrame();
  const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
  // The label of the entry shown keeps a pixel from either end of the field.
  return QRectF(field.adjusted(1, 0, -1, 0));
}

/// The room an option button or a tick box with a caption gives it.
QRectF CaptionRoom(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
  return QRectF(button.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                               &option, &button));
}

/// How a grid's cell lays out its text: wrapped between words within the
/// room it has, in the cell's font, as the view's style lays it out before
/// it cuts with "…" a line wider than the room and leaves out the lines
/// below the cell.
struct CellLines {
  qreal widest = 0;
  qreal height = 0;
  int count = 0;
};
CellLines LayOutCell(const QString& text, const QFont& font, qreal width) {
  CellLines lines;
  for (const testing::WrappedLine& line : testing::WrappedLines(text, font, width)) {
    lines.widest = std::max(lines.widest, line.width);
    lines.height += line.height;
    ++lines.count;
  }
  return lines;
}

/// A cell's text as its view shows it, its line breaks kept.
QString ShownText(const QModelIndex& cell) {
  return cell.data().toString().replace(QLatin1Char('\n'), QChar::LineSeparator);
}

/// The room a grid's cell, or a list's entry, gives its text: the cell
/// less the text margins of the view's style.
QRectF CellRoom(const QAbstractItemView& view, const QModelIndex& cell) {
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.rect = view.visualRect(cell);
  option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
  option.text = ShownText(cell);
  option.font = cell.data(Qt::FontRole).value<QFont>();
  option.fontMetrics = QFontMetrics(option.font);
  option.displayAlignment = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt());
  const QRect text = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return QRectF(text.adjusted(margin, 0, -margin, 0));
}

/// One line of a message box's text as a person sees it: its characters
/// (the box's own end of the line left out), and its width.
struct ShownLine {
  QString text;
  qreal width = 0;
};

/// The lines of each paragraph of a message box's text, as the box shows
/// them.
std::vector<std::vector<ShownLine>> ShownParagraphs(const MessageText& box) {
  std::vector<std::vector<ShownLine>> paragraphs;
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
    std::vector<ShownLine>& lines = paragraphs.emplace_back();
    const QTextLayout& layout = *block.layout();
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      QString text = block.text().mid(line.textStart(), line.textLength());
      text.remove(QChar(QChar::LineSeparator));
      lines.push_back({text, line.naturalTextWidth()});
    }
  }
  return paragraphs;
}

/// The control or label whose place the label's text runs into, if any.
const QWidget* Underneath(const QLabel& label) {
  if (label.text().isEmpty()) return nullptr;
  const QRect text = TextRect(label);
  const auto* frame = qobject_cast<const oFrame*>(label.parentWidget());
  for (const QObject* object : label.parentWidget()->children()) {
    const auto* other = qobject_cast<const QWidget*>(object);
    if (!other || other == &label || other->isHidden() || other->isWindow()) continue;
    // A frame's caption lies over its own shadow, beside its glyph.
    if (frame && (other == frame->ShadowLabel() || &label == frame->ShadowLabel() || other == frame->Glyph()))
      continue;
    const auto* otherLabel = qobject_cast<const QLabel*>(other);
    const QRect place = otherLabel && !otherLabel->text().isEmpty() ? TextRect(*otherLabel) : other->geometry();
    if (place.intersects(text)) return other;
  }
  return nullptr;
}

/// The controls of a dialog whose choice opens a panel of its switcher
/// (from 1), where the switcher's own captions take no clicks.
const std::map<QString, std::vector<const char*>> kPanelOpeners = {
    {QStringLiteral("oFormSwitcher"), {"chkN252", "chkN258a"}},  // a form's tick opens its settings
    {QStringLiteral("oSplitSetup"), {"cmbSplitBy"}},             // the panel of the entry chosen
};

/// Opens a panel of a switcher as a person does: a click on its caption,
/// or on the dialog's control that opens it. Its animation is run to its
/// end at once, step by step as its timer would.
void OpenPanelAsAPersonDoes(QWidget& dialog, oContentSwitcher& switcher, int panel) {
  using testing::input::Click;
  if (!switcher.IgnoreClicks()) {
    testing::input::OpenPanel(switcher, panel);
    return;
  }
  const auto opener = kPanelOpeners.find(switcher.objectName());
  ASSERT_NE(opener, kPanelOpeners.end()) << "no control named that opens the panels of "
                                         << switcher.objectName().toStdString();
  const std::vector<const char*>& controls = opener->second;
  if (controls.size() == 1) {
    auto* list = dialog.findChild<QComboBox*>(QString::fromLatin1(controls.front()));
    ASSERT_NE(list, nullptr) << controls.front();
    testing::input::ChooseFromList(list, panel - 1);
  } else {
    ASSERT_LE(static_cast<std::size_t>(panel), controls.size());
    auto* tick = dialog.findChild<oCheckBox*>(QString::fromLatin1(controls[static_cast<std::size_t>(panel - 1)]));
    ASSERT_NE(tick, nullptr) << controls[static_cast<std::size_t>(panel - 1)];
    if (!tick->Checked()) Click(tick->Box());
  }
  for (int step = 0; step < 1000 && switcher.Opening() != 0; ++step) switcher.Tick();
}

/// Shows every page of a dialog's content switchers in turn, opening each
/// as a person does, and runs `look` on the dialog as it opened and then
/// on each other page ("switcher page").
void OnEveryPage(QWidget& dialog, const std::function<void(const QString& page)>& look) {
  const auto switchers = dialog.findChildren<oContentSwitcher*>();
  // The panel a dialog opens on opens in steps of its switcher's timer.
  for (oContentSwitcher* switcher : switchers)
    for (int step = 0; step < 1000 && switcher->Opening() != 0; ++step) switcher->Tick();
  QApplication::processEvents();
  look(QString());
  for (oContentSwitcher* switcher : switchers) {
    const int opened = switcher->CurrentPanel();
    for (int page = 1; page <= switcher->PanelCount(); ++page) {
      if (page == opened) continue;
      OpenPanelAsAPersonDoes(dialog, *switcher, page);
      QApplication::processEvents();
      EXPECT_EQ(switcher->Opening(), 0) << switcher->objectName().toStdString() << " still opening " << page;
      EXPECT_EQ(switcher->CurrentPanel(), page) << switcher->objectName().toStdString() << " did not open " << page;
      look(switcher->objectName() + QLatin1Char(' ') + QString::number(page));
    }
  }
}

// The windows get the face that the run names (QV_WINDOW_FACE): the suite
// runs the look of the dialogs once in each face of the window's list that
// a machine may resolve it to, with only the faces of such a machine.
TEST(DialogLook, TheWindowsGetTheFaceOfThisRun) {
  const QString face = qEnvironmentVariable("QV_WINDOW_FACE");
  if (face.isEmpty()) GTEST_SKIP() << "no face named in QV_WINDOW_FACE (ctest names one)";
  const QFontInfo drawn(WindowFont());
  EXPECT_EQ(drawn.family().toStdString(), face.toStdString());
}

// Every text a person sees stands whole where it is drawn, in the font and
// within the margins it is drawn with, on every page of a dialog as it is
// shown: a label beside its box and clear of the others, a frame's caption
// within its frame, a header's texts clear of its icon, a button's caption
// within the button, an option button's or tick box's caption, a box's
// text within the box, and each entry of a drop-down list within its field.
TEST(DialogLook, EveryTextFitsWhereItIsDrawn) {
  using testing::input::InSight;
  using testing::input::PlaceOf;
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.name);
    LookBill b;
    std::unique_ptr<QWidget> dialog = c.make(b);
    dialog->show();
    QApplication::processEvents();

    // A header's texts keep the same margin from its icon as from its right
    // edge.
    for (oHeaderBar* header : dialog->findChildren<oHeaderBar*>()) {
      const int margin = TwipsToPixelsX(120, header);
      const int iconEnd = header->IconPicture()->isVisible() ? header->IconPicture()->geometry().right() + 1 : 0;
      for (const QLabel* label : {header->CaptionLabel(), header->SubCaptionLabel()}) {
        const int textLeft = label->geometry().right() + 1 - TextWidth(*label, label->text());
        EXPECT_GE(textLeft, iconEnd + margin) << "header text \"" << label->text().toStdString() << "\"";
      }
    }
    OnEveryPage(*dialog, [&](const QString& page) {
      SCOPED_TRACE(page.toStdString());
      if (!pictures.isEmpty()) {
        QString file = pictures + QLatin1Char('/') + QString::fromLatin1(c.name);
        if (!page.isEmpty()) file += QLatin1Char('-') + page.section(QLatin1Char(' '), 1);
        dialog->grab().save(file + QStringLiteral(".png"));
      }
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!InSight(label) || qobject_cast<oHeaderBar*>(label->parentWidget())) continue;
        EXPECT_TRUE(LabelFits(*label))
            << "label \"" << label->text().toStdString() << "\" "
            << NeedsAndHas(DrawnRect(label->font(), LabelRoom(*label), LabelFlags(*label), label->text()),
                           LabelRoom(*label));
        if (const QWidget* other = Underneath(*label))
          ADD_FAILURE() << "label \"" << label->text().toStdString() << "\" runs into " << PlaceOf(other);
      }
      for (oFrame* frame : dialog->findChildren<oFrame*>()) {
        const QLabel* caption = frame->CaptionLabel();
        if (!InSight(frame) || caption->text().trimmed().isEmpty()) continue;
        EXPECT_LE(caption->geometry().left() + QFontMetricsF(caption->font()).horizontalAdvance(caption->text()),
                  frame->width())
            << "frame caption \"" << caption->text().toStdString() << "\"";
      }
      for (oCustomButton* button : dialog->findChildren<oCustomButton*>()) {
        if (!InSight(button)) continue;
        const QRectF room = button->CaptionRect();
        EXPECT_TRUE(StandsWhole(button->font(), room, oCustomButton::kCaptionFlags, button->Caption()))
            << "button " << PlaceOf(button) << " \"" << button->Caption().toStdString() << "\" "
            << NeedsAndHas(DrawnRect(button->font(), room, oCustomButton::kCaptionFlags, button->Caption()), room);
      }
      for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!InSight(button) || button->text().isEmpty() ||
            !(qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button)))
          continue;
        const QRectF room = CaptionRoom(*button);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        EXPECT_TRUE(StandsWhole(button->font(), room, flags, button->text()))
            << PlaceOf(button) << " \"" << button->text().toStdString() << "\" "
            << NeedsAndHas(DrawnRect(button->font(), room, flags, button->text()), room);
      }
      for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
        if (!InSight(box) || qobject_cast<QComboBox*>(box->parentWidget())) continue;
        // A box of a text of any length (a folder's path) shows it shortened.
        const auto* shortened = qobject_cast<const ShortenedLineEdit*>(box);
        const QString shown = shortened ? shortened->ShownText() : box->text();
        const qreal needed = QFontMetricsF(box->font()).horizontalAdvance(shown);
        EXPECT_LE(needed, LineRoom(*box).width()) << PlaceOf(box) << " \"" << shown.toStdString() << "\" needs "
                                                  << needed << " px, has " << LineRoom(*box).width();
      }
      for (MessageText* box : dialog->findChildren<MessageText*>()) {
        if (!InSight(box)) continue;
        // A message box's text shows whole: each line within the box, and
        // the box as tall as the lines.
        for (const std::vector<ShownLine>& lines : ShownParagraphs(*box))
          for (const ShownLine& line : lines)
            EXPECT_LE(line.width, box->viewport()->width())
                << PlaceOf(box) << " line \"" << line.text.toStdString() << "\" needs " << line.width << " px";
        EXPECT_LE(box->document()->size().height(), box->viewport()->height()) << PlaceOf(box);
      }
      for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
        // A list of names of any length shows a long one shortened, and
        // each whole in its open list (a test of its own).
        if (!InSight(list) || qobject_cast<ShortenedNameCombo*>(list)) continue;
        const QRectF room = EntryRoom(*list);
        const QFont font = list->lineEdit() ? list->lineEdit()->font() : list->font();
        for (int entry = 0; entry < list->count(); ++entry) {
          const qreal needed = QFontMetricsF(font).horizontalAdvance(list->itemText(entry));
          EXPECT_LE(needed, room.width()) << PlaceOf(list) << " entry \"" << list->itemText(entry).toStdString()
                                          << "\" needs " << needed << " px, has " << room.width();
        }
      }
    });
  }
}

/// The pixels between two places side by side, or nothing where they do
/// not stand side by side (one above the other, or overlapping).
std::optional<qreal> GapBeside(const QRectF& a, const QRectF& b) {
  if (a.bottom() <= b.top() || b.bottom() <= a.top()) return std::nullopt;
  if (a.right() <= b.left()) return b.left() - a.right();
  if (b.right() <= a.left()) return a.left() - b.right();
  return std::nullopt;
}

/// Where a label's text is drawn, to the fraction of a pixel, in its
/// parent's coordinates.
QRectF DrawnText(const QLabel& label) {
  return DrawnRect(label.font(), LabelRoom(label), LabelFlags(label), label.text());
}

/// The frame that holds a widget, if any.
const oFrame* FrameOf(const QWidget& widget) {
  for (QWidget* at = widget.parentWidget(); at; at = at->parentWidget())
    if (const auto* frame = qobject_cast<const oFrame*>(at)) return frame;
  return nullptr;
}

/// A label a person reads as a text of its own: shown, with a text, and
/// neither a header's text nor a frame's caption (which is its frame's own,
/// over its line).
bool IsOwnText(const QLabel& label) {
  if (!testing::input::InSight(&label) || label.text().trimmed().isEmpty()) return false;
  if (qobject_cast<oHeaderBar*>(label.parentWidget())) return false;
  const oFrame* frame = FrameOf(label);
  return !(frame && (&label == frame->CaptionLabel() || &label == frame->ShadowLabel()));
}

/// A field's label ends with ":" (":*" for a field to fill) and stands
/// before its control, on its row.
bool IsFieldLabel(const QLabel& label) {
  const QString text = label.text().trimmed();
  return text.endsWith(QLatin1Char(':')) || text.endsWith(QStringLiteral(":*"));
}

/// What stands beside a text: a control, or another label's text.
struct Neighbour {
  const QWidget* widget;
  QRectF place;  ///< the control, or the label's text, in the holder's coordinates
  bool label;
  bool fieldLabel;
};

/// The controls and the texts of other labels that share a label's panel,
/// each where a person sees it (a label by its text).
std::vector<Neighbour> NeighboursOf(const QLabel& label) {
  std::vector<Neighbour> neighbours;
  const oFrame* frame = FrameOf(label);
  for (const QObject* object : label.parentWidget()->children()) {
    const auto* other = qobject_cast<const QWidget*>(object);
    if (!other || other == &label || other->isHidden() || other->isWindow()) continue;
    if (frame && (other == frame->ShadowLabel() || other == frame->CaptionLabel() || other == frame->Glyph())) continue;
    const auto* otherLabel = qobject_cast<const QLabel*>(other);
    if (otherLabel && otherLabel->text().trimmed().isEmpty()) continue;
    neighbours.push_back({other, otherLabel ? DrawnText(*otherLabel) : QRectF(other->geometry()), otherLabel != nullptr,
                          otherLabel && IsFieldLabel(*otherLabel)});
  }
  return neighbours;
}

/// The farthest a field's control stands from its label's text: the
/// layout's gap of 60 twips, with room for a label that its face draws
/// narrower than the layout's.
constexpr qreal kOwnControlReach = 24;

/// The control a field's label names: the first control after its text
/// on its row, or the value a label shows there ("Total Estimated Time:"
/// and its time).
std::optional<Neighbour> OwnControlOf(const QRectF& text, const std::vector<Neighbour>& neighbours) {
  std::optional<Neighbour> own;
  for (const Neighbour& n : neighbours) {
    if (n.fieldLabel || n.place.left() < text.right()) continue;
    const std::optional<qreal> gap = GapBeside(text, n.place);
    if (gap && *gap <= kOwnControlReach && (!own || *gap < *GapBeside(text, own->place))) own = n;
  }
  return own;
}

// Every label keeps a few pixels from the lines of the frame that holds it
// and from the boxes, tick boxes and texts beside it on its row, on every
// page of a dialog, in each face: none touches a frame's side or stands so
// near a tick box that the box seems to be its own. A label set on the
// window itself keeps as far from the window's sides.
TEST(DialogLook, EveryLabelKeepsClearOfItsFrameAndItsNeighbours) {
  using testing::input::PlaceOf;
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.name);
    LookBill b;
    std::unique_ptr<QWidget> dialog = c.make(b);
    dialog->show();
    QApplication::processEvents();
    OnEveryPage(*dialog, [&](const QString& page) {
      SCOPED_TRACE(page.toStdString());
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!IsOwnText(*label)) continue;
        QWidget* holder = label->parentWidget();
        const oFrame* frame = FrameOf(*label);
        const std::string name = "label \"" + label->text().toStdString() + "\"";
        const QRectF text = DrawnText(*label);
        if (frame) {
          // The frame's sides are lines a pixel wide at its edges.
          const QRectF inFrame = text.translated(holder->mapTo(frame, QPoint(0, 0)));
          EXPECT_GE(inFrame.left() - 1, kClearance) << name << " from the left line of " << PlaceOf(frame);
          EXPECT_GE(frame->width() - 1 - inFrame.right(), kClearance)
              << name << " from the right line of " << PlaceOf(frame);
        } else {
          const QRectF inWindow = text.translated(holder->mapTo(dialog.get(), QPoint(0, 0)));
          EXPECT_GE(inWindow.left(), kClearance) << name << " from the window's left side";
          EXPECT_GE(dialog->width() - inWindow.right(), kClearance) << name << " from the window's right side";
        }
        for (const Neighbour& other : NeighboursOf(*label)) {
          if (const std::optional<qreal> gap = GapBeside(text, other.place)) {
            EXPECT_GE(*gap, kClearance) << name << " from " << PlaceOf(other.widget);
          }
        }
      }
    });
  }
}

// A field's label stands nearer its own control than any other on its row,
// and the control nearer its own label than any other label, on every page
// of a dialog, in each face: no tick box reads as the tick of the next
// field's label, and no label as that of the control before it.
TEST(DialogLook, EveryLabelIsNearerItsOwnControlThanAnyOther) {
  using testing::input::PlaceOf;
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.name);
    LookBill b;
    std::unique_ptr<QWidget> dialog = c.make(b);
    dialog->show();
    QApplication::processEvents();
    OnEveryPage(*dialog, [&](const QString& page) {
      SCOPED_TRACE(page.toStdString());
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!IsOwnText(*label) || !IsFieldLabel(*label)) continue;
        const std::string name = "label \"" + label->text().toStdString() + "\"";
        const QRectF text = DrawnText(*label);
        const std::vector<Neighbour> neighbours = NeighboursOf(*label);
        const std::optional<Neighbour> own = OwnControlOf(text, neighbours);
        if (!own) continue;
        const qreal ownGap = *GapBeside(text, own->place);
        for (const Neighbour& other : neighbours) {
          if (other.widget == own->widget) continue;
          // The label, nearer its own control than anything else beside it.
          if (const std::optional<qreal> gap = GapBeside(text, other.place)) {
            EXPECT_GT(*gap, ownGap) << name << " stands " << *gap << " px from " << PlaceOf(other.widget)
                                    << ", " << ownGap << " px from its own " << PlaceOf(own->widget);
          }
          // Its control, nearer it than any other field's label.
          if (!other.fieldLabel) continue;
          if (const std::optional<qreal> gap = GapBeside(own->place, other.place)) {
            EXPECT_GT(*gap, ownGap) << PlaceOf(own->widget) << " stands " << *gap << " px from label \""
                                    << qobject_cast<const QLabel*>(other.widget)->text().toStdString() << "\", "
                                    << ownGap << " px from its own " << name;
          }
        }
      }
    });
  }
}

// The About box's values stand on their labels' lines: each value's text,
// a link's too, is drawn at the same height as the label before it.
TEST(DialogLook, TheAboutBoxsValuesStandOnTheirLabelsLines) {
  frmAbout about;
  about.show();
  QApplication::processEvents();
  const std::pair<const char*, const QLabel*> rows[] = {{"Label1", about.VersionLabel()},
                                                        {"Label2", about.WordStatusLabel()},
                                                        {"Label3", about.SupportEmailLabel()},
                                                        {"Label5", about.WebAddressLabel()}};
  for (const auto& [labelName, value] : rows) {
    const auto* label = about.findChild<QLabel*>(QString::fromLatin1(labelName));
    ASSERT_NE(label, nullptr) << labelName;
    const QRectF labelText = DrawnRect(label->font(), LabelRoom(*label), LabelFlags(*label), label->text());
    const QRectF valueText = DrawnRect(value->font(), LabelRoom(*value), LabelFlags(*value), value->text());
    EXPECT_DOUBLE_EQ(valueText.top(), labelText.top())
        << "\"" << value->text().toStdString() << "\" beside \"" << label->text().toStdString() << "\"";
  }
}

// Every window's header shows the icon of its kind of window.
TEST(DialogLook, EveryHeaderShowsTheIconOfItsKind) {
  const std::map<std::string, int> icons = {
      {"frmAbout", 24}, {"frmActivityLog", 26}, {"frmAutoSetSchedules", 8}, {"frmBillSetup", 2},
      {"frmCasePartyEdit", 18}, {"frmCertificateEdit", 5}, {"frmCertificateSetEdit", 5},
      {"frmCertificateSets", 5}, {"frmChronology", 3}, {"frmChronologyStepAttendanceEdit", 1},
      {"frmChronologyStepBulkProfitCostsItemEdit", 25}, {"frmChronologyStepDisbursementEdit", 7},
      {"frmChronologyStepEdit", 3}, {"frmChronologyStepSuccessFeeEdit", 17}, {"frmCounsel", 4},
      {"frmCounselEdit", 4}, {"frmCourtForms", 5}, {"frmDocuments", 8}, {"frmDocumentsItemEdit", 8},
      {"frmEnhancementEdit", 19}, {"frmEnhancements", 19}, {"frmExportToWord", 23}, {"frmFeeEarnerEdit", 9},
      {"frmFeeEarnerGroupEdit", 10}, {"frmFeeEarnerGroupRateSetEdit", 10}, {"frmFeeEarnerGroups", 10},
      {"frmFrontBackSheetItemEdit", 11}, {"frmFrontSheetSetup", 11}, {"frmNarrative", 13},
      {"frmOtherDisbursementEdit", 7}, {"frmOtherDisbursements", 7}, {"frmOtherWork", 1},
      {"frmOtherWorkAttendanceEdit", 1}, {"frmOtherWorkBulkProfitCostsItemEdit", 25},
      {"frmOtherWorkDisbursementEdit", 7}, {"frmPartEdit", 14}, {"frmPartSetup", 14}, {"frmParties", 15},
      {"frmPartyAttendanceEdit", 1}, {"frmPartyAttendances", 1}, {"frmPartyCombinedTime", 1},
      {"frmPartyCorrespondences", 15}, {"frmPartyDisbursementEdit", 7}, {"frmPartyDisbursements", 7},
      {"frmPartyEdit", 15}, {"frmPrecedentHBSectionEdit", 28}, {"frmPreferences", 22},
      {"frmPreferencesCertificateSetEdit", 5}, {"frmPreferencesRateSetEdit", 10}, {"frmPreviewSearch", 27},
      {"frmReplacementEdit", 22}, {"frmSolicitorEdit", 20}, {"frmSolicitors", 20}, {"frmSplitParties", 21},
      {"frmSplitParts", 14}, {"frmSplitPartyEdit", 21},
      // A message box shows the icon of its kind of message: an error, a
      // notice or a question.
      {"frmMessageBox-GenerationError", 6}, {"frmMessageBox-SaveChanges", 16}, {"frmMessageBox-NotAClaimForm", 6},
      {"frmMessageBox-ValuesToCheck", 12}, {"frmMessageBox-Overwrite", 16}, {"frmMessageBox-OverwriteAnothers", 16},
      {"frmMessageBox-ExportComplete", 16},
      {"frmMessageBox-GuideNotOpened", 6}, {"frmMessageBox-Delete", 16}, {"frmMessageBox-TornBill", 6}};
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.name);
    LookBill b;
    std::unique_ptr<QWidget> dialog = c.make(b);
    // The splash window and the platform's box have no header; an editor
    // opened on an entry, or a window as it stands once used, shows its own
    // kind's icon.
    if (std::string(c.name) == "frmSplash" || qobject_cast<PlatformErrorBox*>(dialog.get())) {
      EXPECT_EQ(dialog->findChild<oHeaderBar*>(), nullptr);
      continue;
    }
    const std::string kind = std::string(c.name).substr(0, std::string(c.name).rfind('-'));
    const std::string named = icons.count(c.name) ? std::string(c.name) : kind;
    ASSERT_TRUE(icons.count(named));
    const auto* header = dialog->findChild<oHeaderBar*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->IconGroup(), icons.at(named));
    EXPECT_FALSE(header->IconPicture()->isHidden());
  }
}

// An editor opens with the caret in the box a person types into first (its
// first box; an attendance's or a documents item's description, below the
// fee-earner picker): what is typed first lands there.
TEST(DialogLook, EditorsOpenWithTheCaretWhereAPersonTypes) {
  struct Case {
    const char* dialog;
    const char* box;
  };
  const Case cases[] = {
      {"frmFeeEarnerEdit", "txtReference"},
      {"frmFeeEarnerGroupEdit", "txtReference"},
      {"frmCasePartyEdit", "txtName"},
      {"frmChronologyStepSuccessFeeEdit", "txtDescription"},
      {"frmPreferencesRateSetEdit", "txtName"},
      {"frmSolicitorEdit", "txtSolicitorName"},
      {"frmChronologyStepAttendanceEdit", "txtDescription"},
      {"frmPartyAttendanceEdit", "txtDescription"},
      {"frmOtherWorkAttendanceEdit", "txtDescription"},
      {"frmDocumentsItemEdit", "txtDescription"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    LookBill b;
    const auto found = std::find_if(AllDialogs().begin(), AllDialogs().end(),
                                    [&](const DialogCase& d) { return std::string(d.name) == c.dialog; });
    ASSERT_NE(found, AllDialogs().end());
    std::unique_ptr<QWidget> dialog = found->make(b);
    auto& editor = dynamic_cast<frmCaseWorkEditor&>(*dialog);
    QString typed;
    testing::WhenShown<frmCaseWorkEditor>([&](frmCaseWorkEditor& shown) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
      testing::input::Type(QStringLiteral("Qz"));
      QWidget* box = shown.findChild<QWidget*>(QString::fromLatin1(c.box));
      ASSERT_NE(box, nullptr);
      if (auto* text = qobject_cast<oAllPurposeBox*>(box)) typed = text->Text();
      if (auto* text = qobject_cast<oTypeAheadBox*>(box)) typed = text->Text();
      shown.Unload();
    });
    ShowModal(editor);
    EXPECT_TRUE(typed.endsWith(QStringLiteral("Qz"))) << typed.toStdString();
  }
}

// Tab goes through an attendance's fields as they stand on the form: from
// the time along each row of ticks, row by row.
TEST(DialogLook, TabFollowsTheTicksAsTheyStand) {
  struct Case {
    const char* dialog;
    std::vector<const char*> order;  // from the time box on
  };
  const Case cases[] = {
      {"frmChronologyStepAttendanceEdit",
       {"txtTime", "chkTravelAndWaiting", "chkCounsel", "chkAdvocacy", "chkEstimated", "chkPartClaimed"}},
      {"frmOtherWorkAttendanceEdit",
       {"txtTime", "chkTravelAndWaiting", "chkCounsel", "chkAdvocacy", "chkEstimated", "chkPartClaimed",
        "chkBillFee"}},
      {"frmPartyAttendanceEdit",
       {"txtTime", "chkEstimated", "chkPartClaimed", "chkTravelAndWaiting", "chkCounsel", "chkAdvocacy",
        "chkTimedTelephoneAttendance", "chkTimedLetterOut", "chkOther"}},
      {"frmDocumentsItemEdit", {"txtTime", "chkEstimated", "chkPartClaimed", "chkNotOtherwiseClaimed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    LookBill b;
    const auto found = std::find_if(AllDialogs().begin(), AllDialogs().end(),
                                    [&](const DialogCase& d) { return std::string(d.name) == c.dialog; });
    ASSERT_NE(found, AllDialogs().end());
    std::unique_ptr<QWidget> dialog = found->make(b);
    auto& editor = dynamic_cast<frmCaseWorkEditor&>(*dialog);
    std::vector<std::string> visited;
    testing::WhenShown<frmCaseWorkEditor>([&](frmCaseWorkEditor& shown) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
      // A click into the time box, on the widget under the pointer.
      QWidget* target = shown.findChild<QWidget*>(QString::fromLatin1(c.order.front()));
      while (QWidget* inner = target->childAt(target->rect().center())) target = inner;
      testing::input::Click(target);
      for (std::size_t i = 0; i < c.order.size(); ++i) {
        // The control of the frame that holds the focus.
        QWidget* at = QApplication::focusWidget();
        while (at && !qobject_cast<oFrame*>(at->parentWidget())) at = at->parentWidget();
        visited.push_back(at ? at->objectName().toStdString() : std::string("none"));
        testing::input::Tab();
      }
      shown.Unload();
    });
    ShowModal(editor);
    EXPECT_EQ(visited, std::vector<std::string>(c.order.begin(), c.order.end()));
  }
}

/// The place (visual index) of the first column a header shows.
int FirstShownSection(const QHeaderView& header) {
  for (int place = 0; place < header.count(); ++place) {
    const int column = header.logicalIndex(place);
    if (!header.isSectionHidden(column) && header.sectionSize(column) > 0) return place;
  }
  return -1;
}

// A grid's column headings show whole, each within its column, and so does
// the text of every cell, wrapped between words within the cell's margins,
// in its font: on every page of a dialog, with the grid at the width it has
// when it is shown.
TEST(DialogLook, EveryGridShowsItsHeadingsAndCellsWhole) {
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.name);
    LookBill b;
    std::unique_ptr<QWidget> dialog = c.make(b);
    dialog->show();
    QApplication::processEvents();
    OnEveryPage(*dialog, [&](const QString& page) {
      SCOPED_TRACE(page.toStdString());
      for (oSGrid* grid : dialog->findChildren<oSGrid*>()) {
        QHeaderView* header = grid->Grid()->horizontalHeader();
        if (!testing::input::InSight(grid) || header->isHidden()) continue;
        const QAbstractItemModel& model = *grid->Grid()->model();
        for (int column = 0; column < header->count(); ++column) {
          if (header->isSectionHidden(column) || header->sectionSize(column) == 0) continue;
          const QString caption = model.headerData(column, Qt::Horizontal).toString();
          QStyleOptionHeader option;
          option.initFrom(header);
          option.state |= QStyle::State_Horizontal;
          option.orientation = Qt::Horizontal;
          option.text = caption;
          option.section = column;
          const QSize needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
          EXPECT_LE(needed.width(), header->sectionSize(column))
              << grid->objectName().toStdString() << " heading \"" << caption.toStdString() << "\"";
          option.rect =
              QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
          const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
          EXPECT_LE(QFontMetricsF(header->font()).horizontalAdvance(caption), label.width())
              << grid->objectName().toStdString() << " heading \"" << caption.toStdString() << "\"";
          // A few pixels from its column's line (the column's last pixel)
          // and from the line before it, centred or set at the left: the
          // last pixel of the column before, or the list's border before
          // the first column.
          const int alignment = model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
          const QRectF text = DrawnRect(header->font(), QRectF(label), alignment, caption);
          EXPECT_GE(option.rect.right() - text.right(), kClearance)
              << grid->objectName().toStdString() << " heading \"" << caption.toStdString() << "\" from its line";
          EXPECT_GE(text.left() - option.rect.left(), kClearance)
              << grid->objectName().toStdString() << " heading \"" << caption.toStdString()
              << (header->visualIndex(column) == FirstShownSection(*header) ? "\" from the list's border"
                                                                             : "\" from the line before it");
          for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex cell = model.index(row, column);
            // The row's line is drawn over the foot of the cell.
            const qreal width = CellRoom(*grid->Grid(), cell).width();
            const qreal height = grid->Grid()->visualRect(cell).height() - oSGrid::kRowLineHeight;
            const CellLines lines = LayOutCell(ShownText(cell), model.data(cell, Qt::FontRole).value<QFont>(), width);
            EXPECT_TRUE(lines.widest <= width && lines.height <= height)
                << grid->objectName().toStdString() << " row " << row << " \""
                << model.data(cell).toString().toStdString() << "\" needs " << lines.widest << " x "
                << lines.height << " px, has " << width << " x " << height;
          }
        }
      }
    });
  }
}

// A list's column grows to the widest word of its cells, as the cell lays
// the word out, where the list is short of room: a party named "Wimbledon
// litigation" in a narrow column shows "Wimbledon" whole on a line of its
// own, though "litigation" has more letters.
TEST(DialogLook, AListColumnGrowsToItsWidestWord) {
  testing::FakeContext context;
  auto document = XmlDocument::Create();
  std::vector<std::shared_ptr<clsPROCaseParty>> parties;
  for (const char* name : {"Smith", "Wimbledon litigation", "Jones"}) {
    parties.push_back(std::make_shared<clsPROCaseParty>(document));
    parties.back()->Name(name);
    parties.back()->Category("Claimant's solicitors for the whole of the claim");
    parties.back()->Index(static_cast<long>(parties.size()));
  }
  QWidget window;
  window.resize(400, 160);
  oSGrid grid(&window);
  grid.setGeometry(window.rect());
  window.show();
  grid.ItemCollection(parties);
  grid.AddColumn(QStringLiteral("Name"), 0, 0, 8, "Name");
  grid.AddColumn(QStringLiteral("Category"), 0, 0, 92, "Category");
  grid.Draw();
  QApplication::processEvents();
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  if (!pictures.isEmpty()) window.grab().save(pictures + QStringLiteral("/oSGrid-narrow-column.png"));
  const QAbstractItemModel& model = *grid.Grid()->model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex cell = model.index(row, 0);
    const qreal width = CellRoom(*grid.Grid(), cell).width();
    const CellLines lines = LayOutCell(ShownText(cell), model.data(cell, Qt::FontRole).value<QFont>(), width);
    EXPECT_LE(lines.widest, width) << "\"" << cell.data().toString().toStdString() << "\" needs " << lines.widest
                                   << " px, has " << width;
    // The column is no wider than it must be: the two words stand on two lines.
    if (cell.data().toString().contains(QLatin1Char(' '))) {
      EXPECT_EQ(lines.count, 2);
    }
  }
}

// Parties shows a party's name of a person's length on one line, in each
// face, as it shows the figures beside it.
TEST(DialogLook, PartiesShowsANameOfAPersonsLengthOnOneLine) {
  LookBill b;
  for (const char* name : {"Defendant's Insurers", "Wimbledon litigation", "Expert (Dr Patel)"})
    b.builder.Party(b.part, name);
  frmParties dialog;
  dialog.show();
  QApplication::processEvents();
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  if (!pictures.isEmpty()) dialog.grab().save(pictures + QStringLiteral("/frmParties-names.png"));
  auto* grid = dialog.findChild<oSGrid*>(QStringLiteral("sgParties"));
  ASSERT_NE(grid, nullptr);
  const QAbstractItemModel& model = *grid->Grid()->model();
  ASSERT_GE(model.rowCount(), 3);
  // The cell's room: the column less the margins the view's style keeps.
  const int margin = grid->Grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid->Grid()) + 1;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex name = model.index(row, 1);
    const qreal room = grid->Grid()->columnWidth(1) - 2 * margin;
    const CellLines lines = LayOutCell(ShownText(name), name.data(Qt::FontRole).value<QFont>(), room);
    EXPECT_EQ(lines.count, 1) << "\"" << name.data().toString().toStdString() << "\" in " << room << " px";
  }
}

// The preferences' list of rate sets, opened as a person opens it, shows a
// rate set's name of a person's length in no more than two lines beside
// its seven rates of four figures.
TEST(DialogLook, TheRateSetsListShowsANameInTwoLinesBesideItsRates) {
  LookBill b;
  frmPreferences dialog;
  dialog.show();
  QApplication::processEvents();
  auto* switcher = dialog.findChild<oContentSwitcher*>(QStringLiteral("oPreferencesSwitcher"));
  ASSERT_NE(switcher, nullptr);
  testing::input::OpenPanel(*switcher, 4);
  auto* grid = dialog.findChild<oSGrid*>(QStringLiteral("sgRateSets"));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(testing::input::InSight(grid));
  ASSERT_EQ(grid->Rows(), 1);
  const QModelIndex name = grid->Grid()->model()->index(0, 0);
  const CellLines lines =
      LayOutCell(ShownText(name), name.data(Qt::FontRole).value<QFont>(), CellRoom(*grid->Grid(), name).width());
  EXPECT_LE(lines.count, 2) << name.data().toString().toStdString();
}

// The bill font's box takes a family's name of any length: the closed box
// shows a long one shortened with "…" at its end, keeping the whole name as
// its text, and the open list shows it whole once it is in the list.
TEST(DialogLook, TheBillFontBoxShowsALongNameShortenedAndWholeInItsList) {
  using testing::input::Click;
  LookBill b;
  const QString name = QStringLiteral("Nimbus Sans Narrow [UKWN] Extra Condensed Oblique");
  PreferencesDatabase()->BillFontName(name.toStdString());
  frmPreferences dialog;
  dialog.show();
  testing::input::Activate(&dialog);
  // The page it opens on opens in steps of its switcher's timer.
  for (int step = 0; step < 1000 && dialog.Switcher()->Opening() != 0; ++step) dialog.Switcher()->Tick();
  QApplication::processEvents();
  ShortenedNameCombo& box = *dialog.BillFontNameBox();
  ASSERT_TRUE(testing::input::InSight(&box));
  EXPECT_EQ(box.currentText(), name);
  const QString shown = box.ShownText();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1))) << shown.toStdString();
  EXPECT_LE(QFontMetricsF(box.lineEdit()->font()).horizontalAdvance(shown), LineRoom(*box.lineEdit()).width())
      << shown.toStdString();
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  if (!pictures.isEmpty()) dialog.grab().save(pictures + QStringLiteral("/frmPreferences-long-font-name.png"));

  // Typed in, the name joins the list in its place.
  Click(box.lineEdit());
  EXPECT_EQ(box.ShownText(), name) << "the whole name while it is edited";
  testing::input::TypeOver(name);
  testing::input::Key(Qt::Key_Return);
  ASSERT_GE(box.findText(name), 0);
  // A click on the arrow opens the list.
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  const QRect arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
  Click(&box, arrow.center());
  QAbstractItemView& list = *box.view();
  ASSERT_TRUE(list.isVisible()) << "the list did not open";
  if (!pictures.isEmpty()) list.window()->grab().save(pictures + QStringLiteral("/frmPreferences-font-list.png"));
  for (int entry = 0; entry < box.count(); ++entry) {
    const QModelIndex item = list.model()->index(entry, box.modelColumn());
    const qreal needed = QFontMetricsF(list.font()).horizontalAdvance(box.itemText(entry));
    EXPECT_LE(needed, CellRoom(list, item).width()) << "\"" << box.itemText(entry).toStdString() << "\"";
  }
  QTest::keyClick(&list, Qt::Key_Escape);
}

// A box that shows a folder shows one that lies deep shortened in its
// middle, within the box: the beginning of the path, "…", and the end of
// the folders that hold the folder with its own name whole. A folder whose
// own name is too long for the box even alone shows the beginning of the
// path and "…" before its name, shortened in its middle. The box keeps the
// whole path, for the dialog's commands, and a pointer resting on it shows
// it whole. Export to Word's folder, and the folder the preferences back
// bills up to.
TEST(DialogLook, ABoxShowsADeepFolderShortenedInItsMiddleWithItsNameWhole) {
  struct Case {
    const char* dialog;
    const char* box;
    std::string (testing::DeepHome::*folder)() const;
    /// A folder of this name in that folder, where the dialog is given it.
    const char* inside;
    void (*give)(LookBill&, const std::string&);
  };
  const auto exportTo = [](LookBill& b, const std::string& folder) { b.builder.Bill().ExportPath(folder); };
  const auto backUpTo = [](LookBill&, const std::string& folder) { PreferencesDatabase()->AutoBackupPath(folder); };
  // Sixty characters, as a case's folder may be named in full.
  const char* const longName = "Costs drafting files of the second case and of its appeal 26";
  const Case cases[] = {
      {"frmExportToWord", "txtExportPath", &testing::DeepHome::ExportFolder, nullptr, nullptr},
      {"frmPreferences", "txtAutoBackupPath", &testing::DeepHome::BackupFolder, nullptr, nullptr},
      {"frmExportToWord", "txtExportPath", &testing::DeepHome::ExportFolder, longName, exportTo},
      {"frmPreferences", "txtAutoBackupPath", &testing::DeepHome::BackupFolder, longName, backUpTo},
  };
  ASSERT_EQ(std::string(longName).size(), 60u);
  const QString ellipsis(QChar(0x2026));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + (c.inside ? " with a long name" : ""));
    LookBill b;
    std::string given = (b.home.*c.folder)();
    if (c.inside) {
      given += std::string("/") + c.inside;
      std::filesystem::create_directories(given);
      c.give(b, given);
    }
    const auto found = std::find_if(AllDialogs().begin(), AllDialogs().end(),
                                    [&](const DialogCase& d) { return std::string(d.name) == c.dialog; });
    ASSERT_NE(found, AllDialogs().end());
    std::unique_ptr<QWidget> dialog = found->make(b);
    dialog->show();
    auto* box = dialog->findChild<ShortenedLineEdit*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    const QString folder = QString::fromStdString(given);
    ASSERT_GE(static_cast<std::size_t>(folder.size()), testing::DeepHome::kLength);
    EXPECT_EQ(box->text(), folder);
    bool seen = false;
    OnEveryPage(*dialog, [&](const QString&) {
      if (!testing::input::InSight(box) || seen) return;
      seen = true;
      const QString shown = box->ShownText();
      const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
      if (!pictures.isEmpty())
        dialog->grab().save(pictures + QLatin1Char('/') + QString::fromLatin1(c.dialog) +
                            (c.inside ? QStringLiteral("-long-folder-name.png") : QStringLiteral("-deep-folder.png")));
      const QFontMetricsF metrics(box->font());
      const qreal room = LineRoom(*box).width();
      EXPECT_LE(metrics.horizontalAdvance(shown), room) << shown.toStdString();
      // "/mnt/cham…/Costs/2026" and "/Smith v Jones".
      const QString name = folder.mid(folder.lastIndexOf(QLatin1Char('/')));
      const QString holders = folder.chopped(name.size());
      const qsizetype cut = shown.indexOf(ellipsis);
      ASSERT_GT(cut, 0) << "nothing of the path before \"…\": " << shown.toStdString();
      EXPECT_TRUE(folder.startsWith(shown.left(cut))) << shown.toStdString();
      if (!c.inside) {
        EXPECT_TRUE(shown.endsWith(name)) << shown.toStdString();
        EXPECT_TRUE(holders.endsWith(shown.mid(cut + 1).chopped(name.size()))) << shown.toStdString();
      } else {
        // "/tmp/q…" and "/Costs drafting…appeal 26".
        ASSERT_GT(metrics.horizontalAdvance(name), room) << "the name fits the box";
        ASSERT_TRUE(shown.mid(cut).startsWith(ellipsis + QLatin1Char('/'))) << shown.toStdString();
        const QString nameShown = shown.mid(cut + 1);
        const qsizetype nameCut = nameShown.indexOf(ellipsis);
        ASSERT_GT(nameCut, 1) << shown.toStdString();
        EXPECT_TRUE(name.startsWith(nameShown.left(nameCut))) << shown.toStdString();
        EXPECT_TRUE(name.endsWith(nameShown.mid(nameCut + 1))) << shown.toStdString();
        EXPECT_LT(nameShown.size() - 1, name.size()) << shown.toStdString();
      }
      // The pointer resting on the box.
      const QPoint middle = box->rect().center();
      QHelpEvent rest(QEvent::ToolTip, middle, box->mapToGlobal(middle));
      QApplication::sendEvent(box, &rest);
      EXPECT_TRUE(QToolTip::isVisible());
      QTextDocument tip;
      tip.setHtml(QToolTip::text());
      EXPECT_EQ(tip.toPlainText(), folder);
      QToolTip::hideText();
    });
    EXPECT_TRUE(seen) << c.box << " is never in sight";
  }
}

// A box that names a file in a deep folder (for the user to copy it, or
// to say what could not be read) shows its path whole, on lines of its own
// that each end with "/" but the last: a name is never broken at a space or
// a "-" where a break after a "/" fits. The program's box, and the
// platform's, each worded by the program's own routine.
TEST(DialogLook, ABoxShowsADeepPathWholeBrokenOnlyAfterASlash) {
  for (const char* name : {"frmMessageBox-TornBill", "PlatformErrorBox-FileNotRead"}) {
    SCOPED_TRACE(name);
    LookBill b;
    const auto found = std::find_if(AllDialogs().begin(), AllDialogs().end(),
                                    [&](const DialogCase& d) { return std::string(d.name) == name; });
    ASSERT_NE(found, AllDialogs().end());
    std::unique_ptr<QWidget> dialog = found->make(b);
    dialog->show();
    QApplication::processEvents();
    const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
    if (!pictures.isEmpty())
      dialog->grab().save(pictures + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral("-path.png"));
    const auto* box = dialog->findChild<MessageText*>();
    ASSERT_NE(box, nullptr);
    // The path stands on a line of its own.
    const QStringList written = box->Text().split(QLatin1Char('\n'));
    const auto path = std::find_if(written.begin(), written.end(),
                                   [](const QString& line) { return line.startsWith(QLatin1Char('/')); });
    ASSERT_NE(path, written.end()) << box->Text().toStdString();
    EXPECT_EQ(static_cast<std::size_t>(path->size()), kBoxPathLength);
    const std::vector<std::vector<ShownLine>> shown = ShownParagraphs(*box);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(written.size()));
    const std::vector<ShownLine>& lines = shown[static_cast<std::size_t>(path - written.begin())];
    QString whole;
    for (const ShownLine& line : lines) whole += line.text;
    EXPECT_EQ(whole, *path);
    EXPECT_GT(lines.size(), 1u) << "a path this long fits one line";
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      EXPECT_TRUE(lines[i].text.endsWith(QLatin1Char('/'))) << "line " << i << " \"" << lines[i].text.toStdString()
                                                            << "\"";
    for (const ShownLine& line : lines)
      EXPECT_LE(line.width, box->viewport()->width()) << "\"" << line.text.toStdString() << "\"";
    EXPECT_LE(box->document()->size().height(), box->viewport()->height());
  }
}

/// The lines of a paragraph, as shown, that end within a path where a
/// path may not be broken: anywhere but after a "/" of it, or after its
/// first "/" alone.
std::vector<std::string> BreaksWithinPath(const std::vector<ShownLine>& lines, const QString& paragraph,
                                          const QString& path) {
  std::vector<std::string> wrong;
  for (qsizetype start = paragraph.indexOf(path); start >= 0; start = paragraph.indexOf(path, start + 1)) {
    qsizetype end = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      end += lines[i].text.size();
      if (end <= start || end >= start + path.size()) continue;
      if (paragraph[end - 1] != QLatin1Char('/') || end == start + 1) wrong.push_back(lines[i].text.toStdString());
    }
  }
  return wrong;
}

// A path inside a sentence (where a save says a folder went, or where the
// bill it made anew had been moved to) is kept whole as one unit, in the
// program's box and the platform's, each in its own font, at every width
// from the widest path's to the box's own: a line ends within it only
// after a "/", never at a space or a "-" of a name, and never with the
// path's first "/" alone; and Ctrl+A then Ctrl+C copy the text as written.
TEST(DialogLook, APathInASentenceIsKeptWhole) {
  const QString moved = QStringLiteral(
      "The file was saved, but the folder it was saved in is no longer at the following path:\r\n\r\n"
      "/tmp/qv team/My Cases/case\r\n\r\n"
      "Smith.re1 was written in its folder, but that folder is no longer at /tmp/qv team/My Cases/case: another "
      "folder of qvmember's stands at that path now. What was written is now at /tmp/qv team/My "
      "Cases/case-away-0/Smith.re1.");
  const QString refused = QString::fromStdString(FileNotSavedText(
      "/srv/team share/proj", EPERM,
      std::generic_category().message(EPERM) +
          ": the folder that Smith.re1 was opened from or last saved to is no longer at /srv/team share/proj but at "
          "/srv/team share/proj-old, and another folder of qvmember's stands at that path now. Nothing was "
          "written. To go on with Smith.re1 where its folder is now, open it from there."));
  const QString madeAnew = QStringLiteral(
      "The file was saved anew at the following path:\r\n\r\n"
      "/srv/team share/My Cases/Smith.re1\r\n\r\n"
      "Smith.re1 was no longer at its name when you saved it: it had been moved to /srv/team share/My Cases/Old "
      "bills/Smith.re1, which keeps what it held before. Your save made it anew there. Now you and qvowner may read "
      "and write it, and members of qvteam may read it.");
  struct Case {
    const char* name;
    QString title, text;
    PlatformErrorBox::Icon icon;
    QStringList paths;
  };
  const Case texts[] = {
      {"FolderMoved", QStringLiteral("File Saved"), moved, PlatformErrorBox::Icon::kNotice,
       {QStringLiteral("/tmp/qv team/My Cases/case"), QStringLiteral("/tmp/qv team/My Cases/case-away-0/Smith.re1")}},
      {"FolderMovedAway", QStringLiteral("File Not Saved"), refused, PlatformErrorBox::Icon::kError,
       {QStringLiteral("/srv/team share/proj"), QStringLiteral("/srv/team share/proj-old")}},
      {"SavedAnew", QStringLiteral("File Saved"), madeAnew, PlatformErrorBox::Icon::kNotice,
       {QStringLiteral("/srv/team share/My Cases/Smith.re1"),
        QStringLiteral("/srv/team share/My Cases/Old bills/Smith.re1")}},
  };
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  for (const Case& c : texts) {
    QString written = c.text;
    written.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const bool platform : {false, true}) {
      const std::string name = std::string(platform ? "PlatformErrorBox-" : "frmMessageBox-") + c.name;
      SCOPED_TRACE(name);
      std::unique_ptr<QDialog> dialog;
      if (platform) {
        dialog = std::make_unique<PlatformErrorBox>(c.title, c.text, c.icon);
      } else {
        auto box = std::make_unique<frmMessageBox>();
        box->Initialise(c.text, c.title, MessageButtons::OK, MessageCategory::Error);
        dialog = std::move(box);
      }
      dialog->show();
      testing::input::Activate(dialog.get());
      auto* box = dialog->findChild<MessageText*>();
      ASSERT_NE(box, nullptr);
      if (!pictures.isEmpty())
        dialog->grab().save(pictures + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));
      testing::input::Click(box->viewport());
      ASSERT_EQ(QApplication::focusWidget(), box);
      const int own = box->width();
      qreal widest = 0;
      for (const QString& path : c.paths) widest = std::max(widest, QFontMetricsF(box->font()).horizontalAdvance(path));
      const int narrowest = static_cast<int>(std::ceil(widest)) + 2 * box->frameWidth() + 2;
      ASSERT_LT(narrowest, own) << "a path of the text is too long for a line of the box";
      for (int width = own; width >= narrowest; --width) {
        SCOPED_TRACE("text " + std::to_string(width) + " px wide");
        box->setFixedWidth(width);
        QApplication::processEvents();
        const std::vector<std::vector<ShownLine>> shown = ShownParagraphs(*box);
        const QStringList paragraphs = written.split(QLatin1Char('\n'));
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(paragraphs.size()));
        for (std::size_t p = 0; p < shown.size(); ++p) {
          const QString& paragraph = paragraphs[static_cast<qsizetype>(p)];
          QString whole;
          for (const ShownLine& line : shown[p]) {
            whole += line.text;
            EXPECT_LE(line.width, box->viewport()->width()) << "\"" << line.text.toStdString() << "\"";
          }
          EXPECT_EQ(whole, paragraph);
          for (std::size_t i = 0; i + 1 < shown[p].size(); ++i) {
            const QString line = shown[p][i].text.trimmed();
            EXPECT_FALSE(line == QStringLiteral("/") || line.endsWith(QStringLiteral(" /")))
                << "a line ends with a lone \"/\": \"" << shown[p][i].text.toStdString() << "\"";
          }
          for (const QString& path : c.paths)
            for (const std::string& line : BreaksWithinPath(shown[p], paragraph, path))
              ADD_FAILURE() << "\"" << path.toStdString() << "\" broken after \"" << line << "\"";
        }
        EXPECT_LE(box->document()->size().height(), box->viewport()->height());
        QApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), written);
      }
    }
  }
}

// Every control, label and panel lies wholly inside the panel or window
// that holds it, on every page of a switcher; and every window fits the
// smallest screen the program runs on, 1024 x 768.
TEST(DialogLook, NothingRunsPastItsPanel) {
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.name);
    LookBill b;
    std::unique_ptr<QWidget> dialog = c.make(b);
    dialog->show();
    QApplication::processEvents();
    EXPECT_LE(dialog->width(), 1024);
    EXPECT_LE(dialog->height(), 768);
    OnEveryPage(*dialog, [&](const QString& page) {
      SCOPED_TRACE(page.toStdString());
      for (QWidget* child : dialog->findChildren<QWidget*>()) {
        QWidget* holder = child->parentWidget();
        if (!child->isVisible() || child->isWindow() || !holder) continue;
        const bool panel = qobject_cast<oFrame*>(holder) || holder->parentWidget() == dialog.get() ||
                           qobject_cast<oFrame*>(holder->parentWidget());
        if (!panel || qobject_cast<oContentSwitcher*>(holder)) continue;
        // A switcher's page is as tall as its tallest page; its panel clips it.
        if (qobject_cast<oFrame*>(holder) && qobject_cast<oContentSwitcher*>(holder->parentWidget())) {
          EXPECT_LE(child->geometry().right(), holder->width() - 1)
              << child->objectName().toStdString() << " in " << holder->objectName().toStdString();
          continue;
        }
        // What a label shows is its text.
        const auto* label = qobject_cast<const QLabel*>(child);
        const QRect place = label && !label->text().isEmpty() ? TextRect(*label) : child->geometry();
        EXPECT_TRUE(holder->rect().contains(place))
            << child->objectName().toStdString() << " " << child->metaObject()->className() << " at "
            << place.x() << "," << place.y() << " " << place.width() << "x" << place.height() << " in " << holder->objectName().toStdString() << " " << holder->width() << "x"
            << holder->height();
      }
    });
  }
}

/// The lists and grids of a dialog, each by the widget that draws its
/// border: a grid (which draws its own, round the view it holds), and any
/// other list, whose frame is its own edge.
std::vector<QWidget*> ListsOf(QWidget& dialog) {
  std::vector<QWidget*> lists;
  for (oSGrid* grid : dialog.findChildren<oSGrid*>()) lists.push_back(grid);
  for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
    bool inGrid = false;
    for (QWidget* at = view->parentWidget(); at && !inGrid; at = at->parentWidget())
      inGrid = qobject_cast<oSGrid*>(at) != nullptr;
    if (!inGrid) lists.push_back(view);
  }
  return lists;
}

/// The room a holder gives what it holds, in its own coordinates: all of
/// it, or, for a panel, what lies within its border's lines.
QRect RoomWithin(const QWidget& holder) {
  if (!qobject_cast<const oFrame*>(&holder)) return holder.rect();
  return holder.rect().adjusted(oFrame::kLineWidth, oFrame::kLineWidth, -oFrame::kLineWidth,
                                -oFrame::kBottomLineWidth);
}

// Every list and grid shows its four borders whole: its frame lies wholly
// inside each panel and widget that holds it, up to its window, within a
// panel's own lines, on every page of a dialog, in each face. A list that
// runs past its panel loses the border beyond the panel's edge, and hides
// the panel's line where it crosses it.
TEST(DialogLook, EveryListShowsItsFourBordersWithinItsPanel) {
  using testing::input::InSight;
  using testing::input::PlaceOf;
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.name);
    LookBill b;
    std::unique_ptr<QWidget> dialog = c.make(b);
    dialog->show();
    QApplication::processEvents();
    OnEveryPage(*dialog, [&](const QString& page) {
      SCOPED_TRACE(page.toStdString());
      for (QWidget* list : ListsOf(*dialog)) {
        if (!InSight(list)) continue;
        for (QWidget* holder = list->parentWidget(); holder; holder = holder->parentWidget()) {
          const QRect frame(list->mapTo(holder, QPoint(0, 0)), list->size());
          const QRect room = RoomWithin(*holder);
          EXPECT_TRUE(room.contains(frame))
              << PlaceOf(list) << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
              << frame.height() << " runs " << std::max({room.left() - frame.left(), room.top() - frame.top(),
                                                       frame.right() - room.right(), frame.bottom() - room.bottom()})
              << " px past " << PlaceOf(holder) << ", whose room is " << room.x() << "," << room.y() << " "
              << room.width() << "x" << room.height();
          if (holder->isWindow()) break;
        }
      }
    });
  }
}

/// How a control looks, with a few pixels around it where a focus frame
/// may stand, drawn as its window draws it.
QImage LookOf(QWidget& window, const QWidget& control) {
  const QRect at = QRect(control.mapTo(&window, QPoint(0, 0)), control.size()).adjusted(-3, -3, 3, 3);
  return window.grab(at & window.rect()).toImage();
}

// Tab goes round a dialog's controls, on every page of its accordions,
// stopping only on controls a person sees, and each shows that it has the
// focus: it looks otherwise once Tab has moved on. So does the control that
// has the focus when the dialog opens, before any key is pressed.
TEST(DialogLook, TabStopsOnlyWhereAPersonSeesTheFocus) {
  using testing::input::InSight;
  using testing::input::PlaceOf;
  // The caret is drawn steadily, so that a picture never meets it blinked off.
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.name);
    LookBill b;
    std::unique_ptr<QWidget> dialog = c.make(b);
    dialog->show();
    testing::input::Activate(dialog.get());
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    OnEveryPage(*dialog, [&](const QString& page) {
      SCOPED_TRACE(page.toStdString());
      QWidget* start = QApplication::focusWidget();
      if (!start) return;
      std::vector<QWidget*> seen;
      for (QWidget* at = start; at && seen.size() < 100;) {
        EXPECT_TRUE(InSight(at)) << "Tab stops on " << PlaceOf(at) << ", which is out of sight";
        const QImage focused = LookOf(*dialog, *at);
        seen.push_back(at);
        testing::input::Tab();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QWidget* next = QApplication::focusWidget();
        if (next == at) break;
        EXPECT_NE(focused, LookOf(*dialog, *at)) << PlaceOf(at) << " does not show that it has the focus";
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) break;
        at = next;
      }
    });
  }
  QApplication::setCursorFlashTime(flash);
}

}  // namespace
}  // namespace qv

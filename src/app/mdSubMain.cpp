/*
 * Starts the program and sees it through to its end. Main sets up the context and services,
 * refuses a network folder, then shows the splash window, whose start callback calls
 * LoadMainWindow. That opens the databases before it makes the window and returns null when their
 * folder is missing, on which the callback asks the event loop to end with 1. Once a window is up,
 * its end-program callback quits the loop. With --about as the sole argument, details are printed
 * and neither windows nor databases are made.
 */
#include "app/mdSubMain.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTextStream>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <string_view>

#include "app/QtServices.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/preview/mdAttachPreview.h"
#include "app/frmSplash.h"
#include "app/mdNetworkFolder.h"
#include "controls/mdControlLook.h"
#include "controls/mdDialogOpeners.h"
#include "controls/mdProgramIcon.h"
#include "controls/oFooterBar.h"
#include "dialogs/frmPreferences.h"
#include "controls/oProgressBar.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/mdDatabasePath.h"
#include "services/IniSettingsStore.h"
#include "services/ProgramContext.h"
#include "services/mdCompanyInfo.h"
#include "services/mdGetVersionInfo.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"
#include "services/mdProgramFolders.h"

namespace qv {

bool RefuseNetworkFolder(const std::string& programFolder) {
  if (!FolderIsOnNetwork(programFolder)) return false;
  ShowCustomMessage(
      "Quorvel Pro cannot be run through a network. Please install and run the program on this machine directly.",
      "Network Error", MessageButtons::OK, MessageCategory::Error);
  return true;
}

bool OpenDatabases() {
  ProgramContext& context = ProgramContext::Current();
  ProgramDatabases& databases = ProgramDatabases::Current();
  try {
    databases.SolicitorsDatabase = std::make_shared<clsPROSolcitiorsDatabase>();
    databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
  } catch (const DatabaseFolderMissing&) {
    // The first database may already be in place when the second one throws, so both are dropped
    // and none is left half of a pair. Other exceptions pass through to the caller.
    databases.SolicitorsDatabase.reset();
    databases.PreferencesDatabase.reset();
    return false;
  }
  // The preference is looked up at each call, not stored here, so a later change counts at once.
  // Without a preferences database the answer is false.
  context.LogPreference = [] {
    const auto& preferences = PreferencesDatabase();
    return preferences && preferences->Log();
  };
  context.PlaySoundPreference = [] {
    const auto& preferences = PreferencesDatabase();
    return preferences && preferences->PlaySound();
  };
  return true;
}

std::unique_ptr<frmMain> LoadMainWindow(const QString& commandLine, QtServices* services) {
  if (!OpenDatabases()) return nullptr;
  auto window = std::make_unique<frmMain>();
  // The general text box's "Edit Replacements..." and the rate-set
  // editor's "Edit Rate Sets" open the preferences on their page.
  RegisterPreferencesDialog(&frmPreferences::OpenOnPage);
  window->move(0, 0);
  CreatePreview(*window);
  if (services) services->UseProgressBar(ProgramContext::Current(), window->Footer()->ProgressBar());
  // Unset hooks do nothing, so they are installed before the starting bill is made or read.
  window->InstallFileCommandHooks();
  window->LoadStartingBill(commandLine);
  return window;
}

// "--about": what the About box shows and where the program found its
// folders, printed without a window (and so without a display), as a check
// of an installed copy.
static int PrintAbout(int argc, char* argv[]) {
  // The application object must exist before applicationDirPath is asked for below; the core kind
  // needs no display.
  QCoreApplication app(argc, argv);
  ProgramContext context;
  ScopedProgramContext scope(context);
  IniSettingsStore settings(IniSettingsStore::DefaultPath());
  context.Settings = &settings;
  context.ProgramFolder = ProgramFolderBeside(QCoreApplication::applicationDirPath().toStdString());
  const QString folder = QString::fromStdString(context.ProgramFolder);
  QTextStream out(stdout);
  out << "Version: Quorvel Pro " << QString::fromStdString(GetVersionInfo()) << '\n';
  out << "MS Word Status: " << frmAbout::WordStatus() << '\n';
  out << "Support Email: " << QString::fromStdString(CompanyInfo("ciSupportEmail")) << '\n';
  out << "Web Address: " << QString::fromStdString(CompanyInfo("ciWebsite")) << '\n';
  out << "Program Folder: " << folder << '\n';
  for (const char* name : {"Templates", "Sounds", "Documentation"}) {
    const QDir dir(folder + QLatin1Char('/') + QLatin1String(name));
    out << name << ": " << (dir.exists() ? dir.entryList(QDir::Files, QDir::Name).join(QStringLiteral(", ")) : QStringLiteral("Not Found"))
        << '\n';
  }
  return 0;
}

void SetUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Quorvel Pro"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quorvel-pro"));
  QApplication::setWindowIcon(ProgramIcon());
  // The main window ends the program itself, when it is closed.
  QApplication::setQuitOnLastWindowClosed(false);
  UseWindowFontThroughout();
}

int Main(int argc, char* argv[]) {
  // Tested before QApplication is made, since that needs a display. With a second argument, the
  // text counts as a bill's path instead.
  if (argc == 2 && std::string_view(argv[1]) == "--about") return PrintAbout(argc, argv);
  QApplication app(argc, argv);
  SetUpApplication();

  ProgramContext context;
  // Locals are destroyed in reverse order, so the services go first, then the scope, then the
  // context they were installed in.
  ScopedProgramContext scope(context);
  QtServices services;
  services.Install(context);
  context.ProgramFolder = ProgramFolderBeside(QCoreApplication::applicationDirPath().toStdString());
  context.DataFolder = DefaultDataFolder();

  if (RefuseNetworkFolder(context.ProgramFolder)) return 1;

  // The whole text after the program's name is one path.
  QStringList arguments = QCoreApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  // A path with spaces that arrives unquoted is put together again: "My" and "Bill.re1" become "My
  // Bill.re1".
  const QString commandLine = arguments.join(QLatin1Char(' '));

  frmSplash splash;
  std::unique_ptr<frmMain> window;
  int exitCode = 0;
  // The callback holds references to window, exitCode and splash, which all live in Main until the
  // event loop has returned.
  splash.SetStart([&] {
    window = LoadMainWindow(commandLine, &services);
    if (!window) {
      exitCode = 1;
      QCoreApplication::exit(1);
      return;
    }
    // Closing the last window does not end the event loop (see SetUpApplication), so the main
    // window is given this way to end it.
    window->SetEndProgram([&splash] {
      splash.close();
      QCoreApplication::quit();
    });
    window->showMaximized();
    // The division is in whole numbers and gives 66, so on a screen 1080 high the splash window
    // goes to y = 1146, below the bottom edge. It is hidden, not closed, until the program ends.
    if (QScreen* screen = QGuiApplication::primaryScreen()) splash.move(splash.x(), screen->geometry().height() + 1000 / 15);
    splash.hide();
  });
  splash.show();
  const int code = QApplication::exec();
  // The window goes before the services and the context it uses.
  window.reset();
  // A failed start is remembered in exitCode and wins over whatever the event loop returned.
  return exitCode != 0 ? exitCode : code;
}

}  // namespace qv

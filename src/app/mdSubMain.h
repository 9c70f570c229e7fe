#pragma once

#include <QString>
#include <memory>
#include <string>

namespace qv {

class frmMain;
class QtServices;

/// Refuses a program folder on a network file system: shows "Network
/// Error" and answers true (the program must end).
bool RefuseNetworkFolder(const std::string& programFolder);

/// Creates the solicitors' and then the preferences database of the
/// database folder and puts them, with the log and sound preferences, into
/// the program's context. False when the folder is missing (its message has
/// been shown; the program must end).
bool OpenDatabases();

/// The main window's load: the databases, the window with its services
/// (the footer's progress bar when `services` is given, the file commands'
/// hooks), old backups deleted, then the bill of the command line or a new
/// one. Nothing when the databases could not be opened.
std::unique_ptr<frmMain> LoadMainWindow(const QString& commandLine, QtServices* services);

/// What the program sets on its application before any window is made:
/// its name, its desktop entry and icon, the window font throughout the
/// windows and their menus, and that it goes on when its last window
/// closes (the main window ends it).
void SetUpApplication();

/// The program: the start procedure, the splash window, the main window
/// and the event loop; returns the exit code.
int Main(int argc, char* argv[]);

}  // namespace qv

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Button sets of the program's message box.
enum class MessageButtons { OK = 0, OKCancel = 1, YesNo = 2, YesNoCancel = 3 };
/// Categories of the program's message box (the header's icon).
enum class MessageCategory { Error = 0, Question = 1, Notice = 2 };
/// Answers of the program's message box.
enum class MessageResult { OK = 0, Cancel = 1, Yes = 2, No = 3 };

/// What the core asks of the user: the program's own message box and the
/// platform's plain error and notice boxes. The program shows dialogs;
/// tests record and answer as told.
class IMessageService {
 public:
  virtual ~IMessageService() = default;
  /// The program's own modal message box; returns the button pressed.
  virtual MessageResult ShowCustomMessage(const std::string& text, const std::string& title,
                                          MessageButtons buttons, MessageCategory category) = 0;
  /// The platform's plain message box with the error icon and OK
  /// ("File Not Read", "File Not Saved", "Registry Key", "Folder Error").
  virtual void ShowPlatformError(const std::string& title, const std::string& text) = 0;
  /// The same box with the information icon, for what the user is to know
  /// of something done as asked ("File Saved", with what was left beside
  /// the file or where its folder went).
  virtual void ShowPlatformNotice(const std::string& title, const std::string& text) = 0;
};

/// The footer's progress bar.
class IProgressDisplay {
 public:
  virtual ~IProgressDisplay() = default;
  virtual long Max() const = 0;
  virtual long Value() const = 0;
  virtual std::string Text() const = 0;
  virtual void SetMax(long value) = 0;
  virtual void SetValue(long value) = 0;
  virtual void SetText(const std::string& text) = 0;
  /// Lets the window handle its waiting events once (repaints, input, timers).
  virtual void ProcessEvents() = 0;
};

/// An error of a service: its number and its text.
struct ServiceError {
  int number = 0;
  std::string description;
};

/// The store of the program's settings (the stand-in for the registry).
/// Keys are full registry-style paths ("HKEY_LOCAL_MACHINE\SOFTWARE\...\Name").
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  /// The value, or nothing when it cannot be read or does not exist.
  virtual std::optional<std::string> Read(const std::string& key) = 0;
  /// Writes the value, creating it if needed; false on failure.
  virtual bool Write(const std::string& key, const std::string& value) = 0;
  /// Deletes the value; false on failure.
  virtual bool Delete(const std::string& key) = 0;
  /// The error of the last failed call.
  virtual ServiceError LastError() const { return {0, "The settings store reported an error"}; }
};

/// A moment on the local clock.
struct LocalDateTime {
  int year = 2008, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

/// The platform: clock, user, folders, other programs, sound.
class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual LocalDateTime Now() = 0;
  /// The logon name; empty when it cannot be had.
  virtual std::string UserName() = 0;
  /// Lets the user pick a folder; nothing on cancel.
  virtual std::optional<std::string> PickFolder(const std::string& prompt, const std::string& start) = 0;
  /// Opens a file, folder or address with its program; false when refused or failed.
  virtual bool OpenWithProgram(const std::string& target) = 0;
  /// Plays a sound file without waiting.
  virtual void PlaySoundFile(const std::string& path) = 0;
};

/// The fonts installed on the machine, read from their files.
class IFontFaces {
 public:
  virtual ~IFontFaces() = default;
  /// The advance widths of the characters given in the installed face of
  /// that family (its bold face when asked for and installed, else its
  /// regular one), in thousandths of an em, rounded up; 0 for a character
  /// the face has no glyph for. Nothing when no scalable face of that
  /// family is installed (a face the system would put in its place does
  /// not count).
  virtual std::optional<std::vector<int>> Advances(std::string_view family, bool bold,
                                                   std::u32string_view characters) = 0;
};

/// A dialog of the program that can be shown modally (the program's forms
/// implement it).
class IModalDialog {
 public:
  virtual ~IModalDialog() = default;
  /// Shows the dialog modally with no owner window; returns when it is
  /// hidden or closed.
  virtual void ShowModal() = 0;
  /// Closes the dialog and releases what it holds.
  virtual void Unload() = 0;
};

}  // namespace qv

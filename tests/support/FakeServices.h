#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "refdata/ProgramDatabases.h"
#include "services/ProgramContext.h"
#include "services/ServiceInterfaces.h"

namespace qv::testing {

/// Records every message shown and answers from a script (OK when empty).
class FakeMessages : public IMessageService {
 public:
  struct Shown {
    std::string text, title;
    MessageButtons buttons = MessageButtons::OK;
    MessageCategory category = MessageCategory::Notice;
    bool platform = false;
  };
  MessageResult ShowCustomMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                                  MessageCategory category) override {
    shown.push_back({text, title, buttons, category, false});
    if (answers.empty()) return MessageResult::OK;
    MessageResult r = answers.front();
    answers.pop_front();
    return r;
  }
  /// A platform box is recorded with the category of its icon: Error, or
  /// Notice for the information icon.
  void ShowPlatformError(const std::string& title, const std::string& text) override {
    shown.push_back({text, title, MessageButtons::OK, MessageCategory::Error, true});
  }
  void ShowPlatformNotice(const std::string& title, const std::string& text) override {
    shown.push_back({text, title, MessageButtons::OK, MessageCategory::Notice, true});
  }
  std::vector<Shown> shown;
  std::deque<MessageResult> answers;
};

/// A progress bar in memory that counts event handling.
class FakeProgress : public IProgressDisplay {
 public:
  long Max() const override { return max; }
  long Value() const override { return value; }
  std::string Text() const override { return text; }
  void SetMax(long v) override { max = v; ++writes; }
  void SetValue(long v) override { value = v; ++writes; }
  void SetText(const std::string& t) override { text = t; ++writes; }
  void ProcessEvents() override { ++events; }
  long max = 100, value = 0;
  std::string text;
  int writes = 0, events = 0;
};

/// Settings in memory; a write or delete fails while `fail` is set.
class FakeSettingsStore : public ISettingsStore {
 public:
  std::optional<std::string> Read(const std::string& key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Write(const std::string& key, const std::string& value) override {
    if (fail) return false;
    values[key] = value;
    return true;
  }
  bool Delete(const std::string& key) override {
    if (fail) return false;
    values.erase(key);
    return true;
  }
  ServiceError LastError() const override { return error; }
  std::map<std::string, std::string> values;
  bool fail = false;
  ServiceError error{13, "Permission denied"};
};

/// A platform with a settable clock and user, a scripted folder picker (which
/// records its prompts and the folders it starts at), and records of what
/// was opened and played.
class FakePlatform : public IPlatform {
 public:
  LocalDateTime Now() override { return now; }
  std::string UserName() override { return userName; }
  std::optional<std::string> PickFolder(const std::string& prompt, const std::string& start) override {
    prompts.push_back(prompt);
    starts.push_back(start);
    return pickedFolder;
  }
  bool OpenWithProgram(const std::string& target) override {
    opened.push_back(target);
    return openSucceeds;
  }
  void PlaySoundFile(const std::string& path) override { played.push_back(path); }

  LocalDateTime now{2026, 12, 11, 9, 30, 0};
  std::string userName = "tester";
  std::optional<std::string> pickedFolder;
  bool openSucceeds = true;
  std::vector<std::string> prompts, starts, opened, played;
};

/// A context with fakes, in force while the object lives. Log and PlaySound
/// are off, as before the preferences exist; `log` and `playSound` switch
/// them (the log then writes below `context.DataFolder`, which a test sets).
class FakeContext {
 public:
  FakeContext() : scope_(context), databasesScope_(databases) {
    context.Messages = &messages;
    context.Progress = &progress;
    context.Settings = &settings;
    context.Platform = &platform;
    context.LogPreference = [this] { return log; };
    context.PlaySoundPreference = [this] { return playSound; };
  }
  ProgramContext context;
  /// No database until a test puts one here.
  ProgramDatabases databases;
  FakeMessages messages;
  FakeProgress progress;
  FakeSettingsStore settings;
  FakePlatform platform;
  bool log = false;
  bool playSound = false;

 private:
  ScopedProgramContext scope_;
  ScopedProgramDatabases databasesScope_;
};

/// The boxes that fake showed, one a line: the title, "|" and the text.
inline std::string Boxes(const FakeContext& fake) {
  std::string all;
  for (const auto& m : fake.messages.shown) all += m.title + "|" + m.text + "\n";
  return all;
}

}  // namespace qv::testing

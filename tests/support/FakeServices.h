#pragma once

#include <deque>
#include <string>
#include <vector>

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
  void ShowPlatformError(const std::string& title, const std::string& text) override {
    shown.push_back({text, title, MessageButtons::OK, MessageCategory::Error, true});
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

/// A context with fakes, in force while the object lives.
class FakeContext {
 public:
  FakeContext() : scope_(context) {
    context.Messages = &messages;
    context.Progress = &progress;
  }
  ProgramContext context;
  FakeMessages messages;
  FakeProgress progress;

 private:
  ScopedProgramContext scope_;
};

}  // namespace qv::testing

#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace qv::testing {

/// Runs a program by its argument vector (no shell), its output into a
/// file, and waits at most the seconds given. Its exit status, or -1 when
/// it could not start or had to be stopped.
inline int RunProgram(const std::vector<std::string>& args, int seconds, const std::string& output) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

/// Converts documents to PDF with LibreOffice (its own profile under
/// folder) into folder; the exit status as RunProgram gives it.
inline int ConvertToPdf(const std::vector<std::string>& documents, const std::string& folder) {
  std::vector<std::string> args = {"soffice", "-env:UserInstallation=file://" + folder + "/profile", "--headless",
                                   "--norestore", "--convert-to", "pdf", "--outdir", folder};
  args.insert(args.end(), documents.begin(), documents.end());
  return RunProgram(args, 240, folder + "/soffice.log");
}

}  // namespace qv::testing

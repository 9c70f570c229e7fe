// The platform's own open functions are defined here, as plain functions,
// whatever a build asks of its headers.
#undef _FORTIFY_SOURCE

#include "support/misplacing/WithoutProc.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <stdexcept>

namespace qv::testing {
namespace {

std::atomic<bool> armed{false};
std::atomic<int> refused{0};

/// Whether an opening of path is refused now: one of a descriptor's entry
/// in /proc, while a WithoutProc lives.
bool Refuse(const char* path) {
  constexpr char kEntries[] = "/proc/self/fd/";
  if (!armed.load() || std::strncmp(path, kEntries, sizeof kEntries - 1) != 0) return false;
  ++refused;
  errno = ENOENT;
  return true;
}

/// The function that the name stands for after this program: the
/// sanitizers' where they are there, else the platform's.
template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

/// Whether an opening with flags is given a mode, which comes after them.
bool TakesAMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);
using CheckedOpenFunction = int (*)(const char*, int);
using CheckedOpenAtFunction = int (*)(int, const char*, int);

}  // namespace

WithoutProc::WithoutProc() {
  if (armed.exchange(true)) throw std::logic_error("one machine without /proc at a time");
  refused = 0;
}

WithoutProc::~WithoutProc() { armed = false; }

int WithoutProc::Refused() const { return refused.load(); }

}  // namespace qv::testing

using qv::testing::Next;
using qv::testing::Refuse;
using qv::testing::TakesAMode;

// Each of the platform's names for an opening, and those that a build that
// checks its calls reaches instead (__open_2 and the rest, for an opening
// given no mode).
#define QV_OPEN(name)                                                          \
  extern "C" int name(const char* path, int flags, ...) {                      \
    static const auto next = Next<qv::testing::OpenFunction>(#name);           \
    mode_t mode = 0;                                                           \
    if (TakesAMode(flags)) {                                                   \
      va_list more;                                                            \
      va_start(more, flags);                                                   \
      mode = static_cast<mode_t>(va_arg(more, unsigned));                      \
      va_end(more);                                                            \
    }                                                                          \
    return Refuse(path) ? -1 : next(path, flags, mode);                        \
  }
#define QV_OPENAT(name)                                                        \
  extern "C" int name(int folder, const char* path, int flags, ...) {          \
    static const auto next = Next<qv::testing::OpenAtFunction>(#name);         \
    mode_t mode = 0;                                                           \
    if (TakesAMode(flags)) {                                                   \
      va_list more;                                                            \
      va_start(more, flags);                                                   \
      mode = static_cast<mode_t>(va_arg(more, unsigned));                      \
      va_end(more);                                                            \
    }                                                                          \
    return Refuse(path) ? -1 : next(folder, path, flags, mode);                \
  }
#define QV_CHECKED_OPEN(name)                                                  \
  extern "C" int name(const char* path, int flags) {                           \
    static const auto next = Next<qv::testing::CheckedOpenFunction>(#name);    \
    return Refuse(path) ? -1 : next(path, flags);                              \
  }
#define QV_CHECKED_OPENAT(name)                                                \
  extern "C" int name(int folder, const char* path, int flags) {               \
    static const auto next = Next<qv::testing::CheckedOpenAtFunction>(#name);  \
    return Refuse(path) ? -1 : next(folder, path, flags);                      \
  }

QV_OPEN(open)
QV_OPEN(open64)
QV_OPENAT(openat)
QV_OPENAT(openat64)
QV_CHECKED_OPEN(__open_2)
QV_CHECKED_OPEN(__open64_2)
QV_CHECKED_OPENAT(__openat_2)
QV_CHECKED_OPENAT(__openat64_2)

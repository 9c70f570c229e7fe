/*
 * Finds the name of the person running the program: the platform's answer where there is one, else
 * the password entry of the effective user, else USER. Its length is counted in characters, so
 * accented letters count once.
 */
#include "services/mdUsername.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "services/ProgramContext.h"
#include "services/Windows1252.h"

namespace qv {

std::string SystemUserName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}

std::string GetUsername() {
  auto* platform = ProgramContext::Current().Platform;
  const std::string name = platform ? platform->UserName() : SystemUserName();
  std::size_t pos = 0, characters = 0;
  while (pos < name.size()) {
    Windows1252::NextCodePoint(name, pos);
    ++characters;
  }
  if (characters == 0 || characters > 24) return "Unknown";
  return name;
}

}  // namespace qv

#include "services/mdTextDocumentHandling.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "services/ProgramContext.h"
#include "services/Windows1252.h"
#include "services/mdLog.h"

namespace qv {

// A first, plain implementation; the safety copy and the atomic write come
// with the text-file services.
std::string ReadTextDocument(const std::string& path, bool logging) {
  if (logging) WriteLog("Begin Read Text Document - " + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (auto* m = ProgramContext::Current().Messages)
      m->ShowPlatformError("File Not Read", "There was a problem reading the file " + path);
    return {};
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (logging) WriteLog("End Read Text Document - " + path);
  return Windows1252::ToUtf8(ss.str());
}

bool WriteTextDocument(const std::string& text, const std::string& path, bool logging) {
  if (logging) WriteLog("Begin Write Text Document - " + path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = Windows1252::FromUtf8(text);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    if (auto* m = ProgramContext::Current().Messages)
      m->ShowPlatformError("File Not Saved", "There was a problem saving the file " + path);
    return false;
  }
  if (logging) WriteLog("End Write Text Document - " + path);
  return true;
}

}  // namespace qv

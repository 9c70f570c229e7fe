#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::testing {

/// A fresh folder under the system's temporary folder, removed with all its
/// content when the object goes.
class TempFolder {
 public:
  TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}
  /// A fresh folder under `under`.
  explicit TempFolder(const std::filesystem::path& under) {
    std::string pattern = (under / "qvtest-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  /// Where tests that write many files put them: a memory-backed folder
  /// when the machine has one (flushing to disk costs nothing there).
  static std::filesystem::path MemoryBacked() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  /// The path of a name inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  /// Writes bytes to a file as they are.
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  /// Writes bytes to a file of that name inside the folder; its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = *this / name;
    Put(path, bytes);
    return path;
  }
  /// The bytes of a file, or "<none>" when there is no file.
  static std::string Get(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return "<none>";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  /// The names in the folder, sorted, joined by "|".
  std::string Names() const { return Names(path_); }
  /// The names in any folder, likewise.
  static std::string Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& n : names) joined += (joined.empty() ? "" : "|") + n;
    return joined;
  }

 private:
  std::string path_;
};

}  // namespace qv::testing

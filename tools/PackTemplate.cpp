// Packs the parts of one Word template, a folder of files, into a Word
// (.docx) package: "[Content_Types].xml" first, then the other parts in
// sorted order, every entry deflated with the same fixed time and no extra
// fields, so that the same parts always give the same bytes. The package is
// written beside the target and renamed over it, then made read-only.
//
//   PackTemplate FOLDER TARGET
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 1 January 1980, midnight, as the package layer writes its parts.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

int Fail(const std::string& what) {
  std::fprintf(stderr, "PackTemplate: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: PackTemplate FOLDER TARGET");
  const fs::path folder = argv[1], target = argv[2];
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).generic_string());
  if (ec) return Fail("cannot read " + folder.string());
  std::sort(names.begin(), names.end(), [](const std::string& l, const std::string& r) {
    const bool lt = l == "[Content_Types].xml", rt = r == "[Content_Types].xml";
    return lt != rt ? lt : l < r;
  });
  if (names.empty() || names.front() != "[Content_Types].xml") return Fail(folder.string() + " has no content types");

  std::vector<std::string> contents;
  contents.reserve(names.size());
  for (const auto& name : names) {
    std::ifstream in(folder / name, std::ios::binary);
    contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return Fail("cannot read " + name);
  }

  const fs::path temp = target.string() + ".tmp";
  fs::create_directories(target.parent_path(), ec);
  fs::remove(temp, ec);
  int code = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return Fail("cannot create " + temp.string());
  for (std::size_t i = 0; i < names.size(); ++i) {
    zip_source_t* source = zip_source_buffer(archive, contents[i].data(), contents[i].size(), 0);
    const zip_int64_t index = source == nullptr ? -1 : zip_file_add(archive, names[i].c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return Fail("cannot add " + names[i]);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 6) != 0 ||
        zip_file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_DOS, 0) != 0) {
      zip_discard(archive);
      return Fail("cannot set up " + names[i]);
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return Fail("cannot write " + temp.string());
  }
  ::chmod(temp.c_str(), 0444);
  fs::rename(temp, target, ec);
  if (ec) return Fail("cannot replace " + target.string());
  return 0;
}

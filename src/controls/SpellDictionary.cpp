/*
 * Answers spelling questions from a Hunspell dictionary and a list of the user's own words. Every
 * query and Add() goes through Load() first, which reads the files once and keeps the result.
 * Without Hunspell files each word passes, while the user's words are still kept and saved.
 */
#include "controls/SpellDictionary.h"

#include <hunspell.hxx>

#include <algorithm>

#include "services/ProgramContext.h"
#include "files/mdFileIO.h"

namespace qv {

namespace {
constexpr const char* kAffixPath = "/usr/share/hunspell/en_GB.aff";
constexpr const char* kWordsPath = "/usr/share/hunspell/en_GB.dic";
constexpr const char* kPersonalFileName = "Personal Dictionary.txt";
}  // namespace

SpellDictionary::SpellDictionary(const std::string& affixPath, const std::string& wordsPath,
                                 std::string personalPath)
    : affixPath_(affixPath), wordsPath_(wordsPath), personalPath_(std::move(personalPath)) {}

void SpellDictionary::Load() const {
  if (tried_) return;
  // Set before loading, so that missing files are not looked for again at each word.
  tried_ = true;
  if (FileExists(affixPath_) && FileExists(wordsPath_))
    hunspell_ = std::make_unique<Hunspell>(affixPath_.c_str(), wordsPath_.c_str());
  if (personalPath_.empty()) return;
  std::string bytes;
  if (ReadWholeFile(personalPath_, bytes)) return;  // none yet
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    std::string word = bytes.substr(from, end - from);
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (!word.empty()) {
      personalWords_.push_back(word);
      if (hunspell_) hunspell_->add(word);
    }
    // A last line without a break has end at the size, so this steps past it and ends the loop.
    from = end + 1;
  }
}

// Defined here, where Hunspell is a complete type, as the unique_ptr needs to delete it.
SpellDictionary::~SpellDictionary() = default;

bool SpellDictionary::Loaded() const {
  Load();
  return hunspell_ != nullptr;
}

SpellDictionary& SpellDictionary::Shared() {
  // The user's words live in the user's own data folder, never beside the
  // program or in a system folder.
  static SpellDictionary shared = [] {
    // Read only on the first call, so the data folder must be set by then; with an empty one,
    // added words last for the run only.
    const std::string& folder = ProgramContext::Current().DataFolder;
    return SpellDictionary(kAffixPath, kWordsPath, folder.empty() ? std::string() : folder + "/" + kPersonalFileName);
  }();
  return shared;
}

bool SpellDictionary::Check(const std::string& word) const {
  Load();
  if (!hunspell_ || word.empty()) return true;
  if (std::find(personalWords_.begin(), personalWords_.end(), word) != personalWords_.end()) return true;
  return hunspell_->spell(word);
}

std::vector<std::string> SpellDictionary::Suggest(const std::string& word) const {
  Load();
  if (!hunspell_ || word.empty()) return {};
  return hunspell_->suggest(word);
}

void SpellDictionary::Add(const std::string& word) {
  // The file is rewritten whole from the list below, so the words already in it must be read
  // first.
  Load();
  if (word.empty() || std::find(personalWords_.begin(), personalWords_.end(), word) != personalWords_.end())
    return;
  personalWords_.push_back(word);
  if (hunspell_) hunspell_->add(word);
  if (personalPath_.empty()) return;
  std::string bytes;
  for (const auto& w : personalWords_) bytes += w + "\n";
  const auto slash = personalPath_.find_last_of('/');
  if (slash != std::string::npos) CreateFolders(personalPath_.substr(0, slash));
  WriteFileAtomically(personalPath_, bytes);
}

}  // namespace qv

#pragma once

#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace qv {

/// The British English dictionary of the spell-checking text boxes, with
/// the user's own words. One is shared by every box of the program; the
/// user's words are kept in a file of the user's data folder.
class SpellDictionary {
 public:
  /// A dictionary of affix and word files, loaded when first consulted; one
  /// that cannot be loaded passes every word. `personalPath` names the file
  /// of the user's own words (empty: they last as long as the object).
  SpellDictionary(const std::string& affixPath, const std::string& wordsPath, std::string personalPath);
  ~SpellDictionary();
  SpellDictionary(const SpellDictionary&) = delete;
  SpellDictionary& operator=(const SpellDictionary&) = delete;

  /// The program's dictionary: the system's en_GB files, with the user's
  /// words in "Personal Dictionary.txt" of the data folder.
  static SpellDictionary& Shared();

  /// Loads the dictionary if need be; false when it could not be.
  bool Loaded() const;
  /// True when the word (UTF-8) is spelt correctly or is one of the user's.
  bool Check(const std::string& word) const;
  /// Suggestions for a misspelt word, best first.
  std::vector<std::string> Suggest(const std::string& word) const;
  /// Adds a word to the user's words (and their file, when there is one).
  void Add(const std::string& word);

 private:
  void Load() const;

  std::string affixPath_, wordsPath_, personalPath_;
  mutable bool tried_ = false;
  mutable std::unique_ptr<Hunspell> hunspell_;
  mutable std::vector<std::string> personalWords_;
};

}  // namespace qv

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/StoredList.h"
#include "model/document/StoredObject.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPRORateSet.h"
#include "refdata/clsPROReplacement.h"

namespace qv {

/// The preferences database: the settings that apply to every bill, the
/// typing replacements, and the standard rate sets and certificate sets
/// from which bills are filled. Kept in "Preferences Database.qx1" of the
/// database folder; one object serves the whole run. Every preference is
/// read from and written to its element at once; the file is written only
/// by SaveXML.
class clsPROPreferencesDatabase : public StoredObject {
#define QV_FIELDS(P)                                          \
  P(Percent, DefaultVATRate, "defaultvatrate")                   \
  P(Text, BillFontName, "billfontname")                       \
  P(Whole, BillFontSize, "billfontsize")                      \
  P(Whole, NarrativeFontSize, "narrativefontsize")            \
  P(Text, DefaultMainItemHeader, "defaultmainitemheader")     \
  P(Text, DefaultToTTA, "defaulttotta")                       \
  P(Bool, AutoBackup, "autobackup")                           \
  P(Text, AutoBackupPath, "autobackuppath")                   \
  P(Bool, AutoDeleteBackups, "autodeletebackups")             \
  P(Bool, AutoRefreshPreview, "autorefreshpreview")           \
  P(Bool, PlaySound, "playsound")                             \
  P(Bool, Log, "log")                                         \
  P(Text, QuickAddParties, "quickaddparties")
 public:
  enum : int { QV_FIELDS(QV_SLOT_ENUMERATOR) };
  QV_FIELDS(QV_DECLARE_ACCESSOR)
  static const StoredClassInfo& ClassInfo() {
    static const StoredClassInfo info("xmlPROPreferencesDatabase", "QUORVELIXXML", "preferencesdatabase",
                                      {QV_FIELDS(QV_PROPERTY_ENTRY)}, {});
    return info;
  }
#undef QV_FIELDS
  const StoredClassInfo& Info() const override { return ClassInfo(); }

  /// Loads the file of the database folder. Throws DatabaseFolderMissing
  /// (after the "Folder Error" message) when the folder does not exist.
  clsPROPreferencesDatabase();

  /// Reads the database from a file, upgrading it to the template. A file
  /// that cannot be read or is not a preferences database gives the
  /// template's defaults and empty lists.
  void LoadXML(const std::string& path);
  /// Writes the database whole to the database folder; false when it was
  /// not written (the reason has been shown).
  bool SaveXML();
  /// Renders the replacements, the standard rate sets and the standard
  /// certificate sets.
  void LoadElements() override;

  // Typing replacements, in file order.
  void RenderReplacements() { replacements_.Render(node_); }
  const std::vector<std::shared_ptr<clsPROReplacement>>& ReplacementsCollection() const {
    return replacements_.Collection();
  }
  /// A new replacement with empty texts, last in the list.
  std::shared_ptr<clsPROReplacement> AddReplacement() { return replacements_.Add(); }
  void DeleteReplacement(long index) { replacements_.Delete(index); }
  const std::shared_ptr<clsPROReplacement>& Replacement(long index) const { return replacements_.Item(index); }
  /// True when some replacement's input text equals the text, ignoring
  /// letter case.
  bool ReplacementExists(std::string_view text) const;
  const XmlNode& XMLReplacementsNode() const { return replacements_.Node(); }

  // Standard rate sets, in file order (no part, a name).
  void RenderRateSets() { rateSets_.Render(node_); }
  const std::vector<std::shared_ptr<clsPRORateSet>>& RateSetsCollection() const { return rateSets_.Collection(); }
  /// A new rate set from its template (no part, no name, every rate "0.00").
  std::shared_ptr<clsPRORateSet> AddRateSet() { return rateSets_.Add(); }
  void DeleteRateSet(long index) { rateSets_.Delete(index); }
  const std::shared_ptr<clsPRORateSet>& RateSet(long index) const { return rateSets_.Item(index); }
  const XmlNode& XMLRateSetsNode() const { return rateSets_.Node(); }

  // Standard certificate sets.
  void RenderCertificateSets() { certificateSets_.Render(node_); }
  const std::vector<std::shared_ptr<clsPROCertificateSet>>& CertificateSetsCollection() const {
    return certificateSets_.Collection();
  }
  /// Adds a set: a copy of templateNode when one is given (brought up to the
  /// template, its certificates rendered), else a new one. Its OrderID
  /// becomes the new number of sets.
  std::shared_ptr<clsPROCertificateSet> AddCertificateSet(const XmlNode* templateNode = nullptr) {
    return certificateSets_.Add(templateNode);
  }
  void DeleteCertificateSet(long index) { certificateSets_.Delete(index); }
  const std::shared_ptr<clsPROCertificateSet>& CertificateSet(long index) const {
    return certificateSets_.Item(index);
  }
  /// The first set whose OrderID is orderID; null when none.
  std::shared_ptr<clsPROCertificateSet> CertificateSetByOrderID(long orderID) const {
    return certificateSets_.ByOrderID(orderID);
  }
  const XmlNode& XMLCertificateSetsNode() const { return certificateSets_.Node(); }

 private:
  std::string templateText_;
  StoredList<clsPROReplacement> replacements_{"replacements"};
  StoredList<clsPRORateSet> rateSets_{"ratesets"};
  StoredList<clsPROCertificateSet> certificateSets_{"certificatesets"};
};

}  // namespace qv

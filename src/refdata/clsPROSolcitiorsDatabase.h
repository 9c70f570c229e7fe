#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/document/StoredList.h"
#include "model/document/XmlDocument.h"
#include "refdata/clsPROSolicitor.h"

namespace qv {

/// The solicitors database: the firms kept once for all bills, in the order
/// they were added, in "Solicitors Database.qx1" of the database folder.
/// One object serves the whole run.
class clsPROSolcitiorsDatabase {
 public:
  /// Loads the file of the database folder. Throws DatabaseFolderMissing
  /// (after the "Folder Error" message) when the folder does not exist.
  clsPROSolcitiorsDatabase();
  clsPROSolcitiorsDatabase(const clsPROSolcitiorsDatabase&) = delete;
  clsPROSolcitiorsDatabase& operator=(const clsPROSolcitiorsDatabase&) = delete;

  /// The root element serialised.
  std::string XMLOutput() const { return root_.Xml(); }
  /// Reads the database from a file, upgrading it to the template. A file
  /// that cannot be read or is not a solicitors database gives an empty
  /// database.
  void LoadXML(const std::string& path);
  /// Writes the database whole to the database folder; false when it was
  /// not written (the reason has been shown).
  bool SaveXML();
  void LoadElements() { RenderSolicitors(); }

  void RenderSolicitors() { solicitors_.Render(root_); }
  const std::vector<std::shared_ptr<clsPROSolicitor>>& SolicitorsCollection() const {
    return solicitors_.Collection();
  }
  /// A new solicitor with empty fields, last in the database.
  std::shared_ptr<clsPROSolicitor> AddSolicitor() { return solicitors_.Add(); }
  /// Removes the solicitor at a position from 1; a position outside the
  /// list removes nothing.
  void DeleteSolicitor(long index);
  /// The solicitor at a position from 1 (throws outside the list).
  const std::shared_ptr<clsPROSolicitor>& Solicitor(long index) const { return solicitors_.Item(index); }
  /// The `solicitors` container element.
  const XmlNode& XMLSolicitorsNode() const { return solicitors_.Node(); }

 private:
  std::string templateText_;
  XmlNode root_;
  StoredList<clsPROSolicitor> solicitors_{"solicitors"};
};

}  // namespace qv

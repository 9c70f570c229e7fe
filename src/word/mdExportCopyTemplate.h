#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "word/DocxFile.h"
#include "word/PlacedDocument.h"

namespace qv {

/// The "Templates" folder beside the program.
std::string TemplatesFolder();

/// The path of a Word template by its name (one of WordTemplateNames).
std::string TemplatePath(const std::string& sTemplate);

/// A copy of a template made for a document: where the copy is filled, and
/// the document it becomes once whole. From its making until it is put in
/// place or removed, the copy is held open and locked, and reached only
/// through its folder held open: it is read, written and renamed there
/// whatever becomes of the folder's path, and no clearing of left copies,
/// in this process or another, takes it meanwhile.
struct DocumentCopy {
  /// Where the copy was made: the path of its folder then, and its name.
  std::string copyPath;
  std::string documentPath;
  /// The export folder could not be found: the copy was made on the
  /// desktop, where nobody was asked about the documents it may meet.
  bool onDesktopInstead = false;
  /// The folder the copy was made in, held open (a descriptor).
  std::shared_ptr<const int> folder;
  /// The copy itself, open for reading and writing and locked (a
  /// descriptor).
  std::shared_ptr<const int> file;
};

/// A document that was to go to the desktop instead of the export folder
/// and could not be written there.
struct DocumentNotOnDesktop {
  /// The path it was to have on the desktop.
  std::string path;
  /// Why, in the platform's words ("Read-only file system").
  std::string reason;
};

/// While one lives, a document that cannot be written to the desktop
/// instead of the export folder is not reported in a message of its own
/// but noted here, for the export run to say once, for all its documents,
/// in its closing message. The latest made is the one that notes.
class DesktopFailuresNoted {
 public:
  DesktopFailuresNoted();
  ~DesktopFailuresNoted();
  DesktopFailuresNoted(const DesktopFailuresNoted&) = delete;
  DesktopFailuresNoted& operator=(const DesktopFailuresNoted&) = delete;
  /// In the order they failed.
  const std::vector<DocumentNotOnDesktop>& Documents() const { return documents_; }
  /// Notes the document with the latest that lives; false when none does.
  static bool Note(DocumentNotOnDesktop document);

 private:
  std::vector<DocumentNotOnDesktop> documents_;
  DesktopFailuresNoted* outer_;
};

/// Copies the template for the document sName into the export folder, or,
/// when that is not an existing folder (looked for anew at every copy, and
/// also where it goes before the copy is made in it), onto the user's
/// desktop instead; sName is a name of DocumentExportName,
/// without extension. The copy has a temporary name of the document's own,
/// hidden, beside it ("." name ".docx." process "@" machine "." number
/// ".tmp", as TemporaryPathFor names it): the document itself is not touched
/// until PutDocumentInPlace renames the whole copy over it.
/// When the copy cannot be made (no such template, a folder that cannot be
/// written, in the export folder a folder at the document's name) the user
/// is told, naming the template or document (a desktop that refuses it is
/// noted instead while DesktopFailuresNoted lives), and the result is empty.
/// Logs "Begin Export Copy Template" and "End Export Copy Template".
std::optional<DocumentCopy> CopyTemplate(const std::string& sTemplate, const std::string& sName,
                                         const std::string& sExportPath);

/// Puts a copy written whole in the document's place, in one rename, and
/// says where. In the export folder an earlier document (or a symbolic link
/// at its name, which is replaced and never followed) is either left as it
/// was or replaced whole. On the desktop instead, nothing is ever replaced:
/// where something has the document's name already, the document takes the
/// first free name of its own ("04 - Bill (2).docx", "04 - Bill (3).docx"
/// and so on), and a file that appears under a name in the meantime is
/// passed over like the rest. A copy whose export folder can no longer be
/// found (moved away or removed since the copy was made, even at the
/// moment it is put in place) goes to the desktop instead, as
/// FollowTheExportFolder says; where the folder is no longer at its path
/// once the copy was renamed into it (moved away at that very moment), the
/// document went with it, and the answer says so: where the folder is now
/// (the document's path there), where that can be told, and what stands at
/// its old path. A copy taken from a folder that stays (one
/// emptied while the export fills it) is made again there, once, from what
/// the copy held open holds. When the copy cannot be
/// put in place the user is told, naming the document (or, on the desktop,
/// it is noted while DesktopFailuresNoted lives), the copy is removed and
/// the answer is none.
WordExportResult PutDocumentInPlace(const DocumentCopy& copy);

/// When the export folder of a copy made in it can no longer be found where
/// it was (moved away or removed), the copy is moved to the desktop under a
/// name of its own, as CopyTemplate makes it there, and copy names it
/// afterwards; nothing is left in the folder that went. What the copy holds
/// goes with it (read from the copy held open, even one removed with its
/// folder), unless it is to be written anew (keepContent false): the new
/// copy is then empty.
/// False when the copy cannot be moved (the desktop refuses it): the copy
/// is removed, and the failure reported as CopyTemplate reports it. True,
/// copy unchanged, while the folder is where it was.
bool FollowTheExportFolder(DocumentCopy& copy, bool keepContent = true);

/// Removes a copy that is not to become the document, even from a folder
/// moved away since; the document is left as it was.
void DiscardDocumentCopy(const DocumentCopy& copy);

/// The copy as a Word package is read from and saved to, wherever copy
/// stands when it is read or saved (a copy that followed its folder to the
/// desktop included): saved into the copy held open, written over and cut
/// to length through a new opening of it and read back through another
/// (RewriteOpenFile), a copy that the drive did not keep as written failing
/// and saying so; read through another opening of it by its name in its
/// folder held open, or through the copy held open where that name no
/// longer leads to it. copy must outlive it.
DocxFile DocumentCopyFile(const DocumentCopy& copy);

/// Removes from the folder the temporary files that writing a document of
/// the export left there when the program was ended before it finished:
/// files of the export's own pattern for one of its document names, or one
/// of their names of their own (the marks of placeholders), that
/// RemoveLeftTemporaryFiles would count as certainly left over; and the
/// empty placeholders of ours that such a copy was to be renamed over on a
/// desktop without second names, under the document's name or one of its
/// own ("04 - Bill (2).docx"), as RemoveLeftTemporaryFilesAndPlaceholders
/// knows them, stamped or marked. Nothing else is touched.
void RemoveLeftDocumentCopies(const std::string& sFolder);

}  // namespace qv

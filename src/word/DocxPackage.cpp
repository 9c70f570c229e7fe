/*
 * Unpacks a zip archive into an in-memory list of named parts, hands out parsed XML for editing,
 * and packs the list into a new archive. Opening reads the whole file and unpacks into local
 * storage first, so the package's members are filled only once every part has been read within the
 * limits. A part stays raw bytes until its XML is asked for; editing that tree has no effect on
 * saving until the part is also marked as changed. Packing happens in memory and leaves the parts
 * as they are, and saving hands the finished bytes to the file's own writer or to the atomic
 * replacement by path.
 */
#include "word/DocxPackage.h"

#include <zip.h>

#include <filesystem>
#include <sstream>

#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"

namespace qv {
namespace {

// Every entry is stamped 1 January 1980 00:00, the first moment a zip file
// can hold, so that the bytes depend on the content alone.
constexpr zip_uint16_t kDosTime = 0;
// A zip date holds the years since 1980 from bit 9 up, the month in bits 5 to 8 and the day in
// bits 0 to 4, so this is 0 + 32 + 1 = 33. A plain 0 would mean month 0 and day 0, which is no
// date.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// What opening a package may unpack. The program opens its own templates
// (kilobytes each) and documents made from them; a damaged file that holds
// more (a "zip bomb") is refused before it fills the memory. The sizes are
// counted as the parts are unpacked: a part's stated size may lie.
constexpr zip_int64_t kMostParts = 1000;
constexpr std::size_t kMostPartBytes = std::size_t{8} << 20;
constexpr std::size_t kMostPackageBytes = std::size_t{16} << 20;

// Shifting right by 20 divides by 1,048,576 and drops the remainder: 8 << 20 bytes gives "8 MB".
// The limits are whole megabytes, so the messages state them exactly.
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

WordError NotADocument(const std::string& detail) {
  return {WordErrorNumber::NotADocument, "The file is not a Word document (" + detail + ")"};
}

// Copies the text, because libzip keeps it inside the error object and zip_error_fini releases it;
// callers take this copy before they call that.
std::string ZipErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  return text;
}

/// Why a package could not be read, in the words of "The file is not a
/// Word document (...)": libzip's own texts are for programmers. `part`
/// names the part being unpacked, where there is one.
std::string ReadFault(const zip_error_t* error, const std::string& part = {}) {
  const std::string which = part.empty() ? std::string("a part") : "its part " + part;
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
      return "it is not a zip archive, as every Word document is";
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
      return "it is cut short";
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return which + " is damaged and cannot be unpacked";
    case ZIP_ER_COMPNOTSUPP:
      return which + " is packed in a way that Quorvel Pro cannot unpack";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return which + " is encrypted";
    case ZIP_ER_MEMORY:
      return "there was not enough memory to unpack it";
    default:
      return "its list of parts is damaged";
  }
}

/// The folder of a part name with its closing slash ("word/" for
/// "word/document.xml", "" for a part at the top).
std::string FolderOf(const std::string& name) {
  // For "word/document.xml" the slash is at 4, so the first 5 characters, "word/", are returned.
  // Keeping the slash lets callers append a name directly and take the file name as what follows
  // the folder's length.
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

/// A relationship target resolved against the source's folder.
std::string ResolveTarget(const std::string& folder, const std::string& target) {
  // A target with a leading slash counts from the top of the package, any other from the source's
  // folder. Part names carry no leading slash, so it is dropped here.
  std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
  std::vector<std::string> parts;
  std::string piece;
  std::istringstream in(joined);
  while (std::getline(in, piece, '/')) {
    if (piece.empty() || piece == ".") continue;
    // With folder "word/", the target "../media/a.png" joins to "word/../media/a.png": "word" is
    // pushed, then popped, and "media/a.png" remains. A ".." with nothing left to pop is ignored,
    // so the result cannot climb above the package.
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(piece);
  }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

/// Appends what pugixml writes to a string (a string stream copies the text
/// each time its buffer grows, and once more to hand it over).
class StringWriter : public pugi::xml_writer {
 public:
  // Keeps a reference, so the string must outlive the writer; pugixml calls write repeatedly, a
  // chunk at a time, and each chunk is appended.
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

}  // namespace

WordStatus DocxPackage::Open(DocxFile from) {
  // The earlier package goes first, so a failed opening leaves the package closed rather than
  // still holding the old document.
  Close();
  std::string file;
  if (!from.read) {
    // Refuses an oversized file before any of it is read. If the size cannot be found, the check
    // is passed over and the read that follows reports what is wrong.
    std::error_code sizeError;
    if (const auto size = std::filesystem::file_size(from.path, sizeError); !sizeError && size > kMostPackageBytes)
      return NotADocument("it is larger than " + Megabytes(kMostPackageBytes));
  }
  if (auto error = from.read ? from.read(file) : ReadWholeFile(from.path, file)) {
    return WordError{error->number, "The document could not be opened: " + error->description};
  }
  // Checked again on the bytes actually read: a reader given by the owner has had no size check,
  // and a file opened by path may have grown since its own.
  if (file.size() > kMostPackageBytes) return NotADocument("it is larger than " + Megabytes(kMostPackageBytes));
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which it uses without copying. The string must
  // therefore stay unchanged until the archive is discarded below.
  zip_source_t* source = zip_source_buffer_create(file.data(), file.size(), 0, &error);
  zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    std::string text = ReadFault(&error);
    zip_error_fini(&error);
    // A failed open leaves the source with the caller; a successful one passes it to the archive,
    // which releases it when discarded.
    if (source) zip_source_free(source);
    return NotADocument(text);
  }
  zip_error_fini(&error);
  std::vector<Part> parts;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  WordStatus failure;
  // Exactly 1000 entries are accepted. With more, the failure set here also keeps the loop below
  // from starting, so nothing is unpacked.
  if (count > kMostParts) failure = NotADocument("it holds more than " + std::to_string(kMostParts) + " parts");
  std::size_t total = 0;
  for (zip_int64_t i = 0; i < count && !failure; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0) {
      failure = NotADocument(ReadFault(zip_get_error(archive)));
      break;
    }
    Part part;
    part.name = st.name;
    const auto tooLarge = [&part] {
      return NotADocument("its part " + part.name + " unpacks to more than " + Megabytes(kMostPartBytes));
    };
    // A stated size is used only to refuse early. A part that states less than it holds is still
    // caught by the count in the read loop.
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > kMostPartBytes) {
      failure = tooLarge();
      break;
    }
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (file == nullptr) {
      failure = NotADocument(ReadFault(zip_get_error(archive), part.name));
      break;
    }
    // Unpacks in pieces of 64 KB, so a part can pass its limit by no more than one piece before it
    // is noticed, and that piece is never appended.
    char buffer[1 << 16];
    for (;;) {
      const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
      if (n < 0) {
        failure = NotADocument(ReadFault(zip_file_get_error(file), part.name));
        break;
      }
      if (n == 0) break;
      const auto read = static_cast<std::size_t>(n);
      if (part.bytes.size() + read > kMostPartBytes) {
        failure = tooLarge();
        break;
      }
      // The total runs across parts: two parts of 8 MB reach exactly 16 MB and pass, and one
      // further byte in a third is refused.
      if ((total += read) > kMostPackageBytes) {
        failure = NotADocument("its parts unpack to more than " + Megabytes(kMostPackageBytes));
        break;
      }
      part.bytes.append(buffer, read);
    }
    // Reached after a failure too, since the breaks above leave only the read loop. The incomplete
    // part is then pushed, but the outer loop stops on the failure and the local list is dropped.
    zip_fclose(file);
    parts.push_back(std::move(part));
  }
  zip_discard(archive);
  if (failure) return failure;

  parts_ = std::move(parts);
  // The index holds positions in parts_, so parts must not be removed or reordered without
  // rebuilding it.
  for (std::size_t i = 0; i < parts_.size(); ++i) index_.emplace(parts_[i].name, i);
  if (!HasPart("[Content_Types].xml")) {
    // The parts and index are already in place at this point, so they have to be cleared for the
    // failure to leave nothing behind.
    Close();
    return NotADocument("it has no content types");
  }
  file_ = std::move(from);
  open_ = true;
  return std::nullopt;
}

// Destroys the parsed documents as well, so pointers obtained from Xml must not be used
// afterwards. Open calls this first, with the same effect.
void DocxPackage::Close() {
  open_ = false;
  file_ = DocxFile{};
  parts_.clear();
  index_.clear();
}

DocxPackage::Part* DocxPackage::Find(const std::string& name) {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &parts_[it->second];
}

const DocxPackage::Part* DocxPackage::Find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &parts_[it->second];
}

std::vector<std::string> DocxPackage::PartNames() const {
  std::vector<std::string> names;
  names.reserve(parts_.size());
  for (const auto& p : parts_) names.push_back(p.name);
  return names;
}

bool DocxPackage::HasPart(const std::string& name) const { return Find(name) != nullptr; }

std::string DocxPackage::Serialise(const pugi::xml_document& xml) {
  std::string text;
  StringWriter writer(text);
  // Raw format adds no indentation or line breaks, which could otherwise become part of the
  // document's text. The no-declaration flag only stops pugixml from adding a default declaration;
  // one that was parsed is a node of the tree and is written with it.
  xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return text;
}

std::optional<std::string> DocxPackage::PartBytes(const std::string& name) const {
  const Part* part = Find(name);
  if (part == nullptr) return std::nullopt;
  // A part that was parsed but not marked gives its original bytes, even if its tree has been
  // edited.
  if (part->changed && part->xml) return Serialise(*part->xml);
  return part->bytes;
}

// Parses on the first call and returns the same tree on later ones, so edits by different callers
// meet in one document. The package owns the tree. A failed parse is not remembered: the next call
// tries again.
pugi::xml_document* DocxPackage::Xml(const std::string& name, WordStatus* error) {
  Part* part = Find(name);
  if (part == nullptr) {
    if (error) *error = WordError{WordErrorNumber::MissingPart, "The document has no part " + name};
    return nullptr;
  }
  if (!part->xml) {
    auto xml = std::make_unique<pugi::xml_document>();
    // Whitespace that is the whole text of an element (a typed space) is
    // content and kept; whitespace between elements is not.
    const auto result = xml->load_buffer(part->bytes.data(), part->bytes.size(),
                                         pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single,
                                         pugi::encoding_auto);
    if (!result) {
      if (error) *error = WordError{WordErrorNumber::MissingPart, "The part " + name + " cannot be read: " + result.description()};
      return nullptr;
    }
    // Stored only after a successful parse. The part's bytes are untouched, because load_buffer
    // parses a copy, so an unmarked part can still be saved exactly as read.
    part->xml = std::move(xml);
  }
  return part->xml.get();
}

void DocxPackage::MarkChanged(const std::string& name) {
  // Does nothing for an unknown part or one not yet parsed, which has no tree to serialise. The
  // mark is not cleared by saving; it lasts until the package is closed.
  if (Part* part = Find(name); part && part->xml) part->changed = true;
}

std::vector<std::string> DocxPackage::RelatedParts(const std::string& source, const std::string& typeSuffix) {
  const std::string folder = FolderOf(source);
  const std::string file = source.substr(folder.size());
  // "word/document.xml" gives "word/_rels/document.xml.rels", and an empty source gives
  // "_rels/.rels", the package's own relationships.
  const std::string relsName = folder + "_rels/" + file + ".rels";
  std::vector<std::string> found;
  pugi::xml_document* rels = Xml(relsName);
  // A missing or unreadable relationships part gives an empty list, with no error reported.
  if (rels == nullptr) return found;
  for (pugi::xml_node rel : rels->document_element().children("Relationship")) {
    const std::string type = rel.attribute("Type").value();
    // The length test comes first because the subtraction would wrap round for a type shorter than
    // the suffix.
    if (type.size() < typeSuffix.size() || type.compare(type.size() - typeSuffix.size(), typeSuffix.size(), typeSuffix) != 0)
      continue;
    if (std::string(rel.attribute("TargetMode").value()) == "External") continue;
    found.push_back(ResolveTarget(folder, rel.attribute("Target").value()));
  }
  return found;
}

WordStatus DocxPackage::Pack(std::string& bytes) {
  if (!open_) return WordError{WordErrorNumber::NoDocument, "No document is open"};
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (target == nullptr) {
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    return WordError{WordErrorNumber::PackageWrite, "The document could not be packed: " + text};
  }
  // Closing the archive gives up its reference to the target. This extra one keeps the buffer
  // alive so the packed bytes can be read from it afterwards.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    zip_source_free(target);
    return WordError{WordErrorNumber::PackageWrite, "The document could not be packed: " + text};
  }
  zip_error_fini(&error);

  // The serialised parts must outlive the archive, which reads them on close.
  std::vector<std::string> serialised;
  // Reserving room for every part means the vector never reallocates. Growth would move the
  // strings and leave the pointers already given to libzip dangling.
  serialised.reserve(parts_.size());
  WordStatus failure;
  for (const Part& part : parts_) {
    const std::string* data = &part.bytes;
    if (part.changed && part.xml) {
      serialised.push_back(Serialise(*part.xml));
      data = &serialised.back();
    }
    zip_source_t* source = zip_source_buffer(archive, data->data(), data->size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      // Only a successful add passes the source to the archive; otherwise it is still owned here.
      if (source) zip_source_free(source);
      failure = WordError{WordErrorNumber::PackageWrite, std::string("The document could not be packed: ") + zip_strerror(archive)};
      break;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // The method, level, time and attributes are all fixed, so nothing from the clock or the host
    // system enters the archive's bytes.
    if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 6) != 0 ||
        zip_file_set_dostime(archive, i, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_DOS, 0) != 0) {
      failure = WordError{WordErrorNumber::PackageWrite, std::string("The document could not be packed: ") + zip_strerror(archive)};
      break;
    }
  }
  if (failure) {
    zip_discard(archive);
    zip_source_free(target);
    return failure;
  }
  // The parts are compressed and written here, not when they were added. A failed close leaves the
  // archive open, so it must still be discarded.
  if (zip_close(archive) != 0) {
    failure = WordError{WordErrorNumber::PackageWrite, std::string("The document could not be packed: ") + zip_strerror(archive)};
    zip_discard(archive);
    zip_source_free(target);
    return failure;
  }

  zip_stat_t st;
  zip_stat_init(&st);
  // The caller's string is first touched here, so a failure in building the archive leaves its
  // earlier contents alone.
  bytes.clear();
  if (zip_source_stat(target, &st) != 0 || zip_source_open(target) != 0) {
    zip_source_free(target);
    return WordError{WordErrorNumber::PackageWrite, "The packed document could not be read back"};
  }
  bytes.resize(static_cast<std::size_t>(st.size));
  const zip_int64_t n = zip_source_read(target, bytes.data(), st.size);
  zip_source_close(target);
  zip_source_free(target);
  // A short read counts as a failure, so a truncated archive is never reported as packed.
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
    return WordError{WordErrorNumber::PackageWrite, "The packed document could not be read back"};
  }
  return std::nullopt;
}

WordStatus DocxPackage::Save(const std::string& shownPath) {
  std::string bytes;
  // Packing is finished in memory before the file is touched, so a failure here leaves the file on
  // disk as it was.
  if (WordStatus failure = Pack(bytes)) return failure;
  if (auto error = file_.write ? file_.write(bytes) : WriteFileAtomically(file_.path, bytes)) {
    // Affects only the wording of the message, which names the file and its folder separately; the
    // bytes go to file_ whatever path is shown.
    const std::filesystem::path shown(shownPath.empty() ? file_.path : shownPath);
    // Where the drive took none of the bytes, the document is as it was:
    // what was written was the copy it is to become, or a new file to
    // replace it.
    if (DriveTookNothing(*error)) error->description = NothingTakenText(error->description, shown.string());
    return WordError{error->number, "The document \"" + shown.filename().string() + "\" could not be saved to " +
                                        shown.parent_path().string() + ": " + error->description};
  }
  return std::nullopt;
}

}  // namespace qv

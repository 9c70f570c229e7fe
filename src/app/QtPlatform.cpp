/*
 * Answers the program's requests to the desktop: the time, the user's name, a folder choice,
 * sounds and opening a target. Opening takes the longest path: OpenWithProgram passes its text to
 * OpenableTarget, which gives a URL or nothing, and for nothing IsMissingPath picks the message.
 * Web and mail addresses then go to QDesktopServices, while local paths go to DesktopOpener, which
 * may report failure later from the event loop.
 */
#include "app/QtPlatform.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "app/SoundPlayers.h"
#include "services/ProgramContext.h"
#include "services/mdCustomMessages.h"

namespace qv {

namespace {

// The documents that the program writes or opens: bills, claim forms,
// exported documents, logs and the guides.
const QStringList kOwnDocumentSuffixes{"re1", "cl1", "qx1", "doc", "docx", "rtf", "txt", "pdf", "htm", "html", "csv"};

// Resolves only the folder, so the caller must pass a path that is already canonical, or a link
// could make the comparison miss.
bool IsUnder(const QString& path, const QString& folder) {
  if (folder.isEmpty()) return false;
  const QString root = QFileInfo(folder).canonicalFilePath();
  // A folder that does not exist resolves to an empty root, and without the first test every
  // absolute path would start with the bare slash. The added slash keeps siblings out: for
  // /opt/qv, /opt/qv/a.txt matches and /opt/qvx/a.txt does not.
  return !root.isEmpty() && (path == root || path.startsWith(root + QLatin1Char('/')));
}

}  // namespace

LocalDateTime QtPlatform::Now() {
  // One reading serves all six fields, so date and time cannot come from either side of midnight.
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(), now.date().day(),
          now.time().hour(), now.time().minute(), now.time().second()};
}

std::string QtPlatform::UserName() {
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
  if (name.isEmpty()) name = QDir::home().dirName();
  return name.toStdString();
}

std::optional<std::string> QtPlatform::PickFolder(const std::string& prompt, const std::string& start) {
  const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString::fromStdString(prompt),
                                                           QString::fromStdString(start), QFileDialog::ShowDirsOnly);
  // Qt returns an empty string when the dialog is cancelled.
  if (folder.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(folder).toStdString();
}

std::optional<QUrl> QtPlatform::OpenableTarget(const QString& target, const QString& programFolder) {
  const QString trimmed = target.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;

  // Addresses: the web and e-mail only.
  const QUrl url(trimmed, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    if (url.isValid() && !url.host().isEmpty()) return url;
    return std::nullopt;
  }
  if (scheme == QLatin1String("mailto")) return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
  // Any other scheme ("file:", "javascript:", …) is refused; one-letter
  // "schemes" are drive letters of a path.
  if (!scheme.isEmpty() && scheme.size() > 1) return std::nullopt;

  const QFileInfo info(QDir::fromNativeSeparators(trimmed));
  // A relative path is refused, since its meaning would depend on the working directory.
  if (!info.isAbsolute() || !info.exists()) return std::nullopt;
  const QString path = info.canonicalFilePath();
  // Folders are answered before the executable test, because their search permission counts as
  // executable there.
  if (info.isDir()) return QUrl::fromLocalFile(path);
  if (!info.isFile() || info.isExecutable()) return std::nullopt;
  // The suffix is taken from the resolved file, so a link a.pdf that leads to run.sh is judged as
  // "sh".
  const QFileInfo real(path);
  if (kOwnDocumentSuffixes.contains(real.suffix().toLower()) || IsUnder(path, programFolder))
    return QUrl::fromLocalFile(path);
  return std::nullopt;
}

bool QtPlatform::IsMissingPath(const QString& target) {
  const QString trimmed = target.trimmed();
  if (trimmed.isEmpty()) return false;
  // A path, not an address (one-letter "schemes" are drive letters).
  if (QUrl(trimmed).scheme().size() > 1) return false;
  const QFileInfo info(QDir::fromNativeSeparators(trimmed));
  return info.isAbsolute() && !info.exists();
}

bool QtPlatform::OpenWithProgram(const std::string& target) {
  const QString text = QString::fromStdString(target);
  const auto url = OpenableTarget(text, QString::fromStdString(ProgramContext::Current().ProgramFolder));
  if (!url && IsMissingPath(text)) {
    ShowCustomMessage("This item cannot be opened from Quorvel Pro:\n\n" + target + "\n\nIt was not found.",
                      "Cannot Open", MessageButtons::OK, MessageCategory::Error);
    return false;
  }
  if (!url) {
    ShowCustomMessage("This item cannot be opened from Quorvel Pro:\n\n" + target +
                          "\n\nOnly folders, documents of the program and web or e-mail addresses are opened.",
                      "Cannot Open", MessageButtons::OK, MessageCategory::Error);
    return false;
  }
  if (!url->isLocalFile()) return QDesktopServices::openUrl(*url);
  const QString path = url->toLocalFile();
  // The text is built now and captured by value, because the callback can run after this function
  // has returned.
  const std::string told = NotOpenedText(path, QString::fromStdString(ProgramContext::Current().ProgramFolder));
  const auto notOpened = [told] { ShowCustomMessage(told, "Cannot Open", MessageButtons::OK, MessageCategory::Error); };
  // True means only that the opener was started; a later failure calls notOpened. On false the
  // opener has not called it, so it is called here and the user is told once.
  if (DesktopOpener::Open(path, notOpened, opener_)) return true;
  notOpened();
  return false;
}

std::string QtPlatform::NotOpenedText(const QString& path, const QString& programFolder) {
  const QFileInfo info(path);
  if (info.isDir())
    return "No program on this computer opened the folder:\n\n" + QDir::toNativeSeparators(path).toStdString();
  // With the program in /opt/qv, /opt/qv/Documentation/guide.pdf is described by the folder name
  // "Documentation". A file directly in /opt/qv gets the plain wording, which is why the two
  // folders are also compared for equality.
  const QString folder = info.absolutePath();
  // A file the program ships is found by the folder's name in the
  // program's folder, as the guides are in its "Documentation".
  const QString where = IsUnder(folder, programFolder) && QFileInfo(folder).canonicalFilePath() !=
                                                             QFileInfo(programFolder).canonicalFilePath()
                            ? QStringLiteral("It lies in the program's \"%1\" folder:").arg(info.dir().dirName())
                            : QStringLiteral("It lies in the folder:");
  return "No program on this computer opened " + info.fileName().toStdString() +
         ": a program that shows this kind of file may not be installed.\n\n" + where.toStdString() + "\n\n" +
         QDir::toNativeSeparators(folder).toStdString();
}

void QtPlatform::PlaySoundFile(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  // A missing file or a folder is passed over in silence.
  if (info.isFile()) SoundPlayers::Play(info.absoluteFilePath());
}

}  // namespace qv

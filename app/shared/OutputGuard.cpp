// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared/OutputGuard.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

#include "platform/gui/NativePath.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// How a file of each format begins, as kurlo writes it. An existing file that begins with none
// of the format's starts is not replaced; a format with no starts replaces no existing file.
struct TFormatSignature {
  TOutputFormat Format;
  bool Picture;               // the message speaks of "the picture", else of "the observations"
  const char* Description;    // for the message: "the file there is not …"
  std::array<std::string_view, 2> Starts;
  bool IgnoreCase;            // the starts are ASCII text whose case may differ
  bool (*Matches)(std::string_view head) = nullptr;  // instead of the starts: a test of the head
  std::size_t HeadSize = 0;   // the bytes it needs
};

// An SVG document: after an optional byte-order mark, XML declaration, comments, processing
// instructions, a document type and white space, the root element is <svg>. Any other XML
// (a configuration file, say) is not one.
bool IsSvgDocument(std::string_view head) {
  const auto skipSpace = [&] {
    while (!head.empty() && (head[0] == ' ' || head[0] == '\t' || head[0] == '\r' || head[0] == '\n')) head.remove_prefix(1);
  };
  const auto skipPast = [&](std::string_view end) {
    const std::size_t at = head.find(end);
    if (at == std::string_view::npos) return false;
    head.remove_prefix(at + end.size());
    return true;
  };
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  for (;;) {
    skipSpace();
    if (head.substr(0, 4) == "<!--") {
      if (!skipPast("-->")) return false;
    } else if (head.substr(0, 2) == "<?") {
      if (!skipPast("?>")) return false;
    } else if (head.substr(0, 9) == "<!DOCTYPE") {
      // An internal subset in brackets may hold '>'.
      const std::size_t bracket = head.find('['), close = head.find('>');
      if (bracket != std::string_view::npos && bracket < close) {
        if (!skipPast("]")) return false;
      }
      if (!skipPast(">")) return false;
    } else {
      break;
    }
  }
  if (head.substr(0, 4) != "<svg" || head.size() < 5) return false;
  const char after = head[4];
  return after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '>' || after == '/';
}

constexpr std::array<TFormatSignature, 6> Signatures{{
    {TOutputFormat::Png, true, QT_TRANSLATE_NOOP("OutputGuard", "a PNG picture"),
     {std::string_view("\x89PNG\r\n\x1a\n", 8)}, false},
    {TOutputFormat::Svg, true, QT_TRANSLATE_NOOP("OutputGuard", "an SVG picture"), {}, false, IsSvgDocument, 4096},
    {TOutputFormat::Pdf, true, QT_TRANSLATE_NOOP("OutputGuard", "a PDF document"), {"%PDF-"}, false},
    {TOutputFormat::Csv, false, QT_TRANSLATE_NOOP("OutputGuard", "a CSV table written by kurlo"),
     {"line,ut,jd_utc,"}, false},   // the header of analysis/ObservationExport.h
    {TOutputFormat::AavsoExtended, false, QT_TRANSLATE_NOOP("OutputGuard", "an AAVSO Extended file"),
     {"#TYPE=EXTENDED"}, true},
    {TOutputFormat::Periodogram, false, QT_TRANSLATE_NOOP("OutputGuard", "a periodogram written by kurlo"),
     {"frequency_per_d,power"}, false},   // the header of analysis/PeriodTable.h
}};

const TFormatSignature& SignatureOf(TOutputFormat format) {
  return *std::find_if(Signatures.begin(), Signatures.end(),
                       [format](const TFormatSignature& signature) { return signature.Format == format; });
}

QString Tr(const char* text) { return QCoreApplication::translate("OutputGuard", text); }

[[noreturn]] void Refuse(const QString& output, const TFormatSignature& signature, const QString& reason,
                         int errorCode = EEXIST) {
  throw CannotSave(output, signature.Format, reason, errorCode);
}

QString NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return QCoreApplication::translate("OutputGuard", "it is a folder");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QCoreApplication::translate("OutputGuard", "it is a device, not a file");
  if (S_ISFIFO(mode)) return QCoreApplication::translate("OutputGuard", "it is a pipe, not a file");
  if (S_ISSOCK(mode)) return QCoreApplication::translate("OutputGuard", "it is a socket, not a file");
  return QCoreApplication::translate("OutputGuard", "it is not a regular file");
}

bool StartsWith(std::string_view head, std::string_view start, bool ignoreCase) {
  if (head.size() < start.size()) return false;
  return std::equal(start.begin(), start.end(), head.begin(), [ignoreCase](char a, char b) {
    const auto fold = [ignoreCase](char c) { return ignoreCase && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return fold(a) == fold(b);
  });
}

std::function<void()>& LookHook() {
  static std::function<void()> hook;
  return hook;
}

enum class THead { Read, Replaced, Failed };

// The first `size` bytes of the regular file `path` is, or fewer at its end. Opened without
// blocking, and checked to be the file that stat saw: a file put there meanwhile is Replaced,
// not read, and is looked at afresh. Failed with errno set when it cannot be read.
THead ReadHead(const QByteArray& path, const struct stat& seen, std::size_t size, std::string& head) {
  if (LookHook()) LookHook()();
  const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? THead::Replaced : THead::Failed;
  struct stat opened {};
  if (fstat(fd, &opened) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return THead::Failed;
  }
  if (opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino) {
    close(fd);
    return THead::Replaced;
  }
  head.assign(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, head.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return THead::Failed;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  head.resize(got);
  return THead::Read;
}

}  // namespace

TInputFiles::TInputFiles(const QStringList& paths) {
  for (const QString& path : paths) {
    struct stat list {};
    if (stat(NativePath(path).constData(), &list) == 0) Files_.push_back({list.st_dev, list.st_ino, path});
  }
}

QString TInputFiles::Find(unsigned long long device, unsigned long long inode) const {
  for (const TIdentity& file : Files_)
    if (file.Device == device && file.Inode == inode) return file.Path;
  return QString();
}

void SetOutputLookHook(std::function<void()> hook) { LookHook() = std::move(hook); }

EInOutError CannotSave(const QString& output, TOutputFormat format, const QString& reason, int errorCode) {
  const QString message =
      SignatureOf(format).Picture
          ? QCoreApplication::translate("OutputGuard", "Cannot save the picture to \"%1\": %2; nothing was written.")
      : format == TOutputFormat::Periodogram
          ? QCoreApplication::translate("OutputGuard", "Cannot save the periodogram to \"%1\": %2; nothing was written.")
          : QCoreApplication::translate("OutputGuard", "Cannot save the observations to \"%1\": %2; nothing was written.");
  return EInOutError(message.arg(output, reason).toStdString(), errorCode);
}

void CheckOutput(const QString& output, TOutputFormat format, const TInputFiles& inputs) {
  const TFormatSignature& signature = SignatureOf(format);
  const QByteArray path = NativePath(output);
  std::size_t longest = signature.HeadSize;
  for (std::string_view start : signature.Starts) longest = std::max(longest, start.size());
  std::string head;
  // Another program (a second kurlo writing the same picture) may rename a file over the path
  // between the look and the read: the file now there is looked at in its turn.
  constexpr int Looks = 8;
  for (int look = 1;; ++look) {
    struct stat target {};
    // Nothing reachable there (no file, a link to nothing, a missing folder): nothing to lose.
    // The writer reports a path it cannot write.
    if (stat(path.constData(), &target) != 0) return;

    const QString list = inputs.Find(target.st_dev, target.st_ino);
    if (!list.isNull()) Refuse(output, signature, QCoreApplication::translate("OutputGuard", "it is the observation list \"%1\"").arg(list));

    if (!S_ISREG(target.st_mode)) Refuse(output, signature, NotAFile(target.st_mode));

    if (longest == 0) break;
    const THead read = ReadHead(path, target, longest, head);
    if (read == THead::Read) break;
    if (read == THead::Failed || look == Looks) {
      const int error = read == THead::Failed ? errno : EAGAIN;
      Refuse(output, signature,
             QCoreApplication::translate("OutputGuard", "the file there cannot be read to check that it is %1 (%2)")
                 .arg(Tr(signature.Description), QString::fromLocal8Bit(std::strerror(error))),
             error);
    }
  }
  const bool ofTheFormat = signature.Matches ? signature.Matches(head) : std::any_of(signature.Starts.begin(), signature.Starts.end(), [&](std::string_view start) {
    return !start.empty() && StartsWith(head, start, signature.IgnoreCase);
  });
  if (!ofTheFormat) Refuse(output, signature, QCoreApplication::translate("OutputGuard", "the file there is not %1").arg(Tr(signature.Description)));
}

}  // namespace kurlo

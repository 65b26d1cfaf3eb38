// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all, every step checked: the one way kurlo puts a file on disk.
//
// The bytes go to a new temporary file beside the target (the same folder, so the same file
// system), created with the permissions a new file gets (0666 less the umask), or the target's
// when it exists. Commit writes out what is buffered, syncs the file to the disk (fsync), closes
// it and renames it over the target, checking each of these calls: a full disk, a file-size
// limit or an I/O error that shows only at the sync or the close still fails the write. A
// symbolic link at the target is followed, so the file it names is replaced and the link kept.
//
// On any failure, and when the object is destroyed before Commit (an exception on the way), the
// temporary file is removed and the target is left byte for byte as it was. Failures throw
// EInOutError whose ErrorCode is the errno of the call that failed and whose message is
//   Cannot write "PATH": No space left on device; the file there was left as it was.
// with the system's reason for that errno (strerror: "File too large", "Permission denied"),
// never a generic one. A writer that says more in its own words catches it and builds its own
// sentence from SystemReason(error.ErrorCode).
//
//   TCheckedWrite out(path);      // throws: the folder cannot be written
//   out.Write(header);            // any number of pieces, buffered; throws
//   out.Write(rows);
//   out.Commit();                 // throws: the target is unchanged
//
//   WriteFileWhole(path, bytes);  // the same in one call
//
// The first TCheckedWrite sets SIGXFSZ to be ignored, so that a file-size limit fails the
// write (EFBIG, "File too large") instead of killing the process.
//
// Paths are file-system bytes (on the Qt side QFile::encodeName). Not for use from two threads
// at once; two objects writing the same target each write whole, the last rename wins.
#pragma once

#include <string>
#include <string_view>

namespace kurlo {

class TCheckedWrite {
public:
  explicit TCheckedWrite(std::string path);
  ~TCheckedWrite();  // uncommitted: removes the temporary file
  TCheckedWrite(const TCheckedWrite&) = delete;
  TCheckedWrite& operator=(const TCheckedWrite&) = delete;

  void Write(std::string_view bytes);
  // Puts the file in place. After Commit (or a failed Write or Commit) no more can be written.
  void Commit();

  // The target, after links; and the temporary file being written (for tests).
  const std::string& Target() const { return Target_; }
  const std::string& TemporaryPath() const { return Temporary_; }

private:
  void WriteOut(std::string_view bytes);
  void FlushBuffer();
  [[noreturn]] void Fail(int error);
  void Abandon() noexcept;

  std::string Path_;       // as given, for the message
  std::string Target_;     // `Path_` after symbolic links
  std::string Temporary_;  // empty once renamed or removed
  int Descriptor_ = -1;
  std::string Buffer_;
};

void WriteFileWhole(const std::string& path, std::string_view bytes);

// The system's words for an errno value, as strerror gives them in the user's language.
std::string SystemReason(int errorCode);

}  // namespace kurlo

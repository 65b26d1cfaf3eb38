// SPDX-License-Identifier: GPL-3.0-or-later
// The check every writing option makes before it writes a file: a slip of the arguments must
// never lose an observation list or anything else that is not already kurlo's output.
//
// Writing `output` is refused when
//   - it is one of the lists being read, by any name: the same device and inode after links, so
//     a symbolic or hard link to a list is refused as the list itself is;
//   - it exists and is not a regular file (a folder, a device such as /dev/full, a pipe, a
//     socket): the save would replace the node with a file;
//   - it exists and does not begin as a file of the format being written does (a PNG picture
//     is replaced by a PNG picture only, an SVG picture only by an SVG document, whose root
//     element is <svg>, not by any XML; a CSV table only by a table that kurlo wrote).
// A file renamed over the path between the look and the read (another kurlo writing the same
// picture) is looked at in its turn, by the same rules. A path that does not exist yet, or a
// symbolic link whose target does not exist, may be written. The check reads at most the first bytes of an existing regular file and changes
// nothing.
//
// A writing command calls it for each file it is about to write, with every list of the
// command (in a many-list run a picture must not replace a list drawn later; TInputFiles takes
// them once for all the checks), and only then writes, through the checked write (platform/gui/CheckedFile.h):
//
//   CheckOutput(outPath, TOutputFormat::Svg, {listPath});   // throws: nothing is written
//   SaveSvg(picture, outPath);
//
// For `--export OUT.png|OUT.svg|OUT.pdf` the format is the one the extension chooses.
#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/runtime/Errors.h"

namespace kurlo {

enum class TOutputFormat {
  Png,            // PNG picture
  Svg,            // SVG picture
  Pdf,            // PDF document
  Csv,            // kurlo's CSV table of observations
  AavsoExtended,  // AAVSO Extended File Format text
  Periodogram,    // kurlo's CSV table of a periodogram
};

// The lists a command reads, by device and inode, looked up once for the checks of all its
// outputs. A list that does not exist is no hindrance.
class TInputFiles {
public:
  explicit TInputFiles(const QStringList& paths);
  // The path of the list that is the file `device` and `inode`, or a null string.
  QString Find(unsigned long long device, unsigned long long inode) const;

private:
  struct TIdentity {
    unsigned long long Device;
    unsigned long long Inode;
    QString Path;
  };
  std::vector<TIdentity> Files_;
};

// Throws EInOutError when writing `output` as `format` could destroy a file, with a message
// that names `output` and says why ("Cannot save the picture to "…": …"); returns otherwise.
void CheckOutput(const QString& output, TOutputFormat format, const TInputFiles& inputs);
inline void CheckOutput(const QString& output, TOutputFormat format, const QStringList& inputs) {
  CheckOutput(output, format, TInputFiles(inputs));
}

// The failure of an output not written, in the user's language: "Cannot save the picture to
// "…": REASON; nothing was written." for a picture (PNG, SVG, PDF), "Cannot save the
// observations to …" for a table; it carries the system's error number, 0 where none.
EInOutError CannotSave(const QString& output, TOutputFormat format, const QString& reason, int errorCode = 0);

// For tests: called each time after the path is looked at and before the file is opened to
// read its first bytes, so that a test can put another file there meanwhile; empty: none.
void SetOutputLookHook(std::function<void()> hook);

}  // namespace kurlo

// SPDX-License-Identifier: GPL-3.0-or-later
// The files the Explore window reads itself, several as one star: one list of its observation
// set each, in any format (data/ReadObservationFile.h), beside the main window's line store.
//
// A file in the list format keeps its lines here for the tooltips and the export; a file in
// another format keeps only its observations. The list the store holds may be the first of
// them (Borrow): its lines are the store's, not a second copy. The files are only read, never
// written or locked; each read is refused as File refuses it when its lines could need more
// memory than the system can spare. Every file is followed while the window's "Follow file" is
// checked: a list's lines appended are fed to its list, and a list replaced or written again
// starts its own list over; a file in another format that changes is read whole again into its
// list, with the columns and the star's position it was opened with.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "analysis/ObservationSet.h"
#include "data/ColumnChoice.h"
#include "data/LineStore.h"
#include "data/ObservationRecord.h"
#include "platform/gui/CommandGuard.h"

class QAction;
class QLabel;
class QMainWindow;

namespace kurlo {

class TFollower;

class TExploreLists : public QObject {
  Q_OBJECT

public:
  // How a file's columns are chosen (ColumnDialog.h), and whether several stars are one (the
  // question "same star?"); replaceable for tests.
  using TAskColumns = std::function<std::optional<TColumnChoice>(const QString& path, const std::vector<std::string>& header)>;
  using TAskSameStar = std::function<bool(const QString& question)>;

  // `follow` is the window's "Follow file"; `mayRead` says whether the set may change now.
  TExploreLists(QMainWindow& window, TObservationSet& set, TCommandGuard& commands, QAction& follow,
                std::function<bool()> mayRead);
  ~TExploreLists() override;

  // Whether the set is this reader's (else it is the store's list, as File loaded it).
  bool Own() const { return Own_; }
  // The files held (none while the set is the store's).
  std::size_t Count() const { return Files_.size(); }
  // Back to the store's list: none of these files is held or followed.
  void Reset();
  // The set holds the store's list (the file `path`) as its list 0: it becomes the first of
  // these lists, and is followed from where that load ended.
  void Borrow(const QString& path, const TLineStore& store);

  // Reads the files, in order, into lists added after those there are (the first into list 0
  // when there is none). The columns of a plain table are asked first; then every file is read
  // under one progress dialog, which a cancel stops (ECancelled: the files of this call are left
  // out again). A file that cannot be read is left out; the others are read. When a file names
  // another star than the lists there (or the first file), the user is asked once whether they
  // are the same star: no leaves those files out. Returns the messages of the files left out,
  // each naming the file and why.
  QStringList Add(const QStringList& paths);
  // Removes the set's list and its file.
  void Remove(std::size_t list);

  TFileFormat Format(std::size_t list) const;
  QString Path(std::size_t list) const;
  // The text of a list's line (0-based), when the list is in the list format and holds it.
  std::optional<std::u16string_view> Line(std::size_t list, std::size_t line) const;
  // Whether the list is the store's (its lines are those of the main window's listing).
  bool IsStore(std::size_t list) const;

  void SetAskColumns(TAskColumns ask) { AskColumns_ = std::move(ask); }
  void SetAskSameStar(TAskSameStar ask) { AskSameStar_ = std::move(ask); }
  // The followers, for tests that drive their polls.
  std::vector<TFollower*> Followers() const;
  QString StatusText() const;

signals:
  // A followed file's lines were fed to the set.
  void Grew();

private:
  struct TFile;
  class TSink;
  std::size_t IndexOf(const TFile& file) const;
  void Follow(TFile& file);
  // A file in another format changed: it is read whole again into its list.
  void ReadAgain(TFile& file);
  void FollowToggled(bool on);
  void UpdateStatus();
  // Whether the new lists from `first` on may stay, asking when they name another star.
  std::vector<std::size_t> OtherStars(std::size_t first) const;

  QMainWindow& Window_;
  TObservationSet& Set_;
  TCommandGuard& Commands_;
  QAction& FollowAction_;
  std::function<bool()> MayRead_;
  bool Own_ = false;
  std::vector<std::unique_ptr<TFile>> Files_;  // one per list of the set, in its order
  TAskColumns AskColumns_;
  TAskSameStar AskSameStar_;
  QLabel* Status_ = nullptr;
};

}  // namespace kurlo

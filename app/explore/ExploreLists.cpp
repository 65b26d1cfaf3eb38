// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExploreLists.h"

#include <algorithm>
#include <map>
#include <utility>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

#include <sys/stat.h>

#include "app/explore/ColumnDialog.h"
#include "app/explore/ExploreOpen.h"
#include "app/explore/StarDialog.h"
#include "app/explore/StarSettings.h"
#include "app/shared/Follower.h"
#include "data/LoadLines.h"
#include "data/ReadObservationFile.h"
#include "platform/gui/Application.h"
#include "platform/gui/NativePath.h"
#include "platform/gui/ProgressRunner.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

// A file's identity and its last change, to tell whether it changed since a read.
struct TFileStamp {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  std::int64_t ModifiedNs = 0;
  bool operator==(const TFileStamp&) const = default;
};

std::optional<TFileStamp> StampOf(const QString& path) {
  struct stat status{};
  if (::stat(NativePath(path).constData(), &status) != 0) return std::nullopt;
  return TFileStamp{status.st_dev, status.st_ino, status.st_size,
                    std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// The lines of a file in another format go nowhere: the file is read whole again instead.
class TNoSink : public TFollowSink {
public:
  void StartOver() override {}
  void Append(std::span<const std::u16string_view>) override {}
};

}  // namespace

struct TExploreLists::TFile {
  QString Path;
  TFileFormat Format = TFileFormat::List;
  std::unique_ptr<TLineStore> Lines;  // a list read here: its lines, then those followed
  const TLineStore* Store = nullptr;  // else the main window's store, as loaded then …
  std::uint64_t StoreLoad = 0;
  TLineList Later;                    // … and the lines followed after it, from line Base on
  std::size_t Base = 0;
  std::unique_ptr<TFollowSink> Sink;
  std::unique_ptr<TFollower> Follower;
  // A file in another format: how it was read (its columns, its star's position), the file's
  // status just before that read, and why the last read again failed (empty: it did not).
  std::optional<TColumnChoice> Columns;
  std::optional<TSkyPosition> Star;
  std::optional<TFileStamp> Stamp;
  QString Trouble;
};

// A followed file's lines into its list (whose index moves down as lists before it go).
class TExploreLists::TSink : public TFollowSink {
public:
  TSink(TExploreLists& owner, TFile& file) : Owner_(owner), File_(file) {}

  void StartOver() override {
    Owner_.Set_.ClearList(Owner_.IndexOf(File_));
    File_.Store = nullptr;
    File_.Later.Clear();
    File_.Base = 0;
    if (!File_.Lines) File_.Lines = std::make_unique<TLineStore>();
    File_.Lines->Lines.Clear();
  }
  void Append(std::span<const std::u16string_view> lines) override {
    Owner_.Set_.Append(Owner_.IndexOf(File_), lines);
    TLineList& kept = File_.Store ? File_.Later : File_.Lines->Lines;
    for (const std::u16string_view line : lines) kept.Append(line);
  }

private:
  TExploreLists& Owner_;
  TFile& File_;
};

namespace {

// Star names compared as observers write them: "RZ Cas", "RZCAS" and "rz_cas" are one.
QString StarKey(const std::u16string& name) {
  QString key;
  for (const QChar c : QString::fromStdU16String(name))
    if (!c.isSpace() && c != QLatin1Char('_')) key += c.toUpper();
  return key;
}

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

TExploreLists::TExploreLists(QMainWindow& window, TObservationSet& set, TCommandGuard& commands, QAction& follow,
                             std::function<bool()> mayRead)
    : QObject(&window), Window_(window), Set_(set), Commands_(commands), FollowAction_(follow), MayRead_(std::move(mayRead)) {
  AskColumns_ = [this](const QString& path, const std::vector<std::string>& header) {
    return AskColumns(&Window_, path, header);
  };
  AskSameStar_ = [this](const QString& question) {
    return QMessageBox::question(&Window_, tr("Same star?"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
  };
  Status_ = new QLabel(&Window_);
  Window_.statusBar()->addPermanentWidget(Status_);
  connect(&FollowAction_, &QAction::toggled, this, &TExploreLists::FollowToggled);
}

TExploreLists::~TExploreLists() = default;

void TExploreLists::Reset() {
  Files_.clear();
  Own_ = false;
  UpdateStatus();
}

void TExploreLists::Borrow(const QString& path, const TLineStore& store) {
  Files_.clear();
  Own_ = true;
  auto file = std::make_unique<TFile>();
  file->Path = path;
  file->Store = &store;
  file->StoreLoad = store.Loads;
  file->Base = store.Lines.Count();
  Files_.push_back(std::move(file));
  Follow(*Files_.back());
  UpdateStatus();
}

std::size_t TExploreLists::IndexOf(const TFile& file) const {
  for (std::size_t i = 0; i < Files_.size(); ++i)
    if (Files_[i].get() == &file) return i;
  return 0;
}

QStringList TExploreLists::Add(const QStringList& paths) {
  QStringList errors;
  const auto failed = [&errors](const QString& path) {
    errors << tr("%1: %2").arg(Shown(path), Application().ExceptionMessage(std::current_exception()));
  };
  // What each file is, and a table's columns, before the reading starts.
  struct TPlan {
    QString Path;
    TFileLook Look;
    std::optional<TColumnChoice> Columns;
  };
  std::vector<TPlan> plans;
  for (const QString& path : paths) {
    TPlan plan{path, {}, {}};
    try {
      plan.Look = LookAt(path);
    } catch (...) {
      failed(path);
      continue;
    }
    if (plan.Look.NeedsColumns) {
      plan.Columns = AskColumns_(path, plan.Look.Header);
      if (!plan.Columns) continue;  // declined: not opened
    }
    plans.push_back(std::move(plan));
  }
  if (plans.empty()) return errors;

  if (Files_.empty()) Set_.Clear();
  Own_ = true;
  const std::size_t first = Files_.size();
  const auto newList = [this](const QString& path) {
    const std::size_t list = Files_.empty() ? 0 : Set_.AddList({});
    Set_.NameList(list, path.toStdU16String());
    return list;
  };
  try {
    TProgressRunner progress(Commands_, &Window_, QString(), TProgressRunner::Bytes);
    for (const TPlan& plan : plans) {
      const QString name = QFileInfo(plan.Path).fileName();
      progress.NextStep(tr("Reading %1").arg(name), TProgressRunner::Bytes);
      auto file = std::make_unique<TFile>();
      file->Path = plan.Path;
      std::optional<std::size_t> list;
      try {
        const std::string native = NativePath(plan.Path).toStdString();
        if (plan.Look.Format == TFileFormat::List && !plan.Columns) {
          file->Lines = std::make_unique<TLineStore>();
          TTextFile text(native);
          LoadLines(*file->Lines, text, &progress);
          list = newList(plan.Path);
          progress.NextStep(tr("Decoding %1").arg(name), TProgressRunner::Lines);
          Set_.Append(*list, file->Lines->Lines, &progress);
        } else {
          progress.Step(0, 0);
          file->Stamp = StampOf(plan.Path);  // before the read: a change while it runs is read again
          const TFormatRead read = ReadObservationFile(native, plan.Columns ? &*plan.Columns : nullptr);
          file->Format = read.Format;
          // HJD and BJD become UT with the position the Star dialog keeps for the file's star.
          TMinimumRequest star;
          const QString starName = QString::fromStdString(read.Star);
          if (!starName.isEmpty()) (void)ReadStar(LoadStar(starName), star);
          list = newList(plan.Path);
          Set_.AppendRecords(*list, read, star.Star);
          file->Columns = plan.Columns;
          file->Star = star.Star;
        }
        Files_.push_back(std::move(file));
      } catch (const ECancelled&) {
        if (list) Set_.RemoveList(*list);
        throw;
      } catch (...) {
        failed(plan.Path);
        if (list) Set_.RemoveList(*list);  // nothing of the file stays
      }
    }
  } catch (const ECancelled&) {
    while (Files_.size() > first) Remove(Files_.size() - 1);
    throw;
  }

  // Another star's files stay only when the user says they are the same star.
  if (const std::vector<std::size_t> others = OtherStars(first); !others.empty()) {
    QStringList named;
    for (std::size_t list : others) named << QFileInfo(Files_[list]->Path).fileName();
    const QString question =
        tr("These files name another star than the lists before them: %1.\n\nAre they the same star? Yes keeps them "
           "together; No leaves them out.")
            .arg(named.join(QStringLiteral(", ")));
    if (!AskSameStar_(question))
      for (auto list = others.rbegin(); list != others.rend(); ++list) Remove(*list);
  }
  for (std::size_t i = first; i < Files_.size(); ++i) Follow(*Files_[i]);
  UpdateStatus();
  return errors;
}

std::vector<std::size_t> TExploreLists::OtherStars(std::size_t first) const {
  // The star each list names most, and the first list naming one.
  std::map<std::pair<std::size_t, std::uint32_t>, std::size_t> counts;
  for (const TExploreObservation& o : Set_.Observations()) ++counts[{o.List, o.Star}];
  std::vector<std::optional<std::pair<std::size_t, std::uint32_t>>> most(Files_.size());  // count, star
  for (const auto& [key, count] : counts) {
    const auto [list, star] = key;
    if (list >= most.size() || Set_.Stars()[star].Name.empty()) continue;
    if (!most[list] || count > most[list]->first) most[list] = std::pair{count, star};
  }
  std::optional<QString> reference;
  std::vector<std::size_t> others;
  for (std::size_t list = 0; list < most.size(); ++list) {
    if (!most[list]) continue;
    const QString key = StarKey(Set_.Stars()[most[list]->second].Name);
    if (!reference) reference = key;
    else if (key != *reference && list >= first) others.push_back(list);
  }
  return others;
}

void TExploreLists::Remove(std::size_t list) {
  if (list >= Files_.size()) return;
  Files_.erase(Files_.begin() + static_cast<std::ptrdiff_t>(list));
  Set_.RemoveList(list);
  UpdateStatus();
}

TFileFormat TExploreLists::Format(std::size_t list) const {
  return Own_ && list < Files_.size() ? Files_[list]->Format : TFileFormat::List;
}

QString TExploreLists::Path(std::size_t list) const {
  if (Own_ && list < Files_.size()) return Files_[list]->Path;
  return list < Set_.ListCount() ? QString::fromStdU16String(Set_.ListName(list)) : QString();
}

bool TExploreLists::IsStore(std::size_t list) const { return !Own_ || (list < Files_.size() && Files_[list]->Store); }

std::optional<std::u16string_view> TExploreLists::Line(std::size_t list, std::size_t line) const {
  if (!Own_ || list >= Files_.size()) return std::nullopt;
  const TFile& file = *Files_[list];
  if (file.Store) {
    if (file.Store->Loads != file.StoreLoad) return std::nullopt;  // File has loaded another list since
    if (line < file.Base && line < file.Store->Lines.Count()) return file.Store->Lines[line];
    if (line >= file.Base && line - file.Base < file.Later.Count()) return file.Later[line - file.Base];
    return std::nullopt;
  }
  if (file.Lines && line < file.Lines->Lines.Count()) return file.Lines->Lines[line];
  return std::nullopt;
}

void TExploreLists::Follow(TFile& file) {
  if (file.Follower) return;
  if (file.Format != TFileFormat::List) {
    // The follower only tells when the file grew or was replaced: the file is then read whole.
    file.Sink = std::make_unique<TNoSink>();
    file.Follower = std::make_unique<TFollower>(file.Path, *file.Sink);
    file.Follower->SetGate(MayRead_);
    connect(file.Follower.get(), &TFollower::LinesChanged, this, [this, &file] { ReadAgain(file); });
    connect(file.Follower.get(), &TFollower::StateChanged, this, &TExploreLists::UpdateStatus);
    if (FollowAction_.isChecked()) file.Follower->Start();
    return;
  }
  file.Sink = std::make_unique<TSink>(*this, file);
  file.Follower = std::make_unique<TFollower>(file.Path, *file.Sink);
  file.Follower->SetGate(MayRead_);
  const TLineList* read = file.Store ? &file.Store->Lines : file.Lines ? &file.Lines->Lines : nullptr;
  const std::uint64_t bytes = file.Store ? file.Store->Bytes : file.Lines ? file.Lines->Bytes : 0;
  if (read && read->Count() > 0) file.Follower->Adopt(bytes, read->Count(), (*read)[read->Count() - 1]);
  connect(file.Follower.get(), &TFollower::LinesChanged, this, &TExploreLists::Grew);
  connect(file.Follower.get(), &TFollower::StateChanged, this, &TExploreLists::UpdateStatus);
  if (FollowAction_.isChecked()) file.Follower->Start();
}

void TExploreLists::ReadAgain(TFile& file) {
  // The follower's first read hands on the lines just read when the file was opened: unless it
  // changed since, there is nothing to read again.
  const std::optional<TFileStamp> stamp = StampOf(file.Path);
  if (file.Stamp && stamp == file.Stamp) return;
  file.Stamp = stamp;
  const std::size_t list = IndexOf(file);
  try {
    const TFormatRead read = ReadObservationFile(NativePath(file.Path).toStdString(), file.Columns ? &*file.Columns : nullptr);
    Set_.ClearList(list);  // read from its start: the rows before are those of the old file
    try {
      Set_.AppendRecords(list, read, file.Star);
    } catch (...) {
      Set_.ClearList(list);  // nothing half read stays
      throw;
    }
    file.Trouble.clear();
  } catch (...) {
    // A file that cannot be read keeps what it showed (records it could not take leave the list
    // empty); the next change is read again.
    file.Stamp.reset();
    file.Trouble = Application().ExceptionMessage(std::current_exception());
  }
  emit Grew();
  UpdateStatus();
}

void TExploreLists::FollowToggled(bool on) {
  for (const std::unique_ptr<TFile>& file : Files_)
    if (file->Follower) on ? file->Follower->Start() : file->Follower->Stop();
  UpdateStatus();
}

std::vector<TFollower*> TExploreLists::Followers() const {
  std::vector<TFollower*> followers;
  for (const std::unique_ptr<TFile>& file : Files_)
    if (file->Follower) followers.push_back(file->Follower.get());
  return followers;
}

QString TExploreLists::StatusText() const { return Status_->text(); }

void TExploreLists::UpdateStatus() {
  const std::vector<TFollower*> followers = Followers();
  if (!Own_ || followers.empty()) {
    Status_->clear();
    return;
  }
  if (!FollowAction_.isChecked()) {
    Status_->setText(tr("Not following"));
    return;
  }
  QStringList troubles;
  for (const TFollower* follower : followers) {
    const QString name = QFileInfo(follower->Path()).fileName();
    if (follower->Last().State == TFollowState::Missing) troubles << tr("%1 is missing").arg(name);
    else if (follower->Last().State == TFollowState::Unreadable) troubles << tr("%1 cannot be read").arg(name);
  }
  for (const std::unique_ptr<TFile>& file : Files_)
    if (file->Follower && file->Follower->Last().State == TFollowState::Following && !file->Trouble.isEmpty())
      troubles << tr("%1 cannot be read").arg(QFileInfo(file->Path).fileName());
  Status_->setText(troubles.isEmpty() ? tr("Files followed: %1").arg(followers.size())
                                      : tr("Following: %1").arg(troubles.join(QStringLiteral(", "))));
}

}  // namespace kurlo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/LineReadAhead.h"

#include <system_error>

#include "platform/runtime/Progress.h"
#include "platform/runtime/TextDecoding.h"
#include "platform/runtime/TextFile.h"

namespace kurlo {

namespace {

// A batch ends after this many characters (4 MiB) or lines: long enough that its rows are worth
// sharing between two threads (ParallelFor), short enough to be a small part of the memory a
// long file's records take.
constexpr std::size_t BatchCharacters = std::size_t{1} << 21;
constexpr std::size_t BatchLines = std::size_t{1} << 15;

}  // namespace

TLineReadAhead::TLineReadAhead(TTextFile& file, std::uint64_t threadFrom) : File_(file), Progress_(file.Progress()) {
  File_.SetProgress(nullptr);
  if (File_.Size() < threadFrom || File_.Size() - File_.BytesRead() < threadFrom) return;
  try {
    Thread_ = std::thread([this] { Run(); });
    Threaded_ = true;
  } catch (const std::system_error&) {
    // No second thread: the taker reads each batch itself.
  }
}

TLineReadAhead::~TLineReadAhead() {
  if (Threaded_) {
    {
      std::lock_guard lock(Mutex_);
      Stop_ = true;
    }
    Changed_.notify_all();
    Thread_.join();
  }
  File_.SetProgress(Progress_);
}

void TLineReadAhead::Fill(TBatch& batch) {
  batch.Text.clear();
  batch.Ends.clear();
  batch.Error = nullptr;
  batch.Last = false;
  if (batch.Text.capacity() < BatchCharacters) batch.Text.reserve(BatchCharacters + 4096);
  try {
    TStringSink sink(batch.Text);
    while (batch.Text.size() < BatchCharacters && batch.Ends.size() < BatchLines) {
      if (File_.Eof()) {
        batch.Last = true;
        break;
      }
      File_.ReadLine(sink);
      batch.Ends.push_back(batch.Text.size());
    }
  } catch (...) {
    batch.Error = std::current_exception();
    batch.Last = true;
  }
  batch.BytesRead = File_.BytesRead();
}

void TLineReadAhead::Run() {
  for (std::size_t k = 0;; ++k) {
    {
      std::unique_lock lock(Mutex_);
      Changed_.wait(lock, [&] { return Stop_ || k < Released_ + Slots; });
      if (Stop_) return;
    }
    TBatch& batch = Batches_[k % Slots];
    Fill(batch);
    {
      std::lock_guard lock(Mutex_);
      Filled_ = k + 1;
    }
    Changed_.notify_all();
    if (batch.Last) return;
  }
}

bool TLineReadAhead::Next(std::span<const std::u16string_view>& lines) {
  lines = {};
  if (Taken_ > 0) {
    const TBatch& previous = Batches_[(Taken_ - 1) % Slots];
    if (previous.Last) {
      if (previous.Error) std::rethrow_exception(previous.Error);
      return false;
    }
  }
  TBatch* batch;
  if (Threaded_) {
    {
      std::unique_lock lock(Mutex_);
      Released_ = Taken_;
      Changed_.notify_all();
      Changed_.wait(lock, [&] { return Filled_ > Taken_; });
    }
    batch = &Batches_[Taken_ % Slots];
  } else {
    batch = &Batches_[Taken_ % Slots];
    Fill(*batch);
  }
  ++Taken_;
  if (batch->Ends.empty()) {
    if (batch->Error) std::rethrow_exception(batch->Error);
    return false;
  }
  if (Progress_) Progress_->Step(batch->BytesRead, File_.Size());
  Views_.clear();
  std::size_t begin = 0;
  for (const std::size_t end : batch->Ends) {
    Views_.emplace_back(batch->Text.data() + begin, end - begin);
    begin = end;
  }
  lines = Views_;
  return true;
}

}  // namespace kurlo

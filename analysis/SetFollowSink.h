// SPDX-License-Identifier: GPL-3.0-or-later
// A followed list's lines fed to a list of an observation set: a start over clears that list,
// new lines are decoded on from where it stopped.
#pragma once

#include "analysis/ObservationSet.h"
#include "data/FollowedFile.h"

namespace kurlo {

class TSetFollowSink : public TFollowSink {
public:
  explicit TSetFollowSink(TObservationSet& set, std::size_t list = 0) : Set_(set), List_(list) {}
  void StartOver() override { Set_.ClearList(List_); }
  void Append(std::span<const std::u16string_view> lines) override { Set_.Append(List_, lines); }

private:
  TObservationSet& Set_;
  std::size_t List_;
};

}  // namespace kurlo

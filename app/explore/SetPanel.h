// SPDX-License-Identifier: GPL-3.0-or-later
// What the Explore window tells each panel that shows part of its observation set. A panel
// keeps its own copy of what it has shown (rows, a few names) and reads the rest from the set
// when a row is drawn, so that a growth costs the rows that are new, not the whole list.
#pragma once

namespace kurlo {

class TSetPanel {
public:
  virtual ~TSetPanel() = default;
  // The set was filled anew. With `keepChoices`, what the user chose in the panel (a band
  // hidden, an observer picked) stays where the new set has it too; without, the panel starts
  // from its defaults.
  virtual void Refill(bool keepChoices) = 0;
  // Lines were fed to the set: the panel shows what is new (rows appended, counts changed). A
  // block that started afresh since (TObservationSet::Starts) refills it, keeping the choices.
  virtual void Grew() = 0;
};

}  // namespace kurlo

// SPDX-License-Identifier: GPL-3.0-or-later
// A star's J2000 position and optional ephemeris (M0 and P, with the time scale of M0) as typed
// in the Star dialog, remembered per star name in the settings, and read into a time-of-minimum
// request; with them what an AAVSO report of the star says: the name it is reported under and
// the observation type. The dialog keeps itself open while a field cannot be read and says which
// and why.
#pragma once

#include <QDialog>
#include <QString>

#include "analysis/BandMinima.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kurlo {

struct TStarEntry {
  QString Ra, Dec;           // empty: no position
  QString Epoch, Period;     // both empty: no ephemeris
  TTimeScale Scale = TTimeScale::HjdUtc;
  QString ReportName = {};   // empty: the list's name with its space (AavsoStarName)
  QString ObservationType = QStringLiteral("CCD");   // CCD, DSLR or PEP
};

TStarEntry LoadStar(const QString& star);
void SaveStar(const QString& star, const TStarEntry& entry);

// Puts the entry's position and ephemeris into the request; returns what is wrong (translated),
// or an empty text when every field was read.
QString ReadStar(const TStarEntry& entry, TMinimumRequest& request);

class TStarDialog : public QDialog {
  Q_OBJECT

public:
  TStarDialog(const QString& star, QWidget* parent = nullptr);
  TStarEntry Entry() const;
  // The fields, for tests.
  QLineEdit* RaEdit() const { return Ra_; }
  QLineEdit* DecEdit() const { return Dec_; }
  QLineEdit* EpochEdit() const { return Epoch_; }
  QLineEdit* PeriodEdit() const { return Period_; }
  QLineEdit* ReportNameEdit() const { return ReportName_; }
  QComboBox* ObservationTypeBox() const { return ObservationType_; }
  QString ErrorText() const;

  // Saves and closes when every field can be read; else says what is wrong and stays open.
  void accept() override;

private:
  QString Star_;
  QLineEdit* Ra_ = nullptr;
  QLineEdit* Dec_ = nullptr;
  QLineEdit* Epoch_ = nullptr;
  QLineEdit* Period_ = nullptr;
  QComboBox* Scale_ = nullptr;
  QLineEdit* ReportName_ = nullptr;
  QComboBox* ObservationType_ = nullptr;
  QLabel* Error_ = nullptr;
};

}  // namespace kurlo

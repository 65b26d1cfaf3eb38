// SPDX-License-Identifier: GPL-3.0-or-later
// The Star dialog: a star's J2000 position and optional ephemeris (M0 and P, with the time scale
// of M0), kept in the star's settings (StarSettings.h) and read into a time-of-minimum request,
// and what an AAVSO report of the star says: the name it is reported under (empty: the list's
// name as AavsoStarName gives it) and the observation type (CCD, DSLR or PEP).
// The dialog keeps itself open while a field cannot be read and says which and why.
#pragma once

#include <QDialog>
#include <QString>

#include "analysis/BandMinima.h"
#include "app/explore/StarSettings.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kurlo {

// Puts the entry's position and ephemeris into the request; returns what is wrong (translated),
// or an empty text when every field was read.
QString ReadStar(const TStarSettings& entry, TMinimumRequest& request);

class TStarDialog : public QDialog {
  Q_OBJECT

public:
  TStarDialog(const QString& star, QWidget* parent = nullptr);
  // The star's settings with the dialog's fields as they are now.
  TStarSettings Entry() const;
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
  TStarSettings Loaded_;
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

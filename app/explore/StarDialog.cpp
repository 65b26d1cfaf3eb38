// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/StarDialog.h"

#include <cmath>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "analysis/AavsoStarName.h"
#include "analysis/ObservationExport.h"
#include "analysis/SkyCoordinates.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// A finite number, or an error naming the field.
bool ReadNumber(const QString& text, double& value) {
  // Succeeds only when the trimmed text converts as a whole and the result is finite, so text like
  // "abc" or a value that comes out as infinity or NaN gives false; callers turn false into their
  // own message naming the field.
  bool ok = false;
  value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value);
}

}  // namespace

QString ReadStar(const TStarSettings& entry, TMinimumRequest& request) {
  // A field of only spaces counts as empty. For example, Ra "12:30:00" with Dec "  " is refused
  // before anything is parsed.
  const bool hasRa = !entry.Ra.trimmed().isEmpty(), hasDec = !entry.Dec.trimmed().isEmpty();
  if (hasRa != hasDec) return TStarDialog::tr("Give both the right ascension and the declination, or neither.");
  if (hasRa) {
    TSkyPosition star;
    try {
      star.Ra = ParseRightAscension(entry.Ra.toStdString());
    } catch (const Exception& e) {
      // The parsers signal a bad field by throwing, and their message already names the field.
      return Translated(e.Text());   // names the field and says what is wrong
    }
    try {
      star.Dec = ParseDeclination(entry.Dec.toStdString());
    } catch (const Exception& e) {
      return Translated(e.Text());
    }
    // Assigned only after both coordinates parsed, so a bad declination leaves the request's
    // position as it was.
    request.Star = star;
  }
  const bool hasEpoch = !entry.Epoch.trimmed().isEmpty(), hasPeriod = !entry.Period.trimmed().isEmpty();
  if (hasEpoch != hasPeriod) return TStarDialog::tr("Give both M0 and P of the ephemeris, or neither.");
  if (hasEpoch) {
    TEphemeris ephemeris;
    // Any finite number is taken as M0; only the period has a range.
    if (!ReadNumber(entry.Epoch, ephemeris.Epoch))
      return TStarDialog::tr("M0 \"%1\" is not a Julian date.").arg(entry.Epoch.trimmed());
    // The short-circuit means the range is checked only after the text parsed: "0", "-1.5" and "x"
    // are all refused.
    if (!ReadNumber(entry.Period, ephemeris.Period) || ephemeris.Period <= 0)
      return TStarDialog::tr("P \"%1\" is not a period in days above 0.").arg(entry.Period.trimmed());
    request.Ephemeris = ephemeris;
    // The time scale goes into the request only with an ephemeris, since it qualifies M0.
    request.EphemerisScale = entry.Scale;
  }
  return {};
}

// The saved settings are loaded once into Loaded_. For an empty name LoadStar gives the defaults
// (blank fields, HJD scale).
TStarDialog::TStarDialog(const QString& star, QWidget* parent) : QDialog(parent), Star_(star) {
  setWindowTitle(star.isEmpty() ? tr("Star") : tr("Star — %1").arg(star));
  Loaded_ = LoadStar(star);
  const TStarSettings& entry = Loaded_;
  Ra_ = new QLineEdit(entry.Ra, this);
  Ra_->setPlaceholderText(tr("hh:mm:ss.s or degrees"));
  Dec_ = new QLineEdit(entry.Dec, this);
  Dec_->setPlaceholderText(tr("±dd:mm:ss or degrees"));
  Epoch_ = new QLineEdit(entry.Epoch, this);
  Epoch_->setPlaceholderText(tr("a time of minimum as a Julian date (optional)"));
  Period_ = new QLineEdit(entry.Period, this);
  Period_->setPlaceholderText(tr("days (optional)"));
  Scale_ = new QComboBox(this);
  // The item order has to follow the TTimeScale values, because the index is cast to and from the
  // enum here and in Entry().
  Scale_->addItems({tr("JD (UTC)"), tr("HJD (UTC)"), tr("BJD (TDB)")});
  Scale_->setCurrentIndex(static_cast<int>(entry.Scale));
  ReportName_ = new QLineEdit(entry.ReportName, this);
  // The placeholder shows the name a report uses when this field is left empty.
  ReportName_->setPlaceholderText(QString::fromStdU16String(AavsoStarName(star.toStdU16String())));
  ObservationType_ = new QComboBox(this);
  for (std::string_view type : AavsoObservationTypes)
    ObservationType_->addItem(QString::fromLatin1(type.data(), static_cast<qsizetype>(type.size())));
  // On this non-editable box, a saved type that is not among the items leaves the first item
  // chosen.
  if (!entry.ObsType.isEmpty()) ObservationType_->setCurrentText(entry.ObsType);
  Error_ = new QLabel(this);
  Error_->setWordWrap(true);
  Error_->setStyleSheet(QStringLiteral("color: #b00020"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TStarDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TStarDialog::reject);
  auto* form = new QFormLayout(this);
  form->addRow(tr("Right ascension (J2000):"), Ra_);
  form->addRow(tr("Declination (J2000):"), Dec_);
  form->addRow(tr("Ephemeris M0:"), Epoch_);
  form->addRow(tr("Period P:"), Period_);
  form->addRow(tr("Time scale of M0:"), Scale_);
  form->addRow(tr("Name in AAVSO reports:"), ReportName_);
  form->addRow(tr("AAVSO observation type:"), ObservationType_);
  // The error row stays empty until accept() finds a problem.
  form->addRow(Error_);
  form->addRow(buttons);
  setMinimumWidth(480);
}

TStarSettings TStarDialog::Entry() const {
  // Starting from Loaded_ carries the fields the dialog does not show (UTC offset, time axis)
  // through a save unchanged.
  TStarSettings entry = Loaded_;
  entry.Ra = Ra_->text();
  entry.Dec = Dec_->text();
  entry.Epoch = Epoch_->text();
  entry.Period = Period_->text();
  entry.Scale = static_cast<TTimeScale>(Scale_->currentIndex());
  entry.ReportName = ReportName_->text();
  entry.ObsType = ObservationType_->currentText();
  return entry;
}

QString TStarDialog::ErrorText() const { return Error_->text(); }

// The request is only a means of checking the fields and is thrown away. The report name is
// checked only when the position and ephemeris passed and the name is not blank.
void TStarDialog::accept() {
  TMinimumRequest request;
  QString error = ReadStar(Entry(), request);
  const QString reportName = ReportName_->text().trimmed();
  if (error.isEmpty() && !reportName.isEmpty()) {
    const TMessage problem = AavsoStarIdProblem(reportName.toStdU16String());
    if (!problem.Empty()) error = Translated(problem);
  }
  if (!error.isEmpty()) {
    // Replaces any earlier error, and returning here keeps the dialog open.
    Error_->setText(error);
    return;
  }
  // SaveStar trims the text fields. For an empty star name it stores nothing, but the dialog still
  // closes.
  SaveStar(Star_, Entry());
  QDialog::accept();
}

}  // namespace kurlo

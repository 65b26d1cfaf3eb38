// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the program as a script runs it, for the tests of its commands: no display, a known
// language and number format, what it printed and how it ended.
#pragma once

#include <functional>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kurlo::test {

struct TKurloRun {
  bool Finished = false;  // it ended by itself (not killed, no crash) within the time
  int ExitCode = -1;       // -1 unless Finished
  QByteArray Out, Err;
};

// The user's environment without a display (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM and
// what goes with them) and with LC_ALL=`locale` (the language and number format; LANG, LANGUAGE
// and LC_NUMERIC removed), then each NAME=VALUE of `settings`.
inline QProcessEnvironment Headless(const QStringList& settings = {}, const QString& locale = QStringLiteral("C.UTF-8")) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "XAUTHORITY", "LANG",
                           "LANGUAGE", "LC_NUMERIC"})
    environment.remove(QLatin1String(name));
  environment.insert(QStringLiteral("LC_ALL"), locale);
  for (const QString& setting : settings) {
    const qsizetype equals = setting.indexOf(QLatin1Char('='));
    environment.insert(setting.left(equals), setting.mid(equals + 1));
  }
  return environment;
}

// Runs `program` (the kurlo built, by default) with the arguments, in `folder` when given;
// `inChild`, when given, runs in the child before the program starts (another user, a limit).
// A run that takes more than a minute is killed and not Finished.
inline TKurloRun RunKurlo(const QStringList& arguments, const QProcessEnvironment& environment = Headless(),
                          const QString& folder = QString(), std::function<void()> inChild = {},
                          const QString& program = QStringLiteral(KURLO_PROGRAM)) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  if (inChild) process.setChildProcessModifier(std::move(inChild));
  process.start(program, arguments);
  TKurloRun run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.Finished = process.exitStatus() == QProcess::NormalExit;
  if (run.Finished) run.ExitCode = process.exitCode();
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

}  // namespace kurlo::test

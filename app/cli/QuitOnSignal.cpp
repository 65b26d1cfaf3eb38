// SPDX-License-Identifier: GPL-3.0-or-later
// A signal handler may do almost nothing: it writes a byte to a socket pair, and the event loop,
// woken by the socket, quits (the way Qt's documentation describes for Unix signals).
#include "app/cli/QuitOnSignal.h"

#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace kurlo {

namespace {

int Pair[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(Pair[0], &byte, 1);
}

}  // namespace

void QuitOnTerminationSignals() {
  if (Pair[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0) return;
  auto* notifier = new QSocketNotifier(Pair[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char byte;
    [[maybe_unused]] const ssize_t ignored = ::read(Pair[1], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace kurlo

#include "app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnQuitSignal(int signal) {
  // A second signal while the first is being handled ends the process the usual way.
  if (g_signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  g_signal = signal;
}
} // namespace

void QuitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

int QuitSignals::Received() { return g_signal; }
int QuitSignals::ExitCode() { return g_signal ? 128 + g_signal : 0; }
void QuitSignals::Reset() { g_signal = 0; }

} // namespace app

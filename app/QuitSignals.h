#pragma once
#include "app/Namespace.h"

namespace app {

/// SIGTERM, SIGINT and SIGHUP end a run the way closing the window does: the frame loop stops,
/// every pending save is written and a headless run still prints its summary.
class QuitSignals {
public:
  static void Install();
  /// The signal that asked the run to end, or 0.
  static int Received();
  /// The exit code for a run a signal ended (128 + the signal, as the shell reports it).
  static int ExitCode();
  /// Forgets a received signal (tests).
  static void Reset();
};

} // namespace app

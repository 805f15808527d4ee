// Feeds raw bytes to the input-script reader. A refusal always says why; whatever it accepts
// must write back to a text that reads again to the same steps.
#include "app/replay/ScriptFormat.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace engine;
using namespace app;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ScriptFormat::Result r = ScriptFormat::Parse(text);
  if (!r.ok) {
    if (r.error.empty()) __builtin_trap();
    return 0;
  }
  const ScriptFormat::Result again = ScriptFormat::Parse(ScriptFormat::Write(r.script));
  if (!again.ok || again.script.steps.size() != r.script.steps.size()) __builtin_trap();
  for (size_t i = 0; i < r.script.steps.size(); ++i)
    if (again.script.steps[i].kind != r.script.steps[i].kind) __builtin_trap();
  return 0;
}

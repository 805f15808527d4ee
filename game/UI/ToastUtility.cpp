/*
 * Logs a message and hands it to the one function kept in Slot(); setting another replaces it, and
 * an empty one leaves just the log line.
 */
#include "game/UI/ToastUtility.h"

#include "engine/core/Log.h"

namespace game {
namespace {
ToastUtility::Shower& Slot() {
  static ToastUtility::Shower shower;
  return shower;
}
} // namespace

void ToastUtility::SetShower(Shower shower) { Slot() = std::move(shower); }

void ToastUtility::ShowToastMessage(const std::string& message) {
  Log::Info("ToastMessage: {0}", message);
  if (Slot()) Slot()(message);
}

} // namespace game

/*
 * Gives each bot state a fixed lowercase word, and "?" for a value that matches none of the enum's
 * named states.
 */
#include "app/bot/BotState.h"

namespace app {

const char* BotStateName(BotState state) {
  switch (state) {
  case BotState::Roam:
    return "roam";
  case BotState::Gather:
    return "gather";
  case BotState::Return:
    return "return";
  case BotState::Reenter:
    return "reenter";
  case BotState::Confirm:
    return "confirm";
  case BotState::Refilling:
    return "refilling";
  case BotState::Dead:
    return "dead";
  }
  return "?";
}

} // namespace app

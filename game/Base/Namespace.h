#pragma once

// Inside the game the engine's and the framework's names are visible unqualified.
namespace engine {}
namespace framework {}
namespace game {
using namespace engine;
using namespace framework;
} // namespace game

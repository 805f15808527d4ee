#pragma once

// Inside the framework the engine's names are visible unqualified.
namespace engine {}
namespace framework {
using namespace engine;
} // namespace framework

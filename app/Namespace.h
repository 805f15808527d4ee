#pragma once

// Inside the app every lower layer's names are visible unqualified.
namespace engine {}
namespace framework {}
namespace game {}
namespace app {
using namespace engine;
using namespace framework;
using namespace game;
} // namespace app

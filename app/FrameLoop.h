#pragma once
#include "app/AppOptions.h"
#include "app/RunControls.h"

namespace engine {
class World;
} // namespace engine

namespace app {

class RunWiring;

/// Steps `world` with a fixed 1/60 s as fast as the machine allows until the run ends; prints
/// the summary. Returns the exit code.
int RunHeadless(World& world, RunWiring& wiring, const AppOptions& options, const RunControls& run);
/// Opens the window and runs at the target frame rate until it is closed or the run ends.
int RunWindowed(World& world, RunWiring& wiring, const AppOptions& options, const RunControls& run);
/// Writes the world as the main camera sees it to a PNG, drawn off-screen at the Screen size:
/// with GL on EGL's surfaceless platform when `gl` and it is there, else in software.
bool WriteScreenshot(const World& world, const std::string& path, bool gl = false);

} // namespace app

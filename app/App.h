#pragma once

/// Parses the command line and runs the game; returns the process exit code.
int RunApp(int argc, char** argv);

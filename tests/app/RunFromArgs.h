#pragma once
#include "app/App.h"
#include "app/AppOptions.h"
#include "app/RunPlan.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

/// Runs the game as `main` does on the command line `args` (the program name is added);
/// `adjust` may change the plan first.
inline int RunFromArgs(std::vector<std::string> args, const std::function<void(RunPlan&)>& adjust = {}) {
  args.insert(args.begin(), "scrapdays");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  AppOptions options;
  if (int code = ParseOptions(static_cast<int>(argv.size()), argv.data(), options); code >= 0) return code;
  RunPlan plan = RunPlan::From(options);
  if (adjust) adjust(plan);
  return RunGame(plan);
}

} // namespace app

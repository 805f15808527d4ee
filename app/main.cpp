/*
 * Runs the game from the parsed options, unless parsing returns an exit code, 0 included.
 */
#include "app/App.h"
#include "app/AppOptions.h"
#include "app/RunPlan.h"

int main(int argc, char** argv) {
  app::AppOptions options;
  if (int code = app::ParseOptions(argc, argv, options); code >= 0) return code;
  return app::RunGame(app::RunPlan::From(options));
}

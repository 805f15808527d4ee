#include "app/App.h"
#include "app/bot/RunHooks.h"

int main(int argc, char** argv) {
  app::RunHooks::Install();
  return app::RunApp(argc, argv);
}

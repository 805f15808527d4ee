#include "app/App.h"
#include "app/bot/RunHooks.h"

int main(int argc, char** argv) {
  RunHooks::Install();
  return RunApp(argc, argv);
}

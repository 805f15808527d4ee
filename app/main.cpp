#include "app/App.h"
#include "app/bot/BotRunHooks.h"

int main(int argc, char** argv) {
  BotRunHooks::Install();
  return RunApp(argc, argv);
}

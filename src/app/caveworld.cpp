// The caveworld executable: all of start-up lives in runGame.
#include "app/Main.h"

int main(int argc, char** argv) {
  return caveworld::runGame(argc, argv);
}

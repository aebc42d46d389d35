// The caveworld executable: all of start-up lives in runGame.
#include "app/Main.h"
#include "app/StandardStreams.h"

int main(int argc, char** argv) {
  caveworld::openClosedStandardStreams();
  return caveworld::runGame(argc, argv);
}

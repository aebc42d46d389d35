// The one call log that the GL/GLUT fake and the sound fake write into, in call order.
#include "support/CallLog.h"

namespace caveworld::test {

std::vector<std::string>& callLog() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace caveworld::test

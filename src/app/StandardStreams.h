// Standard input, output and error as a process is entitled to expect them: open.
#pragma once

namespace caveworld {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null. Started with one closed
// (`2>&-`), the process would hand that number to the next file or socket it opens, the X
// connection say, and a line meant for stderr would land in the middle of the X protocol.
// Call it first in main, before anything opens a file or a connection.
void openClosedStandardStreams();

}  // namespace caveworld

// The one failure of the segment tree: growing past its fixed capacity.
#include "world/Tree.h"

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>

namespace caveworld {

void treeCapacityExceeded() {
  std::fprintf(stderr, "%s: a tree grew past %zu nodes\n", program_invocation_short_name,
               Tree<std::int32_t>::capacity);
  std::abort();
}

}  // namespace caveworld

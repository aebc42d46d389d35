// The end of the program for a case that cannot arise.
#include "world/InternalFailure.h"

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>

namespace caveworld {

void internalFailure(std::string_view where, std::string_view construct) {
  std::fprintf(stderr, "%s: %.*s: Non-exhaustive patterns in %.*s\n", program_invocation_short_name,
               static_cast<int>(where.size()), where.data(), static_cast<int>(construct.size()),
               construct.data());
  std::exit(EXIT_FAILURE);
}

}  // namespace caveworld

// Counts the program's heap allocations, by replacing the global operator new.
#pragma once

#include <cstdint>

namespace caveworld::bench {

std::int64_t allocationCount();

}  // namespace caveworld::bench

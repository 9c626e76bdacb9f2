#pragma once
// How many threads the process may really run at once.

namespace zt {

// The CPUs in the process's affinity mask (a container or `taskset` may allow
// far fewer than the machine has); the machine's count where the mask cannot
// be read. At least 1.
int UsableThreadCount();

}  // namespace zt

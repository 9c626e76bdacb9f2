#pragma once
// Write faults on demand, for the tests of every writer. The system calls that put
// bytes in a file through FileHandle (its writes and its syncs to disk) are counted;
// from a chosen call on they fail as on a full disk (ENOSPC). The chosen call may
// first write half of its bytes, as a short write does.
namespace zt::faults {

// Starts a new count; nothing fails.
void CountWrites();
// Calls are counted from 1 since the last CountWrites: call `first` and every later one
// fails (0: none does). With shortFirst, call `first` writes half of its bytes instead.
void FailWritesFrom(long first, bool shortFirst = false);
// Calls counted since the last CountWrites.
long WriteCalls();

}  // namespace zt::faults

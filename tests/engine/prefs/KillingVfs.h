#pragma once
// Test support for crash tests: a pass-through SQLite VFS, made the default, that SIGKILLs the process
// right before its n-th file-changing call (write, truncate, sync, delete). Installed only in forked
// children; every connection opened afterwards goes through it.

namespace testing_support {

// Registers the VFS as the default. Returns false when it could not be registered.
bool InstallKillingVfs();
// Arms the countdown: the n-th change from now kills the process before it happens. 0 disarms.
void KillBeforeNthChange(int n);

}  // namespace testing_support

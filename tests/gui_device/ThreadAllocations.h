// Counts allocations through operator new made by the calling thread, so a
// test can show that a stretch of GUI-thread code makes none while the
// emulated controller allocates freely on umockdev's threads.
#pragma once

long ThreadAllocationCount();

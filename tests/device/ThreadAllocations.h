// Counts allocations through operator new made by the calling thread, so a
// test can show that a stretch of code makes none while other threads (the
// emulated controller on umockdev's) allocate freely.
#pragma once

long ThreadAllocationCount();

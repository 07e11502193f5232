// Counts every allocation through operator new in the test program, so a test
// can show that a stretch of code makes none.
#pragma once

long AllocationCount();

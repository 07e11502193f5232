// umockdev reaches a program's device accesses only through its preload
// library, which must be loaded before the program starts.
#pragma once

// Re-executes this program under LD_PRELOAD=libumockdev-preload.so.0 unless
// it runs under it already; returns only then. A program built with
// AddressSanitizer keeps the sanitizer's runtime first in LD_PRELOAD, which
// the sanitizer insists on. Exits with status 1 when the re-execution fails.
void RunUnderUmockdevPreload(char** argv);

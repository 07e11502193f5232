// What every benchmark of real windows does around its measurements: the
// toolkit started on the X display before them, closed after them.
#pragma once

class wxWindow;

// Reads Google Benchmark's options and starts the toolkit; false, having
// said why, when there is no display.
bool StartToolkitBench(int& argc, char** argv);

// Lets the windows shown so far draw and settle.
void Settle();

// Runs the registered benchmarks, then closes window and the toolkit.
void RunToolkitBench(wxWindow* window);

#pragma once

#include <initializer_list>

// A whole-number option of a benchmark program, "--name=N"; values below `minimum` are raised
// to it.
struct IntOption {
    const char* name;  // with its "--" and "=", e.g. "--rows="
    int* value;
    int minimum = 1;
};

// Takes the benchmark's own options out of argv; the rest is left for Google Benchmark.
void takeOptions(int& argc, char** argv, std::initializer_list<IntOption> options);

/*
 * Each argument that starts with an option's name is taken out of argv and its number is stored in
 * that option. Every other argument is packed to the front for Google Benchmark.
 */
#include "BenchOptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void takeOptions(int& argc, char** argv, std::initializer_list<IntOption> options) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        bool taken = false;
        for (const IntOption& option : options) {
            const std::size_t length = std::strlen(option.name);
            // This is a prefix match. Text after the name that is not a number gives atoi 0, so
            // the option takes its minimum.
            if (std::strncmp(argv[i], option.name, length) == 0) {
                *option.value = std::max(option.minimum, std::atoi(argv[i] + length));
                taken = true;
                break;
            }
        }
        if (!taken)
            argv[kept++] = argv[i];
    }
    argc = kept;
}

#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target checks: on failure the input is a finding (abort, so libFuzzer keeps it).
#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);  \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

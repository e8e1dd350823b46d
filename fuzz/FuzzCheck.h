// SPDX-License-Identifier: GPL-3.0-or-later
// A property a fuzz target checks on every input: when it fails, the input is a finding, so the
// target aborts (libFuzzer keeps the input; a replay fails).
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)

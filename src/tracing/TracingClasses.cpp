// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracing/TracingClasses.h"

#include "tracing/AlphabetTracingUIMngr.h"
#include "tracing/FingerTracing_1.h"
#include "tracing/FingerTracing_A.h"
#include "tracing/NumbersTracingUIMngr.h"
#include "tracing/TraceChecker.h"

namespace pipit {

// Adds the tracing screens, the finger tracing classes and the checker to the caller's registry,
// one call per class, so a further class needs its own line here.
void registerTracingClasses(platform::ClassRegistry& registry) {
    registry.add<AlphabetTracingUIMngr>();
    registry.add<NumbersTracingUIMngr>();
    registry.add<FingerTracing_A>();
    registry.add<FingerTracing_1>();
    registry.add<TraceChecker>();
}

}  // namespace pipit

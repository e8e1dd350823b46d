// SPDX-License-Identifier: GPL-3.0-or-later
// The number tracing screen, "NumbersTracing": the numbers 1 to 10 as templates (index 0 is 1), a
// button for each and the arrows, spoken from the numbers bank.
#pragma once

#include "tracing/TracingScreen.h"

namespace pipit {

class NumbersTracingUIMngr : public TracingScreen {
public:
    static constexpr const char* kClassName = "NumbersTracingUIMngr";
    static void bind(platform::ClassBinder<NumbersTracingUIMngr>& b);

    static const Table& table();

    NumbersTracingUIMngr() : TracingScreen(table()) {}

protected:
    void play(const std::string& name) override;
};

}  // namespace pipit

// SPDX-License-Identifier: GPL-3.0-or-later
// The class-wide registration of a component that must exist once (a sound bank, the music player,
// the menu controller): the first live one holds it, a later one is turned away, and it is freed
// when its holder goes, so a new process-wide run (or a new test) starts clean.
#pragma once

#include "platform/core/Engine.h"

namespace pipit {

template <class T>
class Registration {
public:
    T* get() const { return holder_.get(); }

    // Registers `self` unless another live component holds the registration; a turned-away
    // component destroys its own scene object. Returns whether `self` is registered.
    bool claimOrDestroy(T& self) {
        if (T* current = holder_.get(); current && current != &self) {
            self.engine().destroy(self.object());
            return false;
        }
        holder_ = &self;
        raw_ = &self;
        return true;
    }

    // Called from onDestroy: frees the registration when `self` holds it.
    void release(const T& self) {
        if (raw_ != &self) return;
        holder_ = {};
        raw_ = nullptr;
    }

private:
    platform::CompRef<T> holder_;
    const T* raw_ = nullptr;  // identity only: the reference reads null once the object is dying
};

}  // namespace pipit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/NumbersAudioManager.h"

namespace pipit {

void NumbersAudioManager::bind(platform::ClassBinder<NumbersAudioManager>& b) {
    bindBank(b);
    // The number reader reads "1" to "20" by index, past the name lookup.
    auto& layout = b.sounds<NumbersAudioManager>();
    for (int n = 1; n <= 20; ++n) layout.position(n, std::to_string(n));
}

}  // namespace pipit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/UniversalAudioManager.h"

namespace pipit {

// Needs only the shared bank binding, as it fixes no record positions.
void UniversalAudioManager::bind(platform::ClassBinder<UniversalAudioManager>& b) { bindBank(b); }

}  // namespace pipit

#include "audio/AlphabetAudioManager.h"

namespace pipit {

void AlphabetAudioManager::bind(platform::ClassBinder<AlphabetAudioManager>& b) { bindBank(b); }

}  // namespace pipit

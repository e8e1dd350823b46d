#include "audio/NumbersAudioManager.h"

namespace pipit {

void NumbersAudioManager::bind(platform::ClassBinder<NumbersAudioManager>& b) { bindBank(b); }

}  // namespace pipit

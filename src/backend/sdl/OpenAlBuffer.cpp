#include "platform/backend/sdl/OpenAlBuffer.h"

#include "platform/backend/sdl/OpenAlOutput.h"

namespace platform {

OpenAlBuffer::~OpenAlBuffer() {
    output_->use();
    alDeleteBuffers(1, &id_);
}

}  // namespace platform

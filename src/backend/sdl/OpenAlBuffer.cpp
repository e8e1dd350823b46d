/*
 * Deletes the AL buffer once its output's context is current.
 */
#include "backend/sdl/OpenAlBuffer.h"

#include "backend/sdl/OpenAlOutput.h"

namespace platform {

OpenAlBuffer::~OpenAlBuffer() {
    output_->use();
    alDeleteBuffers(1, &id_);
}

}  // namespace platform

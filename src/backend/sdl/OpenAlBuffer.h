// A clip decoded into an OpenAL buffer, shared by every voice that plays it; it keeps its output
// alive so the buffer can always be deleted in its own context.
#pragma once

#include <AL/al.h>

#include <memory>

namespace platform {

class OpenAlOutput;

class OpenAlBuffer {
public:
    OpenAlBuffer(std::shared_ptr<OpenAlOutput> output, ALuint id) : output_(std::move(output)), id_(id) {}
    ~OpenAlBuffer();
    OpenAlBuffer(const OpenAlBuffer&) = delete;
    OpenAlBuffer& operator=(const OpenAlBuffer&) = delete;

    ALuint id() const { return id_; }

private:
    std::shared_ptr<OpenAlOutput> output_;
    ALuint id_;
};

}  // namespace platform

// Audio without a sound card: voices follow the game clock given to advance(), so a clip ends at
// its catalogued length divided by its pitch. Unless told not to (a long run with no recording
// to make), every stretch that sounded is kept so the session can be mixed to a WAV file
// afterwards. The device must outlive its voices.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/common/OfflineMixer.h"
#include "platform/core/AudioDevice.h"

namespace platform {

class HeadlessAudioDevice : public AudioDevice {
public:
    explicit HeadlessAudioDevice(bool keepWhatSounded = true) : keep_(keepWhatSounded) {}
    std::unique_ptr<AudioVoice> createVoice() override;
    void advance(double time) override { now_ = time; }
    double now() const { return now_; }

    // Everything played so far, in the order it began; a segment still sounding ends at `until`.
    std::vector<PlaySegment> segments(double until) const;
    // Mixes the session from 0 to `until` into a WAV file; returns an error text, empty on success.
    std::string writeWav(const std::filesystem::path& file, double until) const;

private:
    class Voice;

    // Opens a segment at the current time and returns its index (none when nothing is kept); end
    // is where it would stop by itself.
    std::optional<size_t> open(const PlaySegment& segment);
    void close(size_t index);

    bool keep_;
    double now_ = 0;
    std::vector<PlaySegment> segments_;
};

}  // namespace platform

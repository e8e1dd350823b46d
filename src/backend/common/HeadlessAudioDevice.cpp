#include "backend/common/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Assets.h"

namespace platform {

// Position in the clip is kept as the offset at the last (re)start plus elapsed time times pitch;
// any change of settings while sounding closes the segment and opens a new one from there.
class HeadlessAudioDevice::Voice final : public AudioVoice {
public:
    explicit Voice(HeadlessAudioDevice& device) : device_(device) {}
    ~Voice() override { closeSegment(); }

    void setClip(const AudioClip* clip) override {
        stop();
        clip_ = clip;
    }
    void setVolume(float volume) override {
        change([&] { volume_ = volume; });
    }
    void setPitch(float pitch) override {
        change([&] { pitch_ = std::max(pitch, OfflineMixer::kMinPitch); });
    }
    void setLoop(bool loop) override {
        change([&] { loop_ = loop; });
    }

    // Restarts a stopped, finished or sounding voice; resumes a paused one.
    void play() override {
        settle();
        if (state_ == State::Paused) {
            begin(offset_);
            return;
        }
        closeSegment();
        begin(0);
    }
    void pause() override {
        settle();
        if (state_ != State::Playing) return;
        offset_ = position();
        closeSegment();
        state_ = State::Paused;
    }
    void stop() override {
        closeSegment();
        state_ = State::Stopped;
        offset_ = 0;
    }
    bool isPlaying() const override { return state_ == State::Playing && !ended(); }

private:
    enum class State { Stopped, Playing, Paused };

    double length() const { return clip_ ? clip_->length : 0; }
    double elapsed() const { return device_.now_ - startedAt_; }
    bool ended() const { return !loop_ && offset_ + elapsed() * pitch_ >= length(); }
    // Where in the clip the voice is now (wrapped for a loop).
    double position() const {
        const double at = offset_ + elapsed() * pitch_;
        if (!loop_) return std::min(at, length());
        return length() > 0 ? std::fmod(at, length()) : 0;
    }
    // A voice whose clip ran out is stopped and rewound, as if stop had been called at its end.
    void settle() {
        if (state_ == State::Playing && ended()) stop();
    }
    void begin(double offset) {
        if (!clip_) {
            state_ = State::Stopped;
            return;
        }
        offset_ = offset;
        startedAt_ = device_.now_;
        state_ = State::Playing;
        const double end = loop_ ? std::numeric_limits<double>::infinity()
                                 : device_.now_ + std::max(0.0, length() - offset) / pitch_;
        segment_ = device_.open({clip_, device_.now_, offset, volume_, pitch_, loop_, end});
    }
    void closeSegment() {
        if (segment_) device_.close(*segment_);
        segment_.reset();
    }
    template <class F>
    void change(F apply) {
        settle();
        if (state_ != State::Playing) {
            apply();
            return;
        }
        const double at = position();
        closeSegment();
        apply();
        begin(at);
    }

    HeadlessAudioDevice& device_;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    State state_ = State::Stopped;
    double offset_ = 0;
    double startedAt_ = 0;
    std::optional<size_t> segment_;
};

std::unique_ptr<AudioVoice> HeadlessAudioDevice::createVoice() { return std::make_unique<Voice>(*this); }

std::optional<size_t> HeadlessAudioDevice::open(const PlaySegment& segment) {
    if (!keep_) return std::nullopt;
    segments_.push_back(segment);
    return segments_.size() - 1;
}

void HeadlessAudioDevice::close(size_t index) {
    PlaySegment& s = segments_[index];
    s.end = std::min(s.end, now_);
}

std::vector<PlaySegment> HeadlessAudioDevice::segments(double until) const {
    std::vector<PlaySegment> out;
    for (PlaySegment s : segments_) {
        s.end = std::min(s.end, until);
        if (s.end > s.start) out.push_back(s);
    }
    return out;
}

std::string HeadlessAudioDevice::writeWav(const std::filesystem::path& file, double until) const {
    return OfflineMixer().writeWav(file, segments(until), until);
}

}  // namespace platform

// One OpenAL Soft device with its context, shared by the audio device and every voice it made, so
// a voice may outlive the device that made it. Either a sound card, or a loopback device whose mix
// is rendered as the game clock moves and written to a WAV file (ALC_SOFT_loopback). Holds the
// decoded clips too, one buffer per file, freed when no voice uses it any more.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Log;
struct AudioClip;

class OpenAlBuffer;

class OpenAlOutput : public std::enable_shared_from_this<OpenAlOutput> {
public:
    static constexpr int kLoopbackRate = 48000;
    // Clips this long (songs) take tens of milliseconds to decode: that is done ahead, off the
    // main thread, as soon as a voice is given one.
    static constexpr double kPrefetchSeconds = 3.0;

    // A clip's samples as decoded; `error` says why there are none.
    struct Samples {
        std::vector<short> data;
        ALenum format = AL_FORMAT_MONO16;
        int rate = 0;
        std::string error;
    };

    // The default sound card; null when there is none.
    static std::shared_ptr<OpenAlOutput> openDevice(Log& log);
    // A device that plays into `wav` (16-bit stereo) as render() is called; null with `error` set.
    static std::shared_ptr<OpenAlOutput> openLoopback(const std::filesystem::path& wav, Log& log, std::string& error);

    OpenAlOutput(ALCdevice* device, ALCcontext* context, Log& log) : device_(device), context_(context), log_(log) {}
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Makes this output's context the current one before any AL call.
    void use() const;
    // Starts decoding a long clip on another thread, for buffer() to take up.
    void prefetch(const AudioClip& clip);
    // The clip's shared buffer, decoded now with libsndfile if no voice holds it; null when the
    // file cannot be decoded (logged the first time).
    std::shared_ptr<OpenAlBuffer> buffer(const AudioClip& clip);

    bool loopback() const { return loopback_; }
    // Loopback: mixes everything from where it stopped up to `time` seconds into the file.
    void render(double time);
    // Loopback: ends the file; returns an error text, empty on success.
    std::string closeWav();
    // A sound card: stops and restarts the mixing (the app was hidden and shown again).
    void pause();
    void resume();

private:
    ALCdevice* device_;
    ALCcontext* context_;
    Log& log_;
    std::map<std::filesystem::path, std::weak_ptr<OpenAlBuffer>> buffers_;
    std::set<std::filesystem::path> undecodable_;  // reported once, not tried again
    std::map<std::filesystem::path, std::shared_future<Samples>> pending_;
    bool loopback_ = false;
    SNDFILE* wav_ = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    std::filesystem::path wavPath_;
    int64_t rendered_ = 0;  // frames written to the WAV
};

}  // namespace platform

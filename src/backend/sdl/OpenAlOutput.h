// One OpenAL Soft device with its context, shared by the audio device and every voice it made, so
// a voice may outlive the device that made it. Either a sound card, or a loopback device whose mix
// is rendered as the game clock moves and written to a WAV file (ALC_SOFT_loopback). Holds the
// decoded clips too, one buffer per file, freed when no voice uses it any more and the scene that
// may play it has gone. Clips are decoded on the decode pool: a scene's when it loads, a long one
// as soon as a voice is given it; only the main thread makes buffers of them.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/sdl/DecodePool.h"
#include "backend/sdl/MixerPeriods.h"

namespace platform {

class Log;
struct AudioClip;

class OpenAlBuffer;

class OpenAlOutput : public std::enable_shared_from_this<OpenAlOutput> {
public:
    static constexpr int kLoopbackRate = 48000;
    // Clips this long (songs) are decoded ahead as soon as a voice is given one.
    static constexpr double kPrefetchSeconds = 3.0;

    // A clip's samples as decoded; `error` says why there are none.
    struct Samples {
        std::vector<short> data;
        ALenum format = AL_FORMAT_MONO16;
        int rate = 0;
        std::string error;
    };
    // Decodes a whole file to 16-bit samples: mono or stereo as recorded, more channels mixed to mono.
    static Samples decode(const std::filesystem::path& file);

    // The default sound card, its mixing periods as the file `config` sets them (OpenAL Soft's own
    // format; a file the user names in ALSOFT_CONF wins); null when there is no sound card.
    static std::shared_ptr<OpenAlOutput> openDevice(Log& log, DecodePool& pool, const std::filesystem::path& config);
    // A device that plays into `wav` (16-bit stereo) as render() is called; null with `error` set.
    static std::shared_ptr<OpenAlOutput> openLoopback(const std::filesystem::path& wav, Log& log, DecodePool& pool,
                                                      std::string& error);
    // A loopback device mixed on a thread of its own, a period at a time, each at its due time, as a
    // sound card's mixer works with these periods: it shows how soon a sound follows what started
    // it. Null with `error` set.
    static std::shared_ptr<OpenAlOutput> openTimedLoopback(const MixerPeriods& periods, Log& log, DecodePool& pool,
                                                           std::string& error);

    OpenAlOutput(ALCdevice* device, ALCcontext* context, Log& log, DecodePool& pool)
        : device_(device), context_(context), log_(log), pool_(pool) {}
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Makes this output's context the current one before any AL call.
    void use() const;
    // Starts decoding a long clip, for buffer() to take up.
    void prefetch(const AudioClip& clip);
    // Starts decoding these clips (a scene's, the first first) and keeps them until the next call.
    void prepare(const std::vector<const AudioClip*>& clips);
    // Makes the buffers of the clips decoded since the last call; call once a frame.
    void collect();
    // Lets go of the kept clips and stops decoding: they hold the output, which goes only after.
    void forget();
    // The clip's shared buffer: decoded already, or (waiting for its decoding, or decoding it now)
    // made now; null when the file cannot be decoded (logged the first time).
    std::shared_ptr<OpenAlBuffer> buffer(const AudioClip& clip);
    // Clips decoded or being decoded that are kept for the scene.
    size_t keptCount() const { return kept_.size() + pending_.size(); }
    // How often buffer() had to decode a clip itself (no scene had named it), and how often it had
    // to wait for one still being decoded.
    int decodedWhenAsked() const { return decodedWhenAsked_; }
    int waitedForDecoding() const { return waitedForDecoding_; }

    bool loopback() const { return loopback_; }
    // Timed loopback: when each sound after a silent period was mixed (its first sample that is not
    // zero), oldest first; and when the mix last held sound.
    std::vector<std::chrono::steady_clock::time_point> onsets() const;
    std::chrono::steady_clock::time_point lastSound() const;
    // Loopback: mixes everything from where it stopped up to `time` seconds into the file.
    void render(double time);
    // Loopback: ends the file; returns an error text, empty on success.
    std::string closeWav();
    // A sound card: stops and restarts the mixing (the app was hidden and shown again).
    void pause();
    void resume();

private:
    struct Pending {
        const AudioClip* clip;
        std::shared_ptr<Samples> samples;
        std::shared_ptr<DecodePool::Task> task;
    };
    struct Timed {
        std::thread thread;
        std::atomic<bool> stopping{false};
        mutable std::mutex lock;
        std::vector<std::chrono::steady_clock::time_point> onsets;
        std::chrono::steady_clock::time_point lastSound;
    };
    static std::shared_ptr<OpenAlOutput> openLoopbackAt(int rate, bool floats, Log& log, DecodePool& pool,
                                                        std::string& error);
    void mixInRealTime(MixerPeriods periods);
    void stopMixing();
    void decodeAhead(const AudioClip& clip);
    // Turns decoded samples into the clip's buffer, kept if the scene wants it.
    std::shared_ptr<OpenAlBuffer> make(const AudioClip& clip, const Samples& samples);

    ALCdevice* device_;
    ALCcontext* context_;
    Log& log_;
    DecodePool& pool_;
    std::map<std::filesystem::path, std::weak_ptr<OpenAlBuffer>> buffers_;
    std::set<std::filesystem::path> undecodable_;  // reported once, not tried again
    std::map<std::filesystem::path, Pending> pending_;
    std::set<std::filesystem::path> wanted_;  // the scene's clips and the long ones on their way
    std::map<std::filesystem::path, std::shared_ptr<OpenAlBuffer>> kept_;
    bool loopback_ = false;
    int rate_ = kLoopbackRate;
    int decodedWhenAsked_ = 0;
    int waitedForDecoding_ = 0;
    std::unique_ptr<Timed> timed_;
    SNDFILE* wav_ = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    std::filesystem::path wavPath_;
    int64_t rendered_ = 0;  // frames written to the WAV
};

}  // namespace platform

// The engine's audio device on OpenAL Soft: a voice per audio source, clips decoded with
// libsndfile (Ogg Vorbis, WAV, FLAC) on the decode pool when a scene that can play them loads (a
// long one as soon as a voice is given it), into buffers shared by every voice that plays them and
// freed when no voice holds them and no scene may play them.
// On a sound card it plays in real time; on the loopback output (--audio-out) the mix follows the
// game clock given to advance() and goes to a WAV file, exactly as long as the session.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/AudioDevice.h"

namespace platform {

class DecodePool;
class Log;
struct MixerPeriods;
class OpenAlOutput;

class OpenAlAudioDevice : public AudioDevice {
public:
    // The default sound card, its mixing periods set by the OpenAL Soft config file `config` (none:
    // the system's); null when there is none (a server without audio).
    static std::unique_ptr<OpenAlAudioDevice> openSoundCard(Log& log, DecodePool& pool,
                                                            const std::filesystem::path& config = {});
    // Renders into `wav` instead of a sound card; null, with an error logged, if it cannot.
    static std::unique_ptr<OpenAlAudioDevice> openRecorder(const std::filesystem::path& wav, Log& log, DecodePool& pool);
    // Mixes in real time as a sound card with these periods would, into nothing, noting when sounds
    // begin (a bench of tap to sound); null, with an error logged, if it cannot.
    static std::unique_ptr<OpenAlAudioDevice> openTimed(const MixerPeriods& periods, Log& log, DecodePool& pool);

    explicit OpenAlAudioDevice(std::shared_ptr<OpenAlOutput> output);
    ~OpenAlAudioDevice() override;

    std::unique_ptr<AudioVoice> createVoice() override;
    // Takes up the clips decoded since; on the recorder, mixes everything up to `time` into the WAV.
    void advance(double time) override;
    // Decodes the clips the scene can play.
    void sceneReady(const Engine& engine) override;

    // Holds and resumes all sound while the app is hidden.
    void suspend();
    void resume();
    // On the recorder: ends the WAV file; returns an error text, empty on success.
    std::string finish();

    const OpenAlOutput& output() const { return *output_; }

private:
    std::shared_ptr<OpenAlOutput> output_;
};

}  // namespace platform

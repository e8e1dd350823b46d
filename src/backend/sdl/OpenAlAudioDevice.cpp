/*
 * Fits the engine's audio interface onto one OpenAlOutput, which does the work. Three factories
 * open a different kind of output each and return null when that fails. The output is shared with
 * the voices made here, so destroying the device may not destroy it. Each frame goes through
 * advance(), and each new scene through sceneReady().
 */
#include "backend/sdl/OpenAlAudioDevice.h"

#include "backend/sdl/OpenAlOutput.h"
#include "backend/sdl/OpenAlVoice.h"
#include "backend/sdl/SceneClips.h"
#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::openSoundCard(Log& log, DecodePool& pool,
                                                                    const std::filesystem::path& config) {
    auto output = OpenAlOutput::openDevice(log, pool, config);
    return output ? std::make_unique<OpenAlAudioDevice>(std::move(output)) : nullptr;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::openRecorder(const std::filesystem::path& wav, Log& log,
                                                                   DecodePool& pool) {
    std::string error;
    auto output = OpenAlOutput::openLoopback(wav, log, pool, error);
    if (!output) {
        log.error("--audio-out " + wav.string() + ": " + error);
        return nullptr;
    }
    return std::make_unique<OpenAlAudioDevice>(std::move(output));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::openTimed(const MixerPeriods& periods, Log& log, DecodePool& pool) {
    std::string error;
    auto output = OpenAlOutput::openTimedLoopback(periods, log, pool, error);
    if (!output) {
        log.error("tap bench: " + error);
        return nullptr;
    }
    return std::make_unique<OpenAlAudioDevice>(std::move(output));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::shared_ptr<OpenAlOutput> output) : output_(std::move(output)) {}

// The WAV is ended here because a voice may keep the output alive for longer. forget() then drops
// the kept buffers, which hold the output themselves and would otherwise keep it from ever being
// freed.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    finish();
    output_->forget();
}

std::unique_ptr<AudioVoice> OpenAlAudioDevice::createVoice() { return std::make_unique<OpenAlVoice>(output_); }

// Decoded clips become buffers on every kind of output; render() returns at once unless a WAV is
// open.
void OpenAlAudioDevice::advance(double time) {
    output_->collect();
    output_->render(time);
}

void OpenAlAudioDevice::sceneReady(const Engine& engine) { output_->prepare(sceneClips(engine)); }

void OpenAlAudioDevice::suspend() { output_->pause(); }

void OpenAlAudioDevice::resume() { output_->resume(); }

std::string OpenAlAudioDevice::finish() { return output_->closeWav(); }

}  // namespace platform

/*
 * Opens OpenAL on a sound card or on a loopback device that is rendered into a WAV file, and turns
 * clip files into OpenAL buffers. Long clips may be decoded ahead on another thread by prefetch(),
 * and buffer() takes up that result or decodes on the spot, then uploads the samples. Buffers are
 * cached weakly by file, while each buffer holds the output strongly, so the context lasts as long
 * as its buffers do. In loopback, render() moves the file forward and closeWav() ends it.
 */
#include "platform/backend/sdl/OpenAlOutput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/sdl/OpenAlBuffer.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Enough sources for one per record of every sound bank, with room to spare.
constexpr ALCint kMonoSources = 4096;
constexpr ALCint kStereoSources = 256;
// Mixing updates per second on a sound card: about 10 ms a period keeps tap-to-sound short.
constexpr ALCint kRefresh = 100;

// Extension functions are looked up at run time, and the result is null where the OpenAL library
// lacks them, so callers test it before use.
template <class F>
F alcFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

// Decodes a whole file to 16-bit samples: mono or stereo as recorded, more channels mixed to mono.
OpenAlOutput::Samples decode(const std::filesystem::path& file) {
    OpenAlOutput::Samples out;
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        out.error = sf_strerror(nullptr);
        return out;
    }
    std::vector<short> all(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_short(sf, all.data(), info.frames);
    sf_close(sf);
    // The file may yield fewer frames than its header promised, so the unread tail is cut off.
    all.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    out.rate = info.samplerate;
    if (info.channels <= 2) {
        out.format = info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        out.data = std::move(all);
        return out;
    }
    out.format = AL_FORMAT_MONO16;
    out.data.resize(static_cast<size_t>(read));
    for (size_t f = 0; f < out.data.size(); ++f) {
        int sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += all[f * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
        // The sum is an int because several 16-bit samples can exceed a short, while their average
        // fits again: 20000, 20000 and 5000 add up to 45000 and give 15000.
        out.data[f] = static_cast<short>(sum / info.channels);
    }
    return out;
}

}  // namespace

std::shared_ptr<OpenAlOutput> OpenAlOutput::openDevice(Log& log) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    const ALCint attrs[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, ALC_REFRESH, kRefresh, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto output = std::make_shared<OpenAlOutput>(device, context, log);
    output->use();
    return output;
}

std::shared_ptr<OpenAlOutput> OpenAlOutput::openLoopback(const std::filesystem::path& wav, Log& log,
                                                         std::string& error) {
    auto openLoopbackDevice = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    if (!openLoopbackDevice) {
        error = "OpenAL Soft has no loopback device";
        return nullptr;
    }
    ALCdevice* device = openLoopbackDevice(nullptr);
    if (!device) {
        error = "cannot open OpenAL Soft's loopback device";
        return nullptr;
    }
    // Format and rate must agree with the WAV header below and with the short stereo frames that
    // render() passes on. The list ends with a zero.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                            ALC_FREQUENCY, kLoopbackRate, ALC_MONO_SOURCES, kMonoSources,
                            ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        error = "the loopback device refused 16-bit stereo at 48 kHz";
        alcCloseDevice(device);
        return nullptr;
    }
    auto output = std::make_shared<OpenAlOutput>(device, context, log);
    SF_INFO info{};
    info.samplerate = kLoopbackRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    output->wav_ = sf_open(wav.c_str(), SFM_WRITE, &info);
    // From here on the output owns device and context, so returning null lets its destructor
    // release both.
    if (!output->wav_) {
        error = wav.string() + ": cannot be written: " + sf_strerror(nullptr);
        return nullptr;
    }
    output->loopback_ = true;
    output->wavPath_ = wav;
    output->renderSamples_ = alcFunction<LPALCRENDERSAMPLESSOFT>(device, "alcRenderSamplesSOFT");
    output->use();
    return output;
}

// The order matters: a context must not be current when it is destroyed, and a device can be
// closed only once its contexts are gone.
OpenAlOutput::~OpenAlOutput() {
    if (wav_) sf_close(wav_);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlOutput::use() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlOutput::prefetch(const AudioClip& clip) {
    // Short clips, clips already being decoded and files known to be undecodable are left alone,
    // as are those whose buffer is still alive.
    if (clip.length < kPrefetchSeconds || pending_.count(clip.file) || undecodable_.count(clip.file)) return;
    if (buffers_[clip.file].lock()) return;
    // The future has to be stored, since the destructor of a discarded one from std::async would
    // wait for the decoding to end.
    pending_[clip.file] = std::async(std::launch::async, decode, clip.file).share();
}

std::shared_ptr<OpenAlBuffer> OpenAlOutput::buffer(const AudioClip& clip) {
    if (auto shared = buffers_[clip.file].lock()) return shared;
    if (undecodable_.count(clip.file)) return nullptr;
    Samples samples;
    if (auto it = pending_.find(clip.file); it != pending_.end()) {
        // Waits here if the other thread has not finished yet.
        samples = it->second.get();
        pending_.erase(it);
    } else {
        samples = decode(clip.file);
    }
    if (!samples.error.empty()) {
        log_.error("clip '" + clip.id + "': cannot decode " + clip.file.string() + ": " + samples.error);
        undecodable_.insert(clip.file);
        return nullptr;
    }
    use();
    ALuint id = 0;
    // Clears an error left by earlier calls, so the check below sees only those made here.
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, samples.format, samples.data.data(), static_cast<ALsizei>(samples.data.size() * sizeof(short)),
                 samples.rate);
    if (alGetError() != AL_NO_ERROR) {
        log_.error("clip '" + clip.id + "': OpenAL refused the samples of " + clip.file.string());
        alDeleteBuffers(1, &id);
        undecodable_.insert(clip.file);
        return nullptr;
    }
    // The buffer keeps this output alive, whereas the map holds only a weak pointer. When the last
    // voice lets go, the buffer is freed and a later call decodes the file again.
    auto shared = std::make_shared<OpenAlBuffer>(shared_from_this(), id);
    buffers_[clip.file] = shared;
    return shared;
}

void OpenAlOutput::render(double time) {
    if (!wav_ || !renderSamples_) return;
    // The target is counted from the session's start, so rounding does not add up over many calls,
    // and a time already rendered does nothing. From zero, 0.5 seconds means 24000 frames: five
    // chunks of 4096 and one of 3520.
    const auto target = static_cast<int64_t>(std::llround(time * kLoopbackRate));
    std::vector<short> chunk;
    while (rendered_ < target) {
        const auto frames = static_cast<ALCsizei>(std::min<int64_t>(target - rendered_, 4096));
        chunk.resize(static_cast<size_t>(frames) * 2);
        renderSamples_(device_, chunk.data(), frames);
        sf_writef_short(wav_, chunk.data(), frames);
        rendered_ += frames;
    }
}

std::string OpenAlOutput::closeWav() {
    if (!wav_) return {};
    const int status = sf_close(wav_);
    // Clearing the handle keeps the destructor from closing the file twice and turns later
    // render() calls into no-ops.
    wav_ = nullptr;
    return status == 0 ? std::string() : wavPath_.string() + ": cannot be finished: " + sf_error_number(status);
}

// Does nothing in loopback, where the mix moves only through render(), or where the pause
// extension is missing.
void OpenAlOutput::pause() {
    if (loopback()) return;
    if (auto pauseDevice = alcFunction<LPALCDEVICEPAUSESOFT>(device_, "alcDevicePauseSOFT")) pauseDevice(device_);
}

void OpenAlOutput::resume() {
    if (loopback()) return;
    if (auto resumeDevice = alcFunction<LPALCDEVICERESUMESOFT>(device_, "alcDeviceResumeSOFT")) resumeDevice(device_);
}

}  // namespace platform

/*
 * Opens an OpenAL Soft device, turns clips into shared buffers and mixes the two loopback kinds. A
 * clip decoded ahead goes from decodeAhead(), which queues a task and notes it in pending_, to
 * collect() or buffer(), which pass the finished samples to make(). buffers_ holds weak
 * references, so a buffer lives only as long as kept_ or someone outside holds it. The maps have
 * no lock and belong to one thread: a decoding task writes only its own Samples, and the timed
 * mixer shares its results through Timed.
 */
#include "backend/sdl/OpenAlOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "backend/common/SoundFile.h"
#include "backend/sdl/OpenAlBuffer.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Enough sources for one per record of every sound bank, with room to spare.
constexpr ALCint kMonoSources = 4096;
constexpr ALCint kStereoSources = 256;

// Extension functions are looked up by name at run time; the result is null if the library lacks
// one.
template <class F>
F alcFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

}  // namespace

// Touches no member, so it can run on a pool thread.
OpenAlOutput::Samples OpenAlOutput::decode(const std::filesystem::path& file) {
    Samples out;
    auto decoded = SoundFile::decode<short>(file);
    if (!decoded.error.empty()) {
        out.error = std::move(decoded.error);
        return out;
    }
    out.rate = decoded.rate;
    if (decoded.channels <= 2) {
        out.format = decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        out.data = std::move(decoded.samples);
        return out;
    }
    // Samples are interleaved: channel c of frame f is at f * channels + c. The sum is an int
    // because three samples of 30000 make 90000, too much for a short, while their mean of 30000
    // fits.
    const auto channels = static_cast<size_t>(decoded.channels);
    out.format = AL_FORMAT_MONO16;
    out.data.resize(decoded.samples.size() / channels);
    for (size_t f = 0; f < out.data.size(); ++f) {
        int sum = 0;
        for (size_t c = 0; c < channels; ++c) sum += decoded.samples[f * channels + c];
        out.data[f] = static_cast<short>(sum / decoded.channels);
    }
    return out;
}

std::shared_ptr<OpenAlOutput> OpenAlOutput::openDevice(Log& log, DecodePool& pool, const std::filesystem::path& config) {
    // OpenAL Soft 1.19 takes no period from the context's attributes (it ignores ALC_REFRESH): its
    // config file sets it, read once, on the library's first call.
    if (!config.empty() && std::filesystem::exists(config)) ::setenv("ALSOFT_CONF", config.c_str(), 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // Attribute and value pairs, ended by a zero.
    const ALCint attrs[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto output = std::make_shared<OpenAlOutput>(device, context, log, pool);
    output->use();
    return output;
}

std::shared_ptr<OpenAlOutput> OpenAlOutput::openLoopbackAt(int rate, bool floats, Log& log, DecodePool& pool,
                                                           std::string& error) {
    // Looked up with a null device, since this function is what opens one.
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
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                            floats ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT, ALC_FREQUENCY, rate, ALC_MONO_SOURCES,
                            kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        error = std::string("the loopback device refused ") + (floats ? "float" : "16-bit") + " stereo at " +
                std::to_string(rate) + " Hz";
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the output owns device and context, so a caller that fails later just drops it and
    // the destructor closes both.
    auto output = std::make_shared<OpenAlOutput>(device, context, log, pool);
    output->loopback_ = true;
    output->rate_ = rate;
    output->renderSamples_ = alcFunction<LPALCRENDERSAMPLESSOFT>(device, "alcRenderSamplesSOFT");
    output->use();
    return output;
}

std::shared_ptr<OpenAlOutput> OpenAlOutput::openLoopback(const std::filesystem::path& wav, Log& log, DecodePool& pool,
                                                         std::string& error) {
    auto output = openLoopbackAt(kLoopbackRate, false, log, pool, error);
    if (!output) return nullptr;
    SF_INFO info{};
    info.samplerate = kLoopbackRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    output->wav_ = sf_open(wav.c_str(), SFM_WRITE, &info);
    if (!output->wav_) {
        error = wav.string() + ": cannot be written: " + sf_strerror(nullptr);
        return nullptr;
    }
    output->wavPath_ = wav;
    return output;
}

std::shared_ptr<OpenAlOutput> OpenAlOutput::openTimedLoopback(const MixerPeriods& periods, Log& log, DecodePool& pool,
                                                              std::string& error) {
    // Floats: 16-bit output is dithered, and its noise is never silent.
    auto output = openLoopbackAt(periods.rate, true, log, pool, error);
    if (!output) return nullptr;
    output->timed_ = std::make_unique<Timed>();
    // The thread gets a plain pointer: a shared one would keep the output alive and its
    // destructor, which stops the thread, would never run. timed_ is set first because the thread
    // reads it at once.
    output->timed_->thread = std::thread([raw = output.get(), periods] { raw->mixInRealTime(periods); });
    return output;
}

void OpenAlOutput::mixInRealTime(MixerPeriods periods) {
    using Clock = std::chrono::steady_clock;
    // 1024 frames at 44100 Hz last about 23.2 ms.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periods.periodSeconds()));
    std::vector<float> chunk(static_cast<size_t>(periods.periodFrames) * 2);
    bool silent = true;
    // Each due time is counted from the one before, not from now, so delays do not add up: after a
    // hold-up the sleeps return at once until the mixer has caught up.
    for (auto due = Clock::now(); !timed_->stopping; due += period) {
        std::this_thread::sleep_until(due);
        // The period is mixed as the card's buffer frees one, at its due time, or late if this
        // thread was held up (no sample is heard before it is mixed).
        const auto mixed = std::max(due, Clock::now());
        renderSamples_(device_, chunk.data(), periods.periodFrames);
        const auto sounding = std::find_if(chunk.begin(), chunk.end(), [](float s) { return s != 0; });
        std::lock_guard lock(timed_->lock);
        if (sounding == chunk.end()) {
            silent = true;
            continue;
        }
        // Two samples make a frame, so sample 883 is in frame 441, which at 44100 Hz is 10 ms into
        // the period.
        const auto frame = (sounding - chunk.begin()) / 2;
        // Only the first sounding period after a silent one adds an onset; `silent` starts true so
        // that the very first sound counts.
        if (silent)
            timed_->onsets.push_back(mixed + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(static_cast<double>(frame) / periods.rate)));
        // The end of the period, not the time of its last sample that is not zero.
        timed_->lastSound = mixed + period;
        silent = false;
    }
}

std::vector<std::chrono::steady_clock::time_point> OpenAlOutput::onsets() const {
    if (!timed_) return {};
    std::lock_guard lock(timed_->lock);
    return timed_->onsets;
}

// The clock's zero time if this is not a timed loopback or nothing has sounded yet.
std::chrono::steady_clock::time_point OpenAlOutput::lastSound() const {
    if (!timed_) return {};
    std::lock_guard lock(timed_->lock);
    return timed_->lastSound;
}

// The order matters: the mixing thread uses the device, so it stops first; a context must not be
// current when destroyed, and must be gone before its device can close.
OpenAlOutput::~OpenAlOutput() {
    stopMixing();
    if (wav_) sf_close(wav_);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// The current context is shared by the whole process, so another output may have changed it since
// the last call.
void OpenAlOutput::use() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlOutput::decodeAhead(const AudioClip& clip) {
    // Noted before the early returns, because prepare() drops every kept or pending clip that is
    // not in wanted_.
    wanted_.insert(clip.file);
    if (pending_.count(clip.file) || undecodable_.count(clip.file) || kept_.count(clip.file)) return;
    // A voice may still hold a buffer that was no longer kept: it is kept again without decoding.
    // A file not seen before gets an empty weak reference here, which locks to null.
    if (auto live = buffers_[clip.file].lock()) {
        kept_[clip.file] = std::move(live);
        return;
    }
    auto samples = std::make_shared<Samples>();
    samples->error = "decoding failed";  // until the task has filled it in
    const std::filesystem::path file = clip.file;
    // The task holds its own copy of the path and a share of the samples, so it needs neither the
    // clip nor the pending_ entry.
    auto task = pool_.submit([samples, file] { *samples = decode(file); });
    // The clip is kept by address and read again in collect(), so it must outlive this entry.
    pending_[clip.file] = {&clip, std::move(samples), std::move(task)};
}

void OpenAlOutput::prefetch(const AudioClip& clip) {
    if (clip.length >= kPrefetchSeconds) decodeAhead(clip);
}

void OpenAlOutput::prepare(const std::vector<const AudioClip*>& clips) {
    // Uses the old wanted_, so clips finished by now are kept and decodeAhead() finds them if the
    // new scene wants them too.
    collect();
    wanted_.clear();
    // Runs before anything is dropped, so clips both scenes share are not decoded twice: going
    // from A and B to B and C, B stays, C is queued and A is let go.
    for (const AudioClip* clip : clips) decodeAhead(*clip);
    // What the last scene kept and this one does not want goes, unless a voice holds it.
    std::erase_if(kept_, [this](const auto& entry) { return !wanted_.count(entry.first); });
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (wanted_.count(it->first)) {
            ++it;
            continue;
        }
        pool_.cancel(it->second.task);
        it = pending_.erase(it);
    }
}

// May be called again: after the join the thread is no longer joinable. The mixer checks
// `stopping` between periods, so the join can last until the next due time.
void OpenAlOutput::stopMixing() {
    if (!timed_ || !timed_->thread.joinable()) return;
    timed_->stopping = true;
    timed_->thread.join();
}

// The caller must hold a reference of its own, as clearing kept_ may release the last ones the
// buffers had. With wanted_ empty, a clip made by buffer() afterwards is not kept and cannot tie
// the output to itself again.
void OpenAlOutput::forget() {
    stopMixing();
    for (auto& [file, p] : pending_) pool_.cancel(p.task);
    pending_.clear();
    wanted_.clear();
    kept_.clear();
}

void OpenAlOutput::collect() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!pool_.done(it->second.task)) {
            ++it;
            continue;
        }
        // Moved out before the erase, which would otherwise destroy the samples make() is about to
        // read.
        const Pending p = std::move(it->second);
        it = pending_.erase(it);
        make(*p.clip, *p.samples);
    }
}

// Tries the cheapest source first: a live buffer, a known failure, a decoding under way, and last
// a decoding on the calling thread.
std::shared_ptr<OpenAlBuffer> OpenAlOutput::buffer(const AudioClip& clip) {
    if (auto shared = buffers_[clip.file].lock()) return shared;
    if (undecodable_.count(clip.file)) return nullptr;
    if (auto it = pending_.find(clip.file); it != pending_.end()) {
        const Pending p = std::move(it->second);
        pending_.erase(it);
        // Counted before wait(), which returns only when the task is done.
        if (!pool_.done(p.task)) ++waitedForDecoding_;
        pool_.wait(p.task);
        return make(clip, *p.samples);
    }
    ++decodedWhenAsked_;
    return make(clip, decode(clip.file));
}

std::shared_ptr<OpenAlBuffer> OpenAlOutput::make(const AudioClip& clip, const Samples& samples) {
    if (!samples.error.empty()) {
        log_.error("clip '" + clip.id + "': cannot decode " + clip.file.string() + ": " + samples.error);
        undecodable_.insert(clip.file);
        return nullptr;
    }
    use();
    ALuint id = 0;
    // Clears any earlier error, so the check below judges only the calls made here.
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
    // shared_from_this() needs the output to be owned by a shared_ptr, as those from the open
    // functions are.
    auto shared = std::make_shared<OpenAlBuffer>(shared_from_this(), id);
    buffers_[clip.file] = shared;
    // If the clip is not wanted, the caller's reference is the only one, and the buffer is deleted
    // when that goes.
    if (wanted_.count(clip.file)) kept_[clip.file] = shared;
    return shared;
}

void OpenAlOutput::render(double time) {
    if (!wav_ || !renderSamples_) return;
    // Counted from time zero rather than added up per call, so rounding never accumulates. At
    // 48000 Hz, 0.5 s is frame 24000: from the start, five chunks of 4096 and one of 3520. A time
    // already reached mixes nothing.
    const auto target = static_cast<int64_t>(std::llround(time * rate_));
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
    // Cleared even on failure, since the handle is gone: render(), a second call and the
    // destructor then leave it alone.
    wav_ = nullptr;
    return status == 0 ? std::string() : wavPath_.string() + ": cannot be finished: " + sf_error_number(status);
}

void OpenAlOutput::pause() {
    // A loopback device mixes only when asked to render, so there is nothing to hold.
    if (loopback()) return;
    if (auto pauseDevice = alcFunction<LPALCDEVICEPAUSESOFT>(device_, "alcDevicePauseSOFT")) pauseDevice(device_);
}

void OpenAlOutput::resume() {
    if (loopback()) return;
    if (auto resumeDevice = alcFunction<LPALCDEVICERESUMESOFT>(device_, "alcDeviceResumeSOFT")) resumeDevice(device_);
}

}  // namespace platform

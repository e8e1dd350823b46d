// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/common/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/os/FileSystem.h"

namespace platform {

namespace {

// The file's bytes as libsndfile's virtual file.
struct Memory {
    // Only a reference, so the string must outlive the sound file handle that reads through it.
    const std::string& bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void* user) { return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes.size()); }

// Keeps the position within [0, size], which memoryRead() relies on for its pointer. With 100
// bytes, seeking 10 past the end lands on 100, and seeking back 60 from 40 lands on 0.
sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto& m = *static_cast<Memory*>(user);
    const auto size = static_cast<sf_count_t>(m.bytes.size());
    const sf_count_t base = whence == SEEK_CUR ? m.at : whence == SEEK_END ? size : 0;
    m.at = std::clamp<sf_count_t>(base + offset, 0, size);
    return m.at;
}

// Gives fewer bytes near the end: at 90 of 100 bytes a request for 16 copies 10, and the next one
// returns 0, which means end of file.
sf_count_t memoryRead(void* to, sf_count_t count, void* user) {
    auto& m = *static_cast<Memory*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(m.bytes.size()) - m.at, 0, count);
    std::memcpy(to, m.bytes.data() + m.at, static_cast<size_t>(n));
    m.at += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* user) { return static_cast<Memory*>(user)->at; }

// The containers the app's clips come in. libsndfile reads many more (MPEG through mpg123, AIFF,
// ...), but a damaged MPEG file decodes differently as shorts and as floats, so a clip could sound
// on one device and not the other; and a decoder the app never needs has no business with a file.
bool shipped(int format) {
    // The format value also carries the sample encoding; the mask leaves just the container, so
    // Vorbis and Opus both pass as Ogg.
    switch (format & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_FLAC:
        case SF_FORMAT_OGG: return true;
        default: return false;
    }
}

// Two overloads, so that the decode template picks the libsndfile call by its sample type.
sf_count_t readFrames(SNDFILE* sf, short* to, sf_count_t frames) { return sf_readf_short(sf, to, frames); }
sf_count_t readFrames(SNDFILE* sf, float* to, sf_count_t frames) { return sf_readf_float(sf, to, frames); }

}  // namespace

template <class Sample>
SoundFile::Decoded<Sample> SoundFile::decode(const std::filesystem::path& file) {
    Decoded<Sample> out;
    std::string bytes;
    switch (FileSystem::readRegularFile(file, bytes)) {
        case FileSystem::Read::Ok: break;
        case FileSystem::Read::Missing: out.error = "no such file"; return out;
        case FileSystem::Read::NotRegular: out.error = "not a regular file"; return out;
        case FileSystem::Read::Failed: out.error = std::string("cannot be read (") + std::strerror(errno) + ")"; return out;
    }
    // This, the bytes and the callbacks are used by every read, so they stay in scope until
    // sf_close().
    Memory memory{bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sf) {
        // There is no handle to ask after a failed open; null asks libsndfile for the error of
        // that last open.
        out.error = sf_strerror(nullptr);
        return out;
    }
    if (!shipped(info.format)) {
        sf_close(sf);
        out.error = "not a WAV, FLAC or Ogg file";
        return out;
    }
    // Checked before either value takes part in a size below: at most 8 channels keep one block to
    // 131072 samples.
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || info.samplerate > kMaxRate) {
        sf_close(sf);
        out.error = std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) + " Hz";
        return out;
    }
    const auto channels = static_cast<size_t>(info.channels);
    const auto maxFrames = static_cast<size_t>(kMaxSeconds * info.samplerate);
    constexpr size_t kBlockFrames = 16384;
    try {
        size_t frames = 0;
        for (;;) {
            // The buffer grows one block ahead of each read, whatever length the header claims. A
            // clip of 20000 frames reads 16384, then 3616, then 0, and the 49152 frames of room
            // are trimmed to 20000 after the loop.
            out.samples.resize((frames + kBlockFrames) * channels);
            const sf_count_t n = readFrames(sf, out.samples.data() + frames * channels, kBlockFrames);
            if (n <= 0) break;
            frames += static_cast<size_t>(n);
            // Thrown so that it shares the catch below with a failed allocation, and both still
            // reach sf_close().
            if (frames > maxFrames) throw std::length_error("longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
        }
        out.samples.resize(frames * channels);
        out.samples.shrink_to_fit();
        if (frames == 0) out.error = "holds no sound";
    } catch (const std::exception& e) {  // out of memory, or too long
        out.error = e.what();
    }
    sf_close(sf);
    if (!out.error.empty()) {
        // Blocks decoded before the failure are dropped, so an error never comes with part of a
        // clip; rate and channels stay 0.
        out.samples.clear();
        out.samples.shrink_to_fit();
        return out;
    }
    out.rate = info.samplerate;
    out.channels = info.channels;
    return out;
}

// The template's body is visible only in this file, so the two sample types that others link
// against are instantiated here.
template SoundFile::Decoded<short> SoundFile::decode<short>(const std::filesystem::path&);
template SoundFile::Decoded<float> SoundFile::decode<float>(const std::filesystem::path&);

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output behind audio sources. A voice plays one clip with volume, pitch and loop; play
// restarts a stopped voice or resumes a paused one, pause keeps the position, stop rewinds, and a
// voice stops playing by itself when a non-looping clip ends (at its length divided by pitch).
#pragma once

#include <memory>

namespace platform {

struct AudioClip;
class Engine;

class AudioVoice {
public:
    virtual ~AudioVoice() = default;
    virtual void setClip(const AudioClip* clip) = 0;
    virtual void setVolume(float volume) = 0;
    virtual void setPitch(float pitch) = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::unique_ptr<AudioVoice> createVoice() = 0;
    // Called once per frame with the game clock, so virtual-time devices can follow it.
    virtual void advance(double time) { (void)time; }
    // Called when a scene's objects are made and awake, before they start: a device may get the
    // clips ready that the scene can play.
    virtual void sceneReady(const Engine& engine) { (void)engine; }
    // Whether advancing the clock would change nothing the device does until a voice is played:
    // while it is not, every frame runs, so that it is advanced frame by frame.
    virtual bool idle() const { return true; }
    // Whether what plays can be heard: false while the app runs silently for want of a sound
    // device, so it can say so.
    virtual bool working() const { return true; }
    // The listener's own levels, 0 to 1, for music and for speech (the grown-ups' sound settings),
    // on top of every voice's volume. A device that tells no voice from another ignores them.
    virtual void setLevels(float music, float speech) { (void)music, (void)speech; }
    // Whether speech sounds now, as far as the device can tell.
    virtual bool speaking() const { return false; }
};

}  // namespace platform

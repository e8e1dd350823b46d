// SPDX-License-Identifier: GPL-3.0-or-later
// Emscripten's OpenAL (on Web Audio) ships no alext.h. The shared OpenAL code names a few OpenAL
// Soft extensions: the device pause, which emscripten implements and alcGetProcAddress hands out;
// the loopback device, which it lacks (asked for, alcGetProcAddress answers null and the code says
// there is no loopback device); and the disconnect query, asked only where alcIsExtensionPresent
// says the device has it. These declarations let that code build for the page.
#pragma once

#include <AL/alc.h>

#ifndef ALC_SOFT_loopback
#define ALC_SOFT_loopback 1
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* deviceName);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);
#endif

#ifndef ALC_SOFT_pause_device
#define ALC_SOFT_pause_device 1
typedef void(*LPALCDEVICEPAUSESOFT)(ALCdevice* device);
typedef void(*LPALCDEVICERESUMESOFT)(ALCdevice* device);
#endif

#ifndef ALC_EXT_disconnect
#define ALC_EXT_disconnect 1
#define ALC_CONNECTED 0x313
#endif

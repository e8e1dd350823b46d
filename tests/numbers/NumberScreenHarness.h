// SPDX-License-Identifier: GPL-3.0-or-later
// The number screens through the harness, on the real scenes, content and assets: what the numbers
// bank said and when, the clips objects played, the pictures they show, and harnesses on other
// screen sizes, seeds and stored preferences.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../shell/ActivityScreenHarness.h"

namespace pipit::testing {

class NumberScreenTest : public ActivityScreenTest {
protected:
    static constexpr const char* kBank = "NumbersAudioManager";
    static constexpr double kTraceTime = 0.0005;  // the trace writes times to the millisecond

    // What the numbers bank played, in order, from `since` on.
    std::vector<std::string> said(double since = 0) const {
        std::vector<std::string> out;
        for (const auto& e : sounds(kBank))
            if (e["t"].get<double>() >= since - kTraceTime) out.push_back(e["name"].get<std::string>());
        return out;
    }
    // When the numbers bank played `name`.
    std::vector<double> saidAt(const std::string& name) const {
        std::vector<double> out;
        for (const auto& e : sounds(kBank))
            if (e["name"] == name) out.push_back(e["t"].get<double>());
        return out;
    }
    // (time, clip) of every clip an object was told to play.
    std::vector<std::pair<double, std::string>> clips(const std::string& object) const {
        std::vector<std::pair<double, std::string>> out;
        for (const auto& e : h_->events("anim"))
            if (e["obj"] == object && e["op"] == "play") out.emplace_back(e["t"].get<double>(), e["clip"].get<std::string>());
        return out;
    }
    // Every object told to play a clip from `since` on, as "object:clip".
    std::vector<std::string> clipsPlayed(double since = 0) const {
        std::vector<std::string> out;
        for (const auto& e : h_->events("anim"))
            if (e["op"] == "play" && e["t"].get<double>() >= since - kTraceTime)
                out.push_back(e["obj"].get<std::string>() + ":" + e["clip"].get<std::string>());
        return out;
    }
    // The picture an object's image shows now.
    nlohmann::json picture(const std::string& object) { return h_->inspect("Image", object)["picture"]; }
    // Runs the harness until `time` on its clock.
    void waitUntil(double time) {
        if (time > now()) h_->wait(time - now());
    }
};

}  // namespace pipit::testing

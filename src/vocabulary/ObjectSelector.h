// SPDX-License-Identifier: GPL-3.0-or-later
// The cards of one topic screen: shows the card on show (picture, word, comment indicator), speaks
// its name, wiggles the picture with its comment, and moves to the next or previous card with
// wrap-around at both ends.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/Sound.h"
#include "platform/core/ClassRegistry.h"
#include "vocabulary/Object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace pipit {

class ObjectSelector : public platform::Component {
public:
    static constexpr const char* kClassName = "ObjectSelector";
    static void bind(platform::ClassBinder<ObjectSelector>& b);

    void awake() override;
    void start() override;
    void validate(platform::FieldReader& reader) override;

    void SelectNextObject();
    void SelectPreviousObject();
    void ReadObject();
    void ReadComment();

private:
    // Every card index is also a comment index; a deck without cards, or with fewer comments than
    // cards, is left alone rather than read past its end.
    bool deckUsable() const;
    // Silences the card on show and puts the picture back at rest, so no wiggle is left half-done.
    void leaveObject();
    void showObject();
    void UpdateObject();

    std::vector<Object> objects_;
    std::vector<Sound> comments_;
    int32_t objectOrder_ = 0;
    int32_t objectCount_ = 0;
    platform::ObjectRef notaImage_;
    platform::ObjectRef objectImage_;
    int32_t animSelect_ = 0;
    float firstObjectReadTime_ = 0;

    platform::CompRef<platform::Image> picture_;
    platform::CompRef<platform::Text> word_;
};

}  // namespace pipit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocabulary/ObjectSelector.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ProgressLog.h"

namespace pipit {

// Runs one deck through a single index that picks both a card and its comment. awake() prepares
// the audio sources; start() then counts the cards, finds the picture and word by object name,
// shows card 0 and schedules its first reading. A move stops the old card while the index still
// points at it, changes the index, then shows and speaks the new one. The public operations check
// deckUsable() first, so the private helpers index without checks of their own.
void ObjectSelector::bind(platform::ClassBinder<ObjectSelector>& b) {
    b.field("objects", &ObjectSelector::objects_)
        .field("comments", &ObjectSelector::comments_)
        .state("objectOrder", &ObjectSelector::objectOrder_)
        .state("objectCount", &ObjectSelector::objectCount_)
        .field("notaImage", &ObjectSelector::notaImage_)
        .field("objectImage", &ObjectSelector::objectImage_)
        .state("animSelect", &ObjectSelector::animSelect_)
        .field("firstObjectReadTime", &ObjectSelector::firstObjectReadTime_)
        .op("SelectNextObject", &ObjectSelector::SelectNextObject)
        .op("SelectPreviousObject", &ObjectSelector::SelectPreviousObject)
        .op("ReadObject", &ObjectSelector::ReadObject)
        .op("ReadComment", &ObjectSelector::ReadComment);
}

// Reports at most one problem per deck. Spare comments pass: 11 cards with 12 comments are
// accepted, 12 cards with 11 are not.
void ObjectSelector::validate(platform::FieldReader& reader) {
    if (objects_.empty()) {
        reader.push("objects");
        reader.fail("has no card: a topic needs at least one");
        reader.pop();
    } else if (comments_.size() < objects_.size()) {
        reader.push("comments");
        reader.fail("has " + std::to_string(comments_.size()) + " records for " + std::to_string(objects_.size()) +
                    " cards: every card needs its comment");
        reader.pop();
    }
}

void ObjectSelector::awake() {
    for (auto& card : objects_) card.prepare(object(), kClassName);
    for (auto& comment : comments_) comment.prepare(object(), kClassName);
}

void ObjectSelector::start() {
    objectOrder_ = 0;
    // The count begins at 0, which makes deckUsable() false, so the operations do nothing until it
    // is set here.
    objectCount_ = static_cast<int32_t>(objects_.size());
    if (auto* image = engine().find("ObjectImage")) picture_ = image->get<platform::Image>();
    if (auto* name = engine().find("ObjectName")) word_ = name->get<platform::Text>();
    if (!deckUsable()) return;
    ProgressLog::topicOpened(engine().prefs(), engine().activeSceneName());
    showObject();
    // The delayed call goes by the name bound in bind(), so the two must match. It reads whichever
    // card is on show when it fires.
    invoke("ReadObject", firstObjectReadTime_);
}

bool ObjectSelector::deckUsable() const {
    // The first test also protects the cast: a negative count would turn into a huge size_t.
    return objectCount_ > 0 && comments_.size() >= static_cast<size_t>(objectCount_);
}

void ObjectSelector::SelectNextObject() {
    if (!deckUsable()) return;
    leaveObject();
    // With 5 cards, index 4 goes to 0. A deck of one stays on 0, and its card is shown and read
    // again.
    objectOrder_ = objectOrder_ == objectCount_ - 1 ? 0 : objectOrder_ + 1;
    UpdateObject();
}

void ObjectSelector::SelectPreviousObject() {
    if (!deckUsable()) return;
    leaveObject();
    objectOrder_ = objectOrder_ == 0 ? objectCount_ - 1 : objectOrder_ - 1;
    UpdateObject();
}

void ObjectSelector::ReadObject() {
    if (!deckUsable()) return;
    objects_[static_cast<size_t>(objectOrder_)].play();
    ProgressLog::cardSeen(engine().prefs(), engine().activeSceneName(), objectOrder_);
}

void ObjectSelector::ReadComment() {
    if (!deckUsable()) return;
    animSelect_ = engine().random().range(0, 9);
    // The number drawn is itself the animation's name: 3 plays "3". The comment is spoken even if
    // there is no image or animation.
    if (auto* image = objectImage_.get())
        if (auto* animation = image->get<platform::Animation>()) animation->Play(std::to_string(animSelect_));
    comments_[static_cast<size_t>(objectOrder_)].play();
}

void ObjectSelector::leaveObject() {
    objects_[static_cast<size_t>(objectOrder_)].stop();
    comments_[static_cast<size_t>(objectOrder_)].stop();
    if (auto* image = objectImage_.get()) {
        if (auto* animation = image->get<platform::Animation>()) animation->Stop();
        image->setRotation({0, 0, 0});
        image->setScale({1, 1, 1});
    }
}

void ObjectSelector::showObject() {
    const auto index = static_cast<size_t>(objectOrder_);
    const Object& card = objects_[index];
    if (auto* image = picture_.get()) image->setPicture(card.picture);
    if (auto* word = word_.get()) word->setText(card.name);
    // The indicator shows only where the comment at this index carries the card's own name.
    if (auto* indicator = notaImage_.get()) indicator->setActive(comments_[index].name == card.name);
}

void ObjectSelector::UpdateObject() {
    showObject();
    ReadObject();
}

}  // namespace pipit

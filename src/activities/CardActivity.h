// What an activity of cards that each say their line shares: a card's tap asks its activity to say
// the card's sound (its name is the tap's text), from the bank of the screen's frame. The content
// build lays the cards out from the activity's catalog entry; tools/new_activity.py starts an
// activity's own class from this.
#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace pipit {

template <class Bank>
class CardActivity : public platform::Component {
public:
    void SayCard(const std::string& sound) {
        if (auto* bank = Bank::find(engine())) bank->Play(sound);
    }

protected:
    // The operation every card calls, and the sounds it names, for the content build's count.
    template <class Activity>
    static void bindCards(platform::ClassBinder<Activity>& b) {
        b.op("SayCard", static_cast<void (Activity::*)(const std::string&)>(&CardActivity::SayCard));
        b.template sounds<Bank>().argumentOf("SayCard");
    }
};

}  // namespace pipit

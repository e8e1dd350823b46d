// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "RatingHarness.h"
#include "common/PrefKeys.h"
#include "rating/RateUsMngr.h"

namespace rating_test {
namespace {

using pipit::RateUsMngr;

constexpr const char* kNow = "2026-03-02T10:00:00";

class RateUsPopupTest : public RatingTest {
protected:
    // The session number goes in as a stored preference; the empty texts, seed 1 and null review
    // service match the defaults of Launch.
    Launch session(int32_t number) { return {kNow, {{"UserTier", 2}, {"SessionCount", number}}, {}, 1, nullptr}; }
    // When each popup object was switched on, as the trace shows it.
    std::vector<std::pair<std::string, double>> popupShown() const {
        // Reads the trace of the current harness alone, so each launch starts with an empty list;
        // switching off is left out.
        std::vector<std::pair<std::string, double>> out;
        for (const auto& e : h_->events("active")) {
            const std::string obj = e["obj"];
            if (e["value"] == true && (obj == "PopUpBackGround" || obj == "RateUsPanel" || obj == "RateUsFinalButton"))
                out.emplace_back(obj, e["t"].get<double>());
        }
        return out;
    }
};

TEST_F(RateUsPopupTest, SessionThreeShowsThePopupAfterSixTenthsAndItsButtonATenthLaterOnce) {
    launch(session(3));
    h_->wait(2);
    // The order matters as well as the times: events come out as traced, background and panel
    // together, the button last.
    EXPECT_EQ(popupShown(), (std::vector<std::pair<std::string, double>>{
                                {"PopUpBackGround", 0.6}, {"RateUsPanel", 0.6}, {"RateUsFinalButton", 0.7}}));
    EXPECT_EQ(storedInt("RateUsNotificationDay3"), 1);
    EXPECT_EQ(h_->inspect("RateUsMngr")["sessionCount"], 3);

    h_->tap("RateUsCloseButton");
    EXPECT_FALSE(shown("RateUsPanel"));
    EXPECT_FALSE(shown("PopUpBackGround"));
    EXPECT_FALSE(shown("RateUsFinalButton"));
    EXPECT_EQ(storedInt(pipit::prefs::kHasPlayerRatedUs), 0) << "closing is not rating";

    // Restarting the menu keeps the same harness and its trace, so the count must stay as it was
    // rather than drop to zero.
    const size_t before = popupShown().size();
    restartMenu();
    h_->wait(2);
    EXPECT_EQ(popupShown().size(), before) << "a later start in the same session shows nothing";
}

TEST_F(RateUsPopupTest, OnlyScheduledSessionsWithoutTheirFlagShowIt) {
    struct Case {
        int32_t session;
        std::vector<std::pair<std::string, int32_t>> more;
        bool popup;
    };
    // The last case shows that a flag counts for its own session only: the one of session 8 does
    // not hold back session 20.
    const std::vector<Case> cases = {
        {1, {}, false},  {2, {}, false},  {4, {}, false},  {7, {}, false},
        {8, {}, true},   {15, {}, true},  {35, {}, true},  {36, {}, false},
        {8, {{"RateUsNotificationDay8", 1}}, false},
        // Only exactly 1 marks a session as given.
        {8, {{"RateUsNotificationDay8", 2}}, true},
        {20, {{"RateUsNotificationDay8", 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("session " + std::to_string(c.session));
        // Flags stored by one case would otherwise carry over into the next launch on the same
        // file.
        std::filesystem::remove(prefsFile_);
        Launch l = session(c.session);
        l.ints.insert(l.ints.end(), c.more.begin(), c.more.end());
        launch(l);
        h_->wait(1);
        EXPECT_EQ(shown("RateUsPanel"), c.popup);
        EXPECT_EQ(shown("PopUpBackGround"), c.popup);
        EXPECT_EQ(shown("RateUsFinalButton"), c.popup);
        // A shown popup sets its flag to 1, even over a stored 2. A session held back by its flag
        // keeps the 1, and an unscheduled one stays at 0.
        EXPECT_EQ(storedInt("RateUsNotificationDay" + std::to_string(c.session)), c.popup ? 1 : c.more.empty() ? 0 : 1);
    }
}

TEST_F(RateUsPopupTest, AParentWhoHasRatedNeverSeesItAgain) {
    // Walks the schedule itself, so a session added to it is tested too.
    for (int32_t number : RateUsMngr::kSessions) {
        SCOPED_TRACE("session " + std::to_string(number));
        std::filesystem::remove(prefsFile_);
        Launch l = session(number);
        l.ints.push_back({pipit::prefs::kHasPlayerRatedUs, 1});
        launch(l);
        h_->wait(1);
        EXPECT_TRUE(popupShown().empty());
        EXPECT_EQ(storedInt("RateUsNotificationDay" + std::to_string(number)), 0) << "nothing was scheduled";
    }
}

TEST_F(RateUsPopupTest, TheRateButtonOpensTheStorePageAndEndsThePopupsForGood) {
    launch(session(3));
    h_->wait(1);
    h_->tap("RateUsFinalButton");
    EXPECT_TRUE(h_->events("url").empty()) << "the store waits for a grown-up";
    answerRight();
    const auto urls = h_->events("url");
    ASSERT_EQ(urls.size(), 1u);
    const std::string address = urls[0]["address"];
    EXPECT_EQ(address, appConfig.setting("storePageUrl"));
    // Searching backwards from position 0 can match only there, so this tests the prefix; the next
    // check wants an id after it.
    EXPECT_EQ(address.rfind("market://details?id=", 0), 0u) << address;
    EXPECT_GT(address.size(), std::string("market://details?id=").size());
    EXPECT_EQ(storedInt(pipit::prefs::kHasPlayerRatedUs), 1);
    EXPECT_FALSE(shown("RateUsPanel"));
    EXPECT_FALSE(shown("PopUpBackGround"));

    // The preference file is kept, so the stored rating carries over to session 8, which would
    // show the popup otherwise.
    launch(session(8));
    h_->wait(1);
    EXPECT_TRUE(popupShown().empty());
}

}  // namespace
}  // namespace rating_test

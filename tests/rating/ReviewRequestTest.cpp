/*
 * Checks that starts of the main menu raise the stored LaunchCount, that reaching a positive
 * multiple of twenty asks the store for review information, and how the answer gets back to the
 * component. FakeStore keeps its requests pending, so a test chooses when and on which thread an
 * answer arrives, and the component picks it up in a later frame. The harness points at a store
 * that is local to the test, so h_ is reset before that store goes out of scope. The last test
 * works on the request object alone, with eight threads racing to complete it.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RatingHarness.h"
#include "platform/review/ReviewService.h"
#include "platform/services/ReviewServiceNoStore.h"

namespace rating_test {
namespace {

constexpr const char* kNow = "2026-03-02T10:00:00";

// A store whose requests stay pending until the test completes them.
class FakeStore : public ReviewService {
public:
    std::unique_ptr<ReviewClient> createClient() override {
        ++clients;
        return std::make_unique<Client>(*this);
    }
    int clients = 0;
    // Shared ownership lets a test complete a request after the component that made it has gone.
    std::vector<std::shared_ptr<ReviewRequest>> requests;

private:
    // Holds a reference to its store so that requests land in the list the test reads; a client
    // must therefore not outlive the store.
    struct Client : ReviewClient {
        explicit Client(FakeStore& s) : store(s) {}
        std::shared_ptr<ReviewRequest> requestReviewInfo() override {
            store.requests.push_back(std::make_shared<ReviewRequest>());
            return store.requests.back();
        }
        FakeStore& store;
    };
};

class ReviewRequestTest : public RatingTest {
protected:
    Launch withLaunchCount(std::optional<int32_t> before, ReviewService* reviews) {
        // The rating moment lies an hour ahead and is readable, so the panel stays hidden and adds
        // nothing to the logs these tests compare.
        Launch l{kNow, {{"UserTier", 2}}, {{"lastReviewTime", momentText(kNow, 3600)}}, 1, reviews};
        // Without a value the key is left out altogether, which is a different case from a stored
        // 0.
        if (before) l.ints.push_back({"LaunchCount", *before});
        return l;
    }
    nlohmann::json manager() { return h_->inspect("RateManager", "RateManager"); }
};

TEST_F(ReviewRequestTest, EveryTwentiethStartAsksTheStore) {
    struct Case {
        std::optional<int32_t> before;
        // The count is tested after it has been raised: 19 becomes 20 and asks. -1 becomes 0 and
        // -21 becomes -20, both multiples of twenty, yet neither asks, so the count must also be
        // above zero. The largest value wraps round to the smallest.
        int32_t after;
        bool asks;
    };
    // Counts below 1 only come from a damaged store; they ask for nothing.
    for (const Case& c : {Case{std::nullopt, 1, false}, Case{0, 1, false}, Case{18, 19, false}, Case{19, 20, true},
                          Case{20, 21, false}, Case{39, 40, true}, Case{-1, 0, false}, Case{-21, -20, false},
                          Case{INT32_MAX, INT32_MIN, false}}) {
        SCOPED_TRACE("LaunchCount " + (c.before ? std::to_string(*c.before) : std::string("missing")));
        std::filesystem::remove(prefsFile_);
        FakeStore store;
        launch(withLaunchCount(c.before, &store));
        EXPECT_EQ(storedInt("LaunchCount"), c.after);
        EXPECT_EQ(manager()["launchCount"], c.after);
        EXPECT_EQ(store.clients, c.asks ? 1 : 0);
        EXPECT_EQ(store.requests.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(manager()["reviewManager"], c.asks);
        h_.reset();  // the store goes before the harness that points at it
    }
}

TEST_F(ReviewRequestTest, StartsCountMainMenuStartsNotPanelShowings) {
    FakeStore store;
    launch(withLaunchCount(17, &store));
    // The launch makes the count 18 and the two restarts make it 19 and 20, so the request comes
    // from a restart within one run.
    restartMenu();
    restartMenu();
    EXPECT_EQ(storedInt("LaunchCount"), 20);
    EXPECT_EQ(store.clients, 1);
    h_.reset();
}

TEST_F(ReviewRequestTest, TheAnswerIsKeptOrItsErrorLoggedOnceTheStoreCompletes) {
    struct Case {
        const char* name;
        bool succeeds;
        ReviewError error;
        const char* logLine;
    };
    for (const Case& c : {Case{"success", true, ReviewError::NoError, ""},
                          Case{"store failure", false, ReviewError::RequestFailed, "RequestFailed"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(prefsFile_);
        FakeStore store;
        launch(withLaunchCount(19, &store));
        ASSERT_EQ(store.requests.size(), 1u);
        h_->frames(3);
        EXPECT_TRUE(manager()["playReviewInfo"].is_null()) << "nothing before the store answers";
        // The store answers on a thread of its own; the component sees it on the main thread.
        auto request = store.requests[0];
        std::thread answer([&] {
            if (c.succeeds)
                request->succeed({"flow-token"});
            else
                request->fail(c.error);
        });
        // After the join the request is complete, yet the component still shows nothing: it looks
        // at the request when a frame runs, not when the store answers.
        answer.join();
        EXPECT_TRUE(manager()["playReviewInfo"].is_null());
        h_->frames(1);
        EXPECT_EQ(manager()["playReviewInfo"], c.succeeds ? nlohmann::json("flow-token") : nlohmann::json());
        std::vector<std::string> expected;
        if (!c.succeeds) expected.push_back(c.logLine);
        // The whole list is compared, so a success must log nothing and a failure exactly its
        // error's name.
        EXPECT_EQ(logged(LogLevel::Info), expected);
        h_.reset();
    }
}

TEST_F(ReviewRequestTest, OnADesktopTheRequestEndsWithAnHonestErrorName) {
    launch(withLaunchCount(19, nullptr));
    h_->frames(1);
    // The review manager is created even where there is no store; the failure shows up in the
    // request's error.
    EXPECT_EQ(manager()["reviewManager"], true);
    EXPECT_TRUE(manager()["playReviewInfo"].is_null());
    EXPECT_EQ(logged(LogLevel::Info), std::vector<std::string>{"StoreNotFound"});
    const auto logs = h_->events("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"], "StoreNotFound");
}

TEST_F(ReviewRequestTest, AnAnswerAfterTheRequesterHasGoneIsIgnored) {
    struct Case {
        const char* name;
        std::function<void(Harness&)> leave;
    };
    const std::vector<Case> cases = {
        {"hidden by its panel's button", [](Harness& harness) { harness.call("RateManager", "hideSelf", std::nullopt); }},
        {"its scene replaced", [](Harness& harness) { harness.load("Food_SubMenu"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(prefsFile_);
        FakeStore store;
        launch(withLaunchCount(19, &store));
        ASSERT_EQ(store.requests.size(), 1u);
        // The request is still pending when its component is hidden or unloaded, so the failure
        // sent below finds nobody waiting for it.
        c.leave(*h_);
        h_->frames(1);
        store.requests[0]->fail(ReviewError::RequestFailed);
        h_->frames(5);
        const auto infos = logged(LogLevel::Info);
        // Counts this one text instead of expecting an empty log, because hideSelf writes a line
        // of its own.
        EXPECT_EQ(std::count(infos.begin(), infos.end(), "RequestFailed"), 0);
        h_.reset();
    }
}

TEST(ReviewLayer, ARequestCompletesOnceWhicheverThreadsRace) {
    // The service is a temporary that is gone after this statement, so the client has to work
    // without it.
    auto client = ReviewServiceNoStore().createClient();
    auto request = client->requestReviewInfo();
    ASSERT_TRUE(request->isDone()) << "no store: nothing to wait for";
    EXPECT_EQ(request->error(), ReviewError::StoreNotFound);

    ReviewRequest raced;
    std::vector<std::thread> stores;
    // Odd numbers succeed and even ones fail, four threads of each, all on the same request.
    for (int i = 0; i < 8; ++i)
        stores.emplace_back([&raced, i] {
            if (i % 2)
                raced.succeed({"token-" + std::to_string(i)});
            else
                raced.fail(ReviewError::RequestFailed);
        });
    for (auto& t : stores) t.join();
    ASSERT_TRUE(raced.isDone());
    // Whichever completion came first, the request holds it whole.
    EXPECT_EQ(raced.error() == ReviewError::NoError, !raced.result().token.empty());
}

}  // namespace
}  // namespace rating_test

// SPDX-License-Identifier: GPL-3.0-or-later
// The class registry beyond fields and fixed operations: classes registered with a value (a list
// they make operations from, handed to every component made), operations named twice, fields kept
// in a table of the class, and the sounds a class declares for the content build.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/core/SceneBuilder.h"

#include "Probe.h"

namespace {

using namespace platform;

// A class given a list at registration: one operation per entry, and the list in every component.
class Switchboard : public Component {
public:
    static constexpr const char* kClassName = "Switchboard";
    // The second parameter is the value passed to `add`. The same value later goes to the
    // constructor, so the operations and the components work from one list.
    static void bind(ClassBinder<Switchboard>& b, const std::shared_ptr<const std::vector<std::string>>& lines) {
        // Each handler keeps its own copy of `line`, as it runs long after this loop has ended. It
        // takes only the component, which makes the operation's argument kind None.
        for (const auto& line : *lines) b.op(line, [line](Switchboard& s) { s.called.push_back(line); });
        b.sounds<Switchboard>().name("Ring");
    }
    explicit Switchboard(std::shared_ptr<const std::vector<std::string>> lines) : lines(std::move(lines)) {}

    std::shared_ptr<const std::vector<std::string>> lines;
    // Records which handlers ran, in order, so a test can tell a refused call from one that went
    // through.
    std::vector<std::string> called;
};

TEST(ClassRegistry, AValueGivenAtRegistrationMakesOperationsAndReachesEveryComponent) {
    const auto lines = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"North", "South"});
    ClassRegistry registry;
    const ClassInfo& info = registry.add<Switchboard>(lines);
    ASSERT_NE(info.op("North"), nullptr);
    EXPECT_EQ(info.op("North")->arg, ArgKind::None);
    EXPECT_EQ(info.op("East"), nullptr);

    auto component = info.create();
    auto& board = static_cast<Switchboard&>(*component);
    // Comparing shared pointers compares addresses: the component must hold the very list given at
    // registration, not an equal copy.
    EXPECT_EQ(board.lines, lines);
    EXPECT_EQ(info.invoke(board, "South", OpArg::none()), InvokeResult::Ok);
    // North takes no argument, so a text is refused before the handler runs. That is why `called`
    // holds only "South" afterwards.
    EXPECT_EQ(info.invoke(board, "North", OpArg::ofText("x")), InvokeResult::WrongArgument);
    EXPECT_EQ(board.called, std::vector<std::string>{"South"});
}

TEST(ClassRegistry, AnOperationNamedTwiceIsRefusedNamingTheClassAndTheName) {
    // The repeated entry makes `bind` register North a second time, and the error must come out of
    // `add` itself.
    const auto lines = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"North", "North"});
    ClassRegistry registry;
    try {
        registry.add<Switchboard>(lines);
        // Reached only if `add` did not throw. It records the failure and leaves the test, so a
        // missing exception cannot pass unnoticed.
        FAIL() << "registered";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "class Switchboard: operation 'North' registered twice");
    }
}

// A class that keeps its rows in one table and binds each row's fields under their own names.
class Shelf : public Component {
public:
    static constexpr const char* kClassName = "Shelf";
    static void bind(ClassBinder<Shelf>& b) {
        // Rows count from 0 but names from 1: k = 0 binds item1, label1 and count1, and k = 1
        // binds item2, label2 and count2.
        for (size_t k = 0; k < 2; ++k) {
            const std::string n = std::to_string(k + 1);
            // `k` is captured by value because the accessor outlives the loop. The `auto&`
            // parameter accepts a const or a mutable shelf, and the `auto&` result refers to the
            // row's own member, so a write lands in the table and not in a copy.
            b.fieldAt("item" + n, [k](auto& shelf) -> auto& { return shelf.rows[k].item; })
                .fieldAt("label" + n, [k](auto& shelf) -> auto& { return shelf.rows[k].label; })
                .stateAt("count" + n, [k](auto& shelf) -> auto& { return shelf.rows[k].count; });
        }
    }
    struct Row {
        ObjectRef item;
        std::string label;
        int32_t count = 0;
    };
    std::array<Row, 2> rows;
};

TEST(ClassRegistry, FieldsKeptInATableAreReadAndInspectedUnderTheirOwnNames) {
    testing_support::EngineFixture f;
    f.registry.add<Shelf>();
    // item1 names an object that comes later in the scene, and item2 names the shelf's own object;
    // both must resolve. label1 is left out and keeps its empty default.
    f.scenes.addScene("S", R"({"objects": [
        {"name": "Shelf", "components": [{"class": "Shelf", "item1": "Jar", "item2": "Shelf", "label2": "tea"}]},
        {"name": "Jar"}]})");
    Engine& e = f.make();
    ASSERT_TRUE(e.boot({}, "S")) << (f.errors.empty() ? "" : f.errors.front());
    auto& shelf = *e.find("Shelf")->get<Shelf>();
    EXPECT_EQ(shelf.rows[0].item.get(), e.find("Jar"));
    EXPECT_EQ(shelf.rows[1].label, "tea");
    // Written straight to the member, without the registry, so the 4 seen below shows that
    // `inspect` reads the live value through the accessor.
    shelf.rows[1].count = 4;
    const auto fields = shelf.classInfo().inspect(shelf);
    // Inspection includes run-time state beside authored fields, and gives an object reference as
    // the object's name.
    EXPECT_EQ(fields, (nlohmann::json{{"item1", "Jar"}, {"label1", ""}, {"count1", 0},
                                      {"item2", "Shelf"}, {"label2", "tea"}, {"count2", 4}}));

    // count1 was bound with `stateAt`, so a scene may not set it. The builder reports this in its
    // error list instead of throwing.
    f.scenes.addScene("Run", R"({"objects": [{"name": "Shelf", "components": [{"class": "Shelf", "count1": 3}]}]})");
    const auto built = SceneBuilder(e, f.scenes).buildScene("Run");
    ASSERT_EQ(built.errors.size(), 1u);
    EXPECT_NE(built.errors[0].find("field 'count1' is set at run time"), std::string::npos) << built.errors[0];
}

TEST(SoundUse, ListsEveryNameOnceWithWhatTheBuildChecks) {
    SoundUse use;
    // Names are kept in the order first declared, so "C" precedes "A" in `names` although
    // `positions` is sorted by index. The second "Click" adds nothing, and the family range
    // includes both ends: 1 to 3 gives three names.
    use.name("Click")
        .family("RightAnswer", 1, 3)
        .intro("QuizIntro", 9)
        .intro("QuizIntro", 4)  // a second screen lifts its cover sooner: the shorter time holds
        .series(SoundUse::numbered("", 1, 2), 1.5)
        .position(3, "C")
        .position(1, "A")
        .minimumRecords(2)
        .optional("Quiz1Song")
        .optional("Click")  // required elsewhere in the list: stays required
        .name("Click")
        .argumentOf("AnimalSounds");
    // The intro time is the smaller of 9 and 4. The record count is the larger of the declared 2
    // and the highest index plus one, 3 + 1 = 4.
    const nlohmann::json expected = {
        {"names", {"Click", "RightAnswer1", "RightAnswer2", "RightAnswer3", "QuizIntro", "1", "2", "C", "A"}},
        {"optional", {"Quiz1Song"}},
        {"intros", {{"QuizIntro", 4.0}}},
        {"series", {{{"names", {"1", "2"}}, {"secondsApart", 1.5}}}},
        {"positions", {{1, "A"}, {3, "C"}}},
        {"minimumRecords", 4},  // record 3 is read, so at least four
        {"argumentOf", {"AnimalSounds"}},
    };
    EXPECT_EQ(use.toJson(), expected);
    // With no position declared, the stated minimum stands as it is, and parts left undeclared are
    // absent rather than empty.
    EXPECT_EQ(SoundUse().minimumRecords(121).toJson(), (nlohmann::json{{"minimumRecords", 121}}));
    EXPECT_EQ(SoundUse().toJson(), nlohmann::json::object());
}

TEST(SoundUse, AMistakenDeclarationThrowsSayingWhatIsWrong) {
    struct Case {
        const char* label;
        std::function<void(SoundUse&)> declare;
        const char* message;
    };
    // Each case makes one mistake, and the message must name the offending value. In the index
    // case the first `position` call is accepted and the second one throws.
    const Case cases[] = {
        {"empty family", [](SoundUse& u) { u.family("FindTheNumber", 10, 1); }, "sound family 'FindTheNumber': range 10 to 1 is empty"},
        {"two names at one index", [](SoundUse& u) { u.position(5, "5").position(5, "6"); },
         "position 5: declared as '5' and as '6'"},
        {"negative index", [](SoundUse& u) { u.position(-1, "A"); }, "position of 'A': index -1 is negative"},
        {"negative cover", [](SoundUse& u) { u.intro("Intro", -1); }, "intro 'Intro': its cover time must be 0 or more"},
        {"no pace", [](SoundUse& u) { u.series({"A", "B"}, 0); }, "series from 'A': the time apart must be more than 0"},
        {"empty series", [](SoundUse& u) { u.series({}, 1); }, "series: no names"},
        {"empty name", [](SoundUse& u) { u.name(""); }, "name: empty sound name"},
        {"negative minimum", [](SoundUse& u) { u.minimumRecords(-3); }, "minimum record count -3 is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh object for each case, so nothing declared before one throw can affect the next.
        SoundUse use;
        try {
            c.declare(use);
            // Unlike `FAIL`, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ClassRegistry, TheSoundListingHasEveryDeclaringClassByBankAndNoOther) {
    ClassRegistry registry;
    registry.add<testing_support::Probe>();  // declares nothing
    // With an empty list the class gets no operations but still declares its "Ring" sound.
    registry.add<Switchboard>(std::make_shared<const std::vector<std::string>>());
    // The outer key is the declaring class and the inner one the bank; they match here because
    // Switchboard plays from itself. Probe must be missing altogether, not listed with an empty
    // entry.
    EXPECT_EQ(registry.soundListing(), (nlohmann::json{{"Switchboard", {{"Switchboard", {{"names", {"Ring"}}}}}}}));
}

}  // namespace

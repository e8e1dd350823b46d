// SPDX-License-Identifier: GPL-3.0-or-later
// The reference made from the class registry: every class by name, its fields with their types
// (records opened up, run-time state told apart), its operations with their argument and its
// sounds by bank, as JSON and as the text of the built docs/classes.md.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassReference.h"
#include "platform/core/ClassRegistry.h"

namespace {

using namespace platform;

// The innermost record, with one authored field and one run-time field, so the expected output
// must keep the two apart even two levels below the class.
struct Stop {
    static constexpr const char* kRecordName = "Stop";
    std::string name;
    float seconds = 0;
    // `field` comes out in the JSON as authored true and `state` as authored false. The text marks
    // a record's state in place with "(run-time state)", as the record has no separate state
    // section.
    static void describe(RecordBinder<Stop>& b) { b.field("name", &Stop::name).state("seconds", &Stop::seconds); }
};

// A list of records that itself holds a list of records: the reference must open up `routes`, then
// `stops` inside it, and not stop at the type name.
struct Route {
    static constexpr const char* kRecordName = "Route";
    int32_t number = 0;
    std::vector<Stop> stops;
    static void describe(RecordBinder<Route>& b) { b.field("number", &Route::number).field("stops", &Route::stops); }
};

// Stands in for a bank the station plays from.
class Tannoy : public Component {
public:
    static constexpr const char* kClassName = "Tannoy";
    static void bind(ClassBinder<Tannoy>&) {}
};

class Station : public Component {
public:
    static constexpr const char* kClassName = "Station";
    // Fields are expected in the order bound here, but operations by name: Depart, Announce, Board
    // go in and Announce, Board, Depart come out.
    static void bind(ClassBinder<Station>& b) {
        b.field("routes", &Station::routes)
            .field("clock", &Station::clock)
            .state("departures", &Station::departures)
            .op("Depart", &Station::Depart)
            .op("Announce", &Station::Announce)
            .op("Board", &Station::Board);
        // The template argument picks the bank, listed under that class's `kClassName`. No minimum
        // record count is declared, yet 4 is expected: the highest index read is 3, and counting
        // from 0 that takes four records.
        b.sounds<Tannoy>()
            .name("Chime")
            .intro("Welcome", 2.5)
            .series(SoundUse::numbered("Stop", 1, 2), 1.5)
            .position(3, "Last")
            .optional("Jingle")
            .argumentOf("Announce");
        // A second bank, here the class itself. It is declared after Tannoy's but comes first in
        // the text, so banks are sorted by name.
        b.sounds<Station>().name("Whistle");
    }
    // The three bodies stay empty because only the signatures matter: no parameter is listed as
    // "none", a string as "text" and a `SceneObject*` as "object".
    void Depart() {}
    void Announce(const std::string&) {}
    void Board(SceneObject*) {}

    std::vector<Route> routes;
    // A component reference is listed under the name of the class it points to, so its type reads
    // "Tannoy".
    CompRef<Tannoy> clock;
    int32_t departures = 0;
};

TEST(ClassReference, ListsEveryClassWithItsTypedFieldsItsOperationsAndItsSoundsByBank) {
    ClassRegistry registry;
    registry.add<Station>();
    registry.add<Tannoy>();
    // The records are built from the inside out, since `stop` is embedded in `route` and `route`
    // in the expected fields of Station.
    const nlohmann::json stop = {{"name", "Stop"},
                                 {"fields",
                                  {{{"name", "name"}, {"type", "text"}, {"authored", true}},
                                   {{"name", "seconds"}, {"type", "float"}, {"authored", false}}}}};
    const nlohmann::json route = {{"name", "Route"},
                                  {"fields",
                                   {{{"name", "number"}, {"type", "int"}, {"authored", true}},
                                    {{"name", "stops"}, {"type", "array of Stop"}, {"authored", true}, {"record", stop}}}}};
    // Braced pairs that start with a string become a JSON object, so `intros` is keyed by name,
    // while `positions` starts its pair with a number and stays an array of [index, name] pairs.
    const nlohmann::json expected = {
        {"Station",
         {{"fields",
           {{{"name", "routes"}, {"type", "array of Route"}, {"authored", true}, {"record", route}},
            {{"name", "clock"}, {"type", "Tannoy"}, {"authored", true}},
            {{"name", "departures"}, {"type", "int"}, {"authored", false}}}},
          {"operations",
           {{{"name", "Announce"}, {"argument", "text"}},
            {{"name", "Board"}, {"argument", "object"}},
            {{"name", "Depart"}, {"argument", "none"}}}},
          {"sounds",
           {{"Station", {{"names", {"Whistle"}}}},
            {"Tannoy",
             {{"names", {"Chime", "Welcome", "Stop1", "Stop2", "Last"}},
              {"optional", {"Jingle"}},
              {"intros", {{"Welcome", 2.5}}},
              {"series", {{{"names", {"Stop1", "Stop2"}}, {"secondsApart", 1.5}}}},
              {"positions", {{3, "Last"}}},
              {"minimumRecords", 4},
              {"argumentOf", {"Announce"}}}}}}}},
        {"Tannoy",
         {{"fields", nlohmann::json::array()}, {"operations", nlohmann::json::array()}, {"sounds", nlohmann::json::object()}}}};
    // JSON equality ignores the order of object keys but not of array elements, so this checks the
    // order of fields and operations, not that of classes.
    EXPECT_EQ(ClassReference(registry).json(), expected);
}

TEST(ClassReference, TheTextSaysTheSameAClassASection) {
    ClassRegistry registry;
    // Registered in the opposite order to the test above, yet Station's section must still come
    // first.
    registry.add<Tannoy>();
    registry.add<Station>();
    const std::string text = ClassReference(registry).text();
    // The line breaks on both sides make the search match the whole heading line, not a mention of
    // the class elsewhere.
    const auto station = text.find("\n## Station\n");
    const auto tannoy = text.find("\n## Tannoy\n");
    ASSERT_NE(station, std::string::npos) << text;
    ASSERT_NE(tannoy, std::string::npos) << text;
    EXPECT_EQ(text.substr(0, text.find('\n')), "# Component classes");
    // The section runs from its own heading up to the next one. If Tannoy came first, the unsigned
    // subtraction would wrap and the cut would run to the end of the text, failing the comparison.
    EXPECT_EQ(text.substr(station, tannoy - station),
              "\n## Station\n"
              "\nFields a scene sets:\n\n"
              "- `routes`: array of Route\n"
              "  - `number`: int\n"
              "  - `stops`: array of Stop\n"
              "    - `name`: text\n"
              "    - `seconds`: float (run-time state)\n"
              "- `clock`: Tannoy\n"
              "\nRun-time state:\n\n"
              "- `departures`: int\n"
              "\nOperations:\n\n"
              "- `Announce` (a text)\n"
              "- `Board` (a scene object)\n"
              "- `Depart`\n"
              "\nSounds from `Station`:\n\n"
              "- plays `Whistle`\n"
              "\nSounds from `Tannoy`:\n\n"
              "- plays `Chime`\n"  // the others are said on their own lines
              "- plays, if the content has them, `Jingle`\n"
              "- introduction `Welcome`, under a cover that stays up 2.5 s\n"
              "- says `Stop1`, `Stop2` one after another, 1.5 s apart\n"
              "- reads by index: 3 `Last`\n"
              "- needs at least 4 records\n"
              "- plays the sound the text argument of `Announce` names\n");
    // Tannoy is the last section, so taking everything from its heading on also proves that
    // nothing follows it.
    EXPECT_EQ(text.substr(tannoy), "\n## Tannoy\n\nNo fields, operations or sounds.\n");
}

}  // namespace

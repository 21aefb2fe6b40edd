/*
 * Feeds text to the input script parser and checks the events or the error that come back. Times
 * in seconds become frame numbers, keys and touches become typed fields, and developer commands
 * stay as words that are checked for shape and range only when they are allowed. An error begins
 * with the line number and the reason, and long words are shortened before they are quoted. The
 * last test writes events out as text and reads them again.
 */
#include <gtest/gtest.h>

#include "dev/script/InputScript.h"

namespace {

TEST(InputScript, ReadsEveryInputKindAtItsFrame)
{
    const std::string text = "# a walk\n"
                             "at 0 key down left\n"
                             "\n"
                             "at 0.5 key up left\n"
                             "at 1 touch down 100 50.5\n"
                             "at 1.0166 touch move 110 50\n"
                             "at 2 touch up 110 50\n"
                             "at 2.5 teleport 3 528 528\n"
                             "at 2.5 spawn 0 100 100 middle 1.5\n"
                             "at 3 quit\n";
    std::string error;
    const auto events = parseInputScript(text, true, error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 8u);
    EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::KeyDown);
    EXPECT_EQ((*events)[0].key, eng::KeyCode::Left);
    EXPECT_EQ((*events)[0].frame, 0u);
    EXPECT_EQ((*events)[1].frame, 30u);
    EXPECT_EQ((*events)[1].line, 4);
    EXPECT_EQ((*events)[2].kind, ScriptEvent::Kind::TouchDown);
    EXPECT_EQ((*events)[2].position, eng::Vec2(100.f, 50.5f));
    EXPECT_EQ((*events)[3].frame, 61u) << "times round to the nearest frame";
    // Developer commands keep their words as text, without the "at" and the time.
    EXPECT_EQ((*events)[5].words, (std::vector<std::string>{"teleport", "3", "528", "528"}));
    EXPECT_EQ((*events)[7].kind, ScriptEvent::Kind::Quit);
    EXPECT_EQ((*events)[7].frame, 180u);
}

// The time is checked in two stages: x, -1, nan and inf are not times at all, while 1e300 is a
// number but lies past the limit of 604800 seconds, which is seven days. Gold is a known command
// and is refused only because developer commands are off here, unlike jump, which is unknown in
// either mode.
TEST(InputScript, BadLinesNameTheirNumberAndReason)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"at 1 key down q", "line 1: unknown key 'q'"},
        {"at x key down a", "line 1: 'x' is not a time"},
        {"at -1 quit", "line 1: '-1' is not a time"},
        {"at nan quit", "line 1: 'nan' is not a time"},
        {"at inf quit", "line 1: 'inf' is not a time"},
        {"at 1e300 quit", "line 1: '1e300' is not a time in seconds from 0 to 604800"},
        {"at 1 touch down 1e300 5", "line 1: expected 'touch down|move|up X Y'"},
        {"at 1 touch down nan 5", "line 1: expected 'touch down|move|up X Y'"},
        {"key down a", "line 1: expected 'at SECONDS'"},
        {"at 1 key sideways a", "line 1: expected 'key down|up NAME'"},
        {"at 1 touch down 10", "line 1: expected 'touch down|move|up X Y'"},
        {"at 2 quit\nat 1 quit", "line 2: times must not go backwards"},
        {"at 1 jump", "line 1: unknown input 'jump'"},
        {"at 1 gold 10", "line 1: developer command 'gold' needs --dev"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(parseInputScript(text, false, error)) << text;
        // Only the start of the message has to match, so the parser may add more after the
        // expected reason.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " gave: " << error;
    }
}

TEST(InputScript, LongLinesAreRefusedAndLongWordsEchoedShort)
{
    std::string error;
    // The nine characters of "at 1 quit" and 4096 spaces make the 4105 bytes named in the error.
    // The newline is not counted, and the padding is refused although it is only blanks.
    const std::string longLine = "at 1 quit" + std::string(MAX_SCRIPT_LINE_BYTES, ' ') + "\n";
    EXPECT_FALSE(parseInputScript("at 0 quit\n" + longLine, false, error));
    EXPECT_EQ(error, "line 2: the line is 4105 bytes long; at most 4096 are read");

    const std::string longKey(3000, 'q');
    EXPECT_FALSE(parseInputScript("at 1 key down " + longKey, false, error));
    // The long key is cut after MAX_QUOTED_BYTES letters and marked with an ellipsis, and a
    // further note follows in brackets.
    EXPECT_EQ(error.rfind("line 1: unknown key '" + std::string(MAX_QUOTED_BYTES, 'q') + "…' (left", 0), 0u)
        << error;

    // The words of developer commands were echoed whole.
    const std::string shortened = quoteForMessage(longKey);
    // The long word stands in turn as a choice, as a number and as the command's own name, since
    // each of these is refused with a message of its own.
    for (const std::string& line : {"at 0 face " + longKey, "at 0 spawn 1 " + longKey + " 5", "at 0 " + longKey}) {
        EXPECT_FALSE(parseInputScript(line, true, error));
        EXPECT_NE(error.find(shortened), std::string::npos) << error;
        // One letter more than the limit must not appear in a row, which catches a message that
        // quotes the word shortened in one place and whole in another.
        EXPECT_EQ(error.find(std::string(MAX_QUOTED_BYTES + 1, 'q')), std::string::npos) << error;
    }
}

TEST(InputScript, QuotedWordsAreCutOnACharacterBoundary)
{
    const std::string hangul = "\xED\x95\x9C"; // one character, three bytes
    // The limit is 80 bytes and is inclusive: 80 letters stay whole and 81 lose one. In the last
    // case 77 letters and the three bytes of the character fill exactly 80, so the character is
    // kept and only the y after it is dropped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "''"},
        {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
        {std::string(81, 'x'), "'" + std::string(80, 'x') + "…'"},
        // 79 letters and a character that would end past byte 80: the character is left out.
        // (append, not +: GCC 12 warns falsely of overlapping copies in chains of + here)
        {std::string(79, 'x').append(hangul), std::string("'").append(79, 'x').append("…'")},
        {std::string(77, 'x').append(hangul).append("y"), std::string("'").append(77, 'x').append(hangul).append("…'")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(quoteForMessage(text), expected) << text.size();
}

// Ranges include both ends: worlds run from 0 to 8, so 9 is refused, and mobs from 0 to 29, so 30
// is. A coordinate of 1e300 counts as no number at all. After a spawn point "boss" may stand
// alone, while "middle" needs a number from 0.01 to 100 behind it. HP and class level start at 1,
// gold at 0.
TEST(InputScript, DeveloperCommandsAreCheckedForShapeAndRange)
{
    // The reason a line is refused, or "" for a line that reads.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"at 0 teleport 1 16 16", ""},
        {"at 0 teleport 1 16", "line 1: expected teleport WORLD X Y"},
        {"at 0 teleport 9 16 16",
         "line 1: '9' is not a whole number from 0 to 8; expected teleport WORLD X Y"},
        {"at 0 teleport 1 nan 16", "line 1: 'nan' is not a number"},
        {"at 0 teleport 1 16 1e300", "line 1: '1e300' is not a number"},
        {"at 0 teleport 99999999999999999999 16 16", "line 1: '99999999999999999999' is not a whole number"},
        {"at 0 face north", ""},
        {"at 0 face up", "line 1: 'up' is not a choice; expected face west|east|south|north"},
        {"at 0 spawn 3 48 48", ""},
        {"at 0 spawn 3 48 48 boss", ""},
        {"at 0 spawn 3 48 48 middle 2", ""},
        {"at 0 spawn 3 48 48 middle", "line 1: 'middle' is not a choice"},
        {"at 0 spawn 3 48 48 middle 0", "line 1: '0' is not a number from 0.01 to 100"},
        {"at 0 spawn 3 48 48 giant", "line 1: 'giant' is not a choice"},
        {"at 0 spawn 30 48 48", "line 1: '30' is not a whole number from 0 to 29"},
        {"at 0 dump out.json", ""},
        {"at 0 hp 3 100", ""},
        {"at 0 hp 3 0", "line 1: '0' is not a whole number from 1"},
        {"at 0 hp 3 -7", "line 1: '-7' is not a whole number from 1"},
        {"at 0 kill 100", ""},
        {"at 0 kill", "line 1: expected kill TAG"},
        {"at 0 kill -1", "line 1: '-1' is not a whole number from 0 to 2147483647; expected kill TAG"},
        {"at 0 classlv 5", ""},
        {"at 0 classlv 0", "line 1: '0' is not a whole number from 1"},
        {"at 0 gold 10", ""},
        {"at 0 gold -10", "line 1: '-10' is not a whole number from 0"},
        {"at 0 save", ""},
        {"at 0 save now", "line 1: expected save"},
        {"at 0 give 5 2", ""},
        {"at 0 give 71", "line 1: '71' is not a whole number from 0 to 70"},
        {"at 0 totem 3 31", "line 1: '31' is not a whole number from 1 to 30"},
        {"at 0 equiptotem 5 3", "line 1: '5' is not a whole number from 0 to 4"},
        {"at 0 fly 3", "line 1: unknown input 'fly'"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        const bool read = parseInputScript(text, true, error).has_value();
        // Checked for good and bad lines alike, so a line that should read but is refused fails
        // here and shows its error.
        EXPECT_EQ(read, expected.empty()) << text << ": " << error;
        if (!expected.empty()) {
            EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " gave: " << error;
        }
    }
}

TEST(InputScript, FormattedEventsReadBackTheSame)
{
    std::string error;
    const std::string text = "at 0.25 key down a\nat 1.5 touch move 12.5 300\nat 2 quit\n";
    const auto events = parseInputScript(text, false, error);
    ASSERT_TRUE(events) << error;
    std::string written;
    for (const ScriptEvent& event : *events)
        written += formatScriptEvent(event) + "\n";
    const auto again = parseInputScript(written, false, error);
    ASSERT_TRUE(again) << error;
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(again->size(), events->size());
    for (size_t i = 0; i < events->size(); ++i) {
        EXPECT_EQ((*again)[i].frame, (*events)[i].frame);
        EXPECT_EQ((*again)[i].kind, (*events)[i].kind);
        EXPECT_EQ((*again)[i].key, (*events)[i].key);
        EXPECT_EQ((*again)[i].position, (*events)[i].position);
    }
}

} // namespace

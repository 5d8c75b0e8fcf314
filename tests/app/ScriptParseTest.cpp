// Reading play scripts: what each line says, and the line and problem of one that is wrong.
#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

// Ten lines of text give eight commands: the comment and the blank line are skipped but still
// counted, so the first command has number 3.
TEST(ScriptParse, LinesCommentsAndArguments) {
    const Script s =
        Script::Parse("a.script", "# a first start\n"
                                  "\n"
                                  "wait 1.5   # seconds\n"
                                  "until scene World Map within 4\n"
                                  "until active Deck/Card[2]\n"
                                  "expect text Loading Canvas/Loading Text \"a # b\"\n"
                                  "swipe Crate down\n"
                                  "pinch in 40\n"
                                  "expect save /playerAttributes/_maxHp  {\"a\": [1, 2]}\n"
                                  "expect log \"say \\\"hi\\\" \\\\ bye\"\n");
    // The checks below index up to lines[7], so a wrong count has to stop the test here.
    ASSERT_EQ(s.lines.size(), 8u);
    EXPECT_EQ(s.lines[0].number, 3);
    // The stored text has lost both the comment and the spaces before it; this is the text a trace
    // prints.
    EXPECT_EQ(s.lines[0].text, "wait 1.5");
    EXPECT_EQ(s.lines[0].seconds, 1.5);
    EXPECT_EQ(s.lines[1].verb, ScriptVerb::UntilScene);
    // A scene name may hold spaces without quotes, because it runs up to the word within. Given a
    // name, the index stays empty.
    EXPECT_EQ(s.lines[1].scene.name, "World Map");
    EXPECT_FALSE(s.lines[1].scene.index);
    EXPECT_EQ(s.lines[1].seconds, 4);
    // Without within, the line gets the default limit.
    EXPECT_EQ(s.lines[2].seconds, ScriptLine::kUntilLimit);
    EXPECT_EQ(s.lines[2].target->written(), "Deck/Card[2]");
    EXPECT_EQ(s.lines[3].target->written(), "Loading Canvas/Loading Text");
    // The target's unquoted path ends where the quoted string begins, and a # inside the quotes is
    // text, not a comment.
    EXPECT_EQ(s.lines[3].expected, "a # b");
    // Screen y grows upwards, so down is (0, -1). No distance was given, so the default applies.
    EXPECT_EQ(s.lines[4].direction, engine::Vec2(0, -1));
    EXPECT_EQ(s.lines[4].pixels, ScriptLine::kSwipePixels);
    EXPECT_FALSE(s.lines[5].outward);
    EXPECT_EQ(s.lines[5].pixels, 40);
    // The pointer ends at the first space and the rest of the line is one JSON value, which may
    // hold spaces of its own.
    EXPECT_EQ(s.lines[6].pointer.to_string(), "/playerAttributes/_maxHp");
    EXPECT_EQ(s.lines[6].value, nlohmann::json::parse(R"({"a": [1, 2]})"));
    // With the C++ escapes undone the script holds \" and \\, which the parser turns into a plain
    // quote and a single backslash.
    EXPECT_EQ(s.lines[7].expected, "say \"hi\" \\ bye");
}

TEST(ScriptParse, AWrongLineIsNamedWithItsProblem) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Both ends of the range for seconds are tried: -1 lies below 0, while 3601 and 1e300 exceed
    // the 3600 that wait, hold and within share. Other cases leave an argument out, add one too
    // many or write it in the wrong form.
    const Case cases[] = {
        {"jump 3", "x.script:2: unknown command 'jump'"},
        {"wait", "x.script:2: expected seconds"},
        {"wait -1", "x.script:2: expected seconds (a number of at least 0), not '-1'"},
        {"wait 1 2", "x.script:2: unexpected '2' after wait S"},
        {"wait 1e300", "x.script:2: expected seconds of at most 3600, not '1e300'"},
        {"hold Crate 3601", "x.script:2: expected seconds to hold of at most 3600"},
        {"until scene 2 within 1e9", "x.script:2: expected seconds after within of at most"},
        {"until scene", "x.script:2: missing scene"},
        {"until active Crate within soon", "x.script:2: expected seconds after within"},
        {"until active Crate within", "x.script:2: within needs a number of seconds"},
        {"until gone Crate", "x.script:2: expected: until scene N or until active TARGET"},
        {"tap", "x.script:2: missing target"},
        {"tap \"Play", "x.script:2: a quoted string is not closed"},
        {"tap Deck//Card", "x.script:2: an empty name in the path Deck//Card"},
        {"tap Card[x]", "x.script:2: expected an index inside [ ]"},
        {"hold Crate", "x.script:2: expected: hold TARGET S"},
        {"swipe Crate sideways", "x.script:2: expected: swipe TARGET left|right|up|down"},
        {"pinch wide", "x.script:2: expected: pinch in|out [PIXELS]"},
        {"expect text Crate Box", "x.script:2: expected: expect text TARGET \"TEXT\""},
        {"expect count Crate many", "x.script:2: expected a count"},
        {"expect log hello", "x.script:2: expected one quoted string, not hello"},
        {"expect save finishedPrologue true",
         "x.script:2: 'finishedPrologue' is not a JSON pointer"},
        {"expect save /finishedPrologue yes", "x.script:2: 'yes' is not a JSON value"},
        {"expect shine Crate", "x.script:2: unknown expectation 'shine'"},
        {"screenshot", "x.script:2: expected: screenshot PATH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Valid lines on both sides show that the number belongs to the faulty line, not to
            // the first or last one.
            Script::Parse("x.script", "wait 1\n" + c.text + "\nwait 2\n");
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "parsed";
        } catch (const ScriptError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for a prefix.
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
            // Each problem must fit on a single line of output.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

} // namespace

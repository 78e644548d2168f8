/*
 * Parses input scripts from strings and files and checks the resulting events or the one error
 * reported. A script that parses yields events in file order, each with its time, its action and
 * its source line. A script that fails yields no events, only an error with a source, a line and a
 * message. The parser also follows which buttons, fingers and keys are down, so a line can be well
 * formed and still be refused. The message texts are compared exactly, so rewording one in the
 * parser means changing it here too.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::InputScript;
using engine::KeyCode;
using engine::Vector2;
using Action = engine::InputScriptEvent::Action;

// Covers the looser side of the syntax as well: words in either case, tabs between fields,
// trailing comments and a carriage return at the end of a line. The seconds lines stand between
// frames 3 and 4 without upsetting the order, because frames and seconds are checked separately.
TEST(InputScriptTest, ReadsEveryAction) {
    const InputScript script = InputScript::Parse(
        "# a level played by hand\n"
        "\n"
        "1 press 100 200\n"
        "2 move 110.5 -20   # off the bottom edge\n"
        "3 release 120 220\n"
        "3 press right 5 6\n"
        "3 RELEASE Right 5 6\n"
        "0.5s touch down 0 1 2\n"
        "0.5s touch move 0 3 4\n"
        "1s touch up 0 5 6\n"
        "4 key down Back\n"
        "4\tkey up escape\r\n"
        "10 key space\n"
        "10 press middle 0 0\n");
    ASSERT_TRUE(script.ok()) << script.error()->ToString();
    const auto& e = script.events();
    // Fourteen lines give twelve events, as the comment and the blank line add none. This has to
    // be an ASSERT because the indexing below relies on the size.
    ASSERT_EQ(e.size(), 12u);

    EXPECT_EQ(e[0].action, Action::Press);
    EXPECT_FALSE(e[0].inSeconds);
    EXPECT_EQ(e[0].frame, 1);
    // With no button named, a press means the left button, 0; right is 1 and middle is 2.
    EXPECT_EQ(e[0].button, 0);
    EXPECT_EQ(e[0].position, Vector2(100, 200));
    EXPECT_EQ(e[0].line, 3);

    EXPECT_EQ(e[1].action, Action::Move);
    EXPECT_EQ(e[1].position, Vector2(110.5f, -20));
    EXPECT_EQ(e[2].action, Action::Release);
    EXPECT_EQ(e[3].button, 1);
    EXPECT_EQ(e[4].action, Action::Release);
    EXPECT_EQ(e[4].button, 1);

    EXPECT_EQ(e[5].action, Action::TouchDown);
    EXPECT_TRUE(e[5].inSeconds);
    EXPECT_DOUBLE_EQ(e[5].seconds, 0.5);
    EXPECT_EQ(e[5].fingerId, 0);
    EXPECT_EQ(e[6].action, Action::TouchMove);
    EXPECT_EQ(e[6].position, Vector2(3, 4));
    EXPECT_EQ(e[7].action, Action::TouchUp);
    EXPECT_DOUBLE_EQ(e[7].seconds, 1.0);

    EXPECT_EQ(e[8].action, Action::KeyDown);
    // "Back" is another name for the Escape key, which is why the next line of the script can
    // release it as "escape".
    EXPECT_EQ(e[8].key, KeyCode::Escape);
    EXPECT_EQ(e[9].action, Action::KeyUp);
    EXPECT_EQ(e[9].line, 12);
    EXPECT_EQ(e[10].action, Action::KeyTap);
    EXPECT_EQ(e[10].key, KeyCode::Space);
    EXPECT_EQ(e[11].button, 2);
}

TEST(InputScriptTest, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    // The last text holds only a tab, a space and a line end: white space alone counts as a blank
    // line.
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing", "\t \r\n"}) {
        const InputScript script = InputScript::Parse(text);
        EXPECT_TRUE(script.ok()) << text;
        EXPECT_TRUE(script.events().empty()) << text;
    }
}

TEST(InputScriptTest, MalformedLinesReportTheFirstBadLine) {
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"1 press 1 2\n2 jump 1 2\n3 jump", 2, "unknown action 'jump'"},
        {"hello", 1, "expected a frame number or a time like 0.5s, got 'hello'"},
        {"12.5 move 1 2", 1, "expected a frame number or a time like 0.5s, got '12.5'"},
        {"s move 1 2", 1, "expected a frame number or a time like 0.5s, got 's'"},
        {"infs move 1 2", 1, "expected a frame number or a time like 0.5s, got 'infs'"},
        {"0x1s move 1 2", 1, "expected a frame number or a time like 0.5s, got '0x1s'"},
        {"-3 move 1 2", 1, "negative frame '-3'"},
        {"-0.5s move 1 2", 1, "negative time '-0.5s'"},
        {"99999999999999999999 move 1 2", 1, "frame number '99999999999999999999' is too large"},
        {"\n\n5", 3, "missing action after '5'"},
        {"1 move 1", 1, "'move' takes X Y"},
        {"1 move 1 2 3", 1, "'move' takes X Y"},
        {"1 move one 2", 1, "bad coordinate 'one'"},
        {"1 move 1 nan", 1, "bad coordinate 'nan'"},
        {"1 move 1 1e99", 1, "bad coordinate '1e99'"},
        {"1 move 1 2,5", 1, "bad coordinate '2,5'"},
        {"1 press", 1, "'press' takes [left|right|middle] X Y"},
        {"1 press left 1 2 3", 1, "'press' takes [left|right|middle] X Y"},
        {"1 press thumb 1 2", 1, "unknown button 'thumb' (left, right or middle)"},
        {"1 release 1 2", 1, "the left button is not pressed"},
        {"1 press right 1 2\n2 press right 1 2", 2, "the right button is already pressed"},
        {"1 touch down 0 1", 1, "'touch' takes down|move|up ID X Y"},
        {"1 touch tap 0 1 2", 1, "unknown touch action 'tap' (down, move or up)"},
        {"1 touch down -1 1 2", 1, "bad finger id '-1' (a whole number from 0)"},
        {"1 touch down x 1 2", 1, "bad finger id 'x' (a whole number from 0)"},
        {"1 touch down 0 1 2\n1 touch down 0 1 2", 2, "finger 0 is already down"},
        {"1 touch move 3 1 2", 1, "finger 3 is not down"},
        {"1 touch down 3 1 2\n2 touch up 3 1 2\n3 touch up 3 1 2", 3, "finger 3 is not down"},
        {"1 key", 1, "'key' takes [down|up] NAME"},
        {"1 key down a b", 1, "'key' takes [down|up] NAME"},
        {"1 key jump", 1, "unknown key 'jump'"},
        {"1 key down f13", 1, "unknown key 'f13'"},
        {"1 key press a", 1, "unknown key action 'press' (down or up)"},
        {"1 key up a", 1, "key 'a' is not down"},
        {"1 key down back\n2 key down escape", 2, "key 'escape' is already down"},
        {"1 key down a\n2 key a", 2, "key 'a' is already down"},
        {"1 key a\n2 key up a", 2, "key 'a' is not down"},
        {"10 move 1 2\n# later\n9 move 1 2", 3, "frame 9 goes back from frame 10 on line 1"},
        {"1s move 1 2\n20 move 1 2\n0.5s move 1 2", 3, "time 0.5s goes back from 1s on line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const InputScript script = InputScript::Parse(c.text, "input.txt");
        ASSERT_FALSE(script.ok());
        EXPECT_EQ(script.error()->line, c.line);
        EXPECT_EQ(script.error()->message, c.message);
        EXPECT_EQ(script.error()->source, "input.txt");
        // Good lines above the bad one are dropped as well, so a caller cannot play half a script
        // by mistake.
        EXPECT_TRUE(script.events().empty());
    }
}

TEST(InputScriptTest, ErrorTextNamesSourceAndLine) {
    const InputScript script = InputScript::Parse("1 move 1 2\n2 jump", "input.txt");
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error()->ToString(), "input.txt:2: unknown action 'jump'");
}

TEST(InputScriptTest, FramesAndSecondsMayInterleave) {
    // Each kind keeps its own order; across kinds the replay keeps file order.
    const InputScript script = InputScript::Parse("30 press 1 1\n0.1s release 1 1\n31 move 2 2");
    ASSERT_TRUE(script.ok()) << script.error()->ToString();
    // Frame 31 is compared with frame 30 and the 0.1s has no earlier time to go back from. The
    // release is accepted because held buttons are followed in file order, where the press comes
    // first.
    EXPECT_EQ(script.events().size(), 3u);
}

// Gives each test a directory of its own under the system's temporary directory, named after the
// test so that two tests of this fixture do not share files.
class InputScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("input-script-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since TearDown would not have run then.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir_ / name;
        // Binary mode writes line ends exactly as given. The stream is a temporary that closes at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(InputScriptFileTest, LoadsAFile) {
    const std::string path = Write("play.txt", "1 press 1 2\n2 release 1 2\n");
    const InputScript script = InputScript::Load(path);
    ASSERT_TRUE(script.ok()) << script.error()->ToString();
    EXPECT_EQ(script.events().size(), 2u);
}

TEST_F(InputScriptFileTest, ErrorsInAFileNameTheFile) {
    const std::string path = Write("play.txt", "1 press 1 2\n\n1 jump\n");
    const InputScript script = InputScript::Load(path);
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error()->ToString(), path + ":3: unknown action 'jump'");
}

TEST_F(InputScriptFileTest, UnreadableFilesNameThePath) {
    const std::string missing = (dir_ / "missing.txt").string();
    const InputScript absent = InputScript::Load(missing);
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error()->line, 0);
    EXPECT_EQ(absent.error()->ToString(),
              missing + ": cannot open the input script: No such file or directory");

    // A directory needs a check of its own: on Linux a file stream may open one without an error
    // and fail only when it reads.
    const InputScript directory = InputScript::Load(dir_.string());
    ASSERT_FALSE(directory.ok());
    EXPECT_EQ(directory.error()->ToString(),
              dir_.string() + ": cannot read the input script: it is a directory");
}

}  // namespace

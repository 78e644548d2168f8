/*
 * Runs tables of command lines through ParseRunOptions and checks either the options that come out
 * or the exact message of a refusal. Parse turns a row's strings into the argc and argv pair a
 * main function would receive, and Join writes the same strings as one line to label a failure. A
 * result is looked at from both sides: whether it is ok, and what its error text says. The last
 * test leaves parsing aside and searches the usage text for the line of each listed option.
 */
#include "engine/platform/RunOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::ParseRunOptions;
using engine::RunOptions;
using engine::RunOptionsResult;

// Puts a program name first, because argv[0] is not an option: {"--frames", "600"} becomes an argc
// of 3. The pointers borrow from args, so those strings must live through the call, and the array
// itself is gone once it returns. Unlike the argv of main, this one has no null pointer after the
// last argument, so the parser has to stop by argc.
RunOptionsResult Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"pancake"};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return ParseRunOptions(static_cast<int>(argv.size()), argv.data());
}

// For failure labels only. A space goes in only once there is text, so {"--frames", "10"} gives
// "--frames 10" and an empty list gives an empty label. Nothing is quoted: the single argument
// "720 x 1280" looks like three in the label.
std::string Join(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

TEST(RunOptionsTest, AcceptedCommandLines) {
    // Each row brings its own check, so it can look at just the fields it is about; std::function
    // gives lambdas of different types one common type. Some rows sit on a limit: --dt=1 is the
    // longest step taken, and 100X16384 joins the smallest and the largest side while showing that
    // the X may be upper case.
    const struct {
        std::vector<std::string> args;
        std::function<void(const RunOptions&)> check;
    } cases[] = {
        {{},
         [](const RunOptions& o) {
             EXPECT_FALSE(o.headless);
             // The frame count, the seconds and the input path test as false when they are not
             // given, so a caller can tell that no limit or script was asked for.
             EXPECT_FALSE(o.frames);
             EXPECT_FALSE(o.seconds);
             EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60.0);
             EXPECT_FALSE(o.inputPath);
             EXPECT_FALSE(o.help);
         }},
        {{"--headless", "--frames", "600"},
         [](const RunOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 600);
         }},
        {{"--frames=1"}, [](const RunOptions& o) { EXPECT_EQ(o.frames, 1); }},
        {{"--headless", "--realtime"}, [](const RunOptions& o) { EXPECT_TRUE(o.realtime); }},
        {{"--seconds", "2.5"}, [](const RunOptions& o) { EXPECT_EQ(o.seconds, 2.5); }},
        {{"--seconds=1e1"}, [](const RunOptions& o) { EXPECT_EQ(o.seconds, 10.0); }},
        {{"--dt", "0.02"}, [](const RunOptions& o) { EXPECT_DOUBLE_EQ(o.dt, 0.02); }},
        {{"--dt=1"}, [](const RunOptions& o) { EXPECT_DOUBLE_EQ(o.dt, 1.0); }},
        {{"--size", "720x1280"},
         [](const RunOptions& o) {
             // Guards the two dereferences below. The ASSERT returns from this lambda only, so the
             // loop still goes on to the next row.
             ASSERT_TRUE(o.size);
             EXPECT_EQ(o.size->width, 720);
             EXPECT_EQ(o.size->height, 1280);
         }},
        {{"--size=100X16384"}, [](const RunOptions& o) { EXPECT_EQ(o.size->height, 16384); }},
        {{"--prefs", "p.json", "--input=in put.txt", "--log", "run.log", "--settings", "s.json",
          "--events", "ev.txt", "--screenshot", "shot.png"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.prefsPath, "p.json");
             // The space belongs to the value, since the whole of "--input=in put.txt" is one
             // argument.
             EXPECT_EQ(o.inputPath, "in put.txt");
             EXPECT_EQ(o.logPath, "run.log");
             EXPECT_EQ(o.settingsPath, "s.json");
             EXPECT_EQ(o.eventsPath, "ev.txt");
             EXPECT_EQ(o.screenshotPath, "shot.png");
         }},
        // A value may itself contain "=" or start with a single dash.
        {{"--input=a=b.txt", "--log", "-"},
         [](const RunOptions& o) {
             // Only the first "=" parts the name from the value: "--input=a=b.txt" splits into
             // "--input" and "a=b.txt".
             EXPECT_EQ(o.inputPath, "a=b.txt");
             EXPECT_EQ(o.logPath, "-");
         }},
        {{"--rotation-url", "http://127.0.0.1:8080/rotation"},
         [](const RunOptions& o) { EXPECT_EQ(o.rotationUrl, "http://127.0.0.1:8080/rotation"); }},
        {{"--rotation-url=https://ads.example/r"},
         [](const RunOptions& o) { EXPECT_EQ(o.rotationUrl, "https://ads.example/r"); }},
        {{"--screenshot", "s.png", "--screenshot-frame", "120"},
         [](const RunOptions& o) { EXPECT_EQ(o.screenshotFrame, 120); }},
        {{"--headless", "--autoplay", "50", "--seed=-3", "--strategy", "s.json", "--fresh",
          "--summary", "sum.json", "--chart", "c.png"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.autoplay, 50);
             // A seed may be negative, whereas a frame count of -5 is refused in the next test.
             EXPECT_EQ(o.seed, -3);
             EXPECT_EQ(o.strategyPath, "s.json");
             EXPECT_TRUE(o.fresh);
             EXPECT_EQ(o.summaryPath, "sum.json");
             EXPECT_EQ(o.chartPath, "c.png");
             // Not on this command line, so it must stay unset even with the other autoplay
             // options present.
             EXPECT_FALSE(o.adFillRate);
         }},
        {{"--help"}, [](const RunOptions& o) { EXPECT_TRUE(o.help); }},
        {{"-h"}, [](const RunOptions& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const RunOptions& o) { EXPECT_TRUE(o.version); }},
    };
    for (const auto& c : cases) {
        // A failure inside check points at the lambda's line; the trace adds which command line
        // was being parsed.
        SCOPED_TRACE(Join(c.args));
        const RunOptionsResult result = Parse(c.args);
        // The options are dereferenced below, so a refused line has to stop here. This ASSERT ends
        // the whole test, and the rows after it are not run.
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_TRUE(result.error.empty());
        c.check(*result.options);
    }
}

// Messages are compared whole, so a change of wording has to be made here too. The same oversized
// number may be answered differently: --frames calls twenty nines too many frames, while
// --screenshot-frame says it expected a positive whole number.
TEST(RunOptionsTest, RefusedCommandLines) {
    // The rows go from unknown names through missing and malformed values to repeated options and
    // combinations that do not fit. Several are one step outside what is accepted: 99 and 16385
    // lie just beyond the size limits of 100 and 16384. Names are case sensitive, an unknown one
    // is reported without its "=1", and --prefs counts as repeated even when its two uses are
    // spelt differently.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"--Headless"}, "unknown option '--Headless'"},
        {{"headless"}, "unexpected argument 'headless'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"--frames", "10", "extra"}, "unexpected argument 'extra'"},
        {{"--frames"}, "--frames needs a value (--frames N)"},
        {{"--frames="}, "--frames needs a value (--frames N)"},
        {{"--input", "--headless"}, "--input needs a value (--input FILE)"},
        {{"--frames", "0"}, "--frames: expected a positive whole number, got '0'"},
        {{"--frames", "-5"}, "--frames: expected a positive whole number, got '-5'"},
        {{"--frames", "ten"}, "--frames: expected a positive whole number, got 'ten'"},
        {{"--frames", "1.5"}, "--frames: expected a positive whole number, got '1.5'"},
        {{"--frames", "+5"}, "--frames: expected a positive whole number, got '+5'"},
        {{"--frames", "99999999999999999999"},
         "--frames: '99999999999999999999' is too many frames"},
        {{"--seconds", "0"}, "--seconds: expected a positive number of seconds, got '0'"},
        {{"--seconds", "abc"}, "--seconds: expected a positive number of seconds, got 'abc'"},
        {{"--seconds", "inf"}, "--seconds: expected a positive number of seconds, got 'inf'"},
        {{"--seconds", "nan"}, "--seconds: expected a positive number of seconds, got 'nan'"},
        {{"--seconds", "5s"}, "--seconds: expected a positive number of seconds, got '5s'"},
        {{"--dt", "0"}, "--dt: expected a positive number of seconds up to 1, got '0'"},
        {{"--dt", "1.5"}, "--dt: expected a positive number of seconds up to 1, got '1.5'"},
        {{"--dt", "-0.01"}, "--dt: expected a positive number of seconds up to 1, got '-0.01'"},
        {{"--size", "720"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got '720'"},
        {{"--size", "720x"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got '720x'"},
        {{"--size", "x1280"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got 'x1280'"},
        {{"--size", "720x1280x2"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got "
         "'720x1280x2'"},
        {{"--size", "99x1280"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got "
         "'99x1280'"},
        {{"--size", "720x16385"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got "
         "'720x16385'"},
        {{"--size", "-720x1280"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got "
         "'-720x1280'"},
        {{"--size", "720 x 1280"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got '720 x "
         "1280'"},
        {{"--size", "axb"},
         "--size: expected a width and a height from 100 to 16384, such as 720x1280, got 'axb'"},
        {{"--rotation-url", "ads.example"},
         "--rotation-url: expected an http:// or https:// address, got 'ads.example'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--headless", "--headless"}, "--headless is given more than once"},
        {{"--prefs", "a", "--prefs=b"}, "--prefs is given more than once"},
        {{"--frames", "10", "--seconds", "2"}, "--frames and --seconds cannot be used together"},
        {{"--screenshot-frame", "3"}, "--screenshot-frame needs --screenshot FILE"},
        {{"--screenshot", "s.png", "--screenshot-frame", "0"},
         "--screenshot-frame: expected a positive whole number, got '0'"},
        {{"--screenshot", "s.png", "--screenshot-frame", "99999999999999999999"},
         "--screenshot-frame: expected a positive whole number, got '99999999999999999999'"},
        {{"--seed", "1.5"}, "--seed: expected a whole number, got '1.5'"},
        {{"--seed", "99999999999"}, "--seed: expected a whole number, got '99999999999'"},
        {{"--headless", "--autoplay", "0"},
         "--autoplay: expected a number of levels from 1 to 100000, got '0'"},
        {{"--autoplay", "3"}, "--autoplay needs --headless"},
        {{"--headless", "--fresh"}, "--fresh needs --autoplay N"},
        {{"--headless", "--chart", "c.png"}, "--chart FILE needs --autoplay N"},
        {{"--headless", "--autoplay", "3", "--input", "in.txt"},
         "--autoplay and --input cannot be used together"},
        {{"--headless", "--autoplay", "3", "--frames", "10"},
         "--autoplay runs until its levels are played: no --frames or --seconds"},
        {{"--headless", "--autoplay", "3", "--fresh", "--prefs", "p.json"},
         "--fresh and --prefs cannot be used together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const RunOptionsResult result = Parse(c.args);
        // Nothing is dereferenced here, so EXPECT is enough, and one run shows the mismatches of
        // all rows.
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.error);
    }
}

// The list is kept by hand: a new option is checked only once it is added here, together with the
// placeholder of its value.
TEST(RunOptionsTest, UsageHasALineForEveryOption) {
    const std::string usage = RunOptions::Usage();
    // Searching backwards from position 0 can match only at the very start, so the result is 0 or
    // npos.
    EXPECT_EQ(usage.rfind("Usage: pancake", 0), 0u);
    for (const char* option : {"--headless",    "--frames N",         "--seconds S",
                               "--prefs FILE",  "--input FILE",       "--log FILE",
                               "--dt SECONDS",  "--size WxH",         "--settings FILE",
                               "--events FILE", "--rotation-url URL", "--screenshot FILE",
                               "--seed S",      "--autoplay N",       "--strategy FILE",
                               "--fresh",       "--summary FILE",     "--chart FILE",
                               "--help",        "--version"}) {
        SCOPED_TRACE(option);
        int lines = 0;
        std::istringstream in(usage);
        for (std::string line; std::getline(in, line);) {
            // A line counts when it starts with two spaces, the option and another space. The last
            // space keeps "--frames N" from matching a line that reads "--frames NUMBER", and a
            // mention of the option further along a line is not counted.
            lines += line.rfind(std::string("  ") + option + " ", 0) == 0 ? 1 : 0;
        }
        // Exactly one, so an option listed twice fails just as a missing one does.
        EXPECT_EQ(lines, 1);
    }
}

}  // namespace

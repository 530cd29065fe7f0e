/*
 * Feeds short literal scripts to parseInputScript and checks what comes back: a set optional
 * holding the events, or an empty one with the reason left in the error string. Good scripts are
 * judged event by event through index, kind and payload, so the order of the list matters as much
 * as its contents. Bad scripts are judged by how their message begins. Each test parses its own
 * text, and no game or window is involved.
 */
#include <gtest/gtest.h>

#include "engine/platform/headless/input_script.h"

using namespace eng;

TEST(InputScript, ParsesEveryEventKindInTimeOrder) {
  const char* text =
      "# a short run\n"
      "0.5 tap 540 960\n"
      "\n"
      "1 touch 540 300   # start steering\n"
      "1.2 move 700 300\n"
      "1.5 release\n"
      "0.1 key SPACE down\n"
      "0.2 key space up\n"
      "2 cancel\n"
      "3 press Main Camera\n"
      "4 dt 0.05\n";
  std::string error;
  const auto events = parseInputScript(text, error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 9u);
  // The key lines stand after the release in the text but carry the times 0.1 and 0.2, so they
  // must come out ahead of the tap at 0.5.
  EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::Key);
  EXPECT_TRUE((*events)[0].down);
  // This event was written "space" in lower case, so key names are accepted in either case.
  EXPECT_FALSE((*events)[1].down);
  EXPECT_EQ((*events)[2].kind, ScriptEvent::Kind::Tap);
  EXPECT_EQ((*events)[2].position, vec2(540, 960));
  EXPECT_EQ((*events)[3].kind, ScriptEvent::Kind::Touch);
  EXPECT_EQ((*events)[4].kind, ScriptEvent::Kind::Move);
  EXPECT_EQ((*events)[5].kind, ScriptEvent::Kind::Release);
  EXPECT_EQ((*events)[6].kind, ScriptEvent::Kind::Cancel);
  EXPECT_EQ((*events)[7].name, "Main Camera");
  EXPECT_EQ((*events)[7].line, 10);
  EXPECT_EQ((*events)[8].kind, ScriptEvent::Kind::FrameTime);
  EXPECT_EQ((*events)[8].frameSeconds, 0.05);
}

TEST(InputScript, CrlfLinesReadAsTheirLfTwins) {
  // The last line has no line ending here, while the CRLF text below gets one, so both ways of
  // ending a script are covered.
  const std::string lf = "0 key A down\n0.5 release\n1 tap 2 3 # end\n1.5 press Main Camera\n2 cancel";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string error;
  const auto a = parseInputScript(lf, error);
  ASSERT_TRUE(a) << error;
  const auto b = parseInputScript(crlf + "\r\n", error);
  ASSERT_TRUE(b) << error;
  ASSERT_EQ(a->size(), b->size());
  for (std::size_t i = 0; i < a->size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*a)[i].kind, (*b)[i].kind);
    EXPECT_EQ((*a)[i].time, (*b)[i].time);
    EXPECT_EQ((*a)[i].position, (*b)[i].position);
    EXPECT_EQ((*a)[i].name, (*b)[i].name);
    EXPECT_EQ((*a)[i].line, (*b)[i].line);
  }
  // The name runs to the end of its line, so a carriage return left unstripped would end up inside
  // it.
  EXPECT_EQ((*b)[3].name, "Main Camera");
}

TEST(InputScript, BadLinesNameTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 tap 1 2\nsoon tap 1 2\n", "line 2:"},
      {"0 tap 1\n", "line 1:"},
      {"0 tap 1 2 3\n", "line 1:"},
      {"-1 release\n", "line 1:"},
      {"0 key Q down\n", "line 1: unknown key 'Q'"},
      {"0 key A sideways\n", "line 1:"},
      {"# ok\n0 jump\n", "line 2: unknown event 'jump'"},
      {"0 release now\n", "line 1:"},
      {"0 press\n", "line 1:"},
      {"0 touch nan 5\n", "line 1:"},
      {"0 touch 1e300 5\n", "line 1: 'touch' takes two pixel coordinates"},
      {"0 move 5 -3.5e38\n", "line 1: 'move' takes two pixel coordinates"},
      {"0 tap 1e39 0\n", "line 1: 'tap' takes two pixel coordinates"},
      {"1\n", "line 1: missing event"},
      {"0 dt 0\n", "line 1: 'dt' takes a frame time"},
      {"0 dt -0.1\n", "line 1: 'dt' takes a frame time"},
      {"0 dt 11\n", "line 1: 'dt' takes a frame time"},
      {"0 dt soon\n", "line 1: 'dt' takes a frame time"},
      {"0 dt\n", "line 1: 'dt' takes a frame time"},
      {"0 screen 540\n", "line 1: 'screen' takes a width and a height"},
      {"0 screen 0 960\n", "line 1: 'screen' takes a width and a height"},
      {"0 screen 540 16385\n", "line 1: 'screen' takes a width and a height"},
      {"0 finger 1 press Next\n", "line 1: 'finger' goes with touch, move, release, cancel or tap"},
      {"0 finger 1 dt 0.1\n", "line 1: 'finger' goes with touch"},
      {"0 finger 100 touch 1 2\n", "line 1: 'finger' takes a finger number from 0 to 99"},
      {"0 finger -1 release\n", "line 1: 'finger' takes a finger number"},
      {"0 finger touch 1 2\n", "line 1: 'finger' takes a finger number"},
      {"0 finger 2\n", "line 1: 'finger' takes a finger number"},
      {"0 finger 2 tap 1\n", "line 1: 'tap' takes two pixel coordinates"},
      {"0 screen 540.5 960\n", "line 1: 'screen' takes a width and a height"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseInputScript(c.text, error)) << c.text;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "script: " << c.text << " error: " << error;
  }
}

TEST(InputScript, EmptyScriptIsValid) {
  std::string error;
  const auto events = parseInputScript("# nothing\n\n", error);
  // A script without events is a success: the optional is set and its list is empty.
  ASSERT_TRUE(events);
  EXPECT_TRUE(events->empty());
}

TEST(InputScript, TouchesOfAnotherFingerNameItFirst) {
  std::string error;
  const auto events = parseInputScript("0 finger 10 touch 5 6\n0.1 tap 1 2\n0.2 finger 0 release\n", error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 3u);
  EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::Touch);
  EXPECT_EQ((*events)[0].finger, 10);
  EXPECT_EQ((*events)[0].position, vec2(5, 6));
  // A line without the finger prefix gets finger 0, the same value as the explicit "finger 0"
  // below.
  EXPECT_EQ((*events)[1].finger, 0);
  EXPECT_EQ((*events)[2].kind, ScriptEvent::Kind::Release);
  EXPECT_EQ((*events)[2].finger, 0);
}

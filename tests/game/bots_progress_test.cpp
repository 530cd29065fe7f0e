/*
 * Checks how a rival reports its way to the final point and how it reacts to the things it
 * touches. Progress is its x divided by the final point's x, kept in the bot and copied to the
 * slot of the global table picked by myID. The copy depends on the game status, while walking and
 * stopping at the final point also go on in the tower statuses.
 */
#include <string>

#include "game/core/names.h"
#include "tests/game/bots_fixture.h"

using testbots::Rival;

TEST(BotProgress, SlotIsWrittenOnlyWhileTheGameIsPlayedLostOrWon) {
  struct Case {
    const char* status;
    bool written;
  };
  const Case cases[] = {{"play", true},         {"die", true},    {"win", true},
                        {"cover", false},       {"tower", false}, {"towerprepare", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Rival r(40.0f);
    r.b->transform().setPosition({10, 0, 0.6f});
    // The table is global and the fixture does not reset it, so the test fills it first. At x 10
    // of 40 the rival reports 0.25, and -1 can only mean that the slot was left alone.
    global::playersProgress() = {0.5f, -1.0f, -1.0f};
    global::gameStatus() = c.status;
    r.b->playerState = state::idle;
    r.frame();
    EXPECT_EQ(global::playersProgress()[1], c.written ? 0.25f : -1.0f);
    EXPECT_EQ(global::playersProgress()[0], 0.5f) << "the player's slot is not the rival's";
    EXPECT_EQ(global::playersProgress()[2], -1.0f);
  }
}

TEST(BotProgress, NoFinalPointNoProgressAndASlotOutsideTheTableWritesNothing) {
  Rival none;
  none.b->finalPoint.reset();
  none.b->transform().setPosition({10, 0, 0.6f});
  global::playersProgress() = {0, 0, 0};
  none.frame();
  EXPECT_EQ(none.b->myProgress, 0.0f);
  EXPECT_EQ(global::playersProgress()[1], 0.0f);

  // The table has three slots, so 3 is the first index past its end. The bot's own progress, 20 of
  // 40, is still worked out; just the write is skipped.
  for (int id : {-1, 3, 19}) {
    SCOPED_TRACE(id);
    Rival r(40.0f);
    r.b->myID = id;
    r.b->transform().setPosition({20, 0, 0.6f});
    global::playersProgress() = {0, 0, 0};
    r.frame();
    EXPECT_FLOAT_EQ(r.b->myProgress, 0.5f);
    EXPECT_EQ(global::playersProgress(), (std::array<float, 3>{0, 0, 0}));
  }
}

TEST(BotProgress, StopsWithTheWinPoseAtTheFinalPointAndKeepsReporting) {
  Rival r(6.0f);
  r.b->startPlay();
  ASSERT_TRUE(r.runUntil([&] { return r.b->playerState == state::stop; }, 10.0));
  EXPECT_GE(r.x(), 6.0f);
  EXPECT_EQ(r.animatorState(), 5);
  EXPECT_FLOAT_EQ(r.animatorSpeed(), 1.0f);
  EXPECT_FALSE(r.b->isInvoking("changeStrafeTarget"));
  EXPECT_GE(global::playersProgress()[1], 1.0f);
  // Progress is not cut off at 1: the last step may carry the rival a little past the point, here
  // by less than 0.3 units of 6.
  EXPECT_LT(global::playersProgress()[1], 1.05f);
  const float x = r.x();
  global::playersProgress()[1] = 0.0f;
  r.run(2.0);
  EXPECT_NEAR(r.x(), x, 1e-4f);
  EXPECT_GE(global::playersProgress()[1], 1.0f) << "still written while it stands";
  EXPECT_EQ(r.b->playerState.str(), state::stop);
  EXPECT_EQ(global::gameStatus(), status::play) << "a rival's finish decides nothing";
}

TEST(BotContacts, EachTagHasItsOwnReactionAndOthersDoNothing) {
  struct Case {
    const char* tag;
    const char* state;  // after the entry, from "walk"
    float hair;         // from 1.0
    const char* color;
  };
  // The handlers are called without a frame in between, so the hair values are the bare effect of
  // one contact: 0.2 more for a pickup, 0.48 less for scissors or a shrink gate. The last five
  // rows expect the starting values back.
  const Case cases[] = {{"Plus", "walk", 1.2f, ""},          {"Scissors", "walk", 0.52f, ""},
                        {"Dec", "walk", 0.52f, ""},          {"IncPink", "walk", 1.0f, "pink"},
                        {"IncGreen", "walk", 1.0f, "green"}, {"Chair", "chairprepare", 1.0f, ""},
                        {"Die", "die", 1.0f, ""},            {"Fly", "twist", 1.0f, ""},
                        {"Bot", "walk", 1.0f, ""},           {"Player", "walk", 1.0f, ""},
                        {"Untagged", "walk", 1.0f, ""},      {"FinishStart", "walk", 1.0f, ""},
                        {"AccessoriesBox", "walk", 1.0f, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Rival r;
    r.b->playerState = state::walk;
    r.b->hairScale = 1.0f;
    eng::Collider& v = r.volume(c.tag);
    r.b->triggerEnter(v);
    EXPECT_EQ(r.b->playerState.str(), c.state);
    EXPECT_NEAR(r.b->hairScale, c.hair, 1e-5f);
    EXPECT_EQ(r.b->hairColor, c.color);
    EXPECT_EQ(v.object().activeSelf(), std::string(c.tag) != "Plus") << "a pickup is used up at once";
  }
}

TEST(BotProgress, ARivalArrivingDuringThePlayersFinishStillStopsAtTheFinalPoint) {
  for (const char* status : {"towerprepare", "tower"}) {
    SCOPED_TRACE(status);
    Rival r(4.0f);
    r.b->startPlay();
    global::gameStatus() = status;
    global::playersProgress() = {0, 0, 0};
    ASSERT_TRUE(r.runUntil([&] { return r.b->playerState == state::stop; }, 5.0));
    EXPECT_LT(r.x(), 4.2f);
    EXPECT_EQ(r.animatorState(), 5);
    EXPECT_EQ(global::playersProgress()[1], 0.0f) << "the slot waits for a status that counts";
  }
}

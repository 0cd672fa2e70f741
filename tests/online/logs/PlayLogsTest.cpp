/*
 * Checks the small logs of a play through their printed forms, compared character by character.
 * The logs are plain objects filled by method calls; ExtraLog takes its clock, time stamp and play
 * log length from functions that a test sets. PlayDropLog packs its entries into bits, so it is
 * also checked as bytes, as Base64 and after reloading.
 */
#include "online/logs/ExtraLog.h"
#include "online/logs/ItemLog.h"
#include "online/logs/PlayDropLog.h"
#include "online/logs/PlayLog.h"

#include <gtest/gtest.h>

namespace {

// 0.125 s is exactly 12.5 hundredths and goes to the even 12, not to 13.
TEST(PlayLog, ElapsedHundredthsRoundHalfToEvenInFloat) {
  struct Case {
    float seconds;
    int hundredths;
  } cases[] = {{1.234f, 123}, {0.125f, 12}, {0.135f, 14}, {0.0f, 0}, {2.5f, 250}};
  for (auto c : cases) {
    PlayLog log;
    log.elapsed(c.seconds);
    EXPECT_EQ(log.elapsedInt(), c.hundredths) << c.seconds;
  }
  PlayLog log;
  log.logs = {"W", "O", "w"};
  log.isGameFinished = true;
  EXPECT_EQ(log.ToString(), "W|O|w");
  log.Reset();
  EXPECT_EQ(log.length(), 0);
  EXPECT_FALSE(log.isGameFinished);
}

TEST(ExtraLog, EntriesArePrefixedWithThePlayLogLength) {
  int length = 0;
  ExtraLog log;
  log.playLogLength = [&] { return length; };
  log.clock = [] { return 12.25; };
  log.utcNow = [] { return std::string("20261226093000"); };
  log.UseItem1();
  log.LevelUp(7);
  EXPECT_EQ(log.ToString(), "0:U1|0:L:7");
  length = 3;
  log.SingleCoin(2, 40);
  log.AppPause();
  log.AppResume(1);
  EXPECT_EQ(log.actions[2], "3:S1:2:40");
  EXPECT_EQ(log.actions[3], "3:AX:0,12.3,20261226093000");
  EXPECT_EQ(log.actions[4], "3:AO:1,12.3,20261226093000");
  log.Reset();
  EXPECT_EQ(log.ToString(), "");
}

TEST(ItemLog, PrintsEightCountersInFieldOrder) {
  ItemLog log;
  EXPECT_EQ(log.ToString(), "0,0,0,0,0,0,0,0");
  log.rubyGet.Reset(4);
  log.starGet.Incr(2);
  EXPECT_EQ(log.ToString(), "0,0,0,4,0,0,0,2");
  log.Reset();
  EXPECT_EQ(log.ToString(), "0,0,0,0,0,0,0,0");
}

TEST(PlayDropLog, PacksColumnsIntoFourBitCells) {
  PlayDropLog log;
  log.Add(0);
  log.Add(3);
  log.Add(4);
  EXPECT_EQ(log.ToString(), "034");
  // The lowest bit of a cell marks it as used and the next three hold the column, highest bit
  // first: 3 becomes 1101, or D, and shares a byte with 0, which becomes 0001.
  EXPECT_EQ(log.ToBytes(), (std::vector<std::uint8_t>{0xD1, 0x03}));
  EXPECT_EQ(log.ToBase64(), "0QM,");
  log.Add(5);
  log.Add(-1);
  EXPECT_EQ(log.length(), 3);

  PlayDropLog back(log.ToBytes());
  EXPECT_EQ(back.length(), 3);
  EXPECT_EQ(back.ToString(), "034");
}

TEST(PlayDropLog, GrowsByDoublingAndMakesRoomInALogLoadedFull) {
  PlayDropLog log;
  for (int i = 0; i < 4; ++i) log.Add(i);
  EXPECT_EQ(log.size, 5);
  log.Add(4);
  // The log doubles as soon as its last cell is filled: the fifth entry turns 5 into 10, at four
  // bits a cell.
  EXPECT_EQ(log.size, 10);
  EXPECT_EQ(log.bits.size(), 40u);
  for (int i = 0; i < 5; ++i) log.Add(1);
  EXPECT_EQ(log.size, 20);
  EXPECT_EQ(log.ToString(), "0123411111");

  // Both logs start without a free cell. The one from no bytes has no cell at all, and doubling
  // nothing would make no room.
  for (const auto& bytes : {std::vector<std::uint8_t>{0x11}, std::vector<std::uint8_t>{}}) {
    PlayDropLog full(bytes);
    full.Add(2);
    EXPECT_EQ(full.ToString(), std::string(bytes.empty() ? "" : "00") + "2");
  }
}

}  // namespace

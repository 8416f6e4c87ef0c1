/*
 * Checks how a manager event turns a code and a data string into a message, both when built
 * directly and when filled from a status text of the form code|&|message. Tables of cases drive
 * the two larger tests.
 */
#include "app/ManagerEvent.h"

#include <gtest/gtest.h>

using lendora::ManagerEvent;

TEST(ManagerEvent, DefaultsAndType) {
  ManagerEvent e;
  EXPECT_EQ("status", e.type());
  EXPECT_EQ("", e.METype());
  EXPECT_EQ(0, e.MECode());
  EXPECT_EQ("", e.MEMessage());
  EXPECT_FALSE(e.bubbles());
  EXPECT_FALSE(e.cancelable());
}

TEST(ManagerEvent, InitWithStatusEvent) {
  // The text is split at the separator: the first part gives the code, 0 when it isn't a number,
  // and only the second part is used after it, so "1|&|a|&|b" gives "a". Code 10601 has a text of
  // its own, which replaces "word".
  struct Case {
    const char* level;
    int code;
    const char* message;
  } cases[] = {
      {"10601|&|word", 10601, "Failed to access micphone"},
      {"no separator", 0, "no separator"},
      {"abc|&|w", 0, "w"},
      {"1|&|a|&|b", 1, "a"},
      {"", 0, ""},
  };
  for (auto& c : cases) {
    ManagerEvent e;
    e.InitWithStatusEvent("ON_RESULT", c.level);
    EXPECT_EQ("ON_RESULT", e.METype()) << c.level;
    EXPECT_EQ(c.code, e.MECode()) << c.level;
    EXPECT_EQ(c.message, e.MEMessage()) << c.level;
  }
}

TEST(ManagerEvent, InitWithoutSeparatorKeepsTheCode) {
  // Starts from a code other than 0, since the table above can't tell a code left alone from one
  // reset to 0.
  ManagerEvent e("ERROR", 203);
  e.InitWithStatusEvent("ERROR", "plain");
  EXPECT_EQ(203, e.MECode());
}

TEST(ManagerEvent, Messages) {
  // Codes 0, 1, 301, 302 and 999 pass the data through; 201 and 202 word the message differently
  // when it is empty.
  struct Case {
    int code;
    const char* data;
    const char* message;
  } cases[] = {
      {0, "0.5", "0.5"},
      {1, "boom", "boom"},
      {101, "x", "Failed to connect to the server, can't download required files"},
      {102, "", "Failed to connect to the server, can't upload data"},
      {201, "/p/a.zip", "File or Directory: /p/a.zip doesn't exists"},
      {201, "", "A file is Missing"},
      {202, "a.zip", "Zip file: a.zipis empty"},
      {202, "", "The zip file is empty"},
      {203, "x", "Don't have enough space to save file"},
      {301, "node", "node"},
      {302, "attr", "attr"},
      {10301, "", "Unzip in progress, can't open another zip file now"},
      {10302, "", "Some other files is downloading now, can't start a new download task now"},
      {10501, "", "Failed to get data from server"},
      {10601, "", "Failed to access micphone"},
      {999, "other", "other"},
  };
  for (auto& c : cases) EXPECT_EQ(c.message, ManagerEvent("ERROR", c.code, c.data).MEMessage()) << c.code;
}

TEST(ManagerEvent, CloneCopiesAllThree) {
  ManagerEvent e("ON_DESTROY", 0, "87.5");
  auto copy = e.clone();
  EXPECT_EQ(e.METype(), copy->METype());
  EXPECT_EQ(e.MECode(), copy->MECode());
  EXPECT_EQ(e.MEMessage(), copy->MEMessage());
}

/*
 * Turns values into JSON text and JSON text into values, and checks the exact output, the order of
 * fields and the error given for malformed input.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

// An undefined Value is left out of a record ("gone") but becomes null in an array, where dropping
// it would shift the items after it. NaN is written as null, and a whole number has no decimal
// point.
TEST(Json, EncodesRecordsInOrderWithTheRuntimeNumberRules) {
  auto scores = make_array({make_record({{"id", 12}, {"score", 66.5}})});
  auto user = make_record({{"userid", "kid 1"},
                           {"studentid", 42},
                           {"name", "Zoë \"Z\""},
                           {"gone", Value()},
                           {"nan", std::nan("")},
                           {"ok", true},
                           {"none", nullptr},
                           {"scores", scores}});
  auto data = make_array({user, Value(), make_array()});
  EXPECT_EQ(
      "[{\"userid\":\"kid 1\",\"studentid\":42,\"name\":\"Zoë \\\"Z\\\"\",\"nan\":null,\"ok\":true,"
      "\"none\":null,\"scores\":[{\"id\":12,\"score\":66.5}]},null,[]]",
      to_json(data));
  EXPECT_EQ("\"a\\nb\"", to_json(Value("a\nb")));
}

TEST(Json, ParsesIntoValuesAndReportsBadText) {
  auto v = parse_json(R"({"b":1,"a":[true,"x",null,2.5]})");
  ASSERT_TRUE(v) << v.error_text();
  auto r = v->record();
  ASSERT_TRUE(r);
  // Fields keep the order of the text, so "b" stays ahead of "a".
  EXPECT_EQ("b", r->entries()[0].first);
  EXPECT_EQ(1.0, r->get("b").number());
  auto a = r->get("a").array();
  ASSERT_EQ(4u, a->size());
  EXPECT_TRUE((*a)[2].is_null());
  EXPECT_EQ("x", (*a)[1].text());

  // The last case is a quoted byte that is not valid UTF-8.
  for (const char* bad : {"", "{", "[1,]", "INVALIDUSER", "\"\xff\""}) {
    auto e = parse_json(bad);
    ASSERT_FALSE(e) << bad;
    EXPECT_NE(std::string::npos, e.error().text.find("JSON parse error")) << bad;
  }
}

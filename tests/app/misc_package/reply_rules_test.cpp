// The service's replies as the application reads them: status words compared
// whole without surrounding blanks, and the one account test.
#include "app/misc_package/reply_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lendora;

TEST(ReplyRules, StatusWordsIgnoreSurroundingBlanksOnly) {
  EXPECT_TRUE(is_status("INVALIDUSER", "INVALIDUSER"));
  EXPECT_TRUE(is_status("INVALIDUSER\n", "INVALIDUSER"));
  // Blanks, tabs and line ends are taken off both ends. What remains must equal the word, so
  // "OKAY" and "O K" both fail.
  EXPECT_TRUE(is_status(" \t\r\nOK\r\n ", "OK"));
  EXPECT_FALSE(is_status("OKAY", "OK"));
  EXPECT_FALSE(is_status("O K", "OK"));
  EXPECT_FALSE(is_status("", "OK"));
  EXPECT_EQ("", status_text(" \r\n\t"));
}

// A reply that parses as XML is not enough, since an error page does too. The id must be a direct
// child of the root and consist of digits, with blanks around it allowed. A run of 19 digits is
// refused, and so are a sign and an exponent. The case built with an explicit length carries a
// zero byte inside the string, which a plain literal would cut off there; text after the document
// makes the reply no account.
TEST(ReplyRules, OnlyADocumentWithAWholeStudentIdIsAnAccount) {
  struct Case {
    std::string reply;
    bool account;
  } cases[] = {
      {"<account><studentID>4711</studentID></account>", true},
      {"<?xml version=\"1.0\"?>\n<account>\n  <studentID> 7 </studentID>\n</account>\n", true},
      {"<html><body><h1>502 Bad Gateway</h1></body></html>", false},
      {"<lendora/>", false},
      {"<error>maintenance</error>", false},
      {"<account><studentID></studentID></account>", false},
      {"<account><studentID>12a</studentID></account>", false},
      {"<account><studentID>-3</studentID></account>", false},
      {"<account><studentID>1e3</studentID></account>", false},
      {"<account><studentID>1234567890123456789</studentID></account>", false},
      {"<account><x><studentID>5</studentID></x></account>", false},
      {std::string("<account><studentID>5</studentID></account>\0<more/>", 50), false},
      {"<account><studentID>5</studentID>", false},
      {"INVALIDUSER", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.account, is_account_reply(c.reply)) << c.reply;
}

}  // namespace

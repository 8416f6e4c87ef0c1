// The pupils the bookshelf's roads need: loans over two tabs, one at the
// loan maximum, pupils of a school with a logo of its own and of one without.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/sample_service/service_fixture.h"

namespace lendora::tools::test {
namespace {

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(ServiceTest, SeededPupilsForTheBookshelf) {
  struct Case {
    const char* login;
    const char* password;
    int on_loan, returned;
    std::string logo;  // the end of the school logo address; empty: none
  } cases[] = {{"ana", "apple7", 4, 1, "/logos/sunny_hill.png"},
               {"finn", "fig10", 5, 0, "/logos/sunny_hill.png"},
               {"rosa", "river30", 1, 0, "/logos/river_side.png"},
               {"tom", "tomato40", 1, 0, ""}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.login);
    std::string account = post("bookLogin.php", login_fields(c.login, c.password));
    EXPECT_EQ(c.on_loan, count_of(account, R"(returned="0")"));
    EXPECT_EQ(c.returned, count_of(account, R"(returned="1")"));
    EXPECT_NE(std::string::npos, account.find("<maxBooks>5</maxBooks>"));
    if (c.logo.empty())
      EXPECT_NE(std::string::npos, account.find("<schoolLogo></schoolLogo>")) << account;
    else
      EXPECT_NE(std::string::npos, account.find(c.logo + "</schoolLogo>")) << account;
  }
  // Three levels, one of them with two rows of covers.
  std::string ana = post("bookLogin.php", login_fields("ana", "apple7"));
  EXPECT_EQ(3, count_of(ana, "<bookCatTab "));
  EXPECT_EQ(7, count_of(ana, R"(level="1" unit=")"));
}

}  // namespace
}  // namespace lendora::tools::test

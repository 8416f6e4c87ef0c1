// The application on a stage with stored user files, offline, so that the
// automatic login opens the container on the stored files and its
// bookshelf builds. Loan lists are written as tab and book lines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "tests/app/shell/shell_fixture.h"

namespace lendora_test {

struct Book {
  std::string id{};
  std::string mid = "1";
  std::string can_borrow = "1";
  // Loan state; empty: the attribute is not there (not on loan).
  std::string readall{}, returned{}, downloaded{}, file_name{};
};

struct Tab {
  std::string id{};
  std::string level = "k";
  std::string name{};
  std::vector<Book> books{};
};

inline std::string loan_list(const std::vector<Tab>& tabs) {
  std::string xml = "<lendora>\n";
  for (size_t t = 0; t < tabs.size(); ++t) {
    const Tab& tab = tabs[t];
    xml += "  <tab aid=\"" + std::to_string(t) + "\" id=\"" + tab.id + "\" name=\"" + tab.name +
           "\" level=\"" + tab.level + "\">\n";
    for (size_t b = 0; b < tab.books.size(); ++b) {
      const Book& book = tab.books[b];
      xml += "    <book aid=\"" + std::to_string(b) + "\" id=\"" + book.id + "\" version=\"1\" canBorrow=\"" +
             book.can_borrow + "\" mid=\"" + book.mid + "\" level=\"1\" unit=\"" + std::to_string(b + 1) +
             "\"";
      auto attr = [&](const char* name, const std::string& value) {
        if (!value.empty()) xml += std::string(" ") + name + "=\"" + value + "\"";
      };
      attr("readall", book.readall);
      attr("returned", book.returned);
      attr("filename_var", book.file_name);
      attr("downloaded", book.downloaded);
      xml += ">Book " + book.id + "</book>\n";
    }
    xml += "  </tab>\n";
  }
  return xml + "</lendora>\n";
}

struct User {
  std::string level = "1";
  std::string version = "";  // empty: the installed version
  std::string force = "0";
  std::string link = "http://127.0.0.1:1/update";
  std::string logo = "";
};

inline std::string user_document(const User& u) {
  std::string version = u.version.empty() ? lendora::statics::get_version_function() : u.version;
  return "<lendora>\n  <userData userid=\"ana\" studentid=\"7\" name=\"Ana\" type=\"k\" occupation=\"s\" "
         "level=\"" +
         u.level + "\" country=\"\" pop=\"0\" schoolLogo=\"" + u.logo + "\"/>\n  <appData version=\"" +
         version + "\" howMany=\"0\" maxBooks=\"5\">\n    <update force=\"" + u.force + "\" link=\"" +
         u.link +
         "\"/>\n  </appData>\n  <urlData>\n    <menu version=\"1\" "
         "name=\"m.zip\">http://127.0.0.1:1/menu/</menu>\n"
         "    <media_add/>\n    <sec_book_path/>\n    <book_path>http://127.0.0.1:1/packs/</book_path>\n"
         "  </urlData>\n</lendora>\n";
}

// Eight books of one tab, each a case of the marker rules, in order.
inline std::vector<Book> marker_cases() {
  return {
      {.id = "1", .mid = "1"},                                              // not on loan
      {.id = "2", .mid = "2", .can_borrow = "0"},                           // not on loan, closed
      {.id = "3", .readall = "0", .returned = "0", .downloaded = "true"},   // on loan, here
      {.id = "4", .readall = "0", .returned = "0", .downloaded = "false"},  // on loan, not here
      {.id = "5", .readall = "1", .returned = "1", .downloaded = "true"},   // returned, pack here
      {.id = "6", .readall = "1", .returned = "0", .downloaded = "false"},  // read, not here
      {.id = "7", .can_borrow = "0", .readall = "0", .returned = "0", .downloaded = "true"},  // closed wins
      {.id = "8", .readall = "0", .returned = "1", .downloaded = "false"},  // returned, gone
  };
}

class ShelfFixture : public ShellFixture {
 protected:
  void TearDown() override {
    lendora::menu_0_v2_class::logo_fetch() = application_fetch_;
    lendora::statics::open_url_hook = nullptr;
    lendora::container::screens() = {};
    ShellFixture::TearDown();
  }

  // Stored files, then a start whose automatic login finds no service; the
  // splash has faded when it returns.
  void open_shelf(const std::vector<Tab>& tabs, const User& user = {}, bool until_splash_gone = true) {
    write("xml/user_data.xml", user_document(user));
    write("xml/user_borrowed.xml", loan_list(tabs));
    start();
    wait_real([&] { return app->container_var != nullptr; });
    runtime.drain();
    ASSERT_TRUE(app->container_var);
    shelf = app->container_var->menu_0_var;
    if (until_splash_gone) runtime.advance(4100);
    ASSERT_TRUE(shelf);
  }

  std::shared_ptr<platform::Clip> tab(int i) const {
    auto record = shelf->tab_record(i);
    if (!record) return nullptr;
    return std::dynamic_pointer_cast<platform::Clip>(
        record->get(lendora::menu_0_v2_class::BTN).object<platform::DisplayObject>());
  }
  platform::RecordRef item(int tab_index, int k) const {
    auto listing = shelf->tab_record(tab_index)->get(lendora::menu_0_v2_class::LIST).array();
    return (*listing)[static_cast<size_t>(k)].record();
  }
  std::shared_ptr<platform::DisplayObject> cover(int tab_index, int k) const {
    return item(tab_index, k)->get(lendora::menu_0_v2_class::BTN).object<platform::DisplayObject>();
  }
  std::string marker(int tab_index, int k) const {
    auto dot = std::dynamic_pointer_cast<platform::Clip>(
        item(tab_index, k)->get(lendora::menu_0_v2_class::DOT).object<platform::DisplayObject>());
    return dot ? dot->current_label() : "<none>";
  }
  std::string text_of(const platform::DisplayObject& owner, std::string_view name) const {
    auto field = lendora::ui_links::find_as<platform::TextField>(owner, name);
    return field ? field->text() : "<none>";
  }
  std::string count(int tab_index) const { return text_of(*tab(tab_index), "num_books_var"); }
  // The stage point at the middle of a cover.
  platform::Point middle_of(const platform::DisplayObject& o) const {
    auto r = o.bounds_in(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  std::shared_ptr<lendora::menu_0_v2_class> shelf;

 private:
  lendora::menu_0_v2_class::LogoFetch application_fetch_ = lendora::menu_0_v2_class::logo_fetch();
};

}  // namespace lendora_test

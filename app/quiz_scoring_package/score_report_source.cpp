/*
 * Builds the score report as an XML document in memory from the stored quiz scores and the user
 * model on main::instance. One pass over the stored books writes the assessments and gathers a sum
 * and count per book and kind; a second pass, in sorted book order, turns these into percentages
 * and adds the book titles. A request only posts the work to the runtime, so the scores are read
 * when the answer is given, not when it is asked for.
 */
#include "app/quiz_scoring_package/score_report_source.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "app/main.h"
#include "app/quiz_scoring_package/score_rules.h"
#include "platform/core/runtime.h"

namespace lendora::score_report_source {
namespace {

using platform::xml::Node;

// Level and unit are compared as texts, so "1" and "01" are two books although they sort as equal.
struct BookKey {
  std::string level, unit;
  bool operator==(const BookKey&) const = default;
};

// Levels and units sort as numbers; a text without one goes after them.
double sort_number(const std::string& text) {
  double n = platform::parse_int(text, 10);
  // A NaN would compare false with everything and break the ordering std::stable_sort relies on,
  // so a huge number takes its place.
  return platform::is_nan(n) ? 1e300 : n;
}

// A blank text is refused before any conversion and leaves value untouched; a text that is no
// number leaves NaN in it. Read value only after a true result.
bool numeric(const std::string& score, double& value) {
  if (score.find_first_not_of(' ') == std::string::npos) return false;
  value = platform::to_number(score);
  return !platform::is_nan(value);
}

}  // namespace

ScoreFeed document_function() {
  if (!main::instance || !main::instance->user_quiz_xml_var) return IOERROR_STATIC;
  platform::xml::Document document;
  Node root = document.set_root("wendlefox");
  // The four sections are made before any content, so they are present, if empty, when no book is
  // stored.
  Node assessments = root.append_element("assessments");
  Node categories = root.append_element("categories");
  Node percentages = root.append_element("studentpercentage");
  Node titles = root.append_element("bookTitles");
  using score_rules::GameKind;
  for (GameKind kind : {GameKind::quiz, GameKind::action, GameKind::music}) {
    Node category = categories.append_element("category");
    category.set_attribute("category_id", std::to_string(static_cast<int>(kind)));
    category.set_text(score_rules::kind_name(kind));
  }

  // Sums per book and kind, books in order of first occurrence.
  std::vector<BookKey> books;
  std::map<std::pair<size_t, int>, std::pair<double, int>> sums;
  Node stored = main::instance->user_quiz_xml_var->root().child("books");
  for (const Node& book : stored.elements("book")) {
    BookKey key{book.attr("level"), book.attr("unit")};
    std::string name = book.attr("name"), percentage = book.attr("percentage");
    int kind = static_cast<int>(score_rules::kind_of_game(name));
    double value = 0;
    bool counts = numeric(percentage, value);
    Node assessment = assessments.append_element("assessment");
    assessment.set_attribute("level", key.level);
    assessment.set_attribute("unit", key.unit);
    // A stored "85" becomes "85/100", which score_rules::achieved_percent reads back as 85; a text
    // such as "NOT DONE" stays without a slash.
    assessment.set_attribute("score", counts ? percentage + "/100" : percentage);
    assessment.set_attribute("category_id", std::to_string(kind));
    assessment.set_text(name);
    auto at = std::find(books.begin(), books.end(), key);
    // For a new book this is the size before the push, which is just the place push_back gives it.
    size_t index = static_cast<size_t>(at - books.begin());
    if (at == books.end()) books.push_back(key);
    if (counts) {
      // The entry starts at 0 and 0 and is made only for a numeric score, so a count found later
      // is at least 1 and can be divided by.
      auto& [sum, count] = sums[{index, kind}];
      sum += value;
      ++count;
    }
  }

  // Indices are sorted in place of the books, because the keys of sums hold positions in books and
  // would go wrong if the books moved.
  std::vector<size_t> order(books.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    double la = sort_number(books[a].level), lb = sort_number(books[b].level);
    if (la != lb) return la < lb;
    return sort_number(books[a].unit) < sort_number(books[b].unit);
  });
  // Stands in for a missing user model and must outlive the reference below; with it no book gets
  // a title.
  const platform::Array no_categories;
  const platform::Array& model =
      main::instance->cat_data_array_var ? *main::instance->cat_data_array_var : no_categories;
  for (size_t index : order) {
    const BookKey& key = books[index];
    for (int kind = 1; kind <= 3; ++kind) {
      auto it = sums.find({index, kind});
      if (it == sums.end()) continue;
      Node item = percentages.append_element("itemdata");
      item.set_attribute("category_id", std::to_string(kind));
      item.set_attribute("level", key.level);
      item.set_attribute("unit", key.unit);
      // Scores of 85 and 90 give 175 / 2 + 0.5 = 88, and floor leaves 88.
      item.set_text(platform::number_text(std::floor(it->second.first / it->second.second + 0.5)));
    }
    if (auto title = score_rules::book_title(model, key.level, key.unit)) {
      Node book_title = titles.append_element("bookTitle");
      book_title.set_attribute("levelUnit", key.level + "-" + key.unit);
      book_title.set_text(*title);
    }
  }
  return document;
}

// The weak pointer lets the view go while the request waits; the posted task does not keep it
// alive.
void get_score_xml_function(std::weak_ptr<platform::DisplayObject> view, const std::string& /*level*/,
                            std::function<void(const ScoreFeed&)> feed) {
  // Answered on a later turn, never inside the request: the view is still
  // being added to the display when it asks.
  platform::Runtime::current().post([view = std::move(view), feed = std::move(feed)] {
    // The locked pointer holds the view until feed has returned.
    auto target = view.lock();
    // A report taken off its panel before the answer gets none.
    if (!target || !target->parent_ptr()) return;
    feed(document_function());
  });
}

}  // namespace lendora::score_report_source

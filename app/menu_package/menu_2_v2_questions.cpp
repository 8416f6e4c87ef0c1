// The games launcher's loading of an activity's files and the records it
// builds from them: question objects, heading labels and mini packs.
#include <algorithm>

#include "app/main.h"
#include "app/menu_package/menu_2_v2_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/statics.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/media/load_queue.h"

namespace lendora {

using platform::Array;
using platform::ArrayRef;
using platform::RecordRef;
using platform::Value;
using platform::xml::Node;

namespace {

// Joins prefix and index, so "pic_" and 3 give "pic_3". load_function queues files under these
// names and build_input_function asks for them again, so both must use the same prefixes.
std::string question_item(std::string_view prefix, size_t i) {
  return std::string(prefix) + std::to_string(i);
}
// Group comes before label: "snd_", 1 and 2 give "snd_1_2". The underscore keeps group 1, label 12
// apart from group 11, label 2.
std::string label_item(std::string_view prefix, size_t g, size_t l) {
  return std::string(prefix) + std::to_string(g) + "_" + std::to_string(l);
}

// Without a headings element the result is empty, so the loops over groups simply do not run and
// the headings array ends up empty.
std::vector<Node> groups_of(const Node& activity) {
  Node headings = activity.child("headings");
  return headings ? headings.elements("group") : std::vector<Node>{};
}

// A question's position in this list is the number in its item names. Loading and building both
// call this on the same activity, which keeps files and questions paired.
std::vector<Node> questions_of(const Node& activity) {
  Node questions = activity.child("questions");
  return questions ? questions.elements("question") : std::vector<Node>{};
}

// The "phonics" of a label attribute: a list when it holds a comma, each
// part as it stands.
Value phonics_of(const std::string& label) {
  if (label.find(',') == std::string::npos) return label;
  auto parts = platform::make_array();
  // For "ai,ay" the loop finds the comma at 2, pushes "ai" and moves from to 3; the line after the
  // loop adds "ay". A trailing comma yields an empty last part.
  size_t from = 0;
  for (size_t at; (at = label.find(',', from)) != std::string::npos; from = at + 1)
    parts->push_back(label.substr(from, at - from));
  parts->push_back(label.substr(from));
  return parts;
}

}  // namespace

void menu_2_v2_class::load_function(Node activity) {
  load_call_.reset();
  RecordRef r = record();
  std::string ur = r ? r->text(preview_box_v2_class::URL).value_or("") : "";
  queue_ = platform::media::LoadQueue::create(MAX_CONNECTIONS);
  using platform::media::Kind;
  auto add = [this, &ur](const Node& element, std::string_view attribute, const std::string& item,
                         const std::string& folder, std::string_view extension, Kind kind) {
    auto name = element.attribute(attribute);
    // A missing attribute queues nothing and is no error; build_input_function then finds no
    // content under that name and leaves the property out of the record.
    if (!name) return;
    // A name from the pack that could reach outside its folder loads nothing.
    if (!is_plain_asset_name(*name)) {
      platform::trace("games launcher: " + item + " not loaded: refused file name \"" + *name + "\"");
      return;
    }
    queue_->add(item, platform::media::file_url(ur + "/" + folder + "/" + *name + std::string(extension)),
                kind);
  };
  auto questions = questions_of(activity);
  for (size_t i = 0; i < questions.size(); ++i) {
    add(questions[i], "picname", question_item("pic_", i), statics::GAMES_PIC_URL, ".png", Kind::picture);
    add(questions[i], "wholevoname", question_item("mp3_", i), statics::GAMES_VO_URL, ".mp3", Kind::sound);
    add(questions[i], "partvoname", question_item("prt_", i), statics::GAMES_VO_URL, ".mp3", Kind::sound);
  }
  auto groups = groups_of(activity);
  for (size_t g = 0; g < groups.size(); ++g) {
    auto labels = groups[g].elements("label");
    for (size_t l = 0; l < labels.size(); ++l) {
      add(labels[l], "voname", label_item("snd_", g, l), statics::GAMES_SND_URL, ".mp3", Kind::sound);
      add(labels[l], "picname", label_item("img_", g, l), statics::GAMES_PIC_URL, ".png", Kind::picture);
    }
  }
  queue_->on_progress = [](double fraction) {
    if (main::instance) main::instance->animate_loading_function(fraction);
  };
  // A file that fails is traced and nothing more. The builder tests each sound and picture for
  // null, so a question can go without them.
  queue_->on_item_error = [](const std::string& name, const platform::Error& error) {
    platform::trace("games launcher: " + name + " did not load: " + error.text);
  };
  // The launcher owns the queue and the queue owns this handler, so a strong reference here would
  // keep both alive for ever. If the launcher has gone, completion does nothing.
  std::weak_ptr<menu_2_v2_class> self = std::static_pointer_cast<menu_2_v2_class>(shared_from_this());
  queue_->on_complete = [self, activity] {
    if (auto launcher = self.lock()) launcher->build_input_function(activity);
  };
  // Started last, when the items and all three handlers are in place, so that no progress, error
  // or completion is missed.
  queue_->start();
}

void menu_2_v2_class::build_input_function(Node activity) {
  // This runs inside the queue's own completion, and queue_ is reset further down. The local copy
  // keeps the queue alive until then and is what the two lookups below use.
  auto queue = queue_;
  auto sound = [&queue](const std::string& item) -> std::shared_ptr<platform::Sound> {
    auto c = queue->content(item);
    return c ? c->sound : nullptr;
  };
  auto picture = [&queue](const std::string& item) -> std::shared_ptr<platform::BitmapData> {
    auto c = queue->content(item);
    return c ? c->picture : nullptr;
  };

  auto headings = platform::make_array();
  auto groups = groups_of(activity);
  for (size_t g = 0; g < groups.size(); ++g) {
    auto group = platform::make_array();
    auto labels = groups[g].elements("label");
    for (size_t l = 0; l < labels.size(); ++l) {
      auto label = platform::make_record({{statics::OBJ_PROP_WORD, labels[l].attr("word")}});
      if (auto vo = sound(label_item("snd_", g, l))) {
        label->set(statics::OBJ_PROP_VO_2, vo);
        label->set(statics::OBJ_PROP_PHONICS_VO, vo);
      }
      if (auto pic = picture(label_item("img_", g, l))) label->set(statics::OBJ_PROP_PIC, pic);
      group->push_back(label);
    }
    headings->push_back(group);
  }

  Array questions;
  auto elements = questions_of(activity);
  for (size_t i = 0; i < elements.size(); ++i) {
    const Node& e = elements[i];
    auto q = platform::make_record({{statics::OBJ_PROP_WORD, e.attr("wholeword")}});
    if (auto vo = sound(question_item("mp3_", i))) q->set(statics::OBJ_PROP_WHOLEVO, vo);
    if (auto pic = picture(question_item("pic_", i))) q->set(statics::OBJ_PROP_PIC, pic);
    if (auto part = sound(question_item("prt_", i))) q->set(statics::OBJ_PROP_VO_2, part);
    // The optional attributes are set only when present, so that has() can tell a missing one from
    // an empty one, as the phonics test below does.
    if (auto split = e.attribute("splittings")) q->set(statics::OBJ_PROP_SPLIT, *split);
    if (auto label = e.attribute("label")) q->set(statics::OBJ_PROP_PHONICS, phonics_of(*label));
    if (auto word = e.attribute("splitword")) q->set(statics::OBJ_PROP_WORD_2, *word);
    if (q->has(statics::OBJ_PROP_PHONICS)) {
      const Value& phonics = q->get(statics::OBJ_PROP_PHONICS);
      // The search takes the first label, in group order, whose word equals the question's
      // phonics. The flag is needed because the inner break leaves only one loop. Without a match
      // the question gets no header.
      bool found = false;
      for (const Value& group : *headings) {
        for (const Value& label : *group.array())
          if (phonics_equals(phonics, label.record()->get(statics::OBJ_PROP_WORD))) {
            q->set(statics::OBJ_PROP_HEADER, label);
            found = true;
            break;
          }
        if (found) break;
      }
    }
    questions.push_back(q);
  }

  // Shuffled before the choice, so the entries that survive the reduction and the cut differ from
  // one start to the next. The second shuffle mixes the order the choice has produced.
  questions = main::randomize_array(questions);
  Array list;
  // Mini packs need all three: a numOp element, at least one heading group and an arcade author.
  // Otherwise the questions pass whole when there are no headings, and are reduced by phonics when
  // there are.
  Node numOp = activity.child("numOp");
  if (numOp && !headings->empty() && activity.attr("author") == AUTHOR_ARCADE)
    list = mini_packs_function(*headings, questions, leading_integer(numOp.text()));
  else
    list = headings->empty() ? questions : reduce_to_distinct_phonics(questions);
  // Cuts from the end: with a limit of 10, a list of 14 keeps its first 10 entries, while a
  // shorter list is left as it is.
  if (list.size() > static_cast<size_t>(overwrite_max_num_q)) list.resize(overwrite_max_num_q);
  list = main::randomize_array(list);

  // The queue goes once this completion is over; the records keep what it loaded.
  queue_.reset();
  // Disposal is posted because the queue is still calling this function. The posted lambda holds
  // its own reference, so the queue lives until dispose has run.
  if (queue) platform::Runtime::current().post([queue] { queue->dispose(); });
  start_game_function(activity, std::make_shared<Array>(std::move(list)), headings);
}

}  // namespace lendora

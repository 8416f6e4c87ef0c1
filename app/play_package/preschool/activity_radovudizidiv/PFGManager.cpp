/*
 * Plays one run after another as a loop of callbacks. StartNextRun raises two labelled boxes and
 * lays out the fruits, a finished rise arms the fruits, Drop judges a released one, and
 * OnBoxComplete scores the run and starts the next when both boxes are down. Update moves the
 * fruits every frame according to fruitStatus_. numOfTrieds carries the lost state from the last
 * wrong drop until the next run resets it. In type 1 a filled box falls at once; in type 2 both
 * stay up until the belt is empty.
 */
#include "app/play_package/preschool/activity_radovudizidiv/PFGManager.h"

#include <cmath>

#include "app/main.h"
#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"

namespace lendora {

namespace {
arcade_game_values pfg_values(bool packs) {
  arcade_game_values v;
  v.word_limit_cap = PFGGlobal::MAX_WORD_IN_A_GAME;
  // A type 1 run draws on two box words and an odd one, a type 2 run on two packs.
  v.fewest = packs ? 2 : 3;
  v.fps_floor_below = 1;
  v.fps_floor_value = 1;
  return v;
}
const std::string MAIN_MC = "PFG.PFG_2";
const std::string MAIN_MC_PACKS = "PFG.PFG";
const std::string BGI_CLASS = "PFG.PFGBGI";
const std::string FRUIT = "PFG.Fruit";
const std::string FRUIT_2 = "PFG.Fruit2";
const std::string REWARD = "PFG.Reward";
const std::string COMPLETE = "COMPLETE";
}  // namespace

PFGManager::PFGManager(bool packs) : arcade_game_frame(pfg_values(packs)), packs_(packs) {
  wrongSound = library_sound("PFG.WrongSound");
  correctSound = library_sound("PFG.CorrectSound");
  popSound = library_sound("PFG.PopSound");
}

void PFGManager::before_init() {
  if (packs_) main::allow_click_function(true, "PFGManager1");
}

// Type 1 keeps the questions as handed in; type 2 copies over the packs that are records with a
// non-empty word list.
void PFGManager::take_questions(platform::ArrayRef objArray) {
  if (!packs_) {
    objList = std::move(objArray);
    return;
  }
  // A pack without words would give a run that cannot end: it is left out.
  objList = platform::make_array();
  for (const platform::Value& pack : *objArray) {
    auto list = pack.is_record() ? pack.record()->get(PFGGlobal::OBJ_PROP_WORD_LIST) : platform::Value();
    if (list.is_array() && !list.array()->empty())
      objList->push_back(pack);
    else
      platform::trace("packing game: a mini pack without words is left out");
  }
}

std::shared_ptr<platform::Clip> PFGManager::main_child(const std::string& name) const {
  return mainMC ? mainMC->child_as<platform::Clip>(name) : nullptr;
}

std::shared_ptr<platform::Clip> PFGManager::mark(int i) const {
  auto bar = main_child(PFGGlobal::CLASS_NAME_SCORE_BAR);
  // The marks are looked up behind the bar's first two children: with 7 children, mark(4) is child
  // 6 and mark(5) is null.
  if (!bar || i + 2 >= bar->num_children()) return nullptr;
  return std::dynamic_pointer_cast<platform::Clip>(bar->child_at(i + 2));
}

int PFGManager::fruit_status(const platform::DisplayObject& fruit) const {
  auto it = fruitStatus_.find(&fruit);
  // -1 matches no status, so Update leaves an unknown child alone.
  return it == fruitStatus_.end() ? -1 : it->second;
}

void PFGManager::set_input(bool on) const {
  if (packs_) main::allow_click_function(on, "PFGManager1");
}

// Gives null for a missing pack, a missing list or an index outside it, so callers need no range
// check of their own.
platform::RecordRef PFGManager::pack_entry(int pack, int k) const {
  auto p = question(pack);
  if (!p) return nullptr;
  const platform::Value& list = p->get(PFGGlobal::OBJ_PROP_WORD_LIST);
  if (!list.is_array() || k < 0 || k >= static_cast<int>(list.array()->size())) return nullptr;
  return (*list.array())[static_cast<size_t>(k)].record();
}

int PFGManager::pack_length(int pack) const {
  auto p = question(pack);
  if (!p) return 0;
  const platform::Value& list = p->get(PFGGlobal::OBJ_PROP_WORD_LIST);
  return list.is_array() ? static_cast<int>(list.array()->size()) : 0;
}

double PFGManager::right_edge() const {
  // Undoes the main clip's offset and scale. With a stage 1000 wide, x 100 and scale 0.5 this
  // gives 1800, and 100 + 0.5 * 1800 is 1000 again.
  return (stageWidth - mainMC->x()) / mainMC->scale_x();
}

double PFGManager::wrap_x() const {
  if (!packs_) return right_edge();
  // Type 2 fruits come back a fifth of a screen beyond the right edge: in the example of
  // right_edge, (1200 - 100) / 0.5 = 2200.
  return (std::floor(6.0 * stageWidth / 5) - mainMC->x()) / mainMC->scale_x();
}

void PFGManager::build_scene() {
  mainMC = make_as<platform::Clip>(packs_ ? MAIN_MC_PACKS : MAIN_MC);
  // An empty clip stands in when the library has none; main_child then returns null and the steps
  // that need a part are left out.
  if (!mainMC) mainMC = std::make_shared<platform::Clip>();
  mainMC->stop();
  // A clip without height counts as stage-high, which gives scale 1 and avoids a division by zero.
  double natural = mainMC->height() > 0 ? mainMC->height() : stageHeight;
  mainMC->set_scale(stageHeight / natural);
  mainMC->set_x((stageWidth - mainMC->width()) / 2);
  // The belt runs from edge to edge of a screen of any shape, as the fruits do.
  if (auto belt = main_child(PFGGlobal::CLASS_NAME_CONVEYER); belt && mainMC->scale_x() > 0) {
    // The same conversion as right_edge: x 100 and scale 0.5 put the belt at -200 with width 2000,
    // so it ends at 1800.
    belt->set_x(-mainMC->x() / mainMC->scale_x());
    belt->set_width(stageWidth / mainMC->scale_x());
  }
  if (auto toggle = main_child(PFGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE)) {
    if (packs_) {
      on_press(*toggle, [this] { OnShowWordClick(); });
      is_word_hiding = true;
      // Frame 2 is the toggle's "words hidden" state, so it has to agree with is_word_hiding.
      toggle->goto_and_stop(2);
    } else {
      toggle->set_visible(false);
    }
  }
  BGI = make(BGI_CLASS);
  if (!BGI) BGI = std::make_shared<platform::Container>();
  BGI->set_width(stageWidth);
  BGI->set_height(stageHeight);

  for (int i = 0; i < 2; ++i) {
    auto b = std::make_unique<PFGBox>(library_sound("PFG.MachineSound"));
    b->Init(main_child(PFGGlobal::GetBoxClassName(i)), main_child(PFGGlobal::GetBoxFlapClassName(i)), i);
    // The raw pointer stays good when boxArray grows, because the vector moves the unique_ptr and
    // not the box.
    PFGBox* raw = b.get();
    b->add_listener(ManagerEvent::STATUS, [this, raw](const ManagerEvent& e) {
      if (!closed() && e.METype() == COMPLETE) OnBoxComplete(*raw);
    });
    boxArray.push_back(std::move(b));
  }

  if (auto again = main_child(PFGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)) {
    again->set_visible(false);
    arm(again, [this] { OnPlayAgainClick(); });
  }

  fruitLayer = std::make_shared<platform::Container>();
  fruitLayer->set_name("fruitLayer");
  auto box1 = main_child(PFGGlobal::GetBoxClassName(1));
  // Later children are drawn in front. With box1 at index 5 the layer goes in at 4, so the fruits
  // pass behind box1 and the child just below it. Without box1 they go on top.
  int at = box1 ? std::max(0, mainMC->child_index(box1.get()) - 1) : mainMC->num_children();
  mainMC->add_child_at(fruitLayer, at);

  if (auto bar = main_child(PFGGlobal::CLASS_NAME_SCORE_BAR)) {
    for (int i = 0; i < max_word_in_a_game; ++i) {
      auto m = make_as<platform::Clip>(REWARD);
      if (!m) break;
      // Frame 4 in type 2 and frame 1 in type 1 show a run not yet decided; OnBoxComplete moves
      // the mark on.
      m->goto_and_stop(packs_ ? 4 : 1);
      bar->add_child(m);
      m->set_position(0.2 * bar->width() + i * 1.2 * m->width(), (bar->height() - m->height()) / 2);
    }
  }
  closeBtn = make_close_control();
}

void PFGManager::add_scene() {
  // The order of adding is the order of drawing: background at the back, close control in front.
  add_child(BGI);
  add_child(mainMC);
  add_child(closeBtn);
}

void PFGManager::StartNextRun() {
  // Listeners, layer and status map are emptied together. The maps are keyed by address, so an old
  // entry could otherwise be taken for a new fruit at the same place in memory.
  DisarmFruits();
  fruitLayer->remove_children();
  fruitStatus_.clear();
  ++currentWordIndex;
  // After the last run no box rises and no fruit is built; the game waits for the play-again
  // button.
  if (currentWordIndex >= max_word_in_a_game) {
    if (auto again = main_child(PFGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)) {
      again->set_visible(true);
      arm(again, [this] { OnPlayAgainClick(); });
      again->goto_and_play(1);
    }
    return;
  }
  // The reset comes here and not when the boxes start to fall, because OnBoxComplete still reads
  // the count to tell a lost run from a won one.
  numOfTrieds = 0;
  auto label = [this](int i) {
    return text_of(question(i), packs_ ? PFGGlobal::OBJ_PROP_PHONICS : PFGGlobal::OBJ_PROP_WORD);
  };
  // Picks which box gets the run's own label; box 1 - r gets the other one.
  int r = static_cast<int>(Random(0, 1));
  box(r).MoveUp(label(currentWordIndex));
  if (packs_) box(r).showMouthImage(PFGGlobal::GetMouthKeyFrameIndex(label(currentWordIndex)));
  currentWordIndex2 = draw_other(currentWordIndex, max_word_in_a_game);
  box(1 - r).MoveUp(label(currentWordIndex2));
  if (packs_) box(1 - r).showMouthImage(PFGGlobal::GetMouthKeyFrameIndex(label(currentWordIndex2)));
  BuildFruits();
}

// The name is what Matches later judges by: the word itself in type 1, "pack,entry" in type 2.
std::shared_ptr<platform::Clip> PFGManager::MakeFruit(const platform::RecordRef& entry,
                                                      const std::string& name) {
  auto fruit = make_as<platform::Clip>(packs_ ? FRUIT_2 : FRUIT);
  if (!fruit) fruit = std::make_shared<platform::Clip>();
  fruit->stop();
  fruit->set_name(name);
  trace_missing_keys(entry, {PFGGlobal::OBJ_PROP_WORD, PFGGlobal::OBJ_PROP_PIC, PFGGlobal::OBJ_PROP_VO});
  // The picture takes the size of a type 1 fruit's holder.
  double w = 0, h = 0;
  int keep = 0;
  // This extra fruit is made for measuring and is then dropped. If it or its holder is missing, w
  // and h stay 0.
  if (auto fresh = make_as<platform::Clip>(FRUIT))
    if (auto holder = fresh->child_by_name(PFGGlobal::CLASS_NAME_PICTURE)) {
      w = holder->width();
      h = holder->height();
    }
  if (auto holder = fruit->child_as<platform::Container>(PFGGlobal::CLASS_NAME_PICTURE)) {
    keep = holder->num_children();
    show_picture(*holder, entry ? entry->get(PFGGlobal::OBJ_PROP_PIC) : platform::Value(), w, h, keep);
  }
  if (packs_) {
    if (auto text = ui_links::find_as<platform::TextField>(*fruit, PFGGlobal::CLASS_NAME_TEXT)) {
      text->set_text(text_of(entry, PFGGlobal::OBJ_PROP_WORD));
      // A new fruit follows the toggle's present state; OnShowWordClick changes those already on
      // the belt.
      text->set_visible(!is_word_hiding);
    }
  }
  return fruit;
}

void PFGManager::BuildFruits() {
  std::vector<std::shared_ptr<platform::Clip>> fruits;
  // The position must lie between 0 and the current size; the size itself appends. Each random
  // range below is chosen to fit the fruits inserted so far.
  auto insert_at = [&](const std::shared_ptr<platform::Clip>& f, double position) {
    fruits.insert(fruits.begin() + static_cast<long>(position), f);
  };
  double w = 0;
  if (!packs_) {
    auto q = question(currentWordIndex), q2 = question(currentWordIndex2);
    fruits.push_back(MakeFruit(q, text_of(q, PFGGlobal::OBJ_PROP_WORD)));
    insert_at(MakeFruit(q2, text_of(q2, PFGGlobal::OBJ_PROP_WORD)), Random(0, 1));
    // The odd fruit: any handed question but those two.
    std::vector<platform::RecordRef> others;
    // Searches all the questions, including those beyond the number of runs. With just two there
    // is no odd fruit and w stays 0, which places the fruits closer together.
    for (int i = 0; i < static_cast<int>(objList->size()); ++i)
      if (i != currentWordIndex && i != currentWordIndex2) others.push_back(question(i));
    if (!others.empty()) {
      auto odd = others[static_cast<size_t>(Random(0, static_cast<double>(others.size()) - 1))];
      auto fruit = MakeFruit(odd, text_of(odd, PFGGlobal::OBJ_PROP_WORD));
      insert_at(fruit, Random(0, 2));
      w = fruit->width();
    }
  } else {
    // The first pack sets the count for both: lengths 4 and 2 give 6 fruits, lengths 2 and 4 give
    // 4.
    int length = pack_length(currentWordIndex);
    // A shorter second pack gives fruits for its own entries only.
    int length2 = pack_length(currentWordIndex2);
    for (int k = 0; k < length; ++k) {
      auto fruit = MakeFruit(pack_entry(currentWordIndex, k),
                             std::to_string(currentWordIndex) + "," + std::to_string(k));
      w = fruit->width();
      insert_at(fruit, Random(0, static_cast<double>(fruits.size())));
      if (k < length2)
        insert_at(MakeFruit(pack_entry(currentWordIndex2, k),
                            std::to_string(currentWordIndex2) + "," + std::to_string(k)),
                  Random(0, static_cast<double>(fruits.size())));
    }
  }
  PlaceFruits(fruits, w);
}

void PFGManager::PlaceFruits(const std::vector<std::shared_ptr<platform::Clip>>& fruits, double w) {
  double R = right_edge();
  auto n = static_cast<double>(fruits.size());
  auto conveyer = main_child(PFGGlobal::CLASS_NAME_CONVEYER);
  double y = conveyer ? conveyer->y() - 0.75 * conveyer->height() : 0;
  for (size_t k = 0; k < fruits.size(); ++k) {
    fruitStatus_[fruits[k].get()] = PFGGlobal::STATUS_STATIC;
    fruitLayer->add_child(fruits[k]);
    // The fruits start at the right edge and beyond it, evenly spaced. With R 1800, w 200 and 3
    // fruits the step is 2000 / 4 = 500, so they stand at 1800, 2300 and 2800.
    fruits[k]->set_position(R + static_cast<double>(k) * (R + w) / (n + 1), y);
  }
}

void PFGManager::Update() {
  measure_frame_rate();
  if (!mainMC || !fruitLayer) return;
  // Step per frame in the main clip's units: a stage 1000 wide at 25 frames a second gives 1000 /
  // 20 / 25 = 2.
  double d = (stageWidth / static_cast<double>(PFGGlobal::TIME)) / fps;
  double m = mainMC->x(), s = mainMC->scale_x();
  // A snapshot: a fruit that leaves does not stop the ones after it.
  std::vector<std::shared_ptr<platform::DisplayObject>> fruits;
  for (int i = 0; i < fruitLayer->num_children(); ++i) fruits.push_back(fruitLayer->child_at(i));
  for (const auto& fruit : fruits) {
    int st = fruit_status(*fruit);
    double w = fruit->width();
    if (st == PFGGlobal::STATUS_STATIC) {
      fruit->set_x(fruit->x() - d);
      // A fruit wraps once its right side has passed the left screen edge. With m 100, s 0.5 and w
      // 200 that is when x drops below -400.
      if (m + s * (fruit->x() + w) < 0) fruit->set_x(wrap_x());
    } else if (st == PFGGlobal::STATUS_DRAG) {
      // The held fruit follows the pointer while its place on the belt travels on, so a failed
      // drop puts it back where the belt would have carried it.
      returnX -= d;
      if (m + s * (returnX + w) < 0) returnX = wrap_x();
    } else if (st == PFGGlobal::STATUS_SKIP) {
      fruit->set_x(fruit->x() - d);
      if (fruit->alpha() > 0) {
        // Takes 1 / fps off each frame, so a fruit of full alpha fades in about a second.
        fruit->set_alpha(fruit->alpha() - 1 / fps);
        if (fruit->x() + w + m < 0) fruitLayer->remove_child(fruit.get());
      } else {
        fruitLayer->remove_child(fruit.get());
      }
    }
  }
}

void PFGManager::ArmFruits() {
  // Each box that reports can lead here, so old listeners go first; otherwise a fruit would get a
  // second one.
  DisarmFruits();
  for (int i = 0; i < fruitLayer->num_children(); ++i) {
    auto fruit = std::dynamic_pointer_cast<platform::Clip>(fruitLayer->child_at(i));
    if (!fruit || fruit_status(*fruit) == PFGGlobal::STATUS_SKIP) continue;
    // A shared pointer in the fruit's own listener would keep the fruit alive through itself.
    std::weak_ptr<platform::Clip> weak = fruit;
    fruitPress_[fruit.get()] = listen(*fruit, platform::event::mouse_down, [this, weak](platform::Event&) {
      // While currentFruit is set a press on another fruit does nothing, so one fruit is dragged
      // at a time.
      if (auto f = weak.lock(); f && !closed() && !currentFruit) PickUp(f);
    });
  }
}

void PFGManager::DisarmFruits() {
  for (const auto& [fruit, id] : fruitPress_) unlisten(id);
  fruitPress_.clear();
}

void PFGManager::PickUp(const std::shared_ptr<platform::Clip>& fruit) {
  currentFruit = fruit;
  returnX = fruit->x();
  returnY = fruit->y();
  fruitStatus_[fruit.get()] = PFGGlobal::STATUS_DRAG;
  fruit->goto_and_stop(PFGGlobal::ANIMATION_KEY_NAME_DRAG);
  if (release_) unlisten(release_);
  // Listened for on the game and not on the fruit, so the drag can end when the pointer is not
  // over the fruit.
  release_ = listen(*this, platform::event::mouse_up, [this](platform::Event&) { Drop(); });
  fruit->start_drag();
  play_chained(popSound);
}

bool PFGManager::Matches(const platform::DisplayObject& fruit, const std::string& box_text) const {
  if (!packs_) return fruit.name() == box_text;
  const std::string& name = fruit.name();
  // A name of "2,5" gives pack 2, whose phonics label is compared with the box text.
  int pack = std::atoi(name.substr(0, name.find(',')).c_str());
  return text_of(question(pack), PFGGlobal::OBJ_PROP_PHONICS) == box_text;
}

void PFGManager::Drop() {
  if (release_) unlisten(release_);
  release_ = 0;
  auto fruit = currentFruit;
  if (!fruit) return;
  fruit->stop_drag();
  // -1 means that no open box was hit. The loop takes the first hit, so box 0 wins if the fruit
  // touches both.
  int judged = -1;
  bool correct = false;
  for (int i = 0; i < 2; ++i) {
    if (box(i).status() == PFGGlobal::STATUS_UP && box(i).CollisionCheck(*fruit)) {
      judged = currentBox = i;
      correct = Matches(*fruit, box(i).text());
      break;
    }
  }
  if (judged >= 0 && correct) {
    PFGBox& b = box(judged);
    std::shared_ptr<platform::Sound> voice;
    if (packs_) {
      const std::string& name = fruit->name();
      auto comma = name.find(',');
      currentFruitPhonicsIndex = std::atoi(name.substr(0, comma).c_str());
      currentFruitWordIndex = std::atoi(name.substr(comma + 1).c_str());
      voice = sound_of(pack_entry(currentFruitPhonicsIndex, currentFruitWordIndex), PFGGlobal::OBJ_PROP_VO);
      // The report runs OnBoxComplete inside this call, and that arms the fruits again.
      // DisarmFruits below must therefore come after it, to keep them locked until the voice ends.
      b.Correct(1);  // reports at once
    } else {
      // The box text tells which of the run's two questions was filled, and so whose voice to
      // play.
      bool run_word = b.text() == text_of(question(currentWordIndex), PFGGlobal::OBJ_PROP_WORD);
      voice = sound_of(question(run_word ? currentWordIndex : currentWordIndex2), PFGGlobal::OBJ_PROP_VO);
      b.Correct(0);
    }
    DisarmFruits();
    fruitLayer->remove_child(fruit.get());
    // The entry goes with the fruit, as its key is the fruit's address.
    fruitStatus_.erase(fruit.get());
    currentFruit.reset();
    play_chained(correctSound, [this, voice] { OnCorrectSoundComplete(voice); });
    return;
  }
  // Missing both boxes costs nothing; the fruit just returns to the belt.
  if (judged >= 0) {
    play_chained(wrongSound);
    ++numOfTrieds;
  }
  fruit->set_position(returnX, returnY);
  fruitStatus_[fruit.get()] = PFGGlobal::STATUS_STATIC;
  fruit->goto_and_stop(PFGGlobal::ANIMATION_KEY_NAME_STATIC);
  if (numOfTrieds >= PFGGlobal::MAX_NUM_OF_TRIEDS) {
    // The run is lost: the fruits fade on the belt and the open boxes fall.
    DisarmFruits();
    for (auto& [f, st] : fruitStatus_) st = PFGGlobal::STATUS_SKIP;
    // A box still rising is passed over here; OnBoxComplete sends it down when its rise ends.
    for (int i = 0; i < 2; ++i)
      if (box(i).status() == PFGGlobal::STATUS_UP) box(i).MoveDown();
  }
  currentFruit.reset();
}

void PFGManager::OnCorrectSoundComplete(const std::shared_ptr<platform::Sound>& voice) {
  // Type 1 continues when the filled box has fallen, so nothing waits for the voice. Type 2 boxes
  // stay up, so there the end of the voice moves the run on.
  if (!packs_) {
    play_chained(voice);
    return;
  }
  play_chained(voice, [this] { OnVoiceComplete(); });
  // One hidden "fruit" of the run's mark shows per packed fruit.
  if (auto m = mark(currentWordIndex)) {
    for (int i = 0; i < m->num_children(); ++i) {
      auto c = m->child_at(i);
      if (c->name().find("fruit") != std::string::npos && !c->visible()) {
        c->set_visible(true);
        break;
      }
    }
  }
}

void PFGManager::OnVoiceComplete() {
  // Drop has already taken out the packed fruit, so an empty layer means the run is won and both
  // boxes may fall.
  if (fruitLayer->num_children() == 0) {
    set_input(false);
    for (int i = 0; i < 2; ++i)
      if (box(i).status() == PFGGlobal::STATUS_UP) box(i).MoveDown();
    return;
  }
  ArmFruits();
  set_input(true);
}

// Reached at the end of a rise (status MOVING), at the end of a fall (DOWN) and from Correct(1)
// (UP); the status tells them apart.
void PFGManager::OnBoxComplete(PFGBox& reporter) {
  bool lost = numOfTrieds >= PFGGlobal::MAX_NUM_OF_TRIEDS;
  // A box that ends its rise after the run is lost falls at once.
  if (lost && reporter.status() == PFGGlobal::STATUS_MOVING) {
    reporter.MoveDown();
    return;
  }
  int down = 0;
  for (int i = 0; i < 2; ++i)
    if (box(i).status() == PFGGlobal::STATUS_DOWN) ++down;
  if (down == 2) {
    // Scored before StartNextRun, which changes currentWordIndex and clears the wrong drops. Frame
    // 2 marks a won run, frame 3 a lost one in type 2; a lost type 1 mark stays on frame 1.
    if (!lost) {
      ++score;
      stop_at(mark(currentWordIndex), "2");
    } else if (packs_) {
      stop_at(mark(currentWordIndex), "3");
    }
    StartNextRun();
    return;
  }
  // One box of a lost run is still to come down, so the fruits stay unarmed.
  if (lost) return;
  ArmFruits();
  set_input(true);
}

void PFGManager::OnPlayAgainClick() {
  auto again = main_child(PFGGlobal::CLASS_NAME_PLAY_AGAIN_BTN);
  if (!again) return;
  again->goto_and_play(PFGGlobal::ANIMATION_KEY_NAME_CLICK_ON);
  // The reset waits for the click animation to end, as it hides the button.
  poll_end(again, [this] { OnPlayAgainAnimationComplete(); });
}

void PFGManager::OnPlayAgainAnimationComplete() {
  // StartNextRun counts up first, so -1 makes the next run number 0.
  currentWordIndex = -1;
  score = 0;
  for (int i = 0; i < max_word_in_a_game; ++i) stop_at(mark(i), packs_ ? "4" : "1");
  if (auto again = main_child(PFGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)) {
    again->goto_and_play(PFGGlobal::ANIMATION_KEY_NAME_STATIC);
    again->set_visible(false);
  }
  StartNextRun();
}

void PFGManager::OnShowWordClick() {
  is_word_hiding = !is_word_hiding;
  stop_at(main_child(PFGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE), is_word_hiding ? "2" : "1");
  for (int i = 0; i < fruitLayer->num_children(); ++i)
    if (auto text =
            ui_links::find_as<platform::TextField>(*fruitLayer->child_at(i), PFGGlobal::CLASS_NAME_TEXT))
      text->set_visible(!is_word_hiding);
}

void PFGManager::release() {
  if (currentFruit) currentFruit->stop_drag();  // the close ends a drag
  currentFruit.reset();
  fruitPress_.clear();
  release_ = 0;
  if (fruitLayer) fruitLayer->remove_children();
  fruitStatus_.clear();
  // Clear removes the frame hooks and stops the sounds; the box objects stay in boxArray, so
  // box(i) remains usable.
  for (auto& b : boxArray) b->Clear();
  wrongSound.reset();
  correctSound.reset();
  popSound.reset();
  // The background and the close control stay until the launcher removes the game.
  if (mainMC) mainMC->remove_children();
}

}  // namespace lendora

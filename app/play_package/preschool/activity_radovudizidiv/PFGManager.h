// The packing game: a conveyor belt carries picture fruits from right to
// left past two boxes that rise showing a word each; the child drags each
// fruit into the box of its word. A third fruit belongs to neither box. A
// run is won when both boxes are filled with fewer than three wrong drops.
//
// PFGManager is type 1 (word boxes, three fruits a run); PFGManager1 is
// type 2 (phonics boxes with mouth pictures, the fruits of two mini packs,
// each with its word to show or hide).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/play_package/preschool/activity_radovudizidiv/PFGBox.h"
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"

namespace lendora {

class PFGManager : public arcade_game_frame {
 public:
  PFGManager() : PFGManager(false) {}

  // For tests and the road.
  const std::shared_ptr<platform::Clip>& main_clip() const { return mainMC; }
  const platform::ArrayRef& questions() const { return objList; }
  const std::shared_ptr<platform::Container>& fruit_layer() const { return fruitLayer; }
  PFGBox& box(int i) const { return *boxArray[static_cast<size_t>(i)]; }
  int fruit_status(const platform::DisplayObject& fruit) const;
  bool fruits_armed() const { return !fruitPress_.empty(); }
  int wrong_drops() const { return numOfTrieds; }
  int GetScore() const { return score; }
  std::shared_ptr<platform::Clip> mark(int i) const;

 protected:
  explicit PFGManager(bool packs);

  void before_init() override;
  void take_questions(platform::ArrayRef objArray) override;
  void build_scene() override;
  void add_scene() override;
  void Start() override { StartNextRun(); }
  void Update() override;
  void release() override;

  void StartNextRun();
  void BuildFruits();
  std::shared_ptr<platform::Clip> MakeFruit(const platform::RecordRef& entry, const std::string& name);
  void PlaceFruits(const std::vector<std::shared_ptr<platform::Clip>>& fruits, double w);
  void ArmFruits();
  void DisarmFruits();
  void PickUp(const std::shared_ptr<platform::Clip>& fruit);
  void Drop();
  void OnBoxComplete(PFGBox& reporter);
  void OnCorrectSoundComplete(const std::shared_ptr<platform::Sound>& voice);
  void OnVoiceComplete();
  void OnPlayAgainClick();
  void OnPlayAgainAnimationComplete();
  void OnShowWordClick();
  // Whether `fruit` goes into the box with this text.
  bool Matches(const platform::DisplayObject& fruit, const std::string& box_text) const;
  std::shared_ptr<platform::Clip> main_child(const std::string& name) const;
  // Screen right edge in the main clip's units, and where a fruit that left
  // the screen at the left comes back.
  double right_edge() const;
  double wrap_x() const;
  void set_input(bool on) const;
  // The pack of a type 2 run (its word list's entry k).
  platform::RecordRef pack_entry(int pack, int k) const;
  int pack_length(int pack) const;

  bool packs_;
  std::shared_ptr<platform::Clip> mainMC;
  std::shared_ptr<platform::DisplayObject> BGI;
  std::shared_ptr<platform::Container> fruitLayer;
  std::shared_ptr<platform::DisplayObject> closeBtn;
  std::vector<std::unique_ptr<PFGBox>> boxArray;
  std::shared_ptr<platform::Clip> currentFruit;
  std::shared_ptr<platform::Sound> wrongSound, correctSound, popSound;
  int currentWordIndex2 = -1;
  int numOfTrieds = 0;
  int currentBox = 0;
  double returnX = 0, returnY = 0;
  // Type 2.
  int currentFruitPhonicsIndex = -1, currentFruitWordIndex = -1;
  bool is_word_hiding = true;

 private:
  std::map<const platform::DisplayObject*, int> fruitStatus_;
  std::map<const platform::DisplayObject*, platform::ListenerId> fruitPress_;
  platform::ListenerId release_ = 0;
};

class PFGManager1 : public PFGManager {
 public:
  PFGManager1() : PFGManager(true) {}
  bool word_hiding() const { return is_word_hiding; }
};

}  // namespace lendora

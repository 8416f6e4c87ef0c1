// It Takes Two as a test plays it, wherever the game runs: hosted on its
// own, or reached through the games launcher. The board is read from the
// game (the copy on each card names its pair); a class that plays says
// how a tap lands and how time passes.
#pragma once

#include <string>
#include <vector>

#include "app/play_package/preschool/activity_ittakestwo/ITTManager.h"
#include "platform/display/clip.h"
#include "platform/display/display_object.h"

namespace lendora_test {

class ITTPlay {
 public:
  virtual ~ITTPlay() = default;

 protected:
  using ITTManager = lendora::ITTManager;

  // A tap in the middle of `o`, and time passing on the virtual clock.
  virtual void tap(const platform::DisplayObject& o) = 0;
  virtual void wait(double seconds) = 0;

  static int cards_dealt(const ITTManager& g) { return static_cast<int>(g.display_bag_var.size()); }
  // The pair of card i: the name of the copy lying on it.
  static std::string name_at(const ITTManager& g, int i) {
    return g.display_bag_var[static_cast<size_t>(i)]->name();
  }
  static int frame(const ITTManager& g, int i) { return g.card(i)->current_frame(); }
  static bool grey(const platform::DisplayObject& o) { return !o.color_transform().is_identity(); }
  // The other card of card i's pair.
  static int partner(const ITTManager& g, int i) {
    for (int j = 0; j < cards_dealt(g); ++j)
      if (j != i && name_at(g, j) == name_at(g, i)) return j;
    return -1;
  }
  // A card not of card i's pair, still face down.
  static int stranger(const ITTManager& g, int i) {
    for (int j = 0; j < cards_dealt(g); ++j)
      if (name_at(g, j) != name_at(g, i) && g.card_listened(*g.card(j))) return j;
    return -1;
  }
  // The first card that can still be turned, -1 when the question is over.
  static int first_open(const ITTManager& g) {
    for (int i = 0; i < cards_dealt(g); ++i)
      if (g.card_listened(*g.card(i))) return i;
    return -1;
  }

  void tap_card(const ITTManager& g, int i) { tap(*g.card(i)); }
  // Turns card i and its partner, and waits for the end of the question's turn.
  void match(const ITTManager& g, int i) {
    int j = partner(g, i);
    tap_card(g, i);
    wait(0.8);
    tap_card(g, j);
    wait(1.85);  // the input is free again at J + 1.3 s
  }
  // Turns card i and a card of another pair; returns that card at the judging.
  int miss(const ITTManager& g, int i) {
    int other = stranger(g, i);
    tap_card(g, i);
    wait(0.8);
    tap_card(g, other);
    wait(0.5);
    return other;
  }
  // Every pair of the question, the first free card each time.
  void match_all(const ITTManager& g) {
    for (int open = first_open(g); open >= 0; open = first_open(g)) match(g, open);
  }
};

}  // namespace lendora_test

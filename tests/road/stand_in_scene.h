// A scene of a few plain clips that take every kind of input a script can
// give, so that the session, the script runner and the renderer are tested
// apart from the application.
//
// On the stage, by name:
//   title       a text field "Hello from lendora"
//   counter     a button; each tap counts, its child "label" says "Taps: N"
//   star        a shape's container that can be dragged about
//   name_field  an input field; "greeting" says "Hi, NAME!" as it is typed
//   panel       a clip of three frames ("one", "two", "three"); a swipe left
//               shows the next, a swipe right the previous
//   ball        rolls where the device is tilted
#pragma once

namespace cli {
class Session;
}

namespace road {

void build_stand_in_scene(cli::Session& session);

}  // namespace road

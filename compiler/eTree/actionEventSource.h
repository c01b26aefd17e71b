// An undo source of type inference: the caller makes one for each
// alternative it explores; every change it may have to take back is made
// against it, and the changed object registers its restoring operation as
// a listener. Sending the action runs the listeners in the order they were
// added, each with the source.
//
// A listener is a pair (operation, object); a pair already registered is
// not added again. The source is the caller's own object (ordinary C++
// ownership); the objects its listeners name live in the tree's arena.
#pragma once

#include <vector>

namespace zrk::compiler {

class actionEventSource {
 public:
  using operation = void (*)(void* object, actionEventSource& source);
  struct listener {
    operation run;
    void* object;
    friend bool operator==(const listener&, const listener&) = default;
  };

  // Adds the listener at the end unless it is registered already.
  void addListener(listener l);
  // Removes the listener; one that is not registered raises the listener
  // error (kind "actionEventSource::listenerNotFound").
  void removeListener(listener l);
  // Runs every listener registered when the action is sent, in order of
  // addition; a listener may remove itself meanwhile.
  void sendAction();

 private:
  std::vector<listener> listeners_;
};

}  // namespace zrk::compiler

#include "compiler/eTree/actionEventSource.h"

#include <algorithm>

#include "foundation/exception.h"

namespace zrk::compiler {

void actionEventSource::addListener(listener l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void actionEventSource::removeListener(listener l) {
  auto it = std::find(listeners_.begin(), listeners_.end(), l);
  if (it == listeners_.end())
    throw Exception(u"actionEventSource::listenerNotFound", u"The listener is not registered with the event source");
  listeners_.erase(it);
}

void actionEventSource::sendAction() {
  std::vector<listener> registered = listeners_;
  for (const listener& l : registered) l.run(l.object, *this);
}

}  // namespace zrk::compiler

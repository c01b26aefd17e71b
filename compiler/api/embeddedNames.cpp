#include "compiler/api/embeddedNames.h"

namespace zrk::embeddedNames {

bool isNameOfPredefinedInterface(Symbol name) {
  static const Symbol object = intern(u"object");
  return name == object;
}

}  // namespace zrk::embeddedNames

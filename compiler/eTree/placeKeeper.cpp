#include "compiler/eTree/placeKeeper.h"

#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

const placeKeeper::place& placeKeeper::getPlace() const {
  if (!place_) runTimeErrors::raiseSingleFactHasNoValue(u"place_fact", u"placeKeeper");
  return *place_;
}

}  // namespace zrk::compiler

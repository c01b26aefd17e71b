// Continuing an exception: as an error passes out of a scope, the scope
// adds what it knows (a description, named values) and lets it go on.
// The description becomes an extra value named "Continued"; the named
// values follow it, so the extras read from the innermost raise outwards.
#pragma once

#include <exception>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "foundation/exception.h"

namespace zrk {

inline constexpr std::u16string_view continuedName = u"Continued";

void continueException(Exception& e, std::u16string_view description,
                       std::initializer_list<Exception::ExtraValue> extras = {});

// The internal error that stands for a C++ exception of another type.
Exception internalOf(const std::exception& other);

// Runs body; an exception that leaves it is continued with the description
// and the values and raised again. A C++ exception of another type is first
// made the library's internal error (its text under "Arguments"), so that
// it carries the continuation too.
template <typename Body>
decltype(auto) continuing(std::u16string_view description, std::initializer_list<Exception::ExtraValue> extras,
                          Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (Exception& e) {
    continueException(e, description, extras);
    throw;
  } catch (const std::exception& other) {
    Exception e = internalOf(other);
    continueException(e, description, extras);
    throw e;
  }
}

}  // namespace zrk

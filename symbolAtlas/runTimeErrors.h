// The run time's errors that the library raises: the range error 302 of a
// checked conversion, 306 for an object that lacks an interface, 311 for a
// once-only field set twice, 319 for a read past the end of a stream, 329
// for a field read while it holds no value, and the integral overflow of
// checked counting (error 1, "Integral overflow").
//
// They are raised through the kernel with the run time's texts and reach the
// library's C++ code as ZRK::Kernel::RunTimeErrorException in every build,
// so that the record writer's callbacks can catch them like any other
// exception: the 32-bit build, whose raises go to the nearest trap record,
// raises them under a trap record of their own and throws what it caught.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/support/errorsAsExceptions.h"
#include "symbolAtlas/browseCommonTypes.h"

namespace zrk::runTimeErrors {

// value as an 8-bit or 16-bit unsigned value; 302 of the domain unsigned8 or
// unsigned16 when it lies outside.
uint8_t toUnsigned8(int64_t value);
uint16_t toUnsigned16(int64_t value);

// value unchanged when it is at least -1; 302 of the domain positiveOptional
// otherwise.
browseCommonTypes::positiveOptional checkPositiveOptional(int32_t value);

// value as an arity; 302 of positiveOptional above the largest 32-bit
// integer.
browseCommonTypes::arity toArity(uint32_t value);

// value + 1 and value - 1; the integral overflow error when the result
// would leave the type.
uint32_t increment(uint32_t value);
int32_t increment(int32_t value);
uint32_t decrement(uint32_t value);

// 306, 311, 319 and 329, shared with every C++ caller of the run time.
using ZRK::RunTime::asException::raiseDetermFactIsAlreadyAsserted;
using ZRK::RunTime::asException::raiseEndOfStream;
using ZRK::RunTime::asException::raiseObjectConversion;
using ZRK::RunTime::asException::raiseSingleFactHasNoValue;

}  // namespace zrk::runTimeErrors
